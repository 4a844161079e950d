// Every setting of the section program survives a restart as an ordinary
// user starts the installed program (a program folder that cannot be
// written): set it, end the program, start it again as main does, and find it
// shown and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialogs.h"
#include "common/ui/program_bars.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi.h"
#include "program_common/shell/program_start.h"
#include "sections/gui/mdi_section.h"
#include "sections/gui/section_start.h"
#include "sections/tests/section_request.h"
#include "sections/tests/section_test_support.h"
#include "testing/installed_program.h"
#include "testing/setting_dialog_rows.h"
#include "testing/restart_table.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"
#include "testing/action_click.h"

using sections::MDISection;
namespace fs = std::filesystem;

namespace {

QApplication& app() { return vorna_test::testApplication("vornasectionqe9"); }

// Handling one event can post others, so several passes are made. A pass returns once nothing is
// pending and does not wait for timers that are not yet due.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The program as main starts it, a new process for what it holds in memory;
// its questions then go to ui.
std::unique_ptr<MDISection> start(plat::ScriptedInteraction& ui) {
    // AppHelpFile is static and would outlive the window within this one test process. Cleared
    // here, the path that the help language row looks at must come from this start and not from
    // the one before.
    ClsKalder::AppHelpFile.clear();
    auto started = progshell::startProgram(app(), sections::sectionProgram(), {});
    // A function that returns a value cannot use ASSERT, so a failed start is only recorded here
    // and the pointer returned may then be null.
    EXPECT_FALSE(started.exitCode);
    plat::setInteraction(&ui);
    settle();
    // The window is a member of started and not a local variable, so it is not moved implicitly,
    // and a unique_ptr cannot be copied. Ownership passes to the caller.
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDISection>& w, plat::ScriptedInteraction& ui) {
    // The answer has to be lined up before the click, because the click is what raises the
    // question. w must hold a window, since it is dereferenced without a test.
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    // The pointer comes in by reference, so the window is destroyed here and the caller is left
    // with null. The passes that follow deliver what its destruction posted.
    w.reset();
    settle();
}

// Runs act on the page set-up dialog once it is shown, then presses OK.
void onPageSetup(std::function<void(QPageSetupDialog&)> act) {
    // Call this before the click that opens the dialog: a modal dialog holds the click until it is
    // closed, and only the timer, running in the dialog's own event loop, can reach it. The
    // function returns at once, so act is captured by copy. Whatever act itself holds by reference
    // must live until the dialog has closed.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        // The dialog is not up yet, or another one is in front. The next tick, 5 ms later, looks
        // again.
        if (!d) return;
        // Stopped before act runs, so that no further tick can treat the same dialog a second time
        // should act let events through. The timer is deleted later because this code runs inside
        // its own signal.
        timer->stop();
        timer->deleteLater();
        // The unit is fixed before act reads or sets a margin, so that 30 in a box means 30 mm
        // whatever unit the dialog opened with.
        if (auto* units = d->findChild<QComboBox*>("unitCombo")) units->setCurrentIndex(0);  // millimetres
        act(*d);
        d->accept();
    });
    timer->start();
}

// -1 matches no margin that the rows expect, so a missing box also fails the caller's comparison,
// after its name has been reported here.
double marginBox(QPageSetupDialog& d, const char* name) {
    auto* box = d.findChild<QDoubleSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    return box ? box->value() : -1;
}

// The calculated raft, copied once.
const std::string& raftProject() {
    // Worked out at the first call and kept for the whole run, an empty path included. That is why
    // the test asserts that the path is not empty before any row uses it.
    static const std::string po1 = [] {
        const fs::path dir = sections_test::calculatedExample("raft", "RAFT");
        return dir.empty() ? std::string() : (dir / "RAFT.PO1").string();
    }();
    return po1;
}

// The raft's section in x drawn as the graphics program asks for it; false when nothing was drawn.
bool drawSection(MDISection& w) {
    // The raft is opened only when the window has no project. A second call in the same window
    // therefore redraws the project already open with the settings as they are by then.
    if (w.state.project.CompleteFileName.empty() && !w.openProject(raftProject())) return false;
    sections_test::requestSectionInX(w);
    settle();
    return w.state.MetafileHandle != 0;
}

