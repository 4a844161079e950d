// The program as main starts it (offscreen) on the example projects: no hook
// without a default left empty, the main window's and the net editor's
// commands reach their windows and dialogs, modal dialogs driven by code.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/setting_class.h"
#include "data_editor/app/wiring.h"
#include "data_editor/tests/support/data_editor_start.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/editing/out_of_net.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/net_view/net_view.h"
#include "data_editor/shell/data_shell.h"
#include "platform/gdi/gdi.h"
#include "data_editor/shell/frm_data.h"
#include "data_editor/shell/frm_out_of_data_msg.h"
#include "common/ui/kalder_ui.h"
#include "files/boring/boring_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/support_files.h"
#include "platform/core/hook_registry.h"
#include "platform/core/paths.h"
#include "platform/core/random_file.h"
#include "platform/ui/kaltbar.h"
#include "testing/action_click.h"
#include "testing/file_bytes.h"
#include "testing/modal_dialog.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_startup_test"); }

// Closes every modal window that comes up (message boxes with their default
// answer No / Cancel, dialogs rejected) and notes its title.
class ModalDriver {
public:
    ModalDriver() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
            if (leaveFileDialogs && qobject_cast<QFileDialog*>(w)) return;  // the test answers it
            titles.insert(w->windowTitle().toStdString());
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts.insert(box->text().toStdString());
                for (auto b : {QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok})
                    if (QAbstractButton* button = box->button(b)) return button->click();
                return box->reject();
            }
            if (auto* m = dynamic_cast<FrmOutofDataMsg*>(w)) {
                outOfNet.push_back({m->LblDataOutOfRange->text().toStdString(), m->cmdFix->isEnabled()});
                return (fixOutOfNet && m->cmdFix->isEnabled() ? m->cmdFix : m->CmdIgnore)->click();
            }
            if (w->objectName() == "frmGroupList" && acceptGroupList) {
                groupLists.push_back({});
                for (auto* list : w->findChildren<QListWidget*>())
                    for (int i = 0; i < list->count(); ++i)
                        if (list->item(i)->checkState() == Qt::Checked)
                            groupLists.back().push_back(list->item(i)->text().toStdString());
                if (auto* ok = w->findChild<QPushButton*>("CmdOK")) return ok->click();
            }
            if (auto* d = qobject_cast<QDialog*>(w)) return d->reject();
            w->close();
        });
        timer_.start();
    }
    std::set<std::string> titles, texts;
    // the out-of-net messages seen (text, Fix enabled), answered Fix when asked and enabled
    std::vector<std::pair<std::string, bool>> outOfNet;
    bool fixOutOfNet = false;
    // group lists answered OK (as preselected) when asked, with their ticked entries
    bool acceptGroupList = false;
    bool leaveFileDialogs = false;  // file dialogs are answered by the test
    std::vector<std::vector<std::string>> groupLists;

private:
    QTimer timer_;
};

std::string missingText() {
    std::string s;
    for (const auto& m : plat::MissingHooks()) s += m + "\n";
    return s;
}

class Startup : public ::testing::Test, protected vorna_test::DataEditorStart {
protected:
    void SetUp() override {
        app();
        prepareStart("app_startup");
        startProgram();
    }
    void TearDown() override {
        closeSubWindows();
        DataShell::SaveFileHook = {};
        endProgram();
    }
    fs::path project(const std::string& example, const std::string& header) {
        const fs::path dir = root_ / example;
        fs::create_directories(dir);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
        return dir / header;
    }
    // The project's method header with that option flag on (1).
    static void withMethodFlag(const fs::path& header, kalfiles::MethodFlag flag) {
        kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(header.string());
        h.flags[flag] = 1;
        kalfiles::writeMethodHeader(header.string(), h);
    }
    NetEditorWindow* editor() const {
        const auto subs = window_->mdiArea()->subWindowList();
        return subs.isEmpty() ? nullptr : qobject_cast<NetEditorWindow*>(subs.front()->widget());
    }
    void closeEditor() {
        for (QMdiSubWindow* s : window_->mdiArea()->subWindowList()) s->close();
        QApplication::processEvents();
    }
    void click(NetEditorWindow& e, const std::string& key) {
        const int i = e.menu()->MenuItemIndex(QString::fromStdString(key));
        ASSERT_GT(i, 0) << key;
        emit e.menu()->Click(i);
        QApplication::processEvents();
    }
};

