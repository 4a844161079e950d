// Edits that must stick, driven through the program's start-up on copies of
// the example projects: a node inserted or a window refined by mouse is kept
// and undone as one step, frame and wall loads are drawn, undone and saved
// from the one store the files are read into, the Data bar follows its menu,
// and old projects and old spring files open converted (or stay as they were).
// With VORNA_SCREENSHOTS set, pictures of the frame and wall loads are saved
// in that folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/editing/edit_undo.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/frm_grid_input.h"
#include "common/dialogs/graphic_dialogs.h"
#include "platform/core/text_file.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "files/tests/fixtures/hand_records.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_edits_stick_test"); }

using vorna_test::plain;

std::string bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

using User = vorna_test::ScriptedUser;

class Sticks : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        shots_ = qEnvironmentVariable("VORNA_SCREENSHOTS");
        startShown("app_edits_stick", user_);
    }
    void TearDown() override { endShown(user_); }
    bool enabled(NetEditorWindow& e, const std::string& key) {
        const int i = e.menu()->MenuItemIndex(QString::fromStdString(key));
        return i > 0 && e.menu()->entryAction(i)->isEnabled();
    }
    void doubleClick(NetEditorWindow& e, double x, double y) {
        const QPoint p = pixelOf(e, x, y);
        QTest::mouseMove(e.view(), p);
        QTest::mouseDClick(e.view(), Qt::LeftButton, {}, p);
        settle();
    }
    QImage picture(NetEditorWindow& e) {
        e.redrawFromData();
        settle();
        return e.view()->grab().toImage();
    }
    void shot(const std::string& name) {
        if (shots_.isEmpty()) return;
        settle();
        window_->grab().save(shots_ + "/" + QString::fromStdString(name) + ".png");
    }
    static int differingPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height();
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    static int16_t undoCount() { return BasDoAction::journal().UndoCount; }

    QString shots_;
    std::unique_ptr<User> user_;
};

// "&إضافة عقد" by mouse: the node is kept, the step journaled once, undo and redo take it back and forth.
TEST_F(Sticks, InsertedNodeIsKeptAndUndoneAsOneStep) {
    open(copyExample("piled_raft", "PILED.PO1"));
    ASSERT_EQ(G::Proda, "PILED") << user_->all();
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t nodes = G::Nk;
    ASSERT_GT(nodes, 0);
    const int16_t steps = undoCount();
    click(*e, "mnuEditNode(1)");
    ASSERT_EQ(Graphik::MouseState, 9);
    mouse(*e, 11.7, 7.7);
    EXPECT_EQ(G::Nk, nodes + 1) << user_->all();
    EXPECT_TRUE(G::NetChanged);
    EXPECT_EQ(undoCount(), steps + 1);
    EXPECT_EQ(BasDoAction::journal().LastAction, 71);
    click(*e, "mnuUndo");
    EXPECT_EQ(G::Nk, nodes);
    click(*e, "mnuRedo");
    EXPECT_EQ(G::Nk, nodes + 1);
    // a click outside the slab inserts nothing and journals nothing
    const int16_t after = undoCount();
    mouse(*e, -5, -5);
    EXPECT_EQ(G::Nk, nodes + 1);
    EXPECT_EQ(undoCount(), after);
}

// A window refined: kept and journaled when confirmed; a cancelled refine changes and journals nothing.
TEST_F(Sticks, RefinedWindowIsKeptOnlyWhenConfirmed) {
    open(copyExample("piled_raft", "PILED.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t nodes = G::Nk, elements = G::NE;
    for (bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
        user_->then("frmGeneration", [confirmed](QWidget* d) {
            if (!confirmed) return static_cast<void>(qobject_cast<QDialog*>(d)->reject());
            // the element size R of the refined window
            if (auto* r = d->findChild<QLineEdit*>("TxtInputData1")) r->setText("0.2");
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().remove('&') == QStringLiteral("نعم")) return b->click();
            ADD_FAILURE() << "no Yes button";
            qobject_cast<QDialog*>(d)->reject();
        });
        G::NetChanged = false;
        const int16_t steps = undoCount();
        click(*e, "MnuRefine");
        ASSERT_EQ(Graphik::MouseState, 476);
        drag(*e, {2.1, 2.1}, {3.4, 3.4});
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        if (!confirmed) {
            EXPECT_EQ(G::Nk, nodes) << user_->all();
            EXPECT_EQ(undoCount(), steps);
            EXPECT_FALSE(G::NetChanged);
            continue;
        }
        EXPECT_GT(G::Nk, nodes) << user_->all();
        EXPECT_NE(G::NE, elements);
        EXPECT_EQ(undoCount(), steps + 1);
        EXPECT_EQ(BasDoAction::journal().LastAction, 69);
        EXPECT_TRUE(G::NetChanged);
        click(*e, "mnuUndo");
        EXPECT_EQ(G::Nk, nodes);
        EXPECT_EQ(G::NE, elements);
    }
}

// The loads of a plane frame and a wall plate, as read from their files: drawn
// (the picture changes when they are taken away) and, for the frame, the
// member load removable.
TEST_F(Sticks, FrameAndWallLoadsAreDrawnFromTheirFiles) {
    struct Case {
        const char* folder;
        const char* header;
        int32_t kind;
        size_t nodal, members;
    };
    for (const Case& c : {Case{"plane_frame", "FRAME.PO1", Graphik::LoadPlaneFrame, 1, 1},
                          Case{"wall_plate", "WALL.PO1", Graphik::LoadWallPlate, 13, 0}}) {
        SCOPED_TRACE(c.folder);
        open(copyExample(c.folder, c.header));
        ASSERT_EQ(G::Proda + ".PO1", c.header) << user_->all();
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(e->dataKind(), c.kind);
        EXPECT_EQ(BasLoad::FrameLoads.NodalLoads.size(), c.nodal);
        EXPECT_EQ(BasLoad::FrameLoads.MemberLoads.size(), c.members);
        if (c.kind == Graphik::LoadPlaneFrame) {
            EXPECT_TRUE(enabled(*e, "mnuRemoveFrameDL"));
        }
        shot(std::string("loads_") + c.folder);
        const QImage with = picture(*e);
        const kalfiles::FrameLoads kept = BasLoad::FrameLoads;
        BasLoad::FrameLoads = {};
        const QImage without = picture(*e);
        EXPECT_GT(differingPixels(with, without), 50) << "no arrows drawn";
        BasLoad::FrameLoads = kept;
        e->redrawFromData();
        closeEditors();
        ASSERT_EQ(editor(), nullptr) << user_->all();
    }
}

// Beam 2's member load changed from 15 to 7 by mouse: undo brings back 15,
// redo 7, and Save writes 7 into ".PCF".
TEST_F(Sticks, FrameMemberLoadEditUndoneRedoneAndSaved) {
    const fs::path header = copyExample("plane_frame", "FRAME.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(BasLoad::FrameLoads.MemberLoads.size(), 1u);
    ASSERT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadBeam, 2);
    ASSERT_FLOAT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue, 15.f);
    ASSERT_GE(G::NEGrid, 2);
    const int32_t a = G::NodeStart[2], b = G::NodeEnd[2];
    const double x = (G::XGriD[a] + G::XGriD[b]) / 2, y = (G::YGriD[a] + G::YGriD[b]) / 2;
    user_->then("FrmInputData", [](QWidget* w) {
        auto* d = qobject_cast<FrmInputData*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->TxtInputData.size(), 2u);
        EXPECT_DOUBLE_EQ(d->TxtInputData[1]->text().toDouble(), 15.0);
        d->TxtInputData[1]->selectAll();
        QTest::keyClicks(d->TxtInputData[1], "7");
        d->CmdOK->click();
    });
    click(*e, "MnuEditFrameDL");
    ASSERT_EQ(Graphik::MouseState, 37);
    doubleClick(*e, x, y);
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    ASSERT_EQ(BasLoad::FrameLoads.MemberLoads.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue, 7.f);
    click(*e, "mnuUndo");
    ASSERT_EQ(BasLoad::FrameLoads.MemberLoads.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue, 15.f);
    click(*e, "mnuRedo");
    ASSERT_EQ(BasLoad::FrameLoads.MemberLoads.size(), 1u);
    EXPECT_FLOAT_EQ(BasLoad::FrameLoads.MemberLoads[0].MemberLoadValue, 7.f);
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    const kalfiles::FrameLoads saved = kalfiles::readFrameLoads((header.parent_path() / "FRAME.PCF").string());
    ASSERT_EQ(saved.MemberLoads.size(), 1u);
    EXPECT_FLOAT_EQ(saved.MemberLoads[0].MemberLoadValue, 7.f);
    EXPECT_EQ(saved.NodalLoads.size(), 1u);
}

