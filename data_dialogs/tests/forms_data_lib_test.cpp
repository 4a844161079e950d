// The forms of the data dialogs library driven by code: each member's OK and
// Cancel, the wizard through its buttons, the pile groups editor; screenshots
// when VORNA_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <filesystem>
#include <fstream>
#include <map>

#include "common/ui/kalder_ui.h"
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
    EXPECT_EQ(tf, 1.2345f);  // untouched: as stored, though shown as 1.23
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
    EXPECT_EQ(tf, 1.2345f);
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
    EXPECT_EQ(flags[kalfiles::FlagPiledRaft], 1);  // method 5 takes piles: select-all checks them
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

namespace {

PileGroupArrays threeGroups() {
    PileGroupArrays a;
    a.NPG = 3;
    a.Nz = {0, 1, 2, 1};
    a.CalculationAccording = {0, 1, 1, 2};
    a.Pz = {"", "A", "B", "C"};
    a.D = {0, 0.9f, 1.0f, 1.2f};
    a.Df = {0, 0.9f, 1.0f, 1.2f};
    a.QSSU = {0, 17.5f, 10, 0};
    a.CUU = {0, 0, 0, 0};
    a.SIG = a.SIG1 = a.SIGGR = {0, 0, 0, 3};
    a.L1 = {{0, 0, 0, 0}, {0, 3.0f, 2.0f, 4.0f}, {0, 0, 5.0f, 0}};
    a.Tau = {{0, 0, 0, 0}, {0, 0, 0, 0.05f}, {0, 0, 0, 0}};
    a.Cu = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    a.Qss = {{0, 0, 0, 0}, {0, 7.0f, 8.0f, 0}, {0, 0, 9.0f, 0}};
    a.SkinFrictionInput = {{0, 0, 0, 0}, {0, 1, 1, 2}, {0, 0, 1, 0}};
    return a;
}

QString frameTitle(QDialog& d, const char* name) {
    auto* f = d.findChild<QGroupBox*>(name);
    return f ? f->title() : QString("(no %1)").arg(name);
}

}  // namespace

