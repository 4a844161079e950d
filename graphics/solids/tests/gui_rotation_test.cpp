// The view-angle dialog driven by code: texts, steps, validation, preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cstdlib>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "graphics/solids/gui/frm_rotation.h"
#include "platform/core/interaction.h"

using graphics::FrmRotation;

namespace {

// Drives FrmRotation through its own widgets and checks the outcome in the three static angles of
// VORNAGraphicClass, which the dialog shows when built and changes on OK. Those angles, the
// preview source and the stored state of the More panel outlive a dialog, so SetUp and TearDown
// put them back around each test. Messages are collected by the scripted interaction, where a test
// can count them. Tests concerned with the preview install squareNet as its source before the
// dialog is built.
class Rotation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // QApplication keeps referring to argc and argv for as long as it lives, so they must
        // outlast this function.
        static int argc = 1;
        static char name[] = "solids_gui_rotation_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("solids_gui_rotation_test"));
    }
    void SetUp() override {
        VORNAGraphicClass::x_Rotation = 295;
        VORNAGraphicClass::y_Rotation = 0;
        VORNAGraphicClass::Z_Rotation = 20;
        // The folding test leaves the panel stored as folded; writing 1 here makes every test
        // start unfolded, whatever ran before.
        ClsKalder::SavePrivateSetting("solids_gui_rotation_test", "Rotation Form", "More State", 1);
    }
    void TearDown() override {
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        graphics::setRotationPreviewSource({});
    }
    // Must be declared before scope, which refers to it: members are destroyed in reverse order,
    // so the scope ends while ui still exists.
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope{ui};
};

std::vector<graphics::RotationPreviewNet> squareNet() {
    graphics::RotationPreviewNet n;
    // Index 0 is a filler because nodes count from 1. Nodes 1 to 4 are the corners of a 4 by 3
    // rectangle, 5 to 8 the middles of its sides, and 9 its centre at (2, 1.5).
    n.XGriD = {0, 0, 4, 4, 0, 2, 4, 2, 0, 2};
    n.YGriD = {0, 0, 0, 3, 3, 0, 1.5f, 3, 1.5f, 1.5f};
    FElementType e;
    e.Type = ElementType::QuadrilateralElement;
    // Fills index 0 in the same way, so the real elements are 1 to 4.
    n.FElement.push_back(e);
    // Each row lists the corners of one quarter in turn: 1, 5, 9, 8 runs (0, 0), (2, 0), (2, 1.5),
    // (0, 1.5).
    for (auto c : std::vector<std::array<int, 4>>{{1, 5, 9, 8}, {5, 2, 6, 9}, {9, 6, 3, 7}, {8, 9, 7, 4}}) {
        for (int k = 0; k < 4; ++k) e.Node[k + 1] = c[static_cast<size_t>(k)];
        n.FElement.push_back(e);
    }
    return {n};
}

TEST_F(Rotation, TextsAndCurrentAngles) {
    FrmRotation d;
    EXPECT_EQ(d.windowTitle().toStdString(), "زاوية الروئية");
    EXPECT_EQ(d.Frame1->title().toStdString(), "زاوية الروئية");
    EXPECT_EQ(d.Pnlrotation[0]->text().toStdString(), "زاوية الروئية حول المحور-س");
    EXPECT_EQ(d.Pnlrotation[1]->text().toStdString(), "زاوية الروئية حول المحور-ص");
    EXPECT_EQ(d.Pnlrotation[2]->text().toStdString(), "زاوية الروئية حول المحور-ع");
    EXPECT_EQ(d.CmdOK->text().toStdString(), "&نعم");
    EXPECT_EQ(d.CmdCancel->text().toStdString(), "&إلغاء الأمر");
    EXPECT_EQ(d.cmdHelp->text().toStdString(), "&تعليمات");
    EXPECT_EQ(d.CmdMoreLess->text().toStdString(), "<< أقل");
    EXPECT_EQ(d.Txtrotation[0]->text(), QStringLiteral("295"));
    EXPECT_EQ(d.Txtrotation[2]->text(), QStringLiteral("20"));
    EXPECT_EQ(d.layoutDirection(), Qt::RightToLeft);
}

