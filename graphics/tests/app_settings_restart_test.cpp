// Every setting of the graphics program survives a restart as an ordinary
// user starts the installed program (a program folder that cannot be
// written): set it, end the program, start it again as main does, and find it
// shown and used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/setting_dialogs.h"
#include "common/ui/kalder_ui.h"
#include "graphics/app/graphic_start.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/page/core/colour_scale.h"
#include "graphics/page/core/page_dialogs.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/page/gui/page_windows.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"
#include "program_common/units/bas_units.h"
#include "testing/action_click.h"
#include "testing/installed_program.h"
#include "testing/setting_dialog_rows.h"
#include "testing/restart_table.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

using graphics::MDIGraphic;
using namespace gtest_support;

namespace {

// A value "= [-]d…d.dddd " of exactly `decimals` decimals in the text.
bool hasValueWithDecimals(const std::string& text, int decimals) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A candidate that fails does not end the search; it resumes one character further on. With
    // decimals 4, "= 12.3456 " matches, while "= 12.345 " has three decimals and the loop moves on
    // to the next "= ".
    for (size_t at = text.find("= "); at != std::string::npos; at = text.find("= ", at + 1)) {
        size_t k = at + 2;
        if (k < text.size() && text[k] == '-') ++k;
        const size_t first = k;
        while (k < text.size() && digit(text[k])) ++k;
        // A number without a leading digit or without a point is passed over, so "= 12 " does not
        // match, whatever count is asked for.
        if (k == first || k >= text.size() || text[k] != '.') continue;
        // The point is stepped over first, so point is the index of the first decimal and k -
        // point below is the number of decimals.
        const size_t point = ++k;
        while (k < text.size() && digit(text[k])) ++k;
        // The closing space is part of the match: a value that ends the text, or is followed by
        // another character, does not count.
        if (static_cast<int>(k - point) == decimals && k < text.size() && text[k] == ' ') return true;
    }
    return false;
}

QApplication& app() { return vorna_test::testApplication("vornagraphicqe9"); }

void settle() {
    // Handling one event can post another, so a single round may leave work behind. Five rounds
    // are a fixed bound, not a wait for the queue to run empty.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// What a new process starts with: nothing of the run before in memory.
void forgetProcessState() {
    // The restart happens inside one process, so these globals outlive the window. Left alone,
    // they would still hold what the run before set, and a check could pass although nothing had
    // reached the settings folder.
    numberFormats() = NumberFormats::defaults();
    // The help-language row expects this path to be filled again by the next start.
    ClsKalder::AppHelpFile.clear();
    graphics::drawingSettings() = {};
    graphics::page::plotParameters() = {};
    graphics::page::legendSettings() = {};
    graphics::page::pageDrawingSettings() = {};
}

// The program as main starts it, started alone; its questions then go to ui.
std::unique_ptr<MDIGraphic> start(plat::ScriptedInteraction& ui) {
    // This has to come before the start, which reads the stored settings into the same globals;
    // resetting them afterwards would wipe out what was just read.
    forgetProcessState();
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), {});
    // A non-fatal check, because gtest's ASSERT macros return without a value and this function
    // has to return a window.
    EXPECT_FALSE(started.exitCode);
    // Set after the start, so questions asked during the start itself do not reach ui. The tests
    // put the pointer back to null before their local ui goes out of scope.
    plat::setInteraction(&ui);
    settle();
    return std::move(started.window);
}

// The user's exit: File > Exit, answered OK.
void endProgram(std::unique_ptr<MDIGraphic>& w, plat::ScriptedInteraction& ui) {
    // The answer is queued first, because the question is asked and answered while the click on
    // Exit is still running.
    ui.expect(plat::vbOK);
    vorna_test::clickAction(*w, "mnuFileExit");
    // The caller's pointer is null from here on, so the window of one run is destroyed before the
    // next run makes its own.
    w.reset();
    settle();
}

