// The boring layer: the zones are the boring library's zone drawing on its zone
// geometry (the same records for the same zones and box), the boring symbols
// and labels, one boring, and the zone label of every node of every slab of
// a system from its own boring count.
#include "graphics/layers/tests/layer_test_support.h"

#include "boring_lib/zones/boring_zones.h"
#include "boring_lib/zones/drawing/zone_drawing.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"

#include <set>

namespace {

using layer_test::Call;
using layer_test::LayerTest;
using namespace graphics::layers;

kalfiles::BoringData borings(const std::vector<std::array<float, 2>>& at) {
    kalfiles::BoringData d;
    int i = 1;
    for (const auto& p : at) {
        kalfiles::Boring b;
        b.BoringName = "B" + std::to_string(i++);
        b.BoringX = p[0], b.BoringY = p[1];
        b.Layers = {kalfiles::BoringLayer{}};
        d.Borings.push_back(b);
    }
    return d;
}

class LayersBorings : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        LayerState& s = layerState();
        s.ZoneXmin = -2, s.ZoneXmax = 4, s.ZoneYmin = -2, s.ZoneYmax = 4;
        s.ZoneBoxSet = true;
    }
    // Three borings around the slab, interpolation zones with the border ends
    // the zone library derives for the box; node k in zone k of type "Triangle".
    PeloraLayout::BoringZonesType writeThreeBorings(const std::string& name, int nodes) {
        const kalfiles::BoringData b = borings({{{0, 0}}, {{2, 0}}, {{1, 2}}});
        kalfiles::writeBoringFile((dir_ / (name + ".BAU")).string(), b);
        PeloraLayout::BoringZonesType z;
        z.NB = 3;
        z.BoringX = {0, 0, 2, 1}, z.BoringY = {0, 0, 0, 2};
        z.BoringBoxXMin = -2, z.BoringBoxXMax = 4, z.BoringBoxYMin = -2, z.BoringBoxYMax = 4;
        EXPECT_TRUE(PeloraLayout::DeriveBoringBorders(z));
        kalfiles::BoringZonesData d;
        d.ZoneMethod = 1;
        for (int k = 1; k <= nodes; ++k) {
            d.InterpolationZone.push_back(static_cast<int16_t>(k));
            d.InterpolationZoneType.push_back(k % 2 ? "Triangle" : "Linear  ");
            d.SubareaNo.push_back(0), d.HandZone.push_back(1), d.HandZoneType.push_back("Constant");
        }
        d.EdgeDirY.assign(z.EdgeDirY.begin() + 1, z.EdgeDirY.begin() + 4);
        d.EdgeDirX.assign(z.EdgeDirX.begin() + 1, z.EdgeDirX.begin() + 4);
        d.BorderEndX.assign(z.BorderEndX.begin() + 1, z.BorderEndX.begin() + 7);
        d.BorderEndY.assign(z.BorderEndY.begin() + 1, z.BorderEndY.begin() + 7);
        d.SubareaList = {1};
        kalfiles::writeBoringZones((dir_ / (name + ".P41")).string(), d);
        return z;
    }
};

