// The text editor started on the start road as its main starts it
// (offscreen): every hook without a default installed, a listing of the
// command line shown, Qt's texts in Arabic; the server member MDIShow given
// the same path again reloads the file; the file is on the recent-file list
// of the next run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"
#include "text_editor/core/document_io.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(TextEditorStart, MainsStartUpLeavesNoHookEmptyAndMDIShowReloadsTheSamePath) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const QString listing = dir.filePath("VOR1.txt");
    write(listing, "listing line 1\r\n");
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(50);

    progshell::ProgramArguments arguments;
    arguments.words = {listing.toStdString()};
    auto program = progshell::startProgram(a, texted::textEditorProgram(), arguments);
    ASSERT_FALSE(program.exitCode);
    texted::MDIEditor* const editor = program.window.get();
    ASSERT_NE(editor, nullptr);
    std::string missing;
    for (const std::string& n : plat::MissingHooks()) missing += n + "\n";
    EXPECT_TRUE(missing.empty()) << "hooks left empty:\n" << missing;
    EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
    texted::RichEditor* doc = editor->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(texted::withoutIsolates(doc->CtlREditor->toPlainText()), "listing line 1\n");

    // as the file manager calls it: the same path with a new listing
    write(listing, "listing line 2\r\n");
    texted::ClsTextExe exe;
    exe.MDIShow(listing);
    doc = editor->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(texted::withoutIsolates(doc->CtlREditor->toPlainText()), "listing line 2\n");
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    answer.stop();
    texted::state().endProcess = [] {};
    for (texted::RichEditor* w : editor->documents()) w->CtlREditor->setModified(false);
    program.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

// The file opened in one run is on the recent-file list of the next run: the
// settings store is the persistent one of the start road.
TEST(TextEditorStart, TheRecentFilesOutliveTheProgram) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const QString listing = dir.filePath("VOR2.txt");
    write(listing, "listing line 1\r\n");
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->done(QMessageBox::Ok);
    });
    answer.start(50);
    texted::state().endProcess = [] {};
    progshell::ProgramArguments arguments;
    arguments.words = {listing.toStdString()};
    {
        auto program = progshell::startProgram(a, texted::textEditorProgram(), arguments);
        ASSERT_FALSE(program.exitCode);
        ASSERT_TRUE(program.window->MnuRecentFile[1]->isVisible());
        EXPECT_TRUE(program.window->MnuRecentFile[1]->text().contains("VOR2.txt"))
            << program.window->MnuRecentFile[1]->text().toStdString();
        for (texted::RichEditor* w : program.window->documents()) w->CtlREditor->setModified(false);
    }
    // A new process: nothing of the first run is left in memory.
    plat::MemorySettingsStore fresh;
    plat::setSettingsStore(&fresh);
    {
        auto program = progshell::startProgram(a, texted::textEditorProgram(), {});
        ASSERT_FALSE(program.exitCode);
        ASSERT_TRUE(program.window->MnuRecentFile[1]->isVisible());
        EXPECT_TRUE(program.window->MnuRecentFile[1]->text().contains("VOR2.txt"))
            << program.window->MnuRecentFile[1]->text().toStdString();
        EXPECT_TRUE(plat::MissingHooks().empty());
    }
    answer.stop();
    plat::setSettingsStore(nullptr);
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

}  // namespace
