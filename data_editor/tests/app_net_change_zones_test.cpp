// Boring zones and element groups carried to a changed FE net, through the
// program's start-up on copies of the example projects: the net is changed in
// the net editor, the editor closed and saved, the corrections chosen in the
// real list; the project is opened again and the zones and groups found.
// Leaving the element-group editor after the slab origin moved asks whether
// the zones shall be defined again, never when it moved back or for a slab
// floor or a plane frame.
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
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/core/cls_kalder.h"
#include "common/dialogs/frm_grid_input.h"
#include "data_editor/app/wiring.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "data_editor/tables/gui/frm_input_data.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/zones/project_zones.h"
#include "files/boring/boring_file.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/boring_zones_file.h"
#include "platform/core/paths.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_net_change_zones_test"); }

using vorna_test::plain;

// The scripted user, message boxes answered Yes before OK.
struct User : vorna_test::ScriptedUser {
    User() { order = {QMessageBox::Yes, QMessageBox::Ok}; }
};

// A place on the 1 m grid of the example net.
using Place = std::pair<int, int>;
Place placeOf(float x, float y) { return {int(std::lround(x)), int(std::lround(y))}; }
bool onGrid(float x, float y) {
    return std::fabs(x - std::lround(x)) < 1e-3f && std::fabs(y - std::lround(y)) < 1e-3f;
}
// The single boring given by hand to the node at a place: a pattern that no
// smooth rule (nearest boring, one per half) reproduces.
int16_t patternBoring(Place p) { return int16_t(1 + (p.first + 2 * p.second + 1) % 3); }

struct NodeZone {
    std::string type;
    int16_t zone = 0;
};

class NetChangeZones : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_net_change_zones", user_);
    }
    void TearDown() override { endShown(user_); }
    // The correction list: the given kinds ticked, then OK.
    void chooseCorrections(std::vector<std::string> kinds, std::vector<std::string>* offered) {
        user_->then("frmGroupList", [kinds, offered](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("LstGroup");
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) {
                const std::string t = list->item(i)->text().toStdString();
                if (offered) offered->push_back(t);
                if (std::find(kinds.begin(), kinds.end(), t) != kinds.end()) list->item(i)->setCheckState(Qt::Checked);
            }
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (b->objectName() == "CmdOK") return b->click();
            ADD_FAILURE() << "no OK in the list";
        });
    }
    // A third boring B3 at (6, 12) above the slab, with the layers of B2.
    static void addThirdBoring(const fs::path& bau) {
        vorna_test::addThirdBoring(bau, 1, [](const auto&, const auto&) { return std::pair<float, float>{6, 12}; });
    }
    // Zones drawn by hand in the boring-zone editor and saved: the triangle of
    // borings 1, 2, 3, the strip of borings 1 and 3 on the side away from the
    // corner (Xmax, Ymin), and every other node on the boring of patternBoring.
    // Returns the zone of every node by place.
    std::map<Place, NodeZone> drawHandZones() {
        std::map<Place, NodeZone> at;
        NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
        EXPECT_NE(e, nullptr) << user_->all();
        if (!e) return at;
        auto& z = G::BoringZones;
        EXPECT_EQ(z.NB, 3);
        z.ZoneMethod = 3;
        z.TriangleCount = 1;
        z.TriangleBoring1 = {0, 1};
        z.TriangleBoring2 = {0, 2};
        z.TriangleBoring3 = {0, 3};
        z.LinearCount = 1;
        z.LinearBoring1 = {0, 1};
        z.LinearBoring2 = {0, 3};
        z.LinearSide = {0, 3};
        z.ConstantNodeCount = G::Nk;
        z.ConstantNode.assign(1, 0);
        z.ConstantBoring.assign(1, 0);
        for (int32_t j = 1; j <= G::Nk; ++j) {
            z.ConstantNode.push_back(j);
            z.ConstantBoring.push_back(patternBoring(placeOf(G::XGriD[j], G::YGriD[j])));
        }
        EXPECT_TRUE(PeloraLayout::DefineBoringZones());
        click(*e, "mnuFileSave");
        for (int32_t j = 1; j <= G::Nk; ++j) at[placeOf(G::XGriD[j], G::YGriD[j])] = {z.HandZoneType[j], z.HandZone[j]};
        closeEditors();
        return at;
    }
    // The zones as the boring-zone editor reads them from the project's files.
    std::map<Place, NodeZone> zonesAsStored(std::vector<int32_t>* offGrid = nullptr) {
        std::map<Place, NodeZone> at;
        NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
        EXPECT_NE(e, nullptr) << user_->all();
        if (!e) return at;
        const auto& z = G::BoringZones;
        for (int32_t j = 1; j <= G::Nk; ++j) {
            if (onGrid(G::XGriD[j], G::YGriD[j])) at[placeOf(G::XGriD[j], G::YGriD[j])] = {z.HandZoneType[j], z.HandZone[j]};
            else if (offGrid) offGrid->push_back(j);
        }
        return at;
    }

    std::unique_ptr<User> user_;
};

