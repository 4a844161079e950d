#pragma once
// The frame every input-data layer shares: what a layer call works on (the
// current project, its net and view), the drawing settings and the state the
// layers leave for the legend and the description box, the symbol-size
// factors of the rotated view, the range tests, the measuring of extents and
// the pens and brushes of one call.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/core/data_file.h"
#include "program_common/units/bas_units.h"

namespace graphics::layers {

// Symbol sizes (millimetres of paper) by ordinate item 1..20.
enum Ordinate : int {
    BoundaryOrdinate = 1, BoundaryCircDiameter = 2, LoadOrdinate = 3, SpringOrdinate = 4, SpringCircDiameter = 5,
    LoadCircDiameter = 6, PeloraCircDiameter = 7, PileOrdinate = 20
};
// Label switches by item 1..18.
enum DisplayValue : int {
    SystemlastenBeschriftenFlag = 1, RandbedingungenBeschriftenFlag = 2, SpringBeschriftenFlag = 3,
    PileGroupFlag = 6, DisplayPunchingResualtsFalg = 17, DisplayColumnTypeFalg = 18
};

// Result-program quantity kinds (BasUnits::ResultKind) used by the layers.
enum UnitKind : int {
    kUnitForcePerArea = BasUnits::kResultForcePerArea, kUnitForce = BasUnits::kResultMomentPerLength,
    kUnitMoment = BasUnits::kResultMoment, kUnitForcePerLength = BasUnits::kResultForcePerLength,
    kUnitArea = BasUnits::kResultArea, kUnitForce2PerArea = BasUnits::kResultForce2PerArea,
    kUnitMomentPerRadian = BasUnits::kResultMomentPerRadian
};

struct LayerSettings {
    std::array<float, 21> OrdinateVal{};  // 1..20
    std::array<bool, 19> DisplayVal{};    // 1..18
    float FontSize = 2.5f;                // FontDataResult, millimetres of paper
    bool ChkPunchingShear = true;         // fill the critical areas
    bool ColourBoringAreas = true, ShowBoringAreaBorders = true, MarkBoringAreas = true;
    bool Grid = true;                     // draw the FE net over the borings
    int ColumnSource = 0;                 // 0 loads, 1 supports, 2 springs
    int PunchingQuantity = 0;             // 0..5
    bool SolidView = false;               // the solids are drawn: only the labels are written
    LayerSettings();
};
LayerSettings& layerSettings();

// What the layers leave behind for the legend and the description box.
struct LayerState {
    std::array<bool, 8> LegendEntryFlags{};  // 1..7
    std::vector<std::string> LegendTexts;     // from index 0
    int32_t BoringCount = 0;
    // Punching-shear summary.
    std::string ResultSymbol, UnitText, NumberFormat;
    double UnitFactor = 1;
    float MaxValue = 0, MinValue = 0;
    int32_t MaxNode = 0, MinNode = 0;
    // The box the boring zones are clipped to (global metres).
    float ZoneXmin = 0, ZoneXmax = 0, ZoneYmin = 0, ZoneYmax = 0;
    bool ZoneBoxSet = false;
};
LayerState& layerState();
void clearLegendFlags();

// The net of the current project: nodes 1..NK in local metres.
struct LayerNet {
    int32_t NK = 0;
    std::vector<float> XGriD{0.0f}, YGriD{0.0f};
    float DrawXmin = 0, DrawXmax = 0, DrawYmin = 0, DrawYmax = 0;  // drawing range
    std::vector<FElementType> FElement{FElementType{}};
    // Frame members (girders) 1..NEGrid.
    std::vector<int32_t> NodeStart{0}, NodeEnd{0};
    int32_t NEGrid() const { return static_cast<int32_t>(NodeStart.size()) - 1; }
};

// One layer call.
struct LayerContext {
    std::string DataDir;                    // with its trailing separator
    std::vector<std::string> ProjectName{std::string()};  // 1..count
    int CurrentProject = 1;
    int MethodNo = 1;
    int GraphicType = 17;                   // 16 rotated data view, 17 plan, 19 borings, 23 punching
    float DrawingScale = 0.1f;              // metres of the model per millimetre of paper
    bool ExtentsOnly = false;
    LayerNet net;
    float VisXmin = 0, VisXmax = 0, VisYmin = 0, VisYmax = 0;  // VisibleNetExtents (local)
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;              // drawing extents (global, rotated)
    bool ExtentsStarted = false;
    std::string message;                    // what the layer reports (missing file, no data, error)

