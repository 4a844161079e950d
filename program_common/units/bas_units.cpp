#include "program_common/units/bas_units.h"

#include "common/core/cls_kalder.h"
#include "platform/core/paths.h"
#include "platform/core/vb_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

UnitSettings& unitSettings() {
    static UnitSettings units = [] {
        const KalderUnits d = ClsKalder::DefaultUnits();
        return UnitSettings{d.Unit_Length1Symb, d.Unit_Length1Factor, d.Unit_Length2Symb, d.Unit_Length2Factor,
                            d.Unit_Force1Symb,  d.Unit_Force1Factor,  d.Unit_Force2Symb,  d.Unit_Force2Factor,
                            d.Unit_TemperatureSymb};
    }();
    return units;
}

NumberFormats& numberFormats() {
    static NumberFormats formats;
    return formats;
}

namespace BasUnits {
namespace {
std::string inner(const std::string& symbol) {
    if (symbol.size() < 2) return {};
    return symbol.substr(1, symbol.size() - 2);
}
}  // namespace

double GetUnitFactor(int kind) {
    const UnitSettings& u = unitSettings();
    const double L1 = u.Unit_Length1Factor, L2 = u.Unit_Length2Factor;
    const double F1 = u.Unit_Force1Factor, F2 = u.Unit_Force2Factor;
    switch (kind) {
    case 0: return F1 / (L1 * L1);
    case 1: return F1;
    case 2: return F1 * L1;
    case 3: return F1 / (L1 * L1 * L1);
    case 4: return F1 / L1;
    case 5: return L1 * L1 * L1 * L1;
    case 6: return L1 * L1 * L1;
    case 7: return L1 * L1;
    case 8: return L2 * L2 / L1;
    case 9: return F2 / (L1 * L1);
    case 10: return F1 * L1;
    case 11: return L1 * L1;
    case 12: return L1;
    default: return 0;
    }
}

std::string GetUnitSymbol(int kind) {
    const UnitSettings& u = unitSettings();
    const std::string L1 = inner(u.Unit_Length1Symb), L2 = inner(u.Unit_Length2Symb);
    const std::string F1 = inner(u.Unit_Force1Symb), F2 = inner(u.Unit_Force2Symb);
    const std::string angle = inner("[دائري]"), seconds = inner("[ث]");
    switch (kind) {
    case 0: return "[" + F1 + "/" + L1 + "2]";
    case 1: return "[" + F1 + "." + L1 + "/" + L1 + "]";
    case 2: return "[" + F1 + "." + L1 + "]";
    case 3: return "[" + F1 + "/" + L1 + "3]";
    case 4: return "[" + F1 + "/" + L1 + "]";
    case 5: return "[" + L1 + "4]";
    case 6: return "[" + L1 + "3]";
    case 7: return "[" + L1 + "2]";
    case 8: return "[" + L2 + "2/" + L1 + "]";
    case 9: return "[" + F2 + "/" + L1 + "2]";
    case 10: return "[" + F1 + "." + L1 + "/" + angle + "]";
    case 11: return "[" + L1 + "2/" + seconds + "]";
    case 12: return "[" + L1 + "/" + seconds + "]";
    default: return "[]";
    }
}

namespace {
// The decimal a shown value stands for: a value stored as Single and shown
// in another unit differs from its decimal by up to one unit in the last
// place of a Single, so the fewest significant digits (at most seven) within
// that; nullopt for zero and for values that are no finite number.
std::optional<double> storedDecimal(double value) {
    if (value == 0 || !std::isfinite(value)) return std::nullopt;
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) return std::nullopt;
    const double ulp = std::fabs(static_cast<double>(std::nextafter(f, f > 0 ? INFINITY : -INFINITY)) - f);
    char buf[40];
    for (int digits = 1; digits <= 7; ++digits) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
        double d = 0;
        std::from_chars(buf, r.ptr, d);
        if (std::fabs(d - value) <= ulp || digits == 7) return d;
    }
    return value;
}

bool hasSignificantDigit(const std::string& text) {
    return text.find_first_of("123456789") != std::string::npos;
}

// The format with `decimals` places after the point (a point added after the
// last digit placeholder where it has none).
std::string withDecimals(const std::string& format, int decimals) {
    const std::string places(static_cast<size_t>(decimals), '0');
    const size_t point = format.find('.');
    if (point != std::string::npos) {
        size_t end = point + 1;
        while (end < format.size() && (format[end] == '0' || format[end] == '#')) ++end;
        return format.substr(0, point + 1) + places + format.substr(end);
    }
    const size_t last = format.find_last_of("0#");
    if (last == std::string::npos) return format;
    return format.substr(0, last + 1) + "." + places + format.substr(last + 1);
}

// Places after the point that the decimal's significant digits need.
int decimalsOf(double decimal) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(decimal), std::chars_format::scientific, 6);
    std::string s(buf, r.ptr);  // d.dddddde-xx
    const size_t e = s.find('e');
    const int exponent = std::stoi(s.substr(e + 1));
    std::string mantissa = s.substr(0, e);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    const int fraction = mantissa.size() > 2 ? static_cast<int>(mantissa.size()) - 2 : 0;
    return std::max(0, fraction - exponent);
}
}  // namespace

