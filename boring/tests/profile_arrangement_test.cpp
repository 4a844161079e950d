// The arrangement of the boring page (column positions, stress scale, page
// extents), the limit-depth results and their diagram, and the measuring bar,
// against values worked by hand in page units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include <filesystem>
#include <fstream>

#include "boring/profile/profile_drawing.h"
#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

using namespace vornaboring;
using namespace vornaboring::profile;
namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Boring b (1-based) with its layer bottoms.
BoringProgramState borings(const std::vector<std::vector<float>>& depths) {
    BoringProgramState s;
    for (size_t b = 0; b < depths.size(); ++b) {
        kalfiles::Boring bor;
        bor.BoringName = "B" + std::to_string(b + 1);
        for (float d : depths[b]) {
            kalfiles::BoringLayer l;
            l.LayerDepth = d;
            l.LayerSoilText = "S";
            bor.Layers.push_back(l);
        }
        s.Data.Borings.push_back(bor);
    }
    s.ChosenBorings = {1};
    s.ChosenBoringKinds = {0};
    return s;
}

// Every display item off: no text takes room.
ProfileSettings quiet() {
    ProfileSettings set;
    set.ShowBoringName = set.ShowLayerText = set.ShowLayerDepth = set.ShowLayerSymbol = false;
    set.ShowMeasureBarValues = set.ShowFoundationLabels = set.ShowWaterLevel = set.ShowWaterDepth = false;
    set.ShowLimitDepth = set.ShowStressValues = false;
    return set;
}

constexpr float kScale = 0.1f;  // page units per paper millimetre
constexpr float kH = 0.25f;     // text height: 2.5 mm
constexpr float kBox = 2.0f;    // layer box: 20 mm
constexpr float kGap = 1.5f;    // between columns: 15 mm
constexpr float kMark = 0.5f;   // water-level mark: 5 mm

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("boring_arrangement_" + std::to_string(getpid()));
    Scratch() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    // The solver's ".LD1" of boring k: a header, per point the depth, the
    // four stresses (SE, SD, sum, SV) and the ratio, then the limit depth.
    void ld1(int k, const std::vector<float>& z, const std::vector<float>& se, const std::vector<float>& sd,
             const std::vector<float>& sv, float limit) const {
        std::ofstream f(dir / ("P" + std::to_string(k) + ".LD1"), std::ios::binary);
        f << "1\r\n5\r\n" << z.size() - 1 << "\r\n";
        for (size_t i = 0; i < z.size(); ++i)
            f << z[i] << "\r\n" << se[i] << "," << sd[i] << "," << se[i] + sd[i] << "," << sv[i] << "\r\n0.2\r\n";
        f << limit << "\r\n" << "\"x = 1\"\r\n";
    }
};

}  // namespace

