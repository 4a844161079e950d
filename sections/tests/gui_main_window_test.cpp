// The section program's window on calculated examples: the request of the
// graphics program, the combination of two projects, the settings files and
// a picture of the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QTimer>

#include <array>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/ui/program_bars.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "common/drawing/setting_class.h"
#include "common/drawing/setting_dialogs.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/core/text_file.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/kaltbar.h"
#include "section_range/core/cls_section_lib.h"
#include "sections/core/section_project.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_gui_support.h"
#include "program_common/units/bas_units.h"
#include "sections/tests/section_request.h"
#include "sections/tests/section_test_support.h"
#include "common/dialogs/graphic_dialogs.h"
#include "testing/enter_keys.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using namespace sections;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}


std::vector<double> nodeValues(const fs::path& file) {
    std::vector<double> v;
    std::ifstream in(file);
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

class SectionWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        raft_ = new fs::path(sections_test::calculatedExample("raft", "RAFT"));
        // The same slab with twice the settlements: a second calculated project.
        twice_ = new fs::path(sections_test::freshDir("twice"));
        if (!raft_->empty()) {
            fs::copy(*raft_, *twice_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            std::ofstream o(*twice_ / "RAFT.PH1", std::ios::binary | std::ios::trunc);
            for (double v : nodeValues(*raft_ / "RAFT.PH1")) o << 2 * v << "\r\n";
        }
    }
    static void TearDownTestSuite() {
        delete raft_;
        delete twice_;
    }
    void SetUp() override {
        app();
        ASSERT_FALSE(raft_->empty()) << "the example was not calculated";
        // a store of this process: the page set-up one test makes reaches no other test running beside it
        storeBefore_ = qgetenv("VORNA_SETTINGS_DIR");
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(sections_test::freshDir("store").string()));
        plat::setInteraction(&ui_);
        window_ = std::make_unique<MDISection>();
        window_->SettingsFolder = sections_test::freshDir("settings").string() + "/";
        window_->resize(1200, 800);
    }
    void TearDown() override {
        window_.reset();
        plat::setInteraction(nullptr);
        if (storeBefore_.isEmpty()) qunsetenv("VORNA_SETTINGS_DIR");
        else qputenv("VORNA_SETTINGS_DIR", storeBefore_);
    }
    void request(MDISection& w) { sections_test::requestSectionInX(w); }
    static fs::path* raft_;
    static fs::path* twice_;
    plat::ScriptedInteraction ui_;
    std::unique_ptr<MDISection> window_;
    QByteArray storeBefore_;
};

fs::path* SectionWindow::raft_ = nullptr;
fs::path* SectionWindow::twice_ = nullptr;

}  // namespace

TEST_F(SectionWindow, TheGraphicsRequestDrawsThePickedLineAndResult) {
    MDISection& w = *window_;
    for (const char* k : {"mnuTitle", "mnuScale"}) EXPECT_FALSE(w.action(k)->isEnabled()) << k << " without a project";
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    EXPECT_FALSE(w.action("MnuWMFFile")->isEnabled()) << "nothing to export before a drawing";
    for (const char* k : {"mnuTitle", "mnuScale"}) EXPECT_TRUE(w.action(k)->isEnabled()) << k << " with the project open";
    request(w);
    EXPECT_EQ(w.state.SectionDrawState, 1);
    EXPECT_NE(w.state.MetafileHandle, 0);
    EXPECT_EQ(w.state.def.ResultCaption, captionForCode(0, w.state.project.MethodNo));
    EXPECT_GT(w.state.samples.pointsInside(), 3);
    EXPECT_TRUE(w.action("MnuWMFFile")->isEnabled());
    // The nodes on the line: their samples are the file's values in cm.
    const std::vector<double> ph1 = nodeValues(*raft_ / "RAFT.PH1");
    const SectionNet& n = w.state.project.net;
    int onNode = 0;
    for (int j = 1; j <= w.state.samples.PointCount; ++j)
        for (int32_t k = 1; k <= n.NK; ++k)
            if (std::fabs(n.XGriD[k] - w.state.samples.X[1][j]) < 1e-6 && std::fabs(n.YGriD[k] - w.state.samples.Y[1][j]) < 1e-6) {
                EXPECT_NEAR(w.state.samples.Value[1][j], static_cast<float>(static_cast<float>(ph1[k - 1]) * 100.0), 1e-4);
                ++onNode;
            }
    EXPECT_TRUE(ui_.messages().empty());
    w.show();
    const QImage page = w.frmSections->render();
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200) << "the page is drawn in the window";
    const QString shots = qEnvironmentVariable("VORNA_SCREENSHOTS");
    if (!shots.isEmpty()) w.grab().save(QDir(shots).filePath("section_window.png"));
    (void)onNode;
}

// Help > About with a calculated slab open: the common about box with the
// calculation method of the project ("طريقة الحساب:" and its method line).
TEST_F(SectionWindow, TheAboutBoxNamesTheProjectsCalculationMethod) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    ASSERT_NE(w.state.project.MethodNo, 0);
    QString description;
    vorna_test::whenShown<QDialog>([&](QDialog& d) {
        if (auto* l = d.findChild<QLabel*>("lblDescription")) description = l->text();
        d.accept();
    });
    vorna_test::clickAction(w, "mnuAbout");
    EXPECT_TRUE(description.contains(QString::fromUtf8("طريقة الحساب:"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QString::fromUtf8("طريقة ("))) << description.toStdString();
}

TEST_F(SectionWindow, TwoCalculatedProjectsOnOneDiagram) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    const int32_t single = w.state.MetafileHandle;
    ASSERT_NE(single, 0);
    ASSERT_EQ(w.state.samples.SectionCount, 1);
    const CombineOutcome out = w.combine({(*raft_ / "RAFT.PO1").string(), (*twice_ / "RAFT.PO1").string()});
    EXPECT_EQ(out.count, 2);
    EXPECT_TRUE(out.failures.empty());
    // The page is drawn anew for the projects taken: both curves at once.
    EXPECT_NE(w.state.MetafileHandle, 0);
    EXPECT_EQ(w.state.SectionDrawState, 1);
    ASSERT_EQ(w.state.samples.SectionCount, 2);
    if (const char* shot = std::getenv("VORNA_SCREENSHOT_DIR")) {
        // with the icon strip the build renders into the program folder
        w.menu()->setMenuPictureFile(QCoreApplication::applicationDirPath() + "/../program_folder/1616section.bmp");
        w.show();
        w.command("MnuZoomAus");
        QApplication::processEvents();
        w.grab().save(QString(shot) + "/sections_combined.png");
    }
    int compared = 0;
    for (int j = 1; j <= w.state.samples.PointCount; ++j) {
        if (!w.state.samples.Inside[1][j]) continue;
        EXPECT_NEAR(w.state.samples.Value[2][j], 2 * w.state.samples.Value[1][j], 1e-4 + 1e-5 * std::fabs(w.state.samples.Value[1][j]));
        ++compared;
    }
    EXPECT_GT(compared, 3);
    ASSERT_EQ(w.state.LegendTexts.size(), 2u);
    EXPECT_FALSE(w.action("mnuSections(2)")->isEnabled()) << "no overlay family with several projects";

    // OK in the dialog after New (the opened project alone) draws it alone.
    MDISection::DialogOnShow = [](QDialog& d) {
        d.findChild<QPushButton*>("cmdNeu")->click();
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    w.command("mnuManyProjects");
    MDISection::DialogOnShow = nullptr;
    EXPECT_EQ(w.state.cases.ProjectCount, 1);
    EXPECT_NE(w.state.MetafileHandle, 0);
    EXPECT_EQ(w.state.samples.SectionCount, 1);
    EXPECT_TRUE(w.action("mnuSections(2)")->isEnabled()) << "one project again: the overlay family is offered";
    request(w);
    EXPECT_EQ(w.state.samples.SectionCount, 1);
}

// A project inserted into the combination needs its ".AUF": without the file
// the not-found message, with one line the damaged-file message, each naming
// the file, and no row either way. A
// project without its net is refused in Arabic, naming the net's file.
TEST_F(SectionWindow, TheCombinationRefusesAProjectWithoutItsDescriptionOrNet) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    const fs::path shortAuf = sections_test::freshDir("short_auf"), noAuf = sections_test::freshDir("no_auf"),
                   noNet = sections_test::freshDir("no_net");
    for (const fs::path& d : {shortAuf, noAuf, noNet})
        fs::copy(*raft_, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ofstream(shortAuf / "RAFT.AUF", std::ios::binary | std::ios::trunc) << "Job\r\n";
    fs::remove(noAuf / "RAFT.AUF");
    fs::remove(noNet / "RAFT.PL6");
    for (const fs::path& dir : {shortAuf, noAuf}) {
        SCOPED_TRACE(dir.string());
        ui_.clear();
        int rows = -1;
        const QString po1 = QString::fromStdString((dir / "RAFT.PO1").string());
        MDISection::DialogOnShow = [&rows, po1](QDialog& d) {
            vorna_test::whenShown<QFileDialog>([po1](QFileDialog& f) {
                vorna_test::typeFileName(f, po1);
                static_cast<QDialog&>(f).accept();
            });
            d.findChild<QPushButton*>("cmdInsert")->click();
            rows = d.findChild<QTableWidget*>("grdProjects")->rowCount();
            d.findChild<QPushButton*>("CmdCancel")->click();
        };
        w.command("mnuManyProjects");
        MDISection::DialogOnShow = nullptr;
        EXPECT_EQ(rows, 1) << "no row added";
        ASSERT_FALSE(ui_.messages().empty());
        EXPECT_NE(ui_.messages().back().text.find((dir / "RAFT.AUF").string()), std::string::npos)
            << ui_.messages().back().text;
    }
    ui_.clear();
    const CombineOutcome out = w.combine({(*raft_ / "RAFT.PO1").string(), (noNet / "RAFT.PO1").string()});
    EXPECT_EQ(out.count, 1);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find((noNet / "RAFT.PL6").string()), std::string::npos) << out.failures[0];
    EXPECT_EQ(out.failures[0].find("Error"), std::string::npos) << out.failures[0];
    EXPECT_TRUE(ClsKalderText::IsUserText(out.failures[0])) << out.failures[0];

    // A net cut short: opening it says so, naming its file.
    const fs::path cut = sections_test::freshDir("cut_net");
    fs::copy(*raft_, cut, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::resize_file(cut / "RAFT.PL6", fs::file_size(cut / "RAFT.PL6") / 2);
    ui_.clear();
    EXPECT_FALSE(w.openProject((cut / "RAFT.PO1").string()));
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_NE(ui_.messages().back().text.find((cut / "RAFT.PL6").string()), std::string::npos) << ui_.messages().back().text;
    EXPECT_TRUE(ClsKalderText::IsUserText(ui_.messages().back().text)) << ui_.messages().back().text;
}

