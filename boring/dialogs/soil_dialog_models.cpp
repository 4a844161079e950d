/*
 * Backs the main soil data dialog, the groundwater depth dialog and the number format check
 * without any window. Each Load turns stored values into box texts and keeps the value box behind
 * every text; Ok reads the texts back through those boxes, so Load has to run first. Ok stores
 * only after its last check has passed. Acceptance is reported both by the return value and by
 * ClsKalder::chooseControl, which the two dialogs share.
 */
#include "boring/dialogs/soil_dialog_models.h"

#include <algorithm>

#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

// Right alignment and right-to-left reading suit the Arabic message texts.
constexpr int kInfo = plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

// "No limit" (1E+38) as the unit shown says it, lowered only where the
// stored metres would pass the largest single-precision number.
double NoLimitShown(double factor) { return std::min(1e38, ShownLimits({0, 1e38}, factor).second); }

}  // namespace

const std::array<const char*, 5>& FrmMainSoilDataModel::FactorCaptions() {
    static const std::array<const char*, 5> c = {"المواصفات الألمانية DIN 1054", "المواصفات الأوروبية EC 7",
                                                 "المواصفات المصرية ECP", "ترزاجي", "ميرهوف"};
    return c;
}

const std::array<const char*, 3>& FrmMainSoilDataModel::CoefficientiiCaptions() {
    static const std::array<const char*, 3> c = {
        "النقطة المميزة للمساحة المحملة، حيث يتساوى عندها الهبوط الجاسئ مع الهبوط الطيع",
        "النقطة المتوسطة للمساحة المحملة، حيث يحدث عندها أقصى هبوط", "العقدة i"};
    return c;
}

const std::array<const char*, 2>& FrmMainSoilDataModel::CoefficientijCaptions() {
    static const std::array<const char*, 2> c = {"حمل مركز عند العقدة j", "حمل موزع عند العقدة j"};
    return c;
}

std::string FrmMainSoilDataModel::Caption() { return ClsKalder::ResolveString("المعطيات الرئي|1سية للتربة"); }

// Fills the boxes in the display unit and selects the option buttons. A code outside its known set
// leaves the choice at -1, and Ok then keeps that code as it was.
void FrmMainSoilDataModel::Load(const kalfiles::BoringData& d) {
    const double length = units_.LengthFactor;
    // Each box holds 7 characters: a longer text is the value rounded to what
    // fits, and a box left so still hands back the value as read.
    auto show = [](KalderTextValue& field, double stored, double factor, const std::string& text) {
        kalder::ValueBox box = kalder::ValueBox::of(stored, factor, text);
        // The text is shortened before it goes into the field, so the field and the returned box
        // start out with the same text.
        box.fitTo(kBoxChars);
        field.setText(box.text);
        return box;
    };
    alfaShown_ = show(txtAlfa, d.SettlementReduction, 1, PlainValue(d.SettlementReduction));
    limitShown_ = show(txtLimitDistance, d.LimitDistance, length, FormattedLength(d.LimitDistance, units_));
    gwShown_ = show(txtGw, d.GroundwaterDepth, length, FormattedLength(d.GroundwaterDepth, units_));
    OptFactors = d.BearingFactorsCode >= 1 && d.BearingFactorsCode <= 5 ? d.BearingFactorsCode - 1 : -1;
    // The buttons are not in code order. Code 3 selects button 1, and Ok turns button 1 back into
    // ii[1] = 3; this line and that table must stay inverse to each other.
    OptCoefficientii = d.CiiOption == 2 ? 0 : d.CiiOption == 3 ? 1 : d.CiiOption == 1 ? 2 : -1;
    OptCoefficientij = d.CijOption == 2 ? 0 : d.CijOption == 1 ? 1 : -1;
    Tab = 0;
    FocusField.clear();
}

// Checks one field after another and returns at the first refusal, with Tab and FocusField telling
// where it happened. The assignments to d start only below the last check.
bool FrmMainSoilDataModel::Ok(kalfiles::BoringData& d) {
    FocusField.clear();
    Tab = 0;
    // The lower bound 1e-10 keeps zero out: a reduction factor must be above 0 and at most 1.
    if (RefusedEmpty(txtAlfa, "معامل خفض الهبوط") ||
        kalder::refusedInput(txtAlfa, alfaShown_, 1, 1e-10, "معامل خفض الهبوط")) {
        FocusField = txtAlfa.name();
        return false;
    }
    if (RefusedSoilValue(txtGw, gwShown_, kalfiles::soil::GroundwaterDepth, units_.LengthFactor,
                         "عمق المياة الجوفية اسفل سطح الأرض")) {
        FocusField = txtGw.name();
        return false;
    }
    // Set ahead of the check, so that a refusal leaves the dialog on the tab of this box.
    Tab = 1;
    const std::string zr = "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j";
    if (RefusedEmpty(txtLimitDistance, zr) ||
        kalder::refusedInput(txtLimitDistance, limitShown_, NoLimitShown(units_.LengthFactor), 0, zr)) {
        FocusField = txtLimitDistance.name();
        return false;
    }
    // The copy must be taken before the first assignment. Comparing whole records at the end means
    // that typing a value and restoring it counts as no change.
    const kalfiles::BoringData before = d;
    d.SettlementReduction = static_cast<float>(alfaShown_.with(txtAlfa.text()).value());
    d.GroundwaterDepth = static_cast<float>(gwShown_.with(txtGw.text()).value());
    d.LimitDistance = static_cast<float>(limitShown_.with(txtLimitDistance.text()).value());
    static const int ii[] = {2, 3, 1};
    static const int ij[] = {2, 1};
    // With no button chosen the index is -1, which would fall outside the tables; the guard leaves
    // the stored code alone.
    if (OptFactors >= 0 && OptFactors <= 4) d.BearingFactorsCode = static_cast<int16_t>(OptFactors + 1);
    if (OptCoefficientii >= 0 && OptCoefficientii <= 2) d.CiiOption = static_cast<int16_t>(ii[OptCoefficientii]);
    if (OptCoefficientij >= 0 && OptCoefficientij <= 1) d.CijOption = static_cast<int16_t>(ij[OptCoefficientij]);
    ClsKalder::chooseControl = true;
    // changed only where a value is not as it was
    DialogDataChanged = !(d == before);
    return true;
}

