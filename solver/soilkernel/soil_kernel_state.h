#pragma once
// The shared state of the soil computations of the solver: the slab's net, the
// borings and their layers, the uniform soil, the boring zones, the point sets
// of an influence computation and the results. One instance per process,
// overwritten slab by slab; the readers fill it from the slab's files.
//
// Per-node and per-element arrays are indexed from 1 (entry 0 spare); layer
// arrays are indexed (layer, boring). Node numbers are solver numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <Eigen/Dense>

#include "analysis/fem/fem_array.h"
#include "analysis/soil/soil_class.h"

class StepContext;

namespace BasFlexibilityMatrix {

using vorna::Array2;
using vorna::IntVector;
using vorna::Vector;

// The values of one influence evaluation: the current pair of points, the
// wanted kernel result and the sub-area the kernels read. The serial entry
// points use the cursor inside SoilKernelState; every worker thread of the
// parallel loops has its own copy, so coefficients never share scratch values.
struct CoefficientMemo;  // soil_kernel.h

struct KernelCursor {
    int32_t IPoint = 0;  // evaluation point
    int32_t IArea = 0;   // loaded point
    double XPoint = 0, YPoint = 0;
    double XArea = 0, YArea = 0;
    double PointLevel = 0, AreaLevel = 0;
    double LevelDifference = 0;  // level of the loaded slab against the evaluated one; 0 within a slab
    double ZPoint = 0;           // depth of the point of a stress or displacement result
    int32_t KernelComponent = 0;

    // Current sub-area (a triangle with its apex at the point of interest).
    double XI = 0, Yi = 0, Xj = 0, Yj = 0, XK = 0, YK = 0;
    double Dt = 0, ET = 0, FT = 0;
    int32_t Jsign = 0;
    double AreaNode = 0;     // area of the loaded nodal area
    int32_t AreaShape = 0;   // 1 distributed load on a triangle, 2 point load at the node
    int32_t CiiInEffect = 0; // 1 at the point, 2 characteristic point, 3 midpoint

    double PointPileLength = 0, AreaPileLength = 0;
    int32_t StressCoefficientCase = 0;

    double EquivalentModulus = 0, EquivalentReloadModulus = 0;
    // Evaluation point the half-space equivalent modulus was computed for (0: none).
    int32_t EquivalentModulusPoint = 0;
    double EquivalentModulusZ = 0;
    // Boring whose profile serves the evaluation point in the current kernel call.
    int32_t PointBoring = 0;

    // Fan of the last nodal polygon evaluated about a point: the same polygon
    // about the same point gives the same triangles for every layer.
    struct FanTriangle {
        double sigma, XI, Yi, Xj, Yj, XK, YK, Dt, ET, FT;
        int32_t Jsign;
        vorna::soil::LayerTermCache Terms;  // its depth values for the layers
    };
    std::vector<FanTriangle> Fan;  // the first FanCount are the fan's
    size_t FanCount = 0;
    // Depth values of the fan triangle in hand (null outside a fan).
    vorna::soil::LayerTermCache* Terms = nullptr;
    const void* FanPolygon = nullptr;
    double FanX = 0, FanY = 0;
    // Settlement coefficients of pairs already evaluated in the influence loop
    // in hand (null outside it): a pair of the same distance, levels and boring
    // gives the same values.
    CoefficientMemo* Memo = nullptr;
    // Up by one for every coefficient kernel value that holds for the pair in
    // hand alone, not for every pair of its distance, levels and boring.
    uint32_t PairValues = 0;
};

struct KernelGeometry;  // nodal polygons of the loaded nets (soil_geometry.h)

struct SoilKernelState : KernelCursor {
    // ---- net (".PL9", ".PC9"), node order (".PL3"), nodal areas (".PL4")
    int32_t Nk = 0;
    int32_t NE = 0;
    Vector XGriD, YGriD;            // local as read; global after the assembly turns them
    Vector XCentre, YCentre;
    IntVector I_ElementType;
    Array2<int> I_Corner;           // (element, corner 1..4)
    IntVector MGRU;
    Vector XLocal, YLocal;          // local copies, symmetric slabs only
    Vector XCentreLocal, YCentreLocal;
    std::vector<int32_t> NodeOrder;
    Vector P;

    // ---- slab data (".P21")
    double Xo = 0, yo = 0, Beta = 0, SlabLevel = 0;
    std::string Ngs = "N";
    double Tk = 0, TF = 0;
    int32_t NGroup = 0;
    Vector pt;
    Vector TFV;

