// The boring program's windows: the menus of each run mode, the page drawn after
// opening a file, the save prompt and the exit, and the dialogs driven through
// their controls. With VORNA_SCREENSHOT_DIR set, pictures of each window are saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "boring/core/boring_shell.h"
#include "boring/gui/edit_box.h"
#include "boring/gui/frm_layers.h"
#include "boring/gui/mdi_graphic.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring_lib/core/pelora_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "program_common/units/bas_units.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/kaltbar.h"
#include "testing/action_click.h"

namespace fs = std::filesystem;
using namespace vornaboring;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

kalfiles::BoringData sample() {
    kalfiles::BoringData d;
    d.GroundwaterDepth = 2;
    d.SettlementReduction = 1;
    d.LimitDistance = 100;
    d.Borings = {
        kalfiles::Boring{"B1", 0, 0, {{1.5f, 10000, 20000, 18, "Mu/gebr", 30, 0, 0.3f, 1},
                                      {4, 20000, 40000, 19, "S+G,u/or", 32, 0, 0.3f, 1},
                                      {9, 8000, 16000, 20, "T,s/vi", 20, 10, 0.4f, 1}}},
        kalfiles::Boring{"B2", 12, 0, {{2, 15000, 30000, 18, "G/ge", 35, 0, 0.3f, 1},
                                       {7, 6000, 12000, 19, "U,t/ol", 25, 5, 0.35f, 1}}}};
    d.BoringKs = {0, 0};
    d.BoringQult = {0, 0};
    return d;
}

void shot(QWidget& w, const std::string& name) {
    const QString dir = qEnvironmentVariable("VORNA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w.grab().save(dir + "/" + QString::fromStdString(name) + ".png");
}

// Visible captions of a menu, separators as "-".
std::vector<std::string> visibleItems(QMenu* menu) {
    std::vector<std::string> v;
    for (QAction* a : menu->actions())
        if (a->isVisible()) v.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return v;
}

class BoringWindow : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        dir_ = fs::temp_directory_path() /
               ("boring_gui_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        plat::setUserSettingsFolder((dir_ / "settings").string());
        state() = BoringProgramState{};
        shell() = ShellState{};
        PELORAClass::DataIsChanged = false;
        ClsKalder::chooseControl = false;
        ClsKalder::VORNAProg = VORNAPrograms::VORNAPELORA;
        kalfiles::writeBoringFile((dir_ / "P.BAU").string(), sample());
    }
    void TearDown() override {
        window_.reset();
        if (shell().PageMetafile) shell().PageMetafile = 0;
        state() = BoringProgramState{};
        fs::remove_all(dir_);
    }
    MDIGraphic& open(ProgramMode mode) {
        state().Mode = mode;
        window_ = std::make_unique<MDIGraphic>();
        window_->SetMenusForMode();
        window_->CreateToolbars();
        window_->ReadToolbarVisibility();
        window_->resize(1200, 800);
        window_->show();
        window_->OpenProjectFromCommand((dir_ / "P.BAU").string());
        QApplication::processEvents();
        // Only the view mode's note of the project's missing slab properties.
        for (const auto& m : ui_.messages()) EXPECT_NE(m.text.find(".P21"), std::string::npos) << m.text;
        ui_.clear();
        return *window_;
    }
    QMenu* menu(const char* key) { return window_->m_cMenu->submenu(window_->m_cMenu->MenuItemIndex(key)); }

    fs::path dir_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
    std::unique_ptr<MDIGraphic> window_;
};

// A project whose ".LDH" marks effective depths names them in the
// boring-section command; one without keeps the plain caption.
TEST_F(BoringWindow, TheRedisplayCaptionFollowsTheMarkedEffectiveDepths) {
    MDIGraphic& w = open(ProgramMode::ViewMode);
    EXPECT_EQ(w.item("mnuRedisplay")->text().toStdString(), kRedisplayCaption);
    std::ofstream(dir_ / "P.LDH", std::ios::binary) << "1,2\r\nJ\r\nN\r\n";
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* d = QApplication::activeModalWidget()) d->close();
    });
    answer.start(20);
    w.OpenProjectFromCommand((dir_ / "P.BAU").string());
    answer.stop();
    EXPECT_EQ(w.item("mnuRedisplay")->text().toStdString(), kRedisplayLimitDepthCaption);
    EXPECT_EQ(w.item("mnuRedisplay")->text().toStdString(), "عرض ق&طاعات الجسات/ العمق الفعال");
}

