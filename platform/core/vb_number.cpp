/*
 * Converts numbers to text and back, and rounds them. Output runs through decimalDigits, which
 * reduces a value to at most 7 or 15 significant decimal digits and an exponent; it tries a fast
 * method first and turns to an exact conversion when that one declines. The Write, Str and general
 * forms lay those digits out directly, while Format parses a pattern and rounds the same digits a
 * second time, in decimal. Parsing likewise takes a short exact route for ordinary numbers and a
 * library route for the rest. The only shared state is a table of powers of ten built on first
 * use.
 */
#include "platform/core/vb_number.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/core/vb_error.h"

namespace plat {

namespace {

// Integer and Long also yield 15 here, but shortestTo prints them as whole numbers first and comes
// here only after switching the kind to Double.
int significantDigits(VbNumKind kind) { return kind == VbNumKind::Single ? 7 : 15; }

// Decimal digits and exponent of |value| rounded to `digits` significant digits
// (half to even on exact ties, as printf's %e): d1.d2d3... x 10^exp.
struct Digits {
    // Characters '0' to '9' with no terminating null; only the first count entries are valid.
    char d[20];
    int count = 0;  // without trailing zeros, at least one
    int exp = 0;
};

// Powers of ten 1E-32 .. 1E+51 (the range a Single's seven digits need).
constexpr int kPowMin = -32, kPowMax = 51;
// Parsing each power from text gives the nearest double; repeated multiplication by ten would pile
// up rounding errors that the tie margins in sevenDigits do not allow for.
struct PowersOfTen {
    double v[kPowMax - kPowMin + 1];
    PowersOfTen() {
        for (int k = kPowMin; k <= kPowMax; ++k) v[k - kPowMin] = std::stod("1e" + std::to_string(k));
    }
};
const PowersOfTen& powersOfTen() {
    // A local static is built on the first call, and the language makes that safe when several
    // threads arrive together.
    static const PowersOfTen p;
    return p;
}

// Fills the digits from the right, so mantissa must have exactly count digits, counting trailing
// zeros. With 1230000 and 7 it stores "1230000" and then sets count to 3, leaving "123". The
// exponent is that of the first digit, so dropping trailing zeros does not change it.
void digitsOf(uint64_t mantissa, int count, int exp, Digits& out) {
    for (int i = count - 1; i >= 0; --i) {
        out.d[i] = static_cast<char>('0' + mantissa % 10);
        mantissa /= 10;
    }
    int n = count;
    while (n > 1 && out.d[n - 1] == '0') --n;
    out.count = n;
    out.exp = exp;
}

// Seven digits by one scaling in double: the scaled value is within 3E-9 of the
// exact one, so its rounding is the exact rounding unless it lies next to a tie
// (then false, and the exact digits decide).
bool sevenDigits(double a, Digits& out) {
    // Written as a negated range test so that a NaN is declined as well.
    if (!(a >= 1e-45 && a < 1e38)) return false;
    int binary = 0;
    std::frexp(a, &binary);
    // 78913 / 2^18 is about 0.30103, the log10 of 2. For 1234.5 binary is 11, so the estimate is
    // 789130 >> 18 = 3, which is right. For 12 binary is 4 and the estimate is 0, one too low, and
    // the second pass corrects it. The shift must round negative products downwards as well.
    int e10 = ((binary - 1) * 78913) >> 18;  // floor(log10(2^(binary - 1))): e10 or one less
    for (int pass = 0; pass < 2; ++pass) {
        // Scales the value so that seven digits stand before the point: 1234.5 with e10 = 3
        // becomes 1234500.
        const int k = 6 - e10;
        if (k < kPowMin || k > kPowMax) return false;
        const double scaled = a * powersOfTen().v[k - kPowMin];
        if (scaled >= 9999999.5 - 1e-6) {
            if (scaled < 9999999.5 + 1e-6) return false;  // next to the tie
            // Here rounding needs an eighth digit: 9.9999996 scales to 9999999.6, rounds to
            // 10000000 and is stored as 1000000 with the exponent raised by one, which reads as
            // 10.
            if (scaled < 1e7) {                            // rounds up to the next power of ten
                digitsOf(1000000, 7, e10 + 1, out);
                return true;
            }
            ++e10;  // the estimate was one low
            continue;
        }
        if (scaled < 999999.5) return false;
        const double whole = std::floor(scaled), fraction = scaled - whole;
        // Too close to a half to trust a scaled value that carries a small error of its own;
        // declining sends the number to the exact conversion.
        if (std::fabs(fraction - 0.5) < 1e-6) return false;
        digitsOf(static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0), 7, e10, out);
        return true;
    }
    return false;
}

// Fifteen digits from the shortest round-trip digits: a shortest text of at most
// fifteen digits is the rounding itself (a Double's spacing is finer than fifteen
// digits', above the sub-normal range); a longer one is rounded unless its dropped
// digits lie within the Double's spacing of a tie (then false).
bool fifteenDigits(double a, Digits& out) {
    // The negated test declines NaN and zero together with the sub-normal values.
    if (!(a >= std::numeric_limits<double>::min())) return false;  // sub-normal: a coarser spacing
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    if (r.ec != std::errc()) return false;
    // Collects the digits without the point into one integer. The shortest form of a double has at
    // most 17 digits, which fits in 64 bits.
    uint64_t mantissa = 0;
    int count = 0, exp = 0;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            ++count;
        }
    if (p >= r.ptr) return false;
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    for (; p < r.ptr; ++p) exp = exp * 10 + (*p - '0');
    if (negative) exp = -exp;
    if (count <= 15) {
        // Pads to the 15 digits that digitsOf expects; it strips the zeros again.
        for (int i = count; i < 15; ++i) mantissa *= 10;
        digitsOf(mantissa, 15, exp, out);
        return true;
    }
    // 16 digits: the 16th within one unit of 5 is too near; 17: within 12 units of 50.
    const uint64_t unit = count == 16 ? 10 : 100;
    // For 0.1 + 0.2 the shortest digits are 30000000000000004, so dropped is 4, far from 50, and
    // the result is .3.
    const uint64_t dropped = mantissa % unit;
    const uint64_t half = unit / 2, margin = count == 16 ? 1 : 12;
    if (count > 17 || (dropped + margin >= half && dropped <= half + margin)) return false;
    mantissa = mantissa / unit + (dropped > half ? 1 : 0);
    // The carry made a sixteenth digit. For 0.9999999999999999 dropped is 9, the mantissa rounds
    // up to 10^15, and it is stored as 10^14 with the exponent going from -1 to 0, which reads as
    // 1.
    if (mantissa == 1000000000000000ull) {
        mantissa = 100000000000000ull;
        ++exp;
    }
    digitsOf(mantissa, 15, exp, out);
    return true;
}

