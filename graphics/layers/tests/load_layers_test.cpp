// The load layers: slab point loads, moments, line loads and area loads;
// plane-frame nodal and member loads (the wind arrows across the member);
// wall-plate loads; projects without loads.
#include "graphics/layers/tests/layer_test_support.h"

#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"

namespace {

using layer_test::Call;
using layer_test::LayerTest;
using namespace graphics::layers;

class LayersLoads : public LayerTest {
protected:
    void write(const kalfiles::SlabLoads& l) { kalfiles::writeSlabLoads(path(".PC1"), l); }
};

// In plan the largest point load inside the net gets a circle of radius
// LoadCircDiameter (2 mm) x 0.1 = 0.2 m, the others in proportion; a load
// outside the visible net takes no part.
TEST_F(LayersLoads, PointLoadsCirclesScaledByTheLargestInside) {
    kalfiles::SlabLoads l;
    l.PointLoads = {{1, 100, 1, 1}, {1, 50, 0.5f, 0.5f}, {1, 800, 5, 5}};
    l.ColumnTypes = {{0.5f, 0.5f}};
    write(l);
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    const auto chords = calls("Chord");
    ASSERT_EQ(chords.size(), 2u);
    EXPECT_EQ(std::vector<int32_t>(chords[0].p.begin(), chords[0].p.begin() + 4), (std::vector<int32_t>{80, 120, 120, 80}));
    EXPECT_EQ(std::vector<int32_t>(chords[1].p.begin(), chords[1].p.begin() + 4), (std::vector<int32_t>{40, 60, 60, 40}));
    EXPECT_EQ(texts(), (std::vector<std::string>{"100.0", "50.0"}));
    const auto t = calls("TextOut");
    EXPECT_EQ(std::vector<int32_t>(t[0].p.begin(), t[0].p.begin() + 2), dev(1.2, 0.8));  // (x + r, y - r)
    EXPECT_TRUE(flag(1));
    EXPECT_EQ(layerState().LegendTexts.size(), 6u);
}

// Mx and My share one scale: Mx = 20 gets LoadOrdinate (10 mm) x 0.1 = 1 m,
// My = 10 half of it, both centred on their points.
TEST_F(LayersLoads, MomentsShareOneScale) {
    kalfiles::SlabLoads l;
    l.MomentsX = {{20, 1, 1}};
    l.MomentsY = {{10, 1, 1}};
    write(l);
    c_.ExtentsOnly = true;
    ASSERT_TRUE(DrawLoads(c_));
    EXPECT_FLOAT_EQ(c_.Xmin, 0.5f);
    EXPECT_FLOAT_EQ(c_.Xmax, 1.5f);
    EXPECT_FLOAT_EQ(c_.Ymin, 0.75f);
    EXPECT_FLOAT_EQ(c_.Ymax, 1.25f);
    EXPECT_EQ(drawn(), 0u);
    EXPECT_FALSE(flag(2));
    EXPECT_FALSE(flag(3));
}

// A line load cut by the border of the visible net: the labels show the
// values of the uncut load at the cut point and at the end.
// Step 8 s = 8 x 0.025 = 0.2 is raised to 0.25: 2 m give n = 8, nine strokes
// and the base line.
TEST_F(LayersLoads, LineLoadCutAtTheNetWithInterpolatedValues) {
    kalfiles::SlabLoads l;
    l.LineLoads = {{0, 20, -2, 1, 2, 1}};
    write(l);
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    EXPECT_EQ(calls("LineTo").size(), 10u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"10.0", "20.0"}));
    EXPECT_TRUE(flag(4));
}

// Triangle (0, 0), (3, 0), (0, 3) with 10, 10, 20: centre (1, 1), value
// (10/sqrt2 + 10/sqrt5 + 20/sqrt5) / (1/sqrt2 + 2/sqrt5) = 12.79.
TEST_F(LayersLoads, PolygonLabelValueIsTheInverseDistanceMean) {
    float xm = 0, ym = 0;
    bool uniform = true;
    const float v = loadPolygonLabelValue({0, 3, 0}, {0, 0, 3}, {10, 10, 20}, xm, ym, uniform);
    EXPECT_FLOAT_EQ(xm, 1);
    EXPECT_FLOAT_EQ(ym, 1);
    EXPECT_FALSE(uniform);
    const double w1 = 1 / std::sqrt(2.0), w2 = 1 / std::sqrt(5.0);
    EXPECT_NEAR(v, (10 * w1 + 10 * w2 + 20 * w2) / (w1 + 2 * w2), 1e-4);
    EXPECT_NEAR(v, 12.79, 0.005);
    EXPECT_FLOAT_EQ(loadPolygonLabelValue({0, 1, 0}, {0, 0, 1}, {4, 4, 4}, xm, ym, uniform), 4);
    EXPECT_TRUE(uniform);
}

