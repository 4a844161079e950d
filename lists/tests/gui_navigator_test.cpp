// The list program's navigator over several open projects, its menus and
// bars with their stored settings, and the listing commands' table choice.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDockWidget>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "common/ui/program_bars.h"
#include "lists/core/table_catalogue.h"
#include "lists/gui/frm_list_main.h"
#include "lists/gui/list_start.h"
#include "lists/gui/frm_vi_list.h"
#include "lists/tests/temp_dir.h"
#include "platform/core/interaction.h"
#include "platform/ui/kaltbar.h"
#include "testing/action_click.h"

namespace fs = std::filesystem;
using liststest::freshDir;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = [] {
        ::setenv("VORNA_SETTINGS_DIR", freshDir("gui_navigator_settings").c_str(), 1);
        return new QApplication(argc, argv);
    }();
    return *a;
}

void write(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

// The raft example with deformations of three nodes, in folder d.
std::string raft(const fs::path& d) {
    fs::create_directories(d);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/raft", d);
    write(d / "RAFT.PL4", {3, 1, 1, 1});
    write(d / "RAFT.PH1", {0.01, 0.02, 0.03});
    write(d / "RAFT.THX", {0, 0.001, 0});
    write(d / "RAFT.THY", {0.002, 0, 0});
    return (d / "RAFT.PO1").string();
}

std::string nodeKey(const QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString().toStdString(); }

}  // namespace

TEST(ListNavigator, FollowsTheOpenProjectsAndTheirViewers) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_navigator_projects");
    const std::string a = raft(dir / "a"), b = raft(dir / "b");
    const std::string table = lists::resultTable(4);

    lists::FrmListMain w;
    w.show();
    QTreeWidget* tree = w.navigator();
    EXPECT_FALSE(w.itemEnabled("mnuListe"));
    EXPECT_FALSE(w.itemEnabled("mnuFileClose"));
    ASSERT_TRUE(w.openProject(a));
    EXPECT_TRUE(w.itemEnabled("mnuListe"));
    lists::FrmViList* va = w.viewResultTable(table);
    ASSERT_TRUE(w.openProject(b));
    lists::FrmViList* vb = w.viewResultTable(table);
    ASSERT_TRUE(va && vb && va != vb);  // the same table of another project: its own viewer
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem* p = tree->topLevelItem(i);
        EXPECT_EQ(nodeKey(p), i == 0 ? a : b);
        EXPECT_EQ(p->text(0).toStdString(), "RAFT");
        ASSERT_EQ(p->childCount(), 1);
        EXPECT_EQ(nodeKey(p->child(0)), (i == 0 ? a : b) + "-" + table);
        EXPECT_EQ(p->child(0)->text(0).toStdString(), table);
    }
    // The Window menu lists both viewers.
    EXPECT_TRUE(w.itemVisible("MnuForms(0)"));
    EXPECT_EQ(w.itemCaption("MnuForms(2)"), "&2 RAFT-" + table);
    EXPECT_FALSE(w.itemVisible("MnuForms(3)"));
    EXPECT_TRUE(w.itemEnabled("MnuExportExcel"));
    EXPECT_FALSE(w.itemEnabled("MnuExportWord"));

    // Opening b packed a's intermediate results (the packing default) and
    // left its files in place.
    EXPECT_TRUE(fs::exists(dir / "a" / "RAFT.zip"));
    EXPECT_FALSE(fs::exists(dir / "b" / "RAFT.zip"));
    // A project's node makes it current and brings its viewer forward.
    w.TrVData_NodeClick(tree->topLevelItem(0));
    EXPECT_EQ(w.project()->CompleteFileName, a);
    EXPECT_EQ(w.activeViewer(), va);
    EXPECT_TRUE(fs::exists(dir / "a" / "RAFT.PL4"));
    EXPECT_FALSE(fs::exists(dir / "b" / "RAFT.zip"));  // switching packs nothing
    // A viewer's node of the other project makes that project current first.
    w.TrVData_NodeClick(tree->topLevelItem(1)->child(0));
    EXPECT_EQ(w.project()->CompleteFileName, b);
    EXPECT_EQ(w.activeViewer(), vb);
    // Opening a project already open adds nothing and makes it current.
    ASSERT_TRUE(w.openProject(a));
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(w.project()->CompleteFileName, a);
    EXPECT_EQ(w.viewerCount(), 2);

    // Closing the current project takes its node and viewer; the other stays current.
    vorna_test::clickAction(w, "mnuFileClose");
    QApplication::processEvents();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(nodeKey(tree->topLevelItem(0)), b);
    EXPECT_EQ(w.project()->CompleteFileName, b);
    EXPECT_EQ(w.viewerCount(), 1);
    EXPECT_EQ(w.activeViewer(), vb);
    EXPECT_FALSE(w.itemVisible("MnuForms(2)"));
    if (const char* shot = std::getenv("VORNA_SCREENSHOT_DIR")) w.grab().save(QString(shot) + "/lists_navigator.png");
    vorna_test::clickAction(w, "mnuFileClose");
    QApplication::processEvents();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(w.viewerCount(), 0);
    EXPECT_FALSE(w.itemEnabled("mnuListe"));
    EXPECT_FALSE(w.itemEnabled("mnuFileClose"));
    EXPECT_FALSE(w.itemEnabled("MnuExportExcel"));
    EXPECT_TRUE(script.messages().empty());
}

