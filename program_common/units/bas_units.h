#pragma once
// Unit factors and unit texts of the quantity kinds, number formats from
// "NOFORMAT", and formatting of values for the screen.
#include <array>
#include <string>

#include "common/core/cls_kalder.h"
#include "common/core/settings_files.h"

// Symbols in square brackets; factors convert from the internal unit to the chosen one.
using UnitSettings = KalderUnits;

// The sixteen lines of "NOFORMAT" (loads, settlements, ..., dimensions,
// strains, ..., times), read by every program through the one codec.
using NumberFormats = kalder::NumberFormatSet;

UnitSettings& unitSettings();     // process-wide; the common default units at first
NumberFormats& numberFormats();   // process-wide

namespace BasUnits {
// Factor from the internal unit to the chosen one for quantity kind 0..12; 0 otherwise.
double GetUnitFactor(int kind);
// Unit text in square brackets for kind 0..12; "[]" otherwise.
std::string GetUnitSymbol(int kind);
// The value by the format picture; an empty format gives the Single value's
// text with its leading zero ("0.3333333"). A value is shown at the precision
// it is stored with (a Single, here perhaps converted to the unit shown): no
// digit beyond that ("0.875", not "0.8750002"), and a non-zero value that the
// format would show without a significant digit gets the places its first
// three digits need ("0.0075" by "0.0", "0.000333" for 1/3000), beyond seven
// places their exponent form ("8.04E-14").
std::string FormatValue(double value, const std::string& format);
// A value computed in double from a stored one (a result converted to the
// unit shown): rounded once by the format, with no step through the digits of
// a Single; the coarse-format rule of FormatValue holds. An empty format is
// FormatValue's.
std::string FormatComputed(double value, const std::string& format);

// One precision for values shown together (a table column, a legend, a
// min/max line): the format's places, widened until the largest magnitude
// shows three significant digits; where that needs more than seven places,
// the exponent form with three digits for every value. Fixed places keep the
// order of the values; a value below half the step of the largest's third
// digit is round-off beside it and shows as zero. An exponent format keeps
// each value's digits, zero only below 1e-7 of the largest; an empty format,
// a format with sections (";") or a percent is used as it stands.
class ShownPrecision {
public:
    ShownPrecision() = default;
    ShownPrecision(const std::string& format, double largestMagnitude);
    // The precision of the values together.
    template <class Values>
    static ShownPrecision of(const std::string& format, const Values& values) {
        double largest = 0;
        for (double v : values) largest = largerMagnitude(largest, v);
        return ShownPrecision(format, largest);
    }
    // The larger of a magnitude and |value| (values that are no finite number left out).
    static double largerMagnitude(double magnitude, double value);
    std::string text(double value) const;
    // The format the values are written with.
    const std::string& shownFormat() const { return shown_; }

private:
    std::string format_, shown_;
    double zeroBelow_ = 0;
    bool asItStands_ = true;
};
// A value shown alone: a column of one.
std::string FormatShown(double value, const std::string& format);

// Quantity kinds of the result programs (graphics, boring, sections), 0..11. The
// shared table above has an extra volume kind, so these numbers differ from it
// from the area kind on; ResultKindToTableKind is the one mapping between them.
enum ResultKind : int {
    kResultForcePerArea = 0, kResultMomentPerLength = 1, kResultMoment = 2, kResultForcePerVolume = 3,
    kResultForcePerLength = 4, kResultLength4 = 5, kResultArea = 6, kResultReinforcement = 7,
    kResultForce2PerArea = 8, kResultMomentPerRadian = 9, kResultAreaPerTime = 10, kResultLengthPerTime = 11
};
// The shared table's kind of a result-program kind; -1 (factor 0, "[]") outside 0..11.
constexpr int ResultKindToTableKind(int resultKind) {
    if (resultKind < 0 || resultKind > 11) return -1;
    return resultKind <= 5 ? resultKind : resultKind + 1;
}
// Factor and unit text of a result-program kind; outside 0..11: 0 and "[]".
double GetResultUnitFactor(int resultKind);
std::string GetResultUnitSymbol(int resultKind);
}  // namespace BasUnits

namespace BasStart {
// Fills units from the common services' units file.
void ReadUnits();
// Fills numberFormats() from "NOFORMAT" of the user's settings folder, where
// the data editor writes it (else the shipped default). A missing file gives
// the defaults silently; a short or damaged one is reported and gives all
// defaults.
void ReadNumberFormats();
}  // namespace BasStart