// A uniform polygon is labelled once at its centre; a rectangle in plan is
// its outline and both diagonals, labelled at the middle of its visible part.
TEST_F(LayersLoads, AreaLoadsOutlinedAndLabelled) {
    kalfiles::SlabLoads l;
    l.LoadPolygons = {{{{0, 0, 5}, {2, 0, 5}, {0, 2, 5}}}};
    l.MaxPolygonPoints = 3;
    l.DistLoads = {{7.5f, 1, 1, 3, 3}};
    write(l);
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    const auto t = calls("TextOut");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "5.0");
    EXPECT_EQ(t[1].text, "7.5");
    EXPECT_EQ(std::vector<int32_t>(t[1].p.begin(), t[1].p.begin() + 2), dev(1.5, 1.5));  // rectangle cut to (1,1)-(2,2)
    EXPECT_TRUE(flag(5));
}

TEST_F(LayersLoads, NoLoadsDrawsNothingAndSaysSo) {
    write({});
    EXPECT_TRUE(DrawLoads(c_));
    EXPECT_NE(c_.message.find("لا توجد"), std::string::npos);
    EXPECT_EQ(drawn(), 0u);
    c_.message.clear();
    c_.MethodNo = 21;
    EXPECT_FALSE(DrawLoads(c_));  // a frame reads ".PCF", not the slab file
    EXPECT_NE(c_.message.find("S1.PCF"), std::string::npos);
}

class LayersFrameLoads : public LayersLoads {
protected:
    void SetUp() override {
        LayersLoads::SetUp();
        c_.MethodNo = 21;
        // members 1: node 1 (0, 0) -> node 3 (2, 0); 2: node 3 -> node 9 (2, 2); 3: node 1 -> node 40
        c_.net.NodeStart = {0, 1, 3, 1};
        c_.net.NodeEnd = {0, 3, 9, 40};
    }
};

// Pv = 10 and Ph = -5 at node 5: the larger force is S = 1 m long, the other half of it.
TEST_F(LayersFrameLoads, NodalForcesScaledByTheLargest) {
    kalfiles::FrameLoads l;
    l.NodalLoads = {{5, 10, -5, 0}};
    kalfiles::writeFrameLoads(path(".PCF"), l);
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    const auto moves = calls("MoveTo");
    const auto lines = calls("LineTo");
    ASSERT_GE(moves.size(), 2u);
    EXPECT_EQ(moves[0].p, dev(1, 2));      // Pv from above
    EXPECT_EQ(lines[0].p, dev(1, 1));
    EXPECT_EQ(texts(), (std::vector<std::string>{"10.0", "-5.0"}));
    EXPECT_TRUE(flag(1));
    EXPECT_TRUE(flag(2));
}

// The wind arrows stand across the member, tails on its left: on member 1 (+x)
// at y = A = 0.25 S; on member 2 (+y) at x = 2 - 0.25. Their length is A, a
// length of paper like the other member loads, not 0.5 h S^2.
TEST_F(LayersFrameLoads, WindArrowsAcrossTheMemberWithTheSymbolLength) {
    kalfiles::FrameLoads l;
    l.MemberLoads = {{1, 3, 1.5f}, {2, 3, 1.5f}};
    kalfiles::writeFrameLoads(path(".PCF"), l);
    c_.ExtentsOnly = true;
    ASSERT_TRUE(DrawLoads(c_));
    EXPECT_FLOAT_EQ(c_.Ymax, 2);
    EXPECT_FLOAT_EQ(c_.Xmin, 0);
    EXPECT_FLOAT_EQ(c_.Ymin, 0);  // the tails of member 2 reach down to its start
    EXPECT_FLOAT_EQ(c_.Xmax, 2);
    c_.ExtentsOnly = false;
    ASSERT_TRUE(DrawLoads(c_));
    const auto moves = calls("MoveTo");
    // member 1: n = 8, nine arrows, tails at (0.25 j, 0.25)
    ASSERT_GE(moves.size(), 9u);
    EXPECT_EQ(moves[0].p, dev(0, 0.25));
    EXPECT_EQ(moves[1].p, dev(0.25, 0.25));
    // member loads per length: the value alone, the legend gives the unit
    EXPECT_EQ(texts(), (std::vector<std::string>{"1.5", "1.5"}));
}

// A member whose end node is not in the net is left out and named; the other
// loads and the nodal labels are still drawn.
TEST_F(LayersFrameLoads, MemberOutsideTheNetNamedAndTheRestDrawn) {
    kalfiles::FrameLoads l;
    l.NodalLoads = {{5, 10, 0, 0}};
    l.MemberLoads = {{3, 1, 2}, {1, 1, 2}};
    kalfiles::writeFrameLoads(path(".PCF"), l);
    ASSERT_TRUE(DrawLoads(c_));
    EXPECT_NE(c_.message.find("3"), std::string::npos);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(texts(), (std::vector<std::string>{"2.0", "10.0"}));
}

TEST_F(LayersLoads, WallLoadsNodalForces) {
    c_.MethodNo = 22;
    kalfiles::FrameLoads l;
    l.NodalLoads = {{9, 0, 4, 0}};
    kalfiles::writeWallLoads(path(".PCW"), l);
    ASSERT_TRUE(DrawLoads(c_)) << c_.message;
    const auto moves = calls("MoveTo");
    ASSERT_GE(moves.size(), 1u);
    EXPECT_EQ(moves[0].p, dev(1, 2));  // Ph = 4 from the left, S = 1 long
    EXPECT_EQ(texts(), (std::vector<std::string>{"4.0"}));
    EXPECT_TRUE(flag(2));
    EXPECT_FALSE(flag(1));
}

}  // namespace
