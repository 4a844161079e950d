// The profile page against the records it leaves in the page metafile, in page units.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>

#include "boring/profile/profile_drawing.h"
#include "boring_lib/core/soil_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

using namespace vornaboring;
using namespace vornaboring::profile;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

// One drawn primitive with its bounding box in page units and the brush colour in use.
struct Shape {
    std::string kind;
    double left, right, bottom, top;
    uint32_t brush = 0xffffffff;
    std::string text;
};

// Replays the object table of the recording to know the selected brush.
std::vector<Shape> shapes(const std::vector<gdi::MetaCall>& calls) {
    std::vector<Shape> out;
    std::vector<std::pair<bool, uint32_t>> table;  // is brush, colour
    uint32_t brush = 0xffffffff;
    double cx = 0, cy = 0;
    auto unit = [](int32_t v) { return v / 100.0; };  // factor 1
    for (const auto& c : calls) {
        const std::string n = gdi::MetaFunctionName(c.function);
        const auto& p = c.params;
        auto put = [&](bool isBrush, uint32_t colour) {
            size_t s = 0;
            while (s < table.size() && table[s].second != 0xfffffffe) ++s;
            if (s == table.size()) table.emplace_back();
            table[s] = {isBrush, colour};
        };
        if (n == "CreateBrush") put(true, p.at(1));
        else if (n == "CreatePen" || n == "CreateFont") put(false, 0);
        else if (n == "DeleteObject") { if (p.at(0) < static_cast<int>(table.size())) table[p[0]].second = 0xfffffffe; }
        else if (n == "SelectObject") {
            if (p.at(0) < static_cast<int>(table.size()) && table[p[0]].first) brush = table[p[0]].second;
        } else if (n == "MoveTo") { cx = unit(p[0]); cy = unit(p[1]); }
        else if (n == "LineTo") {
            const double x = unit(p[0]), y = unit(p[1]);
            out.push_back({"line", std::min(cx, x), std::max(cx, x), std::min(cy, y), std::max(cy, y), brush, {}});
            cx = x;
            cy = y;
        } else if (n == "Polygon") {
            Shape s{"polygon", 1e30, -1e30, 1e30, -1e30, brush, {}};
            for (size_t i = 0; i + 1 < p.size(); i += 2) {
                s.left = std::min(s.left, unit(p[i]));
                s.right = std::max(s.right, unit(p[i]));
                s.bottom = std::min(s.bottom, unit(p[i + 1]));
                s.top = std::max(s.top, unit(p[i + 1]));
            }
            out.push_back(s);
        } else if (n == "Arc" || n == "Chord") {
            out.push_back({n == "Arc" ? "ring" : "dot", unit(std::min(p[0], p[2])), unit(std::max(p[0], p[2])),
                           unit(std::min(p[1], p[3])), unit(std::max(p[1], p[3])), brush, {}});
        } else if (n == "TextOut") {
            out.push_back({"text", unit(p[0]), unit(p[0]), unit(p[1]), unit(p[1]), brush, c.text});
        }
    }
    return out;
}

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        PELORAGraphicClass::AdjustmentFactor(1.0f);
        ResetRandom();
        res_.Make(0.1f);
    }
    void TearDown() override {
        if (dc_) gdi::DeleteMetaFile(gdi::CloseMetaFile(dc_));
        res_.Free();
        ClsKalGraphic::TargetDevice_hDC = 0;
        ClsKalGraphic::FontHeight = 0;
    }
    void begin() {
        dc_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = dc_;
        ClsKalGraphic::FontHeight = 25;
        ClsKalGraphic::FontFaceName = "Arial";
    }
    std::vector<Shape> end() {
        const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc_);
        dc_ = 0;
        auto c = gdi::EnumMetaFile(mf);
        gdi::DeleteMetaFile(mf);
        return shapes(c);
    }
    gdi::HDC dc_ = 0;
    PageResources res_;
};

}  // namespace

