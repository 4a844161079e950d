#pragma once
// The punching shear check of one column by the design code of the slab.
#include <cstdint>
#include <string>
#include <vector>

#include "solver/design/punching_geometry.h"
#include "solver/design/section_design.h"

namespace BasSlabRft {

// A column of the punching check: a point load with a column type (Kind +1) or
// a spring, support or pile whose node carries a reaction (Kind -1).
struct Column {
    double A = 0, B = 0;  // dimensions along x and y [m]; B = 0: circular, A the diameter
    double X = 0, Y = 0;  // centre [m]
    double P = 0;         // force [kN]
    int32_t Kind = 1;
    bool Circular = false;
    int32_t Section = 0;  // number in the section list
};

enum class ColumnPosition { Inner, Edge, Corner };

// Where the column stands, from its effective perimeter u against the full
// perimeter ucrit: inner when nothing of it lies on the slab boundary, corner
// when at most half remains (0.1 % tolerance, so that a column centred on a
// straight edge is a corner column whatever the rounding), else edge.
ColumnPosition columnPosition(bool complete, double u, double ucrit);

struct PunchingResult {
    bool checked = false;     // false: no slab within the perimeter (see problem)
    std::string problem;
    double governing = 0;     // item 1 of the column file
    double q = 0;             // net pressure [kN/m2]
    double A = 0;             // area inside the perimeter [m2]
    double u = 0;             // effective critical perimeter [m]
    double D = 0;             // effective depth [m]
    double ratio = 0;         // resistance / action
    double V = 0;             // reduced force [MN]
    ColumnPosition position = ColumnPosition::Inner;
    SubNet sub;               // DIN 1045: the load-area sub-net
    std::vector<Edge> loadEdges, perimeterEdges;
};

// The slab data the check reads.
struct PunchingSlab {
    const SlabNet* net = nullptr;
    const std::vector<Edge>* slabEdges = nullptr;
    const std::vector<double>* elementLoad = nullptr;      // [kN/m2], 1..NE
    const std::vector<double>* contactPressure = nullptr;  // [kN/m2] per node, or null (no soil)
    double d2x = 0, d2y = 0;                               // bottom covers [cm]
    double d1x = 0, d1y = 0;                               // top covers [cm]
};

// asx, asy: the reinforcement in tension at the column [cm2/m] per node; the
// check takes the lower of its value at the centre and its mean along the
// critical perimeter. The effective depth is measured from the covers of that
// face: the top ones over a reaction from below, the bottom ones under a load.
PunchingResult checkColumn(const PunchingSlab& slab, const SectionDesign& design, const Column& column,
                           const std::vector<double>& asx, const std::vector<double>& asy);

// Code tables by the strengths of the reinforcement data [MN/m2].
double tauRdEC2(double fck);
double tau011DIN(double betaR);
double alphaSDIN(double betaS);
double qcpECP(double fc);

}  // namespace BasSlabRft