TEST_F(Startup, NoHookWithoutDefaultIsLeftEmpty) {
    EXPECT_TRUE(plat::MissingHooks().empty()) << missingText();
    // no project: the Data bar is off with its menu
    EXPECT_FALSE(window_->commandBar(1)->hWnd()->isEnabled());
    ModalDriver driver;
    Graphik::AdditionalLayers = {35};
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    ASSERT_EQ(G::Proda, "RAFT");
    EXPECT_TRUE(Graphik::AdditionalLayers.empty());  // none carried over from before
    EXPECT_TRUE(window_->commandBar(1)->hWnd()->isEnabled());
    vorna_test::clickMenuItem(*window_, "mnuNet");
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(plat::MissingHooks().empty()) << missingText();
    closeEditor();
}

// Closing the net editor empties the net; the next opening reads it again.
TEST_F(Startup, TheNetIsReadAgainForItsEditor) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    vorna_test::clickMenuItem(*window_, "mnuNet");
    ASSERT_NE(editor(), nullptr);
    const int32_t nodes = G::Nk;
    ASSERT_GT(nodes, 0);
    closeEditor();
    ASSERT_EQ(editor(), nullptr);
    vorna_test::clickMenuItem(*window_, "mnuNet");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(G::Nk, nodes);
    closeEditor();
}

// The plane frame's loads are read into the editor (one nodal, one member load).
TEST_F(Startup, FrameLoadsAreRead) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("plane_frame", "FRAME.PO1").string());
    ASSERT_EQ(G::MethodNo, 21);
    vorna_test::clickMenuItem(*window_, "mnuLoads");
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(window_->item("mnuBeamElement")->isEnabled());  // the frame's members
    EXPECT_EQ(Graphik::AdditionalLayers, std::vector<int32_t>{47});  // drawn under every kind
    EXPECT_EQ(BasLoad::FrameLoads.NodalLoads.size(), 1u);
    EXPECT_EQ(BasLoad::FrameLoads.MemberLoads.size(), 1u);
    EXPECT_GT(G::NEGrid, 0);  // the members the member loads are picked on
    EXPECT_FALSE(G::NetChanged);
    closeEditor();
}

// The net editor's keys that other modules handle open their dialog (each
// one closed by the driver), not the "not available" message.
TEST_F(Startup, NetEditorKeysOpenTheirDialogs) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    struct Case {
        const char* kind;
        const char* key;
    };
    const Case cases[] = {
        {"mnuNet", "Mnutable(4)"},         // node coordinates
        {"mnuNet", "Mnutable(5)"},         // element nodes
        {"mnuNet", "MnuGenerationType"},   // the mesh library's type dialog
        {"mnuNet", "MnuGridBased"},        // the raster dialog
        {"mnuMatrial", "Mnutable(0)"},     // element groups
        {"mnuMatrial", "MnuFoundation(0)"},  // unit weight
        {"mnuMatrial", "MnuFoundation(1)"},  // foundation depth
        {"mnuLoads", "Mnutable(1)"},       // point loads
        {"mnuLoads", "MnuLoadWithFormula(0)"},
        {"mnuLoads", "mnuDistributingLoad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.key);
        vorna_test::clickMenuItem(*window_, c.kind);
        NetEditorWindow* e = editor();
        ASSERT_NE(e, nullptr);
        driver.titles.clear();
        click(*e, c.key);
        EXPECT_FALSE(driver.titles.empty()) << "no dialog";
        for (const auto& t : driver.titles) EXPECT_EQ(t.find("غير متاح"), std::string::npos) << t;
        G::NetChanged = false;
        closeEditor();
    }
}

