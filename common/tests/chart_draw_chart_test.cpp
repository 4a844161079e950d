// The table of a spreadsheet chart: sheet names, failure and zero filters, the
// page texts, the series over the data rows, and the opened workbook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <fstream>

#include "common/chart/cls_draw_chart.h"
#include "common/ui/desktop_open.h"

namespace {

// Builds small chart requests, turns them into a sheet table in memory or into a written workbook,
// and compares the outcome with expected values. Workbooks are read back by Python scripts that
// print a few facts, which are then compared as one text. Tests that need a request start from the
// one built here and change single fields. Its lists count from 1, with entry 0 as a filler:
// column 1 is x, columns 2 and 3 are the two series. The table counts from 0 below its heading
// row, so CellTxt[2][2], the -99999, is found in rows[2][1].
DrawChartRequest request() {
    DrawChartRequest r;
    r.NSeries = 2;
    r.NoCol = 3;
    r.NoRow = 1;
    r.Ncons = 3;
    r.LegendTite = {"", "أ", "ب"};
    r.StrTableTitle = "جدول";
    r.ColTitle = {{}, {"", "x", "y1", "y2"}};
    r.CellTxt = {{}, {0, 1, 0, 5}, {0, 2, -99999, 0}, {0, 3, 7, 8}};
    return r;
}

// std::get throws when the cell is empty or a text, so a cell of the wrong kind fails the test
// instead of passing as some number.
double num(const kallib::SheetCell& c) { return std::get<double>(c); }

// Output of a Python snippet run with the system interpreter.
std::string python(const std::string& script, int* status) {
    // The process id keeps test processes running side by side from overwriting each other's
    // script. Calls within one process share the name, which works because they run one after the
    // other.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("chart_check_" + std::to_string(::getpid()) + ".py");
    // The unnamed stream is closed at the end of this statement, so the script is completely on
    // disk before the interpreter is started.
    std::ofstream(file) << script;
    std::string out;
    // Standard error is joined to the output, so a Python traceback ends up in the returned text.
    // The tests print it on failure, and one of them searches it for a missing module.
    FILE* p = ::popen(("/usr/bin/python3 " + file.string() + " 2>&1").c_str(), "r");
    if (!p) {
        *status = -1;
        return {};
    }
    // The output is appended by the count read, and a count of 0 ends the loop. The status set
    // afterwards by pclose is 0 only if the interpreter ran to its end without an error.
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    *status = ::pclose(p);
    std::filesystem::remove(file);
    return out;
}

// The chart part of a workbook read back: per series its line (none or drawn)
// and marker (none or shown), per value axis its orientation and bounds.
std::string chartOf(const std::string& path) {
    int status = 0;
    // A series without a line element counts as "line" and one without a marker symbol as
    // "marker", so only an explicit switch-off prints "none". In the same way a missing
    // orientation prints "minMax" and a missing bound "auto". All series are printed first, then
    // the value axes, each in the order of the XML.
    const std::string out = python(
        "import zipfile, xml.etree.ElementTree as ET\n"
        "c = '{http://schemas.openxmlformats.org/drawingml/2006/chart}'\n"
        "a = '{http://schemas.openxmlformats.org/drawingml/2006/main}'\n"
        "z = zipfile.ZipFile('" + path + "')\n"
        "x = ET.fromstring(z.read('xl/charts/chart1.xml'))\n"
        "for s in x.iter(c + 'ser'):\n"
        "    sp = s.find(c + 'spPr')\n"
        "    ln = sp.find(a + 'ln') if sp is not None else None\n"
        "    line = 'none' if ln is not None and ln.find(a + 'noFill') is not None else 'line'\n"
        "    m = s.find(c + 'marker/' + c + 'symbol')\n"
        "    mark = 'none' if m is not None and m.get('val') == 'none' else 'marker'\n"
        "    print('series', line, mark)\n"
        "for ax in x.iter(c + 'valAx'):\n"
        "    sc = ax.find(c + 'scaling')\n"
        "    o = sc.find(c + 'orientation')\n"
        "    lo = sc.find(c + 'min'); hi = sc.find(c + 'max')\n"
        "    pos = ax.find(c + 'axPos').get('val')\n"
        "    print('axis', pos, o.get('val') if o is not None else 'minMax',\n"
        "          lo.get('val') if lo is not None else 'auto', hi.get('val') if hi is not None else 'auto')\n",
        &status);
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(status, 0) << out;
    return out;
}

}  // namespace

