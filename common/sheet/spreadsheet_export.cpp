/*
 * Writes a table and an optional scatter chart to an .xlsx file with libxlsxwriter. The workbook
 * is built under a temporary name next to the target and renamed over it as the last step, so the
 * target keeps its old content until everything has succeeded. What the library calls here do not
 * set (text boxes, legend border, plot area and title position) is patched into the closed file by
 * the functions of chart_text_boxes. Errors leave through fail as a plat::VbError; until the
 * workbook is closed the Workbook guard clears the temporary file, afterwards the error branches
 * remove it themselves.
 */
#include "common/sheet/spreadsheet_export.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <atomic>
#include <cmath>
#include <filesystem>

#include "common/sheet/chart_text_boxes.h"
#include "platform/core/vb_error.h"

namespace kallib {

namespace {

// Sets temporary names apart within one process, also between threads; the process id in the name
// does so between processes.
std::atomic<unsigned> g_counter{0};

// Cuts a UTF-8 text after at most n characters.
std::string firstCharacters(const std::string& s, size_t n) {
    // Counts the bytes that start a character and stops at the start of number n + 1, so a
    // multi-byte character is not split: three two-byte letters cut to n = 2 leave 4 bytes.
    size_t count = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (count == n) break;
            ++count;
        }
    }
    return s.substr(0, i);
}

// "'Sheet'!$A$1:$A$5" style range of one column.
std::string columnRange(const std::string& sheet, int column, int first, int last) {
    // A quote inside a sheet name is doubled, as formulas require: O'Neil becomes 'O''Neil'.
    std::string quoted = "'";
    for (char c : sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    quoted += "'";
    // Rows and columns count from 0 here and from 1 in the text: column 0 with rows 0 to 4 gives
    // $A$1:$A$5. The longest cell name, $XFD$1048576, has 12 characters and fits.
    char from[16], to[16];
    lxw_rowcol_to_cell_abs(from, static_cast<lxw_row_t>(first), static_cast<lxw_col_t>(column), 1, 1);
    lxw_rowcol_to_cell_abs(to, static_cast<lxw_row_t>(last), static_cast<lxw_col_t>(column), 1, 1);
    return "=" + quoted + "!" + from + ":" + to;
}

// Closes and removes an unfinished workbook on an error path.
struct Workbook {
    lxw_workbook* book = nullptr;
    std::string temp;
    ~Workbook() {
        // A null book means that creation failed or that writeWorkbook has taken the book back to
        // close it itself.
        if (!book) return;
        // Closing is what frees the library's memory, but it also writes the file, so the removal
        // has to come after it.
        workbook_close(book);
        std::error_code ec;
        std::filesystem::remove(temp, ec);
    }
};

// Does not return, so callers go on without a check of their own. The error carries the path the
// user asked for, not the temporary one.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrPathFileAccess, "تعذرت كتابة ملف الجدول: " + what, path);
}

}  // namespace

// Makes a name the spreadsheet application accepts: forbidden characters become underscores,
// quotes at either end go, and 31 characters are kept. 'Q1/Q2' in quotes gives Q1_Q2, and a name
// with nothing left becomes Sheet1.
std::string validSheetName(const std::string& name) {
    std::string out;
    // Testing single bytes is enough for UTF-8, since the forbidden characters are ASCII and do
    // not occur inside a multi-byte character.
    for (char c : name) out += std::string("[]:*?/\\").find(c) == std::string::npos ? c : '_';
    while (!out.empty() && out.front() == '\'') out.erase(out.begin());
    while (!out.empty() && out.back() == '\'') out.pop_back();
    out = firstCharacters(out, 31);
    return out.empty() ? std::string("Sheet1") : out;
}