// A stored net without side flags (as the examples are written) shows every
// element side: 25 x 17 nodes, 24 x 16 elements, 24 x 17 + 16 x 25 sides.
TEST_F(Startup, TheNetViewsDrawEverySideOfAStoredNet) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    for (const char* key : {"mnuNet", "mnuLoads"}) {
        vorna_test::clickMenuItem(*window_, key);
        ASSERT_NE(editor(), nullptr) << key;
        QApplication::processEvents();
        int lines = 0;
        for (const auto& c : gdi::EnumMetaFile(Graphik::ViewMetafile))
            if (gdi::MetaFunctionName(c.function) == "LineTo") ++lines;
        EXPECT_GE(lines, 24 * 17 + 16 * 25) << key;
        G::NetChanged = false;
        closeEditor();
    }
}

// The borings are drawn in the global system: the net of a slab placed away
// from the origin is drawn at its place beside them.
TEST_F(Startup, TheBoringViewPlacesTheNetByTheSlabOrigin) {
    ModalDriver driver;
    // the second raft on the soil of two borings (that of the layered raft):
    // boring zones are offered from two borings on
    const fs::path header = project("slab_system", "RAFT2.PO1");
    fs::copy_file(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft" / "LAYERED.BAU",
                  header.parent_path() / "RAFT2.BAU", fs::copy_options::overwrite_existing);
    window_->OpenProjectFromCommand(header.string());
    ASSERT_TRUE(vorna_test::clickAction(*window_, "mnuArrangementOfBoring"));
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->dataKind(), 6);
    ASSERT_GT(G::Xo, 6.f) << "the second raft lies beside the first";
    ASSERT_GT(G::Nk, 1);
    float xMin = G::XGriD[1], xMax = xMin;
    for (int32_t i = 2; i <= G::Nk; ++i) xMin = std::min(xMin, G::XGriD[i]), xMax = std::max(xMax, G::XGriD[i]);
    // no angle: the net spans [Xo + xMin, Xo + xMax] in the view
    EXPECT_GE(Graphik::ViewExtents.Xmax, G::Xo + xMax - 0.01f);
    EXPECT_FLOAT_EQ(VORNAGraphicClass::Xo, G::Xo);
    closeEditor();
}

// The boring zones open on a project with borings and a ".P41"; the soil-bound
// commands refuse a project without soil data.
TEST_F(Startup, BoringZonesAndTheirGuards) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("iterated_raft", "ITERATED.PO1").string());
    ASSERT_TRUE(window_->isChecked("mnuSoil"));
    driver.texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuArrangementOfBoring");
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->dataKind(), 6);
    EXPECT_GE(G::BoringZones.NB, 2);
    for (const auto& t : driver.texts) EXPECT_EQ(t.find("غير متاح"), std::string::npos) << t;
    closeEditor();

    // a plane frame has no soil: neither item is offered
    window_->OpenProjectFromCommand(project("plane_frame", "FRAME.PO1").string());
    ASSERT_FALSE(window_->isChecked("mnuSoil"));
    for (const char* key : {"mnuLimitDepth", "mnuArrangementOfBoring"})
        EXPECT_FALSE(vorna_test::actionOffered(*window_, key)) << key;

    // a raft whose method asks for the effective depth (as the method wizard
    // sets it) and whose soil data are not entered yet offers the effective
    // depth, which asks for the soil first; the boring zones wait for the borings
    const fs::path layered = project("layered_raft", "LAYERED.PO1");
    withMethodFlag(layered, kalfiles::FlagLimitDepth);
    fs::remove(layered.parent_path() / "LAYERED.BAU");
    window_->OpenProjectFromCommand(layered.string());
    ASSERT_FALSE(window_->isChecked("mnuSoil"));
    EXPECT_FALSE(vorna_test::actionOffered(*window_, "mnuArrangementOfBoring"));
    driver.texts.clear();
    ASSERT_TRUE(vorna_test::clickAction(*window_, "mnuLimitDepth"));
    QApplication::processEvents();
    EXPECT_EQ(driver.texts.count("خواص التربة غير متاحة!"), 1u);
    EXPECT_EQ(editor(), nullptr);
}

