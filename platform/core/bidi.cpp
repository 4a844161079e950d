#include "platform/core/bidi.h"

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

std::string wrapRuns(std::string_view text, std::string_view open, std::string_view close) {
    const std::vector<Cp> cps = decode(text);
    for (const Cp& p : cps)
        if (isBidiControl(p.c)) return std::string(text);
    bool anyRtl = false;
    for (const Cp& p : cps) anyRtl = anyRtl || isRtl(p.c);
    if (!anyRtl) return std::string(text);

    // Words: maximal sequences without blanks and line breaks.
    struct Word {
        size_t first, last;  // indexes into cps, inclusive
        bool ltr;
    };
    std::vector<Word> words;
    for (size_t i = 0; i < cps.size();) {
        if (isSpace(cps[i].c) || isBreak(cps[i].c)) {
            ++i;
            continue;
        }
        size_t j = i;
        bool rtl = false, carrier = false;
        while (j < cps.size() && !isSpace(cps[j].c) && !isBreak(cps[j].c)) {
            rtl = rtl || isRtl(cps[j].c);
            carrier = carrier || isCarrier(cps[j].c);
            ++j;
        }
        words.push_back({i, j - 1, !rtl && carrier});
        i = j;
    }

    std::string out;
    size_t copied = 0;  // byte offset copied so far
    for (size_t w = 0; w < words.size();) {
        if (!words[w].ltr) {
            ++w;
            continue;
        }
        // Join following left-to-right words separated by one blank only.
        size_t last = w;
        while (last + 1 < words.size() && words[last + 1].ltr && words[last + 1].first == words[last].last + 2 &&
               isSpace(cps[words[last].last + 1].c))
            ++last;
        // Latin words alone read well in either direction; runs with a number
        // or a path are the ones that the algorithm reorders.
        bool weak = false;
        for (size_t k = words[w].first; k <= words[last].last; ++k)
            weak = weak || (cps[k].c >= '0' && cps[k].c <= '9') || cps[k].c == '/' || cps[k].c == '\\';
        if (!weak) {
            w = last + 1;
            continue;
        }
        size_t first = words[w].first, end = words[last].last;
        while (end > first && isTrailingPunct(cps[end].c)) --end;
        out.append(text.substr(copied, cps[first].begin - copied));
        out.append(open);
        out.append(text.substr(cps[first].begin, cps[end].end - cps[first].begin));
        out.append(close);
        copied = cps[end].end;
        w = last + 1;
    }
    out.append(text.substr(copied));
    return out;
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