// Names up to 28 characters stay whole; longer ones keep 25 and gain three dots, which makes 28
// again. With the "(1)" that the chart sheet's name adds, this comes to 31, the most a workbook
// accepts. An empty name becomes one blank.
TEST(DrawChart, SheetNames) {
    EXPECT_EQ(ClsDrawChart::SheetName(""), " ");
    EXPECT_EQ(ClsDrawChart::SheetName(std::string(28, 'a')), std::string(28, 'a'));
    EXPECT_EQ(ClsDrawChart::SheetName(std::string(29, 'a')), std::string(25, 'a') + "...");
    // Characters, not bytes: 29 Arabic letters.
    std::string ar;
    // The letter takes two bytes in UTF-8, so 29 of them are 58 bytes. A cut at byte 25 would
    // split the thirteenth letter in the middle.
    for (int i = 0; i < 29; ++i) ar += "ب";
    std::string want;
    for (int i = 0; i < 25; ++i) want += "ب";
    EXPECT_EQ(ClsDrawChart::SheetName(ar), want + "...");
}

TEST(DrawChart, FiltersAndPageTexts) {
    DrawChartRequest r = request();
    kallib::SheetTable t = ClsDrawChart::BuildTable(r);
    ASSERT_GE(t.rows.size(), 4u);
    // Both filters are off here, so the failure value is written like any other number and the row
    // has no fourth cell for a mark.
    EXPECT_EQ(num(t.rows[2][1]), -99999);  // no filter: written
    EXPECT_EQ(t.rows[2].size(), 3u);

    // With both filters on, row 2 (x 2, y -99999 and 0) becomes 2, empty, empty, "***": the
    // failure value and the zero are both left out, but only the failure adds the mark, in the
    // column after the last series.
    r.FailureControl = true;
    r.JumpHEqualZero = true;
    t = ClsDrawChart::BuildTable(r);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[2][1]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[2][2]));  // zero left out
    EXPECT_EQ(std::get<std::string>(t.rows[2][3]), "***");
    EXPECT_EQ(num(t.rows[2][0]), 2);  // x always written
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[1][1]));  // zero y of row 1
    EXPECT_EQ(num(t.rows[1][2]), 5);

    // The data sheet holds the headings and the data rows only.
    EXPECT_EQ(t.rows.size(), 4u);
    // Stops the test here if there is no chart, since the lines below dereference the optional.
    ASSERT_TRUE(t.chart.has_value());
    // The request sets no title text, and an empty one is shown as "***".
    EXPECT_EQ(t.chart->title, "***");
    ASSERT_EQ(t.chart->series.size(), 2u);
    // The series count from 0 and the legend texts from 1, so series[1] takes LegendTite[2] and
    // column 2 of the table. Its rows 1 to 3 are the three data rows; row 0, the headings, must
    // stay out of the curve.
    EXPECT_EQ(t.chart->series[1].name, "ب");
    EXPECT_EQ(t.chart->series[1].yColumn, 2);
    EXPECT_EQ(t.chart->series[1].firstRow, 1);
    EXPECT_EQ(t.chart->series[1].lastRow, 3);
    EXPECT_EQ(t.chart->chartSheetName, t.sheetName + "(1)");
}

