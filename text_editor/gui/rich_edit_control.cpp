/*
 * Extends QTextEdit with formatting by numeric codes, protected text, an undo history that knows
 * the kind of each step, and reading and writing of files. Cut, Paste, Delete and typed edits
 * first ask allowChange about the range they touch, then set pendingKind_ and let Qt make the
 * change; the document's undoCommandAdded signal files that kind in undoKinds_. Undo and Redo move
 * kinds between undoKinds_ and redoKinds_ in step with the document's own stacks. Character
 * setters go through mergeFormat, and most paragraph setters through mergeBlock. LoadFromFile
 * remembers the document's form in form_, which SaveToFile starts from.
 */
#include "text_editor/gui/rich_edit_control.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>

#include <algorithm>
#include <functional>
#include <memory>

#include "common/rtf/rtf.h"
#include "text_editor/core/page_layout.h"
#include "text_editor/gui/display_order_layout.h"

namespace texted {

RichEditControl::RichEditControl(QWidget* parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    // The document takes ownership of the layout in setDocumentLayout; layout_ only refers to it
    // so that event() can pass on later direction changes. Both this pointer and the connection
    // below belong to the present document, so giving the control another document would leave
    // them behind.
    layout_ = new DisplayOrderLayout(document());
    layout_->setDefaultDirection(layoutDirection());
    document()->setDocumentLayout(layout_);
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] {
        // Runs when Qt records a new undo step. The kind set just before the edit is used once and
        // falls back to typing, so an edit that sets nothing counts as typing. A new step also
        // ends the redo chain, so its kinds go too.
        undoKinds_.push_back(pendingKind_);
        redoKinds_.clear();
        pendingKind_ = UndoTyping;
    });
}

// Pushes a fixed-width column to the right edge in a right-to-left control by widening the left
// viewport margin. In other modes the margin is 0.
void RichEditControl::placeColumn() {
    int left = 0;
    if (lineWrapMode() == QTextEdit::FixedPixelWidth && layoutDirection() == Qt::RightToLeft) {
        // The viewport is already narrowed by the present margin, so that is added back. With 800
        // pixels and a column of 600 the margin becomes 200; on the next call 600 + 200 gives 800
        // again and the result stays 200. A column wider than the space gives 0.
        const int available = viewport()->width() + viewportMargins().left();
        left = std::max(0, available - lineWrapColumnOrWidth());
    }
    // Changing the margins resizes the viewport, which leads back here through resizeEvent;
    // setting them only when they differ ends that round.
    if (viewportMargins().left() != left) setViewportMargins(left, 0, 0, 0);
}

void RichEditControl::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    placeColumn();
}

// Weights heavier than Bold count as bold too.
bool RichEditControl::FontBold() const { return currentCharFormat().fontWeight() >= QFont::Bold; }
void RichEditControl::setFontBold(bool on) {
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}
bool RichEditControl::FontItalic() const { return currentCharFormat().fontItalic(); }
void RichEditControl::setFontItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}
bool RichEditControl::FontUnderline() const { return currentCharFormat().fontUnderline(); }
void RichEditControl::setFontUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}
bool RichEditControl::FontProtected() const { return currentCharFormat().boolProperty(rtf::ProtectedProperty); }
void RichEditControl::setFontProtected(bool on) {
    // protection changes no colour of the text
    QTextCharFormat f;
    // Switching off stores an explicit false: a merge changes only properties the format carries,
    // so leaving it out would keep the old protection.
    f.setProperty(rtf::ProtectedProperty, on);
    mergeFormat(f);
}
QColor RichEditControl::FontColour() const { return currentCharFormat().foreground().color(); }
void RichEditControl::setFontColour(const QColor& colour) {
    QTextCharFormat f;
    f.setForeground(colour);
    mergeFormat(f);
}
QColor RichEditControl::FontBackColour() const {
    const QTextCharFormat f = currentCharFormat();
    // Without a background of its own the text reports white; the colour of Qt's unset brush would
    // be black.
    return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor(Qt::white);
}
void RichEditControl::setFontBackColour(const QColor& colour) {
    QTextCharFormat f;
    f.setBackground(colour);
    mergeFormat(f);
}
QFont RichEditControl::SelectionFont() const { return currentCharFormat().font(); }
// Unlike the single-property setters, setFont fills in the font's whole set of properties, so
// weight, slant and underline follow the given font as well.
void RichEditControl::setSelectionFont(const QFont& font) {
    QTextCharFormat f;
    f.setFont(font);
    mergeFormat(f);
}

