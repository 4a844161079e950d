#include "platform/core/bidi.h"

#include <algorithm>
#include <utility>

#include <vector>

namespace plat {

namespace {

// One decoded character with its place in the text.
struct Cp {
    char32_t c;
    size_t begin, end;
};

std::vector<Cp> decode(std::string_view s) {
    std::vector<Cp> out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t start = i;
        const auto b0 = static_cast<unsigned char>(s[i]);
        int len = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3 : (b0 & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        out.push_back({c, start, i});
    }
    return out;
}

bool isRtl(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c == 0x200F;
}

bool isBidiControl(char32_t c) {
    return c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0xA0; }
bool isBreak(char32_t c) { return c == '\r' || c == '\n'; }

// Characters that make a word part of a left-to-right run: digits, path
// separators and Latin letters.
bool isCarrier(char32_t c) {
    return (c >= '0' && c <= '9') || c == '/' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c <= 0x24F);
}

// Punctuation that closes an Arabic sentence or clause after a run.
bool isTrailingPunct(char32_t c) {
    return c == '!' || c == ':' || c == ';' || c == ',' || c == '.' || c == '?' || c == 0x060C || c == 0x061B ||
           c == 0x061F;
}

bool isOpenBracket(char32_t c) { return c == '[' || c == '('; }
bool isCloseBracket(char32_t c) { return c == ']' || c == ')'; }

enum class WordKind { Rtl, Ltr, Unit, Neutral };

struct Word {
    size_t first, last;  // indexes into cps, inclusive
    WordKind kind;
};

// Words of cps[from, to): maximal sequences without blanks and breaks. A
// word in brackets with Arabic letters ("[كن/م2]") is a unit, which belongs
// to the number or formula before it.
std::vector<Word> wordsOf(const std::vector<Cp>& cps, size_t from, size_t to) {
    std::vector<Word> words;
    for (size_t i = from; i < to;) {
        if (isSpace(cps[i].c) || isBreak(cps[i].c)) {
            ++i;
            continue;
        }
        // Arabic letters inside brackets are a unit ("80000[كن/م2]", "0.3[ـ]"):
        // they do not make the word right to left.
        size_t j = i;
        int depth = 0;
        bool rtlOutside = false, rtlInside = false, carrier = false;
        bool rtlOpen = false;  // Arabic letters in a bracket not yet closed
        while (j < to && !isSpace(cps[j].c) && !isBreak(cps[j].c)) {
            const char32_t c = cps[j].c;
            if (isTrailingPunct(c)) {
                ++j;  // the Arabic comma and its kin are punctuation, not letters
                continue;
            }
            if (isOpenBracket(c)) ++depth;
            else if (isCloseBracket(c) && depth > 0) {
                if (--depth == 0 && rtlOpen) rtlInside = true, rtlOpen = false;
            } else if (isRtl(c)) (depth > 0 ? rtlOpen : rtlOutside) = true;
            else carrier = carrier || isCarrier(c);
            ++j;
        }
        // a bracket that the word leaves open ("(نموذج" of "(نموذج تربة)") holds
        // Arabic words, not a unit
        if (rtlOpen) rtlOutside = true;
        WordKind kind = WordKind::Neutral;
        if (rtlOutside) kind = WordKind::Rtl;
        else if (carrier) kind = WordKind::Ltr;
        else if (rtlInside) kind = WordKind::Unit;
        words.push_back({i, j - 1, kind});
        i = j;
    }
    return words;
}

// One blank (or no-break space) between two words.
bool singleBlank(const std::vector<Cp>& cps, const Word& a, const Word& b) {
    return b.first == a.last + 2 && (cps[a.last + 1].c == ' ' || cps[a.last + 1].c == 0xA0);
}

// Latin letters and blanks only: such text reads well in either direction.
bool plainLatin(const std::vector<Cp>& cps, size_t first, size_t end) {
    for (size_t k = first; k < end; ++k) {
        const char32_t c = cps[k].c;
        if (!(c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F))) return false;
    }
    return true;
}

// Opening minus closing brackets of cps[first, end).
int bracketBalance(const std::vector<Cp>& cps, size_t first, size_t end) {
    int balance = 0;
    for (size_t k = first; k < end; ++k) {
        if (isOpenBracket(cps[k].c)) ++balance;
        else if (isCloseBracket(cps[k].c)) --balance;
    }
    return balance;
}

struct Span {
    size_t first, end;  // cps indexes, end exclusive
};

