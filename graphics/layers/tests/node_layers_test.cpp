// Supports, spring supports and piles on the small slab, a plane frame and a
// wall plate: one symbol per item at its node, value labels, legend flags,
// measuring, and a project without the data.
#include "graphics/layers/tests/layer_test_support.h"

#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"

namespace {

using layer_test::Call;
using layer_test::LayerTest;
using namespace graphics::layers;

kalfiles::SupportRecord slabSupport(int node, const char* w, const char* tx, const char* ty) {
    kalfiles::SupportRecord r;
    r.node = node, r.columnType = 1, r.w = w, r.thetaX = tx, r.thetaY = ty;
    return r;
}

class LayersNode : public LayerTest {};

// Node 5 (1, 1): w "0" is a filled square of side S = 2 mm x 0.1 = 0.2 m
// centred on the node with both diagonals; node 9: w "2.5" dashed, labelled
// 2.5 x 100 (cm) right below the square; node 1 free everywhere: nothing.
TEST_F(LayersNode, SlabSupportsOneSymbolPerConditionAtItsNode) {
    kalfiles::SupportFileData d;
    d.supports = {slabSupport(5, "0", "F", "F"), slabSupport(9, "2.5", "0", "0.01"), slabSupport(1, "F", "F", "F")};
    d.columnTypes = {{0.5f, 0.5f}};
    kalfiles::writeSupports(path(".P31"), kalfiles::SupportVariant::Slab, d);
    ASSERT_TRUE(DrawBoundaryConditions(c_)) << c_.message;
    const auto polys = calls("Polygon");
    ASSERT_GE(polys.size(), 1u);
    // the filled square of node 5: corners (0.9, 0.9) .. (1.1, 1.1)
    const std::vector<int32_t>& q = polys[0].p;
    EXPECT_EQ(q, (std::vector<int32_t>{90, 90, 110, 90, 110, 110, 90, 110}));
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], "250");   // 2.5 m prescribed, shown in cm
    EXPECT_EQ(t[1], ".01");  // theta y as the file stores it
    for (int i : {1, 4, 2, 5}) EXPECT_TRUE(flag(i)) << i;  // w=0, w<>0, theta x fixed, theta y prescribed
    EXPECT_FALSE(flag(3));
    EXPECT_FALSE(flag(6));
    EXPECT_EQ(layerState().LegendTexts.size(), 4u);
}

TEST_F(LayersNode, SupportsMeasuredWithoutDrawing) {
    kalfiles::SupportFileData d;
    d.supports = {slabSupport(9, "0", "F", "F")};
    kalfiles::writeSupports(path(".P31"), kalfiles::SupportVariant::Slab, d);
    c_.ExtentsOnly = true;
    ASSERT_TRUE(DrawBoundaryConditions(c_));
    EXPECT_EQ(drawn(), 0u);
    EXPECT_FALSE(flag(1));
    EXPECT_FLOAT_EQ(c_.Xmin, 1.9f);
    EXPECT_FLOAT_EQ(c_.Xmax, 2.1f);
    EXPECT_FLOAT_EQ(c_.Ymax, 2.1f);
}

// Without the file: the warning names it, nothing is drawn; a later slab of a
// system is passed over silently; an empty file draws nothing and says so.
TEST_F(LayersNode, WithoutDataNothingIsDrawnAndTheLayerSaysSo) {
    EXPECT_FALSE(DrawBoundaryConditions(c_));
    EXPECT_NE(c_.message.find("S1.P31"), std::string::npos);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("غير موجود"), std::string::npos);
    c_.message.clear();
    c_.ProjectName.push_back("S2");
    c_.CurrentProject = 2;
    EXPECT_FALSE(DrawSpringSupports(c_));
    EXPECT_EQ(ui_.messages().size(), 1u);
    c_.CurrentProject = 1;
    kalfiles::writeSupports(path(".P31"), kalfiles::SupportVariant::Slab, {});
    EXPECT_TRUE(DrawBoundaryConditions(c_));
    EXPECT_NE(c_.message.find("لا توجد"), std::string::npos);
    EXPECT_EQ(drawn(), 0u);
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(flag(i));
}

// A node outside the net is a damaged file: reported, what came before stays.
TEST_F(LayersNode, NodeOutsideTheNetReported) {
    kalfiles::SupportFileData d;
    d.supports = {slabSupport(5, "0", "F", "F"), slabSupport(40, "0", "F", "F")};
    kalfiles::writeSupports(path(".P31"), kalfiles::SupportVariant::Slab, d);
    EXPECT_FALSE(DrawBoundaryConditions(c_));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(calls("Polygon").size(), 1u);
}

// Frame: u, w and rotation at node 1 and a hinge of kind 3 on member 1 (1 -> 3):
// two circles of diameter S touching the member's ends, inside it.
TEST_F(LayersNode, FrameSupportsAndHinges) {
    c_.MethodNo = 21;
    c_.net.NodeStart = {0, 1}, c_.net.NodeEnd = {0, 3};
    kalfiles::SupportFileData d;
    kalfiles::SupportRecord r;
    r.node = 1, r.u = "0", r.w = "-1.5", r.theta = "0";
    d.supports = {r};
    d.hinges = {{1, 3}};
    kalfiles::writeSupports(path(".P61"), kalfiles::SupportVariant::Frame, d);
    ASSERT_TRUE(DrawBoundaryConditions(c_)) << c_.message;
    const auto arcs = calls("Arc");
    ASSERT_EQ(arcs.size(), 2u);
    // r = 0.1: centres (0.1, 0) and (1.9, 0)
    EXPECT_EQ(std::vector<int32_t>(arcs[0].p.begin(), arcs[0].p.begin() + 4), (std::vector<int32_t>{0, 10, 20, -10}));
    EXPECT_EQ(std::vector<int32_t>(arcs[1].p.begin(), arcs[1].p.begin() + 4), (std::vector<int32_t>{180, 10, 200, -10}));
    for (int i : {2, 4, 3, 7}) EXPECT_TRUE(flag(i)) << i;
    const auto t = texts();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0], "-150");
}

