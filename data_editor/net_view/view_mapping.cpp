// View extents, the logical window, the window mapping, cursor mapping,
// snapping, node search and line hit regions.
#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/mesh_files.h"
#include "data_editor/net_view/net_view.h"
#include "files/readers/cls_read_files.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/lib/cls_arc_lib.h"

namespace Graphik {

namespace {

gdi::HDC windowDc_ = 0;
int32_t clientW_ = 0, clientH_ = 0;

// Nearest integer, halves to even.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// Gives net coordinates as they are shown: transformed when GlobalView is on, unchanged otherwise.
// Extents and snapping must both go through it to agree with the picture.
void toView(float x, float y, float& vx, float& vy) {
    if (GlobalView) {
        VORNAGraphicClass g;
        g.LocalToGlobal(x, y, vx, vy);
    } else {
        vx = x, vy = y;
    }
}

// Counts intervals, not lines: three raster lines give 2, one line gives 0 and an empty list gives
// -1. Callers therefore test for values below 1.
int32_t rasterCountX() { return static_cast<int32_t>(GLOBAL::MeshInput.xElement.size()) - 1; }
int32_t rasterCountY() { return static_cast<int32_t>(GLOBAL::MeshInput.yElement.size()) - 1; }

}  // namespace

void SetViewWindow(gdi::HDC windowDc, int32_t clientWidth, int32_t clientHeight) {
    windowDc_ = windowDc;
    clientW_ = clientWidth;
    clientH_ = clientHeight;
}
gdi::HDC ViewWindowDC() { return windowDc_; }
int32_t ClientWidth() { return clientW_; }
int32_t ClientHeight() { return clientH_; }

// Call after SetLogicalExtents, whose window extents and origin are used here. A null DC is still
// passed on as the drawing target, but no mapping is set.
void SetupViewDC() {
    ClsKalGraphic::TargetDevice_hDC = windowDc_;
    if (!windowDc_) return;
    const int32_t r = clientW_, b = clientH_;
    gdi::SetMapMode(windowDc_, gdi::MM_ISOTROPIC);
    gdi::SetROP2(windowDc_, gdi::R2_COPYPEN);
    // In isotropic mode the window extent has to be set before the viewport extent, since the
    // latter is what adjusts the scale to keep both axes equal. Zero extents are skipped because
    // they cannot define a scale.
    if (ViewExtents.WindowExtX != 0 && ViewExtents.WindowExtY != 0)
        gdi::SetWindowExtEx(windowDc_, ViewExtents.WindowExtX, ViewExtents.WindowExtY);
    // The negative y extent makes world y grow upwards. A client area of 800 by 600 gives extents
    // 775 and -575 with the origin at (5, 580), near the lower left corner. The clamps to 1 and -1
    // keep a tiny window from yielding zero or a flipped axis.
    gdi::SetViewportExtEx(windowDc_, std::max(1, r - 25), std::min(-1, 25 - b));
    gdi::SetViewportOrgEx(windowDc_, 5, b - 20);
    gdi::SetWindowOrgEx(windowDc_, ViewExtents.WindowOrgX, ViewExtents.WindowOrgY);
    if ((MouseState < kCompleteMeshBoundary || MouseState > kDrawPointBoundary) && DataKind == FENet &&
        PlotFlags.ShowRaster)
        DrawRaster();
}

// Puts the DC back to pixel units with zero origins. The handle itself is kept, so SetupViewDC can
// map it again.
void ReleaseViewDC() {
    if (!windowDc_) return;
    gdi::SetMapMode(windowDc_, gdi::MM_TEXT);
    gdi::SetViewportOrgEx(windowDc_, 0, 0);
    gdi::SetWindowOrgEx(windowDc_, 0, 0);
    ClsKalGraphic::TargetDevice_hDC = windowDc_;
}

void ExtendExtents(float x, float y) {
    auto& v = ViewExtents;
    if (v.Xmin > x) v.Xmin = x;
    // Written as a negation so that a NaN maximum is replaced by x as well; a plain less-than test
    // would keep it.
    if (!(v.Xmax >= x)) v.Xmax = x;
    if (v.Ymin > y) v.Ymin = y;
    if (!(v.Ymax >= y)) v.Ymax = y;
}

// NetBox holds untransformed node coordinates, while the symmetry margins are added to ViewExtents
// in view coordinates. With no nodes, both stay unchanged.
void ComputeNetBox() {
    using namespace GLOBAL;
    if (Nk == 0) return;
    NetBox = {XGriD.at(1), XGriD.at(1), YGriD.at(1), YGriD.at(1)};
    for (int32_t i = 2; i <= Nk; ++i) {
        NetBox.XStartGrid = std::min(NetBox.XStartGrid, XGriD.at(i));
        NetBox.XEndGrid = std::max(NetBox.XEndGrid, XGriD.at(i));
        NetBox.YStartGrid = std::min(NetBox.YStartGrid, YGriD.at(i));
        NetBox.YEndGrid = std::max(NetBox.YEndGrid, YGriD.at(i));
    }
    const auto& o = Settings().OrdinateValues;
    const float s = (o.size() > 8 ? o[8] : 0.f) * 0.1f;
    auto addRect = [](float x1, float x2, float y1, float y2) {
        // All four corners are transformed, because after the view transform any of them can be
        // the outermost one.
        const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
        for (int k = 0; k < 4; ++k) {
            float vx, vy;
            toView(xs[k], ys[k], vx, vy);
            ExtendExtents(vx, vy);
        }
    };
    const auto& b = NetBox;
    // With s = 1 and a box of 0 to 10 by 0 to 5, this reserves x from -1 to 12 and y from 0 to
    // 5.5. ISymtery 4 adds both this rectangle and the next.
    if (ISymtery == 2 || ISymtery == 4) addRect(b.XStartGrid - s, b.XEndGrid + 2 * s, b.YStartGrid, b.YEndGrid + 0.5f * s);
    if (ISymtery == 3 || ISymtery == 4) addRect(b.XStartGrid, b.XEndGrid + 0.5f * s, b.YStartGrid - s, b.YEndGrid + 2 * s);
}

void AddBoringsToExtents() {
    const auto& o = Settings().OrdinateValues;
    // The margin is a tenth of the setting but at least 1: 25 gives 2.5, while 5 or a missing
    // entry gives 1.
    const float m = std::max(1.f, (o.size() > 7 ? o[7] : 0.f) * 0.1f);
    const auto& z = GLOBAL::BoringZones;
    for (int32_t i = 1; i <= z.NB; ++i) {
        const float x = z.BoringX.at(i), y = z.BoringY.at(i);
        // BoringBox holds xmin, xmax, ymin, ymax. It only grows here, so it must be set to its
        // starting values before the call.
        BoringBox[0] = std::min(BoringBox[0], x - m);
        BoringBox[1] = std::max(BoringBox[1], x + m);
        BoringBox[2] = std::min(BoringBox[2], y - m);
        BoringBox[3] = std::max(BoringBox[3], y + m);
        ExtendExtents(x + m, y - m);
        ExtendExtents(x - m, y - m);
        ExtendExtents(x - m, y + m);
        ExtendExtents(x + m, y + m);
    }
}

// Starts from a default or the raster range, then lets the mesh border or the nodes replace it.
// The loads hook is reached only with fewer than two nodes and outside the two mesh states.
void ComputeViewExtents() {
    using namespace GLOBAL;
    try {
        auto& v = ViewExtents;
        const auto& mi = MeshInput;
        if (NetPresent || rasterCountX() <= 0 || rasterCountY() <= 0) {
            v.Xmin = 0, v.Xmax = 20, v.Ymin = 0, v.Ymax = 10;
        } else {
            v.Xmin = mi.xElement.front(), v.Xmax = mi.xElement.back();
            v.Ymin = mi.yElement.front(), v.Ymax = mi.yElement.back();
        }
        if (MouseState == kCompleteMeshBoundary || MouseState == kAutoGeneration) {
            if (!mi.border.empty()) {
                v.Xmin = v.Xmax = mi.border[0].Pt1.X;
                v.Ymin = v.Ymax = mi.border[0].Pt1.Y;
                for (const auto& s : mi.border) ExtendExtents(s.Pt1.X, s.Pt1.Y);
            }
        } else if (Nk > 1) {
            float x, y;
            toView(XGriD.at(1), YGriD.at(1), x, y);
            // Seeding both limits from the first node discards the default range; otherwise a
            // small net far from the origin would be shown with 0 to 20 included.
            v.Xmin = v.Xmax = x, v.Ymin = v.Ymax = y;
            for (int32_t i = 2; i <= Nk; ++i) {
                toView(XGriD.at(i), YGriD.at(i), x, y);
                ExtendExtents(x, y);
            }
        } else if (DataKind == Loads && AddLoadsToExtentsHook) {
            AddLoadsToExtentsHook();
        }
        ComputeNetBox();
        // A net lying on one line would give a zero extent, so each side is widened to 1 before
        // the logical window is derived from it.
        if (std::fabs(v.Xmax - v.Xmin) < 1) v.Xmax = v.Xmin + 1;
        if (std::fabs(v.Ymax - v.Ymin) < 1) v.Ymax = v.Ymin + 1;
        if (DataKind == Boring) AddBoringsToExtents();
    } catch (...) {
        GLOBAL::HandleError();
    }
}

// The order matters: the minimum uses the already enlarged maximum. A range of 0 to 20 becomes
// -1.05 to 21, because the lower margin is 5 percent of 21. Each call widens the range again.
void AddViewMargin() {
    auto& v = ViewExtents;
    v.Xmax = v.Xmax + (v.Xmax - v.Xmin) * 0.05f;
    v.Ymax = v.Ymax + (v.Ymax - v.Ymin) * 0.05f;
    v.Xmin = v.Xmin - (v.Xmax - v.Xmin) * 0.05f;
    v.Ymin = v.Ymin - (v.Ymax - v.Ymin) * 0.05f;
}

// One world unit becomes 50 logical units here, so a range of 0 to 20 gives an extent of 1000.
void SetLogicalExtents() {
    auto& v = ViewExtents;
    v.WindowExtX = roundEven((static_cast<double>(v.Xmax) - v.Xmin) * 50);
    v.WindowExtY = roundEven((static_cast<double>(v.Ymax) - v.Ymin) * 50);
    v.WindowOrgX = roundEven(static_cast<double>(v.Xmin) * 50);
    v.WindowOrgY = roundEven(static_cast<double>(v.Ymin) * 50);
}

// Compares the present width with the one last stored by SetLogicalExtents. Width 10 against a
// stored extent of 1000 gives 50; a zero extent returns 0 to avoid the division.
int32_t ZoomPercent() {
    const auto& v = ViewExtents;
    if (v.WindowExtX == 0) return 0;
    return static_cast<int32_t>((static_cast<double>(v.Xmax) - v.Xmin) * 50 / v.WindowExtX * 100 + 0.5);
}

// Returns hundredths of a world unit, the scale SnapPoint expects, whereas WorldToDevice takes
// whole world units. Without a DC the pixel values are used as logical ones.
LongPoint DeviceToWorld(int32_t px, int32_t py) {
    gdi::Point p{px, py};
    if (windowDc_) gdi::DPtoLP(windowDc_, &p, 1);
    const double f = VORNAGraphicClass::AdjustmentFactor();
    return {roundEven(p.x / f), roundEven(p.y / f)};
}

gdi::Point WorldToDevice(double x, double y) {
    const double f = VORNAGraphicClass::AdjustmentFactor();
    gdi::Point p{roundEven(x * 100 * f), roundEven(y * 100 * f)};
    if (windowDc_) gdi::LPtoDP(windowDc_, &p, 1);
    return p;
}

// Accepts the corners in any order. Top receives the larger y, as y grows upwards, and PointInRect
// depends on that.
LongRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::max(y1, y2), std::max(x1, x2), std::min(y1, y2)};
}