// The net changed in two ways, each saved, corrected and opened again:
// a node inserted (the old nodes keep their numbers and places) and the corner
// node 1 deleted (every later node is numbered one lower). Every node at a
// place of the old net keeps the zone it had there: its single boring, or the
// triangle or strip drawn by hand, which stay defined. The new node takes the
// single boring of the nearest old node. The one element group covers every
// element of the new net.
TEST_F(NetChangeZones, ZonesAndGroupsStayWithTheirPlaces) {
    struct Case {
        const char* name;
        bool renumbers;
        double x, y;      // the inserted node
        Place boringFrom;  // the old node whose single boring it takes
    };
    // (5.5, 2.5): the four old nodes around it are equally near, the lowest number (5, 2) gives the
    // boring. (11.4, 5.3), outside the triangle: its nearest old node (11, 5) lies in the triangle,
    // the nearest one on a single boring is (12, 5).
    for (const Case& c : {Case{"node inserted", false, 5.5, 2.5, {5, 2}},
                          Case{"node inserted beside the triangle", false, 11.4, 5.3, {12, 5}},
                          Case{"corner node deleted", true, 0, 0, {0, 0}}}) {
        SCOPED_TRACE(c.name);
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) delete s;
        fs::remove_all(root_ / "sprung_raft");
        const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
        addThirdBoring(header.parent_path() / "SPRUNG.BAU");
        open(header);
        ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
        const std::map<Place, NodeZone> before = drawHandZones();
        ASSERT_EQ(before.size(), 117u);
        int counts[3] = {0, 0, 0};
        for (const auto& [p, zone] : before)
            counts[zone.type == "Triangle" ? 0 : zone.type == "Linear  " ? 1 : 2]++;
        ASSERT_GT(counts[0], 5) << "nodes in the triangle";
        ASSERT_GT(counts[1], 5) << "nodes in the strip";
        ASSERT_GT(counts[2], 30) << "nodes on a single boring";
        for (const auto& [p, zone] : before) {
            if (zone.type == "Constant") {
                ASSERT_EQ(zone.zone, patternBoring(p));
            }
        }

        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        ASSERT_EQ(G::Nk, 117);
        const int32_t elements = G::NE;
        if (c.renumbers) {
            click(*e, "mnuNodeMark");
            mouse(*e, 0, 0);
            click(*e, "mnuEditNode(0)");
            ASSERT_EQ(G::Nk, 116) << user_->all();
            ASSERT_EQ(placeOf(G::XGriD[1], G::YGriD[1]), Place(1, 0)) << "the nodes are numbered anew";
        } else {
            click(*e, "mnuEditNode(1)");
            mouse(*e, c.x, c.y);
            ASSERT_EQ(G::Nk, 118) << user_->all();
            ASSERT_NEAR(G::XGriD[118], c.x, 0.1);
            ASSERT_NEAR(G::YGriD[118], c.y, 0.1);
        }
        const int32_t newNk = G::Nk, newNE = G::NE;
        ASSERT_NE(newNE, elements);
        std::vector<std::string> offered;
        chooseCorrections({"مناطق الجسات", "خصائص الأساسات"}, &offered);
        closeEditors();
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_NE(std::find(offered.begin(), offered.end(), "مناطق الجسات"), offered.end()) << user_->all();
        EXPECT_FALSE(user_->saw("FrmOutofDataMsg")) << user_->all();

        // the project opened again: the zones and groups are found for the new net
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) delete s;
        G::BoringZones = {};
        open(header);
        ASSERT_EQ(G::Nk, newNk);
        std::vector<int32_t> offGrid;
        const std::map<Place, NodeZone> after = zonesAsStored(&offGrid);
        const auto& z = G::BoringZones;
        EXPECT_EQ(z.ZoneMethod, 3);
        ASSERT_EQ(z.TriangleCount, 1);
        EXPECT_EQ(std::vector<int16_t>({z.TriangleBoring1[1], z.TriangleBoring2[1], z.TriangleBoring3[1]}),
                  std::vector<int16_t>({1, 2, 3}));
        ASSERT_EQ(z.LinearCount, 1);
        EXPECT_EQ(std::vector<int16_t>({z.LinearBoring1[1], z.LinearBoring2[1], z.LinearSide[1]}),
                  std::vector<int16_t>({1, 3, 3}));
        EXPECT_EQ(after.size(), c.renumbers ? 116u : 117u);
        for (const auto& [p, zone] : after) {
            ASSERT_TRUE(before.count(p));
            EXPECT_EQ(zone.type, before.at(p).type) << "at " << p.first << ", " << p.second;
            EXPECT_EQ(zone.zone, before.at(p).zone) << "at " << p.first << ", " << p.second;
        }
        if (!c.renumbers) {
            ASSERT_EQ(offGrid, std::vector<int32_t>{118});
            ASSERT_EQ(before.at(c.boringFrom).type, "Constant");
            EXPECT_EQ(z.HandZoneType[118], "Constant");
            EXPECT_EQ(z.HandZone[118], patternBoring(c.boringFrom));
            EXPECT_NE(patternBoring(c.boringFrom), 1) << "the default boring would pass unseen";
        }
        closeEditors();

        // one element group: every element of the new net in group 1
        const auto slab = kalfiles::readSlabProperties((header.parent_path() / "SPRUNG.P21").string(), newNE);
        EXPECT_EQ(slab.groups.size(), 1u);
        ASSERT_EQ(slab.elementGroup.size(), size_t(newNE));
        for (int16_t g : slab.elementGroup) EXPECT_EQ(g, 1);
    }
}

