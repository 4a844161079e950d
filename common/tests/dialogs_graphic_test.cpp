// Page number, zoom and title dialogs, driven by code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "common/core/cls_kalder.h"
#include "common/dialogs/graphic_dialogs.h"
#include "platform/core/interaction.h"

namespace {

// QApplication keeps references to argc and argv, so both are static and outlive this call. The
// object is created on the first call, shared by later tests and never deleted, so no Qt teardown
// runs during static destruction.
QApplication& app() {
    static int argc = 1;
    static char name[] = "dialogs_graphic_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Must be called before the Show function, which does not return until the dialog ends. The zero
// timer queues act, and the dialog's own event loop then runs it. Callers may capture locals by
// reference because the timer fires while their Show call is still on the stack.
template <typename D>
void whenShown(std::function<void(D*)> act) {
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return act(d);
        ADD_FAILURE() << "dialog not shown";
        // Closes a dialog of another type, so that the waiting Show call returns and the test
        // fails instead of hanging.
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) w->reject();
    });
}

class GraphicDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    // ui_ must stay declared before scope_, which is built from it: members are destroyed in
    // reverse order, so scope_ ends while ui_ still exists. Both are constructed before SetUp
    // runs.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(GraphicDialogsTest, ZoomShowsPercentAndReturnsTheFactor) {
    // 0.29f is stored slightly below 0.29, so cutting off the decimals of the exact product with
    // 100 would show 28. The case demands 29.
    const std::vector<std::pair<float, QString>> cases = {{1.25f, "125"}, {0.29f, "29"}, {1.0f, "100"}};
    for (const auto& [factor, shown] : cases) {
        float scale = factor;
        QString text;
        whenShown<FrmZoom>([&](FrmZoom* d) {
            text = d->txtZoom->text();
            d->cmdOk->click();
        });
        // The Show functions return true for a cancelled dialog and false after an accepted OK.
        EXPECT_FALSE(KalGraphicDialogs::ShowZoom(scale));
        EXPECT_EQ(text, shown);
        EXPECT_FLOAT_EQ(scale, shown.toInt() * 0.01f);
    }
}

