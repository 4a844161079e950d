// Keyed menus, bars made from menu subtrees and dock containers with layouts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QIcon>

#include "platform/qt/qt_program_start.h"
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QToolBar>

#include <memory>

#include "platform/core/vb_error.h"
#include "platform/ui/kaltbar.h"

using namespace KalTBar;

namespace {

// Exercises the menu, toolbar and dock container classes together on real Qt windows. The fixture
// provides one QApplication for the suite, and the tests build their own Program: a menu tree,
// bars made from its subtrees and a set of four containers that place those bars at the window's
// edges. Bar buttons work on the actions of the menu entries, so a change to an entry shows on its
// button. Layouts travel as text: one Program saves them and a fresh one restores them, with bars
// matched by key.
class KalTBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // A second QApplication in the same process is not allowed, so an existing one is kept.
        if (!qApp) {
            // Static because the application refers to these for its whole life.
            static int argc = 1;
            static char name[] = "ui_kaltbar_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives until exit
        }
    }
};

// A main window with the menu tree of a small program, its bars and containers.
struct Program {
    // Must stay the first member: the ones below are initialised in declaration order and are
    // given window.get().
    std::unique_ptr<QMainWindow> window = std::make_unique<QMainWindow>();
    Menu* menu = new Menu(window.get());
    MenuItem* fileNew = new MenuItem(window.get());
    MenuItem* zoom = new MenuItem(window.get());
    cToolbar* menuBar = new cToolbar(window.get());
    cToolbar* fileBar = new cToolbar(window.get());
    cToolbar* windowBar = new cToolbar(window.get());
    QComboBox* zoomBox = new QComboBox(window.get());
    // The name tells this set from another on the same window; a later test adds a second one
    // called "graphic".
    DockContainers* docks = new DockContainers(window.get(), "main");

    Program() {
        menu->setMenuOwnerWindow(window.get());
        // AddMenuItem() returns the new entry's index, which is then passed as the parent of its
        // children; 0 as parent makes a top entry. Parents therefore have to be added before their
        // children.
        const int root = menu->AddMenuItem("MENUBAR", nullptr, 0, -1, {}, "bar");
        const int file = menu->AddMenuItem("mnuFile", nullptr, root, -1, {}, "&File");
        // Passing a MenuItem ties that object to the entry, so the tests can change the entry
        // through it. Entries added with nullptr are reached by key or index.
        menu->AddMenuItem("mnuFileNew", fileNew, file, 0, "Ctrl+N", "&New");
        // The caption "-" makes a separator, which still has a key and counts as a child.
        menu->AddMenuItem("mnuFileDash", nullptr, file, -1, {}, "-");
        for (int i = 0; i < 3; ++i)
            menu->AddMenuItem(QString("MnuRecentFile(%1)").arg(i), nullptr, file, -1, {}, QString("file %1").arg(i));
        const int win = menu->AddMenuItem("MnuWindow", nullptr, root, -1, {}, "&Window");
        menu->AddMenuItem("MnuZoomIn", nullptr, win, -1, {}, "Zoom in");
        menu->AddMenuItem("MnuZoom", zoom, win, -1, {}, "Zoom");
        menu->AddMenuItem("mnuRedraw", nullptr, win, -1, {}, "Redraw");

        // A bar takes the children of the named entry, not the entry itself: for "MENUBAR" these
        // are File and Window.
        menuBar->CreateBarFromMenu(menu, 0, "MENUBAR");
        fileBar->CreateBarFromMenu(menu, 1, "mnuFile");
        windowBar->CreateBarFromMenu(menu, 1, "MnuWindow");
        // Has to follow the creation of the bar, since the button is looked up by key and an
        // unknown key throws.
        windowBar->PlaceControlInButton("MnuZoom", zoomBox);
    }

    // Runs parallel to windows(): the key at a position names the window at the same position, so
    // the two lists must be changed together. These are container keys; the menu bar is "MENU"
    // here but "MENUBAR" in the menu.
    QStringList keys() const { return {"MENU", "mnuFile", "MnuWindow"}; }
    QList<QWidget*> windows() const { return {menuBar->hWnd(), fileBar->hWnd(), windowBar->hWnd()}; }