// Runs act on the page set-up dialog once it is shown, then presses OK.
void onPageSetup(std::function<void(QPageSetupDialog&)> act) {
    // Call this before the action that opens the dialog: the modal dialog blocks the caller, and
    // the timer then ticks inside the dialog's own event loop. It lives on the heap because this
    // function returns before the dialog appears.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // act is captured by value since the parameter is gone when the timer fires. Variables that
    // act itself holds by reference must live until the dialog has closed.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* d = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        // Stopped before act runs, so that a further tick during act or accept cannot handle the
        // dialog twice. The timer is deleted later because this code is running from its own
        // signal.
        timer->stop();
        timer->deleteLater();
        // The margin boxes show numbers in the chosen unit. With millimetres fixed, a box value of
        // 30 corresponds to the 3.0 cm expected in Margin; otherwise the meaning would depend on
        // the unit the dialog opened with.
        if (auto* units = d->findChild<QComboBox*>("unitCombo")) units->setCurrentIndex(0);  // millimetres
        act(*d);
        d->accept();
    });
    timer->start();
}

double marginBox(QPageSetupDialog& d, const char* name) {
    auto* box = d.findChild<QDoubleSpinBox*>(name);
    EXPECT_NE(box, nullptr) << name;
    // The fallback of -1 differs from the margins expected, so a box that is not found fails the
    // comparison as well instead of being dereferenced.
    return box ? box->value() : -1;
}

// The colours of the pens and of the brushes in a recording.
std::set<uint32_t> colours(gdi::HMETAFILE mf, const char* function, size_t at) {
    // Calls with too few parameters are skipped, and a colour used by several pens or brushes
    // appears once. The set shows that a colour was created in the recording, not how often or
    // where.
    std::set<uint32_t> found;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf))
        if (gdi::MetaFunctionName(c.function) == function && c.params.size() > at)
            found.insert(static_cast<uint32_t>(c.params[at]));
    return found;
}
// The colour is read from the third parameter of CreatePen and from the second of CreateBrush,
// hence the positions 2 and 1.
std::set<uint32_t> penColours(gdi::HMETAFILE mf) { return colours(mf, "CreatePen", 2); }
std::set<uint32_t> brushColours(gdi::HMETAFILE mf) { return colours(mf, "CreateBrush", 1); }

using vorna_test::chooseItem;

// The raft's moments mx drawn as the chosen kind; false when nothing was drawn.
bool drawMoments(MDIGraphic& w, const std::string& project, int kind) {
    // A project that is already open is kept and the path is then ignored, so a row can draw
    // repeatedly in one window without opening the project again.
    if (!w.project() && !w.openProject(project)) return false;
    ChoiceDriver choices;
    // The answer must be waiting before the graphic is asked for, as the choice of result comes up
    // during ShowGraphicKind.
    choices.answer("عزوم mx");
    // The rows use kind 1 for ordinates, 2 for contour lines, 3 for values and 5 for circles, each
    // to bring out the setting under test.
    w.ShowGraphicKind(kind);
    settle();
    // Callers assert this result before they read the recording, since a handle of 0 means there
    // is none to enumerate.
    return w.ControlInitGraphic == 1 && w.view.MetafileHandle != 0;
}

// The Qt bar that shows the band of this key.
QToolBar* barOf(MDIGraphic& w, const QString& key) {
    // The slash belongs to the comparison: it makes the key match the whole last part of the
    // object name and not merely its ending. Null is returned when no bar has that name.
    for (QToolBar* b : w.findChildren<QToolBar*>())
        if (b->objectName().endsWith("/" + key)) return b;
    return nullptr;
}

// The data folder the data editor's settings name ("STEU": folder, packing bits).
const fs::path& dataFolder() {
    // Made on the first call and then kept, so the step that writes the setting and the check
    // after the restart compare the same path.
    static const fs::path dir = freshDir("graphics_restart_data");
    return dir;
}
void writeDataFolder(const fs::path& dir) {
    // Binary mode keeps the written line ends unchanged. The path gets a closing slash here, which
    // QDir's absolute path does not carry, so the row compares against the folder without it. The
    // temporary stream is closed at the end of the statement, before a restart can read the file.
    std::ofstream(plat::settingsFileForWrite("STEU"), std::ios::binary) << dir.string() << "/\r\n2\r\n";
}

// The folder File > Open shows first.
std::string openDialogFolder(MDIGraphic& w) {
    std::string shown;
    // The handler is registered before the click because the file dialog blocks until it is
    // closed. Rejecting it leaves the program without a new project, and an empty result means the
    // dialog was never caught.
    vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
        shown = d.directory().absolutePath().toStdString();
        d.reject();
    });
    vorna_test::clickAction(w, "MnuFileOpen");
    return shown;
}

