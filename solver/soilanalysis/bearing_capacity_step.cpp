// Ultimate bearing capacity of the soil under the project's slab, per boring
// and per node.
#include <chrono>

#include "analysis/fem/fem_class.h"
#include "platform/core/interaction.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_project.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/soilanalysis/bearing_capacity.h"
#include "solver/soilanalysis/soil_analysis_steps.h"
#include "solver/soilanalysis/step_common.h"
#include "solver/soilkernel/soil_kernel.h"
#include "solver/soilsteps/soil_step_support.h"
#include "solver/soilsteps/subgrade_table.h"

namespace BasFlexibilityMatrix {

namespace {

using soilsteps::kReadKind;

constexpr int kPressureKind = 0;    // force / length^2
constexpr int kPressureFormat = 2;  // contact pressures
const std::string kLf = "\n";

soilsteps::ModuliTable boringTable(const std::vector<double>& v, int n, double f, const std::string& unit,
                                   const std::string& format) {
    soilsteps::ModuliTable t;
    t.HelpTitle = "متوسط قدرة تحمل التربة القصوى qb";
    t.HelpText = "من خلال هذه النافذة، يتم إظهار وإعادة تحديد متوسط قدرة تحمل التربة القصوى qb " + unit + " للجسات.";
    t.HeadGrid = t.HelpTitle;
    t.TitleGrid0 = "جسة" + kLf + "رقم" + kLf + "I" + kLf + "[ـ]";
    t.TitleGrid1 = "قدرة تحمل التربة القصوى" + kLf + "qb" + kLf + unit;
    t.ColumnHelp = "قدرة تحمل التربة القصوى qb";
    // Cell 0 stays empty so that the cell index equals the boring number. The cells hold text in
    // the shown unit, while v keeps its own unit.
    t.Cells.assign(static_cast<size_t>(n) + 1, std::string());
    for (int k = 1; k <= n; ++k) t.Cells[static_cast<size_t>(k)] = BasUnits::FormatValue(v[k] * f, format);
    return t;
}

soilsteps::ModuliTable nodeTable(const std::vector<double>& v, int n, double f, const std::string& unit,
                                 const std::string& format) {
    soilsteps::ModuliTable t;
    const std::string title = "قدرة تحمل التربة القصوى عند العقد";
    t.HelpTitle = title + " qul";
    t.HelpText = title + unit + ".";
    t.HeadGrid = t.HelpTitle;
    t.TitleGrid0 = "عقدة" + kLf + "رقم" + kLf + "I" + kLf + "[ـ]";
    t.TitleGrid1 = title + kLf + "qul" + kLf + unit;
    t.ColumnHelp = title + " qul";
    t.RowHeight = 850, t.TitleWidth = 700, t.ColumnWidth = 2000;
    t.Cells.assign(static_cast<size_t>(n) + 1, std::string());
    for (int k = 1; k <= n; ++k) t.Cells[static_cast<size_t>(k)] = BasUnits::FormatValue(v[k] * f, format);
    return t;
}

// Shows a table when the step runs on its own; false when it was cancelled.
bool editValues(soilsteps::ModuliTable table, int n, std::vector<double>& values, StepContext& form) {
    const soilsteps::ModuliTableEditor& editor = soilsteps::moduliTableEditor();
    // During a full calculation, or with no editor installed, the values pass through unchanged
    // and the step goes on.
    if (solverProject().CalculateAllRunning || !editor) return true;
    // The editor changes table.Cells, so the texts from before are copied first; the read-back
    // takes both sets.
    const std::vector<std::string> shown = table.Cells;
    // A true result from the editor means cancelled. The exit state is set and the window closed
    // here, so a caller that gets false has only to return.
    if (editor(table)) {
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
        return false;
    }
    soilsteps::readBackModuli(shown, table.Cells, n, BasUnits::GetUnitFactor(kPressureKind), values);
    return true;
}

soilanalysis::BoringLayers boringLayers(const SoilKernelState& s, int32_t b) {
    soilanalysis::BoringLayers l;
    l.count = s.LayerCount(b);
    // One entry more than the layers, because averageLayers counts them from 1. Entry 0 stays 0.
    const size_t n = static_cast<size_t>(l.count) + 1;
    l.depth.assign(n, 0);
    l.phi.assign(n, 0);
    l.c.assign(n, 0);
    l.gamma.assign(n, 0);
    for (int32_t j = 1; j <= l.count; ++j) {
        l.depth[j] = s.LayerDepth(j, b);
        l.phi[j] = s.LayerFriction(j, b);
        l.c[j] = s.LayerCohesion(j, b);
        l.gamma[j] = s.LayerUnitWeight(j, b);
    }
    return l;
}

std::string deviationText(int layer) {
    return "بسبب انحراف كبير (>5 [°]) في زاوية الإحتكاك الداخلي للطبقة" + std::string(" ") + std::to_string(layer) +
           " عن القيمة المتوسطة، تعتبر زاوية الإحتكاك غير صحيحة طبقاً للمواصفات الألمانية DIN 4017، الجزء الأول، "
           "الفصل 9.3.";
}

// Where the refused value comes from: the soil of boring b (0: the uniform
// soil of the half-space) in the project's boring file.
std::string soilPlace(const SoilKernelState& s, int32_t b) {
    const std::string file = solverProject().DataDir + solverProject().Proda + ".BAU";
    if (b <= 0) return "التربة المتجانسة في الملف '" + file + "'";
    // A boring number beyond the list of names counts as unnamed, and the message then gives the
    // number alone.
    const std::string name = b < static_cast<int32_t>(s.BoringName.size()) ? s.BoringName[static_cast<size_t>(b)] : "";
    return "الجسة رقم " + std::to_string(b) + (name.empty() ? "" : " '" + name + "'") + " في الملف '" + file + "'";
}

// A length in the user's first length unit and the format of dimensions.
std::string shownLength(double metres) {
    const UnitSettings& u = unitSettings();
    return BasUnits::FormatValue(metres * u.Unit_Length1Factor, numberFormats().format[8]) + " " + u.Unit_Length1Symb;
}

}  // namespace

// Finds qb for each boring, offers it for editing, carries it to the nodes as qul and offers that
// too. MethodNo 3 takes the stored boring values; the other methods calculate them from the
// effective foundation and the soil. Both result files are written at the very end, so each early
// return leaves them untouched, although the shared kernel state may already have changed.
void ComputeBearingCapacity(StepContext& form) {
    SoilKernelState& s = soilKernelState();
    const SolverProjectState& p = solverProject();
    const SlabOptions& o = slabOptions();
    const std::string& slab = p.Proda;

    if (ReadOptimisedNet(slab, kReadKind, &form) != 0) return;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", s.Nk, s.NodeOrder, kReadKind, &form) != 0) return;
    if (ReadSlabData(slab, kReadKind, &form) != 0) return;
    if (ReadSoilData(slab, kReadKind, &form) != 0) return;
    Vector1 pc8;
    int32_t n8 = 4;
    if (GLOBAL::ReadVector(slab + ".PC8", n8, pc8, kReadKind, &form, false) != 0) return;
    s.MeanContactPressure = pc8[1];
    // This area shapes the effective foundation and is also the divisor that relates qb to the
    // whole slab.
    const double A = pc8[4];
    s.PC7Value5 = A;
    if (o.HalfSpaceModel && o.MethodNo != 3) {
        // The resultant and moments of this slab, not those of a slab read before.
        Vector1 pc7;
        int32_t n7 = 5;
        if (GLOBAL::ReadVector(slab + ".PC7", n7, pc7, kReadKind, &form, false) != 0) return;
        s.PC7Value2 = pc7[2];
        s.PC7Value3 = pc7[3];
        s.PC7Value4 = pc7[4];
    }

    std::vector<double> qul(static_cast<size_t>(s.Nk) + 1, 0.0);
    soilanalysis::EffectiveFoundation f;
    std::vector<double> gamma1;
    if (o.MethodNo != 3) {
        // Tested here although the bearing functions test it too: they throw, while this message
        // names the file to correct.
        if (!soilanalysis::isBearingFactorsCode(s.BearingFactorsCode)) {
            soilanalysis::refuseStep("رمز معاملات قدرة التحمل " + std::to_string(s.BearingFactorsCode) +
                                         " غير صحيح، يجب أن يكون من 1 إلى 5.\r\rالملف '" + p.DataDir + slab +
                                         ".BAU'",
                                     form);
            return;
        }
        // ".PC7" holds the moments about the axes: Mx = sum (y - y0) F gives the
        // eccentricity along y, My = sum (x - x0) F that along x.
        const double ey = s.PC7Value2 != 0 ? s.PC7Value3 / s.PC7Value2 : 0.0;
        const double ex = s.PC7Value2 != 0 ? s.PC7Value4 / s.PC7Value2 : 0.0;
        // The largest coordinates serve as the side lengths, so they must be read while the nodes
        // still have local coordinates.
        double L = s.Nk >= 1 ? s.XGriD(1) : 0.0, W = s.Nk >= 1 ? s.YGriD(1) : 0.0;
        for (int32_t k = 2; k <= s.Nk; ++k) {
            if (s.XGriD(k) > L) L = s.XGriD(k);
            if (s.YGriD(k) > W) W = s.YGriD(k);
        }
        f = soilanalysis::effectiveFoundation(A, L, W, ex, ey, o.ISymtery);
        if (!f.valid) {
            // The eccentricities of the load totals leave no effective area.
            soilanalysis::refuseStep("مساحة الأساس الفعالة غير صحيحة.\r\rلامركزية محصلة الأحمال في الملف '" +
                                         p.DataDir + slab + ".PC7': ex = " + shownLength(ex) + "، ey = " +
                                         shownLength(ey) + "، وأبعاد البلاطة L = " + shownLength(L) + "، B = " +
                                         shownLength(W) + ".",
                                     form);
            return;
        }
        if (s.Ngs == "J") {
            if (s.NGroup < 1)
                throw plat::VbError(plat::kErrDamagedFile, "عمق التأسيس المتغير بمجموعات العناصر بدون أي مجموعة",
                                    p.DataDir + slab + ".P21");
            // The depth becomes Tk plus the plain mean of the group values: Tk = 1 with groups of
            // 0.5 and 1.5 gives TF = 2. The test above keeps the divisor from being zero.
            double sum = 0;
            for (int32_t g = 1; g <= s.NGroup; ++g) sum += s.pt(g);
            s.TF = s.Tk + sum / s.NGroup;
        }
        if (o.HalfSpaceModel) {
            gamma1 = {0, s.SoilUnitWeight};
        } else {
            gamma1.assign(static_cast<size_t>(s.NB) + 1, 0.0);
            // Overburden pressure over depth gives the mean unit weight: 36 / 2 = 18. The bearing
            // formula multiplies by the same depth again, so at depth 0 the value 0 loses nothing.
            for (int32_t b = 1; b <= s.NB; ++b) gamma1[b] = s.TF != 0 ? s.QvBoring(b) / s.TF : 0.0;
        }
    }
    // This turns the local node coordinates into global ones and so must come after L and W are
    // taken.
    vorna::FEM_Class().GetGlobalNodeCoordinate(s.Nk, s.XGriD, s.YGriD, s.Beta, s.Xo, s.yo);
    s.invalidateGeometry();
    if (solver::activateDoEvents(&form)) return;

    // The half-space is handled as a single boring, so the loop and the tables below need no
    // separate form for it.
    if (o.HalfSpaceModel) s.NB = 1;
    const int32_t nb = s.NB;
    std::vector<double> qb(static_cast<size_t>(nb) + 1, 0.0);
    // Limited by both counts; a boring without a stored value keeps 0.
    if (o.MethodNo == 3)
        for (int32_t b = 1; b <= nb && b <= s.BoringQult.ubound(); ++b) qb[b] = s.BoringQult(b);

    const auto start = std::chrono::steady_clock::now();
    form.firstStepSetting(form.title(), nb);
    for (int32_t b = 1; b <= nb; ++b) {
        form.progressBarValue(b);
        if (solver::activateDoEvents(&form)) return;
        // Skipped only after the progress and cancel calls, so those run for MethodNo 3 as well.
        if (o.MethodNo == 3) continue;
        soilanalysis::BearingInput in;
        in.code = s.BearingFactorsCode;
        in.depth = s.TF;
        in.gamma1 = gamma1[o.HalfSpaceModel ? 1 : b];
        if (o.HalfSpaceModel) {
            in.phi = s.SoilFriction;
            in.c = s.SoilCohesion;
            in.gamma2 = s.SoilUnitWeight;
        } else {
            // Each boring gets its own failure zone, while the effective width is the same for
            // all.
            const soilanalysis::LayerAverage a = soilanalysis::averageLayers(boringLayers(s, b), s.TF, f.bEff);
            // This test must come before the values are used. They are 0 for a deviating layer and
            // would lead to the wrong message about zero shear values below.
            if (a.deviatingLayer != 0) {
                soilanalysis::refuseStep(deviationText(a.deviatingLayer) + "\r\r" + soilPlace(s, b), form);
                return;
            }
            in.phi = a.phi;
            in.c = a.c;
            in.gamma2 = a.gamma2;
        }
        // ultimateBearingPressure would throw for this case; the message here tells the user which
        // boring and file are meant.
        if (in.phi == 0 && in.c == 0) {
            soilanalysis::refuseStep("قيم القص المتوسطة Fhi و c تساوي الصفر.\r\r" +
                                         soilPlace(s, o.HalfSpaceModel ? 0 : b),
                                     form);
            return;
        }
        // The pressure acts on the effective area and is spread over the whole one: 300 on 40.5 of
        // 50 gives 243. Both areas belong to the modelled part, so symmetry does not disturb the
        // ratio.
        qb[b] = f.AEff * soilanalysis::ultimateBearingPressure(in, f) / A;
    }

    const double factor = BasUnits::GetUnitFactor(kPressureKind);
    const std::string unit = BasUnits::GetUnitSymbol(kPressureKind);
    const std::string& format = numberFormats().format[kPressureFormat];
    // Editing comes before the values are stored, so the nodes below are interpolated from what
    // the user accepted.
    if (!editValues(boringTable(qb, nb, factor, unit, format), nb, qb, form)) return;
    s.BoringQult = Vector(qb);

    for (int32_t k = 1; k <= s.Nk; ++k) {
        s.IPoint = k;
        // In the half-space nb is 1, so all nodes get the same value.
        qul[k] = o.HalfSpaceModel ? qb[nb] : InterpolateBoringValue(s.BoringQult, k);
    }
    // Cancelling here keeps the new boring values in the shared state but writes neither file.
    if (!editValues(nodeTable(qul, s.Nk, factor, unit, format), s.Nk, qul, form)) return;

    BasBW_Optimization::WriteResultNodeVector(slab + ".QUN", s.Nk, qul, s.NodeOrder);
    GLOBAL::WriteVector(slab + ".QUB", nb, qb, false);
    // The time counts from before the boring loop and so includes the time the tables were open
    // for editing.
    form.computationTime(start);
}

}  // namespace BasFlexibilityMatrix
