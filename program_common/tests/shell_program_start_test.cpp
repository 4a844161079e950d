// The start road: its steps in their order, the exit codes of a start that
// ends the program, and the batch run's settings store and interaction.
#include <gtest/gtest.h>
#include <fstream>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "files/readers/cls_data_version.h"
#include "files/showedit/cls_show_edit.h"
#include "platform/automation/transport.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_program_start.h"
#include "platform/qt/qt_settings_store.h"
#include "program_common/shell/program_start.h"

namespace fs = std::filesystem;

namespace {

const fs::path& settingsFolder() {
    static const fs::path dir = [] {
        const fs::path d = fs::path(VORNA_TEST_CONFIG) / ("shell_start_" + std::to_string(::getpid()));
        fs::remove_all(d);
        fs::create_directories(d);
        qputenv("VORNA_SETTINGS_DIR", QByteArray::fromStdString(d.string()));
        return d;
    }();
    return dir;
}

// What the steps saw, in the order they ran.
std::vector<std::string>& seen() {
    static std::vector<std::string> s;
    return s;
}

bool persistentStore() { return dynamic_cast<plat::QtSettingsStore*>(&plat::settingsStore()) != nullptr; }
bool qtInteraction() { return dynamic_cast<plat::QtInteraction*>(&plat::interaction()) != nullptr; }

progshell::ProgramDescription<QWidget> description() {
    progshell::ProgramDescription<QWidget> d;
    d.title = "VORNA-اختبار";
    d.splashText = "- اختبار";
    d.analysisServices = true;
    d.declareHooks = {[] {
                          seen().push_back("hooks 1");
                          EXPECT_EQ(QApplication::applicationName(), QString("VORNA-اختبار"));
                          EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
                          EXPECT_TRUE(persistentStore());
                          EXPECT_TRUE(qtInteraction());
                      },
                      [] { seen().push_back("hooks 2"); }};
    d.makeWindow = [](const progshell::ProgramArguments& args) {
        seen().push_back("window " + std::to_string(args.startMode()));
        return std::make_unique<QWidget>();
    };
    d.serve = [](QWidget&, const std::string& socket) {
        seen().push_back("serve " + socket);
        return socket == "good";
    };
    d.startByUser = [](QWidget&, const progshell::ProgramArguments& args) {
        seen().push_back("user " + args.commandLine());
        return args.commandLine() != "ends";
    };
    return d;
}

QApplication& app() {
    settingsFolder();
    static int argc = 1;
    static char name[] = "shell_program_start_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

progshell::ProgramArguments arguments(std::vector<std::string> words, std::string socket = {}) {
    progshell::ProgramArguments a;
    a.words = std::move(words);
    a.automation = std::move(socket);
    return a;
}

// Without a display: no application of windows, yet the persistent settings
// store and a batch interaction, and the batch's exit code. First of the
// tests: its core application goes before the windows' one is made.
TEST(ProgramStartBatch, GetsThePersistentStoreAndABatchInteraction) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr) << "the first test of the process";
    settingsFolder();
    progshell::ProgramDescription<QWidget> d = description();
    d.makeWindow = [](const progshell::ProgramArguments&) -> std::unique_ptr<QWidget> {
        ADD_FAILURE() << "no window in a batch run";
        return nullptr;
    };
    // The project's path as typed in the start folder, made absolute.
    const std::string project = (std::filesystem::current_path() / "P.PO1").string();
    d.claimsBatch = [project](const progshell::ProgramArguments& a) { return a.commandLine() == "--batch " + project; };
    d.runBatch = [](const progshell::ProgramArguments& a) {
        EXPECT_FALSE(qobject_cast<QApplication*>(QCoreApplication::instance()));
        EXPECT_EQ(QCoreApplication::applicationName(), QString("VORNA-اختبار"));
        EXPECT_TRUE(persistentStore());
        auto* batch = dynamic_cast<plat::ScriptedInteraction*>(&plat::interaction());
        EXPECT_NE(batch, nullptr);
        plat::settingsStore().save("VORNA-اختبار", "Settings", "Batch", a.words.back());
        return 7;
    };
    char a0[] = "prog", a1[] = "--batch", a2[] = "P.PO1";
    char* argv[] = {a0, a1, a2, nullptr};
    EXPECT_EQ(progshell::runProgram(3, argv, d), 7);
    // The value is in the settings folder, not in memory.
    plat::QtSettingsStore store(QString::fromStdString(settingsFolder().string()));
    EXPECT_EQ(store.get("VORNA-اختبار", "Settings", "Batch"), std::optional<std::string>(project));
}

