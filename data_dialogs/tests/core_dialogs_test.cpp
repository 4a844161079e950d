// The T/L replacement girder against hand values, loads by formula, foundation
// depth, unit weight, pile material and column-load distribution: defaults,
// checks, and cancel leaving the caller's values unchanged.
#include <gtest/gtest.h>

#include <cmath>

#include "data_dialogs/core/small_dialogs.h"
#include "platform/core/interaction.h"

using namespace datalib;

namespace {

class Dialogs : public ::testing::Test {
protected:
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

GirderResult girder(bool T, int location, float hw, float hf, float bw, float s1, float s2 = 5) {
    GirderInput in;
    in.innerGirderT = T;
    in.sectionLocation = location;
    in.h_w = hw;
    in.h_f = hf;
    in.b_w = bw;
    in.span1 = s1;
    in.span2 = s2;
    return computeReplacementGirder(in);
}

}  // namespace

// Hand values: inverted T of flange b_eff x h_f under a web b_w x h_w.
// Inner girder 0.5/0.5/0.5, span 5: l_o = 5, b_eff = 0.5 + 2 * 0.5 = 1.5, A = 1.0,
// centroid y = (0.75 * 0.25 + 0.25 * 0.75) / 1 = 0.375,
// I = 1.5 * 0.5^3 / 12 + 0.75 * 0.125^2 + 0.5^4 / 12 + 0.25 * 0.375^2 = 0.0677083,
// I_Ers = I - 0.5^3 * 1.5 / 12 = 0.0520833, h_Ers = (12 I_Ers / 0.5)^(1/3) = 1.07722,
// J = eta(r = 2.15443) * h * b^3 with eta from the rectangle fit.
TEST(Girder, InnerGirderAgainstHandValues) {
    const GirderResult r = girder(true, 0, 0.5f, 0.5f, 0.5f, 5);
    EXPECT_FLOAT_EQ(r.l_o, 5);
    EXPECT_FLOAT_EQ(r.b_eff, 1.5f);
    EXPECT_NEAR(r.A, 1.0, 1e-6);
    EXPECT_NEAR(r.I_pb, 0.0677083, 1e-6);
    EXPECT_NEAR(r.I_Ers, 0.0520833, 1e-6);
    EXPECT_NEAR(r.h_Ers, 1.07722, 1e-5);
    EXPECT_NEAR(r.ratio, 2.15443, 1e-5);
    EXPECT_NEAR(r.eta, 0.23607, 1e-5);
    EXPECT_NEAR(r.J_Ers, 0.031787, 1e-6);
}

// Edge girder L, end span 6: l_o = 0.85 * 6 = 5.1, b_eff1 = 0.51, b_eff = 0.91.
// Flange 0.91 x 0.3 (area 0.273, y 0.15), web 0.4 x 0.6 (area 0.24, y 0.6):
// y_c = (0.04095 + 0.144) / 0.513 = 0.360526;
// I = 0.91 * 0.027 / 12 + 0.273 * 0.210526^2 + 0.4 * 0.216 / 12 + 0.24 * 0.239474^2 = 0.035111,
// I_Ers = I - 0.027 * 0.91 / 12 = 0.033063, h_Ers = (12 * 0.033063 / 0.4)^(1/3) = 0.99729.
TEST(Girder, EdgeGirderAgainstHandValues) {
    const GirderResult r = girder(false, 1, 0.6f, 0.3f, 0.4f, 6);
    EXPECT_NEAR(r.l_o, 5.1, 1e-6);
    EXPECT_NEAR(r.b_eff, 0.91, 1e-6);
    EXPECT_NEAR(r.I_pb, 0.035111, 2e-6);
    EXPECT_NEAR(r.I_Ers, 0.033063, 2e-6);
    EXPECT_NEAR(r.h_Ers, 0.99729, 1e-5);
    EXPECT_NEAR(r.J_Ers, 0.015902, 2e-6);
}

TEST(Girder, SupportRegionRectangleAndSquare) {
    // Support region: l_o = 0.15 * (5 + 5) = 1.5, b_eff = 0.5 + 0.3 = 0.8.
    const GirderResult s = girder(true, 2, 0.5f, 0.5f, 0.5f, 5, 5);
    EXPECT_NEAR(s.l_o, 1.5, 1e-6);
    EXPECT_NEAR(s.b_eff, 0.8, 1e-6);
    EXPECT_NEAR(s.I_Ers, 0.043670, 2e-6);
    EXPECT_NEAR(s.h_Ers, 1.01578, 1e-5);
    // Flanges given as 0: a rectangle 0.5 x 1.0, I = 0.5 * 1 / 12, I_Ers = I - 0.5 * 0.125 / 12.
    GirderInput in;
    in.flangesGiven = true;
    const GirderResult r = computeReplacementGirder(in);
    EXPECT_NEAR(r.I_pb, 0.0416667, 1e-6);
    EXPECT_NEAR(r.I_Ers, 0.0364583, 1e-6);
    // Square: the fit gives 0.14066 (Saint-Venant 0.1406).
    EXPECT_NEAR(torsionCoefficient(1.0), 0.14066, 1e-5);
    EXPECT_NEAR(torsionCoefficient(1e6), 1.0 / 3.0, 1e-3);
}

TEST_F(Dialogs, GirderMemberChecksAndCancels) {
    float J = 7, I = 7, h = 7, b = 7;
    EXPECT_TRUE(AddTorLSection(J, I, h, b, 1, 1, [](GirderDialog&) { return false; }));
    EXPECT_EQ(J, 7);
    // A refused box: nothing computed, the dialog stays open.
    GirderDialog d;
    d.h_f.setText("x");
    EXPECT_FALSE(d.compute());
    EXPECT_EQ(ui_.messages().size(), 1u);
    // In centimetres: the member hands back base units.
    EXPECT_FALSE(AddTorLSection(J, I, h, b, 100, 1e8, [](GirderDialog& g) {
        g.h_w.setText("50"); g.h_f.setText("50"); g.b_w.setText("50"); g.span1.setText("500");
        return g.compute();
    }));
    EXPECT_NEAR(J, 0.031787, 1e-6);
    EXPECT_NEAR(h, 1.07722, 1e-5);
    EXPECT_NEAR(b, 0.5, 1e-7);
}

// A web of no width or no height has no replacement rectangle (h_Ers =
// (12 I_Ers / b_w)^(1/3)): refused with the range message naming the box, which
// gets the focus with its text selected; nothing is handed back.
TEST_F(Dialogs, GirderWithoutWebIsRefused) {
    struct Case { const char* hw; const char* bw; const char* title; } cases[] = {
        {"0.5", "0", "عرض العصب"}, {"0.5", "0.0", "عرض العصب"}, {"0", "0.5", "ارتفاع العصب الصافي"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hw) + " / " + c.bw);
        ui_.clear();
        float J = 7, I = 7, h = 7, b = 7;
        GirderDialog* seen = nullptr;
        EXPECT_TRUE(AddTorLSection(J, I, h, b, 1, 1, [&](GirderDialog& g) {
            seen = &g;
            g.h_w.setText(c.hw);
            g.b_w.setText(c.bw);
            return g.compute();  // refused: the user then cancels
        }));
        EXPECT_EQ(J, 7);
        EXPECT_EQ(b, 7);
        ASSERT_EQ(ui_.messages().size(), 1u);
        EXPECT_EQ(ui_.messages().front().title, c.title);
        EXPECT_NE(ui_.messages().front().text.find("مدخلات المعطيات لا تقع داخل المدى"), std::string::npos);
        EXPECT_NE(ui_.messages().front().text.find(c.title), std::string::npos);
        (void)seen;
    }
}

