/*
 * Builds menus and toolbars from keyed entries on top of Qt actions, and docks the toolbars in the
 * four edges of a main window. A Menu holds entries addressed by a 1-based index or a string key,
 * and each entry's MenuItem wraps one QAction. A cToolbar shows the same QActions, so caption,
 * icon and click stay shared between menu and bar. A DockContainers set owns the vbalDockContainer
 * objects, which record the bars of one edge each and place them in the window. Layouts travel as
 * one text line per container, and restoring needs the toolbars to exist first, because it
 * attaches them before it applies the saved window state.
 */
#include "platform/ui/kaltbar.h"

#include <QHash>

#include "platform/core/bidi.h"
#include <QIcon>

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

#include <algorithm>
#include <new>

#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace KalTBar {

namespace {

// Gives the caption as shown to the reader: "Save && E&xit" becomes "Save & Exit". The doubled
// ampersands are parked as \x01 first, since removing '&' directly would lose them too.
QString plainCaption(QString text) {
    // "&&" stays a literal ampersand; a single "&" marks the access key.
    text.replace("&&", QStringLiteral("\x01"));
    text.remove('&');
    text.replace(QStringLiteral("\x01"), "&");
    return text;
}

// Maps a container index to its window edge. SaveLayout writes the same index into the text, so
// changing this order would move the bars of layouts already saved.
Qt::ToolBarArea areaOf(int index) {
    switch (index) {
        case 0: return Qt::TopToolBarArea;
        case 1: return Qt::BottomToolBarArea;
        case 2: return Qt::LeftToolBarArea;
        default: return Qt::RightToolBarArea;
    }
}

// Dynamic property on the QToolBar that carries the bar style from cToolbar to
// vbalDockContainer::dock, which sees just the QToolBar.
const char* const kStyleProperty = "kaltbarStyle";
// First field of each saved line. parseLine rejects a line with another tag, so changing it makes
// existing layouts unreadable.
const QString kLineTag = QStringLiteral("VDC1");

// Percent-encoding turns ';' into %3B and ',' into %2C, so keys and titles cannot break the
// separators parseLine splits on. The result is plain ASCII, which makes the Latin-1 step
// lossless.
QString encode(const QString& s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); }
QString decode(const QString& s) { return QUrl::fromPercentEncoding(s.toLatin1()); }

struct SavedBar {
    QString key;
    bool shown = true;
    // -1 means no wish for a certain row; dock then lets the bar share the row of the bar before
    // it.
    int position = -1;
    QString title;
};

struct SavedLine {
    int index = -1;
    // Decoded QMainWindow state. SaveLayout fills this field for container 0 alone, so it is empty
    // for the others.
    QByteArray state;
    std::vector<SavedBar> bars;
};

