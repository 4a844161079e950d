/*
 * Runs a solver step inside a modal-style Qt dialog without a second thread: the first show event
 * queues Form_Activate, which calls the step, and the step calls back into the window for wait
 * texts, slab changes and summary confirmation. While the step runs, the user interface lives only
 * on the events pumped in activateDoEvents and confirmSummary, so button handlers run nested
 * inside the step. StepActive, closed_ and the solver's exit state carry the outcome between those
 * handlers and the step. Sizes are held in twips and turned into pixels last; setFormSize must
 * come before place, which mirrors against the stored width.
 */
#include "solver/loadvector_gui/frm_load_vector.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "analysis/services/vorna_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_number.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/loadvector/solver_files.h"
#include "solver/loadvector/load_vector_step.h"
#include "program_common/units/bas_units.h"
#include "platform/core/bidi.h"
#include "platform/qt/qt_window_place.h"
#include "platform/qt/qt_window_title.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Accepts LF and CRLF. The loop also runs at from == text.size(), so a final newline gives one
// empty line, which the trimming at the end removes; inner blank lines stay. "a\r\n\nb\n" gives
// "a", "", "b", and empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        from = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}
constexpr double kTwip = 1.0 / 15;  // pixels per twip at 96 dpi

// Each value is cut to whole pixels on its own: a button 1250 twips wide becomes 83 pixels, not
// 83.33.
QRect twips(int left, int top, int width, int height) {
    return QRect(int(left * kTwip), int(top * kTwip), int(width * kTwip), int(height * kTwip));
}
}  // namespace

