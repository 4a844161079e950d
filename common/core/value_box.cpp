/*
 * Carries a number between a stored value and the text of an input box without losing digits. A
 * box starts from of or plain, and edited then settles each later answer: untouched text leads
 * back to the stored number, changed text is parsed with the decimal sign in force. refusedInput
 * applies the same split to a live control.
 */
#include "common/core/value_box.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/core/cls_kalder.h"
#include "platform/core/vb_number.h"

namespace kalder {

namespace {

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

ValueBox ValueBox::of(double stored, double factor, std::string shownText) {
    ValueBox b;
    b.stored = stored;
    // value divides by the factor, so 0 is replaced by 1 here.
    b.factor = factor == 0 ? 1 : factor;
    b.shown = std::move(shownText);
    b.text = b.shown;
    return b;
}

ValueBox ValueBox::plain(double stored, double factor) {
    return of(stored, factor, shortestSingleText(stored * (factor == 0 ? 1 : factor)));
}

// Blanks around the text do not count as an edit, but "0.80" typed over "0.8" does.
bool ValueBox::edited() const { return trimmed(text) != trimmed(shown); }

std::optional<double> ValueBox::typed() const {
    const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
    return BasGlobal::ParseLocaleNumber(trimmed(text), sep);
}

double ValueBox::shownValue() const {
    if (!edited()) return stored * factor;
    return typed().value_or(0.0);
}

double ValueBox::value() const {
    if (!edited()) return stored;
    // With a factor of 100 a typed "82.5" is stored as 0.825; text that is no number gives 0.
    return typed().value_or(0.0) / factor;
}

std::string ValueBox::checkedText() const { return edited() ? text : shortestSingleText(stored * factor); }

void ValueBox::fitTo(size_t maxChars) {
    if (edited() || trimmed(text).size() <= maxChars) return;
    const double v = shownValue();
    for (int digits = 8; digits >= 1; --digits) {
        std::string fitted = BasGlobal::GeneralNumberText(v, digits);
        if (ClsKalder::DecimalSystem() == SystemType::SystemComma)
            for (char& c : fitted)
                if (c == '.') c = ',';
        if (fitted.size() <= maxChars) {
            // Both texts change together, so edited stays false and value still returns the stored
            // number. If not even one digit fits, neither is touched.
            shown = text = fitted;
            return;
        }
    }
}

std::string shortestSingleText(double v) {
    if (v == 0 || !std::isfinite(v)) return ClsKalder::NumberText(v == 0 ? 0.0 : v);
    const float f = static_cast<float>(v);
    std::string text;
    // Nine significant digits identify every float, so the loop need go no further; 0.5 is already
    // found at one digit.
    for (int digits = 1; digits <= 9; ++digits) {
        text = BasGlobal::GeneralNumberText(static_cast<double>(f), digits);
        if (static_cast<float>(plat::vbParseNumber(text).value_or(0.0)) == f) break;
    }
    return ClsKalder::NumberText(plat::vbParseNumber(text).value_or(0.0));
}

ValueBox showIn(KalderInputControl& field, double stored, double factor, const std::string& shownText) {
    field.setText(shownText);
    return ValueBox::of(stored, factor, shownText);
}

bool refusedInput(KalderInputControl& field, const ValueBox& shown, double max, double min, const std::string& title,
                  InputTypeMode kind) {
    const ValueBox b = shown.with(field.text());
    if (b.edited()) return ClsKalder::InputType(field, kind, max, min, title);
    // An untouched field is judged through a substitute holding its exact text, so focus and
    // selection must be set on the real field below.
    KalderTextValue judged(b.checkedText(), field.name());
    if (!ClsKalder::InputType(judged, kind, max, min, title)) return false;
    field.setFocus();
    field.select(0, static_cast<int>(field.text().size()));
    return true;
}

}  // namespace kalder
