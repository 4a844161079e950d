// A typed value with more digits than the display format shows is stored as
// typed, driven through the program's own start-up on copies of the example
// projects and through the real dialogs: typed and confirmed (and saved where
// the window is a net editor's), the project opened again, the dialog shown
// with the value rounded and confirmed without an edit, saved, the project
// opened again, and the file holds the value as typed. In SI and in feet,
// inches and kips, made in the data editor's units dialog before its start.
#include <gtest/gtest.h>

#include <QLabel>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/boring/boring_file.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/slab_properties_file.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/data_editor_settings.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_typed_values_test"); }

enum class Units { SI, FeetInchKip, NewtonCmMeganewton };
constexpr int kCentimetreEntry = 3, kNewtonEntry = 1, kMeganewtonEntry = 8;

// A box of a dialog: where the program reaches it and where its value is stored.
struct TypedBox {
    const char* what;
    const char* folder;
    const char* header;
    const char* item;    // the main menu's item
    const char* entry;   // the net editor's entry; "" for a dialog of the main menu
    const char* box;     // the line edit
    const char* ok;      // the button that confirms the dialog
    bool rounded;        // shown through a number format with fewer decimals than typed
    std::vector<const char*> values;
    std::function<double()> factor;                    // file unit to the unit shown
    std::function<float(const fs::path& dir)> stored;  // the value in the project's file
};

double length() { return unitSettings().Unit_Length1Factor; }

const std::vector<TypedBox>& boxes() {
    static const std::vector<TypedBox> b = {
        {"pile diameter", "piled_raft", "PILED.PO1", "mnuPiles", "Mnutable(0)", "txtD", "cmdOK", true,
         {"0.875", "12.345", "1234.5"}, length,
         [](const fs::path& d) { return kalfiles::readPiles((d / "PILED.PIL").string()).groups.at(0).D; }},
        {"shaft layer", "piled_raft", "PILED.PO1", "mnuPiles", "Mnutable(0)", "txtL1", "cmdOK", true,
         {"0.875", "12.345", "1234.5"}, length,
         [](const fs::path& d) {
             return kalfiles::readPiles((d / "PILED.PIL").string()).groups.at(0).layers.at(0).L1;
         }},
        {"cone resistance under the tip", "piled_raft", "PILED.PO1", "mnuPiles", "Mnutable(0)", "txtQssu", "cmdOK", false,
         {"0.875", "12.345", "1234.5"}, [] { return 1000 * dedialogs::unitFactor(0); },  // MN/m2 to force 1 per area
         [](const fs::path& d) { return kalfiles::readPiles((d / "PILED.PIL").string()).groups.at(0).QSSU; }},
        {"foundation depth", "raft", "RAFT.PO1", "mnuMatrial", "MnuFoundation(1)", "TxtTF", "cmdOK", true,
         {"0.875", "12.345", "1234.5"}, length,
         [](const fs::path& d) {
             std::string kind;
             float depth = 0;
             kalfiles::readFoundationDepth((d / "RAFT.P21").string(), kind, depth);
             return depth;
         }},
        {"groundwater", "raft", "RAFT.PO1", "mnuSoil", "", "txtGw", "cmdSave", true, {"0.875", "12.345", "1234.5"}, length,
         [](const fs::path& d) { return kalfiles::readBoringFile((d / "RAFT.BAU").string()).Data.GroundwaterDepth; }},
        {"half-space modulus", "piled_raft", "PILED.PO1", "mnuSoil", "", "txtEs", "cmdSave", false,
         {"0.875", "12.345", "1234.5"}, [] { return dedialogs::unitFactor(0); },
         [](const fs::path& d) { return kalfiles::readBoringFile((d / "PILED.BAU").string()).Data.SoilModulus; }},
        // a cover is at most 50 cm
        {"reinforcement cover", "raft", "RAFT.PO1", "MnuRft", "", "Txtd1x", "cmdSave", true, {"0.875", "12.345"},
         [] { return unitSettings().Unit_Length2Factor; },
         [](const fs::path& d) { return kalfiles::readReinforcementData((d / "RAFT.P23").string()).D1x; }},
    };
    return b;
}

