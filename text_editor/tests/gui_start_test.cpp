// The text editor started on the start road as its main starts it
// (offscreen): every hook without a default installed, a listing of the
// command line shown, Qt's texts in Arabic; the server member MDIShow given
// the same path again reloads the file; the file is on the recent-file list
// of the next run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTextCursor>

#include "platform/core/bidi.h"
#include "platform/core/hook_registry.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "program_common/shell/program_start.h"
#include "text_editor/core/document_io.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"
#include "text_editor/tests/long_listing.h"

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
    EXPECT_EQ(doc->CtlREditor->toPlainText(), "listing line 1\n");

    // as the file manager calls it: the same path with a new listing
    write(listing, "listing line 2\r\n");
    texted::ClsTextExe exe;
    exe.MDIShow(listing);
    doc = editor->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->CtlREditor->toPlainText(), "listing line 2\n");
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

// Lets events run until the condition holds (false after ms).
template <class F>
bool waitFor(F condition, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Answers every message box as it comes: Yes where offered, else OK; a save
// dialog is noted (its folder and proposed name) and given saveAs.
struct Answers {
    std::vector<std::string> boxes;
    QString saveAs;
    std::vector<QString> saveFolders, saveNames;
    QTimer timer;
    Answers() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                saveFolders.push_back(QDir(fd->directory()).absolutePath());
                const QLineEdit* name = fd->findChild<QLineEdit*>();
                saveNames.push_back(name ? name->text() : QString());
                if (saveAs.isEmpty()) {
                    fd->reject();
                } else {
                    // the folder and the name typed, as a user would (selectFile
                    // of a whole path may reach the name box only later)
                    fd->setDirectory(QFileInfo(saveAs).absolutePath());
                    if (auto* typed = fd->findChild<QLineEdit*>("fileNameEdit"))
                        typed->setText(QFileInfo(saveAs).fileName());
                    else
                        fd->selectFile(saveAs);
                    static_cast<QDialog*>(fd)->accept();
                }
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            boxes.push_back(box->text().toStdString());
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) yes->click();
            else box->done(QMessageBox::Ok);
        });
        timer.start(20);
    }
};

class Caller : public texted::EditorCaller {
public:
    void call(const std::string& member) override { calls.push_back(member); }
    std::vector<std::string> calls;
};

bool hasIsolates(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x2066 && c.unicode() <= 0x2069) return true;
    return false;
}

