// Input validation: kinds, ranges, formats and the decimal separator in force.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace {

// Passes typed texts to ClsKalder::InputType and checks its answer, the message shown and the
// state left in the control. The fixture puts a scripted interaction in place of real message
// boxes, so messages are collected and can be read. The decimal separator comes from a static hook
// shared by all tests, which each test may set and the fixture clears afterwards. InputType
// returns true when the input is refused.
class InputTest : public ::testing::Test {
protected:
    // The hook is static and outlives the test; left on the comma, it would make later tests
    // refuse texts such as "1.5".
    void TearDown() override { ClsKalder::DecimalSeparatorHook = nullptr; }
    void useComma() { ClsKalder::DecimalSeparatorHook = [] { return ','; }; }

    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_ because it refers to it: members are built in this order and destroyed in
    // reverse, so the scope ends while ui_ still exists.
    plat::ScopedInteraction scope_{ui_};
};

constexpr double kMaxReal = 1e38;
const std::string kRangeTail = " و ";

// The upper bound comes before the lower one, as in the parameters of InputType, while the message
// names the lower one first.
struct Case {
    const char* text;
    InputTypeMode kind;
    double max, min;
    bool comma;
    bool rejected;
    std::string message;  // empty: no message
};

TEST_F(InputTest, Table) {
    using M = InputTypeMode;
    // The kind is judged by the text, not only by its value: "2.0" is refused as an integer though
    // it is whole, while "2E3" is accepted as 2000. A separator that is not in force makes the
    // text no number at all; it is not skipped as a thousands mark, so "1,000" fails with the
    // point. The letter f passes only as a variant.
    const std::vector<Case> cases = {
        {"5", M::InputInteger, 32000, 0, false, false, ""},
        {"32000", M::InputInteger, 32000, 0, false, false, ""},  // bounds inclusive
        {"0", M::InputInteger, 32000, 0, false, false, ""},
        {"32001", M::InputInteger, 32000, 0, false, true, "مدخلات المعطيات لا تقع داخل المدى 0 و 32000"},
        {"-1", M::InputDouble, kMaxReal, 0, false, true, "مدخلات المعطيات لا تقع داخل المدى 0 و 1E+38"},
        {"2.0", M::InputInteger, 32000, 0, false, true, "'2.0' ليس قيمة عددية."},
        {"2E3", M::InputInteger, 32000, 0, false, false, ""},
        {"2E3", M::InputInteger, 1000, 0, false, true, "مدخلات المعطيات لا تقع داخل المدى 0 و 1000"},
        {"1.5", M::InputSingle, 10, 0, false, false, ""},
        {"1,5", M::InputSingle, 10, 0, false, true, "'1,5' ليس قيمة عددية."},
        {"1,000", M::InputDouble, kMaxReal, 0, false, true, "'1,000' ليس قيمة عددية."},
        {"abc", M::InputDouble, kMaxReal, 0, false, true, "'abc' ليس قيمة عددية."},
        {"f", M::InputDouble, kMaxReal, 0, false, true, "'f' ليس قيمة عددية."},
        {"abc", M::InputVariant, kMaxReal, 0, false, true, "'abc' معطيات ذات تهيئة خاطئة."},
        {"f", M::InputVariant, 1, 0, false, false, ""},
        {"F", M::InputVariant, 1, 0, false, false, ""},
        {"0.5", M::InputVariant, 1, 0, false, false, ""},
        {"1,5", M::InputDouble, 10, 0, true, false, ""},
        {"1.5", M::InputDouble, 10, 0, true, true, "'1.5' ليس قيمة عددية."},
        {"2,5", M::InputDouble, 2, 0.5, true, true, "مدخلات المعطيات لا تقع داخل المدى 0,5 و 2"},
        {"1,5", M::InputInteger, 10, 0, true, true, "'1,5' ليس قيمة عددية."},
        {"3", M::InputString, 10, 0, false, false, ""},
    };
    for (const auto& c : cases) {
        // An empty hook stands for the decimal point. The conversion to std::function gives both
        // branches of the ?: a common type.
        ClsKalder::DecimalSeparatorHook = c.comma ? std::function<char()>([] { return ','; }) : nullptr;
        ui_.clear();
        KalderTextValue box(c.text, "txtValue");
        EXPECT_EQ(ClsKalder::InputType(box, c.kind, c.max, c.min, "رتبة الخرسانة"), c.rejected) << c.text;
        if (c.message.empty()) {
            EXPECT_TRUE(ui_.messages().empty()) << c.text;
            continue;
        }
        // Fatal, because the next lines read the first message.
        ASSERT_EQ(ui_.messages().size(), 1u) << c.text;
        EXPECT_EQ(ui_.messages()[0].text, c.message);
        EXPECT_EQ(ui_.messages()[0].title, "رتبة الخرسانة");
        EXPECT_EQ(ui_.messages()[0].icon(), plat::vbInformation);
        // After a refusal the box has the focus and its whole text is selected, so the next typing
        // replaces it. The length is counted in characters, not bytes.
        EXPECT_TRUE(box.focused()) << c.text;
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(box.selLength(), static_cast<int>(BasGlobal::CharCount(c.text)));
    }
}

