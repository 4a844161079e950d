// Every menu item of the text editor clicked in the running program (its own
// start-up): the item triggered as a click triggers it, its dialog driven by
// code, and what the item says found done. The right-click menu too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QSpinBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/rtf/rtf.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/print_replace.h"
#include "testing/modal_dialog.h"
#include "testing/restart_table.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/display_order_layout.h"
#include "text_editor/gui/editor_state.h"
#include <QCheckBox>
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/frm_paragraph.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

using texted::MDIEditor;
using texted::RichEditor;

namespace {

// Made once and never deleted, with static arguments, because QApplication goes on using argc and
// argv after this function has returned.
QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

QString u(const char* text) { return QString::fromUtf8(text); }
// Takes the direction marks out of shown text, so it can be compared with plain literals and paths
// that carry none.
std::string plain(const QString& text) { return plat::withoutBidiMarks(text.toStdString()); }

// Runs the event loop until the condition holds, and returns false if it still does not after ms
// milliseconds. The condition is tested before the first wait, so one that already holds costs
// nothing. Use it for things the window system does in its own time, such as activation or a menu
// opening.
template <class F>
bool waitFor(F condition, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Drives the modal windows as they come: a row's handler first; a message box
// it does not take is noted and answered with its escape button (Cancel or
// OK); any other dialog is noted and cancelled, never left waiting.
struct Driver {
    // Returns true when it has dealt with the window; false passes the window on to the default
    // answers. It often captures a test's locals by reference, so clear it before they go out of
    // scope.
    std::function<bool(QWidget*)> handle;
    // Holds only the boxes the handler did not take. Many tests end by expecting it to be empty,
    // which proves that the editor said nothing unforeseen.
    std::vector<std::string> boxes;
    std::vector<std::string> others;
    QTimer timer;
    Driver() {
        // A modal dialog blocks the code that opened it, but its own event loop still delivers
        // timers, and that is how the answers get in. The lambda captures this, so a Driver must
        // stay where it was built.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A dialog can already be the active modal one before it is on the screen. It is left
            // alone until a later tick finds it visible.
            if (!modal || !modal->isVisible()) return;
            if (handle && handle(modal)) return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.push_back(plain(box->text()));
                // The most cautious button is tried first: Cancel, then No, and OK for a box that
                // has neither. A question that no test foresaw therefore changes as little as
                // possible.
                if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
                else if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
                else box->done(QMessageBox::Ok);
                return;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                // The class and object name go into the list because an unexpected dialog should
                // be identifiable from the failure message alone.
                others.push_back(dialog->metaObject()->className() + std::string(" ") +
                                 dialog->objectName().toStdString());
                dialog->reject();
            }
        });
        timer.start(10);
    }
};

// A message box handler: notes the text, clicks the button.
std::function<bool(QWidget*)> answer(std::vector<std::string>& seen, QMessageBox::StandardButton button) {
    // The list is captured by reference and must live as long as the handler is installed. Windows
    // that are not message boxes are refused, so the driver still cancels them; a box without the
    // wanted button is closed with OK rather than left open.
    return [&seen, button](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        seen.push_back(plain(box->text()));
        if (QAbstractButton* b = box->button(button)) b->click();
        else box->done(QMessageBox::Ok);
        return true;
    };
}

// A file dialog handler: the folder and the name typed, then accepted.
std::function<bool(QWidget*)> chooseFile(const QString& path) {
    return [path](QWidget* modal) {
        auto* fd = qobject_cast<QFileDialog*>(modal);
        if (!fd) return false;
        // The folder is set first, since the edit field then receives the bare file name. A dialog
        // without a field called fileNameEdit gets the whole path through the shared helper.
        fd->setDirectory(QFileInfo(path).absolutePath());
        if (auto* typed = fd->findChild<QLineEdit*>("fileNameEdit")) typed->setText(QFileInfo(path).fileName());
        else vorna_test::typeFileName(*fd, path);
        // QFileDialog makes accept protected while QDialog has it public. The call through the
        // base class is still virtual, so the file dialog's own checks run, including a question
        // about replacing a file.
        static_cast<QDialog*>(fd)->accept();
        return true;
    };
}

// The item of a menu key ("mnuFile(4)") anywhere in the menus.
QAction* menuItem(QMenu* menu, const QString& key) {
    // Goes depth first through the submenus and returns the first item whose object name matches,
    // or null when there is none.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == key) return a;
        if (a->menu())
            if (QAction* found = menuItem(a->menu(), key)) return found;
    }
    return nullptr;
}
QAction* menuItem(MDIEditor& w, const QString& key) {
    for (QAction* top : w.menuBar()->actions())
        if (top->menu())
            if (QAction* found = menuItem(top->menu(), key)) return found;
    return nullptr;
}

// Every key of the menus that a user can click.
void clickableKeys(QMenu* menu, std::set<std::string>& keys) {
    for (QAction* a : menu->actions()) {
        // Disabled items still count as clickable, because only separators and hidden items are
        // left out. An item that opens a submenu is not a key itself; its contents are collected
        // in its place.
        if (a->isSeparator() || !a->isVisible()) continue;
        if (a->menu()) {
            clickableKeys(a->menu(), keys);
            continue;
        }
        if (!a->objectName().isEmpty()) keys.insert(a->objectName().toStdString());
    }
}

// A running editor, started as its main starts it, in a folder of its own.
struct Editor {
    // Member order carries meaning here. The application must exist before the driver's QTimer,
    // and destruction runs backwards, so the folder is removed only after the window and the
    // driver are gone.
    QApplication& application = app();  // before the driver's timer
    QTemporaryDir dir;
    Driver driver;
    bool ended = false;
    progshell::StartedProgram<MDIEditor> started;

