// Polygon geometry against closed-form values (arc centres, middle points,
// areas with circular segments), the page-wise editors' commands, OK keeping
// every digit, and the opening that crosses the slab boundary.
#include <array>
#include <cmath>
#include <sstream>

#include "data_editor/dialogs/core/polygon_editors.h"
#include "data_editor/tests/dialogs_fixture.h"

using namespace dedialogs;
using dialogtest::DialogTest;

namespace {
const double kPi = 4 * std::atan(1.0);

class Polygons : public DialogTest {};

ArcSegment line(Pt a, Pt b) {
    ArcSegment s;
    s.p1 = a;
    s.p2 = b;
    return s;
}
kalfiles::MeshSegment seg(float x1, float y1, float x2, float y2) {
    kalfiles::MeshSegment s;
    s.Pt1 = {x1, y1};
    s.Pt2 = {x2, y2};
    return s;
}
std::vector<kalfiles::MeshSegment> rectangle(float x0, float y0, float x1, float y1) {
    return {seg(x0, y0, x1, y0), seg(x1, y0, x1, y1), seg(x1, y1, x0, y1), seg(x0, y1, x0, y0)};
}
}  // namespace

// Chord (0,0)-(2,0), radius 2: half angle 60 deg, centre 2 sin 60 = 1.732 off the chord,
// middle point 2 - 1.732 = 0.268 from it on the other side (short arc) or 3.732 (long arc).
TEST_F(Polygons, ArcCentreAndMiddlePoint) {
    struct Case {
        bool reverseRadius, reverseDirection;
        double cy, my;
    };
    const Case cases[] = {{false, false, -1.7320508, 0.2679492},
                          {true, false, 1.7320508, 3.7320508},
                          {false, true, -1.7320508, -3.7320508},
                          {true, true, 1.7320508, -0.2679492}};
    for (const Case& c : cases) {
        ArcSegment s{{0, 0}, {2, 0}, true, {}, c.reverseDirection};
        s.center = arcCenter(s.p1, s.p2, c.reverseRadius ? -2 : 2);
        EXPECT_NEAR(s.center.x, 1, 1e-9);
        EXPECT_NEAR(s.center.y, c.cy, 1e-6);
        const Pt m = arcMidPoint(s);
        EXPECT_NEAR(m.x, 1, 1e-9);
        EXPECT_NEAR(m.y, c.my, 1e-6);
    }
    // A radius below half the chord: the middle of the chord (half circle).
    const Pt c = arcCenter({0, 0}, {2, 0}, 0.5);
    EXPECT_NEAR(c.x, 1, 1e-12);
    EXPECT_NEAR(c.y, 0, 1e-12);
    EXPECT_DOUBLE_EQ(segmentAngle({0, 0}, {0, 1}), 90);
    EXPECT_DOUBLE_EQ(segmentAngle({0, 0}, {0, 0}), 270);
    EXPECT_NEAR(segmentAngle({0, 0}, {-1, -1}), 225, 1e-12);
}

// Square 2 x 2 whose bottom side is a half circle of radius 1 bulging out:
// area 4 + pi/2; bulging in: 4 - pi/2. The outline points lie on the circle.
TEST_F(Polygons, AreaAndPointsOfStraightAndArcSegments) {
    auto square = [](bool outward) {
        std::vector<ArcSegment> s{{{0, 0}, {2, 0}, true, {1, 0}, outward},
                                  line({2, 0}, {2, 2}),
                                  line({2, 2}, {0, 2}),
                                  line({0, 2}, {0, 0})};
        return s;
    };
    EXPECT_NEAR(polygonArea(square(true)), 4 + kPi / 2, 1e-12);
    EXPECT_NEAR(polygonArea(square(false)), 4 - kPi / 2, 1e-12);
    const std::vector<Pt> pts = polygonOutline(square(true), 10);
    ASSERT_EQ(pts.size(), 18u + 3u);  // the start point, 17 inner arc points, 3 corners
    for (size_t k = 1; k < 18; ++k) {
        EXPECT_NEAR(std::hypot(pts[k].x - 1, pts[k].y), 1, 1e-12);
        EXPECT_LT(pts[k].y, 0);
    }
    EXPECT_NEAR(pts[9].x, 1, 1e-12);  // the lowest point after 90 deg
    EXPECT_NEAR(pts[9].y, -1, 1e-12);
    // A full circle as two half arcs: pi r^2.
    std::vector<ArcSegment> circle{{{0, 0}, {2, 0}, true, {1, 0}, true}, {{2, 0}, {0, 0}, true, {1, 0}, true}};
    EXPECT_NEAR(polygonArea(circle), kPi, 1e-12);
    // A clockwise square has a negative area.
    std::vector<ArcSegment> cw{line({0, 0}, {0, 1}), line({0, 1}, {1, 1}), line({1, 1}, {1, 0}), line({1, 0}, {0, 0})};
    EXPECT_NEAR(polygonArea(cw), -1, 1e-12);
}