TEST_F(Dialogs, LoadingFormulaSymbolsDefaultsAndTable) {
    EXPECT_EQ(loadSymbol("أحمال خطية"), "pl");
    EXPECT_EQ(loadSymbol("عزوم خطية"), "Ml");
    EXPECT_EQ(loadSymbol("أحمال موزعة"), "p");
    EXPECT_EQ(loadSymbol("عزوم My"), "My");
    EXPECT_EQ(loadSymbol("عزوم Mx"), "Mx");
    EXPECT_EQ(loadSymbol("عزومMy"), "P");
    LoadingFormulaDialog d("أحمال خطية");
    EXPECT_EQ(d.formulaCaption, "pl (جديد) = معامل × pl (قديم) + التغير pl");
    float a = 9, b = 9, c = 9, x = 9, y = 9;
    EXPECT_TRUE(LoadingFormula(a, b, c, x, y, "P", [](LoadingFormulaDialog&) { return false; }));
    EXPECT_EQ(a, 9);
    EXPECT_FALSE(LoadingFormula(a, b, c, x, y, "P", [](LoadingFormulaDialog& f) { return f.confirm(); }));
    EXPECT_EQ(a, 1); EXPECT_EQ(b, 1); EXPECT_EQ(c, 0); EXPECT_EQ(x, 0); EXPECT_EQ(y, 0);
    LoadingFormulaDialog bad("P");
    bad.deltaX.setText("abc");
    EXPECT_FALSE(bad.confirm());

    // A table of loads: P' = 2 P - 5, x' = 0.5 x + 1, y' = 0.5 y - 2.
    std::vector<FormulaLoad> loads = {{100, 2, 4}, {-20, 0, 0}, {0, -6, 10}};
    applyLoadingFormula(loads, 2, 0.5, -5, 1, -2);
    const FormulaLoad want[] = {{195, 2, 0}, {-45, 1, -2}, {-5, -2, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(loads[i].p, want[i].p);
        EXPECT_DOUBLE_EQ(loads[i].x, want[i].x);
        EXPECT_DOUBLE_EQ(loads[i].y, want[i].y);
    }
}

TEST_F(Dialogs, FoundationDepthComesBackAsStoredOrAsTyped) {
    float tk = -0.4567f, tf = 1.2345f;
    std::string flag = "N";
    // Untouched: the box shows the value rounded to "0.00" and hands it back as stored; the inactive one stays.
    EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, 1, "0.00", [](FoundationDepthDialog& d) {
        EXPECT_EQ(d.tf.text, "1.23");
        EXPECT_EQ(d.tk.text, "");
        return d.confirm();
    }));
    EXPECT_EQ(tf, 1.2345f);
    EXPECT_EQ(tk, -0.4567f);
    EXPECT_EQ(flag, "N");
    // Centimetres with "0": shown 150, returned 1.5; an edited value is read as typed.
    tf = 1.5f;
    EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, 100, "0", [](FoundationDepthDialog& d) {
        EXPECT_EQ(d.tf.text, "150");
        return d.confirm();
    }));
    EXPECT_EQ(tf, 1.5f);
    EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, 100, "0", [](FoundationDepthDialog& d) {
        d.tf.text = "175.25";
        return d.confirm();
    }));
    EXPECT_EQ(tf, static_cast<float>(175.25 / 100));  // not rounded to "0"
    // Feet with "0": 0.99974 m would come back from the text "3"; the stored value comes back.
    tf = 1.0f;
    EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, 1 / 0.3048, "0", [](FoundationDepthDialog& d) {
        EXPECT_EQ(d.tf.text, "3");
        return d.confirm();
    }));
    EXPECT_EQ(tf, 1.0f);
    // Single element group: the varying case cannot be chosen.
    flag = "J";
    EXPECT_FALSE(GetFoundationDepth(1, tk, tf, flag, 1, "0.00", [](FoundationDepthDialog& d) {
        EXPECT_FALSE(d.varyingAllowed);
        d.setVarying(true);
        return d.confirm();
    }));
    EXPECT_EQ(flag, "N");
    // Varying: an empty Tk box is accepted as 0; negative Tk accepted, negative Tf refused.
    EXPECT_FALSE(GetFoundationDepth(3, tk, tf, flag, 1, "0.00", [](FoundationDepthDialog& d) {
        d.setVarying(true);
        return d.confirm();
    }));
    EXPECT_EQ(flag, "J");
    EXPECT_EQ(tk, 0.0f);
    EXPECT_EQ(tf, 1.0f);
    FoundationDepthDialog neg(3, 0, 0, "N", 1, "0.00");
    neg.tf.text = "-1";
    EXPECT_FALSE(neg.confirm());
    neg.setVarying(true);
    neg.tk.text = "-1";
    EXPECT_TRUE(neg.confirm());
    // Cancel: nothing changes.
    const float keepTk = tk, keepTf = tf;
    EXPECT_TRUE(GetFoundationDepth(3, tk, tf, flag, 1, "0.00", [](FoundationDepthDialog& d) {
        d.tf.text = "9";
        return false;
    }));
    EXPECT_EQ(tk, keepTk);
    EXPECT_EQ(tf, keepTf);
    EXPECT_EQ(flag, "J");
}

