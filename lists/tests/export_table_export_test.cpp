// A shown table exported to ".xlsx" and ".rtf", each read back by a real reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "lists/tests/temp_dir.h"
#include "common/rtf/rtf.h"
#include "lists/export/table_export.h"
#include "platform/core/bidi.h"
#include "platform/core/table_line.h"
#include "platform/core/vb_error.h"
#include "program_common/units/bas_units.h"

namespace fs = std::filesystem;

namespace {

using liststest::freshDir;

// The slab-deformation table of two nodes, shown with the default formats.
lists::ShownTable deformation() {
    lists::ResultTable t;
    // at() counts rows and columns from 1, while cell() of the shown table counts from 0 and has
    // the node number in column 0, so t.at(1, 1) becomes cell(0, 1).
    t.resize(2, 3);
    t.at(1, 1) = 1.234f, t.at(1, 2) = 0.000125f, t.at(1, 3) = -0.0005f;
    t.at(2, 1) = -0.5f, t.at(2, 2) = 0, t.at(2, 3) = 0.001f;
    const std::string name = lists::resultTable(4);
    return lists::shownTable(name, t, lists::getTableFormats(name, NumberFormats{}));
}

}  // namespace

TEST(TableExport, ShownCellsUseTheTableFormats) {
    const lists::ShownTable s = deformation();
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.cell(0, 0).text, "1");
    EXPECT_EQ(s.cell(0, 1).text, "1.23");  // settlement format "0.00"
    EXPECT_NE(s.cell(0, 2).text.find("أ"), std::string::npos) << s.cell(0, 2).text;  // "0000E+00"
    // Stops the test here when the cell holds no number, because the next line dereferences it.
    ASSERT_TRUE(s.cell(0, 2).number);
    // The value went in as a float, so it equals the double 0.000125 only within a tolerance.
    EXPECT_NEAR(*s.cell(0, 2).number, 0.000125, 1e-9);
    EXPECT_EQ(s.headings.size(), 4u);
}

TEST(TableExport, SpreadsheetReadsBackWithOpenpyxl) {
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "openpyxl is not installed for /usr/bin/python3";
    const fs::path dir = freshDir("lists_xlsx");
    const fs::path book = dir / "table.xlsx";
    const lists::ShownTable s = deformation();
    lists::exportSpreadsheet(book.string(), s);
    const fs::path script = dir / "read.py", out = dir / "out.txt";
    // The unnamed stream is destroyed at the end of this statement, which closes the script before
    // Python reads it.
    std::ofstream(script) << "import openpyxl, sys\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "with open(sys.argv[2], 'w', encoding='utf-8') as f:\n"
                             "    f.write(str(ws.sheet_view.rightToLeft) + '\\n')\n"
                             "    f.write(str(ws.max_row) + ' ' + str(ws.max_column) + '\\n')\n"
                             "    for r in ws.iter_rows(values_only=True):\n"
                             "        f.write('|'.join(repr(v) for v in r) + '\\n')\n";
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script.string() + "' '" + book.string() + "' '" + out.string() + "'").c_str()), 0);
    std::ifstream in(out);
    std::string rtl, size, head, row1, row2;
    // The order of the script's writes: the sheet's direction, its size, then one line for each
    // row with the cells joined by '|'.
    std::getline(in, rtl), std::getline(in, size), std::getline(in, head), std::getline(in, row1), std::getline(in, row2);
    EXPECT_EQ(rtl, "True");
    // One heading row and two nodes make 3 rows; the node number and three values make 4 columns.
    EXPECT_EQ(size, "3 4");
    // The headings' lines (name, symbol, unit) in one cell each: A1 the row heading.
    EXPECT_EQ(head.substr(0, head.find('|')), "'عقدة\\nن\\n[ـ]'");
    // repr() writes a line break inside a cell as a backslash and an n, so the heading row stays
    // on one line of out.txt and the expected texts escape the backslash.
    EXPECT_NE(head.find("'ازاحة\\nw\\n"), std::string::npos) << head;
    EXPECT_EQ(row1.substr(0, row1.find('|')), "1");                      // row labels from A2
    // A text cell would come out of repr() in quotes, so the bare 1.23 shows a number cell, and
    // one that holds the shown value rather than 1.234.
    EXPECT_NE(row1.find("|1.23|"), std::string::npos) << row1;
    EXPECT_NE(row2.find("-0.5"), std::string::npos) << row2;
    fs::remove_all(dir);
}

TEST(TableExport, DocumentReadsBackThroughTheRtfReader) {
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name};
    QGuiApplication app(argc, argv);
    const fs::path dir = freshDir("lists_rtf");
    const fs::path doc = dir / "table.rtf";
    const lists::ShownTable s = deformation();
    const std::string text = lists::tableText(s);
    lists::exportDocument(doc.string(), text);

    QFile f(QString::fromStdString(doc.string()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(rtf::isRtf(bytes.left(8)));
    QTextDocument back;
    rtf::read(bytes, back);
    std::string expected = text;
    // toPlainText() puts a line end between paragraphs but none after the last.
    expected.pop_back();  // the last line end
    // The text comes back whole, each line with the marks of its runs.
    EXPECT_EQ(plat::withoutBidiMarks(back.toPlainText().toStdString()), expected);
    EXPECT_EQ(back.blockCount(), 3);
    size_t at = 0;
    for (QTextBlock b = back.begin(); b.isValid(); b = b.next()) {
        // For the last line find() gives npos, so substr() takes the rest; at then wraps to 0,
        // which no longer matters because the blocks end there too.
        const size_t e = expected.find('\n', at);
        EXPECT_EQ(b.text().toStdString(), plat::markTableLine(expected.substr(at, e - at)));
        at = e + 1;
        EXPECT_EQ(b.blockFormat().layoutDirection(), Qt::RightToLeft) << b.text().toStdString();
        EXPECT_DOUBLE_EQ(b.begin().fragment().charFormat().fontPointSize(), 8);
    }

    // An empty text still gives a document.
    lists::exportDocument(doc.string(), "");
    QFile g(QString::fromStdString(doc.string()));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // back still holds the table read above, so it is empty below only when read() replaces the
    // old content.
    rtf::read(g.readAll(), back);
    EXPECT_TRUE(back.toPlainText().isEmpty());

    // A folder that does not exist: a clear error, nothing written.
    EXPECT_THROW(lists::exportDocument((dir / "none" / "x.rtf").string(), text), plat::VbError);
    EXPECT_THROW(lists::exportSpreadsheet((dir / "none" / "x.xlsx").string(), s), plat::VbError);
    // Neither exporter may create the missing folder on its way to the error.
    EXPECT_FALSE(fs::exists(dir / "none"));
    fs::remove_all(dir);
}
