// Displacements, stresses and strains in the soil below every slab of the
// list, level by level, from the slab's own contact pressures, its mirror
// images, the other slabs of a system and the neighbouring projects.
#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <utility>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "files/matrix/matrix_files.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilanalysis/soil_analysis_steps.h"
#include "solver/soilanalysis/soil_results.h"
#include "solver/soilanalysis/soil_strains.h"
#include "solver/soilanalysis/strain_pass.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/soilkernel/flexibility_matrix.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/soilsteps/soil_step_support.h"

namespace BasFlexibilityMatrix {

namespace {

using soilanalysis::OwnSlab;
using soilsteps::kReadKind;

// component selects what the kernel computes, ext is the ending of the level files and text the
// progress line.
struct Pass {
    int component;
    const char* ext;
    const char* text;
};

// The order counts: the strains come last, so the stress files of all levels are written before
// computeStrainsAtLevel runs. componentPass also tests these numbers: 4 is the settlement, 5 to 10
// are stresses and 11 takes a path of its own.
const Pass kPasses[] = {
    {2, ".U_x", "تحديد الإزاحات في اتجاه س"},
    {3, ".V_y", "تحديد الإزاحات في اتجاه ص"},
    {4, ".W_z", "تحديد الإزاحات في اتجاه ع"},
    {5, ".S_x", "تحديد الإجهادات في اتجاه س"},
    {6, ".S_y", "تحديد الإجهادات في اتجاه ص"},
    {7, ".S_z", "تحديد الإجهادات في اتجاه ع"},
    {8, ".Txy", "تحديد إجهادات القص في اتجاه س-ص"},
    {9, ".Txz", "تحديد إجهادات القص في اتجاه س-ع"},
    {10, ".Tyz", "تحديد إجهادات القص في اتجاه ص-ع"},
    {11, "", "تحديد الانفعالات"},
};


// The stress passes also run when only strains are wanted, because the strain pass follows on from
// them.
bool passRuns(int component, const SlabOptions& o) {
    if (component <= 4) return o.BlnSoilDisplacements;
    if (component <= 10) return o.BlnSoilStresses || o.BlnSoilStrains;
    return o.BlnSoilStrains;
}

// What one run of the step keeps across slabs.
struct Run {
    // Changes to kKeepText once another project has been loaded, and then holds for the reads of
    // the following slabs too.
    int waitKind = kReadKind;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Level file names written so far (slab name and level, lower case).
    std::vector<soilanalysis::NumberedName> levelNames;
    // A project that neighbours several slabs appears here once for each of them.
    std::vector<std::string> neighbours;  // of every slab, packed again at the end
};

// The data of one slab.
struct SlabWork {
    int32_t index = 0;
    std::string name;
    soilanalysis::SoilNetLevels net;
    // The layered kernel takes depths below the ground: the levels lie below
    // the deepest foundation level of the slab (its foundation level when the
    // depth is uniform). 0 for the half-space, whose depths start at the slab.
    double reference = 0;
    Vector contact, overburden;  // loading and reloading pressures after the split
    // result is the total written for the current level. top and topReloading keep the slab's own
    // settlement at level 0, loading and reloading apart, for the differences at the deeper
    // levels.
    std::vector<double> result, resultReloading, top, topReloading;
    // w at level 0 from each other slab (by slab number) and neighbour (by its
    // place in the list), kept apart.
    std::map<std::pair<int, int>, std::vector<double>> topOther;
    vorna::Array2<int> corners;
    vorna::IntVector elementTypes, groups;
    std::vector<std::string> neighbours;  // 1..count
    // Soil constants set aside before the passes, because the kernel state they come from is also
    // used to load other projects.
    soilanalysis::CompressionCopies compression;
};

// Reads ".DSS": the thicknesses of the soil net. False ends the step.
bool readSoilNet(const std::string& slab, int kind, StepContext& form, std::vector<double>& thickness) {
    const std::string path = solverProject().DataDir + slab + ".DSS";
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kind, &form) != 0) return false;
    int32_t n = 0;
    matrixfiles::readVector(GLOBAL::dataFile(1).in(), n, thickness, true);
    GLOBAL::CloseDataFile(1);
    return !solver::activateDoEvents(&form);
}

