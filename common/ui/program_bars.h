#pragma once
// The bars of a program's main window over its keyed menu: the menu bar, the
// command bars (one per menu with a bar) and the program bar docked in four
// containers; the default layout, the saved layout file, the visibility
// settings and their View menu check marks.
#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "common/core/kalder_enums.h"

class QMainWindow;
class QMenu;
namespace KalTBar {
class Menu;
class cToolbar;
class DockContainers;
}  // namespace KalTBar

class ProgramBars : public QObject {
    Q_OBJECT
public:
    struct Setup {
        std::string appTitle;                  // settings under this title, section "Settings"
        FormIndex form = FormIndex::MDIListForm;  // the layout file
        std::vector<std::string> barKeys;      // menus with a command bar, in order
        std::vector<std::string> barSettings;  // visibility keys of the command bars ("File Bar", ...)
        std::vector<int> barPositions;         // placement of each command bar band (-1 continues the row)
        std::string menuBarTitle = "شريط القوائم";
        std::string programBarTitle = "برامج VORNA";
        std::string viewItemPrefix = "MnuVeiwToolBar(";  // View menu items, "(" + n + ")"
        // Per command bar, the menu entries it carries (those with an icon);
        // a bar without a list carries its whole menu.
        std::vector<std::vector<std::string>> barItems{};
        // Builds the buttons of command bar n (over the menu barKeys[n]);
        // it takes the place of barItems and of the whole menu.
        std::function<void(int n, KalTBar::cToolbar& bar)> fillBar = nullptr;
        // This program's own entry of the program bar ("mnuPrjLink(n)"),
        // never shown; 0: none.
        int ownProgramLink = 0;
    };
    // menu holds "MENUBAR" and the bar menus; programs holds "MENUProgram"
    // (null for a program without the program bar).
    ProgramBars(QMainWindow* window, KalTBar::Menu* menu, KalTBar::Menu* programs, Setup setup);
    ~ProgramBars() override;

    // The saved layout, or the default one; then the program bar for the mode.
    void CreateToolbars(int startMode);
    void BuildDefaultLayout(bool visible);
    void ReadToolbarVisibility();
    void ToggleToolbar(int n);     // from its View menu check mark
    void ToggleBarMenu(int n);     // inverts the check mark, then ToggleToolbar
    void SetProgramBar(int mode);  // shown only for mode 1
    void ShowToolbars();
    void ResetToolbars(int startMode);
    // Visibility settings and the layout file; each step runs on its own, and
    // the first failure is thrown after them all.
    void SaveTBar();

    // Button key of command bar n drops down the items (caption = text), in
    // order, in place of its former list; false when the bar has no such button.
    bool setDropDown(int n, const std::string& key, const std::vector<std::string>& items);
    QMenu* dropDown(int n, const std::string& key) const;  // null when none

    bool barChecked(int n) const;
    KalTBar::DockContainers& containers() { return *docks_; }
    KalTBar::cToolbar* commandBar(int n) const { return bars_.at(static_cast<size_t>(n)); }
    KalTBar::cToolbar* menuBar() const { return menuBar_; }
    KalTBar::cToolbar* programBar() const { return programBar_; }
    int containerOf(const std::string& key) const;

signals:
    // An item of a drop-down list: command bar, button number in the bar, the item's text.
    void DropDownItemClick(int bar, int button, const QString& text);

private:
    int buttonOf(int n, const std::string& key) const;
    void arrangeBars(int startMode, const std::function<void()>& layout);
    std::string viewItem(int n) const;
    void setChecked(const std::string& key, bool checked);
    bool isChecked(const std::string& key) const;
    void resize(int c, const QString& key, KalTBar::cToolbar& bar);
    void addMenuBarBand();

    QMainWindow* window_;
    KalTBar::Menu* menu_;
    KalTBar::Menu* programs_;
    Setup setup_;
    KalTBar::DockContainers* docks_ = nullptr;
    KalTBar::cToolbar* menuBar_ = nullptr;
    KalTBar::cToolbar* programBar_ = nullptr;
    std::vector<KalTBar::cToolbar*> bars_;
};
