/*
 * Runs one calculation step inside a modal window that reads right to left and shows its progress.
 * The dialog's show event queues Form_Activate, which calls the step on the GUI thread with the
 * window itself as its context. The step calls back for each stage: wait view, running view, a
 * grid row per cycle, end view. Nothing is repainted and no click is handled unless events are
 * pumped in between, so the callbacks pump them. Stop and Pause only change the shared exit state
 * and Paused flag; they do not interrupt the step. Controls are placed by a design left edge that
 * is mirrored whenever widths change.
 */
#include "solver/iteration_gui/frm_iteration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "analysis/progress/vorna_solver_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"
#include "platform/qt/qt_window_place.h"
#include "platform/qt/qt_window_title.h"
#include "program_common/units/bas_units.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/iteration/iteration_process.h"
#include "solver/iteration/iteration_texts.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr double kTwip = 1.0 / 15;  // pixels per twip at 96 dpi
// An inch has 1440 twips, so at 96 dpi a pixel is 15 twips. The fraction is cut off: px(255) is
// 17, but px(400) is 26.
int px(int twips) { return int(twips * kTwip); }

namespace texts = BasIterationProcess::texts;

// The two activity pictures: a quarter of a ring turning by half a turn.
QPixmap activityPicture(int phase) {
    QPixmap pm(px(255), px(255));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 90, 170), 3));
    // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock. Phase 1
    // starts the blue arc at 180 * 16 = 2880 and the grey one at 0; phase 0 swaps them, so
    // alternating the two pictures looks like turning. The inset of 3 keeps the thick pen inside
    // the pixmap.
    p.drawArc(pm.rect().adjusted(3, 3, -3, -3), (phase ? 180 : 0) * 16, 120 * 16);
    p.setPen(QPen(QColor(160, 160, 160), 3));
    p.drawArc(pm.rect().adjusted(3, 3, -3, -3), (phase ? 0 : 180) * 16, 120 * 16);
    return pm;
}

QPixmap redCircle() {
    QPixmap pm(px(255), px(255));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QApplication::palette().highlight().color(), 1));
    p.setBrush(Qt::red);
    p.drawEllipse(pm.rect().adjusted(1, 1, -2, -2));
    return pm;
}

enum class Kind { Iteration, Rigid, Flexible, Nonlinear, PiledRaft, Other };
// Maps the step's item number to the kind that selects the window's texts and help; a number not
// listed becomes Other.
Kind kindOf(int item) {
    switch (item) {
        case 16: return Kind::Iteration;
        case 17: return Kind::Rigid;
        case 18: return Kind::Flexible;
        case 19: return Kind::Nonlinear;
        case 20: return Kind::PiledRaft;
        default: return Kind::Other;
    }
}

}  // namespace

