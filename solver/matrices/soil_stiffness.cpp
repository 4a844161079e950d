// Soil stiffness: the inverse of each slab's soil flexibility matrix and, for
// an embedded slab, the embedment vector.
#include <algorithm>
#include <utility>

#include "platform/core/vb_error.h"
#include "solver/core/background_release.h"
#include "solver/core/file_helpers.h"
#include "solver/core/matrix_handover.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/parallel_for.h"
#include "solver/matrices/step_support.h"
#include "solver/matrices/system_core.h"

namespace BasSoilStiffness {

using namespace matrices;

// Handles one slab after another: reads the flexibility from .PD1, inverts it and writes the
// stiffness to .PE1, with the embedment vector in .PE2 where it applies. A failure ends the whole
// step, and files already written for earlier slabs remain.
void AssembleSoilStiffness(StepContext& form) {
    SolverProjectState& p = solverProject();
    if (GLOBAL::ReadSlabList(p.Proda, kShowFileName, &form)) return endStep();
    Clock::time_point startTime = Clock::now();
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        const std::string slab = p.SlabNames.at(static_cast<size_t>(i));
        if (!readSlabOptions(slab, form)) return endStep();
        // The options are one shared set that readSlabOptions refills for each slab, so o
        // describes the current slab only.
        const SlabOptions& o = slabOptions();
        const int32_t method = o.MethodNo;
        // These two methods get no .PE1 from this step.
        if (method == 13 || method == 20) continue;

        int32_t n = 0;
        if (GLOBAL::ReadIntegerValue(slab + ".PL4", n, kNoWindow, nullptr) != 0) return endStep();
        std::vector<int32_t> NodeOrder;
        if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", n, NodeOrder, kShowFileName, &form) != 0)
            return endStep();
        // Shared with the writer of the file, read only: copied once, into the factorisation.
        matrixhandover::SharedSquare flexibility;
        if (!readSharedSquare(slab + ".PD1", flexibility, kShowFileName, &form)) return endStep();
        // Node numbers and nodal vectors below index the matrix up to n, so its order must equal
        // the node count from .PL4.
        if (flexibility.n != n)
            throw plat::VbError(plat::kErrDamagedFile, "مصفوفة المرونة من الرتبة " + std::to_string(flexibility.n) +
                                                           " لعدد " + std::to_string(n) + " عقدة",
                                dataPath(slab + ".PD1"));
        refuseNegativeFlexibility(slab + ".PD1", flexibility.square(), NodeOrder);
        bool embedded = false;
        if (!readEmbedded(slab, o.LayeredSoilModel, embedded, &form)) return endStep();
        if (GLOBAL::ReadSoilDefinitionType(slab, kShowFileName, &form) != 0) return endStep();
        const bool embedment = embedded && (method == 1 || method == 5 || method == 7);
        std::vector<double> s, OverburdenRelief, NodalArea;
        if (embedment) {
            if (BasBW_Optimization::ReadNodeVector(slab + ".PH8", n, s, NodeOrder, kShowFileName, &form) != 0 ||
                BasBW_Optimization::ReadNodeVector(slab + ".PH9", n, OverburdenRelief, NodeOrder, kShowFileName,
                                                   &form) != 0)
                return endStep();
            int32_t count = 0;
            if (GLOBAL::ReadVector(slab + ".PL4", count, NodalArea, kShowFileName, &form, true) != 0) return endStep();
            if (count != n) throw plat::VbError(plat::kErrDamagedFile, "عدد مساحات العقد لا يطابق الشبكة", dataPath(slab + ".PL4"));
        }
        std::vector<PileNode> piles;
        if (o.BlnPiledRaft && !readPileNodes(slab, NodeOrder, piles, &form)) return endStep();

        startTime = Clock::now();
        form.firstStepSetting(p.IsolatedSlab ? std::string("تجميع مصفوفة الصلابة للتربة!")
                                             : "جاري تجميع مصفوفة الصلابة للتربة التابعة للبلاطة " + std::to_string(i) +
                                                   " من " + std::to_string(p.NSlab) + " بلاطة!",
                              n);
        form.progressBarValue(1);
        if (solver::activateDoEvents(&form)) return endStep();
        // In these two cases nodes whose row and column are entirely zero are left out of the
        // inversion, since they would make the matrix singular; their entries stay zero.
        const bool antisymmetric = o.ISymtery == 5 || o.ISymtery == 6;
        Eigen::MatrixXd D;
        // An unchanged matrix can be factorised straight from the shared one. Pile nodes or
        // left-out nodes need a copy of their own, because the shared matrix may not be modified.
        if (piles.empty() && !antisymmetric) {
            D = invertedFlexibility(flexibility.square());
        } else {
            D = flexibility.square();
            // The 1 must be set before the inversion: where a pile's row and column are otherwise
            // zero, it keeps the matrix regular and leaves the other nodes unaffected. It also
            // keeps the pile from being dropped as a zero node.
            for (const PileNode& pile : piles) D(pile.node - 1, pile.node - 1) = 1;
            invertFlexibility(D, antisymmetric);
        }
        // The slab-and-soil solution that follows in the run checks the stiffness
        // against it: kept for it; else its pages unmapped off this thread.
        const bool checkedNext = (method == 1 || method == 2) && p.CalculateAllRunning;
        // D owns its numbers from here on, so nothing below may depend on the shared matrix,
        // whether it is kept or released.
        if (!checkedNext || !matrixhandover::keepSquareAgain(dataPath(slab + ".PD1"), flexibility))
            solver::releaseInBackground(std::move(flexibility));
        flexibility = {};
        form.progressBarValue(n);
        if (solver::activateDoEvents(&form)) return endStep();
        // Takes the placeholder out again, so that the soil stiffness has no diagonal term at a
        // pile. checkSoilStiffness tests for exactly this zero.
        for (const PileNode& pile : piles) D(pile.node - 1, pile.node - 1) = 0;

        // Must come after the pile diagonals are cleared and before D is moved into the file
        // writer.
        if (embedment) {
            std::vector<double> EmbedmentVector(static_cast<size_t>(n) + 1, 0.0);
            // Every row's sum in the order of its columns, the matrix read down its
            // columns; blocks of rows on several threads.
            std::vector<double> sum(static_cast<size_t>(n), 0.0);
            // Each thread writes only its own rows r0 to r1 - 1, so no locking is needed, and each
            // row adds its columns in ascending order however the blocks are distributed. sum
            // counts from 0, s from 1.
            matrices::parallelForBlocks(n, int32_t{256}, [&](int32_t r0, int32_t r1) {
                for (int32_t c = 1; c <= n; ++c) {
                    const double sc = s[static_cast<size_t>(c)];
                    const double* column = D.col(c - 1).data();
                    for (int32_t r = r0; r < r1; ++r) sum[static_cast<size_t>(r)] += column[r] * sc;
                }
            });
            // The stiffness times s, less the relief over the node's area: a sum of 120 with a
            // relief of 15 on an area of 4 gives 120 - 60 = 60.
            for (int32_t r = 1; r <= n; ++r)
                EmbedmentVector[static_cast<size_t>(r)] =
                    sum[static_cast<size_t>(r - 1)] - OverburdenRelief[static_cast<size_t>(r)] * NodalArea[static_cast<size_t>(r)];
            GLOBAL::WriteVector(slab + ".PE2", n, EmbedmentVector, false);
        }
        writeSquare(slab + ".PE1", std::move(D));
    }
    form.computationTime(startTime);
}

}  // namespace BasSoilStiffness
