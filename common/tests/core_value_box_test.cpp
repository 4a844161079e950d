// Value boxes: a box left as shown hands back the stored value; a typed value is stored as typed.
#include <gtest/gtest.h>

#include "common/core/cls_kalder.h"
#include "common/core/value_box.h"

namespace {

using kalder::ValueBox;

constexpr double kFeetPerMetre = 1 / 0.3048;

TEST(ValueBox, AnUntouchedBoxHandsBackTheStoredValueWhateverItShows) {
    struct Case { double stored, factor; const char* shown; } cases[] = {
        {0.8, 1, "1"},                       // format "0"
        {0.875, 1, "0.88"},                  // format "0.00"
        {12.345, kFeetPerMetre, "40.50"},    // ft
        {5, 1 / 2.54, "1.97"},               // cm -> in
        {60000, 0.0208854, "1253"},          // kN/m2 -> ksf
        {2.5, 1, "0"},                       // a greyed box showing 0
    };
    for (const auto& c : cases) {
        ValueBox b = ValueBox::of(c.stored, c.factor, c.shown);
        EXPECT_FALSE(b.edited()) << c.shown;
        EXPECT_EQ(b.value(), c.stored) << c.shown;
        EXPECT_EQ(b.shownValue(), c.stored * c.factor) << c.shown;
        b.text = std::string("  ") + c.shown + " ";  // blanks around it are no edit
        EXPECT_EQ(b.value(), c.stored) << c.shown;
    }
}

TEST(ValueBox, AnEditedBoxStoresTheNumberTypedInTheUnitShown) {
    ValueBox m = ValueBox::of(0.8, 1, "0.80");
    m.text = "0.825";
    EXPECT_TRUE(m.edited());
    EXPECT_DOUBLE_EQ(m.value(), 0.825);

    ValueBox ft = ValueBox::of(12, kFeetPerMetre, "39.37");
    ft.text = "40";
    EXPECT_DOUBLE_EQ(ft.value(), 40 * 0.3048);
    EXPECT_DOUBLE_EQ(ft.shownValue(), 40);

    ValueBox word = ValueBox::of(3, 1, "3");
    word.text = "abc";
    EXPECT_FALSE(word.typed().has_value());
}

TEST(ValueBox, AnInputCheckJudgesTheStoredValueOfAnUntouchedBoxAndTheTextOfAnEditedOne) {
    struct Case { double stored, factor; const char* shown; const char* typed; const char* checked; } cases[] = {
        {0.12, 1, "0", nullptr, "0.12"},        // format "0": shows 0, holds 0.12
        {0.05, 1, "0.1", nullptr, "0.05"},      // shows a value the check would pass
        {2.5, 1, "0", nullptr, "2.5"},          // a greyed box showing 0
        {0.8, 1, "1", "0.825", "0.825"},        // typed: judged as typed
        {0.8, 1, "1", "", ""},                  // emptied: the check decides
        {0.5, kFeetPerMetre, "2", nullptr, "1.64042"},  // metres shown in feet, format "0"
    };
    for (const auto& c : cases) {
        ValueBox b = ValueBox::of(c.stored, c.factor, c.shown);
        if (c.typed) b.text = c.typed;
        EXPECT_EQ(b.checkedText(), c.checked) << c.shown;
    }
}

// A box of 7 characters (the soil dialog's): a longer text is rounded to what
// fits, the stored value comes back; a typed text is never cut by the box.
TEST(ValueBox, ABoxOfLimitedLengthShowsTheValueRoundedToFitAndHandsBackTheStoredOne) {
    struct Case { double stored, factor; const char* shown; size_t max; const char* fitted; } cases[] = {
        {60000, 0.0208854, "1253.124", 7, "1253.12"},      // kN/m2 in kip/ft2
        {24.5, 0.00636588, "0.15596406", 9, "0.1559641"},  // kN/m3 in kip/ft3
        {1e-7, 1, "1E-07", 7, "1E-07"},                    // fits as it is
        {123456789, 1, "123456789", 7, "1.2E+08"},          // only the exponent form fits
        {0.875, 1, "0.88", 4, "0.88"},
    };
    for (const auto& c : cases) {
        ValueBox b = ValueBox::of(c.stored, c.factor, c.shown);
        b.fitTo(c.max);
        EXPECT_EQ(b.text, c.fitted) << c.shown;
        EXPECT_LE(b.text.size(), c.max) << c.shown;
        EXPECT_FALSE(b.edited()) << c.shown;
        EXPECT_EQ(b.value(), c.stored) << c.shown;
    }
    ValueBox typed = ValueBox::of(1, 1, "1");
    typed.text = "12345.678";
    typed.fitTo(7);
    EXPECT_EQ(typed.text, "12345.678");
}

TEST(ValueBox, TypedTextFollowsTheUsersDecimalSeparator) {
    ClsKalder::DecimalSeparatorHook = [] { return ','; };
    ValueBox b = ValueBox::of(1, 1, "1,00");
    b.text = "12,345";
    EXPECT_DOUBLE_EQ(b.value(), 12.345);
    EXPECT_EQ(ValueBox::plain(0.875).shown, "0,875");
    ClsKalder::DecimalSeparatorHook = nullptr;
}

TEST(ValueBox, TheShortestTextOfASingleReadsBackAsThatSingle) {
    struct Case { double v; const char* text; } cases[] = {
        {0.875, "0.875"}, {12.345, "12.345"}, {1234.5, "1234.5"}, {0.1, "0.1"},
        {static_cast<float>(0.1), "0.1"}, {60000, "60000"}, {-2.5, "-2.5"}, {0, "0"},
        {1e-7, "1E-07"}, {3.4e38, "3.4E+38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kalder::shortestSingleText(c.v), c.text) << c.v;
        EXPECT_EQ(static_cast<float>(std::strtod(kalder::shortestSingleText(c.v).c_str(), nullptr)),
                  static_cast<float>(c.v));
    }
}

}  // namespace
