// Page assembly of the listings: page headings, tables running on to further
// pages, the end of a table, widths counted in characters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lists/listing/listing_page.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"

namespace fs = std::filesystem;
using lists::Listing;
using lists::PageWriter;

namespace {

PageWriter::Setup setup(int kind, int lines = 30, int chars = 60) {
    PageWriter::Setup s;
    s.DocType = kind;
    s.LinesPerPage = lines;
    s.CharsPerLine = chars;
    s.layout = {3, 1, 2};
    s.identity.MethodNo = 4;
    s.identity.Proda = "RAFT";
    return s;
}

PageWriter::Table numbered(int rows) {
    PageWriter::Table t;
    t.grid.reset(2, 1);
    t.grid.at(1, 0) = "عقدة";
    t.grid.at(1, 1) = "قيمة";
    t.grid.at(2, 0) = "ن";
    t.grid.at(2, 1) = "[m]";
    t.w1 = 6;
    t.w = 10;
    for (int r = 1; r <= rows; ++r) t.rows.push_back({std::to_string(r), std::to_string(r * 10) + ".5"});
    return t;
}

bool endsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

}  // namespace

// A table longer than a page: the page ends at LinesPerPage - BottomMargin
// lines with the continuation note, the next page starts with the page
// heading, "تكملة الجدول" and the heading rows; the last page carries the
// closing rule and is padded to a full page for the text editor.
TEST(ListingPage, ALongTableRepeatsItsHeadingOnEveryPage) {
    PageWriter w(setup(lists::DataThroughTextEditor));
    w.beginTable("إحداثيات العقد");
    w.writePageHeader();
    const PageWriter::Table t = numbered(40);
    w.writeTable(t);
    w.endTable();
    const Listing l = w.takeListing();
    ASSERT_EQ(l.pages.size(), 3u);
    const std::string rule = "   " + std::string(16, '-');
    for (size_t p = 0; p < l.pages.size(); ++p) {
        const auto& lines = l.pages[p].lines;
        EXPECT_EQ(lines.size(), 30u) << "page " << p << " padded to the lines per page";
        EXPECT_EQ(lines[0], "") << "top margin";
        EXPECT_EQ(lines[1], "   " + std::string(57, '-'));
        // Table name, blanks up to the width less "صفحة n", the number.
        EXPECT_EQ(lines[2], "   إحداثيات العقد" + std::string(57 - 14 - 6, ' ') + "صفحة " + std::to_string(p + 1));
        EXPECT_EQ(l.pages[p].endsTable, p == 2);
    }
    // Page 1: heading (4), empty line, rule, 2 heading rows, rule, then rows 1..20 up to line 28.
    const auto& p1 = l.pages[0].lines;
    EXPECT_EQ(p1[4], "");
    EXPECT_EQ(p1[5], rule);
    EXPECT_EQ(p1[6], "     عقدة      قيمة");
    EXPECT_EQ(p1[7], "        ن       [m]");
    EXPECT_EQ(p1[8], rule);
    EXPECT_EQ(p1[9], "        1      10.5");
    EXPECT_EQ(p1[27], "       19     190.5");
    EXPECT_EQ(p1[28], std::string(60 - 28, ' ') + "تكملة الجدول بالصفحة التالية");
    EXPECT_EQ(p1[29], "") << "padding to the page end";
    const auto& p2 = l.pages[1].lines;
    EXPECT_EQ(p2[4], "   تكملة الجدول");
    EXPECT_EQ(p2[5], rule);
    EXPECT_EQ(p2[6], "     عقدة      قيمة");
    EXPECT_EQ(p2[9], "       20     200.5");
    const auto& p3 = l.pages[2].lines;
    EXPECT_EQ(p3[9], "       39     390.5");
    EXPECT_EQ(p3[10], "       40     400.5");
    EXPECT_EQ(p3[11], rule) << "the foot: the closing rule after the last row";
    EXPECT_EQ(p3[12], "");
    for (const auto& page : l.pages)
        for (const auto& line : page.lines) EXPECT_EQ(line.find('\r'), std::string::npos);
    const std::string text = l.text();
    EXPECT_TRUE(endsWith(text, "\r\n"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 90);
}

// No break follows the last row; a table that just fits stays on one page.
TEST(ListingPage, NoBreakAfterTheLastRow) {
    PageWriter w(setup(lists::DataThroughTextEditor));
    w.beginTable("T");
    w.writePageHeader();
    w.writeTable(numbered(19));  // the last row on line 28, past LinesPerPage - BottomMargin - 1
    w.endTable();
    const Listing l = w.takeListing();
    ASSERT_EQ(l.pages.size(), 1u);
    EXPECT_EQ(l.pages[0].lines[27], "       19     190.5");
    EXPECT_EQ(l.pages[0].lines[28], "   " + std::string(16, '-'));
}

// Printing hands every page over as it is full, unpadded; the view of a data
// table has no headings nor breaks and runs on.
TEST(ListingPage, PrintKindsHandOverPagesAndViewsRunOn) {
    std::vector<lists::ListingPage> printed;
    PageWriter w(setup(lists::PrintData), [&](const lists::ListingPage& p) { printed.push_back(p); });
    w.beginTable("T");
    w.writePageHeader();
    w.writeTable(numbered(40));
    w.endTable();
    EXPECT_TRUE(w.takeListing().pages.empty());
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].lines.size(), 29u) << "the page up to the continuation note";
    EXPECT_TRUE(printed[2].endsTable);
    EXPECT_EQ(printed[2].lines.back(), "   " + std::string(16, '-'));

    PageWriter v(setup(lists::ViewData));
    v.beginTable("T");
    v.writePageHeader();
    v.writeTable(numbered(40));
    v.endTable();
    const Listing l = v.takeListing();
    ASSERT_EQ(l.pages.size(), 1u);
    EXPECT_EQ(l.pages[0].lines[0], "   " + std::string(16, '-')) << "no page heading";
    EXPECT_EQ(l.pages[0].lines.size(), 45u) << "rows run on; no padding past a full page";
    for (const auto& line : l.pages[0].lines) EXPECT_EQ(line.find("تكملة"), std::string::npos);
}

