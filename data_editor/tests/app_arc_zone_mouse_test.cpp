// Arcs and boring zones by mouse, driven through the program's start-up on
// copies of the example projects: the tangent arc drawn as the rubber band
// while the mouse moves and taken on the click (keys A, R and C), the closing
// arc of an opening; the arc previews and the segment pick of the opening
// dialog; boring zones of both kinds picked by mouse, undone, redone, saved.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/fe_net_file.h"
#include "mesh/lib/cls_arc_lib.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_arc_zone_mouse_test"); }

using User = vorna_test::ScriptedUser;

// The centre of the circle that leaves a -> b tangentially at b and passes
// through c: on the normal n of a -> b at b, b + t n with t = |c - b|^2 / (2 n.(c - b)).
struct P2 {
    double x = 0, y = 0;
};
P2 tangentCentre(P2 a, P2 b, P2 c) {
    double tx = b.x - a.x, ty = b.y - a.y;
    if (tx == 0 && ty == 0) tx = 0, ty = -1;  // no segment before: leaving downwards (270 degrees)
    const double l = std::hypot(tx, ty);
    const double nx = -ty / l, ny = tx / l;
    const double wx = c.x - b.x, wy = c.y - b.y;
    const double t = (wx * wx + wy * wy) / (2 * (nx * wx + ny * wy));
    return {b.x + t * nx, b.y + t * ny};
}
P2 of(const SinglePoint& p) { return {p.X, p.Y}; }

class ArcZoneMouse : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_arc_zone", user_);
    }
    void TearDown() override {
        ClsArcLib arcs;  // the switches are the process's: leave them off
        arcs.ReverseRaduis(false);
        arcs.ReverseRotationDirection(false);
        endShown(user_);
    }
    // A third boring B3 for a triangle, beside the line of the example's two, with the layers of B1.
    static void addThirdBoring(const fs::path& header) {
        vorna_test::addThirdBoring(header.parent_path() / "SPRUNG.BAU", 0, [](const auto& b1, const auto& b2) {
            return std::pair<float, float>{(b1.BoringX + b2.BoringX) / 2 - 0.3f * (b2.BoringY - b1.BoringY),
                                           (b1.BoringY + b2.BoringY) / 2 + 0.3f * (b2.BoringX - b1.BoringX)};
        });
    }
    // The copy of sprung_raft opened, then its boring-zone editor. Call
    // through ASSERT_NO_FATAL_FAILURE.
    void openZoneEditor(const fs::path& header, NetEditorWindow*& e) {
        open(header);
        ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
        e = openEditor("mnuArrangementOfBoring");
        ASSERT_NE(e, nullptr) << user_->all();
    }
    // sprung_raft with a third boring opened in the boring-zone editor under
    // zones by hand, a type-I zone being picked by mouse (mode 50); `zones`
    // the zones there before. Call through ASSERT_NO_FATAL_FAILURE.
    void startPickingTriangle(fs::path& header, NetEditorWindow*& e, int32_t& zones) {
        header = copyExample("sprung_raft", "SPRUNG.PO1");
        ASSERT_NO_FATAL_FAILURE(addThirdBoring(header));
        ASSERT_NO_FATAL_FAILURE(openZoneEditor(header, e));
        auto& z = G::BoringZones;
        ASSERT_GE(z.NB, 3);
        click(*e, "mnuBoringField(2)");  // zones by hand
        ASSERT_EQ(z.ZoneMethod, 3);
        zones = z.TriangleCount;
        click(*e, "MnuBoringZone(0)");
        ASSERT_EQ(Graphik::MouseState, 50);
    }
    // New generation, answered Yes: the net erased, its boundary kept for
    // drawing and the boundary tables (a net present keeps them off).
    void newGeneration(NetEditorWindow& e) {
        user_->then("QMessageBox", [](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); });
        click(e, "MnuNewGeneration");
        ASSERT_EQ(G::Nk, 0) << user_->all();
        ASSERT_EQ(Graphik::MouseState, 42);
    }
    // The net's extents drawn by mouse as the slab boundary, the net erased
    // first (the example holds no boundary of its own).
    void slabOfTheNetByMouse(NetEditorWindow& e) {
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (int32_t i = 1; i <= G::Nk; ++i) {
            xmin = std::min<double>(xmin, G::XGriD[i]), xmax = std::max<double>(xmax, G::XGriD[i]);
            ymin = std::min<double>(ymin, G::YGriD[i]), ymax = std::max<double>(ymax, G::YGriD[i]);
        }
        ASSERT_LT(xmin, xmax);
        ASSERT_NO_FATAL_FAILURE(newGeneration(e));
        key(e, Qt::Key_Escape);  // out of the boundary-complete mode
        click(e, "mnuMeshBoundary");
        ASSERT_EQ(Graphik::MouseState, 44);
        mouse(e, xmin, ymin);
        mouse(e, xmax, ymin);
        mouse(e, xmax, ymax);
        mouse(e, xmin, ymax);
        QTest::mouseDClick(e.view(), Qt::LeftButton, {}, pixelOf(e, xmin, ymax));
        settle();
        ASSERT_EQ(G::MeshInput.border.size(), 4u) << user_->all();
    }
    // The next opening form answered by act.
    void onOpeningForm(std::function<void(dedialogs::OpeningForm*)> act) {
        user_->script.push_back({[](QWidget* w) { return dynamic_cast<dedialogs::OpeningForm*>(w) != nullptr; },
                                 [act = std::move(act)](QWidget* w) { act(dynamic_cast<dedialogs::OpeningForm*>(w)); }});
    }
    // A number typed into a form's box, replacing its text.
    static void typeInto(QWidget* form, const char* box, double v) {
        auto* edit = form->findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->selectAll();
        QTest::keyClicks(edit, QString::number(v));
    }
    static void pressButton(QWidget* form, const char* name) {
        auto* b = form->findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
        settle();
    }
    static void moveTo(NetEditorWindow& e, double x, double y) {
        QTest::mouseMove(e.view(), pixelOf(e, x, y));
        settle();
    }
    static void key(NetEditorWindow& e, Qt::Key k) {
        QTest::keyClick(e.view(), k);
        settle();
    }
    // Pixels of a square of half-width r about the view point (x, y) that differ in the two pictures.
    static int changedNear(NetEditorWindow& e, const QImage& a, const QImage& b, double x, double y, int r = 2) {
        const QPoint c = pixelOf(e, x, y);
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = c + QPoint(dx, dy);
                if (a.valid(p) && b.valid(p)) n += a.pixel(p) != b.pixel(p);
            }
        return n;
    }
    static int16_t undoCount() { return BasDoAction::journal().UndoCount; }

    std::unique_ptr<User> user_;
};

