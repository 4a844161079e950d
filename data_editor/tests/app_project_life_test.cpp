// A project's life in the data editor through the program's own start-up and
// menus: a new project saved by the method wizard's Save as from the data
// folder is the project open afterwards (and after the program started anew);
// a file that cannot be written is told in the status bar as the message box
// tells it; the launcher bringing the window forward again repeats no opening
// check; descriptions are dated in the long form of the locale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_data.h"
#include "data_editor/net_editor/net_editor_window.h"
#include "data_editor/shell/data_server.h"
#include "data_editor/shell/settings_dialogs.h"
#include "data_editor/tests/support/net_editor_driving.h"
#include "data_editor/tests/support/scripted_user.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "testing/program_start.h"

namespace fs = std::filesystem;
namespace G = GLOBAL;

namespace {

QApplication& app() { return vorna_test::testApplication("app_project_life_test"); }

using User = vorna_test::ScriptedUser;
using vorna_test::plain;

// A folder no file can be written into while the object lives (immutable as
// root, mode 0555 otherwise); locked() false when the file system cannot.
class UnwritableFolder {
public:
    explicit UnwritableFolder(fs::path dir) : dir_(std::move(dir)) {
        if (::geteuid() == 0) {
            immutable_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
        } else {
            fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
        }
        std::ofstream probe(dir_ / "probe");
        locked_ = !probe.is_open();
    }
    ~UnwritableFolder() {
        if (immutable_) std::system(("chattr -i '" + dir_.string() + "' 2>/dev/null").c_str());
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    bool locked() const { return locked_; }

private:
    fs::path dir_;
    bool immutable_ = false, locked_ = false;
};

// A text with its line breaks and runs of blanks as single blanks.
std::string oneLine(const std::string& text) {
    std::string s;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\r' || c == '\n' || c == '\t';
        if (blank && (s.empty() || s.back() == ' ')) continue;
        s += blank ? ' ' : c;
    }
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

class ProjectLife : public ::testing::Test, protected vorna_test::NetEditorDriving {
protected:
    void SetUp() override {
        app();
        startShown("app_project_life", user_);
    }
    void TearDown() override { endShown(user_); }
    void restart() {
        closeSubWindows();
        window_.reset();
        settle();
        DataShell::project() = DataShell::ProjectState{};
        G::Proda.clear();
        G::DataDir.clear();
        startProgram();
        showWindow();
    }
    void trigger(const char* item) {
        QAction* a = window_->item(item);
        ASSERT_NE(a, nullptr) << item;
        ASSERT_TRUE(a->isEnabled()) << item;
        a->trigger();
        settle();
    }
    std::string status() const { return plain(window_->statusBar()->currentMessage()); }
    std::unique_ptr<User> user_;
};

}  // namespace

// The data folder chosen in its dialog; a new project's wizard saves by
// Save as from there, and the project saved is the one open: named in the
// title, its Data menu on, first of the recent files, open again after the
// program started anew.
TEST_F(ProjectLife, ANewProjectSavedAsIsTheProjectOpen) {
    const fs::path data = root_ / "مشاريعي";
    fs::create_directories(data);
    datalib::setModalRunner([&data](QDialog& d) {
        auto* f = dynamic_cast<DataShell::FrmDataDir*>(&d);
        EXPECT_NE(f, nullptr);
        if (f) {
            f->txtDataDir->setText(QString::fromStdString(data.string() + "/"));
            f->cmdSave->click();
        }
        if (d.result() != QDialog::Accepted) d.reject();
        return d.result();
    });
    trigger("mnuDirOfData");
    datalib::setModalRunner({});
    restart();  // every program starts in the data folder
    ASSERT_EQ(G::DataDir, data.string() + "/");

    std::string startedIn;
    user_->then("frmWizard", [](QWidget* w) {
        auto press = [w](const char* name) {
            auto* b = w->findChild<QAbstractButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            b->click();
        };
        press("optAnalysis0");
        press("cmdNext");
        press("optMethod1");
        press("cmdNext");
        press("cmdNext");
        press("cmdSaveAs");
    });
    user_->then("QFileDialog", [&](QWidget* w) {
        auto* f = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(f, nullptr);
        startedIn = f->directory().absolutePath().toStdString();
        f->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString((data / "NEWRAFT.PO1").string()));
        static_cast<QDialog*>(f)->accept();
    });
    trigger("mnuNewProject");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(startedIn, data.string()) << "the save dialog starts in the data folder";
    ASSERT_TRUE(fs::exists(data / "NEWRAFT.PO1"));
    EXPECT_EQ(G::Proda, "NEWRAFT") << user_->all();
    EXPECT_EQ(G::DataDir, data.string() + "/");
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-معطيات - [NEWRAFT]");
    EXPECT_TRUE(window_->item("mnuData")->isEnabled());
    EXPECT_TRUE(window_->isChecked("mnuMethod"));
    const kalfiles::MethodHeaderData written = kalfiles::readMethodHeader((data / "NEWRAFT.PO1").string());
    EXPECT_EQ(written.MethodNo, G::MethodNo);