TEST(PageArrangement, ProfileColumnsByTheirRules) {
    app();
    DrawingParameters par;
    struct Case {
        const char* what;
        bool simplified;
        float x0, textLeft, layerLeft, axis, right;
    };
    // One boring, no water table, every text off: the box one text height
    // right of the column's left edge, one text height of room after it.
    const Case cases[] = {
        {"box", false, 0, 0, 0, kH, 2 * kH + kBox},
        {"simplified", true, 0, 0, 0, kH, 2 * kH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = borings({{2, 4}});
        par.SimplifiedProfiles = c.simplified;
        const ProfileGeometry g = ArrangeProfilePage(s, par, quiet(), kScale);
        ASSERT_TRUE(g.Complete);
        EXPECT_FLOAT_EQ(g.ItemStartX[0], c.x0);
        EXPECT_FLOAT_EQ(g.WaterStripLeft[0], c.textLeft);
        EXPECT_FLOAT_EQ(g.WaterStripRight[0], c.layerLeft);
        EXPECT_FLOAT_EQ(g.ColumnX[0], c.axis);
        EXPECT_FLOAT_EQ(g.TextLineEndX[0], c.right);
        EXPECT_FLOAT_EQ(g.ItemEndX[0], c.right);
        EXPECT_FLOAT_EQ(g.Top, 0);
        EXPECT_FLOAT_EQ(g.Bottom, -4);
        EXPECT_FLOAT_EQ(g.Right, c.right);
    }
    par.SimplifiedProfiles = false;

    // Thin layers: the text blocks (1.0 h each with no text) stack below the layers.
    auto thin = borings({{0.1f, 0.2f, 0.3f}});
    EXPECT_FLOAT_EQ(ArrangeProfilePage(thin, par, quiet(), kScale).Bottom, -3 * kH);
    // With the layer depths shown the block is 1.5 h and the labels take the widest depth text.
    ProfileSettings depths = quiet();
    depths.ShowLayerDepth = true;
    const ProfileGeometry d = ArrangeProfilePage(thin, par, depths, kScale);
    EXPECT_FLOAT_EQ(d.Bottom, -3 * 1.5f * kH);
    float lw = 0;
    for (const char* t : {"0.10", "0.20", "0.30"}) lw = std::max(lw, ClsKalGraphic::GetTextWidth(t, kH, depths.FontFace1));
    EXPECT_FLOAT_EQ(d.ColumnX[0], kH + lw);
    EXPECT_FLOAT_EQ(d.ItemEndX[0], 2 * kH + lw + kBox);

    // Three columns: the gap between them; the water level only at the page's
    // first boring (here chosen twice), its texts off: Z1 = m/2, Z2 = 3.5 m + h.
    auto s = borings({{3}, {3}});
    s.Data.GroundwaterDepth = 1.0f;
    s.ChosenBorings = {1, 2, 1};
    s.ChosenBoringKinds = {0, 0, 0};
    par.DrawWaterTable = true;
    const ProfileGeometry g = ArrangeProfilePage(s, par, quiet(), kScale);
    const float z1 = kMark / 2, z2 = 3.5f * kMark + kH;
    const float w1 = z1 + z2 + 2 * kH + kBox, w2 = 2 * kH + kBox;
    const float lefts[3] = {0, w1 + kGap, w1 + kGap + w2 + kGap};
    const bool water[3] = {true, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(g.ItemStartX[i], lefts[i]);
        EXPECT_FLOAT_EQ(g.WaterStripLeft[i], lefts[i] + (water[i] ? z1 : 0));
        EXPECT_FLOAT_EQ(g.WaterStripRight[i], lefts[i] + (water[i] ? z1 + z2 : 0));
        EXPECT_FLOAT_EQ(g.ColumnX[i], lefts[i] + (water[i] ? z1 + z2 : 0) + kH);
        EXPECT_FLOAT_EQ(g.ItemEndX[i], lefts[i] + (water[i] ? w1 : w2));
    }
    EXPECT_EQ(g.SteadyStateBoring, 1);
    EXPECT_TRUE(g.SteadyStateShown);
    EXPECT_EQ(g.SteadyStateDescription, "");
    // The water table shallower than the boring: the page bottom is the boring's.
    EXPECT_FLOAT_EQ(g.Bottom, -3);
    s.Data.GroundwaterDepth = 2.8f;  // the mark reaches below the layers: y0 - m
    EXPECT_FLOAT_EQ(ArrangeProfilePage(s, par, quiet(), kScale).Bottom, -2.8f - kMark);
}

TEST(PageArrangement, PageExtentsAboveAndRightOfTheColumns) {
    app();
    auto s = borings({{2}});
    ProfileSettings set = quiet();
    DrawingParameters par;
    // A plate reaching above the ground keeps its top on the page.
    s.Foundation = {1.0f, 0.5f, true};
    par.DrawFoundation = true;
    par.DrawMeasuringBar = true;
    ProfileGeometry g = ArrangeProfilePage(s, par, set, kScale);
    const float columns = 2 * kH + kBox;
    EXPECT_FLOAT_EQ(g.Top, 0.5f);
    EXPECT_FLOAT_EQ(g.Right, columns + 1.3f * 1.5f + 3 * 0.2f);
    // The names take 1.25 h above the ground; the labels of the plate take their width and h.
    set.ShowBoringName = true;
    set.ShowFoundationLabels = true;
    s.Foundation = {0.3f, 1.2f, true};
    g = ArrangeProfilePage(s, par, set, kScale);
    EXPECT_FLOAT_EQ(g.Top, 1.25f * kH);
    const float labels = std::max(ClsKalGraphic::GetTextWidth("TF = 1.20 m", kH, set.FontFace1),
                                  ClsKalGraphic::GetTextWidth("TK = 0.90 m", kH, set.FontFace1));
    EXPECT_FLOAT_EQ(g.Right, columns + 1.3f * 1.5f + labels + kH + 3 * 0.2f);
    // A foundation deeper than the boring takes the page down to its base.
    s.Foundation = {0.5f, 3.0f, true};
    EXPECT_FLOAT_EQ(ArrangeProfilePage(s, par, set, kScale).Bottom, -3.0f);
    // An empty group: a page of one unit.
    s.ChosenBorings.clear();
    s.ChosenBoringKinds.clear();
    g = ArrangeProfilePage(s, par, set, kScale);
    EXPECT_FLOAT_EQ(g.Right - g.Left, 1);
    EXPECT_FLOAT_EQ(g.Top - g.Bottom, 1);
}

TEST(PageArrangement, LimitDepthColumnsShareOneStressScale) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    Scratch scratch;
    // SE 100 at the foundation level is the largest stress: 40 mm long.
    scratch.ld1(1, {0, 1, 2}, {100, 60, 30}, {0, 0, 0}, {0, 18, 36}, 1.8f);
    scratch.ld1(2, {0, 1, 2}, {50, 30, 15}, {5, 10, 20}, {0, 18, 36}, 1.5f);
    auto s = borings({{2}, {2}});
    s.LimitDepth.LimitDepthCount = 2;
    s.ChosenBorings = {1, 2};
    s.ChosenBoringKinds = {1, 1};
    ProfileSettings set = quiet();
    set.DataDir = scratch.dir.string() + "/";
    set.Proda = "P";
    DrawingParameters par;
    const ProfileGeometry g = ArrangeProfilePage(s, par, set, kScale, 0.5f);
    ASSERT_TRUE(g.Complete);
    const float ss = 40 * kScale / 100;
    EXPECT_FLOAT_EQ(g.StressScale, ss);
    // Column 1: the axis after the soil weight of the deepest point (36), the
    // SE room (0.15 se + se).
    const float sv = ss * 36, se1 = ss * 100;
    EXPECT_FLOAT_EQ(g.ColumnX[0], sv);
    EXPECT_FLOAT_EQ(g.ItemEndX[0], sv + 1.15f * se1);
    // Column 2 has neighbours' stresses: their last value widens it.
    const float left2 = g.ItemEndX[0] + kGap, se2 = ss * 50;
    EXPECT_FLOAT_EQ(g.ColumnX[1], left2 + sv);
    EXPECT_FLOAT_EQ(g.ItemEndX[1], left2 + sv + 0.15f * se2 + ss * 20 + se2);
    EXPECT_FLOAT_EQ(g.Bottom, -2 - 1.25f * kH);

    // The file's depths move with the foundation depth; the limit depth does not.
    const LimitDepthFile f = ReadLimitDepthResults(LimitDepthFileName(set.DataDir, "P", 2), 0.5f);
    ASSERT_EQ(f.PointCount, 2);
    EXPECT_FLOAT_EQ(f.ResultDepth[0], 0.5f);
    EXPECT_FLOAT_EQ(f.ResultDepth[2], 2.5f);
    EXPECT_FLOAT_EQ(f.ResultDepth[3], 1.5f);
    EXPECT_TRUE(f.HasStressSD);
    EXPECT_FLOAT_EQ(f.StressSV[2], 36);

    // No positive stress: the scale of the previous page stays.
    scratch.ld1(1, {0, 1}, {0, 0}, {0, 0}, {0, 0}, 1.0f);
    s.ChosenBorings = {1};
    s.ChosenBoringKinds = {1};
    EXPECT_FLOAT_EQ(ArrangeProfilePage(s, par, set, kScale, 0.07f).StressScale, 0.07f);

    // A missing file is reported once and stops the arrangement; a short one is an error.
    EXPECT_TRUE(script.messages().empty());
    fs::remove(scratch.dir / "P1.LD1");
    EXPECT_FALSE(ArrangeProfilePage(s, par, set, kScale).Complete);
    EXPECT_EQ(script.messages().size(), 1u);
    std::ofstream(scratch.dir / "P1.LD1") << "1\r\n5\r\n3\r\n0\r\n";
    EXPECT_THROW(ArrangeProfilePage(s, par, set, kScale), plat::VbError);
}

