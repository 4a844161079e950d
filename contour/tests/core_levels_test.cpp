// Contour level choice: the automatic nice interval, the thirteen colour
// bands, levels kept from the caller, the two dialogs' read-back and cancel.
#include <gtest/gtest.h>

#include <vector>

#include "contour/core/cls_contour.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace {

struct Levels {
    float cmax = 0, cmin = 0, dc = 0;
    std::vector<float> dv{0.0f};
    int32_t nc = 0;
    int16_t state = 1;
    bool ok = false;
};

Levels choose(float hmax, float hmin, bool colour = false, int16_t state = 1, double factor = 1,
              const char* format = "0.00", bool constant = true) {
    Levels l;
    l.state = state;
    ClsContour c;
    l.ok = c.GetContourInterval(l.state, "s", "[cm]", factor, colour, constant, hmax, hmin, format, "t", 3, 7,
                                l.cmax, l.cmin, l.dc, l.dv, l.nc);
    return l;
}

class ContourLevels : public ::testing::Test {
protected:
    void SetUp() override {
        ContourLevelState& s = contourLevelState();
        s.ShowConstantIntervalDialog = nullptr;
        s.ShowLevelTableDialog = nullptr;
        ClsKalder::chooseControl = true;
    }
    void TearDown() override { SetUp(); }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

// Range R = Cmax - Cmin; p = floor(log10 R), m = floor(R / 10^p), D = m 10^p;
// Dc = 0.1 D, 0.125 D, 0.15 D or 0.175 D as R lies in [D, 1.25 D), [1.25 D,
// 1.5 D), [1.5 D, 1.75 D) or above; levels are the multiples of Dc strictly
// above Cmin up to Cmax.
TEST_F(ContourLevels, NiceIntervalTable) {
    struct Case {
        float hmax, hmin, dc, cmin, cmax;
        int nc;
    } cases[] = {
        {12567, -17, 1250, 0, 12500, 11},  // R = 12584, D = 10000: 1.25 D <= R < 1.5 D
        {10, 0, 1, 1, 10, 10},             // R = 10, D = 10: first level above the minimum
        {1000, 0, 100, 100, 1000, 10},     // exact power of ten: m = 10, D = R
        {16, 0, 1.5f, 1.5f, 15, 10},       // R = 16, D = 10: 1.5 D <= R < 1.75 D
        {19, 1, 1.75f, 1.75f, 17.5f, 10},  // R = 18: 1.75 D <= R
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hmax);
        const Levels l = choose(c.hmax, c.hmin);
        ASSERT_TRUE(l.ok);
        EXPECT_FLOAT_EQ(l.dc, c.dc);
        EXPECT_FLOAT_EQ(l.cmin, c.cmin);
        EXPECT_FLOAT_EQ(l.cmax, c.cmax);
        EXPECT_EQ(l.nc, c.nc);
        ASSERT_EQ(l.dv.size(), static_cast<size_t>(c.nc) + 1);
        for (int i = 1; i <= c.nc; ++i) EXPECT_FLOAT_EQ(l.dv[static_cast<size_t>(i)], c.dc);
        EXPECT_EQ(l.state, 1);
    }
}

TEST_F(ContourLevels, FlatFieldGivesOneLevelWithoutDivision) {
    for (bool colour : {false, true}) {
        const Levels l = choose(5.001f, 4.999f, colour);  // equal after rounding to "0.00"
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.nc, 1);
        EXPECT_FLOAT_EQ(l.dc, 0);
        EXPECT_FLOAT_EQ(l.cmin, 5);
        EXPECT_FLOAT_EQ(l.cmax, 5);
        EXPECT_FLOAT_EQ(l.dv[1], 0);
    }
}

