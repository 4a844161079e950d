/*
 * Runs one calculation step inside a modal dialog and then turns the same window into a check of
 * the solution, setting the loads of each slab beside the contact forces or reactions. Showing the
 * window starts the step through a zero timer; while it runs, the step reaches the window through
 * its StepContext interface to change the wait text, process events or close it. After a success
 * the control sums are read from BasControl::lastControlSums(), the rows of the balances that the
 * symmetry case keeps are shown, and the layout is mirrored for right-to-left reading. The closed_
 * flag and the solver's exit state decide whether that second view appears at all.
 */
#include "solver/results_gui/frm_control.h"

#include <QApplication>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "platform/qt/qt_window_place.h"
#include "platform/qt/qt_window_title.h"
#include "program_common/units/bas_units.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/results/control_step.h"

namespace {
// The literals here hold Arabic text, and fromStdString reads its bytes as UTF-8, so the source
// has to stay in that encoding.
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr double kTwip = 1.0 / 15;  // pixels per twip at 96 dpi
// Truncates toward zero: 240 twips give 16 pixels, 3200 give 213 (from 213.3). Lengths under 15
// twips become 0, so callers that need a visible size set their own minimum.
int px(int twips) { return int(twips * kTwip); }

const std::string kWait = "من فضلك انتظر!";
}  // namespace