TEST(ListNavigator, BarsAndPanelsKeepTheirSettings) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    {
        lists::FrmListMain w;
        KalTBar::vbalDockContainer& top = w.bars().containers()[0];
        for (const char* k : {"MENU", "mnuFile", "mnuListe", "mnuFormat", "MnuWindow", "mnuHelp", "MENUProgram"})
            EXPECT_TRUE(top.HasBar(k)) << k;  // the first start's default layout
        EXPECT_FALSE(top.BarShown("MENUProgram"));  // started alone
        EXPECT_TRUE(top.BarShown("mnuListe"));
        EXPECT_TRUE(w.itemChecked("MnuVeiwToolBar(1)"));
        EXPECT_TRUE(w.itemChecked("MnuTrvData"));
        vorna_test::clickAction(w, "MnuVeiwToolBar(1)");
        EXPECT_FALSE(w.itemChecked("MnuVeiwToolBar(1)"));
        EXPECT_FALSE(top.BarShown("mnuListe"));
        vorna_test::clickAction(w, "MnuTrvData");
        EXPECT_FALSE(w.navigatorPanel()->isVisibleTo(&w));
        w.SaveTBar();
    }
    {
        lists::FrmListMain again;
        KalTBar::vbalDockContainer& top = again.bars().containers()[0];
        EXPECT_FALSE(again.itemChecked("MnuVeiwToolBar(1)"));
        EXPECT_FALSE(top.BarShown("mnuListe"));
        EXPECT_FALSE(again.itemChecked("MnuTrvData"));
        EXPECT_TRUE(top.BarShown("mnuFile"));
        vorna_test::clickAction(again, "mnuResetToolbar");
        EXPECT_TRUE(again.itemChecked("MnuVeiwToolBar(1)"));
        EXPECT_TRUE(again.bars().containers()[0].BarShown("mnuListe"));
        vorna_test::clickAction(again, "MnuTrvData");
        again.SaveTBar();
    }
    // Under the launcher the program bar shows.
    lists::FrmListMain server(nullptr, 1);
    EXPECT_TRUE(server.bars().containers()[0].BarShown("MENUProgram"));
    EXPECT_TRUE(script.messages().empty());
}

