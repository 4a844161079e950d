// Project data file codecs: hand-made fixtures, round trips and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>

#include "files/codecs/beam_files.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "platform/core/vb_error.h"
#include "testing/arabic_text.h"

using namespace kalfiles;
namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/codecs/" + name; }

// Makes a fresh folder for one test and deletes it with its content when the test's scope ends,
// also when an ASSERT returns early. file() just joins a path and creates nothing.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/codecs_test_XXXXXX";
        dir_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(dir_); }
    std::string file(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

// Reads a whole file as bytes, line ends untouched. A file that cannot be opened gives an empty
// string, not an error, so a comparison with expected text still fails.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void spit(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Builds a file's text from its lines, the last one ended too: crlf({"0", "1"}) gives the six
// bytes "0\r\n1\r\n".
std::string crlf(std::initializer_list<const char*> lines) {
    std::string s;
    for (auto l : lines) s += std::string(l) + "\r\n";
    return s;
}

// A random file built byte by byte from its records (128 bytes each).
class Records {
public:
    Records& integer(int64_t rec, int16_t v) { return raw(rec, &v, 2); }
    Records& single(int64_t rec, float v) { return raw(rec, &v, 4); }
    // Writes a 2-byte length and then the text: record 3 starts at byte 256, so its text starts at
    // byte 258. The text may have 126 bytes at most, or it would run into the next record. raw()
    // goes first because it grows the buffer that the copy needs.
    Records& string(int64_t rec, const std::string& s) {
        uint16_t n = static_cast<uint16_t>(s.size());
        raw(rec, &n, 2);
        std::memcpy(&bytes_[(rec - 1) * 128 + 2], s.data(), s.size());
        return *this;
    }
    void save(const std::string& path) const { spit(path, bytes_); }

private:
    // Records count from 1. The buffer grows with zeros to the end of record rec, so records may
    // be set in any order, skipped ones read as 0 and the saved file is whole records long. The
    // damaged cases below set one far record to give a file its length.
    Records& raw(int64_t rec, const void* p, size_t n) {
        const size_t need = static_cast<size_t>(rec) * 128;
        if (bytes_.size() < need) bytes_.resize(need, '\0');
        std::memcpy(&bytes_[(rec - 1) * 128], p, n);
        return *this;
    }
    std::string bytes_;
};

// The size checks are ASSERTs, which return from this helper and keep the loops from indexing past
// the shorter list; the calling test goes on. Coordinates are compared exactly, so the text form
// has to carry every digit a float needs.
void expectSame(const FeNetData& a, const FeNetData& b) {
    ASSERT_EQ(a.nodes.size(), b.nodes.size());
    for (size_t i = 0; i < a.nodes.size(); ++i) {
        EXPECT_EQ(a.nodes[i].X, b.nodes[i].X);
        EXPECT_EQ(a.nodes[i].Y, b.nodes[i].Y);
    }
    ASSERT_EQ(a.elements.size(), b.elements.size());
    for (size_t e = 0; e < a.elements.size(); ++e) {
        EXPECT_EQ(a.elements[e].Type, b.elements[e].Type);
        // The element type's number is its count of corners, and Node and Side are used from index
        // 1. Entries above the count are not compared, as a triangle has no fourth corner.
        for (int c = 1; c <= static_cast<int>(a.elements[e].Type); ++c) {
            EXPECT_EQ(a.elements[e].Node[c], b.elements[e].Node[c]);
            EXPECT_EQ(a.elements[e].Side[c], b.elements[e].Side[c]);
        }
    }
}

bool samePoint(const SinglePoint& a, const SinglePoint& b) { return a.X == b.X && a.Y == b.Y; }
bool sameSegment(const MeshSegment& a, const MeshSegment& b) {
    return a.ArcType == b.ArcType && samePoint(a.Pt1, b.Pt1) && samePoint(a.Pt2, b.Pt2) &&
           samePoint(a.Center, b.Center) && a.ReverseDirection == b.ReverseDirection;
}

}  // namespace

// ---------------------------------------------------------------------------
// Hand-made fixtures

TEST(CodecFixtures, FeNetTriangleAndQuadrilateral) {
    // The node list counts from 0, but corners hold node numbers from 1: the triangle's Node[2] =
    // 5 is nodes[4], at (2, 0.5).
    FeNetData net = readFeNet(fixture("net.PL6"));
    ASSERT_EQ(net.nodes.size(), 5u);
    EXPECT_FLOAT_EQ(net.nodes[4].X, 2.0f);
    EXPECT_FLOAT_EQ(net.nodes[4].Y, 0.5f);
    ASSERT_EQ(net.elements.size(), 2u);
    EXPECT_EQ(net.elements[0].Type, ElementType::QuadrilateralElement);
    EXPECT_EQ(net.elements[0].Node[4], 4);
    EXPECT_EQ(net.elements[0].Side[3], 8);
    EXPECT_EQ(net.elements[0].Side[4], 1);
    EXPECT_EQ(net.elements[1].Type, ElementType::TriangularElement);
    EXPECT_EQ(net.elements[1].Node[2], 5);
    EXPECT_EQ(net.elements[1].Side[3], 8);
}

TEST(CodecFixtures, MeshInputWithOpeningAndDefaultRasterInY) {
    MeshInputData m = readMeshInput(fixture("mesh.PL8"));
    ASSERT_EQ(m.border.size(), 4u);
    EXPECT_FALSE(m.border[0].ArcType);
    EXPECT_FLOAT_EQ(m.border[0].Pt2.X, 10.0f);
    ASSERT_EQ(m.openings.size(), 1u);
    // The bound is taken from the file as it stands: 3, although the one opening has 2 segments.
    EXPECT_EQ(m.openingSegmentBound, 3);
    ASSERT_EQ(m.openings[0].size(), 2u);  // a half circle closed by its chord
    EXPECT_TRUE(m.openings[0][0].ArcType);
    EXPECT_FALSE(m.openings[0][1].ArcType);
    EXPECT_TRUE(m.openings[0][0].ReverseDirection);
    EXPECT_FLOAT_EQ(m.openings[0][0].Center.X, 3.0f);
    ASSERT_EQ(m.points.size(), 1u);
    ASSERT_EQ(m.lines.size(), 1u);
    EXPECT_FLOAT_EQ(m.lines[0].end.Y, 8.0f);
    EXPECT_EQ(m.meshGenerationType, 3);
    EXPECT_FLOAT_EQ(m.minCircumRadius, 0.25f);
    EXPECT_EQ(m.xElement, (std::vector<float>{0, 5, 10}));
    // No raster fields in y: the default raster 0..10.
    ASSERT_EQ(m.yElement.size(), 11u);
    EXPECT_FLOAT_EQ(m.yElement[10], 10.0f);
}

// A border or opening whose segments do not join is refused with a message
// that names the file and the segments; a border closed within the rounding
// of its own size, and a new project's empty border, are read.
TEST(CodecFixtures, MeshInputWhoseBorderDoesNotCloseIsRefused) {
    TempDir dir;
    const MeshInputData good = readMeshInput(fixture("mesh.PL8"));
    struct Case {
        const char* name;
        void (*spoil)(MeshInputData&);
        const char* message;  // empty: read
    };
    // The border list counts from 0, the messages' segment numbers from 1: moving the start of
    // border[2] to (10, 7) leaves the end of segment 2 unjoined. The last segment must meet the
    // start of the first, so a single straight segment is open, and so is the opening once its
    // chord is gone.
    const Case cases[] = {
        {"segments 2 and 3 apart", [](MeshInputData& m) { m.border[2].Pt1 = {10, 7}; }, "حدود البلاطة غير مغلقة، نهاية القطعة 2"},
        {"last does not come back", [](MeshInputData& m) { m.border[3].Pt2 = {0, 0.5f}; }, "نهاية القطعة 4"},
        {"one straight segment", [](MeshInputData& m) { m.border.resize(1); }, "نهاية القطعة 1"},
        {"opening not closed", [](MeshInputData& m) { m.openings[0].resize(1); }, "حدود الفتحة رقم 1 غير مغلقة"},
        {"within the rounding", [](MeshInputData& m) { m.border[1].Pt1 = {10.0005f, 0}; }, ""},
        {"empty border", [](MeshInputData& m) { m.border.clear(), m.openings.clear(); }, ""},
        {"tiny closed square", [](MeshInputData& m) {
             m.openings.clear();
             const SinglePoint c[] = {{0, 0}, {0.0001f, 0}, {0.0001f, 0.0001f}, {0, 0.0001f}};
             // Each corner joins the next, and (k + 1) % 4 brings the fourth segment back to the
             // first corner. The loop needs the four border segments of the fixture.
             for (int k = 0; k < 4; ++k) m.border[k].Pt1 = c[k], m.border[k].Pt2 = c[(k + 1) % 4];
         }, ""},
        {"tiny square, open by a tenth", [](MeshInputData& m) {
             m.openings.clear();
             const SinglePoint c[] = {{0, 0}, {0.0001f, 0}, {0.0001f, 0.0001f}, {0, 0.0001f}};
             for (int k = 0; k < 4; ++k) m.border[k].Pt1 = c[k], m.border[k].Pt2 = c[(k + 1) % 4];
             // This gap of 0.00001 is far smaller than the 0.0005 accepted above, yet it is
             // refused because it is a tenth of the side. The tolerance has to follow the border's
             // size; a fixed one that lets 0.0005 pass would let this pass too.
             m.border[3].Pt2 = {0, 0.00001f};
         }, "نهاية القطعة 4"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one case's damage does not reach the next.
        MeshInputData m = good;
        c.spoil(m);
        const std::string path = dir.file("OPEN.PL8");
        // The cases share one path, and the readable ones leave a file there. Without this the
        // last case would find that file and fail the check that a refused write creates nothing.
        fs::remove(path);
        if (!*c.message) {
            writeMeshInput(path, m);
            EXPECT_NO_THROW(readMeshInput(path)) << c.name;
            continue;
        }
        // the writer refuses with the reader's message, and writes nothing
        try {
            writeMeshInput(path, m);
            ADD_FAILURE() << c.name << ": written";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrDamagedFile) << c.name;
            EXPECT_NE(e.detail().find(c.message), std::string::npos) << c.name << ": " << e.detail();
            EXPECT_NE(e.detail().find("OPEN.PL8"), std::string::npos) << c.name << ": " << e.detail();
        }
        EXPECT_FALSE(fs::exists(path)) << c.name;
    }
}

