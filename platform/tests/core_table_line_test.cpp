// Units of fixed-width table lines with their character cells, the pieces a
// right-to-left page draws them in, and the marks that keep a line right to
// left in a plain-text viewer.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/table_line.h"

namespace {

using V = std::vector<std::pair<int, std::string>>;

V cells(const std::string& line) {
    V out;
    for (const plat::TableCell& c : plat::tableLineCells(line)) out.emplace_back(c.column, c.text);
    return out;
}

V pieces(const std::string& line) {
    V out;
    for (const plat::TableCell& c : plat::tableLinePieces(line)) out.emplace_back(c.column, c.text);
    return out;
}

const std::string rlm = "\xE2\x80\x8F", lrm = "\xE2\x80\x8E", lro = "\xE2\x80\xAD", pdf = "\xE2\x80\xAC";

// The line as a right-to-left page shows it, from the left edge: each piece
// put at its cells (its right end at the right edge of cell `column`, the
// first cell at the right), one character a cell. Arabic pieces are put in
// as they come (one cell per character): the tests only read Latin and
// digits back.
std::string onPaper(const std::string& line, int width) {
    std::vector<std::string> sheet(static_cast<size_t>(width), " ");
    for (const plat::TableCell& p : plat::tableLinePieces(line)) {
        std::vector<std::string> chars;
        for (size_t i = 0; i < p.text.size();) {
            size_t n = 1;
            while (i + n < p.text.size() && (static_cast<unsigned char>(p.text[i + n]) & 0xC0) == 0x80) ++n;
            chars.push_back(p.text.substr(i, n));
            i += n;
        }
        // The right end at cell p.column: x from the left = width - 1 - column.
        const int right = width - 1 - p.column;
        for (size_t k = 0; k < chars.size(); ++k) {
            const int x = right - static_cast<int>(chars.size() - 1 - k);
            if (x >= 0 && x < width) sheet[static_cast<size_t>(x)] = chars[k];
        }
    }
    std::string out;
    for (const std::string& s : sheet) out += s;
    const size_t a = out.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : out.substr(a, out.find_last_not_of(' ') - a + 1);
}

}  // namespace

TEST(TableLine, WordsKeepTheirCells) {
    // A heading and a row of values: each word at the cell it starts at.
    EXPECT_EQ(cells("  عقدة          معامل"), (V{{2, "عقدة"}, {16, "معامل"}}));
    EXPECT_EQ(cells("     1        -57312.6"), (V{{5, "1"}, {14, "-57312.6"}}));
    // A lam-alef pair is one ligature: one cell.
    EXPECT_EQ(cells("الإصدار 9.0"), (V{{0, "الإصدار"}, {7, "9.0"}}));  // six cells, a blank
    // The closing colon of a Latin word is a cell of its own; Arabic words keep theirs.
    EXPECT_EQ(cells("التربة ks:"), (V{{0, "التربة"}, {7, "ks"}, {9, ":"}}));
    EXPECT_EQ(cells("الحساب:"), (V{{0, "الحساب:"}}));
    EXPECT_TRUE(cells("     ").empty());
}