// Beam 2 of three, with a hinge and a member load, deleted by mouse (beam 3
// becomes beam 2 with its hinge and load) or given a new end node (it goes to
// the end of the list with its hinge and load). Undo brings back the beams
// with the hinges and loads numbered as before, redo the edit again; Save
// writes that state and a reopened project finds it.
TEST_F(Sticks, BeamEditUndoneWithItsHingesAndMemberLoads) {
    using Hinges = std::vector<std::pair<int32_t, int32_t>>;  // beam, kind
    using Loads = std::vector<std::pair<int32_t, float>>;     // beam, value
    struct Case {
        const char* name;
        bool remove;
        Hinges hinges;
        Loads loads;
    };
    const std::vector<Case> cases = {
        {"delete", true, {{2, 2}}, {{2, 4.f}}},
        {"new end node", false, {{3, 1}, {2, 2}}, {{3, 15.f}, {2, 4.f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path header = copyExample("plane_frame", "FRAME.PO1", std::string("frame_") + (c.remove ? "d" : "e"));
        const fs::path dir = header.parent_path();
        {  // the fixture: hinges on beams 2 (at I) and 3 (at J), a second member load on beam 3
            kalfiles::SupportFileData s =
                kalfiles::readSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame);
            s.hinges = {{2, 1}, {3, 2}};
            kalfiles::writeSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame, s);
            kalfiles::FrameLoads l = kalfiles::readFrameLoads((dir / "FRAME.PCF").string());
            ASSERT_EQ(l.MemberLoads.size(), 1u);
            ASSERT_EQ(l.MemberLoads[0].MemberLoadBeam, 2);
            ASSERT_FLOAT_EQ(l.MemberLoads[0].MemberLoadValue, 15.f);
            kalfiles::MemberLoad m;
            m.MemberLoadBeam = 3;
            m.MemberLoadType = 1;
            m.MemberLoadValue = 4;
            l.MemberLoads.push_back(m);
            kalfiles::writeFrameLoads((dir / "FRAME.PCF").string(), l);
        }
        open(header);
        ASSERT_EQ(G::Proda, "FRAME") << user_->all();
        NetEditorWindow* e = openEditor("mnuBeamElement");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(G::NEGrid, 3);
        using Beams = std::vector<std::array<int32_t, 3>>;  // group, start, end
        auto beams = [] {
            Beams b;
            for (int32_t i = 1; i <= G::NEGrid; ++i) b.push_back({G::NTy[i], G::NodeStart[i], G::NodeEnd[i]});
            return b;
        };
        auto hinges = [] {
            Hinges h;
            for (int32_t i = 1; i <= G::SupportData.NHinge; ++i)
                h.push_back({G::SupportData.HingeBeam.at(i), G::SupportData.HingeKind.at(i)});
            return h;
        };
        auto loads = [] {
            Loads l;
            for (const auto& m : BasLoad::FrameLoads.MemberLoads) l.push_back({m.MemberLoadBeam, m.MemberLoadValue});
            return l;
        };
        const Beams beamsBefore = beams();
        const Hinges hingesBefore = hinges();
        const Loads loadsBefore = loads();
        ASSERT_EQ(hingesBefore, (Hinges{{2, 1}, {3, 2}}));
        ASSERT_EQ(loadsBefore, (Loads{{2, 15.f}, {3, 4.f}}));
        const int32_t a = G::NodeStart[2], b = G::NodeEnd[2];
        const int32_t newEnd = G::NodeEnd[3] != a && G::NodeEnd[3] != b ? G::NodeEnd[3] : G::NodeStart[3];
        ASSERT_NE(newEnd, a);
        ASSERT_NE(newEnd, b);
        Beams beamsAfter = beamsBefore;
        beamsAfter.erase(beamsAfter.begin() + 1);
        if (!c.remove) beamsAfter.push_back({beamsBefore[1][0], a, newEnd});
        if (!c.remove)
            user_->then("FrmInputData", [newEnd](QWidget* w) {
                auto* d = qobject_cast<FrmInputData*>(w);
                ASSERT_NE(d, nullptr);
                ASSERT_GE(d->TxtInputData.size(), 3u);
                d->TxtInputData[2]->selectAll();
                QTest::keyClicks(d->TxtInputData[2], QString::number(newEnd));
                d->CmdOK->click();
            });
        click(*e, c.remove ? "MnuAddBeamElement(0)" : "MnuAddBeamElement(2)");
        ASSERT_EQ(Graphik::MouseState, c.remove ? 20 : 22);
        doubleClick(*e, (G::XGriD[a] + G::XGriD[b]) / 2, (G::YGriD[a] + G::YGriD[b]) / 2);  // a question answered Yes
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_EQ(beams(), beamsAfter);
        EXPECT_EQ(hinges(), c.hinges);
        EXPECT_EQ(loads(), c.loads);
        click(*e, "mnuUndo");
        EXPECT_EQ(beams(), beamsBefore);
        EXPECT_EQ(hinges(), hingesBefore);
        EXPECT_EQ(loads(), loadsBefore);
        click(*e, "mnuRedo");
        EXPECT_EQ(beams(), beamsAfter);
        EXPECT_EQ(hinges(), c.hinges);
        EXPECT_EQ(loads(), c.loads);
        click(*e, "mnuFileSave");
        EXPECT_FALSE(G::NetChanged);
        const kalfiles::SupportFileData saved =
            kalfiles::readSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame);
        Hinges savedHinges;
        for (const auto& h : saved.hinges) savedHinges.push_back({h.beam, h.kind});
        EXPECT_EQ(savedHinges, c.hinges);
        EXPECT_EQ(saved.supports.size(), 2u);  // the supports written back as they were
        const kalfiles::FrameLoads savedLoads = kalfiles::readFrameLoads((dir / "FRAME.PCF").string());
        Loads l;
        for (const auto& m : savedLoads.MemberLoads) l.push_back({m.MemberLoadBeam, m.MemberLoadValue});
        EXPECT_EQ(l, c.loads);
        EXPECT_EQ(savedLoads.NodalLoads.size(), 1u);
        closeEditors();
        open(header);
        ASSERT_EQ(G::Proda, "FRAME") << user_->all();
        ASSERT_NE(openEditor("mnuBeamElement"), nullptr) << user_->all();
        EXPECT_EQ(beams(), beamsAfter);
        EXPECT_EQ(hinges(), c.hinges);
        EXPECT_EQ(loads(), c.loads);
        closeEditors();
    }
}

