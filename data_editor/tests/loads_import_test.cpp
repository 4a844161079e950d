// Loads taken over from another project's files: the small cases by hand and
// the results of calculated example projects, whose imported loads must sum to
// the resultant of the results they came from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/loads/load_import.h"
#include "data_editor/loads/load_model.h"
#include "files/codecs/fe_net_file.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Each value goes on its own line ending in CR LF. Binary mode keeps those two bytes as written on
// every platform. The stream's default of six significant digits is enough for the short values
// used here.
void writeValues(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

// Adds up in double, so that summing hundreds of float loads stays well inside the tolerances of
// the calculated examples.
double sumP(const std::vector<kalfiles::PointLoad>& p) {
    double s = 0;
    for (const auto& l : p) s += l.P;
    return s;
}

// Sets up two projects in one scratch directory: OTHER, whose net is written to disk and whose
// result files each test adds, and P, the edited project, which exists only in memory.
class Import : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart. Tests within one
        // process share the path, so it is emptied before each of them.
        dir_ = fs::temp_directory_path() / ("loads_import_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        G::DataDir = G::EditDataDir = dir_.string() + "/";
        G::Proda = G::EditProda = "P";
        // The other project: two unit squares side by side, nodes 1..3 at y = 0, 4..6 at y = 1.
        G::Nk = 6;
        // Nodes count from 1, so entry 0 of each coordinate array is only a filler.
        G::XGriD = {0, 0, 1, 2, 0, 1, 2};
        G::YGriD = {0, 0, 0, 0, 1, 1, 1};
        G::NE = 2;
        G::FElement.assign(3, FElementType{});
        for (int e = 1; e <= 2; ++e) {
            auto& el = G::FElement[e];
            el.Type = ElementType::QuadrilateralElement;
            // Corners run counterclockwise: element 1 gets nodes 1, 2, 5, 4 and element 2 gets 2,
            // 3, 6, 5.
            el.Node[1] = e, el.Node[2] = e + 1, el.Node[3] = e + 4, el.Node[4] = e + 3;
        }
        G::MeshInput = {};
        // The project name is OTHER only while the net is written. It must be P again before a
        // test starts, since the import is expected to leave it at P.
        G::EditProda = "OTHER";
        G::WriteFENetFiles(G::EditDataDir + "OTHER");
        G::EditProda = "P";
        G::Nk = 0;  // the edited project's own net is not used
        BasLoad::SlabLoads = {};
        // One line load and one moment are present from the start, so a test can tell which lists
        // an import replaces and which it leaves alone.
        BasLoad::SlabLoads.LineLoads = {{1, 1, 0, 0, 1, 0}};
        BasLoad::SlabLoads.MomentsX = {{5, 0.5f, 0.5f}};
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    std::string other(const char* ext) const { return (dir_ / (std::string("OTHER") + ext)).string(); }

    fs::path dir_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_ and therefore destroyed before it, so the scope never outlives the object
    // it refers to.
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(Import, ReactionsBecomePointLoadsAtTheOtherNetsNodes) {
    writeValues(other(".H10"), {0, 12.5, 0, -3, 0, 0});
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults(other(".H10")));
    const auto& p = BasLoad::SlabLoads.PointLoads;
    // Zero reactions give no load: of six values only 12.5 at node 2, (1, 0), and -3 at node 4,
    // (0, 1), remain.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[0].P, 12.5f);
    EXPECT_FLOAT_EQ(p[0].X, 1.0f);
    EXPECT_FLOAT_EQ(p[1].P, -3.0f);
    EXPECT_FLOAT_EQ(p[1].Y, 1.0f);  // node 4
    EXPECT_EQ(p[1].ColumnTypeNo, 1);
    // The project had no column types, so the import has to supply the one that the loads name as
    // number 1, stored at index 0.
    ASSERT_EQ(BasLoad::SlabLoads.ColumnTypes.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.ColumnTypes[0].A, 0.5f);
    EXPECT_EQ(BasLoad::SlabLoads.LineLoads.size(), 1u);  // the other lists stay
    EXPECT_EQ(G::EditProda, "P");
}

TEST_F(Import, MomentsReplaceOnlyTheirOwnList) {
    writeValues(other(".H11"), {0, 0, 7, 0, 0, 0});
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults(other(".H11")));
    ASSERT_EQ(BasLoad::SlabLoads.MomentsY.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.MomentsY[0].X, 2.0f);
    EXPECT_EQ(BasLoad::SlabLoads.MomentsX.size(), 1u);
    // The extension counts in lower case too. The two nonzero values replace the moment from
    // SetUp; appending them would give three.
    writeValues(other(".h12"), {1, 0, 0, 0, 0, 2});
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults(other(".h12")));
    EXPECT_EQ(BasLoad::SlabLoads.MomentsX.size(), 2u);
}

// Pressures are taken over as stored: one point load of the pressure's value per
// node, no area factor.
TEST_F(Import, ContactPressuresAreTakenAsStored) {
    writeValues(other(".PH2"), {10, 10, 10, 10, 10, 10});
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults(other(".PH2")));
    const auto& p = BasLoad::SlabLoads.PointLoads;
    ASSERT_EQ(p.size(), 6u);
    for (const auto& l : p) EXPECT_FLOAT_EQ(l.P, 10.0f);
    // Six nodes of 10 give 60. Weighting by area would give only 20, the pressure times the net's
    // 2 square metres.
    EXPECT_NEAR(sumP(p), 60.0, 1e-5);
}

