#pragma once
// The net editor's view: world extents, the logical window, the isotropic
// mapping on the window device context, cursor mapping, snapping, hit
// regions, the raster, and the redraw pipeline that records the net and the
// data kind into an in-memory metafile. World units are the project's length
// unit; one logical unit is 1/50 world unit; cursor points are hundredths.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "data_editor/core/out_of_net_case.h"
#include "mesh/core/mesh_types.h"
#include "platform/gdi/gdi.h"

namespace Graphik {

// ---- data kinds and mouse modes used here ----
enum MeshDataType : int32_t {
    Terminate = 0, FENet = 1, EditBoundary = 2, Material = 3, Loads = 4, BeamElement = 5, Boring = 6,
    SpringSupport = 7, AddtionalSettlement = 8, EditPiles = 9, EditFrameSupports = 10, EditWallSupports = 11,
    SpringSupportFrame = 12, SpringSupportWall = 13, LoadPlaneFrame = 14, LoadWallPlate = 15,
};
constexpr int32_t kNodeMark = 8, kInsertNode = 9, kBeamDelete = 20, kBeamAdd = 21, kBeamMarking = 22,
                  kElementData = 30, kEditHinge = 35, kRemoveHinge = 36, kEditFrameDL = 37, kRemoveFrameDL = 38,
                  kCompleteMeshBoundary = 42, kAutoGeneration = 43, kDrawMeshBoundary = 44,
                  kDrawOpeningBoundary = 45, kDrawLineBoundary = 46, kDrawPointBoundary = 47,
                  kBoringTriangle = 50, kBoringLinear = 51, kZoomWindow = 60, kRefine = 476;

struct LongPoint {
    int32_t x = 0, y = 0;
    bool operator==(const LongPoint&) const = default;
};
// Hundredths of a world unit, y upwards: Left < Right, Bottom < Top.
struct LongRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const LongRect&) const = default;
};

struct ViewExtentsType {
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
    int32_t WindowExtX = 0, WindowExtY = 0;
    int32_t WindowOrgX = 0, WindowOrgY = 0;
};
struct NetBoxType {
    float XStartGrid = 0, XEndGrid = 0, YStartGrid = 0, YEndGrid = 0;
};

struct PlotFlagsType {
    bool ShowNodeNumbers = true, ShowCoordinates = false, ShowElementNumbers = false, ColourElementGroups = true,
         ColourBoringAreas = true, ShowBoringAreaBorders = false, MarkBoringAreas = false, ShowRaster = true;
    int16_t SnapMode = 0;  // 0 none, 1 raster, 2 nodes
    bool RasterOverEntireArea = false, ShowColumnType = false, SeparatedElements = false,
         ShowGirderThickness = true, ColourGirders = true;
};

// Drawing settings of the net editor (arrays from index 1) and the GDI objects made from them.
struct DrawingSettings {
    std::vector<int32_t> LineColor, LineStyle;  // palette index, style from 1
    std::vector<float> LineThickness;
    std::vector<int32_t> PaintColors;           // 0x00BBGGRR
    std::vector<float> OrdinateValues;          // 0..20, tenths of a world unit
    std::vector<bool> DisplayFlags;             // 1..7
    std::string FontFace = "Simplified Arabic Fixed";
    float FontSize = 3;  // text height 0.1 x size world units
    int32_t FontColor = 0;
    int32_t FontEscapement = 0, FontWeight = 400;
    bool FontItalic = false, FontUnderline = false, FontStrikeOut = false;
};
DrawingSettings& Settings();
void SetDefaultDrawingSettings();
// The settings the user saved (line, paint, ordinate, display, font files), the defaults where none;
// the font becomes the initial font of the font dialog.
void ReadDrawingSettings();
// Hands the drawing font to the dialog services (the font dialog's initial values).
void SetDialogFont();

