// The tables of plane frames and wall plates through the program's own
// start-up, in the unit families a user chooses (SI, SI with cm, ft/in/kip,
// number formats "0"): loads, supports, hinges, springs and beam groups shown
// in the units headed, a typed value stored as typed, untouched values kept
// exactly, rows at nodes without members dropped, and what was saved found
// again after the program is started anew and the project opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "platform/core/vb_number.h"
#include "files/codecs/method_files.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_frame_tables_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

struct Case {
    UnitSystem u;
    bool coarse;  // every number format "0"
    double kN;    // kilonewtons per force unit shown
    double cm;    // centimetres per small length unit shown
};
std::vector<Case> cases() {
    const auto& all = vorna_test::unitSystems();
    const double kip = 4.4482216152605;
    return {{all[0], false, 1, 1}, {all[0], true, 1, 1}, {all[1], false, 1, 1},
            {all[2], false, kip, 2.54}, {all[2], true, kip, 2.54}};
}
std::string nameOf(const Case& c) { return std::string(c.u.name) + (c.coarse ? "0" : ""); }
double number(const std::string& s) { return plat::vbParseNumber(s).value_or(-1e9); }

class FrameTables : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_frame_tables", user_);
    }
    void TearDown() override { endShown(user_); }

    void choose(const Case& c) {
        vorna_test::chooseUnits(*window_, c.u);
        std::vector<std::pair<int, std::string>> formats;
        for (int entry = 0; entry < 16; ++entry)
            formats.emplace_back(entry, c.coarse ? "0" : NumberFormats::defaults().format[static_cast<size_t>(entry)]);
        vorna_test::chooseNumberFormats(*window_, formats);
    }
    // A net editor opened from the main menu's data item, only while it is enabled.
    NetEditorWindow* openShown(const std::string& key) {
        const QAction* a = window_->item(key);
        EXPECT_TRUE(a && a->isVisible() && a->isEnabled()) << key;
        if (!a || !a->isVisible() || !a->isEnabled()) return nullptr;
        return openEditor(key);
    }
    // The program ended and started again (a new run on the same settings),
    // nothing of the last run's data kept in memory, then the project opened.
    void reopenAfterRestart(const fs::path& header) {
        closeProject();
        closeSubWindows();
        window_.reset();
        settle();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::DataDir.clear();
        BasLoad::FrameLoads = {};
        G::SupportData = {};
        G::SpringSupportData = {};
        G::NGridGruppe = 0;
        G::EmGirder.clear(), G::GirderHeight.clear();
        startProgram();
        showWindow();
        open(header);
    }
    void closeProject() {
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
    // A menu entry as a user clicks it: only while it is shown and enabled.
    static void clickShown(NetEditorWindow& e, const std::string& key) {
        KalTBar::MenuItem* it = e.item(key);
        ASSERT_NE(it, nullptr) << key;
        ASSERT_TRUE(it->Visible()) << key;
        ASSERT_TRUE(it->Enabled()) << key;
        e.menu()->entryAction(e.menu()->MenuItemIndex(QString::fromStdString(key)))->trigger();
        settle();
    }
    // The table an entry opens: headings and every row as shown; `act` answers it (else Cancel).
    struct Grid {
        std::vector<std::string> heads;
        std::vector<std::vector<std::string>> rows;  // rows 1..n, cells 1..m
        std::string title;
    };
    Grid table(NetEditorWindow& e, const std::string& entry, std::function<void(FrmGridInput*)> act = {}) {
        Grid s;
        bool opened = false;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            opened = true;
            s.title = plain(d->windowTitle());
            FlexGrid g(d->GrdInput);
            for (int c = 1; c < g.cols(); ++c) s.heads.push_back(plain(g.text(0, c)));
            for (int r = 1; r < g.rows(); ++r) {
                std::vector<std::string> row;
                for (int c = 1; c < g.cols(); ++c) row.push_back(plain(g.text(r, c)));
                s.rows.push_back(row);
            }
            if (act) return act(d);
            d->CmdCancel->click();
        });
        clickShown(e, entry);
        EXPECT_TRUE(opened) << entry << "\n" << user_->all();
        user_->script.clear();
        return s;
    }
    // A node of the net that is no end of a frame member (0: none).
    static int nodeWithoutMember() {
        for (int n = 1; n <= G::Nk; ++n) {
            bool end = false;
            for (int i = 1; i <= G::NM; ++i)
                if (G::Mp1[i] == n || G::Mp2[i] == n) end = true;
            if (!end) return n;
        }
        return 0;
    }
    std::string forceHead() const { return unitSettings().Unit_Force1Symb; }
    std::unique_ptr<User> user_;
};