// Each fast method either delivers the correctly rounded digits or returns false. Only then is the
// library asked for a fixed number of digits, which it takes from the exact binary value. Only 7
// and 15 have a fast method; another count goes straight to the library.
void decimalDigits(double absValue, int digits, Digits& out) {
    if (digits == 7 && sevenDigits(absValue, out)) return;
    if (digits == 15 && fifteenDigits(absValue, out)) return;
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, digits - 1);
    const char* p = buf;
    int n = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') out.d[n++] = *p;
    int exp = 0;
    if (p < r.ptr) {
        ++p;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < r.ptr; ++p) exp = exp * 10 + (*p - '0');
        if (negative) exp = -exp;
    }
    while (n > 1 && out.d[n - 1] == '0') --n;
    out.count = n;
    out.exp = exp;
}

// The same content as Digits but in a string, because roundDecimal has to insert, append and
// carry.
struct Decimal {
    std::string digits;  // without trailing zeros, at least one digit
    int exp = 0;
};

Decimal toDecimal(double absValue, int digits) {
    Digits d;
    decimalDigits(absValue, digits, d);
    return Decimal{std::string(d.d, static_cast<size_t>(d.count)), d.exp};
}

// Copies without the terminating null and returns the new end, like the other writers here.
char* copy(char* out, const char* text) {
    while (*text) *out++ = *text++;
    return out;
}