// Background layers chosen in the display dialog: each shows its kind's file,
// and the data being edited stays as it is. The frame's beam editor keeps the
// hinges and member loads it renumbered after a deleted beam although the
// supports and the loads of the frame are drawn beside it.
TEST_F(Sticks, LayersShowTheirFilesAndKeepTheEditedData) {
    // The display dialog answered with the entries that `wanted` accepts.
    auto chooseLayers = [this](NetEditorWindow& e, std::function<bool(const std::string&)> wanted) {
        std::vector<std::string> offered;
        user_->then("frmGroupList", [&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("LstGroup");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) {
                offered.push_back(plain(list->item(i)->text()));
                if (wanted(offered.back())) list->item(i)->setCheckState(Qt::Checked);
            }
            w->findChild<QAbstractButton*>("CmdOK")->click();
        });
        click(e, "mnuAddData");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        user_->script.clear();
        return offered;
    };
    auto loadsEntry = [](const std::string& t) { return t == "الأحمال"; };
    struct Case {
        const char* folder;
        const char* header;
        int32_t layer;
    };
    for (const Case& c : {Case{"plane_frame", "FRAME.PO1", 45}, Case{"wall_plate", "WALL.PO1", 46}}) {
        SCOPED_TRACE(c.folder);
        open(copyExample(c.folder, c.header));
        ASSERT_EQ(G::Proda + ".PO1", c.header) << user_->all();
        NetEditorWindow* e = openEditor("mnuBoundaryCondition");
        ASSERT_NE(e, nullptr) << user_->all();
        const QImage without = picture(*e);
        const auto offered = chooseLayers(*e, loadsEntry);
        const auto& layers = Graphik::AdditionalLayers;
        ASSERT_NE(std::find(layers.begin(), layers.end(), c.layer), layers.end()) << ::testing::PrintToString(offered);
        EXPECT_GT(differingPixels(picture(*e), without), 50) << "the loads of the file are not drawn";
        closeEditors();
    }

    using Hinges = std::vector<std::pair<int32_t, int32_t>>;  // beam, kind
    using Loads = std::vector<std::pair<int32_t, float>>;     // beam, value
    const fs::path header = copyExample("plane_frame", "FRAME.PO1", "frame_layers");
    const fs::path dir = header.parent_path();
    {  // hinges on beams 2 (at I) and 3 (at J), a second member load on beam 3
        kalfiles::SupportFileData s = kalfiles::readSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame);
        s.hinges = {{2, 1}, {3, 2}};
        kalfiles::writeSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame, s);
        kalfiles::FrameLoads l = kalfiles::readFrameLoads((dir / "FRAME.PCF").string());
        kalfiles::MemberLoad m;
        m.MemberLoadBeam = 3;
        m.MemberLoadType = 1;
        m.MemberLoadValue = 4;
        l.MemberLoads.push_back(m);
        kalfiles::writeFrameLoads((dir / "FRAME.PCF").string(), l);
    }
    open(header);
    ASSERT_EQ(G::Proda, "FRAME") << user_->all();
    NetEditorWindow* e = openEditor("mnuBeamElement");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(G::NEGrid, 3);
    const auto offered = chooseLayers(*e, [&](const std::string& t) {
        return loadsEntry(t) || (t.rfind("ركائز", 0) == 0 && t.find("يايات") == std::string::npos);
    });
    ASSERT_EQ(Graphik::AdditionalLayers, (std::vector<int32_t>{40, 45})) << ::testing::PrintToString(offered);
    const int32_t a = G::NodeStart[2], b = G::NodeEnd[2];
    click(*e, "MnuAddBeamElement(0)");
    doubleClick(*e, (G::XGriD[a] + G::XGriD[b]) / 2, (G::YGriD[a] + G::YGriD[b]) / 2);  // a question answered Yes
    ASSERT_EQ(G::NEGrid, 2) << user_->all();
    auto hingesOf = [](const kalfiles::SupportFileData& s) {
        Hinges h;
        for (const auto& x : s.hinges) h.push_back({x.beam, x.kind});
        return h;
    };
    auto loadsOf = [](const kalfiles::FrameLoads& f) {
        Loads l;
        for (const auto& m : f.MemberLoads) l.push_back({m.MemberLoadBeam, m.MemberLoadValue});
        return l;
    };
    Hinges inMemory;
    for (int32_t i = 1; i <= G::SupportData.NHinge; ++i)
        inMemory.push_back({G::SupportData.HingeBeam.at(i), G::SupportData.HingeKind.at(i)});
    EXPECT_EQ(inMemory, (Hinges{{2, 2}}));
    EXPECT_EQ(loadsOf(BasLoad::FrameLoads), (Loads{{2, 4.f}}));
    e->redrawFromData();
    settle();
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    EXPECT_EQ(hingesOf(kalfiles::readSupports((dir / "FRAME.P61").string(), kalfiles::SupportVariant::Frame)),
              (Hinges{{2, 2}}));
    EXPECT_EQ(loadsOf(kalfiles::readFrameLoads((dir / "FRAME.PCF").string())), (Loads{{2, 4.f}}));
    closeEditors();
}

