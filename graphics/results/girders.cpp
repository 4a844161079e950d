/*
 * Reads girder forces and the girder layout of a slab and draws them over the net. For forces,
 * ReadBeamForces picks two end values per girder according to the result title, and DrawBeamForces
 * turns them into diagrams in plan or ordinates in the isometric view. For the layout,
 * ReadGirderSystem gathers nodes, groups and widths, and DrawGirderSystem draws lines or bands.
 * Both drawings take coordinates from the loaded net and leave out girders with a node number
 * outside 1 to NK or a node outside the drawing range. The girder lists count from 1 with a filler
 * at index 0.
 */
#include "graphics/results/girders.h"

#include <cmath>

#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/method_files.h"
#include "graphics/core/data_file.h"
#include "graphics/results/net_data.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

// Radians per degree, cut to seven decimals. Angles built with it are divided by it again, so the
// text angle in degrees stays consistent, while 90 * kDeg falls slightly short of a right angle.
constexpr double kDeg = 0.0174532;

const std::string kMt = "عزوم اللي-كمرات Mt", kN = "القوى العمودية-كمرات N", kMb = "عزوم الانحناء-كمرات Mb",
                  kQs = "قوى القص-كمرات Qs";

// A pen of 0 leaves the pen selected before in use.
void selectPen(const ResultContext& c, int item) {
    const int32_t pen = c.settings.Pens[static_cast<size_t>(item)];
    if (pen) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, pen);
}

}  // namespace

bool isGirderTitle(const std::string& t) { return t == kMt || t == kN || t == kMb || t == kQs; }

// The header file is consulted only when several projects are drawn and AnyGirders is set;
// otherwise the answer is true without touching a file. A missing header counts as no girders.
bool SlabHasGirders(const ResultContext& c) {
    if (!c.method.AnyGirders || c.project.NProject <= 1) return true;
    try {
        const std::string header = plat::findFileCaseInsensitive(c.project.base() + ".PO1");
        if (header.empty()) return false;
        return kalfiles::readMethodHeader(header).flags[kalfiles::FlagSlabWithGirders] == 1;
    } catch (...) {
        return false;  // an unreadable header: no girders for this slab
    }
}

BeamForces ReadBeamForces(const ResultContext& c) {
    BeamForces f;
    if (!SlabHasGirders(c)) return f;
    const std::string path = c.project.base() + ".GH1";
    if (!plat::fileExists(path)) return f;
    const graphics::Graphik::DataFile open(path, FileOpenMode::InputMode);
    plat::TextFileReader in(path);
    const int32_t n = in.inputInteger();
    // This must come before the arrays are sized: a negative count cast to size_t would ask for an
    // enormous allocation.
    if (n < 0) throw plat::VbError(plat::kErrDamagedFile, "عدد الكمرات سالب", path);
    f.NBeam = n;
    f.NodeI.assign(static_cast<size_t>(n) + 1, 0);
    f.NodeJ.assign(static_cast<size_t>(n) + 1, 0);
    // Two rows more than girders, so that the search for extremes can read row i - 1 at the first
    // girder and row i + 1 at the last. Both outer rows stay zero.
    f.Force.assign(static_cast<size_t>(n) + 2, std::array<float, 3>{});
    const std::string& t = c.graphic.ResultTitle;
    for (int32_t i = 1; i <= n; ++i) {
        f.NodeI[static_cast<size_t>(i)] = in.inputInteger();
        f.NodeJ[static_cast<size_t>(i)] = in.inputInteger();
        float v[5];
        // The five values are read for every girder, whichever are wanted, because the reader must
        // stand at the next girder's node numbers afterwards.
        for (float& x : v) x = in.inputSingle();
        auto& row = f.Force[static_cast<size_t>(i)];
        // Bending moments take the second and third value as start and end, shear forces the
        // fourth and fifth. The other titles have one value per girder, the first, which goes to
        // both ends and gives a constant diagram.
        if (t == kMb) row[1] = v[1], row[2] = v[2];
        else if (t == kQs) row[1] = v[3], row[2] = v[4];
        else row[1] = row[2] = v[0];
    }
    return f;
}