frmIteration::frmIteration(int item, const std::string& caption, std::function<void(StepContext&)> run,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      StepContext(item, caption),
      run_(std::move(run)) {
    plat::keepInsideScreen(*this);
    setLayoutDirection(Qt::RightToLeft);
    QFont bold("MS Sans Serif", 8);
    bold.setBold(true);
    setFont(bold);
    // The object name is what control() searches by, and put records the design place that
    // mirroring needs.
    auto label = [this](const char* name, int left, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        put(l, px(left), px(top));
        return l;
    };
    auto button = [this](const char* name, int left, int top) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->resize(px(1250), px(375));
        put(b, px(left), px(top));
        return b;
    };
    GrdIterProcess = new QTableWidget(1, 2, this);
    GrdIterProcess->setObjectName("GrdIterProcess");
    GrdIterProcess->resize(px(2940), px(2460));
    put(GrdIterProcess, px(120), px(120));
    GrdIterProcess->setFont(QFont("MS Sans Serif", 8));
    GrdIterProcess->verticalHeader()->hide();
    GrdIterProcess->horizontalHeader()->setFixedHeight(px(400));
    GrdIterProcess->setColumnWidth(0, px(1150));
    GrdIterProcess->setColumnWidth(1, px(1500));
    GrdIterProcess->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdIterProcess->setRowCount(0);
    GrdIterProcess->setHorizontalHeaderLabels(
        {q("رقم التكرار"), q("الدقة " + unitSettings().Unit_Length1Symb)});
    GrdIterProcess->hide();
    cmdStop = button("cmdStop", 3240, 120);
    CmdPause = button("CmdPause", 3240, 720);
    cmdHelp = button("cmdHelp", 3240, 1440);
    CmdOK = button("CmdOK", 3240, 2160);
    for (QPushButton* b : {cmdStop, CmdPause, cmdHelp}) b->hide();
    LblIterationEndWith = label("LblIterationEndWith", 120, 2880);
    LblInfText = label("LblInfText", 120, 3120);
    LblCPUZeit = label("LblCPUZeit", 120, 3240);
    lblTime = label("lblTime", 120, 3480);
    LblFlashing = label("LblFlashing", 120, 1200);
    // The three pictures lie on one spot, so just one of them may be visible at a time;
    // runningLayout and Timer1_Timer keep to that.
    Picture1 = label("Picture1", 2640, 3480);
    Picture2 = label("Picture2", 2640, 3480);
    ShpWait = label("ShpWait", 2640, 3480);
    Picture1->setPixmap(activityPicture(0));
    Picture2->setPixmap(activityPicture(1));
    ShpWait->setPixmap(redCircle());
    for (QLabel* l : {Picture1, Picture2, ShpWait}) l->resize(px(255), px(255));
    LblStufe = label("LblStufe", 120, 3720);
    PrB = new QProgressBar(this);
    PrB->setObjectName("PrB");
    PrB->resize(px(4335), px(255));
    put(PrB, px(120), px(3960));
    PrB->setTextVisible(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    // Qt shows child widgets together with their window unless they were hidden explicitly, so
    // whatever belongs to the later layouts is hidden here.
    for (QWidget* w : std::initializer_list<QWidget*>{LblCPUZeit, lblTime, Picture1, Picture2, ShpWait, LblStufe, PrB})
        w->hide();

    // Form_Load.
    ClsKalder::TextInf = texts::kIterationSteps;
    const Kind kind = kindOf(item);
    // Method 12 on a slab that is not isolated gets the calculation text whatever the item is.
    // cmdHelp_Click repeats this test, so the two must change together.
    const bool flexibleSystem = slabOptions().SystemMethodNo == 12 && !solverProject().IsolatedSlab;
    std::string info = kind == Kind::Rigid || kind == Kind::Flexible || flexibleSystem ? texts::kCalculations
                                                                                        : texts::kIterationSteps;
    setWindowTitle(q(title()));
    LblFlashing->setText(q(texts::kPleaseWait));
    LblInfText->setText(q(info));
    CmdOK->setText(q("&إلغاء الأمر"));
    cmdStop->setText(q("&إنهاء"));
    CmdPause->setText(q("&إيقاف مؤقت"));
    cmdHelp->setText(q("&تعليمات"));
    LblCPUZeit->setText(q("زمن الحساب"));
    // At least 1, because a QProgressBar whose minimum and maximum are both 0 turns into a busy
    // indicator.
    PrB->setMaximum(std::max(1, iterationSettings().INr));
    // The flag lives outside the window, so a pause left from an earlier run would otherwise show
    // the red circle at the first timer tick.
    BasIterationProcess::iterationState().Paused = false;
    // Labels with a picture keep their fixed size; the others are fitted to their text.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->pixmap().isNull()) l->adjustSize();
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(CmdPause, &QPushButton::clicked, this, [this] { CmdPause_Click(); });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    setFixedSize(px(3200), px(2900));
    plat::fitWidthToTitle(*this);
    // put used the width the window had at that moment. Now that the width is settled, every place
    // has to be worked out again.
    mirrorPlaces();
}

void frmIteration::showEvent(QShowEvent* event) {
    // The zero timer lets the show event finish first; the step would otherwise block inside it
    // before the window is on screen.
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmIteration::Form_Activate() {
    // The step pumps events while it runs, so a further show event could enter here again and
    // start it a second time.
    if (guard_) return;
    guard_ = 1;
    solver::setExitState(SolvingState::StartSolving);
    waitLayout(ClsKalder::TextInf);
    run_(*this);
    plat::interaction().setWaitPointer(false);
    guard_ = 0;
    // The step may have unloaded the window already, hence closed_. Otherwise it closes by itself
    // when all steps are run in a row or the step ended without saving; in other cases it stays
    // open until the user presses OK.
    if (!closed_ && (solverProject().CalculateAllRunning || solver::exitState() == SolvingState::ExitWithoutSaving))
        unload();
}

// Lays out the small view shown while no cycles run. The width is at least px(3200) = 213 pixels,
// or the text plus 32. Events are pumped at the end so that the view is painted before the caller
// goes on with blocking work.
void frmIteration::waitLayout(const std::string& text) {
    ClsKalder::TextInf = text;
    LblInfText->setText(q(text));
    LblInfText->adjustSize();
    put(LblInfText, px(120), px(600));
    put(LblFlashing, px(120), px(240));
    LblInfText->show();
    LblFlashing->show();
    CmdOK->show();
    put(CmdOK, px(120), px(1200));
    setFixedSize(std::max(px(3200), LblInfText->width() + px(480)), px(2000));
    plat::fitWidthToTitle(*this);
    mirrorPlaces();
    QApplication::processEvents();
}

// Switches from the wait view to the grid of cycles. Without an accuracy criterion the run has a
// cycle limit, so the progress bar is shown and the window is taller.
void frmIteration::runningLayout(bool byAccuracy, const std::string& endCriterion, bool red) {
    GrdIterProcess->show();
    Timer1->start();
    for (QWidget* w : std::initializer_list<QWidget*>{LblCPUZeit, LblStufe, cmdStop, CmdPause, cmdHelp}) w->show();
    CmdOK->hide();
    Picture2->hide();
    if (red) {
        ShpWait->show();
        Picture1->hide();
    } else {
        Picture1->show();
    }
    put(CmdOK, px(3240), px(2160));
    LblIterationEndWith->setText(q(endCriterion));
    LblIterationEndWith->adjustSize();
    int height = byAccuracy ? 4200 : 4780;
    if (red) height = byAccuracy ? 4095 : 4680;
    if (byAccuracy) {
        LblStufe->hide();
    } else {
        PrB->show();
        put(LblStufe, px(120), px(3720));
    }
    cmdStop->setFocus();
    LblFlashing->setText(q(texts::kRunning));
    LblFlashing->adjustSize();
    put(LblCPUZeit, px(120), px(3240));
    put(LblIterationEndWith, px(120), px(2880));
    // Must be set before placeFlashing, which does nothing while the flag is false.
    running_ = true;
    placeFlashing();
    LblInfText->hide();
    // The designed size, grown where a control would be cut (the red circle
    // below the shorter height, a long end criterion).
    int right = px(4695), bottom = px(height) - px(400);
    // Measures the shown controls that have a design place. The right edge is taken from
    // designLeft because x() is already mirrored; y() is never mirrored. An end criterion 400
    // pixels wide needs 8 + 400 + 8 = 416, more than the designed 313, so the window grows.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && w->property("designLeft").isValid()) {
            right = std::max(right, w->property("designLeft").toInt() + w->width() + px(120));
            bottom = std::max(bottom, w->y() + w->height() + px(120));
        }
    setFixedSize(right, bottom);
    plat::fitWidthToTitle(*this);
    plat::placeInsideScreen(*this);
    mirrorPlaces();
    QApplication::processEvents();
}

void frmIteration::showCycle(int cycle, double delta, const std::string& elapsed, int limit) {
    LblCPUZeit->setText(q("زمن الحساب = " + elapsed));
    LblCPUZeit->adjustSize();
    // Cycles count from 1: cycle 3 makes three rows and fills row 2. The table takes ownership of
    // the items.
    GrdIterProcess->setRowCount(cycle);
    GrdIterProcess->setItem(cycle - 1, 0, new QTableWidgetItem(QString::number(cycle)));
    // In the unit of the column's head, as the stop question gives it.
    GrdIterProcess->setItem(cycle - 1, 1,
                            new QTableWidgetItem(q(texts::formatSmallNo(delta * unitSettings().Unit_Length1Factor))));
    GrdIterProcess->scrollToBottom();
    // A limit of 0 means there is no cycle count to measure against, so the bar and the remaining
    // time are left alone.
    if (limit > 0) {
        PrB->setMaximum(limit);
        // QProgressBar ignores a value outside its range, so the maximum is set first and the
        // cycle is capped, which leaves the bar full.
        PrB->setValue(std::min(cycle, limit));
        LblStufe->setText(q(texts::stepCount(cycle, limit)));
        LblStufe->adjustSize();
        // Comes after the computation time label has been fitted, since the remaining time is
        // placed by that label's width.
        showRemainingTime(cycle, limit);
    }
    mirrorPlaces();
    // Clicks on Stop and Pause made during the cycle are handled here, before the step goes on.
    QApplication::processEvents();
}

void frmIteration::setFlashing(const std::string& text) {
    LblFlashing->setText(q(text));
    LblFlashing->adjustSize();
    placeFlashing();
    mirrorPlaces();
}

// Places are given left to right, as designed; the window reads right to left,
// each control at the mirror of its design place.
void frmIteration::put(QWidget* w, int left, int top) {
    // The property also marks the control as one that mirrorPlaces may move. In a window 313 wide,
    // a button 83 wide with design left 216 lands at 313 - 216 - 83 = 14.
    w->setProperty("designLeft", left);
    w->move(width() - left - w->width(), top);
}

// To be called after any change of the window's or a control's width, or right edges drift from
// their design places.
void frmIteration::mirrorPlaces() {
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->property("designLeft").isValid())
            w->move(width() - w->property("designLeft").toInt() - w->width(), w->y());
}