// On a slab turned by its origin angle, the labels of a line load and a line
// moment shown as the loads layer run along their lines: not turned beside the
// slab's properties, which draw the slab in its own system, and turned by the
// angle in the boring zones, which draw the slab in the global system.
TEST_F(Sticks, LineLoadLabelsRunAlongTheirLinesOnATurnedSlab) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "turned_raft");
    const fs::path dir = header.parent_path();
    {
        int32_t inFile = 0;
        kalfiles::SlabPropertiesData p = kalfiles::readSlabProperties((dir / "RAFT.P21").string(), 100000, inFile);
        p.elementGroup.resize(static_cast<size_t>(inFile));
        p.Beta = 30;
        kalfiles::writeSlabProperties((dir / "RAFT.P21").string(), p);
        kalfiles::SlabLoads l = kalfiles::readSlabLoads((dir / "RAFT.PC1").string());
        l.LineLoads = {{5.5f, 6.5f, 2, 3, 8, 3}};  // along x
        l.LineMoments = {{7.5f, 8.5f, 2, 1, 8, 1}};
        kalfiles::writeSlabLoads((dir / "RAFT.PC1").string(), l);
    }
    // the escapement (tenths of a degree) of the font each label is written in
    auto escapements = [] {
        std::map<std::string, int32_t> out;
        int32_t current = 0;
        for (const auto& c : gdi::EnumMetaFile(Graphik::ViewMetafile)) {
            const std::string name = gdi::MetaFunctionName(c.function);
            if (name == "CreateFont") current = c.font.escapement;
            if (name == "TextOut") out[c.text] = current;
        }
        return out;
    };
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    for (const char* kind : {"mnuMatrial", "mnuArrangementOfBoring"}) {
        SCOPED_TRACE(kind);
        NetEditorWindow* e = openEditor(kind);
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_FLOAT_EQ(G::Beta, 30);
        user_->then("frmGroupList", [](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("LstGroup");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i)
                if (plain(list->item(i)->text()) == "الأحمال") list->item(i)->setCheckState(Qt::Checked);
            w->findChild<QAbstractButton*>("CmdOK")->click();
        });
        click(*e, "mnuAddData");
        ASSERT_EQ(Graphik::AdditionalLayers, std::vector<int32_t>{37}) << user_->all();
        const int32_t expected = Graphik::GlobalView ? 3300 : 0;  // -30 degrees on the page when turned
        auto shown = escapements();
        for (const char* t : {"5.5", "6.5", "7.5", "8.5"}) {
            ASSERT_TRUE(shown.count(t)) << t;
            EXPECT_EQ(shown[t] % 3600, expected) << t;
        }
        closeEditors();
    }
}

// With no project the Data bar is off like its menu; with a project both are on.
TEST_F(Sticks, DataBarFollowsTheDataMenu) {
    auto barLive = [this] {
        KalTBar::cToolbar* bar = window_->commandBar(1);
        if (!bar || !bar->hWnd()) return false;
        auto* tb = qobject_cast<QToolBar*>(bar->hWnd());
        if (!tb) return bar->hWnd()->isEnabled();
        for (QAction* a : tb->actions()) {
            if (a->isSeparator()) continue;
            QWidget* button = tb->widgetForAction(a);
            if (a->isEnabled() && (!button || button->isEnabled())) return true;
        }
        return false;
    };
    const QAction* data = window_->item("mnuData");
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->isEnabled());
    EXPECT_FALSE(barLive());
    // the bars laid out again (as after a reset) stay off
    window_->ResetToolBars();
    settle();
    EXPECT_FALSE(barLive());
    open(copyExample("raft", "RAFT.PO1"));
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    EXPECT_TRUE(data->isEnabled());
    EXPECT_TRUE(barLive());
}

// An old project opens converted, once agreed; declined, nothing is changed
// and the project is not opened. No English message on the way.
TEST_F(Sticks, OldProjectOpensConverted) {
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        const fs::path dir = root_ / (agreed ? "old_yes" : "old_no");
        fs::create_directories(dir);
        for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
        std::map<std::string, std::string> before;
        for (const auto& f : fs::directory_iterator(dir)) before[f.path().filename().string()] = bytes(f.path());
        user_->seen.clear();
        user_->texts.clear();
        user_->order = agreed ? std::vector{QMessageBox::Ok, QMessageBox::Yes} : std::vector{QMessageBox::Cancel};
        open(dir / "OLD.po1");
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        for (const auto& t : user_->texts) EXPECT_EQ(t.find("conversion"), std::string::npos) << t;
        if (!agreed) {
            EXPECT_TRUE(G::Proda.empty()) << G::Proda;
            std::map<std::string, std::string> after;
            for (const auto& f : fs::directory_iterator(dir)) after[f.path().filename().string()] = bytes(f.path());
            EXPECT_TRUE(after == before) << "a declined conversion changes nothing";
            continue;
        }
        ASSERT_EQ(G::Proda, "OLD") << user_->all();
        EXPECT_EQ(kalfiles::readMethodHeader((dir / "OLD.po1").string()).versionLine, "Version 9");
        EXPECT_EQ(kalfiles::readFeNet((dir / "OLD.PL6").string()).elements.size(), 16u);
        EXPECT_TRUE(window_->item("mnuData")->isEnabled());
    }
}

