// The text editor's windows driven by code: documents and files, the save
// questions of the close handshake, menus and states, find and replace,
// paragraph dialog, printing, the automation entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QTextLayout>
#include <QToolBar>
#include <QScrollBar>

#include "common/rtf/rtf.h"
#include "common/core/cls_kalder.h"
#include "platform/core/codepage.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "text_editor/gui/cls_text_exe.h"
#include "text_editor/gui/display_order_layout.h"
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/frm_paragraph.h"
#include "text_editor/gui/mdi_editor.h"

using namespace texted;

namespace {

// The process has one QApplication, made on the first call and never deleted. QApplication keeps a
// reference to argc and uses argv as long as it lives, so both are static; ordinary locals would
// be gone once this function returned. The right-to-left direction is set in the same step, before
// a test can create a window.
QApplication& app() {
    static int argc = 1;
    static char arg0[] = "gui_editor_test";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = [] {
        auto* created = new QApplication(argc, argv);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        return created;
    }();
    return *a;
}

// Keeps the member names it is called with, in order, so a test can check both how often the
// editor called back and with what. The tests hold it by shared_ptr because they still read calls
// after handing the same object to setShowEdit.
class RecordingCaller : public EditorCaller {
public:
    void call(const std::string& member) override { calls.push_back(member); }
    std::vector<std::string> calls;
};

// Gives each test a fresh editor with settings held in memory, a temporary folder and scripted
// answers in place of message boxes. GoogleTest builds a new fixture object per test, so nothing
// in these members carries over; the global state() does outlive a test, which is why both SetUp
// and TearDown reset it.
class EditorTest : public ::testing::Test {
protected:
    // The order matters: widgets need the QApplication, and the settings store and folder must be
    // in place before startEditor runs. Assigning a new EditorState replaces the whole object, so
    // the endProcess hook has to be set after that reset or it would be lost.
    void SetUp() override {
        app();
        plat::setSettingsStore(&store_);
        qputenv("VORNA_SETTINGS_DIR", dir_.filePath("settings").toUtf8());
        state() = EditorState{};
        state().endProcess = [this] { ended_ = true; };
        main_ = startEditor(0, {});
    }
    // The caller is dropped first, so taking the window down cannot reach a test's recorder, and
    // clearing the modified flags leaves no unsaved text behind. The window goes before the state
    // it was started with. The store pointer is cleared at the end because store_ dies with the
    // fixture and the global pointer would dangle.
    void TearDown() override {
        state().caller.reset();
        for (RichEditor* w : main_->documents()) w->CtlREditor->setModified(false);
        delete main_;
        state() = EditorState{};
        plat::setSettingsStore(nullptr);
    }
    // Writes the bytes without text mode, so line ends reach the editor exactly as given. The
    // QFile is closed and flushed when it goes out of scope at the return, which means a caller
    // can load the path at once. An existing file of that name is overwritten.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Reads the raw bytes, so a test can compare line ends and RTF markup exactly. If the file
    // cannot be opened the expectation fails, but the test goes on with an empty array.
    QByteArray bytes(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Sends real key events to the control rather than setting its text, so the modified flag and
    // the caption mark react as they do to a user. The text goes in at the caret: move the caret
    // first when a loaded document should grow at its end.
    void type(RichEditor* w, const QString& text) {
        w->CtlREditor->setFocus();
        QTest::keyClicks(w->CtlREditor, text);
    }

    plat::MemorySettingsStore store_;
    QTemporaryDir dir_;
    // Answers are queued with expect before the action that asks, and what was said is read back
    // through messages. A test that queues no answer is one that counts on no question being
    // asked.
    plat::ScriptedInteraction script_;
    // Declared after script_ because it is built from it. Members are destroyed in reverse, so
    // this scope ends while the script it refers to still exists; swapping the two lines would
    // break both ends.
    plat::ScopedInteraction scoped_{script_};
    MDIEditor* main_ = nullptr;
    // Set by the endProcess hook, so a test can see that the editor wanted to end while the test
    // process itself runs on.
    bool ended_ = false;
};

// The horizontal extent of the glyphs drawn for a piece of a block's text, in
// the layout the editor shows the block with.
const DisplayOrderLayout* shownBy = nullptr;
// Set shownBy before calling, since the function reads the layout through it. The search for piece
// begins at from, which is how a test reaches a second occurrence. The result is the left and
// right x in the layout's own coordinates; when no glyph is found it stays {1e9, -1e9}.
std::pair<double, double> glyphSpan(const QTextBlock& block, const QString& piece, int from = 0) {
    const int at = block.text().indexOf(piece, from);
    EXPECT_GE(at, 0) << piece.toStdString();
    const QTextLayout* layout = shownBy->shownLayout(block);
    // A position in the block's text is not always the same position in the shown text, which may
    // carry additional format characters. Both ends are mapped: in "1\t-2.50\t-3.00" the piece
    // "-2.50" runs from 2 to 7, and those two numbers are translated before any glyph is looked
    // up.
    const int start = shownBy->shownPosition(block, at);
    const int end = shownBy->shownPosition(block, at + static_cast<int>(piece.size()));
    // character by character: a range next to a direction mark may take in
    // a neighbour's glyph
    double left = 1e9, right = -1e9;
    for (int i = start; i < end; ++i) {
        // Format characters, such as direction marks, belong to the display and not to the piece,
        // so they must not widen its extent.
        if (layout->text()[i].category() == QChar::Other_Format) continue;
        for (const QGlyphRun& run : layout->glyphRuns(i, 1)) {
            left = std::min(left, run.boundingRect().left());
            right = std::max(right, run.boundingRect().right());
        }
    }
    return {left, right};
}

TEST_F(EditorTest, ListingKeepsNumbersUnderHeadingsAndTheDateInOrder) {
    // a listing as the list program writes it: right-to-left paragraphs,
    // cells between tabs, signed numbers, a date line
    QTextDocument listing;
    QTextCursor c(&listing);
    QTextBlockFormat rtl;
    rtl.setLayoutDirection(Qt::RightToLeft);
    // Qt swaps left and right alignment in a right-to-left paragraph unless AlignAbsolute is
    // given. Without the flag, AlignRight would mean the left edge here.
    rtl.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    c.setBlockFormat(rtl);
    c.insertText(QString::fromUtf8("رقم\tالهبوط [mm]\tالعزم"));
    c.insertBlock(rtl);
    c.insertText("1\t-2.50\t-3.00");
    c.insertBlock(rtl);
    c.insertText("19 December 2026");
    const QString path = file("listing.rtf", rtf::write(listing));
    ASSERT_TRUE(main_->LoadDoc(path));
    RichEditor* w = main_->activeDocument();
    ASSERT_NE(w, nullptr);
    QTextDocument* doc = w->CtlREditor->document();
    shownBy = w->CtlREditor->displayLayout();
    // Confirms that the layout measured below is the one the document is really drawn with;
    // otherwise the glyph positions would prove nothing about the screen.
    ASSERT_EQ(doc->documentLayout(), shownBy);
    // the text is the file's: nothing of the display order is put into it
    EXPECT_EQ(doc->toPlainText(), listing.toPlainText());
    const QTextBlock head = doc->findBlockByNumber(0), numbers = doc->findBlockByNumber(1),
                     date = doc->findBlockByNumber(2);
    // cells right to left like their headings, each number under its heading
    const auto h1 = glyphSpan(head, QString::fromUtf8("رقم")), h2 = glyphSpan(head, QString::fromUtf8("الهبوط"));
    const auto n1 = glyphSpan(numbers, "1"), n2 = glyphSpan(numbers, "-2.50");
    // The first cell stands to the right of the second, so the left end of "1" must lie beyond the
    // right end of "-2.50". The next two checks compare right ends, because cells that run right
    // to left line up with their headings on that side, with 2 pixels allowed.
    EXPECT_GT(n1.first, n2.second);
    EXPECT_NEAR(n1.second, h1.second, 2.0);
    EXPECT_NEAR(n2.second, h2.second, 2.0);
    // the sign before its digits
    EXPECT_LE(glyphSpan(numbers, "-", numbers.text().indexOf("-3")).second, glyphSpan(numbers, "3.00").first);
    // "19 December 2026" reads as written
    EXPECT_LT(glyphSpan(date, "19").second, glyphSpan(date, "December").first);
    EXPECT_LT(glyphSpan(date, "December").second, glyphSpan(date, "2026").first);
    // nothing of the display aid is saved, and the unchanged document asks nothing
    EXPECT_FALSE(w->CtlREditor->Modified());
    ASSERT_TRUE(main_->SaveDoc());
    const QByteArray saved = bytes(path);
    EXPECT_FALSE(saved.contains("\\u8294")) << saved.toStdString();
    // Reading the saved bytes into a new document closes the circle: the listing must come back
    // with the same text after a load, a display and a save.
    QTextDocument back;
    rtf::read(saved, back);
    EXPECT_EQ(back.toPlainText(), listing.toPlainText());
}

// A new number is one more than the highest in use, and gaps are not filled. With 1, 2 and 3 open,
// closing 2 still gives 4; closing that 4 leaves 3 as the highest, so the next document is 4
// again. Events are processed after a close so that its queued work is done before the next number
// is taken.
TEST_F(EditorTest, UntitledNumbering) {
    RichEditor* a = main_->LoadNewDoc();
    RichEditor* b = main_->LoadNewDoc();
    RichEditor* c = main_->LoadNewDoc();
    EXPECT_EQ(a->Tag, kUntitled + "1");
    EXPECT_EQ(c->Tag, kUntitled + "3");
    b->close();
    QApplication::processEvents();
    RichEditor* d = main_->LoadNewDoc();
    EXPECT_EQ(d->Tag, kUntitled + "4");  // never below the highest in use
    d->close();
    QApplication::processEvents();
    EXPECT_EQ(main_->LoadNewDoc()->Tag, kUntitled + "4");
}

// The suffix says plain text but the content begins as RTF, and the content decides: the markup is
// gone from the text and the form is RichText. The caption shows the name without its suffix,
// while Tag keeps the full path.
TEST_F(EditorTest, OpenByContentAndShow) {
    const QString path = file("notes.txt", "{\\rtf1\\ansi {\\b bold} text}");
    ASSERT_TRUE(main_->LoadDoc(path));
    RichEditor* w = main_->activeDocument();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "notes");
    EXPECT_EQ(w->Tag, path);
    EXPECT_EQ(w->CtlREditor->toPlainText(), "bold text");
    EXPECT_EQ(w->CtlREditor->form().type, RichText);
    EXPECT_FALSE(w->CtlREditor->Modified());
    // the document is shown and fills the window
    main_->resize(900, 600);
    main_->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->CtlREditor->isVisible());
    EXPECT_GT(w->CtlREditor->width(), 400);
    if (qEnvironmentVariableIsSet("EDITOR_GRAB")) main_->grab().save(qEnvironmentVariable("EDITOR_GRAB"));

