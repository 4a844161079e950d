// Band system solution: the slab on springs or under a given contact pressure.
#include <cmath>
#include <cstdio>

#include "analysis/fem/fem_class.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/matrices/matrix_io.h"
#include "solver/matrices/matrix_steps.h"
#include "solver/matrices/dense_solver.h"
#include "solver/matrices/rigid_motion.h"
#include "solver/matrices/step_support.h"
#include "platform/core/interaction.h"

namespace BasBandMatrix {

using namespace matrices;

namespace {

constexpr const char* kNoSolutionText = "هذا ليس حلاً للبلاطة: فشلت الخطوة. ضغط التلامس المعطى في الملف";

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", v);
    return text;
}

// The conventional method solves the slab under a self-balanced load. The rigid
// motions that its restraints and springs leave free are held at a few nodes;
// their reactions show whether the load is balanced.
bool holdRigidMotions(const std::string& slab, const std::vector<int32_t>& NodeOrder,
                      std::vector<Restraint>& restraints, PlateNet& net, RigidMotionFix& fix, StepContext& form) {
    if (!readPlateNet(slab + ".PL9", net, false, kShowFileName, &form)) return false;
    const int32_t N3 = 3 * net.Nk;
    std::vector<int32_t> held;
    for (const Restraint& r : restraints) held.push_back(r.eq);
    if (slabOptions().BlnSystemWithSprings) {
        int32_t NV = 0;
        vorna::IntVector KV;
        vorna::Vector Fk;
        if (!readSpringSupports(slab, NodeOrder, NV, KV, Fk, &form)) return false;
        for (int32_t s = 1; s <= NV; ++s)
            for (int32_t a = 0; a < 3; ++a)
                if (Fk(3 * s - 2 + a) != 0) held.push_back(3 * KV(s) - 2 + a);
    }
    fix = freeRigidMotions(net, held);
    for (int32_t n : fix.nodes)
        if (3 * n <= N3) restraints.push_back({3 * n - 2, 0.0});
    return true;
}

// False (told, naming the slab's load file) when the fixing points of the free
// plate carry more than a rounding share of the load: that is no solution.
bool loadsBalanced(const std::string& slab, const PlateNet& net, const RigidMotionFix& fix,
                   const std::vector<double>& loads, const std::vector<double>& pressure, StepContext& form) {
    const std::vector<double> R = rigidMotionReactions(net, fix, loads);
    const std::vector<double> area = cornerAreas(net);
    double carried = 0, scale = 0, nodal = 0;
    for (double r : R) carried += std::fabs(r);
    for (int32_t n = 1; n <= net.Nk; ++n) {
        const auto k = static_cast<size_t>(n);
        scale += std::fabs(pressure.at(k)) * area[k];
        nodal += std::fabs(loads.at(3 * k - 2));
    }
    scale = std::max(scale, nodal);
    if (!(carried > kImbalanceShare * scale)) return true;
    plat::msgBox("الأحمال غير متوازنة مع ضغط التلامس: نقاط تثبيت البلاطة الحرة تحمل " +
                     number(carried * unitSettings().Unit_Force1Factor) + " " + unitSettings().Unit_Force1Symb + " (" +
                     number(scale > 0 ? 100 * carried / scale : 100) + " % من الحمل)!\r\r" + kNoSolutionText +
                     " '" + dataPath(slab + ".PC6") + "'",
                 plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, form.title());
    return false;
}

// The spring supports' constants on their unknowns (1..3 Nk) added to springs.
bool addSpringSupports(const std::string& slab, const std::vector<int32_t>& NodeOrder, std::vector<double>& springs,
                       StepContext& form) {
    int32_t NV = 0;
    vorna::IntVector KV;
    vorna::Vector Fk;
    if (!readSpringSupports(slab, NodeOrder, NV, KV, Fk, &form)) return false;
    for (int32_t s = 1; s <= NV; ++s)
        for (int32_t a = 0; a < 3; ++a) {
            const int32_t eq = 3 * KV(s) - 2 + a;
            if (eq >= 1 && eq < static_cast<int32_t>(springs.size())) springs[static_cast<size_t>(eq)] += Fk(3 * s - 2 + a);
        }
    return true;
}

// A slab (or a part of it, the nodes of part in net's numbers) that its
// supports, springs and soil leave free to move as a rigid body, the free
// motion named.
SingularSystem rigidMotionFailure(const std::string& slab, const PlateNet& net, const RigidMotionFix& free,
                                  const std::vector<int32_t>& NodeOrder, const std::vector<int32_t>& part = {},
                                  bool whole = true, const std::string& reason = {}) {
    auto node = [&](int32_t n) {
        return netNodeOf(NodeOrder, part.empty() ? n : part.at(static_cast<size_t>(n - 1)));
    };
    std::string motion = freeMotionText(net, free, node);
    if (!whole)
        motion = "جزء البلاطة المتصل بالعقدة " + std::to_string(node(1)) + " (" + std::to_string(part.size()) +
                 " عقدة) منفصل عن بقيتها وحر الحركة: " + motion;
    const std::string why = reason.empty() ? "لا تمنع الركائز والنوابض والتربة البلاطة من الحركة كجسم صلب" : reason;
    return SingularSystem("مصفوفة البلاطة '" + slab + "' (المشروع '" + dataPath(slab + ".PO1") + "'): " + why +
                              ": " + motion,
                          why + " (آلية): " + motion);
}

}  // namespace