TEST(TextEditorStart, AHandedOverListingOpensAsItIsFindsReplacesAndClosesAfterOneQuestion) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const listing_fixture::LongListing listing = listing_fixture::longListing();
    ASSERT_GT(listing.bytes.size(), 185000);
    const QString path = dir.filePath("VOR77-00000000000000aa.txt");
    write(path, listing.bytes);
    Answers answers;
    answers.saveAs = dir.filePath("kept.txt");
    bool ended = false;
    texted::state().endProcess = [&ended] { ended = true; };

    // started for an automation client, then shown the file as the server is asked
    // the road of a server start; the test is the client, so no socket is served
    progshell::ProgramDescription<texted::MDIEditor> program = texted::textEditorProgram();
    program.serve = [](texted::MDIEditor&, const std::string&) { return true; };
    progshell::ProgramArguments serverArguments;
    serverArguments.automation = "kaledita8-test-socket";
    auto started = progshell::startProgram(a, program, serverArguments);
    ASSERT_FALSE(started.exitCode);
    ASSERT_NE(started.window, nullptr);
    auto caller = std::make_shared<Caller>();
    {
        texted::ClsTextExe exe;
        exe.setShowEdit(caller);
        exe.MDIShow(path);
        texted::RichEditor* doc = started.window->activeDocument();
        ASSERT_NE(doc, nullptr);
        texted::RichEditControl* c = doc->CtlREditor;
        // exactly the file's text, unchanged, nothing to undo
        EXPECT_EQ(c->toPlainText(), listing.text);
        EXPECT_FALSE(c->Modified());
        EXPECT_FALSE(doc->windowTitle().contains(texted::RichEditor::modifiedMark()));
        started.window->MnuEnabled();
        EXPECT_FALSE(c->CanUndo());
        EXPECT_FALSE(started.window->mnuEdit[0]->isEnabled());
        EXPECT_TRUE(answers.boxes.empty()) << answers.boxes.front();

        // Copy gives the text as it is
        const QString mixed = QString::fromUtf8("مرحبا 2 العقدة -1 في x = -3.50 m");
        const int at = c->toPlainText().indexOf(mixed);
        ASSERT_GE(at, 0);
        c->SetSelection(at, at + static_cast<int>(mixed.size()));
        c->Copy();
        EXPECT_EQ(QApplication::clipboard()->text(), mixed);

        // Replace all through the dialog finds every line
        c->SetSelection(0, 0);
        started.window->mnuEdit[12]->trigger();
        texted::frmFindReplace* f = started.window->fFindReplace;
        f->setFindWhat(QString::fromUtf8("مرحبا 2 "));
        f->setReplaceWith(QString::fromUtf8("سلام 3 "));
        f->cmdReplaceAll->click();
        ASSERT_TRUE(waitFor([&] { return answers.boxes.size() == 1; }));
        // (the box shows the count isolated in its right-to-left sentence)
        EXPECT_NE(plat::withoutBidiMarks(answers.boxes[0]).find(" " + std::to_string(listing.greetings) + " "),
                  std::string::npos)
            << answers.boxes[0];
        QString replaced = listing.text;
        replaced.replace(QString::fromUtf8("مرحبا 2 "), QString::fromUtf8("سلام 3 "));
        EXPECT_EQ(c->toPlainText(), replaced);
        EXPECT_FALSE(hasIsolates(c->toPlainText()));
        f->hide();

        // the user closes the editor: one question, Yes asks where to save
        // (a hand-over lives in the temporary folder), the program ends
        started.window->close();
        ASSERT_TRUE(waitFor([&] { return ended; }));
        ASSERT_EQ(answers.boxes.size(), 2u);
        EXPECT_NE(answers.boxes[1].find("VOR77-00000000000000aa"), std::string::npos) << answers.boxes[1];
        EXPECT_EQ(answers.saveFolders.size(), 1u);
        ASSERT_EQ(caller->calls.size(), 1u);
        EXPECT_EQ(caller->calls[0], "ShowEdit_EndProg");
        QFile handedOver(path);
        ASSERT_TRUE(handedOver.open(QIODevice::ReadOnly));
        EXPECT_EQ(handedOver.readAll(), listing.bytes);
        QFile saved(answers.saveAs);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        QString crlf = replaced;
        crlf.replace("\n", "\r\n");
        EXPECT_EQ(saved.readAll(), QByteArray::fromStdString(plat::utf8ToCp1256(crlf.toStdString())));
    }
    EXPECT_EQ(caller->calls.size(), 1u);  // the release after the end tells nobody again
    texted::state().endProcess = [] {};
    started.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

TEST(TextEditorStart, AMissingFileOnTheCommandLineIsNamedOnceAndListedAsRecent) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const QString missing = dir.filePath("gone.txt");
    Answers answers;
    progshell::ProgramArguments arguments;
    arguments.words = {missing.toStdString()};
    auto started = progshell::startProgram(a, texted::textEditorProgram(), arguments);
    ASSERT_FALSE(started.exitCode);
    ASSERT_NE(started.window, nullptr);
    ASSERT_TRUE(waitFor([&] { return answers.boxes.size() == 1; }));
    EXPECT_NE(answers.boxes[0].find("gone.txt"), std::string::npos) << answers.boxes[0];
    EXPECT_TRUE(started.window->documents().empty());
    EXPECT_TRUE(started.window->MnuRecentFile[1]->isVisible());
    EXPECT_NE(started.window->MnuRecentFile[1]->text().indexOf("gone.txt"), -1)
        << started.window->MnuRecentFile[1]->text().toStdString();
    texted::state().endProcess = [] {};
    started.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

// A text of n lines "line k " (k from 1).
QByteArray numberedLines(int n) {
    QByteArray b;
    for (int k = 1; k <= n; ++k) b += "line " + QByteArray::number(k) + " \r\n";
    return b;
}

