#pragma once
// The common flow of the net editor's data tables: the columns and rows of a
// table in display units, the table input dialog of the services object, the
// cell checks with their messages, the table's own checks and questions, the
// undo slot and the write-back into the project data.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"
#include "files/codecs/value_ranges.h"

namespace DataTables {

// How a column shows and reads back its stored value.
enum class CellForm {
    Integer,    // whole number, shown as stored
    Value,      // number: stored x factor, shown through the format
    Condition,  // support condition: "F", or a number (x factor) kept as text
    Text,       // text kept as entered
};

struct Column {
    std::string title;  // heading lines joined by line feeds
    std::string info;   // the column's name in the check messages
    CellForm form = CellForm::Value;
    InputTypeMode type = InputTypeMode::InputSingle;
    double max = 1e38, min = -1e38;
    double factor = 1.0;   // display factor
    std::string format;    // number format of the shown value; empty: the plain text of the Single value
    bool zeroBlank = false;  // an Integer 0 shows as an empty cell
    // The range of the stored value (the file's unit) the reader accepts; the
    // message shows it in the unit of the column (factor, unit).
    std::optional<kalfiles::ValueRange> range;
    std::string unit;
    // Set: no two rows hold the same whole number in this column; the message
    // for `row` holding `value` that row `other` holds too (told while the table is open).
    std::function<std::string(int row, int value, int other)> repeated;
};

// The column with the range of its quantity.
inline Column ranged(Column c, const kalfiles::ValueRange& range, std::string unit) {
    c.range = range;
    c.unit = std::move(unit);
    return c;
}

// A stored value: numbers in internal units, conditions and texts as text.
struct Cell {
    double value = 0;
    std::string text;
    bool operator==(const Cell&) const = default;
};
using Row = std::vector<Cell>;  // cells 1..columns; index 0 unused

struct Table {
    std::string head;  // ClsKalder::HeadGrid
    std::string help;  // ClsKalder::HelpText
    int rowHeight = 700, numberWidth = 700, columnWidth = 1000;  // twips
    std::string numberTitle;  // heading of the row-number column
    std::vector<Column> columns;  // 1..n; index 0 unused
    std::vector<Row> rows;        // 1..n; index 0 unused
    int undoAction = 0;
    std::vector<std::string> undoKinds;  // data kinds whose files the undo slot holds
    // Refusal of the edited rows before anything is recorded: the message to show
    // (the data stay as they were). Empty: accepted.
    std::function<std::string(const std::vector<Row>& rows)> refuse;
    // Refusal of the edited rows at a cell, while the dialog is open (the typed
    // rows stay): the row, column and message, titled with the column's name.
    struct CellRefusal {
        int row = 1, col = 1;
        std::string text;
    };
    std::function<std::optional<CellRefusal>(const std::vector<Row>& rows)> refuseAt;
    // Questions about the edited rows (Yes/No); false: the table ends unchanged.
    std::function<bool(const std::vector<Row>& rows)> confirm;
    // Writes the edited rows (1..n) into the project data.
    std::function<void(const std::vector<Row>& rows)> store;
    std::string refuseTitle;  // title of the refusal message (the table's head when empty)
    // Changes the stored values before the dialog opens (the loading formula),
    // which then shows the changed values; true: cancelled, nothing changed.
    std::function<bool(std::vector<Row>& rows)> beforeDialog;
};

enum class Outcome {
    Cancelled,  // the dialog or a question was cancelled: nothing changed
    Refused,    // a cell or the table's check refused the rows: nothing changed
    Stored,     // written back, one undo step
    Failed,     // the write-back failed: rolled back and reported
};

// The undo journal of the data editor (unset: no journal). Record takes a slot
// of the named data kinds before a change (false: refused, nothing is changed);
// RollBack drops the slot and restores the data it holds when a write-back fails.
inline std::function<bool(const std::vector<std::string>& dataKinds)> RecordUndoHook;
inline std::function<void()> RollBackUndoHook;
// Action code of the table being written back while its slot is recorded (0 otherwise).
inline int32_t UndoActionInRun = 0;
// Called after every stored table (the net editor redraws and marks its data changed).
inline std::function<void()> DataChangedHook;

// Runs the table: builds the grid, shows it through ClsKalder::ShowGridInput,
// checks the cells (messages of the common input check), asks the table's
// questions, records the undo slot and writes the rows back.
Outcome run(Table& table);

// The text a cell shows for a stored value.
std::string shownText(const Column& column, const Cell& cell);
// Whether a number fits the Single values the data files hold.
bool fitsSingle(double v);
// The stored value of an edited cell text.
Cell readBack(const Column& column, const std::string& text);

// Heading of lines joined by line feeds.
std::string lines(std::initializer_list<std::string> parts);

// The last run's edited texts (tests and the dialog adapters read them).
struct LastRun {
    std::vector<std::vector<std::string>> shown;  // rows 1..n, cells 1..m as shown
};
const LastRun& lastRun();

}  // namespace DataTables