// Writes count, then count thicknesses, then count + 1 levels. For two layers of 1 and 2 that is
// 2, then 1, 2, then 0, -1, -3.
void writeLevels(const std::string& slab, const soilanalysis::SoilNetLevels& net) {
    const std::string path = solverProject().DataDir + slab + ".DZZ";
    solver::setProd(path);
    GLOBAL::OpenDataFile(path, FileOpenMode::OutputMode, 1, kNoWindow, nullptr);
    matrixfiles::Writer out(GLOBAL::dataFile(1).out());
    out.count(net.count);
    for (int k = 1; k <= net.count; ++k) out.value(net.thickness[k]);
    for (int k = 1; k <= net.count + 1; ++k) out.value(net.level[k]);
    GLOBAL::CloseDataFile(1);
}

// The contribution of another project at the current level; false ends the step.
bool addOtherSlabInfluence(SoilKernelState& s, SlabWork& w, const std::string& project, int kind, int j,
                           int level, const std::string& passText, Run& run, StepContext& form) {
    // The kernel works on one shared state, so the slab's own data are saved, the other project is
    // loaded in their place, its influence is computed and the own data are put back. kind is 0
    // for a slab of the list and 1 for a neighbour; with j it forms the key in topOther, so slab 2
    // and neighbour 2 stay apart.
    form.firstStepSetting(passText + " للبلاطة " + std::to_string(j) + "!", w.net.count + 1);
    run.waitKind = kKeepText;
    // Must be made before loadOtherProject, which fills the same state.
    const OwnSlab own{s};
    std::vector<double> forces;
    if (soilanalysis::loadOtherProject(s, project, own, run.waitKind, form, forces) != 0) return false;
    // Here the state belongs to the other project, so this is its number of areas, while the rows
    // below run over the nodes of the own slab.
    const int32_t nAreas = s.NAreas;
    if (AddMutualInfluence(&form) != 0) return false;
    std::vector<double> other(static_cast<size_t>(own.state.Nk) + 1, 0.0);
    for (int32_t i = 1; i <= own.state.Nk; ++i) {
        double sum = 0;
        // The other project comes as forces per area, so no nodal area is multiplied in as it is
        // in nodalSum.
        for (int32_t m = 1; m <= nAreas; ++m) sum += s.C1(i, m) * forces[m];
        other[i] = sum;
    }
    soilanalysis::restoreOwnSlab(s, own);
    // In layered soil a settlement below level 0 is the value at level 0 minus the kernel's value
    // at the level: 12 at the top and 5 at the level give 7. Each source needs its own top value
    // for this. The levels run from 0 downwards, so the top is stored before it is used.
    if (s.KernelComponent == 4 && slabOptions().LayeredSoilModel) {
        std::vector<double>& top = w.topOther[{kind, j}];
        if (level == 0) {
            top = other;
        } else {
            // Only makes the lengths equal, so that the loop below cannot run past the end of top.
            top.resize(other.size(), 0.0);
            for (size_t i = 1; i < other.size(); ++i) other[i] = top[i] - other[i];
        }
    }
    // Added after the slab's own difference has been taken, so w.top never contains a share of
    // another slab.
    for (int32_t i = 1; i <= s.Nk; ++i) w.result[i] += other[i];
    return true;
}

