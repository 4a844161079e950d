// Soil planes: the grid net of a vertical plane, the values carried to it
// from the level files, the interpolation in a slab element, and the plane
// position keeping its sign.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/codecs/method_files.h"
#include "graphics/results/net_data.h"
#include "graphics/results/result_graphics.h"
#include "graphics/results/result_catalogue.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

class ResultsSoilPlane : public ::testing::Test {
protected:
    void SetUp() override {
        // slab: 2 x 1 squares over nodes (0,0) (1,0) (2,0) / (0,1) (1,1) (2,1)
        auto& n = c_.net;
        n.NKSlab = 6;
        n.XGriDSlab = {0, 0, 1, 2, 0, 1, 2};
        n.YGriDSlab = {0, 0, 0, 0, 1, 1, 1};
        n.NE = 2;
        n.FElement.assign(3, FElementType{});
        auto quad = [](int a, int b, int cc, int d) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            e.Node[1] = a, e.Node[2] = b, e.Node[3] = cc, e.Node[4] = d;
            return e;
        };
        n.FElement[1] = quad(1, 2, 5, 4);
        n.FElement[2] = quad(2, 3, 6, 5);
        c_.project.NZSoilNet = 2;
        c_.project.ZSoilNet = {0, -0.5f, -1.5f, -3};
    }
    gres::ResultContext c_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(ResultsSoilPlane, VerticalGridFollowsTheSlabUnderTheLine) {
    c_.graphic.ChosenPlane = 3;
    c_.graphic.PlaneY = 0.5f;
    gres::BuildVerticalPlaneGrid(c_, -0.75f, 2.75f, 0.5f);  // (e - s) / d + 1 = 8 points, 4 over the slab
    EXPECT_EQ(c_.plane.NPoints, 8);
    EXPECT_EQ(c_.net.NK, 3 * 4);  // (NZSoilNet + 1) x columns over the slab
    EXPECT_EQ(c_.net.NE, 2 * 3);
    // first level at ZSoilNet(1), columns in order
    EXPECT_FLOAT_EQ(c_.net.XGriD[1], 0.25f);
    EXPECT_FLOAT_EQ(c_.net.YGriD[1], -0.5f);
    EXPECT_FLOAT_EQ(c_.net.YGriD[12], -3);
    // outer flags: first level side 4, last level side 2, first column side 1, last column side 3
    const FElementType& e1 = c_.net.FElement[1];
    EXPECT_EQ(e1.Side[4], 1);
    EXPECT_EQ(e1.Side[2], 8);
    // 3.5 points round to 4, 2.5 to 2 (halves to even); the grid replaces the
    // slab's elements, so the slab net is set up again before each build
    SetUp();
    gres::BuildVerticalPlaneGrid(c_, 0.25f, 1.5f, 0.5f);
    EXPECT_EQ(c_.plane.NPoints, 4);
    SetUp();
    gres::BuildVerticalPlaneGrid(c_, 0.25f, 1.0f, 0.5f);
    EXPECT_EQ(c_.plane.NPoints, 2);
}

// Grid points on slab nodes take the node's value of each level exactly.
TEST_F(ResultsSoilPlane, LevelValuesCarriedToTheGrid) {
    const fs::path dir = fs::temp_directory_path() / ("results_plane_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (int k = 0; k <= 2; ++k) {
        std::ofstream f(dir / ("P" + std::to_string(k) + ".S_X"));
        for (int i = 1; i <= 6; ++i) f << 10 * k + i << "\n";
    }
    c_.project.DataDir = dir.string() + "/";
    c_.project.ProjectName = {"", "P"};
    c_.graphic.ChosenPlane = 3;
    c_.graphic.PlaneY = 0;
    gres::BuildVerticalPlaneGrid(c_, 0, 2, 1);
    ASSERT_EQ(c_.net.NK, 9);
    c_.graphic.ResultTitle = "الإجهادات في اتجاه س Sigma_x";
    ASSERT_TRUE(gres::ReadResultValues(c_).ok);
    const std::vector<float> expected{0, 1, 2, 3, 11, 12, 13, 21, 22, 23};
    EXPECT_EQ(c_.result.Values, expected);
    fs::remove_all(dir);
}

// Inverse distance weighting of the corner values: at (0.5, 0.5) of a unit
// square all four corners are equally far, so the mean.
TEST_F(ResultsSoilPlane, InterpolationInASlabElement) {
    const std::vector<float> v{0, 1, 2, 3, 4, 5, 6};
    EXPECT_FLOAT_EQ(gres::InterpolateElementValue(c_.net, c_.net.FElement[1], 0.5f, 0.5f, v), (1 + 2 + 5 + 4) / 4.0f);
    EXPECT_FLOAT_EQ(gres::InterpolateElementValue(c_.net, c_.net.FElement[1], 1, 0, v), 2);
    FElementType none;
    none.Type = static_cast<ElementType>(0);
    EXPECT_EQ(gres::InterpolateElementValue(c_.net, none, 0.5f, 0.5f, v), 0);
}

// A plane at y = -1.5 m shows "-1.50" and stores -1.5 again.
TEST_F(ResultsSoilPlane, PlanePositionKeepsItsSign) {
    const std::string text = gres::PlanePositionText(-1.5f, 1, "0.00");
    EXPECT_EQ(text, "-1.50");
    float back = 0;
    ASSERT_TRUE(gres::PlanePositionFromText(text, 1, back));
    EXPECT_FLOAT_EQ(back, -1.5f);
    ASSERT_TRUE(gres::PlanePositionFromText("-150", 100, back));  // in cm
    EXPECT_FLOAT_EQ(back, -1.5f);
    EXPECT_FALSE(gres::PlanePositionFromText("abc", 1, back));
}

// With a soil plane chosen the lists offer the soil results of its level.
TEST_F(ResultsSoilPlane, ChoicesOfASoilPlane) {
    const fs::path dir = fs::temp_directory_path() / ("results_plane_choice_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    kalfiles::writeMethodHeader((dir / "P.PO1").string(), kalfiles::MethodHeaderData{});
    for (const char* ext : {"P1.S_X", "P1.S_Y", "P1.TXY", "P.PH1"}) std::ofstream(dir / ext) << "0\n";
    const std::string base = (dir / "P").string();
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    o.ChosenPlane = 2;
    o.PlaneLevel = 1;
    auto has = [](const std::vector<std::string>& v, const std::string& t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    const auto contour = gres::ResultChoices(gres::ContourLines, base);
    EXPECT_TRUE(has(contour, "الإجهادات في اتجاه س Sigma_x"));
    EXPECT_TRUE(has(contour, "الإجهادات القصوى max_Sigma"));
    EXPECT_FALSE(has(contour, "هبوط s"));  // the foundation's results belong to plane 1
    EXPECT_TRUE(has(gres::ResultChoices(gres::SoilPrincipalStresses, base), "الإجهادات الرئيسية في التربة Sigma"));
    o.PlaneLevel = 0;
    EXPECT_FALSE(has(gres::ResultChoices(gres::ContourLines, base), "الإجهادات في اتجاه س Sigma_x"));
    o = gres::ResultDrawOptions{};
    EXPECT_TRUE(has(gres::ResultChoices(gres::ContourLines, base), "هبوط s"));
    fs::remove_all(dir);
}

}  // namespace
