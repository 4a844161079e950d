#pragma once
// The limit (effective) depth of a boring profile: the depth below the
// foundation where the additional vertical stress has fallen to the share Cs of
// the overburden stress of the soil.
#include <functional>
#include <string>
#include <vector>

#include "solver/soilanalysis/step_stop.h"

namespace soilanalysis {

// Vertical stress factor under the corner of a uniformly loaded rectangle a x b
// at depth z (Newmark / Steinbrenner):
//   I = 1/(2 pi) [ a b z / R (1/(a^2+z^2) + 1/(b^2+z^2)) + atan(a b / (z R)) ],
//   R = sqrt(a^2 + b^2 + z^2).
double rectangleCornerFactor(double a, double b, double z);

// The stress factor at the characteristic point (0.87 X, 0.13 Y) of a
// rectangular slab 0..X by 0..Y: the four rectangles that meet there.
double characteristicPointFactor(double xmax, double ymax, double z);

// Layers of one boring (1-based, entry 0 spare): bottom depth below the ground
// surface and unit weight.
struct ProfileLayers {
    int count = 0;
    std::vector<double> depth, gamma;
};

// Overburden stress at the depth d below the ground surface and the layer that
// holds d (count + 1 when d lies below the last layer, which continues).
struct Overburden {
    double stress = 0;
    int layer = 0;
};
Overburden overburdenAt(const ProfileLayers& layers, double d);

// The stress profile of one boring and its limit depth.
struct LimitDepthProfile {
    std::vector<double> z, SE, SD, ST, SV, R;  // 0..n; z has n + 2 entries
    int n = 0;
    int layer = 0;          // L: the layer that holds the limit depth
    double depth = 0;       // D: limit depth below the ground surface (or the boring's bottom)
    double limitBelowGround = 0;  // TFp + interpolated depth below the foundation
    bool belowBoring = false;     // "unter"
    std::string positionText() const { return belowBoring ? "unter" : "NichtUnter"; }
};

struct LimitDepthInput {
    double Dz = 0;   // depth step
    double Cs = 0;   // stress share
    double TFp = 0;  // foundation depth below the ground surface at the profile point
    ProfileLayers layers;
    int maxSteps = 100000;
};

// ownStress(z) and otherStress(z): additional vertical stress at depth z below
// the foundation from the slab and from the other slabs. A stop request inside
// them is raised as StepStopped.
using StressAtDepth = std::function<double(double z)>;

// VbError kErrInvalidCall for Cs <= 0 or Dz <= 0; kErrOverflow when the share
// is not reached within maxSteps; kErrDivisionByZero for a zero overburden.
LimitDepthProfile computeLimitDepth(const LimitDepthInput& in, const StressAtDepth& ownStress,
                                    const StressAtDepth& otherStress);

}  // namespace soilanalysis