// Nodal loads of the plane frame: Pv typed in the force unit is stored in kN
// as typed, Ph and M left as shown keep their stored values, a copied row put
// on a node without members is dropped; saved and shown again after reopening.
TEST_F(FrameTables, FrameNodalLoadsInTheForceUnit) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "nodal_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        auto& L = BasLoad::FrameLoads;
        ASSERT_FALSE(L.NodalLoads.empty());
        const auto before = L.NodalLoads;
        const int loose = nodeWithoutMember();
        ASSERT_GT(loose, 0);
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            g.setText(1, 2, "12.34");
            g.setCurrent(1, 1);
            d->cmdCopy->click();
            g.setText(2, 1, QString::number(loose));
            d->cmdOK->click();
        });
        EXPECT_EQ(s.title, "أحمال عقدية");
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", "الحمل\n Pv\n" + forceHead(),
                                                     "الحمل\n Ph\n" + forceHead(),
                                                     "عزم\n M\n" + std::string(BasUnits::GetUnitSymbol(2))}));
        ASSERT_EQ(L.NodalLoads.size(), before.size()) << "the row at node " << loose << " is dropped";
        EXPECT_NEAR(L.NodalLoads[0].NodalForceV, 12.34 * c.kN, 1e-4 * c.kN) << "as typed";
        EXPECT_EQ(L.NodalLoads[0].NodalForceH, before[0].NodalForceH);
        EXPECT_EQ(L.NodalLoads[0].NodalMoment, before[0].NodalMoment);
        EXPECT_EQ(e->item("mnuUndo")->Caption().toStdString(), "ترا&جع-أحمال عقدية");
        clickShown(*e, "mnuUndo");
        EXPECT_EQ(L.NodalLoads[0].NodalForceV, before[0].NodalForceV);
        clickShown(*e, "mnuRedo");
        EXPECT_NEAR(L.NodalLoads[0].NodalForceV, 12.34 * c.kN, 1e-4 * c.kN);
        clickShown(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        reopenAfterRestart(header);
        e = openShown("mnuLoads");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(L.NodalLoads.size(), before.size());
        EXPECT_NEAR(L.NodalLoads[0].NodalForceV, 12.34 * c.kN, 1e-4 * c.kN);
        EXPECT_EQ(L.NodalLoads[0].NodalForceH, before[0].NodalForceH);
        const Grid again = table(*e, "Mnutable(0)");
        ASSERT_FALSE(again.rows.empty());
        EXPECT_EQ(again.rows[0][1], c.coarse ? "12" : "12.3");
        closeProject();
    }
}

// Member line loads: Pd headed by force per length; a type 4 is refused by the
// dialog (the table stays open), 3 is taken; Pd typed is stored as typed.
TEST_F(FrameTables, MemberLoadsPerLength) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "member_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        auto& L = BasLoad::FrameLoads;
        const auto nodal = L.NodalLoads;
        bool refused = false;
        const Grid s = table(*e, "Mnutable(1)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            d->cmdNeu->click();
            g.setText(1, 1, "1");
            g.setText(1, 2, "2.5");
            g.setText(1, 3, "4");
            user_->then("QMessageBox", [&, d](QWidget* box) {
                refused = d->isVisible();
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                QTimer::singleShot(0, d, [d] {
                    FlexGrid(d->GrdInput).setText(1, 3, "3");
                    d->cmdOK->click();
                });
            });
            d->cmdOK->click();
        });
        EXPECT_EQ(s.title, "حمل العناصر");
        ASSERT_EQ(s.heads.size(), 3u);
        EXPECT_EQ(s.heads[1], "الحمل\n Pd\n" + std::string(BasUnits::GetUnitSymbol(4)));
        EXPECT_EQ(s.heads[2], "نوع الحمل\n1، 2، أو 3");
        EXPECT_TRUE(refused) << user_->all();
        ASSERT_EQ(L.MemberLoads.size(), 1u) << user_->all();
        EXPECT_EQ(L.MemberLoads[0].MemberLoadType, 3);
        EXPECT_NEAR(L.MemberLoads[0].MemberLoadValue, 2.5 * c.kN * c.u.length1PerMetre,
                    1e-5 * c.kN * c.u.length1PerMetre);
        EXPECT_EQ(L.NodalLoads.size(), nodal.size()) << "the nodal loads stay";
        closeProject();
    }
}