// The left and top edges count as inside, the right and bottom ones do not, so a rectangle of zero
// width or height contains no point.
bool PointInRect(const LongRect& r, const LongPoint& pt) {
    return r.Left <= pt.x && pt.x < r.Right && r.Bottom < pt.y && pt.y <= r.Top;
}

bool LoadFENet() {
    using namespace GLOBAL;
    try {
        int32_t ne = 0, nk = 0;
        // The net is read into locals and moved over only after success, so a failed read leaves
        // the net in memory untouched. ReadFENet returns true on failure.
        std::vector<FElementType> el;
        std::vector<float> xs, ys;
        if (ClsReadFiles::ReadFENet(EditDataDir + EditProda, ne, el, nk, xs, ys)) return false;
        // a net stored without side flags would show no element sides
        vmesh::BasFEMesh::ClassifyUnflaggedSides(el);
        NE = ne, Nk = nk, FElement = std::move(el), XGriD = std::move(xs), YGriD = std::move(ys);
        // a mesh input its reader refused: the net stands, the file is kept from a save without an edit
        const std::string meshInput = EditDataDir + EditProda + ".PL8";
        bool refused = false;
        // This inner try keeps a failing mesh input from reaching the outer handler, which would
        // report the whole load as failed although the net is already in place.
        try {
            ReadMeshGenerationData(EditDataDir + EditProda);
        } catch (...) {
            GLOBAL::HandleError();
            refused = true;
        }
        MeshFiles::NoteRefusedFile(meshInput, refused);
        auto& v = ViewExtents;
        if (Nk >= 1) {
            v.Xmin = v.Xmax = XGriD.at(1), v.Ymin = v.Ymax = YGriD.at(1);
            for (int32_t i = 2; i <= Nk; ++i) ExtendExtents(XGriD.at(i), YGriD.at(i));
        }
        NetChanged = false;
        NetPresent = true;
        NetLoaded = true;
        return true;
    } catch (...) {
        GLOBAL::HandleError();
        return false;
    }
}

