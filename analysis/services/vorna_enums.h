// Enums and records exchanged by the analysis library and the programs.
// Values are compared by number across programs: they must not change.
#pragma once

#include <cstdint>
#include <vector>

#include "common/core/kalder_enums.h"  // SolvingState, FElementSideType, IntegerLimits

// Carries the published enums; it has no members.
class EnumConstantClass {};

// Numbering starts at 1, so a zeroed value is neither of the two.
enum class ArrowType : int32_t { SingleArrow = 1, DoubleArrow = 2 };

// Not in X, Y, Z order: counting from 0 to 2 visits Z, X, Y.
enum class AxisDirection : int32_t { ZAxis = 0, XAxis = 1, YAxis = 2 };

// The numbers 5 and 10 are not assigned, so the values cannot serve as a gapless index.
enum class ButtonType : int32_t {
    TB_NEW = 2,
    TB_OPEN = 3,
    TB_SAVE = 4,
    TB_UNDO = 6,
    TB_CUT = 7,
    TB_COPY = 8,
    TB_PASTE = 9,
    TB_BOLD = 11,
    TB_ITALIC = 12,
    TB_UNDERLINE = 13
};

enum class ToolBarType : int32_t { TB_CANCEL = 0, TB_EDIT = 1, TB_DRAW = 2 };

// A value-initialised variable reads as SlabFoundation, which cannot be told apart from a
// deliberate choice.
enum class SystemOfAnalysis : int32_t {
    SlabFoundation = 0,
    SpaceFrame = 1,
    SlabFloor = 2,
    FoundationWithFrame = 3,
    FoundationWithFloors = 4,
    SystemOfSlabFoundation = 5,
    Gridbeams = 6,
    PlaneFrame = 7,
    WallPlate = 8
};

// Zero is FreeNode, so nodes in a zero-filled array start out free.
enum class TypeOfNode : int32_t { FreeNode = 0, ExistNode = 1, BoundaryNode = 2 };

// The value is also the number of corners: ClassifyUnflaggedSides casts it to int to bound its
// loops, so a new type would have to keep that relation.
enum class ElementType : int32_t { TriangularElement = 3, QuadrilateralElement = 4 };

// Entries added by resizing a vector of this type are zero and therefore OuterEdge.
enum class EdgeType : int32_t { OuterEdge = 0, InnerEdge = 1, AtNode = 2 };

enum class ElementPositionType : int32_t {
    LeftElement = 0,
    MidElement = 1,
    RightElement = 2,
    FullElement = 3
};

// There is no enumerator for 0; the unsymmetric case is 1, so a zeroed variable is not a valid
// case.
enum class SymmetricCase : int32_t {
    Unsymmetric = 1,
    X_symmetric = 2,
    Y_symmetric = 3,
    XY_Symmetric = 4,
    X_AntiSymmetric = 5,
    Y_AntiSymmetric = 6
};

// Zero is Terminate rather than a kind of data, so a variable must be set before it selects any.
enum class MeshDataType : int32_t {
    Terminate = 0,
    FENet = 1,
    EditBoundary = 2,
    Material = 3,
    Loads = 4,
    BeamElement = 5,
    Boring = 6,
    SpringSupport = 7,
    AddtionalSettlement = 8,
    EditPiles = 9,
    EditFrameSupports = 10,
    EditWallSupports = 11,
    SpringSupportFrame = 12,
    SpringSupportWall = 13,
    LoadPlaneFrame = 14,
    LoadWallPlate = 15
};

enum class MeshGenerationTypes : int32_t {
    GridBased_Rect = 0,
    GridBased_I = 1,
    GridBased_II = 2,
    GridBased_III = 3,
    GridBased_IV = 4,
    Delaunay = 5,
    Circle_Rect = 6,
    Circle_Trng = 7
};

// Starts at 1; a zeroed value names no method.
enum class BoringFieldType : int32_t { InterpolationMethod = 1, SubareaMethod = 2, BorByHand = 3 };

// A single number kept as a scoped enum, so it needs a cast before it can be used in arithmetic or
// as a loop bound.
enum class CircSegment : int32_t { NSegment = 16 };

