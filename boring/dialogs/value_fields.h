#pragma once
// A dialog field that shows a stored value: the field's text goes with the
// value box of the value it showed, so that a field left as shown hands back
// the stored value exactly and an edited one the number typed, converted from
// the unit shown and never rounded to the display format.
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

namespace vornaboring {

// Shows `stored` (the file's unit) as `text` in a unit `factor` times the file's.
kalder::ValueBox ShowValue(KalderTextValue& field, double stored, double factor, const std::string& text);

// The value box with the field's text now.
kalder::ValueBox FieldBox(const KalderTextValue& field, const kalder::ValueBox& shown);

// Checks the field as a Single; true when refused (the message has been shown).
// An edited field is judged by its text (an empty one becomes "0"); a field
// left as shown by its value, never by the rounded text it shows.
bool RefusedField(KalderTextValue& field, const kalder::ValueBox& shown, double max, double min,
                  const std::string& title);

// The field's value in the file's unit, and in the unit shown.
double FieldValue(const KalderTextValue& field, const kalder::ValueBox& shown);
double FieldShownValue(const KalderTextValue& field, const kalder::ValueBox& shown);

}  // namespace vornaboring