// Wall-plate nodal loads: every node kept, also one without elements' members.
TEST_F(FrameTables, WallNodalLoadsKeepEveryNode) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("wall_plate", "WALL.PO1", "wall_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        auto& L = BasLoad::FrameLoads;
        ASSERT_FALSE(L.NodalLoads.empty());
        const auto before = L.NodalLoads;
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            g.setText(1, 3, "-7.5");
            d->cmdOK->click();
        });
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", "الحمل\n Pv\n" + forceHead(),
                                                     "الحمل\n Ph\n" + forceHead()}));
        ASSERT_EQ(L.NodalLoads.size(), before.size());
        EXPECT_EQ(L.NodalLoads[0].NodalForceV, before[0].NodalForceV);
        EXPECT_NEAR(L.NodalLoads[0].NodalForceH, -7.5 * c.kN, 1e-4 * c.kN);
        clickShown(*e, "mnuFileSave");
        reopenAfterRestart(header);
        e = openShown("mnuLoads");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(L.NodalLoads.size(), before.size());
        EXPECT_NEAR(L.NodalLoads[0].NodalForceH, -7.5 * c.kN, 1e-4 * c.kN);
        EXPECT_EQ(L.NodalLoads[0].NodalForceV, before[0].NodalForceV);
        closeProject();
    }
}

// Supports and hinges of the plane frame: u typed in the small length unit is
// stored in cm, "f" as "F", the rotation as typed; a row on a node without a
// member is dropped; a hinge typed is kept; saved and found again.
TEST_F(FrameTables, FrameSupportsAndHinges) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "supports_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        auto& d = G::SupportData;
        ASSERT_GT(d.NSupport, 0);
        const int n = d.NSupport;
        const int loose = nodeWithoutMember();
        ASSERT_GT(loose, 0);
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* dlg) {
            FlexGrid g(dlg->GrdInput);
            g.setText(1, 2, "0.75");
            g.setText(1, 3, "f");
            g.setText(1, 4, "0.5");
            g.setCurrent(1, 1);
            dlg->cmdCopy->click();
            g.setText(2, 1, QString::number(loose));
            dlg->cmdOK->click();
        });
        EXPECT_EQ(s.title, "قيود العقد");
        const std::string small = unitSettings().Unit_Length2Symb;
        EXPECT_EQ(s.heads, (std::vector<std::string>{"العقدة\nرقم", "ازاحة\nu\n" + small, "ازاحة\nw\n" + small,
                                                     "دوران\nTheta\n[ـ]"}));
        ASSERT_EQ(d.NSupport, n) << "the row at node " << loose << " is dropped";
        EXPECT_NEAR(number(d.SupportU[1]), 0.75 * c.cm, 1e-6) << d.SupportU[1];
        EXPECT_EQ(d.SupportW[1], "F");
        EXPECT_EQ(d.SupportTheta[1], "0.5") << "as typed";
        const int hinges = d.NHinge;
        ASSERT_GT(G::NEGrid, 0);
        table(*e, "Mnutable(1)", [&](FrmGridInput* dlg) {
            FlexGrid g(dlg->GrdInput);
            if (hinges > 0) {
                g.setCurrent(g.rows() - 1, 1);
                dlg->cmdCopy->click();
            } else {
                dlg->cmdNeu->click();
            }
            g.setText(g.rows() - 1, 1, QString::number(G::NEGrid));
            g.setText(g.rows() - 1, 2, "3");
            dlg->cmdOK->click();
        });
        ASSERT_EQ(d.NHinge, hinges + 1) << user_->all();
        EXPECT_EQ(d.HingeBeam[d.NHinge], G::NEGrid);
        EXPECT_EQ(d.HingeKind[d.NHinge], 3);
        EXPECT_EQ(e->item("mnuUndo")->Caption().toStdString(), "ترا&جع-المفصلات");
        clickShown(*e, "mnuUndo");
        EXPECT_EQ(d.NHinge, hinges);
        EXPECT_EQ(d.SupportTheta[1], "0.5") << "the support table's step stays";
        clickShown(*e, "mnuUndo");
        EXPECT_NE(d.SupportW[1], "F");
        clickShown(*e, "mnuRedo");
        clickShown(*e, "mnuRedo");
        ASSERT_EQ(d.NHinge, hinges + 1);
        EXPECT_EQ(d.SupportW[1], "F");
        clickShown(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        reopenAfterRestart(header);
        e = openShown("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(d.NSupport, n);
        EXPECT_NEAR(number(d.SupportU[1]), 0.75 * c.cm, 1e-6);
        EXPECT_EQ(d.SupportW[1], "F");
        EXPECT_NEAR(number(d.SupportTheta[1]), 0.5, 1e-7) << d.SupportTheta[1];
        ASSERT_EQ(d.NHinge, hinges + 1);
        EXPECT_EQ(d.HingeKind[d.NHinge], 3);
        const Grid again = table(*e, "Mnutable(0)");
        ASSERT_FALSE(again.rows.empty());
        EXPECT_NEAR(number(again.rows[0][1]), 0.75, 1e-6) << again.rows[0][1];
        EXPECT_EQ(again.rows[0][2], "F");
        EXPECT_EQ(again.rows[0][3], "0.5") << "with its leading zero in the right-to-left grid";
        closeProject();
    }
}

