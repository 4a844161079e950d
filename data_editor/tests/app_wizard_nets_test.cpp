// The FE-net wizard through the program's own start-up, as a user runs it
// from the net editor's File New: every generation type of every regular
// border is saved, read back by the net reader when the project is opened
// again and calculated by the solver; the mesh input the wizard saved is read
// back when the project is opened in a new start and a save without an edit
// leaves it byte-identical.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "data_editor/tests/support/unit_systems.h"
#include "files/codecs/fe_net_file.h"
#include "files/loads/slab_loads.h"
#include "mesh/core/mesh_types.h"
#include "mesh/forms/frm_wizard.h"
#include "program_common/units/bas_units.h"
#include "testing/file_bytes.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_wizard_nets_test"); }

using User = vorna_test::ScriptedUser;

std::string bytes(const fs::path& p) { return vorna_test::readAll(p); }

// A border of the wizard: its button, its dimensions in metres, the centre of
// the slab and a radius at which loads lie on the slab.
struct Border {
    const char* name;
    int button;
    double dim1, dim2;
    int types;  // generation types offered
    double cx, cy, loadRadius;
};
const Border kBorders[] = {
    {"square", 1, 12, 0, 6, 6, 6, 3},
    {"rectangle", 2, 12, 8, 6, 6, 4, 2.5},
    {"circle", 3, 12, 0, 8, 6, 6, 3},
    {"ring", 4, 12, 4, 8, 6, 6, 4},
};

class WizardNets : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_wizard_nets", user_);
    }
    void TearDown() override { endShown(user_); }
    // The program ended and started again: nothing of the project stays in memory.
    void restart() {
        closeSubWindows();
        window_.reset();
        settle();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::Nk = G::NE = 0;
        G::XGriD.assign(1, 0), G::YGriD.assign(1, 0);
        G::FElement.assign(1, FElementType{});
        G::MeshInput = {};
        vmesh::MeshWork() = vmesh::MeshWorkArrays{};
        unitSettings() = ClsKalder::DefaultUnits();
        numberFormats() = NumberFormats::defaults();
        startProgram();
        showWindow();
    }
    // The wizard run from the net editor's File New on the border, generation
    // type `type`; `settings` fills the last page.
    void runWizard(NetEditorWindow& e, const Border& b, int type, double f,
                   std::function<void(frmWizard*)> settings = {}) {
        bool shown = false;
        user_->then("frmWizard", [&](QWidget* w) {
            auto* d = qobject_cast<frmWizard*>(w);
            ASSERT_NE(d, nullptr);
            shown = true;
            d->OptSlabType[b.button]->click();
            d->TxtSlabDimension[0]->setText(QString::number(b.dim1 * f, 'g', 10));
            if (b.dim2 > 0) d->TxtSlabDimension[1]->setText(QString::number(b.dim2 * f, 'g', 10));
            d->cmdNav[3]->click();
            d->OptType[b.button - 1][type]->click();
            d->cmdNav[3]->click();
            if (settings) settings(d);
            d->cmdNav[4]->click();
        });
        click(e, "mnuFileNew");
        EXPECT_TRUE(shown) << user_->all();
        user_->script.clear();
    }
    int calculate(const fs::path& header) {
        fs::create_directories(root_ / "solver_settings");
        const fs::path log = header.parent_path() / "solver.log";
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                                (root_ / "solver_settings").string() + "' '" + VORNASOLVER + "' --calculate-all '" +
                                header.string() + "' >'" + log.string() + "' 2>&1";
        return std::system(cmd.c_str());
    }
    std::unique_ptr<User> user_;
};

// Four column loads around the centre of the slab at the given radius.
void loadsOn(const fs::path& pc1, const Border& b) {
    kalfiles::SlabLoads loads = kalfiles::readSlabLoads(pc1.string());
    loads.PointLoads.clear();
    for (int k = 0; k < 4; ++k) {
        kalfiles::PointLoad p;
        p.P = 1000;
        p.X = static_cast<float>(b.cx + b.loadRadius * std::cos(k * M_PI / 2));
        p.Y = static_cast<float>(b.cy + b.loadRadius * std::sin(k * M_PI / 2));
        loads.PointLoads.push_back(p);
    }
    kalfiles::writeSlabLoads(pc1.string(), loads);
}

double signedArea(const kalfiles::FeNetData& n, const FElementType& e) {
    const int c = static_cast<int>(e.Type);
    double a = 0;
    for (int k = 1; k <= c; ++k) {
        const SinglePoint& p = n.nodes[static_cast<size_t>(e.Node[k] - 1)];
        const SinglePoint& q = n.nodes[static_cast<size_t>(e.Node[k % c + 1] - 1)];
        a += double(p.X) * q.Y - double(q.X) * p.Y;
    }
    return a / 2;
}

}  // namespace

