#pragma once
// A table and its x-y chart sent to the spreadsheet program: the workbook is
// written with the table and one scatter chart in a sheet of its own, the
// page texts in text boxes on it, then opened with the desktop's default
// application.
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_export.h"

struct DrawChartRequest {
    int NSeries = 0;                          // series s takes column s + 1
    int NoCol = 0;                            // column 1 holds x
    int NoRow = 0;                            // heading rows
    int Ncons = 0;                            // data rows
    std::string X_Title, Y_Title;
    std::vector<std::string> LegendTite;      // 1..NSeries (element 0 unused)
    std::string StrTableTitle;
    std::vector<std::vector<double>> CellTxt; // (1..Ncons, 1..NoCol); NaN: no value, the cell stays empty
    std::vector<std::vector<std::string>> ColTitle;  // (1..NoRow, 1..NoCol)
    bool Y_AxesDownwardFlag = false;
    std::vector<std::string> LineType;        // 1..NSeries
    double MinX = 0, MaxX = 0, MinY = 0;
    std::string ProjectData, TitelUe1, TitelUe2, TitelU1, TitelU2, Firma1, Firma2;
    bool FailureControl = false;              // leaves out the failure value 99999
    bool JumpHEqualZero = false;              // leaves out zero y values
};

class ClsDrawChart {
public:
    // The sheet name of a table title: at most 28 characters ("..." after 25), " " when empty.
    static std::string SheetName(const std::string& StrTableTitle);
    // The workbook's content for a request (no file written).
    static kallib::SheetTable BuildTable(const DrawChartRequest& r);
    // The five page texts as text boxes of the chart sheet, in the order made:
    // project data, office lines, the two upper headings, the lower heading.
    static std::vector<kallib::SheetTextBox> PageTextBoxes(const DrawChartRequest& r);
    // Writes the workbook to path (VbError on failure, an older file kept).
    static void WriteChart(const DrawChartRequest& r, const std::string& path);
    // Writes the workbook into the user's temporary folder and opens it with the
    // desktop's default application (without one, a message says where it is).
    // Returns the path written.
    static std::string DrawChart(const DrawChartRequest& r);
    // The same into the file path (a project's folder, like its other exports).
    static std::string DrawChart(const DrawChartRequest& r, const std::string& path);
};