// An opening drawn by mouse with arcs: the rubber band follows the mouse as the
// tangent arc (straight with arcs off), the click takes that arc, R mirrors the
// centre across the chord, C turns the direction, the double click closes with
// the tangent arc back to the first point; undo, redo, save and reopen find it.
TEST_F(ArcZoneMouse, OpeningDrawnWithArcsByMouse) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_GT(G::Nk, 3);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;  // the net's extents
    for (int32_t i = 1; i <= G::Nk; ++i) {
        xmin = std::min<double>(xmin, G::XGriD[i]), xmax = std::max<double>(xmax, G::XGriD[i]);
        ymin = std::min<double>(ymin, G::YGriD[i]), ymax = std::max<double>(ymax, G::YGriD[i]);
    }
    const double w = xmax - xmin, h = ymax - ymin, d = 0.15 * std::min(w, h);
    const size_t openings = G::MeshInput.openings.size();
    ASSERT_NO_FATAL_FAILURE(newGeneration(*e));
    click(*e, "MnuOpeningBoundary");
    ASSERT_EQ(Graphik::MouseState, 45);
    ASSERT_FALSE(Graphik::ArcInput);
    const P2 a{xmin + 0.2 * w, ymin + 0.3 * h}, b{a.x + 0.3 * w, a.y};
    mouse(*e, a.x, a.y);
    mouse(*e, b.x, b.y);
    ASSERT_EQ(Graphik::NInputPoints, 2);
    const P2 pa = of(Graphik::InputPoints.at(1)), pb = of(Graphik::InputPoints.at(2));  // as snapped
    ASSERT_NEAR(pa.x, a.x, 0.26);
    ASSERT_NEAR(pb.x, b.x, 0.26);
    EXPECT_FALSE(Graphik::InputSegments.at(1).ArcType);
    const P2 c{pb.x + d, pb.y + d};

    // the band while the mouse moves: straight with arcs off, the tangent arc with them on
    for (bool arcs : {false, true}) {
        SCOPED_TRACE(arcs ? "arc" : "straight");
        if (arcs) key(*e, Qt::Key_A);
        EXPECT_EQ(Graphik::ArcInput, arcs);
        moveTo(*e, pb.x, pb.y);
        const QImage before = e->viewImage();
        moveTo(*e, c.x, c.y);
        const QImage after = e->viewImage();
        const P2 m = tangentCentre(pa, pb, c);
        const double r = std::hypot(c.x - m.x, c.y - m.y);
        // the arc's middle point: halfway between the radials to b and to c
        const double ab = std::atan2(pb.y - m.y, pb.x - m.x), ac = std::atan2(c.y - m.y, c.x - m.x);
        double sweep = ac - ab;
        while (sweep <= -M_PI) sweep += 2 * M_PI;
        while (sweep > M_PI) sweep -= 2 * M_PI;
        const P2 arcMid{m.x + r * std::cos(ab + sweep / 2), m.y + r * std::sin(ab + sweep / 2)};
        const P2 chordMid{(pb.x + c.x) / 2, (pb.y + c.y) / 2};
        ASSERT_GT(std::hypot(arcMid.x - chordMid.x, arcMid.y - chordMid.y), 0.2 * d);
        EXPECT_GT(changedNear(*e, before, after, arcs ? arcMid.x : chordMid.x, arcs ? arcMid.y : chordMid.y), 0);
        EXPECT_EQ(changedNear(*e, before, after, arcs ? chordMid.x : arcMid.x, arcs ? chordMid.y : arcMid.y, 1), 0);
    }

    // the click takes the tangent arc the band showed
    mouse(*e, c.x, c.y);
    ASSERT_EQ(Graphik::NInputPoints, 3);
    const P2 pc = of(Graphik::InputPoints.at(3));
    const ArcDataType s2 = Graphik::InputSegments.at(2);
    ASSERT_TRUE(s2.ArcType);
    const P2 m2 = tangentCentre(pa, pb, pc);
    EXPECT_NEAR(s2.Center.X, m2.x, 1e-3 * d);
    EXPECT_NEAR(s2.Center.Y, m2.y, 1e-3 * d);
    const bool leftTurn = (pb.x - pa.x) * (pc.y - pb.y) - (pb.y - pa.y) * (pc.x - pb.x) > 0;
    EXPECT_EQ(s2.ReverseDirection, leftTurn);  // counter-clockwise when turning left

    // R: the centre mirrored across the chord; C: the other turning direction
    key(*e, Qt::Key_R);
    key(*e, Qt::Key_C);
    const P2 dd{pc.x - d, pc.y + 0.5 * d};
    mouse(*e, dd.x, dd.y);
    ASSERT_EQ(Graphik::NInputPoints, 4);
    const P2 pd = of(Graphik::InputPoints.at(4));
    const ArcDataType s3 = Graphik::InputSegments.at(3);
    ASSERT_TRUE(s3.ArcType);
    {
        const P2 m = tangentCentre(pb, pc, pd);
        // reflection of m across the line pc -> pd
        const double ux = (pd.x - pc.x), uy = (pd.y - pc.y), l2 = ux * ux + uy * uy;
        const double k = ((m.x - pc.x) * ux + (m.y - pc.y) * uy) / l2;
        const P2 mirrored{2 * (pc.x + k * ux) - m.x, 2 * (pc.y + k * uy) - m.y};
        EXPECT_NEAR(s3.Center.X, mirrored.x, 1e-3 * d);
        EXPECT_NEAR(s3.Center.Y, mirrored.y, 1e-3 * d);
        const bool left = (pc.x - pb.x) * (pd.y - pc.y) - (pc.y - pb.y) * (pd.x - pc.x) > 0;
        EXPECT_EQ(s3.ReverseDirection, !left);
    }
    key(*e, Qt::Key_R);
    key(*e, Qt::Key_C);

    // the double click closes with the tangent arc from the last point back to the first
    const int16_t steps = undoCount();
    QTest::mouseDClick(e->view(), Qt::LeftButton, {}, pixelOf(*e, dd.x, dd.y));
    settle();
    ASSERT_EQ(G::MeshInput.openings.size(), openings + 1) << user_->all();
    EXPECT_EQ(Graphik::MouseState, 45);  // the next click starts the next opening
    EXPECT_EQ(undoCount(), steps + 1);
    const auto opening = G::MeshInput.openings.back();
    ASSERT_GE(opening.size(), 4u);
    const auto& closing = opening.back();
    EXPECT_FLOAT_EQ(closing.Pt1.X, float(pd.x));
    EXPECT_FLOAT_EQ(closing.Pt2.X, float(pa.x));
    EXPECT_FLOAT_EQ(closing.Pt2.Y, float(pa.y));
    ASSERT_TRUE(closing.ArcType);
    const P2 mc = tangentCentre(pc, pd, pa);
    EXPECT_NEAR(closing.Center.X, mc.x, 1e-3 * d);
    EXPECT_NEAR(closing.Center.Y, mc.y, 1e-3 * d);
    EXPECT_TRUE(opening[1].ArcType);
    EXPECT_FALSE(opening[0].ArcType);

    // undo, redo, save and open again
    click(*e, "mnuUndo");
    EXPECT_EQ(G::MeshInput.openings.size(), openings);
    click(*e, "mnuRedo");
    ASSERT_EQ(G::MeshInput.openings.size(), openings + 1);
    EXPECT_TRUE(G::MeshInput.openings.back().back().ArcType);
    key(*e, Qt::Key_A);  // arcs off for whatever follows
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    // the saved mesh input holds the opening with its arcs
    const kalfiles::MeshInputData saved = kalfiles::readMeshInput((header.parent_path() / "RAFT.PL8").string());
    ASSERT_EQ(saved.openings.size(), openings + 1) << user_->all();
    const auto& back = saved.openings.back().back();
    EXPECT_TRUE(back.ArcType);
    EXPECT_NEAR(back.Center.X, mc.x, 1e-3 * d);
    EXPECT_NEAR(back.Center.Y, mc.y, 1e-3 * d);
    EXPECT_TRUE(saved.openings.back()[1].ArcType);
    closeEditors();
}

