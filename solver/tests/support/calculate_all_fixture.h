#pragma once
// A test that runs calculate-all, as "--calculate-all" does, on projects it
// writes into a folder of its own (removed afterwards), with a settings folder
// of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "solver/app/program_setup.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace solvertest {

class CalculateAllTest : public ::testing::Test {
protected:
    // folder: the name of the test's folder below the test configuration folder.
    explicit CalculateAllTest(std::string folder) : folder_(std::move(folder)) {}
    void SetUp() override {
        dir_ = std::filesystem::path(VORNA_TEST_CONFIG) / (folder_ + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        solver::registerProgramSteps(registry_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Calculate-all of project; the messages it gave in messages_, its standard error in err_.
    int calculate(const std::filesystem::path& project) {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        plat::ScriptedInteraction ui(plat::ScriptedInteraction::Mode::Batch);
        plat::ScopedInteraction scope(ui);
        std::ostringstream err;
        const int rc = solver::runCalculateAll(project.string(), registry_, err);
        messages_.clear();
        for (const plat::MessageRequest& m : ui.messages()) messages_ += m.text + "\n";
        err_ = err.str();
        return rc;
    }

    std::string folder_;
    std::filesystem::path dir_;
    StepRegistry registry_;
    std::string messages_, err_;
};

}  // namespace solvertest
