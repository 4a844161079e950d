// What the data editor writes, it reads back, through the program's own
// start-up on copies of the example projects, in metres, centimetres,
// ft/in/kip and with every number format "0":
// - a net folded in the node table, the element table or by dragging a node
//   with the mouse is refused where it is made (the table stays open with the
//   typed rows, titled by the column and naming the row; the drag leaves the
//   node); a folded net that reaches the save is refused by the writer with
//   the reader's words, naming file and element, and nothing is written;
// - a slab boundary without a net is kept, but no empty net is stored;
// - a slab file the reader refuses keeps every value it could read, and a
//   save after an edit asks before replacing it: No keeps it byte for byte,
//   Yes writes a file a new process of the program opens without a word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/dialogs/core/dialog_common.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/slab_properties_file.h"
#include "mesh/forms/frm_wizard.h"
#include "program_common/units/bas_units.h"
#include "testing/file_bytes.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_written_read_back_test"); }

constexpr const char* kAgainVariable = "VORNA_WRITTEN_READ_BACK_AGAIN";

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

std::string bytesOf(const fs::path& p) { return vorna_test::readAll(p); }

struct Family {
    const char* name;
    size_t units;  // entry of unitSystems()
    bool coarse;   // every number format "0"
};
const Family kFamilies[] = {{"SI", 0, false}, {"cm", 1, false}, {"ftinkip", 2, false}, {"format0", 0, true}};

class WrittenReadBack : public ::testing::TestWithParam<Family>, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown(std::string("app_read_back_") + GetParam().name, user_);
        choose(GetParam());
    }
    void TearDown() override {
        G::NetChanged = false;
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
    }
    void choose(const Family& f) {
        vorna_test::chooseUnits(*window_, vorna_test::unitSystems()[f.units]);
        if (!f.coarse) return;
        std::vector<std::pair<int, std::string>> formats;
        for (int entry = 0; entry < 16; ++entry) formats.emplace_back(entry, "0");
        vorna_test::chooseNumberFormats(*window_, formats);
    }
    double perMetre() const { return vorna_test::unitSystems()[GetParam().units].length1PerMetre; }
    // A length in metres as typed in the first length unit.
    std::string typed(double metres) const {
        std::ostringstream s;
        s << metres * perMetre();
        return s.str();
    }
    // A message seen whose text has every part.
    bool told(std::initializer_list<std::string> parts) const {
        for (const auto& t : user_->texts) {
            bool all = true;
            for (const auto& p : parts) all = all && t.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }
    // The next message box whose text has `part`, answered with `button`.
    void answer(const std::string& part, QMessageBox::StandardButton button, int* asked = nullptr) {
        user_->script.push_back({[part](QWidget* w) {
                                     auto* b = qobject_cast<QMessageBox*>(w);
                                     return b && plain(b->text()).find(part) != std::string::npos;
                                 },
                                 [button, asked](QWidget* w) {
                                     if (asked) ++*asked;
                                     qobject_cast<QMessageBox*>(w)->button(button)->click();
                                 }});
    }
    std::unique_ptr<User> user_;
};