// The first arc of an opening, with no segment before it, leaves the first
// point as if that point were both ends of the segment before (downwards).
TEST_F(ArcZoneMouse, FirstArcOfAnOpeningLeavesThePointDownwards) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_GT(G::Nk, 3);
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;  // the net's extents
    for (int32_t i = 1; i <= G::Nk; ++i) {
        xmin = std::min<double>(xmin, G::XGriD[i]), xmax = std::max<double>(xmax, G::XGriD[i]);
        ymin = std::min<double>(ymin, G::YGriD[i]), ymax = std::max<double>(ymax, G::YGriD[i]);
    }
    ASSERT_NO_FATAL_FAILURE(newGeneration(*e));
    click(*e, "MnuOpeningBoundary");
    key(*e, Qt::Key_A);
    ASSERT_TRUE(Graphik::ArcInput);
    const double w = xmax - xmin, h = ymax - ymin;
    mouse(*e, xmin + 0.3 * w, ymin + 0.5 * h);
    mouse(*e, xmin + 0.6 * w, ymin + 0.5 * h);
    ASSERT_EQ(Graphik::NInputPoints, 2);
    const P2 p1 = of(Graphik::InputPoints.at(1)), p2 = of(Graphik::InputPoints.at(2));
    const ArcDataType s = Graphik::InputSegments.at(1);
    ASSERT_TRUE(s.ArcType);
    const P2 m = tangentCentre(p1, p1, p2);  // tangent (0, -1) at point 1
    EXPECT_NEAR(s.Center.X, m.x, 1e-3 * w);
    EXPECT_NEAR(s.Center.Y, m.y, 1e-3 * w);
    key(*e, Qt::Key_A);
    EXPECT_FALSE(Graphik::ArcInput);
    key(*e, Qt::Key_Escape);
    closeEditors();
}