    // a missing file: one message naming it, no window
    const size_t windows = main_->documents().size();
    EXPECT_FALSE(main_->LoadDoc(dir_.filePath("missing.txt")));
    EXPECT_EQ(main_->documents().size(), windows);
    ASSERT_EQ(script_.messages().size(), 1u);
    EXPECT_NE(script_.messages()[0].text.find("missing.txt"), std::string::npos);
}

TEST_F(EditorTest, ModifiedMarkAndSaveInTheOpenedForm) {
    const QString path = file("notes.txt", "{\\rtf1\\ansi {\\b bold} text}");
    ASSERT_TRUE(main_->LoadDoc(path));
    RichEditor* w = main_->activeDocument();
    // The caret is moved to the end first so the typing follows the loaded text. Two characters
    // are typed on purpose: the second one must not add a second mark to the caption.
    w->CtlREditor->moveCursor(QTextCursor::End);
    type(w, "!!");
    EXPECT_TRUE(w->windowTitle().endsWith(RichEditor::modifiedMark()));
    EXPECT_EQ(w->windowTitle().count(RichEditor::modifiedMark()), 1);
    ASSERT_TRUE(main_->SaveDoc());
    EXPECT_EQ(w->windowTitle(), "notes");
    EXPECT_TRUE(bytes(path).startsWith("{\\rtf1"));  // a .txt opened as rich text stays rich text
}

