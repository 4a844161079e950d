// Steps run alone after calculate-all, as the menu runs a clicked item: the
// removal of tension leaves every file of the project describing the one
// state it ended in, so each step run alone on the project as calculate-all
// left it, and the steps after it, give the files of the whole run, for every
// method of a slab on soil.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "files/browser/project_list.h"
#include "files/codecs/calculation_record.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_dispatcher.h"
#ifdef VORNA_HAVE_DESIGN
#include "solver/design/register_steps.h"
#endif
#include "solver/iteration/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/register_steps.h"
#include "solver/results/control_step.h"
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
    static Slab raft(int method, int cells = 10) {
        Slab s;
        s.name = "R" + std::to_string(method);
        s.header.MethodNo = method;
        s.net = grid_net::GridNet(cells, cells, 10.0 / cells, 10.0 / cells).net();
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

    // The project opened as the solver opens it, its menu in menu_; false
    // when the menu stays off.
    bool openMenu(const fs::path& project) {
        solver::OpenHost openHost;
        solverProject().OpenFromLauncher = true;
        const solver::OpenOutcome opened = solver::OpenProjectFile(project.string(), openHost);
        if (!opened.menuEnabled) return false;
        menu_.emplace(registry_, host_);
        menu_->applyOpen(opened);
        return true;
    }

    StepRegistry registry_;
    solver::StepHost host_;
    std::optional<solver::StepDispatcher> menu_;
};

// Every step of the solver, as the program registers them.
void registerSteps(StepRegistry& r) {
    registerLoadvectorSteps(r);
    registerSoilkernelSteps(r);
    registerSoilstepsSteps(r);
    registerSoilanalysisSteps(r);
    registerMatricesSteps(r);
    registerResultsSteps(r);
    registerIterationSteps(r);
#ifdef VORNA_HAVE_DESIGN
    registerDesignSteps(r);
#endif
}

// The files that differ between two states of the folder, named; the record
// of the calculation, which tells when each step ran, is not among them.
std::string differences(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    std::string text;
    for (const auto& [name, contents] : a) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".PDG") continue;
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
        ASSERT_TRUE(openMenu(path(s.name, ".PO1")));
        solver::StepDispatcher& menu = *menu_;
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

// Files written beside the work (the soil and band matrices) may end while a
// later step runs: the record of calculate-all still names the step that
// wrote each file, as the steps run one by one (each ending with its writes)
// name it, and holds the same digests.
TEST_F(StepsAlone, TheRecordOfCalculateAllNamesTheStepThatWroteEachFile) {
    for (int method : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Slab s = raft(method);
        writeSlab(s);
        const auto input = files();
        ASSERT_TRUE(openMenu(path(s.name, ".PO1")));
        solver::StepDispatcher& menu = *menu_;
        ASSERT_TRUE(menu.RunCalculationStep(solver::kCalculateAllItem).completed);
        const auto whole = kalfiles::readCalculationLog(path(s.name, ".PDG").string());
        ASSERT_TRUE(whole && whole->ordered);
        restore(input);
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu.visible(k)) ASSERT_TRUE(menu.RunCalculationStep(k).completed) << "step " << k;
        const auto oneByOne = kalfiles::readCalculationLog(path(s.name, ".PDG").string());
        ASSERT_TRUE(oneByOne);
        EXPECT_EQ(whole->files, oneByOne->files);
        for (const auto& [name, writer] : oneByOne->writers) {
            const auto it = whole->writers.find(name);
            EXPECT_TRUE(it != whole->writers.end() && it->second == writer)
                << name << ": written by step " << writer << ", calculate-all names "
                << (it == whole->writers.end() ? -1 : it->second);
        }
        EXPECT_EQ(whole->writers.size(), oneByOne->writers.size());
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
    }
}

// The mark of a status line in a session's log.
constexpr const char* kStatusMark = "status: ";

// The items of a command line run on a project opened in a process of their
// own, as a new session of the program runs clicks: nothing of the run that
// made the files is in memory. Run by the test below; exit 0 when every item
// completed, 3 when one was refused.
TEST(StepsAloneChild, RunsTheItemsOnTheProjectInAFreshProcess) {
    const char* project = std::getenv("STEPS_ALONE_PROJECT");
    const char* items = std::getenv("STEPS_ALONE_ITEMS");
    if (!project || !items) GTEST_SKIP() << "run by EveryStepAloneInANewSessionKeepsTheWholeRunsFiles";
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scope{ui};
    StepRegistry registry;
    registerSteps(registry);
    solverProject().DataDir = fs::path(project).parent_path().string() + "/";
    solver::OpenHost openHost;
    solverProject().OpenFromLauncher = true;
    const solver::OpenOutcome opened = solver::OpenProjectFile(project, openHost);
    if (!opened.menuEnabled) std::_Exit(4);
    solver::StepHost host;
    solver::StepDispatcher menu(registry, host);
    menu.applyOpen(opened);
    std::istringstream list(items);
    int code = 0;
    std::vector<std::string> statuses;  // the status line each command ended with
    for (int item; list >> item;) {
        const bool completed = menu.RunCalculationStep(item).completed;
        if (!ui.status().empty()) statuses.push_back(ui.status());
        if (!completed) {
            code = 3;
            break;
        }
    }
    for (const auto& m : ui.messages()) std::cerr << m.text << "\n";
    for (const std::string& s : statuses) std::cerr << kStatusMark << s << "\n";
    std::fflush(nullptr);
    std::_Exit(code);
}

// The program file of this process, for the sessions of the test below.
std::string thisProgram() { return fs::read_symlink("/proc/self/exe").string(); }

