// The node-bound layers: supports of slabs, plane frames and wall plates,
// spring supports and piles.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "graphics/layers/layer_frame.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

namespace {

// Pi/180 cut to seven decimals: 90 degrees becomes 1.570788 instead of 1.570796, which is close
// enough for the short strokes that use it.
constexpr double kDeg = 0.0174532;

// Text size in drawing units. The label offsets below are multiples of it, so they grow and shrink
// with DrawingScale together with the symbols.
float fontUnit(const LayerContext& c) { return layerSettings().FontSize * c.DrawingScale; }
// Returns the setting unscaled; callers multiply by DrawingScale themselves, while
// GetSymbolSizeFactors is given the plain value. The index is not range-checked, so pass only the
// named setting constants.
float ordinate(int item) { return layerSettings().OrdinateVal[static_cast<size_t>(item)]; }
bool display(int item) { return layerSettings().DisplayVal[static_cast<size_t>(item)]; }
// Flags are only ever switched on here, never off. The same number has a different meaning in each
// layer: 2 is thetaX in slabSupports but u in planeSupports.
void raise(int flag) { layerState().LegendEntryFlags[static_cast<size_t>(flag)] = true; }

// Strips blanks only, not tabs; a text made up entirely of blanks becomes empty.
std::string trimLeft(const std::string& s) {
    const size_t p = s.find_first_not_of(' ');
    return p == std::string::npos ? std::string() : s.substr(p);
}
// The number at the start of a condition text (0 when it starts with none).
float leadingNumber(const std::string& s) { return std::strtof(s.c_str(), nullptr); }
float singleOf(const std::string& s) { return ClsKalder::CSngPrivate(KalderVariant{s}); }
// An exact, case-sensitive match: for slabs a lower-case "f" counts as a condition, whereas
// freePlane accepts both spellings.
bool freeSlab(const std::string& s) { return s == "F"; }
bool freePlane(const std::string& s) { return s == "F" || s == "f"; }

// at() throws for a node outside the grid arrays instead of reading past them. Callers still
// filter the node first, because one exception would end the whole layer.
double X(const LayerContext& c, int32_t node) { return c.net.XGriD.at(static_cast<size_t>(node)); }
double Y(const LayerContext& c, int32_t node) { return c.net.YGriD.at(static_cast<size_t>(node)); }

void resetLegendTexts(size_t n) { layerState().LegendTexts.assign(n, std::string()); }

// ---- supports ----

bool slabSupports(LayerContext& c) {
    // False means that there is no support file; a file without supports gives a message and still
    // returns true. The function runs either to draw or, with ExtentsOnly, to grow the drawing
    // extents, so a change to a symbol's size needs the same change in both branches.
    const std::string path = c.path(".P31");
    if (!layerFileExists(c, path)) return false;
    const kalfiles::SupportFileData d =
        readLayerFile(path, [&] { return kalfiles::readSupports(path, kalfiles::SupportVariant::Slab); });
    if (d.supports.empty()) {
        sayNothing(c, "شروط حدية");
        return true;
    }
    DrawingObjects obj;
    // The extents pass draws nothing, so it needs no pen.
    if (!c.ExtentsOnly) obj.select(15);
    const float f = c.DrawingScale;
    const float S = ordinate(BoundaryCircDiameter) * f, R = ordinate(BoundaryOrdinate) * f;
    float fz = 1, fx = 1, fy = 1;
    // The factors come back in the order z, x, y, not x, y, z. They stretch the symbol separately
    // along each axis; the plan box for w uses the unstretched S.
    GetSymbolSizeFactors(c, ordinate(BoundaryOrdinate), fz, fx, fy);
    const float Sx = fx * S, Sy = fy * S, Sz = fz * S, Rx = fx * R, Ry = fy * R;
    VORNAGraphicClass g;
    for (const kalfiles::SupportRecord& r : d.supports) {
        if (!IsNodeInRange(c, r.node)) continue;
        const float x = static_cast<float>(X(c, r.node)), y = static_cast<float>(Y(c, r.node));
        // Each of the three conditions is a text: "F" means free and gets no symbol, "0" means
        // held, and other text is taken as a prescribed value.
        if (!freeSlab(r.w)) {
            if (c.ExtentsOnly) {
                if (c.rotated()) {
                    ExtendDrawingExtents(c, x, y, -fz * R);
                } else {
                    // In plan the box is centred on the node, so its four corners bound it. With S
                    // = 2 at (10, 10) they run from (9, 9) to (11, 11).
                    ExtendDrawingExtents(c, x + S / 2, y - S / 2, 0);
                    ExtendDrawingExtents(c, x - S / 2, y - S / 2, 0);
                    ExtendDrawingExtents(c, x - S / 2, y + S / 2, 0);
                    ExtendDrawingExtents(c, x + S / 2, y + S / 2, 0);
                }
            } else {
                // The test compares text, not numbers: "0" raises the flag for a held support,
                // while "0.5" or "0.0" raises the one for a prescribed value.
                raise(r.w == "0" ? 1 : 4);
                const float v = leadingNumber(r.w);
                if (c.rotated()) {
                    g.Pyramid(x, y, 0, Sz, Sx, Sy, true, true, v, AxisDirection::ZAxis);
                } else {
                    g.Draw_box(x - S / 2, y - S / 2, x + S / 2, y + S / 2, true, obj.brush(2), true, v);
                    // Two diagonals cross the box from corner to corner; each MovePen sets the
                    // start of the plot that follows it.
                    g.MovePen(x - S / 2, y - S / 2, 0, true, true);
                    g.plot(x + S / 2, y + S / 2, 0, true, true);
                    g.MovePen(x - S / 2, y + S / 2, 0, true, true);
                    g.plot(x + S / 2, y - S / 2, 0, true, true);
                }
            }
        }
        if (!freeSlab(r.thetaX)) {
            if (c.ExtentsOnly) {
                // The thetaX mark lies along x with length Rx and the thetaY mark, turned by 90
                // degrees, along y with length Ry. The extents therefore grow on one axis for each
                // condition.
                ExtendDrawingExtents(c, x - Rx / 2, y, 0);
                ExtendDrawingExtents(c, x + Rx / 2, y, 0);
            } else {
                // The flag pairs are not parallel: thetaX uses 2 and 6, thetaY uses 3 and 5.
                raise(r.thetaX == "0" ? 2 : 6);
                g.FixedMark(x, y, 0, static_cast<SpringAxis>(3), Rx, 0, true, true, Ry * 0.25f, leadingNumber(r.thetaX));
            }
        }
        if (!freeSlab(r.thetaY)) {
            if (c.ExtentsOnly) {
                ExtendDrawingExtents(c, x, y - Ry / 2, 0);
                ExtendDrawingExtents(c, x, y + Ry / 2, 0);
            } else {
                raise(r.thetaY == "0" ? 3 : 5);
                g.FixedMark(x, y, 0, static_cast<SpringAxis>(3), Ry, 90, true, true, Rx * 0.25f, leadingNumber(r.thetaY));
            }
        }
    }
    // Labels get their own loop after all symbols, so that a neighbour's filled box cannot cover a
    // text already written.
    if (!c.ExtentsOnly && display(RandbedingungenBeschriftenFlag)) {
        // Keep this call ahead of fontUnit, which reads the font size that the offsets are built
        // from.
        ensureFontHeight(c);
        const float F = fontUnit(c);
        g.TextAtt(0, 0, false, false);
        for (const kalfiles::SupportRecord& r : d.supports) {
            if (!IsNodeInRange(c, r.node)) continue;
            const float x = static_cast<float>(X(c, r.node)), y = static_cast<float>(Y(c, r.node));
            // Starts at zero for every support. In the rotated view a w condition lowers it to the
            // foot of the pyramid, and the two rotation labels of that node then use the lowered
            // level as well.
            float z = 0;
            if (!freeSlab(r.w)) {
                float lx = 0, h = 0;
                if (c.rotated()) {
                    z = -Sz, lx = x + Sx / 2 + 0.2f * F, h = Sy / 2;
                } else {
                    // Puts the text just outside the lower right corner of the box: with S = 2, F
                    // = 1 and the node at (10, 10) it is anchored at (11.2, 8.8).
                    lx = x + S / 2 + 0.2f * F, h = S / 2;
                }
                const float v = singleOf(r.w);
                // A zero displacement gets no label, as the symbol alone shows a held support.
                // Other values are converted to the chosen length unit first.
                if (v != 0)
                    plotLabel(g, BasUnits::FormatValue(v * unitSettings().Unit_Length2Factor, ""), lx, y - h - 0.2f * F, z,
                               true, true);
            }
            // Rotations are printed as they stand in the file, without leading blanks and without
            // unit conversion. Only the exact text "0" suppresses the label.
            if (!freeSlab(r.thetaX) && r.thetaX != "0")
                plotLabel(g, trimLeft(r.thetaX), x + Rx / 2 + 0.2f * F, y + F, z, true, true);
            // Anchored higher and further left than the thetaX label so the two stay apart: with
            // Rx = Ry = 4 and F = 1 the offsets from the node are (2.2, 1) for thetaX and (1.2, 3)
            // for thetaY.
            if (!freeSlab(r.thetaY) && r.thetaY != "0")
                plotLabel(g, trimLeft(r.thetaY), x + Rx / 4 + 0.2f * F, y + Ry / 2 + F, z, true, true);
        }
    }
    // Leaves four empty legend texts in place of whatever was stored before. The extents pass
    // reaches this line too; the early returns above do not.
    resetLegendTexts(4);
    return true;
}

bool planeSupports(LayerContext& c, bool frame) {
    // Frames and walls share this code but read different files. Rotational supports and hinges
    // are handled for frames only.
    const std::string path = c.path(frame ? ".P61" : ".P71");
    if (!layerFileExists(c, path, true)) return false;
    const kalfiles::SupportFileData d = readLayerFile(path, [&] {
        return kalfiles::readSupports(path, frame ? kalfiles::SupportVariant::Frame : kalfiles::SupportVariant::Wall);
    });
    // A frame file may hold hinges and no supports; it must still go on to the hinge loop, so both
    // lists have to be empty before the message appears.
    if (d.supports.empty() && (!frame || d.hinges.empty())) {
        sayNothing(c, "شروط حدية");
        return true;
    }
    DrawingObjects obj;
    if (!c.ExtentsOnly) obj.select(15);
    const float f = c.DrawingScale;
    const float S = ordinate(BoundaryCircDiameter) * f, R = ordinate(BoundaryOrdinate) * f;
    const double pi = 4 * std::atan(1.0);
    // Cosine 0.5 and sine 0.866 of 60 degrees make the support triangle equilateral with side S:
    // for S = 1 the base lies 0.866 from the node and reaches 0.5 to either side of the axis.
    const float cs = static_cast<float>(std::cos(pi / 3)), sn = static_cast<float>(std::sin(pi / 3));
    VORNAGraphicClass g;
    // Node numbers start at 1, so 0 is rejected along with numbers above NK.
    auto valid = [&](int32_t n) { return n >= 1 && n <= c.net.NK; };
    for (const kalfiles::SupportRecord& r : d.supports) {
        if (!valid(r.node)) continue;
        const float x = static_cast<float>(X(c, r.node)), y = static_cast<float>(Y(c, r.node));
        // The triangle for u has its tip at the node and its base to the left; the one for w below
        // has its base underneath. A node with both conditions gets both triangles.
        if (!freePlane(r.u)) {
            const float v = singleOf(r.u);
            if (c.ExtentsOnly) {
                ExtendGlobal(c, x - S * sn, y + S * cs, 0);
                ExtendGlobal(c, x - S * sn, y - S * cs, 0);
                // Frames reserve a quarter of the triangle height beyond the base: with S = 1 the
                // extents reach 1.08 from the node instead of 0.87.
                if (frame) ExtendGlobal(c, x - 1.25f * S * sn, y, 0);
            } else {
                raise(r.u == "0" ? 2 : 5);
                // Element 0 is a filler; the three corners are stored at 1 to 3. Dropping the
                // filler would shift every corner.
                const std::vector<float> px{0, x, x - S * sn, x - S * sn}, py{0, y, y + S * cs, y - S * cs};
                g.DrawPolygon(3, px, py, true, obj.brush(2), false, v);
                g.FixedMark(x - S * sn, y, 0, static_cast<SpringAxis>(3), S, -90, true, false, 0, v);
            }
        }
        if (!freePlane(r.w)) {
            const float v = singleOf(r.w);
            if (c.ExtentsOnly) {
                ExtendGlobal(c, x - S * cs, y - S * sn, 0);
                ExtendGlobal(c, x + S * cs, y - S * sn, 0);
                if (frame) ExtendGlobal(c, x, y - 1.25f * S * sn, 0);
            } else {
                raise(r.w == "0" ? 1 : 4);
                const std::vector<float> px{0, x, x - S * cs, x + S * cs}, py{0, y, y - S * sn, y - S * sn};
                g.DrawPolygon(3, px, py, true, obj.brush(2), false, v);
                g.FixedMark(x, y - S * sn, 0, static_cast<SpringAxis>(3), S, 0, true, false, 0, v);
            }
        }
        // Walls skip this even if the record carries a theta text.
        if (frame && !freePlane(r.theta)) {
            if (c.ExtentsOnly) {
                ExtendGlobal(c, x, y - R / 2, 0);
                ExtendGlobal(c, x, y + R / 2, 0);
            } else {
                raise(r.theta == "0" ? 3 : 6);
                g.FixedMark(x, y, 0, static_cast<SpringAxis>(3), R, 90, true, false, 0, singleOf(r.theta));
            }
        }
    }
    if (frame) {
        for (const kalfiles::HingeRecord& h : d.hinges) {
            // Beams are numbered from 1; a hinge on an unknown beam is skipped silently before the
            // end node arrays are indexed.
            if (h.beam < 1 || h.beam > c.net.NEGrid()) continue;
            const int32_t I = c.net.NodeStart[static_cast<size_t>(h.beam)], J = c.net.NodeEnd[static_cast<size_t>(h.beam)];
            const float r = S / 2;
            // Draws the hinge at end a of the beam from a to b. The centre is moved from a towards
            // b by the radius, so the circle touches the node: for a at (0, 0), b at (4, 0) and r
            // = 0.5 the centre is (0.5, 0). Swapping the arguments gives the other end.
            auto circle = [&](int32_t a, int32_t b) {
                const double L = std::hypot(X(c, b) - X(c, a), Y(c, b) - Y(c, a));
                // The direction of a beam without length is undefined and the divisions below
                // would give NaN. The exception also ends the loop, so later hinges and labels are
                // not drawn.
                if (L == 0) throw plat::VbError(plat::kErrDivisionByZero, "مفصل على عضو طوله صفر", ClsKalder::Prod);
                const float cx = static_cast<float>(X(c, a) + r * (X(c, b) - X(c, a)) / L);
                const float cy = static_cast<float>(Y(c, a) + r * (Y(c, b) - Y(c, a)) / L);
                if (c.ExtentsOnly) {
                    ExtendGlobal(c, cx + r, cy - r, 0);
                    ExtendGlobal(c, cx - r, cy - r, 0);
                    ExtendGlobal(c, cx - r, cy + r, 0);
                    ExtendGlobal(c, cx + r, cy + r, 0);
                } else {
                    g.Circ(cx, cy, 0, r, false, 1, true, false);
                    raise(7);
                }
            };
            // Kind 1 is a hinge at the start node, 2 at the end node and 3 at both, which is why 3
            // appears in both tests. Both nodes must be valid even for one circle, since the
            // direction needs the two of them.
            if ((h.kind == 1 || h.kind == 3) && valid(I) && valid(J)) circle(I, J);
            if ((h.kind == 2 || h.kind == 3) && valid(J) && valid(I)) circle(J, I);
        }
    }
    if (!c.ExtentsOnly && display(RandbedingungenBeschriftenFlag)) {
        ensureFontHeight(c);
        const float F = fontUnit(c);
        const double l2 = unitSettings().Unit_Length2Factor;
        for (const kalfiles::SupportRecord& r : d.supports) {
            if (!valid(r.node)) continue;
            const float x = static_cast<float>(X(c, r.node)), y = static_cast<float>(Y(c, r.node));
            if (!freePlane(r.u) && singleOf(r.u) != 0) {
                // The text attribute is set before each label because u uses a different one from
                // w and theta; setting it once before the loop would misplace one of the groups.
                g.TextAtt(2, 0, false, false);
                plotLabel(g, BasUnits::FormatValue(singleOf(r.u) * l2, ""), x - S * sn - 0.2f * F, y + S * cs + 1.2f * F, 0,
                           false, true);
            }
            if (!freePlane(r.w) && singleOf(r.w) != 0) {
                g.TextAtt(0, 0, false, false);
                plotLabel(g, BasUnits::FormatValue(singleOf(r.w) * l2, ""), x + S * cs + 0.2f * F, y - S * sn - 0.2f * F, 0,
                           false, true);
            }
            // Unlike u and w, a rotation is not a length, so it is formatted without the length
            // factor.
            if (frame && !freePlane(r.theta) && singleOf(r.theta) != 0) {
                g.TextAtt(0, 0, false, false);
                plotLabel(g, BasUnits::FormatValue(singleOf(r.theta), ""), x + R / 4 + 0.2f * F, y + R / 2 + F, 0, false,
                           true);
            }
        }
    }
    return true;
}

// ---- springs ----

bool slabSprings(LayerContext& c) {
    // Follows the same pattern as slabSupports: false for a missing file, true after the message
    // for an empty one, and one loop that either measures or draws. A stiffness of exactly 0 means
    // there is no such spring.
    const std::string path = c.path(".P35");
    if (!layerFileExists(c, path)) return false;
    const kalfiles::SpringFileData d =
        readLayerFile(path, [&] { return kalfiles::readSprings(path, kalfiles::SupportVariant::Slab); });
    if (d.springs.empty()) {
        sayNothing(c, "ركائز يايات");
        return true;
    }
    DrawingObjects obj;
    if (!c.ExtentsOnly) obj.select(20);
    const float f = c.DrawingScale;
    const float L = ordinate(SpringOrdinate) * f, D = ordinate(SpringCircDiameter) * f;
    float cz = 1, cx = 1, cy = 1;
    GetSymbolSizeFactors(c, ordinate(SpringOrdinate), cz, cx, cy);
    const int32_t brush = obj.brush(3);
    VORNAGraphicClass g;
    for (const kalfiles::SpringRecord& s : d.springs) {
        if (!IsNodeInRange(c, s.node)) continue;
        const float x = static_cast<float>(X(c, s.node)), y = static_cast<float>(Y(c, s.node));
        const bool iso = c.rotated();
        if (s.vertical != 0) {
            if (c.ExtentsOnly) {
                // The rotated view shows the spring along z. In plan that direction would shrink
                // to a point, so the spring is laid along negative y instead and its extents use
                // the y factor.
                if (iso) ExtendDrawingExtents(c, x, y, -cz * L);
                else ExtendDrawingExtents(c, x, y - cy * L, 0);
            } else {
                raise(1);
                if (iso) g.VerticalSpring(x, y, 0, 0, 0, cz * L, true, true, brush);
                else g.VerticalSpring(x, y, 0, 0, -cy * L, 0, true, true, brush);
            }
        }
        // The symbol changes axis with the view: kty spreads along y when rotated and along x in
        // plan, while ktx does the opposite. The extents and the size factors cy and cx have to
        // swap with it.
        if (s.rotationY != 0) {  // kty
            if (c.ExtentsOnly) {
                if (iso) {
                    ExtendDrawingExtents(c, x, y + cy * D, 0);
                    ExtendDrawingExtents(c, x, y - cy * D, 0);
                } else {
                    ExtendDrawingExtents(c, x + cx * D, y, 0);
                    ExtendDrawingExtents(c, x - cx * D, y, 0);
                }
            } else {
                raise(3);
                if (iso) g.RotationalSpring(x, y, 0, SpringAxis::AboutX_Axis, cy * D, 0, true, true, brush);
                else g.RotationalSpring(x, y, 0, static_cast<SpringAxis>(3), cx * D, 90, true, true, brush);
            }
        }
        if (s.rotationX != 0) {  // ktx
            if (c.ExtentsOnly) {
                if (iso) {
                    ExtendDrawingExtents(c, x + cx * D, y, 0);
                    ExtendDrawingExtents(c, x - cx * D, y, 0);
                } else {
                    ExtendDrawingExtents(c, x, y + cy * D, 0);
                    ExtendDrawingExtents(c, x, y - cy * D, 0);
                }
            } else {
                raise(2);
                if (iso) g.RotationalSpring(x, y, 0, SpringAxis::AboutY_Axis, cx * D, 0, true, true, brush);
                else g.RotationalSpring(x, y, 0, static_cast<SpringAxis>(3), cy * D, 0, true, true, brush);
            }
        }
    }
    if (!c.ExtentsOnly && display(SpringBeschriftenFlag)) {
        ensureFontHeight(c);
        // A quarter of the text size serves as the gap, so 4 * q is one full text size: with a
        // font unit of 2, q is 0.5 and the kty label drops by 2 when ktx is present.
        const float q = 0.25f * fontUnit(c);
        g.TextAtt(24, 0, false, false);
        // Two result units are needed: k4 converts the translational stiffness, k9 the rotational
        // ones. They are fetched once, as they do not depend on the node.
        const double k4 = BasUnits::GetResultUnitFactor(kUnitForcePerLength), k9 = BasUnits::GetResultUnitFactor(kUnitMomentPerRadian);
        for (const kalfiles::SpringRecord& s : d.springs) {
            if (!IsNodeInRange(c, s.node)) continue;
            const float x = static_cast<float>(X(c, s.node)), y = static_cast<float>(Y(c, s.node));
            if (s.vertical != 0) plotLabel(g, BasUnits::FormatValue(s.vertical * k4, ""), x + q, y + q, 0, true, true);
            // ktx and kty would share one anchor: kty goes one text line lower.
            if (s.rotationY != 0)
                plotLabel(g, BasUnits::FormatValue(s.rotationY * k9, ""), x + 0.6f * cx * D,
                           y + 0.6f * cy * D - (s.rotationX != 0 ? 4 * q : 0), 0, true, true);
            if (s.rotationX != 0)
                plotLabel(g, BasUnits::FormatValue(s.rotationX * k9, ""), x + 0.6f * cx * D, y + 0.6f * cy * D, 0, true,
                           true);
        }
    }
    resetLegendTexts(4);
    return true;
}

// Counterpart of slabSprings for frames and walls. No size factors are used, and nodes are checked
// against the whole grid instead of with IsNodeInRange.
bool planeSprings(LayerContext& c, bool frame) {
    const std::string path = c.path(frame ? ".P81" : ".P91");
    if (!layerFileExists(c, path, true)) return false;
    const kalfiles::SpringFileData d = readLayerFile(path, [&] {
        return kalfiles::readSprings(path, frame ? kalfiles::SupportVariant::Frame : kalfiles::SupportVariant::Wall);
    });
    if (d.springs.empty()) {
        sayNothing(c, "ركائز يايات");
        return true;
    }
    DrawingObjects obj;
    if (!c.ExtentsOnly) obj.select(20);
    const float f = c.DrawingScale;
    const float L = ordinate(SpringOrdinate) * f, D = ordinate(SpringCircDiameter) * f;
    const int32_t brush = obj.brush(3);
    VORNAGraphicClass g;
    auto valid = [&](int32_t n) { return n >= 1 && n <= c.net.NK; };
    for (const kalfiles::SpringRecord& s : d.springs) {
        if (!valid(s.node)) continue;
        const float x = static_cast<float>(X(c, s.node)), y = static_cast<float>(Y(c, s.node));
        // Forced to 0 for walls, so that the shared code below never measures or draws a
        // rotational spring for them.
        const float kt = frame ? s.rotationX : 0;
        // Horizontal springs reach from the node to the left and vertical ones downwards. In the
        // drawing branch the comma joins the legend flag and the symbol into one statement, so the
        // extents pass does neither.
        if (s.horizontal != 0) {
            if (c.ExtentsOnly) ExtendGlobal(c, x - L, y, 0);
            else raise(2), g.VerticalSpring(x, y, 0, -L, 0, 0, true, false, brush);
        }
        if (s.vertical != 0) {
            if (c.ExtentsOnly) ExtendGlobal(c, x, y - L, 0);
            else raise(1), g.VerticalSpring(x, y, 0, 0, -L, 0, true, false, brush);
        }
        if (kt != 0) {
            if (c.ExtentsOnly) {
                // Visits the four corners of a square with side D around the node: with D = 2 at
                // (5, 5) these are all combinations of 4 and 6.
                for (float sx : {-1.0f, 1.0f})
                    for (float sy : {-1.0f, 1.0f}) ExtendGlobal(c, x + sx * D / 2, y + sy * D / 2, 0);
            } else {
                raise(3);
                g.RotationalSpring(x, y, 0, static_cast<SpringAxis>(3), D, 0, true, false, brush);
            }
        }
    }
    if (!c.ExtentsOnly && display(SpringBeschriftenFlag)) {
        ensureFontHeight(c);
        const float q = 0.25f * fontUnit(c);
        const double k4 = BasUnits::GetResultUnitFactor(kUnitForcePerLength), k9 = BasUnits::GetResultUnitFactor(kUnitMomentPerRadian);
        // Sets only how far the labels stand from the node: L for frames, D for walls. The
        // translational symbols above are drawn with L in both cases.
        const float len = frame ? L : D;
        for (const kalfiles::SpringRecord& s : d.springs) {
            if (!valid(s.node)) continue;
            const float x = static_cast<float>(X(c, s.node)), y = static_cast<float>(Y(c, s.node));
            if (s.horizontal != 0) {
                // The horizontal label needs its own attribute, so it is set inside the loop and
                // replaced right after for the remaining labels of the node.
                g.TextAtt(2 + 24, 0, false, false);
                plotLabel(g, BasUnits::FormatValue(s.horizontal * k4, ""), x - len - q, y + 0.5f * len + q, 0, false, true);
            }
            g.TextAtt(24, 0, false, false);  // every other label on its baseline
            if (s.vertical != 0)
                plotLabel(g, BasUnits::FormatValue(s.vertical * k4, ""), x + 0.5f * len, y - len - q, 0, false, true);
            if (frame && s.rotationX != 0)
                plotLabel(g, BasUnits::FormatValue(s.rotationX * k9, ""), x + q, y + 0.6f * D, 0, false, true);
        }
    }
    return true;
}

}  // namespace