// The pile groups editor as the data editor opens it: Insert on group 1 of 3
// gives group 2 of 4, Copy puts the current group (as typed) after it, Copy
// and Insert of a layer likewise, deleting a layer asks, and the frames carry
// the page numbers in the editor's own wording.
TEST_F(Forms, PileGroupCommandsWorkAfterTheCurrentPage) {
    PileGroupArrays a = threeGroups();
    setModalRunner([this](QDialog& d) {
        EXPECT_EQ(frameTitle(d, "fraPiles"), QStringLiteral("رقم نموذج الخوازيق 1 من 3 نماذج الخوازيق: "));
        EXPECT_EQ(frameTitle(d, "fraSoilLayers"), QStringLiteral("طبقة رقم 1 من 1 طبقات:"));
        click(d, "cmdInsertPile");
        EXPECT_EQ(d.findChild<QScrollBar*>("HSbSec")->value(), 2);
        EXPECT_EQ(d.findChild<QScrollBar*>("HSbSec")->maximum(), 4);
        EXPECT_EQ(frameTitle(d, "fraPiles"), QStringLiteral("رقم نموذج الخوازيق 2 من 4 نماذج الخوازيق: "));
        EXPECT_EQ(d.findChild<QLineEdit*>("txtPz")->text(), QStringLiteral("P2"));
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdDeleteLayer")->isEnabled());
        // the new group 2, as typed, copied after it: group 3 of 5, current
        type(d, "txtD", "1.3");
        type(d, "txtDf", "1.3");
        type(d, "txtL1", "2.5");
        click(d, "CmdCopyPile");
        EXPECT_EQ(d.findChild<QScrollBar*>("HSbSec")->value(), 3);
        EXPECT_EQ(frameTitle(d, "fraPiles"), QStringLiteral("رقم نموذج الخوازيق 3 من 5 نماذج الخوازيق: "));
        EXPECT_EQ(d.findChild<QLineEdit*>("txtD")->text(), QStringLiteral("1.3"));
        // a copy of layer 1 after it; layer 1 stays on screen
        type(d, "txtL1", "2.75");
        click(d, "CmdCopyLayer");
        EXPECT_EQ(frameTitle(d, "fraSoilLayers"), QStringLiteral("طبقة رقم 1 من 2 طبقات:"));
        EXPECT_EQ(d.findChild<QLineEdit*>("txtL1")->text(), QStringLiteral("2.75"));
        // a new layer after layer 1: layer 2 of 3, the copy moves to 3
        click(d, "cmdInsertLayer");
        EXPECT_EQ(frameTitle(d, "fraSoilLayers"), QStringLiteral("طبقة رقم 2 من 3 طبقات:"));
        type(d, "txtL1", "1.5");
        // deleting a layer asks; No keeps it
        ui_.expect(plat::vbNo);
        click(d, "cmdDeleteLayer");
        EXPECT_EQ(ui_.messages().size(), 1u);
        if (!ui_.messages().empty()) {
            EXPECT_EQ(ui_.messages().back().text, "هل تريد بالتأكيد حذف الطبقة رقم  2 ؟");
            EXPECT_EQ(ui_.messages().back().title, "حذف طبقة");
        }
        EXPECT_EQ(frameTitle(d, "fraSoilLayers"), QStringLiteral("طبقة رقم 2 من 3 طبقات:"));
        // Yes on layer 3 (the copy): layer 2 becomes current
        d.findChild<QScrollBar*>("VSbSec")->setValue(3);
        ui_.expect(plat::vbYes);
        click(d, "cmdDeleteLayer");
        EXPECT_EQ(frameTitle(d, "fraSoilLayers"), QStringLiteral("طبقة رقم 2 من 2 طبقات:"));
        EXPECT_EQ(d.findChild<QLineEdit*>("txtL1")->text(), QStringLiteral("1.5"));
        click(d, "cmdOK");
        return d.result();
    });
    ASSERT_FALSE(lib_.GetPileGroups("", "", "", -1, a, PileUnits{}));
    ASSERT_EQ(a.NPG, 5);
    EXPECT_EQ(a.Pz[1], "A");
    EXPECT_EQ(a.Pz[2], "P2");
    EXPECT_EQ(a.Pz[3], "P2");  // the copy of group 2
    EXPECT_EQ(a.Pz[4], "B");
    EXPECT_EQ(a.Pz[5], "C");
    EXPECT_FLOAT_EQ(a.D[2], 1.3f);
    EXPECT_FLOAT_EQ(a.D[3], 1.3f);
    EXPECT_FLOAT_EQ(a.L1[1][2], 2.5f);
    ASSERT_EQ(a.Nz[3], 2);
    EXPECT_FLOAT_EQ(a.L1[1][3], 2.75f);
    EXPECT_FLOAT_EQ(a.L1[2][3], 1.5f);
    EXPECT_EQ(a.Nz[4], 2);
    EXPECT_FLOAT_EQ(a.L1[2][4], 5.0f);
}