// Beside the activity picture, ending where the picture begins.
void frmIteration::placeFlashing() {
    // The pictures start at px(2640) = 176. A text 60 wide gets left 172 - 60 = 112 and ends 4
    // pixels before them. Outside a run the label keeps the place its layout gave it.
    if (running_) put(LblFlashing, std::max(px(120), px(2580) - LblFlashing->width()), px(3480));
}

// Changes only the button; the Paused flag itself is flipped in CmdPause_Click.
void frmIteration::setPaused(bool paused) {
    CmdPause->setText(q(paused ? "&متابعة" : "&إيقاف مؤقت"));
    if (paused) CmdPause->setFocus();
}

// Both passed texts are ignored; the dialog is given the numbers held in the iteration state.
void frmIteration::showNoConvergence(const std::string&, const std::string&) {
    // the no-convergence dialog with its help button, from the cycle's values
    // in the user's length unit, as the grid shows them
    const BasIterationProcess::IterationState& st = BasIterationProcess::iterationState();
    const UnitSettings& u = unitSettings();
    const double f = u.Unit_Length1Factor;
    VORNASolverClass::ShowNoConvMessage(static_cast<int16_t>(st.Iter), iterationSettings().Accuracy * f, st.Delta * f,
                                        st.DeltaOld * f, u.Unit_Length1Symb);
}