TEST(CodecFixtures, PilesWithDescriptionHoldingCommaAndQuote) {
    PileData p = readPiles(fixture("piles.PIL"));
    ASSERT_EQ(p.piles.size(), 2u);
    EXPECT_EQ(p.piles[1].node, 34);
    EXPECT_FLOAT_EQ(p.SngEP, 3.1e7f);
    ASSERT_EQ(p.groups.size(), 1u);
    // The quotes and the comma come back as part of the description, so its text is not split into
    // fields at a comma.
    EXPECT_EQ(p.groups[0].Pz, "Group \"A\", bored");
    EXPECT_FLOAT_EQ(p.groups[0].PileStiffness, 250000.0f);
    ASSERT_EQ(p.groups[0].layers.size(), 3u);
    EXPECT_FLOAT_EQ(p.groups[0].layers[2].Tau, 80.0f);
    EXPECT_EQ(p.groups[0].layers[2].SkinFrictionInput, 1);
}

TEST(CodecFixtures, NodeValuesShortAndLongNets) {
    // The caller gives the node count, and the result has that length whatever the file holds.
    EXPECT_EQ(readNodeValues(fixture("settle.PV1"), 3), (std::vector<float>{0, 0.015f, -0.0025f}));
    // A larger net than the file was written for: the remaining nodes get 0.
    EXPECT_EQ(readNodeValues(fixture("settle.PV1"), 5), (std::vector<float>{0, 0.015f, -0.0025f, 0, 0}));
}

TEST(CodecFixtures, SupportsOfTheThreeVariants) {
    // Slab supports hold w and two rotations and come with column types, frame supports hold u, w
    // and theta and come with hinges, wall supports hold u and w. The variant tells the reader
    // which layout to expect.
    auto slab = readSupports(fixture("slab.P31"), SupportVariant::Slab);
    ASSERT_EQ(slab.supports.size(), 2u);
    EXPECT_EQ(slab.supports[0].columnType, 1);
    EXPECT_EQ(slab.supports[0].node, 7);
    // Conditions stay text because a field holds either a number or the letter F.
    EXPECT_EQ(slab.supports[0].w, "0");
    EXPECT_EQ(slab.supports[0].thetaY, "2");  // Theta y stands before Theta x
    EXPECT_EQ(slab.supports[0].thetaX, "F");
    EXPECT_EQ(slab.supports[1].thetaX, "1.5");
    ASSERT_EQ(slab.columnTypes.size(), 1u);
    EXPECT_FLOAT_EQ(slab.columnTypes[0].b, 0.6f);

    auto frame = readSupports(fixture("frame.P61"), SupportVariant::Frame);
    EXPECT_EQ(frame.versionLine, "Version 8");  // read all the same
    ASSERT_EQ(frame.supports.size(), 1u);
    EXPECT_EQ(frame.supports[0].u, "0");
    EXPECT_EQ(frame.supports[0].w, "F");
    EXPECT_EQ(frame.supports[0].theta, "0");
    ASSERT_EQ(frame.hinges.size(), 1u);
    EXPECT_EQ(frame.hinges[0].beam, 2);
    EXPECT_EQ(frame.hinges[0].kind, 3);

    auto wall = readSupports(fixture("wall.P71"), SupportVariant::Wall);
    ASSERT_EQ(wall.supports.size(), 1u);
    EXPECT_EQ(wall.supports[0].node, 4);
    EXPECT_EQ(wall.supports[0].u, "F");
    EXPECT_EQ(wall.supports[0].w, "0");
}

TEST(CodecFixtures, SpringsOfTheThreeVariants) {
    // A slab spring is read as a vertical value and two rotations, and its file adds column types.
    // A frame spring gives horizontal, vertical and rotationX, a wall spring the first two of
    // these.
    auto slab = readSprings(fixture("slab.P35"), SupportVariant::Slab);
    ASSERT_EQ(slab.springs.size(), 1u);
    EXPECT_EQ(slab.springs[0].node, 12);
    EXPECT_FLOAT_EQ(slab.springs[0].vertical, 50000);
    EXPECT_FLOAT_EQ(slab.springs[0].rotationY, 2000);
    ASSERT_EQ(slab.columnTypes.size(), 1u);

    auto frame = readSprings(fixture("frame.P81"), SupportVariant::Frame);
    ASSERT_EQ(frame.springs.size(), 1u);
    EXPECT_FLOAT_EQ(frame.springs[0].horizontal, 100);
    EXPECT_FLOAT_EQ(frame.springs[0].vertical, 200);
    EXPECT_FLOAT_EQ(frame.springs[0].rotationX, 300);

    auto wall = readSprings(fixture("wall.P91"), SupportVariant::Wall);
    ASSERT_EQ(wall.springs.size(), 1u);
    EXPECT_FLOAT_EQ(wall.springs[0].horizontal, 10);
    EXPECT_FLOAT_EQ(wall.springs[0].vertical, 20);
}

TEST(CodecFixtures, BeamsAndDerivedElements) {
    auto b = readBeams(fixture("beams.GL1"));
    ASSERT_EQ(b.beams.size(), 1u);
    EXPECT_EQ(b.beams[0].type, 2);
    EXPECT_EQ(b.beams[0].nodeEnd, 3);
    ASSERT_EQ(b.groups.size(), 2u);
    EXPECT_FLOAT_EQ(b.groups[1].Weight, 5);
    EXPECT_TRUE(b.rectangular);
    EXPECT_FLOAT_EQ(b.groups[1].Width, 0.25f);

    auto all = readBeamElements(fixture("beams.GL2"), BeamElementExtent::All);
    ASSERT_EQ(all.elements.size(), 2u);
    EXPECT_EQ(all.elements[1].node1, 2);
    EXPECT_FLOAT_EQ(all.elements[1].QL, 7.5f);
    ASSERT_EQ(all.groups.size(), 1u);
    EXPECT_FLOAT_EQ(all.groups[0].Height, 0.6f);
    ASSERT_EQ(all.beams.size(), 1u);
    EXPECT_EQ(all.beams[0].elements, 2);

    // The same file read with the smaller extent: Torsion is filled, while Height keeps 0 and the
    // beam list stays empty. A caller that needs heights or beams has to ask for All.
    auto part = readBeamElements(fixture("beams.GL2"), BeamElementExtent::ElementsAndGroups);
    EXPECT_FLOAT_EQ(part.groups[0].Torsion, 0.009f);
    EXPECT_EQ(part.groups[0].Height, 0.0f);
    EXPECT_TRUE(part.beams.empty());
}

TEST(CodecFixtures, MethodHeaderFullAndShort) {
    auto packed = readMethodHeader(fixture("packed.PO1"));
    EXPECT_EQ(packed.MethodNo, 3);
    EXPECT_EQ(packed.flags[FlagAdditionalSetllement], 1);
    EXPECT_EQ(packed.flags[FlagPiledRaft], 1);
    EXPECT_TRUE(packed.hasCompressState);
    EXPECT_EQ(packed.compressState, 1);

    auto shortHeader = readMethodHeader(fixture("short.PO1"));
    EXPECT_EQ(shortHeader.ISymtery, 2);
    EXPECT_EQ(shortHeader.flags[FlagExternalSlabs], 1);
    EXPECT_EQ(shortHeader.flags[FlagAdditionalSetllement], 1);
    // From FlagConcreteDesign on, the short header's flags read as 2, which is the "off" value; 1
    // is "on", and these are the two values deriveMethodFlags is tested for below.
    for (int f = FlagConcreteDesign; f < kMethodFlagCount; ++f) EXPECT_EQ(shortHeader.flags[f], 2);
    // hasCompressState tells a header without this entry from one that stores a value;
    // compressState alone reads 0 here and could not show it.
    EXPECT_FALSE(shortHeader.hasCompressState);
    EXPECT_EQ(shortHeader.compressState, 0);
}