// Merges only the properties present in format, so text made red stays bold. The second call also
// changes the format at the caret, so that with no selection the next typed text takes it.
void RichEditControl::mergeFormat(const QTextCharFormat& format) {
    QTextCursor c = textCursor();
    c.mergeCharFormat(format);
    mergeCurrentCharFormat(format);
}

// Hands change the complete format of the caret's paragraph, so what it does not touch is written
// back as it was.
void RichEditControl::mergeBlock(const std::function<void(QTextBlockFormat&)>& change) {
    QTextCursor c = textCursor();
    QTextBlockFormat f = c.blockFormat();
    change(f);
    c.setBlockFormat(f);
}

// Returns the side the user sees: 1 left, 2 right, 3 centred, 4 justified. Qt mirrors left and
// right in right-to-left paragraphs unless AlignAbsolute is set, so a plain AlignLeft there
// returns 2. A paragraph of automatic direction follows the control.
int RichEditControl::ParagraphAlignment() const {
    const QTextBlockFormat f = textCursor().blockFormat();
    Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    const bool rtl = f.layoutDirection() == Qt::RightToLeft ||
                     (f.layoutDirection() == Qt::LayoutDirectionAuto && layoutDirection() == Qt::RightToLeft);
    if (a & Qt::AlignJustify) return 4;
    if (a & Qt::AlignHCenter) return 3;
    const bool mirrored = rtl && !(a & Qt::AlignAbsolute);
    if (a & Qt::AlignRight) return mirrored ? 1 : 2;
    if (a & Qt::AlignLeft) return mirrored ? 2 : 1;
    return rtl ? 2 : 1;
}

// AlignAbsolute keeps left and right from being mirrored in right-to-left paragraphs, so the code
// set here is the one ParagraphAlignment reads back. Other codes change nothing.
void RichEditControl::setParagraphAlignment(int code) {
    Qt::Alignment a;
    switch (code) {
    case 1: a = Qt::AlignLeft | Qt::AlignAbsolute; break;
    case 2: a = Qt::AlignRight | Qt::AlignAbsolute; break;
    case 3: a = Qt::AlignHCenter; break;
    case 4: a = Qt::AlignJustify; break;
    default: return;
    }
    mergeBlock([a](QTextBlockFormat& f) { f.setAlignment(a); });
}

// 0 is no list, 2 decimal numbers, and 1 a list of whatever other style.
int RichEditControl::ParagraphNumbering() const {
    const QTextList* list = textCursor().currentList();
    if (!list) return 0;
    return list->format().style() == QTextListFormat::ListDecimal ? 2 : 1;
}

