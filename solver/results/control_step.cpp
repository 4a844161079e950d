/*
 * Runs the result step and accepts its results only if each slab's contact forces and reactions
 * balance its loads. runResultStep fills the shared control sums, turns them into text during a
 * calculate-all run, then tests them with unbalancedSlab; a miss refuses the results and ends with
 * ExitWithoutSaving. removeNegativePressuresRound runs between two rounds and leaves a flag that
 * makes the next result step keep its cycle count and use the looser removal tolerance. The
 * vectors of the sums are read from index 1, one entry per slab.
 */
#include "solver/results/control_step.h"

#include <charconv>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <vector>

#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"
#include "solver/core/file_helpers.h"
#include "solver/core/result_guard.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"
#include "solver/results/negative_pressure.h"

namespace BasControl {
namespace {
// True between a removal that asked for another round and that round.
bool removalRoundPending = false;
}  // namespace

// Callers share this one object: runResultStep clears it at the start of each round, so a
// reference kept from an earlier round shows the new values.
ControlSums& lastControlSums() {
    static ControlSums sums;
    return sums;
}

namespace {

// One equilibrium condition of a slab. load and contact are the signed resultants compared with
// each other; the two scales size the rounding allowance, since resultants near zero say nothing
// about the size of their terms.
struct BalanceLine {
    BalanceKind kind;
    const char* name;
    double load, contact, loadScale, contactScale, allowedMiss;  // allowedMiss: iteration and removal
};

// V comes first, so a slab that misses several balances is reported by its vertical force. A
// vector too short for slab k counts as 0, so optional sums may stay empty.
std::vector<BalanceLine> balanceLines(const ControlSums& sums, size_t k) {
    auto at = [k](const std::vector<double>& v) { return k < v.size() ? v[k] : 0.0; };
    return {{kBalanceV, "V", at(sums.TotalLoad), at(sums.TotalContactForce), at(sums.LoadScale),
             at(sums.ContactScale), at(sums.IterationMiss) + at(sums.RemovalMiss)},
            {kBalanceMx, "Mx", at(sums.MxLoads), at(sums.MxContact), at(sums.MxLoadScale),
             at(sums.MxContactScale), at(sums.MxIterationMiss) + at(sums.MxRemovalMiss)},
            {kBalanceMy, "My", at(sums.MyLoads), at(sums.MyContact), at(sums.MyLoadScale),
             at(sums.MyContactScale), at(sums.MyIterationMiss) + at(sums.MyRemovalMiss)}};
}

// A number to `digits` significant digits with a decimal point, whatever the
// locale (the messages of a batch run are read by scripts too).
std::string cNumber(double value, int digits = 6) {
    char number[64];
    // to_chars writes no terminating zero, so the string is built up to r.ptr. With 6 digits
    // 1234567 becomes 1.23457e+06.
    const auto r = std::to_chars(number, number + sizeof number, value, std::chars_format::general, digits);
    return std::string(number, r.ptr);
}

// A force (kN) or a moment (kN.m) of the computation in the user's unit.
std::string valueText(double value, bool moment, int digits) {
    const UnitSettings& u = unitSettings();
    const double factor = moment ? BasUnits::GetUnitFactor(2) : u.Unit_Force1Factor;
    const std::string symbol = moment ? BasUnits::GetUnitSymbol(2) : u.Unit_Force1Symb;
    return cNumber(value * factor, digits) + " " + symbol;
}
std::string forceText(double value, int digits = 6) { return valueText(value, false, digits); }
std::string momentText(double value, int digits = 6) { return valueText(value, true, digits); }

// What the iteration's accuracy allows a balance to miss, as the check line says it.
std::string iterationAllowanceText(const ControlSums& sums, size_t k) {
    auto at = [k](const std::vector<double>& v) { return k < v.size() ? v[k] : 0.0; };
    // Empty when no iteration allowance is positive, so callers can append the result
    // unconditionally.
    if (!(at(sums.IterationMiss) > 0 || at(sums.MxIterationMiss) > 0 || at(sums.MyIterationMiss) > 0)) return {};
    const UnitSettings& u = unitSettings();
    const std::string accuracy = cNumber(iterationSettings().Accuracy * u.Unit_Length1Factor);
    return "؛ يسمح التكرار بدقة " + accuracy + " " + u.Unit_Length1Symb + " بفرق V حتى " +
           forceText(at(sums.IterationMiss)) + " وMx حتى " + momentText(at(sums.MxIterationMiss)) + " وMy حتى " +
           momentText(at(sums.MyIterationMiss));
}

// Bit mask of the BalanceKind values slab k has to satisfy; without an entry for the slab all of
// them are tested.
int32_t balancesOf(const ControlSums& sums, size_t k) { return k < sums.Balances.size() ? sums.Balances[k] : kAllBalances; }

}  // namespace

std::string controlSumsText(const ControlSums& sums) {
    std::string text;
    for (int32_t i = 1; i <= sums.count(); ++i) {
        const auto k = static_cast<size_t>(i);
        text += "البلاطة " + std::to_string(i) + ": V = " + forceText(sums.TotalLoad[k]) +
                "، ضغوط التلامس وردود الأفعال = " + forceText(sums.TotalContactForce[k]);
        // The moments the slab keeps, loads against contact forces and reactions.
        for (const BalanceLine& b : balanceLines(sums, k)) {
            // V already opens the line, and a moment outside the slab's mask is not expected to
            // balance, so showing it would mislead.
            if (b.kind == kBalanceV || !(balancesOf(sums, k) & b.kind)) continue;
            // Printed without a unit because the contact moment after the slash carries the same
            // one.
            const std::string load = cNumber(b.load * BasUnits::GetUnitFactor(2));
            text += std::string("؛ ") + b.name + " = " + load + " / " + momentText(b.contact);
        }
        if (k < sums.PileForce.size() && sums.PileForce[k] != 0)
            text += "؛ منها قوى الخوازيق = " + forceText(sums.PileForce[k]);
        if (k < sums.SpringsAfterLiftOff.size() && sums.SpringsAfterLiftOff[k]) text += std::string("؛ ") + kSpringsAfterLiftOffText;
        text += iterationAllowanceText(sums, k);
        text += "\n";
    }
    return text;
}

std::string unbalancedSlab(const ControlSums& sums, double tolerance, int32_t* slabNumber) {
    for (int32_t i = 1; i <= sums.count(); ++i) {
        const auto k = static_cast<size_t>(i);
        // The slab's own rounding share may widen the tolerance, but only up to
        // kControlToleranceLimit: a share of 0.02 counts as 0.001.
        const double rounding = k < sums.RoundingShare.size() ? std::min(sums.RoundingShare[k], kControlToleranceLimit) : 0;
        const double share = std::max(tolerance, rounding);
        // An extent that is missing or not finite becomes 0, which leaves the moment limit to the
        // moments' own size.
        const double extent = k < sums.Extent.size() && std::isfinite(sums.Extent[k]) ? sums.Extent[k] : 0.0;
        const double forces = std::max(k < sums.LoadScale.size() ? sums.LoadScale[k] : 0.0, std::fabs(sums.TotalLoad[k]));
        for (const BalanceLine& b : balanceLines(sums, k)) {
            if (!(balancesOf(sums, k) & b.kind)) continue;
            // Measured on the sums of the absolute terms: loads that sum to
            // zero balance to the rounding of their terms.
            const double scale =
                std::max({b.loadScale, b.contactScale, std::fabs(b.load), std::fabs(b.contact)});
            // With V loads of 1000, no allowances and a share of 1e-6, about 0.001 may be missing:
            // a contact sum of 1000.0005 passes, 1000.002 is refused.
            const double miss = std::fabs(b.load - b.contact);
            // However large the contact terms (reactions forced far beyond the
            // loads), the miss stays within a small share of the loads: their
            // forces, their moments no smaller than the forces times the
            // slab's extent (a moment resultant near zero balances too).
            const double loads = b.kind == kBalanceV ? forces : std::max({b.loadScale, std::fabs(b.load), forces * extent});
            // Caps the first test when the contact terms are huge: with a contact scale of 1e7 a
            // share of 1e-6 would let 10 pass, but loads of 1000 without allowances limit the miss
            // to 1. For a moment, forces of 1000 and an extent of 10 give a limit of at least 10,
            // even if the load moment is 0.
            const double loadsLimit =
                kControlToleranceLimit * loads + std::min(b.allowedMiss, kIterationAllowanceShare * loads);
            // Both limits must hold. The finite checks are needed because a comparison with NaN is
            // false, as is infinity > infinity, so such sums would otherwise pass as balanced.
            if (!(miss > share * scale + b.allowedMiss) && !(miss > loadsLimit) && std::isfinite(b.contact) &&
                std::isfinite(b.load))
                continue;
            // Written only on a miss; when every slab balances the caller's value stays as it was.
            if (slabNumber) *slabNumber = i;
            const std::string slab = "البلاطة " + std::to_string(i) + ": ";
            const std::string allowance = iterationAllowanceText(sums, k);
            // Nine digits, because at six 1000 and 1000.002 would both read 1000 and the refusal
            // would show no difference.
            if (b.kind == kBalanceV)
                return slab + "V = " + forceText(b.load, 9) + "، مجموع ضغوط التلامس وردود الأفعال = " +
                       forceText(b.contact, 9) + allowance;
            return slab + "عزم الأحمال " + b.name + " = " + momentText(b.load, 9) +
                   "، وعزم ضغوط التلامس وردود الأفعال = " + momentText(b.contact, 9) + allowance;
        }
    }
    return {};
}

void runResultStep(StepContext& form) {
    const auto start = std::chrono::steady_clock::now();
    // A round that follows a removal keeps the count, so the cycles of one calculation add up; any
    // other run starts from 0.
    if (!removalRoundPending) BasNegativePressur::negativePressureSums().NegativePressureCycles = 0;
    // After a removal of tension the pressures balance to the removal's own stop share.
    const double tolerance = removalRoundPending ? kRemovalTolerance : kControlTolerance;
    // Cleared only after the tolerance is chosen, and before the computation, so a failing round
    // cannot hand the looser tolerance to a later run.
    removalRoundPending = false;
    ControlSums& sums = lastControlSums();
    sums = ControlSums{};
    try {
        ComputeResults(sums, form);
    } catch (...) {
        GLOBAL::HandleStepError();
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
        return;
    }
    // ComputeResults can also end the step through the exit state without throwing; its sums are
    // then not judged.
    if (solver::exitState() == SolvingState::ExitWithoutSaving) {
        form.unload();
        return;
    }
    // Stored before the balance test, so the text of a refused solution is available too.
    if (solverProject().CalculateAllRunning) solver::setControlSumsText(controlSumsText(sums));
    // A solution whose reactions miss its loads is no result.
    int32_t slabNumber = 0;
    const std::string unbalanced = unbalancedSlab(sums, tolerance, &slabNumber);
    if (!unbalanced.empty()) {
        solver::refuseResults();
        const SolverProjectState& p = solverProject();
        std::string files;
        // Slab numbers start at 1, and so does their use as an index into SlabNames; without a
        // valid number the message leaves out the file names.
        if (slabNumber >= 1 && static_cast<size_t>(slabNumber) < p.SlabNames.size()) {
            const std::string base = p.DataDir + p.SlabNames[static_cast<size_t>(slabNumber)];
            files = "\rالأحمال من الملفات '" + base + ".PC5' و'" + base + ".PC7' و'" + base + ".PC8'، والحل من الملفات '" +
                    base + ".PG1' و'" + base + ".PH2' و'" + base + ".PL4'" +
                    (slabOptions().SubgradeMethod ? " و'" + base + ".PW1'" : std::string()) +
                    ": أحدها تالف أو من حساب آخر";
        }
        plat::msgBox("الحل غير متوازن: مجموع ضغوط التلامس وردود الأفعال لا يساوي الأحمال!\r\r" + unbalanced + files +
                         "\r" + p.DataDir + p.Proda,
                     plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, form.title());
        solver::setExitState(SolvingState::ExitWithoutSaving);
        form.unload();
        return;
    }
    // Reached only when every required balance holds.
    solver::resultsChecked();
    form.computationTime(start);
}

// Returns the cycles reported by the removal; nonzero marks the next result step as a removal
// round. An error is reported here, not passed on, and gives 0 with ExitWithoutSaving set, so a
// caller must look at the exit state to tell it from nothing left to remove.
int removeNegativePressuresRound(StepContext& form) {
    int cycles = 0;
    try {
        cycles = BasNegativePressur::RemoveNegativePressures(form);
    } catch (...) {
        GLOBAL::HandleStepError();
        BasNegativePressur::negativePressureSums().NegativePressureCycles = 0;
        solver::setExitState(SolvingState::ExitWithoutSaving);
        cycles = 0;
    }
    removalRoundPending = cycles != 0;
    return cycles;
}

}  // namespace BasControl
