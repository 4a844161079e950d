// Small helpers shared by the dialogs: twips to pixels, mirrored placement,
// centring and UTF-8 texts.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include <string>

namespace kaldlg {

constexpr int kTwipsPerPixel = 15;
inline int px(int twips) { return twips / kTwipsPerPixel; }
inline int tw(int pixels) { return pixels * kTwipsPerPixel; }

inline QString u8(const char* s) { return QString::fromUtf8(s); }
inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Places w (design coordinates in twips) mirrored inside a parent of the
// given width, so that the form reads right to left.
inline void placeMirrored(QWidget* w, int parentWidthTw, int leftTw, int topTw, int widthTw, int heightTw) {
    w->setGeometry(px(parentWidthTw - leftTw - widthTw), px(topTw), px(widthTw), px(heightTw));
}

// Centres a top-level window on the screen (or over its parent when it has one).
inline void centreWindow(QWidget* w) {
    QRect ref;
    if (QWidget* p = w->parentWidget(); p && p->isVisible())
        ref = p->window()->frameGeometry();
    else if (QScreen* s = QGuiApplication::primaryScreen())
        ref = s->availableGeometry();
    if (ref.width() <= 0 || ref.height() <= 0) return;
    w->move(ref.left() + (ref.width() - w->width()) / 2, ref.top() + (ref.height() - w->height()) / 2);
}

// Captions of the common buttons.
inline QString captionYes() { return u8("&") + u8("نعم"); }
inline QString captionCancel() { return u8("&") + u8("إلغاء الأمر"); }
inline QString captionHelp() { return u8("&") + u8("تعليمات"); }
inline QString captionNew() { return u8("&") + u8("جديد"); }

}  // namespace kaldlg