struct Kind {
    const char* text;        // the layer's short soil text
    std::vector<int> codes;  // the codes its main soil 1 selects
    std::string shapes;      // the kinds of shape the hatching must contain
};

// Each soil kind: the pattern selected, drawn inside its rectangle and nowhere else.
TEST_F(Profile, EachSoilKindsPatternLiesInsideItsLayerRectangle) {
    const std::vector<Kind> kinds = {
        {"G/ge", {1, 2, 3}, "ring dot"}, {"mG/ge", {2}, "ring"},    {"S/or", {4, 5, 6}, "dot"},
        {"fS/or", {6}, "dot"},           {"U/ol", {7}, "line dot"}, {"T/vi", {8}, "line"},
        {"H/dbr", {9}, "line"},          {"F/li", {10}, "line dot"}, {"X/ge", {11, 12}, "line"},
        {"Y/ge", {13, 14}, "line dot"},  {"Z/gü", {15}, "line"},    {"Zv/gü", {22}, "line"},
        {"Loe/ol", {17, 18}, "line"},    {"Kl/li", {10, 19}, "line dot"}, {"Wk/hbl", {20}, "line"},
        {"V/gr", {21}, "line"},          {"Gst/ge", {15, 2, 12}, "line"}, {"Q/ros", {15, 28}, "polygon"},
        {"Stk/dbr", {15, 30}, "polygon"}, {"Bl/vi", {15, 29}, "line"}, {"Ma/ro", {15, 31}, "line"},
        {"L/gr", {}, "line"},            {"Lx/gr", {}, "line"},     {"Lg/gr", {}, "ring"},
        {"Mg/vibl", {}, "ring"},         {"Loel/ol", {}, "dot"},    {"Bt/vi", {}, "dot"},
        {"Bk/dbr", {}, "polygon"},       {"S+G,u/or", {4, 5, 6}, "dot ring line"}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.text);
        kalfiles::Boring b;
        b.Layers.push_back({});
        b.Layers[0].LayerDepth = 4;
        b.Layers[0].LayerSoilText = k.text;
        const auto table = LookUpLayerSoilNames(b);
        std::array<std::string, 6> parts{};
        EXPECT_EQ(SelectSymbol(SoilClass::SoilSymbole(table[1][1])).Codes, k.codes);
        begin();
        gdi::SelectObject(dc_, res_.Pens[5]);
        // The layer 1 m wide from 1 m to 4 m below ground, at x 2..3.
        DrawLayerHatching(2, -1, 3, -4, table, 1, parts, res_.Brushes[16], 2.5f, 0.1f);
        const auto drawn = end();
        ASSERT_FALSE(drawn.empty());
        for (const char* want : {"line", "ring", "dot", "polygon"}) {
            if (k.shapes.find(want) == std::string::npos) continue;
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& s) { return s.kind == want; }))
                << want;
        }
        for (const auto& s : drawn) {
            EXPECT_GE(s.left, 2 - 0.011) << s.kind;
            EXPECT_LE(s.right, 3 + 0.011) << s.kind;
            EXPECT_GE(s.bottom, -4 - 0.011) << s.kind;
            EXPECT_LE(s.top, -1 + 0.011) << s.kind;
        }
    }
}

TEST(ProfileSelection, SymbolsReachTheirRowsByCase) {
    EXPECT_EQ(SelectSymbol("mg").Codes, (std::vector<int>{2}));
    EXPECT_EQ(SelectSymbol("Mg").LoamKind, 4);
    EXPECT_FALSE(SelectSymbol("MG").Matched);
    EXPECT_EQ(SelectSymbol("L").LoamKind, 1);
    EXPECT_EQ(SelectSymbol("Loel").LoamKind, 5);
    EXPECT_EQ(SelectSymbol("A").Text, "A");
    EXPECT_EQ(SelectSymbol("Mu").Text, "Mu");
    EXPECT_EQ(SelectSymbol("Gyst").Arrowhead, 2);
    EXPECT_TRUE(SelectSymbol("Bk").Boxes);
    EXPECT_FALSE(SelectSymbol("Bk").Matched);
    EXPECT_FALSE(SelectSymbol("-").Matched);
}