TEST(CodecFixtures, SlabListNamesMayHoldCommas) {
    auto list = readSlabList(fixture("system.PO2"));
    EXPECT_EQ(list.systemMethod, 10);
    // A line is one name, so "Slab,B" is one slab and not two.
    EXPECT_EQ(list.slabs, (std::vector<std::string>{"Slab A", "Slab,B"}));
}

TEST(CodecFixtures, SlabPropertiesFromRecords) {
    TempDir dir;
    // 2 groups, 3 elements: groups at records 10..15, element groups at 16..18.
    Records r;
    // Nine records of general values, then three for each group and one for each element: 9 + 3 *
    // 2 + 3 = 18. A value's place depends on its record number alone, not on its size.
    r.single(1, 25).integer(2, 2).string(3, "Version 9").single(4, 100).single(5, 200).single(6, 30);
    r.single(7, -1.5f).string(8, "J").single(9, 2.5f);
    r.single(10, 0.5f).single(11, 3e7f).single(12, 0.2f).single(13, 0.8f).single(14, 2e7f).single(15, 0.15f);
    r.integer(16, 1).integer(17, 2).integer(18, 2);
    r.save(dir.file("s.P21"));
    // The element count comes from the caller. The file holds the group count in record 2, but no
    // count for the element records at its end.
    auto d = readSlabProperties(dir.file("s.P21"), 3);
    EXPECT_FLOAT_EQ(d.SlabUnitWeight, 25);
    EXPECT_FLOAT_EQ(d.Beta, 30);
    EXPECT_EQ(d.StrTypeOfFoundationDepth, "J");
    EXPECT_FLOAT_EQ(d.depth, 2.5f);
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_FLOAT_EQ(d.groups[1].poissonRatio, 0.15f);
    EXPECT_EQ(d.elementGroup, (std::vector<int16_t>{1, 2, 2}));
    float x = 0, y = 0, b = 0;
    readSlabOrigin(dir.file("s.P21"), x, y, b);
    EXPECT_FLOAT_EQ(x, 100);
    EXPECT_FLOAT_EQ(y, 200);
}

TEST(CodecFixtures, BoringZonesFromRecordsWithoutSubareas) {
    TempDir dir;
    // N = 2 nodes, B = 1 boring: no sub-area section, hand section at C = U = 3N + 6B + 2 = 14.
    Records r;
    // Record 1 is the zone method, record 2 the boring count; then each node has a zone number and
    // a type text, so P = 2 + 2N = 6. Edge directions take 2B records (Q = 8), border ends 4B (R =
    // 12) and sub-area numbers N (U = 14).
    r.integer(1, 3).integer(2, 1);
    r.integer(3, 1).string(4, "Constant").integer(5, 1).string(6, "Linear  ");
    r.single(7, 0.6f).single(8, 0.8f);                                     // P = 6
    r.single(9, 1).single(10, 2).single(11, 3).single(12, 4);              // Q = 8
    r.integer(13, 1).integer(14, 1);                                       // R = 12
    r.integer(15, 1).integer(16, 0);                                       // T, L at C + 1, C + 2
    r.integer(17, 1).string(18, "Triangle").integer(19, 0).string(20, "");
    // G = C + 2N + 6L = 14 + 4 + 0 = 18. The two counts before the hand zones push the triangle's
    // integers to G + 3 = 21.
    r.integer(21, 1).integer(22, 1).integer(23, 1);                        // G = 18: triangle at 21..23
    r.save(dir.file("z.P41"));
    auto d = readBoringZones(dir.file("z.P41"), 2, 1);
    EXPECT_EQ(d.ZoneMethod, 3);
    // The two blanks that fill the text to 8 characters are kept, so code that compares zone types
    // has to include them.
    EXPECT_EQ(d.InterpolationZoneType[1], "Linear  ");
    EXPECT_FLOAT_EQ(d.EdgeDirX[0], 0.8f);
    EXPECT_FLOAT_EQ(d.BorderEndY[1], 4);
    EXPECT_EQ(d.HandZoneType[0], "Triangle");
    EXPECT_EQ(d.HandZoneType[1], "");
    ASSERT_EQ(d.Triangles.size(), 1u);
    EXPECT_EQ(d.Triangles[0].boring3, 1);
    EXPECT_TRUE(d.Linears.empty());
}

