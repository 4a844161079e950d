// Words of fixed-width table lines with their character cells, and the
// marks that keep a line right to left in a plain-text viewer.
#include <gtest/gtest.h>

#include "platform/core/table_line.h"

namespace {

std::vector<std::pair<int, std::string>> cells(const std::string& line) {
    std::vector<std::pair<int, std::string>> out;
    for (const plat::TableCell& c : plat::tableLineCells(line)) out.emplace_back(c.column, c.text);
    return out;
}

}  // namespace

TEST(TableLine, WordsKeepTheirCells) {
    using V = std::vector<std::pair<int, std::string>>;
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

TEST(TableLine, EditorLinesAreMarkedRightToLeft) {
    const std::string rlm = "\xE2\x80\x8F", lrm = "\xE2\x80\x8E";
    EXPECT_EQ(plat::markTableLine("   1    -5.5"), rlm + "   " + lrm + "1" + rlm + "    " + lrm + "-5.5" + rlm);
    EXPECT_EQ(plat::markTableLine("  عقدة  ks:"), rlm + "  عقدة  " + lrm + "ks" + rlm + ":");
    EXPECT_EQ(plat::markTableLine("  -----"), rlm + "  -----") << "rules hold no digit or letter";
    EXPECT_EQ(plat::markTableLine("    "), "    ") << "blank lines stay as they are";
}