TEST_F(Rotation, StepsValidationAndOk) {
    FrmRotation d;
    d.Txtrotation[0]->setText(QStringLiteral("357.5"));
    // A step is 5 degrees and wraps past the full circle: 357.5 + 5 = 362.5, shown as 2.5.
    d.UpDnrotationUp[0]->click();
    EXPECT_EQ(d.Txtrotation[0]->text(), QStringLiteral("2.5"));
    d.Txtrotation[1]->setText(QStringLiteral("2"));
    // Wraps below zero too: 2 - 5 = -3, shown as 357.
    d.UpDnrotationDown[1]->click();
    EXPECT_EQ(d.Txtrotation[1]->text(), QStringLiteral("357"));
    // a refused angle: told, the dialog stays, nothing changes
    d.Txtrotation[2]->setText(QStringLiteral("361"));
    // The other two boxes hold valid angles here, 2.5 and 357, so the 361 alone causes the
    // refusal.
    d.CmdOK->click();
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 20);
    // corrected: applied, rounded half to even
    d.Txtrotation[0]->setText(QStringLiteral("12.5"));
    d.Txtrotation[1]->setText(QStringLiteral("13.5"));
    d.Txtrotation[2]->setText(QStringLiteral("360"));
    // 12.5 and 13.5 lie halfway and go to the even neighbours 12 and 14, where rounding up would
    // give 13 and 14. 360 is still accepted, and is kept rather than turned into 0.
    d.CmdOK->click();
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(VORNAGraphicClass::x_Rotation, 12);
    EXPECT_EQ(VORNAGraphicClass::y_Rotation, 14);
    EXPECT_EQ(VORNAGraphicClass::Z_Rotation, 360);
}

TEST_F(Rotation, CancelAfterPreviewKeepsTheAngles) {
    graphics::setRotationPreviewSource(squareNet);
    bool confirmed = true;
    // acts on the dialog once it is open, whatever the machine's speed
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<FrmRotation*>(w); d && d->isVisible()) {
                // Stopped before anything else, so that no later tick repeats these steps.
                timer->stop();
                d->Txtrotation[0]->setText(QStringLiteral("30"));
                (void)d->Picture1->grab();  // paints the preview
                EXPECT_GT(d->previewsDrawn(), 0);
                EXPECT_EQ(VORNAGraphicClass::x_Rotation, 295);  // the preview puts the angles back
                // Closes the dialog, which lets the waiting showFrmRotation call below return.
                d->CmdCancel->click();
            }
    });
    // Has to run before the dialog opens: showFrmRotation returns only after closing, and the
    // ticks arrive from the event loop inside it.
    timer->start();
    confirmed = graphics::showFrmRotation(nullptr);
    delete timer;
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(VORNAGraphicClass::x_Rotation, 295);
}

TEST_F(Rotation, FoldedPanelDrawsNothingAndIsRemembered) {
    graphics::setRotationPreviewSource(squareNet);
    {
        FrmRotation d;
        d.show();
        d.CmdMoreLess_Click();
        EXPECT_FALSE(d.moreState());
        EXPECT_EQ(d.CmdMoreLess->text().toStdString(), "أكثر >>");
        // Taken after folding, since showing the open panel may already have drawn previews.
        const int before = d.previewsDrawn();
        d.Txtrotation[1]->setText(QStringLiteral("40"));
        // Delivers any repaint the new text might have queued; without it the count could not rise
        // and the check would prove nothing.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.previewsDrawn(), before);
        d.CmdOK->click();
        EXPECT_EQ(VORNAGraphicClass::y_Rotation, 40);
    }
    // Built after the first dialog is gone, so the folded state can only come from what was
    // stored.
    FrmRotation again;
    EXPECT_FALSE(again.moreState());
}

TEST_F(Rotation, Screenshot) {
    const char* out = std::getenv("SOLIDS_DIALOG_SCREENSHOT");
    if (!out) GTEST_SKIP() << "SOLIDS_DIALOG_SCREENSHOT not set";
    graphics::setRotationPreviewSource(squareNet);
    FrmRotation d;
    d.Txtrotation[0]->setText(QStringLiteral("300"));
    d.show();
    QCoreApplication::processEvents();
    // The image format follows from the suffix of the path in the variable.
    d.grab().save(QString::fromUtf8(out));
}

}  // namespace