// New reads the default soil file; with several borings the boring-section
// command asks for the group in its dialog before the page is drawn.
TEST_F(BoringWindow, NewWithADefaultOfSeveralBoringsAsksForTheGroup) {
    MDIGraphic& w = open(ProgramMode::EditMode);
    kalfiles::writeBoringFile((dir_ / "Default.BAU").string(), sample());
    state().DefaultSoilFile = (dir_ / "Default").string();
    int dialogs = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&dialogs] {
        if (auto* d = qobject_cast<FrmGroupBoring*>(QApplication::activeModalWidget())) {
            ++dialogs;
            EXPECT_EQ(d->GrdPeloraList->rowCount(), 2);
            d->reject();
        }
    });
    answer.start(20);
    vorna_test::clickAction(w, "mnuNew");
    answer.stop();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(state().Data.Borings.size(), 2u);
    EXPECT_NE(shell().PageMetafile, 0u);
}

TEST_F(BoringWindow, EditModeMenusAndThePageOfTheOpenedFile) {
    MDIGraphic& w = open(ProgramMode::EditMode);
    EXPECT_EQ(visibleItems(menu("mnuFile")),
              (std::vector<std::string>{"&ملف جسة جديد", "&فتح ملف جسة...", "&حفظ ملف جسة", "حفظ ملف جسة &باسم...",
                                        "-", "ا&غلاق ملف جسة"}));
    EXPECT_TRUE(w.item("mnuData")->isVisible());
    EXPECT_TRUE(w.item("mnuSoil")->isVisible());
    EXPECT_EQ(w.item("mnuSoil")->text().toStdString(), "&معطيات التربة...");
    EXPECT_EQ(w.item("mnuMainSoilData")->text().toStdString(), "المعطيات الرئي&سية للتربة...");
    EXPECT_EQ(shell().ControlInitGraphic, 1);
    EXPECT_TRUE(w.item("MnuZoomIn")->isEnabled());
    EXPECT_TRUE(w.item("mnuRedisplay")->isEnabled());
    EXPECT_FALSE(w.item("mnuPrintGraphic")->isVisible());
    EXPECT_EQ(w.graphicWindow()->windowTitle().toStdString(), "P");
    EXPECT_EQ(state().ChosenBorings, (std::vector<int16_t>{1}));  // a read file shows boring 1
    EXPECT_GT(state().DrawingScaleFactor, 0.0f);
    // The page is on the screen: the picture holds more than white.
    const QImage img = w.graphic()->render(QSize(400, 500));
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) dark += qGray(img.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200);
    shot(w, "main_window_edit_mode");
}

TEST_F(BoringWindow, ViewModeMenusAndTheViewTitle) {
    MDIGraphic& w = open(ProgramMode::ViewMode);
    const auto items = visibleItems(menu("mnuFile"));
    ASSERT_GE(items.size(), 6u);
    EXPECT_EQ(items[0], "&فتح...");
    EXPECT_EQ(items[1], "ت&صدير ملف-رسومي تعريف للنوافذ...");
    EXPECT_EQ(items[2], "-");
    EXPECT_EQ(items[3], "&طباعة...");
    EXPECT_EQ(items[4], "إ&عداد الصفحة...");
    EXPECT_EQ(items.back(), "إن&هاء");
    EXPECT_FALSE(w.item("MnuWMFFile")->isEnabled());
    EXPECT_TRUE(w.item("mnuPrintGraphic")->isEnabled());
    EXPECT_FALSE(w.item("mnuData")->isVisible());
    EXPECT_FALSE(w.item("mnuNew")->isVisible());
    EXPECT_FALSE(w.item("MnuVeiwToolBar(1)")->isVisible());
    EXPECT_EQ(state().Titles.TitelU1, "قطاع الجسات");
    // Reduce five times, then the whole page: the view is the page extent again.
    const int x = shell().ViewSizeX;
    for (int i = 0; i < 5; ++i) vorna_test::clickAction(w, "MnuZoomIn");
    EXPECT_GT(shell().ViewSizeX, x);
    vorna_test::clickAction(w, "mnuRedraw");
    EXPECT_EQ(shell().ViewSizeX, x);
    shot(w, "main_window_view_mode");
    // Unchanged data, Exit: the question, and Cancel keeps the program.
    ui_.expect(plat::vbCancel);
    vorna_test::clickAction(w, "mnuFileExit");
    EXPECT_FALSE(w.exited());
    EXPECT_EQ(ui_.messages().back().text, "خروج من البرنامج!");
    EXPECT_EQ(ui_.messages().back().title, "إنهاء البرنامج");
}