// A type-I boring zone picked by mouse (mode 50): a click beside every boring
// and a click on a boring already picked change nothing; with two borings the
// band is the triangle through the cursor; the third boring makes the zone,
// one undo step; undo, redo and save find it.
TEST_F(ArcZoneMouse, TriangleZonePickedByMouse) {
    fs::path header;
    NetEditorWindow* e = nullptr;
    int32_t zones = 0;
    ASSERT_NO_FATAL_FAILURE(startPickingTriangle(header, e, zones));
    auto& z = G::BoringZones;
    auto slot = [](const std::vector<int16_t>& v) { return v.empty() ? -1 : v[0]; };
    // beside every boring: far from all of them
    double fx = z.BoringX[1], fy = z.BoringY[1];
    for (int32_t i = 1; i <= z.NB; ++i) fy = std::max<double>(fy, z.BoringY[i]);
    fy += 3;
    mouse(*e, fx, fy);
    EXPECT_EQ(slot(z.TriangleBoring1), 0);
    mouse(*e, z.BoringX[1], z.BoringY[1]);
    EXPECT_EQ(slot(z.TriangleBoring1), 1);
    mouse(*e, z.BoringX[1], z.BoringY[1]);  // already picked
    EXPECT_EQ(slot(z.TriangleBoring2), 0);
    mouse(*e, z.BoringX[2], z.BoringY[2]);
    EXPECT_EQ(slot(z.TriangleBoring2), 2);
    // the band: the triangle of the two borings and the cursor
    const P2 q{(z.BoringX[1] + z.BoringX[2]) / 2.0 + 0.2 * (z.BoringY[2] - z.BoringY[1]),
               (z.BoringY[1] + z.BoringY[2]) / 2.0 - 0.2 * (z.BoringX[2] - z.BoringX[1])};
    moveTo(*e, z.BoringX[2], z.BoringY[2]);
    const QImage before = e->viewImage();
    moveTo(*e, q.x, q.y);
    const QImage after = e->viewImage();
    EXPECT_GT(changedNear(*e, before, after, (q.x + z.BoringX[1]) / 2, (q.y + z.BoringY[1]) / 2), 0)
        << "the side from the cursor back to the first boring";
    EXPECT_GT(changedNear(*e, before, after, (q.x + z.BoringX[2]) / 2, (q.y + z.BoringY[2]) / 2), 0);
    const int16_t steps = undoCount();
    mouse(*e, z.BoringX[3], z.BoringY[3]);
    ASSERT_EQ(z.TriangleCount, zones + 1) << user_->all();
    EXPECT_EQ(z.TriangleBoring1[z.TriangleCount], 1);
    EXPECT_EQ(z.TriangleBoring2[z.TriangleCount], 2);
    EXPECT_EQ(z.TriangleBoring3[z.TriangleCount], 3);
    EXPECT_EQ(slot(z.TriangleBoring1), 0);  // the next zone starts empty
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(BasDoAction::journal().LastAction, 73);
    EXPECT_EQ(Graphik::MouseState, 50);
    click(*e, "mnuUndo");
    EXPECT_EQ(z.TriangleCount, zones);
    click(*e, "mnuRedo");
    ASSERT_EQ(z.TriangleCount, zones + 1);
    EXPECT_EQ(z.TriangleBoring3[z.TriangleCount], 3);
    click(*e, "mnuFileSave");
    // read again from the saved file
    z.TriangleCount = 0;
    G::ReadBoringZones();
    ASSERT_EQ(z.TriangleCount, zones + 1) << user_->all();
    EXPECT_EQ(z.TriangleBoring1[z.TriangleCount], 1);
    EXPECT_EQ(z.TriangleBoring2[z.TriangleCount], 2);
    EXPECT_EQ(z.TriangleBoring3[z.TriangleCount], 3);
    closeEditors();
}

// A type-I zone picked by mouse under zones by hand, saved, found again after
// the project is opened anew. Saved under the interpolation method, the file
// still holds the zone drawn by hand beside the method's own zones, and going
// back to zones by hand after opening the project again finds it.
TEST_F(ArcZoneMouse, ZonePickedByMouseFoundAfterReopening) {
    fs::path header;
    NetEditorWindow* e = nullptr;
    int32_t zones = 0;
    ASSERT_NO_FATAL_FAILURE(startPickingTriangle(header, e, zones));
    auto& z = G::BoringZones;
    ASSERT_EQ(z.NB, 3);
    for (int32_t i = 1; i <= 3; ++i) mouse(*e, z.BoringX[i], z.BoringY[i]);
    ASSERT_EQ(z.TriangleCount, zones + 1) << user_->all();
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    closeEditors();

    ASSERT_NO_FATAL_FAILURE(openZoneEditor(header, e));
    EXPECT_EQ(z.ZoneMethod, 3);
    ASSERT_EQ(z.TriangleCount, zones + 1) << user_->all();
    EXPECT_EQ(z.TriangleBoring1[z.TriangleCount], 1);
    EXPECT_EQ(z.TriangleBoring2[z.TriangleCount], 2);
    EXPECT_EQ(z.TriangleBoring3[z.TriangleCount], 3);

    // the interpolation method saved: every section written, the hand-drawn one too
    click(*e, "mnuBoringField(0)");
    ASSERT_EQ(z.ZoneMethod, 1);
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    const kalfiles::BoringZonesData d =
        kalfiles::readBoringZones((header.parent_path() / "SPRUNG.P41").string(), G::Nk, z.NB);
    EXPECT_EQ(d.ZoneMethod, 1);
    ASSERT_EQ(d.Triangles.size(), size_t(zones + 1));
    closeEditors();

    // opened anew under interpolation and back to zones by hand: the zone is
    // there, and saving keeps it
    ASSERT_NO_FATAL_FAILURE(openZoneEditor(header, e));
    EXPECT_EQ(z.ZoneMethod, 1);
    click(*e, "mnuBoringField(2)");
    ASSERT_EQ(z.ZoneMethod, 3);
    ASSERT_EQ(z.TriangleCount, zones + 1) << user_->all();
    EXPECT_EQ(z.TriangleBoring3[z.TriangleCount], 3);
    click(*e, "mnuFileSave");
    const kalfiles::BoringZonesData kept =
        kalfiles::readBoringZones((header.parent_path() / "SPRUNG.P41").string(), G::Nk, z.NB);
    EXPECT_EQ(kept.ZoneMethod, 3);
    ASSERT_EQ(kept.Triangles.size(), size_t(zones + 1));
    EXPECT_EQ(kept.Triangles.back().boring3, 3);
    closeEditors();
}