TEST(CodecFixtures, BoringZonesFromRecordsWithSubareas) {
    TempDir dir;
    // N = 1, B = 2: P = 4, Q = 8, R = 16, U = 17, S = 2, E = 1, C = 27, L = 1, G = 35, last 40.
    Records r;
    // With two borings a sub-area section follows U: two counts, two list entries, two records for
    // a point and four for a border give C = 17 + 2 + 2 + 2 + 4 = 27. With the one boring of the
    // test above there is no such section and C equals U.
    r.integer(1, 2).integer(2, 2).integer(3, 2).string(4, "Linear  ");
    r.single(5, 0.6f).single(6, 0.8f).single(7, -0.6f).single(8, -0.8f);
    for (int j = 9; j <= 16; ++j) r.single(j, static_cast<float>(j));
    r.integer(17, 2);
    r.integer(18, 2).integer(19, 1).integer(20, 1).integer(21, 2);
    r.single(22, 5).single(23, -9999);
    r.single(24, 1).single(25, 2).single(26, 0).single(27, 1);
    r.integer(28, 0).integer(29, 1).integer(30, 2).string(31, "Constant");
    r.single(32, 1).single(33, 0).single(34, 3).single(35, 4).single(36, 5).single(37, 6);
    // G = C + 2N + 6L = 27 + 2 + 6 = 35. The line's six singles stand at records 32 to 37 and its
    // three integers at G + 3 = 38 to 40.
    r.integer(38, 1).integer(39, 2).integer(40, 4);
    r.save(dir.file("z.P41"));
    auto d = readBoringZones(dir.file("z.P41"), 1, 2);
    EXPECT_EQ(d.SubareaNo, (std::vector<int16_t>{2}));
    EXPECT_EQ(d.BorderEndY[3], 16.0f);
    EXPECT_EQ(d.SubareaList, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(d.SubareaPointY, (std::vector<float>{-9999}));
    ASSERT_EQ(d.SubareaBorders.size(), 1u);
    EXPECT_EQ(d.SubareaBorders[0].normalY, 1.0f);
    EXPECT_EQ(d.HandZone, (std::vector<int16_t>{2}));
    ASSERT_EQ(d.Linears.size(), 1u);
    EXPECT_EQ(d.Linears[0].end2Y, 6.0f);
    EXPECT_EQ(d.Linears[0].side, 4);
    EXPECT_TRUE(d.Triangles.empty());
    // The writer puts every value back at the same record.
    writeBoringZones(dir.file("w.P41"), d);
    EXPECT_EQ(readBoringZones(dir.file("w.P41"), 1, 2), d);
    // Rounds up, as the last record may end before its 128 bytes are full: 39 * 128 + 2 = 4994
    // bytes count as 40 records too.
    EXPECT_EQ((fs::file_size(dir.file("w.P41")) + 127) / 128, 40u);  // ends with record 40
}

// ---------------------------------------------------------------------------
// Round trips

namespace {

// Builds zones for n nodes and b borings whose values vary with the index, so that a value read
// from a wrong record shows up as a difference. b has to be at least 1 because of the remainders;
// for b = 3, node index 4 gets interpolation zone 1 + 4 % 3 = 2.
BoringZonesData sampleZones(int n, int b) {
    BoringZonesData d;
    d.ZoneMethod = 2;
    for (int i = 0; i < n; ++i) {
        d.InterpolationZone.push_back(static_cast<int16_t>(1 + i % b));
        d.InterpolationZoneType.push_back(i % 3 == 0 ? "Triangle" : i % 3 == 1 ? "Linear  " : "Constant");
        d.SubareaNo.push_back(static_cast<int16_t>(1 + (i + 1) % b));
        d.HandZone.push_back(static_cast<int16_t>(i % 4));
        // Empty texts alternate with "Constant", so string records of length 0 go through the
        // round trip as well.
        d.HandZoneType.push_back(i % 2 ? "" : "Constant");
    }
    for (int i = 0; i < b; ++i) {
        d.EdgeDirY.push_back(0.1f * i);
        d.EdgeDirX.push_back(-0.2f * i);
        // Two border ends for each boring make these lists 2b long, which fills the 4B records of
        // the layout.
        d.BorderEndX.insert(d.BorderEndX.end(), {1.0f * i, 2.0f * i});
        d.BorderEndY.insert(d.BorderEndY.end(), {3.0f * i, 4.0f * i});
    }
    // Three list entries, two points with two borders, one triangle and two lines: the counts 3,
    // 2, 1, 2 given to BoringZonesLayout in the test beyond record 32767. The two have to change
    // together.
    d.SubareaList = {1, 2, 3};
    d.SubareaPointX = {5, -9999};
    d.SubareaPointY = {6, -9999};
    d.SubareaBorders = {{1, 2, 0.6f, 0.8f}, {3, 4, 0, 1}};
    d.Triangles = {{1, 2, 3}};
    d.Linears = {{1, 2, 4, 0.6f, 0.8f, 1, 2, 3, 4}, {2, 3, 1, 0, 1, 5, 6, 7, 8}};
    d.storedBoringCount = static_cast<int16_t>(b);
    return d;
}

}  // namespace

TEST(CodecRoundTrip, TextFiles) {
    TempDir dir;
    FeNetData net = readFeNet(fixture("net.PL6"));
    // A tiny and a seven-digit coordinate, the net kept a sound one: node 1 moved
    // by 1e-7 and the whole net shifted so that node 1 lies at y = -123456.7.
    net.nodes[0].X = 1.0e-7f;
    for (auto& p : net.nodes) p.Y -= 123456.7f;
    // Confirms that node 1 stood at y = 0 and took the shift without rounding; otherwise the round
    // trip would try another number than the one meant.
    ASSERT_EQ(net.nodes[0].Y, -123456.7f);
    writeFeNet(dir.file("a.PL6"), net);
    expectSame(readFeNet(dir.file("a.PL6")), net);

    MeshInputData mesh = readMeshInput(fixture("mesh.PL8"));
    mesh.openingSegmentBound = 0;  // the writer keeps M at least the largest opening
    writeMeshInput(dir.file("a.PL8"), mesh);
    MeshInputData back = readMeshInput(dir.file("a.PL8"));
    EXPECT_EQ(back.openingSegmentBound, 2);
    ASSERT_EQ(back.openings.size(), 1u);
    EXPECT_TRUE(sameSegment(back.openings[0][0], mesh.openings[0][0]));
    EXPECT_TRUE(sameSegment(back.border[0], mesh.border[0]));
    EXPECT_EQ(back.xElement, mesh.xElement);
    EXPECT_EQ(back.yElement, mesh.yElement);
    EXPECT_EQ(back.minAngle, mesh.minAngle);

    PileData piles = readPiles(fixture("piles.PIL"));
    writePiles(dir.file("a.PIL"), piles);
    EXPECT_EQ(readPiles(dir.file("a.PIL")), piles);
    const std::string pil = slurp(dir.file("a.PIL"));
    // Four lines of counts and material values, two for each pile, eleven for the group and five
    // for each of its layers: 4 + 2 * 2 + 11 + 5 * 3 = 34. A comparison of values alone would not
    // show an extra line at the end.
    EXPECT_EQ(std::count(pil.begin(), pil.end(), '\n'), 34);

    writeNodeValues(dir.file("a.PV1"), {0, 0.015f, 1e-9f});
    // Compared exactly: a writer that rounded to a fixed number of decimals would turn 1e-9 into
    // 0.
    EXPECT_EQ(readNodeValues(dir.file("a.PV1"), 3), (std::vector<float>{0, 0.015f, 1e-9f}));

    for (auto [name, variant] : {std::pair{"slab.P31", SupportVariant::Slab},
                                 std::pair{"frame.P61", SupportVariant::Frame},
                                 std::pair{"wall.P71", SupportVariant::Wall}}) {
        auto s = readSupports(fixture(name), variant);
        // The frame fixture says "Version 8". Setting the line first keeps the comparison of the
        // whole data below from hanging on how an older version line is written.
        s.versionLine = "Version 9";
        writeSupports(dir.file(name), variant, s);
        EXPECT_EQ(readSupports(dir.file(name), variant), s) << name;
    }
    for (auto [name, variant] : {std::pair{"slab.P35", SupportVariant::Slab},
                                 std::pair{"frame.P81", SupportVariant::Frame},
                                 std::pair{"wall.P91", SupportVariant::Wall}}) {
        auto s = readSprings(fixture(name), variant);
        writeSprings(dir.file(name), variant, s);
        EXPECT_EQ(readSprings(dir.file(name), variant), s) << name;
    }

    auto beams = readBeams(fixture("beams.GL1"));
    writeBeams(dir.file("a.GL1"), beams);
    EXPECT_EQ(readBeams(dir.file("a.GL1")), beams);
    auto elements = readBeamElements(fixture("beams.GL2"), BeamElementExtent::All);
    writeBeamElements(dir.file("a.GL2"), elements);
    EXPECT_EQ(readBeamElements(dir.file("a.GL2"), BeamElementExtent::All), elements);
    // Compared byte for byte with the fixture, which pins number format and line ends. A read
    // after a write would miss a slip that both sides make alike.
    EXPECT_EQ(slurp(dir.file("a.GL2")), slurp(fixture("beams.GL2")));

    auto header = readMethodHeader(fixture("packed.PO1"));
    writeMethodHeader(dir.file("a.PO1"), header);
    EXPECT_EQ(slurp(dir.file("a.PO1")), slurp(fixture("packed.PO1")));
    header.hasCompressState = false;
    // Goes with the flag above: a header without this entry reads as 0, so another value here
    // would not compare equal.
    header.compressState = 0;
    writeMethodHeader(dir.file("b.PO1"), header);
    EXPECT_EQ(readMethodHeader(dir.file("b.PO1")), header);

    auto list = readSlabList(fixture("system.PO2"));
    writeSlabList(dir.file("a.PO2"), list);
    EXPECT_EQ(slurp(dir.file("a.PO2")), slurp(fixture("system.PO2")));
}

TEST(CodecRoundTrip, EmptyBeamFilesHoldTheGroupLines) {
    TempDir dir;
    BeamFileData b;
    b.groups = {{1, 2, 3, 4, 5, 6, 7}};
    writeBeams(dir.file("e.GL1"), b);
    // No beams but one group: the counts 0 and 1, five of the group's values, the rectangular
    // flag, then the last two values.
    EXPECT_EQ(slurp(dir.file("e.GL1")),
              crlf({"Version 9", "0", "1", "1", "2", "3", "4", "5", "#FALSE#", "6", "7"}));
    BeamElementFileData e;
    writeBeamElements(dir.file("e.GL2"), e);
    EXPECT_EQ(slurp(dir.file("e.GL2")), crlf({"0", "0", "0"}));
}

TEST(CodecRoundTrip, SlabPropertiesKeepTrailingRecords) {
    TempDir dir;
    SlabPropertiesData d;
    d.SlabUnitWeight = 25;
    d.groups = {{0.5f, 3e7f, 0.2f}, {0.8f, 2e7f, 0.15f}};
    d.elementGroup.assign(100, 2);
    d.StrTypeOfFoundationDepth = "j";
    writeSlabProperties(dir.file("p.P21"), d);
    // 9 general records, 3 for each of 2 groups and 1 for each of 100 elements make 115. The
    // division rounds down, so the last record has to be whole.
    EXPECT_EQ(fs::file_size(dir.file("p.P21")) / 128, 115u);
    EXPECT_EQ(readSlabProperties(dir.file("p.P21"), 100), d);

    SlabPropertiesData small = d;
    small.groups.resize(1);
    small.elementGroup.assign(3, 1);
    writeSlabProperties(dir.file("p.P21"), small);
    // The smaller data need 9 + 3 + 3 = 15 records, yet the file is not cut to that. The reader
    // therefore has to go by the group and element counts and not by the end of the file.
    EXPECT_GE(fs::file_size(dir.file("p.P21")), 114u * 128);  // former records stay
    EXPECT_EQ(readSlabProperties(dir.file("p.P21"), 3), small);
}

TEST(CodecRoundTrip, BoringZonesWithAndWithoutSubareas) {
    TempDir dir;
    for (int b : {1, 3}) {
        BoringZonesData d = sampleZones(5, b);
        // With one boring the file has no sub-area section. The lists have to be empty here, or
        // they would be missing from what is read back and the comparison would fail.
        if (b == 1) {
            d.SubareaList.clear();
            d.SubareaPointX.clear();
            d.SubareaPointY.clear();
            d.SubareaBorders.clear();
        }
        writeBoringZones(dir.file("z.P41"), d);
        EXPECT_EQ(readBoringZones(dir.file("z.P41"), 5, b), d) << b;
    }
}

TEST(CodecRoundTrip, BoringZonesBeyondRecord32767) {
    TempDir dir;
    const int n = 7000;
    BoringZonesData d = sampleZones(n, 3);
    // U = 3 * 7000 + 6 * 3 + 2 = 21020; the sub-areas take 17 records (C = 21037), counts and hand
    // zones 14002, two lines and a triangle 21 more, so the last record is 35060. That is beyond a
    // 16-bit integer, so record numbers have to be held in a wider type.
    BoringZonesLayout lay(n, 3, 3, 2, 1, 2);
    ASSERT_GT(lay.last, 32767);
    writeBoringZones(dir.file("big.P41"), d);
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(dir.file("big.P41")) + 127) / 128, lay.last);
    EXPECT_EQ(readBoringZones(dir.file("big.P41"), n, 3), d);
}