TEST_F(BoringWindow, EditModeSavePromptCancelYesAndUnchangedExit) {
    MDIGraphic& w = open(ProgramMode::EditMode);
    const auto before = fs::last_write_time(dir_ / "P.BAU");
    state().Data.Borings[0].BoringName = "CHANGED";
    PELORAClass::DataIsChanged = true;
    ui_.expect(plat::vbCancel);
    vorna_test::clickAction(w, "mnuFileExit");
    EXPECT_FALSE(w.exited());
    EXPECT_EQ(ui_.messages().back().text, "هل تريد حفظ التغييرات التي أجريتها على الجسات؟");
    EXPECT_EQ(ui_.messages().back().title, "اغلاق ملف جسة");
    EXPECT_EQ(fs::last_write_time(dir_ / "P.BAU"), before);
    ui_.expect(plat::vbYes);
    vorna_test::clickAction(w, "mnuFileExit");
    EXPECT_TRUE(w.exited());
    EXPECT_EQ(kalfiles::readBoringFile((dir_ / "P.BAU").string()).Data.Borings[0].BoringName, "CHANGED");
}

TEST_F(BoringWindow, LayerDialogThroughItsControls) {
    open(ProgramMode::EditMode);
    kalfiles::BoringData data = sample();
    FrmLayers dlg(data, DialogUnits{}, dir_.string() + "/", "P");
    dlg.resize(dlg.sizeHint());
    dlg.show();
    EXPECT_EQ(dlg.fraBorings->title().toStdString(), "جسة رقم 1 من 2 جسات:");
    EXPECT_EQ(dlg.cmbSoilSymble[0]->count(), 46);
    EXPECT_EQ(dlg.LblShortTxt->text().toStdString(), "Mu");
    EXPECT_EQ(dlg.layoutDirection(), Qt::RightToLeft);
    shot(dlg, "layer_dialog");
    // A second layer shallower than the first: refused at that layer, nothing stored.
    dlg.VSbSec->setValue(2);
    EXPECT_EQ(dlg.fraSoilLayers->title().toStdString(), "طبقة رقم 2 من 3 طبقات:");
    dlg.txtDepth->clear();
    QTest::keyClicks(dlg.txtDepth, "1");
    dlg.cmdOK->click();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "عمق الطبقة اسفل منسوب سطح الأرض");
    EXPECT_EQ(data, sample());
    EXPECT_TRUE(dlg.isVisible());
    // Insertion from another file through the check box and the button.
    kalfiles::BoringData other;
    other.Borings = {kalfiles::Boring{"X1", 5, 5, {{3, 1000, 2000, 17, "Z/gü", 40, 0, 0.2f, 1}}}};
    kalfiles::writeBoringFile((dir_ / "OTHER.BAU").string(), other);
    FrmLayers::ChooseFileHook = [this](QWidget*, const std::string&) {
        return std::optional<std::string>((dir_ / "OTHER.BAU").string());
    };
    dlg.txtDepth->setText("5");
    dlg.chkfromFile->setChecked(true);
    dlg.cmdInsertBoring->click();
    FrmLayers::ChooseFileHook = nullptr;
    EXPECT_EQ(dlg.fraBorings->title().toStdString(), "جسة رقم 2 من 3 جسات:");
    EXPECT_EQ(dlg.txtBPN->text().toStdString(), "X1");
    dlg.CmdCancel->click();
    EXPECT_EQ(data, sample());
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_FALSE(dlg.model().DialogDataChanged);
    // Esc after an edit: nothing taken over, nothing marked changed
    FrmLayers esc(data, DialogUnits{}, dir_.string() + "/", "P");
    esc.show();
    esc.txtDepth->setText("5");
    esc.txtBPN->setText("Y1");
    QTest::keyClick(esc.txtBPN, Qt::Key_Escape);
    EXPECT_FALSE(esc.isVisible());
    EXPECT_EQ(data, sample());
    EXPECT_FALSE(esc.model().DialogDataChanged);
}