    // ---- borings and layers (".BAU")
    int32_t NB = 0;
    Vector BoringX, BoringY;
    std::vector<std::string> BoringName;
    Vector BoringKs, BoringQult;
    IntVector LayerCount;
    int32_t MaxLayers = 0;
    Array2<double> LayerDepth, LayerModulus1, LayerModulus2, LayerUnitWeight;
    Array2<double> LayerFriction, LayerCohesion, LayerPoisson;
    Array2<int> LayerDefinition;

    // ---- uniform soil and options
    double SoilPoisson = 0, SettlementReduction = 0, SoilModulus = 0, SoilUnitWeight = 0;
    int32_t SoilDefinition = 0;
    double SoilFriction = 0, SoilCohesion = 0;
    double LimitDistance = 0;
    int32_t BearingFactorsCode = 0, CiiOption = 0, CijOption = 0;

    // ---- boring zones (".P41")
    int32_t BoringMethod = 0;
    IntVector ZoneNo;
    std::vector<std::string> ZoneType;
    IntVector SubArea;
    Vector XLineDir, YLineDir;
    IntVector LineBoring1, LineBoring2;
    IntVector TriangleBoring1, TriangleBoring2, TriangleBoring3;

    // ---- overburden (".PC7")
    double MeanContactPressure = 0;
    double PC7Value2 = 0, PC7Value3 = 0, PC7Value4 = 0, PC7Value5 = 0;
    Vector QvBoring;
    bool OverburdenRelief = false;

    // ---- influence points
    int32_t NPoints = 0, NAreas = 0, NCentres = 0;
    Vector XPoints, YPoints, XAreas, YAreas, XCentres, YCentres;
    Vector PointLevels, AreaLevels;
    int32_t InfluenceFactor = 1;
    int32_t ProgressMode = 2;  // 1: AddMutualInfluence moves the progress bar
    double XSym = 0, YSym = 0;
    double HalfDiagonal = 0;

    // ---- results
    Vector FOverburden, FNet;
    Vector W1, W2;
    Eigen::MatrixXd C1, C2;  // (evaluation point, loaded point), sized by the caller

    // ---- our own
    // Worker threads of the parallel loops; 0 takes the hardware's count.
    int32_t ThreadCount = 0;
    // The uniform loads of nodes apart integrated over the straight sides of
    // their polygons (false: over every corner, the longer way to the same values).
    bool StraightSideFans = true;
    // Nodal polygons of the current point set and of the mirror images, built
    // on first use; invalidateGeometry() drops them after a change of the net
    // or of the point sets made outside the readers and point-set operations.
    std::shared_ptr<const KernelGeometry> Geometry;
    void invalidateGeometry() { Geometry.reset(); }
};

// The process-wide instance.
SoilKernelState& soilKernelState();

// ---- readers: 0, or -1 when a file could not be opened or a stop was asked.
// A damaged file raises plat::VbError. form may be null (no window).
int ReadOptimisedNet(const std::string& slab, int kind, StepContext* form);
int ReadSlabData(const std::string& slab, int kind, StepContext* form);
// The soil of the slab read by ReadSoilData can carry a slab: a modulus of the
// half-space, a given ks of every boring or an Es and a reloading modulus of
// every layer (but those of compression indices) above 0; otherwise the damaged-file error naming it and
// the slab's ".BAU".
void CheckSoilModuli(const std::string& slab);
int ReadSoilData(const std::string& slab, int kind, StepContext* form);
int ReadLimitDepths(const std::string& slab, int kind, StepContext* form);
int ReadNeighbourProjects(const std::string& slab, int32_t& count, std::vector<std::string>& names, int kind,
                          StepContext* form);

// Evaluation points = the nodes; loaded points and centres = the given arrays (1..Nk, 1..NE).
void SetInfluencePoints(const Vector& X, const Vector& Y, const Vector& Xc, const Vector& Yc);
// Loaded points and centres = the given arrays; the evaluation points and the levels stay.
void SetLoadedPoints(const Vector& X, const Vector& Y, const Vector& Xc, const Vector& Yc);
// Evaluation and loaded points = the nodes, centres = the element centres, levels = TFV.
void SetNodeInfluencePoints();

// Zone letter of a node: the first letter of its zone text, upper case.
char zoneLetter(const SoilKernelState& s, int32_t node);

}  // namespace BasFlexibilityMatrix
