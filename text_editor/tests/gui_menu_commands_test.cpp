// Every menu item of the text editor clicked in the running program (its own
// start-up): the item triggered as a click triggers it, its dialog driven by
// code, and what the item says found done. The right-click menu too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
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
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "program_common/shell/program_start.h"
#include "testing/restart_table.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/editor_start.h"
#include "text_editor/gui/editor_state.h"
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/frm_paragraph.h"
#include "text_editor/gui/mdi_editor.h"
#include "text_editor/gui/rich_edit_control.h"

using texted::MDIEditor;
using texted::RichEditor;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "kaledita8";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

QString u(const char* text) { return QString::fromUtf8(text); }
std::string plain(const QString& text) { return plat::withoutBidiMarks(text.toStdString()); }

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
    std::function<bool(QWidget*)> handle;
    std::vector<std::string> boxes;
    std::vector<std::string> others;
    QTimer timer;
    Driver() {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible()) return;
            if (handle && handle(modal)) return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                boxes.push_back(plain(box->text()));
                if (QAbstractButton* cancel = box->button(QMessageBox::Cancel)) cancel->click();
                else if (QAbstractButton* no = box->button(QMessageBox::No)) no->click();
                else box->done(QMessageBox::Ok);
                return;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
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
        fd->setDirectory(QFileInfo(path).absolutePath());
        if (auto* typed = fd->findChild<QLineEdit*>("fileNameEdit")) typed->setText(QFileInfo(path).fileName());
        else fd->selectFile(path);
        static_cast<QDialog*>(fd)->accept();
        return true;
    };
}

// The item of a menu key ("mnuFile(4)") anywhere in the menus.
QAction* menuItem(QMenu* menu, const QString& key) {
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
    QApplication& application = app();  // before the driver's timer
    QTemporaryDir dir;
    Driver driver;
    bool ended = false;
    progshell::StartedProgram<MDIEditor> started;

    Editor() {
        qputenv("VORNA_SETTINGS_DIR", dir.filePath("settings").toUtf8());
        texted::state().endProcess = [this] { ended = true; };
        started = progshell::startProgram(application, texted::textEditorProgram(), {});
        w().resize(1000, 700);
        w().show();
        texted::state().UserDir = (dir.path() + "/").toStdString();
        QApplication::processEvents();
    }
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
    RichEditor* typedDocument(const QString& typed) {
        RichEditor* d = w().LoadNewDoc();
        d->CtlREditor->setFocus();
        QTest::keyClicks(d->CtlREditor, typed);
        return d;
    }
    RichEditor* opened(const QString& name, const QByteArray& bytes) {
        EXPECT_TRUE(w().LoadDoc(file(name, bytes)));
        return doc();
    }
    // A click on the item: its menu opens (and brings its items up to date),
    // then the item is triggered.
    void click(const QString& key) {
        QAction* item = menuItem(w(), key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        for (QObject* o : item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o)) emit menu->aboutToShow();
        ASSERT_TRUE(item->isVisible() && item->isEnabled()) << key.toStdString() << " is not offered";
        item->trigger();
        QApplication::processEvents();
    }
    int wrapWidth() { return text()->lineWrapColumnOrWidth(); }
};

