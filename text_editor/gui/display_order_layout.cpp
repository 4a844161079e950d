/*
 * Lays out, paints and hit-tests a text document as a column of paragraph boxes, where boxes_[i]
 * belongs to block number i. documentChanged marks or replaces boxes, placeAll stacks them from
 * kept or estimated heights, and ensure lays out a dirty one when it is needed. A zero-delay timer
 * works through the remaining ones in shares. The boxes are mutable, so a const query can trigger
 * layout and move later paragraphs. placeAll has to run before a box's y is read. With a page
 * height it lays out every paragraph itself, because page breaks depend on exact tops.
 */
#include "text_editor/gui/display_order_layout.h"

#include <QTimer>
#include <QPainter>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <cmath>

#include "platform/qt/qt_bidi.h"

namespace texted {

// One paragraph's layout results. While dirty is set, height is only the last known value, or 0
// for a new box, and shown may still belong to the earlier text.
struct DisplayOrderLayout::Box {
    bool dirty = true;
    qreal y = 0;       // top in the document
    qreal height = 0;  // with the paragraph's spacing
    qreal width = 0;   // widest line
    // The display text's layout when it differs from the paragraph's text,
    // with the positions of one text in the other (each one longer than its
    // text: the end maps too).
    std::unique_ptr<QTextLayout> shown;
    std::vector<int> toShown;
    std::vector<int> toText;
    QString marker;  // list item text
    qreal markerX = 0;
};

namespace {

// Positions of text in shown when shown is text with marks put in; false
// otherwise.
bool mapPositions(const QString& text, const QString& shown, std::vector<int>& toShown, std::vector<int>& toText) {
    toShown.assign(static_cast<size_t>(text.size()) + 1, 0);
    toText.assign(static_cast<size_t>(shown.size()) + 1, 0);
    // Both strings are walked together. Text "ab" shown as "a", mark, "b" gives toShown {0, 2, 3}
    // and toText {0, 1, 1, 2}: a mark maps to the character after it.
    int i = 0;
    for (int j = 0; j < shown.size(); ++j) {
        toText[static_cast<size_t>(j)] = i;
        if (i < text.size() && shown[j] == text[i]) {
            toShown[static_cast<size_t>(i)] = j;
            ++i;
        } else if (shown[j].category() != QChar::Other_Format) {
            return false;  // more than direction marks differ
        }
    }
    // Text left over means that shown lacks some of its characters. The vectors are then only
    // partly filled, and the caller drops them.
    if (i != text.size()) return false;
    toShown[static_cast<size_t>(text.size())] = static_cast<int>(shown.size());
    toText[static_cast<size_t>(shown.size())] = static_cast<int>(text.size());
    return true;
}

// A line places its text by the visual alignment: leading and trailing
// sides follow the paragraph's direction unless the alignment is absolute.
Qt::Alignment visualAlignment(Qt::Alignment a, Qt::LayoutDirection dir) {
    if (dir != Qt::RightToLeft || (a & Qt::AlignAbsolute)) return a;
    // The default AlignLeft of a right-to-left paragraph means its leading side, so it becomes
    // right. AlignAbsolute is added so that the line does not mirror the side a second time.
    if (a & Qt::AlignLeft) return (a & ~Qt::AlignLeft) | Qt::AlignRight | Qt::AlignAbsolute;
    if (a & Qt::AlignRight) return (a & ~Qt::AlignRight) | Qt::AlignLeft | Qt::AlignAbsolute;
    return a;
}

// Distance from one line's top to the next. For a height of 20, proportional 150 gives 30, fixed
// 15 gives 15, minimum 24 gives 24 and a line distance of 5 gives 25.
qreal lineAdvance(const QTextBlockFormat& f, qreal height) {
    switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: return height * f.lineHeight() / 100.0;
    case QTextBlockFormat::FixedHeight: return f.lineHeight();
    case QTextBlockFormat::MinimumHeight: return std::max(height, f.lineHeight());
    case QTextBlockFormat::LineDistanceHeight: return height + f.lineHeight();
    default: return height;
    }
}

QString listMarker(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list) return {};
    const QString text = list->itemText(block);
    // An item whose list gives no text still gets a bullet.
    return text.isEmpty() ? QString(QChar(0x2022)) : text;
}

}  // namespace

