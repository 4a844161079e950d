/*
 * Turns a chart request into a workbook and hands it to the desktop. DrawChart picks or takes a
 * path, WriteChart saves what BuildTable assembles, and only then is the file opened. BuildTable
 * lays out heading rows, data rows and the series that refer to them by position, so a change to
 * the row layout must be carried into the series ranges. Request arrays count from 1, while the
 * cells and ranges of the sheet count from 0.
 */
#include "common/chart/cls_draw_chart.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "common/ui/desktop_open.h"

namespace {

// Together with the process id this keeps temporary file names apart, both between charts of one
// run and between programs running side by side.
std::atomic<unsigned> g_charts{0};

std::string orStars(const std::string& s) { return s.empty() ? std::string("***") : s; }

// Counts UTF-8 characters.
size_t characters(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string firstCharacters(const std::string& s, size_t n) {
    size_t count = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of character n + 1, so a multi-byte character is never cut
            // in half.
            if (count == n) break;
            ++count;
        }
    }
    return s.substr(0, i);
}

// Returns null outside the array, which lets short or ragged request rows be read without a size
// check at each call.
template <typename T>
const T* at(const std::vector<std::vector<T>>& a, int r, int c) {
    if (r < 0 || c < 0 || r >= static_cast<int>(a.size()) || c >= static_cast<int>(a[r].size())) return nullptr;
    return &a[r][c];
}

}  // namespace

std::string ClsDrawChart::SheetName(const std::string& StrTableTitle) {
    if (StrTableTitle.empty()) return " ";
    // A title of 29 characters becomes 25 plus three dots, 28 in all, which leaves room for the
    // suffix of the chart sheet's name.
    if (characters(StrTableTitle) > 28) return firstCharacters(StrTableTitle, 25) + "...";
    return StrTableTitle;
}

kallib::SheetTable ClsDrawChart::BuildTable(const DrawChartRequest& r) {
    kallib::SheetTable t;
    t.sheetName = SheetName(r.StrTableTitle);
    t.rightToLeft = true;
    t.headerRows = r.NoRow;
    for (int row = 1; row <= r.NoRow; ++row) {
        kallib::SheetRow out;
        for (int c = 1; c <= r.NoCol; ++c) {
            const std::string* s = at(r.ColTitle, row, c);
            if (s && !s->empty()) out.emplace_back(*s);
            else out.emplace_back(std::monostate{});
        }
        t.rows.push_back(std::move(out));
    }
    for (int k = 1; k <= r.Ncons; ++k) {
        // One cell more than the columns, reserved for the failure mark and removed again when the
        // row has none.
        kallib::SheetRow out(static_cast<size_t>(r.NoCol) + 1);
        const double* x = at(r.CellTxt, k, 1);
        if (!x) out[0] = 0.0;
        else if (!std::isnan(*x)) out[0] = *x;
        bool failed = false;
        for (int c = 2; c <= r.NoCol; ++c) {
            const double* p = at(r.CellTxt, k, c);
            // A value absent from the request counts as zero, unlike NaN, and is therefore subject
            // to the zero rule below.
            const double v = p ? *p : 0.0;
            if (std::isnan(v)) continue;  // no value: an empty cell, neither failed nor zero
            // Either sign counts as failure; without FailureControl the number is written like any
            // other value.
            const bool failure = r.FailureControl && std::fabs(v) == 99999.0;
            const bool zero = r.JumpHEqualZero && v == 0.0;
            failed = failed || failure;
            if (!failure && !zero) out[static_cast<size_t>(c) - 1] = v;
        }
        // With NoCol = 3 and FailureControl set, the row 1.5, 99999, 7 becomes 1.5, empty, 7,
        // "***".
        if (failed) out[static_cast<size_t>(r.NoCol)] = std::string("***");
        else out.pop_back();
        t.rows.push_back(std::move(out));
    }
    t.columnWidths.assign(static_cast<size_t>(std::max(r.NoCol, 1)), 14.0);

    kallib::ScatterChart chart;
    chart.title = orStars(r.TitelU1);
    chart.xAxisTitle = r.X_Title;
    chart.yAxisTitle = r.Y_Title;
    // Without data rows lastRow would fall before firstRow, so the chart gets no series.
    if (r.Ncons > 0) {
        // A series whose column s + 1 is not in the table is left out: NSeries = 3 with NoCol = 3
        // gives two.
        for (int s = 1; s <= r.NSeries && s + 1 <= r.NoCol; ++s) {
            kallib::ScatterSeries series;
            if (s < static_cast<int>(r.LegendTite.size())) series.name = r.LegendTite[s];
            // Data follows the headings directly: NoRow = 2 and Ncons = 5 give rows 2 to 6.
            series.firstRow = r.NoRow;
            series.lastRow = r.NoRow + r.Ncons - 1;
            series.xColumn = 0;
            series.yColumn = s;
            const std::string type = s < static_cast<int>(r.LineType.size()) ? r.LineType[s] : std::string();
            if (type == "Points") series.lines = false;
            if (type == "LinesNoMarkers") series.markers = false;
            chart.series.push_back(series);
        }
    }
    // fixed x bounds (a span of none leaves them automatic), the lower y bound, the y direction
    if (r.MaxX > r.MinX) chart.xMin = r.MinX, chart.xMax = r.MaxX;
    chart.yMin = r.MinY;
    chart.yReversed = r.Y_AxesDownwardFlag;
    // At most 28 + 3 = 31 characters, the longest sheet name a workbook of this format may have.
    chart.chartSheetName = t.sheetName + "(1)";  // the chart in a sheet of its own
    chart.textBoxes = PageTextBoxes(r);
    // The system's look: Times New Roman 12 on the title, 10 on the axis
    // titles, tick labels and legend; the legend on the left; gridlines on
    // both axes; a plot of 500 x 250 points with the title under it.
    chart.font = "Times New Roman";
    chart.titleSize = 12;
    chart.textSize = 10;
    chart.legend = kallib::ScatterChart::LegendAt::Left;
    chart.xGridlines = chart.yGridlines = true;
    chart.framed = true;
    chart.ticksOutside = true;  // major and minor tick marks outside on both axes
    chart.plotWidth = 500;
    chart.plotHeight = 250;
    chart.titleTop = 328;
    t.chart = chart;
    return t;
}

