// The undo journal: rings of ten steps, snapshots of an action's parts, and
// a damaged or foreign snapshot that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <sstream>

#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "testing/arabic_text.h"

#include <sys/resource.h>

namespace fs = std::filesystem;
namespace G = GLOBAL;
namespace U = BasDoAction;

namespace {

// Reads in binary mode so that "\r\n" reaches the comparison unchanged. A file that cannot be
// opened yields an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives each test its own folder under /tmp, a fresh journal and a net of one node at (0, 0)
// without elements. The net arrays count from 1, so index 0 is a filler and {0, 0} describes a
// single node. ui_ is declared before scope_ because scope_ refers to it and has to be destroyed
// first.
class UndoJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/undo_journal_test_XXXXXX";
        base_ = mkdtemp(tmpl);
        U::SetUndoBaseFolder(base_);
        // Drops whatever an earlier test left in the shared journal. The base folder is set
        // beforehand, because CreateUndoFiles makes its folder below it.
        U::journal() = U::Journal{};
        ASSERT_TRUE(U::CreateUndoFiles());
        // Ties the rings to a project. Undo refuses steps when the journal's project has changed
        // since, as RingsNeverHandBackAnotherProjectsStep shows.
        U::ClearJournal("/data/P.PO1");
        G::Nk = 1;
        G::XGriD = {0, 0};
        G::YGriD = {0, 0};
        G::NE = 0;
        G::FElement.assign(1, FElementType{});
        G::NetChanged = false;
        ui_.clear();
    }
    void TearDown() override {
        U::DeleteUndoFiles();
        fs::remove_all(base_);
    }
    // One journaled action: node 1 moves to x = value.
    static void moveNode(float value) {
        // Recording comes before the change because the snapshot must hold the old x; the commit
        // afterwards makes it a step that Undo can take back. Code 2 covers the nodes.
        U::RecordAction(2);
        G::XGriD[1] = value;
        U::CommitAction();
    }
    std::string base_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(UndoJournalTest, TwentyTwoFilesInAPrivateFolderGoneAtExit) {
    // Collecting the names in a set reveals two slots that share a file: the count would then fall
    // below 22.
    std::set<std::string> names;
    for (const auto* ring : {&U::journal().UndoRing, &U::journal().RedoRing})
        for (const auto& s : *ring) {
            EXPECT_TRUE(fs::exists(s.FileName));
            EXPECT_EQ(fs::path(s.FileName).filename().string().rfind("VOR", 0), 0u);
            EXPECT_EQ(fs::path(s.FileName).parent_path().string(), U::UndoFolder());
            names.insert(s.FileName);
        }
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(fs::status(base_).permissions() & fs::perms::others_all, fs::perms::none);
    // The path is kept as a copy, since it is needed after the files and their folder are gone.
    // TearDown deletes once more, so a second deletion has to be harmless.
    const std::string folder = U::UndoFolder();
    U::DeleteUndoFiles();
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(U::UndoFilesReady());
}

TEST_F(UndoJournalTest, NextStartRemovesFoldersOfEndedProcessesOnly) {
    // pid 999999999 does not run; our own folder stays.
    const fs::path stale = fs::path(base_) / "undo-999999999-1";
    fs::create_directory(stale);
    std::ofstream(stale / "VOR0000.tmp") << "x";
    const std::string mine = U::UndoFolder();
    // Forgetting the journal without deleting its files imitates a new start. The first folder
    // carries the id of this process, which still runs, so the clean-up has to leave it alone.
    U::journal() = U::Journal{};
    ASSERT_TRUE(U::CreateUndoFiles());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(mine));
    fs::remove_all(mine);
}

