// A new user's road through the data editor, started as its main does and
// driven through the real dialogs: a new project with the method wizard, the
// slab outline drawn by mouse, Delaunay and grid nets, the net check when the
// editor closes, supports, loads, soil, boring zones, piles, Save, Save As,
// close and reopen. With VORNA_SCREENSHOTS set, a picture of every step is
// saved in that folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data_editor/app/wiring.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "common/dialogs/frm_grid_input.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_road_test"); }

// A text as the program gave it, without the marks the display adds.
using vorna_test::plain;

// The scripted user, message boxes answered Yes before OK.
struct User : vorna_test::ScriptedUser {
    User() { order = {QMessageBox::Yes, QMessageBox::Ok}; }
};

template <class T = QAbstractButton>
void press(QWidget* w, const char* name) {
    T* b = w->findChild<T*>(QString::fromLatin1(name));
    if (!b) return ADD_FAILURE() << w->objectName().toStdString() << ": no " << name;
    EXPECT_TRUE(b->isEnabled()) << name;
    b->click();
}

// The button of that caption (buttons without an object name).
void pressCaption(QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().remove('&') == caption) return b->click();
    ADD_FAILURE() << w->metaObject()->className() << ": no button " << caption.toStdString();
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
}

// Types a cell of the table dialog as a user does: the first key opens the edit box.
void typeInto(FrmGridInput* d, int r, int c, const QString& text) {
    FlexGrid(d->GrdInput).setCurrent(r, c);
    QTest::keyClick(d->GrdInput, text.at(0).toLatin1());
    QTest::keyClicks(d->txtInput, text.mid(1));
    QTest::keyClick(d->txtInput, Qt::Key_Return);
}

// Types a file name into the file dialog and accepts it.
void chooseFile(QWidget* w, const std::string& path) {
    auto* f = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(f, nullptr);
    if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QString::fromStdString(path));
    static_cast<QDialog*>(f)->accept();  // QFileDialog::accept takes the typed name
}

class Road : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        prepareStart("app_road", true);
        fs::create_directories(root_ / "data");
        shots_ = qEnvironmentVariable("VORNA_SCREENSHOTS");
        user_ = std::make_unique<User>();
        startProgram();
        showWindow();
    }
    void TearDown() override {
        closeSubWindows();
        window_.reset();
        user_.reset();
        endProgram();
    }
    void shot(const std::string& name) {
        if (shots_.isEmpty()) return;
        settle();
        window_->grab().save(shots_ + "/" + QString::fromStdString(name) + ".png");
    }
    // A dialog as it stands (from its own script step: no events run here).
    void shot(QWidget* dialog, const std::string& name) {
        if (!shots_.isEmpty()) dialog->grab().save(shots_ + "/" + QString::fromStdString(name) + ".png");
    }
    void closeEditor() {
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) s->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The sum of the element areas (shoelace formula over each element's corners).
    static double netArea() {
        double a = 0;
        for (int32_t e = 1; e <= G::NE; ++e) {
            const auto& el = G::FElement[e];
            const int n = el.Type == ElementType::TriangularElement ? 3 : 4;
            double s = 0;
            for (int k = 1; k <= n; ++k) {
                const int32_t i = el.Node[k], j = el.Node[k % n + 1];
                s += double(G::XGriD[i]) * G::YGriD[j] - double(G::XGriD[j]) * G::YGriD[i];
            }
            a += std::fabs(s) / 2;
        }
        return a;
    }
    std::string file(const std::string& ext) const { return (root_ / "data" / ("ROAD." + ext)).string(); }

    std::string closeCheck_;
    QString shots_;
    std::unique_ptr<User> user_;
};