// Writes the text without a terminating null and returns its end. The longest Double form has a
// sign, 15 digits, a point and an exponent such as E-308, 22 characters in all, so kVbNumberChars
// leaves room to spare.
char* shortestTo(char* out, double value, VbNumKind kind) {
    if (kind == VbNumKind::Integer || kind == VbNumKind::Long) {
        const double r = vbRoundHalfEven(value);
        // The limit lies just below 2^63, so the cast to long long is defined. Larger values,
        // infinities and NaN fail the test and continue as a Double.
        if (std::fabs(r) < 9.2e18) return std::to_chars(out, out + kVbNumberChars, static_cast<long long>(r)).ptr;
        value = r;
        kind = VbNumKind::Double;
    }
    if (std::isnan(value)) return copy(out, "NaN");
    if (std::isinf(value)) return copy(out, value < 0 ? "-1.#INF" : "1.#INF");
    if (kind == VbNumKind::Single) value = static_cast<float>(value);
    // Also true for negative zero, which therefore prints without a sign.
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    const int n = significantDigits(kind);
    Digits d;
    decimalDigits(std::fabs(value), n, d);
    if (value < 0) *out++ = '-';
    // Plain notation covers exponents from -4 up to one less than the digit count. 0.0001 gives
    // ".0001" but 0.00001 gives "1E-05"; a Single of 1234567 stays plain, while 12345678 becomes
    // "1.234568E+07".
    if (d.exp >= -4 && d.exp < n) {
        if (d.exp >= 0) {
            const int intDigits = d.exp + 1;
            // Puts back the zeros that were stripped: 1200 is held as "12" with exponent 3 and
            // gets two zeros here.
            for (int i = 0; i < intDigits; ++i) *out++ = i < d.count ? d.d[i] : '0';
            if (d.count > intDigits) {
                *out++ = '.';
                for (int i = intDigits; i < d.count; ++i) *out++ = d.d[i];
            }
        } else {
            *out++ = '.';
            for (int i = 0; i < -d.exp - 1; ++i) *out++ = '0';
            for (int i = 0; i < d.count; ++i) *out++ = d.d[i];
        }
        return out;
    }
    *out++ = d.d[0];
    if (d.count > 1) {
        *out++ = '.';
        for (int i = 1; i < d.count; ++i) *out++ = d.d[i];
    }
    *out++ = 'E';
    *out++ = d.exp < 0 ? '-' : '+';
    const int e = std::abs(d.exp);
    // The exponent has two digits at least and a third only when needed; a double never needs a
    // fourth.
    if (e >= 100) *out++ = static_cast<char>('0' + e / 100);
    *out++ = static_cast<char>('0' + e / 10 % 10);
    *out++ = static_cast<char>('0' + e % 10);
    return out;
}

std::string shortestForm(double value, VbNumKind kind) {
    char buf[kVbNumberChars];
    return std::string(buf, shortestTo(buf, value, kind));
}

// ---- Format() ----

struct NumberPattern {
    std::string prefix, suffix;  // literal text
    int intZeros = 0;            // '0' placeholders before the point
    bool grouping = false;       // ',' between integer placeholders
    int decZeros = 0;            // '0' after the point
    int decHashes = 0;           // '#' after the zeros
    bool point = false;
    bool percent = false;
    bool sci = false;
    bool sciPlus = false;        // "E+": sign always
    char sciLetter = 'E';
    int expZeros = 0;
};

