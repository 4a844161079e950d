// The data editor's project files through the program's start-up on the
// example projects: saving a system of slabs, the recent-file list.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "common/core/cls_kalder.h"
#include "data_editor/app/wiring.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/undo_journal.h"
#include "data_editor/shell/data_shell.h"
#include "data_editor/shell/frm_data.h"
#include "platform/automation/transport.h"
#include "platform/core/paths.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_project_files_test"); }

using vorna_test::plain;

// Answers the modal windows: a dialog named in `press` gets that button
// clicked, message boxes No / Cancel / OK (their texts noted), other dialogs
// are rejected.
class Answers {
public:
    Answers() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w->inherits("FrmWaitMessage")) return;  // ends by itself
            titles.insert(w->windowTitle().toStdString());
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                texts.insert(plain(box->text()));
                for (auto b : order)
                    if (QAbstractButton* button = box->button(b)) return button->click();
                return box->reject();
            }
            if (auto* f = qobject_cast<QFileDialog*>(w)) {
                if (f->property("answered").toBool()) return;
                f->setProperty("answered", true);
                if (files.empty()) return f->reject();
                const QString name = QString::fromStdString(files.front());
                files.erase(files.begin());
                // accepted from its own timer: a question the dialog asks is answered by the next tick
                QTimer::singleShot(0, f, [f, name] {
                    if (auto* edit = f->findChild<QLineEdit*>("fileNameEdit")) edit->setText(name);
                    static_cast<QDialog*>(f)->accept();  // QFileDialog::accept takes the typed name
                });
                return;
            }
            if (auto it = scripts.find(w->objectName().toStdString()); it != scripts.end()) {
                if (w->property("scripted").toBool()) return;
                w->setProperty("scripted", true);
                // run from its own timer: the windows it opens are answered by the next ticks
                QTimer::singleShot(0, w, [w, step = it->second] { step(w); });
                return;
            }
            // the project check's list is answered as its message box would be
            if (w->objectName() == "frmProjectCheck")
                for (auto b : order)
                    if (b == QMessageBox::Ok || b == QMessageBox::Cancel)
                        if (auto* p = w->findChild<QPushButton*>(b == QMessageBox::Ok ? "CmdOK" : "CmdCancel");
                            p && !p->isHidden())
                            return p->click();
            if (auto it = press.find(w->objectName().toStdString()); it != press.end())
                if (auto* b = w->findChild<QPushButton*>(QString::fromStdString(it->second)); b && b->isEnabled())
                    return b->click();
            if (auto* d = qobject_cast<QDialog*>(w)) return d->reject();
            w->close();
        });
        timer_.start();
    }
    // the first of these buttons that a message box has is pressed
    std::vector<QMessageBox::StandardButton> order{QMessageBox::No, QMessageBox::Cancel, QMessageBox::Ok};
    std::map<std::string, std::string> press;  // dialog object name -> button object name
    std::vector<std::string> files;            // chosen in the next file dialogs (none left: cancelled)
    // a dialog by object name driven by a script, once
    std::map<std::string, std::function<void(QWidget*)>> scripts;
    std::set<std::string> titles, texts;

private:
    QTimer timer_;
};

// The launcher's callback object of server mode: records what the program calls.
class Launcher : public plat::automation::DispatchObject {
public:
    Launcher() {
        using plat::automation::Args;
        using plat::automation::Value;
        property(
            "PrjFileName", [this](Args&) { return Value(project); },
            [this](Args& a) {
                project = arg(a, 0).toString();
                calls.push_back("PrjFileName " + project);
                return Value();
            });
        method("Update_File", [this](Args& a) {
            calls.push_back("Update_File " + std::to_string(arg(a, 0).toInt()));
            return Value();
        });
    }
    std::string project;
    std::vector<std::string> calls;
};

class ProjectFiles : public ::testing::Test, protected vorna_test::DataEditorStart {
protected:
    void SetUp() override {
        app();
        // the program's stored values (recent files among them) of this test only
        prepareStart("pf", true);
        startProgram();
    }
    void TearDown() override { endProgram(); }
    // A new start for each case of a table: no project open.
    void restart() {
        window_.reset();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        window_ = DataEditorWiring::StartProgram(app(), 0);
    }
    fs::path project(const std::string& example, const std::string& header) {
        const fs::path dir = root_ / example;
        fs::create_directories(dir);
        fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
        return dir / header;
    }
    // Stored recent file n (1..4) and the caption of its File menu entry ("" when hidden).
    static std::string stored(int n) {
        return ClsKalder::GetPrivateSettingText(DataShell::kAppTitle, "Recent Files", "File" + std::to_string(n), "");
    }
    std::string entry(int n) const {
        const QAction* a = window_->item("MnuRecentFile(" + std::to_string(n) + ")");
        if (!a || !a->isVisible()) return {};
        return plain(a->text());
    }
};

