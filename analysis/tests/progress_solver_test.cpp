// The solver's progress window layout, times, small numbers and dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace {

// Builds the application on the first call and hands back the same object afterwards, since Qt
// allows one QApplication per process. It is never deleted. argc and argv are static because
// QApplication keeps referring to them for as long as it lives.
QApplication& app() {
    static int argc = 1;
    static char name[] = "progress_solver_test";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Call this before the function that opens the dialog: that function blocks in the dialog's own
// event loop, and the zero timer fires from inside that loop. act has to close the dialog, or the
// blocking call does not return.
template <typename D>
void whenShown(std::function<void(D*)> act) {
    // act is captured by copy because whenShown has returned long before the timer fires.
    QTimer::singleShot(0, [act] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) return act(d);
        ADD_FAILURE() << "dialog not shown";
    });
}

// Screen width in pixels. The layout checks below multiply it by 15 to compare it with sizes such
// as 5850, which stands for 5850 / 15 = 390 pixels.
int screenWidthPx() { return QGuiApplication::primaryScreen()->geometry().width(); }

class SolverClassTest : public ::testing::Test {
protected:
    // Widgets can't be constructed before a QApplication exists, so it is created ahead of each
    // test body.
    void SetUp() override { app(); }
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    // Declared after ui_, so it is destroyed first and does not outlive the object it refers to.
    plat::ScopedInteraction scope_{ui_};
};

TEST_F(SolverClassTest, SmallNumbersAndElapsedTimes) {
    // Values below 1, negatives included, get eleven decimals; from 1 upwards the short form with
    // seven significant digits applies, so 12345678 turns into 1.234568E+07.
    const std::vector<std::pair<float, std::string>> numbers = {
        {0.5f, "0.50000000000"}, {1.0f, "1"}, {-2.0f, "-2.00000000000"},
        {2.5f, "2.5"},           {12345678.0f, "1.234568E+07"}, {0.0001f, "0.00010000000"},
    };
    for (const auto& [z, expected] : numbers) {
        std::string text;
        VORNASolverClass::FormatSmallNo(z, text);
        EXPECT_EQ(text, expected) << z;
    }
    // 3725.6 s is 1 h, 2 min and 5.6 s; the fraction is cut off, not rounded, as the 0.9 s on the
    // next line confirms.
    EXPECT_EQ(VORNASolverClass::GetElapsedTime(0.0f, 3725.6f), "01:02:05");
    EXPECT_EQ(VORNASolverClass::GetElapsedTime(100.0f, 100.9f), "00:00:00");
    // An end smaller than the start counts as the next day: 10 s up to midnight plus 10 s after it
    // give 20 s.
    EXPECT_EQ(VORNASolverClass::GetElapsedTime(86390.0f, 10.0f), "00:00:20");  // across midnight
}