// The correction list after a net change names each data kind as its item of
// the main window's menu reads (a wall plate's slab properties as its menu has them).
TEST_F(NetChangeZones, CorrectionListNamesTheKindsAsTheMenuDoes) {
    struct Case {
        const char* folder;
        const char* header;
        bool byTable = false;  // no node tools for a plane frame: the last node deleted in the node table
    };
    // the wall plate after the slab floor: its menu keeps the slab floor's caption
    for (const Case& c : {Case{"slab_floor", "FLOOR.PO1"}, Case{"wall_plate", "WALL.PO1"},
                          Case{"sprung_raft", "SPRUNG.PO1"}, Case{"plane_frame", "FRAME.PO1", true}}) {
        SCOPED_TRACE(c.folder);
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) delete s;
        const fs::path header = copyExample(c.folder, c.header);
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        // the captions of the checked data items, as the menu shows them
        std::set<std::string> captions;
        const KalTBar::Menu& m = *window_->mainMenu();
        for (int i = 1; i <= m.count(); ++i) {
            const std::string key = m.MenuItemKey(i).toStdString();
            if (!G::CheckedMenus.count(key) || key == "mnuNet") continue;
            captions.insert(ClsKalder::TextFromMenu(m.entryAction(i)->text().toStdString()));
        }
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        const int32_t nodes = G::Nk;
        if (c.byTable) {
            // first the elements at the last node, then the node
            user_->then("FrmGridInput", [nodes](QWidget* w) {
                auto* d = qobject_cast<FrmGridInput*>(w);
                ASSERT_NE(d, nullptr);
                FlexGrid g(d->GrdInput);
                ASSERT_EQ(g.rows() - 1, G::NE);  // a row an element
                int deleted = 0;
                for (int r = g.rows() - 1; r >= 1; --r)
                    for (int k = 1; k < g.cols(); ++k)
                        if (g.text(r, k).trimmed() == QString::number(nodes)) {
                            g.setCurrent(r, 1);
                            d->cmdDelete->click();
                            ++deleted;
                            break;
                        }
                ASSERT_GT(deleted, 0);
                d->cmdOK->click();
                EXPECT_FALSE(d->isVisible()) << "the table refused OK";
            });
            click(*e, "Mnutable(5)");
            EXPECT_TRUE(user_->script.empty()) << user_->all();
            user_->then("FrmGridInput", [](QWidget* w) {
                auto* d = qobject_cast<FrmGridInput*>(w);
                ASSERT_NE(d, nullptr);
                FlexGrid g(d->GrdInput);
                const int rows = g.rows();
                ASSERT_EQ(rows - 1, G::Nk);  // a row a node
                g.setCurrent(rows - 1, 1);
                ASSERT_TRUE(d->cmdDelete->isEnabled());
                d->cmdDelete->click();
                EXPECT_EQ(g.rows(), rows - 1);
                d->cmdOK->click();
                EXPECT_FALSE(d->isVisible()) << "the table refused OK";
            });
            click(*e, "Mnutable(4)");
            EXPECT_TRUE(user_->script.empty()) << user_->all();
        } else {
            click(*e, "mnuNodeMark");
            mouse(*e, G::XGriD[1], G::YGriD[1]);
            click(*e, "mnuEditNode(0)");
        }
        ASSERT_EQ(G::Nk, nodes - 1) << user_->all();
        std::vector<std::string> offered;
        chooseCorrections({}, &offered);
        closeEditors();
        ASSERT_FALSE(offered.empty()) << user_->all();
        for (const std::string& o : offered) EXPECT_TRUE(captions.count(o)) << "'" << o << "' is no menu caption";
    }
}