// The left-to-right runs of the words: a run starts at a left-to-right word
// and takes the following words joined by single blanks up to its last
// left-to-right word or unit, operators between them included ("Fhi = 0[°]",
// "E = 5000 [كن/م2]"). Runs of Latin words only read well in either
// direction and are not returned; closing punctuation stays outside.
void ltrRuns(const std::vector<Cp>& cps, const std::vector<Word>& words, std::vector<Span>& out) {
    for (size_t w = 0; w < words.size();) {
        if (words[w].kind != WordKind::Ltr) {
            ++w;
            continue;
        }
        size_t last = w;
        for (size_t k = w + 1; k < words.size() && words[k].kind != WordKind::Rtl && singleBlank(cps, words[k - 1], words[k]);
             ++k)
            if (words[k].kind != WordKind::Neutral) last = k;
        size_t first = words[w].first, end = words[last].last;
        // a bracket whose partner lies outside the run belongs to the Arabic
        // text around it ("(طريقة 6)"): it stays outside, paired by the
        // right-to-left text
        for (bool trimmed = true; trimmed && end > first;) {
            trimmed = false;
            while (end > first && isTrailingPunct(cps[end].c)) --end, trimmed = true;
            if (end > first && isCloseBracket(cps[end].c) && bracketBalance(cps, first, end + 1) < 0)
                --end, trimmed = true;
        }
        while (first < end && isOpenBracket(cps[first].c) && bracketBalance(cps, first, end + 1) > 0) ++first;
        if (!plainLatin(cps, first, end + 1)) out.push_back({first, end + 1});
        w = last + 1;
    }
}

bool hasControls(const std::vector<Cp>& cps) {
    for (const Cp& p : cps)
        if (isBidiControl(p.c)) return true;
    return false;
}

std::string wrapSpans(std::string_view text, const std::vector<Cp>& cps, const std::vector<Span>& spans,
                      std::string_view open, std::string_view close) {
    std::string out;
    size_t copied = 0;  // byte offset copied so far
    for (const Span& s : spans) {
        out.append(text.substr(copied, cps[s.first].begin - copied));
        out.append(open);
        out.append(text.substr(cps[s.first].begin, cps[s.end - 1].end - cps[s.first].begin));
        out.append(close);
        copied = cps[s.end - 1].end;
    }
    out.append(text.substr(copied));
    return out;
}

std::string wrapRuns(std::string_view text, std::string_view open, std::string_view close) {
    const std::vector<Cp> cps = decode(text);
    if (hasControls(cps)) return std::string(text);
    bool anyRtl = false;
    for (const Cp& p : cps) anyRtl = anyRtl || isRtl(p.c);
    if (!anyRtl) return std::string(text);
    std::vector<Span> spans;
    ltrRuns(cps, wordsOf(cps, 0, cps.size()), spans);
    return wrapSpans(text, cps, spans, open, close);
}

// A piece of a line between tabs and line breaks is right to left when it
// has an Arabic word outside a bracketed unit.
bool pieceIsRtl(const std::vector<Word>& words) {
    for (const Word& w : words)
        if (w.kind == WordKind::Rtl) return true;
    return false;
}

}  // namespace

std::string isolateLtr(std::string_view run) {
    if (run.empty()) return {};
    std::string out;
    out.reserve(run.size() + 6);
    out.append(kLri).append(run).append(kPdi);
    return out;
}

std::string isolateLtrRuns(std::string_view text) { return wrapRuns(text, kLri, kPdi); }

std::string markLtrRuns(std::string_view text) { return wrapRuns(text, kLrm, kLrm); }

bool lineIsRightToLeft(std::string_view line) {
    const std::vector<Cp> cps = decode(line);
    return pieceIsRtl(wordsOf(cps, 0, cps.size()));
}

std::string displayLine(std::string_view text) {
    const std::vector<Cp> cps = decode(text);
    if (hasControls(cps)) return std::string(text);
    // Each piece between tabs and line breaks (a table cell, a line) on its own.
    std::vector<Span> spans;
    for (size_t from = 0; from < cps.size();) {
        size_t to = from;
        while (to < cps.size() && cps[to].c != '\t' && !isBreak(cps[to].c)) ++to;
        const std::vector<Word> words = wordsOf(cps, from, to);
        if (!words.empty()) {
            if (pieceIsRtl(words)) {
                ltrRuns(cps, words, spans);
            } else {
                // a formula, number, date or path: one left-to-right piece
                bool anyStrongOrDigit = false;
                for (const Word& w : words) anyStrongOrDigit = anyStrongOrDigit || w.kind != WordKind::Neutral;
                const size_t first = words.front().first, end = words.back().last + 1;
                if (anyStrongOrDigit && !plainLatin(cps, first, end)) spans.push_back({first, end});
            }
        }
        from = to + 1;
    }
    return wrapSpans(text, cps, spans, kLri, kPdi);
}

bool hasRightToLeft(std::string_view text) {
    for (const Cp& p : decode(text))
        if (isRtl(p.c)) return true;
    return false;
}

std::string withoutBidiMarks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const Cp& p : decode(text))
        if (!isBidiControl(p.c)) out.append(text.substr(p.begin, p.end - p.begin));
    return out;
}

}  // namespace plat
