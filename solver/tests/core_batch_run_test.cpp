/*
 * Drives solver::runCalculateAll with stub steps that record their number instead of calculating,
 * and checks its return value together with the text on the error stream: 0 when the offered steps
 * succeeded, 1 when one failed, 2 when the project is refused before a step runs. The later tests
 * work on a temporary copy of an example system to check how a slab is matched to its slab list.
 * Project state is global, so it has to be reset before each run that should start fresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/core/" + name; }

class BatchRun : public ::testing::Test {
protected:
    void SetUp() override {
        // These states are shared by the whole process, so each test starts from fresh ones
        // instead of what the last run left.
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
    // Of the 28 steps registered, just these four are offered for this project, and they run in
    // ascending order.
    EXPECT_EQ(ran, (std::vector<int>{0, 13, 15, 21}));

    StepRegistry partial = all;
    // Adding an empty executor under 15 replaces the recording one, so the step is still offered
    // but cannot succeed.
    partial.add(15, StepExecutor());
    std::ostringstream err2;
    EXPECT_EQ(solver::runCalculateAll(fixture("single/PLATE.PO1"), partial, err2), 1);
    EXPECT_NE(err2.str().find("فشلت الخطوة 15"), std::string::npos) << err2.str();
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

namespace {

namespace fs = std::filesystem;

fs::path systemCopy(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("batch_system_" + name);
    // A folder left by an earlier run goes first, since fs::copy reports an error on files that
    // already exist.
    fs::remove_all(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir);
    return dir;
}

// Maps each file name to its full bytes, so comparing two maps shows a changed, added or removed
// file.
std::map<std::string, std::string> files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        out[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

}  // namespace

// The system a slab belongs to: the ".PO2" beside it whose slab list names it,
// whatever the case of the names; unreadable slab lists hold no slab.
TEST_F(BatchRun, TheSystemOfASlabIsTheSlabListThatNamesIt) {
    const fs::path dir = systemCopy("lookup");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // lookups read the folder.
    std::ofstream(dir / "BROKEN.PO2", std::ios::binary) << "not a slab list\r\n";
    struct Case {
        const char* slab;
        bool inSystem;
    } cases[] = {{"RAFT1", true}, {"RAFT2", true}, {"raft2", true}, {"RAFT3", false}, {"SYSTEM", false}};
    for (const Case& c : cases) {
        const std::string system = solver::systemOfSlab(dir.string() + "/", c.slab);
        EXPECT_EQ(system, c.inSystem ? (dir / "SYSTEM.PO2").string() : std::string()) << c.slab;
    }
    EXPECT_EQ(solver::systemOfSlab((fs::path(VORNA_SOURCE_DIR) / "examples/raft").string() + "/", "RAFT"), "");
    fs::remove_all(dir);
}

// A slab of a system is not calculated alone in a batch: the run is refused
// with a message naming the slab and the system, no step runs and no file changes.
TEST_F(BatchRun, ASlabOfASystemIsNotCalculatedAlone) {
    const fs::path dir = systemCopy("alone");
    const auto before = files(dir);
    for (const char* slab : {"RAFT1", "RAFT2"}) {
        SCOPED_TRACE(slab);
        // SetUp runs once per test, not once per slab, so the second slab needs its own reset
        // here.
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        StepRegistry all;
        std::vector<int> ran;
        for (int i = 0; i < 28; ++i) all.add(i, [&ran, i](StepContext&) { ran.push_back(i); });
        std::ostringstream err;
        EXPECT_EQ(solver::runCalculateAll((dir / (std::string(slab) + ".PO1")).string(), all, err), 2);
        EXPECT_TRUE(ran.empty());
        // With the quotes included, the slab's name inside a file path such as RAFT1.PO1 does not
        // satisfy this.
        EXPECT_NE(err.str().find(std::string("'") + slab + "'"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find((dir / "SYSTEM.PO2").string()), std::string::npos) << err.str();
        EXPECT_TRUE(files(dir) == before) << "a file changed";
    }
    fs::remove_all(dir);
}