// Parses one line written by SaveLayout; false when it is not one.
bool parseLine(const QString& line, SavedLine& out) {
    // Expected form is tag;index;state;bar;bar..., for example "VDC1;2;;mnuEdit,1,0,Edit":
    // container 2, no window state, one shown bar at position 0. A line without bars is valid.
    // When the result is false, out may already be partly filled, so callers must not use it.
    const QStringList parts = line.split(';');
    if (parts.size() < 3 || parts[0] != kLineTag) return false;
    bool ok = false;
    out.index = parts[1].toInt(&ok);
    if (!ok || out.index < 0 || out.index > 3) return false;
    // An empty state field leaves out.state as it was, so callers pass a fresh SavedLine. Strict
    // decoding rejects a damaged state instead of handing shortened bytes to restoreState.
    if (!parts[2].isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(parts[2].toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return false;
        out.state = *decoded;
    }
    out.bars.clear();
    for (qsizetype i = 3; i < parts.size(); ++i) {
        const QStringList f = parts[i].split(',');
        // One malformed bar rejects the whole line, so a layout line is taken completely or not at
        // all.
        if (f.size() != 4 || f[0].isEmpty()) return false;
        SavedBar b;
        b.key = decode(f[0]);
        if (f[1] != "0" && f[1] != "1") return false;
        b.shown = f[1] == "1";
        b.position = f[2].toInt(&ok);
        if (!ok) return false;
        b.title = decode(f[3]);
        out.bars.push_back(b);
    }
    return true;
}

// The line of container index in a whole layout text, parsed.
bool findLine(const QString& text, int index, SavedLine& out) {
    // Windows line ends are folded first, on a copy, because text is const. Lines that do not
    // parse are skipped, and the first one with the wanted index wins.
    const QStringList lines = QString(text).replace("\r\n", "\n").split('\n');
    for (const QString& l : lines) {
        // A fresh object per line keeps the state bytes of an earlier line from showing up in a
        // later one whose state field is empty.
        SavedLine parsed;
        if (parseLine(l.trimmed(), parsed) && parsed.index == index) {
            out = parsed;
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// MenuItem

MenuItem::MenuItem(QObject* parent) : QObject(parent), action_(new QAction(this)) {}

// Removes the direction marks U+2066 and U+2069, so the program reads its caption without these
// invisible characters. Access-key ampersands stay in.
QString MenuItem::Caption() const {
    QString text = action_->text();
    text.remove(QChar(0x2066)).remove(QChar(0x2069));
    return text;
}

void MenuItem::setCaption(const QString& caption) {
    // A caption of a path (recent files) reads left to right in a mirrored
    // menu too: "1 /data/P.PO1", not "data/P.PO1/ 1".
    const std::string utf8 = caption.toStdString();
    // Either kind of slash makes the caption count as a path. A path without right-to-left letters
    // is isolated as one run; other captions have just their left-to-right runs isolated.
    const bool path = caption.contains('/') || caption.contains('\\');
    action_->setText(path && !plat::hasRightToLeft(utf8) ? QString::fromStdString(plat::isolateLtr(utf8))
                                                        : QString::fromStdString(plat::isolateLtrRuns(utf8)));
    action_->setToolTip(plainCaption(caption));
    action_->setIconText(plainCaption(caption));
}

bool MenuItem::Enabled() const { return action_->isEnabled(); }
void MenuItem::setEnabled(bool enabled) { action_->setEnabled(enabled); }
bool MenuItem::Visible() const { return action_->isVisible(); }
void MenuItem::setVisible(bool visible) { action_->setVisible(visible); }

// checked_ keeps the state the program asked for, apart from the QAction's own flag, which Qt
// toggles on a click. The click handler in addEntry compares the two.
void MenuItem::setChecked(bool checked) {
    checked_ = checked;
    // Checkable only while checked, so unchecked entries show no empty box.
    action_->setCheckable(checked);
    // Comes after setCheckable, because an action that is not checkable does not show a check
    // mark.
    action_->setChecked(checked);
}

// ---------------------------------------------------------------------------
// Menu

Menu::Menu(QObject* parent) : QObject(parent) {}

// addEntry creates the submenus without a parent, so nothing else deletes them. Items created by
// the menu are its QObject children and go with it.
Menu::~Menu() {
    for (auto& e : entries_) delete e.submenu;
}

// Turns a 1-based index into its slot: index 3 is entries_[2]. Index 0, used for "not found" and
// "no parent", an index past the end, and a removed or itemless slot give nullptr, which lets
// callers pass the result of MenuItemIndex straight in.
const Menu::Entry* Menu::entry(int index) const {
    if (index < 1 || index > static_cast<int>(entries_.size())) return nullptr;
    const Entry& e = entries_[static_cast<size_t>(index - 1)];
    return e.removed || !e.item ? nullptr : &e;
}

Menu::Entry* Menu::entry(int index) {
    return const_cast<Entry*>(static_cast<const Menu*>(this)->entry(index));
}

int Menu::AddMenuItem(const QString& key, MenuItem* item, int parentIndex, int iconIndex,
                      const QString& shortcut, const QString& caption) {
    return addEntry(key, item, parentIndex, iconIndex, shortcut, caption, 0);
}

// The new entry gets the same parent as beforeKey and stands before it in the submenu. Its index
// is still the next free one, so index order and menu order can differ; childIndexes gives the
// menu order.
int Menu::InsertMenuItem(const QString& beforeKey, const QString& key, MenuItem* item, int iconIndex,
                         const QString& shortcut, const QString& caption) {
    const int before = MenuItemIndex(beforeKey);
    if (before <= 0) throw plat::VbError(plat::kErrInvalidCall, "menu key not found: " + beforeKey.toStdString());
    return addEntry(key, item, entry(before)->parent, iconIndex, shortcut, caption, before);
}

int Menu::addEntry(const QString& key, MenuItem* item, int parentIndex, int iconIndex,
                   const QString& shortcut, const QString& caption, int beforeIndex) {
    // Both checks run before anything is stored, so a throw leaves the menu unchanged. The key of
    // a removed entry may be used again, because MenuItemIndex skips removed slots.
    if (key.isEmpty() || MenuItemIndex(key) > 0)
        throw plat::VbError(plat::kErrInvalidCall, "menu key empty or already used: " + key.toStdString());
    if (parentIndex != 0 && !entry(parentIndex))
        throw plat::VbError(plat::kErrInvalidCall, "menu parent not found for " + key.toStdString());

    Entry e;
    e.key = key;
    e.parent = parentIndex;
    e.icon = iconIndex;
    if (item) {
        e.item = item;
    } else {
        e.item = new MenuItem(this);
        // Marks an item made here, so that RemoveMenuItem deletes it. An item passed in by the
        // caller is left alive.
        e.ownsItem = true;
    }
    entries_.push_back(e);
    const int index = static_cast<int>(entries_.size());
    MenuItem* it = entries_.back().item;
    QAction* a = it->action();
    a->setObjectName(key);
    // A caption of "-" makes a separator. An empty caption leaves the item's present text alone.
    if (caption == "-") {
        a->setSeparator(true);
    } else if (!caption.isEmpty()) {
        it->setCaption(caption);
    }
    if (!shortcut.isEmpty()) {
        // A shortcut works while its action belongs to an active widget, so it is registered with
        // the owner window as well. Without an owner yet, setMenuOwnerWindow does this later.
        a->setShortcut(QKeySequence(shortcut));
        if (owner_) owner_->addAction(a);
    }
    applyIcon(index);

    // Captures the index and not an Entry pointer, because entries_ can grow or the entry can be
    // removed before the click. A click on a removed entry whose item lives on ends at the null
    // check.
    connect(a, &QAction::triggered, this, [this, index] {
        Entry* en = entry(index);
        if (!en) return;
        MenuItem* mi = en->item;
        // The program sets check marks itself; undo the toggle of a checkable action.
        if (mi->action()->isChecked() != mi->checked_) mi->action()->setChecked(mi->checked_);
        // A command that runs out of memory ends with the runtime's message
        // instead of leaving through Qt's event loop.
        try {
            emit mi->Click();
            emit Click(index);
        } catch (const std::bad_alloc&) {
            plat::msgBox(plat::vbErrorDescription(plat::kErrOutOfMemory),
                         plat::vbOKOnly | plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "خطأ");
        }
    });

    // Top-level entries are kept as a list of indexes and are put into no QMenu here.
    if (parentIndex == 0) {
        roots_.append(index);
        return index;
    }
    // Looked up after the push_back, which may have moved the entries. The parent's QMenu is made
    // when its first child arrives, so an entry without children stays a plain command.
    Entry* parent = entry(parentIndex);
    if (!parent->submenu) {
        parent->submenu = new QMenu();
        parent->submenu->setObjectName(parent->key);
        parent->item->action()->setMenu(parent->submenu);
    }
    // A null action makes insertAction append at the end, which is the AddMenuItem case.
    QAction* beforeAction = beforeIndex > 0 ? entry(beforeIndex)->item->action() : nullptr;
    parent->submenu->insertAction(beforeAction, a);
    return index;
}

// Removes the entry and, first, everything below it. The slot stays in entries_ and is just
// marked, so the indexes of other entries, some captured in click handlers, remain valid. An
// unknown key does nothing.
void Menu::RemoveMenuItem(const QString& key) {
    const int index = MenuItemIndex(key);
    if (index <= 0) return;
    // Children must go before the submenu is deleted, since childIndexes reads them from it. It
    // returns its own list, so the recursion does not disturb this loop.
    for (int child : childIndexes(index)) RemoveMenuItem(MenuItemKey(child));
    Entry* e = entry(index);
    QAction* a = e->item->action();
    // The action is taken out of submenu and owner explicitly, because a caller's item outlives
    // the entry and would otherwise still be shown and react to its shortcut.
    if (Entry* p = entry(e->parent); p && p->submenu) p->submenu->removeAction(a);
    if (owner_) owner_->removeAction(a);
    roots_.removeAll(index);
    delete e->submenu;
    e->submenu = nullptr;
    if (e->ownsItem) delete e->item.data();
    e->item = nullptr;
    e->removed = true;
}

void Menu::SetMenuItemVisible(const QString& key, bool visible) {
    if (Entry* e = entry(MenuItemIndex(key))) e->item->setVisible(visible);
}

QString Menu::MenuItemKey(int index) const {
    const Entry* e = entry(index);
    return e ? e->key : QString();
}

// Linear search with an exact, case-sensitive match. Returns the 1-based index, or 0 when no live
// entry has the key.
int Menu::MenuItemIndex(const QString& key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].removed && entries_[i].item && entries_[i].key == key) return static_cast<int>(i) + 1;
    return 0;
}

void Menu::SetMenuItemChecked(int index, bool checked) {
    if (Entry* e = entry(index)) e->item->setChecked(checked);
}

bool Menu::MenuItemChecked(int index) const {
    const Entry* e = entry(index);
    return e && e->item->Checked();
}

void Menu::SetMenuItemIcon(const QString& key, int iconIndex) {
    const int index = MenuItemIndex(key);
    if (Entry* e = entry(index)) {
        e->icon = iconIndex;
        applyIcon(index);
    }
}

// x and y are in the owner window's coordinates, or in screen coordinates when there is no owner.
// An entry without a submenu shows nothing.
void Menu::ShowMenuPopup(int x, int y, int index) {
    const Entry* e = entry(index);
    if (!e || !e->submenu) return;
    QPoint p(x, y);
    if (owner_) {
        p = owner_->mapToGlobal(p);
        // The pop-up and its submenus read in the owner's direction.
        const Qt::LayoutDirection dir = owner_->layoutDirection();
        e->submenu->setLayoutDirection(dir);
        for (QMenu* sub : e->submenu->findChildren<QMenu*>()) sub->setLayoutDirection(dir);
        // Submenus made by addEntry have no parent, so findChildren does not reach them; they are
        // found through the actions that open them.
        for (QAction* a : e->submenu->actions())
            if (a->menu()) a->menu()->setLayoutDirection(dir);
    }
    e->submenu->popup(p);
}

// A missing file empties the strip, and the entries then fall back to theme icons. Each icon is
// set again because it was cut from the old strip.
void Menu::setMenuPictureFile(const QString& path) {
    pictureFile_ = path;
    strip_ = QFile::exists(path) ? QPixmap(path) : QPixmap();
    for (int i = 1; i <= count(); ++i) applyIcon(i);
}

// Moves the actions that have a shortcut from the old owner to the new one, so a shortcut does not
// fire in both windows. A null owner just detaches them.
void Menu::setMenuOwnerWindow(QWidget* owner) {
    if (owner_ == owner) return;
    for (auto& e : entries_) {
        if (e.removed || !e.item || e.item->action()->shortcut().isEmpty()) continue;
        if (owner_) owner_->removeAction(e.item->action());
        if (owner) owner->addAction(e.item->action());
    }
    owner_ = owner;
}

QPixmap Menu::icon(int iconIndex) const {
    constexpr int kSize = 16;
    // The strip is one row of 16-pixel cells. Index 2 covers x 32 to 47, so the strip must be at
    // least 48 wide; a negative index or an incomplete cell gives a null pixmap.
    if (iconIndex < 0 || strip_.isNull() || (iconIndex + 1) * kSize > strip_.width()) return {};
    return strip_.copy(iconIndex * kSize, 0, kSize, std::min(kSize, strip_.height()));
}

namespace {

// Theme icon names (freedesktop names, as the breeze theme has them) of the
// programs' commands by entry key.
QHash<QString, QString>& commandIcons() {
    // One table shared by all menus of the process, returned by reference so that
    // setCommandIconName can add or replace names.
    static QHash<QString, QString> names = {
        {"mnuFileNew", "document-new"},
        {"mnuFileOpen", "document-open"},
        {"mnuFileSave", "document-save"},
        {"mnuFileSaveAs", "document-save-as"},
        {"mnuFilePrint", "document-print"},
        {"mnuFilePrintPreview", "document-print-preview"},
        {"mnuFilePageSetup", "document-page-setup"},
        {"mnuFileExit", "application-exit"},
        {"mnuEditCopy", "edit-copy"},
        {"mnuEditCut", "edit-cut"},
        {"mnuEditPaste", "edit-paste"},
        {"mnuEditUndo", "edit-undo"},
        {"mnuEditDelete", "edit-delete"},
        {"mnuZoomIn", "zoom-in"},
        {"mnuZoomOut", "zoom-out"},
        {"MnuBerechnung(29)", "run-build"},
        {"mnuHelpContents", "help-contents"},
        {"mnuShortDescription", "documentinfo"},
        {"mnuNewVersion", "help-whatsthis"},
        {"mnuAbout", "help-about"},
    };
    return names;
}

}  // namespace

QString Menu::commandIconName(const QString& key) { return commandIcons().value(key); }

// Affects icons applied from now on. Entries that already have an icon keep it until applyIcon
// runs for them again.
void Menu::setCommandIconName(const QString& key, const QString& themeName) { commandIcons()[key] = themeName; }

void Menu::applyIcon(int index) {
    Entry* e = entry(index);
    if (!e) return;
    const QPixmap pm = icon(e->icon);
    QIcon icon = pm.isNull() ? QIcon() : QIcon(pm);
    // The picture strip wins, and the theme is asked when the strip gives nothing. A negative icon
    // index means "no icon", so it skips the theme and clears the action's icon.
    if (icon.isNull() && e->icon >= 0) {
        const QString name = commandIconName(e->key);
        if (!name.isEmpty()) icon = QIcon::fromTheme(name);
    }
    e->item->action()->setIcon(icon);
}

QAction* Menu::entryAction(int index) const {
    const Entry* e = entry(index);
    return e ? e->item->action() : nullptr;
}

MenuItem* Menu::entryItem(int index) const {
    const Entry* e = entry(index);
    return e ? e->item : nullptr;
}

// Gives the children in display order. Index 0 has no entry, so top-level entries are not listed
// this way, and the result is then empty.
QList<int> Menu::childIndexes(int index) const {
    const Entry* e = entry(index);
    QList<int> out;
    if (!e || !e->submenu) return out;
    // Menu order is the submenu's action order (insertions included).
    for (QAction* a : e->submenu->actions())
        for (size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].removed && entries_[i].item && entries_[i].item->action() == a)
                out.append(static_cast<int>(i) + 1);
    return out;
}

// 0 stands for a top-level entry as well as for an unknown index.
int Menu::parentIndex(int index) const {
    const Entry* e = entry(index);
    return e ? e->parent : 0;
}

QMenu* Menu::submenu(int index) const {
    const Entry* e = entry(index);
    return e ? e->submenu : nullptr;
}

// ---------------------------------------------------------------------------
// cToolbar

cToolbar::cToolbar(QWidget* parent) : QObject(parent), bar_(new QToolBar(parent)) {
    bar_->setFloatable(false);
    // Starts as an icon bar. The property must be set, because dock reads a missing one as 0,
    // which means menu bar.
    bar_->setProperty(kStyleProperty, 1);
}

cToolbar::~cToolbar() {
    // With a parent widget the toolbar belongs to that parent, so it is deleted here just when it
    // has none.
    if (bar_ && !bar_->parent()) delete bar_;
}

void cToolbar::clearButtons() {
    if (bar_)
        for (QAction* a : bar_->actions()) bar_->removeAction(a);
    for (auto& b : buttons_) {
        // Actions borrowed from a menu stay alive; those made by this bar are deleted. The
        // wrappers in controlActions_ are kept, so a control can be placed again.
        if (b.own) delete b.action;
        delete b.dropDown;
    }
    buttons_.clear();
}

void cToolbar::CreateBarFromMenu(Menu* menu, int style, const QString& parentKey) {
    // The menu and key are checked before clearButtons, so a failed call leaves the old buttons in
    // place.
    if (!menu) throw plat::VbError(plat::kErrInvalidCall, "no menu for the bar");
    const int parent = menu->MenuItemIndex(parentKey);
    if (parent <= 0) throw plat::VbError(plat::kErrInvalidCall, "menu key not found: " + parentKey.toStdString());
    style_ = style;
    bar_->setProperty(kStyleProperty, style);
    bar_->setObjectName(parentKey);
    // Style 1 shows icons, 2 icons with text beside them, and other values text alone. Style 0
    // also makes dock give the bar a row of its own.
    bar_->setToolButtonStyle(style == 1 ? Qt::ToolButtonIconOnly
                                        : style == 2 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    clearButtons();
    // The recent-file entries of a File menu stay in the menu: a button per
    // file would push the bar's commands into its overflow.
    for (int child : menu->childIndexes(parent))
        if (!menu->MenuItemKey(child).startsWith(QLatin1String("MnuRecentFile("), Qt::CaseInsensitive))
            appendEntry(menu, child);
    rebuild();
}

// index must name a live entry, since its action is used without a null check. The action stays
// the menu's, so own is not set.
void cToolbar::appendEntry(Menu* menu, int index) {
    Button b;
    b.key = menu->MenuItemKey(index);
    b.action = menu->entryAction(index);
    b.separator = b.action->isSeparator();
    // Works out the button's state again when the menu action changes, so a button switched off by
    // setButtonEnabled stays off when the menu item gets enabled. It searches by action because
    // positions in buttons_ can shift.
    connect(b.action, &QAction::changed, this, [this, a = b.action] {
        for (const auto& btn : buttons_)
            if (btn.action == a) applyEnabled(btn);
    });
    buttons_.push_back(b);
}

void cToolbar::AddBarButtonsFromMenu(Menu* menu, const QString& firstKey, const QString& lastKey,
                                     bool separatorBefore) {
    if (!menu) throw plat::VbError(plat::kErrInvalidCall, "no menu for the bar");
    const int first = menu->MenuItemIndex(firstKey);
    const int last = menu->MenuItemIndex(lastKey);
    if (first <= 0 || last <= 0)
        throw plat::VbError(plat::kErrInvalidCall, "menu keys not found: " + firstKey.toStdString() + " .. " +
                                                       lastKey.toStdString());
    // The range follows menu order, not index order. With siblings 4, 5, 9, 6, first 5 and last 6,
    // the bar gets 5, 9 and 6, including the 9 that was inserted later.
    const QList<int> siblings = menu->childIndexes(menu->parentIndex(first));
    const qsizetype from = siblings.indexOf(first);
    const qsizetype to = siblings.indexOf(last);
    // A last key missing from the list gives to = -1, which is below from and so lands here too.
    if (from < 0 || to < from) {
        // Entries outside a parent's list (roots) or in reverse order: just the two given.
        if (separatorBefore && !buttons_.empty()) InsertBarButton({}, -1, {}, 0, {}, 1);
        appendEntry(menu, first);
        if (last != first) appendEntry(menu, last);
        rebuild();
        return;
    }
    // An empty bar gets no separator, as there is nothing to divide from. The separator's action
    // belongs to this bar and is deleted by clearButtons.
    if (separatorBefore && !buttons_.empty()) {
        Button sep;
        sep.action = new QAction(this);
        sep.action->setSeparator(true);
        sep.own = true;
        sep.separator = true;
        buttons_.push_back(sep);
    }
    for (qsizetype i = from; i <= to; ++i) appendEntry(menu, siblings[i]);
    rebuild();
}

void cToolbar::InsertBarButton(const QString& text, int image, const QString& beforeKey, int width,
                               const QString& key, int style) {
    (void)image;
    (void)width;
    Button b;
    b.key = key;
    b.action = new QAction(text, this);
    b.own = true;
    // Style 1 is a separator; other styles give a normal button. An empty or unknown beforeKey
    // appends at the end.
    b.separator = style == 1;
    b.action->setSeparator(b.separator);
    const int before = buttonByKey(beforeKey);
    if (before < 0 || beforeKey.isEmpty()) buttons_.push_back(b);
    else buttons_.insert(buttons_.begin() + before, b);
    rebuild();
}

void cToolbar::PlaceControlInButton(const QString& key, QWidget* control) {
    const int i = buttonByKey(key);
    if (i < 0 || !control) throw plat::VbError(plat::kErrInvalidCall, "no button for the control: " + key.toStdString());
    Button& b = buttons_[static_cast<size_t>(i)];
    QAction* wa = nullptr;
    // Looks for a wrapper already made for this control. A QWidgetAction owns its default widget,
    // so a second wrapper would compete for it. The cast holds because this method puts nothing
    // but QWidgetActions into the list.
    for (QAction* a : controlActions_)
        if (static_cast<QWidgetAction*>(a)->defaultWidget() == control) wa = a;
    if (!wa) {
        auto* made = new QWidgetAction(this);
        made->setDefaultWidget(control);
        controlActions_.push_back(made);
        wa = made;
    }
    b.controlAction = wa;
    b.control = control;
    b.controlShown = true;
    rebuild();
}

bool cToolbar::ButtonControlFlag(const QString& key) const {
    const int i = buttonByKey(key);
    return i >= 0 && buttons_[static_cast<size_t>(i)].controlShown;
}

void cToolbar::setButtonControlFlag(const QString& key, bool shown) {
    const int i = buttonByKey(key);
    if (i < 0) return;
    Button& b = buttons_[static_cast<size_t>(i)];
    // The flag cannot be switched on for a button without a control, so controlShown implies that
    // one was placed.
    b.controlShown = shown && b.control;
    rebuild();
}

// Empties the bar and adds the actions again in the order of buttons_. QToolBar makes new button
// widgets for this, so menu, popup mode and enabled state are lost and must be set again here.
void cToolbar::rebuild() {
    for (QAction* a : bar_->actions()) bar_->removeAction(a);
    for (const auto& b : buttons_) {
        QAction* a = b.controlShown && b.controlAction ? b.controlAction : b.action;
        bar_->addAction(a);
        if (auto* tb = qobject_cast<QToolButton*>(bar_->widgetForAction(a))) {
            // A drop-down made by SetButtonStyle gets its own arrow beside the command. An entry
            // with a submenu opens it on a press, since it has no command of its own to keep
            // apart.
            if (b.dropDown && a == b.action) {
                tb->setMenu(b.dropDown);
                tb->setPopupMode(QToolButton::MenuButtonPopup);
            } else if (a->menu()) {
                tb->setPopupMode(QToolButton::InstantPopup);
            }
        }
        applyEnabled(b);
    }
}

// Must choose between control and action exactly as rebuild does, or widgetForAction is asked for
// an action that is not on the bar and gives null.
QWidget* cToolbar::buttonWidget(const Button& b) const {
    QAction* a = b.controlShown && b.controlAction ? b.controlAction : b.action;
    return bar_ ? bar_->widgetForAction(a) : nullptr;
}

void cToolbar::applyEnabled(const Button& b) const {
    // With a control shown, the button's own flag alone decides. With a disabled menu action and
    // enabled set, a plain button is off while a control in its place is on.
    if (QWidget* w = buttonWidget(b)) w->setEnabled(b.enabled && (b.controlShown || b.action->isEnabled()));
}

// Positions are 0-based, unlike menu indexes. The pointer is good until buttons_ next changes.
const cToolbar::Button* cToolbar::button(int i) const {
    if (i < 0 || i >= ButtonCount())
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "bar button " + std::to_string(i));
    return &buttons_[static_cast<size_t>(i)];
}

int cToolbar::buttonByKey(const QString& key) const {
    // Separators have an empty key, so an empty key must not match one of them.
    if (key.isEmpty()) return -1;
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].key == key) return static_cast<int>(i);
    return -1;
}