// The questions come in the order b, then a, and the answers are used up in the order they were
// queued. The No lets b go before the Cancel is met, so one document is left and the program does
// not end. After that, one No is enough for the second close, since only a remains.
TEST_F(EditorTest, CloseHandshakeKeepsADocumentWhoseQuestionIsCancelled) {
    RichEditor* a = main_->LoadNewDoc();
    type(a, "one");
    RichEditor* b = main_->LoadNewDoc();
    type(b, "two");
    // closing asks about the last opened first: No for b, Cancel for a
    script_.expect(plat::vbNo);
    script_.expect(plat::vbCancel);
    main_->close();
    QApplication::processEvents();
    EXPECT_FALSE(ended_);
    ASSERT_EQ(main_->documents().size(), 1u);
    EXPECT_EQ(main_->documents()[0], a);
    ASSERT_EQ(script_.messages().size(), 2u);
    EXPECT_NE(script_.messages()[0].text.find((kUntitled + "2").toStdString()), std::string::npos);
    // a second close asks again and ends the program
    script_.expect(plat::vbNo);
    main_->close();
    QApplication::processEvents();
    EXPECT_TRUE(ended_);
}

TEST_F(EditorTest, ExitWithACancelledQuestionKeepsTheEditor) {
    RichEditor* w = main_->LoadNewDoc();
    type(w, "unsaved");
    script_.expect(plat::vbCancel);
    main_->ExitProgram();
    EXPECT_FALSE(ended_);
    EXPECT_EQ(main_->documents().size(), 1u);
    EXPECT_TRUE(w->CtlREditor->Modified());
}