void FrmMainSoilDataModel::Cancel() {
    ClsKalder::chooseControl = false;
    DialogDataChanged = false;
}

std::string FrmMainSoilDataModel::HelpText() {
    const std::string cr = "\r";
    return "عمق المياه الجوفية أسفل سطح الأرض:" + cr +
           "إذا وقع منسوب المياه الجوفية فوق الأساس، سوف يتعرض الأساس إلى ضغط إضافي سالب." + cr +
           "من خلال القائمة، لكي يتم أخذ تأثير المياه الجوفية في الاعتبار،" + " يجب تحديد عمق المياه الجوفية Gw." +
           cr + cr + "معامل التخفيض للهبوط:" + cr +
           "نتيجة للخبرة العملية فإن هبوط التضاغط في الواقع يختلف عما هو محسوب، لذلك يضرب الهبوط s بمعامل Alfa "
           "طبقاً للمواصفات الألمانية DIN 4019." +
           cr + cr + "طبقاً للمواصفات الألمانية DIN 4019، فأنه يمكن تطبيق معاملات التخفيض التالية: " + cr +
           "رمل وطفلة  Alfa = 0.66" + cr + "طين عادي أو سبق تحميله بخفه Alfa = 1.0" + cr +
           "طين سبق تحميله بشدة Alfa = 0.5-1.0" + cr + cr + "المسافة الفعالة لحساب معاملات المرونة:" + cr +
           "لتقليل مجهود الحساب عند تحديد معاملات المرونة، " +
           "يتم أخذ فقط رد الفعل التبادلي بين أي عقدتين إذا كانت " +
           "المسافة بين هاتين العقدتين أقصر من مسافة فعالة محددة.";
}

// The depth is stored in metres, while depthLimit is already in the unit shown. chooseControl is
// cleared so that a value from an earlier dialog cannot pass for an acceptance.
void FrmGroundwaterModel::Load(const GroundwaterRow& row, double depthLimit) {
    Row = row;
    DialogDepthLimit = depthLimit;
    ClsKalder::chooseControl = false;
    depthShown_ = kalder::showIn(txtDepthSteadyState, Row.Depth, units_.LengthFactor, FormattedLength(Row.Depth, units_));
    DialogDataChanged = false;
}

// The deepest depth accepted (unit shown): the bottom of the boring as the
// page writes it, and never less than the bottom itself and a millimetre of
// the unit, with the digits of a Single.
double FrmGroundwaterModel::DepthLimit() const {
    const double bottom = DialogDepthLimit;
    const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
    // The bottom is written in the page's format and read back, so that the depth a user reads
    // there is accepted even where rounding raised it. With a two-decimal format a bottom of
    // 12.346 reads 12.35, and the larger of 12.35 and 12.347 goes on to ShownLimits. A text that
    // cannot be parsed falls back to the bottom itself.
    const std::string page = BasUnits::FormatValue(static_cast<float>(bottom), units_.FormatDim);
    const double onPage = BasGlobal::ParseLocaleNumber(page, sep).value_or(bottom);
    return ShownLimits({0, std::max(onPage, bottom + 0.001)}, 1).second;
}

bool FrmGroundwaterModel::Ok() {
    ClsKalder::chooseControl = false;
    const std::string title = "منسوب المياه الجوفية الراكدة";
    const double limit = DepthLimit();
    // the typed text is judged as typed: a negative depth is refused, not
    // rounded by the format to 0 first
    if (RefusedEmpty(txtDepthSteadyState, title) ||
        kalder::refusedInput(txtDepthSteadyState, depthShown_, limit, 0, title))
        return false;
    const kalder::ValueBox now = depthShown_.with(txtDepthSteadyState.text());
    // The shown text may be rounded, so an unedited box gives back the depth as it came: 3.14159
    // shown as 3.14 stays 3.14159.
    Row.Depth = now.edited() ? now.value() : depthShown_.stored;
    ClsKalder::chooseControl = true;
    return true;
}

void FrmGroundwaterModel::Cancel() {
    ClsKalder::chooseControl = false;
    DialogDataChanged = false;
}

// Looks at the characters, not at their order: "0.00E+00" passes, "0,00" stops at the comma. An
// empty format passes.
bool CheckNumberFormat(const std::string& format) {
    for (char c : format) {
        if (std::string("+.0Ee").find(c) == std::string::npos) {
            if (ClsKalder::DefaultPointerHook) ClsKalder::DefaultPointerHook();
            plat::msgBox("'" + format + "' غير صالحة", kInfo, "تهيئة الأرقام:");
            return false;
        }
    }
    return true;
}

}  // namespace vornaboring
