// The slab's band matrix ".PF1" damaged between calculate-all and the solution
// step clicked alone, in the solver as its main starts it, on the raft on
// springs of the examples: a damage the rounding of a sound matrix cannot
// explain is refused naming the file, and the results of the sound run stay
// byte for byte; a damage the solution hardly feels leaves its results as
// they were to the digits shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "files/codecs/method_files.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "testing/file_bytes.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& p) { return vorna_test::readAll(p); }

std::vector<std::string> linesOf(const fs::path& p) {
    std::istringstream in(bytesOf(p));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

void writeLines(const fs::path& p, const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    std::ofstream(p, std::ios::binary | std::ios::trunc) << out;
}

std::vector<double> numbers(const fs::path& p) {
    std::vector<double> v;
    for (std::string l : linesOf(p)) {
        for (char& c : l)
            if (c == ',') c = ' ';
        std::istringstream in(l);
        for (double x; in >> x;) v.push_back(x);
    }
    return v;
}

using vorna_test::plain;

// A click on a Calculations item of the solver's menu.
void click(frmSolver& window, int item) {
    QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")");
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << "item " << item;
    a->trigger();
}

// One application for the tests of the program, as its main makes one.
QApplication& application() {
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

struct Damage {
    const char* name;
    std::function<void(std::vector<std::string>&, int nw)> apply;
    bool refused;  // else the results stay to the digits shown
};

// Line of coefficient j (1-based in the band) of equation i: the first line
// holds Nw and N3, then each equation its Nw coefficients and its load.
size_t coefficientLine(int i, int j, int nw) { return 1 + static_cast<size_t>(i - 1) * (nw + 1) + (j - 1); }

void scale(std::vector<std::string>& lines, size_t line, double factor) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", std::stod(lines.at(line)) * factor);
    lines.at(line) = text;
}

TEST(DamagedBand, IsRefusedNamingTheFileOrChangesNothing) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_damaged_band_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "nonlinear_raft", dir / "raft");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    QApplication& app = application();
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages, true); });
    answer.start(5);
    const fs::path folder = dir / "raft";
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "NONLINEAR.PO1").string());
        click(window, 29);
        ASSERT_TRUE(messages.empty()) << messages.front();
        // The nonlinear analysis left secant moduli the band matrix was not
        // made with: the solution clicked alone gives calculate-all's files or
        // is refused naming the two files, and keeps every file.
        const auto whole = solvertest::contentsOf(folder);
        click(window, 15);
        if (!messages.empty() && messages.front().find("نفذ الخطوات بالترتيب بدءاً من \"") == std::string::npos) {
            EXPECT_NE(messages.front().find((folder / "NONLINEAR.PF1").string()), std::string::npos) << messages.front();
            EXPECT_NE(messages.front().find((folder / "NONLINEAR.PW1").string()), std::string::npos) << messages.front();
        }
        EXPECT_TRUE(solvertest::contentsOf(folder) == whole) << "a file was changed";
        // The matrix made again with those moduli, then solved: the reference of every damage.
        // (the steps before it in order, each alone). A damage is then refused
        // by the record, naming the file.
        messages.clear();
        for (int item = 0; item <= 15; ++item)
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")"); a && a->isVisible())
                click(window, item);
        ASSERT_TRUE(messages.empty()) << messages.front();
        const fs::path pf1 = folder / "NONLINEAR.PF1";
        const std::vector<std::string> sound = linesOf(pf1);
        const int nw = std::stoi(sound.at(0)), n3 = std::stoi(sound.at(0).substr(sound.at(0).find(',') + 1));
        const int mid = 3 * (n3 / 6) + 1;  // a deflection in the middle of the net
        const std::vector<std::string> results = {".PG1", ".PH1", ".PH2"};
        std::vector<std::string> before;
        for (const std::string& ext : results) before.push_back(bytesOf(folder / ("NONLINEAR" + ext)));
        const std::vector<double> w0 = numbers(folder / "NONLINEAR.PH1");

        const std::vector<Damage> damages = {
            {"diagonal_x10", [&](auto& l, int) { scale(l, coefficientLine(mid, 1, nw), 10); }, true},
            {"diagonal_x1.5", [&](auto& l, int) { scale(l, coefficientLine(mid, 1, nw), 1.5); }, true},
            {"coupling_x10", [&](auto& l, int) { scale(l, coefficientLine(mid, 4, nw), 10); }, true},
            {"coupling_sign", [&](auto& l, int) { scale(l, coefficientLine(mid, 4, nw), -1); }, true},
            {"diagonal_x1.0001", [&](auto& l, int) { scale(l, coefficientLine(mid, 1, nw), 1.0001); }, true},
            {"load_x1.0001", [&](auto& l, int) { scale(l, coefficientLine(mid, nw + 1, nw), 1.0001); }, true},
            {"line_cut", [&](auto& l, int) { l.resize(l.size() / 2); }, true},
        };
        for (const Damage& d : damages) {
            SCOPED_TRACE(d.name);
            std::vector<std::string> damaged = sound;
            d.apply(damaged, nw);
            writeLines(pf1, damaged);
            messages.clear();
            click(window, 15);
            if (d.refused) {
                bool named = false;
                for (const std::string& m : messages) named = named || m.find(pf1.string()) != std::string::npos;
                EXPECT_TRUE(named) << (messages.empty() ? "no message" : messages.front());
                for (size_t k = 0; k < results.size(); ++k)
                    EXPECT_TRUE(bytesOf(folder / ("NONLINEAR" + results[k])) == before[k]) << results[k] << " was changed";
            } else {
                EXPECT_TRUE(messages.empty()) << messages.front();
                const std::vector<double> w = numbers(folder / "NONLINEAR.PH1");
                ASSERT_EQ(w.size(), w0.size());
                double largest = 0, off = 0;
                for (size_t k = 0; k < w.size(); ++k) {
                    largest = std::max(largest, std::fabs(w0[k]));
                    off = std::max(off, std::fabs(w[k] - w0[k]));
                }
                EXPECT_LE(off, 1e-3 * largest);
                for (size_t k = 0; k < results.size(); ++k) before[k] = bytesOf(folder / ("NONLINEAR" + results[k]));
            }
            writeLines(pf1, sound);
        }

        // A modulus of subgrade reaction below zero: refused where it is read,
        // before the matrix is made and before the solution.
        const fs::path pw1 = folder / "NONLINEAR.PW1";
        const std::vector<std::string> moduli = linesOf(pw1);
        std::vector<std::string> negative = moduli;
        scale(negative, negative.size() / 2, -1);
        writeLines(pw1, negative);
        const auto kept = solvertest::contentsOf(folder);
        for (int item : {13, 15}) {
            SCOPED_TRACE("step " + std::to_string(item));
            messages.clear();
            click(window, item);
            ASSERT_FALSE(messages.empty());
            EXPECT_NE(messages.front().find(pw1.string()), std::string::npos) << messages.front();
            EXPECT_TRUE(solvertest::contentsOf(folder) == kept) << "a file was changed";
        }
        writeLines(pw1, moduli);
    }
    answer.stop();
    fs::remove_all(dir);
}

