#pragma once
// The hyperbolic contact law p = w / (1 / k0 + w / qult): initial slope k0,
// asymptote qult.
#include <algorithm>
#include <cmath>
#include <limits>

namespace iteration {

// The secant modulus p / w, written k0 qult / (qult + k0 w) so that a node
// without soil spring (k0 = 0) carries nothing instead of dividing by zero. A
// settlement of exactly 0 gets 9e8; an uplift (w < 0) keeps k0, the law
// bounding compression only.
inline double secantModulus(double k0, double qult, double w) {
    if (w == 0) return 900000000.0;
    if (w < 0 || k0 == 0) return k0;
    return k0 * qult / (qult + k0 * w);
}

// The contraction of one secant cycle at a node: on springs of the secant
// modulus a settlement w gives w' = q / k0 + (q / qult) w, so each cycle closes
// only 1 - p / qult of the remaining gap, p the law's pressure at w.
inline double secantContraction(double k0, double qult, double w) {
    if (!(w > 0) || !(k0 > 0) || !(qult > 0)) return 0.0;
    return secantModulus(k0, qult, w) * w / qult;
}

// The error left after a cycle of change dx contracting by c: the rest of the
// geometric series, dx c / (1 - c); infinite when the cycles do not contract.
inline double remainingError(double dx, double c) {
    if (!(c < 1)) return std::numeric_limits<double>::infinity();
    return dx * c / (1 - c);
}

// The distance of a node's settlement w from the law at the pressure p the
// last solution put on it (the springs of that solution): w* = p / k0 +
// (p / qult) w* and w = p / k0 + (p / qult) w_prev give w* - w = (w - w_prev)
// c / (1 - c), c = p / qult, whatever the plate did. The change is read from
// rounded files: it may be larger by their resolution.
inline double lawError(double w, double wPrevious, double p, double qult, double resolution) {
    if (!(p > 0) || !(qult > 0)) return std::fabs(w - wPrevious) + resolution;
    return remainingError(std::fabs(w - wPrevious) + resolution, p / qult);
}

// The spacing of the Singles of a settlement file about w.
inline double singleResolution(double w) { return std::fabs(w) * std::numeric_limits<float>::epsilon(); }

}  // namespace iteration
