#pragma once
// The iteration window's texts and the number texts of its grid and questions.
#include <chrono>
#include <cstdint>
#include <string>

namespace BasIterationProcess::texts {

inline constexpr const char* kRunning = "إنجاز العملية التكرارية!";
inline constexpr const char* kPleaseWait = "من فضلك انتظر!";
inline constexpr const char* kPaused = "إيقاف مؤقت لعملية التكرار!";
inline constexpr const char* kEndTitle = "إنهاء لعملية التكرار";
inline constexpr const char* kEndTitleNonlinear = "إنهاء لعملية التكرار!";
inline constexpr const char* kConvergenceTest = "اختبار التقارب";
inline constexpr const char* kNoConvergence = "لم يحدث تقارب في الخطوة الأخيرة!";
inline constexpr const char* kConverged = "التوصل للتقارب";
inline constexpr const char* kIterationSteps = "تنفيذ الخطوات التكرارية!";
inline constexpr const char* kCalculations = "تنفيذ العمليات الحسابية!";
inline constexpr const char* kBandWidth = "تحديد عرض المحدد المسموح!";

// Z >= 1 as its plain text, smaller values with eleven decimals.
std::string formatSmallNo(double z);
// The iteration of slab (or system) ran its most cycles without reaching the accuracy.
std::string mostCyclesReached(const std::string& slab, int32_t cycle, double delta);
// The cycles of a piled raft ran out while the change of the settlements grew.
std::string pilesDiverged(const std::string& slab, int32_t cycle, double delta);
// A pile's secant modulus that cannot hold its settling node (kN/m3).
std::string pileModulusRefused(const std::string& slab, int32_t cycle, int32_t pile, double modulus,
                               const std::string& pilFile);
// "ن = cycle من limit خطوة", after two blanks for the status bar.
std::string stepCount(int cycle, int limit, bool statusBar = false);
// hh:mm:ss since start.
std::string elapsed(std::chrono::steady_clock::time_point start);
// "إنهاء لعملية التكرار عند التكرار رقم = n و الدقة  [m] = d".
std::string stopQuestion(int32_t cycle, double delta);
// The end of a run without a user that stopped converging: the slab, the cycle and its change.
std::string batchNoConvergence(const std::string& slab, int32_t cycle, double delta);
// The end of such a run whose change stopped falling: the slab, the cycle, its change and the smallest.
std::string batchStalled(const std::string& slab, int32_t cycle, double delta, double smallest, int32_t smallestCycle);
// The accuracy asked lies below the resolution of the settlements: the slab, the cycle, its change.
std::string beyondResolution(const std::string& slab, int32_t cycle, double delta, double resolution);
// The refusal of a load at or above the capacity of the soil (".QUN" named).
std::string loadAtCapacity(const std::string& qunPath, double load, double capacity);
// The nonlinear soil ended where the settlement file's digits end, short of the accuracy asked for.
std::string accuracyReached(const std::string& slab, double accuracy, double reached);
// The end criterion of the running layout.
std::string endCriterion(bool byAccuracy);
// The explanation of the no-convergence dialog (cycle numbers, differences, accuracy).
std::string noConvergenceExplanation(int32_t cycle, double accuracy, double delta, double deltaOld);

}  // namespace BasIterationProcess::texts