// The soil's flexibility ".PD1" of the layered raft with one node's own
// settlement, or its settlement under a neighbour's load, turned upwards: the
// soil stiffness made from it and the solution are refused naming the file
// (the calculation record knows it was changed), every file kept.
TEST(DamagedFlexibility, IsRefusedNamingTheFileAndTheNode) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_damaged_flexibility_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", dir / "raft");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    QApplication& app = application();
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages, true); });
    answer.start(5);
    const fs::path folder = dir / "raft";
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "LAYERED.PO1").string());
        click(window, 29);
        ASSERT_TRUE(messages.empty()) << messages.front();
        const fs::path pd1 = folder / "LAYERED.PD1";
        const std::vector<std::string> sound = linesOf(pd1);
        const int n = std::stoi(sound.at(0));
        const size_t mid = static_cast<size_t>(n / 2);
        for (auto [label, line] : {std::pair{"own settlement", 1 + mid * n + mid}, std::pair{"neighbour", 1 + mid * n + mid + 1}}) {
            SCOPED_TRACE(label);
            std::vector<std::string> damaged = sound;
            scale(damaged, line, -1);
            writeLines(pd1, damaged);
            const auto kept = solvertest::contentsOf(folder);
            messages.clear();
            click(window, 8);
            ASSERT_FALSE(messages.empty());
            EXPECT_NE(messages.front().find(pd1.string()), std::string::npos) << messages.front();
            EXPECT_TRUE(solvertest::contentsOf(folder) == kept) << "a file was changed";
            writeLines(pd1, sound);
        }

        // The solution vector ".PG1" the moments come from: one deflection
        // changed by a ten-thousandth is refused by the result step, naming it.
        int result = 0;
        for (int item : {21, 22, 23})
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")"); !result && a && a->isVisible())
                result = item;
        ASSERT_NE(result, 0);
        const fs::path pg1 = folder / "LAYERED.PG1";
        const std::vector<std::string> vector = linesOf(pg1);
        for (double factor : {10.0, 1.5, 1.0001, -1.0}) {
            SCOPED_TRACE(factor);
            std::vector<std::string> damaged = vector;
            scale(damaged, 3 * (damaged.size() / 6), factor);  // a deflection
            writeLines(pg1, damaged);
            const auto kept = solvertest::contentsOf(folder);
            messages.clear();
            click(window, result);
            ASSERT_FALSE(messages.empty());
            EXPECT_NE(messages.front().find(pg1.string()), std::string::npos) << messages.front();
            EXPECT_TRUE(solvertest::contentsOf(folder) == kept) << "a file was changed";
            writeLines(pg1, vector);
        }
    }
    answer.stop();
    fs::remove_all(dir);
}

// The raft on springs carried also by the two piles of the piled-raft example:
// the piles' springs hold their nodes in place of the soil's, and the sound
// solution is not refused as out of balance.
TEST(DamagedBand, ASoundPiledRaftOnSpringsIsNotRefused) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_piled_springs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    const fs::path folder = dir / "raft";
    solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "nonlinear_raft", folder);
    fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft" / "PILED.PIL", folder / "NONLINEAR.PIL",
                  fs::copy_options::overwrite_existing);
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader((folder / "NONLINEAR.PO1").string());
    h.flags[kalfiles::FlagPiledRaft] = 1;
    ASSERT_EQ(h.MethodNo, 3);
    kalfiles::writeMethodHeader((folder / "NONLINEAR.PO1").string(), h);
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    QApplication& app = application();
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages, true); });
    answer.start(5);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "NONLINEAR.PO1").string());
        click(window, 29);
        EXPECT_TRUE(messages.empty()) << messages.front();
        EXPECT_TRUE(fs::exists(folder / "NONLINEAR.PH1"));
    }
    answer.stop();
    fs::remove_all(dir);
}

}  // namespace