// A path handed in from outside enters the recent list even when the file does not exist. The list
// counts from 1 with the newest first, so opening here.txt afterwards takes File1 and pushes
// gone.txt down to File2.
TEST_F(EditorTest, AMissingFileFromOutsideIsNamedOnceAndGoesOnTheRecentList) {
    const QString gone = dir_.filePath("gone.txt");
    main_->OpenDocumentFromCommand(gone);
    ASSERT_EQ(script_.messages().size(), 1u);
    EXPECT_NE(script_.messages()[0].text.find("gone.txt"), std::string::npos);
    EXPECT_TRUE(main_->documents().empty());
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kAppTitle, "Recent Files", "File1", ""), gone.toStdString());
    EXPECT_TRUE(main_->recentMenu[1].Visible);
    EXPECT_TRUE(main_->MnuRecentFile[1]->isVisible() || !main_->isVisible());
    const QString path = file("here.txt", "text");
    main_->OpenDocumentFromCommand(path);
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kAppTitle, "Recent Files", "File1", ""), path.toStdString());
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kAppTitle, "Recent Files", "File2", ""), gone.toStdString());
}

// The count is checked while exe is still alive, so the single call comes from ExitProgram and not
// from the release of the object. The recorder must see exactly one call, made with the member
// name ShowEdit_EndProg.
TEST_F(EditorTest, ExitCallsTheCallerOnceAfterClosing) {
    auto caller = std::make_shared<RecordingCaller>();
    ClsTextExe exe;
    exe.setShowEdit(caller);
    const QString path = file("list.txt", "line one\r\nline two");
    exe.MDIShow(path);
    EXPECT_EQ(main_->documents().size(), 1u);
    exe.MDIShow("");  // shows the window, opens nothing
    EXPECT_EQ(main_->documents().size(), 1u);
    main_->ExitProgram();
    EXPECT_TRUE(ended_);
    ASSERT_EQ(caller->calls.size(), 1u);
    EXPECT_EQ(caller->calls[0], "ShowEdit_EndProg");
}

// The inner braces are the point of the test: leaving them destroys exe, and that release ends the
// program although a document holds unsaved text. Anything that keeps exe alive longer would move
// the end past the checks.
TEST_F(EditorTest, ReleaseEndsAtOnceWithoutAsking) {
    auto caller = std::make_shared<RecordingCaller>();
    {
        ClsTextExe exe;
        exe.setShowEdit(caller);
        exe.MDIShow("");
        RichEditor* w = main_->LoadNewDoc();
        type(w, "unsaved");
    }  // released: no question, the caller is told once, the program ends
    EXPECT_TRUE(ended_);
    EXPECT_TRUE(script_.messages().empty());
    ASSERT_EQ(caller->calls.size(), 1u);
    EXPECT_EQ(caller->calls[0], "ShowEdit_EndProg");
}

