#pragma once
// Totals of one slab: applied load, self weight, groundwater uplift, resultant,
// moments about the centroid, volume and the first contact pressures.
#include <string>
#include <vector>

#include "solver/loadvector/section_values.h"
#include "solver/loadvector/solver_net.h"

namespace loadvector {

inline constexpr double kWaterUnitWeight = 10.0;  // kN/m3

struct SlabProperties {
    double UnitWeight = 0;
    std::vector<double> GroupThickness;  // 1..NElementGroup
    std::string TypeOfFoundationDepth;   // "J": different foundation depths
    double Tk = 0, Tf = 0;
    double GroundwaterDepth = 0;
};

struct Girders {  // 1..NEGrid
    std::vector<int> NodeStart, NodeEnd;
    std::vector<double> QL;
    int count() const { return NodeStart.empty() ? 0 : int(NodeStart.size()) - 1; }
};

struct LoadTotals {
    double Pe = 0, Pa = 0, Pw = 0, P = 0, Qo = 0, SumMx = 0, SumMy = 0;
    double A = 0, X0 = 0, Y0 = 0, Ix = 0, Iy = 0, Ixy = 0, V = 0;
    double WaterHead = 0;  // of the element examined last
};

// Thickness of element e's group; a group outside the table is VbError 9.
double elementThickness(const SolverNet& net, const SlabProperties& slab, int e);

// Pa: nodal forces plus uniform element loads times area.
double appliedLoad(const SolverNet& net, const ElementSections& s, const std::vector<double>& loadVector,
                   const std::vector<double>& elementLoad);

// Pe: slab weight plus girder weight (girder nodes in solver numbering).
double selfWeight(const SolverNet& net, const ElementSections& s, const SlabProperties& slab,
                  const Girders* girders);

// Groundwater pressure per element (1..NE); sets Pw and WaterHead in totals.
std::vector<double> waterPressures(const SolverNet& net, const ElementSections& s, SlabProperties& slab,
                                   LoadTotals& totals);

// Resultant, average pressure, moments about the centroid (with the symmetry
// case applied), volume; `withWater`: the method counts the uplift.
void computeResultant(const SolverNet& net, const ElementSections& s, const SlabProperties& slab,
                      const std::vector<double>& loadVector, const std::vector<double>& elementLoad,
                      const std::vector<double>& waterPressure, const Girders* girders, int symmetry,
                      bool withWater, LoadTotals& totals);

// Planar pressure with resultant P and moments SumMx, SumMy about the centroid (1..Nk).
// A net whose nodes lie on one line: VbError 11.
std::vector<double> linearContactPressure(const SolverNet& net, const LoadTotals& t);

// ElementLoad becomes the net element pressure: weight + load - water.
void toNetElementPressure(const SolverNet& net, const SlabProperties& slab, std::vector<double>& elementLoad,
                          const std::vector<double>& waterPressure, bool withWater);

// Pressure under a flexible foundation (1..Nk), from the nodal forces, half of each
// girder's weight at its ends and the net element pressures shared among the corners.
std::vector<double> flexibleContactPressure(const SolverNet& net, const ElementSections& s,
                                            const std::vector<double>& loadVector,
                                            const std::vector<double>& netElementLoad,
                                            const std::vector<double>& nodalArea, const Girders* girders);

}  // namespace loadvector
