#pragma once
// The state the result graphics work on: the project being drawn, its loaded
// net and drawing range, one result value per node, the graphic's choices and
// the pens and brushes of the recording. Arrays are indexed from 1.
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/services/vorna_enums.h"

namespace gres {

// Graphic kinds drawn here.
enum GraphicKind : int {
    ResultIsometric = 1,
    ContourLines = 2,
    ValueTabulation = 3,
    ResultDistribuation = 4,
    CircularDiagramms = 5,
    Deformation = 7,
    ReactionArrows = 9,
    SoilVectorDeformation = 11,
    SoilMeshDeformation = 12,
    SoilPrincipalStresses = 13,
    SoilPrincipalStrains = 14,
    DataIsometric = 16,
    DataPlan = 17,
    PrincipalMoments = 26,
    WallPrincipalStresses = 28,
    WallPrincipalStrains = 29,
    PlanBeamResults = 24,
    IsoBeamResults = 25,
    IsoFrameResults = 27,
    kBoringPositions = 19,
    kPunchingShear = 23,
};

constexpr int kMethodConventional = 4;
constexpr int kMethodSlabFloor = 15;
constexpr int kMethodGridbeams = 16;
constexpr int kMethodPlaneFrame = 21;
constexpr int kMethodWallPlate = 22;

struct ProjectList {
    std::string DataDir;  // with its trailing separator
    std::vector<std::string> ProjectName{std::string()};  // 1..NProject
    int NProject = 1;
    int CurrentProject = 1;
    bool IsolatedSlab = true;
    int NZSoilNet = 0;
    std::vector<float> ZSoilNet{0.0f};  // 1..NZSoilNet + 1, depths (negative down)
    // Data-file values of the opening the description lines count.
    int32_t NBoring = 0;
    int32_t NPileType = 0;
    std::vector<float> PileTypeLength{0.0f};  // 1..NPileType
    std::string base() const { return DataDir + ProjectName[static_cast<size_t>(CurrentProject)]; }
};

struct ProjectMethod {
    int MethodNo = 1;
    int ISymtery = 1;
    bool BeamSystem = false;
    bool AnyGirders = false;  // some slab of the drawn projects has girders
    bool AnySoilDisplacements = false, AnySoilStresses = false, AnySoilStrains = false;
};

struct LoadedNet {
    int32_t NK = 0;
    std::vector<float> XGriD{0.0f}, YGriD{0.0f};
    int32_t NE = 0;
    std::vector<FElementType> FElement{FElementType{}};
    int32_t NKSlab = 0;
    std::vector<float> XGriDSlab, YGriDSlab;
    bool NetLoaded = false, NodesSelected = false, ElementsSelected = false;
    int32_t NVisibleNodes = 0;
    std::vector<int32_t> VisibleNodes{0};
    int32_t NVisibleElements = 0;
    std::vector<int32_t> VisibleElements{0};
    std::vector<FElementType> VisibleFElement{FElementType{}};
    float RangeXStart = 0, RangeXEnd = 0, RangeYStart = 0, RangeYEnd = 0, RangeZStart = 0, RangeZEnd = 0;
    float DrawXmin = 0, DrawXmax = 0, DrawYmin = 0, DrawYmax = 0;
    float SymmetryAxisX = 0, SymmetryAxisY = 0;
    int32_t NElementGroup = 0, MaxNElementGroup = 0;
    std::vector<int32_t> ElementGroup{0};  // 1..NE
    std::vector<float> GroupThickness{0.0f};  // 1..NElementGroup, metres
    std::string TypeOfFoundationDepth = "N";
    bool ElementGroupsRead = false;
};

struct ResultValues {
    std::vector<float> Values{0.0f};  // 1..NK, or 1..2 NK for two-valued results
    std::vector<float> Component1, Component2, Component3;  // 1..NK when kept
    float ReactionSum = 0;
    bool HasFailedSections = false;
    // The shear component is an engineering strain (gamma = 2 eps_xy).
    bool ShearIsStrain = false;
    // Factor that takes the shear component into the drawn plane with the
    // sign of its normal components: the principal directions are drawn
    // from the components so.
    float ShearToDrawing = 1;
};

struct GraphicState {
    int GraphicType = ResultIsometric;
    std::string ResultTitle;
    std::string ResultSymbol, UnitText, NumberFormat = "0.00";
    double UnitFactor = 1;
    int ChosenPlane = 1;  // 1 foundation, 2 soil xy, 3 soil xz, 4 soil yz
    int PlaneLevel = 0;
    float PlaneX = 0, PlaneY = 0;
    bool ReinforcementResult = false;
    bool SkipZeroValues = false;
    int LegendKind = 1;
    float MaxValue = 0, MinValue = 0, LargestValue = 0;
    int32_t MaxNode = 0, MinNode = 0;
    std::string TitelU1, TitelU2, DrawnTitle;
    // Choices of the data graphics the description lines name.
    bool NumberNodes = true, NumberElements = false;
    int ColumnTypeKind = 0;  // 0 loading, 1 supports, 2 springs
};

struct ViewState {
    float ValueScale = 1;    // drawn metres per unit of value
    float DrawingScale = 0.01f;
    float BorderOrdinate = 0;  // side of a reference point's box, drawn metres
    // Drawn metres of the largest value of the kind (0: none); the thickness
    // of the element groups takes its scale from it.
    float OrdinateLength = 0;
};

// Pens and brushes of the recording (handles), display switches and plot
// parameters the drawings read.
struct DrawingSettings {
    std::vector<int32_t> Pens = std::vector<int32_t>(36, 0);  // line items 1..35; 0 = null pen
    // 11..24 element groups, 25 above 13; 26..38 girder groups, 39 above 13
    std::vector<int32_t> PaintBrushes = std::vector<int32_t>(40, 0);
    std::vector<int32_t> ScaleBrushes = std::vector<int32_t>(14, 0);  // 1..13
    int32_t NullBrush = 0;
    std::vector<bool> DisplayVal = std::vector<bool>(19, true);  // 1..18
    std::string FontFaceName = "Arial";
    int32_t FontWeight = 400;
    float FontSize = 2.5f;  // drawing font height of data and results texts
};

struct PlotParameters {
    bool Grid = true;
    bool ColourElementgrup = true;
    bool FarbigeKreise = true;
    bool FarbigeIsolinien = false;
    bool LinienZeichnen = true;
    bool ReferenceLines = true;  // the net's reference points and lines with its border
    int16_t WritingFactor = 20;
    bool ColorGirder = true;     // girder bands filled with their group's colour
    bool GirderBands = false;    // girders drawn as bands of their width
    bool SolidView = false;      // the solids are drawn: the data drawings write their labels only
};

struct SoilPlaneGrid {
    int AppliedPlane = 1;
    int NPoints = 0;
    std::vector<FElementType> ColumnElement{FElementType{}};
};

// Everything one drawing of a result works on.
struct ResultContext {
    ProjectList project;
    ProjectMethod method;
    LoadedNet net;
    ResultValues result;
    GraphicState graphic;
    ViewState view;
    DrawingSettings settings;
    PlotParameters plot;
    SoilPlaneGrid plane;
};

constexpr int32_t kDrawnSides = 1 | 4 | 8;  // OuterSide, BoundarySide, InnerSide
inline bool isFailureMarker(float v) { return v == 99999.0f || v == -99999.0f; }

}  // namespace gres