TEST_F(SectionWindow, ACombinationGoesOnPastAProjectThatFailsAndTheFirstRowCanGo) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    const std::string missing = (*raft_ / "NOSUCH.PO1").string();
    const CombineOutcome out = w.combine({missing, (*raft_ / "RAFT.PO1").string(), (*twice_ / "RAFT.PO1").string()});
    EXPECT_EQ(out.count, 2);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_NE(out.failures[0].find("NOSUCH.PO1"), std::string::npos);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("NOSUCH.PO1"), std::string::npos) << "the failed project is listed";
    removeCombinedProject(w.state, 1);
    EXPECT_EQ(w.state.cases.ProjectCount, 1);
    EXPECT_EQ(w.state.cases.ProjectFile[1], (*twice_ / "RAFT").string());
    EXPECT_EQ(w.state.project.DataDir, twice_->string() + "/");
    request(w);
    EXPECT_EQ(w.state.samples.SectionCount, 1);
}

TEST_F(SectionWindow, SettingsFilesRoundTripAndDefaults) {
    const std::string dir = window_->SettingsFolder;
    EXPECT_EQ(readLegendSettings(dir), LegendSettings{});
    LegendSettings l;
    l.TitleBlockHeight = 4.5f, l.SymbolsWidth = 3, l.ShowSectionPosition = false;
    writeLegendSettings(dir, l);
    EXPECT_EQ(readLegendSettings(dir), l);
    PlotParameters p;
    p.DrawGrid = false, p.LabelLines = false;
    writePlotParameters(dir, p);
    EXPECT_EQ(readPlotParameters(dir), p);
    EXPECT_TRUE(ui_.messages().empty()) << "missing and whole files say nothing";
    std::ofstream(dir + "PLOTPAR.SEC", std::ios::trunc) << "#TRUE#\r\nnonsense\r\n";
    EXPECT_EQ(readPlotParameters(dir), PlotParameters{}) << "a damaged file gives the defaults";
    ASSERT_EQ(ui_.messages().size(), 1u) << "and says so";
    EXPECT_NE(ui_.messages()[0].text.find(dir + "PLOTPAR.SEC"), std::string::npos) << ui_.messages()[0].text;
    // A legend file of eight lines: one message, all nine values at their defaults.
    ui_.clear();
    std::ofstream(dir + "LEGENDE.SEC", std::ios::trunc) << "4\r\n9\r\n2\r\n2\r\n#TRUE#\r\n#TRUE#\r\n3\r\n8\r\n";
    EXPECT_EQ(readLegendSettings(dir), LegendSettings{});
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find(dir + "LEGENDE.SEC"), std::string::npos) << ui_.messages()[0].text;
}

TEST_F(SectionWindow, TheSectionCommandAsksForTheResultAndTheRangeThenDraws) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    std::string offeredCaption;
    std::vector<std::string> offered;
    auto keepMenu = ClsKalder::ShowMenuViewHook;
    ClsKalder::ShowMenuViewHook = [&](const std::string& caption, std::vector<std::string>& opts, std::string& chosen,
                                      const std::string&, const std::string&) {
        offeredCaption = caption;
        EXPECT_FALSE(opts.empty() || !opts[0].empty()) << "the choose-one dialog's list starts at index 1";
        if (!opts.empty()) offered.assign(opts.begin() + 1, opts.end());
        chosen = "ضغوط التلامس q";
        return false;
    };
    std::string title;
    section_range::ClsSectionLib::DialogHook = [&](section_range::RangeDialogData& d, std::string (&t)[4]) {
        title = d.title;
        t[0] = "3", t[1] = "3", t[2] = "0", t[3] = "6";  // x = 3, y from 0 to 6
        return 1;
    };
    w.command("mnuSections(4)");
    ClsKalder::ShowMenuViewHook = keepMenu;
    section_range::ClsSectionLib::DialogHook = nullptr;
    EXPECT_EQ(offeredCaption, "قطاع في اتجاه-ص");
    EXPECT_EQ(ClsKalder::HelpTitle, "عرض رسومي للنتائج");
    EXPECT_EQ(ClsKalder::HelpText, "خلال هذه القائمة يتم إتاحةعرض رسومي لإحدى النتائج على الشاشة.\r\r"
                                   "اختار عنصر يتم إظهاره لإحدى النتائج، ثم اضغط على زر 'نعم'.");
    EXPECT_EQ(title, "قطاع في اتجاه-ص");
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(w.state.def.ResultCaption, "ضغوط التلامس q");
    EXPECT_FLOAT_EQ(w.state.def.Xpt1, 3);
    EXPECT_FLOAT_EQ(w.state.def.Xpt2, 3);
    EXPECT_FLOAT_EQ(w.state.def.Ypt2, 6);
    EXPECT_EQ(w.state.SectionDrawState, 1);
    EXPECT_NE(w.state.MetafileHandle, 0);
    EXPECT_TRUE(ui_.messages().empty());
    // Cancelling the range dialog draws nothing new.
    const int32_t page = w.state.MetafileHandle;
    section_range::ClsSectionLib::DialogHook = [](section_range::RangeDialogData&, std::string (&)[4]) { return 0; };
    ClsKalder::ShowMenuViewHook = [](const std::string&, std::vector<std::string>&, std::string&, const std::string&,
                                     const std::string&) { return false; };
    w.command("mnuSections(0)");
    ClsKalder::ShowMenuViewHook = keepMenu;
    section_range::ClsSectionLib::DialogHook = nullptr;
    EXPECT_EQ(w.state.MetafileHandle, page);
    EXPECT_EQ(w.state.Tag, "قطاع في اتجاه-ص");
    // The drop-down of a Sections bar button takes its result without the question.
    EXPECT_EQ(w.action("mnuSections(0)")->menu(), nullptr) << "the menu item asks; only the bar drops down";
    QMenu* drop = w.resultDropDown("mnuSections(0)");
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(drop->actions().size(), static_cast<int>(offered.size()));
    section_range::ClsSectionLib::DialogHook = [](section_range::RangeDialogData&, std::string (&t)[4]) {
        t[0] = "2", t[1] = "2", t[2] = "0", t[3] = "8";
        return 1;
    };
    bool asked = false;
    ClsKalder::ShowMenuViewHook = [&](const std::string&, std::vector<std::string>&, std::string&, const std::string&,
                                      const std::string&) { return asked = true, false; };
    drop->actions()[0]->trigger();
    ClsKalder::ShowMenuViewHook = keepMenu;
    section_range::ClsSectionLib::DialogHook = nullptr;
    EXPECT_FALSE(asked);
    EXPECT_EQ(w.state.def.ResultCaption, offered[0]);
    EXPECT_EQ(w.state.Tag, "قطاع في اتجاه-س");
}

TEST_F(SectionWindow, ZoomWindowAndWholePage) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    w.show();
    const PageView whole = w.view;
    // The left half of the window's page becomes the view.
    const QPointF a = w.frmSections->logicalAt(QPoint(5, 5));
    EXPECT_NEAR(a.x(), whole.orgX, 1);
    EXPECT_NEAR(a.y(), whole.orgY, 1);
    w.zoomToPixels(QRect(QPoint(5, 5), QPoint(205, 105)));
    EXPECT_LT(w.view.extX, whole.extX);
    EXPECT_EQ(w.view.orgX, whole.orgX);
    w.command("mnuRedraw");
    EXPECT_EQ(w.view.extX, whole.extX) << "the whole page again";
    w.command("MnuZoomIn");
    EXPECT_GT(w.view.extX, whole.extX);
    // Reduce takes the view times 1.05, enlarge times 0.95 (not 1 / 1.05), each rounded.
    EXPECT_EQ(w.view.extX, static_cast<int32_t>(std::lround(whole.extX * 1.05)));
    int32_t expected = w.view.extX;
    for (int i = 0; i < 3; ++i) {
        w.command("MnuZoomAus");
        expected = static_cast<int32_t>(std::lround(expected * 0.95));
        EXPECT_EQ(w.view.extX, expected) << "enlarge " << i + 1;
    }
}