// Runs the items in a new process; its exit code.
int runInNewSession(const fs::path& project, const std::vector<int>& items, std::string& log) {
    std::string list;
    for (int i : items) list += (list.empty() ? "" : " ") + std::to_string(i);
    const fs::path out = project.parent_path().parent_path() / (project.parent_path().filename().string() + ".log");
    const std::string command = "STEPS_ALONE_PROJECT='" + project.string() + "' STEPS_ALONE_ITEMS='" + list + "' '" +
                                thisProgram() +
                                "' --gtest_filter=StepsAloneChild.RunsTheItemsOnTheProjectInAFreshProcess > '" +
                                out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), {});
    fs::remove(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// For every method of a slab on soil: after calculate-all, each step alone and
// each step followed by the next, in a new session, gives calculate-all's files
// byte for byte, or is refused and keeps every file as it was; the two states
// of a removal of tension never stand side by side.
TEST_F(StepsAlone, EveryStepAloneInANewSessionKeepsTheWholeRunsFiles) {
    for (int method : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19}) {
        SCOPED_TRACE("method " + std::to_string(method));
        const Slab s = raft(method);
        writeSlab(s);
        ASSERT_TRUE(openMenu(path(s.name, ".PO1")));
        solver::StepDispatcher& menu = *menu_;
        const size_t before = ui_.messages().size();
        ASSERT_TRUE(menu.RunCalculationStep(solver::kCalculateAllItem).completed);
        int questions = 0;
        for (size_t m = before; m < ui_.messages().size(); ++m)
            questions += ui_.messages()[m].text.find("هل تريد حذف ضغوط التلامس السالبة؟") != std::string::npos;
        EXPECT_GE(questions, 1) << "the whole run removed tension";
        const auto whole = files();
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu.visible(k)) items.push_back(k);
        std::vector<std::vector<int>> commands;
        for (size_t k = 0; k < items.size(); ++k) {
            commands.push_back({items[k]});
            if (k + 1 < items.size()) commands.push_back({items[k], items[k + 1]});
        }
        for (const std::vector<int>& command : commands) {
            std::string name;
            for (int i : command) name += " " + std::to_string(i);
            SCOPED_TRACE("items" + name);
            restore(whole);
            std::string log;
            const int code = runInNewSession(path(s.name, ".PO1"), command, log);
            EXPECT_TRUE(code == 0 || code == 3) << code << "\n" << log;
            EXPECT_EQ(differences(whole, files()), "") << (code == 3 ? "refused, " : "completed, ") << log;
        }
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
    }
}

// The step a refusal names to run first ("بدءاً من" and its caption), or -1.
int namedFirstStep(const std::string& log, const std::vector<int>& items) {
    const size_t at = log.find("بدءاً من \"");
    if (at == std::string::npos) return -1;
    const size_t from = at + std::string("بدءاً من \"").size();
    const std::string named = log.substr(from, log.find('"', from) - from);
    for (int k : items)
        if (solver::titleStepCaption(k) == named) return k;
    return -1;
}

// The projects whose analysis ends in a nonlinear step (the piled raft of
// method 2, the nonlinear soil of method 3): after
// calculate-all, every pair of steps and the sequences that leave the
// nonlinear step out, each in a new session, give calculate-all's files, or
// are refused naming a step from which the steps in order give them again.
TEST_F(StepsAlone, EverySequenceOfANonlinearProjectGivesTheWholeRunOrNamesTheStepToRunFirst) {
    struct Case {
        const char* example;
        const char* name;
        int method;
    };
    for (const Case& c : {Case{"piled_raft", "PILED", 2},
                          Case{"nonlinear_raft", "NONLINEAR", 3}}) {
        SCOPED_TRACE(std::string(c.example) + ", method " + std::to_string(c.method));
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
            fs::copy_file(f.path(), dir_ / f.path().filename());
        const fs::path project = path(c.name, ".PO1");
        kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(project.string());
        header.MethodNo = c.method;
        kalfiles::writeMethodHeader(project.string(), header);
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto whole = files();
        ASSERT_TRUE(openMenu(project));
        solver::StepDispatcher& menu = *menu_;
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu.visible(k)) items.push_back(k);
        ASSERT_TRUE(menu.visible(19) || menu.visible(20));
        std::vector<std::vector<int>> commands;
        for (size_t a = 0; a < items.size(); ++a)
            for (size_t b = a + 1; b < items.size(); ++b) commands.push_back({items[a], items[b]});
        // The sequences without the nonlinear step, from each step on.
        const int nonlinear = menu.visible(20) ? 20 : 19;
        for (size_t a = 0; a < items.size(); ++a) {
            std::vector<int> without;
            for (size_t k = a; k < items.size(); ++k)
                if (items[k] != nonlinear) without.push_back(items[k]);
            if (items[a] < nonlinear && without.size() > 1) commands.push_back(without);
        }
        int refused = 0;
        for (const std::vector<int>& command : commands) {
            std::string name;
            for (int i : command) name += " " + std::to_string(i);
            SCOPED_TRACE("items" + name);
            restore(whole);
            const int code = runInNewSession(project, command, log);
            ASSERT_TRUE(code == 0 || code == 3) << code << "\n" << log;
            // Completed: the steps after the last one run give the whole
            // run's files; refused: the steps from the one named give them.
            int first = command.back() + 1;
            if (code == 3) {
                ++refused;
                first = namedFirstStep(log, items);
                ASSERT_GE(first, 0) << log;
            }
            std::vector<int> rest;
            for (int k : items)
                if (k >= first) rest.push_back(k);
            std::string again;
            if (!rest.empty()) ASSERT_EQ(runInNewSession(project, rest, again), 0) << log << "\n" << again;
            EXPECT_EQ(differences(whole, files()), "") << log << "\n" << again;
        }
        EXPECT_GE(refused, 1) << "a sequence without the nonlinear step is refused";
    }
}