// Page numbers: the start less one is stored; -2 writes "صفحة " alone with
// the width of a three-digit number kept; office lines and job data.
TEST(ListingPage, PageLineOfficeLinesAndJobData) {
    struct Case {
        int pageNumber;
        std::string expectedEnd;
        int pad;
    } cases[] = {{0, "صفحة 1", 57 - 1 - 6}, {8, "صفحة 9", 57 - 1 - 6}, {99, "صفحة 100", 57 - 1 - 8}, {-2, "صفحة ", 57 - 1 - 8}};
    for (const Case& c : cases) {
        PageWriter::Setup s = setup(lists::ResultThroughTextEditor);
        s.PageNumber = c.pageNumber;
        s.layout.TopMargin = 0;
        PageWriter w(s);
        w.beginTable("T");
        w.writePageHeading();
        const Listing l = w.takeListing();
        EXPECT_EQ(l.pages[0].lines[1], "   T" + std::string(static_cast<size_t>(c.pad), ' ') + c.expectedEnd) << c.pageNumber;
    }
    PageWriter::Setup s = setup(lists::PrintResult);
    s.PrintFirma = s.PrintAuftrag = true;
    s.identity.Firma1 = "مكتب";
    s.identity.Firma2 = "ab";
    s.identity.Auftr = "عمل";
    s.identity.ISymtery = 4;
    std::vector<lists::ListingPage> printed;
    PageWriter w(s, [&](const lists::ListingPage& p) { printed.push_back(p); });
    w.beginTable("T");
    w.writePageHeader();
    w.endTable();
    ASSERT_EQ(printed.size(), 1u);
    const auto& p = printed[0].lines;
    ASSERT_EQ(p.size(), 1u + 2 + 3 + 4 + 1 + 1);
    // Centred in the width 57: (57 - 4) / 2 = 26.5 -> 26 (half to even); (57 - 2) / 2 = 27.5 -> 28.
    EXPECT_EQ(p[1], "   " + std::string(26, ' ') + "مكتب");
    EXPECT_EQ(p[2], "   " + std::string(28, ' ') + "ab");
    EXPECT_EQ(p[6], "   العنوان  : عمل");
    EXPECT_EQ(p[9], "   الملف      : RAFT");
    EXPECT_EQ(p[10], "   نوع التماثل : نظام ثنائي التماثل");
    EXPECT_EQ(p[11], "");
}

