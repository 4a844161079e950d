// The tray window: menu, the window that stands in for a missing tray, the
// timer that carries out a menu choice.
#include <unistd.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <filesystem>
#include <fstream>

#include "common/core/cls_kalder.h"
#include "launcher/group/bas_vorna_group.h"
#include "launcher/tray/frm_vorna_group.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/settings_store.h"

using namespace launcher;
namespace fs = std::filesystem;

namespace {

// Timers and posted events run only while events are processed, so the wait pumps the loop itself
// instead of sleeping. The limit is looked at between passes; a handler that takes long can
// overrun it.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that came true in the last pass counts
    // although the time is up.
    return done();
}

// Each test gets a group and a loaded tray window of its own, with settings in memory, messages
// collected by ui_ and the end of the process turned into a counter. group_ is declared before
// tray_ and so outlives it: the window works on this very group and clears its hooks there when it
// goes.
class TrayWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "tray_test";
        static char* argv[] = {arg0, nullptr};
        // One application serves the whole suite and is not deleted. QApplication refers to argc
        // and argv for as long as it lives, so they are static.
        if (!QApplication::instance()) new QApplication(argc, argv);
        QApplication::setLayoutDirection(Qt::RightToLeft);  // as the launcher runs
        // Only the "solver" stands: a program that ends at once.
        plat::automation::ServerRegistry::registerClass("ClsSolverExe", "/bin/true");
        // No program stands behind these names, so items 1 to 4 are expected disabled while item 5
        // stays enabled.
        for (const char* cls : {"ClsDataExe", "ClsGraphicExe", "ClsListExe", "ClsSectionExe"})
            plat::automation::ServerRegistry::registerClass(cls, "vorna-not-built-yet");
    }
    // Folder and store are in place before the window is built. The process id and the test's name
    // keep runs side by side out of each other's folder.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("launcher_tray_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        plat::setUserSettingsFolder(dir_.string() + "/");
        plat::setSettingsStore(&store_);
        group_.EndProcess = [this] { ++ended_; };
        tray_ = std::make_unique<FrmVORNAGroup>(group_);
        tray_->Form_Load();
    }
    // The window goes first, while the group, the store and the folder still stand. The store is a
    // member of the fixture, so the global pointer to it is taken back before the fixture is
    // destroyed.
    void TearDown() override {
        tray_.reset();
        plat::setSettingsStore(nullptr);
        plat::setUserSettingsFolder("");
        fs::remove_all(dir_);
    }
    fs::path dir_;
    plat::MemorySettingsStore store_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    BasVORNAGroup group_;
    std::unique_ptr<FrmVORNAGroup> tray_;
    int ended_ = 0;
};

TEST_F(TrayWindow, TheMenuHasItsItemsInOrderAndProgramsThatDoNotStandAreNotAvailable) {
    QStringList texts;
    for (QAction* a : tray_->mnuVORNA->actions()) texts << (a->isSeparator() ? QString("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات", "-",
                                  "إعاد&ة تعيين شريط الأدوات", "-", "ا&غلاق"}));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(tray_->mnuVORNAProg[static_cast<size_t>(i)]->isEnabled()) << i;
        EXPECT_FALSE(tray_->mnuVORNAProg[static_cast<size_t>(i)]->toolTip().isEmpty()) << i;
    }
    EXPECT_TRUE(tray_->mnuVORNAProg[5]->isEnabled());
    EXPECT_EQ(tray_->mnuVORNA->layoutDirection(), Qt::RightToLeft);
    // Offscreen there is no notification area: the window with the same menu stands in.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        ASSERT_NE(tray_->menuWindow, nullptr);
        EXPECT_TRUE(tray_->menuWindow->isVisible());
        EXPECT_EQ(tray_->menuWindow->layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(tray_->menuWindow->windowTitle(), "VORNA 9.0");
        // Always on top, it keeps clear of where a maximised right-to-left program
        // has its menus and bars (the top, from the right): the bottom left corner.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = tray_->menuWindow->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y();
        // placeInWorkArea aims at 8 pixels from the left and bottom edges; the bound of 20 leaves
        // some room.
        EXPECT_LT(frame.left() - area.left(), 20);
        EXPECT_LT(area.bottom() - frame.bottom(), 20);
        EXPECT_GT(frame.top() - area.top(), 100) << "below the menu bar and the tool bars";
        // a frame that grows after the show (a window manager's title bar) stays inside
        tray_->menuWindow->setFixedHeight(tray_->menuWindow->height() + 60);
        // The resize posts a new placement through a zero timer, which needs the event loop to
        // run. With 60 pixels more in height the top has to move up by 60 for the bottom edge to
        // stay.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        const QRect grown = tray_->menuWindow->frameGeometry();
        EXPECT_TRUE(area.contains(grown)) << grown.x() << "," << grown.y() << " " << grown.width() << "x" << grown.height();
        EXPECT_LT(area.bottom() - grown.bottom(), 20);
        // closeEvent refuses the close and minimises; Qt still counts a minimised window as
        // visible.
        tray_->menuWindow->close();
        EXPECT_TRUE(tray_->menuWindow->isVisible()) << "it stays available";
    }
    group_.CheckProgramItem(5, true);
    EXPECT_TRUE(tray_->mnuVORNAProg[5]->isChecked());

    // The pop-up menu as the user sees it (saved for a look when asked).
    tray_->mnuVORNA->popup(QPoint(400, 300));
    QCoreApplication::processEvents();
    const QImage menu = tray_->mnuVORNA->grab().toImage();
    EXPECT_GT(menu.height(), 5 * 15);
    if (!qEnvironmentVariableIsEmpty("VORNA_SCREENSHOT_DIR")) {
        menu.save(qEnvironmentVariable("VORNA_SCREENSHOT_DIR") + "/launcher_menu.png");
        if (tray_->menuWindow) {
            tray_->menuWindow->grab().save(qEnvironmentVariable("VORNA_SCREENSHOT_DIR") + "/launcher_window.png");
            for (QMenu* m : tray_->menuWindow->findChildren<QMenu*>()) {
                m->popup(QPoint(600, 300));
                QCoreApplication::processEvents();
                m->grab().save(qEnvironmentVariable("VORNA_SCREENSHOT_DIR") + "/launcher_window_menu.png");
                m->hide();
            }
        }
    }
    tray_->mnuVORNA->hide();
}