TEST_F(ContourLevels, ColourBandsAreThirteenEqualSteps) {
    const Levels l = choose(12567, -17, true, 4);  // no dialog for a colour picture
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nc, 13);
    EXPECT_FLOAT_EQ(l.cmin, -17);
    EXPECT_FLOAT_EQ(l.cmax, 12567);
    EXPECT_FLOAT_EQ(l.dc, 968);  // 12584 / 13
    for (int i = 1; i <= 13; ++i) EXPECT_FLOAT_EQ(l.dv[static_cast<size_t>(i)], 968);
    ClsKalder::chooseControl = false;
    EXPECT_TRUE(choose(12567, -17, true, 5).ok);
}

// Values come in and go out in the caller's units: levels chosen in display
// units (value x factor) and divided back.
TEST_F(ContourLevels, UnitFactorScalesInAndOut) {
    const Levels l = choose(0.125670f, -0.00017f, false, 1, 100000);
    ASSERT_TRUE(l.ok);
    EXPECT_NEAR(l.dc, 0.0125, 1e-8);
    EXPECT_NEAR(l.cmax, 0.125, 1e-8);
    EXPECT_EQ(l.nc, 11);
    EXPECT_THROW(choose(1, 0, false, 1, 0), plat::VbError);
}

TEST_F(ContourLevels, DrawStateTwoKeepsTheCallersLevels) {
    Levels l;
    l.state = 2;
    l.cmin = 3, l.cmax = 9, l.dc = 2, l.nc = 3, l.dv = {0, 2, 2, 2};
    ClsContour c;
    ASSERT_TRUE(c.GetContourInterval(l.state, "s", "", 1, false, true, 100, -100, "0.00", "t", 1, 2, l.cmax, l.cmin,
                                     l.dc, l.dv, l.nc));
    EXPECT_FLOAT_EQ(l.cmin, 3);
    EXPECT_FLOAT_EQ(l.cmax, 9);
    EXPECT_EQ(l.nc, 3);
    std::vector<float> shortDv{0.0f};
    int32_t nc = 3;
    EXPECT_THROW(c.GetContourInterval(l.state, "s", "", 1, false, true, 1, 0, "0.00", "t", 1, 2, l.cmax, l.cmin, l.dc,
                                      shortDv, nc),
                 plat::VbError);
}

// A choice flag left False by an earlier cancelled dialog does not cancel a
// picture for which no dialog is shown.
TEST_F(ContourLevels, StaleChoiceFlagDoesNotCancel) {
    ClsKalder::chooseControl = false;
    const Levels l = choose(10, 0, false, 1);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.nc, 10);
}

TEST_F(ContourLevels, ConstantIntervalDialogOkAndCancel) {
    ContourLevelState& s = contourLevelState();
    std::string seenCmin, seenCmax, seenDc, seenCount, seenTitle;
    s.ShowConstantIntervalDialog = [&] {
        seenCmin = s.TxtCmin, seenCmax = s.TxtCmax, seenDc = s.TxtDc, seenCount = s.LblNoOfContours;
        seenTitle = s.Range.lblResultTitel1();
        KalderTextValue cmin("0"), cmax("10"), dc("4");
        EXPECT_TRUE(BasContour::AcceptConstantInterval(cmin, cmax, dc));
    };
    Levels l = choose(12567, -17, false, 4);
    EXPECT_EQ(seenCmin, "0.00");
    EXPECT_EQ(seenCmax, "12500.00");
    EXPECT_EQ(seenDc, "1250.00");
    EXPECT_EQ(seenCount, "12");
    EXPECT_EQ(seenTitle, "أقصى قيمة = 12567.00 [cm]");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nc, 2);  // 10 / 4 = 2.5, half to even
    EXPECT_FLOAT_EQ(l.dv[1], 4);
    EXPECT_EQ(l.state, 4);

    // An entry outside the result range is refused and keeps the dialog open.
    s.ShowConstantIntervalDialog = [&] {
        KalderTextValue cmin("0"), cmax("99999"), dc("4");
        EXPECT_FALSE(BasContour::AcceptConstantInterval(cmin, cmax, dc));
        BasContour::CancelLevelDialog();
    };
    l = choose(12567, -17, false, 4);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.state, 0);
    l = choose(12567, -17, false, 5);
    EXPECT_EQ(l.state, 1);
    // No dialog installed: the level dialog counts as cancelled.
    s.ShowConstantIntervalDialog = nullptr;
    EXPECT_FALSE(choose(12567, -17, false, 4).ok);
}