// Heading cells: a lam-alef pair shows as one character and gets one more
// blank; pairs are counted within a cell only.
TEST(ListingPage, LamAlefCountsAsOneCharacterInHeadings) {
    EXPECT_EQ(lists::lamAlefCount("لا"), 1);
    EXPECT_EQ(lists::lamAlefCount("لالإ"), 2);
    EXPECT_EQ(lists::lamAlefCount("ال"), 0);
    EXPECT_EQ(lists::lamAlefCount("التحميل"), 0);
    EXPECT_EQ(lists::lamAlefCount("للأرض"), 1);
    EXPECT_EQ(lists::charCount("لا"), 2);
    PageWriter::Setup s = setup(lists::ViewData);
    s.layout.SideMargin = 0;
    PageWriter w(s);
    lists::HeadingGrid g;
    g.reset(1, 2);
    g.at(1, 0) = "ab";
    g.at(1, 1) = "لا";
    g.at(1, 2) = "ل";
    w.writeHeaderRows(g, "--", 4, 5);
    const Listing l = w.takeListing();
    EXPECT_EQ(l.pages[0].lines[1], "  ab" + std::string(4, ' ') + "لا" + std::string(4, ' ') + "ل");
}

// The title page: spacer blocks of (LinesPerPage - 16) / 5 lines, the job
// data indented as one block, the method text; one page.
TEST(ListingPage, TitlePage) {
    PageWriter::Setup s = setup(lists::DataThroughTextEditor, 71, 60);
    s.identity.Auftr = "x";
    PageWriter w(s);
    w.writeTitlePage(lists::kTitlePageName);
    w.endTable();
    const Listing l = w.takeListing();
    ASSERT_EQ(l.pages.size(), 1u);
    const auto& p = l.pages[0].lines;
    ASSERT_EQ(p.size(), 71u);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(p[static_cast<size_t>(i)], "") << i;  // n = 55 / 5 = 11
    EXPECT_EQ(p[11], "   " + std::string(57, '*'));
    EXPECT_EQ(p[12], "   " + std::string(20, ' ') + "تحليل بلاطة أساسات");  // (57 - 18) / 2 = 19.5 -> 20
    EXPECT_EQ(p[15], p[11]);
    // The widest of the five texts is "الملف      : RAFT" (17): (57 - 17) / 2 = 20.
    const int indent = 20;
    EXPECT_EQ(p[27], "   " + std::string(static_cast<size_t>(indent), ' ') + "العنوان  : x");
    EXPECT_EQ(p[30], "   " + std::string(static_cast<size_t>(indent), ' ') + "الملف      : RAFT");
    EXPECT_EQ(p[42], "   طريقة الحساب:");
    EXPECT_EQ(p[43], "   طريقة (1)");
}