TEST_F(Polygons, OpeningInsideOrCrossingTheBoundary) {
    std::vector<ArcSegment> boundary{line({0, 0}, {10, 0}), line({10, 0}, {10, 10}), line({10, 10}, {0, 10}), line({0, 10}, {0, 0})};
    std::vector<ArcSegment> inside{line({2, 2}, {4, 2}), line({4, 2}, {4, 4}), line({4, 4}, {2, 2})};
    std::vector<ArcSegment> crossing{line({8, 8}, {12, 8}), line({12, 8}, {12, 9}), line({12, 9}, {8, 8})};
    std::vector<ArcSegment> outside{line({20, 2}, {24, 2}), line({24, 2}, {24, 4}), line({24, 4}, {20, 2})};
    EXPECT_TRUE(openingInsideBoundary(inside, boundary));
    EXPECT_FALSE(openingInsideBoundary(crossing, boundary));
    EXPECT_FALSE(openingInsideBoundary(outside, boundary));
    // A straight opening inside whose arc bulges through the boundary.
    std::vector<ArcSegment> bulging{{{8, 5}, {8, 7}, true, {8, 6}, false}, line({8, 7}, {7, 6}), line({7, 6}, {8, 5})};
    bulging[0].center = arcCenter({8, 5}, {8, 7}, 2.5);  // centre right of the chord, the long arc: x up to 12.7
    bulging[0].reverse = true;
    EXPECT_FALSE(openingInsideBoundary(bulging, boundary));
}

TEST_F(Polygons, OpeningEditorRefusesAnOpeningCrossingTheBoundary) {
    GLOBAL::MeshInput.border = rectangle(0, 0, 10, 10);
    OpeningEditor e(false);
    EXPECT_EQ(e.polygonCount(), 0);
    EXPECT_EQ(e.polygonCaption(), "لا توجد فتحات: ");
    e.insertPolygon();
    ASSERT_EQ(e.polygonCount(), 1);
    EXPECT_EQ(e.segmentCount(), 3);
    // Vertices (8, 8), (12, 8), (12, 9): segment 1 sets its start and end, segment 2 its end.
    e.txtX1.setText("8");
    e.txty1.setText("8");
    e.txtx2.setText("12");
    e.txty2.setText("8");
    e.goSegment(2);
    e.txtx2.setText("12");
    e.txty2.setText("9");
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(lastMessage(), "الفتحة رقم 1 تتقاطع مع أركان البلاطة أو تقع خارجها.");
    EXPECT_TRUE(GLOBAL::MeshInput.openings.empty());
    // Moved inside: accepted and written in metres.
    e.goSegment(1);
    e.txtx2.setText("9.5");
    e.goSegment(2);
    e.txtx2.setText("9.5");
    ASSERT_TRUE(e.ok()) << lastMessage();
    ASSERT_EQ(GLOBAL::MeshInput.openings.size(), 1u);
    const auto& o = GLOBAL::MeshInput.openings[0];
    ASSERT_EQ(o.size(), 3u);
    EXPECT_FLOAT_EQ(o[1].Pt1.X, 9.5f);
    EXPECT_FLOAT_EQ(o[2].Pt2.X, 8);  // closed: the last segment ends at the first point
}

