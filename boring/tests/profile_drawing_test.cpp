// The profile page against the records it leaves in the page metafile, in page units.
#include <gtest/gtest.h>

#include <QApplication>
#include <map>
#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

#include "boring/profile/page_layout.h"
#include "boring/profile/profile_drawing.h"
#include "boring_lib/core/soil_class.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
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
        // nothing is clipped: the marks of the last row may reach below the bottom
        // edge by their own size (letters 0.05u, the triangle 0.125u; u = 0.2)
        // and the peat dash's second stroke past the right side by up to 0.25u
        const double right = std::string(k.text) == "H/dbr" ? 0.25 * 0.2 : 0.0;
        for (const auto& s : drawn) {
            EXPECT_GE(s.left, 2 - 0.011) << s.kind;
            EXPECT_LE(s.right, 3 + right + 0.011) << s.kind;
            EXPECT_GE(s.bottom, -4 - 0.125 * 0.2 - 0.011) << s.kind;
            EXPECT_LE(s.top, -1 + 0.011) << s.kind;
        }
    }
}

// A mark that crosses the bottom edge is drawn whole, not left out; so is the
// first mark of a loam column in a layer lower than its first place.
TEST_F(Profile, MarksNearTheBottomEdgeAreDrawnWhole) {
    const double u = 0.2;  // a layer 1 m wide
    const struct {
        const char* text;
        double height;  // of the layer
        const char* shape;
        double below;   // how far the drawing reaches below the bottom edge at least
    } cases[] = {
        {"Z/gü", 1.04 * u, "line", 0.001},  // the letter Z: its row at 0.75u, reaching 0.3u below it
        {"Lg/gr", 0.1, "ring", 0.01},      // the first ring at W/8 = 0.125 below the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        kalfiles::Boring b;
        b.Layers.push_back({});
        b.Layers[0].LayerDepth = 4;
        b.Layers[0].LayerSoilText = c.text;
        const auto table = LookUpLayerSoilNames(b);
        std::array<std::string, 6> parts{};
        begin();
        gdi::SelectObject(dc_, res_.Pens[5]);
        const float bottom = static_cast<float>(-1 - c.height);
        DrawLayerHatching(2, -1, 3, bottom, table, 1, parts, res_.Brushes[16], 2.5f, 0.1f);
        const auto drawn = end();
        double lowest = 1e9;
        for (const auto& s : drawn)
            if (s.kind == c.shape) lowest = std::min(lowest, s.bottom);
        EXPECT_LT(lowest, bottom - c.below) << "the mark crossing the bottom edge is drawn";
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
    set.WaterLineThickness = 2;  // line item 6, mm
    set.LayerLineThickness = 0;
    const auto geo = ArrangeProfilePage(s, par, set, 0.1f);
    ASSERT_EQ(geo.ColumnX.size(), 3u);
    EXPECT_LT(geo.ColumnX[0], geo.ColumnX[1]);
    EXPECT_LT(geo.ItemEndX[0], geo.ItemStartX[1]);
    // A page with the key column left of the columns above the title block.
    PageGeometry page;
    page.PageLeft = -5, page.PageRight = 10, page.PageBottom = -10, page.PageTop = 2;
    page.DrawingScale = 0.1f;
    begin();
    const auto r = DrawProfiles(s, par, legend, set, geo, res_);
    EXPECT_EQ(LAYOUT::DrawKey(r.KeySymbols, page, par, legend, LAYOUT::PageFurniture{}, res_), 7);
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
    // The level line ends one mark size S (5 mm: 0.5) short of the strip's right edge.
    double levelRight = -1e9;
    for (const auto& sh : drawn)
        if (sh.kind == "line" && std::abs(sh.top + 1.5) < 0.011 && std::abs(sh.bottom + 1.5) < 0.011 &&
            sh.left >= geo.WaterStripLeft[0] - 0.011 && sh.right <= geo.WaterStripRight[0] + 0.011)
            levelRight = std::max(levelRight, sh.right);
    EXPECT_NEAR(levelRight, geo.WaterStripRight[0] - 0.5, 0.011);
    // The label's baseline: 0.2 text heights and the groundwater line's width (line item 6) above the level.
    for (const auto& sh : drawn)
        if (sh.kind == "text" && sh.text == "GW") {
            EXPECT_NEAR(sh.bottom, -1.5 + 0.2 * set.FontSize1 * 0.1 + set.WaterLineThickness * 0.1, 0.011);
        }
    // The foundation block from -Tf to d - Tf right of the last entry.
    const Shape* block = nullptr;
    for (const auto& sh : drawn)
        if (sh.kind == "polygon" && sh.brush == gdi::RGB(160, 160, 160)) block = &sh;
    ASSERT_TRUE(block);
    EXPECT_NEAR(block->bottom, -1.2, 0.011);
    EXPECT_NEAR(block->top, -0.8, 0.011);
    EXPECT_GT(block->left, geo.ItemEndX[2]);
    // Key: origin x = PageLeft, centre y = (2 + (-10 + 3)) / 2 = -2.5 (the stack clears the
    // title block); first box top -2.5 + 3 x 1.25 + 0.5 = 1.75, pitch 1.25, boxes
    // 1 cm square from x = -4.75 to -3.75, the main-soil entry 0.1 further right.
    ASSERT_EQ(r.KeySymbols.size(), 7u);  // G S T U L H X
    std::vector<std::string> mainList;
    SoilClass::GetMainSoilList(mainList);
    for (size_t i = 0; i < r.KeySymbols.size(); ++i) {
        SCOPED_TRACE(r.KeySymbols[i]);
        const double top = 1.75 - 1.25 * static_cast<double>(i);
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.kind == "polygon" && std::abs(sh.left + 4.75) < 0.011 && std::abs(sh.right + 3.75) < 0.011 &&
                   std::abs(sh.top - top) < 0.011 && std::abs(sh.bottom - (top - 1)) < 0.011;
        }));
        const std::string entry = mainList[static_cast<size_t>(SoilClass::SoilArtNumber(r.KeySymbols[i]))];
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.kind == "text" && sh.text == entry && std::abs(sh.left + 3.65) < 0.011;
        }));
    }
    // Nothing of the key right of the page's left edge column.
    for (const auto& sh : drawn)
        if (sh.kind == "polygon" && sh.right < 0) {
            EXPECT_GE(sh.left, -5 - 0.011);
        }
}