// The editor's texts as the library gives them, and its help.
TEST_F(Forms, PileGroupEditorTextsAndHelp) {
    PileGroupArrays a = threeGroups();
    QString popup;
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { popup = text; });
    setModalRunner([](QDialog& d) {
        const std::pair<const char*, const char*> buttons[] = {
            {"CmdCopyLayer", "&نسخ طبقة"}, {"cmdInsertLayer", "ا&دراج طبقة"}, {"cmdDeleteLayer", "&حذف طبقة"},
            {"CmdCopyPile", "نسخ ن&موذج خوازيق"}, {"cmdInsertPile", "ادراج نموذج &خوازيق"},
            {"CmdDeletePile", "حذف &نموذج خوازيق"}};
        for (const auto& [name, text] : buttons) {
            auto* b = d.findChild<QPushButton*>(name);
            EXPECT_NE(b, nullptr) << name;
            if (b) {
                EXPECT_EQ(b->text(), QString::fromUtf8(text)) << name;
            }
        }
        EXPECT_EQ(d.findChild<QCheckBox*>("chkTable45")->text(),
                  QStringLiteral("قيم الجدول 4 أو 5 من المواصفات الألمانية DIN 4014 يتم أخذها في الاعتبار"));
        EXPECT_EQ(d.findChild<QCheckBox*>("chkTable12")->text(),
                  QStringLiteral("قيم الجدول 1 أو 2 من المواصفات الألمانية DIN 4014 يتم أخذها في الاعتبار"));
        // the pages are turned by a horizontal bar (groups) and a vertical one
        // (layers); each page caption is shown once, on its frame
        auto* groups = d.findChild<QScrollBar*>("HSbSec");
        auto* layers = d.findChild<QScrollBar*>("VSbSec");
        EXPECT_TRUE(groups && groups->orientation() == Qt::Horizontal);
        EXPECT_TRUE(layers && layers->orientation() == Qt::Vertical);
        // the layer bar beside the layer frame, the group bar below it, both in the group frame
        auto* groupFrame = d.findChild<QGroupBox*>("fraPiles");
        auto* layerFrame = d.findChild<QGroupBox*>("fraSoilLayers");
        if (groups && layers && groupFrame && layerFrame) {
            d.show();
            QApplication::processEvents();
            EXPECT_EQ(layers->parentWidget(), groupFrame);
            EXPECT_EQ(groups->parentWidget(), groupFrame);
            EXPECT_FALSE(layerFrame->geometry().intersects(layers->geometry()));
            EXPECT_GE(groups->geometry().top(), layerFrame->geometry().bottom());
        }
        for (const char* frame : {"fraPiles", "fraSoilLayers"}) {
            const QString title = frameTitle(d, frame);
            EXPECT_FALSE(title.isEmpty()) << frame;
            for (QLabel* l : d.findChildren<QLabel*>())
                EXPECT_NE(l->text(), title) << frame << " caption shown twice";
        }
        EXPECT_EQ(frameTitle(d, "fraLayerSoilData"), QStringLiteral("معطيات تقنية-أرضية للطبقة:"));
        EXPECT_EQ(frameTitle(d, "frmSoilDataUnderPile"), QStringLiteral("معطيات التربة أسفل ارتكاز الخازوق: "));
        EXPECT_EQ(d.findChild<QRadioButton*>("optSoilUnderPile0")->text(),
                  QStringLiteral("مقاومة التربة من اختبار المخروط أسفل ارتكاز الخازوق"));
        EXPECT_EQ(d.findChild<QRadioButton*>("optSoilUnderPile1")->text(),
                  QStringLiteral("التماسك الغير محصور أسفل ارتكاز الخازوق"));
        const std::pair<const char*, const char*> symbols[] = {{"Label1", "L1"},     {"lblTauS", "Tau"},
                                                               {"lblQss", "qs"},      {"lblCu", "Cu"},
                                                               {"lblSigs", "Sig"},    {"lblSig1s", "Sig1"},
                                                               {"lblSigGrs", "SigGr"}, {"Label17", "D"},
                                                               {"Label10", "Df"}};
        for (const auto& [name, text] : symbols) {
            auto* l = d.findChild<QLabel*>(name);
            EXPECT_NE(l, nullptr) << name;
            if (l) {
                EXPECT_EQ(l->text(), QString::fromUtf8(text)) << name;
            }
        }
        EXPECT_EQ(d.findChild<QLineEdit*>("txtL1")->maxLength(), 20);
        shot(d, "frmPileGroups_texts");
        click(d, "cmdHelp");
        click(d, "CmdCancel");
        return d.result();
    });
    EXPECT_TRUE(lib_.GetPileGroups("", "", "", -1, a, PileUnits{}));
    ClsKalderUi::setHelpPopupShower({});
    EXPECT_EQ(ClsKalder::HelpText, "من خلال هذه القائمة، يتم تحديد طبقات التربة وقطر الخازوق\rلنماذج الخوازيق Npg.");
    EXPECT_FALSE(popup.isEmpty());
    EXPECT_EQ(a.NPG, 3);
}

// The T/L girder: "الناتج" shows frmGirderResult with every value and the
// web width, and its help text; OK hands back the replacement girder.
TEST_F(Forms, GirderResultWindowShowsTheReplacementGirder) {
    QString popup;
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { popup = text; });
    bool resultShown = false;
    setModalRunner([&](QDialog& d) {
        if (d.objectName() == "frmGirderResult") {
            resultShown = true;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("نتائج"));
            EXPECT_EQ(frameTitle(d, "fraGirderResult"), QStringLiteral("نتائج:"));
            // the defaults: T girder, case (1), 0.5 m web and slab, span 5 m
            const std::pair<const char*, const char*> values[] = {
                {"lblEffectiveSpanValue", "5.00"},           {"lblEffectiveFlangeValue", "1.50"},
                {"lblMomentSlabValue", "0.067708"},          {"lblInertiaReplacementValue", "0.052083"},
                {"lblTorsionReplacementValue", "0.031787"}, {"lblReplacementHValue", "1.08"},
                {"lblRibWidthValue", "0.50"}};
            for (const auto& [name, text] : values) {
                auto* l = d.findChild<QLabel*>(name);
                EXPECT_NE(l, nullptr) << name;
                if (l) {
                    EXPECT_EQ(l->text(), QString::fromUtf8(text)) << name;
                }
            }
            EXPECT_EQ(d.findChild<QLabel*>("lblRibWidth")->text(), QStringLiteral("عرض العصب"));
            EXPECT_EQ(d.findChild<QLabel*>("lblRibWidthUnit")->text(), QStringLiteral("[m]"));
            EXPECT_EQ(d.findChild<QLabel*>("lblMomentSlabUnit")->text(), QStringLiteral("[m4]"));
            shot(d, "frmGirderResult");
            click(d, "cmdHelp");
            EXPECT_EQ(ClsKalder::HelpText, "ثُظهر القائمة أبعاد العصب البديل.");
            click(d, "cmdOK");
            return d.result();
        }
        EXPECT_EQ(d.objectName(), "frmGirderData");
        click(d, "cmdResult");
        EXPECT_TRUE(d.isVisible() || d.result() == 0);  // the input window stays open
        click(d, "cmdOK");
        return d.result();
    });
    float J = 0, I = 0, h = 0, b = 0;
    EXPECT_FALSE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, "0.00", "[m4]", 1));
    ClsKalderUi::setHelpPopupShower({});
    EXPECT_TRUE(resultShown);
    EXPECT_FALSE(popup.isEmpty());
    EXPECT_NEAR(J, 0.031787, 1e-6);
    EXPECT_NEAR(b, 0.5, 1e-6);
}