// Red and blue are equal here, so the value is the same in either byte order.
const uint32_t kMagenta = 0xFF00FF;  // palette colour 13
// Read from the low byte up: red 0x56, green 0x34, blue 0x12, which is the QColor(0x56, 0x34,
// 0x12) picked in the colour dialog.
const int32_t kOwnFill = 0x123456;   // 0x00BBGGRR

const std::string kHelpPage = "help/vorna_en/vorna_graphic/vorna_graphic_Titel.htm";

// One row of the restart table: set works on the window of one run, check on the window of a later
// one. Nothing may be passed between them through the window; what a check needs, such as the
// project path, is captured by value.
struct Case {
    const char* setting;
    std::function<void(MDIGraphic&, plat::ScriptedInteraction&)> set;
    std::function<void(MDIGraphic&, plat::ScriptedInteraction&)> check;
};

}  // namespace

TEST(GraphicsSettingsRestart, EverySettingSurvivesARestartWithAProgramFolderThatCannotBeWritten) {
    app();
    const fs::path raft = calculatedExample("raft", "RAFT");
    ASSERT_FALSE(raft.empty());
    const std::string project = (raft / "RAFT.PO1").string();
    const std::vector<Case> cases = {
        {"page margins",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             onPageSetup([](QPageSetupDialog& d) {
                 d.findChild<QDoubleSpinBox*>("leftMargin")->setValue(30);
                 d.findChild<QDoubleSpinBox*>("topMargin")->setValue(25);
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             // Checked in the same run too, so a margin that was never taken can be told from one
             // lost in the restart.
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f);
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // read at start: the page layout of every recording takes them
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f) << "left margin in cm";
             EXPECT_FLOAT_EQ(w.Margin[3], 2.5f) << "top margin in cm";
             // The starting value of -1 makes the comparisons below fail if the dialog never
             // appears.
             double left = -1, top = -1;
             onPageSetup([&](QPageSetupDialog& d) {
                 left = marginBox(d, "leftMargin");
                 top = marginBox(d, "topMargin");
             });
             vorna_test::clickAction(w, "mnuPrintInstall");
             EXPECT_NEAR(left, 30, 1e-6) << "shown in the page set-up";
             EXPECT_NEAR(top, 25, 1e-6);
             // onPageSetup accepts the dialog, so the margins have just been written again from
             // the millimetres shown. A conversion that did not bring 30 mm back to 3.0 cm would
             // be noticed here.
             EXPECT_FLOAT_EQ(w.Margin[1], 3.0f) << "OK writes what it showed";
             // The stored text is compared as it stands, in centimetres and without trailing
             // zeros. The empty default makes an absent entry fail.
             EXPECT_EQ(ClsKalder::GetPrivateSettingText("VORNA-رسومات", "Page Margine", "Left", ""), "3");
         }},
        {"window position and size", [](MDIGraphic& w, plat::ScriptedInteraction&) { vorna_test::placeWindow(w); },
         [](MDIGraphic& w, plat::ScriptedInteraction&) { vorna_test::expectPlacedWindow(w); }},
        {"number formats",
         [](MDIGraphic&, plat::ScriptedInteraction&) {
             // as the data editor's number-format dialog writes it: loads,
             // settlements, pressures, moments ... one a line
             std::ofstream f(plat::settingsFileForWrite("NOFORMAT"), std::ios::binary);
             // Line n of the file becomes format[n - 1]: the fourth line, "0.0000", is format[3],
             // used for the moments. Its neighbours are "0.0", so reading the file shifted by one
             // line would be caught.
             for (const char* line : {"0.0", "0.000", "0.0", "0.0000", "0.0", "0.0", "0.0", "0.00", "0.00", "0.0000",
                                      "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"})
                 f << line << "\r\n";
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(numberFormats().format[3], "0.0000");
             EXPECT_EQ(numberFormats().format[1], "0.000");
             ASSERT_TRUE(w.openProject(project));
             ChoiceDriver choices;
             choices.answer("عزوم mx");
             w.ShowGraphicKind(3);
             settle();
             ASSERT_EQ(w.ControlInitGraphic, 1) << w.statusText().toStdString();
             // The format alone proves only that the file was read; the extreme values in the page
             // title show that the drawing uses it, with four decimals for "0.0000".
             const std::string extremes = graphics::page::lastDrawnPage().content.TitelU2;
             EXPECT_TRUE(hasValueWithDecimals(extremes, 4)) << "on the page: " << extremes;
         }},
        {"value boxes by Enter",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             vorna_test::expectValueBoxEnterMovesToOk<frmSetLine>(w, "MnuLineFormat", &frmSetLine::TxtLinewidth);
             vorna_test::expectValueBoxEnterMovesToOk<frmMaxOrdinate>(w, "mnuOrdinate", &frmMaxOrdinate::txtOrdinate);
             vorna_test::expectValueBoxEnterMovesToOk<frmFont>(w, "mnuFontFormat", &frmFont::txtFont);
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // The rows that want a value to last press CmdSave before CmdOK. This one guards the
             // opposite case: after the restart the three boxes must show something other than
             // 7.25.
             vorna_test::whenShown<frmSetLine>([&](const frmSetLine& d) { EXPECT_NE(d.TxtLinewidth->text().toDouble(), 7.25) << "MnuLineFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "MnuLineFormat");
             vorna_test::whenShown<frmMaxOrdinate>([&](const frmMaxOrdinate& d) { EXPECT_NE(d.txtOrdinate->text().toDouble(), 7.25) << "mnuOrdinate: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuOrdinate");
             vorna_test::whenShown<frmFont>([&](const frmFont& d) { EXPECT_NE(d.txtFont->text().toDouble(), 7.25) << "mnuFontFormat: OK alone is not kept"; });
             vorna_test::clickAction(w, "mnuFontFormat");
         }},
        {"line format",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<frmSetLine>(vorna_test::setEveryLineMagentaAndSave);
             vorna_test::clickAction(w, "MnuLineFormat");
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             bool magenta = false;
             QString width;
             vorna_test::whenShown<frmSetLine>([&](frmSetLine& d) {
                 // The colour buttons are indexed by palette number, so button 13 belongs to
                 // kMagenta.
                 magenta = d.ShpLine[13]->isChecked();
                 width = d.TxtLinewidth->text();
                 // Cancel, so that looking at the setting does not store it again and hide a loss
                 // from the checks that follow.
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "MnuLineFormat");
             EXPECT_TRUE(magenta) << "shown in the line dialog";
             EXPECT_EQ(width.toStdString(), "0.9");
             // Showing the stored value in the dialog is not enough; the recording must also
             // contain a pen of that colour.
             ASSERT_TRUE(drawMoments(w, project, 2)) << w.statusText().toStdString();
             EXPECT_TRUE(penColours(w.view.MetafileHandle).count(kMagenta)) << "the contour lines' pens";
         }},
        {"display values",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // eighteen switches, the loads' values off, saved
             vorna_test::whenShown<frmflags>([](frmflags& d) {
                 EXPECT_EQ(d.LstGroup->count(), 18);
                 EXPECT_EQ(d.LstGroup->item(0)->text().toStdString(), "الأحمال");
                 EXPECT_EQ(d.LstGroup->item(17)->text().toStdString(), "نماذج الأعمدة");
                 // A single switch is changed, so the check can tell a restored list from one that
                 // came back entirely on or entirely off.
                 d.LstGroup->item(0)->setCheckState(Qt::Unchecked);
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuBeschriftung");
             std::ifstream f(plat::settingsFileForRead("nodispla.gra"));
             int lines = 0;
             for (std::string l; std::getline(f, l);) lines += !l.empty();
             EXPECT_EQ(lines, 18) << "one line per switch";
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             int entries = 0;
             // loads starts as the opposite of what is expected. others starts true and is only
             // narrowed by the loop, which is why the number of entries is checked as well.
             bool loads = true, others = true;
             vorna_test::whenShown<frmflags>([&](frmflags& d) {
                 entries = d.LstGroup->count();
                 loads = d.LstGroup->item(0)->checkState() == Qt::Checked;
                 for (int i = 1; i < entries; ++i) others = others && d.LstGroup->item(i)->checkState() == Qt::Checked;
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuBeschriftung");
             EXPECT_EQ(entries, 18);
             EXPECT_FALSE(loads) << "the loads' values stay off";
             EXPECT_TRUE(others);
             // There are 19 elements for 18 switches because the switches count from 1; element 0
             // is not one of them.
             EXPECT_EQ(graphics::drawingSettings().DisplayVal.size(), 19u) << "switches 1 to 18";
         }},
        {"fill colours",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // the circles' two fill colours, chosen in the colour dialog; a
             // custom colour added in the first dialog is not offered by the
             // second, which starts from the system colours
             std::vector<QColor> firstCustom;
             std::vector<bool> owned;
             vorna_test::whenShown<frmPaintColors>([&](frmPaintColors& d) {
                 // The items are numbered from 1 and the list from 0, so 9 and 10 become rows 8
                 // and 9. The check after the restart looks at row 8, the first of the two.
                 for (int item : {9, 10}) {
                     chooseItem(d, item - 1);
                     vorna_test::whenShown<QColorDialog>([&](QColorDialog& c) {
                         // Qt keeps the custom colours for the whole process, not per dialog. Slot
                         // 0 is recorded before it is overwritten, so the second pass would see
                         // 0x11, 0x22, 0x33 if the program did not set the colours afresh.
                         firstCustom.push_back(QColorDialog::customColor(0));
                         owned.push_back(c.parentWidget() == &d);
                         QColorDialog::setCustomColor(0, QColor(0x11, 0x22, 0x33));
                         c.setCurrentColor(QColor(0x56, 0x34, 0x12));
                         c.accept();
                     });
                     d.CmdSet->click();
                 }
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "MnuPainFormat");
             // Fatal, because the next lines index both elements and would read past the end if a
             // colour dialog had not come up.
             ASSERT_EQ(firstCustom.size(), 2u);
             EXPECT_EQ(firstCustom[0], QColor(0xC8, 0xC8, 0xC8));
             EXPECT_EQ(firstCustom[1], QColor(0xC8, 0xC8, 0xC8)) << "the custom colours start anew";
             EXPECT_EQ(owned, std::vector<bool>({true, true})) << "owned by the fill-colour dialog";
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             QColor shown;
             vorna_test::whenShown<frmPaintColors>([&](frmPaintColors& d) {
                 chooseItem(d, 8);
                 shown = d.PicPaintColor->palette().color(QPalette::Window);
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "MnuPainFormat");
             EXPECT_EQ(shown, QColor(0x56, 0x34, 0x12)) << "shown in the fill-colour dialog";
             ASSERT_TRUE(drawMoments(w, project, 5)) << w.statusText().toStdString();
             EXPECT_TRUE(brushColours(w.view.MetafileHandle).count(kOwnFill)) << "the circles' fill";
         }},
        {"font",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // the values' font 3.5 mm and italic, the title's underlined
             vorna_test::whenShown<frmFont>([](frmFont& d) {
                 for (int item : {0, 1}) {
                     chooseItem(d, item);
                     vorna_test::whenShown<QFontDialog>([item](QFontDialog& f) {
                         QFont font = f.currentFont();
                         // Both attributes are set in each pass: item 0 becomes italic without
                         // underline, item 1 underlined without italic. The check relies on this
                         // to tell the two fonts apart in the recording.
                         font.setItalic(item == 0);
                         font.setUnderline(item == 1);
                         f.setCurrentFont(font);
                         f.accept();
                     });
                     d.cmdFontName->click();
                 }
                 // The loop ended on item 1, so the values' font has to be chosen again or the
                 // size would go to the title.
                 chooseItem(d, 0);
                 d.txtFont->setText("3.5");
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             QString size;
             vorna_test::whenShown<frmFont>([&](frmFont& d) {
                 size = d.txtFont->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuFontFormat");
             EXPECT_EQ(size.toStdString(), "3.5") << "shown in the font dialog";
             ASSERT_TRUE(drawMoments(w, project, 3)) << w.statusText().toStdString();
             // The page's fonts count from 1, so item 0 of the dialog's list is fonts[1].
             EXPECT_FLOAT_EQ(graphics::page::pageDrawingSettings().fonts[1].size, 3.5f) << "the page's value texts";
             bool italicValues = false, underlinedTitle = false, plain = false;
             for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle)) {
                 if (gdi::MetaFunctionName(c.function) != "CreateFont") continue;
                 // Each test demands one attribute and excludes the other, so a font with both
                 // would satisfy none of the three flags.
                 italicValues = italicValues || (c.font.italic && !c.font.underline);
                 underlinedTitle = underlinedTitle || (c.font.underline && !c.font.italic);
                 plain = plain || (!c.font.italic && !c.font.underline);
             }
             EXPECT_TRUE(italicValues) << "the values are written in italics";
             EXPECT_TRUE(underlinedTitle) << "the title is underlined";
             EXPECT_TRUE(plain) << "the other texts keep their plain fonts";
             // the values on the contour lines too
             ASSERT_TRUE(drawMoments(w, project, 2)) << w.statusText().toStdString();
             // Heights are collected without their sign, because a font height may be given as
             // negative in GDI and both forms have to compare equal.
             std::set<int32_t> italicHeights, plainHeights;
             for (const gdi::MetaCall& c : gdi::EnumMetaFile(w.view.MetafileHandle))
                 if (gdi::MetaFunctionName(c.function) == "CreateFont")
                     (c.font.italic ? italicHeights : plainHeights).insert(std::abs(c.font.height));
             EXPECT_FALSE(italicHeights.empty());
             // The two sets must not overlap. If some contour labels were written plain at the
             // values' size, that height would turn up in both sets and fail here.
             for (int32_t h : italicHeights)
                 EXPECT_FALSE(plainHeights.count(h)) << "the contour labels are written in italics too: " << h;
         }},
        {"ordinate",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             vorna_test::whenShown<frmMaxOrdinate>([](frmMaxOrdinate& d) {
                 chooseItem(d, 0);
                 d.txtOrdinate->setText("7");
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuOrdinate");
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             QString value;
             vorna_test::whenShown<frmMaxOrdinate>([&](frmMaxOrdinate& d) {
                 value = d.txtOrdinate->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuOrdinate");
             EXPECT_EQ(value.toStdString(), "7") << "shown in the ordinate dialog";
             ASSERT_TRUE(drawMoments(w, project, 1)) << w.statusText().toStdString();
             // As with the fonts, the page's ordinates count from 1: item 0 of the list is
             // ordinate[1].
             EXPECT_FLOAT_EQ(graphics::page::pageDrawingSettings().ordinate[1], 7.0f) << "the page's largest ordinate";
         }},
        {"contour settings",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             namespace pg = graphics::page;
             vorna_test::whenShown<pg::FrmPlotPar>([](pg::FrmPlotPar& d) {
                 // A box is clicked only when its state differs, since a click toggles it. A click
                 // on a disabled box does nothing, so the constant interval has to be switched off
                 // before colour is switched on.
                 auto set = [&](int c, bool on) {
                     if (d.checks[static_cast<size_t>(c)]->isChecked() != on) d.checks[static_cast<size_t>(c)]->click();
                 };
                 set(pg::chkContourWithConstantInterval, false);  // open only without colour
                 set(pg::chckFarbigeIsolinien, true);
                 set(pg::chkLinienZeichnen, false);
                 d.txtWritingFactor->setText("35");
                 d.cmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
         },
         [project](MDIGraphic& w, plat::ScriptedInteraction&) {
             namespace pg = graphics::page;
             // Each flag starts as the opposite of the expected state, so a dialog that never
             // appears fails all three checks.
             bool colour = false, lines = true, constant = true;
             QString factor;
             vorna_test::whenShown<pg::FrmPlotPar>([&](pg::FrmPlotPar& d) {
                 colour = d.checks[pg::chckFarbigeIsolinien]->isChecked();
                 lines = d.checks[pg::chkLinienZeichnen]->isChecked();
                 constant = d.checks[pg::chkContourWithConstantInterval]->isChecked();
                 factor = d.txtWritingFactor->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuPlotParameter");
             EXPECT_TRUE(colour) << "shown in the plot-parameter dialog";
             EXPECT_FALSE(lines);
             EXPECT_FALSE(constant);
             EXPECT_EQ(factor.toStdString(), "35");
             ASSERT_TRUE(drawMoments(w, project, 2)) << w.statusText().toStdString();
             const std::set<uint32_t> brushes = brushColours(w.view.MetafileHandle);
             // Two entries of the colour scale are required together, so a drawing filled with a
             // single colour does not pass.
             EXPECT_TRUE(brushes.count(pg::colourScale(1)) && brushes.count(pg::colourScale(13)))
                 << "coloured contour bands on the page";
         }},
        {"legend sizes",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             namespace pg = graphics::page;
             vorna_test::whenShown<pg::FrmLegend>([](pg::FrmLegend& d) {
                 d.CboLegend->setCurrentIndex(1);  // the contours' key
                 // QComboBox emits activated for a user's choice but not for setCurrentIndex, so
                 // the signal is sent by hand. Without it the dialog would not learn of the choice
                 // and the boxes could still belong to another key.
                 emit d.CboLegend->activated(1);
                 d.txtLegende[0]->setText("6");
                 d.txtLegende[1]->setText("3");
                 d.CmdSave->click();
                 d.CmdOK->click();
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             namespace pg = graphics::page;
             QString height, width;
             vorna_test::whenShown<pg::FrmLegend>([&](pg::FrmLegend& d) {
                 d.CboLegend->setCurrentIndex(1);
                 emit d.CboLegend->activated(1);
                 height = d.txtLegende[0]->text();
                 width = d.txtLegende[1]->text();
                 d.CmdCancel->click();
             });
             vorna_test::clickAction(w, "mnuLegendeFormat");
             EXPECT_DOUBLE_EQ(height.toDouble(), 6) << "shown in the key dialog: " << height.toStdString();
             EXPECT_DOUBLE_EQ(width.toDouble(), 3) << width.toStdString();
             // Row 1 of the list is KeyHeight[2], again counted from 1. Nothing is drawn in this
             // row, so the value can only come from the stored settings.
             EXPECT_FLOAT_EQ(pg::legendSettings().KeyHeight[2], 6.0f) << "the page's key, read at start";
         }},
        {"tool bars",
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             // The menu entry toggles the bar, so it has to be visible first; otherwise the click
             // would show it instead of hiding it.
             ASSERT_TRUE(w.toolbarShown(2));
             vorna_test::clickAction(w, "MnuVeiwToolBar(2)");  // the options bar hidden
             ASSERT_FALSE(w.toolbarShown(2));
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             // For a bar the window already holds, addToolBar moves it to the given edge and adds
             // no second one.
             w.addToolBar(Qt::LeftToolBarArea, format);  // the format bar dragged to the left edge
         },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_FALSE(w.toolbarShown(2)) << "the hidden bar stays hidden";
             EXPECT_FALSE(w.itemChecked("MnuVeiwToolBar(2)")) << "and its menu entry unchecked";
             // The counter-check: bar 1 was not touched and must still be there, so hiding every
             // bar would not pass.
             EXPECT_TRUE(w.toolbarShown(1));
             QToolBar* format = barOf(w, "mnuFormat");
             ASSERT_NE(format, nullptr);
             EXPECT_EQ(w.toolBarArea(format), Qt::LeftToolBarArea) << "the moved bar where it was left";
             EXPECT_TRUE(format->isVisible());
         }},
        {"recent files",
         [project](MDIGraphic& w, plat::ScriptedInteraction&) { ASSERT_TRUE(w.openProject(project)); },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_TRUE(w.recentVisible(1));
             EXPECT_NE(w.recentCaption(1).find("RAFT"), std::string::npos) << w.recentCaption(1);
             vorna_test::clickAction(w, "MnuRecentFile(1)");
             // The program was started without a project, so one found here was opened by the
             // recent-file entry.
             ASSERT_NE(w.project(), nullptr) << "opened from the File menu";
             EXPECT_EQ(w.project()->list.Proda, "RAFT");
         }},
        {"data folder",
         [](MDIGraphic&, plat::ScriptedInteraction&) { writeDataFolder(dataFolder()); },
         [](MDIGraphic& w, plat::ScriptedInteraction&) {
             EXPECT_EQ(openDialogFolder(w), dataFolder().string()) << "File > Open starts in the data folder";
         }},
        {"help language",
         [](MDIGraphic&, plat::ScriptedInteraction&) {
             // the common help-language dialog, driven as a user would
             QTimer::singleShot(0, [] {
                 // The timer was set before the dialog opened and fires inside its event loop,
                 // while ShowLanguageSetting is still waiting for the dialog to close.
                 auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(d, nullptr);
                 d->findChild<QComboBox*>("CmbLanguage")->setCurrentText(QString::fromUtf8("الإنجليزية"));
                 d->findChild<QPushButton*>("cmdSave")->click();
             });
             ClsKalderUi::ShowLanguageSetting("vorna");
         },
         [](MDIGraphic& w, plat::ScriptedInteraction& ui) {
             const std::string file = ClsKalder::AppHelpFile;
             EXPECT_NE(file.find("vorna_en.chm"), std::string::npos) << file;
             // ui serves all the rows and may already hold messages from earlier ones, so the
             // count is compared instead of asking for an empty list.
             const size_t before = ui.messages().size();
             const QUrl opened = vorna_test::helpPageOpenedBy([&] { vorna_test::clickAction(w, "mnuHelpContents"); });
             EXPECT_EQ(ui.messages().size(), before) << (ui.messages().empty() ? "" : ui.messages().back().text);
             // A substring is searched because the opened address begins with the program folder.
             // The page lies in the folder named like the help file: vorna_en.chm leads to
             // help/vorna_en.
             EXPECT_NE(opened.toLocalFile().toStdString().find(kHelpPage), std::string::npos)
                 << opened.toString().toStdString();
         }},
    };
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    vorna_test::runRestartRows("graphics_restart", {{kHelpPage, "<html>Titel</html>"}}, cases, ui, start, endProgram);
    // ui is local to the test, so the global pointer must not outlast it.
    plat::setInteraction(nullptr);
}

// A project named on the command line is checked for its data files before
// it opens: the piled raft without its piles file lists the piles data (and
// the missing description) in the project-check dialog, and opens after OK.
TEST(GraphicsSettingsRestart, TheCommandLineProjectIsCheckedForItsDataFiles) {
    app();
    vorna_test::ReadOnlyProgramFolder folder("graphics_check");
    const fs::path dir = freshDir("graphics_check_piled");
    // The example is copied because the test deletes one of its files. Without the recursive
    // option, fs::copy takes the files directly in the folder and no subfolders.
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir);
    // fs::remove returns false when there was nothing to delete, so this also confirms that the
    // example came with a piles file.
    ASSERT_TRUE(fs::remove(dir / "PILED.PIL"));
    std::string listed, title;
    int dialogs = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<FrmProjectCheck*>(QApplication::activeModalWidget());
        // The timer keeps ticking every 5 ms and may find the same dialog again before it has
        // closed. The mark on the dialog lets it be counted once, while a second dialog would
        // still raise the count to 2.
        if (!d || d->property("answered").toBool()) return;
        d->setProperty("answered", true);
        ++dialogs;
        listed = d->txtProjectCheck->toPlainText().toStdString();
        title = d->windowTitle().toStdString();
        d->CmdOK->click();
    });
    // Started before the program, because the check dialog blocks inside startProgram and can only
    // be answered from its event loop.
    timer.start(5);
    // start() passes no arguments, so its steps are repeated here with the project path, again
    // with the reset before the start.
    forgetProcessState();
    progshell::ProgramArguments args;
    args.words = {(dir / "PILED.PO1").string()};
    auto started = progshell::startProgram(app(), graphics::graphicProgram(), args);
    ASSERT_FALSE(started.exitCode);
    settle();
    EXPECT_EQ(dialogs, 1);
    EXPECT_NE(listed.find("معطيات الخوازيق"), std::string::npos) << listed;
    EXPECT_NE(title.find("PILED"), std::string::npos) << title;
    ASSERT_NE(started.window->project(), nullptr) << "opened after OK";
    EXPECT_EQ(started.window->project()->list.Proda, "PILED");
    // The scripted answers are needed only for the exit question; the check dialog was a real one,
    // answered by the timer.
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::setInteraction(&ui);
    endProgram(started.window, ui);
    plat::setInteraction(nullptr);
}
