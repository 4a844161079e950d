// The solver started as its main starts it, on a fresh copy of every example:
// every offered step that reads what an earlier step writes, clicked alone
// first, is refused with one Arabic message naming the step, the file of the
// project it misses and the step to run first; it is not marked done and no
// file of the project changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/core/step_registry.h"
#include "solver/gui/frm_solver.h"
#include "solver/iteration_gui/frm_iteration.h"
#include "solver/tests/support/example_projects.h"
#include "testing/program_start.h"
#include "testing/shown_text.h"

namespace fs = std::filesystem;

namespace {

using vorna_test::plain;

bool hasArabicLetter(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x0621 && c.unicode() <= 0x064A) return true;
    return false;
}

// No Latin word of three or more letters outside the file path and the
// project's names: the message reads in Arabic.
std::vector<std::string> latinWords(std::string text, const fs::path& folder) {
    for (const std::string& cut : {folder.string()}) {
        for (size_t p = text.find(cut); p != std::string::npos; p = text.find(cut)) {
            size_t end = text.find_first_of("' \"", p);
            text.erase(p, (end == std::string::npos ? text.size() : end) - p);
        }
    }
    std::vector<std::string> words;
    std::string w;
    auto flush = [&] {
        if (w.size() >= 3) words.push_back(w);
        w.clear();
    };
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) w += c;
        else flush();
    }
    flush();
    return words;
}

}  // namespace

TEST(SolverStepsBeforeInputs, EveryStepClickedBeforeItsInputsNamesTheMissingFileInArabic) {
    const fs::path dir = fs::path(VORNA_TEST_CONFIG) / ("solver_steps_before_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    ::setenv("VORNA_SETTINGS_DIR", (dir / "settings").c_str(), 1);
    QApplication& app = vorna_test::testApplication("vornasolverqe9");
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.emplace_back(plain(box->windowTitle()), plain(box->text() + "\n" + box->informativeText()));
            box->done(QMessageBox::Ok);
        } else if (auto* it = qobject_cast<FrmIterPara*>(w)) {
            it->cmdOk->click();
        } else if (auto* d = qobject_cast<QDialog*>(w)) {
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->isVisible() && b->isEnabled() && solvertest::isYes(*b)) {
                    b->click();
                    break;
                }
        }
    });
    answer.start(5);
    int tried = 0;
    for (const fs::path& example : solvertest::exampleProjects()) {
        const std::string name = example.parent_path().filename().string();
        for (int item = 1; item < solver::kSeparatorItem; ++item) {
            const fs::path folder = solvertest::copyOf(example.parent_path(), dir / (name + "_" + std::to_string(item)));
            auto started = progshell::startProgram(app, solver::solverProgram(), {});
            ASSERT_FALSE(started.exitCode);
            frmSolver& window = *started.window->window;
            window.setAskOnClose(false);
            window.openProjectFile((folder / example.filename()).string());
            QAction* a = window.item("MnuBerechnung(" + std::to_string(item) + ")");
            // The first step of a method reads only the data editor's files.
            const bool first = item == 1;
            if (!a || !a->isVisible() || first) {
                window.close();
                fs::remove_all(folder);
                continue;
            }
            SCOPED_TRACE(name + " step " + std::to_string(item) + " " + solver::titleStepCaption(item));
            ++tried;
            const auto before = solvertest::contentsOf(folder);
            boxes.clear();
            a->trigger();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            EXPECT_FALSE(a->isChecked()) << "not marked done";
            ASSERT_EQ(boxes.size(), 1u) << "one message";
            const auto& [title, text] = boxes.front();
            EXPECT_TRUE(hasArabicLetter(QString::fromStdString(text))) << text;
            EXPECT_TRUE(hasArabicLetter(QString::fromStdString(title))) << title;
            EXPECT_NE(text.find(folder.string()), std::string::npos) << "names the file: " << text;
            // the step refused, and the step to run first, by their titles
            EXPECT_NE(text.find("\"" + solver::titleStepCaption(item) + "\""), std::string::npos) << text;
            EXPECT_NE(text.find("بدءاً من \""), std::string::npos) << text;
            EXPECT_EQ(title, "VORNA-حسابات");
            for (const std::string& w : latinWords(text, folder)) ADD_FAILURE() << "Latin word \"" << w << "\" in: " << text;
            EXPECT_EQ(solvertest::contentsOf(folder), before) << "no file changed";
            window.close();
            fs::remove_all(folder);
        }
    }
    answer.stop();
    EXPECT_GT(tried, 10);
    fs::remove_all(dir);
}