QString cToolbar::ButtonKey(int i) const { return button(i)->key; }

bool cToolbar::ButtonVisible(int i) const {
    const Button* b = button(i);
    return b->controlShown || b->action->isVisible();
}

QWidget* cToolbar::ButtonControl(int i) const {
    const Button* b = button(i);
    return b->controlShown ? b->control.data() : nullptr;
}

// Gives 1 for a separator, 8 for a button with a drop-down and 0 for the rest.
int cToolbar::ButtonStyle(int i) const {
    const Button* b = button(i);
    return b->separator ? 1 : b->dropDown ? 8 : 0;
}

void cToolbar::SetButtonStyle(int i, int style) {
    // Called for its range check, which throws before buttons_ is indexed.
    button(i);
    Button& b = buttons_[static_cast<size_t>(i)];
    // Separators cannot change style, and a button already in the wanted state keeps its menu and
    // the items in it.
    if (b.separator || (style == 8) == static_cast<bool>(b.dropDown)) return;
    if (style == 8) {
        b.dropDown = new QMenu(bar_);
        b.dropDown->setObjectName(QStringLiteral("DropDown") + b.key);
        // Captures the menu, not i, because buttons inserted later shift positions. The signal
        // reports the position the button has at the time of the click.
        connect(b.dropDown, &QMenu::triggered, this, [this, m = b.dropDown.data()](QAction* item) {
            for (size_t n = 0; n < buttons_.size(); ++n)
                if (buttons_[n].dropDown == m) emit DropDownItemClick(static_cast<int>(n), item->text());
        });
    } else {
        delete b.dropDown;
    }
    rebuild();
}