DisplayOrderLayout::DisplayOrderLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document), background_(new QTimer(this)) {
    // Single shot, because layoutSome starts the timer again itself while paragraphs are left.
    background_->setSingleShot(true);
    connect(background_, &QTimer::timeout, this, &DisplayOrderLayout::layoutSome);
}

DisplayOrderLayout::~DisplayOrderLayout() = default;

void DisplayOrderLayout::setDefaultDirection(Qt::LayoutDirection direction) {
    if (direction == defaultDirection_) return;
    defaultDirection_ = direction;
    // Reported as a change of the whole text, so that each paragraph is laid out again in the new
    // direction.
    documentChanged(0, 0, document()->characterCount());
}

Qt::LayoutDirection DisplayOrderLayout::directionOf(const QTextBlock& block) const {
    Qt::LayoutDirection dir = block.blockFormat().layoutDirection();
    if (dir == Qt::LayoutDirectionAuto) dir = document()->defaultTextOption().textDirection();
    if (dir == Qt::LayoutDirectionAuto) dir = defaultDirection_;
    return dir;
}

qreal DisplayOrderLayout::pageHeight() const {
    const qreal h = document()->pageSize().height();
    // 0 stands for a document without pages: an unset page size and a height of 1e8 or more both
    // give it.
    return h > 0 && h < 1e8 ? h : 0;
}