// Ends the run in one of two views: the computation time alone, or the grid kept on screen with
// the end title. running_ is cleared first, so a later setFlashing no longer moves the label to
// the picture.
void frmIteration::endLayout(iteration::EndLayout kind, bool converged, const std::string& elapsed) {
    running_ = false;
    LblStufe->hide();
    lblTime->hide();  // a run stopped short of its cycles has no time left
    Timer1->stop();
    if (kind == iteration::EndLayout::ComputationTime) {
        for (QWidget* w : std::initializer_list<QWidget*>{PrB, lblTime, GrdIterProcess, Picture1, Picture2, ShpWait})
            w->hide();
        LblInfText->setText(q("زمن الحساب = " + elapsed));
        LblInfText->adjustSize();
        put(LblInfText, px(1560), px(480));
        LblInfText->show();
        LblFlashing->setText(q("انتهاء الحساب"));
        LblFlashing->adjustSize();
        put(LblFlashing, px(1560), px(840));
        LblFlashing->show();
        put(cmdHelp, px(120), px(240));
        put(CmdOK, px(120), px(960));
        cmdHelp->show();
        setFixedSize(px(5850), px(1920) - px(400));
        plat::fitWidthToTitle(*this);
    } else {
        if (converged) {
            LblStufe->setText(q(texts::kConverged));
            LblStufe->adjustSize();
            LblStufe->show();
        }
        const Kind kind = kindOf(item());
        const bool nonlinear = kind == Kind::Nonlinear || kind == Kind::PiledRaft;
        LblIterationEndWith->setText(q(nonlinear ? texts::kEndTitleNonlinear : texts::kEndTitle));
        LblIterationEndWith->adjustSize();
        LblFlashing->hide();
        // The run is over, so these buttons must not change the exit state any more.
        cmdStop->setEnabled(false);
        CmdPause->setEnabled(false);
        for (QLabel* l : {ShpWait, Picture1, Picture2}) l->hide();
        // OK goes below Help: 96 + 53 = 149 pixels from the top when Help is at its designed
        // height.
        put(CmdOK, cmdHelp->property("designLeft").toInt(), cmdHelp->y() + px(800));
        // The converged line at px(3720) = 248 needs room, so the height is 294 - 26 = 268 instead
        // of 254.
        setFixedSize(px(4695), px(converged ? 4420 : 4200) - px(400));
        plat::fitWidthToTitle(*this);
    }
    // The computation time's OK has its access key, as every step window's end has.
    CmdOK->setText(q(kind == iteration::EndLayout::ComputationTime ? "&نعم" : "نعم"));
    CmdOK->show();
    // Esc works through this button too: reject does nothing unless it is visible and enabled.
    CmdOK->setEnabled(true);
    CmdOK->setFocus();
    QApplication::beep();
    plat::placeInsideScreen(*this);
    mirrorPlaces();
    QApplication::processEvents();
}