// ---------------------------------------------------------------------------
// Damaged and hostile files: a clear error naming the file, no crash.

namespace {

// One damaged text and what reading it has to give. file is the name it is written under and read
// picks the codec, so the two have to fit; error is the exact error number expected.
struct DamagedCase {
    const char* name;
    const char* file;
    std::string bytes;
    std::function<void(const std::string&)> read;
    int error;
};

const int kDamaged = plat::kErrDamagedFile;

}  // namespace

TEST(CodecDamaged, TextFilesGiveAnErrorNamingTheFile) {
    auto net = [](const std::string& p) { readFeNet(p); };
    auto mesh = [](const std::string& p) { readMeshInput(p); };
    // A count or value out of range gives kDamaged, an early end kErrInputPastEndOfFile and text
    // in a number's place kErrTypeMismatch; the method header gives kDamaged for these last two as
    // well. A huge count is judged before its items are read: 99999999 nodes in a two-line file
    // give kDamaged, not the end-of-file error. In "segment above M" the opening has 1 segment
    // while "1,0" allows 0.
    const std::vector<DamagedCase> cases = {
        {"huge node count", "d.PL6", crlf({"99999999", "0"}), net, kDamaged},
        {"negative node count", "d.PL6", crlf({"-1"}), net, kDamaged},
        {"element type 5", "d.PL6", crlf({"1", "0", "0", "1", "5", "1", "0"}), net, kDamaged},
        {"corner beyond the nodes", "d.PL6", crlf({"1", "0", "0", "1", "3", "1", "0", "2", "0", "1", "0"}), net, kDamaged},
        {"cut short", "d.PL6", crlf({"2", "0", "0", "1"}), net, plat::kErrInputPastEndOfFile},
        {"text for a number", "d.PL6", crlf({"abc"}), net, plat::kErrTypeMismatch},
        {"node 2 beyond any slab", "d.PL6",
         crlf({"4", "0", "0", "5E+09", "0", "1", "1", "0", "1", "1", "4", "1", "0", "2", "0", "3", "0", "4", "0"}), net,
         kDamaged},
        {"node 5 out of proportion", "d.PL6",
         crlf({"5", "0", "0", "1", "0", "1", "1", "0", "1", "1000000", "0", "1", "4", "1", "0", "2", "0", "3", "0", "4",
               "0"}),
         net, kDamaged},
        {"huge opening count", "d.PL8", crlf({"0", "2000000000,1"}), mesh, kDamaged},
        {"border at 1e25", "d.PL8",
         crlf({"1", "#FALSE#", "0,0", "1E+25,0", "0,0", "#FALSE#", "0", "0", "0", "0", "0", "0,0,0", "0,0", "0", "0"}),
         mesh, kDamaged},
        {"segment above M", "d.PL8",
         crlf({"0", "1,0", "1", "#TRUE#", "0,0", "0,0", "0,0", "#TRUE#", "0,0", "0", "0,0,0", "0,0", "0", "0"}), mesh,
         kDamaged},
        {"huge pile count", "d.PIL", crlf({"40000000", "1", "1", "0"}), [](const std::string& p) { readPiles(p); },
         kDamaged},
        {"huge layer count", "d.PIL",
         crlf({"0", "1", "1", "1", "30000", "1", "1", "1", "1", "1", "1", "1", "1", "x", "1"}),
         [](const std::string& p) { readPiles(p); }, kDamaged},
        {"wall supports cut short", "d.P71", crlf({"Version 9", "2", "4", "F"}),
         [](const std::string& p) { readSupports(p, SupportVariant::Wall); }, plat::kErrInputPastEndOfFile},
        {"huge column type count", "d.P35", crlf({"Version 9", "0", "900000"}),
         [](const std::string& p) { readSprings(p, SupportVariant::Slab); }, kDamaged},
        {"huge support count", "d.P31", crlf({"Version 9", "30000", "0"}),
         [](const std::string& p) { readSupports(p, SupportVariant::Slab); }, kDamaged},
        {"hinges cut short", "d.P61", crlf({"Version 9", "0", "2", "1"}),
         [](const std::string& p) { readSupports(p, SupportVariant::Frame); }, plat::kErrInputPastEndOfFile},
        {"huge spring count", "d.P81", crlf({"Version 9", "-5"}),
         [](const std::string& p) { readSprings(p, SupportVariant::Frame); }, kDamaged},
        {"spring value not a number", "d.P91", crlf({"Version 9", "1", "3", "x", "1"}),
         [](const std::string& p) { readSprings(p, SupportVariant::Wall); }, plat::kErrTypeMismatch},
        {"huge beam count", "d.GL1", crlf({"Version 9", "1000000", "1"}), [](const std::string& p) { readBeams(p); },
         kDamaged},
        {"huge beam element count", "d.GL2", crlf({"2147483647"}),
         [](const std::string& p) { readBeamElements(p, BeamElementExtent::All); }, kDamaged},
        {"header method 14", "d.PO1", crlf({"Version 9", "1", "14", "1", "1", "1"}),
         [](const std::string& p) { readMethodHeader(p); }, kDamaged},
        {"header flag 3", "d.PO1", crlf({"Version 9", "1", "1", "1", "3", "1"}),
         [](const std::string& p) { readMethodHeader(p); }, kDamaged},
        {"header ends after the method", "d.PO1", crlf({"Version 9", "1", "1"}),
         [](const std::string& p) { readMethodHeader(p); }, kDamaged},
        {"header symmetry not a number", "d.PO1", crlf({"Version 9", "x", "1", "1", "1", "1"}),
         [](const std::string& p) { readMethodHeader(p); }, kDamaged},
        {"slab name with a folder", "d.PO2", crlf({"10", "1", "../../etc/passwd"}),
         [](const std::string& p) { readSlabList(p); }, plat::kErrUnsafePath},
        {"huge slab count", "d.PO2", crlf({"10", "99999"}), [](const std::string& p) { readSlabList(p); }, kDamaged},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file(c.file);
        spit(path, c.bytes);
        try {
            c.read(path);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), c.error) << c.name << ": " << e.what();
            EXPECT_FALSE(e.path().empty()) << c.name;
            // The detail is the user's: Arabic from its first word.
            EXPECT_TRUE(vorna_test::startsArabic(e.detail())) << c.name << ": " << e.detail();
            EXPECT_FALSE(vorna_test::holdsLatinSentence(e.detail())) << c.name << ": " << e.detail();
            // Case names are part of the check: "node " is 5 characters long, so in "node 2 beyond
            // any slab" the character at index 5 is the node number that the message has to name.
            // This works for one digit, and a new case whose name starts this way needs such a
            // number.
            if (std::string(c.name).rfind("node ", 0) == 0) {  // the node at fault is named
                EXPECT_NE(std::string(e.what()).find("العقدة " + std::string(c.name).substr(5, 1) + " ("),
                          std::string::npos)
                    << e.what();
            }
        }
    }
}