// The zoom window dragged with the mouse (either button) shows its rubber
// band while it is dragged, becomes the view, and the zoom box reads the
// view's share of the page, as after a wheel turn; a right click outside the
// zoom-window mode leaves the view and opens the pop-up.
TEST_F(SectionWindow, TheZoomBoxFollowsTheMouseZooms) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    w.show();
    QApplication::processEvents();
    ASSERT_NE(w.CmbZoom, nullptr);
    const PageView whole = w.view;
    auto percent = [&] { return std::lround(100.0 * whole.extX / w.view.extX); };
    EXPECT_EQ(w.CmbZoom->currentText(), "100");
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        w.command("mnuRedraw");
        w.command("MnuZoomWindow");
        ASSERT_TRUE(w.frmSections->zoomWindowMode);
        QTest::mousePress(w.frmSections, button, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(220, 140), w.frmSections->mapToGlobal(QPointF(220, 140)), Qt::NoButton,
                         button, {});
        QApplication::sendEvent(w.frmSections, &move);
        ASSERT_TRUE(w.frmSections->rubberBand().has_value()) << "a rubber band while dragging";
        EXPECT_EQ(*w.frmSections->rubberBand(), QRect(QPoint(20, 20), QPoint(220, 140)));
        // the band is drawn: its corner pixel black on the page
        const QImage shown = w.frmSections->grab().toImage();
        EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::black));
        QTest::mouseRelease(w.frmSections, button, {}, QPoint(220, 140));
        EXPECT_FALSE(w.frmSections->rubberBand().has_value());
        EXPECT_FALSE(w.frmSections->zoomWindowMode);
        EXPECT_LT(w.view.extX, whole.extX) << "zoomed";
        EXPECT_GT(percent(), 100);
        EXPECT_EQ(w.CmbZoom->currentText().toLong(), percent());
        auto* options = w.menu()->submenu(w.menu()->MenuItemIndex("Mnuoption"));
        EXPECT_FALSE(options && options->isVisible()) << "no pop-up for the release of a zoom window";
    }
    // A wheel turn zooms about the centre, and the box follows.
    w.command("mnuRedraw");
    QWheelEvent wheel(QPointF(100, 100), w.frmSections->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    for (int i = 0; i < 4; ++i) QApplication::sendEvent(w.frmSections, &wheel);
    EXPECT_NEAR(percent(), 100 * std::pow(1.25, 4), 2);
    EXPECT_EQ(w.CmbZoom->currentText().toLong(), percent());
    // A right click without the mode: the view stays, the pop-up opens.
    const PageView before = w.view;
    QTest::mouseClick(w.frmSections, Qt::RightButton, {}, QPoint(50, 50));
    EXPECT_EQ(w.view.extX, before.extX);
    auto* options = w.menu()->submenu(w.menu()->MenuItemIndex("Mnuoption"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    options->hide();
}

TEST_F(SectionWindow, DrawingParametersSavedAndRedrawn) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    auto ellipses = [&] {
        int n = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.state.MetafileHandle)) n += gdi::MetaFunctionName(c.function) == "Ellipse";
        return n;
    };
    ASSERT_GT(ellipses(), 0) << "markers of the first section are circles";
    // The drawing parameters: markers off, saved.
    MDISection::DialogOnShow = [](QDialog& d) {
        for (QCheckBox* c : d.findChildren<QCheckBox*>())
            if (c->text() == "إظهار العلامات") c->setChecked(false);
        // Save writes the file and keeps the dialog open; Cancel then keeps what was saved.
        d.findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(d.isVisible());
        d.findChild<QPushButton*>("cmdCancel")->click();
    };
    const int drawnMarkers = ellipses();
    w.command("mnuPlotParameter");
    EXPECT_FALSE(w.state.settings.plot.DrawMarkers);
    EXPECT_EQ(w.state.SectionDrawState, 1);
    EXPECT_EQ(ellipses(), drawnMarkers) << "Cancel does not redraw";
    EXPECT_FALSE(readPlotParameters(w.SettingsFolder).DrawMarkers) << "Save wrote PLOTPAR.SEC";
    ClsKalder::chooseControl = true;  // as a confirmed dialog leaves it
    w.DrawGraphic();
    EXPECT_EQ(ellipses(), 0) << "drawn as saved: without markers";
    // The axes: typed ends are kept by the redraw; a maximum below the minimum is refused.
    MDISection::DialogOnShow = [](QDialog& d) {
        auto edits = d.findChildren<QLineEdit*>();
        edits[0]->setText("-1");
        edits[1]->setText("1");
        edits[2]->setText("0.5");
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    w.command("mnuAchsen");
    EXPECT_FLOAT_EQ(w.state.axis.Minimum, -1 / static_cast<float>(w.state.ResultUnitFactor));
    EXPECT_FLOAT_EQ(w.state.axis.Interval, 0.5f / static_cast<float>(w.state.ResultUnitFactor));
    MDISection::DialogOnShow = [](QDialog& d) {
        auto edits = d.findChildren<QLineEdit*>();
        edits[0]->setText("5");
        edits[1]->setText("1");
        d.findChild<QPushButton*>("cmdOK")->click();
        EXPECT_TRUE(d.isVisible()) << "refused in the open dialog";
        d.findChild<QPushButton*>("cmdCancel")->click();
    };
    ui_.clear();
    w.command("mnuAchsen");
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_FLOAT_EQ(w.state.axis.Minimum, -1 / static_cast<float>(w.state.ResultUnitFactor)) << "the refused axes change nothing";
    // The scale typed by the user is kept.
    MDISection::DialogOnShow = [](QDialog& d) {
        d.findChildren<QLineEdit*>()[0]->setText("200");
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    w.command("mnuScale");
    EXPECT_FLOAT_EQ(w.state.DrawingScale, 0.2f);
    MDISection::DialogOnShow = nullptr;
}

TEST_F(SectionWindow, EveryMenuKeyAndItsCommand) {
    plat::MemorySettingsStore store;
    plat::setSettingsStore(&store);
    MDISection& w = *window_;
    const char* keys[] = {"mnuOpen", "mnuManyProjects", "MnuWMFFile", "mnuPrintGraphic", "mnuPrintInstall", "MnuExportExcel",
                          "MnuRecentFile(0)", "MnuRecentFile(1)", "MnuRecentFile(2)", "MnuRecentFile(3)", "MnuRecentFile(4)",
                          "mnuFileExit", "MnuStatusBar", "MnuVeiwToolBar(0)", "MnuVeiwToolBar(1)", "MnuVeiwToolBar(2)",
                          "MnuVeiwToolBar(3)", "MnuVeiwToolBar(4)", "MnuVeiwToolBar(5)", "mnuResetToolbar",
                          "mnuSections(0)", "mnuSections(1)", "mnuSections(2)", "mnuSections(4)", "mnuSections(5)",
                          "mnuSections(6)", "mnuSections(8)", "mnuPlotParameter", "mnuScale", "mnuAchsen", "mnuTitle",
                          "MnuPageNo", "MnuCopyWMF", "MnuLineFormat", "mnuOrdinate", "mnuFontFormat", "mnuLegendeFormat",
                          "MnuZoomIn", "MnuZoomAus", "MnuZoomWindow", "MnuZoom", "mnuRedraw", "mnuHelpContents",
                          "mnuShortDescription", "mnuNewVersion", "mnuAbout"};
    for (const char* k : keys) EXPECT_NE(w.action(k), nullptr) << k;
    // The Help menu has its bar too: six bars, each with its View switch.
    EXPECT_EQ(w.bars().commandBar(5)->hWnd()->objectName(), "DkcToolbar/mnuHelp");

    // A bar switched off stays off for the user.
    QAction* options = w.action("MnuVeiwToolBar(2)");
    ASSERT_TRUE(options->isChecked());
    options->trigger();
    EXPECT_FALSE(options->isChecked());
    EXPECT_TRUE(w.bars().commandBar(2)->hWnd()->isHidden());
    // The status bar's switch through its menu entry.
    w.action("MnuStatusBar")->trigger();
    EXPECT_FALSE(w.itemChecked("MnuStatusBar"));
    EXPECT_TRUE(w.StBGraphic->isHidden());
    w.SaveTBar();
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(MDISection::kTitle, "Settings", "Option Bar", ""), "0");
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(MDISection::kTitle, "Settings", "Status Bar", ""), "0");
    w.action("MnuStatusBar")->trigger();
    EXPECT_FALSE(w.StBGraphic->isHidden());
    // Started alone: no program bar; the program's own item never shows.
    EXPECT_TRUE(w.programBar()->isHidden());
    w.StartMode = 1;
    w.SetProgramBar();
    EXPECT_FALSE(w.programBar()->isHidden());
    QStringList programs;
    for (QAction* p : w.programBar()->actions())
        if (p->isVisible()) programs << p->objectName();
    EXPECT_EQ(programs, QStringList({"mnuPrjLink(1)", "mnuPrjLink(2)", "mnuPrjLink(3)", "mnuPrjLink(5)"}));
    w.StartMode = 0;
    w.SetProgramBar();
    w.command("mnuResetToolbar");
    EXPECT_FALSE(w.bars().commandBar(2)->hWnd()->isHidden());
    EXPECT_TRUE(options->isChecked());

    // An opened project heads the recent files; the entry opens it again.
    const std::string po1 = (*raft_ / "RAFT.PO1").string();
    ASSERT_TRUE(w.openProject(po1));
    EXPECT_TRUE(w.action("MnuRecentFile(1)")->isVisible());
    EXPECT_NE(w.action("MnuRecentFile(1)")->text().toStdString().find("RAFT"), std::string::npos);
    w.state.project = {};
    const std::string checkTitle = "فتح مشروع - [RAFT]";
    {
        // Without its description file: the list is shown once, in the
        // dialog (windows' start-up) or else as the interaction's message.
        // Taken away for this check only: the later tests read the same project.
        const fs::path kept = sections_test::freshDir("auf_kept") / "RAFT.AUF";
        fs::copy_file(*raft_ / "RAFT.AUF", kept, fs::copy_options::overwrite_existing);
        fs::remove(*raft_ / "RAFT.AUF");
        sections_test::ProjectCheckAnswered answered;
        const size_t before = ui_.messages().size();
        w.command("MnuRecentFile(1)");
        std::vector<std::string> lists = answered.lists;
        for (size_t k = before; k < ui_.messages().size(); ++k)
            if (ui_.messages()[k].title == checkTitle) lists.push_back(ui_.messages()[k].text);
        fs::copy_file(kept, *raft_ / "RAFT.AUF", fs::copy_options::overwrite_existing);
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_NE(lists[0].find("توصيف المشروع"), std::string::npos) << lists[0];
    }
    EXPECT_EQ(w.state.project.CompleteFileName, po1);

    // The maximum ordinate through the common dialog, driven as a user would.
    request(w);
    SettingClass::DialogShownHook = [](QDialog* d) {
        QTimer::singleShot(0, d, [d] {
            auto* dlg = dynamic_cast<frmMaxOrdinate*>(d);
            ASSERT_NE(dlg, nullptr);
            dlg->txtOrdinate->setText("4");
            dlg->CmdOK->click();
            if (dlg->isVisible()) dlg->CmdCancel->click();
        });
    };
    w.command("mnuOrdinate");
    SettingClass::DialogShownHook = nullptr;
    EXPECT_FLOAT_EQ(w.state.settings.OrdinateMarker, 4.0f);
    EXPECT_NE(w.state.MetafileHandle, 0) << "drawn anew";
    std::string others;  // every message but the list of the opening above
    for (const plat::MessageRequest& m : ui_.messages())
        if (m.title != checkTitle) others += m.text + "\n";
    EXPECT_TRUE(others.empty()) << others;
    plat::setSettingsStore(nullptr);
}