    // Puts the three bars into container 0, the top edge. A bar is entered under its key first,
    // then its window is attached under the same key.
    void defaultLayout() {
        (*docks)[0].AddBar("MENU", 0, 0, 0, 0, "menu bar", -1);
        (*docks)[0].AttachBarWindow("MENU", menuBar->hWnd());
        (*docks)[0].AddBar("mnuFile", 0, 0, 0, 0, "File", -1);
        (*docks)[0].AttachBarWindow("mnuFile", fileBar->hWnd());
        (*docks)[0].AddBar("MnuWindow", 0, 0, 0, 0, "Window", 2);
        (*docks)[0].AttachBarWindow("MnuWindow", windowBar->hWnd());
    }

    // Writes one line per container between the two tags, so container i stands on line i + 1 of
    // the text. Restoring passes the whole text to a container, not a single line.
    QString layoutText() const {
        QString text = "<Layout>";
        for (int i = 0; i < 4; ++i) text += "\r\n" + (*docks)[i].SaveLayout();
        return text + "\r\n</Layout>";
    }
};

}  // namespace

TEST_F(KalTBarTest, MenuKeysIndexesAndClicks) {
    Program p;
    // Indexes start at 1, which leaves 0 and below to mean that a key was not found.
    EXPECT_EQ(p.menu->MenuItemIndex("MENUBAR"), 1);
    EXPECT_EQ(p.menu->MenuItemKey(p.menu->MenuItemIndex("MnuRecentFile(2)")), "MnuRecentFile(2)");
    EXPECT_LE(p.menu->MenuItemIndex("nothing"), 0);
    // Looking up an unknown index gives an empty key, while adding under an unknown parent throws.
    EXPECT_TRUE(p.menu->MenuItemKey(999).isEmpty());
    // Keys must be unique in the whole menu: "mnuFile" exists already.
    EXPECT_THROW(p.menu->AddMenuItem("mnuFile", nullptr, 1), plat::VbError);
    EXPECT_THROW(p.menu->AddMenuItem("x", nullptr, 999), plat::VbError);

    // The entry's click reaches both the item object and the menu object.
    QSignalSpy itemSpy(p.fileNew, &MenuItem::Click);
    QSignalSpy menuSpy(p.menu, &Menu::Click);
    p.fileNew->action()->trigger();
    ASSERT_EQ(itemSpy.count(), 1);
    ASSERT_EQ(menuSpy.count(), 1);
    // The menu's signal carries the index of the entry, which is how one handler can tell the
    // entries apart.
    EXPECT_EQ(menuSpy.at(0).at(0).toInt(), p.menu->MenuItemIndex("mnuFileNew"));
    EXPECT_EQ(p.fileNew->action()->shortcut(), QKeySequence("Ctrl+N"));

    // Check marks are the program's: a click does not toggle them.
    const int recent = p.menu->MenuItemIndex("MnuRecentFile(1)");
    p.menu->SetMenuItemChecked(recent, true);
    p.menu->entryAction(recent)->trigger();
    EXPECT_TRUE(p.menu->MenuItemChecked(recent));
    p.menu->SetMenuItemChecked(recent, false);
    p.menu->entryAction(recent)->trigger();
    // Tried from both states, because an action that toggles itself would flip the mark in either
    // case.
    EXPECT_FALSE(p.menu->MenuItemChecked(recent));
}

TEST_F(KalTBarTest, InsertAndRemoveKeepMenuOrder) {
    Program p;
    const int file = p.menu->MenuItemIndex("mnuFile");
    // The first key names the entry that the new one is placed in front of; the new one gets the
    // same parent.
    p.menu->InsertMenuItem("MnuRecentFile(0)", "mnuSaveAs", nullptr, -1, {}, "Save as");
    QStringList order;
    // childIndexes() gives the order shown in the menu. Comparing keys keeps the test independent
    // of how indexes are numbered after an insertion.
    for (int c : p.menu->childIndexes(file)) order << p.menu->MenuItemKey(c);
    EXPECT_EQ(order, (QStringList{"mnuFileNew", "mnuFileDash", "mnuSaveAs", "MnuRecentFile(0)",
                                  "MnuRecentFile(1)", "MnuRecentFile(2)"}));
    // Removing an entry takes its children along, so "MnuZoomIn" is gone as well, while the File
    // branch stays.
    p.menu->RemoveMenuItem("MnuWindow");
    EXPECT_LE(p.menu->MenuItemIndex("MnuWindow"), 0);
    EXPECT_LE(p.menu->MenuItemIndex("MnuZoomIn"), 0);
    EXPECT_GT(p.menu->MenuItemIndex("mnuFile"), 0);
}

