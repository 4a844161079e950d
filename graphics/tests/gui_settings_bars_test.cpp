// The settings commands of the graphics program (common dialogs and the
// page-layout dialogs found by form name), the bars with their dock layout,
// the program bar, help, packing on open and exit, and the soil-plane dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "common/ui/interface_layout.h"
#include "files/codecs/method_files.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/gui/frm_choose_plane.h"
#include "graphics/gui/graphic_dialog_hooks.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = [] {
        // Layout files go to a folder of this test process.
        const fs::path settings = freshDir("bars_settings");
        // The folder is set before the application and any window exist, so no window can read the
        // user's own layout. The last argument 1 replaces a value already in the environment.
        setenv("VORNA_SETTINGS_DIR", settings.c_str(), 1);
        auto* app = new QApplication(argc, argv);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        return app;
    }();
    return *a;
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        ClsKalder::VORNAProg = VORNAPrograms::VORNAGraphic;
        ClsKalder::CloseHelpProgHook = [] {};
        // Every redraw of the data plan goes through this routine (the
        // extents-only pass before a new layout measures it, draws nothing).
        graphics::registerGraphic(17, [this](VORNAGraphicClass&, const std::string&, int, std::string&) {
            // The measuring pass also returns true, so it succeeds without being counted; draws
            // therefore holds real redraws only.
            if (!graphics::currentDrawState().extentsOnly) ++draws;
            return true;
        });
    }
    // The hooks are static and outlive a test, while their lambdas refer to the fixture or to
    // locals of the test body. Leaving one set would let the next test call into destroyed
    // objects. Clearing the form dialogs also restores the state that the test of dialogs not
    // installed starts from.
    void TearDown() override {
        graphics::unregisterGraphic(17);
        SettingClass::DialogRunner = nullptr;
        ClsKalGraphic::ShowPageNoHook = nullptr;
        ClsKalGraphic::ShowTitelHook = nullptr;
        ClsKalder::ShowHelpHook = nullptr;
        ClsKalder::CloseHelpProgHook = nullptr;
        for (const std::string& f : graphics::graphicDialogForms()) graphics::setGraphicDialog(f, nullptr);
    }
    // A window showing the data plan of a small plate.
    void open(MDIGraphic& w, const char* name = "PLATE") {
        const fs::path dir = freshDir(std::string("settings_") + name);
        writeGridProject(dir, name, 3, 2, 1.0f);
        // An ASSERT here leaves only this helper, not the calling test, which would go on with a
        // window that has no graphic.
        ASSERT_TRUE(w.openProject((dir / (std::string(name) + ".PO1")).string()));
        w.state.GraphicType = 17;
        w.state.ResultTitle = "ترقيم الشبكة";
        // The request goes in as 3 and has to come back as 1 after a successful draw; the later
        // checks for 1 build on this.
        w.ControlInitGraphic = 3;
        ASSERT_TRUE(w.DrawCurrentGraphic());
        ASSERT_EQ(w.ControlInitGraphic, 1);
        // Forgets the draw just made, so that tests count only the redraws they cause.
        draws = 0;
    }
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    int draws = 0;
};

}  // namespace

