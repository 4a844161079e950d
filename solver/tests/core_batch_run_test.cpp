#include <gtest/gtest.h>

#include <sstream>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/core/" + name; }

class BatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(BatchRun, ExitCodeSaysWhetherEveryOfferedStepSucceeded) {
    StepRegistry all;
    std::vector<int> ran;
    for (int i = 0; i < 28; ++i)
        all.add(i, [&ran, i](StepContext& ctx) {
            ran.push_back(i);
            ctx.computationTime(std::chrono::steady_clock::now());
        });
    std::ostringstream err;
    EXPECT_EQ(solver::runCalculateAll(fixture("single/PLATE.PO1"), all, err), 0) << err.str();
    EXPECT_EQ(ran, (std::vector<int>{0, 13, 15, 21}));

    StepRegistry partial = all;
    partial.add(15, StepExecutor());
    std::ostringstream err2;
    EXPECT_EQ(solver::runCalculateAll(fixture("single/PLATE.PO1"), partial, err2), 1);
    EXPECT_NE(err2.str().find("step 15"), std::string::npos) << err2.str();
    EXPECT_NE(err2.str().find(solver::titleStepCaption(15)), std::string::npos);
}

TEST_F(BatchRun, UnreadableProjectsGiveAClearMessage) {
    StepRegistry none;
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {{"damaged/BAD.PO1", "تعذرت قراءة المشروع"},
                          {"unsafe/SYS.PO2", "تعذرت قراءة المشروع"},
                          {"badsystem/SYS.PO2", "لا يمكن حساب المشروع"},
                          {"single/NOPE.PO1", "ليس ملف مشروع موجوداً"}};
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(solver::runCalculateAll(fixture(c.file), none, err), 2) << c.file;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.file << ": " << err.str();
    }
}

}  // namespace
