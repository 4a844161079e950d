// The two level dialogs driven by code: texts as they open, OK and Cancel,
// the level table's rows; pictures saved for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "contour/core/cls_contour.h"
#include "contour/gui/contour_dialogs.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"

namespace {

class ContourDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "contour_gui_test";
        static char* argv[] = {name, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
    void SetUp() override {
        ContourLevelState& s = contourLevelState();
        s.Hmax = 12567, s.Hmin = -17, s.ZFormat = "0.00";
        s.Range = {12567, -17, "0.00", 31, 7, "mx", "[kN.m/m]"};
        s.TxtCmin = "0", s.TxtCmax = "12500", s.TxtDc = "1250", s.LblNoOfContours = "12";
        s.DrawState = 4;
        s.GridTitle = "خطوط الكنتور";
        s.GridRows = 3;
        s.GridCols = 1;
        s.GridHead = {"كنتور\nرقم\nI", "قيم الكنتور\nmx\n[kN.m/m]"};
        s.GridData = {{"", ""}, {"", "0.00"}, {"", "1250.00"}, {"", "2500.00"}};
        s.GridInputType = {0, 2};
        s.GridMax = {0, 12567};
        s.GridMin = {0, -17};
        s.GridTextInf = {"", "قيم الكنتور"};
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scoped_{ui_};
};

TEST_F(ContourDialogs, ConstantIntervalOkSetsTheLevels) {
    frmContour f;
    EXPECT_EQ(f.TxtCmax->text(), "12500");
    EXPECT_EQ(f.LblNoOfContours->text(), "12");
    EXPECT_EQ(plat::withoutBidiMarks(f.lblResultTitel1->text().toStdString()), "أقصى قيمة = 12567.00 [kN.m/m]");
    EXPECT_EQ(plat::withoutBidiMarks(f.lblResultTitelNode1->text().toStdString()), "أقصى قيمة عند العقدة: 31");
    EXPECT_EQ(f.layoutDirection(), Qt::RightToLeft);
    f.resize(f.sizeHint());
    f.grab().save(VORNA_BINARY_DIR "/contour_interval_dialog.png");
    f.TxtCmin->setText("0");
    f.TxtCmax->setText("10");
    f.TxtDc->setText("3");
    f.CmdOK_Click();
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(contourLevelState().Nc, 3);
    // an interval wider than the result range is refused, the dialog stays
    f.TxtDc->setText("99999");
    ClsKalder::chooseControl = false;
    f.CmdOK_Click();
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_FALSE(ui_.messages().empty());
    f.CmdCancel_Click();
    EXPECT_EQ(contourLevelState().DrawState, 0);
}

TEST_F(ContourDialogs, LevelTableRowsAndReadBack) {
    frmContourGridInput f;
    ASSERT_EQ(f.GrdInput->rowCount(), 3);
    EXPECT_EQ(f.GrdInput->item(1, 0)->text(), "1250.00");
    EXPECT_TRUE(f.cmdDelete->isEnabled());
    f.resize(f.sizeHint());
    f.grab().save(VORNA_BINARY_DIR "/contour_table_dialog.png");
    f.GrdInput->item(2, 0)->setText("5000");
    f.cmdOK_Click();
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(contourLevelState().GridData[3][1], "5000");
    // a level outside the result range keeps the dialog open
    f.GrdInput->item(0, 0)->setText("-999");
    ClsKalder::chooseControl = false;
    f.cmdOK_Click();
    EXPECT_FALSE(ClsKalder::chooseControl);
}

// Escape in the level table is the cancel button: the draw state 4 goes back
// to 0 (the old picture stays); with a cell being edited it only closes the editor.
TEST_F(ContourDialogs, EscapeInTheLevelTableCancels) {
    frmContourGridInput f;
    f.show();
    QApplication::processEvents();
    f.GrdInput->setFocus();
    f.GrdInput->setCurrentCell(0, 0);
    f.GrdInput->editItem(f.GrdInput->item(0, 0));
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible()) << "the first Escape closes the cell editor only";
    EXPECT_EQ(contourLevelState().DrawState, 4);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(contourLevelState().DrawState, 0) << "cancelled as by the cancel button";
}

// Through GetContourInterval with the dialogs installed: the modal dialog is
// closed by a timer pressing OK.
TEST_F(ContourDialogs, ShownModallyByTheLevelChoice) {
    installContourDialogs();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<frmContour*>(w)) d->CmdOK_Click();
    });
    ClsContour c;
    int16_t state = 4;
    float cmax = 0, cmin = 0, dc = 0;
    std::vector<float> dv{0.0f};
    int32_t nc = 0;
    EXPECT_TRUE(c.GetContourInterval(state, "mx", "[kN.m/m]", 1, false, true, 12567, -17, "0.00", "t", 1, 2, cmax,
                                     cmin, dc, dv, nc));
    EXPECT_EQ(nc, 10);  // 12500 / 1250 intervals between the offered levels
    contourLevelState().ShowConstantIntervalDialog = nullptr;
    contourLevelState().ShowLevelTableDialog = nullptr;
}

}  // namespace

// The level table's layout: the row-number column carries its heading over the
// numbers; heading row and row-number column 700 twips (47 px), data columns
// 1 200 twips (80 px); the grid as wide as its columns and 300 twips more, at
// most 6 200 twips (413 px). At 15 twips to the pixel.
TEST_F(ContourDialogs, LevelTableCellsInTwipsAndTheWidthCap) {
    struct Case {
        int columns;
        int width;  // px: (715 + n * 1215 + 300) / 15, capped at 6200 / 15
    } cases[] = {{1, 149}, {3, 311}, {4, 392}, {5, 413}, {8, 413}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        ContourLevelState& s = contourLevelState();
        s.GridCols = c.columns;
        s.GridHead.assign(static_cast<size_t>(c.columns) + 1, "قيم الكنتور\nmx\n[kN.m/m]");
        s.GridHead[0] = "كنتور\nرقم\nI";
        for (auto& row : s.GridData) row.resize(static_cast<size_t>(c.columns) + 1);
        frmContourGridInput f;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.GrdInput->horizontalHeader()->height(), 47);
        EXPECT_EQ(f.GrdInput->verticalHeader()->width(), 47);
        for (int k = 0; k < c.columns; ++k) EXPECT_EQ(f.GrdInput->columnWidth(k), 80) << k;
        EXPECT_EQ(f.GrdInput->width(), c.width);
        auto* corner = f.GrdInput->findChild<QAbstractButton*>();
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->text().toStdString(), "كنتور\nرقم\nI") << "the row numbers' heading stands over them";
        f.reject();
    }
}