// The dialog is also the step's StepContext, so run_ receives the window itself.
// CustomizeWindowHint with the title hint alone leaves the title bar without a close button;
// Escape still arrives at reject().
frmControl::frmControl(int item, const std::string& caption, std::function<void(StepContext&)> run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      StepContext(item, caption),
      run_(std::move(run)) {
    plat::keepInsideScreen(*this);
    // No layout manager places the children, so this direction does not mirror their positions.
    // arrangeMirrored computes the mirrored places itself.
    setLayoutDirection(Qt::RightToLeft);
    QFont bold("MS Sans Serif", 8);
    bold.setBold(true);
    setFont(bold);
    // Every label starts hidden, because the wait view shows two of them and the later view picks
    // its rows by symmetry case and piles. The object name is what label() searches for.
    auto make = [this](const char* name, int left, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFont(QFont("MS Sans Serif", 8));
        l->move(px(left), px(top));
        l->setProperty("rowTop", px(top));  // a wrapped wait text moves the rows down
        l->hide();
        return l;
    };
    LblInfText = make("LblInfText", 2040, 0);
    LblFlashing = make("LblFlashing", 2040, 240);
    LblHKontVL = make("LblHKontVL", 240, 360);
    LblTKontVL1 = make("LblTKontVL1", 240, 600);
    LblTKontVL2 = make("LblTKontVL2", 240, 840);
    LblHKontMx = make("LblHKontMx", 240, 1320);
    LblTKontMx1 = make("LblTKontMx1", 240, 1560);
    LblTKontMx2 = make("LblTKontMx2", 240, 1800);
    LblHKontMy = make("LblHKontMy", 240, 2280);
    LblTKontMy1 = make("LblTKontMy1", 240, 2520);
    LblTKontMy2 = make("LblTKontMy2", 240, 2760);
    LblTKontVL3 = make("LblTKontVL3", 3000, 600);
    LblTKontVL4 = make("LblTKontVL4", 3000, 840);
    LblTKontMx3 = make("LblTKontMx3", 2880, 1560);
    LblTKontMx4 = make("LblTKontMx4", 2880, 1800);
    LblTKontMy3 = make("LblTKontMy3", 2880, 2520);
    LblTKontMy4 = make("LblTKontMy4", 2880, 2760);
    LblVP = make("LblVP", 3600, 600);
    LblVQ = make("LblVQ", 3600, 840);
    LblTKontVL5 = make("LblTKontVL5", 240, 1080);
    LblTKontVL6 = make("LblTKontVL6", 3000, 1080);
    LblVPile = make("LblVPile", 3600, 1080);
    LblMXP = make("LblMXP", 3600, 1560);
    LblMXQ = make("LblMXQ", 3600, 1800);
    LblMYP = make("LblMYP", 3600, 2520);
    LblMYQ = make("LblMYQ", 3600, 2760);
    LblSlabNo = make("LblSlabNo", 3960, 210);
    LblLiftOff = make("LblLiftOff", 240, 3240);
    LblLiftOff->setWordWrap(true);
    LblLiftOff->setTextFormat(Qt::PlainText);
    LblLiftOff->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Signed values read left to right inside the mirrored window ("-3500.0", not "3500.0-").
    for (QLabel* l : {LblVP, LblVQ, LblVPile, LblMXP, LblMXQ, LblMYP, LblMYQ}) {
        l->setLayoutDirection(Qt::LeftToRight);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    HSBControl = new QScrollBar(Qt::Horizontal, this);
    HSBControl->setGeometry(px(3525), px(3120), px(1380), px(255));
    HSBControl->hide();
    auto line = [this](int x, int y, int w, int h) {
        auto* f = new QFrame(this);
        f->setFrameShape(w > h ? QFrame::HLine : QFrame::VLine);
        f->setLineWidth(2);
        f->setGeometry(px(x), px(y), std::max(px(w), 2), std::max(px(h), 2));
        f->hide();
        return f;
    };
    LinControl1 = line(3555, 120, 0, 3240);
    LinControl2 = line(4920, 120, 0, 3240);
    LinControl3 = line(3555, 120, 1365, 0);
    LinControl4 = line(3555, 480, 1365, 0);
    CmdOK = new QPushButton(this);
    CmdOK->setGeometry(px(240), px(3240), px(1250), px(375));
    CmdHelp = new QPushButton(this);
    CmdHelp->setGeometry(px(1920), px(3240), px(1250), px(375));
    CmdHelp->hide();

    std::string cap, info;
    captionRule(cap, info);
    setWindowTitle(q(cap));
    LblFlashing->setText(q(kWait));
    LblInfText->setText(q(info));
    CmdOK->setText(q("&إلغاء الأمر"));
    CmdHelp->setText(q("&تعليمات"));
    // Index 2 selects the moment unit here and in ShowSlabControlSums. Both must use the same
    // index, or the symbol would not match the converted value.
    const std::string force = unitSettings().Unit_Force1Symb + " =", moment = BasUnits::GetUnitSymbol(2) + " =";
    LblTKontVL3->setText(q(force));
    LblTKontVL4->setText(q(force));
    for (QLabel* l : {LblTKontMx3, LblTKontMx4, LblTKontMy3, LblTKontMy4}) l->setText(q(moment));
    // For methods 15 and 16 the captions speak of reactions instead of contact pressures. This
    // choice comes before the one for piles, so a piled raft changes the caption only with the
    // other methods.
    const bool reactions = slabOptions().MethodNo == 15 || slabOptions().MethodNo == 16;
    LblHKontVL->setText(q("الأحمال الرأسية:"));
    LblTKontVL1->setText(q("الحمل الكلى"));
    const bool piles = slabOptions().BlnPiledRaft;
    LblTKontVL2->setText(q(reactions ? "مجموع ردود الأفعال"
                                     : piles ? "مجموع ضغوط التلامس وقوى الخوازيق" : "مجموع ضغوط التلامس"));
    LblTKontVL5->setText(q("منها قوى الخوازيق"));
    LblTKontVL6->setText(q(force));
    LblHKontMx->setText(q("العزوم حول محور-س:"));
    LblTKontMx1->setText(q("مجموع Mx من الأحمال"));
    LblTKontMx2->setText(q(reactions ? "مجموع Mx من ردود الأفعال" : "مجموع Mx من ضغوط التلامس"));
    LblHKontMy->setText(q("العزوم حول محور-ص:"));
    LblTKontMy1->setText(q("مجموع My من الأحمال"));
    LblTKontMy2->setText(q(reactions ? "مجموع My من ردود الأفعال" : "مجموع My من ضغوط التلامس"));
    // Without a layout a label does not grow with its text, so the sizes are set once all captions
    // are in place.
    for (QLabel* l : findChildren<QLabel*>()) l->adjustSize();
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(HSBControl, &QScrollBar::valueChanged, this, [this] { HSBControl_Change(); });
    setFixedSize(px(5070), px(3735));
    plat::fitWidthToTitle(*this);
}

// Derives the title and the wait text from the slab options. System methods 11 and 12 and methods
// 7, 13, 19 and 20 announce deformations and contact pressures only; the others add internal
// forces, and of these 15 and 16 leave out the contact pressures. Both strings are set on every
// path.
void frmControl::captionRule(std::string& caption, std::string& info) const {
    const SlabOptions& o = slabOptions();
    const int m = o.MethodNo;
    const bool internal = o.SystemMethodNo != 11 && o.SystemMethodNo != 12 && m != 7 && m != 13 && m != 19 && m != 20;
    if (internal) {
        caption = "القوى الداخلية";
        info = (m == 15 || m == 16) ? "تحديد التشوهات، القوى الداخلية!" : "تحديد التشوهات، القوى الداخلية، ضغوط التلامس!";
    } else {
        caption = "التشوهات";
        info = "تحديد التشوهات، ضغوط التلامس!";
    }
}

// Null when no label carries the name.
QLabel* frmControl::label(const char* name) const { return findChild<QLabel*>(name); }

void frmControl::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The zero timer lets showEvent return first. The step would otherwise run inside the show
    // event, before the window is up.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmControl::Form_Activate() {
    // The step processes events while it runs, so another show event could bring control back
    // here; the guard keeps a second run from starting inside the first.
    if (guard_) return;
    guard_ = 1;
    std::string cap, info;
    captionRule(cap, info);
    setWindowTitle(q(cap));
    ClsKalder::TextInf = info;
    LblInfText->setText(q(info));
    LblFlashing->show();
    LblInfText->show();
    // The wait view is narrower than the constructor's size (213 pixels instead of 338), so the
    // texts and the button are centred again below.
    setFixedSize(px(3200), px(3735));
    plat::fitLabelText(*this, *LblInfText, px(240));
    plat::fitWidthToTitle(*this);
    // The wait view: both texts centred.
    for (QLabel* l : {LblInfText, LblFlashing}) l->move((width() - l->width()) / 2, l->y());
    CmdOK->move((width() - CmdOK->width()) / 2, CmdOK->y());
    // Blocks until the step ends. The window may be closed in the meantime, but the object stays
    // alive, since this call is itself nested in the exec() of showControlWindow.
    run_(*this);
    guard_ = 0;
    // A failed or cancelled step has closed the window; the sums are shown only after a success.
    if (closed_ || solver::exitState() == SolvingState::ExitWithoutSaving) {
        if (!closed_) unload();
        return;
    }
    ShowControlSums();
}

// Fills in the values first, then shows the rows, then arranges them: arrangeMirrored measures the
// texts and skips hidden labels, so another order would give wrong column widths.
void frmControl::ShowControlSums() {
    QApplication::restoreOverrideCursor();
    setWindowTitle(q("اختبار الحل"));
    const SolverProjectState& p = solverProject();
    if (p.IsolatedSlab) {
        ShowSlabControlSums(1);
    } else {
        LblSlabNo->setText(q("بلاطة 1"));
        LblSlabNo->show();
        for (QFrame* f : {LinControl1, LinControl2, LinControl3, LinControl4}) f->show();
        HSBControl->show();
        // Signals are held back while range and value are set, and the handler is then called once
        // by hand. setValue(1) would emit nothing if the bar already stood at 1, and the first
        // slab would stay blank.
        HSBControl->blockSignals(true);
        HSBControl->setRange(1, std::max(1, BasControl::lastControlSums().count()));
        // One slab a page: the handle's share of the bar shows that more slabs follow.
        HSBControl->setSingleStep(1);
        HSBControl->setPageStep(1);
        HSBControl->setValue(1);
        HSBControl->blockSignals(false);
        HSBControl_Change();
    }
    LblFlashing->hide();
    LblInfText->hide();
    for (QLabel* l : {LblHKontVL, LblTKontVL1, LblTKontVL2, LblTKontVL3, LblTKontVL4, LblVP, LblVQ}) l->show();
    if (slabOptions().BlnPiledRaft)
        for (QLabel* l : {LblTKontVL5, LblTKontVL6, LblVPile}) l->show();
    // The rows in their places, whatever a wrapped wait text moved.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->property("rowTop").isValid()) l->move(l->x(), l->property("rowTop").toInt());
    const int sym = slabOptions().ISymtery;
    // Twips for the view with both moment groups. A group takes 960 twips, so the buttons move
    // from 3240 up to 2280 with one group and to 1320 with none.
    int height = 4150, okTop = 3240, helpTop = 3240;
    auto showRows = [](std::initializer_list<QLabel*> ls) {
        for (QLabel* l : ls) l->show();
    };
    // The rows of the balances the slab keeps (an antisymmetric part keeps all).
    if (sym == 1 || sym == 5 || sym == 6) {
        showRows({LblHKontMx, LblTKontMx1, LblTKontMx2, LblTKontMx3, LblTKontMx4, LblMXP, LblMXQ});
        showRows({LblHKontMy, LblTKontMy1, LblTKontMy2, LblTKontMy3, LblTKontMy4, LblMYP, LblMYQ});
    } else if (sym == 2) {
        // The My rows in the place of the Mx rows.
        LblHKontMy->move(LblHKontMy->x(), px(1320));
        // Each row of the group goes 960 twips up, for instance from 2520 to 1560, into the space
        // of the Mx rows, which stay hidden in this case.
        for (QLabel* l : {LblTKontMy1, LblTKontMy3, LblMYP}) l->move(l->x(), px(1560));
        for (QLabel* l : {LblTKontMy2, LblTKontMy4, LblMYQ}) l->move(l->x(), px(1800));
        showRows({LblHKontMy, LblTKontMy1, LblTKontMy2, LblTKontMy3, LblTKontMy4, LblMYP, LblMYQ});
        height = 3200, okTop = helpTop = 2280;
    } else if (sym == 3) {
        showRows({LblHKontMx, LblTKontMx1, LblTKontMx2, LblTKontMx3, LblTKontMx4, LblMXP, LblMXQ});
        height = 3200, okTop = helpTop = 2280;
    } else {
        // XY symmetric: the vertical-load rows only.
        height = 2250, okTop = helpTop = 1320;
    }
    (void)helpTop;
    arrangeMirrored(px(height), px(okTop));
    const BasControl::ControlSums& sums = BasControl::lastControlSums();
    // Only an isolated slab gets the note. Entry 0 of the list is spare, so a size above 1 is
    // needed before entry 1 may be read.
    if (p.IsolatedSlab && sums.SpringsAfterLiftOff.size() > 1 && sums.SpringsAfterLiftOff[1]) {
        // The note across the window above the buttons, which move down by it.
        LblLiftOff->setText(q(BasControl::kSpringsAfterLiftOffText));
        // The wrapped height depends on the window's width, which the first arrangeMirrored call
        // has fixed. The second call keeps that width and only adds the note's height and half a
        // margin, so the order of the two calls matters.
        const int margin = px(240), w = width() - 2 * margin, h = LblLiftOff->heightForWidth(w);
        LblLiftOff->setGeometry(margin, px(okTop), w, h);
        LblLiftOff->show();
        arrangeMirrored(px(height) + h + margin / 2, px(okTop) + h + margin / 2);
    }
    plat::placeInsideScreen(*this);
    CmdOK->setText(q("نعم"));
    CmdHelp->show();
    CmdOK->setFocus();
    // The step is over from here on, and the button that cancelled it now confirms the result.
    solver::setExitState(SolvingState::EndSolving);
    QApplication::beep();
    QApplication::processEvents();
}

// Sets the columns of captions, units and values from their widest visible texts, fixes the
// window's width and mirrors every x. Row heights y are kept, so a repeated call with another
// height moves only the box, the scroll bar and the buttons.
void frmControl::arrangeMirrored(int heightPx, int okTopPx) {
    const int margin = px(240), gap = 10;
    auto widest = [](std::initializer_list<QLabel*> ls) {
        int w = 0;
        for (QLabel* l : ls)
            if (!l->isHidden()) w = std::max(w, l->sizeHint().width());
        return w;
    };
    QLabel* captions[] = {LblHKontVL, LblTKontVL1, LblTKontVL2, LblTKontVL5, LblHKontMx, LblTKontMx1,
                          LblTKontMx2, LblHKontMy, LblTKontMy1, LblTKontMy2};
    QLabel* units[] = {LblTKontVL3, LblTKontVL4, LblTKontVL6, LblTKontMx3, LblTKontMx4, LblTKontMy3, LblTKontMy4};
    QLabel* values[] = {LblVP, LblVQ, LblVPile, LblMXP, LblMXQ, LblMYP, LblMYQ};
    const int captionW = widest({LblHKontVL, LblTKontVL1, LblTKontVL2, LblTKontVL5, LblHKontMx, LblTKontMx1, LblTKontMx2,
                                 LblHKontMy, LblTKontMy1, LblTKontMy2});
    const int unitW = widest({LblTKontVL3, LblTKontVL4, LblTKontVL6, LblTKontMx3, LblTKontMx4, LblTKontMy3, LblTKontMy4});
    const int valueW = std::max({px(1365) - 2 * gap, widest({LblVP, LblVQ, LblVPile, LblMXP, LblMXQ, LblMYP, LblMYQ}),
                                 LblSlabNo->sizeHint().width()});
    // Left-to-right design places; the headings start at the captions' column.
    const int unitX = margin + captionW + gap, valueX = unitX + unitW + gap;
    const int boxX = valueX - gap, boxW = valueW + 2 * gap;
    const int buttonsW = CmdOK->width() + px(430) + CmdHelp->width();
    // The widest demand wins: the value box with its margin, the two buttons with their gap, the
    // wait view's width, or the title.
    const int W = std::max({boxX + boxW + margin, 2 * margin + buttonsW, px(3200), plat::titleFitWidth(windowTitle())});
    auto put = [W](QWidget* w, int x, int y, int width, int height) {
        // Example: in a window 400 wide, a caption column at x = 16 and 150 wide lands at 400 - 16
        // - 150 = 234, ending 16 pixels from the right edge.
        w->setGeometry(W - x - width, y, width, height);  // mirrored
    };
    for (QLabel* l : captions) put(l, margin, l->y(), captionW, l->sizeHint().height());
    for (QLabel* l : units) put(l, unitX, l->y(), unitW, l->sizeHint().height());
    for (QLabel* l : values) put(l, valueX, l->y(), valueW, l->sizeHint().height());
    // The box about the value column of a system, the slab in its top cell.
    const int boxTop = px(120), boxBottom = std::min(heightPx - 2, px(3360));
    put(LblSlabNo, valueX, px(210), valueW, LblSlabNo->sizeHint().height());
    LblSlabNo->setAlignment(Qt::AlignCenter);
    put(LinControl1, boxX, boxTop, 2, boxBottom - boxTop);
    put(LinControl2, boxX + boxW - 2, boxTop, 2, boxBottom - boxTop);
    put(LinControl3, boxX, boxTop, boxW, 2);
    put(LinControl4, boxX, px(480), boxW, 2);
    // The bar stays inside the box. In the full view the box ends at 224 and the bar is 17 high,
    // so it sits at 224 - 17 - 2 = 205 rather than 208.
    put(HSBControl, boxX + 2, std::min(px(3120), boxBottom - HSBControl->height() - 2), boxW - 4,
        HSBControl->height());
    put(CmdOK, margin, okTopPx, CmdOK->width(), CmdOK->height());
    put(CmdHelp, margin + CmdOK->width() + px(430), okTopPx, CmdHelp->width(), CmdHelp->height());
    setFixedSize(W, heightPx);
}

// Writes the sums of slab n, counted from 1, in the user's units. A number outside the list
// returns early and leaves the former texts standing, as happens when there are no sums.
void frmControl::ShowSlabControlSums(int n) {
    const BasControl::ControlSums& s = BasControl::lastControlSums();
    if (n < 1 || n > s.count()) return;
    const auto k = static_cast<size_t>(n);
    const std::string fmt = numberFormats().format[0];
    // The sums are held in kN and kN.m; these factors turn them into the displayed units.
    const double force = unitSettings().Unit_Force1Factor, moment = BasUnits::GetUnitFactor(2);
    // One precision for the forces and one for the moments, each beside the
    // sums of the absolute terms of its balances: a sum that is round-off
    // beside them shows as zero in the loads format.
    auto at = [k](const std::vector<double>& v) { return k < v.size() ? v[k] : 0.0; };
    using BasUnits::ShownPrecision;
    double forces = 0, moments = 0;
    for (double v : {at(s.TotalLoad), at(s.TotalContactForce), at(s.PileForce), at(s.LoadScale), at(s.ContactScale)})
        forces = ShownPrecision::largerMagnitude(forces, v * force);
    for (double v : {at(s.MxLoads), at(s.MxContact), at(s.MyLoads), at(s.MyContact), at(s.MxLoadScale),
                     at(s.MxContactScale), at(s.MyLoadScale), at(s.MyContactScale)})
        moments = ShownPrecision::largerMagnitude(moments, v * moment);
    const ShownPrecision forceShown(fmt, forces), momentShown(fmt, moments);
    // The labels keep the width of their column (arrangeMirrored).
    auto put = [&](QLabel* l, double v, const ShownPrecision& p) { l->setText(q(p.text(v))); };
    put(LblVP, s.TotalLoad[k] * force, forceShown);
    put(LblVQ, s.TotalContactForce[k] * force, forceShown);
    if (k < s.PileForce.size()) put(LblVPile, s.PileForce[k] * force, forceShown);
    // Only the moments of balances the symmetry case keeps are written. These are the same cases
    // for which ShowControlSums shows the rows, so the two choices must change together.
    const int32_t balances = BasControl::balancesOfCase(slabOptions().ISymtery);
    if (balances & BasControl::kBalanceMx) {
        put(LblMXP, s.MxLoads[k] * moment, momentShown);
        put(LblMXQ, s.MxContact[k] * moment, momentShown);
    }
    if (balances & BasControl::kBalanceMy) {
        put(LblMYP, s.MyLoads[k] * moment, momentShown);
        put(LblMYQ, s.MyContact[k] * moment, momentShown);
    }
}

void frmControl::HSBControl_Change() {
    const int n = HSBControl->value();
    LblSlabNo->setText(q("بلاطة " + std::to_string(n)));
    ShowSlabControlSums(n);
}

// Serves both as cancel during the step and as confirmation afterwards. Closing is left to
// OKCancel, which receives unload as the action to run.
void frmControl::CmdOK_Click() {
    VORNAClass::OKCancel([this] { unload(); });
}

// Escape takes the same path as the button. The default reject() would hide the dialog without
// unload, leaving closed_ false while the step goes on.
void frmControl::reject() { CmdOK_Click(); }

void frmControl::cmdHelp_Click() {
    ClsKalder::HelpText =
        "بعد  الانتهاء من تحديد القوى الداخلية والتشوه، يتم تنفيذ اختبار للحل بمقارنة قيم الفعل ورد الفعل لكل الطرق "
        "الحسابية.\n\n"
        "من خلال اختبار هذه المقارنة، يتم تحديد دقة الحل.";
    ClsKalder::HelpMsg("اختبار الحل");
}

bool frmControl::activateDoEvents() {
    // Pending events are handled first, so a click on cancel takes effect before ActivateDoEvents
    // gives the answer returned to the caller.
    QApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

// closed_ tells Form_Activate, once run_ has returned, not to show the sums. done(0) hides the
// window and ends the modal loop, but exec() returns only after the running step has unwound.
void frmControl::unload() {
    StepContext::unload();
    closed_ = true;
    done(0);
}

void frmControl::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    ClsKalder::TextInf = text;
    LblInfText->setText(q(text));
    // The window widens for the text within the screen (the text wraps beyond) and keeps it centred.
    plat::fitLabelText(*this, *LblInfText, px(240));
    LblInfText->move((width() - LblInfText->width()) / 2, LblInfText->y());
    LblFlashing->move((width() - LblFlashing->width()) / 2, LblFlashing->y());
    CmdOK->move((width() - CmdOK->width()) / 2, CmdOK->y());
    LblInfText->show();
    // Repaints the new text in the middle of the step. Clicks are handled here too, so the window
    // can already be closed when this returns.
    QApplication::processEvents();
}

void frmControl::computationTime(std::chrono::steady_clock::time_point start) {
    // The step's end: the window then turns into the check of the solution.
    const auto elapsed = std::chrono::steady_clock::now() - start;
    (void)elapsed;
    // Form_Activate looks at this state after run_ returns; anything but ExitWithoutSaving lets
    // the sums appear, provided the window is still open.
    solver::setExitState(SolvingState::EndSolving);
}

// Returns only when the window has been closed. The outcome is not returned: callers find it in
// the solver's exit state and in the stored control sums.
void showControlWindow(int item, const std::string& caption, const std::function<void(StepContext&)>& run,
                       QWidget* parent) {
    frmControl dialog(item, caption, run, parent);
    dialog.exec();
}
