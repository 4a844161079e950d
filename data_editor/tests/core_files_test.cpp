// The data editor's data files: program-side rules on top of the codecs.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/core/project_copy.h"
#include "data_editor/tests/support/row_of_squares.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

// Reads in binary, so the "\r\n" line ends stay visible to the byte comparisons. A file that
// cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Gives a test its own folder and resets the globals listed in SetUp. The rest, such as Nk, NE,
// SupportData or BoringZones, live as long as the process and carry over from test to test, so a
// new test must set whatever else it depends on.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the template must be a writable array and not a
        // string literal.
        char tmpl[] = "/tmp/data_files_test_XXXXXX";
        dir_ = std::string(mkdtemp(tmpl)) + "/";
        // The trailing slash added above matters: file names are made by plain joining of folder,
        // project name and extension, as path() does.
        G::DataDir = G::EditDataDir = dir_;
        G::Proda = G::EditProda = "P";
        G::CheckedMenus.clear();
        // Starts as true so that a test can see a successful write clear it and a refused write
        // leave it set.
        G::NetChanged = true;
        G::NetEditorTag.clear();
        G::MethodNo = 1;
        G::ISymtery = 1;
        G::DeriveBoringBordersHook = {};
    }
    void TearDown() override {
        fs::remove_all(dir_);
        // An answer still queued here means that a question the test expected was never asked.
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    std::string path(const char* ext) const { return dir_ + "P" + ext; }

    // A row of three unit squares: bottom nodes 1..4 at x = 0..3, top nodes 5..8.
    static void rowOfSquares() { detest::setRowOfSquares(); }

    // Must be declared before scope_, which holds on to it: members are built in this order and
    // destroyed in reverse, so ui_ outlives the scope.
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
    std::string dir_;
};

}  // namespace

// ---------------------------------------------------------------------------
// Beam transformation matrix

TEST(BeamTransformation, BlocksAreOrthonormal) {
    struct Case {
        float cx, cy, cz, beta;
    };
    // Makes (r, r, r) a unit vector. The other cases are direction cosines of length 1 as well,
    // within rounding: 0.6² + 0.8² = 1, and 0.0447² + 0.999² ≈ 1 for the nearly vertical beam.
    const float r = 1.0f / std::sqrt(3.0f);
    const Case cases[] = {{1, 0, 0, 0}, {0.6f, 0.8f, 0, 0}, {r, r, r, 30}, {0, 0, 1, 0},
                          {0, 0, -1, 45}, {0.0447f, 0, 0.999f, 10}, {-0.8f, 0.6f, 0, -60}};
    for (const auto& c : cases) {
        G::BeamMatrix T;
        G::BeamTransformationMatrix(c.cx, c.cy, c.cz, T, c.beta);
        // The matrix is 12 by 12 with indices from 1 and holds four 3 by 3 blocks on its diagonal.
        // Block q starts after row and column 3q, so q = 3 covers 10 to 12.
        for (int q = 0; q < 4; ++q)
            for (int a = 1; a <= 3; ++a)
                for (int b = 1; b <= 3; ++b) {
                    // Columns of an orthonormal block: c_a . c_b = delta_ab.
                    double dot = 0;
                    // The product is summed in double, so the tolerance has to cover just the
                    // float rounding of the matrix itself and of the rounded cosines in the cases.
                    for (int i = 1; i <= 3; ++i) dot += double(T[i + 3 * q][a + 3 * q]) * T[i + 3 * q][b + 3 * q];
                    EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 2e-3) << c.cx << " " << c.cy << " " << c.cz;
                    // The four blocks must be the same rotation, so each is compared with the
                    // first; for q = 0 this compares the block with itself.
                    EXPECT_EQ(T[a + 3 * q][b + 3 * q], T[a][b]);
                }
        // Two samples from outside the blocks, one on each side of the diagonal, which must be
        // exactly zero.
        EXPECT_EQ(T[1][4], 0.0f);
        EXPECT_EQ(T[12][1], 0.0f);
    }
    G::BeamMatrix T;
    // A vertical beam needs axes of its own: the plan rule for column 2, (-Cy, Cx, 0), would give
    // a zero vector when Cx = Cy = 0. The first index is the row, so T[3][1] is the z part of
    // column 1.
    G::BeamTransformationMatrix(0, 0, 1, T, 0);  // vertical: (0,0,1), (0,1,0), (-1,0,0)
    EXPECT_FLOAT_EQ(T[3][1], 1);
    EXPECT_FLOAT_EQ(T[2][2], 1);
    EXPECT_FLOAT_EQ(T[1][3], -1);
    G::BeamTransformationMatrix(0.6f, 0.8f, 0, T, 0);  // plan: column 2 = (-Cy, Cx, 0)
    EXPECT_FLOAT_EQ(T[1][2], -0.8f);
    EXPECT_FLOAT_EQ(T[2][2], 0.6f);
    EXPECT_FLOAT_EQ(T[3][2], 0);
}

