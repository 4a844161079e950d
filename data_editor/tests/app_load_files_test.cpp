// The load files of a slab, a plane frame and a wall plate through the
// program's own start-up on copies of the example projects: a value typed in
// the net editor's load table with more digits than its format shows is
// stored as typed (in kN and m); the file the editor wrote, opened in a new
// process of the program, its table confirmed without an edit and saved, is
// byte for byte the same. In SI, SI with cm, ft/in/kip and coarse formats "0".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/dialogs/frm_grid_input.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/loads/frame_loads.h"
#include "files/loads/slab_loads.h"
#include "program_common/units/bas_units.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_load_files_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::UnitSystem;

struct Family {
    UnitSystem u;
    bool coarse;  // every number format "0"
};
std::vector<Family> families() {
    const auto& all = vorna_test::unitSystems();
    return {{all[0], false}, {all[1], false}, {all[2], false}, {all[0], true}, {all[2], true}};
}
std::string nameOf(const Family& f) { return std::string(f.u.name) + (f.coarse ? " formats 0" : ""); }

// A load table and the value typed into its first row.
struct LoadTable {
    const char* folder;
    const char* header;
    const char* file;   // the load file
    const char* entry;  // the editor's table entry
    int col;            // the value's column
    const char* typed;
    std::function<double(const Family&)> perFileUnit;  // shown units per stored unit
    std::function<float(const fs::path&)> stored;      // the value in the file
};
const std::vector<LoadTable>& tables() {
    static const std::vector<LoadTable> t = {
        {"raft", "RAFT.PO1", "RAFT.PC1", "Mnutable(1)", 2, "123.4567",
         [](const Family& f) { return f.u.force1PerKilonewton; },
         [](const fs::path& p) { return kalfiles::readSlabLoads(p.string()).PointLoads.at(0).P; }},
        {"plane_frame", "FRAME.PO1", "FRAME.PCF", "Mnutable(0)", 2, "12.34567",
         [](const Family& f) { return f.u.force1PerKilonewton; },
         [](const fs::path& p) { return kalfiles::readFrameLoads(p.string()).NodalLoads.at(0).NodalForceV; }},
        {"wall_plate", "WALL.PO1", "WALL.PCW", "Mnutable(0)", 2, "12.34567",
         [](const Family& f) { return f.u.force1PerKilonewton; },
         [](const fs::path& p) {
             kalfiles::FrameLoads l;
             kalfiles::readWallLoads(p.string(), l);
             return l.NodalLoads.at(0).NodalForceV;
         }},
    };
    return t;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The run in the new process: which table, which family, which project.
constexpr const char* kAgainVariable = "VORNA_LOAD_FILES_AGAIN";

class LoadFiles : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_load_files", user_);
    }
    void TearDown() override {
        endShown(user_);
        unitSettings() = ClsKalder::DefaultUnits();
    }
    void choose(const Family& f) {
        vorna_test::chooseUnits(*window_, f.u);
        std::vector<std::pair<int, std::string>> formats;
        for (int entry = 0; entry < 16; ++entry)
            formats.emplace_back(entry, f.coarse ? "0" : NumberFormats::defaults().format[static_cast<size_t>(entry)]);
        vorna_test::chooseNumberFormats(*window_, formats);
    }
    // The loads editor of the project opened, the table's entry clicked and
    // answered by `act` (which ends with OK), the editor saved and closed.
    void throughTable(const fs::path& header, const LoadTable& t, std::function<void(FrmGridInput*)> act) {
        open(header);
        ASSERT_FALSE(G::Proda.empty()) << user_->all();
        NetEditorWindow* e = openEditor("mnuLoads");
        ASSERT_NE(e, nullptr) << user_->all();
        bool opened = false;
        user_->then("FrmGridInput", [&](QWidget* w) {
            auto* d = qobject_cast<FrmGridInput*>(w);
            ASSERT_NE(d, nullptr);
            opened = true;
            act(d);
        });
        click(*e, t.entry);
        EXPECT_TRUE(opened) << t.entry << "\n" << user_->all();
        user_->script.clear();
        click(*e, "mnuFileSave");
        closeEditors();
        window_->CloseProject(false);
        settle();
    }
    std::unique_ptr<User> user_;
};

