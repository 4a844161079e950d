// Grid-based generation: nodes on the grid lines and the boundaries, element
// areas, node numbering, borders off the grid, line-boundary pieces, refusals.
#include <cmath>

#include <functional>

#include "common/core/value_box.h"
#include "mesh/core/grid_based.h"
#include "mesh/core/mesh_wait.h"
#include "mesh/tests/mesh_test_support.h"

namespace {

using namespace vmesh;
using meshtest::Net;

std::vector<float> lines(float from, float step, int count) {  // entries from 1
    std::vector<float> v{0};
    for (int i = 0; i <= count; ++i) v.push_back(from + step * static_cast<float>(i));
    return v;
}

struct GridInput {
    std::vector<ArcDataType> border;
    std::vector<std::vector<ArcDataType>> openings;
    std::vector<std::pair<SinglePoint, SinglePoint>> lineBoundaries;
    std::vector<SinglePoint> points;
    float step = 1.0f;
    int count = 12;
    MeshGenerationTypes type = MeshGenerationTypes::GridBased_Rect;
    std::vector<float> xLines, yLines;  // the user's raster lines in place of step and count (entries from 0)
};

Net generateOnGrid(const GridInput& in) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.NBorderPoint = static_cast<int32_t>(in.border.size()) - 1;
    w.BorderSegment = in.border;
    w.NE_Opening = static_cast<int32_t>(in.openings.size());
    w.OpeningNBorderPoint.assign(in.openings.size() + 1, 0);
    w.OpeningSegment.assign(in.openings.size() + 1, std::vector<ArcDataType>(1));
    for (size_t i = 0; i < in.openings.size(); ++i) {
        w.OpeningNBorderPoint[i + 1] = static_cast<int32_t>(in.openings[i].size()) - 1;
        w.OpeningSegment[i + 1] = in.openings[i];
    }
    w.NLineBoundary = static_cast<int32_t>(in.lineBoundaries.size());
    w.lineBoundary1.assign(1, {});
    w.lineBoundary2.assign(1, {});
    for (const auto& l : in.lineBoundaries) w.lineBoundary1.push_back(l.first), w.lineBoundary2.push_back(l.second);
    w.NPointBoundary = static_cast<int32_t>(in.points.size());
    w.PointBoundary.assign(1, {});
    for (const auto& p : in.points) w.PointBoundary.push_back(p);
    w.NxElement = w.NyElement = in.count;
    w.XElement = w.YElement = lines(0, in.step, in.count);
    auto own = [](const std::vector<float>& user, int32_t& n, std::vector<float>& e) {
        if (user.empty()) return;
        n = static_cast<int32_t>(user.size()) - 1;
        e.assign(1, 0.0f);
        e.insert(e.end(), user.begin(), user.end());
        e.push_back(0.0f);
    };
    own(in.xLines, w.NxElement, w.XElement);
    own(in.yLines, w.NyElement, w.YElement);
    w.MeshGenerationType = in.type;
    BasGridBased::GenerateGridBasedMesh();
    return meshtest::workNet();
}

double centroid(const Net& n, const FElementType& e, bool x) {
    double s = 0;
    const int c = enumValue(e.Type);
    for (int j = 1; j <= c; ++j) s += x ? n.X[e.Node[j]] : n.Y[e.Node[j]];
    return s / c;
}

// Even-odd test on a closed chain of straight segments (entries from 1).
bool inside(const std::vector<ArcDataType>& chain, double x, double y) {
    bool in = false;
    for (size_t i = 1; i < chain.size(); ++i) {
        const SinglePoint& p = chain[i].Pt1;
        const SinglePoint& q = chain[i].Pt2;
        if ((p.Y > y) != (q.Y > y) && x < p.X + (y - p.Y) * (q.X - p.X) / (q.Y - p.Y)) in = !in;
    }
    return in;
}

bool onSegment(const ArcDataType& s, double x, double y) {
    const double dx = s.Pt2.X - s.Pt1.X, dy = s.Pt2.Y - s.Pt1.Y, len = std::hypot(dx, dy);
    const double t = ((x - s.Pt1.X) * dx + (y - s.Pt1.Y) * dy) / (len * len);
    return t > -1e-5 && t < 1 + 1e-5 && std::fabs((x - s.Pt1.X) * dy - (y - s.Pt1.Y) * dx) / len < 1e-4;
}

