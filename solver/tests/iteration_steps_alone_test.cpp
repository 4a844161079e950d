// Steps run alone after calculate-all, as the menu runs a clicked item: the
// removal of tension leaves every file of the project describing the one
// state it ended in, so each step run alone on the project as calculate-all
// left it, and the steps after it, give the files of the whole run, for every
// method of a slab on soil.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>

#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_dispatcher.h"
#include "solver/iteration/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/register_steps.h"
#include "solver/results/result_step.h"
#include "solver/soilanalysis/register_steps.h"
#include "solver/soilkernel/register_steps.h"
#include "solver/soilsteps/register_steps.h"
#include "solver/tests/fixtures/soil_project.h"

namespace {

using namespace soiltest;

class StepsAlone : public SoilProject {
protected:
    void SetUp() override {
        SoilProject::SetUp();
        registerLoadvectorSteps(registry_);
        registerSoilkernelSteps(registry_);
        registerSoilstepsSteps(registry_);
        registerSoilanalysisSteps(registry_);
        registerMatricesSteps(registry_);
        registerResultsSteps(registry_);
        registerIterationSteps(registry_);
        iterationSettings() = IterationSettings{};
        iterationSettings().OptStart = 5;
    }

    // The raft of 10 x 10 m, 0.5 m thick, on a 10 x 10 net under 3 000 kN at
    // (3, 4) and 1 000 kN at (7.5, 6): on soil without tension its far corner
    // lifts. A slab taken as rigid, the conventional pressure and moduli of
    // the whole plan lift only under a resultant beyond the kern (B / 6):
    // there the 3 000 kN stand at (1.5, 2).
    static Slab raft(int method) {
        Slab s;
        s.name = "R" + std::to_string(method);
        s.header.MethodNo = method;
        s.net = grid_net::GridNet(10, 10, 1.0, 1.0).net();
        s.props.groups = {{0.5f, 3e7f, 0.2f}};
        kalfiles::Boring b;
        b.BoringX = 5;
        b.BoringY = 5;
        kalfiles::BoringLayer l;
        l.LayerDepth = 10;
        l.LayerModulus1 = 2e4f;
        l.LayerModulus2 = 6e4f;
        l.LayerUnitWeight = 18;
        l.LayerPoisson = 0.3f;
        l.LayerDefinition = 1;
        b.Layers = {l};
        s.boring.Borings = {b};
        s.boring.SoilModulus = 2e4f;
        s.boring.SoilPoisson = 0.3f;
        s.boring.BoringKs = {20000};
        s.boring.CiiOption = 2;
        s.boring.CijOption = 2;
        const bool kern = method == 4 || method == 7 || method == 8 || method == 9 || method == 19;
        s.loads.PointLoads = {{1, 3000.f, kern ? 1.5f : 3.f, kern ? 2.f : 4.f}, {1, 1000.f, 7.5f, 6.f}};
        return s;
    }

    // Every file of the project folder with its contents.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& f : fs::directory_iterator(dir_)) {
            std::ifstream in(f.path(), std::ios::binary);
            all[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    // The folder as it was: every file of the state written back, no other.
    void restore(const std::map<std::string, std::string>& state) const {
        for (const auto& f : fs::directory_iterator(dir_))
            if (!state.count(f.path().filename().string())) fs::remove(f.path());
        for (const auto& [name, contents] : state) std::ofstream(dir_ / name, std::ios::binary) << contents;
    }

    StepRegistry registry_;
};

// The files that differ between two states of the folder, named.
std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string text;
    for (const auto& [name, contents] : a) {
        const auto it = b.find(name);
        if (it == b.end()) text += " " + name + " (gone)";
        else if (it->second != contents) text += " " + name;
    }
    for (const auto& [name, contents] : b)
        if (!a.count(name)) text += " " + name + " (new)";
    return text;
}

TEST_F(StepsAlone, EveryStepAloneAfterCalculateAllGivesTheFilesOfTheWholeRun) {
    for (int method : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Slab s = raft(method);
        writeSlab(s);
        solver::OpenHost openHost;
        solverProject().OpenFromLauncher = true;
        const solver::OpenOutcome opened = solver::OpenProjectFile(path(s.name, ".PO1").string(), openHost);
        ASSERT_TRUE(opened.menuEnabled);
        solver::StepHost host;
        solver::StepDispatcher menu(registry_, host);
        menu.applyOpen(opened);
        const size_t before = ui_.messages().size();
        ASSERT_TRUE(menu.RunCalculationStep(solver::kCalculateAllItem).completed);
        // The whole run removed tension, the case the files must agree on.
        int questions = 0;
        for (size_t m = before; m < ui_.messages().size(); ++m)
            questions += ui_.messages()[m].text.find("هل تريد حذف ضغوط التلامس السالبة؟") != std::string::npos;
        EXPECT_GE(questions, 1);
        const auto whole = files();
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu.visible(k)) items.push_back(k);
        for (size_t first = 0; first < items.size(); ++first) {
            SCOPED_TRACE("from step " + std::to_string(items[first]));
            restore(whole);
            for (size_t k = first; k < items.size(); ++k) {
                ASSERT_TRUE(menu.RunCalculationStep(items[k]).completed) << "step " << items[k];
            }
            EXPECT_EQ(differences(whole, files()), "");
        }
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
    }
}

// A slab on a soil continuum whose tension the run removed is solved on the
// nodes' own springs after the lift-off: the summary of a run without windows
// says so, for every such method. A slab on springs anyway (3, 8, 9) and a
// run that keeps the tension (answered No) are not told so.
TEST_F(StepsAlone, ALiftOffOnASoilContinuumIsSaidInTheSummary) {
    for (int method : {1, 2, 3, 5, 6, 7, 8, 9, 17, 18, 19})
        for (int answer : {plat::vbYes, plat::vbNo}) {
            SCOPED_TRACE("method " + std::to_string(method) + (answer == plat::vbNo ? ", No" : ", Yes"));
            const Slab s = raft(method);
            writeSlab(s);
            plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
            plat::ScopedInteraction scope{ui};
            for (int i = 0; i < 200; ++i) ui.expect(answer);
            // The summary goes to standard error, as the batch run writes it.
            std::ostringstream err, summary;
            std::streambuf* const standardError = std::cerr.rdbuf(summary.rdbuf());
            const int code = solver::runCalculateAll(path(s.name, ".PO1").string(), registry_, err);
            std::cerr.rdbuf(standardError);
            ASSERT_EQ(code, 0) << err.str() << summary.str();
            const bool continuum = method != 3 && method != 8 && method != 9;
            EXPECT_EQ(summary.str().find(BasControl::kSpringsAfterLiftOffText) != std::string::npos,
                      continuum && answer == plat::vbYes)
                << summary.str();
            for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        }
}

}  // namespace
