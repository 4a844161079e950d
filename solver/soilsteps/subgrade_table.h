#pragma once
// The two tables of the subgrade-moduli step (mean modulus per boring, modulus
// per node): what they show, and how their texts come back as values.
#include <functional>
#include <string>
#include <vector>

#include "files/codecs/value_ranges.h"

namespace soilsteps {

struct ModuliTable {
    std::string HelpTitle;
    std::string HelpText;
    std::string HeadGrid;
    std::string TitleGrid0;   // the row-title column
    std::string TitleGrid1;   // the value column
    std::string ColumnHelp;
    // Cells 1..rows as shown (entry 0 spare). The editor returns the edited
    // texts; the table may come back shorter or longer.
    std::vector<std::string> Cells;
    // The unit shown (factor times the stored kN/m3) and the range of the stored
    // value the step's readers accept.
    double Factor = 1;
    std::string Unit;
    kalfiles::ValueRange Range = kalfiles::ranges::kSubgradeModulus;
    // The table's layout in twips: row height, title column and value column.
    int RowHeight = 1000, TitleWidth = 700, ColumnWidth = 2500;
};

// Shows a table modally; true when the user cancelled.
using ModuliTableEditor = std::function<bool(ModuliTable&)>;

// The editor the step uses when it runs on its own (not during calculate
// all). Without one (no windows) the tables are not shown.
void setModuliTableEditor(ModuliTableEditor editor);
const ModuliTableEditor& moduliTableEditor();

// The tables, in the display unit (factor) and number format of moduli.
ModuliTable boringModuliTable(const std::vector<double>& ksm, int count, double factor, const std::string& unit,
                              const std::string& format);
ModuliTable nodeModuliTable(const std::vector<double>& ks, int count, double factor, const std::string& unit,
                            const std::string& format);

// Takes the returned cells back into values (1..count, internal unit): a cell
// whose text is the one shown keeps its value unrounded; an edited cell is
// read as a number in the display unit. Rows beyond count are ignored; values
// beyond the returned rows stay. A text that is no number is VbError 13.
void readBackModuli(const std::vector<std::string>& shown, const std::vector<std::string>& returned, int count,
                    double factor, std::vector<double>& values);

}  // namespace soilsteps