// Springs of the plane frame: kh, kv per length and kt per radian; a spring
// typed at a member's end is stored in kN and metres, one at a node without
// members is dropped; saved and found again.
TEST_F(FrameTables, FrameSpringsAtMemberEnds) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "springs_" + nameOf(c));
        // the frame taken with springs, as the method wizard sets it
        kalfiles::MethodHeaderData m = kalfiles::readMethodHeader(header.string());
        m.flags[kalfiles::FlagSystemWithSprings] = 1;
        kalfiles::writeMethodHeader(header.string(), m);
        open(header);
        NetEditorWindow* e = openShown("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GT(G::NM, 0);
        const int end = G::Mp2[1];
        const int loose = nodeWithoutMember();
        ASSERT_GT(loose, 0);
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            d->cmdNeu->click();
            g.setText(1, 1, QString::number(loose));
            g.setText(1, 2, "1");
            g.setText(1, 3, "1");
            g.setText(1, 4, "1");
            g.setCurrent(1, 1);
            d->cmdCopy->click();
            g.setText(2, 1, QString::number(end));
            g.setText(2, 2, "1500");
            g.setText(2, 3, "0.25");
            g.setText(2, 4, "300");
            d->cmdOK->click();
        });
        EXPECT_EQ(s.title, "ركائز يايات");
        ASSERT_EQ(s.heads.size(), 4u);
        EXPECT_EQ(s.heads[0], "العقدة\nرقم");
        EXPECT_EQ(s.heads[1].rfind("ياي أفقي\n kh\n", 0), 0u) << s.heads[1];
        EXPECT_EQ(s.heads[2].rfind("ياي رأسي\n kv\n", 0), 0u) << s.heads[2];
        EXPECT_EQ(s.heads[3].rfind("ياي دوران\n kt\n", 0), 0u) << s.heads[3];
        auto& d = G::SpringSupportData;
        ASSERT_EQ(d.NSpring, 1) << user_->all();
        EXPECT_EQ(d.SpringNode[1], end);
        // force per length: kN/m = unit x kN-per-unit x length-units-per-metre
        const double perLength = c.kN * c.u.length1PerMetre;
        EXPECT_NEAR(d.SpringHorizontal[1], 1500 * perLength, 1e-3 * perLength);
        EXPECT_NEAR(d.SpringVertical[1], 0.25 * perLength, 1e-6 * perLength);
        clickShown(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        const float kt = d.SpringRotationX[1];
        reopenAfterRestart(header);
        e = openShown("MnuSpringSupport");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(d.NSpring, 1) << user_->all();
        EXPECT_EQ(d.SpringNode[1], end);
        EXPECT_NEAR(d.SpringVertical[1], 0.25 * perLength, 1e-6 * perLength);
        EXPECT_FLOAT_EQ(d.SpringRotationX[1], kt);
        const Grid again = table(*e, "Mnutable(0)");
        ASSERT_EQ(again.rows.size(), 1u);
        EXPECT_NE(number(again.rows[0][2]), 0) << "a non-zero kv is not shown as zero: " << again.rows[0][2];
        EXPECT_NEAR(number(again.rows[0][1]), 1500, 0.5) << again.rows[0][1];
        // shown as the plain stored number, whatever the number formats
        EXPECT_EQ(again.rows[0][2], "0.25");
        EXPECT_EQ(again.rows[0][1], "1500");
        closeProject();
    }
}