// Takes the third parameter of each CreatePen record as the colour; the size test skips records
// too short to have one. Being a set, it holds a colour once however many pens use it.
std::set<uint32_t> penColours(int32_t mf) {
    std::set<uint32_t> found;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == "CreatePen" && c.params.size() > 2)
            found.insert(static_cast<uint32_t>(c.params[2]));
    return found;
}
// The number of recorded drawing calls serves to compare two pages: a page with a grid needs more
// calls than the same page without one.
size_t callCount(int32_t mf) { return gdi::EnumMetaFile(mf).size(); }

// Fonts of the page created bold, italic, underlined and struck out.
int styledFonts(int32_t mf) {
    int n = 0;
    // The condition adds 1 only when all four styles meet in one font. A font that is merely bold
    // adds 0.
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == "CreateFont")
            n += c.font.weight >= 700 && c.font.italic && c.font.underline && c.font.strikeOut;
    return n;
}

// A number of exactly `decimals` decimals among the page's texts.
bool numberWithDecimals(int32_t mf, int decimals) {
    // For 4 decimals, "0.0123" and "-0.0123" match, while "0.01234" does not, because a further
    // digit follows. In "1.2.3456" the part "2.3456" is refused because a point stands before it.
    // The search covers part of a text, so a unit beside the number does no harm.
    const std::regex number("(^|[^0-9.])-?[0-9]+\\.[0-9]{" + std::to_string(decimals) + "}($|[^0-9])");
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (!c.text.empty() && std::regex_search(c.text, number)) return true;
    return false;
}

using vorna_test::chooseItem;

// The section program's own settings forms, found by their check box or box.
QCheckBox* checkNamed(QDialog& d, const char* text) {
    // The text must be equal to the label and the first such box is taken. The failure does not
    // stop the caller, which has to test the pointer before using it.
    for (QCheckBox* b : d.findChildren<QCheckBox*>())
        if (b->text() == QString::fromUtf8(text)) return b;
    ADD_FAILURE() << "no check box " << text;
    return nullptr;
}
// Finds the button by its object name, not its label. A missing one is recorded as a failure and
// nothing is clicked.
void press(QDialog& d, const char* name) {
    if (auto* b = d.findChild<QPushButton*>(name)) b->click();
    else ADD_FAILURE() << "no button " << name;
}

// Only the part after the last slash has to fit: the key "mnuFormat" finds a name ending in
// "/mnuFormat". The slash keeps out names that merely end in the same letters. Null means no such
// bar, which the callers assert against.
QToolBar* barOf(MDISection& w, const QString& key) {
    for (QToolBar* b : w.findChildren<QToolBar*>())
        if (b->objectName().endsWith("/" + key)) return b;
    return nullptr;
}

// Made once, at the first call, so that the set and check steps of the data folder row speak of
// the same path.
const fs::path& dataFolder() {
    static const fs::path dir = sections_test::freshDir("sections_restart_data");
    return dir;
}

// The value reads the same with red or blue as the lowest byte, so the comparison with the pen
// colours does not depend on the byte order.
const uint32_t kMagenta = 0xFF00FF;  // palette colour 13

// Used twice: the path is handed to the restart run together with a small page text, and the help
// language row then expects the opened page to end up there. The English folder in it goes with
// the language that row chooses.
const std::string kHelpPage = "help/vorna_en/vorna_section/vorna_section_Titel.htm";