// The time the cycles left take at the pace of those done (the run's holds not
// counted), beside the computation time; none after the first cycle nor after the last.
void frmIteration::showRemainingTime(int cycle, int limit) {
    if (cycle <= 1 || cycle >= limit) {
        lblTime->hide();
        return;
    }
    const double done = std::chrono::duration<double>(BasIterationProcess::Clock::now() -
                                                      BasIterationProcess::iterationState().StartTime)
                            .count();
    // Scales the time done by cycles left over cycles done: 30 s after 3 of 10 cycles gives 30 * 7
    // / 3 = 70 s, shown as 00:01:10. A start time later than now counts as zero.
    const long left = std::lround(std::max(0.0, done) * (limit - cycle) / cycle);
    char hms[32];
    std::snprintf(hms, sizeof hms, "%02ld:%02ld:%02ld", left / 3600, (left / 60) % 60, left % 60);
    lblTime->setText(q(std::string("الزمن المتبقي = ") + hms));
    lblTime->adjustSize();
    put(lblTime, LblCPUZeit->property("designLeft").toInt() + LblCPUZeit->width() + px(240), LblCPUZeit->y());
    lblTime->show();
    const int right = lblTime->property("designLeft").toInt() + lblTime->width() + px(120);
    // The window only grows here, never shrinks; showCycle then mirrors all places to the new
    // width.
    if (right > width()) {
        setFixedSize(right, height());
        plat::placeInsideScreen(*this);
    }
}

// Shows the red circle while paused and otherwise swaps the two activity pictures every 500 ms.
// Once solving has ended the pictures stay as they are.
void frmIteration::Timer1_Timer() {
    if (BasIterationProcess::iterationState().Paused) {
        Picture1->hide();
        Picture2->hide();
        ShpWait->show();
        return;
    }
    if (solver::exitState() == SolvingState::EndSolving) return;
    // The first tick after a pause, or after a start with the red circle, brings the activity
    // pictures back.
    if (ShpWait->isVisible()) {
        Picture1->show();
        ShpWait->hide();
    }
    const bool second = Picture1->isVisible();
    Picture2->setVisible(second);
    Picture1->setVisible(!second);
}