    explicit Editor(const std::vector<std::string>& commandLine = {}) {
        qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
        // The settings folder and this hook are set before the program starts. The hook captures
        // this, so an Editor cannot be moved, and the destructor takes the hook away again by
        // resetting the global state.
        texted::state().endProcess = [this] { ended = true; };
        progshell::ProgramArguments arguments;
        arguments.words = commandLine;
        started = progshell::startProgram(application, texted::textEditorProgram(), arguments);
        w().resize(1000, 700);
        w().show();
        // Set after the start, so that the test's folder is the one in force. An untitled document
        // offers its PDF there.
        texted::state().UserDir = (dir.path() + "/").toStdString();
        QApplication::processEvents();
    }
    // The timer and the handler go first, so nothing can run that refers to locals of the test.
    // The documents are then marked unmodified before the window is released, and the global state
    // is reset last, when no window uses it any more. Since that state is shared, destroying one
    // Editor also clears the hook of any other that is still alive.
    ~Editor() {
        driver.timer.stop();
        driver.handle = {};
        if (started.window) {
            for (RichEditor* d : w().documents()) d->CtlREditor->setModified(false);
            w().fFindReplace->hide();
        }
        started.window.reset();
        texted::state() = texted::EditorState{};
        plat::setInteraction(nullptr);
    }
    MDIEditor& w() { return *started.window; }
    // Null when no document is open; text() follows this pointer unchecked, so call that only with
    // a document open.
    RichEditor* doc() { return w().activeDocument(); }
    texted::RichEditControl* text() { return doc()->CtlREditor; }
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QByteArray bytes(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // Leaves the caret behind the typed text. Tests that search from the start or change something
    // in the middle set the selection themselves afterwards.
    RichEditor* typedDocument(const QString& typed) {
        RichEditor* d = w().LoadNewDoc();
        d->CtlREditor->setFocus();
        QTest::keyClicks(d->CtlREditor, typed);
        return d;
    }
    // Writes the file and loads it, then returns the active document. The caret of a freshly
    // loaded file is at its start, so typing goes in front of the text.
    RichEditor* opened(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(w().LoadDoc(file(name, bytes)));
        return doc();
    }
    // A click on the item: its menu opens (and brings its items up to date),
    // then the item is triggered.
    void click(const QString& key) {
        QAction* item = menuItem(w(), key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        // The enabled state is brought up to date when a menu is about to open. Sending that
        // signal first makes the check below see what a user would see, and not the state left
        // over from an earlier document.
        for (QObject* o : item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) emit menu->aboutToShow();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << key.toStdString() << " is not offered";
        // When the item opens a modal dialog, this call returns only after the driver has closed
        // it. Install the handler before the click; afterwards the default answers have already
        // been given.
        item->trigger();
        QApplication::processEvents();
    }
    int wrapWidth() { return text()->lineWrapColumnOrWidth(); }
};

// One menu item and its proof: set prepares a fresh editor, the item is clicked, then check looks
// at the result. The two functions share no locals, so values to compare are parked as properties
// on the document or window.
struct Row {
    const char* key;
    const char* what;
    std::function<void(Editor&)> set;
    std::function<void(Editor&)> check;
};

// The table is built once. A key may stand in several rows, as Save does, when one item has more
// than one behaviour to prove.
const std::vector<Row>& rows() {
    static const std::vector<Row> table = {
        // ---- File
        {"mnuFile(0)", "a new untitled document",
         [](Editor&) {},
         [](Editor& e) {
             ASSERT_EQ(e.w().documents().size(), 1u);
             EXPECT_EQ(e.doc()->Tag, texted::kUntitled + "1");
             EXPECT_EQ(e.doc()->windowTitle(), texted::kUntitled + "1");
         }},
        {"mnuFile(1)", "the file chosen opens",
         [](Editor& e) {
             e.file("open.txt", "opened\n");
             e.driver.handle = chooseFile(e.dir.filePath("open.txt"));
         },
         [](Editor& e) {
             ASSERT_NE(e.doc(), nullptr);
             EXPECT_EQ(e.doc()->Tag, e.dir.filePath("open.txt"));
             EXPECT_EQ(e.text()->toPlainText(), "opened\n");
             EXPECT_EQ(e.doc()->windowTitle(), "open");
             EXPECT_TRUE(e.w().MnuRecentFile[1]->text().contains("open.txt"));
         }},
        {"mnuFile(2)", "the document closes",
         [](Editor& e) { e.opened("a.txt", "a\n"); },
         [](Editor& e) { EXPECT_TRUE(e.w().documents().empty()); }},
        {"mnuFile(4)", "the typed text is written in the file's line ends; the caption loses its mark",
         [](Editor& e) {
             // The file has bare line feeds, and they must come back as they were. The X goes in
             // at the start of the text, so the expected bytes are "Xone\ntwo\n".
             e.opened("lf.txt", "one\ntwo\n");
             e.text()->setFocus();
             QTest::keyClicks(e.text(), "X");
             EXPECT_TRUE(e.doc()->windowTitle().endsWith(RichEditor::modifiedMark()));
         },
         [](Editor& e) {
             EXPECT_EQ(e.bytes(e.dir.filePath("lf.txt")), "Xone\ntwo\n");
             EXPECT_FALSE(e.text()->Modified());
             EXPECT_EQ(e.doc()->windowTitle(), "lf");
         }},
        {"mnuFile(4)", "an unedited file written as it was read, byte for byte",
         [](Editor& e) { e.opened("same.txt", "\xC7\xE1\xA0\xCD\xE3\xE1\n  12.5\tm\nlast"); },
         [](Editor& e) { EXPECT_EQ(e.bytes(e.dir.filePath("same.txt")), "\xC7\xE1\xA0\xCD\xE3\xE1\n  12.5\tm\nlast"); }},
        {"mnuFile(5)", "written under the name chosen, which it then is",
         [](Editor& e) {
             e.opened("a.txt", "alpha\r\n");
             e.driver.handle = chooseFile(e.dir.filePath("b.txt"));
         },
         [](Editor& e) {
             EXPECT_EQ(e.bytes(e.dir.filePath("b.txt")), "alpha\r\n");
             EXPECT_EQ(e.doc()->Tag, e.dir.filePath("b.txt"));
             EXPECT_EQ(e.doc()->windowTitle(), "b");
             EXPECT_TRUE(e.w().MnuRecentFile[1]->text().contains("b.txt"));
         }},
        {"mnuFile(7)", "printed to the document's own PDF beside it, and said so",
         [](Editor& e) {
             e.opened("report.txt", "line 1\r\nline 2\r\n");
             e.driver.handle = [&e](QWidget* modal) {
                 auto* print = qobject_cast<QPrintDialog*>(modal);
                 if (!print) return false;
                 // The offered name is read before the dialog is accepted and kept on the
                 // document, so the check can compare what was offered with what was written.
                 e.doc()->setProperty("offered", print->printer()->outputFileName());
                 // never a real printer from a test
                 if (print->printer()->outputFormat() != QPrinter::PdfFormat) print->reject();
                 else print->accept();
                 return true;
             };
         },
         [](Editor& e) {
             const QString pdf = e.dir.filePath("report.pdf");
             EXPECT_EQ(e.doc()->property("offered").toString(), pdf);
             ASSERT_TRUE(QFile::exists(pdf));
             EXPECT_GT(QFileInfo(pdf).size(), 500);
             // A shown path can carry direction marks, so the status text is stripped of them
             // before the path is looked for.
             EXPECT_NE(plain(e.w().statusText->text()).find(pdf.toStdString()), std::string::npos)
                 << plain(e.w().statusText->text());
         }},
        {"mnuFile(8)", "a wider left margin: the lines wrap narrower",
         [](Editor& e) {
             QByteArray longLine;
             // Sixty words on a single line give the text something to wrap.
             for (int i = 0; i < 60; ++i) longLine += "word ";
             e.opened("wide.txt", longLine);
             e.doc()->setProperty("wrap", e.wrapWidth());
             e.doc()->setProperty("left", texted::state().Margin[1]);
             e.driver.handle = [](QWidget* modal) {
                 auto* setup = qobject_cast<QPageSetupDialog*>(modal);
                 if (!setup) return false;
                 auto* left = setup->findChild<QDoubleSpinBox*>("leftMargin");
                 // Moves the margin a quarter of the way to its maximum, so it grows without
                 // leaving the range. For example, 2 with a maximum of 10 would become 4.
                 if (left) left->setValue(left->value() + (left->maximum() - left->value()) / 4);
                 setup->accept();
                 return true;
             };
         },
         [](Editor& e) {
             EXPECT_GT(texted::state().Margin[1], e.doc()->property("left").toFloat());
             EXPECT_LT(e.wrapWidth(), e.doc()->property("wrap").toInt());
         }},
        {"MnuRecentFile(1)", "the recent file opens",
         [](Editor& e) {
             const QString path = e.file("recent.txt", "again\n");
             // Opening the file puts it on the recent list and closing it leaves no document, so
             // the one found after the click can only have come from that list.
             e.w().OpenDocumentFromCommand(path);
             e.doc()->close();
             QApplication::processEvents();
             ASSERT_TRUE(e.w().documents().empty());
         },
         [](Editor& e) {
             ASSERT_EQ(e.w().documents().size(), 1u);
             EXPECT_EQ(e.doc()->Tag, e.dir.filePath("recent.txt"));
             EXPECT_EQ(e.text()->toPlainText(), "again\n");
         }},
        {"mnuFileExit", "the exit question; Cancel keeps the program",
         [](Editor& e) { e.opened("a.txt", "a\n"); },
         [](Editor& e) {
             EXPECT_FALSE(e.ended);
             // No handler is installed for this row, so the driver notes the exit question and
             // answers it with Cancel. That is why this item alone is allowed a box in the test
             // below.
             ASSERT_EQ(e.driver.boxes.size(), 1u);
             EXPECT_EQ(e.driver.boxes[0], "خروج من البرنامج!");
             EXPECT_EQ(e.w().documents().size(), 1u);
         }},
        // ---- Edit
        {"mnuEdit(0)", "the typing undone, back to the text as read: no mark",
         [](Editor& e) {
             e.opened("u.txt", "base");
             e.text()->moveCursor(QTextCursor::End);
             e.text()->setFocus();
             // The two letters typed in a row make one undo step: a single click on Undo brings
             // back "base", and the text counts as unmodified again.
             QTest::keyClicks(e.text(), "ab");
         },
         [](Editor& e) {
             EXPECT_EQ(e.text()->toPlainText(), "base");
             EXPECT_FALSE(e.text()->Modified());
             EXPECT_EQ(e.doc()->windowTitle(), "u");
         }},
        {"mnuEdit(1)", "the undone typing again, marked",
         [](Editor& e) {
             e.opened("u.txt", "base");
             e.text()->moveCursor(QTextCursor::End);
             e.text()->setFocus();
             QTest::keyClicks(e.text(), "ab");
             // There must be something undone before Redo is offered; otherwise the click would
             // fail on a disabled item.
             e.text()->Undo();
         },
         [](Editor& e) {
             EXPECT_EQ(e.text()->toPlainText(), "baseab");
             EXPECT_EQ(e.doc()->windowTitle(), "u" + RichEditor::modifiedMark());
         }},
        {"mnuEdit(3)", "the selection goes to the clipboard and out of the text",
         [](Editor& e) {
             e.typedDocument("abcdef");
             e.text()->SetSelection(0, 3);
         },
         [](Editor& e) {
             EXPECT_EQ(e.text()->toPlainText(), "def");
             EXPECT_EQ(QApplication::clipboard()->text(), "abc");
         }},
        {"mnuEdit(4)", "the selection goes to the clipboard",
         [](Editor& e) {
             e.typedDocument("abcdef");
             // Positions stand between characters, so 2 to 5 takes the characters at 2, 3 and 4:
             // "cde".
             e.text()->SetSelection(2, 5);
         },
         [](Editor& e) {
             EXPECT_EQ(e.text()->toPlainText(), "abcdef");
             EXPECT_EQ(QApplication::clipboard()->text(), "cde");
         }},
        {"mnuEdit(5)", "the clipboard goes in at the caret",
         [](Editor& e) {
             e.typedDocument("abc");
             QApplication::clipboard()->setText("XY");
         },
         [](Editor& e) { EXPECT_EQ(e.text()->toPlainText(), "abcXY"); }},
        {"mnuEdit(6)", "the selection goes",
         [](Editor& e) {
             e.typedDocument("abcdef");
             e.text()->SetSelection(1, 2);
         },
         [](Editor& e) { EXPECT_EQ(e.text()->toPlainText(), "acdef"); }},
        {"mnuEdit(8)", "the whole text selected",
         [](Editor& e) { e.typedDocument("abcdef"); },
         [](Editor& e) {
             int a = -1, b = -1;
             e.text()->GetSelection(a, b);
             EXPECT_EQ(a, 0);
             EXPECT_EQ(b, 6);
         }},
        {"mnuEdit(10)", "the find dialog",
         [](Editor& e) { e.typedDocument("abc"); },
         [](Editor& e) {
             EXPECT_TRUE(e.w().fFindReplace->isVisible());
             EXPECT_EQ(e.w().fFindReplace->mode(), 0);
         }},
        {"mnuEdit(11)", "the next match of the last search",
         [](Editor& e) {
             e.typedDocument("ab ab ab");
             // Typing left the caret at the end, so it is put back at the start. In "ab ab ab" the
             // dialog's search then finds 0 to 2, and the menu item must go on to the next match
             // at 3 to 5.
             e.text()->SetSelection(0, 0);
             e.w().mnuEdit[10]->trigger();
             e.w().fFindReplace->setFindWhat("ab");
             e.w().fFindReplace->cmdFindNext->click();
             e.w().fFindReplace->hide();
         },
         [](Editor& e) {
             int a = -1, b = -1;
             e.text()->GetSelection(a, b);
             EXPECT_EQ(a, 3);
             EXPECT_EQ(b, 5);
         }},
        {"mnuEdit(12)", "the replace dialog",
         [](Editor& e) { e.typedDocument("abc"); },
         [](Editor& e) {
             EXPECT_TRUE(e.w().fFindReplace->isVisible());
             EXPECT_EQ(e.w().fFindReplace->mode(), 1);
             EXPECT_TRUE(e.w().fFindReplace->cmdReplaceAll->isVisible());
         }},
        // ---- View
        {"MnuStatusBar", "the status bar hidden",
         [](Editor& e) { ASSERT_TRUE(e.w().statusBar()->isVisible()); },
         [](Editor& e) {
             EXPECT_FALSE(e.w().statusBar()->isVisible());
             EXPECT_FALSE(e.w().MnuStatusBar->isChecked());
         }},
        {"MnuVeiwToolBar(0)", "the file bar hidden", [](Editor&) {},
         [](Editor& e) { EXPECT_FALSE(e.w().tbrNav[0]->isVisible()); }},
        {"MnuVeiwToolBar(1)", "the edit bar hidden", [](Editor&) {},
         [](Editor& e) { EXPECT_FALSE(e.w().tbrNav[1]->isVisible()); }},
        {"MnuVeiwToolBar(2)", "the format bar hidden", [](Editor&) {},
         [](Editor& e) { EXPECT_FALSE(e.w().tbrNav[2]->isVisible()); }},
        {"MnuVeiwToolBar(3)", "the window bar hidden", [](Editor&) {},
         [](Editor& e) { EXPECT_FALSE(e.w().tbrNav[3]->isVisible()); }},
        {"MnuVeiwToolBar(4)", "the help bar hidden", [](Editor&) {},
         [](Editor& e) { EXPECT_FALSE(e.w().tbrNav[4]->isVisible()); }},
        {"mnu_TBStyle", "the bars' buttons no longer flat",
         [](Editor& e) {
             // A flat tool button is one with autoRaise on, so this property shows the style of
             // the bar. The first button of the first bar is taken as the sample.
             auto* button = qobject_cast<QToolButton*>(e.w().tbrNav[0]->widgetForAction(e.w().tbrNav[0]->actions()[0]));
             ASSERT_NE(button, nullptr);
             EXPECT_TRUE(button->autoRaise());
         },
         [](Editor& e) {
             auto* button = qobject_cast<QToolButton*>(e.w().tbrNav[0]->widgetForAction(e.w().tbrNav[0]->actions()[0]));
             EXPECT_FALSE(button->autoRaise());
             EXPECT_FALSE(e.w().mnu_TBStyle->isChecked());
         }},
        // ---- Format
        {"mnuFormat(0)", "the font chosen on the selection",
         [](Editor& e) {
             e.typedDocument("abc");
             e.text()->selectAll();
             e.driver.handle = [](QWidget* modal) {
                 auto* fd = qobject_cast<QFontDialog*>(modal);
                 if (!fd) return false;
                 QFont bold("DejaVu Sans", 14);
                 bold.setStyleName("Bold");
                 fd->setCurrentFont(bold);
                 fd->accept();
                 return true;
             };
         },
         [](Editor& e) {
             // Looks at one character in the middle instead of the old selection, so the font has
             // to have reached the text and not only its ends.
             e.text()->SetSelection(1, 2);
             EXPECT_EQ(e.text()->SelectionFont().pointSize(), 14);
             EXPECT_TRUE(e.text()->FontBold());
         }},
        {"mnuFormat(1)", "the paragraph dialog's values applied",
         [](Editor& e) {
             e.typedDocument("paragraph");
             e.text()->SetIndents(0, 720, 0);
             e.driver.handle = [](QWidget* modal) {
                 auto* p = qobject_cast<texted::frmParagraph*>(modal);
                 if (!p) return false;
                 // Copying the left field to the right one uses the number just as the dialog
                 // wrote it, so the test does not depend on how decimals are formatted. Both
                 // indents must then be 720 twips, half an inch.
                 p->txtRight->setText(p->txtLeft->text());  // 0.5 inch, as the dialog writes it
                 p->cmdOK->click();
                 return true;
             };
         },
         [](Editor& e) {
             long first = -1, left = -1, right = -1;
             e.text()->GetIndents(first, left, right);
             EXPECT_EQ(left, 720);
             EXPECT_EQ(right, 720);
         }},
        {"mnuFormat(2)", "a numbered list, ticked; again: none",
         [](Editor& e) { e.typedDocument("item"); },
         [](Editor& e) {
             EXPECT_EQ(e.text()->ParagraphNumbering(), 2);
             EXPECT_TRUE(e.w().mnuFormat[2]->isChecked());
             // The second click belongs to the check because the item is a switch: clicking the
             // active list kind again takes the list away, giving 0.
             e.click("mnuFormat(2)");
             EXPECT_EQ(e.text()->ParagraphNumbering(), 0);
             EXPECT_FALSE(e.w().mnuFormat[2]->isChecked());
         }},
        {"mnuFormat(3)", "a bulleted list, ticked; again: none",
         [](Editor& e) { e.typedDocument("item"); },
         [](Editor& e) {
             EXPECT_EQ(e.text()->ParagraphNumbering(), 1);
             EXPECT_TRUE(e.w().mnuFormat[3]->isChecked());
             e.click("mnuFormat(3)");
             EXPECT_EQ(e.text()->ParagraphNumbering(), 0);
             EXPECT_FALSE(e.w().mnuFormat[3]->isChecked());
         }},
        {"mnuFormat(5)", "the selection protected and coloured; a change of it asked about",
         [](Editor& e) {
             e.typedDocument("keep");
             e.text()->selectAll();
         },
         [](Editor& e) {
             EXPECT_TRUE(e.text()->FontProtected());
             EXPECT_TRUE(e.w().mnuFormat[5]->isChecked());
             EXPECT_EQ(e.text()->FontColour(), QColor(153, 153, 102));
             // An empty selection inside the protected word. Typing and deleting are both changes
             // there, so two keys must bring two questions, and the answer No leaves "keep" as it
             // was.
             e.text()->SetSelection(2, 2);
             std::vector<std::string> asked;
             e.driver.handle = answer(asked, QMessageBox::No);
             QTest::keyClicks(e.text(), "x");
             QTest::keyClick(e.text(), Qt::Key_Delete);
             e.driver.handle = {};
             EXPECT_EQ(e.text()->toPlainText(), "keep");
             ASSERT_EQ(asked.size(), 2u);
             EXPECT_EQ(asked[0], "هل تريد بالتأكيد تحرير هذا النص المعدل؟");
             // protection off again: the colour stays, the text may change
             e.text()->selectAll();
             e.click("mnuFormat(5)");
             EXPECT_FALSE(e.text()->FontProtected());
             EXPECT_EQ(e.text()->FontColour(), QColor(153, 153, 102));
         }},
        // ---- Window
        {"MnuWindowArrange(0)", "cascaded: each window below and beside the one before",
         [](Editor& e) {
             for (int i = 0; i < 3; ++i) e.w().LoadNewDoc()->showNormal();
             // The windows are first tiled in columns, so cascading has to move them and cannot
             // pass because of where they happened to open.
             e.w().MnuWindowArrange[2]->trigger();
         },
         [](Editor& e) {
             const auto docs = e.w().documents();  // the last opened first
             ASSERT_EQ(docs.size(), 3u);
             // Sets keep distinct values only. Three windows with three different x and three
             // different y are therefore shifted in both directions.
             std::set<int> xs, ys;
             for (RichEditor* d : docs) {
                 xs.insert(d->x());
                 ys.insert(d->y());
                 EXPECT_LT(d->width(), e.w().mdiArea->viewport()->width());
             }
             EXPECT_EQ(xs.size(), 3u);
             EXPECT_EQ(ys.size(), 3u);
         }},
        {"MnuWindowArrange(1)", "tiled in rows, each as wide as the area",
         [](Editor& e) {
             for (int i = 0; i < 3; ++i) e.w().LoadNewDoc()->showNormal();
         },
         [](Editor& e) {
             std::set<int> ys;
             for (RichEditor* d : e.w().documents()) {
                 ys.insert(d->y());
                 EXPECT_EQ(d->width(), e.w().mdiArea->viewport()->width());
             }
             EXPECT_EQ(ys.size(), 3u);
         }},
        {"MnuWindowArrange(2)", "tiled in columns, each as high as the area",
         [](Editor& e) {
             for (int i = 0; i < 3; ++i) e.w().LoadNewDoc()->showNormal();
         },
         [](Editor& e) {
             std::set<int> xs;
             for (RichEditor* d : e.w().documents()) {
                 xs.insert(d->x());
                 EXPECT_EQ(d->height(), e.w().mdiArea->viewport()->height());
             }
             EXPECT_EQ(xs.size(), 3u);
         }},
        {"MnuWindowArrange(3)", "the minimised windows along the bottom",
         [](Editor& e) {
             for (int i = 0; i < 2; ++i) e.w().LoadNewDoc()->showNormal();
             QApplication::processEvents();
             for (RichEditor* d : e.w().documents()) {
                 // Each window is minimised and then moved away from the bottom, so the arranging
                 // has something to put right.
                 d->showMinimized();
                 QApplication::processEvents();
                 d->move(20, 20);
             }
         },
         [](Editor& e) {
             for (RichEditor* d : e.w().documents())
                 EXPECT_EQ(d->geometry().bottom() + 1, e.w().mdiArea->viewport()->height());
         }},
        // ---- Help
        {"mnuHelpContents", "the contents page", [](Editor&) {}, [](Editor&) {}},
        {"mnuShortDescription", "the short description page", [](Editor&) {}, [](Editor&) {}},
        {"mnuNewVersion", "the page of what is new", [](Editor&) {}, [](Editor&) {}},
        {"mnuAbout", "the about box of the editor",
         [](Editor& e) {
             e.driver.handle = [&e](QWidget* modal) {
                 if (modal->objectName() != "frmAbout") return false;
                 // The title is stored on the main window because the about box is gone by the
                 // time the check runs.
                 if (auto* title = modal->findChild<QLabel*>("lblTitle")) e.w().setProperty("about", title->text());
                 static_cast<QDialog*>(modal)->accept();
                 return true;
             };
         },
         [](Editor& e) {
             EXPECT_TRUE(e.w().property("about").toString().contains(QString::fromStdString(texted::kAppTitle)))
                 << e.w().property("about").toString().toStdString();
         }},
        {"MnuLanguage", "the help language dialog",
         [](Editor& e) {
             e.driver.handle = [&e](QWidget* modal) {
                 if (modal->objectName() != "frmLanguage") return false;
                 e.w().setProperty("language", true);
                 static_cast<QDialog*>(modal)->reject();
                 return true;
             };
         },
         [](Editor& e) { EXPECT_TRUE(e.w().property("language").toBool()); }},
    };
    return table;
}

// The help items: the page each opens (or, without the help installed, the
// page the message names).
const std::set<std::string> kHelpItems = {"mnuHelpContents", "mnuShortDescription", "mnuNewVersion"};

TEST(TextEditorMenus, EveryItemClickedDoesWhatItSays) {
    // Gathers the key of every row, to be held against the real menus at the end.
    std::set<std::string> covered;
    std::set<std::string> helpPages;
    for (const Row& row : rows()) {
        SCOPED_TRACE(std::string(row.key) + ": " + row.what);
        covered.insert(row.key);
        // Each row has an editor of its own, so settings, hidden bars and open documents from one
        // item cannot affect the next.
        Editor e;
        ASSERT_FALSE(e.started.exitCode);
        row.set(e);
        if (kHelpItems.count(row.key)) {
            const QUrl opened = vorna_test::helpPageOpenedBy([&] { e.click(row.key); });
            std::string page = QFileInfo(opened.toLocalFile()).fileName().toStdString();
            // When no page was opened, its name is taken from the one message shown, where it
            // stands between apostrophes.
            if (page.empty() && e.driver.boxes.size() == 1) {
                const std::string& said = e.driver.boxes[0];
                // If there is no apostrophe, find gives npos and adding 1 wraps round to 0, which
                // the test for from > 0 catches. In "x 'a.html' y" the first one is at 2, so from
                // is 3 and to is 9, and the six characters between are the name.
                const size_t from = said.find('\'') + 1, to = said.find('\'', from);
                if (from > 0 && to != std::string::npos) page = said.substr(from, to - from);
            }
            // a page of the editor's own help, another one for each item
            EXPECT_NE(page.find("text"), std::string::npos) << page;
            // Inserting into the set fails for a name already there, so two help items leading to
            // the same page are noticed.
            EXPECT_TRUE(helpPages.insert(page).second) << page << " twice";
            continue;
        }
        e.click(row.key);
        // Cleared before the check, so that clicks made inside a check meet the driver's defaults
        // or a handler of their own.
        e.driver.handle = {};
        row.check(e);
        if (std::string(row.key) != "mnuFileExit") {
            EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
        }
        EXPECT_TRUE(e.driver.others.empty()) << e.driver.others.front();
        EXPECT_FALSE(e.ended && std::string(row.key) != "mnuFileExit");
    }
    // the table holds every item a user can click (with a document open)
    Editor e;
    // A document is opened first, so the menus are read in the state that offers a user the most.
    e.w().OpenDocumentFromCommand(e.file("any.txt", "x"));
    std::set<std::string> clickable;
    for (QAction* top : e.w().menuBar()->actions())
        if (top->menu()) clickableKeys(top->menu(), clickable);
    // The comparison goes from the menus to the table: a new menu item without a row fails here,
    // naming its key. Give each item an object name, for items without one are not collected.
    for (const std::string& key : clickable) EXPECT_TRUE(covered.count(key)) << key << " is not in the table";
}

// The first key typed marks the caption; an undo back to the text as read
// takes the mark away; Save too.
TEST(TextEditorMenus, TheCaptionFollowsTheModifiedStateFromTheFirstKey) {
    Editor e;
    for (const bool untitled : {true, false}) {
        SCOPED_TRACE(untitled ? "untitled" : "a file");
        RichEditor* d = untitled ? e.w().LoadNewDoc() : e.opened("mark.txt", "text\n");
        // The caption without a mark is remembered, and later captions are compared with it whole.
        // That also catches a mark added twice.
        const QString caption = d->windowTitle();
        d->CtlREditor->setFocus();
        QTest::keyClick(d->CtlREditor, Qt::Key_A);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        QTest::keyClick(d->CtlREditor, Qt::Key_B);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        // The letters A and B were typed one after the other and form one undo step, so a single
        // Undo reaches the text as read and the mark goes.
        e.click("mnuEdit(0)");
        EXPECT_EQ(d->windowTitle(), caption);
        QTest::keyClick(d->CtlREditor, Qt::Key_C);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        // Only the untitled document has no path yet, so only there does Save open the file
        // dialog. Its caption then becomes "typed", while the opened file keeps the one it had.
        if (untitled) e.driver.handle = chooseFile(e.dir.filePath("typed.txt"));
        e.click("mnuFile(4)");
        e.driver.handle = {};
        EXPECT_EQ(d->windowTitle(), untitled ? QString("typed") : caption);
        QTest::keyClick(d->CtlREditor, Qt::Key_D);
        EXPECT_TRUE(d->windowTitle().endsWith(RichEditor::modifiedMark()));
        // The last key left the document modified on purpose; clearing the flag keeps the next
        // round and the closing free of a save question.
        d->CtlREditor->setModified(false);
    }
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

// A document window wider than the printed line: right to left, the text
// column lies against the window's right edge, so a right-aligned Arabic line
// ends there; a window narrower than the line keeps the whole width.
TEST(TextEditorView, ARightAlignedLineEndsAtTheWindowsRightEdge) {
    Editor e;
    RichEditor* d = e.w().LoadNewDoc();
    d->CtlREditor->textCursor().insertText(QString::fromUtf8("نص عربي في سطر قصير"));
    e.w().resize(1400, 900);
    d->showMaximized();
    QApplication::processEvents();
    // Called after the window has its final size, so the margins beside the text column are worked
    // out from that width.
    d->SetViewMode();
    QApplication::processEvents();
    texted::RichEditControl* t = e.text();
    ASSERT_EQ(t->lineWrapMode(), QTextEdit::FixedPixelWidth);
    // Makes sure there is room to spare. If the window were no wider than the printed line, the
    // text would reach the right edge in any case and the test would show nothing.
    ASSERT_LT(t->lineWrapColumnOrWidth() + 50, t->width()) << "the window is wider than the printed line";
    QTextCursor c(t->document());
    c.movePosition(QTextCursor::Start);
    // With the caret in front of the first character, its rectangle marks where the right-to-left
    // line begins. The position is then mapped from the viewport to the control, because the
    // margin lies between the two.
    t->setTextCursor(c);
    // the line's first character, right to left at its right end
    const QPoint start = t->viewport()->mapTo(t, t->cursorRect().topLeft());
    const int inner = t->width() - t->frameWidth();
    EXPECT_GT(start.x(), inner - 40) << "the line starts at the right edge, not at " << start.x();
    EXPECT_LE(start.x(), inner);
    // narrower than the line: no margin
    d->showNormal();
    // Half the line's width forces the narrow case. The viewport must then begin right behind the
    // frame, with no margin taken from the space that is left.
    d->resize(t->lineWrapColumnOrWidth() / 2, 400);
    QApplication::processEvents();
    EXPECT_EQ(t->viewport()->x(), t->frameWidth());
}

// The right-click menu of a document is the Format menu: its list and protect
// items work there too, clicked where they stand in the menu.
TEST(TextEditorMenus, TheRightClickMenuListsAndProtects) {
    Editor e;
    RichEditor* d = e.typedDocument("item");
    // Opens the menu with a context-menu event and clicks the item with the mouse at its place in
    // the menu, not through trigger. A failed ASSERT leaves only this lambda, and the test goes on
    // behind the call.
    auto rightClickThen = [&](const QString& key) {
        QWidget* view = d->CtlREditor->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), view->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(view, &event);
        QMenu* menu = e.w().mnuFormatTOP;
        ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
        QAction* item = menuItem(e.w(), key);
        ASSERT_NE(item, nullptr);
        // The position comes from the menu's own geometry for the action, which is only meaningful
        // while the menu is shown; hence the wait above. The wait below keeps the next right-click
        // from meeting a menu that is still closing.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));
    };
    rightClickThen("mnuFormat(2)");
    EXPECT_EQ(d->CtlREditor->ParagraphNumbering(), 2);
    rightClickThen("mnuFormat(3)");
    EXPECT_EQ(d->CtlREditor->ParagraphNumbering(), 1);
    // Clicking the bullets a second time takes the list away, as it does from the menu bar.
    rightClickThen("mnuFormat(3)");
    EXPECT_EQ(d->CtlREditor->ParagraphNumbering(), 0);
    d->CtlREditor->selectAll();
    rightClickThen("mnuFormat(5)");
    EXPECT_TRUE(d->CtlREditor->FontProtected());
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

// Where a print goes: the document's name in its folder; a handed-over
// listing its caption in the project folder it came with; an untitled text
// in the data folder. Each is written where it was offered.
TEST(TextEditorMenus, APrintGoesToThePdfItOffers) {
    Editor e;
    QDir(e.dir.path()).mkpath("project");
    const QString project = e.dir.filePath("project");
    const QString listing = e.file("VOR81-00000000000000dd.txt", "listing\r\n");
    // Each case opens its document and names the PDF expected for it. The cases share one editor,
    // so earlier documents stay open; the untitled one is still number 1, because the two before
    // it are not untitled.
    struct Case {
        const char* what;
        std::function<void()> open;
        QString pdf;
    } cases[] = {
        {"a file", [&] { e.opened("notes.txt", "notes\n"); }, e.dir.filePath("notes.pdf")},
        {"a hand-over", [&] { texted::ClsTextExe().MDIShow(listing, u("RAFT - قوائم النتائج"), project); },
         QDir(project).filePath(u("RAFT - قوائم النتائج.pdf"))},
        {"untitled", [&] { e.typedDocument("typed"); }, e.dir.filePath(texted::kUntitled + "1.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        QString offered;
        e.driver.handle = [&](QWidget* modal) {
            auto* print = qobject_cast<QPrintDialog*>(modal);
            if (!print) return false;
            // Read before the dialog is closed, so that the name offered and the file written can
            // be compared separately with the expected path.
            offered = print->printer()->outputFileName();
            if (print->printer()->outputFormat() != QPrinter::PdfFormat) print->reject();
            else print->accept();
            return true;
        };
        e.click("mnuFile(7)");
        e.driver.handle = {};
        EXPECT_EQ(offered, c.pdf);
        EXPECT_TRUE(QFile::exists(c.pdf));
        EXPECT_NE(plain(e.w().statusText->text()).find(c.pdf.toStdString()), std::string::npos)
            << plain(e.w().statusText->text());
    }
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

// A document printed twice to its PDF: the second print asks before it
// replaces the first, No keeping the file, Yes replacing it; two copies
// asked for in the print dialog are both in the file.
TEST(TextEditorMenus, ASecondPrintAsksBeforeReplacingTheFirst) {
    // With a printer installed the dialog need not begin with the PDF, and a test must not put
    // anything on paper.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    Editor e;
    e.opened("twice.txt", "first line\r\nsecond line\r\n");
    const QString pdf = e.dir.filePath("twice.pdf");
    int copies = 1;
    // The helper is given the path and a function that prints once with the given answer and
    // returns the questions it saw. The function may run several times, so it builds its own list
    // and installs its handler afresh on each call.
    vorna_test::expectPrintAsksBeforeReplacing(pdf.toStdString(), [&](int answer) {
        std::vector<std::string> asked;
        e.driver.handle = [&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                asked.push_back(plain(box->text()));
                box->button(answer == plat::vbYes ? QMessageBox::Yes : QMessageBox::No)->click();
                return true;
            }
            auto* print = qobject_cast<QPrintDialog*>(modal);
            if (!print) return false;
            if (print->printer()->outputFormat() != QPrinter::PdfFormat) {
                print->reject();
                return true;
            }
            // The number is read through a reference at the time of printing, so setting copies to
            // 2 further down changes what the dialog is given.
            if (auto* box = print->findChild<QSpinBox*>("copies")) box->setValue(copies);
            print->accept();
            return true;
        };
        e.click("mnuFile(7)");
        e.driver.handle = {};
        return asked;
    });
    auto count = [](const std::string& text, const std::string& word) {
        int n = 0;
        // Counts occurrences by searching on from one character behind each match until nothing
        // more is found.
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(vorna_test::printedText(pdf.toStdString()), "second line"), 1);
    copies = 2;
    // The first file is removed, so the print with two copies has nothing to replace. This handler
    // therefore knows only the print dialog, and the empty list of boxes at the end confirms that
    // no question came.
    QFile::remove(pdf);
    e.driver.handle = [&](QWidget* modal) {
        auto* print = qobject_cast<QPrintDialog*>(modal);
        if (!print) return false;
        if (auto* box = print->findChild<QSpinBox*>("copies")) box->setValue(copies);
        print->accept();
        return true;
    };
    e.click("mnuFile(7)");
    e.driver.handle = {};
    EXPECT_EQ(count(vorna_test::printedText(pdf.toStdString()), "second line"), 2) << "both copies are in the file";
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

}  // namespace

namespace {

// The exit question belongs to the editor: it stands above the editor's own
// window and is the active window, also when another program's window was in
// front; when the editor is shown again (as the file manager shows it) the
// question comes forward with it. Cancel keeps the editor, OK ends it.
TEST(TextEditorExitQuestion, StandsAboveTheEditorAndComesForwardWithIt) {
    Editor e;
    texted::ClsTextExe exe;  // the file manager's object
    e.opened("kept.txt", "kept\n");
    // A second top-level window in the same process plays the other program: the editor's windows
    // lose the activation to it just the same.
    QWidget other;  // the window of the program the user switched to
    other.setWindowTitle("other program");
    other.resize(600, 400);
    other.show();
    other.activateWindow();
    // Activation is granted by the window system in its own time. Without this wait the question
    // might open while the editor was still in front, and the test would miss the case it is
    // about.
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));

    // Findings are collected here and checked after the click has returned, since the handler runs
    // from the driver's timer inside the question's own event loop.
    struct Seen {
        std::string text;
        QWidget* owner = nullptr;
        bool handled = false, active = false, activeAfterSwitch = false, activeAfterShow = false;
    } seen;
    e.driver.handle = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // The flag lets the sequence below run for one box only. A further box would be refused
        // here and fall to the driver, which would note it.
        if (!box || seen.handled) return false;
        seen.handled = true;
        seen.text = plain(box->text());
        seen.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        seen.active = waitFor([&] { return QApplication::activeWindow() == box; }, 2000);
        // the user goes to the other program, then comes back through the show road
        other.raise();
        other.activateWindow();
        seen.activeAfterSwitch = waitFor([&] { return QApplication::activeWindow() == &other; }, 2000);
        // The switch away has just been confirmed, so if the box is active after this call, it was
        // brought forward by the call and had not simply stayed in front.
        exe.SetProgFocus();
        seen.activeAfterShow = waitFor([&] { return QApplication::activeWindow() == box; }, 2000);
        box->button(QMessageBox::Cancel)->click();
        return true;
    };
    e.click("mnuFileExit");
    e.driver.handle = {};
    EXPECT_EQ(seen.text, "خروج من البرنامج!");
    EXPECT_EQ(seen.owner, &e.w());
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.activeAfterSwitch);
    EXPECT_TRUE(seen.activeAfterShow);
    EXPECT_FALSE(e.ended);
    EXPECT_EQ(e.w().documents().size(), 1u);

    std::vector<std::string> asked;
    // In the second round the question is answered with OK. The list must hold that one question
    // alone: the open document is unmodified, so nothing is asked about saving.
    e.driver.handle = answer(asked, QMessageBox::Ok);
    e.click("mnuFileExit");
    EXPECT_EQ(asked, std::vector<std::string>{"خروج من البرنامج!"});
    EXPECT_TRUE(e.ended);
}

}  // namespace

namespace {

// A PDF that cannot be written (its folder is gone) is no print: the editor
// says so, naming the text and the file, and the status bar claims nothing.
TEST(TextEditorPrint, APdfThatCannotBeWrittenIsSaidSo) {
    Editor e;
    texted::ClsTextExe exe;
    const QString listing = e.file("VOR82-00000000000000ee.txt", "listing\r\n");
    // This folder is never created, which makes the PDF impossible to write while its name can
    // still be offered.
    const QString gone = e.dir.filePath("gone/project");
    exe.MDIShow(listing, u("RAFT - قوائم النتائج"), gone);
    // Emptied beforehand, so that the empty status text at the end means the failed print reported
    // no success.
    e.w().SetStatusText({});
    QString offered;
    e.driver.handle = [&](QWidget* modal) {
        auto* print = qobject_cast<QPrintDialog*>(modal);
        if (!print) return false;
        offered = print->printer()->outputFileName();
        if (print->printer()->outputFormat() != QPrinter::PdfFormat) print->reject();
        else print->accept();
        return true;
    };
    e.click("mnuFile(7)");
    e.driver.handle = {};
    const QString pdf = QDir(gone).filePath(u("RAFT - قوائم النتائج.pdf"));
    EXPECT_EQ(offered, pdf);
    EXPECT_FALSE(QFile::exists(pdf));
    // The handler takes only the print dialog, so the message about the failure lands in the
    // driver's list. Exactly one is expected, and it must contain both the path and the caption.
    ASSERT_EQ(e.driver.boxes.size(), 1u);
    EXPECT_NE(e.driver.boxes[0].find(pdf.toStdString()), std::string::npos) << e.driver.boxes[0];
    EXPECT_NE(e.driver.boxes[0].find("RAFT - قوائم النتائج"), std::string::npos) << e.driver.boxes[0];
    EXPECT_TRUE(e.w().statusText->text().isEmpty()) << plain(e.w().statusText->text());
    EXPECT_EQ(e.bytes(listing), "listing\r\n");
}

}  // namespace

namespace {

// A close of the program window whose save question is cancelled keeps the
// document; the next Close of that document asks again and closes it, as
// does its own close box.
TEST(TextEditorClose, ACloseAfterACancelledCloseAsksAgain) {
    // The two ways to close run in separate editors, because each one uses up the document that
    // the first cancelled close has left.
    for (const char* how : {"mnuFile(2)", "the window's close box"}) {
        SCOPED_TRACE(how);
        Editor e;
        RichEditor* d = e.opened("kept.txt", "kept\n");
        d->CtlREditor->setFocus();
        QTest::keyClicks(d->CtlREditor, "x");
        std::vector<std::string> asked;
        e.driver.handle = answer(asked, QMessageBox::Cancel);
        e.w().close();
        QApplication::processEvents();
        ASSERT_EQ(e.w().documents().size(), 1u);
        EXPECT_FALSE(e.ended);
        // The same list is passed to the second handler, so it holds the questions of both closes:
        // one answered Cancel, one answered No.
        e.driver.handle = answer(asked, QMessageBox::No);
        if (std::string(how) == "mnuFile(2)") e.click("mnuFile(2)");
        else e.doc()->close();
        QApplication::processEvents();
        EXPECT_TRUE(e.w().documents().empty());
        ASSERT_EQ(asked.size(), 2u);
        for (const std::string& q : asked) EXPECT_NE(q.find("kept"), std::string::npos) << q;
        // Neither answer saves, so the typed x must not have reached the file.
        EXPECT_EQ(e.bytes(e.dir.filePath("kept.txt")), "kept\n");
        EXPECT_FALSE(e.ended);
    }
}

// The paragraphs of a file as the editor reads it back in a new window.
struct Reread {
    // Each field counts paragraphs and not lists, so two paragraphs in one numbered list count as
    // 2.
    int numbered = 0, bulleted = 0;
    QString text;
};
// Starts a second editor while the caller's may still be open. When it ends, the global state and
// the interaction are reset for both, so after this call read from the first editor but do not
// drive it. A file that does not load gives zero counts and an empty text.
Reread reread(const QString& path) {
    Editor again;
    Reread r;
    if (!again.w().LoadDoc(path)) return r;
    QTextDocument* doc = again.text()->document();
    r.text = again.text()->toPlainText();
    // Walks the blocks of the document; a block outside any list has a null textList and is
    // skipped. Decimal lists count as numbered and every other style as bulleted.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        if (QTextList* list = b.textList())
            (list->format().style() == QTextListFormat::ListDecimal ? r.numbered : r.bulleted) += 1;
    return r;
}

// A plain text given numbering and bullets: Save and Save As never drop them
// without a question naming the file and what would be lost. Yes saves rich
// text under the rich-text name (the plain file stays as it was), No the
// plain text as chosen, Cancel nothing.
TEST(TextEditorSave, FormattingAPlainTextCannotKeepIsAskedAbout) {
    struct Case {
        const char* item;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"mnuFile(5)", QMessageBox::Yes}, {"mnuFile(5)", QMessageBox::No}, {"mnuFile(5)", QMessageBox::Cancel},
        {"mnuFile(4)", QMessageBox::Yes}, {"mnuFile(4)", QMessageBox::No}, {"mnuFile(4)", QMessageBox::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " answered " + std::to_string(c.answer));
        Editor e;
        // In the document each line end is one position: "first" takes 0 to 4, "second" 6 to 11
        // and "third" 13 to 17. The selection from 0 to 12 therefore covers the first two
        // paragraphs, and 14 to 15 lies inside the third.
        const QByteArray original = "first\r\nsecond\r\nthird\r\n";
        RichEditor* d = e.opened("notes.txt", original);
        e.text()->SetSelection(0, 12);  // first two paragraphs
        e.click("mnuFormat(2)");
        e.text()->SetSelection(14, 15);  // the third
        e.click("mnuFormat(3)");
        ASSERT_TRUE(d->CtlREditor->Modified());
        // Save As under a new plain name; Save under the file's own
        const bool saveAs = std::string(c.item) == "mnuFile(5)";
        const QString opened = e.dir.filePath("notes.txt");
        const QString plainPath = e.dir.filePath(saveAs ? "saved.txt" : "notes.txt");
        const QString richPath = e.dir.filePath(saveAs ? "saved.rtf" : "notes.rtf");
        std::vector<std::string> asked;
        // Save As brings the file dialog and then the question, Save only the question, and this
        // one handler serves both. The chooser is copied into the lambda, while the list of
        // questions is shared by reference.
        auto dialogThenAnswer = [&, choose = chooseFile(plainPath)](QWidget* modal) {
            if (qobject_cast<QFileDialog*>(modal)) return choose(modal);
            return answer(asked, c.answer)(modal);
        };
        e.driver.handle = dialogThenAnswer;
        e.click(c.item);
        e.driver.handle = {};
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find(plainPath.toStdString()), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find(richPath.toStdString()), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find("ترقيم"), std::string::npos) << asked[0];
        EXPECT_NE(asked[0].find("تعداد نقطي"), std::string::npos) << asked[0];
        // Holds for all six cases: the file that was opened keeps its bytes, whether the
        // formatting was saved elsewhere, dropped or not saved at all.
        EXPECT_EQ(e.bytes(opened), original);
        if (c.answer == QMessageBox::Yes) {
            // For Save the plain path is the opened file, which has to be there still. For Save As
            // it is a new name, and choosing rich text must not leave a plain file under it as
            // well.
            EXPECT_EQ(QFile::exists(plainPath), !saveAs);
            ASSERT_TRUE(QFile::exists(richPath));
            EXPECT_TRUE(e.bytes(richPath).startsWith("{\\rtf1"));
            EXPECT_EQ(d->Tag, richPath);
            EXPECT_EQ(d->windowTitle(), saveAs ? "saved" : "notes");
            EXPECT_FALSE(d->CtlREditor->Modified());
            const Reread r = reread(richPath);
            EXPECT_EQ(r.numbered, 2);
            EXPECT_EQ(r.bulleted, 1);
            EXPECT_EQ(r.text, "first\nsecond\nthird\n");
            if (saveAs)
                EXPECT_TRUE(plain(e.w().MnuRecentFile[1]->text()).find("saved.rtf") != std::string::npos)
                    << plain(e.w().MnuRecentFile[1]->text());
        } else if (c.answer == QMessageBox::No) {
            EXPECT_EQ(e.bytes(plainPath), original);  // the text itself did not change
            EXPECT_FALSE(QFile::exists(richPath));
            // After No the document goes by the plain name chosen. That is the new file for Save
            // As and the old one for Save.
            EXPECT_EQ(d->Tag, plainPath);
            EXPECT_FALSE(d->CtlREditor->Modified());
        } else {
            EXPECT_EQ(QFile::exists(plainPath), !saveAs);
            EXPECT_FALSE(QFile::exists(richPath));
            EXPECT_EQ(d->Tag, opened);
            // Cancel leaves the document as it was, still modified and under its old path, so the
            // formatting can be saved later.
            EXPECT_TRUE(d->CtlREditor->Modified());
            EXPECT_TRUE(d->windowTitle().endsWith(RichEditor::modifiedMark()));
        }
        EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
    }
}

