// Window positions in the settings store and tool bar layout files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <filesystem>
#include <fstream>
#include <memory>

#include "common/ui/interface_layout.h"
#include "platform/core/atomic_file.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"
#include "platform/ui/kaltbar.h"

namespace fs = std::filesystem;
using namespace KalTBar;

namespace {

// Sends settings and layout files to a folder of the test's own, with the window positions kept in
// a memory store.
class InterfaceLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!qApp) {
            static int argc = 1;
            static char name[] = "ui_interface_layout_test";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);  // lives until exit
        }
    }
    void SetUp() override {
        // The seed and the test name together keep apart runs and tests that share the temporary
        // folder.
        folder_ = fs::temp_directory_path() /
                  ("vorna_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        plat::setUserSettingsFolder(folder_.string() + "/");
        // Points at a folder that is never made, so that a layout can come only from a file the
        // test itself has written.
        plat::setShippedDefaultsFolder((folder_ / "none").string() + "/");
        plat::setSettingsStore(&store_);
    }
    void TearDown() override {
        // Withdrawn here because the store is a member and is destroyed with the fixture.
        plat::setSettingsStore(nullptr);
        fs::remove_all(folder_);
    }
    std::string layoutPath(const char* name) const { return (folder_ / name).string(); }

    fs::path folder_;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_;
    plat::ScopedInteraction guard_{ui_};
};

// A window with a menu bar and two tool bars made from a small menu tree.
struct Window {
    // Declared first, because members are initialised in order of declaration and those below pass
    // w.get() on.
    std::unique_ptr<QMainWindow> w = std::make_unique<QMainWindow>();
    Menu* menu = new Menu(w.get());
    cToolbar* menuBar = new cToolbar(w.get());
    cToolbar* fileBar = new cToolbar(w.get());
    cToolbar* helpBar = new cToolbar(w.get());
    DockContainers* docks = new DockContainers(w.get(), "main");

    // AddMenuItem returns the number that the next level names as its parent. The tree is MENUBAR
    // with mnuFile and mnuHelp below it, each holding one command, and each of the three becomes a
    // bar.
    Window() {
        const int root = menu->AddMenuItem("MENUBAR", nullptr, 0, -1, {}, "bar");
        const int file = menu->AddMenuItem("mnuFile", nullptr, root, -1, {}, "File");
        menu->AddMenuItem("mnuOpen", nullptr, file, -1, {}, "Open");
        const int help = menu->AddMenuItem("mnuHelp", nullptr, root, -1, {}, "Help");
        menu->AddMenuItem("mnuAbout", nullptr, help, -1, {}, "About");
        menuBar->CreateBarFromMenu(menu, 0, "MENUBAR");
        fileBar->CreateBarFromMenu(menu, 1, "mnuFile");
        helpBar->CreateBarFromMenu(menu, 1, "mnuHelp");
    }
    // Puts the bars into container 0. A bar is first added under its key and then gets its window
    // through the same key, so AddBar has to come before AttachBarWindow.
    void defaultLayout() {
        const std::pair<const char*, cToolbar*> bars[] = {{"MENU", menuBar}, {"mnuFile", fileBar}, {"mnuHelp", helpBar}};
        for (auto [key, bar] : bars) {
            (*docks)[0].AddBar(key, 0, 0, 0, 0, key, -1);
            (*docks)[0].AttachBarWindow(key, bar->hWnd());
        }
    }
    // Runs parallel to windows(): the same position means the same bar. GetTbarSetting matches the
    // two lists by position, so a change to one needs the same change to the other.
    std::vector<std::string> keys() const { return {"MENU", "mnuFile", "mnuHelp"}; }
    std::vector<QWidget*> windows() const { return {menuBar->hWnd(), fileBar->hWnd(), helpBar->hWnd()}; }
};

}  // namespace

