// The page dialogs of the boring program through its own start-up, in kN and
// m, in cm, in feet and kips and with every number format "0": the legend
// sizes shown in the small length unit and never as zero, Enter moving from
// the height to the width and to OK, a refused size keeping the focus in its
// own box, the sizes stored in centimetres and read back after a restart.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "boring/gui/frm_layers.h"
#include "boring/gui/page_dialogs.h"
#include "boring/gui/soil_dialogs.h"
#include "boring/tests/support/boring_driving.h"
#include "testing/modal_dialog.h"

namespace {

using namespace boring_test;

class PageDialogsUnits : public ::testing::TestWithParam<Units> {
protected:
    fs::path bau() const { return root_ / "project" / "LAYERED.BAU"; }
    void SetUp() override {
        app();
        root_ = vorna_test::programTestRoot("boring_page_dialogs_units", true);
        ASSERT_NO_FATAL_FAILURE(prepareLayeredProject(root_, GetParam()));
        // the office lines of an installed system
        std::ofstream(root_ / "user" / "Firma", std::ios::binary) << "Office One\r\nStreet 2\r\n"
                                                                  << std::string(68, '-') << "\r\n";
    }
    void TearDown() override {
        forgetTestSettings(root_);
    }
    fs::path root_;
};

bool hasLabel(QWidget& d, const std::string& text) {
    for (QLabel* l : d.findChildren<QLabel*>())
        if (plain(l->text()) == text) return true;
    return false;
}

double number(const QString& text) { return std::stod(text.trimmed().toStdString()); }

TEST_P(PageDialogsUnits, LegendSizesInTheSmallUnitRefusedInTheirOwnBoxAndKeptOverARestart) {
    // the page viewed, where the legend is offered
    std::unique_ptr<MDIGraphic> w = startBoring({bau().string()});
    ASSERT_TRUE(w);
    if (GetParam() == Units::CoarseFormats) ASSERT_EQ(vornaboring::shell().FormatDim, "0");
    const double f = unitSettings().Unit_Length2Factor;
    const std::string symbol = unitSettings().Unit_Length2Symb;
    const float storedHeight = vornaboring::shell().Legend[1].KeyHeight;
    ASSERT_GT(storedHeight, 0.f);
    std::vector<std::string> problems, refusedWidth, refusedOnSave;
    vorna_test::whenShown<vornaboring::FrmLegend>([&](vornaboring::FrmLegend& d) {
        for (const char* name : {"الارتفاع", "العرض"})
            if (!hasLabel(d, std::string(name) + " " + symbol)) problems.push_back(std::string("no label ") + name + " " + symbol);
        d.CboLegend->setCurrentIndex(1);
        settle();
        // shown = stored x factor, in the number format, never as zero
        const QString shown = d.txtHeight->text();
        if (shown.toStdString().find_first_of("123456789") == std::string::npos)
            problems.push_back("stored height shown as " + shown.toStdString());
        else if (std::fabs(number(shown) - storedHeight * f) > 0.5 * storedHeight * f)
            problems.push_back("stored height shown as " + shown.toStdString());
        d.txtHeight->setFocus();
        d.txtHeight->setText("2");
        QTest::keyClick(d.txtHeight, Qt::Key_Return);
        if (d.focusWidget() != d.txtWidth) problems.push_back("Enter in the height does not go to the width");
        d.txtWidth->setText("abc");
        refusedWidth = clickAnsweringOk(d.CmdOK);
        if (!d.isVisible()) problems.push_back("a width of letters taken");
        if (d.focusWidget() != d.txtWidth) problems.push_back("focus not in the refused width after OK");
        d.txtWidth->setText("-1");
        refusedOnSave = clickAnsweringOk(d.CmdSave);
        if (d.focusWidget() != d.txtWidth) problems.push_back("focus not in the refused width after Save");
        d.txtWidth->setText("0");  // a size of 0 is taken
        d.txtWidth->setFocus();
        QTest::keyClick(d.txtWidth, Qt::Key_Return);
        if (d.focusWidget() != d.CmdOK) problems.push_back("Enter in the width does not go to OK");
        const std::vector<std::string> onSave = clickAnsweringOk(d.CmdSave);
        if (!onSave.empty()) problems.push_back("Save said: " + onSave[0]);
        d.CmdOK->click();
        if (d.isVisible()) problems.push_back("OK left the dialog open");
    });
    ASSERT_TRUE(click(*w, "mnuLegendeFormat"));
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    ASSERT_EQ(refusedWidth.size(), 1u);
    ASSERT_EQ(refusedOnSave.size(), 1u);
    // stored = typed / factor, in centimetres
    EXPECT_NEAR(vornaboring::shell().Legend[1].KeyHeight, 2 / f, 2 / f * 1e-6);
    EXPECT_EQ(vornaboring::shell().Legend[1].KeyWidth, 0.f);
    endBoring(w);

    std::unique_ptr<MDIGraphic> again = startBoring({bau().string()});
    ASSERT_TRUE(again);
    EXPECT_NEAR(vornaboring::shell().Legend[1].KeyHeight, 2 / f, 2 / f * 1e-6) << "read at start";
    EXPECT_EQ(vornaboring::shell().Legend[1].KeyWidth, 0.f);
    QString height;
    vorna_test::whenShown<vornaboring::FrmLegend>([&](vornaboring::FrmLegend& d) {
        d.CboLegend->setCurrentIndex(1);
        settle();
        height = d.txtHeight->text();
        d.CmdCancel->click();
    });
    ASSERT_TRUE(click(*again, "mnuLegendeFormat"));
    EXPECT_NEAR(number(height), 2, 1e-6) << height.toStdString();
    endBoring(again);
}

// Enter in the boring and layer dialog walks the soil lists, the property
// boxes shown, the depth, the coordinates and the name to OK, which a further
// Enter presses. (Enter in a soil list rebuilds the layer's soil text from
// the lists, so the file may take the text in its full form.)
TEST_P(PageDialogsUnits, EnterWalksTheLayerDialogToOk) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    std::vector<std::string> walked, expected;
    bool closed = false;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        for (int i = 0; i < 5; ++i) expected.push_back("cmbSoilSymble" + std::to_string(i));
        for (int i = 0; i < 6; ++i)
            if (d.txtText[static_cast<size_t>(i)]->isVisible()) expected.push_back("txtText" + std::to_string(i + 1));
        for (const char* n : {"txtDepth", "txtXBP", "txtYBP", "txtBPN"}) expected.push_back(n);
        d.activateWindow();
        d.cmbSoilSymble[0]->setFocus();
        settle();
        for (size_t i = 0; i < expected.size() + 1 && d.isVisible(); ++i) {
            QWidget* f = d.focusWidget();
            if (!f) break;
            walked.push_back(f == d.cmdOK ? "cmdOK" : f->objectName().toStdString());
            QTest::keyClick(f, Qt::Key_Return);
        }
        closed = !d.isVisible();
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    expected.push_back("cmdOK");
    EXPECT_EQ(walked, expected);
    EXPECT_TRUE(closed) << "Enter on OK";
    endBoring(w);
}