// One component pass over the levels; false ends the step.
bool componentPass(SoilKernelState& s, SlabWork& w, const Pass& pass, Run& run, StepContext& form) {
    // For each level this computes the coefficients of the slab and its mirror images, sums them
    // with the slab's own pressures, adds the other slabs and the neighbours, and writes one file.
    // Level 0 must come first, since the layered settlements of all deeper levels refer to it.
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    const int32_t nk = s.Nk;
    const std::string text = std::string(pass.text) + "!";
    run.start = std::chrono::steady_clock::now();
    form.firstStepSetting(text, w.net.count + 1);
    double z = 0;
    for (int L = 0; L <= w.net.count; ++L) {
        form.progressBarValue(L + 1);
        if (solver::activateDoEvents(&form)) return false;
        // Entry 0 of the thicknesses is 0, so level 0 lies at z = 0; thicknesses 0, 1, 2 give z =
        // 0, 1, 3. Here z grows downwards, unlike net.level, which is negative.
        z += w.net.thickness[static_cast<size_t>(L)];
        s.ZPoint = w.reference + z;
        // Set again on each level because the state is shared with the projects loaded in between.
        s.KernelComponent = pass.component;
        if (pass.component == 11) {
            if (!soilanalysis::computeStrainsAtLevel(s, w.compression, w.name, L, form)) return false;
            continue;
        }
        s.LevelDifference = 0;
        SetNodeInfluencePoints();
        // New matrices of the slab's own size for each level; the coefficients of the level before
        // must not enter the sums.
        s.C1 = Eigen::MatrixXd::Zero(nk + 1, nk + 1);
        s.C2 = Eigen::MatrixXd::Zero(nk + 1, nk + 1);
        if (AddMutualInfluence(&form) != 0) return false;
        // The images must be in C1 and C2 before the sums below, which then count them with the
        // pressures of the real nodes.
        if (o.ISymtery != 1 && soilanalysis::addMirrorImages(s, o.ISymtery, w.corners, form) != 0) return false;

        w.result = soilanalysis::nodalSum(s.C1, nk, nk, w.contact.storage(), s.P.storage());
        // Reset even without relief, so that no values of the level before remain.
        w.resultReloading.assign(static_cast<size_t>(nk) + 1, 0.0);
        // A stress does not depend on the modulus: the kernel gives it in C1
        // alone, so the reloading pressures' stress comes from C1 as well.
        if (s.OverburdenRelief)
            w.resultReloading = soilanalysis::nodalSum(pass.component >= 5 ? s.C1 : s.C2, nk, nk,
                                                       w.overburden.storage(), s.P.storage());
        if (pass.component == 4 && o.LayeredSoilModel) {
            if (L == 0) {
                w.top = w.result;
                w.topReloading = w.resultReloading;
            } else {
                // Loading and reloading are each taken from their own top value and added only
                // afterwards. resultReloading thus stays usable on its own.
                for (int32_t i = 1; i <= nk; ++i) {
                    w.result[i] = w.top[i] - w.result[i];
                    w.resultReloading[i] = w.topReloading[i] - w.resultReloading[i];
                }
            }
        }
        if (s.OverburdenRelief)
            for (int32_t i = 1; i <= nk; ++i) w.result[i] += w.resultReloading[i];

        // Slab numbers start at 1; the slab itself is left out because its own pressures are
        // already in the result.
        for (int32_t j = 1; j <= p.NSlab; ++j) {
            if (j == w.index) continue;
            if (!addOtherSlabInfluence(s, w, p.SlabNames[static_cast<size_t>(j)], 0, j, L, pass.text, run, form))
                return false;
        }
        if (o.FlagExternalSlabs == 1) {
            for (size_t k = 1; k < w.neighbours.size(); ++k)
                if (!addOtherSlabInfluence(s, w, w.neighbours[k], 1, static_cast<int>(k), L, pass.text, run, form))
                    return false;
        }

        soilanalysis::writeSolverNodeVector(soilanalysis::numberedName(w.name, L, pass.ext), s, w.result);
        // The strain pass needs the reloading share of the stresses separately, so it gets a file
        // of its own with R before the ending. It holds the share of this slab and its images
        // only, while the file above holds the total with the other slabs.
        if (o.BlnSoilStrains && s.OverburdenRelief && pass.component >= 5)
            soilanalysis::writeSolverNodeVector(soilanalysis::numberedName(w.name, L, std::string("R") + pass.ext), s, w.resultReloading);
    }
    return true;
}