// The constant-interval boxes show every level in the result's number
// format (0.10 and 1.10, not the double noise 1.10000002384186, and not
// 2.8 beside 1.225); confirmed untouched, the levels are the ones shown, to
// the last bit, in any unit.
TEST_F(ContourLevels, ConstantIntervalBoxesShowTheLevelsInTheResultsFormat) {
    ContourLevelState& s = contourLevelState();
    std::string seenCmin, seenCmax, seenDc;
    bool accept = false;
    s.ShowConstantIntervalDialog = [&] {
        seenCmin = s.TxtCmin, seenCmax = s.TxtCmax, seenDc = s.TxtDc;
        if (!accept) {
            BasContour::CancelLevelDialog();
            return;
        }
        KalderTextValue cmin(s.TxtCmin), cmax(s.TxtCmax), dc(s.TxtDc);
        EXPECT_TRUE(BasContour::AcceptConstantInterval(cmin, cmax, dc));
    };
    choose(1.19f, 0.07f, false, 4);
    // R = 1.12: D = 1, Dc = 0.1 D, levels the multiples of 0.1 within (0.07, 1.19)
    EXPECT_EQ(seenCmin, "0.10");
    EXPECT_EQ(seenCmax, "1.10");
    EXPECT_EQ(seenDc, "0.10");
    // A settlement format of 0.000: R = 1.8 from 1.1 to 2.9, D = 1, Dc = 0.175 D,
    // levels from 7 x 0.175 = 1.225 to 16 x 0.175 = 2.8.
    choose(2.9f, 1.1f, false, 4, 1, "0.000");
    EXPECT_EQ(seenCmin, "1.225");
    EXPECT_EQ(seenCmax, "2.800");
    EXPECT_EQ(seenDc, "0.175");
    struct Case {
        float hmax, hmin;
        double factor;
        const char* format;
    } cases[] = {{2.9f, 1.1f, 1, "0.000"}, {2.9f, 1.1f, 1 / 2.54, "0.000"}, {12567, -17, 1, "0.00"}, {37, 1, 0.393701, "0.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hmax) + " " + c.format);
        accept = false;
        const Levels automatic = choose(c.hmax, c.hmin, false, 1, c.factor, c.format);
        accept = true;
        const Levels confirmed = choose(c.hmax, c.hmin, false, 4, c.factor, c.format);
        ASSERT_TRUE(confirmed.ok);
        EXPECT_EQ(confirmed.cmin, automatic.cmin);
        EXPECT_EQ(confirmed.cmax, automatic.cmax);
        EXPECT_EQ(confirmed.dc, automatic.dc);
    }
}

TEST_F(ContourLevels, LevelTableReadBack) {
    ContourLevelState& s = contourLevelState();
    std::vector<std::string> offered;
    s.ShowLevelTableDialog = [&] {
        for (int r = 1; r <= s.GridRows; ++r) offered.push_back(s.GridData[static_cast<size_t>(r)][1]);
        std::vector<std::unique_ptr<KalderInputControl>> cells(1);
        for (const char* t : {"0", "5", "10"}) cells.push_back(std::make_unique<KalderTextValue>(t));
        EXPECT_EQ(BasContour::AcceptLevelTable(cells), 0);
    };
    const Levels l = choose(10, 0, false, 5, 1, "0.00", false);
    ASSERT_EQ(offered.size(), 10u);
    EXPECT_EQ(offered.front(), "1.00");
    EXPECT_EQ(offered.back(), "10.00");
    EXPECT_EQ(s.GridHead[1], "قيم الكنتور\ns\n[cm]");
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.nc, 3);
    EXPECT_FLOAT_EQ(l.cmin, 0);
    EXPECT_FLOAT_EQ(l.dv[1], 5);
    EXPECT_FLOAT_EQ(l.dv[2], 5);
    EXPECT_FLOAT_EQ(l.dv[3], 0);
    EXPECT_FLOAT_EQ(l.cmax, 10);  // the automatic one
    EXPECT_FLOAT_EQ(l.dc, 1);

    // A level outside the result range is refused with its row.
    s.ShowLevelTableDialog = [&] {
        std::vector<std::unique_ptr<KalderInputControl>> cells(1);
        for (const char* t : {"0", "50"}) cells.push_back(std::make_unique<KalderTextValue>(t));
        EXPECT_EQ(BasContour::AcceptLevelTable(cells), 2);
        BasContour::CancelLevelDialog();
    };
    EXPECT_FALSE(choose(10, 0, false, 5, 1, "0.00", false).ok);
}

