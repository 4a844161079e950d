#pragma once
// Result files of one result table read into a grid of values in the user's
// units: row i is node i (the net's numbering), girder element i, matrix row i
// or column i of the punching check; row 0 and column 0 stay empty.
#include <functional>
#include <string>
#include <vector>

#include "program_common/units/bas_units.h"

namespace lists {

struct ResultTable {
    int RowCount = 0;
    int ColumnCount = 0;
    // (RowCount + 1) x (ColumnCount + 1), row by row: each the file's value
    // converted in double, rounded only where it is shown.
    std::vector<double> values;
    void resize(int rows, int columns);
    double& at(int row, int column) { return values[index(row, column)]; }
    double at(int row, int column) const { return values[index(row, column)]; }

private:
    size_t index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(ColumnCount + 1) + static_cast<size_t>(column);
    }
};

// Factors from metres and kilonewtons to the user's units.
struct UnitFactors {
    double L1 = 1, L2 = 1, F1 = 1;
    static UnitFactors fromSettings();  // the process-wide unit settings
    double kind(int k) const;           // kinds 0, 1, 2, 3, 4, 8
    double settlement() const { return 100 * L2; }  // metres to cm, then to the second length unit
};

struct ReadRequest {
    std::string dataDir;  // with its trailing separator
    std::string proda;    // project name without extension
    int MethodNo = 1;
    UnitFactors units;
    // Asked after every file; true stops the reading.
    std::function<bool()> stop;
    // Told each file before it is read.
    std::function<void(const std::string& path)> reading;
};

// True when the table is read from result files (the others are text).
bool isGridTable(const std::string& tableName);

// Reads the table. False when stopped; table then is incomplete. A missing or
// damaged file throws plat::VbError naming it; the table is then left empty.
// A name that is not a grid table reads nothing and returns true.
bool readResultTable(const std::string& tableName, const ReadRequest& request, ResultTable& table);

// A value as the viewer and the listings show it: by the format picture,
// rounded once, the exponent letter written as "أ".
std::string formatCell(double value, const std::string& format);
// A value of a column by the column's one precision, the exponent letter as "أ".
std::string formatCell(double value, const BasUnits::ShownPrecision& precision);

// The column headings of a grid table (first the row heading), units included.
std::vector<std::string> columnHeadings(const std::string& tableName, int columnCount);

}  // namespace lists
