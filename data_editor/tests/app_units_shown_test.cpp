// Values shown in the unit the user chose, through the program's own start-up
// and its dialogs, in SI, in centimetres and in ft/in/kip, and with a coarse
// dimensions format: the net editor's coordinate read-out in every mode, the
// spring constants of slabs, plane frames and wall plates and the pile
// stiffness with units of their own (force per length, moment per radian) in
// the tables and the single-item dialog; a spring typed in ft/kip is stored
// in kN and m, undone, redone, saved and found again; a point load placed by
// mouse takes the place its dialog shows; "change loads by formula" works on
// the stored loads; plot parameters saved and then cancelled stay in effect;
// a typed strength is the one a change of design code converts; Enter in the
// design-code parameters follows their order; every box and table takes its
// number format.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "common/ui/desktop_open.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/boring/boring_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "data_editor/loads/load_model.h"
#include "platform/core/vb_number.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_units_shown_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;
using vorna_test::UnitSystem;

// A unit symbol without its brackets.
std::string inner(const std::string& s) { return s.substr(1, s.size() - 2); }

// The force symbols of the units dialog's entries, and the length ones.
std::string forceSymbol(const UnitSystem& u) { return u.force1 == 3 ? "[ك رطل]" : "[كن]"; }
std::string forcePerLength(const UnitSystem& u) { return "[" + inner(forceSymbol(u)) + "/" + inner(u.length1Symbol) + "]"; }
std::string momentPerRadian(const UnitSystem& u) {
    return "[" + inner(forceSymbol(u)) + "." + inner(u.length1Symbol) + "/دائري]";
}

// The number after "label = " in a read-out.
std::optional<double> valueAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label + " = ");
    if (at == std::string::npos) return std::nullopt;
    size_t from = at + label.size() + 3, to = from;
    while (to < text.size() && text[to] != ' ') ++to;
    return plat::vbParseNumber(text.substr(from, to - from));
}

class UnitsShown : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_units_shown", user_);
    }
    void TearDown() override { endShown(user_); }
    std::string status() const { return plain(window_->statusBar()->currentMessage()); }

    // The table an entry opens: headings and first row; `act` answers it (else Cancel).
    Shown table(NetEditorWindow& e, const std::string& entry, std::function<void(FrmGridInput*)> act = {}) {
        return openedTable(*user_, e, entry, std::move(act));
    }
    std::unique_ptr<User> user_;
};

// The read-out beside the net: "س [unit] = x" and "ص [unit] = y", the world
// point of the cursor in the length unit and the dimensions format, in the
// editing modes and in the boundary input of a project without a net.
TEST_F(UnitsShown, CoordinateReadOutInTheLengthUnit) {
    struct Format {
        const char* format;
        int decimals;
    };
    for (const UnitSystem& u : vorna_test::unitSystems())
        for (const Format& fmt : {Format{"0.00", 2}, Format{"0.0", 1}}) {
            SCOPED_TRACE(std::string(u.name) + " " + fmt.format);
            chooseUnits(*window_, u);
            vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, fmt.format}});
            for (bool withNet : {true, false}) {
                SCOPED_TRACE(withNet ? "node marking" : "boundary input");
                const fs::path header = copyExample("raft", "RAFT.PO1", std::string("readout_") + u.name +
                                                                            fmt.format + (withNet ? "" : "_nonet"));
                if (!withNet) fs::remove(header.parent_path() / "RAFT.PL6"), fs::remove(header.parent_path() / "RAFT.PL8");
                open(header);
                ASSERT_EQ(G::Proda, "RAFT") << user_->all();
                NetEditorWindow* e = openEditor("mnuNet");
                ASSERT_NE(e, nullptr) << user_->all();
                if (withNet) click(*e, "mnuNodeMark");
                else EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
                for (auto [x, y] : {std::pair{8.68, 3.12}, std::pair{0.5, 7.25}}) {
                    const QPoint p = pixelOf(*e, x, y);
                    QTest::mouseMove(e->view(), p);
                    settle();
                    const Graphik::LongPoint w = e->toWorld(p);  // the cursor's world point, hundredths of a metre
                    const std::string text = status();
                    const std::string sx = "س " + std::string(u.length1Symbol), sy = "ص " + std::string(u.length1Symbol);
                    ASSERT_EQ(text.rfind(sx + " = ", 0), 0u) << text;
                    const auto vx = valueAfter(text, sx), vy = valueAfter(text, sy);
                    ASSERT_TRUE(vx && vy) << text;
                    const double step = std::pow(10.0, -fmt.decimals);
                    EXPECT_NEAR(*vx, w.x / 100.0 * u.length1PerMetre, step / 2 + 1e-9) << text;
                    EXPECT_NEAR(*vy, w.y / 100.0 * u.length1PerMetre, step / 2 + 1e-9) << text;
                    EXPECT_EQ(vorna_test::hasNumberWithDecimals(text, fmt.decimals), true) << text;
                }
                closeEditors();
                window_->CloseProject(false);
                settle();
            }
        }
}