// The level table in every format: a typed level is drawn where it was typed
// (1.2, 1.5, 1.8 stay 1.2, 1.5, 1.8 when the format shows whole numbers), and
// rows confirmed as shown keep their levels exactly, not their shown texts.
TEST_F(ContourLevels, TheLevelTableGivesTypedLevelsAsTypedInEveryFormat) {
    ContourLevelState& s = contourLevelState();
    for (const char* format : {"0.00", "0", "0.0", ""}) {
        SCOPED_TRACE(format);
        s.ShowLevelTableDialog = [&] {
            std::vector<std::unique_ptr<KalderInputControl>> cells(1);
            for (const char* t : {"1.2", "1.5", "1.8"}) cells.push_back(std::make_unique<KalderTextValue>(t));
            EXPECT_EQ(BasContour::AcceptLevelTable(cells), 0);
        };
        const Levels typed = choose(2.3f, 0.6f, false, 5, 1, format, false);
        ASSERT_TRUE(typed.ok);
        ASSERT_EQ(typed.nc, 3);
        EXPECT_FLOAT_EQ(typed.cmin, 1.2f);
        EXPECT_FLOAT_EQ(typed.cmin + typed.dv[1], 1.5f);
        EXPECT_FLOAT_EQ(typed.cmin + typed.dv[1] + typed.dv[2], 1.8f);
        // confirmed as shown: the automatic levels (0.7 .. 2.3 by 0.1), whatever the texts read
        std::vector<std::string> offered;
        s.ShowLevelTableDialog = [&] {
            std::vector<std::unique_ptr<KalderInputControl>> cells(1);
            for (int r = 1; r <= s.GridRows; ++r) {
                offered.push_back(s.GridData[static_cast<size_t>(r)][1]);
                cells.push_back(std::make_unique<KalderTextValue>(offered.back()));
            }
            EXPECT_EQ(BasContour::AcceptLevelTable(cells), 0);
        };
        const Levels automatic = choose(2.3f, 0.6f, false, 1, 1, format, false);
        const Levels shown = choose(2.3f, 0.6f, false, 5, 1, format, false);
        ASSERT_TRUE(shown.ok);
        ASSERT_EQ(shown.nc, automatic.nc);
        ASSERT_EQ(offered.size(), static_cast<size_t>(automatic.nc));
        EXPECT_FLOAT_EQ(shown.cmin, automatic.cmin);
        float a = automatic.cmin, b = shown.cmin;
        for (int i = 1; i < automatic.nc; ++i) {
            a += automatic.dv[static_cast<size_t>(i)], b += shown.dv[static_cast<size_t>(i)];
            EXPECT_NEAR(b, a, 1e-6) << "level " << i + 1 << " shown as " << offered[static_cast<size_t>(i)];
        }
    }
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
}