namespace {

struct Recorded {
    std::string kind;  // polygon, line, text
    std::vector<std::pair<double, double>> points;
    std::string text;
};

std::vector<Recorded> replay(gdi::HDC dc) {
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
    std::vector<Recorded> out;
    double cx = 0, cy = 0;
    for (const auto& c : gdi::EnumMetaFile(mf)) {
        const std::string n = gdi::MetaFunctionName(c.function);
        const auto& p = c.params;
        if (n == "MoveTo") cx = p[0] / 100.0, cy = p[1] / 100.0;
        else if (n == "LineTo") {
            out.push_back({"line", {{cx, cy}, {p[0] / 100.0, p[1] / 100.0}}, {}});
            cx = p[0] / 100.0, cy = p[1] / 100.0;
        } else if (n == "Polygon") {
            Recorded r{"polygon", {}, {}};
            for (size_t i = 0; i + 1 < p.size(); i += 2) r.points.emplace_back(p[i] / 100.0, p[i + 1] / 100.0);
            out.push_back(r);
        } else if (n == "TextOut") {
            out.push_back({"text", {{p[0] / 100.0, p[1] / 100.0}}, c.text});
        }
    }
    gdi::DeleteMetaFile(mf);
    return out;
}

class Figures : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        PELORAGraphicClass::AdjustmentFactor(1.0f);
        res_.Make(kScale);
        dc_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = dc_;
        ClsKalGraphic::FontHeight = 25;
        ClsKalGraphic::FontFaceName = "Arial";
    }
    void TearDown() override {
        if (dc_) gdi::DeleteMetaFile(gdi::CloseMetaFile(dc_));
        res_.Free();
        ClsKalGraphic::TargetDevice_hDC = 0;
        ClsKalGraphic::FontHeight = 0;
    }
    std::vector<Recorded> end() {
        auto r = replay(dc_);
        dc_ = 0;
        return r;
    }
    gdi::HDC dc_ = 0;
    PageResources res_;
};

