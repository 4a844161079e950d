// The boring-zone layer drawn on an image under the y-up mapping of the net
// editor, and recorded into a metafile: each zone kind in its colour, the
// boring symbols and their labels.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/zones/project_zones.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace G = GLOBAL;
namespace PL = PeloraLayout;

namespace {

// Four borings stand at the corners of a 4 x 4 square, with a net node half a unit inside each.
// The net and boring data are global, so SetUp writes them again before each test. Their arrays
// count from 1 and slot 0 is a filler.
class ZoneDrawing : public ::testing::Test {
protected:
    // QGuiApplication keeps references to argc and argv, so both are static and outlive this
    // function. A process may hold only one application object, hence the check of qGuiApp.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "zones_drawing_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        VORNAGraphicClass::AdjustmentFactor(1);
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        ClsKalGraphic::FontHeight = 0;
        G::Xo = G::yo = G::Beta = 0;
        G::Nk = 4;
        G::XGriD = {0, 0.5f, 3.5f, 3.5f, 0.5f};
        G::YGriD = {0, 0.5f, 0.5f, 3.5f, 3.5f};
        auto& z = G::BoringZones;
        z = {};
        z.NB = 4;
        z.BoringX = {0, 0, 4, 4, 0};
        z.BoringY = {0, 0, 0, 4, 4};
        z.BoringName = {"", "B1", "B2", "B3", "B4"};
        G::ISymtery = 1;
        PL::BoringSymbolOrdinate = 10;
        // Comes after the net and the borings are filled, since the zones are derived from them. A
        // failed ASSERT in SetUp makes gtest skip the test body.
        ASSERT_TRUE(PL::PrepareBoringZones());
        for (int i = 0; i < 8; ++i) brushes_[i] = gdi::CreateSolidBrush(gdi::RGB(colours_[i][0], colours_[i][1], colours_[i][2]));
        for (int k = 1; k <= 4; ++k) subBrushes_[k] = gdi::CreateSolidBrush(gdi::RGB(40 * k, 100, 250 - 40 * k));
        // Items 4 to 7 pick the zone brushes and 22 to 25 the sub-area brushes 1 to 4, so item 23
        // gives subBrushes_[2]. Other items fall back to brush 0, the grey one.
        settings_.Brush = [this](int32_t item) {
            if (item >= 4 && item <= 7) return brushes_[item];
            if (item >= 22 && item <= 25) return subBrushes_[item - 21];
            return brushes_[0];
        };
        settings_.NullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
        settings_.BoringPen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
    }
    // Packs the colour as 0xRRGGBB, the layout of a QImage pixel without its alpha byte; colour(4)
    // is 0xFAD278.
    uint32_t colour(int i) const { return uint32_t(colours_[i][0] << 16 | colours_[i][1] << 8 | colours_[i][2]); }
    int32_t brushes_[8] = {};
    int32_t subBrushes_[5] = {};
    const int colours_[8][3] = {{200, 200, 200}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0},
                                {250, 210, 120}, {150, 200, 250}, {170, 230, 170}, {200, 40, 40}};
    PL::ZoneDrawSettings settings_;
    plat::ScriptedInteraction ui_;
    // guard_ is constructed from ui_, so ui_ must be declared first: members are built in
    // declaration order and destroyed in reverse.
    plat::ScopedInteraction guard_{ui_};
};