// A type-II boring zone picked by mouse (mode 51): two borings, then a click
// anywhere names the corner on its side: the first of the view's corners
// (Xmax, Ymax), (Xmin, Ymax), (Xmax, Ymin) strictly on the other side of the
// line through the borings gives 1, 2 or 3, none gives 4. Esc after one pick
// lets that boring be picked again for the next zone.
TEST_F(ArcZoneMouse, TwoBoringZonePickedByMouse) {
    open(copyExample("sprung_raft", "SPRUNG.PO1"));
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    auto& z = G::BoringZones;
    ASSERT_GE(z.NB, 2);
    const int32_t zones = z.LinearCount;
    auto slot = [](const std::vector<int16_t>& v) { return v.empty() ? -1 : v[0]; };
    click(*e, "mnuBoringField(2)");  // zones by hand
    ASSERT_EQ(z.ZoneMethod, 3);
    click(*e, "MnuBoringZone(1)");
    ASSERT_EQ(Graphik::MouseState, 51);
    mouse(*e, z.BoringX[1], z.BoringY[1]);
    EXPECT_EQ(slot(z.LinearBoring1), 1);
    key(*e, Qt::Key_Escape);  // abandoned
    click(*e, "MnuBoringZone(1)");
    ASSERT_EQ(Graphik::MouseState, 51);
    moveTo(*e, z.BoringX[2], z.BoringY[2]);
    EXPECT_EQ(slot(z.LinearBoring1), 0);
    mouse(*e, z.BoringX[1], z.BoringY[1]);
    EXPECT_EQ(slot(z.LinearBoring1), 1);
    mouse(*e, z.BoringX[1], z.BoringY[1]);  // already the first
    EXPECT_EQ(slot(z.LinearBoring2), 0);
    mouse(*e, z.BoringX[2], z.BoringY[2]);
    EXPECT_EQ(slot(z.LinearBoring2), 2);
    // the click off the line, on one side of it
    const double x1 = z.BoringX[1], y1 = z.BoringY[1], x2 = z.BoringX[2], y2 = z.BoringY[2];
    const double l = std::hypot(x1 - x2, y1 - y2);
    const double ux = (x1 - x2) / l, uy = (y1 - y2) / l;  // from boring 2 to boring 1
    const P2 q{x1 - 2 * uy, y1 + 2 * ux};
    const int16_t steps = undoCount();
    mouse(*e, q.x, q.y);
    ASSERT_EQ(z.LinearCount, zones + 1) << user_->all();
    EXPECT_EQ(z.LinearBoring1[z.LinearCount], 1);
    EXPECT_EQ(z.LinearBoring2[z.LinearCount], 2);
    // the expected code, from the view's corners
    const Graphik::LongPoint pq = e->toWorld(pixelOf(*e, q.x, q.y));
    const double qx = pq.x / 100.0, qy = pq.y / 100.0;
    auto cross = [&](double x, double y) { return ux * (y - y1) - uy * (x - x1); };
    const auto& v = Graphik::ViewExtents;
    const double cx[3] = {v.Xmax, v.Xmin, v.Xmax}, cy[3] = {v.Ymax, v.Ymax, v.Ymin};
    int expected = 4;
    for (int k = 0; k < 3; ++k) {
        const double c = cross(cx[k], cy[k]);
        if (std::fabs(c) >= 1e-6 && (c > 0) != (cross(qx, qy) > 0)) {
            expected = k + 1;
            break;
        }
    }
    EXPECT_EQ(z.LinearSide[z.LinearCount], expected);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(BasDoAction::journal().LastAction, 74);
    click(*e, "mnuUndo");
    EXPECT_EQ(z.LinearCount, zones);
    closeEditors();
}

