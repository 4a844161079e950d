// Element contours: level lines on a linear field, neighbouring elements'
// pieces meeting, colour bands covering each element once, and the calls the
// library records into a device context.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cmath>
#include <map>
#include <random>
#include <sstream>

#include "contour/core/cls_contour.h"
#include "contour/core/contour_geometry.h"
#include "platform/gdi/gdi.h"

namespace {

using contour::Corner;
using contour::Pt;

// z = a x + b y + c0
constexpr double a = 0.37, b = -1.21, c0 = 2.5;
// On a linear field, interpolation along the sides and the averaged middle points are exact up to
// rounding, so results can be compared with this function directly.
double field(double x, double y) { return a * x + b * y + c0; }

// A distorted 6 x 5 net of quadrilaterals, every second cell split into two
// triangles, node coordinates jittered.
struct Net {
    std::vector<Pt> nodes;
    std::vector<std::vector<int>> elements;
};
// The fixed seed makes the net repeatable. It has 7 x 6 = 42 nodes and 30 cells: 15 stay
// quadrilaterals and 15 are split, which gives 45 elements.
Net makeNet() {
    Net net;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const int nx = 6, ny = 5;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            // Border nodes stay in place so that the outline remains the rectangle 0..6 by 0..5,
            // on which the border check of the first test relies. A jitter of at most 0.3 keeps
            // neighbouring nodes in order.
            const bool border = i == 0 || j == 0 || i == nx || j == ny;
            net.nodes.push_back({i * 1.0 + (border ? 0 : jitter(rng)), j * 1.0 + (border ? 0 : jitter(rng))});
        }
    // Nodes are numbered row by row from 0, seven to a row: id(2, 1) = 9.
    auto id = [&](int i, int j) { return j * (nx + 1) + i; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int n1 = id(i, j), n2 = id(i + 1, j), n3 = id(i + 1, j + 1), n4 = id(i, j + 1);
            // Quadrilaterals are divided into a fan round their middle point and triangles are
            // used as they are, so the mix exercises both ways and the sides between them.
            if ((i + j) % 2 == 0) net.elements.push_back({n1, n2, n3, n4});
            else {
                net.elements.push_back({n1, n2, n3});
                net.elements.push_back({n1, n3, n4});
            }
        }
    return net;
}

std::vector<Corner> corners(const Net& net, const std::vector<int>& e) {
    std::vector<Corner> c;
    for (int n : e) c.push_back({net.nodes[n].x, net.nodes[n].y, field(net.nodes[n].x, net.nodes[n].y)});
    return c;
}

double area(const std::vector<Corner>& e) {
    std::vector<Pt> p;
    for (const auto& c : e) p.push_back({c.x, c.y});
    // The absolute value makes the result independent of the direction in which the corners run.
    return std::fabs(contour::signedArea(p));
}

TEST(ContourElement, LinearFieldPiecesLieOnTheirLevelAndMeetAcrossSides) {
    const Net net = makeNet();
    // The field runs from -3.55 at (0, 5) to 4.72 at (6, 0), so each of these levels crosses the
    // net. The level 2.5 passes exactly through the corner node (0, 0).
    for (double level : {-3.1, -1.0, 0.0, 0.5, 1.7, 2.5}) {
        SCOPED_TRACE(level);
        std::vector<Pt> ends;
        int pieces = 0;
        for (const auto& e : net.elements) {
            for (const auto& p : contour::elementLevelPieces(corners(net, e), level)) {
                ++pieces;
                for (const Pt& q : p) {
                    EXPECT_NEAR(field(q.x, q.y), level, 1e-9);
                    ends.push_back(q);
                }
            }
        }
        ASSERT_GT(pieces, 0);
        // Every piece end on an inner element side is met by a piece end of the
        // neighbour (or of the next fan triangle): ends pair up except on the border.
        for (const Pt& q : ends) {
            const bool onBorder = std::fabs(q.x) < 1e-12 || std::fabs(q.y) < 1e-12 || std::fabs(q.x - 6) < 1e-12 ||
                                  std::fabs(q.y - 5) < 1e-12;
            if (onBorder) continue;
            int met = 0;
            // The loop also finds q itself, so a count of 2 means at least one other end lies
            // there. The tolerance is needed because neighbours may walk a shared side in opposite
            // directions and round differently.
            for (const Pt& r : ends)
                if (std::hypot(q.x - r.x, q.y - r.y) < 1e-9) ++met;
            EXPECT_GE(met, 2) << q.x << " " << q.y;
        }
    }
}