// Walking the layer dialog with Tab, Shift and the arrows and confirming is
// no edit: the data stay unmarked and the exit asks nothing. A character
// typed is one: the name typed is saved and read again after a restart.
TEST_P(PageDialogsUnits, OnlyTypedCharactersMarkTheBoringsChanged) {
    std::unique_ptr<MDIGraphic> w = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(w);
    bool closed = false;
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        d.activateWindow();
        d.txtDepth->setFocus();
        settle();
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Tab, Qt::Key_Backtab}) {
            QTest::keyClick(d.focusWidget(), k);
            settle();
        }
        d.cmdOK->click();
        closed = !d.isVisible();
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(PELORAClass::DataIsChanged) << "moving through the dialog marked the borings changed";
    vorna_test::whenShown<vornaboring::FrmLayers>([&](vornaboring::FrmLayers& d) {
        d.activateWindow();
        d.txtBPN->setFocus();
        d.txtBPN->end(false);
        settle();
        QTest::keyClicks(d.txtBPN, "7");
        d.cmdOK->click();
    });
    ASSERT_TRUE(click(*w, "mnuSoil"));
    EXPECT_TRUE(PELORAClass::DataIsChanged) << "a typed character left the borings unmarked";
    ASSERT_TRUE(click(*w, "mnuSave"));
    endBoring(w);
    std::unique_ptr<MDIGraphic> again = startBoring({"/vorna.exe/" + bau().string()});
    ASSERT_TRUE(again);
    ASSERT_FALSE(vornaboring::state().Data.Borings.empty());
    EXPECT_EQ(vornaboring::state().Data.Borings[0].BoringName, "B17");
    endBoring(again);
}