// ---------------------------------------------------------------------------
// Supports

TEST_F(DataFilesTest, SlabSupportsNormalisedOrRefused) {
    // A reference to the global itself, so the later assignment to G::SupportData empties what s
    // shows too. The lists count from 1, and entry 0 is a filler.
    auto& s = G::SupportData;
    s = {};
    s.NSupport = 1;
    s.SupportNode = {0, 7};
    s.SupportColumnType = {0, 1};
    // Three kinds of text to normalise: "0.0" becomes "0", "2.50" becomes "2.5" and an empty text
    // becomes "F".
    s.SupportW = {"", "0.0"};
    s.SupportThetaX = {"", ""};
    s.SupportThetaY = {"", "2.50"};
    s.NSupportColumnType = 0;
    MeshFiles::WriteSupports();
    // The order of the last records differs from that of the members: 2.5 from SupportThetaY comes
    // before the F of SupportThetaX.
    EXPECT_EQ(slurp(path(".P31")), "Version 9\r\n1\r\n0\r\n1\r\n7\r\n0\r\n2.5\r\nF\r\n");
    EXPECT_EQ(s.SupportThetaX[1], "F");  // the normalised texts stay in memory
    EXPECT_FALSE(G::NetChanged);
    EXPECT_TRUE(G::CheckedMenus.count("mnuBoundaryCondition"));

    const std::string before = slurp(path(".P31"));
    G::NetChanged = true;
    // One text that is no number next to one that could be normalised. The good one must stay
    // "5e0" too, so the writer may not store normalised texts before every text has passed.
    s.SupportW[1] = "abc";
    s.SupportThetaY[1] = "5e0";
    MeshFiles::WriteSupports();
    EXPECT_EQ(slurp(path(".P31")), before);
    EXPECT_EQ(s.SupportW[1], "abc");
    EXPECT_EQ(s.SupportThetaY[1], "5e0");  // nothing changed in memory
    EXPECT_TRUE(G::NetChanged);
    // Counts since the start of the test, so it also shows that the first, accepted write gave no
    // message.
    ASSERT_EQ(ui_.messages().size(), 1u);

    // With the bad text mended, the same "5e0" now goes through and comes back from the file as
    // "5".
    s.SupportW[1] = "1";
    MeshFiles::WriteSupports();
    G::SupportData = {};
    MeshFiles::ReadSupports();
    EXPECT_EQ(s.NSupport, 1);
    EXPECT_EQ(s.SupportThetaY[1], "5");
    EXPECT_FALSE(G::NetChanged);

    // a prescribed rotation beyond the codec's range is refused, the file kept
    const std::string kept = slurp(path(".P31"));
    G::NetChanged = true;
    // 1e25 still fits a float, whose limit is about 3.4e38, so the refusal comes from the codec's
    // own range and not from an overflow in the conversion.
    s.SupportThetaY[1] = "1e25";
    ui_.clear();
    MeshFiles::WriteSupports();
    EXPECT_EQ(slurp(path(".P31")), kept);
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_TRUE(G::NetChanged);
}

// Memory is emptied between writing and reading, so the values checked must come from the files.
// The lower-case "f" comes back as typed, while -0.5 is compared as a number because its text form
// may change.
TEST_F(DataFilesTest, FrameSupportsAndSpringsRoundTrip) {
    auto& s = G::SupportData;
    s = {};
    s.NSupport = 1;
    s.SupportNode = {0, 3};
    s.SupportU = {"", "0"};
    s.SupportW = {"", "f"};
    s.SupportTheta = {"", "-0.5"};
    s.NHinge = 1;
    s.HingeBeam = {0, 2};
    s.HingeKind = {0, 3};
    MeshFiles::WriteFrameSupports();
    s = {};
    MeshFiles::ReadFrameSupports();
    EXPECT_EQ(s.SupportW[1], "f");
    EXPECT_EQ(s.HingeKind[1], 3);
    EXPECT_EQ(std::stof(s.SupportTheta[1]), -0.5f);

    auto& k = G::SpringSupportData;
    k = {};
    k.NSpring = 1;
    k.SpringNode = {0, 5};
    k.SpringHorizontal = {0, 10};
    k.SpringVertical = {0, 20};
    k.SpringRotationX = {0, 30};
    MeshFiles::WriteFrameSprings();
    k = {};
    MeshFiles::ReadFrameSprings();
    EXPECT_EQ(k.NSpring, 1);
    EXPECT_FLOAT_EQ(k.SpringRotationX[1], 30);
    EXPECT_TRUE(G::CheckedMenus.count("MnuSpringSupport"));
}

