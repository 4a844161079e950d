// Isolation of left-to-right runs inside right-to-left text, and the marks
// that such runs get in Windows-1256.
#include <gtest/gtest.h>

#include "platform/core/bidi.h"
#include "platform/core/codepage.h"

namespace {

std::string iso(const std::string& run) { return plat::isolateLtr(run); }

TEST(Bidi, RunsInsideArabicTextAreIsolated) {
    struct Case {
        std::string text, expected;
    } cases[] = {
        {"الحمل -3500.0 kN", "الحمل " + iso("-3500.0 kN")},
        {"مجموع Mx من الأحمال", "مجموع Mx من الأحمال"},  // a Latin word alone
        {"Net شبكة", "Net شبكة"},
        {"ملف '/data/P.PO1' غير موجود!", "ملف " + iso("'/data/P.PO1'") + " غير موجود!"},
        {"القيمة 2.5!", "القيمة " + iso("2.5") + "!"},
        {"بلاطة 1", "بلاطة " + iso("1")},
        {"[كن] =", "[كن] ="},  // nothing left to right in it
        {"ضغط\r\nQv\r\n[kN/m2]", "ضغط\r\nQv\r\n" + iso("[kN/m2]")},
        {"a1  b2 مثال", iso("a1") + "  " + iso("b2") + " مثال"},  // two blanks: two runs
        // a bracket whose partner is in the Arabic text stays with that text
        {"مرنة (طريقة 6)، جاسئة (طريقة 8)", "مرنة (طريقة " + iso("6") + ")، جاسئة (طريقة " + iso("8") + ")"},
        {"(6 طرق) للحساب", "(" + iso("6") + " طرق) للحساب"},
        {"الطريقة (6)", "الطريقة " + iso("(6)")},  // a pair of its own stays in the run
        {"E = 5000 [kN/m2])، نهاية", iso("E = 5000 [kN/m2]") + ")، نهاية"},
        {"مرنة (طريقة 6)، جاسئة (طريقة 8)!", "مرنة (طريقة " + iso("6") + ")، جاسئة (طريقة " + iso("8") + ")!"},
        {"(2.5 م)", "(" + iso("2.5") + " م)"},
    };
    for (const Case& c : cases) EXPECT_EQ(plat::isolateLtrRuns(c.text), c.expected) << c.text;
}

TEST(Bidi, LatinTextAndMarkedTextStayAsTheyAre) {
    EXPECT_EQ(plat::isolateLtrRuns("-3500.0 kN"), "-3500.0 kN");
    EXPECT_EQ(plat::isolateLtrRuns(""), "");
    const std::string once = plat::isolateLtrRuns("الحمل -3500.0");
    EXPECT_EQ(plat::isolateLtrRuns(once), once);
    EXPECT_EQ(plat::withoutBidiMarks(once), "الحمل -3500.0");
    EXPECT_TRUE(plat::hasRightToLeft("x س"));
    EXPECT_FALSE(plat::hasRightToLeft("x -1"));
    EXPECT_EQ(plat::isolateLtr(""), "");
}

TEST(Bidi, DisplayLineKeepsEachPieceInItsLogicalOrder) {
    struct Case {
        std::string text, expected;
        bool rtl;
    } cases[] = {
        {"Fhi = 0[°]", iso("Fhi = 0[°]"), false},  // a formula reads left to right
        {"زاوية الاحتكاك Fhi = 30[°]", "زاوية الاحتكاك " + iso("Fhi = 30[°]"), true},
        {"E = 5000 [كن/م2]", iso("E = 5000 [كن/م2]"), false},  // the Arabic unit stays with its number
        {"معامل E = 5000 [كن/م2]", "معامل " + iso("E = 5000 [كن/م2]"), true},
        {"[كن/م2]", iso("[كن/م2]"), false},  // a unit alone reads as after a number
        {"19 December 2026", iso("19 December 2026"), false},
        {"/home/user/P.PO1", iso("/home/user/P.PO1"), false},
        {"1\t2.50\t-3.00", iso("1") + "\t" + iso("2.50") + "\t" + iso("-3.00"), false},  // cells apart
        {"رقم\tالهبوط [mm]", "رقم\tالهبوط " + iso("[mm]"), true},
        {"ملفات المشروع (*.po1)", "ملفات المشروع " + iso("(*.po1)"), true},
        {"مجموع Mx من الأحمال", "مجموع Mx من الأحمال", true},
        {"الحمل = -3.5 kN!", "الحمل = " + iso("-3.5 kN") + "!", true},
        {"E = 80000 [كن/م2]، Fhi = 0[°]", iso("E = 80000 [كن/م2]، Fhi = 0[°]"), false},  // a layer's text
        {"E   = 80000[كن/م2]، Fhi = 0[°]", iso("E   = 80000[كن/م2]، Fhi = 0[°]"), false},  // as the boring page writes it
        {"Nue = 0.3[ـ]", iso("Nue = 0.3[ـ]"), false},
        {"الضغط 150[كن/م2]", "الضغط " + iso("150[كن/م2]"), true},
        {"= :", "= :", false},
        {"bold text", "bold text", false},  // Latin words alone need nothing
        {"", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::displayLine(c.text), c.expected) << c.text;
        EXPECT_EQ(plat::displayLine(c.expected), c.expected) << c.text;  // idempotent
        EXPECT_EQ(plat::lineIsRightToLeft(c.text), c.rtl) << c.text;
    }
}

TEST(Bidi, FilesGetLeftToRightMarksForIsolates) {
    // LRM (FD) before the sign: the number takes the left-to-right direction
    // in a right-to-left reader (rule W7 of the bidi algorithm).
    const std::string bytes = plat::utf8ToCp1256(plat::isolateLtrRuns("الحمل -3500.0 kN"));
    const std::string tail = "\xFD-3500.0 kN\xFD";
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);
    EXPECT_EQ(plat::utf8ToCp1256(plat::markLtrRuns("الحمل -1")).find("\xFD-1\xFD") != std::string::npos, true);
    // Nested and unbalanced isolates never give '?'.
    const std::string odd = plat::utf8ToCp1256("\xE2\x81\xA7" "a\xE2\x81\xA9\xE2\x81\xA9\xE2\x81\xA8" "b");
    EXPECT_EQ(odd, "\xFE" "a\xFE" "b");
    EXPECT_EQ(plat::cp1256ToUtf8("\xFD"), std::string(plat::kLrm));
}

}  // namespace