// ---- snapping ----

namespace {

// Lines are in world units and ascending, c is in hundredths. At least two lines are needed, since
// the outer spacings come from the first and last pair.
int32_t snapToLines(int32_t c, const std::vector<float>& lines) {
    const int32_t n = static_cast<int32_t>(lines.size()) - 1;  // intervals
    auto L = [&](int32_t k) { return 100.0 * lines[k - 1]; };
    const double cc = c;
    if (cc < L(1)) {
        const double d = L(2) - L(1);
        if (d == 0) return c;
        // Outside the raster the edge spacing is continued. With lines at 0, 1 and 2, c = -130
        // gives floor(-1.3 + 0.5) = -1 and so snaps to -100.
        return roundEven(std::floor((cc - L(1)) / d + 0.5) * d + L(1));
    }
    if (cc > L(n + 1)) {
        const double d = L(n + 1) - L(n);
        if (d == 0) return c;
        return roundEven(std::floor((cc - L(n + 1)) / d + 0.5) * d + L(n + 1));
    }
    if (cc < (L(1) + L(2)) / 2) return roundEven(L(1));
    // Each line owns the span between the midpoints to its neighbours, with the lower midpoint
    // included: for lines at 0, 1 and 2, c = 50 snaps to 100.
    for (int32_t k = 2; k <= n; ++k)
        if ((L(k - 1) + L(k)) / 2 <= cc && cc < (L(k) + L(k + 1)) / 2) return roundEven(L(k));
    return roundEven(L(n + 1));
}

}  // namespace