// Stack centre of the key rows for a table of entry counts and title blocks: the centre
// between the limits unless the stack's bottom would come closer than three line-1
// thicknesses to the lower limit.
TEST(PageLayout, KeyOriginCentresTheStackAndRaisesItAboveTheLowerLimit) {
    PageGeometry page;
    page.PageLeft = -4, page.PageRight = 20, page.PageBottom = -30, page.PageTop = 2;
    page.DrawingScale = 0.1f;
    LAYOUT::PageFurniture f;
    f.ThicknessLine[1] = 0.5f;
    f.ThicknessLine[2] = 1.0f;  // t = 0.1
    struct Case { int n; bool titleBlock; double x, y; };
    // U = 1.9, D = -29.9 (+3 with the title block); e = 1 (1 cm at 1:100).
    const Case cases[] = {
        {1, true, -3.7, (1.9 - 26.9) / 2},   // one row at the centre
        {1, false, -3.7, (1.9 - 29.9) / 2},
        // 30 rows: Q = 15 x 1.25 - 14 + 0.5 - 37.5 = -32.25 below M = -29.9 + 0.15: raised to
        // y = M + y - Q = -11.5.
        {30, false, -3.7, -11.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        LegendSettings legend = DefaultLegendSettings();
        legend[0].ShowKey = c.titleBlock;
        float x = 0, y = 0;
        LAYOUT::GetKeyOrigin(page, legend, f, c.n, x, y);
        EXPECT_NEAR(x, c.x, 1e-4);
        EXPECT_NEAR(y, c.y, 1e-4);
    }
}

TEST(PageLayout, ScaleNumberOfTheTitleBlock) {
    EXPECT_EQ(LAYOUT::ScaleNumberText(0.05f), "50");
    EXPECT_EQ(LAYOUT::ScaleNumberText(0.0475f), "47.5");
    EXPECT_EQ(LAYOUT::ScaleNumberText(0.1f), "100");
}

// The title block's scale reads the same under a decimal-comma locale: "105"
// for 1:105, "47.5" for 1:47.5, every scale n / 1000 as n.
TEST(PageLayout, ScaleNumberOfTheTitleBlockUnderADecimalCommaLocale) {
    const std::string folder = ::testing::TempDir() + "boring_locale_" + std::to_string(::getpid());
    const std::string make = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
    if (std::system(("mkdir -p " + folder + " && " + make).c_str()) != 0) GTEST_SKIP() << "no de_DE locale to make";
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ::setenv("LOCPATH", folder.c_str(), 1);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ASSERT_EQ(std::to_string(1.5), "1,500000");  // the locale does take
    std::vector<std::string> wrong;
    for (int n = 1; n <= 2000; ++n) {
        const std::string t = LAYOUT::ScaleNumberText(static_cast<float>(n) / 1000.0f);
        if (t != std::to_string(n)) wrong.push_back(std::to_string(n) + " -> " + t);
    }
    const std::string half = LAYOUT::ScaleNumberText(0.0475f);
    std::setlocale(LC_ALL, before.c_str());
    ::unsetenv("LOCPATH");
    std::system(("rm -rf " + folder).c_str());
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " scales, first " << wrong.front();
    EXPECT_EQ(half, "47.5");
}

// After fitting, the page is the printable paper at the drawing scale and still holds
// the arranged drawing, the heading room and the title block.
TEST(PageLayout, FittedPageIsThePaperAtTheDrawingScale) {
    struct Case { float left, right, bottom, top; ProgramMode mode; bool titleBlock; };
    const Case cases[] = {{0, 8, -12, 1, ProgramMode::ViewMode, true},
                          {0, 15, -3, 1, ProgramMode::ViewMode, true},
                          {0, 8, -12, 1, ProgramMode::EditMode, false}};
    for (const auto& c : cases) {
        PageGeometry page;
        page.PageLeft = c.left, page.PageRight = c.right, page.PageBottom = c.bottom, page.PageTop = c.top;
        page.DrawingTop = c.top, page.DrawingBottom = c.bottom;
        page.DrawingScale = 0.1f;
        LegendSettings legend = DefaultLegendSettings();
        legend[0].ShowKey = c.titleBlock;
        LAYOUT::PageFurniture f;  // 210 x 290 mm
        LAYOUT::FitPageToPaper(page, c.mode, DrawingParameters{}, legend, f);
        EXPECT_NEAR(page.PageRight - page.PageLeft, 21.0, 1e-3);
        EXPECT_NEAR(page.PageTop - page.PageBottom, 29.0, 1e-3);
        EXPECT_LE(page.PageLeft, c.left - 1.35f);  // the key column
        EXPECT_GE(page.PageRight, c.right);
        EXPECT_LE(page.PageBottom, c.bottom - (c.mode == ProgramMode::ViewMode ? 3 * 1.1f * 0.25f : 0.0f));
        EXPECT_GE(page.PageTop, c.top);
    }
}

// Heading lines two above and two below the drawing; sheet frame and title block with
// their texts at the places of the block's bands.
TEST_F(Profile, HeadingsFrameAndTitleBlock) {
    PageGeometry page;
    page.PageLeft = -3, page.PageRight = 18, page.PageBottom = -25, page.PageTop = 4;
    page.DrawingTop = 1, page.DrawingBottom = -20;
    page.DrawingScale = 0.1f;
    TitleTexts t;
    t.TitelUe1 = "فوق 1";
    t.TitelUe2 = "فوق 2";
    t.TitelU1 = "تحت 1";
    t.TitelU2 = "تحت 2";
    t.Seite = "3";
    t.Auftr = "عمارة";
    t.Datum = "2026";
    t.Proj = "م1";
    LAYOUT::PageFurniture f;
    f.Fonts[LAYOUT::FontTitle].Size = 3.5f;
    f.Fonts[LAYOUT::FontSchriftfeld].Size = 2.0f;
    f.ThicknessLine[2] = 1.0f;
    f.Firma1 = "مكتب";
    f.Firma2 = "هندسي";
    f.FileName = "P1";
    DrawingParameters par;
    par.SheetWithMargins = true;
    LegendSettings legend = DefaultLegendSettings();
    begin();
    LAYOUT::DrawGraphicHeadings(t, page, f);
    LAYOUT::DrawTitleBlock(t, page, par, legend, f, res_.Pens[1], res_.Pens[2], res_.NullBrush);
    const auto drawn = end();
    // The text output isolates embedded left-to-right runs (U+2066..U+2069); compare without.
    auto plain = [](std::string t) {
        for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
            for (size_t at; (at = t.find(mark)) != std::string::npos;) t.erase(at, 3);
        return t;
    };
    auto textAt = [&](const std::string& text) -> const Shape* {
        for (const auto& sh : drawn)
            if (sh.kind == "text" && plain(sh.text) == text) return &sh;
        return nullptr;
    };
    // H = 35 drawing units, d = 25: y1 = 100 + 25 + 77 = 202, y2 = 163.5 -> 164 (half to even),
    // y3 = -2000 - 8.75 - 25 -> -2034, y4 = -2072.5 -> -2072.
    const std::pair<std::string, double> heads[] = {{"فوق 1", 2.02}, {"فوق 2", 1.64}, {"تحت 1", -20.34}, {"تحت 2", -20.72}};
    for (const auto& [text, y] : heads) {
        const Shape* sh = textAt(text);
        ASSERT_TRUE(sh) << text;
        EXPECT_NEAR(sh->left, 0, 1e-9);
        EXPECT_NEAR(sh->bottom, y, 0.006);
    }
    // Frame inset by t = 0.1.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Shape& sh) {
        return sh.kind == "polygon" && std::abs(sh.left + 2.9) < 0.006 && std::abs(sh.right - 17.9) < 0.006 &&
               std::abs(sh.bottom + 24.9) < 0.006 && std::abs(sh.top - 3.9) < 0.006;
    }));
    // Title block from (-2.9, -24.9) to (-3 + 11.5, -25 + 3): h = 2.9, g = 0.2.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Shape& sh) {
        return sh.kind == "polygon" && std::abs(sh.left + 2.9) < 0.006 && std::abs(sh.right - 8.5) < 0.006 &&
               std::abs(sh.bottom + 24.9) < 0.006 && std::abs(sh.top + 22.0) < 0.006;
    }));
    // The band line at T - 0.4 h across the block.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Shape& sh) {
        return sh.kind == "line" && std::abs(sh.bottom - sh.top) < 1e-9 && std::abs(sh.top + 23.16) < 0.006 &&
               std::abs(sh.left + 2.9) < 0.006 && std::abs(sh.right - 8.5) < 0.006;
    }));
    const double T = -22.0, h = 2.9, g = 0.2;
    const Shape* firma1 = textAt("مكتب");
    const Shape* firma2 = textAt("هندسي");
    ASSERT_TRUE(firma1 && firma2);
    EXPECT_NEAR(firma1->left, (-2.9 + 8.5) / 2, 0.006);
    EXPECT_NEAR(firma1->bottom, T - 0.05 * h - g, 0.006);
    EXPECT_NEAR(firma2->bottom, T - 0.05 * h - g - 0.15 * h, 0.006);
    const double y2 = T - 0.45 * h;
    const Shape* scale = textAt("مقياس الرسم 1: 100");
    const Shape* file = textAt("ملف: P1");
    const Shape* pageNo = textAt("رقم الصفحة: 3");
    ASSERT_TRUE(scale && file && pageNo);
    EXPECT_NEAR(scale->left, 8.5 - 0.5 * g, 0.006);
    EXPECT_NEAR(scale->bottom, y2, 0.006);
    EXPECT_NEAR(file->bottom, y2 - 0.2 * h, 0.006);
    EXPECT_NEAR(pageNo->bottom, y2 - 0.4 * h, 0.006);
    for (const char* left : {"العنوان: عمارة", "التاريخ: 2026", "مشروع: م1"}) {
        const Shape* sh = textAt(left);
        ASSERT_TRUE(sh) << left;
        EXPECT_LT(sh->left, scale->left);
    }
    // Without its legend entry there is no title block; the frame stays.
    legend[0].ShowKey = false;
    begin();
    LAYOUT::DrawTitleBlock(t, page, par, legend, f, res_.Pens[1], res_.Pens[2], res_.NullBrush);
    const auto frameOnly = end();
    EXPECT_EQ(std::count_if(frameOnly.begin(), frameOnly.end(), [](const Shape& sh) { return sh.kind != "text"; }), 1);
    EXPECT_TRUE(std::none_of(frameOnly.begin(), frameOnly.end(), [](const Shape& sh) { return sh.kind == "text"; }));
}