// Every side used by one element only lies along one segment of the border or an opening.
std::string outerSidesOffBoundary(const Net& n, const GridInput& in) {
    std::string out;
    for (const auto& [p, q] : meshtest::outerSides(n)) {
        bool found = false;
        auto test = [&, p = p, q = q](const std::vector<ArcDataType>& chain) {
            for (size_t i = 1; i < chain.size() && !found; ++i)
                found = onSegment(chain[i], n.X[p], n.Y[p]) && onSegment(chain[i], n.X[q], n.Y[q]);
        };
        test(in.border);
        for (const auto& o : in.openings) test(o);
        if (!found)
            out += "side (" + std::to_string(n.X[p]) + "," + std::to_string(n.Y[p]) + ")-(" + std::to_string(n.X[q]) +
                   "," + std::to_string(n.Y[q]) + ")\n";
    }
    return out;
}

double totalArea(const Net& n) {
    double a = 0;
    for (int i = 1; i <= n.NE; ++i) a += std::fabs(meshtest::signedArea(n, n.E[i]));
    return a;
}

bool onGridLine(float v, float step) { return std::fabs(v / step - std::round(v / step)) < 1e-6; }

TEST(GridBased, GridLinesFromTheExtent) {
    struct Case {
        float xmax, xmin;
        float first, last;
        int intervals;
    };
    // lines beyond the user's ones: m = Int(excess / d + 0.5); before: m = -Int(xmin / d + 0.5)
    for (const Case& c : {Case{10, 0, 0, 11, 11}, Case{13.4f, 0, 0, 13, 13}, Case{13.6f, 0, 0, 14, 14},
                          Case{10, -2.3f, -2, 11, 13}, Case{10, -0.3f, 0, 11, 11}, Case{10, 2.5f, 3, 11, 8},
                          Case{10, 0.5f, 0, 11, 11}}) {
        GridInput in;
        in.border = meshtest::rectangle(c.xmin, 0, c.xmax, 5);
        generateOnGrid(in);
        const std::vector<float> gx = BasGridBased::UsedGridX();
        ASSERT_GE(gx.size(), 2u);
        EXPECT_EQ(static_cast<int>(gx.size()) - 1, c.intervals) << c.xmin << ".." << c.xmax;
        EXPECT_FLOAT_EQ(gx[0], c.first) << c.xmin << ".." << c.xmax;
        EXPECT_FLOAT_EQ(gx.back(), c.last) << c.xmin << ".." << c.xmax;
    }
}

TEST(GridBased, KeyPointsAndNearestLines) {
    BasGridBased::ResetKeyPoints();
    const int32_t k = BasGridBased::AddKeyPoint({1.0005f, 0.9995f});
    EXPECT_EQ(BasGridBased::AddKeyPoint({1, 1}), k);
    EXPECT_NE(BasGridBased::AddKeyPoint({1.002f, 1}), k);
    BasGridBased::SetGrid({0, 1, 2}, {0, 1, 2});
    EXPECT_EQ(BasGridBased::NearestGridI(0.49f), 1);
    EXPECT_EQ(BasGridBased::NearestGridI(0.5f), 2);
    EXPECT_EQ(BasGridBased::NearestGridI(1.0f), 2);
    EXPECT_EQ(BasGridBased::NearestGridI(-0.6f), 0);
    EXPECT_EQ(BasGridBased::NearestGridI(-0.4f), 1);
}

