#pragma once
// The recorded picture and its replay window: page layout at the drawing
// scale, the default scale of a newly opened project, zoom and scroll.
// Zoom and scroll change only the replay window, never the recording.
#include <cstdint>
#include <string>

#include "graphics/page/core/page_layout.h"
#include "platform/gdi/gdi.h"

namespace graphics {

struct GraphicProject;
struct GraphicState;

using AxisScaling = page::Axes;
// The program-wide axis scaling: the default scaling of the opened project
// (scaleDetermine), then what the axis dialog stores.
AxisScaling& axisScaling();

struct ViewState {
    gdi::HMETAFILE MetafileHandle = 0;
    bool Recording = false;
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;  // drawing extents, global metres (the sheet once laid out)
    float PageXmin = 0, PageXmax = 0, PageYmin = 0, PageYmax = 0;  // the measured picture
    float DrawingScale = 0;                       // denominator / 1000
    float ValueScale = 0.0001f;
    // Records of the recording that hold the pictures of the slabs (the page items follow).
    int32_t PictureRecords = 0;
    int32_t ViewWidth = 0, ViewHeight = 0, ViewOriginX = 0, ViewOriginY = 0;
    gdi::Rect ClientRect;
    bool ResetView = false;
    bool ScaleFixed = false;  // the user chose the drawing scale (the scale dialog)
};

// The printable paper (mm). The other fields serve the default scaling; the
// page layout takes the switches, legend sizes and fonts from the page settings
// of graphics/page.
struct PageSettings {
    float PaperHeight = 190, PaperWidth = 277;
    float HeadingFontSize = 0.5f;   // text item 2
    float DrawingFontSize = 0.25f;  // text item 1
    bool SlabDimension = false;
    bool ScaledAxes = false;
    bool ShowDescriptionBox = false;
    float KeyHeight1 = 3, KeyWidth1 = 7;
};

// The axis interval of a span: 1 up to 10 m, 2 up to 30, 5 up to 50, else 10.
float axisInterval(float span);

// Default axis scaling, drawing scale and extents for the net extents in
// vs.Xmin..Ymax. The scale denominator is 1.3 times the fitting one rounded
// down to a multiple of 5, and never below 5 (a small net would give 0).
// soilDepth: the deepest soil level, 0 without soil results.
void scaleDetermine(ViewState& vs, AxisScaling& axes, const PageSettings& page, float soilDepth = 0);

// The extents in plan (global metres) of the nodes of the single slab that
// lie in the drawing range; false when they span no length.
bool rangeNodeExtents(const GraphicProject& p, const GraphicState& s, float& xmin, float& xmax, float& ymin,
                      float& ymax);

// Fits the page to the drawing range: unless keepScale (a scale the user
// fixed), the drawing scale is chosen for the extents of the range's nodes as
// scaleDetermine chooses it for the whole net at opening; the axes end at
// those nodes, rounded out to the axis interval. A range holding every node
// gives the scale and axes of the opening. False, and nothing changed, when
// the range holds no extent of nodes.
bool fitScaleToRange(ViewState& vs, const GraphicProject& p, const GraphicState& s, const PageSettings& page,
                     float soilDepth, bool keepScale);

// Freezes the measured extents as the page extents (at least 1 m each way)
// and widens the drawing extents to the sheet at the drawing scale: room for
// headings, dimension lines, legend and title block, then the paper.
void layoutPage(ViewState& vs, const PageSettings& page, int32_t chosenPlane = 1, int32_t graphicType = 0);

// The page items of the current graphic (legend, headings, scaled axes, slab
// dimensions, axes symbol, frame and title block) into the open recording.
// The sheet is widened for the legend the graphic drawn needs (its texts are
// known only now): vs's sheet extents change then.
// A vertical soil plane (xz or yz) is drawn: its grid replaces the slab net.
bool drawsVerticalPlane(const GraphicProject& p, const GraphicState& s);
// The box of the vertical plane's grid: along its line (slab metres) and in depth (negative down).
bool verticalPlaneBox(const GraphicProject& p, const GraphicState& s, float& x0, float& x1, float& z0, float& z1);

void drawPageItems(const GraphicProject& p, const GraphicState& s, ViewState& vs, const PageSettings& page);
// Widens the measured box (global metres) by the coordinate-axes symbols the
// page items draw at each net when the plot parameters have them drawn.
void measureAxesSymbols(const GraphicProject& p, const GraphicState& s, const ViewState& vs, float& xmin, float& xmax,
                        float& ymin, float& ymax);

// Device units per hundredth of a metre for a drawing scale (0 counts as 1:100).
float adjustmentFactorFor(float drawingScale);

// The replay window of the whole page.
void resetReplayWindow(ViewState& vs, float af);

// The zoom percentage the zoom box shows.
int zoomPercent(const ViewState& vs, float af);
// Zoom to p percent of the whole page about the view origin; false (nothing
// changed) for a value outside 0.1..32000.
bool applyZoomPercent(ViewState& vs, float af, double p);
// Reduce (0.95) and enlarge (1.05) the replay window, whole units each step.
void scaleReplayWindow(ViewState& vs, double factor);
// Scroll bar values -1000..1000: 1000 moves by one whole drawing width/height.
void scrollHorizontal(ViewState& vs, float af, int value);
void scrollVertical(ViewState& vs, float af, int value);
// Zoom to the rectangle of two corners in drawing units; false when it is a
// point (within one unit). Gives the scroll positions that match.
bool zoomToRectangle(ViewState& vs, float af, gdi::Point a, gdi::Point b, int32_t& horz, int32_t& vert);

// Sets the replay mapping of vs on a device context of a client of w x h pixels.
void setReplayMapping(gdi::HDC dc, const ViewState& vs, int w, int h);
// Drawing units (hundredths of a metre) of a pixel of that client.
gdi::Point pixelToDrawing(const ViewState& vs, float af, int w, int h, int px, int py);
// The status bar's text of a drawing point (hundredths of a metre on the
// drawing plane) in the user's length unit and dimension format: x and y in
// plan, the position along the plane and the level in a vertical soil plane;
// empty in a turned view, where the sheet's point is no place of the slab.
std::string cursorPositionText(const gdi::Point& drawing, int32_t chosenPlane);

}  // namespace graphics
