/*
 * Composes the Arabic messages and readouts of the iteration loops. Lengths arrive in metres and
 * forces in kN, and are scaled to the user's unit only here, so callers pass the values as
 * computed. The units, formats, data folder and mostly the accuracy are read from the shared
 * settings at each call; nothing is kept between calls. The functions only word a result: whether
 * a run goes on or fails is decided by the caller, whose decision must match the text chosen.
 */
#include "solver/iteration/iteration_texts.h"

#include <cmath>
#include <cstdio>

#include "program_common/units/bas_units.h"
#include "solver/core/solver_state.h"
#include "solver/core/step_registry.h"

namespace BasIterationProcess::texts {

namespace {
// Does no scaling; a caller that wants the user's unit multiplies first.
std::string plain(double v) { return BasUnits::FormatValue(v, ""); }
// A length (m) of the computation in the user's unit, four significant digits.
std::string length(double metres) {
    // Significant digits rather than decimals keep tiny changes readable: 0.0123456 m at a factor
    // of 100 gives 1.235.
    char t[64];
    std::snprintf(t, sizeof t, "%.4g", metres * unitSettings().Unit_Length1Factor);
    return std::string(t) + " " + unitSettings().Unit_Length1Symb;
}
// A force in the user's unit and format of loads.
std::string force(double kN) {
    return BasUnits::FormatComputed(kN * unitSettings().Unit_Force1Factor, numberFormats().format[NumberFormats::Loads]) +
           " " + unitSettings().Unit_Force1Symb;
}
// The slab and the file of its settlements, which the cycles compare.
std::string slabAndFile(const std::string& slab) {
    // No separator is put between folder and slab name, so DataDir has to end with its own.
    return "\"" + slab + "\" (ملف الهبوط '" + solverProject().DataDir + slab + ".PH1')";
}
// Puts the length symbol in place of the first "|1" only; text without the marker comes back
// unchanged. With the symbol cm, "|1<= " becomes "cm<= ".
std::string withUnit(const std::string& text) {
    std::string t = text;
    const size_t p = t.find("|1");
    if (p != std::string::npos) t.replace(p, 2, unitSettings().Unit_Length1Symb);
    return t;
}
}  // namespace

// Below 1 the number is written with eleven fixed decimals and no exponent: 0.000012 gives
// 0.00001200000. Anything under half of the last decimal shows as zero.
std::string formatSmallNo(double z) {
    if (z >= 1) return plain(z);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.11f", z);
    return buf;
}

std::string stepCount(int cycle, int limit, bool statusBar) {
    return std::string(statusBar ? "  " : "") + solver::stepCountText(cycle, limit);
}

// Hours are not wrapped at a day: 3725 s gives 01:02:05 and 100 hours give 100:00:00. EndCycle
// moves the start on by the time a run was held, so that pauses do not count.
std::string elapsed(std::chrono::steady_clock::time_point start) {
    const auto s = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

std::string stopQuestion(int32_t cycle, double delta) {
    return "إنهاء لعملية التكرار عند التكرار رقم = " + std::to_string(cycle) + withUnit(" و الدقة  |1 = ") +
           formatSmallNo(delta * unitSettings().Unit_Length1Factor);
}

// The one message here that announces a run going on without convergence; EndCycle sends it once,
// at the first growth of the change.
std::string batchNoConvergence(const std::string& slab, int32_t cycle, double delta) {
    return "لم تتقارب العملية التكرارية للبلاطة " + slabAndFile(slab) + ": الدورة " + std::to_string(cycle) +
           "، آخر تغير للهبوط " + length(delta) + "، الدقة " + length(iterationSettings().Accuracy) +
           "؛ يستمر التكرار كما يستمر بزر المتابعة حتى يبلغ الدقة.";
}

// The cycles without progress are counted from the smallest change: cycle 62 with its smallest in
// cycle 12 reports 50, the count at which EndCycle gives up.
std::string batchStalled(const std::string& slab, int32_t cycle, double delta, double smallest, int32_t smallestCycle) {
    return "لم تتقارب العملية التكرارية للبلاطة " + slabAndFile(slab) + ": الدورة " + std::to_string(cycle) +
           "، آخر تغير للهبوط " + length(delta) + "، ولم يصغر التغير عن " + length(smallest) + " (الدورة " +
           std::to_string(smallestCycle) + ") خلال " + std::to_string(cycle - smallestCycle) +
           " دورة، والدقة " + length(iterationSettings().Accuracy) + ". النتائج ليست حلا؛ فشلت الخطوة.";
}

std::string mostCyclesReached(const std::string& slab, int32_t cycle, double delta) {
    return "لم تتقارب العملية التكرارية للبلاطة " + slabAndFile(slab) + " خلال " + std::to_string(cycle) +
           " دورة، أقصى عدد للدورات: آخر تغير للهبوط " + length(delta) + "، والدقة المطلوبة " +
           length(iterationSettings().Accuracy) + ". النتائج ليست حلا؛ فشلت الخطوة.";
}

// The text states that the change grew in the last cycle asked for; this is not checked here, so
// the caller must have found it.
std::string pilesDiverged(const std::string& slab, int32_t cycle, double delta) {
    return "لم تتقارب الخوازيق والبلاطة " + slabAndFile(slab) + " في التحليل غير الخطي: الدورة " + std::to_string(cycle) +
           "، آخر دورة مطلوبة، زاد فيها تغير الهبوط إلى " + length(delta) + "، والدقة " +
           length(iterationSettings().Accuracy) + ". النتائج ليست حلا؛ فشلت الخطوة.";
}

// The modulus is printed unscaled because the text names kN/m3 itself, whatever units the user has
// chosen.
std::string pileModulusRefused(const std::string& slab, int32_t cycle, int32_t pile, double modulus,
                               const std::string& pilFile) {
    return "الخازوق " + std::to_string(pile) + " ('" + pilFile + "') تحت البلاطة " + slabAndFile(slab) + "، الدورة " +
           std::to_string(cycle) + ": معامل رد الفعل " + plain(modulus) +
           " كن/م3 ليس موجبا، فلا يحمل الخازوق عقدته الهابطة. فشلت الخطوة.";
}

// The resolution must be in metres like delta, as it is when taken from an ErrorEstimate fed with
// settlements.
std::string beyondResolution(const std::string& slab, int32_t cycle, double delta, double resolution) {
    return "لم تتقارب العملية التكرارية للبلاطة " + slabAndFile(slab) + ": الدورة " + std::to_string(cycle) +
           "، آخر تغير للهبوط " + length(delta) + "؛ الدقة المطلوبة " + length(iterationSettings().Accuracy) +
           " أدق من دقة أرقام الهبوط " + length(resolution) + ". النتائج ليست حلا؛ فشلت الخطوة.";
}

// A notice, not a failure: it gives the accuracy reached beside the one wanted, which comes as an
// argument and not from the settings.
std::string accuracyReached(const std::string& slab, double accuracy, double reached) {
    return "التحليل غير الخطي للبلاطة " + slabAndFile(slab) + ": لا يسمح ملف الهبوط (سبعة أرقام) قرب قدرة التحمل القصوى " +
           "ببلوغ الدقة المطلوبة " + length(accuracy) + "؛ الدقة التي بلغها الحساب " + length(reached) + ".";
}

// Both forces pass through the same factor and format, so the two numbers can be compared
// directly.
std::string loadAtCapacity(const std::string& qunPath, double load, double capacity) {
    return "الحمل " + force(load) + " يبلغ قدرة التحمل القصوى للتربة تحت البلاطة " + force(capacity) +
           " (الملف '" + qunPath + "'): لا حل للتحليل غير الخطي!";
}

std::string endCriterion(bool byAccuracy) {
    const IterationSettings& s = iterationSettings();
    if (!byAccuracy) return "إنتهاء الدورات التكرارية عند التكرار رقم = " + std::to_string(s.INr);
    return withUnit("إنتهاء الدورات التكرارية عند الدقة |1<= ") + plain(s.Accuracy * unitSettings().Unit_Length1Factor);
}

// deltaOld is labelled with cycle - 1, so this needs a cycle above 1 and a deltaOld not yet
// overwritten by delta; EndCycle keeps to both. In cycle 3 it lists the changes of cycles 2 and 3.
std::string noConvergenceExplanation(int32_t cycle, double accuracy, double delta, double deltaOld) {
    const double f = unitSettings().Unit_Length1Factor;
    const std::string unit = " " + unitSettings().Unit_Length1Symb;
    return "التكرار رقم " + std::to_string(cycle - 1) + ": " + formatSmallNo(deltaOld * f) + unit + ", التكرار رقم " +
           std::to_string(cycle) + ": " + formatSmallNo(delta * f) + unit + ", الدقة = " + plain(accuracy * f) + unit;
}

}  // namespace BasIterationProcess::texts