// The node table: node 2 of the raft moved to x = 3.5 m folds element 2; the
// element table: element 1 on nodes 1, 27, 2, 26 crosses itself.
TEST_P(WrittenReadBack, AFoldedNetIsRefusedInTheTables) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const fs::path pl6 = header.parent_path() / "RAFT.PL6";
    const std::string stored = bytesOf(pl6);
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const float x2 = G::XGriD.at(2);
    const auto elements = G::FElement;
    struct Edit {
        const char* entry;
        std::vector<std::pair<int, std::string>> cells;  // of row 1 or 2
        int row;
        const char* title;
        const char* fault;
    };
    const Edit edits[] = {
        {"Mnutable(4)", {{1, typed(3.5)}}, 2, "الإحداثي-س", "العنصر 2 متقاطع الأضلاع"},
        {"Mnutable(5)", {{1, "1"}, {2, "27"}, {3, "2"}, {4, "26"}}, 1, "2.العقدة", "العنصر 1 متقاطع الأضلاع"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.entry);
        user_->texts.clear();
        user_->seen.clear();
        bool stayed = false;
        std::vector<std::string> kept;
        // a look at the refusal over the table, when asked for
        if (const QByteArray shots = qgetenv("VORNA_SCREENSHOT_DIR"); !shots.isEmpty())
            user_->script.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                                     [shots, entry = std::string(edit.entry)](QWidget* w) {
                                         QApplication::processEvents();
                                         for (QWidget* top : QApplication::topLevelWidgets())
                                             if (top->isVisible() && top != w && top->inherits("FrmGridInput"))
                                                 top->grab().save(QString(shots) + "/table_" +
                                                                  QString::fromStdString(entry) + ".png");
                                         w->grab().save(QString(shots) + "/refusal_" + QString::fromStdString(entry) +
                                                        ".png");
                                         qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
                                     }});
        openedTable(*user_, *e, edit.entry, [&](FrmGridInput* d) {
            FlexGrid g(d->GrdInput);
            for (const auto& [col, text] : edit.cells) g.setText(edit.row, col, QString::fromStdString(text));
            d->cmdOK->click();
            settle();
            stayed = d->isVisible();
            for (const auto& [col, text] : edit.cells) kept.push_back(plain(FlexGrid(d->GrdInput).text(edit.row, col)));
            d->CmdCancel->click();
        });
        EXPECT_TRUE(stayed) << "the table closed on a folded net\n" << user_->all();
        for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], edit.cells[i].second) << "typed rows kept";
        EXPECT_TRUE(told({edit.fault, "الصف " + std::to_string(edit.row)})) << user_->all();
        EXPECT_NE(user_->all().find(std::string("'") + edit.title + "'"), std::string::npos)
            << "titled by the column\n" << user_->all();
        EXPECT_EQ(G::XGriD.at(2), x2);
        for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(G::FElement.at(1).Node[k], elements.at(1).Node[k]);
    }
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
    EXPECT_TRUE(bytesOf(pl6) == stored);
}

// The node table with its last two rows removed (nodes the elements name) and
// node 1 moved: the removal is refused while the table is open, naming the
// elements, and the move stays typed; the rows put back, OK takes the move.
TEST_P(WrittenReadBack, RemovedNodeRowsAreRefusedWhileTheTableIsOpen) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t nk = G::Nk;
    const float y1 = G::YGriD.at(1);
    const std::string moved = typed(G::XGriD.at(1) + 0.01);
    bool stayed = false, closed = false;
    std::string kept;
    int rowsKept = 0;
    openedTable(*user_, *e, "Mnutable(4)", [&](FrmGridInput* d) {
        FlexGrid g(d->GrdInput);
        const int rows = g.rows();
        std::vector<std::vector<QString>> last;
        for (int r = rows - 2; r < rows; ++r) {
            last.emplace_back();
            for (int c = 1; c < g.cols(); ++c) last.back().push_back(g.text(r, c));
        }
        g.setText(1, 1, QString::fromStdString(moved));
        g.setRows(rows - 2);
        d->cmdOK->click();
        settle();
        stayed = d->isVisible();
        kept = plain(FlexGrid(d->GrdInput).text(1, 1));
        rowsKept = FlexGrid(d->GrdInput).rows();
        // the rows put back: the table is taken with the move
        g.setRows(rows);
        for (int r = rows - 2, i = 0; r < rows; ++r, ++i)
            for (int c = 1; c < g.cols(); ++c) g.setText(r, c, last[i][c - 1]);
        d->cmdOK->click();
        settle();
        closed = !d->isVisible();
        if (!closed) d->CmdCancel->click();
    });
    EXPECT_TRUE(stayed) << "the table closed on removed node rows\n" << user_->all();
    EXPECT_EQ(kept, moved) << "the other edits of the table kept";
    EXPECT_EQ(rowsKept, nk + 1 - 2);
    EXPECT_TRUE(told({"بعد آخر عقدة (" + std::to_string(nk - 2) + ")"})) << user_->all();
    EXPECT_TRUE(closed) << user_->all();
    EXPECT_EQ(G::Nk, nk);
    EXPECT_NEAR(G::XGriD.at(1) * perMetre(), std::stod(moved), 1e-4 * std::max(1.0, perMetre()));
    EXPECT_EQ(G::YGriD.at(1), y1);
    G::NetChanged = false;
    closeEditors();
}