// Fills the box from the paragraph: works out the indents, decides whether the display text needs
// a layout of its own, then breaks the lines. top matters only with a page height, where it tells
// how far down the page the paragraph starts. The block's own Qt layout is rewritten too, although
// the method is const.
void DisplayOrderLayout::layoutBlock(const QTextBlock& block, Box& b, qreal top) const {
    const QTextDocument* doc = document();
    const QTextBlockFormat bf = block.blockFormat();
    const Qt::LayoutDirection dir = directionOf(block);
    const bool rtl = dir == Qt::RightToLeft;
    const qreal margin = doc->documentMargin();
    const qreal textWidth = doc->textWidth();
    qreal indent = bf.indent() * doc->indentWidth();
    const QString marker = listMarker(block);
    // The added blank is the gap between marker and text.
    const qreal markerWidth =
        marker.isEmpty() ? 0 : QFontMetricsF(block.charFormat().font(), paintDevice()).horizontalAdvance(marker + ' ');
    if (QTextList* list = block.textList()) indent += list->format().indent() * doc->indentWidth();
    // the list marker stands in the indent: never beyond the text's edge
    if (!marker.isEmpty()) indent = std::max(indent, markerWidth);
    // The indent lies on the side where the paragraph starts. With a margin of 4, no block margins
    // and an indent of 40, left to right gives 44 and 4, right to left gives 4 and 44.
    const qreal left = margin + bf.leftMargin() + (rtl ? 0 : indent);
    const qreal right = margin + bf.rightMargin() + (rtl ? indent : 0);
    const bool wraps = textWidth > 0;
    // Without a text width a line may run as long as it likes. With one, at least 1 is left, so
    // that indents wider than the text do not give a negative width.
    const qreal available = wraps ? std::max<qreal>(1, textWidth - left - right) : 1e6;

    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(dir);
    // Unwrapped lines are pinned to the left: aligned right within 1e6 units they would lie far
    // out of view.
    option.setAlignment(wraps ? visualAlignment(bf.alignment(), dir) : Qt::AlignLeft | Qt::AlignAbsolute);
    if (!wraps) option.setWrapMode(QTextOption::NoWrap);

    const QString text = block.text();
    // A box laid out before may hold a display layout that the present text or direction no longer
    // needs.
    b.shown.reset();
    b.toShown.clear();
    b.toText.clear();
    if (rtl && !text.isEmpty()) {
        const QString shown = plat::displayText(text);
        std::vector<int> toShown, toText;
        // U+2066 and U+2069 open and close a left-to-right isolate. If they merely enclose the
        // whole unchanged text, setting the direction of the block's own layout has the same
        // effect, and no second layout or position map is needed. The size is compared first, so
        // front() and back() never see an empty string.
        const bool wholeLine = shown.size() == text.size() + 2 && shown.front() == QChar(0x2066) &&
                               shown.back() == QChar(0x2069) && QStringView(shown).mid(1, text.size()) == text;
        if (wholeLine) {
            // the line reads left to right in its place: its own layout so,
            // aligned as the paragraph
            option.setTextDirection(Qt::LeftToRight);
            // The alignment is still worked out as right to left, although the option's direction
            // is now the other one; otherwise the line would jump to the left edge.
            if (wraps) option.setAlignment(visualAlignment(bf.alignment(), Qt::RightToLeft));
        } else if (shown != text && mapPositions(text, shown, toShown, toText)) {
            // The default font is only the base; the fragments' own formats are laid over it
            // below.
            b.shown = std::make_unique<QTextLayout>(shown, doc->defaultFont(), paintDevice());
            QList<QTextLayout::FormatRange> formats;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                const int s = f.position() - block.position(), e = s + f.length();
                QTextLayout::FormatRange r;
                // Measured between mapped ends, so a mark after the fragment's last character
                // takes its format. With "a", mark, "b", a fragment holding only "a" gets start 0
                // and length 2.
                r.start = toShown[static_cast<size_t>(s)];
                r.length = toShown[static_cast<size_t>(e)] - r.start;
                r.format = f.charFormat();
                formats << r;
            }
            b.shown->setFormats(formats);
            b.toShown = std::move(toShown);
            b.toText = std::move(toText);
        }
    }

    const qreal page = pageHeight();
    // Breaks one layout into lines and returns the paragraph's height with its top and bottom
    // margins, and its widest line. Only the layout that will be drawn is moved over page ends.
    auto lay = [&](QTextLayout& tl, bool breaksPages) {
        tl.setTextOption(option);
        tl.beginLayout();
        qreal y = bf.topMargin();
        qreal widest = 0;
        bool first = true;
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            const qreal firstIndent = first ? bf.textIndent() : 0;
            line.setLineWidth(std::max<qreal>(1, available - firstIndent));
            const qreal h = line.height();
            if (breaksPages && page > 0 && h < page) {
                const qreal at = top + y;
                const qreal pageEnd = (std::floor(at / page) + 1) * page;
                if (at + h > pageEnd) y = pageEnd + margin - top;
            }
            // Right to left, the first-line indent only shortens the line: its left edge stays and
            // its right edge moves in.
            line.setPosition(QPointF(left + (rtl ? 0 : firstIndent), y));
            y += lineAdvance(bf, h);
            widest = std::max(widest, line.naturalTextWidth() + firstIndent);
            first = false;
        }
        tl.endLayout();
        return std::pair<qreal, qreal>{y + bf.bottomMargin(), widest};
    };
    // the block's own layout serves the cursor's moves in either case
    const auto own = lay(*block.layout(), !b.shown);
    b.height = own.first;
    b.width = own.second + left + right;
    if (b.shown) {
        // The box has to describe the layout that draw uses, so these values replace those of the
        // block's own layout.
        const auto shown = lay(*b.shown, true);
        b.height = shown.first;
        b.width = shown.second + left + right;
    }
    b.marker = marker;
    // Left to right the marker ends where the text begins; right to left it starts at the text's
    // right edge.
    if (!b.marker.isEmpty()) b.markerX = rtl ? (wraps ? textWidth - right : left + own.second) : left - markerWidth;
    b.dirty = false;
}

// Gives each box its top by adding up the heights from the document margin down. placed_ makes
// repeated calls cheap, so code that changes a height must either move the later boxes itself or
// clear the flag.
void DisplayOrderLayout::placeAll() const {
    if (placed_) return;
    const QTextDocument* doc = document();
    const int count = doc->blockCount();
    // When the counts differ, boxes and paragraphs can no longer be matched, so all start anew as
    // dirty.
    if (static_cast<int>(boxes_.size()) != count) {
        boxes_.clear();
        for (int i = 0; i < count; ++i) boxes_.push_back(std::make_unique<Box>());
    }
    // paragraphs not laid out yet count with their last height, or one line
    const bool paginated = pageHeight() > 0;
    const qreal estimate = QFontMetricsF(doc->defaultFont(), paintDevice()).lineSpacing();
    const qreal margin = doc->documentMargin();
    qreal y = margin;
    widest_ = 0;
    int i = 0;
    for (QTextBlock block = doc->begin(); block.isValid() && i < count; block = block.next(), ++i) {
        Box& b = *boxes_[static_cast<size_t>(i)];
        // Clean boxes are laid out again as well: a paragraph that has moved meets the page ends
        // at other lines.
        if (paginated) layoutBlock(block, b, y);  // pages need the exact heights in order
        b.y = y;
        y += b.dirty && b.height <= 0 ? estimate : b.height;
        widest_ = std::max(widest_, b.width);
    }
    height_ = y + margin;
    placed_ = true;
}

