// The record of the calculation files (".PDG") in the solver as its main
// starts it, on the raft on springs of the examples: a step rerun keeps it
// true, a damaged record is refused naming it and calculate-all writes it
// anew, results deleted as the project lists delete them and input data edited
// as the data editor stores it are never refused.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include "data_editor/tests/support/data_editor_start.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/browser/project_list.h"
#include "files/codecs/calculation_record.h"
#include "files/loads/slab_loads.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/gui/frm_solver.h"
#include "solver/core/step_registry.h"
#include "solver/results_gui/frm_control.h"
#include "analysis/services/vorna_class.h"
#include "solver/tests/support/example_projects.h"
#include "platform/ui/kaltbar.h"
#include "testing/data_editor_settings.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

bool arabic(const std::string& text) {
    for (unsigned char c : text)
        if (c == 0xd8 || c == 0xd9) return true;
    return false;
}

class CalculationRecord : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(VORNA_TEST_CONFIG) / ("solver_calculation_record_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "settings");
        folder_ = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "sprung_raft", dir_ / "raft");
        ::setenv("VORNA_SETTINGS_DIR", (dir_ / "settings").c_str(), 1);
        application();
        answer_ = std::make_unique<QTimer>();
        QObject::connect(answer_.get(), &QTimer::timeout, [this] { solvertest::answerRunWindow(messages_, true); });
        answer_->start(5);
        started_ = std::make_unique<progshell::StartedProgram<solver::SolverProgram>>(
            progshell::startProgram(application(), solver::solverProgram(), {}));
        ASSERT_FALSE(started_->exitCode);
        window().setAskOnClose(false);
        steps_ = open(folder_ / "SPRUNG.PO1");
        ASSERT_GE(steps_.size(), 3u);
    }
    void TearDown() override {
        started_.reset();
        answer_.reset();
        fs::remove_all(dir_);
    }
    frmSolver& window() { return *started_->window->window; }
    // The project opened in the window: the steps its menu offers.
    std::vector<int> open(const fs::path& project) {
        window().openProjectFile(project.string());
        std::vector<int> steps;
        for (int item = 0; item < 28; ++item)
            if (QAction* a = window().item("MnuBerechnung(" + std::to_string(item) + ")"); a && a->isVisible())
                steps.push_back(item);
        return steps;
    }
    void click(int item) {
        messages_.clear();
        QAction* a = window().item("MnuBerechnung(" + std::to_string(item) + ")");
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << "item " << item;
        a->trigger();
    }
    // Every step clicked in order, each alone: none is refused.
    void everyStepAlone(const std::string& when) {
        for (int item : steps_) {
            click(item);
            ASSERT_TRUE(messages_.empty()) << when << ", step " << item << ": " << messages_.front();
        }
    }
    fs::path record() const { return folder_ / "SPRUNG.PDG"; }
    // The raft of the examples in place of the test's project, opened and
    // calculated by calculate-all: the steps its menu offers.
    std::vector<int> calculatedRaft() {
        fs::remove_all(folder_);
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "raft", folder_);
        const std::vector<int> steps = open(folder_ / "RAFT.PO1");
        click(29);
        EXPECT_TRUE(messages_.empty()) << messages_.front();
        return steps;
    }
    // The steps from steps[from] on clicked in order give calculate-all's files
    // (the record aside: it says when the steps ran, not what they computed).
    void expectStepsInOrderGiveCalculateAll(const std::vector<int>& steps, size_t from) {
        for (size_t i = from; i < steps.size(); ++i) {
            click(steps[i]);
            ASSERT_TRUE(messages_.empty()) << "step " << steps[i] << ": " << messages_.front();
        }
        auto oneByOne = solvertest::contentsOf(folder_);
        click(29);
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        auto whole = solvertest::contentsOf(folder_);
        oneByOne.erase("RAFT.PDG");
        whole.erase("RAFT.PDG");
        EXPECT_TRUE(oneByOne == whole) << "the steps in order give calculate-all's files";
    }

    fs::path dir_, folder_;
    std::vector<std::string> messages_;
    std::unique_ptr<QTimer> answer_;
    std::unique_ptr<progshell::StartedProgram<solver::SolverProgram>> started_;
    std::vector<int> steps_;
};

