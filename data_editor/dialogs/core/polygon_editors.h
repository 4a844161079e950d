#pragma once
// The polygon editors without their windows: the load polygon editor and the
// opening / slab boundary editor. Each works on a copy of the polygons in
// display units, shows one segment of one polygon at a time (a page), stores
// the page before every move, and writes the copy back only on OK. Values keep
// every digit: a box whose text still shows the value as formatted keeps the
// value, a typed text gives the typed number.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/dialogs/core/polygon_geometry.h"
#include "files/codecs/fe_net_file.h"
#include "files/loads/slab_loads.h"

namespace dedialogs {

// Page-wise navigation over polygons of vertices V (numbered from 1).
template <class V>
class PolygonPages {
public:
    virtual ~PolygonPages() = default;
    std::vector<std::vector<V>> polygons;
    int currentPolygon = 0, currentSegment = 0;
    bool singlePolygon = false;  // the polygon commands are not offered

    int polygonCount() const { return static_cast<int>(polygons.size()); }
    int segmentCount() const { return currentPolygon > 0 ? static_cast<int>(polygons[currentPolygon - 1].size()) : 0; }
    bool segmentDeleteEnabled() const { return segmentCount() > 3; }
    // A delete that leaves one polygon disables the delete until the next insert or copy.
    bool polygonDeleteEnabled() const { return !singlePolygon && polygonCount() > 0 && !deleteLeftOne_; }

    virtual void showPage() = 0;
    virtual void storePage() = 0;

