#pragma once
// The launcher's tray window: the icon in the notification area with its
// pop-up menu (switch programs, reset tool bar layouts, close the group). A
// menu choice only records its action; Timer1 carries it out. Where the
// desktop has no notification area, a small window offers the same menu.
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <array>

class QAction;
class QMenu;

namespace launcher {

class BasVORNAGroup;

class FrmVORNAGroup : public QWidget {
    Q_OBJECT
public:
    explicit FrmVORNAGroup(BasVORNAGroup& group);
    ~FrmVORNAGroup() override;  // Form_Unload: the icon goes

    // Captions, application title, the icon (or the window without a tray).
    void Form_Load();
    void mnuVORNAProg_Click(int index);
    void mnuRestToolbar_Click();
    void mnuClose_Click();
    void Timer1_Timer();
    // The icon's messages: a left click chooses the shown program.
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void setProgramChecked(int index, bool checked);
    // Programs whose executable does not stand are offered as not available.
    void refreshAvailability();
    void removeIcon();

    QString Tag;         // "Wait" while the group starts
    QString Timer1Tag;   // the pending action code
    QTimer Timer1;
    QMenu* mnuVORNA = nullptr;
    std::array<QAction*, 6> mnuVORNAProg{};  // 1..5
    QAction* mnuRestToolbar = nullptr;
    QAction* mnuClose = nullptr;
    QSystemTrayIcon* trayIcon = nullptr;
    QWidget* menuWindow = nullptr;  // without a notification area

private:
    BasVORNAGroup& group_;
};

// The window that stands in for the notification area.
class FrmVORNAMenuWindow : public QWidget {
    Q_OBJECT
public:
    FrmVORNAMenuWindow(QMenu* menu, const std::array<QAction*, 6>& programs, QAction* reset, QAction* close);

    // Puts the whole window with its frame into the bottom left corner of
    // its screen's work area.
    void placeInWorkArea();

protected:
    void closeEvent(QCloseEvent* event) override;  // stays available: minimised instead
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The frame is known, or grows, only once the window is shown: placed again.
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMenu* menu_;
};

// The launcher's icon, drawn.
QIcon launcherIcon();

}  // namespace launcher
