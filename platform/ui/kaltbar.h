#pragma once
// Keyed menus, tool bars made from menu subtrees and dock containers with
// saved layouts, on QMainWindow tool bar areas.
//
// A Menu holds a tree of keyed entries (index from 1; 0 = none). Each entry
// is one QAction shared by every place that shows it (menus, menu bar, tool
// bars), so caption, icon, enabled, visible and check mark follow the entry.
// A cToolbar is one QToolBar filled from a menu subtree. A DockContainers set
// holds the four containers (top, bottom, left, right) of one window; each
// vbalDockContainer docks bars by key in its area and saves/restores them.
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QList>
#include <QMainWindow>
#include <QToolBar>
#include <QVector>

#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace KalTBar {

class Menu;

// The item object of one entry: caption, enabled, visible, check mark, Click.
// It may be created before the entry exists; the entry adopts its action.
class MenuItem : public QObject {
    Q_OBJECT
public:
    explicit MenuItem(QObject* parent = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    bool Checked() const { return checked_; }
    void setChecked(bool checked);

    QAction* action() const { return action_; }

signals:
    void Click();

private:
    friend class Menu;
    QAction* action_;
    bool checked_ = false;
};

class Menu : public QObject {
    Q_OBJECT
public:
    explicit Menu(QObject* parent = nullptr);
    ~Menu() override;

    // Adds an entry under parentIndex (0: a root). item may be null; caption "-"
    // makes a separator. Returns the new entry's index; a duplicate key throws
    // plat::VbError 5.
    int AddMenuItem(const QString& key, MenuItem* item, int parentIndex, int iconIndex = -1,
                    const QString& shortcut = {}, const QString& caption = {});
    // The same entry, placed before the entry beforeKey under that entry's parent.
    int InsertMenuItem(const QString& beforeKey, const QString& key, MenuItem* item, int iconIndex = -1,
                       const QString& shortcut = {}, const QString& caption = {});
    void RemoveMenuItem(const QString& key);  // with its children
    void SetMenuItemVisible(const QString& key, bool visible);
    QString MenuItemKey(int index) const;     // empty when absent
    int MenuItemIndex(const QString& key) const;  // 0 when absent
    void SetMenuItemChecked(int index, bool checked);
    bool MenuItemChecked(int index) const;
    void SetMenuItemIcon(const QString& key, int iconIndex);
    // Pops up the children of entry index at (x, y) of the owner window.
    void ShowMenuPopup(int x, int y, int index);

    // Icons of the commands: an entry whose strip icon is missing takes the
    // icon of the desktop's icon theme named for its key (once per command,
    // for every program; setCommandIconName adds or changes one).
    static QString commandIconName(const QString& key);
    static void setCommandIconName(const QString& key, const QString& themeName);

    // Strip of 16 x 16 icons; a missing file gives entries without icons.
    QString MenuPictureFile() const { return pictureFile_; }
    void setMenuPictureFile(const QString& path);
    // Window whose shortcuts the entries take.
    QWidget* MenuOwnerWindow() const { return owner_; }
    void setMenuOwnerWindow(QWidget* owner);

    // Set-up values of the menu; kept for the call shape, nothing depends on them.
    bool MenuSetupSwitch1 = false;
    bool MenuSetupSwitch2 = false;
    int MenuSetupLevel = 0;
    void MenuSetupCall() {}
    void MenuReleaseCall() {}

    // The menu keeps no user customisation, so its state is empty; kept for
    // the call shape of the programs.
    void SaveMenuState(const QString& title, const QString& section) { (void)title; (void)section; }
    void LoadMenuState(const QString& title, const QString& section) { (void)title; (void)section; }

    // ---- for bars and tests ----
    int count() const { return static_cast<int>(entries_.size()); }  // highest index
    QAction* entryAction(int index) const;
    MenuItem* entryItem(int index) const;
    QList<int> childIndexes(int index) const;  // in order; removed entries left out
    int parentIndex(int index) const;
    QMenu* submenu(int index) const;            // null when the entry has no children
    QPixmap icon(int iconIndex) const;          // null when none

signals:
    void Click(int index);

private:
    struct Entry {
        QString key;
        QPointer<MenuItem> item;  // an item object deleted by its owner ends the entry
        bool ownsItem = false;
        int parent = 0;
        int icon = -1;
        QMenu* submenu = nullptr;
        bool removed = false;
    };
    int addEntry(const QString& key, MenuItem* item, int parentIndex, int iconIndex,
                 const QString& shortcut, const QString& caption, int beforeIndex);
    void applyIcon(int index);
    const Entry* entry(int index) const;
    Entry* entry(int index);

