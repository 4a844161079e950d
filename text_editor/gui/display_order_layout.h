// The editor's document layout. Paragraphs are laid out line by line as Qt
// lays out a block; a right-to-left paragraph whose formulas, signed numbers,
// dates or paths the rule of platform/core/bidi.h keeps in logical order is
// shown through a layout of its display text (plat::displayText), as the
// drawings lay out their lines. The document's own text stays exactly as it
// was loaded or typed: search, copy and save never see the display aid.
// Paragraphs out of sight are laid out a share at a time after a change.
// With a page height (printing) lines do not cross page ends.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>

#include <memory>
#include <vector>

class QTextLayout;
class QTimer;

namespace texted {

class DisplayOrderLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    explicit DisplayOrderLayout(QTextDocument* document);
    ~DisplayOrderLayout() override;

    // The direction of paragraphs that have none of their own (nor the
    // document's text option): the editor's.
    void setDefaultDirection(Qt::LayoutDirection direction);

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // The layout a paragraph is drawn with (its own block layout, or the one
    // of its display text), and where a position of the paragraph's text
    // lies in that layout's text.
    const QTextLayout* shownLayout(const QTextBlock& block) const;
    int shownPosition(const QTextBlock& block, int positionInBlock) const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Box;
    Box& box(int blockNumber) const;
    void layoutBlock(const QTextBlock& block, Box& b, qreal top) const;
    void placeAll() const;
    // Lays out a paragraph not laid out yet; true when its height changed
    // (the later ones move at once when shift is set).
    bool ensure(int blockNumber, bool shift) const;
    void layoutSome();
    Qt::LayoutDirection directionOf(const QTextBlock& block) const;
    qreal pageHeight() const;

    mutable std::vector<std::unique_ptr<Box>> boxes_;
    mutable bool placed_ = false;
    mutable qreal height_ = 0;
    mutable qreal widest_ = 0;
    Qt::LayoutDirection defaultDirection_ = Qt::RightToLeft;
    QTimer* background_;
    int nextDirty_ = 0;
};

}  // namespace texted