TEST_F(SolverClassTest, StepLayoutIsMirroredAndWidenedForLongTexts) {
    struct Case {
        const char* name;
        QString caption;
        bool widened;
    };
    // The cases cover the three outcomes for the width: fixed, grown to fit the label, and grown
    // but capped by the screen.
    const std::vector<Case> cases = {
        {"short", "Band matrix", false},
        {"wide", QString(60, QChar(u'x')), true},
        {"wider than the screen", QString(2000, QChar(u'x')), true},
    };
    for (const auto& c : cases) {
        // A new window for each case, so a width grown for one caption can't carry over to the
        // next.
        FrmSolverProgress w;
        VORNASolverClass::FormLoadSetting(&w, "Solver", "start");
        EXPECT_EQ(w.windowTitle(), "Solver");
        EXPECT_EQ(w.LblFlashing->text(), QString::fromUtf8("من فضلك انتظر!"));
        EXPECT_EQ(w.cmdOK->text(), QString::fromUtf8("&إلغاء الأمر"));
        VORNASolverClass::FirstStepSetting(&w, c.caption.toStdString());
        const int W = w.width();
        const int labelTw = w.LblInfText->width() * 15;
        if (!c.widened) {
            EXPECT_EQ(W, 5850 / 15) << c.name;
        } else {
            // The label plus 240 for margins, limited to the screen less 400. A label of 600
            // pixels gives 9000 + 240 = 9240, or 616 pixels; on a screen 1920 pixels wide the
            // limit is 28400 / 15 = 1893.
            const int expected = std::min(labelTw + 240, screenWidthPx() * 15 - 400) / 15;
            EXPECT_NEAR(W, expected, 1) << c.name;
            // The check above tolerates one pixel either way; this one holds the limit itself
            // strictly.
            EXPECT_LE(W * 15, screenWidthPx() * 15 - 400) << c.name;
            // The OK button at the left edge, the bar from it to the right margin.
            EXPECT_NEAR(w.PrB->geometry().right() + 1, W - 8, 1) << c.name;
        }
        // Right to left: the button at the left, the text at the right.
        if (c.widened) {
            EXPECT_EQ(w.cmdOK->x(), 240 / 15) << c.name;
        } else {
            // The left-to-right position 4440 / 15 = 296 is mirrored about the window width: at
            // 390 pixels, a button 80 wide would start at 390 - 376 = 14.
            EXPECT_NEAR(w.cmdOK->x(), W - (4440 / 15 + w.cmdOK->width()), 1) << c.name;
            // QRect::right() is left + width - 1, so 1 is added to get the true edge, which lies 8
            // pixels from the window's border.
            EXPECT_NEAR(w.LblInfText->geometry().right() + 1, W - 8, 1) << c.name;
        }
        EXPECT_EQ(w.LblInfText->y(), 8) << c.name;
        EXPECT_EQ(w.cmdOK->y(), 64) << c.name;
        // 40 / 15 is integer division, so the gap between the time and the step label is 2 pixels.
        EXPECT_NEAR(w.lbltime->y(), w.LblStufe->y() - w.lbltime->height() - 40 / 15, 1) << c.name;
        EXPECT_TRUE(w.PrB->isVisible() && w.LblStufe->isVisible() && !w.LblFlashing->isVisible()) << c.name;
        // Having no focus widget at all is accepted too, because a platform may not activate the
        // test's window.
        EXPECT_TRUE(w.hasFocus() || w.cmdOK->hasFocus() || !QApplication::focusWidget()) << c.name;
        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(w.x(), (screen.width() - W) / 2, 1) << c.name;
        w.hide();
    }
}

// The same button has two meanings, chosen by the shared exit state: during the calculation a
// click sets the state to 3 and leaves the window open, after ComputationTime has set it to 4 a
// click closes the window.
TEST_F(SolverClassTest, CancelWhileRunningThenOkAfterTheEnd) {
    FrmSolverProgress w;
    VORNASolverClass::FormLoadSetting(&w, "Solver", "start");
    VORNASolverClass::FirstStepSetting(&w, "Equations");
    // Exitcontrol is static and keeps its value between tests, so the running state has to be set
    // before the click.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    w.cmdOK->click();
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 3);
    EXPECT_TRUE(w.isVisible());

    VORNASolverClass::StartCalculation(&w);
    // isHidden() reads the widget's own hidden flag, so the result does not depend on whether the
    // parent window is on screen.
    EXPECT_TRUE(w.PrB->isHidden() && w.LblStufe->isHidden() && w.lbltime->isHidden());
    EXPECT_FALSE(w.LblFlashing->isHidden());

    // Passing the current time as the start keeps the elapsed time near zero; the text check below
    // leaves the last digit of the seconds open for a slow run.
    VORNASolverClass::ComputationTime(&w, VORNASolverClass::SecondsSinceMidnight());
    EXPECT_EQ(VORNAClass::Exitcontrol.value(), 4);
    EXPECT_EQ(w.cmdOK->text(), QString::fromUtf8("&نعم"));
    EXPECT_FALSE(w.CmdHelp->isHidden());
    EXPECT_EQ(w.CmdHelp->x(), w.cmdOK->x());
    EXPECT_TRUE(w.LblInfText->text().startsWith(QString::fromUtf8("زمن الحساب = 00:00:0")));
    EXPECT_EQ(w.LblFlashing->text(), QString::fromUtf8("انتهاء الحساب"));
    EXPECT_EQ(w.LblInfText->y(), 480 / 15);
    EXPECT_EQ(w.LblFlashing->y(), 840 / 15);
    EXPECT_NEAR(w.LblInfText->geometry().right() + 1, w.width() - 8, 1);
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
}

