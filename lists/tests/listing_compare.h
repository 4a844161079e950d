#pragma once
// Compares a listing with its fixture: the layout byte for byte (every word at
// the same place, every text equal), the numbers to what they mean. A number
// may differ in its last of four significant digits, and a value below the
// noise level of its column (a millionth of the column's largest value in the
// table) counts as zero whatever its sign and exponent: such values are
// rounding residue that differs between builds and instruction sets.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace liststest {

struct ListingToken {
    size_t end = 0;  // character after the token: right-aligned columns end alike
    std::string text;
    bool decimal = false;  // a number with a fraction or an exponent
    double value = 0;
};

inline std::vector<ListingToken> listingTokens(const std::string& line) {
    std::vector<ListingToken> out;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        ListingToken t;
        // the character after the token (a letter of two bytes counts once)
        for (size_t k = 0; k < i; ++k) t.end += (static_cast<unsigned char>(line[k]) & 0xC0) != 0x80;
        t.text = line.substr(start, i - start);
        // The listings write the exponent letter as Arabic alif with hamza.
        std::string n = t.text;
        for (size_t p; (p = n.find("أ")) != std::string::npos;) n.replace(p, std::string("أ").size(), "E");
        const bool hasDigit = n.find_first_of("0123456789") != std::string::npos;
        const bool fraction = n.find_first_of(".E") != std::string::npos;
        char* rest = nullptr;
        const double v = hasDigit && fraction ? std::strtod(n.c_str(), &rest) : 0;
        if (rest && *rest == '\0' && std::isfinite(v)) {
            t.decimal = true;
            t.value = v;
        }
        out.push_back(std::move(t));
    }
    return out;
}

struct ListingMismatch {
    int line = 0;  // 1-based
    std::string got, expected;
};

inline std::vector<std::string> listingLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The first line where `actual` and `expected` differ in meaning, if any.
inline std::optional<ListingMismatch> compareListing(const std::string& actual, const std::string& expected) {
    if (actual == expected) return std::nullopt;
    const std::vector<std::string> a = listingLines(actual), e = listingLines(expected);
    // Largest value of each column (by the character where it ends) of each table.
    std::vector<std::map<size_t, double>> scales(1);
    std::vector<size_t> tableOf(e.size());
    for (size_t n = 0; n < e.size(); ++n) {
        tableOf[n] = scales.size() - 1;
        for (const ListingToken& t : listingTokens(e[n]))
            if (t.decimal) {
                double& s = scales.back()[t.end];
                s = std::max(s, std::fabs(t.value));
            }
        if (e[n].rfind("=== end of table", 0) == 0) scales.emplace_back();
    }
    auto same = [](const ListingToken& x, const ListingToken& y, double scale) {
        if (x.end != y.end) return false;
        if (x.text == y.text) return true;
        if (!x.decimal || !y.decimal) return false;
        const double noise = 1e-6 * scale;
        if (std::fabs(x.value) <= noise && std::fabs(y.value) <= noise) return true;
        return std::fabs(x.value - y.value) <= 1e-3 * std::max(std::fabs(x.value), std::fabs(y.value));
    };
    for (size_t n = 0; n < std::max(a.size(), e.size()); ++n) {
        const std::string la = n < a.size() ? a[n] : std::string(), le = n < e.size() ? e[n] : std::string();
        ListingMismatch m{static_cast<int>(n) + 1, la, le};
        if (n >= a.size() || n >= e.size()) return m;
        if (la == le) continue;
        const std::vector<ListingToken> ta = listingTokens(la), te = listingTokens(le);
        if (ta.size() != te.size() || la.size() != le.size()) return m;
        for (size_t k = 0; k < ta.size(); ++k) {
            const auto s = scales[tableOf[n]].find(te[k].end);
            if (!same(ta[k], te[k], s == scales[tableOf[n]].end() ? 0.0 : s->second)) return m;
        }
    }
    return std::nullopt;
}

}  // namespace liststest