// ---------------------------------------------------------------------------
// Element groups

TEST_F(DataFilesTest, ElementGroupsCheckedAndSlabFloorZeroed) {
    // Three elements but one group: element 2 names group 2, which does not exist, so the write
    // must be refused and no file made.
    G::NE = 3;
    G::NElementGroup = 1;
    G::GroupThickness = {0, 0.5f};
    G::GroupElasticModulus = {0, 3e7f};
    G::GroupPoissonRatio = {0, 0.2f};
    G::ElementGroupNumber = {0, 1, 2, 0};
    // Set beforehand so that the refusal can be seen changing it to "Don't End Form".
    G::NetEditorTag = "End Form";
    MeshFiles::WriteElementGroups();
    EXPECT_FALSE(fs::exists(path(".P21")));
    EXPECT_EQ(G::NetEditorTag, "Don't End Form");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "تعريف نماذج العناصر");

    G::ElementGroupNumber = {0, 1, 1, 0};  // group 0 passes
    // With this method the file gets Xo = 0, depth type "J" and depth 0, whatever the globals say.
    G::MethodNo = 15;
    G::Xo = 5;
    G::StrTypeOfFoundationDepth = "N";
    G::SngTf = 2;
    MeshFiles::WriteElementGroups();
    // Read through the codec and not through ReadElementGroups, so that the stored values are seen
    // and the globals stay untouched.
    auto d = kalfiles::readSlabProperties(path(".P21"), 3);
    EXPECT_EQ(d.Xo, 0.0f);
    EXPECT_EQ(d.StrTypeOfFoundationDepth, "J");
    EXPECT_EQ(d.depth, 0.0f);
    EXPECT_TRUE(G::CheckedMenus.count("mnuMatrial"));

    G::MethodNo = 1;
    G::StrTypeOfFoundationDepth = "j";  // not "J": record 9 is SngTf
    G::SngTk = 9;
    // Xo and SngTf have not been set again since the write with method 15. That 5 and 2 come back
    // below shows that the zeroing touched the file's data and not the globals.
    MeshFiles::WriteElementGroups();
    G::SngTf = 0;
    G::ElementGroupNumber.clear();
    MeshFiles::ReadElementGroups();
    EXPECT_FLOAT_EQ(G::SngTf, 2);
    EXPECT_FLOAT_EQ(G::SngTk, 9);
    EXPECT_FLOAT_EQ(G::Xo, 5);
    EXPECT_EQ(G::ElementGroupNumber, (std::vector<int16_t>{0, 1, 1, 0}));
    EXPECT_FALSE(G::ElementMarkEnabled);
}

// ---------------------------------------------------------------------------
// Additional settlements and piles