TEST_F(BoringWindow, SoilDataGroundwaterAndPreferencesDialogs) {
    open(ProgramMode::EditMode);
    kalfiles::BoringData data = sample();
    FrmMainSoilData soil(data, DialogUnits{});
    soil.show();
    EXPECT_EQ(soil.windowTitle().toStdString(), "المعطيات الرئيسية للتربة");
    EXPECT_EQ(soil.sstSoilProperties->count(), 3);
    for (int t = 0; t < 3; ++t) {
        soil.sstSoilProperties->setCurrentIndex(t);
        shot(soil, "main_soil_data_tab" + std::to_string(t));
    }
    soil.txtAlfa->setText("1.5");
    soil.cmdOK->click();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "معامل خفض الهبوط");
    EXPECT_EQ(soil.sstSoilProperties->currentIndex(), 0);
    EXPECT_EQ(data, sample());
    soil.txtAlfa->setText("0.8");
    soil.cmdOK->click();
    EXPECT_FLOAT_EQ(data.SettlementReduction, 0.8f);

    FrmGroundwater gw(GroundwaterRow{2, true, "", "GW"}, 9, DialogUnits{});
    gw.show();
    shot(gw, "groundwater_dialog");
    gw.txtDepthSteadyState->setText("zwei");
    gw.CmdOK->click();
    EXPECT_EQ(ui_.messages().back().text, "'zwei' ليس قيمة عددية.");
    EXPECT_TRUE(gw.isVisible());

    std::string format = "0.00", soilFile = "/x/Default";
    FrmPreferences pref(format, soilFile, kProgramTitle, dir_.string() + "/");
    pref.show();
    shot(pref, "preferences_dialog");
    pref.TxtDim->setText("#.0");
    pref.cmdSave->click();
    EXPECT_EQ(ui_.messages().back().text, "'#.0' غير صالحة");
    EXPECT_EQ(format, "0.00");
    pref.TxtDim->setText("0.000");
    pref.cmdSave->click();
    EXPECT_EQ(format, "0.000");
    EXPECT_TRUE(ClsKalder::chooseControl);
}

// The drawing-parameter and legend commands open their dialogs; OK redraws the page
// with the change (the sheet frame, a hidden title block), Save writes the files.
TEST_F(BoringWindow, DrawingParameterAndLegendDialogsRedrawThePage) {
    MDIGraphic& w = open(ProgramMode::ViewMode);
    shell().ProgrDir = dir_.string() + "/";
    auto polygons = [] {
        int n = 0;
        for (const auto& c : gdi::EnumMetaFile(shell().PageMetafile))
            if (gdi::MetaFunctionName(c.function) == "Polygon") ++n;
        return n;
    };
    const int before = polygons();
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmPlotPar*>(top)) {
                shot(*d, "plot_parameter_dialog");
                EXPECT_TRUE(d->Frame7->isVisibleTo(d));
                d->chkRand->setChecked(true);
                d->cmdSave->click();
                d->CmdOK->click();
            }
    });
    vorna_test::clickAction(w, "mnuPlotParameter");
    EXPECT_TRUE(shell().Plot.SheetWithMargins);
    // Saved in the user's settings folder, never in the program folder.
    EXPECT_TRUE(fs::exists(dir_ / "settings" / "PLOTPAR.BOR"));
    EXPECT_FALSE(fs::exists(dir_ / "PLOTPAR.BOR"));
    EXPECT_EQ(polygons(), before + 1);  // the sheet frame
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmLegend*>(top)) {
                shot(*d, "legend_dialog");
                EXPECT_EQ(d->CboLegend->currentIndex(), 0);
                EXPECT_EQ(d->txtHeight->text().toStdString(), "3.00");
                // the up-down buttons beside height and width: one up, and down only above 1
                ASSERT_TRUE(d->UpDnLegendeUp[0] && d->UpDnLegendeDown[0] && d->UpDnLegendeUp[1] && d->UpDnLegendeDown[1]);
                EXPECT_TRUE(d->UpDnLegendeUp[1]->isVisibleTo(d));
                d->UpDnLegendeUp[0]->click();
                EXPECT_EQ(d->txtHeight->text().toStdString(), " 4");
                d->UpDnLegendeDown[0]->click();
                d->UpDnLegendeDown[0]->click();
                EXPECT_EQ(d->txtHeight->text().toStdString(), " 2");
                d->txtWidth->setText("1");
                d->UpDnLegendeDown[1]->click();
                EXPECT_EQ(d->txtWidth->text().toStdString(), "1");
                d->UpDnLegendeUp[0]->click();  // back to 3
                d->ChkLegend->setChecked(false);
                d->CboLegend->setCurrentIndex(1);
                d->CboLegend->setCurrentIndex(0);
                EXPECT_FALSE(d->ChkLegend->isChecked());
                d->CmdOK->click();
            }
    });
    vorna_test::clickAction(w, "mnuLegendeFormat");
    EXPECT_FALSE(shell().Legend[0].ShowKey);
    EXPECT_TRUE(shell().Legend[1].ShowKey);
    EXPECT_EQ(polygons(), before);  // frame in, title block out
    EXPECT_FALSE(fs::exists(dir_ / "settings" / "LEGENDE.BOR"));  // OK alone writes nothing
    EXPECT_FALSE(fs::exists(dir_ / "LEGENDE.BOR"));
}