// A save in the net editor checks the kind's item of the main window; closing
// the loads editor clears the loads.
TEST_F(Startup, SavesReachTheMainWindow) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    vorna_test::clickMenuItem(*window_, "mnuLoads");
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    ASSERT_FALSE(BasLoad::SlabLoads.PointLoads.empty());
    window_->setChecked("mnuLoads", false);
    click(*e, "mnuFileSave");
    EXPECT_TRUE(window_->isChecked("mnuLoads"));
    closeEditor();
    EXPECT_TRUE(BasLoad::SlabLoads.PointLoads.empty());

    // the net written again: the Data menu keeps its check and a data item opens
    // (a slab floor, whose supports are offered)
    window_->OpenProjectFromCommand(project("slab_floor", "FLOOR.PO1").string());
    vorna_test::clickMenuItem(*window_, "mnuNet");
    ASSERT_NE(editor(), nullptr);
    window_->setChecked("mnuNet", false);
    click(*editor(), "mnuFileSave");
    EXPECT_TRUE(window_->isChecked("mnuNet"));
    closeEditor();
    driver.texts.clear();
    ASSERT_TRUE(vorna_test::clickAction(*window_, "mnuBoundaryCondition"));
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(driver.texts.count("شبكة العناصر المحددة غير متاحة!"), 0u);
    closeEditor();
}

// What the user saved of the drawing settings is read at the next start.
TEST_F(Startup, DrawingSettingsAreReadAtStartUp) {
    window_.reset();
    SettingWorkingCopy copy;
    copy.kind = SettingKind::Ordinate;
    copy.program = VORNAPrograms::VORNAData;
    Graphik::SetDefaultDrawingSettings();
    copy.value = Graphik::Settings().OrdinateValues;
    copy.n = static_cast<int32_t>(copy.value.size()) - 1;
    ASSERT_GT(copy.n, 3);
    copy.value[3] = 7.25f;
    ASSERT_TRUE(SettingClass::SaveWorkingCopy(copy));
    Graphik::SetDefaultDrawingSettings();
    ASSERT_NE(Graphik::Settings().OrdinateValues[3], 7.25f);
    window_ = DataEditorWiring::StartProgram(app(), 0);
    EXPECT_FLOAT_EQ(Graphik::Settings().OrdinateValues[3], 7.25f);
}