void DrawBeamForces(ResultContext& c, VORNAGraphicClass& g, const BeamForces& f) {
    const LoadedNet& n = c.net;
    auto valid = [&](int32_t node) { return node >= 1 && node <= n.NK; };
    // The node numbers are tested before IsNodeInRange, which indexes the coordinate arrays
    // without a check of its own.
    auto inRange = [&](int32_t i) {
        const int32_t a = f.NodeI[static_cast<size_t>(i)], b = f.NodeJ[static_cast<size_t>(i)];
        return valid(a) && valid(b) && IsNodeInRange(n, a) && IsNodeInRange(n, b);
    };
    auto X = [&](int32_t node) { return static_cast<double>(n.XGriD[static_cast<size_t>(node)]); };
    auto Y = [&](int32_t node) { return static_cast<double>(n.YGriD[static_cast<size_t>(node)]); };
    // The girder lines are drawn for every graphic kind; kinds other than 24, 25 and 27 stop after
    // them.
    selectPen(c, 19);
    for (int32_t i = 1; i <= f.NBeam; ++i) {
        if (!inRange(i)) continue;
        g.MovePen(X(f.NodeI[i]), Y(f.NodeI[i]), 0, true, true);
        g.plot(X(f.NodeJ[i]), Y(f.NodeJ[i]), 0, true, true);
    }
    const int kind = c.graphic.GraphicType;
    const bool plan = kind == 24 || kind == 27;
    if (!plan && kind != 25) return;
    selectPen(c, plan ? 4 : 3);
    const double s = c.view.ValueScale;
    const bool values = c.settings.DisplayVal[7];
    const double k = 0.25 * c.settings.FontSize * c.view.DrawingScale;
    // the forces written together share one precision
    double largest = 0;
    // Girders left out of the drawing do not influence the precision of the visible numbers.
    for (int32_t i = 1; i <= f.NBeam; ++i)
        if (inRange(i))
            for (const float F : {f.start(i), f.end(i)})
                largest = BasUnits::ShownPrecision::largerMagnitude(largest, F * c.graphic.UnitFactor);
    const BasUnits::ShownPrecision shown(c.graphic.NumberFormat, largest);
    auto text = [&](float F) { return shown.text(F * c.graphic.UnitFactor); };
    // A start value is extreme when it lies strictly above or strictly below the start values of
    // both neighbouring rows: 7 between 3 and 4 counts, while two equal values side by side do
    // not. Neighbours go by file order, and the zero outer rows serve the first and last girder.
    auto extreme = [&](int32_t i) {
        const float F1 = f.start(i), a = f.start(i - 1), b = f.start(i + 1);
        return (F1 > a && F1 > b) || (F1 < a && F1 < b);
    };
    const int32_t N = f.NBeam;
    for (int32_t i = 1; i <= N; ++i) {
        if (!inRange(i)) continue;
        const double xI = X(f.NodeI[i]), yI = Y(f.NodeI[i]), xJ = X(f.NodeJ[i]), yJ = Y(f.NodeJ[i]);
        const float F1 = f.start(i), F2 = f.end(i);
        if (!plan) {
            g.MovePen(xI, yI, 0, true, true);
            // Ordinates go to the negative side for positive forces, given a positive scale. The
            // four strokes run up at the start, across to the end value and back down to the
            // girder.
            g.plot(xI, yI, -s * F1, true, true);
            g.plot(xJ, yJ, -s * F2, true, true);
            g.plot(xJ, yJ, 0, true, true);
            if (values && extreme(i)) {
                g.TextAtt(F1 > 0 ? 2 : 0, VORNAGraphicClass::Beta, false, false);
                g.PlotText(text(F1), xI, yI, -s * F1, true, true);
            }
            continue;
        }
        // th is the girder's direction plus 90 degrees, along which the values are laid off. A
        // horizontal girder gives th = 90 and a start point at yI - s * F1. A vertical one has no
        // finite slope, so it is set to 180, giving xI + s * F1.
        const double th = xI != xJ ? std::atan((yJ - yI) / (xJ - xI)) + kDeg * 90 : kDeg * 180;
        const double co = std::cos(th), si = std::sin(th);
        const double sx = xI - co * s * F1, sy = yI - si * s * F1, ex = xJ - co * s * F2, ey = yJ - si * s * F2;
        g.MovePen(xI, yI, 0, true, true);
        g.plot(sx, sy, 0, true, true);
        g.plot(ex, ey, 0, true, true);
        g.plot(xJ, yJ, 0, true, true);
        if (!values) continue;
        // Taking the 90 degrees off again sets the text along the girder: Beta for a horizontal
        // girder, Beta + 90 for a vertical one.
        const double angle = VORNAGraphicClass::Beta + th / kDeg - 90;
        // Shifts the text off the diagram point, along and across the girder. For a horizontal
        // girder si is 1 and co 0, so a positive force is shifted by (1, -1) * k, or by (-1, -1) *
        // k in the first form. The across part points away from the girder, the along part decides
        // which side of the ordinate the text takes.
        auto write = [&](float F, double cx, double cy, bool firstForm) {
            int align;
            double kx, ky;
            if (!firstForm) {
                if (F > 0) align = 0, kx = si - co, ky = -si - co;
                else align = 24, kx = si + co, ky = si - co;
            } else {
                if (F > 0) align = 2, kx = -si - co, ky = co - si;
                else align = 26, kx = co - si, ky = si + co;
            }
            g.TextAtt(align, angle, false, false);
            g.PlotText(text(F), cx + kx * k, cy + ky * k, 0, true, true);
        };
        // A girder continues the line when it starts at the end node of the previous one. The test
        // for i == 1 comes first and settles the first girder, which has no predecessor.
        const bool continues = i == 1 || f.NodeJ[static_cast<size_t>(i) - 1] == f.NodeI[i];
        if (extreme(i) || !continues) write(F1, sx, sy, false);
        // An end value is written where the run of girders breaks and at the last girder.
        // Elsewhere the next girder starts at the same node and its own start value is considered.
        if ((i > 1 && i < N && f.NodeJ[i] != f.NodeI[static_cast<size_t>(i) + 1]) || i == N) write(F2, ex, ey, false);
        if (i == 1 && N > 1) write(F1, sx, sy, true);
    }
}

