/*
 * Builds the menu bar, the command bars and the optional program bar of a main window and docks
 * them in the containers. The constructor creates the bars and connects their signals;
 * CreateToolbars or ResetToolbars then places them through arrangeBars, which also applies the
 * program bar's mode and shows the result. The View menu check marks hold the visibility of the
 * command bars: ToggleToolbar passes them on to the containers, closing a bar clears its mark, and
 * ReadToolbarVisibility and SaveTBar load and store them. bars_ and setup_.barKeys share one
 * index, so bar n belongs to key n.
 */
#include "common/ui/program_bars.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolBar>

#include "common/core/cls_kalder.h"
#include "common/core/settings_saves.h"
#include "common/ui/interface_layout.h"
#include "platform/ui/kaltbar.h"

using KalTBar::cToolbar;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

ProgramBars::ProgramBars(QMainWindow* window, KalTBar::Menu* menu, KalTBar::Menu* programs, Setup setup)
    : QObject(window), window_(window), menu_(menu), programs_(programs), setup_(std::move(setup)) {
    docks_ = new KalTBar::DockContainers(window, "DkcToolbar");
    menuBar_ = new cToolbar(window);
    menuBar_->MenuBarSwitch = true;
    menuBar_->CreateBarFromMenu(menu_, 0, "MENUBAR");
    menuBar_->hWnd()->setObjectName("MENU");
    for (size_t i = 0; i < setup_.barKeys.size(); ++i) {
        auto* bar = new cToolbar(window);
        bar->BarPictureFile = menu_->MenuPictureFile();
        if (setup_.fillBar) {
            bar->BarPictureMode = 1;
            setup_.fillBar(static_cast<int>(i), *bar);
        } else if (i < setup_.barItems.size() && !setup_.barItems[i].empty()) {
            bar->setCustomiseEntryOn(0, false);
            bar->setCustomiseEntryCaption(0, "&إضا&فة أو إزالة الأزرار...");
            bar->setCustomiseEntryCaption(1, "تخص&يص...");
            bar->setCustomiseEntryCaption(2, "إعاد&ة تعيين شريط الأدوات");
            for (const std::string& key : setup_.barItems[i]) bar->AddBarButtonsFromMenu(menu_, q(key), q(key), false);
        } else {
            bar->BarPictureMode = 1;
            bar->CreateBarFromMenu(menu_, 1, q(setup_.barKeys[i]));
        }
        bar->hWnd()->setObjectName(q(setup_.barKeys[i]));
        // Index 0 counts as not found, as in setChecked and isChecked; the bar then gets no title
        // from the menu.
        const int at = menu_->MenuItemIndex(q(setup_.barKeys[i]));
        if (at > 0)
            bar->hWnd()->setWindowTitle(q(ClsKalder::ResolveString(menu_->entryItem(at)->Caption().toStdString())));
        // Captured by value, so the signal still carries this bar's own number after the loop has
        // moved on.
        const int n = static_cast<int>(i);
        connect(bar, &cToolbar::DropDownItemClick, this,
                [this, n](int button, const QString& text) { emit DropDownItemClick(n, button, text); });
        bars_.push_back(bar);
    }
    if (programs_) {
        programBar_ = new cToolbar(window);
        programBar_->CreateBarFromMenu(programs_, 2, "MENUProgram");
        programBar_->hWnd()->setObjectName("MENUProgram");
    }

    for (int c = 0; c < KalTBar::DockContainers::count(); ++c) {
        KalTBar::vbalDockContainer& dock = (*docks_)[c];
        // A bar closed in its container loses its View menu check mark, so the menu and the next
        // SaveTBar agree with what is on screen.
        connect(&dock, &KalTBar::vbalDockContainer::BarClosed, this, [this](const QString& key) {
            for (size_t i = 0; i < setup_.barKeys.size(); ++i)
                if (key == q(setup_.barKeys[i])) setChecked(viewItem(static_cast<int>(i)), false);
        });
        connect(&dock, &KalTBar::vbalDockContainer::BarResizeRequest, this, [this, c](const QString& key, int, int) {
            // Stays null for an unknown key, and for the program bar's key in a program without
            // one; the request is then ignored.
            cToolbar* bar = key == "MENU" ? menuBar_ : key == "MENUProgram" ? programBar_ : nullptr;
            for (size_t i = 0; i < setup_.barKeys.size(); ++i)
                if (key == q(setup_.barKeys[i])) bar = bars_[i];
            if (!bar) return;
            int w = 0, h = 0;
            // The bar recomputes its own size here; w and h are not read afterwards, because
            // resize takes the new measures from the bar itself.
            bar->AdjustBarSize(w, h);
            resize(c, key, *bar);
        });
    }
}