// With a coarse format ("0") the band width and the nice interval are
// quantities: a range of 1 to 2 still gets thirteen bands of 1/13 and ten
// line levels of 0.1; only their texts are whole numbers.
TEST_F(ContourLevels, ACoarseFormatKeepsTheBandsAndLevels) {
    const Levels bands = choose(2.3f, 0.6f, true, 1, 1, "0");
    ASSERT_TRUE(bands.ok);
    EXPECT_EQ(bands.nc, 13);
    EXPECT_FLOAT_EQ(bands.cmin, 1);
    EXPECT_FLOAT_EQ(bands.cmax, 2);
    EXPECT_NEAR(bands.dc, 1.0 / 13, 1e-6);
    for (int i = 1; i <= 13; ++i) EXPECT_NEAR(bands.dv[static_cast<size_t>(i)], 1.0 / 13, 1e-6);
    const Levels lines = choose(2.3f, 0.6f, false, 1, 1, "0");
    ASSERT_TRUE(lines.ok);
    EXPECT_NEAR(lines.dc, 0.1, 1e-6);
    EXPECT_EQ(lines.nc, 10);
    // the shipped format: the same levels as before
    const Levels shipped = choose(2.3f, 0.6f, true, 1, 1, "0.00");
    EXPECT_NEAR(shipped.dc, 1.7 / 13, 1e-6);
}

// An interval that gives more than 32767 levels is refused with a message
// naming the box and the limit; the dialog stays open.
TEST_F(ContourLevels, TooManyLevelsAreRefusedWithAMessage) {
    ContourLevelState& s = contourLevelState();
    s.ShowConstantIntervalDialog = [&] {
        KalderTextValue cmin("0"), cmax("10000"), dc("0.01");
        EXPECT_FALSE(BasContour::AcceptConstantInterval(cmin, cmax, dc));
        BasContour::CancelLevelDialog();
    };
    const size_t before = ui_.messages().size();
    EXPECT_FALSE(choose(12567, -17, false, 4).ok);
    ASSERT_EQ(ui_.messages().size(), before + 1);
    const std::string& m = ui_.messages().back().text;
    EXPECT_NE(m.find("فترات الكنتور"), std::string::npos) << m;
    EXPECT_NE(m.find("0.01"), std::string::npos) << m;
    EXPECT_NE(m.find("32767"), std::string::npos) << m;
}

// Under a decimal-comma locale the dialogs take the texts they show (the
// result's format, with a decimal point): confirmed untouched, the levels are
// those shown; the level table too.
TEST_F(ContourLevels, TheDialogsTakeTheirOwnTextsUnderADecimalComma) {
    ClsKalder::DecimalSeparatorHook = [] { return ','; };
    ContourLevelState& s = contourLevelState();
    s.ShowConstantIntervalDialog = [&] {
        KalderTextValue cmin(s.TxtCmin), cmax(s.TxtCmax), dc(s.TxtDc);
        EXPECT_EQ(s.TxtDc, "0.06");
        EXPECT_TRUE(BasContour::AcceptConstantInterval(cmin, cmax, dc));
    };
    const Levels l = choose(0.62f, 0.01f, false, 4);
    EXPECT_TRUE(l.ok);
    EXPECT_NEAR(l.dc, 0.06, 1e-6);
    EXPECT_TRUE(ui_.messages().empty()) << ui_.messages().front().text;
    s.ShowLevelTableDialog = [&] {
        std::vector<std::unique_ptr<KalderInputControl>> cells(1);
        for (int r = 1; r <= s.GridRows; ++r)
            cells.push_back(std::make_unique<KalderTextValue>(s.GridData[static_cast<size_t>(r)][1]));
        EXPECT_EQ(BasContour::AcceptLevelTable(cells), 0);
    };
    EXPECT_TRUE(choose(0.62f, 0.01f, false, 5, 1, "0.00", false).ok);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(ClsKalder::DecimalSystem(), SystemType::SystemComma) << "the user's setting is given back";
    ClsKalder::DecimalSeparatorHook = nullptr;
}

}  // namespace