TEST_F(InterfaceLayoutTest, IndexFromKey) {
    // The number is read between the first opening bracket and the closing one after it. So
    // "a(1)(2)" gives 1 and the early bracket in "x)(4)" is passed over. Blanks around the number
    // are allowed, and a key without a complete pair gives -1.
    const std::pair<const char*, int> cases[] = {
        {"MnuRecentFile(2)", 2}, {"mnuPrjLink(5)", 5}, {"mnuFile", -1}, {"Mnutable(4", -1},
        {"a(1)(2)", 1},          {"x)(4)", 4},        {"k( 7 )", 7},   {"k(-3)", -3}};
    for (auto [key, index] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ClsInerfaceSettingUi::GetIndexFromKey(key), index);
    }
    // A complete pair that holds no whole number is an error, not -1. Text, nothing at all and a
    // fraction each raise a type mismatch.
    for (const char* bad : {"a(x)", "a()", "a(1.5)"}) {
        SCOPED_TRACE(bad);
        try {
            ClsInerfaceSettingUi::GetIndexFromKey(bad);
            // Reached only when the call above did not throw.
            ADD_FAILURE() << "no error";
        } catch (const plat::VbError& e) {
            EXPECT_EQ(e.number(), plat::kErrTypeMismatch);
        }
    }
}

TEST_F(InterfaceLayoutTest, VerticalSizesOfBars) {
    QWidget parent;
    Menu menu;
    const int root = menu.AddMenuItem("root", nullptr, 0);
    for (const char* key : {"a", "b", "c"}) menu.AddMenuItem(key, nullptr, root, -1, {}, "X");
    cToolbar bar(&parent);
    bar.CreateBarFromMenu(&menu, 1, "root");
    // Button sizes depend on the font and style in use, so the expected sums are built from
    // measured values.
    const int w = bar.ButtonWidth(0);
    const int h = bar.ButtonHeight(0);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // Three equal buttons: one per row.
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalWidth(bar), w);
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalHeight(bar), 3 * h);
    // A separator after the first: its row ends and 8 is added.
    bar.InsertBarButton({}, -1, "b", 0, {}, 1);
    // The sum below counts on rows as wide as one button, so the separator must not be wider than
    // that.
    ASSERT_LE(bar.ButtonWidth(1), w);
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalHeight(bar), h + 8 + h + h);
    // Hidden buttons do not count.
    menu.SetMenuItemVisible("c", false);
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalHeight(bar), h + 8 + h);

    ClsInerfaceSettingUi::TbrButtonsEnabled(bar, false);
    // Goes through the whole bar, so the separator at index 1 has to be disabled too.
    for (int i = 0; i < bar.ButtonCount(); ++i) EXPECT_FALSE(bar.ButtonEnabled(i));
    ClsInerfaceSettingUi::TbrButtonsEnabled(bar, true);
    EXPECT_TRUE(bar.ButtonEnabled(0));

    // Only controls: nothing to stack.
    Menu zoomMenu;
    const int r = zoomMenu.AddMenuItem("r", nullptr, 0);
    zoomMenu.AddMenuItem("MnuZoom", nullptr, r, -1, {}, "Zoom");
    cToolbar zoomBar(&parent);
    zoomBar.CreateBarFromMenu(&zoomMenu, 1, "r");
    // The only button now holds a control. Controls do not count when a bar is stacked, so both
    // sizes come out as 0.
    zoomBar.PlaceControlInButton("MnuZoom", new QWidget);
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalWidth(zoomBar), 0);
    EXPECT_EQ(ClsInerfaceSettingUi::getVerticalHeight(zoomBar), 0);
}

