// The workbook writer: a sheet of texts and numbers (Arabic, right to left) and
// a scatter chart, read back with a real reader of ".xlsx".
#include <gtest/gtest.h>

#include <iterator>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/sheet/spreadsheet_export.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;

namespace {

// Output of a Python snippet run with the system interpreter, empty when it
// could not run.
std::string python(const std::string& script, int* status) {
    // The process id keeps test programs that run side by side apart. Within one process the same
    // name serves each call, so calls must follow one another.
    const fs::path file = fs::temp_directory_path() / ("sheet_check_" + std::to_string(::getpid()) + ".py");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the interpreter opens it.
    std::ofstream(file) << script;
    std::string out;
    // Standard error joins the captured text, so a Python traceback appears in the message of a
    // failed status assertion.
    FILE* p = ::popen(("/usr/bin/python3 " + file.string() + " 2>&1").c_str(), "r");
    if (!p) {
        *status = -1;
        return {};
    }
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    *status = ::pclose(p);
    fs::remove(file);
    return out;
}

// A failed import ends the interpreter with a nonzero status, and so does a missing interpreter,
// since the shell reports that itself. Both read as "not installed".
bool haveOpenpyxl() {
    int status = 0;
    python("import openpyxl\n", &status);
    return status == 0;
}

class SheetExport : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sheet_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would otherwise add files to the
        // directory count in FailureKeepsTheFormerFile.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

TEST_F(SheetExport, RowsAndChartReadBack) {
    if (!haveOpenpyxl()) GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not installed: the workbook is not read back";
    kallib::SheetTable t;
    // The slash is not allowed in a sheet name and comes back as an underscore.
    t.sheetName = "قائمة/المشروعات";
    t.headerRows = 1;
    t.rows = {{std::string("المشروع"), std::string("x"), std::string("y")},
              {std::string("بلاطة ١"), 0.0, 1.5},
              {std::string("raft"), 1.0, -2.25},
              {std::monostate{}, 2.0, 1e-7}};
    // The series takes rows 1 to 3 and columns 1 and 2, counted from 0: row 0 holds the headings
    // and column 0 the texts.
    t.chart = kallib::ScatterChart{"هبوط", "المسافة", "الهبوط", {{"w", 1, 3, 1, 2}}};
    const std::string path = (dir_ / "list.xlsx").string();
    kallib::writeWorkbook(path, t);
    int status = 0;
    const std::string out = python(
        "import openpyxl\n"
        "wb = openpyxl.load_workbook('" + path + "')\n"
        "ws = wb.worksheets[0]\n"
        "print(ws.title)\n"
        "print(ws.sheet_view.rightToLeft)\n"
        "for row in ws.iter_rows(values_only=True): print(repr(row))\n"
        "print(len(ws._charts))\n",
        &status);
    ASSERT_EQ(status, 0) << out;
    // Whole numbers come back as Python integers, so 0.0 prints as 0, while 1e-7 prints as 1e-07.
    // The monostate cell is left empty and reads as None.
    EXPECT_EQ(out,
              "قائمة_المشروعات\nTrue\n"
              "('المشروع', 'x', 'y')\n('بلاطة ١', 0, 1.5)\n('raft', 1, -2.25)\n(None, 2, 1e-07)\n"
              "1\n");
    // The chart's drawing holds the series name and the axis titles.
    const std::string parts = python(
        "import zipfile\n"
        "z = zipfile.ZipFile('" + path + "')\n"
        "c = [n for n in z.namelist() if n.startswith('xl/charts/')]\n"
        "print(c)\n"
        "x = z.read(c[0]).decode()\n"
        "print('scatterChart' in x, 'الهبوط' in x, 'المسافة' in x, '<c:v>w</c:v>' in x)\n",
        &status);
    ASSERT_EQ(status, 0) << parts;
    EXPECT_EQ(parts, "['xl/charts/chart1.xml']\nTrue True True True\n");
}

TEST_F(SheetExport, AChartInASheetOfItsOwn) {
    kallib::SheetTable t;
    t.sheetName = "values";
    t.rows = {{std::string("x"), std::string("y")}, {0.0, 1.0}, {1.0, 2.0}};
    t.chart = kallib::ScatterChart{"t", "x", "y", {{"w", 1, 2, 0, 1}}};
    t.chart->chartSheetName = "values(1)";
    const std::string path = (dir_ / "own.xlsx").string();
    kallib::writeWorkbook(path, t);
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // the zip's directory names the chart sheet part; the workbook names both sheets
    EXPECT_NE(bytes.find("xl/chartsheets/sheet1.xml"), std::string::npos);
    // A plain return and not a skip: the check on the raw bytes has already run without Python.
    if (!haveOpenpyxl()) return;
    int status = 0;
    const std::string out = python(
        "import openpyxl\n"
        "wb = openpyxl.load_workbook('" + path + "')\n"
        "print(wb.sheetnames)\n"
        "print(len(wb.worksheets[0]._charts))\n",
        &status);
    ASSERT_EQ(status, 0) << out;
    // The final 0 shows that the chart moved to its own sheet and was not also drawn on the sheet
    // of values.
    EXPECT_EQ(out, "['values', 'values(1)']\n0\n");
}

TEST_F(SheetExport, FailureKeepsTheFormerFile) {
    const std::string path = (dir_ / "list.xlsx").string();
    std::ofstream(path) << "former";
    kallib::SheetTable t;
    t.rows = {{1.0}};
    t.chart = kallib::ScatterChart{"", "", "", {{"bad", 0, 5, 0, 1}}};  // rows that do not exist
    EXPECT_THROW(kallib::writeWorkbook(path, t), plat::VbError);
    std::ifstream in(path);
    std::string s;
    in >> s;
    EXPECT_EQ(s, "former");
    // One entry in the folder means that the failed write left no partial or temporary file beside
    // the former one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    EXPECT_THROW(kallib::writeWorkbook((dir_ / "no" / "such" / "x.xlsx").string(), t), plat::VbError);
}

TEST_F(SheetExport, SheetNames) {
    // Replacement is one for one, so the neighbours "]" and ":" give two underscores.
    EXPECT_EQ(kallib::validSheetName("a[b]:c*d?e/f\\g"), "a_b__c_d_e_f_g");
    EXPECT_EQ(kallib::validSheetName(""), "Sheet1");
    EXPECT_EQ(kallib::validSheetName("'x'"), "x");
    // 31 characters, counted as characters and not bytes.
    std::string a;
    // The letter takes two bytes in UTF-8: 40 letters are 80 bytes, and the 31 kept are 62. A cut
    // at 31 bytes would split a letter.
    for (int i = 0; i < 40; ++i) a += "ب";
    std::string expected;
    for (int i = 0; i < 31; ++i) expected += "ب";
    EXPECT_EQ(kallib::validSheetName(a), expected);
}