std::vector<kallib::SheetTextBox> ClsDrawChart::PageTextBoxes(const DrawChartRequest& r) {
    using Align = kallib::SheetTextBox::Align;
    auto box = [](int n, double left, double top, double width, double height, std::string text, double size,
                  Align align, bool framed) {
        kallib::SheetTextBox b;
        b.name = "Text Box " + std::to_string(n);
        b.left = left, b.top = top, b.width = width, b.height = height;
        b.text = std::move(text);
        b.size = size;
        b.align = align;
        b.framed = framed;
        return b;
    };
    // Box 2 ends at 350 + 30 = 380, exactly where box 1 starts, so moving or resizing one means
    // adjusting the other. Empty texts show as stars, and each office line is replaced separately.
    return {box(1, 0, 380, 250, 65, orStars(r.ProjectData), 10, Align::Right, true),
            box(2, 0, 350, 250, 30, orStars(r.Firma1) + "\n" + orStars(r.Firma2), 10, Align::Centre, true),
            box(3, 450, 10, 250, 20, orStars(r.TitelUe1), 12, Align::Right, false),
            box(4, 450, 30, 250, 20, orStars(r.TitelUe2), 12, Align::Right, false),
            box(5, 450, 350, 250, 20, orStars(r.TitelU2), 12, Align::Right, false)};
}

void ClsDrawChart::WriteChart(const DrawChartRequest& r, const std::string& path) {
    kallib::writeWorkbook(path, BuildTable(r));
}

// Throws when the system has no usable temporary folder. The file is not deleted here, since the
// program opening it may still need it.
std::string ClsDrawChart::DrawChart(const DrawChartRequest& r) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path();
    const std::string path = (dir / ("vorna-chart-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(g_charts++) + ".xlsx")).string();
    return DrawChart(r, path);
}

std::string ClsDrawChart::DrawChart(const DrawChartRequest& r, const std::string& path) {
    // Must come first: if writing throws, nothing is opened and no path is returned.
    WriteChart(r, path);
    kallib::OpenWithDesktop(path);
    return path;
}
