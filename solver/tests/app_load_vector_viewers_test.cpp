// The solver started as its main starts it, on a copy of the raft example
// with the groundwater 0.5 m above its foundation level (1 m): the load vector
// clicked alone shows its summary, and the groundwater viewer lists every
// solver element with the water pressure 10 kN/m3 x 0.5 m = 5 kN/m2, in the
// user's pressure unit and the number format of pressures, in every unit and
// with the coarse format "0". Its edits stay in the window: the file is not
// touched.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "common/dialogs/frm_grid_input.h"
#include "files/boring/boring_file.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/loadvector_gui/frm_load_vector.h"
#include "solver/tests/support/example_projects.h"
#include "testing/data_editor_settings.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

// One set of display units for a run. length1 to force2 are passed unchanged to
// setAllUnitsInDataEditor, so they are list entries and not factors. perKnPerM2 is the test's own
// factor for the expected value: with 1e-4 for kN/cm2, the 5 kN/m2 of water becomes 0.0005.
struct Family {
    const char* name;
    int length1, length2, force1, force2;
    bool coarse;
    double perKnPerM2;  // one kN/m2 in the family's pressure unit
    const char* unit;   // "" when not checked by its text
};

// Filled by the timer handler while the windows are open and checked by the test after the program
// has ended. summary and upliftOffered also steer the handler, since they decide whether the
// viewer is still to be clicked or the load vector window may be closed.
struct Seen {
    bool summary = false, upliftOffered = false;
    std::string title, head, rowHead, helpText;
    std::vector<std::string> cells;
    std::vector<std::string> messages;
    bool checked = false;
};

// Runs the whole program once on a fresh copy of the example and answers its windows from a timer.
// If no main window comes up it returns early, with summary still false and both byte strings
// empty, and the caller's first ASSERT stops the test.
Seen viewGroundwater(QApplication& app, const fs::path& dir, const Family& u, std::string& pc3Before,
                     std::string& pc3After) {
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    // The folder has to be switched before the units and formats are set and before the program
    // starts, so that all of them work on this family's settings. The setting outlives this
    // function; the test puts the earlier folder back at its end.
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    if (u.coarse) {
        std::vector<std::pair<int, std::string>> zeros;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
    }
    const fs::path folder =
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", dir / u.name / "raft");
    {
        // The boring file is read, changed in one field and written back before the program
        // starts, so the opened project already has the water above the foundation.
        kalfiles::BoringData soil = kalfiles::readBoringFile((folder / "RAFT.BAU").string()).Data;
        soil.GroundwaterDepth = 0.5f;  // the foundation level is at 1 m
        kalfiles::writeBoringFile((folder / "RAFT.BAU").string(), soil);
    }
    Seen seen;
    QTimer answer;
    // The timer goes on firing inside the event loops of modal windows, so this handler can answer
    // them while the menu click further down is still running. A tick deals with the active modal
    // window alone; when none is visible yet, it leaves the work to a later tick.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* grid = qobject_cast<FrmGridInput*>(w)) {
            // The mark sits on the window itself, because ticks come every 5 ms and may meet the
            // same viewer again before it has closed. Without it the rows would be appended twice
            // and the element count would be wrong. An unset property reads as false, so a new
            // window starts unanswered.
            if (grid->property("answered").toBool()) return;
            grid->setProperty("answered", true);
            seen.title = plain(grid->windowTitle());
            // The help text belongs to the class and not to this window, so it is taken while the
            // viewer is still open.
            seen.helpText = ClsKalder::HelpText;
            QTableWidget* t = grid->GrdInput;
            seen.head = t->horizontalHeaderItem(0) ? plain(t->horizontalHeaderItem(0)->text()) : "";
            if (auto* corner = grid->findChild<QLabel*>("cornerLabel")) seen.rowHead = plain(corner->text());
            FlexGrid g(t);
            // Row 0 holds the headings, so the values start at row 1, and column 1 is the first
            // one after the row numbers.
            for (int r = 1; r < g.rows(); ++r) seen.cells.push_back(plain(g.text(r, 1)));
            grid->cmdOK->click();
            return;
        }
        if (auto* lv = qobject_cast<frmLoadVector*>(w)) {
            auto* uplift = lv->findChild<QPushButton*>("cmdUplift");
            auto* ok = lv->findChild<QPushButton*>("CmdOK");
            // The window is left alone until its result group is visible and the OK button is in
            // the state isYes accepts; a tick before that returns and the next one looks again.
            if (!lv->findChild<QGroupBox*>("fraResult")->isVisible() || !solvertest::isYes(*ok)) return;
            if (!seen.summary) {
                seen.summary = true;
                seen.upliftOffered = uplift->isVisible();
                if (seen.upliftOffered) {
                    // The click is put off until this handler has returned. A QTimer does not fire
                    // again while its own timeout is being handled, so a click made directly here
                    // would open the viewer with nobody to answer it. With the button as context,
                    // the call is dropped if the button is gone by then.
                    QTimer::singleShot(0, uplift, [uplift] { uplift->click(); });
                    return;
                }
            }
            // Ticks may still meet this window between the queued click and the viewer's
            // appearance. OK therefore waits until the viewer's cells have been read, unless no
            // viewer was offered.
            if (!seen.upliftOffered || !seen.cells.empty()) ok->click();
            return;
        }
        // Other modal windows go to the shared helper, which gathers their texts in messages; the
        // groundwater test reports each of these as a failure.
        solvertest::answerRunWindow(seen.messages, true);
    });
    // Started before the program, so that a window shown during its start is answered too.
    answer.start(5);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        EXPECT_FALSE(started.exitCode);
        if (!started.window) return seen;
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "RAFT.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(0)");
        seen.checked = window.item("MnuBerechnung(0)")->isChecked();
        pc3Before = vorna_test::readAll(folder / "RAFT.PC3");
        window.close();
    }
    answer.stop();
    pc3After = vorna_test::readAll(folder / "RAFT.PC3");
    return seen;
}

