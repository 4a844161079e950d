// The drawing layer on a real image under the y-up page mapping of the net
// editor: world (x, y) with AdjustmentFactor 1 lands at device
// (10 + 40 x, 300 - 40 y) (window 1000 x 500, viewport 400 x -200 at (10, 300)).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace {

class DrawingImage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "drawing_image_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        img_ = QImage(420, 320, QImage::Format_RGB32);
        img_.fill(Qt::white);
        hdc_ = gdi::CreateImageDC(&img_);
        gdi::SetMapMode(hdc_, gdi::MM_ISOTROPIC);
        gdi::SetWindowExtEx(hdc_, 1000, 500);
        gdi::SetViewportExtEx(hdc_, 400, -400);  // isotropy: -200
        gdi::SetViewportOrgEx(hdc_, 10, 300);
        ClsKalGraphic::TargetDevice_hDC = hdc_;
        VORNAGraphicClass::AdjustmentFactor(1);
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    void TearDown() override {
        gdi::DeleteDC(hdc_);
        ClsKalGraphic::TargetDevice_hDC = 0;
    }
    uint32_t at(int x, int y) {
        gdi::GdiFlush(hdc_);
        return img_.pixel(x, y) & 0xFFFFFF;
    }
    QImage img_;
    int32_t hdc_ = 0;
    VORNAGraphicClass g;
};

}  // namespace

TEST_F(DrawingImage, BorderCircleAndTextLandWhereTheMappingPutsThem) {
    // Two 2 x 2 squares side by side; outer sides flagged, the shared side inner.
    std::vector<float> x{0, 0, 2, 4, 0, 2, 4}, y{0, 0, 0, 0, 2, 2, 2};
    std::vector<FElementType> e(3);
    auto quad = [](int a, int b, int c, int d, int s1, int s2, int s3, int s4) {
        FElementType q;
        q.Type = ElementType::QuadrilateralElement;
        q.Node[1] = a, q.Node[2] = b, q.Node[3] = c, q.Node[4] = d;
        q.Side[1] = s1, q.Side[2] = s2, q.Side[3] = s3, q.Side[4] = s4;
        return q;
    };
    e[1] = quad(1, 2, 5, 4, 1, 8, 1, 1);
    e[2] = quad(2, 3, 6, 5, 1, 1, 1, 8);
    const int32_t red = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(255, 0, 0));
    g.DrawFEBorder(e, x, y, red, red, gdi::GetStockObject(gdi::NULL_BRUSH), 0.1f, false, false);
    EXPECT_EQ(at(90, 300), 0xFF0000u);  // bottom side y = 0
    EXPECT_EQ(at(90, 220), 0xFF0000u);  // top side y = 2
    EXPECT_EQ(at(10, 260), 0xFF0000u);  // left side x = 0
    EXPECT_EQ(at(90, 260), 0xFFFFFFu);    // the inner side is not part of the border
    EXPECT_EQ(at(90, 295), 0xFFFFFFu);

    const int32_t blue = gdi::CreateSolidBrush(gdi::RGB(0, 0, 255));
    gdi::SelectObject(hdc_, gdi::GetStockObject(gdi::NULL_PEN));
    g.Circ(6, 3, 0, 1, true, blue);  // centre (250, 180), radius 40 px
    EXPECT_EQ(at(250, 180), 0x0000FFu);
    EXPECT_EQ(at(250, 145), 0x0000FFu);
    EXPECT_EQ(at(295, 180), 0xFFFFFFu);
    EXPECT_EQ(at(250, 225), 0xFFFFFFu);

    ClsKalGraphic::FontHeight = 50;  // half a world unit: 20 px
    ClsKalGraphic::FontFaceName = "Arial";
    g.TextAtt(static_cast<int32_t>(TextAlingment::TA_BASELINE));
    gdi::SetBkMode(hdc_, gdi::TRANSPARENT);
    g.PlotText("HH", 8, 1);  // anchor (330, 260)
    gdi::GdiFlush(hdc_);
    int l = 420, t = 320, r = -1, b = -1;
    for (int yy = 230; yy < 280; ++yy)
        for (int xx = 300; xx < 420; ++xx)
            if ((img_.pixel(xx, yy) & 0xFFFFFF) != 0xFFFFFF)
                l = std::min(l, xx), r = std::max(r, xx), t = std::min(t, yy), b = std::max(b, yy);
    ASSERT_GE(r, 0);
    EXPECT_GE(l, 328);
    EXPECT_LE(b, 261);
    EXPECT_GE(t, 240);  // upright text of about 20 px above the baseline
    gdi::DeleteObject(red);
    gdi::DeleteObject(blue);
    gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
    ClsKalGraphic::Texthand_Object = 0;
    ClsKalGraphic::FontHeight = 0;
}