QMenu* cToolbar::ButtonDropDown(int i) const { return button(i)->dropDown.data(); }

// Measures the preferred size, not the present one, and gives 0 when the button has no widget on
// the bar.
int cToolbar::ButtonWidth(int i) const {
    const QWidget* w = buttonWidget(*button(i));
    return w ? w->sizeHint().width() : 0;
}

int cToolbar::ButtonHeight(int i) const {
    const QWidget* w = buttonWidget(*button(i));
    return w ? w->sizeHint().height() : 0;
}

// Reports the flag from setButtonEnabled. The button can still look disabled because its menu
// action is.
bool cToolbar::ButtonEnabled(int i) const {
    const Button* b = button(i);
    return b->enabled;
}

void cToolbar::setButtonEnabled(int i, bool enabled) {
    button(i);
    Button& b = buttons_[static_cast<size_t>(i)];
    b.enabled = enabled;
    applyEnabled(b);
}

int cToolbar::BarSizeA() const { return bar_->sizeHint().width(); }
int cToolbar::BarSizeB() const { return bar_->sizeHint().height(); }
int cToolbar::BarSizeC() const { return bar_->sizeHint().height(); }

void cToolbar::AdjustBarSize(int& size1, int& size2) {
    bar_->adjustSize();
    size1 = bar_->sizeHint().width();
    size2 = bar_->sizeHint().height();
}