TEST(ListNavigator, ListingCommandsAskForTheirTables) {
    app();
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    const fs::path dir = freshDir("gui_navigator_choice");
    const std::string a = raft(dir / "a");
    const std::string table = lists::resultTable(4);
    std::string asked;
    ClsKalder::ShowMenuViewHook = [&](const std::string& title, std::vector<std::string>&, std::string& chosen,
                                      const std::string&, const std::string&) {
        asked = title;
        chosen = table;
        return false;
    };
    lists::FrmListMain w;
    EXPECT_FALSE(vorna_test::actionOffered(w, "mnuViewResult")) << "offered without a project";
    EXPECT_TRUE(asked.empty());
    ASSERT_TRUE(w.openProject(a));
    vorna_test::clickAction(w, "mnuViewResult");
    EXPECT_EQ(asked, "إظهار جداول النتائج");
    ASSERT_NE(w.activeViewer(), nullptr);
    EXPECT_EQ(w.activeViewer()->tableName(), table);
    // The Lists bar's drop-down offers the catalogue; its choice reuses the viewer.
    QStringList offered;
    for (const std::string& n : w.offeredTables(2)) offered << QString::fromStdString(n);
    EXPECT_EQ(w.dropDownTables(4), offered);
    EXPECT_FALSE(w.dropDownTables(0).isEmpty());
    w.viewFromDropDown(4, table);
    EXPECT_EQ(w.viewerCount(), 1);
    ClsKalder::ShowMenuViewHook = nullptr;
}

// A system of slabs (".PO2"), as the launcher's tables command hands it over:
// its slabs are the projects of the navigator; a system whose slabs cannot be
// opened says so, naming the file, and leaves no project.
TEST(ListNavigator, ASystemOfSlabsOpensItsSlabs) {
    app();
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    lists::FrmListMain& w = *started;
    const fs::path dir = freshDir("gui_navigator_system");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/slab_system", dir);
    ASSERT_TRUE(w.openProject((dir / "SYSTEM.PO2").string()));
    QTreeWidget* tree = w.navigator();
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(nodeKey(tree->topLevelItem(0)), (dir / "RAFT1.PO1").string());
    EXPECT_EQ(nodeKey(tree->topLevelItem(1)), (dir / "RAFT2.PO1").string());
    ASSERT_NE(w.project(), nullptr);
    EXPECT_TRUE(script.messages().empty());

    std::unique_ptr<lists::FrmListMain> other = lists::startListProgram(app(), 0);
    plat::setInteraction(&script);
    const fs::path broken = freshDir("gui_navigator_broken_system");
    std::ofstream(broken / "S.PO2", std::ios::binary) << "10\r\n1\r\nGONE\r\n";
    EXPECT_FALSE(other->openProject((broken / "S.PO2").string()));
    EXPECT_EQ(other->project(), nullptr);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_NE(script.messages()[0].text.find((broken / "S.PO2").string()), std::string::npos);
    EXPECT_NE(script.messages()[0].text.find(".PO1"), std::string::npos) << "what to open instead";
}

// A plane frame has no result tables: the result commands are off and the
// status bar says where its results are; the data tables stay.
TEST(ListNavigator, APlaneFrameHasNoResultTablesAndSaysSo) {
    app();
    std::unique_ptr<lists::FrmListMain> started = lists::startListProgram(app(), 0);
    plat::ScriptedInteraction script;
    plat::ScopedInteraction scope(script);
    lists::FrmListMain& w = *started;
    const fs::path dir = freshDir("gui_navigator_frame");
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples/plane_frame", dir);
    ASSERT_TRUE(w.openProject((dir / "FRAME.PO1").string()));
    EXPECT_TRUE(w.offeredTables(2).empty());
    for (const char* k : {"mnuViewResult", "mnuPrintResult", "mnuResultTextEditor"}) EXPECT_FALSE(w.itemEnabled(k)) << k;
    EXPECT_TRUE(w.itemEnabled("mnuViewData"));
    EXPECT_NE(script.status().find("لا توجد جداول نتائج"), std::string::npos) << script.status();
    EXPECT_NE(script.status().find("FRAME.PO1"), std::string::npos);
    // A raft opened next has its result commands again.
    ASSERT_TRUE(w.openProject(raft(dir / "r")));
    EXPECT_TRUE(w.itemEnabled("mnuViewResult"));
}
