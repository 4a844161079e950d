// The net graphic's recording, registered graphics, graphics that come
// later, and a second drawing started while one is recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/drawing/cls_kal_graphic.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/page/core/page_items_off.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

using namespace gtest_support;

namespace {

// The drawn segments of a metafile as (x1, y1, x2, y2), MoveTo then LineTo.
std::set<std::vector<int32_t>> segments(gdi::HMETAFILE mf) {
    // Follows the pen through the records: MoveTo sets the position, and LineTo stores the segment
    // from there and moves on. Two records MoveTo(0, 0), LineTo(150, 0) give the one entry {0, 0,
    // 150, 0}.
    std::set<std::vector<int32_t>> out;
    int32_t cx = 0, cy = 0;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if (f == "MoveTo") cx = c.params.at(0), cy = c.params.at(1);
        if (f == "LineTo") {
            std::vector<int32_t> s = {cx, cy, c.params.at(0), c.params.at(1)};
            // The smaller end point comes first, so the direction of drawing does not matter:
            // {150, 0, 0, 0} is stored as {0, 0, 150, 0}. An edge that two elements share is
            // therefore one entry of the set.
            if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1])) s = {s[2], s[3], s[0], s[1]};
            out.insert(s);
            // A LineTo may follow another one without a MoveTo, so the next segment has to start
            // where this one ended.
            cx = c.params.at(0), cy = c.params.at(1);
        }
    }
    return out;
}

// Keeps one grid project, one state and one view. The request only points at these members, so a
// test changes `state` directly and draws with the same request again.
class GraphicsDispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshDir("dispatch");
        writeGridProject(dir, "PLATE", 2, 1, 1.5f);  // 3 x 2 nodes, 1.5 m apart
        project = graphics::openGraphicProject((dir / "PLATE.PO1").string());
        view.DrawingScale = 0.05f;  // 1:50, AF = 1
        // The page items (frame, title block, axes, dimensions) off: only the picture's lines count here.
        graphics::page::switchPageItemsOff();
        request.project = &project;
        request.state = &state;
        request.view = &view;
        request.controlInitGraphic = &ci;
    }
    void TearDown() override {
        // Covers every kind that the tests below register. Their routines capture locals of the
        // test by reference, so none may stay registered once the test body has ended.
        for (int k : {1, 2, 3, 17}) graphics::unregisterGraphic(k);
        // The view still holds the last recording after a drawing, and the fixture releases it.
        // The handle is zero when nothing was recorded.
        if (view.MetafileHandle) gdi::DeleteMetaFile(view.MetafileHandle);
    }
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    // Declared after `ui` because members are destroyed in reverse order: the scope ends before
    // the object it refers to is gone.
    plat::ScopedInteraction scope{ui};
    fs::path dir;
    graphics::GraphicProject project;
    graphics::GraphicState state;
    graphics::ViewState view;
    // Starts at a value other than 1, so the 1 expected after a drawing shows that the dispatcher
    // wrote it.
    int16_t ci = 3;
    graphics::DrawRequest request;
};

}  // namespace

// At 1:50 the drawing layer's factor is 0.05 / 0.05 = 1: a point (x, y) in
// metres is recorded at (100 x, 100 y).
TEST_F(GraphicsDispatcher, NetGraphicRecordsEveryElementEdgeOnce) {
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    ASSERT_TRUE(out.drawn);
    EXPECT_EQ(ci, 1);
    EXPECT_FALSE(view.Recording);
    // Two elements side by side have 4 horizontal and 3 vertical edges. 1.5 m becomes 150 units,
    // and the middle edge at x = 150 belongs to both elements but is listed once.
    const std::set<std::vector<int32_t>> expected = {
        {0, 0, 150, 0},     {150, 0, 300, 0},     {0, 150, 150, 150}, {150, 150, 300, 150},
        {0, 0, 0, 150},     {150, 0, 150, 150},   {300, 0, 300, 150}};
    EXPECT_EQ(segments(view.MetafileHandle), expected);
    EXPECT_EQ(ClsKalGraphic::TargetDevice_hDC, 0) << "the recording is no longer the drawing target";
    EXPECT_EQ(view.ViewWidth, std::lround((view.Xmax - view.Xmin) * 100));
}

