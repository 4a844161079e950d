/*
 * Runs one solver step inside a small modal window and turns the step's progress calls into label,
 * bar and button updates. Showing the dialog queues Form_Activate, which lays out the wait view
 * and calls the stored step function directly on the GUI thread. The step reports back through the
 * StepContext overrides, and clicks are handled during the run because activateDoEvents pumps the
 * event queue. Cancel, close and normal end meet in the shared VORNAClass::Exitcontrol, read
 * together with busy_, started_, activated_ and cancelledEarly_. While busy_ is 1 the dialog is
 * not ended here; the step has to return first.
 */
#include "solver/gui/frm_calculation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_bidi.h"
#include "platform/qt/qt_window_place.h"
#include "platform/qt/qt_window_title.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kTwipsPerPixel = 15;
// The integer division truncates, so a width of 1250 twips becomes 83 pixels; values below 15
// vanish to 0.
QRect twips(int left, int top, int width, int height) {
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel);
}

// True for the three regular end states only. ExitWithoutSaving is not among them, so CmdOK_Click
// and closeEvent still treat a cancelled step as not ended.
bool stepEnded() {
    const SolvingState s = VORNAClass::Exitcontrol.state();
    return s == SolvingState::EndSolving || s == SolvingState::EndSolvingByAccuracy ||
           s == SolvingState::EndSolvingByCycleNo;
}
}  // namespace

std::string frmCalculation::infoText(int item) {
    static const std::map<int, std::string> texts = {
        {1, "تنفيذ إعداد الحساب!"},
        {4, "تحديد معاملات رد فعل التربة!"},
        {5, "تجميع مصفوفة الصلابة للخوازيق!"},
        {6, "تجميع مصفوفة الـمرونة!"},
        {7, "تجميع مصفوفة الـمرونة!"},
        {8, "تجميع مصفوفة الصلابة للتربة!"},
        {9, "تحديد الهبوط نتيجة وجود الأساسات المجاورة!"},
        {10, "تحديد الهبوط في البلاطة نتيجة التغير في درجة الحرارة!"},
        {11, "جاري حساب الأحمال النسبية نتيجة تأثير هبوط التربة الإضافي!"},
        {12, "تجميع مصفوفة الـصلابه للكمرات!"},
        {13, "تجميع مصفوفة الـصلابة للبلاطة!"},
        {14, "حل نظام المعادلات الخطية!"},
        {15, "حل نظام المعادلات الخطية!"},
        {24, "جاري حساب تسليح البلاطة!"},
        {25, "جاري حساب الإزاحات، الإجهادات والانفعالات في التربة!"},
        {26, "تنفيذ تحليل إطار مستوى!"},
        {27, "تنفيذ حساب الاجهادات!"},
    };
    // Items 2 and 3 have no map entry; they reuse the title caption with an exclamation mark
    // added. Other items without an entry get the bare caption below.
    if (item == 2 || item == 3) return solver::titleStepCaption(item) + "!";
    auto it = texts.find(item);
    return it == texts.end() ? solver::titleStepCaption(item) : it->second;
}

