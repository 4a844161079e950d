// The FE-net wizard form driven by code: steps, refusals through the scripted
// interaction, the net generated from its choices written as ".PL6" and
// ".PL8" with a method-3 project around it; the solver's result on that
// project is checked by a second case (run by the calculate-all test).
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "common/core/cls_kalder.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "mesh/core/mesh_types.h"
#include "mesh/forms/frm_generation.h"
#include "mesh/forms/frm_wizard.h"
#include "mesh/lib/clsmeshgeneration.h"
#include "mesh/tests/mesh_test_support.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "forms_wizard_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        const auto dir = fs::temp_directory_path() / ("mesh_wizard_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        ::setenv("VORNA_SETTINGS_DIR", dir.c_str(), 1);
        // The settings folder goes with the test program.
        static const struct RemoveAtExit {
            std::filesystem::path d;
            ~RemoveAtExit() {
                std::error_code ec;
                std::filesystem::remove_all(d, ec);
            }
        } removeAtExit{dir};
        return new QApplication(argc, argv);
    }();
    return *a;
}

// Pictures of the steps go to VORNA_SCREENSHOT_DIR when it is set.
void shot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("VORNA_SCREENSHOT_DIR"))
        w->grab().save(QString::fromStdString((fs::path(dir) / name).string()));
}

constexpr float kD = 10, kQ = 20, kKs = 5000;  // diameter [m], load [kN/m2], subgrade modulus [kN/m3]

struct Caller {
    int32_t NBorderPoint = 0, Nk = 3, NE = 1, Nx = 0, Ny = 0, NO = 0, NL = 0, NP = 0;
    std::vector<ArcDataType> border = std::vector<ArcDataType>(1);
    std::vector<float> X{0, 0, 1, 0}, Y{0, 0, 0, 1}, XE{0}, YE{0};
    std::vector<FElementType> E = std::vector<FElementType>(2);
    std::vector<int32_t> ONB{0};
    std::vector<std::vector<ArcDataType>> OS{std::vector<ArcDataType>(1)};
    std::vector<SinglePoint> L1{SinglePoint{}}, L2{SinglePoint{}}, P{SinglePoint{}};
    int32_t run() {
        Clsmeshgeneration g;
        return g.FENetGenerationForRegularSlab(NBorderPoint, border, Nk, X, Y, NE, E, Nx, XE, Ny, YE, NO, ONB, OS, NL,
                                               L1, L2, NP, P, "[m]", 1.0, "0.00");
    }
};

class WizardForm : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        InstallMeshGenerationDialogs();
        vmesh::MeshWork().WizardSlabKind = 0;
    }
    void TearDown() override {
        Clsmeshgeneration::WizardDialog = nullptr;
        Clsmeshgeneration::GenerationSettingsDialog = nullptr;
        Clsmeshgeneration::GenerationTypeDialog = nullptr;
        Clsmeshgeneration::GridBasedDialog = nullptr;
    }
    // Runs `act` on the wizard once it is shown.
    void whenShown(std::function<void(frmWizard*)> act) {
        QTimer::singleShot(0, [act] {
            if (auto* d = qobject_cast<frmWizard*>(QApplication::activeModalWidget())) return act(d);
            ADD_FAILURE() << "wizard not shown";
        });
    }
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction scope_{ui_};
};