// F1 anywhere on the method wizard opens its help topic, as the Help button does.
TEST_F(Forms, F1OnTheMethodWizardOpensItsHelp) {
    const fs::path dir = fs::temp_directory_path() / ("forms_wizard_help_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    kalfiles::writeMethodHeader((dir / "OLD.PO1").string(), kalfiles::MethodHeaderData{});
    const std::string savedFile = ClsKalder::AppHelpFile;
    const VORNAPrograms savedProgram = ClsKalder::VORNAProg;
    ClsKalder::VORNAProg = VORNAPrograms::VORNAData;
    ClsKalder::AppHelpFile = (dir / "vorna.chm").string();
    const std::string page = BasGlobal::HelpPagePath(
        BasGlobal::HelpTopicAddress(ClsKalder::AppHelpFile, "5_1", static_cast<int>(VORNAPrograms::VORNAData)));
    ASSERT_FALSE(page.empty());
    fs::create_directories(fs::path(page).parent_path());
    std::ofstream(page) << "<html></html>";
    std::vector<std::string> opened;
    ClsKalderUi::setHelpOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    std::string proda = "OLD", data = dir.string() + "/";
    bool isolated = true;
    int32_t isym = 1, shws = 1;
    std::array<int16_t, 13> flags{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    setModalRunner([&](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        EXPECT_EQ(opened.size(), 1u);
        click(d, "cmdNext");
        QTest::keyClick(d.findChild<QRadioButton*>("optMethod4"), Qt::Key_F1);  // from a control on a later page
        EXPECT_EQ(opened.size(), 2u);
        click(d, "cmdCancel");
        return d.result();
    });
    EXPECT_TRUE(lib_.ShowMethodWizard(proda, data, isolated, isym, shws, flags));
    ClsKalderUi::setHelpOpener({});
    ClsKalder::AppHelpFile = savedFile;
    ClsKalder::VORNAProg = savedProgram;
    for (const std::string& p : opened) EXPECT_EQ(fs::path(p), fs::path(page));
    EXPECT_TRUE(ui_.messages().empty());
    fs::remove_all(dir);
}

// The T/L girder window: Enter in a box moves on to the next enabled box (to
// "الناتج" at the end of its road) and never closes the window; Esc opens the
// help and leaves the window open.
TEST_F(Forms, GirderWindowEnterMovesOnAndEscapeOpensHelp) {
    const fs::path dir = fs::temp_directory_path() / ("forms_girder_keys_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string savedFile = ClsKalder::AppHelpFile;
    const VORNAPrograms savedProgram = ClsKalder::VORNAProg;
    ClsKalder::VORNAProg = VORNAPrograms::VORNAData;
    ClsKalder::AppHelpFile = (dir / "vorna.chm").string();
    const std::string page = BasGlobal::HelpPagePath(
        BasGlobal::HelpTopicAddress(ClsKalder::AppHelpFile, "5_4_4_1", static_cast<int>(VORNAPrograms::VORNAData)));
    ASSERT_FALSE(page.empty());
    fs::create_directories(fs::path(page).parent_path());
    std::ofstream(page) << "<html></html>";
    int helped = 0;
    ClsKalderUi::setHelpOpener([&](const QUrl&) { return ++helped, true; });
    struct Case {
        const char* state;  // "T" inner girder, "L" edge girder, "+given" flange widths given, "+3" support region
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"T", "txth_w", "txth_f"},           {"T", "txth_f", "txtb_w"},
        {"T", "txtb_w", "txtl_1"},           {"T", "txtl_1", "cmdResult"},
        {"T+3", "txtl_1", "txtL_2"},         {"T+3", "txtL_2", "cmdResult"},
        {"T+given", "txtb_w", "txtb_eff1"},  {"T+given", "txtb_eff1", "txtb_eff2"},
        {"T+given", "txtb_eff2", "cmdResult"}, {"L+given", "txtb_eff1", "cmdResult"},
    };
    setModalRunner([&](QDialog& d) {
        d.show();
        for (const Case& c : cases) {
            const std::string state = c.state;
            d.findChild<QRadioButton*>(state[0] == 'T' ? "optGirderType1" : "optGirderType0")->click();
            auto* given = d.findChild<QCheckBox*>("chkFlangedefinition");
            if (given->isChecked() != (state.find("given") != std::string::npos)) given->click();
            if (!given->isChecked())
                d.findChild<QRadioButton*>(state.find("+3") != std::string::npos ? "optSectionLocation2"
                                                                                   : "optSectionLocation0")
                    ->click();
            auto* box = d.findChild<QLineEdit*>(c.from);
            EXPECT_TRUE(box->isEnabled()) << c.state << " " << c.from;
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << c.state << " " << c.from << ": Enter closed the window";
            EXPECT_EQ(d.result(), 0);
            QWidget* focus = d.focusWidget();
            EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), c.to) << c.state << " " << c.from;
        }
        QTest::keyClick(d.findChild<QLineEdit*>("txth_w"), Qt::Key_Escape);
        EXPECT_EQ(helped, 1);
        EXPECT_TRUE(d.isVisible()) << "Esc closed the window";
        click(d, "CmdCancel");
        return d.result();
    });
    float J = 7, I = 7, h = 7, b = 7;
    EXPECT_TRUE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, "0.00", "[m4]", 1));
    EXPECT_EQ(J, 7);
    ClsKalderUi::setHelpOpener({});
    ClsKalder::AppHelpFile = savedFile;
    ClsKalder::VORNAProg = savedProgram;
    fs::remove_all(dir);
}

