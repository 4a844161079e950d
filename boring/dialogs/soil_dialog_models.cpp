#include "boring/dialogs/soil_dialog_models.h"

#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

constexpr int kInfo = plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;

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

void FrmMainSoilDataModel::Load(const kalfiles::BoringData& d) {
    const double length = units_.LengthFactor;
    alfaShown_ = kalder::showIn(txtAlfa, d.SettlementReduction, 1, PlainValue(d.SettlementReduction));
    limitShown_ = kalder::showIn(txtLimitDistance, d.LimitDistance, length, FormattedLength(d.LimitDistance, units_));
    gwShown_ = kalder::showIn(txtGw, d.GroundwaterDepth, length, FormattedLength(d.GroundwaterDepth, units_));
    OptFactors = d.BearingFactorsCode >= 1 && d.BearingFactorsCode <= 5 ? d.BearingFactorsCode - 1 : -1;
    OptCoefficientii = d.CiiOption == 2 ? 0 : d.CiiOption == 3 ? 1 : d.CiiOption == 1 ? 2 : -1;
    OptCoefficientij = d.CijOption == 2 ? 0 : d.CijOption == 1 ? 1 : -1;
    Tab = 0;
    FocusField.clear();
}

bool FrmMainSoilDataModel::Ok(kalfiles::BoringData& d) {
    FocusField.clear();
    Tab = 0;
    if (kalder::refusedInput(txtAlfa, alfaShown_, 1, 1e-10, "معامل خفض الهبوط")) {
        FocusField = txtAlfa.name();
        return false;
    }
    if (kalder::refusedInput(txtGw, gwShown_, 1e38, 0, "عمق المياة الجوفية اسفل سطح الأرض")) {
        FocusField = txtGw.name();
        return false;
    }
    Tab = 1;
    if (kalder::refusedInput(txtLimitDistance, limitShown_, 1e38, 0,
                     "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j")) {
        FocusField = txtLimitDistance.name();
        return false;
    }
    d.SettlementReduction = static_cast<float>(alfaShown_.with(txtAlfa.text()).value());
    d.GroundwaterDepth = static_cast<float>(gwShown_.with(txtGw.text()).value());
    d.LimitDistance = static_cast<float>(limitShown_.with(txtLimitDistance.text()).value());
    static const int ii[] = {2, 3, 1};
    static const int ij[] = {2, 1};
    if (OptFactors >= 0 && OptFactors <= 4) d.BearingFactorsCode = static_cast<int16_t>(OptFactors + 1);
    if (OptCoefficientii >= 0 && OptCoefficientii <= 2) d.CiiOption = static_cast<int16_t>(ii[OptCoefficientii]);
    if (OptCoefficientij >= 0 && OptCoefficientij <= 1) d.CijOption = static_cast<int16_t>(ij[OptCoefficientij]);
    ClsKalder::chooseControl = true;
    DialogDataChanged = true;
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

void FrmGroundwaterModel::Load(const GroundwaterRow& row, float depthLimit) {
    Row = row;
    DialogDepthLimit = depthLimit;
    ClsKalder::chooseControl = false;
    depthShown_ = kalder::showIn(txtDepthSteadyState, Row.Depth, units_.LengthFactor, FormattedLength(Row.Depth, units_));
    DialogDataChanged = false;
}

bool FrmGroundwaterModel::Ok() {
    ClsKalder::chooseControl = false;
    const std::string title = "منسوب المياه الجوفية الراكدة";
    const double limit = double(DialogDepthLimit) + 0.001;
    if (!depthShown_.with(txtDepthSteadyState.text()).edited()) {
        if (kalder::refusedInput(txtDepthSteadyState, depthShown_, limit, 0, title)) return false;
        Row.Depth = depthShown_.stored;
        ClsKalder::chooseControl = true;
        return true;
    }
    const std::string typed = txtDepthSteadyState.text();
    // A text that is no number is refused, not taken as a depth of 0.
    if (ClsKalder::InputType(txtDepthSteadyState, InputTypeMode::InputSingle, 1e38, -1e38, title)) return false;
    // checked as shown in the number format, handed back as typed
    const double depth = depthShown_.with(txtDepthSteadyState.text()).value();
    txtDepthSteadyState.setText(FormattedLength(depth, units_));
    if (ClsKalder::InputType(txtDepthSteadyState, InputTypeMode::InputSingle, limit, 0, title)) {
        txtDepthSteadyState.setText(typed);
        return false;
    }
    Row.Depth = depth;
    ClsKalder::chooseControl = true;
    return true;
}

void FrmGroundwaterModel::Cancel() {
    ClsKalder::chooseControl = false;
    DialogDataChanged = false;
}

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