// Beam groups of the plane frame: the section choice, then the rectangular
// layout (E, h, b, pb; no G). A height typed is stored as typed, I and A
// follow from h and b, the group keeps its G (no layout shows it); the general
// layout shows I and A; a cancelled choice changes nothing.
TEST_F(FrameTables, FrameBeamGroups) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "groups_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuBeamElement");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GT(G::NGridGruppe, 0);
        const int groups = G::NGridGruppe;
        const float b1 = G::GirderWidth[1], E1 = G::EmGirder[1];
        std::vector<std::string> choices;
        auto section = [&](const std::string& choice) {
            user_->then("frmMnuView", [&, choice](QWidget* w) {
                EXPECT_EQ(plain(w->windowTitle()), "تعريف القطاع");
                choices.clear();
                for (auto* o : w->findChildren<QRadioButton*>()) choices.push_back(plain(o->text()));
                for (auto* o : w->findChildren<QRadioButton*>())
                    if (plain(o->text()) == choice) o->setChecked(true);
                for (auto* b : w->findChildren<QAbstractButton*>())
                    if (b->objectName() == "CmdOK") return b->click();
            });
        };
        section("قطاع مستطيل");
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid(d->GrdInput).setText(1, 2, "0.6049");
            d->cmdOK->click();
        });
        EXPECT_EQ(choices, (std::vector<std::string>{"قطاع مستطيل", "قطاع عام", "تعيين نموذج عنصر جديد قطاع T/L"}));
        EXPECT_EQ(s.title, "نماذج الكمرات (بنفس الخصائص)");
        ASSERT_EQ(s.heads.size(), 4u);
        EXPECT_EQ(s.heads[1], "ارتفاع\nللكمرة\nh\n" + unitSettings().Unit_Length1Symb);
        EXPECT_EQ(s.heads[2], "عرض\nللكمرة\nb\n" + unitSettings().Unit_Length1Symb);
        ASSERT_EQ(G::NGridGruppe, groups) << user_->all();
        EXPECT_TRUE(G::GirderRectangular);
        const double h = 0.6049 / c.u.length1PerMetre;
        EXPECT_NEAR(G::GirderHeight[1], h, 1e-6) << "as typed";
        EXPECT_FLOAT_EQ(G::GirderWidth[1], b1);
        EXPECT_FLOAT_EQ(G::EmGirder[1], E1);
        EXPECT_NEAR(G::GirderArea[1], h * b1, 1e-6);
        EXPECT_NEAR(G::GirderInertia[1], h * h * h * b1 / 12, 1e-7);
        EXPECT_EQ(G::GmGirder[1], 0.0f) << "the rectangular frame layout's G";
        // the general layout: I and A shown
        section("قطاع عام");
        const Grid general = table(*e, "Mnutable(0)", [&](FrmGridInput* d) { d->cmdOK->click(); });
        ASSERT_EQ(general.heads.size(), 4u);
        EXPECT_EQ(general.heads[1].rfind("عزم القصور\nالذاتي\nI\n", 0), 0u) << general.heads[1];
        EXPECT_EQ(general.heads[2].rfind("مساحة\nللكمرة\nA\n", 0), 0u) << general.heads[2];
        EXPECT_FALSE(G::GirderRectangular);
        EXPECT_NEAR(G::GirderHeight[1], h, 1e-6) << "a row left as shown keeps its values";
        clickShown(*e, "mnuFileSave");
        reopenAfterRestart(header);
        e = openShown("mnuBeamElement");
        ASSERT_NE(e, nullptr);
        EXPECT_FALSE(G::GirderRectangular);
        EXPECT_NEAR(G::GirderHeight[1], h, 1e-6);
        closeProject();
    }
}

// The beams of the plane frame: a row whose two nodes are equal is stored as
// it stands; a group number above the groups is refused in a message titled
// "رقم المجموعة" with the table kept open; the step is undone and redone.
TEST_F(FrameTables, BeamsTable) {
    const Case c = cases()[0];
    choose(c);
    const fs::path header = copyExample("plane_frame", "FRAME.PO1", "beams");
    open(header);
    NetEditorWindow* e = openShown("mnuBeamElement");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_GT(G::NEGrid, 0);
    const int beams = G::NEGrid, start = G::NodeStart[1], end = G::NodeEnd[1];
    std::string title;
    const Grid s = table(*e, "Mnutable(1)", [&](FrmGridInput* d) {
        FlexGrid g(d->GrdInput);
        g.setText(1, 2, QString::number(start));
        g.setText(1, 3, QString::number(G::NGridGruppe + 1));
        user_->then("QMessageBox", [&, d](QWidget* box) {
            title = plain(box->windowTitle());
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
            QTimer::singleShot(0, d, [d] {
                FlexGrid(d->GrdInput).setText(1, 3, "1");
                d->cmdOK->click();
            });
        });
        d->cmdOK->click();
    });
    EXPECT_EQ(s.title, "الكمرات");
    EXPECT_EQ(s.heads, (std::vector<std::string>{"بداية من\nالعقدة\nرقم", "نهاية إلى\nالعقدة\nرقم", "المجموعة\nرقم"}));
    EXPECT_EQ(title, "رقم المجموعة، الصف 1") << user_->all();  // the column and the row
    ASSERT_EQ(G::NEGrid, beams);
    EXPECT_EQ(G::NodeStart[1], start);
    EXPECT_EQ(G::NodeEnd[1], start) << "stored as it stands";
    EXPECT_EQ(e->item("mnuUndo")->Caption().toStdString(), "ترا&جع-الكمرات");
    clickShown(*e, "mnuUndo");
    EXPECT_EQ(G::NodeEnd[1], end);
    clickShown(*e, "mnuRedo");
    EXPECT_EQ(G::NodeEnd[1], start);
    closeProject();
}