// Pictures of the user's road for a look (only when VORNA_SCREENSHOTS names a folder).
TEST_F(Startup, Screenshots) {
    const QByteArray folder = qgetenv("VORNA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "VORNA_SCREENSHOTS not set";
    ModalDriver driver;
    window_->resize(1400, 900);
    window_->show();
    const std::string example = qEnvironmentVariableIsSet("VORNA_SCREENSHOT_EXAMPLE")
                                    ? qgetenv("VORNA_SCREENSHOT_EXAMPLE").toStdString()
                                    : std::string("iterated_raft/ITERATED.PO1");
    const auto slash = example.find('/');
    window_->OpenProjectFromCommand(project(example.substr(0, slash), example.substr(slash + 1)).string());
    for (const char* key : {"mnuNet", "mnuLoads", "mnuArrangementOfBoring", "mnuMatrial"}) {
        if (!window_->isChecked(key) && std::string(key) != "mnuNet") continue;
        vorna_test::clickMenuItem(*window_, key);
        ASSERT_NE(editor(), nullptr) << key;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        window_->grab().save(QString::fromUtf8(folder) + "/" + key + ".png");
        click(*editor(), "mnuRedraw");
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        window_->grab().save(QString::fromUtf8(folder) + "/" + key + "_redrawn.png");
        G::NetChanged = false;
        closeEditor();
    }
}

// The pile editor's pile types and pile material open the data dialogs library's
// dialogs; node editing at the selected nodes enters its mode.
TEST_F(Startup, PileDialogsAndNodeEditing) {
    ModalDriver driver;
    window_->OpenProjectFromCommand(project("piled_raft", "PILED.PO1").string());
    ASSERT_TRUE(window_->isChecked("mnuPiles"));
    for (const char* key : {"Mnutable(0)", "Mnutable(2)"}) {
        vorna_test::clickMenuItem(*window_, "mnuPiles");
        NetEditorWindow* e = editor();
        ASSERT_NE(e, nullptr);
        driver.titles.clear();
        click(*e, key);
        EXPECT_FALSE(driver.titles.empty()) << key << ": no dialog";
        G::NetChanged = false;
        closeEditor();
    }
    vorna_test::clickMenuItem(*window_, "mnuNet");
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    click(*e, "mnuEditNode(1)");  // add nodes by click
    EXPECT_EQ(Graphik::MouseState, 9);
    G::NetChanged = false;
    closeEditor();
}

// The boring program moved a boring: the zones made for the old borings are
// to be looked at again (item unchecked, message); the ".P41" stays.
TEST_F(Startup, MovedBoringsAskForTheZonesAgain) {
    ModalDriver driver;
    const fs::path header = project("iterated_raft", "ITERATED.PO1");
    window_->OpenProjectFromCommand(header.string());
    ASSERT_TRUE(window_->isChecked("mnuArrangementOfBoring"));
    // the stand-in boring program copies a data set whose first boring lies 0.5 further in x
    const fs::path moved = root_ / "moved.BAU";
    fs::copy_file(header.parent_path() / "ITERATED.BAU", moved);
    {
        plat::RandomFile f(moved.string(), plat::RandomFile::Mode::Write);
        f.putSingle(6, f.getSingle(6) + 0.5f);
    }
    const fs::path script = root_ / "boring.sh";
    std::ofstream(script) << "#!/bin/sh\ncp '" << moved.string() << "' \"${1#/vorna.exe/}\"\n";
    fs::permissions(script, fs::perms::owner_all);
    DataShell::BoringProgramOverride = script.string();
    driver.texts.clear();
    vorna_test::clickMenuItem(*window_, "mnuSoil");
    DataShell::BoringProgramOverride.clear();
    EXPECT_EQ(driver.texts.count("خواص التربة قد تغيرت. من فضلك راجع من مناطق الجسات!"), 1u);
    EXPECT_FALSE(window_->isChecked("mnuArrangementOfBoring"));
    EXPECT_TRUE(fs::exists(header.parent_path() / "ITERATED.P41"));
}

// A slab origin changed in the element-group editor: the out-of-net message
// asks whether the boring zones are to be defined again; Ignore keeps the ".P41".
TEST_F(Startup, AnOriginChangeAsksForTheBoringZones) {
    ModalDriver driver;
    const fs::path header = project("iterated_raft", "ITERATED.PO1");
    window_->OpenProjectFromCommand(header.string());
    ASSERT_TRUE(window_->isChecked("mnuArrangementOfBoring"));
    const auto p41 = fs::last_write_time(header.parent_path() / "ITERATED.P41");
    vorna_test::clickMenuItem(*window_, "mnuMatrial");
    ASSERT_NE(editor(), nullptr);
    G::Xo += 1;
    click(*editor(), "mnuFileSave");
    driver.texts.clear();
    closeEditor();
    EXPECT_TRUE(driver.texts.empty());
    ASSERT_EQ(driver.outOfNet.size(), 1u);  // the message form, answered Ignore
    EXPECT_EQ(driver.outOfNet[0].first,
              "لقد تم تغيير نقطة إحداثيات الأصل. اختر زر التصحيح لتعديل مناطق الجسات كما يجب.");
    EXPECT_TRUE(driver.outOfNet[0].second);  // the origin message always offers Fix
    EXPECT_FALSE(ClsKalder::chooseControl);
    EXPECT_EQ(fs::last_write_time(header.parent_path() / "ITERATED.P41"), p41);

    // Fix: the zones are defined again for the moved origin and written
    driver.fixOutOfNet = true;
    vorna_test::clickMenuItem(*window_, "mnuMatrial");
    ASSERT_NE(editor(), nullptr);
    G::Xo += 1;
    click(*editor(), "mnuFileSave");
    closeEditor();
    ASSERT_EQ(driver.outOfNet.size(), 2u);
    EXPECT_TRUE(ClsKalder::chooseControl);
    EXPECT_NE(fs::last_write_time(header.parent_path() / "ITERATED.P41"), p41);
}

// The message form itself: a table case outside its data kind offers only
// Ignore; Esc answers Ignore, Enter Fix; either clears the case.
TEST_F(Startup, TheOutOfNetForm) {
    struct Case {
        int32_t outOfNet, dataKind;
        bool fixEnabled;
    };
    const Case cases[] = {{5, 2, true}, {5, 14, false}, {2, 7, true}, {2, 2, false}, {7, 9, true},
                          {9, 14, true}, {4, 1, true}, {8, 0, true}};
    for (const Case& c : cases) {
        for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
            SCOPED_TRACE(std::to_string(c.outOfNet) + " in kind " + std::to_string(c.dataKind) +
                         (key == Qt::Key_Escape ? " Esc" : " Enter"));
            OutOfNet::OutOfNetCase = c.outOfNet;
            bool enabled = !c.fixEnabled, seen = false;
            std::vector<int32_t> tables;
            QTimer::singleShot(0, [&] {
                auto* m = dynamic_cast<FrmOutofDataMsg*>(QApplication::activeModalWidget());
                ASSERT_NE(m, nullptr);
                seen = true;
                EXPECT_EQ(m->windowTitle().toStdString(), "title");
                EXPECT_EQ(m->cmdFix->text().toStdString(), "&تصحيح");
                EXPECT_EQ(m->CmdIgnore->text().toStdString(), "تجا&هل");
                EXPECT_EQ(m->LblDataOutOfRange->text().toStdString(), OutOfNet::CaseText(c.outOfNet));
                enabled = m->cmdFix->isEnabled();
                if (key == Qt::Key_Escape || !enabled) return m->CmdIgnore->click();
                m->cmdFix->click();  // the default button, as Enter
            });
            const bool fixed = OutOfNet::ShowMessage(c.dataKind, "title", [&](int32_t t) { tables.push_back(t); });
            EXPECT_TRUE(seen);
            EXPECT_EQ(enabled, c.fixEnabled);
            EXPECT_EQ(OutOfNet::OutOfNetCase, 0);
            const bool fix = key == Qt::Key_Return && c.fixEnabled;
            EXPECT_EQ(fixed, fix);
            const bool table = fix && c.outOfNet != 4 && c.outOfNet != 8;
            EXPECT_EQ(tables.size(), table ? 1u : 0u);
            if (c.outOfNet == 4 || c.outOfNet == 8) {
                EXPECT_EQ(ClsKalder::chooseControl, fix);
            }
        }
    }
}

