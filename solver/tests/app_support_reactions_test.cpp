// The solver started as its main starts it, on a copy of the slab floor
// example (6 m x 4 m, simply supported on every edge, 9.5 kN/m2 with its own
// weight), calculated with every unit chosen: the edge reactions of ".H10"
// sum to the load and follow the series solution of the simply supported
// plate, each corner holds the plate down by its corner force, and the edge
// rotations of ".THX" and ".THY" are the slopes of the series, the moments
// and shear forces inside the plate its internal forces.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "platform/core/paths.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kA = 6, kB = 4, kQ = 9.5, kNu = 0.2, kElement = 0.25;

std::vector<double> numbers(const fs::path& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// Series of the simply supported plate under uniform load. Edge reaction per
// length (effective shear) on the edge y = 0 of an a x b plate at x.
double edgeReaction(double a, double b, double x) {
    double r = 0;
    for (int m = 1; m < 1200; m += 2)
        for (int n = 1; n < 1200; n += 2) {
            const double am = m * kPi / a, bn = n * kPi / b;
            const double wD = 16 * kQ / (std::pow(kPi, 6) * m * n * std::pow(m * m / (a * a) + n * n / (b * b), 2));
            r += wD * std::sin(am * x) * bn * (bn * bn + (2 - kNu) * am * am);
        }
    return r;
}
// Slope of the deflection, dw/dx (dx = 1) or dw/dy (dx = 0), at (x, y).
double slope(bool dx, double x, double y) {
    const double t = 0.18, D = 3.1e7 * t * t * t / (12 * (1 - kNu * kNu));
    double s = 0;
    for (int m = 1; m < 600; m += 2)
        for (int n = 1; n < 600; n += 2) {
            const double am = m * kPi / kA, bn = n * kPi / kB;
            const double w = 16 * kQ / (std::pow(kPi, 6) * D * m * n * std::pow(m * m / (kA * kA) + n * n / (kB * kB), 2));
            s += dx ? w * am * std::cos(am * x) * std::sin(bn * y) : w * std::sin(am * x) * bn * std::cos(bn * y);
        }
    return s;
}
// Moments mx, my, mxy and shear forces qx, qy of the series at (x, y).
std::vector<double> internalForces(double x, double y) {
    std::vector<double> f(5, 0.0);
    for (int m = 1; m < 600; m += 2)
        for (int n = 1; n < 600; n += 2) {
            const double am = m * kPi / kA, bn = n * kPi / kB;
            const double wD = 16 * kQ / (std::pow(kPi, 6) * m * n * std::pow(m * m / (kA * kA) + n * n / (kB * kB), 2));
            const double sx = std::sin(am * x), sy = std::sin(bn * y), cx = std::cos(am * x), cy = std::cos(bn * y);
            f[0] += wD * (am * am + kNu * bn * bn) * sx * sy;
            f[1] += wD * (bn * bn + kNu * am * am) * sx * sy;
            f[2] += wD * (1 - kNu) * am * bn * cx * cy;
            f[3] += wD * (am * am + bn * bn) * am * cx * sy;
            f[4] += wD * (am * am + bn * bn) * bn * sx * cy;
        }
    return f;
}
// The corner force 2 D (1 - nu) w,xy that holds each corner down.
double cornerForce() {
    double s = 0;
    for (int m = 1; m < 1200; m += 2)
        for (int n = 1; n < 1200; n += 2) s += 1 / std::pow(m * m / (kA * kA) + n * n / (kB * kB), 2);
    return 32 * (1 - kNu) * kQ / (std::pow(kPi, 4) * kA * kB) * s;
}

struct Family {
    const char* name;
    int length1, length2, force1, force2;
};

TEST(SolverSupportReactions, ReactionsRotationsAndInternalForcesOfTheSlabFloorFollowThePlateSeriesInEveryUnit) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_support_reactions_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const double corner = cornerForce();
    struct Point {
        double x, y, expected;
    };
    const Point edges[] = {{3, 0, edgeReaction(kA, kB, 3) * kElement},
                           {1.5, 0, edgeReaction(kA, kB, 1.5) * kElement},
                           {0, 2, edgeReaction(kB, kA, 2) * kElement},
                           {0, 1, edgeReaction(kB, kA, 1) * kElement}};
    const Family families[] = {
        {"si", 0, 3, 0, 0},
        {"si_cm", 3, 3, 0, 0},
        {"ft_in_kip", vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry, vorna_test::kKipEntry},
    };
    for (const Family& u : families) {
        SCOPED_TRACE(u.name);
        const fs::path settings = dir / u.name / "settings";
        fs::create_directories(settings);
        plat::setUserSettingsFolder(settings.string() + "/");
        vorna_test::setAllUnitsInDataEditor(u.length1, u.length2, u.force1, u.force2);
        const fs::path folder =
            solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_floor", dir / u.name / "slab_floor");
        std::vector<std::string> boxes;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                boxes.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                for (QPushButton* b : d->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                        b->click();
                        break;
                    }
            }
        });
        answer.start(5);
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        ASSERT_TRUE(started.window);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "FLOOR.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        answer.stop();
        for (const std::string& b : boxes) ADD_FAILURE() << b;

        const std::vector<double> net = numbers(folder / "FLOOR.PL6"), h10 = numbers(folder / "FLOOR.H10");
        ASSERT_FALSE(net.empty());
        const auto count = static_cast<size_t>(net[0]);
        ASSERT_EQ(h10.size(), count);
        auto at = [&](double x, double y) -> double {
            for (size_t n = 0; n < count; ++n)
                if (std::fabs(net[1 + 2 * n] - x) < 1e-6 && std::fabs(net[2 + 2 * n] - y) < 1e-6) return h10[n];
            ADD_FAILURE() << "no node at " << x << ", " << y;
            return NAN;
        };
        // Sum of Singles of seven digits against q a b.
        double sum = 0;
        for (double r : h10) sum += r;
        EXPECT_NEAR(sum, kQ * kA * kB, 1e-5 * kQ * kA * kB);
        // Edge nodes away from the corners: the series' reaction over one
        // element; measured within 0.08 %, the net's error.
        for (const Point& p : edges) EXPECT_NEAR(at(p.x, p.y), p.expected, 2.5e-3 * p.expected) << p.x << ", " << p.y;
        // Each corner node: the corner force (downwards) plus the edge
        // reaction of half an element along each edge, less than that of
        // the node next to it.
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {kA, 0}, {0, kB}, {kA, kB}}) {
            const double r = at(x, y), next = at(x == 0 ? kElement : kA - kElement, y);
            EXPECT_LT(r, 0) << x << ", " << y;
            EXPECT_LT(std::fabs(r + corner), next) << x << ", " << y << ": corner force " << corner;
        }
        // Rotations on the edges: ".THX" holds dw/dy, ".THY" dw/dx, w in
        // the direction of the loads; measured within 0.26 % of the series.
        const std::vector<double> thx = numbers(folder / "FLOOR.THX"), thy = numbers(folder / "FLOOR.THY");
        ASSERT_EQ(thx.size(), count);
        ASSERT_EQ(thy.size(), count);
        auto node = [&](double x, double y) {
            for (size_t n = 0; n < count; ++n)
                if (std::fabs(net[1 + 2 * n] - x) < 1e-6 && std::fabs(net[2 + 2 * n] - y) < 1e-6) return n;
            return count;
        };
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{3, 0}, {3, kB}, {1.5, 0}}) {
            const size_t n = node(x, y);
            ASSERT_LT(n, count);
            const double expected = slope(false, x, y);
            EXPECT_NEAR(thx[n], expected, 4e-3 * std::fabs(expected)) << x << ", " << y;
        }
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 2}, {kA, 2}, {0, 1}}) {
            const size_t n = node(x, y);
            ASSERT_LT(n, count);
            const double expected = slope(true, x, y);
            EXPECT_NEAR(thy[n], expected, 4e-3 * std::fabs(expected)) << x << ", " << y;
        }
        // Internal forces at the nodes inside (".PH3" to ".PH7": mx, my, mxy,
        // qx, qy); measured within 0.55 % of the series.
        std::vector<std::vector<double>> forces;
        for (const char* ext : {".PH3", ".PH4", ".PH5", ".PH6", ".PH7"}) {
            forces.push_back(numbers(folder / (std::string("FLOOR") + ext)));
            ASSERT_EQ(forces.back().size(), count) << ext;
        }
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{{3, 2}, {1.5, 1}, {1.5, 2}, {3, 1}, {4.5, 3}}) {
            const size_t n = node(x, y);
            ASSERT_LT(n, count);
            const std::vector<double> expected = internalForces(x, y);
            for (size_t c = 0; c < 5; ++c)
                EXPECT_NEAR(forces[c][n], expected[c], 8e-3 * std::fabs(expected[c]) + 1e-6)
                    << x << ", " << y << " .PH" << c + 3;
        }
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