TEST_F(Settings, EachCommandRedrawsOnlyWhenItsDialogIsConfirmed) {
    MDIGraphic w;
    open(w);
    bool confirm = false;
    int shown = 0;
    SettingKind lastKind = SettingKind::Line;
    // The copy is changed whether or not the dialog is confirmed, so a cancelled one has something
    // to discard. For flag 12, one cancelled and one confirmed run must leave a single toggle; if
    // the cancelled one leaked, two toggles would restore the old value and the comparison at the
    // end would fail.
    SettingClass::DialogRunner = [&](SettingWorkingCopy& c) {
        ++shown;
        lastKind = c.kind;
        if (c.kind == SettingKind::Display) c.flag[12] = !c.flag[12];
        if (c.kind == SettingKind::Line) c.color[1] = 9;
        return confirm;
    };
    // This hook and the title hook report the opposite of the runner above: true means cancelled,
    // hence the negated confirm.
    ClsKalGraphic::ShowPageNoHook = [&](std::string& page) {
        ++shown;
        page = "A-7";
        return !confirm;
    };
    ClsKalGraphic::ShowTitelHook = [&](std::string& a, std::string&, std::string&, std::string&, const KalderVariant&) {
        ++shown;
        a = "heading";
        return !confirm;
    };
    for (const std::string& f : graphics::graphicDialogForms())
        graphics::setGraphicDialog(f, [&](QWidget* parent) {
            EXPECT_EQ(parent, &w);
            ++shown;
            return confirm;
        });
    struct Case {
        const char* key;
        bool clearsOnCancel;  // the redraw request runs after the dialog either way
    } cases[] = {{"mnuBeschriftung", true}, {"MnuLineFormat", false}, {"MnuPainFormat", false},
                 {"mnuFontFormat", true},   {"mnuOrdinate", true},    {"MnuPageNo", false},
                 {"mnuTitle", false},       {"mnuPlotParameter", true}, {"mnuLegendeFormat", true},
                 {"Mnuoptionview", true},   {"mnuScale", true},       {"mnuAchsen", true},
                 {"mnuBereich", true}};
    const std::vector<bool> displayBefore = graphics::drawingSettings().DisplayVal;
    for (const Case& k : cases)
        for (bool yes : {false, true}) {
            SCOPED_TRACE(std::string(k.key) + (yes ? " confirmed" : " cancelled"));
            confirm = yes;
            shown = 0;
            draws = 0;
            // Planted before each click to reveal whether the command clears it. After a cancelled
            // mnuScale it must be false, after a cancelled MnuLineFormat still true.
            w.view.ResetView = true;
            vorna_test::clickAction(w, k.key);
            EXPECT_EQ(shown, 1) << "the dialog was shown";
            // Exactly one redraw after a confirmed dialog: a command that drew twice would fail as
            // well as one that did not draw.
            EXPECT_EQ(draws, yes ? 1 : 0);
            EXPECT_EQ(w.ControlInitGraphic, 1);
            if (!yes) {
                EXPECT_EQ(w.view.ResetView, !k.clearsOnCancel) << "a cancelled dialog and the layout request";
            }
        }
    // The streamed text is evaluated only when the check fails, which is when the list has a first
    // element; front() is not called on an empty list.
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
    // The confirmed dialogs left their values, the cancelled ones nothing.
    EXPECT_NE(graphics::drawingSettings().DisplayVal[12], displayBefore[12]);
    EXPECT_EQ(graphics::drawingSettings().LineColor[1], 9);
    EXPECT_EQ(graphics::drawingSettings().Seite, "A-7");
    EXPECT_EQ(w.state.TitelUe1, "heading");
    // Depends on the order of the table: no command after mnuOrdinate may reach the runner with
    // another kind.
    EXPECT_EQ(lastKind, SettingKind::Ordinate);

    // Nothing drawn yet: a confirmed dialog changes settings, draws nothing.
    confirm = true;
    // Zero stands for a window without a drawn graphic. The two clicks take both routes, the
    // runner for the line format and a form dialog for the scale.
    w.ControlInitGraphic = 0;
    draws = 0;
    vorna_test::clickAction(w, "MnuLineFormat");
    vorna_test::clickAction(w, "mnuScale");
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(w.view.ResetView) << "the next recording lays the page out anew";
}