TEST_F(SectionWindow, ScrollBarsDoubleClickFieldsAndPopup) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    w.show();
    w.zoomWhole();
    QApplication::processEvents();
    const PageView whole = wholePageView(w.state);
    // A scroll position p of 0..1000 puts the view origin p/1000 across the page.
    w.HSbgrh->setValue(500);
    EXPECT_EQ(w.view.orgX, static_cast<int32_t>(std::lround(whole.orgX + 0.5 * whole.extX)));
    w.VSbgrh->setValue(250);
    EXPECT_EQ(w.view.orgY, static_cast<int32_t>(std::lround(whole.orgY + 0.25 * whole.extY)));
    w.zoomWhole();
    QApplication::processEvents();
    EXPECT_EQ(w.HSbgrh->value(), 0) << "the bars follow the view";

    // A double click in the upper band of the title block asks for the office name.
    const SectionProgram& s = w.state;
    const float F = s.DrawingScale;
    const LegendSettings& lg = s.settings.legend;
    ASSERT_TRUE(lg.ShowTitleBlock);
    const double l = s.page.Xmin, r = s.page.Xmin + 10 * F * lg.TitleBlockWidth;
    const double t = s.page.Ymax - 10 * F * lg.TitleBlockHeight, b = s.page.Ymax;
    const double unit = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
    auto pixel = [&](double x, double y) { return w.frmSections->pixelAt(QPointF(x * unit, y * unit)); };
    int asked = 0;
    auto keep = ClsKalder::FirmaDialogHook;
    ClsKalder::FirmaDialogHook = [&](std::string&, std::string&) { return ++asked, false; };
    QTest::mouseDClick(w.frmSections, Qt::LeftButton, {}, pixel((l + r) / 2, t + 0.2 * (b - t)));
    EXPECT_EQ(asked, 1);
    // Outside the fields (inside the diagram) nothing opens.
    const double inX = (s.def.HMinAxis + s.def.HMaxAxis) / 2, inY = (s.axis.Minimum + s.axis.Maximum) / 2 * s.axis.Scale;
    ASSERT_EQ(pageFieldAt(s, inX, inY), PageField::None);
    QTest::mouseDClick(w.frmSections, Qt::LeftButton, {}, pixel(inX, inY));
    EXPECT_EQ(asked, 1);
    ClsKalder::FirmaDialogHook = keep;
    EXPECT_EQ(titleBlockFieldAt(s, (l + r) / 2, t + 0.2 * (b - t)), PageField::OfficeName);

    // A right click shows the Options menu as a pop-up.
    QTest::mouseClick(w.frmSections, Qt::RightButton, {}, QPoint(50, 50));
    auto* options = w.menu()->submenu(w.menu()->MenuItemIndex("Mnuoption"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    options->hide();
}

// A double click on each field of the page opens its dialog: the symbols box
// and the section-position box the key dialog, the heading bands above and
// below the diagram the title dialog, the value-axis labels and the
// horizontal-axis labels the axes dialog. Between the fields nothing opens.
TEST_F(SectionWindow, EveryFieldOfThePageOpensItsDialog) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    w.show();
    vorna_test::clickMenuItem(w, "mnuRedraw");
    const SectionProgram& s = w.state;
    const float F = s.DrawingScale;
    const LegendSettings& lg = s.settings.legend;
    ASSERT_TRUE(lg.ShowTitleBlock && lg.ShowSymbols && lg.ShowSectionPosition);
    const double c = F * s.settings.lines[2].thickness, a = F * s.settings.lines[4].thickness;
    const double h2 = std::nearbyint(100 * F * s.settings.fonts[2].size) / 100;
    const double h5 = std::nearbyint(100 * F * s.settings.fonts[5].size) / 100;
    const double top = s.axis.Minimum * s.axis.Scale, bottom = s.axis.Maximum * s.axis.Scale;
    const double mid = (s.def.HMinAxis + s.def.HMaxAxis) / 2;
    // The key column between the page's top and the section-position box.
    const double keyTop = s.page.Ymin + 2 * c;
    const double keyBottom = s.page.Ymax - 2 * c - 10 * F * lg.TitleBlockHeight - 10 * F * lg.SectionPositionHeight - 4 * c;
    const double keyX = s.page.Xmin + 2 * c + 10 * F * (0.25 * lg.SymbolsWidth + s.LegendColumnWidth) / 2;
    const double planBottom = s.page.Ymax - 4 * c - 10 * F * lg.TitleBlockHeight;
    const double above = top - (1.1 * F * s.settings.fonts[5].size + 15 * a + 1.1 * F * s.settings.fonts[2].size);
    const double below = bottom + 3 * a + F * s.settings.OrdinateMarker;
    struct Case {
        const char* field;
        double x, y;
        const char* dialog;  // its title; "" for none
    } cases[] = {
        {"symbols box", keyX, (keyTop + keyBottom) / 2, "مفتاح"},
        {"section-position box", s.page.Xmin + 5 * F * lg.SectionPositionWidth, planBottom - 5 * F * lg.SectionPositionHeight,
         "مفتاح"},
        {"heading band above", mid, above - 1.1 * h2, "عنوان"},
        {"heading band below", mid, below + 1.1 * h2, "عنوان"},
        {"value-axis labels", s.def.HMinAxis - 8 * a - 0.3 * h5, (top + bottom) / 2, "محاور"},
        {"horizontal-axis labels", mid, top - 8 * a - 0.5 * h5, "محاور"},
        {"inside the diagram", mid, (top + bottom) / 2, ""},
    };
    const double unit = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        std::string opened;
        // The dialog the double click opens, closed as soon as it shows; the watcher ends with the case.
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            opened = d->windowTitle().toStdString();
            d->reject();
        });
        watch.start();
        const QPoint at = w.frmSections->pixelAt(QPointF(k.x * unit, k.y * unit));
        ASSERT_TRUE(w.frmSections->rect().contains(at)) << at.x() << "," << at.y();
        QTest::mouseDClick(w.frmSections, Qt::LeftButton, {}, at);
        QTest::qWait(20);
        watch.stop();
        EXPECT_EQ(opened, k.dialog);
    }
}

TEST_F(SectionWindow, SettingsDialogsCarryTheirCaptions) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    struct Case {
        const char* key;
        const char* caption;
        std::vector<std::string> texts;  // frames, labels and check boxes
    } cases[] = {
        {"mnuLegendeFormat", "مفتاح", {"إظهار المفتاح", "مقاس المفتاح", "مربع التوصيف", "رمز", " موقع القطاع"}},
        {"mnuPlotParameter", "إعدادات الرسم", {"إعدادات الرسم:", "إظهار الشبكة", "صفحة بإطار خارجي", "إظهار القيم على الخطوط", "إظهار العلامات"}},
        {"mnuScale", "مقياس الرسم", {"مقياس الرسم:", "1:50", "1:75", "1:125", "1:150", "1:175", "مخصص 1:"}},
        {"mnuAchsen", "محاور", {"مقياس المحور الرأسي:", "أدنى قيمة", "أقصى قيمة", "فترة", "فترة المحور الأفقي:",
                                "الفترة في الاتجاه الطولي للبلاطة", "الفترة في الاتجاه العرضي للبلاطة"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::string caption;
        QStringList shown;
        MDISection::DialogOnShow = [&](QDialog& d) {
            caption = d.windowTitle().toStdString();
            for (QGroupBox* g : d.findChildren<QGroupBox*>()) shown << g->title();
            for (QLabel* l : d.findChildren<QLabel*>()) shown << l->text();
            for (QCheckBox* b : d.findChildren<QCheckBox*>()) shown << b->text();
            for (QRadioButton* b : d.findChildren<QRadioButton*>()) shown << b->text();
            for (QPushButton* b : d.findChildren<QPushButton*>()) shown << b->text();
            d.findChild<QPushButton*>("cmdCancel")->click();
        };
        w.command(c.key);
        MDISection::DialogOnShow = nullptr;
        EXPECT_EQ(caption, c.caption);
        for (const std::string& t : c.texts) EXPECT_TRUE(shown.contains(QString::fromStdString(t))) << t;
        for (const char* b : {"&نعم", "&إلغاء الأمر", "&تعليمات"}) EXPECT_TRUE(shown.contains(QString::fromUtf8(b))) << b;
    }
}

// The axes dialog: its five boxes take 15 characters; a minimum not below the
// maximum is refused while the dialog stays open with the values typed, and
// corrected, OK takes them.
TEST_F(SectionWindow, TheAxesDialogRefusesAnEmptyAxisBeforeItCloses) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    const float minimumBefore = w.state.axis.Minimum;
    std::vector<int> lengths;
    bool openAfterRefusal = false;
    QString keptMin, keptMax;
    size_t refusals = 0;
    MDISection::DialogOnShow = [&](QDialog& d) {
        for (const char* name : {"txtMinVaxis", "txtMaxVaxis", "txtDvInt", "txtDxInt", "txtDyInt"})
            if (auto* e = d.findChild<QLineEdit*>(name)) lengths.push_back(e->maxLength());
        auto* mn = d.findChild<QLineEdit*>("txtMinVaxis");
        auto* mx = d.findChild<QLineEdit*>("txtMaxVaxis");
        if (!mn || !mx) return d.reject();
        mn->setFocus();
        mn->selectAll();
        QTest::keyClicks(mn, "123456789012345");
        mx->setText("5");
        ui_.clear();
        d.findChild<QPushButton*>("cmdOK")->click();
        refusals = ui_.messages().size();
        openAfterRefusal = d.isVisible();
        keptMin = mn->text(), keptMax = mx->text();
        mn->setText("-5");
        d.findChild<QPushButton*>("cmdOK")->click();
        if (d.isVisible()) d.reject();
    };
    w.command("mnuAchsen");
    MDISection::DialogOnShow = nullptr;
    EXPECT_EQ(lengths, (std::vector<int>(5, 15)));
    EXPECT_EQ(refusals, 1u);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(keptMin.toStdString(), "123456789012345");
    EXPECT_EQ(keptMax.toStdString(), "5");
    EXPECT_NE(w.state.axis.Minimum, minimumBefore);
    EXPECT_NEAR(w.state.axis.Minimum * w.state.ResultUnitFactor, -5, 1e-5);
}

