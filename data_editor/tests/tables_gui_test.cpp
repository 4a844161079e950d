// The tables in the table input dialog of the common library and the
// single-item data dialog, driven by code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "common/dialogs/dialog_hooks.h"
#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tables/gui/show_data_table.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace G = GLOBAL;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "tables_gui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

template <typename W>
void whenShown(std::function<void(W*)> step) {
    QTimer::singleShot(0, [step] {
        auto* d = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "dialog not shown";
            return;
        }
        step(d);
        if (QApplication::activeModalWidget() == d) {
            ADD_FAILURE() << "dialog left open";
            d->reject();
        }
    });
}

void typeInto(FrmGridInput* d, int r, int c, const QString& text) {
    FlexGrid(d->GrdInput).setCurrent(r, c);
    QTest::keyClick(d->GrdInput, text.at(0).toLatin1());
    QTest::keyClicks(d->txtInput, text.mid(1));
    QTest::keyClick(d->txtInput, Qt::Key_Return);
}

void shot(QWidget* w, const char* name) {
    const char* dir = std::getenv("VORNA_SCREENSHOT_DIR");
    if (dir) w->grab().save(QString(dir) + "/" + name + ".png");
}

class TablesGui : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        installCommonDialogHooks();
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        G::Nk = 4;
        G::XGriD = {0, 0, 1, 0, 1};
        G::YGriD = {0, 0, 0, 1, 1};
        BasLoad::SlabLoads = {};
        BasLoad::SlabLoads.ColumnTypes = {{0.4f, 0.4f}, {0.5f, 0.5f}};
        BasLoad::SlabLoads.PointLoads = {{1, 100, 1, 1}, {2, 50, 2, 1}};
    }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
};

}  // namespace

TEST_F(TablesGui, PointLoadTableInTheTableDialog) {
    QWidget window;
    window.resize(800, 600);
    window.show();
    whenShown<FrmGridInput>([](FrmGridInput* d) {
        EXPECT_EQ(d->windowTitle(), "أحمال مركزة");
        EXPECT_EQ(FlexGrid(d->GrdInput).text(1, 2), "100.0");
        EXPECT_EQ(FlexGrid(d->GrdInput).text(0, 2), "الحمل\nP\n" + QString::fromStdString(unitSettings().Unit_Force1Symb));
        typeInto(d, 2, 2, "12.34");
        shot(d, "point_load_table");
        d->cmdOK->click();
    });
    ASSERT_TRUE(DataTables::showDataTable("pointLoads", &window));
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 2u);
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[1].P, 12.34f);  // as typed
    EXPECT_FLOAT_EQ(BasLoad::SlabLoads.PointLoads[0].P, 100.0f);

    const auto before = BasLoad::SlabLoads;
    whenShown<FrmGridInput>([](FrmGridInput* d) {
        typeInto(d, 1, 2, "7");
        d->CmdCancel->click();
    });
    EXPECT_FALSE(DataTables::showDataTable(4, 1, &window));
    EXPECT_EQ(BasLoad::SlabLoads, before);
}

TEST_F(TablesGui, TheDialogRefusesAColumnTypeBeyondTheList) {
    whenShown<FrmGridInput>([this](FrmGridInput* d) {
        typeInto(d, 1, 1, "3");
        d->cmdOK->click();  // refused: the dialog stays open
        EXPECT_EQ(QApplication::activeModalWidget(), d);
        EXPECT_FALSE(ui_.messages().empty());
        d->CmdCancel->click();
    });
    EXPECT_FALSE(DataTables::showDataTable("pointLoads", nullptr));
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads[0].ColumnTypeNo, 1);
}

