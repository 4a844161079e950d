#pragma once
// Resistance-settlement line of a single bored pile (base resistance and skin
// friction tables of DIN 4014) and Geddes' coefficients of the vertical stress
// caused by a pile load.
//
// Units: m, MN/m2, MN, settlements in cm. Arrays are used from index 1 (index 0
// carries no value); the caller sizes them: L1, Qss, CU, Tau, SkinFrictionInput
// 1..ANSCH, Qp and Sp 1..5, QSD 1..4. Short arrays or ANSCH < 1 raise
// plat::VbError 9 before anything is written.
//
// Table lookups interpolate linearly between the tabulated parameter values.
// A parameter of 0 gives 0; a parameter above the last column gives the value
// of the last column (no extrapolation); a negative parameter or one that is not
// a number raises plat::VbError 5.
//
// The line runs from the origin through points 1..4 in increasing order of
// settlement; point 4 carries the ultimate resistance (base at the limit
// settlement plus full skin friction). Point 5 lies on the line at half the
// resistance of point 4.
//
// Other failures raise plat::VbError: 11 division by zero (e.g. DF = 0),
// 6 overflow or 0 / 0, 5 a negative diameter, thickness or skin friction.
// Outputs written before a failure keep their new values.
#include <vector>

namespace vorna::soil {

class Piles_class {
public:
    void SinglePile(int CalculationAccording, double D, double DF, double QV, double& SZV, double QSSU, double CUU,
                    int ANSCH, double& SIG, double& SIG1, double& SIGGR, const std::vector<double>& L1,
                    const std::vector<double>& Qss, const std::vector<double>& CU, std::vector<double>& Tau,
                    const std::vector<int>& SkinFrictionInput, double& SV, double& QSP, double& QMA,
                    double& SUMTAU1, std::vector<double>& Qp, std::vector<double>& Sp, double& QZV,
                    std::vector<double>& QSD) const;

    // Coefficient of the vertical stress sz = Q * Kz / L^2 (tension positive) at
    // n = r / L, m = z / L; case 1 load at the tip, 2 uniform skin friction,
    // 3 skin friction growing linearly with depth; other cases give 0.
    double Kz(double Nue, double NP, double MP, int StressCoefficientCase) const;
};

// The value of CalculationAccording that takes the base resistances from the tables.
inline constexpr int kPileBaseFromTables = 1;
// The layer code SkinFrictionInput that takes the skin friction from the tables.
inline constexpr int kSkinFrictionFromTables = 1;

// How the stored codes read, for the solver and the pile groups editor alike:
// only 1 takes values from the tables; any other code (0, 2, ...) uses the
// values given with the pile type.
inline constexpr bool baseResistanceFromTables(int CalculationAccording) {
    return CalculationAccording == kPileBaseFromTables;
}
inline constexpr bool skinFrictionFromTables(int SkinFrictionInput) {
    return SkinFrictionInput == kSkinFrictionFromTables;
}
// Which soil value the tables are read with, for the solver and the editor
// alike: under the tip the undrained cohesion when it is not 0, else the cone
// resistance; along the shaft the cone resistance when it is not 0, else the
// undrained cohesion.
inline constexpr bool baseFromCohesion(double CUU) { return CUU != 0.0; }
inline constexpr bool skinFromCone(double Qss) { return Qss != 0.0; }

}  // namespace vorna::soil