// The redisplay command chooses the group in its dialog; the scale command sets 1:n and
// lays the page out again at that scale.
TEST_F(BoringWindow, BoringGroupAndScaleDialogs) {
    MDIGraphic& w = open(ProgramMode::ViewMode);
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmGroupBoring*>(top)) {
                EXPECT_EQ(d->GrdPeloraList->rowCount(), 2);
                EXPECT_EQ(d->GrdPeloraList->columnCount(), 2);
                EXPECT_EQ(d->GrdInput->rowCount(), 1);
                EXPECT_FALSE(d->cmdDelete->isEnabled());
                d->GrdPeloraList->selectAll();
                d->cmdInsert->click();
                EXPECT_EQ(d->GrdInput->rowCount(), 2);  // boring 1 was chosen already
                EXPECT_EQ(d->GrdInput->item(1, 2)->text().toStdString(), "B2");
                shot(*d, "boring_group_dialog");
                d->cmdOK->click();
            }
    });
    vorna_test::clickAction(w, "mnuRedisplay");
    EXPECT_EQ(state().ChosenBorings, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(shell().ControlInitGraphic, 1);
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmScale*>(top)) {
                shot(*d, "scale_dialog");
                d->Options[3]->click();  // 1:150
                EXPECT_EQ(d->txtScale->text().toStdString(), "150");
                d->cmdOk->click();
            }
    });
    vorna_test::clickAction(w, "mnuScale");
    EXPECT_FLOAT_EQ(state().DrawingScaleFactor, 0.15f);
    EXPECT_FLOAT_EQ(shell().Page.DrawingScale, 0.15f);
    // The fitted page is the paper at 1:150.
    EXPECT_NEAR(shell().Page.PageTop - shell().Page.PageBottom, 290 * 0.15, 0.01);
}

}  // namespace

namespace {

// The client pixel of a page point of the window's page.
QPoint pixelOf(MDIGraphic& w, float x, float y) {
    const int32_t dx = static_cast<int32_t>(std::nearbyint(x * 100)), dy = static_cast<int32_t>(std::nearbyint(y * 100));
    return w.graphic()->pixelRect(edit::HitRect{dx, dy, dx, dy}).topLeft();
}

// The texts of the page's recording, without direction isolates.
std::vector<std::string> pageTexts() {
    std::vector<std::string> out;
    for (const auto& c : gdi::EnumMetaFile(shell().PageMetafile))
        if (gdi::MetaFunctionName(c.function) == "TextOut") {
            std::string t = c.text;
            for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
                for (size_t at; (at = t.find(mark)) != std::string::npos;) t.erase(at, 3);
            out.push_back(t);
        }
    return out;
}

bool drawn(const std::string& text) {
    const auto t = pageTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

// Runs f on the first top-level window of type D once the modal loop is up.
template <typename D>
void whenShown(std::function<void(D&)> f) {
    QTimer::singleShot(0, [f] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(top); d && d->isVisible()) {
                f(*d);
                return;
            }
        ADD_FAILURE() << "no dialog shown";
    });
}

}  // namespace

