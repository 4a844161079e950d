// The solver started as its main starts it on a raft whose corner lifts off
// soil that carries no tension: calculate-all from the calculations bar
// removes the tension in rounds (each question answered Yes, as the dialog's
// OK); then the band solution and the results, clicked alone on the unchanged
// folder, are not refused and leave every file as calculate-all left it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <unistd.h>

#include "examples/generator/grid_net.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;

namespace {

// 10 x 10 m, 0.5 m thick, ks 20 000 kN/m3 (method 3) on a 10 x 10 net, under
// 3 000 kN at (3, 4) and 1 000 kN at (7.5, 6).
fs::path writeRaft(const fs::path& folder) {
    fs::create_directories(folder);
    const kalfiles::FeNetData net = grid_net::GridNet(10, 10, 1.0, 1.0).net();
    kalfiles::writeFeNet((folder / "WINKLER.PL6").string(), net);
    kalfiles::MethodHeaderData header;
    header.MethodNo = 3;
    kalfiles::writeMethodHeader((folder / "WINKLER.PO1").string(), header);
    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 0;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 0;
    props.groups = {{0.5f, 3e7f, 0.2f}};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties((folder / "WINKLER.P21").string(), props);
    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 50;
    boring.SettlementReduction = 1;
    boring.LimitDistance = 100;
    boring.CiiOption = 1;
    boring.CijOption = 1;
    kalfiles::Boring b;
    b.BoringX = 5;
    b.BoringY = 5;
    kalfiles::BoringLayer layer;
    layer.LayerDepth = 10;
    layer.LayerModulus1 = 2e4f;
    layer.LayerModulus2 = 6e4f;
    layer.LayerUnitWeight = 18;
    layer.LayerPoisson = 0.3f;
    layer.LayerDefinition = 1;
    b.Layers = {layer};
    boring.Borings = {b};
    boring.BoringKs = {20000};
    kalfiles::writeBoringFile((folder / "WINKLER.BAU").string(), boring);
    kalfiles::SlabLoads loads;
    loads.PointLoads = {{1, 3000.f, 3.f, 4.f}, {1, 1000.f, 7.5f, 6.f}};
    kalfiles::writeSlabLoads((folder / "WINKLER.PC1").string(), loads);
    return folder / "WINKLER.PO1";
}

std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> all;
    for (const auto& f : fs::directory_iterator(dir)) {
        std::ifstream in(f.path(), std::ios::binary);
        all[f.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
}

bool checked(frmSolver& window, int item) {
    KalTBar::Menu& m = window.menu();
    return m.MenuItemChecked(m.MenuItemIndex(QString("MnuBerechnung(%1)").arg(item)));
}

TEST(SolverRemovalAlone, TheSolutionAndTheResultsClickedAloneKeepTheRemovedState) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_removal_alone_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    const fs::path project = writeRaft(dir / "raft");
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // Messages recorded and closed, the iteration settings and every window's
    // OK ("نعم": the removal question's Yes, the check window's close) taken.
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages); });
    answer.start(20);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile(project.string());
        ASSERT_EQ(solverProject().Proda, "WINKLER");

        QAction* all = window.navBar(1).hWnd()->actions().value(0);
        ASSERT_NE(all, nullptr);
        all->trigger();
        EXPECT_TRUE(messages.empty()) << messages.front();
        ASSERT_TRUE(checked(window, solver::kCalculateAllItem));
        const auto whole = contents(project.parent_path());
        // The corner lifted: the removal set moduli of subgrade reaction to zero.
        ASSERT_TRUE(whole.count("WINKLER.PW1"));
        std::istringstream moduli(whole.at("WINKLER.PW1"));
        int lifted = 0;
        for (double k; moduli >> k;) lifted += k == 0;
        ASSERT_GT(lifted, 0);

        for (int item : {15, 21}) {
            SCOPED_TRACE("step " + std::to_string(item));
            messages.clear();
            vorna_test::clickMenuItem(window, "MnuBerechnung(" + std::to_string(item) + ")");
            EXPECT_TRUE(messages.empty()) << messages.front();
            EXPECT_TRUE(checked(window, item));
        }
        const auto after = contents(project.parent_path());
        for (const auto& [file, text] : whole) {
            ASSERT_TRUE(after.count(file)) << file << " was removed";
            EXPECT_EQ(after.at(file), text) << file;
        }
        EXPECT_EQ(after.size(), whole.size());
    }
    answer.stop();
    fs::remove_all(dir);
}

}  // namespace