// Every window shown while it is alive, as the user sees it when it appears:
// title, message, the line below it, and the first line of a watched file then.
class WaitWindowWatch : public QObject {
public:
    struct Seen {
        std::string title, message, pleaseWait, watchedFirstLine;
        bool visibleAfter = false;
    };
    explicit WaitWindowWatch(fs::path watched) : watched_(std::move(watched)) { qApp->installEventFilter(this); }
    ~WaitWindowWatch() override { qApp->removeEventFilter(this); }
    std::vector<Seen> seen;
    std::vector<QPointer<QWidget>> windows;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Show || !o->inherits("FrmWaitMessage")) return false;
        auto* w = static_cast<QWidget*>(o);
        Seen s;
        s.title = plain(w->windowTitle());
        if (auto* l = w->findChild<QLabel*>("Lblmessage")) s.message = plain(l->text());
        if (auto* l = w->findChild<QLabel*>("lblPlaeseWaite")) s.pleaseWait = plain(l->text());
        std::ifstream in(watched_, std::ios::binary);
        std::getline(in, s.watchedFirstLine);
        s.watchedFirstLine = s.watchedFirstLine.substr(0, s.watchedFirstLine.find('\r'));
        seen.push_back(s);
        windows.emplace_back(w);
        return false;
    }

private:
    fs::path watched_;
};

// An old project opened from the main window's start-up is converted under the
// wait window: it appears titled, with "من فضلك انتظر!" and no English text,
// while the header is still the old one; it is gone afterwards, and the files
// read back in the new layout.
TEST_F(Sticks, OldProjectIsConvertedUnderTheWaitWindow) {
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    const fs::path dir = root_ / "old_wait";
    fs::create_directories(dir);
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
    const std::string oldFirstLine = [&] {
        std::ifstream in(dir / "OLD.po1", std::ios::binary);
        std::string l;
        std::getline(in, l);
        return l.substr(0, l.find('\r'));
    }();
    ASSERT_NE(oldFirstLine, "Version 9");
    user_->order = {QMessageBox::Ok, QMessageBox::Yes};
    WaitWindowWatch watch(dir / "OLD.po1");
    open(dir / "OLD.po1");
    ASSERT_EQ(G::Proda, "OLD") << user_->all();
    ASSERT_FALSE(watch.seen.empty()) << "no wait window while the project was converted\n" << user_->all();
    const WaitWindowWatch::Seen& w = watch.seen.front();
    EXPECT_EQ(w.title, "VORNA-إصدار 9");
    EXPECT_EQ(w.pleaseWait, "من فضلك انتظر!");
    for (const std::string& t : {w.title, w.message})
        EXPECT_EQ(std::count_if(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) &&
                                                                          c != 'V' && c != 'O' && c != 'R' &&
                                                                          c != 'N' && c != 'A'; }),
                  0)
            << "no English beside the program's name: " << t;
    EXPECT_EQ(w.watchedFirstLine, oldFirstLine) << "the window is up before the header is converted";
    for (const auto& p : watch.windows) EXPECT_TRUE(p.isNull() || !p->isVisible()) << "the wait window ends";
    EXPECT_EQ(kalfiles::readMethodHeader((dir / "OLD.po1").string()).versionLine, "Version 9");
    EXPECT_EQ(kalfiles::readFeNet((dir / "OLD.PL6").string()).elements.size(), 16u);
    bool kept = false;
    for (const auto& f : fs::directory_iterator(dir)) kept = kept || f.path().extension() == ".bak";
    EXPECT_TRUE(kept) << "the originals kept beside the converted files";
}

// An old-layout ".P35" in a project of this version: converted when its
// editor opens and agreed; declined, the editor's Save does not write over it.
TEST_F(Sticks, OldSpringFileConvertedOrNeverOverwritten) {
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        closeEditors();
        const fs::path header = copyExample("raft", "RAFT.PO1", agreed ? "raft_yes" : "raft_no");
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.flags[kalfiles::FlagSystemWithSprings] = 1;
        kalfiles::writeMethodHeader(header.string(), h);
        const fs::path p35 = header.parent_path() / "RAFT.P35";
        const std::string old = "2\r\n1,1000,0,0\r\n5,2000,10,20\r\n";
        std::ofstream(p35, std::ios::binary) << old;
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        user_->seen.clear();
        user_->order = agreed ? std::vector{QMessageBox::Ok, QMessageBox::Yes} : std::vector{QMessageBox::Cancel};
        NetEditorWindow* e = openEditor("MnuSpringSupport");
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        ASSERT_NE(e, nullptr) << user_->all();
        if (agreed) {
            EXPECT_EQ(G::SpringSupportData.NSpring, 2) << user_->all();
            const auto d = kalfiles::readSprings(p35.string(), kalfiles::SupportVariant::Slab);
            ASSERT_EQ(d.springs.size(), 2u);
            EXPECT_EQ(d.springs[1].node, 5);
            EXPECT_FLOAT_EQ(d.springs[1].vertical, 2000.f);
        } else {
            user_->seen.clear();
            click(*e, "mnuFileSave");
            EXPECT_EQ(bytes(p35), old) << "an old file not converted is never written over";
            bool told = false;
            for (const auto& t : user_->texts) told = told || t.find("RAFT.P35") != std::string::npos;
            EXPECT_TRUE(told) << user_->all();
        }
        user_->order = {QMessageBox::No, QMessageBox::Ok};
        closeEditors();
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        if (!agreed) {
            EXPECT_EQ(bytes(p35), old);
        }
    }
}

