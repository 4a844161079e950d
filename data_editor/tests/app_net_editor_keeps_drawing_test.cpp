// The net editor keeps what the user drew, through the program's own start-up:
// a project without a net opens its net editor on the net wizard; cancelled,
// the outline is drawn by mouse, and File New asks nothing while nothing was
// entered; Escape after the corners of an outline keeps them as a finished
// outline (one undo step, saved); File New in the boring-zone
// editor empties the zone lists.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/drawing/setting_dialogs.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "mesh/forms/frm_wizard.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_net_editor_keeps_drawing_test"); }

using User = vorna_test::ScriptedUser;

class KeepsDrawing : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_net_keeps", user_);
    }
    void TearDown() override { endShown(user_); }
    static void key(NetEditorWindow& e, Qt::Key k) {
        QTest::keyClick(e.view(), k);
        settle();
    }
    // The raft project without its net and mesh input.
    fs::path projectWithoutNet(const std::string& as) {
        const fs::path header = copyExample("raft", "RAFT.PO1", as);
        fs::remove(header.parent_path() / "RAFT.PL6");
        fs::remove(header.parent_path() / "RAFT.PL8");
        return header;
    }
    // The wizard, when it shows, cancelled; how often it showed.
    int cancelWizard() {
        int* shown = &wizards_;
        user_->then("frmWizard", [shown](QWidget* w) {
            ++*shown;
            qobject_cast<frmWizard*>(w)->cmdNav[1]->click();
        });
        return wizards_;
    }
    int wizards_ = 0;
    std::unique_ptr<User> user_;
};

}  // namespace

// No net: the net editor starts on the wizard; cancelled, the outline input;
// File New then asks nothing (nothing entered) and shows the wizard again.
TEST_F(KeepsDrawing, ANewNetStartsOnTheWizardAndFileNewAsksNothingBeforeAnEntry) {
    open(projectWithoutNet("no_net"));
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    cancelWizard();
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_TRUE(vorna_test::waitFor([this] { return wizards_ == 1; })) << user_->all();
    settle();
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    EXPECT_FALSE(G::NetChanged) << "nothing entered";
    user_->seen.clear();
    cancelWizard();
    click(*e, "mnuFileNew");
    EXPECT_EQ(wizards_, 2) << user_->all();
    EXPECT_FALSE(user_->saw("QMessageBox")) << user_->all();
    closeEditors();
    EXPECT_FALSE(fs::exists(fs::path(G::DataDir) / "RAFT.PL6")) << "nothing was saved";
}

// Four corners and Escape: the picks are discarded, no outline (the input
// ends); four corners closed by a double click: a finished outline of four
// segments (mode 42), one undo step, saved in ".PL8".
TEST_F(KeepsDrawing, EscapeDiscardsTheCornersADoubleClickClosesTheOutline) {
    const fs::path header = projectWithoutNet("outline");
    open(header);
    cancelWizard();
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_TRUE(vorna_test::waitFor([this] { return wizards_ == 1; })) << user_->all();
    settle();
    ASSERT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    const std::pair<double, double> points[] = {{1.0, 1.0}, {9.0, 1.0}, {9.0, 7.0}, {1.0, 7.0}};
    for (auto [x, y] : points) mouse(*e, x, y);
    ASSERT_EQ(Graphik::NInputPoints, 4);
    key(*e, Qt::Key_Escape);
    EXPECT_EQ(Graphik::NInputPoints, 0);
    EXPECT_TRUE(G::MeshInput.border.empty());
    EXPECT_EQ(Graphik::MouseState, 0);
    EXPECT_FALSE(G::NetChanged);
    auto closed = [&] {
        for (auto [x, y] : points) mouse(*e, x, y);
        QTest::mouseDClick(e->view(), Qt::LeftButton, {}, pixelOf(*e, 1.0, 7.0));
        settle();
    };
    click(*e, "mnuMeshBoundary");
    closed();
    EXPECT_EQ(Graphik::MouseState, Graphik::kCompleteMeshBoundary);
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    EXPECT_NEAR(G::MeshInput.border[1].Pt1.X, 9.0, 0.05);
    EXPECT_TRUE(G::NetChanged);
    // the outline is the one step: undone, the outline input starts anew
    click(*e, "mnuUndo");
    EXPECT_TRUE(G::MeshInput.border.empty());
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    closed();
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    click(*e, "mnuFileSave");
    const kalfiles::MeshInputData saved = kalfiles::readMeshInput((header.parent_path() / "RAFT.PL8").string());
    EXPECT_EQ(saved.border.size(), 4u);
    // fewer than three corners make no outline: Escape ends the input
    click(*e, "mnuMeshBoundary");
    mouse(*e, 2, 2);
    mouse(*e, 4, 2);
    key(*e, Qt::Key_Escape);
    EXPECT_EQ(Graphik::MouseState, 0);
    closeEditors();
}

