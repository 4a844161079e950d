/*
 * Searches a document by positions, replaces what is found and keeps the list of recent texts.
 * replaceAll drives findText and replaceRange in a loop, feeding the end of each insertion back as
 * the next starting point. Since each replacement shifts the text behind it, positions taken
 * before a change must be corrected before they are used again.
 */
#include "text_editor/core/find_replace.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

#include "platform/core/vb_error.h"

namespace texted {

int findText(const QTextDocument& document, const Selection& selection, const QString& what, int options,
             bool selectionOnly, Selection& found) {
    // found is written only on success, so after -1 it still has the caller's values.
    if (what.isEmpty()) return -1;
    QTextDocument::FindFlags flags;
    if (options & FindWholeWord) flags |= QTextDocument::FindWholeWords;
    if (options & FindMatchCase) flags |= QTextDocument::FindCaseSensitively;
    const bool forward = (options & FindForward) != 0;
    if (!forward) flags |= QTextDocument::FindBackward;
    const int lo = std::min(selection.start, selection.end);
    const int hi = std::max(selection.start, selection.end);
    // With 5 to 9 selected, a forward search starts at 9 and so passes the current match; with
    // selectionOnly it starts at 5 to cover the selection itself.
    int from = forward ? hi : lo;
    if (selectionOnly) from = forward ? lo : hi;
    const QTextCursor hit = document.find(what, from, flags);
    if (hit.isNull()) return -1;
    const int s = hit.selectionStart();
    const int e = hit.selectionEnd();
    if (selectionOnly && (s < lo || e > hi)) return -1;
    found = {s, e};
    return s;
}

void replaceRange(QTextDocument& document, const Selection& range, const QString& with) {
    QTextCursor c(&document);
    // The first call drops the anchor at the start and the second moves only the caret, so
    // insertText replaces the selected range.
    c.setPosition(range.start);
    c.setPosition(range.end, QTextCursor::KeepAnchor);
    c.insertText(with);
}

int replaceAll(QTextDocument& document, Selection& selection, const QString& what, const QString& with, int options,
               bool selectionOnly) {
    if (what.isEmpty()) return 0;
    int p = 0;
    int e = 0;
    if (selectionOnly) {
        p = std::min(selection.start, selection.end);
        e = std::max(selection.start, selection.end);
    }
    int count = 0;
    // p only moves towards the end, so the search must run forward even when the caller's options
    // lack that bit.
    const int forwardOptions = options | FindForward;
    for (;;) {
        Selection found;
        if (findText(document, {p, p}, what, forwardOptions, false, found) < 0) break;
        if (selectionOnly && found.start >= e) break;
        replaceRange(document, found, with);
        ++count;
        p = found.start + static_cast<int>(with.size());
        if (selectionOnly) {
            // The end follows the change of length. Replacing "a" by "bb" in "a a a", all
            // selected, moves e from 5 to 6, 7 and 8, and p reaches 8, which ends the loop.
            e += static_cast<int>(with.size()) - (found.end - found.start);
            if (p >= e) break;
        }
    }
    if (selectionOnly) selection = {std::min(selection.start, selection.end), e};
    return count;
}

void TextHistory::add(const QString& text) {
    auto it = std::find(entries_.begin(), entries_.end(), text);
    // In an empty history begin equals end, so the second test lets the first text through to be
    // stored.
    if (it == entries_.begin() && it != entries_.end()) return;
    if (it != entries_.end()) {
        std::swap(*it, entries_.front());
        return;
    }
    const int n = std::min(maxSize_, count() + 1);
    if (count() < n) entries_.emplace_back();
    // Copying runs from the back so that no entry is overwritten before it has moved. With five
    // entries and a limit of five no slot is added, and the oldest text drops out.
    for (int k = n - 1; k >= 1; --k) entries_[static_cast<size_t>(k)] = entries_[static_cast<size_t>(k - 1)];
    entries_.front() = text;
}

const QString& TextHistory::item(int index) const {
    if (index < 1 || index > count())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "history entry " + std::to_string(index));
    return entries_[static_cast<size_t>(index - 1)];
}

}  // namespace texted
