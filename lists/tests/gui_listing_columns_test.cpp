// Printed listings read as tables: on a results, a soil and a data page of a
// calculated project each heading's box stands over its column's values, and
// the listing handed to the text editor keeps every line right to left. On
// every table of every example slab, printed, viewed and handed over, each
// left-to-right run (a formula, a symbol with its value, a signed number in
// exponent form) reads in its order in its cells, and no column leaves the
// page or its rules.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPrinter>
#include <QTextLayout>
#include <QTimer>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QFile>
#include <QFileDialog>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "common/rtf/rtf.h"
#include "common/ui/desktop_open.h"
#include "files/codecs/dialog_data_files.h"
#include "files/showedit/cls_show_edit.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/frm_plot_page.h"
#include "lists/gui/list_start.h"
#include "lists/gui/listing_output.h"
#include "lists/listing/listing_generator.h"
#include "lists/tests/listing_rules.h"
#include "lists/tests/temp_dir.h"
#include "platform/core/bidi.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/table_line.h"
#include "platform/qt/qt_bidi.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
using lists::FrmPlotPage;

namespace {

using liststest::freshDir;

QApplication& app() {
    static const fs::path settings = freshDir("gui_columns_settings");
    return vorna_test::testApplicationWithSettings("test", settings);
}

// Drives the next shown dialog of type D with f while the returned watch
// lives: a command that shows no dialog leaves no watcher behind to answer a
// later one in its place.
template <class D>
[[nodiscard]] std::unique_ptr<QTimer> whenShown(std::function<void(D*)> f) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, f] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        t->stop();
        f(d);
    });
    timer->start(5);
    return timer;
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
            return std::strtod(s.c_str() + p + std::strlen(name) + 2, nullptr);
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
        const char* file;  // a file the table is read from
    } cases[] = {{lists::PrintResult, "معامل رد فعل التربة ks", "LAYERED.PW1"},
                 {lists::PrintData, "معطيات التربة", "LAYERED.BAU"},
                 {lists::PrintData, "إحداثيات العقد", "LAYERED.PL6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const fs::path pdf = dir / "columns.pdf";
        w.setPdfOutput(pdf.string());
        const auto watch = whenShown<FrmPlotPage>([](FrmPlotPage* d) {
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
        // and each file read, with its kind.
        const std::string reading = "ملف '" + (dir / c.file).string() + "' يتم قراءته! (";
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& t) { return t.rfind(reading, 0) == 0; }))
            << "the status bar names the file read: " << c.file;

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
    const auto watch = whenShown<FrmPlotPage>([](FrmPlotPage* d) { d->CmdOK->click(); });
    script.clear();
    ASSERT_TRUE(w.listTables(lists::ResultThroughTextEditor, {"معامل رد فعل التربة ks"}));
    const std::vector<std::string>& log = script.statusLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "معامل رد فعل التربة ks يتم إظهاره (إظهارها) في قوائم!"), log.end());
    BasShowEdit::SetTextEditorTransport(nullptr);
    ASSERT_EQ(capture->contents.size(), 1u);
    // Windows-1256, or UTF-8 with its mark when a run needs an override.
    const std::string& bytes = capture->contents[0];
    const std::string handed = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : plat::cp1256ToUtf8(bytes);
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

