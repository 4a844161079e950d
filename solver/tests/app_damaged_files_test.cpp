// Every file a step writes and a later step reads, damaged one way at a time
// (one value ×10, ×1.5, ×1.0001, its sign turned, the file cut inside a line),
// then the following steps clicked in the solver as its main starts it: the
// run is refused in Arabic naming the damaged file, or every file the steps
// write is what the same steps give on the sound file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/codecs/method_files.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration/iteration_process.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

using Folder = std::map<std::string, std::string>;

QApplication& application() {
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// One raft of the examples, with its method changed where another method of
// the same soil is asked for (0 keeps the shipped one). The iteration methods
// and the system of slabs are refused at the start of the step that would
// read a damaged file, before any cycle runs.
struct Raft {
    const char* name;
    const char* folder;
    int32_t method;
};

std::ostream& operator<<(std::ostream& os, const Raft& r) { return os << r.name; }

const Raft kRafts[] = {
    {"m1_springs_settlement", "sprung_raft", 0},
    {"m2_piled", "piled_raft", 0},       {"m3_nonlinear", "nonlinear_raft", 0},
    {"m4_conventional", "raft", 0},      {"m7_rigid_layered", "sprung_raft", 7},
    {"m8_halfspace_moduli", "rigid_raft", 8}, {"m9_layered_moduli", "sprung_raft", 9},
    {"m13_flexible_layered", "layered_raft", 13}, {"m15_floor", "slab_floor", 0},
    {"m19_rigid", "rigid_raft", 0},      {"m20_flexible", "flexible_tank", 0},
    {"m21_frame", "plane_frame", 0},     {"m22_wall", "wall_plate", 0},
    {"m5_iterated_elastic", "iterated_raft", 5}, {"m6_iterated", "iterated_raft", 0},
    {"m17_iterated_elastic", "rigid_raft", 17}, {"m18_iterated", "rigid_raft", 18},
    {"system_of_slabs", "slab_system", 0},
};

// The folder as files holds it; only the files named in touched are written
// again (every file when touched is null).
void restore(const fs::path& folder, const Folder& files, const std::set<std::string>* touched = nullptr) {
    for (const auto& f : fs::directory_iterator(folder))
        if (f.is_regular_file() && !files.count(f.path().filename().string())) fs::remove(f.path());
    for (const auto& [name, bytes] : files)
        if (!touched || touched->count(name) || !fs::exists(folder / name))
            std::ofstream(folder / name, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The first non-zero number of a line: its place and length, or npos.
std::pair<size_t, size_t> firstValue(const std::string& line) {
    for (size_t p = 0; p < line.size();) {
        const char* start = line.c_str() + p;
        char* end = nullptr;
        const double v = std::strtod(start, &end);
        const bool atToken = p == 0 || line[p - 1] == ',' || line[p - 1] == ' ';
        if (end != start && atToken && std::isfinite(v) && v != 0) return {p, static_cast<size_t>(end - start)};
        p = end != start ? static_cast<size_t>(end - line.c_str()) : p + 1;
    }
    return {std::string::npos, 0};
}

// The line nearest the middle of the file holding a non-zero number.
size_t middleValueLine(const std::vector<std::string>& lines) {
    const size_t mid = lines.size() / 2;
    for (size_t d = 0; d <= mid + 1; ++d) {
        for (size_t i : {mid + d, mid - d})
            if (i < lines.size() && firstValue(lines[i]).first != std::string::npos) return i;
    }
    return std::string::npos;
}

struct Damage {
    const char* name;
    double factor;  // 0: the file cut inside its middle line
};
const Damage kDamages[] = {{"x10", 10}, {"x1.5", 1.5}, {"x1.0001", 1.0001}, {"sign", -1}, {"cut", 0}};

// The damaged bytes, or empty when the file holds no value to damage.
std::string damaged(const std::string& bytes, const Damage& d) {
    std::vector<std::string> lines = linesOf(bytes);
    const size_t i = middleValueLine(lines);
    if (i == std::string::npos) return {};
    if (d.factor == 0) {
        lines.resize(i + 1);
        std::string out = joined(lines);
        out.resize(out.size() - 2 - lines[i].size() / 2 - 1);
        return out;
    }
    auto [p, n] = firstValue(lines[i]);
    const std::string token = lines[i].substr(p, n);
    const bool integral = token.find_first_of(".eE") == std::string::npos;
    char text[40];
    const double v = std::strtod(token.c_str(), nullptr) * d.factor;
    if (integral && std::fabs(v - std::round(v)) < 1e-9) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, "%.17g", v);
    lines[i].replace(p, n, text);
    return joined(lines);
}

// The words and numbers of a file.
std::vector<std::string> tokens(const std::string& bytes) {
    std::vector<std::string> out;
    std::string t;
    for (char c : bytes) {
        if (c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '"') {
            if (!t.empty()) out.push_back(t);
            t.clear();
        } else t += c;
    }
    if (!t.empty()) out.push_back(t);
    return out;
}

// How far two versions of a file lie apart: the largest difference of their
// numbers against the largest number, 1 where their words or counts differ.
double apart(const std::string& a, const std::string& b) {
    if (a == b) return 0;
    const auto ta = tokens(a), tb = tokens(b);
    if (ta.size() != tb.size()) return 1;
    double largest = 0, off = 0;
    for (size_t k = 0; k < ta.size(); ++k) {
        char *ea = nullptr, *eb = nullptr;
        const double x = std::strtod(ta[k].c_str(), &ea), y = std::strtod(tb[k].c_str(), &eb);
        if (*ea || *eb || ea == ta[k].c_str() || eb == tb[k].c_str()) {
            if (ta[k] != tb[k]) return 1;
            continue;
        }
        largest = std::max({largest, std::fabs(x), std::fabs(y)});
        off = std::max(off, std::fabs(x - y));
    }
    return largest > 0 ? off / largest : (off > 0 ? 1 : 0);
}

bool arabic(const std::string& text) {
    for (unsigned char c : text)
        if (c == 0xd8 || c == 0xd9) return true;
    return false;
}

// Results equal to the digits shown: a part of each file's largest value.
constexpr double kUnchanged = 1e-4;

class DamagedFiles : public ::testing::TestWithParam<Raft> {};

TEST_P(DamagedFiles, AreRefusedNamingTheFileOrChangeNoResult) {
    const Raft& raft = GetParam();
    const fs::path dir =
        fs::path(VORNA_TEST_CONFIG) / ("solver_damaged_files_" + std::string(raft.name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / raft.folder, dir / "raft");
    const fs::path project = solvertest::projectIn(folder);
    if (raft.method) {
        ASSERT_EQ(project.extension(), ".PO1");
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(project.string());
        h.MethodNo = raft.method;
        kalfiles::writeMethodHeader(project.string(), h);
    }
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    QApplication& app = application();
    std::vector<std::string> messages;
    QTimer answer;
    // An iteration held for want of convergence, or whose change has not
    // fallen below its smallest for as many cycles as a run without a user
    // allows, is stopped, as a user stops it: the stop's question is the
    // message of the run.
    int32_t lastCycle = 0, smallestCycle = 0, stoppedAt = -1;
    double smallest = 0;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        const BasIterationProcess::IterationState& it = BasIterationProcess::iterationState();
        if (it.Iter < lastCycle || smallestCycle == 0 || it.Delta < smallest) {
            smallest = it.Delta;
            smallestCycle = it.Iter;
        }
        lastCycle = it.Iter;
        if (QWidget* top = QApplication::activeModalWidget()) {
            auto* pause = top->findChild<QPushButton*>("CmdPause");
            auto* stop = top->findChild<QPushButton*>("cmdStop");
            const bool held = pause && pause->text() == QString::fromUtf8("&متابعة");
            // a change already within the accuracy is no stall: the run goes on to bound its error
            const bool stalled = it.Iter - smallestCycle > BasIterationProcess::kBatchStallCycles &&
                                 it.Delta > iterationSettings().Accuracy;
            if (pause && stop && (held || stalled) && stop->isEnabled() && stoppedAt != it.Iter) {
                stoppedAt = it.Iter;
                QTimer::singleShot(0, stop, &QPushButton::click);
                return;
            }
        }
        solvertest::answerRunWindow(messages, true);
    });
    answer.start(5);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        auto click = [&](int item) {
            QAction* a = started.window->window->item("MnuBerechnung(" + std::to_string(item) + ")");
            ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << "item " << item;
            a->trigger();
        };
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project.string());
        std::vector<int> steps;
        for (int item = 0; item < 28; ++item)
            if (QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")"); a && a->isVisible())
                steps.push_back(item);
        ASSERT_GE(steps.size(), 2u);
        // The steps clicked in order; each file is the output of the last step that changed it.
        const Folder input = solvertest::contentsOf(folder);
        std::map<std::string, size_t> writer;
        std::vector<Folder> after;  // the folder after each step
        Folder now = input;
        for (size_t k = 0; k < steps.size(); ++k) {
            click(steps[k]);
            ASSERT_TRUE(messages.empty()) << "step " << steps[k] << ": " << messages.front();
            const Folder files = solvertest::contentsOf(folder);
            for (const auto& [name, bytes] : files)
                if (!now.count(name) || now.at(name) != bytes) writer[name] = k;
            now = files;
            after.push_back(files);
        }
        auto runFrom = [&](size_t first) {
            messages.clear();
            for (size_t k = first; k < steps.size() && messages.empty(); ++k)
                click(steps[k]);
        };
        // What the following steps give on the sound files.
        std::map<size_t, Folder> reference;
        for (const auto& [name, k] : writer) {
            if (k + 1 >= steps.size() || reference.count(k)) continue;
            restore(folder, after[k]);
            runFrom(k + 1);
            ASSERT_TRUE(messages.empty()) << "after step " << steps[k] << ": " << messages.front();
            reference[k] = solvertest::contentsOf(folder);
        }
        int cases = 0;
        restore(folder, after.back());
        const Folder* state = &after.back();
        std::vector<std::pair<size_t, std::string>> byStep;
        for (const auto& [name, k] : writer) byStep.emplace_back(k, name);
        std::sort(byStep.begin(), byStep.end());
        for (const auto& [k, name] : byStep) {
            if (k + 1 >= steps.size()) continue;
            // The files the following steps write, and the damaged one.
            std::set<std::string> touched = {name};
            for (const auto& [other, j] : writer)
                if (j >= k) touched.insert(other);
            const fs::path file = folder / name;
            for (const Damage& d : kDamages) {
                const Folder& sound = after[k];
                const std::string bad = damaged(sound.at(name), d);
                if (bad.empty() || bad == sound.at(name)) continue;
                SCOPED_TRACE(name + " " + d.name + " before step " + std::to_string(steps[k + 1]));
                ++cases;
                restore(folder, sound, state == &sound ? &touched : nullptr);
                state = &sound;
                std::ofstream(file, std::ios::binary | std::ios::trunc) << bad;
                runFrom(k + 1);
                if (!messages.empty()) {
                    bool named = false;
                    for (const std::string& m : messages) named = named || (m.find(file.string()) != std::string::npos && arabic(m));
                    EXPECT_TRUE(named) << "refused without naming " << name << ": " << messages.front();
                    continue;
                }
                const Folder result = solvertest::contentsOf(folder);
                const Folder& ref = reference.at(k);
                std::string worst;
                double most = 0;
                for (const auto& [other, bytes] : ref) {
                    if (other == name && result.count(other) && result.at(other) == bad) continue;
                    const double off = result.count(other) ? apart(bytes, result.at(other)) : 1;
                    if (off > most) most = off, worst = other;
                }
                EXPECT_LE(most, kUnchanged) << "DAMAGE " << name << " " << d.name << " passed: " << worst
                                            << " changed by " << most << " of its largest value";
            }
        }
        EXPECT_GT(cases, 0);
    }
    answer.stop();
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryMethod, DamagedFiles, ::testing::ValuesIn(kRafts),
                         [](const ::testing::TestParamInfo<Raft>& i) { return std::string(i.param.name); });

}  // namespace