bool DisplayOrderLayout::ensure(int blockNumber, bool shift) const {
    Box& b = *boxes_[static_cast<size_t>(blockNumber)];
    if (!b.dirty) return false;
    const qreal estimate = QFontMetricsF(document()->defaultFont(), paintDevice()).lineSpacing();
    // This has to be the same guess that placeAll stacked with, or delta would move the later
    // boxes wrongly. A guess of 18 that comes out at 54 moves them by 36.
    const qreal before = b.height > 0 ? b.height : estimate;
    layoutBlock(document()->findBlockByNumber(blockNumber), b, b.y);
    widest_ = std::max(widest_, b.width);
    const qreal delta = b.height - before;
    if (delta == 0) return false;
    if (shift) {
        // Moving the later boxes here keeps every top valid, so placed_ can stay set.
        for (size_t k = static_cast<size_t>(blockNumber) + 1; k < boxes_.size(); ++k) boxes_[k]->y += delta;
        height_ += delta;
    } else {
        // layoutSome comes this way for up to 400 paragraphs and stacks once at the end, instead
        // of walking all later boxes for each.
        placed_ = false;
    }
    return true;
}

void DisplayOrderLayout::layoutSome() {
    // the paragraphs out of sight, a share at a time
    placeAll();
    int done = 0;
    bool changed = false;
    // Clean boxes are passed over without counting, so a share means 400 paragraphs really laid
    // out.
    for (; nextDirty_ < static_cast<int>(boxes_.size()) && done < 400; ++nextDirty_) {
        if (!boxes_[static_cast<size_t>(nextDirty_)]->dirty) continue;
        // ensure stands before the ||, so it runs even when changed is already true.
        changed = ensure(nextDirty_, false) || changed;
        ++done;
    }
    if (changed) {
        // Stacked before the signals go out, so that listeners read the corrected size.
        placeAll();
        emit documentSizeChanged(documentSize());
        emit update();
    }
    // Going back through the event loop lets typing and painting come between two shares.
    if (nextDirty_ < static_cast<int>(boxes_.size())) background_->start(0);
}

DisplayOrderLayout::Box& DisplayOrderLayout::box(int blockNumber) const {
    placeAll();
    // A number out of range is pulled to the nearest paragraph: the -1 of an invalid block becomes
    // 0.
    const int n = std::clamp<int>(blockNumber, 0, static_cast<int>(boxes_.size()) - 1);
    ensure(n, true);
    return *boxes_[static_cast<size_t>(n)];
}

// Brings boxes_ in line with the changed text. first and last are the touched paragraphs in the
// new numbering, oldLast is the same end in the old one.
void DisplayOrderLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    (void)charsRemoved;
    const QTextDocument* doc = document();
    const int count = doc->blockCount();
    const int oldCount = static_cast<int>(boxes_.size());
    const int first = std::max(0, doc->findBlock(from).blockNumber());
    const QTextBlock end = doc->findBlock(from + charsAdded);
    const int last = end.isValid() ? end.blockNumber() : count - 1;
    // With 10 boxes, 12 paragraphs now and 3 to 5 touched, oldLast is 5 - 2 = 3: box 3 goes, new
    // boxes come in at 3, 4 and 5, and the later ones keep their layout.
    const int oldLast = last - (count - oldCount);
    // Numbers that do not fit together give up on matching; placeAll then builds all boxes anew.
    if (oldCount == 0 || oldLast < first || oldLast >= oldCount || last < first) {
        boxes_.clear();
    } else if (oldLast == last) {
        // the same paragraphs: laid out again, their heights kept meanwhile
        for (int i = first; i <= last; ++i) boxes_[static_cast<size_t>(i)]->dirty = true;
    } else {
        boxes_.erase(boxes_.begin() + first, boxes_.begin() + oldLast + 1);
        for (int i = first; i <= last; ++i)
            boxes_.insert(boxes_.begin() + i, std::make_unique<Box>());
    }
    placed_ = false;
    placeAll();
    // layoutSome only walks forward, so its place is set back; otherwise it would miss dirty boxes
    // that lie before it.
    nextDirty_ = std::min(nextDirty_, first);
    if (boxes_.size() != static_cast<size_t>(oldCount) || first == 0) nextDirty_ = std::min(nextDirty_, 0);
    const qreal y = first < static_cast<int>(boxes_.size()) ? boxes_[static_cast<size_t>(first)]->y : 0;
    emit documentSizeChanged(documentSize());
    // Everything below is repainted too, since a changed height moves the later paragraphs.
    emit update(QRectF(0, y, 1e9, 1e9));
    // With pages, placeAll has just laid out every paragraph and nothing is left for the timer.
    if (pageHeight() <= 0) background_->start(0);
}