// Values no pile, support or spring can have are refused with an Arabic detail
// that names the item; the node checks need the net's node count.
TEST(CodecDamaged, ValuesNoPileSupportOrSpringCanHave) {
    // Two piles on nodes 5 and 6 of type 1: D 0.8, DF 0.8, one layer 12 m.
    auto pile = [](std::initializer_list<std::pair<int, const char*>> edits) {
        std::vector<std::string> l = {"2", "25", "3E+07", "1", "5", "1", "6", "1", "1", "1", ".8", ".8", "15", "0",
                                      "0", "0", "0", "BP80", "0", "12", "0", "0", ".05", "0"};
        for (const auto& [line, v] : edits) l[static_cast<size_t>(line - 1)] = v;
        std::string out;
        for (const auto& x : l) out += x + "\r\n";
        return out;
    };
    // A node count of 0 means that the net is not known: a pile on node 11 is then read, while
    // with 10 nodes it is refused.
    auto piles = [](int32_t nodes) { return [nodes](const std::string& p) { readPiles(p, nodes); }; };
    // A second, stricter step after a successful read: zeros that a data file may hold while it is
    // being filled in are refused here, before the pile types are used.
    auto inUse = [](const std::string& p) { checkPileTypesInUse(p, readPiles(p, 10)); };
    auto supports = [](int32_t nodes) {
        return [nodes](const std::string& p) { readSupports(p, SupportVariant::Slab, nodes); };
    };
    auto springs = [](int32_t nodes) {
        return [nodes](const std::string& p) { readSprings(p, SupportVariant::Slab, nodes); };
    };
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::function<void(const std::string&)> read;
        std::vector<std::string> says;  // empty: read without an error
    };
    // Zero and less than zero differ: a pile diameter or modulus of 0 is read and refused just for
    // use, a negative one is refused on reading. Two piles on one node are refused with or without
    // the net. The range of prescribed displacements includes its ends: -10 and 10 are read, -10.5
    // is not. A fault of a pile, support or spring has to name the item by its number from 1.
    const std::vector<Case> cases = {
        {"sound piles", "a.PIL", pile({}), piles(10), {}},
        {"pile on node 11 of 10", "a.PIL", pile({{5, "11"}}), piles(10), {"الخازوق 1", "العقدة 11"}},
        {"pile on node 11 without the net", "a.PIL", pile({{5, "11"}}), piles(0), {}},
        {"pile of type 2 of 1", "a.PIL", pile({{8, "2"}}), piles(10), {"الخازوق 2", "نوع الخازوق 2"}},
        {"pile diameter 0", "a.PIL", pile({{11, "0"}}), piles(10), {}},
        {"pile diameter 0 in use", "a.PIL", pile({{11, "0"}}), inUse, {"نوع الخازوق 1", "قطر الخازوق"}},
        {"pile base diameter 0 in use", "a.PIL", pile({{12, "0"}}), inUse, {"نوع الخازوق 1", "قطر قاعدة الخازوق"}},
        {"pile modulus 0 in use", "a.PIL", pile({{3, "0"}}), inUse, {"معامل مرونة"}},
        {"pile calculation kind 0 in use", "a.PIL", pile({{10, "0"}}), inUse, {"طريقة الحساب"}},
        {"sound piles in use", "a.PIL", pile({}), inUse, {}},
        {"pile diameter negative without the net", "a.PIL", pile({{11, "-1"}}), piles(0), {"قطر الخازوق"}},
        {"pile length 0", "a.PIL", pile({{20, "0"}}), piles(10), {}},
        {"pile length 0 in use", "a.PIL", pile({{20, "0"}}), inUse, {"نوع الخازوق 1", "طول الخازوق"}},
        {"pile modulus negative", "a.PIL", pile({{3, "-3E+07"}}), piles(0), {"معامل مرونة"}},
        {"pile modulus 0 with piles (not given)", "a.PIL", pile({{3, "0"}}), piles(0), {}},
        {"pile modulus beyond any material", "a.PIL", pile({{3, "2E+12"}}), piles(0), {"معامل مرونة", "أكبر من 0"}},
        {"two piles on node 5", "a.PIL", pile({{7, "5"}}), piles(0), {"الخازوق 2", "العقدة 5", "الخازوق 1"}},
        {"two piles on node 5 of the net", "a.PIL", pile({{7, "5"}}), piles(10), {"الخازوق 2", "العقدة 5"}},
        {"pile qs negative", "a.PIL", pile({{13, "-15"}}), piles(0), {"نوع الخازوق 1", "qs"}},
        {"pile base resistance beyond any soil", "a.PIL", pile({{16, "2E+12"}}), piles(0),
         {"نوع الخازوق 1", "مقاومة الارتكاز"}},
        {"pile layer cone resistance negative", "a.PIL", pile({{21, "-1"}}), piles(0), {"الطبقة 1", "المخروط"}},
        {"pile modulus 0 without piles", "a.PIL",
         crlf({"0", "25", "0", "1", "1", "1", ".8", ".8", "15", "0", "0", "0", "0", "BP80", "0", "12", "0", "0",
               ".05", "0"}),
         piles(10), {}},
        {"unused pile type without diameter", "a.PIL",
         crlf({"0", "25", "3E+07", "1", "1", "1", "0", ".8", "15", "0", "0", "0", "0", "BP80", "0", "12", "0", "0",
               ".05", "0"}),
         piles(10), {}},
        {"support on node 3 of 2", "a.P31", crlf({"Version 9", "1", "1", "1", "3", "0", "F", "F", ".3,.3"}),
         supports(2), {"الركيزة 1", "العقدة 3"}},
        {"support condition beyond a Single", "a.P31", crlf({"Version 9", "1", "0", "1", "1", "1E+39", "F", "F"}),
         supports(0), {"الركيزة 1", "القيمة المفروضة"}},
        {"support column side negative", "a.P31", crlf({"Version 9", "0", "1", "-.3,.3"}), supports(0),
         {"نوع العمود 1", "البعد"}},
        {"support conditions and zero column", "a.P31", crlf({"Version 9", "1", "1", "1", "2", "-1.5", "f", "0", "0,0"}),
         supports(2), {}},
        // Prescribed settlements in metres, rotations in radians: within their ranges.
        {"support settlement 1E+30", "a.P31", crlf({"Version 9", "1", "0", "1", "1", "1E+30", "F", "F"}),
         supports(0), {"الركيزة 1", "للإزاحة w", "1E+30", "من -10 إلى 10"}},
        {"support settlement beyond 10 m", "a.P31", crlf({"Version 9", "1", "0", "1", "1", "-10.5", "F", "F"}),
         supports(0), {"الركيزة 1", "للإزاحة w"}},
        {"support rotation 1E+25", "a.P31", crlf({"Version 9", "1", "0", "1", "1", "0", "1E+25", "F"}),
         supports(0), {"الركيزة 1", "للدوران Theta y", "من -10 إلى 10"}},
        {"support rotation x beyond 10 rad", "a.P31", crlf({"Version 9", "1", "0", "1", "1", "0", "F", "-10.5"}),
         supports(0), {"الركيزة 1", "للدوران Theta x"}},
        {"support settlement and rotations at their ends", "a.P31",
         crlf({"Version 9", "1", "0", "1", "1", "-10", "10", "-10"}), supports(0), {}},
        {"frame support displacement u beyond 10 m", "a.P61", crlf({"Version 9", "1", "0", "1", "20", "0", "F"}),
         [](const std::string& p) { readSupports(p, SupportVariant::Frame); }, {"الركيزة 1", "للإزاحة u"}},
        {"frame support rotation beyond 10 rad", "a.P61", crlf({"Version 9", "1", "0", "1", "0", "0", "30"}),
         [](const std::string& p) { readSupports(p, SupportVariant::Frame); }, {"الركيزة 1", "للدوران Theta"}},
        {"spring constant negative", "a.P35", crlf({"Version 9", "1", "0", "1", "1", "-5", "0", "0"}), springs(0),
         {"ركيزة الياي 1", "ثابت الياي"}},
        {"spring on node 0", "a.P35", crlf({"Version 9", "1", "0", "1", "0", "5", "0", "0"}), springs(4),
         {"ركيزة الياي 1", "العقدة 0"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file(c.file);
        spit(path, c.bytes);
        try {
            c.read(path);
            // No error is right just for cases without expected words; the catch below checks the
            // opposite, so a case fails if it is read or refused against its entry.
            EXPECT_TRUE(c.says.empty()) << c.name << ": no error";
        } catch (const plat::VbError& e) {
            ASSERT_FALSE(c.says.empty()) << c.name << ": " << e.what();
            EXPECT_EQ(e.number(), kDamaged) << c.name;
            EXPECT_EQ(e.path(), path) << c.name;
            for (const auto& w : c.says) EXPECT_NE(e.detail().find(w), std::string::npos) << c.name << ": " << e.detail();
        }
    }
}

// Each writer refuses, before a byte is written, what its reader refuses: the
// error names the file and the item (the reader's detail), and the file that
// was there stays byte for byte.
TEST(CodecWriters, RefuseWhatTheirReaderRefusesAndWriteNothing) {
    // Sound data to start from: two piles on nodes 5 and 6 of one type with one layer, two slab
    // springs and one support. Each case below spoils a copy.
    PileData piles;
    piles.SngGP = 25, piles.SngEP = 3e7f;
    piles.piles = {{5, 1}, {6, 1}};
    PileGroup type;
    type.CalculationAccording = 1, type.D = 0.8f, type.Df = 0.8f, type.QSSU = 15, type.Pz = "BP80";
    type.layers = {PileLayer{12, 0, 0, 0.05f, 0}};
    piles.groups = {type};
    SpringFileData springs;
    springs.springs = {SpringRecord{1, 1, 42000, 0, 0, 0}, SpringRecord{2, 1, 42000, 10, 10, 0}};
    springs.columnTypes = {{0.3f, 0.3f}};
    SupportFileData supports;
    supports.supports = {SupportRecord{1, 1, "0", "F", "F", "", ""}};
    supports.columnTypes = {{0.3f, 0.3f}};
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const std::string&)> write;
        std::vector<std::string> says;
    };
    auto pileEdit = [&](std::function<void(PileData&)> edit) {
        // piles is captured by reference because it lives as long as the test, edit by value
        // because the parameter is gone when pileEdit returns. The edit works on a copy, so piles
        // is still sound for the write at the end.
        return [&piles, edit](const std::string& p) {
            PileData d = piles;
            edit(d);
            writePiles(p, d);
        };
    };
    auto springEdit = [&](SupportVariant v, std::function<void(SpringFileData&)> edit) {
        return [&springs, v, edit](const std::string& p) {
            SpringFileData d = springs;
            edit(d);
            writeSprings(p, v, d);
        };
    };
    // Each edit breaks a single value, so the words in the detail can belong to that value alone.
    // Items count from 1 in the messages: springs[1] is spring support 2. An infinite base
    // resistance is refused like any value beyond the range.
    const std::vector<Case> cases = {
        {"spring kz negative", "a.P35", springEdit(SupportVariant::Slab, [](auto& d) { d.springs[1].vertical = -5000; }),
         {"ركيزة الياي 2", "ثابت الياي", "-5000"}},
        {"frame spring kh negative", "a.P81",
         springEdit(SupportVariant::Frame, [](auto& d) { d.springs[0].horizontal = -1; }), {"ركيزة الياي 1"}},
        {"wall spring kv beyond any stiffness", "a.P91",
         springEdit(SupportVariant::Wall, [](auto& d) { d.springs[0].vertical = 1e30f; }), {"ركيزة الياي 1"}},
        {"spring column side negative", "a.P35",
         springEdit(SupportVariant::Slab, [](auto& d) { d.columnTypes[0].a = -0.3f; }), {"نوع العمود 1", "البعد"}},
        {"support column side negative", "a.P31",
         [&](const std::string& p) {
             SupportFileData d = supports;
             d.columnTypes[0].b = -1;
             writeSupports(p, SupportVariant::Slab, d);
         },
         {"نوع العمود 1"}},
        {"support settlement 1E+30", "a.P31",
         [&](const std::string& p) {
             SupportFileData d = supports;
             d.supports[0].w = "1E+30";
             writeSupports(p, SupportVariant::Slab, d);
         },
         {"الركيزة 1", "للإزاحة w"}},
        {"support rotation 1E+25", "a.P31",
         [&](const std::string& p) {
             SupportFileData d = supports;
             d.supports[0].thetaX = "1E+25";
             writeSupports(p, SupportVariant::Slab, d);
         },
         {"الركيزة 1", "للدوران Theta x"}},
        {"two piles on node 5", "a.PIL", pileEdit([](auto& d) { d.piles[1].node = 5; }), {"الخازوق 2", "العقدة 5"}},
        {"pile modulus negative", "a.PIL", pileEdit([](auto& d) { d.SngEP = -3e7f; }), {"معامل مرونة"}},
        {"pile stress beyond a Single in MN/m2", "a.PIL",
         pileEdit([](auto& d) { d.groups[0].SIG = std::numeric_limits<float>::infinity(); }),
         {"نوع الخازوق 1", "مقاومة الارتكاز"}},
        {"pile layer skin friction negative", "a.PIL", pileEdit([](auto& d) { d.groups[0].layers[0].Tau = -1; }),
         {"الطبقة 1", "جهد الاحتكاك"}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.file(c.file);
        // Some former content has to be there, so that the check after the refusal can tell an
        // untouched file from one that was emptied or begun anew.
        spit(path, "the former file\r\n");
        try {
            c.write(path);
            ADD_FAILURE() << c.name << ": written";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), kDamaged) << c.name;
            EXPECT_EQ(e.path(), path) << c.name;
            for (const auto& w : c.says) EXPECT_NE(e.detail().find(w), std::string::npos) << c.name << ": " << e.detail();
        }
        EXPECT_EQ(slurp(path), "the former file\r\n") << c.name;
    }
    // the sound data are written and read back
    writePiles(dir.file("b.PIL"), piles);
    // Read with 10 nodes, so the piles on nodes 5 and 6 pass the node check as well; the springs
    // below need at least 2 nodes.
    EXPECT_EQ(readPiles(dir.file("b.PIL"), 10), piles);
    writeSprings(dir.file("b.P35"), SupportVariant::Slab, springs);
    EXPECT_EQ(readSprings(dir.file("b.P35"), SupportVariant::Slab, 2).springs, springs.springs);
}

