#pragma once
// A top-level window kept wholly inside the available screen area: centred on
// its visible parent (or the screen) and pulled inside; a window larger than
// the area is shrunk to it and its contents scroll.
class QLabel;
class QRect;
class QWidget;

namespace plat {

// The available area (work area) of the screen the window is on, or of its
// parent's screen, or of the primary screen.
QRect availableScreenArea(const QWidget& window);

// Centres the window on its visible parent window (on the area when there is
// none) and moves it wholly inside the area; a window larger than the area is
// shrunk to it, its children then scroll inside it.
void placeInsideScreen(QWidget& window);

// Places the window with placeInsideScreen each time it is shown and each time
// it changes size while shown; once per window is enough.
void keepInsideScreen(QWidget& window);

// Sizes the label to its text and widens the window to hold it with margin on
// both sides, no wider than the screen's area; a text wider still wraps, the
// window growing in height and its widgets below the label moving down. The
// label keeps its top; the caller places it across.
void fitLabelText(QWidget& window, QLabel& label, int margin);

}  // namespace plat