// isHidden looks at the bar itself, so a shown bar inside a hidden window still counts as visible.
bool cToolbar::Visible() const { return bar_ && !bar_->isHidden(); }
void cToolbar::setVisible(bool visible) {
    if (bar_) bar_->setVisible(visible);
}

// ---------------------------------------------------------------------------
// vbalDockContainer

vbalDockContainer::vbalDockContainer(DockContainers* set, int index)
    : QObject(set), set_(set), index_(index) {}

vbalDockContainer::Bar* vbalDockContainer::find(const QString& key) {
    for (auto& b : bars_)
        if (b.key == key) return &b;
    return nullptr;
}

const vbalDockContainer::Bar* vbalDockContainer::find(const QString& key) const {
    return const_cast<vbalDockContainer*>(this)->find(key);
}

void vbalDockContainer::AddBar(const QString& key, int sizeA, int sizeB, int verticalHeight, int sizeC,
                               const QString& title, int position) {
    (void)sizeA; (void)sizeB; (void)verticalHeight; (void)sizeC;
    // A known key gets its title and position updated, while its shown state and attached window
    // are kept. RestoreLayout relies on this for bars that are already there.
    if (Bar* b = find(key)) {
        b->title = title;
        b->position = position;
        return;
    }
    Bar b;
    b.key = key;
    b.title = title;
    b.position = position;
    bars_.push_back(b);
}