namespace {

struct Sheet {
    double width = 0, height = 0;
    std::vector<Box> boxes;
};

// Every sheet of a PDF with its word boxes, in points.
std::vector<Sheet> pdfSheets(const fs::path& pdf) {
    const fs::path html = pdf.string() + ".html";
    // Spawned, not forked: a fork of a sanitized test program copies its big
    // address space's tables every time.
    std::string a0 = "pdftotext", a1 = "-bbox", a2 = pdf.string(), a3 = html.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv, environ) != 0 || waitpid(pid, &status, 0) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    const std::string s = readAll(html);
    std::vector<Sheet> sheets;
    auto attr = [&](size_t at, const char* name) {
        const size_t p = s.find(std::string(name) + "=\"", at);
        return std::strtod(s.c_str() + p + std::strlen(name) + 2, nullptr);
    };
    for (size_t at = s.find('<'); at != std::string::npos; at = s.find('<', at + 1)) {
        if (s.compare(at, 6, "<page ") == 0) {
            sheets.push_back({attr(at, "width"), attr(at, "height"), {}});
        } else if (s.compare(at, 6, "<word ") == 0 && !sheets.empty()) {
            const size_t b = s.find('>', at) + 1, e = s.find("</word>", b);
            std::string text = s.substr(b, e - b);
            for (const auto& [from, to] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
                for (size_t k = text.find(from); k != std::string::npos; k = text.find(from, k + 1)) text.replace(k, from.size(), to);
            sheets.back().boxes.push_back({text, attr(at, "xMin"), attr(at, "xMax"), attr(at, "yMin")});
        }
    }
    return sheets;
}

// The code points of a UTF-8 text, one string each.
std::vector<std::string> codePoints(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// One printed sheet against its page. The cell width and the right edge come
// from the page's first rule; then every unit of every line is found at its
// cells, and the characters of each left-to-right unit read left to right
// as written. Every word lies on the sheet.
void checkSheet(const std::vector<std::string>& lines, const Sheet& sheet, const std::string& where, int& runs) {
    const std::vector<std::vector<Box>> rows = boxRows(sheet.boxes);
    for (const Box& b : sheet.boxes) {
        EXPECT_GE(b.x0, -0.5) << where << ": \"" << b.text << "\" off the sheet";
        EXPECT_LE(b.x1, sheet.width + 0.5) << where << ": \"" << b.text << "\" off the sheet";
    }
    if (rows.size() != lines.size()) {
        std::string dump;
        for (size_t i = 0; i < std::max(lines.size(), rows.size()); ++i) {
            dump += std::to_string(i) + ": " + (i < lines.size() ? lines[i] : std::string()) + " | ";
            if (i < rows.size())
                for (const Box& x : rows[i]) dump += x.text + "@" + std::to_string(static_cast<int>(x.x0)) + " ";
            dump += "\n";
        }
        ADD_FAILURE() << where << ": " << lines.size() << " lines, " << rows.size() << " rows of words\n" << dump;
        return;
    }
    double cw = 0, right = 0;
    for (size_t i = 0; i < lines.size() && cw == 0; ++i) {
        size_t s = 0, n = 0;
        if (!(liststest::ruleLine(lines[i], s, n) || liststest::ruleLine(lines[i], s, n, '*')) || rows[i].size() != 1)
            continue;  // a rule, a star line
        cw = (rows[i][0].x1 - rows[i][0].x0) / static_cast<double>(n);
        right = rows[i][0].x1 + static_cast<double>(s) * cw;
    }
    if (cw == 0) {
        ADD_FAILURE() << where << ": no rule to measure the cells by";
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // The characters of the row's Latin and digit words by their cells,
        // counted from the right edge.
        std::map<int, std::string> at;
        for (const Box& b : rows[i]) {
            // Words of Arabic letters come back in their own order; words with
            // Latin letters or digits in the order they stand.
            std::string letters = b.text;
            for (size_t k = letters.find("ـ"); k != std::string::npos; k = letters.find("ـ")) letters.erase(k, 2);
            if (plat::hasRightToLeft(letters) && codePoints(b.text).size() > 1 &&
                b.text.find_first_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos)
                continue;
            const std::vector<std::string> cs = codePoints(b.text);
            for (size_t k = 0; k < cs.size(); ++k)
                at[static_cast<int>(std::lround((right - b.x0) / cw - static_cast<double>(k) - 1.0))] = cs[k];
        }
        for (const plat::TableCell& u : plat::tableLineCells(lines[i])) {
            const int n = liststest::unitCells(u);
            // Some word of the row lies on the unit's cells.
            const double lo = right - (u.column + n) * cw, hi = right - u.column * cw;
            const bool found = std::any_of(rows[i].begin(), rows[i].end(), [&](const Box& b) {
                return b.x1 > lo + 0.25 * cw && b.x0 < hi - 0.25 * cw;
            });
            EXPECT_TRUE(found) << where << ": \"" << u.text << "\" is not at its cells on line\n" << lines[i];
            if (!u.leftToRight) continue;
            // Read left to right, character k stands at cell column + n - 1 - k.
            const std::vector<std::string> cs = codePoints(u.text);
            std::string read;
            for (size_t k = 0; k < cs.size(); ++k) {
                if (cs[k] == " ") {
                    read += " ";
                    continue;
                }
                const auto it = at.find(u.column + n - 1 - static_cast<int>(k));
                read += it == at.end() ? std::string("?") : it->second;
            }
            if (read != u.text) {
                std::string words;
                for (const Box& b : rows[i]) words += "[" + b.text + "]@" + std::to_string((right - b.x1) / cw) + " ";
                ADD_FAILURE() << where << ": the run \"" << u.text << "\" reads \"" << read << "\" on line\n"
                              << lines[i] << "\n" << words;
            }
            ++runs;
        }
    }
}

// A listing line as Qt lays it out right to left, as the viewer and the text
// editor show it: every left-to-right unit's characters from left to right,
// and the units from right to left in their order.
void checkShownLine(const QString& shown, const std::string& logical, const QFont& font, const std::string& where,
                    int& runs) {
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    // The position in shown of each UTF-16 unit of the logical line: the marks are skipped.
    std::vector<int> pos;
    for (int j = 0; j < shown.size(); ++j)
        if (shown[j].category() != QChar::Other_Format) pos.push_back(j);
    const QString text = QString::fromStdString(logical);
    if (static_cast<int>(pos.size()) != text.size()) {
        ADD_FAILURE() << where << ": the shown line holds more than marks\n" << logical;
        return;
    }
    // Each character's edges; the first character after an override reports
    // none (its place is its neighbours').
    int shownRuns = 0;
    double leftOfPrevious = 1e12;
    size_t byte = 0;
    for (const plat::TableCell& u : plat::tableLineCells(logical)) {
        byte = logical.find(u.text, byte);
        const int from = static_cast<int>(QString::fromStdString(logical.substr(0, byte)).size());
        const int count = static_cast<int>(QString::fromStdString(u.text).size());
        byte += u.text.size();
        double lo = 1e12, hi = -1e12, last = -1e12;
        bool inOrder = true, shown = false;
        for (int k = 0; k < count; ++k) {
            if (text[from + k] == QLatin1Char(' ')) continue;
            const int p = pos[static_cast<size_t>(from + k)];
            const double a = line.cursorToX(p, QTextLine::Leading), b = line.cursorToX(p, QTextLine::Trailing);
            if (std::fabs(a - b) < 0.1) continue;
            shown = true;
            lo = std::min({lo, a, b}), hi = std::max({hi, a, b});
            if (u.leftToRight && std::min(a, b) < last - 0.1) inOrder = false;
            last = std::max(a, b);
        }
        if (!shown) continue;
        if (u.leftToRight) {
            EXPECT_TRUE(inOrder) << where << ": \"" << u.text << "\" does not read left to right on line\n" << logical;
            ++shownRuns;
        }
        EXPECT_LE(hi, leftOfPrevious + 0.1) << where << ": \"" << u.text << "\" out of its place on line\n" << logical;
        leftOfPrevious = lo;
    }
    runs += shownRuns;
}

bool worthShowing(const std::string& l) {
    // Lines with a Latin word, an exponent or a sign in a run; the others are
    // columns of plain numbers, of which the checks take a sample.
    for (const plat::TableCell& u : plat::tableLineCells(l))
        if (u.leftToRight && u.text.find_first_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
            return true;
    return l.find("أ") != std::string::npos && l.find_first_of("0123456789") != std::string::npos;
}

struct Slab {
    const char* folder;
    const char* proda;
    const char* calculate;
};

// A copy of an example with a description, calculated once by the solver program.
fs::path calculatedExample(const Slab& s) {
    static std::map<std::string, fs::path> done;
    if (auto it = done.find(s.folder); it != done.end()) return it->second;
    const fs::path dir = freshDir(std::string("gui_columns_") + s.folder);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / s.folder, dir);
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".PO1")
            kalfiles::writeProjectDescription((dir / e.path().stem()).string() + ".AUF",
                                              {"Job 17/2026", "28.12.2026", "C 30/37 DIN 4023"});
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (dir / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / s.calculate).string() + "' >'" + (dir / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "calculate-all failed, see " << dir / "run.log";
    done[s.folder] = dir;
    return dir;
}

}  // namespace

namespace {

// The units and number formats a sweep runs with, set in the data editor's
// dialogs as a user sets them.
struct Family {
    const char* name;
    bool imperial;  // ft/in/kip, else the shipped SI units
    std::vector<std::pair<int, std::string>> formats;  // NOFORMAT entries changed
    const char* date;  // of the project description
    bool cm = false;   // lengths in cm (forces per cm2), else metres
};

std::vector<std::pair<int, std::string>> allFormats(const std::string& f) {
    std::vector<std::pair<int, std::string>> v;
    for (int e = 0; e < NumberFormats::kCount; ++e) v.emplace_back(e, f);
    return v;
}

const Family kFamilies[] = {
    {"SiShipped", false, {}, "1 January 2026"},
    {"FtInKipShipped", true, {}, "01.01.2026"},
    {"FtInKipFine", true, allFormats("0.000000"), "2026/01/01"},
    {"SiCoarse", false, allFormats("0"), "1 يناير 2026"},
    {"SiWithCm", false, {}, "1 January 2026", true},
};

// The plain decimal numbers of a text ("2436.9", "-0.25", ".5"): words and
// the pieces of a number in exponent form around its letter.
std::multiset<std::string> plainNumbers(const std::vector<std::string>& words) {
    std::multiset<std::string> out;
    for (std::string w : words) {
        for (size_t k = w.find("أ"); k != std::string::npos; k = w.find("أ")) w.replace(k, 2, " ");
        std::istringstream parts(w);
        for (std::string p; parts >> p;) {
            size_t i = (p[0] == '-' || p[0] == '+') ? 1 : 0, digits = 0, points = 0;
            for (; i < p.size(); ++i) {
                if (p[i] >= '0' && p[i] <= '9') ++digits;
                else if (p[i] == '.') ++points;
                else break;
            }
            if (i == p.size() && digits > 0 && points <= 1) out.insert(p);
        }
    }
    return out;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(plat::withoutBidiMarks(text));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A word-processor document as the text editor reads it: each paragraph is
// the line it came from with the marks of its runs, and reads as the line.
void checkDocument(const fs::path& rtfFile, const std::string& text, const QFont& font, const std::string& where,
                   int& runs, int maxLines = 1 << 30) {
    QFile f(QString::fromStdString(rtfFile.string()));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << where << ": no document " << rtfFile;
        return;
    }
    QTextDocument doc;
    rtf::read(f.readAll(), doc);
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t e = text.find('\n', at);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(at, e - at));
        at = e + 1;
    }
    ASSERT_EQ(doc.blockCount(), static_cast<int>(lines.size())) << where;
    int sample = 0;
    for (QTextBlock b = doc.begin(); b.isValid() && b.blockNumber() < maxLines; b = b.next()) {
        const std::string& l = lines[static_cast<size_t>(b.blockNumber())];
        EXPECT_EQ(plat::withoutBidiMarks(b.text().toStdString()), l) << where;
        EXPECT_EQ(b.blockFormat().layoutDirection(), Qt::RightToLeft) << where;
        if (l.find_first_not_of(" \t") == std::string::npos || (!worthShowing(l) && ++sample > 5)) continue;
        // As the text editor lays out a right-to-left paragraph.
        checkShownLine(plat::displayText(b.text()), l, font, where + " document", runs);
    }
}

}  // namespace

