/*
 * Turns a click into the deletion or edit of one slab load. EditLoadAtPoint rebuilds a hit region
 * for each load from the tool sizes, tests the lists of the shared SlabLoads one after another and
 * stops at the first hit. The values then travel as texts through the delete question or the
 * dialog, and an answer of zero means removal, so both tools share one path for all kinds but
 * polygons. An undo step is recorded before a list is touched; the change flag, the data hook and
 * the redraw follow after it.
 */
#include "data_editor/loads/load_mouse.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/core/data_table.h"
#include "data_editor/tables/core/input_data.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

namespace BasLoad {

namespace {

using Pt = std::pair<double, double>;

// Rounds to the nearest hundredth, so 1.234 becomes 123. Corners and cursor must both pass through
// here, or they would be compared on different grids.
int32_t hundredths(double v) { return static_cast<int32_t>(std::lround(v * 100)); }

// PtInRegion over a polygon region in hundredths of a world unit (alternate fill).
bool inside(const std::vector<Pt>& corners, int32_t cx, int32_t cy) {
    std::vector<gdi::Point> pts;
    for (const auto& [x, y] : corners) pts.push_back({hundredths(x), hundredths(y)});
    // The region is a GDI object owned by this function and must be deleted after the test, as a
    // region is built for every load tried. If none can be made, the load counts as not hit.
    const auto rgn = gdi::CreatePolygonRgn(pts.data(), static_cast<int>(pts.size()), 1 /* ALTERNATE */);
    if (!rgn) return false;
    const bool hit = gdi::PtInRegion(rgn, cx, cy);
    gdi::DeleteObject(rgn);
    return hit;
}

// hx and hy are half sizes. A negative one, as a negative moment gives, only swaps opposite sides,
// and the box covers the same area.
std::vector<Pt> box(double x, double y, double hx, double hy) {
    return {{x - hx, y - hy}, {x + hx, y - hy}, {x + hx, y + hy}, {x - hx, y + hy}};
}

float single(const std::string& s) { return ClsKalder::CSngPrivate(KalderVariant(s)); }
std::string text(double v) { return ClsKalder::NumberText(static_cast<float>(v)); }

// A deletion is journaled as 85, an edit as 86 (both hold all slab loads).
void recordUndo(int32_t mouseState) {
    // Must run while the lists still hold the old values. Apart from the polygon edit, callers
    // reach it only after the user has accepted, so a cancelled dialog leaves no step behind.
    if (DataTables::RecordUndoHook)
        DataTables::RecordUndoHook({mouseState == kLoadDelete ? "85" : "86", kSlabLoadsKind});
}
void changed(const LoadMouseEditor& e) {
    GLOBAL::NetChanged = true;
    if (DataTables::DataChangedHook) DataTables::DataChangedHook();
    if (e.Redraw) e.Redraw();
}

// Later entries move down by one, so references into the list and the index i no longer mean the
// same load afterwards; callers return at once.
template <typename T>
void removeAt(std::vector<T>& v, size_t i) {
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// The result reads the other way round from the question: Yes gives false. Yes also replaces the
// values by the single text "0", which the callers take as a load edited to nothing. The second
// button is the default, so Enter keeps the load.
bool LoadMouseEditor::ConfirmDeleteLoad(std::vector<std::string>& values) {
    const int answer = plat::msgBox("هل تريد بالتأكيد حذف هذا الحمل؟",
                                    plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                                        plat::vbMsgBoxRtlReading,
                                    "حذف حمل");
    if (answer != plat::vbYes) return true;
    ClsKalder::chooseControl = true;
    values = {"0"};
    return false;
}

// True means that a load was hit, even if the user then cancelled; otherwise the search would go
// on and offer another load lying beneath it.
bool LoadMouseEditor::EditLoadAtPoint(double x, double y) {
    const int32_t cx = hundredths(x), cy = hundredths(y);
    auto& L = SlabLoads;
    double w = LineThickness * 0.1;
    if (w < 0) w = 0.01;

    // The single-item dialog: the editor's own, else the one the data editor installed.
    auto showInput = [&](int kind, std::vector<std::string>& values) {
        if (ShowInputData) return ShowInputData(kind, values);
        return InputData::ShowInputDataHook && InputData::ShowInputDataHook(kind, values);
    };
    // Asks for the values (or the deletion); false: stop with nothing changed.
    auto ask = [&](int kind, std::vector<std::string>& values) {
        // Inverted, because ConfirmDeleteLoad returns true for a refusal while true here means go
        // on.
        if (MouseState == kLoadDelete) return !ConfirmDeleteLoad(values);
        if (MouseState != kLoadMarking) return false;
        return showInput(kind, values);
    };

    // Point loads and moments: boxes scaled by the largest value of their list.
    enum Kind { Point, Mx, My };
    auto pointLike = [&](Kind kind) -> bool {
        const int n = kind == Point ? static_cast<int>(L.PointLoads.size())
                                    : static_cast<int>((kind == Mx ? L.MomentsX : L.MomentsY).size());
        auto value = [&](int i) -> double {
            return kind == Point ? L.PointLoads[i].P : (kind == Mx ? L.MomentsX : L.MomentsY)[i].M;
        };
        auto pos = [&](int i) -> Pt {
            if (kind == Point) return {L.PointLoads[i].X, L.PointLoads[i].Y};
            const auto& m = (kind == Mx ? L.MomentsX : L.MomentsY)[i];
            return {m.X, m.Y};
        };
        // The largest absolute value sets the scale. With point loads of 50 and 25 and
        // LoadCircDiameter 10, s is 10 / 50 * 0.1 = 0.02; at w = 0.1 the half sides are 0.02 * 50
        // + 0.2 = 1.2 and 0.7.
        double vMax = 0;
        for (int i = 0; i < n; ++i) vMax = std::max(vMax, std::fabs(value(i)));
        double s = 0;
        if (vMax > 0) s = (kind == Point ? LoadCircDiameter : LoadOrdinate) / vMax * 0.1;
        // Catches a list of zeros, which would otherwise divide by zero, and a size setting that
        // is not positive.
        if (!(s > 0)) s = 1;
        for (int i = 0; i < n; ++i) {
            const double v = value(i);
            const auto [px, py] = pos(i);
            // A moment's box is long in the direction of its arrow, x for Mx and y for My, and 6 *
            // w to either side across it, 0.6 at w = 0.1.
            const double hx = kind == Point ? s * v + 2 * w : (kind == Mx ? s * v : 6 * w);
            const double hy = kind == Point ? s * v + 2 * w : (kind == Mx ? 6 * w : s * v);
            if (!inside(box(px, py, hx, hy), cx, cy)) continue;
            std::vector<std::string> values;
            if (kind == Point)
                values = {std::to_string(L.PointLoads[i].ColumnTypeNo), text(v), text(px), text(py)};
            else
                values = {text(v), text(px), text(py)};
            if (!ask(kind == Point ? kPointLoad : (kind == Mx ? kMomentMx : kMomentMy), values)) return true;
            recordUndo(MouseState);
            if (kind == Point) {
                // values[0] is the column type number here, not the force: type 0 removes the
                // load, while a force of 0 with another type stays. After a deletion it is the
                // only text, so the others may be read only in this branch.
                if (single(values[0]) != 0) {
                    auto& p = L.PointLoads[i];
                    p.ColumnTypeNo = static_cast<int16_t>(ClsKalder::CIntPrivate(KalderVariant(values[0])));
                    p.P = single(values[1]), p.X = single(values[2]), p.Y = single(values[3]);
                } else {
                    removeAt(L.PointLoads, i);
                }
            } else {
                auto& list = kind == Mx ? L.MomentsX : L.MomentsY;
                if (single(values[0]) != 0)
                    list[i] = {single(values[0]), single(values[1]), single(values[2])};
                else
                    removeAt(list, i);
            }
            changed(*this);
            return true;
        }
        return false;
    };

    // Line loads and line moments: a band along the line.
    auto lineLike = [&](std::vector<kalfiles::LineLoad>& list, int kind) -> bool {
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& l = list[i];
            const double dx = l.X2 - l.X1, dy = l.Y2 - l.Y1;
            const double len = std::sqrt(dx * dx + dy * dy);
            if (len == 0) continue;  // a line of no length has no band
            // The half width h follows the length divided into k steps of about d. At w = 0.1, d
            // is 1: a line of length 5 has k = 5 and h = 0.6, one of length 1.5 has k = 1 and h =
            // 0.45. Taking 2 for k below 2 also avoids dividing by zero on short lines.
            const double d = std::max(0.25, 10 * w);
            const int k = static_cast<int>(len / d);
            const double h = k > 1 ? 0.6 * len / k : 0.6 * len / 2;
            // (ox, -oy) is perpendicular to the line and h long. For a horizontal line ox is 0 and
            // oy is h, so the band runs h above and below it and ends at its end points.
            const double ox = h * dy / len, oy = h * dx / len;
            const std::vector<Pt> band = {
                {l.X1 + ox, l.Y1 - oy}, {l.X2 + ox, l.Y2 - oy}, {l.X2 - ox, l.Y2 + oy}, {l.X1 - ox, l.Y1 + oy}};
            if (!inside(band, cx, cy)) continue;
            std::vector<std::string> values = {text(l.StartValue), text(l.EndValue), text(l.X1),
                                               text(l.Y1),         text(l.X2),       text(l.Y2)};
            if (!ask(kind, values)) return true;
            recordUndo(MouseState);
            // removed when deleted or edited to no load at both ends: a load rising from 0 stays
            const bool none = std::fabs(single(values[0])) < 0.001f &&
                              (values.size() < 2 || std::fabs(single(values[1])) < 0.001f);
            if (none)
                removeAt(list, i);
            else
                list[i] = {single(values[0]), single(values[1]), single(values[2]),
                           single(values[3]), single(values[4]), single(values[5])};
            changed(*this);
            return true;
        }
        return false;
    };

    // This order decides which load wins where regions overlap: point loads, moments, lines, then
    // rectangles and at last polygons, so a small load on top of an area load can still be picked.
    if (pointLike(Point) || pointLike(Mx) || pointLike(My)) return true;
    if (lineLike(L.LineLoads, kLineLoad) || lineLike(L.LineMoments, kLineM)) return true;

    for (size_t i = 0; i < L.DistLoads.size(); ++i) {
        const auto& d = L.DistLoads[i];
        if (!inside({{d.X1, d.Y1}, {d.X2, d.Y1}, {d.X2, d.Y2}, {d.X1, d.Y2}}, cx, cy)) continue;
        std::vector<std::string> values = {text(d.P), text(d.X1), text(d.Y1), text(d.X2), text(d.Y2)};
        // Both arms give true for stop: the question when declined, the dialog when cancelled.
        if (MouseState == kLoadDelete ? ConfirmDeleteLoad(values)
                                      : !showInput(kDistLoadUniform, values))
            return true;
        recordUndo(MouseState);
        if (std::fabs(single(values[0])) < 0.001f)
            removeAt(L.DistLoads, i);
        else
            L.DistLoads[i] = {single(values[0]), single(values[1]), single(values[2]), single(values[3]),
                              single(values[4])};
        changed(*this);
        return true;
    }

    for (size_t i = 0; i < L.LoadPolygons.size(); ++i) {
        std::vector<Pt> corners;
        for (const auto& p : L.LoadPolygons[i].Points) corners.emplace_back(p.X, p.Y);
        if (corners.size() < 3 || !inside(corners, cx, cy)) continue;
        if (MouseState == kLoadDelete) {
            std::vector<std::string> values;
            if (ConfirmDeleteLoad(values)) return true;
            recordUndo(MouseState);
            removeAt(L.LoadPolygons, i);
            // The stored maximum may have come from the polygon just removed, so it is taken anew
            // from those left.
            L.MaxPolygonPoints = static_cast<int16_t>(kalfiles::largestPolygonPointCount(L));
            changed(*this);
        } else if (MouseState == kLoadMarking) {
            // Numbered from 1, because 0 stands for all polygons.
            EditPolygonNo = static_cast<int32_t>(i) + 1;
            // Recorded before the editor opens, since the editor itself writes into SlabLoads.
            // Without an OK the step is rolled back below.
            recordUndo(MouseState);
            ClsKalder::chooseControl = false;
            if (LoadPolygonEditorHook && LoadPolygonEditorHook()) {
                changed(*this);
            } else if (DataTables::RollBackUndoHook) {
                DataTables::RollBackUndoHook();
            }
        }
        return true;
    }
    return false;
}

}  // namespace BasLoad
