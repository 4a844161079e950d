// Splash window and picture loading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "analysis/services/vorna_class.h"
#include "analysis/splash/frm_splash.h"
#include "platform/core/interaction.h"

namespace fs = std::filesystem;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "splash_test";
    static char* argv[] = {name, nullptr};
    // Kept until the process ends: destroying it after the tests' statics crashes.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

TEST(SplashLayout, TitleFrameWidensForLongPlatformText) {
    // The text starts at 720 + 2000 + 80 = 2800. The frame keeps its width 4215 as long as the
    // text ends at 4050 or before; beyond that it becomes the end plus 150.
    EXPECT_EQ(splashFrameWidth(720, 2000, 900), 4215);   // ends at 3700
    EXPECT_EQ(splashFrameWidth(720, 2000, 1250), 4215);  // ends at 4050 exactly
    EXPECT_EQ(splashFrameWidth(720, 2000, 1500), 4450);  // 2800 + 1500 + 150
}

TEST(SplashLayout, RemainingWait) {
    // The wait is 3001 minus the elapsed milliseconds and never below 0: 500 leaves 2501, and 5000
    // gives 0, not -1999.
    EXPECT_EQ(splashRemainingMs(500), 2501);
    EXPECT_EQ(splashRemainingMs(3000), 1);
    EXPECT_EQ(splashRemainingMs(3001), 0);
    EXPECT_EQ(splashRemainingMs(5000), 0);
}

TEST(SplashWindow, TextsAndTitleFrame) {
    app();
    FrmSplash splash;
    EXPECT_EQ(splash.lblProductName->text(), "VORNA");
    EXPECT_EQ(splash.lblVersion->text(), QString::fromUtf8("النسخة القياسية، الإصدار 9.0"));
    EXPECT_EQ(splash.Label3->text(), QString::fromUtf8("تحديد"));
    splash.setPlatformName(QString::fromUtf8("- حسابات"));
    // Only a comparison is possible here, since the measured text width depends on the fonts of
    // the machine.
    const int shortWidth = splash.Frame1->width();
    splash.setPlatformName(QString(60, QChar('W')));
    EXPECT_GT(splash.Frame1->width(), shortWidth);
    EXPECT_EQ(splash.lblPlatform->text(), QString(60, QChar('W')));
}

TEST(SplashWindow, KeyClosesAtOnce) {
    app();
    installSplashWindow();
    VORNAClass::ShowSplash(QString::fromUtf8("- معطيات").toStdString());
    FrmSplash* splash = currentSplash();
    // Stops the test here, because the lines below use the pointer.
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    // The key press is delivered directly to the window, so its effect can be checked on the next
    // line without waiting.
    QTest::keyClick(splash, Qt::Key_Space);
    EXPECT_FALSE(splash->isVisible());
    VORNAClass::EndSplash();  // already closed by the user: no wait
    QCoreApplication::processEvents();
    // Both hooks are static; left set, they would open real windows in whatever runs later in this
    // process.
    VORNAClass::ShowSplashHook = nullptr;
    VORNAClass::EndSplashHook = nullptr;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        app();
        dir_ = fs::temp_directory_path() /
               (std::string("splash_picture_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Takes the message boxes in place of the user, so a test can count them and does not block.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope_{ui_};
    fs::path dir_;
};

TEST_F(PictureTest, MissingFileDisablesControl) {
    QLabel label;
    const std::string path = (dir_ / "none.bmp").string();
    GetPictureFromFile(&label, path);
    EXPECT_FALSE(label.isEnabled());
    EXPECT_EQ(label.text().toStdString(), "ملف '" + path + "' غير موجود!");
    // A missing file is reported in the label's own text and by disabling it, without a message
    // box; a damaged file does raise one.
    EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(PictureTest, LoadsPictureOrReportsDamage) {
    QPixmap pm(8, 6);
    pm.fill(Qt::red);
    const std::string good = (dir_ / "p.png").string();
    ASSERT_TRUE(pm.save(QString::fromStdString(good)));
    QLabel label;
    GetPictureFromFile(&label, good);
    // The picture keeps its own size of 8 by 6; it is not scaled to the label.
    EXPECT_EQ(label.pixmap().size(), QSize(8, 6));

    const std::string bad = (dir_ / "bad.png").string();
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // picture is read.
    std::ofstream(bad) << "not a picture";
    QLabel other;
    GetPictureFromFile(&other, bad);
    EXPECT_TRUE(other.pixmap().isNull());
    ASSERT_EQ(ui_.messages().size(), 1u);
    EXPECT_EQ(ui_.messages()[0].title, "خطأ");
}

}  // namespace