// Menu states are worked out when MnuEnabled is called, so each change of document, selection or
// read-only flag is followed by a call before the items are read. With nothing open, the items
// that need a document are off while New stays on.
TEST_F(EditorTest, MenuStates) {
    main_->MnuEnabled();
    EXPECT_FALSE(main_->mnuEditTOP->isEnabled());
    EXPECT_FALSE(main_->mnuFormatTOP->isEnabled());
    for (int i : {2, 4, 5, 7}) EXPECT_FALSE(main_->mnuFile[static_cast<size_t>(i)]->isEnabled()) << i;
    EXPECT_TRUE(main_->mnuFile[0]->isEnabled());
    RichEditor* w = main_->LoadNewDoc();
    type(w, "abc");
    main_->MnuEnabled();
    EXPECT_TRUE(main_->mnuEdit[0]->isEnabled());
    EXPECT_EQ(main_->mnuEdit[0]->text(), QString::fromUtf8("ترا&جع كتابة :"));
    w->CtlREditor->selectAll();
    // A read-only text with a selection separates the items: copying (4) leaves the text alone and
    // stays on, while cutting (3) and deleting (6) would change it and go off. The flag is cleared
    // again below, before the paragraph formats are applied.
    w->CtlREditor->setReadOnly(true);
    main_->MnuEnabled();
    EXPECT_TRUE(main_->mnuEdit[4]->isEnabled());
    EXPECT_FALSE(main_->mnuEdit[3]->isEnabled());
    EXPECT_FALSE(main_->mnuEdit[6]->isEnabled());
    w->CtlREditor->setReadOnly(false);
    // numbering then bullets
    main_->mnuFormat[2]->trigger();
    EXPECT_EQ(w->CtlREditor->ParagraphNumbering(), 2);
    main_->mnuFormat[3]->trigger();
    EXPECT_EQ(w->CtlREditor->ParagraphNumbering(), 1);
    main_->MnuEnabled();
    EXPECT_FALSE(main_->mnuFormat[2]->isChecked());
    EXPECT_TRUE(main_->mnuFormat[3]->isChecked());
    // the format bar follows the paragraph
    w->CtlREditor->setParagraphAlignment(2);
    w->ChangeTbar();
    // The keys are found by object name, so their order on the bar does not matter. Right
    // alignment was set just above, and the paragraph was last made a bulleted one, so BtnFormat3
    // is down and BtnFormat2 is up.
    for (QAction* a : main_->tbrNav[2]->actions()) {
        if (a->objectName() == "BtnAlignRight") {
            EXPECT_TRUE(a->isChecked());
        }
        if (a->objectName() == "BtnFormat2") {
            EXPECT_FALSE(a->isChecked());
        }
        if (a->objectName() == "BtnFormat3") {
            EXPECT_TRUE(a->isChecked());
        }
    }
    // a tool-bar key "BtnEdit10" is Find, not Redo
    for (QAction* a : main_->tbrNav[1]->actions())
        if (a->objectName() == "BtnEdit10") main_->tbrNav_ButtonClick(a);
    EXPECT_TRUE(main_->fFindReplace->isVisible());
    EXPECT_EQ(main_->fFindReplace->mode(), 0);
}

// Each trigger flips the protection. Turning it on replaces the old font colour, and turning it
// off leaves the protect colour in place: the original (10, 20, 30) does not come back.
TEST_F(EditorTest, ProtectionColoursTheSelectionAndAsksBeforeChanges) {
    RichEditor* w = main_->LoadNewDoc();
    RichEditControl* c = w->CtlREditor;
    type(w, "keep");
    c->selectAll();
    c->setFontColour(QColor(10, 20, 30));
    // the protect colour 6723993 = 0x669999: red 153, green 153, blue 102
    main_->mnuFormat[5]->trigger();
    EXPECT_TRUE(c->FontProtected());
    EXPECT_EQ(c->FontColour(), QColor(153, 153, 102));
    main_->mnuFormat[5]->trigger();
    EXPECT_FALSE(c->FontProtected());
    EXPECT_EQ(c->FontColour(), QColor(153, 153, 102));
    main_->mnuFormat[5]->trigger();
    EXPECT_TRUE(c->FontProtected());
    c->moveCursor(QTextCursor::End);
    // Selects the single character between positions 1 and 2, the first "e" of "keep". With No the
    // text stays whole; with Yes that one letter goes and "kep" is left.
    c->SetSelection(1, 2);
    script_.expect(plat::vbNo);
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_EQ(c->toPlainText(), "keep");
    script_.expect(plat::vbYes);
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_EQ(c->toPlainText(), "kep");
}

