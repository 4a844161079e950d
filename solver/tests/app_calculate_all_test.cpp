// Calculate-all pressed in the solver window, started as its main starts it,
// on a copy of every example: it opens the windows of the steps the batch run
// runs, in the batch run's order, ends with every offered step checked, and
// leaves the files the batch run leaves on another copy, each with its kind and
// each deleted with the results by the project list.
#include <gtest/gtest.h>

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "common/core/cls_kalder.h"
#include "files/browser/project_list.h"
#include "platform/ui/kaltbar.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/batch_run.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

using solvertest::copyOf;
using solvertest::exampleProjects;
using solvertest::filesOf;

// Records the item of every step window as it is shown.
class StepWindowsShown : public QObject {
public:
    std::vector<int> items;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* ctx = dynamic_cast<StepContext*>(o); ctx && qobject_cast<QWidget*>(o)->isWindow())
                items.push_back(ctx->item());
        return false;
    }
};

TEST(SolverCalculateAll, TheWindowRunsTheBatchStepsInTheBatchOrderOnEveryExample) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_calculate_all_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    static int argc = 1;
    static char name[] = "vornasolverqe9";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // The step windows in the order they open; messages and the iteration
    // settings answered with OK, an ended window with its OK ("نعم").
    StepWindowsShown shown;
    app.installEventFilter(&shown);
    std::vector<int>& opened = shown.items;
    std::vector<std::string> messages;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] { solvertest::answerRunWindow(messages); });
    answer.start(10);
    const std::vector<fs::path> projects = exampleProjects();
    ASSERT_GE(projects.size(), 8u);
    {
        auto started = progshell::startProgram(app, solver::solverProgram(), {});
        ASSERT_FALSE(started.exitCode);
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        for (const fs::path& project : projects) {
            SCOPED_TRACE(project.string());
            const std::string folder = project.parent_path().filename().string();
            const fs::path batch = copyOf(project.parent_path(), dir / "batch" / folder);
            const fs::path road = copyOf(project.parent_path(), dir / "window" / folder);

            // The batch run, as "--calculate-all" runs it.
            const SolverProjectState keep = solverProject();
            StepRegistry registry;
            solver::registerProgramSteps(registry);
            std::ostringstream err;
            ASSERT_EQ(solver::runCalculateAll((batch / project.filename()).string(), registry, err), 0) << err.str();
            const auto offered = solver::offeredSteps(slabOptions(), solverProject().IsolatedSlab);
            std::vector<int> order;
            for (int k = 0; k < solver::kSeparatorItem; ++k)
                if (offered[static_cast<size_t>(k)]) order.push_back(k);
            solverProject() = keep;

            window.openProjectFile((road / project.filename()).string());
            ASSERT_EQ(solverProject().Proda, project.stem().string());
            opened.clear();
            messages.clear();
            QAction* all = window.navBar(1).hWnd()->actions().value(0);
            ASSERT_NE(all, nullptr);
            all->trigger();
            EXPECT_TRUE(messages.empty()) << messages.front();
            // A step opens its window once per slab or negative-pressure round.
            opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
            EXPECT_EQ(opened, order);
            KalTBar::Menu& m = window.menu();
            for (int k : order)
                EXPECT_TRUE(m.MenuItemChecked(m.MenuItemIndex(QString("MnuBerechnung(%1)").arg(k)))) << k;
            EXPECT_TRUE(m.MenuItemChecked(m.MenuItemIndex("MnuBerechnung(29)")));
            EXPECT_EQ(filesOf(road), filesOf(batch));
            // Every file the run leaves has a kind for the messages that name it.
            for (const std::string& f : filesOf(batch)) {
                ClsKalder::TextInf.clear();
                ClsKalder::GetTextInf((batch / f).string());
                EXPECT_FALSE(ClsKalder::TextInf.empty()) << f;
            }
            // Every file the run writes goes when the project list deletes the
            // project's results (its own and each slab's): none is left behind.
            namespace br = kalfiles::browser;
            std::set<std::string> deleted;
            for (const std::string& f : filesOf(batch)) {
                const fs::path header(f);
                std::string ext = header.extension().string();
                for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (ext != ".PO1" && ext != ".PO2") continue;
                for (br::DeleteChoice choice : {br::DeleteIntermediateResults, br::DeleteFinalResults})
                    for (const std::string& d :
                         br::deleteFiles((batch / header.stem()).string(), br::ListKind::Vorna, choice, false))
                        deleted.insert(fs::path(d).filename().string());
            }
            const std::set<std::string> input = filesOf(project.parent_path());
            for (const std::string& f : filesOf(batch)) {
                if (input.count(f)) continue;
                EXPECT_TRUE(deleted.count(f)) << f << ": left when the results are deleted";
            }
        }
    }
    answer.stop();
    app.removeEventFilter(&shown);
    fs::remove_all(dir);
}

}  // namespace