// Mode 1 snaps to raster lines, each axis on its own; mode 2 snaps to the first node within 10
// hundredths on both axes. Without a hit, the point stays as it is.
void SnapPoint(int32_t& x, int32_t& y) {
    using namespace GLOBAL;
    if (PlotFlags.SnapMode == 1) {
        if (rasterCountX() < 1 || rasterCountY() < 1) return;
        x = snapToLines(x, MeshInput.xElement);
        y = snapToLines(y, MeshInput.yElement);
    } else if (PlotFlags.SnapMode == 2) {
        for (int32_t i = 1; i <= Nk; ++i) {
            float X, Y;
            toView(XGriD.at(i), YGriD.at(i), X, Y);
            const float dx = static_cast<float>(x) - 100.f * X, dy = static_cast<float>(y) - 100.f * Y;
            if (std::fabs(dx) <= 10.f && std::fabs(dy) <= 10.f) {
                x = roundEven(100.0 * X);
                y = roundEven(100.0 * Y);
                return;
            }
        }
    }
}

// Works in world units on the untransformed node coordinates, unlike SnapPoint. The lowest
// matching number wins, and node is 0 when nothing lies within 0.1.
bool FindNodeAtPoint(float x, float y, int32_t& node) {
    using namespace GLOBAL;
    node = 0;
    for (int32_t i = 1; i <= Nk; ++i) {
        const float dx = x - XGriD.at(i), dy = y - YGriD.at(i);
        if (std::fabs(dx) < 0.1f && std::fabs(dy) < 0.1f) {
            node = i;
            return true;
        }
    }
    return false;
}