TEST_F(Dialogs, UnitWeightPileMaterialAndColumnLoads) {
    float gb = 24.123456f;
    EXPECT_FALSE(GetUnitWeight("خرسانة", gb, 1000, [](UnitWeightDialog& d) { return d.confirm(); }));
    EXPECT_EQ(gb, 24.123456f);
    EXPECT_FALSE(GetUnitWeight("خرسانة", gb, 1, [](UnitWeightDialog& d) { d.clear(); return d.confirm(); }));
    EXPECT_EQ(gb, 0.0f);
    UnitWeightDialog any("x", 0);
    any.gb.text = "-5";  // no unit weight the slab file's reader takes
    EXPECT_FALSE(any.confirm());
    EXPECT_EQ(ui_.messages().size(), 1u);
    ui_.clear();
    gb = 3;
    EXPECT_TRUE(GetUnitWeight("x", gb, 1, [](UnitWeightDialog& d) { d.gb.text = "8"; return false; }));
    EXPECT_EQ(gb, 3);

    float gp = 25, ep = 3.1e7f;
    EXPECT_FALSE(GetPileMaterial(gp, ep, 1, 0.001, [](PileMaterialDialog& d) { return d.confirm(); }));
    EXPECT_EQ(gp, 25);
    EXPECT_EQ(ep, 3.1e7f);
    PileMaterialDialog pm(1, 1);
    pm.ep.text = "-1";
    EXPECT_FALSE(pm.confirm());
    EXPECT_EQ(ui_.messages().size(), 1u);
    EXPECT_TRUE(GetPileMaterial(gp, ep, 1, 1, [](PileMaterialDialog& d) { d.gp.text = "1"; return false; }));
    EXPECT_EQ(gp, 25);

    // Feet and kips: kN/m3 to kip/ft3 and kN/m2 to kip/ft2; untouched values come back as stored.
    const double kipFt3 = 0.224808923655339 * 0.3048 * 0.3048 * 0.3048, kipFt2 = 0.224808923655339 * 0.3048 * 0.3048;
    gb = 24.5f;
    EXPECT_FALSE(GetUnitWeight("خرسانة", gb, kipFt3, [](UnitWeightDialog& d) { return d.confirm(); }));
    EXPECT_EQ(gb, 24.5f);
    gp = 25, ep = 3.1e7f;
    EXPECT_FALSE(GetPileMaterial(gp, ep, kipFt3, kipFt2, [](PileMaterialDialog& d) { return d.confirm(); }));
    EXPECT_EQ(gp, 25);
    EXPECT_EQ(ep, 3.1e7f);

    bool dist = true;
    EXPECT_FALSE(GetDistributingColumnLoad(dist, [](ColumnLoadDialog&) { return true; }));
    EXPECT_TRUE(dist);
    EXPECT_FALSE(GetDistributingColumnLoad(dist, [](ColumnLoadDialog& d) { d.distribute = false; return true; }));
    EXPECT_FALSE(dist);
    EXPECT_TRUE(GetDistributingColumnLoad(dist, [](ColumnLoadDialog& d) { d.distribute = true; return false; }));
    EXPECT_FALSE(dist);
}