// A node dragged onto a place that folds the net stays where it was, and the user is told.
TEST_P(WrittenReadBack, ADragThatFoldsTheNetLeavesTheNode) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t node = 28;
    const float x = G::XGriD.at(node), y = G::YGriD.at(node);
    ASSERT_FLOAT_EQ(x, 1.0f);
    ASSERT_FLOAT_EQ(y, 0.5f);
    click(*e, "mnuNodeMark");
    drag(*e, {0.8, 0.3}, {1.2, 0.7});  // the node picked
    user_->texts.clear();
    drag(*e, {1.0, 0.5}, {2.6, 0.7});  // beyond its neighbours
    EXPECT_TRUE(told({"العقدة " + std::to_string(node), "لا تقبل شبكة العناصر المحددة هذا الموضع"})) << user_->all();
    EXPECT_EQ(G::XGriD.at(node), x);
    EXPECT_EQ(G::YGriD.at(node), y);
    EXPECT_FALSE(kalfiles::findNetFault([] {
        kalfiles::FeNetData n;
        for (int32_t i = 1; i <= G::Nk; ++i) n.nodes.push_back({G::XGriD[i], G::YGriD[i]});
        for (int32_t i = 1; i <= G::NE; ++i) n.elements.push_back(G::FElement[i]);
        return n;
    }()));
    // a move that folds nothing is taken
    drag(*e, {1.0, 0.5}, {1.1, 0.6});
    EXPECT_TRUE(G::NetChanged);
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged) << user_->all();
    EXPECT_NO_THROW(kalfiles::readFeNet((header.parent_path() / "RAFT.PL6").string()));
    closeEditors();
}

// A folded net that reaches the save (the editor's net in memory folded as an
// older session could leave it): the writer refuses it with the reader's
// words naming file and element, writes nothing, and closing with Yes keeps
// the window open with the changes.
TEST_P(WrittenReadBack, TheNetWriterRefusesAFoldedNet) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const fs::path pl6 = header.parent_path() / "RAFT.PL6";
    const std::string stored = bytesOf(pl6);
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    G::XGriD.at(2) = 3.5f;
    G::NetChanged = true;
    user_->texts.clear();
    click(*e, "mnuFileSave");
    EXPECT_TRUE(told({"RAFT.PL6", "العنصر 2 متقاطع الأضلاع (الشبكة مطوية)"})) << user_->all();
    EXPECT_TRUE(bytesOf(pl6) == stored) << "written over";
    EXPECT_TRUE(G::NetChanged);
    user_->texts.clear();
    answer("هل تريد حفظ التغييرات", QMessageBox::Yes);
    for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) s->close();
    settle();
    EXPECT_NE(editor(), nullptr) << "closed after a refused save";
    EXPECT_TRUE(bytesOf(pl6) == stored);
    // the fold mended, the net is saved and closes
    G::XGriD.at(2) = 0.5f;
    click(*e, "mnuFileSave");
    EXPECT_FALSE(G::NetChanged) << user_->all();
    EXPECT_NO_THROW(kalfiles::readFeNet(pl6.string()));
    G::NetChanged = false;
    closeEditors();
}