TEST_F(UndoJournalTest, ElevenActionsUndoTenRedoTenTheFirstIsDropped) {
    // Step i saves the x before it, i - 1. The eleventh push therefore drops the step that held x
    // = 0, and the oldest one left holds x = 1.
    for (int i = 1; i <= 11; ++i) moveNode(static_cast<float>(i));
    EXPECT_EQ(U::journal().UndoCount, 10);
    EXPECT_TRUE(G::NetChanged);
    // The twelfth push reused slot 0's file: still 22 distinct files.
    std::set<std::string> names;
    for (const auto* ring : {&U::journal().UndoRing, &U::journal().RedoRing})
        for (const auto& s : *ring) names.insert(s.FileName);
    EXPECT_EQ(names.size(), 22u);

    // The first undo brings back 10, the x before the eleventh action, and the tenth brings back
    // 1.
    for (int i = 10; i >= 1; --i) {
        ASSERT_TRUE(U::Undo());
        EXPECT_FLOAT_EQ(G::XGriD[1], static_cast<float>(i)) << "after undo to " << i;
    }
    // x = 0 (before the first action) can no longer be reached.
    EXPECT_FALSE(U::Undo());
    // A refused undo leaves the data as they were, and the menu caption falls back to the plain
    // word without an action name.
    EXPECT_FLOAT_EQ(G::XGriD[1], 1.0f);
    EXPECT_EQ(U::UndoMenuCaption(), "ترا&جع");
    EXPECT_EQ(U::journal().RedoCount, 10);
    // The last redo has to give 11, a value that no RecordAction ever saved. It can only come back
    // because Undo stores the present state for Redo before it restores the older one.
    for (int i = 2; i <= 11; ++i) {
        ASSERT_TRUE(U::Redo());
        EXPECT_FLOAT_EQ(G::XGriD[1], static_cast<float>(i));
    }
    EXPECT_FALSE(U::Redo());
    EXPECT_EQ(U::journal().UndoCount, 10);
}

TEST_F(UndoJournalTest, NewActionAfterUndoEmptiesRedo) {
    moveNode(1);
    moveNode(2);
    ASSERT_TRUE(U::Undo());
    EXPECT_EQ(U::journal().RedoCount, 1);
    // After the undo x is 1 and Redo holds x = 2. The new action starts from 1, so keeping that
    // redo step would mix two histories; the next undo must lead to 1.
    moveNode(5);
    EXPECT_EQ(U::journal().RedoCount, 0);
    EXPECT_EQ(U::RedoMenuCaption(), "إ&عادة");
    ASSERT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(G::XGriD[1], 1.0f);
}

TEST_F(UndoJournalTest, RollbackKeepsAFullRingWhole) {
    for (int i = 1; i <= 10; ++i) moveNode(static_cast<float>(i));
    // The ring is already full here, so a record that dropped the oldest step at once could not be
    // rolled back. Ten undos must still lead from x = 10 to x = 0; the loop variable only counts
    // them.
    U::RecordAction(2);
    U::RollbackAction();
    EXPECT_EQ(U::journal().UndoCount, 10);
    for (int i = 9; i >= 0; --i) ASSERT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(G::XGriD[1], 0.0f);
}

TEST_F(UndoJournalTest, ViewActionsDoNotMarkTheNetChanged) {
    U::RecordAction(95);  // zoom: its part belongs to the net editor
    U::CommitAction();
    EXPECT_FALSE(G::NetChanged);
}