// Typing alone, or a text already rich, is saved without a question.
TEST(TextEditorSave, NothingToLoseNothingAsked) {
    Editor e;
    RichEditor* d = e.opened("typed.txt", "typed\n");
    d->CtlREditor->setFocus();
    QTest::keyClicks(d->CtlREditor, "more ");
    e.click("mnuFile(4)");
    EXPECT_EQ(e.bytes(e.dir.filePath("typed.txt")), "more typed\n");
    QTextDocument rich;
    QTextCursor(&rich).insertText("rich");
    // Both cursors are temporaries on the same document. A new cursor stands at the start, so the
    // list takes in the one paragraph just written.
    QTextCursor(&rich).createList(QTextListFormat::ListDecimal);
    RichEditor* r = e.opened("rich.rtf", rtf::write(rich));
    r->CtlREditor->setFocus();
    QTest::keyClicks(r->CtlREditor, "x");
    e.click("mnuFile(4)");
    // The list control word must still be in the saved bytes, which shows that the silence did not
    // come from dropping the list.
    EXPECT_TRUE(e.bytes(e.dir.filePath("rich.rtf")).contains("\\pn"));
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

// The save dialog's suffix follows the kind chosen in it: "notes" with the
// plain-text kind is notes.TXT, plain text; with the rich-text kind notes.RTF.
TEST(TextEditorSave, TheNameTakesTheSuffixOfTheKindChosen) {
    // Kind 0 is the first entry of the file type list and kind 1 the second. They are expected to
    // give the RTF and the TXT suffix.
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Editor e;
        e.typedDocument("typed words");
        QStringList filters;
        e.driver.handle = [&](QWidget* modal) {
            auto* fd = qobject_cast<QFileDialog*>(modal);
            if (!fd) return false;
            fd->setDirectory(e.dir.path());
            auto* name = fd->findChild<QLineEdit*>("fileNameEdit");
            auto* types = fd->findChild<QComboBox*>("fileTypeCombo");
            // If either field is missing the dialog is closed, so the test cannot hang. The list
            // of filters then stays empty and the size check below reports it.
            if (!name || !types) {
                fd->reject();
                return true;
            }
            for (int i = 0; i < types->count(); ++i) filters << types->itemText(i);
            name->setText("notes");
            types->setFocus();
            // The kind is changed with a key, as a user would do it, so whatever the dialog ties
            // to such a change takes place.
            if (kind == 1) QTest::keyClick(types, Qt::Key_Down);  // the second kind, by the keyboard
            static_cast<QDialog*>(fd)->accept();
            return true;
        };
        e.click("mnuFile(5)");
        e.driver.handle = {};
        ASSERT_EQ(filters.size(), 2);
        const QString path = e.dir.filePath(kind == 0 ? "notes.RTF" : "notes.TXT");
        ASSERT_TRUE(QFile::exists(path)) << QDir(e.dir.path()).entryList().join(' ').toStdString();
        // Exactly one file may begin with the typed name; a second one without a suffix or with
        // the other suffix would fail here.
        EXPECT_EQ(QDir(e.dir.path()).entryList({"notes*"}).size(), 1);
        EXPECT_EQ(e.bytes(path).startsWith("{\\rtf1"), kind == 0);
        EXPECT_EQ(e.doc()->Tag, path);
    }
}