// A project with one boring: the zones cannot be defined, yet the zone file is
// written again for the new net, so that it is read back whole (not in the
// layout of the old net) and every node keeps its single boring.
TEST_F(NetChangeZones, OneBoringZoneFileFollowsTheNewNet) {
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
    const fs::path bau = header.parent_path() / "SPRUNG.BAU";
    {
        auto content = kalfiles::readBoringFile(bau.string());
        ASSERT_EQ(content.Data.Borings.size(), 2u);
        content.Data.Borings.resize(1);
        kalfiles::writeBoringFile(bau.string(), content.Data);
    }
    fs::remove(header.parent_path() / "SPRUNG.P41");
    open(header);
    ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
    // the zone file written by the boring-zone editor: every node by hand on boring 1
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(G::BoringZones.NB, 1);
    G::BoringZones.ZoneMethod = 3;
    click(*e, "mnuFileSave");
    closeEditors();
    const fs::path p41 = header.parent_path() / "SPRUNG.P41";
    ASSERT_TRUE(fs::exists(p41)) << user_->all();
    const auto written = fs::last_write_time(p41);

    e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    click(*e, "mnuNodeMark");
    mouse(*e, 0, 0);
    click(*e, "mnuEditNode(0)");
    ASSERT_EQ(G::Nk, 116) << user_->all();
    chooseCorrections({"مناطق الجسات"}, nullptr);
    closeEditors();
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_NE(fs::last_write_time(p41), written) << "the zone file is written for the new net";

    // the file read as written for the new net
    const auto d = kalfiles::readBoringZones(p41.string(), 116, 1);
    EXPECT_EQ(d.ZoneMethod, 3);
    ASSERT_EQ(d.HandZone.size(), 116u);
    for (size_t j = 0; j < 116; ++j) {
        EXPECT_EQ(d.HandZoneType[j], "Constant") << j + 1;
        EXPECT_EQ(d.HandZone[j], 1) << j + 1;
        EXPECT_EQ(d.InterpolationZoneType[j], "") << j + 1;
    }
}