TEST_F(Settings, ADialogNotInstalledIsNamedInTheStatusBar) {
    MDIGraphic w;
    open(w);
    for (const char* key : {"mnuPlotParameter", "mnuLegendeFormat", "Mnuoptionview", "mnuScale", "mnuAchsen"}) {
        SCOPED_TRACE(key);
        // Emptied each time, so the message of the previous command cannot satisfy the check.
        w.setStatusText("");
        vorna_test::clickAction(w, key);
        EXPECT_EQ(draws, 0);
        EXPECT_NE(w.statusText().indexOf(QString::fromUtf8("غير متاح")), -1) << w.statusText().toStdString();
    }
    // The status bar still holds the message of the last key in the list, mnuAchsen, so this check
    // is tied to that order.
    EXPECT_NE(w.statusText().indexOf("frmAxis"), -1);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Settings, MenusOfTheOptionsFormatWindowAndHelpEntries) {
    MDIGraphic w;
    for (const char* key : {"mnuScale", "mnuBereich", "mnuAchsen", "mnuTitle", "Mnuoptionview", "MnuZoom"})
        EXPECT_FALSE(w.itemEnabled(key)) << key << " off before a project";
    for (const char* key : {"mnuPlotParameter", "mnuOrdinate", "MnuLineFormat", "mnuFontFormat", "mnuHelpContents"})
        EXPECT_TRUE(w.itemEnabled(key)) << key;
    EXPECT_EQ(w.itemCaption("mnuPlotParameter"), "إعدادات ال&رسم...");
    EXPECT_EQ(w.itemCaption("mnuOrdinate"), "أق&صى بعد...");
    EXPECT_EQ(w.itemCaption("MnuVeiwToolBar(3)"), "ت&هيئة");
    open(w);
    for (const char* key : {"mnuScale", "mnuBereich", "mnuAchsen", "mnuTitle", "Mnuoptionview"})
        EXPECT_TRUE(w.itemEnabled(key)) << key;
    EXPECT_EQ(w.itemCaption("mnuPeloraLayers"), "ق&طاع الجسات/ العمق الفعال...") << "a slab floor has no borings";
    const fs::path dir = freshDir("menus_borings");
    // The extra last argument gives this project the borings that the plate lacks, and opening it
    // in the same window has to renew the caption.
    writeGridProject(dir, "LAYERED", 2, 2, 1.0f, 1);
    ASSERT_TRUE(w.openProject((dir / "LAYERED.PO1").string()));
    EXPECT_EQ(w.itemCaption("mnuPeloraLayers"), "ق&طاع الجسات...") << "borings without a limit depth";

    std::vector<std::string> topics;
    ClsKalder::ShowHelpHook = [&](const std::string& topic, VORNAPrograms) { topics.push_back(topic); };
    for (const char* key : {"mnuHelpContents", "mnuShortDescription", "mnuNewVersion"}) vorna_test::clickAction(w, key);
    // The whole list is compared, so every entry must ask for help once and in the order of the
    // clicks.
    EXPECT_EQ(topics, (std::vector<std::string>{"Titel", "2", "vorna_new"}));
}

TEST_F(Settings, BarsComeInTheDefaultLayoutAndKeepTheUsersChoice) {
    // The settings folder is shared by all tests of the process, so a layout saved earlier has to
    // go before the defaults can be checked.
    ClsInerfaceSettingUi::RemoveTbarSetting(FormIndex::MDIGraphicForm);
    {
        MDIGraphic w;
        const QStringList top = w.dockedBars(0);
        EXPECT_EQ(top, (QStringList{"MENU", "mnuFile", "mnuGraphic", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp",
                                    "MENUProgram"}));
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.toolbarShown(i)) << i;
        EXPECT_TRUE(w.itemChecked("MnuStatusBar"));
        // The user hides the Format bar; the exit keeps it.
        vorna_test::clickAction(w, "MnuVeiwToolBar(3)");
        EXPECT_FALSE(w.toolbarShown(3));
        EXPECT_FALSE(w.itemChecked("MnuVeiwToolBar(3)"));
        vorna_test::clickAction(w, "MnuStatusBar");
        EXPECT_FALSE(w.itemChecked("MnuStatusBar"));
        // Called directly in place of a program exit. The block then destroys this window, so the
        // next one can know the choice only from the saved settings.
        w.SaveTBar();
    }
    // The fallback "?" tells a missing entry from a stored "0".
    EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-رسومات", "Settings", "Format Bar", "?"), "0");
    EXPECT_TRUE(std::filesystem::exists(plat::settingsFileForRead("MDIGraphic.xml")));
    {
        MDIGraphic w;
        EXPECT_FALSE(w.toolbarShown(3)) << "read back at start";
        EXPECT_FALSE(w.itemChecked("MnuVeiwToolBar(3)"));
        EXPECT_TRUE(w.toolbarShown(1));
        // The window is never shown, so isVisible would be false for any child. isVisibleTo asks
        // whether the bar would appear if the window did.
        EXPECT_FALSE(w.StBGraphic->isVisibleTo(&w));
        vorna_test::clickAction(w, "mnuResetToolbar");
        for (int i = 0; i < 6; ++i) EXPECT_TRUE(w.toolbarShown(i)) << i;
        vorna_test::clickAction(w, "MnuVeiwToolBar(3)");
        vorna_test::clickAction(w, "MnuStatusBar");
        w.SaveTBar();
    }
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

namespace {

class FakeGroup : public plat::automation::DispatchObject {
public:
    FakeGroup() {
        // Stores the two arguments in the order they arrive, so the test can check both the
        // direction and the number of calls.
        method("SwitchProg", [this](plat::automation::Args& a) {
            switches.emplace_back(a.at(0).toInt(), a.at(1).toInt());
            return plat::automation::Value();
        });
    }
    std::vector<std::pair<int64_t, int64_t>> switches;
};

}  // namespace

TEST_F(Settings, TheProgramBarOnlyUnderTheLauncherWithoutThisProgram) {
    MDIGraphic w;
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w.itemVisible("mnuPrjLink(" + std::to_string(i) + ")", true)) << "started alone";
    EXPECT_FALSE(w.tbrPrograms->Visible());
    w.setStartMode(1);
    // Link 2 stays hidden because it is this program's own number.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(w.itemVisible("mnuPrjLink(" + std::to_string(i) + ")", true), i != 2) << i;
    auto group = std::make_shared<FakeGroup>();
    w.setGroup(group);
    w.switchProgram(1);
    w.switchProgram(2);  // this program itself: nothing
    ASSERT_EQ(group->switches.size(), 1u);
    // The launcher gets this program's number first and the target second: from 2 to 1. With only
    // one entry in the list, the call for 2 was not passed on.
    EXPECT_EQ(group->switches[0], (std::pair<int64_t, int64_t>{2, 1}));
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(Settings, PackingOnOpenAndExitThroughTheFileManager) {
    const fs::path dir = freshDir("packing");
    writeGridProject(dir, "ALPHA", 2, 2, 1.0f);
    writeGridProject(dir, "BETA", 2, 2, 1.0f);
    MDIGraphic w;
    w.CompressFlag = 1;  // the input data
    ASSERT_TRUE(w.openProject((dir / "ALPHA.PO1").string()));
    // The argument is the project about to be opened, while the one that gets packed is the
    // project the window still holds. ALPHA against ALPHA therefore does nothing, and BETA packs
    // ALPHA.
    w.packProjects((dir / "ALPHA.PO1").string());
    EXPECT_FALSE(fs::exists(dir / "ALPHA.zip")) << "the same project again is not packed";
    w.packProjects((dir / "BETA.PO1").string());
    EXPECT_TRUE(fs::exists(dir / "ALPHA.zip")) << "the project being left is packed";
    // The header file stays readable beside the archive and records the packed state, which is how
    // a packed project can be recognised on opening.
    EXPECT_NE(kalfiles::readMethodHeader((dir / "ALPHA.PO1").string()).compressState, 0);
    EXPECT_FALSE(fs::exists(dir / "BETA.zip"));
    // Opening it again unpacks it first.
    ASSERT_TRUE(w.openProject((dir / "ALPHA.PO1").string()));
    EXPECT_FALSE(fs::exists(dir / "ALPHA.zip")) << "unpacked";
    EXPECT_EQ(kalfiles::readMethodHeader((dir / "ALPHA.PO1").string()).compressState, 0);
    // A 2 by 2 grid has 3 x 3 = 9 corner points; reading them shows that the unpacked data was
    // really loaded.
    EXPECT_EQ(w.project()->nets.at(1).NK, 9);
    w.ExitProgram(0);
    EXPECT_TRUE(fs::exists(dir / "ALPHA.zip")) << "exit packs";
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text;
}

// ---------------------------------------------------------------- the plane dialog

namespace {

graphics::PlaneDialogInput soilInput(int kind, bool isolated = true) {
    graphics::PlaneDialogInput in;
    in.kind = kind;
    in.planeText = " في المسقط الأفقي";
    in.isolatedSlab = isolated;
    // Two layers have three levels. The dialog lists entries 1 to 3 of the depths, 0, 1 and 3.5,
    // and leaves out entry 0, so list index 2 shows k = 3.
    in.nzSoilNet = 2;
    in.zSoilNet = {0.f, 0.f, -1.f, -3.5f};
    return in;
}

}  // namespace

TEST_F(Settings, PlaneDialogOffersThePlanesOfTheSoil) {
    graphics::PlaneChoice c;
    graphics::FrmChoosePlane f(soilInput(2), c);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("النتائج على هيئة خطوط كنتور"));
    EXPECT_EQ(f.layoutDirection(), Qt::RightToLeft);
    ASSERT_EQ(f.cmbSelectItem->count(), 3);
    EXPECT_EQ(f.cmbSelectItem->itemText(2).toStdString(), "ع = 3.50 [م],       k = 3") << "absolute depths";
    // Option index and plane number differ by one: the default plane 1 is option 0, and option 1
    // gives plane 2.
    EXPECT_TRUE(f.optSelectItem[0]->isChecked());
    EXPECT_FALSE(f.cmbSelectItem->isEnabled());
    // a level of the soil
    f.optSelectItem[1]->click();
    EXPECT_TRUE(f.cmbSelectItem->isEnabled());
    f.cmbSelectItem->setCurrentIndex(1);
    f.CmdOK->click();
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(c.ChosenPlane, 2);
    // The stored level is the list index counted from 0, so level 1 is the entry with k = 2.
    EXPECT_EQ(c.PlaneLevel, 1);

    // a vertical plane at a negative distance keeps its sign, shown and stored
    graphics::PlaneChoice v;
    v.ChosenPlane = 3;
    v.PlaneY = -2.5f;
    graphics::FrmChoosePlane g(soilInput(1), v);
    EXPECT_EQ(g.txtPlane[1]->text(), "-2.50");
    // Plane 3 is option 2 and uses text field 1; option 3 uses field 2. Only the field of the
    // chosen option can be edited.
    EXPECT_TRUE(g.txtPlane[1]->isEnabled());
    EXPECT_FALSE(g.txtPlane[2]->isEnabled());
    g.txtPlane[1]->setText("-4.25");
    g.CmdOK->click();
    EXPECT_EQ(v.ChosenPlane, 3);
    EXPECT_FLOAT_EQ(v.PlaneY, -4.25f);

    // a distance that is no number keeps the dialog open
    graphics::PlaneChoice bad;
    graphics::FrmChoosePlane h(soilInput(1), bad);
    h.optSelectItem[3]->click();
    h.txtPlane[2]->setText("abc");
    // The earlier confirmed dialogs left this shared flag true, so it is reset first; otherwise
    // the check after the click could not show what this dialog did.
    ClsKalder::chooseControl = false;
    h.CmdOK->click();
    EXPECT_FALSE(ClsKalder::chooseControl);
    // A dialog's result starts at 0 and would be 1 had OK accepted it.
    EXPECT_EQ(h.result(), 0) << "still open";
    EXPECT_FALSE(ui.messages().empty()) << "the input check told the user";
    ui.clear();
    h.CmdCancel->click();
    EXPECT_FALSE(ClsKalder::chooseControl);
}

TEST_F(Settings, PlaneDialogLoadRules) {
    // soil deformation: no foundation, plane 1 becomes level 1 of the soil
    graphics::PlaneChoice a;
    graphics::FrmChoosePlane f(soilInput(11), a);
    // The constructor already corrects the caller's choice, before any button is pressed.
    EXPECT_EQ(a.ChosenPlane, 2);
    EXPECT_FALSE(f.optSelectItem[0]->isVisibleTo(&f));
    EXPECT_TRUE(f.optSelectItem[1]->isChecked());
    // a system of slabs has no vertical planes
    graphics::PlaneChoice b;
    b.ChosenPlane = 4;
    graphics::FrmChoosePlane g(soilInput(3, false), b);
    // Plane 4 is not offered for a system of slabs, so the choice falls back to 1, and the options
    // for planes 3 and 4 are disabled.
    EXPECT_EQ(b.ChosenPlane, 1);
    EXPECT_FALSE(g.optSelectItem[2]->isEnabled());
    EXPECT_FALSE(g.optSelectItem[3]->isEnabled());
    // The title for kind 3 ends with the plane text of the input, while the contour title of kind
    // 2 does without it.
    EXPECT_EQ(g.windowTitle().toStdString(), "قيم النتائج في المسقط الأفقي");
    // both at once: the hidden foundation is chosen, and OK keeps it
    graphics::PlaneChoice c;
    c.ChosenPlane = 3;
    graphics::FrmChoosePlane h(soilInput(13, false), c);
    // Two rules meet here: the vertical plane 3 is dropped for the system of slabs, and 1 is kept
    // although its option is hidden. OK must read the checked option, visible or not.
    EXPECT_EQ(c.ChosenPlane, 1);
    EXPECT_TRUE(h.optSelectItem[0]->isChecked());
    h.CmdOK->click();
    EXPECT_EQ(c.ChosenPlane, 1);
    // the picture panel's state outlives the dialog
    {
        graphics::PlaneChoice d;
        graphics::FrmChoosePlane k(soilInput(1), d);
        // The starting state depends on what earlier dialogs left behind, so the test compares
        // against the value it finds and not a fixed one.
        const bool more = k.moreState();
        k.CmdMoreLess_Click();
        EXPECT_EQ(k.moreState(), !more);
        EXPECT_EQ(k.morePanel->isVisibleTo(&k), !more);
    }
    graphics::PlaneChoice e;
    graphics::FrmChoosePlane m(soilInput(1), e);
    graphics::FrmChoosePlane n(soilInput(1), e);
    EXPECT_EQ(m.moreState(), n.moreState());
}