// The parameter accepts any QWidget, so a window lacking the expected controls is detected only at
// run time, as a VbError.
TEST_F(SolverClassTest, AWindowWithoutTheControlsIsAnError) {
    QWidget bare;
    EXPECT_THROW(VORNASolverClass::StartCalculation(&bare), plat::VbError);
}

TEST_F(SolverClassTest, IterationParametersCancelledKeepTheDefaults) {
    // Start values that differ from the defaults, so the checks prove that cancelling overwrites
    // the caller's numbers with 0.0001 and 10 cycles and sets the option to 0.
    float accuracy = 5.0f;
    int16_t cycles = 99, opt = 7;
    whenShown<FrmIterPara>([](FrmIterPara* d) { d->cmdCancel->click(); });
    VORNASolverClass::ShowIterPara(accuracy, cycles, opt, "[m]", 1.0);
    EXPECT_EQ(opt, 0);
    EXPECT_FLOAT_EQ(accuracy, 0.0001f);
    EXPECT_EQ(cycles, 10);
    EXPECT_FALSE(ClsKalder::chooseControl);
}

TEST_F(SolverClassTest, IterationByAccuracyInTheDisplayUnit) {
    float accuracy = 0;
    int16_t cycles = 0, opt = 0;
    QString shown, option;
    bool cyclesEnabled = true;
    whenShown<FrmIterPara>([&](FrmIterPara* d) {
        shown = d->txtAccuracy->text();
        option = d->Option1->text();
        cyclesEnabled = d->txtINr->isEnabled();
        d->txtAccuracy->setText("0.05");
        d->cmdOk->click();
    });
    // The factor 100 works in both directions: the default 0.0001 is shown as 0.01, and the typed
    // 0.05 comes back as 0.05 / 100 = 0.0005.
    VORNASolverClass::ShowIterPara(accuracy, cycles, opt, "[cm]", 100.0);
    EXPECT_EQ(shown, "0.01");
    EXPECT_EQ(option, QString::fromUtf8("الدقة  [cm]"));
    EXPECT_FALSE(cyclesEnabled);
    EXPECT_EQ(opt, 5);
    EXPECT_FLOAT_EQ(accuracy, 0.0005f);
}

TEST_F(SolverClassTest, IterationByCyclesRejectsOutOfRangeCounts) {
    float accuracy = 0;
    int16_t cycles = 0, opt = 0;
    std::vector<bool> openAfter;
    whenShown<FrmIterPara>([&](FrmIterPara* d) {
        d->Option2->click();
        EXPECT_TRUE(d->txtINr->isEnabled());
        EXPECT_FALSE(d->txtAccuracy->isEnabled());
        // One input below the range, one above it, a fraction and a text. Each must leave the
        // dialog open and add one message, which makes the four counted below.
        for (const char* bad : {"0", "32001", "2.5", "abc"}) {
            d->txtINr->setText(bad);
            // click() runs the handler before it returns, so isVisible() on the next line already
            // shows the outcome.
            d->cmdOk->click();
            openAfter.push_back(d->isVisible());
        }
        d->txtINr->setText("25");
        d->cmdOk->click();
    });
    VORNASolverClass::ShowIterPara(accuracy, cycles, opt, "[m]", 1.0);
    EXPECT_EQ(openAfter, std::vector<bool>(4, true));
    EXPECT_EQ(ui_.messages().size(), 4u);
    EXPECT_EQ(ui_.messages()[0].title, "إعدادات التكرار");
    EXPECT_EQ(opt, 6);
    EXPECT_EQ(cycles, 25);
}

