// The forms of the data dialogs library driven by code: each member's OK and
// Cancel, the wizard through its buttons, the pile groups editor; screenshots
// when VORNA_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>

#include "data_dialogs/forms/cls_data_lib.h"
#include "files/codecs/method_files.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"

using namespace datalib;
namespace fs = std::filesystem;

namespace {

void shot(QWidget& w, const char* name) {
    const char* dir = std::getenv("VORNA_SCREENSHOT_DIR");
    if (!dir) return;
    w.adjustSize();
    w.grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

void click(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

void type(QDialog& d, const char* name, const char* text) {
    auto* e = d.findChild<QLineEdit*>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setText(QString::fromUtf8(text));
}

class Forms : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "forms_data_lib_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives until exit
        }
    }
    void SetUp() override { plat::setSettingsStore(&store_); }
    void TearDown() override {
        setModalRunner({});
        plat::setSettingsStore(nullptr);
    }
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    ClsDataLib lib_;
};

}  // namespace

TEST_F(Forms, SmallDialogsOkAndCancel) {
    setModalRunner([](QDialog& d) {
        EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
        shot(d, d.objectName().toUtf8().constData());
        click(d, "cmdOK");
        return d.result();
    });
    float J = 0, I = 0, h = 0, b = 0;
    EXPECT_FALSE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, "0.00", "[m4]", 1));
    EXPECT_NEAR(J, 0.031787, 1e-6);
    EXPECT_NEAR(I, 0.052083, 1e-6);
    float a = 5, c = 5, dl = 5, x = 5, y = 5;
    EXPECT_FALSE(lib_.LoadingFormula(a, c, dl, x, y, "أحمال خطية", "[m]", "[kN]"));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(dl, 0);
    float tk = 0.5f, tf = 1.2345f;
    std::string flag = "N";
    EXPECT_FALSE(lib_.GetFoundationDepth(2, tk, tf, flag, "[m]", 1, "0.00"));
    EXPECT_FLOAT_EQ(tf, 1.23f);  // as shown
    float gb = 24.5f;
    EXPECT_FALSE(lib_.GetUnitWeight("خرسانة البلاطة", gb, "[kN/m3]", 1));
    EXPECT_EQ(gb, 24.5f);
    float gp = 25, ep = 3e7f;
    EXPECT_FALSE(lib_.GetPileMaterial(gp, ep, "[kN/m3]", 1, "[kN/m2]", 1));
    EXPECT_EQ(ep, 3e7f);
    bool dist = true;
    EXPECT_FALSE(lib_.GetDistributingColumnLoad(dist));
    EXPECT_TRUE(dist);

    // A refused box keeps the window open; Cancel then leaves everything.
    setModalRunner([](QDialog& d) {
        type(d, "TxtTF", "-3");
        click(d, "cmdOK");
        EXPECT_NE(d.result(), QDialog::Accepted);
        click(d, "CmdCancel");
        return d.result();
    });
    EXPECT_TRUE(lib_.GetFoundationDepth(2, tk, tf, flag, "[m]", 1, "0.00"));
    EXPECT_FLOAT_EQ(tf, 1.23f);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

// The picture part: shown at first (never stored), its state kept after Less; a
// missing picture file leaves the picture disabled.
TEST_F(Forms, MoreLessStateIsKeptPerForm) {
    bool seen = false;
    setModalRunner([&](QDialog& d) {
        auto* pct = d.findChild<QLabel*>("PctPicture");
        EXPECT_NE(pct, nullptr);
        if (!pct) return 0;
        EXPECT_EQ(pct->isVisibleTo(&d), !seen);
        EXPECT_FALSE(pct->isEnabled());  // no picture files beside the test
        if (!seen) click(d, "cmdMoreLess");
        seen = true;
        click(d, "CmdCancel");
        return d.result();
    });
    bool dist = false;
    EXPECT_TRUE(lib_.GetDistributingColumnLoad(dist));
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kLibraryAppTitle, "Load distributing Form", "More State", "True"), "False");
    EXPECT_TRUE(lib_.GetDistributingColumnLoad(dist));
}

TEST_F(Forms, WizardThroughItsButtons) {
    const fs::path dir = fs::temp_directory_path() / ("forms_wizard_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    kalfiles::writeMethodHeader((dir / "OLD.PO1").string(), kalfiles::MethodHeaderData{});
    std::string proda = "OLD", data = dir.string() + "/";
    bool isolated = true;
    int32_t isym = 1, shws = 1;
    std::array<int16_t, 13> flags{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    setModalRunner([](QDialog& d) {
        EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
        shot(d, "frmWizard_0");
        click(d, "cmdNext");
        d.findChild<QRadioButton*>("optMethod4")->click();
        d.findChild<QRadioButton*>("optSource1")->click();
        shot(d, "frmWizard_1");
        click(d, "cmdNext");
        click(d, "cmdNext");
        EXPECT_EQ(d.findChild<QStackedWidget*>()->currentIndex(), 3);
        d.findChild<QCheckBox*>("chkSelectAll")->click();
        shot(d, "frmWizard_3");
        click(d, "cmdSave");
        return d.result();
    });
    EXPECT_FALSE(lib_.ShowMethodWizard(proda, data, isolated, isym, shws, flags));
    EXPECT_EQ(shws, 5);
    EXPECT_EQ(flags[kalfiles::FlagPiledRaft], 2);  // select-all leaves the dimmed piles of method 5 out
    EXPECT_EQ(kalfiles::readMethodHeader((dir / "OLD.PO1").string()).MethodNo, 5);

    setModalRunner([](QDialog& d) {
        d.findChild<QRadioButton*>("optAnalysis2")->click();
        click(d, "cmdNext");
        shot(d, "frmWizard_4");
        click(d, "cmdCancel");
        return d.result();
    });
    EXPECT_TRUE(lib_.ShowMethodWizard(proda, data, isolated, isym, shws, flags));
    EXPECT_TRUE(isolated);
    fs::remove_all(dir);
}

TEST_F(Forms, PileGroupsEditorChecksAndHandsBack) {
    PileGroupArrays a;
    a.NPG = 1;
    a.Nz = {0, 1};
    a.CalculationAccording = {0, 1};
    a.Pz = {"", "P1"};
    a.D = {0, 0.9f};
    a.Df = {0, 0.9f};
    a.QSSU = {0, 17.5f};
    a.CUU = a.SIG = a.SIG1 = a.SIGGR = {0, 0};
    a.L1 = {{0, 0}, {0, 3.0f}};
    a.Tau = a.Cu = {{0, 0}, {0, 0}};
    a.Qss = {{0, 0}, {0, 7.0f}};
    a.SkinFrictionInput = {{0, 0}, {0, 1}};
    setModalRunner([](QDialog& d) {
        EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
        shot(d, "frmPileGroups");
        type(d, "txtD", "0.05");
        click(d, "cmdOK");
        EXPECT_NE(d.result(), QDialog::Accepted);
        type(d, "txtD", "1.1");
        click(d, "cmdInsertLayer");
        type(d, "txtL1", "4");
        click(d, "cmdOK");
        return d.result();
    });
    EXPECT_FALSE(lib_.GetPileGroups("", "", "", -1, a, PileUnits{}));
    EXPECT_FLOAT_EQ(a.D[1], 1.1f);
    EXPECT_EQ(a.Nz[1], 2);
    EXPECT_FLOAT_EQ(a.L1[2][1], 4.0f);
    EXPECT_EQ(a.L1[1][1], 3.0f);
}
