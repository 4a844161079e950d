/*
 * Pairs a dialog field with the value box of what it first showed, so that checks and reads can
 * tell an untouched field from an edited one. The caller keeps the box from ShowValue and passes
 * it to the other functions.
 */
#include "boring/dialogs/value_fields.h"

namespace vornaboring {

kalder::ValueBox ShowValue(KalderTextValue& field, double stored, double factor, const std::string& text) {
    field.setText(text);
    return kalder::ValueBox::of(stored, factor, text);
}

kalder::ValueBox FieldBox(const KalderTextValue& field, const kalder::ValueBox& shown) {
    kalder::ValueBox b = shown;
    b.text = field.text();
    return b;
}

bool RefusedField(KalderTextValue& field, const kalder::ValueBox& shown, double max, double min,
                  const std::string& title) {
    const kalder::ValueBox b = FieldBox(field, shown);
    if (b.edited()) return ClsKalder::InputType(field, InputTypeMode::InputSingle, max, min, title);
    // The check runs on a temporary field, so a refusal has to move focus and selection to the
    // real one.
    KalderTextValue judged(b.checkedText(), field.name());
    if (!ClsKalder::InputType(judged, InputTypeMode::InputSingle, max, min, title)) return false;
    field.setFocus();
    field.select(0, static_cast<int>(field.text().size()));
    return true;
}

double FieldValue(const KalderTextValue& field, const kalder::ValueBox& shown) {
    return FieldBox(field, shown).value();
}

double FieldShownValue(const KalderTextValue& field, const kalder::ValueBox& shown) {
    return FieldBox(field, shown).shownValue();
}

}  // namespace vornaboring
