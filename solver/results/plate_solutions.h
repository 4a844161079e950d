#pragma once
// One more linear solution of a single slab after its moduli of subgrade
// reaction or its given contact pressures have changed: the plate in bending
// on soil springs, or the rigid plate. Inputs and results are files of the
// open project (solverProject().Proda); nothing is written unless the
// solution succeeds.
#include <array>
#include <vector>

namespace BasPlateBending {
// ".PG1", ".PH1", ".PH2". False when an input was missing or a stop was asked.
bool SolvePlateBending();
}  // namespace BasPlateBending

namespace BasRigidPlate {

struct RigidPlateMotion {
    double w0 = 0, ax = 0, ay = 0;  // w = w0 + ax y + ay x
};

// The rigid plate on springs k (solver order, from 1) at x, y about the
// centroid, under P and the moments Mx (loads times y) and My (loads times x),
// with added spring forces Z and the rotational spring sums KRx, KRy.
// A singular system is VbError 11.
RigidPlateMotion solveRigidMotion(const std::vector<double>& k, const std::vector<double>& x,
                                  const std::vector<double>& y, double P, double Mx, double My, int symmetryCase,
                                  const std::vector<double>& Z, double KRx, double KRy);

// ".PS1", ".PG1" (the plane's settlement and tilts at every node), ".PH1",
// ".PH2". False when an input was missing.
bool SolveRigidPlate();

}  // namespace BasRigidPlate
