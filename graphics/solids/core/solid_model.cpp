// View angles, member rotation matrix, the solid scene and its pile and
// girder solids.
#include "graphics/solids/core/solid_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "platform/core/vb_error.h"

namespace graphics::solids {

namespace {

// Guards the scene's point and face numbers before each resize. A part that would pass 32767
// throws before the scene's list is enlarged.
void check16(int64_t v) {
    if (v > 32767 || v < -32768) throw plat::VbError(plat::kErrOverflow, "Overflow");
}

// Gives the highest index of a list whose slot 0 is a placeholder. An empty list and one holding
// just the placeholder both give 0.
int32_t ub(size_t n) { return n == 0 ? 0 : static_cast<int32_t>(n - 1); }

// All edges start as outer edges. Callers turn the ones that must not show as outlines into inner
// edges, and set PlaneID where faces lie in a common plane.
FVertex newFace(int32_t count, int32_t color) {
    FVertex f;
    f.Count = count;
    f.Vert.assign(static_cast<size_t>(count) + 1, 0);
    f.Edge.assign(static_cast<size_t>(count) + 1, EdgeType::OuterEdge);
    f.NTyColor = color;
    return f;
}

Vec3 sub(const Vec3& a, const Vec3& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
Vec3 add(const Vec3& a, const Vec3& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
Vec3 mul(double k, const Vec3& a) { return {k * a.X, k * a.Y, k * a.Z}; }
double dot(const Vec3& a, const Vec3& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}
// Rounded to single precision, so the length comparisons in BuildGirderSolids are made between
// floats.
float len32(const Vec3& a) { return static_cast<float>(std::sqrt(dot(a, a))); }

}  // namespace

// ---------------------------------------------------------------- view angles

bool drawSolidsFor(bool drawSolidElements, int x, int y) { return drawSolidElements && (x != 0 || y != 0); }

// Accepts 0 to 360, both included, with blanks around the number. On failure value is left as it
// was.
bool parseAngle(const std::string& text, float& value) {
    std::string t = text;
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The number must fill the whole text, so "45x" fails; infinities and NaN fail as well.
    if (end == t.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    const float f = static_cast<float>(v);
    if (f < 0 || f > 360) return false;
    value = f;
    return true;
}

// In the default rounding mode halves go to the even number: 22.5 gives 22 and 23.5 gives 24.
int16_t roundAngle(float value) { return static_cast<int16_t>(std::nearbyint(static_cast<double>(value))); }

// More lenient than parseAngle: a leading number is enough, and text without one counts as 0.
// Steps of 5 wrap once around the circle, so 358 goes up to 3 and 3 goes down to 358, while 355
// goes up to 360 and stays there.
std::string stepAngle(const std::string& text, bool up) {
    float v = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && std::isfinite(d)) v = static_cast<float>(d);
    if (up) {
        v += 5;
        if (v > 360) v -= 360;
    } else {
        v -= 5;
        if (v < 0) v += 360;
    }
    std::ostringstream s;
    s << v;
    return s.str();
}

// Returns the index of the first text that is not a valid angle, or -1 when all three were taken.
// The angles are stored after all texts have passed, so a bad entry leaves the current view
// unchanged.
int applyViewAngles(const std::array<std::string, 3>& texts) {
    std::array<float, 3> v{};
    for (int i = 0; i < 3; ++i)
        if (!parseAngle(texts[static_cast<size_t>(i)], v[static_cast<size_t>(i)])) return i;
    VORNAGraphicClass::x_Rotation = roundAngle(v[0]);
    VORNAGraphicClass::y_Rotation = roundAngle(v[1]);
    VORNAGraphicClass::Z_Rotation = roundAngle(v[2]);
    return -1;
}

// ------------------------------------------------------- member rotation matrix

void RotateAboutAxis(float dx, float dy, float dz, RotMatrix& Rot, float Angle) {
    // Column 1 becomes the axis, and columns 2 and 3 are two directions square to it, turned about
    // it by Angle degrees. The direction (dx, dy, dz) must have length 1, since q and the columns
    // are derived from that.
    for (auto& row : Rot) row.fill(0.0f);
    const double a = static_cast<double>(Angle) * std::atan(1.0) / 45.0;
    const double c = std::cos(a), s = std::sin(a);
    // q is the horizontal length of the axis and goes to 0 as the axis becomes upright, hence the
    // separate branch beyond 0.999. For axis (1, 0, 0) and angle 0, column 2 is (0, 1, 0) and
    // column 3 is (0, 0, 1), so a girder's width lies flat and its height stands upright.
    if (std::fabs(dz) <= 0.999f) {
        const double q = std::sqrt(1.0 - static_cast<double>(dz) * dz);
        Rot[1][1] = dx;
        Rot[2][1] = dy;
        Rot[3][1] = dz;
        Rot[1][2] = static_cast<float>((-c * dy - s * dz * dx) / q);
        Rot[2][2] = static_cast<float>((c * dx - s * dy * dz) / q);
        Rot[3][2] = static_cast<float>(s * q);
        Rot[1][3] = static_cast<float>((s * dy - c * dz * dx) / q);
        Rot[2][3] = static_cast<float>((-s * dx - c * dy * dz) / q);
        Rot[3][3] = static_cast<float>(c * q);
    } else {
        // The axis is treated as exactly vertical. For dz = -1, as with a pile, column 3 is (c,
        // -s, 0), a horizontal direction that goes round as the angle grows.
        Rot[1][1] = 0;
        Rot[2][1] = 0;
        Rot[3][1] = dz;
        Rot[1][2] = static_cast<float>(-s * dz);
        Rot[2][2] = static_cast<float>(c);
        Rot[3][2] = 0;
        Rot[1][3] = static_cast<float>(-c * dz);
        Rot[2][3] = static_cast<float>(-s);
        Rot[3][3] = 0;
    }
    // The 3 x 3 block is repeated down the diagonal at rows 4, 7 and 10, which fills a 12 x 12
    // matrix.
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            Rot[static_cast<size_t>(i + 3)][static_cast<size_t>(j + 3)] =
                Rot[static_cast<size_t>(i + 6)][static_cast<size_t>(j + 6)] =
                    Rot[static_cast<size_t>(i + 9)][static_cast<size_t>(j + 9)] =
                        Rot[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

std::vector<int32_t> defaultPaintColors() {
    std::vector<int32_t> c(82, 0);
    SettingClass::SetDefaultPaintColors(c, VORNAPrograms::VORNAGraphic);
    // The colour numbers used for slabs, girders and piles go up to 67 and are read with at(), so
    // the list is brought back to 82 entries if the call left it shorter.
    if (c.size() < 82) c.resize(82, 0);
    return c;
}

// ------------------------------------------------------------------ the scene

void SolidModel::startDraw(bool drawSolidElements) {
    // Empties the drawing lists down to their placeholder but leaves the stored slab and girder
    // solids alone. The view angles are read here, so applyViewAngles has to come first to affect
    // this draw.
    scene.BlnSortSurfaces = true;
    scene.BlnLightChange = true;
    scene.Vertx.assign(1, Vec3{});
    scene.SurfaceVertex.assign(1, FVertex{});
    scene.LastGenerationID = 0;
    // The cached parts keep the plane numbers of their build: the numbers of
    // this draw start after them, so that no pile or rebuilt part shares one.
    scene.PlaneIDBase = 0;
    auto highest = [](const std::vector<FVertex>& faces) {
        int32_t h = 0;
        for (const FVertex& f : faces) h = std::max(h, f.PlaneID);
        return h;
    };
    if (scene.BlnSlabSolidsBuilt) scene.PlaneIDBase = std::max(scene.PlaneIDBase, highest(scene.SlabSurfaceVertex));
    if (scene.BlnGirderSolidsBuilt) scene.PlaneIDBase = std::max(scene.PlaneIDBase, highest(scene.GirderSurfaceVertex));
    scene.BlnDrawSolids =
        drawSolidsFor(drawSolidElements, VORNAGraphicClass::x_Rotation, VORNAGraphicClass::y_Rotation);
}

void SolidModel::setKinds(int32_t graphicType, const std::string& dataTitle, const std::vector<int32_t>& layers) {
    // Must follow startDraw, whose BlnDrawSolids decides whether a kind is shown at all, and
    // precede the adding of parts, which read these flags to set Dividable. The title and the
    // layers each can switch a kind on; neither switches one off.
    scene.BlnSlabSolidsShown = scene.BlnPileSolidsShown = scene.BlnGirderSolidsShown = false;
    if (!scene.BlnDrawSolids) return;
    if (graphicType == 16 || graphicType == 17) {
        if (dataTitle == "نماذج العناصر" || dataTitle == "تخانة البلاطة") scene.BlnSlabSolidsShown = true;
        if (dataTitle == "مواقع الخوازيق ونماذجها") scene.BlnPileSolidsShown = true;
        if (dataTitle == "نظام كمري") scene.BlnGirderSolidsShown = true;
    }
    for (int32_t l : layers) {
        if (l == 35 || l == 36) scene.BlnSlabSolidsShown = true;
        if (l == 47) scene.BlnGirderSolidsShown = true;
        if (l == 58) scene.BlnPileSolidsShown = true;
    }
}

void SolidModel::projectOpened() {
    // Drops everything, the element table included, because it was derived from the previous
    // project's net.
    scene = SolidScene{};
}

void SolidModel::rangeChanged() {
    // The element table is kept, as it does not depend on the visible range. With the stored
    // solids no longer counted as built, plane numbering can begin at 0 again.
    scene.BlnSlabSolidsBuilt = false;
    scene.BlnGirderSolidsBuilt = false;
    scene.LastGenerationID = 0;
    scene.PlaneIDBase = 0;
}

// Appends a stored part to the scene. The stored points stay in local coordinates and are
// converted at each copy, so the part can be drawn again without being built again.
void SolidModel::copyPart(const std::vector<Vec3>& pv, const std::vector<FVertex>& pf, bool girderPart) {
    const int32_t a = ub(pv.size()), b = ub(scene.Vertx.size());
    // a points are added after the b already there; the sum is checked before the list grows.
    check16(static_cast<int64_t>(a) + b);
    scene.Vertx.resize(static_cast<size_t>(a + b) + 1);
    VORNAGraphicClass g;
    for (int32_t p = 1; p <= a; ++p) {
        float x = 0, y = 0;
        g.LocalToGlobal(static_cast<float>(pv[static_cast<size_t>(p)].X), static_cast<float>(pv[static_cast<size_t>(p)].Y),
                        x, y);
        scene.Vertx[static_cast<size_t>(b + p)] = Vec3{x, y, pv[static_cast<size_t>(p)].Z};
    }
    const int32_t c = ub(pf.size()), d = ub(scene.SurfaceVertex.size());
    check16(static_cast<int64_t>(c) + d);
    scene.SurfaceVertex.resize(static_cast<size_t>(c + d) + 1);
    for (int32_t f = 1; f <= c; ++f) {
        FVertex s = pf[static_cast<size_t>(f)];
        // Joining slab elements can leave entries beyond Count; they are cut off here, so that the
        // vectors in the scene match their count.
        s.Vert.resize(static_cast<size_t>(std::max(s.Count, 0)) + 1);
        s.Edge.resize(static_cast<size_t>(std::max(s.Count, 0)) + 1, EdgeType::OuterEdge);
        // Point numbers move by the points already present: after one pile of 32 points, point 1
        // of the part becomes 33.
        for (int32_t k = 1; k <= s.Count; ++k) s.Vert[static_cast<size_t>(k)] += b;
        // All faces of one copy share a number, and the next copy gets the following one.
        s.GenerationID = scene.LastGenerationID + 1;
        // Girder faces may be divided when slabs or piles are shown too, the kinds they can cut
        // through.
        if (girderPart && (scene.BlnSlabSolidsShown || scene.BlnPileSolidsShown)) s.Dividable = true;
        scene.SurfaceVertex[static_cast<size_t>(d + f)] = std::move(s);
    }
    ++scene.LastGenerationID;
}

void SolidModel::closeDraw(const SolidSettings& s, gdi::HPEN edgePen) {
    if (!scene.BlnDrawSolids) return;
    // Sorting happens at the first close after startDraw. Further calls draw the same sorted list
    // again, so parts have to be added before the first one.
    if (scene.BlnSortSurfaces) {
        g3_.SortRotatedPolygones(scene.Vertx, scene.SurfaceVertex);
        scene.BlnSortSurfaces = false;
        scene.BlnLightChange = true;
    }
    const gdi::HDC dc = ClsKalGraphic::TargetDevice_hDC;
    // The previous pen is put back after drawing. Without an edge pen nothing is selected, and the
    // 0 skips the restore.
    const gdi::HGDIOBJ old = edgePen ? gdi::SelectObject(dc, edgePen) : 0;
    g3_.DrawSurface(s.ColorSolidElement, s.DrawElementBorder, scene.BlnLightChange, s.LightVector, scene.Vertx,
                    scene.SurfaceVertex);
    if (old) gdi::SelectObject(dc, old);
}

// ----------------------------------------------------------------- pile solids

void SolidModel::AddPileSolid(int32_t PileNo, const std::vector<int32_t>& PileNode,
                              const std::vector<int32_t>& PileType, const std::vector<float>& PileDiameter) {
    const int32_t t = PileType.at(static_cast<size_t>(PileNo));
    // Type 1 takes colour 54 and type 13 colour 66; all higher types share 67.
    const int32_t color = PaintColors.at(t <= 13 ? static_cast<size_t>(53 + t) : 67u);
    const int32_t node = PileNode.at(static_cast<size_t>(PileNo));
    VORNAGraphicClass g;
    float X = 0, Y = 0;
    g.LocalToGlobal(net.XGriD.at(static_cast<size_t>(node)), net.YGriD.at(static_cast<size_t>(node)), X, Y);
    const float L = piles.PileLength.at(static_cast<size_t>(t));
    // The pile hangs from the slab's underside: z = 0, or with a varying
    // foundation depth the deepest underside of the element groups at its node.
    double headZ = 0;
    if (net.StrTypeOfFoundationDepth == "J")
        for (int32_t e = 1; e <= net.NE && static_cast<size_t>(e) < net.FElement.size(); ++e) {
            const FElementType& el = net.FElement[static_cast<size_t>(e)];
            const int32_t g = static_cast<size_t>(e) < net.ElementGroup.size() ? net.ElementGroup[static_cast<size_t>(e)] : 0;
            // An element whose group has no thickness on record is passed over and does not lower
            // the pile head.
            if (g < 1 || g > net.NG || static_cast<size_t>(g) >= net.GroupThickness.size()) continue;
            for (int k = 1; k <= static_cast<int>(el.Type); ++k)
                if (el.Node[k] == node) headZ = std::min(headZ, -static_cast<double>(net.GroupThickness[static_cast<size_t>(g)]));
        }
    const Vec3 H{X, Y, headZ}, F{X, Y, headZ - static_cast<double>(L)};
    Vec3 axis{0, 0, -static_cast<double>(L)};
    double al = std::sqrt(dot(axis, axis));
    // A pile of length 0 would divide by zero here.
    if (al == 0) al = 1;
    axis = mul(1.0 / al, axis);
    const double r = static_cast<double>(PileDiameter.at(static_cast<size_t>(t))) * 0.5;
    // A pile takes 32 points, 16 on each ring, and 18 faces: 16 sides, the foot and the head. P
    // and S are the last numbers used before it.
    const int32_t P = ub(scene.Vertx.size()), S = ub(scene.SurfaceVertex.size());
    check16(static_cast<int64_t>(P) + 32);
    check16(static_cast<int64_t>(S) + 18);
    scene.Vertx.resize(static_cast<size_t>(P + 32) + 1);
    scene.SurfaceVertex.resize(static_cast<size_t>(S + 18) + 1);
    RotMatrix rot{};
    for (int k = 1; k <= 16; ++k) {
        RotateAboutAxis(static_cast<float>(axis.X), static_cast<float>(axis.Y), static_cast<float>(axis.Z), rot,
                        static_cast<float>((k - 1) * 22.5));
        // The third column is square to the pile's axis, so subtracting r times it from the centre
        // gives a ring point. Points P + k and P + 16 + k share an angle and lie above one
        // another; the side faces depend on that.
        const Vec3 u{rot[1][3], rot[2][3], rot[3][3]};
        scene.Vertx[static_cast<size_t>(P + k)] = sub(H, mul(r, u));
        scene.Vertx[static_cast<size_t>(P + 16 + k)] = sub(F, mul(r, u));
    }
    // the two ring positions on the outline of the turned cylinder
    Vec3 c;
    // Points and centre are turned into the view, and distances are measured there in X and Y. The
    // two ring points farthest from the centre mark the cylinder's silhouette, and just the
    // uprights through them stay outlines.
    g3_.RotatVec3(H, c);
    int s1 = 0, s2 = 0;
    float d1 = 0, d2 = 0;
    std::array<float, 17> dist{};
    for (int k = 1; k <= 16; ++k) {
        Vec3 rk;
        g3_.RotatVec3(scene.Vertx[static_cast<size_t>(P + k)], rk);
        dist[static_cast<size_t>(k)] = static_cast<float>(std::sqrt((rk.X - c.X) * (rk.X - c.X) + (rk.Y - c.Y) * (rk.Y - c.Y)));
        // The strict comparison keeps the first of several equal distances. The second search
        // leaves s1 out, so it finds a different position.
        if (dist[static_cast<size_t>(k)] > d1) d1 = dist[static_cast<size_t>(k)], s1 = k;
    }
    for (int k = 1; k <= 16; ++k)
        if (k != s1 && dist[static_cast<size_t>(k)] > d2) d2 = dist[static_cast<size_t>(k)], s2 = k;
    auto outlinePos = [&](int k) { return k == s1 || k == s2; };
    for (int l = 1; l <= 16; ++l) {
        FVertex f = newFace(4, color);
        if (l < 16) {
            // Edge 1 lies on the head ring and edge 3 on the foot ring, and both stay outlines.
            // Edge 2 is the upright at l + 1 and edge 4 the one at l, so each upright is judged
            // alike by both faces that share it.
            f.Vert = {0, P + l, P + l + 1, P + l + 17, P + l + 16};
            if (!outlinePos(l + 1)) f.Edge[2] = EdgeType::InnerEdge;
        } else {
            // The last side closes the ring, from position 16 back to position 1.
            f.Vert = {0, P + 16, P + 1, P + 17, P + 32};
            if (!outlinePos(1)) f.Edge[2] = EdgeType::InnerEdge;
        }
        if (!outlinePos(l)) f.Edge[4] = EdgeType::InnerEdge;
        scene.SurfaceVertex[static_cast<size_t>(S + l)] = std::move(f);
    }
    FVertex foot = newFace(16, color), head = newFace(16, color);
    for (int k = 1; k <= 16; ++k) {
        foot.Vert[static_cast<size_t>(k)] = P + 16 + k;
        // The head runs round from 16 down to 1 while the foot runs upwards, so that the two discs
        // face opposite ways.
        head.Vert[static_cast<size_t>(k)] = P + 17 - k;
    }
    foot.PlaneID = scene.PlaneIDBase + t;
    head.PlaneID = scene.PlaneIDBase + piles.NPileTypes + t;
    // With girders shown as well, the flat ends may be divided where a girder passes through them.
    foot.Dividable = head.Dividable = scene.BlnGirderSolidsShown;
    scene.SurfaceVertex[static_cast<size_t>(S + 17)] = std::move(foot);
    scene.SurfaceVertex[static_cast<size_t>(S + 18)] = std::move(head);
}

// --------------------------------------------------------------- girder solids

void SolidModel::AddGirderBox(int32_t Node1, int32_t Node2, int32_t Group, std::vector<Vec3>& Points, RotMatrix& Rot) {
    // Appends eight corners to Points: 1 to 4 at Node1 and 5 to 8 at Node2, each end in the order
    // lower left, lower right, upper right, upper left as seen along the girder. Faces and joints
    // rely on this order and on corner k + 4 lying opposite corner k.
    const GirderData& gd = girders;
    const bool atZero = gd.MethodNo == 15 || gd.MethodNo == 22 || gd.BeamSystem;
    // z0 is the height of the top. At 0 the girder hangs below the plane z = 0; otherwise its
    // underside lies at 0 and its top at the girder's height.
    const double z0 = atZero ? 0.0 : static_cast<double>(gd.GirderHeight.at(static_cast<size_t>(Group)));
    const Vec3 p1{net.XGriD.at(static_cast<size_t>(Node1)), net.YGriD.at(static_cast<size_t>(Node1)), z0};
    const Vec3 p2{net.XGriD.at(static_cast<size_t>(Node2)), net.YGriD.at(static_cast<size_t>(Node2)), z0};
    const Vec3 d = sub(p2, p1);
    float L = len32(d);
    // Avoids dividing by zero when both nodes have the same position.
    if (L == 0) L = 1;
    RotateAboutAxis(static_cast<float>(d.X / L), static_cast<float>(d.Y / L), static_cast<float>(d.Z / L), Rot, 0);
    const double w = 0.5 * gd.GirderWidth.at(static_cast<size_t>(Group));
    const double hh = gd.GirderHeight.at(static_cast<size_t>(Group));
    // b is half the width to the side and h the full height. For a girder along x, 0.4 wide and
    // 0.6 high with its top at 0.6, corner 1 is at y = -0.2, z = 0 and corner 3 at y = 0.2, z =
    // 0.6.
    const Vec3 b{w * Rot[1][2], w * Rot[2][2], w * Rot[3][2]};
    const Vec3 h{hh * Rot[1][3], hh * Rot[2][3], hh * Rot[3][3]};
    const int32_t U = ub(Points.size());
    check16(static_cast<int64_t>(U) + 8);
    Points.resize(static_cast<size_t>(U + 8) + 1);
    Points[static_cast<size_t>(U + 1)] = sub(sub(p1, b), h);
    Points[static_cast<size_t>(U + 2)] = sub(add(p1, b), h);
    Points[static_cast<size_t>(U + 3)] = add(p1, b);
    Points[static_cast<size_t>(U + 4)] = sub(p1, b);
    Points[static_cast<size_t>(U + 5)] = sub(sub(p2, b), h);
    Points[static_cast<size_t>(U + 6)] = sub(add(p2, b), h);
    Points[static_cast<size_t>(U + 7)] = add(p2, b);
    Points[static_cast<size_t>(U + 8)] = sub(p2, b);
}

void SolidModel::BuildGirderSolids() {
    {
        scene.GirderVertx.assign(1, Vec3{});
        scene.GirderSurfaceVertex.assign(1, FVertex{});
        // B counts the points stored before the current girder, and F the faces stored so far.
        int32_t B = 0, F = 0;
        const GirderData& gd = girders;
        RotMatrix rot{};
        // A girder on a node the net lacks, or of a group the file lacks, has no
        // solid (the plan drawing leaves such a girder out too).
        const auto inNet = [&](int32_t k) {
            return k >= 1 && static_cast<size_t>(k) < net.XGriD.size() && static_cast<size_t>(k) < net.YGriD.size();
        };
        auto usable = [&](int32_t i) {
            const int32_t a = gd.NodeStart.at(static_cast<size_t>(i)), b = gd.NodeEnd.at(static_cast<size_t>(i));
            const int32_t g = gd.NTy.at(static_cast<size_t>(i));
            const bool known = g >= 1 && g <= gd.NGridGruppe && static_cast<size_t>(g) < gd.GirderHeight.size() &&
                               static_cast<size_t>(g) < gd.GirderWidth.size();
            // The net test comes before inRange, so a node number outside the net is not passed
            // on. A girder with the same node at both ends has no direction and is left out.
            return a != b && known && inNet(a) && inNet(b) && inRange(a) && inRange(b);
        };
        for (int32_t i = 1; i <= gd.NEGrid; ++i) {
            if (!usable(i)) continue;
            const int32_t Ns = gd.NodeStart[static_cast<size_t>(i)], Ne = gd.NodeEnd[static_cast<size_t>(i)];
            const int32_t g = gd.NTy.at(static_cast<size_t>(i));
            AddGirderBox(Ns, Ne, g, scene.GirderVertx, rot);
            std::vector<Vec3>& P = scene.GirderVertx;
            // The box in P is cut back where it meets a neighbour, while R collects corners that
            // reach further into the joint. Both start from the plain box.
            std::array<Vec3, 9> R{};
            for (int k = 1; k <= 8; ++k) R[static_cast<size_t>(k)] = P[static_cast<size_t>(B + k)];
            bool startJoint = false, endJoint = false;
            for (int32_t j = 1; j <= gd.NEGrid; ++j) {
                if (j == i || !usable(j)) continue;
                const int32_t js = gd.NodeStart[static_cast<size_t>(j)], je = gd.NodeEnd[static_cast<size_t>(j)];
                if (Ns != js && Ns != je && Ne != js && Ne != je) continue;
                // If two girders share both nodes, they are treated as meeting at the start of
                // girder i.
                const bool atStart = Ns == js || Ns == je;
                const int32_t shared = atStart ? Ns : Ne;
                // The neighbour's box goes into a list of its own and is computed uncut, so the
                // result does not depend on which girders were joined before.
                std::vector<Vec3> box(1);
                RotMatrix rj{};
                AddGirderBox(js, je, gd.NTy.at(static_cast<size_t>(j)), box, rj);
                // Picks the neighbour's end at the shared node, corners 1 to 4 or 5 to 8, to go
                // round its four long faces from there.
                const int c0 = shared == js ? 1 : 5;
                for (int k = 1; k <= 4; ++k) {
                    // ei is the corner at the joint and oi the one at the other end of the same
                    // long edge, from which lengths are measured.
                    const int32_t ei = atStart ? B + k : B + k + 4, oi = atStart ? B + k + 4 : B + k;
                    const Vec3 D = sub(P[static_cast<size_t>(B + k)], P[static_cast<size_t>(B + k + 4)]);
                    const float Le = len32(D);
                    const double dl = std::sqrt(dot(D, D));
                    const Vec3 u = dl == 0 ? D : mul(1.0 / dl, D);
                    for (int f = 0; f < 4; ++f) {
                        const int c = c0 + f;
                        const int cn = c0 + (f + 1) % 4;
                        const int far = c0 == 1 ? c + 4 : c - 4;
                        const Vec3& pc = box[static_cast<size_t>(c)];
                        // The corner, its partner at the other end and the next corner of the ring
                        // span one long face, and their cross product is its normal.
                        const Vec3 n = cross(sub(box[static_cast<size_t>(far)], pc), sub(box[static_cast<size_t>(cn)], pc));
                        const double nl = std::sqrt(dot(n, n));
                        const Vec3 nh = nl == 0 ? n : mul(1.0 / nl, n);
                        const float q = static_cast<float>(dot(nh, pc));
                        const float t0 = static_cast<float>(dot(u, nh));
                        // An edge parallel to the face does not meet it, and the division below
                        // would fail.
                        if (t0 == 0) continue;
                        const Vec3 E = P[static_cast<size_t>(ei)];
                        // Solves for the point of the edge's line that lies in the face's plane.
                        // For a girder from x = 0 to 5 and a neighbour's face at x = 0.2, u is
                        // (-1, 0, 0); with normal (1, 0, 0), t0 is -1, t is -0.2 and the point is
                        // x = 0.2.
                        const float t = static_cast<float>((q - dot(nh, E)) / t0);
                        const Vec3 X = add(E, mul(t, u));
                        const Vec3& O = P[static_cast<size_t>(oi)];
                        const float e = len32(sub(X, O));
                        // In that example the point is 4.8 from the far corner, less than 5, so
                        // the box now begins at 0.2. The opposite face at x = -0.2 gives 5.2,
                        // which leaves the box alone but moves the corner in R, so the joint piece
                        // spans -0.2 to 0.2.
                        if (e < Le) {
                            P[static_cast<size_t>(ei)] = X;
                            (atStart ? startJoint : endJoint) = true;
                        }
                        Vec3& Rk = R[static_cast<size_t>(atStart ? k : k + 4)];
                        if (len32(sub(Rk, O)) < e) {
                            Rk = X;
                            (atStart ? startJoint : endJoint) = true;
                        }
                    }
                }
            }
            // Each end with a joint adds four points from R behind the eight box corners, the
            // start's before the end's.
            const int32_t nPts = 8 + (startJoint ? 4 : 0) + (endJoint ? 4 : 0);
            check16(static_cast<int64_t>(B) + nPts);
            P.resize(static_cast<size_t>(B + nPts) + 1);
            int32_t next = B + 8;
            if (startJoint)
                for (int k = 1; k <= 4; ++k) P[static_cast<size_t>(++next)] = R[static_cast<size_t>(k)];
            if (endJoint)
                for (int k = 5; k <= 8; ++k) P[static_cast<size_t>(++next)] = R[static_cast<size_t>(k)];
            // faces
            const int32_t color = PaintColors.at(g <= 13 ? static_cast<size_t>(25 + g) : 39u);
            // Undersides and tops of a group have separate plane numbers: with 3 groups and a base
            // of 0, group 2 gets 2 below and 5 on top.
            const int32_t bottomID = scene.PlaneIDBase + g, topID = scene.PlaneIDBase + gd.NGridGruppe + g;
            auto v = [&](int c) { return B + c; };                                 // box corner 1..8
            auto e = [&](int c) { return B + 8 + c; };                             // start reach 1..4
            // The offset depends on the start: f(5) is B + 13 if there is a start joint and B + 9
            // if not.
            auto f = [&](int c) { return B + 8 + (startJoint ? 4 : 0) + c - 4; };  // end reach 5..8
            // Edge s runs from corner s of the list to the next. The edges named in inner are not
            // outlines; ends and long sides are given plane 0.
            auto put = [&](std::array<int32_t, 4> c, std::initializer_list<int> inner, int32_t plane) {
                check16(static_cast<int64_t>(F) + 1);
                FVertex fc = newFace(4, color);
                fc.Vert = {0, c[0], c[1], c[2], c[3]};
                for (int s : inner) fc.Edge[static_cast<size_t>(s)] = EdgeType::InnerEdge;
                fc.PlaneID = plane;
                scene.GirderSurfaceVertex.push_back(std::move(fc));
                ++F;
            };
            // Without a joint this gives 0, and put then marks the unused slot 0, so the edge
            // stays an outline.
            auto when = [](bool b, int s) { return b ? s : 0; };
            // An end without a joint is closed at the box. With a joint the closing face moves out
            // to the end of the joint piece.
            if (!startJoint) put({v(4), v(3), v(2), v(1)}, {}, 0);
            if (!endJoint) put({v(6), v(7), v(8), v(5)}, {}, 0);
            // Edge 1 lies at the start and edge 3 at the end. Where a joint piece continues the
            // girder, that edge would draw a line across one flat surface, so it becomes an inner
            // edge.
            put({v(4), v(1), v(5), v(8)}, {when(startJoint, 1), when(endJoint, 3)}, 0);
            put({v(3), v(7), v(6), v(2)}, {when(startJoint, 4), when(endJoint, 2)}, 0);
            put({v(1), v(2), v(6), v(5)}, {when(startJoint, 1), when(endJoint, 3)}, bottomID);
            put({v(4), v(8), v(7), v(3)}, {when(startJoint, 4), when(endJoint, 2)}, topID);
            if (startJoint) {
                put({e(4), e(3), e(2), e(1)}, {}, 0);
                // The joint piece has four long faces like the box. The edge it shares with the
                // box is an inner edge on both, and its top and underside carry the box's plane
                // numbers.
                put({e(4), e(1), v(1), v(4)}, {3}, 0);
                put({e(3), v(3), v(2), e(2)}, {2}, 0);
                put({e(1), e(2), v(2), v(1)}, {3}, bottomID);
                put({e(4), v(4), v(3), e(3)}, {2}, topID);
            }
            if (endJoint) {
                put({f(6), f(7), f(8), f(5)}, {}, 0);
                put({v(8), v(5), f(5), f(8)}, {1}, 0);
                put({v(7), f(7), f(6), v(6)}, {4}, 0);
                put({v(5), v(6), f(6), f(5)}, {1}, bottomID);
                put({v(8), f(8), f(7), v(7)}, {4}, topID);
            }
            // The next girder's corners start behind this one's joint points, so B moves on by 8,
            // 12 or 16.
            B += nPts;
        }
        // Moves past the numbers given to undersides and tops, so that parts numbered later do not
        // share them.
        scene.PlaneIDBase += 2 * gd.NGridGruppe;
        scene.BlnGirderSolidsBuilt = true;
    }
}

void SolidModel::AddGirderSolids() {
    if (!scene.BlnGirderSolidsBuilt) BuildGirderSolids();
    // The last argument marks the part as girders, so that copyPart can make its faces dividable.
    copyPart(scene.GirderVertx, scene.GirderSurfaceVertex, true);
}

}  // namespace graphics::solids