constexpr int32_t MaterialStartNo = 11, GirderGroupStartNo = 25, PileGroupStartNo = 53, ColumnGroupStartNo = 67;

// ---- view state ----
inline ViewExtentsType ViewExtents;
inline NetBoxType NetBox;
inline float BoringBox[4] = {0, 0, 0, 0};  // x min, x max, y min, y max
inline LongPoint CursorPoint, StartPoint;
inline int16_t RedrawMode = 0;  // 0 none, 1 recorded view shown, 2 full keeping view, 3 full new view
inline bool NetPresent = false, NetLoaded = false, GlobalView = false;
inline bool RedrawBusy = false, MetafileRecording = false;
inline int32_t DataKind = FENet, MouseState = 0, ZoomState = 0, OutOfNetCase = OutOfNet::NoCase;
inline gdi::HMETAFILE ViewMetafile = 0;
inline PlotFlagsType PlotFlags;
inline std::vector<gdi::HPEN> Pens;       // 0..35
inline std::vector<gdi::HBRUSH> Brushes;  // 0..81
inline gdi::HBRUSH NullBrush = 0;
inline gdi::HPEN RubberBandPen = 0;
// Picks of the mouse editor that the redraw shows.
inline std::vector<int32_t> SelectedNodes;   // from 1
inline std::vector<bool> SelectedElements;   // 1..NE
inline std::vector<SinglePoint> InputPoints;  // 1..NInputPoints
inline std::vector<ArcDataType> InputSegments;  // 1..NInputPoints - 1
inline int32_t NInputPoints = 0;
inline bool ArcInput = false;
inline std::string FormTag;  // "Startpostion" while a first point of a line is picked
// Background layers (GraphicType codes) and whether a data kind's menu of the main window is enabled.
inline std::vector<int32_t> AdditionalLayers;
inline std::function<bool(const std::string& menuKey)> DataMenuEnabledHook;
// Readers of the background layers; the data store installs them (unset: nothing read).
// Each returns what puts back the data in memory that the reading replaced.
inline std::function<std::function<void()>(int32_t layerCode)> ReadLayerHook;
// Drawers of data kinds kept elsewhere (slab loads, boring zones); unset draws nothing.
inline std::function<void()> DrawSlabLoadsHook, DrawBoringZonesHook;
// Slab loads widen the extents while no net exists (the load model calls ExtendExtents).
inline std::function<void()> AddLoadsToExtentsHook;
// Called after a recording ends (zoom items, zoom box) with the zoom percentage.
inline std::function<void(int32_t zoomPercent)> RecordingEndedHook;
// Called when the data-kind drawers leave the menu states to refresh.
inline std::function<void()> MenuCheckHook;
// Declares the hooks of the net view in the hook registry.
void declareNetViewHooks();

// ---- the window ----
// The window's device context and client size in pixels (set by the window).
void SetViewWindow(gdi::HDC windowDc, int32_t clientWidth, int32_t clientHeight);
gdi::HDC ViewWindowDC();
int32_t ClientWidth();
int32_t ClientHeight();

// ---- mapping and extents ----
void SetupViewDC();
void ReleaseViewDC();
void ComputeViewExtents();
void ComputeNetBox();
void AddBoringsToExtents();
void ExtendExtents(float x, float y);
void AddViewMargin();
void SetLogicalExtents();
int32_t ZoomPercent();
// Device pixel of the window to hundredths of a world unit, and back.
LongPoint DeviceToWorld(int32_t px, int32_t py);
gdi::Point WorldToDevice(double x, double y);
LongRect MakeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
bool PointInRect(const LongRect& r, const LongPoint& pt);
// Reads base + ".PL6" and ".PL8"; false (state unchanged) when the net cannot be read.
bool LoadFENet();