// Method 21 selects frames, 22 walls, and any other number the slab code. Standard exceptions stop
// here: they are reported and turned into false, the same result as for a missing file, so callers
// cannot tell the two apart.
bool DrawBoundaryConditions(LayerContext& c) {
    try {
        if (c.MethodNo == 21) return planeSupports(c, true);
        if (c.MethodNo == 22) return planeSupports(c, false);
        return slabSupports(c);
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

// Same choice of variant and same error handling as DrawBoundaryConditions.
bool DrawSpringSupports(LayerContext& c) {
    try {
        if (c.MethodNo == 21) return planeSprings(c, true);
        if (c.MethodNo == 22) return planeSprings(c, false);
        return slabSprings(c);
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

// ---- piles ----

std::vector<float> pileLengths(const std::string& pilPath) {
    // Entry 0 is a filler so that the group number, which starts at 1, can be used directly as the
    // index. Groups with layers 3 + 4 and 5 give {0, 7, 5}; a missing file gives just {0}.
    std::vector<float> out{0.0f};
    if (!plat::fileExists(pilPath)) return out;
    const kalfiles::PileData d = kalfiles::readPiles(pilPath);
    for (const kalfiles::PileGroup& gr : d.groups) {
        float L = 0;
        for (const kalfiles::PileLayer& l : gr.layers) L += l.L1;
        out.push_back(L);
    }
    return out;
}

// Draws hatching and centre lines but no outline; DrawPiles has already drawn the circle. It also
// passes a point converted by LocalToGlobal, which goes with the false flag in the strokes.
void DrawPileSymbol(float x, float y, float z, float r) {
    VORNAGraphicClass g;
    auto stroke = [&](double x1, double y1, double x2, double y2) {
        g.MovePen(x1, y1, z, false, true);
        g.plot(x2, y2, z, false, true);
    };
    // Seven parallel chords rising at 45 degrees. Both ends turn away from the -45 degree
    // direction by the same angle: i = 1 joins -22.5 and -67.5 degrees, and i = 4 joins 45 and
    // -135, a full diameter.
    const double step = 180.0 / 8;
    for (int i = 1; i <= 7; ++i) {
        const double a1 = (step * i - 45) * kDeg, a2 = (-45 - step * i) * kDeg;
        stroke(x + r * std::cos(a1), y + r * std::sin(a1), x + r * std::cos(a2), y + r * std::sin(a2));
    }
    // Dash-dot centre lines through the pile: for r = 1 each arm has a stroke to 0.3, a short one
    // from 0.45 to 0.55 and a last one from 0.7 to 1.3, which crosses the outline.
    stroke(x - 0.3 * r, y, x + 0.3 * r, y);
    stroke(x, y - 0.3 * r, x, y + 0.3 * r);
    stroke(x + 0.45 * r, y, x + 0.55 * r, y);
    stroke(x - 0.45 * r, y, x - 0.55 * r, y);
    stroke(x, y - 0.45 * r, x, y - 0.55 * r);
    stroke(x, y + 0.45 * r, x, y + 0.55 * r);
    stroke(x + 0.7 * r, y, x + 1.3 * r, y);
    stroke(x - 0.7 * r, y, x - 1.3 * r, y);
    stroke(x, y - 0.7 * r, x, y - 1.3 * r);
    stroke(x, y + 0.7 * r, x, y + 1.3 * r);
}

bool DrawPiles(LayerContext& c) {
    try {
        const std::string path = c.path(".PIL");
        if (!layerFileExists(c, path)) return false;
        const kalfiles::PileData d = readLayerFile(path, [&] { return kalfiles::readPiles(path); });
        if (d.piles.empty()) {
            sayNothing(c, "خوازيق");
            return true;
        }
        const int32_t NT = static_cast<int32_t>(d.groups.size());
        // Looks up the group by its number starting at 1 and throws for an unknown one, naming the
        // number and the file. It returns a copy; the reference taken in the drawing loop keeps
        // that copy alive.
        auto typeOf = [&](const kalfiles::PileEntry& p) {
            if (p.group < 1 || p.group > NT)
                throw plat::VbError(plat::kErrSubscriptOutOfRange, "نوع الخازوق " + std::to_string(p.group) + " غير موجود", path);
            return d.groups[static_cast<size_t>(p.group - 1)];
        };
        const bool iso = c.rotated();
        // Filled only for the rotated view, which shows lengths; plan shows diameters. Do not
        // index it when iso is false.
        std::vector<float> lengths;
        float K = 0;
        if (iso) {
            lengths = pileLengths(path);
            float Lmax = 0;
            for (const auto& p : d.piles)
                if (IsNodeInRange(c, p.node)) {
                    // Called only for its check, so that a bad group number gives the specific
                    // message before at() can throw a general one.
                    typeOf(p);
                    Lmax = std::max(Lmax, std::fabs(lengths.at(static_cast<size_t>(p.group))));
                }
            float cz = 1, cx = 1, cy = 1;
            GetSymbolSizeFactors(c, ordinate(PileOrdinate), cz, cx, cy);
            // Scales lengths so that the longest pile in range gets the set symbol size: with
            // ordinate 10, scale 0.1, cz 1 and Lmax 20, K is 0.05, and a pile of 10 is drawn 0.5
            // long. Zero lengths give K = 0 instead of a division by zero.
            K = Lmax > 0 ? ordinate(PileOrdinate) * c.DrawingScale / Lmax * cz : 0;
        }
        DrawingObjects obj;
        VORNAGraphicClass g;
        const bool labels = display(PileGroupFlag);
        if (!c.ExtentsOnly) {
            obj.select(iso ? 28 : 27);
            if (labels) {
                ensureFontHeight(c);
                g.TextAtt(0, 0, false, false);
            }
        }
        // Applies to drawing only; with SolidView on, the extents pass still continues to the loop
        // below. An unknown group number throws here even when labels are off.
        if (layerSettings().SolidView && !c.ExtentsOnly) {
            // the piles are solids: their type numbers at their nodes
            for (const auto& p : d.piles) {
                if (!IsNodeInRange(c, p.node)) continue;
                typeOf(p);
                if (labels) plotLabel(g, std::to_string(p.group), X(c, p.node), Y(c, p.node), 0, true, true);
            }
            return true;
        }
        for (const auto& p : d.piles) {
            if (!IsNodeInRange(c, p.node)) continue;
            const kalfiles::PileGroup& t = typeOf(p);
            // The radius comes from the pile's own diameter without DrawingScale, so plan circles
            // are true to size, unlike the support and spring symbols.
            const float R = t.D / 2;
            const float x = static_cast<float>(X(c, p.node)), y = static_cast<float>(Y(c, p.node));
            const std::string label = std::to_string(p.group);
            if (c.ExtentsOnly) {
                if (iso) {
                    ExtendDrawingExtents(c, x, y, -K * lengths.at(static_cast<size_t>(p.group)));
                } else {
                    ExtendDrawingExtents(c, x + R, y - R, 0);
                    ExtendDrawingExtents(c, x - R, y - R, 0);
                    ExtendDrawingExtents(c, x - R, y + R, 0);
                    ExtendDrawingExtents(c, x + R, y + R, 0);
                }
            } else if (iso) {
                // The pile runs from the node down to negative z, and its label is written at the
                // foot.
                const float z = -K * lengths.at(static_cast<size_t>(p.group));
                g.MovePen(x, y, 0, true, true);
                g.plot(x, y, z, true, true);
                if (labels) plotLabel(g, label, x, y, z, true, true);
            } else {
                float gx = 0, gy = 0;
                // The circle is drawn from converted coordinates, with its flag set to false,
                // while the label keeps the local x and y and passes true.
                g.LocalToGlobal(x, y, gx, gy);
                g.Circ(gx, gy, 0, R, true, obj.brush(pileFillItem(p.group)), true, false);
                if (labels) plotLabel(g, label, x + R, y - R, 0, true, true);
            }
        }
        // A second pass with another pen, after all filled circles are done: drawn in the first
        // loop, the hatching of one pile could be covered by the fill of an overlapping neighbour.
        if (!c.ExtentsOnly && !iso) {
            obj.select(29);
            for (const auto& p : d.piles) {
                if (!IsNodeInRange(c, p.node)) continue;
                float gx = 0, gy = 0;
                g.LocalToGlobal(static_cast<float>(X(c, p.node)), static_cast<float>(Y(c, p.node)), gx, gy);
                DrawPileSymbol(gx, gy, 0, typeOf(p).D / 2);
            }
        }
        return true;
    } catch (const std::exception& e) {
        reportLayerError(c, e);
        return false;
    }
}

}  // namespace graphics::layers
