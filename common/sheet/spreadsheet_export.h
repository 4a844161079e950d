#pragma once
// A workbook of one sheet of rows (texts and numbers) and, when asked, one x-y
// scatter chart of columns of the sheet; written as ".xlsx" without any
// spreadsheet program. Lists, tables and diagrams of every program go out
// through it.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kallib {

// An empty cell, a text (UTF-8) or a number.
using SheetCell = std::variant<std::monostate, std::string, double>;
using SheetRow = std::vector<SheetCell>;

// A series of the chart: x and y from two columns of the rows first..last
// (0-based indices into SheetTable::rows).
struct ScatterSeries {
    std::string name;
    int firstRow = 0, lastRow = 0;
    int xColumn = 0, yColumn = 1;
    bool lines = true, markers = true;  // joined by lines, points marked
};

// A text box drawn over a chart sheet: position and size in points from the
// sheet's top left corner; its text's lines are split at line feeds.
struct SheetTextBox {
    std::string name;  // "Text Box 1", ...
    double left = 0, top = 0, width = 0, height = 0;
    std::string text;
    std::string font = "Times New Roman";
    double size = 10;  // points
    enum class Align { Left, Centre, Right } align = Align::Right;
    bool filled = true, framed = true;
};

struct ScatterChart {
    std::string title;
    std::string xAxisTitle, yAxisTitle;
    std::vector<ScatterSeries> series;
    std::optional<double> xMin{}, xMax{}, yMin{}, yMax{};  // fixed axis bounds; none: automatic
    bool yReversed = false;                         // y values growing downwards
    // A sheet of its own for the chart, by this name; empty: the chart sits
    // beside the table.
    std::string chartSheetName{};
    // Drawn over the chart sheet in this order (only with a sheet of its own).
    std::vector<SheetTextBox> textBoxes{};
    // The look: one font face (empty: the application's) at titleSize on the
    // chart title and textSize on the axis titles, tick labels and legend
    // (0: the application's size); the legend's side; major gridlines per axis.
    std::string font{};
    double titleSize = 0, textSize = 0;
    enum class LegendAt { Right, Left, Top, Bottom } legend = LegendAt::Right;
    bool xGridlines = false, yGridlines = true;
    // The plot area's size and the title's top edge, in points from the chart
    // sheet's top left corner (only with a sheet of its own); none: automatic.
    std::optional<double> plotWidth{}, plotHeight{}, titleTop{};
    // The frame of the system's charts: the axes in black medium lines, the
    // legend and the chart area bordered by black thin lines, the chart area
    // unfilled. False: the application's look.
    bool framed = false;
    // Major and minor tick marks outside the plot on both axes; false: the application's.
    bool ticksOutside = false;
    static constexpr double kMediumLine = 1.5, kThinLine = 0.75;  // points
};

struct SheetTable {
    std::string sheetName = "Sheet1";  // made a valid sheet name on writing
    bool rightToLeft = true;           // the sheet reads from the right (Arabic lists)
    int headerRows = 0;                // the first rows in bold
    std::vector<double> columnWidths;  // in characters; missing columns keep the default
    std::vector<SheetRow> rows;
    std::optional<ScatterChart> chart;
};

// Writes the workbook through a temporary file beside path, renamed over it when
// complete; on any failure the former file stays and plat::VbError names path.
void writeWorkbook(const std::string& path, const SheetTable& table);

// The sheet name as a workbook accepts it: at most 31 characters, none of []:*?/\ .
std::string validSheetName(const std::string& name);

}  // namespace kallib
