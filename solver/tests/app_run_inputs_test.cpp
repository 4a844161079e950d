// Calculate-all asks for the data files the chosen options need before it
// runs: the solver started as its main starts it, the menu item triggered, the
// box answered by code; the batch program in a process of its own. A refused
// run leaves every file of the folder as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "files/codecs/method_files.h"
#include "program_common/shell/program_start.h"
#include "solver/app/program_setup.h"
#include "solver/core/solver_project.h"
#include "solver/gui/frm_solver.h"
#include "solver/tests/support/example_projects.h"

namespace fs = std::filesystem;

namespace {

// One box of the run as the user saw it, and the answer given.
struct Box {
    std::string text;
    bool question = false;  // Yes and No offered
    bool noIsDefault = false;
};

void setFlag(const fs::path& po1, kalfiles::MethodFlag flag) {
    kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(po1.string());
    h.flags[flag] = 1;
    kalfiles::writeMethodHeader(po1.string(), h);
}

void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class RunInputs : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(VORNA_TEST_CONFIG) / ("solver_run_inputs_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "settings");
        ::setenv("VORNA_SETTINGS_DIR", (root_ / "settings").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path example(const std::string& folder, const std::string& as) {
        return solvertest::copyOf(fs::path(VORNA_SOURCE_DIR) / "examples" / folder, root_ / as);
    }

    // Calculate-all clicked in the window of a fresh start on project; every box
    // recorded in boxes_ and answered Yes when yes, else with its default.
    void clickCalculateAll(const fs::path& project, bool yes) {
        static int argc = 1;
        static char name[] = "vornasolverqe9";
        static char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        boxes_.clear();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                Box b;
                QString text = box->text();
                for (char16_t mark : {u'\u2066', u'\u2069', u'\u200B'}) text.remove(QChar(mark));
                b.text = text.toStdString();
                b.question = box->button(QMessageBox::Yes) && box->button(QMessageBox::No);
                b.noIsDefault = b.question && box->defaultButton() == box->button(QMessageBox::No);
                boxes_.push_back(b);
                if (b.question) box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                else box->done(QMessageBox::Ok);
                return;
            }
            solvertest::answerRunWindow(other_, true);
        });
        answer.start(20);
        {
            auto started = progshell::startProgram(app, solver::solverProgram(), {});
            ASSERT_FALSE(started.exitCode);
            frmSolver& window = *started.window->window;
            window.setAskOnClose(false);
            window.openProjectFile(project.string());
            QAction* all = window.item("MnuBerechnung(29)");
            ASSERT_NE(all, nullptr);
            ASSERT_TRUE(all->isEnabled());
            all->trigger();
            status_ = window.statusBarWidget()->currentMessage().toStdString();
        }
        answer.stop();
    }

    // The batch program on project in a new process: its exit code; its standard error in err_.
    int batch(const fs::path& project) {
        const fs::path err = root_ / "stderr.txt";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 VORNA_SETTINGS_DIR='" + (root_ / "settings").string() +
                                    "' timeout 600 '" VORNA_SOLVER_EXE "' --calculate-all '" + project.string() +
                                    "' > /dev/null 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(err, std::ios::binary);
        err_.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path root_;
    std::vector<Box> boxes_;
    std::vector<std::string> other_;
    std::string status_, err_;
};

struct Case {
    const char* name;
    const char* folder;  // example folder
    const char* slab;    // its project name
    std::function<void(const fs::path& dir, const std::string& slab)> edit;
    std::vector<std::string> said;  // besides the file: what to enter and where
    const char* file;                // the file named (its name in the folder)
    bool optionalStep;               // the run may go on without the step
};

std::vector<Case> cases() {
    using kalfiles::MethodFlag;
    auto flag = [](MethodFlag f) {
        return [f](const fs::path& dir, const std::string& slab) { setFlag(dir / (slab + ".PO1"), f); };
    };
    return {
        {"groundwater of the conventional method",
         "raft", "RAFT", [](const fs::path& d, const std::string& s) { fs::remove(d / (s + ".BAU")); },
         {"\"خواص التربة\"", "منسوب المياه الجوفية", "\"تجميع متجه الأحمال\""}, "RAFT.BAU", false},
        {"reinforcement data missing",
         "raft", "RAFT", [](const fs::path& d, const std::string& s) { fs::remove(d / (s + ".P23")); },
         {"\"التسليح\"", "\"تصميم البلاطة\""}, "RAFT.P23", true},
        {"reinforcement data naming no code",
         "raft", "RAFT",
         [](const fs::path& d, const std::string& s) { writeText(d / (s + ".P23"), "40\r\n500\r\n5\r\n5\r\n6\r\n6\r\nEC 3\r\n"); },
         {"مرفوض", "السطر 7", "\"EC 3\"", "\"التسليح\""}, "RAFT.P23", true},
        {"limit depth", "layered_raft", "LAYERED", flag(kalfiles::FlagLimitDepth), {"\"العمق الفعال\""},
         "LAYERED.LDH", false},
        {"temperature change", "layered_raft", "LAYERED", flag(kalfiles::FlagTemperatureChange),
         {"\"تغير درجات الحرارة\""}, "LAYERED.PT1", false},
        {"additional settlement", "layered_raft", "LAYERED", flag(kalfiles::FlagAdditionalSetllement),
         {"\"هبوط إضافي\""}, "LAYERED.PV1", false},
        {"soil net in depth", "layered_raft", "LAYERED", flag(kalfiles::FlagSoilDisplacements),
         {"\"شبكة عناصر التربة في اتجاه ع\""}, "LAYERED.DSS", true},
        {"neighbour list", "layered_raft", "LAYERED", flag(kalfiles::FlagExternalSlabs), {"\"الأساسات المجاورة\""},
         "LAYERED.PP1", false},
        {"neighbour not calculated", "layered_raft", "LAYERED",
         [](const fs::path& d, const std::string& s) {
             setFlag(d / (s + ".PO1"), kalfiles::FlagExternalSlabs);
             writeText(d / (s + ".PP1"), "1\r\nNEIGH\r\n");
         },
         {"احسب المشروع المجاور 'NEIGH' أولا"}, "NEIGH.PL9", false},
        {"neighbours under the conventional method", "raft", "RAFT",
         [](const fs::path& d, const std::string& s) {
             setFlag(d / (s + ".PO1"), kalfiles::FlagExternalSlabs);
             writeText(d / (s + ".PP1"), "1\r\nNEIGH\r\n");
         },
         {"طريقة الحساب 4", "\"طرق التحليل\""}, "RAFT.PO1", false},
    };
}

