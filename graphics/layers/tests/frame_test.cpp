// The shared frame of the layers: symbol-size factors of the rotated view,
// the range tests of the visible net, the fill items by type.
#include "graphics/layers/tests/layer_test_support.h"

namespace {

using layer_test::LayerTest;
using namespace graphics::layers;

class LayersFrame : public LayerTest {};

TEST_F(LayersFrame, SymbolSizeFactors) {
    float fz = 0, fx = 0, fy = 0;
    GetSymbolSizeFactors(c_, 10, fz, fx, fy);  // plan: exactly 1
    EXPECT_EQ(fz, 1);
    EXPECT_EQ(fx, 1);
    EXPECT_EQ(fy, 1);
    c_.GraphicType = 16;
    VORNAGraphicClass::Z_Rotation = 30;  // about z only: z seen end-on keeps 1
    GetSymbolSizeFactors(c_, 10, fz, fx, fy);
    EXPECT_EQ(fz, 1);
    EXPECT_NEAR(fx, 1, 1e-5);
    EXPECT_NEAR(fy, 1, 1e-5);
    // about x by 60 degrees: the y axis appears at cos 60 = half its length
    VORNAGraphicClass::Z_Rotation = 0;
    VORNAGraphicClass::x_Rotation = 60;
    GetSymbolSizeFactors(c_, 10, fz, fx, fy);
    EXPECT_NEAR(fx, 1, 1e-5);
    EXPECT_NEAR(fy, 2, 1e-3);
    EXPECT_NEAR(fz, 1 / std::sin(60 * 3.14159265 / 180), 1e-3);
    // the factors do not depend on the slab's origin
    VORNAGraphicClass::Xo = 100, VORNAGraphicClass::yo = -40;
    float gz = 0, gx = 0, gy = 0;
    GetSymbolSizeFactors(c_, 10, gz, gx, gy);
    EXPECT_NEAR(gz, fz, 1e-4);
    EXPECT_NEAR(gy, fy, 1e-4);
}

TEST_F(LayersFrame, RangeTestsOfTheVisibleNet) {
    struct Case {
        float x1, y1, x2, y2;
        bool point, segment;
    };
    // visible net 0..2 x 0..2
    const Case cases[] = {
        {2, 2, 2, 2, true, false},      // a corner: the point passes, a zero segment there not
        {0, 1, 0, 2, true, false},      // on the border line x = 0
        {-1, 1, 1, 1, false, true},     // crossing the border
        {1, 1, 3, 3, true, true},       // from inside out
        {-2, -2, -1, -1, false, false}, // wholly outside
    };
    for (const Case& k : cases) {
        EXPECT_EQ(IsPointInVisibleNet(c_, k.x1, k.y1), k.point) << k.x1 << "," << k.y1;
        EXPECT_EQ(IsSegmentInVisibleNet(c_, k.x1, k.y1, k.x2, k.y2), k.segment) << k.x1 << "," << k.y1;
    }
    EXPECT_TRUE(IsNodeInRange(c_, 9));
    EXPECT_THROW(IsNodeInRange(c_, 10), std::exception);
}

TEST_F(LayersFrame, FillItemsByType) {
    EXPECT_EQ(columnFillItem(1), 68);
    EXPECT_EQ(columnFillItem(13), 80);
    EXPECT_EQ(columnFillItem(14), 81);
    EXPECT_EQ(columnFillItem(20), 81);
    EXPECT_EQ(pileFillItem(13), 66);
    EXPECT_EQ(pileFillItem(14), 67);
}

}  // namespace