void RichEditControl::setParagraphNumbering(int code) {
    QTextCursor c = textCursor();
    if (QTextList* list = c.currentList()) {
        if (code == 0) {
            // Goes through the document's blocks rather than the list's items, since removing
            // items would shift their indexes.
            for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
                if (b.textList() != list) continue;
                // Keeps only paragraphs the selection reaches. With a selection from 10 to 20, a
                // block at 5 of length 6 ends at 11 and is taken; one at 5 of length 5 ends at 10
                // and is not.
                if (b.position() > c.selectionEnd() ||
                    b.position() + b.length() <= c.selectionStart())
                    continue;
                list->remove(b);
                QTextCursor bc(b);
                // Must be read after the removal: the earlier format still ties the block to the
                // list. Qt moves the list's indent into the block on removal, hence the reset to
                // 0.
                QTextBlockFormat bf = bc.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
            }
            return;
        }
        QTextListFormat lf = list->format();
        lf.setStyle(code == 2 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
        // The format belongs to the list as a whole, so items outside the selection change style
        // too.
        list->setFormat(lf);
        return;
    }
    if (code == 0) return;
    QTextListFormat lf;
    lf.setStyle(code == 2 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
    c.createList(lf);
}

// Values are in twentieths of the document's unit: a left margin of 36 is returned as 720, and
// SetIndents turns 720 back into 36.
void RichEditControl::GetIndents(long& firstLine, long& left, long& right) const {
    const QTextBlockFormat f = textCursor().blockFormat();
    firstLine = roundEven(f.textIndent() * 20);
    left = roundEven(f.leftMargin() * 20);
    right = roundEven(f.rightMargin() * 20);
}

void RichEditControl::SetIndents(long firstLine, long left, long right) {
    mergeBlock([=](QTextBlockFormat& f) {
        f.setTextIndent(firstLine / 20.0);
        f.setLeftMargin(left / 20.0);
        f.setRightMargin(right / 20.0);
    });
}

void RichEditControl::GetSpacing(long& before, long& after) const {
    const QTextBlockFormat f = textCursor().blockFormat();
    before = roundEven(f.topMargin() * 20);
    after = roundEven(f.bottomMargin() * 20);
}

void RichEditControl::SetSpacing(long before, long after) {
    mergeBlock([=](QTextBlockFormat& f) {
        f.setTopMargin(before / 20.0);
        f.setBottomMargin(after / 20.0);
    });
}

// 0 is single, 1 one and a half, 2 double, and 3 anything else, such as 120 percent.
// SetLineSpacingRule ignores 3, so handing the result straight back leaves such a spacing alone.
int RichEditControl::LineSpacingRule() const {
    const QTextBlockFormat f = textCursor().blockFormat();
    if (f.lineHeightType() == QTextBlockFormat::SingleHeight) return 0;
    if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight) {
        if (qFuzzyCompare(f.lineHeight(), 100.0)) return 0;
        if (qFuzzyCompare(f.lineHeight(), 150.0)) return 1;
        if (qFuzzyCompare(f.lineHeight(), 200.0)) return 2;
    }
    return 3;
}

void RichEditControl::SetLineSpacingRule(int rule) {
    // a rule outside the list (no choice) leaves the line spacing as it is
    if (rule < 0 || rule > 2) return;
    mergeBlock([rule](QTextBlockFormat& f) {
        if (rule == 0) f.setLineHeight(100, QTextBlockFormat::SingleHeight);
        else f.setLineHeight(rule == 1 ? 150 : 200, QTextBlockFormat::ProportionalHeight);
    });
}

void RichEditControl::Undo() {
    if (!CanUndo()) return;
    // The kind has to be read before it is popped; it then goes to the redo side, where Redo finds
    // it.
    const int kind = UndoType();
    if (!undoKinds_.empty()) undoKinds_.pop_back();
    document()->undo(nullptr);
    redoKinds_.push_back(kind);
    QTextCursor c = textCursor();
    setTextCursor(c);
}

void RichEditControl::Redo() {
    if (!CanRedo()) return;
    const int kind = RedoType();
    if (!redoKinds_.empty()) redoKinds_.pop_back();
    document()->redo(nullptr);
    undoKinds_.push_back(kind);
}

void RichEditControl::Cut() {
    const QTextCursor c = textCursor();
    if (!c.hasSelection() || !allowChange(c.selectionStart(), c.selectionEnd())) return;
    // Set only once the change is allowed; otherwise a refused cut would leave its kind for the
    // next edit.
    pendingKind_ = UndoCut;
    cut();
}

void RichEditControl::Paste() {
    const QTextCursor c = textCursor();
    if (!allowChange(c.selectionStart(), c.selectionEnd())) return;
    pendingKind_ = UndoPaste;
    paste();
}

void RichEditControl::Delete() {
    QTextCursor c = textCursor();
    const int from = c.selectionStart();
    // Without a selection deleteChar removes the character after the caret, so that one is
    // checked.
    const int to = c.hasSelection() ? c.selectionEnd() : from + 1;
    if (!allowChange(from, to)) return;
    pendingKind_ = UndoDelete;
    c.deleteChar();
}

void RichEditControl::GetSelection(int& start, int& end) const {
    const QTextCursor c = textCursor();
    start = c.selectionStart();
    end = c.selectionEnd();
}

