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
