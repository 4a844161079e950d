// Symbol, unit and format of a result, and the description lines with the
// extremes of the current result.
#include <gtest/gtest.h>

#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_graphics.h"
#include "program_common/units/bas_units.h"

namespace {

TEST(ResultsDescription, SymbolUnitAndFormatByTitle) {
    gres::ResultContext c;
    struct Case {
        const char* title;
        int method, kind;
        const char* symbol;
        int format;
    } cases[] = {
        {"هبوط s", 4, gres::ResultIsometric, "w", 2},  // conventional method: w
        {"هبوط s", 1, gres::ResultIsometric, "s", 2},
        {"هبوط s", 1, gres::Deformation, "w", 2},
        {"عزوم mx", 1, gres::ContourLines, "mx", 4},
        {"قوى القص Qy", 1, gres::ContourLines, "Qy", 5},
        {"ردود الأفعال V", 1, gres::ReactionArrows, "V", 6},
        {"الانفعالات في اتجاه س Epsilon_x", 22, gres::ValueTabulation, "Epsilon_x", 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        c.graphic.ResultTitle = k.title;
        c.method.MethodNo = k.method;
        c.graphic.GraphicType = k.kind;
        gres::SetResultSymbolAndUnit(c);
        EXPECT_EQ(c.graphic.ResultSymbol, k.symbol);
        EXPECT_EQ(c.graphic.NumberFormat, gres::numberFormat(k.format));
    }
    c.graphic.ResultTitle = gres::reinforcementTitle(true, false);
    EXPECT_EQ(c.graphic.ResultTitle, "تسليح علوي في الاتجاه-س As,topx");
    gres::SetResultSymbolAndUnit(c);
    EXPECT_EQ(c.graphic.ResultSymbol, "As,topx");
    EXPECT_EQ(c.graphic.UnitFactor, BasUnits::GetUnitFactor(7));
    c.graphic.ResultTitle = "نظام التحميل";
    gres::SetResultSymbolAndUnit(c);
    EXPECT_EQ(c.graphic.ResultSymbol, "");
    EXPECT_EQ(c.graphic.UnitFactor, 1);
}

TEST(ResultsDescription, ExtremesSkipZeroReactionsAndFailedSections) {
    gres::ResultContext c;
    c.net.NK = 4;
    c.graphic.ResultTitle = "ردود الأفعال V";
    c.result.Values = {0, 0, -5, 0, 7};
    c.result.ReactionSum = 2;
    gres::BuildDescriptionLines(c);
    EXPECT_FLOAT_EQ(c.graphic.MaxValue, 7);
    EXPECT_EQ(c.graphic.MaxNode, 4);
    EXPECT_FLOAT_EQ(c.graphic.MinValue, -5);  // zeros never become the minimum
    EXPECT_EQ(c.graphic.MinNode, 2);
    EXPECT_NE(c.graphic.TitelU2.find("المجموع"), std::string::npos);

    c.graphic.ResultTitle = gres::reinforcementTitle(false, true);
    c.graphic.ReinforcementResult = true;
    c.result.Values = {0, 3, 99999, 1, 0};
    gres::BuildDescriptionLines(c);
    EXPECT_TRUE(c.result.HasFailedSections);
    EXPECT_FLOAT_EQ(c.graphic.MaxValue, 3);
    EXPECT_NE(c.graphic.TitelU1.find("( *** = قطاع في حالة انهيار)"), std::string::npos);

    // principal moments: the node of a second value is the node itself
    c.graphic.ReinforcementResult = false;
    c.graphic.ResultTitle = "عزوم رئيسية hm";
    c.result.Values = {0, 1, 2, 3, 4, -9, 0, 0, 0};
    gres::BuildDescriptionLines(c);
    EXPECT_EQ(c.graphic.MinNode, 1);
    EXPECT_EQ(c.graphic.MaxNode, 4);
    EXPECT_FLOAT_EQ(c.graphic.LargestValue, 9);
}

}  // namespace