TEST_F(CalculationRecord, ARerunKeepsItTrueAndADamagedRecordIsRefusedNamingIt) {
    click(29);
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    ASSERT_TRUE(fs::exists(record()));
    const auto recorded = kalfiles::readCalculationRecord(record().string());
    ASSERT_TRUE(recorded);
    // The solver's own files, never the input data.
    EXPECT_TRUE(recorded->count("SPRUNG.PF1") && recorded->count("SPRUNG.PH1"));
    for (const char* input : {"SPRUNG.PO1", "SPRUNG.BAU", "SPRUNG.PL6", "SPRUNG.PL8", "SPRUNG.PC1", "SPRUNG.P21"})
        EXPECT_FALSE(recorded->count(input)) << input;
    for (const auto& [name, f] : *recorded) {
        const auto now = kalfiles::digestOfFile((folder_ / name).string());
        ASSERT_TRUE(now) << name;
        EXPECT_EQ(now->size, fs::file_size(folder_ / name)) << name;
        EXPECT_TRUE(*now == f) << name;
    }
    // Steps run again, alone and as a whole: the record follows them.
    everyStepAlone("after calculate-all");
    everyStepAlone("the second time");

    const std::string sound = vorna_test::readAll(record());
    const kalfiles::CalculationRecord soundFiles = *kalfiles::readCalculationRecord(record().string());
    const std::string head = sound.substr(0, sound.find("\r\n") + 2);
    const size_t digit = sound.find_first_of("123456789", head.size() + sound.substr(head.size()).find(',') );
    std::string changed = sound;
    changed[digit] = changed[digit] == '9' ? '8' : static_cast<char>(changed[digit] + 1);
    for (const std::string& bad : {changed, sound.substr(0, sound.size() / 2), sound.substr(0, sound.size() - 3),
                                   std::string("\"VORNA-PDG\",1\r\n")}) {
        SCOPED_TRACE(bad.size());
        std::ofstream(record(), std::ios::binary | std::ios::trunc) << bad;
        const auto kept = solvertest::contentsOf(folder_);
        click(steps_.back());
        ASSERT_FALSE(messages_.empty()) << "a damaged record was taken";
        EXPECT_NE(messages_.front().find(record().string()), std::string::npos) << messages_.front();
        EXPECT_TRUE(arabic(messages_.front())) << messages_.front();
        EXPECT_TRUE(solvertest::contentsOf(folder_) == kept) << "a file was changed";
        // Calculate-all makes every file again, the record with them.
        click(29);
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        // (the files as before; the steps' stamps count on)
        const auto again = kalfiles::readCalculationRecord(record().string());
        ASSERT_TRUE(again);
        EXPECT_TRUE(*again == soundFiles);
    }
}

TEST_F(CalculationRecord, ResultsDeletedAsTheProjectListsDeleteThemAreNoStaleRefusal) {
    namespace br = kalfiles::browser;
    for (br::DeleteChoice choice : {br::DeleteFinalResults, br::DeleteIntermediateResults, br::DeleteWholeProject}) {
        SCOPED_TRACE(static_cast<int>(choice));
        click(29);
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        const auto whole = solvertest::contentsOf(folder_);
        if (choice == br::DeleteWholeProject) {
            // The record goes with the project's results, never its input.
            const auto files = br::deleteFiles((folder_ / "SPRUNG").string(), br::ListKind::Vorna, choice, false);
            EXPECT_NE(std::find(files.begin(), files.end(), record().string()), files.end());
            break;
        }
        for (const std::string& f : br::deleteFiles((folder_ / "SPRUNG").string(), br::ListKind::Vorna, choice, false))
            fs::remove(f);
        EXPECT_FALSE(fs::exists(record()));
        everyStepAlone("after the delete");
        auto now = solvertest::contentsOf(folder_);
        auto expected = whole;
        // The record says when the steps ran, not what they computed.
        now.erase(record().filename().string());
        expected.erase(record().filename().string());
        EXPECT_TRUE(now == expected) << "the steps give the whole run's files";
    }
}