TEST_F(Settings, PlaneDialogScreenshot) {
    graphics::PlaneChoice c;
    c.ChosenPlane = 3;
    c.PlaneY = -2.5f;
    graphics::FrmChoosePlane f(soilInput(2), c);
    f.show();
    // Runs the event loop for 30 ms, so that the showing, layout and painting are done before the
    // picture is taken.
    QTest::qWait(30);
    const fs::path out = fs::temp_directory_path() / "graphics_choose_plane.png";
    f.grab().save(QString::fromStdString(out.string()));
    EXPECT_TRUE(fs::exists(out));
    MDIGraphic w;
    w.resize(1500, 900);
    w.show();
    QTest::qWait(30);
    w.grab().save(QString::fromStdString((fs::temp_directory_path() / "graphics_bars.png").string()));
}

TEST_F(Settings, ASoilGraphicAsksForThePlaneFirst) {
    const fs::path dir = freshDir("plane_shell");
    writeGridProject(dir, "SOIL", 2, 2, 1.0f, 1);
    {
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader((dir / "SOIL.PO1").string());
        // Marks the project as having soil displacements without computing any. The header is
        // read, changed in one flag and written back whole, and this comes before opening, so the
        // window sees the flag.
        h.flags[kalfiles::FlagSoilDisplacements] = 1;
        kalfiles::writeMethodHeader((dir / "SOIL.PO1").string(), h);
    }
    MDIGraphic w;
    ASSERT_TRUE(w.openProject((dir / "SOIL.PO1").string()));
    // Planes are numbered from 1, so a drawnPlane of 0 can only mean that the routine never ran.
    int drawnPlane = 0, asked = 0, askedKind = 0;
    graphics::registerGraphic(11, [&](VORNAGraphicClass&, const std::string&, int, std::string&) {
        drawnPlane = graphics::currentDrawState().state->ChosenPlane;
        return true;
    });
    bool confirm = false;
    // Takes the place of the dialog and applies the same load rule, which turns plane 1 into 2 for
    // kind 11. It changes the choice even when it then reports a cancel, so the first call also
    // shows that a cancel draws nothing.
    graphics::ChoosePlaneHook = [&](const graphics::PlaneDialogInput& in, graphics::PlaneChoice& c) {
        ++asked;
        askedKind = in.kind;
        graphics::adjustPlaneOnLoad(c, in.kind, in.isolatedSlab);
        c.PlaneLevel = 1;
        return confirm;
    };
    w.ShowGraphicKind(11);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedKind, 11);
    EXPECT_EQ(drawnPlane, 0) << "cancelled: nothing drawn";
    confirm = true;
    w.ShowGraphicKind(11);
    EXPECT_EQ(drawnPlane, 2) << "a soil-only graphic in level 1 of the soil " << w.statusText().toStdString();
    EXPECT_EQ(w.state.PlaneLevel, 1);
    // a graphic without a plane choice goes back to the foundation
    w.ShowGraphicKind(19);
    EXPECT_EQ(asked, 2) << "the boring positions ask for no plane";
    EXPECT_EQ(w.state.ChosenPlane, 1);
    // TearDown resets neither this hook nor routine 11, and both refer to locals of this test. The
    // only ASSERT comes before they are installed, so no failed check can skip these two lines.
    graphics::ChoosePlaneHook = nullptr;
    graphics::unregisterGraphic(11);
}