// A row inserted into the point loads takes column type 1 (the lowest the column
// holds); a value out of range is refused with the column and the row named
// in the title of the message.
TEST_F(Sticks, NewPointLoadRowTakesTheFirstColumnTypeAndRefusalsNameTheCell) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    const size_t loads = BasLoad::SlabLoads.PointLoads.size();
    ASSERT_GT(loads, 1u);
    std::string inserted, refusedTitle;
    user_->then("FrmGridInput", [&](QWidget* w) {
        auto* d = qobject_cast<FrmGridInput*>(w);
        ASSERT_NE(d, nullptr);
        FlexGrid g(d->GrdInput);
        g.setCurrent(2, 1);
        d->cmdInsert->click();
        inserted = g.text(2, 1).toStdString();
        g.setText(3, 1, "0");  // the load below: no column type 0
        user_->seen.clear();
        d->cmdOK->click();  // refused: the dialog stays
        for (const auto& s : user_->seen) refusedTitle += s + "\n";
        ASSERT_TRUE(d->isVisible());
        d->CmdCancel->click();
    });
    click(*e, "Mnutable(1)");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(inserted, "1");
    EXPECT_NE(refusedTitle.find("مدخلات المعطيات لا تقع داخل المدى"), std::string::npos) << refusedTitle;
    EXPECT_NE(refusedTitle.find("نماذج الأعمدة"), std::string::npos) << refusedTitle;
    EXPECT_NE(refusedTitle.find("نماذج الأعمدة، الصف 3"), std::string::npos) << refusedTitle;  // the column and the row
    EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), loads);
}

// The table dialog has no default button: Enter on the button that has the
// focus presses it, Cancel dropping a deleted row and OK keeping the deletion.
TEST_F(Sticks, EnterOnTheFocusedTableButtonPressesIt) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    const size_t loads = BasLoad::SlabLoads.PointLoads.size();
    ASSERT_GT(loads, 1u);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool closed = false;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            g.setCurrent(2, 1);
            d->cmdDelete->click();
            QPushButton* b = ok ? d->cmdOK : d->CmdCancel;
            d->activateWindow();
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Return);
            closed = !d->isVisible();
            if (!closed) d->CmdCancel->click();
        });
        click(*e, "Mnutable(1)");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_TRUE(closed);
        EXPECT_EQ(BasLoad::SlabLoads.PointLoads.size(), ok ? loads - 1 : loads);
    }
}

// The zoom dialog of the net editor by keyboard: Enter in the box takes the
// percentage (OK is the default button); Enter on a focused Cancel keeps the view.
TEST_F(Sticks, TheZoomDialogTakesEnterInItsBoxAndOnItsCancel) {
    open(copyExample("raft", "RAFT.PO1"));
    NetEditorWindow* e = openEditor("mnuLoads");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_NE(e->zoomBox(), nullptr);
    struct Case {
        bool cancel;
        const char* typed;
        QString shown;  // the zoom box afterwards; empty: as before
    };
    for (const Case& c : {Case{false, "200", "200"}, Case{true, "300", ""}}) {
        SCOPED_TRACE(c.typed);
        const QString before = e->zoomBox()->currentText();
        bool closed = false;
        user_->then("FrmZoom", [&](QWidget* w) {
            auto* d = qobject_cast<FrmZoom*>(w);
            ASSERT_NE(d, nullptr);
            d->activateWindow();
            d->txtZoom->setFocus();
            d->txtZoom->setText(c.typed);
            QWidget* target = d->txtZoom;
            if (c.cancel) {
                d->cmdCancel->setFocus();
                target = d->cmdCancel;
            }
            QTest::keyClick(target, Qt::Key_Return);
            closed = !d->isVisible();
            if (!closed) d->reject();
        });
        click(*e, "MnuZoom");
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_TRUE(closed);
        EXPECT_EQ(e->zoomBox()->currentText(), c.shown.isEmpty() ? before : c.shown);
    }
}

// The font the user saved is read whole at start-up and is the font dialog's starting font.
TEST_F(Sticks, StartUpReadsTheWholeFontAndHandsItToTheFontDialog) {
    window_.reset();
    {
        plat::TextFileWriter out((root_ / "user" / "font.dat").string());
        out.printLine("Arial");
        out.writeSingle(4.5f).endLine();
        out.writeLong(900).writeLong(700).writeLong(255).endLine();
        out.writeBoolean(true).writeBoolean(true).writeBoolean(false).endLine();
        out.commit();
    }
    *ClsShowDialog::FontState = DrawingFontState{};
    window_ = DataEditorWiring::StartProgram(app(), 0);
    settle();
    const auto& st = Graphik::Settings();
    EXPECT_EQ(st.FontFace, "Arial");
    EXPECT_FLOAT_EQ(st.FontSize, 4.5f);
    EXPECT_EQ(st.FontEscapement, 900);
    EXPECT_EQ(st.FontWeight, 700);
    EXPECT_EQ(st.FontColor, 255);
    EXPECT_TRUE(st.FontItalic);
    EXPECT_TRUE(st.FontUnderline);
    EXPECT_FALSE(st.FontStrikeOut);
    const DrawingFontState f = ClsShowDialog::GetFontStateHook ? ClsShowDialog::GetFontStateHook() : *ClsShowDialog::FontState;
    EXPECT_EQ(f.FontFaceName, "Arial");
    EXPECT_EQ(f.FontEscapement, 900);
    EXPECT_EQ(f.FontWeight, 700);
    EXPECT_EQ(f.Font_Color, 255);
    EXPECT_TRUE(f.FontItalicOut);
    EXPECT_TRUE(f.FontUnderlineOut);
    EXPECT_FALSE(f.FontStrikeOut);
}