// After a file is opened, by the command line or handed over, the caret is
// where the text begins: the status bar says line 1, Find next finds the
// first match after it, and typing goes to the start of line 1.
TEST(TextEditorStart, TheCaretStartsWhereTheTextBeginsAfterEveryOpen) {
    QApplication& a = app();
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "handed over" : "command line");
        QTemporaryDir dir;
        qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
        const QString path = dir.filePath(handedOver ? "VOR78-00000000000000bb.txt" : "lines.txt");
        write(path, numberedLines(199));
        Answers answers;
        texted::state().endProcess = [] {};
        progshell::ProgramArguments arguments;
        if (!handedOver) arguments.words = {path.toStdString()};
        auto started = progshell::startProgram(a, texted::textEditorProgram(), arguments);
        ASSERT_FALSE(started.exitCode);
        texted::ClsTextExe exe;
        if (handedOver) exe.MDIShow(path, QString::fromUtf8("LAYERED - قوائم المعطيات"), dir.path());
        texted::RichEditor* doc = started.window->activeDocument();
        ASSERT_NE(doc, nullptr);
        texted::RichEditControl* c = doc->CtlREditor;
        EXPECT_EQ(c->textCursor().position(), 0);
        EXPECT_EQ(plat::withoutBidiMarks(started.window->statusText->text().toStdString()),
                  plat::withoutBidiMarks(QString::fromUtf8("سطر  1 من %1").arg(c->LineCount()).toStdString()));
        EXPECT_GE(c->LineCount(), 199);

        started.window->mnuEdit[10]->trigger();
        texted::frmFindReplace* f = started.window->fFindReplace;
        f->setFindWhat("line 5 ");
        f->cmdFindNext->click();
        QApplication::processEvents();
        EXPECT_EQ(c->textCursor().selectedText(), "line 5 ");
        EXPECT_EQ(c->LineFromChar(c->textCursor().selectionStart()), 4);
        EXPECT_TRUE(answers.boxes.empty()) << answers.boxes.front();
        f->hide();

        c->setTextCursor(QTextCursor(c->document()));  // as after the open
        exe.MDIShow(path, handedOver ? QString::fromUtf8("LAYERED - قوائم المعطيات") : QString(), dir.path());
        doc = started.window->activeDocument();
        c = doc->CtlREditor;
        c->setFocus();
        QTest::keyClicks(c, "X");
        EXPECT_TRUE(c->toPlainText().startsWith("Xline 1 \n")) << c->toPlainText().left(20).toStdString();
        for (texted::RichEditor* w : started.window->documents()) w->CtlREditor->setModified(false);
        started.window.reset();
        texted::state() = texted::EditorState{};
        plat::setInteraction(nullptr);
    }
}

