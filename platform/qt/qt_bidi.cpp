#include "platform/qt/qt_bidi.h"

#include <QFont>
#include <QTextLayout>
#include <QTextOption>

#include "platform/core/bidi.h"

namespace plat {

QString displayText(const QString& text) {
    return QString::fromStdString(displayLine(text.toStdString()));
}

Qt::LayoutDirection lineDirection(const QString& text) {
    return lineIsRightToLeft(text.toStdString()) ? Qt::RightToLeft : Qt::LeftToRight;
}

void layoutLine(QTextLayout& layout, const QString& text, const QFont& font) {
    // Marks that came with the text (a metafile's left-to-right marks, isolates
    // of an earlier pass) give way to the rule applied afresh.
    const QString plain = QString::fromStdString(withoutBidiMarks(text.toStdString()));
    layout.clearLayout();
    layout.setText(displayText(plain));
    layout.setFont(font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(lineDirection(plain));
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(1e6);
        line.setPosition(QPointF(0, 0));
    }
    layout.endLayout();
}

}  // namespace plat
