/*
 * Treats each pile of a slab as a single pile and derives its shortening, settlement, and base and
 * skin forces. ComputePileSettlements checks the ".PIL" data and adds the self weights in one
 * pass, then runs the resistance-settlement calculation in a second pass over the same 1-based
 * arrays. WriteStartingPileResults calls ComputePileForces first, reads the head forces from
 * ".QPF", passes them through that calculation and stores the outcome in ".PEI".
 */
#include "solver/iteration/pile_settlement.h"

#include "analysis/soil/piles_class.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/pile_results_file.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/loadvector/load_vector_step.h"
#include "solver/matrices/matrix_io.h"

namespace BasPileSettlement {

bool ComputePileSettlements(const std::string& slab, const std::vector<double>& PileForce,
                            const std::vector<double>& ToeSettlement, std::vector<double>& ElasticShortening,
                            std::vector<double>& CurveSettlement, std::vector<double>& CurveForce,
                            std::vector<double>& BaseForce, std::vector<double>& SkinForce,
                            std::vector<double>* SelfWeight) {
    const std::string path = matrices::dataPath(slab + ".PIL");
    solver::setProd(path);
    // The open only tests for the file, since readPiles parses it by path afterwards; a failed
    // open returns while the outputs are still untouched.
    if (GLOBAL::OpenDataFile(path, FileOpenMode::InputMode, 1, kNoWindow, nullptr) != 0) return false;
    GLOBAL::CloseDataFile(1);
    const kalfiles::PileData d = kalfiles::readPiles(plat::resolvePath(path));
    kalfiles::checkPileTypesInUse(path, d);
    const auto np = d.piles.size();
    if (PileForce.size() < np + 1 || ToeSettlement.size() < np + 1)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "أحمال الخوازيق لعدد من الخوازيق أقل مما في البلاطة", path);
    std::vector<double> Q(np + 1, 0.0), elastic(np + 1, 0.0), length(np + 1, 0.0), weight(np + 1, 0.0);
    for (size_t k = 1; k <= np; ++k) {
        const int32_t t = d.piles[k - 1].group;
        // The group number counts from 1 and is checked here, which lets the second loop index
        // d.groups without a test of its own.
        if (t < 1 || t > static_cast<int32_t>(d.groups.size()))
            throw plat::VbError(plat::kErrDamagedFile, "الخازوق " + std::to_string(k) + " ليس له نوع خازوق موجود", path);
        const kalfiles::PileGroup& g = d.groups[static_cast<size_t>(t - 1)];
        double L = 0;
        for (const kalfiles::PileLayer& l : g.layers) L += l.L1;
        // A = pi D^2 / 4, self weight W = A L gamma, shortening Q L / (A Ep).
        const double A = GLOBAL::Pi * double(g.D) * double(g.D) / 4;
        if (A == 0 || d.SngEP == 0)
            throw plat::VbError(plat::kErrDivisionByZero, "الخازوق " + std::to_string(k) + ": القطر أو معامل المرونة صفر", path);
        // With D = 1, L = 10, SngGP = 25, SngEP = 3e7 and a head load of 1000, A is 0.7854, the
        // weight 196.35, Q 1196.35 and the shortening 1196.35 * 10 / 0.7854 / 3e7 = 0.00051.
        weight[k] = A * L * d.SngGP;
        Q[k] = PileForce[k] + weight[k];
        elastic[k] = Q[k] * L / A / d.SngEP;
        length[k] = L;
    }
    if (SelfWeight) *SelfWeight = weight;
    // The outputs are cleared after the checks of the first loop, so an error thrown there leaves
    // them as they were. ToeSettlement is still read below and must not be one of the arrays
    // cleared here.
    ElasticShortening.assign(np + 1, 0.0);
    CurveSettlement.assign(np + 1, 0.0);
    BaseForce.assign(np + 1, 0.0);
    SkinForce.assign(np + 1, 0.0);
    // Resized rather than cleared, because this may be the PileForce array; its loads are already
    // copied into Q.
    if (CurveForce.size() < np + 1) CurveForce.resize(np + 1, 0.0);
    const vorna::soil::Piles_class pc;
    for (size_t k = 1; k <= np; ++k) {
        const kalfiles::PileGroup& g = d.groups[static_cast<size_t>(d.piles[k - 1].group - 1)];
        const int nz = static_cast<int>(g.layers.size());
        std::vector<double> L1(nz + 1, 0.0), Qss(nz + 1, 0.0), CU(nz + 1, 0.0), Tau(nz + 1, 0.0);
        std::vector<int> sfi(nz + 1, 0);
        for (int i = 1; i <= nz; ++i) {
            const kalfiles::PileLayer& l = g.layers[static_cast<size_t>(i - 1)];
            L1[i] = l.L1;
            Qss[i] = l.Qss;
            CU[i] = l.Cu;
            Tau[i] = l.Tau;
            sfi[i] = l.SkinFrictionInput;
        }
        // SinglePile works in other units than the callers: settlements go in times 100 and loads
        // divided by 1000, and the results are scaled back below. A toe settlement of 0.02 m
        // enters as 2.
        double SZV = ToeSettlement[k] * 100, SIG = g.SIG, SIG1 = g.SIG1, SIGGR = g.SIGGR;
        double SV = 0, QSP = 0, QMA = 0, SUMTAU1 = 0, QZV = 0;
        std::vector<double> Qp(6, 0.0), Sp(6, 0.0), QSD(5, 0.0);
        pc.SinglePile(g.CalculationAccording, g.D, g.Df, Q[k] / 1000, SZV, g.QSSU, g.CUU, nz, SIG, SIG1, SIGGR, L1, Qss,
                      CU, Tau, sfi, SV, QSP, QMA, SUMTAU1, Qp, Sp, QZV, QSD);
        ElasticShortening[k] = elastic[k];
        CurveSettlement[k] = SV / 100;
        BaseForce[k] = QSP * 1000;
        SkinForce[k] = QMA * 1000;
        CurveForce[k] = QZV * 1000;
    }
    return true;
}

bool WriteStartingPileResults(const std::string& slab, StepContext* form) {
    if (!BasPileForces::ComputePileForces(slab, form)) return false;
    std::vector<matrices::PileNode> piles;
    std::vector<int32_t> order;
    const std::string pil = plat::resolvePath(matrices::dataPath(slab + ".PIL"));
    int32_t np = static_cast<int32_t>(kalfiles::readPiles(pil).piles.size());
    Vector1 F;
    if (GLOBAL::ReadVector(slab + ".QPF", np, F, kNoWindow, form, false) != 0) return false;
    // The toe settlements matter only for the load of the line, which is not stored here, so zeros
    // serve.
    const std::vector<double> toe(F.size(), 0.0);
    std::vector<double> elastic, curve, force, base, skin;
    if (!ComputePileSettlements(slab, F, toe, elastic, curve, force, base, skin)) return false;
    std::vector<kalfiles::PileResult> r(static_cast<size_t>(np));
    for (size_t k = 1; k <= r.size(); ++k) {
        kalfiles::PileResult& p = r[k - 1];
        p.headForce = F[k];
        p.toeSettlement = curve[k];
        p.headSettlement = elastic[k] + curve[k];
        p.baseForce = base[k];
        p.skinForce = skin[k];
        p.elasticShortening = elastic[k];
        p.curveSettlement = curve[k];
    }
    const std::string path = matrices::dataPath(slab + ".PEI");
    solver::setProd(path);
    kalfiles::writePileResults(plat::resolvePath(path), r);
    return true;
}

}  // namespace BasPileSettlement
