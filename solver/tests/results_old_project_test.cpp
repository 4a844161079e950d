// Opening older and packed projects in the solver: an old project converted on
// opening calculates like the same project written today, and a packed
// project is unpacked and calculated through calculate-all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <limits>
#include <functional>
#include <cstring>
#include <fstream>
#include <sstream>

#include "analysis/services/vorna_class.h"
#include "files/archive/project_archive.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "files/tests/fixtures/hand_records.h"
#include "platform/core/interaction.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/loadvector/register_steps.h"
#include "solver/matrices/register_steps.h"
#include "solver/results/register_steps.h"

namespace fs = std::filesystem;

namespace {

// Climbs three levels from VORNA_FIXTURES to the converter's own fixtures. Besides being the
// source of the copies, these files are the reference the .bak files are compared with, so tests
// must only read them.
const fs::path kOldFixtures = fs::path(VORNA_FIXTURES) / ".." / ".." / ".." / "files" / "tests" / "fixtures" / "convert";

// Reads a result file as one number per non-empty line. A missing file gives an empty vector
// instead of an error, so callers check the size before they index; a line that starts with no
// number makes std::stod throw.
std::vector<double> numbers(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<double> v;
    std::string l;
    while (std::getline(f, l)) {
        // The stream is binary, so the carriage return of a CRLF line is still there. Without
        // this, a blank line would hold "\r", pass the empty test below and throw in std::stod.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) v.push_back(std::stod(l));
    }
    return v;
}

// Both writers take these same floats, so the old and the new project start from identical
// single-precision values and their results can be compared almost bit for bit.
constexpr float kThickness = 0.2f, kE = 3e7f, kNu = 0.3f, kQ = 10;

// The old slab floor of the fixtures: 4 x 4 elements of 1 m, the edges held
// in w, 10 kN/m2 over the slab. Its text files are the fixtures; the random
// files are built here record by record.
void writeOldProject(const fs::path& dir) {
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"})
        fs::copy_file(kOldFixtures / f, dir / f, fs::copy_options::overwrite_existing);
    handrecords::Records p21;
    p21.f32(1, 0);
    p21.i16(2, 1);
    p21.i16(3, 0);
    p21.str(8, "N");
    p21.f32(10, kThickness);
    p21.f32(11, kE);
    p21.f32(12, kNu);
    // Sixteen elements in records 13 to 28, all in group 1, as elementGroup says in today's
    // project.
    for (int e = 0; e < 16; ++e) p21.i16(13 + e, 1);
    p21.save((dir / "OLD.P21").string());
    handrecords::Records pc1;
    pc1.i16(1, 0);
    pc1.i16(2, 1);
    pc1.i16(5, 0);
    int r = 6;
    // Records 6 to 10: the load, then the corners (0, 0) and (4, 4) of its rectangle, the same
    // five values as DistLoads below.
    for (float v : {kQ, 0.f, 0.f, 4.f, 4.f}) pc1.f32(r++, v);
    pc1.save((dir / "OLD.PC1").string());
}

// The same slab written with today's codecs.
void writeTodaysProject(const fs::path& dir, const std::string& name) {
    const auto file = [&](const char* ext) { return (dir / (name + ext)).string(); };
    kalfiles::FeNetData net;
    // Nodes run along x first, so node i * 5 + j + 1 lies at (j, i). The centre (2, 2) is node 13,
    // index 12 in a result vector.
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j) net.nodes.push_back({float(j), float(i)});
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            // Corners go counter-clockwise and Node is filled from index 1. For i = 1, j = 2 this
            // gives n = 8 and the corners 8, 9, 14, 13.
            const int n = i * 5 + j + 1;
            e.Node[1] = n;
            e.Node[2] = n + 1;
            e.Node[3] = n + 6;
            e.Node[4] = n + 5;
            net.elements.push_back(e);
        }
    kalfiles::writeFeNet(file(".PL6"), net);
    kalfiles::MethodHeaderData h;
    h.MethodNo = 15;
    h.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    // The packing tests read this state back from the .PO1 file with ReadCompressState.
    h.hasCompressState = true;
    kalfiles::writeMethodHeader(file(".PO1"), h);
    kalfiles::SlabPropertiesData p;
    p.groups = {{kThickness, kE, kNu}};
    p.elementGroup.assign(16, 1);
    kalfiles::writeSlabProperties(file(".P21"), p);
    kalfiles::SlabLoads loads;
    loads.DistLoads = {{kQ, 0, 0, 4, 4}};
    loads.ColumnTypes = {{0, 0}};
    kalfiles::writeSlabLoads(file(".PC1"), loads);
    kalfiles::SupportFileData s;
    // The 16 edge nodes, each once: bottom row, top row, then the left and right sides without
    // their corners. The nine inner nodes get no support.
    for (int n : {1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 6, 11, 16, 10, 15, 20}) {
        kalfiles::SupportRecord r;
        r.node = n;
        r.columnType = 1;
        r.w = "0";
        r.thetaX = r.thetaY = "F";
        s.supports.push_back(r);
    }
    s.columnTypes = {{0, 0}};
    kalfiles::writeSupports(file(".P31"), kalfiles::SupportVariant::Slab, s);
}