TEST_F(ZoneDrawing, InterpolationZonesInTheirColours) {
    QImage img(320, 380, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int32_t hdc = gdi::CreateImageDC(&img);
    gdi::SetMapMode(hdc, gdi::MM_ISOTROPIC);
    // Isotropic mode applies the smaller scale, 400/1000 = 0.4 rather than 400/500 = 0.8, to both
    // axes. GDI expects the window extent before the viewport extent here, and the negative
    // viewport height turns y upwards.
    gdi::SetWindowExtEx(hdc, 1000, 500);
    gdi::SetViewportExtEx(hdc, 400, -400);
    gdi::SetViewportOrgEx(hdc, 60, 320);  // world (x, y) at device (60 + 40 x, 320 - 40 y)
    // DrawBoringZones takes no device argument; the drawing reaches the image through this global.
    ClsKalGraphic::TargetDevice_hDC = hdc;
    PL::DrawBoringZones(settings_);
    gdi::GdiFlush(hdc);
    // Turns a world point into a pixel by the mapping above: (2, 2.5) reads pixel (140, 220). The
    // mask drops the alpha byte so that the value compares with colour().
    auto at = [&](float x, float y) { return uint32_t(img.pixel(int(60 + 40 * x), int(320 - 40 * y)) & 0xFFFFFF); };
    EXPECT_EQ(at(2, 2.5f), colour(4));     // inside the borings: triangles
    EXPECT_EQ(at(2, -0.5f), colour(5));    // beyond side 1: strip
    EXPECT_EQ(at(4.5f, 2), colour(5));     // beyond side 2
    EXPECT_EQ(at(-0.6f, -0.6f), colour(6));  // corner of boring 1
    EXPECT_EQ(at(4.6f, 4.6f), colour(6));    // corner of boring 3
    if (const char* dir = std::getenv("VORNA_SCREENSHOT_DIR")) img.save(QString::fromStdString(std::string(dir) + "/zones_interpolation.png"));
    gdi::DeleteDC(hdc);
    ClsKalGraphic::TargetDevice_hDC = 0;
}

TEST_F(ZoneDrawing, SubAreasAreTheCellsOfTheAssignment) {
    QImage img(320, 380, QImage::Format_RGB32);
    img.fill(Qt::white);
    const int32_t hdc = gdi::CreateImageDC(&img);
    gdi::SetMapMode(hdc, gdi::MM_ISOTROPIC);
    gdi::SetWindowExtEx(hdc, 1000, 500);
    gdi::SetViewportExtEx(hdc, 400, -400);
    gdi::SetViewportOrgEx(hdc, 60, 320);
    ClsKalGraphic::TargetDevice_hDC = hdc;
    G::BoringZones.ZoneMethod = 2;
    PL::DrawBoringZones(settings_);
    gdi::GdiFlush(hdc);
    auto at = [&](float x, float y) { return uint32_t(img.pixel(int(60 + 40 * x), int(320 - 40 * y)) & 0xFFFFFF); };
    // Repeats the formula of subBrushes_ and must change with it; sub(2) is (80, 100, 170), or
    // 0x5064AA.
    auto sub = [](int k) { return uint32_t((40 * k) << 16 | 100 << 8 | (250 - 40 * k)); };
    // each pixel in the colour of the boring the assignment gives a node there
    EXPECT_EQ(at(1.5f, 1.3f), sub(1));
    // This point is about 1.98 from boring 2 but 2.82 from boring 1. The four samples lie one in
    // each quarter of the square, clear of the middle lines x = 2 and y = 2.
    EXPECT_EQ(at(2.5f, 1.3f), sub(2));
    EXPECT_EQ(at(2.5f, 2.7f), sub(3));
    EXPECT_EQ(at(1.5f, 2.7f), sub(4));
    EXPECT_EQ(G::BoringZones.SubareaNo[1], 1);  // node (0.5, 0.5)
    EXPECT_EQ(G::BoringZones.SubareaNo[3], 3);  // node (3.5, 3.5)
    if (const char* dir = std::getenv("VORNA_SCREENSHOT_DIR")) img.save(QString::fromStdString(std::string(dir) + "/zones_subareas.png"));
    gdi::DeleteDC(hdc);
    ClsKalGraphic::TargetDevice_hDC = 0;
}

TEST_F(ZoneDrawing, RecordedCallsOfOneBoringAndOfTwo) {
    // Records one drawing and returns the names of its GDI calls and the non-empty texts. Both are
    // copied out before DeleteMetaFile releases the recording. FontHeight stays at 20 until the
    // next SetUp.
    auto record = [&] {
        const int32_t rec = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec;
        ClsKalGraphic::FontHeight = 20;
        PL::DrawBoringZones(settings_);
        const int32_t hmf = gdi::CloseMetaFile(rec);
        ClsKalGraphic::TargetDevice_hDC = 0;
        std::vector<std::string> names, texts;
        for (const auto& c : gdi::EnumMetaFile(hmf)) {
            names.push_back(gdi::MetaFunctionName(c.function));
            if (!c.text.empty()) texts.push_back(c.text);
        }
        gdi::DeleteMetaFile(hmf);
        return std::make_pair(names, texts);
    };
    auto count = [](const std::vector<std::string>& v, const std::string& n) { return std::count(v.begin(), v.end(), n); };

    // one boring: the whole box one constant zone, the symbol and its label
    auto& z = G::BoringZones;
    z.NB = 1;
    z.BoringX = {0, 12.5f};
    z.BoringY = {0, 3};
    z.BoringName = {"", "B1"};
    auto [names1, texts1] = record();
    EXPECT_EQ(count(names1, "Polygon"), 3);  // box and the two filled quarters
    ASSERT_FALSE(texts1.empty());
    // With no FormatLength set, the label shows two decimals, so 12.5 becomes 12.50.
    EXPECT_NE(std::find(texts1.begin(), texts1.end(), "B1(12.50, 3.00)"), texts1.end());
    // the label in the dimension format the program gives
    settings_.FormatLength = [](double v) { return BasUnits::FormatValue(v, "0.0"); };
    const auto formatted = record().second;
    EXPECT_NE(std::find(formatted.begin(), formatted.end(), "B1(12.5, 3.0)"), formatted.end());
    settings_.FormatLength = nullptr;

    // two borings under the interpolation method: box strip, two end areas, no separate border lines
    z.NB = 2;
    z.BoringX = {0, 0, 10};
    z.BoringY = {0, 0, 0};
    z.BoringName = {"", "B1", "B2"};
    ASSERT_TRUE(PL::PrepareBoringZones());
    z.ZoneMethod = 1;
    auto [names2, texts2] = record();
    // Each symbol takes two filled quarters, so two borings give 4 and the sum is 8.
    EXPECT_EQ(count(names2, "Polygon"), 1 + 2 + 1 + 4);  // box, end areas, boring polygon, symbols
    EXPECT_EQ(count(names2, "LineTo"), 0);
    // The same zones with the area colours off: the borders now appear as lines, and LineTo goes
    // from 0 to 2.
    settings_.ColourBoringAreas = false;
    auto [names3, texts3] = record();
    EXPECT_EQ(count(names3, "LineTo"), 2);  // both border lines, whatever the border flag says
    (void)texts2, (void)texts3;
}

}  // namespace
