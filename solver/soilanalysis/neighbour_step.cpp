// Settlements of every slab caused by the contact pressures of its
// neighbouring foundations, and their equivalent nodal loads.
#include <chrono>

#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilanalysis/soil_analysis_steps.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilsteps/soil_step_support.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

// The slab number appears only when there is a single neighbour and the project is not an isolated
// slab; with several neighbours the text counts them instead.
std::string neighbourText(int n, int count, int slab) {
    if (count == 1) {
        std::string t = "تحديد الهبوط نتيجة وجود الأساسات المجاورة!";
        if (!solverProject().IsolatedSlab) t += " (بلاطة " + std::to_string(slab) + ")";
        return t;
    }
    return " جاري تحديد الهبوط نتيجة وجود الأساس المجاور رقم " + std::to_string(n) + " من " + std::to_string(count) +
           " أساس مجاور!";
}

// One slab with neighbouring foundations; false ends the step.
bool slabNeighbours(int32_t i, int& kind, StepContext& form, std::vector<std::string>& used) {
    SoilKernelState& s = soilKernelState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    const std::string slab = p.SlabNames[static_cast<size_t>(i)];

    // The net has to be read first, because s.Nk tells how many entries of the node order to read.
    if (ReadOptimisedNet(slab, kReadKind, &form) != 0) return false;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.Nk, s.NodeOrder, kReadKind, &form) != 0) return false;
    if (ReadSlabData(slab, kReadKind, &form) != 0) return false;
    if (ReadSoilData(slab, kReadKind, &form) != 0) return false;
    if (o.BlnLimitDepth && ReadLimitDepths(slab, kReadKind, &form) != 0) return false;
    int32_t count = 0;
    std::vector<std::string> names;
    if (ReadNeighbourProjects(slab, count, names, kReadKind, &form) != 0) return false;
    for (int32_t n = 1; n <= count; ++n)
        soilanalysis::requirePlainProjectName(names[static_cast<size_t>(n)], p.DataDir + slab + ".PP1");
    // Names start at index 1, so the spare entry 0 is left out. A neighbour shared by two slabs is
    // entered twice.
    used.insert(used.end(), names.begin() + 1, names.end());

    // Kept as a local copy, so that the sizes and loops below do not depend on the shared state
    // while a neighbour is loaded into it.
    const int32_t nk = s.Nk;
    soilsteps::setFoundationLevels(s);
    soilsteps::setHalfDiagonal(s, o.ISymtery);
    soilsteps::turnNetToGlobal(s);
    // The settlement is wanted at each node of this slab, so the nodes themselves become the
    // kernel's points.
    s.NPoints = nk;
    s.XPoints = s.XGriD;
    s.YPoints = s.YGriD;
    s.PointLevels = s.TFV;
    s.InfluenceFactor = 1;

    std::vector<double> loads(static_cast<size_t>(nk) + 1, 0.0), settlements = loads;
    // Taken after the levels are set and the net is turned to global, so that each restore brings
    // back this prepared state and not the one read from file.
    const soilanalysis::OwnSlab own{s};
    for (int32_t n = 1; n <= count; ++n) {
        // kind is the caller's variable, so from the first neighbour on, later slabs are also read
        // with kKeepText.
        kind = kKeepText;
        std::vector<double> forces;
        if (soilanalysis::loadOtherProject(s, names[static_cast<size_t>(n)], own, kind, form, forces) != 0)
            return false;
        form.firstStepSetting(neighbourText(n, count, i), nk);
        s.KernelComponent = 1;
        s.ProgressMode = 1;
        if (AddMutualInfluence(&form) != 0) return false;
        Vector1 settlement(static_cast<size_t>(nk) + 1, 0.0), load;
        for (int32_t q = 1; q <= nk; ++q) {
            double sum = 0;
            // Row q holds the influence of each neighbour area on node q. With coefficients 0.002
            // and 0.001 and forces 100 and 50 the node settles by 0.2 + 0.05 = 0.25.
            for (int32_t m = 1; m <= s.NAreas; ++m) sum += s.C1(q, m) * forces[m];
            settlement[q] = sum;
        }
        // Has to come before the next pass, which loads another neighbour into the same state.
        soilanalysis::restoreOwnSlab(s, own);
        if (GLOBAL::ReadMatrixTimesVector(slab + ".PE1", load, settlement, kind, &form, false) != 0) return false;
        // The loop below reads load[1] to load[nk], so a matrix made for another net must be
        // refused before its result is used.
        if (static_cast<int32_t>(load.size()) != nk + 1)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة جساءة التربة لا تطابق الشبكة",
                                p.DataDir + slab + ".PE1");
        for (int32_t q = 1; q <= nk; ++q) {
            // The effects of the neighbours are superposed: both the equivalent loads and the
            // settlements are plain sums over all of them.
            loads[q] += load[q];
            settlements[q] += settlement[q];
        }
    }
    // Both files are written only after the last neighbour, so a stop in between leaves no partial
    // sums. With no neighbours they hold zeros.
    soilanalysis::writeSolverNodeVector(slab + ".PP2", s, loads);
    soilanalysis::writeSolverNodeVector(slab + ".PP3", s, settlements);
    return true;
}

}  // namespace

void ComputeNeighbourInfluence(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    SolverProjectState& p = solverProject();
    s.InfluenceFactor = 1;
    int kind = kNoWindow;
    if (GLOBAL::ReadSlabList(p.Proda, kind, &form)) return;
    const auto start = std::chrono::steady_clock::now();
    // Neighbours are packed again once, after the last slab that reads them.
    std::vector<std::string> used;
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        if (GLOBAL::ReadSlabMethod(p.SlabNames[static_cast<size_t>(i)], kind, &form)) return;
        // The flag belongs to the slab whose method was just read, so ReadSlabMethod must run
        // first on each pass. Slabs without the flag get no result files here.
        if (slabOptions().FlagExternalSlabs != 1) continue;
        if (!slabNeighbours(i, kind, form, used)) return;
    }
    soilanalysis::repackNeighbours(used);
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