// A handed-over text is captioned with what it holds; its Save asks where to
// save, in the folder the hand-over named, with the caption as the name, and
// then it is that file; its temporary name never becomes a recent file.
TEST(TextEditorStart, AHandOverIsNamedByWhatItHoldsAndSavedWhereTheUserChooses) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    QDir(dir.path()).mkpath("project");
    const QString project = dir.filePath("project");
    const QString path = dir.filePath("VOR79-00000000000000cc.txt");
    write(path, numberedLines(3));
    Answers answers;
    texted::state().endProcess = [] {};
    auto started = progshell::startProgram(a, texted::textEditorProgram(), {});
    ASSERT_FALSE(started.exitCode);
    const QString caption = QString::fromUtf8("LAYERED - قوائم المعطيات");
    texted::ClsTextExe exe;
    exe.MDIShow(path, caption, project);
    texted::RichEditor* doc = started.window->activeDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->windowTitle(), caption);
    EXPECT_FALSE(started.window->MnuRecentFile[1]->isVisible());

    QTest::keyClicks(doc->CtlREditor, "X");
    // the user's Save: no folder chosen yet, so nothing is written anywhere
    started.window->mnuFile[4]->trigger();
    ASSERT_EQ(answers.saveFolders.size(), 1u);
    EXPECT_EQ(answers.saveFolders[0], QDir(project).absolutePath());
    EXPECT_TRUE(answers.saveNames[0].startsWith(caption)) << answers.saveNames[0].toStdString();
    EXPECT_TRUE(doc->CtlREditor->Modified());
    QFile untouched(path);
    ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
    EXPECT_EQ(untouched.readAll(), numberedLines(3));

    // then a name in the project folder
    answers.saveAs = QDir(project).filePath("listing.txt");
    started.window->mnuFile[4]->trigger();
    ASSERT_EQ(answers.saveFolders.size(), 2u);
    EXPECT_FALSE(doc->CtlREditor->Modified());
    // the document is now the file chosen, in the project folder
    const QString savedPath = doc->Tag;
    EXPECT_EQ(QFileInfo(savedPath).absolutePath(), QDir(project).absolutePath()) << savedPath.toStdString();
    EXPECT_EQ(QFileInfo(savedPath).fileName(), "listing.txt") << savedPath.toStdString();
    QFile saved(savedPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << savedPath.toStdString();
    EXPECT_TRUE(saved.readAll().startsWith("Xline 1 \r\n"));
    EXPECT_EQ(doc->windowTitle(), "listing");
    EXPECT_TRUE(started.window->statusText->text().contains(savedPath)) << started.window->statusText->text().toStdString();
    ASSERT_TRUE(started.window->MnuRecentFile[1]->isVisible());
    EXPECT_TRUE(started.window->MnuRecentFile[1]->text().contains("listing.txt"));
    // a second Save writes there without a question
    QTest::keyClicks(doc->CtlREditor, "Y");
    started.window->mnuFile[4]->trigger();
    EXPECT_EQ(answers.saveFolders.size(), 2u);
    EXPECT_FALSE(doc->CtlREditor->Modified());

    started.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

// A recent file reads left to right in the mirrored menu: the entry is one
// isolated left-to-right run, so the path's leading "/" stays at its start.
TEST(TextEditorStart, ARecentFileIsOneLeftToRightRun) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    const QString path = dir.filePath("notes.txt");
    write(path, "x\r\n");
    Answers answers;
    texted::state().endProcess = [] {};
    progshell::ProgramArguments arguments;
    arguments.words = {path.toStdString()};
    auto started = progshell::startProgram(a, texted::textEditorProgram(), arguments);
    ASSERT_FALSE(started.exitCode);
    const QString entry = started.window->MnuRecentFile[1]->text();
    ASSERT_GE(entry.size(), 2);
    EXPECT_EQ(entry.front().unicode(), 0x2066) << entry.toStdString() << " " << entry.size();
    EXPECT_EQ(entry.back().unicode(), 0x2069) << entry.toStdString();
    EXPECT_TRUE(entry.contains(path)) << entry.toStdString();
    started.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

// "Arrange icons" lines up the minimised windows along the bottom edge and
// leaves the open ones where they are; tiling would move them all.
TEST(TextEditorStart, ArrangeIconsMovesOnlyTheMinimisedWindows) {
    QApplication& a = app();
    QTemporaryDir dir;
    qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
    Answers answers;
    texted::state().endProcess = [] {};
    auto started = progshell::startProgram(a, texted::textEditorProgram(), {});
    ASSERT_FALSE(started.exitCode);
    texted::MDIEditor* main = started.window.get();
    main->resize(900, 700);
    main->show();
    std::vector<texted::RichEditor*> docs;
    for (int i = 0; i < 3; ++i) docs.push_back(main->LoadNewDoc());
    for (texted::RichEditor* d : docs) d->showNormal();
    QApplication::processEvents();
    docs[1]->showMinimized();
    QApplication::processEvents();
    docs[2]->showMinimized();
    QApplication::processEvents();
    main->mdiArea->setActiveSubWindow(docs[0]);
    docs[0]->setGeometry(40, 30, 300, 200);
    QApplication::processEvents();
    ASSERT_TRUE(docs[1]->isMinimized() && docs[2]->isMinimized())
        << docs[1]->windowState() << " " << docs[2]->windowState() << " " << docs[0]->windowState();
    docs[1]->move(10, 10);
    docs[2]->move(200, 50);
    const QRect open = docs[0]->geometry();
    main->MnuWindowArrange[3]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(docs[0]->geometry(), open);
    const int bottom = main->mdiArea->viewport()->height();
    for (int i : {1, 2}) {
        EXPECT_TRUE(docs[static_cast<size_t>(i)]->isMinimized());
        EXPECT_EQ(docs[static_cast<size_t>(i)]->geometry().bottom() + 1, bottom) << i;
    }
    EXPECT_FALSE(docs[1]->geometry().intersects(docs[2]->geometry()));
    started.window.reset();
    texted::state() = texted::EditorState{};
    plat::setInteraction(nullptr);
}

}  // namespace
