#pragma once
// A command reached as a user reaches it: the window's action of that name,
// visible and enabled, in menus that are themselves visible and enabled,
// triggered, then its events run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>

#include <string>

namespace vorna_test {

// True when the action can be clicked: it is visible and enabled, and when it
// sits in menus, one of them opens from an item that can be clicked too.
inline bool actionReachable(const QAction* a, int depth = 0) {
    if (!a || a->isSeparator() || !a->isVisible() || !a->isEnabled() || depth > 16) return false;
    bool inMenu = false;
    for (QObject* o : a->associatedObjects()) {
        const auto* menu = qobject_cast<const QMenu*>(o);
        if (!menu) continue;
        inMenu = true;
        if (menu->isEnabled() && actionReachable(menu->menuAction(), depth + 1)) return true;
    }
    return !inMenu;
}

// Why an action of that name cannot be clicked, for a failure message.
inline std::string whyNotReachable(QObject& window, const QString& name) {
    const auto found = window.findChildren<QAction*>(name);
    if (found.isEmpty()) return "the window has no action " + name.toStdString();
    std::string why;
    for (const QAction* a : found) {
        why += "action " + name.toStdString() + ":";
        if (a->isSeparator()) why += " a separator";
        if (!a->isVisible()) why += " hidden";
        if (!a->isEnabled()) why += " disabled";
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()) why += " in a menu that is hidden or disabled";
        why += "\n";
    }
    return why;
}

// Triggers the action of that name as a click does (a checkable one flips its
// tick first) and runs its events; fails the test naming the action when no
// such action can be clicked. True when it was triggered.
inline bool clickAction(QObject& window, const QString& name) {
    for (QAction* a : window.findChildren<QAction*>(name))
        if (actionReachable(a)) {
            a->trigger();
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            return true;
        }
    ADD_FAILURE() << "no action to click: " << whyNotReachable(window, name);
    return false;
}

inline bool clickAction(QObject& window, const std::string& name) {
    return clickAction(window, QString::fromStdString(name));
}

inline bool clickAction(QObject& window, const char* name) { return clickAction(window, QString::fromUtf8(name)); }

// True when an action of that name could be clicked now (none is triggered).
inline bool actionOffered(QObject& window, const std::string& name) {
    for (const QAction* a : window.findChildren<QAction*>(QString::fromStdString(name)))
        if (actionReachable(a)) return true;
    return false;
}

}  // namespace vorna_test