// These are Windows GDI numbers of two sorts: ALTERNATE is a polygon fill mode, the other two are
// stock object indices for drawing without fill or without outline.
enum class NULLGraphic : int32_t { ALTERNATE = 1, NULL_BRUSH = 5, NULL_PEN = 8 };

// GDI raster operations. R2_NOT inverts the pixels on screen, so drawing the same line twice
// restores them; R2_COPYPEN draws in the pen colour.
enum class PenMode : int32_t { R2_NOT = 6, R2_COPYPEN = 13 };

// A subset of the GDI mapping modes. MM_TEXT maps units to pixels with y downwards, MM_HIMETRIC
// uses 0.01 mm with y upwards; MM_ISOTROPIC keeps both axes at the same scale, MM_ANISOTROPIC does
// not.
enum class MapMode : int32_t { MM_TEXT = 1, MM_HIMETRIC = 3, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };

// Sizes of GDI font name buffers in characters, including the terminating null: LF_FACESIZE leaves
// 31 for the name.
enum class LogicFont : int32_t { LF_FACESIZE = 32, LF_FULLFACESIZE = 64 };

// Runs without gaps from 0 to 24, and zero is a real quantity, settlements, not an empty choice.
enum class SectionGraphics : int32_t {
    Draw_Settlements = 0,
    Draw_ContactPressures = 1,
    Draw_Moments_mx = 2,
    Draw_Moments_my = 3,
    Draw_Moments_mxy = 4,
    Draw_ShearForces_Qx = 5,
    Draw_ShearForces_Qy = 6,
    Draw_SupportReactions_V = 7,
    Draw_SupportReactions_Mx = 8,
    Draw_SupportReactions_My = 9,
    Draw_TopReinforcements_X = 10,
    Draw_TopReinforcements_Y = 11,
    Draw_BottomReinforcements_X = 12,
    Draw_BottomReinforcements_Y = 13,
    Draw_ModulusOfSubgradeReactionsks = 14,
    Draw_DisplacementsDueToTemperatureChangeSt = 15,
    Draw_StrSettlementsDueToExternalFoundationsSe = 16,
    Draw_StrAdditionalSoilSettlementsSs = 17,
    Draw_StrUltimateBearingCapacity = 18,
    Draw_StrPrincipalMoments_hm1 = 19,
    Draw_StrPrincipalMoments_hm2 = 20,
    Draw_HorizontalDisplacements_u = 21,
    Draw_SupportReactions_Rv = 22,
    Draw_SupportReactions_Rh = 23,
    Draw_SupportReactions_Mz = 24
};

// The numbers have gaps, for example 19 and 23 to 29, and jump from 60 to 476. A cast number may
// thus match no enumerator, and a table indexed by value would be mostly empty.
enum class UserBottomType : int32_t {
    NoBottom = 0,
    IrregularSlab = 1,
    circularSlab = 2,
    SquareSlab = 3,
    RectangularSlab = 4,
    RingSlab = 5,
    QuarterCricularSlab = 6,
    QuarterRingSlab = 7,
    NodeMark = 8,
    InsertNode = 9,
    PointLoad = 10,
    MomentMx = 11,
    MomentMy = 12,
    LineLoad = 13,
    LineM = 14,
    DistLoadPolygon = 15,
    DistLoadUniform = 16,
    LoadDelete = 17,
    LoadMarking = 18,
    BeamDelete = 20,
    BeamAdd = 21,
    BeamMarking = 22,
    ElementData = 30,
    EditHinge = 35,
    RemoveHinge = 36,
    EditFrameDL = 37,
    RemoveFrameDL = 38,
    NewGenerationOverOldOne = 40,
    CompleteGridData = 41,
    CompleteMeshBoundary = 42,
    AutoGeneration = 43,
    DrawMeshBoundary = 44,
    DrawOpeningBoundary = 45,
    DrawLineBoundary = 46,
    DrawPointBoundary = 47,
    BoringTriangle = 50,
    BoringLinear = 51,
    ZoomWindow = 60,
    Refine = 476,
    FixedDatum = 477,
    OrginCoord = 478
};