// The pile groups editor: Enter in a box moves on along the chain of its boxes;
// a next box that is off sends the focus to "إرسال إلى إكسل"; Enter never closes.
TEST_F(Forms, PileGroupsEnterMovesOnAlongTheChain) {
    PileGroupArrays a = threeGroups();
    struct Case {
        bool tipTables, skinTables;  // chkTable12, chkTable45
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {true, true, "txtL1", "cmdExcel"},    // Tau is off with the tables
        {true, false, "txtL1", "txtTau"},     {true, false, "txtTau", "cmdExcel"},
        {false, false, "txtSig", "txtSig1"},  {false, false, "txtSig1", "txtSigGr"},
        {false, false, "txtSigGr", "cmdExcel"},  // Qssu is off without the tables
        {true, true, "txtD", "txtDf"},        {true, true, "txtDf", "txtPz"},
        {true, true, "txtPz", "cmdExcel"},
    };
    setModalRunner([&](QDialog& d) {
        d.show();
        for (const Case& c : cases) {
            for (auto [name, on] : {std::pair{"chkTable12", c.tipTables}, {"chkTable45", c.skinTables}}) {
                auto* box = d.findChild<QCheckBox*>(name);
                if (box->isChecked() != on) box->click();
            }
            auto* from = d.findChild<QLineEdit*>(c.from);
            if (!from) {
                ADD_FAILURE() << "no box " << c.from;
                continue;
            }
            EXPECT_TRUE(from->isEnabled()) << c.from;
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << c.from << ": Enter closed the window";
            QWidget* focus = d.focusWidget();
            EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), c.to) << c.from;
        }
        click(d, "CmdCancel");
        return d.result();
    });
    EXPECT_TRUE(lib_.GetPileGroups("", "", "", -1, a, PileUnits{}));
}