// The layer's zone polygons are exactly those of the zone library's drawing
// (which the data editor draws with) for the same borings, border ends and box.
TEST_F(LayersBorings, ZonesDrawnByTheDataEditorsZoneGeometry) {
    PeloraLayout::BoringZonesType z = writeThreeBorings("S1", 9);
    layerSettings().Grid = false;
    ASSERT_TRUE(DrawBoringProfiles(c_)) << c_.message;
    std::vector<Call> mine;
    for (const Call& k : calls())
        if (k.name == "Polygon") mine.push_back(k);
    // the same zones straight through the zone library's drawing
    all_.clear();
    rec_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = rec_;
    z.BoringName = {"", "B1", "B2", "B3"};
    z.ZoneMethod = 1;
    PeloraLayout::ZoneDrawSettings s;
    s.ColourBoringAreas = s.ShowBoringAreaBorders = true;
    s.BoringSymbolOrdinate = 4;  // r = 0.1 x 4 mm = 0.4 m
    s.Brush = [](int32_t) { return 0; };
    PeloraLayout::DrawBoringZones(z, s);
    std::vector<Call> editor;
    for (const Call& k : calls())
        if (k.name == "Polygon") editor.push_back(k);
    ASSERT_EQ(mine.size(), editor.size());
    // three wedges, three strips, the triangle region, two quarters per boring
    EXPECT_EQ(mine.size(), 3u + 3u + 1u + 6u);
    for (size_t i = 0; i < mine.size(); ++i) EXPECT_EQ(mine[i].p, editor[i].p) << i;
    EXPECT_EQ(layerState().BoringCount, 3);
}

TEST_F(LayersBorings, BoringLabelsWithNameAndPosition) {
    writeThreeBorings("S1", 9);
    ASSERT_TRUE(DrawBoringProfiles(c_));
    const auto t = texts();
    EXPECT_EQ(t, (std::vector<std::string>{"B1(0.00, 0.00)", "B2(2.00, 0.00)", "B3(1.00, 2.00)"}));
}

// One boring: no zone file is needed, the whole box is its constant zone.
TEST_F(LayersBorings, OneBoringFillsTheBox) {
    kalfiles::writeBoringFile(path(".BAU"), borings({{{1, 1}}}));
    ASSERT_TRUE(DrawBoringProfiles(c_)) << c_.message;
    ASSERT_TRUE(DrawNodeZoneLabels(c_));
    const auto polys = calls("Polygon");
    ASSERT_GE(polys.size(), 1u);
    EXPECT_EQ(polys[0].p, (std::vector<int32_t>{-200, -200, 400, -200, 400, 400, -200, 400}));
    const auto t = texts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "1C"), 9);
}

TEST_F(LayersBorings, WithoutBoringFileNothingIsDrawn) {
    EXPECT_FALSE(DrawBoringProfiles(c_));
    EXPECT_NE(c_.message.find("S1.BAU"), std::string::npos);
    EXPECT_EQ(drawn(), 0u);
}

// Two slabs: S1 with three borings, S2 with one. Each slab's nodes are
// labelled from its own zone file with its own boring count.
TEST_F(LayersBorings, EverySlabOfASystemUsesItsOwnBoringCount) {
    writeThreeBorings("S1", 9);
    kalfiles::writeBoringFile((dir_ / "S2.BAU").string(), borings({{{5, 5}}}));
    c_.ProjectName = {std::string(), "S1", "S2"};
    c_.CurrentProject = 1;
    ASSERT_TRUE(DrawNodeZoneLabels(c_)) << c_.message;
    c_.CurrentProject = 2;
    ASSERT_TRUE(DrawNodeZoneLabels(c_)) << c_.message;
    const auto t = texts();
    ASSERT_EQ(t.size(), 18u);
    EXPECT_EQ(t[0], "1T");
    EXPECT_EQ(t[1], "2L");
    EXPECT_EQ(t[8], "9T");
    for (size_t i = 9; i < 18; ++i) EXPECT_EQ(t[i], "1C");
}

TEST_F(LayersBorings, ZoneLabelsOffWriteNothing) {
    writeThreeBorings("S1", 9);
    layerSettings().MarkBoringAreas = false;
    ASSERT_TRUE(DrawNodeZoneLabels(c_));
    EXPECT_TRUE(texts().empty());
}