TEST_F(EditorTest, FindReplaceThroughTheDialog) {
    RichEditor* w = main_->LoadNewDoc();
    type(w, "aaa");
    frmFindReplace* f = main_->fFindReplace;
    main_->mnuEdit[12]->trigger();
    EXPECT_TRUE(f->cmdReplaceAll->isVisible());
    if (qEnvironmentVariableIsSet("EDITOR_GRAB_DIR")) {
        QApplication::processEvents();
        f->grab().save(qEnvironmentVariable("EDITOR_GRAB_DIR") + "/find.png");
    }
    f->setFindWhat("a");
    // The replacement contains the sought letter on purpose. Each of the three original letters
    // becomes "ba", giving "bababa" and a count of 3; a search that looked again inside its own
    // replacements would never come to an end.
    f->setReplaceWith("ba");
    f->cmdReplaceAll->click();
    EXPECT_EQ(w->CtlREditor->toPlainText(), "bababa");
    ASSERT_FALSE(script_.messages().empty());
    EXPECT_NE(script_.messages().back().text.find(" 3 "), std::string::npos);
    EXPECT_EQ(f->FindHistory(1), "a");
    // find, and F3 finds the next match
    w->CtlREditor->SetSelection(0, 0);
    f->setFindWhat("ba");
    f->cmdFindNext->click();
    int s = 0, e = 0;
    w->CtlREditor->GetSelection(s, e);
    EXPECT_EQ(s, 0);
    main_->mnuEdit[11]->trigger();
    w->CtlREditor->GetSelection(s, e);
    EXPECT_EQ(s, 2);
    const size_t before = script_.messages().size();
    main_->mnuEdit[11]->trigger();
    main_->mnuEdit[11]->trigger();
    EXPECT_EQ(script_.messages().size(), before + 1);  // the end of the search is said
    // the Replace button in find mode only switches the mode
    f->setMode(0);
    f->cmdReplace->click();
    EXPECT_EQ(f->mode(), 1);
    EXPECT_EQ(w->CtlREditor->toPlainText(), "bababa");
}

TEST_F(EditorTest, ParagraphDialog) {
    RichEditor* w = main_->LoadNewDoc();
    type(w, "paragraph");
    RichEditControl* c = w->CtlREditor;
    c->SetIndents(0, 720, 0);
    c->setParagraphAlignment(2);
    frmParagraph dialog(main_);
    dialog.setRichEdit(c);
    if (qEnvironmentVariableIsSet("EDITOR_GRAB_DIR")) {
        dialog.show();
        QApplication::processEvents();
        dialog.grab().save(qEnvironmentVariable("EDITOR_GRAB_DIR") + "/paragraph.png");
    }
    EXPECT_EQ(dialog.txtLeft->text(), "0.5");
    EXPECT_EQ(dialog.cboAlignment->currentText(), QString::fromUtf8("يمين"));
    // The position in the list and the control's alignment number are different scales: index 1 is
    // stored as alignment 3, as the check after apply shows.
    dialog.cboAlignment->setCurrentIndex(1);
    dialog.txtFirstLine->setText("-0.25");  // hanging, within the left indent
    dialog.txtRight->setText("");
    EXPECT_TRUE(dialog.apply());
    long first = 0, left = 0, right = 0;
    c->GetIndents(first, left, right);
    EXPECT_EQ(first, -360);
    EXPECT_EQ(left, 720);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(c->ParagraphAlignment(), 3);
    // beyond the left indent, or out of range: refused with a message
    for (const char* bad : {"-0.75", "abc", "101"}) {
        dialog.txtFirstLine->setText(bad);
        const size_t n = script_.messages().size();
        EXPECT_FALSE(dialog.apply()) << bad;
        EXPECT_EQ(script_.messages().size(), n + 1) << bad;
    }
}