// "PAGELAYO.LST": defaults when missing, three numbers read back from the
// user's folder, never written into the program folder (which may be
// read-only); a file an older version left there is read until the user has
// one. Margins that leave no room for a table on the page are refused with a
// reason.
TEST(ListingPage, PageLayoutFileAndMarginCheck) {
    const fs::path dir = fs::temp_directory_path() / ("listing_layout_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "user");
    fs::create_directories(dir / "prog");
    plat::setUserSettingsFolder((dir / "user").string());
    const std::string prog = (dir / "prog").string() + "/";
    auto read = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    EXPECT_EQ(lists::readPageLayout(prog), (lists::PageLayout{5, 2, 2}));
    std::ofstream(dir / "prog" / "PAGELAYO.LST", std::ios::binary) << "9\r\n1\r\n0\r\n";
    fs::permissions(dir / "prog", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    EXPECT_EQ(lists::readPageLayout(prog), (lists::PageLayout{9, 1, 0}));
    lists::writePageLayout({7, 0, 3});
    EXPECT_EQ(read(dir / "user" / "PAGELAYO.LST"), "7\r\n0\r\n3\r\n");
    EXPECT_EQ(read(dir / "prog" / "PAGELAYO.LST"), "9\r\n1\r\n0\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "prog"), fs::directory_iterator()), 1);
    EXPECT_EQ(lists::readPageLayout(prog), (lists::PageLayout{7, 0, 3}));
    // A damaged file is named, and stays as it is.
    std::ofstream(dir / "user" / "PAGELAYO.LST") << "4,1,x\r\n";
    EXPECT_THROW(lists::readPageLayout(prog), plat::VbError);
    EXPECT_EQ(read(dir / "user" / "PAGELAYO.LST"), "4,1,x\r\n");
    plat::setUserSettingsFolder({});
    fs::permissions(dir / "prog", fs::perms::owner_all);

    struct Case {
        lists::PageLayout l;
        bool ok;
    } cases[] = {{{5, 2, 2}, true},  {{75, 2, 2}, true},  {{76, 2, 2}, false}, {{95, 0, 0}, false},
                 {{5, 28, 30}, true}, {{5, 29, 30}, false}, {{5, 0, 66}, false}, {{-1, 2, 2}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(lists::checkPageLayout(c.l, 66, 95).empty(), c.ok)
            << c.l.SideMargin << " " << c.l.TopMargin << " " << c.l.BottomMargin;
    fs::remove_all(dir);
}

TEST(ListingPage, SmallTextHelpers) {
    EXPECT_EQ(lists::textBeforeSlash("خواص البلاطة/ منسوب التأسيس"), "خواص البلاطة");
    EXPECT_EQ(lists::textBeforeSlash("/x"), "");
    EXPECT_EQ(lists::textBeforeSlash("G"), "G");
    EXPECT_EQ(lists::numberCell("1.5E-03"), "1.5أ-03");
    EXPECT_EQ(lists::numberCell("BE1"), "BE1") << "a name keeps its letter";
    EXPECT_EQ(lists::symmetryText(1), "");
    EXPECT_EQ(lists::symmetryText(5), "نظام متماثل عكسيا حول محور-س");
}

// A line longer than the page: its wide gaps give way first, then it goes on
// in a further line after the margin, cut between units; no unit is cut and
// nothing is lost.
TEST(ListingPage, NoLinePassesThePage) {
    const std::string total = "     الأحمال الكلية  P" + std::string(37, ' ') + "P =  Pe + Pa - Pw    [ك رطل]    = 2436.929";
    const auto cells = [](const std::string& l) { return lists::charCount(l) - lists::lamAlefCount(l); };
    // 94 cells: the wide gap narrows, the line stays one line.
    std::vector<std::string> fit = lists::fitLine(total, 94, 5);
    ASSERT_EQ(fit.size(), 1u);
    EXPECT_LE(cells(fit[0]), 94);
    EXPECT_TRUE(endsWith(fit[0], "P =  Pe + Pa - Pw    [ك رطل]    = 2436.929")) << fit[0];
    // 60 cells: narrowed to five blanks a gap, then cut before a unit.
    fit = lists::fitLine(total, 60, 5);
    ASSERT_EQ(fit.size(), 2u);
    for (const std::string& l : fit) EXPECT_LE(cells(l), 60) << l;
    EXPECT_EQ(fit[1].find_first_not_of(' '), 5u) << "the margin before the rest";
    std::string joined;
    for (const std::string& l : fit) joined += l.substr(l.find_first_not_of(' ')) + " ";
    EXPECT_NE(joined.find("P =  Pe + Pa - Pw"), std::string::npos) << joined << ": the formula is one run";
    EXPECT_NE(joined.find("= 2436.929"), std::string::npos) << joined;
    // A line that fits comes back as it is.
    EXPECT_EQ(lists::fitLine("  short line", 20, 2), std::vector<std::string>{"  short line"});

    // Through the page writer: every line of the page within its width.
    PageWriter w(setup(lists::DataThroughTextEditor, 30, 50));
    w.beginTable("معطيات الأحمال");
    w.writePageHeader();
    w.line("الأحمال الكلية  P" + std::string(37, ' ') + "P =  Pe + Pa - Pw    [ك رطل]    = 2436.929");
    w.endTable();
    const Listing l = w.takeListing();
    int found = 0;
    for (const auto& p : l.pages)
        for (const std::string& line : p.lines) {
            EXPECT_LE(cells(line), 50) << line;
            found += line.find("2436.929") != std::string::npos;
        }
    EXPECT_EQ(found, 1);
}

// No page holds more lines than it has: a table's headings that would leave
// no room for a row start on the next page, and lines that run past the end
// of a page start a new one.
TEST(ListingPage, NoPagePassesItsLength) {
    PageWriter w(setup(lists::DataThroughTextEditor, 20, 60));
    w.beginTable("إحداثيات العقد");
    w.writePageHeader();
    for (int i = 0; i < 12; ++i) w.line("سطر " + std::to_string(i));
    w.writeTable(numbered(3));
    for (int i = 0; i < 30; ++i) w.line("سطر آخر " + std::to_string(i));
    w.endTable();
    const Listing l = w.takeListing();
    ASSERT_GE(l.pages.size(), 3u);
    for (const auto& p : l.pages) EXPECT_EQ(p.lines.size(), 20u);
    // The heading rows of the table stand over its first row on the same page.
    bool together = false;
    for (const auto& p : l.pages)
        for (size_t i = 0; i + 5 < p.lines.size(); ++i)
            together |= p.lines[i].find("عقدة") != std::string::npos && p.lines[i + 3].find("10.5") != std::string::npos;
    EXPECT_TRUE(together);
}
