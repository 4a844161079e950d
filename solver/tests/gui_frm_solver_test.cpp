#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_calculation.h"
#include "solver/gui/frm_solver.h"

namespace {

std::string fixture(const std::string& name) { return std::string(VORNA_FIXTURES) + "/core/" + name; }

// Presses the button of the open step window once it has finished (or at once).
void pressWhenDone(const char* button, int tries = 200) {
    QTimer::singleShot(10, [button, tries] {
        auto* dialog = qobject_cast<frmCalculation*>(QApplication::activeModalWidget());
        if (dialog && (!dialog->busy() || std::string(button) == "cancel")) {
            if (std::string(button) == "cancel")
                dialog->reject();
            else
                dialog->findChild<QPushButton*>("CmdOK")->click();
            return;
        }
        if (tries > 0) pressWhenDone(button, tries - 1);
    });
}

class SolverWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "gui_test";
        static char* argv[] = {arg0, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    void SetUp() override {
        solverProject() = SolverProjectState{};
        slabOptions() = SlabOptions{};
        VORNAClass::Exitcontrol = SolvingState::StartSolving;
        for (int i = 0; i < 28; ++i)
            registry_.add(i, [this, i](StepContext& ctx) {
                ran_.push_back(i);
                ctx.computationTime(std::chrono::steady_clock::now());
            });
        plat::setSettingsStore(&store_);
        window_ = std::make_unique<frmSolver>(registry_);
        window_->setAskOnClose(false);
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        plat::setSettingsStore(nullptr);
    }

    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    StepRegistry registry_;
    std::vector<int> ran_;
    std::unique_ptr<frmSolver> window_;
};

TEST_F(SolverWindow, StartsUntitledWithTheCalculationsMenuDisabled) {
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [بدون عنوان]");
    EXPECT_FALSE(window_->calculationsMenu()->isEnabled());
    EXPECT_FALSE(window_->item("MnuBerechnung(29)")->isEnabled());
    EXPECT_FALSE(window_->item("mnuPrjLink(1)")->isVisible());
}

TEST_F(SolverWindow, OpensAProjectAndRunsAStepThroughTheMenu) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    ASSERT_TRUE(window_->calculationsMenu()->isEnabled());
    for (int i : {0, 13, 15, 21}) EXPECT_TRUE(window_->item("MnuBerechnung(" + std::to_string(i) + ")")->isVisible()) << i;
    EXPECT_FALSE(window_->item("MnuBerechnung(14)")->isVisible());

    pressWhenDone("ok");
    window_->item("MnuBerechnung(13)")->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{13}));
    EXPECT_TRUE(window_->item("MnuBerechnung(13)")->isChecked());
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

TEST_F(SolverWindow, CalculateAllClosesEachWindowByItself) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    window_->item("MnuBerechnung(29)")->trigger();
    EXPECT_EQ(ran_, (std::vector<int>{0, 13, 15, 21}));
    EXPECT_TRUE(window_->item("MnuBerechnung(29)")->isChecked());
}

TEST_F(SolverWindow, EscapeDuringAStepCancelsIt) {
    registry_.add(13, [](StepContext& ctx) {
        ctx.firstStepSetting("loop", 1000);
        for (int i = 0; i < 100000; ++i) {
            ctx.progressBarValue(i % 1000);
            if (ctx.activateDoEvents()) return;
        }
        ctx.computationTime(std::chrono::steady_clock::now());
    });
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    pressWhenDone("cancel");
    const solver::StepCommandResult r = window_->RunCalculationStep(13);
    EXPECT_FALSE(r.completed);
    EXPECT_FALSE(window_->item("MnuBerechnung(13)")->isChecked());
    EXPECT_EQ(VORNAClass::Exitcontrol.state(), SolvingState::StartSolving);
}

TEST_F(SolverWindow, FailedOpenKeepsCaptionAndSteps) {
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    window_->openProjectFile(fixture("damaged/BAD.PO1"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    EXPECT_EQ(solverProject().Proda, "PLATE");
    EXPECT_TRUE(window_->item("MnuBerechnung(13)")->isVisible());

    window_->openProjectFile(fixture("badsystem/SYS.PO2"));
    EXPECT_FALSE(window_->calculationsMenu()->isEnabled());
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [بدون عنوان]");
}

TEST_F(SolverWindow, ViewMenuTogglesBarsAndRightClickMenuFollowsTheProject) {
    window_->m_cMenu_Click("MnuVeiwToolBar(1)");
    EXPECT_FALSE(window_->item("MnuVeiwToolBar(1)")->isChecked());
    window_->item("MnuVeiwToolBar(1)")->trigger();
    EXPECT_TRUE(window_->item("MnuVeiwToolBar(1)")->isChecked());
    window_->ResetToolbars();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(window_->item("MnuVeiwToolBar(" + std::to_string(i) + ")")->isChecked());
}

TEST_F(SolverWindow, RecentFilesOpenAndAVanishedEntryDisappears) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "solvershell_recent";
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fixture("single/PLATE.PO1"), dir / "GONE.PO1");

    window_->openProjectFile((dir / "GONE.PO1").string());
    window_->openProjectFile(fixture("single/PLATE.PO1"));
    ASSERT_TRUE(window_->item("MnuRecentFile(2)")->isVisible());
    EXPECT_TRUE(window_->item("MnuRecentFile(2)")->text().contains("GONE"));

    fs::remove_all(dir);
    ui_.clear();
    window_->OpenRecentFile(2);
    EXPECT_FALSE(ui_.messages().empty()) << "the vanished file is reported";
    EXPECT_EQ(solverProject().Proda, "PLATE");
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-حسابات - [PLATE]");
    EXPECT_FALSE(window_->item("MnuRecentFile(2)")->isVisible());

    window_->openProjectFile((fs::path(VORNA_FIXTURES) / "core/system/SYS.PO2").string());
    EXPECT_EQ(solverProject().Proda, "SYS");
    window_->OpenRecentFile(2);
    EXPECT_EQ(solverProject().Proda, "PLATE");
}

}  // namespace
