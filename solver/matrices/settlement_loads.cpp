// Relative nodal loads of a settlement imposed on the soil: the additional
// settlement entered per node, or the free bowl of a slab whose faces differ
// in temperature.
#include <cmath>

#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/step_support.h"

namespace BasAddedSettlement {

using namespace matrices;

namespace {

constexpr int kAdditionalSettlementItem = 11;
constexpr int kTemperatureItem = 10;

// Reads a vector whose length the caller fixes. ReadVector takes its count by reference (that is
// how NN gets its value below), so it is handed a local copy. The values land in entries 1..count,
// entry 0 being spare.
bool readLeading(const std::string& name, std::vector<double>& v, int count, StepContext& form) {
    int32_t n = count;
    return GLOBAL::ReadVector(name, n, v, kShowFileName, &form, false) == 0;
}

}  // namespace

// For each slab concerned, first obtains a settlement per node, entered or computed from the
// temperature difference, then turns it into nodal loads through the soil's stiffness and writes
// them in the slab's node order. A failed read ends the whole step, not just the slab at hand;
// slabs handled before it keep the files already written.
void ComputeSettlementLoads(StepContext& form) {
    SolverProjectState& p = solverProject();
    int mode = 0;
    // Either caption may name the step. The additional settlement is tested first, so it wins if
    // the two captions name different steps.
    if (p.StepCaption == solver::menuStepCaption(kAdditionalSettlementItem) ||
        form.caption() == solver::menuStepCaption(kAdditionalSettlementItem))
        mode = 1;
    else if (p.StepCaption == solver::menuStepCaption(kTemperatureItem) ||
             form.caption() == solver::menuStepCaption(kTemperatureItem))
        mode = 2;
    if (mode == 0) throw plat::VbError(plat::kErrInvalidCall, "settlement loads called for another step");

    const auto startTime = Clock::now();
    if (GLOBAL::ReadSlabList(p.Proda, 2, &form)) return endStep();
    for (int32_t i = 1; i <= p.NSlab; ++i) {
        const std::string slab = p.SlabNames.at(static_cast<size_t>(i));
        // With several slabs, those whose options do not ask for this effect are passed over. A
        // single slab is computed without looking at its flag.
        if (p.NSlab > 1) {
            if (!readSlabOptions(slab, form)) return endStep();
            const SlabOptions& o = slabOptions();
            if ((mode == 1 && o.FlagAdditionalSetllement != 1) || (mode == 2 && o.FlagTemperatureChange != 1))
                continue;
        }
        if (!readSlabOptions(slab, form)) return endStep();
        int32_t NN = 0;
        std::vector<double> NodalArea, ImposedSettlement;
        // NN is set here and sizes every later vector of the slab. NodeOrder has to follow at
        // once, since the node vectors are read and written through it.
        if (GLOBAL::ReadVector(slab + ".PL4", NN, NodalArea, kShowFileName, &form, true) != 0) return endStep();
        std::vector<int32_t> NodeOrder;
        if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", NN, NodeOrder, kShowFileName, &form) != 0)
            return endStep();
        if (mode == 1) {
            if (BasBW_Optimization::ReadNodeVector(slab + ".PV1", NN, ImposedSettlement, NodeOrder, kShowFileName,
                                                   &form) != 0)
                return endStep();
        } else {
            PlateNet net;
            if (!readPlateNet(slab + ".PL9", net, true, kShowFileName, &form)) return endStep();
            // The loop over the nodes below indexes the net's coordinates up to NN, so both counts
            // must agree first.
            if (net.Nk != NN)
                throw plat::VbError(plat::kErrDamagedFile, "الشبكة ذات " + std::to_string(net.Nk) + " عقدة، ومساحات العقد لعدد " +
                                                               std::to_string(NN), dataPath(slab + ".PL9"));
            std::vector<double> slabValues, temperature;
            if (!readLeading(slab + ".PC8", slabValues, 3, form)) return endStep();
            int32_t groups = 0;
            Vector1 E, nu, T;
            if (GLOBAL::ReadElementGroups(dataPath(slab), groups, E, nu, T, kShowFileName, &form) != 0)
                return endStep();
            if (!readLeading(slab + ".PT1", temperature, 2, form)) return endStep();
            const double X0 = slabValues[2], Y0 = slabValues[3], DT = temperature[1], AlfaT = temperature[2];
            if (groups < 1)
                throw plat::VbError(plat::kErrDivisionByZero, "البلاطة بدون مجموعات عناصر", dataPath(slab + ".P21"));
            // A plain mean over the groups, whatever number of elements each has: groups of 0.4
            // and 0.6 give 0.5.
            double thickness = 0;
            for (int32_t g = 1; g <= groups; ++g) thickness += T[static_cast<size_t>(g)];
            thickness /= groups;
            if (thickness == 0)
                throw plat::VbError(plat::kErrDivisionByZero, "متوسط سمك مجموعات عناصر البلاطة صفر",
                                    dataPath(slab + ".P21"));
            // The bowl is AlfaT DT r^2 / (2 thickness), zero at (X0, Y0) and with the sign of
            // AlfaT DT. With AlfaT = 1e-5, DT = 20 and thickness 0.5 the factor is 2e-4, so a node
            // at r = 5 gets 0.005.
            const double CurvatureFactor = AlfaT * DT / (2 * thickness);
            ImposedSettlement.assign(static_cast<size_t>(NN) + 1, 0.0);
            for (int32_t j = 1; j <= NN; ++j) {
                const double x = net.XGriD[static_cast<size_t>(j)] - X0, y = net.YGriD[static_cast<size_t>(j)] - Y0;
                const double r = std::sqrt(x * x + y * y);
                ImposedSettlement[static_cast<size_t>(j)] = r * (CurvatureFactor * r);
            }
        }
        const bool single = p.NSlab == 1;
        std::string text;
        if (mode == 1)
            text = single ? std::string("تحديد الأحمال النسبية نتيجة الهبوط الإضافي!")
                          : "جاري حساب الأحمال النسبية نتيجة الهبوط الإضافي للبلاطة " + std::to_string(i) + " من " +
                                std::to_string(p.NSlab) + " بلاطة!";
        else
            text = single ? std::string("تحديد الهبوط في البلاطة نتيجة التغير في درجة الحرارة!")
                          : "جاري حساب الازاحات نتيجة التغير في درجة الحرارة للبلاطة " + std::to_string(i) + " من " +
                                std::to_string(p.NSlab) + " بلاطة!";
        form.firstStepSetting(text, NN);

        std::vector<double> L;
        const int32_t method = slabOptions().MethodNo;
        // These methods treat the soil as independent springs: a node's load depends on its own
        // settlement only. For ks = 5000, a settlement of 0.01 and an area of 2 it is 100.
        if (method == 3 || method == 8 || method == 9) {
            std::vector<double> ks;
            if (BasBW_Optimization::ReadNodeVector(slab + ".PW1", NN, ks, NodeOrder, kKeepText, &form) != 0)
                return endStep();
            L.assign(static_cast<size_t>(NN) + 1, 0.0);
            for (int32_t j = 1; j <= NN; ++j) {
                const auto k = static_cast<size_t>(j);
                L[k] = ks[k] * ImposedSettlement[k] * NodalArea[k];
            }
        } else {
            // Here the full soil matrix couples the nodes, so a settlement at one node also loads
            // others. No area enters, as the product already gives nodal forces.
            if (GLOBAL::ReadMatrixTimesVector(slab + ".PE1", L, ImposedSettlement, kKeepText, &form, true) != 0)
                return endStep();
            // L must have NN entries plus the spare one, because the writers below take NN values
            // from it.
            if (static_cast<int32_t>(L.size()) != NN + 1)
                throw plat::VbError(plat::kErrDamagedFile, "رتبة مصفوفة جساءة التربة لا تطابق الشبكة",
                                    dataPath(slab + ".PE1"));
        }
        if (mode == 1) {
            BasBW_Optimization::WriteNodeVector(slab + ".PV2", NN, L, NodeOrder);
        } else {
            // The computed bowl is stored beside its loads; in the other mode the settlements were
            // read from a file and need no second copy.
            BasBW_Optimization::WriteNodeVector(slab + ".PT2", NN, L, NodeOrder);
            BasBW_Optimization::WriteNodeVector(slab + ".PT3", NN, ImposedSettlement, NodeOrder);
        }
    }
    // The time spans all slabs and the reading of their list; steps ended early do not report it.
    form.computationTime(startTime);
}

}  // namespace BasAddedSettlement