// 4 x 3 rectangle on the unit grid: corners are nodes 1 to 4 in border order,
// then the grid points row by row from the bottom; cells as the types give them.
TEST(GridBased, RectangularSlabOnTheGrid) {
    struct Case {
        MeshGenerationTypes type;
        int quads, triangles;
    };
    for (const Case& c : {Case{MeshGenerationTypes::GridBased_Rect, 12, 0}, Case{MeshGenerationTypes::GridBased_I, 0, 24},
                          Case{MeshGenerationTypes::GridBased_II, 0, 24}, Case{MeshGenerationTypes::GridBased_III, 0, 24}}) {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 4, 3);
        in.type = c.type;
        const Net n = generateOnGrid(in);
        const int t = enumValue(c.type);
        ASSERT_EQ(n.Nk, 20) << t;
        const float corners[4][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(n.X[k + 1], corners[k][0]) << t;
            EXPECT_EQ(n.Y[k + 1], corners[k][1]) << t;
        }
        // then the crossings of the border with the grid lines, segment by
        // segment along the border, then the inner grid points row by row
        const int expected[16][2] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {2, 3}, {1, 3},
                                     {0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}};
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(n.X[k + 5], expected[k][0]) << t << " node " << k + 5;
            EXPECT_EQ(n.Y[k + 5], expected[k][1]) << t << " node " << k + 5;
        }
        EXPECT_EQ(BasGridBased::KeyNodeCount(), 14) << t;
        int quads = 0, triangles = 0;
        for (int i = 1; i <= n.NE; ++i) {
            if (n.E[i].Type == ElementType::QuadrilateralElement) ++quads;
            else ++triangles;
        }
        EXPECT_EQ(quads, c.quads) << t;
        EXPECT_EQ(triangles, c.triangles) << t;
        EXPECT_NEAR(totalArea(n), 12.0, 1e-9) << t;
        EXPECT_EQ(meshtest::conformityFaults(n, true), "") << t;
        EXPECT_EQ(outerSidesOffBoundary(n, in), "") << t;
    }
    // the diagonals between inner nodes: type 1 from lower left to upper
    // right, type 2 the other one (at the border the cut may join two border nodes)
    for (MeshGenerationTypes type : {MeshGenerationTypes::GridBased_I, MeshGenerationTypes::GridBased_II}) {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 4, 3);
        in.type = type;
        const Net n = generateOnGrid(in);
        for (int i = 1; i <= n.NE; ++i)
            for (int j = 1; j <= 3; ++j) {
                const int p = n.E[i].Node[j], q = n.E[i].Node[j % 3 + 1];
                const float dx = n.X[q] - n.X[p], dy = n.Y[q] - n.Y[p];
                if (dx != 0 && dy != 0 && p > BasGridBased::KeyNodeCount() && q > BasGridBased::KeyNodeCount()) {
                    EXPECT_GT(type == MeshGenerationTypes::GridBased_I ? dx * dy : -dx * dy, 0);
                }
            }
    }
}

TEST(GridBased, StaggeredTrianglesStayInsideAndUseSameParityPoints) {
    GridInput in;
    in.border = meshtest::rectangle(0, 0, 6, 4);
    in.type = MeshGenerationTypes::GridBased_IV;
    const Net n = generateOnGrid(in);
    ASSERT_GT(n.NE, 0);
    for (int p = BasGridBased::KeyNodeCount() + 1; p <= n.Nk; ++p) EXPECT_EQ(static_cast<int>(n.X[p] + n.Y[p]) % 2, 0) << p;
    for (int i = 1; i <= n.NE; ++i) EXPECT_TRUE(inside(in.border, centroid(n, n.E[i], true), centroid(n, n.E[i], false)));
    EXPECT_LE(totalArea(n), 24.0 + 1e-9);
    EXPECT_GT(totalArea(n), 18.0);
}

// Borders off the grid: every element inside the border and outside the
// opening, every outer side along a border or opening segment, nodes on grid
// points or on the boundaries.
TEST(GridBased, BordersOffTheGrid) {
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    auto turned = [&](double x, double y) {
        return SinglePoint{static_cast<float>(1 + c * x - s * y), static_cast<float>(3 + s * x + c * y)};
    };
    std::vector<SinglePoint> t = {turned(0, 0), turned(6, 0), turned(6, 3), turned(0, 3)};
    std::vector<ArcDataType> turnedBorder{ArcDataType{}};
    for (int i = 0; i < 4; ++i) turnedBorder.push_back(meshtest::line(t[i].X, t[i].Y, t[(i + 1) % 4].X, t[(i + 1) % 4].Y));
    std::vector<ArcDataType> lShape{ArcDataType{}, meshtest::line(0.3f, 0.3f, 8.7f, 0.3f), meshtest::line(8.7f, 0.3f, 8.7f, 4.2f),
                                    meshtest::line(8.7f, 4.2f, 4.4f, 4.2f), meshtest::line(4.4f, 4.2f, 4.4f, 8.6f),
                                    meshtest::line(4.4f, 8.6f, 0.3f, 8.6f), meshtest::line(0.3f, 8.6f, 0.3f, 0.3f)};
    struct Case {
        const char* name;
        std::vector<ArcDataType> border;
        std::vector<std::vector<ArcDataType>> openings;
        double area;
        float step;
    };
    const std::vector<Case> cases = {
        {"turned rectangle", turnedBorder, {}, 18.0, 0.5f},
        {"L-shape with opening", lShape, {meshtest::rectangle(1.55f, 1.45f, 3.35f, 6.2f)},
         8.4 * 3.9 + 4.1 * 4.4 - 1.8 * 4.75, 0.5f},
    };
    for (const Case& k : cases)
        for (MeshGenerationTypes type : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_I,
                                         MeshGenerationTypes::GridBased_III}) {
            GridInput in;
            in.border = k.border;
            in.openings = k.openings;
            in.step = k.step;
            in.count = 24;
            in.type = type;
            const Net n = generateOnGrid(in);
            const std::string what = std::string(k.name) + " type " + std::to_string(enumValue(type));
            ASSERT_GT(n.NE, 0) << what;
            for (int i = 1; i <= n.NE; ++i) {
                const double x = centroid(n, n.E[i], true), y = centroid(n, n.E[i], false);
                EXPECT_TRUE(inside(k.border, x, y)) << what << " element " << i;
                for (const auto& o : k.openings) EXPECT_FALSE(inside(o, x, y)) << what << " element " << i;
            }
            EXPECT_EQ(outerSidesOffBoundary(n, in), "") << what;
            EXPECT_NEAR(totalArea(n), k.area, 1e-3 * k.area) << what;
            for (int p = BasGridBased::KeyNodeCount() + 1; p <= n.Nk; ++p)
                EXPECT_TRUE(onGridLine(n.X[p], k.step) && onGridLine(n.Y[p], k.step)) << what << " node " << p;
        }
}