// A snapshot holds exactly the parts of its action, in file order.
TEST_F(UndoJournalTest, SnapshotHoldsExactlyTheActionsParts) {
    G::Nk = 2;
    G::XGriD = {0, -1.5f, 2.5e-7f};
    G::YGriD = {0, 3, 4};
    G::NE = 1;
    G::FElement.assign(2, FElementType{});
    G::FElement[1].Type = ElementType::TriangularElement;
    G::FElement[1].Node[1] = 1;
    G::FElement[1].Node[2] = 2;
    G::FElement[1].Node[3] = 1;
    G::SupportData.NSupport = 1;
    G::SupportData.SupportNode = {0, 2};
    G::SupportData.SupportW = {"", "F"};
    G::SupportData.SupportThetaY = {"", "1,5"};
    G::SupportData.SupportThetaX = {"", "0"};

    // Nothing has been recorded yet, so the file of slot 0 serves as scratch space for direct
    // writes and reads.
    const std::string f = U::journal().UndoRing[0].FileName;
    U::WriteSnapshot(f, 2);
    // The count comes first, then one "x,y" line for each node from index 1 on; the filler at
    // index 0 is not written. Numbers use a decimal point and a two-digit exponent with a capital
    // E.
    EXPECT_EQ(slurp(f), "2\r\n-1.5,3\r\n2.5E-07,4\r\n");
    U::WriteSnapshot(f, 26);  // slab supports: whole lines, commas kept
    // After the count come the node, W, ThetaY and then ThetaX. "1,5" is a single text, so
    // splitting the line at its comma would damage it.
    EXPECT_EQ(slurp(f), "1\r\n2\r\nF\r\n1,5\r\n0\r\n");
    U::WriteSnapshot(f, 62);  // nodes, then elements
    // The element part starts with its count 1, then 3, then the nodes 1, 2, 1, each followed by a
    // 0.
    EXPECT_EQ(slurp(f), "2\r\n-1.5,3\r\n2.5E-07,4\r\n1\r\n3\r\n1\r\n0\r\n2\r\n0\r\n1\r\n0\r\n");
    U::WriteSnapshot(f, 8);  // new slab boundary: no boundary, no openings (mode part not registered here)
    EXPECT_EQ(slurp(f), "0\r\n0,0\r\n");

    // Read back after a change: supports restored, nodes untouched.
    G::SupportData.NSupport = 0;
    // The snapshot is taken with no supports, then memory gets one again. Reading must bring the
    // count back to 0, while x = 9 stays because code 26 holds no nodes.
    G::XGriD[1] = 9;
    U::WriteSnapshot(f, 26);
    G::SupportData.NSupport = 1;
    G::SupportData.SupportThetaY = {"", "7"};
    U::ReadSnapshot(f, 26);
    EXPECT_EQ(G::SupportData.NSupport, 0);
    EXPECT_FLOAT_EQ(G::XGriD[1], 9.0f);
}

// Every code the commands of picked nodes record (assign and delete of each
// node-bound kind) holds the data it changes, so that undo restores them.
TEST_F(UndoJournalTest, EveryPickedNodeCommandHoldsItsData) {
    using P = U::Part;
    const std::pair<int, P> codes[] = {
        {17, P::SlabSprings},  {20, P::SlabSprings},  {18, P::FrameSprings}, {21, P::FrameSprings},
        {19, P::WallSprings},  {22, P::WallSprings},  {33, P::SlabSupports}, {30, P::SlabSupports},
        {34, P::FrameSupportsAndHinges}, {31, P::FrameSupportsAndHinges}, {35, P::WallSupports},
        {32, P::WallSupports}, {36, P::FrameLoads}, {38, P::FrameLoads}, {37, P::WallLoads}, {39, P::WallLoads},
        {48, P::AdditionalSettlements}, {47, P::AdditionalSettlements}, {51, P::Piles}, {50, P::Piles}};
    for (const auto& [code, part] : codes) {
        // The part is searched for and not compared with the whole list, as a code may hold
        // further parts.
        const auto& parts = U::PartsOfAction(code);
        EXPECT_NE(std::find(parts.begin(), parts.end(), part), parts.end()) << code;
    }
}

TEST_F(UndoJournalTest, PartsRoundTripForEveryBuiltInAction) {
    G::NPile = 2;
    G::PileNode = {0, 4, 5};
    G::PileGroupNumber = {0, 1, 2};
    G::NPGTimp = 1;
    G::NzTimp = {0, 2};
    G::CalculationAccordingTimp = {0, 1};
    for (auto* v : {&G::DTimp, &G::DfTimp, &G::QSSUTimp, &G::CUUTimp, &G::SIGTimp, &G::SIG1Timp, &G::SIGGRTimp,
                    &G::PileStiffness})
        *v = {0, 0.25f};
    // The comma belongs to the text, which has to come back whole and not as two fields.
    G::PzTimp = {"", "bored, cased"};
    // Rows are layers and columns are pile groups, both from 1: the two layers of group 1 hold 1.5
    // and 2.5.
    for (auto* a : {&G::L1Timp, &G::QssTimp, &G::CuTimp, &G::TauTimp}) *a = {{0, 0}, {0, 1.5f}, {0, 2.5f}};
    G::SkinFrictionInputTimp = {{0, 0}, {0, 1}, {0, 0}};
    G::MeshInput.xElement = {0, 5};
    // Entirely empty, without even the filler at index 0, and it must come back that way.
    G::MeshInput.yElement = {};
    const std::string f = U::journal().UndoRing[0].FileName;
    // Each code gets its own file, and all are written before any datum changes. The data are then
    // made shorter, longer or empty, so reading has to size the arrays itself.
    for (int code : {50, 53, 66}) U::WriteSnapshot(f + std::to_string(code), code);
    G::NPile = 0;
    G::PzTimp = {"", "x"};
    G::L1Timp = {};
    G::MeshInput.xElement = {1, 2, 3};
    G::MeshInput.yElement = {1, 2};
    for (int code : {50, 53, 66}) U::ReadSnapshot(f + std::to_string(code), code);
    EXPECT_EQ(G::NPile, 2);
    EXPECT_EQ(G::PileNode, (std::vector<int32_t>{0, 4, 5}));
    EXPECT_EQ(G::PzTimp[1], "bored, cased");
    ASSERT_EQ(G::L1Timp.size(), 3u);
    EXPECT_FLOAT_EQ(G::L1Timp[2][1], 2.5f);
    EXPECT_EQ(G::SkinFrictionInputTimp[1][1], 1);
    EXPECT_EQ(G::MeshInput.xElement, (std::vector<float>{0, 5}));
    EXPECT_TRUE(G::MeshInput.yElement.empty());
    // These names are not in the rings, so the test removes the files itself.
    for (int code : {50, 53, 66}) fs::remove(f + std::to_string(code));
}

