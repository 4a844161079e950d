// A new project whose method wizard chooses the concrete design: the
// reinforcement dialog follows the wizard at once, through the program's own
// start-up and menus. Saved, it writes the reinforcement data with the
// dialog's defaults; cancelled, it writes none; without the design it does
// not appear.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "data_editor/core/global_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_wizard_design_test"); }

using User = vorna_test::ScriptedUser;

constexpr int kDesignRow = 5;  // "تصميم خرساني", item 6 of the option list

class WizardDesign : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_wizard_design", user_);
    }
    void TearDown() override { endShown(user_); }

    // A new single slab of the method option through the wizard, the design
    // checked when design; saved as NAME.PO1 in the root.
    void newProject(const std::string& name, int methodOption, bool design) {
        user_->then("frmWizard", [methodOption, design](QWidget* w) {
            auto press = [w](const QString& n) {
                auto* b = w->findChild<QAbstractButton*>(n);
                ASSERT_NE(b, nullptr) << n.toStdString();
                b->click();
            };
            press("optAnalysis0");
            press("cmdNext");
            press(QString("optMethod%1").arg(methodOption));
            press("cmdNext");
            press("cmdNext");
            auto* list = w->findChild<QListWidget*>("lstOptions");
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->item(kDesignRow)->text().toStdString(), "تصميم خرساني");
            list->item(kDesignRow)->setCheckState(design ? Qt::Checked : Qt::Unchecked);
            press("cmdSaveAs");
        });
        const fs::path header = root_ / (name + ".PO1");
        user_->then("QFileDialog", [header](QWidget* w) {
            auto* f = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(f, nullptr);
            f->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(header.string()));
            static_cast<QDialog*>(f)->accept();
        });
    }
    std::unique_ptr<User> user_;
};

}  // namespace

// Saved as shown: the seven lines of the defaults (EC 2, C 40/50 = 40, BSt 500
// = 500, covers 5, 5, 6, 6 cm), the item checked; the project reopens with them.
TEST_F(WizardDesign, SavingTheDialogThatFollowsWritesItsDefaults) {
    for (int method : {0, 1, 4}) {  // conventional, subgrade, modulus of compressibility
        SCOPED_TRACE(method);
        const std::string name = "DESIGN" + std::to_string(method);
        newProject(name, method, true);
        std::string code;
        user_->then("frmRft", [&code](QWidget* d) {
            auto* list = d->findChild<QComboBox*>("cmbDesignCode");
            ASSERT_NE(list, nullptr);
            code = list->currentText().toStdString();
            d->findChild<QAbstractButton*>("cmdSave")->click();
        });
        triggerItem("mnuNewProject");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_EQ(code, "EC 2");
        ASSERT_EQ(G::Proda, name);
        EXPECT_EQ(kalfiles::readMethodHeader((root_ / (name + ".PO1")).string()).flags[kalfiles::FlagConcreteDesign], 1);
        const fs::path p23 = root_ / (name + ".P23");
        ASSERT_TRUE(fs::exists(p23)) << user_->all();
        const kalfiles::ReinforcementData d = kalfiles::readReinforcementData(p23.string());
        EXPECT_EQ(d.DesignCode, "EC 2");
        EXPECT_EQ(d.Fck, 40);
        EXPECT_EQ(d.Fyk, 500);
        EXPECT_EQ(d.D1x, 5);
        EXPECT_EQ(d.D2x, 5);
        EXPECT_EQ(d.D1y, 6);
        EXPECT_EQ(d.D2y, 6);
        EXPECT_TRUE(window_->isChecked("MnuRft"));
        startAnew();
        open(root_ / (name + ".PO1"));
        EXPECT_EQ(G::Proda, name);
        EXPECT_TRUE(window_->isChecked("MnuRft")) << "the data saved are found again";
        startAnew();
    }
}

// Cancelled: nothing written, the item unchecked; the project's check on
// closing still names the reinforcement data.
TEST_F(WizardDesign, CancellingTheDialogWritesNothing) {
    newProject("CANCEL", 0, true);
    user_->then("frmRft", [](QWidget* d) { d->findChild<QAbstractButton*>("CmdCancel")->click(); });
    triggerItem("mnuNewProject");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_FALSE(fs::exists(root_ / "CANCEL.P23"));
    EXPECT_FALSE(window_->isChecked("MnuRft"));
}

// Without the design no reinforcement dialog follows the wizard.
TEST_F(WizardDesign, WithoutTheDesignNoDialogFollows) {
    newProject("PLAIN", 0, false);
    triggerItem("mnuNewProject");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_FALSE(user_->saw("frmRft")) << user_->all();
    EXPECT_FALSE(fs::exists(root_ / "PLAIN.P23"));
}