// One row of the table. set and check get different windows, with a program end and a new start
// between them. The lambdas capture nothing from the test, so a value can reach check only through
// what was stored, or through the file's static helpers. An ASSERT inside a row leaves the lambda
// it stands in, not the whole test.
struct Case {
    const char* setting;
    std::function<void(MDISection&, plat::ScriptedInteraction&)> set;
    std::function<void(MDISection&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(SectionSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    // The application object has to exist before any widget or timer is created.
    app();
    ASSERT_FALSE(raftProject().empty()) << "the raft example calculated";
    const std::vector<Case> cases = {
        {"page margins",
         [](MDISection& w, plat::ScriptedInteraction&) {
             // Prepared before the click that opens the dialog. The boxes take millimetres and
             // pageMargins holds centimetres, so 30 becomes 3.0 in element 1 and 15 becomes 1.5 in
             // element 4.
             onPageSetup([](QPageSetupDialog& d) {
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("bottomMargin")->setValue(15);
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f);
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f) << "left margin in cm, read at start";
             EXPECT_FLOAT_EQ(w.pageMargins()[4], 1.5f) << "bottom margin in cm";
             // Start values that no margin has: if the dialog were never shown, the comparisons
             // with 30 and 15 would fail.
             double left = -1, bottom = -1;
             onPageSetup([&](QPageSetupDialog& d) {
                 left = marginBox(d, "leftMargin");
                 bottom = marginBox(d, "bottomMargin");
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(bottom, 15, 1e-6);
             EXPECT_FLOAT_EQ(w.pageMargins()[1], 3.0f) << "OK writes what it showed";
             // The stored text is in centimetres. The empty default tells a missing entry apart
             // from a stored "3".
             EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-قطاعات", "Page Margine", "Left", ""), "3");
         }},
        {"window position and size", [](MDISection& w, plat::ScriptedInteraction&) { vorna_test::placeWindow(w); },
         [](MDISection& w, plat::ScriptedInteraction&) { vorna_test::expectPlacedWindow(w); }},
        {"line format",
         [](MDISection& w, plat::ScriptedInteraction&) {
             // Hands over the dialog's handler before the click that opens it, as all the dialog
             // rows do.
             vorna_test::whenShown<frmSetLine>(vorna_test::setEveryLineMagentaAndSave);
             vorna_test::clickAction(w, "MnuLineFormat");
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             bool magenta = false;
             QString width;
             vorna_test::whenShown<frmSetLine>([&](frmSetLine& d) {
                 // Entry 13 is the palette place of kMagenta. The dialog is left by Cancel after
                 // reading, so that the check itself does not save anything.
                 magenta = d.ShpLine[13]->isChecked();
                 width = d.TxtLinewidth->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "MnuLineFormat");
             EXPECT_TRUE(magenta) << "shown in the line dialog";
             EXPECT_EQ(width.toStdString(), "0.9");
             // Without a drawn page there are no pens to look at, so the check ends here if the
             // drawing fails.
             ASSERT_TRUE(drawSection(w));
             EXPECT_TRUE(penColours(w.state.MetafileHandle).count(kMagenta)) << "the section's pens";
         }},
        {"ordinate",
         [](MDISection& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<frmMaxOrdinate>([](frmMaxOrdinate& d) {
                 chooseItem(d, 0);
                 d.txtOrdinate->setText("4");
                 // Save comes before OK because OK alone does not carry a value over a restart, as
                 // the row on value boxes checks.
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuOrdinate");
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             QString value;
             vorna_test::whenShown<frmMaxOrdinate>([&](frmMaxOrdinate& d) {
                 // Read into a variable outside the handler, because the dialog is closed by the
                 // next line. An empty text, left if the dialog never showed, fails the comparison
                 // with "4".
                 value = d.txtOrdinate->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuOrdinate");
             EXPECT_EQ(value.toStdString(), "4") << "shown in the ordinate dialog";
             EXPECT_FLOAT_EQ(w.state.settings.OrdinateMarker, 4.0f) << "the markers' size, read at start";
         }},
        {"font",
         [](MDISection& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(drawSection(w));
             // The count of 0 gives the later checks their meaning: styled fonts found after the
             // dialog can only come from the choice made in it.
             EXPECT_EQ(styledFonts(w.state.MetafileHandle), 0) << "no styled font before one is chosen";
             // The values' font in bold, italic, underlined and struck out.
             frmFont::FontDialogHook = [](QWidget*, frmFont::FontChoice& c) {
                 c.weight = 700;
                 c.italic = c.underline = c.strikeOut = true;
                 return true;
             };
             vorna_test::whenShown<frmFont>([](frmFont& d) {
                 chooseItem(d, 0);
                 d.txtFont->setText("3.5");
                 d.cmdFontName->click();
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
             // The hook is static and would otherwise stay in force for later rows.
             frmFont::FontDialogHook = nullptr;
             // No drawing is requested between the dialog and this line, so the styled page must
             // come from the dialog's own redraw.
             EXPECT_GT(styledFonts(w.state.MetafileHandle), 0) << "the page drawn anew with the style";
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             QString size;
             vorna_test::whenShown<frmFont>([&](frmFont& d) {
                 size = d.txtFont->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
             EXPECT_EQ(size.toStdString(), "3.5") << "shown in the font dialog";
             EXPECT_FLOAT_EQ(w.state.settings.fonts[1].size, 3.5f) << "the page's first font, read at start";
             ASSERT_TRUE(drawSection(w));
             // The values' font keeps its style; the other fonts stay plain.
             int plain = 0;
             // Counts fonts with none of the four styles. A weight between 400 and 700 counts
             // neither as plain here nor as styled in styledFonts.
             for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.state.MetafileHandle))
                 if (gdi::MetaFunctionName(c.function) == "CreateFont")
                     plain += c.font.weight <= 400 && !c.font.italic && !c.font.underline && !c.font.strikeOut;
             EXPECT_GT(styledFonts(w.state.MetafileHandle), 0) << "the style read at start";
             EXPECT_GT(plain, 0) << "the fonts not chosen";
         }},
        {"value boxes by Enter",
         [](MDISection& w, plat::ScriptedInteraction&) {
             vorna_test::expectValueBoxEnterMovesToOk<frmSetLine>(w, "MnuLineFormat", &frmSetLine::TxtLinewidth);
             vorna_test::expectValueBoxEnterMovesToOk<frmMaxOrdinate>(w, "mnuOrdinate", &frmMaxOrdinate::txtOrdinate);
             vorna_test::expectValueBoxEnterMovesToOk<frmFont>(w, "mnuFontFormat", &frmFont::txtFont);
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             // The three boxes are compared as numbers, so that 7.25 would be noticed in another
             // notation too, such as 7.250. Only inequality is asked, since the row does not fix
             // which value a box goes back to.
             vorna_test::whenShown<frmSetLine>([&](const frmSetLine& d) { EXPECT_NE(d.TxtLinewidth->text().toDouble(), 7.25) << "MnuLineFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "MnuLineFormat");
             vorna_test::whenShown<frmMaxOrdinate>([&](const frmMaxOrdinate& d) { EXPECT_NE(d.txtOrdinate->text().toDouble(), 7.25) << "mnuOrdinate: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuOrdinate");
             vorna_test::whenShown<frmFont>([&](const frmFont& d) { EXPECT_NE(d.txtFont->text().toDouble(), 7.25) << "mnuFontFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuFontFormat");
         }},
        {"legend sizes",
         [](MDISection& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<QDialog>([](QDialog& d) {
                 // Box 0 belongs to TitleBlockHeight and box 3 to SymbolsWidth, as the check step
                 // compares them with the settings read at start.
                 d.findChild<QLineEdit*>("txtLegende(0)")->setText("4");
                 d.findChild<QLineEdit*>("txtLegende(3)")->setText("3");
                 press(d, "cmdSave");
                 press(d, "cmdOK");
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             QString height, width;
             vorna_test::whenShown<QDialog>([&](QDialog& d) {
                 height = d.findChild<QLineEdit*>("txtLegende(0)")->text();
                 width = d.findChild<QLineEdit*>("txtLegende(3)")->text();
                 press(d, "cmdCancel");
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
             // Compared as numbers because the dialog may show the 4 with decimals.
             EXPECT_DOUBLE_EQ(height.toDouble(), 4) << "shown in the key dialog: " << height.toStdString();
             EXPECT_DOUBLE_EQ(width.toDouble(), 3) << width.toStdString();
             EXPECT_FLOAT_EQ(w.state.settings.legend.TitleBlockHeight, 4.0f) << "read at start";
             EXPECT_FLOAT_EQ(w.state.settings.legend.SymbolsWidth, 3.0f);
         }},
        {"plot parameters",
         [](MDISection& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<QDialog>([](QDialog& d) {
                 if (QCheckBox* grid = checkNamed(d, "إظهار الشبكة")) grid->setChecked(false);
                 press(d, "cmdSave");
                 press(d, "cmdOK");
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             // Starts as the opposite of what is expected, so a dialog that never showed, or a
             // missing check box, cannot pass for a grid switched off.
             bool grid = true;
             vorna_test::whenShown<QDialog>([&](QDialog& d) {
                 if (QCheckBox* b = checkNamed(d, "إظهار الشبكة")) grid = b->isChecked();
                 press(d, "cmdCancel");
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_FALSE(grid) << "shown in the plot-parameter dialog";
             ASSERT_TRUE(drawSection(w));
             // The count is taken before the grid is switched on and the page drawn again. The
             // grid is set directly in the state, without the dialog, so the two pages differ in
             // that one setting and the second must have more calls.
             const size_t without = callCount(w.state.MetafileHandle);
             w.state.settings.plot.DrawGrid = true;
             ASSERT_TRUE(drawSection(w));
             EXPECT_LT(without, callCount(w.state.MetafileHandle)) << "the page was drawn without its grid";
         }},
        {"legend sizes saved, edited on, cancelled",
         [](MDISection& w, plat::ScriptedInteraction&) {
             ASSERT_TRUE(drawSection(w));
             const size_t drawn = callCount(w.state.MetafileHandle);
             vorna_test::whenShown<QDialog>([](QDialog& d) {
                 d.findChild<QLineEdit*>("txtLegende(0)")->setText("4");
                 press(d, "cmdSave");
                 // The values tell the outcomes apart: 4 was saved, 6 is typed afterwards. A 6
                 // after Cancel would mean that the later edit was kept, and any other value that
                 // Cancel also undid the save.
                 d.findChild<QLineEdit*>("txtLegende(0)")->setText("6");
                 // Toggled instead of set to a fixed state, so that it is a real change whatever
                 // the box showed at first.
                 if (QCheckBox* b = checkNamed(d, "رمز")) b->setChecked(!b->isChecked());
                 press(d, "cmdCancel");
             });
             // Read before the click. The handler above is written earlier but runs only once the
             // click has opened the dialog.
             const bool symbols = w.state.settings.legend.ShowSymbols;
             vorna_test::clickAction(w, "mnuLegendeFormat");
             EXPECT_FLOAT_EQ(w.state.settings.legend.TitleBlockHeight, 4.0f) << "as saved";
             EXPECT_EQ(w.state.settings.legend.ShowSymbols, symbols) << "the edit after Save is dropped";
             EXPECT_EQ(callCount(w.state.MetafileHandle), drawn) << "Cancel does not redraw";
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             QString height;
             vorna_test::whenShown<QDialog>([&](QDialog& d) {
                 height = d.findChild<QLineEdit*>("txtLegende(0)")->text();
                 press(d, "cmdCancel");
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
             EXPECT_DOUBLE_EQ(height.toDouble(), 4) << height.toStdString();
             EXPECT_FLOAT_EQ(w.state.settings.legend.TitleBlockHeight, 4.0f) << "read at start as saved";
         }},
        {"plot parameters saved, edited on, cancelled",
         [](MDISection& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<QDialog>([](QDialog& d) {
                 if (QCheckBox* grid = checkNamed(d, "إظهار الشبكة")) grid->setChecked(false);
                 press(d, "cmdSave");
                 // The grid is saved as off and then switched on again without saving, so after
                 // Cancel it must be off, both in this window and after the restart.
                 if (QCheckBox* grid = checkNamed(d, "إظهار الشبكة")) grid->setChecked(true);
                 if (QCheckBox* marks = checkNamed(d, "إظهار العلامات")) marks->setChecked(!marks->isChecked());
                 press(d, "cmdCancel");
             });
             // Holds the state from before the dialog opens, against which the toggled markers box
             // is compared once Cancel has dropped it.
             const bool markers = w.state.settings.plot.DrawMarkers;
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_FALSE(w.state.settings.plot.DrawGrid) << "as saved";
             EXPECT_EQ(w.state.settings.plot.DrawMarkers, markers) << "the edit after Save is dropped";
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             bool grid = true;
             vorna_test::whenShown<QDialog>([&](QDialog& d) {
                 if (QCheckBox* b = checkNamed(d, "إظهار الشبكة")) grid = b->isChecked();
                 press(d, "cmdCancel");
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_FALSE(grid);
             EXPECT_FALSE(w.state.settings.plot.DrawGrid) << "read at start as saved";
         }},
        {"number formats",
         [](MDISection&, plat::ScriptedInteraction&) {
             // as the data editor's number-format dialog writes it: loads,
             // settlements, pressures, moments ... one a line
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             // Sixteen lines, the second being the settlements' format that the check step looks
             // for. The stream is binary so that each line ends in exactly one carriage return and
             // line feed on every platform.
             for (const char* line : {"0.0", "0.0000", "0.0", "0.000", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(w.state.settings.FmtSettlement, "0.0000");
             ASSERT_TRUE(drawSection(w));
             // The field holding the format is not enough: a settlement such as 0.0123 must also
             // appear on the drawn page.
             EXPECT_TRUE(numberWithDecimals(w.state.MetafileHandle, 4)) << "the settlements on the section page";
         }},
        {"tool bars",
         [](MDISection& w, plat::ScriptedInteraction&) {
             // The menu entry toggles, so the bar must be shown beforehand; otherwise the click
             // would show it instead of hiding it.
             ASSERT_TRUE(w.bars().barChecked(2));
             vorna_test::clickAction(w, "MnuVeiwToolBar(2)");  // the options bar hidden
             ASSERT_FALSE(w.bars().barChecked(2));
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             // For a bar that the window already has, addToolBar moves it to the given area and
             // does not add a second one.
             w.addToolBar(Qt::LeftToolBarArea, format);  // the format bar dragged to the left edge
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.bars().barChecked(2)) << "the hidden bar's entry stays unchecked";
             // The menu's check mark and the bar itself are looked at separately, since one could
             // be restored without the other.
             QToolBar* options = barOf(w, "Mnuoption");
             ASSERT_NE(options, nullptr);
             EXPECT_FALSE(options->isVisible()) << "and the bar hidden";
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             EXPECT_EQ(w.toolBarArea(format), Qt::LeftToolBarArea) << "the moved bar where it was left";
             EXPECT_TRUE(format->isVisible());
         }},
        {"recent files",
         [](MDISection& w, plat::ScriptedInteraction&) { ASSERT_TRUE(w.openProject(raftProject())); },
         [](MDISection& w, plat::ScriptedInteraction&) {
             QAction* first = w.action("MnuRecentFile(1)");
             ASSERT_NE(first, nullptr);
             EXPECT_TRUE(first->isVisible());
             EXPECT_TRUE(first->text().contains("RAFT")) << first->text().toStdString();
             vorna_test::clickAction(w, "MnuRecentFile(1)");
             // The entry's text need only contain the project's name, but the file opened through
             // it must have the full path.
             EXPECT_EQ(w.state.project.CompleteFileName, raftProject()) << "opened from the File menu";
         }},
        {"data folder",
         [](MDISection&, plat::ScriptedInteraction&) {
             // as the data editor writes it: the folder, the packing bits
             std::ofstream(plat::settingsFileForWrite("STEU"), std::ios::binary) << dataFolder().string() << "/\r\n2\r\n";
         },
         [](MDISection& w, plat::ScriptedInteraction&) {
             std::string shown;
             vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
                 shown = d.directory().absolutePath().toStdString();
                 // Rejected after reading, so that no project is opened.
                 d.reject();
             });
             vorna_test::clickAction(w, "mnuOpen");
             EXPECT_EQ(shown, dataFolder().string()) << "File > Open starts in the data folder";
         }},
        {"help language",
         [](MDISection&, plat::ScriptedInteraction&) {
             // Posted before the dialog is opened below, and run by the dialog's event loop. It
             // fires once and does not look again, so the dialog must already be the active one by
             // then.
             QTimer::singleShot(0, [] {
                 auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d->findChild<QPushButton*>("cmdSave")->click();
             });
             ClsKalderUi::ShowLanguageSetting("vorna");
         },
         [](MDISection& w, plat::ScriptedInteraction& ui) {
             EXPECT_NE(ClsKalder::AppHelpFile.find("vorna_en.chm"), std::string::npos) << ClsKalder::AppHelpFile;
             // ui collects messages over more than this step, so the count before the click is
             // compared and not whether the list is empty.
             const size_t before = ui.messages().size();
             const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(w, "mnuHelpContents"); });
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             // An address that is not a local file gives an empty path here and so fails, with the
             // full address in the message.
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    vorna_test::runRestartRows("sections_restart", {{kHelpPage, "<html>Titel</html>"}}, cases, ui, start, endProgram);
    // ui ends with this test, so the global pointer to it must not remain.
    plat::setInteraction(nullptr);
}
