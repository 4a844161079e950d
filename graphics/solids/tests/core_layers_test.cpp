// The solid layers drawn through the draw dispatcher on the piled-raft
// example: turned, the slab prisms and pile cylinders are recorded as filled
// faces; in plan nothing of them; a damaged pile file is reported.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/page/core/page_items_off.h"
#include "graphics/solids/core/solid_model.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

using namespace gtest_support;

namespace {

// Draws a copied example project through the dispatcher and judges the result from two sides: the
// Polygon calls in the recorded metafile and the surface list of the program-wide solid model.
// Each test sets the graphic type on the shared request, draws and inspects both. The model and
// the view angles outlive a single test, whereas project, view and scripted messages are created
// anew for each one. The metafile belongs to the fixture and is deleted after the test.
class SolidLayers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps references to argc and argv for its whole life, hence the statics.
        // An application that already exists is used again.
        static int argc = 1;
        static char name[] = "solids_core_layers_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        // Only the picture's solids are counted here.
        graphics::page::switchPageItemsOff();
        // Each test works on its own copy, so one that spoils a file leaves the example itself
        // intact.
        dir = freshDir("solid_layers");
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "piled_raft", dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // Messages collected while opening are turned into test failures first, as the exception
        // alone would not show them; rethrowing keeps the test body from running on a project that
        // did not open.
        try {
            project = graphics::openGraphicProject((dir / "PILED.PO1").string());
        } catch (...) {
            for (const auto& m : ui.messages()) ADD_FAILURE() << m.text;
            throw;
        }
        view.DrawingScale = 0.1f;
        request.project = &project;
        request.state = &state;
        request.view = &view;
        request.controlInitGraphic = &ci;
        graphics::registerSolidGraphics();
        state.AddedDataLayers = {35, 58};
    }
    void TearDown() override {
        if (view.MetafileHandle) gdi::DeleteMetaFile(view.MetafileHandle);
        // The angles are static members of the drawing layer and would otherwise carry over into
        // the next test.
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
    }
    // Counts the filled faces in the recording, independently of the model's own list.
    int polygons() const {
        int n = 0;
        for (const gdi::MetaCall& c : gdi::EnumMetaFile(view.MetafileHandle))
            if (gdi::MetaFunctionName(c.function) == "Polygon") ++n;
        return n;
    }
    // Must stand before scope, which is built from it; members are destroyed in reverse order, so
    // scope goes first.
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    fs::path dir;
    graphics::GraphicProject project;
    graphics::GraphicState state;
    graphics::ViewState view;
    // The request holds the address of this value, so a test changes it in place before drawing
    // again.
    int16_t ci = 3;
    graphics::DrawRequest request;
};

TEST_F(SolidLayers, TurnedViewRecordsTheSolidsBackToFront) {
    state.GraphicType = 16;  // the data graphic in perspective
    // Gives the piles a colour of their own, because the faces are told apart by NTyColor below.
    graphics::solids::programSolidModel().PaintColors[54] = 0x0000C0;  // piles red, the slab stays as set
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    ASSERT_TRUE(out.drawn);
    const auto& m = graphics::solids::programSolidModel();
    ASSERT_TRUE(m.scene.BlnDrawSolids);
    const int32_t kPile = m.PaintColors[54], kSlab = m.PaintColors[12];
    const auto& s = m.scene.SurfaceVertex;
    ASSERT_GT(s.size(), 2u);
    // Faces count from 1, so the list is one longer than the number of polygons.
    EXPECT_EQ(polygons(), static_cast<int>(s.size()) - 1);
    int piles = 0, slab = 0, heads = 0, covered = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i].NTyColor == kPile) ++piles;
        if (s[i].NTyColor == kSlab) ++slab;
    }
    EXPECT_GT(piles, 0);
    EXPECT_GT(slab, 0);
    // every slab upper face that covers a pile's head disc on the screen is painted after it
    const auto& v = m.scene.Vertx;
    // Even-odd test: each polygon edge crossed to the right of the point flips the result. b
    // trails a and starts at the last corner, which closes the outline. Horizontal edges fail the
    // first condition, so the division never meets a zero.
    auto inside = [&](const FVertex& f, double x, double y) {
        bool in = false;
        for (int a = 1, b = f.Count; a <= f.Count; b = a++) {
            const Vec3 &p = v[static_cast<size_t>(f.Vert[static_cast<size_t>(a)])], &q = v[static_cast<size_t>(f.Vert[static_cast<size_t>(b)])];
            if ((p.Y > y) != (q.Y > y) && x < (q.X - p.X) * (y - p.Y) / (q.Y - p.Y) + p.X) in = !in;
        }
        return in;
    };
    for (size_t i = 1; i < s.size(); ++i) {
        // The side walls of a pile have four corners, so a count of 16 picks out its discs.
        if (s[i].NTyColor != kPile || s[i].Count != 16) continue;
        double cx = 0, cy = 0;
        for (int k = 1; k <= 16; ++k) {
            // The mean of the 16 corners is the centre of the disc.
            cx += v[static_cast<size_t>(s[i].Vert[static_cast<size_t>(k)])].X / 16;
            cy += v[static_cast<size_t>(s[i].Vert[static_cast<size_t>(k)])].Y / 16;
        }
        ++heads;
        for (size_t j = 1; j < s.size(); ++j)
            if (s[j].NTyColor == kSlab && s[j].PlaneID == 1 && inside(s[j], cx, cy)) {
                ++covered;
                // List order is painting order, so the covering face needs the higher index.
                EXPECT_GT(j, i) << "slab face " << j << " over the head disc " << i;
            }
    }
    EXPECT_GT(heads, 0);
    // Without this the order check above could pass by never finding a slab face over a disc.
    // Pairs are counted, so the number may exceed that of the discs.
    EXPECT_GE(covered, heads);
    // Optional: replays the recording into an image at the path given by the environment variable.
    if (const char* out = std::getenv("SOLIDS_SCREENSHOT")) {
        QImage img(1200, 800, QImage::Format_RGB32);
        img.fill(Qt::white);
        const gdi::HDC dc = gdi::CreateImageDC(&img);
        graphics::setReplayMapping(dc, view, img.width(), img.height());
        gdi::PlayMetaFile(dc, view.MetafileHandle);
        gdi::GdiFlush(dc);
        img.save(QString::fromUtf8(out));
        gdi::DeleteDC(dc);
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SolidLayers, PlanViewAddsNoSolids) {
    state.GraphicType = 17;
    ASSERT_TRUE(graphics::drawCurrentGraphic(request).drawn);
    // The model is shared with the other tests, so the draw in plan has to leave this flag off
    // even after a turned view.
    EXPECT_FALSE(graphics::solids::programSolidModel().scene.BlnDrawSolids);
    EXPECT_EQ(polygons(), 0);
}