// The opening dialog of the net editor: the arc of the current segment shown
// in the segment picture (Picture1) on the side its options give, a segment
// picked in the polygon picture (Picture2) on its chord, not on its curve; OK
// hands the opening back with its arc.
TEST_F(ArcZoneMouse, OpeningDialogShowsArcsAndPicksSegmentsByMouse) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const size_t openings = G::MeshInput.openings.size();
    const double cx = 6, cy = 4;  // inside the 12 m x 8 m raft
    bool ran = false;
    int inserted = 0;  // the new opening's number
    onOpeningForm([&](dedialogs::OpeningForm* f) {
        ran = true;
        auto type = [f](const char* box, double v) { typeInto(f, box, v); };
        auto press = [f](const char* name) { pressButton(f, name); };
        auto* picture1 = f->findChild<dedialogs::PolygonPreview*>("Picture1");
        auto* picture2 = f->findChild<dedialogs::PolygonPreview*>("Picture2");
        ASSERT_NE(picture1, nullptr);
        ASSERT_NE(picture2, nullptr);
        // green (the current arc) within 3 pixels of a point of the segment picture
        auto greenNear = [picture1](double x, double y) {
            const QImage img = picture1->grab().toImage();
            const QPointF c = picture1->pixelOf({x, y});
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const QPoint p(int(std::lround(c.x())) + dx, int(std::lround(c.y())) + dy);
                    if (!img.valid(p)) continue;
                    const QColor k = img.pixelColor(p);
                    if (k.green() > 150 && k.red() < 100 && k.blue() < 100) return true;
                }
            return false;
        };
        press("cmdInsertOpening");
        inserted = f->model.currentPolygon;
        ASSERT_GT(inserted, 0);
        // segment 1: (cx - 1, cy) to (cx + 1, cy), an arc of radius 2 (half chord 1)
        type("txtX1", cx - 1);
        type("txty1", cy);
        type("txtx2", cx + 1);
        type("txty2", cy);
        press("chkArcData");
        type("Txtr", 2);
        press("CmdRefresh");
        // centre sqrt(2^2 - 1^2) = 1.732 below the chord, the arc over its top: middle 2 - 1.732 = 0.268 above
        std::vector<dedialogs::ArcSegment> segs = f->model.segments(inserted);
        ASSERT_EQ(segs.size(), 3u);
        ASSERT_TRUE(segs[0].arc);
        EXPECT_NEAR(segs[0].center.x, cx, 1e-3);
        EXPECT_NEAR(segs[0].center.y, cy - 1.732, 1e-3);
        EXPECT_TRUE(greenNear(cx, cy + 0.268));
        EXPECT_FALSE(greenNear(cx, cy - 0.268));
        // reverse rotation: the long way round, below: middle 1.732 + 2 = 3.732 below
        press("ChkReverseRotationDirection");
        segs = f->model.segments(inserted);
        EXPECT_NEAR(segs[0].center.y, cy - 1.732, 1e-3);
        EXPECT_TRUE(greenNear(cx, cy - 3.732));
        EXPECT_FALSE(greenNear(cx, cy + 0.268));
        press("ChkReverseRotationDirection");
        // segment 2 ends at (cx, cy - 1.5); segment 3 closes back to the start
        auto* bar = f->findChild<QScrollBar*>("VSbSec");
        ASSERT_NE(bar, nullptr);
        bar->setValue(2);
        settle();
        ASSERT_EQ(f->model.currentSegment, 2);
        type("txtx2", cx);
        type("txty2", cy - 1.5);
        press("CmdRefresh");
        // the preview closes segment 3 at the start of segment 1 at once, as OK stores it
        ASSERT_EQ(f->model.previewSegments(inserted).size(), 3u);
        EXPECT_NEAR(f->model.previewSegments(inserted)[2].p2.x, cx - 1, 1e-9);
        EXPECT_NEAR(f->model.previewSegments(inserted)[2].p2.y, cy, 1e-9);
        bar->setValue(3);
        settle();
        bar->setValue(2);
        settle();
        EXPECT_NEAR(f->model.previewSegments(inserted)[2].p2.x, cx - 1, 1e-9);
        auto release = [picture2](double x, double y) {
            const QPointF c = picture2->pixelOf({x, y});
            QTest::mouseClick(picture2, Qt::LeftButton, {}, QPoint(int(std::lround(c.x())), int(std::lround(c.y()))));
            settle();
        };
        // on the chord of segment 3: picked
        release(cx - 0.5, cy - 0.75);
        EXPECT_EQ(f->model.currentSegment, 3);
        EXPECT_EQ(bar->value(), 3);
        // on the arc's curve, 0.268 from its chord: nothing picked
        release(cx, cy + 0.268);
        EXPECT_EQ(f->model.currentSegment, 3);
        // within 0.2 of the chord of segment 1: picked
        release(cx + 0.3, cy + 0.1);
        EXPECT_EQ(f->model.currentSegment, 1);
        press("CmdOK");
    });
    ASSERT_NO_FATAL_FAILURE(newGeneration(*e));
    click(*e, "Mnutable(1)");
    ASSERT_TRUE(ran) << user_->all();
    ASSERT_EQ(G::MeshInput.openings.size(), openings + 1) << user_->all();
    ASSERT_GT(inserted, 0);
    const auto& o = G::MeshInput.openings[size_t(inserted - 1)];
    ASSERT_EQ(o.size(), 3u);
    EXPECT_TRUE(o[0].ArcType);
    EXPECT_NEAR(o[0].Center.X, cx, 1e-3);
    EXPECT_NEAR(o[0].Center.Y, cy - 1.732, 1e-3);
    EXPECT_FALSE(o[0].ReverseDirection);
    EXPECT_FALSE(o[1].ArcType);
    closeEditors();
}