// Every generation type of every regular border: the net saved by the net
// editor turns every element one way and covers the slab's area, the project
// opened in a new start has that net (the reader takes it, no message), and
// the solver calculates it.
TEST_F(WizardNets, EveryTypeOfEveryBorderIsReadBackAndCalculated) {
    for (const Border& b : kBorders) {
        for (int type = 0; type < b.types; ++type) {
            SCOPED_TRACE(std::string(b.name) + ", type " + std::to_string(type));
            const std::string folder = std::string(b.name) + "_" + std::to_string(type);
            const fs::path header = copyExample("raft", "RAFT.PO1", folder);
            open(header);
            ASSERT_EQ(G::Proda, "RAFT") << user_->all();
            NetEditorWindow* e = openEditor("mnuNet");
            ASSERT_NE(e, nullptr) << user_->all();
            runWizard(*e, b, type, 1.0);
            ASSERT_GT(G::NE, 0) << user_->all();
            const int32_t nk = G::Nk, ne = G::NE;
            click(*e, "mnuFileSave");
            EXPECT_FALSE(G::NetChanged) << user_->all();
            closeEditors();

            const kalfiles::FeNetData net = kalfiles::readFeNet((header.parent_path() / "RAFT.PL6").string());
            ASSERT_EQ(net.elements.size(), static_cast<size_t>(ne));
            double area = 0;
            int clockwise = 0;
            for (const FElementType& el : net.elements) {
                const double a = signedArea(net, el);
                area += a;
                clockwise += a < 0;
            }
            EXPECT_EQ(clockwise, 0);
            const double exact = b.button == 1   ? b.dim1 * b.dim1
                                 : b.button == 2 ? b.dim1 * b.dim2
                                 : b.button == 3 ? M_PI * b.dim1 * b.dim1 / 4
                                                 : M_PI * (b.dim1 * b.dim1 - b.dim2 * b.dim2) / 4;
            // polygonal circles fall short of the circle by their segments
            EXPECT_NEAR(area, exact, b.button <= 2 ? 1e-3 : 0.05 * exact);

            user_->texts.clear();
            restart();
            open(header);
            ASSERT_EQ(G::Proda, "RAFT");
            EXPECT_EQ(G::Nk, nk) << user_->all();
            EXPECT_EQ(G::NE, ne) << user_->all();
            EXPECT_TRUE(window_->isChecked("mnuNet"));
            for (const std::string& t : user_->texts) EXPECT_EQ(t.find("RAFT.PL6"), std::string::npos) << t;

            loadsOn(header.parent_path() / "RAFT.PC1", b);
            EXPECT_EQ(calculate(header), 0) << bytes(header.parent_path() / "solver.log");
            EXPECT_TRUE(fs::exists(header.parent_path() / "RAFT.PH1"));
        }
    }
}

// The wizard's mesh input (rectangle border, Delaunay with 25 degrees,
// R 0.5 m, Rmin 0.1 m, the raster) saved with the net is read when the
// project is opened after a new start, in every unit: the refinement window
// offers the settings saved, and saving the net without an edit leaves
// ".PL8" byte-identical.
TEST_F(WizardNets, MeshInputIsReadBackWhenTheProjectIsOpenedAfterARestart) {
    for (const vorna_test::UnitSystem& u : vorna_test::unitSystems()) {
        SCOPED_TRACE(u.name);
        const double f = u.length1PerMetre;
        auto shown = [f](double metres) { return QString::number(metres * f, 'f', 2); };
        chooseUnits(*window_, u);
        const fs::path header = copyExample("raft", "RAFT.PO1", std::string("restart_") + u.name);
        open(header);
        NetEditorWindow* e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        runWizard(*e, kBorders[1], 5, f, [&](frmWizard* d) {
            d->TxtInputData[0]->setText("25");
            d->TxtInputData[1]->setText(shown(0.5));
            d->TxtInputData[2]->setText(shown(0.1));
        });
        ASSERT_GT(G::NE, 0) << user_->all();
        click(*e, "mnuFileSave");
        closeEditors();
        const fs::path pl8 = header.parent_path() / "RAFT.PL8";
        const std::string saved = bytes(pl8);
        const kalfiles::MeshInputData input = kalfiles::readMeshInput(pl8.string());
        ASSERT_EQ(input.border.size(), 4u);
        EXPECT_EQ(input.meshGenerationType, 5);

        restart();
        chooseUnits(*window_, u);
        open(header);
        ASSERT_EQ(G::Proda, "RAFT");
        EXPECT_EQ(G::MeshInput.border.size(), 4u) << "the border is read with the project";
        e = openEditor("mnuNet");
        ASSERT_NE(e, nullptr) << user_->all();
        std::vector<std::string> offered;
        user_->then("frmGeneration", [&](QWidget* d) {
            for (int i = 0; i < 3; ++i)
                offered.push_back(d->findChild<QLineEdit*>(QString("TxtInputData%1").arg(i))->text().toStdString());
            qobject_cast<QDialog*>(d)->reject();
        });
        click(*e, "MnuRefine");
        drag(*e, {2.2, 2.2}, {5.6, 4.8});
        user_->script.clear();
        EXPECT_EQ(offered, (std::vector<std::string>{"25", shown(0.5).toStdString(), shown(0.1).toStdString()}));
        click(*e, "mnuFileSave");
        EXPECT_EQ(bytes(pl8), saved) << "a save without an edit keeps the mesh input";
        closeEditors();
        restart();
    }
}