TEST_F(KalTBarTest, BarFollowsItsMenuEntries) {
    Program p;
    // Menu bar: the top entries; File bar: the File entries, separator
    // included, but not the recent files (they would push the commands into
    // the bar's overflow).
    ASSERT_EQ(p.menuBar->ButtonCount(), 2);
    EXPECT_EQ(p.menuBar->ButtonKey(0), "mnuFile");
    // File has five children: New, the separator and three recent files. Without the recent files
    // two are left.
    ASSERT_EQ(p.fileBar->ButtonCount(), 2);
    EXPECT_EQ(p.fileBar->ButtonKey(1), "mnuFileDash");
    // Style 1 is a separator, 0 an ordinary button.
    EXPECT_EQ(p.fileBar->ButtonStyle(1), 1);
    EXPECT_EQ(p.fileBar->ButtonStyle(0), 0);

    // Caption, enabled state and visibility set on the entry show on the button.
    p.fileNew->setCaption("&Neu");
    // Found through the entry's own action, so bar and menu share it. The pointer is used
    // throughout the checks that follow, which means that changes to the entry must update this
    // button and not replace it.
    QWidget* button = p.fileBar->hWnd()->widgetForAction(p.fileNew->action());
    ASSERT_NE(button, nullptr);
    p.fileNew->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    p.fileNew->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());
    p.fileNew->setVisible(false);
    EXPECT_FALSE(p.fileBar->ButtonVisible(0));
    p.fileNew->setVisible(true);

    // Disabling a button leaves the entry enabled; a later change of the entry keeps the button off.
    p.fileBar->setButtonEnabled(0, false);
    EXPECT_FALSE(button->isEnabled());
    // The button's switch is separate from the entry's: turning the button off must not disable
    // the command in the menu.
    EXPECT_TRUE(p.fileNew->Enabled());
    p.fileNew->setCaption("New");
    EXPECT_FALSE(button->isEnabled());
    p.fileBar->setButtonEnabled(0, true);
    EXPECT_TRUE(button->isEnabled());

    // A bar made again starts over; ranges append with a separator unless told not to.
    p.fileBar->CreateBarFromMenu(p.menu, 1, "MnuWindow");
    // The three children of Window; the two File buttons are gone.
    EXPECT_EQ(p.fileBar->ButtonCount(), 3);
    p.fileBar->AddBarButtonsFromMenu(p.menu, "MnuRecentFile(0)", "MnuRecentFile(1)");
    // 3 buttons + 1 separator + 2 recent files = 6, with the separator at index 3.
    EXPECT_EQ(p.fileBar->ButtonCount(), 6);
    EXPECT_EQ(p.fileBar->ButtonStyle(3), 1);
    p.fileBar->AddBarButtonsFromMenu(p.menu, "MnuRecentFile(2)", "MnuRecentFile(2)", false);
    // With false as the last argument no separator is added, so 6 becomes 7.
    EXPECT_EQ(p.fileBar->ButtonCount(), 7);
    p.fileBar->InsertBarButton({}, -1, "MnuRecentFile(1)", 0, {}, 1);
    // Before the insertion the recent files stood at 4, 5 and 6. The new separator goes in front
    // of "MnuRecentFile(1)", takes index 5 and moves that button to 6.
    EXPECT_EQ(p.fileBar->ButtonStyle(5), 1);
    EXPECT_EQ(p.fileBar->ButtonKey(6), "MnuRecentFile(1)");
    EXPECT_THROW(p.fileBar->ButtonStyle(99), plat::VbError);
}