// The boring program changed the number of borings while limit-depth data
// exist: the soil message of the form; Ignore keeps ".LDH", Fix fits its
// profile lines to the new count.
TEST_F(Startup, ChangedBoringCountFitsTheLimitDepth) {
    ModalDriver driver;
    const fs::path header = project("iterated_raft", "ITERATED.PO1");
    const fs::path dir = header.parent_path();
    window_->OpenProjectFromCommand(header.string());
    G::ReadBoringPositions();
    const int32_t nb = G::BoringZones.NB;
    ASSERT_GE(nb, 2);
    kalfiles::LimitDepthData ldh;
    ldh.Dz = 0.25;
    ldh.Cs = 0.3f;
    ldh.ProfileFlag.assign(size_t(nb), "J");
    ldh.ProfileFlag.back() = "N";
    ldh.Mode = "CertainPoint";
    ldh.X = 2.5;
    ldh.Y = 1.5;
    kalfiles::writeLimitDepth((dir / "ITERATED.LDH").string(), ldh);
    // the stand-in boring program leaves one boring less (a file the soil file's reader takes)
    const fs::path fewer = root_ / "fewer.BAU";
    {
        kalfiles::BoringData d = kalfiles::readBoringFile((dir / "ITERATED.BAU").string()).Data;
        d.Borings.pop_back();
        d.BoringKs.resize(d.Borings.size());
        d.BoringQult.resize(d.Borings.size());
        kalfiles::writeBoringFile(fewer.string(), d);
    }
    const std::string projectBau = vorna_test::readAll(dir / "ITERATED.BAU");
    const fs::path script = root_ / "boring.sh";
    std::ofstream(script) << "#!/bin/sh\ncp '" << fewer.string() << "' \"${1#/vorna.exe/}\"\n";
    fs::permissions(script, fs::perms::owner_all);
    DataShell::BoringProgramOverride = script.string();
    for (const bool fix : {false, true}) {
        SCOPED_TRACE(fix ? "Fix" : "Ignore");
        // the project's borings as before the edit
        std::ofstream(dir / "ITERATED.BAU", std::ios::binary | std::ios::trunc) << projectBau;
        window_->setChecked("mnuLimitDepth", true);
        window_->setChecked("mnuSoil", true);
        driver.outOfNet.clear();
        driver.fixOutOfNet = fix;
        vorna_test::clickMenuItem(*window_, "mnuSoil");
        ASSERT_EQ(driver.outOfNet.size(), 1u);
        EXPECT_EQ(driver.outOfNet[0].first, "لقد تم تغيير معطيات التربة. اختر زر التصحيح لتعديل العمق الفعال كما يجب.");
        EXPECT_TRUE(driver.outOfNet[0].second);
        kalfiles::LimitDepthData want = ldh;
        if (fix) want.ProfileFlag.pop_back();  // the lines of the removed last boring dropped
        EXPECT_EQ(kalfiles::readLimitDepth((dir / "ITERATED.LDH").string(), fix ? nb - 1 : nb), want);
    }
    DataShell::BoringProgramOverride.clear();
}