// The 90 lines are too many for one A4 page with 2 cm margins and few enough for two. Rendering to
// pictures is only a way to count pages: page-2 must exist and page-3 must not. The PDF itself is
// checked before the skip, so that part holds without the tool.
TEST_F(EditorTest, PrintsTwoPagesToPdf) {
    RichEditor* w = main_->LoadNewDoc();
    QString text;
    for (int i = 1; i <= 90; ++i) text += QString("line %1\n").arg(i);
    w->CtlREditor->setPlainText(text);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    const QString pdf = dir_.filePath("out.pdf");
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // Element 0 is not used; left, right, top and bottom follow from 1, in centimetres.
    state().Margin = {0, 2, 2, 2, 2};
    state().MinMargin = {0, 0, 0, 0, 0};
    w->PrintDocDC(printer);
    ASSERT_TRUE(QFile::exists(pdf));
    const QString toppm = QStandardPaths::findExecutable("pdftoppm");
    if (toppm.isEmpty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    QProcess p;
    p.start(toppm, {"-r", "20", "-png", pdf, dir_.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QFile::exists(dir_.filePath("page-1.png")));
    EXPECT_TRUE(QFile::exists(dir_.filePath("page-2.png")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("page-3.png")));
}

}  // namespace

namespace {

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
};

// The words of a PDF with their boxes in points (pdftotext -bbox).
std::vector<Word> pdfWords(const QString& pdf, const QString& html, double& pageW, double& pageH) {
    std::vector<Word> words;
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdftotext"), {"-bbox", pdf, html});
    // On any failure the list comes back empty and the page size keeps the caller's values. The
    // callers start those at 0, so a tool that did not run shows up as a wrong page size.
    if (!p.waitForFinished(60000)) return words;
    QFile f(html);
    if (!f.open(QIODevice::ReadOnly)) return words;
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
    const auto pm = page.match(text);
    // The size is taken from the first page only, while the loop below gathers the words of every
    // page into one list without saying which page they came from.
    pageW = pm.captured(1).toDouble();
    pageH = pm.captured(2).toDouble();
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble()});
    }
    return words;
}

}  // namespace

TEST_F(EditorTest, PrintedWordsLieInsideThePageAndItsMargins) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    RichEditor* w = main_->LoadNewDoc();
    // long lines that wrap, Arabic lines, a line of one long word
    QString text;
    for (int line = 0; line < 3; ++line) {
        // The numbering runs on across the three long lines, from word1 to word348 (2 * 116 +
        // 116), so that each word is unique and a lost one can be named.
        for (int i = 1; i <= 116; ++i) text += QString("word%1 ").arg(line * 116 + i);
        text += "\n";
    }
    for (int i = 1; i <= 40; ++i) text += QString::fromUtf8("سطر عربي طويل رقم %1 فيه كلمات كثيرة تمتد حتى نهاية السطر\n").arg(i);
    text += QString(150, QChar('x')) + "\n";
    w->CtlREditor->setPlainText(text);
    const double cm = 72 / 2.54;  // points
    // margins left, right, top, bottom and the unprintable strips (cm)
    const struct {
        std::vector<float> margin, minimum;
        double left, right, top, bottom;
    } cases[] = {
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0, 0, 0, 0},
        {{0, 2, 1.5, 2.5, 2}, {0, 0, 0, 0, 0}, 2, 1.5, 2.5, 2},
        {{0, 1, 1, 1, 1}, {0, 0.5, 0.5, 0.5, 0.5}, 1, 1, 1, 1},
        {{0, 0.5, 0.8, 0.5, 0.8}, {0, 0.5, 0.5, 0.5, 0.5}, 0.5, 0.8, 0.5, 0.8},  // the margin on the strip
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        const QString pdf = dir_.filePath(QString("margins%1.pdf").arg(n));
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(QPageSize(QPageSize::A4));
        state().Margin = c.margin;
        state().MinMargin = c.minimum;
        w->PrintDocDC(printer);
        double pageW = 0, pageH = 0;
        const std::vector<Word> words = pdfWords(pdf, dir_.filePath(QString("margins%1.html").arg(n)), pageW, pageH);
        ASSERT_NEAR(pageW, 595.276, 0.5) << n;
        ASSERT_NEAR(pageH, 841.89, 0.5) << n;
        QSet<QString> seen;
        for (const Word& word : words) {
            seen.insert(word.text);
            // 0.5 pt: the rounding of the origin to whole printer pixels and twips
            EXPECT_GE(word.xMin, c.left * cm - 0.5) << n << " " << word.text.toStdString();
            // The right and bottom margins are measured back from the page size. With a right
            // margin of 1.5 cm, about 42.5 points, no word on a 595.3 point page may end beyond
            // about 553.3, the half point of rounding included.
            EXPECT_LE(word.xMax, pageW - c.right * cm + 0.5) << n << " " << word.text.toStdString();
            EXPECT_GE(word.yMin, c.top * cm - 0.5) << n << " " << word.text.toStdString();
            EXPECT_LE(word.yMax, pageH - c.bottom * cm + 0.5) << n << " " << word.text.toStdString();
        }
        // The box checks look only at words that were printed, so text cut off at an edge would
        // pass them. This loop closes that gap by asking for every numbered word.
        for (int i = 1; i <= 348; ++i) EXPECT_TRUE(seen.contains(QString("word%1").arg(i))) << n << " word" << i;
    }
}