// "كامل الصفحة" after an edit is a step of its own: the edit stays in the ring behind it.
TEST_F(Sticks, WholePageKeepsTheEditBeforeIt) {
    open(copyExample("piled_raft", "PILED.PO1"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t nodes = G::Nk;
    click(*e, "mnuEditNode(1)");
    mouse(*e, 11.7, 7.7);
    ASSERT_EQ(G::Nk, nodes + 1);
    const int16_t steps = undoCount();
    click(*e, "mnuRedraw");
    click(*e, "mnuRedraw");
    EXPECT_EQ(undoCount(), steps) << "a whole page that changes nothing is no step";
    EXPECT_EQ(BasDoAction::journal().LastAction, 71);
    // zoomed in, the whole page is a view step again
    click(*e, "MnuZoomIn");
    EXPECT_EQ(undoCount(), steps + 1);
    click(*e, "mnuRedraw");
    EXPECT_EQ(undoCount(), steps + 2);
    while (undoCount() > 0 && G::Nk != nodes) click(*e, "mnuUndo");
    EXPECT_EQ(G::Nk, nodes) << "the inserted node can still be undone";
}

}  // namespace

namespace {

// Started by the launcher (as its server) with a project: the project is open,
// named in the title, with its Data menu on; showing it again asks nothing more.
TEST_F(Sticks, LauncherStartWithAProjectOpensIt) {
    window_.reset();
    window_ = DataEditorWiring::StartProgram(app(), 1);
    settle();
    const fs::path header = copyExample("raft", "RAFT.PO1");
    user_->seen.clear();
    DataShell::MDIShow(*window_, header.string());
    settle();
    EXPECT_EQ(G::Proda, "RAFT") << user_->all();
    EXPECT_NE(window_->windowTitle().toStdString().find("RAFT"), std::string::npos) << window_->windowTitle().toStdString();
    ASSERT_NE(window_->item("mnuData"), nullptr);
    EXPECT_TRUE(window_->item("mnuData")->isEnabled());
    auto checked = [this] {
        int n = 0;
        for (const auto& t : user_->texts) n += t.find("المعطيات التالية غير موجودة") != std::string::npos;
        return n;
    };
    EXPECT_EQ(checked(), 0) << "the launcher's project is not checked again here: " << user_->all();
    // back to the data editor through the program bar, with and without the project again
    for (const std::string& again : {std::string(), header.string()}) {
        DataShell::MDIHide(*window_);
        DataShell::MDIShow(*window_, again);
        settle();
        EXPECT_EQ(G::Proda, "RAFT");
        EXPECT_TRUE(window_->item("mnuData")->isEnabled());
    }
    EXPECT_EQ(checked(), 0) << user_->all();
}

}  // namespace

namespace {

// An old-layout ".PC1" in a project of this version: converted when the loads
// editor opens and it is agreed; declined, nothing is read and Save does not write over it.
TEST_F(Sticks, OldLoadFileConvertedOrNeverOverwritten) {
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "agreed" : "declined");
        closeEditors();
        const fs::path header = copyExample("raft", "RAFT.PO1", agreed ? "loads_yes" : "loads_no");
        const fs::path pc1 = header.parent_path() / "RAFT.PC1";
        // the old layout: five counts, then one distributed load of 10 over (0, 0)-(4, 4)
        handrecords::Records old;
        old.i16(1, 0);
        old.i16(2, 1);
        old.i16(5, 0);
        int rec = 6;
        for (float v : {10.f, 0.f, 0.f, 4.f, 4.f}) old.f32(rec++, v);
        old.save(pc1.string());
        const std::string before = bytes(pc1);
        open(header);
        ASSERT_EQ(G::Proda, "RAFT") << user_->all();
        user_->texts.clear();
        user_->order = agreed ? std::vector{QMessageBox::Ok, QMessageBox::Yes} : std::vector{QMessageBox::Cancel};
        NetEditorWindow* e = openEditor("mnuLoads");
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        ASSERT_NE(e, nullptr) << user_->all();
        if (agreed) {
            EXPECT_EQ(BasLoad::SlabLoads.DistLoads.size(), 1u) << user_->all();
            EXPECT_EQ(kalfiles::readSlabLoads(pc1.string()).DistLoads.size(), 1u);
        } else {
            user_->texts.clear();
            click(*e, "mnuFileSave");
            EXPECT_EQ(bytes(pc1), before) << "an old file not converted is never written over";
            bool told = false;
            for (const auto& t : user_->texts) told = told || t.find("RAFT.PC1") != std::string::npos;
            EXPECT_TRUE(told) << user_->all();
        }
        user_->order = {QMessageBox::No, QMessageBox::Ok};
        closeEditors();
        user_->order = {QMessageBox::Ok, QMessageBox::Yes};
        if (!agreed) {
            EXPECT_EQ(bytes(pc1), before);
        }
    }
}

}  // namespace

namespace {

// Data at a node the net does not have are told when the editor opens, not again after each table.
TEST_F(Sticks, OutOfNetMessageAfterOpeningOnly) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
    h.flags[kalfiles::FlagSystemWithSprings] = 1;
    kalfiles::writeMethodHeader(header.string(), h);
    kalfiles::SpringFileData springs;
    springs.springs.push_back({1, 1, 1000, 0, 0, 0});
    springs.springs.push_back({9999, 1, 1000, 0, 0, 0});  // no such node
    springs.columnTypes = {{0, 0}};
    kalfiles::writeSprings((header.parent_path() / "RAFT.P35").string(), kalfiles::SupportVariant::Slab, springs);
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    auto told = [this] {
        int n = 0;
        for (const auto& s : user_->seen) n += s.find(" FrmOutofDataMsg ") != std::string::npos;
        return n;
    };
    user_->seen.clear();
    NetEditorWindow* e = openEditor("MnuSpringSupport");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_EQ(told(), 1) << user_->all();
    user_->then("FrmGridInput", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    click(*e, "Mnutable(1)");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(told(), 1) << "not again after the table: " << user_->all();
}

}  // namespace

