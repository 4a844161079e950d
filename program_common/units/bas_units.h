#pragma once
// Unit factors and unit texts of the quantity kinds, number formats from
// "NOFORMAT", and formatting of values for the screen.
#include <array>
#include <string>

#include "common/core/cls_kalder.h"

// Symbols in square brackets; factors convert from the internal unit to the chosen one.
using UnitSettings = KalderUnits;

// The first nine lines of "NOFORMAT": loads, settlements, contact pressures,
// moments, shear forces, reactions, subgrade moduli, reinforcement, dimensions.
struct NumberFormats {
    static constexpr int kCount = 9;
    std::array<std::string, kCount> format{"0.0", "0.00", "0.0", "0.0", "0.0", "0.0", "0.0", "0.00", "0.00"};
    static NumberFormats defaults() { return NumberFormats{}; }
};

UnitSettings& unitSettings();     // process-wide; the common default units at first
NumberFormats& numberFormats();   // process-wide

namespace BasUnits {
// Factor from the internal unit to the chosen one for quantity kind 0..12; 0 otherwise.
double GetUnitFactor(int kind);
// Unit text in square brackets for kind 0..12; "[]" otherwise.
std::string GetUnitSymbol(int kind);
// The value by the format picture; an empty format gives the Single value's text.
std::string FormatValue(double value, const std::string& format);
}  // namespace BasUnits

namespace BasStart {
// Fills units from the common services' units file.
void ReadUnits();
// Fills numberFormats() from programFolder + "NOFORMAT". A missing file gives
// the defaults silently; a damaged one is reported and gives all defaults.
void ReadNumberFormats(const std::string& programFolder);
}  // namespace BasStart
