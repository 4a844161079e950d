// The table of a spreadsheet chart: sheet names, failure and zero filters, the
// page texts, the series over the data rows, and the opened workbook.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/chart/cls_draw_chart.h"
#include "common/ui/desktop_open.h"

namespace {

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

double num(const kallib::SheetCell& c) { return std::get<double>(c); }

}  // namespace

TEST(DrawChart, SheetNames) {
    EXPECT_EQ(ClsDrawChart::SheetName(""), " ");
    EXPECT_EQ(ClsDrawChart::SheetName(std::string(28, 'a')), std::string(28, 'a'));
    EXPECT_EQ(ClsDrawChart::SheetName(std::string(29, 'a')), std::string(25, 'a') + "...");
    // Characters, not bytes: 29 Arabic letters.
    std::string ar;
    for (int i = 0; i < 29; ++i) ar += "ب";
    std::string want;
    for (int i = 0; i < 25; ++i) want += "ب";
    EXPECT_EQ(ClsDrawChart::SheetName(ar), want + "...");
}

TEST(DrawChart, FiltersAndPageTexts) {
    DrawChartRequest r = request();
    kallib::SheetTable t = ClsDrawChart::BuildTable(r);
    ASSERT_GE(t.rows.size(), 4u);
    EXPECT_EQ(num(t.rows[2][1]), -99999);  // no filter: written
    EXPECT_EQ(t.rows[2].size(), 3u);

    r.FailureControl = true;
    r.JumpHEqualZero = true;
    t = ClsDrawChart::BuildTable(r);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[2][1]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[2][2]));  // zero left out
    EXPECT_EQ(std::get<std::string>(t.rows[2][3]), "***");
    EXPECT_EQ(num(t.rows[2][0]), 2);  // x always written
    EXPECT_TRUE(std::holds_alternative<std::monostate>(t.rows[1][1]));  // zero y of row 1
    EXPECT_EQ(num(t.rows[1][2]), 5);

    // Empty page texts show "***"; the office lines each in their place.
    r.Firma1 = "مكتب";
    t = ClsDrawChart::BuildTable(r);
    bool office = false;
    for (const auto& row : t.rows)
        if (!row.empty() && std::holds_alternative<std::string>(row[0]) && std::get<std::string>(row[0]) == "مكتب\n***")
            office = true;
    EXPECT_TRUE(office);
    ASSERT_TRUE(t.chart.has_value());
    EXPECT_EQ(t.chart->title, "***");
    ASSERT_EQ(t.chart->series.size(), 2u);
    EXPECT_EQ(t.chart->series[1].name, "ب");
    EXPECT_EQ(t.chart->series[1].yColumn, 2);
    EXPECT_EQ(t.chart->series[1].firstRow, 1);
    EXPECT_EQ(t.chart->series[1].lastRow, 3);
}

TEST(DrawChart, WritesAndOpensTheWorkbook) {
    std::string opened;
    kallib::setDesktopOpener([&](const std::string& p) { opened = p; return true; });
    const std::string path = ClsDrawChart::DrawChart(request());
    kallib::setDesktopOpener({});
    EXPECT_EQ(opened, path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
}