// Left-to-right runs are one unit each; columns of values and Arabic words
// stay units of their own.
TEST(TableLine, LeftToRightRunsAreOneUnit) {
    const struct {
        const char* line;
        V units;
    } cases[] = {
        // a formula between Arabic words and a unit (the lam-alef of "الأحمال" one cell)
        {"الأحمال الكلية  P      P =  Pe + Pa - Pw    [كن]    = 10840",
         {{0, "الأحمال"}, {7, "الكلية"}, {15, "P"}, {22, "P =  Pe + Pa - Pw"}, {43, "[كن]"}, {51, "="}, {53, "10840"}}},
        // a symbol with its tatweel, its sign and its value
        {"عدد العقد Nkـ = 425", {{0, "عدد"}, {4, "العقد"}, {10, "Nkـ = 425"}}},
        {"معامل الأمان الجزئي للقوى الداخلية      Gammaـ   = 1.4",
         {{0, "معامل"}, {6, "الأمان"}, {12, "الجزئي"}, {19, "للقوى"}, {25, "الداخلية"}, {39, "Gammaـ   = 1.4"}}},
        {"موقع الجسة [م]: Xbـ = 0, Ybـ= 4", {{0, "موقع"}, {5, "الجسة"}, {11, "[م]:"}, {16, "Xbـ = 0, Ybـ= 4"}}},
        {"ازاحة(هبوط)/ دوران محدد      w, Theta <> 0",
         {{0, "ازاحة(هبوط)/"}, {13, "دوران"}, {19, "محدد"}, {29, "w, Theta <> 0"}}},
        // names and codes
        {"رتبة الخرسانة: C 30/37", {{0, "رتبة"}, {5, "الخرسانة:"}, {15, "C 30/37"}}},
        {"[ـ]         [م]    DIN 4023", {{0, "[ـ]"}, {12, "[م]"}, {19, "DIN 4023"}}},
        {"أدنى تسليح شد Min As_t = .15%Ac", {{0, "أدنى"}, {5, "تسليح"}, {11, "شد"}, {14, "Min As_t = .15%Ac"}}},
        {"العنوان  : Job 17/2026", {{0, "العنوان"}, {9, ":"}, {11, "Job 17/2026"}}},
        // headings: each column's symbol a unit, the gap between columns a boundary
        {"ن             wـ       Theta yـ       Theta xـ", {{0, "ن"}, {14, "wـ"}, {23, "Theta yـ"}, {38, "Theta xـ"}}},
        // numbers in exponent form, signed: one unit each, the columns apart
        {"   1      -1006أ-06       3.3أ+07", {{3, "1"}, {10, "-1006أ-06"}, {26, "3.3أ+07"}}},
        {"زاوية التشوه      Theta_o x  [دائري] = 4084أ-10",
         {{0, "زاوية"}, {6, "التشوه"}, {18, "Theta_o x"}, {29, "[دائري]"}, {37, "="}, {39, "4084أ-10"}}},
        // a Latin cell between tatweels and the numbers after it
        {"   9           ـIIـ              1              -", {{3, "9"}, {15, "ـIIـ"}, {33, "1"}, {48, "-"}}},
        // a sign at a run's end stays outside
        {"Alfa =", {{0, "Alfa"}, {5, "="}}},
        // an Arabic word holding "أ" is no number
        {"أ-06 الأحمال", {{0, "أ-06"}, {5, "الأحمال"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cells(c.line), c.units) << c.line;
}

// On paper the line reads right to left and every run left to right in its
// cells: the Latin and digits read back as written.
TEST(TableLine, RunsReadLeftToRightOnPaper) {
    const struct {
        const char* line;
        int width;
        const char* shown;  // from the left edge; Arabic pieces as they come
    } cases[] = {
        {"P =  Pe + Pa - Pw", 20, "P =  Pe + Pa - Pw"},
        {"   1      -1006أ-06       3.3أ+07", 40, "3.3أ+07       -1006أ-06      1"},
        {"C 30/37", 10, "C 30/37"},
        {"Nkـ = 425", 10, "Nkـ = 425"},
        {"Xbـ = 0, Ybـ= 4", 20, "Xbـ = 0, Ybـ= 4"},
        {"w, Theta <> 0", 20, "w, Theta <> 0"},
        {"    Qxـ      Qyـ", 20, "Qyـ      Qxـ"},
        {"ks:", 5, ":ks"},
    };
    for (const auto& c : cases) EXPECT_EQ(onPaper(c.line, c.width), c.shown) << c.line;
    // A run is cut at its Arabic characters; each piece ends at its own cell.
    EXPECT_EQ(pieces("  -1006أ-06"), (V{{6, "-1006"}, {5, "أ"}, {2, "-06"}}));
    EXPECT_EQ(pieces("Nkـ = 425"), (V{{7, "Nk"}, {6, "ـ"}, {0, "= 425"}}));
    EXPECT_EQ(pieces("عقدة  Theta x"), (V{{0, "عقدة"}, {6, "Theta x"}}));
}

TEST(TableLine, EditorLinesAreMarkedRightToLeft) {
    EXPECT_EQ(plat::markTableLine("   1    -5.5"), rlm + "   " + lrm + "1" + rlm + "    " + lrm + "-5.5" + rlm);
    EXPECT_EQ(plat::markTableLine("  عقدة  ks:"), rlm + "  عقدة  " + lrm + "ks" + rlm + ":");
    EXPECT_EQ(plat::markTableLine("  -----"), rlm + "  -----") << "rules hold no digit or letter";
    EXPECT_EQ(plat::markTableLine("    "), "    ") << "blank lines stay as they are";
    // A run is marked whole, a run with Arabic characters overridden left to right.
    EXPECT_EQ(plat::markTableLine("P =  Pe + Pa - Pw"), rlm + lrm + "P =  Pe + Pa - Pw" + rlm);
    EXPECT_EQ(plat::markTableLine("العقد Nkـ = 425"), rlm + "العقد " + lro + "Nkـ = 425" + pdf + rlm);
    EXPECT_EQ(plat::markTableLine("  1  -1006أ-06"),
              rlm + "  " + lrm + "1" + rlm + "  " + lro + "-1006أ-06" + pdf + rlm);
    // A Latin letter in an Arabic word before a run keeps the word's sign from the run.
    EXPECT_EQ(plat::markTableLine("حملV- V"), rlm + "حملV- " + rlm + lrm + "V" + rlm);
    EXPECT_TRUE(plat::hasDirectionalOverride(plat::markTableLine("-1006أ-06")));
    EXPECT_FALSE(plat::hasDirectionalOverride(plat::markTableLine("DIN 4023")));
}

// A date is one unit whatever its form, and on paper it reads as written; in
// Arabic words the day and the year keep their places around the month.
TEST(TableLine, ADateIsOneRun) {
    const struct {
        const char* line;
        V units;
    } cases[] = {
        {"التاريخ  : 1 January 2026", {{0, "التاريخ"}, {9, ":"}, {11, "1 January 2026"}}},
        {"التاريخ  : 19 December 2026", {{0, "التاريخ"}, {9, ":"}, {11, "19 December 2026"}}},
        {"التاريخ  : 1. January 2026", {{0, "التاريخ"}, {9, ":"}, {11, "1. January 2026"}}},
        {"التاريخ  : January 1, 2026", {{0, "التاريخ"}, {9, ":"}, {11, "January 1, 2026"}}},
        {"التاريخ  : 01.01.2026", {{0, "التاريخ"}, {9, ":"}, {11, "01.01.2026"}}},
        {"التاريخ  : 2026/01/01", {{0, "التاريخ"}, {9, ":"}, {11, "2026/01/01"}}},
        {"التاريخ  : 1 يناير 2026", {{0, "التاريخ"}, {9, ":"}, {11, "1"}, {13, "يناير"}, {19, "2026"}}},
        // columns of numbers stay apart, also one blank apart
        {"  12.5 -3.25", {{2, "12.5"}, {7, "-3.25"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(cells(c.line), c.units) << c.line;
    EXPECT_EQ(onPaper("1 January 2026", 20), "1 January 2026");
    EXPECT_EQ(onPaper("  : 28.12.2026", 20), "28.12.2026 :");
    EXPECT_EQ(plat::markTableLine("التاريخ  : 1 January 2026"), rlm + "التاريخ  : " + lrm + "1 January 2026" + rlm);
}

// The cells of a grid's text part at its tabs: each cell a unit of its own,
// marked by itself.
TEST(TableLine, TabsPartTheCellsOfAGrid) {
    EXPECT_EQ(cells("1\t-2.50\tTheta y"), (V{{0, "1"}, {2, "-2.50"}, {8, "Theta y"}}));
    EXPECT_EQ(cells("7\t-3765أ-07\t3.3أ+07"), (V{{0, "7"}, {2, "-3765أ-07"}, {12, "3.3أ+07"}}));
    EXPECT_EQ(plat::markTableLine("1\t-2.5"), rlm + lrm + "1" + rlm + "\t" + lrm + "-2.5" + rlm);
    EXPECT_EQ(plat::markTableLine("\t\t"), "\t\t");
}
