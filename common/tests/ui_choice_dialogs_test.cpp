// Choice dialogs, the more/less switch, number lists, the exit question and the about box.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>

#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"

namespace {

// The dialogs report through static members of ClsKalder and through process-wide settings and
// interaction hooks, so each test starts by resetting the first and installing its own store and
// scripted interaction.
class ChoiceDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Qt allows one application object per process, and widgets need it first. QApplication
        // keeps references to argc and argv, hence the statics.
        if (!qApp) {
            static int argc = 1;
            static char name[] = "ui_choice_dialogs_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives until exit
        }
    }
    void SetUp() override {
        plat::setSettingsStore(&store_);
        ClsKalder::chooseControl = false;
        ClsKalder::HelpText.clear();
        ClsKalder::HelpTitle.clear();
    }
    // The store is a member of the fixture, so the global pointer must be cleared before the
    // fixture is destroyed.
    void TearDown() override { plat::setSettingsStore(nullptr); }

    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_;
    // Declared after ui_, so it is built later and destroyed earlier, and the interaction outlives
    // the guard that refers to it.
    plat::ScopedInteraction guard_{ui_};
};

// Runs act on the modal dialog once it is up; a dialog that cannot be found is rejected.
void onModal(std::function<void(QDialog&)> act, int tries = 50) {
    // The timer fires only when an event loop runs, which is the dialog's own. Tests therefore
    // call onModal before the blocking call, and whatever act captures by reference must live
    // until that call returns.
    QTimer::singleShot(0, [act, tries] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            act(*d);
            return;
        }
        if (tries > 0) {
            // Each retry goes back through the event loop, giving the dialog time to become
            // active. With 50 tries, act gets up to 51 chances.
            onModal(act, tries - 1);
            return;
        }
        // Rejecting the visible dialogs lets the blocking call return instead of hanging the test
        // run. Since act never ran, the test's own expectations then fail.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    });
}

void click(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(name);
    // ASSERT_NE returns from click only, not from the test; it stops the null pointer from being
    // used below.
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// Element 0 is an empty placeholder and the entries start at 1, so list row i shows element i + 1.
// "Slab 2" is there twice to test equal texts.
std::vector<std::string> groups() { return {"", "Slab 1", "Slab 2", "Slab 3", "Slab 2"}; }

}  // namespace