    std::vector<Entry> entries_;  // index - 1
    QList<int> roots_;
    QString pictureFile_;
    QPixmap strip_;
    QPointer<QWidget> owner_;
};

// A bar: style 0 menu bar (drop-down per top entry), 1 tool bar, 2 program bar (text buttons).
class cToolbar : public QObject {
    Q_OBJECT
public:
    explicit cToolbar(QWidget* parent = nullptr);
    ~cToolbar() override;

    QToolBar* hWnd() const { return bar_; }
    int style() const { return style_; }

    // One button per child entry of parentKey (the bar's former buttons go).
    void CreateBarFromMenu(Menu* menu, int style, const QString& parentKey);
    // Appends the entries firstKey .. lastKey (siblings, in menu order); a
    // separator goes before them unless separatorBefore is false or the bar is empty.
    void AddBarButtonsFromMenu(Menu* menu, const QString& firstKey, const QString& lastKey,
                               bool separatorBefore = true);
    // A button of the bar's own before the button beforeKey (at the end when
    // absent); style 1 makes a separator.
    void InsertBarButton(const QString& text, int image, const QString& beforeKey, int width,
                         const QString& key, int style);
    // The control takes the place of button key; the bar owns it from then on
    // (a bar made again keeps it alive for a later placing).
    void PlaceControlInButton(const QString& key, QWidget* control);
    bool ButtonControlFlag(const QString& key) const;
    void setButtonControlFlag(const QString& key, bool shown);  // false: the plain button shows

    // Set-up values of the bar; stored for the call shape.
    QString BarPictureFile;
    int BarPictureMode = 0;
    bool BarSetupSwitch = false;
    bool MenuBarSwitch = false;
    bool MenuBarFlag = false;
    void setCustomiseEntryOn(int entry, bool on) { (void)entry; (void)on; }
    void setCustomiseEntryCaption(int entry, const QString& caption) { (void)entry; (void)caption; }

    // Sizes: A horizontal width, B horizontal height, C vertical width (pixels).
    int BarSizeA() const;
    int BarSizeB() const;
    int BarSizeC() const;
    int BarAttachFlag() const { return 0; }
    void AdjustBarSize(int& size1, int& size2);

    // Buttons numbered from 0 in bar order.
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    QString ButtonKey(int i) const;
    bool ButtonVisible(int i) const;
    QWidget* ButtonControl(int i) const;  // null when no control sits on the button
    int ButtonStyle(int i) const;         // 1 separator, 8 drop-down button, 0 otherwise
    int ButtonWidth(int i) const;
    int ButtonHeight(int i) const;
    bool ButtonEnabled(int i) const;
    // Enables the button only (the entry keeps its own state).
    void setButtonEnabled(int i, bool enabled);
    // Style 8 gives button i a drop-down list beside its command (the bar
    // owns the list; it survives a rebuild of the bar); 0 takes it away.
    void SetButtonStyle(int i, int style);
    // The drop-down list of button i; null unless its style is 8.
    QMenu* ButtonDropDown(int i) const;

    bool Visible() const;
    void setVisible(bool visible);

signals:
    // An item of button's drop-down list was chosen.
    void DropDownItemClick(int button, const QString& text);

private:
    struct Button {
        QString key;
        QAction* action = nullptr;     // the entry's action or one of our own
        bool own = false;
        bool separator = false;
        QPointer<QWidget> control;
        QAction* controlAction = nullptr;
        bool controlShown = false;
        bool enabled = true;            // bar-level enable
        QPointer<QMenu> dropDown;       // style 8
    };
    void clearButtons();
    void appendEntry(Menu* menu, int index);
    void rebuild();
    void applyEnabled(const Button& b) const;
    QWidget* buttonWidget(const Button& b) const;
    const Button* button(int i) const;
    int buttonByKey(const QString& key) const;

