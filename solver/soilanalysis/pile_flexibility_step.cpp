// Flexibility coefficients, settlements and spring stiffnesses of the piles of
// a piled raft.
#include <chrono>

#include "analysis/fem/fem_class.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilanalysis/pile_flexibility.h"
#include "solver/soilanalysis/soil_analysis_steps.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/soilanalysis/step_stop.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/soilsteps/soil_step_support.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

// The position k in the file's list is also the row and column number in the flexibility matrices;
// node[k] leads from there to the arrays kept by node.
struct Piles {
    int32_t n = 0;
    std::vector<int32_t> node;   // 1..n, solver numbering
    std::vector<double> length;  // 1..n
};

// ".PIL": the pile nodes and the length of each pile's type. False ends the step.
bool readPiles(const std::string& slab, const SoilKernelState& s, StepContext& form, Piles& piles) {
    const std::string path = solverProject().DataDir + slab + ".PIL";
    solver::setProd(path);
    // Nothing is read through channel 1. The open only decides whether the step goes on, and the
    // codec then reads the file itself by its path.
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kReadKind, &form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    const kalfiles::PileData d = kalfiles::readPiles(plat::resolvePath(path), s.Nk);
    piles.n = static_cast<int32_t>(d.piles.size());
    piles.node.assign(static_cast<size_t>(piles.n) + 1, 0);
    piles.length.assign(static_cast<size_t>(piles.n) + 1, 0.0);
    for (int32_t k = 1; k <= piles.n; ++k) {
        const kalfiles::PileEntry& e = d.piles[static_cast<size_t>(k - 1)];
        // The number is checked against the net and against the size of NodeOrder, since it
        // indexes NodeOrder a few lines below.
        if (e.node < 1 || e.node > s.Nk || e.node >= static_cast<int32_t>(s.NodeOrder.size()))
            throw plat::VbError(plat::kErrDamagedFile, "الخازوق " + std::to_string(k) + " لا يقع على أي عقدة من الشبكة",
                                path);
        if (e.group < 1 || e.group > static_cast<int32_t>(d.groups.size()))
            throw plat::VbError(plat::kErrDamagedFile, "الخازوق " + std::to_string(k) + " ليس له نوع خازوق موجود", path);
        // The file holds the node number before renumbering; the coordinates, levels and
        // overburden used later are looked up with the solver's number.
        piles.node[k] = s.NodeOrder[static_cast<size_t>(e.node)];
        double length = 0;
        const kalfiles::PileGroup& g = d.groups[static_cast<size_t>(e.group - 1)];
        // Pile types are numbered from 1 and the vector from 0. The length is the sum over the
        // type's layers: layers of 4 and 6 make a pile of 10.
        for (const kalfiles::PileLayer& l : g.layers) length += l.L1;
        // Written as a negation so that a NaN sum is refused too; a type without layers has the
        // sum 0 and also ends here.
        if (!(length > 0))
            throw plat::VbError(plat::kErrDamagedFile,
                                "نوع الخازوق " + std::to_string(e.group) + " '" + g.Pz +
                                    "': طول الخازوق 0 م يجب أن يكون أكبر من صفر",
                                path);
        piles.length[k] = length;
    }
    return !solver::activateDoEvents(&form);
}

// A static inside a function exists from the first call on, so the function can be installed at
// any time, even during static initialisation. The reference lets the setter below assign to the
// same object.
soilanalysis::StartingPileResults& startingPileResults() {
    static soilanalysis::StartingPileResults fn;
    return fn;
}

// ".PEI" (the pile results codec): base and skin load and the two settlements
// of each pile's own line. The step starts from the starting results each
// time, not from those a nonlinear analysis left: a run gives the same files
// on a folder calculated before as on a new one.
bool readPileLoads(const std::string& slab, int32_t n, StepContext& form, std::vector<double>& base,
                   std::vector<double>& skin, std::vector<double>& s1, std::vector<double>& s2) {
    const std::string path = solverProject().DataDir + slab + ".PEI";
    // When a function is installed it runs before the file is opened, on every run of the step.
    // Without one the file is read as it stands. A false result sets the exit state here, so the
    // caller only has to return.
    if (startingPileResults() && !startingPileResults()(slab, &form)) {
        solver::setExitState(SolvingState::ExitWithoutSaving);
        return false;
    }
    solver::setProd(path);
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kReadKind, &form) != 0) return false;
    GLOBAL::CloseDataFile(1);
    const std::vector<kalfiles::PileResult> r = kalfiles::readPileResults(plat::resolvePath(path), n);
    // The codec's list starts at 0 and these arrays at 1, hence the extra entry and the k - 1
    // below.
    for (auto* v : {&base, &skin, &s1, &s2}) v->assign(static_cast<size_t>(n) + 1, 0.0);
    for (int32_t k = 1; k <= n; ++k) {
        const kalfiles::PileResult& p = r[static_cast<size_t>(k - 1)];
        base[k] = p.baseForce;
        skin[k] = p.skinForce;
        s1[k] = p.elasticShortening;
        s2[k] = p.curveSettlement;
    }
    return !solver::activateDoEvents(&form);
}