// A folder whose files were calculated before it had the record (or whose
// record was deleted): no step alone but the first may read them; each is
// refused naming the first step and calculate-all, and deletes nothing. The
// steps in order from the first give the whole run's files again.
TEST_F(CalculationRecord, WithoutTheRecordEveryStepAloneButTheFirstIsRefusedNamingIt) {
    click(29);
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    fs::remove(record());
    const auto whole = solvertest::contentsOf(folder_);
    const std::string first = "\"" + solver::titleStepCaption(steps_.front()) + "\"";
    const std::string all = "\"" + solver::titleStepCaption(solver::kCalculateAllItem) + "\"";
    for (size_t i = 1; i < steps_.size(); ++i) {
        SCOPED_TRACE(steps_[i]);
        click(steps_[i]);
        ASSERT_EQ(messages_.size(), 1u);
        const std::string& m = messages_.front();
        EXPECT_NE(m.find(first), std::string::npos) << m;
        EXPECT_NE(m.find(all), std::string::npos) << m;
        EXPECT_NE(m.find("\"" + solver::titleStepCaption(steps_[i]) + "\""), std::string::npos) << m;
        EXPECT_NE(m.find(record().string()), std::string::npos) << m;
        EXPECT_TRUE(arabic(m)) << m;
        EXPECT_TRUE(solvertest::contentsOf(folder_) == whole) << "a file was changed or deleted";
    }
    everyStepAlone("in order from the first");
    auto now = solvertest::contentsOf(folder_);
    EXPECT_TRUE(now.erase(record().filename().string()));
    EXPECT_TRUE(now == whole) << "the steps in order give the whole run's files";
}

// Cancel pressed in the result window while the result step runs alone, at
// its first, second, ... look for a cancel until the step ends first: every
// file of the run before stays byte for byte (for a system of slabs, those of
// every slab), and the step then runs alone as before.
TEST_F(CalculationRecord, ACancelOfTheResultStepAloneKeepsEveryEarlierFile) {
    constexpr int kResultItem = 21;
    const fs::path system = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "slab_system", dir_ / "system");
    for (const fs::path& project : {folder_ / "SPRUNG.PO1", system / "SYSTEM.PO2"}) {
        SCOPED_TRACE(project.string());
        window().openProjectFile(project.string());
        click(29);
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        const auto whole = solvertest::contentsOf(project.parent_path());
        int cancels = 0;
        for (int at = 1; at < 400; ++at) {
            SCOPED_TRACE(at);
            int looks = 0;
            bool clicked = false;
            QTimer cancel;
            QObject::connect(&cancel, &QTimer::timeout, [&] {
                if (clicked) return;
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    auto* w = qobject_cast<frmControl*>(top);
                    if (!w || !w->isVisible() || w->item() != kResultItem) continue;
                    if (VORNAClass::Exitcontrol.state() != SolvingState::StartSolving) continue;
                    if (++looks < at) continue;
                    clicked = true;
                    w->okButton()->click();
                }
            });
            cancel.start(0);
            click(kResultItem);
            cancel.stop();
            if (!clicked) break;  // the step ended before this look
            ++cancels;
            EXPECT_TRUE(messages_.empty()) << "a cancel is no failure: " << messages_.front();
            const auto now = solvertest::contentsOf(project.parent_path());
            for (const auto& [name, bytes] : whole) {
                const auto kept = now.find(name);
                EXPECT_TRUE(kept != now.end() && kept->second == bytes) << name << " was not kept";
            }
            EXPECT_EQ(now.size(), whole.size()) << "a file was added";
            if (now != whole) break;
        }
        EXPECT_GE(cancels, 2) << "the cancel reached the running step";
        click(kResultItem);
        EXPECT_TRUE(messages_.empty()) << "the step alone after the cancels: " << messages_.front();
        auto now = solvertest::contentsOf(project.parent_path());
        auto expected = whole;
        // The record of the steps run counts this run; every result is the whole run's.
        for (auto* files : {&now, &expected})
            for (auto it = files->begin(); it != files->end();)
                it = it->first.size() > 4 && it->first.substr(it->first.size() - 4) == ".PDG" ? files->erase(it) : std::next(it);
        EXPECT_TRUE(now == expected);
    }
}

