#pragma once
// The mouse and keyboard state machine of the net editor, headless. The
// window forwards its events in world coordinates (the view's system: global
// while GlobalView is set) and draws what the result asks for; every edit is a
// change of the data model in GLOBAL, journaled through the undo hooks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/loads/frame_loads.h"
#include "mesh/core/mesh_types.h"

namespace DataEditing {

// MouseState values.
enum MouseMode : int32_t {
    NoBottom = 0, NodeMark = 8, InsertNode = 9, PointLoad = 10, MomentMx = 11, MomentMy = 12, LineLoad = 13,
    LineM = 14, DistLoadPolygon = 15, DistLoadUniform = 16, LoadDelete = 17, LoadMarking = 18, BeamDelete = 20,
    BeamAdd = 21, BeamMarking = 22, ElementData = 30, EditHinge = 35, RemoveHinge = 36, EditFrameDL = 37,
    RemoveFrameDL = 38, CompleteMeshBoundary = 42, AutoGeneration = 43, DrawMeshBoundary = 44,
    DrawOpeningBoundary = 45, DrawLineBoundary = 46, DrawPointBoundary = 47, BoringTriangle = 50,
    BoringLinear = 51, Refine = 476,
};
constexpr int32_t kZoomWindow = 60;

enum MouseButton : int32_t { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
enum KeyModifier : int32_t { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

// A pick point in hundredths of a world unit.
struct PickPoint {
    int32_t x = 0, y = 0;
    bool operator==(const PickPoint&) const = default;
};

struct WorldLine {
    float x1, y1, x2, y2;
};

// What the window does after an event.
struct MouseResult {
    bool redraw = false;             // redraw the view from the data
    bool clearBand = false;          // remove the rubber band drawn last
    std::vector<WorldLine> band;     // the rubber band to show now (replaces the last one)
    int32_t pointer = -1;            // 0 default, 2 cross, 5 size-all, 99 zoom; -1 unchanged
    std::string status;              // the coordinate read-out, when not empty
    bool zoom = false;               // show the window (zoomX1, zoomY1)-(zoomX2, zoomY2), world units
    float zoomX1 = 0, zoomY1 = 0, zoomX2 = 0, zoomY2 = 0;
    bool popupMenu = false;          // open the graphic pop-up menu at the cursor
    bool zoomWindowEnabled = true;   // state of the zoom-window menu item
};

class MouseEditor {
public:
    MouseEditor();

    // ---- events (world coordinates of the view) ----
    MouseResult press(double x, double y, int32_t button, int32_t modifiers = 0);
    MouseResult move(double x, double y, int32_t buttons, int32_t modifiers = 0);
    // The release; a release that completes a click also handles the click.
    MouseResult release(double x, double y, int32_t button, int32_t modifiers = 0);
    // The double click (in the place of the second press).
    MouseResult doubleClick(double x, double y, int32_t button, int32_t modifiers = 0);
    MouseResult keyPress(int32_t key);

    // ---- commands of the menus ----
    void setMouseState(int32_t mode);  // also empties the picks as entering a pick mode does
    void startZoomWindow();
    MouseResult cancelMouseMode();     // Esc
    // The data of the picked nodes: n = 0 deletes, 1 assigns.
    MouseResult editSelectedNodes(int32_t n);