// A double-click on the key of the boring section opens the legend dialog on
// that entry, with its sizes in the small length unit; the next opening from
// the menu starts on the description box again.
TEST_P(PageDialogsUnits, TheKeyDoubleClickedOpensTheLegendOnItsOwnEntry) {
    std::unique_ptr<MDIGraphic> w = startBoring({bau().string()});
    ASSERT_TRUE(w);
    const auto places = editablePlaces(*w);
    ASSERT_TRUE(places.count(vornaboring::edit::Target::Key)) << "no key on the page";
    const double f = unitSettings().Unit_Length2Factor;
    const float keyHeight = vornaboring::shell().Legend[1].KeyHeight;
    int entry = -1;
    QString height;
    vorna_test::whenShown<vornaboring::FrmLegend>([&](vornaboring::FrmLegend& d) {
        entry = d.CboLegend->currentIndex();
        height = d.txtHeight->text();
        d.CmdCancel->click();
    });
    doubleClick(*w, places.at(vornaboring::edit::Target::Key));
    EXPECT_EQ(entry, 1) << "the double-click did not open the key's entry";
    ASSERT_FALSE(height.isEmpty());
    EXPECT_NEAR(number(height), keyHeight * f, 0.01 * keyHeight * f + 0.5) << height.toStdString();
    entry = -1;
    vorna_test::whenShown<vornaboring::FrmLegend>([&](vornaboring::FrmLegend& d) {
        entry = d.CboLegend->currentIndex();
        d.CmdCancel->click();
    });
    ASSERT_TRUE(click(*w, "mnuLegendeFormat"));
    EXPECT_EQ(entry, 0) << "the menu did not start on the description box";
    endBoring(w);
}

