#include "platform/core/table_line.h"

namespace plat {

namespace {

constexpr std::string_view kRlm = "\xE2\x80\x8F";  // U+200F
constexpr std::string_view kLrm = "\xE2\x80\x8E";  // U+200E
constexpr std::string_view kLro = "\xE2\x80\xAD";  // U+202D
constexpr std::string_view kPdf = "\xE2\x80\xAC";  // U+202C
constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kAlefHamza = 0x0623;  // the exponent letter of a number

struct Cp {
    char32_t c;
    size_t begin, end;
};

std::vector<Cp> decode(std::string_view s) {
    std::vector<Cp> out;
    for (size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        size_t len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back({c, i, i + len});
        i += len;
    }
    return out;
}

bool rightToLeftChar(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool arabicLetter(char32_t c) { return rightToLeftChar(c) && c != kTatweel; }
bool latinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F); }
bool digit(char32_t c) { return c >= '0' && c <= '9'; }
bool closingPunct(char32_t c) { return c == ':' || c == '!' || c == ';' || c == ',' || c == '?'; }
// A tab parts the cells of a grid's text: a blank that no run crosses.
bool blank(char32_t c) { return c == ' ' || c == '\t'; }

bool isLam(std::string_view s, size_t i) { return s.compare(i, 2, "\xD9\x84") == 0; }
bool isAlef(std::string_view s, size_t i) {
    for (const char* a : {"\xD8\xA7", "\xD8\xA5", "\xD8\xA3", "\xD8\xA2"})
        if (s.compare(i, 2, a) == 0) return true;
    return false;
}

// A number in exponent form with "أ" for the letter: sign, digits with a
// point, "أ", the exponent's sign and digits ("-1006أ-06", "1.5أ+03").
bool exponentNumber(const std::vector<Cp>& cps, size_t first, size_t end) {
    size_t i = first;
    if (i < end && (cps[i].c == '-' || cps[i].c == '+')) ++i;
    bool mantissa = false, point = false;
    for (; i < end && (digit(cps[i].c) || (cps[i].c == '.' && !point)); ++i) {
        if (cps[i].c == '.') point = true;
        else mantissa = true;
    }
    if (!mantissa || i >= end || cps[i].c != kAlefHamza) return false;
    ++i;
    if (i < end && (cps[i].c == '-' || cps[i].c == '+')) ++i;
    if (i >= end || !digit(cps[i].c)) return false;
    while (i < end && digit(cps[i].c)) ++i;
    return i == end;
}

enum class Kind { Arabic, Latin, Number, Sign };

struct Word {
    size_t first, end;  // code point indexes, end exclusive
    Kind kind;
};

std::vector<Word> wordsOf(const std::vector<Cp>& cps) {
    std::vector<Word> words;
    for (size_t i = 0; i < cps.size();) {
        if (blank(cps[i].c)) {
            ++i;
            continue;
        }
        size_t j = i;
        bool arabic = false, latin = false, digits = false;
        for (; j < cps.size() && !blank(cps[j].c); ++j) {
            arabic = arabic || arabicLetter(cps[j].c);
            latin = latin || latinLetter(cps[j].c);
            digits = digits || digit(cps[j].c);
        }
        size_t body = j;
        while (body > i + 1 && closingPunct(cps[body - 1].c)) --body;
        Kind k = Kind::Sign;
        if (arabic && !(exponentNumber(cps, i, body) || exponentNumber(cps, i, j))) k = Kind::Arabic;
        else if (latin) k = Kind::Latin;
        else if (digits) k = Kind::Number;
        words.push_back({i, j, k});
        i = j;
    }
    return words;
}

struct Unit {
    size_t first, end;  // code point indexes
    bool ltr;
};

// Adds the unit [first, end) with its closing punctuation as a unit of its own.
void addUnit(const std::vector<Cp>& cps, size_t first, size_t end, bool ltr, std::vector<Unit>& units) {
    if (!ltr) {
        units.push_back({first, end, false});
        return;
    }
    size_t body = end;
    while (body > first + 1 && closingPunct(cps[body - 1].c)) --body;
    units.push_back({first, body, true});
    if (body < end) units.push_back({body, end, false});
}

// The blanks between two words; a gap holding a tab is a column boundary.
size_t gapOf(const std::vector<Cp>& cps, const Word& a, const Word& b) {
    for (size_t i = a.end; i < b.first; ++i)
        if (cps[i].c != ' ') return std::string::npos;
    return b.first - a.end;
}

std::vector<Unit> unitsOf(const std::vector<Cp>& cps) {
    const std::vector<Word> words = wordsOf(cps);
    std::vector<Unit> units;
    for (size_t w = 0; w < words.size();) {
        const Word& a = words[w];
        // A number before a Latin word across one blank starts the run: the
        // day of "1 January 2026".
        const bool leadingNumber = a.kind == Kind::Number && w + 1 < words.size() &&
                                   words[w + 1].kind == Kind::Latin && gapOf(cps, a, words[w + 1]) == 1;
        if (a.kind != Kind::Latin && !leadingNumber) {
            addUnit(cps, a.first, a.end, a.kind == Kind::Number, units);
            ++w;
            continue;
        }
        // A Latin word and what joins it: across one blank, or across a few
        // blanks next to a sign; signs at the end stay outside.
        size_t last = w;
        for (size_t k = w + 1; k < words.size() && words[k].kind != Kind::Arabic; ++k) {
            const size_t gap = gapOf(cps, words[k - 1], words[k]);
            const bool sign = words[k].kind == Kind::Sign || words[k - 1].kind == Kind::Sign;
            if (gap != 1 && !(sign && gap <= 4)) break;
            if (words[k].kind != Kind::Sign) last = k;
        }
        addUnit(cps, a.first, words[last].end, true, units);
        w = last + 1;
    }
    return units;
}

// The cells before each code point: cellAt[i] for the first i code points.
std::vector<int> cellsBefore(std::string_view line, const std::vector<Cp>& cps) {
    std::vector<int> at(cps.size() + 1, 0);
    for (size_t i = 0; i < cps.size(); ++i) {
        const bool ligature = i > 0 && isAlef(line, cps[i].begin) && isLam(line, cps[i - 1].begin);
        at[i + 1] = at[i] + (ligature ? 0 : 1);
    }
    return at;
}

std::string textOf(std::string_view line, const std::vector<Cp>& cps, size_t first, size_t end) {
    return std::string(line.substr(cps[first].begin, cps[end - 1].end - cps[first].begin));
}

bool holdsRightToLeft(const std::vector<Cp>& cps, const Unit& u) {
    for (size_t i = u.first; i < u.end; ++i)
        if (rightToLeftChar(cps[i].c)) return true;
    return false;
}

}  // namespace