// A second pile on a node that has one, in the pile file of a calculated
// piled raft: calculate-all is refused naming the node and the pile file, in
// Arabic, and every file stays as it was.
TEST_F(CalculationRecord, ADoubledPileIsRefusedNamingTheNodeAndTheFile) {
    const fs::path piled = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir_ / "piled");
    window().openProjectFile((piled / "PILED.PO1").string());
    click(29);
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    std::string pil = vorna_test::readAll(piled / "PILED.PIL");
    // piles (node, type): 85 1, 91 1; the second put on node 85
    const size_t second = pil.find("\r\n85\r\n1\r\n91\r\n");
    ASSERT_NE(second, std::string::npos) << pil.substr(0, 80);
    pil.replace(second + 9, 2, "85");
    std::ofstream(piled / "PILED.PIL", std::ios::binary | std::ios::trunc) << pil;
    const auto kept = solvertest::contentsOf(piled);
    click(29);
    ASSERT_FALSE(messages_.empty()) << "a doubled pile was taken";
    bool named = false;
    for (const std::string& m : messages_)
        named = named || (m.find((piled / "PILED.PIL").string()) != std::string::npos &&
                          m.find("العقدة 85") != std::string::npos && arabic(m));
    EXPECT_TRUE(named) << messages_.front();
    const auto now = solvertest::contentsOf(piled);
    for (const auto& [name, bytes] : kept) {
        if (name == "PILED.PDG") continue;  // the record of the steps run, not a result
        const auto f = now.find(name);
        EXPECT_TRUE(f != now.end() && f->second == bytes) << name << (f == now.end() ? " was deleted" : " was changed");
    }
    EXPECT_EQ(now.size(), kept.size());
}

// The data editor stores the soil through the boring codec; the files it
// writes are input, which the record never holds: the steps after the edit
// run, and the edit reaches the results.
TEST_F(CalculationRecord, AnInputEditedAfterTheCalculationIsNotRefused) {
    click(29);
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    const std::string settlements = vorna_test::readAll(folder_ / "SPRUNG.PH1");
    const std::string soil = (folder_ / "SPRUNG.BAU").string();
    kalfiles::BoringData data = kalfiles::readBoringFile(soil).Data;
    ASSERT_FALSE(data.Borings.empty());
    ASSERT_FALSE(data.Borings[0].Layers.empty());
    for (auto& b : data.Borings)
        for (auto& l : b.Layers) l.LayerModulus1 *= 2, l.LayerModulus2 *= 2;
    kalfiles::writeBoringFile(soil, data);
    everyStepAlone("after the soil was edited");
    EXPECT_NE(vorna_test::readAll(folder_ / "SPRUNG.PH1"), settlements) << "the stiffer soil changed no settlement";
}

