// Boring zones in plan: geometry helpers and the zone of every node, checked
// against zones worked out by hand on small nets of borings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data_editor/core/global_files.h"
#include "data_editor/zones/project_zones.h"
#include "platform/core/interaction.h"

namespace G = GLOBAL;
namespace PL = PeloraLayout;

namespace {

struct Pt {
    float x, y;
};

// Nodes at the given points, the slab system equal to the global one, and the borings.
void setUp(const std::vector<Pt>& nodes, const std::vector<Pt>& borings) {
    G::Xo = G::yo = G::Beta = 0;
    G::Nk = int32_t(nodes.size());
    G::XGriD.assign(1, 0.0f);
    G::YGriD.assign(1, 0.0f);
    for (auto p : nodes) G::XGriD.push_back(p.x), G::YGriD.push_back(p.y);
    auto& z = G::BoringZones;
    z = G::BoringZonesType{};
    z.NB = int32_t(borings.size());
    z.BoringX.assign(1, 0.0f);
    z.BoringY.assign(1, 0.0f);
    z.BoringName.assign(1, "");
    for (size_t i = 0; i < borings.size(); ++i) {
        z.BoringX.push_back(borings[i].x);
        z.BoringY.push_back(borings[i].y);
        z.BoringName.push_back("B" + std::to_string(i + 1));
    }
    G::ISymtery = 1;
}

std::string zoneOf(int node) {
    const auto& z = G::BoringZones;
    return std::to_string(z.InterpolationZone[node]) + z.InterpolationZoneType[node].substr(0, 1);
}

std::string handZoneOf(int node) {
    const auto& z = G::BoringZones;
    return std::to_string(z.HandZone[node]) + z.HandZoneType[node].substr(0, 1);
}

class ZonesTest : public ::testing::Test {
protected:
    void SetUp() override { PL::BoringSymbolOrdinate = 10; }
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(ZonesTest, GeometryHelpers) {
    float s = 9, c = 9;
    EXPECT_FALSE(PL::GetUnitDirection(0, 0, 3, 4, s, c));
    EXPECT_FLOAT_EQ(s, 0.8f);
    EXPECT_FLOAT_EQ(c, 0.6f);
    EXPECT_TRUE(PL::GetUnitDirection(2, 2, 2, 2, s, c));
    EXPECT_FLOAT_EQ(s, 0.8f);  // untouched
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "من فضلك راجع إحداثيات الجسة س، ص!");
    EXPECT_EQ(ui_.messages()[0].title, "موقع الجسات");

    // line through the origin along x: (c, d) = direction (1, 0)
    struct Case {
        float xa, ya, xb, yb;
        bool opposite;
    } cases[] = {
        {0, 1, 0, -1, true},     // one on each side
        {0, 1, 5, 2, false},     // both above
        {3, 0, 0, -1, false},    // first point on the line
        {0, 5e-7f, 0, -1, false},  // first point within the tolerance
        {0, 1, 0, -1e-9f, true},   // the second point has no tolerance
    };
    for (const auto& k : cases)
        EXPECT_EQ(PL::IsOnOppositeSides(0, 0, 1, 0, k.xa, k.ya, k.xb, k.yb, 0), k.opposite) << k.xa << "," << k.ya;
    // two-point mode with the second point equal to the first: the horizontal line
    EXPECT_TRUE(PL::IsOnOppositeSides(1, 1, 1, 1, 0, 2, 0, 0, 1));