// Slab springs in plan: kz hangs L = 5 mm x 0.1 below its node, labels beside.
TEST_F(LayersNode, SlabSpringsWithTheirConstants) {
    kalfiles::SpringFileData d;
    kalfiles::SpringRecord s;
    s.node = 5, s.columnType = 1, s.vertical = 5000, s.rotationX = 0, s.rotationY = 0;
    kalfiles::SpringRecord t = s;
    t.node = 7, t.vertical = 0, t.rotationX = 300;
    d.springs = {s, t};
    kalfiles::writeSprings(path(".P35"), kalfiles::SupportVariant::Slab, d);
    c_.ExtentsOnly = true;
    ASSERT_TRUE(DrawSpringSupports(c_));
    EXPECT_FLOAT_EQ(c_.Ymin, 0.5f);  // node 5 at y 1, L = 0.5
    c_.ExtentsOnly = false;
    ASSERT_TRUE(DrawSpringSupports(c_));
    EXPECT_EQ(texts(), (std::vector<std::string>{"5000", "300"}));
    EXPECT_TRUE(flag(1));
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(flag(3));
}

// Piles in plan: a filled circle of the type's diameter at every pile, the type
// number at its lower right, and the pile symbol over it.
TEST_F(LayersNode, PilesCirclesLabelsAndSymbols) {
    kalfiles::PileData d;
    kalfiles::PileGroup g1;
    g1.D = 0.6f;
    g1.layers = {{10, 0, 0, 0, 0}};
    kalfiles::PileGroup g2 = g1;
    g2.D = 0.4f;
    g2.layers = {{5, 0, 0, 0, 0}, {15, 0, 0, 0, 0}};
    d.groups = {g1, g2};
    d.piles = {{1, 1}, {5, 2}, {9, 1}};
    kalfiles::writePiles(path(".PIL"), d);
    EXPECT_EQ(pileLengths(path(".PIL")), (std::vector<float>{0, 10, 20}));
    ASSERT_TRUE(DrawPiles(c_)) << c_.message;
    const auto chords = calls("Chord");
    ASSERT_EQ(chords.size(), 3u);
    // pile 2 at node 5 (1, 1), r = 0.2
    EXPECT_EQ(std::vector<int32_t>(chords[1].p.begin(), chords[1].p.begin() + 4), (std::vector<int32_t>{80, 120, 120, 80}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2", "1"}));
    // seven chords and ten cross strokes per pile
    EXPECT_EQ(calls("LineTo").size(), 3u * 17u);
}

TEST_F(LayersNode, PileSymbolReachesBeyondItsCircle) {
    DrawPileSymbol(0, 0, 0, 1);
    const auto lines = calls("LineTo");
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines.back().p, (std::vector<int32_t>{0, 130}));  // the last long dash ends at 1.3 r
}

// Every layer on a project without its data: nothing drawn, the missing file
// named in the layer's message and in the warning.
TEST_F(LayersNode, EveryLayerWithoutItsDataDrawsNothingAndSaysSo) {
    struct Row {
        const char* file;
        int method;
        bool (*draw)(LayerContext&);
    };
    const Row rows[] = {
        {".P31", 1, DrawBoundaryConditions},
        {".P61", 21, DrawBoundaryConditions},
        {".P71", 22, DrawBoundaryConditions},
        {".P35", 1, DrawSpringSupports},
        {".P81", 21, DrawSpringSupports},
        {".P91", 22, DrawSpringSupports},
        {".PIL", 1, DrawPiles},
        {".PC1", 1, DrawLoads},
        {".PCF", 21, DrawLoads},
        {".PCW", 22, DrawLoads},
        {".PC1", 1, [](LayerContext& c) { return DrawColumns(c, false); }},
        {".P23", 1, [](LayerContext& c) { return DrawColumns(c, true); }},
        {".P23", 1, ReadPunchingShearSummary},
        {".BAU", 1, DrawBoringProfiles},
        {".BAU", 1, DrawNodeZoneLabels},
    };
    for (const Row& r : rows) {
        c_.MethodNo = r.method;
        c_.message.clear();
        ui_.clear();
        EXPECT_FALSE(r.draw(c_)) << r.file;
        EXPECT_NE(c_.message.find(std::string("S1") + r.file), std::string::npos) << r.file << ": " << c_.message;
        ASSERT_EQ(ui_.messages().size(), 1u) << r.file;
        EXPECT_NE(ui_.messages()[0].text.find("غير موجود"), std::string::npos) << r.file;
    }
    EXPECT_EQ(drawn(), 0u);
    for (int i = 1; i <= 7; ++i) EXPECT_FALSE(flag(i));
}

}  // namespace