TEST(ProgramStart, TakesEveryStepInItsOrder) {
    seen().clear();
    plat::setSettingsStore(nullptr);
    plat::setInteraction(nullptr);
    auto started = progshell::startProgram(app(), description(), arguments({"C:/a b/P.PO1"}));
    EXPECT_FALSE(started.exitCode);
    ASSERT_NE(started.window, nullptr);
    EXPECT_EQ(seen(), (std::vector<std::string>{"hooks 1", "hooks 2", "window 0", "user C:/a b/P.PO1"}));
    // The analysis services are declared and installed with the window start-up.
    const auto entries = plat::hookRegistry().entries();
    for (const char* hook : {"VORNAClass::ShowSplashHook", "VORNAClass::ProjectCheckDialogHook"})
        EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                                [&](const plat::HookEntry& e) { return e.name == hook && e.isSet(); }))
            << hook;
    // Tests run offscreen: no splash to wait for.
    EXPECT_FALSE(progshell::splashWanted(arguments({})));
}

// Every program's wait window cancels by the command's caption, not Qt's.
TEST(ProgramStart, TheWaitWindowCancelsByTheCommandsCaption) {
    plat::setInteraction(nullptr);
    auto started = progshell::startProgram(app(), description(), arguments({}));
    ASSERT_NE(started.window, nullptr);
    auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction());
    ASSERT_NE(ui, nullptr);
    ui->beginWait("VORNA-اختبار", "من فضلك انتظر!", 0);
    ASSERT_NE(ui->waitDialog(), nullptr);
    QStringList captions;
    for (const QPushButton* b : ui->waitDialog()->findChildren<QPushButton*>()) captions << b->text();
    ui->endWait();
    EXPECT_EQ(captions, QStringList{QString::fromUtf8("&إلغاء الأمر")});
}

#ifdef KALEDITA8
// A text shown "in the text editor" after any program's start (the data
// editor's project browser, the lists) reaches the text editor program, not
// the desktop's program for texts.
TEST(ProgramStart, ATextForTheTextEditorReachesIt) {
    plat::setInteraction(nullptr);
    BasShowEdit::SetTextEditorTransport(nullptr);
    plat::automation::ServerRegistry::registerClass("ClsTextExe", KALEDITA8);
    std::vector<std::string> desktop;
    BasShowEdit::SetDesktopOpener([&](const std::string& p) {
        desktop.push_back(p);
        return true;
    });
    auto started = progshell::startProgram(app(), description(), arguments({}));
    ASSERT_NE(started.window, nullptr);
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    BasShowEdit::ShowTextInEditor("", "ALPHA.PO1\nBETA.PO1", "قائمة الملفات", settingsFolder().string());
    EXPECT_TRUE(desktop.empty()) << "handed to the desktop's program: " << (desktop.empty() ? "" : desktop[0]);
    for (const plat::MessageRequest& m : ui.messages()) ADD_FAILURE() << "[" << m.title << "] " << m.text;
    BasShowEdit::SetTextEditorTransport(nullptr);  // let go: the editor ends
    BasShowEdit::SetDesktopOpener({});
}
#endif

// The file dialogs of every program: Qt's Arabic words, the cancel button's
// whole word ("إلغاء", where Qt's translation gives the cut "ألغِ") and wide
// enough for it.
TEST(ProgramStart, TheFileDialogsCancelButtonShowsTheWholeWord) {
    auto started = progshell::startProgram(app(), description(), arguments({}));
    ASSERT_NE(started.window, nullptr);
    if (!plat::qtTranslationsInstalled()) GTEST_SKIP() << "Qt's Arabic translation is not installed";
    QFileDialog dialog;
    plat::prepareFileDialog(dialog);
    dialog.show();
    auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text().remove(QLatin1Char('&')).toStdString(), "إلغاء");
    EXPECT_GE(cancel->width(), cancel->fontMetrics().horizontalAdvance(cancel->text().remove(QLatin1Char('&'))));
    dialog.hide();
}