// Gives each test its own folders and a fresh solver state. Tests write a project into old or
// today, run it with calculateAll, then check the exit code, the files, log_ and the messages ui_
// collected.
class OldProjects : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("old_projects_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "old");
        fs::create_directories(dir_ / "today");
        // The project, the options and Exitcontrol live outside the fixture and would otherwise
        // carry over from the test that ran before in this process.
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        registerLoadvectorSteps(registry_);
        registerMatricesSteps(registry_);
        registerResultsSteps(registry_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Runs one project as a batch and returns its exit code. The state is reset here too, because
    // a test may calculate several projects and the second must not see data of the first. log_
    // keeps the error text of the latest run only.
    int calculateAll(const fs::path& po1) {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        std::ostringstream err;
        const int rc = solver::runCalculateAll(po1.string(), registry_, err);
        log_ = err.str();
        return rc;
    }

    fs::path dir_;
    StepRegistry registry_;
    std::string log_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    // Must stay declared after ui_, which it is built from: members are destroyed in reverse
    // order, so the scope ends while ui_ still exists.
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(OldProjects, ConvertedOnOpeningAndCalculatedLikeTodaysProject) {
    writeOldProject(dir_ / "old");
    writeTodaysProject(dir_ / "today", "OLD");
    ASSERT_EQ(calculateAll(dir_ / "today" / "OLD.PO1"), 0) << log_;
    // The batch run answers the conversion question with its default, OK.
    ASSERT_EQ(calculateAll(dir_ / "old" / "OLD.po1"), 0) << log_;
    EXPECT_EQ(kalfiles::readMethodHeader((dir_ / "old" / "OLD.po1").string()).versionLine, "Version 9");
    for (const char* ext : {".PH1", ".PH3", ".PH4", ".H10"}) {
        const auto today = numbers(dir_ / "today" / ("OLD" + std::string(ext)));
        const auto converted = numbers(dir_ / "old" / ("OLD" + std::string(ext)));
        // One value for each of the 5 x 5 nodes. The two size checks are fatal, so the loop below
        // can't index past either vector.
        ASSERT_EQ(today.size(), 25u) << ext;
        ASSERT_EQ(converted.size(), today.size()) << ext;
        for (size_t k = 0; k < today.size(); ++k) EXPECT_DOUBLE_EQ(converted[k], today[k]) << ext << " node " << k + 1;
    }
    // The centre deflects downwards under the load.
    EXPECT_NE(numbers(dir_ / "old" / "OLD.PH1")[12], 0.0);
    // Nobody was asked: every original converted is kept beside it, and said so.
    for (const char* f : {"OLD.po1", "OLD.P31"}) {  // the old net is read, not replaced
        EXPECT_EQ(handrecords::fileBytes((dir_ / "old" / (std::string(f) + ".bak")).string()),
                  handrecords::fileBytes((kOldFixtures / f).string()))
            << f;
    }
    bool told = false;
    for (const auto& m : ui_.messages()) told = told || m.text.find("OLD.po1.bak") != std::string::npos;
    EXPECT_TRUE(told);
}

// Files of this version whose marker or content is damaged: neither today's
// layout nor an older one. The run ends with exit 2 naming the file, asks
// nothing, converts nothing and leaves every file as it was.
TEST_F(OldProjects, DamagedFilesOfThisVersionAreNotConverted) {
    struct Case {
        const char* file;
        // Applied to a fresh copy of the example project, with the path of the file to spoil.
        std::function<void(const fs::path&)> damage;
    };
    // Records are 128 bytes and counted from 1, so record 9 starts at byte 1024. Opening for both
    // reading and writing keeps the rest of the file; output alone would empty it.
    auto zeroRecord = [](const fs::path& p, int record) {
        std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(128 * (record - 1));
        f.write(std::string(128, '\0').data(), 128);
    };
    const Case cases[] = {
        {"LAYERED.PO1",
         [](const fs::path& p) {
             std::string bytes = handrecords::fileBytes(p.string());
             std::ofstream(p, std::ios::binary) << bytes.substr(bytes.find('\n') + 1);  // without its first line
         }},
        {"LAYERED.PC1", [&](const fs::path& p) { zeroRecord(p, 9); }},  // the version record
        {"LAYERED.P21", [](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
        {"LAYERED.P21",
         [](const fs::path& p) {
             // Every record NaN, the marker's among them.
             const size_t size = fs::file_size(p);
             std::string bytes(size, '\0');
             const float nan = std::numeric_limits<float>::quiet_NaN();
             // Puts a NaN in the first four bytes of each record and leaves the rest zero. The
             // file keeps its size, so only its content can give the damage away.
             for (size_t r = 0; r + 4 <= size; r += 128) std::memcpy(&bytes[r], &nan, 4);
             std::ofstream(p, std::ios::binary) << bytes;
         }},
    };
    for (const Case& c : cases) {
        const fs::path dir = dir_ / "today";
        // Every case starts from an unspoiled copy; otherwise the damage of the case before would
        // still be there and the wrong file could be named.
        fs::remove_all(dir);
        fs::copy(fs::path(VORNA_EXAMPLES_DIR) / "layered_raft", dir);
        c.damage(dir / c.file);
        // Taken after the damage and keyed by file name, so a file added, removed or changed by
        // the run makes the two maps differ.
        std::map<std::string, std::string> before;
        for (const auto& e : fs::directory_iterator(dir)) before[e.path().filename().string()] = handrecords::fileBytes(e.path().string());
        // Drops the messages of the previous case, so that the loop below judges this run alone.
        ui_.clear();
        EXPECT_EQ(calculateAll(dir / "LAYERED.PO1"), 2) << c.file << log_;
        EXPECT_NE(log_.find(c.file), std::string::npos) << log_;
        // The word is Arabic for "damaged".
        EXPECT_NE(log_.find("تالف"), std::string::npos) << log_;
        std::map<std::string, std::string> after;
        for (const auto& e : fs::directory_iterator(dir)) after[e.path().filename().string()] = handrecords::fileBytes(e.path().string());
        EXPECT_TRUE(after == before) << c.file;
        for (const auto& m : ui_.messages()) {
            // A message with just an OK button is a notice; more buttons would mean a question was
            // put.
            EXPECT_EQ(m.buttons(), plat::vbOKOnly) << c.file << ": asked " << m.text;
            EXPECT_EQ(m.text.find(".PL2"), std::string::npos) << c.file << ": " << m.text;
        }
    }
}

TEST_F(OldProjects, DamagedOldProjectIsNotOpenedAndStaysAsItWas) {
    writeOldProject(dir_ / "old");
    // Replaces the good support file after the project is written, so the other old files stay
    // valid and the refusal must come from this one.
    std::ofstream(dir_ / "old" / "OLD.P31", std::ios::binary) << "0\r\n1\r\n0\r\n9,1,5\r\n0\r\nF\r\nF\r\n";
    const std::string before = handrecords::fileBytes((dir_ / "old" / "OLD.po1").string());
    EXPECT_EQ(calculateAll(dir_ / "old" / "OLD.po1"), 2) << log_;
    EXPECT_EQ(handrecords::fileBytes((dir_ / "old" / "OLD.po1").string()), before);
    // .PL6 is the net file of today's layout; finding none shows that no partly converted project
    // was left beside the old files.
    EXPECT_FALSE(fs::exists(dir_ / "old" / "OLD.PL6"));
    bool named = false;
    for (const auto& m : ui_.messages()) named = named || m.text.find("OLD.P31") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(OldProjects, PackedProjectIsUnpackedAndCalculated) {
    writeTodaysProject(dir_ / "today", "PACKED");
    const std::string base = (dir_ / "today" / "PACKED").string();
    const auto packed = kalfiles::ClsCompression::ProjectFiles(base, 1);
    ASSERT_FALSE(packed.empty());
    // CompressProject returns false when it succeeds, hence ASSERT_FALSE.
    ASSERT_FALSE(kalfiles::ClsCompression().CompressProject(base, 1, ""));
    ASSERT_TRUE(fs::exists(base + ".zip"));
    // Leaves .PO1, which is needed to open the project, and removes the other packed files, so the
    // run can get them from the archive alone.
    for (const auto& f : packed)
        if (f.find(".PO1") == std::string::npos) fs::remove(dir_ / "today" / fs::path(f).filename());
    ASSERT_FALSE(fs::exists(base + ".PL6"));

    ASSERT_EQ(calculateAll(base + ".PO1"), 0) << log_;
    EXPECT_TRUE(fs::exists(base + ".PL6"));
    // After a successful unpacking the archive is gone and the state in .PO1 is back to 0, so the
    // project counts as unpacked from then on.
    EXPECT_FALSE(fs::exists(base + ".zip"));
    EXPECT_EQ(BasDataVersion::ReadCompressState(base + ".PO1"), 0);
    EXPECT_EQ(numbers(base + ".PH1").size(), 25u);
}

TEST_F(OldProjects, DamagedArchiveIsKeptAndTheProjectNotOpened) {
    writeTodaysProject(dir_ / "today", "PACKED");
    const std::string base = (dir_ / "today" / "PACKED").string();
    ASSERT_FALSE(kalfiles::ClsCompression().CompressProject(base, 1, ""));
    // Begins with the signature of a zip entry but has no valid archive behind it, so looking at
    // the first bytes is not enough to detect the damage.
    std::ofstream(base + ".zip", std::ios::binary | std::ios::trunc) << "PK\x03\x04 not an archive";
    fs::remove(base + ".PL6");
    EXPECT_EQ(calculateAll(base + ".PO1"), 2) << log_;
    EXPECT_TRUE(fs::exists(base + ".zip"));
    // The state stays non-zero, unlike after a successful unpacking: the project is still marked
    // as packed and its archive is still there.
    EXPECT_NE(BasDataVersion::ReadCompressState(base + ".PO1"), 0);
}