// The text as written, without the direction isolates the drawing layer puts
// around numbers in right-to-left text.
std::string plain(std::string t) {
    for (const char* mark : {"\u2066", "\u2067", "\u2068", "\u2069"})
        for (size_t at; (at = t.find(mark)) != std::string::npos;) t.erase(at, 3);
    return t;
}

bool hasText(const std::vector<Recorded>& r, const std::string& t) {
    return std::any_of(r.begin(), r.end(), [&](const Recorded& x) { return x.kind == "text" && plain(x.text) == t; });
}

}  // namespace

TEST_F(Figures, LimitDepthDiagramFromTheResultsFile) {
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    Scratch scratch;
    scratch.ld1(1, {0, 1, 2}, {100, 60, 30}, {0, 0, 0}, {0, 18, 36}, 1.8f);
    auto s = borings({{2}});
    s.LimitDepth.LimitDepthCount = 1;
    s.ChosenBoringKinds = {1};
    ProfileSettings set;
    set.ShowStressValues = false;
    set.DataDir = scratch.dir.string() + "/";
    set.Proda = "P";
    DrawingParameters par;
    LegendSettings legend = DefaultLegendSettings();
    legend[1].ShowKey = false;
    const ProfileGeometry g = ArrangeProfilePage(s, par, set, kScale);
    const ProfileResult r = DrawProfiles(s, par, legend, set, g, res_);
    const auto drawn = end();
    EXPECT_TRUE(r.Complete && r.SeenStressSE && r.SeenStressSV);
    EXPECT_FALSE(r.SeenStressSD);
    EXPECT_FLOAT_EQ(r.MaxDepth, 2);
    const double ss = g.StressScale, x0 = g.ColumnX[0], xE = x0 + 0.15 * ss * 100;
    std::vector<const Recorded*> polygons;
    for (const auto& x : drawn)
        if (x.kind == "polygon") polygons.push_back(&x);
    ASSERT_GE(polygons.size(), 3u);
    // The soil weight from the ground: (x0, 0), then left of the axis by SV.
    const std::vector<std::pair<double, double>> svCurve = {{x0, 0}, {x0 - ss * 18, -1}, {x0 - ss * 36, -2}, {x0, -2}};
    // The foundation's stress from row 0: right of its own axis by SE.
    const std::vector<std::pair<double, double>> seCurve = {
        {xE, 0}, {xE + ss * 100, 0}, {xE + ss * 60, -1}, {xE + ss * 30, -2}, {xE, -2}};
    auto same = [](const std::vector<std::pair<double, double>>& a, const std::vector<std::pair<double, double>>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (std::abs(a[i].first - b[i].first) > 0.011 || std::abs(a[i].second - b[i].second) > 0.011) return false;
        return true;
    };
    EXPECT_TRUE(same(polygons[0]->points, svCurve));
    // The limit depth: a mark with its tip at -1.8 in the middle of the SE value, then the curve.
    const double xM = xE + 0.5 * ss * 100;
    EXPECT_NEAR(polygons[1]->points[0].first, xM, 0.011);
    EXPECT_NEAR(polygons[1]->points[0].second, -1.8, 0.011);
    EXPECT_TRUE(same(polygons[2]->points, seCurve));
    EXPECT_TRUE(hasText(drawn, "العمق الفعال = 1.80 m"));
    EXPECT_TRUE(hasText(drawn, "B1"));
    EXPECT_FALSE(hasText(drawn, "SE = 100 [kN/m²]"));
    // The zero line across the entry at the ground.
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Recorded& x) {
        return x.kind == "line" && std::abs(x.points[0].first - g.ItemStartX[0]) < 0.011 &&
               std::abs(x.points[1].first - g.ItemEndX[0]) < 0.011 && x.points[0].second == 0 &&
               x.points[1].second == 0;
    }));
    EXPECT_TRUE(script.messages().empty());
}