// The five page texts: boxes of the chart sheet at their places, empty ones as
// "***", an empty office line as "***" in its place.
TEST(DrawChart, PageTextsAreTextBoxesOfTheChartSheet) {
    // Only the first office line and the fourth box's text are filled in, so one table shows both
    // the given texts and the "***" that stands for the empty ones.
    DrawChartRequest r = request();
    r.Firma1 = "مكتب";
    r.TitelUe2 = "عزوم mx";
    const kallib::SheetTable t = ClsDrawChart::BuildTable(r);
    ASSERT_TRUE(t.chart.has_value());
    const std::vector<kallib::SheetTextBox>& b = t.chart->textBoxes;
    // The loop below indexes five boxes, so a different count has to end the test before it reads
    // past the end.
    ASSERT_EQ(b.size(), 5u);
    using A = kallib::SheetTextBox::Align;
    struct Want {
        const char* name;
        double left, top, width, height;
        const char* text;
        double size;
        A align;
        bool framed;
    };
    // The boxes join without gap or overlap: box 2 ends at 350 + 30 = 380, where box 1 starts, and
    // box 3 at 10 + 20 = 30, where box 4 starts. A change to one height therefore has to move its
    // neighbour too.
    const Want want[] = {{"Text Box 1", 0, 380, 250, 65, "***", 10, A::Right, true},
                         {"Text Box 2", 0, 350, 250, 30, "مكتب\n***", 10, A::Centre, true},
                         {"Text Box 3", 450, 10, 250, 20, "***", 12, A::Right, false},
                         {"Text Box 4", 450, 30, 250, 20, "عزوم mx", 12, A::Right, false},
                         {"Text Box 5", 450, 350, 250, 20, "***", 12, A::Right, false}};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(b[i].name, want[i].name);
        EXPECT_EQ(b[i].left, want[i].left);
        EXPECT_EQ(b[i].top, want[i].top);
        EXPECT_EQ(b[i].width, want[i].width);
        EXPECT_EQ(b[i].height, want[i].height);
        EXPECT_EQ(b[i].text, want[i].text);
        EXPECT_EQ(b[i].font, "Times New Roman");
        EXPECT_EQ(b[i].size, want[i].size);
        EXPECT_EQ(b[i].align, want[i].align);
        EXPECT_TRUE(b[i].filled);
        EXPECT_EQ(b[i].framed, want[i].framed);
    }
}

// The boxes read back from the written workbook's chart-sheet drawing, in
// front of the chart: names, places in EMU, lines, alignment, direction,
// font, fill and frame; texts with markup characters and mixed scripts whole.
TEST(DrawChart, TheWorkbookCarriesTheTextBoxesOnTheChartSheet) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chart_boxes_" + std::to_string(::getpid()) + ".xlsx")).string();
    // Only TitelUe2 stays empty, so box 4 has to show "***". The "<" and "&" have to be escaped on
    // writing, or the XML parser of the script stops with an error.
    DrawChartRequest r = request();
    r.ProjectData = "المشروع: <A & B>\nملف: RAFT";
    r.Firma1 = "Office & Co";
    r.Firma2 = "شارع 3";
    r.TitelUe1 = "قطاع في اتجاه-س";
    r.TitelU2 = "y = 3.00 m";
    ClsDrawChart::WriteChart(r, path);
    int status = 0;
    // The drawing is found through the chart sheet's relations and not by a fixed number. Anchors
    // are printed in document order, which is also the order of drawing, so "chart" on the first
    // line proves that the boxes lie in front of it. The last step searches the worksheets and
    // shared strings for two of the page texts, which must not be there.
    const std::string out = python(
        "import zipfile, re, xml.etree.ElementTree as ET\n"
        "x = '{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}'\n"
        "a = '{http://schemas.openxmlformats.org/drawingml/2006/main}'\n"
        "z = zipfile.ZipFile('" + path + "')\n"
        "rels = z.read('xl/chartsheets/_rels/sheet1.xml.rels').decode()\n"
        "d = ET.fromstring(z.read('xl/drawings/' + re.search(r'drawings/([^\\\"]+)', rels).group(1)))\n"
        "for anchor in d.findall(x + 'absoluteAnchor'):\n"
        "    pos = anchor.find(x + 'pos'); ext = anchor.find(x + 'ext')\n"
        "    sp = anchor.find(x + 'sp')\n"
        "    if sp is None:\n"
        "        print('chart' if anchor.find(x + 'graphicFrame') is not None else 'other'); continue\n"
        "    name = sp.find(x + 'nvSpPr/' + x + 'cNvPr').get('name')\n"
        "    pr = sp.find(x + 'spPr')\n"
        "    fill = 'filled' if pr.find(a + 'solidFill') is not None else 'empty'\n"
        "    frame = 'framed' if pr.find(a + 'ln/' + a + 'solidFill') is not None else 'open'\n"
        "    print(name, pos.get('x'), pos.get('y'), ext.get('cx'), ext.get('cy'), fill, frame)\n"
        "    for p in sp.iter(a + 'p'):\n"
        "        pp = p.find(a + 'pPr'); rp = p.find(a + 'r/' + a + 'rPr')\n"
        "        print(' ', pp.get('algn'), pp.get('rtl', '0'), rp.get('sz'), rp.find(a + 'latin').get('typeface'),\n"
        "              ''.join(t.text for t in p.iter(a + 't')))\n"
        "ws = ''.join(z.read(n).decode() for n in z.namelist() if n.startswith('xl/worksheets/') or 'sharedStrings' in n)\n"
        "print('on the data sheet' if 'Office' in ws or 'RAFT' in ws else 'not on the data sheet')\n",
        &status);
    // Removed before the status is checked, because a failing ASSERT leaves the test at once and
    // the workbook would stay behind.
    std::filesystem::remove(path);
    ASSERT_EQ(status, 0) << out;
    // A point is 12700 EMU: the top of box 1 is 380 x 12700 = 4826000 and its height 65 x 12700 =
    // 825500. Font sizes are in hundredths of a point, so 1000 is 10 points. The digit after the
    // alignment is the reading direction, set for each line by itself: 1 for the lines with Arabic
    // letters, 0 for "Office & Co", "***" and "y = 3.00 m", even within one box.
    EXPECT_EQ(out,
              "chart\n"
              "Text Box 1 0 4826000 3175000 825500 filled framed\n"
              "  r 1 1000 Times New Roman المشروع: <A & B>\n"
              "  r 1 1000 Times New Roman ملف: RAFT\n"
              "Text Box 2 0 4445000 3175000 381000 filled framed\n"
              "  ctr 0 1000 Times New Roman Office & Co\n"
              "  ctr 1 1000 Times New Roman شارع 3\n"
              "Text Box 3 5715000 127000 3175000 254000 filled open\n"
              "  r 1 1200 Times New Roman قطاع في اتجاه-س\n"
              "Text Box 4 5715000 381000 3175000 254000 filled open\n"
              "  r 0 1200 Times New Roman ***\n"
              "Text Box 5 5715000 4445000 3175000 254000 filled open\n"
              "  r 0 1200 Times New Roman y = 3.00 m\n"
              "not on the data sheet\n");
}

