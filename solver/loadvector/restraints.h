#pragma once
// Prescribed degrees of freedom from the supports and the symmetry case.
#include <string>
#include <vector>

namespace loadvector {

struct Support {
    int Node = 0;  // solver numbering
    std::string SupportCondition1, SupportCondition2, SupportCondition3;  // "F" free, else a value
};

struct Restraints {  // entries 1..NF
    int NF = 0;
    std::vector<double> AufL{0.0};
    std::vector<int> NS{0};
};

void AddPrescribedValue(Restraints& r, double value, int dof);

// Support conditions (displacement in cm, stored in m), then for a symmetric case
// the zero restraints on the axes x = max x and y = max y, repeated numbers dropped.
Restraints buildRestraints(const std::vector<Support>& supports, const std::vector<double>& x,
                           const std::vector<double>& y, int Nk, int symmetry);

}  // namespace loadvector
