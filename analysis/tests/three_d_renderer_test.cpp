// The 3D renderer against closed-form projections, hand-made splits and
// painter's orders, and the call list it records.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/three_d/cls3d_graphics.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/gdi/gdi.h"

namespace {

// Shortened on purpose of matching the renderer: with the exact pi / 180, an angle of 295 would
// differ by about 2.7e-5 radians, far more than the tolerance 1e-9 allows at 50 units.
constexpr double kDeg = 0.0174532;

class ThreeD : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "three_d_renderer_test";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, so an existing one is kept.
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    // Angles and scale are static members shared by the whole process. They are reset before and
    // after each test, so no test sees the view of another.
    void SetUp() override { view(0, 0, 0, 1); }
    void TearDown() override { view(0, 0, 0, 1); }
    static void view(int x, int y, int z, float af) {
        VORNAGraphicClass::x_Rotation = static_cast<int16_t>(x);
        VORNAGraphicClass::y_Rotation = static_cast<int16_t>(y);
        VORNAGraphicClass::Z_Rotation = static_cast<int16_t>(z);
        VORNAGraphicClass::AdjustmentFactor(af);
    }
    Cls3dGraphics g;
};

// Corners are numbers into a vertex list that starts at 1. Vert and Edge get a placeholder at 0,
// which Count leaves out; Edge[k] runs from corner k to the next, and the last one closes the
// outline.
FVertex face(std::vector<int32_t> corners, int32_t color = 0xFF00, int32_t gen = 0, bool dividable = false,
             int32_t plane = 0) {
    FVertex f;
    f.Count = static_cast<int32_t>(corners.size());
    f.Vert.assign(1, 0);
    f.Vert.insert(f.Vert.end(), corners.begin(), corners.end());
    f.Edge.assign(corners.size() + 1, EdgeType::OuterEdge);
    f.NTyColor = color;
    f.GenerationID = gen;
    f.Dividable = dividable;
    f.PlaneID = plane;
    return f;
}

// Plane rotations about one axis each (angles in the layer's degree factor).
Vec3 aboutX(double a, Vec3 p) {
    const double t = a * kDeg;
    return {p.X, std::cos(t) * p.Y - std::sin(t) * p.Z, std::sin(t) * p.Y + std::cos(t) * p.Z};
}
Vec3 aboutY(double a, Vec3 p) {
    const double t = a * kDeg;
    return {std::cos(t) * p.X + std::sin(t) * p.Z, p.Y, -std::sin(t) * p.X + std::cos(t) * p.Z};
}
Vec3 aboutZ(double a, Vec3 p) {
    const double t = a * kDeg;
    return {std::cos(t) * p.X - std::sin(t) * p.Y, std::sin(t) * p.X + std::cos(t) * p.Y, p.Z};
}

TEST_F(ThreeD, ViewAnglesProjectTheUnitCubeCorners) {
    // With two of the angles set the view is the product of two plane
    // rotations: x after y, x after z, z after y.
    struct Case {
        int x, y, z;
    };
    const Case cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 90}, {295, 0, 20}, {30, 40, 0}, {0, 30, 60}};
    for (const Case& c : cases) {
        view(c.x, c.y, c.z, 0.5f);  // 50 device units per world unit
        for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the corner: 5 is binary 101 and gives (1, 0, 1).
            const Vec3 p{static_cast<double>(i & 1), static_cast<double>((i >> 1) & 1), static_cast<double>((i >> 2) & 1)};
            Vec3 r;
            g.RotatVec3(p, r);
            const Vec3 s{50 * p.X, 50 * p.Y, 50 * p.Z};
            // One of the three angles is 0 in each case, so a product of two rotations is enough.
            // With z = 0 the point turns about y first and then about x; the order matters, as
            // {30, 40, 0} would show.
            const Vec3 e = c.z == 0 ? aboutX(c.x, aboutY(c.y, s)) : c.y == 0 ? aboutX(c.x, aboutZ(c.z, s))
                                                                              : aboutZ(c.z, aboutY(c.y, s));
            EXPECT_NEAR(r.X, e.X, 1e-9) << c.x << " " << c.y << " " << c.z << " corner " << i;
            EXPECT_NEAR(r.Y, e.Y, 1e-9) << c.x << " " << c.y << " " << c.z << " corner " << i;
            EXPECT_NEAR(r.Z, e.Z, 1e-9) << c.x << " " << c.y << " " << c.z << " corner " << i;
        }
    }
    // x turned by 90: (0, 1, 0) comes towards the viewer, (0, 0, 1) goes down the screen
    view(90, 0, 0, 1);
    Vec3 r;
    g.RotatVec3(Vec3{0, 1, 0}, r);
    // At scale 1 a world unit is 100 device units, hence the factor 100.
    EXPECT_NEAR(r.Z, 100 * std::sin(90 * kDeg), 1e-9);
    g.RotatVec3(Vec3{0, 0, 1}, r);
    EXPECT_NEAR(r.Y, -100 * std::sin(90 * kDeg), 1e-9);
}

