/*
 * Fills edit boxes from polygons of slab loads, openings or the slab boundary, and turns the
 * edited result back into stored metres. The constructors scale the stored points to display
 * units; showPage() and storePage() then move one segment between the polygons and the boxes.
 * currentPolygon and currentSegment (from 1, with 0 for no page) decide which vertices the boxes
 * stand for, so a page has to be stored before either index changes. Both ok() methods check and
 * store the open page, walk through all the others, record an undo step and only then write. The
 * load editor fills the caller's list, while the opening editor writes GLOBAL::MeshInput.
 */
#include "data_editor/dialogs/core/polygon_editors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "data_editor/core/global_data.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

namespace dedialogs {

template <class V>
bool PolygonPages<V>::confirm(const std::string& text, const std::string& title) {
    // The second button, No, is the default, so pressing Enter at the question deletes nothing.
    return plat::msgBox(text,
                        plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                            plat::vbMsgBoxRtlReading,
                        title) == plat::vbYes;
}
// confirm() is defined here and not in the header, so each vertex type needs its explicit
// instantiation; a new vertex type without one would fail to link.
template class PolygonPages<LoadVertex>;
template class PolygonPages<OpeningVertex>;

double keptValue(const KalderInputControl& box, double held, const std::string& format) {
    // The held number goes in together with its formatted text, which gives the box text something
    // to be compared with. A result that is infinite or not a number becomes 0, so neither reaches
    // the polygons.
    const double v = kalder::ValueBox::of(held, 1, formatValue(held, format)).with(box.text()).value();
    return std::isfinite(v) ? v : 0.0;
}

namespace {
bool checkBox(KalderInputControl& box, const std::string& title, std::string& failed) {
    // Limits of ±1e38 lie below the largest float, about 3.4e38; ok() casts the numbers to float
    // after dividing out the display units.
    return accept(box, 1e38, -1e38, title, failed);
}
}  // namespace

// ---------------------------------------------------------------------------

LoadPolygonEditor::LoadPolygonEditor(const std::vector<kalfiles::LoadPolygon>& stored, int single, bool formulaRequest,
                                     const LoadFormulaRunner& formula) {
    // Stored values times these factors give display units; ok() divides by the same two factors
    // on the way back.
    const double lf = lengthFactor(), pf = unitFactor(0);
    for (const kalfiles::LoadPolygon& lp : stored) {
        std::vector<LoadVertex> poly;
        for (const kalfiles::PolygonPoint& p : lp.Points) poly.push_back({p.X * lf, p.Y * lf, p.Value * pf});
        while (poly.size() < 3) poly.push_back({});
        polygons.push_back(poly);
    }
    // With nothing stored there is no page to show and nothing for a formula to change, so the
    // formula is not asked for and the polygon commands stay available.
    if (polygons.empty()) {
        newPolygons();
        return;
    }
    if (formulaRequest && formula) {
        LoadFormula f;
        if (!formula(f)) {
            // Returning here leaves both page indices at 0 and the boxes unfilled; the caller has
            // to look at `cancelled` before showing the editor.
            cancelled = true;
            return;
        }
        for (auto& poly : polygons)
            for (LoadVertex& v : poly) {
                // Scaling comes before the shift, and both work in display units: x = 2 with
                // factor 1.5 and shift 0.5 gives 3.5. The formula changes every polygon, even when
                // a single one was asked for.
                v.x = f.factorCoord * v.x + f.deltaX;
                v.y = f.factorCoord * v.y + f.deltaY;
                v.p = f.factorLoad * v.p + f.deltaLoad;
            }
    }
    singlePolygon = single > 0;
    // A number beyond the list falls back to the first polygon but still locks the polygon
    // commands: single = 5 with three polygons shows polygon 1.
    currentPolygon = single > 0 && single <= polygonCount() ? single : 1;
    currentSegment = 1;
    showPage();
}

void LoadPolygonEditor::showPage() {
    // Without a page the boxes show 0 and are closed, which also makes storePage() and
    // pageAccepted() skip them by the same test.
    if (currentPolygon == 0 || currentSegment == 0) {
        for (Box* b : {&txtX1, &txty1, &txtx2, &txty2}) b->setText(formatValue(0, dimensionFormat()));
        txtp1.setText(formatValue(0, loadFormat()));
        txtp2.setText(formatValue(0, loadFormat()));
        for (Box* b : {&txtp1, &txtX1, &txty1, &txtp2, &txtx2, &txty2}) b->enabled = false;
        constantLoad = false;
        return;
    }
    const auto& poly = polygons[currentPolygon - 1];
    // Page s runs from vertex s-1 to vertex s, and the last page closes the polygon. With four
    // vertices, page 2 shows indices 1 and 2, and page 4 shows indices 3 and 0.
    const LoadVertex& a = poly[currentSegment - 1];
    const LoadVertex& b = poly[endVertex()];
    txtX1.setText(formatValue(a.x, dimensionFormat()));
    txty1.setText(formatValue(a.y, dimensionFormat()));
    txtp1.setText(formatValue(a.p, loadFormat()));
    txtx2.setText(formatValue(b.x, dimensionFormat()));
    txty2.setText(formatValue(b.y, dimensionFormat()));
    txtp2.setText(formatValue(b.p, loadFormat()));
    const bool last = currentSegment == segmentCount();
    // Each middle page opens its end point only, since its start was the end of the page before.
    // The first page also opens its start; the last opens its start and closes its end, which is
    // the first vertex again.
    for (Box* box : {&txtp1, &txtX1, &txty1}) box->enabled = last || currentSegment == 1;
    for (Box* box : {&txtp2, &txtx2, &txty2}) box->enabled = !last;
    updateConstantLoad();
}

void LoadPolygonEditor::storePage() {
    if (currentPolygon == 0 || currentSegment == 0) return;
    auto& poly = polygons[currentPolygon - 1];
    const bool last = currentSegment == segmentCount();
    // Must match the enabled rule in showPage(), so that a closed box is never written back into a
    // vertex that belongs to another page.
    if (last || currentSegment == 1) {
        LoadVertex& a = poly[currentSegment - 1];
        a.x = keptValue(txtX1, a.x, dimensionFormat());
        a.y = keptValue(txty1, a.y, dimensionFormat());
        a.p = keptValue(txtp1, a.p, loadFormat());
    }
    if (!last) {
        LoadVertex& b = poly[endVertex()];
        b.x = keptValue(txtx2, b.x, dimensionFormat());
        b.y = keptValue(txty2, b.y, dimensionFormat());
        b.p = keptValue(txtp2, b.p, loadFormat());
    }
    // A load typed on this page can make the polygon's loads equal or unequal, so the flag is
    // worked out again after every store.
    updateConstantLoad();
}

void LoadPolygonEditor::updateConstantLoad() {
    if (currentPolygon == 0) return;
    const auto& poly = polygons[currentPolygon - 1];
    // The comparison is exact, without tolerance; loads that look alike after formatting but
    // differ in a hidden digit do not count as constant.
    constantLoad = std::all_of(poly.begin(), poly.end(), [&](const LoadVertex& v) { return v.p == poly[0].p; });
}

void LoadPolygonEditor::setConstantLoad(bool on) {
    if (currentPolygon == 0) return;
    if (on) {
        // Storing first lets a load that was just typed, and is still only text in the box, be the
        // one that is spread over the polygon.
        storePage();
        auto& poly = polygons[currentPolygon - 1];
        // The start load of the current segment is the one taken. On page 2 with loads 5, 7 and 9,
        // all three become 7.
        const double p = poly[currentSegment - 1].p;
        for (LoadVertex& v : poly) v.p = p;
    }
    // Clearing the box changes no load. The flag is then worked out from the values, so it stays
    // set while the loads are all equal.
    showPage();
    constantLoad = on ? true : constantLoad;
}

std::string LoadPolygonEditor::polygonCaption() const {
    if (polygonCount() == 0) return "لا توجد أحمال: ";
    return "حمل رقم " + std::to_string(currentPolygon) + " من " + std::to_string(polygonCount()) + " أحمال: ";
}

namespace {
// Load polygons wholly beside the rectangle of the slab's net act on nothing:
// said where they are entered (their numbers, the file, the slab's extent); kept.
void noteLoadsBesideTheNet(const std::vector<std::vector<LoadVertex>>& polygons, double lf) {
    using namespace GLOBAL;
    // The net's coordinates are read from index 1 to Nk, so each array needs Nk + 1 entries: five
    // for Nk = 4. Without such a net there is no extent to compare with and no message.
    if (Nk <= 0 || static_cast<int>(XGriD.size()) <= Nk || static_cast<int>(YGriD.size()) <= Nk) return;
    double x0 = XGriD[1], x1 = x0, y0 = YGriD[1], y1 = y0;
    for (int j = 2; j <= Nk; ++j) {
        x0 = std::min<double>(x0, XGriD[j]), x1 = std::max<double>(x1, XGriD[j]);
        y0 = std::min<double>(y0, YGriD[j]), y1 = std::max<double>(y1, YGriD[j]);
    }
    std::string list;
    for (size_t p = 0; p < polygons.size(); ++p) {
        if (polygons[p].empty()) continue;
        // The polygons are in display units and the net is in metres, so the coordinates are
        // divided by the length factor before comparing.
        double a0 = polygons[p][0].x / lf, a1 = a0, b0 = polygons[p][0].y / lf, b1 = b0;
        for (const LoadVertex& v : polygons[p]) {
            a0 = std::min(a0, v.x / lf), a1 = std::max(a1, v.x / lf);
            b0 = std::min(b0, v.y / lf), b1 = std::max(b1, v.y / lf);
        }
        // The polygon's bounding rectangle is compared, and touching counts as beside: for a slab
        // from x = 0 to 10, a load from 10 to 12 is listed. A polygon whose rectangle overlaps the
        // slab's is not listed, even if its own outline misses it.
        if (a1 <= x0 || a0 >= x1 || b1 <= y0 || b0 >= y1) list += (list.empty() ? "" : "، ") + std::to_string(p + 1);
    }
    if (list.empty()) return;
    auto at = [lf](double x, double y) {
        return "(" + formatValue(x * lf, dimensionFormat()) + "، " + formatValue(y * lf, dimensionFormat()) + ")";
    };
    // This only informs: ok() carries on and hands over these loads with the others. The extent is
    // scaled back so that it reads in the units of the boxes.
    plat::msgBox("الأحمال في الملف '" + DataDir + Proda + ".PC1': الأحمال الموزعة رقم " + list +
                     " تقع كلها خارج البلاطة، التي تمتد من " + at(x0, y0) + " إلى " + at(x1, y1) + " " +
                     lengthSymbol() + "، فلا تؤثر عليها. صحح إحداثياتها.",
                 plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "الأحمال");
}
}  // namespace

bool LoadPolygonEditor::pageAccepted() {
    failedBox.clear();
    if (currentPolygon == 0 || currentSegment == 0) return true;
    const std::string start = "موضع البداية", end = "موضع النهاية";
    const std::pair<Box*, std::string> boxes[] = {{&txtp1, "قيمة الحمل الإبتدائية"}, {&txtX1, start + " س1"},
                                                  {&txty1, start + " ص1"},          {&txtp2, "قيمة الحمل النهائية"},
                                                  {&txtx2, end + " س2"},            {&txty2, end + " ص2"}};
    // Closed boxes are skipped because their vertex is edited on another page. The order of the
    // table decides which box is reported when several are wrong.
    for (const auto& [box, title] : boxes)
        if (box->enabled && !checkBox(*box, title, failedBox)) return false;
    return true;
}

bool LoadPolygonEditor::ok(std::vector<kalfiles::LoadPolygon>& out) {
    // Must come before storePage(), which itself refuses nothing.
    if (!pageAccepted()) return false;
    storePage();
    failedBox.clear();
    const std::string start = "موضع البداية", end = "موضع النهاية";
    for (int p = 1; p <= polygonCount(); ++p)
        for (int s = 1; s <= static_cast<int>(polygons[p - 1].size()); ++s) {
            // The walk moves the real page indices, so a refusal leaves the editor standing on the
            // page that holds the refused value. After a full walk the last segment of the last
            // polygon is current.
            currentPolygon = p;
            currentSegment = s;
            // Refills the boxes from the vertices before they are checked; without it the texts of
            // the previous page would be checked and then stored into this one.
            showPage();
            if (!checkBox(txtp1, "قيمة الحمل الإبتدائية", failedBox) || !checkBox(txtX1, start + " س1", failedBox) ||
                !checkBox(txty1, start + " ص1", failedBox) || !checkBox(txtp2, "قيمة الحمل النهائية", failedBox) ||
                !checkBox(txtx2, end + " س2", failedBox) || !checkBox(txty2, end + " ص2", failedBox))
                return false;
            storePage();
        }
    // Comes before `out` is cleared, so the caller's list is untouched whenever ok() returns
    // false.
    if (!recordUndo({"loadpolygons"})) return false;
    const double lf = lengthFactor(), pf = unitFactor(0);
    noteLoadsBesideTheNet(polygons, lf);
    out.clear();
    for (const auto& poly : polygons) {
        kalfiles::LoadPolygon lp;
        // The division undoes the scaling of the constructor. The first point is not repeated at
        // the end; the closing segment is implied.
        for (const LoadVertex& v : poly)
            lp.Points.push_back({static_cast<float>(v.x / lf), static_cast<float>(v.y / lf), static_cast<float>(v.p / pf)});
        out.push_back(lp);
    }
    return true;
}

// ---------------------------------------------------------------------------

OpeningEditor::OpeningEditor(bool boundary) : boundaryMode(boundary) {
    // There is one outline only, and ok() writes just polygon 1 in this mode, so inserting,
    // copying or deleting polygons is locked.
    singlePolygon = boundary;
    const double f = lengthFactor();
    auto take = [&](const std::vector<kalfiles::MeshSegment>& segs, bool raise) {
        std::vector<OpeningVertex> poly;
        for (const kalfiles::MeshSegment& s : segs) {
            OpeningVertex v;
            // The vertex takes the segment's start. The page shows the next vertex as the end, so
            // Pt2 is held apart in x2 and y2.
            v.x = s.Pt1.X * f;
            v.y = s.Pt1.Y * f;
            v.x2 = s.Pt2.X * f;
            v.y2 = s.Pt2.Y * f;
            v.arc = s.ArcType;
            if (s.ArcType) {
                const Pt p1{s.Pt1.X * f, s.Pt1.Y * f}, p2{s.Pt2.X * f, s.Pt2.Y * f}, c{s.Center.X * f, s.Center.Y * f};
                // A stored arc has a centre, while the page offers a radius and a side of the
                // chord. Both are derived here, and segmentsEndingAt() turns them back into a
                // centre.
                v.radius = std::hypot(p1.x - c.x, p1.y - c.y);
                v.reverseRadius = centerLeftOfChord(p1, p2, c);
                v.reverseDirection = s.ReverseDirection;
                v.read = s;
                v.readRadius = v.radius;
                v.readReverseRadius = v.reverseRadius;
            }
            poly.push_back(v);
        }
        // Openings are filled up to three vertices, but the border is taken as it is: an outline
        // made of two arcs is a valid shape, and an extra vertex at the origin would distort it.
        if (raise)
            while (poly.size() < 3) poly.push_back({});
        return poly;
    };
    const kalfiles::MeshInputData& mesh = GLOBAL::MeshInput;
    if (boundary) {
        // newPolygons() is virtual, but called from this constructor it runs this class's version,
        // which starts an outline of three vertices.
        if (mesh.border.empty()) {
            newPolygons();
            return;
        }
        polygons.push_back(take(mesh.border, false));
    } else {
        for (const auto& o : mesh.openings) polygons.push_back(take(o, true));
        if (polygons.empty()) {
            newPolygons();
            return;
        }
    }
    currentPolygon = currentSegment = 1;
    showPage();
}

void OpeningEditor::newPolygons() {
    deleteLeftOne_ = false;
    polygons.clear();
    if (boundaryMode) {
        // All three vertices lie at the origin, so ok() refuses this outline until points that
        // enclose an area are typed.
        polygons.push_back(std::vector<OpeningVertex>(3));
        currentPolygon = currentSegment = 1;
    } else {
        currentPolygon = currentSegment = 0;
    }
    showPage();
}

double OpeningEditor::rmin() const {
    // The smallest radius that can span the page's chord, measured from the texts in the boxes and
    // not from the stored vertices. From (0, 0) to (3, 4) the chord is 5 and the result 2.5.
    return std::hypot(boxValue(txtx2) - boxValue(txtX1), boxValue(txty2) - boxValue(txty1)) / 2;
}

void OpeningEditor::showPage() {
    if (currentPolygon == 0 || currentSegment == 0) {
        for (Box* b : {&txtX1, &txty1, &txtx2, &txty2, &txtr}) {
            b->setText(formatValue(0, dimensionFormat()));
            b->enabled = false;
        }
        chkArcData = chkReverseRadius = chkReverseRotation = false;
        return;
    }
    const auto& poly = polygons[currentPolygon - 1];
    const OpeningVertex& a = poly[currentSegment - 1];
    const OpeningVertex& b = poly[endVertex()];
    txtX1.setText(formatValue(a.x, dimensionFormat()));
    txty1.setText(formatValue(a.y, dimensionFormat()));
    txtx2.setText(formatValue(b.x, dimensionFormat()));
    txty2.setText(formatValue(b.y, dimensionFormat()));
    const bool last = currentSegment == segmentCount();
    for (Box* box : {&txtX1, &txty1}) box->enabled = last || currentSegment == 1;
    for (Box* box : {&txtx2, &txty2}) box->enabled = !last;
    // Arc data belong to the segment's start vertex, so the radius and both flags come from `a`;
    // the end vertex carries the data of the next segment.
    chkArcData = a.arc;
    txtr.setText(formatValue(a.radius, dimensionFormat()));
    txtr.enabled = a.arc;
    chkReverseRadius = a.reverseRadius;
    chkReverseRotation = a.reverseDirection;
}

void OpeningEditor::storePage() {
    if (currentPolygon == 0 || currentSegment == 0) return;
    auto& poly = polygons[currentPolygon - 1];
    const bool last = currentSegment == segmentCount();
    OpeningVertex& a = poly[currentSegment - 1];
    if (last || currentSegment == 1) {
        a.x = keptValue(txtX1, a.x, dimensionFormat());
        a.y = keptValue(txty1, a.y, dimensionFormat());
    }
    if (!last) {
        OpeningVertex& b = poly[endVertex()];
        b.x = keptValue(txtx2, b.x, dimensionFormat());
        b.y = keptValue(txty2, b.y, dimensionFormat());
    }
    // Read only after both ends have been stored, so that x2 and y2 take the end as just typed. On
    // the last page this is the first vertex.
    a.x2 = poly[endVertex()].x;
    a.y2 = poly[endVertex()].y;
    a.arc = chkArcData;
    if (a.arc) {
        const OpeningVertex& b = poly[endVertex()];
        const double half = std::hypot(b.x - a.x, b.y - a.y) / 2;
        // An arc cannot have a radius below half its chord. Between (0, 0) and (6, 8) half the
        // chord is 5, so a typed 3 is stored as 5, a half circle.
        a.radius = std::max(keptValue(txtr, a.radius, dimensionFormat()), half);
        a.reverseDirection = chkReverseRotation;
        a.reverseRadius = chkReverseRadius;
    } else {
        // A straight segment keeps no arc settings; ticking the arc again starts from radius 0,
        // which is raised to half the chord.
        a.radius = 0;
        a.reverseDirection = a.reverseRadius = false;
    }
}

std::string OpeningEditor::polygonCaption() const {
    if (boundaryMode) return "أركان البلاطة: ";
    if (polygonCount() == 0) return "لا توجد فتحات: ";
    return "فتحة رقم " + std::to_string(currentPolygon) + " من " + std::to_string(polygonCount()) + " فتحات: ";
}

std::vector<ArcSegment> OpeningEditor::segments(int polygon) const { return segmentsEndingAt(polygon, false); }

std::vector<ArcSegment> OpeningEditor::previewSegments(int polygon) const { return segmentsEndingAt(polygon, false); }

namespace {

// A small triangle about the middle of the slab: a tenth of the smaller extent
// of the slab boundary, else of the net (1 m without either), in metres.
std::array<Pt, 3> newTriangleInSlab() {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool first = true;
    auto grow = [&](double x, double y) {
        // `first` lets the first point set all four limits; starting from 0 would pull the origin
        // into the extent of a slab that lies away from it.
        if (first || x < xmin) xmin = x;
        if (first || x > xmax) xmax = x;
        if (first || y < ymin) ymin = y;
        if (first || y > ymax) ymax = y;
        first = false;
    };
    for (const kalfiles::MeshSegment& s : GLOBAL::MeshInput.border) grow(s.Pt1.X, s.Pt1.Y);
    // The net is used only if the border gave no point at all, and the index check keeps the loop
    // inside both arrays.
    if (first)
        for (int32_t i = 1; i <= GLOBAL::Nk && static_cast<size_t>(i) < GLOBAL::XGriD.size() &&
                            static_cast<size_t>(i) < GLOBAL::YGriD.size();
             ++i)
            grow(GLOBAL::XGriD[i], GLOBAL::YGriD[i]);
    double size = std::min(xmax - xmin, ymax - ymin) / 10;
    // No points, or an extent that is flat in one direction, gives no usable size. The triangle
    // then has size 1 around the origin: (-0.5, -0.5), (0.5, -0.5) and (0, 0.5).
    if (!(size > 0)) size = 1, xmin = xmax = ymin = ymax = 0;
    const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
    // For a slab of 10 by 6 m with a corner at the origin, the size is 0.6 and the centre (5, 3),
    // which gives (4.7, 2.7), (5.3, 2.7) and (5, 3.3).
    return {Pt{cx - size / 2, cy - size / 2}, Pt{cx + size / 2, cy - size / 2}, Pt{cx, cy + size / 2}};
}

}  // namespace

std::vector<LoadVertex> LoadPolygonEditor::newPolygon() const {
    const double f = lengthFactor();
    const std::array<Pt, 3> corners = newTriangleInSlab();
    std::vector<LoadVertex> poly(3);
    // The corners come in metres and are scaled to display units like the stored points; p keeps
    // its default of 0.
    for (size_t k = 0; k < 3; ++k) poly[k].x = corners[k].x * f, poly[k].y = corners[k].y * f;
    return poly;
}

std::vector<OpeningVertex> OpeningEditor::newPolygon() const {
    const double f = lengthFactor();
    const std::array<Pt, 3> corners = newTriangleInSlab();
    std::vector<OpeningVertex> poly(3);
    for (size_t k = 0; k < 3; ++k) {
        poly[k].x = corners[k].x * f, poly[k].y = corners[k].y * f;
        // The remainder makes the third segment end at the first corner, so the stored ends
        // already form a closed triangle.
        poly[k].x2 = corners[(k + 1) % 3].x * f, poly[k].y2 = corners[(k + 1) % 3].y * f;
    }
    return poly;
}

std::vector<ArcSegment> OpeningEditor::segmentsEndingAt(int polygon, bool storedEnds) const {
    std::vector<ArcSegment> out;
    if (polygon < 1 || polygon > polygonCount()) return out;
    const auto& poly = polygons[polygon - 1];
    for (size_t k = 0; k < poly.size(); ++k) {
        const OpeningVertex& v = poly[k];
        const OpeningVertex& w = poly[(k + 1) % poly.size()];
        const bool stored = storedEnds && !(polygon == currentPolygon && static_cast<int>(k) + 1 == currentSegment);
        ArcSegment s;
        s.p1 = {v.x, v.y};
        // Ending at the next vertex keeps the polygon closed, whatever was last stored in x2 and
        // y2. segments() and previewSegments() both ask for this form.
        s.p2 = stored ? Pt{v.x2, v.y2} : Pt{w.x, w.y};
        const double half = std::hypot(s.p2.x - s.p1.x, s.p2.y - s.p1.y) / 2;
        // A copied or newly inserted segment can have no length. It is treated as straight,
        // because a chord without direction gives no side on which to place a centre.
        s.arc = v.arc && half > 0;
        if (s.arc) {
            // The limit is applied again because a neighbouring page may have moved an end point
            // since the radius was stored. The sign of the radius passes the side of the chord to
            // arcCenter().
            const double r = std::max(v.radius, half);
            s.center = arcCenter(s.p1, s.p2, v.reverseRadius ? -r : r);
            s.reverse = v.reverseDirection;
        }
        out.push_back(s);
    }
    return out;
}

OpeningVertex OpeningEditor::insertedVertex(const std::vector<OpeningVertex>& poly, size_t at) const {
    // a new straight segment from the current segment's end: that segment keeps
    // its end, and the new one ends where the next one starts until its end is typed
    OpeningVertex v;
    if (poly.empty()) return v;
    // When the current segment is the last one, `at` equals the vertex count and the end is the
    // first vertex.
    const OpeningVertex& end = poly[at < poly.size() ? at : 0];
    v.x = v.x2 = end.x;
    v.y = v.y2 = end.y;
    return v;
}

namespace {
// Area against the square of the extent: a polygon whose points lie on one line keeps only rounding.
bool hasArea(const std::vector<ArcSegment>& segs) {
    // Two segments are enough, since two arcs over the same chord can enclose an area.
    if (segs.size() < 2) return false;
    double minX = segs[0].p1.x, maxX = minX, minY = segs[0].p1.y, maxY = minY;
    for (const ArcSegment& s : segs)
        for (const Pt& p : {s.p1, s.p2}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    const double extent = std::max(maxX - minX, maxY - minY);
    if (!(extent > 0)) return false;
    // The limit grows with the square of the extent, so the answer does not depend on the display
    // unit: an extent of 10 m gives 1e-7 and the same in centimetres 1e-3, each the same fraction
    // of its area. fabs accepts both turning directions.
    return std::fabs(polygonArea(segs)) > 1e-9 * extent * extent;
}

std::vector<ArcSegment> storedSegments(const std::vector<kalfiles::MeshSegment>& segs) {
    std::vector<ArcSegment> out;
    for (const kalfiles::MeshSegment& m : segs)
        out.push_back({{m.Pt1.X, m.Pt1.Y}, {m.Pt2.X, m.Pt2.Y}, m.ArcType, {m.Center.X, m.Center.Y}, m.ReverseDirection});
    return out;
}
}  // namespace

bool OpeningEditor::pageAccepted() {
    failedBox.clear();
    if (currentPolygon == 0 || currentSegment == 0) return true;
    const std::string start = "موضع البداية", end = "موضع النهاية";
    const std::pair<Box*, std::string> boxes[] = {{&txtX1, "س1 " + start}, {&txty1, "ص1 " + start},
                                                  {&txtx2, "س2 " + end},   {&txty2, "ص2 " + end},
                                                  {&txtr, "نصف قطر القوس"}};
    // The radius counts only while the arc box is ticked; for a straight segment storePage()
    // ignores its text and sets 0.
    for (const auto& [box, title] : boxes)
        if (box->enabled && (box != &txtr || chkArcData) && !checkBox(*box, title, failedBox)) return false;
    return true;
}

bool OpeningEditor::ok() {
    if (!pageAccepted()) return false;
    storePage();
    failedBox.clear();
    const std::string start = "موضع البداية", end = "موضع النهاية";
    for (int p = 1; p <= polygonCount(); ++p)
        for (int s = 1; s <= static_cast<int>(polygons[p - 1].size()); ++s) {
            currentPolygon = p;
            currentSegment = s;
            showPage();
            if (!checkBox(txtX1, "س1 " + start, failedBox) || !checkBox(txty1, "ص1 " + start, failedBox) ||
                !checkBox(txtx2, "س2 " + end, failedBox) || !checkBox(txty2, "ص2 " + end, failedBox))
                return false;
            // Storing each page again brings x2 and y2 in line with the final vertices and raises
            // a radius that has become too short for a chord changed from a neighbouring page.
            storePage();
        }
    const double f = lengthFactor();
    auto toMetres = [&](const std::vector<ArcSegment>& segs, int polygon = 0) {
        std::vector<kalfiles::MeshSegment> out;
        for (size_t k = 0; k < segs.size(); ++k) {
            const ArcSegment& s = segs[k];
            kalfiles::MeshSegment m;
            m.Pt1 = {static_cast<float>(s.p1.x / f), static_cast<float>(s.p1.y / f)};
            m.Pt2 = {static_cast<float>(s.p2.x / f), static_cast<float>(s.p2.y / f)};
            m.ArcType = s.arc;
            m.Center = {static_cast<float>(s.center.x / f), static_cast<float>(s.center.y / f)};
            m.ReverseDirection = s.arc && s.reverse;
            // an arc left as read keeps the centre it was read with
            if (polygon > 0 && k < polygons[polygon - 1].size()) {
                // segments() returns one entry per vertex in the same order, so index k finds the
                // vertex that the segment came from.
                const OpeningVertex& v = polygons[polygon - 1][k];
                const auto same = [](SinglePoint a, SinglePoint b) { return a.X == b.X && a.Y == b.Y; };
                // The ends are compared after the cast to float, so tiny differences from scaling
                // to display units and back do not matter. Radius and sides must match exactly;
                // otherwise the centre computed from the radius is written.
                if (m.ArcType && v.read && v.read->ArcType && same(m.Pt1, v.read->Pt1) && same(m.Pt2, v.read->Pt2) &&
                    v.radius == v.readRadius && v.reverseRadius == v.readReverseRadius &&
                    m.ReverseDirection == v.read->ReverseDirection)
                    m.Center = v.read->Center;
            }
            out.push_back(m);
        }
        return out;
    };
    if (boundaryMode) {
        // an outline without area gives no element: refused here, where it can be mended
        const std::vector<ArcSegment> outline = segments(1);
        if (!hasArea(outline)) {
            // Shows the first page and names its first box, so that the refusal points at a place
            // where the outline can be changed.
            currentPolygon = currentSegment = 1;
            showPage();
            plat::msgBox("أركان البلاطة: المضلع لا يحيط بمساحة (كل نقاطه على خط واحد أو في نقطة واحدة)، "
                         "فلا يمكن توليد عناصر داخله. أدخل أركاناً تحيط بمساحة.",
                         plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "أركان البلاطة");
            failedBox = "txtX1";
            return false;
        }
    } else {
        const std::vector<ArcSegment> boundary = storedSegments(GLOBAL::MeshInput.border);
        // Openings are tested only against a stored border with at least three segments and an
        // area; without one they are accepted as they are.
        if (boundary.size() >= 3 && std::fabs(polygonArea(boundary)) > 0)
            for (int p = 1; p <= polygonCount(); ++p) {
                std::vector<ArcSegment> metres;
                // The test uses the result of toMetres(), so it judges the same rounded float
                // coordinates and kept centres that are written below.
                for (const kalfiles::MeshSegment& m : toMetres(segments(p), p))
                    metres.push_back({{m.Pt1.X, m.Pt1.Y}, {m.Pt2.X, m.Pt2.Y}, m.ArcType, {m.Center.X, m.Center.Y},
                                      m.ReverseDirection});
                if (!openingInsideBoundary(metres, boundary)) {
                    currentPolygon = p;
                    currentSegment = 1;
                    showPage();
                    plat::msgBox("الفتحة رقم " + std::to_string(p) + " تتقاطع مع أركان البلاطة أو تقع خارجها.",
                                 plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "الفتحات");
                    failedBox = "txtX1";
                    return false;
                }
            }
    }
    // Placed after all checks and before the first change to the mesh, so a refused or failed OK
    // leaves GLOBAL::MeshInput as it was.
    if (!recordUndo({boundaryMode ? "boundary" : "openings"})) return false;
    kalfiles::MeshInputData& mesh = GLOBAL::MeshInput;
    if (boundaryMode) {
        mesh.border = toMetres(segments(1), 1);
    } else {
        mesh.openings.clear();
        int32_t largest = 0;
        for (int p = 1; p <= polygonCount(); ++p) {
            mesh.openings.push_back(toMetres(segments(p), p));
            largest = std::max(largest, static_cast<int32_t>(mesh.openings.back().size()));
        }
        // The bound only grows: with 8 held and a largest opening of 5 segments it stays 8, and an
        // opening of 12 raises it to 12.
        mesh.openingSegmentBound = std::max(mesh.openingSegmentBound, largest);
    }
    return true;
}

}  // namespace dedialogs