// The zoom box refuses what is no whole percentage up to 32000 with the
// common input check's message under its title and lists nothing typed; a
// whole one zooms.
TEST_F(KeepsDrawing, ZoomBoxRefusesWhatIsNoWholePercentage) {
    open(copyExample("raft", "RAFT.PO1", "zoom"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    QComboBox* box = e->zoomBox();
    ASSERT_TRUE(box->isEnabled());
    const int items = box->count();
    const QString before = box->currentText();
    const std::pair<const char*, const char*> refused[] = {
        {"abc", "'abc' ليس قيمة عددية."},
        {"87.5", "'87.5' ليس قيمة عددية."},
        {"40000", "مدخلات المعطيات لا تقع داخل المدى 0.1 و 32000"},
        {"0", "مدخلات المعطيات لا تقع داخل المدى 0.1 و 32000"},
    };
    for (const auto& [bad, says] : refused) {
        SCOPED_TRACE(bad);
        user_->texts.clear();
        user_->seen.clear();
        box->setEditText(bad);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
        ASSERT_EQ(user_->texts.size(), 1u) << user_->all();
        EXPECT_EQ(user_->texts[0], says);
        EXPECT_NE(user_->seen[0].find("'تخصيص %'"), std::string::npos) << user_->seen[0];
        EXPECT_EQ(box->count(), items);
        EXPECT_EQ(box->currentText(), before);
    }
    user_->texts.clear();
    box->setEditText("150");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(user_->texts.empty()) << user_->all();
    EXPECT_EQ(box->count(), items);
    EXPECT_EQ(box->currentText(), "150");
    closeEditors();
}

// The load values follow "الأحمال" of the display settings: switched off, the
// loads editor's picture changes at once; confirmed again without a change,
// it stays; switched on, it is the first picture again. The plot parameters
// confirmed redraw at once as well.
TEST_F(KeepsDrawing, LoadValuesFollowTheDisplaySetting) {
    open(copyExample("raft", "RAFT.PO1", "values"));
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    const QImage first = e->viewImage();
    auto displaySetting = [&](std::function<void(frmflags*)> act) {
        bool shown = false;
        user_->script.push_back({[](QWidget* w) { return dynamic_cast<frmflags*>(w) != nullptr; }, [&](QWidget* w) {
            auto* d = dynamic_cast<frmflags*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            act(d);
            d->CmdOK->click();
        }});
        click(*e, "mnuBeschriftung");
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        return e->viewImage();
    };
    const QImage off = displaySetting([](frmflags* d) { d->LstGroup->item(0)->setCheckState(Qt::Unchecked); });
    EXPECT_NE(off, first) << "the load values are gone";
    EXPECT_EQ(displaySetting([](frmflags*) {}), off) << "confirmed without a change";
    EXPECT_EQ(displaySetting([](frmflags* d) { d->LstGroup->item(0)->setCheckState(Qt::Checked); }), first);
    closeEditors();
}

// "إعدادات الرسم" confirmed: the net is drawn anew at once (node numbers off,
// then on again); confirmed without a change, the picture stays.
TEST_F(KeepsDrawing, PlotParametersRedrawAtOnce) {
    open(copyExample("raft", "RAFT.PO1", "plotpar"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    const QImage first = e->viewImage();
    auto plotParameters = [&](bool toggle) {
        bool shown = false;
        user_->then("frmPlotPar", [&](QWidget* w) {
            auto* d = qobject_cast<DataShell::FrmPlotPar*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            if (toggle) d->checks[0]->click();
            d->CmdOK->click();
        });
        click(*e, "mnuPlotPar");
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
        return e->viewImage();
    };
    const QImage toggled = plotParameters(true);
    EXPECT_NE(toggled, first) << "drawn with the new setting at once";
    EXPECT_EQ(plotParameters(false), toggled) << "confirmed without a change";
    EXPECT_EQ(plotParameters(true), first);
    closeEditors();
}

// The net editor's texts as the main window has them: View and Help taken
// from its items, the element-group properties named as in its Data menu, the
// unit weight named for the foundation's material, a separator before the node
// coordinates; nothing to undo right after opening.
TEST_F(KeepsDrawing, CaptionsOfTheMainWindowAndNothingToUndoAtOpening) {
    open(copyExample("raft", "RAFT.PO1", "captions"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    for (const char* k : {"MnuVeiw", "mnuHelp", "mnuAbout"})
        EXPECT_EQ(e->menuModel()[k].caption, window_->item(k)->text().toStdString()) << k;
    EXPECT_TRUE(e->menuModel()["mnuDashTable"].visible);
    EXPECT_FALSE(e->menuModel()["mnuUndo"].enabled) << e->menuModel()["mnuUndo"].caption;
    closeEditors();
    e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    EXPECT_NE(e->menuModel()["MnuFoundation(0)"].caption.find("وزن وحدة الحجوم لمادة الأساس"), std::string::npos)
        << e->menuModel()["MnuFoundation(0)"].caption;
    EXPECT_FALSE(e->menuModel()["mnuDashTable"].visible);
    EXPECT_EQ(ClsKalder::TextFromMenu(e->menuModel()["MnuFoundationProp"].caption),
              ClsKalder::TextFromMenu(window_->item("mnuMatrial")->text().toStdString()));
    EXPECT_FALSE(e->menuModel()["mnuUndo"].enabled) << e->menuModel()["mnuUndo"].caption;
    closeEditors();
}

// After the reference-point table confirmed, a closed outline is edited on by
// mouse (mode 42), whatever mode was on before.
TEST_F(KeepsDrawing, ReferenceTableLeavesTheOutlineModeWithAClosedOutline) {
    open(projectWithoutNet("reference"));
    cancelWizard();
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_TRUE(vorna_test::waitFor([this] { return wizards_ == 1; })) << user_->all();
    settle();
    for (auto [x, y] : {std::pair{1.0, 1.0}, {9.0, 1.0}, {9.0, 7.0}, {1.0, 7.0}}) mouse(*e, x, y);
    ASSERT_EQ(Graphik::NInputPoints, 4);
    QTest::mouseDClick(e->view(), Qt::LeftButton, {}, pixelOf(*e, 1.0, 7.0));
    settle();
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    Graphik::MouseState = 0;
    bool shown = false;
    user_->then("FrmGridInput", [&](QWidget* w) {
        shown = true;
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    click(*e, "Mnutable(2)");
    EXPECT_TRUE(shown) << user_->all();
    EXPECT_EQ(Graphik::MouseState, Graphik::kCompleteMeshBoundary);
    closeEditors();
}

namespace {

// No zone of any kind: neither interpolated nor by hand, no triangle, no linear zone.
bool noZones(const kalfiles::BoringZonesData& d) {
    for (auto z : d.InterpolationZone)
        if (z != 0) return false;
    for (auto z : d.HandZone)
        if (z != 0) return false;
    return d.Triangles.empty() && d.Linears.empty();
}

bool anyZone(const PeloraLayout::BoringZonesType& z) {
    for (size_t i = 1; i < z.InterpolationZone.size(); ++i)
        if (z.InterpolationZone[i] != 0) return true;
    for (size_t i = 1; i < z.HandZone.size(); ++i)
        if (z.HandZone[i] != 0) return true;
    return z.TriangleCount > 0 || z.LinearCount > 0;
}

}  // namespace

// A symmetric slab whose zones were interpolated: the boring-zone editor
// takes the by-hand method, checks its item, counts it as a change, and the
// save stores that method; the saved file opens on it again without a change.
TEST_F(KeepsDrawing, SymmetricSlabTakesTheByHandZoneMethodAndSavesIt) {
    const fs::path header = copyExample("layered_raft", "LAYERED.PO1", "symmetric");
    const std::string p41 = (header.parent_path() / "LAYERED.P41").string();
    ASSERT_EQ(kalfiles::readBoringZoneMethod(p41), 1);
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.ISymtery = 2;
    kalfiles::writeMethodHeader(header.string(), h);
    open(header);
    ASSERT_EQ(G::Proda, "LAYERED") << user_->all();
    ASSERT_EQ(G::ISymtery, 2);
    EXPECT_TRUE(window_->item("mnuArrangementOfBoring")->isChecked()) << "the zones are stored";
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    EXPECT_EQ(G::BoringZones.ZoneMethod, 3);
    EXPECT_FALSE(e->menuModel()["mnuBoringField(0)"].checked);
    EXPECT_FALSE(e->menuModel()["mnuBoringField(1)"].checked);
    EXPECT_TRUE(e->menuModel()["mnuBoringField(2)"].checked);
    ASSERT_NE(e->item("mnuBoringField(2)"), nullptr);
    EXPECT_TRUE(e->item("mnuBoringField(2)")->Checked());
    EXPECT_TRUE(G::NetChanged) << "the method taken is a change to save";
    // the interpolated zones count as not stored: the main window's item loses its mark
    ASSERT_NE(window_->item("mnuArrangementOfBoring"), nullptr);
    EXPECT_FALSE(window_->item("mnuArrangementOfBoring")->isChecked());
    EXPECT_EQ(G::CheckedMenus.count("mnuArrangementOfBoring"), 0u);
    // the interpolation chosen again: the symmetric slab keeps the by-hand method
    click(*e, "mnuBoringField(0)");
    EXPECT_EQ(G::BoringZones.ZoneMethod, 3);
    EXPECT_TRUE(e->menuModel()["mnuBoringField(2)"].checked);
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    EXPECT_EQ(kalfiles::readBoringZoneMethod(p41), 3) << user_->all();
    closeEditors();
    // opened again on the saved method: nothing to save
    e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    EXPECT_EQ(G::BoringZones.ZoneMethod, 3);
    EXPECT_TRUE(e->menuModel()["mnuBoringField(2)"].checked);
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
    // an unsymmetric slab keeps its stored method and has nothing to save
    const fs::path plain = copyExample("layered_raft", "LAYERED.PO1", "unsymmetric");
    open(plain);
    ASSERT_EQ(G::ISymtery, 1);
    e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    settle();
    EXPECT_EQ(G::BoringZones.ZoneMethod, 1);
    EXPECT_TRUE(e->menuModel()["mnuBoringField(0)"].checked);
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
}

// File New in the boring-zone editor builds every node's zone again by the
// project's zone method (the borings stay) and counts as a change; Undo, where
// it is offered, brings the stored zones back; saved after New, the file holds
// a zone for every node, which the reader takes and the editor opens again
// without a word.
TEST_F(KeepsDrawing, FileNewInTheBoringZoneEditorBuildsTheZonesAgain) {
    for (const bool symmetric : {false, true}) {
        SCOPED_TRACE(symmetric ? "symmetric" : "unsymmetric");
        const fs::path header =
            copyExample("layered_raft", "LAYERED.PO1", symmetric ? "zones_new_symmetric" : "zones_new");
        const std::string p41 = (header.parent_path() / "LAYERED.P41").string();
        if (symmetric) {
            kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
            h.ISymtery = 2;
            kalfiles::writeMethodHeader(header.string(), h);
        }
        open(header);
        ASSERT_EQ(G::Proda, "LAYERED") << user_->all();
        NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
        ASSERT_NE(e, nullptr) << user_->all();
        settle();
        const int32_t borings = G::BoringZones.NB;
        ASSERT_GT(borings, 1);
        ASSERT_TRUE(anyZone(G::BoringZones));
        const auto before = G::BoringZones.InterpolationZone;
        const auto names = G::BoringZones.BoringName;
        if (G::NetChanged) click(*e, "mnuFileSave");  // the by-hand method taken is saved first
        ASSERT_FALSE(G::NetChanged);
        user_->seen.clear();
        click(*e, "mnuFileNew");
        EXPECT_FALSE(user_->saw("QMessageBox")) << "nothing to save yet: " << user_->all();
        EXPECT_TRUE(anyZone(G::BoringZones)) << "the zones are built again";
        EXPECT_EQ(G::BoringZones.NB, borings) << "the borings stay";
        EXPECT_EQ(G::BoringZones.BoringName, names);
        EXPECT_TRUE(G::NetChanged) << "the new zones are unsaved";
        if (e->menuModel()["mnuUndo"].enabled) {
            click(*e, "mnuUndo");
            EXPECT_EQ(G::BoringZones.InterpolationZone, before);
            click(*e, "mnuRedo");
            EXPECT_TRUE(anyZone(G::BoringZones));
        }
        user_->seen.clear();
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged) << user_->all();
        EXPECT_FALSE(user_->saw("QMessageBox")) << user_->all();
        kalfiles::BoringZonesData back;
        ASSERT_NO_THROW(back = kalfiles::readBoringZones(p41, G::Nk, borings)) << user_->all();
        EXPECT_FALSE(noZones(back));
        closeEditors();
        user_->seen.clear();
        e = openEditor("mnuArrangementOfBoring");
        ASSERT_NE(e, nullptr) << user_->all();
        settle();
        EXPECT_FALSE(user_->saw("QMessageBox")) << "the saved zones open without a word: " << user_->all();
        EXPECT_TRUE(anyZone(G::BoringZones));
        closeEditors();
    }
}

// Opening the net editor records no step, whichever of its bars the user
// hid before (and so with the zoom box's bar shown or hidden): Undo stays off.
TEST_F(KeepsDrawing, OpeningTheEditorRecordsNoStepWithAnyBarHidden) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "bars_undo");
    for (int bar = -1; bar < 6; ++bar) {
        SCOPED_TRACE(bar);
        open(header);
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        EXPECT_FALSE(e->item("mnuUndo")->Enabled()) << e->item("mnuUndo")->Caption().toStdString();
        // the zoom shown taken again from the zoom box: no step either
        QComboBox* box = e->zoomBox();
        ASSERT_TRUE(box && box->isEnabled());
        const QString shown = box->currentText();
        box->setEditText(shown);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        settle();
        EXPECT_FALSE(e->item("mnuUndo")->Enabled()) << shown.toStdString();
        if (bar >= 0) {
            const std::string item = "MnuVeiwGrToolBar(" + std::to_string(bar) + ")";
            if (e->item(item)->Checked()) click(*e, item);
            ASSERT_FALSE(e->item(item)->Checked());
        }
        closeEditors();
        window_->CloseProject(false);
        settle();
        open(header);
        e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        EXPECT_FALSE(e->item("mnuUndo")->Enabled()) << e->item("mnuUndo")->Caption().toStdString();
        if (bar >= 0) {
            const std::string item = "MnuVeiwGrToolBar(" + std::to_string(bar) + ")";
            EXPECT_FALSE(e->item(item)->Checked()) << "the bar hidden again";
            click(*e, item);  // shown again
        }
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
}
