// The FE-net wizard's steps through its driver: navigation, storing, refusals,
// and the net generated from its choices.
#include <cmath>

#include "analysis/services/vorna_class.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/lib/wizard_driver.h"
#include "mesh/tests/mesh_test_support.h"
#include "platform/core/interaction.h"

namespace {

using vmesh::WizardDriver;

class Wizard : public ::testing::Test {
protected:
    void SetUp() override {
        vmesh::MeshWorkArrays& w = vmesh::MeshWork();
        w.StrUnit_LengthSymb = "[m]";
        w.dblUnit_LengthFactor = 1;
        w.StrFormatDim = "0.00";
        w.MinAngle = 30;
        w.CircumRadius = 1;
        w.MinCircumRadius = 0.25f;
        w.MeshGenerationType = MeshGenerationTypes::GridBased_Rect;
        w.WizardSlabKind = 0;
        w.NxElement = w.NyElement = 10;
        w.XElement.assign(12, 0.0f);
        w.YElement.assign(12, 0.0f);
        for (int i = 1; i <= 10; ++i) w.XElement[i + 1] = w.YElement[i + 1] = static_cast<float>(i);
    }
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(Wizard, StepsAndNavigation) {
    WizardDriver d;
    EXPECT_EQ(d.CurrentStep(), 0);
    EXPECT_FALSE(d.nextEnabled());
    EXPECT_FALSE(d.finishEnabled());
    d.OptSlabType_Click(2);  // rectangle: defaults L 20, B 14
    EXPECT_TRUE(d.nextEnabled());
    EXPECT_EQ(d.TxtSlabDimension[0].text(), "20.00");
    EXPECT_EQ(d.TxtSlabDimension[1].text(), "14.00");
    EXPECT_EQ(d.dimensionLabel(1), "عرض البلاطة المستطيلة");
    d.Next();
    ASSERT_EQ(d.CurrentStep(), 1);
    EXPECT_EQ(d.shownGroup(), 1);
    EXPECT_FALSE(d.nextEnabled());  // no option preset for a regular slab
    d.OptGenerationType_Click(5);
    EXPECT_TRUE(d.nextEnabled());
    d.Next();
    ASSERT_EQ(d.CurrentStep(), 2);
    EXPECT_TRUE(d.finishEnabled());
    EXPECT_FALSE(d.gridPageShown());
    EXPECT_EQ(d.settingsRows(), 3);
    EXPECT_EQ(d.TxtInputData[0].text(), "30");
    d.Finish();
    ASSERT_TRUE(d.finished());
    EXPECT_TRUE(ClsKalder::chooseControl);
    // Delaunay on 20 x 14 with CircumRadius 1: a raster of 20 x 14 intervals of 1
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    EXPECT_EQ(w.NxElement, 20);
    EXPECT_EQ(w.NyElement, 14);
    EXPECT_FLOAT_EQ(w.XElement[21], 20.0f);
    EXPECT_EQ(w.WizardSlabKind, 4);
    EXPECT_FLOAT_EQ(w.WizardSlabDim2, 14.0f);
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(Wizard, CircleDivisionsAndRaster) {
    WizardDriver d;
    d.OptSlabType_Click(3);
    EXPECT_FALSE(d.dimensionRow1Visible());
    d.Next();
    d.OptGenerationType_Click(6);
    d.Next();
    EXPECT_EQ(d.TxtInputData[0].text(), "5");
    EXPECT_EQ(d.settingsRows(), 1);
    // more divisions than the net's arrays and shapes allow: refused with the range
    d.TxtInputData[0].setText("91");
    d.Finish();
    EXPECT_FALSE(d.closed());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("90"), std::string::npos) << ui_.messages()[0].text;
    d.TxtInputData[0].setText("8");
    d.Finish();
    ASSERT_TRUE(d.finished());
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    EXPECT_EQ(w.NCircleDivision, 8);
    // D = 20, s = 0.5 x 8 = 4: 5 intervals of 4
    EXPECT_EQ(w.NxElement, 5);
    EXPECT_FLOAT_EQ(w.XElement[6], 20.0f);
    EXPECT_FLOAT_EQ(w.WizardSlabDim1, w.WizardSlabDim2);
}

// Finish after going back to the first step is not offered: the generation
// type chosen before may not fit the slab kind chosen now.
TEST_F(Wizard, FinishOnTheFirstStepKeepsNoEarlierType) {
    WizardDriver d;
    d.OptSlabType_Click(3);
    d.Next();
    d.OptGenerationType_Click(7);
    d.Next();
    ASSERT_TRUE(d.finishEnabled());
    d.Back();
    EXPECT_TRUE(d.finishEnabled());  // step 1: the type is stored again on Finish
    d.Back();
    ASSERT_EQ(d.CurrentStep(), 0);
    EXPECT_FALSE(d.finishEnabled());
    d.OptSlabType_Click(1);  // a square now
    d.Finish();
    EXPECT_FALSE(d.closed());
    d.Next();
    EXPECT_FALSE(d.nextEnabled());
    d.OptGenerationType_Click(1);
    d.Next();
    d.Finish();
    ASSERT_TRUE(d.finished());
    EXPECT_EQ(vmesh::MeshWork().MeshGenerationType, MeshGenerationTypes::GridBased_I);
}

TEST_F(Wizard, RefusedInputKeepsTheStep) {
    struct Case {
        int kind;
        const char* d1;
        const char* d2;
    };
    for (const Case& c : {Case{4, "20", "20"}, Case{4, "20", "25"}, Case{2, "abc", "1"}, Case{1, "0", "1"}}) {
        ui_.clear();
        WizardDriver d;
        d.OptSlabType_Click(c.kind);
        d.TxtSlabDimension[0].setText(c.d1);
        d.TxtSlabDimension[1].setText(c.d2);
        d.Next();
        EXPECT_EQ(d.CurrentStep(), 0) << c.d1 << " " << c.d2;
        EXPECT_EQ(ui_.messages().size(), 1u) << c.d1 << " " << c.d2;
    }
    // Delaunay: a smallest angle above what refinement reaches
    ui_.clear();
    WizardDriver d;
    d.OptSlabType_Click(1);
    d.Next();
    d.OptGenerationType_Click(5);
    d.Next();
    d.TxtInputData[0].setText("40");
    d.Finish();
    EXPECT_FALSE(d.closed());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("34"), std::string::npos) << ui_.messages()[0].text;
    // a zero spacing of the grid page
    ui_.clear();
    WizardDriver g;
    g.OptSlabType_Click(2);
    g.Next();
    g.OptGenerationType_Click(0);
    g.Next();
    ASSERT_TRUE(g.gridPageShown());
    EXPECT_EQ(g.txtNElement[0].text(), "10");
    g.txtDElement[1].setText("0");
    g.Finish();
    EXPECT_FALSE(g.closed());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("المعطيات غير مكتملة."), std::string::npos);
}