void writeMatrix(const std::string& name, int32_t n, const Eigen::MatrixXd& c) {
    soilsteps::writeCoefficientMatrix(name, n, n, c, true);
}

}  // namespace

// Reads the slab, soil and pile data into the shared kernel state, splits the pile loads, turns
// the net to global coordinates and then fills the matrices pass by pass. The order of the reads
// matters: the net gives Nk, which sizes the later vectors, and the slab data give TF and Ngs,
// which decide whether the overburden is read at all. The result files are written only after the
// last pass, so a stop during the passes leaves those of an earlier run as they were.
void ComputePileFlexibility(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    s.KernelComponent = 12;
    if (GLOBAL::ReadSlabList(p.Proda, kReadKind, &form)) return;
    if (GLOBAL::ReadSlabMethod(p.Proda, kReadKind, &form)) return;
    const std::string& slab = p.Proda;

    // The kernel spreads the loads over the nodal areas (".PL4").
    if (soilsteps::readNetOrderAndAreas(slab, form) != 0) return;
    if (ReadSlabData(slab, kReadKind, &form) != 0) return;
    // Relief applies only to layered soil. ComputeSoilResults uses the same condition, so change
    // both together or the two steps will split loads differently.
    s.OverburdenRelief = o.LayeredSoilModel && (s.TF > 0 || s.Ngs == "J");
    Vector overburden(s.Nk);
    if (s.OverburdenRelief && soilsteps::readPlainVector(slab + ".PC4", s.Nk, overburden, form) != 0) return;
    if (ReadSoilData(slab, kReadKind, &form) != 0) return;
    CheckSoilModuli(slab);
    if (o.BlnLimitDepth && ReadLimitDepths(slab, kReadKind, &form) != 0) return;
    Piles piles;
    if (!readPiles(slab, s, form, piles)) return;
    const int32_t np = piles.n;
    std::vector<double> base, skin, s1, s2;
    if (!readPileLoads(slab, np, form, base, skin, s1, s2)) return;
    s.W1 = Vector(s2);

    std::vector<soilanalysis::PileLoadParts> loads(static_cast<size_t>(np) + 1);
    // The overburden is looked up by the pile's node, the loads by the pile's number. Without
    // relief splitPileLoad returns the full loads as loading parts and does not look at the
    // overburden.
    for (int32_t k = 1; k <= np; ++k)
        loads[k] = soilanalysis::splitPileLoad(base[k], skin[k], s.OverburdenRelief, overburden(piles.node[k]),
                                               s.MeanContactPressure);
    if (solver::activateDoEvents(&form)) return;

    soilsteps::setFoundationLevels(s);
    soilsteps::setHalfDiagonal(s, o.ISymtery);
    // The local copies must be taken before the net is turned: the mirror images below are formed
    // from XLocal and YLocal, where the symmetry axes run parallel to the coordinates. Without
    // symmetry no images are formed and no copies are needed.
    if (o.ISymtery != 1) soilsteps::makeLocalCopies(s);
    soilsteps::turnNetToGlobal(s);
    SetNodeInfluencePoints();
    s.LevelDifference = 0;
    // Set once more right before the passes, so that the kernel works with this component whatever
    // the preparation above left in the shared state.
    s.KernelComponent = 12;

    std::vector<double> x(static_cast<size_t>(np) + 1, 0.0), y = x;
    for (int32_t k = 1; k <= np; ++k) {
        x[k] = s.XGriD(piles.node[k]);
        y[k] = s.YGriD(piles.node[k]);
    }
    // Coordinates of the loaded piles in the current pass, by node.
    Vector xm = s.XGriD, ym = s.YGriD;
    // Passes a pair to NodalAreaCoefficient through the shared state: the Point fields describe
    // the evaluated pile k, the Area fields the loaded pile j. xm and ym are captured by
    // reference, so the same kernel serves the mirror images once these two are replaced. Node
    // number, length and level of pile j stay those of the real pile, because mirroring changes
    // only its position.
    auto kernel = [&](int k, int j, int loadCase, double& c1, double& c2) {
        s.PointPileLength = piles.length[k];
        s.IPoint = piles.node[k];
        s.XPoint = x[k];
        s.YPoint = y[k];
        s.PointLevel = s.TFV(piles.node[k]);
        s.AreaPileLength = piles.length[j];
        s.IArea = piles.node[j];
        s.XArea = xm(piles.node[j]);
        s.YArea = ym(piles.node[j]);
        s.AreaLevel = s.TFV(piles.node[j]);
        s.StressCoefficientCase = loadCase;
        NodalAreaCoefficient(c1, c2);
    };
    auto start = std::chrono::steady_clock::now();
    // addPilePass has no return value to report a stop, so the hook throws to leave both of its
    // loops; the catch below ends the step.
    auto row = [&](int k) {
        form.progressBarValue(k);
        if (solver::activateDoEvents(&form)) throw soilanalysis::StepStopped{};
    };
    // Each pass adds into the same m, and an image of pile j goes into column j. Multiplying by
    // the load of pile j therefore counts the pile and its images with equal loads, and the
    // matrices stay np by np.
    auto pass = [&](soilanalysis::PileMatrices& m) {
        std::vector<double> xl(static_cast<size_t>(np) + 1, 0.0), yl = xl;
        for (int32_t j = 1; j <= np; ++j) {
            xl[j] = xm(piles.node[j]);
            yl[j] = ym(piles.node[j]);
        }
        start = std::chrono::steady_clock::now();
        form.firstStepSetting("تجميع مصفوفة الـمرونة!", np);
        soilanalysis::addPilePass(np, x, y, xl, yl, s.LimitDistance, kernel, row, m);
    };

    soilanalysis::PileMatrices m;
    m.resize(np);
    try {
        pass(m);
        if (o.ISymtery != 1) {
            // The symmetry axes lie at the largest local x and y of the net, so the modelled part
            // must lie on the lower side of them.
            double xmax = s.XLocal(1), ymax = s.YLocal(1);
            for (int32_t n = 2; n <= s.Nk; ++n) {
                if (s.XLocal(n) > xmax) xmax = s.XLocal(n);
                if (s.YLocal(n) > ymax) ymax = s.YLocal(n);
            }
            // Each pair tells whether x and y are mirrored. Case 4 has two axes and needs three
            // images, the diagonal one included; the other cases listed have one axis and one
            // image.
            std::vector<std::pair<bool, bool>> images;
            if (o.ISymtery == 4) images = {{true, true}, {true, false}, {false, true}};
            if (o.ISymtery == 2 || o.ISymtery == 5) images = {{false, true}};
            if (o.ISymtery == 3 || o.ISymtery == 6) images = {{true, false}};
            for (const auto& [mx, my] : images) {
                xm = Vector(s.Nk);
                ym = Vector(s.Nk);
                for (int32_t n = 1; n <= s.Nk; ++n) {
                    // With xmax = 10 a node at 3 gets its image at 17. A pile on the axis itself
                    // falls on its own image, which addPilePass then skips as not apart; a pile at
                    // 9 has its image 2 away and can add to its own diagonal entry.
                    xm(n) = mx ? 2 * xmax - s.XLocal(n) : s.XLocal(n);
                    ym(n) = my ? 2 * ymax - s.YLocal(n) : s.YLocal(n);
                }
                // Turns the image from local to global coordinates in place; the evaluated piles x
                // and y are global already, and the distances need both in one system.
                vorna::FEM_Class().GetGlobalNodeCoordinate(s.Nk, xm, ym, s.Beta, s.Xo, s.yo);
                pass(m);
            }
        }
    } catch (const soilanalysis::StepStopped&) {
        return;
    }

    const soilanalysis::PileResults r = soilanalysis::pileSettlements(np, m, loads, base, skin, s1, s2);
    writeMatrix(slab + ".FP1", np, m.baseLoading);
    writeMatrix(slab + ".FP2", np, m.baseReloading);
    writeMatrix(slab + ".FP3", np, m.skinLoading);
    writeMatrix(slab + ".FP4", np, m.skinReloading);
    GLOBAL::WriteVector(slab + ".FKP", np, r.stiffness, false);
    std::vector<double> fp6(static_cast<size_t>(4 * np) + 1, 0.0);
    for (int32_t k = 1; k <= np; ++k) {
        // Four values per pile, one after the other: pile 1 fills entries 1 to 4, pile 2 entries 5
        // to 8. Entry 0 stays unused.
        fp6[4 * k - 3] = r.sBaseLoading[k];
        fp6[4 * k - 2] = r.sBaseReloading[k];
        fp6[4 * k - 1] = r.sSkinLoading[k];
        fp6[4 * k] = r.sSkinReloading[k];
    }
    GLOBAL::WriteVector(slab + ".FP6", 4 * np, fp6, false);
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix

namespace soilanalysis {
// Replaces the function installed before; an empty one switches the call off, and the step then
// reads the file it finds.
void setStartingPileResults(StartingPileResults fn) { BasFlexibilityMatrix::startingPileResults() = std::move(fn); }
}  // namespace soilanalysis