// Enter in a box of the formula, foundation depth, unit weight and pile
// material windows moves on to the next box and from the last to OK; it never
// closes the window. Enter on OK then confirms.
TEST_F(Forms, SmallDialogsEnterMovesOnToOk) {
    struct Chain {
        const char* form;
        std::vector<const char*> boxes;  // in the order Enter walks them; OK after the last
    };
    const Chain chains[] = {
        {"frmLoadingFormula", {"txtFactorLoad", "txtDeltaLoad", "txtFactorCoord", "txtDeltaXCoord", "txtDeltaYCoord"}},
        {"frmFoundationDepth", {"TxtTF"}},
        {"frmUnitWeight", {"TxtGB"}},
        {"frmPileMaterial", {"txtGp", "txtEp"}},
    };
    setModalRunner([&](QDialog& d) {
        d.show();
        const Chain* chain = nullptr;
        for (const Chain& c : chains)
            if (d.objectName() == c.form) chain = &c;
        if (!chain) {
            ADD_FAILURE() << "no chain for " << d.objectName().toStdString();
            d.reject();
            return d.result();
        }
        for (size_t i = 0; i < chain->boxes.size(); ++i) {
            auto* box = d.findChild<QLineEdit*>(chain->boxes[i]);
            if (!box) {
                ADD_FAILURE() << chain->form << ": no box " << chain->boxes[i];
                continue;
            }
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(d.isVisible()) << chain->form << " " << chain->boxes[i] << ": Enter closed the window";
            EXPECT_EQ(d.result(), 0) << chain->form;
            QWidget* focus = d.focusWidget();
            const std::string next = i + 1 < chain->boxes.size() ? chain->boxes[i + 1] : "cmdOK";
            EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), next)
                << chain->form << " " << chain->boxes[i];
        }
        if (QWidget* focus = d.focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted) << chain->form << ": Enter on OK";
        return d.result();
    });
    float a = 5, c = 5, dl = 5, x = 5, y = 5;
    EXPECT_FALSE(lib_.LoadingFormula(a, c, dl, x, y, "أحمال خطية", "[m]", "[kN]"));
    float tk = 0, tf = 1.5f;
    std::string flag = "N";
    EXPECT_FALSE(lib_.GetFoundationDepth(2, tk, tf, flag, "[m]", 1, "0.00"));
    EXPECT_EQ(tf, 1.5f);
    float gb = 24.5f;
    EXPECT_FALSE(lib_.GetUnitWeight("خرسانة البلاطة", gb, "[kN/m3]", 1));
    EXPECT_EQ(gb, 24.5f);
    float gp = 25, ep = 3e7f;
    EXPECT_FALSE(lib_.GetPileMaterial(gp, ep, "[kN/m3]", 1, "[kN/m2]", 1));
    EXPECT_EQ(gp, 25);
}

// A box the mode does not use shows 0 and hands back the value it holds; when
// the mode takes it again it shows that value. The disabled box of the tip
// value not chosen keeps showing its value.
TEST_F(Forms, PileGroupBoxesOffShowZeroAndKeepTheirValues) {
    PileGroupArrays a = threeGroups();
    a.SIG = {0, 1.25f, 0, 3};  // group 1 in table mode: its given tip value is not used
    a.Tau = {{0, 0, 0, 0}, {0, 0.04f, 0, 0.05f}, {0, 0, 0, 0}};
    a.CUU = {0, 0, 0.3f, 0};   // group 2: cohesion under the tip, cone value kept
    const PileGroupArrays before = a;
    auto text = [](QDialog& d, const char* name) { return d.findChild<QLineEdit*>(name)->text().toStdString(); };
    setModalRunner([&](QDialog& d) {
        EXPECT_EQ(text(d, "txtSig"), "0");
        EXPECT_FALSE(d.findChild<QLineEdit*>("txtSig")->isEnabled());
        EXPECT_EQ(text(d, "txtTau"), "0");
        EXPECT_EQ(text(d, "txtQss"), "7");
        // the given mode takes the tip values: the stored one shows, the table values show 0
        d.findChild<QCheckBox*>("chkTable12")->click();
        EXPECT_TRUE(d.findChild<QLineEdit*>("txtSig")->isEnabled());
        EXPECT_EQ(text(d, "txtSig"), "1.25");
        EXPECT_EQ(text(d, "txtQssu"), "0");
        d.findChild<QCheckBox*>("chkTable12")->click();  // back to the tables
        EXPECT_EQ(text(d, "txtQssu"), "17.5");
        // group 2: the cone value under the tip stays visible in its disabled box
        d.findChild<QScrollBar*>("HSbSec")->setValue(2);
        EXPECT_TRUE(d.findChild<QRadioButton*>("optSoilUnderPile1")->isChecked());
        EXPECT_FALSE(d.findChild<QLineEdit*>("txtQssu")->isEnabled());
        EXPECT_EQ(text(d, "txtQssu"), "10");
        EXPECT_EQ(text(d, "txtCuu"), "0.3");
        click(d, "cmdOK");
        return d.result();
    });
    ASSERT_FALSE(lib_.GetPileGroups("", "", "", -1, a, PileUnits{}));
    EXPECT_EQ(a.SIG, before.SIG);
    EXPECT_EQ(a.Tau, before.Tau);
    EXPECT_EQ(a.QSSU, before.QSSU);
    EXPECT_EQ(a.CUU, before.CUU);
    EXPECT_EQ(a.SkinFrictionInput, before.SkinFrictionInput);
    EXPECT_EQ(a.CalculationAccording, before.CalculationAccording);
}