// The numbers 6, 10, 15, 20 and 21 are unassigned, as is 0; from 22 on the values are consecutive.
// The AddData_ entries fill 33 to 60, so a range test can pick them out as long as that block
// stays together.
enum class GraphicType : int32_t {
    ResultIsometric = 1,
    ContourLines = 2,
    ValueTabulation = 3,
    ResultDistribuation = 4,
    CircularDiagramms = 5,
    Deformation = 7,
    MainMoment = 8,
    ReactionArrows = 9,
    SoilVectorDeformation = 11,
    SoilMeshDeformation = 12,
    SoilPrincipalStress = 13,
    SoilPrincipalStrain = 14,
    DataIsometric = 16,
    DataPlan = 17,
    ExtFoundition = 18,
    Peloraprofile = 19,
    PeloraLayer = 22,
    PunchingShear = 23,
    PlanBeamResults = 24,
    IsoBeamResults = 25,
    LimitDepthSection = 26,
    IsoFrameResults = 27,
    WallPrincipalStress = 28,
    WallPrincipalStrain = 29,
    SpaceNumbering1 = 30,
    SpaceLoads1 = 31,
    SpaceInternalForces1 = 32,
    AddData_SlabNumbering = 33,
    AddData_Coordinate = 34,
    AddData_ElementGroups = 35,
    AddData_SlabThickness = 36,
    AddData_SystemLoading = 37,
    AddData_ColumnType = 38,
    AddData_BoundaryConditions = 39,
    AddData_BoundaryConditionsFrame = 40,
    AddData_BoundaryConditionsWall = 41,
    AddData_SpringSupports = 42,
    AddData_SpringSupportsFrame = 43,
    AddData_SpringSupportsWall = 44,
    AddData_LoadPlaneFrame = 45,
    AddData_LoadWallPlate = 46,
    AddData_SystemGirder = 47,
    AddData_BeamTorsionMoments = 48,
    AddData_BeamBendingMomentsMb = 49,
    AddData_BeamShearForcesQs = 50,
    AddData_ReactionV = 51,
    AddData_ReactionMx = 52,
    AddData_ReactionMy = 53,
    AddData_ReactionRv = 54,
    AddData_ReactionRh = 55,
    AddData_ReactionMz = 56,
    AddData_Peloraprofile = 57,
    AddData_Piles = 58,
    AddData_AddtionalSettlement = 59,
    AddData_PunchingShear = 60
};

// ---------------------------------------------------------------------------
// Records

struct Vec3 {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

// The plane of a surface: all points p with Normal . p = H.
struct PlaneData {
    // Need not have length 1 for the equation to hold, but H is the distance from the origin only
    // if it has. The default zero normal with H = 0 is met by every point, so it describes no
    // plane.
    Vec3 Normal;
    // Example: normal (0, 0, 1) with H = 3 is the horizontal plane z = 3.
    float H = 0.0f;
};

// A polygonal surface of the 3D scene. Vert and Edge are indexed 1..Count
// (index 0 unused); Edge(k) is the edge from corner k to k + 1, Edge(Count)
// the closing edge.
struct FVertex {
    // Number of corners, not the vector size: with index 0 unused, 5 corners need 6 entries in
    // Vert and in Edge.
    int32_t Count = 0;
    std::vector<int32_t> Vert;
    int32_t NTyColor = 0;
    // Has as many used entries as Vert, since a closed polygon has one edge per corner.
    std::vector<EdgeType> Edge;
    int32_t Color = 0;
    bool Dividable = false;
    int32_t PlaneID = 0;
    int32_t GenerationID = 0;
};

// An FE element: corners in Node[1..Type], side flags (FElementSideType bits)
// in Side[1..Type]; index 0 is unused.
struct FElementType {
    // A default record is a triangle with all corners 0, which ClassifyUnflaggedSides treats as
    // empty.
    ElementType Type = ElementType::TriangularElement;
    // Corner numbers start at 1, so 0 means no node. A triangle leaves Node[4] unused.
    int32_t Node[5] = {0, 0, 0, 0, 0};
    // Side[k] runs from Node[k] to Node[k + 1], the last one back to Node[1]. Several flags can be
    // set together, so test them with a mask rather than for equality.
    int32_t Side[5] = {0, 0, 0, 0, 0};
};
