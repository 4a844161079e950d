// Conversion of project files written before version 9: each converter on a
// hand-made old file, read back with today's codecs; failures and cancels
// leave every original as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "common/core/cls_kalder.h"
#include "files/archive/project_archive.h"
#include "files/boring/boring_file.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/convert/old_project_files.h"
#include "files/loads/slab_loads.h"
#include "files/readers/cls_data_version.h"
#include "fixtures/hand_records.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "testing/arabic_text.h"

namespace fs = std::filesystem;
using namespace kalfiles;
using handrecords::fileBytes;

namespace {

fs::path fixture(const std::string& name) { return fs::path(VORNA_FIXTURES) / "convert" / name; }

void spit(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Old ".P21" of the 3 x 3 net: G groups of (d, E, nu), NE skipped records, zones.
handrecords::Records oldSlabProperties(int16_t g, int16_t e, int ne, const std::vector<std::array<int16_t, 5>>& zones) {
    handrecords::Records r;
    r.f32(1, 25);
    r.i16(2, g);
    r.i16(3, e);
    r.f32(4, 1.5f);
    r.f32(5, -2);
    r.f32(6, 30);
    r.f32(7, 0.75f);
    r.str(8, "J");
    r.f32(9, 1.25f);
    for (int k = 0; k < g; ++k) {
        r.f32(10 + 3 * k, 0.2f + 0.1f * k);
        r.f32(11 + 3 * k, 3e7f);
        r.f32(12 + 3 * k, 0.2f);
    }
    for (int k = 0; k < ne; ++k) r.i16(10 + 3 * g + k, 7);  // the old element records
    int rec = 10 + 3 * g + ne;
    for (const auto& z : zones)
        for (int16_t v : z) r.i16(rec++, v);
    if (zones.empty()) r.i16(rec, 0);
    return r;
}

class Convert : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("convert_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        convert::InstallConverters();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        EXPECT_EQ(ui_.pendingAnswers(), 0u);
    }
    std::string base(const std::string& name = "NET") const { return (dir_ / name).string(); }
    std::string take(const std::string& fixtureName, const std::string& as = {}) {
        const fs::path to = dir_ / (as.empty() ? fixtureName : as);
        fs::copy_file(fixture(fixtureName), to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    // Every file of the folder with its bytes.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> m;
        for (const auto& e : fs::directory_iterator(dir_)) m[e.path().filename().string()] = fileBytes(e.path().string());
        return m;
    }
    bool run(int kind, const std::string& name = "NET") { return convert::RunConversion(kind, base(name)); }
    std::string lastMessage() const { return ui_.messages().empty() ? std::string() : ui_.messages().back().text; }
    // The closing message's notes on the conversion, one a line; each in Arabic
    // with the file it is about (the notes on the kept originals apart: keptNotes).
    std::vector<std::string> notes(bool kept = false) const {
        std::vector<std::string> lines;
        const std::string text = lastMessage();
        const std::string keptHead = "تم الاحتفاظ بالملف الأصلي في";
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find("\r\n", at);
            const std::string line = text.substr(at, end - at);
            if ((line.rfind(keptHead, 0) == 0) == kept) lines.push_back(line);
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
    std::vector<std::string> keptNotes() const { return notes(true); }
    std::string fileNote(const std::string& ext, const std::string& text) const {
        return std::string("ملف") + " '" + base() + ext + "': " + text;
    }

    fs::path dir_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(Convert, MethodHeaderOfEveryOldLength) {
    struct Case {
        const char* text;
        std::vector<int16_t> flags;  // the 13 flags expected
    };
    const Case cases[] = {
        {"1,4,1,2,1", {1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"2,4,1,1,1\r\n1,2", {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
        {"1,4,2,2,2,1,1,1,1,1", {2, 2, 2, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
        {"1,4,2,2,2,1,1,1,1,1,1", {2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2}},
        {"1,4,2,2,2,1,1,1,1,1,1,1,1,1,1\r\n", {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"1,4,2,2,2,1,1,1,1,1,1,1,1,1,1,9,9", {2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        spit(dir_ / "P.po1", c.text);
        ASSERT_TRUE(run(BasDataVersion::ConvertProject, "P")) << c.text;
        const MethodHeaderData h = readMethodHeader((dir_ / "P.po1").string());
        EXPECT_EQ(std::vector<int16_t>(h.flags.begin(), h.flags.end()), c.flags) << c.text;
        EXPECT_EQ(h.MethodNo, 4);
        EXPECT_TRUE(h.hasCompressState);
        EXPECT_EQ(h.compressState, 0);
        EXPECT_EQ(fileBytes((dir_ / "P.po1").string()).substr(0, 11), "Version 9\r\n");
    }
    // Which later steps run follows the header: no net, no supports or girders
    // asked for here, so only the missing files are listed.
    // Each missing file is listed once, in the words of the file opener.
    const std::string pc1 = std::string("ملف") + " '" + base("P") + ".PC1' غير موجود!";
    EXPECT_NE(lastMessage().find(pc1), std::string::npos) << lastMessage();
    const std::string pl2 = base("P") + ".PL2'";
    const size_t first = lastMessage().find(pl2);
    EXPECT_NE(first, std::string::npos) << lastMessage();
    EXPECT_EQ(lastMessage().find(pl2, first + 1), std::string::npos) << lastMessage();
    EXPECT_EQ(lastMessage().find("not found"), std::string::npos) << lastMessage();
    EXPECT_EQ(lastMessage().find(".GL1"), std::string::npos);
}

TEST_F(Convert, DamagedMethodHeaderNamesTheFileAndChangesNothing) {
    for (const char* text : {"A,4,1,2,1", "1,4,1", "9,4,1,2,1", "1,4,1,3,1"}) {
        spit(dir_ / "P.po1", text);
        const auto before = snapshot();
        try {
            run(BasDataVersion::ConvertProject, "P");
            ADD_FAILURE() << text << " converted";
        } catch (const plat::VbError& e) {
            EXPECT_NE(std::string(e.what()).find("P.po1"), std::string::npos) << e.what();
            EXPECT_TRUE(vorna_test::startsArabic(e.detail())) << e.detail();
            EXPECT_FALSE(vorna_test::holdsLatinSentence(e.detail())) << e.detail();
        }
        EXPECT_TRUE(snapshot() == before) << text;
    }
}

TEST_F(Convert, OldNetBecomesTodaysNetAndMeshInput) {
    take("NET.PL2");
    ASSERT_TRUE(run(BasDataVersion::ConvertOldNet));
    const FeNetData net = readFeNet(base() + ".PL6");
    ASSERT_EQ(net.nodes.size(), 16u);
    EXPECT_EQ(net.nodes[5].X, 1.0f);
    EXPECT_EQ(net.nodes[5].Y, 1.0f);
    ASSERT_EQ(net.elements.size(), 9u);
    // Cells row by row; corners counterclockwise from the lower left.
    const FElementType& e5 = net.elements[4];
    EXPECT_EQ(e5.Type, ElementType::QuadrilateralElement);
    EXPECT_EQ((std::array<int32_t, 4>{e5.Node[1], e5.Node[2], e5.Node[3], e5.Node[4]}),
              (std::array<int32_t, 4>{6, 7, 11, 10}));
    // The middle element shares all four sides: its lower and left sides
    // repeat the first elements' inner sides, the other two are inner.
    EXPECT_EQ(e5.Side[1], enumValue(FElementSideType::RepeatedSide));
    EXPECT_EQ(e5.Side[2], enumValue(FElementSideType::InnerSide));
    EXPECT_EQ(e5.Side[3], enumValue(FElementSideType::InnerSide));
    EXPECT_EQ(e5.Side[4], enumValue(FElementSideType::RepeatedSide));
    EXPECT_EQ(net.elements[0].Side[1], enumValue(FElementSideType::OuterSide));

    const MeshInputData mesh = readMeshInput(base() + ".PL8");
    ASSERT_EQ(mesh.border.size(), 4u);  // square of side 3
    EXPECT_EQ(mesh.border[1].Pt1.X, 3.0f);
    EXPECT_EQ(mesh.border[2].Pt1.Y, 3.0f);
    EXPECT_EQ(mesh.border[3].Pt2.X, 0.0f);
    EXPECT_FLOAT_EQ(mesh.minAngle, 30);
    EXPECT_FLOAT_EQ(mesh.minCircumRadius, 0.25f);
    EXPECT_EQ(mesh.xElement, (std::vector<float>{0, 1, 2, 3}));
}

TEST_F(Convert, OutlinesOfTheOldNet) {
    take("RING.PL2");
    ASSERT_TRUE(run(BasDataVersion::ConvertOldNet, "RING"));
    const MeshInputData ring = readMeshInput(base("RING") + ".PL8");
    ASSERT_EQ(ring.border.size(), 4u);
    EXPECT_EQ(ring.border[0].Pt1.X, 10.0f);
    EXPECT_EQ(ring.border[0].Pt1.Y, 5.0f);
    EXPECT_TRUE(ring.border[0].ArcType);
    EXPECT_EQ(ring.border[0].Center.X, 5.0f);
    ASSERT_EQ(ring.openings.size(), 1u);
    ASSERT_EQ(ring.openings[0].size(), 4u);
    EXPECT_EQ(ring.openings[0][0].Pt1.X, 6.0f);
    EXPECT_EQ(readFeNet(base("RING") + ".PL6").elements.size(), 2u);

    take("POLY.PL2");
    ASSERT_TRUE(run(BasDataVersion::ConvertOldNet, "POLY"));
    const MeshInputData poly = readMeshInput(base("POLY") + ".PL8");
    ASSERT_EQ(poly.border.size(), 3u);
    EXPECT_EQ(poly.border[2].Pt2.X, 0.0f);
    EXPECT_EQ(poly.border[2].Pt2.Y, 0.0f);
    EXPECT_TRUE(poly.openings.empty());
    // The upper middle grid point is off the net: neither cell is an element.
    EXPECT_TRUE(readFeNet(base("POLY") + ".PL6").elements.empty());
}

TEST_F(Convert, EquivalentRectangleOfTheSectionValues) {
    // I = b h^3 / 12, J = beta(r) long short^3 with beta(1) = 0.710899 / 5.053953.
    for (double side : {0.5, 0.3}) {
        const double beta = (2.370592 - 2.486211 + 0.826518) / (7.111777 - 3.057824 + 1);
        float h = 0, b = 0;
        convert::equivalentRectangle(float(side * side * side * side / 12), float(beta * side * side * side * side), h, b);
        EXPECT_NEAR(h, side, 2e-3) << side;
        EXPECT_NEAR(b, side, 6e-3) << side;
    }
}

TEST_F(Convert, GirdersThroughTheOldNet) {
    take("NET.PL2");
    take("NET.GL1");
    ASSERT_TRUE(run(BasDataVersion::ConvertGirders));
    const BeamFileData beams = readBeams(base() + ".GL1");
    // Node girders, then rows, then columns; the row girder that repeats the
    // first node girder (same group, same ends) is kept once.
    const std::vector<BeamRecord> expected = {{1, 5, 8}, {2, 1, 16}, {2, 9, 11}, {1, 9, 11}, {2, 2, 14}};
    EXPECT_EQ(beams.beams, expected);
    EXPECT_FALSE(beams.rectangular);
    ASSERT_EQ(beams.groups.size(), 2u);
    // The search starts afresh for each group: both squares of side 0.5.
    for (const auto& g : beams.groups) {
        EXPECT_NEAR(g.Height, 0.5, 2e-3);
        EXPECT_NEAR(g.Width, 0.5, 6e-3);
    }
    EXPECT_FLOAT_EQ(beams.groups[0].Weight, 3);

    const BeamElementFileData gl2 = readBeamElements(base() + ".GL2", BeamElementExtent::All);
    const std::vector<BeamElementRecord> elements = {
        {5, 6, 3, 1},  {6, 7, 3, 1},  {7, 8, 3, 1},  {1, 6, 0, 2},   {6, 11, 0, 2},
        {11, 16, 0, 2}, {9, 10, 0, 2}, {10, 11, 0, 2}, {2, 6, 0, 2}, {6, 10, 0, 2}, {10, 14, 0, 2}};
    EXPECT_EQ(gl2.elements, elements);
    // Each element once: the row girder of row 3 adds none of its own.
    const std::vector<BeamElementCount> counts = {{1, 3}, {2, 3}, {3, 2}, {4, 0}, {5, 3}};
    EXPECT_EQ(gl2.beams, counts);
    ASSERT_EQ(gl2.groups.size(), 2u);
    EXPECT_NEAR(gl2.groups[1].Height, 0.5, 2e-3);
    EXPECT_EQ(notes(), (std::vector<std::string>{
                           fileNote(".GL1", "كمرات معرفة مرتين، تم الاحتفاظ بكل منها مرة واحدة: 1"),
                           fileNote(".GL1", "عناصر كمرات مشتركة بين كمرتين، تم الاحتفاظ بكل منها مرة واحدة: 2")}));
    EXPECT_EQ(ui_.messages().back().title, "VORNA-إصدار 9");
}

TEST_F(Convert, SupportsExpandedOnTheNetWithoutStrayOrRepeatedNodes) {
    take("NET.PL2");
    take("NET.P31");
    ASSERT_TRUE(run(BasDataVersion::ConvertSupports));
    const SupportFileData d = readSupports(base() + ".P31", SupportVariant::Slab);
    ASSERT_EQ(d.supports.size(), 3u);
    EXPECT_EQ(d.supports[0].node, 6);
    EXPECT_EQ(d.supports[0].thetaY, "0");  // the file's second condition line
    EXPECT_EQ(d.supports[0].thetaX, "F");
    EXPECT_EQ(d.supports[1].node, 2);
    EXPECT_EQ(d.supports[1].thetaX, "0");
    EXPECT_EQ(d.supports[2].node, 3);
    for (const auto& s : d.supports) EXPECT_EQ(s.columnType, 1);
    EXPECT_EQ(d.columnTypes, (std::vector<ColumnDimensions>{{0, 0}}));
    EXPECT_EQ(notes(),
              (std::vector<std::string>{
                  fileNote(".P31", "تم حذف ركائز/ شروط حدية عند عقد خارج حدود شبكة العناصر المحددة (1..16): 0"),
                  fileNote(".P31", "تم دمج ركائز/ شروط حدية معرفة أكثر من مرة عند العقد: 2, 6")}));
}

// A point support and a column run at one node: every restraint of both stays.
TEST_F(Convert, SupportsAtOneNodeKeepEveryRestraint) {
    take("NET.PL2");
    // point at node 1: w 0, thetaY and thetaX free;
    // row 1 nodes 1..2: thetaX 2; column 1 node 1: thetaY 0 and thetaX 1, where the row's given 2 stays
    spit(dir_ / "NET.P31", "1\r\n1\r\n1\r\n1\r\n0\r\nF\r\nF\r\n1,1,2\r\nF\r\nF\r\n2\r\n1,1,1\r\nF\r\n0\r\n1\r\n");
    ASSERT_TRUE(run(BasDataVersion::ConvertSupports));
    const SupportFileData d = readSupports(base() + ".P31", SupportVariant::Slab);
    ASSERT_EQ(d.supports.size(), 2u);
    EXPECT_EQ(d.supports[0].node, 1);
    EXPECT_EQ(d.supports[0].w, "0");
    EXPECT_EQ(d.supports[0].thetaY, "0");
    EXPECT_EQ(d.supports[0].thetaX, "2");
    EXPECT_EQ(d.supports[1].node, 2);
    EXPECT_EQ(d.supports[1].w, "F");
    EXPECT_EQ(d.supports[1].thetaX, "2");
    EXPECT_EQ(notes(), (std::vector<std::string>{
                           fileNote(".P31", "تم دمج ركائز/ شروط حدية معرفة أكثر من مرة عند العقد: 1, 1")}));
}

TEST_F(Convert, SupportRunOffTheGridFailsAndKeepsTheFile) {
    take("NET.PL2");
    spit(dir_ / "NET.P31", "0\r\n1\r\n0\r\n2,3,9\r\n0\r\nF\r\nF\r\n");
    const auto before = snapshot();
    try {
        run(BasDataVersion::ConvertSupports);
        ADD_FAILURE();
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find("NET.P31"), std::string::npos) << e.what();
        EXPECT_TRUE(vorna_test::startsArabic(e.detail())) << e.detail();
        EXPECT_FALSE(vorna_test::holdsLatinSentence(e.detail())) << e.detail();
    }
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(Convert, SpringsMergedAndKeptOnTheNet) {
    take("NET.PL2");
    take("NET.P35");
    ASSERT_TRUE(run(BasDataVersion::ConvertSpringSupports));
    const SpringFileData d = readSprings(base() + ".P35", SupportVariant::Slab);
    ASSERT_EQ(d.springs.size(), 2u);
    EXPECT_EQ(d.springs[0].node, 6);
    EXPECT_FLOAT_EQ(d.springs[0].vertical, 120);  // two springs side by side
    EXPECT_EQ(d.springs[1].node, 7);
    EXPECT_FLOAT_EQ(d.springs[1].rotationX, 1);
    EXPECT_FLOAT_EQ(d.springs[1].rotationY, 2);
    EXPECT_EQ(d.springs[1].columnType, 1);
    EXPECT_EQ(d.columnTypes.size(), 1u);
    EXPECT_EQ(notes(), (std::vector<std::string>{
                           fileNote(".P35", "تم حذف ركائز يايات عند عقد خارج حدود شبكة العناصر المحددة (1..16): 99"),
                           fileNote(".P35", "تم دمج ركائز يايات معرفة أكثر من مرة عند العقد: 6")}));

    // Too few records for the count: the file is named and stays.
    spit(dir_ / "NET.P35", "3\r\n6,1,0,0\r\n");
    const auto before = snapshot();
    EXPECT_THROW(run(BasDataVersion::ConvertSpringSupports), plat::VbError);
    EXPECT_TRUE(snapshot() == before);
}

// The check every reader of ".P35" runs: today's file passes untouched, an
// old one is converted once agreed, a declined or damaged one stays as it was.
TEST_F(Convert, SpringSupportsFileCheckedConvertedOrKept) {
    using convert::DataFileCheck;
    take("NET.PL2");
    const std::string p35 = take("NET.P35");
    const std::string old = fileBytes(p35);
    // declined: not usable, nothing written
    ui_.expect(plat::vbCancel);
    EXPECT_EQ(convert::CheckSpringSupportsFile(p35), DataFileCheck::NotUsable);
    EXPECT_EQ(fileBytes(p35), old);
    // damaged (fewer records than its count): named, not usable, kept
    spit(p35, "3\r\n6,1,0,0\r\n");
    EXPECT_EQ(convert::CheckSpringSupportsFile(p35), DataFileCheck::NotUsable);
    EXPECT_EQ(fileBytes(p35), "3\r\n6,1,0,0\r\n");
    EXPECT_NE(lastMessage().find("NET.P35"), std::string::npos) << lastMessage();
    // agreed: converted in place, then read as this version
    take("NET.P35");
    ui_.expect(plat::vbOK);
    EXPECT_EQ(convert::CheckSpringSupportsFile(p35), DataFileCheck::Ready);
    EXPECT_EQ(fileBytes(p35).substr(0, 11), "Version 9\r\n");
    EXPECT_EQ(readSprings(p35, SupportVariant::Slab).springs.size(), 2u);
    // of this version: nobody asked, the bytes as they were
    const std::string now = fileBytes(p35);
    const size_t asked = ui_.messages().size();
    EXPECT_EQ(convert::CheckSpringSupportsFile(p35), DataFileCheck::Ready);
    EXPECT_EQ(fileBytes(p35), now);
    EXPECT_EQ(ui_.messages().size(), asked);
    // missing: not usable
    EXPECT_EQ(convert::CheckSpringSupportsFile(base("NONE") + ".P35"), DataFileCheck::NotUsable);
}

TEST_F(Convert, SlabPropertiesGroupsFromTheZones) {
    take("NET.PL2");
    // Zone 1: group 2 over cells of columns 1-2 and rows 1-2; zone 2: group 0
    // (taken as 1) over the middle cell, later and so winning there.
    oldSlabProperties(2, 2, 9, {{2, 1, 3, 1, 3}, {0, 2, 3, 2, 3}}).save(base() + ".P21");
    ASSERT_TRUE(run(BasDataVersion::ConvertSlabProperties));
    const SlabPropertiesData d = readSlabProperties(base() + ".P21", 9);
    EXPECT_EQ(d.elementGroup, (std::vector<int16_t>{2, 2, 1, 2, 1, 1, 1, 1, 1}));
    ASSERT_EQ(d.groups.size(), 2u);
    EXPECT_FLOAT_EQ(d.groups[1].thickness, 0.3f);
    EXPECT_FLOAT_EQ(d.SlabUnitWeight, 25);
    EXPECT_FLOAT_EQ(d.Beta, 30);
    EXPECT_EQ(d.StrTypeOfFoundationDepth, "J");
    EXPECT_FLOAT_EQ(d.depth, 1.25f);

    // One group: every element in it, no zone read.
    oldSlabProperties(1, 5, 9, {}).save(base() + ".P21");
    ASSERT_TRUE(run(BasDataVersion::ConvertSlabProperties));
    EXPECT_EQ(readSlabProperties(base() + ".P21", 9).elementGroup, std::vector<int16_t>(9, 1));

    // No group at all: one usable default group, and a note.
    oldSlabProperties(0, 0, 9, {}).save(base() + ".P21");
    ASSERT_TRUE(run(BasDataVersion::ConvertSlabProperties));
    const SlabPropertiesData none = readSlabProperties(base() + ".P21", 9);
    ASSERT_EQ(none.groups.size(), 1u);
    EXPECT_GT(none.groups[0].thickness, 0);
    EXPECT_GT(none.groups[0].elasticModulus, 0);
    EXPECT_EQ(notes(), (std::vector<std::string>{fileNote(
                           ".P21", "لا توجد مجموعات عناصر في الملف، تم إنشاء مجموعة واحدة (السمك 0.5، معامل "
                                   "المرونة 2.1e7، نسبة بواسون 0.2)، راجع قيمها.")}));

    // A zone of a group that does not exist is a damaged file.
    oldSlabProperties(2, 1, 9, {{5, 1, 3, 1, 3}}).save(base() + ".P21");
    const auto before = snapshot();
    EXPECT_THROW(run(BasDataVersion::ConvertSlabProperties), plat::VbError);
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(Convert, SlabLoadsInTodaysLayout) {
    handrecords::Records r;
    r.i16(1, 1);
    r.i16(2, 1);
    r.i16(3, 2);
    r.i16(4, 1);
    r.i16(5, 0);
    int rec = 6;
    for (float v : {5.f, 2.f, 0.f, 4.f, 2.f}) r.f32(rec++, v);        // line load 5 along y = 2
    for (float v : {10.f, 0.f, 0.f, 4.f, 4.f}) r.f32(rec++, v);       // 10 over the slab
    for (float v : {20.f, 2.f, 2.f, 7.f, 1.f, 3.f}) r.f32(rec++, v);  // two point loads
    for (float v : {1.5f, 3.f, 3.f}) r.f32(rec++, v);                 // Mx
    r.save(base() + ".PC1");
    ASSERT_TRUE(run(BasDataVersion::ConvertSlabLoads));
    const SlabLoads l = readSlabLoads(base() + ".PC1");
    ASSERT_EQ(l.LineLoads.size(), 1u);
    EXPECT_EQ(l.LineLoads[0], (LineLoad{5, 5, 0, 2, 4, 2}));
    EXPECT_EQ(l.DistLoads[0], (DistLoad{10, 0, 0, 4, 4}));
    ASSERT_EQ(l.PointLoads.size(), 2u);
    EXPECT_EQ(l.PointLoads[1], (PointLoad{1, 7, 1, 3}));
    EXPECT_EQ(l.MomentsX[0], (PointMoment{1.5f, 3, 3}));
    EXPECT_EQ(l.ColumnTypes, (std::vector<ColumnType>{{0, 0}}));
    EXPECT_TRUE(l.LoadPolygons.empty());
    EXPECT_EQ(l.MaxPolygonPoints, 0);

    // Counts beyond the file: damaged, named, unchanged.
    handrecords::Records bad;
    bad.i16(1, 40);
    bad.i16(5, 0);
    bad.save(base() + ".PC1");
    const auto before = snapshot();
    try {
        run(BasDataVersion::ConvertSlabLoads);
        ADD_FAILURE();
    } catch (const plat::VbError& e) {
        EXPECT_NE(std::string(e.what()).find("NET.PC1"), std::string::npos);
    }
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(Convert, SoilDataWithTodaysOptions) {
    fs::copy_file(fs::path(VORNA_FIXTURES) / "boring" / "old.BAU", dir_ / "NET.BAU");
    ASSERT_TRUE(run(BasDataVersion::ConvertSoil));
    const BoringFileContent c = readBoringFile(base() + ".BAU");
    EXPECT_FALSE(c.ConvertedFromOldVersion);
    ASSERT_EQ(c.Data.Borings.size(), 1u);
    EXPECT_EQ(c.Data.Borings[0].BoringName, "B1");
    EXPECT_FLOAT_EQ(c.Data.Borings[0].Layers[0].LayerPoisson, 0.25f);
    EXPECT_FLOAT_EQ(c.Data.SoilUnitWeight, 18);
    EXPECT_EQ(c.Data.SoilDefinition, 4);
    EXPECT_FLOAT_EQ(c.Data.LimitDistance, 100);
    EXPECT_EQ(c.Data.CiiOption, 2);
    EXPECT_EQ(c.Data.CijOption, 2);  // the value every reader of an old file takes
}

namespace {

void writeOldProjectFiles(const fs::path& dir) {
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"})
        fs::copy_file(fixture(f), dir / f, fs::copy_options::overwrite_existing);
    oldSlabProperties(1, 0, 16, {}).save((dir / "OLD.P21").string());
    handrecords::Records pc1;
    pc1.i16(1, 0);
    pc1.i16(2, 1);
    pc1.i16(5, 0);
    int rec = 6;
    for (float v : {10.f, 0.f, 0.f, 4.f, 4.f}) pc1.f32(rec++, v);
    pc1.save((dir / "OLD.PC1").string());
}

}  // namespace

TEST_F(Convert, WholeProjectThroughTheVersionCheck) {
    writeOldProjectFiles(dir_);
    ui_.expect(plat::vbOK);
    EXPECT_FALSE(ClsDataVersion::IsOldVersionProblem(base("OLD") + ".po1", 1, 1));
    EXPECT_EQ(readMethodHeader(base("OLD") + ".po1").MethodNo, 15);
    EXPECT_EQ(readFeNet(base("OLD") + ".PL6").elements.size(), 16u);
    // Rows 1 and 5 and columns 1 and 5: 16 edge nodes, the corners merged.
    EXPECT_EQ(readSupports(base("OLD") + ".P31", SupportVariant::Slab).supports.size(), 16u);
    EXPECT_EQ(readSlabProperties(base("OLD") + ".P21", 16).elementGroup.size(), 16u);
    EXPECT_EQ(readSlabLoads(base("OLD") + ".PC1").DistLoads.size(), 1u);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

// A file without the marker whose project is not a complete older one is
// damaged: reported with its own name, no question, nothing written.
TEST_F(Convert, FileWithoutMarkerOfNoOlderProjectIsDamaged) {
    struct Case {
        const char* name;
        const char* file;  // the file checked and named
        int mode, position;
        std::function<void()> make;
    };
    const Case cases[] = {
        // A header of today's project without its first line: the project has today's net.
        {"header", "OLD.po1", 1, 1, [&] {
             take("OLD.po1");
             spit(dir_ / "OLD.PL6", "1\r\n");
         }},
        // Old loads that do not fill their file: another layout.
        {"loads", "OLD.PC1", 3, 9, [&] {
             handrecords::Records r;
             r.i16(1, 0);
             r.i16(2, 1);
             for (int k = 6; k <= 10; ++k) r.f32(k, 1);
             r.f32(30, 7);
             r.save(base("OLD") + ".PC1");
         }},
        // Empty slab properties: the older net they need is not there.
        {"empty", "OLD.P21", 3, 3, [&] { spit(dir_ / "OLD.P21", ""); }},
    };
    for (const Case& c : cases) {
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        c.make();
        const auto before = snapshot();
        ui_.clear();
        BasDataVersion::DamagedFile.clear();
        const std::string path = base("OLD") + (c.file + 3);
        EXPECT_TRUE(ClsDataVersion::IsOldVersionProblem(path, c.mode, c.position)) << c.name;
        EXPECT_TRUE(snapshot() == before) << c.name;
        EXPECT_EQ(BasDataVersion::DamagedFile, path) << c.name;
        ASSERT_EQ(ui_.messages().size(), 1u) << c.name;  // the error only; a question would have thrown
        EXPECT_NE(ui_.messages()[0].text.find(path), std::string::npos) << ui_.messages()[0].text;
        EXPECT_EQ(ui_.messages()[0].text.find(".PL2"), std::string::npos) << ui_.messages()[0].text;
    }
}

// The loads of this version met in a whole-project run are left as they are.
TEST_F(Convert, LoadsOfThisVersionAreNotConvertedAgain) {
    writeOldProjectFiles(dir_);
    SlabLoads today;
    today.DistLoads.push_back(DistLoad{10, 0, 0, 4, 4});
    writeSlabLoads(base("OLD") + ".PC1", today);
    const std::string bytes = fileBytes(base("OLD") + ".PC1");
    ASSERT_TRUE(run(BasDataVersion::ConvertProject, "OLD"));
    EXPECT_EQ(fileBytes(base("OLD") + ".PC1"), bytes);
}

// In an unattended run each original is kept as "<file>.bak" before it is
// replaced, and the closing message says where.
TEST_F(Convert, UnattendedConversionKeepsTheOriginals) {
    writeOldProjectFiles(dir_);
    const auto before = snapshot();
    plat::ScriptedInteraction batch(plat::ScriptedInteraction::Mode::Batch);
    plat::ScopedInteraction scope(batch);
    EXPECT_FALSE(ClsDataVersion::IsOldVersionProblem(base("OLD") + ".po1", 1, 1));
    EXPECT_EQ(readMethodHeader(base("OLD") + ".po1").versionLine, "Version 9");
    for (const char* f : {"OLD.po1", "OLD.P31", "OLD.P21", "OLD.PC1"}) {
        EXPECT_EQ(fileBytes((dir_ / (std::string(f) + ".bak")).string()), before.at(f)) << f;
        bool told = false;
        for (const auto& m : batch.messages()) told = told || m.text.find(std::string(f) + ".bak") != std::string::npos;
        EXPECT_TRUE(told) << f;
    }
    // A second copy never overwrites the first.
    fs::copy_file(fixture("OLD.po1"), dir_ / "OLD.po1", fs::copy_options::overwrite_existing);
    EXPECT_FALSE(ClsDataVersion::IsOldVersionProblem(base("OLD") + ".po1", 1, 1));
    EXPECT_EQ(fileBytes((dir_ / "OLD.po1.bak").string()), before.at("OLD.po1"));
    EXPECT_EQ(fileBytes((dir_ / "OLD.po1.bak1").string()), before.at("OLD.po1"));
}

// Opened in a window, the question says that the files are converted in place
// and where the originals stay; each original is kept as "<file>.bak" before it
// is replaced, and the closing message names every copy.
TEST_F(Convert, WindowConversionKeepsTheOriginalsAndSaysSo) {
    writeOldProjectFiles(dir_);
    const auto before = snapshot();
    ui_.expect(plat::vbOK);
    EXPECT_FALSE(CheckProjectFile(base("OLD") + ".po1"));
    ASSERT_GE(ui_.messages().size(), 2u);
    const std::string question = ui_.messages()[0].text;
    EXPECT_NE(question.find("في مكانها"), std::string::npos) << question;
    EXPECT_NE(question.find(".bak"), std::string::npos) << question;
    EXPECT_NE(question.find("'" + dir_.string() + "/'"), std::string::npos) << question;
    EXPECT_EQ(readMethodHeader(base("OLD") + ".po1").versionLine, "Version 9");
    const std::vector<std::string> kept = keptNotes();
    for (const char* f : {"OLD.po1", "OLD.P31", "OLD.P21", "OLD.PC1"}) {
        const fs::path copy = dir_ / (std::string(f) + ".bak");
        EXPECT_EQ(fileBytes(copy.string()), before.at(f)) << f;
        EXPECT_NE(fileBytes((dir_ / f).string()), before.at(f)) << f << " was not converted";
        EXPECT_EQ(std::count_if(kept.begin(), kept.end(),
                                [&](const std::string& n) { return n.find(copy.string()) != std::string::npos; }),
                  1)
            << f;
    }
}

TEST_F(Convert, CancelOrFailureLeavesEveryOriginal) {
    writeOldProjectFiles(dir_);
    const auto before = snapshot();
    // A cancel at any poll: nothing replaced, no staged file left.
    for (int polls : {0, 3, 20, 35}) {
        ui_.cancelWaitAfter(polls);
        EXPECT_FALSE(run(BasDataVersion::ConvertProject, "OLD")) << polls;
        EXPECT_TRUE(snapshot() == before) << polls;
    }
    ui_.cancelWaitAfter(-1);
    // A damaged file late in the run: the header converted before stays old too.
    spit(dir_ / "OLD.P31", "0\r\n1\r\n0\r\n1,1\r\n");
    const auto damaged = snapshot();
    // Found before anyone is asked to convert.
    EXPECT_TRUE(ClsDataVersion::IsOldVersionProblem(base("OLD") + ".po1", 1, 1));
    EXPECT_TRUE(snapshot() == damaged);
    bool named = false;
    for (const auto& m : ui_.messages()) named = named || m.text.find("OLD.P31") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(Convert, OpeningCheckConvertsAnOldProject) {
    writeOldProjectFiles(dir_);
    ui_.expect(plat::vbOK);
    EXPECT_FALSE(CheckProjectFile(base("OLD") + ".po1"));
    EXPECT_EQ(readMethodHeader(base("OLD") + ".po1").versionLine, "Version 9");
    // Declined: not opened, nothing changed.
    fs::copy_file(fixture("OLD.po1"), dir_ / "OLD.po1", fs::copy_options::overwrite_existing);
    const auto before = snapshot();
    ui_.expect(plat::vbCancel);
    EXPECT_TRUE(CheckProjectFile(base("OLD") + ".po1"));
    EXPECT_TRUE(snapshot() == before);
}

TEST_F(Convert, OpenProjectFilesReadsWhatEveryProgramNeeds) {
    take("NET.PL2");
    take("NET.GL1");
    spit(dir_ / "NET.po1", "1,4,2,2,2,2,2,2,1,2\r\n");  // girders used
    ui_.expect(plat::vbOK);
    OpenedProject p;
    ASSERT_FALSE(OpenProjectFiles(base() + ".po1", p));
    EXPECT_EQ(p.header.MethodNo, 4);
    EXPECT_TRUE(p.hasNet);
    EXPECT_EQ(p.NE, 9);
    EXPECT_EQ(p.NK, 16);
    EXPECT_FLOAT_EQ(p.XGriD[16], 3);
    ASSERT_TRUE(p.hasGirders);
    EXPECT_EQ(p.NEGrid, 11);
    EXPECT_EQ(p.NGridGruppe, 2);
    EXPECT_EQ(ClsKalder::Prod, base() + ".po1");
    // The missing data files of the old project are listed, not invented.
    EXPECT_NE(lastMessage().find("NET.P21' غير موجود!"), std::string::npos) << lastMessage();

    // Declined conversion: nothing read, nothing changed.
    spit(dir_ / "OLD.po1", "1,4,2,2,2");
    ui_.expect(plat::vbCancel);
    OpenedProject q;
    EXPECT_TRUE(OpenProjectFiles(base("OLD") + ".po1", q));
    EXPECT_EQ(fileBytes(base("OLD") + ".po1"), "1,4,2,2,2");
}