TEST_F(DataFilesTest, AdditionalSettlementsInCentimetres) {
    // Node 3 has 2.0 first and 0.5 later, and the later value wins. Three entries therefore come
    // back as two, sorted by node: 1 with 1.5 and 3 with 0.5.
    G::Nk = 4;
    G::NAddSettlement = 3;
    G::AddSettlementNode = {0, 3, 1, 3};
    G::AddSettlementValue = {0, 2.0f, 1.5f, 0.5f};  // node 3 listed twice keeps its last value
    MeshFiles::WriteAdditionalSettlements();
    // The file was written for 4 nodes. Reading it with 6 must neither fail nor give a message,
    // and nodes 5 and 6 do not appear in the list.
    G::Nk = 6;  // a larger net: the remaining nodes get nothing
    MeshFiles::ReadAdditionalSettlements();
    EXPECT_EQ(G::NAddSettlement, 2);
    EXPECT_EQ(G::AddSettlementNode, (std::vector<int32_t>{0, 1, 3}));
    EXPECT_NEAR(G::AddSettlementValue[1], 1.5f, 1e-5);
    EXPECT_NEAR(G::AddSettlementValue[2], 0.5f, 1e-5);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(DataFilesTest, PilesThroughTheGlobals) {
    G::SngGP = 25;
    G::SngEP = 3e7f;
    G::NPile = 1;
    G::PileNode = {0, 4};
    G::PileGroupNumber = {0, 1};
    G::NPGTimp = 1;
    G::NzTimp = {0, 2};
    // Two layers for group 1, which the layer tables below must match: their first index is the
    // layer and their second the group, so TauTimp[2][1] is layer 2 of group 1.
    G::CalculationAccordingTimp = {0, 2};
    for (auto* v : {&G::DTimp, &G::DfTimp, &G::QSSUTimp, &G::CUUTimp, &G::SIGTimp, &G::SIG1Timp, &G::SIGGRTimp,
                    &G::PileStiffness})
        *v = {0, 1.5f};
    // A comma and quotes inside the text, which would split or cut the entry if the file did not
    // protect them.
    G::PzTimp = {"", "bored, \"large\""};
    for (auto* v : {&G::L1Timp, &G::QssTimp, &G::CuTimp, &G::TauTimp}) *v = {{0, 0}, {0, 1}, {0, 2}};
    G::SkinFrictionInputTimp = {{0, 0}, {0, 1}, {0, 2}};
    MeshFiles::WritePiles();
    G::PzTimp.clear();
    G::TauTimp.clear();
    MeshFiles::ReadPiles();
    EXPECT_EQ(G::PzTimp[1], "bored, \"large\"");
    EXPECT_FLOAT_EQ(G::TauTimp[2][1], 2);
    EXPECT_EQ(G::SkinFrictionInputTimp[2][1], 2);
    EXPECT_TRUE(G::CheckedMenus.count("mnuPiles"));
}

// ---------------------------------------------------------------------------
// Beams

TEST_F(DataFilesTest, BeamsSplitAlongElementSides) {
    rowOfSquares();
    G::NEGrid = 3;
    // Beams 1 and 3 belong to group 1 and beam 2 to group 2; the property lists below hold the
    // value 1 for group 1 and 2 for group 2, except for the weights.
    G::NTy = {0, 1, 2, 1};
    G::NodeStart = {0, 1, 3, 1};
    G::NodeEnd = {0, 4, 2, 7};  // along three sides; along one side reversed; diagonal
    G::NGridGruppe = 2;
    for (auto* v : {&G::EmGirder, &G::GmGirder, &G::GirderInertia, &G::GirderTorsion, &G::GirderHeight,
                    &G::GirderWidth})
        *v = {0, 1, 2};
    G::GirderWeight = {0, 5, 7};
    MeshFiles::WriteFENet();
    G::WriteBeamElements();
    // Beam 1 runs over nodes 1 to 4 and is cut into 1-2, 2-3 and 3-4. Beam 2 keeps its direction
    // 3-2 as one piece, and the diagonal 1-7, which follows no element side, stays whole: 3 + 1 +
    // 1 = 5.
    EXPECT_EQ(G::NM, 5);
    EXPECT_EQ(G::Mp1, (std::vector<int32_t>{0, 1, 2, 3, 3, 1}));
    EXPECT_EQ(G::Mp2, (std::vector<int32_t>{0, 2, 3, 4, 2, 7}));
    // Pieces per beam; their sum is NM.
    EXPECT_EQ(G::KME, (std::vector<int32_t>{0, 3, 1, 1}));
    EXPECT_EQ(G::IME, (std::vector<int32_t>{0, 1, 2, 3}));
    // Piece 4 is beam 2, so it carries the weight of group 2.
    EXPECT_FLOAT_EQ(G::QL[4], 7);
    EXPECT_TRUE(G::CheckedMenus.count("mnuBeamElement"));

    // Cleared so that the count of 5 must come back from the stored list.
    G::NM = 0;
    MeshFiles::ReadDerivedBeamList();
    EXPECT_EQ(G::NM, 5);
    // The area is emptied and must be filled again on reading: group 2 has width 2 and height 2,
    // hence 4.
    G::GirderArea.clear();
    G::ReadBeamElements();
    EXPECT_FLOAT_EQ(G::GirderArea[2], 4);  // width x height

    // A beam of group 3 with two groups: one question, No keeps the files.
    const std::string gl1 = slurp(path(".GL1"));
    // Three beams name the missing group 3, yet one question is asked per call, not one per beam.
    G::NTy = {0, 3, 3, 3};
    G::NetEditorTag = "End Form";
    ui_.expect(plat::vbNo);
    // Returns true although the answer is No, and the tag then keeps the form open; a caller must
    // not take true as consent.
    EXPECT_TRUE(G::ConfirmBeamTypeChange(2));
    EXPECT_EQ(G::NetEditorTag, "Don't End Form");
    ui_.expect(plat::vbNo);
    // The writer asks the question again by itself, so it needs its own queued No. Together with
    // the call above that makes the two messages counted below.
    G::WriteBeamElements();
    EXPECT_EQ(slurp(path(".GL1")), gl1);
    EXPECT_EQ(ui_.messages().size(), 2u);
}

// ---------------------------------------------------------------------------
// Boring zones

TEST_F(DataFilesTest, BoringZonesTidiedOnReadingAndDefaultsOnAMismatch) {
    G::Nk = 3;
    auto& z = G::BoringZones;
    z = {};
    z.NB = 1;
    z.ZoneMethod = 3;
    z.InterpolationZone = {0, 1, 1, 1};
    z.InterpolationZoneType = {"", "Constant", "Constant", "Constant"};
    z.SubareaNo = {0, 1, 1, 1};
    z.EdgeDirY = {0, 0.6f};
    z.EdgeDirX = {0, 0.8f};
    z.BorderEndX = z.BorderEndY = {0, 1, 2};
    // Node 1 has no zone and no type, node 2 names boring 5, and node 3 has its type in lower
    // case. Boring 5 is accepted although NB is 1: the hand zones are not held to the range that
    // the interpolation zones must keep.
    z.HandZone = {0, 0, 5, 1};
    z.HandZoneType = {"", "", "Constant", "constant"};
    ASSERT_TRUE(G::WriteBoringZones());
    EXPECT_TRUE(ui_.messages().empty());

    z.HandZone.clear();
    z.HandZoneType.clear();
    G::ReadBoringZones();
    // Node 1 was given zone 1 on reading and counts as constant. Node 3 is missing from the
    // constant nodes below because "constant" is not matched with "Constant".
    EXPECT_EQ(z.HandZone, (std::vector<int16_t>{0, 1, 5, 1}));
    EXPECT_EQ(z.ConstantNodeCount, 2);
    EXPECT_EQ(z.ConstantNode, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(z.ConstantBoring, (std::vector<int32_t>{0, 1, 5}));

    // The net grew: the file no longer fits, the defaults are set.
    G::Nk = 40;
    G::ISymtery = 2;
    // False does not leave the zones empty: after the message each of the 40 nodes is of type
    // "Constant", so the editor can go on.
    EXPECT_FALSE(G::ReadBoringZones());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text,
              "'" + G::EditDataDir + G::EditProda + ".P41'\r\r" + "لقد تغيرت شبكة العناصر المحددة أو معطيات التربة.");
    EXPECT_EQ(z.ZoneMethod, 3);
    EXPECT_EQ(z.ConstantNodeCount, 40);
    EXPECT_EQ(z.HandZoneType[40], "Constant");
    EXPECT_EQ(z.ConstantBoring[40], 1);
}

TEST_F(DataFilesTest, InvalidInterpolationZoneIsToldAndNotWritten) {
    G::Nk = 3;
    auto& z = G::BoringZones;
    // With two borings a zone must lie between 1 and 2. The first list fails at node 1 with 0, the
    // second at node 2 with 3, so both ends of the range are tried.
    for (const auto& zones : {std::vector<int16_t>{0, 0, 2, 1}, std::vector<int16_t>{0, 1, 3, 1}}) {
        z = {};
        z.NB = 2;
        z.InterpolationZone = zones;
        z.InterpolationZoneType = {"", "Constant", "Constant", "Constant"};
        ui_.clear();
        EXPECT_FALSE(G::WriteBoringZones());
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].title, "مناطق الجسات");
        EXPECT_NE(ui_.messages()[0].text.find("عقدة أو أكثر تحتوي على منطقة جسة غير صحيحة."), std::string::npos);
        // The message must name the node at fault, which depends on the list: zones[1] is 0 just
        // in the first one.
        EXPECT_NE(ui_.messages()[0].text.find(zones[1] == 0 ? "العقدة 1" : "العقدة 2"), std::string::npos)
            << ui_.messages()[0].text;
        EXPECT_NE(ui_.messages()[0].text.find(".P41"), std::string::npos);
        EXPECT_FALSE(fs::exists(path(".P41")));
    }
}