// ---- snapping and picking ----
void SnapPoint(int32_t& x, int32_t& y);
bool FindNodeAtPoint(float x, float y, int32_t& node);
gdi::HRGN CreateLineRegion(float x1, float y1, float x2, float y2, float dx, float dy);
// Circle through a and b leaving a -> b tangentially at b and passing through c:
// centre and the direction flag of the arc from b to c (ClsArcLib, with its
// reverse switches); false when c lies straight ahead or on b.
bool GetArcData(const SinglePoint& a, const SinglePoint& b, const SinglePoint& c, SinglePoint& centre,
                bool& counterClockwise);

// ---- raster, boundary input and rubber bands ----
void DrawRaster();
void DrawBoundarySegment(const ArcDataType& s, bool filled);
void DrawArcRubberBand(const SinglePoint& a, const SinglePoint& b);
void DrawBoundaryPolyline();
void DrawLine(const LongPoint& p, const LongPoint& q);
void DrawMeshInput();
// Moves the rubber band of the active tool to a new cursor point: the old band
// drawn again (restoring the pixels under it) and the new one, with R2_NOT.
void MoveRubberBand(const LongPoint& newCursor);

// ---- redraw pipeline ----
void CreatePensAndBrushes();
void DeletePensAndBrushes();
void BeginMetafileRecording();
void EndMetafileRecording();
void DrawData();
void RedrawNetEditor();
void DrawNet();
void DrawNetBorder();
void FillElement(int32_t element, int32_t brush);
void GetElementCentre(int32_t element, float& x, float& y);
void DrawAddData();
void DrawGraphic(bool chooseControl = true);
// Whole view again (zoom 100 %); false before the first recording.
bool RedrawWholeView();
// Zoom by a factor of the logical window (1.05 reduce, 0.95 enlarge) or to a factor of the whole view;
// ZoomTo is false when the view was at that zoom already.
bool ZoomBy(double factor);
bool ZoomTo(double zoomFactor);
// Scroll bar value -1000..1000 to the window origin.
void ScrollTo(int32_t horizontalValue, int32_t verticalValue);
// Forgets the recorded picture (the window closes or the net is released).
void ClearRecording();
// Run-time error of a drawing routine: reported; a running recording is ended.
void HandleDrawingError(const char* what);

// ---- drawers of the data kinds ----
void DrawBoundaryCondition();
void DrawBoundaryFrame();
void DrawBoundaryWall();
void DrawSpringSupport();
void DrawSpringSupportFrame();
void DrawSpringSupportWall();
void DrawLoadPlaneFrame();
void DrawLoadWallPlate();
void DrawPiles();
void DrawAddtionalSettlement();
void DrawBeamElement();
void DrawBeamBand(int32_t startNode, int32_t endNode, int32_t group);


}  // namespace Graphik

// ---- single-item input and beam end nodes ----
namespace Graphik {

// Values exchanged with the single-item data dialog (left-trimmed texts).
inline std::vector<std::string> InputDataValues;
inline int32_t InputKind = 0;
// The dialog itself (the data tables' library installs it): true when confirmed.
inline std::function<bool(int32_t inputKind, std::vector<std::string>& values)> InputDataDialogHook;
// Shows the dialog for an input kind with the values; true when cancelled.
bool ShowInputData(int32_t kind, const std::vector<std::string>& values);
// Adds a beam (change 0) or changes beam n from InputDataValues (start, end, group).
void SetBeamElement(int32_t change, int32_t n);
// Sets or removes the hinge of beam n from InputDataValues(0).
void SetBeamHinge(int32_t n);
// Sets, changes or removes the member load of beam n from InputDataValues(0), (1).
void SetFrameMemberLoad(int32_t n);
// True when the node starts or ends one of the beams.
bool IsBeamEndNode(int32_t node);
// Keeps only the selected nodes that are beam end nodes.
void FilterSelectedNodes();
// Moves a point (hundredths) onto a beam end node within 0.1; false when none qualifies.
bool SnapToBeamEndNode(int32_t& x, int32_t& y);

}  // namespace Graphik