    int ProjectCount() const { return static_cast<int>(ProjectName.size()) - 1; }
    std::string path(const std::string& ext) const {
        return DataDir + ProjectName.at(static_cast<size_t>(CurrentProject)) + ext;
    }
    bool rotated() const { return GraphicType == 16; }
    // Drawing range from the nodes and the visible-net extents from the range.
    void setFullRange();
};

// ---- helpers of every layer ----
// Symbol-size factors of the rotated view for z, x and y; 1 outside it.
void GetSymbolSizeFactors(const LayerContext& c, float length, float& fz, float& fx, float& fy);
bool IsPointInVisibleNet(const LayerContext& c, float x, float y);
bool IsSegmentInVisibleNet(const LayerContext& c, float x1, float y1, float x2, float y2);
bool IsNodeInRange(const LayerContext& c, int32_t node);  // throws for a number outside 1..NK
// Widens the drawing extents by a local point (through the slab system and the view rotation).
void ExtendDrawingExtents(LayerContext& c, float x, float y, float z);
// Widens them by a global point (frame and wall layers, borings).
void ExtendGlobal(LayerContext& c, float x, float y, float z);

// True when the file exists. Otherwise, for the first project (or always when
// warnAlways), the missing-file warning; the layer's message names the file.
bool layerFileExists(LayerContext& c, const std::string& path, bool warnAlways = false);
// Reads a layer's file with its name in the status bar while it is read.
template <class Read>
auto readLayerFile(const std::string& path, Read read) {
    const Graphik::DataFile open(path, FileOpenMode::InputMode);
    return read();
}
// The message of a layer that found nothing to draw.
void sayNothing(LayerContext& c, const std::string& what);
// Reports a run-time error of a layer (message box) and keeps its text.
void reportLayerError(LayerContext& c, const std::exception& e);

// The pens (line items 0..35) and solid brushes (fill items 0..81) of one call.
class DrawingObjects {
public:
    DrawingObjects();
    ~DrawingObjects();
    DrawingObjects(const DrawingObjects&) = delete;
    DrawingObjects& operator=(const DrawingObjects&) = delete;
    int32_t pen(int item) const;
    int32_t brush(int item) const;
    int32_t nullBrush() const;
    void select(int lineItem) const;  // selects the pen into the target
private:
    mutable std::array<int32_t, 36> pens_{};
    mutable std::array<int32_t, 82> brushes_{};
};
// The brush item of a column type (67 + t, 81 from 14 on) and of a pile type (53 + t, 67 from 14 on).
int columnFillItem(int32_t t);
int pileFillItem(int32_t t);

// A value label: the number kept in its order in the right-to-left text
// ("-150" would read "150-", ".002" "002.").
void plotLabel(VORNAGraphicClass& g, const std::string& text, double x, double y, double z, bool globalFlag,
               bool rotationControl);

// Text height for the labels when the dispatcher has not set one.
void ensureFontHeight(const LayerContext& c);

// ---- the layers ----
bool DrawBoundaryConditions(LayerContext& c);
bool DrawSpringSupports(LayerContext& c);
bool DrawPiles(LayerContext& c);
// Pile symbol (global centre, radius r) with the pen selected.
void DrawPileSymbol(float x, float y, float z, float r);
bool DrawLoads(LayerContext& c);
bool DrawColumns(LayerContext& c, bool punchingMode);
bool ReadPunchingShearSummary(LayerContext& c);
bool DrawBoringProfiles(LayerContext& c);
bool DrawNodeZoneLabels(LayerContext& c);

// The value written at the centre of a load polygon: the vertex value when
// all are equal, else their mean weighted by the inverse distance to the
// centre (the mean of the vertices); centre returned in xm, ym.
float loadPolygonLabelValue(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& v,
                            float& xm, float& ym, bool& uniform);

// The pile length of every type (1..NT): the sum of its layer thicknesses.
std::vector<float> pileLengths(const std::string& pilPath);

}  // namespace graphics::layers

namespace graphics {
struct GraphicProject;
struct ViewState;
// Registers every data layer with the draw dispatcher by its layer code, and
// the punching-shear and boring-profile graphics where no routine is registered.
void registerDataLayers();
// The layer code of a data graphic's title ("شروط حدية" 39, "نظام التحميل" 37,
// "ركائز يايات" 42, "مواقع الخوازيق ونماذجها" 58, "نماذج الأعمدة" 38); 0 for another title.
int dataLayerCodeOfTitle(const std::string& title);
// For the data graphics (plan and rotated) while the dispatcher draws: draws the
// layer of the title; false for a title that is no data layer.
bool drawDataLayerOfTitle(const std::string& title, std::string& message);
// The extents (global, through the view rotation) that the layer of `code`
// reaches for slab `project`, for the page layout; false when it draws nothing.
bool measureDataLayer(const GraphicProject& p, int project, int code, const ViewState& view, float& xmin, float& xmax,
                      float& ymin, float& ymax);
}  // namespace graphics