// start becomes the anchor and end the caret, both limited to the text. SetSelection(8, 3) in a
// longer text leaves the caret at 3, while GetSelection reports 3 and 8 in order.
void RichEditControl::SetSelection(int start, int end) {
    QTextCursor c = textCursor();
    const int n = TextLength();
    c.setPosition(std::clamp(start, 0, n));
    c.setPosition(std::clamp(end, 0, n), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

// Format 2 is parsed as RTF into a scratch document and inserted with its formatting; other values
// insert plain text. Either way a selection is replaced.
void RichEditControl::InsertContents(int format, const QString& text) {
    QTextCursor c = textCursor();
    if (format == 2) {
        QTextDocument fragment;
        rtf::read(text.toLatin1(), fragment);
        c.insertFragment(QTextDocumentFragment(&fragment));
    } else {
        c.insertText(text);
    }
    setTextCursor(c);
}

// Counts lines as wrapped on screen. A block not laid out yet counts as one.
int RichEditControl::LineCount() const {
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
    return std::max(1, lines);
}

// Returns a line index from 0. If the first paragraph wraps to 2 lines, a position in the second
// line of the next gives 2 + 1 = 3. A position past the end gives the last line.
int RichEditControl::LineFromChar(int position) const {
    int line = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const int count = b.layout() && b.layout()->lineCount() > 0 ? b.layout()->lineCount() : 1;
        if (position < b.position() + b.length()) {
            if (b.layout() && b.layout()->lineCount() > 0) {
                const QTextLine l = b.layout()->lineForTextPosition(position - b.position());
                if (l.isValid()) return line + l.lineNumber();
            }
            return line;
        }
        line += count;
    }
    return std::max(0, line - 1);
}

bool RichEditControl::LoadFromFile(const QString& path, int type) {
    QTextDocument loaded;
    loaded.setDefaultFont(document()->defaultFont());
    // Reading goes into a scratch document, so the editor's text is untouched until it has
    // finished.
    const DocumentForm form = loadDocument(path, type == RichText ? RichText : PlainText, loaded);
    // keep the editor's own document (its layout and settings); take the content
    // one edit: the layout follows once, not after every paragraph
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertFragment(QTextDocumentFragment(&loaded));
    // the first block's paragraph format is merged away by the insertion
    QTextBlock src = loaded.begin();
    for (QTextBlock dst = document()->begin(); src.isValid() && dst.isValid(); src = src.next(), dst = dst.next()) {
        // List paragraphs are left out because their format refers to a list object of the scratch
        // document, which means nothing in this one.
        if (src.textList() || dst.blockFormat() == src.blockFormat()) continue;
        c.setPosition(dst.position());
        c.setBlockFormat(src.blockFormat());
    }
    c.endEditBlock();
    // the caret where the text begins, as the view shows it
    setTextCursor(QTextCursor(document()));
    ensureCursorVisible();
    // Loading was itself an undoable edit, so the document's stacks are cleared after it, and the
    // kinds with them to stay in step.
    document()->clearUndoRedoStacks();
    undoKinds_.clear();
    redoKinds_.clear();
    form_ = form;
    document()->setModified(false);
    return true;
}

bool RichEditControl::SaveToFile(const QString& path, int type) {
    // Starts from the form remembered at the last load or save and replaces only the type.
    DocumentForm form = form_;
    form.type = type == RichText ? RichText : PlainText;
    if (form.type == RichText) {
        // a paragraph of no direction of its own is written in the direction
        // it is shown in, so it reopens aligned as the user saw it
        std::unique_ptr<QTextDocument> shown(document()->clone());
        // The text's default direction comes first, then the control's. The work is done on a
        // clone, so saving adds no undo step and leaves the open document's paragraphs alone.
        Qt::LayoutDirection direction = document()->defaultTextOption().textDirection();
        if (direction == Qt::LayoutDirectionAuto) direction = layoutDirection();
        for (QTextBlock b = shown->begin(); b.isValid(); b = b.next()) {
            QTextBlockFormat f = b.blockFormat();
            if (f.layoutDirection() != Qt::LayoutDirectionAuto) continue;
            f.setLayoutDirection(direction);
            QTextCursor(b).setBlockFormat(f);
        }
        saveDocument(path, form, *shown);
    } else {
        saveDocument(path, form, *document());
    }
    // Remembered only after saveDocument has returned. The modified mark is not reset here.
    form_ = form;
    return true;
}

bool RichEditControl::touchesProtected(int from, int to) const {
    // An empty range is widened to the character at from. Ranges exclude their end: for 5 to 6, a
    // fragment covering 3 to 5 does not count, one covering 5 to 8 does.
    if (to <= from) to = from + 1;
    const QTextDocument* doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < to; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int fs = f.position(), fe = f.position() + f.length();
            if (fe <= from || fs >= to) continue;
            if (f.charFormat().boolProperty(rtf::ProtectedProperty)) return true;
        }
    }
    return false;
}

