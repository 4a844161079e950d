#include "platform/core/table_line.h"

#include "platform/core/bidi.h"

namespace plat {

namespace {

constexpr std::string_view kRlm = "\xE2\x80\x8F";  // U+200F

bool isLam(std::string_view s, size_t i) { return s.compare(i, 2, "\xD9\x84") == 0; }
bool isAlef(std::string_view s, size_t i) {
    for (const char* a : {"\xD8\xA7", "\xD8\xA5", "\xD8\xA3", "\xD8\xA2"})
        if (s.compare(i, 2, a) == 0) return true;
    return false;
}

// Cells a piece of text takes: its characters less its lam-alef pairs.
int cellsOf(std::string_view s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (i >= 2 && isAlef(s, i) && isLam(s, i - 2)) continue;
        ++n;
    }
    return n;
}

bool closingPunct(char c) { return c == ':' || c == '!' || c == ';' || c == ',' || c == '?'; }

bool carriesLtr(std::string_view w) {
    for (char c : w)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '\\')
            return true;
    return false;
}

// Splits a word into its body and its closing punctuation (words without
// Arabic letters only).
size_t bodyEnd(std::string_view w) {
    if (hasRightToLeft(w)) return w.size();
    size_t e = w.size();
    while (e > 1 && closingPunct(w[e - 1])) --e;
    return e;
}

template <class F>
void forEachWord(std::string_view line, F f) {
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ') ++j;
        f(i, line.substr(i, j - i));
        i = j;
    }
}

}  // namespace

std::vector<TableCell> tableLineCells(std::string_view line) {
    std::vector<TableCell> cells;
    forEachWord(line, [&](size_t at, std::string_view w) {
        const int column = cellsOf(line.substr(0, at));
        const size_t e = bodyEnd(w);
        cells.push_back({column, std::string(w.substr(0, e))});
        if (e < w.size()) cells.push_back({column + cellsOf(w.substr(0, e)), std::string(w.substr(e))});
    });
    return cells;
}

std::string markTableLine(std::string_view line) {
    if (line.find_first_not_of(' ') == std::string_view::npos) return std::string(line);
    std::string out(kRlm);
    size_t copied = 0;
    forEachWord(line, [&](size_t at, std::string_view w) {
        out.append(line.substr(copied, at - copied));
        copied = at + w.size();
        if (hasRightToLeft(w) || !carriesLtr(w)) {
            out.append(w);
            return;
        }
        const size_t e = bodyEnd(w);
        out.append(kLrm).append(w.substr(0, e)).append(kRlm).append(w.substr(e));
    });
    out.append(line.substr(copied));
    return out;
}

}  // namespace plat