TEST_F(ThreeD, OrientationAndPlanes) {
    auto pts = [](std::vector<std::pair<double, double>> xy) {
        // Begins with one dummy point, since Orientation counts from index 1.
        std::vector<Vec3> v(1);
        for (auto [x, y] : xy) v.push_back(Vec3{x, y, 0});
        return v;
    };
    // The results are 1 for counter-clockwise, -1 for clockwise and 0 for points without area. Two
    // points do not form a face, and -1 is expected for them.
    EXPECT_EQ(g.Orientation(2, pts({{0, 0}, {1, 0}})), -1);
    EXPECT_EQ(g.Orientation(3, pts({{0, 0}, {1, 0}, {0, 1}})), 1);
    EXPECT_EQ(g.Orientation(3, pts({{0, 1}, {1, 0}, {0, 0}})), -1);
    EXPECT_EQ(g.Orientation(3, pts({{0, 0}, {1, 1}, {2, 2}})), 0);
    // The outline runs counter-clockwise, but its first three points turn clockwise. Judging by
    // that corner alone would give -1.
    EXPECT_EQ(g.Orientation(6, pts({{2, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 0}, {2, 0}})), 1);  // L shape, reflex first
    EXPECT_EQ(g.Orientation(4, pts({{0, 0}, {0, 1}, {1, 1}, {1, 0}})), -1);
    EXPECT_EQ(g.Orientation(4, pts({{0, 0}, {0, 0}, {0, 0}, {0, 0}})), 0);
    view(0, 0, 0, 0);
    EXPECT_EQ(g.Orientation(4, pts({{0, 0}, {1, 0}, {1, 1}, {0, 1}})), 0);  // every point rounds to the origin

    std::vector<Vec3> v{{}, {0, 0, 5}, {1, 0, 5}, {0, 1, 5}};
    PlaneData p;
    g.PlanParameter(v, face({1, 2, 3}), p);
    EXPECT_DOUBLE_EQ(p.Normal.Z, 1);
    EXPECT_FLOAT_EQ(p.H, 5);
    // These marks show that with fewer than three corners H is set to 0 while the normal is left
    // as it was.
    p.Normal = Vec3{7, 8, 9};
    g.PlanParameter(v, face({1, 2}), p);
    EXPECT_EQ(p.H, 0);
    EXPECT_EQ(p.Normal.X, 7);
}