// Unprotected ranges pass without a signal. Otherwise a handler may set allow, and refusal stands
// if none does; handlers must be connected directly, as the answer is read as soon as emit
// returns.
bool RichEditControl::allowChange(int from, int to) {
    if (!touchesProtected(from, to)) return true;
    bool allow = false;
    emit protectedTextChange(allow);
    return allow;
}

void RichEditControl::keyPressEvent(QKeyEvent* event) {
    // the undo keys take the control's own road, as the Edit menu does
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // Qt's own handling would change the document without moving a kind between the two
        // stacks. In a read-only control the key is swallowed.
        if (!isReadOnly()) event->matches(QKeySequence::Undo) ? Undo() : Redo();
        event->accept();
        return;
    }
    const QTextCursor c = textCursor();
    const bool edits = !event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
                       event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut) ||
                       event->matches(QKeySequence::Paste);
    // Combinations such as Ctrl+C can carry a control character as text and would otherwise pass
    // for typing.
    const bool navigation = event->modifiers() & Qt::ControlModifier && !event->matches(QKeySequence::Cut) &&
                            !event->matches(QKeySequence::Paste);
    if (edits && !navigation && !isReadOnly()) {
        int from = c.selectionStart();
        int to = c.selectionEnd();
        if (!c.hasSelection()) {
            if (event->key() == Qt::Key_Backspace) from = std::max(0, from - 1);
            else if (event->key() == Qt::Key_Delete) to = from + 1;
            else {
                // typing next to protected text on both sides changes it
                const bool before = from > 0 && touchesProtected(from - 1, from);
                const bool after = touchesProtected(from, from + 1);
                if (!(before && after)) {
                    // -1 skips the question. With protected text at 2 to 5 and the caret at 5,
                    // only the side before is protected and typing goes ahead; with 2 to 8 both
                    // are, and allowChange is asked about 5 to 6.
                    from = to = -1;
                }
            }
        }
        if (from >= 0 && !allowChange(from, std::max(to, from + 1))) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) pendingKind_ = UndoDelete;
        else if (event->matches(QKeySequence::Cut)) pendingKind_ = UndoCut;
        else if (event->matches(QKeySequence::Paste)) pendingKind_ = UndoPaste;
        else pendingKind_ = UndoTyping;
    }
    QTextEdit::keyPressEvent(event);
}

void RichEditControl::insertFromMimeData(const QMimeData* source) {
    const QTextCursor c = textCursor();
    if (c.hasSelection() && !allowChange(c.selectionStart(), c.selectionEnd())) return;
    // Only the default kind is replaced, so a drop, which arrives here from dropEvent, keeps
    // UndoDragDrop.
    if (pendingKind_ == UndoTyping) pendingKind_ = UndoPaste;
    QTextEdit::insertFromMimeData(source);
}

void RichEditControl::dropEvent(QDropEvent* event) {
    pendingKind_ = UndoDragDrop;
    QTextEdit::dropEvent(event);
}

bool RichEditControl::event(QEvent* event) {
    // (a scroll area takes this change in event(), not in changeEvent())
    if (event->type() == QEvent::LayoutDirectionChange) layout_->setDefaultDirection(layoutDirection());
    return QTextEdit::event(event);
}

void RichEditControl::contextMenuEvent(QContextMenuEvent* event) {
    // the document window shows the Format menu instead of the control's own
    emit rightButtonReleased(event->globalPos());
    // Accepting the event keeps it from going on to the parent widget.
    event->accept();
}

}  // namespace texted