void vbalDockContainer::AttachBarWindow(const QString& key, QWidget* window, int flags, bool menuBarFlag) {
    (void)flags; (void)menuBarFlag;
    auto* tb = qobject_cast<QToolBar*>(window);
    if (!tb) throw plat::VbError(plat::kErrInvalidCall, "not a bar window: " + key.toStdString());
    // A key not announced through AddBar is accepted, with the key itself as title.
    if (!find(key)) AddBar(key, 0, 0, 0, 0, key);
    // A bar sits in one container of the set only.
    for (int i = 0; i < DockContainers::count(); ++i) {
        vbalDockContainer& other = (*set_)[i];
        if (&other == this) continue;
        auto& v = other.bars_;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Bar& b) { return b.key == key || b.bar == tb; }),
                v.end());
    }
    Bar* b = find(key);
    // True when no other bar of this container has a window yet; dock then starts a new row if the
    // edge is already in use.
    const bool first = std::none_of(bars_.begin(), bars_.end(), [&](const Bar& o) { return o.bar && &o != b; });
    b->bar = tb;
    tb->setWindowTitle(b->title);
    // Docking comes before applyVisibility, because removeToolBar hides the bar and its visibility
    // has to be set again afterwards.
    dock(*b, first);
    connectBar(*b);
    applyVisibility(*b);
}

