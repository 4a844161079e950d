#pragma once
// A result table as the viewer shows it: headings and formatted cells, the
// number behind each cell kept for the spreadsheet.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/core/result_table.h"
#include "lists/core/table_catalogue.h"

namespace lists {

struct ShownCell {
    std::string text;
    std::optional<double> number;  // the shown value, when the cell is a number
};

// The cells are made as they are asked for: a matrix of 3,000 x 3,000 values
// keeps its numbers only, not nine million texts.
class ShownTable {
public:
    std::string title;
    std::vector<std::string> headings;  // first the row heading

    ShownTable() = default;
    ShownTable(std::string tableName, std::shared_ptr<const ResultTable> values, TableFormats formats,
               std::vector<int> rowNumbers);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(headings.size()); }
    // Cell (row, column), both from 0; column 0 is the row label.
    ShownCell cell(int row, int column) const;

private:
    std::string name_;
    std::shared_ptr<const ResultTable> values_;
    TableFormats formats_;
    std::vector<int> rows_;  // the value rows shown, in order
};

// The text of cell (row, column) of a table, as the viewer and listing show it.
std::string cellText(const std::string& tableName, int column, double value, const TableFormats& formats);

// The viewer's column headings: each a name, symbol and unit on lines of
// their own ("\n"); the row heading first. Matrices get column numbers.
std::vector<std::string> viewerHeadings(const std::string& tableName, int columnCount);
// The viewer's caption: the flexibility matrices say which loading they hold.
std::string viewerCaption(const std::string& tableName);

// Reactions keep only the nodes with a reaction, labelled by node number.
ShownTable shownTable(const std::string& tableName, const ResultTable& table, const TableFormats& formats);
ShownTable shownTable(const std::string& tableName, std::shared_ptr<const ResultTable> table, const TableFormats& formats);

// The table as plain text: one line per row, cells separated by tabs.
std::string tableText(const ShownTable& table);

}  // namespace lists