// The slab list of a system saved in the method wizard: the same feedback as
// the method header of a single slab (check mark, caption, the launcher told,
// first in the recent files).
TEST_F(ProjectFiles, SavingAProjectInTheWizardIsShown) {
    struct Case {
        const char* example;
        const char* header;
        bool isolated;
    };
    for (const Case& c : {Case{"slab_system", "SYSTEM.PO2", false}, Case{"raft", "RAFT.PO1", true}}) {
        SCOPED_TRACE(c.header);
        restart();
        Answers answers;
        const fs::path header = project(c.example, c.header);
        window_->OpenProjectFromCommand(header.string());
        ASSERT_EQ(DataShell::project().IsolatedSlab, c.isolated);
        auto launcher = std::make_shared<Launcher>();
        DataShell::project().StartMode = 1;
        DataShell::project().VORNAGroup = launcher;
        window_->setChecked("mnuMethod", false);
        window_->setWindowTitle("");
        fs::last_write_time(header, fs::last_write_time(header) - std::chrono::hours(1));
        const auto before = fs::last_write_time(header);
        answers.press["frmWizard"] = "cmdSave";
        vorna_test::clickMenuItem(*window_, "mnuMethod");
        QApplication::processEvents();
        DataShell::project().StartMode = 0;
        DataShell::project().VORNAGroup.reset();
        EXPECT_NE(fs::last_write_time(header), before) << "not written";
        EXPECT_TRUE(window_->isChecked("mnuMethod"));
        EXPECT_EQ(window_->windowTitle().toStdString(),
                  "VORNA-معطيات - [" + header.stem().string() + "]");
        EXPECT_EQ(launcher->calls, (std::vector<std::string>{"PrjFileName " + header.string(), "Update_File 1"}));
        EXPECT_EQ(stored(1), header.string());
    }
}

// A new system of slabs made and saved in the wizard: its slab list is
// written and the main window shows the new project.
TEST_F(ProjectFiles, ANewSystemOfSlabsIsSavedAndShown) {
    Answers answers;
    const fs::path dir = project("slab_system", "SYSTEM.PO2").parent_path();
    const fs::path header = dir / "NEWSYS.PO2";
    answers.files = {(dir / "RAFT1.PO1").string(), (dir / "RAFT2.PO1").string(), header.string()};
    answers.scripts["frmWizard"] = [](QWidget* w) {
        auto click = [w](const char* name) {
            if (auto* b = w->findChild<QAbstractButton*>(name)) b->click();
            QApplication::processEvents();
        };
        click("optAnalysis2");  // a system of foundation slabs
        click("cmdNext");
        click("cmdInsert");
        click("cmdInsert");
        click("cmdSave");
    };
    auto launcher = std::make_shared<Launcher>();
    DataShell::project().StartMode = 1;
    DataShell::project().VORNAGroup = launcher;
    vorna_test::clickMenuItem(*window_, "mnuNewProject");
    QApplication::processEvents();
    DataShell::project().StartMode = 0;
    DataShell::project().VORNAGroup.reset();
    ASSERT_TRUE(fs::exists(header));
    // the example's list of the same two slabs, line for line
    auto text = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(text(header), text(dir / "SYSTEM.PO2"));
    EXPECT_EQ(G::Proda, "NEWSYS");
    EXPECT_FALSE(DataShell::project().IsolatedSlab);
    EXPECT_TRUE(window_->isChecked("mnuMethod"));
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-معطيات - [NEWSYS]");
    EXPECT_EQ(launcher->calls, (std::vector<std::string>{"PrjFileName " + header.string(), "Update_File 1"}));
    EXPECT_EQ(stored(1), header.string());
}