// Digits after the last point or comma, which sets how exactly a shown number can be compared:
// "0.0005" gives 4, "12,5" gives 1, "5" gives 0.
int decimals(const std::string& shown) {
    const size_t point = shown.find_last_of(".,");
    return point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
}

TEST(SolverLoadVectorViewers, TheGroundwaterViewerShowsTheWaterPressureOfEveryElementInEveryUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_lv_viewers_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    // Kept because each run below points the user settings at its own folder.
    const std::string userBefore = plat::userSettingsFolder();
    // kind 0: force per length squared; 1 kip = 4.4482216 kN, 1 ft = 0.3048 m
    const double kipPerFt2 = 0.3048 * 0.3048 / 4.4482216152605;
    // The factors turn 1 kN/m2 into the shown unit. 1 m2 is 10000 cm2, hence 1e-4; for kip and
    // feet it is 0.0929 / 4.448 = 0.02089, so 5 kN/m2 appears as about 0.1044 kip/ft2. The last
    // family has the units of the first and differs in its number formats.
    const Family families[] = {
        {"si", 0, 3, 0, 0, false, 1.0, "[كن/م2]"},
        {"si_cm", 3, 3, 0, 0, false, 1e-4, "[كن/سم2]"},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false, kipPerFt2, ""},
        {"si_coarse", 0, 3, 0, 0, true, 1.0, "[كن/م2]"},
    };
    constexpr double kWaterPressure = 10.0 * 0.5;  // gamma_w x head, kN/m2
    constexpr size_t kElements = 24 * 16;          // the raft's net of 12 m x 8 m in squares of 0.5 m
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        std::string before, after;
        const Seen s = viewGroundwater(app, dir / "runs", u, before, after);
        for (const std::string& m : s.messages) ADD_FAILURE() << "message: " << m;
        ASSERT_TRUE(s.summary) << "the load summary was shown";
        ASSERT_TRUE(s.upliftOffered) << "the groundwater viewer is offered under water";
        EXPECT_TRUE(s.checked) << "the step is marked done";
        EXPECT_EQ(s.title, "ضغوط المياه الأرضية");
        // The unit is the last line of the heading. Without a line break rfind gives npos, and
        // npos + 1 wraps to 0, so the whole heading is taken and the comparisons below show it.
        const std::string unit = s.head.substr(s.head.rfind('\n') + 1);
        // An empty unit text skips this comparison alone; heading and help text must still carry
        // the same unit as each other.
        if (*u.unit) EXPECT_EQ(unit, u.unit);
        EXPECT_EQ(s.head, "ضغط\nالمياه الأرضية\nQw\n" + unit);
        EXPECT_EQ(s.rowHead, "عنصر\nرقم\nI\n[-]");
        EXPECT_EQ(s.helpText, "من خلال هذه القائمة، يتم وإظهار وإعادة تحرير ضغط المياه Qw " + unit + ".");
        ASSERT_EQ(s.cells.size(), kElements);
        for (const std::string& c : s.cells) {
            // the shown value is 5 kN/m2 in the family's unit, to the shown digits, and never 0
            const double shown = std::stod(c);
            // Needed beside the tolerance below: "0.000" for 0.0005 kN/cm2 has three decimals and
            // lies just half a digit away, so it would pass as near enough.
            ASSERT_NE(shown, 0.0) << c;
            // Half of the last shown digit is the largest error rounding can make: 0.00005 for
            // "0.0005", 0.5 for "5". The factor 1.0001 in the check leaves room for floating-point
            // error when a value lies exactly halfway.
            const double halfDigit = 0.5 * std::pow(10.0, -decimals(c));
            ASSERT_NEAR(shown, kWaterPressure * u.perKnPerM2, halfDigit * 1.0001) << c;
        }
        if (u.coarse) EXPECT_EQ(s.cells.front(), "5");
        // Two empty strings would compare equal, so the file must have content for the next check
        // to mean anything.
        EXPECT_FALSE(before.empty());
        EXPECT_EQ(after, before) << "the viewer's OK writes no file";
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// The overburden viewer on a copy of the layered raft founded at 2.5 m, with
// boring B1's layers ending at 0.5, 1 and 2 m (18, 19, 20 kN/m3) and B2's at
// 2 and 10 m (18, 19 kN/m3): the soil column above the foundation weighs
// B1: 0.5 x 18 + 0.5 x 19 + 1 x 20 + 0.5 x 20 = 48.5 kN/m2 (the last layer
// going on below its end), B2: 2 x 18 + 0.5 x 19 = 45.5 kN/m2. The note on B1
// names the boring, the soil file and both depths in the user's length unit.
struct OverburdenSeen {
    bool summary = false;
    std::string title;
    // cells has one text per data row of the viewer, in row order. messages is expected to hold
    // the note on B1, so here a message is a result and not a failure.
    std::vector<std::string> cells, messages;
};