TEST_F(UndoJournalTest, MissingOrDamagedSnapshotIsReportedAndChangesNothing) {
    G::Nk = 2;
    G::XGriD = {0, 1, 2};
    G::YGriD = {0, 1, 2};
    moveNode(7);  // snapshot: x1 = 1
    // The first step lands in slot 1, not in slot 0.
    const std::string file = U::journal().UndoRing[1].FileName;

    struct Case {
        const char* name;
        std::string content;  // empty: the file is removed
    };
    // "truncated" promises two nodes and holds one. "extra data" reads correctly up to the second
    // node, but the line left over is enough to refuse it.
    for (const Case& c : {Case{"missing", ""}, Case{"truncated", "2\r\n1,1\r\n"}, Case{"not numbers", "x\r\n"},
                          Case{"bad count", "-4\r\n"}, Case{"extra data", "2\r\n1,1\r\n2,2\r\n9\r\n"}}) {
        SCOPED_TRACE(c.name);
        // The later cases create the file anew, so removing it here does not disturb them.
        if (c.content.empty())
            fs::remove(file);
        else
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        ui_.clear();
        EXPECT_FALSE(U::Undo());
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(ui_.messages()[0].text.find(fs::path(file).filename().string()), std::string::npos)
            << ui_.messages()[0].text;
        EXPECT_EQ(G::Nk, 2);
        EXPECT_FLOAT_EQ(G::XGriD[1], 7.0f);
        // A failed undo keeps its step and adds nothing to Redo. That is why every case can try
        // the same step again, and why it succeeds below once the file is whole.
        EXPECT_EQ(U::journal().UndoCount, 1);
        EXPECT_EQ(U::journal().RedoCount, 0);
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "2\r\n1,1\r\n2,2\r\n";
    EXPECT_TRUE(U::Undo());
    EXPECT_FLOAT_EQ(G::XGriD[1], 1.0f);
}

// Damaged snapshots whose counts claim far more than the file holds are
// refused before anything is sized by them: the data stay, the memory in use
// does not grow (a count of 20,000,000 elements would take gigabytes).
TEST_F(UndoJournalTest, CountsBeyondWhatTheSnapshotHoldsAreRefusedAtOnce) {
    struct Case {
        const char* name;
        int code;
        std::string content;
    };
    const Case cases[] = {
        {"20,000,000 nodes in 27 bytes", 2, "20000000\r\n1,1\r\n2,2\r\n3,3\r\n"},
        {"20,000,000 elements in 10 bytes", 62, "0\r\n19999999"},
        {"elements beyond a short net", 62, "1\r\n0,0\r\n5000000\r\n3\r\n1\r\n0\r\n"},
        {"border segments", 8, "9000000\r\n"},
        {"pile layers", 53, "1\r\n9000000\r\n1\r\n0,0,0,0,0,0,0\r\nx\r\n0\r\n"},
    };
    // ReadSnapshot is called directly, so the error arrives here as an exception; Undo would turn
    // it into a message.
    const std::string file = base_ + "/damaged.snapshot";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        G::Nk = 2, G::XGriD = {0, 1, 2}, G::YGriD = {0, 1, 2};
        rusage before{};
        // ru_maxrss is the peak so far and never falls, so even memory that was freed again during
        // the read shows up in the difference.
        getrusage(RUSAGE_SELF, &before);
        try {
            U::ReadSnapshot(file, c.code);
            ADD_FAILURE() << "read";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << e.what();
            // The detail is the user's: Arabic, with the snapshot it concerns.
            EXPECT_TRUE(vorna_test::startsArabic(e.detail())) << e.detail();
            EXPECT_FALSE(vorna_test::holdsLatinSentence(e.detail())) << e.detail();
            EXPECT_EQ(e.path(), file);
        }
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        // The limit is 64 MB, counted in kB. Coordinates for 20,000,000 nodes would take about 160
        // MB even at four bytes each.
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kB more at the peak";
        EXPECT_EQ(G::Nk, 2);
        EXPECT_FLOAT_EQ(G::XGriD[2], 2.0f);
    }
}

