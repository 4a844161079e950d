// Printed listings read as tables: on a results, a soil and a data page of a
// calculated project each heading's box stands over its column's values, and
// the listing handed to the text editor keeps every line right to left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "files/showedit/cls_show_edit.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/list_start.h"
#include "lists/gui/listing_output.h"
#include "lists/listing/listing_generator.h"
#include "lists/tests/temp_dir.h"
#include "platform/core/bidi.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/table_line.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using lists::FrmPlotPage;

namespace {

using liststest::freshDir;

QApplication& app() {
    static const fs::path settings = freshDir("gui_columns_settings");
    return vorna_test::testApplicationWithSettings("test", settings);
}

template <class D>
void whenShown(std::function<void(D*)> f) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            f(d);
        }
    });
    timer->start(10);
}

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

// The layered raft, calculated once by the solver program.
fs::path calculatedLayered() {
    static fs::path dir;
    if (!dir.empty()) return dir;
    dir = freshDir("gui_columns_layered");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/layered_raft", dir);
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / "LAYERED.PO1").string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    return dir;
}

struct Box {
    std::string text;
    double x0, x1, y0;
};

// The word boxes of one sheet of the PDF, in points.
std::vector<Box> wordBoxes(const fs::path& pdf, int sheet) {
    const fs::path html = pdf.string() + ".html";
    const std::string cmd = "pdftotext -f " + std::to_string(sheet) + " -l " + std::to_string(sheet) + " -bbox '" +
                            pdf.string() + "' '" + html.string() + "'";
    if (std::system(cmd.c_str()) != 0) return {};
    const std::string s = readAll(html);
    std::vector<Box> boxes;
    for (size_t at = s.find("<word "); at != std::string::npos; at = s.find("<word ", at + 1)) {
        auto attr = [&](const char* name) {
            const size_t p = s.find(std::string(name) + "=\"", at);
            return std::stod(s.substr(p + std::strlen(name) + 2));
        };
        const size_t b = s.find('>', at) + 1, e = s.find("</word>", b);
        boxes.push_back({s.substr(b, e - b), attr("xMin"), attr("xMax"), attr("yMin")});
    }
    return boxes;
}

// The non-empty lines of a page, in order.
std::vector<std::string> shownLines(const lists::ListingPage& p) {
    std::vector<std::string> out;
    for (const std::string& l : p.lines)
        if (l.find_first_not_of(' ') != std::string::npos) out.push_back(l);
    return out;
}

// The rows of the word boxes: boxes of one line share their top.
std::vector<std::vector<Box>> boxRows(std::vector<Box> boxes) {
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.y0 < b.y0; });
    std::vector<std::vector<Box>> rows;
    for (const Box& b : boxes) {
        if (rows.empty() || std::fabs(rows.back().front().y0 - b.y0) > 1.0) rows.emplace_back();
        rows.back().push_back(b);
    }
    return rows;
}

bool isRule(const std::string& l) {
    const size_t a = l.find_first_not_of(' ');
    return a != std::string::npos && l.size() - a >= 10 && l.find_first_not_of('-', a) == std::string::npos;
}
bool startsWithNumber(const std::string& l) {
    const size_t a = l.find_first_not_of(' ');
    return a != std::string::npos && l[a] >= '0' && l[a] <= '9';
}

