#include "data_editor/tables/core/data_table.h"

#include <algorithm>
#include <map>
#include <cmath>
#include <exception>
#include <limits>

#include "common/core/cls_kalder.h"
#include "data_editor/core/global_data.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"
#include "program_common/units/bas_units.h"

namespace DataTables {

namespace {

LastRun& last() {
    static LastRun l;
    return l;
}

// A typed number, a decimal comma read as a point.
std::optional<double> parsed(std::string t) {
    for (char& c : t)
        if (c == ',') c = '.';
    return plat::vbParseNumber(t);
}

double number(const std::string& text) { return parsed(text).value_or(0.0); }

bool isNumber(const std::string& text) { return parsed(text).has_value(); }

std::string singleText(double v) { return plat::vbWriteNumber(static_cast<float>(v), plat::VbNumKind::Single); }

bool isFree(const std::string& t) { return t == "F" || t == "f"; }

std::string trimmed(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

// A number shown in the right-to-left grid with its leading zero: ".25"
// would read "25." there (nothing fixes the place of a leading point).
std::string withLeadingZero(std::string t) {
    if (!t.empty() && t[0] == '.') return "0" + t;
    if (t.size() > 1 && t[0] == '-' && t[1] == '.') return "-0" + t.substr(1);
    return t;
}

}  // namespace

namespace {
// The range a typed value of a column must lie in, in the unit shown: its
// quantity's range, else the Single values of the files.
kalfiles::ValueRange shownRange(const Column& col) {
    if (col.range && col.form == CellForm::Value) return *col.range;
    const double top = static_cast<double>(std::numeric_limits<float>::max());
    return {-top, top};
}

std::string localised(std::string t) {
    if (ClsKalder::DecimalSystem() == SystemType::SystemComma)
        for (char& c : t)
            if (c == '.') c = ',';
    return t;
}

// The unit a column's values are shown in: its own, else the last line of its
// heading; none for a dimensionless one.
std::string shownUnit(const Column& col) {
    std::string unit = col.unit;
    if (unit.empty()) {
        const size_t line = col.title.rfind('\n');
        const std::string last = line == std::string::npos ? std::string() : col.title.substr(line + 1);
        if (!last.empty() && last.front() == '[') unit = last;
    }
    return unit == "[ـ]" ? std::string() : unit;
}

// The one refusal text of a column's range: its ends as told are accepted.
std::string rangeText(const Column& col) {
    const kalfiles::ValueRange r = shownRange(col);
    const std::string unit = shownUnit(col);
    return "مدخلات المعطيات لا تقع داخل المدى " + std::string(r.lowOpen ? "أكبر من " : "") +
           localised(r.endText(col.factor, true)) + " و " + (r.highOpen ? "أقل من " : "") +
           localised(r.endText(col.factor, false)) + (unit.empty() ? "" : " " + unit);
}

// An end of a column's range in the unit shown, as its text tells it.
double shownEnd(const Column& col, bool lower) {
    const kalfiles::ValueRange r = shownRange(col);
    return plat::vbParseNumber(r.endText(col.factor, lower)).value_or((lower ? r.low : r.high) * col.factor);
}

// Whether a typed number (in the unit shown) lies within the ends as told.
bool withinShownEnds(const Column& col, double shown) {
    const kalfiles::ValueRange r = shownRange(col);
    const double lo = shownEnd(col, true), hi = shownEnd(col, false);
    if (!std::isfinite(shown)) return false;
    if (r.lowOpen ? !(shown > lo) : !(shown >= lo)) return false;
    return r.highOpen ? shown < hi : shown <= hi;
}

// The one refusal text of a cell: the cell (an empty one said to be empty),
// its column and row, and the range's text.
std::string refusedCell(const Column& col, int row, const std::string& text) {
    return (text.empty() ? std::string("الخانة فارغة") : "'" + text + "'") + " " + col.info + "، الصف " +
           std::to_string(row) + ": " + rangeText(col);
}

// A refused cell told after the dialog as the dialog tells it: titled with the column and the row.
void tellRefused(const Column& col, int row, const std::string& text) {
    plat::msgBox(refusedCell(col, row, text),
                 plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                 col.info + "، الصف " + std::to_string(row));
}
}  // namespace

bool fitsSingle(double v) {
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
}

const LastRun& lastRun() { return last(); }

std::string lines(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '\n';
        out += p;
    }
    return out;
}

std::string shownText(const Column& column, const Cell& cell) {
    switch (column.form) {
    case CellForm::Integer:
        if (column.zeroBlank && std::llround(cell.value) == 0) return {};
        return std::to_string(static_cast<long long>(std::llround(cell.value)));
    case CellForm::Value:
        return withLeadingZero(trimmed(BasUnits::FormatValue(cell.value * column.factor, column.format)));
    case CellForm::Condition:
        if (isFree(cell.text)) return "F";
        return withLeadingZero(trimmed(BasUnits::FormatValue(number(cell.text) * column.factor, {})));
    case CellForm::Text:
        // a number kept as text (".5" as the files write it) with its leading zero too
        return plat::vbParseNumber(cell.text) ? withLeadingZero(cell.text) : cell.text;
    }
    return {};
}

Cell readBack(const Column& column, const std::string& raw) {
    const std::string text = trimmed(raw);
    Cell c;
    switch (column.form) {
    case CellForm::Integer:
        c.value = std::llround(number(text));
        break;
    case CellForm::Value: {
        // as typed, converted from the unit shown: never rounded to the format
        const double v = number(text) / column.factor;
        c.value = fitsSingle(v) ? static_cast<float>(v) : v;
        break;
    }
    case CellForm::Condition:
        if (isFree(text)) c.text = "F";
        else if (text.empty()) c.text = "0";
        else if (const double v = number(text) / column.factor; fitsSingle(v)) c.text = singleText(v);
        else c.text = text;  // refused before it is stored
        break;
    case CellForm::Text:
        c.text = text;
        break;
    }
    return c;
}

Outcome run(Table& t) {
    const int cols = static_cast<int>(t.columns.size()) - 1;
    const int oldRows = static_cast<int>(t.rows.size()) - 1;
    ClsKalder kalder;
    ClsKalder::HeadGrid = t.head;
    ClsKalder::HelpText = t.help;
    ClsKalder::NoRowGrid = std::max(oldRows, 0);
    ClsKalder::NoColGrid = cols;
    kalder.FixedRowHeightGrid = t.rowHeight;
    kalder.FixedColWidthGrid = t.numberWidth;
    kalder.ColWidthGrid = t.columnWidth;

    std::vector<std::string> titles(cols + 1), infos(cols + 1);
    std::vector<int> types(cols + 1, static_cast<int>(InputTypeMode::InputSingle));
    std::vector<double> maxima(cols + 1, 1e38), minima(cols + 1, -1e38);
    titles[0] = t.numberTitle;
    for (int c = 1; c <= cols; ++c) {
        const Column& col = t.columns[c];
        titles[c] = col.title;
        infos[c] = col.info;
        types[c] = static_cast<int>(col.type);
        maxima[c] = col.max;
        minima[c] = col.min;
        // a column with the range of its quantity: the dialog's own check holds it
        // in the unit shown; an open end itself and the stored value are judged below
        if (col.range && col.form == CellForm::Value && col.factor > 0) {
            maxima[c] = std::min(maxima[c], shownEnd(col, false));
            minima[c] = std::max(minima[c], shownEnd(col, true));
        }
    }
    if (t.beforeDialog) {
        std::vector<Row> changed = t.rows;
        if (t.beforeDialog(changed)) return Outcome::Cancelled;
        t.rows = std::move(changed);
    }
    std::vector<std::vector<std::string>> shown(std::max(oldRows, 0) + 1,
                                                std::vector<std::string>(cols + 1));
    std::vector<std::vector<KalderVariant>> grid(std::max(oldRows, 0) + 1, std::vector<KalderVariant>(cols + 1));
    for (int r = 1; r <= oldRows; ++r)
        for (int c = 1; c <= cols; ++c) {
            shown[r][c] = shownText(t.columns[c], t.rows[r][c]);
            grid[r][c] = shown[r][c];
        }
    last().shown = shown;

    // The dialog erases the column arrays; the checks below keep their own copy.
    auto titlesArg = titles;
    auto typesArg = types;
    auto maxArg = maxima;
    auto minArg = minima;
    auto infosArg = infos;
    // A value its reader refuses is refused while the dialog is open, the typed
    // rows kept; a cell showing an old value is judged by its stored value below.
    // The rows (in the order the dialog checks them) of each value of a column whose values differ.
    std::map<int, std::map<int, int>> rowsOfValue;
    auto refusal = [&](int r, int c, const std::string& raw) -> std::string {
        if (c < 1 || c > cols) return {};
        const Column& col = t.columns[c];
        const std::string text = trimmed(raw);
        if (col.repeated) {
            auto& rows = rowsOfValue[c];
            if (r == 1) rows.clear();  // a new check of the whole table
            const int v = static_cast<int>(std::lround(number(text)));
            const auto [at, added] = rows.emplace(v, r);
            if (!added && at->second != r) return col.repeated(r, v, at->second);
        }
        if (col.form == CellForm::Value || (col.form == CellForm::Condition && !isFree(text))) {
            if (!fitsSingle(number(text) / col.factor)) return refusedCell(col, r, text);
        }
        if (!col.range || col.form != CellForm::Value) return {};
        for (int o = 1; o <= oldRows; ++o)
            if (shown[o][c] == text) return {};
        if (withinShownEnds(col, number(text)) && col.range->holds(readBack(col, text).value)) return {};
        return refusedCell(col, r, text);
    };
    // The rows as they will be stored from the texts of the dialog (false: a
    // cell its input check refuses).
    std::vector<std::vector<bool>> typed;
    auto rowsFrom = [&](const std::vector<std::vector<std::string>>& texts, int newRows,
                        std::vector<std::vector<std::string>>& entered, std::vector<Row>& rows) {
        entered.assign(newRows + 1, std::vector<std::string>(cols + 1));
        for (int r = 1; r <= newRows; ++r)
            for (int c = 1; c <= cols; ++c) {
                std::string text = r < static_cast<int>(texts.size()) && c < static_cast<int>(texts[r].size())
                                       ? texts[r][c]
                                       : std::string();
                text = trimmed(text);
                // a number beyond its column's range: the range's one text
                const Column& col = t.columns[c];
                const bool shownOld = r <= oldRows && text == shown[r][c];
                if (col.range && col.form == CellForm::Value && !shownOld &&
                    (text.empty() || isNumber(text)) &&
                    (!withinShownEnds(col, number(text)) || !col.range->holds(readBack(col, text).value))) {
                    tellRefused(col, r, text);
                    return false;
                }
                if (types[c] != static_cast<int>(InputTypeMode::InputString)) {
                    KalderTextValue value(text, infos[c]);
                    if (ClsKalder::InputType(value, types[c], maxima[c], minima[c], infos[c])) return false;
                    text = value.text();
                }
                entered[r][c] = text;
            }
        // Rows: a row that shows exactly as an old row keeps that row's stored
        // values (the one at the same place first, then the first unused one);
        // any other row keeps the stored value of each cell left as it was shown.
        std::vector<bool> used(std::max(oldRows, 0) + 1, false);
        auto sameRow = [&](int r, int o) {
            for (int c = 1; c <= cols; ++c)
                if (entered[r][c] != shown[o][c]) return false;
            return true;
        };
        rows.assign(newRows + 1, Row(cols + 1));
        typed.assign(newRows + 1, std::vector<bool>(cols + 1, false));
        for (int r = 1; r <= newRows; ++r) {
            int match = 0;
            if (r <= oldRows && !used[r] && sameRow(r, r)) match = r;
            for (int o = 1; !match && o <= oldRows; ++o)
                if (!used[o] && sameRow(r, o)) match = o;
            if (match) {
                used[match] = true;
                rows[r] = t.rows[match];
                rows[r].resize(cols + 1);
                continue;
            }
            for (int c = 1; c <= cols; ++c) {
                if (r <= oldRows && entered[r][c] == shown[r][c] && c < static_cast<int>(t.rows[r].size()))
                    rows[r][c] = t.rows[r][c];
                else {
                    rows[r][c] = readBack(t.columns[c], entered[r][c]);
                    typed[r][c] = true;
                }
            }
        }
        return true;
    };
    // The table's own check at a cell, while the dialog is open.
    auto rowsCheck = [&](const std::vector<std::vector<std::string>>& texts, int& row, int& col,
                         std::string& title) -> std::string {
        if (!t.refuseAt) return {};
        std::vector<std::vector<std::string>> entered;
        std::vector<Row> rows;
        const auto keepTyped = typed;
        const bool read = rowsFrom(texts, static_cast<int>(texts.size()) - 1, entered, rows);
        typed = keepTyped;
        if (!read) return {};
        const auto why = t.refuseAt(rows);
        if (!why) return {};
        row = why->row, col = why->col;
        title = why->col >= 1 && why->col <= cols ? t.columns[why->col].info : t.head;
        return why->text;
    };
    struct CellCheck {
        explicit CellCheck(decltype(ClsKalder::GridCellCheck) f, decltype(ClsKalder::GridRowsCheck) g) {
            ClsKalder::GridCellCheck = std::move(f);
            ClsKalder::GridRowsCheck = std::move(g);
        }
        ~CellCheck() {
            ClsKalder::GridCellCheck = nullptr;
            ClsKalder::GridRowsCheck = nullptr;
        }
    } cellCheck(refusal, rowsCheck);
    if (kalder.ShowGridInput(titlesArg, grid, typesArg, maxArg, minArg, infosArg)) return Outcome::Cancelled;
    const int newRows = ClsKalder::NoRowGrid;

    // Every cell through the common input check, as the dialog does on OK.
    std::vector<std::vector<std::string>> texts(newRows + 1, std::vector<std::string>(cols + 1));
    for (int r = 1; r <= newRows; ++r)
        for (int c = 1; c <= cols; ++c)
            texts[r][c] = r < static_cast<int>(grid.size()) && c < static_cast<int>(grid[r].size())
                              ? BasGlobal::VariantText(grid[r][c])
                              : std::string();
    std::vector<std::vector<std::string>> entered;
    std::vector<Row> rows;
    if (!rowsFrom(texts, newRows, entered, rows)) return Outcome::Refused;

    // A typed number the files' Single values cannot hold in the stored unit.
    for (int r = 1; r <= newRows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const Column& col = t.columns[c];
            if (!typed[r][c] || col.form == CellForm::Integer || col.form == CellForm::Text) continue;
            if (col.form == CellForm::Condition && isFree(entered[r][c])) continue;
            if (fitsSingle(number(entered[r][c]) / col.factor)) continue;
            tellRefused(col, r, entered[r][c]);
            return Outcome::Refused;
        }

    // Every value as it will be stored, against the range its reader accepts.
    for (int r = 1; r <= newRows; ++r)
        for (int c = 1; c <= cols; ++c) {
            const Column& col = t.columns[c];
            if (!col.range || col.form != CellForm::Value) continue;
            if (col.range->holds(static_cast<float>(rows[r][c].value))) continue;
            tellRefused(col, r, entered[r][c]);
            return Outcome::Refused;
        }
    if (t.refuseAt) {
        if (const auto why = t.refuseAt(rows)) {
            const std::string title = why->col >= 1 && why->col <= cols ? t.columns[why->col].info : t.head;
            plat::msgBox(why->text, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title);
            return Outcome::Refused;
        }
    }
    if (t.refuse) {
        const std::string why = t.refuse(rows);
        if (!why.empty()) {
            plat::msgBox(why, plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         t.refuseTitle.empty() ? t.head : t.refuseTitle);
            return Outcome::Refused;
        }
    }
    if (t.confirm && !t.confirm(rows)) return Outcome::Cancelled;

    UndoActionInRun = t.undoAction;
    const bool recorded = !RecordUndoHook || RecordUndoHook(t.undoKinds);
    UndoActionInRun = 0;
    if (!recorded) return Outcome::Cancelled;
    try {
        t.store(rows);
    } catch (...) {
        if (RollBackUndoHook) RollBackUndoHook();
        ClsKalder::KalderErrorHandling();
        return Outcome::Failed;
    }
    t.rows = rows;
    GLOBAL::NetChanged = true;
    if (DataChangedHook) DataChangedHook();
    return Outcome::Stored;
}

}  // namespace DataTables