TEST_F(UndoJournalTest, RingsNeverHandBackAnotherProjectsStep) {
    moveNode(3);
    // Set directly, past ClearJournal, so the step of the old project is still in the ring. Undo
    // must notice the mismatch, report it once, and empty the ring without touching x.
    U::journal().Project = "/data/OTHER.PO1";  // the project changed without a clear
    ui_.clear();
    EXPECT_FALSE(U::Undo());
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_FLOAT_EQ(G::XGriD[1], 3.0f);
    EXPECT_EQ(U::journal().UndoCount, 0);
    // A clear for the new project also drops the steps of the old one.
    U::ClearJournal("/data/P.PO1");
    moveNode(4);
    U::ClearJournal("/data/Q.PO1");
    EXPECT_FALSE(U::Undo());
    EXPECT_FLOAT_EQ(G::XGriD[1], 4.0f);
}

TEST_F(UndoJournalTest, CaptionsFollowTheMenuItemsAtTheTimeOfAsking) {
    std::string kind = "العقد";
    // The hook reads kind by reference, so the changed word shows that the caption is fetched when
    // asked for and not stored with the step. The "&" and the "..." of the menu item are stripped.
    U::MenuCaptionHook = [&](const std::string& key) { return key == "mnuEditNode(0)" ? "&حذف " + kind + "..." : ""; };
    U::RecordAction(72);
    U::CommitAction();
    EXPECT_EQ(U::UndoMenuCaption(), "ترا&جع-حذف العقد");
    kind = "الركائز";
    EXPECT_EQ(U::UndoMenuCaption(), "ترا&جع-حذف الركائز");
    // The hook outlives the test and refers to its local variable, so it has to be emptied before
    // the return. Code 62 has a caption of its own and needs no hook.
    U::MenuCaptionHook = {};
    EXPECT_EQ(U::ActionCaption(0), "");
    EXPECT_EQ(U::ActionCaption(62), "تصحيح معطيات شبكة العناصر");
}

// Every step that assigns or deletes the data of the selected nodes names the
// assign or delete item: supports, springs, settlements, piles and nodal loads
// of slabs, plane frames and wall plates (the codes the net editor records).
TEST_F(UndoJournalTest, NodeDataStepsNameTheAssignOrDeleteItem) {
    // Any other key gets an unrelated caption, so a code that asks for the wrong menu item fails
    // the comparison.
    U::MenuCaptionHook = [](const std::string& key) -> std::string {
        if (key == "mnuEditNode(0)") return "&حذف...";
        if (key == "mnuEditNode(1)") return "&تعيين...";
        return "نماذج الأعمدة";
    };
    for (int code : {17, 18, 19, 33, 34, 35, 36, 37, 48, 51}) EXPECT_EQ(U::ActionCaption(code), "تعيين") << code;
    for (int code : {20, 21, 22, 30, 31, 32, 38, 39, 47, 50}) EXPECT_EQ(U::ActionCaption(code), "حذف") << code;
    U::MenuCaptionHook = {};
}

}  // namespace