// Checks the first table of a printed page: every heading word lies over
// exactly one column of the values, the one its cells belong to, and the
// first column stands at the right. Returns the number of headings checked.
int checkTableColumns(const std::vector<std::string>& lines, const std::vector<std::vector<Box>>& rows,
                      const std::string& where) {
    if (lines.size() != rows.size()) {
        std::string dump;
        for (size_t i = 0; i < std::max(lines.size(), rows.size()); ++i) {
            dump += std::to_string(i) + ": " + (i < lines.size() ? lines[i] : std::string()) + " | ";
            if (i < rows.size())
                for (const Box& x : rows[i]) dump += x.text + "@" + std::to_string(static_cast<int>(x.x0)) + " ";
            dump += "\n";
        }
        ADD_FAILURE() << where << ": " << lines.size() << " lines, " << rows.size() << " rows of boxes\n" << dump;
        return 0;
    }
    // The header between two rules, values after the second.
    size_t a = 0, b = 0;
    for (size_t i = 0; i + 2 < lines.size(); ++i)
        if (isRule(lines[i]))
            for (size_t j = i + 2; j + 1 < lines.size(); ++j)
                if (isRule(lines[j])) {
                    if (startsWithNumber(lines[j + 1])) a = i, b = j;
                    break;
                }
    if (b == 0) {
        ADD_FAILURE() << where << ": no table";
        return 0;
    }
    size_t end = b + 1;
    while (end < lines.size() && startsWithNumber(lines[end])) ++end;
    // Logical fields of the values: column k ends where its values end.
    const std::vector<plat::TableCell> first = plat::tableLineCells(lines[b + 1]);
    std::vector<int> fieldEnd;
    for (const plat::TableCell& c : first) fieldEnd.push_back(c.column + static_cast<int>(c.text.size()));
    // The x range each column's values take on the sheet: the boxes of a row
    // from right to left are its cells in logical order.
    std::vector<double> lo(fieldEnd.size(), 1e9), hi(fieldEnd.size(), -1e9);
    for (size_t i = b + 1; i < end; ++i) {
        const std::vector<plat::TableCell> cells = plat::tableLineCells(lines[i]);
        std::vector<Box> row = rows[i];
        if (cells.size() != fieldEnd.size() || row.size() != cells.size()) continue;
        std::sort(row.begin(), row.end(), [](const Box& x, const Box& y) { return x.x0 > y.x0; });
        for (size_t k = 0; k < cells.size(); ++k) {
            // Words with Arabic letters come back in the order they are shown.
            if (!plat::hasRightToLeft(cells[k].text)) {
                EXPECT_EQ(row[k].text, cells[k].text) << where << ": row " << i << " column " << k;
            }
            lo[k] = std::min(lo[k], row[k].x0);
            hi[k] = std::max(hi[k], row[k].x1);
        }
    }
    for (size_t k = 0; k < lo.size(); ++k)
        if (lo[k] > hi[k]) {
            std::string dump;
            for (size_t i = a; i < end; ++i) dump += lines[i] + "\n";
            ADD_FAILURE() << where << ": the values of column " << k << " are not on the sheet\n" << dump;
            return 0;
        }
    // Right to left: each column's values end left of the values of the column before.
    for (size_t k = 1; k < lo.size(); ++k)
        EXPECT_LT(hi[k], lo[k - 1]) << where << ": column " << k << " stands left of column " << k - 1;
    int checked = 0;
    for (size_t i = a + 1; i < b; ++i) {
        // The words of a heading row, by their logical field, and its boxes from right to left.
        std::vector<size_t> fieldOf;
        for (const plat::TableCell& c : plat::tableLineCells(lines[i])) {
            const int e = c.column + lists::charCount(c.text) - lists::lamAlefCount(c.text);
            size_t k = 0;
            while (k + 1 < fieldEnd.size() && e > fieldEnd[k]) ++k;
            fieldOf.push_back(k);
        }
        // Each glyph of a heading lies in the field of its column: from the
        // left edge of its values to the left edge of the column at its right.
        for (const Box& x : rows[i]) {
            const double mid = (x.x0 + x.x1) / 2;
            size_t k = 0;
            while (k < lo.size() && mid < lo[k]) ++k;
            if (k == lo.size()) {
                ADD_FAILURE() << where << ": heading \"" << x.text << "\" on row " << i - a << " left of every column";
                continue;
            }
            EXPECT_GE(x.x0, lo[k] - 1.0) << where << ": heading \"" << x.text << "\" crosses into column " << k + 1;
            EXPECT_NE(std::find(fieldOf.begin(), fieldOf.end(), k), fieldOf.end())
                << where << ": heading \"" << x.text << "\" on row " << i - a << " over column " << k;
            ++checked;
        }
    }
    return checked;
}

}  // namespace