// Save As of a system copies its slab list under the new name and shows it
// as Save As of a single slab does.
TEST_F(ProjectFiles, SaveAsIsShown) {
    struct Case {
        const char* example;
        const char* header;
        const char* copy;
    };
    for (const Case& c : {Case{"slab_system", "SYSTEM.PO2", "COPY.PO2"}, Case{"raft", "RAFT.PO1", "COPY.PO1"}}) {
        SCOPED_TRACE(c.header);
        restart();
        Answers answers;
        const fs::path header = project(c.example, c.header);
        window_->OpenProjectFromCommand(header.string());
        auto launcher = std::make_shared<Launcher>();
        DataShell::project().StartMode = 1;
        DataShell::project().VORNAGroup = launcher;
        const fs::path copy = header.parent_path() / c.copy;
        answers.files = {copy.string()};
        vorna_test::clickMenuItem(*window_, "mnuSaveProjectAs");
        QApplication::processEvents();
        DataShell::project().StartMode = 0;
        DataShell::project().VORNAGroup.reset();
        EXPECT_TRUE(fs::exists(copy));
        EXPECT_EQ(G::Proda, "COPY");
        EXPECT_TRUE(window_->isChecked("mnuMethod"));
        EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-معطيات - [COPY]");
        EXPECT_EQ(launcher->calls, (std::vector<std::string>{"PrjFileName " + copy.string(), "Update_File 1"}));
        EXPECT_EQ(stored(1), copy.string());
        EXPECT_EQ(entry(1), "&1 " + copy.string());
    }
}

// Each project opened goes first in the File menu and in the stored list;
// an entry is opened from the menu and goes first again. (Paths under 50
// characters are shown whole after "&n ".)
TEST_F(ProjectFiles, AnOpenedProjectIsFirstInTheRecentFiles) {
    Answers answers;
    answers.order = {QMessageBox::Ok, QMessageBox::Yes};  // the project left as it is
    const fs::path raft = project("raft", "RAFT.PO1"), frame = project("plane_frame", "FRAME.PO1");
    ASSERT_LT(raft.string().size(), 50u);
    EXPECT_EQ(entry(0), "");  // nothing stored yet: no separator
    window_->OpenProjectFromCommand(raft.string());
    EXPECT_EQ(stored(1), raft.string());
    EXPECT_EQ(entry(1), "&1 " + raft.string());
    EXPECT_EQ(entry(2), "");
    window_->OpenProjectFromCommand(frame.string());
    EXPECT_EQ(stored(1), frame.string());
    EXPECT_EQ(stored(2), raft.string());
    EXPECT_EQ(entry(1), "&1 " + frame.string());
    EXPECT_EQ(entry(2), "&2 " + raft.string());
    EXPECT_TRUE(window_->item("MnuRecentFile(0)")->isVisible());

    vorna_test::clickMenuItem(*window_, "MnuRecentFile(2)");
    EXPECT_EQ(G::Proda, "RAFT");
    EXPECT_EQ(stored(1), raft.string());
    EXPECT_EQ(stored(2), frame.string());
    EXPECT_EQ(entry(1), "&1 " + raft.string());

    // the list is the stored one at the next start
    restart();
    EXPECT_EQ(entry(1), "&1 " + raft.string());
    EXPECT_EQ(entry(2), "&2 " + frame.string());
}

// A recent file that is gone: the warning, its entry dropped from the menu and
// the stored list, and the open project stays open.
TEST_F(ProjectFiles, AMissingRecentFileIsReportedAndDropped) {
    Answers answers;
    answers.order = {QMessageBox::Ok, QMessageBox::Yes};
    const fs::path raft = project("raft", "RAFT.PO1"), frame = project("plane_frame", "FRAME.PO1");
    window_->OpenProjectFromCommand(frame.string());
    window_->OpenProjectFromCommand(raft.string());
    ASSERT_EQ(stored(2), frame.string());
    fs::remove(frame);
    answers.texts.clear();
    vorna_test::clickMenuItem(*window_, "MnuRecentFile(2)");
    EXPECT_EQ(answers.texts.count("ملف '" + frame.string() + "' غير موجود!"), 1u);
    EXPECT_EQ(G::Proda, "RAFT");
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-معطيات - [RAFT]");
    EXPECT_EQ(stored(1), raft.string());
    EXPECT_EQ(stored(2), "");
    EXPECT_EQ(entry(1), "&1 " + raft.string());
    EXPECT_EQ(entry(2), "");
    // the other project's data files are left as they were
    EXPECT_TRUE(fs::exists(frame.parent_path() / "FRAME.PL6"));
}

}  // namespace
