// Cool-bar band layout and window placement in the settings store; buttons
// built from a list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>

#include "common_older/coolbar/cls_inerface_setting_older.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"

namespace {

// The application object is made on first use and kept until the process ends. argc and argv are
// static because QApplication refers to them for as long as it lives.
QApplication& app() {
    static int argc = 1;
    static char arg0[] = "coolbar_test";
    static char* argv[] = {arg0, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Gives a test an empty in-memory settings store and five tool bars with checked menu actions.
// GoogleTest builds a new fixture object per test, so nothing stored by one test reaches the next.
class CoolBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        plat::setSettingsStore(&store_);
        for (int i = 0; i < 5; ++i) {
            // The window is the parent and deletes the bars and actions; the vectors only point to
            // them.
            bars_.push_back(new QToolBar(&window_));
            menu_.push_back(new QAction(&window_));
            menu_.back()->setCheckable(true);
            menu_.back()->setChecked(true);
        }
    }
    // Detaches the store before the member it points to is destroyed.
    void TearDown() override { plat::setSettingsStore(nullptr); }
    std::string stored(const std::string& section, const std::string& key) {
        return ClsKalder::GetPrivateSettingText("App", section, key, "<none>");
    }

    // Members are built in the order they are declared, and a QMainWindow needs a QApplication.
    // This one must stay above window_, since SetUp runs only after all members exist.
    struct AppFirst {
        AppFirst() { app(); }
    } appFirst_;
    plat::MemorySettingsStore store_;
    QMainWindow window_;
    std::vector<QToolBar*> bars_;
    std::vector<QAction*> menu_;
    older::ClsInerfaceSetting setting_;
};

TEST_F(CoolBarTest, LayoutSavedAndRestored) {
    older::CoolBar bar(&window_);
    // The order of keys differs from the band order below on purpose: SetTbarWithCoolBar matches
    // by key, so the bands must keep the places given by Add.
    const std::vector<std::string> keys = {"FileBand", "EditBand", "FormatBand", "WindowBand", "HelpBand"};
    bar.Add(1, "FileBand", false, false).width = 3000;
    bar.Add(2, "WindowBand", false, false).width = 1500;
    bar.Add(3, "HelpBand", false, false).width = 1500;
    bar.Add(4, "EditBand", true, false).width = 3000;
    bar.Add(5, "FormatBand", false, false).width = 4500;
    setting_.SetTbarWithCoolBar(bar, bars_, menu_, keys);
    // Below the minimum of 390, to show that saving keeps the value as it is and only the restore
    // raises it.
    bar.Height = 300;
    // without a shown window the arrangement stays as the bands give it
    setting_.SaveTbarSetting(bar, "App", "Settings");
    EXPECT_TRUE(bar.Bands.empty());
    EXPECT_EQ(stored("Settings", "Coolbar height"), "300");
    EXPECT_EQ(stored("Settings", "First Run"), "0");
    for (int i = 1; i <= 5; ++i) {
        for (const char* k : {"BandPosition", "BandWidth", "BandKey", "BandNewRow"})
            EXPECT_NE(stored("SettingsBand", k + std::to_string(i)), "<none>") << k << i;
    }
    // "EditBand" is second in keys but fourth in the arrangement, so this proves that the number
    // follows the band's place.
    EXPECT_EQ(stored("SettingsBand", "BandKey4"), "EditBand");
    EXPECT_EQ(stored("SettingsBand", "BandNewRow4"), "-1");

    // A second cool bar without bands, so that what it holds afterwards can only come from the
    // store.
    older::CoolBar back(&window_);
    EXPECT_FALSE(setting_.GetTbarSetting(back, "App", "Settings", 5));
    EXPECT_EQ(back.Height, 390);  // a stored 300 is raised to 390
    ASSERT_EQ(back.Bands.size(), 5u);
    const char* order[] = {"FileBand", "WindowBand", "HelpBand", "EditBand", "FormatBand"};
    const int widths[] = {3000, 1500, 1500, 3000, 4500};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(back.Bands[i].key, order[i]);
        EXPECT_EQ(back.Bands[i].width, widths[i]);
        // Only the fourth band, index 3, was added with the new-row flag.
        EXPECT_EQ(back.Bands[i].newRow, i == 3);
        // Restored bands stay hidden until SetTbarWithCoolBar reads the menu.
        EXPECT_FALSE(back.Bands[i].visible);
        EXPECT_EQ(back.Bands[i].minHeight, 390);
    }
}

TEST_F(CoolBarTest, FirstBandNeverStartsARowAndMissingFlagFails) {
    ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandPosition1", std::string("1"));
    ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandKey1", std::string("FileBand"));
    // The flag is stored as set, but position 1 overrides it on reading.
    ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandNewRow1", std::string("-1"));
    older::CoolBar bar(&window_);
    EXPECT_FALSE(setting_.GetTbarSetting(bar, "App", "Settings", 1));
    ASSERT_EQ(bar.Bands.size(), 1u);
    EXPECT_FALSE(bar.Bands[0].newRow);

    // a band without its new-row flag: the restore fails with a message
    plat::ScriptedInteraction script;
    // Collects the error message in script, where the test can count it.
    plat::ScopedInteraction scoped(script);
    older::CoolBar other(&window_);
    // Asks for two bands while only the first is stored. Position and width of the second fall
    // back to their defaults, but its new-row flag has none, so the whole restore fails.
    EXPECT_TRUE(setting_.GetTbarSetting(other, "App", "Settings", 2));
    EXPECT_EQ(script.messages().size(), 1u);
}