// A crossing of a line boundary dropped for a point boundary on its grid
// point: the pieces end at nodes of the line or at that point, never at an
// unrelated node that happens to carry the crossing's key-point number.
TEST(GridBased, LineBoundaryPiecesEndAtTheirNodes) {
    GridInput in;
    in.border = meshtest::rectangle(0, 0, 6, 4);
    in.lineBoundaries = {{{0.5f, 1.5f}, {5.5f, 1.5f}}, {{1.5f, 0.5f}, {1.5f, 3.5f}}};
    in.points = {{3.1f, 1.9f}};
    const Net n = generateOnGrid(in);
    ASSERT_GT(n.NE, 0);
    int flagged = 0;
    for (int i = 1; i <= n.NE; ++i) {
        const int cn = enumValue(n.E[i].Type);
        for (int j = 1; j <= cn; ++j) {
            if (!(n.E[i].Side[j] & 4)) continue;
            ++flagged;
            for (int p : {n.E[i].Node[j], n.E[i].Node[j % cn + 1]}) {
                const bool onLine = n.Y[p] == 1.5f || n.X[p] == 1.5f;
                const bool isPoint = n.X[p] == 3.1f && n.Y[p] == 1.9f;
                EXPECT_TRUE(onLine || isPoint) << "node " << p << " (" << n.X[p] << "," << n.Y[p] << ")";
            }
        }
    }
    EXPECT_GT(flagged, 0);
}

// Refusals: circular types on the grid, a net of nodes without elements;
// the work net of a refused run is the one it came with.
TEST(GridBased, RefusedRunsReportAndKeepTheNet) {
    MeshWorkArrays& w = MeshWork();
    {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 4, 3);
        in.type = MeshGenerationTypes::Circle_Rect;
        w.Nk = 3;
        w.NE = 1;
        EXPECT_THROW(generateOnGrid(in), MeshInputError);
        EXPECT_EQ(w.Nk, 3);
        EXPECT_EQ(w.NE, 1);
    }
    {
        GridInput in;  // the border inside one cell: its corners all on one grid point
        in.border = meshtest::rectangle(0.1f, 0.1f, 0.3f, 0.2f);
        try {
            generateOnGrid(in);
            ADD_FAILURE() << "nodes without elements reported as a net";
        } catch (const MeshInputError& e) {
            EXPECT_NE(std::string(e.what()).find("عنصر"), std::string::npos);
        }
    }
}