TEST(ProfileLookup, PartsFindTheirOwnListsEntries) {
    kalfiles::Boring b;
    b.Layers.resize(2);
    b.Layers[0].LayerSoilText = "G/ge";
    b.Layers[1].LayerSoilText = "mG+Mg,mg/xx";
    const auto t = LookUpLayerSoilNames(b);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(SoilClass::SoilSymbole(t[1][1]), "G");
    EXPECT_EQ(SoilClass::SoilSymbole(t[1][2]), "-");
    EXPECT_EQ(SoilClass::SoilSymbole(t[1][5]), "ge");
    EXPECT_EQ(SoilClass::SoilSymbole(t[2][1]), "mG");
    EXPECT_EQ(SoilClass::SoilSymbole(t[2][2]), "Mg");
    EXPECT_EQ(SoilClass::SoilSymbole(t[2][3]), "mg");
    EXPECT_TRUE(t[2][5].empty());  // no such colour
}

namespace {

BoringProgramState threeBorings() {
    BoringProgramState s;
    s.Data.GroundwaterDepth = 1.5f;
    const char* texts[3][3] = {{"G/ge", "S/zz", "T/vi"}, {"U/ol", "L/gr", "S/or"}, {"H/dbr", "X/ge", "G/ge"}};
    for (int b = 0; b < 3; ++b) {
        kalfiles::Boring bor;
        bor.BoringName = "B" + std::to_string(b + 1);
        for (int k = 0; k < 3; ++k) {
            kalfiles::BoringLayer l;
            l.LayerDepth = 2.0f * (k + 1) + b;
            l.LayerSoilText = texts[b][k];
            bor.Layers.push_back(l);
        }
        s.Data.Borings.push_back(bor);
    }
    s.ChosenBorings = {1, 2, 3};
    s.ChosenBoringKinds = {0, 0, 0};
    return s;
}

}  // namespace