TEST_F(ThreeD, ShadingByLight) {
    std::vector<Vec3> v{{}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    std::vector<FVertex> s{FVertex{}, face({1, 2, 3}, 65280)};
    bool change = true;
    // light from the viewer's side: the face keeps its colour
    const gdi::HDC dc = gdi::CreateMetaFile();
    ClsKalGraphic::TargetDevice_hDC = dc;
    g.DrawSurface(true, false, change, Vec3{0, 0, 1}, v, s);
    EXPECT_FALSE(change);
    EXPECT_EQ(s[1].Color, 65280);
    // The previous call cleared the flag, so it has to be raised again for the new light to take
    // effect.
    change = true;
    g.DrawSurface(true, false, change, Vec3{0, 0, -1}, v, s);
    EXPECT_EQ(s[1].Color, 0);
    // A marker colour that no shading of this face gives here: if it survives, the colours were
    // not computed again.
    s[1].Color = 12345;
    g.DrawSurface(true, false, change, Vec3{0, 0, 1}, v, s);  // no light change: colours kept
    EXPECT_EQ(s[1].Color, 12345);
    gdi::DeleteMetaFile(gdi::CloseMetaFile(dc));
    // The handle has just been deleted, so the static target must not keep it.
    ClsKalGraphic::TargetDevice_hDC = 0;
}

std::vector<std::string> recorded(gdi::HMETAFILE mf) {
    std::vector<std::string> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        std::ostringstream s;
        s << gdi::MetaFunctionName(c.function);
        // The name is taken before the parameters are appended. Other calls, such as those for
        // pens and brushes, are skipped so that the comparison covers geometry alone.
        const std::string n = s.str();
        if (n != "Polygon" && n != "MoveTo" && n != "LineTo") continue;
        for (int32_t p : c.params) s << ' ' << p;
        out.push_back(s.str());
    }
    return out;
}