// Every table the list program offers for every example slab, in SI, in SI with cm and in
// ft/in/kip, with the shipped, fine and coarse number formats: printed to a
// PDF through the program's start-up and read back word by word, viewed, and
// handed to the text editor and exported to a word processor. Each unit of
// each line stands at its cells, each left-to-right run (a formula, a symbol
// with its value, a signed number in exponent form, the job's number, the
// date) reads in its order, no word leaves the sheet nor a line the page or
// the rules of its table, and every number printed is a number of the
// editor's text of the table. Every grid cell shows its number in order.
class EveryTable : public ::testing::TestWithParam<Family> {};

TEST_P(EveryTable, OfEverySlabReadsInOrderWholeAndOnThePage) {
    app();
    const Family& family = GetParam();
    const bool paper = std::system("command -v pdftotext >/dev/null 2>&1") == 0;
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    // The units and formats saved in the data editor's dialogs, in a user
    // settings folder of this run's own.
    const std::string userBefore = plat::userSettingsFolder();
    plat::setUserSettingsFolder((liststest::freshDir(std::string("gui_columns_user_") + family.name)).string() + "/");
    if (family.imperial)
        vorna_test::setUnitsInDataEditor(vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                                         vorna_test::kKipEntry);
    if (family.cm) vorna_test::setUnitsInDataEditor(3, 3, 0, 0);
    if (!family.formats.empty()) ASSERT_TRUE(vorna_test::setNumberFormatsInDataEditor(family.formats));
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);  // the start-up installs the windows' interaction
    lists::FrmListMain& w = *started;
    EXPECT_EQ(unitSettings().Unit_Force1Symb, family.imperial ? "[ك رطل]" : "[كن]") << "the start-up read the units";
    struct Capture : BasShowEdit::TextEditorTransport {
        bool Show(const std::string& path, std::function<void()> done) override {
            contents.push_back(readAll(path));
            done();
            return true;
        }
        std::vector<std::string> contents;
    };
    auto handedText = [](const std::string& bytes) {
        return bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : plat::cp1256ToUtf8(bytes);
    };
    const QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const Slab slabs[] = {{"flexible_tank", "TANK", "TANK.PO1"},        {"iterated_raft", "ITERATED", "ITERATED.PO1"},
                          {"layered_raft", "LAYERED", "LAYERED.PO1"},   {"nonlinear_raft", "NONLINEAR", "NONLINEAR.PO1"},
                          {"piled_raft", "PILED", "PILED.PO1"},         {"raft", "RAFT", "RAFT.PO1"},
                          {"rigid_raft", "RIGID", "RIGID.PO1"},         {"slab_floor", "FLOOR", "FLOOR.PO1"},
                          {"slab_system", "RAFT1", "SYSTEM.PO2"},       {"slab_system", "RAFT2", "SYSTEM.PO2"},
                          {"sprung_raft", "SPRUNG", "SPRUNG.PO1"}};
    int tables = 0, paperRuns = 0, shownRuns = 0, numbers = 0, cells = 0, documents = 0;
    for (const Slab& slab : slabs) {
        const fs::path dir = calculatedExample(slab);
        kalfiles::writeProjectDescription((dir / slab.proda).string() + ".AUF",
                                          {"Job 17/2026", family.date, "C 30/37 DIN 4023"});
        ASSERT_TRUE(w.openProject((dir / (std::string(slab.proda) + ".PO1")).string())) << slab.proda;
        bool byMenu = true;
        for (const int kind : {lists::PrintData, lists::PrintResult}) {
            const int editorKind = kind == lists::PrintData ? lists::DataThroughTextEditor : lists::ResultThroughTextEditor;
            const std::vector<std::string> offered = w.offeredTables(kind);
            for (const std::string& table : offered) {
                const std::string where = std::string(slab.proda) + " " + table;
                SCOPED_TRACE(where);
                ++tables;
                // The same pages built headless, to know each line's logical text.
                lists::ListingRequest r;
                r.DocType = kind;
                r.ChosenTables = {table};
                r.dataDir = dir.string() + "/";
                r.proda = slab.proda;
                r.flags = w.project()->flags;
                const lists::PrinterMetrics m = lists::printerMetrics(w.printer());
                r.LinesPerPage = m.LinesPerPage;
                r.CharsPerLine = m.CharsPerLine;
                r.layout = w.pageLayout();
                r.PrintAuftrag = true;
                lists::readProjectDescription(r.dataDir, r.proda, r.identity);
                struct Pages : lists::ListingPrinter {
                    std::vector<lists::ListingPage> pages;
                    void printPage(const lists::ListingPage& p, int) override { pages.push_back(p); }
                } pages;
                lists::printListing(r, 1, pages);
                for (const std::string& bad :
                     liststest::linesOutsideRules(pages.pages, r.CharsPerLine, r.layout.SideMargin, true))
                    ADD_FAILURE() << where << " " << bad;
                for (const lists::ListingPage& p : pages.pages)
                    EXPECT_LE(static_cast<int>(p.lines.size()), r.LinesPerPage) << where << ": a page longer than the sheet";
                if (!paper) continue;
                const fs::path pdf = dir / "sweep.pdf";
                w.setPdfOutput(pdf.string());
                const auto watch = whenShown<FrmPlotPage>([](FrmPlotPage* d) {
                    d->txtCopyNo->setText("1");
                    d->ChkFirma->setChecked(false);
                    d->ChkAuftragsdaten->setChecked(true);
                    d->CmdOK->click();
                });
                script.clear();
                if (!w.listTables(kind, {table})) {
                    ADD_FAILURE() << where << ": not printed "
                                  << (script.messages().empty() ? "" : script.messages()[0].text);
                    continue;
                }
                const std::vector<Sheet> sheets = pdfSheets(pdf);
                EXPECT_EQ(sheets.size(), pages.pages.size()) << where << ": one sheet per page";
                // The date reads as written: a Latin or numeric date left to right
                // whole; in an Arabic one the day stands right of the year. (The
                // words of a row from left to right, Arabic letters left out.)
                if (!sheets.empty()) {
                    const bool arabic = plat::hasRightToLeft(family.date);
                    std::vector<std::string> words;
                    for (const std::string& x : wordsOf(family.date))
                        if (!plat::hasRightToLeft(x)) words.push_back(x);
                    if (arabic) std::reverse(words.begin(), words.end());
                    std::string expected;
                    for (const std::string& x : words) expected += (expected.empty() ? "" : " ") + x;
                    bool found = false;
                    std::string rowsSeen;
                    for (std::vector<Box> row : boxRows(sheets[0].boxes)) {
                        std::sort(row.begin(), row.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
                        std::string shown;
                        for (const Box& b : row)
                            if (!plat::hasRightToLeft(b.text)) shown += (shown.empty() ? "" : " ") + b.text;
                        found = found || shown.find(expected) != std::string::npos;
                        if (shown.find("2026") != std::string::npos) rowsSeen += shown + "\n";
                    }
                    EXPECT_TRUE(found) << where << ": the date \"" << family.date << "\" does not read as written:\n"
                                       << rowsSeen;
                }
                for (size_t s = 0; s < sheets.size() && s < pages.pages.size(); ++s)
                    checkSheet(shownLines(pages.pages[s]), sheets[s], where + " sheet " + std::to_string(s + 1), paperRuns);
                // Every number on the sheets is the editor's for the table, none cut or lost.
                auto capture = std::make_shared<Capture>();
                BasShowEdit::SetTextEditorTransport(capture);
                const auto watchEditor = whenShown<FrmPlotPage>([](FrmPlotPage* d) { d->CmdOK->click(); });
                const bool handed = w.listTables(editorKind, {table});
                BasShowEdit::SetTextEditorTransport(nullptr);
                if (!handed || capture->contents.size() != 1) {
                    ADD_FAILURE() << where << ": not handed to the text editor";
                    continue;
                }
                // The words of the sheets, pieces that touch on a row joined left to
                // right (a number's exponent letter, a digit inside an Arabic word).
                std::vector<std::string> printed;
                for (const Sheet& sheet : sheets)
                    for (std::vector<Box> row : boxRows(sheet.boxes)) {
                        std::sort(row.begin(), row.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
                        for (size_t k = 0; k < row.size(); ++k) {
                            if (k > 0 && row[k].x0 - row[k - 1].x1 < 0.5) printed.back() += row[k].text;
                            else printed.push_back(row[k].text);
                        }
                    }
                const std::multiset<std::string> onPaper = plainNumbers(printed);
                const std::multiset<std::string> inEditor = plainNumbers(wordsOf(handedText(capture->contents[0])));
                if (onPaper != inEditor) {
                    std::vector<std::string> extra, lost;
                    std::set_difference(onPaper.begin(), onPaper.end(), inEditor.begin(), inEditor.end(),
                                        std::back_inserter(extra));
                    std::set_difference(inEditor.begin(), inEditor.end(), onPaper.begin(), onPaper.end(),
                                        std::back_inserter(lost));
                    std::string e, l;
                    for (size_t k = 0; k < extra.size() && k < 20; ++k) e += extra[k] + " ";
                    for (size_t k = 0; k < lost.size() && k < 20; ++k) l += lost[k] + " ";
                    ADD_FAILURE() << where << ": the printed numbers differ from the editor's; only on paper: " << e
                                  << "; only in the editor: " << l;
                }
                numbers += static_cast<int>(onPaper.size());
            }
            // Viewed: the data tables and the one-value results as text in the
            // viewer, exported through the menu; the grids cell by cell, and
            // exported through the export function.
            for (const std::string& table :
                 w.offeredTables(kind == lists::PrintData ? lists::ViewData : lists::ViewResultType)) {
                if (table == lists::kTitlePageName) continue;
                const std::string where = std::string(slab.proda) + " " + table;
                script.clear();
                lists::FrmViList* v = w.viewResultTable(table);
                if (!v) {
                    // Not there to view: an Arabic message that names the file.
                    const bool named = !script.messages().empty() &&
                                       script.messages().back().text.find(slab.proda) != std::string::npos &&
                                       plat::hasRightToLeft(script.messages().back().text);
                    EXPECT_TRUE(named) << where << ": not viewed, and no message names the file";
                    continue;
                }
                const fs::path doc = dir / "sweep.rtf";
                fs::remove(doc);
                if (v->isGrid()) {
                    // The soil matrices (thousands of columns) by their first rows.
                    const bool matrix = table == lists::resultTable(17) || table == lists::resultTable(18) ||
                                        table == lists::resultTable(19);
                    const int rows = matrix ? 5 : 1 << 30;
                    const QAbstractItemModel* model = v->grid()->model();
                    QAbstractItemDelegate* delegate = v->grid()->itemDelegate();
                    auto* styled = dynamic_cast<QStyledItemDelegate*>(delegate);
                    ASSERT_NE(styled, nullptr);
                    int sample = 0;
                    for (int row = 0; row < model->rowCount() && row < rows; ++row)
                        for (int col = 0; col < model->columnCount(); ++col) {
                            const QString cell = model->index(row, col).data().toString();
                            if (!(cell.contains('-') || cell.contains(QString::fromUtf8("أ"))) && ++sample > 40) continue;
                            checkShownLine(styled->displayText(cell, QLocale()), cell.toStdString(), mono,
                                           where + " cell " + std::to_string(row) + "," + std::to_string(col), shownRuns);
                            ++cells;
                        }
                    if (matrix) continue;  // the same export as the other grids, of millions of cells
                    if (!w.exportDocument(doc.string())) {
                        ADD_FAILURE() << where << ": not exported";
                        continue;
                    }
                    checkDocument(doc, v->text(), mono, where, shownRuns);
                    ++documents;
                    continue;
                }
                const QTextDocument* shownDoc = v->textView()->document();
                const std::vector<std::string> logical = [&] {
                    std::vector<std::string> out;
                    std::string t = v->text();
                    for (size_t at = 0; at <= t.size();) {
                        size_t e = t.find('\n', at);
                        if (e == std::string::npos) e = t.size();
                        out.push_back(t.substr(at, e - at));
                        at = e + 1;
                    }
                    return out;
                }();
                ASSERT_EQ(shownDoc->blockCount(), static_cast<int>(logical.size())) << table;
                int sample = 0;
                for (QTextBlock b = shownDoc->begin(); b.isValid(); b = b.next()) {
                    const std::string& l = logical[static_cast<size_t>(b.blockNumber())];
                    if (l.find_first_not_of(' ') == std::string::npos || (!worthShowing(l) && ++sample > 5)) continue;
                    checkShownLine(b.text(), l, mono, where + " viewed", shownRuns);
                }
                // File > export to a word processor, the file named in its dialog
                // (once a slab; the export function behind it for the others).
                if (byMenu) {
                    const auto watch = whenShown<QFileDialog>([doc](QFileDialog* d) {
                        // The name typed into the name box, as a user types it: a
                        // chosen file reaches a name box that has the focus only later.
                        if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
                            name->setText(QString::fromStdString(doc.string()));
                        else
                            d->selectFile(QString::fromStdString(doc.string()));
                        QMetaObject::invokeMethod(d, "accept");
                        if (d->isVisible()) {
                            ADD_FAILURE() << "the save dialog did not take " << doc;
                            d->reject();
                        }
                    });
                    // The written document goes to the desktop's word processor.
                    std::vector<std::string> opened;
                    kallib::setDesktopOpener([&opened](const std::string& path) {
                        opened.push_back(path);
                        return true;
                    });
                    vorna_test::clickMenuItem(w, "MnuExportWord");
                    kallib::setDesktopOpener(nullptr);
                    EXPECT_EQ(opened, std::vector<std::string>{doc.string()}) << where << ": not handed to the desktop";
                    byMenu = false;
                } else if (!w.exportDocument(doc.string())) {
                    ADD_FAILURE() << where << ": not exported";
                    continue;
                }
                checkDocument(doc, v->text(), mono, where, shownRuns);
                ++documents;
            }
            // Handed to the text editor: every table of the kind at once.
            auto capture = std::make_shared<Capture>();
            BasShowEdit::SetTextEditorTransport(capture);
            const auto watch = whenShown<FrmPlotPage>([](FrmPlotPage* d) { d->CmdOK->click(); });
            std::vector<std::string> all;
            for (const std::string& t : w.offeredTables(editorKind))
                if (!(t.find("[C") != std::string::npos || t.find("[ks]") != std::string::npos)) all.push_back(t);
            const bool handed = w.listTables(editorKind, all);
            BasShowEdit::SetTextEditorTransport(nullptr);
            ASSERT_TRUE(handed) << slab.proda;
            ASSERT_EQ(capture->contents.size(), 1u);
            const std::string text = handedText(capture->contents[0]);
            int sample = 0;
            for (size_t at = 0; at < text.size();) {
                size_t e = text.find("\r\n", at);
                if (e == std::string::npos) e = text.size();
                const std::string shown = text.substr(at, e - at);
                at = e + 2;
                const std::string l = plat::withoutBidiMarks(shown);
                EXPECT_LE(lists::charCount(l) - lists::lamAlefCount(l), w.CharsPerLine) << slab.proda << ": past the page\n" << l;
                if (l.find_first_not_of(' ') == std::string::npos || (!worthShowing(l) && ++sample > 40)) continue;
                EXPECT_EQ(shown, plat::markTableLine(l));
                checkShownLine(QString::fromStdString(shown), l, mono, std::string(slab.proda) + " editor", shownRuns);
            }
        }
        w.closeProject();
    }
    started.reset();
    plat::setUserSettingsFolder(userBefore);
    unitSettings() = ClsKalder::DefaultUnits();
    numberFormats() = NumberFormats::defaults();
    EXPECT_GT(tables, 100) << "tables printed";
    if (paper) {
        EXPECT_GT(paperRuns, 1000) << "runs read back on paper";
        EXPECT_GT(numbers, 10000) << "numbers read back on paper";
    }
    EXPECT_GT(shownRuns, 1000) << "runs read back as shown";
    EXPECT_GT(cells, 1000) << "grid cells read back as shown";
    EXPECT_GT(documents, 100) << "documents read back";
}

INSTANTIATE_TEST_SUITE_P(GuiListingColumns, EveryTable, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });
