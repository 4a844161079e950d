// The rich-text edit control of a document window, on Qt's text editor:
// selection formats, paragraph alignment and lists, undo kinds, protected
// text, find and selection members, loading and saving.
#pragma once

#include <QTextEdit>

#include <functional>
#include <vector>

#include "text_editor/core/document_io.h"

namespace texted {

class DisplayOrderLayout;

// Kinds of undoable actions as the Edit menu names them.
enum UndoKind { UndoUnknown = 0, UndoTyping = 1, UndoDelete = 2, UndoDragDrop = 3, UndoCut = 4, UndoPaste = 5 };

class RichEditControl : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEditControl(QWidget* parent = nullptr);

    // Character formats of the selection.
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);
    bool FontProtected() const;
    void setFontProtected(bool on);
    QColor FontColour() const;
    void setFontColour(const QColor& colour);
    QColor FontBackColour() const;
    void setFontBackColour(const QColor& colour);
    QFont SelectionFont() const;
    void setSelectionFont(const QFont& font);

    // 1 left, 2 right, 3 centred, 4 justified.
    int ParagraphAlignment() const;
    void setParagraphAlignment(int code);
    // 0 none, 1 bullets, 2 numbers.
    int ParagraphNumbering() const;
    void setParagraphNumbering(int code);
    // Indents (first line, left, right) and spacing (before, after) in twips.
    void GetIndents(long& firstLine, long& left, long& right) const;
    void SetIndents(long firstLine, long left, long right);
    void GetSpacing(long& before, long& after) const;
    void SetSpacing(long before, long after);
    // Line spacing rule: 0 single, 1 one and a half, 2 double, 3+ other.
    int LineSpacingRule() const;
    void SetLineSpacingRule(int rule);

    bool CanUndo() const { return document()->isUndoAvailable(); }
    bool CanRedo() const { return document()->isRedoAvailable(); }
    int UndoType() const { return undoKinds_.empty() ? UndoUnknown : undoKinds_.back(); }
    int RedoType() const { return redoKinds_.empty() ? UndoUnknown : redoKinds_.back(); }
    int UseVersion() const { return 1; }
    bool CanCopy() const { return textCursor().hasSelection(); }
    bool CanPaste() const { return canPaste(); }
    bool Modified() const { return document()->isModified(); }
    void setModified(bool on) { document()->setModified(on); }

    void Undo();
    void Redo();
    void Cut();
    void Copy() { copy(); }
    void Paste();
    void Delete();
    void SelectAll() { selectAll(); }

    void GetSelection(int& start, int& end) const;
    void SetSelection(int start, int end);
    // Replaces the selection by plain text (format 1).
    void InsertContents(int format, const QString& text);
    int TextLength() const { return document()->characterCount() - 1; }
    int LineCount() const;
    int LineFromChar(int position) const;

    bool IsRtf(const QByteArray& leading) const { return documentKind(leading) == RichText; }
    // False when the file could not be read (reported by the caller's handler).
    bool LoadFromFile(const QString& path, int type);
    bool SaveToFile(const QString& path, int type);
    // The form the text was read in; saving under its own name keeps it.
    const DocumentForm& form() const { return form_; }
    void setForm(const DocumentForm& form) { form_ = form; }

    // True when changing [from, to) (or the character next to the caret)
    // would touch protected text.
    bool touchesProtected(int from, int to) const;

    // The layout that shows the document (display order of mixed lines).
    DisplayOrderLayout* displayLayout() const { return layout_; }

    // Right to left, a column narrower than the window lies against its
    // right edge, where the lines start.
    void placeColumn();

signals:
    // A change of protected text is about to happen; set allow to let it go.
    void protectedTextChange(bool& allow);
    void rightButtonReleased(const QPoint& globalPos);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool allowChange(int from, int to);
    void mergeFormat(const QTextCharFormat& format);
    void mergeBlock(const std::function<void(QTextBlockFormat&)>& change);

    std::vector<int> undoKinds_;
    std::vector<int> redoKinds_;
    int pendingKind_ = UndoTyping;
    DocumentForm form_;
    DisplayOrderLayout* layout_ = nullptr;  // owned by the document
};

}  // namespace texted