void writeWorkbook(const std::string& path, const SheetTable& table) {
    namespace fs = std::filesystem;
    // The same folder as the target keeps the final rename within one file system. A target
    // data.xlsx gives a name like data.xlsx.~812-0.xlsx.
    const std::string temp = path + ".~" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++) + ".xlsx";
    std::error_code ec;
    fs::remove(temp, ec);
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = nullptr;
    Workbook wb;
    wb.temp = temp;
    wb.book = workbook_new_opt(temp.c_str(), &options);
    if (!wb.book) fail(path, "تعذر إنشاء '" + temp + "'");
    const std::string sheetName = validSheetName(table.sheetName);
    lxw_worksheet* sheet = workbook_add_worksheet(wb.book, sheetName.c_str());
    if (!sheet) fail(path, "اسم الورقة غير صالح");
    if (table.rightToLeft) worksheet_right_to_left(sheet);
    lxw_format* bold = workbook_add_format(wb.book);
    format_set_bold(bold);
    lxw_format* rtl = workbook_add_format(wb.book);
    // Reading order 2 is right to left. In a left-to-right table the format stays plain and can be
    // used for the text cells all the same.
    if (table.rightToLeft) format_set_reading_order(rtl, 2);
    lxw_format* boldRtl = workbook_add_format(wb.book);
    format_set_bold(boldRtl);
    if (table.rightToLeft) format_set_reading_order(boldRtl, 2);

    // Too many rows or cells are an error, whereas surplus column widths below are just ignored.
    if (table.rows.size() > LXW_ROW_MAX) fail(path, "عدد الصفوف أكبر من الحد الأقصى");
    for (size_t c = 0; c < table.columnWidths.size() && c < LXW_COL_MAX; ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), table.columnWidths[c], nullptr);
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const SheetRow& row = table.rows[r];
        if (row.size() > LXW_COL_MAX) fail(path, "عدد الأعمدة أكبر من الحد الأقصى");
        const bool header = static_cast<int>(r) < table.headerRows;
        for (size_t c = 0; c < row.size(); ++c) {
            const auto rr = static_cast<lxw_row_t>(r);
            const auto cc = static_cast<lxw_col_t>(c);
            lxw_error e = LXW_NO_ERROR;
            // A cell that holds neither text nor a number is not written, and e stays at no error.
            if (const auto* s = std::get_if<std::string>(&row[c])) {
                e = worksheet_write_string(sheet, rr, cc, s->c_str(), header ? boldRtl : rtl);
            } else if (const auto* d = std::get_if<double>(&row[c])) {
                // A number that is not finite has no cell form: the cell stays empty.
                if (std::isfinite(*d)) e = worksheet_write_number(sheet, rr, cc, *d, header ? bold : nullptr);
            }
            if (e != LXW_NO_ERROR) fail(path, lxw_strerror(e));
        }
    }

    // A chart without series is treated as no chart; the steps after closing repeat this
    // condition.
    if (table.chart && !table.chart->series.empty()) {
        const ScatterChart& wanted = *table.chart;
        lxw_chart* chart = workbook_add_chart(wb.book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
        if (!chart) fail(path, "تعذرت إضافة الرسم البياني");
        const int rows = static_cast<int>(table.rows.size());
        for (const ScatterSeries& s : wanted.series) {
            // Rows are 0-based indices into the table and lastRow is included: with 10 rows it may
            // be 9 at most.
            if (s.firstRow < 0 || s.lastRow < s.firstRow || s.lastRow >= rows || s.xColumn < 0 || s.yColumn < 0)
                fail(path, "سلسلة الرسم البياني خارج الصفوف");
            lxw_chart_series* series =
                chart_add_series(chart, columnRange(sheetName, s.xColumn, s.firstRow, s.lastRow).c_str(),
                                 columnRange(sheetName, s.yColumn, s.firstRow, s.lastRow).c_str());
            if (!series) fail(path, "تعذرت إضافة سلسلة إلى الرسم البياني");
            if (!s.name.empty()) chart_series_set_name(series, s.name.c_str());
            // The chart type draws both lines and markers, so a series has to switch off whichever
            // it does not want.
            if (!s.lines) {
                lxw_chart_line none{};
                none.none = LXW_TRUE;
                chart_series_set_line(series, &none);
            }
            if (!s.markers) chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
        }
        // A limit that is not set leaves that end of the axis automatic.
        if (wanted.xMin) chart_axis_set_min(chart->x_axis, *wanted.xMin);
        if (wanted.xMax) chart_axis_set_max(chart->x_axis, *wanted.xMax);
        if (wanted.yMin) chart_axis_set_min(chart->y_axis, *wanted.yMin);
        if (wanted.yMax) chart_axis_set_max(chart->y_axis, *wanted.yMax);
        if (wanted.yReversed) chart_axis_set_reverse(chart->y_axis);
        if (!wanted.title.empty()) chart_title_set_name(chart, wanted.title.c_str());
        if (!wanted.xAxisTitle.empty()) chart_axis_set_name(chart->x_axis, wanted.xAxisTitle.c_str());
        if (!wanted.yAxisTitle.empty()) chart_axis_set_name(chart->y_axis, wanted.yAxisTitle.c_str());
        // The look: fonts, the legend's side and the gridlines.
        std::string face = wanted.font;
        lxw_chart_font titleFont{}, textFont{};
        // The library's font struct takes a non-const char pointer, hence the local copy face,
        // which has to outlive the calls below. Null leaves the font's name unset.
        titleFont.name = textFont.name = face.empty() ? nullptr : face.data();
        titleFont.size = wanted.titleSize;
        textFont.size = wanted.textSize;
        // The regular style, also where the application would make titles bold.
        titleFont.bold = textFont.bold = LXW_EXPLICIT_FALSE;
        // With neither name nor size given the font is not set at all, so the title keeps the
        // application's default look.
        if (titleFont.name || titleFont.size > 0) chart_title_set_name_font(chart, &titleFont);
        if (textFont.name || textFont.size > 0) {
            for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
                chart_axis_set_name_font(axis, &textFont);
                chart_axis_set_num_font(axis, &textFont);
            }
            chart_legend_set_font(chart, &textFont);
        }
        using LegendAt = ScatterChart::LegendAt;
        // Any value other than left, top or bottom puts the legend on the right.
        chart_legend_set_position(chart, wanted.legend == LegendAt::Left     ? LXW_CHART_LEGEND_LEFT
                                         : wanted.legend == LegendAt::Top    ? LXW_CHART_LEGEND_TOP
                                         : wanted.legend == LegendAt::Bottom ? LXW_CHART_LEGEND_BOTTOM
                                                                             : LXW_CHART_LEGEND_RIGHT);
        // Medium black axes, a thin black border round the chart and no background fill. The
        // legend's border follows after closing, through frameChartLegend.
        if (wanted.framed) {
            lxw_chart_line axisLine{};
            axisLine.color = LXW_COLOR_BLACK;
            axisLine.width = static_cast<float>(ScatterChart::kMediumLine);
            for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) chart_axis_set_line(axis, &axisLine);
            lxw_chart_line border{};
            border.color = LXW_COLOR_BLACK;
            border.width = static_cast<float>(ScatterChart::kThinLine);
            chart_chartarea_set_line(chart, &border);
            lxw_chart_fill none{};
            none.none = LXW_TRUE;
            chart_chartarea_set_fill(chart, &none);
        }
        if (wanted.ticksOutside)
            for (lxw_chart_axis* axis : {chart->x_axis, chart->y_axis}) {
                chart_axis_set_major_tick_mark(axis, LXW_CHART_AXIS_TICK_MARK_OUTSIDE);
                chart_axis_set_minor_tick_mark(axis, LXW_CHART_AXIS_TICK_MARK_OUTSIDE);
            }
        // Set in both cases, so the result does not depend on the library's defaults for either
        // axis.
        chart_axis_major_gridlines_set_visible(chart->x_axis, wanted.xGridlines ? LXW_TRUE : LXW_FALSE);
        chart_axis_major_gridlines_set_visible(chart->y_axis, wanted.yGridlines ? LXW_TRUE : LXW_FALSE);
        if (!wanted.chartSheetName.empty()) {
            std::string name = validSheetName(wanted.chartSheetName);
            // Sheet names must differ within a workbook. 28 characters plus "(1)" come to 31, the
            // longest name allowed.
            if (name == sheetName) name = firstCharacters(name, 28) + "(1)";
            lxw_chartsheet* own = workbook_add_chartsheet(wb.book, name.c_str());
            if (!own || chartsheet_set_chart(own, chart) != LXW_NO_ERROR) fail(path, "تعذرت إضافة ورقة الرسم البياني");
        } else {
            int widest = 0;
            for (const auto& row : table.rows) widest = std::max(widest, static_cast<int>(row.size()));
            // Leaves one column free beside the table: rows of up to 4 cells fill columns 0 to 3,
            // and the chart starts in column 5.
            worksheet_insert_chart(sheet, 0, static_cast<lxw_col_t>(widest + 1), chart);
        }
    }

    // Text boxes need a chart sheet's drawing, so they are left out when the chart sits on the
    // table's own sheet.
    const bool boxes = table.chart && !table.chart->series.empty() && !table.chart->chartSheetName.empty() &&
                       !table.chart->textBoxes.empty();
    lxw_workbook* book = wb.book;
    // workbook_close frees the book even when it fails, so the guard must let go first or it would
    // close it a second time.
    wb.book = nullptr;
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        fs::remove(temp, ec);
        fail(path, lxw_strerror(closed));
    }
    if (boxes) {
        // The number 1 is the only chart sheet this function creates. The archive can be edited
        // only now, because the library writes the file on closing.
        const std::string why = addChartSheetTextBoxes(temp, 1, table.chart->textBoxes);
        if (!why.empty()) {
            fs::remove(temp, ec);
            fail(path, why);
        }
    }
    // Unlike the text boxes and the placement, the legend's border also applies to a chart on the
    // table's sheet. The workbook holds just one chart, so the fixed name in frameChartLegend
    // finds it.
    if (table.chart && !table.chart->series.empty() && table.chart->framed) {
        // the legend's border has no call of the workbook library: written into the chart
        const std::string why = frameChartLegend(temp, ScatterChart::kThinLine);
        if (!why.empty()) {
            fs::remove(temp, ec);
            fail(path, why);
        }
    }
    // True only if a chart sheet was made and at least one position or size is given; otherwise
    // the automatic layout stays.
    const bool placed = table.chart && !table.chart->series.empty() && !table.chart->chartSheetName.empty() &&
                        (table.chart->titleTop || table.chart->plotWidth || table.chart->plotHeight);
    if (placed) {
        const std::string why = placeChartSheetParts(temp, 1, *table.chart);
        if (!why.empty()) {
            fs::remove(temp, ec);
            fail(path, why);
        }
    }
    // Replaces an existing target in one step. The form with an error code does not throw, so the
    // temporary file can still be removed before fail reports the error.
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        fail(path, "تعذر استبدال الملف");
    }
}

}  // namespace kallib