// Reads literal characters: "quoted", \x, and anything that is not a placeholder.
bool isPlaceholder(char c) { return c == '0' || c == '#' || c == '.' || c == ',' || c == '%'; }

// Walks the pattern once as a state machine that only moves forward: prefix, integer part,
// decimals, exponent, suffix. A character that does not fit the current part switches the state
// without being consumed, so the next turn handles it as suffix text.
NumberPattern parsePattern(std::string_view fmt) {
    NumberPattern p;
    enum { Prefix, Int, Dec, Exp, Suffix } state = Prefix;
    size_t i = 0;
    auto literal = [&](std::string& dst) {
        const char c = fmt[i];
        if (c == '"') {
            size_t j = fmt.find('"', i + 1);
            // An unclosed quote runs to the end of the pattern. The index then ends up one past
            // the size, which simply stops the main loop.
            if (j == std::string_view::npos) j = fmt.size();
            dst += fmt.substr(i + 1, j - i - 1);
            i = j + 1;
        } else if (c == '\\' && i + 1 < fmt.size()) {
            dst += fmt[i + 1];
            i += 2;
        } else {
            dst += c;
            ++i;
        }
    };
    while (i < fmt.size()) {
        const char c = fmt[i];
        // An E counts as an exponent only after a digit placeholder and before a sign; anywhere
        // else it is ordinary text.
        if ((c == 'E' || c == 'e') && i + 1 < fmt.size() && (fmt[i + 1] == '+' || fmt[i + 1] == '-') &&
            (state == Int || state == Dec)) {
            p.sci = true;
            p.sciLetter = c;
            p.sciPlus = fmt[i + 1] == '+';
            i += 2;
            state = Exp;
            continue;
        }
        if (state == Exp) {
            if (c == '0' || c == '#') { ++p.expZeros; ++i; continue; }
            state = Suffix;
        }
        if (state == Suffix || (state == Prefix && !isPlaceholder(c))) {
            if (c == '%') { p.percent = true; p.suffix += '%'; ++i; continue; }
            literal(state == Prefix ? p.prefix : p.suffix);
            continue;
        }
        if (c == '%') { p.percent = true; p.suffix += '%'; ++i; state = Suffix; continue; }
        if (state == Prefix) state = Int;
        if (state == Int) {
            if (c == '0') { ++p.intZeros; ++i; continue; }
            // A '#' before the first '0' asks for nothing, but after one it counts as a zero,
            // since every place to the right of a forced digit must show too. "#,##0" therefore
            // has one forced digit and "0#" two.
            if (c == '#') { if (p.intZeros) ++p.intZeros; ++i; continue; }
            if (c == ',') { p.grouping = true; ++i; continue; }
            if (c == '.') { p.point = true; state = Dec; ++i; continue; }
            state = Suffix;
            continue;
        }
        if (state == Dec) {
            // A '0' makes the '#' places before it mandatory: ".#0" ends with two zeros and no
            // hashes.
            if (c == '0') { p.decZeros += 1 + p.decHashes; p.decHashes = 0; ++i; continue; }
            if (c == '#') { ++p.decHashes; ++i; continue; }
            if (c == ',') { ++i; continue; }
            state = Suffix;
            continue;
        }
    }
    return p;
}

