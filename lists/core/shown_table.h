#pragma once
// A result table as the viewer shows it: headings and formatted cells, the
// number behind each cell kept for the spreadsheet.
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

struct ShownTable {
    std::string title;
    std::vector<std::string> headings;          // first the row heading
    std::vector<std::vector<ShownCell>> rows;   // first the row label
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

// The table as plain text: one line per row, cells separated by tabs.
std::string tableText(const ShownTable& table);

}  // namespace lists