// On a square or rectangular slab the raster page shows count and spacing
// that make the side (count kept, spacing = side / count); a typed count takes
// the side's share as its spacing; a typed spacing is taken as typed (the
// raster may reach beyond the slab).
TEST_F(Wizard, CountAndSpacingMakeTheSlabSide) {
    struct Case {
        int button;           // 1 square, 2 rectangle
        const char *d1, *d2;  // sides typed
        const char *nx, *ny;  // counts typed (empty: as shown)
        const char* dx;       // spacing typed in x (empty: as shown)
        const char *shownDx, *shownDy;  // spacings the page first shows (count 10)
        int32_t NX, NY;
        float DX, DY;  // interval widths stored
    };
    const Case cases[] = {
        {2, "30", "7", "", "", "", "3.00", "0.70", 10, 10, 3.0f, 0.7f},
        {2, "10", "7", "10", "7", "", "1.00", "0.70", 10, 7, 1.0f, 1.0f},
        {2, "10", "7", "4", "", "", "1.00", "0.70", 4, 10, 2.5f, 0.7f},
        {1, "12", "", "6", "3", "", "1.20", "1.20", 6, 3, 2.0f, 4.0f},
        {2, "10", "7", "4", "", "2", "1.00", "0.70", 4, 10, 2.0f, 0.7f},
        {2, "10", "7", "5", "", "2", "1.00", "0.70", 5, 10, 2.0f, 0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.d1) + " x " + c.d2 + " counts " + c.nx + "/" + c.ny + " dx " + c.dx);
        ui_.clear();
        // the raster of the fixture: 10 x 10 intervals of 1
        vmesh::MeshWorkArrays& work = vmesh::MeshWork();
        work.NxElement = work.NyElement = 10;
        work.XElement.assign(12, 0.0f);
        work.YElement.assign(12, 0.0f);
        for (int i = 1; i <= 10; ++i) work.XElement[i + 1] = work.YElement[i + 1] = static_cast<float>(i);
        WizardDriver d;
        d.OptSlabType_Click(c.button);
        d.TxtSlabDimension[0].setText(c.d1);
        if (*c.d2) d.TxtSlabDimension[1].setText(c.d2);
        d.Next();
        d.OptGenerationType_Click(0);
        d.Next();
        ASSERT_TRUE(d.gridPageShown());
        EXPECT_EQ(d.txtNElement[0].text(), "10");
        EXPECT_EQ(d.txtDElement[0].text(), c.shownDx);
        EXPECT_EQ(d.txtDElement[1].text(), c.shownDy);
        if (*c.nx) d.txtNElement[0].setText(c.nx);
        if (*c.ny) d.txtNElement[1].setText(c.ny);
        if (*c.dx) d.txtDElement[0].setText(c.dx);
        d.Finish();
        ASSERT_TRUE(d.finished()) << (ui_.messages().empty() ? "" : ui_.messages()[0].text);
        EXPECT_TRUE(ui_.messages().empty()) << ui_.messages()[0].text;
        const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
        EXPECT_EQ(w.NxElement, c.NX);
        EXPECT_EQ(w.NyElement, c.NY);
        EXPECT_NEAR(w.XElement[2] - w.XElement[1], c.DX, 1e-5);
        EXPECT_NEAR(w.YElement[2] - w.YElement[1], c.DY, 1e-5);
        EXPECT_NEAR(w.XElement[static_cast<size_t>(c.NX) + 1], c.NX * c.DX, 1e-4);
    }
}