// A stored band value that is no number of its kind fails the restore with
// one message naming the key and the value; it is never taken as 0.
TEST_F(CoolBarTest, AStoredValueThatIsNoNumberFailsTheRestore) {
    // "12x" checks that a text which merely begins with a number is refused too.
    const struct {
        const char* key;
        const char* value;
    } cases[] = {{"BandPosition1", "first"}, {"BandWidth1", "wide"}, {"BandWidth1", "12x"}, {"BandNewRow1", "maybe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The store lives through all rounds, so the four values are made valid again before one
        // is spoilt; otherwise the bad value of the round before could cause the failure.
        ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandPosition1", std::string("2"));
        ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandWidth1", std::string("3000"));
        ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandKey1", std::string("FileBand"));
        ClsKalder::SavePrivateSetting("App", "SettingsBand", "BandNewRow1", std::string("0"));
        ClsKalder::SavePrivateSetting("App", "SettingsBand", c.key, std::string(c.value));
        plat::ScriptedInteraction script;
        plat::ScopedInteraction scoped(script);
        older::CoolBar bar(&window_);
        EXPECT_TRUE(setting_.GetTbarSetting(bar, "App", "Settings", 1));
        ASSERT_EQ(script.messages().size(), 1u);
        // The message must name both key and value, so that the user can tell which setting is
        // wrong.
        EXPECT_NE(script.messages()[0].text.find(c.key), std::string::npos) << script.messages()[0].text;
        EXPECT_NE(script.messages()[0].text.find(c.value), std::string::npos) << script.messages()[0].text;
    }
}

TEST_F(CoolBarTest, WindowPlacement) {
    QMainWindow w;
    w.setGeometry(30, 40, 500, 300);
    setting_.GetFormSetting(&w, "App", "Win");  // nothing stored: maximised
    EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);

    ClsKalder::SavePrivateSetting("App", "Win2", "WindowState", std::string("0"));
    QMainWindow n;
    n.setGeometry(30, 40, 500, 300);
    setting_.SaveFormSetting(&n, "App", "Win2");
    // 500 pixels * 15 = 7500 twips.
    EXPECT_EQ(stored("Win2", "MainWidth"), "7500");
    // The window is made small first, so the size checked below must come from the store.
    n.setGeometry(0, 0, 10, 10);
    setting_.GetFormSetting(&n, "App", "Win2");
    EXPECT_EQ(n.geometry().width(), 500);
    EXPECT_EQ(n.geometry().height(), 300);
    // a stored place that is no number keeps the window's own value
    ClsKalder::SavePrivateSetting("App", "Win2", "MainWidth", std::string("wide"));
    // The unreadable width leaves the current 640 in place, while the height still comes from the
    // store: 4500 / 15 = 300. One bad value does not spoil the others.
    n.setGeometry(30, 40, 640, 300);
    setting_.GetFormSetting(&n, "App", "Win2");
    EXPECT_EQ(n.geometry().width(), 640);
    EXPECT_EQ(n.geometry().height(), 300);

    QMainWindow m;
    m.showMinimized();
    setting_.SaveFormSetting(&m, "App", "Win3");
    // No state was written for the minimised window, so an earlier placement would have been kept.
    EXPECT_EQ(stored("Win3", "WindowState"), "<none>");
}

TEST_F(CoolBarTest, ButtonsFromAListAndTheirImages) {
    QToolBar bar;
    // Pairs of key and caption, built as icon-only buttons; the caption then shows up as the tool
    // tip.
    setting_.CreateTbarButtons(&bar, {"BtnA", "Alpha", "BtnSep", "Seperator", "BtnB", "Beta"}, true);
    ASSERT_EQ(bar.actions().size(), 3);
    EXPECT_EQ(bar.actions()[0]->objectName(), "BtnA");
    EXPECT_EQ(bar.actions()[0]->toolTip(), "Alpha");
    EXPECT_TRUE(bar.actions()[1]->isSeparator());
    // No image list was set on this bar, yet the numbers are given out: 1 and 2 for the buttons, 0
    // for the separator between them.
    setting_.SetTbarImage(&bar);
    EXPECT_EQ(older::buttonImage(bar.actions()[0]), 1);
    EXPECT_EQ(older::buttonImage(bar.actions()[1]), 0);
    EXPECT_EQ(older::buttonImage(bar.actions()[2]), 2);
    setting_.TbrButtonsEnabled(&bar, false);
    EXPECT_FALSE(bar.actions()[2]->isEnabled());

    older::CoolBar cool(&window_);
    for (QAction* a : menu_) a->setChecked(false);
    cool.Visible = true;
    // 4 is the last index of the five menu actions. With none checked the cool bar is hidden.
    setting_.CoolBarVisible(cool, menu_, 4);
    EXPECT_FALSE(cool.Visible);
    // A single checked entry is enough to show it again.
    menu_[2]->setChecked(true);
    setting_.CoolBarVisible(cool, menu_, 4);
    EXPECT_TRUE(cool.Visible);
}

}  // namespace