TEST_F(SolverClassTest, EscapeInTheIterationDialogAsksForHelp) {
    std::string topic;
    VORNAPrograms program{};
    // The hook is static and captures locals by reference, so it has to be cleared before this
    // test returns.
    ClsKalder::ShowHelpHook = [&](const std::string& t, VORNAPrograms p) {
        topic = t;
        program = p;
    };
    float accuracy = 0;
    int16_t cycles = 0, opt = 0;
    bool open = false;
    whenShown<FrmIterPara>([&](FrmIterPara* d) {
        // Escape would normally reject a QDialog; here it must call the help hook and leave the
        // dialog open for the Cancel click.
        QTest::keyClick(d, Qt::Key_Escape);
        d->close();  // no close box
        open = d->isVisible();
        d->cmdCancel->click();
    });
    VORNASolverClass::ShowIterPara(accuracy, cycles, opt, "[m]", 1.0);
    ClsKalder::ShowHelpHook = nullptr;
    EXPECT_EQ(topic, "6_16");
    EXPECT_EQ(program, VORNAPrograms::VORNASolver);
    EXPECT_TRUE(open);
}

TEST_F(SolverClassTest, NoConvergenceMessageExplainsBothCycles) {
    QString label;
    whenShown<FrmNoConv>([&](FrmNoConv* d) {
        label = d->LblKon2->text();
        d->cmdOK->click();
    });
    VORNASolverClass::ShowNoConvMessage(4, 0.0001f, 0.5f, 0.25f);
    EXPECT_EQ(label, QString::fromUtf8("لم يحدث تقارب في الخطوة الأخيرة!"));
    EXPECT_EQ(ClsKalder::HelpTitle, "اختبار التقارب");
    // A reference to the static text, so the checks after the second call read the new message
    // through it.
    const std::string& h = ClsKalder::HelpText;
    EXPECT_NE(h.find("أن الدقة لدورة التكرار الحالية رقم 4 = 0.50000000000\r\r"), std::string::npos);
    EXPECT_NE(h.find("أن الدقة لدورة التكرار السابقة رقم 3 = 0.25000000000\r\r"), std::string::npos);
    EXPECT_NE(h.find("نتائج دورة التكرار رقم 4\r\r"), std::string::npos);
    EXPECT_NE(h.find("القيمة 0.0001 التي"), std::string::npos);
    // In a unit with its text: the accuracy from the float the dialog keeps, to seven digits.
    whenShown<FrmNoConv>([&](FrmNoConv* d) { d->cmdOK->click(); });
    // 0.0001f times 1000 is about 0.0999999975 as a double; rounding to seven digits turns it into
    // the expected 0.1.
    VORNASolverClass::ShowNoConvMessage(4, double(0.0001f) * 1000, 0.5, 1.25, "[مم]");
    EXPECT_NE(h.find("رقم 4 = 0.50000000000 [مم]\r"), std::string::npos) << h;
    EXPECT_NE(h.find("رقم 3 = 1.25 [مم]\r"), std::string::npos) << h;
    EXPECT_NE(h.find("القيمة 0.1 [مم] التي"), std::string::npos) << h;
}

// Both dialogs show every control whole inside the form, the buttons too.
TEST_F(SolverClassTest, IterationDialogsShowTheirButtons) {
    auto inside = [](QWidget* form) {
        std::vector<std::string> cut;
        // Direct children only, because geometry() is relative to the parent: a deeper widget's
        // rectangle could not be compared with the form's.
        for (QWidget* c : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!form->rect().contains(c->geometry())) cut.push_back(c->objectName().toStdString());
        return cut;
    };
    std::vector<std::string> cutPara, cutNoConv;
    whenShown<FrmIterPara>([&](FrmIterPara* d) {
        cutPara = inside(d);
        d->cmdCancel->click();
    });
    float accuracy = 0;
    int16_t cycles = 0, opt = 0;
    VORNASolverClass::ShowIterPara(accuracy, cycles, opt, "[m]", 1.0);
    whenShown<FrmNoConv>([&](FrmNoConv* d) {
        cutNoConv = inside(d);
        d->cmdOK->click();
    });
    VORNASolverClass::ShowNoConvMessage(4, 0.0001f, 0.5f, 0.25f);
    // front() is evaluated only when the expectation fails, so it is not called on an empty list.
    EXPECT_TRUE(cutPara.empty()) << cutPara.front();
    EXPECT_TRUE(cutNoConv.empty()) << cutNoConv.front();
}

}  // namespace
