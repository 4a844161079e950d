// The solver's window start-up as its main runs it: no hook of the libraries
// it uses is left empty.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "platform/core/hook_registry.h"
#include "solver/app/program_setup.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += n + " ";
    return s;
}

TEST(SolverStart, LeavesNoHookEmpty) {
    const auto dir = std::filesystem::temp_directory_path() / ("solver_start_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("VORNA_SETTINGS_DIR", dir.c_str(), 1);
    static int argc = 1;
    static char name[] = "solver_app_start_test";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    solver::startSolverGui(app);
    StepRegistry registry;
    solver::registerProgramSteps(registry);
    {
        frmSolver window(registry);
        window.setAskOnClose(false);
        solver::installProgramWindows(window);
        EXPECT_FALSE(plat::hookRegistry().entries().empty());
        EXPECT_TRUE(plat::MissingHooks().empty()) << joined(plat::MissingHooks());
        EXPECT_TRUE(ClsKalder::MissingHooks().empty()) << joined(ClsKalder::MissingHooks());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
