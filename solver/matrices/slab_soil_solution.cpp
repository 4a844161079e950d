// Slab-and-soil solution: the slab's band stiffness joined with the full soil
// stiffness, solved once, and for compression-index soil corrected until the
// settlements agree with the nonlinear soil.
#include <cmath>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "analysis/fem/math_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "solver/core/background_release.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/rigid_motion.h"
#include "solver/matrices/step_support.h"
#include "solver/matrices/system_core.h"

namespace BasUnsymMatrix {

using namespace matrices;

namespace {

std::string accuracyText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// The soil stiffness ".PE1" is the inverse of the flexibility ".PD1" it was
// formed from: a matrix that is not (damaged, or not of this flexibility) is
// refused before it is used, naming both files; the contact forces taken from
// it would balance all the same. The files are read and looked at here; the
// products of the check run on a thread of their own beside the factorisation
// of the system (which does not touch the flexibility), and verdict() waits
// for them and refuses a stiffness found unsound.
class SoilStiffnessVerdict {
public:
    // False when a file could not be read (the step ends).
    bool start(const std::string& slab, const Eigen::MatrixXd& K, const std::vector<int32_t>& NodeOrder,
               matrixhandover::SharedSquare& flexibility, StepContext& form) {
        slab_ = slab;
        if (!readSharedSquare(slab + ".PD1", flexibility, kShowFileName, &form)) return false;
        const std::string pe1 = dataPath(slab + ".PE1"), pd1 = dataPath(slab + ".PD1");
        if (flexibility.n != K.rows())
            throw StepFailure(plat::kErrDamagedFile,
                              "مصفوفة جساءة التربة '" + pe1 + "' من الرتبة " + std::to_string(K.rows()) +
                                  "، ومصفوفة المرونة '" + pd1 + "' التي كونت منها من الرتبة " +
                                  std::to_string(flexibility.n) + ": احسب مصفوفة جساءة التربة من جديد",
                              "مصفوفة جساءة التربة '" + pe1 + "' لا تطابق مصفوفة المرونة '" + pd1 + "'");
        refuseNegativeFlexibility(slab + ".PD1", flexibility.square(), NodeOrder);
        const SlabOptions& o = slabOptions();
        if (o.BlnPiledRaft) {
            std::vector<PileNode> nodes;
            if (!readPileNodes(slab, NodeOrder, nodes, &form)) return false;
            for (const PileNode& p : nodes) piles_.push_back(p.node - 1);
        }
        const bool antisymmetric = o.ISymtery == 5 || o.ISymtery == 6;
        const Eigen::Block<const Eigen::MatrixXd> D = flexibility.square();
        try {
            worker_ = std::thread([this, D, &K, antisymmetric] {
                try {
                    check_ = checkSoilStiffness(D, K, piles_, antisymmetric);
                } catch (...) {
                    error_ = std::current_exception();
                }
            });
        } catch (const std::system_error&) {  // no thread: checked here
            check_ = checkSoilStiffness(D, K, piles_, antisymmetric);
        }
        return true;
    }
    ~SoilStiffnessVerdict() { wait(); }
    SoilStiffnessVerdict() = default;
    SoilStiffnessVerdict(const SoilStiffnessVerdict&) = delete;
    SoilStiffnessVerdict& operator=(const SoilStiffnessVerdict&) = delete;