// Random edits through the writers never leave a file their reader refuses:
// either the writer refuses (the former file stays) or the reader takes what
// was written and reads the same values back.
TEST(CodecWriters, RandomEditsNeverGiveAFileTheReaderRefuses) {
    // A fixed seed gives the same edits on each run with the same library, so a failing round can
    // be repeated.
    std::mt19937 random(20261231);
    const float values[] = {0, 1, -1, 0.5f, 1e20f, 1.01e20f, -1e-30f, 1e12f, 1.5e12f, 3e38f,
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // mostly a sound value, now and then one at or beyond an end of a range
    auto any = [&] {
        // Eight draws of ten give tenths from 0.1 to 50, such as 125 / 10 = 12.5, which come back
        // from the file's text as the same float. The other two pick from the list above; with
        // more of them hardly a round would be written.
        if (std::uniform_int_distribution<int>(0, 9)(random) < 8)
            return static_cast<float>(std::uniform_int_distribution<int>(1, 500)(random)) / 10;  // as the file prints it
        return values[std::uniform_int_distribution<size_t>(0, std::size(values) - 1)(random)];
    };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(1, n)(random); };
    TempDir dir;
    int written = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        const std::string springsPath = dir.file("r.P35"), pilesPath = dir.file("r.PIL");
        SpringFileData s;
        // The slab file holds three values for each spring, so the last member stays 0; another
        // value would not be read back and the comparison would fail.
        for (int k = 0; k < 3; ++k) s.springs.push_back({pick(6), 1, any(), any(), any(), 0});
        s.columnTypes = {{any(), 0.5f}};
        PileData p;
        p.SngGP = any(), p.SngEP = any();
        // Three piles on six nodes stand on different nodes in 5/6 * 4/6 = 5/9 of the rounds. The
        // others share a node, which the pile writer refuses whatever the other values are.
        for (int k = 0; k < 3; ++k) p.piles.push_back({pick(6), 1});
        PileGroup g;
        g.CalculationAccording = 1, g.D = any(), g.Df = 0.8f, g.QSSU = any(), g.SIG = any(), g.Pz = "P";
        g.layers = {PileLayer{any(), any(), 0, any(), 1}};
        p.groups = {g};
        for (int kind = 0; kind < 2; ++kind) {
            const std::string path = kind == 0 ? springsPath : pilesPath;
            spit(path, "former\r\n");
            try {
                if (kind == 0) writeSprings(path, SupportVariant::Slab, s);
                else writePiles(path, p);
            } catch (const plat::VbError&) {
                ++refused;
                EXPECT_EQ(slurp(path), "former\r\n") << "a refused write changed the file";
                // Goes on to the other kind of file in the same round; after a refusal there is
                // nothing new to read.
                continue;
            }
            ++written;
            if (kind == 0) {
                SpringFileData back;
                ASSERT_NO_THROW(back = readSprings(path, SupportVariant::Slab)) << "round " << round;
                // Exact equality also catches a NaN: it is not equal to itself, so one that the
                // writer let through would fail here.
                EXPECT_EQ(back.springs, s.springs);
            } else {
                PileData back;
                ASSERT_NO_THROW(back = readPiles(path)) << "round " << round;
                EXPECT_EQ(back.piles, p.piles);
            }
        }
    }
    // Guards against an empty success: if the 1200 attempts were nearly all refused or nearly all
    // written, the checks above would hardly have run on one side.
    EXPECT_GT(written, 10);
    EXPECT_GT(refused, 10);
}

TEST(CodecDamaged, NodeValuesNeverFail) {
    TempDir dir;
    spit(dir.file("g.PV1"), crlf({"1", "x", "3"}));
    // Unlike the other readers, this one does not throw on damaged text. The three lines hold a
    // word in second place and the net has 4 nodes: the result still has 4 values, and the node
    // without a line gets 0.
    const auto v = readNodeValues(dir.file("g.PV1"), 4);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[3], 0.0f);
    // The length 5 is given because the text starts with a zero byte; without it the string would
    // be empty.
    spit(dir.file("b.PV1"), std::string("\0\xff\r\n\x1a", 5));
    EXPECT_EQ(readNodeValues(dir.file("b.PV1"), 2), (std::vector<float>{0, 0}));
}