// Rounds the decimal digit string (value = 0.digits x 10^pointPos) half away from
// zero to `decimals` places after the point. Returns integer part and fraction digits.
void roundDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& frac) {
    // Place digits: position of the decimal point after (exp+1) digits.
    std::string ds = d.digits;
    int pointPos = d.exp + 1;  // digits before the point (may be <= 0)
    if (pointPos <= 0) {
        // Zeros in front bring the point inside the string: 0.004 is "4" with exponent -3, becomes
        // "0004", and the point then follows the first digit.
        ds.insert(0, static_cast<size_t>(-pointPos + 1), '0');
        pointPos = 1;
    }
    if (static_cast<int>(ds.size()) < pointPos + decimals + 1)
        ds.append(static_cast<size_t>(pointPos + decimals + 1 - static_cast<int>(ds.size())), '0');
    const int keep = pointPos + decimals;
    // One digit decides, which is enough for rounding half away from zero. For 2.675 at two places
    // keep is 3, the digit there is '5', and "267" becomes "268", giving "2" and "68". The padding
    // above guarantees that this digit exists.
    const bool up = ds[static_cast<size_t>(keep)] >= '5';
    ds.resize(static_cast<size_t>(keep));
    if (up) {
        int k = keep - 1;
        for (; k >= 0; --k) {
            if (ds[static_cast<size_t>(k)] == '9') { ds[static_cast<size_t>(k)] = '0'; }
            else { ++ds[static_cast<size_t>(k)]; break; }
        }
        // Every kept digit was a 9: 9.99 at one place turns "99" into "00" and then "100", with
        // the point one place further right.
        if (k < 0) { ds.insert(0, 1, '1'); ++pointPos; }
    }
    intPart = ds.substr(0, static_cast<size_t>(pointPos));
    frac = ds.substr(static_cast<size_t>(pointPos));
    size_t nz = intPart.find_first_not_of('0');
    // Leaves the integer part empty for values below one; the caller adds as many zeros as the
    // pattern forces.
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // Counts the digits still to come, so groups are formed from the right: 1234567 gets
        // commas with 6 and 3 digits left.
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Formats one value with one parsed section, rounding twice: first to the 7 or 15 digits of the
// kind, then in decimal to the places of the pattern. That is why a binary value slightly below
// 2.675 still gives 2.68.
std::string formatWithPattern(double value, const NumberPattern& p, int digits) {
    // A negative zero counts as positive, so it gets no minus sign.
    const bool negative = std::signbit(value) && value != 0;
    double a = std::fabs(value);
    if (p.percent) a *= 100;
    std::string body;
    const int decimals = p.decZeros + p.decHashes;
    if (p.sci) {
        const int intDigits = std::max(1, p.intZeros);
        int exp = 0;
        std::string intPart, frac;
        if (a == 0) {
            intPart = std::string(static_cast<size_t>(intDigits), '0');
            frac = std::string(static_cast<size_t>(decimals), '0');
        } else {
            Decimal d = toDecimal(a, digits);
            // The exponent makes up for the integer digits shown. 12345 with "00.0E+00" has two
            // integer digits, so the exponent is 4 - 1 = 3 and the result is "12.3E+03".
            exp = d.exp - (intDigits - 1);
            Decimal shifted{d.digits, intDigits - 1};
            roundDecimal(shifted, decimals, intPart, frac);
            if (static_cast<int>(intPart.size()) > intDigits) {  // 9.99 -> 10.0: one more in the exponent
                intPart = "1" + std::string(static_cast<size_t>(intDigits - 1), '0');
                frac = std::string(static_cast<size_t>(decimals), '0');
                ++exp;
            }
            if (static_cast<int>(intPart.size()) < intDigits)
                intPart.insert(0, static_cast<size_t>(intDigits - static_cast<int>(intPart.size())), '0');
        }
        while (static_cast<int>(frac.size()) > p.decZeros && !frac.empty() && frac.back() == '0') frac.pop_back();
        body = intPart;
        if (p.point) body += "." + frac;
        body += p.sciLetter;
        if (exp < 0) body += '-';
        else if (p.sciPlus) body += '+';
        std::string e = std::to_string(std::abs(exp));
        if (static_cast<int>(e.size()) < p.expZeros)
            e.insert(0, static_cast<size_t>(p.expZeros - static_cast<int>(e.size())), '0');
        body += e;
    } else {
        std::string intPart, frac;
        if (a == 0) {
            frac = std::string(static_cast<size_t>(decimals), '0');
        } else {
            roundDecimal(toDecimal(a, digits), decimals, intPart, frac);
        }
        while (static_cast<int>(frac.size()) > p.decZeros && !frac.empty() && frac.back() == '0') frac.pop_back();
        // Padding has to come before grouping, so that forced zeros are grouped along with the
        // other digits.
        if (static_cast<int>(intPart.size()) < p.intZeros)
            intPart.insert(0, static_cast<size_t>(p.intZeros - static_cast<int>(intPart.size())), '0');
        if (p.grouping) intPart = groupThousands(intPart);
        body = intPart;
        // The point follows the pattern, not the digits: 5 with "0.##" loses both optional places
        // but still prints "5.".
        if (p.point) body += "." + frac;
    }
    return (negative ? "-" : "") + p.prefix + body + p.suffix;
}

// The casts matter because tolower is undefined for negative char values other than EOF.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// CStr form: the Str form without its blank and with a leading zero.
std::string generalNumber(double value, VbNumKind kind) {
    std::string s = shortestForm(value, kind);
    if (s.rfind(".", 0) == 0) s.insert(0, "0");
    else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    return s;
}

}  // namespace