TEST_F(GraphicsDispatcher, KindsWithoutTheirRoutineShowTheNetAndSaySo) {
    // No routine is registered for kind 2 here, so the seven edges of the net are drawn instead,
    // and the status must name the chosen result and contain the word for "later".
    state.GraphicType = 2;
    state.ResultTitle = "عزوم mx";
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    EXPECT_TRUE(out.drawn);
    EXPECT_EQ(segments(view.MetafileHandle).size(), 7u);
    EXPECT_NE(out.status.find("عزوم mx"), std::string::npos);
    EXPECT_NE(out.status.find("لاحق"), std::string::npos) << out.status;
}

TEST_F(GraphicsDispatcher, RegisteredRoutineDrawsIntoTheSameRecording) {
    std::string base;
    // -1 is no valid position in a list, so the 3 expected below can only come from the call of
    // the routine.
    int choice = -1;
    // The routine runs inside drawCurrentGraphic, while the captured locals are alive. What it
    // writes into `message` becomes the status of the outcome.
    graphics::registerGraphic(3, [&](VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                                     std::string& message) {
        base = projectBase;
        choice = resultChoice;
        g.MovePen(0.5, 0.5, 0, true, true);
        g.plot(1.0, 0.5, 0, true, true);
        message = "قيم 6 عقد";
        return true;
    });
    state.GraphicType = 3;
    state.ResultTitle = "عزوم my";  // third in the slab floor's list
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    // The routine gets the folder and project name without an extension, so it can append that of
    // the result file it needs.
    EXPECT_EQ(base, (dir / "PLATE").string());
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(out.status, "قيم 6 عقد");
    // The pen moved in metres: (0.5, 0.5) to (1.0, 0.5) is recorded as 50, 50 to 100, 50.
    EXPECT_TRUE(segments(view.MetafileHandle).count({50, 50, 100, 50}));
}

TEST_F(GraphicsDispatcher, ASecondDrawingDuringARecordingIsRefused) {
    graphics::DrawOutcome inner;
    // This routine is called while the recording for kind 1 is open, so the drawing it asks for
    // arrives in the middle of the first one.
    graphics::registerGraphic(1, [&](VORNAGraphicClass&, const std::string&, int, std::string&) {
        graphics::DrawState seen = graphics::currentDrawState();
        EXPECT_EQ(seen.currentProject, 1);
        graphics::GraphicState other;
        other.GraphicType = 17;
        // A copy of the outer request with another state: project, view and page counter are the
        // same objects, so an accepted second drawing would work on the view being recorded.
        graphics::DrawRequest second = request;
        second.state = &other;
        inner = graphics::drawCurrentGraphic(second);  // e.g. a paint event that asks for a drawing
        return true;
    });
    // Leaves a mark far outside the 3 m x 1.5 m net: 9 m to 10 m is 900 to 1000 units. If that
    // segment is missing, the inner drawing added nothing.
    graphics::registerGraphic(17, [&](VORNAGraphicClass& g, const std::string&, int, std::string&) {
        g.MovePen(9, 9, 0, true, true);
        g.plot(10, 10, 0, true, true);
        return true;
    });
    state.GraphicType = 1;
    const graphics::DrawOutcome out = graphics::drawCurrentGraphic(request);
    EXPECT_TRUE(out.drawn);
    // The refusal is reported in the outcome with a status text, not by an exception, and the
    // outer drawing still finishes.
    EXPECT_TRUE(inner.refused);
    EXPECT_FALSE(inner.drawn);
    EXPECT_FALSE(inner.status.empty());
    EXPECT_EQ(segments(view.MetafileHandle).count({900, 900, 1000, 1000}), 0u) << "nothing mixed in";
}

TEST_F(GraphicsDispatcher, AThrowingRoutineEndsTheRecording) {
    // The return type is written out because a body that only throws would otherwise be deduced as
    // returning void.
    graphics::registerGraphic(2, [](VORNAGraphicClass&, const std::string&, int, std::string&) -> bool {
        throw std::runtime_error("broken");
    });
    state.GraphicType = 2;
    // The exception reaches the caller, yet the recording flag and the drawing target must be
    // reset on the way out, or the next drawing would meet an unfinished recording.
    EXPECT_THROW(graphics::drawCurrentGraphic(request), std::runtime_error);
    EXPECT_FALSE(view.Recording);
    EXPECT_EQ(ClsKalGraphic::TargetDevice_hDC, 0);
    // Without its routine kind 2 falls back to the net, so this drawing can succeed.
    graphics::unregisterGraphic(2);
    EXPECT_TRUE(graphics::drawCurrentGraphic(request).drawn) << "the next drawing works";
}