// The opening dialog's polygon picture: fitted so that the figure takes two
// thirds of the fitting direction with one sixth free at the left and the top
// (picture units are hundredths of the length unit, y upwards), centred when
// all x are equal; a new opening a triangle of three segments with lengths;
// the last segment drawn and picked as OK stores it; the right-button pop-up
// with its items enabled as their controls, each doing its command.
TEST_F(ArcZoneMouse, OpeningPicturePopUpAndFitting) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const size_t openings = G::MeshInput.openings.size();
    bool ran = false;
    onOpeningForm([&](dedialogs::OpeningForm* f) {
        ran = true;
        auto type = [f](const char* box, double v) { typeInto(f, box, v); };
        auto press = [f](const char* name) { pressButton(f, name); };
        auto* picture2 = f->findChild<dedialogs::PolygonPreview*>("Picture2");
        auto* menu = f->findChild<QMenu*>("mnuPopUpMenu");
        auto* bar = f->findChild<QScrollBar*>("VSbSec");
        ASSERT_NE(picture2, nullptr);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(bar, nullptr);
        auto item = [menu](const char* name) {
            QAction* a = menu->findChild<QAction*>(name);
            EXPECT_NE(a, nullptr) << name;
            return a;
        };
        auto run = [&item](const char* name) {  // a pop-up item triggered, its work done
            item(name)->trigger();
            settle();
        };
        auto at = [picture2](double x, double y) {
            const QPointF c = picture2->pixelOf({x, y});
            return QPoint(int(std::lround(c.x())), int(std::lround(c.y())));
        };
        auto release = [picture2, at](double x, double y, Qt::MouseButton b = Qt::LeftButton) {
            QTest::mouseClick(picture2, b, {}, at(x, y));
        };
        const double W = picture2->width(), H = picture2->height();
        ASSERT_GT(W, 0);
        ASSERT_GT(H, 0);

        // a new opening: a small triangle in the slab, three segments each with a length
        press("cmdInsertOpening");
        const int p = f->model.currentPolygon;
        ASSERT_GT(p, 0);
        {
            const std::vector<dedialogs::ArcSegment> fresh = f->model.previewSegments(p);
            ASSERT_EQ(fresh.size(), 3u);
            for (const dedialogs::ArcSegment& s : fresh) {
                EXPECT_GT(std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y), 0.5) << "a segment of no length";
                EXPECT_GT(s.p1.x, 0);
                EXPECT_LT(s.p1.x, 12);
                EXPECT_GT(s.p1.y, 0);
                EXPECT_LT(s.p1.y, 8);
            }
        }

        // (1, 1) - (5, 1) - (5, 3): dx 4 >= dy 2 * W / H, so x fits: 150 dx wide, left 100 xmin - 25 dx,
        // e = dx H / W, height -150 e, top 100 ymax + 25 e
        type("txtX1", 1);
        type("txty1", 1);
        type("txtx2", 5);
        type("txty2", 1);
        press("CmdRefresh");
        bar->setValue(2);
        settle();
        type("txtx2", 5);
        type("txty2", 3);
        press("CmdRefresh");
        ASSERT_GE(4.0, 2.0 * W / H);
        const double e4 = 4 * H / W;
        const dedialogs::PolygonPreview::UserScale u = picture2->userScale();
        EXPECT_NEAR(u.width, 600, 1e-9);
        EXPECT_NEAR(u.left, 0, 1e-9);
        EXPECT_NEAR(u.height, -150 * e4, 1e-9);
        EXPECT_NEAR(u.top, 300 + 25 * e4, 1e-9);
        // drawn extents: x from W/6 to 5W/6, the top at H/6, equal scale in x and y
        EXPECT_NEAR(picture2->pixelOf({1, 3}).x(), W / 6, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({1, 3}).y(), H / 6, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({5, 1}).x(), 5 * W / 6, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({1, 1}).y() - picture2->pixelOf({1, 3}).y(), 2 * (2 * W / 3) / 4, 1e-9);

        // segment 3 of the new opening closes at the start of segment 1 at once
        EXPECT_NEAR(f->model.previewSegments(p)[2].p2.x, 1, 1e-9);
        EXPECT_NEAR(f->model.previewSegments(p)[2].p2.y, 1, 1e-9);
        bar->setValue(3);
        settle();
        EXPECT_NEAR(f->model.previewSegments(p)[2].p2.x, 1, 1e-9);
        EXPECT_NEAR(f->model.previewSegments(p)[2].p2.y, 1, 1e-9);
        // the start of segment 1 moved to (0, 0): after Refresh segment 3 ends there
        bar->setValue(1);
        settle();
        type("txtX1", 0);
        type("txty1", 0);
        press("CmdRefresh");
        std::vector<dedialogs::ArcSegment> shown = f->model.previewSegments(p);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_NEAR(shown[2].p2.x, 0, 1e-9);
        EXPECT_NEAR(shown[2].p2.y, 0, 1e-9);
        // on the chord (5, 3) - (0, 0) drawn: segment 3 picked
        release(2.5, 1.5);
        settle();
        EXPECT_EQ(f->model.currentSegment, 3);

        // right button far from every chord: nothing picked, the pop-up opens on the current segment;
        // a straight segment of three: arc data on, its two reverse items and segment delete off
        release(4.6, 0.2, Qt::RightButton);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(f->model.currentSegment, 3);
        EXPECT_TRUE(item("MnuArcData")->isEnabled());
        EXPECT_FALSE(item("MnuReverseRadiusPosition")->isEnabled());
        EXPECT_FALSE(item("MnuReverseRotationDirection")->isEnabled());
        EXPECT_FALSE(item("MnuDeletSegment")->isEnabled());
        EXPECT_TRUE(item("MnuDeleteOpening")->isEnabled());
        for (const char* n : {"MnuCopySegment", "MnuInsertSegment", "MnuCopyOpening", "MnuInsertOpening"})
            EXPECT_TRUE(item(n)->isEnabled()) << n;
        EXPECT_EQ(item("MnuArcData")->text(), QString::fromStdString("معطيات قوس"));
        EXPECT_EQ(item("MnuCopySegment")->text(), f->button("CmdCopySegment")->text());
        EXPECT_EQ(item("MnuReverseRadiusPosition")->text(), f->reverseRadius->text());
        menu->close();

        // the arc items tick their boxes and run their click handling
        run("MnuArcData");
        EXPECT_TRUE(f->arcData->isChecked());
        EXPECT_TRUE(item("MnuArcData")->isChecked());
        EXPECT_TRUE(f->model.polygons[size_t(p - 1)][2].arc);
        release(4.6, 0.2, Qt::RightButton);
        EXPECT_TRUE(item("MnuReverseRadiusPosition")->isEnabled());
        EXPECT_TRUE(item("MnuReverseRotationDirection")->isEnabled());
        menu->close();
        run("MnuReverseRadiusPosition");
        EXPECT_TRUE(f->reverseRadius->isChecked());
        EXPECT_TRUE(item("MnuReverseRadiusPosition")->isChecked());
        EXPECT_TRUE(f->model.polygons[size_t(p - 1)][2].reverseRadius);
        run("MnuReverseRotationDirection");
        EXPECT_TRUE(f->model.polygons[size_t(p - 1)][2].reverseDirection);
        run("MnuReverseRotationDirection");
        EXPECT_FALSE(f->model.polygons[size_t(p - 1)][2].reverseDirection);
        EXPECT_FALSE(item("MnuReverseRotationDirection")->isChecked());

        // segment items: insert splits the current segment, then delete is offered and removes it again
        run("MnuInsertSegment");
        EXPECT_EQ(f->model.segmentCount(), 4);
        EXPECT_EQ(f->model.currentSegment, 4);
        release(4.6, 0.2, Qt::RightButton);
        EXPECT_TRUE(item("MnuDeletSegment")->isEnabled());
        menu->close();
        run("MnuDeletSegment");  // answered Yes
        EXPECT_EQ(f->model.segmentCount(), 3);
        run("MnuCopySegment");
        EXPECT_EQ(f->model.segmentCount(), 4);
        EXPECT_EQ(f->model.currentSegment, 3);
        run("MnuDeletSegment");
        ASSERT_EQ(f->model.segmentCount(), 3);

        // opening items: an exact copy after the current one, arc data included; insert; delete
        const int n = f->model.polygonCount();
        run("MnuCopyOpening");
        ASSERT_EQ(f->model.polygonCount(), n + 1);
        EXPECT_EQ(f->model.currentPolygon, p + 1);
        EXPECT_EQ(f->model.currentSegment, 1);
        EXPECT_TRUE(f->model.polygons[size_t(p)][2].arc);
        EXPECT_TRUE(f->model.polygons[size_t(p)][2].reverseRadius);
        run("MnuInsertOpening");
        EXPECT_EQ(f->model.polygonCount(), n + 2);
        EXPECT_EQ(f->model.currentPolygon, p + 2);
        while (f->model.polygonCount() > 1) {
            release(4.6, 0.2, Qt::RightButton);
            EXPECT_TRUE(item("MnuDeleteOpening")->isEnabled());
            menu->close();
            run("MnuDeleteOpening");
        }
        // after deleting down to one opening the delete is off, on the button and in the pop-up
        EXPECT_FALSE(f->button("CmdDeleteOpening")->isEnabled());
        release(4.6, 0.2, Qt::RightButton);
        EXPECT_FALSE(item("MnuDeleteOpening")->isEnabled());
        menu->close();
        press("CmdCancel");
    });
    ASSERT_NO_FATAL_FAILURE(slabOfTheNetByMouse(*e));
    click(*e, "Mnutable(1)");
    ASSERT_TRUE(ran) << user_->all();
    EXPECT_EQ(G::MeshInput.openings.size(), openings);  // cancelled
    closeEditors();
}