TEST_F(ChoiceDialogsTest, GroupListOkReturnsCheckedEntries) {
    auto options = groups();
    // "Slab 2" matches rows 1 and 3 of the list, while "nothing" matches none.
    std::vector<std::string> chosen{"", "Slab 2", "nothing"};
    QString caption;
    std::vector<Qt::CheckState> preset;
    onModal([&](QDialog& d) {
        caption = d.windowTitle();
        auto* list = d.findChild<QListWidget*>("LstGroup");
        // The presets are read before the test changes a box, so they show what the dialog made of
        // the chosen texts.
        for (int i = 0; i < list->count(); ++i) preset.push_back(list->item(i)->checkState());
        list->item(0)->setCheckState(Qt::Checked);
        click(d, "CmdOK");
    });
    // The return value means cancelled: false after OK, true after Cancel.
    // ClsKalder::chooseControl carries the opposite sense.
    EXPECT_FALSE(ClsKalderUi::ShowGroupList("Choose", "Slabs:", options, chosen));
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_EQ(caption, "Choose");
    // Only the first of two equal entries was preset; an unknown text checks nothing.
    EXPECT_EQ(preset, (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    // The result follows the order of the list: row 0, checked by the test, comes before the
    // preset row 1. Element 0 stays as the empty placeholder.
    EXPECT_EQ(chosen, (std::vector<std::string>{"", "Slab 1", "Slab 2"}));
}

TEST_F(ChoiceDialogsTest, GroupListCancelAndEmptyCases) {
    auto options = groups();
    std::vector<std::string> chosen{"", "Slab 3"};
    onModal([](QDialog& d) {
        // A box is checked before cancelling, to show that the change does not reach the caller's
        // vector.
        d.findChild<QListWidget*>("LstGroup")->item(0)->setCheckState(Qt::Checked);
        click(d, "CmdCancel");
    });
    EXPECT_TRUE(ClsKalderUi::ShowGroupList("Choose", "", options, chosen));
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(chosen, (std::vector<std::string>{"", "Slab 3"}));

    // The close box is a cancel too.
    onModal([](QDialog& d) { d.reject(); });
    EXPECT_TRUE(ClsKalderUi::ShowGroupList("Choose", "", options, chosen));
    EXPECT_EQ(chosen.size(), 2u);

    // OK with nothing checked: only the empty element 0.
    onModal([](QDialog& d) {
        d.findChild<QListWidget*>("LstGroup")->item(1)->setCheckState(Qt::Unchecked);
        click(d, "CmdOK");
    });
    // Set after onModal but still in time, as the action runs only inside the next call. With no
    // preset, every row starts unchecked.
    chosen = {""};
    EXPECT_FALSE(ClsKalderUi::ShowGroupList("Choose", "", options, chosen));
    EXPECT_EQ(chosen, std::vector<std::string>{""});

    // No entries: list and select-all box disabled.
    std::vector<std::string> none{""};
    bool listEnabled = true, boxEnabled = true;
    onModal([&](QDialog& d) {
        listEnabled = d.findChild<QListWidget*>("LstGroup")->isEnabled();
        boxEnabled = d.findChild<QCheckBox*>("ChkSelectAll")->isEnabled();
        click(d, "CmdOK");
    });
    // The stale "x" must vanish: OK on an empty list rewrites the result to the placeholder alone.
    chosen = {"", "x"};
    EXPECT_FALSE(ClsKalderUi::ShowGroupList("Choose", "", none, chosen));
    EXPECT_FALSE(listEnabled);
    EXPECT_FALSE(boxEnabled);
    EXPECT_EQ(chosen, std::vector<std::string>{""});

    // An option array without elements is an error, reported; the call counts as cancelled.
    std::vector<std::string> broken;
    // A vector with just the placeholder is a valid empty list, but one without even element 0 is
    // not. No dialog action is queued, because the call returns without one. The count of 1 also
    // shows that the cases above reported nothing.
    EXPECT_TRUE(ClsKalderUi::ShowGroupList("Choose", "", broken, chosen));
    EXPECT_EQ(ui_.messages().size(), 1u);
}

TEST_F(ChoiceDialogsTest, SelectAllBoxFollowsTheList) {
    auto options = groups();
    std::vector<std::string> chosen{""};
    std::vector<Qt::CheckState> states;
    int checkedAfterSelectAll = 0;
    // The box is read after each step, all in one dialog, so the order of the pushes is the order
    // of the expected states.
    onModal([&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("LstGroup");
        auto* all = d.findChild<QCheckBox*>("ChkSelectAll");
        states.push_back(all->checkState());
        // Checking the rows one by one must bring the box to checked with no click on it.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
        states.push_back(all->checkState());
        list->item(2)->setCheckState(Qt::Unchecked);
        states.push_back(all->checkState());
        // The click on a grey box must go to checked, not unchecked, and fill in row 2 again; all
        // four rows are then counted.
        all->click();  // from grey: check all
        for (int i = 0; i < list->count(); ++i) checkedAfterSelectAll += list->item(i)->checkState() == Qt::Checked;
        states.push_back(all->checkState());
        all->click();  // uncheck all
        states.push_back(all->checkState());
        click(d, "CmdOK");
    });
    EXPECT_FALSE(ClsKalderUi::ShowGroupList("Choose", "", options, chosen));
    // In order: at the start, all rows checked by hand, one row cleared, after the first click,
    // after the second click.
    EXPECT_EQ(states, (std::vector<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked, Qt::Checked,
                                                   Qt::Unchecked}));
    EXPECT_EQ(checkedAfterSelectAll, 4);
    EXPECT_EQ(chosen, std::vector<std::string>{""});
}

TEST_F(ChoiceDialogsTest, MenuViewWithoutDialog) {
    std::vector<std::string> none{""};
    std::string chosen = "x";
    // With nothing to choose from, the call counts as cancelled and leaves the former choice
    // alone.
    EXPECT_TRUE(ClsKalderUi::ShowMenuView("View", none, chosen));
    EXPECT_EQ(chosen, "x");

    std::vector<std::string> one{"", "//Disabled//Only"};
    EXPECT_FALSE(ClsKalderUi::ShowMenuView("View", one, chosen));
    EXPECT_TRUE(ClsKalder::chooseControl);
    // A single option is taken without asking, and its text is returned with the marker still on
    // it. The dialog path strips the marker instead.
    EXPECT_EQ(chosen, "//Disabled//Only");
}

TEST_F(ChoiceDialogsTest, MenuViewChoosesOneOption) {
    std::vector<std::string> options{"", "Settlement", "//Disabled//Moments", "Pressure"};
    std::string chosen = "Pressure";
    bool preselected = false, markedDisabled = false;
    QString label;
    onModal([&](QDialog& d) {
        // Button names count from 0 and the options from 1, so OptList(2) is options[3],
        // "Pressure", the text passed in as the former choice.
        preselected = d.findChild<QRadioButton*>("OptList(2)")->isChecked();
        auto* marked = d.findChild<QRadioButton*>("OptList(1)");
        // The marker turns into a disabled button and is cut from the caption, so
        // "//Disabled//Moments" shows as "Moments".
        markedDisabled = !marked->isEnabled() && marked->text() == "Moments";
        label = d.findChild<QLabel*>("Label1")->text();
        d.findChild<QRadioButton*>("OptList(0)")->setChecked(true);
        click(d, "CmdOK");
    });
    EXPECT_FALSE(ClsKalderUi::ShowMenuView("View", options, chosen));
    EXPECT_TRUE(preselected);
    EXPECT_TRUE(markedDisabled);
    EXPECT_EQ(label, QString::fromUtf8("حدد اختيار واحد ليتم رسمه:"));
    EXPECT_EQ(chosen, "Settlement");
    // The call empties the option vector after OK, which is why the cases below each build a new
    // one.
    EXPECT_TRUE(options.empty());

    // Cancel leaves the choice; a preselected disabled option is returned without its marker.
    std::vector<std::string> again{"", "A", "//Disabled//B"};
    // The former choice is given without the marker and still finds the marked option.
    chosen = "B";
    onModal([](QDialog& d) { click(d, "CmdCancel"); });
    EXPECT_TRUE(ClsKalderUi::ShowMenuView("View", again, chosen, "Pick:"));
    EXPECT_EQ(chosen, "B");
    std::vector<std::string> third{"", "A", "//Disabled//B"};
    onModal([](QDialog& d) { click(d, "CmdOK"); });
    EXPECT_FALSE(ClsKalderUi::ShowMenuView("View", third, chosen));
    // OK with no change returns the preselected option even though its button is disabled.
    EXPECT_EQ(chosen, "B");
}

// A twip is 1/1440 inch, so the pixels depend on the screen: at 96 dpi 120 twips are 8 pixels and
// 480 are 32. Rounding here and in the dialog may differ, hence the tolerance of 1 in the checks.
int twips(const QWidget& w, int t) { return static_cast<int>(std::lround(t * w.logicalDpiX() / 1440.0)); }

// Places in twips: options from top 480 in steps of 360, pairs side by side,
// the last four in one column; the buttons beside the last four (or at 120,
// 600, 1080 with four options or fewer); the form at least 2025 high.
TEST_F(ChoiceDialogsTest, MenuViewPlacesPairsAndTheLastFour) {
    // One dialog size with its expected layout. Column 0 is the right one, since the form is
    // mirrored.
    struct Case {
        int n;
        std::vector<std::pair<int, int>> cells;  // row, column of options 1..n
        // The check below uses this only as zero or not zero; the row itself documents where the
        // last four options begin.
        int okRow;  // 0: the tops 120, 600, 1080
    };
    // Only the options before the last four are paired. Six options give one pair and then four
    // single rows; seven give one pair, option 3 alone in row 2, and the last four in rows 3 to 6.
    const Case cases[] = {
        {3, {{1, 0}, {2, 0}, {3, 0}}, 0},
        {4, {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0},
        {5, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 2},
        {6, {{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, 2},
        {7, {{1, 0}, {1, 1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<std::string> options{""};
        for (int i = 1; i <= c.n; ++i) options.push_back("Option " + std::to_string(i));
        std::string chosen;
        std::vector<QRect> places;
        QRect ok, cancel, help;
        QSize form;
        onModal([&](QDialog& d) {
            // Geometry is copied while the dialog is up, because the widgets are gone once the
            // call returns.
            for (int i = 0; i < c.n; ++i) places.push_back(d.findChild<QRadioButton*>(QString("OptList(%1)").arg(i))->geometry());
            ok = d.findChild<QPushButton*>("CmdOK")->geometry();
            cancel = d.findChild<QPushButton*>("CmdCancel")->geometry();
            help = d.findChild<QPushButton*>("cmdHelp")->geometry();
            form = d.size();
            click(d, "CmdCancel");
        });
        ClsKalderUi::ShowMenuView("View", options, chosen);
        // If the dialog was never found, places is empty; stopping here protects the indexing
        // below.
        ASSERT_EQ(places.size(), c.cells.size());
        // Never shown; it only supplies the screen resolution to twips.
        QWidget probe;
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // Row 1 gives 120 + 360 = 480 twips, the top of the first option.
            EXPECT_NEAR(places[i].y(), twips(probe, 120 + 360 * c.cells[i].first), 1);
            // mirrored: the right column of a pair stands left of the first
            if (c.cells[i].second == 1) EXPECT_LT(places[i].right(), places[i - 1].left());
            else EXPECT_EQ(places[i].right(), places[0].right());
        }
        // The last four start at index n - 4. For n = 7 that is index 3, option 4 in row 3, so OK
        // stands at 120 + 3 * 360 = 1200 twips.
        const int okTop = c.okRow ? places[static_cast<size_t>(c.n - 4)].y() : twips(probe, 120);
        EXPECT_EQ(ok.y(), okTop);
        EXPECT_NEAR(cancel.y() - ok.y(), twips(probe, 480), 1);
        EXPECT_NEAR(help.y() - cancel.y(), twips(probe, 480), 1);
        EXPECT_EQ(cancel.x(), ok.x());
        EXPECT_EQ(help.x(), ok.x());
        EXPECT_LT(ok.right(), places.back().left()) << "the buttons left of the options, right to left";
        EXPECT_GE(form.height(), twips(probe, 2025) - 1);
        // QRect::bottom() is the last pixel inside the rectangle, so 1 is added to get the edge.
        // Below the last option come 550 twips, unless the minimum height is larger.
        EXPECT_NEAR(form.height(), std::max(places.back().bottom() + 1 + twips(probe, 550), twips(probe, 2025)), 1);
    }
}

// The check list 2100 twips high at 120, 480; OK, Cancel, Help and the
// select-all box in one column beside it at 600, 1080, 1620, 2160.
TEST_F(ChoiceDialogsTest, GroupListPlacesItsListAndButtons) {
    // Entries of different lengths, so that the width check at the end depends on the longest one
    // and not on the first.
    std::vector<std::string> options{"", "Slab 1", "A much longer slab name", "Slab 3"}, chosen{""};
    QRect list, ok, cancel, help, all;
    QSize form;
    onModal([&](QDialog& d) {
        list = d.findChild<QListWidget*>("LstGroup")->geometry();
        ok = d.findChild<QPushButton*>("CmdOK")->geometry();
        cancel = d.findChild<QPushButton*>("CmdCancel")->geometry();
        help = d.findChild<QPushButton*>("cmdHelp")->geometry();
        all = d.findChild<QCheckBox*>("ChkSelectAll")->geometry();
        form = d.size();
        click(d, "CmdCancel");
    });
    ClsKalderUi::ShowGroupList("Slabs", "Choose:", options, chosen);
    QWidget probe;
    EXPECT_NEAR(list.y(), twips(probe, 480), 1);
    EXPECT_NEAR(list.height(), twips(probe, 2100), 1);
    EXPECT_NEAR(ok.y(), twips(probe, 600), 1);
    EXPECT_NEAR(cancel.y(), twips(probe, 1080), 1);
    EXPECT_NEAR(help.y(), twips(probe, 1620), 1);
    EXPECT_NEAR(all.y(), twips(probe, 2160), 1);
    // Equal x values put all four controls in one column.
    for (const QRect& r : {cancel, help, all}) EXPECT_EQ(r.x(), ok.x());
    EXPECT_LT(ok.right(), list.left()) << "the buttons left of the list, right to left";
    // The top of the list, its height and a lower margin: 480 + 2100 + 480 = 3060 twips, or 204
    // pixels at 96 dpi.
    EXPECT_NEAR(form.height(), twips(probe, 480 + 2100 + 480), 1);
    // The last pixel column of the form is width - 1, and the list ends 120 twips before it.
    EXPECT_NEAR(list.right(), form.width() - 1 - twips(probe, 120), 1);
    QFontMetrics fm(probe.font());
    EXPECT_GT(list.width(), fm.horizontalAdvance("A much longer slab name")) << "the longest entry fits";
}

TEST_F(ChoiceDialogsTest, MoreLessAndNumberLists) {
    QDialog form;
    form.resize(300, 400);
    auto* button = new QPushButton(&form);
    // ChangeMoreState is given the form and the panel but not the button, so the button has to be
    // found through the form; this name identifies it.
    button->setObjectName("cmdMoreLess");
    button->setGeometry(10, 100, 80, 30);
    auto* panel = new QWidget(&form);
    panel->setGeometry(0, 200, 300, 150);
    ClsKalderUi::ChangeMoreState(&form, panel, false);
    EXPECT_EQ(button->text(), QString::fromUtf8("أكثر >>"));
    // The form is never shown, so isVisible() would be false in both states. isHidden() tells
    // whether the panel itself was hidden.
    EXPECT_TRUE(panel->isHidden());
    // Collapsed, the form ends above the top of the panel at 200; expanded, it must reach past 200
    // + 150 = 350.
    EXPECT_LT(form.height(), panel->y());
    ClsKalderUi::ChangeMoreState(&form, panel, true);
    EXPECT_EQ(button->text(), QString::fromUtf8("<< أقل"));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_GT(form.height(), panel->y() + panel->height());

    QComboBox box;
    // The arguments are the highest number, the number to select and the lowest. With -1 as the
    // lowest, the list starts with a blank entry, "3" stands at index 3, and nothing is selected
    // although 2 was asked for.
    ClsKalderUi::AddCmbData(&box, 3, 2, -1);
    ASSERT_EQ(box.count(), 4);
    EXPECT_EQ(box.itemText(0), "");
    EXPECT_EQ(box.itemText(3), "3");
    EXPECT_EQ(box.currentIndex(), -1);
    ClsKalderUi::AddCmbData(&box, 5, 4, 2);
    // Numbers 2 to 5 make four entries again; eight would mean that the call appended to the old
    // list instead of replacing it.
    EXPECT_EQ(box.count(), 4);
    EXPECT_EQ(box.currentText(), "4");
    ClsKalderUi::AddCmbData(&box, 5, 9, 2);
    // 9 lies outside 2 to 5, so no entry is selected.
    EXPECT_EQ(box.currentIndex(), -1);
}

TEST_F(ChoiceDialogsTest, ExitQuestion) {
    bool cancel = false;
    // With 1 as the second argument no question is asked, the flag stays as it was and the result
    // is false.
    EXPECT_FALSE(ClsKalderUi::ExitMessage(&cancel, 1));
    EXPECT_FALSE(cancel);
    EXPECT_TRUE(ui_.messages().empty());

    ui_.expect(plat::vbCancel);
    EXPECT_FALSE(ClsKalderUi::ExitMessage(&cancel, 0));
    // The flag becomes true after either answer, so only the return value tells OK from Cancel.
    EXPECT_TRUE(cancel);
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].text, "خروج من البرنامج!");
    EXPECT_EQ(ui_.messages()[0].title, "إنهاء البرنامج");
    EXPECT_EQ(ui_.messages()[0].style, 0x00180021);

    cancel = false;
    ui_.expect(plat::vbOK);
    // The second argument defaults to asking the question.
    EXPECT_TRUE(ClsKalderUi::ExitMessage(&cancel));
    EXPECT_TRUE(cancel);
}

TEST_F(ChoiceDialogsTest, AboutTexts) {
    using BasGlobal::DescribeAbout;
    // No method: no method section, the package suffix.
    auto t = DescribeAbout(1, 0, 0, false);
    EXPECT_EQ(t.title, "تحليل بلاطة أساس باستخدام حزمة برامج VORNA");
    EXPECT_EQ(t.methodSection, "");
    // rfind with position 0 can match only at the start, so this tests for a prefix. The later
    // checks of this form do the same.
    EXPECT_EQ(t.description.rfind("\rالمعطيات:\r\r", 0), 0u);

    t = DescribeAbout(5, 2, 0, true);
    EXPECT_EQ(t.title, "تحليل بلاطة أساس");
    EXPECT_EQ(t.methodSection, "طريقة الحساب:\rطريقة (5) (نموذج تربة نصف فراغي)\rمرن متجانس وممتد لانهائياً\r\r");

    // With the first argument fixed at 2, the second selects the section: 15 names a ceiling slab
    // and 3 a numbered method.
    t = DescribeAbout(2, 15, 0, true);
    EXPECT_EQ(t.methodSection, "طريقة الحساب:\r\rتحليل بلاطة سقف\r\r");
    t = DescribeAbout(2, 3, 0, true);
    EXPECT_EQ(t.methodSection, "طريقة الحساب:\rطريقة (3)\rمعامل رد فعل التربة محدد بواسطة المستخدم\r");

    t = DescribeAbout(3, 21, 11, false);
    EXPECT_EQ(t.title, "تحليل إطار مستوى باستخدام حزمة برامج VORNA");
    EXPECT_EQ(t.methodSection, "طريقة الحساب:\r\rنظام من البلاطات\r\r");
    // The first argument is 3 as before, yet the title differs: here the third argument, 12
    // instead of 11, picks the system of slabs over the plane frame.
    EXPECT_EQ(DescribeAbout(3, 1, 12, false).title, "نظام من البلاطات باستخدام حزمة برامج VORNA");

    // The method value 2 alone does not bring a method section: with 9 as the first argument it is
    // empty, with 10 it is not.
    EXPECT_EQ(DescribeAbout(9, 2, 0, true).methodSection, "");
    EXPECT_NE(DescribeAbout(10, 2, 0, true).methodSection, "");
    EXPECT_EQ(DescribeAbout(10, 0, 0, false).title,
              "رسم طبقات التربة طبقا للمواصفات الألمانية DIN 4023 باستخدام برنامج PELORA");
    EXPECT_EQ(DescribeAbout(10, 0, 0, false).icon, 1);
    EXPECT_EQ(DescribeAbout(8, 2, 0, true).methodSection.rfind("جدولة المعطيات و النتائج من خلال KALDER-نصوص", 0), 0u);
    EXPECT_EQ(DescribeAbout(6, 0, 0, false).title, "تحليل مسائل متنوعة في هندسة التقنية الأرضية باستخدام برنامج KalTools");
}

TEST_F(ChoiceDialogsTest, AboutBoxShowsTextsAndLeavesMethodInHelpText) {
    // SetUp does not reset this static, so the test puts it back to 0 in its last line.
    ClsKalder::VORNAProg = VORNAPrograms::VORNASolver;
    QString title, version;
    bool mirrored = false, hasSysInfo = false;
    QString sysInfoCaption;
    // no system information program on the path: the button says so
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // An empty folder as the whole path ensures that no program is found, whatever the machine has
    // installed.
    qputenv("PATH", empty.path().toUtf8());
    onModal([&](QDialog& d) {
        title = d.findChild<QLabel*>("lblTitle")->text();
        version = d.findChild<QLabel*>("lblVersion")->text();
        mirrored = d.layoutDirection() == Qt::RightToLeft;
        auto* sysInfo = d.findChild<QPushButton*>("cmdSysInfo");
        hasSysInfo = sysInfo != nullptr;
        // The missing button is noted and tested after the dialog closes, so the action can still
        // go on to press OK.
        if (sysInfo) {
            sysInfoCaption = sysInfo->text();
            // The message goes to the scripted interaction, which records it, so no second box
            // opens and the action carries on to cmdOK.
            sysInfo->click();
        }
        click(d, "cmdOK");
    });
    ClsKalderUi::ShowAbout(CalculationMethod::HalfSpace, static_cast<CalculationMethod>(0), true);
    EXPECT_EQ(title, QString::fromUtf8("تحليل بلاطة أساس"));
    EXPECT_EQ(version, QString::fromUtf8("الإصدار 9.0"));
    // Restored before the ASSERT below, which may leave the test early, so that later tests see
    // the real path.
    qputenv("PATH", path);
    EXPECT_TRUE(mirrored);
    EXPECT_TRUE(hasSysInfo);
    EXPECT_EQ(sysInfoCaption, QString::fromUtf8("...&معلومات النظام"));
    ASSERT_FALSE(ui_.messages().empty());
    EXPECT_EQ(ui_.messages().back().text, "معلومات النظام غير متوفرة الآن.");
    // SetUp cleared HelpText, so the method section found here was put there by ShowAbout.
    EXPECT_EQ(ClsKalder::HelpText.rfind("طريقة الحساب:\r", 0), 0u);
    ClsKalder::VORNAProg = static_cast<VORNAPrograms>(0);
}
