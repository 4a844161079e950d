// The missing-data dialog, driven by code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "analysis/splash/frm_project_check.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    // QApplication holds argc by reference and uses argv as long as it lives, so these have to be
    // static.
    static int argc = 1;
    static char name[] = "project_check_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

// Runs `act` on the dialog once it is shown.
void whenShown(const std::function<void(FrmProjectCheck*)>& act) {
    // The timer fires only when an event loop runs. It has to be set before check(), which blocks
    // in the dialog until a button or the close box ends it.
    QTimer::singleShot(0, [act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmProjectCheck*>(w); d && d->isVisible()) return act(d);
        FAIL() << "dialog not shown";
    });
}

class ProjectCheckDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        installProjectCheckDialog();
        dir_ = fs::temp_directory_path() /
               (std::string("project_check_dialog_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // These two files alone leave the grid data and the load data missing, the two entries the
        // first test expects in the list.
        std::ofstream(dir_ / "slab.PO1") << "Version 9\r\n1,16,0,0,0\r\n";  // grid beams
        std::ofstream(dir_ / "slab.AUF") << "x";
    }
    void TearDown() override {
        // The hook is static and would otherwise stay installed for later tests in the process.
        VORNAClass::ProjectCheckDialogHook = nullptr;
        fs::remove_all(dir_);
    }
    bool check(bool closing, std::string& list) {
        return VORNAClass::ShowProjectCheck(dir_.string() + "/", "slab", false, closing, list, false);
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_, so it is destroyed first and never outlives the object it refers to.
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
};

TEST_F(ProjectCheckDialogTest, OpeningHasNoCancelAndOkConfirms) {
    // Both start at the opposite of the expected value, so the test fails if the callback never
    // ran.
    bool cancelVisible = true, openSign = false;
    QString caption, listed;
    whenShown([&](FrmProjectCheck* d) {
        // The state is read while the dialog is open; after check() returns the test no longer
        // touches it.
        cancelVisible = d->CmdCancel->isVisible();
        openSign = d->PctProjectOpen[1]->isVisible() && !d->PctProjectOpen[0]->isVisible();
        caption = d->windowTitle();
        listed = d->txtProjectCheck->toPlainText();
        d->CmdOK->click();
    });
    std::string list;
    EXPECT_TRUE(check(false, list));
    EXPECT_FALSE(cancelVisible);
    EXPECT_TRUE(openSign);
    EXPECT_EQ(caption, QString::fromUtf8("فتح مشروع - [slab]"));
    EXPECT_EQ(listed, QString::fromUtf8("معطيات الشبكة\nمعطيات الأحمال\n"));
    EXPECT_EQ(ClsKalder::HelpTitle, "فتح مشروع");
}

TEST_F(ProjectCheckDialogTest, CloseBoxAndCancelRefuse) {
    whenShown([](FrmProjectCheck* d) { d->close(); });
    std::string list;
    EXPECT_FALSE(check(false, list));

    bool cancelVisible = false;
    whenShown([&](FrmProjectCheck* d) {
        cancelVisible = d->CmdCancel->isVisible();
        d->CmdCancel->click();
    });
    // With closing set, the cancel button is shown, and pressing it refuses just as the close box
    // does.
    EXPECT_FALSE(check(true, list));
    EXPECT_TRUE(cancelVisible);
}

TEST_F(ProjectCheckDialogTest, HelpShowsTheHelpText) {
    whenShown([](FrmProjectCheck* d) {
        // Help must leave the dialog open, or the click on OK would not confirm. Its message goes
        // to ui_, where the test reads it.
        d->cmdHelp->click();
        d->CmdOK->click();
    });
    std::string list;
    EXPECT_TRUE(check(true, list));
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "إغلاق مشروع");
    EXPECT_EQ(ui_.messages()[0].text,
              "من خلال هذه القائمة يتم عرض معطيات المشروع الغير موجودة. هذه المعطيات مطلوبة لإتمام الحسابات.");
}

}  // namespace