TEST_F(Profile, ThreeBoringPageColumnsColoursGroundwaterFoundationAndKey) {
    auto s = threeBorings();
    s.Foundation = {0.4f, 1.2f, true};
    DrawingParameters par;
    par.DrawWaterTable = true;
    par.DrawFoundation = true;
    par.SoilColoursDIN4023 = 0;
    LegendSettings legend = DefaultLegendSettings();
    legend[1] = {1.0f, 1.0f, true};
    ProfileSettings set;
    const auto geo = ArrangeProfilePage(s, par, set, 0.1f);
    ASSERT_EQ(geo.ColumnX.size(), 3u);
    EXPECT_LT(geo.ColumnX[0], geo.ColumnX[1]);
    EXPECT_LT(geo.ItemEndX[0], geo.ItemStartX[1]);
    begin();
    const auto r = DrawProfiles(s, par, legend, set, geo, res_);
    const auto drawn = end();
    EXPECT_FLOAT_EQ(r.MaxDepth, 8.0f);
    EXPECT_EQ(r.CurrentBoring, 3);
    const double w = 2.0;  // 20 mm at 0.1 page units per millimetre
    auto fillAt = [&](double x0, double top, double bottom) -> const Shape* {
        for (const auto& sh : drawn)
            if (sh.kind == "polygon" && std::abs(sh.left - x0) < 0.011 && std::abs(sh.right - (x0 + w)) < 0.011 &&
                std::abs(sh.top - top) < 0.011 && std::abs(sh.bottom - bottom) < 0.011 && sh.brush != 0xffffffff)
                return &sh;
        return nullptr;
    };
    // Layer 1 of boring 1 yellow; layer 2 names no colour of the table: white, not the yellow above.
    const Shape* l1 = fillAt(geo.ColumnX[0], 0, -2);
    const Shape* l2 = fillAt(geo.ColumnX[0], -2, -4);
    ASSERT_TRUE(l1 && l2);
    EXPECT_EQ(l1->brush, gdi::RGB(255, 255, 0));
    EXPECT_EQ(l2->brush, gdi::RGB(255, 255, 255));
    // Boring 3, layer 2 "X/ge": yellow.
    const Shape* b3 = fillAt(geo.ColumnX[2], -4, -6);
    ASSERT_TRUE(b3);
    EXPECT_EQ(b3->brush, gdi::RGB(255, 255, 0));
    // Names above each column.
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.kind == "text" && sh.text == "B" + std::to_string(b + 1) &&
                   std::abs(sh.left - (geo.ColumnX[b] + w / 2)) < 0.011 && sh.bottom > 0;
        }));
    // Depth texts of boring 2.
    for (const char* depth : {"3.00", "5.00", "7.00"})
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.kind == "text" && sh.text == depth && sh.left < geo.ColumnX[1];
        })) << depth;
    // The groundwater triangle at the first boring only, its tip on the level.
    int triangles = 0;
    for (const auto& sh : drawn)
        if (sh.kind == "polygon" && sh.brush == gdi::RGB(0, 128, 255)) {
            ++triangles;
            EXPECT_NEAR(sh.bottom, -1.5, 0.011);
            EXPECT_NEAR(sh.left, geo.WaterStripLeft[0] - 0.25, 0.011);
        }
    EXPECT_EQ(triangles, 1);
    // The foundation block from -Tf to d - Tf right of the last entry.
    const Shape* block = nullptr;
    for (const auto& sh : drawn)
        if (sh.kind == "polygon" && sh.brush == gdi::RGB(160, 160, 160)) block = &sh;
    ASSERT_TRUE(block);
    EXPECT_NEAR(block->bottom, -1.2, 0.011);
    EXPECT_NEAR(block->top, -0.8, 0.011);
    EXPECT_GT(block->left, geo.ItemEndX[2]);
    // Key boxes left of x = 0, one per soil met.
    int keyBoxes = 0;
    for (const auto& sh : drawn)
        if (sh.kind == "polygon" && sh.right <= 0 && std::abs(sh.right - sh.left - 1.0) < 0.011) ++keyBoxes;
    EXPECT_EQ(keyBoxes, static_cast<int>(r.KeySymbols.size()));
    EXPECT_EQ(r.KeySymbols.size(), 7u);  // G S T U L H X
}

// A foundation above the ground (a negative depth) is drawn above it, not mirrored.
TEST_F(Profile, FoundationDepthKeepsTheSignOfTheData) {
    for (float tf : {1.0f, -0.5f}) {
        SCOPED_TRACE(tf);
        auto s = threeBorings();
        s.ChosenBorings = {1};
        s.Foundation = {0.3f, tf, true};
        DrawingParameters par;
        par.DrawFoundation = true;
        ProfileSettings set;
        LegendSettings legend = DefaultLegendSettings();
        legend[1].ShowKey = false;
        const auto geo = ArrangeProfilePage(s, par, set, 0.1f);
        begin();
        DrawProfiles(s, par, legend, set, geo, res_);
        const auto drawn = end();
        const Shape* block = nullptr;
        for (const auto& sh : drawn)
            if (sh.kind == "polygon" && sh.brush == gdi::RGB(160, 160, 160)) block = &sh;
        ASSERT_TRUE(block);
        EXPECT_NEAR(block->bottom, -tf, 0.011);
        EXPECT_NEAR(block->top, 0.3 - tf, 0.011);
        const bool label = std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.text == (tf > 0 ? "TF = 1.00 m" : "TF = -0.50 m");
        });
        EXPECT_TRUE(label);
    }
}