TEST_F(Figures, MeasuringBarBoxesAndDepths) {
    DrawingParameters par;
    par.MeasuringBarInterval = 1;
    ProfileSettings set;
    DrawMeasuringBar(par, set, res_, 10, 0.2f, 4.4f);
    auto drawn = end();
    std::vector<const Recorded*> boxes;
    for (const auto& x : drawn)
        if (x.kind == "polygon") boxes.push_back(&x);
    ASSERT_EQ(boxes.size(), 4u);  // 4.4 m: four whole metres
    for (size_t i = 0; i < boxes.size(); ++i) {
        double top = -1e9, bottom = 1e9, left = 1e9, right = -1e9;
        for (auto [x, y] : boxes[i]->points) {
            top = std::max(top, y), bottom = std::min(bottom, y), left = std::min(left, x), right = std::max(right, x);
        }
        EXPECT_NEAR(top, -static_cast<double>(i), 0.011);
        EXPECT_NEAR(bottom, -static_cast<double>(i + 1), 0.011);
        EXPECT_NEAR(left, 10.2, 0.011);
        EXPECT_NEAR(right, 10.4, 0.011);
    }
    for (const char* t : {"1.00", "2.00", "3.00", "4.00"}) EXPECT_TRUE(hasText(drawn, t)) << t;
    dc_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = dc_;
    DrawMeasuringBar(par, set, res_, 10, 0.2f, 4.5f);  // a half interval rounds up
    drawn = end();
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const Recorded& x) { return x.kind == "polygon"; }), 5);
    dc_ = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = dc_;
    par.MeasuringBarInterval = 0;
    DrawMeasuringBar(par, set, res_, 10, 0.2f, 4.5f);
    EXPECT_TRUE(end().empty());
}