// A file named on the command line relative to the working folder is one
// file: listed once by its full path, also after Save As under its name.
TEST(TextEditorStartRecent, ARelativeCommandLineFileIsListedOnce) {
    QTemporaryDir work;
    {
        QFile f(work.filePath("relative.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("relative\n");
    }
    const QString before = QDir::currentPath();
    // The folder is changed before the editor starts, since the bare name has to be resolved
    // against it, and is set back right after. From then on only a path stored in full still leads
    // to the file.
    QDir::setCurrent(work.path());
    {
        Editor e({"relative.txt"});
        QDir::setCurrent(before);
        ASSERT_NE(e.doc(), nullptr);
        const QString full = QFileInfo(work.filePath("relative.txt")).absoluteFilePath();
        EXPECT_EQ(e.doc()->Tag, full);
        e.text()->setFocus();
        QTest::keyClicks(e.text(), "x");
        // the same name again: the replace question answered Yes
        e.driver.handle = [choose = chooseFile(full)](QWidget* modal) {
            if (!qobject_cast<QFileDialog*>(modal)) return false;
            // The replace question opens inside the dialog's accept, while this handler is still
            // running. Its answer is therefore arranged first, and only then is the file chosen.
            vorna_test::whenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
            return choose(modal);
        };
        e.click("mnuFile(5)");
        e.driver.handle = {};
        // Goes through the four recent entries, counting the visible ones that show the file's
        // name; the entry must give the full path. Two spellings of the same file would make this
        // 2.
        int listed = 0;
        for (int i = 1; i <= 4; ++i)
            if (e.w().MnuRecentFile[static_cast<size_t>(i)]->isVisible() &&
                plain(e.w().MnuRecentFile[static_cast<size_t>(i)]->text()).find("relative.txt") != std::string::npos) {
                ++listed;
                EXPECT_NE(plain(e.w().MnuRecentFile[static_cast<size_t>(i)]->text()).find(full.toStdString()),
                          std::string::npos);
            }
        EXPECT_EQ(listed, 1);
    }
    QDir::setCurrent(before);
}

}  // namespace

namespace {

// Where each line of the document is shown: its left and right ends.
std::vector<std::pair<int, int>> shownLines(texted::RichEditControl* c) {
    std::vector<std::pair<int, int>> out;
    const texted::DisplayOrderLayout* shown = c->displayLayout();
    for (QTextBlock b = c->document()->begin(); b.isValid(); b = b.next()) {
        // Empty paragraphs have no extent to compare; the line end at the close of a text file
        // leaves one.
        if (b.text().isEmpty()) continue;
        const QRectF r = shown->shownLayout(b)->lineAt(0).naturalTextRect();
        // Whole pixels let two runs be compared with ==, without failing on tiny differences in
        // the fractions.
        out.emplace_back(qRound(r.left()), qRound(r.right()));
    }
    return out;
}

// A plain text's lines, Latin and Arabic, saved as RTF, reopen where they
// were shown (the right edge), not left-aligned.
TEST(TextEditorSave, SavedAsRtfTheLinesReopenAlignedAsShown) {
    Editor e;
    // Both editors get the same size, because the right edge, and with it each position compared,
    // depends on the width of the window.
    e.w().resize(1000, 700);
    e.opened("latin.txt", "Latin line one\r\n\xd3\xd8\xd1 \xda\xd1\xc8\xed\r\nvalue 12.5 m\r\n");
    QApplication::processEvents();
    const auto before = shownLines(e.text());
    ASSERT_EQ(before.size(), 3u);
    const int right = e.text()->document()->textWidth() - e.text()->document()->documentMargin();
    for (const auto& line : before) EXPECT_NEAR(line.second, right, 2);
    const QString rich = e.dir.filePath("latin.rtf");
    e.driver.handle = chooseFile(rich);
    e.click("mnuFile(5)");
    e.driver.handle = {};
    ASSERT_TRUE(QFile::exists(rich));
    EXPECT_FALSE(e.bytes(rich).contains("\\ltrpar\\ql"));
    // Declared after the first editor, so it is destroyed before it. The saved file is opened here
    // without anything left over from the document that wrote it.
    Editor again;
    again.w().resize(1000, 700);
    ASSERT_TRUE(again.w().LoadDoc(rich));
    QApplication::processEvents();
    EXPECT_EQ(shownLines(again.text()), before);
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

}  // namespace

namespace {

// Ctrl+Z right after the protect question undoes the last change, as the
// menu's Undo does.
TEST(TextEditorUndo, CtrlZWorksRightAfterTheProtectQuestion) {
    // Yes and No are each tried with the key and with the menu item. The menu runs show the
    // expected result, and the key must match it.
    for (const auto yes : {QMessageBox::No, QMessageBox::Yes})
    for (const bool menu : {false, true}) {
        SCOPED_TRACE(std::string(menu ? "Edit > Undo" : "Ctrl+Z") + (yes == QMessageBox::Yes ? ", Yes" : ", No"));
        Editor e;
        RichEditor* d = e.typedDocument("keep");
        e.text()->selectAll();
        e.click("mnuFormat(5)");
        // The caret goes between the two e's, so a Yes turns "keep" into "kexep" and a No leaves
        // the word alone.
        e.text()->SetSelection(2, 2);
        std::vector<std::string> asked;
        e.driver.handle = answer(asked, yes);
        QTest::keyClicks(e.text(), "x");
        e.driver.handle = {};
        ASSERT_EQ(asked.size(), 1u);
        const QString typed = e.text()->toPlainText();
        ASSERT_EQ(typed, yes == QMessageBox::Yes ? "kexep" : "keep");
        // Counted after the question and before the undo. With No the text reads "keep" both
        // before and after, so only the drop by one step proves that the undo took effect.
        const int steps = e.text()->document()->availableUndoSteps();
        ASSERT_GT(steps, 0);
        if (menu) e.click("mnuEdit(0)");
        else {
            // the key goes where the editor's focus is: in the text
            ASSERT_EQ(e.w().focusWidget(), d->CtlREditor);
            QTest::keyClick(e.w().focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        }
        QApplication::processEvents();
        EXPECT_EQ(e.text()->document()->availableUndoSteps(), steps - 1) << "one step undone";
        EXPECT_EQ(e.text()->toPlainText(), "keep");
    }
}

}  // namespace

namespace {

struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    // Counts from 1 in the order of the PDF. Positions start again on each page, so a line is
    // identified only by page and height together.
    int page;
};

// The words of a PDF with their boxes in points and their pages (pdftotext -bbox).
std::vector<PdfWord> pdfWords(const QString& pdf, double& pageW, double& pageH) {
    std::vector<PdfWord> words;
    QProcess p;
    const QString html = pdf + ".html";
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-bbox", pdf, html});
    if (!p.waitForFinished(60000)) return words;
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly)) return words;
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    const auto pm = page.match(text);
    pageW = pm.captured(1).toDouble();
    pageH = pm.captured(2).toDouble();
    int n = 0;
    // Cutting the text at each page tag gives one piece per page. The first piece is what stands
    // before page one and is dropped, so n is the number of the page whose words are being read.
    for (const QString& pageText : text.split("<page ").mid(1)) {
        ++n;
        const QRegularExpression word(
            "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
        for (auto it = word.globalMatch(pageText); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble(), n});
        }
    }
    return words;
}