TEST_F(Import, NothingToTakeOverKeepsTheLoads) {
    BasLoad::SlabLoads.PointLoads = {{1, 40, 1, 1}};
    BasLoad::SlabLoads.ColumnTypes = {{0.3f, 0.3f}};
    const auto before = BasLoad::SlabLoads;
    // With nothing but zeros no load is left to import, so the call must fail before it touches
    // the lists or the column types.
    writeValues(other(".PH2"), {0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(BasLoad::ImportLoadsFromResults(other(".PH2")));
    EXPECT_EQ(BasLoad::SlabLoads, before);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "لا توجد أحمال متاحة!");
    EXPECT_EQ(ui_.messages()[0].title, "الأحمال");

    writeValues(other(".H10"), {1, 2});  // fewer values than nodes: a read error, reported
    EXPECT_FALSE(BasLoad::ImportLoadsFromResults(other(".H10")));
    EXPECT_EQ(BasLoad::SlabLoads, before);
    fs::remove(other(".PL6"));
    // The values are complete this time, so only the removed file can make the import fail.
    writeValues(other(".H10"), {1, 2, 3, 4, 5, 6});
    EXPECT_FALSE(BasLoad::ImportLoadsFromResults(other(".H10")));  // no net: reported
    EXPECT_EQ(BasLoad::SlabLoads, before);
    EXPECT_GE(ui_.messages().size(), 3u);
}

TEST_F(Import, SlabLoadFileReplacesEveryLoad) {
    kalfiles::SlabLoads saved;
    // The saved file holds a single distributed load, so equality also proves that the line load
    // and moment from SetUp are gone.
    saved.DistLoads = {{3, 0, 0, 1, 1}};
    kalfiles::writeSlabLoads(other(".PC1"), saved);
    // Set beforehand so that the later check shows the import itself clearing the flag.
    G::NetChanged = true;
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults(other(".PC1")));
    EXPECT_EQ(BasLoad::SlabLoads, saved);
    EXPECT_FALSE(G::NetChanged);
}

// ---------------------------------------------------------------------------
#ifdef VORNASOLVER

namespace {

// Copies an example into its own directory, runs the solver there as a separate process and
// returns the directory, which the caller must delete.
fs::path calculate(const char* example, const char* proda) {
    const fs::path dir = fs::temp_directory_path() / (std::string("loads_calc_") + example + "_" +
                                                      std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    // The solver runs without a display, keeps its settings inside the scratch directory, and has
    // leak reports switched off so that they cannot turn the exit status into a failure.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (std::string(proda) + ".PO1")).string() + "' >'" + (dir / "run.log").string() +
                            "' 2>&1";
    // This failure does not end the test; the directory is still returned and the caller carries
    // on with whatever files exist.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    return dir;
}

// Reads up to the first token that is not a number; a file that cannot be opened gives an empty
// list.
std::vector<double> values(const fs::path& p) {
    std::ifstream f(p);
    std::vector<double> v;
    double x;
    while (f >> x) v.push_back(x);
    return v;
}

}  // namespace

// The raft of the conventional method (column loads 1100 + 1600 + 1600 + 1100
// + 800 + 1200 + 1200 + 800 = 9400 kN): its contact pressures become point
// loads of the same values, node by node.
TEST_F(Import, ContactPressuresOfTheCalculatedRaftAreTakenNodeByNode) {
    const fs::path dir = calculate("raft", "RAFT");
    const kalfiles::SlabLoads loads = kalfiles::readSlabLoads((dir / "RAFT.PC1").string());
    double columns = 0;
    for (const auto& p : loads.PointLoads) columns += p.P;
    EXPECT_NEAR(columns, 9400, 1e-3);
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults((dir / "RAFT.PH2").string()));
    // 425 loads, one for each stored pressure; a zero pressure would have been dropped and lowered
    // the count.
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), 25u * 17u);
    const auto v = values(dir / "RAFT.PH2");
    // The sum is compared with the file and not with 9400, because pressures taken without an area
    // do not add up to the column loads.
    EXPECT_NEAR(sumP(BasLoad::SlabLoads.PointLoads), std::accumulate(v.begin(), v.end(), 0.0), 1e-3);
    // Reached only if no ASSERT returned earlier, so a fatal failure leaves the directory and
    // run.log behind.
    fs::remove_all(dir);
}

// The slab floor's edge reactions balance its 228 kN; as point loads they sum
// to the same.
TEST_F(Import, ReactionsOfTheCalculatedSlabFloorSumToTheirResultant) {
    const fs::path dir = calculate("slab_floor", "FLOOR");
    const auto v = values(dir / "FLOOR.H10");
    const double resultant = std::accumulate(v.begin(), v.end(), 0.0);
    // Only the size is compared with 228, so this check does not depend on the sign convention of
    // the reactions.
    EXPECT_NEAR(std::fabs(resultant), 228, 0.5);
    ASSERT_TRUE(BasLoad::ImportLoadsFromResults((dir / "FLOOR.H10").string()));
    // The tolerance is relative, about 0.23 for 228, and the signed sum is used, so a flipped sign
    // would fail here.
    EXPECT_NEAR(sumP(BasLoad::SlabLoads.PointLoads), resultant, 1e-3 * std::fabs(resultant));
    for (const auto& p : BasLoad::SlabLoads.PointLoads) EXPECT_NE(p.P, 0.0f);
    fs::remove_all(dir);
}

#endif