void frmIteration::cmdStop_Click() { solver::setExitState(SolvingState::StopAndSaveResults); }

void frmIteration::CmdPause_Click() {
    // Both clicks set the same exit state; the flag alone tells pause from continue, true after
    // the first click and false after the second.
    solver::setExitState(SolvingState::MakePause);
    bool& paused = BasIterationProcess::iterationState().Paused;
    paused = !paused;
}

void frmIteration::CmdOK_Click() { VORNAClass::OKCancel([this] { unload(); }); }

// Esc is the OK button's key: while the cycles run that button is hidden, and
// Esc then leaves the run going (Stop asks, OK is not offered).
void frmIteration::reject() {
    // The base reject is not called, so Esc or a close request cannot end the dialog behind the
    // step's back; closing goes through unload.
    if (CmdOK->isVisible() && CmdOK->isEnabled()) CmdOK_Click();
}

void frmIteration::cmdHelp_Click() {
    const Kind kind = kindOf(item());
    const bool flexibleSystem = slabOptions().SystemMethodNo == 12 && !solverProject().IsolatedSlab;
    // A flexible system is excluded here so that it falls to the next branch even when its item is
    // an iteration.
    if ((kind == Kind::Iteration || kind == Kind::Nonlinear || kind == Kind::PiledRaft) && !flexibleSystem) {
        ClsKalder::HelpText =
            std::string("من خلال هذه النافذة يمكن متابعة إجراء التقارب للحل أثناء عملية التكرار.") + "\r\r" +
            "يمكن إيقاف التكرار عند أي خطوه لعملية التكرار بالضغط على زر ’إنهاء’." + "\r\r" +
            "يمكن عمل إيقاف مؤقت عند أي خطوه لعملية التكرار بالضغط على زر ’إيقاف مؤقت’، عندئذ سوف يتغير زر ’إيقاف "
            "مؤقت’ إلي زر ’متابعة’." +
            " للاستمرار في إجراء التكرار يتم الضغط على زر ’متابعة’.";
    } else if (kind == Kind::Flexible || flexibleSystem) {
        ClsKalder::HelpText = "من خلال هذه النافذة يتم إظهار الزمن المستغرق في تحليل الأساس الطيع.";
    } else if (kind == Kind::Rigid) {
        ClsKalder::HelpText = "من خلال هذه النافذة يتم إظهار الزمن المستغرق في تحليل البلاطة الجاسئة.";
    }
    ClsKalder::HelpTitle = title();
    ClsKalder::HelpMsg(ClsKalder::HelpTitle);
}

void frmIteration::processEvents(bool wait) {
    // With wait set, the call sleeps until an event arrives, so a waiting loop does not use up the
    // processor; while Timer1 runs, its ticks wake it.
    QApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

bool frmIteration::activateDoEvents() {
    // Pending clicks are handled first, so the check that follows sees the exit state they set.
    QApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void frmIteration::unload() {
    StepContext::unload();
    // Form_Activate may still be further down the call stack; the flag keeps it from unloading a
    // second time. done(0) ends the dialog's event loop, but the object lives on until
    // showIterationWindow returns.
    closed_ = true;
    Timer1->stop();
    done(0);
}

void frmIteration::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    QApplication::processEvents();
}

// Only marks solving as ended, which also stops the picture swapping; the elapsed time reaches the
// window through endLayout.
void frmIteration::computationTime(std::chrono::steady_clock::time_point start) {
    (void)start;
    solver::setExitState(SolvingState::EndSolving);
}

// Blocks until the dialog is closed. The dialog is on the stack, so neither the step nor a
// callback may keep a reference to it afterwards.
void showIterationWindow(int item, const std::string& caption, const std::function<void(StepContext&)>& run,
                         QWidget* parent) {
    frmIteration dialog(item, caption, run, parent);
    dialog.exec();
}