ProgramBars::~ProgramBars() = default;

// Finds a button by its key with a linear search. The result is -1 for a bar number out of range
// as well as for a missing key, so callers need no range check of their own.
int ProgramBars::buttonOf(int n, const std::string& key) const {
    if (n < 0 || static_cast<size_t>(n) >= bars_.size()) return -1;
    const cToolbar& bar = *bars_[static_cast<size_t>(n)];
    for (int b = 0; b < bar.ButtonCount(); ++b)
        if (bar.ButtonKey(b) == q(key)) return b;
    return -1;
}

// Refills the button's existing list instead of making a new one, so a repeated call replaces the
// items. An empty items vector leaves an empty list and still returns true.
bool ProgramBars::setDropDown(int n, const std::string& key, const std::vector<std::string>& items) {
    const int b = buttonOf(n, key);
    if (b < 0) return false;
    cToolbar& bar = *bars_[static_cast<size_t>(n)];
    bar.SetButtonStyle(b, 8);
    QMenu* list = bar.ButtonDropDown(b);
    list->clear();
    list->setLayoutDirection(window_->layoutDirection());
    for (const std::string& item : items) list->addAction(q(item));
    return true;
}

QMenu* ProgramBars::dropDown(int n, const std::string& key) const {
    const int b = buttonOf(n, key);
    return b < 0 ? nullptr : bars_[static_cast<size_t>(n)]->ButtonDropDown(b);
}

// Key of the View menu entry of command bar n: the default prefix and n = 2 give
// "MnuVeiwToolBar(2)".
std::string ProgramBars::viewItem(int n) const { return setup_.viewItemPrefix + std::to_string(n) + ")"; }

// Changes the mark alone; the bar itself follows when ToggleToolbar runs. A key the menu does not
// have is ignored.
void ProgramBars::setChecked(const std::string& key, bool checked) {
    if (const int i = menu_->MenuItemIndex(q(key)); i > 0) menu_->SetMenuItemChecked(i, checked);
}

bool ProgramBars::isChecked(const std::string& key) const {
    const int i = menu_->MenuItemIndex(q(key));
    return i > 0 && menu_->MenuItemChecked(i);
}

bool ProgramBars::barChecked(int n) const { return isChecked(viewItem(n)); }

// Number of the first container that holds the bar, or -1 when it is docked nowhere. Callers must
// test for -1 before they index docks_.
int ProgramBars::containerOf(const std::string& key) const {
    for (int c = 0; c < KalTBar::DockContainers::count(); ++c)
        if ((*docks_)[c].HasBar(q(key))) return c;
    return -1;
}

void ProgramBars::resize(int c, const QString& key, cToolbar& bar) {
    (*docks_)[c].ResizeBar(key, bar.BarSizeA(), bar.BarSizeB(), ClsInerfaceSettingUi::getVerticalHeight(bar),
                           ClsInerfaceSettingUi::getVerticalWidth(bar));
}