    // ---- state the window shows ----
    int32_t MouseState = 0;
    int32_t DataKind = 1;
    bool GlobalView = false;
    bool ShowGirderThickness = true;
    float BoringSymbolOrdinate = 10;  // OrdinateValues(7), tenths of a world unit
    float BeamLineWidth = 0.25f;      // line width of the beam drawing, world units
    int32_t SnapMode = 2;             // 0 nodes, 1 raster, 2 none
    std::vector<int32_t> SelectedNodes{0};
    std::vector<char> ElementPicked;
    PickPoint StartPoint, LastPoint;
    std::string Phase;  // "", "Startpostion" or "FinishedZoom"
    int32_t ZoomWindowState = 0;
    int32_t PickCount = 0;
    std::vector<SinglePoint> PickedPoints;
    std::vector<ArcDataType> PickedSegments;
    bool ArcMode = false;
    int32_t BeamStartNode = 0, BeamEndNode = 0;
    int32_t MovingNode = 0;
    std::vector<int32_t> MovingNodeNeighbours;
    bool RedrawInProgress = false;
    // The length unit (1) and the dimensions format of the read-out and the refinement
    // settings; the window sets them from the units and number formats.
    std::string LengthSymbol = "[m]";
    double LengthFactor = 1;
    std::string DimensionFormat = "0.00";
    float ViewXMin = 0, ViewXMax = 1, ViewYMin = 0, ViewYMax = 1;  // world extents of the view
    std::string DataKindTitle;

    // ---- what the window provides ----
    // The single-item dialog: values in and out; true when cancelled.
    std::function<bool(int32_t kind, std::vector<std::string>& values)> ShowInputData;
    // Moves a pick point by the snap mode (default: raster or none as SnapMode says, nodes for 0).
    std::function<void(PickPoint& p)> SnapPoint;
    // Load input of the slab loads (modes 10 to 18): the points picked, in world units.
    std::function<bool(int32_t mode, const std::vector<SinglePoint>& points)> LoadInput;
    // The member and nodal loads of a plane frame or wall plate being edited.
    kalfiles::FrameLoads* FrameLoads = nullptr;

    // ---- steps of the handlers (public for the window and the tests) ----
    MouseResult click(double x, double y);
    int32_t beamAt(PickPoint c) const;
    void setBeamElement(bool change, int32_t index, const std::vector<std::string>& values);
    void setBeamHinge(int32_t beam, const std::vector<std::string>& values);
    void setFrameMemberLoad(int32_t beam, const std::vector<std::string>& values);

private:
    PickPoint toPick(double x, double y) const;
    void snap(PickPoint& p) const;
    float nodeViewX(int32_t i) const;
    float nodeViewY(int32_t i) const;
    bool nodeHit(int32_t i, PickPoint p) const;
    std::string readOut(PickPoint p) const;
    // A pick coordinate (hundredths) as a dialog starts with it (see GLOBAL::PickedCoordinateText).
    std::string pickedText(int32_t hundredths, bool x) const;
    std::vector<WorldLine> rectangleBand(PickPoint a, PickPoint b) const;
    std::vector<WorldLine> polylineBand(PickPoint cursor) const;
    std::vector<WorldLine> zoneBand(PickPoint cursor) const;
    std::vector<WorldLine> moveBand(PickPoint cursor) const;
    void toggleSelected(int32_t node, bool& removed);
    MouseResult addPolygonPoint(PickPoint p);
    MouseResult closePolygon();
    MouseResult pickBoring(PickPoint p);
    MouseResult editBeamAtCursor(PickPoint c);
    MouseResult editHingeAtCursor(PickPoint c);
    MouseResult editFrameDLAtCursor(PickPoint c);
    bool ask(const std::string& text, const std::string& title) const;
    bool showInput(int32_t kind, std::vector<std::string>& values);
    bool afterDoubleClick_ = false;
    bool pressed_ = false;
};

// The coordinate read-out of the status bar for a world point (metres): "س [unit] = x",
// padded to 18 characters, then "ص [unit] = y", the values in the length unit and format given.
std::string CoordinateReadOut(double x, double y, const std::string& lengthSymbol, double lengthFactor,
                              const std::string& dimensionFormat);

// The hinge texts of the dialog for hinge types 1, 2, 3, and the member load types 1, 2, 3.
const char* HingeText(int32_t type);
int32_t HingeTypeOfText(const std::string& text);
const char* MemberLoadText(int32_t type);
int32_t MemberLoadTypeOfText(const std::string& text);

}  // namespace DataEditing
