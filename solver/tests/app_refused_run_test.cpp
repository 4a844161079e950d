// The solver started as its main starts it, on a copy of the nonlinear raft
// whose loads reach the soil's capacity: calculate-all from the window is
// refused, and the results of the linear solution it wrote before the refusal
// are taken away with those of the earlier, sound run, as in the batch run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

// Every column load three times: point loads from record 10 (column type, P,
// x, y) of 128-byte records.
void overload(const fs::path& pc1) {
    std::fstream f(pc1, std::ios::in | std::ios::out | std::ios::binary);
    for (int k = 0; k < 8; ++k) {
        const std::streamoff at = (11 + 4 * k - 1) * 128;
        float v = 0;
        f.seekg(at);
        f.read(reinterpret_cast<char*>(&v), 4);
        v *= 3;
        f.seekp(at);
        f.write(reinterpret_cast<const char*>(&v), 4);
    }
}

TEST(SolverRefusedRun, TheWindowLeavesNoResultOfARefusedCalculation) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_refused_run_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "nonlinear_raft", dir / "nonlinear_raft");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages, true); });
    answer.start(20);
    const fs::path folder = dir / "nonlinear_raft";
    const std::vector<std::string> results = {".PH1", ".PH2", ".PH3", ".PH4", ".PH5", ".PH6", ".PH7",
                                              ".THX", ".THY", ".PW1", ".QUN"};
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "NONLINEAR.PO1").string());
        ASSERT_EQ(solverProject().Proda, "NONLINEAR");
        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);

        all->trigger();
        EXPECT_TRUE(messages.empty()) << messages.front();
        for (const std::string& ext : results) ASSERT_TRUE(fs::exists(folder / ("NONLINEAR" + ext))) << ext;

        std::string loads;
        {
            std::ifstream in(folder / "NONLINEAR.PC1", std::ios::binary);
            loads.assign(std::istreambuf_iterator<char>(in), {});
        }
        overload(folder / "NONLINEAR.PC1");
        messages.clear();
        all->trigger();
        bool refused = false;
        for (const std::string& m : messages) refused |= m.find("قدرة التحمل القصوى") != std::string::npos;
        EXPECT_TRUE(refused) << (messages.empty() ? std::string() : messages.front());
        for (const std::string& ext : results)
            EXPECT_FALSE(fs::exists(folder / ("NONLINEAR" + ext))) << ext << " of the refused run stays";
        for (const char* ext : {".PO1", ".PC1", ".P21", ".BAU", ".PL6"})
            EXPECT_TRUE(fs::exists(folder / (std::string("NONLINEAR") + ext))) << ext << ": the data stay";

        // The loads as they were: every step clicked alone runs again, none
        // refused for a file the refused run wrote or took away.
        std::ofstream(folder / "NONLINEAR.PC1", std::ios::binary | std::ios::trunc) << loads;
        for (int item = 0; item < 28; ++item) {
            QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")");
            if (!a || !a->isVisible()) continue;
            messages.clear();
            a->trigger();
            EXPECT_TRUE(messages.empty()) << "step " << item << ": " << messages.front();
        }
        for (const std::string& ext : results) EXPECT_TRUE(fs::exists(folder / ("NONLINEAR" + ext))) << ext;
    }
    answer.stop();
    fs::remove_all(dir);
}

}  // namespace