// Takes the same path as viewGroundwater, but changes both the soil file and the slab file
// beforehand. It checks no message itself; the note is handed back for the test to read.
OverburdenSeen viewOverburden(QApplication& app, const fs::path& dir, const Family& u) {
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    if (u.coarse) {
        std::vector<std::pair<int, std::string>> zeros;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
    }
    const fs::path folder =
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / u.name / "layered_raft");
    {
        kalfiles::BoringData soil = kalfiles::readBoringFile((folder / "LAYERED.BAU").string()).Data;
        const float depths[] = {0.5f, 1.0f, 2.0f};
        // Only the lower ends of the first boring's layers change; their unit weights and the
        // second boring stay as in the example. at() throws if the example has fewer borings or
        // layers.
        for (size_t l = 0; l < 3; ++l) soil.Borings.at(0).Layers.at(l).LayerDepth = depths[l];
        kalfiles::writeBoringFile((folder / "LAYERED.BAU").string(), soil);
        // the foundation depth, record 9 of the slab file
        std::string p21 = vorna_test::readAll(folder / "LAYERED.P21");
        const float Tf = 2.5f;
        // Records are 128 bytes long and counted from 1, so record 9 begins at byte 8 x 128 =
        // 1024. The four bytes of the single-precision value are overwritten in place, which keeps
        // the file's length and its other records; the file must reach at least byte 1028.
        std::memcpy(p21.data() + 8 * 128, &Tf, 4);
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the program opens the project. Binary mode keeps them unchanged.
        std::ofstream(folder / "LAYERED.P21", std::ios::binary) << p21;
    }
    OverburdenSeen seen;
    // Set with the first click on the overburden button, since later ticks can meet the load
    // vector window again before the viewer is up.
    bool asked = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* grid = qobject_cast<FrmGridInput*>(w)) {
            if (grid->property("answered").toBool()) return;
            grid->setProperty("answered", true);
            seen.title = plain(grid->windowTitle());
            FlexGrid g(grid->GrdInput);
            for (int r = 1; r < g.rows(); ++r) seen.cells.push_back(plain(g.text(r, 1)));
            grid->cmdOK->click();
            return;
        }
        if (auto* lv = qobject_cast<frmLoadVector*>(w)) {
            auto* overburden = lv->findChild<QPushButton*>("cmdOverburden");
            auto* ok = lv->findChild<QPushButton*>("CmdOK");
            if (!lv->findChild<QGroupBox*>("fraResult")->isVisible() || !solvertest::isYes(*ok)) return;
            seen.summary = true;
            if (!asked && overburden->isVisible()) {
                asked = true;
                // Queued for the same reason as the groundwater click: the handler must return
                // before the timer can answer the viewer.
                QTimer::singleShot(0, overburden, [overburden] { overburden->click(); });
                return;
            }
            if (!seen.cells.empty() || !overburden->isVisible()) ok->click();
            return;
        }
        // The note on B1 is gathered here.
        solvertest::answerRunWindow(seen.messages, true);
    });
    answer.start(5);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        EXPECT_FALSE(started.exitCode);
        if (!started.window) return seen;
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "LAYERED.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(0)");
        window.close();
    }
    answer.stop();
    return seen;
}