TEST_F(KalTBarTest, ControlPlacedInButton) {
    Program p;
    // Zoom in, Zoom and Redraw, so the combo box belongs to the button at index 1.
    ASSERT_EQ(p.windowBar->ButtonCount(), 3);
    EXPECT_EQ(p.windowBar->ButtonControl(1), p.zoomBox);
    EXPECT_EQ(p.windowBar->ButtonControl(0), nullptr);
    EXPECT_TRUE(p.windowBar->ButtonControlFlag("MnuZoom"));
    // Placing a control makes the toolbar its parent in place of the main window. That is why
    // making the bar again could destroy it, which is checked below.
    EXPECT_EQ(p.zoomBox->parentWidget(), p.windowBar->hWnd());
    p.windowBar->setButtonControlFlag("MnuZoom", false);
    // Clearing the flag takes the control out of its button.
    EXPECT_EQ(p.windowBar->ButtonControl(1), nullptr);
    EXPECT_THROW(p.windowBar->PlaceControlInButton("none", p.zoomBox), plat::VbError);

    // Made again, the bar keeps the control alive; placed again it comes back.
    QPointer<QComboBox> box = p.zoomBox;
    p.windowBar->CreateBarFromMenu(p.menu, 1, "MnuWindow");
    // A QPointer turns null when its object is deleted, so a destroyed combo box is noticed
    // without touching freed memory.
    ASSERT_FALSE(box.isNull());
    // The control survives but is not put back by itself; the caller has to place it again after
    // making the bar.
    EXPECT_EQ(p.windowBar->ButtonControl(1), nullptr);
    p.windowBar->PlaceControlInButton("MnuZoom", box);
    EXPECT_EQ(p.windowBar->ButtonControl(1), box.data());
}

TEST_F(KalTBarTest, PopupShowsChildrenOfAnEntry) {
    Program p;
    p.window->show();
    const int file = p.menu->MenuItemIndex("mnuFile");
    p.menu->ShowMenuPopup(10, 10, file);
    QMenu* popup = p.menu->submenu(file);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // New, the separator and the three recent files: unlike the bar, the popup shows the recent
    // files too.
    EXPECT_EQ(popup->actions().size(), 5);
    popup->hide();
    // An entry without children shows nothing.
    p.menu->ShowMenuPopup(10, 10, p.menu->MenuItemIndex("mnuFileNew"));
}

TEST_F(KalTBarTest, ContainersShowHideAndReportClosedBars) {
    Program p;
    p.defaultLayout();
    p.window->show();
    auto& top = (*p.docks)[0];
    EXPECT_TRUE(top.HasBar("mnuFile"));
    // A bar is known to the container it was put in and not to the others of the set.
    EXPECT_FALSE((*p.docks)[2].HasBar("mnuFile"));
    EXPECT_EQ(p.window->toolBarArea(p.fileBar->hWnd()), Qt::TopToolBarArea);

    top.BarShown("mnuFile", false);
    // isHidden() reports whether the bar itself was hidden, whatever the state of its window.
    EXPECT_TRUE(p.fileBar->hWnd()->isHidden());
    top.BarShown("mnuFile", true);
    // Hiding a container hides its bars without forgetting which of them were shown, so the File
    // bar comes back with it.
    top.setVisible(false);
    EXPECT_TRUE(p.fileBar->hWnd()->isHidden());
    top.setVisible(true);
    EXPECT_FALSE(p.fileBar->hWnd()->isHidden());

    // The user closing a bar raises BarClosed; hiding by code does not.
    QSignalSpy closed(&top, &vbalDockContainer::BarClosed);
    top.BarShown("MnuWindow", false);
    top.BarShown("MnuWindow", true);
    EXPECT_EQ(closed.count(), 0);
    // The toggle action is the one Qt offers in the window's context menu, so triggering it stands
    // for the user closing the bar.
    p.windowBar->hWnd()->toggleViewAction()->trigger();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.at(0).at(0).toString(), "MnuWindow");
    // The container's own record follows the user's action, so asking it later gives the true
    // state.
    EXPECT_FALSE(top.BarShown("MnuWindow"));

    // Inactive containers raise nothing.
    top.setContainerActive(false);
    p.fileBar->hWnd()->toggleViewAction()->trigger();
    EXPECT_EQ(closed.count(), 1);

    // Docking a bar in another container moves it there.
    (*p.docks)[2].AttachBarWindow("mnuFile", p.fileBar->hWnd());
    // A bar belongs to one container at a time; attaching it to container 2, the left edge,
    // removes it from the first.
    EXPECT_FALSE(top.HasBar("mnuFile"));
    EXPECT_EQ(p.window->toolBarArea(p.fileBar->hWnd()), Qt::LeftToolBarArea);

    top.ClearBars();
    EXPECT_FALSE(top.HasBar("MENU"));
    // Clearing takes the toolbar out of the main window as well, not just out of the container's
    // list.
    EXPECT_EQ(p.window->toolBarArea(p.menuBar->hWnd()), Qt::NoToolBarArea);
}