TEST_F(Polygons, OpeningEditorArcsAndFullPrecision) {
    unitSettings().Unit_Length1Factor = 100;  // centimetres
    std::vector<kalfiles::MeshSegment> hole{seg(1.23456f, 1, 2, 1), seg(2, 1, 2, 2), seg(2, 2, 1.23456f, 1)};
    hole[0].ArcType = true;
    hole[0].Center = {1.617280f, 0.5f};  // right of the chord
    GLOBAL::MeshInput.openings = {hole};
    OpeningEditor e(false);
    EXPECT_EQ(e.txtX1.text(), "123.46");
    EXPECT_TRUE(e.chkArcData);
    EXPECT_FALSE(e.chkReverseRadius);
    const double r = std::hypot(1.23456 - 1.61728, 0.5) * 100;
    EXPECT_NEAR(std::stod(e.txtr.text()), r, 0.006);
    // Unchanged boxes keep every digit.
    ASSERT_TRUE(e.ok());
    const auto& o = GLOBAL::MeshInput.openings[0];
    EXPECT_FLOAT_EQ(o[0].Pt1.X, 1.23456f);
    EXPECT_FLOAT_EQ(o[2].Pt2.X, 1.23456f);
    EXPECT_TRUE(o[0].ArcType);
    EXPECT_NEAR(o[0].Center.X, 1.61728, 1e-5);
    EXPECT_NEAR(o[0].Center.Y, 0.5, 1e-5);
    // A radius below half the chord becomes a half circle.
    OpeningEditor f(false);
    f.txtr.setText("1");
    f.goSegment(2);
    ASSERT_TRUE(f.ok());
    const auto& h = GLOBAL::MeshInput.openings[0][0];
    EXPECT_NEAR(h.Center.X, (1.23456 + 2) / 2, 1e-5);
    EXPECT_NEAR(h.Center.Y, 1, 1e-5);
}

TEST_F(Polygons, BoundaryModeAndSegmentCommands) {
    OpeningEditor e(true);
    EXPECT_EQ(e.polygonCount(), 1);
    EXPECT_EQ(e.segmentCount(), 3);
    EXPECT_FALSE(e.segmentDeleteEnabled());
    EXPECT_EQ(e.caption(), "أركان البلاطة");
    e.insertPolygon();  // not offered in boundary mode
    EXPECT_EQ(e.polygonCount(), 1);
    e.txtx2.setText("4");
    e.insertSegment();
    EXPECT_EQ(e.segmentCount(), 4);
    EXPECT_EQ(e.currentSegment, 2);
    EXPECT_EQ(e.txtX1.text(), "4.00");  // the inserted segment starts where segment 1 ends
    EXPECT_EQ(e.segmentCaption(), "قطعة رقم 2 من 4 قطع: ");
    e.txty2.setText("3");  // its end: the outline (0, 0), (4, 0), (4, 3) has an area
    e.copySegment();
    EXPECT_EQ(e.segmentCount(), 5);
    // a segment of no length at the end of segment 2 follows it
    e.goSegment(3);
    EXPECT_EQ(e.txtX1.text(), "4.00");
    EXPECT_EQ(e.txty1.text(), "3.00");
    EXPECT_EQ(e.txtx2.text(), "4.00");
    EXPECT_EQ(e.txty2.text(), "3.00");
    ui_.expect(plat::vbNo);
    EXPECT_FALSE(e.deleteSegment());
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(e.deleteSegment());
    EXPECT_EQ(e.segmentCount(), 4);
    EXPECT_EQ(e.currentSegment, 2);
    ASSERT_TRUE(e.ok());
    ASSERT_EQ(GLOBAL::MeshInput.border.size(), 4u);
    EXPECT_FLOAT_EQ(GLOBAL::MeshInput.border[2].Pt1.X, 4);  // the split moved it on
    EXPECT_TRUE(GLOBAL::MeshInput.openings.empty());
}