// A double-click at each drawn item of a profile column opens its dialog, and
// a change made there is drawn.
TEST_F(BoringWindow, DoubleClickOnTheDrawnItemsOfAColumn) {
    MDIGraphic& w = open(ProgramMode::EditMode);
    ASSERT_NE(shell().PageMetafile, 0);
    w.graphicWindow()->showMaximized();
    QApplication::processEvents();
    const auto& geo = shell().Drawn.geo;
    const float scale = shell().Page.DrawingScale, h = scale * shell().Drawn.set.FontSize1;
    const float xL = geo.ColumnX[0], xR = xL + scale * shell().Drawn.set.BoringOrdinate;

    // A layer box: the soil-symbol panel of that layer.
    bool opened = false;
    whenShown<FrmLayers>([&](FrmLayers& d) {
        opened = true;
        shot(d, "double_click_layer_symbols");
        EXPECT_TRUE(d.Frame2->isVisibleTo(&d));
        EXPECT_FALSE(d.Frame3D2->isVisibleTo(&d));
        EXPECT_FALSE(d.txtDepth->isVisibleTo(&d));
        EXPECT_EQ(d.VSbSec->value(), 2);
        d.CmdCancel->click();
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, (xL + xR) / 2, -2.5f));
    EXPECT_TRUE(opened);

    // The depth label of layer 1 (bottom 1.5 m): its depth, changed and drawn.
    ASSERT_TRUE(drawn("1.50"));
    opened = false;
    whenShown<FrmLayers>([&](FrmLayers& d) {
        opened = true;
        EXPECT_TRUE(d.txtDepth->isVisibleTo(&d));
        EXPECT_FALSE(d.Frame2->isVisibleTo(&d));
        d.txtDepth->setText("1.25");
        d.cmdOK->click();
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, xL - h - 0.02f, -1.5f + 0.7f * h));
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(state().Data.Borings[0].Layers[0].LayerDepth, 1.25f);
    EXPECT_TRUE(drawn("1.25"));
    EXPECT_FALSE(drawn("1.50"));

    // The boring's name above the column: edited in place (the redraw in edit
    // mode has chosen the scale anew from the page as arranged).
    const float scale2 = shell().Page.DrawingScale, h2 = scale2 * shell().Drawn.set.FontSize1;
    const float xL2 = shell().Drawn.geo.ColumnX[0], xR2 = xL2 + scale2 * shell().Drawn.set.BoringOrdinate;
    opened = false;
    whenShown<FrmEditBox>([&](FrmEditBox& d) {
        opened = true;
        EXPECT_EQ(d.TxtEdit->text().toStdString(), "B1");
        d.TxtEdit->setText("BP-7");
        QTest::keyClick(d.TxtEdit, Qt::Key_Return);
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, (xL2 + xR2) / 2, 0.75f * h2));
    EXPECT_TRUE(opened);
    EXPECT_EQ(state().Data.Borings[0].BoringName, "BP-7");
    EXPECT_TRUE(drawn("BP-7"));
    EXPECT_TRUE(PELORAClass::DataIsChanged);

    // Esc leaves the name as it is.
    whenShown<FrmEditBox>([&](FrmEditBox& d) {
        d.TxtEdit->setText("X");
        QTest::keyClick(d.TxtEdit, Qt::Key_Escape);
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, (xL2 + xR2) / 2, 0.75f * h2));
    EXPECT_EQ(state().Data.Borings[0].BoringName, "BP-7");

    // Nothing under the click: no dialog.
    const int32_t before = shell().PageMetafile;
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, xR + 30, -30));
    QApplication::processEvents();
    EXPECT_EQ(shell().PageMetafile, before);
    EXPECT_TRUE(ui_.messages().empty());
}

