#include "solver/iteration/iteration_texts.h"

#include <cmath>
#include <cstdio>

#include "program_common/units/bas_units.h"
#include "solver/core/solver_state.h"

namespace BasIterationProcess::texts {

namespace {
std::string plain(double v) { return BasUnits::FormatValue(v, ""); }
std::string withUnit(const std::string& text) {
    std::string t = text;
    const size_t p = t.find("|1");
    if (p != std::string::npos) t.replace(p, 2, unitSettings().Unit_Length1Symb);
    return t;
}
}  // namespace

std::string formatSmallNo(double z) {
    if (z >= 1) return plain(z);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.11f", z);
    return buf;
}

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

std::string batchNoConvergence(const std::string& slab, int32_t cycle, double delta) {
    char change[64];
    std::snprintf(change, sizeof change, "%.4g", delta);
    return "لم تتقارب العملية التكرارية للبلاطة \"" + slab + "\": الدورة " + std::to_string(cycle) +
           "، آخر تغير للهبوط " + change + " m، الدقة " + BasUnits::FormatValue(iterationSettings().Accuracy, "") +
           " m؛ فشلت الخطوة.";
}

std::string mostCyclesReached(const std::string& slab, int32_t cycle, double delta) {
    char change[64], accuracy[64];
    std::snprintf(change, sizeof change, "%.4g", delta);
    std::snprintf(accuracy, sizeof accuracy, "%.4g", iterationSettings().Accuracy);
    return "لم تتقارب العملية التكرارية للبلاطة \"" + slab + "\" خلال " + std::to_string(cycle) +
           " دورة، أقصى عدد للدورات: آخر تغير للهبوط " + change + " m، والدقة المطلوبة " + accuracy +
           " m. النتائج ليست حلا؛ فشلت الخطوة.";
}

std::string accuracyReached(const std::string& slab, double accuracy, double reached) {
    char wanted[32], got[32];
    std::snprintf(wanted, sizeof wanted, "%.4g", accuracy);
    std::snprintf(got, sizeof got, "%.4g", reached);
    return "التحليل غير الخطي للبلاطة \"" + slab + "\": لا يسمح ملف الهبوط (سبعة أرقام) قرب قدرة التحمل القصوى " +
           "ببلوغ الدقة المطلوبة " + wanted + " m؛ الدقة التي بلغها الحساب " + got + " m.";
}

std::string loadAtCapacity(const std::string& qunPath, double load, double capacity) {
    return "الحمل " + BasUnits::FormatValue(load, "0.0") + " kN يبلغ قدرة التحمل القصوى للتربة تحت البلاطة " +
           BasUnits::FormatValue(capacity, "0.0") + " kN (الملف '" + qunPath +
           "'): لا حل للتحليل غير الخطي!";
}

std::string endCriterion(bool byAccuracy) {
    const IterationSettings& s = iterationSettings();
    if (!byAccuracy) return "إنتهاء الدورات التكرارية عند التكرار رقم = " + std::to_string(s.INr);
    return withUnit("إنتهاء الدورات التكرارية عند الدقة |1<= ") + plain(s.Accuracy * unitSettings().Unit_Length1Factor);
}

std::string noConvergenceExplanation(int32_t cycle, double accuracy, double delta, double deltaOld) {
    const double f = unitSettings().Unit_Length1Factor;
    return "التكرار رقم " + std::to_string(cycle - 1) + ": " + formatSmallNo(deltaOld * f) + ", التكرار رقم " +
           std::to_string(cycle) + ": " + formatSmallNo(delta * f) + withUnit(" |1, الدقة = ") + plain(accuracy * f);
}

}  // namespace BasIterationProcess::texts