struct Row {
    const char* key;
    const char* what;
    std::function<void(Editor&)> set;
    std::function<void(Editor&)> check;
};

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
             EXPECT_NE(plain(e.w().statusText->text()).find(pdf.toStdString()), std::string::npos)
                 << plain(e.w().statusText->text());
         }},
        {"mnuFile(8)", "a wider left margin: the lines wrap narrower",
         [](Editor& e) {
             QByteArray longLine;
             for (int i = 0; i < 60; ++i) longLine += "word ";
             e.opened("wide.txt", longLine);
             e.doc()->setProperty("wrap", e.wrapWidth());
             e.doc()->setProperty("left", texted::state().Margin[1]);
             e.driver.handle = [](QWidget* modal) {
                 auto* setup = qobject_cast<QPageSetupDialog*>(modal);
                 if (!setup) return false;
                 auto* left = setup->findChild<QDoubleSpinBox*>("leftMargin");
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
             e.text()->SetSelection(0, 0);
             e.w().mnuEdit_Click(10);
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
             e.w().MnuWindowArrange_Click(2);
         },
         [](Editor& e) {
             const auto docs = e.w().documents();  // the last opened first
             ASSERT_EQ(docs.size(), 3u);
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
    std::set<std::string> covered;
    std::set<std::string> helpPages;
    for (const Row& row : rows()) {
        SCOPED_TRACE(std::string(row.key) + ": " + row.what);
        covered.insert(row.key);
        Editor e;
        ASSERT_FALSE(e.started.exitCode);
        row.set(e);
        if (kHelpItems.count(row.key)) {
            const QUrl opened = vorna_test::helpPageOpenedBy([&] { e.click(row.key); });
            std::string page = QFileInfo(opened.toLocalFile()).fileName().toStdString();
            if (page.empty() && e.driver.boxes.size() == 1) {
                const std::string& said = e.driver.boxes[0];
                const size_t from = said.find('\'') + 1, to = said.find('\'', from);
                if (from > 0 && to != std::string::npos) page = said.substr(from, to - from);
            }
            // a page of the editor's own help, another one for each item
            EXPECT_NE(page.find("text"), std::string::npos) << page;
            EXPECT_TRUE(helpPages.insert(page).second) << page << " twice";
            continue;
        }
        e.click(row.key);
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
    e.w().OpenDocumentFromCommand(e.file("any.txt", "x"));
    std::set<std::string> clickable;
    for (QAction* top : e.w().menuBar()->actions())
        if (top->menu()) clickableKeys(top->menu(), clickable);
    for (const std::string& key : clickable) EXPECT_TRUE(covered.count(key)) << key << " is not in the table";
}

// The first key typed marks the caption; an undo back to the text as read
// takes the mark away; Save too.
TEST(TextEditorMenus, TheCaptionFollowsTheModifiedStateFromTheFirstKey) {
    Editor e;
    for (const bool untitled : {true, false}) {
        SCOPED_TRACE(untitled ? "untitled" : "a file");
        RichEditor* d = untitled ? e.w().LoadNewDoc() : e.opened("mark.txt", "text\n");
        const QString caption = d->windowTitle();
        d->CtlREditor->setFocus();
        QTest::keyClick(d->CtlREditor, Qt::Key_A);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        QTest::keyClick(d->CtlREditor, Qt::Key_B);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        e.click("mnuEdit(0)");
        EXPECT_EQ(d->windowTitle(), caption);
        QTest::keyClick(d->CtlREditor, Qt::Key_C);
        EXPECT_EQ(d->windowTitle(), caption + RichEditor::modifiedMark());
        if (untitled) e.driver.handle = chooseFile(e.dir.filePath("typed.txt"));
        e.click("mnuFile(4)");
        e.driver.handle = {};
        EXPECT_EQ(d->windowTitle(), untitled ? QString("typed") : caption);
        QTest::keyClick(d->CtlREditor, Qt::Key_D);
        EXPECT_TRUE(d->windowTitle().endsWith(RichEditor::modifiedMark()));
        d->CtlREditor->setModified(false);
    }
    EXPECT_TRUE(e.driver.boxes.empty()) << e.driver.boxes.front();
}

// The right-click menu of a document is the Format menu: its list and protect
// items work there too, clicked where they stand in the menu.
TEST(TextEditorMenus, TheRightClickMenuListsAndProtects) {
    Editor e;
    RichEditor* d = e.typedDocument("item");
    auto rightClickThen = [&](const QString& key) {
        QWidget* view = d->CtlREditor->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10), view->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(view, &event);
        QMenu* menu = e.w().mnuFormatTOP;
        ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
        QAction* item = menuItem(e.w(), key);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));
    };
    rightClickThen("mnuFormat(2)");
    EXPECT_EQ(d->CtlREditor->ParagraphNumbering(), 2);
    rightClickThen("mnuFormat(3)");
    EXPECT_EQ(d->CtlREditor->ParagraphNumbering(), 1);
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
    QWidget other;  // the window of the program the user switched to
    other.setWindowTitle("other program");
    other.resize(600, 400);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == &other; }));

    struct Seen {
        std::string text;
        QWidget* owner = nullptr;
        bool handled = false, active = false, activeAfterSwitch = false, activeAfterShow = false;
    } seen;
    e.driver.handle = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box || seen.handled) return false;
        seen.handled = true;
        seen.text = plain(box->text());
        seen.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        seen.active = waitFor([&] { return QApplication::activeWindow() == box; }, 2000);
        // the user goes to the other program, then comes back through the show road
        other.raise();
        other.activateWindow();
        seen.activeAfterSwitch = waitFor([&] { return QApplication::activeWindow() == &other; }, 2000);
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
    const QString gone = e.dir.filePath("gone/project");
    exe.MDIShow(listing, u("RAFT - قوائم النتائج"), gone);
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
    ASSERT_EQ(e.driver.boxes.size(), 1u);
    EXPECT_NE(e.driver.boxes[0].find(pdf.toStdString()), std::string::npos) << e.driver.boxes[0];
    EXPECT_NE(e.driver.boxes[0].find("RAFT - قوائم النتائج"), std::string::npos) << e.driver.boxes[0];
    EXPECT_TRUE(e.w().statusText->text().isEmpty()) << plain(e.w().statusText->text());
    EXPECT_EQ(e.bytes(listing), "listing\r\n");
}

}  // namespace
