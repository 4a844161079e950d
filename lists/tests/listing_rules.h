#pragma once
// Reads the tables of a listing by their rules: a rule over the heading rows,
// one under them, one closing the rows. Every heading and row of a table lies
// within its rules, and a line of a page within the page's width.
#include <map>
#include <string>
#include <vector>

#include "lists/listing/listing_page.h"
#include "platform/core/table_line.h"

namespace liststest {

inline int unitCells(const plat::TableCell& u) {
    if (!u.leftToRight) return lists::charCount(u.text) - lists::lamAlefCount(u.text);
    int n = 0;
    for (char c : u.text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A line of one character repeated (a rule of "-"), at least ten long.
inline bool ruleLine(const std::string& l, size_t& start, size_t& count, char c = '-') {
    start = l.find_first_not_of(' ');
    if (start == std::string::npos) return false;
    const size_t end = l.find_last_not_of(' ') + 1;
    count = end - start;
    return count >= 10 && l.find_first_not_of(c, start) >= end;
}

// Walks the tables of the pages: f(page, state, line, units) for every line
// that is not a rule, state 0 outside a table, 1 in its heading rows, 2 in
// its rows; the page's own dash lines (charsPerLine - sideMargin long) are no
// table's rules. Continuation notes count as outside.
template <class F>
void walkTables(const std::vector<lists::ListingPage>& pages, int charsPerLine, int sideMargin, F f) {
    for (size_t p = 0; p < pages.size(); ++p) {
        int state = 0;
        size_t ruleStart = 0, ruleCount = 0;
        for (const std::string& l : pages[p].lines) {
            const std::vector<plat::TableCell> units = plat::tableLineCells(l);
            if (units.empty()) continue;
            size_t s = 0, n = 0;
            if (ruleLine(l, s, n) && n != static_cast<size_t>(charsPerLine - sideMargin)) {
                if (state == 0) ruleStart = s, ruleCount = n;
                state = state == 0 ? 1 : state == 1 ? 2 : 0;
                f(p, -1, l, units, ruleStart, ruleCount);
                continue;
            }
            f(p, l.find("تكملة الجدول") != std::string::npos ? 0 : state, l, units, ruleStart, ruleCount);
        }
    }
}

// What lies outside: a table line right or left of its table's rules, a
// rule off the rules of its table; with wholePage any line past the page.
inline std::vector<std::string> linesOutsideRules(const std::vector<lists::ListingPage>& pages, int charsPerLine,
                                                  int sideMargin, bool wholePage) {
    std::vector<std::string> out;
    walkTables(pages, charsPerLine, sideMargin,
               [&](size_t p, int state, const std::string& l, const std::vector<plat::TableCell>& units, size_t rs,
                   size_t rc) {
                   const int start = units.front().column, end = units.back().column + unitCells(units.back());
                   const std::string at = "page " + std::to_string(p + 1) + ": ";
                   if ((wholePage || state != 0) && end > charsPerLine) out.push_back(at + "past the page: " + l);
                   if (state == -1 && (start != static_cast<int>(rs) || end != static_cast<int>(rs + rc)))
                       out.push_back(at + "a rule off its table's rules: " + l);
                   if (state <= 0) return;
                   if (start < static_cast<int>(rs)) out.push_back(at + "right of the rules: " + l);
                   if (end > static_cast<int>(rs + rc)) out.push_back(at + "left of the rules: " + l);
               });
    return out;
}

// The values of every table's rows but the first column (the row labels,
// which a table in parts repeats), each with its count.
inline std::map<std::string, int> tableValues(const std::vector<lists::ListingPage>& pages, int charsPerLine,
                                              int sideMargin) {
    std::map<std::string, int> values;
    walkTables(pages, charsPerLine, sideMargin,
               [&](size_t, int state, const std::string&, const std::vector<plat::TableCell>& units, size_t, size_t) {
                   if (state != 2) return;
                   for (size_t k = 1; k < units.size(); ++k) ++values[units[k].text];
               });
    return values;
}

}  // namespace liststest