TEST(DrawChart, WritesAndOpensTheWorkbook) {
    std::string opened;
    // The replacement opener only records the path and reports success, so no desktop program is
    // started by the test.
    kallib::setDesktopOpener([&](const std::string& p) { opened = p; return true; });
    const std::string path = ClsDrawChart::DrawChart(request());
    // The opener holds a reference to the local string, so it has to be taken out before the test
    // ends; a later call would write to a string that no longer exists.
    kallib::setDesktopOpener({});
    EXPECT_EQ(opened, path);
    EXPECT_TRUE(std::filesystem::exists(path));
    // A rough lower limit that tells a real workbook from an empty or broken-off file.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}

// The series' line types, the direction of the y axis and the fixed bounds
// reach the workbook's chart.
TEST(DrawChart, LineTypesDirectionAndBoundsInTheWorkbook) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chart_types_" + std::to_string(::getpid()) + ".xlsx")).string();
    struct Case {
        const char* name;
        bool downward;
        double minX, maxX, minY;
        const char* expected;
    };
    // In the second case both x bounds are 0 and the x axis comes out automatic, whereas a y
    // minimum of 0 is still written as a fixed bound. The upper y bound is automatic in both
    // cases.
    const Case cases[] = {
        {"downward y, fixed x", true, -1.5, 4, -2,
         "series none marker\nseries line none\nseries line marker\n"
         "axis t minMax -1.5 4\naxis l maxMin -2 auto\n"},  // the x axis where y starts: on top
        {"upward y, automatic x", false, 0, 0, 0,
         "series none marker\nseries line none\nseries line marker\n"
         "axis b minMax auto auto\naxis l minMax 0 auto\n"},
    };
    // Both cases write to the same path, so the second also shows that an existing workbook is
    // replaced.
    for (const Case& c : cases) {
        DrawChartRequest r = request();
        // A third series needs a fourth column, because x takes the first. Headings, cells, legend
        // texts and line types have to grow together, each with its filler at index 0.
        r.NSeries = 3;
        r.NoCol = 4;
        r.ColTitle = {{}, {"", "x", "y1", "y2", "y3"}};
        r.CellTxt = {{}, {0, 1, 0, 5, 1}, {0, 2, 3, 0, 2}, {0, 3, 7, 8, 3}};
        r.LegendTite = {"", "أ", "ب", "ج"};
        // The three types are expected in this order as marker only, line only, and line with
        // markers.
        r.LineType = {"", "Points", "LinesNoMarkers", "Lines"};
        r.Y_AxesDownwardFlag = c.downward;
        r.MinX = c.minX, r.MaxX = c.maxX, r.MinY = c.minY;
        ClsDrawChart::WriteChart(r, path);
        EXPECT_EQ(chartOf(path), c.expected) << c.name;
    }
    std::filesystem::remove(path);
}