// Docks the menu bar in container 0. Shared by the default layout and by ShowToolbars, which uses
// it when no container holds the menu bar.
void ProgramBars::addMenuBarBand() {
    KalTBar::vbalDockContainer& top = (*docks_)[0];
    top.AddBar("MENU", menuBar_->BarSizeA(), menuBar_->BarSizeB(), ClsInerfaceSettingUi::getVerticalHeight(*menuBar_),
               menuBar_->BarSizeC(), q(setup_.menuBarTitle), -1, 0, -1, true, true, true, false);
    top.AttachBarWindow("MENU", menuBar_->hWnd(), menuBar_->BarAttachFlag(), menuBar_->MenuBarFlag);
}

// Docks all bars in container 0 in a fixed order: menu bar, command bars, program bar. It does not
// empty the containers first; ResetToolbars does that before calling. With visible false the
// command bars are docked but unchecked and hidden.
void ProgramBars::BuildDefaultLayout(bool visible) {
    KalTBar::vbalDockContainer& top = (*docks_)[0];
    addMenuBarBand();
    for (size_t i = 0; i < bars_.size(); ++i) {
        cToolbar& bar = *bars_[i];
        // A bar beyond the end of barPositions continues the row.
        const int position = i < setup_.barPositions.size() ? setup_.barPositions[i] : -1;
        top.AddBar(q(setup_.barKeys[i]), bar.BarSizeA(), bar.BarSizeB(), ClsInerfaceSettingUi::getVerticalHeight(bar),
                   bar.BarSizeC(), bar.hWnd()->windowTitle(), position);
        top.AttachBarWindow(q(setup_.barKeys[i]), bar.hWnd(), bar.BarAttachFlag());
    }
    if (programBar_) {
        top.AddBar("MENUProgram", programBar_->BarSizeA(), programBar_->BarSizeB(),
                   ClsInerfaceSettingUi::getVerticalHeight(*programBar_), programBar_->BarSizeC(),
                   q(setup_.programBarTitle), 1, 0, -1, true, true, true, false);
        top.AttachBarWindow("MENUProgram", programBar_->hWnd(), programBar_->BarAttachFlag());
    }
    for (size_t i = 0; i < bars_.size(); ++i) {
        // The mark has to be set before ToggleToolbar, which reads the visibility back from it.
        setChecked(viewItem(static_cast<int>(i)), visible);
        ToggleToolbar(static_cast<int>(i));
    }
}

// Shows or hides bar n to match its check mark. For a bar docked nowhere the mark stays as it is
// and nothing is shown.
void ProgramBars::ToggleToolbar(int n) {
    if (n < 0 || n >= static_cast<int>(bars_.size())) return;
    const int c = containerOf(setup_.barKeys[static_cast<size_t>(n)]);
    if (c >= 0) (*docks_)[c].BarShown(q(setup_.barKeys[static_cast<size_t>(n)]), barChecked(n));
}

void ProgramBars::ToggleBarMenu(int n) {
    if (n < 0 || n >= static_cast<int>(bars_.size())) return;
    setChecked(viewItem(n), !barChecked(n));
    ToggleToolbar(n);
}

void ProgramBars::SetProgramBar(int mode) {
    if (!programBar_) return;
    const bool shown = mode == 1;
    // Outside mode 1 all five entries are hidden; in mode 1 only the program's own is. With
    // ownProgramLink 3, entries 1, 2, 4 and 5 appear.
    for (int n = 1; n <= 5; ++n)
        programs_->SetMenuItemVisible(q("mnuPrjLink(" + std::to_string(n) + ")"), shown && n != setup_.ownProgramLink);
    programBar_->setVisible(shown);
    const int c = containerOf("MENUProgram");
    if (c < 0) {
        programBar_->setVisible(false);
        return;
    }
    // The visible entries may have changed above, so the band is measured again before it is
    // shown.
    resize(c, "MENUProgram", *programBar_);
    (*docks_)[c].BarShown("MENUProgram", shown);
}