// A typed value is stored as typed, converted from the unit shown: with more
// digits than any display format shows, in SI and in feet and kips.
TEST_F(Dialogs, TypedValuesOfTheSmallDialogsAreStoredAsTyped) {
    const double kipFt3 = 0.224808923655339 * 0.3048 * 0.3048 * 0.3048;
    struct Case { const char* text; double value; double factor; } cases[] = {
        {"0.875", 0.875, 1}, {"12.345", 12.345, 1}, {"999.75", 999.75, 1},
        {"0.875", 0.875, kipFt3}, {"1.2345", 1.2345, kipFt3}, {"6.2345", 6.2345, kipFt3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " x " + std::to_string(c.factor));
        const float expected = static_cast<float>(c.value / c.factor);
        float gb = 1;
        EXPECT_FALSE(GetUnitWeight("خرسانة", gb, c.factor, [&](UnitWeightDialog& d) {
            d.gb.text = c.text;
            return d.confirm();
        }));
        EXPECT_EQ(gb, expected);
        float gp = 1, ep = 1;
        EXPECT_FALSE(GetPileMaterial(gp, ep, c.factor, c.factor, [&](PileMaterialDialog& d) {
            d.gp.text = c.text;
            d.ep.text = c.text;
            return d.confirm();
        }));
        EXPECT_EQ(gp, expected);
        EXPECT_EQ(ep, expected);
        float tk = 0, tf = 0;
        std::string flag = "N";
        EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, c.factor, "0.00", [&](FoundationDepthDialog& d) {
            d.tf.text = c.text;
            return d.confirm();
        }));
        EXPECT_EQ(tf, expected);
        // reopened: shown rounded, OK keeps it
        EXPECT_FALSE(GetFoundationDepth(2, tk, tf, flag, c.factor, "0.00", [](FoundationDepthDialog& d) {
            return d.confirm();
        }));
        EXPECT_EQ(tf, expected);
    }
}