// A ring of two circles of four quarter arcs each: the nodes of the outer
// sides lie on the circles, the area is near pi (R^2 - r^2) (the grid's chords).
TEST(GridBased, RingOfArcs) {
    auto circle = [](float c, float r) {
        std::vector<ArcDataType> v{ArcDataType{}};
        const SinglePoint p[4] = {{c + r, c}, {c, c + r}, {c - r, c}, {c, c - r}};
        for (int i = 0; i < 4; ++i) {
            ArcDataType a;
            a.Pt1 = p[i];
            a.Pt2 = p[(i + 1) % 4];
            a.ArcType = true;
            a.ReverseDirection = true;
            a.Center = {c, c};
            v.push_back(a);
        }
        return v;
    };
    for (MeshGenerationTypes type : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_II}) {
        GridInput in;
        in.border = circle(5, 5);
        in.openings = {circle(5, 2)};
        in.step = 0.5f;
        in.count = 24;
        in.type = type;
        const Net n = generateOnGrid(in);
        ASSERT_GT(n.NE, 0);
        const double exact = M_PI * (25.0 - 4.0);
        EXPECT_NEAR(totalArea(n), exact, 0.02 * exact);
        for (const auto& [p, q] : meshtest::outerSides(n))
            for (int k : {p, q}) {
                const double d = std::hypot(n.X[k] - 5.0, n.Y[k] - 5.0);
                EXPECT_TRUE(std::fabs(d - 5.0) < 1e-4 || std::fabs(d - 2.0) < 1e-4) << k << " at " << d;
            }
        for (int i = 1; i <= n.NE; ++i) {
            const double d = std::hypot(centroid(n, n.E[i], true) - 5.0, centroid(n, n.E[i], false) - 5.0);
            EXPECT_GT(d, 2.0);
            EXPECT_LT(d, 5.0);
        }
    }
}

// The key points by cells give the very net of the scan over every key
// point (the literal search), on borders off the grid, arcs, a polygon of many
// short sides that runs past grid points, line and point boundaries, for
// every grid type.
TEST(GridBased, KeyPointSearchGivesTheNetOfTheLiteralScan) {
    auto circle = [](float cx, float cy, float r, int n, bool arcs) {
        std::vector<ArcDataType> v{ArcDataType{}};
        for (int i = 0; i < n; ++i) {
            const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
            ArcDataType a = meshtest::line(static_cast<float>(cx + r * std::cos(a0)), static_cast<float>(cy + r * std::sin(a0)),
                                           static_cast<float>(cx + r * std::cos(a1)), static_cast<float>(cy + r * std::sin(a1)));
            if (i + 1 == n) a.Pt2 = v[1].Pt1;
            a.ArcType = arcs, a.ReverseDirection = true, a.Center = {cx, cy};
            v.push_back(a);
        }
        return v;
    };
    struct Case {
        const char* name;
        GridInput in;
    };
    std::vector<Case> cases;
    GridInput ring;
    ring.border = circle(5, 5, 5, 4, true), ring.openings = {circle(5, 5, 2, 4, true)}, ring.step = 0.5f, ring.count = 24;
    cases.push_back({"ring of arcs", ring});
    GridInput polygon;  // 400 short sides past many grid points, and an opening of 90
    polygon.border = circle(6, 6, 5.5f, 400, false), polygon.openings = {circle(6.2f, 5.9f, 1.75f, 90, false)};
    polygon.step = 0.25f, polygon.count = 52;
    cases.push_back({"polygon", polygon});
    GridInput lined;
    lined.border = meshtest::rectangle(0.3f, 0.2f, 8.7f, 6.1f);
    // lines close beside each other: their crossings with the grid lines fall on the same grid points
    lined.lineBoundaries = {{{0.5f, 1.5f}, {8.5f, 1.5f}}, {{1.5f, 0.5f}, {1.5f, 5.5f}}, {{0.6f, 0.6f}, {8.1f, 5.7f}},
                            {{0.45f, 1.56f}, {8.4f, 1.62f}}, {{1.56f, 0.45f}, {1.6f, 5.4f}}, {{0.7f, 0.65f}, {8.2f, 5.6f}}};
    lined.points = {{3.1f, 1.9f}, {3.0f, 1.5f}, {7.25f, 4.75f}};
    lined.step = 0.5f, lined.count = 18;
    cases.push_back({"line and point boundaries", lined});
    for (const Case& c : cases)
        for (MeshGenerationTypes type : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_I,
                                         MeshGenerationTypes::GridBased_II, MeshGenerationTypes::GridBased_III,
                                         MeshGenerationTypes::GridBased_IV}) {
            GridInput in = c.in;
            in.type = type;
            const std::string what = std::string(c.name) + " type " + std::to_string(enumValue(type));
            MeshWork().UseLiteralSearch = true;
            const Net literal = generateOnGrid(in);
            const int32_t literalKeys = BasGridBased::KeyNodeCount();
            MeshWork().UseLiteralSearch = false;
            const Net fast = generateOnGrid(in);
            ASSERT_GT(literal.NE, 0) << what;
            EXPECT_EQ(BasGridBased::KeyNodeCount(), literalKeys) << what;
            ASSERT_EQ(fast.Nk, literal.Nk) << what;
            EXPECT_EQ(fast.X, literal.X) << what;
            EXPECT_EQ(fast.Y, literal.Y) << what;
            ASSERT_EQ(fast.NE, literal.NE) << what;
            for (int i = 1; i <= fast.NE; ++i) {
                EXPECT_EQ(fast.E[i].Type, literal.E[i].Type) << what << " element " << i;
                for (int j = 1; j <= 4; ++j) {
                    EXPECT_EQ(fast.E[i].Node[j], literal.E[i].Node[j]) << what << " element " << i;
                    EXPECT_EQ(fast.E[i].Side[j], literal.E[i].Side[j]) << what << " element " << i;
                }
            }
        }
}

}  // namespace