TEST(ContourElement, ColourBandsCoverEachElementOnce) {
    const Net net = makeNet();
    // Levels as the contour graphic uses them: the first band lowered and the
    // last raised by ten intervals, so every value lies in one band.
    std::vector<double> levels;
    // Fourteen levels from -4 to 4.45 bound thirteen bands. The field reaches 4.72, so without the
    // raised last band the area near (6, 0) would stay uncovered.
    for (int k = 0; k <= 13; ++k) levels.push_back(-4 + k * 0.65);
    for (const auto& e : net.elements) {
        const auto c = corners(net, e);
        double covered = 0;
        for (size_t i = 1; i < levels.size(); ++i) {
            double lo = levels[i - 1], hi = levels[i];
            if (i == 1) lo -= 10 * 0.65;
            if (i + 1 == levels.size()) hi += 10 * 0.65;
            for (const auto& poly : contour::elementBandPolygons(c, lo, hi)) {
                // Corners that appear twice in a band polygon add nothing to the shoelace sum, so
                // they need no removal.
                const double s = contour::signedArea(poly);
                covered += std::fabs(s);
                for (const Pt& q : poly) {
                    const double z = field(q.x, q.y);
                    EXPECT_GE(z, lo - 1e-9);
                    EXPECT_LE(z, hi + 1e-9);
                }
            }
        }
        EXPECT_NEAR(covered, area(c), 1e-9 * std::max(1.0, area(c)));
    }
}

// A quadrilateral's middle value is (2 z1 + z2 + 2 z3 + z4) / 6: the mean of
// the middle values of triangles 1-2-3 and 1-3-4.
TEST(ContourElement, QuadMiddlePoint) {
    // Triangle 1-2-3 has the middle value (1 + 4 + 2) / 3 = 7/3 and triangle 1-3-4 has (1 + 2 + 9)
    // / 3 = 4; their mean is 19/6, whereas the plain mean of the corners would be 4.
    const std::vector<Corner> q{{0, 0, 1}, {10, 0, 4}, {10, 10, 2}, {0, 10, 9}};
    const Corner m = contour::polygonMiddlePoint(q);
    EXPECT_NEAR(m.x, 5, 1e-12);
    EXPECT_NEAR(m.y, 5, 1e-12);
    EXPECT_NEAR(m.z, (2 * 1 + 4 + 2 * 2 + 9) / 6.0, 1e-12);
    ClsContour cc;
    float xm = 0, ym = 0, zm = 0;
    // ClsContour takes its corner arrays counted from 1, so the leading 0 in each list is an
    // unused place, not a corner.
    cc.GetPolygonMiddlePoint({0, 0, 10, 10, 0}, {0, 0, 0, 10, 10}, {0, 1, 4, 2, 9}, xm, ym, zm);
    EXPECT_FLOAT_EQ(zm, 19.0f / 6);
}

TEST(ContourElement, TriangleIntersectionCases) {
    using T = contour::Triangle;
    // Level 5 crosses side 1 (0 to 10) and side 3 (10 to 0), while side 2 is constant at 10. The
    // most recent side comes first, hence 3 before 1.
    const T t1{Corner{0, 0, 0}, Corner{10, 0, 10}, Corner{0, 10, 10}};
    auto r = contour::levelIntersections(t1, 5);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.k[0], 3);
    EXPECT_EQ(r.k[1], 1);
    // Here the level passes through corner 2, which ends side 1 and begins side 2, so that point
    // is found twice and the count is 3.
    const T t2{Corner{0, 0, 0}, Corner{10, 0, 5}, Corner{0, 10, 10}};
    r = contour::levelIntersections(t2, 5);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ((std::array<int, 3>{r.k[0], r.k[1], r.k[2]}), (std::array<int, 3>{3, 2, 1}));
    auto p = contour::levelPieces(t2, 5);
    ASSERT_EQ(p.size(), 2u);  // the second of zero length at corner 2
    EXPECT_DOUBLE_EQ(p[1][0].x, 10);
    EXPECT_DOUBLE_EQ(p[1][1].x, 10);
    // Side 1 lies wholly on the level, and one piece ending at corner 2 is expected.
    const T t3{Corner{0, 0, 5}, Corner{10, 0, 5}, Corner{0, 10, 9}};
    p = contour::levelPieces(t3, 5);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_DOUBLE_EQ(p[0][1].x, 10);
    // band 4..6 on values 0, 10, 10: a strip across the triangle
    const auto poly = contour::bandPolygon(t1, 4, 6);
    // Side 1 enters the band at x = 4 and leaves at x = 6, side 2 stays outside at 10, and side 3
    // runs back down from y = 6 to y = 4.
    ASSERT_EQ(poly.size(), 4u);
    EXPECT_DOUBLE_EQ(poly[0].x, 4);
    EXPECT_DOUBLE_EQ(poly[1].x, 6);
    EXPECT_DOUBLE_EQ(poly[2].y, 6);
    EXPECT_DOUBLE_EQ(poly[3].y, 4);
    // all inside: the corners twice each
    EXPECT_EQ(contour::bandPolygon(t1, -1, 11).size(), 6u);
    EXPECT_TRUE(contour::bandPolygon(t1, 20, 30).empty());
}

