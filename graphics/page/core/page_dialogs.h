#pragma once
// The models of the page settings dialogs: their texts, defaults, checks and
// what OK and Save apply. The windows in graphics/page/gui copy their boxes in
// and out; every rejected box is reported through ClsKalder::InputType (the
// interaction interface) and named by its index so the window can focus it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/core/cls_kalder.h"
#include "analysis/services/vorna_enums.h"
#include "common/core/value_box.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "platform/gdi/gdi.h"

namespace graphics::page {

// The user's units and the dimensions number format.
struct DialogUnits {
    double length1Factor = 1;
    std::string length1Symb = "[m]";
    double length2Factor = 1;  // from centimetres
    std::string length2Symb = "[cm]";
    std::string dimensionFormat = "0.00";
    static DialogUnits current();
};

// ---------------------------------------------------------------- scale
struct ScaleDialogModel {
    static constexpr int kPresets[5] = {50, 75, 125, 150, 175};
    bool rotated = false;
    KalderTextValue txtScale;
    ScaleDialogModel(float scaleFactor, bool rotated);
    std::string caption() const;
    std::string frameCaption() const;
    std::string customCaption() const;
    std::string presetCaption(int i) const;
    void preset(int i);
    void up();
    bool down();  // false: nothing changed (a beep)
    bool validate();
    // Validates, then applies the scale to the factor, the extents and the
    // drawing layer's factor; false with nothing changed when refused.
    bool ok(float& scaleFactor, float& xmin, float& xmax, float& ymin, float& ymax);
};

// ---------------------------------------------------------------- range
struct DrawingRangeValues {
    float XStart = 0, XEnd = 0, YStart = 0, YEnd = 0, ZStart = 0, ZEnd = 0;
};
struct PlaneRangeValues {
    float HorzMin = 0, HorzMax = 0, VertMin = 0, VertMax = 0;
};
struct RangeDialogModel {
    bool zRows = false;
    DialogUnits units;
    std::array<KalderTextValue, 6> box;
    std::array<kalder::ValueBox, 6> shown;  // each box's value and text as the dialog opened
    std::array<std::string, 6> netExtents;  // min x, max x, min y, max y, min z, max z ("" when unknown)
    std::vector<float> xs, ys;              // the net's nodes (from 1)
    RangeDialogModel(const DrawingRangeValues& r, bool soilInDepth, const std::vector<float>& xs,
                     const std::vector<float>& ys, float deepestLevel, DialogUnits u = DialogUnits::current());
    static std::string boxLabel(int i);
    // -1 when valid, else the first refused box.
    int validate();
    // Valid boxes into the range (an untouched box keeps its value exactly).
    int ok(DrawingRangeValues& r, PlaneRangeValues& plane, int32_t chosenPlane);
    // Whether the range holds a node of the net: in plan both coordinates,
    // in a vertical plane the one along it. True when no net is known.
    bool holdsNode(const DrawingRangeValues& r, int32_t chosenPlane) const;
    // The refusal of a range that holds no node, naming the range, the net's
    // extents and the net's file.
    std::string noNodeMessage(const DrawingRangeValues& r, int32_t chosenPlane, const std::string& netFile) const;
    // A range in plan must hold a whole element (every corner node in it);
    // elements: the corner nodes of each element (indexes of xs, ys). Vertical
    // planes and an empty list pass.
    bool holdsElement(const DrawingRangeValues& r, int32_t chosenPlane,
                      const std::vector<std::vector<int32_t>>& elements) const;
    std::string noElementMessage(const DrawingRangeValues& r, const std::string& netFile) const;
    int nextFocus(int i) const;  // -1: the OK button
};

// ---------------------------------------------------------------- axes
struct AxisDialogModel {
    // Boxes: 0 min x, 1 max x, 2 dx, 3 min y, 4 max y, 5 dy, 6 min depth, 7 max depth, 8 dz.
    bool zFrame = false;
    DialogUnits units;
    std::array<KalderTextValue, 9> box;
    std::array<kalder::ValueBox, 9> shown;
    AxisDialogModel(const Axes& a, bool soilInDepth, DialogUnits u = DialogUnits::current());
    static std::string frameCaption(int axis);
    int validate();
    int ok(Axes& a);
    int nextFocus(int i) const;
};

// ---------------------------------------------------------------- plot parameters
// Check boxes by field order in the file (1..26 without 13 and 20..22).
enum PlotCheck : int {
    chkGrid = 1, chkRand = 2, chckFarbigeIsolinien = 3, chckFarbigeKreise = 4, chkContourWithConstantInterval = 5,
    chkLinienZeichnen = 6, ChkSlabDimension = 7, chkFarbigPelora = 8, chkZeiPelora = 9, chkMarkPelora = 10,
    chkColourElementgrup = 11, chkAchsenkreuz = 12, ChkDrawExtFoundation = 14, ChkAxisDirection = 15,
    ChkDrawSolidElements = 16, ChkDrawElementBorder = 17, ChkColorSolidElement = 18, ChkSeparatedElements = 19,
    ChkDrawGirderThickness = 23, ChkColorGirder = 24, ChkPunchingShear = 25, ChkReferenceLines = 26,
};
std::vector<int> plotChecks();
std::string plotCheckCaption(int check);

struct PlotParDialogModel {
    std::array<bool, 27> checked{};
    std::array<bool, 27> enabled{};
    bool lightEnabled = true;
    KalderTextValue txtWritingFactor;
    std::array<KalderTextValue, 3> txtLight;
    std::array<kalder::ValueBox, 3> lightShown{};  // what the light boxes were given
    DialogUnits units;
    bool extFoundationApplied = false;  // the switch as last applied (opening, then every OK or Save)
    Vec3 light;
    explicit PlotParDialogModel(const PlotParameters& p, DialogUnits u = DialogUnits::current());
    static std::string caption();
    static std::string lightLabel(int i);
    void click(int check);  // toggles the box and applies its enabling rules
    void setChecked(int check, bool on);
    void refreshEnabling();
    void writingFactorUp();
    bool writingFactorDown();
    void lightStep(int i, int step);
    // The light position for the preview, in metres, read without a message;
    // false while a box holds no number.
    bool previewLight(Vec3& out) const;
    // The light boxes: -1 when all valid (then light holds them in metres).
    int readLightPosition();
    // Validation and apply: -1 valid and applied; 0 the writing factor, 1..3 a
    // light box refused. The writing factor is applied once it passed.
    // neighboursChanged: the neighbouring-foundations switch differs from the
    // value applied before, so the project list must follow it.
    int ok(PlotParameters& p, bool& neighboursChanged);
    // OK, then the file; false when the file could not be written (reported).
    int save(PlotParameters& p, bool& neighboursChanged, const std::string& path);
};

// ---------------------------------------------------------------- solid preview
// The beam of the plot-parameter dialog's solid preview: a straight beam from
// (0, 0, 0) to (30, 0, 0), 20 wide and 10 deep, its faces green, its extents
// in the preview's view with a margin.
struct PreviewBeam {
    std::vector<::Vec3> Vertx;
    std::vector<FVertex> SurfaceVertex;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool built = false;
};
void buildPreviewBeam(PreviewBeam& beam);
// Draws the beam (or its axis alone when solids are off) on dc, a client area
// of cw x ch pixels; the view angles and the adjustment factor are put back.
void drawSolidPreview(gdi::HDC dc, int cw, int ch, PreviewBeam& beam, bool solids, bool colours, bool edges,
                      const Vec3& light);

// ---------------------------------------------------------------- legend
struct LegendDialogModel {
    // Per kind the stored size (cm) and its text in the second length unit.
    std::array<kalder::ValueBox, kLegendKinds + 1> height{}, width{};
    std::array<bool, kLegendKinds + 1> show{};
    int current = 0;
    std::array<KalderTextValue, 2> txtLegende;
    bool chkLegend = false;
    DialogUnits units;
    LegendDialogModel(const LegendSettings& s, int32_t legendKind, DialogUnits u = DialogUnits::current());
    static std::string caption();
    void choose(int kind);
    void setShow(bool on);
    void store(int i);  // box i into the copy (text that is no number counts 0)
    float shown(int i) const;
    void up(int i);
    bool down(int i);
    int validate();
    int ok(LegendSettings& s);
    int save(LegendSettings& s, const std::string& path, bool& written);
};

// ---------------------------------------------------------------- printing
struct PrinterMetrics {
    double horzSize = 0, vertSize = 0;  // mm
    double physWidth = 0, physHeight = 0;  // device units
    double horzRes = 0, vertRes = 0;       // device units
    double offsetX = 0, offsetY = 0;       // the printable area's corner on the paper, device units
};
// The printer's unprintable edges (cm: left, right, top, bottom, elements
// 1..4), from the printable area's place on the physical page.
std::array<float, 5> deviceMinMargins(const PrinterMetrics& m);
// The margins to print with: never inside the printer's edges.
std::array<float, 5> printableMargins(const std::array<float, 5>& margin, const std::array<float, 5>& deviceMin);
struct PrintViewport {
    int32_t windowExtX = 0, windowExtY = 0, windowOrgX = 0, windowOrgY = 0;
    int32_t viewportExtX = 0, viewportExtY = 0, viewportOrgX = 0, viewportOrgY = 0;
};
// The recorded drawing on the page less the margins (cm: left, right, top,
// bottom, elements 1..4). A missing physical size falls back to the printable area.
PrintViewport printViewport(PrinterMetrics m, const std::array<float, 5>& margin, const std::array<float, 5>& minMargin,
                            float xmin, float xmax, float ymin, float ymax, double adjustmentFactor);
std::string printDocumentName(const std::string& project, const std::string& resultTitle);

}  // namespace graphics::page
