// The fixture comparison of listings: rounding residue passes, a real change
// of a value, a text or the layout is caught.
#include <gtest/gtest.h>

#include "lists/tests/listing_compare.h"

namespace {

// A table of rotations (about 5E-09) with a residue in node 13, as the floor's
// results list it, then a second table.
const std::string kExpected =
    "   Node      w [cm]      thx [rad]\n"
    "     12        0.00       -2129أ-12\n"
    "     13        0.00       -1381أ-22\n"
    "     14        0.00        5055أ-12\n"
    "=== end of table\n"
    "   Node     M [kN.m]\n"
    "      1       12.34\n";

TEST(ListingCompare, MeaningNotRoundingResidue) {
    struct Case {
        const char* what;
        std::string from, to;
        bool same;
    };
    const Case cases[] = {
        {"identical", "", "", true},
        {"residue with another sign and exponent", "-1381أ-22", " 1025أ-22", true},
        {"residue becomes zero", "-1381أ-22", "    0أ+00", true},
        {"last of four digits", "5055أ-12", "5056أ-12", true},
        {"a real change of a small value", "5055أ-12", "5155أ-12", false},
        {"a residue that grew to a value", "-1381أ-22", "-1381أ-12", false},
        {"a fixed value, last digit", "12.34", "12.35", true},
        {"a fixed value changed", "12.34", "13.34", false},
        {"a node number", "     13", "     31", false},
        {"a text", "Node     M", "Nade     M", false},
        {"a column moved", "       12.34", "      12.34 ", false},
    };
    for (const Case& c : cases) {
        std::string actual = kExpected;
        if (!c.from.empty()) {
            const size_t at = actual.rfind(c.from);
            ASSERT_NE(at, std::string::npos) << c.what;
            actual.replace(at, c.from.size(), c.to);
        }
        EXPECT_EQ(!liststest::compareListing(actual, kExpected).has_value(), c.same) << c.what;
    }
}

TEST(ListingCompare, NoiseLevelIsPerTableAndColumn) {
    // 1E-09 is residue beside 5E-01 but a value in a table whose largest is 5E-09.
    const std::string small = "1000أ-12", smaller = "3000أ-13";
    const std::string expected =
        "  a   5000أ-04\n"
        "  b   " + small + "\n"
        "=== end of table\n"
        "  c   5000أ-12\n"
        "  d   " + small + "\n";
    std::string residue = expected;
    residue.replace(residue.find(small), small.size(), smaller);
    EXPECT_FALSE(liststest::compareListing(residue, expected).has_value());
    std::string value = expected;
    value.replace(value.rfind(small), small.size(), smaller);
    const auto m = liststest::compareListing(value, expected);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->line, 5);
}

// A residue written with an exponent stands in the column of fixed values: the
// column is found by its characters, not its bytes ("أ" takes two).
TEST(ListingCompare, AnExponentResidueBelongsToItsFixedColumn) {
    const std::string expected =
        "     12         -30.6          37.6\n"
        "     13     -1.64أ-10          32.1\n"
        "     14          30.6          37.6\n";
    std::string residue = expected;
    residue.replace(residue.find("-1.64"), 5, "-2.35");
    EXPECT_FALSE(liststest::compareListing(residue, expected).has_value());
    std::string value = expected;
    value.replace(value.find("-1.64أ-10"), std::string("-1.64أ-10").size(), "    -10.2");
    EXPECT_TRUE(liststest::compareListing(value, expected).has_value());
}

TEST(ListingCompare, MissingOrExtraLinesAreNamed) {
    const auto m = liststest::compareListing(kExpected + "extra\n", kExpected);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->line, 8);
    EXPECT_EQ(m->got, "extra");
    EXPECT_TRUE(liststest::compareListing("", kExpected).has_value());
}

}  // namespace