// Methods 5 and 17 solve the plate within the soil's band and carry the rest
// of the soil by the settlements of the cycle before: their balance may miss
// by what the last change explains. The result steps clicked in a new session
// after calculate-all take that change from the files, whether the iteration
// ended by accuracy or by its cycle count, and give the whole run's files.
TEST_F(StepsAlone, TheResultStepsInANewSessionAcceptTheIterationsOwnMiss) {
    for (int method : {5, 17})
        for (int cycles : {0, 3}) {
            SCOPED_TRACE("method " + std::to_string(method) + (cycles ? ", 3 cycles" : ", by accuracy"));
            Slab s = raft(method);
            // The whole plan pressed: no tension, the iteration's own solution stays.
            s.loads.PointLoads.clear();
            s.loads.DistLoads = {{40, 0, 0, 10, 10}};
            writeSlab(s);
            iterationSettings() = IterationSettings{};
            iterationSettings().OptStart = cycles ? 6 : 5;
            iterationSettings().INr = cycles ? cycles : 10;
            ASSERT_TRUE(openMenu(path(s.name, ".PO1")));
            solver::StepDispatcher& menu = *menu_;
            ASSERT_TRUE(menu.RunCalculationStep(solver::kCalculateAllItem).completed);
            EXPECT_TRUE(fs::exists(path(s.name, BasControl::kIterationChangeExtension)));
            const auto whole = files();
            int ran = 0;
            for (int k = 19; k < solver::kSeparatorItem; ++k) {
                if (!menu.visible(k)) continue;
                SCOPED_TRACE("item " + std::to_string(k));
                ++ran;
                restore(whole);
                std::string log;
                EXPECT_EQ(runInNewSession(path(s.name, ".PO1"), {k}, log), 0) << log;
                EXPECT_EQ(differences(whole, files()), "") << log;
            }
            EXPECT_GE(ran, 1);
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

namespace {

// An edit of one data file of a project, as the data editor stores it
// through the file's codec.
struct DataEdit {
    const char* example;
    const char* name;
    const char* file;  // the extension edited
    int firstReader;   // the first step of the project that reads it
    std::function<void(const fs::path& file, int32_t nodes)> edit;
};

std::vector<DataEdit> dataEdits() {
    return {
        // A column load from 1100 to 1200 kN.
        {"raft", "RAFT", ".PC1", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::SlabLoads l = kalfiles::readSlabLoads(f.string());
             for (auto& p : l.PointLoads)
                 if (std::abs(p.P - 1100) < 1) {
                     p.P = 1200;
                     break;
                 }
             kalfiles::writeSlabLoads(f.string(), l);
         }},
        {"raft", "RAFT", ".P21", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(f.string(), 0);
             d.groups.at(0).thickness *= 1.2f;
             kalfiles::writeSlabProperties(f.string(), d);
         }},
        {"raft", "RAFT", ".PL6", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::FeNetData net = kalfiles::readFeNet(f.string());
             net.nodes.at(net.nodes.size() / 2).X += 0.05f;
             kalfiles::writeFeNet(f.string(), net);
         }},
        {"sprung_raft", "SPRUNG", ".BAU", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::BoringData d = kalfiles::readBoringFile(f.string()).Data;
             for (auto& b : d.Borings)
                 for (auto& l : b.Layers) l.LayerModulus1 *= 2, l.LayerModulus2 *= 2;
             d.SoilModulus *= 2;
             kalfiles::writeBoringFile(f.string(), d);
         }},
        {"sprung_raft", "SPRUNG", ".P35", 13,
         [](const fs::path& f, int32_t) {
             kalfiles::SpringFileData d = kalfiles::readSprings(f.string(), kalfiles::SupportVariant::Slab);
             for (auto& s : d.springs) s.vertical *= 2;
             kalfiles::writeSprings(f.string(), kalfiles::SupportVariant::Slab, d);
         }},
        // A spring added.
        {"sprung_raft", "SPRUNG", ".P35", 13,
         [](const fs::path& f, int32_t nodes) {
             kalfiles::SpringFileData d = kalfiles::readSprings(f.string(), kalfiles::SupportVariant::Slab);
             d.springs.push_back({nodes / 2, 0, 5e4f, 0, 0, 0});
             kalfiles::writeSprings(f.string(), kalfiles::SupportVariant::Slab, d);
         }},
        {"sprung_raft", "SPRUNG", ".PV1", 11,
         [](const fs::path& f, int32_t nodes) {
             std::vector<float> v = kalfiles::readNodeValues(f.string(), nodes);
             for (float& x : v) x *= 1.5f;
             kalfiles::writeNodeValues(f.string(), v);
         }},
        {"piled_raft", "PILED", ".PIL", 5,
         [](const fs::path& f, int32_t) {
             kalfiles::PileData d = kalfiles::readPiles(f.string());
             for (auto& g : d.groups) g.Df *= 1.2f;
             kalfiles::writePiles(f.string(), d);
         }},
        // The column loads of a nonlinear soil, 10 % more.
        {"nonlinear_raft", "NONLINEAR", ".PC1", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::SlabLoads l = kalfiles::readSlabLoads(f.string());
             for (auto& p : l.PointLoads) p.P *= 1.1f;
             kalfiles::writeSlabLoads(f.string(), l);
         }},
        {"slab_floor", "FLOOR", ".P31", 0,
         [](const fs::path& f, int32_t) {
             kalfiles::SupportFileData d = kalfiles::readSupports(f.string(), kalfiles::SupportVariant::Slab);
             d.supports.at(0).w = "0.5";
             kalfiles::writeSupports(f.string(), kalfiles::SupportVariant::Slab, d);
         }},
    };
}

}  // namespace

