#include "lists/core/shown_table.h"

#include <cstdlib>

#include "program_common/units/bas_units.h"

namespace lists {

std::string cellText(const std::string& name, int column, double value, const TableFormats& f) {
    auto is = [&](int n) { return name == resultTable(n); };
    if ((is(7) || is(8) || is(9)) && column <= 2) return BasUnits::FormatValue(value, "");
    if (is(4) && column >= 2) return formatCell(value, f.second);
    if ((is(3) || is(14) || is(15) || is(16)) && column == 2) return formatCell(value, f.second);
    if (is(24)) {
        if (column == 7) return formatCell(value, "0.00");
        if (column != 3 && column != 4) return formatCell(value, f.second);
    }
    return formatCell(value, f.main);
}

namespace {

// The number a formatted cell shows ("أ" back to "E").
std::optional<double> shownNumber(std::string text) {
    const std::string alef = "أ";
    for (size_t p; (p = text.find(alef)) != std::string::npos;) text.replace(p, alef.size(), "E");
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

}  // namespace

ShownTable shownTable(const std::string& name, const ResultTable& t, const TableFormats& f) {
    ShownTable s;
    s.title = name;
    s.headings = columnHeadings(name, t.ColumnCount);
    s.rows.reserve(static_cast<size_t>(t.RowCount));
    for (int i = 1; i <= t.RowCount; ++i) {
        std::vector<ShownCell> row;
        row.reserve(static_cast<size_t>(t.ColumnCount) + 1);
        row.push_back({std::to_string(i), double(i)});
        for (int c = 1; c <= t.ColumnCount; ++c) {
            std::string text = cellText(name, c, t.at(i, c), f);
            std::optional<double> n = shownNumber(text);
            row.push_back({std::move(text), n});
        }
        s.rows.push_back(std::move(row));
    }
    return s;
}

std::string tableText(const ShownTable& t) {
    std::string out;
    auto line = [&](auto begin, auto end, auto text) {
        for (auto it = begin; it != end; ++it) {
            if (it != begin) out += '\t';
            out += text(*it);
        }
        out += '\n';
    };
    line(t.headings.begin(), t.headings.end(), [](const std::string& h) { return h; });
    for (const auto& r : t.rows) line(r.begin(), r.end(), [](const ShownCell& c) { return c.text; });
    return out;
}

}  // namespace lists
