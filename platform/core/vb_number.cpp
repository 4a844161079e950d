#include "platform/core/vb_number.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/core/vb_error.h"

namespace plat {

namespace {

std::string shortestForm(double value, VbNumKind kind);

int significantDigits(VbNumKind kind) { return kind == VbNumKind::Single ? 7 : 15; }

// Decimal digits and exponent of |value| rounded to `digits` significant digits:
// value = 0.d1d2d3... x 10^(exp+1), i.e. d1.d2d3... x 10^exp.
struct Decimal {
    std::string digits;  // without trailing zeros, at least one digit
    int exp = 0;
};

Decimal toDecimal(double absValue, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, absValue);
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exp = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string integerText(double value) {
    if (!(std::fabs(value) < 9.2e18)) return shortestForm(value, VbNumKind::Double);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
    return buf;
}

std::string shortestForm(double value, VbNumKind kind) {
    if (kind == VbNumKind::Integer || kind == VbNumKind::Long) return integerText(vbRoundHalfEven(value));
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
    if (kind == VbNumKind::Single) value = static_cast<float>(value);
    if (value == 0) return "0";
    const int n = significantDigits(kind);
    const Decimal d = toDecimal(std::fabs(value), n);
    std::string out = value < 0 ? "-" : "";
    if (d.exp >= -4 && d.exp < n) {
        if (d.exp >= 0) {
            const size_t intDigits = static_cast<size_t>(d.exp) + 1;
            std::string ds = d.digits;
            if (ds.size() < intDigits) ds.append(intDigits - ds.size(), '0');
            out += ds.substr(0, intDigits);
            if (ds.size() > intDigits) out += "." + ds.substr(intDigits);
        } else {
            out += ".";
            out.append(static_cast<size_t>(-d.exp - 1), '0');
            out += d.digits;
        }
        return out;
    }
    out += d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", d.exp < 0 ? '-' : '+', std::abs(d.exp));
    return out + e;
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

NumberPattern parsePattern(std::string_view fmt) {
    NumberPattern p;
    enum { Prefix, Int, Dec, Exp, Suffix } state = Prefix;
    size_t i = 0;
    auto literal = [&](std::string& dst) {
        const char c = fmt[i];
        if (c == '"') {
            size_t j = fmt.find('"', i + 1);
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
            if (c == '#') { if (p.intZeros) ++p.intZeros; ++i; continue; }
            if (c == ',') { p.grouping = true; ++i; continue; }
            if (c == '.') { p.point = true; state = Dec; ++i; continue; }
            state = Suffix;
            continue;
        }
        if (state == Dec) {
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
        ds.insert(0, static_cast<size_t>(-pointPos + 1), '0');
        pointPos = 1;
    }
    if (static_cast<int>(ds.size()) < pointPos + decimals + 1)
        ds.append(static_cast<size_t>(pointPos + decimals + 1 - static_cast<int>(ds.size())), '0');
    const int keep = pointPos + decimals;
    const bool up = ds[static_cast<size_t>(keep)] >= '5';
    ds.resize(static_cast<size_t>(keep));
    if (up) {
        int k = keep - 1;
        for (; k >= 0; --k) {
            if (ds[static_cast<size_t>(k)] == '9') { ds[static_cast<size_t>(k)] = '0'; }
            else { ++ds[static_cast<size_t>(k)]; break; }
        }
        if (k < 0) { ds.insert(0, 1, '1'); ++pointPos; }
    }
    intPart = ds.substr(0, static_cast<size_t>(pointPos));
    frac = ds.substr(static_cast<size_t>(pointPos));
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

std::string formatWithPattern(double value, const NumberPattern& p, int digits) {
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
        if (static_cast<int>(intPart.size()) < p.intZeros)
            intPart.insert(0, static_cast<size_t>(p.intZeros - static_cast<int>(intPart.size())), '0');
        if (p.grouping) intPart = groupThousands(intPart);
        body = intPart;
        if (p.point) body += "." + frac;
    }
    return (negative ? "-" : "") + p.prefix + body + p.suffix;
}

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
    if (s.empty() || s[0] != '-') s.insert(0, " ");
    return s;
}

std::optional<double> vbParseNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r' || text[e - 1] == '\n')) --e;
    std::string_view t = text.substr(b, e - b);
    if (t.empty()) return std::nullopt;
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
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
            if (d >= base) return std::nullopt;
            v = v * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
        }
        // Up to 4 hex digits an Integer, else a Long (two's complement).
        if (base == 16 && digits.size() <= 4 && v > 0x7FFF && t.back() != '&') return static_cast<double>(static_cast<int16_t>(v));
        if (v > 0x7FFFFFFFul) return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(v)));
        return static_cast<double>(v);
    }
    // Validate: [sign] digits [. digits] [(E|D) [sign] digits], at least one mantissa digit.
    std::string s;
    size_t i = 0;
    if (t[i] == '+' || t[i] == '-') s += t[i++];
    int mant = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { s += t[i++]; ++mant; }
    if (i < t.size() && t[i] == '.') {
        s += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { s += t[i++]; ++mant; }
    }
    if (mant == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) s += t[i++];
        int ed = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { s += t[i++]; ++ed; }
        if (ed == 0) return std::nullopt;
    }
    // Type-declaration suffixes the runtime accepts: ! # @ % &
    if (i < t.size() && (t[i] == '!' || t[i] == '#' || t[i] == '@' || t[i] == '%' || t[i] == '&')) ++i;
    if (i != t.size()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return v;  // may be +-inf on overflow: the caller checks the range
}

