#pragma once
// The one road of a dialog's value box between the stored value and its text.
// The box shows a stored value as text in the user's unit and number format.
// A box whose text was left as shown hands back the stored value exactly; an
// edited box stores the number typed, converted from the unit shown, and never
// rounded to the display format.
#include <optional>
#include <string>
#include <utility>

#include "common/core/kalder_enums.h"

class KalderInputControl;

namespace kalder {

struct ValueBox {
    double stored = 0;   // the value as read, in the file's unit
    double factor = 1;   // file's unit -> unit shown
    std::string shown;   // the text the box was given
    std::string text;    // the text in the box now

    // A box showing `stored` as `shownText` in a unit `factor` times the file's.
    static ValueBox of(double stored, double factor, std::string shownText);
    // The same with the shortest text of the shown value (no display rounding).
    static ValueBox plain(double stored, double factor = 1);

    bool edited() const;
    // The same box with `now` as the text in it.
    ValueBox with(std::string now) const {
        ValueBox b = *this;
        b.text = std::move(now);
        return b;
    }
    // The number in the box in the unit shown; nullopt for a text that is no number.
    std::optional<double> typed() const;
    // The value in the file's unit: the stored one when not edited.
    double value() const;
    // The value in the unit shown: stored * factor when not edited.
    double shownValue() const;
    // The text an input check judges: the typed text, or for a box left as
    // shown the shortest text of its value in the unit shown, so that a
    // display rounded by its format never decides whether a value passes.
    std::string checkedText() const;
    // A box that holds at most maxChars characters: an untouched text longer
    // than that becomes the value in the unit shown rounded to the digits that
    // fit; the box still hands back the stored value.
    void fitTo(size_t maxChars);

    bool operator==(const ValueBox&) const = default;
};

// A control showing `stored` (the file's unit) as `shownText` in a unit
// `factor` times the file's; the box of what it shows.
ValueBox showIn(KalderInputControl& field, double stored, double factor, const std::string& shownText);

// The input check of a control that shows `shown`: an edited control is
// judged by its text, one left as shown by its value, never by the rounded
// text it shows (refused, it gets the focus with its text selected). True
// when refused, the message shown.
bool refusedInput(KalderInputControl& field, const ValueBox& shown, double max, double min, const std::string& title,
                  InputTypeMode kind = InputTypeMode::InputSingle);

// The shortest text that reads back as the same Single ("0.825", "12.345", "1234.5").
std::string shortestSingleText(double v);

}  // namespace kalder