TEST_F(SectionWindow, TheCombinationDialogListsAndCombinesProjects) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    QStringList headings, buttons;
    std::string caption, frame;
    MDISection::DialogOnShow = [&](QDialog& d) {
        caption = d.windowTitle().toStdString();
        frame = d.findChild<QGroupBox*>()->title().toStdString();
        auto* grid = d.findChild<QTableWidget*>("grdProjects");
        for (int c = 0; c < grid->columnCount(); ++c) headings << grid->horizontalHeaderItem(c)->text();
        for (QPushButton* b : d.findChildren<QPushButton*>()) buttons << b->text();
        // One project listed, the opened one: Delete and New have nothing to cut.
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdDelete")->isEnabled());
        // The second project as the add button would bring it.
        grid->insertRow(1);
        grid->setItem(1, 0, new QTableWidgetItem("2"));
        grid->setItem(1, 1, new QTableWidgetItem(QString::fromStdString((*twice_ / "RAFT").string())));
        grid->setItem(1, 2, new QTableWidgetItem("twice"));
        d.findChild<QPushButton*>("cmdOK")->click();
    };
    w.command("mnuManyProjects");
    MDISection::DialogOnShow = nullptr;
    EXPECT_EQ(caption, "جمع بين مشاريع متعددة");
    EXPECT_EQ(frame, "قائمة بالمشاريع التي يتطلب تجميعها:");
    EXPECT_EQ(headings, (QStringList{"رقم", "اسم ملف المشروع", "وصف المشروع"}));
    for (const char* b : {"&نعم", "&إلغاء الأمر", "...ا&ضافة مشروع", "&حذف مشروع", "&جديد", "&تعليمات"})
        EXPECT_TRUE(buttons.contains(QString::fromUtf8(b))) << b;
    EXPECT_EQ(w.state.cases.ProjectCount, 2) << "both projects combined";
}

// Insert in the combination dialog, through the program's own start-up, takes
// the project of every shipped example: its description is the third line of
// its ".AUF", which the data editor leaves empty for no description.
TEST_F(SectionWindow, InsertInTheCombinationTakesEveryExample) {
    std::unique_ptr<MDISection> started = sections::startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    std::vector<fs::path> projects;
    for (const auto& dir : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples"))
        if (dir.is_directory())
            for (const auto& f : fs::directory_iterator(dir.path()))
                if (f.path().extension() == ".PO1") projects.push_back(f.path());
    std::sort(projects.begin(), projects.end());
    ASSERT_GE(projects.size(), 10u);
    int rows = 0;
    std::vector<std::string> descriptions;
    ui_.clear();
    MDISection::DialogOnShow = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grdProjects");
        for (const fs::path& po1 : projects) {
            vorna_test::whenShown<QFileDialog>([&](QFileDialog& f) {
                vorna_test::typeFileName(f, QString::fromStdString(po1.string()));
                static_cast<QDialog&>(f).accept();
            });
            d.findChild<QPushButton*>("cmdInsert")->click();
        }
        rows = grid->rowCount();
        for (int r = 1; r < rows; ++r) descriptions.push_back(grid->item(r, 2)->text().toStdString());
        d.reject();
    };
    w.command("mnuManyProjects");
    MDISection::DialogOnShow = nullptr;
    EXPECT_TRUE(ui_.messages().empty()) << (ui_.messages().empty() ? std::string() : ui_.messages().front().text);
    EXPECT_EQ(rows, static_cast<int>(projects.size()) + 1) << "every example inserted";
    for (size_t i = 0; i < descriptions.size() && i < projects.size(); ++i) {
        const fs::path auf = fs::path(projects[i]).replace_extension(".AUF");
        EXPECT_EQ(descriptions[i], kalfiles::readProjectDescription(auf.string()).Project) << projects[i];
    }
}

// The combination dialog after the program's own start-up, typed as a user
// types: Enter on a description opens its editor with the description, Enter
// in the editor takes the text and keeps the dialog open; Enter on a project's
// path edits nothing; OK lists the description typed.
TEST_F(SectionWindow, EnterOnADescriptionOfTheCombinationEditsIt) {
    std::unique_ptr<MDISection> started = sections::startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);  // the messages are read, not left waiting
    MDISection& w = *started;
    // A copy of its own: another test takes files away from the shared one.
    const fs::path own = sections_test::freshDir("combination_enter");
    fs::copy(*raft_, own, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(w.openProject((own / "RAFT.PO1").string()));
    const char* typed[] = {"بلاطة مع أساس مجاور", "raft 2", "قطاع 3-3"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        std::string offered, editor, afterEnter, onPath;
        bool stayed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!m || !m->isVisible() || m->objectName() != "frmLoadingCases") return;
            watch.stop();
            QDialog& d = *m;
            auto* grid = d.findChild<QTableWidget*>("grdProjects");
            if (!grid) return d.reject();
            auto openEditor = [grid]() -> QLineEdit* {
                for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
                    if (e->isVisible()) return e;
                return nullptr;
            };
            grid->setCurrentCell(0, 1);
            QTest::keyClick(grid, Qt::Key_Return);
            onPath = openEditor() ? "an editor" : "";
            offered = grid->item(0, 2)->text().toStdString();
            grid->setCurrentCell(0, 2);
            QTest::keyClick(grid, Qt::Key_Return);
            QLineEdit* box = openEditor();
            if (!box) return d.reject();
            editor = box->text().toStdString();
            box->selectAll();
            // Arabic letters typed one by one, as a keyboard sends them.
            for (const QChar ch : QString::fromUtf8(text)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(box, &press);
            }
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
            afterEnter = grid->item(0, 2)->text().toStdString();
            stayed = d.isVisible();
            d.findChild<QPushButton*>("cmdOK")->click();
        });
        watch.start(5);
        vorna_test::clickMenuItem(w, "mnuManyProjects");
        EXPECT_TRUE(onPath.empty()) << "the path is not edited";
        EXPECT_EQ(editor, offered) << "Enter opens the editor with the description";
        EXPECT_EQ(afterEnter, text);
        EXPECT_TRUE(stayed) << "Enter in the editor keeps the dialog open";
        ASSERT_EQ(w.state.cases.ProjectCount, 1);
        ASSERT_GE(w.state.cases.Description.size(), 2u);
        EXPECT_EQ(w.state.cases.Description[1], text) << "the description typed is listed";
    }
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
}

