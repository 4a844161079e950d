// The double-click editing's hit areas, recomputed from the arrangement the
// page was drawn with, against positions worked by hand in drawing units.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include <filesystem>

#include "boring/profile/edit_hits.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/interaction.h"

using namespace vornaboring;
using namespace vornaboring::edit;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

constexpr float kScale = 0.1f, kH = 0.25f;  // 1:100; 2.5 mm texts

struct Page {
    BoringProgramState s;
    PageGeometry page;
    profile::ProfileGeometry geo;
    profile::ProfileSettings set;
    DrawingParameters par;
    LegendSettings legend = DefaultLegendSettings();
    LAYOUT::PageFurniture furniture;
    int keyRows = 0;

    Page() {
        furniture.Fonts[LAYOUT::FontTitle].Size = 3.5f;
        furniture.Fonts[LAYOUT::FontSchriftfeld].Size = 4.0f;
        kalfiles::Boring b;
        b.BoringName = "BP1";
        for (float d : {1.0f, 3.0f}) {
            kalfiles::BoringLayer l;
            l.LayerDepth = d;
            l.LayerSoilText = "G";
            b.Layers.push_back(l);
        }
        s.Data.Borings = {b};
        s.LayerTexts = {{{"E = 1", "W = 2", "Gam = 3", "Fhi = 4", "C = 5", "Nue = 6"},
                         {"E = 1", "W = 2", "Gam = 3", "Fhi = 4", "C = 5", ""}}};
        legend[0].ShowKey = false;
        legend[1].ShowKey = false;
        page.DrawingScale = kScale;
        page.PageLeft = -3;
        page.PageBottom = -6;
        page.PageRight = 10;
        page.PageTop = 2;
    }
    void arrange() {
        geo = profile::ArrangeProfilePage(s, par, set, kScale);
        page.DrawingTop = geo.Top;
        page.DrawingBottom = geo.Bottom;
    }
    Hit at(float x, float y) const {
        const PageModel m{&s, &page, &geo, &set, &par, &legend, &furniture, keyRows};
        return FindHit(m, static_cast<int32_t>(std::nearbyint(x * 100)), static_cast<int32_t>(std::nearbyint(y * 100)));
    }
};

float W(const std::string& t) { return ClsKalGraphic::GetTextWidth(t, kH, "Arial"); }

}  // namespace