// The widest key text: the main-soil entries of the symbols met (letter case ignored),
// nothing when the key is hidden or the profiles are simplified.
TEST_F(Profile, KeyTextWidthIsTheWidestMainSoilEntry) {
    auto s = threeBorings();
    PageGeometry page;
    page.DrawingScale = 0.1f;
    LAYOUT::PageFurniture f;
    LegendSettings legend = DefaultLegendSettings();
    DrawingParameters par;
    std::vector<std::string> mainList;
    SoilClass::GetMainSoilList(mainList);
    float widest = 0;
    for (const char* sym : {"G", "S", "T", "U", "L", "H", "X"})
        widest = std::max(widest, ClsKalGraphic::GetTextWidth(mainList[static_cast<size_t>(SoilClass::SoilArtNumber(sym))],
                                                              0.25f));
    EXPECT_FLOAT_EQ(LAYOUT::MeasureKeyTextWidth(s, par, legend, f, page, "", ""), widest);
    par.SimplifiedProfiles = true;
    EXPECT_EQ(LAYOUT::MeasureKeyTextWidth(s, par, legend, f, page, "", ""), 0);
    par.SimplifiedProfiles = false;
    legend[1].ShowKey = false;
    EXPECT_EQ(LAYOUT::MeasureKeyTextWidth(s, par, legend, f, page, "", ""), 0);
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

// The key collects symbols whatever their letter case, adds the stress entries
// of the effective-depth diagrams, and the hatching's filled marks take the
// colour of the soil-symbol line.
TEST_F(Profile, KeyEntriesAndHatchColourFollowTheSettings) {
    BoringProgramState s;
    kalfiles::Boring bor;
    bor.BoringName = "B1";
    bor.Layers = {{2, 0, 0, 0, "G,s/ge"}, {4, 0, 0, 0, "S/or"}, {6, 0, 0, 0, "g/ge"}};
    s.Data.Borings = {bor};
    s.ChosenBorings = {1};
    s.ChosenBoringKinds = {0};
    DrawingParameters par;
    par.ColourLimitDepth = true;
    LegendSettings legend = DefaultLegendSettings();
    legend[1] = {1.0f, 1.0f, true};
    PageColours colours;
    colours.LineColor.assign(10, 0);
    colours.LineColor[5] = 12;  // a palette colour other than black
    res_.Free();
    res_.Make(0.1f, colours);
    ProfileSettings set;
    set.Colours = colours;
    const auto geo = ArrangeProfilePage(s, par, set, 0.1f);
    PageGeometry page;
    page.PageLeft = -5, page.PageRight = 10, page.PageBottom = -10, page.PageTop = 2;
    page.DrawingScale = 0.1f;
    begin();
    const auto r = DrawProfiles(s, par, legend, set, geo, res_);
    EXPECT_EQ(r.KeySymbols, (std::vector<std::string>{"G", "s"}));  // "S" is "s", "g" is "G"
    EXPECT_EQ(LAYOUT::DrawKey(r.KeySymbols, page, par, legend, LAYOUT::PageFurniture{}, res_, {true, true, true}), 5);
    const auto drawn = end();
    auto texts = [&](const std::string& t) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const Shape& sh) { return sh.kind == "text" && sh.text == t; });
    };
    std::vector<std::string> mainList;
    SoilClass::GetMainSoilList(mainList);
    EXPECT_EQ(texts(mainList[static_cast<size_t>(SoilClass::SoilArtNumber("S"))]), 1);
    // The stress boxes below the two soil boxes (first top 1.75 - 1.25 x ... pitch 1.25),
    // in the order SE, SD, SV with fill items 4, 5, 6.
    const double y0 = -2.5 + 2 * 1.25 + 0.5;  // 5 entries about the key's centre -2.5
    const uint32_t fills[3] = {gdi::RGB(255, 128, 0), gdi::RGB(0, 200, 0), gdi::RGB(128, 128, 255)};
    const char* heads[3] = {"[SE]", "[SD]", "[SV]"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(heads[k]);
        const double top = y0 - (1 + k + 1) * 1.25;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Shape& sh) {
            return sh.kind == "polygon" && sh.brush == fills[k] && std::abs(sh.top - top) < 0.011 &&
                   std::abs(sh.bottom - (top - 1)) < 0.011;
        }));
        EXPECT_EQ(texts(heads[k]), 1);
    }
    EXPECT_EQ(texts("وزن التربة"), 1);
    // Filled dots of the sand hatching in line item 5's colour, none in black.
    const auto colour = static_cast<uint32_t>(SettingClass::PaletteColor(12));
    int dots = 0;
    for (const auto& sh : drawn)
        if (sh.kind == "dot") {
            ++dots;
            EXPECT_EQ(sh.brush, colour);
        }
    EXPECT_GT(dots, 0);
}