TEST_F(SectionWindow, FamiliesEnvelopesAndArbitraryLinesArePages) {
    MDISection& w = *window_;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    w.resize(1400, 900);
    w.show();
    const std::vector<std::string> offered = resultOptions(w.state);
    ASSERT_FALSE(offered.empty());
    struct Case {
        SectionKind kind;
        std::string dir;
        std::array<std::string, 4> range;  // first, last, start, end as the range dialog gives them
        int curves;
        const char* shot;
    } cases[] = {
        // y = 0.25 .. 7.75 by 1 m: nearest(7.5) = 8 sections, the last at y = 7.25, on the slab.
        {SectionKind::Overlay, kDirX, {"0.25", "7.75", "0", "12"}, 8, "section_family.png"},
        {SectionKind::MaxMin, kDirX, {"0.25", "7.75", "0", "12"}, 2, "section_envelope.png"},
        {SectionKind::Line, kDirLine, {"0", "0", "12", "8"}, 1, "section_line.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        const std::array<std::string, 4> range = c.range;
        section_range::ClsSectionLib::DialogHook = [range](section_range::RangeDialogData&, std::string (&t)[4]) {
            for (size_t i = 0; i < 4; ++i) t[i] = range[i];
            return 1;
        };
        w.sectionCommand(c.kind, c.dir, offered[0]);
        section_range::ClsSectionLib::DialogHook = nullptr;
        ASSERT_NE(w.state.MetafileHandle, 0);
        EXPECT_EQ(w.state.samples.SectionCount, c.curves);
        if (c.kind == SectionKind::Overlay) {
            const SectionSamples& sm = w.state.samples;
            EXPECT_FLOAT_EQ(sm.Y[static_cast<size_t>(sm.SectionCount)][1], 7.25f) << "the last section lies on the slab";
        }
        QApplication::processEvents();
        const QString shots = qEnvironmentVariable("VORNA_SCREENSHOTS");
        if (!shots.isEmpty()) w.grab().save(shots + "/" + c.shot);
    }
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
}

// A section along a net line of the raft, started as the program starts and
// drawn with the default intervals (2 m): the diagram passes through every
// node on the line and reaches the nodal maximum there (under the column),
// though the 2 m samples miss it; the samples stay the points of the value
// table.
TEST_F(SectionWindow, TheDiagramReachesTheNodalPeakOnItsLine) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);  // the start-up installs the windows' interaction
    MDISection& w = *started;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    const SectionNet& n = w.state.project.net;
    const float y = 1.5f;
    std::vector<float> c = {n.NetXmin, y, n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, n.NetXmin, y,
                            n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, 0, 0};
    w.MDIDrawSection(2, ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", c);
    ASSERT_EQ(w.state.SectionDrawState, 1);
    ASSERT_EQ(w.state.def.ResultCaption, "عزوم mx");
    EXPECT_FLOAT_EQ(w.state.DxInt, 2.0f) << "the default interval of a 12 m slab";
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer: the PDF writer is the printer, A4 of 210 x 297 mm less the margins of 1 cm.
        EXPECT_FLOAT_EQ(w.state.settings.PaperWidth, 190.0f);
        EXPECT_FLOAT_EQ(w.state.settings.PaperHeight, 277.0f);
    }
    const SectionSamples& sm = w.state.samples;
    EXPECT_EQ(sm.PointCount, 7);
    // The nodal values of mx (".PH3") on the line, read from the file.
    const std::vector<double> ph3 = nodeValues(*raft_ / "RAFT.PH3");
    ASSERT_EQ(ph3.size(), static_cast<size_t>(n.NK));
    double nodeMax = -1e30;
    int32_t peak = 0, onLine = 0;
    for (int32_t k = 1; k <= n.NK; ++k)
        if (std::fabs(n.YGriD[k] - y) < 1e-4) {
            ++onLine;
            if (ph3[k - 1] > nodeMax) nodeMax = ph3[k - 1], peak = k;
        }
    ASSERT_GT(onLine, 7) << "a 0.5 m net has more nodes on the line than samples";
    EXPECT_GT(nodeMax, 500) << "the column's moment on the line, node " << peak;
    double sampleMax = -1e30;
    for (int32_t j = 1; j <= sm.PointCount; ++j) sampleMax = std::max(sampleMax, static_cast<double>(sm.Value[1][j]));
    EXPECT_LT(sampleMax, nodeMax - 100) << "the 2 m samples alone miss the peak";
    // The drawn curve: its maximum is the nodal maximum, and every node on the line is a point of it.
    ASSERT_GE(sm.Curve.size(), 2u);
    double drawnMax = -1e30;
    for (const CurvePoint& p : sm.Curve[1])
        if (p.Inside) drawnMax = std::max(drawnMax, static_cast<double>(p.Value));
    EXPECT_NEAR(drawnMax, nodeMax, 1e-3 * std::fabs(nodeMax));
    for (int32_t k = 1; k <= n.NK; ++k) {
        if (std::fabs(n.YGriD[k] - y) >= 1e-4) continue;
        const double pos = n.XGriD[k] - w.state.def.Xpt1;
        bool found = false;
        for (const CurvePoint& p : sm.Curve[1])
            found = found || (std::fabs(p.Position - pos) < 1e-4 && std::fabs(p.Value - ph3[k - 1]) < 1e-3 * (1 + std::fabs(ph3[k - 1])));
        EXPECT_TRUE(found) << "node " << k << " at " << pos << " m";
    }
    // The recorded page holds a line to the peak's point.
    const double px = n.XGriD[peak] - w.state.def.Xpt1, py = w.state.axis.Scale * static_cast<float>(nodeMax);
    bool drawn = false;
    for (const gdi::MetaCall& m : gdi::EnumMetaFile(w.state.MetafileHandle)) {
        const std::string f = gdi::MetaFunctionName(m.function);
        if ((f == "LineTo" || f == "MoveTo") && m.params.size() >= 2 && std::abs(m.params[0] - logicalX(px)) <= 1 &&
            std::abs(m.params[1] - logicalY(py)) <= 1)
            drawn = true;
    }
    EXPECT_TRUE(drawn) << "the curve is drawn through the peak";
    // The value table: the samples and the drawn extremes between them, the peak among them.
    const auto table = sectionValueTable(w.state);
    EXPECT_GT(table.size(), static_cast<size_t>(sm.PointCount) + 1);
    bool peakRow = false;
    for (const auto& row : table)
        peakRow = peakRow || (row.size() > 1 && row[1] == BasUnits::FormatValue(nodeMax * w.state.ResultUnitFactor,
                                                                                  w.state.ResultNumberFormat));
    EXPECT_TRUE(peakRow);
}

