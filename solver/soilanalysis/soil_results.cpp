/*
 * Holds the parts of the soil results that need neither files nor the kernel state: cutting the
 * net at a depth, splitting pressures, summing coefficients and finding name clashes. Apart from
 * the list of names, the arrays are used from index 1, with entry 0 as filler.
 */
#include "solver/soilanalysis/soil_results.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/vb_error.h"

namespace soilanalysis {

SoilNetLevels soilNetLevels(const std::vector<double>& thickness, double depthLimit) {
    SoilNetLevels s;
    s.thickness = thickness;
    // An empty list becomes a net with level 0 only; n would otherwise be -1.
    if (s.thickness.empty()) s.thickness.push_back(0);
    const int n = static_cast<int>(s.thickness.size()) - 1;
    s.count = n;
    double z = 0;
    for (int k = 1; k <= n; ++k) {
        z += s.thickness[k];
        // Thicknesses 0, 1, 2, 3 with a limit of 3 reach 1, 3 and 6, so count is 2 and the levels
        // are 0, -1, -3.
        if (z > depthLimit) {
            s.count = k - 1;
            break;
        }
    }
    s.level.assign(static_cast<size_t>(s.count) + 2, 0.0);
    s.level[1] = 0;
    for (int k = 1; k <= s.count; ++k) s.level[k + 1] = s.level[k] - s.thickness[k];
    return s;
}

void splitContactPressure(int n, std::vector<double>& contact, std::vector<double>& overburden, double q0) {
    for (int k = 1; k <= n; ++k) {
        // Clearing the overburden first makes the subtraction below leave the contact pressure
        // whole. With q0 = 100, a contact of 120 and an overburden of 40 become 80 and 40.
        if (overburden[k] >= q0) overburden[k] = 0;
        contact[k] -= overburden[k];
    }
}

std::vector<double> nodalSum(const Eigen::MatrixXd& C, int rows, int n, const std::vector<double>& p,
                             const std::vector<double>& A) {
    std::vector<double> r(static_cast<size_t>(rows) + 1, 0.0);
    for (int i = 1; i <= rows; ++i) {
        double s = 0;
        for (int j = 1; j <= n; ++j) s += C(i, j) * p[j] * A[j];
        r[i] = s;
    }
    return r;
}

std::string collidingNumberedName(const std::vector<NumberedName>& names) {
    std::map<std::string, const NumberedName*> seen;
    for (const NumberedName& n : names) {
        std::string key = n.slab + std::to_string(n.number);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        auto it = seen.find(key);
        // The map points into names, which must not change during the search.
        if (it == seen.end()) {
            seen.emplace(key, &n);
            continue;
        }
        const NumberedName& o = *it->second;
        // Equal keys with equal number and length mean the same slab apart from letter case, so a
        // slab listed twice is no clash.
        if (o.number == n.number && o.slab.size() == n.slab.size()) continue;  // the same pair again
        return n.slab + std::to_string(n.number);
    }
    return {};
}

void requireDistinctNumberedNames(const std::vector<NumberedName>& names, const std::string& what) {
    const std::string name = collidingNumberedName(names);
    if (!name.empty())
        throw plat::VbError(plat::kErrInvalidCall,
                            what + ": بلاطتان ستكتبان ملفين بالاسم نفسه " + name);
}

}  // namespace soilanalysis