// Every spring constant and the pile stiffness head their column with the
// unit of their own quantity and show the stored value in it; the
// single-item dialog of the springs labels them alike.
TEST_F(UnitsShown, SpringConstantsCarryTheirOwnUnits) {
    for (const UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        chooseUnits(*window_, u);
        const double perLength = u.force1PerKilonewton / u.length1PerMetre;  // kN/m -> shown
        // slab springs: kz, ktx, kty
        open(copyExample("sprung_raft", "SPRUNG.PO1", std::string("springs_") + u.name));
        ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
        NetEditorWindow* e = openEditor("MnuSpringSupport");
        ASSERT_NE(e, nullptr) << user_->all();
        const Shown slab = table(*e, "Mnutable(1)");
        ASSERT_EQ(slab.heads.size(), 5u);
        EXPECT_EQ(slab.heads[2], "ياي رأسي\n kz\n" + forcePerLength(u));
        EXPECT_EQ(slab.heads[3], "ياي دوران\n ktx\n" + momentPerRadian(u));
        EXPECT_EQ(slab.heads[4], "ياي دوران\n kty\n" + momentPerRadian(u));
        const auto kz = plat::vbParseNumber(slab.first[2]);
        ASSERT_TRUE(kz) << slab.first[2];
        // by the stiffnesses' number format ("0.0")
        EXPECT_NEAR(*kz, 50000 * perLength, 0.05 + 50000 * perLength * 1e-6) << "50 000 kN/m";
        EXPECT_EQ(slab.first[2], BasUnits::FormatValue(50000 * perLength, numberFormats().format[6]));
        // the single-item dialog of the picked node
        bool dialog = false;
        user_->then("FrmInputData", [&](QWidget* w) {
            auto* d = qobject_cast<FrmInputData*>(w);
            ASSERT_NE(d, nullptr);
            dialog = true;
            std::vector<std::string> units;
            for (QLabel* l : d->LblInputUnit)
                if (l->isVisibleTo(d)) units.push_back(plain(l->text()));
            EXPECT_EQ(units, (std::vector<std::string>{"[ـ]", forcePerLength(u), momentPerRadian(u), momentPerRadian(u)}));
            d->CmdCancel->click();
        });
        click(*e, "mnuNodeMark");
        mouse(*e, 0, 0);
        click(*e, "mnuEditNode(1)");
        EXPECT_TRUE(dialog) << user_->all();
        user_->script.clear();
        closeEditors();
        window_->CloseProject(false);
        settle();

        // plane frame and wall plate springs: kh, kv (and kt of the frame)
        for (const auto& [example, header, frame] :
             {std::tuple{"plane_frame", "FRAME.PO1", true}, std::tuple{"wall_plate", "WALL.PO1", false}}) {
            SCOPED_TRACE(example);
            open(copyExample(example, header, std::string("springs_") + example + u.name));
            e = openEditor("MnuSpringSupport");
            ASSERT_NE(e, nullptr) << user_->all();
            const Shown s = table(*e, "Mnutable(0)");
            std::vector<std::string> expected{"ياي أفقي\n kh\n" + forcePerLength(u), "ياي رأسي\n kv\n" + forcePerLength(u)};
            if (frame) expected.push_back("ياي دوران\n kt\n" + momentPerRadian(u));
            ASSERT_EQ(s.heads.size(), expected.size() + 1);
            EXPECT_EQ(std::vector<std::string>(s.heads.begin() + 1, s.heads.end()), expected);
            closeEditors();
            window_->CloseProject(false);
            settle();
        }

        // the pile stiffness of the piles on subgrade moduli (method 3)
        const fs::path piled = copyExample("piled_raft", "PILED.PO1", std::string("piles_") + u.name);
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(piled.string());
        h.MethodNo = 3;
        kalfiles::writeMethodHeader(piled.string(), h);
        open(piled);
        e = openEditor("mnuPiles");
        ASSERT_NE(e, nullptr) << user_->all();
        const Shown piles = table(*e, "Mnutable(0)");
        ASSERT_EQ(piles.heads.size(), 2u);
        EXPECT_EQ(piles.heads[1], "جساءة الخازوق\n kz\n" + forcePerLength(u));
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

// A rotational spring typed in kip.ft/rad is stored in kN.m/rad (1 kip.ft =
// 4.4482216152605 kN x 0.3048 m), its table step undone and redone, saved in
// ".P35" and shown again as typed after the project was opened anew.
TEST_F(UnitsShown, RotationalSpringTypedInFeetAndKipsIsKept) {
    const UnitSystem& u = vorna_test::unitSystems().back();
    chooseUnits(*window_, u);
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
    open(header);
    NetEditorWindow* e = openEditor("MnuSpringSupport");
    ASSERT_NE(e, nullptr) << user_->all();
    table(*e, "Mnutable(1)", [](FrmGridInput* d) {
        FlexGrid(d->GrdInput).setText(1, 4, "6");
        d->cmdOK->click();
    });
    const double kNm = 6 * 4.4482216152605 * 0.3048;
    ASSERT_GE(G::SpringSupportData.SpringRotationX.size(), 2u);
    EXPECT_NEAR(G::SpringSupportData.SpringRotationX[1], kNm, kNm * 1e-6);
    click(*e, "mnuUndo");
    EXPECT_FLOAT_EQ(G::SpringSupportData.SpringRotationX[1], 0.f);
    click(*e, "mnuRedo");
    EXPECT_NEAR(G::SpringSupportData.SpringRotationX[1], kNm, kNm * 1e-6);
    click(*e, "mnuFileSave");
    const kalfiles::SpringFileData saved =
        kalfiles::readSprings((header.parent_path() / "SPRUNG.P35").string(), kalfiles::SupportVariant::Slab);
    ASSERT_FALSE(saved.springs.empty());
    EXPECT_NEAR(saved.springs[0].rotationX, kNm, kNm * 1e-6);
    closeEditors();
    window_->CloseProject(false);
    settle();
    open(header);
    e = openEditor("MnuSpringSupport");
    ASSERT_NE(e, nullptr);
    const Shown again = table(*e, "Mnutable(1)");
    const auto shown = plat::vbParseNumber(again.first[3]);
    ASSERT_TRUE(shown) << again.first[3];
    EXPECT_NEAR(*shown, 6, 1e-5);
}

}  // namespace

namespace {

// A point load placed by mouse beside the node at (6, 3) of the raft: with
// no snapping its dialog starts with the picked place rounded to the
// dimensions format in the length unit, and the load takes exactly the place
// shown when the dialog is confirmed as it stands; with snapping to nodes it
// lands on the node. The load is one undo step, saved and found again.
TEST_F(UnitsShown, PointLoadPlacedByMouseIsWhereTheDialogShowsIt) {
    struct Format {
        const char* format;
        int decimals;
    };
    for (const UnitSystem& u : vorna_test::unitSystems())
        for (const Format& fmt : {Format{"0.00", 2}, Format{"0.0", 1}})
            for (int snap : {0, 2}) {  // none, nodes
                SCOPED_TRACE(std::string(u.name) + " " + fmt.format + (snap ? " snapped to nodes" : ""));
                chooseUnits(*window_, u);
                vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, fmt.format}});
                const fs::path header = copyExample(
                    "raft", "RAFT.PO1", std::string("load_") + u.name + fmt.format + std::to_string(snap));
                open(header);
                ASSERT_EQ(G::Proda, "RAFT") << user_->all();
                NetEditorWindow* e = openEditor("mnuLoads");
                ASSERT_NE(e, nullptr) << user_->all();
                user_->then("frmPlotPar", [snap](QWidget* d) {
                    d->findChild<QAbstractButton*>(QString("OptSnap%1").arg(snap))->click();
                    d->findChild<QAbstractButton*>("CmdOK")->click();
                });
                click(*e, "mnuPlotPar");
                const size_t before = BasLoad::SlabLoads.PointLoads.size();
                std::string shownX, shownY;
                user_->then("FrmInputData", [&](QWidget* w) {
                    auto* d = qobject_cast<FrmInputData*>(w);
                    ASSERT_NE(d, nullptr);
                    shownX = plain(d->TxtInputData[2]->text());
                    shownY = plain(d->TxtInputData[3]->text());
                    d->TxtInputData[1]->setText("100");
                    d->CmdOK->click();
                });
                click(*e, "mnuAddLoad(0)");
                const Graphik::LongPoint pick = e->toWorld(pixelOf(*e, 5.98, 3.03));  // the cursor's place, 0.01 m
                mouse(*e, 5.98, 3.03);
                ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before + 1) << user_->all();
                const kalfiles::PointLoad added = BasLoad::SlabLoads.PointLoads.back();
                const auto x = plat::vbParseNumber(shownX), y = plat::vbParseNumber(shownY);
                ASSERT_TRUE(x && y) << shownX << " " << shownY;
                // the place shown is the place taken (in the length unit); a node's coordinate is
                // taken exactly and shown to the format's step
                auto onNode = [](float v, const std::vector<float>& c) {
                    for (int32_t i = 1; i <= G::Nk && i < static_cast<int32_t>(c.size()); ++i)
                        if (c[i] == v) return true;
                    return false;
                };
                const double half = std::pow(10.0, -fmt.decimals) / 2 + 1e-9;
                for (const auto& [stored, shown, text, nodes] :
                     {std::tuple{added.X, *x, shownX, &G::XGriD}, std::tuple{added.Y, *y, shownY, &G::YGriD}}) {
                    if (onNode(stored, *nodes)) EXPECT_NEAR(stored * u.length1PerMetre, shown, half) << text;
                    else EXPECT_NEAR(stored * u.length1PerMetre, shown, 1e-5 * std::fabs(shown) + 1e-6) << text;
                }
                if (snap == 2) {
                    EXPECT_FLOAT_EQ(added.X, 6.f) << "on the node";
                    EXPECT_FLOAT_EQ(added.Y, 3.f);
                } else {
                    // the place picked, within half a step of the format in the unit shown
                    const double step = std::pow(10.0, -fmt.decimals) / u.length1PerMetre;
                    EXPECT_NEAR(added.X, pick.x / 100.0, step / 2 + 1e-6);
                    EXPECT_NEAR(added.Y, pick.y / 100.0, step / 2 + 1e-6);
                }
                click(*e, "mnuUndo");
                EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), before);
                click(*e, "mnuRedo");
                ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), before + 1);
                click(*e, "mnuFileSave");
                EXPECT_FALSE(G::NetChanged);
                closeEditors();
                window_->CloseProject(false);
                settle();
                const kalfiles::SlabLoads saved = kalfiles::readSlabLoads((header.parent_path() / "RAFT.PC1").string());
                ASSERT_EQ(saved.PointLoads.size(), before + 1);
                EXPECT_FLOAT_EQ(saved.PointLoads.back().X, added.X);
                EXPECT_FLOAT_EQ(saved.PointLoads.back().Y, added.Y);
                EXPECT_FLOAT_EQ(saved.PointLoads.back().P, 100.f / u.force1PerKilonewton);
            }
}

}  // namespace