// A slab boundary drawn without a net, closed with Yes: the user is told that
// there is no net, the boundary is kept in ".PL8", no ".PL6" is stored and the
// Data menu shows no net.
TEST_P(WrittenReadBack, ABoundaryWithoutANetStoresNoNet) {
    const fs::path header = copyExample("raft", "RAFT.PO1", "no_net");
    fs::remove(header.parent_path() / "RAFT.PL6");
    fs::remove(header.parent_path() / "RAFT.PL8");
    open(header);
    int wizards = 0;
    user_->then("frmWizard", [&wizards](QWidget* w) {
        ++wizards;
        qobject_cast<frmWizard*>(w)->cmdNav[1]->click();
    });
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    ASSERT_TRUE(vorna_test::waitFor([&wizards] { return wizards == 1; })) << user_->all();
    settle();
    ASSERT_EQ(Graphik::MouseState, Graphik::kDrawMeshBoundary);
    for (auto [x, y] : {std::pair{1.0, 1.0}, {9.0, 1.0}, {9.0, 7.0}, {1.0, 7.0}}) mouse(*e, x, y);
    QTest::mouseDClick(e->view(), Qt::LeftButton, {}, pixelOf(*e, 1.0, 7.0));  // closes the outline
    settle();
    ASSERT_EQ(G::MeshInput.border.size(), 4u);
    user_->texts.clear();
    answer("هل تريد حفظ التغييرات", QMessageBox::Yes);
    closeEditors();
    EXPECT_EQ(editor(), nullptr) << user_->all();
    EXPECT_TRUE(told({"شبكة العناصر المحددة غير متاحة!"})) << user_->all();
    EXPECT_FALSE(fs::exists(header.parent_path() / "RAFT.PL6"));
    ASSERT_TRUE(fs::exists(header.parent_path() / "RAFT.PL8"));
    EXPECT_EQ(kalfiles::readMeshInput((header.parent_path() / "RAFT.PL8").string()).border.size(), 4u);
    EXPECT_EQ(G::CheckedMenus.count("mnuNet"), 0u) << "the Data menu shows no net";
}

// The slab file with a foundation depth of 12192 m, which its reader refuses.
void refuseDepth(const fs::path& p21) {
    const kalfiles::SlabPropertiesData d = kalfiles::readSlabProperties(p21.string(), 0);
    ASSERT_EQ(d.StrTypeOfFoundationDepth, "N");
    std::fstream f(p21, std::ios::in | std::ios::out | std::ios::binary);
    const float bad = 12192.0f;
    f.seekp(8 * 128);  // record 9
    f.write(reinterpret_cast<const char*>(&bad), sizeof bad);
}