class TypedValues : public ::testing::TestWithParam<Units>, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_typed_values", true);
        if (GetParam() == Units::FeetInchKip)
            vorna_test::setAllUnitsInDataEditor(vorna_test::kFootEntry, vorna_test::kInchEntry, vorna_test::kKipEntry,
                                                vorna_test::kKipEntry);
        // two forces apart: a stress in the first force per area shows what the second would not
        if (GetParam() == Units::NewtonCmMeganewton)
            vorna_test::setAllUnitsInDataEditor(kCentimetreEntry, kCentimetreEntry, kNewtonEntry, kMeganewtonEntry);
        user_ = std::make_unique<vorna_test::ScriptedUser>();
        startProgram();
        showWindow();
        if (GetParam() == Units::FeetInchKip) {
            ASSERT_EQ(unitSettings().Unit_Length1Symb, "[قدم]");
        }
        if (GetParam() == Units::NewtonCmMeganewton) {
            ASSERT_EQ(unitSettings().Unit_Force1Symb, "[نيوتن]");
            ASSERT_EQ(unitSettings().Unit_Force2Symb, "[ميجن]");
        }
    }
    void TearDown() override {
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
    }

    // The next dialog that holds the box: `act` on it, then its confirming button.
    void answer(const TypedBox& b, std::function<void(QLineEdit*)> act) {
        user_->script.push_back({[name = std::string(b.box)](QWidget* w) {
                                     return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(name.c_str());
                                 },
                                 [&b, act](QWidget* w) {
                                     QLineEdit* e = w->findChild<QLineEdit*>(b.box);
                                     act(e);
                                     for (QPushButton* p : w->findChildren<QPushButton*>())
                                         if (p->objectName().compare(b.ok, Qt::CaseInsensitive) == 0) return p->click();
                                     ADD_FAILURE() << b.what << ": no " << b.ok;
                                 }});
    }
    // The window of the box reached as a click does: the main menu's item,
    // then the net editor's entry and the editor's Save.
    void reach(const TypedBox& b) {
        KalTBar::Menu& m = *window_->mainMenu();
        const int i = m.MenuItemIndex(b.item);
        ASSERT_GT(i, 0) << b.item;
        m.entryAction(i)->trigger();
        settle();
        if (std::string(b.entry).empty()) return;
        NetEditorWindow* e = editor();
        ASSERT_NE(e, nullptr) << b.item << "\n" << user_->all();
        const int k = e->menu()->MenuItemIndex(b.entry);
        ASSERT_GT(k, 0) << b.entry;
        e->menu()->entryAction(k)->trigger();
        settle();
        const int save = e->menu()->MenuItemIndex("mnuFileSave");
        ASSERT_GT(save, 0);
        if (e->menu()->entryAction(save)->isEnabled()) e->menu()->entryAction(save)->trigger();
        settle();
        closeEditors();
    }

    std::unique_ptr<vorna_test::ScriptedUser> user_;
};

TEST_P(TypedValues, ATypedValueIsStoredAsTypedAndKeptByTheNextOpening) {
    for (const TypedBox& b : boxes()) {
        const fs::path header = copyExample(b.folder, b.header, std::string(b.folder) + "_" + b.box);
        const fs::path dir = header.parent_path();
        for (const char* typed : b.values) {
            SCOPED_TRACE(std::string(b.what) + " typed " + typed);
            open(header);
            ASSERT_FALSE(G::Proda.empty()) << user_->all();
            const double expected = std::stod(typed) / b.factor();
            // a Single as the files hold it: 7 significant digits in the text files
            const double within = 5e-7 * std::fabs(expected);
            answer(b, [typed](QLineEdit* e) { e->setText(typed); });
            ASSERT_NO_FATAL_FAILURE(reach(b));
            EXPECT_TRUE(user_->script.empty()) << b.what << ": the dialog did not open\n" << user_->all();
            user_->script.clear();
            EXPECT_NEAR(b.stored(dir), expected, within) << "after the edit";

            // opened again: shown as the format shows it, confirmed untouched
            open(header);
            std::string shown;
            std::string unit;
            answer(b, [&shown, &unit](QLineEdit* e) {
                shown = e->text().toStdString();
                // the unit beside a pile group's stress box
                if (e->objectName() == "txtQssu")
                    if (auto* l = e->window()->findChild<QLabel*>("lblMNm26")) unit = l->text().toStdString();
            });
            ASSERT_NO_FATAL_FAILURE(reach(b));
            EXPECT_TRUE(user_->script.empty()) << b.what << ": the dialog did not open again\n" << user_->all();
            user_->script.clear();
            EXPECT_FALSE(shown.empty());
            if (std::string(b.box) == "txtQssu") {
                EXPECT_EQ(unit, dedialogs::unitText(0)) << "stresses in the units dialog's force per area";
            }
            if (b.rounded) {
                EXPECT_NE(shown, typed) << "the format shows fewer digits than typed";
            }
            open(header);
            EXPECT_NEAR(b.stored(dir), expected, within) << "after OK without an edit on the box showing '" << shown << "'";
        }
    }
    for (const std::string& t : user_->texts) EXPECT_TRUE(t.empty()) << "a message: " << t << "\n" << user_->all();
}

INSTANTIATE_TEST_SUITE_P(Units, TypedValues, ::testing::Values(Units::SI, Units::FeetInchKip, Units::NewtonCmMeganewton),
                         [](const ::testing::TestParamInfo<Units>& i) {
                             return i.param == Units::SI            ? std::string("SI")
                                    : i.param == Units::FeetInchKip ? std::string("ftinkip")
                                                                    : std::string("NcmMN");
                         });

}  // namespace