// The largest imbalance along a rigid motion, against the scale of the
// matrix's terms, that the rounding of a sound solution explains.
constexpr double kRoundingImbalance = 1e-11;

void SolveBandSystem(StepContext& form) {
    const std::string& slab = solverProject().Proda;
    if (!readSlabOptions(slab, form)) return endStep();
    const SlabOptions& o = slabOptions();
    const int32_t method = o.MethodNo;
    const bool subgrade = method == 3 || method == 8 || method == 9;

    BandSystem band;
    if (!readBandFile(slab + ".PF1", band, kShowFileName, &form, true)) return endStep();
    const int32_t N3 = band.N3;
    if (N3 % 3 != 0) throw plat::VbError(plat::kErrDamagedFile, "عدد المعادلات ليس من مضاعفات 3", dataPath(slab + ".PF1"));
    const int32_t Nk = N3 / 3;
    std::vector<double> SubgradeModuli(static_cast<size_t>(Nk) + 1, 0.0), Settlements = SubgradeModuli,
                                                                             ContactPressures = SubgradeModuli;
    std::vector<int32_t> NodeOrder;
    if (BasBW_Optimization::ReadIntegerVector(slab + ".PL3", Nk, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    std::vector<Restraint> restraints;
    if (!readRestraints(slab, N3, restraints, kShowFileName, &form)) return endStep();
    if (method == 4) {
        int32_t n = Nk;
        if (GLOBAL::ReadVector(slab + ".PC6", n, ContactPressures, kShowFileName, &form, false) != 0) return endStep();
    }
    if (subgrade &&
        BasBW_Optimization::ReadNodeVector(slab + ".PW1", Nk, SubgradeModuli, NodeOrder, kShowFileName, &form) != 0)
        return endStep();
    if (subgrade) refuseNegativeModuli(slab + ".PW1", SubgradeModuli, NodeOrder);
    std::vector<double> NodalArea, RelativeLoadSum;
    if (o.HasAddedSettlements) {
        int32_t count = 0;
        if (GLOBAL::ReadVector(slab + ".PL4", count, NodalArea, kShowFileName, &form, true) != 0) return endStep();
        if (count != Nk)
            throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(count) + " عقدة، ونظام المعادلات لعدد " +
                                                           std::to_string(Nk), dataPath(slab + ".PL4"));
        int32_t n = Nk;
        if (GLOBAL::ReadVector(slab + ".PF2", n, RelativeLoadSum, kShowFileName, &form, false) != 0) return endStep();
    }
    std::vector<PileNode> piles;
    if (o.BlnPiledRaft && !readPileNodes(slab, NodeOrder, piles, &form)) return endStep();
    PlateNet net;
    RigidMotionFix fix;
    if (method == 4 && !holdRigidMotions(slab, NodeOrder, restraints, net, fix, form)) return endStep();
    if (method == 4 && net.Nk != Nk)
        throw plat::VbError(plat::kErrDamagedFile, "الشبكة ذات " + std::to_string(net.Nk) + " عقدة، ونظام المعادلات لعدد " +
                                                       std::to_string(Nk), dataPath(slab + ".PL9"));
    const std::vector<double> loads = fix.free() ? fromFem(band.Q, N3) : std::vector<double>{};
    std::vector<SlabPart> parts;
    std::vector<double> unrestrained;  // the loads before the restraints
    std::vector<double> rowAbs;        // each row's magnitude of the whole symmetric matrix, before them
    // Supports, springs, piles and soil must hold every rigid motion of the slab;
    // under the conventional method that holds for a slab with supports or springs.
    if (method != 4) {
        PlateNet nodes;
        if (!readPlateNet(slab + ".PL9", nodes, false, kShowFileName, &form)) return endStep();
        if (nodes.Nk != Nk)
            throw plat::VbError(plat::kErrDamagedFile, "الشبكة ذات " + std::to_string(nodes.Nk) + " عقدة، ونظام المعادلات لعدد " +
                                                           std::to_string(Nk), dataPath(slab + ".PL9"));
        std::vector<int32_t> held;
        for (const Restraint& r : restraints) held.push_back(r.eq);
        std::vector<double> springs(static_cast<size_t>(N3) + 1, 0.0);
        if (subgrade) {
            // As the band took them: each element's area shared among its corners (".PL4").
            std::vector<double> area;
            int32_t count = 0;
            if (GLOBAL::ReadVector(slab + ".PL4", count, area, kShowFileName, &form, true) != 0) return endStep();
            if (count != Nk)
                throw plat::VbError(plat::kErrDamagedFile, "مساحات العقد لعدد " + std::to_string(count) +
                                                               " عقدة، ونظام المعادلات لعدد " + std::to_string(Nk),
                                    dataPath(slab + ".PL4"));
            for (int32_t n = 1; n <= Nk; ++n)
                springs[static_cast<size_t>(3 * n - 2)] = SubgradeModuli[static_cast<size_t>(n)] * area[static_cast<size_t>(n)];
            // A pile's node rests on the pile's spring in place of the soil's, as the band took it.
            if (o.BlnPiledRaft) {
                std::vector<double> pileStiffness;
                if (method == 8 || method == 9) {
                    int32_t np = static_cast<int32_t>(piles.size());
                    if (GLOBAL::ReadVector(slab + ".FKP", np, pileStiffness, kShowFileName, &form, false) != 0)
                        return endStep();
                }
                for (size_t k = 0; k < piles.size(); ++k)
                    springs[static_cast<size_t>(3 * piles[k].node - 2)] =
                        method == 3 ? piles[k].typeStiffness : pileStiffness.at(k + 1);
            }
        }
        if (o.BlnSystemWithSprings && !addSpringSupports(slab, NodeOrder, springs, form)) return endStep();
        SlabBandScan scan = scanSlabBand(nodes, band, springs);
        refuseDamagedSlabMatrix(slab, scan.residual, NodeOrder, subgrade ? slab + ".PW1" : std::string());
        parts = slabParts(nodes, scan.parts, held, springs);
        rowAbs = std::move(scan.rowAbs);
        for (const SlabPart& part : parts)
            if (part.free.free())
                throw rigidMotionFailure(slab, part.net, part.free, NodeOrder, part.nodes, parts.size() == 1);
        unrestrained = fromFem(band.Q, N3);
        // Springs so soft against the loads' moment that they would tilt a
        // part beyond a small rotation leave it practically free, as none would.
        for (const SlabPart& part : parts) {
            const SpringMotion m = springRigidMotion(part, unrestrained);
            if (!(m.tilt > kLargestRigidTilt)) continue;
            const std::string where =
                subgrade ? "معاملات رد فعل التربة في الملف '" + dataPath(slab + ".PW1") + "'"
                         : std::string("النوابض في الملف '") + dataPath(slab + ".P35") + "'";
            throw rigidMotionFailure(slab, part.net, part.unsupported, NodeOrder, part.nodes, parts.size() == 1,
                                     where + " لينة إلى حد أن الأحمال تميل البلاطة كجسم صلب بميل " + number(m.tilt) +
                                         " (هبوط حتى " + number(m.deflection * unitSettings().Unit_Length1Factor) +
                                         " " + unitSettings().Unit_Length1Symb +
                                         ")، أكبر من دوران صغير (ميل 1): البلاطة حرة الحركة عملياً في");
        }
    } else {
        if ((o.BlnSupportsBoundaryConditions || o.BlnSystemWithSprings) && fix.free())
            throw rigidMotionFailure(slab, net, fix, NodeOrder);
        std::vector<double> springs(static_cast<size_t>(N3) + 1, 0.0);
        if (o.BlnSystemWithSprings && !addSpringSupports(slab, NodeOrder, springs, form)) return endStep();
        refuseDamagedSlabMatrix(slab, net, band, springs, NodeOrder);
    }

    form.showWaitText("تكوين الشروط الحدية");
    vorna::FEM_Class fem;
    attachProgress(fem, form);
    // The restraints' stiffness against every rigid motion of every part was
    // measured above, not the pivots' share of the plate's stiffness, which
    // falls with the net's size and the slab's stiffness.
    const bool restraintsMeasured = method != 4;
    if (restraintsMeasured) fem.setMechanismRatio(0);
    const auto NF = static_cast<int32_t>(restraints.size());
    vorna::IntVector NS(NF);
    vorna::Vector AufL(NF);
    for (int32_t i = 1; i <= NF; ++i) {
        NS(i) = restraints[static_cast<size_t>(i - 1)].eq;
        AufL(i) = restraints[static_cast<size_t>(i - 1)].value;
    }
    if (fem.SetBoundaryToMatrix(band.Nw, NF, band.A, band.Q, AufL, NS)) return endStep();

    const auto startTime = Clock::now();
    form.firstStepSetting("حل نظام المعادلات الخطية!", N3);
    fem.setProgressMaximum(N3);
    std::vector<double> diagonal(static_cast<size_t>(N3) + 1, 0.0);
    for (int32_t i = 1; i <= N3; ++i) diagonal[static_cast<size_t>(i)] = std::fabs(band.A(i, 1));
    try {
        if (fem.SolveMatrix(band.Nw, N3, band.A, band.Q, true)) return endStep();
    } catch (const plat::VbError& e) {
        if (e.number() != plat::kErrDivisionByZero) throw;
        throw SingularSystem(plateMechanismText(slab, mechanismEquation(e.detail()), NodeOrder), "");
    }
    // Where supports, springs and soil hold every part of the slab, the system
    // is positive definite: a pivot that is not positive is one the elimination
    // lost to rounding. Else (a free plate held at a few nodes) a pivot reduced
    // to the rounding of a double leaves a mechanism: its unknown would be noise.
    for (int32_t i = 1; i <= N3; ++i) {
        const double d = diagonal[static_cast<size_t>(i)];
        const double pivot = band.A(i, 1);
        const bool lost = restraintsMeasured ? !(pivot > 0) : !(std::fabs(pivot) > kLostPivotRatio * d);
        if (d > 0 && lost) {
            // Every rigid motion is held: a matrix that is not positive definite
            // may as well be a damaged one.
            const std::string damaged = restraintsMeasured ? "؛ أو أن مصفوفة الصلابة في الملف '" + dataPath(slab + ".PF1") +
                                                                 "' تالفة، فنفذ خطوة \"" + solver::titleStepCaption(13) +
                                                                 "\" من جديد"
                                                           : "";
            throw SingularSystem(plateMechanismText(slab, i, NodeOrder) + damaged, "");
        }
    }

    if (fix.free()) {
        if (!loadsBalanced(slab, net, fix, loads, ContactPressures, form)) return endStep();
        // No soil stiffness fixes the rigid position of a slab under a given
        // pressure, and any plane added would invent one: the settlements are
        // the plate's own deformation about its mean plane (weighted by the
        // nodal areas), whichever nodes held it.
        std::vector<double> d = fromFem(band.Q, N3);
        removeRigidMotion(net, fix, cornerAreas(net), d);
        for (int32_t i = 1; i <= N3; ++i) band.Q(i) = d[static_cast<size_t>(i)];
    }
    if (!parts.empty()) {
        // Each part's rigid motions in balance with the loads through its springs.
        std::vector<double> d = fromFem(band.Q, N3);
        for (const SlabPart& part : parts) {
            const double imbalance = balanceRigidMotions(part, unrestrained, d, rowAbs);
            // A sound matrix stores no energy in a rigid motion but for the
            // rounding of its terms (measured below 1e-16 of their scale): a
            // larger imbalance means a matrix out of balance with its loads.
            if (imbalance > kRoundingImbalance) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%.3g", imbalance);
                const std::string springsText =
                    subgrade ? " ومع معاملات رد فعل التربة في الملف '" + dataPath(slab + ".PW1") + "'" : "";
                throw plat::VbError(plat::kErrDamagedFile,
                                    "مصفوفة الصلابة لا تتزن مع أحمالها" + springsText +
                                        ": عدم الاتزان في حركة الجسم الصلب يبلغ " + std::string(ratio) +
                                        " من مقدار حدود المصفوفة، وهو أكبر مما يفسره التقريب؛ نفذ خطوة \"" +
                                        solver::titleStepCaption(13) + "\" من جديد",
                                    dataPath(slab + ".PF1"));
            }
        }
        for (int32_t i = 1; i <= N3; ++i) band.Q(i) = d[static_cast<size_t>(i)];
    }
    for (int32_t p = 1; p <= Nk; ++p) Settlements[static_cast<size_t>(p)] = band.Q(3 * p - 2);
    for (int32_t p = 1; p <= Nk; ++p) {
        const auto i = static_cast<size_t>(p);
        if (method == 4) SubgradeModuli[i] = ContactPressures[i] / (Settlements[i] != 0 ? Settlements[i] : 1E-20);
        if (subgrade) ContactPressures[i] = SubgradeModuli[i] * Settlements[i];
        if (o.HasAddedSettlements) {
            if (NodalArea[i] == 0)
                throw plat::VbError(plat::kErrDivisionByZero, "العقدة " + std::to_string(p) + " مساحتها صفر",
                                    dataPath(slab + ".PL4"));
            ContactPressures[i] -= RelativeLoadSum[i] / NodalArea[i];
        }
    }
    if (o.BlnPiledRaft && subgrade)
        for (const PileNode& p : piles) ContactPressures[static_cast<size_t>(p.node)] = 0;

    GLOBAL::WriteVector(slab + ".PG1", N3, fromFem(band.Q, N3), false);
    if (method == 4) BasBW_Optimization::WriteResultNodeVector(slab + ".PW1", Nk, SubgradeModuli, NodeOrder);
    BasBW_Optimization::WriteResultNodeVector(slab + ".PH1", Nk, Settlements, NodeOrder);
    if (subgrade) BasBW_Optimization::WriteResultNodeVector(slab + ".PH2", Nk, ContactPressures, NodeOrder);
    form.computationTime(startTime);
}

}  // namespace BasBandMatrix