// Ends converted into feet (1 ft = 0.3048 m) or taken from Singles are told
// with five significant digits, rounded inwards; typing an end as told is
// accepted, and a value just beyond it is still refused.
TEST_F(InputTest, ConvertedEndsAreToldShortAndAcceptedAsTold) {
    const double ft = 1 / 0.3048;
    struct End {
        double max, min;
        bool comma;
        const char *maxText, *minText;
    };
    // Inwards means the minimum goes up and the maximum down: 0.8202099 is told as 0.82021, but
    // 65.6167979 as 65.616 and not 65.617. Digits before the decimal point are not dropped, so
    // 328083.98 is told as 328083, with six digits.
    const End ends[] = {
        {1e38, 0.25 * ft, false, "1E+38", "0.82021"},                        // 0.8202099737...
        {20 * ft, 0, false, "65.616", "0"},                                  // 65.6167979...
        {double(float(20.00304 * ft)), 0, false, "65.626", "0"},             // a Single end
        {10 * ft, -10 * ft, false, "32.808", "-32.808"},                     // 32.8083989...
        {1e38, 0.25 * ft, true, "1E+38", "0,82021"},
        {12.5, 0.5, false, "12.5", "0.5"},                                   // short ends as they are
        {double(0.1f) * 100, double(0.1f), false, "10", "0.10001"},          // 0.100000001490116
        {100000 * ft, -1000 * ft, false, "328083", "-3280.8"},              // 328083.98...
        {1e12 / 4.4482216152605, 0, false, "2.248E+11", "0"},                // 224808943099.71
    };
    for (const End& e : ends) {
        SCOPED_TRACE(std::string(e.maxText) + " " + e.minText);
        ClsKalder::DecimalSeparatorHook = e.comma ? std::function<char()>([] { return ','; }) : nullptr;
        ui_.clear();
        // Lies below each minimum in the table and has no decimal separator, so it is refused for
        // its range under both settings.
        KalderTextValue beyond("-1E+39", "txtValue");
        EXPECT_TRUE(ClsKalder::InputType(beyond, InputTypeMode::InputDouble, e.max, e.min, "x"));
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages()[0].text,
                  std::string("مدخلات المعطيات لا تقع داخل المدى ") + e.minText + kRangeTail + e.maxText);
        for (const char* told : {e.minText, e.maxText}) {
            KalderTextValue typed(told, "txtValue");
            EXPECT_FALSE(ClsKalder::InputType(typed, InputTypeMode::InputDouble, e.max, e.min, "x")) << told;
        }
        ui_.clear();
        // The relative part scales with the bound and the absolute part serves a minimum of 0,
        // where the value becomes -1e-12. Written with 17 digits, so that the small step is not
        // rounded away.
        const double past = e.min - std::fabs(e.min) * 1e-9 - 1e-12;
        KalderTextValue under(BasGlobal::GeneralNumberText(past, 17), "txtValue");
        if (!e.comma) {
            EXPECT_TRUE(ClsKalder::InputType(under, InputTypeMode::InputDouble, e.max, e.min, "x"));
        }
    }
}

TEST_F(InputTest, VariantLetterIsNormalised) {
    KalderTextValue box("f");
    EXPECT_FALSE(ClsKalder::InputType(box, InputTypeMode::InputVariant, 1, 0));
    EXPECT_EQ(box.text(), "F");
}

// The "0" is written into the box before the range is checked. With 0 to 10 it is accepted; with 1
// to 10 it is refused and the box still shows "0".
TEST_F(InputTest, EmptyTextBecomesZero) {
    KalderTextValue inRange("");
    EXPECT_FALSE(ClsKalder::InputType(inRange, InputTypeMode::InputDouble, 10, 0));
    EXPECT_EQ(inRange.text(), "0");

    KalderTextValue outOfRange("");
    EXPECT_TRUE(ClsKalder::InputType(outOfRange, InputTypeMode::InputDouble, 10, 1));
    EXPECT_EQ(outOfRange.text(), "0");
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "مدخلات المعطيات لا تقع داخل المدى 1 و 10");
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");  // no field description
}

// The control's name makes the difference: "GrdInput" gets the message like "txtValue", but
// neither focus nor selection is touched.
TEST_F(InputTest, GridKeepsFocusAndSelection) {
    KalderTextValue grid("x", "GrdInput");
    EXPECT_TRUE(ClsKalder::InputType(grid, InputTypeMode::InputDouble, 10, 0));
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_FALSE(grid.focused());
    EXPECT_EQ(grid.selStart(), -1);
}

// A control that only has a text: the later steps are skipped without failing.
class ReadOnlyText : public KalderInputControl {
public:
    explicit ReadOnlyText(std::string t) : t_(std::move(t)) {}
    std::string text() const override { return t_; }

private:
    std::string t_;
};

TEST_F(InputTest, ControlWithoutTextWriting) {
    ReadOnlyText empty("");
    // "0" cannot be written: the text read again is still empty, not a number.
    EXPECT_TRUE(ClsKalder::InputType(empty, InputTypeMode::InputDouble, 10, 0));
    // The "F" cannot be written back here either, yet the letter is accepted, since the rewriting
    // does not decide the answer.
    ReadOnlyText letter("f");
    EXPECT_FALSE(ClsKalder::InputType(letter, InputTypeMode::InputVariant, 10, 0));
}

TEST_F(InputTest, DecimalSystemProbe) {
    // Without a hook the point is in force, which relies on the former test having cleared it.
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemPoint);
    useComma();
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemComma);
}

}  // namespace