TEST_F(TablesGui, SingleItemDialogOfAPointLoad) {
    G::MethodNo = 1;
    FrmInputData form(10, 4, {"2", "50", "2.00456", "1"});
    form.show();
    ASSERT_EQ(form.TxtInputData.size(), 4u);
    EXPECT_EQ(form.windowTitle(), "التحميل");
    EXPECT_EQ(form.layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(form.CmbInputData->isVisible());
    EXPECT_EQ(form.CmbInputData->count(), 2);
    EXPECT_EQ(form.CmbInputData->currentText(), "2");
    EXPECT_EQ(form.TxtInputData[1]->text(), "50.0");
    EXPECT_EQ(form.TxtInputData[2]->text(), "2.00");
    shot(&form, "input_data_point_load");
    form.TxtInputData[1]->setText("61.27");
    form.TxtInputData[3]->setText("abc");
    form.confirm();
    EXPECT_FALSE(ClsKalder::chooseControl);  // refused, still open
    EXPECT_EQ(ui_.messages().back().title, "موضع-ص");
    form.TxtInputData[3]->setText("1.5");
    form.confirm();
    EXPECT_TRUE(ClsKalder::chooseControl);
    // x left as shown keeps its digits; the edited load is stored as typed.
    EXPECT_EQ(form.values(), (std::vector<std::string>{"2", "61.27", "2.00456", "1.5"}));
}

// A number box takes nine characters, but a value shown longer (an angle of a
// stored Single, 0.1 cm in inches, a small rotational spring) is shown whole,
// and OK without an edit keeps every value as it came.
TEST_F(TablesGui, SingleItemDialogShowsALongValueWholeAndKeepsItUnedited) {
    G::SupportData = {};
    G::SupportData.NSupportColumnType = 1;
    G::SpringSupportData = {};
    G::SpringSupportData.NSpringColumnType = 1;
    unitSettings().Unit_Length2Factor = 1 / 2.54;  // stored in cm, shown in inches
    struct Case {
        int kind, dataKind;
        std::vector<std::string> values;
        size_t row;
        const char* shown;
    };
    const std::vector<Case> cases = {{478, 1, {"0", "0", "0.12345679"}, 2, "0.12345679"},
                                     {8, 2, {"1", "0.1", "F", "F"}, 1, "0.03937008"},
                                     {8, 7, {"1", "1000", "0.00012345678", "5"}, 2, "0.0001234568"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 100 + c.dataKind);
        FrmInputData form(c.kind, c.dataKind, c.values);
        form.show();
        ASSERT_GT(form.TxtInputData.size(), c.row);
        EXPECT_EQ(form.TxtInputData[c.row]->text().toStdString(), c.shown);
        form.confirm();
        ASSERT_TRUE(ClsKalder::chooseControl);
        EXPECT_EQ(form.values(), c.values);
        form.close();
    }
    // a typed value still has its nine characters
    FrmInputData origin(478, 1, {"0", "0", "0"});
    origin.TxtInputData[2]->selectAll();
    QTest::keyClicks(origin.TxtInputData[2], "12.34567891");
    EXPECT_EQ(origin.TxtInputData[2]->text().toStdString(), "12.345678");
}

TEST_F(TablesGui, SingleItemDialogOfSupportsKeepsFreeConditions) {
    G::SupportData = {};
    G::SupportData.NSupportColumnType = 1;
    unitSettings().Unit_Length2Factor = 10;
    FrmInputData form(8, 2, {"1", "F", ".5", "0"});
    form.show();
    EXPECT_EQ(form.TxtInputData[1]->text(), "F");
    EXPECT_EQ(form.TxtInputData[2]->text(), ".5");  // a rotation is shown as stored
    form.TxtInputData[1]->setText("f");
    form.TxtInputData[3]->setText("20");
    form.confirm();
    ASSERT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(form.values()[1], "F");
    EXPECT_EQ(form.values()[3], "20");
    shot(&form, "input_data_supports");

    FrmInputData origin(478, 1, {"0", "0", "0"});
    origin.TxtInputData[2]->setText("360.5");
    origin.confirm();
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(ui_.messages().back().text, "مدخلات المعطيات لا تقع داخل المدى 0 و 360");
}

TEST_F(TablesGui, TheHookShowsTheDialogModally) {
    InputData::InstallInputDataDialog();
    InputData::DataKind = 4;
    whenShown<FrmInputData>([](FrmInputData* d) {
        d->TxtInputData[0]->setText("33");
        d->CmdOK->click();
    });
    std::vector<std::string> v = {"10", "1", "1"};
    ASSERT_TRUE(InputData::ShowInputDataHook(11, v));
    EXPECT_EQ(v[0], "33");
    whenShown<FrmInputData>([](FrmInputData* d) { d->CmdCancel->click(); });
    EXPECT_FALSE(InputData::ShowInputDataHook(11, v));
    InputData::ShowInputDataHook = {};
}

// The member-load types are whole words longer than a number's nine
// characters: every one comes back as chosen, shown or not.
TEST_F(TablesGui, MemberLoadTypesKeepTheirWholeNames) {
    for (const char* type : {"الوزن الذاتي", "حمل الجليد", "حمل الرياح"}) {
        FrmInputData form(37, 14, {type, "15", "1", "2"});
        ASSERT_GE(form.TxtInputData.size(), 2u);
        EXPECT_EQ(form.TxtInputData[0]->text().toStdString(), type);
        EXPECT_EQ(form.CmbInputData->currentText().toStdString(), type);
        form.confirm();  // not shown: the choice is still the list's
        ASSERT_TRUE(ClsKalder::chooseControl) << type;
        ASSERT_FALSE(form.values().empty());
        EXPECT_EQ(form.values()[0], type);
    }
}
