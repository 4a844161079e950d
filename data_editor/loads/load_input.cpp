/*
 * Turns picked points into slab loads: the number of points is checked against the mode, a dialog
 * is filled with the picked coordinates, and the load is built from the texts that come back.
 * Changes to SlabLoads follow a fixed order of record, change, commit, so that the undo hooks see
 * a whole step. Point, line and uniform loads record only after the dialog was accepted. A polygon
 * is added before its editor opens, so it keeps a copy of all loads to go back to.
 */
#include "data_editor/loads/load_input.h"

#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/loads/load_mouse.h"
#include "data_editor/tables/core/data_table.h"
#include "data_editor/tables/core/input_data.h"
#include "program_common/units/bas_units.h"

namespace BasLoad {

namespace {

float single(const std::string& s) { return ClsKalder::CSngPrivate(KalderVariant(s)); }
// A picked coordinate (world units) as the dialog starts with it: the place as the length unit
// and dimensions format show it, which the load takes when the dialog is left as it is (a pick
// beside a node is seen as such and can be corrected); a node's coordinate stays exact.
std::string text(float v, bool x) {
    return GLOBAL::PickedCoordinateText(v, x ? GLOBAL::XGriD : GLOBAL::YGriD, unitSettings().Unit_Length1Factor,
                                        numberFormats().format[8]);
}

// Whole hundredths make the distance test in SnapToBeamNode an integer comparison, free of
// rounding noise at the limit: 2.06 becomes 206.
int32_t hundredths(double v) { return static_cast<int32_t>(std::lround(v * 100)); }

// Call this before SlabLoads is changed, and follow it with exactly one commit or rollBack. The
// hooks are optional; without them loads are still added, but no undo step is kept.
void record(int32_t code) {
    if (RecordLoadUndoHook) RecordLoadUndoHook(code);
}
// Closes the undo step first, then marks the net as changed, and only then tells the listener,
// which so finds both up to date.
void commit() {
    if (CommitLoadUndoHook) CommitLoadUndoHook();
    GLOBAL::NetChanged = true;
    if (DataTables::DataChangedHook) DataTables::DataChangedHook();
}
void rollBack() {
    if (RollBackLoadUndoHook) RollBackLoadUndoHook();
}

}  // namespace

// The editor's own dialog function comes before the shared hook. With neither set the result is
// false, which callers treat as cancelled.
bool LoadInputEditor::showInput(int kind, std::vector<std::string>& values) {
    if (ShowInputData) return ShowInputData(kind, values);
    return InputData::ShowInputDataHook && InputData::ShowInputDataHook(kind, values);
}

// Moves the point onto a beam end node within 0.10 in both X and Y: x = 2.06 snaps to a node at
// 2.00, x = 2.15 does not. The first match in beam order wins, start node before end node, not the
// nearest one. Without a match x and y stay unchanged.
bool LoadInputEditor::SnapToBeamNode(float& x, float& y) {
    using namespace GLOBAL;
    const int32_t px = hundredths(x), py = hundredths(y);
    for (int32_t b = 1; b <= NEGrid; ++b)
        for (const auto* ends : {&NodeStart, &NodeEnd}) {
            if (static_cast<size_t>(b) >= ends->size()) continue;
            const int32_t n = (*ends)[b];
            // Node numbers outside the net or beyond the coordinate lists are passed over, so a
            // beam with a bad end cannot cause a read past the lists.
            if (n < 1 || n > Nk || static_cast<size_t>(n) >= XGriD.size() || static_cast<size_t>(n) >= YGriD.size())
                continue;
            if (std::abs(px - hundredths(XGriD[n])) <= 10 && std::abs(py - hundredths(YGriD[n])) <= 10) {
                x = XGriD[n];
                y = YGriD[n];
                return true;
            }
        }
    return false;
}

// A wrong number of points for the mode adds nothing and returns false; the polygon checks its own
// count.
bool LoadInputEditor::AddLoad(int32_t mode, const std::vector<SinglePoint>& points) {
    switch (mode) {
        case kPointLoad: case kMomentMx: case kMomentMy:
            return points.size() == 1 && addPointLike(mode, points[0]);
        case kLineLoad: case kLineM:
            return points.size() == 2 && addLineLike(mode, points[0], points[1]);
        case kDistLoadUniform:
            return points.size() == 2 && addDistributed(points[0], points[1]);
        case kDistLoadPolygon:
            return addPolygon(points);
        default:
            return false;
    }
}

bool LoadInputEditor::addPointLike(int32_t mode, SinglePoint p) {
    auto& L = SlabLoads;
    // Grid beams carry point loads and moments at their end nodes only.
    if (GLOBAL::MethodNo == 16 && !SnapToBeamNode(p.X, p.Y)) return false;
    if (mode == kPointLoad) kalfiles::ensureColumnType(L.ColumnTypes);
    std::vector<std::string> v;
    // A point load has the column type in front, which moves its value to index 1; moments have it
    // at index 0. The value starts as zero, so a dialog confirmed without an entry adds nothing.
    if (mode == kPointLoad) v = {"1", "0", text(p.X, true), text(p.Y, false)};
    else v = {"0", text(p.X, true), text(p.Y, false)};
    if (!showInput(mode, v)) return false;
    const size_t need = mode == kPointLoad ? 4 : 3;
    // The dialog may return the list with another length, so the size is checked before any index
    // is used.
    if (v.size() < need) return false;
    const int value = mode == kPointLoad ? 1 : 0;
    if (std::fabs(single(v[value])) < 0.001f) return false;
    // Placed after the last early return, so that a cancelled or zero entry leaves no open undo
    // step.
    record(mode == kPointLoad ? 78 : mode == kMomentMx ? 79 : 80);
    if (mode == kPointLoad) {
        kalfiles::PointLoad pl;
        pl.ColumnTypeNo = static_cast<int16_t>(ClsKalder::CIntPrivate(KalderVariant(v[0])));
        pl.P = single(v[1]), pl.X = single(v[2]), pl.Y = single(v[3]);
        L.PointLoads.push_back(pl);
    } else {
        (mode == kMomentMx ? L.MomentsX : L.MomentsY).push_back({single(v[0]), single(v[1]), single(v[2])});
    }
    commit();
    return true;
}

bool LoadInputEditor::addLineLike(int32_t mode, SinglePoint a, SinglePoint b) {
    std::vector<std::string> v = {"0", "0", text(a.X, true), text(a.Y, false), text(b.X, true), text(b.Y, false)};
    if (!showInput(mode, v) || v.size() < 6) return false;
    // Both values zero adds nothing; a line load rising from 0 is kept.
    if (std::fabs(single(v[0])) < 0.001f && std::fabs(single(v[1])) < 0.001f) return false;
    record(mode == kLineLoad ? 81 : 82);
    (mode == kLineLoad ? SlabLoads.LineLoads : SlabLoads.LineMoments)
        .push_back({single(v[0]), single(v[1]), single(v[2]), single(v[3]), single(v[4]), single(v[5])});
    commit();
    return true;
}

bool LoadInputEditor::addDistributed(SinglePoint a, SinglePoint b) {
    std::vector<std::string> v = {"0", text(a.X, true), text(a.Y, false), text(b.X, true), text(b.Y, false)};
    if (!showInput(kDistLoadUniform, v) || v.size() < 5) return false;
    if (std::fabs(single(v[0])) < 0.001f) return false;
    record(84);
    // the corners as picked, not ordered
    SlabLoads.DistLoads.push_back({single(v[0]), single(v[1]), single(v[2]), single(v[3]), single(v[4])});
    commit();
    return true;
}

bool LoadInputEditor::addPolygon(const std::vector<SinglePoint>& corners) {
    auto& L = SlabLoads;
    if (corners.size() < 3) return false;  // no area
    record(83);
    // Copies all loads, not just the polygons, so that one assignment also brings back
    // MaxPolygonPoints.
    const kalfiles::SlabLoads before = L;
    kalfiles::LoadPolygon poly;
    for (const SinglePoint& c : corners) poly.Points.push_back({c.X, c.Y, 0});
    L.LoadPolygons.push_back(poly);
    // Raised before the editor opens, so the bound already covers the new polygon: 4 with six
    // corners becomes 6.
    L.MaxPolygonPoints = static_cast<int16_t>(std::max<int>(L.MaxPolygonPoints, static_cast<int>(corners.size())));
    // The editor opens at the new polygon for its values.
    EditPolygonNo = static_cast<int32_t>(L.LoadPolygons.size());
    DistLoadWithFormula = 0;
    ClsKalder::chooseControl = false;
    bool ok = false;
    try {
        // Without an editor hook this is false and the polygon is taken out again, as after a
        // cancel.
        ok = LoadPolygonEditorHook && LoadPolygonEditorHook();
    } catch (...) {
        // A failing editor must not leave a half-entered polygon or an open undo step, so both are
        // undone before the exception goes on.
        L = before;
        rollBack();
        throw;
    }
    if (!ok) {
        L = before;  // cancelled: the new polygon goes again, with the old point bound
        rollBack();
        return true;  // the band and the picks are gone: redraw
    }
    // The polygons may have changed in the editor, so the bound is taken again from all of them;
    // it can rise here but not fall.
    L.MaxPolygonPoints = static_cast<int16_t>(std::max<int>(L.MaxPolygonPoints, kalfiles::largestPolygonPointCount(L)));
    commit();
    return true;
}

}  // namespace BasLoad
