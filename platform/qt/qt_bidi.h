#pragma once
// The rule of platform/core/bidi.h for Qt texts: labels, message boxes,
// list items and lines drawn on a device context.
#include <QString>
#include <Qt>

class QFont;
class QTextLayout;

namespace plat {

// The text with its pieces prepared by plat::displayLine.
QString displayText(const QString& text);

// The direction a line reads in by the same rule.
Qt::LayoutDirection lineDirection(const QString& text);

// One line laid out by the rule, starting at x = 0 whatever its direction
// (the caller places it by its natural width). Direction marks already in the
// text (left-to-right marks of a metafile read back) are replaced by the rule's.
void layoutLine(QTextLayout& layout, const QString& text, const QFont& font);

}  // namespace plat