TEST(EditHits, RectanglesHoldTheirLeftAndUpperEdges) {
    const HitRect r = MakeRect(10, -5, 0, 5);
    EXPECT_EQ(r.Left, 0);
    EXPECT_EQ(r.Right, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_EQ(r.Bottom, -5);
    EXPECT_TRUE(PointInRect(r, 0, 5));
    EXPECT_FALSE(PointInRect(r, 10, 0));
    EXPECT_FALSE(PointInRect(r, 5, -5));
    EXPECT_FALSE(PointInRect(MakeRect(3, 0, 3, 9), 3, 4));  // no width: never hit
    const HitRect p = PageRect(0.125f, 0.5f, 0.135f, -0.005f);  // halves to even
    EXPECT_EQ(p.Left, 12);
    EXPECT_EQ(p.Right, 14);
    EXPECT_EQ(p.Bottom, 0);
}

TEST(EditHits, ProfileColumnItems) {
    app();
    Page pg;
    pg.arrange();
    const float xL = pg.geo.ColumnX[0], xR = xL + 2.0f, xA = xL - kH, xB = xR + 1.5f * kH;
    // Layer boxes from their top to their bottom.
    Hit h = pg.at(xL + 0.1f, -0.5f);
    EXPECT_EQ(h.target, Target::LayerSymbols);
    EXPECT_EQ(h.layer, 1);
    EXPECT_EQ(pg.at(xR - 0.1f, -2.9f).layer, 2);
    EXPECT_EQ(pg.at(xR + 0.01f, -0.5f).target, Target::None);
    // The name above the column, 0.25 h to 1.25 h over the ground.
    h = pg.at((xL + xR) / 2, 0.5f * kH + 0.01f);
    EXPECT_EQ(h.target, Target::BoringName);
    EXPECT_EQ(h.text, "BP1");
    EXPECT_EQ(pg.at((xL + xR) / 2, 1.3f * kH).target, Target::None);
    // Labels: every text shown, f = 3.7 h; layer 1's labels at its bottom (-1),
    // layer 2's at -3. Symbol 1.7 h above the anchor, depth 0.2 h above it.
    h = pg.at(xA - 0.01f, -1 + 1.7f * kH + 0.5f * kH);
    EXPECT_EQ(h.target, Target::LayerSymbols);
    EXPECT_EQ(h.layer, 1);
    h = pg.at(xA - 0.01f, -3 + 0.2f * kH + 0.5f * kH);
    EXPECT_EQ(h.target, Target::LayerDepth);
    EXPECT_EQ(h.layer, 2);
    EXPECT_EQ(pg.at(xA - W("3.00") - 0.02f, -3 + 0.7f * kH).target, Target::None);
    // Property lines right of the column: line 1 of layer 1 at yP = yA + 2.55 h.
    const float yP = -1 + 3.7f * kH - 1.15f * kH;
    h = pg.at(xB + 0.01f, yP + 0.5f * kH);
    EXPECT_EQ(h.target, Target::LayerProperties);
    EXPECT_EQ(h.layer, 1);
    // Line 3 of layer 2 has no sixth text: it ends after "Gam = 3".
    const float yP2 = -3 + 3.7f * kH - 1.15f * kH - 2.2f * kH;
    EXPECT_EQ(pg.at(xB + W("Gam = 3") - 0.01f, yP2 + 0.5f * kH).target, Target::LayerProperties);
    EXPECT_EQ(pg.at(xB + W("Gam = 3") + 0.01f, yP2 + 0.5f * kH).target, Target::None);

    // Thin layers stack their labels f x h apart: layer 2 (bottom -1.1) is tested at -1 - 3.7 h.
    pg.s.Data.Borings[0].Layers[1].LayerDepth = 1.1f;
    pg.arrange();
    EXPECT_EQ(pg.at(pg.geo.ColumnX[0] - kH - 0.01f, -1 - 3.7f * kH + 0.2f * kH + 0.5f * kH).layer, 2);
    // Simplified profiles: no box; the labels from the middle of the column.
    pg.par.SimplifiedProfiles = true;
    pg.arrange();
    const float xm = pg.geo.ColumnX[0] + 1.0f;
    EXPECT_EQ(pg.at(xm, -0.5f).target, Target::None);
    EXPECT_EQ(pg.at(xm - kH - 0.01f, -1 + 0.7f * kH).target, Target::LayerDepth);
}

TEST(EditHits, WaterMarkTitleBlockKeyHeadingsAndMeasuringBar) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    Page pg;
    pg.s.Data.GroundwaterDepth = 2.0f;
    pg.par.DrawWaterTable = true;
    pg.arrange();
    // The mark on the level at the strip's start: m = 0.5 wide and high.
    const float xl = pg.geo.WaterStripLeft[0];
    Hit h = pg.at(xl + 0.25f, -2 + 0.25f);
    EXPECT_EQ(h.target, Target::Groundwater);
    EXPECT_EQ(h.boring, 1);
    // Its depth 1.5 m right of the start, just above the level.
    EXPECT_EQ(pg.at(xl + 0.75f + 0.01f, -2 + 0.2f * kH + 0.5f * kH).target, Target::Groundwater);

    // Title block 10 cm x 3 cm at the lower left corner: the office name in its upper 40 %.
    pg.legend[0] = {3.0f, 10.0f, true};
    const float B = pg.page.PageBottom, T = B + 3.0f, H = 3.0f;
    EXPECT_EQ(pg.at(pg.page.PageLeft + 5, T - 0.2f * H).target, Target::OfficeName);
    EXPECT_EQ(pg.at(pg.page.PageLeft + 1, B + 0.2f * H).target, Target::ProjectDescription);
    EXPECT_EQ(pg.at(pg.page.PageLeft + 5, T - 0.425f * H).target, Target::None);  // the band between
    // A page number right-aligned at the right column, in the lowest 15 %.
    pg.s.Titles.Seite = "7";
    const float xr = pg.page.PageLeft + 10 - 0.5f * 0.4f;  // 4 mm title-block font
    EXPECT_EQ(pg.at(xr - 0.05f, B + 0.1f * H).target, Target::PageNumber);
    pg.legend[0].ShowKey = false;

    // The key: two rows of 1 cm at a pitch of 1.25 cm about the key origin.
    pg.legend[1] = {1.0f, 1.0f, true};
    pg.keyRows = 2;
    float x0 = 0, y0 = 0;
    LAYOUT::GetKeyOrigin(pg.page, pg.legend, pg.furniture, 2, x0, y0);
    const float top = 1.25f + y0 + 0.5f;
    EXPECT_EQ(pg.at(x0 + 0.5f, top - 0.1f).target, Target::Key);
    EXPECT_EQ(pg.at(x0 + 0.5f, top - 2.25f + 0.1f).target, Target::Key);
    EXPECT_EQ(pg.at(x0 + 0.5f, top - 2.25f - 0.1f).target, Target::None);
    pg.legend[1].ShowKey = false;

    // Heading lines only in view mode; an empty line is skipped.
    pg.s.Titles.TitelUe1 = "عنوان";
    const float hh = 0.35f, yT = pg.page.DrawingTop + kH + 2.2f * hh;  // 3.5 mm title font
    EXPECT_EQ(pg.at(0.1f, yT - 0.1f).target, Target::None);  // edit mode
    pg.s.Mode = ProgramMode::ViewMode;
    h = pg.at(0.1f, yT - 0.1f);
    EXPECT_EQ(h.target, Target::Heading);
    EXPECT_EQ(h.index, 1);
    EXPECT_EQ(pg.at(-0.1f, yT - 0.1f).target, Target::None);  // left of x = 0
    // No column item in view mode.
    EXPECT_EQ(pg.at(pg.geo.ColumnX[0] + 0.1f, -0.5f).target, Target::None);

    // The measuring bar reaches the deepest boring to the nearest interval: 3 m at 2 m -> 4 m.
    pg.par.DrawMeasuringBar = true;
    pg.par.MeasuringBarInterval = 2;
    pg.arrange();
    const float x1 = pg.geo.ItemEndX[0] + 0.2f;
    EXPECT_EQ(pg.at(x1 + 0.01f, -3.9f).target, Target::MeasuringBar);
    EXPECT_EQ(pg.at(x1 + 0.01f, -4.1f).target, Target::None);
    pg.par.MeasuringBarInterval = 0;
    EXPECT_EQ(pg.at(x1 + 0.01f, -1).target, Target::None);
    // A limit-depth column whose results are missing: said, and nothing more is tested.
    pg.par.MeasuringBarInterval = 2;
    pg.s.ChosenBorings = {1, 1};
    pg.s.ChosenBoringKinds = {0, 1};
    pg.set.DataDir = (std::filesystem::temp_directory_path() / "no_such_folder").string() + "/";
    pg.set.Proda = "P";
    pg.geo.ColumnX.push_back(6);
    pg.geo.ItemEndX.push_back(8);
    EXPECT_EQ(pg.at(x1 + 0.01f, -1).target, Target::MissingResults);
    EXPECT_EQ(script.messages().size(), 1u);
}