TEST_F(EditorTest, PlainTextLinesReadRightToLeftFromTheRightEdge) {
    // a listing's lines: no direction of their own, so the editor's (right to left)
    const QString path = file("listing.txt", QByteArray::fromStdString(
                                                 plat::utf8ToCp1256("الملف      : RAFT\r\n   12     -3.500     7.25\r\n")));
    ASSERT_TRUE(main_->LoadDoc(path));
    RichEditor* w = main_->activeDocument();
    ASSERT_NE(w, nullptr);
    QTextDocument* doc = w->CtlREditor->document();
    const DisplayOrderLayout* shown = w->CtlREditor->displayLayout();
    const qreal right = doc->textWidth() - doc->documentMargin();
    ASSERT_GT(right, 100);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        const QTextBlock b = doc->findBlockByNumber(n);
        const QTextLayout* l = shown->shownLayout(b);
        ASSERT_GT(l->lineCount(), 0);
        // naturalTextRect covers the text itself and not the whole line width, so its right end
        // shows the alignment and its left end shows that the short line does not fill the column.
        const QRectF r = l->lineAt(0).naturalTextRect();
        EXPECT_NEAR(r.right(), right, 1.0);  // ends at the right edge
        EXPECT_GT(r.left(), doc->documentMargin() + 10);
    }
    // the numbers of the second line keep their order and their signs
    shownBy = shown;
    const QTextBlock numbers = doc->findBlockByNumber(1);
    // These columns are separated by blanks and not by tabs, and they keep their left-to-right
    // order: 12, then -3.500, then 7.25. Tabbed cells, as in the RTF listing above, run the other
    // way.
    EXPECT_LT(glyphSpan(numbers, "12").second, glyphSpan(numbers, "-3.500").first);
    EXPECT_LE(glyphSpan(numbers, "-", numbers.text().indexOf("-3")).second, glyphSpan(numbers, "3.500").first);
    EXPECT_LT(glyphSpan(numbers, "-3.500").second, glyphSpan(numbers, "7.25").first);
}

TEST_F(EditorTest, AClickOnAShownWordPutsTheCaretInIt) {
    const QString path = file("click.txt", QByteArray::fromStdString(plat::utf8ToCp1256("الملف      : RAFT\r\n   12     -3.500\r\n")));
    ASSERT_TRUE(main_->LoadDoc(path));
    RichEditor* w = main_->activeDocument();
    main_->resize(900, 600);
    main_->show();
    QApplication::processEvents();
    RichEditControl* c = w->CtlREditor;
    shownBy = c->displayLayout();
    const QTextBlock block = c->document()->findBlockByNumber(1);
    // the middle of the glyphs of "3.500" in the second line, in the viewport
    const auto span = glyphSpan(block, "3.500");
    const QRectF box = shownBy->blockBoundingRect(block);
    const QTextLine line = shownBy->shownLayout(block)->lineAt(0);
    // Glyph positions are in document coordinates and a click needs viewport coordinates, so the
    // scroll offsets are taken off in both directions. The vertical middle comes from the block's
    // top, the line's offset in it and half the line height.
    const QPoint at(static_cast<int>((span.first + span.second) / 2) - c->horizontalScrollBar()->value(),
                    static_cast<int>(box.top() + line.y() + line.height() / 2) - c->verticalScrollBar()->value());
    QTest::mouseClick(c->viewport(), Qt::LeftButton, {}, at);
    // The caret position counts from the start of the document, so the block's start is
    // subtracted. "3.500" has five characters, which allows any place from in front of its first
    // digit to behind its last.
    const int inBlock = c->textCursor().position() - block.position();
    const int word = block.text().indexOf("3.500");
    EXPECT_GE(inBlock, word);
    EXPECT_LE(inBlock, word + 5);
}