TEST_F(KalTBarTest, LayoutRestoredInNewWindowGivesSameBars) {
    QString text;
    {
        // The inner scope destroys the first Program before the next one is built, so the text is
        // all that passes between them.
        Program p;
        p.defaultLayout();
        // The user moves the Window bar to the right edge and hides the File bar.
        p.window->addToolBar(Qt::RightToolBarArea, p.windowBar->hWnd());
        (*p.docks)[0].BarShown("mnuFile", false);
        // The bar was moved through the main window, past the containers, so saving has to look at
        // where the toolbars really are. Showing the window and processing events lets that move
        // take effect first.
        p.window->show();
        QApplication::processEvents();
        text = p.layoutText();
    }
    // mid(1, 4) skips the opening tag and takes the four container lines.
    for (const QString& line : text.split("\r\n").mid(1, 4)) EXPECT_TRUE(vbalDockContainer::isLayoutLine(line));

    // No defaultLayout() here: the bars exist but are in no container, so whatever is found below
    // came from the text.
    Program q;
    for (int i = 0; i < 4; ++i) {
        (*q.docks)[i].setVisible(false);
        (*q.docks)[i].RestoreLayout(text, q.keys(), q.windows());
    }
    // Shown in a second loop, after the four containers are filled. The File bar must stay hidden
    // through this, because it was hidden on its own account when the layout was saved.
    for (int i = 0; i < 4; ++i) (*q.docks)[i].setVisible(true);
    EXPECT_EQ(q.docks->containerOf("MENU"), 0);
    EXPECT_EQ(q.docks->containerOf("mnuFile"), 0);
    // Container 3 is the right edge, where the bar was moved before saving.
    EXPECT_EQ(q.docks->containerOf("MnuWindow"), 3);
    EXPECT_EQ(q.window->toolBarArea(q.windowBar->hWnd()), Qt::RightToolBarArea);
    EXPECT_EQ(q.window->toolBarArea(q.menuBar->hWnd()), Qt::TopToolBarArea);
    EXPECT_FALSE((*q.docks)[0].BarShown("mnuFile"));
    EXPECT_TRUE(q.fileBar->hWnd()->isHidden());
    EXPECT_FALSE(q.menuBar->hWnd()->isHidden());
    EXPECT_FALSE(q.windowBar->hWnd()->isHidden());
    // The title was never given to this Program, so it must have been stored in the layout.
    EXPECT_EQ((*q.docks)[0].BarTitle("mnuFile"), "File");
    // The control still sits in its button.
    EXPECT_EQ(q.windowBar->ButtonControl(1), q.zoomBox);
}

TEST_F(KalTBarTest, LayoutOffersOnlyKnownBarsAndSurvivesDamage) {
    QString text;
    {
        Program p;
        p.defaultLayout();
        text = p.layoutText();
    }
    // A bar not offered stays absent.
    Program q;
    for (int i = 0; i < 4; ++i)
        (*q.docks)[i].RestoreLayout(text, {"MENU", "mnuFile"}, {q.menuBar->hWnd(), q.fileBar->hWnd()});
    EXPECT_TRUE((*q.docks)[0].HasBar("MENU"));
    // The text does name this bar, but its key was not in the list passed in, and a bar without a
    // window cannot be restored.
    EXPECT_FALSE((*q.docks)[0].HasBar("MnuWindow"));

    // Damaged lines are recognised and restore nothing.
    const char* damaged[] = {"VDC1;7;;", "VDC1;0;@@@;", "VDC1;0;;MENU,2,-1,x", "VDC1;0;;MENU,1", "garbage",
                             "VDC1;x;;"};
    // A fresh Program for each line, so that a bar found afterwards can only have come from that
    // line.
    for (const char* line : damaged) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(vbalDockContainer::isLayoutLine(line));
        Program r;
        (*r.docks)[0].RestoreLayout(line, r.keys(), r.windows());
        EXPECT_TRUE((*r.docks)[0].barKeys().isEmpty());
    }
    // An empty line is accepted, in contrast to the damaged ones above.
    EXPECT_TRUE(vbalDockContainer::isLayoutLine(""));
}