TEST_F(InterfaceLayoutTest, WindowPositionRoundTrip) {
    {
        QWidget w;
        w.setGeometry(100, 120, 400, 300);
        // The window is destroyed at the end of this block, so what the next one gets can come
        // only from the store.
        ClsInerfaceSettingUi::SaveFormSetting(w, "Prog", "Settings");
    }
    // State "0" is a normal window and "2", further down, a maximised one.
    EXPECT_EQ(store_.get("Prog", "Settings", "WindowState"), "0");
    QWidget back;
    // A size unlike the stored one, so that a restore that does nothing would be noticed.
    back.resize(50, 50);
    ClsInerfaceSettingUi::GetFormSetting(back, "Prog", "Settings");
    EXPECT_FALSE(back.isMaximized());
    EXPECT_EQ(back.pos(), QPoint(100, 120));
    EXPECT_EQ(back.size(), QSize(400, 300));

    // Closed maximised: the state is kept, the normal place stays from before.
    QWidget max;
    max.setGeometry(5, 5, 200, 200);
    max.setWindowState(Qt::WindowMaximized);
    ClsInerfaceSettingUi::SaveFormSetting(max, "Prog", "Settings");
    EXPECT_EQ(store_.get("Prog", "Settings", "WindowState"), "2");
    // Still the 100 of the first window and not the 5 set above. A maximised window saves its
    // state alone, which leaves a normal place to go back to.
    EXPECT_EQ(store_.get("Prog", "Settings", "MainLeft"), "100");
    QWidget reopened;
    ClsInerfaceSettingUi::GetFormSetting(reopened, "Prog", "Settings");
    EXPECT_TRUE(reopened.isMaximized());

    // Closed minimised: nothing changes.
    QWidget min;
    min.setGeometry(7, 7, 70, 70);
    min.setWindowState(Qt::WindowMinimized);
    ClsInerfaceSettingUi::SaveFormSetting(min, "Prog", "Settings");
    // The state stays at "2" from the maximised window, so a minimised one writes neither its
    // state nor its place.
    EXPECT_EQ(store_.get("Prog", "Settings", "WindowState"), "2");
    EXPECT_EQ(store_.get("Prog", "Settings", "MainTop"), "120");

    // Nothing stored: maximised.
    QWidget fresh;
    ClsInerfaceSettingUi::GetFormSetting(fresh, "Other", "Settings");
    EXPECT_TRUE(fresh.isMaximized());
}

TEST_F(InterfaceLayoutTest, BadStoredPositionsGiveUsableWindow) {
    store_.save("Prog", "S", "WindowState", "0");
    store_.save("Prog", "S", "MainLeft", "90000");
    store_.save("Prog", "S", "MainTop", "-90000");
    // Neither a word nor a negative number can serve as a size, so the window should keep the 320
    // by 240 it had.
    store_.save("Prog", "S", "MainWidth", "wide");
    store_.save("Prog", "S", "MainHeight", "-5");
    QWidget w;
    w.resize(320, 240);
    ClsInerfaceSettingUi::GetFormSetting(w, "Prog", "S");
    EXPECT_EQ(w.size(), QSize(320, 240));
    // Only an overlap with the screen is asked for, because the exact place depends on the size of
    // the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(QRect(w.pos(), w.size())));
}