// A web width of 0 gives no replacement girder: OK shows the range message
// naming the web width and keeps the window open on that box; nothing is handed back.
TEST_F(Forms, GirderWithoutWebWidthIsRefusedInItsWindow) {
    setModalRunner([this](QDialog& d) {
        d.show();
        type(d, "txtb_w", "0");
        click(d, "cmdOK");
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(ui_.messages().size(), 1u);
        if (!ui_.messages().empty()) {
            EXPECT_EQ(ui_.messages().back().title, "عرض العصب");
        }
        QWidget* focus = d.focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : std::string(), "txtb_w");
        click(d, "CmdCancel");
        return d.result();
    });
    float J = 7, I = 7, h = 7, b = 7;
    EXPECT_TRUE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, "0.00", "[m4]", 1));
    EXPECT_EQ(b, 7);
    EXPECT_EQ(h, 7);
}

namespace {

// The T/L girder window: the first span box is labelled by the section's
// location (l_1, l_2 for an inner span (4), l_3 for a cantilever (5)); the
// flange widths stand in their frame "عرض الشفة الفعال:".
TEST_F(Forms, GirderSpanLabelFollowsTheLocationAndTheFlangesHaveTheirFrame) {
    setModalRunner([](QDialog& d) {
        d.show();
        auto* frame = d.findChild<QGroupBox*>("frmEffectiveFflange");
        EXPECT_NE(frame, nullptr);
        if (frame) {
            EXPECT_EQ(frame->title().toStdString(), "عرض الشفة الفعال:");
            EXPECT_NE(frame->findChild<QLineEdit*>("txtb_eff1"), nullptr);
            EXPECT_NE(frame->findChild<QLineEdit*>("txtb_eff2"), nullptr);
            EXPECT_NE(frame->findChild<QCheckBox*>("chkFlangedefinition"), nullptr);
        }
        auto* label = d.findChild<QLabel*>("lblGirderSpan1");
        EXPECT_NE(label, nullptr);
        if (label)
            for (auto [option, symbol] : {std::pair{3, "l_2"}, {4, "l_3"}, {1, "l_1"}, {0, "l_1"}}) {
                d.findChild<QRadioButton*>(QString("optSectionLocation%1").arg(option))->click();
                EXPECT_EQ(label->text().toStdString(), std::string("بحر الكمرة  ") + symbol) << option;
            }
        click(d, "CmdCancel");
        return d.result();
    });
    float J = 7, I = 7, h = 7, b = 7;
    EXPECT_TRUE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, "0.00", "[m4]", 1));
}

}  // namespace

namespace {

// The labels standing beside a box in its row: its caption and its unit.
std::vector<QLabel*> labelsBeside(QLineEdit* box) {
    std::vector<QLabel*> beside;
    const QRect r = box->geometry();
    for (QLabel* l : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const int y = l->geometry().center().y();
        if (l->isVisible() && y >= r.top() && y <= r.bottom()) beside.push_back(l);
    }
    return beside;
}

// Every named box is enabled as expected, and each label beside it with it.
void expectBoxesAndLabels(QDialog& d, const std::vector<std::pair<const char*, bool>>& boxes, const std::string& why) {
    for (auto [name, enabled] : boxes) {
        auto* e = d.findChild<QLineEdit*>(name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->isEnabled(), enabled) << why << ": " << name;
        const auto beside = labelsBeside(e);
        EXPECT_GE(beside.size(), 2u) << why << ": " << name << " has its caption and unit";
        for (QLabel* l : beside)
            EXPECT_EQ(l->isEnabled(), enabled) << why << ": label '" << l->text().toStdString() << "' beside " << name;
    }
}

}  // namespace

