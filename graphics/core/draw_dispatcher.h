#pragma once
// The draw dispatcher: records the current graphic of the open project into
// a new in-memory metafile. For every slab it draws the FE net, then the
// routine registered for the graphic kind and those of the added data
// layers; a kind without a routine keeps the net alone and says so.
//
// Registration (the result graphics library calls it at start-up):
//
//   using GraphicDrawFn = std::function<bool(VORNAGraphicClass& g, const std::string& projectBase,
//                                            int resultChoice, std::string& message)>;
//   graphics::registerGraphic(ContourLines, myContourFn);
//
// The routine is called once per slab while the recording is open, with the
// drawing layer set to the slab's local system, projectBase = data folder +
// slab name (no extension; add ".PH1" ... for its files), and resultChoice =
// the position (1-based) of GraphicState.ResultTitle in the kind's choice
// list (0 when the kind has no list). It draws through g in metres of the
// slab's local system; currentDrawState() gives the graphic state and the
// loaded net. It returns false when it could not draw, with the reason in
// message (shown in the status bar); message may also carry a status text
// on success. Exceptions it throws are reported and end the drawing; the
// recording is closed in every case.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/graphic_project.h"
#include "graphics/core/view_state.h"
#include "graphics/page/core/page_dialogs.h"

namespace graphics {

using GraphicDrawFn = std::function<bool(VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                                         std::string& message)>;

void registerGraphic(int kind, GraphicDrawFn fn);
void unregisterGraphic(int kind);
bool hasRegisteredGraphic(int kind);
// The routine registered for a kind; empty when none is.
GraphicDrawFn registeredGraphic(int kind);
struct GraphicState;
// True when the picture's routine covers the slab and draws the net over it
// itself; the net is then not drawn under the picture.
inline std::function<bool(const GraphicState&)> PictureDrawsItsNet;
// Declares in the hook registry the routine of every graphic kind and data
// layer the program's commands draw.
void declareDispatcherHooks();

struct GraphicState {
    int32_t GraphicType = 0;
    std::string ResultTitle;
    std::string ResultSymbol, UnitText, NumberFormat;
    double UnitFactor = 1;
    bool ReinforcementResult = false;
    int32_t ChosenPlane = 1;  // 1 foundation, 2 soil level PlaneLevel, 3 xz at PlaneY, 4 yz at PlaneX
    int32_t PlaneLevel = 0;
    float PlaneX = 0, PlaneY = 0;
    int32_t LegendKind = 0;
    std::vector<int32_t> AddedDataLayers;
    std::string TitelUe1, TitelUe2, TitelU1, TitelU2;
    // Choices of the data graphics: node and element numbers of the net
    // numbering; 0 loading, 1 supports, 2 springs of the column types; the
    // punching-shear value 0..5.
    std::array<bool, 2> NumberingOptions{true, false};
    int32_t ColumnTypeKind = 0;
    int32_t PunchingShearKind = 0;
    // The drawing range of a single slab (local metres) once the range
    // dialog has been confirmed; the whole net otherwise.
    page::DrawingRangeValues Range;
    bool RangeSet = false;
};

// Whether a node lies in the range (a little tolerance at the edges).
bool inDrawingRange(const page::DrawingRangeValues& r, float x, float y);

// Line items of a recording: width in logical units and colour.
struct NetPens {
    int netWidth = 0;
    gdi::COLORREF netColor = gdi::RGB(0, 0, 128);
    int borderWidth = 0;  // logical units; 0 = one pixel
    gdi::COLORREF borderColor = gdi::RGB(0, 0, 0);
};

struct DrawRequest {
    GraphicProject* project = nullptr;
    GraphicState* state = nullptr;
    ViewState* view = nullptr;
    int16_t* controlInitGraphic = nullptr;  // 0 none, 1 shown, 2 redraw, 3 new kind
    // The state's two description lines are those of the picture shown (or
    // the user's): a redraw (2) writes them instead of describing anew.
    bool keepDescription = false;
    PageSettings page;
    NetPens pens;
};

struct DrawOutcome {
    bool drawn = false;     // a new recording replaced the old one
    bool refused = false;   // another recording was open: nothing changed
    std::string status;     // for the status bar
};

// What a registered routine may read while it draws.
struct DrawState {
    const GraphicProject* project = nullptr;
    const GraphicState* state = nullptr;
    const ViewState* view = nullptr;
    int currentProject = 0;
    int firstProject = 0;           // the first drawn slab of the system
    int16_t controlInitGraphic = 0;  // the window's draw state when the drawing began
    bool keepDescription = false;    // the page writes the state's description lines
    // The extents-only pass: what is drawn is measured, never shown; a
    // routine keeps nothing of it for the page (legend, description).
    bool extentsOnly = false;
};
const DrawState& currentDrawState();

// Called by a routine while it draws: the drawing is given up (a level dialog
// was cancelled), the previous picture stays and the window's draw state
// becomes controlInitGraphic.
void abandonDrawing(int16_t controlInitGraphic, const std::string& status);

// Draws the current graphic. A drawing asked for while one is recording is
// refused (never mixed into the same metafile).
DrawOutcome drawCurrentGraphic(DrawRequest& r);

// The extents-only pass: the pictures of all slabs (net, symmetry axes, the
// routine of the kind, the added layers) run once into a recording that is
// never shown, with every message kept back; the box of what they draw (the
// texts by the rectangles they cover) is returned in global metres after the
// view rotation. False when nothing
// was drawn. The window's picture and recording state are left as they were.
bool measureCurrentGraphic(DrawRequest& r, float& xmin, float& xmax, float& ymin, float& ymax);

// The box (logical units) of what the first `count` records of a picture
// draw (all of them for a negative count): the points of its lines and
// shapes and the rectangle each text covers; false when none is drawn.
bool drawnBox(gdi::HMETAFILE mf, int32_t count, gdi::Rect& box);

// The extents of every loaded net in global metres (through each slab's
// local system and the view rotation); false when no net has a node.
bool netExtents(const GraphicProject& p, float& xmin, float& xmax, float& ymin, float& ymax);

// The result title's position (1-based) in the kind's choice list; 0 when absent.
int resultChoiceIndex(const GraphicProject& p, const GraphicState& s);

}  // namespace graphics