// Printed through File > Print to the PDF offered, with 2 cm margins: a long
// paragraph breaks at the same words as on the screen, every line stands once
// (none also clipped at the foot of the page before), and the list markers
// stand inside the page's margins.
TEST(TextEditorPrint, PaperBreaksAsTheScreenEveryLineOnceMarkersInside) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    Editor e;
    texted::state().Margin = {0, 2, 2, 2, 2};
    texted::state().MinMargin = {0, 0, 0, 0, 0};
    QByteArray text;
    const char* stems[] = {"alpha", "be", "gammas", "d", "epsilonic", "zet", "etaeta", "th"};
    // The word numbered i takes the stem at i % 8, so the paragraph begins "be1 gammas2" and the
    // eighth word is "alpha8". Different lengths make the line breaks sensitive to the width, and
    // the numbers keep each word unique.
    for (int i = 1; i <= 120; ++i) text += QByteArray(stems[i % 8]) + QByteArray::number(i) + " ";
    text += "\r\n";
    for (int i = 1; i <= 140; ++i) text += "row" + QByteArray::number(i) + "\r\n";
    for (int i = 1; i <= 3; ++i) text += "numbered" + QByteArray::number(i) + "\r\n";
    for (int i = 1; i <= 3; ++i) text += "bullet" + QByteArray::number(i) + "\r\n";
    RichEditor* d = e.opened("print.txt", text);
    // The margins were changed after the editor started. Setting the view mode again makes the
    // screen wrap to them, as the printer will.
    for (RichEditor* w : e.w().documents()) w->SetViewMode();
    QTextDocument* doc = d->CtlREditor->document();
    // Block 0 is the long paragraph and blocks 1 to 140 are the rows, so the lines to be numbered
    // start at 141 and those for bullets at 144.
    const int numbered = static_cast<int>(doc->findBlockByNumber(141).position());
    d->CtlREditor->SetSelection(numbered, numbered + 30);
    e.click("mnuFormat(2)");
    const int bullets = static_cast<int>(doc->findBlockByNumber(144).position());
    // Each bullet line takes 8 positions with its line end, so the third begins at 16 and a length
    // of 20 reaches into it. A selection that touches a paragraph is enough to format it.
    d->CtlREditor->SetSelection(bullets, bullets + 20);
    e.click("mnuFormat(3)");
    QApplication::processEvents();
    // the first word of each screen line of the paragraph
    std::vector<QString> screen;
    {
        const QTextBlock para = doc->begin();
        const QTextLayout* l = d->CtlREditor->displayLayout()->shownLayout(para);
        const QString shown = l->text();
        for (int k = 0; k < l->lineCount(); ++k) {
            // The shown text is cut at the start of the line and then at the first blank. When a
            // line holds a single word there is no blank, and left(-1) returns the whole string.
            // The marks of the display order are taken out afterwards.
            QString word = shown.mid(l->lineAt(k).textStart()).trimmed();
            word = word.left(word.indexOf(' '));
            screen.push_back(QString::fromStdString(plain(word)));
        }
    }
    ASSERT_GT(screen.size(), 5u);
    e.driver.handle = [](QWidget* modal) {
        auto* print = qobject_cast<QPrintDialog*>(modal);
        if (!print) return false;
        if (print->printer()->outputFormat() != QPrinter::PdfFormat) print->reject();
        else print->accept();
        return true;
    };
    e.click("mnuFile(7)");
    e.driver.handle = {};
    const QString pdf = e.dir.filePath("print.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    double pageW = 0, pageH = 0;
    const std::vector<PdfWord> words = pdfWords(pdf, pageW, pageH);
    ASSERT_FALSE(words.empty());
    const double cm = 72 / 2.54;
    std::map<QString, int> count;
    std::map<std::pair<int, int>, const PdfWord*> lineStart;  // (page, line top) -> leftmost word
    for (const PdfWord& w : words) {
        ++count[w.text];
        EXPECT_GE(w.xMin, 2 * cm - 0.5) << w.text.toStdString();
        EXPECT_LE(w.xMax, pageW - 2 * cm + 0.5) << w.text.toStdString();
        EXPECT_GE(w.yMin, 2 * cm - 0.5) << w.text.toStdString();
        EXPECT_LE(w.yMax, pageH - 2 * cm + 0.5) << w.text.toStdString();
        // Words of one printed line share their top edge, so page and rounded top serve as the
        // line's key. The map keeps its keys sorted, which later gives the lines in reading order.
        const std::pair<int, int> key{w.page, qRound(w.yMin)};
        if (!lineStart.count(key) || lineStart[key]->xMin > w.xMin) lineStart[key] = &w;
    }
    EXPECT_GT(words.back().page, 1) << "the text runs over pages";
    // A row clipped at the foot of one page and printed again on the next would count 2, and a
    // lost one 0.
    for (int i = 1; i <= 140; ++i) EXPECT_EQ(count[QString("row%1").arg(i)], 1) << "row" << i;
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(count[QString("%1%2").arg(stems[i % 8]).arg(i)], 1) << stems[i % 8] << i;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(count[QString("numbered%1").arg(i)], 1);
    std::vector<QString> paper;
    // Rows, list lines and their markers are sorted out, among them numbers that end in a dot and
    // the bullet character U+2022. What remains is the first word of each printed line of the long
    // paragraph, to be matched with the screen.
    for (const auto& [key, w] : lineStart)
        if (!w->text.startsWith("row") && !w->text.startsWith("numbered") && !w->text.startsWith("bullet") &&
            !w->text.endsWith('.') && w->text != QString(QChar(0x2022)))
            paper.push_back(w->text);
    EXPECT_EQ(paper, screen);
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

}  // namespace