std::vector<TableCell> tableLineCells(std::string_view line) {
    const std::vector<Cp> cps = decode(line);
    const std::vector<int> at = cellsBefore(line, cps);
    std::vector<TableCell> cells;
    for (const Unit& u : unitsOf(cps)) cells.push_back({at[u.first], textOf(line, cps, u.first, u.end), u.ltr});
    return cells;
}

std::vector<TableCell> tableLinePieces(std::string_view line) {
    const std::vector<Cp> cps = decode(line);
    const std::vector<int> at = cellsBefore(line, cps);
    std::vector<TableCell> pieces;
    for (const Unit& u : unitsOf(cps)) {
        const int start = at[u.first];
        if (!u.ltr) {
            pieces.push_back({start, textOf(line, cps, u.first, u.end), false});
            continue;
        }
        // Character i of the run, read left to right, has its right edge at
        // cell start + n - 1 - i.
        const int n = static_cast<int>(u.end - u.first);
        for (size_t i = u.first; i < u.end;) {
            size_t j = i + 1;
            if (!rightToLeftChar(cps[i].c))
                while (j < u.end && !rightToLeftChar(cps[j].c)) ++j;
            size_t a = i, b = j;
            while (a < b && cps[a].c == ' ') ++a;
            while (b > a && cps[b - 1].c == ' ') --b;
            if (a < b)
                pieces.push_back({start + n - static_cast<int>(b - u.first), textOf(line, cps, a, b), true});
            i = j;
        }
    }
    return pieces;
}

std::string markTableLine(std::string_view line) {
    if (line.find_first_not_of(" \t") == std::string_view::npos) return std::string(line);
    const std::vector<Cp> cps = decode(line);
    std::string out(kRlm);
    size_t copied = 0;  // bytes
    for (const Unit& u : unitsOf(cps)) {
        if (!u.ltr) continue;
        const size_t b = cps[u.first].begin, e = cps[u.end - 1].end;
        const std::string_view gap = line.substr(copied, b - copied);
        out.append(gap);
        // A Latin letter or digit inside an Arabic word before the run ("حملV- V")
        // would take the signs between them into a run with this one.
        if (gap.find_first_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") != std::string_view::npos)
            out.append(kRlm);
        if (holdsRightToLeft(cps, u))
            out.append(kLro).append(line.substr(b, e - b)).append(kPdf).append(kRlm);
        else
            out.append(kLrm).append(line.substr(b, e - b)).append(kRlm);
        copied = e;
    }
    out.append(line.substr(copied));
    return out;
}

bool hasDirectionalOverride(std::string_view text) { return text.find(kLro) != std::string_view::npos; }

}  // namespace plat