namespace {

// "Change loads by formula" works on the stored loads, not on the texts the
// table shows: with the loads and dimensions formats "0", the defaults and in
// every unit system, a load factor of 2 and a shift of one length unit give
// exactly twice the load and the place one unit further; the change is one
// undo step, saved and found in the file.
TEST_F(UnitsShown, LoadFormulaChangesTheStoredLoads) {
    for (const UnitSystem& u : vorna_test::unitSystems())
        for (const char* format : {"", "0"}) {
            SCOPED_TRACE(std::string(u.name) + " format '" + format + "'");
            chooseUnits(*window_, u);
            if (*format)
                vorna_test::chooseNumberFormats(*window_, {{0, format}, {vorna_test::kDimensionsFormatEntry, format}});
            const fs::path header = copyExample("raft", "RAFT.PO1", std::string("formula_") + u.name + format);
            const std::string pc1 = (header.parent_path() / "RAFT.PC1").string();
            kalfiles::SlabLoads loads = kalfiles::readSlabLoads(pc1);
            loads.PointLoads = {{1, 100.f, 2.5f, 5.5f}, {1, 37.5f, 1.625f, 3.0f}};
            loads.LineLoads = {{10.f, 20.f, 1.125f, 1.f, 4.f, 1.5f}};
            kalfiles::writeSlabLoads(pc1, loads);
            open(header);
            ASSERT_EQ(G::Proda, "RAFT") << user_->all();
            NetEditorWindow* e = openEditor("mnuLoads");
            ASSERT_NE(e, nullptr) << user_->all();
            const double unit = 1 / u.length1PerMetre;  // one length unit in metres
            for (const char* entry : {"MnuLoadWithFormula(0)", "MnuLoadWithFormula(3)"}) {
                bool formula = false, table = false;
                user_->then("frmLoadingFormula", [&](QWidget* w) {
                    formula = true;
                    w->findChild<QLineEdit*>("txtFactorLoad")->setText("2");
                    w->findChild<QLineEdit*>("txtDeltaXCoord")->setText("1");
                    w->findChild<QLineEdit*>("txtDeltaYCoord")->setText("-1");
                    w->findChild<QAbstractButton*>("cmdOK")->click();
                });
                user_->then("FrmGridInput", [&](QWidget* w) {
                    table = true;
                    qobject_cast<FrmGridInput*>(w)->cmdOK->click();
                });
                click(*e, entry);
                EXPECT_TRUE(formula && table) << entry << "\n" << user_->all();
                user_->script.clear();
            }
            const auto expectLoads = [&](const kalfiles::SlabLoads& l, const std::string& where) {
                SCOPED_TRACE(where);
                ASSERT_EQ(l.PointLoads.size(), 2u);
                EXPECT_NEAR(l.PointLoads[0].P, 200, 1e-4);
                EXPECT_NEAR(l.PointLoads[0].X, 2.5 + unit, 1e-6);
                EXPECT_NEAR(l.PointLoads[0].Y, 5.5 - unit, 1e-6);
                EXPECT_NEAR(l.PointLoads[1].P, 75, 1e-4);
                EXPECT_NEAR(l.PointLoads[1].X, 1.625 + unit, 1e-6);
                EXPECT_NEAR(l.PointLoads[1].Y, 3.0 - unit, 1e-6);
                ASSERT_EQ(l.LineLoads.size(), 1u);
                EXPECT_NEAR(l.LineLoads[0].StartValue, 20, 1e-5);
                EXPECT_NEAR(l.LineLoads[0].EndValue, 40, 1e-5);
                EXPECT_NEAR(l.LineLoads[0].X1, 1.125 + unit, 1e-6);
                EXPECT_NEAR(l.LineLoads[0].Y1, 1 - unit, 1e-6);
                EXPECT_NEAR(l.LineLoads[0].X2, 4 + unit, 1e-6);
                EXPECT_NEAR(l.LineLoads[0].Y2, 1.5 - unit, 1e-6);
            };
            expectLoads(BasLoad::SlabLoads, "after the formulas");
            click(*e, "mnuUndo");
            EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineLoads[0].X1, 1.125f);
            EXPECT_NEAR(BasLoad::SlabLoads.PointLoads[0].X, 2.5 + unit, 1e-6) << "the point loads' step stays";
            click(*e, "mnuRedo");
            click(*e, "mnuFileSave");
            expectLoads(kalfiles::readSlabLoads(pc1), "saved");
            closeEditors();
            window_->CloseProject(false);
            settle();
            if (*format)
                vorna_test::chooseNumberFormats(*window_, {{0, "0.0"}, {vorna_test::kDimensionsFormatEntry, "0.00"}});
        }
}

}  // namespace

namespace {

// Plot parameters saved and the dialog then cancelled (or closed by Escape):
// the values in effect are those in the file, and the change is one undo
// step; a cancel without Save changes nothing.
TEST_F(UnitsShown, PlotParametersSavedThenCancelledAreTheOnesInEffect) {
    open(copyExample("raft", "RAFT.PO1", "plotpar"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    for (const char* end : {"CmdCancel", "escape"}) {
        SCOPED_TRACE(end);
        const bool numbers = Graphik::PlotFlags.ShowNodeNumbers;
        user_->then("frmPlotPar", [end](QWidget* d) {
            auto* box = d->findChild<QAbstractButton*>("chkFNetNumber");
            box->click();
            d->findChild<QAbstractButton*>("cmdSave")->click();
            box->click();  // changed after the Save: not taken
            if (std::string(end) == "escape") qobject_cast<QDialog*>(d)->reject();
            else d->findChild<QAbstractButton*>("CmdCancel")->click();
        });
        click(*e, "mnuPlotPar");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_EQ(Graphik::PlotFlags.ShowNodeNumbers, !numbers);
        EXPECT_EQ(G::ReadPlotParameters().ShowNodeNumbers, !numbers) << "the file";
        click(*e, "mnuUndo");
        EXPECT_EQ(Graphik::PlotFlags.ShowNodeNumbers, numbers) << "undone";
        click(*e, "mnuRedo");
        EXPECT_EQ(Graphik::PlotFlags.ShowNodeNumbers, !numbers) << "redone";
    }
    const auto flags = Graphik::PlotFlags;
    user_->then("frmPlotPar", [](QWidget* d) {
        d->findChild<QAbstractButton*>("chkFNetNumber")->click();
        d->findChild<QAbstractButton*>("CmdCancel")->click();
    });
    click(*e, "mnuPlotPar");
    EXPECT_EQ(Graphik::PlotFlags.ShowNodeNumbers, flags.ShowNodeNumbers) << "cancelled without Save";
    EXPECT_EQ(G::ReadPlotParameters().ShowNodeNumbers, flags.ShowNodeNumbers);
    closeEditors();
    window_->CloseProject(false);
    settle();
}

}  // namespace

namespace {

QLineEdit* lineEdit(QWidget* d, const char* name) {
    auto* e = d->findChild<QLineEdit*>(name);
    EXPECT_NE(e, nullptr) << name;
    return e;
}
void type(QWidget* d, const char* name, const char* text) {
    QLineEdit* e = lineEdit(d, name);
    e->setText(text);
    emit e->textEdited(text);
}

// A strength typed in the Fck or Fyk box is the one a change of design code
// converts: 33 MN/m2 under "EC 2" is 15.7 under "ECP (Working)" (33 / 2.1), a
// typed steel strength of 240 MN/m2 is 140 there (in the unit shown); saved as converted. A text that
// is no number is refused with a message, and the code stays.
TEST_F(UnitsShown, AStrengthTypedBeforeAChangeOfCodeIsTheOneConverted) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "typed_strength");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    std::string fck, fyk, code, refusedCode;
    user_->then("frmRft", [&](QWidget* d) {
        auto* list = d->findChild<QComboBox*>("cmbDesignCode");
        list->setCurrentIndex(0);
        emit list->activated(0);  // EC 2
        type(d, "txtFck", "abc");
        list->setCurrentIndex(4);
        emit list->activated(4);
        refusedCode = list->currentText().toStdString();
        type(d, "txtFck", BasUnits::FormatValue(33 * dedialogs::unitFactor(8), "").c_str());
        type(d, "txtFyk", BasUnits::FormatValue(240 * dedialogs::unitFactor(8), "").c_str());
        list->setCurrentIndex(4);
        emit list->activated(4);  // ECP Working
        fck = plain(lineEdit(d, "txtFck")->text());
        fyk = plain(lineEdit(d, "txtFyk")->text());
        code = list->currentText().toStdString();
        d->findChild<QAbstractButton*>("cmdSave")->click();
    });
    vorna_test::clickMenuItem(*window_, "MnuRft");
    settle();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(refusedCode, "EC 2") << "a strength that is no number keeps the code";
    bool refusal = false;
    for (const std::string& t : user_->texts) refusal = refusal || t.find("abc") != std::string::npos;
    EXPECT_TRUE(refusal) << user_->all();
    EXPECT_EQ(code, "ECP Working");
    EXPECT_EQ(fck, BasUnits::FormatValue(15.7 * dedialogs::unitFactor(8), "0.0"));
    EXPECT_EQ(fyk, BasUnits::FormatValue(140 * dedialogs::unitFactor(8), "0"));
    const kalfiles::ReinforcementData saved =
        kalfiles::readReinforcementData((header.parent_path() / "RAFT.P23").string());
    EXPECT_EQ(saved.DesignCode, "ECP (Working)");
    EXPECT_NEAR(saved.Fck, 15.7, 1e-5);
    EXPECT_NEAR(saved.Fyk, 140, 1e-5);
    window_->CloseProject(false);
    settle();
}

// Enter in the design-code parameters moves along each code's boxes, then
// to its entered limit when that is chosen, else to Save.
TEST_F(UnitsShown, EnterInTheDesignCodeParametersFollowsTheirOrder) {
    struct Step {
        const char* box;
        const char* enteredOption;  // chosen before, "" for none
        const char* next;
    };
    const Step steps[] = {
        {"txtGammaEC2", "", "txtGamma_sEC2"},   {"txtGamma_cEC2", "", "txtAlfaEC2"},
        {"txtAlfaEC2", "", "txtAlfaREC2"},      {"txtAlfaREC2", "", "cmdSave"},
        {"txtAlfaREC2", "optEntered_0", "txtXi"}, {"txtXi", "optEntered_0", "cmdSave"},
        {"txtGamma_DIN1045", "", "txtAlfa_DIN1045"}, {"txtAlfa_DIN1045", "", "cmdSave"},
        {"txtAlfaACI", "", "cmdSave"},          {"txtAlfaACI", "optEntered_3", "txtRmaxACI"},
        {"txtAlfaACI", "optEntered_2", "txtBeta1ACI"}, {"txtPhi", "", "txtAlfaACI"},
        {"txtBeta1ECP", "", "cmdSave"},         {"txtBeta1ECP", "optEntered_4", "txtRmaxECP"},
        {"txtGamma_cECP", "", "txtAlfaECP"},    {"txtRohT", "", "txtRohC2"},
        {"txtRohC2", "", "cmdSave"},
    };
    std::vector<std::string> reached;
    user_->then("frmMainRftCode", [&](QWidget* d) {
        auto* tabs = d->findChild<QTabWidget*>();
        for (const Step& s : steps) {
            for (auto* r : d->findChildren<QRadioButton*>())
                if (r->objectName().startsWith("optByCode")) r->click();
            if (*s.enteredOption) d->findChild<QRadioButton*>(s.enteredOption)->click();
            QLineEdit* e = lineEdit(d, s.box);
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->widget(t)->isAncestorOf(e)) tabs->setCurrentIndex(t);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_Return);
            QWidget* f = d->focusWidget();
            reached.push_back(f ? f->objectName().toStdString() : std::string());
        }
        d->findChild<QAbstractButton*>("CmdCancel")->click();
    });
    vorna_test::clickMenuItem(*window_, "MnuRftParameter");
    settle();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    ASSERT_EQ(reached.size(), std::size(steps));
    for (size_t i = 0; i < reached.size(); ++i)
        EXPECT_EQ(reached[i], steps[i].next) << steps[i].box << " with " << steps[i].enteredOption;
}