// ---------------------------------------------------------------------------
// FE net, mesh input and borings

TEST_F(DataFilesTest, NetFilesWithTheDefaultRaster) {
    rowOfSquares();
    G::MeshInput = {};
    G::MeshInput.border.push_back({false, {0, 0}, {3, 0}, {0, 0}, false});
    G::MeshInput.border.push_back({false, {3, 0}, {3, 1}, {0, 0}, false});  // closed: the reader refuses an open border
    G::MeshInput.border.push_back({false, {3, 1}, {0, 0}, {0, 0}, false});
    G::MeshInput.minAngle = 25;
    MeshFiles::WriteFENet();
    EXPECT_TRUE(G::CheckedMenus.count("mnuNet"));
    // No raster was set above, so the writer fills in the default: entry 0 as filler and ten
    // values after it.
    ASSERT_EQ(G::MeshInput.xElement.size(), 11u);  // memory takes the default raster too
    EXPECT_FLOAT_EQ(G::MeshInput.yElement[10], 10);
    G::MeshInput = {};
    // This reader returns true on failure, the reverse of ReadBoringZones and ReadBoringPositions.
    ASSERT_FALSE(G::ReadMeshGenerationData(dir_ + "P"));
    EXPECT_FLOAT_EQ(G::MeshInput.minAngle, 25);
    ASSERT_EQ(G::MeshInput.border.size(), 3u);
    EXPECT_FLOAT_EQ(G::MeshInput.border[0].Pt2.X, 3);
    EXPECT_TRUE(G::ReadMeshGenerationData(dir_ + "none"));  // missing: reported, nothing read
    EXPECT_EQ(ui_.messages().size(), 1u);
    // The failed read leaves the border from the successful one in place.
    EXPECT_EQ(G::MeshInput.border.size(), 3u);
}