TEST_P(WrittenReadBack, ARefusedSlabFileKeepsItsValuesAndIsReplacedOnlyWhenTheUserSaysSo) {
    if (qEnvironmentVariableIsSet(kAgainVariable)) GTEST_SKIP() << "the run of the new process";
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const fs::path p21 = header.parent_path() / "RAFT.P21";
    const kalfiles::SlabPropertiesData original = kalfiles::readSlabProperties(p21.string(), 0);
    ASSERT_NO_FATAL_FAILURE(refuseDepth(p21));
    const std::string damaged = bytesOf(p21);
    open(header);
    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_TRUE(told({"RAFT.P21"})) << "the refusal is told\n" << user_->all();
    ASSERT_EQ(G::NElementGroup, static_cast<int32_t>(original.groups.size()));
    EXPECT_EQ(G::GroupThickness[1], original.groups[0].thickness);
    EXPECT_EQ(G::GroupElasticModulus[1], original.groups[0].elasticModulus);
    EXPECT_EQ(G::GroupPoissonRatio[1], original.groups[0].poissonRatio);
    EXPECT_EQ(G::SlabUnitWeight, original.SlabUnitWeight);
    EXPECT_FALSE(G::NetChanged);
    // the unit weight changed in its dialog: 24 kN/m3 in the unit shown
    const double factor = dedialogs::unitFactor(3);
    user_->script.push_back({[](QWidget* w) { return w->findChild<QLineEdit*>("TxtGB") != nullptr; },
                             [factor](QWidget* w) {
                                 auto* box = w->findChild<QLineEdit*>("TxtGB");
                                 box->selectAll();
                                 std::ostringstream s;
                                 s << 24 * factor;
                                 QTest::keyClicks(box, QString::fromStdString(s.str()));
                                 for (auto* b : w->findChildren<QAbstractButton*>())
                                     if (b->objectName() == "cmdOK") return b->click();
                             }});
    click(*e, "MnuFoundation(0)");
    ASSERT_NEAR(G::SlabUnitWeight, 24.0, 1e-4) << user_->all();
    ASSERT_TRUE(G::NetChanged);
    int asked = 0;
    answer("هل تريد الكتابة فوق هذا الملف", QMessageBox::No, &asked);
    user_->texts.clear();
    click(*e, "mnuFileSave");
    EXPECT_EQ(asked, 1) << user_->all();
    EXPECT_TRUE(told({"RAFT.P21", "سيكتب الحفظ بدلا مما يحتويه الملف"})) << user_->all();
    EXPECT_TRUE(bytesOf(p21) == damaged) << "No keeps the file";
    EXPECT_TRUE(G::NetChanged);
    answer("هل تريد الكتابة فوق هذا الملف", QMessageBox::Yes, &asked);
    click(*e, "mnuFileSave");
    EXPECT_EQ(asked, 2) << user_->all();
    EXPECT_FALSE(G::NetChanged) << user_->all();
    closeEditors();
    const kalfiles::SlabPropertiesData back = kalfiles::readSlabProperties(p21.string(), G::NE);
    EXPECT_NEAR(back.SlabUnitWeight, 24.0, 1e-4);
    EXPECT_EQ(back.groups, original.groups) << "the values the reader could read are kept";
    EXPECT_EQ(back.depth, 0.0f) << "the refused depth is the editor's default";

    // a new process of the program opens the element groups without a word about the file
    QProcess again;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kAgainVariable, QString::fromStdString(header.string()));
    again.setProcessEnvironment(env);
    again.setProcessChannelMode(QProcess::MergedChannels);
    again.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=*WrittenReadBack.OpenedAgainInANewProcess/SI"});
    ASSERT_TRUE(again.waitForStarted());
    again.waitForFinished(-1);
    const std::string out = again.readAll().toStdString();
    ASSERT_EQ(again.exitStatus(), QProcess::NormalExit) << out;
    EXPECT_EQ(again.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// Run only as the new process of the test above.
TEST_P(WrittenReadBack, OpenedAgainInANewProcess) {
    if (!qEnvironmentVariableIsSet(kAgainVariable)) GTEST_SKIP() << "run by the test above";
    const fs::path header = qEnvironmentVariable(kAgainVariable).toStdString();
    open(header);
    NetEditorWindow* e = openEditor("mnuMatrial");
    ASSERT_NE(e, nullptr) << user_->all();
    EXPECT_FALSE(told({"RAFT.P21"})) << user_->all();
    EXPECT_NEAR(G::SlabUnitWeight, 24.0, 1e-4);
    EXPECT_FALSE(G::NetChanged);
    closeEditors();
}

INSTANTIATE_TEST_SUITE_P(Families, WrittenReadBack, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

// The net grown by an element and saved (the correction of the other data not
// asked for): the slab file is completed for the saved net, the new element in
// group 1, so that the solver's reader and the editor read it alike.
TEST_P(WrittenReadBack, ASavedNetCompletesTheSlabFile) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const fs::path p21 = header.parent_path() / "RAFT.P21";
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    const int32_t ne = G::NE;
    const kalfiles::SlabPropertiesData before = kalfiles::readSlabProperties(p21.string(), ne);
    // a triangle over the first element's first three corners
    FElementType t;
    t.Type = ElementType::TriangularElement;
    for (int k = 1; k <= 3; ++k) t.Node[k] = G::FElement[1].Node[k];
    G::FElement.push_back(t);
    G::NE = ne + 1;
    G::NetChanged = true;
    click(*e, "mnuFileSave");
    ASSERT_FALSE(G::NetChanged) << user_->all();
    kalfiles::SlabPropertiesData after;
    ASSERT_NO_THROW(after = kalfiles::readSlabProperties(p21.string(), ne + 1)) << "as the solver reads it";
    EXPECT_EQ(after.groups, before.groups);
    EXPECT_EQ(after.SlabUnitWeight, before.SlabUnitWeight);
    for (int32_t i = 0; i < ne; ++i) EXPECT_EQ(after.elementGroup[i], before.elementGroup[i]) << i;
    EXPECT_EQ(after.elementGroup[ne], 1);
    closeEditors();
}

}  // namespace