// Each missing or refused file: one box before any step, naming the file and
// the data editor's command; a step the run can do without is asked about
// (No the default), and the answer No leaves the folder byte for byte.
TEST_F(RunInputs, TheWindowAsksBeforeTheRunAndAnswerNoChangesNothing) {
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.name);
        const fs::path dir = example(c.folder, "gui_" + std::to_string(i));
        c.edit(dir, c.slab);
        const auto before = solvertest::contentsOf(dir);
        clickCalculateAll(dir / (std::string(c.slab) + ".PO1"), false);
        ASSERT_EQ(boxes_.size(), 1u) << (boxes_.empty() ? "" : boxes_.back().text);
        const Box& b = boxes_.front();
        EXPECT_NE(b.text.find("'" + (dir / c.file).string() + "'"), std::string::npos) << b.text;
        for (const std::string& s : c.said) EXPECT_NE(b.text.find(s), std::string::npos) << s << "\n" << b.text;
        EXPECT_EQ(b.question, c.optionalStep) << b.text;
        if (b.question) {
            EXPECT_TRUE(b.noIsDefault);
        }
        EXPECT_NE(b.text.find("لا يبدأ حساب الكل"), std::string::npos) << b.text;
        EXPECT_TRUE(solvertest::contentsOf(dir) == before) << "the refused run changed the folder";
        EXPECT_NE(status_.find("لم يبدأ حساب الكل"), std::string::npos) << status_;
    }
}

// Yes: the run goes on without the design and ends well; the design's results
// are not written, the other results are.
TEST_F(RunInputs, TheAnswerYesRunsWithoutTheDesign) {
    const fs::path dir = example("raft", "yes");
    fs::remove(dir / "RAFT.P23");
    clickCalculateAll(dir / "RAFT.PO1", true);
    ASSERT_EQ(boxes_.size(), 1u) << boxes_.back().text;
    EXPECT_TRUE(boxes_.front().question);
    for (const char* ext : {".PH1", ".PH2", ".PH3"}) EXPECT_TRUE(fs::exists(dir / (std::string("RAFT") + ext))) << ext;
    for (const char* ext : {".H13", ".H14", ".P23"}) EXPECT_FALSE(fs::exists(dir / (std::string("RAFT") + ext))) << ext;
    EXPECT_NE(status_.find("انتهى حساب الكل"), std::string::npos) << status_;
}

// A file that goes missing in the middle of the run: its box says where it is
// entered and that the run ends there; the status line says where it stopped.
TEST_F(RunInputs, AFileMissingInTheRunSaysTheRunEndsAndWhatToEnter) {
    const fs::path dir = example("layered_raft", "midrun");
    fs::remove(dir / "LAYERED.P41");
    clickCalculateAll(dir / "LAYERED.PO1", false);
    ASSERT_FALSE(boxes_.empty());
    const std::string& text = boxes_.front().text;
    EXPECT_NE(text.find("'" + (dir / "LAYERED.P41").string() + "' غير موجود!"), std::string::npos) << text;
    EXPECT_NE(text.find("\"مناطق الجسات\""), std::string::npos) << text;
    EXPECT_NE(text.find("ينتهي حساب الكل هنا"), std::string::npos) << text;
    EXPECT_NE(status_.find("توقف حساب الكل"), std::string::npos) << status_;
}

// The batch program: the same message on standard error, exit code 2, and not
// one byte of the folder changed; every case of the family.
TEST_F(RunInputs, TheBatchRunRefusesBeforeWritingAnything) {
    const std::vector<Case> all = cases();
    for (size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.name);
        const fs::path dir = example(c.folder, "batch_" + std::to_string(i));
        c.edit(dir, c.slab);
        const auto before = solvertest::contentsOf(dir);
        EXPECT_EQ(batch(dir / (std::string(c.slab) + ".PO1")), 2) << err_;
        EXPECT_NE(err_.find("'" + (dir / c.file).string() + "'"), std::string::npos) << err_;
        for (const std::string& s : c.said) EXPECT_NE(err_.find(s), std::string::npos) << s << "\n" << err_;
        EXPECT_NE(err_.find("لم يتغير أي ملف"), std::string::npos) << err_;
        EXPECT_TRUE(solvertest::contentsOf(dir) == before) << "the refused run changed the folder";
    }
}

}  // namespace