// One slab of the list; false ends the step.
bool slabResults(int32_t index, Run& run, StepContext& form) {
    // Prepares one slab and runs the chosen passes on it. The reads depend on each other: the net
    // gives Nk for all vector sizes, NodeOrder is needed to sort the contact pressures, and the
    // slab data decide on the overburden relief. The net must be cut and its file names checked
    // before the first output file is written.
    SoilKernelState& s = soilKernelState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    SlabWork w;
    w.index = index;
    w.name = p.SlabNames[static_cast<size_t>(index)];
    const std::string& S = w.name;
    const int kind = run.waitKind;

    if (ReadOptimisedNet(S, kind, &form) != 0) return false;
    if (BasBW_Optimization::ReadIntegerVector(S + ".PL3", s.Nk, s.NodeOrder, kind, &form) != 0) return false;
    Vector1 areas;
    int32_t nAreas = 0;
    if (GLOBAL::ReadVector(S + ".PL4", nAreas, areas, kind, &form, true) != 0) return false;
    // The areas are multiplied node by node with the pressures, so a count that differs from the
    // net ends the step here.
    if (nAreas != s.Nk)
        throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لا تطابق الشبكة", p.DataDir + S + ".PL4");
    s.P = Vector(areas);
    if (ReadSlabData(S, kind, &form) != 0) return false;
    s.OverburdenRelief = o.LayeredSoilModel && (s.Ngs == "J" || s.TF > 0);
    w.overburden = Vector(s.Nk);
    if (s.OverburdenRelief) {
        Vector1 v;
        int32_t n = s.Nk;
        if (GLOBAL::ReadVector(S + ".PC4", n, v, kind, &form, false) != 0) return false;
        // Brings the vector to entries 0 to Nk; nodes without a value in the file get an
        // overburden of 0.
        v.resize(static_cast<size_t>(s.Nk) + 1, 0.0);
        w.overburden = Vector(v);
    }
    if (ReadSoilData(S, kind, &form) != 0) return false;
    if (o.BlnLimitDepth && ReadLimitDepths(S, kind, &form) != 0) return false;
    double q0 = 0;
    if (GLOBAL::ReadSingleValue(S + ".PC7", q0, kind, &form) != 0) return false;
    s.MeanContactPressure = q0;
    std::vector<double> contact;
    // Read with NodeOrder, so the pressures line up with the solver's numbering used for the areas
    // and coefficients.
    if (BasBW_Optimization::ReadNodeVector(S + ".PH2", s.Nk, contact, s.NodeOrder, kind, &form) != 0) return false;
    w.contact = Vector(contact);
    if (o.FlagExternalSlabs == 1) {
        int32_t count = 0;
        if (ReadNeighbourProjects(S, count, w.neighbours, kind, &form) != 0) return false;
        // Checked before the passes, where the same names are used to load the projects.
        for (int32_t k = 1; k <= count; ++k)
            soilanalysis::requirePlainProjectName(w.neighbours[static_cast<size_t>(k)], p.DataDir + S + ".PP1");
        // Entry 0 is a filler and is left out, so the list must have at least that entry.
        run.neighbours.insert(run.neighbours.end(), w.neighbours.begin() + 1, w.neighbours.end());
    }
    std::vector<double> thickness;
    if (!readSoilNet(S, kind, form, thickness)) return false;

    // Levels down to the shallowest boring bottom.
    soilsteps::setFoundationLevels(s);
    // Needs the levels set just above. With foundation levels of 1.5 and 2 the reference is 2, so
    // no level of the net lies above any part of the foundation.
    if (o.LayeredSoilModel)
        for (int32_t k = 1; k <= s.Nk; ++k) w.reference = std::max(w.reference, s.TFV(k));
    double depth = 0;
    // Starts with the full depth of the net, which is also the limit for the half-space, where no
    // boring cuts it.
    for (size_t k = 1; k < thickness.size(); ++k) depth += thickness[k];
    if (o.LayeredSoilModel)
        for (int32_t b = 1; b <= s.NB; ++b) {
            // Boring depths count from the ground and the net from the reference. A net of three
            // layers of 10 with a boring ending at 24 and a reference of 2 is limited to 22, which
            // leaves the levels 0, 10 and 20. A boring without layers counts as depth 0 and leaves
            // level 0 only.
            const double bottom = (s.LayerCount(b) > 0 ? s.LayerDepth(s.LayerCount(b), b) : 0.0) - w.reference;
            if (depth > bottom) depth = bottom;
        }
    w.net = soilanalysis::soilNetLevels(thickness, depth);
    // Works on a copy: the names join the run's list only when none of them clashes with another,
    // within this slab or with the slabs before.
    std::vector<soilanalysis::NumberedName> names = run.levelNames;
    for (int L = 0; L <= w.net.count; ++L) names.push_back({S, L});
    const std::string shared = soilanalysis::collidingNumberedName(names);
    if (!shared.empty()) {
        // Refused before writeLevels, so no file of this slab has been written yet.
        soilanalysis::refuseStep(soilanalysis::sharedFileNameText(shared), form);
        return false;
    }
    run.levelNames = names;
    writeLevels(S, w.net);

    soilsteps::setHalfDiagonal(s, o.ISymtery);
    w.corners = s.I_Corner;
    w.elementTypes = s.I_ElementType;
    w.groups = s.MGRU;
    if (o.ISymtery != 1) soilsteps::makeLocalCopies(s);
    soilsteps::turnNetToGlobal(s);

    w.result.assign(static_cast<size_t>(s.Nk) + 1, 0.0);
    // Must come before the forces below are formed, and only once: a second call would take the
    // overburden off the contact pressure again.
    soilanalysis::splitContactPressure(s.Nk, w.contact.storage(), w.overburden.storage(), s.MeanContactPressure);

    if (o.CompressionIndexSoil) {
        s.FOverburden.redim(s.Nk);
        s.FNet.redim(s.Nk);
        for (int32_t k = 1; k <= s.Nk; ++k) {
            // After the split these are forces, pressure times nodal area: FOverburden from the
            // reloading part and FNet from the loading part.
            s.FOverburden(k) = w.overburden(k) * s.P(k);
            s.FNet(k) = w.contact(k) * s.P(k);
        }
        // The half-space has one pair of constants for the whole soil, the layered model a set for
        // each layer with separate values for loading and reloading.
        if (o.HalfSpaceModel && !o.LayeredSoilModel) {
            w.compression.soilCc = s.SoilModulus;
            w.compression.soilE0 = s.SoilPoisson;
        } else {
            w.compression.layerCc = s.LayerModulus1;
            w.compression.layerCr = s.LayerModulus2;
            w.compression.layerE0 = s.LayerPoisson;
        }
    }

    for (const Pass& pass : kPasses) {
        if (!passRuns(pass.component, o)) continue;
        if (!componentPass(s, w, pass, run, form)) return false;
    }
    return true;
}

}  // namespace

// Works through the slabs in list order, reading the method of each one just before its results,
// because the options decide which passes run. The first failure or stop ends the whole step;
// files already written for earlier slabs and levels remain.
void ComputeSoilResults(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    SolverProjectState& p = solverProject();
    s.ProgressMode = 2;
    Run run;
    if (GLOBAL::ReadSlabList(p.Proda, kReadKind, &form)) return;
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        if (GLOBAL::ReadSlabMethod(p.SlabNames[static_cast<size_t>(i)], run.waitKind, &form)) return;
        if (!slabResults(i, run, form)) return;
    }
    // Left to the end because a neighbour may be needed by several slabs of the list.
    soilanalysis::repackNeighbours(run.neighbours);
    form.computationTime(run.start);
}

}  // namespace BasFlexibilityMatrix