// A value that is not there (a point off the slab) is an empty cell: with the
// failure filter on it is neither a failure ("***") nor a number.
TEST(DrawChart, AnEmptyValueStaysAnEmptyCell) {
    // NaN stands for "no value". It compares equal to nothing, not even to itself, so an equality
    // test with -99999 or 0 does not catch it.
    const double none = std::numeric_limits<double>::quiet_NaN();
    DrawChartRequest r = request();
    r.FailureControl = true;
    // The gaps are placed in three ways: a missing y alone, a missing y beside a real failure, and
    // a missing x. Only the second row may get the mark.
    r.CellTxt = {{}, {0, 1, none, 5}, {0, 2, -99999, none}, {0, none, 7, 8}};
    const kallib::SheetTable t = ClsDrawChart::BuildTable(r);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[1][1]));
    EXPECT_EQ(t.rows[1].size(), 3u) << "no failure mark";
    EXPECT_EQ(num(t.rows[1][2]), 5);
    EXPECT_EQ(std::get<std::string>(t.rows[2][3]), "***") << "the failure value still marks its row";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[3][0]));

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chart_empty_" + std::to_string(::getpid()) + ".xlsx")).string();
    ClsDrawChart::WriteChart(r, path);
    int status = 0;
    // openpyxl counts rows from 1, so row 2 is the first data row. Four columns are read to
    // include the one of the failure mark, and an empty cell comes back as None.
    const std::string out = python("import openpyxl\n"
                                   "ws = openpyxl.load_workbook('" + path + "').active\n"
                                   "for row in ws.iter_rows(min_row=2, max_row=4, max_col=4, values_only=True):\n"
                                   "    print(row)\n",
                                   &status);
    std::filesystem::remove(path);
    // Asked before the status, since a missing module also ends the script with an error and would
    // otherwise count as a failure.
    if (out.find("No module named 'openpyxl'") != std::string::npos) GTEST_SKIP() << "openpyxl is not installed";
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(out, "(1, None, 5, None)\n(2, None, None, '***')\n(None, 7, 8, None)\n");
}

