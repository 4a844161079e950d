// The solver started as its main starts it, on a copy of the iterated-raft
// example, in every length unit and with coarse number formats: calculate-all
// asks for the iteration settings first. The accuracy shows 0.0001 m in the
// user's length unit; confirmed as shown it stays 0.0001 m exactly, typed it
// is taken in that unit. The run is then cancelled at its first step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "analysis/progress/vorna_solver_class.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_state.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"
#include "platform/core/paths.h"
#include "testing/data_editor_settings.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

constexpr int kCentimetreEntry = 3;  // lengths

struct Case {
    const char* name;
    int length1;
    bool coarseFormats;
    const char* typed;      // typed into the accuracy box, or nullptr
    const char* shown;      // the accuracy box as it opens
    const char* option;     // the accuracy option's text
    float accuracy;         // metres, after OK
};

struct Asked {
    bool seen = false;
    std::string shown, option;
    float accuracy = 0;
    int optStart = -1;
};

Asked ask(QApplication& app, const fs::path& dir, const Case& c) {
    const fs::path settings = dir / c.name / "settings";
    fs::create_directories(settings);
    plat::setUserSettingsFolder(settings.string() + "/");
    vorna_test::setAllUnitsInDataEditor(c.length1, vorna_test::kMillimetreEntry, 0, 0);
    if (c.coarseFormats) {
        std::vector<std::pair<int, std::string>> all;
        for (int e = 0; e < vorna_test::kNumberFormatEntries; ++e) all.emplace_back(e, "0");
        EXPECT_TRUE(vorna_test::setNumberFormatsInDataEditor(all));
    }
    const fs::path folder = solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / "iterated_raft",
                                               dir / c.name / "iterated_raft");
    Asked r;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            if (r.seen) return;
            r.seen = true;
            r.shown = plain(it->txtAccuracy->text());
            r.option = plain(it->Option1->text());
            if (c.typed) it->txtAccuracy->setText(QString::fromUtf8(c.typed));
            it->cmdOk->click();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            d->reject();  // the first step's window: the run is cancelled
        }
    });
    answer.start(5);
    auto started = progshell::startProgram(app, solver::solverProgram(), {});
    EXPECT_FALSE(started.exitCode);
    if (started.window) {
        frmSolver& window = *started.window->window;
        window.setAskOnClose(false);
        window.openProjectFile((folder / "ITERATED.PO1").string());
        vorna_test::clickMenuItem(window, "MnuBerechnung(29)");
        r.accuracy = static_cast<float>(iterationSettings().Accuracy);
        r.optStart = static_cast<int>(iterationSettings().OptStart);
    }
    answer.stop();
    return r;
}

TEST(SolverIterationSettings, TheAccuracyShowsInTheLengthUnitAndKeepsItsValueUntilTyped) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_iteration_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "store").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    const std::string userBefore = plat::userSettingsFolder();
    const Case cases[] = {
        {"si", 0, false, nullptr, "0.0001", "الدقة  [م]", 0.0001f},
        {"si_format0", 0, true, nullptr, "0.0001", "الدقة  [م]", 0.0001f},
        {"si_cm", kCentimetreEntry, false, nullptr, "0.01", "الدقة  [سم]", 0.0001f},
        {"si_cm_typed", kCentimetreEntry, false, "0.05", "0.01", "الدقة  [سم]", 0.0005f},
        {"mm", vorna_test::kMillimetreEntry, false, nullptr, "0.1", "الدقة  [مم]", 0.0001f},
        // 0.0001 m = 0.000328084 ft; read back from that text it would be 1.0000000475E-04 m
        {"ft", vorna_test::kFootEntry, false, nullptr, "0.000328084", "الدقة  [قدم]", 0.0001f},
        {"in_format0", vorna_test::kInchEntry, true, nullptr, "0.003937008", "الدقة  [بوصة]", 0.0001f},
        {"ft_typed", vorna_test::kFootEntry, false, "0.01", "0.000328084", "الدقة  [قدم]", 0.003048f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Asked r = ask(app, dir, c);
        ASSERT_TRUE(r.seen) << "calculate-all asks for the iteration settings";
        EXPECT_EQ(r.shown, c.shown);
        EXPECT_EQ(r.option, c.option);
        EXPECT_EQ(r.optStart, 5);
        if (c.typed) EXPECT_FLOAT_EQ(r.accuracy, c.accuracy);
        else EXPECT_EQ(r.accuracy, c.accuracy);  // exactly the value, not its text read back
    }
    plat::setUserSettingsFolder(userBefore);
    fs::remove_all(dir);
}

}  // namespace