    G::BoringZonesType z;
    z.BoringBoxXMin = -10, z.BoringBoxXMax = 10, z.BoringBoxYMin = -5, z.BoringBoxYMax = 5;
    PL::PointList X{}, Y{};
    PL::ClipLineToBox(z, 2, 3, 0, 1, X, Y);  // normal along x: the vertical line
    EXPECT_EQ(X[1], 2); EXPECT_EQ(Y[1], -5); EXPECT_EQ(X[2], 2); EXPECT_EQ(Y[2], 5);
    PL::ClipLineToBox(z, 2, 3, 1, 0, X, Y);  // normal along y: the horizontal line
    EXPECT_EQ(X[1], -10); EXPECT_EQ(Y[1], 3); EXPECT_EQ(X[2], 10); EXPECT_EQ(Y[2], 3);
    PL::ClipLineToBox(z, 0, 0, 0, 0, X, Y);  // s = c = 0: vertical
    EXPECT_EQ(X[1], 0); EXPECT_EQ(X[2], 0);
    // the diagonal y = x through a square box meets it at two corners, each once
    z.BoringBoxYMin = -10, z.BoringBoxYMax = 10;
    PL::IntersectLineWithBox(z, 0, 1, X, Y);
    EXPECT_EQ(X[1], -10); EXPECT_EQ(Y[1], -10); EXPECT_EQ(X[2], 10); EXPECT_EQ(Y[2], 10);
}

TEST_F(ZonesTest, ZoneBorderAtCursorFollowsTheCursorSide) {
    setUp({{0, -10}, {10, 10}}, {{0, 0}, {10, 0}});
    auto& z = G::BoringZones;
    z.BoringBoxXMin = -5, z.BoringBoxXMax = 15, z.BoringBoxYMin = -10, z.BoringBoxYMax = 10;
    PL::PointList X{}, Y{};
    ASSERT_TRUE(PL::GetZoneBorderAtCursor(z, 1, 2, 500, 300, X, Y));  // cursor above the line
    EXPECT_EQ(X[1], 0); EXPECT_EQ(Y[1], 10); EXPECT_EQ(X[2], 10); EXPECT_EQ(Y[2], 10);
    ASSERT_TRUE(PL::GetZoneBorderAtCursor(z, 1, 2, 500, -300, X, Y));
    EXPECT_EQ(Y[1], -10); EXPECT_EQ(Y[2], -10);
    EXPECT_FLOAT_EQ(z.LinearDirX[0], 1.0f);
}

TEST_F(ZonesTest, TwoBoringsGiveOneStripAndTwoEndZones) {
    setUp({{-5, 0}, {0, 0}, {5, 0}, {10, 0}, {15, 0}, {5, 3}}, {{0, 0}, {10, 0}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    const char* want[] = {"", "1C", "1L", "1L", "1L", "2C", "1L"};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(zoneOf(j), want[j]) << "node " << j;
    // one border, the bisector x = 5: a node on it belongs to boring 2 (value 0 counts as side 2)
    const auto& z = G::BoringZones;
    EXPECT_EQ(z.SubareaBorderCount, 1);
    EXPECT_EQ(z.SubareaNo[1], 1);
    EXPECT_EQ(z.SubareaNo[3], 2);
    EXPECT_EQ(z.SubareaNo[5], 2);
    EXPECT_TRUE(G::NetChanged);
}

TEST_F(ZonesTest, CollinearBoringsInOrderAndOutOfOrder) {
    setUp({{5, 1}, {15, -1}, {-2, 0}, {25, 0}, {10, 0}}, {{0, 0}, {10, 0}, {20, 0}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    const char* want[] = {"", "1L", "2L", "1C", "3C", "2L"};
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(zoneOf(j), want[j]) << "node " << j;

    // numbered out of order: no longer one line, and the degenerate fan triangle
    // is never a zone (it would make the soil interpolation divide by zero)
    setUp({{5, 0}, {15, 0}, {12, 1}}, {{0, 0}, {20, 0}, {10, 0}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    for (int j = 1; j <= 3; ++j) EXPECT_NE(G::BoringZones.InterpolationZoneType[j], "Triangle") << j;
}

TEST_F(ZonesTest, TriangleOfBoringsInEitherTurn) {
    // inside, beyond each side, in the corners of borings 1 and 2
    const std::vector<Pt> nodes = {{2, 2}, {5, -3}, {8, 8}, {-3, 5}, {-3, -3}, {12, -3}, {5, 0}};
    setUp(nodes, {{0, 0}, {10, 0}, {0, 10}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    {
        const char* want[] = {"", "1T", "1L", "2L", "3L", "1C", "2C", "1L"};
        for (int j = 1; j <= 7; ++j) EXPECT_EQ(zoneOf(j), want[j]) << "node " << j;
    }
    setUp(nodes, {{0, 0}, {0, 10}, {10, 0}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    {
        const char* want[] = {"", "1T", "3L", "2L", "1L", "1C", "3C", "3L"};
        for (int j = 1; j <= 7; ++j) EXPECT_EQ(zoneOf(j), want[j]) << "node " << j;
    }
    // sub-areas of the first triangle: the cell of the nearest boring; the inner
    // vertex is the centre of the circle through the three borings
    setUp({{1, 1}, {9, 1}, {1, 9}}, {{0, 0}, {10, 0}, {0, 10}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    const auto& z = G::BoringZones;
    EXPECT_EQ(z.SubareaNo[1], 1); EXPECT_EQ(z.SubareaNo[2], 2); EXPECT_EQ(z.SubareaNo[3], 3);
    EXPECT_EQ(z.SubareaBorderCount, 3);
    EXPECT_NEAR(z.SubareaPointX[1], 5, 1e-5); EXPECT_NEAR(z.SubareaPointY[1], 5, 1e-5);
}

TEST_F(ZonesTest, SquareOfBoringsSplitsAlongTheDiagonal) {
    setUp({{7, 3}, {3, 7}, {5, 5}, {5, 12}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    EXPECT_EQ(zoneOf(1), "1T");
    EXPECT_EQ(zoneOf(2), "2T");
    EXPECT_EQ(zoneOf(3), "2T");  // on the diagonal: the later triangle
    EXPECT_EQ(zoneOf(4), "3L");
}

TEST_F(ZonesTest, FanOverABoringPolygonThatIsNotConvexDoesNotOverlap) {
    // a square with a notch cut from the top down to boring 4; seen from boring 1
    // the fan triangle (1, 3, 4) turns the other way and lies in the notch
    const std::vector<Pt> borings = {{0, 0}, {10, 0}, {10, 10}, {5, 1}, {0, 10}};
    setUp({{8, 2}, {6, 4}, {1, 6}}, borings);
    EXPECT_FALSE(PL::FanTriangulationValid(G::BoringZones));
    ASSERT_TRUE(PL::PrepareBoringZones());
    EXPECT_EQ(zoneOf(1), "1T");                                // inside, in triangle (1, 2, 3)
    EXPECT_NE(G::BoringZones.InterpolationZoneType[2], "Triangle");  // in the notch: outside the borings
    EXPECT_EQ(zoneOf(3), "3T");                                // inside, in triangle (1, 4, 5)

    setUp({}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_TRUE(PL::FanTriangulationValid(G::BoringZones));
}

TEST_F(ZonesTest, ZonesDrawnByHand) {
    setUp({{2, 2}, {5, -3}, {5, 3}, {12, 8}}, {{0, 0}, {10, 0}, {0, 10}, {20, 20}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    auto& z = G::BoringZones;
    EXPECT_EQ(z.ZoneMethod, 1);
    EXPECT_EQ(z.ConstantNodeCount, 4);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(handZoneOf(j), "1C");

    // a triangle of borings 1, 2, 3; a strip on borings 1, 2 away from corner (Xmax, Ymax);
    // node 4 is given boring 4 by hand
    z.TriangleCount = 1;
    z.TriangleBoring1 = {0, 1}, z.TriangleBoring2 = {0, 2}, z.TriangleBoring3 = {0, 3};
    z.LinearCount = 1;
    z.LinearBoring1 = {0, 1}, z.LinearBoring2 = {0, 2}, z.LinearSide = {0, 1};
    z.ConstantBoring[4] = 4;
    ASSERT_TRUE(PL::DefineBoringZones());
    EXPECT_EQ(handZoneOf(1), "1T");
    EXPECT_EQ(handZoneOf(2), "1L");  // below the boring line, away from the corner
    EXPECT_EQ(handZoneOf(3), "1T");
    EXPECT_EQ(handZoneOf(4), "4C");
    EXPECT_EQ(z.ConstantNodeCount, 1);  // the type III list keeps only the node outside the drawn zones
    EXPECT_EQ(z.ConstantNode[1], 4);
    EXPECT_EQ(z.ConstantBoring[1], 4);
    EXPECT_LT(z.LinearEndY[1], 0);
    EXPECT_LT(z.LinearEndY[2], 0);
}

TEST_F(ZonesTest, StaleHandZoneIsDroppedAloneWithAMessage) {
    setUp({{2, 2}, {8, 8}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    auto& z = G::BoringZones;
    z.ZoneMethod = 3;
    z.TriangleCount = 2;
    z.TriangleBoring1 = {0, 1, 1}, z.TriangleBoring2 = {0, 5, 2}, z.TriangleBoring3 = {0, 3, 3};
    ui_.clear();
    ASSERT_TRUE(PL::DefineBoringZones());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "لقد تغيرت شبكة العناصر المحددة أو معطيات التربة.");
    EXPECT_EQ(z.TriangleCount, 1);  // the valid zone stays
    EXPECT_EQ(z.TriangleBoring2[1], 2);
    EXPECT_EQ(z.ZoneMethod, 3);
    EXPECT_EQ(handZoneOf(1), "1T");
}

TEST_F(ZonesTest, CoincidentBoringsStopTheRunWithTheMessage) {
    setUp({{1, 1}}, {{0, 0}, {0, 0}, {5, 5}});
    G::NetChanged = false;
    PL::PrepareBoringZones();
    EXPECT_FALSE(G::NetChanged);
    ASSERT_FALSE(ui_.messages().empty());
    // the two borings named after the request
    EXPECT_EQ(ui_.messages()[0].text, "من فضلك راجع إحداثيات الجسة س، ص!\r\rالجسة 1 (B1) والجسة 2 (B2) في الموقع نفسه.");
}

TEST_F(ZonesTest, BorderDerivationCompletesTheZoneFile) {
    char tmpl[] = "/tmp/zones_test_XXXXXX";
    const std::string dir = std::string(mkdtemp(tmpl)) + "/";
    G::DataDir = G::EditDataDir = dir;
    G::Proda = G::EditProda = "P";
    setUp({{2, 2}, {5, -3}, {12, 12}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ASSERT_TRUE(PL::PrepareBoringZones());
    const auto computed = G::BoringZones;
    ASSERT_TRUE(G::WriteBoringZones());

    PL::InstallBoringZoneHooks();
    auto& z = G::BoringZones;
    z.BorderEndX.assign(z.BorderEndX.size(), 0.0f);
    z.BorderEndY.assign(z.BorderEndY.size(), 0.0f);
    G::ReadBoringZones();
    EXPECT_EQ(z.BorderEndX, computed.BorderEndX);
    EXPECT_EQ(z.BorderEndY, computed.BorderEndY);
    EXPECT_EQ(z.InterpolationZone, computed.InterpolationZone);
    // border ends lie on the box, on the outer side of their side
    EXPECT_EQ(z.BorderEndY[1], z.BoringBoxYMin);  // side 1 (bottom), through boring 1
    EXPECT_EQ(z.BorderEndX[3], z.BoringBoxXMax);  // side 2 (right), through boring 2
    G::DeriveBoringBordersHook = {};
    std::filesystem::remove_all(dir);
}

}  // namespace