// The previews draw the segments as OK stores them: a stored opening whose
// ends do not meet shows closed; a start typed on one page moves the end of
// the segment before it as soon as the page is stored, not when that
// segment's page is shown.
TEST_F(Polygons, PreviewSegmentsAreTheSegmentsOkStores) {
    GLOBAL::MeshInput.border = rectangle(0, 0, 10, 10);
    std::vector<kalfiles::MeshSegment> hole{seg(1, 1, 3, 1), seg(3, 1, 3, 3), seg(3, 3, 1.5f, 1.5f)};
    GLOBAL::MeshInput.openings = {hole};
    OpeningEditor e(false);
    std::vector<ArcSegment> shown = e.previewSegments(1);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_DOUBLE_EQ(shown[2].p2.x, 1);  // the start of segment 1
    EXPECT_DOUBLE_EQ(e.segments(1)[2].p2.x, 1);
    e.txtX1.setText("2");  // segment 1 starts elsewhere
    e.storePage();         // Refresh
    shown = e.previewSegments(1);
    EXPECT_DOUBLE_EQ(shown[0].p1.x, 2);
    EXPECT_DOUBLE_EQ(shown[2].p2.x, 2);  // segment 3 ends there at once
    e.goSegment(3);
    EXPECT_DOUBLE_EQ(e.previewSegments(1)[2].p2.x, 2);
    e.goSegment(1);
    EXPECT_DOUBLE_EQ(e.previewSegments(1)[2].p2.x, 2);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_DOUBLE_EQ(e.previewSegments(1)[k].p2.x, e.segments(1)[k].p2.x) << k;
        EXPECT_DOUBLE_EQ(e.previewSegments(1)[k].p2.y, e.segments(1)[k].p2.y) << k;
    }
    ASSERT_TRUE(e.ok());
    const auto& o = GLOBAL::MeshInput.openings[0];
    ASSERT_EQ(o.size(), 3u);
    for (size_t k = 0; k < o.size(); ++k) {  // closed
        EXPECT_FLOAT_EQ(o[k].Pt2.X, o[(k + 1) % o.size()].Pt1.X) << k;
        EXPECT_FLOAT_EQ(o[k].Pt2.Y, o[(k + 1) % o.size()].Pt1.Y) << k;
    }
}

// A delete that leaves one polygon disables the polygon delete until the next insert or copy.
TEST_F(Polygons, PolygonDeleteOffAfterDeletingDownToOne) {
    GLOBAL::MeshInput.border = rectangle(0, 0, 10, 10);
    GLOBAL::MeshInput.openings = {rectangle(1, 1, 2, 2), rectangle(4, 4, 5, 5)};
    OpeningEditor e(false);
    EXPECT_TRUE(e.polygonDeleteEnabled());
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(e.deletePolygon());
    EXPECT_EQ(e.polygonCount(), 1);
    EXPECT_FALSE(e.polygonDeleteEnabled());
    EXPECT_FALSE(e.deletePolygon());
    e.copyPolygon();
    EXPECT_TRUE(e.polygonDeleteEnabled());
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(e.deletePolygon());
    EXPECT_FALSE(e.polygonDeleteEnabled());
    e.insertPolygon();
    EXPECT_TRUE(e.polygonDeleteEnabled());
}