// After calculate-all, one data file edited as the data editor stores it:
// each step alone in a new session whose earlier steps read the file is
// refused, naming the first of them, and changes no file; the steps before it
// run. The steps in order from the one named give calculate-all's files of
// the edited data.
TEST_F(StepsAlone, AfterADataEditEachStepAloneIsRefusedNamingTheFirstReaderAndTheStepsFromItGiveTheWholeRun) {
    for (const DataEdit& c : dataEdits()) {
        SCOPED_TRACE(std::string(c.example) + " " + c.file);
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
            fs::copy_file(f.path(), dir_ / f.path().filename());
        const fs::path project = path(c.name, ".PO1");
        const int32_t nodes = static_cast<int32_t>(kalfiles::readFeNet(path(c.name, ".PL6").string()).nodes.size());
        ASSERT_TRUE(openMenu(project));
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu_->visible(k)) items.push_back(k);
        const int first = c.firstReader >= 0 ? c.firstReader : items.front();
        ASSERT_NE(std::find(items.begin(), items.end(), first), items.end());
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto whole = files();
        // Calculate-all of the edited data, from the input alone.
        std::map<std::string, std::string> input;
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
            input[f.path().filename().string()] = whole.at(f.path().filename().string());
        restore(input);
        c.edit(path(c.name, c.file), nodes);
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto expected = files();
        auto results = expected;
        results.erase(path(c.name, c.file).filename().string());
        results[path(c.name, c.file).filename().string()] = whole.at(path(c.name, c.file).filename().string());
        ASSERT_NE(differences(whole, results), "") << "the edit changed no result";

        restore(whole);
        c.edit(path(c.name, c.file), nodes);
        const auto edited = files();
        for (int n : items) {
            SCOPED_TRACE("step " + std::to_string(n));
            restore(edited);
            const int code = runInNewSession(project, {n}, log);
            if (n <= first) {
                EXPECT_EQ(code, 0) << log;
                continue;
            }
            ASSERT_EQ(code, 3) << log;
            EXPECT_EQ(namedFirstStep(log, items), first) << log;
            EXPECT_NE(log.find(path(c.name, c.file).filename().string()), std::string::npos) << log;
            EXPECT_TRUE(files() == edited) << "a file was changed or deleted:" << differences(edited, files());
        }
        restore(edited);
        std::vector<int> rest;
        for (int k : items)
            if (k >= first) rest.push_back(k);
        ASSERT_EQ(runInNewSession(project, rest, log), 0) << log;
        EXPECT_EQ(differences(expected, files()), "") << log;
    }
}

// A calculation file that a step reads, deleted after calculate-all: the step
// alone in a new session is refused naming the file, and changes nothing.
// The settlements of the nonlinear soil (method 3) that the result step reads,
// and the mark of a removal of tension that the subgrade moduli follow.
TEST_F(StepsAlone, AStepAloneWhoseCalculationFileIsDeletedIsRefusedNamingIt) {
    struct Case {
        const char* example;
        const char* name;
        int method;
        const char* deleted;
        int step;
    };
    for (const Case& c : {Case{"nonlinear_raft", "NONLINEAR", 3, ".PH1", 21}, Case{"", "R8", 8, ".PNR", 4},
                          Case{"", "R9", 9, ".PNR", 4}}) {
        SCOPED_TRACE(std::string(c.name) + " without " + c.deleted);
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        if (*c.example) {
            for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
                fs::copy_file(f.path(), dir_ / f.path().filename());
            const fs::path po1 = path(c.name, ".PO1");
            kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(po1.string());
            header.MethodNo = c.method;
            kalfiles::writeMethodHeader(po1.string(), header);
        } else {
            writeSlab(raft(c.method));
        }
        const fs::path project = path(c.name, ".PO1");
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        ASSERT_TRUE(fs::exists(path(c.name, c.deleted))) << log;
        ASSERT_TRUE(openMenu(project));
        ASSERT_TRUE(menu_->visible(c.step));
        fs::remove(path(c.name, c.deleted));
        const auto kept = files();
        EXPECT_EQ(runInNewSession(project, {c.step}, log), 3) << log;
        EXPECT_NE(log.find(path(c.name, c.deleted).filename().string()), std::string::npos) << log;
        EXPECT_TRUE(files() == kept) << differences(kept, files());
    }
}