    restart();
    trigger("MnuRecentFile(1)");
    EXPECT_EQ(G::Proda, "NEWRAFT") << user_->all();
    EXPECT_EQ(G::MethodNo, written.MethodNo);
}

// Save as in the wizard of an open project writes the copy and stays on the project.
TEST_F(ProjectLife, SaveAsOfAnOpenProjectKeepsItOpen) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT");
    const fs::path copy = header.parent_path() / "HEADER.PO1";
    user_->then("frmWizard", [](QWidget* w) {
        w->findChild<QAbstractButton*>("cmdSaveAs")->click();
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible()) << "the wizard stays open on the project";
        w->findChild<QAbstractButton*>("cmdCancel")->click();
    });
    user_->then("QFileDialog", [&](QWidget* w) {
        auto* f = qobject_cast<QFileDialog*>(w);
        f->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(copy.string()));
        static_cast<QDialog*>(f)->accept();
    });
    trigger("mnuMethod");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_EQ(G::Proda, "RAFT");
    EXPECT_EQ(window_->windowTitle().toStdString(), "VORNA-معطيات - [RAFT]");
}

// Saving into a folder that cannot be written: while the message box says
// so, and after it, the status bar says what the box says, not that the file
// is being saved.
TEST_F(ProjectLife, AFileThatCannotBeWrittenIsToldInTheStatusBarAsInTheBox) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    open(header);
    NetEditorWindow* e = openEditor("mnuNet");
    ASSERT_NE(e, nullptr) << user_->all();
    click(*e, "mnuNodeMark");
    drag(*e, {5.8, 3.8}, {6.2, 4.2});
    drag(*e, {6, 4}, {6.3, 4.2});  // a node moved: something to save
    ASSERT_TRUE(G::NetChanged);
    UnwritableFolder locked(header.parent_path());
    if (!locked.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    std::vector<std::string> boxes, during;
    user_->then("QMessageBox", [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        boxes.push_back(plain(box->text()));
        during.push_back(status());
        box->button(QMessageBox::Ok)->click();
    });
    click(*e, "mnuFileSave");
    ASSERT_EQ(boxes.size(), 1u) << user_->all();
    EXPECT_NE(boxes[0].find("RAFT.PL6"), std::string::npos) << boxes[0];
    for (const std::string& s : {during[0], status()}) {
        EXPECT_EQ(s.find("يتم حفظه"), std::string::npos) << "no file is being saved: " << s;
        EXPECT_EQ(oneLine(s), oneLine(boxes[0])) << "the status says what the box says";
    }
    EXPECT_TRUE(G::NetChanged) << "nothing was saved";
}

