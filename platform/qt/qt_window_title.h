#pragma once
// A window wide enough for its title: the title bar keeps room for the icon and
// the buttons beside the text, which the window manager would cut otherwise.
class QFont;
class QString;
class QWidget;

namespace plat {

// Room of the title bar that is not the title's (icon, buttons, margins), in pixels.
constexpr int kTitleBarReserve = 72;

// The font a title bar draws in: the application's, bold (the wider of the two
// where a window manager draws it plain).
QFont titleBarFont();

// The width a window needs for the whole of title: its advance in the title
// bar's font, plus the reserve.
int titleFitWidth(const QString& title);

// Widens the window to titleFitWidth of its title when it is narrower, keeping a
// fixed size fixed; in a window mirrored right to left by hand its children move
// with the right edge, so that places mirrored against the old width hold.
void fitWidthToTitle(QWidget& window);

}  // namespace plat