namespace {
// The value by the format; a format too coarse for a non-zero value gets the
// places its first three digits need.
std::string byFormat(double shown, const std::string& format) {
    const std::string text = plat::vbFormat(shown, format);
    if (shown == 0 || !std::isfinite(shown) || hasSignificantDigit(text) || format.find(';') != std::string::npos ||
        format.find_first_of("eE%") != std::string::npos)
        return text;
    // A format too coarse for the value: the places its first three digits need.
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::scientific, 2);
    double three = shown;
    std::from_chars(buf, r.ptr, three);
    const int places = decimalsOf(three);
    // places beyond the seventh: the value in the exponent form, its three digits kept
    if (places > 7) return plat::vbFormat(three, "0.00E+00");
    return plat::vbFormat(three, withDecimals(format, places));
}
}  // namespace

namespace {
int placesOf(const std::string& format);

// A fixed format that asks for more places than the Single's decimal has: the
// digits come from the value itself, not zeros ("5459.3472" by "0.0000", not
// "5459.3470"). A value that is a Single as it stands keeps eight significant
// digits, the most its binary value can tell apart.
std::optional<double> beyondTheDecimal(double value, double decimal, const std::string& format) {
    if (format.find_first_of("eE%;") != std::string::npos) return std::nullopt;
    if (placesOf(format) <= decimalsOf(decimal)) return std::nullopt;
    if (static_cast<double>(static_cast<float>(value)) != value) return value;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 7);
    double eight = value;
    std::from_chars(buf, r.ptr, eight);
    return eight;
}
}  // namespace

std::string FormatValue(double value, const std::string& format) {
    const std::optional<double> decimal = storedDecimal(value);
    const double shown = decimal ? *decimal : value;
    if (format.empty()) return plat::vbFormat(shown, "", plat::VbNumKind::Single);
    if (!decimal) return plat::vbFormat(shown, format);
    if (const std::optional<double> own = beyondTheDecimal(value, shown, format)) return byFormat(*own, format);
    return byFormat(shown, format);
}

std::string FormatComputed(double value, const std::string& format) {
    if (format.empty()) return FormatValue(value, format);
    return byFormat(value, format);
}

namespace {
int placesOf(const std::string& format) {
    const size_t point = format.find('.');
    if (point == std::string::npos) return 0;
    int places = 0;
    for (size_t i = point + 1; i < format.size() && (format[i] == '0' || format[i] == '#'); ++i) ++places;
    return places;
}
}  // namespace

double ShownPrecision::largerMagnitude(double magnitude, double value) {
    return std::isfinite(value) ? std::max(magnitude, std::fabs(value)) : magnitude;
}

ShownPrecision::ShownPrecision(const std::string& format, double largestMagnitude) : format_(format), shown_(format) {
    if (format.empty() || format.find(';') != std::string::npos || format.find('%') != std::string::npos ||
        format.find_first_of("0#") == std::string::npos || !(largestMagnitude > 0) || !std::isfinite(largestMagnitude))
        return;
    if (format.find_first_of("eE") != std::string::npos) {
        // The exponent form shows each value's own digits; only round-off
        // beside the largest (below a Single's precision of it) is zero.
        zeroBelow_ = largestMagnitude * 1e-7;
        return;
    }
    asItStands_ = false;
    // The decimal exponent of the largest as three digits show it (999.6 is 1.00E+03).
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, largestMagnitude, std::chars_format::scientific, 2);
    const std::string s(buf, r.ptr);
    const int exponent = std::stoi(s.substr(s.find('e') + 1));
    const int places = std::max(placesOf(format), 2 - exponent);
    if (places > 7) {
        shown_ = "0.00E+00";
        zeroBelow_ = 0.5 * std::pow(10.0, exponent - 2);
        return;
    }
    if (places != placesOf(format)) shown_ = withDecimals(format, places);
    zeroBelow_ = 0.5 * std::pow(10.0, -places);
}

std::string ShownPrecision::text(double value) const {
    if (format_.empty()) return FormatValue(value, format_);
    if (asItStands_ || !std::isfinite(value))
        return plat::vbFormat(std::fabs(value) < zeroBelow_ ? 0.0 : value, format_);
    // Round-off beside the largest: a plain zero, without a sign.
    if (std::fabs(value) < zeroBelow_) return plat::vbFormat(0.0, shown_);
    std::string t = plat::vbFormat(value, shown_);
    if (!hasSignificantDigit(t.substr(0, t.find_first_of("eE")))) return plat::vbFormat(0.0, shown_);
    return t;
}

std::string FormatShown(double value, const std::string& format) {
    return ShownPrecision(format, std::fabs(value)).text(value);
}

double GetResultUnitFactor(int resultKind) { return GetUnitFactor(ResultKindToTableKind(resultKind)); }

std::string GetResultUnitSymbol(int resultKind) { return GetUnitSymbol(ResultKindToTableKind(resultKind)); }

}  // namespace BasUnits

namespace BasStart {

void ReadUnits() {
    UnitSettings& u = unitSettings();
    ClsKalder::ReadUnits(u.Unit_Length1Symb, u.Unit_Length1Factor, u.Unit_Length2Symb, u.Unit_Length2Factor,
                         u.Unit_Force1Symb, u.Unit_Force1Factor, u.Unit_Force2Symb, u.Unit_Force2Factor,
                         u.Unit_TemperatureSymb);
}

// The solver and the lists need the first nine lines (to the dimensions).
void ReadNumberFormats() {
    numberFormats() = kalder::loadLeadingNumberFormats(NumberFormats::Dimensions + 1);
}

}  // namespace BasStart
