/*
 * Lays out text as fixed-width pages, and loads, stores and checks the margins they use. In
 * PageWriter all text passes through raw(), which fits it to the page width, breaks a full page
 * and counts the line. flushPage() then hands the page to the callback for print kinds, or keeps
 * it for takeListing(). A table starts with beginTable(), whose name decides which headings are
 * skipped, then gets headings and rows, and closes with endTable(). These methods share LineCount,
 * page_ and the page number in s_, so the order of calls matters.
 */
#include "lists/listing/listing_page.h"

#include <cmath>

#include "platform/core/paths.h"
#include "platform/core/table_line.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"

namespace lists {

// Compared with CurrentTable: under this name the heading methods leave out their trailing blank
// lines, because writeTitlePage() sets its own spacing.
const char* const kTitlePageName = "صفحة عنوان برنامج VORNA";

namespace {
const char* const kLayoutFile = "PAGELAYO.LST";
// Under the default rounding mode a half goes to the even neighbour: 32.5 gives 32 and 33.5 gives
// 34.
int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// The numbers have no labels, so they must be read in the order writePageLayout() writes them:
// side, top, bottom. Without a file the struct's defaults stand.
PageLayout readPageLayout(const std::string& programFolder) {
    const std::string path = plat::settingsFileForRead(kLayoutFile, programFolder);
    PageLayout l;
    if (!plat::fileExists(path)) return l;
    plat::TextFileReader in(path);
    l.SideMargin = in.inputInteger();
    l.TopMargin = in.inputInteger();
    l.BottomMargin = in.inputInteger();
    return l;
}

void writePageLayout(const PageLayout& l) {
    plat::TextFileWriter out(plat::settingsFileForWrite(kLayoutFile));
    out.printLine(std::to_string(l.SideMargin));
    out.printLine(std::to_string(l.TopMargin));
    out.printLine(std::to_string(l.BottomMargin));
    out.commit();
}

// The tests run in order and the first failure gives the message. With 95 characters a side margin
// of 75 leaves 20 and passes, while 76 is refused.
std::string checkPageLayout(const PageLayout& l, int linesPerPage, int charsPerLine) {
    if (l.SideMargin < 0 || l.TopMargin < 0 || l.BottomMargin < 0) return "لا يمكن أن تكون حدود الصفحة سالبة!";
    // A row needs its first column and one value column: 6 + 14 characters.
    if (charsPerLine - l.SideMargin < 20) return "الحد الأيمن لا يترك مكانا لسطر من الجدول في الصفحة!";
    // Page heading (3), table heading (rule, a heading line, rule), one row, the continuation note.
    if (linesPerPage - l.TopMargin - l.BottomMargin < 8) return "الحدان العلوي والسفلي لا يتركان مكانا لجدول في الصفحة!";
    return {};
}

// Pages are joined without any mark between them; in the text a page shows only by its number of
// lines.
std::string Listing::text() const {
    std::string s;
    for (const ListingPage& p : pages)
        for (const std::string& l : p.lines) {
            s += l;
            s += "\r\n";
        }
    return s;
}

size_t Listing::lineCount() const {
    size_t n = 0;
    for (const ListingPage& p : pages) n += p.lines.size();
    return n;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte Arabic letter
// counts once.
int charCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Lam and the four alef forms take two bytes each in UTF-8, hence the four-byte window and the
// offset of 2. Stepping by bytes is enough, since a match can't begin on a continuation byte.
int lamAlefCount(const std::string& s) {
    static const std::string lam = "ل";
    static const char* const alefs[] = {"ا", "إ", "أ", "آ"};
    int n = 0;
    for (size_t i = 0; i + 4 <= s.size(); ++i) {
        if (s.compare(i, 2, lam) != 0) continue;
        for (const char* a : alefs)
            if (s.compare(i + 2, 2, a) == 0) {
                ++n;
                break;
            }
    }
    return n;
}

std::string spaces(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

// Other values give an empty text. The headings leave the symmetry line out only for 1, so another
// unlisted value prints the label alone.
std::string symmetryText(int s) {
    switch (s) {
        case 2: return "نظام متماثل حول محور-س";
        case 3: return "نظام متماثل حول محور-ص";
        case 4: return "نظام ثنائي التماثل";
        case 5: return "نظام متماثل عكسيا حول محور-س";
        default: return {};
    }
}

std::string textBeforeSlash(const std::string& s) {
    const size_t p = s.find('/');
    return p == std::string::npos ? s : s.substr(0, p);
}

bool isSingleValueTable(const std::string& n) {
    return n == "العمق الفعال zg" || n == "متوسط معامل رد فعل التربة ksm" || n == "متوسط قدرة تحمل التربة القصوى qb" ||
           n == "الازاحة عند مركز البلاطة";
}

// Goes by the characters used, not by number syntax: "1.5E+03" becomes "1.5أ+03", while a text
// with any other letter, or with no digit at all, comes back unchanged.
std::string numberCell(const std::string& t) {
    // Only a number in exponent form has its letter replaced; names keep theirs.
    bool number = !t.empty();
    bool digit = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c != '-' && c != '+' && c != '.' && c != ',' && c != 'E' && c != ' ') number = false;
    }
    if (!number || !digit) return t;
    std::string out;
    for (char c : t) out += c == 'E' ? std::string("أ") : std::string(1, c);
    return out;
}

namespace {

// Width as shown: a lam-alef pair is two code points but one cell.
int cellsOf(const std::string& s) { return charCount(s) - lamAlefCount(s); }

// The line with its widest gaps narrowed by a blank at a time, none below
// five blanks (so that no two units become one run), while it is too long.
std::string narrowGaps(std::string l, int width) {
    // The search starts at the first non-blank, so the indent is not narrowed. A line of blanks
    // alone gives npos and is returned as it is.
    const size_t first = l.find_first_not_of(' ');
    while (first != std::string::npos && cellsOf(l) > width) {
        size_t best = std::string::npos, longest = 0;
        for (size_t i = first; i < l.size();) {
            if (l[i] != ' ') {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < l.size() && l[j] == ' ') ++j;
            // Trailing blanks are not a gap between units, so a run that reaches the end is
            // ignored. On a tie the first gap wins: gaps of 9 and 7 in a line three cells too long
            // end as 6 and 7.
            if (j < l.size() && j - i > longest) best = i, longest = j - i;
            i = j;
        }
        if (longest <= 5) break;
        l.erase(best, 1);
    }
    return l;
}

// The first code points of s that take at most n cells.
size_t bytesOfCells(const std::string& s, int n) {
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        if (cellsOf(s.substr(0, j)) > n) break;
        i = j;
    }
    return i;
}

}  // namespace

// Gaps are narrowed once, before any cut. Each pass then moves one head that fits to the output
// and carries the rest on, until the rest fits.
std::vector<std::string> fitLine(const std::string& line, int width, int margin) {
    std::string l = narrowGaps(line, width);
    std::vector<std::string> out;
    while (cellsOf(l) > width) {
        // The last boundary between units at which the head fits.
        const std::vector<plat::TableCell> units = plat::tableLineCells(l);
        size_t cut = std::string::npos, at = 0;
        std::vector<size_t> starts;
        // Each search begins after the previous unit, so units with equal text get their own
        // positions.
        for (const plat::TableCell& u : units) starts.push_back(at = l.find(u.text, at)), at += u.text.size();
        // the head only grows with k: the first that does not fit ends the search
        for (size_t k = 1; k < units.size() && cellsOf(l.substr(0, starts[k - 1] + units[k - 1].text.size())) <= width;
             ++k)
            cut = starts[k];
        std::string head, tail;
        if (cut != std::string::npos) {
            head = l.substr(0, cut);
            tail = l.substr(cut);
        } else {
            // One unit longer than the line: cut at the page's edge.
            const size_t b = std::max<size_t>(1, bytesOfCells(l, width));
            head = l.substr(0, b);
            tail = l.substr(b);
        }
        head.erase(head.find_last_not_of(' ') + 1);
        tail.erase(0, tail.find_first_not_of(' '));
        // Only blanks lie past the cut: nothing is carried over, and the line is kept as it
        // stands.
        if (tail.empty()) break;
        out.push_back(head);
        const std::string next = spaces(margin) + tail;
        // The rest must get shorter on each pass or the loop would not end. With a margin of 5, a
        // line of 100 cells whose rest has 97 would grow to 102, so that rest goes on without the
        // margin.
        if (cellsOf(next) >= cellsOf(l)) {
            l = tail;  // no room for the margin: the rest from the edge
        } else {
            l = next;
        }
    }
    out.push_back(l);
    return out;
}

// With w1 = 6, w = 15 and LastColumn = 5 the rule has 81 dashes. The lower bound of 0 matters
// because a negative width cast to size_t would ask for a huge string.
std::string PageWriter::Table::rule() const {
    return std::string(static_cast<size_t>(std::max(0, w1 + w * grid.LastColumn)), '-');
}

// The setup is copied, so page numbers advance in s_ and not in the caller's object. The margin
// and dash line are built once from the copy.
PageWriter::PageWriter(const Setup& s, std::function<void(const ListingPage&)> pageDone)
    : s_(s), pageDone_(std::move(pageDone)) {
    MarginText = spaces(s_.layout.SideMargin);
    DashLine = std::string(static_cast<size_t>(std::max(0, usableWidth())), '-');
}

// Also turns off the page breaks in raw() and continueTable(), so it depends on beginTable()
// having set CurrentTable.
bool PageWriter::skipHeadings() const {
    return s_.DocType == ViewData || (s_.DocType == ViewResultType && isSingleValueTable(CurrentTable));
}

// Narrower than skipHeadings(): two of the four single-value tables still get the program heading
// in the result view, though no page heading.
bool PageWriter::skipProgramHeading() const {
    return s_.DocType == ViewData ||
           (s_.DocType == ViewResultType && (CurrentTable == "الازاحة عند مركز البلاطة" || CurrentTable == "العمق الفعال zg"));
}

void PageWriter::raw(const std::string& t) {
    // No line passes the page's width, and no page its length (the views
    // have no pages to keep).
    for (const std::string& l : fitLine(t, s_.CharsPerLine, s_.layout.SideMargin)) {
        // The break comes before the line that would not fit, so a page filled exactly stays open
        // until more text arrives. breaking_ keeps the heading lines that breakPage() writes
        // through here from starting another break.
        if (LineCount >= s_.LinesPerPage && !breaking_ && !skipHeadings()) {
            breaking_ = true;
            breakPage();
            breaking_ = false;
        }
        page_.lines.push_back(l);
        ++LineCount;
    }
}
void PageWriter::line(const std::string& t) { raw(MarginText + t); }
void PageWriter::empty(int n) {
    for (int i = 0; i < n; ++i) raw({});
}

// A 25-character text in a usable width of 90 gets 32 blanks (32.5 rounded to even). A text wider
// than the line gets none, and raw() cuts it.
void PageWriter::centred(const std::string& t) {
    raw(MarginText + spaces(roundHalfEven((usableWidth() - charCount(t)) / 2.0)) + t);
}

// Starts a fresh page_ but leaves LineCount alone; breakPage() and beginTable() reset it.
void PageWriter::flushPage(bool endsTable) {
    page_.endsTable = endsTable;
    if (isPrintKind(s_.DocType)) {
        if (!page_.lines.empty() && pageDone_) pageDone_(page_);
    } else {
        // A page without lines is still kept when it ends a table, so that the end mark is not
        // lost.
        if (!page_.lines.empty() || endsTable) kept_.pages.push_back(page_);
    }
    page_ = ListingPage{};
}

// The previous table must be closed first: lines left in page_ would stay there but no longer be
// counted.
void PageWriter::beginTable(const std::string& name) {
    CurrentTable = name;
    LineCount = 0;
}

void PageWriter::writePageHeading() {
    if (skipHeadings()) return;
    std::string number;
    // Space for the word, a blank and three more characters when there is no number. With page 12,
    // a 20-character name and a usable width of 90, reserved is 7, leaving 63 blanks, and the line
    // fills exactly 90.
    int reserved = charCount("صفحة") + 1 + 3;
    // The number is raised before use, so a start of 0 prints 1 on the first page. -2 is left
    // unchanged.
    if (s_.PageNumber != -2) {
        ++s_.PageNumber;
        number = std::to_string(s_.PageNumber);
        reserved = 5 + static_cast<int>(number.size());
    }
    const std::string pageLine =
        CurrentTable + spaces(usableWidth() - charCount(CurrentTable) - reserved) + "صفحة" + " " + number;
    empty(s_.layout.TopMargin);
    if (s_.PrintFirma) {
        centred(s_.identity.Firma1);
        centred(s_.identity.Firma2);
    }
    line(DashLine);
    line(pageLine);
    line(DashLine);
}

void PageWriter::writePageHeader() {
    if (skipHeadings()) return;
    writePageHeading();
    const ListingIdentity& id = s_.identity;
    if (s_.PrintAuftrag) {
        line("العنوان  : " + id.Auftr);
        line("التاريخ  : " + id.Datum);
        line("المشروع    : " + id.Proj);
        line("الملف      : " + id.Proda);
    }
    if (id.ISymtery != 1) line("نوع التماثل : " + symmetryText(id.ISymtery));
    empty();
}

void PageWriter::writeProgramHeading() {
    if (skipProgramHeading()) return;
    const ListingIdentity& id = s_.identity;
    // Method 15 is tested first and overrides IsolatedSlab.
    const char* kind = id.MethodNo == 15 ? "تحليل بلاطة سقف" : id.IsolatedSlab ? "تحليل بلاطة أساسات" : "نظام من البلاطات";
    centred(kind);
    centred(" باستخدام حزمة برامج VORNA");
    centred("الإصدار 9.0");
    if (CurrentTable == kTitlePageName) return;
    empty(2);
    if (id.MethodNo == 0)
        empty(2);
    else
        writeMethodText();
}

void PageWriter::writeMethodText() {
    const int m = s_.identity.MethodNo;
    if (m == 15) return;
    line("طريقة الحساب:");
    const std::string layered = " (نموذج تربة طبقي)", half = " (نموذج تربة نصف فراغي)";
    std::vector<std::string> l;
    switch (m) {
        case 1: l = {"طريقة (7)" + layered, "معامل الأنضغاط (حذف)", ""}; break;
        case 2: l = {"طريقة (5)" + half, "مرن متجانس وممتد لانهائيا", ""}; break;
        case 3: l = {"طريقة (3)", "", "معامل رد فعل التربة محدد بواسطة المستخدم", ""}; break;
        case 4: l = {"طريقة (1)", "ضغط التلامس الخطي (الطريقة التقليدية)", ""}; break;
        case 5: l = {"طريقة (6)" + layered, "معامل الأنضغاط (تكرار)", ""}; break;
        case 6: l = {"طريقة (4)" + layered, "تحسين معامل رد فعل التربة بالتكرار", ""}; break;
        case 7: l = {"طريقة (8)" + layered, "بلاطة جاسئة", ""}; break;
        case 8: l = {"طريقة (2)" + layered, "معامل رد فعل التربة تم حسابه من نموذج تربة نصف فراغي", ""}; break;
        case 9: l = {"طريقة (3)" + layered, "", "معامل رد فعل التربة تم حسابه من طبقات التربة", ""}; break;
        case 13: l = {"طريقة (9)" + layered, "أساس طيع", ""}; break;
        case 16: l = {"تحليل شبكة كمرية"}; break;
        case 17: l = {"طريقة (6)" + half, "معامل الأنضغاط (تكرار)", ""}; break;
        case 18: l = {"طريقة (4)" + half, "تحسين معامل رد فعل التربة بالتكرار", ""}; break;
        case 19: l = {"طريقة (8)" + half, "بلاطة جاسئة", ""}; break;
        case 20: l = {"طريقة (9)" + half, "أساس طيع", ""}; break;
        case 21: l = {"تحليل إطار مستوى"}; break;
        case 22: l = {"تحليل إجهادات مستوى"}; break;
        default: break;
    }
    // An empty entry stands for a blank line. A method number without a case leaves the list
    // empty, so only the label above is printed.
    for (const std::string& t : l) t.empty() ? empty() : line(t);
    if (CurrentTable == kTitlePageName) return;
    empty(2);
}

void PageWriter::writeTitlePage(const std::string& name) {
    beginTable(name);
    // Splits the lines left over from 16 into five parts: 66 lines give 10. The value is used as a
    // gap four times below; on a page under 16 lines it is zero or negative and empty() writes
    // nothing.
    const int n = roundHalfEven((s_.LinesPerPage - 16) / 5.0);
    const std::string stars(static_cast<size_t>(std::max(0, usableWidth())), '*');
    empty(n);
    line(stars);
    // The program heading's three lines, whatever the kind.
    const ListingIdentity& id = s_.identity;
    centred(id.MethodNo == 15 ? "تحليل بلاطة سقف" : id.IsolatedSlab ? "تحليل بلاطة أساسات" : "نظام من البلاطات");
    centred(" باستخدام حزمة برامج VORNA");
    centred("الإصدار 9.0");
    line(stars);
    empty(n);
    struct Item {
        std::string label, sep, value;
    };
    std::vector<Item> items{{"العنوان  ", ": ", id.Auftr},
                            {"التاريخ  ", ": ", id.Datum},
                            {"المشروع    ", ": ", id.Proj},
                            {"الملف      ", ": ", id.Proda}};
    int e = charCount("نوع التماثل" + std::string(": ") + symmetryText(id.ISymtery));
    // The widest entry sets one indent for the whole block, so the labels begin in the same
    // column.
    for (const Item& i : items) e = std::max(e, charCount(i.label + i.sep + i.value));
    if (id.ISymtery != 1) items.push_back({"نوع التماثل", " : ", symmetryText(id.ISymtery)});
    const std::string indent = spaces(roundHalfEven((usableWidth() - e) / 2.0));
    for (const Item& i : items) line(indent + i.label + i.sep + i.value);
    empty(n);
    writeMethodText();
    empty(n);
}

void PageWriter::writeHeaderRows(const HeadingGrid& g, const std::string& rule, int w1, int w) {
    line(rule);
    for (int r = 1; r <= g.HeadLines; ++r) {
        const std::string& c0 = g.at(r, 0);
        // A lam-alef pair shows as one character, so each pair adds a blank: an 8-character
        // heading with one pair gets 8 blanks in a column of 15. The margin is included here,
        // hence raw() below instead of line().
        std::string l = spaces(s_.layout.SideMargin + w1 - charCount(c0) + lamAlefCount(c0)) + c0;
        for (int c = 1; c <= g.LastColumn; ++c) {
            const std::string& cell = g.at(r, c);
            l += spaces(w - charCount(cell) + lamAlefCount(cell)) + cell;
        }
        raw(l);
    }
    line(rule);
}

void PageWriter::continueTable(const HeadingGrid& g, const std::string& rule, int w1, int w) {
    if (skipHeadings()) return;
    const std::string note = "تكملة الجدول بالصفحة التالية";
    // Padded from the full page width, so the note ends at the page edge.
    raw(spaces(s_.CharsPerLine - charCount(note)) + note);
    breakPage();
    line("تكملة الجدول");
    writeHeaderRows(g, rule, w1, w);
}

void PageWriter::breakPage() {
    // Kept pages are filled up to LinesPerPage; printed ones are not. The count must be reset
    // before the heading, whose lines already belong to the new page.
    if (!isPrintKind(s_.DocType)) empty(s_.LinesPerPage - LineCount);
    flushPage(false);
    LineCount = 0;
    writePageHeading();
}

void PageWriter::endTable() {
    if (!isPrintKind(s_.DocType)) empty(s_.LinesPerPage - LineCount);
    flushPage(true);
}

// n includes the two blank lines, which come before the block. With 66 lines, a bottom margin of 2
// and n = 10, the block still starts at 54 lines, while 55 moves it to the next page.
void PageWriter::startBlock(int n) {
    if (LineCount > s_.LinesPerPage - s_.layout.BottomMargin - n) breakPage();
    empty(2);
}

void PageWriter::writeTable(const Table& t, int keepFree, const std::function<bool()>& cancelled) {
    const std::string rule = t.rule();
    // Headings with no room for a row under them start on the next page.
    if (!skipHeadings() && !t.rows.empty() && LineCount + t.grid.HeadLines + 3 > s_.LinesPerPage - s_.layout.BottomMargin)
        breakPage();
    writeHeaderRows(t.grid, rule, t.w1, t.w);
    const int rows = static_cast<int>(t.rows.size());
    for (int r = 0; r < rows; ++r) {
        const std::vector<std::string>& row = t.rows[static_cast<size_t>(r)];
        std::string l;
        for (size_t c = 0; c < row.size(); ++c) {
            if (c == 0) {
                l = spaces(s_.layout.SideMargin + t.w1 - charCount(row[0])) + row[0];
            } else {
                const std::string cell = numberCell(row[c]);
                l += spaces(t.w - charCount(cell)) + cell;
            }
        }
        raw(l);
        if (LineCount > s_.LinesPerPage - s_.layout.BottomMargin - keepFree && r + 1 < rows)
            continueTable(t.grid, rule, t.w1, t.w);
        if (cancelled && cancelled()) throw ListingCancelled{};
    }
    line(rule);
}

// Flushes an unfinished page without padding or end mark. The swap empties kept_, so the pages are
// handed out once. For print kinds that page goes to the callback and the result is empty.
Listing PageWriter::takeListing() {
    if (!page_.lines.empty()) flushPage(false);
    Listing l;
    std::swap(l, kept_);
    return l;
}

}  // namespace lists