// Gives the docked bars their current sizes, then makes the containers visible. Command bars are
// not shown or hidden by their check marks here; that is left to ToggleToolbar.
void ProgramBars::ShowToolbars() {
    for (size_t i = 0; i < bars_.size(); ++i)
        if (const int c = containerOf(setup_.barKeys[i]); c >= 0) resize(c, q(setup_.barKeys[i]), *bars_[i]);
    menuBar_->setVisible(true);
    if (const int c = containerOf("MENU"); c >= 0) {
        resize(c, "MENU", *menuBar_);
        (*docks_)[c].BarShown("MENU", true);
    } else {
        addMenuBarBand();
    }
    for (int i = 0; i < KalTBar::DockContainers::count(); ++i) (*docks_)[i].setVisible(true);
    // A bar no container holds stays out of sight.
    if (programBar_ && containerOf("MENUProgram") < 0) programBar_->setVisible(false);
    for (size_t i = 0; i < bars_.size(); ++i)
        if (containerOf(setup_.barKeys[i]) < 0) bars_[i]->setVisible(false);
}

void ProgramBars::CreateToolbars(int startMode) {
    arrangeBars(startMode, [this] {
        // keys and windows run in parallel, so every push to one needs its partner in the other.
        // Both are built anew on each call because GetTbarSetting empties them.
        std::vector<std::string> keys = {"MENU"};
        std::vector<QWidget*> windows = {menuBar_->hWnd()};
        if (programBar_) {
            keys.push_back("MENUProgram");
            windows.push_back(programBar_->hWnd());
        }
        for (size_t i = 0; i < bars_.size(); ++i) {
            keys.push_back(setup_.barKeys[i]);
            windows.push_back(bars_[i]->hWnd());
        }
        // A result of true means that no saved layout was found.
        if (ClsInerfaceSettingUi::GetTbarSetting(*docks_, setup_.form, keys, windows)) BuildDefaultLayout(true);
    });
}

// layout() places the bars; then the program bar and the bars are shown. Any
// error leaves the default layout.
void ProgramBars::arrangeBars(int startMode, const std::function<void()>& layout) {
    // SetProgramBar needs the program bar already docked by layout, otherwise it only hides it.
    // The fallback below is not guarded, so an exception from it reaches the caller.
    try {
        layout();
        SetProgramBar(startMode);
        ShowToolbars();
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        BuildDefaultLayout(false);
        ShowToolbars();
    }
}

void ProgramBars::ReadToolbarVisibility() {
    // Call this after the bars are placed: BuildDefaultLayout overwrites the marks, and
    // ToggleToolbar has no effect on an undocked bar. Bars without an entry in barSettings keep
    // their present mark.
    for (size_t i = 0; i < bars_.size() && i < setup_.barSettings.size(); ++i) {
        const std::string v = ClsKalder::GetPrivateSettingText(setup_.appTitle, "Settings", setup_.barSettings[i], "-1");
        // Only these three spellings hide a bar; a missing setting reads as "-1" and so leaves it
        // visible.
        setChecked(viewItem(static_cast<int>(i)), !(v == "0" || v == "False" || v == "false"));
        ToggleToolbar(static_cast<int>(i));
    }
}

void ProgramBars::ResetToolbars(int startMode) {
    arrangeBars(startMode, [this] {
        // The old bands must go before the default ones are added. The containers stay hidden
        // meanwhile, until ShowToolbars makes them visible again.
        for (int i = 0; i < KalTBar::DockContainers::count(); ++i) {
            (*docks_)[i].setVisible(false);
            (*docks_)[i].ClearBars();
        }
        BuildDefaultLayout(true);
    });
}

void ProgramBars::SaveTBar() {
    SettingsSaves saves;
    // Each setting is a separate attempt, so one that fails does not keep the remaining bars or
    // the layout file from being saved.
    for (size_t i = 0; i < bars_.size() && i < setup_.barSettings.size(); ++i)
        saves.attempt([&] {
            ClsKalder::SavePrivateSetting(setup_.appTitle, "Settings", setup_.barSettings[i], barChecked(static_cast<int>(i)));
        });
    saves.attempt([&] { ClsInerfaceSettingUi::SaveTbarSetting(*docks_, setup_.form); });
    // Must come last, since it throws the failure kept from the attempts above.
    saves.rethrow();
}
