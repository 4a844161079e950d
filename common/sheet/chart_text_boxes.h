#pragma once
// Text boxes over a chart sheet of a written workbook: added to the drawing
// of the chart sheet, in front of the chart.
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_export.h"

namespace kallib {

// Adds the boxes to chart sheet number chartSheet (1-based) of the workbook
// file. Returns the reason in Arabic when that fails (the file is then as it
// was), empty when done.
std::string addChartSheetTextBoxes(const std::string& workbook, int chartSheet, const std::vector<SheetTextBox>& boxes);

// Gives the chart of chart sheet number chartSheet its plot area size and its
// title's top edge (points from the sheet's top left corner); the title is
// centred under the plot area. Returns the reason in Arabic when that fails.
std::string placeChartSheetParts(const std::string& workbook, int chartSheet, const ScatterChart& chart);

// Borders the legend of the workbook's chart with a black line of the width
// (points). Returns the reason in Arabic when that fails.
std::string frameChartLegend(const std::string& workbook, double width);

}  // namespace kallib