// After calculate-all and an edit of the column loads, the first step clicked
// changes its files: the older results of the steps after it go, the status
// bar says so naming the step, the project and the steps to run again, and
// the record no longer counts them as run. The last step clicked then is
// refused and changes nothing; the steps clicked in order give calculate-all's
// files of the edited loads. (A raft whose tension is not removed: after a
// removal the step runs the later steps itself.)
TEST_F(CalculationRecord, AStepThatChangesItsFilesRemovesTheLaterStepsOlderResults) {
    const std::vector<int> steps = calculatedRaft();
    ASSERT_GE(steps.size(), 3u);
    ASSERT_FALSE(HasFailure());
    const fs::path recordFile = folder_ / "RAFT.PDG";
    ASSERT_FALSE(fs::exists(folder_ / "RAFT.PNR"));
    const std::string loadsFile = (folder_ / "RAFT.PC1").string();
    kalfiles::SlabLoads loads = kalfiles::readSlabLoads(loadsFile);
    ASSERT_FALSE(loads.PointLoads.empty());
    for (auto& p : loads.PointLoads) p.P *= 1.1f;
    kalfiles::writeSlabLoads(loadsFile, loads);
    ASSERT_TRUE(fs::exists(folder_ / "RAFT.PH1"));
    click(steps.front());
    ASSERT_TRUE(messages_.empty()) << messages_.front();
    const std::string said = window().statusBarWidget()->currentMessage().toStdString();
    EXPECT_TRUE(arabic(said)) << said;
    for (int k : {steps.front(), steps[1], steps.back()})
        EXPECT_NE(said.find("\"" + solver::titleStepCaption(k) + "\""), std::string::npos) << k << ": " << said;
    EXPECT_NE(said.find("RAFT"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(folder_ / "RAFT.PH1")) << "the settlements of the loads before stay";
    const auto log = kalfiles::readCalculationLog(recordFile.string());
    ASSERT_TRUE(log);
    for (const auto& [name, writer] : log->writers) EXPECT_LE(writer, steps.front()) << name;
    for (const auto& [item, run] : log->steps) EXPECT_LE(item, steps.front()) << "step " << item;
    const auto kept = solvertest::contentsOf(folder_);
    click(steps.back());
    ASSERT_EQ(messages_.size(), 1u);
    // named: a step after the one clicked first, from which the steps in order run
    const std::string from = "بدءاً من \"";
    const size_t at = messages_.front().find(from);
    ASSERT_NE(at, std::string::npos) << messages_.front();
    const std::string named = messages_.front().substr(at + from.size()).substr(
        0, messages_.front().substr(at + from.size()).find('"'));
    EXPECT_TRUE(std::any_of(steps.begin() + 1, steps.end(), [&](int k) { return solver::titleStepCaption(k) == named; }))
        << messages_.front();
    EXPECT_TRUE(solvertest::contentsOf(folder_) == kept) << "a refused step changed a file";
    expectStepsInOrderGiveCalculateAll(steps, 1);
}

// After calculate-all and an edit of the column loads, the first step clicked
// fails after it wrote some of its files (its last file cannot be written: a
// folder of that name is in the way). Its files are now of no one analysis,
// and the results of the steps after it of the loads before: they go, the
// status bar says so naming the failed step and the project, and the record
// counts none of those steps as run. With the folder gone, the steps clicked
// in order give calculate-all's files of the edited loads.
TEST_F(CalculationRecord, AStepThatFailsAfterChangingItsFilesRemovesTheLaterStepsOlderResults) {
    const std::vector<int> steps = calculatedRaft();
    ASSERT_GE(steps.size(), 3u);
    ASSERT_FALSE(HasFailure());
    const fs::path recordFile = folder_ / "RAFT.PDG";
    const auto before = kalfiles::readCalculationLog(recordFile.string());
    ASSERT_TRUE(before);
    // The file the first step writes last, and the later steps' files.
    const fs::path blocked = folder_ / "RAFT.P33";
    ASSERT_EQ(before->writers.at("RAFT.P33"), steps.front());
    std::vector<fs::path> later;
    for (const auto& [name, writer] : before->writers)
        if (writer > steps.front()) later.push_back(folder_ / name);
    ASSERT_FALSE(later.empty());
    const std::string loadsFile = (folder_ / "RAFT.PC1").string();
    kalfiles::SlabLoads loads = kalfiles::readSlabLoads(loadsFile);
    for (auto& p : loads.PointLoads) p.P *= 1.1f;
    kalfiles::writeSlabLoads(loadsFile, loads);
    const auto pc5 = vorna_test::readAll(folder_ / "RAFT.PC5");
    fs::remove(blocked);
    fs::create_directories(blocked / "in the way");
    click(steps.front());
    ASSERT_FALSE(messages_.empty()) << "the step failed";
    ASSERT_NE(vorna_test::readAll(folder_ / "RAFT.PC5"), pc5) << "the step wrote a file before it failed";
    const std::string said = window().statusBarWidget()->currentMessage().toStdString();
    EXPECT_TRUE(arabic(said)) << said;
    EXPECT_NE(said.find("فشلت الخطوة \"" + solver::titleStepCaption(steps.front()) + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("RAFT"), std::string::npos) << said;
    for (const fs::path& f : later) EXPECT_FALSE(fs::exists(f)) << f << " of the loads before stays";
    const auto log = kalfiles::readCalculationLog(recordFile.string());
    ASSERT_TRUE(log);
    for (const auto& [name, writer] : log->writers) EXPECT_LE(writer, steps.front()) << name;
    EXPECT_TRUE(log->steps.empty()) << "a step counts as run";
    fs::remove_all(blocked);
    expectStepsInOrderGiveCalculateAll(steps, 0);
}

// The data editor in a process of its own, as the user starts it beside the
// solver: the project opened, its soil dialog reached from the main menu, the
// half-space modulus typed in the units of the session and saved. Run by the
// test below; exit 0 when the soil file changed.
TEST(DataEditorSession, TypesTheSoilModulusAndSaves) {
    const char* project = std::getenv("RECORD_EDIT_PROJECT");
    const char* typed = std::getenv("RECORD_EDIT_VALUE");
    const char* feet = std::getenv("RECORD_EDIT_FEET");
    if (!project || !typed || !feet) GTEST_SKIP() << "run by AnInputEditedInTheDataEditorIsNotRefused";
    struct Session : vorna_test::DataEditorStart {
        int run(const std::string& header, const std::string& value, bool ftInKip) {
            vorna_test::testApplication("vornadataqe9");
            prepareStart("record_edit", true);
            if (ftInKip)
                vorna_test::setAllUnitsInDataEditor(vorna_test::kFootEntry, vorna_test::kInchEntry,
                                                    vorna_test::kKipEntry, vorna_test::kKipEntry);
            auto user = std::make_unique<vorna_test::ScriptedUser>();
            bool typedIn = false;
            user->script.push_back({[](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>("txtEs"); },
                                    [&](QWidget* w) {
                                        w->findChild<QLineEdit*>("txtEs")->setText(QString::fromStdString(value));
                                        typedIn = true;
                                        for (QPushButton* b : w->findChildren<QPushButton*>())
                                            if (b->objectName().compare("cmdSave", Qt::CaseInsensitive) == 0) return b->click();
                                    }});
            startProgram();
            window_->show();
            const std::string soil = fs::path(header).replace_extension(".BAU").string();
            const std::string before = vorna_test::readAll(soil);
            window_->OpenProjectFromCommand(header);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            KalTBar::Menu& m = *window_->mainMenu();
            const int item = m.MenuItemIndex("mnuSoil");
            if (item <= 0) return 5;
            m.entryAction(item)->trigger();
            for (int i = 0; i < 50 && !typedIn; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            for (const std::string& t : user->texts)
                if (!t.empty()) std::cerr << "message: " << t << "\n";
            const bool changed = typedIn && vorna_test::readAll(soil) != before;
            closeSubWindows();
            user.reset();
            endProgram();
            return changed ? 0 : 6;
        }
    } session;
    const int code = session.run(project, typed, std::string(feet) == "1");
    std::fflush(nullptr);
    std::_Exit(code);
}

// The data editor's save of an edited soil, in SI and in feet and kips (the
// solver's check never reads a value: the two differ only in the bytes the
// editor stores, which the record never holds). Each step clicked alone after
// the edit runs, the record follows it, and the edit reaches the settlements.
TEST_F(CalculationRecord, AnInputEditedInTheDataEditorIsNotRefused) {
    // 120 MN/m2 as typed in each unit: kN/m2, and kip/ft2 (1 kip/ft2 = 47.880 26 kN/m2).
    for (auto [feet, value] : {std::pair{"0", "120000"}, std::pair{"1", "2506.25"}}) {
        SCOPED_TRACE(std::string("feet and kips ") + feet);
        fs::remove_all(folder_);
        solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", folder_);
        const std::vector<int> steps = open(folder_ / "PILED.PO1");
        click(29);
        ASSERT_TRUE(messages_.empty()) << messages_.front();
        ASSERT_TRUE(fs::exists(folder_ / "PILED.PDG"));
        const std::string settlements = vorna_test::readAll(folder_ / "PILED.PH1");
        const float modulus = kalfiles::readBoringFile((folder_ / "PILED.BAU").string()).Data.SoilModulus;
        const fs::path log = dir_ / "edit.log";
        const std::string command = "RECORD_EDIT_PROJECT='" + (folder_ / "PILED.PO1").string() + "' RECORD_EDIT_VALUE='" +
                                    value + "' RECORD_EDIT_FEET=" + feet + " VORNA_SETTINGS_DIR='" +
                                    (dir_ / "editor_settings").string() + "' '" +
                                    fs::read_symlink("/proc/self/exe").string() +
                                    "' --gtest_filter=DataEditorSession.TypesTheSoilModulusAndSaves > '" + log.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        const std::string said((std::istreambuf_iterator<char>(in)), {});
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        const float edited = kalfiles::readBoringFile((folder_ / "PILED.BAU").string()).Data.SoilModulus;
        EXPECT_NEAR(edited, 120000, 120000 * 1e-4) << "was " << modulus;
        for (int item : steps) {
            click(item);
            ASSERT_TRUE(messages_.empty()) << "step " << item << ": " << messages_.front();
        }
        EXPECT_NE(vorna_test::readAll(folder_ / "PILED.PH1"), settlements) << "the stiffer soil changed no settlement";
        // The steps left the record true: clicked once more, none is refused.
        click(steps.back());
        EXPECT_TRUE(messages_.empty()) << messages_.front();
    }
}

}  // namespace