// In the boring-group dialog Enter on the focused insert button inserts the
// chosen available boring, and on the focused delete button asks before it
// deletes; OK then draws the group.
TEST_P(PageDialogsUnits, TheGroupDialogsInsertAndDeleteTakeEnterWhenFocused) {
    std::unique_ptr<MDIGraphic> w = startBoring({bau().string()});
    ASSERT_TRUE(w);
    ASSERT_GT(vornaboring::state().Data.Borings.size(), 1u);
    std::vector<std::string> problems, asked;
    vorna_test::whenShown<vornaboring::FrmGroupBoring>([&](vornaboring::FrmGroupBoring& d) {
        d.activateWindow();
        for (int i = 0; i < 500 && QApplication::activeWindow() != &d; ++i) QTest::qWait(5);
        d.GrdPeloraList->setFocus();
        settle();
        if (!d.cmdInsert->isEnabled()) problems.push_back("insert off in the available list");
        const QRect cell = d.GrdPeloraList->visualRect(d.GrdPeloraList->model()->index(1, 0));
        QTest::mouseClick(d.GrdPeloraList->viewport(), Qt::LeftButton, {}, cell.center());
        settle();
        d.cmdInsert->setFocus();
        settle();
        const int before = d.GrdInput->rowCount();
        QTest::keyClick(d.cmdInsert, Qt::Key_Return);
        settle();
        if (d.GrdInput->rowCount() != before + 1)
            problems.push_back("Enter on insert inserted nothing: " + std::to_string(before) + " rows, selection " +
                               std::to_string(d.GrdPeloraList->selectedRanges().size()) + " focus " +
                               (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none"));
        d.GrdInput->setFocus();
        settle();
        const QRect first = d.GrdInput->visualRect(d.GrdInput->model()->index(0, 1));
        QTest::mouseClick(d.GrdInput->viewport(), Qt::LeftButton, {}, first.center());
        settle();
        d.cmdDelete->setFocus();
        settle();
        QTimer yes;
        QObject::connect(&yes, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            asked.push_back(plain(box->text()));
            box->button(QMessageBox::Yes)->click();
        });
        yes.start(5);
        QTest::keyClick(d.cmdDelete, Qt::Key_Return);
        yes.stop();
        settle();
        if (d.GrdInput->rowCount() != before) problems.push_back("Enter on delete deleted nothing");
        d.cmdOK->click();
    });
    ASSERT_TRUE(click(*w, "mnuRedisplay"));
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    EXPECT_EQ(asked, std::vector<std::string>{"هل تريد بالتأكيد حذف الجسة رقم 1؟"});
    EXPECT_EQ(vornaboring::state().ChosenBorings, std::vector<int16_t>{2});
    endBoring(w);
}

// The scale dialog opens in its box with "مخصص 1:" chosen; a preset puts its
// number in the box, the arrows and entering the box choose "مخصص 1:" again,
// and OK draws the page at the scale in the box.
TEST_P(PageDialogsUnits, TheScaleDialogOpensInItsBoxAndEnteringItChoosesTheCustomScale) {
    std::unique_ptr<MDIGraphic> w = startBoring({bau().string()});
    ASSERT_TRUE(w);
    std::vector<std::string> problems;
    vorna_test::whenShown<vornaboring::FrmScale>([&](vornaboring::FrmScale& d) {
        d.activateWindow();
        settle();
        if (d.focusWidget() != d.txtScale) problems.push_back("the dialog does not open in the box");
        if (!d.Options[5]->isChecked()) problems.push_back("custom not chosen at opening");
        QTest::mouseClick(d.Options[2], Qt::LeftButton);  // 1:125
        settle();
        if (d.txtScale->text() != "125" || !d.Options[2]->isChecked()) problems.push_back("1:125 gave " + plain(d.txtScale->text()));
        QTest::mouseClick(d.txtScale, Qt::LeftButton);
        settle();
        if (!d.Options[5]->isChecked()) problems.push_back("entering the box keeps the preset");
        QTest::mouseClick(d.Options[0], Qt::LeftButton);  // 1:50
        settle();
        QTest::mouseClick(d.UpScale, Qt::LeftButton);
        settle();
        if (d.txtScale->text() != "60" || !d.Options[5]->isChecked() || d.focusWidget() != d.txtScale)
            problems.push_back("the up arrow gave " + plain(d.txtScale->text()));
        d.cmdOk->click();
        if (d.isVisible()) problems.push_back("OK left the dialog open");
    });
    ASSERT_TRUE(click(*w, "mnuScale"));
    EXPECT_TRUE(problems.empty()) << vorna_test::joined(problems);
    EXPECT_FLOAT_EQ(vornaboring::state().DrawingScaleFactor, 0.06f);
    endBoring(w);
}

INSTANTIATE_TEST_SUITE_P(Units, PageDialogsUnits,
                         ::testing::Values(Units::Metre, Units::Centimetre, Units::FeetInchKip, Units::CoarseFormats),
                         [](const auto& info) { return std::string(unitsName(info.param)); });

}  // namespace
