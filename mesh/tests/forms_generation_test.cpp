// The generation settings dialog, driven by code: values shown in the user's
// unit, stored back on OK, refused input, cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "common/core/cls_kalder.h"
#include "mesh/core/mesh_types.h"
#include "mesh/forms/frm_generation.h"
#include "mesh/forms/frm_generation_type.h"
#include "mesh/forms/frm_grid_based.h"
#include <QCheckBox>
#include "mesh/lib/clsmeshgeneration.h"
#include "platform/core/interaction.h"

namespace {

// The tests open real modal dialogs and operate them from a zero-delay timer, queued before the
// blocking call and run by the dialog's own event loop. The fixture routes messages to a scripted
// interaction, installs the dialog hooks and resets the shared mesh work settings, which the
// settings dialog reads and, on OK, writes back. Inputs are shown in the user's unit and stored in
// metres, so the expected numbers differ by a factor of 100 where the unit is cm. One
// QApplication, created on first use with its own settings folder, serves the whole program.
QApplication& app() {
    // Static because QApplication keeps references to argc and argv and needs them valid for as
    // long as it lives.
    static int argc = 1;
    static char name[] = "forms_generation_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("mesh_forms_" + std::to_string(::getpid()));
        // The folder and the environment variable are in place before the application object
        // exists, so code started by it already sees the private settings folder.
        std::filesystem::create_directories(dir);
        ::setenv("VORNA_SETTINGS_DIR", dir.c_str(), 1);
        // The settings folder goes with the test program.
        static const struct RemoveAtExit {
            std::filesystem::path d;
            ~RemoveAtExit() {
                std::error_code ec;
                // The overload with an error code is used so that a failed removal can't throw out
                // of a destructor at program exit.
                std::filesystem::remove_all(d, ec);
            }
        } removeAtExit{dir};
        return new QApplication(argc, argv);
    }();
    return *a;
}

template <typename D = frmGeneration>
void whenShown(std::function<void(D*)> act) {
    // The action is copied into the timer callback because whenShown returns before the timer
    // fires. It must be called before the dialog is opened: the modal call blocks, and its event
    // loop is what runs the callback.
    QTimer::singleShot(0, [act] {
        // The cast gives null when no modal widget is active or when it is of another type, and
        // the test then fails instead of acting on the wrong dialog.
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return act(d);
        ADD_FAILURE() << "dialog not shown";
    });
}

class GenerationDialog : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        // The scope refers to ui_, so ui_ is declared before it and outlives it when the fixture
        // is destroyed.
        scope_ = std::make_unique<plat::ScopedInteraction>(ui_);
        InstallMeshGenerationDialogs();
        vmesh::MeshWorkArrays& w = vmesh::MeshWork();
        // Lengths are stored in metres: with the factor 100 set below, 0.5 must appear as 50.00
        // and 0.1 as 10.00. The angle has no length factor.
        w.MinAngle = 25, w.CircumRadius = 0.5f, w.MinCircumRadius = 0.1f;
        w.SmoothMeshFlag = true, w.BoundaryFrontPointFlag = false;
        w.StrUnit_LengthSymb = "[cm]", w.dblUnit_LengthFactor = 100, w.StrFormatDim = "0.00";
    }
    void TearDown() override {
        // The hooks are static and would outlive this fixture, so each one installed for the test
        // is cleared here.
        Clsmeshgeneration::GenerationSettingsDialog = nullptr;
        Clsmeshgeneration::GenerationTypeDialog = nullptr;
        Clsmeshgeneration::GridBasedDialog = nullptr;
    }
    plat::ScriptedInteraction ui_;
    std::unique_ptr<plat::ScopedInteraction> scope_;
};

TEST_F(GenerationDialog, ShowsAndStoresTheSettingsInTheUserUnit) {
    whenShown<frmGeneration>([](frmGeneration* d) {
        EXPECT_EQ(d->TxtInputData[0]->text().toStdString(), "25");
        EXPECT_EQ(d->TxtInputData[1]->text().toStdString(), "50.00");
        EXPECT_EQ(d->TxtInputData[2]->text().toStdString(), "10.00");
        EXPECT_TRUE(d->chkSmoothMesh->isChecked());
        EXPECT_EQ(d->layoutDirection(), Qt::RightToLeft);
        d->grab().save(QString::fromStdString((std::filesystem::temp_directory_path() / "frm_generation.png").string()));
        d->TxtInputData[0]->setText("30");
        d->TxtInputData[1]->setText("0.5");  // 0.5 cm
        d->chkBoundaryFrontPoint->setChecked(true);
        d->CmdOK->click();
    });
    // True means the dialog was closed with OK. The two type and grid calls further down use the
    // opposite sense, where true means cancelled.
    EXPECT_TRUE(Clsmeshgeneration::GenerationSettingsDialog());
    const vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    EXPECT_EQ(w.MinAngle, 30.0f);
    // The typed 0.5 is in cm, so it is divided by 100 and stored as 0.005 m. The untouched minimum
    // radius must survive the trip through its text, 10.00 back to 0.1.
    EXPECT_FLOAT_EQ(w.CircumRadius, 0.005f);
    EXPECT_FLOAT_EQ(w.MinCircumRadius, 0.1f);
    EXPECT_TRUE(w.BoundaryFrontPointFlag);
}