// Two borings at one place: opening the boring zones tells so, naming the
// boring file and both borings; the zones are left as they were.
TEST_F(NetChangeZones, BoringsAtOnePlaceNamedWithTheirFile) {
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1");
    const fs::path bau = header.parent_path() / "SPRUNG.BAU";
    {
        auto content = kalfiles::readBoringFile(bau.string());
        ASSERT_EQ(content.Data.Borings.size(), 2u);
        content.Data.Borings[1].BoringX = content.Data.Borings[0].BoringX;
        content.Data.Borings[1].BoringY = content.Data.Borings[0].BoringY;
        kalfiles::writeBoringFile(bau.string(), content.Data);
    }
    const std::string p41 = (header.parent_path() / "SPRUNG.P41").string();
    const std::string before = [&] {
        std::ifstream in(p41, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    open(header);
    ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
    user_->texts.clear();
    NetEditorWindow* e = openEditor("mnuArrangementOfBoring");
    ASSERT_NE(e, nullptr) << user_->all();
    std::string told;
    for (const std::string& t : user_->texts)
        if (t.find("من فضلك راجع إحداثيات الجسة س، ص!") != std::string::npos) told = t;
    ASSERT_FALSE(told.empty()) << user_->all();
    EXPECT_NE(told.find(bau.string()), std::string::npos) << told;
    EXPECT_NE(told.find("الجسة 1"), std::string::npos) << told;
    EXPECT_NE(told.find("الجسة 2"), std::string::npos) << told;
    closeEditors();
    std::ifstream in(p41, std::ios::binary);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == before)
        << "the zone file stays as it was";
}

// The slab origin moved in the element-group editor: closing it asks whether
// the zones shall be defined again; Ignore leaves the zone file, Fix writes it
// again, unless the boring file cannot be read (then nothing more happens).
// Moved and back to the same values, nothing is asked. A slab floor and a
// plane frame never ask, with a boring-zone file present and the origin moved.
TEST_F(NetChangeZones, OriginMessageOnlyWhenTheOriginReallyMoved) {
    struct Case {
        const char* folder;
        const char* header;
        const char* proda;
        std::vector<float> origins;  // Xo entered one after another (yo and Beta stay)
        bool asked;
        bool fix = false;             // the form answered Fix, else Ignore
        bool boringsGone = false;     // the boring file removed before the editor closes
        bool written = false;         // the zone file written again
    };
    const std::vector<Case> cases = {
        {"sprung_raft", "SPRUNG.PO1", "SPRUNG", {3.5f}, true},
        {"sprung_raft", "SPRUNG.PO1", "SPRUNG", {3.5f}, true, true, false, true},
        {"sprung_raft", "SPRUNG.PO1", "SPRUNG", {3.5f}, true, true, true, false},
        {"sprung_raft", "SPRUNG.PO1", "SPRUNG", {3.5f, -1}, false},  // -1: back to the value at opening
        {"slab_floor", "FLOOR.PO1", "FLOOR", {3.5f}, false},
        {"plane_frame", "FRAME.PO1", "FRAME", {3.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + (c.origins.size() > 1 ? " moved and back" : " moved") +
                     (c.fix ? " Fix" : "") + (c.boringsGone ? " without borings" : ""));
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) delete s;
        fs::remove_all(root_ / c.folder);
        const fs::path header = copyExample(c.folder, c.header);
        for (const char* ext : {".P41", ".BAU"})
            if (!fs::exists(header.parent_path() / (std::string(c.proda) + ext)))
                fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "examples/sprung_raft" / (std::string("SPRUNG") + ext),
                              header.parent_path() / (std::string(c.proda) + ext));
        open(header);
        ASSERT_EQ(G::Proda, c.proda) << user_->all();
        // the boring-zone menu ticked even where the method has no zones: the method alone keeps the question away
        if (!G::CheckedMenus.count("mnuArrangementOfBoring")) G::CheckMenu("mnuArrangementOfBoring");
        ASSERT_TRUE(G::CheckedMenus.count("mnuArrangementOfBoring"));
        const std::string p41 = (header.parent_path() / (std::string(c.proda) + ".P41")).string();
        const auto stamp = fs::last_write_time(p41);
        NetEditorWindow* e = openEditor("mnuMatrial");
        ASSERT_NE(e, nullptr) << user_->all();
        const float xo = G::Xo;
        user_->seen.clear();
        // the origin comes with the groups of another file opened in the editor
        // (File > Open; the editor offers no origin entry of its own)
        const std::string p21 = (header.parent_path() / (std::string(c.proda) + ".P21")).string();
        if (!fs::exists(p21)) click(*e, "mnuFileSave");  // the default groups saved: a file to start from
        ASSERT_TRUE(fs::exists(p21)) << user_->all();
        for (size_t i = 0; i < c.origins.size(); ++i) {
            const float value = c.origins[i] == -1 ? xo : c.origins[i];
            const fs::path other = header.parent_path() / ("other" + std::to_string(i));
            fs::create_directories(other);
            const std::string otherP21 = (other / (std::string(c.proda) + ".P21")).string();
            kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21, G::NE);
            d.Xo = value;
            kalfiles::writeSlabProperties(otherP21, d);
            if (i > 0)  // the groups of the first file are not saved into the project
                user_->then("QMessageBox", [](QWidget* w) {
                    qobject_cast<QMessageBox*>(w)->button(QMessageBox::No)->click();
                });
            user_->then("QFileDialog", [otherP21](QWidget* w) {
                auto* f = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(f, nullptr);
                if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(QString::fromStdString(otherP21));
                static_cast<QDialog*>(f)->accept();
            });
            click(*e, "mnuFileOpen");
            EXPECT_TRUE(user_->script.empty()) << user_->all();
        }
        EXPECT_FLOAT_EQ(G::Xo, c.origins.size() > 1 ? xo : 3.5f);
        user_->script.clear();
        if (c.fix)
            user_->then("FrmOutofDataMsg", [](QWidget* w) {
                auto* m = dynamic_cast<FrmOutofDataMsg*>(w);
                ASSERT_NE(m, nullptr);
                m->cmdFix->click();
            });
        if (c.boringsGone) fs::remove(header.parent_path() / (std::string(c.proda) + ".BAU"));
        closeEditors();
        EXPECT_TRUE(user_->script.empty()) << user_->all();
        EXPECT_EQ(user_->saw("FrmOutofDataMsg"), c.asked) << user_->all();
        EXPECT_EQ(fs::last_write_time(p41) != stamp, c.written) << user_->all();
    }
}

}  // namespace