namespace {

// The small example with springs, an additional settlement and boring zones,
// through the start-up: each kind opens with its data drawn and in its table,
// the boring-zone modes are entered from their menu, the right button pops the edit menu up.
TEST_F(Sticks, SprungRaftSpringsSettlementsAndBoringZones) {
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
    // a third boring beside the line of the two, so that both zone types can be defined
    ASSERT_NO_FATAL_FAILURE(
        vorna_test::addThirdBoring(header.parent_path() / "SPRUNG.BAU", 0, [](const auto& b1, const auto& b2) {
            return std::pair<float, float>{(b1.BoringX + b2.BoringX) / 2 - 0.3f * (b2.BoringY - b1.BoringY),
                                           (b1.BoringY + b2.BoringY) / 2 + 0.3f * (b2.BoringX - b1.BoringX)};
        }));
    open(header);
    ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
    for (const char* item : {"MnuSpringSupport", "mnuAdditionalSettlement", "mnuArrangementOfBoring", "mnuNet"})
        EXPECT_TRUE(window_->isChecked(item)) << item;
    struct Case {
        const char* item;
        int32_t kind;
        const char* table;
        int rows;  // data rows the table shows
    };
    for (const Case& c : {Case{"MnuSpringSupport", Graphik::SpringSupport, "Mnutable(1)", 4},
                          Case{"mnuAdditionalSettlement", Graphik::AddtionalSettlement, "Mnutable(0)", 9}}) {
        SCOPED_TRACE(c.item);
        NetEditorWindow* e = openEditor(c.item);
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(e->dataKind(), c.kind);
        if (c.kind == Graphik::SpringSupport) {
            EXPECT_EQ(G::SpringSupportData.NSpring, 4);
        } else {
            int settled = 0;
            for (int32_t i = 1; i <= G::NAddSettlement && i < int32_t(G::AddSettlementValue.size()); ++i)
                settled += G::AddSettlementValue[i] != 0;
            EXPECT_EQ(settled, 9);
        }
        shot(std::string("sprung_") + c.item);
        // drawn: the picture changes when the data are left out of it
        const QImage with = picture(*e);
        const auto springs = G::SpringSupportData;
        const int32_t settlements = G::NAddSettlement;
        G::SpringSupportData = {};
        G::NAddSettlement = 0;
        const QImage without = picture(*e);
        G::SpringSupportData = springs;
        G::NAddSettlement = settlements;
        EXPECT_GT(differingPixels(with, without), 20);
        int shown = -1;
        user_->then("FrmGridInput", [&shown](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            FlexGrid g(d->GrdInput);
            shown = 0;
            for (int r = 1; r < g.rows(); ++r) shown += !g.text(r, 1).isEmpty() && g.text(r, 2) != "0";
            d->CmdCancel->click();
        });
        click(*e, c.table);
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_EQ(shown, c.rows);
        if (c.kind == Graphik::SpringSupport) {
            // the right button: the edit menu pops up
            user_->seen.clear();
            const QPoint p = pixelOf(*e, 6, 4);
            QTest::mouseMove(e->view(), p);
            QTest::mousePress(e->view(), Qt::RightButton, {}, p);
            QTest::mouseRelease(e->view(), Qt::RightButton, {}, p);
            for (int i = 0; i < 30 && user_->seen.empty(); ++i) {
                QTest::qWait(10);
                settle();
            }
            bool popped = false;
            for (const auto& t : user_->seen) popped = popped || t.rfind("popup", 0) == 0;
            EXPECT_TRUE(popped) << user_->all();
        }
        closeEditors();
    }
    // boring zones: the editor, its zone tables and the two zone modes by menu
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(e->dataKind(), Graphik::Boring);
    shot("sprung_boring_zones");
    // the zone tables and modes belong to zones by hand
    click(*e, "mnuBoringField(2)");
    ASSERT_EQ(G::BoringZones.ZoneMethod, 3);
    for (const char* table : {"Mnutable(0)", "Mnutable(1)"}) {
        bool opened = false;
        user_->then("FrmGridInput", [&opened](QWidget* w) {
            opened = true;
            qobject_cast<QDialog*>(w)->reject();
        });
        click(*e, table);
        EXPECT_TRUE(opened) << table << " " << user_->all();
        user_->script.clear();
    }
    click(*e, "MnuBoringZone(0)");
    EXPECT_EQ(Graphik::MouseState, 50);
    click(*e, "MnuBoringZone(1)");
    EXPECT_EQ(Graphik::MouseState, 51);
}

}  // namespace

namespace {

// Method 3: the subgrade-modulus dialog is followed by the borings read again
// (as after the boring program), with the soil marked as entered.
TEST_F(Sticks, SubgradeSoilDialogReadsTheBoringsAgain) {
    const fs::path header = copyExample("nonlinear_raft", "NONLINEAR.PO1");
    open(header);
    ASSERT_EQ(G::Proda, "NONLINEAR") << user_->all();
    ASSERT_EQ(G::MethodNo, 3);
    const auto soil = kalfiles::readBoringFile((header.parent_path() / "NONLINEAR.BAU").string());
    ASSERT_FALSE(soil.Data.Borings.empty());
    G::BoringZones = {};
    DataShell::project().SoilDataEntered = {};
    user_->seen.clear();
    vorna_test::clickMenuItem(*window_, "mnuSoil");  // the dialog is rejected by the user
    settle();
    EXPECT_NE(user_->all().find("'خواص التربة'"), std::string::npos) << user_->all();
    EXPECT_EQ(G::BoringZones.NB, int32_t(soil.Data.Borings.size()));
    EXPECT_TRUE(DataShell::project().SoilDataEntered.SubgradeModuli);
    EXPECT_TRUE(window_->isChecked("mnuSoil"));
}

}  // namespace

namespace {

// A bar of the net editor hidden by the user stays hidden after the program
// has ended and started again; the others stay shown.
TEST_F(Sticks, NetEditorBarsAfterARestart) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_NE(e->bar(2), nullptr);
    ASSERT_TRUE(e->bar(2)->hWnd()->isVisible());
    click(*e, "MnuVeiwGrToolBar(2)");
    EXPECT_FALSE(e->bar(2)->hWnd()->isVisible());
    closeEditors();
    ASSERT_EQ(editor(), nullptr) << user_->all();
    // the program ends and starts again
    window_.reset();
    window_ = DataEditorWiring::StartProgram(app(), 0);
    window_->resize(1400, 900);
    window_->show();
    settle();
    open(header);
    e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_FALSE(e->bar(2)->hWnd()->isVisible());
    for (int i : {0, 1, 3, 4, 5}) EXPECT_TRUE(e->bar(i)->hWnd()->isVisible()) << i;
    // shown again for the next test's start
    click(*e, "MnuVeiwGrToolBar(2)");
    EXPECT_TRUE(e->bar(2)->hWnd()->isVisible());
    closeEditors();
}

}  // namespace

namespace {

// The net editor's tool-bar reset is the program's reset: the main window's
// bars come back in their default layout too (a bar the user hid is shown
// and checked again once the editor closes), while the editor is open they
// stay hidden behind its own bars, which are all shown.
TEST_F(Sticks, TheNetEditorsBarResetResetsTheMainBarsToo) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "bar_reset");
    open(header);
    vorna_test::clickMenuItem(*window_, "MnuVeiwToolBar(2)");
    ASSERT_FALSE(window_->isChecked("MnuVeiwToolBar(2)"));
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    click(*e, "MnuVeiwGrToolBar(3)");
    ASSERT_FALSE(e->bar(3)->hWnd()->isVisible());
    click(*e, "mnuResetToolbar");
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(e->bar(i)->hWnd()->isVisible()) << "editor bar " << i;
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(window_->commandBar(i)->hWnd()->isVisible()) << "main bar " << i << " while the editor is open";
    closeEditors();
    ASSERT_EQ(editor(), nullptr) << user_->all();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(window_->isChecked("MnuVeiwToolBar(" + std::to_string(i) + ")")) << i;
        EXPECT_TRUE(window_->commandBar(i)->hWnd()->isVisible()) << "main bar " << i;
    }
}

}  // namespace