std::string vbWriteNumber(double value, VbNumKind kind) { return shortestForm(value, kind); }

std::string vbStrNumber(double value, VbNumKind kind) {
    std::string s = shortestForm(value, kind);
    // The blank stands in the place of the sign.
    if (s.empty() || s[0] != '-') s.insert(0, " ");
    return s;
}

char* vbWriteNumberTo(char* first, double value, VbNumKind kind) { return shortestTo(first, value, kind); }

namespace {

// Expects at least three characters starting with '&' and a base letter, which its caller has
// checked. The size limit of eight digits also keeps the sum within 32 bits.
std::optional<double> parseHex(std::string_view t) {
    const int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
    std::string_view digits = t.substr(2);
    if (!digits.empty() && digits.back() == '&') digits.remove_suffix(1);  // &HFFFF& (Long)
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    unsigned long v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        // Rejects 8 and 9 in an octal number, which the first digit test lets through.
        if (d >= base) return std::nullopt;
        v = v * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
    }
    // Up to 4 hex digits an Integer, else a Long (two's complement).
    if (base == 16 && digits.size() <= 4 && v > 0x7FFF && t.back() != '&') return static_cast<double>(static_cast<int16_t>(v));
    // With eight hex digits the top bit is a sign: &HFFFFFFFF gives -1.
    if (v > 0x7FFFFFFFul) return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
    return static_cast<double>(v);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Writes value only on success, so a caller's preset survives a false return. After trimming
// blanks and line ends, the whole text must be a number; leftovers such as the "x" in "12x" make
// it fail.
bool vbParseNumberTo(std::string_view text, double& value) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    const std::string_view t = text.substr(b, e - b);
    if (t.empty()) return false;
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        const auto v = parseHex(t);
        if (v) value = *v;
        return v.has_value();
    }
    // Validate: [sign] digits [. digits] [(E|D) [sign] digits], at least one mantissa digit.
    const size_t n = t.size();
    size_t i = 0;
    const bool negative = t[0] == '-';
    if (t[0] == '+' || t[0] == '-') ++i;
    const size_t numberStart = i;
    // The digits as an integer while they fit (leading zeros do not count).
    int mant = 0, significant = 0, pointShift = 0;
    uint64_t digits = 0;
    // Builds the digits as an integer and notes in pointShift how far the point moved. "0.05"
    // gives 5 with a shift of -2. Nineteen digits are the most that surely fit in 64 bits; later
    // ones are counted but not stored.
    auto digit = [&](bool fraction) {
        const auto d = static_cast<uint64_t>(t[i] - '0');
        if (significant > 0 || d != 0) {
            if (significant < 19) digits = digits * 10 + d;
            else if (!fraction) ++pointShift;  // dropped integer digit: the value is read exactly below
            ++significant;
        }
        if (fraction && significant <= 19) --pointShift;
        ++mant;
        ++i;
    };
    while (i < n && isDigit(t[i])) digit(false);
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) digit(true);
    }
    // Rejects a lone sign, a lone point and an exponent with nothing before it.
    if (mant == 0) return false;
    size_t exponentLetter = std::string_view::npos;
    int exponent = 0;
    bool longExponent = false;
    if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        exponentLetter = i++;
        bool negativeExponent = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        int ed = 0;
        while (i < n && isDigit(t[i])) {
            // Stops adding digits so that a very long exponent cannot overflow the int; the flag
            // then keeps the shortcut below from using the cut value.
            if (exponent < 10000) exponent = exponent * 10 + (t[i] - '0');
            else longExponent = true;
            ++i;
            ++ed;
        }
        if (ed == 0) return false;
        if (negativeExponent) exponent = -exponent;
    }
    const size_t numberEnd = i;
    // Type-declaration suffixes the runtime accepts: ! # @ % &
    if (i < n && (t[i] == '!' || t[i] == '#' || t[i] == '@' || t[i] == '%' || t[i] == '&')) ++i;
    if (i != n) return false;
    // Up to 15 digits times a power of ten up to 1E22: both exact, so one multiplication
    // or division rounds correctly, as strtod does.
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Joins the written exponent with the point shift: "12.5E3" is 125 with 3 - 1 = 2, so 125 *
    // 100 = 12500.
    const int scale = exponent + pointShift;
    if (!longExponent && significant <= 15 && scale >= -22 && scale <= 22) {
        double v = static_cast<double>(digits);
        v = scale >= 0 ? v * kExact[scale] : v / kExact[-scale];
        value = negative ? -v : v;
        return true;
    }
    // The range leaves out the sign, because from_chars does not accept a leading plus, and any
    // type suffix. The sign is applied at the end.
    const char* first = t.data() + numberStart;
    const char* last = t.data() + numberEnd;
    char copyBuf[64];
    std::string longCopy;
    if (exponentLetter != std::string_view::npos && (t[exponentLetter] == 'D' || t[exponentLetter] == 'd')) {
        // D marks a Double exponent: read as E.
        const size_t len = numberEnd - numberStart;
        char* dst = copyBuf;
        // The caller's text is read-only, so the D is replaced in a copy, on the stack for usual
        // lengths and in a string for longer ones.
        if (len < sizeof copyBuf) {
            std::memcpy(copyBuf, first, len);
        } else {
            longCopy.assign(first, last);
            dst = longCopy.data();
        }
        dst[exponentLetter - numberStart] = 'e';
        first = dst;
        last = dst + len;
    }
    double v = 0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars leaves v unchanged when the result is out of range, so the value has to come from
    // a second reading, which needs a null-terminated copy.
    if (r.ec == std::errc::result_out_of_range || r.ptr != last) {
        // Beyond the range: what strtod gives (+-inf on overflow, the nearest on underflow).
        const std::string s(first, last);
        v = std::strtod(s.c_str(), nullptr);
    } else if (r.ec != std::errc()) {
        return false;
    }
    value = negative ? -v : v;
    return true;  // may be +-inf on overflow: the caller checks the range
}