namespace {

double netArea(const Net& n) {
    double a = 0;
    for (int i = 1; i <= n.NE; ++i) a += std::fabs(meshtest::signedArea(n, n.E[i]));
    return a;
}

void useNet(const Net& n) {
    MeshWorkArrays& w = MeshWork();
    w.ActiveWait = nullptr;
    w.Nk = n.Nk, w.XGriD = n.X, w.YGriD = n.Y, w.NE = n.NE, w.FElement = n.E;
}

// The grid nets of every type (their triangles turned counter-clockwise as made),
// a line boundary across a rectangle grid, and a Delaunay net
// mirrored so that every triangle runs clockwise: a window refinement adds
// nodes and a node on a cell diagonal is taken, and the net keeps its area,
// no element of zero area and no node hanging on a side.
TEST(GridBased, RefinementAndInsertionOnNetsOfEitherSense) {
    struct Case {
        std::string name;
        Net net;
        bool mirrored = false;
    };
    std::vector<Case> cases;
    for (const MeshGenerationTypes t : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_I,
                                        MeshGenerationTypes::GridBased_II, MeshGenerationTypes::GridBased_III,
                                        MeshGenerationTypes::GridBased_IV}) {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 10, 8);
        in.type = t;
        cases.push_back({"type " + std::to_string(enumValue(t)), generateOnGrid(in)});
    }
    {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 10, 8);
        in.lineBoundaries = {{{0, 2.5f}, {10, 6.3f}}, {{2.5f, 0}, {2.5f, 8}}};  // ends on the border
        cases.push_back({"type 0, line boundary", generateOnGrid(in)});
    }
    {
        meshtest::Input in;
        in.border = meshtest::rectangle(0, 0, 10, 8);
        in.circumRadius = 2.0f;
        Net m = meshtest::generate(in);
        for (float& x : m.X) x = -x;
        cases.push_back({"mirrored Delaunay", m, true});
    }
    for (const Case& c : cases) {
        ASSERT_EQ(meshtest::conformityFaults(c.net, true), "") << c.name;
        ASSERT_NEAR(netArea(c.net), 80.0, 1e-4) << c.name;
        const float x0 = c.mirrored ? -9.0f : 1.0f;
        useNet(c.net);
        MeshWorkArrays& w = MeshWork();
        w.CircumRadius = 0.4f, w.MinAngle = 25.0f, w.MinCircumRadius = 0.05f;
        w.XRefineMin = x0, w.XRefineMax = x0 + 6, w.YRefineMin = 1, w.YRefineMax = 6;
        BasDelaunay::RefineWindow();
        const Net r = meshtest::workNet();
        EXPECT_GT(r.Nk, c.net.Nk + 50) << c.name;
        EXPECT_EQ(meshtest::conformityFaults(r, true), "") << c.name;
        EXPECT_NEAR(netArea(r), 80.0, 1e-4) << c.name;
        // the elements made take the sense of the net: no more run against it than before
        auto against = [&](const Net& n) {
            int k = 0;
            for (int i = 1; i <= n.NE; ++i) k += (meshtest::signedArea(n, n.E[i]) < 0) != c.mirrored;
            return k;
        };
        EXPECT_LE(against(r), against(c.net)) << c.name;
        if (c.mirrored) {
            EXPECT_EQ(against(r), 0) << c.name;
        }

        // a node on a cell diagonal (or a side) of the first triangle, or inside the first quadrilateral
        useNet(c.net);
        w.MinCircumRadius = 0.05f, w.MinAngle = 30.0f;
        const FElementType& e = c.net.E[1];
        const int a = e.Node[1], b = e.Node[3];
        w.XGriD[0] = (c.net.X[a] + c.net.X[b]) / 2, w.YGriD[0] = (c.net.Y[a] + c.net.Y[b]) / 2;
        BasDelaunay::AddNodeToNet();
        const Net n = meshtest::workNet();
        EXPECT_EQ(n.Nk, c.net.Nk + 1) << c.name;
        EXPECT_EQ(meshtest::conformityFaults(n, true), "") << c.name;
        EXPECT_NEAR(netArea(n), 80.0, 1e-4) << c.name;
    }
}

}  // namespace