// The wizard's choices through the library: a circular net of the chosen divisions.
TEST_F(Wizard, DrivesTheRegularSlabGeneration) {
    Clsmeshgeneration::WizardDialog = [] {
        WizardDriver d;
        d.OptSlabType_Click(3);
        d.TxtSlabDimension[0].setText("12");
        d.Next();
        d.OptGenerationType_Click(6);
        d.Next();
        d.TxtInputData[0].setText("4");
        d.Finish();
        return d.finished();
    };
    Clsmeshgeneration g;
    int32_t NBorderPoint = 0, Nk = 0, NE = 0, Nx = 0, Ny = 0, NO = 0, NL = 0, NP = 0;
    std::vector<ArcDataType> border(1);
    std::vector<float> X(1), Y(1), XE(1), YE(1);
    std::vector<FElementType> E(1);
    std::vector<int32_t> ONB(1);
    std::vector<std::vector<ArcDataType>> OS(1, std::vector<ArcDataType>(1));
    std::vector<SinglePoint> L1(1), L2(1), P(1);
    const int32_t rc = g.FENetGenerationForRegularSlab(NBorderPoint, border, Nk, X, Y, NE, E, Nx, XE, Ny, YE, NO, ONB,
                                                       OS, NL, L1, L2, NP, P, "[m]", 1.0, "0.00");
    Clsmeshgeneration::WizardDialog = nullptr;
    ASSERT_EQ(rc, 0);
    EXPECT_EQ(NE, 4 * 4 * 4);  // 4 W^2 quadrilaterals
    EXPECT_EQ(meshtest::conformityFaults(meshtest::Net{Nk, X, Y, NE, E}), "");
}

}  // namespace