// Builds the controls at the summary's size, then shrinks to the wait view. Nothing of the step
// runs here; run_ is only stored until the window is shown.
frmLoadVector::frmLoadVector(const std::string& caption, std::function<void(StepContext&)> run, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      StepContext(0, caption),
      run_(std::move(run)) {
    setObjectName("frmLoadVector");
    plat::keepInsideScreen(*this);
    // Needed before the first setFormSize, which measures the window title for the least width.
    setWindowTitle(q(title()));
    // Design places in the summary's size; the mirroring below moves them once.
    fraResult = new QGroupBox(q("موجز التحميل:"), this);
    fraResult->setObjectName("fraResult");
    fraResult->setGeometry(twips(120, 120, 8055, 5295));
    txtResult = new QPlainTextEdit(fraResult);
    txtResult->setObjectName("txtResult");
    txtResult->setGeometry(twips(120, 360, 7815, 4815));
    txtResult->setReadOnly(true);
    // The columns of the summary line up in a fixed-pitch font with Arabic letters.
    QFont fixed("Simplified Arabic Fixed");
    fixed.setFamilies({"Simplified Arabic Fixed", "DejaVu Sans Mono", "Noto Sans Mono", "monospace"});
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setPointSizeF(8);
    txtResult->setFont(fixed);
    txtResult->setLineWrapMode(QPlainTextEdit::NoWrap);  // a value stays on its line
    txtResult->setLayoutDirection(Qt::RightToLeft);
    QTextOption rtl(Qt::AlignRight);
    rtl.setTextDirection(Qt::RightToLeft);
    // Set as the document's default, so text put in later by setPlainText takes the direction and
    // alignment too.
    txtResult->document()->setDefaultTextOption(rtl);
    installSummaryUnits();
    cmdUplift = new QPushButton(q("&ضغط المياه الأرضية..."), this);
    cmdUplift->setObjectName("cmdUplift");
    cmdUplift->setGeometry(twips(120, 5520, 1935, 375));
    cmdOverburden = new QPushButton(q("ض&غط العبء..."), this);
    cmdOverburden->setObjectName("cmdOverburden");
    cmdOverburden->setGeometry(twips(2160, 5520, 1845, 375));
    CmdHelp = new QPushButton(q("&تعليمات"), this);
    CmdHelp->setObjectName("CmdHelp");
    CmdHelp->setGeometry(twips(5520, 5520, 1250, 375));
    CmdOK = new QPushButton(q("&إلغاء الأمر"), this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setGeometry(twips(6960, 5520, 1250, 375));
    LblInfText = new QLabel(q("تجميع متجه الأحمال!"), this);
    LblInfText->setObjectName("LblInfText");
    LblInfText->setAlignment(Qt::AlignCenter);
    LblInfText->move(int(4560 * kTwip), int(5520 * kTwip));
    LblFlashing = new QLabel(q("من فضلك انتظر!"), this);
    LblFlashing->setObjectName("LblFlashing");
    LblFlashing->setAlignment(Qt::AlignCenter);
    LblFlashing->move(int(4560 * kTwip), int(5760 * kTwip));
    setFormSize(8370, 6450);
    ClsKalderUi::SetRightToLeft(this);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // The exception is caught inside the handler because Qt does not support exceptions passing
    // out of a slot into its event loop.
    connect(CmdHelp, &QPushButton::clicked, this, [this] {
        try {
            ClsKalderUi::ShowHelp(this, "6_1");
        } catch (...) {
            GLOBAL::HandleStepError();
        }
    });
    connect(cmdUplift, &QPushButton::clicked, this, [this] { showValues(true); });
    connect(cmdOverburden, &QPushButton::clicked, this, [this] { showValues(false); });
    // The small wait size until the first summary.
    setFormSize(3200, formHeightTw_);
    // Set before the wait layout, since startWait fetches its text from ClsKalder.
    ClsKalder::TextInf = "تجميع متجه الأحمال!";
    setWaitLayout(true);
}

// The load summary in the user's units and number formats.
void frmLoadVector::installSummaryUnits() { BasLoadVector::useUserSummaryUnits(); }

// The stored width can be larger than the one asked for, and place relies on the stored one. If
// the title needs 250 pixels, a request for 3200 twips becomes 3750.
void frmLoadVector::setFormSize(int widthTw, int heightTw) {
    // Wide enough for the whole title; the places are mirrored against this width.
    widthTw = std::max(widthTw, static_cast<int>(std::ceil(plat::titleFitWidth(windowTitle()) / kTwip)));
    formWidthTw_ = widthTw;
    formHeightTw_ = heightTw;
    setFixedSize(int(widthTw * kTwip), int(heightTw * kTwip));
}

// left is the distance from the leading edge. In a form 8370 twips wide, a control at 120 with
// width 8055 gets x = 8370 - 120 - 8055 = 195 twips when mirrored. A later change of the form's
// width does not move it, so it must be placed again.
void frmLoadVector::place(QWidget* w, int left, int top, int width, int height) {
    const int x = layoutDirection() == Qt::RightToLeft ? formWidthTw_ - left - width : left;
    w->setGeometry(twips(x, top, width, height));
}

// The wait view: please-wait text above the information text, the button
// below, all centred; the window never gets narrower.
void frmLoadVector::startWait() {
    LblFlashing->setText(q("من فضلك انتظر!"));
    LblFlashing->adjustSize();
    LblInfText->setText(q(ClsKalder::StartWait(1)));
    // An earlier, longer text may have left wrapping on; without this reset adjustSize would not
    // measure the text as a single line.
    LblInfText->setWordWrap(false);
    LblInfText->adjustSize();
    // A text wider than the screen holds wraps.
    const int room = plat::availableScreenArea(*this).width() - int(480 * kTwip);
    // The limit is the screen width less 480 twips (32 pixels). Wrapping goes on before
    // heightForWidth so that the height counts the wrapped lines.
    if (room > 0 && LblInfText->width() > room) {
        LblInfText->setWordWrap(true);
        LblInfText->resize(room, LblInfText->heightForWidth(room));
    }
    // Twips per pixel, 15: the labels are measured in pixels, but the layout and place work in
    // twips.
    const int tw = int(1 / kTwip);
    const ClsKalder::WaitLayout l = ClsKalder::StartWaitLayout(
        false, formWidthTw_, formHeightTw_, LblFlashing->width() * tw, LblFlashing->height() * tw,
        LblInfText->width() * tw, LblInfText->height() * tw, 375);
    // Resized before the three placements, because each is mirrored in the new width.
    setFormSize(l.formWidth, l.formHeight);
    place(LblFlashing, l.flashingLeft, l.flashingTop, LblFlashing->width() * tw, LblFlashing->height() * tw);
    place(LblInfText, l.infTextLeft, l.infTextTop, LblInfText->width() * tw, LblInfText->height() * tw);
    place(CmdOK, l.okLeft, l.okTop, 1250, 375);
    LblInfText->show();
    LblFlashing->show();
}

// Switches between waiting and summary. CmdOK serves both, as cancel and as yes. The two pressure
// buttons are hidden for waiting but not shown again here; confirmSummary decides that for each
// slab.
void frmLoadVector::setWaitLayout(bool wait) {
    waiting_ = wait;
    fraResult->setVisible(!wait);
    CmdHelp->setVisible(!wait);
    if (wait) {
        cmdUplift->hide();
        cmdOverburden->hide();
        CmdOK->setText(q("&إلغاء الأمر"));
        startWait();
    } else {
        LblInfText->hide();
        LblFlashing->hide();
        setFormSize(8370, 6450);
        CmdOK->setText(q("&نعم"));
        place(fraResult, 120, 120, 8055, 5295);
        place(cmdUplift, 120, 5520, 1935, 375);
        place(CmdOK, 5520, 5520, 1250, 375);
        place(CmdHelp, 6960, 5520, 1250, 375);
    }
}

void frmLoadVector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Queued rather than called, so showing the window completes before the step takes over the
    // thread. A repeated show event queues another call, which Form_Activate's guard turns away
    // while the step runs or after closing.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmLoadVector::Form_Activate() {
    // Events pumped by the running step can bring a queued activation back here; the guard keeps
    // the step from starting inside itself.
    if (StepActive == 1 || closed_) return;
    StepActive = 1;
    try {
        if (!run_) throw std::logic_error("the load-vector window has no step to run");
        run_(*this);
    } catch (...) {
        // A failed step, or a missing one, is reported here and turned into an exit without
        // saving, so the exception does not reach Qt's event loop.
        GLOBAL::HandleStepError();
        solver::setExitState(SolvingState::ExitWithoutSaving);
    }
    StepActive = 0;
    // The window closes itself when the step ends; if the user closed it meanwhile, unload is not
    // repeated.
    if (!closed_) unload();
}

void frmLoadVector::CmdOK_Click() {
    VORNAClass::OKCancel([this] { unload(); });
}

// QDialog calls reject for the Escape key; sending it to the button's handler makes Escape act
// like a click instead of simply hiding the dialog.
void frmLoadVector::reject() { CmdOK_Click(); }

void frmLoadVector::closeEvent(QCloseEvent* event) {
    // When unload has already set closed_, the closing is the program's own and the exit state is
    // left as it is.
    if (StepActive == 1 && !closed_) {
        // Closing while a slab waits ends the step as cancelled.
        solver::setExitState(SolvingState::ExitWithoutSaving);
    }
    // Ends the loop in confirmSummary and stops Form_Activate from unloading again.
    closed_ = true;
    StepActive = 0;
    // On a visible dialog the base handler calls reject, which leads to CmdOK_Click; the flags are
    // already set by then.
    QDialog::closeEvent(event);
}

bool frmLoadVector::activateDoEvents() {
    // Pending clicks are handled first, so a cancel made during the calculation can take effect
    // before ActivateDoEvents is asked.
    QApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void frmLoadVector::unload() {
    StepContext::unload();
    // Set before done, so that a close event arising from it is not taken for a cancel by the
    // user.
    closed_ = true;
    done(0);
}

void frmLoadVector::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    ClsKalder::TextInf = text;
    // A new text can change the needed form size, so the whole wait view is laid out again. Under
    // a summary the label is hidden and only its text is updated.
    if (waiting_) {
        startWait();
    } else {
        LblInfText->setText(q(text));
        LblInfText->adjustSize();
    }
}

void frmLoadVector::slabStarts(int slabIndex, int NSlab) {
    // Kept for showValues, which finds the slab's files by this index.
    SlabIndex = slabIndex;
    // The title changes before the layout, which widens the form to fit it. A single slab keeps
    // the caption given to the constructor.
    if (NSlab > 1) setWindowTitle(q("متجه أحمال البلاطة " + std::to_string(slabIndex)));
    setWaitLayout(true);
}

// Blocks the step until the user answers, while pumping events so that the buttons work. Returns
// false only when the window was closed.
bool frmLoadVector::confirmSummary(int slabIndex, int NSlab, const BasLoadVector::SlabOutcome& outcome) {
    // Each line by the one rule of mixed lines: right to left, its values and
    // formulas in order ("-3500.0", "(P) = Pe + Pa - Pw").
    std::string shown;
    for (const std::string& line : splitLines(outcome.summary.LoadSummaryText))
        shown += (shown.empty() ? "" : "\n") + plat::displayLine(line);
    txtResult->setPlainText(q(shown));
    setWaitLayout(false);
    // Must follow setWaitLayout(false), which leaves these two buttons as they were.
    cmdUplift->setVisible(outcome.summary.upliftVisible);
    cmdOverburden->setVisible(outcome.summary.overburdenVisible);
    // With no uplift button the overburden button can take its place at 120 rather than 2160; in a
    // form 8370 wide that is x = 6405 instead of 4365 after mirroring.
    place(cmdOverburden, outcome.summary.overburdenAtUpliftPlace ? 120 : 2160, 5520, 1845, 375);
    plat::placeInsideScreen(*this);
    QApplication::beep();
    const bool more = slabIndex < NSlab && NSlab > 1;
    solver::setExitState(more ? SolvingState::MakePause : SolvingState::StartSolving);
    // The state just set is the one waited in: of three slabs, 1 and 2 wait in MakePause and 3 in
    // StartSolving. Any handler that changes the state, or closes the window, ends the loop.
    const SolvingState waitingIn = more ? SolvingState::MakePause : SolvingState::StartSolving;
    while (!closed_ && solver::exitState() == waitingIn) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (closed_) return false;
    // After the last slab the summary stays up until the step returns and Form_Activate closes the
    // window.
    if (more) setWaitLayout(true);
    return true;
}

void frmLoadVector::showValues(bool groundwater) {
    const std::string slab = solverProject().SlabNames.at(SlabIndex);
    const std::string unit = BasUnits::GetUnitSymbol(0);  // force per area
    const std::string heading = groundwater ? "ضغوط المياه الأرضية" : "ضغوط الـعبء";
    const std::string symbol = groundwater ? "Qw" : "Qv";
    ClsKalder::HeadGrid = heading;
    ClsKalder::HelpTitle = heading;
    ClsKalder::HelpText = std::string("من خلال هذه القائمة، يتم وإظهار وإعادة تحرير ") +
                          (groundwater ? "ضغط المياه Qw " : "ضغط العبء Qv ") + unit + ".";
    std::vector<double> values;
    try {
        if (groundwater) {
            int32_t n = 0;
            Vector1 v;
            if (GLOBAL::ReadVector(slab + ".PC3", n, v, kNoWindow, nullptr, true) != 0) return;
            // The vector counts from 1, so its element 0 is skipped and values counts from 0.
            values.assign(v.begin() + 1, v.end());
        } else {
            // This file is read as one run of numbers, of which the first ten are left out: 14
            // numbers give four rows, ten or fewer give an empty table.
            const std::string pc7 = solverProject().DataDir + slab + ".PC7";
            solver::setProd(pc7);
            plat::TextFileReader in(pc7);
            std::vector<double> all;
            while (!in.eof()) all.push_back(in.inputSingle());
            if (all.size() > 10) values.assign(all.begin() + 10, all.end());
        }
    } catch (const std::exception& e) {
        GLOBAL::HandleStepError(e);
        return;
    }
    // The common table dialog: a row heading column and the value column.
    const std::string format = numberFormats().format[2];
    // Multiplies for display and divides on the way back, so the kept values are in the stored
    // unit again.
    const double factor = BasUnits::GetUnitFactor(0);
    ClsKalder::NoRowGrid = static_cast<int32_t>(values.size());
    ClsKalder::NoColGrid = 1;
    std::vector<std::string> titles = {
        std::string(groundwater ? "عنصر" : "جسة") + "\nرقم\nI\n[-]",
        std::string("ضغط\n") + (groundwater ? "المياه الأرضية" : "عبء") + "\n" + symbol + "\n" + unit};
    // Row 0 and column 0 belong to the headings, hence value i sits in cells[i + 1][1]. The lists
    // of types, limits and infos likewise keep entry 0 for the heading column.
    std::vector<std::vector<KalderVariant>> cells(values.size() + 1, std::vector<KalderVariant>(2));
    for (size_t i = 0; i < values.size(); ++i) cells[i + 1][1] = BasUnits::FormatValue(values[i] * factor, format);
    std::vector<int> types = {0, static_cast<int>(InputTypeMode::InputSingle)};
    std::vector<double> maxima = {0, 1E+38}, minima = {0, 0};
    std::vector<std::string> infos = {"", heading + " " + symbol};
    grid_.FixedRowHeightGrid = 850;
    grid_.FixedColWidthGrid = 700;
    grid_.ColWidthGrid = 1100;
    // A true result leaves the values kept earlier untouched.
    if (grid_.ShowGridInput(titles, cells, types, maxima, minima, infos)) return;
    // Confirmed: the edited values stay in the window (no file is written).
    std::vector<double>& kept = groundwater ? QwValues : QvValues;
    // The row count is read again after the dialog, and a negative one counts as none. Rows beyond
    // the cells keep 0.
    kept.assign(static_cast<size_t>(std::max(0, ClsKalder::NoRowGrid)), 0.0);
    for (size_t i = 0; i < kept.size() && i + 1 < cells.size(); ++i) {
        // Formatting once more before dividing keeps the number as displayed: with a two-decimal
        // format and factor 1, an entry of 12.346 is kept as 12.35. A zero factor gives 0 instead
        // of a division by zero.
        const KalderVariant shown = BasUnits::FormatValue(ClsKalder::CSngPrivate(cells[i + 1][1]), format);
        kept[i] = (factor != 0 ? ClsKalder::CSngPrivate(shown) / factor : 0.0);
    }
}