std::string frmCalculation::helpText(int item) {
    static const std::map<int, std::string> texts = {
        {1, "في هذه النافذة يتم إظهار الزمن المستغرق في إعداد الحساب."},
        {2, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب قدرة تحمل التربة القصوى."},
        {3, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب العمق الفعال."},
        {4, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب معامل رد فعل التربة."},
        {5, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع معاملات المرونة للخوازيق."},
        {6, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع مصفوفة المرونة."},
        {7, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع مصفوفات المرونة لنظام من البلاطات."},
        {8, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع مصفوفة الصلابة للتربة."},
        {9, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب الهبوط نتيجة تأثير الأساسات المجاورة."},
        {10, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب الازاحة نتيجة تأثير التغير في درجة الحرارة."},
        {11, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب الأحمال النسبية نتيجة الهبوط الإضافي."},
        {12, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع مصفوفة الصلابة للكمرات."},
        {13, "في هذه النافذة يتم إظهار الزمن المستغرق في تجميع مصفوفة الصلابة للبلاطة."},
        {14, "في هذه النافذة يتم إظهار الزمن المستغرق في حل نظام المعادلات الخطية."},
        {15, "في هذه النافذة يتم إظهار الزمن المستغرق في حل نظام المعادلات الخطية."},
        {24, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب حديد التسليح."},
        {25, "في هذه النافذة يتم إظهار الزمن المستغرق في حساب الإزاحات، الإجهادات والانفعالات في التربة."},
        {26, "في هذه النافذة يتم إظهار الزمن المستغرق في تحليل إطار مستوى."},
        {27, "في هذه النافذة يتم إظهار الزمن المستغرق في تحليل حائط."},
    };
    // An item without an entry yields an empty string, unlike infoText, which falls back to the
    // title caption.
    auto it = texts.find(item);
    return it == texts.end() ? std::string() : it->second;
}

// Differs from infoText in a few items: 7 gets a sentence of its own, where infoText gives 6 and 7
// the same one, and 2 and 3 come without the added exclamation mark.
std::string frmCalculation::fileKindText(int item) {
    if (item == 7) return "تجميع مصفوفة المرونة للبلاطة!";
    if (item == 11) return "تحديد الأحمال النسبية نتيجة الهبوط الإضافي!";
    if (item == 2 || item == 3) return solver::titleStepCaption(item);
    return infoText(item);
}

// Only builds and places the controls; the step function is kept in run_ and first called from
// Form_Activate, once the dialog is shown.
frmCalculation::frmCalculation(int item, const std::string& caption, std::function<void(StepContext&)> run,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      StepContext(item, caption),
      run_(std::move(run)) {
    setObjectName("frmCalculation");
    plat::keepInsideScreen(*this);
    setModal(true);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(8.25);
    setFont(f);

    // Design places in twips; the layout routines of the progress window move them.
    PrB = new QProgressBar(this);
    // The object names are the keys by which the progress-window routines find the controls, so a
    // renamed control would drop out of their layout.
    PrB->setObjectName("PrB");
    PrB->setGeometry(twips(120, 1080, 4215, 255));
    PrB->hide();
    CmdHelp = new QPushButton(this);
    CmdHelp->setObjectName("CmdHelp");
    CmdHelp->setGeometry(twips(4440, 240, 1250, 375));
    CmdHelp->hide();
    CmdOK = new QPushButton(this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setGeometry(twips(4440, 960, 1250, 375));
    lblTime = new QLabel(this);
    lblTime->setObjectName("lblTime");
    // Only the position counts here: twips() gets a size of zero and topLeft() picks the point,
    // (8, 32) in pixels. The label takes its size from its text later.
    lblTime->move(twips(120, 480, 0, 0).topLeft());
    lblTime->hide();
    LblFlashing = new QLabel(this);
    LblFlashing->setObjectName("LblFlashing");
    LblFlashing->setAlignment(Qt::AlignCenter);
    LblFlashing->move(twips(3000, 600, 0, 0).topLeft());
    LblStufe = new QLabel(this);
    LblStufe->setObjectName("LblStufe");
    LblStufe->move(twips(120, 840, 0, 0).topLeft());
    LblStufe->hide();
    LblInfText = new QLabel(this);
    LblInfText->setObjectName("LblInfText");
    LblInfText->setAlignment(Qt::AlignCenter);
    LblInfText->setGeometry(twips(120, 120, 5535, 255));
    resize(twips(0, 0, 5760, 1440).size());

    ClsKalderUi::SetRightToLeft(this);
    // SetRightToLeft above works with the full design width of 384 pixels; only then is the window
    // narrowed to 213. Swapping the two changes the width that call sees.
    resize(twips(0, 0, 3200, 1440).size());
    ClsKalder::TextInf = fileKindText(item);
    try {
        VORNASolverClass::FormLoadSetting(this, title(), infoText(item));
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    plat::fitWidthToTitle(*this);

    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

// The wait layout: please-wait text above the information text, the button below.
void frmCalculation::startWait() {
    LblFlashing->setText(q("من فضلك انتظر!"));
    LblFlashing->adjustSize();
    LblInfText->setText(plat::displayText(q(ClsKalder::StartWait(1))));
    LblInfText->adjustSize();
    // The layout is calculated in twips, so the pixel sizes are multiplied by 15 going in and
    // divided again coming out. Both labels need their final text and adjustSize() before this
    // call, because their measured sizes feed it.
    const ClsKalder::WaitLayout l = ClsKalder::StartWaitLayout(
        false, width() * kTwipsPerPixel, height() * kTwipsPerPixel, LblFlashing->width() * kTwipsPerPixel,
        LblFlashing->height() * kTwipsPerPixel, LblInfText->width() * kTwipsPerPixel,
        LblInfText->height() * kTwipsPerPixel, CmdOK->height() * kTwipsPerPixel);
    resize(l.formWidth / kTwipsPerPixel, l.formHeight / kTwipsPerPixel);
    LblFlashing->move(l.flashingLeft / kTwipsPerPixel, l.flashingTop / kTwipsPerPixel);
    LblInfText->move(l.infTextLeft / kTwipsPerPixel, l.infTextTop / kTwipsPerPixel);
    CmdOK->move(l.okLeft / kTwipsPerPixel, l.okTop / kTwipsPerPixel);
    CmdOK->show();
    LblFlashing->show();
    LblInfText->show();
    plat::fitWidthToTitle(*this);
}

// The zero timer defers the step until the dialog's event loop is running; run directly from here,
// it would block the show and could end the dialog before its loop exists. A window shown again
// after an early cancel is merely queued to close.
void frmCalculation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    } else if (cancelledEarly_) {
        QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    }
}

void frmCalculation::Form_Activate() {
    // Events pumped by a running step could lead back here. started_ is not reset, so one window
    // runs its step at most once.
    if (busy_ == 1 || started_) return;
    // A Cancel taken before the step began: the step never runs, the cancel stands.
    if (cancelledEarly_) {
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        done(QDialog::Rejected);
        return;
    }
    started_ = true;
    busy_ = 1;
    // Exitcontrol is shared between steps: an end state left by the previous one would make
    // stepEnded() true while this step is still running.
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    try {
        startWait();
        run_(*this);
    } catch (...) {
        GLOBAL::HandleStepError();
        // A step that throws is treated like a cancelled one, so the test below closes the window
        // instead of leaving it open as if the step had ended normally.
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        unloaded_ = true;
    }
    busy_ = 0;
    // Accepted does not mean success here, since a cancelled run ends with it too; the outcome is
    // in Exitcontrol. After a normal end outside calculate-all neither test applies, and the
    // window stays open until the user closes it.
    if (unloaded_ || VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving) {
        done(QDialog::Accepted);
        return;
    }
    // Calculate-all closes each window by itself.
    if (solverProject().CalculateAllRunning) done(QDialog::Accepted);
}

// One button with three meanings: before the start it prevents the step, during the run it asks
// for a stop, and after a regular end it closes the window with Accepted.
void frmCalculation::CmdOK_Click() {
    if (!started_) {
        // Before the step began: it will not begin. A window not shown yet
        // closes as soon as it is (a dialog hidden before its loop runs would
        // never leave the loop).
        cancelledEarly_ = true;
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        if (activated_ && isVisible()) done(QDialog::Rejected);
        return;
    }
    if (stepEnded() && busy_ == 0) {
        done(QDialog::Accepted);
        return;
    }
    // During a run this click arrives nested inside activateDoEvents, with the step still on the
    // call stack. So only the request is passed on, and Form_Activate closes the window once the
    // step has returned.
    VORNAClass::OKCancel();
    if (busy_ == 0) done(QDialog::Rejected);
}

// QDialog::reject() is deliberately not called: it would hide the window at once, even under a
// running step.
void frmCalculation::reject() { CmdOK_Click(); }

// Goes through the same phases as CmdOK_Click but answers through the event. Accepting it hides
// the dialog, which also ends its exec() loop.
void frmCalculation::closeEvent(QCloseEvent* event) {
    if (!started_) {
        cancelledEarly_ = true;
        VORNAClass::Exitcontrol = SolvingState::ExitWithoutSaving;
        if (activated_) event->accept();
        else event->ignore();  // closed as soon as it is shown
        return;
    }
    if (busy_ == 1) {
        VORNAClass::OKCancel();  // the running executor stops at its next check
        event->ignore();
        return;
    }
    if (!stepEnded()) VORNAClass::OKCancel();
    event->accept();
}

void frmCalculation::cmdHelp_Click() {
    // HelpMsg is passed only the title; the text of the step goes into the shared HelpText, so it
    // has to be set before the call.
    ClsKalder::HelpText = helpText(item_);
    ClsKalder::HelpTitle = title();
    ClsKalderUi::HelpMsg(title());
}

// Begins a stage: the counter restarts at 0, the controls are laid out, and only then are the
// stage text and bar range filled in.
void frmCalculation::firstStepSetting(const std::string& text, int maximum) {
    progressMaximum_ = maximum;
    shownStepCount_ = 0;
    try {
        VORNASolverClass::FirstStepSetting(this, infoText(item_));
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    LblStufe->setText(plat::displayText(q(text)));
    // The stage text starts at the right edge and never runs out of the window.
    const int margin = 120 / kTwipsPerPixel;
    plat::fitLabelText(*this, *LblStufe, margin);
    LblStufe->move(width() - margin - LblStufe->width(), LblStufe->y());
    // A range of 0 to 0 would turn QProgressBar into a busy indicator, so the bar gets at least 1,
    // while progressMaximum_ keeps the caller's number for the counter text.
    PrB->setRange(0, std::max(maximum, 1));
    PrB->setValue(0);
    plat::fitWidthToTitle(*this);
}

void frmCalculation::progressBarValue(int value) {
    // QProgressBar ignores a value outside its range, so it is cut to the maximum. With a maximum
    // of 10, a value of 12 fills the bar, while showStepCount still receives 12.
    PrB->setValue(std::min(value, PrB->maximum()));
    showStepCount(value, progressMaximum_);
}

bool frmCalculation::activateDoEvents() {
    // Events come first, so a Cancel click waiting in the queue has already changed the state when
    // ActivateDoEvents is asked right after it.
    QCoreApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void frmCalculation::computationTime(std::chrono::steady_clock::time_point start) {
    StepContext::computationTime(start);
    // The progress window's clock counts seconds since midnight.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The step is timed with a steady clock, but the routine below wants a start given as time of
    // day, so it is rebuilt as now minus the elapsed seconds.
    double started = VORNASolverClass::SecondsSinceMidnight() - seconds;
    // Covers a step that runs past midnight: 4 seconds after midnight with 10 seconds elapsed
    // gives -6, which becomes 86394 on the previous day.
    if (started < 0) started += 86400.0;
    try {
        VORNASolverClass::ComputationTime(this, static_cast<float>(started));
    } catch (...) {
        GLOBAL::HandleStepError();
    }
    lblTime->setText(q(timeText_));
    plat::fitWidthToTitle(*this);
}

void frmCalculation::unload() {
    StepContext::unload();
    // During a run the dialog stays; Form_Activate closes it after the step has returned and busy_
    // is 0 again.
    if (busy_ == 0) done(QDialog::Accepted);
}

void frmCalculation::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    // A path in the text keeps its leading "/" in place (the rule of mixed lines).
    LblInfText->setText(plat::displayText(q(text)));
    // Wider within the screen for the text; beyond it the text wraps.
    plat::fitLabelText(*this, *LblInfText, 120 / kTwipsPerPixel);
    // Centred only after the fitting, which can change the widths of both window and label. A 181
    // pixel label in a 213 pixel window starts at 16.
    LblInfText->move((width() - LblInfText->width()) / 2, LblInfText->y());
    plat::fitWidthToTitle(*this);
}
