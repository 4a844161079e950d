#include "solver/loadvector/restraints.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "analysis/fem/fem_class.h"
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
    // The symmetry cuts: the plate routine of the element library, the one that
    // every plate of the system takes them from (it drops repeated equations).
    vorna::Vector X(Nk), Y(Nk), AufL(r.NF);
    vorna::IntVector NS(r.NF);
    for (int n = 1; n <= Nk; ++n) {
        X(n) = x[size_t(n)];
        Y(n) = y[size_t(n)];
    }
    for (int i = 1; i <= r.NF; ++i) {
        AufL(i) = r.AufL[size_t(i)];
        NS(i) = r.NS[size_t(i)];
    }
    int NF = r.NF;
    vorna::FEM_Class().SymmetricalBoundaryPlate(Nk, X, Y, symmetry, NF, AufL, NS);
    Restraints c;
    for (int i = 1; i <= NF; ++i) AddPrescribedValue(c, AufL(i), NS(i));
    return c;
}

}  // namespace loadvector