TEST_F(Road, NewUser) {
    shot("00_started");
    // 1. a new project: a raft, the iterated subgrade method (borings), supports and piles
    User& u = *user_;
    u.then("frmWizard", [this](QWidget* d) {
        press<QRadioButton>(d, "optAnalysis0");
        press<QPushButton>(d, "cmdNext");
        press<QRadioButton>(d, "optMethod0");
        shot(d, "01_wizard_method");
        press<QPushButton>(d, "cmdNext");
        press<QRadioButton>(d, "optSymmetry0");
        press<QPushButton>(d, "cmdNext");
        auto* list = d->findChild<QListWidget*>("lstOptions");
        ASSERT_NE(list, nullptr);
        list->item(2)->setCheckState(Qt::Checked);  // supports
        list->item(3)->setCheckState(Qt::Checked);  // piles
        shot(d, "02_wizard_options");
        press<QPushButton>(d, "cmdSave");
    });
    u.then("QFileDialog", [this](QWidget* d) { chooseFile(d, file("PO1")); });
    vorna_test::clickMenuItem(*window_, "mnuNewProject");
    settle();
    ASSERT_EQ(G::Proda, "ROAD") << testing::PrintToString(u.seen);
    ASSERT_TRUE(fs::exists(file("PO1")));
    const kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(file("PO1"));
    EXPECT_EQ(header.MethodNo, 4);
    EXPECT_EQ(header.flags[kalfiles::FlagPiledRaft], 1);
    EXPECT_EQ(header.flags[kalfiles::FlagSupportsBoundaryConditions], 1);
    shot("03_new_project");

    // 2. the outline by mouse: a 8 x 6 slab on the unit raster, closed by the right button
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->dataKind(), Graphik::FENet);
    EXPECT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    // snapping on the raster, in the drawing settings
    u.then("frmPlotPar", [](QWidget* d) {
        press<QRadioButton>(d, "OptSnap1");
        press<QPushButton>(d, "CmdOK");
    });
    click(*e, "mnuPlotPar");
    EXPECT_EQ(Graphik::PlotFlags.SnapMode, 1);
    for (auto [x, y] : {std::pair{1.0, 1.0}, {9.0, 1.0}, {9.0, 7.0}, {1.0, 7.0}}) mouse(*e, x + 0.1, y - 0.1);
    shot("04_outline_drawn");
    u.seen.clear();
    mouse(*e, 5, 5, Qt::RightButton);
    EXPECT_TRUE(u.seen.empty()) << "the right click that closes the outline opens nothing: "
                                << testing::PrintToString(u.seen);
    EXPECT_EQ(Graphik::MouseState, Graphik::kCompleteMeshBoundary);
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    EXPECT_FLOAT_EQ(G::MeshInput.border[0].Pt1.X, 1.f);
    EXPECT_FLOAT_EQ(G::MeshInput.border[1].Pt1.X, 9.f);
    EXPECT_FLOAT_EQ(G::MeshInput.border[2].Pt1.Y, 7.f);
    shot("05_outline_closed");

    // a Delaunay net of the outline: triangles inside it that cover it (their areas add up to 8 x 6)
    auto generate = [&](const char* type) {
        u.then("frmGenerationType", [type](QWidget* d) {
            d->findChild<QToolButton*>(type)->click();
            pressCaption(d, QStringLiteral("نعم"));
        });
        click(*e, "MnuGenerationType");
        click(*e, "mnuautoGeneration");
    };
    u.then("frmGeneration", [this](QWidget* d) {
        shot(d, "06_generation_settings");
        // preset for a drawn outline: smallest angle 30 degrees, circumradius 1 m
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtInputData0")->text().toStdString(), "30");
        EXPECT_EQ(d->findChild<QLineEdit*>("TxtInputData1")->text().toStdString(), "1.00");
        pressCaption(d, QStringLiteral("نعم"));
    });
    generate("OptElementType5");
    EXPECT_TRUE(u.script.empty());
    ASSERT_GT(G::NE, 0) << testing::PrintToString(u.seen);
    EXPECT_NEAR(netArea(), 48.0, 1e-3);
    for (int32_t i = 1; i <= G::NE; ++i) EXPECT_EQ(G::FElement[i].Type, ElementType::TriangularElement) << i;
    for (int32_t i = 1; i <= G::Nk; ++i) {
        EXPECT_TRUE(G::XGriD[i] >= 1 - 1e-4 && G::XGriD[i] <= 9 + 1e-4) << i;
        EXPECT_TRUE(G::YGriD[i] >= 1 - 1e-4 && G::YGriD[i] <= 7 + 1e-4) << i;
    }
    shot("06_delaunay_net");

    // again as a grid on the unit raster: 8 x 6 squares, 9 x 7 nodes
    u.then("QMessageBox", [](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); });
    click(*e, "MnuNewGeneration");
    EXPECT_EQ(G::Nk, 0);
    generate("OptElementType0");
    EXPECT_EQ(G::Nk, 63);
    EXPECT_EQ(G::NE, 48);
    EXPECT_TRUE(u.script.empty());
    EXPECT_NEAR(netArea(), 48.0, 1e-3);
    shot("07_grid_net");
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged);
    EXPECT_TRUE(window_->isChecked("mnuNet"));

    // 3. a node moved: closing the editor checks the net
    u.then("frmPlotPar", [](QWidget* d) {
        press<QRadioButton>(d, "OptSnap0");
        press<QPushButton>(d, "CmdOK");
    });
    click(*e, "mnuPlotPar");
    click(*e, "mnuNodeMark");
    drag(*e, {4.8, 3.8}, {5.2, 4.2});  // picks the node at (5, 4)
    int32_t moved = 0;
    for (int32_t i = 1; i <= G::Nk; ++i)
        if (std::fabs(G::XGriD[i] - 5) < 1e-3 && std::fabs(G::YGriD[i] - 4) < 1e-3) moved = i;
    ASSERT_GT(moved, 0);
    drag(*e, {5, 4}, {5.3, 4.2});
    EXPECT_NEAR(G::XGriD[moved], 5.3, 0.05);
    EXPECT_NEAR(G::YGriD[moved], 4.2, 0.05);
    const float movedX = G::XGriD[moved], movedY = G::YGriD[moved];
    shot("08_node_moved");
    std::vector<std::string> offered;
    u.then("frmGroupList", [&offered, this](QWidget* d) {
        for (auto* list : d->findChildren<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) {
                offered.push_back(list->item(i)->text().toStdString());
                list->item(i)->setCheckState(Qt::Checked);
            }
        shot(d, "09_net_check");
        press<QPushButton>(d, "CmdOK");
    });
    u.seen.clear();
    closeEditor();
    EXPECT_EQ(editor(), nullptr) << testing::PrintToString(u.seen);
    if (offered.empty()) std::fprintf(stderr, "the net check found nothing to correct\n");
    for (const auto& o : offered) std::fprintf(stderr, "net check offered: %s\n", o.c_str());
    // corrected and saved: the unused node gone, the moved one where it was put, every element kept
    const kalfiles::FeNetData net = kalfiles::readFeNet(file("PL6"));
    // (the editor's net is let go when it closes: the file holds it)
    EXPECT_EQ(net.nodes.size(), 63u);
    EXPECT_EQ(net.elements.size(), 48u);
    const size_t nodesSaved = net.nodes.size(), elementsSaved = net.elements.size();
    bool found = false;
    for (const auto& n : net.nodes) found = found || (std::fabs(n.X - movedX) < 1e-4 && std::fabs(n.Y - movedY) < 1e-4);
    EXPECT_TRUE(found) << "the moved node kept";
    shot("10_net_checked");

    // 4. supports: two in the table, one more at a node picked by mouse
    auto nodeAt = [](double x, double y) {
        for (int32_t i = 1; i <= G::Nk; ++i)
            if (std::fabs(G::XGriD[i] - x) < 1e-3 && std::fabs(G::YGriD[i] - y) < 1e-3) return i;
        return int32_t(0);
    };
    u.script.clear();  // the net check's list, when it had nothing to offer
    vorna_test::clickMenuItem(*window_, "mnuBoundaryCondition");
    settle();
    e = editor();
    ASSERT_NE(e, nullptr) << testing::PrintToString(u.seen);
    const int32_t corner1 = nodeAt(1, 1), corner2 = nodeAt(9, 7), picked = nodeAt(3, 3);
    ASSERT_GT(corner1, 0);
    ASSERT_GT(corner2, 0);
    ASSERT_GT(picked, 0);
    u.then("FrmGridInput", [&, this](QWidget* w) {
        auto* d = qobject_cast<FrmGridInput*>(w);
        ASSERT_NE(d, nullptr);
        FlexGrid g(d->GrdInput);
        ASSERT_EQ(g.cols(), 6);
        const std::vector<QString> first{QString::number(corner1), "1", "0", "0", "F"},
            second{QString::number(corner2), "1", "0.5", "F", "0"};
        for (int c = 1; c <= 5; ++c) typeInto(d, 1, c, first[c - 1]);
        g.setCurrent(1, 1);
        d->cmdCopy->click();
        ASSERT_EQ(g.rows(), 3);
        for (int c = 1; c <= 5; ++c) typeInto(d, 2, c, second[c - 1]);
        EXPECT_EQ(g.text(2, 3).toStdString(), "0.5");
        shot(d, "13_support_table");
        d->cmdOK->click();
    });
    click(*e, "Mnutable(1)");
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    ASSERT_EQ(G::SupportData.NSupport, 2) << testing::PrintToString(u.seen);
    click(*e, "mnuNodeMark");
    drag(*e, {2.8, 2.8}, {3.2, 3.2});
    ASSERT_EQ(Graphik::SelectedNodes.size(), 2u);  // counted from 1
    EXPECT_EQ(Graphik::SelectedNodes[1], picked);
    u.then("FrmInputData", [this](QWidget* w) {
        auto* d = qobject_cast<FrmInputData*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->TxtInputData.size(), 4u);
        EXPECT_EQ(plain(d->LblInputData[1]->text()), "ازاحة w");
        EXPECT_EQ(d->TxtInputData[1]->text().toStdString(), "F");  // free until entered
        d->TxtInputData[1]->selectAll();
        QTest::keyClicks(d->TxtInputData[1], "0");
        shot(d, "14_support_at_node");
        d->CmdOK->click();
    });
    click(*e, "mnuEditNode(1)");
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    EXPECT_EQ(G::SupportData.NSupport, 3) << testing::PrintToString(u.seen);
    shot("15_supports");
    click(*e, "mnuFileSave");
    closeEditor();
    {
        const auto s = kalfiles::readSupports(file("P31"), kalfiles::SupportVariant::Slab);
        ASSERT_EQ(s.supports.size(), 3u);
        EXPECT_EQ(s.supports[0].node, corner1);
        EXPECT_EQ(s.supports[0].w, "0");
        EXPECT_EQ(s.supports[0].thetaX, "0");
        EXPECT_EQ(s.supports[0].thetaY, "F");
        EXPECT_EQ(s.supports[1].node, corner2);
        EXPECT_FLOAT_EQ(std::stof(s.supports[1].w), 0.5f);
        EXPECT_EQ(s.supports[1].thetaX, "F");
        EXPECT_EQ(s.supports[1].thetaY, "0");
        EXPECT_EQ(s.supports[2].node, picked);
        EXPECT_EQ(s.supports[2].w, "0");
        EXPECT_EQ(s.supports[2].thetaX, "F");
    }
    EXPECT_TRUE(window_->isChecked("mnuBoundaryCondition"));

    // 5. loads: a point load in the table, one more by mouse
    vorna_test::clickMenuItem(*window_, "mnuLoads");
    settle();
    e = editor();
    ASSERT_NE(e, nullptr) << testing::PrintToString(u.seen);
    ASSERT_EQ(e->dataKind(), Graphik::Loads);
    u.then("FrmGridInput", [this](QWidget* w) {
        auto* d = qobject_cast<FrmGridInput*>(w);
        ASSERT_NE(d, nullptr);
        FlexGrid g(d->GrdInput);
        ASSERT_EQ(g.cols(), 5);  // column type, P, x, y
        const std::vector<QString> row{"1", "250", "2", "2"};
        for (int c = 1; c <= 4; ++c) typeInto(d, 1, c, row[c - 1]);
        shot(d, "16_point_load_table");
        d->cmdOK->click();
    });
    click(*e, "Mnutable(1)");
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 1u) << testing::PrintToString(u.seen);
    u.then("FrmInputData", [this](QWidget* w) {
        auto* d = qobject_cast<FrmInputData*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->TxtInputData.size(), 4u);
        EXPECT_EQ(plain(d->LblInputData[1]->text()), "الحمل");
        // the picked point, then the value and the exact place typed
        EXPECT_NEAR(d->TxtInputData[2]->text().toDouble(), 6.0, 0.1);
        EXPECT_NEAR(d->TxtInputData[3]->text().toDouble(), 5.0, 0.1);
        for (auto [i, text] : {std::pair{1, "120"}, {2, "6"}, {3, "5"}}) {
            d->TxtInputData[size_t(i)]->selectAll();
            QTest::keyClicks(d->TxtInputData[size_t(i)], text);
        }
        shot(d, "17_point_load_by_mouse");
        d->CmdOK->click();
    });
    click(*e, "mnuAddLoad(0)");
    mouse(*e, 6, 5);
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    ASSERT_EQ(BasLoad::SlabLoads.PointLoads.size(), 2u) << testing::PrintToString(u.seen);
    shot("18_loads");
    click(*e, "mnuFileSave");
    EXPECT_TRUE(window_->isChecked("mnuLoads"));
    closeEditor();
    {
        const kalfiles::SlabLoads l = kalfiles::readSlabLoads(file("PC1"));
        ASSERT_EQ(l.PointLoads.size(), 2u);
        EXPECT_EQ(l.PointLoads[0].ColumnTypeNo, 1);
        EXPECT_FLOAT_EQ(l.PointLoads[0].P, 250.f);
        EXPECT_FLOAT_EQ(l.PointLoads[0].X, 2.f);
        EXPECT_FLOAT_EQ(l.PointLoads[0].Y, 2.f);
        EXPECT_FLOAT_EQ(l.PointLoads[1].P, 120.f);
        EXPECT_FLOAT_EQ(l.PointLoads[1].X, 6.f);
        EXPECT_FLOAT_EQ(l.PointLoads[1].Y, 5.f);
    }

    // 6. piles: one pile type, a pile at a picked node; the pile material is
    // not offered to this method (its default is kept)
    vorna_test::clickMenuItem(*window_, "mnuPiles");
    settle();
    e = editor();
    ASSERT_NE(e, nullptr) << testing::PrintToString(u.seen);
    {
        QAction* material = e->menu()->entryAction(e->menu()->MenuItemIndex("Mnutable(2)"));
        ASSERT_NE(material, nullptr);
        EXPECT_FALSE(vorna_test::actionReachable(material));
    }
    // the iterated method takes pile types by their diameter
    u.then("FrmGridInput", [this](QWidget* w) {
        auto* d = qobject_cast<FrmGridInput*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(plain(d->windowTitle()), "نماذج الخوازيق");
        ASSERT_EQ(FlexGrid(d->GrdInput).cols(), 2);
        typeInto(d, 1, 1, "0.6");
        shot(d, "20_pile_types");
        d->cmdOK->click();
    });
    click(*e, "Mnutable(0)");
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    ASSERT_EQ(G::NPGTimp, 1);
    const int32_t pileNode = nodeAt(7, 3);
    ASSERT_GT(pileNode, 0);
    click(*e, "mnuNodeMark");
    drag(*e, {6.8, 2.8}, {7.2, 3.2});
    ASSERT_EQ(Graphik::SelectedNodes.size(), 2u);
    u.then("FrmInputData", [this](QWidget* w) {
        auto* d = qobject_cast<FrmInputData*>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->TxtInputData.size(), 1u);
        EXPECT_EQ(plain(d->LblInputData[0]->text()), "رقم نموذج الخوازيق");
        EXPECT_EQ(d->TxtInputData[0]->text().toStdString(), "1");
        shot(d, "21_pile_at_node");
        d->CmdOK->click();
    });
    click(*e, "mnuEditNode(1)");
    EXPECT_TRUE(u.script.empty()) << testing::PrintToString(u.seen);
    EXPECT_EQ(G::NPile, 1) << testing::PrintToString(u.seen);
    shot("22_piles");
    click(*e, "mnuFileSave");
    EXPECT_TRUE(window_->isChecked("mnuPiles"));
    closeEditor();
    {
        const kalfiles::PileData p = kalfiles::readPiles(file("PIL"));
        EXPECT_FLOAT_EQ(p.SngGP, 25.f);  // the default pile material, kN/m3, kN/m2
        EXPECT_FLOAT_EQ(p.SngEP, 3e7f);
        ASSERT_EQ(p.piles.size(), 1u);
        EXPECT_EQ(p.piles[0].node, pileNode);
        EXPECT_EQ(p.piles[0].group, 1);
        ASSERT_EQ(p.groups.size(), 1u);
        EXPECT_FLOAT_EQ(p.groups[0].D, 0.6f);
    }

    // 7. Save As to a new name in another folder, close, reopen the new name
    fs::create_directories(root_ / "copy");
    const std::string copy = (root_ / "copy" / "COPY.PO1").string();
    u.then("QFileDialog", [copy](QWidget* d) { chooseFile(d, copy); });
    vorna_test::clickMenuItem(*window_, "mnuSaveProjectAs");
    settle();
    ASSERT_EQ(G::Proda, "COPY") << testing::PrintToString(u.seen);
    for (const char* ext : {"PO1", "PL6", "P31", "PC1", "PIL"}) EXPECT_TRUE(fs::exists(root_ / "copy" / (std::string("COPY.") + ext))) << ext;
    EXPECT_EQ(kalfiles::readMethodHeader(copy).MethodNo, 4);
    shot("11_saved_as");
    // the project closed by opening it again: the close check may list what was not entered, never the net
    u.seen.clear();
    u.texts.clear();
    u.order = {QMessageBox::Ok, QMessageBox::Yes};
    u.then("QFileDialog", [copy](QWidget* d) { chooseFile(d, copy); });
    vorna_test::clickMenuItem(*window_, "mnuOpenProject");
    settle();
    ASSERT_EQ(G::Proda, "COPY") << testing::PrintToString(u.seen);
    for (const auto& t : u.texts) {
        // what was entered and saved is not listed as missing
        for (const char* entered : {"شبكة العناصر المحددة", "ركائز", "معطيات الأحمال", "معطيات الخوازيق"})
            EXPECT_EQ(t.find(entered), std::string::npos) << entered << " in " << t;
        if (!t.empty()) closeCheck_ += t + "\n";
    }
    EXPECT_TRUE(window_->isChecked("mnuNet"));
    const kalfiles::FeNetData reopened = kalfiles::readFeNet((root_ / "copy" / "COPY.PL6").string());
    EXPECT_EQ(reopened.nodes.size(), nodesSaved);
    EXPECT_EQ(reopened.elements.size(), elementsSaved);
    vorna_test::clickMenuItem(*window_, "mnuNet");
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(size_t(G::Nk), nodesSaved);
    EXPECT_EQ(size_t(G::NE), elementsSaved);
    EXPECT_NEAR(netArea(), 48.0, 1e-3);
    shot("12_reopened_net");
    closeEditor();
    if (!closeCheck_.empty()) std::fprintf(stderr, "close check:\n%s", closeCheck_.c_str());
}

}  // namespace
