// The solver started as its main starts it, in every unit family (SI, SI with
// centimetres, ft/in/kip, every number format "0"): the preparing step and
// the plane frame or wall plate step clicked in the calculations menu on
// copies of the shipped portal frame and deep wall. The results are in the
// files' units whatever the display units, and agree with the closed forms of
// the fixed-base portal and with the statics of the wall.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/paths.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

struct Family {
    const char* name;
    int length1, length2, force1, force2;
    bool coarse;
};

// The values of a node vector file that are not zero (the supported nodes).
std::vector<double> atSupports(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    for (std::string l; std::getline(f, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty()) continue;
        const double x = std::stod(l);
        if (x != 0) v.push_back(x);
    }
    return v;
}

struct Clicked {
    std::vector<std::string> messages;
    fs::path frame, wall;
};

Clicked runBoth(QApplication& app, const fs::path& dir, const Family& u) {
    const fs::path settings = dir / u.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
    if (u.coarse) {
        std::vector<std::pair<int, std::string>> formats;
        for (int k = 0; k < vorna_test::kNumberFormatEntries; ++k) formats.emplace_back(k, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(formats));
    }
    Clicked r;
    r.frame = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "plane_frame", dir / u.name / "plane_frame");
    r.wall = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "wall_plate", dir / u.name / "wall_plate");
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(r.messages, true); });
    answer.start(5);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (!started.window) return r;
    frmSolver& window = *started.window->window;
    window.setAskOnClose(false);
    window.openProjectFile((r.frame / "FRAME.PO1").string());
    vorna_test::clickMenuItem(window, "MnuBerechnung(1)");
    vorna_test::clickMenuItem(window, "MnuBerechnung(26)");
    window.openProjectFile((r.wall / "WALL.PO1").string());
    vorna_test::clickMenuItem(window, "MnuBerechnung(1)");
    vorna_test::clickMenuItem(window, "MnuBerechnung(27)");
    answer.stop();
    return r;
}

TEST(SolverPlaneStructures, FrameAndWallStepsClickedGiveTheClosedFormsInEveryUnitFamily) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_plane_structures_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const Family families[] = {
        {"si", 0, 3, 0, 0, false},
        {"si_cm", 3, 3, 0, 0, false},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry,
         false},
        {"si_coarse", 0, 3, 0, 0, true},
    };
    // Fixed-base portal (Kleinlogel): span L, height h, beam Ib, columns Ic,
    // k = Ib h / (Ic L). Under q on the beam: thrust H = q L^2 / (4 h (k + 2)),
    // base moments q L^2 / (12 (k + 2)). Under P at the beam: each base P / 2,
    // base moments P h (3k + 1) / (2 (6k + 1)), and the columns' axial forces
    // (P h - 2 M) / L.
    const double L = 6, h = 4, q = 15, P = 20;
    const double Ib = 0.3 * std::pow(0.6, 3) / 12, Ic = 0.3 * std::pow(0.5, 3) / 12, k = Ib * h / (Ic * L);
    const double thrust = q * L * L / (4 * h * (k + 2)), baseQ = q * L * L / (12 * (k + 2));
    const double baseP = P * h * (3 * k + 1) / (2 * (6 * k + 1)), axialP = (P * h - 2 * baseP) / L;
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const Clicked r = runBoth(app, dir, u);
        for (const std::string& m : r.messages) ADD_FAILURE() << m;

        const auto H = atSupports(r.frame / "FRAME.H10"), V = atSupports(r.frame / "FRAME.H11"),
                   M = atSupports(r.frame / "FRAME.H12");
        ASSERT_EQ(H.size(), 2u);
        ASSERT_EQ(V.size(), 2u);
        ASSERT_EQ(M.size(), 2u);
        // The closed forms leave out the members' axial strain: the beam's
        // shortening under the thrust lowers the thrust and the base moments of
        // the load on the beam by about 1.5 %; the sway's share is barely touched.
        EXPECT_NEAR(H[0] + H[1], -P, 1e-3);
        EXPECT_NEAR(std::fabs(H[0] - H[1]) / 2, thrust, 0.025 * thrust);
        EXPECT_NEAR(V[0] + V[1], q * L, 1e-3);
        EXPECT_NEAR(std::fabs(V[0] - V[1]) / 2, axialP, 0.005 * axialP);
        // Mirrored bending turns the two bases the other way round: the load on the
        // beam gives base moments of opposite sign, the sway of the same sign.
        EXPECT_NEAR(std::fabs(M[0] - M[1]) / 2, baseQ, 0.025 * baseQ);
        EXPECT_NEAR(std::fabs(M[0] + M[1]) / 2, baseP, 0.005 * baseP);

        // The deep wall: 13 x 40 kN on a pin and a roller at its ends, symmetric: 260 kN each, no thrust.
        const auto Rv = atSupports(r.wall / "WALL.H11"), Rh = atSupports(r.wall / "WALL.H10");
        ASSERT_EQ(Rv.size(), 2u);
        EXPECT_NEAR(Rv[0], 260, 1e-2);
        EXPECT_NEAR(Rv[1], 260, 1e-2);
        double thrustWall = 0;
        for (double x : Rh) thrustWall += std::fabs(x);
        EXPECT_LT(thrustWall, 1e-2);
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