std::string vbFormat(double value, std::string_view fmt) { return vbFormat(value, fmt, VbNumKind::Double); }

std::string vbFormat(double value, std::string_view fmt, VbNumKind kind) {
    if (std::isnan(value)) return "NaN";
    if (kind == VbNumKind::Single) value = static_cast<float>(value);
    const int digits = kind == VbNumKind::Single ? 7 : 15;
    if (fmt.empty() || iequals(fmt, "General Number")) return generalNumber(value, kind);
    if (iequals(fmt, "Fixed")) fmt = "0.00";
    else if (iequals(fmt, "Standard")) fmt = "#,##0.00";
    else if (iequals(fmt, "Percent")) fmt = "0.00%";
    else if (iequals(fmt, "Scientific")) fmt = "0.00E+00";
    // Sections: positive;negative;zero (a negative section shows no sign of its own).
    std::vector<std::string_view> sections;
    {
        size_t start = 0;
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
    if (value == 0 || formatWithPattern(std::fabs(value), pos, digits) == zeroText) {
        if (sections.size() >= 3 && !sections[2].empty()) return formatWithPattern(0.0, parsePattern(sections[2]), digits);
        if (value >= 0 || value == 0) return zeroText;
    }
    if (value < 0 && !sections[1].empty()) return formatWithPattern(std::fabs(value), parsePattern(sections[1]), digits);
    return formatWithPattern(value, pos, digits);
}

double vbRoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double r = std::nearbyint(value);  // default rounding mode: to nearest, ties to even
    if (std::fabs(r - value) == 0.5) {       // guard against a changed rounding mode
        const double f = std::floor(value);
        return std::fmod(f, 2.0) == 0 ? f : f + 1;
    }
    return r;
}

double vbRound(double value, int digits) {
    if (digits < 0) throw VbError(kErrInvalidCall, "Invalid procedure call or argument");
    if (digits == 0) return vbRoundHalfEven(value);
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 9e15) return value;
    return vbRoundHalfEven(scaled) / scale;
}

int16_t vbCInt(double value) {
    const double r = vbRoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0)) throw VbError(kErrOverflow, "Overflow");
    return static_cast<int16_t>(r);
}

int32_t vbCLng(double value) {
    const double r = vbRoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw VbError(kErrOverflow, "Overflow");
    return static_cast<int32_t>(r);
}

double vbInt(double value) { return std::floor(value); }
double vbFix(double value) { return std::trunc(value); }

}  // namespace plat