// A new beam type of a T-section: the choice, the T/L dialog answered, the
// table shows one row more (E 2e7, h and b_w of the replacement rectangle),
// which becomes the last group on OK and is saved with the beams.
TEST_F(FrameTables, TeeSectionAddsAGroup) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", "tee_" + nameOf(c));
        open(header);
        NetEditorWindow* e = openShown("mnuBeamElement");
        ASSERT_NE(e, nullptr) << user_->all();
        const int groups = G::NGridGruppe;
        const bool rectangular = G::GirderRectangular;
        user_->then("frmMnuView", [](QWidget* w) {
            for (auto* o : w->findChildren<QRadioButton*>())
                if (plain(o->text()) == "تعيين نموذج عنصر جديد قطاع T/L") o->setChecked(true);
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->objectName() == "CmdOK") return b->click();
        });
        bool tee = false;
        user_->then("frmGirderData", [&](QWidget* w) {
            tee = true;
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->objectName().compare("CmdOK", Qt::CaseInsensitive) == 0) return b->click();
            qobject_cast<QDialog*>(w)->reject();
        });
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) { d->cmdOK->click(); });
        EXPECT_TRUE(tee) << user_->all();
        ASSERT_EQ(static_cast<int>(s.rows.size()), groups + 1) << user_->all();
        EXPECT_EQ(G::GirderRectangular, rectangular) << "the table's section kind";
        ASSERT_EQ(G::NGridGruppe, groups + 1) << user_->all();
        const int g = G::NGridGruppe;
        EXPECT_FLOAT_EQ(G::EmGirder[g], 2e7f);
        EXPECT_GT(G::GirderHeight[g], 0);
        EXPECT_GT(G::GirderWidth[g], 0);
        EXPECT_GT(G::GirderInertia[g], 0);
        const float h = G::GirderHeight[g];
        clickShown(*e, "mnuFileSave");
        reopenAfterRestart(header);
        e = openShown("mnuBeamElement");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(G::NGridGruppe, groups + 1);
        EXPECT_NEAR(G::GirderHeight[g], h, 1e-6);
        closeProject();
    }
}

// A number within the dialog's bounds in the unit shown that no Single of the
// files holds in the stored unit (1e38 kip/ft is 1.5e39 kN/m) is refused while
// the table is open, in a message titled with its column; the value put right
// is then stored. Centimetres and ft/in/kip, where the stored unit is smaller.
TEST_F(FrameTables, NumbersBeyondTheFilesAreRefusedInTheTable) {
    struct Entry {
        const char* item;
        const char* entry;
        int col;
        const char* title;
    };
    const std::vector<Entry> entries = {{"mnuLoads", "Mnutable(1)", 2, "الحمل Pd"},
                                        {"mnuLoads", "Mnutable(0)", 2, "الحمل Pv"},
                                        {"mnuBeamElement", "Mnutable(0)", 1, "معامل المرونة للكمرة"}};
    for (const Case& c : {cases()[2], cases()[3]}) {
        for (const Entry& en : entries) {
            if (std::string(en.entry) == "Mnutable(0)" && std::string(en.item) == "mnuLoads" && c.kN == 1)
                continue;  // forces in kN: nothing too large
            SCOPED_TRACE(nameOf(c) + " " + en.title);
            choose(c);
            const fs::path header = copyExample("plane_frame", "FRAME.PO1", std::string("big_") + nameOf(c) + en.entry + en.item);
            open(header);
            NetEditorWindow* e = openShown(en.item);
            ASSERT_NE(e, nullptr) << user_->all();
            const bool groups = std::string(en.item) == "mnuBeamElement";
            if (groups)
                user_->then("frmMnuView", [](QWidget* w) {
                    for (auto* b : w->findChildren<QAbstractButton*>())
                        if (b->objectName() == "CmdOK") return b->click();
                });
            std::string title, text;
            bool open = false;
            table(*e, en.entry, [&](FrmGridInput* d) {
                FlexGrid g(d->GrdInput);
                if (g.rows() < 2 || g.text(1, 1).isEmpty()) {
                    d->cmdNeu->click();
                    for (int col = 1; col < g.cols(); ++col) g.setText(1, col, "1");
                }
                g.setText(1, en.col, "1e38");
                user_->then("QMessageBox", [&, d](QWidget* box) {
                    title = plain(box->windowTitle());
                    text = plain(qobject_cast<QMessageBox*>(box)->text());
                    open = d->isVisible();
                    qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
                    QTimer::singleShot(0, d, [d, en] {
                        FlexGrid(d->GrdInput).setText(1, en.col, "2");
                        d->cmdOK->click();
                    });
                });
                d->cmdOK->click();
            });
            EXPECT_TRUE(open) << user_->all();
            EXPECT_EQ(title, std::string(en.title) + "، الصف 1") << user_->all();
            EXPECT_EQ(text.rfind("'1e38' " + std::string(en.title) + "، الصف 1: مدخلات المعطيات لا تقع داخل المدى -", 0), 0u)
                << text;
            const std::vector<float> stored =
                groups ? std::vector<float>{G::EmGirder[1]}
                       : std::string(en.entry) == "Mnutable(1)"
                             ? std::vector<float>{BasLoad::FrameLoads.MemberLoads.empty()
                                                      ? 0.0f
                                                      : BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue}
                             : std::vector<float>{BasLoad::FrameLoads.NodalLoads[0].NodalForceV};
            EXPECT_TRUE(std::isfinite(stored[0]));
            EXPECT_GT(stored[0], 0) << "2 in the unit shown";
            closeProject();
        }
    }
}

