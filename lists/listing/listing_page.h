#pragma once
// The page layer of a listing: fixed-width right-to-left text lines gathered
// into pages, with page headings, table headings repeated on every page a
// table runs on to, and the end of a table. A listing is a list of pages, each
// a list of lines; the text forms join them with CR LF.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lists/listing/column_headings.h"

namespace lists {

// Listing kinds, as the list program's commands name them.
enum DocKind : int {
    ViewData = 1,
    ViewResultType = 2,
    PrintData = 3,
    PrintResult = 4,
    ResultThroughTextEditor = 5,
    DataThroughTextEditor = 6,
};
inline bool isPrintKind(int k) { return k == PrintData || k == PrintResult; }

// "PAGELAYO.LST": side margin (characters), top and bottom margins (lines).
struct PageLayout {
    int SideMargin = 5;
    int TopMargin = 2;
    int BottomMargin = 2;
    bool operator==(const PageLayout&) const = default;
};
// The layout of the user's "PAGELAYO.LST", else of one an older version left in
// programFolder, else of the shipped default; the defaults when there is none.
// A damaged file throws plat::VbError naming it.
PageLayout readPageLayout(const std::string& programFolder);
// Writes the three numbers, one a line, to the user's "PAGELAYO.LST".
// plat::VbError when it cannot.
void writePageLayout(const PageLayout& layout);
// Empty when the margins leave room on a page of linesPerPage x charsPerLine
// for a page heading, a table heading and one row; else the reason (Arabic).
std::string checkPageLayout(const PageLayout& layout, int linesPerPage, int charsPerLine);

// The project identity the headings show.
struct ListingIdentity {
    int MethodNo = 0;
    int ISymtery = 1;
    bool IsolatedSlab = true;
    std::string Proda, Auftr, Datum, Proj;
    std::string Firma1, Firma2;
};

struct ListingPage {
    std::vector<std::string> lines;
    bool endsTable = false;  // the last page of a table
};

struct Listing {
    std::vector<ListingPage> pages;
    // All lines, each ended by CR LF.
    std::string text() const;
    size_t lineCount() const;
};

// Characters of a UTF-8 text (code points).
int charCount(const std::string& s);
// Lam followed by an alef form: shown as one character.
int lamAlefCount(const std::string& s);
std::string spaces(int n);
// "نظام متماثل ..." for ISymtery 2 to 5, else empty.
std::string symmetryText(int ISymtery);
// The text before the first "/".
std::string textBeforeSlash(const std::string& s);
// The four result tables of one value or one small table per boring.
bool isSingleValueTable(const std::string& name);
extern const char* const kTitlePageName;

// Thrown out of a listing whose cancel poll answered true.
struct ListingCancelled {};

// Writes pages. Print kinds hand each finished page to pageDone (and keep
// nothing); the other kinds keep every page, padded to LinesPerPage lines.
class PageWriter {
public:
    struct Setup {
        int DocType = PrintData;
        int LinesPerPage = 66;
        int CharsPerLine = 95;
        PageLayout layout;  // SideMargin as used by this run
        int PageNumber = 0;  // last number written; -2: no page numbers
        bool PrintFirma = false, PrintAuftrag = false;
        ListingIdentity identity;
    };
    PageWriter(const Setup& setup, std::function<void(const ListingPage&)> pageDone = {});

    // Table in work and whether its kind skips the headings.
    void beginTable(const std::string& name);
    void writePageHeader();     // first heading of a table
    void writePageHeading();    // heading of every page
    void writeProgramHeading();
    void writeMethodText();
    void writeTitlePage(const std::string& name);
    void writeHeaderRows(const HeadingGrid& grid, const std::string& rule, int w1, int w);
    void continueTable(const HeadingGrid& grid, const std::string& rule, int w1, int w);
    void breakPage();
    void endTable();
    // Keeps the next n lines together, then two empty lines.
    void startBlock(int n);

    void line(const std::string& text);  // margin + text
    void raw(const std::string& text);   // as it stands
    void empty(int n = 1);

    // The table writer: heading rows, rows (cells right-aligned, column 0 in
    // w1, others in w), a table break when fewer than keepFree + 1 lines
    // remain above the bottom margin, closing rule line.
    struct Table {
        HeadingGrid grid;
        std::vector<std::vector<std::string>> rows;  // cell 0 the row label
        int w1 = 6, w = 15;
        std::string rule() const;
    };
    void writeTable(const Table& t, int keepFree = 1, const std::function<bool()>& cancelled = {});

    int lineCount() const { return LineCount; }
    int pageNumber() const { return s_.PageNumber; }
    const Setup& setup() const { return s_; }
    const std::string& marginText() const { return MarginText; }
    int usableWidth() const { return s_.CharsPerLine - s_.layout.SideMargin; }
    // The pages kept (text kinds); the last one possibly unfinished.
    Listing takeListing();

private:
    bool skipHeadings() const;
    bool skipProgramHeading() const;
    void centred(const std::string& text);
    void flushPage(bool endsTable);

    Setup s_;
    std::function<void(const ListingPage&)> pageDone_;
    std::string CurrentTable;
    std::string MarginText, DashLine;
    int LineCount = 0;
    bool breaking_ = false;
    ListingPage page_;
    Listing kept_;
};

// The line as lines of at most width cells (a lam-alef pair one cell): its
// widest gaps narrowed first, then cut between units, each further line
// starting after margin blanks. A line that fits comes back alone.
std::vector<std::string> fitLine(const std::string& line, int width, int margin);

// A value cell: the exponent letter of a number written as "أ"; texts that
// are not numbers stay as they are.
std::string numberCell(const std::string& text);

}  // namespace lists
