/*
 * Keeps the fixed facts about the numbered steps of a calculation and the objects that run them.
 * The item number ties everything together: it is the index into the captions, into the offer
 * flags and into the window kinds, and the key under which an executor is stored. A StepContext is
 * handed to the running executor and passes its progress, its stop polling and its end on to
 * plat::interaction() and to the solver's exit state. A step reports through it in a fixed order:
 * firstStepSetting, then progress values, then computationTime.
 */
#include "solver/core/step_registry.h"

#include <cstdio>
#include <initializer_list>

#include "analysis/services/vorna_class.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace solver {
namespace {

// The position in this table is the item number, so inserting or moving a row shifts the meaning
// of the numbers in stepWindowKind and offeredSteps as well.
const std::array<std::string, kStepItemCount> kStoredCaptions = {
    "|1تجميع متجه الأحمال",
    "|1إعداد الحساب",
    "تحديد أق|1صى قدرة لتحمل التربة",
    "تحديد ال|1عمق الفعال",
    "تحديد معامل |1رد فعل التربة",
    "تحديد معاملات الـمرو|1نة للخوازيق",
    "تحديد معاملات الـمرو|1نة للتربة",
    "|1تحديد معاملات الـمرونة لنظام من البلاطات",
    "تجميع مص|1فوفة الـصلابة للتربة",
    "ت|1أثير الأساسات المجاورة على الهبوط",
    "تأثير الت|1غير في درجة الحرارة على البلاطة",
    "تأثير ال|1هبوط الإضافي على البلاطة",
    "تجميع مصفوفة الـصلابة لل|1كمرات",
    "تجميع مصفوفة الـصلابة لل|1بلاطة",
    "حل ن|1ظام المعادلات الخطية - مصفوفة غير متماثلة",
    "حل ن|1ظام المعادلات الخطية - مصفوفة محددة",
    "|1إجراء التكرار",
    "حل البلاطة الجاس|1ئة",
    "حل الأساس ال|1طيع",
    "إجراء التحليل الغير |1خطي",
    "إجراء التحليل الغير |1خطي لاساس لبشة خازوقية",
    "تحديد الت|1شوه، القوى الداخلية، ضغوط التلامس",
    "تحديد الت|1شوه، ضغوط التلامس",
    "تحديد الت|1شوه، القوي الداخلية",
    " تصميم ال|1بلاطة",
    "تحديد الإزاحات، الإجهادات والانف|1عالات في التربة",
    "|1تحليل إطار مستوى",
    "|1تحليل إجهادات مستوى",
    "-",
    "حساب الك|1ل",
};

bool among(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t s : set)
        if (v == s) return true;
    return false;
}

// Replaces the first marker and leaves a caption without one as it is. The marker is plain ASCII,
// so cutting its two bytes cannot split an Arabic letter in UTF-8.
std::string replaceMarker(const std::string& caption, const std::string& with) {
    const size_t p = caption.find("|1");
    if (p == std::string::npos) return caption;
    std::string out = caption;
    out.replace(p, 2, with);
    return out;
}

}  // namespace

const std::string& storedStepCaption(int item) {
    // The function returns a reference, so an item out of range needs an empty string that
    // outlives the call.
    static const std::string empty;
    if (item < 0 || item >= kStepItemCount) return empty;
    return kStoredCaptions[item];
}

std::string menuStepCaption(int item) { return replaceMarker(storedStepCaption(item), "&"); }
std::string titleStepCaption(int item) { return replaceMarker(storedStepCaption(item), ""); }

int stepItemOfCaption(const std::string& caption) {
    for (int i = 0; i < kStepItemCount; ++i)
        if (i != kSeparatorItem && menuStepCaption(i) == caption) return i;
    return -1;
}

// The narrow ranges are tested first because 1..27 contains them: item 17 gives Iteration, item 24
// falls through to Calculation, and 28, 29 or a negative item gives None.
StepWindowKind stepWindowKind(int item) {
    if (item == 0) return StepWindowKind::LoadVector;
    if (item >= 16 && item <= 20) return StepWindowKind::Iteration;
    if (item >= 21 && item <= 23) return StepWindowKind::Control;
    if (item >= 1 && item <= 27) return StepWindowKind::Calculation;
    return StepWindowKind::None;
}