TEST_F(GraphicDialogsTest, ZoomButtonsPresetsAndValidation) {
    // The factor 0.09 appears as 9. The arrows move in steps of 10: down from 9 is refused, down
    // from 10 gives 0, and up from 32000 gives 32010. The arrows may thus leave the valid range,
    // which is checked on OK.
    float scale = 0.09f;
    QString caption;
    std::vector<QString> texts;
    std::vector<bool> openAfterOk;
    whenShown<FrmZoom>([&](FrmZoom* d) {
        caption = d->windowTitle();
        d->UpDnZoomDown->click();  // 9: only a beep
        texts.push_back(d->txtZoom->text());
        d->txtZoom->setText("10");
        d->UpDnZoomDown->click();
        texts.push_back(d->txtZoom->text());
        EXPECT_TRUE(d->OptAndere->isChecked());
        d->cmdOk->click();  // 0 is below 0.1
        // click() runs its handlers before returning, so a dialog still visible here has refused
        // the OK.
        openAfterOk.push_back(d->isVisible());
        d->txtZoom->setText("32000");
        d->UpDnZoomUp->click();
        texts.push_back(d->txtZoom->text());
        d->cmdOk->click();  // 32010 is above 32000
        openAfterOk.push_back(d->isVisible());
        d->txtZoom->setText("abc");
        d->UpDnZoomUp->click();  // no whole number: nothing happens
        texts.push_back(d->txtZoom->text());
        d->OptZ[3]->click();
        texts.push_back(d->txtZoom->text());
        d->cmdOk->click();
    });
    EXPECT_FALSE(KalGraphicDialogs::ShowZoom(scale));
    EXPECT_EQ(caption, QString::fromUtf8("تخصيص %"));
    EXPECT_EQ(texts, (std::vector<QString>{"9", "0", "32010", "abc", "150"}));
    EXPECT_EQ(openAfterOk, (std::vector<bool>{true, true}));
    // Two refused OKs account for both messages, so the arrow clicks on 9 and abc must add none.
    ASSERT_EQ(ui_.messages().size(), 2u);
    EXPECT_EQ(ui_.messages()[0].title, "تخصيص %");
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

TEST_F(GraphicDialogsTest, ClickIntoAnEmptyZoomBoxWarns) {
    float scale = 1.0f;
    whenShown<FrmZoom>([&](FrmZoom* d) {
        d->txtZoom->clear();
        // setChecked() does not emit clicked, unlike the click() on a preset in the test above,
        // and the box has to be still empty when the mouse click arrives.
        d->OptZ[0]->setChecked(true);
        QTest::mouseClick(d->txtZoom, Qt::LeftButton);
        d->cmdCancel->click();
    });
    EXPECT_TRUE(KalGraphicDialogs::ShowZoom(scale));
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(GraphicDialogsTest, CancelAndCloseKeepTheArguments) {
    const std::vector<std::function<void(QDialog*)>> ways = {[](QDialog* d) { d->close(); },
                                                             [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }};
    for (const auto& way : ways) {
        std::string page = "3";
        whenShown<FrmPageNo>([&](FrmPageNo* d) {
            d->txtPageNo->setText("99");
            way(d);
        });
        EXPECT_TRUE(KalGraphicDialogs::ShowPageNo(page));
        EXPECT_EQ(page, "3");
        std::string a = "a", b = "b", c = "c", e = "e";
        whenShown<FrmTitel>([&](FrmTitel* d) {
            // With OK this button empties all four titles, as the last test shows. Here the
            // clearing must stay inside the dialog, leaving "abce" in the arguments.
            d->cmdNeu->click();
            way(d);
        });
        EXPECT_TRUE(KalGraphicDialogs::ShowTitel(a, b, c, e, int32_t(1)));
        EXPECT_EQ(a + b + c + e, "abce");
    }
}

TEST_F(GraphicDialogsTest, PageNumberTakesTwelveCharactersAndEnterGoesToOk) {
    std::string page = "1";
    QString caption;
    whenShown<FrmPageNo>([&](FrmPageNo* d) {
        caption = d->windowTitle();
        d->txtPageNo->clear();
        // Thirteen letters are typed and the last one, M, must be dropped.
        QTest::keyClicks(d->txtPageNo, "ABCDEFGHIJKLM");
        // Return must not accept the dialog by itself; the click on CmdOK ends it.
        QTest::keyClick(d->txtPageNo, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        d->CmdOK->click();
    });
    EXPECT_FALSE(KalGraphicDialogs::ShowPageNo(page));
    EXPECT_EQ(caption, QString::fromUtf8("رقم الصفحة"));
    EXPECT_EQ(page, "ABCDEFGHIJKL");
}

TEST_F(GraphicDialogsTest, TitlesBelowTheDrawingNeedTheDrawState) {
    struct Case {
        KalderVariant state;
        bool lowerEditable;
    };
    // An empty variant counts like 0: both lock the lower frame, while 1 opens it.
    for (const Case& c : {Case{KalderVariant{}, false}, Case{int32_t(0), false}, Case{int32_t(1), true}}) {
        std::string ue1 = "m1", ue2 = "m2", u1 = "below 1", u2 = "below 2";
        // Starts as the opposite of the expected value, so the comparison also fails if the lambda
        // never runs.
        bool enabled = !c.lowerEditable;
        whenShown<FrmTitel>([&](FrmTitel* d) {
            enabled = d->Frame1->isEnabled();
            d->txtTitelUe1->setText("new");
            QTest::keyClick(d->txtTitelUe2, Qt::Key_Return);
            d->CmdOK->click();
        });
        EXPECT_FALSE(KalGraphicDialogs::ShowTitel(ue1, ue2, u1, u2, c.state));
        EXPECT_EQ(enabled, c.lowerEditable);
        EXPECT_EQ(ue1, "new");
        EXPECT_EQ(ue2, "m2");
        // With the frame locked, OK does not keep the old lower titles but returns them empty:
        // "below 1" becomes "".
        EXPECT_EQ(u1, c.lowerEditable ? "below 1" : "");
        EXPECT_EQ(u2, c.lowerEditable ? "below 2" : "");
    }
    std::string a = "a", b = "b", c = "c", e = "e";
    whenShown<FrmTitel>([](FrmTitel* d) {
        d->cmdNeu->click();
        d->CmdOK->click();
    });
    EXPECT_FALSE(KalGraphicDialogs::ShowTitel(a, b, c, e, int32_t(1)));
    // The joined string is empty only if each of the four titles was cleared.
    EXPECT_EQ(a + b + c + e, "");
}

}  // namespace