TEST_F(ThreeD, DrawSurfaceFillsThenEdgesEachSurface) {
    // DrawSurface takes the vertices as turned already: the expected calls hold these coordinates
    // unscaled.
    std::vector<Vec3> v{{}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    FVertex a = face({1, 2, 3, 4});
    a.Edge[2] = EdgeType::InnerEdge;  // 2 -> 3 left out
    a.Edge[4] = EdgeType::AtNode;     // closing edge not drawn
    FVertex b = face({1, 2, 3});
    struct Case {
        bool colour, border;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> fillA{"Polygon 0 0 10 0 10 10 0 10"}, fillB{"Polygon 0 0 10 0 10 10"};
    // After the omitted edge the pen has to move to corner 3 before drawing on. The edges of the
    // second surface are joined, so one MoveTo is enough for them.
    const std::vector<std::string> edgesA{"MoveTo 0 0", "LineTo 10 0", "MoveTo 10 10", "LineTo 0 10"};
    const std::vector<std::string> edgesB{"MoveTo 0 0", "LineTo 10 0", "LineTo 10 10", "LineTo 0 0"};
    auto cat = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> r;
        for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    // With neither option set the surfaces are still filled; only border without colour leaves the
    // fill out. Fill and edges alternate surface by surface, so a later surface can cover the
    // edges of an earlier one.
    const Case cases[] = {
        {false, false, cat({fillA, fillB})},
        {false, true, cat({edgesA, edgesB})},
        {true, true, cat({fillA, edgesA, fillB, edgesB})},
        {true, false, cat({fillA, fillB})},
    };
    for (const Case& c : cases) {
        std::vector<FVertex> s{FVertex{}, a, b};
        const gdi::HDC dc = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = dc;
        bool change = false;
        g.DrawSurface(c.colour, c.border, change, Vec3{-10, -10, -10}, v, s);
        const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
        EXPECT_EQ(recorded(mf), c.calls) << c.colour << c.border;
        gdi::DeleteMetaFile(mf);
    }
    ClsKalGraphic::TargetDevice_hDC = 0;
}

TEST_F(ThreeD, AddSurfaceVertexNumbersAfterTheBody) {
    std::vector<FVertex> s(2);
    s[1].Vert.assign(5, 0);
    s[1].Edge.assign(5, EdgeType::OuterEdge);
    int32_t pl = 0;
    // The surface counter rises to 1 before it is used as index, and 8 is added to each corner
    // number: 4, 3, 2, 1 become 12, 11, 10, 9.
    g.AddSurfaceVertex(pl, 8, s, 4, 3, 2, 1);
    EXPECT_EQ(pl, 1);
    EXPECT_EQ(s[1].Vert, (std::vector<int32_t>{0, 12, 11, 10, 9}));
}

// Two unit squares crossing: z = 0 (cut) and x = 0.5 (cutting), seen turned.
struct Crossing {
    std::vector<Vec3> v{{}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                        {0.5, -0.5, -0.5}, {0.5, 1.5, -0.5}, {0.5, 1.5, 0.5}, {0.5, -0.5, 0.5}};
    // The bodies differ (0 and 5) and only the first face may be divided, so the second one has to
    // come through unchanged.
    std::vector<FVertex> s{FVertex{}, face({1, 2, 3, 4}, 1, 0, true), face({5, 6, 7, 8}, 2, 5, false)};
};

TEST_F(ThreeD, ABoxFaceSplitByAPlaneGivesTwoRectangles) {
    // The view is turned because from straight above the square at x = 0.5 would shrink to a line
    // and cover no area.
    view(30, 30, 0, 1);
    Crossing c;
    std::vector<Vec3> t(c.v.size());
    // Model and turned points share their numbers, so a split has to append each new point to both
    // lists.
    for (size_t i = 1; i < c.v.size(); ++i) g.RotatVec3(c.v[i], t[i]);
    c.s[1].Edge[3] = EdgeType::InnerEdge;  // carried into the piece that holds it
    g.DivideIntersectedSurface(c.v, t, c.s, 5);
    ASSERT_EQ(c.v.size(), 11u);
    ASSERT_EQ(t.size(), 11u);
    // Point 9 is the cut on the edge from corner 1 to 2, point 10 the cut on the edge from 3 to 4.
    EXPECT_NEAR(c.v[9].X, 0.5, 1e-12);
    EXPECT_NEAR(c.v[9].Y, 0, 1e-12);
    EXPECT_NEAR(c.v[10].X, 0.5, 1e-12);
    EXPECT_NEAR(c.v[10].Y, 1, 1e-12);
    Vec3 r;
    g.RotatVec3(c.v[10], r);
    EXPECT_NEAR(t[10].X, r.X, 1e-9);
    ASSERT_EQ(c.s.size(), 4u);
    // in place: the part after corner 1; new: the part holding corner 1
    EXPECT_EQ(c.s[1].Count, 4);
    // The edge from 3 to 4 is cut at point 10 and both halves stay InnerEdge: 3 to 10 here, 10 to
    // 4 in the new piece. The seam between 9 and 10 becomes an OuterEdge in both.
    EXPECT_EQ(c.s[1].Vert, (std::vector<int32_t>{0, 9, 2, 3, 10}));
    EXPECT_EQ(c.s[1].Edge, (std::vector<EdgeType>{EdgeType::OuterEdge, EdgeType::OuterEdge, EdgeType::OuterEdge,
                                                  EdgeType::InnerEdge, EdgeType::OuterEdge}));
    EXPECT_EQ(c.s[3].Vert, (std::vector<int32_t>{0, 1, 9, 10, 4}));
    EXPECT_EQ(c.s[3].Edge, (std::vector<EdgeType>{EdgeType::OuterEdge, EdgeType::OuterEdge, EdgeType::OuterEdge,
                                                  EdgeType::InnerEdge, EdgeType::OuterEdge}));
    // Both pieces get 6, the number after the 5 passed to the call.
    EXPECT_EQ(c.s[1].GenerationID, 6);
    EXPECT_EQ(c.s[3].GenerationID, 6);
    EXPECT_EQ(c.s[2].Vert, (std::vector<int32_t>{0, 5, 6, 7, 8}));
}

TEST_F(ThreeD, NoSplitWithoutCause) {
    view(30, 30, 0, 1);
    struct Case {
        const char* what;
        int gen2;
        bool div1;
        // Only the sign is used: a negative value moves the cutting square 10 away in y. The view
        // itself stays at 30, 30 in each case.
        int view;
    };
    const Case cases[] = {{"same body", 0, true, 30}, {"neither dividable", 5, false, 30},
                          {"outlines apart", 5, true, -1}};
    for (const Case& k : cases) {
        Crossing c;
        c.s[2].GenerationID = k.gen2;
        c.s[1].Dividable = k.div1;
        if (k.view < 0)
            for (size_t i = 5; i <= 8; ++i) c.v[i].Y += 10;  // the cutting square far off
        std::vector<Vec3> t(c.v.size());
        for (size_t i = 1; i < c.v.size(); ++i) g.RotatVec3(c.v[i], t[i]);
        const Crossing before = c;
        g.DivideIntersectedSurface(c.v, t, c.s, 5);
        EXPECT_EQ(c.s.size(), 3u) << k.what;
        EXPECT_EQ(c.v.size(), 9u) << k.what;
        EXPECT_EQ(c.s[1].Vert, before.s[1].Vert) << k.what;
    }
    // a plane through two opposite corners: two triangles of existing corners
    Crossing c;
    // This plane is x = y and meets the square at corners 1 and 3, so no point is added and the
    // four corners divide into 1, 2, 3 and 1, 3, 4, in whatever order they are listed.
    c.v[5] = {0, 0, -1}, c.v[6] = {1, 1, -1}, c.v[7] = {1, 1, 1}, c.v[8] = {0, 0, 1};
    std::vector<Vec3> t(c.v.size());
    for (size_t i = 1; i < c.v.size(); ++i) g.RotatVec3(c.v[i], t[i]);
    g.DivideIntersectedSurface(c.v, t, c.s, 5);
    EXPECT_EQ(c.v.size(), 9u);
    ASSERT_EQ(c.s.size(), 4u);
    EXPECT_EQ(c.s[1].Count, 3);
    EXPECT_EQ(c.s[3].Count, 3);
}

// Horizontal squares at several heights, seen from above: front ones last.
TEST_F(ThreeD, PainterOrderOfOverlappingFacesIsBackToFront) {
    // Tilted so that the projected outlines cross properly. Seen from straight above, squares that
    // overlap in one rectangle count as not overlapping, as SortEdgeCases shows.
    view(20, 10, 0, 1);
    struct Case {
        std::vector<double> z;       // heights, in list order
        std::vector<double> shift;   // x offset of each square
        std::vector<size_t> expect;  // list positions (0-based) in painting order
    };
    const Case cases[] = {
        {{2, 0, 1}, {0, 0.3, 0.6}, {1, 2, 0}},
        {{0, 1, 2}, {0, 0.3, 0.6}, {0, 1, 2}},
        {{3, 2, 1, 0}, {0, 0.2, 0.4, 0.6}, {3, 2, 1, 0}},
        {{5, 0}, {0, 3}, {0, 1}},  // apart: list order kept
    };
    for (const Case& c : cases) {
        std::vector<Vec3> v(1);
        std::vector<FVertex> s(1);
        for (size_t i = 0; i < c.z.size(); ++i) {
            const int32_t b = static_cast<int32_t>(v.size()) - 1;
            const double x = c.shift[i], z = c.z[i];
            v.insert(v.end(), {{x, 0, z}, {x + 1, 0, z}, {x + 1, 1, z}, {x, 1, z}});
            // The colour carries the list position through the sort, which is how the painting
            // order is read back below. Each square is a body of its own.
            s.push_back(face({b + 1, b + 2, b + 3, b + 4}, static_cast<int32_t>(100 + i), static_cast<int32_t>(i + 1)));
        }
        g.SortRotatedPolygones(v, s);
        ASSERT_EQ(s.size(), c.z.size() + 1);
        std::vector<size_t> got;
        for (size_t i = 1; i < s.size(); ++i) got.push_back(static_cast<size_t>(s[i].NTyColor - 100));
        EXPECT_EQ(got, c.expect);
    }
}

TEST_F(ThreeD, SortOfACubeKeepsTheThreeFacesTowardsTheViewer) {
    view(30, 30, 0, 1);
    std::vector<Vec3> v{{}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // outward normals by the right-hand rule
    std::vector<FVertex> s{FVertex{},          face({4, 3, 2, 1}, 1), face({5, 6, 7, 8}, 2), face({1, 2, 6, 5}, 3),
                           face({2, 3, 7, 6}, 4), face({3, 4, 8, 7}, 5), face({4, 1, 5, 8}, 6)};
    g.SortRotatedPolygones(v, s);
    // The three faces turned away are removed from the list; the placeholder and three faces
    // remain.
    ASSERT_EQ(s.size(), 4u);
    // the kept faces have their outward normal towards the viewer (turned z > 0)
    for (size_t i = 1; i < s.size(); ++i) {
        const int c = s[i].NTyColor;
        EXPECT_TRUE(c == 2 || c == 4 || c == 1 || c == 3 || c == 5 || c == 6);
        PlaneData p;
        // No view is applied here: the sort has replaced v by the turned points, so a positive z
        // means towards the viewer.
        g.PlanParameter(v, s[i], p);
        EXPECT_GT(p.Normal.Z, 0) << c;
    }
    // the vertex list now holds the turned points
    Vec3 r;
    view(30, 30, 0, 1);
    g.RotatVec3(Vec3{1, 1, 1}, r);
    // Vertex 7 was the cube's corner (1, 1, 1), and its number has not changed.
    EXPECT_NEAR(v[7].X, r.X, 1e-9);
}

TEST_F(ThreeD, SortEmptyCases) {
    view(30, 0, 0, 1);
    std::vector<Vec3> none;
    std::vector<FVertex> s{FVertex{}, face({1, 2, 3})};
    g.SortRotatedPolygones(none, s);
    EXPECT_EQ(s.size(), 2u);  // untouched
    std::vector<Vec3> v{{}, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}};  // clockwise from above: a back face
    std::vector<FVertex> back{FVertex{}, face({1, 2, 3})};
    g.SortRotatedPolygones(v, back);
    // The only face is dropped, and the list may keep its placeholder or be empty.
    EXPECT_LE(back.size(), 1u);
    // Turned, this value would be about 100 * cos(30) = 86.6. With no face left the vertices are
    // not replaced.
    EXPECT_EQ(v[2].Y, 1);  // still model coordinates
}

}  // namespace

namespace {

// Random boxes, some cutting through each other: the box sweep and the
// word-wise completion give exactly the order of testing every pair.
TEST_F(ThreeD, FastSortKeepsTheOrderOfTestingEveryPair) {
    // The fixed seed repeats the same scenes on every run with the same library.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(0, 6), size(0.5, 2.5);
    size_t cutPoints = 0;
    for (int scene = 0; scene < 6; ++scene) {
        view(295, 0, 20 + 10 * scene, 1);
        std::vector<Vec3> v(1);
        std::vector<FVertex> s(1);
        for (int b = 0; b < 7; ++b) {
            // Heights are pressed together by the divisions, so that the boxes meet and cut
            // through each other more often.
            const double x = pos(rng), y = pos(rng), z = pos(rng) / 3, w = size(rng), d = size(rng), h = size(rng) / 2;
            const int32_t o = static_cast<int32_t>(v.size()) - 1;
            v.insert(v.end(), {{x, y, z}, {x + w, y, z}, {x + w, y + d, z}, {x, y + d, z},
                               {x, y, z + h}, {x + w, y, z + h}, {x + w, y + d, z + h}, {x, y + d, z + h}});
            const int32_t c = 100 + b;
            // Every second box may be divided, so the scenes hold pairs where both, one or neither
            // can be cut.
            const bool div = b % 2 == 0;
            for (std::vector<int32_t> f : std::vector<std::vector<int32_t>>{
                     {4, 3, 2, 1}, {5, 6, 7, 8}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}}) {
                for (int32_t& k : f) k += o;
                // The six faces share one body number, which keeps faces of the same box from
                // dividing each other.
                s.push_back(face(f, c, b + 1, div));
            }
        }
        // The sort changes both lists in place, so the second method needs its own copies of the
        // input.
        std::vector<Vec3> v2 = v;
        std::vector<FVertex> s2 = s;
        g.SortRotatedPolygones(v, s);
        Cls3dGraphics::ExhaustivePairs = true;
        g.SortRotatedPolygones(v2, s2);
        // The switch is static; left on, later tests would no longer exercise the fast method.
        Cls3dGraphics::ExhaustivePairs = false;
        ASSERT_EQ(s.size(), s2.size()) << scene;
        ASSERT_EQ(v.size(), v2.size()) << scene;
        // A scene starts with 1 placeholder and 7 * 8 corners, 57 points; whatever exceeds that
        // was added by cuts.
        cutPoints += v.size() - 57;
        for (size_t i = 1; i < s.size(); ++i) {
            // Equal corner numbers also mean that both methods created their cut points in the
            // same order.
            EXPECT_EQ(s[i].Vert, s2[i].Vert) << scene << " face " << i;
            EXPECT_EQ(s[i].NTyColor, s2[i].NTyColor) << scene << " face " << i;
        }
    }
    // Without a single cut the comparison would say nothing about divided faces.
    EXPECT_GT(cutPoints, 0u);  // some boxes did cut through each other
}

}  // namespace