void typeInto(FrmGridInput* d, int r, int c, const QString& text) {
    FlexGrid(d->GrdInput).setCurrent(r, c);
    QTest::keyClick(d->GrdInput, text.at(0).toLatin1());
    QTest::keyClicks(d->txtInput, text.mid(1));
    QTest::keyClick(d->txtInput, Qt::Key_Return);
}

TEST_F(LoadFiles, ATypedLoadIsStoredAsTypedAndANewProcessSavesTheFileUnchanged) {
    if (qEnvironmentVariableIsSet(kAgainVariable)) GTEST_SKIP() << "the run of the new process";
    const auto all = families();
    for (size_t fi = 0; fi < all.size(); ++fi) {
        const Family& f = all[fi];
        choose(f);
        for (size_t ti = 0; ti < tables().size(); ++ti) {
            const LoadTable& t = tables()[ti];
            SCOPED_TRACE(std::string(t.file) + " in " + nameOf(f));
            const fs::path header = copyExample(t.folder, t.header, "typed" + std::to_string(fi) + "_" + t.folder);
            const fs::path file = header.parent_path() / t.file;
            std::string heading;
            ASSERT_NO_FATAL_FAILURE(throughTable(header, t, [&](FrmGridInput* d) {
                ASSERT_GT(FlexGrid(d->GrdInput).rows(), 1);
                heading = vorna_test::plain(FlexGrid(d->GrdInput).text(0, t.col));
                typeInto(d, 1, t.col, t.typed);
                d->cmdOK->click();
            }));
            const double expected = std::stod(t.typed) / t.perFileUnit(f);
            EXPECT_NEAR(t.stored(file), expected, 5e-7 * std::fabs(expected)) << "stored as typed in " << heading;
            const std::string written = bytesOf(file);

            // a new process of the program: the table confirmed untouched, saved
            QProcess again;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kAgainVariable, QString::fromStdString(header.string() + "\n" + std::to_string(fi) + "\n" +
                                                              std::to_string(ti)));
            again.setProcessEnvironment(env);
            again.setProcessChannelMode(QProcess::MergedChannels);
            again.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LoadFiles.*AgainInANewProcess*"});
            ASSERT_TRUE(again.waitForStarted());
            again.waitForFinished(-1);
            const std::string out = again.readAll().toStdString();
            ASSERT_EQ(again.exitStatus(), QProcess::NormalExit) << out;
            ASSERT_EQ(again.exitCode(), 0) << out;
            EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
            EXPECT_TRUE(bytesOf(file) == written) << "the file saved unedited by the new process differs";
            EXPECT_NEAR(t.stored(file), expected, 5e-7 * std::fabs(expected));
        }
    }
    for (const std::string& s : user_->texts) EXPECT_TRUE(s.empty()) << "a message: " << s << "\n" << user_->all();
}

// Run only as the new process of the test above.
TEST_F(LoadFiles, TheTableConfirmedUntouchedAgainInANewProcess) {
    if (!qEnvironmentVariableIsSet(kAgainVariable)) GTEST_SKIP() << "run by the test above";
    std::istringstream in(qEnvironmentVariable(kAgainVariable).toStdString());
    std::string header, fi, ti;
    std::getline(in, header);
    std::getline(in, fi);
    std::getline(in, ti);
    const Family f = families().at(std::stoul(fi));
    const LoadTable& t = tables().at(std::stoul(ti));
    choose(f);
    bool shown = false;
    ASSERT_NO_FATAL_FAILURE(throughTable(header, t, [&](FrmGridInput* d) {
        shown = FlexGrid(d->GrdInput).rows() > 1 && !FlexGrid(d->GrdInput).text(1, t.col).isEmpty();
        d->cmdOK->click();
    }));
    EXPECT_TRUE(shown) << "the typed load shown";
    for (const std::string& s : user_->texts) EXPECT_TRUE(s.empty()) << "a message: " << s << "\n" << user_->all();
}

}  // namespace