// The number that follows `after` in text; NaN when it is not there.
double numberAfter(const std::string& text, const std::string& after, std::string* rest = nullptr) {
    // A missing marker gives NaN, which makes EXPECT_NEAR fail whatever the tolerance. In that
    // case rest is left as it was.
    const size_t at = text.find(after);
    if (at == std::string::npos) return std::nan("");
    std::istringstream in(text.substr(at + after.size()));
    double v = std::nan("");
    in >> v;
    // What follows the number on the same line, with its leading space, so the caller can check
    // the unit right behind it.
    if (rest) std::getline(in, *rest);
    return v;
}

TEST(SolverLoadVectorViewers, TheOverburdenViewerShowsTheSoilAboveTheFoundationAtEveryBoring) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_lv_overburden_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const double kipPerFt2 = 0.3048 * 0.3048 / 4.4482216152605;
    // Pressures and depths need separate factors: perMetre scales the depths named in the note, so
    // 2.5 m becomes 250 cm or about 8.202 ft. The pressure unit's text in Family is not compared
    // in this test.
    struct Case {
        Family units;
        double perMetre;
        const char* length;
    };
    const Case cases[] = {
        {{"si", 0, 3, 0, 0, false, 1.0, "[كن/م2]"}, 1.0, "[م]"},
        {{"si_cm", 3, 3, 0, 0, false, 1e-4, "[كن/سم2]"}, 100.0, "[سم]"},
        {{"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
          false, kipPerFt2, ""},
         1 / 0.3048, "[قدم]"},
        {{"si_coarse", 0, 3, 0, 0, true, 1.0, "[كن/م2]"}, 1.0, "[م]"},
    };
    // In the order of the viewer's rows, B1 and then B2: 48.5 and 45.5 kN/m2.
    const double expected[] = {0.5 * 18 + 0.5 * 19 + 1 * 20 + 0.5 * 20, 2 * 18 + 0.5 * 19};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units.name);
        const OverburdenSeen s = viewOverburden(app, dir / "runs", c.units);
        ASSERT_TRUE(s.summary) << "the load summary was shown";
        EXPECT_EQ(s.title, "ضغوط الـعبء");
        ASSERT_EQ(s.cells.size(), 2u) << "one row a boring";
        for (size_t b = 0; b < 2; ++b) {
            const double shown = std::stod(s.cells[b]);
            const double halfDigit = 0.5 * std::pow(10.0, -decimals(s.cells[b]));
            // With the format "0" the value 48.5 may be shown as 48 or 49. Both are exactly 0.5
            // away, within the tolerance of 0.50005.
            EXPECT_NEAR(shown, expected[b] * c.units.perKnPerM2, halfDigit * 1.0001) << s.cells[b];
        }
        // B1's layers end at 2 m, above the foundation at 2.5 m, and so bring a note. B2 reaches
        // 10 m and brings none.
        ASSERT_EQ(s.messages.size(), 1u) << "the note on B1 only";
        const std::string& note = s.messages.front();
        EXPECT_NE(note.find("الجسة رقم 1 'B1'"), std::string::npos) << note;
        EXPECT_NE(note.find("LAYERED.BAU'"), std::string::npos) << note;
        // both depths at the precision they are stored with, whatever the format
        std::string rest;
        // The tolerance is 0.00001 m in the shown length unit, thus 0.001 for 250 cm. A depth
        // rounded by the coarse format, 2 or 3 for 2.5 m, would fail here.
        EXPECT_NEAR(numberAfter(note, "منسوب التأسيس ", &rest), 2.5 * c.perMetre, 1e-5 * c.perMetre) << note;
        // rfind with position 0 finds a match at the very start only, so the unit has to follow
        // the number after a single space.
        EXPECT_EQ(rest.rfind(std::string(" ") + c.length, 0), 0u) << note;
        // The second depth is where B1's lowest layer ends, 2 m.
        EXPECT_NEAR(numberAfter(note, "(حتى ", &rest), 2.0 * c.perMetre, 1e-5 * c.perMetre) << note;
        EXPECT_EQ(rest.rfind(std::string(" ") + c.length, 0), 0u) << note;
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
