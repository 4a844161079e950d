// Validation of a typed value in an input control.
#include <cmath>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

namespace {

const char* const kGridName = "GrdInput";

std::string localised(std::string text) {
    if (ClsKalder::DecimalSystem() == SystemType::SystemComma)
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

bool inside(const std::string& text, double bound, bool lower) {
    const std::optional<double> v = plat::vbParseNumber(text);
    return v && (lower ? *v >= bound : *v <= bound);
}

// A range end as the user reads it: a short end as it is; an end converted
// into the user's unit (many digits) rounded inwards to five significant
// digits (every digit of a whole number below ten million), so that the
// value stated is itself accepted.
std::string boundText(double bound, bool lower) {
    if (bound == 0 || !std::isfinite(bound)) return ClsKalder::NumberText(bound);
    const std::string shortest = BasGlobal::GeneralNumberText(bound, 7);
    if (plat::vbParseNumber(shortest) == bound) return ClsKalder::NumberText(bound);
    const double magnitude = std::floor(std::log10(std::fabs(bound)));
    // whole numbers up to millions keep every digit before the point
    const int fewest = magnitude >= 5 && magnitude < 7 ? static_cast<int>(magnitude) + 1 : 5;
    for (int digits = fewest; digits <= 15; ++digits) {
        const double scale = std::pow(10.0, digits - 1 - magnitude);
        const double r = (lower ? std::ceil(bound * scale) : std::floor(bound * scale)) / scale;
        const std::string text = BasGlobal::GeneralNumberText(r, digits);
        if (inside(text, bound, lower)) return localised(text);
    }
    return ClsKalder::NumberText(bound);
}

bool reject(KalderInputControl& control, const std::string& message, const std::string& title) {
    BasGlobal::DefaultMousePointer();
    plat::msgBox(message, plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 title);
    try {
        if (control.name() != kGridName) {
            control.setFocus();
            const std::string text = control.text();
            control.select(0, static_cast<int>(BasGlobal::CharCount(text)));
        }
    } catch (...) {
    }
    return true;
}

}  // namespace

bool BasGlobal::ValidateInputValue(KalderInputControl& InputObject, int InputDataType, double MaxInput,
                                   double MinInput, const std::string& TextInf) {
    const std::string title = TextInf.empty() ? std::string("خطأ") : TextInf;
    const bool variantField = InputDataType == static_cast<int>(InputTypeMode::InputVariant);
    const bool integerField = InputDataType == static_cast<int>(InputTypeMode::InputInteger);

    std::string text = InputObject.text();
    if (variantField && (text == "F" || text == "f")) {
        try {
            InputObject.setText("F");
        } catch (...) {
        }
        return false;
    }
    if (text.empty()) {
        try {
            InputObject.setText("0");
        } catch (...) {
        }
        text = InputObject.text();
    }

    const std::string formatMessage =
        "'" + text + (variantField ? "' معطيات ذات تهيئة خاطئة." : "' ليس قيمة عددية.");
    const bool comma = ClsKalder::DecimalSystem() == SystemType::SystemComma;
    const auto value = ParseLocaleNumber(text, comma ? ',' : '.');
    if (!value) return reject(InputObject, formatMessage, title);
    for (char c : text) {
        if ((c == '.' && (comma || integerField)) || (c == ',' && (!comma || integerField)))
            return reject(InputObject, formatMessage, title);
    }
    if (*value > MaxInput || *value < MinInput) {
        return reject(InputObject,
                      "مدخلات المعطيات لا تقع داخل المدى " + boundText(MinInput, true) + " و " +
                          boundText(MaxInput, false),
                      title);
    }
    return false;
}

bool ClsKalder::InputType(KalderInputControl& InputObject, int InputDataType, double MaxInput,
                          double MinInput, const std::string& TextInf) {
    return BasGlobal::ValidateInputValue(InputObject, InputDataType, MaxInput, MinInput, TextInf);
}

bool ClsKalder::InputType(KalderInputControl& InputObject, InputTypeMode InputDataType, double MaxInput,
                          double MinInput, const std::string& TextInf) {
    return BasGlobal::ValidateInputValue(InputObject, static_cast<int>(InputDataType), MaxInput, MinInput,
                                         TextInf);
}
