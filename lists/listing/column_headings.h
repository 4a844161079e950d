#pragma once
// Column headings of the listing tables: a grid of heading lines (1 to
// HeadLines) by columns (0, the key column, to LastColumn), unit cells from
// the units in force when the grid is built.
#include <string>
#include <vector>

namespace lists {

struct HeadingGrid {
    int HeadLines = 0;
    int LastColumn = 0;
    std::vector<std::vector<std::string>> cells;  // [line 0..HeadLines][column 0..LastColumn], line 0 unused
    void reset(int lines, int lastColumn);
    const std::string& at(int line, int column) const { return cells[line][column]; }
    std::string& at(int line, int column) { return cells[line][column]; }
};

// Builds the grid of a table (its exact catalogue name) and, for the girders,
// boring zones and loads, of its part. False, grid untouched, for a name or
// part without a grid. methodNo chooses the soil data and contact pressure
// grids; girderSizesGiven the girder groups' section columns.
bool buildColumnHeadings(const std::string& tableName, HeadingGrid& grid, int tablePart = 0, int methodNo = 0,
                         bool girderSizesGiven = false);

}  // namespace lists