    void goSegment(int s) {
        storePage();
        if (s < 1 || s > segmentCount()) return;
        currentSegment = s;
        showPage();
    }
    void goPolygon(int p) {
        if (singlePolygon || p < 1 || p > polygonCount()) return;
        storePage();
        currentPolygon = p;
        currentSegment = 1;
        showPage();
    }
    void insertSegment() {
        if (currentPolygon == 0) return;
        storePage();
        auto& poly = polygons[currentPolygon - 1];
        const V v = insertedVertex(poly, static_cast<size_t>(currentSegment));
        poly.insert(poly.begin() + currentSegment, v);
        ++currentSegment;
        showPage();
    }
    void copySegment() {
        if (currentPolygon == 0) return;
        storePage();
        auto& poly = polygons[currentPolygon - 1];
        // the segment's end point twice in a row: a segment of no length, with
        // this segment's data, follows it
        V copy = poly[currentSegment - 1];
        takeEndPoint(copy, poly[endVertex()]);
        poly.insert(poly.begin() + currentSegment, copy);
        showPage();
    }
    bool deleteSegment() {
        if (!segmentDeleteEnabled()) return false;
        if (!confirm("هل تريد بالتأكيد حذف القطعة رقم " + std::to_string(currentSegment) + " ؟", "حذف قطعة")) return false;
        auto& poly = polygons[currentPolygon - 1];
        poly.erase(poly.begin() + (currentSegment - 1));
        currentSegment = currentSegment < 2 ? 1 : currentSegment - 1;
        showPage();
        return true;
    }
    void insertPolygon() {
        if (singlePolygon) return;
        storePage();
        polygons.insert(polygons.begin() + currentPolygon, newPolygon());
        deleteLeftOne_ = false;
        ++currentPolygon;
        currentSegment = 1;
        showPage();
    }
    void copyPolygon() {
        if (singlePolygon || currentPolygon == 0) return;
        storePage();
        polygons.insert(polygons.begin() + currentPolygon, polygons[currentPolygon - 1]);
        deleteLeftOne_ = false;
        ++currentPolygon;
        currentSegment = 1;
        showPage();
    }
    bool deletePolygon() {
        if (!polygonDeleteEnabled()) return false;
        if (!confirm(deletePolygonQuestion() + std::to_string(currentPolygon) + " ؟", deletePolygonTitle())) return false;
        polygons.erase(polygons.begin() + (currentPolygon - 1));
        if (polygons.empty()) {
            newPolygons();
            return true;
        }
        currentPolygon = currentPolygon < 2 ? 1 : currentPolygon - 1;
        currentSegment = 1;
        deleteLeftOne_ = polygons.size() == 1;
        showPage();
        return true;
    }
    virtual void newPolygons() {
        deleteLeftOne_ = false;
        polygons.clear();
        currentPolygon = currentSegment = 0;
        showPage();
    }
    // Empty while there is no polygon.
    std::string segmentCaption() const {
        if (currentPolygon == 0) return {};
        return "قطعة رقم " + std::to_string(currentSegment) + " من " + std::to_string(segmentCount()) + " قطع: ";
    }

protected:
    virtual V newVertex() const { return V{}; }
    // The three vertices of an inserted polygon.
    virtual std::vector<V> newPolygon() const { return std::vector<V>(3, newVertex()); }
    // The vertex a segment insert puts at `at` (0-based), before the vertices there move up.
    virtual V insertedVertex(const std::vector<V>& poly, size_t at) const {
        (void)poly;
        (void)at;
        return newVertex();
    }
    virtual std::string deletePolygonQuestion() const = 0;
    virtual std::string deletePolygonTitle() const = 0;
    static bool confirm(const std::string& text, const std::string& title);
    // The vertex index (0-based) of the page's end point.
    size_t endVertex() const { return currentSegment == segmentCount() ? 0 : static_cast<size_t>(currentSegment); }
    bool deleteLeftOne_ = false;
};

// A box's value: the held value while the text still shows it, else the typed number.
double keptValue(const KalderInputControl& box, double held, const std::string& format);

// ---- load polygon editor ----
struct LoadVertex {
    double x = 0, y = 0, p = 0;  // display units
};
struct LoadFormula {
    float factorLoad = 1, factorCoord = 1, deltaLoad = 0, deltaX = 0, deltaY = 0;
};
using LoadFormulaRunner = std::function<bool(LoadFormula&)>;  // true when confirmed

// A copied segment's vertex placed at the end point: a load vertex takes the end's value too.
inline void takeEndPoint(LoadVertex& v, const LoadVertex& end) { v = end; }

class LoadPolygonEditor : public PolygonPages<LoadVertex> {
public:
    // `single` > 0 edits that polygon alone; with `formulaRequest` the formula
    // is asked for first (cancel leaves `cancelled` set and the editor unshown).
    LoadPolygonEditor(const std::vector<kalfiles::LoadPolygon>& stored, int single, bool formulaRequest,
                      const LoadFormulaRunner& formula = {});
    bool cancelled = false;
    Box txtp1{"", "Txtp1"}, txtX1{"", "txtX1"}, txty1{"", "txty1"}, txtp2{"", "Txtp2"}, txtx2{"", "txtx2"},
        txty2{"", "txty2"};
    bool constantLoad = false;
    std::string failedBox;
    void showPage() override;
    void storePage() override;
    void setConstantLoad(bool on);  // the box's click
    // The page's open boxes hold numbers (else the box is refused, named in
    // `failedBox`): a page is stored only so, a typed text never becomes 0.
    bool pageAccepted();
    std::string polygonCaption() const;
    // Checks every page; on success the polygons in metres and kN/m2.
    bool ok(std::vector<kalfiles::LoadPolygon>& out);

protected:
    std::string deletePolygonQuestion() const override { return "هل تريد بالتأكيد حذف الحمل رقم "; }
    std::string deletePolygonTitle() const override { return "حذف حمل"; }
    // A small triangle about the middle of the slab, with no load.
    std::vector<LoadVertex> newPolygon() const override;
    void updateConstantLoad();
};

// ---- opening and boundary editor ----
struct OpeningVertex {
    double x = 0, y = 0;  // start point of the segment, display units
    double x2 = 0, y2 = 0;  // end point as last stored with this segment's page
    bool arc = false;
    double radius = 0;  // display units
    bool reverseRadius = false, reverseDirection = false;
    // The arc as read (metres) with the radius and side it showed: written
    // back with its own centre while its ends, radius and sides are as read.
    std::optional<kalfiles::MeshSegment> read;
    double readRadius = 0;
    bool readReverseRadius = false;
};

// A copied segment's vertex placed at the end point; its arc data stay the segment's.
inline void takeEndPoint(OpeningVertex& v, const OpeningVertex& end) {
    v.x = v.x2 = end.x;
    v.y = v.y2 = end.y;
}

class OpeningEditor : public PolygonPages<OpeningVertex> {
public:
    explicit OpeningEditor(bool boundaryMode);  // reads GLOBAL::MeshInput
    bool boundaryMode;
    Box txtX1{"", "txtX1"}, txty1{"", "txty1"}, txtx2{"", "txtx2"}, txty2{"", "txty2"}, txtr{"", "Txtr"};
    bool chkArcData = false, chkReverseRadius = false, chkReverseRotation = false;
    std::string failedBox;
    void showPage() override;
    void storePage() override;
    void newPolygons() override;
    double rmin() const;  // half the chord of the page
    // The page's open boxes hold numbers (else the box is refused, named in `failedBox`).
    bool pageAccepted();
    std::string polygonCaption() const;
    std::string caption() const { return boundaryMode ? "أركان البلاطة" : "الفتحات"; }
    std::string helpTopic() const { return boundaryMode ? "5_3_4_1" : "5_3_4_2"; }
    // Segments of a polygon (1-based) in display units with their centres.
    std::vector<ArcSegment> segments(int polygon) const;
    // The same as the previews draw them: the segments as OK stores them.
    std::vector<ArcSegment> previewSegments(int polygon) const;
    // Checks every page and that each opening lies inside the slab boundary;
    // on success writes GLOBAL::MeshInput (metres).
    bool ok();

protected:
    std::string deletePolygonQuestion() const override { return "هل تريد بالتأكيد حذف الفتحة رقم "; }
    std::string deletePolygonTitle() const override { return "حذف فتحة"; }
    OpeningVertex insertedVertex(const std::vector<OpeningVertex>& poly, size_t at) const override;
    // A small triangle about the middle of the slab boundary.
    std::vector<OpeningVertex> newPolygon() const override;
    std::vector<ArcSegment> segmentsEndingAt(int polygon, bool storedEnds) const;
};

}  // namespace dedialogs