// Borders far out or of too many grid lines are refused before any line is
// made (no float-to-int overflow, no line list beyond the cap).
TEST(GridBased, ExtentAndLineCountCheckedFirst) {
    struct Case {
        float x;
        const char* why;
    };
    for (const Case& c : {Case{1e25f, "far beyond any int"}, Case{1e9f, "2e9 lines of 1 m"},
                          Case{40000, "above 32767 lines"}, Case{INFINITY, "infinite"}}) {
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 4, 3);
        in.border[2].Pt1.X = in.border[1].Pt2.X = c.x;  // one corner moved out
        EXPECT_THROW(generateOnGrid(in), MeshInputError) << c.why;
    }
}

// The interval of a value: the first i with G[i] <= v <= G[i+1]; 1 below the
// lines, the last above them and for NaN.
TEST(GridBased, IntervalOfAValue) {
    BasGridBased::SetGrid({0, 1, 2.5f, 4, 8}, {0, 1});
    struct Case {
        float v, interval;
    };
    for (const Case& c : {Case{-3, 1}, Case{0, 1}, Case{0.5f, 1}, Case{1, 1}, Case{1.01f, 2}, Case{2.5f, 2},
                          Case{3, 3}, Case{4, 3}, Case{7.9f, 4}, Case{8, 4}, Case{9, 4}, Case{std::nanf(""), 4}})
        EXPECT_EQ(BasGridBased::FindGridIntervalX(c.v), c.interval) << c.v;
}