TEST(CodecDamaged, RandomFilesGiveAnErrorNamingTheFile) {
    TempDir dir;
    const std::string p21 = dir.file("d.P21"), p41 = dir.file("d.P41");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> read;
    };
    // Each file is long enough to reach the damaged value. 30000 groups would need 90009 records
    // where there are 9. 100 nodes and 3 borings need 320 records before the hand zones, the file
    // has 20. Record 15 is C + 1, the triangle count for N = 2, B = 1. Record 18 is U + 1 for N =
    // 1, B = 2: a list of 9 exceeds B + 1 = 3, and 200 records rule out a short file as the
    // reason.
    const std::vector<Case> cases = {
        {"group count beyond the file", [&] { Records().integer(2, 30000).string(3, "Version 9").single(9, 0).save(p21); },
         [&] { readSlabProperties(p21, 0); }},
        {"negative group count", [&] { Records().integer(2, -4).single(12, 0).save(p21); },
         [&] { readSlabProperties(p21, 0); }},
        {"more elements than records", [&] { Records().integer(2, 0).single(12, 0).save(p21); },
         [&] { readSlabProperties(p21, 50); }},
        {"zones for a larger net", [&] { Records().integer(1, 1).integer(20, 0).save(p41); },
         [&] { readBoringZones(p41, 100, 3); }},
        {"negative triangle count",
         [&] { Records().integer(1, 3).integer(15, -2).integer(16, 0).integer(40, 0).save(p41); },
         [&] { readBoringZones(p41, 2, 1); }},
        {"sub-area list longer than B + 1",
         [&] { Records().integer(1, 2).integer(3 * 1 + 6 * 2 + 2 + 1, 9).integer(200, 0).save(p41); },
         [&] { readBoringZones(p41, 1, 2); }},
        {"string longer than its record", [&] {
             Records r;
             // One node and one boring need 15 records without triangles and lines, so 16 records
             // leave the string below as the one thing wrong.
             r.integer(1, 1).integer(16, 0);
             r.save(p41);
             // Opened for reading and writing, as opening for writing alone would empty the file
             // just saved.
             std::fstream f(p41, std::ios::in | std::ios::out | std::ios::binary);
             // Byte 384 is the start of record 4, the type text of the first node. The length is
             // patched in by hand, because string() would copy 500 real characters over the
             // records that follow, while a record has room for 126.
             f.seekp(3 * 128);
             const uint16_t n = 500;
             f.write(reinterpret_cast<const char*>(&n), 2);
         },
         [&] { readBoringZones(p41, 1, 1); }},
    };
    for (const auto& c : cases) {
        c.make();
        try {
            c.read();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const plat::VbError& e) {
            // Either number will do: a count may be refused by its range or by the end of the
            // file, depending on which the reader meets first.
            EXPECT_TRUE(e.number() == plat::kErrDamagedFile || e.number() == plat::kErrInputPastEndOfFile)
                << c.name << ": " << e.number() << " " << e.what();
            EXPECT_FALSE(e.path().empty()) << c.name;
            EXPECT_TRUE(vorna_test::startsArabic(e.detail())) << c.name << ": " << e.detail();
            EXPECT_FALSE(vorna_test::holdsLatinSentence(e.detail())) << c.name << ": " << e.detail();
        }
    }
}

// ---------------------------------------------------------------------------
// Support conditions

TEST(SupportConditions, NormalisedWithTheDecimalPoint) {
    // An empty condition becomes "F" and a small "f" stays small. Numbers take one plain form
    // without surrounding blanks, needless zeros or an exponent: "1e3" gives "1000".
    const std::vector<std::pair<std::string, std::string>> ok = {
        {"", "F"}, {"F", "F"}, {"f", "f"}, {"0.0", "0"}, {"1e3", "1000"}, {"2.50", "2.5"}, {" 7 ", "7"}};
    // A refused input shows up as the text "<refused>" in the failure message instead of reading a
    // value that is not there.
    for (const auto& [in, out] : ok) EXPECT_EQ(normalizeSupportCondition(in).value_or("<refused>"), out) << in;
    for (const char* bad : {"x", "abc", "1,5", "F1"}) EXPECT_FALSE(normalizeSupportCondition(bad)) << bad;
    auto half = normalizeSupportCondition("-0.5");
    ASSERT_TRUE(half);
    EXPECT_EQ(half->find(','), std::string::npos);
}

TEST(SupportConditions, WriterNormalisesAndRefusesText) {
    TempDir dir;
    SupportFileData d;
    d.supports = {{7, 1, "", "F", "2", "", ""}};
    d.columnTypes = {{0.4f, 0.6f}};
    writeSupports(dir.file("s.P31"), SupportVariant::Slab, d);
    // After the version line come the counts 1 and 1, then column type 1 before node 7, although
    // the record holds the node first. The empty w is written as "F", and Theta y ("2") goes
    // before Theta x ("F"). The column sides share a line, without the zero before the point.
    EXPECT_EQ(slurp(dir.file("s.P31")), crlf({"Version 9", "1", "1", "1", "7", "F", "2", "F", ".4,.6"}));

    const std::string before = slurp(dir.file("s.P31"));
    d.supports[0].w = "abc";
    try {
        writeSupports(dir.file("s.P31"), SupportVariant::Slab, d);
        ADD_FAILURE() << "a text condition was written";
    } catch (const plat::VbError& e) {
        // Text that is no condition gives a type mismatch, while a number out of range gives the
        // damaged-file error in the tests above.
        EXPECT_EQ(e.number(), plat::kErrTypeMismatch);
    }
    EXPECT_EQ(slurp(dir.file("s.P31")), before);  // former file intact
}

// ---------------------------------------------------------------------------
// Method header flags and slab list of the wizard

TEST(MethodFlags, SlabListSystemMethod) {
    EXPECT_EQ(slabListSystemMethod({"جاسئة", "جاسئة"}), 10);
    EXPECT_EQ(slabListSystemMethod({"طيعة", "طيعة"}), 12);
    // Slabs of one type give 10 for rigid and 12 for flexible; a mixture of known types gives 10
    // as well. One unknown type, or no slab at all, gives -1.
    EXPECT_EQ(slabListSystemMethod({"طيعة", "مرنة"}), 10);
    EXPECT_EQ(slabListSystemMethod({"طيعة", "x"}), -1);
    EXPECT_EQ(slabListSystemMethod({}), -1);
}

// The slab types of a system: elastic 5 and 17, rigid 7 and 19, flexible 13
// and 20 (layered soil and half-space); every other method stays out.
TEST(MethodFlags, SystemSlabTypes) {
    // The range runs past the highest listed method, 20, so a number that wrongly gets a type is
    // found on either side.
    for (int m = 0; m <= 30; ++m) {
        const std::string t = systemSlabType(m);
        const char* expected = (m == 5 || m == 17) ? "مرنة" : (m == 7 || m == 19) ? "جاسئة"
                               : (m == 13 || m == 20)                    ? "طيعة"
                                                                         : "";
        EXPECT_EQ(t, expected) << m;
    }
}

TEST(MethodFlags, ForcedByMethodAndSymmetry) {
    std::array<bool, 13> all;
    // With all thirteen choices on, a 2 in the result can come just from a rule of the method and
    // not from the input. FlagPiledRaft staying 1 shows that method 4 does not simply clear
    // everything.
    all.fill(true);
    auto f4 = deriveMethodFlags(all, 4, 1, true);
    for (auto flag : {FlagLimitDepth, FlagTemperatureChange, FlagAdditionalSetllement, FlagExternalSlabs,
                      FlagNonlinearSoil, FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains})
        EXPECT_EQ(f4[flag], 2) << flag;
    EXPECT_EQ(f4[FlagPiledRaft], 1);

    std::array<bool, 13> none{};
    // The opposite direction: with no choice made, a 1 has to come from the method itself, here
    // the girders of method 16.
    EXPECT_EQ(deriveMethodFlags(none, 16, 1, false)[FlagSlabWithGirders], 1);
    auto frame = deriveMethodFlags(all, 21, 1, false);
    EXPECT_EQ(frame[FlagSlabWithGirders], 1);
    for (auto flag : {FlagLimitDepth, FlagPiledRaft, FlagSoilDisplacements, FlagSoilStresses, FlagSoilStrains})
        EXPECT_EQ(frame[flag], 2);
    // Method 7 is one of the rigid types above. Its six flags are forced off although chosen,
    // while the limit depth keeps its 1.
    auto rigid = deriveMethodFlags(all, 7, 5, true);
    for (auto flag : {FlagConcreteDesign, FlagSupportsBoundaryConditions, FlagSlabWithGirders, FlagTemperatureChange,
                      FlagExternalSlabs, FlagPiledRaft})
        EXPECT_EQ(rigid[flag], 2);
    EXPECT_EQ(rigid[FlagLimitDepth], 1);
}