namespace matrices {

void refuseDamagedSlabMatrix(const std::string& slab, const PlateNet& net, const BandSystem& band,
                             const std::vector<double>& springs, const std::vector<int32_t>& NodeOrder,
                             const std::string& springsFile) {
    refuseDamagedSlabMatrix(slab, rigidMotionResidual(net, band, springs), NodeOrder, springsFile);
}

void refuseDamagedSlabMatrix(const std::string& slab, const RigidMotionResidual& r,
                             const std::vector<int32_t>& NodeOrder, const std::string& springsFile) {
    if (!(r.ratio > kRigidMotionResidual)) return;
    static const char* const freedoms[] = {"الهبوط الرأسي w", "الدوران dw/dx", "الدوران dw/dy"};
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.3g", r.ratio);
    const int32_t node = netNodeOf(NodeOrder, (r.equation + 2) / 3);
    throw plat::VbError(plat::kErrDamagedFile,
                        "مصفوفة الصلابة تالفة: حركة البلاطة كجسم صلب تعطي عند العقدة " + std::to_string(node) + " (" +
                            freedoms[(r.equation - 1) % 3] + ") قوة تبلغ " + ratio +
                            " من مقدار حدود صفها" +
                            (springsFile.empty() ? std::string()
                                                 : "، بعد طرح النوابض التي يعطيها الملفان '" + dataPath(springsFile) +
                                                       "' و'" + dataPath(slab + ".PL4") + "'") +
                            "، والمصفوفة السليمة لا تخزن طاقة في حركة الجسم الصلب إلا بقدر التقريب؛ نفذ خطوة \"" +
                            solver::titleStepCaption(13) + "\" من جديد",
                        dataPath(slab + ".PF1"));
}

}  // namespace matrices