    // Waits for the check; throws its refusal of an unsound stiffness.
    void verdict() {
        wait();
        if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
        const SoilStiffnessCheck& c = check_;
        if (c.sound()) return;
        std::string what;
        if (!c.pileDiagonalsZero) what = "قيم القطر عند عقد الخوازيق ليست صفرا";
        else if (c.asymmetry > c.asymmetryLimit)
            what = "المصفوفة غير متماثلة: فرق حديها المتقابلين " + accuracyText(c.asymmetry) +
                   " والمسموح من التقريب " + accuracyText(c.asymmetryLimit);
        else
            what = "حاصل ضرب مصفوفة المرونة في مصفوفة الجساءة لا يعطي مصفوفة الوحدة: الفرق " +
                   accuracyText(std::max(c.right, c.left)) + " والمسموح من تقريب المعكوس " +
                   accuracyText(std::max(c.residualLimit, c.leftLimit));
        const std::string pe1 = dataPath(slab_ + ".PE1"), pd1 = dataPath(slab_ + ".PD1");
        throw StepFailure(plat::kErrDamagedFile,
                          "مصفوفة جساءة التربة '" + pe1 + "' ليست معكوس مصفوفة المرونة '" + pd1 +
                              "' التي كونت منها (" + what +
                              "): الملف تالف أو تغير بعد حسابه. احسب مصفوفة جساءة التربة من جديد",
                          "مصفوفة جساءة التربة '" + pe1 + "' ليست معكوس مصفوفة المرونة '" + pd1 + "'");
    }

private:
    void wait() {
        if (worker_.joinable()) worker_.join();
    }
    std::string slab_;
    std::vector<Eigen::Index> piles_;
    SoilStiffnessCheck check_;
    std::exception_ptr error_;
    std::thread worker_;
};

}  // namespace

void SolveSlabSoilSystem(StepContext& form) {
    const std::string& slab = solverProject().Proda;
    if (!readSlabOptions(slab, form)) return endStep();
    const SlabOptions& o = slabOptions();

    // Phase 1: inputs.
    BandSystem band;
    if (!readBandFile(slab + ".PF1", band, kShowFileName, &form, false)) return endStep();
    const int32_t N3 = band.N3;
    if (N3 % 3 != 0)
        throw plat::VbError(plat::kErrDamagedFile, "عدد المعادلات ليس من مضاعفات 3", dataPath(slab + ".PF1"));
    std::vector<Restraint> restraints;
    if (!readRestraints(slab, N3, restraints, kShowFileName, &form)) return endStep();
    bool embedded = false;
    if (!readEmbedded(slab, o.LayeredSoilModel, embedded, &form)) return endStep();
    int32_t NN = 0;
    std::vector<double> NodalArea;
    if (GLOBAL::ReadVector(slab + ".PL4", NN, NodalArea, kShowFileName, &form, true) != 0) return endStep();
    if (3 * NN != N3)
        throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(NN) + " عقدة، ونظام المعادلات من " +
                                                       std::to_string(N3) + " معادلة", dataPath(slab + ".PL4"));
    for (int32_t i = 1; i <= NN; ++i)
        if (NodalArea[static_cast<size_t>(i)] == 0)
            throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(i) + " مساحتها صفر",
                                dataPath(slab + ".PL4"));
    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", NN, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    const bool embedment = embedded && o.MethodNo == 1;
    std::vector<double> EmbedmentVector, RelativeLoadSum;
    if (embedment) {
        int32_t n = NN;
        if (GLOBAL::ReadVector(slab + ".PE2", n, EmbedmentVector, kShowFileName, &form, false) != 0) return endStep();
    }
    if (o.HasAddedSettlements) {
        int32_t n = NN;
        if (GLOBAL::ReadVector(slab + ".PF2", n, RelativeLoadSum, kShowFileName, &form, false) != 0) return endStep();
    }
    {
        // The slab's own matrix (with its spring supports) holds no rigid motion.
        PlateNet net;
        if (!readPlateNet(slab + ".PL9", net, false, kShowFileName, &form)) return endStep();
        if (net.Nk != NN)
            throw plat::VbError(plat::kErrDamagedFile, "الشبكة ذات " + std::to_string(net.Nk) + " عقدة، ونظام المعادلات لعدد " +
                                                           std::to_string(NN), dataPath(slab + ".PL9"));
        std::vector<double> springs(static_cast<size_t>(N3) + 1, 0.0);
        if (o.BlnSystemWithSprings) {
            int32_t NV = 0;
            vorna::IntVector KV;
            vorna::Vector Fk;
            if (!readSpringSupports(slab, NodeOrder, NV, KV, Fk, &form)) return endStep();
            for (int32_t s = 1; s <= NV; ++s)
                for (int32_t a = 0; a < 3; ++a) {
                    const int32_t eq = 3 * KV(s) - 2 + a;
                    if (eq >= 1 && eq <= N3) springs[static_cast<size_t>(eq)] += Fk(3 * s - 2 + a);
                }
        }
        refuseDamagedSlabMatrix(slab, net, band, springs, NodeOrder);
    }
    if (GLOBAL::ReadSoilDefinitionType(slab, kShowFileName, &form) != 0) return endStep();
    const bool compressionIndex = slabOptions().CompressionIndexSoil;

    // Phase 2: the full system, factorised once.
    form.showWaitText("تجميع المصفوفة الكلية للصلابة");
    // Only read here: shared with the writer of the file (no copy).
    matrixhandover::SharedSquare soil;
    if (!readSharedSquare(slab + ".PE1", soil, kShowFileName, &form)) return endStep();
    std::shared_ptr<const Eigen::MatrixXd> held =
        soil.isWhole() ? soil.whole : std::make_shared<const Eigen::MatrixXd>(soil.square());
    soil = {};
    const Eigen::MatrixXd& K = *held;
    // the flexibility read for the check serves the correction cycles too
    matrixhandover::SharedSquare flexibility;
    SoilStiffnessVerdict soilCheck;
    if (!soilCheck.start(slab, K, NodeOrder, flexibility, form)) return endStep();
    form.showWaitText("تكوين الشروط الحدية");
    auto startTime = Clock::now();
    form.firstStepSetting("حل نظام المعادلات الخطية!", N3 - 1);
    form.progressBarValue(1);
    if (solver::activateDoEvents(&form)) {
        soilCheck.verdict();
        return endStep();
    }
    // A pile node is carried by its pile's spring, as in the iterated
    // methods' plates; the soil, whose rows of ".PE1" are zero there, carries
    // the rest of the raft.
    if (o.BlnPiledRaft) {
        soilCheck.verdict();  // before the pile files are read
        std::vector<PileSpring> piles;
        if (!readPileSprings(slab, NodeOrder, piles, kShowFileName, &form)) return endStep();
        for (const PileSpring& pile : piles) band.A(3 * pile.node - 2, 1) += pile.stiffness;
    }
    SlabSoilSystem system;
    try {
        system.build(band, K, restraints);
    } catch (...) {
        soilCheck.verdict();  // an unsound stiffness is what the user is told of
        throw;
    }
    soilCheck.verdict();
    if (!compressionIndex) solver::releaseInBackground(std::move(flexibility));
    form.progressBarValue(N3 - 1);

    Eigen::VectorXd base(N3);
    for (int32_t i = 1; i <= N3; ++i) base(i - 1) = band.Q(i);
    Eigen::VectorXd X, lastRhs, lastForces;  // lastForces: K times the deflections of X
    std::vector<double> w(static_cast<size_t>(NN) + 1, 0.0), q = w;
    recordBalanceShare(dataPath(slab), -1.0);
    auto solveFor = [&](const Eigen::VectorXd& rhs) {
        lastRhs = rhs;
        X = system.solve(rhs);
        Eigen::VectorXd ws(NN);
        for (int32_t i = 1; i <= NN; ++i) ws(i - 1) = w[static_cast<size_t>(i)] = X(3 * i - 3);
        lastForces = denseProduct(K, ws);
        const Eigen::VectorXd& forces = lastForces;
        for (int32_t i = 1; i <= NN; ++i) {
            const auto k = static_cast<size_t>(i);
            q[k] = forces(i - 1) / NodalArea[k];
            if (embedment) q[k] -= EmbedmentVector[k] / NodalArea[k];
            if (o.HasAddedSettlements) q[k] -= RelativeLoadSum[k] / NodalArea[k];
        }
    };
    solveFor(base);

    // Phase 3: corrections for compression-index soil.
    if (compressionIndex) {
        const CompressionSettlement& settle = installedCompressionSettlement();
        if (!settle)
            throw StepFailure(plat::kErrInvalidCall,
                              "لا يمكن حساب الهبوط في التربة المعرفة بمعامل الانضغاط: حساب التربة غير متاح!",
                              "لا يمكن حساب الهبوط في التربة المعرفة بمعامل الانضغاط");
        std::vector<double> OverburdenRelief(static_cast<size_t>(NN) + 1, 0.0);
        if (embedded && BasBW_Optimization::ReadNodeVector(slab + ".PH9", NN, OverburdenRelief, NodeOrder, kNoWindow,
                                                           nullptr) != 0)
            return endStep();
        const Eigen::Block<const Eigen::MatrixXd> D = flexibility.square();
        if (D.rows() != NN)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة المرونة من الرتبة " + std::to_string(D.rows()) + " لا تطابق الشبكة",
                                dataPath(slab + ".PD1"));
        Eigen::VectorXd correction = Eigen::VectorXd::Zero(NN);
        vorna::Vector wPrevious(NN);
        vorna::Math_Class math;
        for (int cycle = 1;; ++cycle) {
            for (int32_t i = 1; i <= NN; ++i) q[static_cast<size_t>(i)] += correction(i - 1) / NodalArea[static_cast<size_t>(i)];
            std::vector<double> soil(static_cast<size_t>(NN) + 1, 0.0);
            if (!settle(slab, q, soil) || static_cast<int32_t>(soil.size()) < NN + 1)
                throw StepFailure(plat::kErrFileNotFound,
                                  "تعذر حساب الهبوط في التربة المعرفة بمعامل الانضغاط (دورة التصحيح " +
                                      std::to_string(cycle) + ")!",
                                  "تعذر حساب هبوط التربة (دورة التصحيح " +
                                      std::to_string(cycle) + ")");
            Eigen::VectorXd forces(NN), gap(NN);
            for (int32_t j = 1; j <= NN; ++j) {
                const auto k = static_cast<size_t>(j);
                forces(j - 1) = (q[k] - OverburdenRelief[k]) * NodalArea[k];
            }
            const Eigen::VectorXd linear = denseProduct(D, forces);
            for (int32_t j = 1; j <= NN; ++j) gap(j - 1) = linear(j - 1) - soil[static_cast<size_t>(j)];
            // the accuracy reached, for the message at the last cycle
            double change = 0;
            if (cycle > kCorrectionCycles)
                for (int32_t j = 1; j <= NN; ++j) change = std::max(change, std::fabs(w[static_cast<size_t>(j)] - wPrevious(j)));
            if (math.CheckConvergence(NN, vorna::Vector(w), wPrevious, kCorrectionTolerance)) break;
            if (cycle > kCorrectionCycles) {
                plat::msgBox("لم يتحقق التقارب بعد " + std::to_string(kCorrectionCycles) +
                                 " دورة تصحيح؛ الدقة المحققة = " + accuracyText(change),
                             plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, form.title());
                break;
            }
            correction = denseProduct(K, gap);
            Eigen::VectorXd rhs = base;
            for (int32_t i = 1; i <= NN; ++i) rhs(3 * i - 3) -= correction(i - 1);
            if (solver::activateDoEvents(&form)) return endStep();
            startTime = Clock::now();
            solveFor(rhs);
        }
    }

    // The balance this solution leaves, measured with one step of iterative
    // refinement: the result step's control founds its tolerance on it. Springs
    // and piles in the band carry load of their own: no measure then.
    if (!o.BlnSystemWithSprings && !o.BlnPiledRaft) {
        const SystemResidual residual = systemResidualAndSlab(band, K, restraints, lastRhs, X, &lastForces);
        const Eigen::VectorXd refined = system.solve(lastRhs + residual.residual);
        recordBalanceShare(dataPath(slab), measureBalance(band, K, residual, lastRhs, X, refined).share());
    }
    // The factors and the soil matrices are done with: unmapped off this thread.
    solver::releaseInBackground(std::move(system));
    solver::releaseInBackground(std::move(held));
    solver::releaseInBackground(std::move(flexibility));

    // Phase 4: results.
    std::vector<double> ks(static_cast<size_t>(NN) + 1, 0.0);
    for (int32_t i = 1; i <= NN; ++i) {
        const auto k = static_cast<size_t>(i);
        ks[k] = q[k] / (w[k] != 0 ? w[k] : 1E-20);
    }
    std::vector<double> G(static_cast<size_t>(N3) + 1, 0.0);
    for (int32_t i = 1; i <= N3; ++i) G[static_cast<size_t>(i)] = X(i - 1);
    GLOBAL::WriteVector(slab + ".PG1", N3, G, false);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH1", NN, w, NodeOrder);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH2", NN, q, NodeOrder);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PW1", NN, ks, NodeOrder);
    form.computationTime(startTime);
}

}  // namespace BasUnsymMatrix