// All three ways in return on "Wait" before they touch the timer or its tag, so the choice is
// dropped, not kept for later. No events are processed between a trigger and its checks, so a
// timer that was started is still active when looked at.
TEST_F(TrayWindow, ChoicesDuringStartUpAreIgnored) {
    group_.SetTrayTag("Wait");
    tray_->mnuVORNAProg[5]->trigger();
    tray_->mnuClose->trigger();
    tray_->iconActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(tray_->Timer1.isActive());
    EXPECT_TRUE(tray_->Timer1Tag.isEmpty());
    group_.SetTrayTag("");
    tray_->mnuVORNAProg[5]->trigger();
    EXPECT_TRUE(tray_->Timer1.isActive());
    EXPECT_EQ(tray_->Timer1Tag, "5");
}

TEST_F(TrayWindow, ResettingTheLayoutsDeletesTheFilesWithoutAMessage) {
    for (const char* name : {"MDIData.xml", "SDIData.xml", "MDISection.xml"})
        std::ofstream(dir_ / name) << "<Layout>\n</Layout>";
    std::ofstream(dir_ / "other.xml") << "x";
    tray_->mnuRestToolbar->trigger();
    EXPECT_EQ(tray_->Timer1Tag, "-1");
    // The handler stops the timer before it deletes anything, but waitFor looks again only after
    // processEvents has returned, so the reset is finished by then.
    ASSERT_TRUE(waitFor([&] { return !tray_->Timer1.isActive(); }));
    for (const char* name : {"MDIData.xml", "SDIData.xml", "MDISection.xml"}) EXPECT_FALSE(fs::exists(dir_ / name));
    EXPECT_TRUE(fs::exists(dir_ / "other.xml"));
    EXPECT_TRUE(ui_.messages().empty()) << "RestToolBar on no program is ignored";
    EXPECT_TRUE(tray_->Timer1Tag.isEmpty());
}

// The chosen index equals CurrentProgram, so the timer takes the FocusProgram branch and not
// SwitchProgram. The registered program ends at once, and the message is expected to name it.
TEST_F(TrayWindow, ChoosingTheShownProgramThatCannotStartIsReported) {
    group_.CurrentProgram = 5;
    tray_->iconActivated(QSystemTrayIcon::Trigger);  // a left click on the icon
    ASSERT_TRUE(waitFor([&] { return !ui_.messages().empty(); }));
    EXPECT_NE(ui_.messages()[0].text.find("true"), std::string::npos) << ui_.messages()[0].text;
    EXPECT_EQ(group_.Servers[5], nullptr);
    EXPECT_FALSE(tray_->Timer1.isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone after the failure";
}

// The close choice travels as tag "0" through the timer to CloseGroup. The null pointers at the
// end show that the group reached removeIcon through its RemoveTrayIcon hook while the window
// itself still exists.
TEST_F(TrayWindow, CloseSavesTheShownProgramAndEndsTheGroup) {
    group_.CurrentProgram = 3;
    tray_->mnuClose->trigger();
    ASSERT_TRUE(waitFor([&] { return ended_ == 1; }));
    EXPECT_EQ(ClsKalder::GetPrivateSettingText(kAppTitle, "Settings", "Last Program", ""), "3");
    EXPECT_EQ(tray_->menuWindow, nullptr);
    EXPECT_EQ(tray_->trayIcon, nullptr);
}

}  // namespace