// The raft's mx along y = 0: the curve runs through every node, and its peak
// between the 2 m samples (at a node, read from the result file) is the one
// labelled on the page and the maximum of the values table and of the chart;
// the largest sample is no peak of the curve and gets no label. In metres,
// centimetres and feet, with the shipped and the coarse moment format.
TEST_F(SectionWindow, TheLabelsAndExportsCarryTheDrawnPeak) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    const UnitSettings keep = unitSettings();
    const UnitSettings cm{"[سم]", 100, "[سم]", 1, keep.Unit_Force1Symb, keep.Unit_Force1Factor,
                          keep.Unit_Force2Symb, keep.Unit_Force2Factor, keep.Unit_TemperatureSymb};
    const UnitSettings feet{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"};
    const std::vector<double> ph3 = nodeValues(*raft_ / "RAFT.PH3");
    struct Units {
        const char* name;
        UnitSettings u;
    } units[] = {{"SI", keep}, {"cm", cm}, {"ft", feet}};
    for (const Units& un : units)
        for (const char* format : {"0.0", "0"}) {
            SCOPED_TRACE(std::string(un.name) + " " + format);
            unitSettings() = un.u;
            w.state.settings.FmtMoment = format;
            ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
            const SectionNet& n = w.state.project.net;
            ASSERT_EQ(ph3.size(), static_cast<size_t>(n.NK));
            const float y = 0;
            std::vector<float> c = {n.NetXmin, y, n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, n.NetXmin, y,
                                    n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, 0, 0};
            w.MDIDrawSection(2, ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", c);
            ASSERT_EQ(w.state.SectionDrawState, 1);
            ASSERT_EQ(w.state.def.ResultCaption, "عزوم mx");
            double nodeMax = -1e30, at = 0;
            for (int32_t k = 1; k <= n.NK; ++k)
                if (std::fabs(n.YGriD[k] - y) < 1e-4 && ph3[k - 1] > nodeMax) nodeMax = ph3[k - 1], at = n.XGriD[k];
            const SectionSamples& sm = w.state.samples;
            double sampleMax = -1e30;
            for (int32_t j = 1; j <= sm.PointCount; ++j)
                if (sm.Inside[1][j]) sampleMax = std::max(sampleMax, static_cast<double>(sm.Value[1][j]));
            ASSERT_LT(sampleMax, nodeMax - 1) << "the peak lies between the samples";
            const double f = w.state.ResultUnitFactor;
            // the labels of the curve share the precision of the largest of them, the peak
            const BasUnits::ShownPrecision p(format, std::fabs(nodeMax * f));
            const std::string peak = p.text(nodeMax * f);
            const std::string largestSample = p.text(sampleMax * f);
            std::set<std::string> texts;
            for (const gdi::MetaCall& m : gdi::EnumMetaFile(w.state.MetafileHandle))
                if (!m.text.empty()) texts.insert(m.text);
            EXPECT_TRUE(texts.count(peak)) << "the drawn peak " << peak << " is labelled";
            if (largestSample != peak) EXPECT_FALSE(texts.count(largestSample)) << "the sample " << largestSample;
            // The values table: a row at the peak's place with its value, and no larger value.
            // Each column of the table has its one precision: a cell stands
            // for its value within half a step of its last place.
            const auto table = sectionValueTable(w.state);
            auto shows = [](const std::string& text, double v) {
                const size_t point = text.find('.');
                const int places = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
                return std::fabs(std::stod(text) - v) <= 0.5 * std::pow(10.0, -places) * (1 + 1e-6) + 1e-9;
            };
            const double place = (at - w.state.def.Xpt1) * un.u.Unit_Length1Factor;
            bool row = false;
            std::string tableMax;
            for (size_t r = 1; r < table.size(); ++r) {
                if (table[r].size() < 2 || table[r][1].empty()) continue;
                row = row || (shows(table[r][0], place) && shows(table[r][1], nodeMax * f));
                if (tableMax.empty() || std::stod(table[r][1]) > std::stod(tableMax)) tableMax = table[r][1];
            }
            EXPECT_TRUE(row) << "at " << place;
            EXPECT_TRUE(shows(tableMax, nodeMax * f)) << tableMax << " for " << nodeMax * f;
            // The chart's series reaches the same peak.
            const DrawChartRequest chart = sectionChartRequest(w.state);
            double chartMax = -1e30;
            for (int k = 1; k <= chart.Ncons; ++k)
                if (!std::isnan(chart.CellTxt[k][2])) chartMax = std::max(chartMax, chart.CellTxt[k][2]);
            EXPECT_NEAR(chartMax, nodeMax * f, 1e-4 * std::fabs(nodeMax * f));
            EXPECT_EQ(chart.Ncons + 1, static_cast<int>(table.size())) << "the chart has the table's rows";
        }
    unitSettings() = keep;
}

// The legend sizes and the scale are judged as the program's input check
// does: a refused value names its row or the scale, keeps the dialog open and
// stores nothing; the scale has its presets and its up-down control.
TEST_F(SectionWindow, LegendSizesAndScaleAreCheckedInTheOpenDialog) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);  // the start-up installs the windows' interaction
    MDISection& w = *started;
    w.SettingsFolder = window_->SettingsFolder;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    const LegendSettings before = w.state.settings.legend;
    struct Try {
        int box;
        const char* text;
        const char* title;
    } refused[] = {{0, "-5", "مربع التوصيف"}, {1, "0", "مربع التوصيف"}, {2, "0.004", "رمز"},
                   {3, "", "رمز"},            {4, "abc", " موقع القطاع"}, {5, "0", " موقع القطاع"}};
    std::vector<std::string> problems;
    MDISection::DialogOnShow = [&](QDialog& d) {
        for (const Try& t : refused) {
            auto* e = d.findChild<QLineEdit*>(QString("txtLegende(%1)").arg(t.box));
            if (!e) {
                problems.push_back("no box " + std::to_string(t.box));
                continue;
            }
            const QString kept = e->text();
            e->setText(t.text);
            ui_.clear();
            d.findChild<QPushButton*>("cmdOK")->click();
            if (!d.isVisible()) problems.push_back(std::string(t.text) + " closed the dialog");
            if (ui_.messages().size() != 1 || ui_.messages()[0].title != t.title)
                problems.push_back(std::string(t.text) + " not refused under " + t.title);
            e->setText(kept);
        }
        // The spinner: up adds 1; down at 1 leaves the size.
        auto* e = d.findChild<QLineEdit*>("txtLegende(2)");
        e->setText("1");
        d.findChild<QToolButton*>("UpDnLegende(2)Down")->click();
        if (e->text() != "1") problems.push_back("down below 1");
        d.findChild<QToolButton*>("UpDnLegende(2)Up")->click();
        if (e->text() != "2") problems.push_back("up gives " + e->text().toStdString());
        d.findChild<QLineEdit*>("txtLegende(3)")->setText("0.005");
        ui_.clear();
        d.findChild<QPushButton*>("cmdOK")->click();
        if (d.isVisible()) problems.push_back("0.005 refused"), d.reject();
    };
    w.command("mnuLegendeFormat");
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_FLOAT_EQ(w.state.settings.legend.SymbolsHeight, 2.0f);
    EXPECT_FLOAT_EQ(w.state.settings.legend.SymbolsWidth, 0.005f) << "the smallest size is taken";
    EXPECT_FLOAT_EQ(w.state.settings.legend.TitleBlockHeight, before.TitleBlockHeight);

    // A size the check allows but no page can hold: an Arabic message, no
    // "Overflow", and the legend and the scale stay as they were.
    const LegendSettings held = w.state.settings.legend;
    const float scale = w.state.DrawingScale;
    bool open = false;
    MDISection::DialogOnShow = [&](QDialog& d) {
        d.findChild<QLineEdit*>("txtLegende(1)")->setText(QString::fromStdString(ClsKalder::NumberText(1e30)));
        d.findChild<QPushButton*>("cmdOK")->click();
        if ((open = d.isVisible())) d.reject();
    };
    ui_.clear();
    w.command("mnuLegendeFormat");
    EXPECT_FALSE(open) << "1E+30 is within the sizes' range: " << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
    EXPECT_TRUE(w.state.settings.legend == held) << "a refused size is not kept";
    EXPECT_FLOAT_EQ(w.state.DrawingScale, scale) << "a refused size leaves the scale";
    EXPECT_FALSE(ui_.messages().empty()) << "the refusal is said";
    for (const auto& m : ui_.messages()) {
        EXPECT_EQ(m.text.find("Overflow"), std::string::npos) << m.text;
        EXPECT_TRUE(plat::hasRightToLeft(m.text)) << m.text;
    }
    MDISection::DialogOnShow = [](QDialog& d) {
        d.findChild<QLineEdit*>("txtLegende(1)")->setText("8");
        d.findChild<QPushButton*>("cmdOK")->click();
        if (d.isVisible()) d.reject();
    };
    w.command("mnuLegendeFormat");

    // The scale: 0, 12.5, 32001 and a word are refused in the open dialog.
    problems.clear();
    MDISection::DialogOnShow = [&](QDialog& d) {
        auto* e = d.findChild<QLineEdit*>("txtScale");
        if (!e || !d.findChild<QWidget*>("UpDnScale")) {
            problems.push_back("no scale box or up-down control");
            d.reject();
            return;
        }
        if (!d.findChild<QRadioButton*>("OptAndere")->isChecked()) problems.push_back("custom not set at the start");
        for (const char* t : {"0", "12.5", "32001", "abc"}) {
            e->setText(t);
            ui_.clear();
            d.findChild<QPushButton*>("cmdOK")->click();
            if (!d.isVisible()) problems.push_back(std::string(t) + " closed the dialog");
            if (ui_.messages().size() != 1 || ui_.messages()[0].title != "معامل مقياس الرسم")
                problems.push_back(std::string(t) + " not refused");
            // A number with a fraction is a number: the message says the scale is a whole number.
            const bool whole = !ui_.messages().empty() && ui_.messages()[0].text.find("ليس عددا صحيحا") != std::string::npos;
            if ((std::string(t) == "12.5") != whole) problems.push_back(std::string(t) + ": the wrong message");
        }
        // A preset writes its number; typing another clears it.
        d.findChild<QRadioButton*>("OptZ125")->click();
        if (e->text() != "125") problems.push_back("the preset writes " + e->text().toStdString());
        e->setText("100");
        if (d.findChild<QRadioButton*>("OptZ125")->isChecked()) problems.push_back("the preset stays set");
        // Up adds 10, down at 10 or less changes nothing.
        d.findChild<QToolButton*>("UpDnScaleUp")->click();
        if (e->text() != "110") problems.push_back("up gives " + e->text().toStdString());
        e->setText("10");
        d.findChild<QToolButton*>("UpDnScaleDown")->click();
        if (e->text() != "10") problems.push_back("down below 10");
        d.findChild<QRadioButton*>("OptZ175")->click();
        ui_.clear();
        d.findChild<QPushButton*>("cmdOK")->click();
        if (d.isVisible()) problems.push_back("1:175 refused"), d.reject();
    };
    w.command("mnuScale");
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_FLOAT_EQ(w.state.DrawingScale, 0.175f);
    for (const char* edge : {"1", "32000"}) {
        MDISection::DialogOnShow = [edge](QDialog& d) {
            d.findChild<QLineEdit*>("txtScale")->setText(edge);
            d.findChild<QPushButton*>("cmdOK")->click();
            if (d.isVisible()) d.reject();
        };
        w.command("mnuScale");
        EXPECT_FLOAT_EQ(w.state.DrawingScale, static_cast<float>(std::atof(edge) / 1000.0)) << edge;
    }
    MDISection::DialogOnShow = nullptr;
}

// The zoom box of the Window bar: off without a page, the page's percentage
// once drawn; a typed percentage is applied on Enter, a refused one is said
// and the current percentage comes back.
TEST_F(SectionWindow, TheZoomBoxShowsAndAppliesThePercentage) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    auto* box = w.findChild<QComboBox*>("CmbZoom");
    ASSERT_NE(box, nullptr);
    QToolBar* windowBar = nullptr;
    for (QToolBar* b : w.findChildren<QToolBar*>())
        for (QAction* a : b->actions())
            if (b->widgetForAction(a) == box) windowBar = b;
    EXPECT_NE(windowBar, nullptr) << "the box stands in a bar";
    EXPECT_FALSE(box->isEnabled());
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    w.command("mnuRedraw");
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(box->currentText(), "100");
    const PageView whole = wholePageView(w.state);
    box->setCurrentText("200");
    emit box->lineEdit()->returnPressed();
    EXPECT_EQ(w.view.extX, static_cast<int32_t>(std::lround(whole.extX / 2.0)));
    EXPECT_EQ(box->currentText(), "200");
    ui_.clear();
    box->setCurrentText("abc");
    emit box->lineEdit()->returnPressed();
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "تخصيص");
    EXPECT_EQ(box->currentText(), "200") << "the current percentage back";
    w.command("MnuZoomIn");
    EXPECT_EQ(box->currentText(), QString::number(std::floor(100.0 * whole.extX / w.view.extX + 0.5)));
}

// The custom zoom of the Window menu: the chosen percentage sizes the view
// (200 %: half the page's width and height), the origin stays where the user
// scrolled it, and the zoom box says the percentage. The reduce and enlarge
// steps keep the origin too.
TEST_F(SectionWindow, TheCustomZoomKeepsTheOriginAndShowsItsPercentage) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    auto* box = w.findChild<QComboBox*>("CmbZoom");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    vorna_test::clickMenuItem(w, "mnuRedraw");
    const PageView whole = wholePageView(w.state);
    w.HSbgrh->setValue(300);
    w.VSbgrh->setValue(200);
    const int32_t orgX = w.view.orgX, orgY = w.view.orgY;
    ASSERT_NE(orgX, whole.orgX) << "scrolled away from the page's corner";
    struct Case {
        const char* percent;
        double ratio;
    };
    for (const Case& c : {Case{"200", 2.0}, Case{"50", 0.5}, Case{"100", 1.0}}) {
        QString shown;
        const QString before = box->currentText();
        vorna_test::whenShown<FrmZoom>([&](FrmZoom& d) {
            shown = d.txtZoom->text();
            d.OptAndere->setChecked(true);
            d.txtZoom->setText(c.percent);
            d.cmdOk->click();
        });
        vorna_test::clickMenuItem(w, "MnuZoom");
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(shown, before) << "the dialog starts at the view's percentage";
        EXPECT_EQ(w.view.extX, static_cast<int32_t>(std::lround(whole.extX / c.ratio)));
        EXPECT_EQ(w.view.extY, static_cast<int32_t>(std::lround(whole.extY / c.ratio)));
        EXPECT_EQ(w.view.orgX, orgX) << "the origin stays";
        EXPECT_EQ(w.view.orgY, orgY);
        EXPECT_EQ(box->currentText().toStdString(), c.percent) << "the zoom box shows the percentage";
    }
    // A zoom typed in the box is offered as the box shows it, also where the
    // view of whole units is a hair off the percent.
    for (const char* percent : {"117", "133", "175", "99", "63"}) {
        box->setEditText(percent);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        ASSERT_EQ(box->currentText().toStdString(), percent);
        QString shown;
        vorna_test::whenShown<FrmZoom>([&](FrmZoom& d) {
            shown = d.txtZoom->text();
            d.reject();
        });
        vorna_test::clickMenuItem(w, "MnuZoom");
        EXPECT_EQ(shown.toStdString(), percent);
    }
    vorna_test::whenShown<FrmZoom>([](FrmZoom& d) {
        d.txtZoom->setText("100");
        d.cmdOk->click();
    });
    vorna_test::clickMenuItem(w, "MnuZoom");
    // Cancelled: nothing changes.
    const PageView before = w.view;
    vorna_test::whenShown<FrmZoom>([](FrmZoom& d) { d.reject(); });
    vorna_test::clickMenuItem(w, "MnuZoom");
    EXPECT_EQ(w.view.extX, before.extX);
    EXPECT_EQ(w.view.orgX, before.orgX);
    for (const char* step : {"MnuZoomIn", "MnuZoomAus"}) {
        const int32_t ext = w.view.extX;
        vorna_test::clickMenuItem(w, step);
        EXPECT_NE(w.view.extX, ext) << step;
        EXPECT_EQ(w.view.orgX, orgX) << step << " keeps the origin";
        EXPECT_EQ(w.view.orgY, orgY) << step;
        EXPECT_EQ(box->currentText(), QString::number(std::floor(100.0 * whole.extX / w.view.extX + 0.5))) << step;
    }
}