namespace {

bool sameNet(const Net& a, const Net& b) {
    if (a.Nk != b.Nk || a.NE != b.NE) return false;
    for (int k = 1; k <= a.Nk; ++k)
        if (a.X[k] != b.X[k] || a.Y[k] != b.Y[k]) return false;
    for (int e = 1; e <= a.NE; ++e)
        for (int j = 1; j <= 4; ++j)
            if (a.E[e].Node[j] != b.E[e].Node[j]) return false;
    return true;
}

std::string refusal(const GridInput& in) {
    try {
        generateOnGrid(in);
    } catch (const MeshInputError& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// A raster or a boundary far beyond the border (a value of 9102 m by a
// 10 m x 8 m slab) gives the net of the border alone: line boundaries are
// clipped to the border's extent, a raster is taken from the line at or
// before the border; what has no part inside is refused, naming its values
// in the unit shown. The grid stays that of the slab (no line beyond it).
TEST(GridBased, BoundariesAndRasterBeyondTheBorderAreClippedOrRefused) {
    GridInput base;
    base.border = meshtest::rectangle(0, 0, 10, 8);
    base.openings = {meshtest::rectangle(2, 2, 4, 3)};
    base.type = MeshGenerationTypes::GridBased_III;

    struct Clipped {
        const char* what;
        std::function<void(GridInput&)> far, near;  // the input, and the same clipped by hand
    };
    // (1, 1) to (2, 9102) leaves the extent at y = 8, x = 1 + 7 / 9101.
    const float xAt8 = static_cast<float>(1 + 7.0 / 9101);
    const std::vector<Clipped> clipped = {
        {"a line boundary to y = 9102",
         [](GridInput& g) { g.lineBoundaries = {{{1, 1}, {2, 9102}}}; },
         [&](GridInput& g) { g.lineBoundaries = {{{1, 1}, {xAt8, 8}}}; }},
        {"a line boundary from x = -9102 to x = 9102",
         [](GridInput& g) { g.lineBoundaries = {{{-9102, 5}, {9102, 5}}}; },
         [](GridInput& g) { g.lineBoundaries = {{{0, 5}, {10, 5}}}; }},
        {"a raster far below the border",
         [](GridInput& g) { g.xLines = {-9102, -9101}, g.yLines = {-9102, -9101.5f}; },
         [](GridInput& g) {
             g.xLines = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
             g.yLines = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 5.5f, 6, 6.5f, 7, 7.5f, 8};
         }},
    };
    for (const Clipped& c : clipped) {
        SCOPED_TRACE(c.what);
        GridInput far = base, near = base;
        c.far(far);
        c.near(near);
        generateOnGrid(near);
        const Net expected = meshtest::workNet();
        const std::vector<float> nearX = BasGridBased::UsedGridX(), nearY = BasGridBased::UsedGridY();
        generateOnGrid(far);
        const Net got = meshtest::workNet();
        EXPECT_TRUE(sameNet(got, expected)) << got.Nk << " nodes, " << got.NE << " elements against " << expected.Nk
                                            << ", " << expected.NE;
        EXPECT_EQ(meshtest::conformityFaults(got, true), "");
        for (int k = 1; k <= got.Nk; ++k)
            EXPECT_TRUE(got.X[k] >= 0 && got.X[k] <= 10 && got.Y[k] >= 0 && got.Y[k] <= 8) << "node " << k;
        EXPECT_LE(BasGridBased::UsedGridX().size(), nearX.size() + 1) << "no grid line far beyond the border";
        EXPECT_LE(BasGridBased::UsedGridY().size(), nearY.size() + 1);
    }

    struct Refused {
        const char* what;
        std::function<void(GridInput&)> input;
        std::vector<std::string> named;  // in the message
    };
    const std::vector<Refused> refused = {
        {"a point boundary at y = 9102", [](GridInput& g) { g.points = {{5, 5}, {5, 9102}}; },
         {"النقطة رقم 2", "(5، 9102) [م]", "(10، 8)"}},
        {"an opening reaching y = 9102",
         [](GridInput& g) { g.openings.push_back(meshtest::rectangle(6, 2, 7, 9102)); },
         {"الفتحة رقم 2", "9102"}},
        {"a line boundary wholly beyond the border", [](GridInput& g) { g.lineBoundaries = {{{20, 1}, {9102, 7}}}; },
         {"الخط رقم 1", "(20، 1)", "(9102، 7)"}},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        GridInput in = base;
        r.input(in);
        const std::string text = refusal(in);
        ASSERT_FALSE(text.empty()) << "refused";
        for (const std::string& part : r.named) EXPECT_NE(text.find(part), std::string::npos) << text;
    }
    // In feet the values are named as the user reads them.
    MeshWorkArrays& w = MeshWork();
    w.StrUnit_LengthSymb = "[قدم]";
    w.dblUnit_LengthFactor = 3.28083989501312;
    GridInput in = base;
    in.points = {{5, 9102}};
    const std::string text = refusal(in);
    EXPECT_NE(text.find("(" + kalder::shortestSingleText(5 * 3.28083989501312) + "، " +
                        kalder::shortestSingleText(9102 * 3.28083989501312) + ") [قدم]"),
              std::string::npos)
        << text;
    w.StrUnit_LengthSymb.clear();
    w.dblUnit_LengthFactor = 1;
}

namespace {

// A raster stored from 0.6 in steps of 1 under a border 0..10 (as a ".PL8"
// holds it): the line added below the first one lies a step before it, every
// type meshes the whole slab and every node is a corner of an element.
TEST(GridBased, RasterStartingAboveTheBorderMeshesTheWholeSlab) {
    for (const MeshGenerationTypes t : {MeshGenerationTypes::GridBased_Rect, MeshGenerationTypes::GridBased_I,
                                        MeshGenerationTypes::GridBased_II, MeshGenerationTypes::GridBased_III,
                                        MeshGenerationTypes::GridBased_IV}) {
        SCOPED_TRACE(enumValue(t));
        GridInput in;
        in.border = meshtest::rectangle(0, 0, 10, 10);
        in.type = t;
        for (int k = 0; k <= 10; ++k) {
            in.xLines.push_back(0.6f + static_cast<float>(k));
            in.yLines.push_back(0.6f + static_cast<float>(k));
        }
        const Net n = generateOnGrid(in);
        const std::vector<float> gx = BasGridBased::UsedGridX();
        ASSERT_FALSE(gx.empty());
        EXPECT_FLOAT_EQ(gx[0], -0.4f);
        EXPECT_NEAR(totalArea(n), 100.0, 1e-3);
        std::vector<int> used(static_cast<size_t>(n.Nk) + 1, 0);
        for (int i = 1; i <= n.NE; ++i)
            for (int j = 1; j <= enumValue(n.E[i].Type); ++j) used[static_cast<size_t>(n.E[i].Node[j])] = 1;
        for (int k = 1; k <= n.Nk; ++k) EXPECT_EQ(used[static_cast<size_t>(k)], 1) << "node " << k;
        for (int i = 1; i <= n.NE; ++i) EXPECT_GT(meshtest::signedArea(n, n.E[i]), 0) << "element " << i;
    }
}

}  // namespace
