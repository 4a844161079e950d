// Find and replace on a text document, and the dialog's text histories.
#pragma once

#include <QString>

#include <vector>

class QTextDocument;

namespace texted {

// The search options word: 1 forward, 2 whole words only, 4 match case.
enum FindOptions { FindForward = 1, FindWholeWord = 2, FindMatchCase = 4 };

inline int findOptionsWord(bool wholeWord, bool matchCase) {
    return FindForward + (wholeWord ? FindWholeWord : 0) + (matchCase ? FindMatchCase : 0);
}

// A selection: [start, end) in character positions.
struct Selection {
    int start = 0;
    int end = 0;
};

// Searches for the text. Forward searches begin at the end of the selection
// (the caret when nothing is selected), backward searches (option 1 not set)
// before its start; with selectionOnly the match must lie inside the
// selection. An empty text finds nothing. Returns the found start, or -1;
// found holds the match.
int findText(const QTextDocument& document, const Selection& selection, const QString& what, int options,
             bool selectionOnly, Selection& found);

// Replaces every occurrence (inside the selection when selectionOnly) by the
// plain text `with`; the search goes on after each inserted text, so a
// replacement containing the search text does not loop. Returns the count.
// selection is moved along with the changes of length.
int replaceAll(QTextDocument& document, Selection& selection, const QString& what, const QString& with, int options,
               bool selectionOnly);

// Replaces the range by plain text in the format of its first character.
void replaceRange(QTextDocument& document, const Selection& range, const QString& with);

// A history of texts, most recent first, at most maxSize entries.
class TextHistory {
public:
    explicit TextHistory(int maxSize = 5) : maxSize_(maxSize < 1 ? 1 : maxSize) {}
    void add(const QString& text);
    int count() const { return static_cast<int>(entries_.size()); }
    // 1-based; VbError 9 outside 1..count.
    const QString& item(int index) const;
    int maxSize() const { return maxSize_; }
    void setMaxSize(int size) { maxSize_ = size < 1 ? 1 : size; }

private:
    int maxSize_;
    std::vector<QString> entries_;
};

}  // namespace texted