// Sub-areas of two borings (0, 1) and (2, 1): the one border x = 1 cuts the box
// into the sub-area of boring 1 (fill item 40) and that of boring 2 (41).
TEST_F(LayersBorings, SubareasOfTwoBoringsSplitTheBox) {
    kalfiles::writeBoringFile(path(".BAU"), borings({{{0, 1}}, {{2, 1}}}));
    kalfiles::BoringZonesData d;
    d.ZoneMethod = 2;
    for (int k = 1; k <= 9; ++k) {
        d.InterpolationZone.push_back(1), d.InterpolationZoneType.push_back("Constant");
        d.SubareaNo.push_back(static_cast<int16_t>(k % 3 == 1 ? 1 : 2));
        d.HandZone.push_back(1), d.HandZoneType.push_back("Constant");
    }
    d.EdgeDirY = {0, 0}, d.EdgeDirX = {1, -1};
    d.BorderEndX = {0, 0, 0, 0}, d.BorderEndY = {0, 0, 0, 0};
    d.SubareaList = {1};
    d.SubareaBorders = {{1, 1, 1, 0}};
    kalfiles::writeBoringZones(path(".P41"), d);
    layerSettings().Grid = false;
    ASSERT_TRUE(DrawBoringProfiles(c_)) << c_.message;
    ASSERT_TRUE(DrawNodeZoneLabels(c_));
    const auto polys = calls("Polygon");
    ASSERT_GE(polys.size(), 2u);
    auto points = [](const Call& k) {
        std::set<std::pair<int32_t, int32_t>> out;
        for (size_t i = 0; i + 1 < k.p.size(); i += 2) out.insert({k.p[i], k.p[i + 1]});
        return out;
    };
    using S = std::set<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(points(polys[0]), (S{{100, -200}, {100, 400}, {-200, -200}, {-200, 400}}));
    EXPECT_EQ(points(polys[1]), (S{{100, -200}, {100, 400}, {400, -200}, {400, 400}}));
    const auto t = texts();
    EXPECT_EQ(std::count(t.begin(), t.end(), "1"), 3);  // the nodes of sub-area 1
    EXPECT_EQ(std::count(t.begin(), t.end(), "2"), 6);
}

// Zones by hand over a system of slabs: the strip between borings (0, 1) and
// (2, 1) gets its border ends anew on the box, on the side away from the
// line's corner (Xmax, Ymax), whatever the file held for one slab's box.
TEST_F(LayersBorings, HandZonesOfASystemRunOutToTheBox) {
    kalfiles::writeBoringFile(path(".BAU"), borings({{{0, 1}}, {{2, 1}}}));
    kalfiles::BoringZonesData d;
    d.ZoneMethod = 3;
    for (int k = 1; k <= 9; ++k) {
        d.InterpolationZone.push_back(1), d.InterpolationZoneType.push_back("Constant");
        d.SubareaNo.push_back(1), d.HandZone.push_back(1), d.HandZoneType.push_back("Linear  ");
    }
    d.EdgeDirY = {0, 0}, d.EdgeDirX = {1, -1};
    d.BorderEndX = {0, 0, 0, 0}, d.BorderEndY = {0, 0, 0, 0};
    d.SubareaList = {1};
    kalfiles::LinearZone l;
    l.boring1 = 1, l.boring2 = 2, l.side = 1, l.dirY = 0, l.dirX = 1;
    l.end1X = 9, l.end1Y = 9, l.end2X = 9, l.end2Y = 9;  // stale ends of another box
    d.Linears = {l};
    kalfiles::writeBoringZones(path(".P41"), d);
    c_.ProjectName = {std::string(), "S1", "S2"};
    layerSettings().Grid = false;
    ASSERT_TRUE(DrawBoringProfiles(c_)) << c_.message;
    const auto polys = calls("Polygon");
    ASSERT_GE(polys.size(), 2u);
    EXPECT_EQ(polys[0].p, (std::vector<int32_t>{-200, -200, 400, -200, 400, 400, -200, 400}));  // type III: the box
    EXPECT_EQ(polys[1].p, (std::vector<int32_t>{0, -200, 0, 100, 200, 100, 200, -200}));       // the strip
}

}  // namespace
