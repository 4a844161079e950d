// The splash of a stand-alone start: its texts and its minimum display time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

#include "boring_lib/core/pelora_class.h"
#include "boring_lib/splash/frm_pelora_splash.h"

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // kept until the process ends
    return *a;
}

// Runs the real hooks from start to end, so the test lasts over three seconds.
TEST(PeloraSplash, ShowsTheTextsAndEndSplashHoldsForItsMinimumTime) {
    app();
    // Installs the hooks that ShowSplash needs, after app() has created the application the window
    // depends on.
    installPeloraSplash();
    PELORAClass::ShowSplash("VORNA-جسات");
    FrmPeloraSplash* s = currentPeloraSplash();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->lblProductName->text(), QString::fromUtf8("VORNA-جسات"));
    EXPECT_EQ(s->lblStandard->text(), QString::fromUtf8("طبقا للمواصفات الألمانية DIN 4023"));
    EXPECT_EQ(s->lblVersion->text(), QString::fromUtf8("إصدار 9"));
    EXPECT_EQ(s->layoutDirection(), Qt::RightToLeft);
    QElapsedTimer t;
    t.start();
    PELORAClass::EndSplash();
    // Strictly greater, since the wait loop goes on while the elapsed time still equals the limit.
    EXPECT_GT(t.elapsed(), kPeloraSplashWaitMs);
    QApplication::processEvents();
    // Closing hides the window at once but may delete it later, so a null pointer and a hidden
    // window both pass.
    EXPECT_TRUE(!currentPeloraSplash() || !currentPeloraSplash()->isVisible());
}

}  // namespace