TEST(PageArrangement, SettingsFromTheDrawingSettings) {
    // Ordinates 1..7, display flags 1..9 (1-based); an unset ordinate keeps its default.
    const std::vector<float> ordinates = {0, 0, 25, 3, 0, 6, 50, 4};
    std::vector<bool> display(10, true);
    display[2] = false;  // soil-property lines
    display[7] = false;  // water-level texts
    const ProfileSettings s = SettingsFromDrawing({"", "Courier"}, {0, 3.0f, 4.5f}, {0, 0, 0, 0, 0.35f}, ordinates, display);
    EXPECT_EQ(s.FontFace1, "Courier");
    EXPECT_FLOAT_EQ(s.FontSize1, 3.0f);
    EXPECT_FLOAT_EQ(s.FontSizeTitle, 4.5f);
    EXPECT_FLOAT_EQ(s.LayerLineThickness, 0.35f);
    EXPECT_FLOAT_EQ(s.BoringOrdinate, 20.0f);  // unset
    EXPECT_FLOAT_EQ(s.FoundOrdinate, 25.0f);
    EXPECT_FLOAT_EQ(s.MeasurBarOrdinate, 3.0f);
    EXPECT_FLOAT_EQ(s.SeparateDistance, 15.0f);  // unset
    EXPECT_FLOAT_EQ(s.WaterTableOrdinate, 6.0f);
    EXPECT_FLOAT_EQ(s.LimitDepthOrdinate, 50.0f);
    EXPECT_FALSE(s.ShowLayerText);
    EXPECT_TRUE(s.ShowLayerDepth);
    EXPECT_FALSE(s.ShowWaterLevel);
    EXPECT_FALSE(s.ShowWaterDepth);
    EXPECT_TRUE(s.ShowStressValues);
}

// The pens and fills of the page come from the drawing settings' line and fill items.
TEST_F(Figures, PensAndFillsFromTheDrawingSettings) {
    PageResources own;
    PageColours c;
    c.LineColor.assign(10, 0);
    c.LineStyle.assign(10, 1);
    c.LineThickness.assign(10, 0.5f);
    c.LineColor[7] = 12;  // the foundation's outline
    c.PaintColor = {0, 0, static_cast<int32_t>(gdi::RGB(10, 20, 30)), 0, 0, 0, 0};
    own.Make(kScale, c);
    auto s = borings({{2}});
    s.Foundation = {0.5f, 1.5f, true};
    DrawingParameters par;
    ProfileSettings set;
    DrawFoundationBlock(s, par, set, own, 0, 1.5f);
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc_);
    dc_ = 0;
    bool fill = false, pen = false;
    for (const auto& call : gdi::EnumMetaFile(mf)) {
        const std::string n = gdi::MetaFunctionName(call.function);
        const auto& p = call.params;
        if (n == "CreateBrush" && p.size() > 1 && static_cast<uint32_t>(p[1]) == gdi::RGB(10, 20, 30)) fill = true;
        if (n == "CreatePen" && std::find(p.begin(), p.end(), SettingClass::PaletteColor(12)) != p.end()) pen = true;
    }
    gdi::DeleteMetaFile(mf);
    own.Free();
    EXPECT_TRUE(fill);
    EXPECT_TRUE(pen);
}