std::optional<double> vbParseNumber(std::string_view text) {
    double v = 0;
    if (!vbParseNumberTo(text, v)) return std::nullopt;
    return v;
}

std::string vbFormat(double value, std::string_view fmt) { return vbFormat(value, fmt, VbNumKind::Double); }

std::string vbFormat(double value, std::string_view fmt, VbNumKind kind) {
    if (std::isnan(value)) return "NaN";
    // Drops any precision a Single cannot hold before its seven digits are taken.
    if (kind == VbNumKind::Single) value = static_cast<float>(value);
    const int digits = kind == VbNumKind::Single ? 7 : 15;
    if (fmt.empty() || iequals(fmt, "General Number")) return generalNumber(value, kind);
    // The named formats are only shorthands and continue as ordinary patterns.
    if (iequals(fmt, "Fixed")) fmt = "0.00";
    else if (iequals(fmt, "Standard")) fmt = "#,##0.00";
    else if (iequals(fmt, "Percent")) fmt = "0.00%";
    else if (iequals(fmt, "Scientific")) fmt = "0.00E+00";
    // Sections: positive;negative;zero (a negative section shows no sign of its own).
    std::vector<std::string_view> sections;
    {
        size_t start = 0;
        // A semicolon inside quotes or after a backslash is text and does not split. The last
        // piece is always added, so there is at least one section.
        bool inQuote = false;
        for (size_t i = 0; i < fmt.size(); ++i) {
            if (fmt[i] == '"') inQuote = !inQuote;
            else if (fmt[i] == '\\') ++i;
            else if (fmt[i] == ';' && !inQuote) { sections.push_back(fmt.substr(start, i - start)); start = i + 1; }
        }
        sections.push_back(fmt.substr(start));
    }
    if (sections.size() == 1) return formatWithPattern(value, parsePattern(sections[0]), digits);
    const NumberPattern pos = parsePattern(sections[0]);
    const std::string zeroText = formatWithPattern(0.0, pos, digits);
    // Compares texts, so a value that merely rounds to zero counts as zero: -0.001 with
    // "0.00;(0.00);none" gives "none". With no third section, a non-negative value shows the
    // positive section's zero and a negative one goes on to the tests below.
    if (value == 0 || formatWithPattern(std::fabs(value), pos, digits) == zeroText) {
        if (sections.size() >= 3 && !sections[2].empty()) return formatWithPattern(0.0, parsePattern(sections[2]), digits);
        if (value >= 0 || value == 0) return zeroText;
    }
    // The section supplies its own marks, so it gets the absolute value: -5 with "0.00;(0.00)"
    // gives "(5.00)". If the section is empty, the positive one is used and the minus sign stays.
    if (value < 0 && !sections[1].empty()) return formatWithPattern(std::fabs(value), parsePattern(sections[1]), digits);
    return formatWithPattern(value, pos, digits);
}

double vbRoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    if (std::fabs(r - value) == 0.5) {       // guard against a changed rounding mode
        // Chooses the even neighbour itself: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
        // becomes 4, and -2.5 has floor -3 and becomes -2.
        const double f = std::floor(value);
        return std::fmod(f, 2.0) == 0 ? f : f + 1;
    }
    return r;
}

// Scales, rounds to a whole number and scales back: 2.125 at two places becomes 212.5, then 212,
// then 2.12.
double vbRound(double value, int digits) {
    if (digits < 0) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
    if (digits == 0) return vbRoundHalfEven(value);
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // At this size a double has no useful fraction left to round, so the value is returned as it
    // is; this also covers a scaled value that overflowed.
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) return value;
    return vbRoundHalfEven(scaled) / scale;
}

int16_t vbCInt(double value) {
    const double r = vbRoundHalfEven(value);
    // The check follows the rounding, so 32767.4 passes as 32767, 32767.5 rounds to 32768 and
    // throws, and -32768.5 rounds to -32768 and passes. The negated form also makes a NaN throw.
    if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(kErrOverflow, "Overflow");
    return static_cast<int16_t>(r);
}

int32_t vbCLng(double value) {
    const double r = vbRoundHalfEven(value);
    // Both limits are exact in a double, so the comparison is precise and the cast below stays in
    // range.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(kErrOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

// The two differ only for negative fractions: -2.5 gives -3 here and -2 from vbFix. Both return a
// double, so neither has a range to check.
double vbInt(double value) { return std::floor(value); }
double vbFix(double value) { return std::trunc(value); }

}  // namespace plat