// Calculate-all from the command line cancelled at the first, second, ...
// look for a cancel, up to one inside the iteration: reported as a cancel
// naming the step (exit 3), every file of the run before as it was, the
// record and the mark of the removal of tension too, so that a step alone
// then runs as after the run before.
TEST_F(StepsAlone, ACancelledCalculateAllIsACancelAndLeavesEveryFileAndTheRecordAsFound) {
    for (int method : {5, 1}) {
        SCOPED_TRACE("method " + std::to_string(method));
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        const Slab s = raft(method);
        writeSlab(s);
        const fs::path project = path(s.name, ".PO1");
        ASSERT_TRUE(openMenu(project));
        ASSERT_TRUE(menu_->RunCalculationStep(solver::kCalculateAllItem).completed);
        const auto whole = files();
        ASSERT_TRUE(whole.count(s.name + ".PNR")) << "the run removed tension";
        int last = -1;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu_->visible(k)) last = k;
        std::set<int> cancelledIn;
        for (int at : {0, 1, 2, 4, 8, 16, 32, 64}) {
            SCOPED_TRACE("cancel at look " + std::to_string(at));
            restore(whole);
            std::ostringstream err;
            int code = 0;
            {
                plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
                plat::ScopedInteraction scope{ui};
                ui.cancelWaitAfter(at);
                StepRegistry registry;
                registerSteps(registry);
                solverProject() = SolverProjectState{};
                code = solver::runCalculateAll(project.string(), registry, err);
                for (const auto& m : ui.messages()) err << m.text << "\n";
            }
            if (code == 0) break;
            ASSERT_EQ(code, 3) << err.str();
            EXPECT_NE(err.str().find("أوقف المستخدم"), std::string::npos) << err.str();
            for (int k = 0; k < solver::kSeparatorItem; ++k)
                if (err.str().find("في الخطوة " + std::to_string(k) + " ") != std::string::npos) cancelledIn.insert(k);
            EXPECT_TRUE(files() == whole) << "changed:" << differences(whole, files())
                                          << (files().at(s.name + ".PDG") == whole.at(s.name + ".PDG") ? "" : " the record");
            std::string log;
            EXPECT_EQ(runInNewSession(project, {last}, log), 0) << log;
            EXPECT_EQ(differences(whole, files()), "") << log;
        }
        EXPECT_TRUE(method != 5 || cancelledIn.count(16)) << "no cancel inside the iteration";
    }
}

// A limit-depth choice written by hand beside a project that asks for the
// limit depth: calculate-all reaches the limit-depth step, which writes the
// effective-depth file of each chosen boring (slab + boring number + ".LD1")
// and none for a boring left out.
TEST_F(StepsAlone, AHandMadeLimitDepthListGivesTheEffectiveDepthOfEachChosenBoring) {
    for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft"))
        fs::copy_file(f.path(), dir_ / f.path().filename());
    const fs::path project = path("LAYERED", ".PO1");
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(project.string());
    header.flags[kalfiles::FlagLimitDepth] = 1;
    kalfiles::writeMethodHeader(project.string(), header);
    const size_t borings = kalfiles::readBoringFile(path("LAYERED", ".BAU").string()).Data.Borings.size();
    ASSERT_GE(borings, 1u);
    std::ofstream ldh(path("LAYERED", ".LDH"), std::ios::binary);
    ldh << "0.5\r\n0.2\r\n";
    for (size_t k = 1; k <= borings; ++k) ldh << (k == borings && borings > 1 ? "N" : "J") << "\r\n";
    ldh << "SlabCenter\r\n0\r\n0\r\n";
    ldh.close();
    ASSERT_TRUE(openMenu(project));
    ASSERT_TRUE(menu_->visible(3)) << "the limit-depth step is offered";
    std::string log;
    ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
    for (size_t k = 1; k <= borings; ++k) {
        const fs::path ld1 = path("LAYERED" + std::to_string(k), ".LD1");
        const bool chosen = !(k == borings && borings > 1);
        EXPECT_EQ(fs::exists(ld1), chosen) << ld1 << "\n" << log;
        if (chosen && fs::exists(ld1)) EXPECT_GT(fs::file_size(ld1), 0u);
    }
}

// The projects whose analysis ends in a nonlinear step, after calculate-all:
// a linear solution, or the piles' start, written by a step alone under the
// nonlinear results would leave the files of two analyses. Each step alone in
// a new session either gives calculate-all's files or is refused before it
// writes anything (every byte of the folder as it was, the record too), in
// Arabic, naming the file and the step to run first; the steps in order from
// that one, and from the first step, each clicked alone, give calculate-all's
// files again.
TEST_F(StepsAlone, EachStepAloneOfANonlinearProjectGivesTheWholeRunOrIsRefusedWritingNothing) {
    struct Case {
        const char* example;  // empty: the raft of the fixture on nonlinear soil
        const char* name;
        int method;
        bool pressed;              // the raft's whole plan pressed, else its corner lifts
        std::vector<int> refused;  // the steps that must be refused alone
    };
    // After a removal of tension the linear solution alone runs the later
    // steps again; the nonlinear analysis would start from the removal's state.
    const std::vector<Case> cases = {
        {"piled_raft", "PILED", 2, true, {5, 6, 8, 13, 14}},
        {"nonlinear_raft", "NONLINEAR", 3, true, {4, 13, 15}},
        {"", "R1", 1, true, {14}},
        {"", "R2", 2, true, {14}},
        {"", "R1", 1, false, {19}},
        {"", "R2", 2, false, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(*c.example ? c.example : c.pressed ? "pressed raft" : "lifting raft") + ", method " +
                     std::to_string(c.method));
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        if (*c.example) {
            for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
                fs::copy_file(f.path(), dir_ / f.path().filename());
            kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(path(c.name, ".PO1").string());
            header.MethodNo = c.method;
            kalfiles::writeMethodHeader(path(c.name, ".PO1").string(), header);
        } else {
            Slab s = raft(c.method);
            if (c.pressed) {
                s.loads.PointLoads.clear();
                s.loads.DistLoads = {{40, 0, 0, 10, 10}};
            }
            s.header.flags[kalfiles::FlagNonlinearSoil] = 1;
            s.boring.Borings.at(0).Layers.at(0).LayerFriction = 25;
            s.boring.Borings.at(0).Layers.at(0).LayerCohesion = 5;
            s.boring.SoilFriction = 25;
            s.boring.SoilCohesion = 5;
            writeSlab(s);
        }
        const fs::path project = path(c.name, ".PO1");
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto whole = files();
        ASSERT_TRUE(openMenu(project));
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu_->visible(k)) items.push_back(k);
        ASSERT_TRUE(menu_->visible(19) || menu_->visible(20));
        std::set<int> refused;
        for (int n : items) {
            SCOPED_TRACE("step " + std::to_string(n));
            restore(whole);
            const int code = runInNewSession(project, {n}, log);
            ASSERT_TRUE(code == 0 || code == 3) << code << "\n" << log;
            if (code == 0) {
                EXPECT_EQ(differences(whole, files()), "") << log;
                continue;
            }
            refused.insert(n);
            EXPECT_TRUE(files() == whole) << "a refusal changed" << differences(whole, files()) << "\n" << log;
            EXPECT_NE(log.find("لم يتغير أي ملف"), std::string::npos) << log;
            const int first = namedFirstStep(log, items);
            ASSERT_GE(first, 0) << log;
            ASSERT_LT(first, n) << log;
            // After a removal of tension the step named runs the later ones after it.
            std::vector<int> rest;
            for (int k : items)
                if (k == first || (k > first && c.pressed)) rest.push_back(k);
            ASSERT_EQ(runInNewSession(project, rest, log), 0) << log;
            EXPECT_EQ(differences(whole, files()), "") << log;
        }
        for (int n : c.refused) EXPECT_TRUE(refused.count(n)) << "step " << n << " ran alone";
        // A step alone whose file the nonlinear step wrote last names that file.
        const int overwriting = c.refused.front();
        restore(whole);
        runInNewSession(project, {overwriting}, log);
        const std::string ext = *c.example ? (c.method == 2 ? ".PEI" : ".PW1") : ".PG1";
        EXPECT_NE(log.find(path(c.name, ext).string()), std::string::npos) << log;
        if (!c.pressed) continue;
        restore(whole);
        ASSERT_EQ(runInNewSession(project, items, log), 0) << "the steps clicked in order:\n" << log;
        EXPECT_EQ(differences(whole, files()), "") << log;
    }
}