// Fewer beam groups than the beams use: the question of the groups in use;
// No keeps every group and beam, Yes takes the table and the beams of the
// removed group are told to take group 1.
TEST_F(FrameTables, RemovingAGroupInUseAsks) {
    choose(cases()[0]);
    const fs::path header = copyExample("plane_frame", "FRAME.PO1", "in_use");
    open(header);
    NetEditorWindow* e = openShown("mnuBeamElement");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_GE(G::NGridGruppe, 2);
    const int groups = G::NGridGruppe;
    int inLast = 0;
    for (int i = 1; i <= G::NEGrid; ++i) inLast += G::NTy[i] == groups;
    ASSERT_GT(inLast, 0) << "a beam of the last group";
    const std::vector<float> E(G::EmGirder.begin(), G::EmGirder.end());
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        std::vector<std::string> asked;
        user_->then("frmMnuView", [](QWidget* w) {
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->objectName() == "CmdOK") return b->click();
        });
        table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            g.setCurrent(g.rows() - 1, 1);
            // the row deleted (Yes), then OK, then the groups-in-use question
            user_->then("QMessageBox", [&](QWidget* box) {
                asked.push_back(plain(box->windowTitle()) + ": " + plain(qobject_cast<QMessageBox*>(box)->text()));
                qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
            });
            d->cmdDelete->click();
            user_->then("QMessageBox", [&, yes](QWidget* box) {
                auto* m = qobject_cast<QMessageBox*>(box);
                asked.push_back(plain(box->windowTitle()) + ": " + plain(m->text()));
                EXPECT_EQ(m->defaultButton(), m->button(QMessageBox::No));
                m->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            d->cmdOK->click();
        });
        ASSERT_GE(asked.size(), 2u) << user_->all();
        EXPECT_EQ(asked[1], "نماذج الكمرات: بعض الكمرات تحتوي على نموذج كمرة غير صحيح. هل تريد بالتأكيد تغيير نماذج الكمرات؟");
        if (!yes) {
            EXPECT_EQ(G::NGridGruppe, groups);
            EXPECT_EQ(std::vector<float>(G::EmGirder.begin(), G::EmGirder.end()), E);
            int still = 0;
            for (int i = 1; i <= G::NEGrid; ++i) still += G::NTy[i] == groups;
            EXPECT_EQ(still, inLast);
        } else {
            EXPECT_EQ(G::NGridGruppe, groups - 1);
            for (int i = 1; i <= G::NEGrid; ++i) EXPECT_LE(G::NTy[i], groups - 1) << "beam " << i;
            EXPECT_TRUE(user_->saw("QMessageBox")) << user_->all();
        }
    }
    closeProject();
}

// A slab floor taken with beams but without a beam file: the beam group table
// shows the default group in the units chosen (E 2e7 and G 8e6 kN/m2, h 0.5 m,
// b 0.2 m, pb 0) in the rectangular layout, five columns; OK stores it as shown.
TEST_F(FrameTables, DefaultBeamGroupInTheUnitsChosen) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("slab_floor", "FLOOR.PO1", "default_group_" + nameOf(c));
        kalfiles::MethodHeaderData m = kalfiles::readMethodHeader(header.string());
        m.flags[kalfiles::FlagSlabWithGirders] = 1;
        kalfiles::writeMethodHeader(header.string(), m);
        ASSERT_FALSE(fs::exists(header.parent_path() / "FLOOR.GL1"));
        open(header);
        NetEditorWindow* e = openShown("mnuBeamElement");
        ASSERT_NE(e, nullptr) << user_->all();
        user_->then("frmMnuView", [](QWidget* w) {
            for (auto* o : w->findChildren<QRadioButton*>())
                if (plain(o->text()) == "قطاع مستطيل") o->setChecked(true);
            for (auto* b : w->findChildren<QAbstractButton*>())
                if (b->objectName() == "CmdOK") return b->click();
        });
        const Grid s = table(*e, "Mnutable(0)", [](FrmGridInput* d) { d->cmdOK->click(); });
        ASSERT_EQ(s.heads.size(), 5u) << user_->all();
        ASSERT_EQ(s.rows.size(), 1u);
        const double stress = 1 / (c.kN * c.u.length1PerMetre * c.u.length1PerMetre);  // unit per kN/m2
        const double expected[] = {2e7 * stress, 8e6 * stress, 0.5 * c.u.length1PerMetre, 0.2 * c.u.length1PerMetre, 0};
        for (int col = 0; col < 5; ++col) {
            const double shown = number(s.rows[0][col]);
            const double tolerance = std::max(std::fabs(expected[col]) * 0.005, c.coarse ? 0.5 : 0.005);
            EXPECT_NEAR(shown, expected[col], tolerance) << "column " << col + 1 << ": " << s.rows[0][col];
        }
        ASSERT_EQ(G::NGridGruppe, 1);
        EXPECT_FLOAT_EQ(G::EmGirder[1], 2e7f);
        EXPECT_FLOAT_EQ(G::GmGirder[1], 8e6f);
        EXPECT_FLOAT_EQ(G::GirderHeight[1], 0.5f);
        EXPECT_FLOAT_EQ(G::GirderWidth[1], 0.2f);
        EXPECT_EQ(G::GirderWeight[1], 0.0f);
        closeProject();
    }
}