// Enter in the boxes of the soil, project and polygon dialogs moves the focus
// in the order of each dialog, the last box to Save or OK; a hidden box is passed over
// (the half-space Poisson box when the soil is given by Es, its labels and
// unit hidden with it).
TEST_F(UnitsShown, EnterInTheSoilProjectAndPolygonDialogsFollowsTheirOrder) {
    struct Step {
        const char* box;
        const char* next;
        int definition = -1;  // the half-space definition entry chosen before, -1 as shown
        const char* option = nullptr;  // an option button clicked before
    };
    struct Case {
        const char* folder;
        const char* header;
        const char* menu;
        const char* firstBox;  // the dialog is the one holding this box
        std::vector<Step> steps;
        const char* editorItem = nullptr;  // the dialog's item in the net editor the menu opens
        const char* before = nullptr;      // the editor's entry the user takes first (its question answered Yes)
    };
    const std::vector<Case> cases = {
        {"piled_raft", "PILED.PO1", "mnuSoil", "txtEs",
         {{"txtEs", "txtGam", 1}, {"txtGam", "txtFhi"}, {"txtFhi", "txtC"}, {"txtC", "txtNue"}, {"txtNue", "txtAlfa"},
          {"txtAlfa", "txtGw"}, {"txtGw", "cmdSave"}, {"txtC", "txtAlfa", 0}}},
        {"layered_raft", "LAYERED.PO1", "mnuSoilNet", "txtNz", {{"txtNz", "txtDz"}, {"txtDz", "cmdSave"}}},
        {"layered_raft", "LAYERED.PO1", "mnuLimitDepth", "txtCs",
         {{"txtDz", "txtCs"}, {"txtCs", "cmdSave"}, {"txtXStressPoint", "txtYStressPoint", -1, "optStressPoint_2"}, {"txtYStressPoint", "cmdSave"}}},
        {"raft", "RAFT.PO1", "mnuLoads", "ChkConstantLoad",
         {{"Txtp1", "txtX1", -1, "cmdInsertLoad"}, {"txtX1", "txty1"}, {"txty1", "Txtp2"}, {"Txtp2", "txtx2"},
          {"txtx2", "txty2"}, {"txty2", "CmdOK"}},
         "Mnutable(6)"},
        {"raft", "RAFT.PO1", "mnuNet", "FraArcData",
         {{"txtX1", "txty1", -1, "cmdInsertOpening"}, {"txty1", "txtx2"}, {"txtx2", "txty2"},
          {"txty2", "Txtr", -1, "chkArcData"}, {"Txtr", "CmdOK"}},
         "Mnutable(1)", "MnuNewGeneration"},  // the boundary tables are off while a net exists
        {"raft", "RAFT.PO1", "MnuRft", "Txtd2y",
         {{"cmbDesignCode", "txtFyk"}, {"txtFyk", "txtFck"}, {"txtFck", "Txtd1x"}, {"Txtd1x", "Txtd2x"},
          {"Txtd2x", "Txtd1y"}, {"Txtd1y", "Txtd2y"}, {"Txtd2y", "cmdSave"}}},
        {"layered_raft", "LAYERED.PO1", "mnuAuftrag", "txtAuftr", {{"txtAuftr", "txtDatum"}, {"txtDatum", "txtProj"}, {"txtProj", "cmdSave"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        const fs::path header = copyExample(c.folder, c.header, "enter" + std::to_string(n++));
        // the soil net belongs to results in the soil, the limit depth to its option
        const std::string menu = c.menu;
        if (menu == "mnuSoilNet" || menu == "mnuLimitDepth") {
            kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
            h.flags[menu == "mnuSoilNet" ? kalfiles::FlagSoilDisplacements : kalfiles::FlagLimitDepth] = 1;
            kalfiles::writeMethodHeader(header.string(), h);
        }
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        std::vector<std::string> reached;
        bool shown = false;
        user_->script.push_back({[&](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QWidget*>(c.firstBox); },
                                 [&](QWidget* d) {
                                     shown = true;
                                     auto* tabs = d->findChild<QTabWidget*>();
                                     for (const Step& s : c.steps) {
                                         if (s.definition >= 0) {
                                             auto* list = d->findChild<QComboBox*>("cmbDefiningSoilProperties");
                                             list->setCurrentIndex(s.definition);
                                             emit list->activated(s.definition);
                                         }
                                         if (s.option) d->findChild<QAbstractButton*>(s.option)->click();
                                         if (s.definition == 0) {
                                             int shownBrackets = 0;
                                             for (auto* l : d->findChildren<QLabel*>())
                                                 if (l->text() == "Nue" || l->text().startsWith("نسبة بواسون"))
                                                     shownBrackets += l->isVisibleTo(d);
                                             EXPECT_EQ(shownBrackets, 0) << "Poisson labels hidden with the box";
                                             QWidget* nue = d->findChild<QWidget*>("txtNue");
                                             const QRect r = nue ? nue->geometry() : QRect();
                                             for (auto* l : d->findChildren<QLabel*>())
                                                 if (l->isVisibleTo(d) && l->parentWidget() == nue->parentWidget() &&
                                                     std::abs(l->geometry().center().y() - r.center().y()) < 3)
                                                     ADD_FAILURE() << "a label beside the hidden Poisson box: "
                                                                   << plain(l->text());
                                         }
                                         QWidget* e = d->findChild<QWidget*>(s.box);
                                         if (!e) {
                                             reached.push_back(std::string("no box ") + s.box);
                                             continue;
                                         }
                                         if (tabs)
                                             for (int t = 0; t < tabs->count(); ++t)
                                                 if (tabs->widget(t)->isAncestorOf(e)) tabs->setCurrentIndex(t);
                                         e->setFocus();
                                         QTest::keyClick(e, Qt::Key_Return);
                                         QWidget* f = d->focusWidget();
                                         reached.push_back(f ? f->objectName().toStdString() : std::string());
                                     }
                                     d->findChild<QAbstractButton*>("CmdCancel")->click();
                                 }});
        if (c.editorItem) {
            NetEditorWindow* e = openEditor(c.menu);
            ASSERT_NE(e, nullptr) << user_->all();
            if (c.before) click(*e, c.before);
            click(*e, c.editorItem);
        } else {
            vorna_test::clickMenuItem(*window_, c.menu);
        }
        settle();
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        closeEditors();
        ASSERT_EQ(reached.size(), c.steps.size());
        for (size_t i = 0; i < reached.size(); ++i) EXPECT_EQ(reached[i], c.steps[i].next) << c.steps[i].box;
        window_->CloseProject(false);
        settle();
    }
}

// Enter in the last box leads to Save, and Enter there saves: the groundwater
// depth typed in the half-space dialog is in the project's soil file after two
// Enters, the dialog closed; the same in the project description.
TEST_F(UnitsShown, EnterOnSaveAfterTheLastBoxSaves) {
    const fs::path header = copyExample("piled_raft", "PILED.PO1", "enter_saves");
    open(header);
    ASSERT_EQ(G::Proda, "PILED") << user_->all();
    struct Case {
        const char* menu;
        const char* box;
        const char* text;
    };
    for (const Case& c : {Case{"mnuSoil", "txtGw", "2.5"}, Case{"mnuAuftrag", "txtProj", "Enter saves"}}) {
        SCOPED_TRACE(c.menu);
        bool closed = false;
        user_->script.push_back({[&](QWidget* w) { return qobject_cast<QDialog*>(w) && w->findChild<QLineEdit*>(c.box); },
                                 [&](QWidget* w) {
                                     auto* d = qobject_cast<QDialog*>(w);
                                     QLineEdit* e = d->findChild<QLineEdit*>(c.box);
                                     for (auto* t : d->findChildren<QTabWidget*>()) t->setCurrentIndex(0);
                                     e->setFocus();
                                     e->selectAll();
                                     QTest::keyClicks(e, QString::fromUtf8(c.text));
                                     QTest::keyClick(e, Qt::Key_Return);
                                     QWidget* f = d->focusWidget();
                                     ASSERT_NE(f, nullptr);
                                     EXPECT_EQ(f->objectName().toStdString(), "cmdSave");
                                     QTest::keyClick(f, Qt::Key_Return);
                                     closed = !d->isVisible() && d->result() == QDialog::Accepted;
                                     if (d->isVisible()) d->reject();
                                 }});
        vorna_test::clickMenuItem(*window_, c.menu);
        settle();
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        EXPECT_TRUE(closed) << "Enter on Save saves and closes";
    }
    fs::path bau = header, auf = header;
    EXPECT_FLOAT_EQ(kalfiles::readBoringFile(bau.replace_extension(".BAU").string()).Data.GroundwaterDepth, 2.5f);
    std::ifstream in(auf.replace_extension(".AUF"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Enter saves"), std::string::npos) << text;
}

}  // namespace

namespace {

// A text of the coarse format "0": a whole number, or a value below one half
// with the places it needs (no non-zero value shown as zero).
bool coarse(const std::string& text) {
    const auto v = plat::vbParseNumber(text);
    if (!v) return false;
    if (text.find('.') == std::string::npos) return true;
    return std::fabs(*v) < 0.5 && *v != 0;
}

// Every number format "0": each box of the pile dialog and the spring table
// show their values by it, in every unit system; the element groups' table
// shows its stored values as they are (no format rounds a 0.6 m slab to 1).
TEST_F(UnitsShown, EveryBoxAndTableTakesItsNumberFormat) {
    std::vector<std::pair<int, std::string>> all;
    for (int i = 0; i < 16; ++i) all.emplace_back(i, "0");
    for (const UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        chooseUnits(*window_, u);
        vorna_test::chooseNumberFormats(*window_, all);
        open(copyExample("piled_raft", "PILED.PO1", std::string("formats_piles_") + u.name));
        NetEditorWindow* e = openEditor("mnuPiles");
        ASSERT_NE(e, nullptr) << user_->all();
        std::vector<std::pair<std::string, std::string>> boxes;
        user_->then("frmPileGroups", [&](QWidget* d) {
            for (QLineEdit* l : d->findChildren<QLineEdit*>())
                if (l->isVisibleTo(d) && !l->text().isEmpty() && l->objectName() != "txtPz")
                    boxes.emplace_back(l->objectName().toStdString(), plain(l->text()));
            qobject_cast<QDialog*>(d)->reject();
        });
        click(*e, "Mnutable(0)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        EXPECT_GE(boxes.size(), 3u);
        for (const auto& [name, text] : boxes) EXPECT_TRUE(coarse(text)) << name << " shows '" << text << "'";
        closeEditors();
        window_->CloseProject(false);
        settle();

        open(copyExample("sprung_raft", "SPRUNG.PO1", std::string("formats_springs_") + u.name));
        for (const auto& [item, entry] : {std::pair{"MnuSpringSupport", "Mnutable(1)"}, {"mnuMatrial", "Mnutable(0)"}}) {
            SCOPED_TRACE(entry);
            e = openEditor(item);
            ASSERT_NE(e, nullptr) << user_->all();
            std::vector<std::string> cells;
            table(*e, entry, [&](FrmGridInput* d) {
                FlexGrid g(d->GrdInput);
                for (int r = 1; r < g.rows(); ++r)
                    for (int c = 1; c < g.cols(); ++c) cells.push_back(plain(g.text(r, c)));
                d->CmdCancel->click();
            });
            EXPECT_FALSE(cells.empty());
            if (std::string(item) == "mnuMatrial") {
                // the element groups show E, nu and d as their plain Single text, whatever the formats
                ASSERT_GE(cells.size(), 3u);
                ASSERT_GE(G::NElementGroup, 1);
                EXPECT_EQ(cells[0], BasUnits::FormatValue(G::GroupElasticModulus[1] * BasUnits::GetUnitFactor(0), ""));
                EXPECT_EQ(cells[1], BasUnits::FormatValue(G::GroupPoissonRatio[1], ""));
                EXPECT_EQ(cells[2], BasUnits::FormatValue(G::GroupThickness[1] * u.length1PerMetre, ""));
            } else {
                for (const std::string& t : cells)
                    if (!t.empty()) EXPECT_TRUE(coarse(t)) << "a cell shows '" << t << "'";
            }
            closeEditors();
        }
        window_->CloseProject(false);
        settle();
    }
    std::vector<std::pair<int, std::string>> defaults;
    for (int i = 0; i < 16; ++i) defaults.emplace_back(i, NumberFormats::defaults().format[static_cast<size_t>(i)]);
    vorna_test::chooseNumberFormats(*window_, defaults);
}

// A prescribed support displacement is labelled in the second length unit in
// the plain number form, under the default and under the coarsest number
// formats alike: 0.5 cm reads 0.5 [cm] and 0.5 / 2.54 = 0.1968504 [in], never
// "0" and never with more digits than a single holds; slab supports (w) and
// plane-frame supports (u, w).
TEST_F(UnitsShown, SupportDisplacementLabelsKeepTheirValueInEveryUnitAndFormat) {
    std::vector<std::pair<int, std::string>> coarseFormats, defaults;
    for (int i = 0; i < 16; ++i) {
        coarseFormats.emplace_back(i, "0");
        defaults.emplace_back(i, NumberFormats::defaults().format[static_cast<size_t>(i)]);
    }
    // the TextOut texts of the editor's recorded picture
    auto labels = [] {
        std::vector<std::string> out;
        for (const auto& c : gdi::EnumMetaFile(Graphik::ViewMetafile))
            if (std::string(gdi::MetaFunctionName(c.function)) == "TextOut") out.push_back(c.text);
        return out;
    };
    auto significantDigits = [](const std::string& t) {
        int n = 0;
        bool lead = true;
        for (char c : t) {
            if (c == 'E' || c == 'e') break;
            if (c < '0' || c > '9') continue;
            if (lead && c == '0') continue;
            lead = false;
            ++n;
        }
        return n;
    };
    int n = 0;
    for (bool coarse : {false, true}) {
        for (const UnitSystem& u : vorna_test::unitSystems()) {
            SCOPED_TRACE(std::string(u.name) + (coarse ? ", every format \"0\"" : ""));
            chooseUnits(*window_, u);
            vorna_test::chooseNumberFormats(*window_, coarse ? coarseFormats : defaults);
            const double perCm = u.length2 == 2 ? 1 / 2.54 : 1;  // 1 in = 2.54 cm
            struct Case {
                const char* folder;
                const char* header;
                const char* ext;
                kalfiles::SupportVariant variant;
            };
            for (const Case& c : {Case{"slab_floor", "FLOOR.PO1", ".P31", kalfiles::SupportVariant::Slab},
                                  Case{"plane_frame", "FRAME.PO1", ".P61", kalfiles::SupportVariant::Frame}}) {
                SCOPED_TRACE(c.folder);
                const fs::path header = copyExample(c.folder, c.header, "support_labels" + std::to_string(n++));
                fs::path file = header;
                file.replace_extension(c.ext);
                kalfiles::SupportFileData d = kalfiles::readSupports(file.string(), c.variant);
                ASSERT_FALSE(d.supports.empty());
                d.supports[0].w = "0.5";
                if (c.variant == kalfiles::SupportVariant::Frame) d.supports[0].u = "0.25";
                kalfiles::writeSupports(file.string(), c.variant, d);
                open(header);
                ASSERT_FALSE(G::Proda.empty()) << user_->all();
                NetEditorWindow* e = openEditor("mnuBoundaryCondition");
                ASSERT_NE(e, nullptr) << user_->all();
                std::vector<double> expected{0.5 * perCm};
                if (c.variant == kalfiles::SupportVariant::Frame) expected.push_back(0.25 * perCm);
                const std::vector<std::string> shown = labels();
                for (double v : expected) {
                    bool found = false;
                    for (const std::string& t : shown) {
                        const auto x = plat::vbParseNumber(t);
                        if (!x || std::fabs(*x - v) > v * 1e-6) continue;
                        found = true;
                        EXPECT_LE(significantDigits(t), 7) << t;
                    }
                    std::string all;
                    for (const std::string& t : shown) all += " '" + t + "'";
                    EXPECT_TRUE(found) << "no label of " << v << " among" << all;
                }
                for (const std::string& t : shown) EXPECT_NE(t, "0") << "a non-zero value shown as zero";
                closeEditors();
                window_->CloseProject(false);
                settle();
            }
        }
    }
    vorna_test::chooseNumberFormats(*window_, defaults);
    chooseUnits(*window_, vorna_test::unitSystems().front());
}

}  // namespace

namespace {

QAction* menuAction(NetEditorWindow& e, const char* key) {
    const int i = e.menu()->MenuItemIndex(key);
    return i > 0 ? e.menu()->entryAction(i) : nullptr;
}

// The undo steps are named by the commands that made them: nothing to undo
// right after a net editor opens; the load polygon editor's step is code 83,
// the pile groups dialog's 53, and Undo says so.
TEST_F(UnitsShown, UndoStepsAreNamedByTheirCommands) {
    open(copyExample("raft", "RAFT.PO1", "undo_names"));
    for (const char* item : {"mnuNet", "mnuLoads"}) {
        SCOPED_TRACE(item);
        NetEditorWindow* e = openEditor(item);
        ASSERT_NE(e, nullptr) << user_->all();
        QAction* undo = menuAction(*e, "mnuUndo");
        ASSERT_NE(undo, nullptr);
        EXPECT_FALSE(undo->isEnabled()) << "live right after opening: " << plain(undo->text());
        if (std::string(item) == "mnuLoads") {
            user_->script.push_back({[](QWidget* w) { return w->findChild<QWidget*>("ChkConstantLoad") != nullptr; },
                                     [](QWidget* w) {
                                         auto* p = w->findChild<QLineEdit*>("Txtp1");
                                         p->setText("5");
                                         emit p->textEdited("5");
                                         w->findChild<QAbstractButton*>("CmdOK")->click();
                                     }});
            click(*e, "Mnutable(6)");
            EXPECT_TRUE(user_->script.empty()) << user_->all();
            user_->script.clear();
            EXPECT_EQ(BasDoAction::journal().LastAction, 83);
            EXPECT_TRUE(undo->isEnabled());
            EXPECT_NE(plain(undo->text()).find(BasDoAction::ActionCaption(83)), std::string::npos) << plain(undo->text());
        }
        closeEditors();
    }
    window_->CloseProject(false);
    settle();
    open(copyExample("piled_raft", "PILED.PO1", "undo_names_piles"));
    NetEditorWindow* e = openEditor("mnuPiles");
    ASSERT_NE(e, nullptr) << user_->all();
    user_->then("frmPileGroups", [](QWidget* d) {
        for (auto* b : d->findChildren<QAbstractButton*>())
            if (b->objectName().compare("cmdOK", Qt::CaseInsensitive) == 0) return b->click();
        ADD_FAILURE() << "no OK";
    });
    click(*e, "Mnutable(0)");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    user_->script.clear();
    EXPECT_EQ(BasDoAction::journal().LastAction, 53);
    closeEditors();
    window_->CloseProject(false);
    settle();
}

}  // namespace

namespace {

// "Copy segment" in the load polygon editor repeats the segment's end vertex:
// a segment of no length follows it, on the first and on the closing segment.
TEST_F(UnitsShown, CopySegmentRepeatsTheEndVertex) {
    for (int segment : {1, 3}) {
        SCOPED_TRACE(segment);
        const fs::path header = copyExample("raft", "RAFT.PO1", "copy_segment" + std::to_string(segment));
        const std::string pc1 = (header.parent_path() / "RAFT.PC1").string();
        kalfiles::SlabLoads loads = kalfiles::readSlabLoads(pc1);
        loads.LoadPolygons = {{{{1, 1, 10}, {5, 1, 20}, {5, 4, 30}}}};
        kalfiles::writeSlabLoads(pc1, loads);
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        user_->script.push_back({[](QWidget* w) { return w->findChild<QWidget*>("ChkConstantLoad") != nullptr; },
                                 [segment](QWidget* w) {
                                     w->findChild<QScrollBar*>("VSbSec")->setValue(segment);
                                     w->findChild<QAbstractButton*>("CmdCopySegment")->click();
                                     w->findChild<QAbstractButton*>("CmdOK")->click();
                                 }});
        click(*e, "Mnutable(6)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        ASSERT_EQ(BasLoad::SlabLoads.LoadPolygons.size(), 1u);
        const auto& p = BasLoad::SlabLoads.LoadPolygons[0].Points;
        ASSERT_EQ(p.size(), 4u);
        const kalfiles::PolygonPoint end = segment == 1 ? kalfiles::PolygonPoint{5, 1, 20} : kalfiles::PolygonPoint{1, 1, 10};
        EXPECT_EQ(p[static_cast<size_t>(segment)], end);
        EXPECT_EQ(p[static_cast<size_t>(segment == 1 ? 2 : 0)], end);
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// A load polygon inserted in the load polygon editor is a small triangle in the
// middle of the slab, its sides a tenth of the slab's smaller extent, in every
// unit system; it is saved as shown.
TEST_F(UnitsShown, AnInsertedLoadPolygonIsASmallTriangleInTheSlab) {
    for (const UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        chooseUnits(*window_, u);
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("new_load_polygon_") + u.name);
        const std::string pc1 = (header.parent_path() / "RAFT.PC1").string();
        kalfiles::SlabLoads loads = kalfiles::readSlabLoads(pc1);
        loads.LoadPolygons = {{{{1, 1, 10}, {5, 1, 20}, {5, 4, 30}}}};
        kalfiles::writeSlabLoads(pc1, loads);
        open(header);
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        // the slab of the example: its nodes span 12 x 8 m
        double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
        for (int32_t i = 1; i <= G::Nk; ++i) {
            xmin = std::min(xmin, double(G::XGriD[size_t(i)])), xmax = std::max(xmax, double(G::XGriD[size_t(i)]));
            ymin = std::min(ymin, double(G::YGriD[size_t(i)])), ymax = std::max(ymax, double(G::YGriD[size_t(i)]));
        }
        ASSERT_NEAR(xmax - xmin, 12, 1e-4);
        ASSERT_NEAR(ymax - ymin, 8, 1e-4);
        const double size = 0.8;
        const double cx = (xmin + xmax) / 2, cy = (ymin + ymax) / 2;
        user_->script.push_back({[](QWidget* w) { return w->findChild<QWidget*>("ChkConstantLoad") != nullptr; },
                                 [](QWidget* w) {
                                     w->findChild<QAbstractButton*>("cmdInsertLoad")->click();
                                     w->findChild<QAbstractButton*>("CmdOK")->click();
                                 }});
        click(*e, "Mnutable(6)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        const auto expectTriangle = [&](const kalfiles::SlabLoads& l, const std::string& where) {
            SCOPED_TRACE(where);
            ASSERT_EQ(l.LoadPolygons.size(), 2u);
            const auto& p = l.LoadPolygons[1].Points;
            ASSERT_EQ(p.size(), 3u);
            const double tol = 1e-3 * size;
            EXPECT_NEAR(p[0].X, cx - size / 2, tol);
            EXPECT_NEAR(p[0].Y, cy - size / 2, tol);
            EXPECT_NEAR(p[1].X, cx + size / 2, tol);
            EXPECT_NEAR(p[1].Y, cy - size / 2, tol);
            EXPECT_NEAR(p[2].X, cx, tol);
            EXPECT_NEAR(p[2].Y, cy + size / 2, tol);
            EXPECT_EQ(l.LoadPolygons[0].Points.size(), 3u) << "the stored polygon stays";
        };
        expectTriangle(BasLoad::SlabLoads, "in the editor");
        click(*e, "mnuFileSave");
        expectTriangle(kalfiles::readSlabLoads(pc1), "saved");
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The slab-properties item of the main menu: a plane frame and a wall plate
// read "خواص البلاطة" without the dots of a dialog, also after a raft.
TEST_F(UnitsShown, SlabPropertiesItemOfFramesAndWallPlates) {
    const struct {
        const char* folder;
        const char* header;
        const char* text;
    } cases[] = {{"raft", "RAFT.PO1", "خ&صائص الأساسات..."},
                 {"plane_frame", "FRAME.PO1", "خواص البلاطة"},
                 {"raft", "RAFT.PO1", "خ&صائص الأساسات..."},
                 {"wall_plate", "WALL.PO1", "خواص البلاطة"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        open(copyExample(c.folder, c.header, std::string("item_") + std::to_string(n++)));
        EXPECT_EQ(plain(window_->item("mnuMatrial")->text()), c.text);
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The description's date picker: it starts on the date the file holds; a
// day chosen in it writes its long date into the date box, saved as such.
TEST_F(UnitsShown, DescriptionDatePickerWritesTheLongDate) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "description_date");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    QDate start;
    std::string shown;
    user_->then("frmAuftrag", [&](QWidget* d) {
        auto* picker = d->findChild<QDateEdit*>("DTPicker1");
        ASSERT_NE(picker, nullptr);
        start = picker->date();
        picker->setDate(QDate(2027, 3, 15));
        shown = plain(lineEdit(d, "txtDatum")->text());
        d->findChild<QAbstractButton*>("cmdSave")->click();
    });
    vorna_test::clickMenuItem(*window_, "mnuAuftrag");
    settle();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(start, QDate(2026, 1, 1)) << "the date of the file";
    EXPECT_EQ(shown, "15 مارس 2027");
    EXPECT_EQ(kalfiles::readProjectDescription((header.parent_path() / "RAFT.AUF").string()).Date, "15 مارس 2027");
    window_->CloseProject(false);
    settle();
}

}  // namespace

namespace {

// The pile material window: its two boxes stand in the frame "مادة الخازوق: ";
// a refused value leaves the window open with the focus in the refused box.
TEST_F(UnitsShown, PileMaterialFrameAndTheFocusAfterARefusal) {
    open(copyExample("piled_raft", "PILED.PO1", "pile_material"));
    NetEditorWindow* e = openEditor("mnuPiles");
    ASSERT_NE(e, nullptr) << user_->all();
    std::string frameTitle, focused;
    bool openAfterRefusal = false;
    user_->then("frmPileMaterial", [&](QWidget* d) {
        auto* frame = d->findChild<QGroupBox*>("fraPileMaterial");
        if (frame) frameTitle = plain(frame->title());
        EXPECT_TRUE(frame && frame->findChild<QLineEdit*>("txtEp")) << "the boxes in the frame";
        for (const char* box : {"txtEp", "txtGp"}) {
            lineEdit(d, box)->setText("abc");
            d->findChild<QAbstractButton*>("cmdOK")->click();
            openAfterRefusal = d->isVisible();
            QWidget* f = d->focusWidget();
            focused += (f ? f->objectName().toStdString() : std::string("none")) + " ";
            lineEdit(d, box)->setText("1");
        }
        qobject_cast<QDialog*>(d)->reject();
    });
    click(*e, "Mnutable(2)");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(frameTitle, "مادة الخازوق: ");
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(focused, "txtEp txtGp ");
    closeEditors();
    window_->CloseProject(false);
    settle();
}

}  // namespace

namespace {

// A T/L girder section chosen for a new beam group, in every unit system and
// with the dimensions format "0": the girder window opens on the same default
// section in every unit (sizes 0.5 m, span 5 m, shown in the length unit), its
// result window shows the replacement girder of that T section (l_o 5 m,
// I_pb 0.067708 m4, I_Ers 0.052083 m4, J_Ers 0.031787 m4, h_Ers 1.0772 m,
// b_w 0.5 m, each in the unit shown and its format), and the new group stores
// that girder in metres, unrounded by the format; it is one undo step, saved
// and found again.
TEST_F(UnitsShown, TeeSectionGivesTheNewBeamGroupItsReplacementGirder) {
    for (const UnitSystem& u : vorna_test::unitSystems())
        for (const char* format : {"0.00", "0"}) {
            SCOPED_TRACE(std::string(u.name) + " format '" + format + "'");
            chooseUnits(*window_, u);
            vorna_test::chooseNumberFormats(*window_, {{vorna_test::kDimensionsFormatEntry, format}});
            const fs::path header = copyExample("plane_frame", "FRAME.PO1", std::string("tee_") + u.name + format);
            open(header);
            ASSERT_EQ(G::Proda, "FRAME") << user_->all();
            NetEditorWindow* e = openEditor("mnuBeamElement");
            ASSERT_NE(e, nullptr) << user_->all();
            const int groups = G::NGridGruppe;
            ASSERT_GE(groups, 1);
            const std::string m4 = u.length1Symbol;
            const std::string m4Symbol = m4.substr(0, m4.size() - 1) + "4]";
            std::vector<std::string> shown;
            user_->then("frmMnuView", [](QWidget* w) {
                w->findChild<QAbstractButton*>("OptList(2)")->click();
                w->findChild<QAbstractButton*>("CmdOK")->click();
            });
            user_->then("frmGirderData", [&](QWidget* w) {
                EXPECT_EQ(plain(w->windowTitle()), "كمرة T/L");
                for (auto [box, metres] : {std::pair{"txth_w", 0.5}, {"txth_f", 0.5}, {"txtb_w", 0.5},
                                           {"txtl_1", 5.0}, {"txtL_2", 5.0}}) {
                    const std::string text = w->findChild<QLineEdit*>(box)->text().toStdString();
                    EXPECT_LE(text.size(), 7u) << box;
                    EXPECT_NEAR(*plat::vbParseNumber(text), metres * u.length1PerMetre, 1e-5 * metres * u.length1PerMetre)
                        << box << " '" << text << "'";
                }
                int units = 0;
                for (QLabel* l : w->findChildren<QLabel*>()) units += plain(l->text()) == u.length1Symbol;
                EXPECT_EQ(units, 7) << "each of the seven boxes in the length unit";
                // the result window, answered below, leaves this window open for its OK
                w->findChild<QAbstractButton*>("cmdResult")->click();
                EXPECT_TRUE(w->isVisible());
                w->findChild<QAbstractButton*>("cmdOK")->click();
            });
            user_->then("frmGirderResult", [&](QWidget* w) {
                for (const char* row : {"lblEffectiveSpan", "lblMomentSlab", "lblInertiaReplacement",
                                        "lblTorsionReplacement", "lblReplacementH", "lblRibWidth"}) {
                    shown.push_back(plain(w->findChild<QLabel*>(QString(row) + "Value")->text()));
                    shown.push_back(plain(w->findChild<QLabel*>(QString(row) + "Unit")->text()));
                }
                w->findChild<QAbstractButton*>("cmdOK")->click();
            });
            user_->then("FrmGridInput", [](QWidget* w) { qobject_cast<FrmGridInput*>(w)->cmdOK->click(); });
            click(*e, "Mnutable(0)");
            EXPECT_TRUE(user_->script.empty()) << user_->all();
            user_->script.clear();
            ASSERT_EQ(shown.size(), 12u);
            const std::string len = u.length1Symbol;
            const double lpm = u.length1PerMetre, lpm4 = lpm * lpm * lpm * lpm;
            const int decimals = std::string(format) == "0" ? 0 : 2;
            // a length in the dimensions format: its digits, rounded from the value
            for (auto [i, metres] : {std::pair{0, 5.0}, {8, 1.0772}, {10, 0.5}}) {
                const size_t dot = shown[i].find('.');
                EXPECT_EQ(dot == std::string::npos ? 0 : int(shown[i].size() - dot - 1), decimals) << shown[i];
                EXPECT_NEAR(*plat::vbParseNumber(shown[i]), metres * lpm, 0.5 * std::pow(10.0, -decimals) + 1e-4 * metres * lpm)
                    << i << " '" << shown[i] << "'";
            }
            // the inertias with six decimals
            for (auto [i, m4] : {std::pair{2, 0.067708}, {4, 0.052083}, {6, 0.031787}}) {
                EXPECT_EQ(shown[i].size() - shown[i].find('.') - 1, 6u) << shown[i];
                EXPECT_NEAR(*plat::vbParseNumber(shown[i]), m4 * lpm4, 1e-4 * m4 * lpm4) << i << " '" << shown[i] << "'";
            }
            for (int i : {1, 9, 11}) EXPECT_EQ(shown[i], len) << i;
            for (int i : {3, 5, 7}) EXPECT_EQ(shown[i], m4Symbol) << i;

            const auto expectTee = [&](const std::string& where) {
                SCOPED_TRACE(where);
                ASSERT_EQ(G::NGridGruppe, groups + 1);
                const int g = groups + 1;
                EXPECT_NEAR(G::GirderHeight[g], 1.0772, 1e-4);
                EXPECT_NEAR(G::GirderWidth[g], 0.5, 1e-5);
                EXPECT_NEAR(G::GirderInertia[g], 0.052083, 1e-5);
            };
            expectTee("after the table");
            click(*e, "mnuUndo");
            EXPECT_EQ(G::NGridGruppe, groups);
            click(*e, "mnuRedo");
            expectTee("redone");
            click(*e, "mnuFileSave");
            closeEditors();
            window_->CloseProject(false);
            settle();
            open(header);
            ASSERT_NE(openEditor("mnuBeamElement"), nullptr) << user_->all();
            expectTee("reopened");
            closeEditors();
            window_->CloseProject(false);
            settle();
        }
}

}  // namespace

namespace {

// "Change loads by formula" names the kind of load it changes: for each load
// table of the slab, in every unit system, the window's formula shows the
// table's load symbol (P, Mx, My, pl, Ml, p), its delta is captioned with that
// symbol and carries the unit the table's load column shows.
TEST_F(UnitsShown, LoadFormulaNamesTheLoadKindAndItsUnit) {
    struct Case {
        const char* entry;
        const char* symbol;
    };
    const Case cases[] = {{"MnuLoadWithFormula(0)", "P"},  {"MnuLoadWithFormula(1)", "Mx"},
                          {"MnuLoadWithFormula(2)", "My"}, {"MnuLoadWithFormula(3)", "pl"},
                          {"MnuLoadWithFormula(4)", "Ml"}, {"MnuLoadWithFormula(6)", "p"}};
    for (const UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        chooseUnits(*window_, u);
        open(copyExample("raft", "RAFT.PO1", std::string("formula_kinds_") + u.name));
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            const std::string s = c.symbol;
            std::string formula, deltaUnit;
            bool deltaCaption = false;
            std::vector<std::string> heads;
            user_->then("frmLoadingFormula", [&](QWidget* w) {
                formula = plain(w->findChild<QLabel*>("lblLoadFormula")->text());
                // the unit beside the delta: the label in the delta box's row
                auto* delta = w->findChild<QLineEdit*>("txtDeltaLoad");
                for (QLabel* l : w->findChildren<QLabel*>()) {
                    if (plain(l->text()) == "التغير " + s) deltaCaption = true;
                    const int y = l->geometry().center().y();
                    if (y >= delta->geometry().top() && y <= delta->geometry().bottom() &&
                        plain(l->text()).rfind('[', 0) == 0)
                        deltaUnit = plain(l->text());
                }
                w->findChild<QAbstractButton*>("CmdCancel")->click();
            });
            click(*e, c.entry);
            EXPECT_TRUE(user_->script.empty()) << user_->all();
            user_->script.clear();
            EXPECT_NE(formula.find(s + " (جديد) = معامل × " + s + " (قديم) + التغير " + s), std::string::npos)
                << formula;
            EXPECT_TRUE(deltaCaption);
            // the same table opened on its own shows its loads in that unit
            const int n = c.entry[std::string(c.entry).size() - 2] - '0' + 1;
            const Shown t = table(*e, "Mnutable(" + std::to_string(n) + ")");
            bool found = false;
            for (const std::string& h : t.heads) found = found || h.find(deltaUnit) != std::string::npos;
            EXPECT_FALSE(deltaUnit.empty());
            EXPECT_TRUE(found) << "the delta in '" << deltaUnit << "'";
        }
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}

}  // namespace

namespace {

// The cells of the first sheet of a workbook, one "row col value" line each
// (numbers as Python's repr); empty when it cannot be read.
std::string workbookCells(const fs::path& book) {
    const fs::path script = book.parent_path() / "cells.py";
    std::ofstream(script) << "import openpyxl\n"
                             "ws = openpyxl.load_workbook(r'''" << book.string() << "''').worksheets[0]\n"
                             "for row in ws.iter_rows():\n"
                             "    for c in row:\n"
                             "        if c.value is not None: print(c.row, c.column, repr(c.value))\n";
    std::string out;
    if (FILE* p = ::popen(("/usr/bin/python3 '" + script.string() + "' 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        if (::pclose(p) != 0) out.clear();
    }
    return out;
}

// The pile dialog's "send to the spreadsheet" through the data editor, in
// each unit system and with every number format "0": the workbook heads the
// settlement column with the second length unit and the load columns with
// the force unit, and its numbers are the SI run's converted exactly
// (1 in = 2.54 cm, 1 kip = 4.4482216152605 kN), never rounded by a format.
TEST_F(UnitsShown, ThePileCurveWorkbookIsInTheUsersUnits) {
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "/usr/bin/python3 with openpyxl is not installed: the workbook is not read back";
    int opened = 0;
    kallib::setDesktopOpener([&opened](const std::string&) { return ++opened, true; });
    struct Run {
        const UnitSystem* units;
        bool coarse;
        const char* length2;
        double perCm, perMN;  // user units per cm and per MN
    };
    const auto& s = vorna_test::unitSystems();
    const Run runs[] = {{&s[0], false, "[سم]", 1, 1000},
                        {&s[1], false, "[سم]", 1, 1000},
                        {&s[2], false, "[بوصة]", 1 / 2.54, 1000 * vorna_test::kKipsPerKilonewton},
                        {&s[0], true, "[سم]", 1, 1000}};
    std::map<std::pair<int, int>, double> si;  // (row, column) -> value of the SI run, in cm and MN
    for (const Run& r : runs) {
        SCOPED_TRACE(std::string(r.units->name) + (r.coarse ? " formats 0" : ""));
        chooseUnits(*window_, *r.units);
        if (r.coarse) {
            std::vector<std::pair<int, std::string>> all;
            for (int i = 0; i < 16; ++i) all.emplace_back(i, "0");
            vorna_test::chooseNumberFormats(*window_, all);
        }
        const fs::path header = copyExample("piled_raft", "PILED.PO1",
                                            std::string("chart_") + r.units->name + (r.coarse ? "_0" : ""));
        open(header);
        NetEditorWindow* e = openEditor("mnuPiles");
        ASSERT_NE(e, nullptr) << user_->all();
        user_->then("frmPileGroups", [&](QWidget* d) {
            if (auto* b = d->findChild<QAbstractButton*>("cmdExcel")) b->click();
            else ADD_FAILURE() << "no cmdExcel";
            qobject_cast<QDialog*>(d)->reject();
        });
        const int before = opened;
        click(*e, "Mnutable(0)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        EXPECT_EQ(opened, before + 1) << "the workbook handed to the spreadsheet program";
        const fs::path book = header.parent_path() / "PILED_pile1.xlsx";
        ASSERT_TRUE(fs::exists(book)) << book;
        std::map<std::pair<int, int>, std::string> cells;
        std::istringstream lines(workbookCells(book));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream in(line);
            int row = 0, col = 0;
            in >> row >> col;
            std::string value;
            std::getline(in >> std::ws, value);
            cells[{row, col}] = value;
        }
        ASSERT_FALSE(cells.empty());
        auto cell = [&cells](int row, int col) { return cells[std::make_pair(row, col)]; };
        EXPECT_EQ(cell(5, 1), "'" + std::string(r.length2) + "'") << "the settlement column's unit";
        for (int col = 2; col <= 5; ++col) EXPECT_EQ(cell(5, col), "'" + forceSymbol(*r.units) + "'") << col;
        for (int row = 7; row <= 11; ++row)
            for (int col = 1; col <= 5; ++col) {
                SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
                ASSERT_TRUE(cells.count(std::make_pair(row, col)));
                const double v = std::stod(cell(row, col));
                const double factor = col == 1 ? r.perCm : r.perMN;
                if (si.size() < 25) {
                    si[{row, col}] = v / factor;
                    continue;
                }
                const double want = si[{row, col}] * factor;
                EXPECT_NEAR(v, want, 1e-5 * std::max(1.0, std::fabs(want)));
            }
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
    EXPECT_NE(si[std::make_pair(11, 1)], 0.0) << "a settlement at the curve's end";
    kallib::setDesktopOpener({});
}

}  // namespace

namespace {

// A line load or line moment rising from 0 at its start, opened by double
// click with the edit tool and confirmed as shown, is kept as it was in every
// unit system; the delete tool, answered Yes, removes it; Save writes both.
TEST_F(UnitsShown, LineLoadRisingFromZeroIsKeptWhenItsDialogIsConfirmed) {
    for (const UnitSystem& u : vorna_test::unitSystems())
      for (const char* format : {"0.0", "0"}) {  // the loads format
        SCOPED_TRACE(std::string(u.name) + " " + format);
        chooseUnits(*window_, u);
        vorna_test::chooseNumberFormats(*window_, {{0, format}});
        const fs::path header =
            copyExample("raft", "RAFT.PO1", std::string("rising_") + u.name + (format[1] ? "_dec" : "_int"));
        const std::string pc1 = (header.parent_path() / "RAFT.PC1").string();
        kalfiles::SlabLoads start = kalfiles::readSlabLoads(pc1);
        start.PointLoads.clear(), start.MomentsX.clear(), start.MomentsY.clear();
        start.DistLoads.clear(), start.LoadPolygons.clear(), start.MaxPolygonPoints = 0;
        start.LineLoads = {{0, 10, 2, 3, 8, 3}};
        start.LineMoments = {{0, 5, 2, 1, 8, 1}};
        kalfiles::writeSlabLoads(pc1, start);
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        auto doubleClick = [&](double x, double y) {
            const QPoint p = pixelOf(*e, x, y);
            QTest::mouseMove(e->view(), p);
            QTest::mouseDClick(e->view(), Qt::LeftButton, {}, p);
            settle();
        };
        std::vector<std::string> shown;
        auto confirmAsShown = [&] {
            user_->then("FrmInputData", [&](QWidget* w) {
                auto* d = qobject_cast<FrmInputData*>(w);
                ASSERT_NE(d, nullptr);
                shown.clear();
                for (size_t i = 0; i < 2 && i < d->TxtInputData.size(); ++i)
                    shown.push_back(plain(d->TxtInputData[i]->text()));
                d->CmdOK->click();
            });
        };
        click(*e, "mnuAddLoad(8)");
        confirmAsShown();
        doubleClick(5, 3);
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(plat::vbParseNumber(shown[0]), 0.0) << shown[0];
        ASSERT_EQ(BasLoad::SlabLoads.LineLoads.size(), 1u) << "the line load was dropped";
        EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineLoads[0].EndValue, 10.f);
        confirmAsShown();
        doubleClick(5, 1);
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        ASSERT_EQ(BasLoad::SlabLoads.LineMoments.size(), 1u) << "the line moment was dropped";
        EXPECT_FLOAT_EQ(BasLoad::SlabLoads.LineMoments[0].EndValue, 5.f);
        click(*e, "mnuAddLoad(7)");
        doubleClick(5, 1);  // the question answered Yes
        EXPECT_TRUE(BasLoad::SlabLoads.LineMoments.empty()) << user_->all();
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        closeEditors();
        window_->CloseProject(false);
        settle();
        const kalfiles::SlabLoads saved = kalfiles::readSlabLoads(pc1);
        ASSERT_EQ(saved.LineLoads.size(), 1u);
        EXPECT_FLOAT_EQ(saved.LineLoads[0].StartValue, 0.f);
        EXPECT_FLOAT_EQ(saved.LineLoads[0].EndValue, 10.f);
        EXPECT_FLOAT_EQ(saved.LineLoads[0].X2, 8.f);
        EXPECT_TRUE(saved.LineMoments.empty());
    }
}

}  // namespace
