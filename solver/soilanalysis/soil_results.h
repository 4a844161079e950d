#pragma once
// The levels of the soil net below a slab and the pieces of the soil results
// that work on plain arrays: the split of the contact pressures at the
// overburden, the nodal sums of a coefficient matrix, and the checks of the
// file names built from slab names and numbers.
#include <string>
#include <vector>

#include <Eigen/Dense>

namespace soilanalysis {

struct SoilNetLevels {
    int count = 0;                  // levels 0..count
    std::vector<double> thickness;  // 0..n as read, entry 0 = 0
    std::vector<double> level;      // 1..count + 1: 0, -dz1, -dz1-dz2, ...
};

// Keeps the levels down to depthLimit (a level exactly there counts).
SoilNetLevels soilNetLevels(const std::vector<double>& thickness, double depthLimit);

// Where the overburden is not below q0 the whole contact pressure loads the
// soil; elsewhere the overburden part reloads it. Both vectors 0..n.
void splitContactPressure(int n, std::vector<double>& contact, std::vector<double>& overburden, double q0);

// result(i) = sum over j of C(i, j) p(j) A(j), i = 1..rows, j = 1..n.
std::vector<double> nodalSum(const Eigen::MatrixXd& C, int rows, int n, const std::vector<double>& p,
                             const std::vector<double>& A);

// Data-folder names built from a slab name and a number (slab P1 with 12 and
// slab P11 with 2 both give P112): VbError kErrInvalidCall naming both when
// two different pairs give the same name regardless of letter case.
struct NumberedName {
    std::string slab;
    int number = 0;
};
// The first name built twice from different pairs, or an empty text.
std::string collidingNumberedName(const std::vector<NumberedName>& names);
void requireDistinctNumberedNames(const std::vector<NumberedName>& names, const std::string& what);

}  // namespace soilanalysis