// Going through box() makes sure the lines exist. A display layout is replaced when its paragraph
// is laid out again, so the pointer must not be kept across a change.
const QTextLayout* DisplayOrderLayout::shownLayout(const QTextBlock& block) const {
    const Box& b = box(block.blockNumber());
    return b.shown ? b.shown.get() : block.layout();
}

int DisplayOrderLayout::shownPosition(const QTextBlock& block, int positionInBlock) const {
    const Box& b = box(block.blockNumber());
    if (!b.shown) return positionInBlock;
    return b.toShown[static_cast<size_t>(std::clamp<int>(positionInBlock, 0, static_cast<int>(b.toShown.size()) - 1))];
}

void DisplayOrderLayout::draw(QPainter* painter, const PaintContext& context) {
    placeAll();
    const QTextDocument* doc = document();
    const QRectF clip = context.clip;
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    painter->save();
    painter->setPen(context.palette.color(QPalette::Text));
    int i = 0;
    for (QTextBlock block = doc->begin(); block.isValid() && i < static_cast<int>(boxes_.size());
         block = block.next(), ++i) {
        const Box& b = *boxes_[static_cast<size_t>(i)];
        // Tops only grow from box to box, so the loop can end here. Standing before ensure, the
        // test leaves paragraphs below the clip to the timer.
        if (clip.isValid() && b.y > clip.bottom()) break;
        if (b.dirty) ensure(i, true);
        // Tested after ensure, because only then is the height the real one.
        if (clip.isValid() && b.y + b.height < clip.top()) continue;
        const QPointF offset(0, b.y);
        const int start = block.position(), length = block.length();
        // Positions run up to length - 1, the end of the text, because length counts the paragraph
        // separator; toShown has an entry for that end.
        auto at = [&](int inBlock) { return b.shown ? b.toShown[static_cast<size_t>(inBlock)] : inBlock; };
        QList<QTextLayout::FormatRange> selections;
        for (const Selection& s : context.selections) {
            // The selection is cut to this paragraph: for one at 100 with length 20, a selection
            // from 90 to 105 becomes 0 to 5.
            const int from = std::max(s.cursor.selectionStart(), start) - start;
            const int to = std::min(s.cursor.selectionEnd(), start + length - 1) - start;
            if (from >= to) continue;
            QTextLayout::FormatRange r;
            r.start = at(from);
            r.length = at(to) - r.start;
            r.format = s.format;
            selections << r;
        }
        const QTextBlockFormat bf = block.blockFormat();
        if (bf.background().style() != Qt::NoBrush)
            painter->fillRect(QRectF(0, b.y, std::max(doc->textWidth(), widest_), b.height), bf.background());
        QTextLayout* tl = b.shown ? b.shown.get() : block.layout();
        // on pages a line belongs to the page its top lies on: it is drawn
        // there alone, never also clipped at the foot of the page before
        const bool paged = pageHeight() > 0 && clip.isValid();
        auto onThisPage = [&](const QTextLine& line) {
            const qreal top = b.y + line.y();
            // The half unit absorbs rounding at page borders. With pages of 1000, a line at 999.7
            // is left out of the first page and drawn on the second, so it appears exactly once.
            if (paged) return top >= clip.top() - 0.5 && top < clip.bottom() - 0.5;
            return !(top + line.height() <= clip.top() || top >= clip.bottom());
        };
        if (selections.isEmpty() && clip.isValid()) {
            // line by line: a line moved to the next page is not drawn here
            for (int k = 0; k < tl->lineCount(); ++k) {
                const QTextLine line = tl->lineAt(k);
                if (onThisPage(line)) line.draw(painter, offset);
            }
        } else {
            tl->draw(painter, offset, selections, clip.isValid() ? clip : QRectF());
        }
        // On pages the marker goes with the first line, even when that line has moved on.
        if (!b.marker.isEmpty() && tl->lineCount() > 0 && (!paged || onThisPage(tl->lineAt(0)))) {
            const QTextLine line = tl->lineAt(0);
            painter->setFont(block.charFormat().font());
            painter->drawText(QPointF(b.markerX, b.y + line.y() + line.ascent()), b.marker);
        }
        const int cursor = context.cursorPosition - start;
        // A negative cursorPosition means that no cursor is drawn. The cursor may stand after the
        // last character, which is position length - 1.
        if (context.cursorPosition >= 0 && cursor >= 0 && cursor < length) tl->drawCursor(painter, offset, at(cursor), cursorWidth);
    }
    painter->restore();
}

int DisplayOrderLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const {
    placeAll();
    if (boxes_.empty()) return -1;
    // Finds the first box that starts below the point; the one before it holds the point.
    auto it = std::upper_bound(boxes_.begin(), boxes_.end(), point.y(),
                               [](qreal y, const std::unique_ptr<Box>& b) { return y < b->y; });
    int number = std::max(0, static_cast<int>(it - boxes_.begin()) - 1);
    // Laying out the box may have moved its neighbours. If one at 100 shrinks from 54 to 18, a
    // point at 130 now lies in the next box, so the search is repeated.
    if (ensure(number, true)) {
        it = std::upper_bound(boxes_.begin(), boxes_.end(), point.y(),
                              [](qreal y, const std::unique_ptr<Box>& b) { return y < b->y; });
        number = std::max(0, static_cast<int>(it - boxes_.begin()) - 1);
        ensure(number, true);
    }
    const QTextBlock block = document()->findBlockByNumber(number);
    if (!block.isValid()) return -1;
    const Box& b = *boxes_[static_cast<size_t>(number)];
    const QTextLayout* tl = b.shown ? b.shown.get() : block.layout();
    if (tl->lineCount() == 0) return accuracy == Qt::ExactHit ? -1 : block.position();
    const qreal y = point.y() - b.y;
    QTextLine line = tl->lineAt(0);
    for (int k = 0; k < tl->lineCount(); ++k) {
        const QTextLine l = tl->lineAt(k);
        // The last line starting at or above the point wins, so space under a line belongs to it,
        // and a point above the first line gets the first.
        if (y >= l.y()) line = l;
    }
    if (accuracy == Qt::ExactHit) {
        const QRectF r = line.naturalTextRect();
        if (!r.contains(QPointF(point.x(), y))) return -1;
    }
    int at = line.xToCursor(point.x());
    if (b.shown) at = b.toText[static_cast<size_t>(std::clamp<int>(at, 0, static_cast<int>(b.toText.size()) - 1))];
    // Held at length - 1, so that a hit past the end stays in this paragraph and does not land at
    // the start of the next.
    return block.position() + std::clamp(at, 0, block.length() - 1);
}

int DisplayOrderLayout::pageCount() const {
    placeAll();
    const qreal page = pageHeight();
    if (page <= 0) return 1;
    // The small subtraction keeps rounding noise from adding an empty page: 2.0000000001 pages
    // count as 2.
    return std::max(1, static_cast<int>(std::ceil(height_ / page - 1e-9)));
}

QSizeF DisplayOrderLayout::documentSize() const {
    placeAll();
    // Without a text width this covers just the paragraphs laid out so far, so it can still grow
    // while the timer works.
    const qreal width = document()->textWidth() > 0 ? document()->textWidth() : widest_;
    return {width, height_};
}

QRectF DisplayOrderLayout::frameBoundingRect(QTextFrame*) const { return {QPointF(0, 0), documentSize()}; }

QRectF DisplayOrderLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid()) return {};
    // box() lays the paragraph out first, so the rectangle holds its real height and not an
    // estimate.
    const Box& b = box(block.blockNumber());
    const qreal width = document()->textWidth() > 0 ? document()->textWidth() : b.width;
    return {0, b.y, width, b.height};
}

}  // namespace texted