// The beams table emptied: no beam is left, the beams entry and the commands
// that pick beams are disabled; undone, they are enabled again.
TEST_F(FrameTables, EmptiedBeamsTableDisablesItsEntry) {
    choose(cases()[0]);
    const fs::path header = copyExample("plane_frame", "FRAME.PO1", "no_beams");
    open(header);
    NetEditorWindow* e = openShown("mnuBeamElement");
    ASSERT_NE(e, nullptr) << user_->all();
    const int beams = G::NEGrid;
    ASSERT_GT(beams, 0);
    table(*e, "Mnutable(1)", [](FrmGridInput* d) {
        d->cmdNeu->click();
        FlexGrid g(d->GrdInput);
        for (int col = 1; col < g.cols(); ++col) g.setText(1, col, "");
        d->cmdOK->click();
    });
    EXPECT_EQ(G::NEGrid, 0) << user_->all();
    for (const char* key : {"Mnutable(1)", "MnuAddBeamElement(0)", "MnuAddBeamElement(2)"})
        EXPECT_FALSE(e->item(key)->Enabled()) << key;
    EXPECT_TRUE(e->item("Mnutable(0)")->Enabled());
    clickShown(*e, "mnuUndo");
    EXPECT_EQ(G::NEGrid, beams);
    for (const char* key : {"Mnutable(1)", "MnuAddBeamElement(0)", "MnuAddBeamElement(2)"})
        EXPECT_TRUE(e->item(key)->Enabled()) << key;
    closeProject();
}

// Springs of the wall plate: three columns (no kt), every node kept, also one
// that carries no frame member; kh typed is stored per metre as typed, kv left
// as shown keeps its value; saved and found after a new start.
TEST_F(FrameTables, WallSpringsKeepEveryNode) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(nameOf(c));
        choose(c);
        const fs::path header = copyExample("wall_plate", "WALL.PO1", "wall_springs_" + nameOf(c));
        kalfiles::MethodHeaderData m = kalfiles::readMethodHeader(header.string());
        m.flags[kalfiles::FlagSystemWithSprings] = 1;
        kalfiles::writeMethodHeader(header.string(), m);
        open(header);
        NetEditorWindow* e = openShown("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_GE(G::Nk, 2);
        const Grid s = table(*e, "Mnutable(0)", [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            d->cmdNeu->click();
            g.setText(1, 1, "1");
            g.setText(1, 2, "250");
            g.setText(1, 3, "0.75");
            d->cmdCopy->click();
            g.setText(2, 1, QString::number(G::Nk));
            d->cmdOK->click();
        });
        ASSERT_EQ(s.heads.size(), 3u);
        EXPECT_EQ(s.heads[1].rfind("ياي أفقي\n kh\n", 0), 0u) << s.heads[1];
        auto& d = G::SpringSupportData;
        ASSERT_EQ(d.NSpring, 2) << user_->all();
        EXPECT_EQ(d.SpringNode[2], G::Nk);
        const double perLength = c.kN * c.u.length1PerMetre;
        EXPECT_NEAR(d.SpringHorizontal[1], 250 * perLength, 1e-4 * perLength);
        const float kv = d.SpringVertical[1];
        EXPECT_NEAR(kv, 0.75 * perLength, 1e-6 * perLength);
        table(*e, "Mnutable(0)", [&](FrmGridInput* dlg) {
            FlexGrid(dlg->GrdInput).setText(2, 2, "300");
            dlg->cmdOK->click();
        });
        EXPECT_EQ(d.SpringVertical[1], kv) << "left as shown";
        EXPECT_NEAR(d.SpringHorizontal[2], 300 * perLength, 1e-4 * perLength);
        clickShown(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        reopenAfterRestart(header);
        e = openShown("MnuSpringSupport");
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(d.NSpring, 2);
        EXPECT_NEAR(d.SpringVertical[1], kv, 1e-6 * kv) << "seven digits in the file";
        EXPECT_NEAR(d.SpringHorizontal[2], 300 * perLength, 1e-4 * perLength);
        closeProject();
    }
}

}  // namespace
