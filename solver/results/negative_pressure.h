#pragma once
// Removal of negative (tensile) contact pressures of a single slab after the
// result step: the sums shown in the question, the redistribution of the
// conventional method, and the moduli set to zero for the other methods.
#include <cstdint>
#include <functional>
#include <vector>

class StepContext;

namespace BasNegativePressur {

struct NegativePressureSums {
    int32_t NegativePressureCycles = 0;
    double NegativeForcePercent = 0;
    double SumNegativeForces = 0;
    double SumPositiveForces = 0;
    double ContactArea = 0;
    double SeparationArea = 0;
    double SeparationAreaPercent = 0;
};
NegativePressureSums& negativePressureSums();

// Sums of q A over compressed (q >= 0) and tensile nodes, the areas and the
// two ratios; lists from 1. True when some node is tensile.
bool sumContactPressures(const std::vector<double>& q, const std::vector<double>& A, NegativePressureSums& s);

// The same sums for the whole slab of an antisymmetric half (cases 5 and 6):
// the mirrored part has -q where the half has q. True when some node is
// tensile, that is, when any pressure of the half is not zero.
bool sumAntisymmetricContactPressures(const std::vector<double>& q, const std::vector<double>& A,
                                      NegativePressureSums& s);

// Section values of the slab plan about its centroid.
struct PlanSection {
    double Atot = 0, Ixx = 0, Iyy = 0, Ixy = 0;
};
// The conventional method's redistribution: tension cleared and carried by a
// plane over the plan, pass after pass, until the tension of a pass is below
// 0.01 % of the compression. Returns the number of passes.
// The force and the moments (sum t y, sum t x) of the tension t cleared in a
// pass; by default the nodal values times the nodal areas.
using TensionMeasure = std::function<void(const std::vector<double>& t, double& F, double& Mx, double& My)>;
int redistributeTension(std::vector<double>& q, const std::vector<double>& A, const std::vector<double>& x,
                        const std::vector<double>& y, PlanSection section, int symmetryCase,
                        NegativePressureSums& s, const TensionMeasure& measure = {});

// The question whether to remove the negative pressures: true for Yes. The
// default asks through the process interaction (Yes is the default answer of
// a run without windows); the program's windows install the dialog.
using NegativePressureDialog = std::function<bool(const NegativePressureSums&)>;
void setNegativePressureDialog(NegativePressureDialog dialog);

// Checks the slab and, on Yes, removes the tension and solves again. Returns
// NegativePressureCycles: 0 when nothing is left to check. An antisymmetric
// half asks as its whole slab; it keeps its solution on No, and on Yes it is
// refused: removing tension breaks the antisymmetry it is calculated by.
int RemoveNegativePressures(StepContext& form);

// Number of removal rounds after which a run stops asking.
constexpr int32_t kMaxRemovalRounds = 100;

}  // namespace BasNegativePressur