// A raft with one column at its centre (its loads' moments and their terms all
// zero) under every method: calculate-all ends with the loads balanced by the
// method's own pressures and reactions. Statics: sum q A = P, and about the
// centroid sum q A x = sum q A y = 0 by symmetry, to a small share of P times
// the half-diagonal (5 sqrt 2 m, the largest lever of the 10 x 10 m plan).
TEST_F(StepsAlone, EveryMethodBalancesACentralColumnWhoseMomentsAreZero) {
    for (int method : {1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19}) {
        SCOPED_TRACE("method " + std::to_string(method));
        Slab s = raft(method);
        s.loads.PointLoads = {{1, 4000.f, 5.f, 5.f}};
        writeSlab(s);
        ASSERT_TRUE(openMenu(path(s.name, ".PO1")));
        const solver::StepCommandResult r = menu_->RunCalculationStep(solver::kCalculateAllItem);
        std::string said;
        for (const auto& m : ui_.messages()) said += m.text + "\n";
        ASSERT_TRUE(r.completed) << said;
        const BasControl::ControlSums& sums = BasControl::lastControlSums();
        ASSERT_EQ(sums.count(), 1);
        const double P = sums.TotalLoad[1], extent = 5 * std::sqrt(2.0);
        EXPECT_NEAR(sums.Extent[1], extent, 1e-4);
        EXPECT_GT(P, 4000 - 1e-3);
        EXPECT_NEAR(sums.TotalContactForce[1], P, 1e-3 * P);
        EXPECT_NEAR(sums.MxLoads[1], 0, 1e-9 * P * extent);
        EXPECT_NEAR(sums.MyLoads[1], 0, 1e-9 * P * extent);
        // the loads' moments have no terms: nothing of their own to measure a miss on
        EXPECT_EQ(sums.MxLoadScale[1], 0);
        EXPECT_EQ(sums.MyLoadScale[1], 0);
        EXPECT_NEAR(sums.MxContact[1], 0, 1e-3 * P * extent);
        EXPECT_NEAR(sums.MyContact[1], 0, 1e-3 * P * extent);
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
    }
}

namespace {

// The status lines a session's commands ended with.
std::vector<std::string> statusLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(kStatusMark, 0) == 0) lines.push_back(line.substr(std::string(kStatusMark).size()));
    return lines;
}

// A project of the examples with its method, and an edit of one data file.
struct AnalysisCase {
    const char* example;
    const char* name;
    int method;  // 0: the example's own
    DataEdit edit;
};

std::vector<AnalysisCase> analysisCases() {
    std::vector<AnalysisCase> cases;
    for (const DataEdit& e : dataEdits()) {
        const std::string ex = e.example;
        const std::string file = e.file;
        // the raft of a linear analysis, the nonlinear soil, the nonlinear piled raft
        if (ex == "raft" && file == ".PC1") cases.push_back({e.example, e.name, 0, e});
        if (ex == "nonlinear_raft") cases.push_back({e.example, e.name, 3, e});
        if (ex == "piled_raft") cases.push_back({e.example, e.name, 2, e});
    }
    return cases;
}

}  // namespace

