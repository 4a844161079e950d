// The load drawing against the recorded metafile: one symbol per load at its
// place, with its value written beside it (AdjustmentFactor 1: one device unit
// per hundredth of a metre).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <sstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/loads/load_drawing.h"
#include "data_editor/loads/load_model.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace {

struct Rec {
    std::string name;
    std::vector<int32_t> p;
    std::string text;
};

class LoadDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "loads_drawing_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::AdjustmentFactor(1);
        ClsKalGraphic::FontHeight = 10;
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        BasLoad::DrawSettings = {};
        BasLoad::SlabLoads = {};
    }
    std::vector<Rec> draw() {
        const int32_t rec = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec;
        BasLoad::DrawLoads();
        const int32_t hmf = gdi::CloseMetaFile(rec);
        std::vector<Rec> out;
        for (const auto& c : gdi::EnumMetaFile(hmf)) out.push_back({gdi::MetaFunctionName(c.function), c.params, c.text});
        gdi::DeleteMetaFile(hmf);
        ClsKalGraphic::TargetDevice_hDC = 0;
        return out;
    }
    static std::vector<Rec> only(const std::vector<Rec>& r, const std::string& name) {
        std::vector<Rec> o;
        std::copy_if(r.begin(), r.end(), std::back_inserter(o), [&](const Rec& x) { return x.name == name; });
        return o;
    }
    static bool hasText(const std::vector<Rec>& r, const std::string& t, int x, int y) {
        for (const auto& c : only(r, "TextOut"))
            if (c.text == t && c.p.size() >= 2 && c.p[0] == x && c.p[1] == y) return true;
        return false;
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(LoadDrawing, PointLoadsAreCirclesScaledByTheLargestWithTheirValues) {
    BasLoad::SlabLoads.PointLoads = {{1, 100, 1, 1}, {1, 50, 3, 2}};
    const auto r = draw();
    const auto circles = only(r, "Chord");
    ASSERT_EQ(circles.size(), 2u);
    // The largest load gets the radius 0.1 x 10 = 1 m, the other half of it.
    EXPECT_EQ(circles[0].p, (std::vector<int32_t>{0, 200, 200, 0, 100, 0, 100, 0}));
    EXPECT_EQ(circles[1].p, (std::vector<int32_t>{250, 250, 350, 150, 300, 150, 300, 150}));
    EXPECT_TRUE(hasText(r, "100.0", 200, 0));   // (x + sP P, y - sP P)
    EXPECT_TRUE(hasText(r, "50.0", 350, 150));
    EXPECT_EQ(only(r, "TextOut").size(), 2u);
}

TEST_F(LoadDrawing, ColumnBoxesMomentsLinesAndAreas) {
    auto& L = BasLoad::SlabLoads;
    L.ColumnTypes = {{0.4f, 0.2f}};
    L.PointLoads = {{1, 100, 1, 1}};
    L.MomentsX = {{20, 2, 2}};
    L.MomentsY = {{-20, 4, 1}};
    L.LineLoads = {{5, 8, 0, 0, 1, 0}};
    L.DistLoads = {{7, 0, 3, 2, 4}};
    L.LoadPolygons = {{{{5, 5, 3}, {7, 5, 3}, {6, 7, 3}}}};
    BasLoad::DrawSettings.ShowColumnType = true;
    const auto r = draw();
    const auto boxes = only(r, "Rectangle");
    const auto polys = only(r, "Polygon");
    EXPECT_EQ(boxes.size() + polys.size(), 1u) << "one column box";
    EXPECT_TRUE(hasText(r, "100.0", 120, 90));  // (x + a/2, y - b/2)
    // Moments: sM = 0.1 x 10 / 20; Mx label at (x + 0.55 sM |M|, y + 0.1), My at (x + 0.1, y + 0.55 sM |M|).
    EXPECT_TRUE(hasText(r, "20.0", 255, 210));
    EXPECT_TRUE(hasText(r, "-20.0", 410, 155));
    // Line load 1 m long: labels 0.05 above its ends.
    EXPECT_TRUE(hasText(r, "5.0", 0, 5));
    EXPECT_TRUE(hasText(r, "8.0", 100, 5));
    EXPECT_TRUE(hasText(r, "7.0", 100, 350));  // the rectangle's centre
    EXPECT_TRUE(hasText(r, "3.0", 600, 567));  // a constant polygon: one label at the mean of its points
    EXPECT_EQ(only(r, "TextOut").size(), 7u);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(LoadDrawing, LineLoadStationsAndTicks) {
    BasLoad::DrawSettings.ShowValues = false;
    BasLoad::SlabLoads.LineLoads = {{1, 1, 0, 0, 1, 0}, {1, 1, 0, 0, 0, 0.3f}};
    const auto r = draw();
    // 1 m: 4 intervals, 5 ticks of 0.2 m across; 0.3 m: 2 intervals, 3 ticks; each line once more.
    const auto moves = only(r, "MoveTo");
    ASSERT_EQ(moves.size(), 5u + 1u + 3u + 1u);
    EXPECT_EQ(moves[0].p, (std::vector<int32_t>{0, -10}));
    EXPECT_EQ(only(r, "LineTo")[0].p, (std::vector<int32_t>{0, 10}));
    EXPECT_TRUE(only(r, "TextOut").empty());
}

TEST_F(LoadDrawing, EmptyListsDrawNothingAndALineOfZeroLengthOnlyItsValues) {
    EXPECT_TRUE(only(draw(), "TextOut").empty());
    EXPECT_TRUE(only(draw(), "LineTo").empty());
    auto& L = BasLoad::SlabLoads;
    for (const bool moments : {false, true}) {
        SCOPED_TRACE(moments ? "line moment" : "line load");
        L = {};
        (moments ? L.LineMoments : L.LineLoads) = {{1, 4, 2, 2, 2, 2}};  // start and end alike
        L.DistLoads = {{7, 0, 3, 2, 4}};
        const auto r = draw();
        EXPECT_TRUE(ui_.messages().empty());
        // both values upright above the point, 0.05 (line loads) or 0.03 (line moments)
        const int above = moments ? 203 : 205;
        EXPECT_TRUE(hasText(r, "1.0", 200, above));
        EXPECT_TRUE(hasText(r, "4.0", 200, above));
        EXPECT_TRUE(hasText(r, "7.0", 100, 350));  // the loads after it drawn as well
        EXPECT_EQ(only(r, "LineTo").size(), 6u);    // the rectangle and its diagonals alone
    }
}