std::array<bool, kStepItemCount> offeredSteps(const SlabOptions& o, bool isolatedSlab) {
    std::array<bool, kStepItemCount> s{};
    const int32_t m = o.MethodNo;
    s[0] = !among(m, {21, 22});
    s[1] = among(m, {21, 22});
    s[2] = o.BlnNonlinearSoil;
    s[3] = o.BlnLimitDepth;
    s[4] = o.SubgradeMethod;
    s[5] = o.BlnPiledRaft && kalfiles::methodAnalysesPiledRaft(m);
    s[6] = (o.LayeredSoilModel || o.HalfSpaceModel) && !o.SubgradeMethod && m != 4;
    s[7] = !isolatedSlab;
    s[8] = among(m, {1, 2, 5, 7, 17, 19}) ||
           (among(m, {6, 12, 13, 18, 20}) && (o.BlnExternalSlabs || o.BlnAdditionalSettlement));
    s[9] = o.BlnExternalSlabs;
    s[10] = o.BlnTemperatureChange;
    s[11] = o.BlnAdditionalSettlement;
    s[12] = o.BlnSlabWithGirders && kalfiles::methodTakesGirders(m);
    // This condition is the union of the two below it, so the assembly is offered exactly when at
    // least one of the solutions 14 and 15 is.
    s[13] = among(m, {1, 2, 4, 15, 16}) || o.SubgradeMethod;
    s[14] = among(m, {1, 2});
    s[15] = among(m, {4, 15, 16}) || o.SubgradeMethod;
    s[16] = among(m, {5, 6, 17, 18}) || !isolatedSlab;
    s[17] = isolatedSlab && among(m, {7, 19});
    s[18] = isolatedSlab && among(m, {13, 20});
    s[19] = o.BlnNonlinearSoil;
    s[20] = o.BlnPiledRaftNonlinear;
    // Set before 21 and 23 because both test it; at most one of the three is offered. Method 7
    // with an isolated slab gives 22, method 15 with an isolated slab gives 23, and method 1 with
    // an isolated slab gives 21.
    s[22] = (o.SystemMethodNo == 12 && !isolatedSlab) || (isolatedSlab && among(m, {7, 13, 19, 20}));
    s[21] = !s[22] && !among(m, {15, 16, 21, 22});
    s[23] = !s[22] && among(m, {15, 16});
    s[24] = o.BlnConcreteDesign;
    s[25] = o.BlnSoilDisplacements || o.BlnSoilStresses || o.BlnSoilStrains;
    s[26] = m == 21;
    s[27] = m == 22;
    s[28] = true;
    s[29] = true;
    return s;
}

}  // namespace solver

StepContext::StepContext(int item, std::string caption) : item_(item), caption_(std::move(caption)) {}

std::string StepContext::title() const {
    std::string t = caption_;
    const size_t p = t.find('&');
    if (p != std::string::npos) t.erase(p, 1);
    return t;
}

void StepContext::firstStepSetting(const std::string& text, int maximum) {
    progressMaximum_ = maximum;
    // The count shown last starts again at 0, so a first value of 0 writes nothing to the status
    // bar.
    shownStepCount_ = 0;
    plat::interaction().beginWait(title(), text, maximum);
}

void StepContext::progressBarValue(int value) {
    plat::interaction().setWaitProgress(value);
    showStepCount(value, progressMaximum_);
}

void StepContext::showStepCount(int value, int maximum) {
    if (maximum <= 0) return;
    // -1 stands for a cleared text. With a maximum of 10, value 5 shows the count, 10 clears it,
    // and a repeated value returns early without touching the status bar.
    const int shown = value >= maximum ? -1 : value;
    if (shown == shownStepCount_) return;
    shownStepCount_ = shown;
    plat::interaction().setStatusText(shown < 0 ? std::string() : "  " + solver::stepCountText(value, maximum));
}

bool StepContext::activateDoEvents() {
    // A cancel in the wait display is turned into the exit state and the request flag first, so
    // that the call below already finds them set.
    if (plat::interaction().waitCancelled()) {
        solver::setExitState(SolvingState::ExitWithoutSaving);
        VORNAClass::CancelRequested = true;
    }
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void StepContext::computationTime(std::chrono::steady_clock::time_point start) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f s", seconds);
    timeText_ = buf;
    plat::interaction().endWait();
    solver::setExitState(SolvingState::EndSolving);
}

namespace solver {
bool activateDoEvents(StepContext* form) {
    if (form) return form->activateDoEvents();
    return VORNAClass::ActivateDoEvents();
}

std::string stepCountText(int value, int maximum) {
    return "ن = " + std::to_string(value) + " من " + std::to_string(maximum) + " خطوة";
}
}  // namespace solver

void StepRegistry::add(int item, StepExecutor executor) { executors_[item] = std::move(executor); }

bool StepRegistry::has(int item) const { return find(item) != nullptr; }

// An item registered with an empty function counts as not registered, so a caller never gets a
// pointer it cannot call. The pointer leads into the map: a later add for the same item changes
// what it points to.
const StepExecutor* StepRegistry::find(int item) const {
    auto it = executors_.find(item);
    return it == executors_.end() || !it->second ? nullptr : &it->second;
}