    QPointer<QToolBar> bar_;
    int style_ = 1;
    std::vector<Button> buttons_;
    std::vector<QAction*> controlActions_;  // one per placed control, owned by the bar
};

class DockContainers;

// One dock container: the bars docked by key in one tool bar area of the window.
class vbalDockContainer : public QObject {
    Q_OBJECT
public:
    // The window and area come from the set.
    vbalDockContainer(DockContainers* set, int index);

    int index() const { return index_; }
    // Registers a bar: position -1 continues the row of the bar before it; another
    // value starts a new row unless the bar before had the same position. A menu
    // bar (style 0) always has a row of its own. The sizes are not needed.
    void AddBar(const QString& key, int sizeA, int sizeB, int verticalHeight, int sizeC,
                const QString& title, int position = -1);
    // The form with the fixed values of menu and program bars; they are not needed.
    void AddBar(const QString& key, int sizeA, int sizeB, int verticalHeight, int sizeC, const QString& title,
                int position, int fixed1, int fixed2, bool fixed3, bool fixed4, bool fixed5, bool fixed6) {
        (void)fixed1; (void)fixed2; (void)fixed3; (void)fixed4; (void)fixed5; (void)fixed6;
        AddBar(key, sizeA, sizeB, verticalHeight, sizeC, title, position);
    }
    // Docks the bar window (a cToolbar's hWnd) under a registered key; an
    // unregistered key is registered first at the end.
    void AttachBarWindow(const QString& key, QWidget* window, int flags = 0, bool menuBarFlag = false);
    void ResizeBar(const QString& key, int sizeA, int sizeB, int verticalHeight, int sizeC);
    bool HasBar(const QString& key) const;
    void BarShown(const QString& key, bool shown);
    bool BarShown(const QString& key) const;
    QString BarTitle(const QString& key) const;
    QStringList barKeys() const;  // in docking order
    void ClearBars();
    bool ContainerActive() const { return active_; }
    void setContainerActive(bool active);
    bool Visible() const { return visible_; }
    void setVisible(bool visible);

    // One line without line breaks; restored by RestoreLayout.
    QString SaveLayout() const;
    // text: the whole layout (all four containers' lines); keys and windows: the
    // bars that may be docked, in the same order. Bars of the saved layout whose
    // key is not offered are left out.
    void RestoreLayout(const QString& text, const QStringList& keys, const QList<QWidget*>& windows);
    // True for a line that SaveLayout could have written (an empty line too).
    static bool isLayoutLine(const QString& line);

signals:
    void BarResizeRequest(const QString& key, int size1, int size2);
    void BarClosed(const QString& key);
    void CloseRequest();

public:
    void requestClose();  // raises CloseRequest while active

private:
    friend class DockContainers;
    struct Bar {
        QString key;
        QString title;
        int position = -1;
        bool shown = true;
        QPointer<QToolBar> bar;
    };
    Bar* find(const QString& key);
    const Bar* find(const QString& key) const;
    void dock(Bar& b, bool first);
    void applyVisibility(Bar& b);
    void connectBar(Bar& b);

    DockContainers* set_;
    int index_;
    std::vector<Bar> bars_;
    bool active_ = true;
    bool visible_ = true;
};

// The four containers of a window: 0 top, 1 bottom, 2 left, 3 right.
class DockContainers : public QObject {
    Q_OBJECT
public:
    // name tells the sets of one window apart (object names of their bars).
    DockContainers(QMainWindow* window, const QString& name);
    ~DockContainers() override;

    vbalDockContainer& operator[](int i) { return *containers_.at(i); }
    const vbalDockContainer& operator[](int i) const { return *containers_.at(i); }
    static constexpr int count() { return 4; }
    QMainWindow* window() const { return window_; }
    const QString& name() const { return name_; }

    // The container that holds key, or -1.
    int containerOf(const QString& key) const;

private:
    friend class vbalDockContainer;
    void syncAll();
    bool restoringState_ = false;

    QPointer<QMainWindow> window_;
    QString name_;
    QVector<vbalDockContainer*> containers_;
};

}  // namespace KalTBar