// A box that is switched off greys its caption and its unit with it, in the
// girder window (flanges given or not, edge or inner girder, each location)
// and in the foundation depth window (varying depth or not, one group), in
// every length unit.
TEST_F(Forms, DisabledBoxesGreyTheirLabels) {
    for (const char* unit : {"[m]", "[cm]", "[ft]"}) {
        SCOPED_TRACE(unit);
        setModalRunner([](QDialog& d) {
            d.show();
            expectBoxesAndLabels(d, {{"txth_w", true}, {"txtb_eff1", false}, {"txtb_eff2", false},
                                     {"txtl_1", true}, {"txtL_2", false}}, "at opening");
            d.findChild<QRadioButton*>("optSectionLocation2")->click();
            expectBoxesAndLabels(d, {{"txtl_1", true}, {"txtL_2", true}}, "support region");
            d.findChild<QRadioButton*>("optSectionLocation3")->click();
            expectBoxesAndLabels(d, {{"txtl_1", true}, {"txtL_2", false}}, "inner span");
            d.findChild<QCheckBox*>("chkFlangedefinition")->click();
            expectBoxesAndLabels(d, {{"txtb_eff1", true}, {"txtb_eff2", true}, {"txtl_1", false},
                                     {"txtL_2", false}}, "flanges given, T");
            d.findChild<QRadioButton*>("optGirderType0")->click();
            expectBoxesAndLabels(d, {{"txtb_eff1", true}, {"txtb_eff2", false}}, "flanges given, L");
            d.findChild<QCheckBox*>("chkFlangedefinition")->click();
            expectBoxesAndLabels(d, {{"txtb_eff1", false}, {"txtb_eff2", false}, {"txtl_1", true}},
                                 "flanges computed again");
            click(d, "CmdCancel");
            return d.result();
        });
        float J = 7, I = 7, h = 7, b = 7;
        EXPECT_TRUE(lib_.AddTorLSection(J, I, h, b, unit, 1, "0", "[m4]", 1));
        EXPECT_EQ(J, 7);

        for (int groups : {1, 2}) {
            setModalRunner([groups](QDialog& d) {
                d.show();
                expectBoxesAndLabels(d, {{"TxtTF", true}, {"TxtTK", false}}, "constant depth");
                if (groups > 1) {
                    d.findChild<QCheckBox*>("chkGrndungstiefe")->click();
                    expectBoxesAndLabels(d, {{"TxtTF", false}, {"TxtTK", true}}, "varying depth");
                }
                click(d, "CmdCancel");
                return d.result();
            });
            float tk = 1, tf = 2;
            std::string flag = "N";
            EXPECT_TRUE(lib_.GetFoundationDepth(groups, tk, tf, flag, unit, 1, "0"));
        }
    }
}

// With the flange widths given as 0 the section is the web alone, a rectangle:
// I_pb = b_w (h_f + h_w)^3 / 12 = 0.041667, I_Ers = I_pb - b_w h_f^3 / 12 =
// 0.036458 on the default sizes; no effective span is computed, so its row
// shows no number, in any dimensions format.
TEST_F(Forms, GirderResultWithFlangesGivenShowsNoEffectiveSpan) {
    for (const char* format : {"0.00", "0"}) {
        SCOPED_TRACE(format);
        std::map<std::string, QString> shown;
        setModalRunner([&](QDialog& d) {
            if (d.objectName() == "frmGirderResult") {
                for (const char* name : {"lblEffectiveSpanValue", "lblEffectiveFlangeValue", "lblMomentSlabValue",
                                         "lblInertiaReplacementValue"})
                    shown[name] = d.findChild<QLabel*>(name)->text();
                click(d, "cmdOK");
                return d.result();
            }
            d.findChild<QCheckBox*>("chkFlangedefinition")->click();
            click(d, "cmdResult");
            click(d, "CmdCancel");
            return d.result();
        });
        float J = 7, I = 7, h = 7, b = 7;
        EXPECT_TRUE(lib_.AddTorLSection(J, I, h, b, "[m]", 1, format, "[m4]", 1));
        EXPECT_EQ(shown["lblEffectiveSpanValue"], QString());
        EXPECT_EQ(shown["lblEffectiveFlangeValue"], std::string(format) == "0" ? QStringLiteral("1") : QStringLiteral("0.50"));
        EXPECT_EQ(shown["lblMomentSlabValue"], QStringLiteral("0.041667"));
        EXPECT_EQ(shown["lblInertiaReplacementValue"], QStringLiteral("0.036458"));
    }
}