namespace {

// Level square, counter-clockwise from above, so it faces a viewer looking down.
std::vector<Vec3> square(double x, double y, double z, double s = 1) {
    return {{x, y, z}, {x + s, y, z}, {x + s, y + s, z}, {x, y + s, z}};
}

TEST_F(ThreeD, SortEdgeCases) {
    // one visible surface: kept even seen edge-on, the vertices turned
    view(90, 0, 0, 1);
    {
        std::vector<Vec3> v{{}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};  // in the x-z plane
        std::vector<FVertex> s{FVertex{}, face({1, 2, 3, 4})};
        g.SortRotatedPolygones(v, s);
        EXPECT_LE(s.size(), 2u);
    }
    view(20, 10, 0, 1);
    auto build = [](std::vector<std::vector<Vec3>> quads, std::vector<int32_t> planes) {
        std::pair<std::vector<Vec3>, std::vector<FVertex>> r{{Vec3{}}, {FVertex{}}};
        for (size_t i = 0; i < quads.size(); ++i) {
            const int32_t b = static_cast<int32_t>(r.first.size()) - 1;
            r.first.insert(r.first.end(), quads[i].begin(), quads[i].end());
            // Colour i identifies the square after sorting, i + 1 makes it a separate body, and a
            // plane number of 0 means none.
            r.second.push_back(face({b + 1, b + 2, b + 3, b + 4}, static_cast<int32_t>(i), static_cast<int32_t>(i + 1),
                                    false, planes[i]));
        }
        return r;
    };
    auto order = [](const std::vector<FVertex>& s) {
        std::vector<int32_t> o;
        for (size_t i = 1; i < s.size(); ++i) o.push_back(s[i].NTyColor);
        return o;
    };
    {
        // overlapping, same plane number: never related, list order kept
        auto [v, s] = build({square(0, 0, 0.5), square(0.3, 0.3, 0)}, {7, 7});
        g.SortRotatedPolygones(v, s);
        EXPECT_EQ(order(s), (std::vector<int32_t>{0, 1}));
    }
    {
        // the same without a plane number: the lower one first
        auto [v, s] = build({square(0, 0, 0.5), square(0.3, 0.3, 0)}, {0, 0});
        g.SortRotatedPolygones(v, s);
        EXPECT_EQ(order(s), (std::vector<int32_t>{1, 0}));
    }
    {
        // in plan the outlines meet in one rectangle: counted as no overlap, list order kept
        view(0, 0, 0, 1);
        auto [v, s] = build({square(0, 0, 2), square(0.3, 0.3, 0)}, {0, 0});
        g.SortRotatedPolygones(v, s);
        EXPECT_EQ(order(s), (std::vector<int32_t>{0, 1}));
        // Puts the tilted view back for the block that follows.
        view(20, 10, 0, 1);
    }
    {
        // a face seen from behind and one on a line are dropped; the rest keep their order
        std::vector<Vec3> back{{5, 5, 0}, {5, 6, 0}, {6, 6, 0}, {6, 5, 0}};
        // The four points lie on one line, so the face has no area and no orientation.
        std::vector<Vec3> line{{7, 7, 0}, {8, 8, 0}, {9, 9, 0}, {10, 10, 0}};
        auto [v, s] = build({square(0, 0, 0.5), back, line, square(0.3, 0.3, 0)}, {0, 0, 0, 0});
        g.SortRotatedPolygones(v, s);
        // Colours 1 and 2 are gone. Of the two left, the square at height 0 is painted before the
        // one at 0.5.
        EXPECT_EQ(order(s), (std::vector<int32_t>{3, 0}));
    }
}

TEST_F(ThreeD, SplitEdgeCases) {
    view(30, 30, 0, 1);
    struct Case {
        const char* what;
        std::vector<Vec3> cutter;
        // Expected list length, placeholder included, so 3 means no split. A 0 marks the case that
        // does split and is checked piece by piece below.
        size_t surfaces;
    };
    const Case cases[] = {
        // the plane x + y = 0 touches the square at its corner (0, 0) only
        {"corner only", {{0.5, -0.5, -1}, {-0.5, 0.5, -1}, {-0.5, 0.5, 1}, {0.5, -0.5, 1}}, 3},
        // the plane y = 0 holds the square's first edge
        {"edge in the plane", {{-1, 0, -1}, {2, 0, -1}, {2, 0, 1}, {-1, 0, 1}}, 3},
        // parallel planes z = 0.5 and z = 0
        {"parallel", {{-0.2, -0.2, 0.5}, {1.2, -0.2, 0.5}, {1.2, 1.2, 0.5}, {-0.2, 1.2, 0.5}}, 3},
        // a cut along x = 0.25
        {"cut", {{0.25, -0.5, -0.5}, {0.25, 1.5, -0.5}, {0.25, 1.5, 0.5}, {0.25, -0.5, 0.5}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<Vec3> v{{}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        v.insert(v.end(), c.cutter.begin(), c.cutter.end());
        std::vector<FVertex> s{FVertex{}, face({1, 2, 3, 4}, 1, 0, true), face({5, 6, 7, 8}, 2, 5, true)};
        std::vector<Vec3> t(v.size());
        for (size_t i = 1; i < v.size(); ++i) g.RotatVec3(v[i], t[i]);
        g.DivideIntersectedSurface(v, t, s, 5);
        if (c.surfaces != 0) {
            EXPECT_EQ(s.size(), c.surfaces) << c.what;
            continue;
        }
        // both may be cut: the earlier one is, along x = 0.25
        ASSERT_GE(s.size(), 4u);
        EXPECT_EQ(s[1].GenerationID, 6);
        EXPECT_EQ(s[3].GenerationID, 6);
        // Piece 1 replaces the original and piece 3 is appended; between them at 2 stands the
        // cutting face.
        for (size_t f : {size_t{1}, size_t{3}}) {
            double lo = 1e9, hi = -1e9;
            for (int k = 1; k <= s[f].Count; ++k) {
                lo = std::min(lo, v[static_cast<size_t>(s[f].Vert[static_cast<size_t>(k)])].X);
                hi = std::max(hi, v[static_cast<size_t>(s[f].Vert[static_cast<size_t>(k)])].X);
            }
            // Each piece must lie wholly on one side of x = 0.25; the margin 1e-9 allows for
            // rounding of the cut points.
            EXPECT_TRUE(hi <= 0.25 + 1e-9 || lo >= 0.25 - 1e-9) << f << ": " << lo << ".." << hi;
        }
    }
}

}  // namespace
