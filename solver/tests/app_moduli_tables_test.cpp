// The solver started as its main starts it, on a copy of the nonlinear-raft
// example (moduli given per boring): the load vector, then the subgrade-moduli
// step clicked alone shows its two tables in the user's unit of moduli and
// number format; a modulus typed in the display unit is stored as typed, an
// unedited table keeps its values unrounded, in every unit and with the
// coarse format "0".
#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/dialogs/frm_grid_input.h"
#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

struct Family {
    const char* name;
    int length1, length2, force1, force2;
    bool coarse;         // every number format "0"
    double perKnPerM3;   // one kN/m3 in the family's unit of moduli (force / length^3)
    const char* unit;    // that unit as the tables head it
    const char* shownGiven;  // the given 20000 kN/m3 as shown (a small value keeps its first digit)
    const char* typed;       // the mean modulus typed in the display unit
};

struct Seen {
    std::vector<std::string> titles, units, firstCells;
    std::vector<std::string> messages;
    std::vector<bool> stayedOpen;  // per table: open after an OK refused
};

std::vector<double> valuesOf(const fs::path& file) {
    std::vector<double> v;
    std::ifstream in(file);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// The first length unit in metres, the first force unit in kN, by the lists'
// entries: cubes of the length per force give the unit of moduli.
// With `beyond`, that text is first typed into the first cell of each table
// and OK pressed, then the family's value (the first table) or the value shown
// (the second) typed again.
Seen runModuliStep(QApplication& app, const fs::path& dir, const Family& u, const char* beyond = nullptr) {
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    if (u.coarse) {
        std::vector<std::pair<int, std::string>> zeros;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) zeros.emplace_back(e, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(zeros));
    }
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "nonlinear_raft",
                                               dir / u.name / "nonlinear_raft");
    Seen seen;
    int tables = 0;
    bool moduliStep = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* grid = qobject_cast<FrmGridInput*>(w)) {
            if (grid->property("answered").toBool()) return;
            grid->setProperty("answered", true);
            if (!moduliStep) {  // a table of a step before, taken as shown
                grid->cmdOK->click();
                return;
            }
            ++tables;
            FlexGrid g(grid->GrdInput);
            seen.titles.push_back(plain(grid->windowTitle()));
            QTableWidget* t = grid->GrdInput;
            const QString head = t->horizontalHeaderItem(0) ? t->horizontalHeaderItem(0)->text() : QString();
            seen.units.push_back(plain(head.section('\n', -1)));
            seen.firstCells.push_back(plain(g.text(1, 1)));
            auto typeInto = [&](const QString& typed) {
                g.setCurrent(1, 1);
                if (grid->txtInput->isVisible()) QTest::keyClick(grid->txtInput, Qt::Key_Escape);
                QTest::keyClick(t, typed.at(0).toLatin1());
                QTest::keyClicks(grid->txtInput, typed.mid(1));
                QTest::keyClick(grid->txtInput, Qt::Key_Return);
            };
            const QString shown = g.text(1, 1);
            if (beyond) {
                typeInto(QString::fromUtf8(beyond));
                grid->cmdOK->click();
                seen.stayedOpen.push_back(grid->isVisible());
                if (!grid->isVisible()) return;
                typeInto(tables == 1 ? QString::fromUtf8(u.typed) : shown);
            } else if (tables == 1) {  // the mean modulus of the boring, typed in the display unit
                typeInto(QString::fromUtf8(u.typed));
            }
            grid->cmdOK->click();
            return;
        }
        solvertest::answerRunWindow(seen.messages, true);
    });
    answer.start(5);
    // the refusals of a table come while the table's own answer is running
    QTimer refusals;
    if (beyond) {
        QObject::connect(&refusals, &QTimer::timeout, [&] {
            if (qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) solvertest::answerRunWindow(seen.messages, true);
        });
        refusals.start(5);
    }
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        EXPECT_FALSE(started.exitCode);
        if (!started.window) return seen;
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "NONLINEAR.PO1").string());
        // The steps in order up to the moduli table, each clicked alone.
        for (int k = 0; k < 4; ++k)
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(k) + ")"); a && a->isVisible())
                vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(k) + ")");
        moduliStep = true;
        vorna_test::clickMenuItem(window, "MnuBerechnung(4)");
        EXPECT_TRUE(window.item("MnuBerechnung(4)")->isChecked()) << u.name << ": the step is marked done";
        window.close();
    }
    answer.stop();
    refusals.stop();
    return seen;
}