// The soil net dialog's help texts: the dialog's pop-up and the table's text.
TEST_F(Startup, SoilNetHelp) {
    std::string popup;
    ClsKalderUi::setHelpPopupShower([&](const QPoint&, const QString& text) { popup = text.toStdString(); });
    bool opened = false;
    int step = 0;
    QWidget* form = nullptr;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
        if (step == 0) {
            if (w->windowTitle().toStdString() != "شبكة عناصر التربة في اتجاه ع") {
                w->close();  // a message of the opening
                return;
            }
            step = 1;
            form = w;
            opened = true;
            w->findChild<QPushButton*>("cmdHelp")->click();
            step = 3;
            if (auto* d = qobject_cast<QDialog*>(form)) d->reject();
        }
    });
    poll.start();
    // the method asks for the displacements in the soil, as the method wizard sets it
    const fs::path iterated = project("iterated_raft", "ITERATED.PO1");
    withMethodFlag(iterated, kalfiles::FlagSoilDisplacements);
    window_->OpenProjectFromCommand(iterated.string());
    ASSERT_TRUE(window_->isChecked("mnuNet"));
    ASSERT_TRUE(vorna_test::clickAction(*window_, "mnuSoilNet"));
    ClsKalderUi::setHelpPopupShower({});
    EXPECT_TRUE(opened);
    EXPECT_EQ(popup, "شبكة عناصر التربة في اتجاه ع:\n\nلحساب الإزاحات، الإجهادات والانفعالات في التربة، يجب تعريف عدد ومقاس "
                     "العناصر في اتجاه-ع.\nمن أجل تفعيل خيارات مقاس العناصر غير ثابتة في اتجاه ع، يجب إزالة خيار مقاس "
                     "ثابت للعناصر المصاحب. \r\n");
}