TEST_F(SolidLayers, DamagedPileFileIsReportedAndTheDrawingEnds) {
    {
        // Overwritten after SetUp has opened the project, so the damage is met while drawing and
        // not while opening.
        std::ofstream f(dir / "PILED.PIL", std::ios::binary | std::ios::trunc);
        f << "2\r\nabc\r\n";
    }
    state.GraphicType = 16;
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    EXPECT_TRUE(out.drawn);
    // The recording has to be closed even though a layer failed; the polygons are counted from the
    // finished metafile.
    EXPECT_FALSE(view.Recording);
    // An ASSERT, since the next line reads the first message.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("تعذر رسم المجسمات"), std::string::npos) << ui.messages()[0].text;
    EXPECT_GT(polygons(), 0);  // the slab is still drawn
}

}  // namespace

// A drawing range of the left half of the raft draws the slab solids of the
// elements in it only; the whole range again brings every solid back (the
// cached parts are built again whenever the range changes).
TEST_F(SolidLayers, TheDrawingRangeRebuildsTheSlabSolids) {
    state.GraphicType = 16;
    // A reference to the live model, so slabFaces() measures whatever the latest draw left there.
    const auto& m = graphics::solids::programSolidModel();
    // the span across the sheet of the slab faces' corners
    auto slabFaces = [&] {
        // With no slab face the result is hugely negative and fails the checks for a positive
        // span.
        double lo = 1e30, hi = -1e30;
        for (size_t i = 1; i < m.scene.SurfaceVertex.size(); ++i) {
            const FVertex& f = m.scene.SurfaceVertex[i];
            if (f.NTyColor != m.PaintColors[12]) continue;
            for (int k = 1; k <= f.Count; ++k) {
                const double x = m.scene.Vertx[static_cast<size_t>(f.Vert[static_cast<size_t>(k)])].X;
                lo = std::min(lo, x), hi = std::max(hi, x);
            }
        }
        return hi - lo;
    };
    ASSERT_TRUE(graphics::drawCurrentGraphic(request).drawn);
    const double whole = slabFaces();
    ASSERT_GT(whole, 0);
    const graphics::SlabNet& net = project.nets.at(1);
    state.Range = graphics::page::DrawingRangeValues{};
    // Halves the range in x and keeps the full width in y.
    state.Range.XStart = net.Xmin, state.Range.XEnd = (net.Xmin + net.Xmax) / 2;
    state.Range.YStart = net.Ymin, state.Range.YEnd = net.Ymax;
    state.RangeSet = true;
    ci = 2;
    ASSERT_TRUE(graphics::drawCurrentGraphic(request).drawn);
    const double half = slabFaces();
    EXPECT_GT(half, 0);
    // The limit is above one half because the depth of a turned raft adds to its span on the
    // sheet. For instance, a 10 by 10 square turned 20 degrees in its plane spans 12.8, its left
    // half still 8.1.
    EXPECT_LT(half, 0.8 * whole);
    state.Range.XEnd = net.Xmax;
    ci = 2;
    ASSERT_TRUE(graphics::drawCurrentGraphic(request).drawn);
    // The tolerance is relative to the span, so it does not depend on the drawing scale.
    EXPECT_NEAR(slabFaces(), whole, 1e-6 * whole);
    EXPECT_TRUE(ui.messages().empty());
}