// Every program converts an older project: the start-up installs the
// converters, so the version check converts after OK instead of saying the
// conversion is not available.
TEST(ProgramStart, AnOlderProjectIsConvertedInEveryProgram) {
    auto started = progshell::startProgram(app(), description(), arguments({}));
    ASSERT_NE(started.window, nullptr);
    const fs::path dir = settingsFolder() / "old_project";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
    plat::ScriptedInteraction ui;
    plat::ScopedInteraction scope(ui);
    ui.expect(plat::vbOK);  // "... هل تريد استكمال تحميل المشروع؟"
    const std::string header = (dir / "OLD.po1").string();
    EXPECT_FALSE(BasDataVersion::CheckDataVersion(header, 1, 1, {})) << "converted";
    for (const plat::MessageRequest& m : ui.messages())
        EXPECT_EQ(m.text.find("غير متاح"), std::string::npos) << m.text;
    EXPECT_TRUE(fs::exists(dir / "OLD.po1.bak"));
    fs::remove_all(dir);
}

TEST(ProgramStart, TheServerStartAndTheStartsThatEndTheProgram) {
    struct Case {
        std::vector<std::string> words;
        std::string socket;
        std::optional<int> exitCode;
        std::string last;
    } cases[] = {
        {{"--automation", "good"}, "good", std::nullopt, "serve good"},
        {{"--automation", "bad"}, "bad", 3, "serve bad"},  // cannot listen
        {{"ends"}, "", 0, "user ends"},                      // ended during its start
    };
    for (const Case& c : cases) {
        seen().clear();
        auto started = progshell::startProgram(app(), description(), arguments(c.words, c.socket));
        EXPECT_EQ(started.exitCode, c.exitCode) << c.last;
        ASSERT_FALSE(seen().empty());
        EXPECT_EQ(seen().back(), c.last);
        if (!c.socket.empty()) {
            EXPECT_EQ(seen()[seen().size() - 2], "window 1");
        }
    }
    // No window made: the program ends at once, nothing else runs.
    progshell::ProgramDescription<QWidget> none = description();
    none.makeWindow = [](const progshell::ProgramArguments&) { return std::unique_ptr<QWidget>(); };
    seen().clear();
    auto started = progshell::startProgram(app(), none, arguments({}));
    EXPECT_EQ(started.exitCode, 0);
    EXPECT_EQ(seen(), (std::vector<std::string>{"hooks 1", "hooks 2"}));
    // A program without a server takes "--automation" as a word of its command line.
    progshell::ProgramDescription<QWidget> noServer = description();
    noServer.serve = {};
    seen().clear();
    started = progshell::startProgram(app(), noServer, arguments({"--automation", "x"}, "x"));
    EXPECT_FALSE(started.exitCode);
    EXPECT_EQ(seen().back(), "user --automation x");
}

TEST(ProgramStart, TheArgumentsOfMain) {
    char a0[] = "prog", a1[] = "--automation", a2[] = "sock", a3[] = "x";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    const progshell::ProgramArguments a = progshell::ProgramArguments::fromMain(4, argv);
    EXPECT_EQ(a.words, (std::vector<std::string>{"--automation", "sock", "x"}));
    EXPECT_EQ(a.automation, "sock");
    EXPECT_EQ(a.startMode(), 1);
    EXPECT_EQ(progshell::ProgramArguments::fromMain(1, argv).startMode(), 0);
    EXPECT_EQ(progshell::ProgramArguments::fromMain(1, argv).commandLine(), "");
}

// One reading of the project on the command line for every program: the line
// as typed when it names a file, else without the blanks around it.
TEST(ProgramStart, TheProjectPathOfTheCommandLine) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "program_start_project_path";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "RAFT.PO1").string(), blankName = (dir / " B.PO1 ").string();
    std::ofstream(file) << "x";
    std::ofstream(blankName) << "x";
    auto of = [](std::vector<std::string> words) {
        progshell::ProgramArguments a;
        a.words = std::move(words);
        return a.projectPath();
    };
    EXPECT_EQ(of({"  " + file + "  "}), file);
    EXPECT_EQ(of({"\t" + file}), file);
    EXPECT_EQ(of({blankName}), blankName);  // a name that has its blanks
    EXPECT_EQ(of({(dir / "my").string(), "project.PO1 "}), (dir / "my").string() + " project.PO1");
    EXPECT_EQ(of({"   "}), "");
    EXPECT_EQ(of({}), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