TEST_F(KalTBarTest, TwoSetsOnOneWindowKeepTheirOwnVisibility) {
    // The net editor's set is shown while the main set is hidden when its layout is saved.
    auto build = [](Program& p, DockContainers*& graphic, cToolbar*& gBar) {
        p.defaultLayout();
        graphic = new DockContainers(p.window.get(), "graphic");
        gBar = new cToolbar(p.window.get());
        gBar->CreateBarFromMenu(p.menu, 1, "MnuWindow");
        (*graphic)[0].AddBar("GrWindow", 0, 0, 0, 0, "Window", -1);
        (*graphic)[0].AttachBarWindow("GrWindow", gBar->hWnd());
    };
    QString text;
    {
        Program p;
        DockContainers* graphic = nullptr;
        cToolbar* gBar = nullptr;
        build(p, graphic, gBar);
        // Hides the main set only, so the saved text describes the graphic set as shown beside a
        // hidden one.
        for (int i = 0; i < 4; ++i) (*p.docks)[i].setVisible(false);
        // Built by hand because layoutText() reads the main set.
        text = "<Layout>";
        for (int i = 0; i < 4; ++i) text += "\r\n" + (*graphic)[i].SaveLayout();
        text += "\r\n</Layout>";
    }
    Program q;
    // The main set is shown here, the opposite of its state at saving. Restoring the other set
    // must not carry that old state over.
    q.defaultLayout();
    auto* graphic = new DockContainers(q.window.get(), "graphic");
    auto* gBar = new cToolbar(q.window.get());
    gBar->CreateBarFromMenu(q.menu, 1, "MnuWindow");
    for (int i = 0; i < 4; ++i) {
        (*graphic)[i].setVisible(false);
        (*graphic)[i].RestoreLayout(text, {"GrWindow"}, {gBar->hWnd()});
    }
    EXPECT_TRUE((*graphic)[0].HasBar("GrWindow"));
    // The restored bar belongs to its container but stays hidden, because the container was
    // switched off before restoring. Showing the set at the end brings it out.
    EXPECT_TRUE(gBar->hWnd()->isHidden());
    // The main set was shown and stays shown.
    EXPECT_FALSE(q.menuBar->hWnd()->isHidden());
    EXPECT_FALSE(q.fileBar->hWnd()->isHidden());
    for (int i = 0; i < 4; ++i) (*graphic)[i].setVisible(true);
    EXPECT_FALSE(gBar->hWnd()->isHidden());
}

namespace {

TEST_F(KalTBarTest, PathCaptionsReadLeftToRightAndCommandsHaveThemeIcons) {
    // Works without a parent or window: entries and their actions can be built on their own.
    Menu m;
    const int root = m.AddMenuItem("mnuFile", nullptr, 0, -1, {}, QString::fromUtf8("&ملف"));
    const int recent = m.AddMenuItem("MnuRecentFile(1)", nullptr, root, -1, {}, "&1 /data/P.PO1");
    // Shown whole and left to right; the caption itself stays as given.
    EXPECT_EQ(m.entryAction(recent)->text(), QString(QChar(0x2066)) + "&1 /data/P.PO1" + QChar(0x2069));
    // U+2066 and U+2069 open and close a left-to-right isolate. They are added to the action's
    // text only, so code that reads the caption back gets the plain path.
    EXPECT_EQ(m.entryItem(recent)->Caption(), "&1 /data/P.PO1");
    EXPECT_EQ(m.entryItem(root)->Caption(), QString::fromUtf8("&ملف"));
    // One theme icon per command key; entries without an icon index get none.
    EXPECT_EQ(Menu::commandIconName("mnuFileOpen"), "document-open");
    Menu::setCommandIconName("mnuOwn", "document-new");
    // The table of icon names is reached through static calls, so a name set once is not tied to
    // one menu.
    EXPECT_EQ(Menu::commandIconName("mnuOwn"), "document-new");
    EXPECT_TRUE(Menu::commandIconName("mnuUnknown").isEmpty());
    // Chosen before the entries are added, so that an icon looked up while adding them can already
    // be found.
    plat::useIconTheme("breeze");
    const int open = m.AddMenuItem("mnuFileOpen", nullptr, root, 0, {}, "&Open");
    const int plain = m.AddMenuItem("mnuFileExit", nullptr, root, -1, {}, "&Exit");
    EXPECT_FALSE(m.entryAction(open)->icon().isNull()) << "breeze-icon-theme is missing";
    // The icon index decides: -1 leaves the entry without an icon, while the 0 given for Open asks
    // for one.
    EXPECT_TRUE(m.entryAction(plain)->icon().isNull());
}

}  // namespace