// The offsets apply with opposite signs, (-dx, +dy) and (+dx, -dy), so the strip lies evenly about
// the line. For (0,0) to (10,0) with dx = 0 and dy = 0.1, the corners are (0,10), (0,-10),
// (1000,-10) and (1000,10). The caller has to delete the region.
gdi::HRGN CreateLineRegion(float x1, float y1, float x2, float y2, float dx, float dy) {
    auto h = [](double v) { return roundEven(v * 100); };
    const gdi::Point pts[4] = {{h(x1 - dx), h(y1 + dy)}, {h(x1 + dx), h(y1 - dy)}, {h(x2 + dx), h(y2 - dy)},
                               {h(x2 - dx), h(y2 + dy)}};
    return gdi::CreatePolygonRgn(pts, 4, gdi::ALTERNATE);
}

bool GetArcData(const SinglePoint& a, const SinglePoint& b, const SinglePoint& c, SinglePoint& centre,
                bool& counterClockwise) {
    // Centre on the normal of a -> b at b, equidistant from b and c; with no
    // segment before (a = b) the arc leaves b downwards (270 degrees).
    double tx = b.X - a.X, ty = b.Y - a.Y;
    if (tx == 0 && ty == 0) tx = 0, ty = -1;
    const double nx = -ty, ny = tx;  // left normal
    const double wx = c.X - b.X, wy = c.Y - b.Y;
    const double den = 2 * (nx * wx + ny * wy);
    // The denominator vanishes when c lies on the tangent through b or coincides with b. No finite
    // arc exists then, so a far-off centre and false are returned.
    if (std::fabs(den) < 1e-12) {
        centre = {1e9f, 1e9f};
        counterClockwise = true;
        return false;
    }
    // Setting the distances from b + t * n to b and to c equal gives this t. For a = (-1,0), b =
    // (0,0), c = (1,1): n = (0,1), t = 2 / 2 = 1, so the centre is (0,1) and the arc turns left.
    const double t = (wx * wx + wy * wy) / den;
    double mx = b.X + t * nx, my = b.Y + t * ny;
    counterClockwise = t > 0;  // centre on the left: the arc turns left
    // the switches of the shared arc object (keys R and C): the centre mirrored
    // across the chord b -> c, the other turning direction
    const ClsArcLib arcs;
    if (arcs.ReverseRaduis()) {
        // l2 cannot be zero here, as b = c has already returned above. k locates the foot of the
        // centre on the chord: centre (0,1) with chord (0,0) to (1,1) gives k = 0.5 and the
        // mirrored centre (1,0).
        const double l2 = wx * wx + wy * wy;
        const double k = ((mx - b.X) * wx + (my - b.Y) * wy) / l2;
        mx = 2 * (b.X + k * wx) - mx;
        my = 2 * (b.Y + k * wy) - my;
    }
    if (arcs.ReverseRotationDirection()) counterClockwise = !counterClockwise;
    centre = {static_cast<float>(mx), static_cast<float>(my)};
    return true;
}

}  // namespace Graphik