namespace {

// Find through Edit > Find: a text confirmed with Enter goes into the list
// only when it was found; Tab goes from the text to the buttons, then to
// the options.
TEST(TextEditorFind, OnlyAFoundTextIsListedAndTabReachesTheButtonsFirst) {
    Editor e;
    e.typedDocument("alpha beta");
    // The search starts from the caret, which the typing left behind the last word.
    e.text()->SetSelection(0, 0);
    e.click("mnuEdit(10)");
    texted::frmFindReplace* f = e.w().fFindReplace;
    ASSERT_TRUE(f->isVisible());
    QLineEdit* typed = f->cboFindWhat->lineEdit();
    ASSERT_NE(typed, nullptr);
    std::vector<std::string> said;
    e.driver.handle = answer(said, QMessageBox::Ok);
    typed->setFocus();
    QTest::keyClicks(typed, "gamma");
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "انتهى البحث في المستند.");
    // The failed text must not enter the list, although it was confirmed with Enter just as the
    // later one is.
    EXPECT_EQ(f->cboFindWhat->count(), 0) << "a text not found is not listed";
    typed->clear();
    QTest::keyClicks(typed, "beta");
    QTest::keyClick(typed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(said.size(), 1u);
    ASSERT_EQ(f->cboFindWhat->count(), 1);
    EXPECT_EQ(f->cboFindWhat->itemText(0), "beta");
    int a = -1, b = -1;
    e.text()->GetSelection(a, b);
    // "alpha" and the blank take positions 0 to 5, so "beta" begins at 6.
    EXPECT_EQ(a, 6);
    e.driver.handle = {};
    // the focus chain from the text, as Tab walks it
    std::vector<QWidget*> walked;
    QWidget* w = f->cboFindWhat;
    // The focus chain is a ring. The walk ends when six controls are found or the start is reached
    // again, and the guard bounds it in case the ring never leads back there.
    for (int guard = 0; guard < 60 && walked.size() < 6; ++guard) {
        w = w->nextInFocusChain();
        if (w == f->cboFindWhat) break;
        // Tab stops only at visible, enabled widgets that accept focus by Tab, so the others are
        // passed over. The edit field inside the combo box is part of the starting point and does
        // not count as a step.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w != typed &&
            (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)))
            walked.push_back(w);
    }
    const std::vector<QWidget*> expected = {f->cmdFindNext, f->cmdCancel, f->cmdReplace,
                                            f->chkOption[0], f->chkOption[1], f->chkOption[2]};
    EXPECT_EQ(walked, expected);
}

}  // namespace

namespace {

// A maximised document shows its own icon in the menu bar, not the
// toolkit's logo.
TEST(TextEditorWindows, AMaximisedDocumentShowsNoToolkitLogo) {
    Editor e;
    RichEditor* d = e.typedDocument("text");
    d->showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(d->isMaximized());
    // The icon the style uses for a title bar menu, drawn at the same 16 by 16 as the document's,
    // so the two images can be compared directly.
    const QImage logo = d->style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(16, 16).toImage();
    const QImage shown = d->windowIcon().pixmap(16, 16).toImage();
    EXPECT_FALSE(d->windowIcon().isNull());
    EXPECT_NE(shown, logo);
    // what the menu bar's corner shows
    for (QLabel* corner : e.w().menuBar()->findChildren<QLabel*>()) {
        const QPixmap p = corner->pixmap();
        // Images in different pixel formats compare as unequal even when they look the same.
        // Converting first makes sure that a difference found here is one in the picture.
        if (!p.isNull()) EXPECT_NE(p.toImage().convertToFormat(logo.format()), logo);
    }
}

}  // namespace
