#pragma once
// Number forms of the original runtime: Str/Write/Print forms, parsing of every
// form read back, Format() display formats, and the runtime's rounding rules.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

enum class VbNumKind { Integer, Long, Single, Double };

// Shortest form as the runtime's Write statement gives it: no leading blank,
// ".5", "-.5", "1E-05", "1.234568E+07" (Single: 7 significant digits, Double: 15).
std::string vbWriteNumber(double value, VbNumKind kind);

// The same into a buffer of at least kVbNumberChars characters; returns the end.
inline constexpr int kVbNumberChars = 32;
char* vbWriteNumberTo(char* first, double value, VbNumKind kind);

// Print/Str form: a leading blank for non-negative values (Print also adds a
// trailing blank, which the caller appends).
std::string vbStrNumber(double value, VbNumKind kind);

// Parses every form above (with or without a leading zero, exponent with E or D,
// leading/trailing blanks, '&H' hex). Always the decimal point. nullopt when not a number.
std::optional<double> vbParseNumber(std::string_view text);
// The same without the optional: false when not a number.
bool vbParseNumberTo(std::string_view text, double& value);

// Format(value, fmt) for the display formats the system uses:
// "0", "0.0", "0.00", "0.000", "#0.00", "0.0E+00", "0.00E+00", "#,##0.00" and similar.
// Always the decimal point (the caller localises for the screen).
std::string vbFormat(double value, std::string_view fmt);
// The same for a value of the given kind: a Single is rounded from its 7-digit
// decimal value (Format(CSng(2.675), "0.00") is "2.68"), a Double from 15 digits.
std::string vbFormat(double value, std::string_view fmt, VbNumKind kind);

// Banker's rounding as CInt/CLng/Round(x) do (half to even).
double vbRoundHalfEven(double value);
// Round(x, digits) of the runtime (half to even at the given decimals).
double vbRound(double value, int digits);
// CInt / CLng with the runtime's range checks (throw VbError 6 Overflow).
int16_t vbCInt(double value);
int32_t vbCLng(double value);
// Int(x) and Fix(x).
double vbInt(double value);
double vbFix(double value);

}  // namespace plat
