// Values shown in the unit the user chose, through the program's own start-up
// and its dialogs, in SI, in centimetres and in ft/in/kip, and with a coarse
// dimensions format: the net editor's coordinate read-out in every mode, the
// spring constants of slabs, plane frames and wall plates and the pile
// stiffness with units of their own (force per length, moment per radian) in
// the tables and the single-item dialog; a spring typed in ft/kip is stored
// in kN and m, undone, redone, saved and found again; a point load placed by
// mouse takes the place its dialog shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/method_files.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "data_editor/loads/load_model.h"
#include "platform/core/vb_number.h"
#include "testing/data_editor_settings.h"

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

    // The headings and the first row of the table the editor's entry opens (Cancel).
    struct Shown {
        std::vector<std::string> heads, first;
    };
    Shown table(NetEditorWindow& e, const std::string& entry, std::function<void(FrmGridInput*)> act = {}) {
        Shown s;
        bool opened = false;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            opened = true;
            FlexGrid g(d->GrdInput);
            for (int c = 1; c < g.cols(); ++c) {
                s.heads.push_back(plain(g.text(0, c)));
                s.first.push_back(g.rows() > 1 ? plain(g.text(1, c)) : std::string());
            }
            if (act) return act(d);
            d->CmdCancel->click();
        });
        click(e, entry);
        EXPECT_TRUE(opened) << entry << "\n" << user_->all();
        user_->script.clear();
        return s;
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
        EXPECT_NEAR(*kz, 50000 * perLength, 50000 * perLength * 1e-6) << "50 000 kN/m";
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