// The chart's look, read from the chart part of the workbook: Times New Roman
// 12 on the title and 10 on the axis titles, tick labels and legend; major
// and minor tick marks outside on both axes; the
// legend on the left; major gridlines on both axes; a plot of 500 x 250
// points with the title's top 328 points down the sheet, under the plot; the
// axes in black medium lines (1.5 pt, 19050 EMU), the legend and the chart
// area bordered by black thin lines (0.75 pt, 9525 EMU), the chart area not
// filled.
TEST(DrawChart, TheChartKeepsTheSystemsLook) {
    if (std::system("command -v unzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "unzip is not installed";
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("chart_look_" + std::to_string(::getpid()) + ".xlsx")).string();
    DrawChartRequest r = request();
    r.X_Title = "س م";
    r.Y_Title = "عزوم mx [كن.م/م]";
    r.TitelU1 = "قطاع في اتجاه-س";
    ClsDrawChart::WriteChart(r, path);
    int status = 0;
    // The font function collects the distinct fonts below an element, so a single entry in the
    // output means that all its runs agree; " bold" is added unless bold is explicitly switched
    // off. Layout values are fractions of the chart's size, so they are multiplied by the width
    // and height in points, taken from the drawing's extent divided by 12700.
    const std::string out = python(
        "import subprocess, xml.etree.ElementTree as ET\n"
        "def part(n): return subprocess.run(['unzip', '-p', '" + path + "', n], capture_output=True, check=True).stdout\n"
        "c = '{http://schemas.openxmlformats.org/drawingml/2006/chart}'\n"
        "a = '{http://schemas.openxmlformats.org/drawingml/2006/main}'\n"
        "xdr = '{http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing}'\n"
        "x = ET.fromstring(part('xl/charts/chart1.xml'))\n"
        "ext = ET.fromstring(part('xl/drawings/drawing1.xml')).find('.//' + xdr + 'ext')\n"
        "W = int(ext.get('cx')) / 12700; H = int(ext.get('cy')) / 12700\n"
        "def font(e):\n"
        "    if e is None: return 'none'\n"
        "    f = set()\n"
        "    for p in e.iter():\n"
        "        if p.tag in (a + 'rPr', a + 'defRPr'):\n"
        "            l = p.find(a + 'latin')\n"
        "            f.add((l.get('typeface') if l is not None else '-') + ' ' + str(p.get('sz')) + ('' if p.get('b') == '0' else ' bold'))\n"
        "    return ','.join(sorted(f))\n"
        "ch = x.find(c + 'chart')\n"
        "print('title', font(ch.find(c + 'title')))\n"
        "for ax in x.iter(c + 'valAx'):\n"
        "    print('axis', ax.find(c + 'axPos').get('val'), 'grid', ax.find(c + 'majorGridlines') is not None,\n"
        "          'name', font(ax.find(c + 'title')), 'ticks', font(ax.find(c + 'txPr')))\n"
        "def line(e):\n"
        "    ln = e.find(c + 'spPr/' + a + 'ln') if e is not None else None\n"
        "    if ln is None: return 'no line'\n"
        "    rgb = ln.find(a + 'solidFill/' + a + 'srgbClr')\n"
        "    return str(ln.get('w')) + ' ' + (rgb.get('val') if rgb is not None else 'auto')\n"
        "for ax in x.iter(c + 'valAx'):\n"
        "    print('axis line', ax.find(c + 'axPos').get('val'), line(ax))\n"
        "for ax in x.iter(c + 'valAx'):\n"
        "    t = lambda k: ax.find(c + k).get('val') if ax.find(c + k) is not None else 'none'\n"
        "    print('tick marks', ax.find(c + 'axPos').get('val'), t('majorTickMark'), t('minorTickMark'))\n"
        "lg = ch.find(c + 'legend')\n"
        "print('legend', lg.find(c + 'legendPos').get('val'), font(lg))\n"
        "print('legend border', line(lg))\n"
        "print('chart area border', line(x), 'no fill', x.find(c + 'spPr/' + a + 'noFill') is not None)\n"
        "t = ch.find(c + 'title/' + c + 'layout/' + c + 'manualLayout')\n"
        "p = ch.find(c + 'plotArea/' + c + 'layout/' + c + 'manualLayout')\n"
        "v = lambda m, k: float(m.find(c + k).get('val'))\n"
        "print('title top', round(v(t, 'y') * H))\n"
        "print('plot', round(v(p, 'w') * W), round(v(p, 'h') * H), 'title under plot', v(t, 'y') > v(p, 'y') + v(p, 'h'))\n",
        &status);
    ASSERT_EQ(status, 0) << out;
    // Line widths are in EMU: 1.5 x 12700 = 19050 for the axes and 0.75 x 12700 = 9525 for the
    // borders. The positions are rounded to whole points, because the fractions in the file do not
    // give them back exactly.
    EXPECT_EQ(out,
              "title Times New Roman 1200\n"
              "axis b grid True name Times New Roman 1000 ticks Times New Roman 1000\n"
              "axis l grid True name Times New Roman 1000 ticks Times New Roman 1000\n"
              "axis line b 19050 000000\n"
              "axis line l 19050 000000\n"
              "tick marks b out out\n"
              "tick marks l out out\n"
              "legend l Times New Roman 1000\n"
              "legend border 9525 000000\n"
              "chart area border 9525 000000 no fill True\n"
              "title top 328\n"
              "plot 500 250 title under plot True\n");
    std::filesystem::remove(path);
}