TEST(SolverModuliTables, TypedModuliAreStoredAsTypedInEveryUnitAndUneditedOnesStayExact) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_moduli_tables_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    // kind 3: force per length cubed; 1 kip = 4.4482216 kN, 1 ft = 0.3048 m
    const double kipPerFt3 = 0.3048 * 0.3048 * 0.3048 / 4.4482216152605;
    const Family families[] = {
        {"si", 0, 3, 0, 0, false, 1.0, "[كن/م3]", "20000.0", "25000"},
        {"si_cm", 3, 3, 0, 0, false, 1e-6, "[كن/سم3]", "0.02", "0.025"},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false, kipPerFt3, "", "127.3", "159.2"},
        {"si_coarse", 0, 3, 0, 0, true, 1.0, "[كن/م3]", "20000", "25000"},
    };
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const Seen s = runModuliStep(app, dir / "runs", u);
        for (const std::string& m : s.messages) ADD_FAILURE() << "message: " << m;
        ASSERT_EQ(s.titles.size(), 2u) << "the tables per boring and per node";
        EXPECT_EQ(s.titles[0], "متوسط رد فعل التربة ksm ksm");
        EXPECT_EQ(s.titles[1], "معامل رد فعل التربة عند العقد ks");
        for (const std::string& unit : s.units) {
            if (*u.unit) EXPECT_EQ(unit, u.unit);
            EXPECT_EQ(unit.front(), '[');
        }
        EXPECT_EQ(s.firstCells[0], u.shownGiven) << "20000 kN/m3 in the family's unit";
        // ks = typed / factor at every node (one boring, method 3); .PW2 holds it too
        const double stored = std::stod(u.typed) / u.perKnPerM3;
        const fs::path base = dir / "runs" / u.name / "nonlinear_raft" / "NONLINEAR";
        const std::vector<double> pw2 = valuesOf(base.string() + ".PW2");
        const std::vector<double> pw1 = valuesOf(base.string() + ".PW1");
        ASSERT_EQ(pw2.size(), 1u);
        ASSERT_FALSE(pw1.empty());
        // Single precision of the files and of the typed value's conversion
        EXPECT_NEAR(pw2[0], stored, 1e-6 * stored);
        for (double ks : pw1) EXPECT_NEAR(ks, stored, 1e-6 * stored);
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

// A modulus below 0 typed into either table is refused while the table is
// open, naming the row and telling the range in the unit shown; corrected, the
// step writes ".PW1" and ".PW2" its readers take (no modulus below 0).
TEST(SolverModuliTables, AModulusBelowZeroIsRefusedWhileTheTableIsOpen) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_moduli_refused_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const double kipPerFt3 = 0.3048 * 0.3048 * 0.3048 / 4.4482216152605;
    const Family families[] = {
        {"si", 0, 3, 0, 0, false, 1.0, "[كن/م3]", "20000.0", "25000"},
        {"si_cm", 3, 3, 0, 0, false, 1e-6, "[كن/سم3]", "0.02", "0.025"},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false, kipPerFt3, "", "127.3", "159.2"},
        {"si_coarse", 0, 3, 0, 0, true, 1.0, "[كن/م3]", "20000", "25000"},
    };
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const Seen s = runModuliStep(app, dir / "runs", u, "-5000");
        ASSERT_EQ(s.titles.size(), 2u);
        EXPECT_EQ(s.stayedOpen, (std::vector<bool>{true, true}));
        ASSERT_EQ(s.messages.size(), 2u);
        for (const std::string& m : s.messages) {
            EXPECT_NE(m.find("الصف 1"), std::string::npos) << m;
            EXPECT_NE(m.find("-5000"), std::string::npos) << m;
            EXPECT_NE(m.find("من 0 إلى"), std::string::npos) << m;
        }
        const double stored = std::stod(u.typed) / u.perKnPerM3;
        const fs::path base = dir / "runs" / u.name / "nonlinear_raft" / "NONLINEAR";
        const std::vector<double> pw1 = valuesOf(base.string() + ".PW1");
        ASSERT_FALSE(pw1.empty());
        for (double ks : pw1) EXPECT_NEAR(ks, stored, 1e-6 * stored);
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