// The filler entries come from the struct's initial values, so the first beam and the first group
// both land at index 1.
GirderSystem ReadGirderSystem(const std::string& base) {
    GirderSystem s;
    const kalfiles::BeamFileData d = kalfiles::readBeams(base + ".GL1");
    for (const auto& b : d.beams) {
        s.NodeStart.push_back(b.nodeStart);
        s.NodeEnd.push_back(b.nodeEnd);
        s.Group.push_back(b.type);
    }
    for (const auto& gr : d.groups) s.GirderWidth.push_back(gr.Width);
    return s;
}

void DrawGirderSystem(ResultContext& c, VORNAGraphicClass& g, const GirderSystem& s, bool bands) {
    if (!SlabHasGirders(c)) return;
    const LoadedNet& n = c.net;
    selectPen(c, 19);
    for (size_t i = 1; i < s.NodeStart.size(); ++i) {
        const int32_t a = s.NodeStart[i], b = s.NodeEnd[i], grp = s.Group[i];
        // The number checks stand before the range checks because || stops at the first true term,
        // which keeps bad numbers away from the coordinate arrays.
        if (a < 1 || b < 1 || a > n.NK || b > n.NK || a == b || !IsNodeInRange(n, a) || !IsNodeInRange(n, b)) continue;
        const double xs = n.XGriD[static_cast<size_t>(a)], ys = n.YGriD[static_cast<size_t>(a)];
        const double xe = n.XGriD[static_cast<size_t>(b)], ye = n.YGriD[static_cast<size_t>(b)];
        if (c.plot.SolidView) {
            // a solid: only its group number
        } else if (bands) {
            double L = std::hypot(xe - xs, ye - ys);
            // Two different nodes can share one position; a length of 1 then avoids the division
            // by zero and leaves a zero normal.
            if (L == 0) L = 1;
            // Unit normal of the girder. From (0, 0) to (3, 4) the length is 5 and the normal
            // (-0.8, 0.6), so a width of 1 moves the edges by (-0.4, 0.3) to one side and (0.4,
            // -0.3) to the other.
            const double nx = -(ye - ys) / L, ny = (xe - xs) / L;
            // A group without a width gives half width 0, and the band shrinks to a line.
            const double h = grp >= 1 && static_cast<size_t>(grp) < s.GirderWidth.size() ? s.GirderWidth[static_cast<size_t>(grp)] / 2 : 0;
            g.MovePen(xs - h * nx, ys - h * ny, 0, true, true);
            g.plot(xs + h * nx, ys + h * ny, 0, true, true);
            g.plot(xe + h * nx, ye + h * ny, 0, true, true);
            g.plot(xe - h * nx, ye - h * ny, 0, true, true);
            g.plot(xs - h * nx, ys - h * ny, 0, true, true);
            // the band filled with its group's colour, or left open
            const size_t item = grp >= 1 && grp <= 13 ? static_cast<size_t>(25 + grp) : 39u;
            // Groups 1 to 13 use brushes 26 to 38 and other groups 39, so group 2 takes brush 27.
            // With colouring off or a list too short, the null brush is used.
            const int32_t brush = c.plot.ColorGirder && item < c.settings.PaintBrushes.size()
                                      ? c.settings.PaintBrushes[item]
                                      : c.settings.NullBrush;
            // A filler, then the four corners in the order in which the outline above was drawn.
            const std::vector<float> X{0, static_cast<float>(xs - h * nx), static_cast<float>(xs + h * nx),
                                       static_cast<float>(xe + h * nx), static_cast<float>(xe - h * nx)};
            const std::vector<float> Y{0, static_cast<float>(ys - h * ny), static_cast<float>(ys + h * ny),
                                       static_cast<float>(ye + h * ny), static_cast<float>(ye - h * ny)};
            g.DrawPolygon(4, X, Y, true, brush, true);
        } else {
            g.MovePen(xs, ys, 0, true, true);
            g.plot(xe, ye, 0, true, true);
        }
        if (c.settings.DisplayVal[5]) {
            // The slope in degrees turns the group number along the girder, with 90 set directly
            // where both ends share the same x.
            const double ang = xs != xe ? std::atan((ye - ys) / (xe - xs)) / kDeg : 90;
            g.TextAtt(30, VORNAGraphicClass::Beta + ang, false, false);
            g.PlotText(std::to_string(grp), (xs + xe) / 2, (ys + ye) / 2, 0, true, true);
        }
    }
}

}  // namespace gres