// Save As copies the net with the project once the net's item is checked.
TEST_F(Startup, SaveAsWritesTheNet) {
    ModalDriver driver;
    driver.leaveFileDialogs = true;
    window_->OpenProjectFromCommand(project("raft", "RAFT.PO1").string());
    ASSERT_TRUE(window_->isChecked("mnuNet"));
    const fs::path target = root_ / "copy";
    fs::create_directories(target);
    // the program's own save dialog, answered as a user types the name
    vorna_test::whenShown<QFileDialog>([&](QFileDialog& d) {
        vorna_test::typeFileName(d, QString::fromStdString((target / "COPY.PO1").string()));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(vorna_test::clickAction(*window_, "mnuSaveProjectAs"));
    EXPECT_TRUE(fs::exists(target / "COPY.PO1"));
    EXPECT_TRUE(fs::exists(target / "COPY.PL6"));
}

// The net editor keeps the net it opened with in the user's folder (the
// program folder is read-only when installed); after the net is renumbered
// and saved, closing the editor carries the supports over to the new numbers.
TEST_F(Startup, NetChangeCorrectionWithAReadOnlyProgramFolder) {
    ModalDriver driver;
    driver.acceptGroupList = true;
    const fs::path prog = root_ / "prog";
    fs::create_directories(prog);
    fs::permissions(prog, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    G::ProgrDir = prog.string() + "/";
    const fs::path po1 = project("slab_floor", "FLOOR.PO1");
    window_->OpenProjectFromCommand(po1.string());
    ASSERT_EQ(G::Proda, "FLOOR");
    ASSERT_TRUE(window_->isChecked("mnuBoundaryCondition"));
    const std::string p31 = (po1.parent_path() / "FLOOR.P31").string(), pl6 = (po1.parent_path() / "FLOOR.PL6").string();
    const kalfiles::FeNetData before = kalfiles::readFeNet(pl6);
    const kalfiles::SupportFileData supports = kalfiles::readSupports(p31, kalfiles::SupportVariant::Slab);
    ASSERT_FALSE(supports.supports.empty());

    vorna_test::clickMenuItem(*window_, "mnuNet");
    NetEditorWindow* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(fs::exists(root_ / "user" / "OldFETemp.PL6"));
    EXPECT_TRUE(fs::is_empty(prog));
    // The same net numbered backwards: node i becomes Nk + 1 - i.
    const int32_t nk = G::Nk;
    std::reverse(G::XGriD.begin() + 1, G::XGriD.begin() + 1 + nk);
    std::reverse(G::YGriD.begin() + 1, G::YGriD.begin() + 1 + nk);
    for (int32_t i = 1; i <= G::NE; ++i)
        for (auto& n : G::FElement[size_t(i)].Node)
            if (n > 0) n = nk + 1 - n;
    G::NetChanged = true;
    click(*e, "mnuFileSave");
    closeEditor();
    EXPECT_EQ(editor(), nullptr);
    ASSERT_EQ(driver.groupLists.size(), 1u);
    EXPECT_NE(std::find(driver.groupLists[0].begin(), driver.groupLists[0].end(), "ركائز/ شروط حدية"),
              driver.groupLists[0].end());
    const kalfiles::SupportFileData after = kalfiles::readSupports(p31, kalfiles::SupportVariant::Slab);
    ASSERT_EQ(after.supports.size(), supports.supports.size());
    for (size_t k = 0; k < after.supports.size(); ++k)
        EXPECT_EQ(after.supports[k].node, nk + 1 - supports.supports[k].node) << k;
    EXPECT_EQ(kalfiles::readFeNet(pl6).nodes.size(), before.nodes.size());
    EXPECT_TRUE(fs::is_empty(prog));
    fs::permissions(prog, fs::perms::owner_all);
}

}  // namespace
