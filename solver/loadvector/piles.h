#pragma once
// Pile spring stiffness (shaft and soil in series) and the pile forces of a
// rigid pile cap.
#include <vector>

namespace loadvector {

// Axial shaft stiffness E A / L of a circular shaft of diameter D (kN/m).
// L = 0: VbError 11.
double pileShaftStiffness(double D, double Ep, double L);

// Secant soil stiffness at the working point: load in MN, settlement in cm (kN/m).
// A zero settlement: VbError 11.
double pileSoilStiffness(double workingLoadMN, double workingSettlementCm);

// Springs in series: kp ks / (kp + ks).
double pileSpringStiffness(double kp, double ks);

struct PileGroupLoad {
    double P = 0, SumMx = 0, SumMy = 0;  // about the slab centroid
    double X0 = 0, Y0 = 0;               // slab centroid
};

// Force of each pile (0-based, pile order) at (xp, yp) under a rigid cap.
// An empty group: VbError 11; a group on one inclined line: VbError 11.
std::vector<double> rigidCapPileForces(const PileGroupLoad& load, const std::vector<double>& xp,
                                       const std::vector<double>& yp);

// The moment of the load about the pile-group centroid that the pile forces
// do not carry (kN.m, the larger of the two axes): 0 for a group that carries
// it, the whole moment about the line for piles on one line.
double uncarriedPileMoment(const PileGroupLoad& load, const std::vector<double>& xp, const std::vector<double>& yp,
                           const std::vector<double>& forces);

}  // namespace loadvector