TEST_F(DataFilesTest, BoringPositionsFromTheSoilFile) {
    // Record 4: NB; boring i at records 5i + 1 (x), 5i + 2 (y), 5i + 3 (name): read
    // through the soil file's reader, all or nothing.
    kalfiles::BoringLayer layer;
    layer.LayerDepth = 10;
    layer.LayerModulus1 = layer.LayerModulus2 = 10000;
    layer.LayerUnitWeight = 18;
    layer.LayerSoilText = "G/ge";
    layer.LayerFriction = 30;
    layer.LayerPoisson = 0.3f;
    layer.LayerDefinition = 4;
    kalfiles::BoringData d;
    d.Borings = {{"B1", 10, 20, {layer}}, {"B2", 30, 40, {layer, layer}}};
    d.Borings[1].Layers[1].LayerDepth = 20;
    kalfiles::writeBoringFile(path(".BAU"), d);
    // The raw file is kept for checking record positions and as the source of the spoilt copies
    // below.
    std::string bytes;
    {
        std::ifstream in(path(".BAU"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_TRUE(G::ReadBoringPositions());
    ASSERT_EQ(G::BoringZones.NB, 2);
    EXPECT_FLOAT_EQ(G::BoringZones.BoringX[1], 10);
    EXPECT_FLOAT_EQ(G::BoringZones.BoringY[2], 40);
    EXPECT_EQ(G::BoringZones.BoringName[2], "B2");
    int16_t stored = 0;
    // Records are 128 bytes long and count from 1, so record n starts at byte (n - 1) * 128 and
    // record 4 at 384.
    std::memcpy(&stored, &bytes[3 * 128], 2);
    EXPECT_EQ(stored, 2);
    float y2 = 0;
    // The y of boring 2 is record 5 * 2 + 2 = 12, which starts at byte 11 * 128 = 1408.
    std::memcpy(&y2, &bytes[(5 * 2 + 2 - 1) * 128], 4);
    EXPECT_FLOAT_EQ(y2, 40);

    // a count beyond the file, and one boring more than the file holds: refused
    // with a message, the borings read before kept
    for (const int16_t count : {int16_t(30000), int16_t(3)}) {
        SCOPED_TRACE(count);
        // Starts again from the good bytes on each pass, so the count is the one thing wrong with
        // the file.
        std::string spoilt = bytes;
        std::memcpy(&spoilt[3 * 128], &count, 2);
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is read.
        std::ofstream(path(".BAU"), std::ios::binary | std::ios::trunc) << spoilt;
        // Messages add up over both passes, so each pass compares with the number it started from.
        const size_t before = ui_.messages().size();
        EXPECT_FALSE(G::ReadBoringPositions());
        EXPECT_EQ(G::BoringZones.NB, 2);
        EXPECT_FLOAT_EQ(G::BoringZones.BoringY[2], 40);
        EXPECT_EQ(G::BoringZones.BoringName[2], "B2");
        ASSERT_EQ(ui_.messages().size(), before + 1);
        EXPECT_NE(ui_.messages().back().text.find(".BAU"), std::string::npos) << ui_.messages().back().text;
    }
}

// A copy that cannot be made names the file and says why in Arabic, and leaves no copy behind.
TEST(ProjectCopy, FailureNamesTheFileAndItsReason) {
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time out of each other's folder;
    // remove_all clears what an earlier run with the same number may have left.
    const fs::path dir = fs::temp_directory_path() / ("project_copy_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "from");
    std::ofstream(dir / "from" / "P.PO1") << "Version 9\r\n";
    std::ofstream(dir / "from" / "P.PL6") << "1\r\n";
    // the target folder does not exist
    const GLOBAL::ProjectCopyResult r = GLOBAL::CopyProjectFiles((dir / "from").string() + "/", "P",
                                                                 (dir / "none").string() + "/", "Q", {"PO1", "PL6"});
    EXPECT_FALSE(r.ok);
    // The failure is reported for the target name and at the first extension in the list.
    EXPECT_NE(r.failedFile.find("Q.PO1"), std::string::npos) << r.failedFile;
    EXPECT_EQ(r.reason, "المجلد غير موجود");
    EXPECT_EQ(r.reason.find("Success"), std::string::npos);
    // Copying must not create the missing target folder.
    EXPECT_FALSE(fs::exists(dir / "none"));
    // into an existing folder: both files, nothing left over
    fs::create_directories(dir / "to");
    const GLOBAL::ProjectCopyResult ok = GLOBAL::CopyProjectFiles((dir / "from").string() + "/", "P",
                                                                  (dir / "to").string() + "/", "Q", {"PO1", "PL6"});
    EXPECT_TRUE(ok.ok) << ok.reason;
    EXPECT_TRUE(fs::exists(dir / "to" / "Q.PO1"));
    EXPECT_TRUE(fs::exists(dir / "to" / "Q.PL6"));
    EXPECT_FALSE(fs::exists(dir / "to" / "Q.PO1.copy~"));
    fs::remove_all(dir);
}

// A folder of a target's name in the way: nothing is written, the files there
// stay as they were, no copy is left behind, and the reason is Arabic.
TEST(ProjectCopy, FolderInTheWayLeavesTheTargetAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("project_copy_dir_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "from");
    // The folder in the way belongs to the last extension in the list, so PO1 and AUF come before
    // it. This shows that no earlier file is put in place when a later one cannot be.
    fs::create_directories(dir / "to" / "COPY.PL6");
    std::ofstream(dir / "from" / "P.PO1") << "Version 9\r\n";
    std::ofstream(dir / "from" / "P.AUF") << "new\r\n";
    std::ofstream(dir / "from" / "P.PL6") << "1\r\n";
    std::ofstream(dir / "to" / "COPY.AUF") << "old\r\n";
    const GLOBAL::ProjectCopyResult r = GLOBAL::CopyProjectFiles((dir / "from").string() + "/", "P",
                                                                 (dir / "to").string() + "/", "COPY",
                                                                 {"PO1", "AUF", "PL6"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.failedFile.find("COPY.PL6"), std::string::npos) << r.failedFile;
    EXPECT_EQ(r.reason, "يوجد مجلد بنفس اسم الملف");
    std::vector<std::string> left;
    for (const auto& f : fs::directory_iterator(dir / "to")) left.push_back(f.path().filename().string());
    // The order of a directory listing is not specified, so the names are sorted before comparing.
    // The exact list also rules out a COPY.PO1 and any leftover copy.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"COPY.AUF", "COPY.PL6"}));
    std::ifstream in(dir / "to" / "COPY.AUF");
    std::string line;
    std::getline(in, line);
    // getline removes the "\n" but keeps the "\r" before it.
    EXPECT_EQ(line, "old\r");
    fs::remove_all(dir);
}