TEST_F(GenerationDialog, RefusedAnglesKeepTheDialogOpenAndCancelStoresNothing) {
    whenShown<frmGeneration>([this](frmGeneration* d) {
        for (const char* bad : {"180.5", "40", "abc"}) {
            // Cleared for each input, so that the count of one below belongs to this refusal
            // alone.
            ui_.clear();
            d->TxtInputData[0]->setText(bad);
            d->CmdOK->click();
            EXPECT_TRUE(d->isVisible()) << bad;
            ASSERT_EQ(ui_.messages().size(), 1u) << bad;
        }
        EXPECT_NE(ui_.messages()[0].text.find(""), std::string::npos);
        d->TxtInputData[0]->setText("40");
        ui_.clear();
        d->CmdOK->click();
        // The refusal of 40 has to name the limit 34 in its text.
        EXPECT_NE(ui_.messages()[0].text.find("34"), std::string::npos) << ui_.messages()[0].text;
        d->CmdCancel->click();
    });
    EXPECT_FALSE(Clsmeshgeneration::GenerationSettingsDialog());
    // The edits were made in the text boxes only, so after Cancel the work settings still hold the
    // values from SetUp.
    EXPECT_EQ(vmesh::MeshWork().MinAngle, 25.0f);
    EXPECT_EQ(vmesh::MeshWork().CircumRadius, 0.5f);
}

TEST_F(GenerationDialog, GenerationTypeChoice) {
    Clsmeshgeneration g;
    // a circular type shows as Delaunay and stays Delaunay when cancelled
    g.MeshGenerationType(MeshGenerationTypes::Circle_Trng);
    whenShown<frmGenerationType>([](frmGenerationType* d) {
        EXPECT_TRUE(d->OptElementType[5]->isChecked());
        d->grab().save(QString::fromStdString((std::filesystem::temp_directory_path() / "frm_generation_type.png").string()));
        d->CmdCancel->click();
    });
    EXPECT_TRUE(g.ShowGenerationType());
    // Even a cancelled dialog changes the type here: the circular type has been replaced by
    // Delaunay, the choice that was shown.
    EXPECT_EQ(g.MeshGenerationType(), MeshGenerationTypes::Delaunay);
    whenShown<frmGenerationType>([](frmGenerationType* d) {
        d->OptElementType[3]->click();
        d->CmdOK->click();
    });
    EXPECT_FALSE(g.ShowGenerationType());
    EXPECT_EQ(g.MeshGenerationType(), MeshGenerationTypes::GridBased_III);
    // OK without a click must return false as well and keep the type chosen in the previous run.
    whenShown<frmGenerationType>([](frmGenerationType* d) { d->CmdOK->click(); });  // unchanged choice
    EXPECT_FALSE(g.ShowGenerationType());
    EXPECT_EQ(g.MeshGenerationType(), MeshGenerationTypes::GridBased_III);
}

TEST_F(GenerationDialog, CartesianGrid) {
    Clsmeshgeneration g;
    // no grid yet: one interval of one length unit, shown in the user's unit
    int32_t nx = 0, ny = 0;
    // Entry 0 is unused in the coordinate arrays, so an array holding one value has no grid lines.
    std::vector<float> xs{0}, ys{0};
    whenShown<FrmGridBased>([](FrmGridBased* d) {
        EXPECT_TRUE(d->chkConstantDim[0]->isChecked());
        EXPECT_EQ(d->txtNElement[0]->text().toStdString(), "1");
        EXPECT_EQ(d->txtDElement[0]->text().toStdString(), "100.00");
        d->grab().save(QString::fromStdString((std::filesystem::temp_directory_path() / "frm_grid_based.png").string()));
        d->txtNElement[0]->setText("4");
        d->txtDElement[0]->setText("250");  // 2.5 m in cm
        // Two clicks raise the y count from 1 to 3, while its width stays at the default of one
        // metre.
        d->UpDownUp[1]->click();
        d->UpDownUp[1]->click();
        d->CmdOK->click();
    });
    EXPECT_FALSE(g.ShowGridBased(nx, xs, ny, ys, "[cm]", 100, "0.00"));
    ASSERT_EQ(nx, 4);
    // Four intervals need five grid lines, plus the unused entry 0. The lines lie at 0, 2.5, 5,
    // 7.5 and 10 m in entries 1 to 5.
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_FLOAT_EQ(xs[5], 10.0f);
    ASSERT_EQ(ny, 3);
    EXPECT_FLOAT_EQ(ys[4], 3.0f);
    // unequal widths open in table mode; a bad count keeps the dialog open; cancel leaves the grid
    std::vector<float> xs2{0, 0, 1, 3}, ys2 = ys;
    int32_t nx2 = 2, ny2 = ny;
    whenShown<FrmGridBased>([this](FrmGridBased* d) {
        EXPECT_FALSE(d->chkConstantDim[0]->isChecked());
        EXPECT_FALSE(d->txtNElement[0]->isEnabled());
        // The zero goes into the y count, since the x count is disabled in table mode.
        d->txtNElement[1]->setText("0");
        ui_.clear();
        d->CmdOK->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(ui_.messages().size(), 1u);
        d->CmdCancel->click();
    });
    EXPECT_TRUE(g.ShowGridBased(nx2, xs2, ny2, ys2, "[m]", 1, "0.00"));
    EXPECT_EQ(nx2, 2);
    EXPECT_EQ(xs2[3], 3.0f);
}

}  // namespace