namespace {

// Runs f on the next modal dialog of type D once it is shown.
template <class D>
void onNextModal(std::function<void(D*)> f) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(d);
        }
    });
    timer->start(20);
}

}  // namespace

// The legend dialog in the chosen length unit: with inches it shows the
// stored centimetres as inches, and 1 in typed is kept as 2.54 cm, also in
// "LEGENDE.SEC" after a save.
TEST_F(SectionWindow, LegendSizesAreShownAndTakenInTheLengthUnit) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    w.SettingsFolder = window_->SettingsFolder;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    const UnitSettings saved = unitSettings();
    struct Unit {
        const char* symbol;
        double factor;  // per cm
    } units[] = {{"[سم]", 1.0}, {"[بوصة]", 1 / 2.54}, {"[مم]", 10.0}};
    for (const Unit& u : units) {
        SCOPED_TRACE(u.symbol);
        unitSettings().Unit_Length2Symb = u.symbol;
        unitSettings().Unit_Length2Factor = u.factor;
        w.state.settings.legend.SymbolsHeight = 5.08f;  // 2 in
        std::string shown, heading;
        MDISection::DialogOnShow = [&](QDialog& d) {
            auto* e = d.findChild<QLineEdit*>("txtLegende(2)");
            shown = e->text().toStdString();
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->text().startsWith(QString::fromUtf8("الارتفاع"))) heading = l->text().toStdString();
            e->setText("1");
            d.findChild<QPushButton*>("cmdSave")->click();
            d.findChild<QPushButton*>("cmdOK")->click();
            if (d.isVisible()) d.reject();
        };
        ui_.clear();
        w.command("mnuLegendeFormat");
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        EXPECT_NEAR(std::stod(shown), 5.08 * u.factor, 0.006) << shown;
        EXPECT_NE(heading.find(u.symbol), std::string::npos) << heading;
        EXPECT_NEAR(w.state.settings.legend.SymbolsHeight, 1 / u.factor, 1e-5) << "1 " << u.symbol << " in cm";
        const LegendSettings file = readLegendSettings(w.SettingsFolder);
        EXPECT_NEAR(file.SymbolsHeight, 1 / u.factor, 1e-5) << "saved in cm";
    }
    unitSettings() = saved;
    MDISection::DialogOnShow = nullptr;
}

// Landscape chosen in the page set-up (driven by code): the page is laid out
// on the landscape paper of the PDF writer, which counts as a printer, and
// prints landscape to the PDF. Portrait again afterwards.
TEST_F(SectionWindow, LandscapeOfThePageSetUpPrintsLandscape) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    w.SettingsFolder = window_->SettingsFolder;
    const fs::path dir = sections_test::freshDir("landscape");
    fs::copy(*raft_, dir);
    ASSERT_TRUE(w.openProject((dir / "RAFT.PO1").string()));
    request(w);
    ASSERT_NE(w.state.MetafileHandle, 0);
    auto choose = [&](const char* orientation) {
        bool shown = false;
        onNextModal<QDialog>([&shown, orientation](QDialog* d) {
            auto* b = d->findChild<QRadioButton*>(orientation);
            shown = b != nullptr;
            if (b) b->click();
            d->accept();
        });
        w.command("mnuPrintInstall");
        return shown;
    };
    ASSERT_TRUE(choose("landscape")) << "no orientation choice in the page set-up";
    EXPECT_GT(w.state.settings.PaperWidth, w.state.settings.PaperHeight)
        << w.state.settings.PaperWidth << " x " << w.state.settings.PaperHeight;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".pdf") fs::remove(f.path());
    onNextModal<QDialog>([](QDialog* d) { d->accept(); });
    w.command("mnuPrintGraphic");
    fs::path pdf;
    for (const auto& f : fs::directory_iterator(dir))
        if (f.path().extension() == ".pdf") pdf = f.path();
    ASSERT_FALSE(pdf.empty()) << "no page printed beside the project";
    if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
        const fs::path info = dir / "info.txt";
        ASSERT_EQ(std::system(("pdfinfo '" + pdf.string() + "' > '" + info.string() + "'").c_str()), 0);
        std::ifstream in(info);
        double width = 0, height = 0;
        for (std::string l; std::getline(in, l);)
            if (l.rfind("Page size:", 0) == 0) std::sscanf(l.c_str(), "Page size: %lf x %lf", &width, &height);
        EXPECT_GT(width, height) << "the sheet is landscape";
    }
    // At the default margins of 0 the page keeps clear of the PDF writer's
    // unprintable border (a little over 3 mm) on every side.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const int dpi = 40;
        const std::string png = (dir / "page").string();
        ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + pdf.string() + "' '" + png + "'").c_str()), 0);
        const QImage img(QString::fromStdString(png + ".png"));
        ASSERT_FALSE(img.isNull());
        int left = img.width(), right = -1, top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, 0) << "nothing printed";
        const int edge = static_cast<int>(3.0 / 25.4 * dpi) - 1;
        EXPECT_GE(left, edge);
        EXPECT_GE(top, edge);
        EXPECT_LE(right, img.width() - 1 - edge) << "cut at the right";
        EXPECT_LE(bottom, img.height() - 1 - edge) << "cut at the bottom";
    }
    ASSERT_TRUE(choose("portrait"));
    EXPECT_LT(w.state.settings.PaperWidth, w.state.settings.PaperHeight);
}

// Enter walks the boxes of the page-number and title dialogs to OK, and the
// next Enter on the focused button presses it; Enter on a focused Cancel
// cancels, also in the zoom dialog, whose OK is its default button.
TEST_F(SectionWindow, EnterOnTheFocusedButtonPressesIt) {
    std::unique_ptr<MDISection> started = startSectionProgram(app(), 0);
    plat::setInteraction(&ui_);
    MDISection& w = *started;
    ASSERT_TRUE(w.openProject((*raft_ / "RAFT.PO1").string()));
    request(w);
    w.show();
    vorna_test::clickMenuItem(w, "mnuRedraw");

    std::vector<std::string> walked;
    vorna_test::whenShown<FrmPageNo>([&](FrmPageNo& d) {
        d.txtPageNo->setFocus();
        d.txtPageNo->setText("B-12");
        walked = vorna_test::enterUntilClosed(d);
    });
    vorna_test::clickMenuItem(w, "MnuPageNo");
    EXPECT_EQ(walked, (std::vector<std::string>{"txtPageNo", "CmdOK"}));
    EXPECT_EQ(w.state.PageNumberText, "B-12");

    const std::string lower = w.state.TitelU1;
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        d.txtTitelUe1->setFocus();
        d.txtTitelUe1->setText(QString::fromUtf8("سطر أول"));
        walked = vorna_test::enterUntilClosed(d);
    });
    vorna_test::clickMenuItem(w, "mnuTitle");
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(walked.front(), "txtTitelUe1");
    EXPECT_EQ(walked.back(), "CmdOK");
    EXPECT_EQ(w.state.project.TitelUe1, "سطر أول");

    // Enter on a focused Cancel: nothing changes, in each of the three dialogs.
    auto cancelByEnter = [&](QDialog& d, QPushButton* cancel) {
        d.activateWindow();
        cancel->setFocus();
        vorna_test::waitFor([&] { return QApplication::focusWidget() == cancel; }, 2000);
        ASSERT_EQ(QApplication::focusWidget(), cancel);
        QTest::keyClick(cancel, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    };
    const int32_t extX = w.view.extX;
    vorna_test::whenShown<FrmZoom>([&](FrmZoom& d) {
        d.txtZoom->setText("300");
        cancelByEnter(d, d.cmdCancel);
    });
    vorna_test::clickMenuItem(w, "MnuZoom");
    EXPECT_EQ(w.view.extX, extX) << "Enter on Cancel does not zoom";
    vorna_test::whenShown<FrmPageNo>([&](FrmPageNo& d) {
        d.txtPageNo->setText("C");
        cancelByEnter(d, d.CmdCancel);
    });
    vorna_test::clickMenuItem(w, "MnuPageNo");
    EXPECT_EQ(w.state.PageNumberText, "B-12");
    vorna_test::whenShown<FrmTitel>([&](FrmTitel& d) {
        d.txtTitelUe1->setText("x");
        cancelByEnter(d, d.CmdCancel);
    });
    vorna_test::clickMenuItem(w, "mnuTitle");
    EXPECT_EQ(w.state.project.TitelUe1, "سطر أول");
    EXPECT_EQ(w.state.TitelU1, lower);
}