TEST_F(InterfaceLayoutTest, LayoutFileRoundTrip) {
    {
        Window a;
        a.defaultLayout();
        // Moves the bar through the main window and not through the containers. The save has to
        // notice this, and the bar comes back in container 2.
        a.w->addToolBar(Qt::LeftToolBarArea, a.helpBar->hWnd());
        (*a.docks)[0].BarShown("mnuFile", false);
        // The window ends with this block, so the second one can learn the layout only from the
        // file.
        ClsInerfaceSettingUi::SaveTbarSetting(*a.docks, FormIndex::MDIDataForm);
    }
    ASSERT_TRUE(fs::exists(layoutPath("MDIData.xml")));
    const std::string text = plat::readWholeFile(layoutPath("MDIData.xml"));
    // A search backwards from position 0 can match only at the start, so this checks the opening
    // line.
    EXPECT_EQ(text.rfind("<Layout>\r\n", 0), 0u);
    // The closing line with the line break before it is 11 characters long: 2 and 9.
    EXPECT_EQ(text.substr(text.size() - 11), "\r\n</Layout>");

    Window b;
    auto keys = b.keys();
    auto windows = b.windows();
    // False means that a stored layout was used and the caller need not build the default one.
    EXPECT_FALSE(ClsInerfaceSettingUi::GetTbarSetting(*b.docks, FormIndex::MDIDataForm, keys, windows));
    // Bars found in the file are taken out of both lists. What remains would be the bars the
    // layout does not know.
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(windows.empty());
    EXPECT_EQ(b.docks->containerOf("MENU"), 0);
    EXPECT_EQ(b.docks->containerOf("mnuFile"), 0);
    EXPECT_EQ(b.docks->containerOf("mnuHelp"), 2);
    EXPECT_FALSE((*b.docks)[0].BarShown("mnuFile"));
    EXPECT_TRUE((*b.docks)[0].BarShown("MENU"));
    // The containers are left hidden for the caller to show.
    EXPECT_TRUE(b.menuBar->hWnd()->isHidden());
    // Showing the containers brings out the menu bar, while the file bar stays hidden because it
    // was saved that way.
    for (int i = 0; i < 4; ++i) (*b.docks)[i].setVisible(true);
    EXPECT_FALSE(b.menuBar->hWnd()->isHidden());
    EXPECT_TRUE(b.fileBar->hWnd()->isHidden());
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(InterfaceLayoutTest, NoUsableLayoutGivesDefaults) {
    struct Case {
        const char* name;
        const char* content;  // nullptr: no file
    };
    // A usable file has the frame lines with exactly four container lines between them. The fourth
    // case has only three, and the last has "yes" where a number belongs.
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"no frame", "VDC1;0;;MENU,1,-1,m"},
        {"three lines", "<Layout>\r\n\r\n\r\n\r\n</Layout>"},
        {"damaged line", "<Layout>\r\nVDC1;0;;MENU,yes,-1,m\r\n\r\n\r\n\r\n</Layout>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, as the cases share one name.
        fs::remove(layoutPath("SDIData.xml"));
        // Binary mode keeps each "\r\n" as written on every platform.
        if (c.content) std::ofstream(layoutPath("SDIData.xml"), std::ios::binary) << c.content;
        Window w;
        auto keys = w.keys();
        auto windows = w.windows();
        // True tells the caller to build the default layout. The lists are still full at that
        // point, so each bar is there to be placed.
        EXPECT_TRUE(ClsInerfaceSettingUi::GetTbarSetting(*w.docks, FormIndex::SDIDataForm, keys, windows));
        EXPECT_EQ(keys.size(), 3u);
        // -1 stands for a bar in no container: a damaged line must not leave a layout half
        // applied.
        EXPECT_EQ(w.docks->containerOf("MENU"), -1);
        EXPECT_TRUE((*w.docks)[0].Visible());
        // The file is kept as it was.
        if (c.content) {
            EXPECT_EQ(plat::readWholeFile(layoutPath("SDIData.xml")), c.content);
        }
    }
    EXPECT_TRUE(ui_.messages().empty());

    // Four empty container lines are a layout without bars.
    std::ofstream(layoutPath("SDIData.xml"), std::ios::binary) << "<Layout>\r\n\r\n\r\n\r\n\r\n</Layout>";
    Window w;
    auto keys = w.keys();
    auto windows = w.windows();
    // False again, although no bar was placed. An empty layout is a valid choice and does not call
    // for the defaults.
    EXPECT_FALSE(ClsInerfaceSettingUi::GetTbarSetting(*w.docks, FormIndex::SDIDataForm, keys, windows));
    EXPECT_EQ(w.docks->containerOf("MENU"), -1);
}

TEST_F(InterfaceLayoutTest, BadWindowKindAndFailedWriteAreReported) {
    Window w;
    w.defaultLayout();
    auto keys = w.keys();
    auto windows = w.windows();
    // The cast makes a kind that has no layout file. Loading reports it and falls back to the
    // defaults, and saving reports it too.
    EXPECT_TRUE(ClsInerfaceSettingUi::GetTbarSetting(*w.docks, static_cast<FormIndex>(9), keys, windows));
    EXPECT_EQ(ui_.messages().size(), 1u);
    ClsInerfaceSettingUi::SaveTbarSetting(*w.docks, static_cast<FormIndex>(-1));
    EXPECT_EQ(ui_.messages().size(), 2u);

    // A layout that cannot be written is reported; what was there stays.
    fs::create_directories(layoutPath("MDIList.xml"));
    // A folder now has the name of the layout file. The file inside keeps it from being empty, so
    // it cannot simply be replaced.
    std::ofstream(layoutPath("MDIList.xml") + "/keep", std::ios::binary) << "x";
    ClsInerfaceSettingUi::SaveTbarSetting(*w.docks, FormIndex::MDIListForm);
    EXPECT_EQ(ui_.messages().size(), 3u);
    EXPECT_TRUE(fs::exists(layoutPath("MDIList.xml") + "/keep"));

    // Removing a layout file brings the defaults back.
    ClsInerfaceSettingUi::SaveTbarSetting(*w.docks, FormIndex::MDIGraphicForm);
    ASSERT_TRUE(fs::exists(layoutPath("MDIGraphic.xml")));
    ClsInerfaceSettingUi::RemoveTbarSetting(FormIndex::MDIGraphicForm);
    EXPECT_FALSE(fs::exists(layoutPath("MDIGraphic.xml")));
}
