// Validation of a typed value in an input control.
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace {

const char* const kGridName = "GrdInput";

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
                      "مدخلات المعطيات لا تقع داخل المدى " + ClsKalder::NumberText(MinInput) + " و " +
                          ClsKalder::NumberText(MaxInput),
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
