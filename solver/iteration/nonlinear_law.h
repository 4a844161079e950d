#pragma once
// The hyperbolic contact law p = w / (1 / k0 + w / qult): initial slope k0,
// asymptote qult.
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

}  // namespace iteration