// An inserted opening is a triangle about the middle of the slab, a tenth of
// its smaller extent: three segments with lengths, OK takes it untouched.
TEST_F(Polygons, InsertedOpeningIsASmallTriangleInTheSlab) {
    struct Case {
        float x0, y0, x1, y1;
        double cx, cy, size;
    };
    for (const Case& c : {Case{0, 0, 10, 10, 5, 5, 1}, Case{-4, 2, 16, 10, 6, 6, 0.8}}) {
        GLOBAL::MeshInput.border = rectangle(c.x0, c.y0, c.x1, c.y1);
        GLOBAL::MeshInput.openings.clear();
        OpeningEditor e(false);
        e.insertPolygon();
        ASSERT_EQ(e.segmentCount(), 3);
        const std::vector<ArcSegment> segs = e.segments(1);
        const Pt corners[3] = {{c.cx - c.size / 2, c.cy - c.size / 2}, {c.cx + c.size / 2, c.cy - c.size / 2},
                               {c.cx, c.cy + c.size / 2}};
        for (size_t k = 0; k < 3; ++k) {
            EXPECT_NEAR(segs[k].p1.x, corners[k].x, 1e-6) << k;
            EXPECT_NEAR(segs[k].p1.y, corners[k].y, 1e-6) << k;
            EXPECT_NEAR(e.previewSegments(1)[k].p2.x, corners[(k + 1) % 3].x, 1e-6) << k;
        }
        EXPECT_NEAR(boxValue(e.txtX1), corners[0].x, 1e-6);
        EXPECT_NEAR(boxValue(e.txtx2), corners[1].x, 1e-6);
        ASSERT_TRUE(e.ok()) << lastMessage();
        ASSERT_EQ(GLOBAL::MeshInput.openings.size(), 1u);
        EXPECT_NEAR(GLOBAL::MeshInput.openings[0][2].Pt1.Y, c.cy + c.size / 2, 1e-6);
    }
}