class LaterResults : public StepsAlone {
protected:
    // The example copied into the folder alone, with the case's method.
    fs::path copyExample(const AnalysisCase& c) {
        for (const auto& f : fs::directory_iterator(dir_)) fs::remove(f.path());
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
            fs::copy_file(f.path(), dir_ / f.path().filename());
        const fs::path project = path(c.name, ".PO1");
        if (c.method) {
            kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(project.string());
            header.MethodNo = c.method;
            kalfiles::writeMethodHeader(project.string(), header);
        }
        return project;
    }
    std::map<std::string, std::string> inputOf(const AnalysisCase& c, const std::map<std::string, std::string>& all) {
        std::map<std::string, std::string> input;
        for (const auto& f : fs::directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples" / c.example))
            input[f.path().filename().string()] = all.at(f.path().filename().string());
        return input;
    }
};

// After calculate-all and an edit of a data file, the steps clicked in order
// from the first that reads it up to the one before the nonlinear analysis
// (on a linear project: before the solution of the equations), then a later step clicked past
// the skipped one, each in a new session: the first click changed its files,
// so the older results of every step after it went, and said so on the
// status line; the later step is refused naming the skipped one. The folder
// then holds the files of the steps in order up to the last one clicked, of
// the edited data alone, byte for byte as a fresh folder's, and the record
// names no writer or run after that step. The remaining steps clicked in
// order give calculate-all's files of the edited data.
TEST_F(LaterResults, AStepSkippedAfterADataEditLeavesNoOlderResultsBesideTheNewOnes) {
    for (const AnalysisCase& c : analysisCases()) {
        SCOPED_TRACE(std::string(c.example) + " " + c.edit.file);
        const fs::path project = copyExample(c);
        const int32_t nodes = static_cast<int32_t>(kalfiles::readFeNet(path(c.name, ".PL6").string()).nodes.size());
        ASSERT_TRUE(openMenu(project));
        std::vector<int> items;
        for (int k = 0; k < solver::kSeparatorItem; ++k)
            if (menu_->visible(k)) items.push_back(k);
        // the nonlinear analysis, else the solution (of either matrix)
        const int skipped = menu_->visible(20) ? 20 : menu_->visible(19) ? 19 : menu_->visible(14) ? 14 : 15;
        std::string offered;
        for (int k : items) offered += " " + std::to_string(k);
        SCOPED_TRACE("steps" + offered);
        ASSERT_TRUE(menu_->visible(skipped));
        ASSERT_EQ(c.method != 0, skipped >= 19) << "the nonlinear step is offered for a nonlinear case only";
        int last = -1, clicked = -1;
        for (int k : items) {
            if (k < skipped) last = k;
            if (k > skipped && clicked < 0) clicked = k;
        }
        ASSERT_GE(last, c.edit.firstReader);
        ASSERT_GE(clicked, 0);
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto whole = files();
        ASSERT_FALSE(whole.count(std::string(c.name) + ".PNR")) << "a removal of tension runs the later steps itself";
        std::vector<int> upToLast, rest;
        for (int k : items) (k <= last ? upToLast : rest).push_back(k);
        // Calculate-all, and the steps in order up to the last clicked, of the
        // edited data in a folder of the input alone.
        const auto input = inputOf(c, whole);
        restore(input);
        c.edit.edit(path(c.name, c.edit.file), nodes);
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto expected = files();
        restore(input);
        c.edit.edit(path(c.name, c.edit.file), nodes);
        ASSERT_EQ(runInNewSession(project, upToLast, log), 0) << log;
        const auto partial = files();
        ASSERT_NE(differences(partial, expected), "") << "the later steps write files of their own";

        restore(whole);
        c.edit.edit(path(c.name, c.edit.file), nodes);
        std::vector<int> clicks;
        for (int k : upToLast)
            if (k >= c.edit.firstReader) clicks.push_back(k);
        ASSERT_EQ(runInNewSession(project, clicks, log), 0) << log;
        const std::vector<std::string> said = statusLines(log);
        ASSERT_FALSE(said.empty()) << "the removal of the older results is not told:\n" << log;
        EXPECT_NE(said.front().find("\"" + solver::titleStepCaption(clicks.front()) + "\""), std::string::npos)
            << said.front();
        EXPECT_NE(said.front().find("\"" + solver::titleStepCaption(skipped) + "\""), std::string::npos)
            << said.front();
        EXPECT_NE(said.front().find(c.name), std::string::npos) << said.front();
        ASSERT_EQ(runInNewSession(project, {clicked}, log), 3) << log;
        EXPECT_EQ(namedFirstStep(log, items), skipped) << log;
        EXPECT_EQ(differences(partial, files()), "") << "files of another analysis beside the new ones";
        const auto record = kalfiles::readCalculationLog(path(c.name, ".PDG").string());
        ASSERT_TRUE(record && record->ordered);
        for (const auto& [name, writer] : record->writers) EXPECT_LE(writer, last) << name;
        for (const auto& [item, run] : record->steps) EXPECT_LE(item, last) << "step " << item << " counts as run";

        ASSERT_EQ(runInNewSession(project, rest, log), 0) << log;
        EXPECT_EQ(differences(expected, files()), "") << log;
    }
}

// After calculate-all, a step clicked alone that writes the bytes its files
// already hold changes nothing: no result of a later step goes, the record
// still counts every later step as run, nothing is said on the status line,
// and a later step clicked alone then runs and leaves calculate-all's files.
TEST_F(LaterResults, AStepAloneGivingTheSameBytesKeepsEveryLaterResult) {
    for (const AnalysisCase& c : analysisCases()) {
        SCOPED_TRACE(c.example);
        const fs::path project = copyExample(c);
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const auto whole = files();
        const auto before = kalfiles::readCalculationLog(path(c.name, ".PDG").string());
        ASSERT_TRUE(before && before->ordered);
        ASSERT_TRUE(openMenu(project));
        int ran = 0;
        for (int n : {0, 13}) {
            SCOPED_TRACE("step " + std::to_string(n));
            ASSERT_TRUE(menu_->visible(n));
            restore(whole);
            const int code = runInNewSession(project, {n}, log);
            ASSERT_TRUE(code == 0 || code == 3) << log;
            if (code == 3) {
                EXPECT_TRUE(files() == whole) << "a refusal changed" << differences(whole, files());
                continue;
            }
            ++ran;
            EXPECT_EQ(differences(whole, files()), "") << log;
            EXPECT_TRUE(statusLines(log).empty()) << log;
            const auto after = kalfiles::readCalculationLog(path(c.name, ".PDG").string());
            ASSERT_TRUE(after);
            EXPECT_EQ(after->files, before->files);
            EXPECT_EQ(after->writers, before->writers);
            for (const auto& [item, run] : before->steps)
                EXPECT_TRUE(after->steps.count(item)) << "step " << item << " no longer counts as run";
            ASSERT_TRUE(menu_->visible(21));
            EXPECT_EQ(runInNewSession(project, {21}, log), 0) << log;
            EXPECT_EQ(differences(whole, files()), "") << log;
        }
        EXPECT_GE(ran, 1) << "no step ran alone";
    }
}

namespace {
// The files of the folder that are neither the project's input nor among the
// calculation files the project lists delete.
std::string unlisted(const fs::path& dir, const std::string& name) {
    namespace br = kalfiles::browser;
    std::set<std::string> listed;
    for (br::DeleteChoice choice : {br::DeleteIntermediateResults, br::DeleteFinalResults})
        for (const std::string& f : br::deleteFiles((dir / name).string(), br::ListKind::Vorna, choice, false))
            listed.insert(fs::path(f).filename().string());
    const std::vector<std::string>& inputs = br::vornaInputSuffixes();
    std::string text;
    for (const auto& f : fs::directory_iterator(dir)) {
        const std::string file = f.path().filename().string();
        const std::string ext = f.path().extension().string();
        if (!listed.count(file) && std::find(inputs.begin(), inputs.end(), ext) == inputs.end()) text += " " + file;
    }
    return text;
}
}  // namespace

// The pile springs, the pile forces of the conventional method and the moduli
// the nonlinear analyses start from are calculation files: calculate-all
// records them with the step that wrote them, and the project lists delete
// them with the intermediate results. Every file a run leaves is the project's
// input or listed so.
TEST_F(LaterResults, ThePileSpringsAndPileForcesAreRecordedAndDeletedWithTheIntermediateResults) {
    namespace br = kalfiles::browser;
    struct Case {
        int method;
        const char* ext;
        int writer;
    };
    for (const AnalysisCase& c : analysisCases()) {
        SCOPED_TRACE(c.example);
        copyExample(c);
        std::string log;
        ASSERT_EQ(runInNewSession(path(c.name, ".PO1"), {solver::kCalculateAllItem}, log), 0) << log;
        EXPECT_EQ(unlisted(dir_, c.name), "");
    }
    for (const Case& pc : {Case{2, ".FKP", 5}, Case{2, ".PK0", 20}, Case{2, ".PK1", 20}, Case{8, ".FKP", 0},
                           Case{4, ".QPF", 0}}) {
        SCOPED_TRACE("method " + std::to_string(pc.method) + " " + pc.ext);
        const AnalysisCase c{"piled_raft", "PILED", pc.method, dataEdits().front()};
        const fs::path project = copyExample(c);
        if (pc.method == 4) {
            // The conventional method's pile cap carries the moments on piles
            // off the line of the example's two: one more at each corner.
            const kalfiles::FeNetData net = kalfiles::readFeNet(path(c.name, ".PL6").string());
            kalfiles::PileData piles = kalfiles::readPiles(path(c.name, ".PIL").string());
            for (const auto& corner : std::vector<std::pair<double, double>>{{1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
                int32_t best = 0;
                for (size_t i = 1; i < net.nodes.size(); ++i)
                    if (corner.first * net.nodes[i].X + corner.second * net.nodes[i].Y >
                        corner.first * net.nodes[best].X + corner.second * net.nodes[best].Y)
                        best = static_cast<int32_t>(i);
                const int32_t node = best + 1;
                if (std::none_of(piles.piles.begin(), piles.piles.end(),
                                 [node](const kalfiles::PileEntry& e) { return e.node == node; }))
                    piles.piles.push_back({node, piles.piles.front().group});
            }
            kalfiles::writePiles(path(c.name, ".PIL").string(), piles);
        }
        std::string log;
        ASSERT_EQ(runInNewSession(project, {solver::kCalculateAllItem}, log), 0) << log;
        const std::string name = std::string(c.name) + pc.ext;
        ASSERT_TRUE(fs::exists(dir_ / name)) << log;
        const auto record = kalfiles::readCalculationLog(path(c.name, ".PDG").string());
        ASSERT_TRUE(record && record->ordered);
        EXPECT_TRUE(record->files.count(name)) << name << " is not recorded";
        EXPECT_TRUE(record->writers.count(name) && record->writers.at(name) == pc.writer) << name;
        // The start moduli go with the final moduli of ".PW1" they pair with.
        const bool final = std::string(pc.ext) == ".PK0" || std::string(pc.ext) == ".PK1";
        const auto listed = br::deleteFiles((dir_ / c.name).string(), br::ListKind::Vorna,
                                            br::DeleteIntermediateResults, false);
        EXPECT_EQ(std::find(listed.begin(), listed.end(), (dir_ / name).string()) != listed.end(), !final) << name;
        const auto finals = br::deleteFiles((dir_ / c.name).string(), br::ListKind::Vorna, br::DeleteFinalResults, false);
        EXPECT_EQ(std::find(finals.begin(), finals.end(), (dir_ / name).string()) != finals.end(), final) << name;
        EXPECT_EQ(unlisted(dir_, c.name), "");
    }
}