namespace {

// Element groups in a checkerboard of the unit squares of the example net
// (a pattern no default reproduces): group 1 or 2 by the square a point lies in.
int16_t squareGroup(double x, double y) {
    return int16_t(1 + (int(std::floor(x)) + int(std::floor(y))) % 2);
}
// Centre of element m of the net in memory (mean of its corners).
std::pair<double, double> centreOf(int32_t m) {
    const FElementType& el = G::FElement[m];
    const int n = el.Type == ElementType::QuadrilateralElement ? 4 : 3;
    double x = 0, y = 0;
    for (int i = 1; i <= n; ++i) x += G::XGriD[el.Node[i]], y += G::YGriD[el.Node[i]];
    return {x / n, y / n};
}
// A menu entry as a user clicks it: only while it is shown and enabled.
void clickReachable(NetEditorWindow& e, const std::string& key) {
    KalTBar::MenuItem* it = e.item(key);
    ASSERT_NE(it, nullptr) << key;
    ASSERT_TRUE(it->Visible() && it->Enabled()) << key;
    e.menu()->entryAction(e.menu()->MenuItemIndex(QString::fromStdString(key)))->trigger();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Two element groups, the net changed by a node inserted inside a square:
// closing the net editor with the slab properties ticked gives every element
// of the new net the group of the old element under its centre (the new
// triangles that of the square they split), written to ".P21" and shown by
// the element-group editor after the project is opened again; the groups'
// values and the slab's origin stay.
TEST_F(NetChangeZones, SeveralElementGroupsFollowTheirSquares) {
    const fs::path header = copyExample("sprung_raft", "SPRUNG.PO1", "groups");
    const fs::path p21 = header.parent_path() / "SPRUNG.P21";
    open(header);
    ASSERT_EQ(G::Proda, "SPRUNG") << user_->all();
    kalfiles::SlabPropertiesData slab = kalfiles::readSlabProperties(p21.string(), G::NE);
    ASSERT_FALSE(slab.groups.empty());
    // a second group, and every element in the group of its square
    slab.groups.resize(1);
    slab.groups.push_back(slab.groups[0]);
    slab.groups[1].thickness = slab.groups[0].thickness * 2;
    slab.elementGroup.assign(size_t(G::NE), 1);
    for (int32_t m = 1; m <= G::NE; ++m) {
        const auto [x, y] = centreOf(m);
        slab.elementGroup[size_t(m - 1)] = squareGroup(x, y);
    }
    kalfiles::writeSlabProperties(p21.string(), slab);
    window_->CloseProject(false);
    settle();
    open(header);

    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t elements = G::NE;
    clickReachable(*e, "mnuEditNode(1)");
    mouse(*e, 5.5, 2.5);
    ASSERT_GT(G::NE, elements) << user_->all();
    const int32_t newNE = G::NE;
    std::vector<std::pair<double, double>> centres(size_t(newNE) + 1);
    for (int32_t m = 1; m <= newNE; ++m) centres[size_t(m)] = centreOf(m);
    chooseCorrections({"خصائص الأساسات"}, nullptr);
    closeEditors();
    EXPECT_TRUE(user_->script.empty()) << user_->all();

    const auto stored = kalfiles::readSlabProperties(p21.string(), newNE);
    ASSERT_EQ(stored.elementGroup.size(), size_t(newNE));
    EXPECT_EQ(stored.groups, slab.groups);
    EXPECT_EQ(stored.Xo, slab.Xo);
    EXPECT_EQ(stored.yo, slab.yo);
    EXPECT_EQ(stored.Beta, slab.Beta);
    EXPECT_EQ(stored.SlabUnitWeight, slab.SlabUnitWeight);
    int inSplitSquare = 0;
    for (int32_t m = 1; m <= newNE; ++m) {
        const auto [x, y] = centres[size_t(m)];
        EXPECT_EQ(stored.elementGroup[size_t(m - 1)], squareGroup(x, y)) << "element " << m << " at " << x << ", " << y;
        if (x > 5 && x < 6 && y > 2 && y < 3) ++inSplitSquare;
    }
    EXPECT_GE(inSplitSquare, 3) << "the square split into triangles";

    window_->CloseProject(false);
    settle();
    open(header);
    e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_EQ(G::NE, newNE);
    ASSERT_EQ(G::NElementGroup, 2);
    for (int32_t m = 1; m <= newNE; ++m) {
        const auto [x, y] = centreOf(m);
        EXPECT_EQ(G::ElementGroupNumber[size_t(m)], squareGroup(x, y)) << "element " << m;
    }
    closeEditors();
}

}  // namespace