// A circle of D 10 with the rectangular polar net: 91 divisions refused with
// the range, 4 accepted; the net is that of 4 W^2 quadrilaterals.
TEST_F(WizardForm, CircularSlabThroughTheSteps) {
    whenShown([](frmWizard* d) {
        EXPECT_EQ(d->layoutDirection(), Qt::RightToLeft);
        EXPECT_FALSE(d->cmdNav[3]->isEnabled());
        EXPECT_FALSE(d->cmdNav[4]->isEnabled());
        d->OptSlabType[3]->click();
        EXPECT_TRUE(d->cmdNav[3]->isEnabled());
        EXPECT_TRUE(d->TxtSlabDimension[0]->isEnabled());
        EXPECT_FALSE(d->TxtSlabDimension[1]->isVisibleTo(d));
        d->TxtSlabDimension[0]->setText("10");
        shot(d, "wizard_step0.png");
        d->cmdNav[3]->click();
        EXPECT_EQ(d->driver().CurrentStep(), 1);
        EXPECT_TRUE(d->FraType[2]->isVisibleTo(d));
        EXPECT_FALSE(d->FraType[4]->isVisibleTo(d));
        d->OptType[2][6]->click();
        shot(d, "wizard_step1.png");
        d->cmdNav[3]->click();
        EXPECT_EQ(d->driver().CurrentStep(), 2);
        EXPECT_EQ(d->TxtInputData[0]->text().toStdString(), "5");
        EXPECT_FALSE(d->TxtInputData[1]->isVisibleTo(d));
        d->TxtInputData[0]->setText("91");
        shot(d, "wizard_step2.png");
        d->cmdNav[4]->click();
        EXPECT_TRUE(d->isVisible());
        d->TxtInputData[0]->setText("4");
        d->cmdNav[4]->click();
    });
    Caller c;
    ASSERT_EQ(c.run(), 0);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_NE(ui_.messages()[0].text.find("90"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_EQ(c.NE, 64);
    EXPECT_EQ(meshtest::conformityFaults(meshtest::Net{c.Nk, c.X, c.Y, c.NE, c.E}), "");
}

// A rectangle on the grid and the grid page; Back to the first step takes Finish away.
TEST_F(WizardForm, RectangleOnTheGridAndBack) {
    whenShown([](frmWizard* d) {
        d->OptSlabType[2]->click();
        d->TxtSlabDimension[0]->setText("6");
        d->TxtSlabDimension[1]->setText("4");
        d->cmdNav[3]->click();
        d->OptType[1][0]->click();
        d->cmdNav[3]->click();
        EXPECT_TRUE(d->gridPage->isVisibleTo(d));
        // count and spacing that make the sides: 10 x 0.60 = 6, 10 x 0.40 = 4
        EXPECT_EQ(d->txtNElement[0]->text().toStdString(), "10");
        EXPECT_EQ(d->txtDElement[0]->text().toStdString(), "0.60");
        EXPECT_EQ(d->txtDElement[1]->text().toStdString(), "0.40");
        shot(d, "wizard_grid.png");
        d->cmdNav[2]->click();
        d->cmdNav[2]->click();
        EXPECT_FALSE(d->cmdNav[4]->isEnabled());
        d->cmdNav[3]->click();
        d->OptType[1][2]->click();
        d->cmdNav[3]->click();
        d->txtDElement[1]->setText("0.5");
        d->txtNElement[1]->setText("20");
        d->cmdNav[4]->click();
    });
    Caller c;
    ASSERT_EQ(c.run(), 0);
    EXPECT_TRUE(ui_.messages().empty());
    EXPECT_EQ(c.Ny, 20);
    double area = 0;
    for (int i = 1; i <= c.NE; ++i) area += std::fabs(meshtest::signedArea(meshtest::Net{c.Nk, c.X, c.Y, c.NE, c.E}, c.E[i]));
    EXPECT_NEAR(area, 24.0, 1e-6);  // 6 x 4
    for (int p = 1; p <= c.Nk; ++p) EXPECT_EQ(std::fmod(c.Y[p], 0.5f), 0.0f) << p;
}

// The wizard's circular net written as a method-3 project (springs of
// modulus ks under a uniform load q): ".PL6" and ".PL8" through the codecs.
TEST_F(WizardForm, WritesACircularProject) {
    whenShown([](frmWizard* d) {
        d->OptSlabType[3]->click();
        d->TxtSlabDimension[0]->setText(QString::number(kD));
        d->cmdNav[3]->click();
        d->OptType[2][6]->click();
        d->cmdNav[3]->click();
        d->TxtInputData[0]->setText("4");
        d->cmdNav[4]->click();
    });
    Caller c;
    ASSERT_EQ(c.run(), 0);
    const char* env = std::getenv("VORNA_WIZARD_PROJECT");
    const fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / ("wizard_project_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string base = (dir / "CIRCLE").string();

    kalfiles::FeNetData net;
    for (int p = 1; p <= c.Nk; ++p) net.nodes.push_back({c.X[p], c.Y[p]});
    for (int e = 1; e <= c.NE; ++e) net.elements.push_back(c.E[e]);
    kalfiles::writeFeNet(base + ".PL6", net);
    kalfiles::MeshInputData mesh;
    for (int s = 1; s <= c.NBorderPoint; ++s) {
        const ArcDataType& a = c.border[s];
        mesh.border.push_back({a.ArcType, a.Pt1, a.Pt2, a.Center, a.ReverseDirection});
    }
    mesh.meshGenerationType = enumValue(MeshGenerationTypes::Circle_Rect);
    mesh.xElement.assign(c.XE.begin() + 1, c.XE.begin() + 2 + c.Nx);
    mesh.yElement.assign(c.YE.begin() + 1, c.YE.begin() + 2 + c.Ny);
    kalfiles::writeMeshInput(base + ".PL8", mesh);

    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = 3;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 0;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 0;
    props.groups = {{0.5f, 3e7f, 0.2f}};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(base + ".P21", props);
    kalfiles::BoringData soil;
    soil.GroundwaterDepth = 50;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = kD / 2;
    b.BoringY = kD / 2;
    soil.Borings = {b};
    soil.BoringKs = {kKs};
    soil.BoringQult = {0};
    kalfiles::writeBoringFile(base + ".BAU", soil);
    // q over the net's outline: a load polygon through its border nodes on the
    // circle (a load beyond the slab is refused by the solver)
    std::vector<std::pair<double, int>> rim;
    for (int p = 1; p <= c.Nk; ++p) {
        const double dx = c.X[p] - kD / 2, dy = c.Y[p] - kD / 2;
        if (std::fabs(std::hypot(dx, dy) - kD / 2) < 1e-4 * kD) rim.push_back({std::atan2(dy, dx), p});
    }
    ASSERT_GE(rim.size(), 8u);
    std::sort(rim.begin(), rim.end());
    kalfiles::LoadPolygon outline;
    for (const auto& [angle, p] : rim) outline.Points.push_back({c.X[p], c.Y[p], static_cast<float>(kQ)});
    kalfiles::SlabLoads loads;
    loads.LoadPolygons = {outline};
    loads.MaxPolygonPoints = static_cast<int16_t>(outline.Points.size());
    kalfiles::writeSlabLoads(base + ".PC1", loads);

    // the files read back as written
    const kalfiles::FeNetData back = kalfiles::readFeNet(base + ".PL6");
    ASSERT_EQ(back.nodes.size(), net.nodes.size());
    ASSERT_EQ(back.elements.size(), net.elements.size());
    for (size_t k = 0; k < net.elements.size(); ++k)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(back.elements[k].Node[j], net.elements[k].Node[j]);
    const kalfiles::MeshInputData meshBack = kalfiles::readMeshInput(base + ".PL8");
    ASSERT_EQ(meshBack.border.size(), 4u);
    EXPECT_TRUE(meshBack.border[0].ArcType);
    EXPECT_EQ(meshBack.meshGenerationType, 6);
    if (!env) fs::remove_all(dir);
}

// After calculate-all on the written project: the settlement is q / ks at every
// node (a free slab on independent springs under a uniform load sinks evenly).
// The polar net's quadrilaterals are not parallelograms, so the lumped load and
// the lumped springs differ slightly node by node: 3 % at a node, 1 % on average.
TEST_F(WizardForm, SolverSettlementIsLoadOverModulus) {
    const char* env = std::getenv("VORNA_WIZARD_PROJECT");
    if (!env) GTEST_SKIP() << "run by the calculate-all test";
    std::ifstream f(fs::path(env) / "CIRCLE.PH1");
    ASSERT_TRUE(f) << "no settlements";
    std::vector<double> w;
    for (std::string l; std::getline(f, l);)
        if (!l.empty() && l != "\r") w.push_back(std::stod(l));
    ASSERT_EQ(w.size(), 4u * 4 * 4 + 1);  // (2W)^2 + 1 nodes
    double mean = 0;
    for (size_t k = 0; k < w.size(); ++k) {
        EXPECT_NEAR(w[k], kQ / kKs, 0.03 * kQ / kKs) << k;
        mean += w[k] / static_cast<double>(w.size());
    }
    EXPECT_NEAR(mean, kQ / kKs, 0.01 * kQ / kKs);
}

}  // namespace
