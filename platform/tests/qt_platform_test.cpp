/*
 * Drives the Qt side of the platform layer through real widgets and files: message boxes, status
 * text, the wait window and the settings store. The modal boxes block their caller, so a timer is
 * armed first, and it inspects and clicks the box from inside the box's own event loop, leaving
 * its findings in the test's locals. Tests that go through the free functions msgBox() and
 * settingsStore() first put their own object behind them, while the others call QtInteraction or
 * QtSettingsStore directly. Global state such as the display name and the installed store is put
 * back at the end of the test that changed it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "platform/core/interaction.h"
#include "platform/core/settings_store.h"
#include "platform/core/vb_error.h"
#include "platform/qt/qt_interaction.h"
#include "platform/qt/qt_settings_store.h"

using namespace plat;

namespace {

// Widgets need one QApplication per process, so the suite creates it once before its first test
// and only if none exists. It is kept for the rest of the process; argc and argv are static
// because QApplication refers to them for its whole life.
class QtPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "qt_platform_test";
            static char* argv[] = {name, nullptr};
            app_ = new QApplication(argc, argv);
        }
    }
    static QApplication* app_;
};
QApplication* QtPlatformTest::app_ = nullptr;

// Runs `act` on the message box once it is shown (from the event loop of exec()).
void whenMessageBoxShown(const std::function<void(QMessageBox&)>& act) {
    // Must be called before the blocking call that opens the box. The timer lives on the heap
    // because this function returns long before the box appears, and it polls every 5 ms until a
    // modal QMessageBox is active.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Stopped before act runs, so that an event loop turning inside act cannot fire it a
            // second time. deleteLater() is used because the timer is still emitting its signal
            // here.
            timer->stop();
            timer->deleteLater();
            // act usually holds references to the test's locals, so the box has to be answered
            // before the calling test leaves their scope.
            act(*box);
        }
    });
    timer->start();
}

TEST_F(QtPlatformTest, MessageBoxShowsTheStyleAndReturnsTheClickedButton) {
    // The second argument is the default direction. It is false here, so the right-to-left layout
    // expected below can come only from vbMsgBoxRtlReading in the style.
    QtInteraction ui(nullptr, false);
    // msgBox() takes no interaction object; the guard makes ui the one it reaches. Declared after
    // ui, it is destroyed first, so ui is never left installed once it is gone.
    ScopedInteraction guard(ui);
    ui.setButtonText(vbYes, QString::fromUtf8("نعم"));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, title, yesText;
    Qt::LayoutDirection dir = Qt::LeftToRight;
    int buttons = 0;
    // Everything is copied out while the box is open, because msgBox() returns only the button's
    // number and the box is not reachable afterwards.
    whenMessageBoxShown([&](QMessageBox& box) {
        icon = box.icon();
        text = box.text();
        title = box.windowTitle();
        dir = box.layoutDirection();
        buttons = static_cast<int>(box.buttons().size());
        // vbDefaultButton2 counts from one over Yes, No, Cancel, so the default is No, although
        // Yes is the button clicked.
        EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
        yesText = box.button(QMessageBox::Yes)->text();
        box.button(QMessageBox::Yes)->click();
    });
    const int r = msgBox("هل تريد حفظ البيانات؟", vbYesNoCancel + vbQuestion + vbDefaultButton2 + vbMsgBoxRtlReading,
                         "حفظ");
    EXPECT_EQ(r, vbYes);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(text, QString::fromUtf8("هل تريد حفظ البيانات؟"));
    EXPECT_EQ(title, QString::fromUtf8("حفظ"));
    EXPECT_EQ(dir, Qt::RightToLeft);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(yesText, QString::fromUtf8("نعم"));
}

TEST_F(QtPlatformTest, EscapeAndDefaultsOfMessageBoxes) {
    struct Case {
        int style;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press;
        int result;
    };
    // Each row pairs a button set and icon flag with the expected Qt icon, the button to press and
    // the result. Rows without an icon flag must show no icon.
    const Case cases[] = {
        {vbOKOnly + vbInformation, QMessageBox::Information, QMessageBox::Ok, vbOK},
        {vbOKCancel + vbExclamation, QMessageBox::Warning, QMessageBox::Cancel, vbCancel},
        {vbAbortRetryIgnore + vbCritical, QMessageBox::Critical, QMessageBox::Ignore, vbIgnore},
        {vbRetryCancel, QMessageBox::NoIcon, QMessageBox::Retry, vbRetry},
        {vbYesNo, QMessageBox::NoIcon, QMessageBox::No, vbNo},
    };
    // Here the default direction is right to left and no style carries the reading flag, so the
    // direction checked below comes from this argument alone.
    QtInteraction ui(nullptr, true);
    for (const auto& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::LayoutDirection dir = Qt::LeftToRight;
        // The hook and the timer do separate jobs: the hook only records the box's look, the timer
        // then clicks so that message() can return.
        ui.setMessageBoxHook([&](QMessageBox& box) { icon = box.icon(); dir = box.layoutDirection(); });
        whenMessageBoxShown([&](QMessageBox& box) { box.button(c.press)->click(); });
        MessageRequest req;
        req.text = "x";
        req.style = c.style;
        EXPECT_EQ(ui.message(req), c.result) << c.style;
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(dir, Qt::RightToLeft);  // the default of the Arabic programs
    }
    // The last hook still refers to icon and dir of a finished loop round; it has to go before
    // another box is opened.
    ui.setMessageBoxHook({});
    // Closing a question with Esc gives Cancel.
    whenMessageBoxShown([](QMessageBox& box) { box.reject(); });
    MessageRequest req;
    req.style = vbYesNoCancel;
    EXPECT_EQ(ui.message(req), vbCancel);
    // Builds the box without showing it, so no timer is needed. The style names no default button,
    // so the first one, Yes, is the default.
    auto box = QtInteraction::createMessageBox(req, false);
    EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Yes));
}

// A message's sentences and its project path on lines of their own, whichever
// break the message uses ("\r" alone, "\r\n" or "\n"), in either direction.
TEST_F(QtPlatformTest, MessageLinesBreakAtEveryKindOfLineBreak) {
    // The box is only built and never shown, so its text can be examined without running an event
    // loop.
    for (bool rightToLeft : {false, true})
        for (const char* br : {"\r", "\r\n", "\n", "\r\r"}) {
            SCOPED_TRACE(std::string(rightToLeft ? "rtl " : "ltr ") + (br[1] ? "two" : br[0] == '\r' ? "cr" : "lf"));
            MessageRequest req;
            req.text = std::string("لا يمكن تنفيذ الخطوة") + br + "'/data/RAFT.PO1'" + br + "نفذ الخطوات بالترتيب";
            auto box = QtInteraction::createMessageBox(req, rightToLeft);
            const QString shown = box->text();
            EXPECT_FALSE(shown.contains(QChar('\r')));
            const int lines = shown.split(QChar('\n')).size();
            // Three texts joined by two breaks give 3 lines, and "\r\n" must count as one break to
            // get there. "\r\r" is two breaks each time, so two blank lines come on top: 3 + 2 =
            // 5.
            EXPECT_EQ(lines, std::string(br) == "\r\r" ? 5 : 3) << shown.toStdString();
        }
}

TEST_F(QtPlatformTest, StatusTextGoesToStatusBarOrCallback) {
    QMainWindow w;
    QtInteraction ui(&w);
    ui.setStatusBar(w.statusBar());
    ui.setStatusText("قراءة الملف");
    EXPECT_EQ(w.statusBar()->currentMessage(), QString::fromUtf8("قراءة الملف"));
    // An empty text clears the bar rather than leaving the previous message standing.
    ui.setStatusText("");
    EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
    std::string seen;
    // The status bar is still set at this point, yet the callback must receive the text.
    ui.setStatusCallback([&](const std::string& t) { seen = t; });
    ui.setStatusText("saving");
    EXPECT_EQ(seen, "saving");
}

TEST_F(QtPlatformTest, WaitWindowProgressAndCancel) {
    QtInteraction ui;
    ui.beginWait("Solver", "Assembling", 100);
    FrmWaitMessage* w = ui.waitDialog();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(w->windowTitle(), "Solver");
    EXPECT_EQ(w->lblPlaeseWaite->text(), QString::fromUtf8("من فضلك انتظر!"));
    ui.setWaitProgress(40, "Solving");
    EXPECT_EQ(w->PrB->value(), 40);
    EXPECT_EQ(w->Lblmessage->text(), "Solving");
    EXPECT_FALSE(ui.waitCancelled());
    // click() emits its signal synchronously, so the cancelled state can be read on the next line
    // without running the event loop.
    w->CmdCancel->click();  // the user presses Cancel
    EXPECT_TRUE(ui.waitCancelled());
    ui.endWait();
    // Once the wait has ended there is no dialog to reach, so w must not be used beyond this
    // point.
    EXPECT_EQ(ui.waitDialog(), nullptr);
    ui.processEvents();
    // A new wait window starts uncancelled; no maximum hides the bar.
    ui.setWaitModality(Qt::NonModal);
    // Modality and cancel text are set while no window is open and must take effect in the one
    // that beginWait() creates next.
    ui.setWaitCancelText(QString::fromUtf8("إلغاء"));
    ui.beginWait("Data", "Reading", 0);
    EXPECT_FALSE(ui.waitDialog()->isModal());
    EXPECT_FALSE(ui.waitCancelled());
    EXPECT_TRUE(ui.waitDialog()->PrB->isHidden());
    EXPECT_EQ(ui.waitDialog()->CmdCancel->text(), QString::fromUtf8("إلغاء"));
    ui.endWait();
}

// Every wait window is titled and reads "من فضلك انتظر!" once, below its
// message line, whether the caller's text carries that line or not; a message
// of several lines makes the window taller, the please-wait line below it.
TEST_F(QtPlatformTest, WaitWindowTitledWithItsPleaseWaitLine) {
    // This name is the title to fall back on: the row with an empty title expects "VORNA-Test". It
    // is global to the application, so the test clears it again at its end.
    QGuiApplication::setApplicationDisplayName("VORNA-Test");
    const QString wait = QString::fromUtf8("من فضلك انتظر!");
    // Each row holds the title and text passed in, then the title and message line expected. The
    // please-wait line is taken out of the text wherever it stands, with the blank lines around
    // it: in the last row it comes first, between "\r\n" breaks, and only the printing message
    // remains.
    const struct {
        const char* title;
        const char* text;
        const char* shownTitle;
        const char* message;
    } cases[] = {
        {"خواص التربة", "vornaboringqe9", "خواص التربة", "vornaboringqe9"},
        {"VORNA-إصدار 9", "", "VORNA-إصدار 9", ""},
        {"", "ضغط مشروع 'A'", "VORNA-Test", "ضغط مشروع 'A'"},
        {"تنعيم الشبكة", "من فضلك انتظر!", "تنعيم الشبكة", ""},
        {"تدقيق الشبكة", "تدقيق العناصر\nمن فضلك انتظر!", "تدقيق الشبكة", "تدقيق العناصر"},
        {"طباعة", "\r\nمن فضلك انتظر!\r\n\r\nجاري طباعة !\r\n", "طباعة", "جاري طباعة !"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QtInteraction ui(nullptr, false);
        ui.beginWait(c.title, c.text, 0);
        FrmWaitMessage* w = ui.waitDialog();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.shownTitle));
        EXPECT_EQ(w->Lblmessage->text(), QString::fromUtf8(c.message));
        EXPECT_EQ(w->lblPlaeseWaite->text(), wait);
        EXPECT_FALSE(w->Lblmessage->text().contains(wait));
        EXPECT_GT(w->lblPlaeseWaite->y(), w->Lblmessage->y());
        ui.endWait();
    }
    QtInteraction ui(nullptr, false);
    ui.beginWait("T", "one", 10);
    FrmWaitMessage* w = ui.waitDialog();
    // Measured with a one-line message, as the baseline for both the growth to three lines and the
    // return to one.
    const int height = w->height(), below = w->lblPlaeseWaite->y();
    ui.setWaitProgress(3, "one\ntwo\nthree");
    EXPECT_GT(w->height(), height);
    EXPECT_GE(w->lblPlaeseWaite->y(), w->Lblmessage->geometry().bottom());
    EXPECT_GT(w->lblPlaeseWaite->y(), below);
    EXPECT_EQ(w->PrB->value(), 3);
    // Back to one line: height and position must equal the baseline exactly, so the window does
    // not keep growing over a long run of messages.
    ui.setWaitProgress(4, "one");
    EXPECT_EQ(w->height(), height);
    EXPECT_EQ(w->lblPlaeseWaite->y(), below);
    ui.endWait();
    QGuiApplication::setApplicationDisplayName({});
}

TEST_F(QtPlatformTest, QtSettingsStoreKeepsValuesPerApplication) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // This store is destroyed at the end of the block, so the values read further down have to
        // come from what it left in the folder, not from its memory.
        QtSettingsStore s(dir.path());
        EXPECT_FALSE(s.get("VORNA Data", "Recent Files", "File1"));
        s.save("VORNA Data", "Recent Files", "File1", "/p/مشروع.PO1");
        s.save("VORNA Data", "Recent Files", "File2", "/p/b.PO1");
        s.save("VORNA Data", "Settings", "Bar", "1");
        s.save("VORNA Graphic", "Recent Files", "File1", "other");
    }
    // install() also makes the new store the one that settingsStore() returns, which the next line
    // checks by address.
    QtSettingsStore& s = QtSettingsStore::install(dir.path());
    EXPECT_EQ(&settingsStore(), &s);
    EXPECT_EQ(*settingsStore().get("VORNA Data", "Recent Files", "File1"), "/p/مشروع.PO1");
    EXPECT_EQ(s.keys("VORNA Data", "Recent Files"), (std::vector<std::string>{"File1", "File2"}));
    s.remove("VORNA Data", "Recent Files", "File1");
    EXPECT_FALSE(s.get("VORNA Data", "Recent Files", "File1"));
    // An empty key removes the whole section. The "Settings" section and the other application's
    // equally named "Recent Files" must survive, as the checks below confirm.
    s.remove("VORNA Data", "Recent Files", "");
    EXPECT_TRUE(s.keys("VORNA Data", "Recent Files").empty());
    EXPECT_EQ(*s.get("VORNA Data", "Settings", "Bar"), "1");
    EXPECT_EQ(*s.get("VORNA Graphic", "Recent Files", "File1"), "other");
    s.save("VORNA Data", "Window", "MainLeft", "10");
    // Application, section and key are matched without regard to case. Saving as "MAINLEFT"
    // therefore overwrites the existing value, and the key keeps its first spelling, "MainLeft",
    // instead of appearing twice.
    EXPECT_EQ(*s.get("vorna data", "WINDOW", "mainleft"), "10");
    s.save("vorna DATA", "window", "MAINLEFT", "20");
    EXPECT_EQ(s.keys("VORNA Data", "Window"), (std::vector<std::string>{"MainLeft"}));
    EXPECT_EQ(*s.get("VORNA Data", "Window", "MainLeft"), "20");
    s.remove("VORNA DATA", "WINDOW", "");
    EXPECT_FALSE(s.get("VORNA Data", "Window", "MainLeft"));
    // The installed store works on dir, which is deleted when this test ends, so it must not stay
    // behind for later tests.
    setSettingsStore(nullptr);
}

// A settings file that cannot be written: the save is raised, naming the file,
// and a later read finds the value as it was.
TEST_F(QtPlatformTest, QtSettingsStoreRaisesAFailedSave) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtSettingsStore s(dir.path());
    // A first successful save creates the file; the removal below asserts that it exists under the
    // application's name plus ".ini".
    s.save("VORNA Data", "Recent Files", "File1", "/p/a.PO1");
    // the file's place taken by a folder: not writable, whoever runs the test
    const QString file = QDir(dir.path()).filePath("VORNA Data.ini");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    // The error must be raised whichever section is written, so several are tried, not just the
    // one already stored.
    for (const char* section : {"Recent Files", "Settings", "Page Margine", "Device Mode"}) {
        // Caught by hand rather than with EXPECT_THROW because the error's number and text are
        // checked too. ADD_FAILURE() is reached only if save() returns normally.
        try {
            s.save("VORNA Data", section, "File1", "/p/b.PO1");
            ADD_FAILURE() << section << ": a failed save passed as done";
        } catch (const VbError& e) {
            EXPECT_EQ(e.number(), kErrPathFileAccess);
            EXPECT_NE(e.detail().find("VORNA Data.ini"), std::string::npos) << e.detail();
            EXPECT_NE(e.detail().find("تعذر حفظ الإعدادات"), std::string::npos) << e.detail();
        }
    }
    // Removing a key changes the file as well, so it has to fail in the same way as saving.
    EXPECT_THROW(s.remove("VORNA Data", "Recent Files", "File1"), VbError);
}

}  // namespace

// A right-to-left message shows its buttons in Arabic and wraps a long path instead of
// cutting it off at the box's edge.
TEST_F(QtPlatformTest, RightToLeftMessageHasArabicButtonsAndWrapsLongPaths) {
    QtInteraction ui(nullptr, true);
    ScopedInteraction guard(ui);
    std::string path = "/root";
    // Twelve folders make a path of 295 characters without a single space, so wrapping at spaces
    // alone could not break it.
    for (int i = 0; i < 12; ++i) path += "/folder_of_the_project_" + std::to_string(i);
    QString okText, cancelText;
    int labelWidth = 0;
    bool wholePath = false, fits = false;
    whenMessageBoxShown([&](QMessageBox& box) {
        okText = box.button(QMessageBox::Ok)->text();
        cancelText = box.button(QMessageBox::Cancel)->text();
        // Lays the box out at its preferred size, so that the label widths read below are final.
        box.adjustSize();
        // The name Qt gives a message box's text label. If no such label were found, the preset
        // values would stay and the checks after msgBox() would fail.
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            labelWidth = label->width();
            // The longest unbreakable run fits the label: nothing is cut off.
            fits = label->minimumSizeHint().width() <= label->width();
            // The path as it stands: no break marks inserted into it.
            wholePath = label->text().contains(QString::fromStdString(path)) && !label->text().contains(QChar(0x200B));
        }
        box.button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(msgBox("ملف '" + path + "' غير موجود!", vbOKCancel + vbExclamation, "خطأ"), vbCancel);
    EXPECT_EQ(okText, QString::fromUtf8("موافق"));
    EXPECT_EQ(cancelText, QString::fromUtf8("إلغاء"));
    EXPECT_TRUE(wholePath);
    EXPECT_TRUE(fits);
    EXPECT_GT(labelWidth, 0);
    // An upper bound, so that a box merely widened to hold the path on one line does not pass.
    EXPECT_LT(labelWidth, 800);
}

// A message shorter than the wrapping width is shown whole on one line, however short
// its title.
TEST_F(QtPlatformTest, ShortMessageIsShownWhole) {
    QtInteraction ui(nullptr, true);
    ScopedInteraction guard(ui);
    int labelWidth = 0, textWidth = 0;
    whenMessageBoxShown([&](QMessageBox& box) {
        if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // Read without adjustSize(), so this is the width the user gets. sizeHint() is the
            // width the label asks for; a smaller actual width would wrap or cut the text.
            labelWidth = label->width();
            textWidth = label->sizeHint().width();
        }
        box.button(QMessageBox::Ok)->click();
    });
    msgBox("ملف '/root/.config/VORNA/Preferen.dat' غير موجود!", vbOKOnly + vbExclamation, "خطأ");
    // Guards the comparison below, which would also hold if the label were not found and both
    // widths stayed 0.
    EXPECT_GT(textWidth, 0);
    EXPECT_GE(labelWidth, textWidth);
}