void vbalDockContainer::dock(Bar& b, bool first) {
    QMainWindow* w = set_->window();
    if (!w || !b.bar) return;
    const Qt::ToolBarArea area = areaOf(index_);
    // QMainWindow matches toolbars to a saved state by object name, so the name joins set and key,
    // as in "Main/mnuFile". Changing this form cuts the link to saved states.
    b.bar->setObjectName(set_->name() + "/" + b.key);
    if (w->toolBarArea(b.bar) != Qt::NoToolBarArea) w->removeToolBar(b.bar);

    // Counts toolbars on this edge from other sets too, since they share the same rows.
    bool areaHasBars = false;
    for (QToolBar* other : w->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
        if (other != b.bar && w->toolBarArea(other) == area) areaHasBars = true;

    // Finds the nearest bar listed before this one that really is on this edge. Bars without a
    // window, or dragged elsewhere, do not count.
    const Bar* prev = nullptr;
    for (const auto& o : bars_) {
        if (&o == &b) break;
        if (o.bar && w->toolBarArea(o.bar) == area) prev = &o;
    }
    auto isMenuBar = [](const Bar& x) { return x.bar && x.bar->property(kStyleProperty).toInt() == 0; };
    // No break on an empty edge, which would have nothing before it. After that, a menu bar on
    // either side forces a new row, and so does a differing position: 2 after 1 breaks, 1 after 1
    // or -1 after 1 does not.
    bool newRow = areaHasBars && (first || !prev);
    if (prev && (isMenuBar(b) || isMenuBar(*prev) || (b.position != -1 && b.position != prev->position)))
        newRow = true;
    // The break goes to the end of the edge, so it must be added before the bar it is meant for.
    if (newRow) w->addToolBarBreak(area);
    w->addToolBar(area, b.bar);
}

void vbalDockContainer::connectBar(Bar& b) {
    QToolBar* tb = b.bar;
    // The mark sits on the toolbar itself, so attaching it again, to this or another container,
    // does not connect twice and report each event double.
    if (tb->property("kaltbarConnected").toBool()) return;
    tb->setProperty("kaltbarConnected", true);
    // The set that holds the bar at the time of the event answers it.
    DockContainers* set = set_;
    const QString key = b.key;
    // triggered comes from a user's choice and not from setVisible, so hiding a bar through
    // BarShown does not emit BarClosed.
    connect(tb->toggleViewAction(), &QAction::triggered, set, [set, key](bool checked) {
        const int c = set->containerOf(key);
        if (c < 0) return;
        vbalDockContainer& dc = (*set)[c];
        if (Bar* bar = dc.find(key)) bar->shown = checked;
        if (!checked && dc.active_) emit dc.BarClosed(key);
    });
    connect(tb, &QToolBar::orientationChanged, set, [set, key, tb](Qt::Orientation) {
        const int c = set->containerOf(key);
        if (c < 0) return;
        vbalDockContainer& dc = (*set)[c];
        if (dc.active_) emit dc.BarResizeRequest(key, tb->sizeHint().width(), tb->sizeHint().height());
    });
}

void vbalDockContainer::applyVisibility(Bar& b) {
    // The bar's own flag survives while the container is hidden: a bar with shown off stays hidden
    // when the container comes back, and the others reappear.
    if (b.bar) b.bar->setVisible(visible_ && b.shown);
}

void vbalDockContainer::ResizeBar(const QString& key, int sizeA, int sizeB, int verticalHeight, int sizeC) {
    (void)sizeA; (void)sizeB; (void)verticalHeight; (void)sizeC;
    if (Bar* b = find(key); b && b->bar) b->bar->adjustSize();
}

bool vbalDockContainer::HasBar(const QString& key) const { return find(key) != nullptr; }

void vbalDockContainer::BarShown(const QString& key, bool shown) {
    Bar* b = find(key);
    if (!b) return;
    b->shown = shown;
    applyVisibility(*b);
}

// An unknown key also gives false; HasBar tells the two cases apart.
bool vbalDockContainer::BarShown(const QString& key) const {
    const Bar* b = find(key);
    return b && b->shown;
}

QString vbalDockContainer::BarTitle(const QString& key) const {
    const Bar* b = find(key);
    return b ? b->title : QString();
}

QStringList vbalDockContainer::barKeys() const {
    QStringList out;
    for (const auto& b : bars_) out << b.key;
    return out;
}

// Takes the toolbars out of the window and forgets them without deleting them.
void vbalDockContainer::ClearBars() {
    QMainWindow* w = set_->window();
    for (auto& b : bars_)
        if (b.bar && w && w->toolBarArea(b.bar) != Qt::NoToolBarArea) w->removeToolBar(b.bar);
    bars_.clear();
}

// An inactive container fixes its attached bars in place and also holds back BarClosed,
// BarResizeRequest and CloseRequest.
void vbalDockContainer::setContainerActive(bool active) {
    active_ = active;
    for (auto& b : bars_)
        if (b.bar) b.bar->setMovable(active);
}

void vbalDockContainer::setVisible(bool visible) {
    visible_ = visible;
    for (auto& b : bars_) applyVisibility(b);
}

void vbalDockContainer::requestClose() {
    if (active_) emit CloseRequest();
}

QString vbalDockContainer::SaveLayout() const {
    QString line = kLineTag + ";" + QString::number(index_) + ";";
    QMainWindow* w = set_->window();
    // saveState covers the toolbars of the whole window, so one copy in the line of container 0 is
    // enough. The version number 1 must equal the one given to restoreState, which refuses a state
    // with another version.
    if (index_ == 0 && w) line += QString::fromLatin1(w->saveState(1).toBase64());
    for (const auto& b : bars_) {
        line += ";" + encode(b.key) + "," + (b.shown ? "1" : "0") + "," + QString::number(b.position) + "," +
                encode(b.title);
    }
    return line;
}

bool vbalDockContainer::isLayoutLine(const QString& line) {
    // Blank lines count as layout lines, so empty lines within a layout text are accepted.
    if (line.trimmed().isEmpty()) return true;
    SavedLine parsed;
    return parseLine(line.trimmed(), parsed);
}

// text should hold the lines of the whole set, since the window state is in the line of container
// 0. keys and windows are parallel lists: windows[k] is the bar for keys[k]. Without a line for
// this container nothing changes.
void vbalDockContainer::RestoreLayout(const QString& text, const QStringList& keys, const QList<QWidget*>& windows) {
    SavedLine mine;
    if (!findLine(text, index_, mine)) return;
    for (const SavedBar& sb : mine.bars) {
        const qsizetype k = keys.indexOf(sb.key);
        // Saved bars the program no longer has, or has no window for, are passed over.
        if (k < 0 || k >= windows.size() || !windows[k]) continue;
        AddBar(sb.key, 0, 0, 0, 0, sb.title, sb.position);
        // Set before attaching, because AttachBarWindow ends by applying this flag. The pointer is
        // not null, as AddBar has just made sure of the entry.
        find(sb.key)->shown = sb.shown;
        AttachBarWindow(sb.key, windows[k]);
    }
    // Exact places (rows, order, moved bars) from the window state saved with container 0.
    SavedLine top;
    QMainWindow* w = set_->window();
    if (w && findLine(text, 0, top) && !top.state.isEmpty()) {
        // Runs after the bars are attached, because restoreState finds them by the object names
        // dock gave them. It can move and show or hide bars of other sets in the window too, so
        // each set is synchronised.
        if (w->restoreState(top.state, 1)) {
            for (DockContainers* s : w->findChildren<DockContainers*>()) s->syncAll();
        }
    }
}

// ---------------------------------------------------------------------------
// DockContainers

DockContainers::DockContainers(QMainWindow* window, const QString& name)
    : QObject(window), window_(window), name_(name) {
    // The containers are children of the set, and the set is a child of the window, which is how
    // RestoreLayout finds it. Container i serves the edge areaOf(i).
    for (int i = 0; i < count(); ++i) containers_.append(new vbalDockContainer(this, i));
}

DockContainers::~DockContainers() = default;

// Gives the container that lists the key, or -1. Signal handlers call it at the time of the event,
// so they follow a bar that has changed containers.
int DockContainers::containerOf(const QString& key) const {
    for (int i = 0; i < count(); ++i)
        if (containers_[i]->HasBar(key)) return i;
    return -1;
}

void DockContainers::syncAll() {
    // A bar moved by the window state to another area belongs to that area's container.
    if (window_) {
        for (int i = 0; i < count(); ++i) {
            auto& bars = containers_[i]->bars_;
            for (size_t j = 0; j < bars.size();) {
                // A copy, because the erase below destroys the element before it is added to its
                // new container.
                vbalDockContainer::Bar b = bars[j];
                const Qt::ToolBarArea area = b.bar ? window_->toolBarArea(b.bar) : Qt::NoToolBarArea;
                // Stays -1 for a bar without a window or outside the toolbar areas; such a bar
                // keeps its container. A bar of container 0 found on the left edge gets target 2.
                int target = -1;
                for (int t = 0; t < count(); ++t)
                    if (areaOf(t) == area) target = t;
                if (target >= 0 && target != i) {
                    bars.erase(bars.begin() + static_cast<std::ptrdiff_t>(j));
                    containers_[target]->bars_.push_back(b);
                    // j is not advanced, since the erase has moved the next bar into this place. A
                    // bar moved to a later container is met again there, but its target then
                    // equals i and it stays.
                    continue;
                }
                ++j;
            }
        }
    }
    // Done after the moves, so that each bar follows the visibility of its new container and its
    // own shown flag, whatever the window state had set.
    for (auto* c : containers_)
        for (auto& b : c->bars_) c->applyVisibility(b);
}

}  // namespace KalTBar