// All x equal: the line is centred across the picture, two thirds of its height.
TEST_F(ArcZoneMouse, OpeningPictureCentresAVerticalPolygon) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    bool ran = false;
    onOpeningForm([&](dedialogs::OpeningForm* f) {
        ran = true;
        auto type = [f](const char* box, double v) { typeInto(f, box, v); };
        auto* picture2 = f->findChild<dedialogs::PolygonPreview*>("Picture2");
        auto* bar = f->findChild<QScrollBar*>("VSbSec");
        ASSERT_NE(picture2, nullptr);
        f->button("cmdInsertOpening")->click();
        settle();
        type("txtX1", 2);
        type("txty1", 0);
        type("txtx2", 2);
        type("txty2", 4);
        f->button("CmdRefresh")->click();
        bar->setValue(2);
        settle();
        type("txtx2", 2);
        type("txty2", 1);
        f->button("CmdRefresh")->click();
        settle();
        const double W = picture2->width(), H = picture2->height();
        // height -150 dy, top 100 ymax + 25 dy, width 100 dy W / H, left 100 xmin - width / 2
        const dedialogs::PolygonPreview::UserScale u = picture2->userScale();
        EXPECT_NEAR(u.height, -600, 1e-9);
        EXPECT_NEAR(u.top, 500, 1e-9);
        EXPECT_NEAR(u.width, 400 * W / H, 1e-9);
        EXPECT_NEAR(u.left, 200 - 200 * W / H, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({2, 4}).x(), W / 2, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({2, 4}).y(), H / 6, 1e-9);
        EXPECT_NEAR(picture2->pixelOf({2, 0}).y(), 5 * H / 6, 1e-9);
        f->button("CmdCancel")->click();
    });
    ASSERT_NO_FATAL_FAILURE(newGeneration(*e));
    click(*e, "Mnutable(1)");
    ASSERT_TRUE(ran) << user_->all();
    closeEditors();
}

}  // namespace
