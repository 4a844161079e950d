// Windows kept inside the screen's available area: placed over a parent at the
// screen's corner, larger than the screen (shrunk, the contents scrolling), and
// a label's text wider than its window (widened, or wrapped beyond the screen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "platform/qt/qt_window_place.h"

namespace {

// Checks window placement against the real screen: dialogs are sized relative to its available
// area, handed to plat::keepInsideScreen or plat::fitLabelText, and then measured. app() has to
// run before area(), because the screen is known only once an application object exists. Pending
// events are processed after showing or resizing a window, so the geometry is read after the
// placement code has had its turn.
QApplication& app() {
    static int argc = 1;
    static char name[] = "qt_window_place_test";
    static char* argv[] = {name, nullptr};
    // Qt allows one application object per process, so an existing one is reused.
    static QApplication* a = qobject_cast<QApplication*>(QApplication::instance());
    if (!a) a = new QApplication(argc, argv);
    return *a;
}

QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST(WindowPlace, AWindowOverASmallParentInTheCornerOpensOnTheScreen) {
    app();
    QWidget parent;
    // Centred over this 120 by 80 parent, the 300 by 200 dialog would start at x = 60 - 150 = -90
    // and y = 40 - 100 = -60 from the area's corner, outside on two sides.
    parent.setGeometry(QRect(area().topLeft(), QSize(120, 80)));
    parent.show();
    QDialog d(&parent);
    d.setFixedSize(300, 200);
    // Called once before the window is shown; the growth further down has to be handled without a
    // second call.
    plat::keepInsideScreen(d);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(area().contains(d.frameGeometry())) << d.x() << "," << d.y();
    // a later growth keeps it inside
    d.setFixedSize(area().width() - 10, 200);
    QApplication::processEvents();
    EXPECT_TRUE(area().contains(d.frameGeometry())) << d.x() << "," << d.y();
}

TEST(WindowPlace, AWindowLargerThanTheScreenIsShrunkAndScrolls) {
    app();
    QDialog d;
    auto* far = new QPushButton("far", &d);
    // Past the screen's right and bottom edges, yet inside the dialog: its right edge is at the
    // screen width + 180, the dialog's at + 200.
    far->setGeometry(area().width() + 100, area().height() + 100, 80, 30);
    d.setFixedSize(area().width() + 200, area().height() + 200);
    plat::keepInsideScreen(d);
    d.show();
    QApplication::processEvents();
    EXPECT_TRUE(area().contains(d.frameGeometry()));
    // The dialog was built without a scroll area, so one found here was added by
    // keepInsideScreen().
    auto* scroll = d.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isVisible());
    // the button kept its place in the contents and is reached by scrolling
    EXPECT_EQ(far->parentWidget(), scroll->widget());
    EXPECT_EQ(far->pos(), QPoint(area().width() + 100, area().height() + 100));
    // Qt hides a widget when its parent changes, so a button moved into the contents must have
    // been shown again. Being scrolled out of view does not count as hidden.
    EXPECT_TRUE(far->isVisibleTo(&d));
    scroll->ensureWidgetVisible(far);
    // Mapped to viewport coordinates, so the whole button must be in view and not just a corner.
    EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(far->mapTo(scroll->viewport(), QPoint(0, 0)), far->size())));
}

TEST(WindowPlace, ALabelWiderThanItsWindowWidensItOrWrapsBeyondTheScreen) {
    app();
    const QString text = QString::fromUtf8("تحديد متوسط القوى الداخلية على العقد!");
    struct Case {
        int repeats;
        bool wraps;
    };
    // Two repeats are expected to fit on the screen by widening the window, forty are not and must
    // wrap.
    for (const Case c : {Case{2, false}, Case{40, true}}) {
        SCOPED_TRACE(c.repeats);
        QDialog d;
        d.setFixedSize(200, 100);
        auto* label = new QLabel(&d);
        label->move(10, 10);
        auto* below = new QPushButton("ok", &d);
        below->setGeometry(10, 60, 80, 30);
        label->setText(text.repeated(c.repeats));
        plat::fitLabelText(d, *label, 10);
        EXPECT_LE(d.width(), area().width());
        EXPECT_EQ(label->wordWrap(), c.wraps);
        EXPECT_LE(label->x() + label->width(), d.width());
        const QFontMetrics fm(label->font());
        if (c.wraps) {
            // The height limit of 100000 is practically none, so this yields the height the
            // wrapped text needs at the label's width; a smaller label would cut off lines.
            EXPECT_LE(fm.boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text()).height(),
                      label->height());
            // The button began at y = 60, where the wrapped text would cover it.
            EXPECT_GE(below->y(), label->y() + label->height());  // moved down below the text
            EXPECT_LE(below->y() + below->height(), d.height());
        } else {
            // 20 is the label's x of 10 plus the 10 passed to fitLabelText().
            EXPECT_LE(fm.horizontalAdvance(label->text()) + 20, d.width());
        }
    }
}

}  // namespace
