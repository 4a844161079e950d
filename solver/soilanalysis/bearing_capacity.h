#pragma once
// Ultimate bearing capacity of a shallow foundation by the ground-failure
// formula qb = c Nc sc + t g1 Nq sq + g2 b' Nb sb, with the bearing-capacity,
// shape and depth factors of the factor code of the soil data:
//   1 DIN 1054 / DIN 4017, 2 EC 7 (partial factors on c and tan phi),
//   3 ECP (shape factors 1 +- 0.3 b'/l'), 4 Terzaghi, 5 Meyerhof.
// Angles in degrees, lengths in m, pressures in kN/m2.
#include <string>
#include <vector>

namespace soilanalysis {

struct BearingFactors {
    double Nq = 0, Nc = 0, Nb = 0;
};

struct ShapeFactors {
    double sq = 1, sc = 1, sb = 1;
};

// The soil values that enter the factors: the friction angle and cohesion after
// the partial factors of code 2.
struct DesignSoil {
    double phi = 0, c = 0;
};

// True for the codes 1 to 5.
bool isBearingFactorsCode(int code);

// The soil values the factors are formed with (code 2 reduces c and phi).
// VbError kErrInvalidCall for a code outside 1..5.
DesignSoil designSoil(int code, double phi, double c);

// Nq, Nc, Nb for the design friction angle phi.
BearingFactors bearingFactors(int code, double phi);

// Shape factors (and for code 5 the depth factors folded in). r = b'/l' <= 1;
// depth = foundation depth t; circular: a circular slab (code 4).
ShapeFactors shapeFactors(int code, double phi, const BearingFactors& f, double r, double depth,
                          double bEff, bool circular);

// The effective foundation of an eccentric load.
struct EffectiveFoundation {
    double L = 0, B = 0;        // extent in x and width
    double bEff = 0, lEff = 0;  // b' <= l' after the symmetry and the exchange
    double AEff = 0;            // l' b' of the modelled part
    double r = 0;               // b' / l'
    bool circular = false;      // area within 0.1 of the circle of diameter L, a square bounding box, r = 1
    bool valid = false;         // b' > 0 and l' > 0
};

// A = net area of the modelled part, L and W = largest local x and y of the
// nodes, ex, ey = eccentricities along the local axes x and y, symmetry =
// ISymtery. Each side is shortened by twice the eccentricity along it. A slab
// is a circle of diameter L only when its area is that of the circle and its
// bounding box is square (W = L).
EffectiveFoundation effectiveFoundation(double A, double L, double W, double ex, double ey, int symmetry);

// qb for the given soil below (phi, c, gamma2) and the overburden t g1.
struct BearingInput {
    int code = 1;
    double phi = 0, c = 0;  // below the foundation level, as given
    double depth = 0;       // t
    double gamma1 = 0;      // mean unit weight above the foundation level
    double gamma2 = 0;      // unit weight below the foundation level
};
// VbError kErrInvalidCall when phi and c are both 0 or the code is outside 1..5.
double ultimateBearingPressure(const BearingInput& in, const EffectiveFoundation& f);

// One boring's layers (1-based arrays, entry 0 spare): bottom depth below the
// ground surface, friction angle, cohesion, unit weight.
struct BoringLayers {
    int count = 0;
    std::vector<double> depth, phi, c, gamma;
};

// The soil values below the foundation level of one boring: the thickness-
// weighted means over the depth of the failure zone, repeated until they settle.
struct LayerAverage {
    double phi = 0, c = 0, gamma2 = 0;
    int deviatingLayer = 0;  // first layer deviating > 5 degrees from the mean (0: none)
};
// VbError kErrInvalidCall when no layer reaches below the foundation level;
// kErrOverflow when the means do not settle within maxPasses.
LayerAverage averageLayers(const BoringLayers& b, double foundationDepth, double bEff, int maxPasses = 1000);

}  // namespace soilanalysis
