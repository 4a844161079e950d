/*
 * Prepares a result table for display: which rows appear, under which headings and with what
 * precision. shownTable picks the row numbers and hands them to the ShownTable constructor, which
 * fixes one precision per column from those rows alone. After that, cell formats a value on
 * request from the shared ResultTable, and tableText runs through the cells to produce
 * tab-separated text. Tables are told apart by comparing the name with resultTable(n), so the
 * numbers here must agree with those in result_table.cpp.
 */
#include "lists/core/shown_table.h"

#include <cstdlib>
#include <initializer_list>

#include "program_common/units/bas_units.h"

namespace lists {

std::string columnFormat(const std::string& name, int column, const TableFormats& f) {
    auto is = [&](int n) { return name == resultTable(n); };
    // These two columns hold node numbers, not measured values, so they get no format picture.
    if ((is(7) || is(8) || is(9)) && column <= 2) return "";
    if (is(4) && column >= 2) return f.second;
    if ((is(3) || is(14) || is(15) || is(16)) && column == 2) return f.second;
    if (is(24)) {
        // The ratio has a fixed picture whatever the settings. Columns 3 and 4, load and pressure,
        // fall through to the main format; the coordinates, u and d take the second.
        if (column == 7) return "0.00";
        if (column != 3 && column != 4) return f.second;
    }
    return f.main;
}

// Bases each column's precision on its largest magnitude, so its cells are shown alike. A null
// rows means the whole table. underColumn1 holds extra values that count towards column 1 without
// being in the table. Entry 0 of the result belongs to the row numbers and stays at its default.
std::vector<BasUnits::ShownPrecision> columnPrecisions(const std::string& name, const ResultTable& t,
                                                       const TableFormats& f, const std::vector<int>* rows,
                                                       const std::vector<double>& underColumn1) {
    std::vector<double> largest(static_cast<size_t>(t.ColumnCount) + 1, 0.0);
    auto take = [&](int r) {
        for (int c = 1; c <= t.ColumnCount; ++c)
            largest[static_cast<size_t>(c)] = BasUnits::ShownPrecision::largerMagnitude(largest[static_cast<size_t>(c)], t.at(r, c));
    };
    if (!rows)
        for (int r = 1; r <= t.RowCount; ++r) take(r);
    else
        for (int r : *rows) take(r);
    // A table without columns has only largest[0], so the access to largest[1] needs this guard.
    if (t.ColumnCount >= 1)
        for (double v : underColumn1) largest[1] = BasUnits::ShownPrecision::largerMagnitude(largest[1], v);
    std::vector<BasUnits::ShownPrecision> p(largest.size());
    for (int c = 1; c <= t.ColumnCount; ++c)
        p[static_cast<size_t>(c)] = BasUnits::ShownPrecision(columnFormat(name, c, f), largest[static_cast<size_t>(c)]);
    return p;
}

std::vector<std::string> viewerHeadings(const std::string& name, int columnCount) {
    const UnitSettings& u = unitSettings();
    const std::string len = u.Unit_Length2Symb, f1 = u.Unit_Force1Symb;
    auto kind = [](int k) { return BasUnits::GetUnitSymbol(k); };
    // An empty entry still gets its line break, so it shows as a blank line: "mx" after an empty
    // second entry lands on the third line.
    auto lines = [](std::initializer_list<std::string> l) {
        std::string h;
        bool first = true;
        for (const std::string& s : l) {
            if (!first) h += '\n';
            h += s;
            first = false;
        }
        return h;
    };
    auto is = [&](int n) { return name == resultTable(n); };
    std::vector<std::string> h{is(7) || is(8) || is(9) ? lines({"رقم", "ن", "[ـ]"}) : lines({"عقدة", "ن", "[ـ]"})};
    auto add = [&](std::initializer_list<std::string> l) { h.push_back(lines(l)); };
    const std::string dx = "اتجاه-س", dy = "اتجاه-ص";
    if (is(1)) {
        // The order of the add calls is the column order that readResultTable fills; swapping two
        // would put headings over the wrong values.
        add({"مجموع", "s", len}), add({"إعادة التحميل", "su", len}), add({"التحميل", "se", len});
    } else if (is(2) && columnCount == 1) {
        // Has to be tested before the general branch for table 2, which would also match and add
        // three headings.
        add({"ضغط", "التلامس", "q", kind(0)});
    } else if (is(2)) {
        add({"مجموع", "ضغط", "التلامس", "", "q", kind(0)});
        add({"جزء", "ضغط", "التلامس", "لإعادة التحميل", "qu", kind(0)});
        add({"جزء", "ضغط", "التلامس", "للتحميل", "qe", kind(0)});
    } else if (is(3)) {
        add({"هبوط", "w", len}), add({"ضغط", "التلامس", "q", kind(0)});
    } else if (is(4)) {
        add({"ازاحة", "w", len}), add({"دوران", "Theta y", "[دائري]"}), add({"دوران", "Theta x", "[دائري]"});
    } else if (is(5)) {
        for (const char* m : {"mx", "my", "mxy"}) add({"عزم", "", m, kind(1)});
        for (const char* m : {"mh1", "mh2"}) add({"العزوم", "الأساسية", m, kind(1)});
    } else if (is(6)) {
        add({"قوة القص", "Qx", kind(4)}), add({"قوة القص", "Qy", kind(4)});
    } else if (is(7) || is(8) || is(9)) {
        add({"بداية من", "عقدة", "رقم"}), add({"نهاية عند", "عقدة", "رقم"});
        if (is(7)) add({"عزم", "mt", kind(2)});
        if (is(8)) add({"عزم", "ml", kind(2)}), add({"عزم", "mr", kind(2)});
        if (is(9)) add({"قوة القص", "Ql", f1}), add({"قوة القص", "Qr", f1});
    } else if (is(10)) {
        add({"حملV-", "V", f1}), add({"عزمY-", "My", kind(2)}), add({"عزمX-", "Mx", kind(2)});
    } else if (is(11)) {
        add({"تسليح", "علوي", dx, "As,topx", kind(8)}), add({"تسليح", "سفلي", dx, "As,botx", kind(8)});
        add({"تسليح", "علوي", dy, "As,topy", kind(8)}), add({"تسليح", "سفلي", dy, "As,boty", kind(8)});
    } else if (is(12)) {
        add({"معامل", "رد فعل", "التربة", "ks", kind(3)});
    } else if (is(14)) {
        add({"الازاحات", "نتيجة تغير", "درجة", "الحرارة", "St", len});
        add({"الإجهاد", "نتيجة تغير", "درجة", "الحرارة", "qt", kind(0)});
    } else if (is(15)) {
        add({"هبوط", "نتيجة", "الأساسات", "المجاورة", "Se", len});
        add({"الإجهاد", "نتيجة", "الأساسات", "المجاورة", "qn", kind(0)});
    } else if (is(16)) {
        add({"هبوط", "إضافي", "للتربة", "", "Ss", len});
        add({"الإجهاد", "نتيجة", "الهبوط", "الإضافي", "qs", kind(0)});
    } else if (is(23)) {
        add({"أقصى", "قدرة", "تحمل", "qul", kind(0)});
    } else if (is(17) || is(18) || is(19)) {
        // matrices: the column numbers
        for (int c = 1; c <= columnCount; ++c) h.push_back(std::to_string(c));
    } else {
        // the punching table keeps the listing's one-line headings
        return columnHeadings(name, columnCount);
    }
    // Fits the list to the table: surplus headings are cut and missing ones become empty. An
    // emptied table with 0 columns keeps only the row heading.
    h.resize(static_cast<size_t>(columnCount) + 1);
    return h;
}

std::string viewerCaption(const std::string& name) {
    if (name == resultTable(17)) return name + " للتحميل";
    if (name == resultTable(18)) return name + " لإعادة التحميل";
    return name;
}

namespace {

// The number a formatted cell shows ("أ" back to "E").
std::optional<double> shownNumber(std::string text) {
    const std::string alef = "أ";
    // Ends because the replacement text contains no "أ" itself.
    for (size_t p; (p = text.find(alef)) != std::string::npos;) text.replace(p, alef.size(), "E");
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must be a number: strtod stops at the first character it cannot use, so "12
    // m" yields none.
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}

}  // namespace

ShownTable::ShownTable(std::string tableName, std::shared_ptr<const ResultTable> values, TableFormats formats,
                       std::vector<int> rowNumbers)
    : name_(std::move(tableName)), values_(std::move(values)), formats_(std::move(formats)), rows_(std::move(rowNumbers)) {
    // Uses the members, since the parameters have been moved from by now. Without values
    // precisions_ stays empty, and cell returns before reaching it.
    if (values_) precisions_ = columnPrecisions(name_, *values_, formats_, &rows_);
}

ShownCell ShownTable::cell(int row, int column) const {
    if (!values_ || row < 0 || row >= rowCount() || column < 0 || column > values_->ColumnCount) return {};
    // row is a position among the shown rows, counted from 0, not a row of the table: with rows_ =
    // {2, 5}, row 1 reads table row 5.
    const int r = rows_[static_cast<size_t>(row)];
    if (column == 0) return {std::to_string(r), double(r)};
    std::string text = formatCell(values_->at(r, column), precisions_[static_cast<size_t>(column)]);
    // Read back from the text, so the number carries the rounding the user sees, not the stored
    // value.
    std::optional<double> n = shownNumber(text);
    return {std::move(text), n};
}

ShownTable shownTable(const std::string& name, const ResultTable& t, const TableFormats& f) {
    // Copies the table, so the result does not depend on the caller's t; the overload below shares
    // it instead.
    return shownTable(name, std::make_shared<const ResultTable>(t), f);
}

ShownTable shownTable(const std::string& name, std::shared_ptr<const ResultTable> t, const TableFormats& f) {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(t->RowCount));
    // Reactions: only the nodes that have one, under their node numbers.
    const bool reactions = name == resultTable(10);
    for (int i = 1; i <= t->RowCount; ++i) {
        if (reactions) {
            bool any = false;
            // Compared with exactly 0; one non-zero column is enough to keep the node.
            for (int c = 1; c <= t->ColumnCount; ++c) any |= t->at(i, c) != 0;
            if (!any) continue;
        }
        rows.push_back(i);
    }
    // Taken before t is moved into s, after which t is null.
    const int columns = t->ColumnCount;
    ShownTable s(name, std::move(t), f, std::move(rows));
    s.title = viewerCaption(name);
    s.headings = viewerHeadings(name, columns);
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
    // A heading's lines side by side: one text line per table row.
    line(t.headings.begin(), t.headings.end(), [](std::string h) {
        // Without this a heading such as "s\ncm" would split the first line of the text; it
        // becomes "s cm".
        for (char& c : h)
            if (c == '\n') c = ' ';
        return h;
    });
    for (int r = 0; r < t.rowCount(); ++r) {
        for (int c = 0; c < t.columnCount(); ++c) {
            if (c > 0) out += '\t';
            out += t.cell(r, c).text;
        }
        out += '\n';
    }
    return out;
}

}  // namespace lists
