// The 3D surface renderer: scene building, plane and orientation tests,
// shading and drawing.
#include "analysis/three_d/cls3d_graphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/three_d/three_d_internal.h"
#include "common/drawing/cls_kal_graphic.h"
#include "platform/core/vb_error.h"

namespace three_d {

// Turns scene vertices into the view, derives the planes and winding of polygons, and shades and
// paints surfaces through GDI. DrawSurface is the entry to painting: when the light has changed it
// runs ShadeSurfaces, which turns the light with RotatVec3 and takes normals from PlanParameter,
// and then it paints from the stored colours. No scene is kept between calls; rotation angles,
// scale factor and target device are read from shared statics of the drawing layer. The checked
// helpers at the top also serve the surface splitting, and they throw VbError when an index or a
// number leaves its range.
int32_t roundEven(double v) {
    if (!std::isfinite(v)) throw plat::VbError(plat::kErrOverflow, "Overflow");
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    // The range is tested after rounding, so 2147483647.4 still passes while 2147483647.5 throws.
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) throw plat::VbError(plat::kErrOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

// Index 0 passes, since only the bounds of the vector are tested. The reference dies when the list
// is resized, so code that appends vertices must copy the value first.
const Vec3& vertexAt(const std::vector<Vec3>& list, int32_t k) {
    if (k < 0 || static_cast<size_t>(k) >= list.size())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    return list[static_cast<size_t>(k)];
}

// Both arrays need Count + 1 entries because slot 0 is unused. After this check a caller may index
// Vert and Edge from 1 to Count without further tests.
void checkSurface(const FVertex& s) {
    if (s.Count < 0 || s.Vert.size() < static_cast<size_t>(s.Count) + 1 ||
        s.Edge.size() < static_cast<size_t>(s.Count) + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
}

// Sizes 0 and 1 both give 0, so a loop from 1 to this bound does nothing for a list without
// elements. Handling 0 apart keeps the unsigned size - 1 from wrapping.
int32_t upperBound(size_t size) { return size == 0 ? 0 : static_cast<int32_t>(size - 1); }

// Keeps indices in the signed 16-bit range although they are stored in 32 bits. The parameter is
// 64 bits wide so that callers can add two indices without overflow before the test.
void check16(int64_t v) {
    if (v > 32767 || v < -32768) throw plat::VbError(plat::kErrOverflow, "Overflow");
}

}  // namespace three_d

using namespace three_d;

namespace {

// Slightly below pi / 180: 90 degrees becomes 1.570788, whose cosine is about 0.000008 instead of
// 0. Quarter turns therefore leave tiny remainders in the coordinates.
constexpr double kDeg = 0.0174532;  // the degree factor of the drawing layer

}  // namespace

void Cls3dGraphics::SetVec3(Vec3& Vertx1, double x1, double y1, double z1) { Vertx1 = Vec3{x1, y1, z1}; }

// The caller sizes the list and each Vert (at least 5 entries) beforehand; only Vert is written
// here, not Count or Edge. With nstartVetx 8 and points 1, 2, 3, 4 the surface refers to vertices
// 9 to 12.
void Cls3dGraphics::AddSurfaceVertex(int32_t& Pl, int32_t nstartVetx, std::vector<FVertex>& SurfaceVertexAdd,
                                     int32_t pt1, int32_t pt2, int32_t pt3, int32_t pt4) {
    check16(static_cast<int64_t>(Pl) + 1);
    const int32_t pl = Pl + 1;
    Pl = pl;
    if (pl < 0 || static_cast<size_t>(pl) >= SurfaceVertexAdd.size())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    FVertex& s = SurfaceVertexAdd[static_cast<size_t>(pl)];
    if (s.Vert.size() < 5) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    const int32_t pts[4] = {pt1, pt2, pt3, pt4};
    for (int k = 0; k < 4; ++k) {
        check16(static_cast<int64_t>(nstartVetx) + pts[k]);
        s.Vert[static_cast<size_t>(k + 1)] = nstartVetx + pts[k];
    }
}

void Cls3dGraphics::RotatVec3(const Vec3& Vertx1, Vec3& Vertx2) {
    const double f = 100.0 * static_cast<double>(VORNAGraphicClass::StoredAdjustmentFactor());
    // All three inputs are read before Vertx2 is written, so both arguments may be the same
    // object.
    const double px = f * Vertx1.X, py = f * Vertx1.Y, pz = f * Vertx1.Z;
    const double tx = VORNAGraphicClass::x_Rotation * kDeg, ty = VORNAGraphicClass::y_Rotation * kDeg,
                 tz = VORNAGraphicClass::Z_Rotation * kDeg;
    const double cx = std::cos(tx), sx = std::sin(tx), cy = std::cos(ty), sy = std::sin(ty), cz = std::cos(tz),
                 sz = std::sin(tz);
    // The product of three turns: about Y first, then Z, then X. Changing that order changes the
    // view whenever more than one angle is set.
    Vertx2.X = cz * cy * px - sz * py + cz * sy * pz;
    Vertx2.Y = (cx * cy * sz + sx * sy) * px + cx * cz * py + (cx * sy * sz - sx * cy) * pz;
    Vertx2.Z = (sx * cy * sz - cx * sy) * px + sx * cz * py + (cx * cy + sx * sy * sz) * pz;
}

// The normal is the cross product of p2 - p1 and p3 - p1, so the corner order decides which way it
// points. Points on the plane satisfy Normal . p = H: corners (0,0,5), (1,0,5), (0,1,5) give
// normal (0,0,1) and H 5. With fewer than three corners only H is set and Normal keeps its former
// value.
void Cls3dGraphics::PlanParameter(const std::vector<Vec3>& VertTemp, const FVertex& SurfaceVertex,
                                  PlaneData& PlanPar) {
    if (SurfaceVertex.Count <= 2) {
        PlanPar.H = 0;
        return;
    }
    if (SurfaceVertex.Vert.size() < 4) throw plat::VbError(plat::kErrSubscriptOutOfRange, "Subscript out of range");
    const Vec3& p1 = vertexAt(VertTemp, SurfaceVertex.Vert[1]);
    const Vec3& p2 = vertexAt(VertTemp, SurfaceVertex.Vert[2]);
    const Vec3& p3 = vertexAt(VertTemp, SurfaceVertex.Vert[3]);
    const double nx = (p2.Y - p1.Y) * (p3.Z - p1.Z) - (p2.Z - p1.Z) * (p3.Y - p1.Y);
    const double ny = (p2.Z - p1.Z) * (p3.X - p1.X) - (p2.X - p1.X) * (p3.Z - p1.Z);
    const double nz = (p2.X - p1.X) * (p3.Y - p1.Y) - (p2.Y - p1.Y) * (p3.X - p1.X);
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Three corners on one line have a zero cross product; a factor of 1 avoids the division by
    // zero and leaves Normal and H at 0.
    const double k = len == 0 ? 1.0 : 1.0 / len;
    PlanPar.Normal = Vec3{k * nx, k * ny, k * nz};
    PlanPar.H = static_cast<float>(k * (p1.X * nx + p1.Y * ny + p1.Z * nz));
}

// A triangle is decided by the sign of one cross product. A larger polygon may be concave, so the
// sign at its first real corner is checked against a region of the whole outline. Fewer than three
// corners count as clockwise.
int16_t Cls3dGraphics::Orientation(int32_t NVertx, const std::vector<Vec3>& VertTemp) {
    if (NVertx < 3) return -1;
    double v = 0;
    if (NVertx == 3) {
        const Vec3 &a = vertexAt(VertTemp, 1), &b = vertexAt(VertTemp, 2), &c = vertexAt(VertTemp, 3);
        v = static_cast<float>((c.Y - a.Y) * (b.X - a.X) - (c.X - a.X) * (b.Y - a.Y));
    } else {
        double m = 0;
        for (int32_t i = 1; i <= NVertx; ++i) {
            const Vec3& p = vertexAt(VertTemp, i);
            m = std::max({m, std::fabs(p.X), std::fabs(p.Y)});
        }
        if (m == 0) m = 1;
        // Regions need integer points, so the largest coordinate is stretched to 10000 to keep
        // precision, unless the cap is lower: a maximum of 250 gives a scale of 40.
        double s = static_cast<float>(10000.0 / m);
        const float cap = static_cast<float>(100.0 * VORNAGraphicClass::StoredAdjustmentFactor());
        if (s > cap) s = cap;
        std::vector<gdi::Point> pts(static_cast<size_t>(NVertx) + 1);
        for (int32_t i = 1; i <= NVertx; ++i) {
            const Vec3& p = VertTemp[static_cast<size_t>(i)];
            pts[static_cast<size_t>(i)] = gdi::Point{roundEven(p.X * s), roundEven(p.Y * s)};
        }
        const gdi::HRGN rgn = gdi::CreatePolygonRgn(pts.data() + 1, NVertx, gdi::ALTERNATE);
        for (int32_t i = 3; i <= NVertx; ++i) {
            const gdi::Point a = pts[static_cast<size_t>(i - 2)], b = pts[static_cast<size_t>(i - 1)],
                             c = pts[static_cast<size_t>(i)];
            const int64_t cr = static_cast<int64_t>(c.y - a.y) * (b.x - a.x) - static_cast<int64_t>(c.x - a.x) * (b.y - a.y);
            v = static_cast<double>(cr);
            // Corners on one line say nothing about the turn, so the next triple is tried. If
            // every triple is like this, v stays 0 and so does the result.
            if (std::fabs(v) <= 0.000001) continue;
            gdi::Point q{roundEven((a.x + c.x) / 2.0), roundEven((a.y + c.y) / 2.0)};
            for (;;) {
                // Walks from the middle of a-c towards b, halving the distance each time. Landing
                // inside the region means b bulges outwards and its sign holds.
                q = gdi::Point{roundEven((b.x + q.x) / 2.0), roundEven((b.y + q.y) / 2.0)};
                const float d = static_cast<float>(
                    std::sqrt(static_cast<double>(q.y - b.y) * (q.y - b.y) + static_cast<double>(q.x - b.x) * (q.x - b.x)));
                // Almost at b without meeting the region: b is a notch, where the outline turns
                // against its overall direction, so the sign is reversed.
                if (d < 2) {
                    v = -v;
                    break;
                }
                if (gdi::PtInRegion(rgn, q.x, q.y)) break;
            }
            break;
        }
        gdi::DeleteObject(rgn);
    }
    if (v < -0.000001) return -1;
    if (v > 0.000001) return 1;
    return 0;
}

// The point itself is not tested, so one just outside the region still counts if a diagonal
// neighbour is inside.
bool Cls3dGraphics::PtInRegionPrivate(gdi::HRGN hRgn, int32_t X, int32_t Y) {
    const bool a = gdi::PtInRegion(hRgn, X - 1, Y - 1);
    const bool b = gdi::PtInRegion(hRgn, X + 1, Y - 1);
    const bool c = gdi::PtInRegion(hRgn, X + 1, Y + 1);
    const bool d = gdi::PtInRegion(hRgn, X - 1, Y + 1);
    return a || b || c || d;
}

void Cls3dGraphics::ShadeSurfaces(const Vec3& LightVector, const std::vector<Vec3>& Vertx,
                                  std::vector<FVertex>& SurfaceVertex) {
    Vec3 l;
    // Only the light is turned here; the normals come from Vertx as passed, so those vertices must
    // already be in view coordinates.
    RotatVec3(LightVector, l);
    const int32_t nS = upperBound(SurfaceVertex.size());
    std::vector<float> d(static_cast<size_t>(nS) + 1, 0.0f);
    std::map<int32_t, std::pair<float, float>> range;  // base colour -> (dmin, dmax), both from 0
    for (int32_t j = 1; j <= nS; ++j) {
        FVertex& s = SurfaceVertex[static_cast<size_t>(j)];
        PlaneData p;
        PlanParameter(Vertx, s, p);
        d[static_cast<size_t>(j)] = static_cast<float>(l.X * p.Normal.X + l.Y * p.Normal.Y + l.Z * p.Normal.Z);
        auto [it, fresh] = range.try_emplace(s.NTyColor, 0.0f, 0.0f);
        it->second.first = std::min(it->second.first, d[static_cast<size_t>(j)]);
        it->second.second = std::max(it->second.second, d[static_cast<size_t>(j)]);
    }
    for (int32_t j = 1; j <= nS; ++j) {
        FVertex& s = SurfaceVertex[static_cast<size_t>(j)];
        const auto [dmin, dmax] = range[s.NTyColor];
        // Brightness is relative to surfaces of the same base colour: values -1, 1 and 3 give
        // about 0, 0.5 and 1. The small addend prevents 0 / 0 when all values are 0, which yields
        // black.
        const double t = (static_cast<double>(d[static_cast<size_t>(j)]) - dmin) /
                         (static_cast<double>(dmax) - dmin + 0.000001);
        const int64_t c = s.NTyColor;
        // Splits red + 256 * green + 65536 * blue: 197121 gives blue 3, green 2, red 1. A negative
        // colour ends up wholly in red and is clamped to 0.
        const int64_t blue = c >= 65536 ? c / 65536 : 0;
        const int64_t r = c - 65536 * blue;
        const int64_t green = r >= 256 ? r / 256 : 0;
        const int64_t red = r - 256 * green;
        auto ch = [t](int64_t v) {
            const double x = std::nearbyint(static_cast<double>(v) * t);
            return static_cast<int32_t>(std::clamp(x, 0.0, 255.0));
        };
        // NTyColor stays untouched, so shading again starts from the base colour and does not
        // darken the last result.
        s.Color = ch(red) + 256 * ch(green) + 65536 * ch(blue);
    }
}

void Cls3dGraphics::DrawSurface(bool ColourElementgrupFlag, bool ElementBoundaryFlag, bool& BlnLightChange,
                                const Vec3& LightVector, const std::vector<Vec3>& Vertx,
                                std::vector<FVertex>& SurfaceVertex) {
    if (BlnLightChange) {
        ShadeSurfaces(LightVector, Vertx, SurfaceVertex);
        BlnLightChange = false;
    }
    // With both flags off the surfaces are still filled.
    const bool fill = ColourElementgrupFlag || !ElementBoundaryFlag;
    const bool edges = ElementBoundaryFlag;
    const int32_t nS = upperBound(SurfaceVertex.size());
    std::vector<gdi::Point> pts;
    for (int32_t i = 1; i <= nS; ++i) {
        const FVertex& s = SurfaceVertex[static_cast<size_t>(i)];
        checkSurface(s);
        pts.resize(static_cast<size_t>(s.Count));
        for (int32_t k = 1; k <= s.Count; ++k) {
            const Vec3& p = vertexAt(Vertx, s.Vert[static_cast<size_t>(k)]);
            pts[static_cast<size_t>(k - 1)] = gdi::Point{roundEven(p.X), roundEven(p.Y)};
        }
        // Fill and edges are drawn surface by surface, so later surfaces also cover the edges of
        // earlier ones.
        if (fill) {
            const gdi::HBRUSH br = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(s.Color));
            if (br != 0) {
                const gdi::HGDIOBJ old = gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, br);
                gdi::Polygon(ClsKalGraphic::TargetDevice_hDC, pts.data(), s.Count);
                // The old brush must go back first, because GDI cannot delete an object properly
                // while it is selected.
                gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, old);
                gdi::DeleteObject(br);
            }
        }
        if (edges && s.Count > 0) {
            gdi::MoveToEx(ClsKalGraphic::TargetDevice_hDC, pts[0].x, pts[0].y);
            for (int32_t j = 2; j <= s.Count; ++j) {
                const gdi::Point& p = pts[static_cast<size_t>(j - 1)];
                // Edge(j - 1) describes the line from corner j - 1 to corner j; an inner edge only
                // moves the pen.
                if (s.Edge[static_cast<size_t>(j - 1)] == EdgeType::InnerEdge)
                    gdi::MoveToEx(ClsKalGraphic::TargetDevice_hDC, p.x, p.y);
                else
                    gdi::LineTo(ClsKalGraphic::TargetDevice_hDC, p.x, p.y);
            }
            if (s.Edge[static_cast<size_t>(s.Count)] == EdgeType::OuterEdge)
                gdi::LineTo(ClsKalGraphic::TargetDevice_hDC, pts[0].x, pts[0].y);
        }
    }
}