// The water-level mark in edit mode; the heading lines and the measuring bar
// in view mode.
TEST_F(BoringWindow, DoubleClickOnTheWaterLevelHeadingsAndMeasuringBar) {
    MDIGraphic& w = open(ProgramMode::EditMode);
    w.graphicWindow()->showMaximized();
    shell().Plot.DrawWaterTable = true;
    shell().ControlInitGraphic = 2;
    w.RedrawPage();
    QApplication::processEvents();
    const auto& geo = shell().Drawn.geo;
    const float scale = shell().Page.DrawingScale, m = scale * shell().Drawn.set.WaterTableOrdinate;
    bool opened = false;
    whenShown<FrmGroundwater>([&](FrmGroundwater& d) {
        opened = true;
        shot(d, "double_click_groundwater");
        d.txtDepthSteadyState->setText("3");
        d.CmdOK->click();
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, geo.WaterStripLeft[0] + m / 2, -2 + m / 2));
    EXPECT_TRUE(opened);
    EXPECT_FLOAT_EQ(state().Data.GroundwaterDepth, 3.0f);
    EXPECT_FLOAT_EQ(shell().Drawn.geo.SteadyStateDepth, 3.0f);
    EXPECT_TRUE(drawn("3.00"));

    // In centimetres: 200 in the 9 m boring is 2 m, below its bottom, and accepted.
    const UnitSettings units = unitSettings();
    unitSettings().Unit_Length1Factor = 100;
    unitSettings().Unit_Length1Symb = "cm";
    w.RedrawPage();
    QApplication::processEvents();
    opened = false;
    whenShown<FrmGroundwater>([&](FrmGroundwater& d) {
        opened = true;
        EXPECT_EQ(d.txtDepthSteadyState->text().toStdString(), "300.00");
        d.txtDepthSteadyState->setText("200");
        d.CmdOK->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseDClick(w.graphic(), Qt::LeftButton, {}, pixelOf(w, geo.WaterStripLeft[0] + m / 2, -3 + m / 2));
    unitSettings() = units;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
    EXPECT_FLOAT_EQ(state().Data.GroundwaterDepth, 2.0f);

    window_.reset();
    ui_.clear();
    MDIGraphic& v = open(ProgramMode::ViewMode);
    v.graphicWindow()->showMaximized();
    state().Titles.TitelU1 = "قطاع الجسات";
    shell().Plot.DrawMeasuringBar = true;
    shell().Plot.MeasuringBarInterval = 1;
    shell().ControlInitGraphic = 2;
    v.RedrawPage();
    QApplication::processEvents();
    const PageGeometry& page = shell().Page;
    const auto& set = shell().Drawn.set;
    const auto& f = shell().Drawn.furniture;
    const float s = page.DrawingScale, g = s * set.FontSize1;
    const float ht = std::nearbyint(f.Fonts[LAYOUT::FontTitle].Size * 100 * s) / 100;
    // The first lower heading line, from x = 0 at its upper edge.
    opened = false;
    whenShown<FrmEditBox>([&](FrmEditBox& d) {
        opened = true;
        EXPECT_EQ(d.TxtEdit->text().toStdString(), "قطاع الجسات");
        d.TxtEdit->setText("قطاع جديد");
        d.cmdOK->click();
    });
    QTest::mouseDClick(v.graphic(), Qt::LeftButton, {}, pixelOf(v, 0.05f, page.DrawingBottom - 0.25f * ht - g - 0.5f * ht));
    EXPECT_TRUE(opened);
    EXPECT_EQ(state().Titles.TitelU1, "قطاع جديد");
    EXPECT_TRUE(drawn("قطاع جديد"));
    // The measuring bar right of the last column: the drawing parameters' bar frame alone.
    const auto& geo2 = shell().Drawn.geo;
    opened = false;
    whenShown<FrmPlotPar>([&](FrmPlotPar& d) {
        opened = true;
        shot(d, "double_click_measuring_bar");
        EXPECT_TRUE(d.Frame7->isVisibleTo(&d));
        // the interval box with its unit
        ASSERT_NE(d.lblUnitDy, nullptr);
        EXPECT_TRUE(d.lblUnitDy->isVisibleTo(&d));
        EXPECT_EQ(d.lblUnitDy->text().toStdString(), unitSettings().Unit_Length1Symb);
        EXPECT_FALSE(d.Frame4->isVisibleTo(&d));
        EXPECT_FALSE(d.cmdSave->isVisibleTo(&d));
        d.CmdCancel->click();
    });
    const float bw = s * set.MeasurBarOrdinate;
    QTest::mouseDClick(v.graphic(), Qt::LeftButton, {}, pixelOf(v, geo2.ItemEndX.back() + 1.5f * bw, -0.5f));
    EXPECT_TRUE(opened);
}

// The page window: scroll bars reach the whole page at 117 %, a zoom window
// sets the view, the view stays after a dialog, the right button opens the
// page's menu.
TEST_F(BoringWindow, PageWindowScrollsZoomsByWindowAndKeepsItsView) {
    MDIGraphic& w = open(ProgramMode::ViewMode);
    w.graphicWindow()->showMaximized();
    QApplication::processEvents();
    FrmGraphiK& g = *w.graphic();
    ShellState& sh = shell();
    ASSERT_EQ(sh.ControlInitGraphic, 1);
    const double f = PELORAGraphicClass::AdjustmentFactor();
    const int32_t whole = sh.ViewSizeX;

    // a zoom that is no whole percentage from 1 up: refused under "تخصيص %",
    // the box shows the zoom again, the list keeps none of them
    const QString shownZoom = w.CmbZoom->currentText();
    const int entries = w.CmbZoom->count();
    for (const char* bad : {"0", "abc", "-5", "1.5", "", "40000"}) {
        ui_.clear();
        w.CmbZoom->setEditText(bad);
        QTest::keyClick(w.CmbZoom->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(ui_.messages().size(), 1u) << bad;
        EXPECT_EQ(ui_.messages()[0].title, "تخصيص %") << bad;
        EXPECT_EQ(w.CmbZoom->currentText(), shownZoom) << bad;
        EXPECT_EQ(sh.ViewSizeX, whole) << bad;
    }
    EXPECT_EQ(w.CmbZoom->count(), entries);
    ui_.clear();
    w.CmbZoom->setEditText("117");
    QTest::keyClick(w.CmbZoom->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_NEAR(sh.ViewSizeX, whole / 1.17, 2);
    // the top edge is out of the view at first and reached with the scroll bar
    const int32_t top = static_cast<int32_t>(std::nearbyint(sh.Page.PageTop * 100));
    const QPoint upperLeft(6, 6);
    EXPECT_LT(g.drawingPoint(upperLeft).y, top);
    g.VSbgrh->setValue(g.VSbgrh->minimum());
    EXPECT_GE(g.drawingPoint(upperLeft).y, top);
    g.HSbgrh->setValue(500);  // half the page width to the right
    EXPECT_NEAR(sh.ViewOrgX, (50.0 * (sh.Page.PageRight - sh.Page.PageLeft) + sh.Page.PageLeft * 100) * f, 1);

    // zoom window: armed by its command, dragged, the view is the band
    vorna_test::clickAction(w, "MnuZoomWindow");
    EXPECT_TRUE(w.isChecked("MnuZoomWindow"));
    const QPoint a(g.width() / 4, g.height() / 4), b(g.width() / 2, g.height() / 2);
    const gdi::Point pa = g.drawingPoint(a), pb = g.drawingPoint(b);
    QTest::mousePress(&g, Qt::LeftButton, {}, a);
    QTest::mouseMove(&g, b);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(b), g.mapToGlobal(QPointF(b)), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&g, &up);
    EXPECT_FALSE(w.isChecked("MnuZoomWindow"));
    EXPECT_EQ(sh.ViewSizeX, static_cast<int32_t>(std::nearbyint(f * std::abs(pa.x - pb.x))));
    EXPECT_EQ(sh.ViewSizeY, static_cast<int32_t>(std::nearbyint(f * std::abs(pa.y - pb.y))));
    EXPECT_EQ(sh.ViewOrgX, static_cast<int32_t>(std::nearbyint(f * std::min(pa.x, pb.x))));
    // a click without a band leaves the view
    const int32_t zoomed = sh.ViewSizeX;
    vorna_test::clickAction(w, "MnuZoomWindow");
    QTest::mouseClick(&g, Qt::LeftButton, {}, a);
    EXPECT_EQ(sh.ViewSizeX, zoomed);

    // a dialog closed with OK redraws the page and keeps the view
    const int32_t orgX = sh.ViewOrgX, orgY = sh.ViewOrgY;
    const int hValue = g.HSbgrh->value();
    ClsKalder::chooseControl = true;
    w.RedrawAfterDialog();
    EXPECT_EQ(sh.ControlInitGraphic, 1);
    EXPECT_EQ(sh.ViewSizeX, zoomed);
    EXPECT_EQ(sh.ViewOrgX, orgX);
    EXPECT_EQ(sh.ViewOrgY, orgY);
    EXPECT_EQ(g.HSbgrh->value(), hValue);
    // the whole page again: the scroll bars back to 0
    vorna_test::clickAction(w, "mnuRedraw");
    EXPECT_EQ(sh.ViewSizeX, whole);
    EXPECT_EQ(g.HSbgrh->value(), 0);
    EXPECT_EQ(g.VSbgrh->value(), 0);

    // the right button: the menu with the drawing parameters
    QTest::mouseClick(&g, Qt::RightButton, {}, a);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QAction* plot = w.item("mnuPlotParameter");
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(popup->actions().contains(plot));
    popup->close();
}

// A view of boring sections and effective depths: its caption line drawn.
TEST_F(BoringWindow, CaptionOfASectionAndEffectiveDepthViewIsDrawn) {
    {
        std::ofstream f(dir_ / "P1.LD1", std::ios::binary);
        f << "1\r\n5\r\n4\r\n";
        for (int i = 0; i <= 4; ++i)
            f << 1.2 + i << "\r\n" << 80.0 / (1 + i) << "," << 4.0 * i << "," << 80.0 / (1 + i) + 4 * i << ","
              << 18.0 * (1.2 + i) << "\r\n0.2\r\n";
        f << 4.1 << "\r\n\"x\"\r\n";
    }
    MDIGraphic& v = open(ProgramMode::ViewMode);
    state().LimitDepth.LimitDepthCount = 1;
    state().ChosenBorings = {1, 1};
    state().ChosenBoringKinds = {0, 1};
    shell().ControlInitGraphic = 3;
    v.RedrawPage();
    QApplication::processEvents();
    EXPECT_EQ(state().Titles.TitelU1, "قطاع الجسات/ العمق الفعال");
    EXPECT_TRUE(drawn("قطاع الجسات/ العمق الفعال"));
}
