#include "solver/loadvector/restraints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>

#include "platform/core/vb_number.h"

namespace loadvector {

namespace {
bool isFree(const std::string& c) {
    std::string t;
    for (char ch : c)
        if (!std::isspace(static_cast<unsigned char>(ch))) t += char(std::toupper(static_cast<unsigned char>(ch)));
    return t == "F";
}

// The condition as a number; a text that is not numeric counts as 0 (fixed).
double conditionValue(const std::string& c) {
    std::string t = c;
    std::replace(t.begin(), t.end(), ',', '.');
    const std::optional<double> v = plat::vbParseNumber(t);
    return v && std::isfinite(*v) ? *v : 0.0;
}
}  // namespace

void AddPrescribedValue(Restraints& r, double value, int dof) {
    ++r.NF;
    r.AufL.resize(size_t(r.NF) + 1, 0.0);
    r.NS.resize(size_t(r.NF) + 1, 0);
    r.AufL[r.NF] = value;
    r.NS[r.NF] = dof;
}

Restraints buildRestraints(const std::vector<Support>& supports, const std::vector<double>& x,
                           const std::vector<double>& y, int Nk, int symmetry) {
    Restraints r;
    for (const Support& s : supports) {
        const int m = 3 * s.Node;
        if (!isFree(s.SupportCondition1)) AddPrescribedValue(r, conditionValue(s.SupportCondition1) / 100, m - 2);
        if (!isFree(s.SupportCondition2)) AddPrescribedValue(r, conditionValue(s.SupportCondition2), m - 1);
        if (!isFree(s.SupportCondition3)) AddPrescribedValue(r, conditionValue(s.SupportCondition3), m);
    }
    if (symmetry == 1 || Nk < 1) return r;
    double xmax = x[1], ymax = y[1];
    for (int n = 2; n <= Nk; ++n) {
        xmax = std::max(xmax, x[n]);
        ymax = std::max(ymax, y[n]);
    }
    auto onY = [&](int n) { return std::abs(y[n] - ymax) < 0.001; };
    auto onX = [&](int n) { return std::abs(x[n] - xmax) < 0.001; };
    for (int n = 1; n <= Nk; ++n) {
        if ((symmetry == 2 || symmetry == 4) && onY(n)) AddPrescribedValue(r, 0, 3 * n);
        if (symmetry == 5 && onY(n)) {
            AddPrescribedValue(r, 0, 3 * n - 2);
            AddPrescribedValue(r, 0, 3 * n - 1);
        }
        if (symmetry == 6 && onX(n)) {
            AddPrescribedValue(r, 0, 3 * n - 2);
            AddPrescribedValue(r, 0, 3 * n);
        }
    }
    if (symmetry == 3 || symmetry == 4)
        for (int n = 1; n <= Nk; ++n)
            if (onX(n)) AddPrescribedValue(r, 0, 3 * n - 1);
    Restraints c;
    std::set<int> seen;
    for (int i = 1; i <= r.NF; ++i)
        if (seen.insert(r.NS[i]).second) AddPrescribedValue(c, r.AufL[i], r.NS[i]);
    return c;
}

}  // namespace loadvector
