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
    std::vector<BasUnits::ShownPrecision> precisions_;  // per column, from 1
};

// The format of a column of a table (from 1): the table's main or second
// format, "" for the element numbers of the girder tables.
std::string columnFormat(const std::string& tableName, int column, const TableFormats& formats);
// One precision per column (index = column from 1; 0 unused) over the rows
// given (from 1; all rows when none) and the extra values of column 1 (a sum
// written under it).
std::vector<BasUnits::ShownPrecision> columnPrecisions(const std::string& tableName, const ResultTable& table,
                                                       const TableFormats& formats, const std::vector<int>* rows = nullptr,
                                                       const std::vector<double>& underColumn1 = {});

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