// Each test draws into a metafile and reads the recorded calls back as text. calls() closes the
// metafile, so it comes after the drawing and can be used once per test.
class ContourRecorded : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QGuiApplication keeps references to argc and argv, so they must live as long as it does;
        // the application is created once and shared by the tests.
        static int argc = 1;
        static char name[] = "contour_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override { dc_ = gdi::CreateMetaFile(); }
    void TearDown() override {
        if (dc_) gdi::DeleteMetaFile(gdi::CloseMetaFile(dc_));
    }
    std::vector<std::string> calls() {
        const int32_t hmf = gdi::CloseMetaFile(dc_);
        // Zero tells TearDown() that the handle has already been closed.
        dc_ = 0;
        std::vector<std::string> out;
        for (const auto& c : gdi::EnumMetaFile(hmf)) {
            std::ostringstream s;
            s << gdi::MetaFunctionName(c.function);
            for (int32_t p : c.params) s << ' ' << p;
            if (!c.text.empty()) s << " \"" << c.text << '"';
            if (gdi::MetaFunctionName(c.function) == "CreateFont") s << " esc " << c.font.escapement;
            out.push_back(s.str());
        }
        gdi::DeleteMetaFile(hmf);
        return out;
    }
    int32_t dc_ = 0;
};

int count(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this counts the calls
    // whose text begins with the prefix.
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
}

TEST_F(ContourRecorded, LevelLineOfATriangleIsRoundedToTheDevice) {
    ClsContour c;
    c.DrawElementContour(dc_, {0, 0, 10, 0}, {0, 0, 0, 10}, {0, 0, 10, 10}, ContourDrawOrNumbering::ContourDrawing, 5,
                         0, "", 0);
    const auto k = calls();
    ASSERT_EQ(count(k, "MoveTo"), 1);
    EXPECT_EQ(count(k, "LineTo"), 1);
    for (const auto& s : k) {
        if (s.rfind("MoveTo", 0) == 0) {
            EXPECT_EQ(s, "MoveTo 0 5");
        }
        if (s.rfind("LineTo", 0) == 0) {
            EXPECT_EQ(s, "LineTo 5 0");
        }
    }
}

TEST_F(ContourRecorded, ElementsAboveOrBelowDrawNothingAndCountNoLabel) {
    ClsContour c;
    // The first element lies wholly above level 5, the second wholly below the band from 5 to 9,
    // whose upper bound is passed first. Even with a writing factor of 1 no label is counted.
    c.DrawElementContour(dc_, {0, 0, 10, 10, 0}, {0, 0, 0, 10, 10}, {0, 6, 7, 8, 9},
                         ContourDrawOrNumbering::ContourNumbering, 5, 0, "5", 1);
    c.DrawElementContour(dc_, {0, 0, 10, 10, 0}, {0, 0, 0, 10, 10}, {0, 1, 2, 3, 4},
                         ContourDrawOrNumbering::ContourPainting, 9, 5, "", 0);
    const auto k = calls();
    EXPECT_EQ(count(k, "TextOut"), 0);
    EXPECT_EQ(count(k, "Polygon"), 0);
    EXPECT_EQ(c.LabelCounter, 0);
}

TEST_F(ContourRecorded, QuadInsideTheBandIsOnePolygon) {
    ClsContour c;
    c.DrawElementContour(dc_, {0, 0, 10, 10, 0}, {0, 0, 0, 10, 10}, {0, 1, 2, 3, 4},
                         ContourDrawOrNumbering::ContourPainting, 5, 0, "", 0);
    const auto k = calls();
    ASSERT_EQ(count(k, "Polygon"), 1);
    for (const auto& s : k)
        if (s.rfind("Polygon", 0) == 0) {
            // The four corners in order show that the element was painted whole, not as four fan
            // triangles.
            EXPECT_NE(s.find("0 0 10 0 10 10 0 10"), std::string::npos) << s;
        }
}

// WritingFactor 3 on a new object: of six candidates the 3rd and the 5th get labels.
TEST_F(ContourRecorded, LabelsEveryWritingFactorPieceTurnedAlongIt) {
    ClsContour c;
    c.SetContourFontData("Arial", 0, 400, false, false, false, 12);
    // The count of candidates is kept in the object between calls, so one ClsContour has to serve
    // all six.
    for (int i = 0; i < 6; ++i)
        c.DrawElementContour(dc_, {0, 0, 100, 0}, {0, 0, 0, 100}, {0, 0, 10, 10},
                             ContourDrawOrNumbering::ContourNumbering, 5, 0, "5.0", 3);
    const auto k = calls();
    EXPECT_EQ(count(k, "TextOut"), 2);
    EXPECT_EQ(c.LabelCounter, 2);
    // The piece from (0, 50) to (50, 0): angle = atan(-50 / 50) = -45 degrees, e = 45.
    int fonts = 0;
    // The escapement is in tenths of a degree, so 45 degrees appear as 450. Each label makes its
    // own turned font, and the two DeleteObject calls show that both are released.
    for (const auto& s : k) fonts += s.rfind("CreateFont", 0) == 0 && s.find("esc 450") != std::string::npos;
    EXPECT_EQ(fonts, 2);
    EXPECT_EQ(count(k, "DeleteObject"), 2);
}

}  // namespace