TEST_F(Polygons, LoadEditorFormulaPrecisionAndConstantLoad) {
    std::vector<kalfiles::LoadPolygon> stored(2);
    stored[0].Points = {{0, 0, 5}, {1.23456f, 0, 10}, {1, 1, 10}};
    stored[1].Points = {{2, 2, 1}, {3, 2, 1}};  // two vertices: shown with three
    {
        LoadPolygonEditor cancelled(stored, 0, true, [](LoadFormula&) { return false; });
        EXPECT_TRUE(cancelled.cancelled);
    }
    LoadPolygonEditor e(stored, 0, true, [](LoadFormula& f) {
        f.factorLoad = 2;
        f.deltaLoad = 1;
        return true;
    });
    EXPECT_EQ(e.txtp1.text(), "11.0");
    EXPECT_EQ(e.txtp2.text(), "21.0");
    EXPECT_EQ(e.polygonCaption(), "حمل رقم 1 من 2 أحمال: ");
    EXPECT_EQ(e.txtx2.text(), "1.23");
    e.goPolygon(2);
    EXPECT_EQ(e.segmentCount(), 3);
    EXPECT_TRUE(e.constantLoad == false);
    e.goSegment(3);
    e.txtp1.setText("7.5");
    e.setConstantLoad(true);
    EXPECT_TRUE(e.constantLoad);
    std::vector<kalfiles::LoadPolygon> out;
    ASSERT_TRUE(e.ok(out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FLOAT_EQ(out[0].Points[1].X, 1.23456f);  // not rounded to "0.00"
    EXPECT_FLOAT_EQ(out[0].Points[0].Value, 11);
    ASSERT_EQ(out[1].Points.size(), 3u);
    for (const auto& p : out[1].Points) EXPECT_FLOAT_EQ(p.Value, 7.5f);
    // A value out of range stops OK on its page.
    LoadPolygonEditor f(stored, 2, false);
    EXPECT_TRUE(f.singlePolygon);
    EXPECT_EQ(f.currentPolygon, 2);
    f.txtx2.setText("2e38");
    EXPECT_FALSE(f.ok(out));
    EXPECT_EQ(f.failedBox, "txtx2");
    EXPECT_EQ(f.currentPolygon, 2);
    EXPECT_EQ(lastTitle(), "موضع النهاية س2");
    // Delete the only polygon: empty; OK writes none.
    std::vector<kalfiles::LoadPolygon> one(1);
    one[0].Points = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    LoadPolygonEditor g(one, 0, false);
    ui_.expect(plat::vbYes);
    EXPECT_TRUE(g.deletePolygon());
    EXPECT_EQ(g.polygonCount(), 0);
    ASSERT_TRUE(g.ok(out));
    EXPECT_TRUE(out.empty());
}

namespace {
std::string numberText(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Shoelace area of the closed polygon through the start points.
double shoelace(const std::vector<kalfiles::MeshSegment>& segs) {
    double a = 0;
    for (size_t k = 0; k < segs.size(); ++k) {
        const auto& p = segs[k].Pt1;
        const auto& q = segs[(k + 1) % segs.size()].Pt1;
        a += double(p.X) * q.Y - double(q.X) * p.Y;
    }
    return a / 2;
}
}  // namespace

// A segment inserted after segment k of the 10 x 5 rectangle starts at the end
// of segment k (which keeps it), ends where its typed end is, and the next
// segment starts there: the outline gains the triangle of the new corner.
TEST_F(Polygons, InsertedSegmentStartsAtThePreviousEnd) {
    struct Case {
        int after;
        double x, y;   // the typed end of the inserted segment
        double area;   // 50 plus the triangle over the side it splits (1/2 base x height)
    };
    const Case cases[] = {{1, 12, 2.5, 50 + 0.5 * 5 * 2}, {2, 5, 7, 50 + 0.5 * 10 * 2}, {3, -2, 2.5, 50 + 0.5 * 5 * 2}};
    const double corners[4][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
    for (const Case& c : cases) {
        GLOBAL::MeshInput.border = rectangle(0, 0, 10, 5);
        OpeningEditor e(true);
        e.goSegment(c.after);
        const double* end = corners[c.after % 4];
        e.insertSegment();
        ASSERT_EQ(e.segmentCount(), 5) << c.after;
        ASSERT_EQ(e.currentSegment, c.after + 1) << c.after;
        EXPECT_FLOAT_EQ(boxValue(e.txtX1), float(end[0])) << c.after;
        EXPECT_FLOAT_EQ(boxValue(e.txty1), float(end[1])) << c.after;
        const std::vector<ArcSegment> shown = e.previewSegments(1);
        EXPECT_DOUBLE_EQ(shown[c.after - 1].p2.x, end[0]) << c.after;  // segment k keeps its end
        EXPECT_DOUBLE_EQ(shown[c.after - 1].p2.y, end[1]) << c.after;
        e.txtx2.setText(numberText(c.x));
        e.txty2.setText(numberText(c.y));
        ASSERT_TRUE(e.ok()) << c.after << ": " << lastMessage();
        const auto& b = GLOBAL::MeshInput.border;
        ASSERT_EQ(b.size(), 5u);
        EXPECT_FLOAT_EQ(b[c.after].Pt1.X, float(end[0])) << c.after;
        EXPECT_FLOAT_EQ(b[c.after].Pt2.X, float(c.x)) << c.after;
        EXPECT_FLOAT_EQ(b[c.after + 1].Pt1.Y, float(c.y)) << c.after;  // the next one starts at the inserted end
        EXPECT_NEAR(std::fabs(shoelace(b)), c.area, 1e-5) << c.after;
    }
    // after the last segment: segment 4 keeps its end (the first corner)
    GLOBAL::MeshInput.border = rectangle(0, 0, 10, 5);
    OpeningEditor e(true);
    e.goSegment(4);
    e.insertSegment();
    EXPECT_DOUBLE_EQ(e.previewSegments(1)[3].p2.x, 0);
    EXPECT_DOUBLE_EQ(e.previewSegments(1)[3].p2.y, 0);
    EXPECT_DOUBLE_EQ(e.previewSegments(1)[3].p1.y, 5);
}

// An outline without area is refused on OK, saying why; the stored outline
// stays as it was.
TEST_F(Polygons, OutlineWithoutAreaIsRefused) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> points;
    };
    const Case cases[] = {{"on one line", {{0, 0}, {20, 0}, {10, 0}}},
                          {"at one point", {{3, 3}, {3, 3}, {3, 3}}},
                          {"as typed: there and back", {{0, 0}, {20, 0}, {20, 0}, {0, 0}}},
                          {"vertical", {{1, 0}, {1, 5}, {1, 9}, {1, 2}}}};
    for (const Case& c : cases) {
        GLOBAL::MeshInput.border = rectangle(0, 0, 10, 5);
        const auto stored = GLOBAL::MeshInput.border;
        OpeningEditor e(true);
        while (e.segmentCount() < static_cast<int>(c.points.size())) e.insertSegment();
        while (e.segmentCount() > static_cast<int>(c.points.size())) {
            ui_.expect(plat::vbYes);
            ASSERT_TRUE(e.deleteSegment());
        }
        for (size_t k = 0; k < c.points.size(); ++k) {
            e.goSegment(static_cast<int>(k) + 1);
            if (k == 0) {
                e.txtX1.setText(numberText(c.points[0][0]));
                e.txty1.setText(numberText(c.points[0][1]));
            }
            if (k + 1 < c.points.size()) {
                e.txtx2.setText(numberText(c.points[k + 1][0]));
                e.txty2.setText(numberText(c.points[k + 1][1]));
            }
        }
        ui_.clear();
        EXPECT_FALSE(e.ok()) << c.name;
        ASSERT_EQ(ui_.messages().size(), 1u) << c.name;
        EXPECT_NE(lastMessage().find("لا يحيط بمساحة"), std::string::npos) << c.name << ": " << lastMessage();
        EXPECT_EQ(lastTitle(), "أركان البلاطة") << c.name;
        EXPECT_EQ(GLOBAL::MeshInput.border.size(), stored.size()) << c.name;
        for (size_t k = 0; k < stored.size() && k < GLOBAL::MeshInput.border.size(); ++k)
            EXPECT_EQ(GLOBAL::MeshInput.border[k].Pt1.X, stored[k].Pt1.X) << c.name;
    }
    // a thin triangle still encloses its area: accepted
    GLOBAL::MeshInput.border = {seg(0, 0, 20, 0), seg(20, 0, 10, 0.01f), seg(10, 0.01f, 0, 0)};
    OpeningEditor thin(true);
    EXPECT_TRUE(thin.ok()) << lastMessage();
}

// Load polygons wholly beside the slab's net ((0, 0) to (3, 1)) are said on OK,
// naming them, the file and the slab's extent, and are kept as entered.
TEST_F(Polygons, LoadPolygonsBesideTheSlabAreSaidAndKept) {
    GLOBAL::Nk = 8;
    GLOBAL::XGriD = {0, 0, 1, 2, 3, 0, 1, 2, 3};
    GLOBAL::YGriD = {0, 0, 0, 0, 0, 1, 1, 1, 1};
    auto square = [](float x0, float y0, float x1, float y1) {
        kalfiles::LoadPolygon p;
        p.Points = {{x0, y0, 5}, {x1, y0, 5}, {x1, y1, 5}, {x0, y1, 5}};
        return p;
    };
    struct Case {
        std::vector<kalfiles::LoadPolygon> loads;
        std::string beside;  // "" when every load touches the slab
    };
    const Case cases[] = {
        {{square(0, 0, 1, 1), square(40, 30, 50, 40)}, "2"},
        {{square(-1, -1, 0.5f, 0.5f), square(3, 0, 4, 1), square(0, 1, 1, 2)}, "2، 3"},  // touching is beside
        {{square(0.5f, 0.25f, 2.5f, 0.75f), square(2.5f, -1, 4, 0.5f)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beside);
        LoadPolygonEditor e(c.loads, 0, false);
        std::vector<kalfiles::LoadPolygon> out;
        ui_.clear();
        ASSERT_TRUE(e.ok(out));
        ASSERT_EQ(out.size(), c.loads.size());  // kept
        EXPECT_FLOAT_EQ(out.back().Points[2].X, c.loads.back().Points[2].X);
        if (c.beside.empty()) {
            EXPECT_TRUE(ui_.messages().empty()) << lastMessage();
            continue;
        }
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_NE(lastMessage().find("الأحمال الموزعة رقم " + c.beside + " تقع كلها خارج البلاطة"), std::string::npos)
            << lastMessage();
        EXPECT_NE(lastMessage().find("P.PC1'"), std::string::npos) << lastMessage();
        EXPECT_NE(lastMessage().find("(0.00، 0.00) إلى (3.00، 1.00)"), std::string::npos) << lastMessage();
        EXPECT_EQ(lastTitle(), "الأحمال");
    }
}