// The launcher shows the data editor with a system of slabs that has no
// description: the opening check tells it once; bringing the window forward
// again with the same project (read again) asks nothing; another project is
// checked when it opens. A project in a folder that cannot be written is told
// so once, not at each return.
TEST_F(ProjectLife, BringingTheWindowForwardRepeatsNoOpeningCheck) {
    window_.reset();
    window_ = DataEditorWiring::StartProgram(app(), 1);
    settle();
    auto checks = [this](const std::string& project) {
        int n = 0;
        for (const std::string& s : user_->seen) n += s.find("فتح مشروع - [" + project + "]") != std::string::npos;
        return n;
    };
    // the shipped example is whole: it opens without the check
    const fs::path whole = copyExample("slab_system", "SYSTEM.PO2", "slab_system_whole");
    user_->seen.clear();
    DataShell::MDIShow(*window_, whole.string());
    settle();
    ASSERT_EQ(G::Proda, "SYSTEM") << user_->all();
    EXPECT_EQ(checks("SYSTEM"), 0) << user_->all();
    const fs::path system = copyExample("slab_system", "SYSTEM.PO2");
    ASSERT_TRUE(fs::remove(system.parent_path() / "SYSTEM.AUF"));
    user_->seen.clear();
    DataShell::MDIShow(*window_, system.string());
    settle();
    ASSERT_EQ(G::Proda, "SYSTEM") << user_->all();
    EXPECT_EQ(checks("SYSTEM"), 1) << "checked when it opens:\n" << user_->all();
    for (int again = 0; again < 3; ++again) {
        DataShell::MDIHide(*window_);
        DataShell::MDIShow(*window_, system.string());
        settle();
        EXPECT_EQ(G::Proda, "SYSTEM");
        EXPECT_TRUE(window_->item("mnuData")->isEnabled());
    }
    EXPECT_EQ(checks("SYSTEM"), 1) << "not again when the window comes forward:\n" << user_->all();

    // another system of slabs opened by the launcher is checked
    const fs::path other = system.parent_path() / "OTHER.PO2";
    fs::copy_file(system, other);
    DataShell::MDIShow(*window_, other.string());
    settle();
    ASSERT_EQ(G::Proda, "OTHER");
    EXPECT_EQ(checks("OTHER"), 1) << user_->all();

    // a project that can only be read: told when it opens, not at each return
    const fs::path raft = copyExample("raft", "RAFT.PO1");
    UnwritableFolder locked(raft.parent_path());
    if (!locked.locked()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    auto readOnly = [this] {
        int n = 0;
        for (const std::string& t : user_->texts) n += t.find("يفتح للقراءة فقط") != std::string::npos;
        return n;
    };
    DataShell::MDIShow(*window_, raft.string());
    settle();
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    EXPECT_EQ(readOnly(), 1) << user_->all();
    for (int again = 0; again < 2; ++again) {
        DataShell::MDIHide(*window_);
        DataShell::MDIShow(*window_, raft.string());
        settle();
    }
    EXPECT_EQ(readOnly(), 1) << user_->all();
    window_->CloseProject(false);
}

// The description of a project that has none starts with today's date in the
// long date form of the windows' locale (day, Arabic month name, year), not in
// English; the example projects carry their day in the same form.
TEST_F(ProjectLife, DescriptionDatesInTheLongFormOfTheLocale) {
    const fs::path header = copyExample("raft", "RAFT.PO1");
    const kalfiles::ProjectDescription example =
        kalfiles::readProjectDescription((header.parent_path() / "RAFT.AUF").string());
    const QLocale arabic(QLocale::Arabic, QLocale::UnitedArabEmirates);
    EXPECT_EQ(example.Date, arabic.toString(QDate(2026, 1, 1), "d MMMM yyyy").toStdString());
    for (const auto& f : fs::recursive_directory_iterator(fs::path(VORNA_SOURCE_DIR) / "examples")) {
        if (f.path().extension() != ".AUF") continue;
        EXPECT_EQ(kalfiles::readProjectDescription(f.path().string()).Date, example.Date) << f.path();
    }

    fs::remove(header.parent_path() / "RAFT.AUF");
    open(header);
    ASSERT_EQ(G::Proda, "RAFT") << user_->all();
    std::string date;
    user_->then("frmAuftrag", [&date](QWidget* w) {
        date = w->findChild<QLineEdit*>("txtDatum")->text().toStdString();
        w->findChild<QPushButton*>("cmdSave")->click();
    });
    trigger("mnuAuftrag");
    EXPECT_TRUE(user_->script.empty()) << user_->all();
    EXPECT_EQ(date, arabic.toString(QDate::currentDate(), "d MMMM yyyy").toStdString());
    for (unsigned char c : date) EXPECT_FALSE(std::isalpha(c)) << date << ": no Latin letters";
    EXPECT_EQ(kalfiles::readProjectDescription((header.parent_path() / "RAFT.AUF").string()).Date, date)
        << "saved as shown";
}