// A results, a soil and a data page printed to a PDF through the program's
// start-up: the headings stand over their columns, column by column.
TEST(GuiListingColumns, HeadingsStandOverTheirColumnsOnPaper) {
    app();
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = calculatedLayered();
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);  // the start-up installs the windows' interaction
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "LAYERED.PO1").string()));
    struct Case {
        int kind;
        const char* table;
    } cases[] = {{lists::PrintResult, "معامل رد فعل التربة ks"},
                 {lists::PrintData, "معطيات التربة"},
                 {lists::PrintData, "إحداثيات العقد"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path pdf = dir / "columns.pdf";
        w.setPdfOutput(pdf.string());
        whenShown<FrmPlotPage>([](FrmPlotPage* d) {
            d->txtCopyNo->setText("1");
            d->ChkFirma->setChecked(false);
            d->ChkAuftragsdaten->setChecked(false);
            d->CmdOK->click();
        });
        script.clear();
        ASSERT_TRUE(w.listTables(c.kind, {c.table})) << (script.messages().empty() ? "" : script.messages()[0].text);
        const std::vector<std::string>& log = script.statusLog();
        EXPECT_NE(std::find(log.begin(), log.end(), std::string(c.table) + " يتم طباعته (طباعتها)!"), log.end())
            << "the status bar names the table printed";

        // The same pages built headless, to know each line's logical text.
        lists::ListingRequest r;
        r.DocType = c.kind;
        r.ChosenTables = {c.table};
        r.dataDir = dir.string() + "/";
        r.proda = "LAYERED";
        r.flags = w.project()->flags;
        const lists::PrinterMetrics m = lists::printerMetrics(w.printer());
        r.LinesPerPage = m.LinesPerPage;
        r.CharsPerLine = m.CharsPerLine;
        r.layout = w.pageLayout();
        lists::readProjectDescription(r.dataDir, r.proda, r.identity);
        struct Pages : lists::ListingPrinter {
            std::vector<lists::ListingPage> pages;
            void printPage(const lists::ListingPage& p, int) override { pages.push_back(p); }
        } pages;
        lists::printListing(r, 1, pages);
        int checked = 0;
        for (size_t s = 0; s < pages.pages.size() && checked == 0; ++s) {
            const std::vector<std::string> lines = shownLines(pages.pages[s]);
            if (std::none_of(lines.begin(), lines.end(), startsWithNumber)) continue;
            checked = checkTableColumns(lines, boxRows(wordBoxes(pdf, static_cast<int>(s) + 1)),
                                        std::string(c.table) + " sheet " + std::to_string(s + 1));
        }
        EXPECT_GT(checked, 2) << "headings checked";
    }
}

// The listing handed to the text editor: every line with text begins with a
// right-to-left mark, and each number keeps its place between marks.
TEST(GuiListingColumns, EditorLinesReadRightToLeft) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = calculatedLayered();
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);  // the start-up installs the windows' interaction
    lists::FrmListMain& w = *started;
    ASSERT_TRUE(w.openProject((dir / "LAYERED.PO1").string()));
    struct Capture : BasShowEdit::TextEditorTransport {
        bool Show(const std::string& path, std::function<void()> done) override {
            contents.push_back(readAll(path));
            done();
            return true;
        }
        std::vector<std::string> contents;
    };
    auto capture = std::make_shared<Capture>();
    BasShowEdit::SetTextEditorTransport(capture);
    whenShown<FrmPlotPage>([](FrmPlotPage* d) { d->CmdOK->click(); });
    script.clear();
    ASSERT_TRUE(w.listTables(lists::ResultThroughTextEditor, {"معامل رد فعل التربة ks"}));
    const std::vector<std::string>& log = script.statusLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "معامل رد فعل التربة ks يتم إظهاره (إظهارها) في قوائم!"), log.end());
    BasShowEdit::SetTextEditorTransport(nullptr);
    ASSERT_EQ(capture->contents.size(), 1u);
    const std::string handed = plat::cp1256ToUtf8(capture->contents[0]);
    const std::string rlm = "\xE2\x80\x8F", lrm = "\xE2\x80\x8E";
    int lines = 0, numbers = 0;
    for (size_t at = 0; at < handed.size();) {
        const size_t e = handed.find("\r\n", at);
        const std::string l = handed.substr(at, e - at);
        at = e == std::string::npos ? handed.size() : e + 2;
        if (l.find_first_not_of(' ') == std::string::npos) continue;
        ++lines;
        EXPECT_EQ(l.rfind(rlm, 0), 0u) << l;
        // "   1        57312.6": each number between its marks, the blanks between them.
        if (l.find(lrm + "1" + rlm) != std::string::npos && l.find_first_of("0123456789") != std::string::npos) ++numbers;
    }
    EXPECT_GT(lines, 20);
    EXPECT_GT(numbers, 0) << "the row of node 1";
    EXPECT_NE(handed.find(lrm + "57312.6" + rlm), std::string::npos) << handed.substr(0, 2000);
}
