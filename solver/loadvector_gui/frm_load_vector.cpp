#include "solver/loadvector_gui/frm_load_vector.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/services/vorna_class.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_number.h"
#include "solver/core/file_helpers.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"
#include "solver/loadvector/solver_files.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr double kTwip = 1.0 / 15;  // pixels per twip at 96 dpi

QRect twips(int left, int top, int width, int height) {
    return QRect(int(left * kTwip), int(top * kTwip), int(width * kTwip), int(height * kTwip));
}
}  // namespace

frmLoadVector::frmLoadVector(const std::string& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      StepContext(0, caption) {
    setWindowTitle(q(title()));
    setLayoutDirection(Qt::RightToLeft);
    fraResult = new QGroupBox(q("موجز التحميل:"), this);
    fraResult->setGeometry(twips(120, 120, 8055, 5295));
    txtResult = new QPlainTextEdit(fraResult);
    txtResult->setGeometry(twips(120, 360, 7815, 4815));
    txtResult->setReadOnly(true);
    txtResult->setFont(QFont("Simplified Arabic Fixed"));
    cmdUplift = new QPushButton(q("&ضغط المياه الأرضية..."), this);
    cmdUplift->setGeometry(twips(120, 5520, 1935, 375));
    cmdOverburden = new QPushButton(q("ض&غط العبء..."), this);
    cmdOverburden->setGeometry(twips(2160, 5520, 1845, 375));
    CmdHelp = new QPushButton(q("&تعليمات"), this);
    CmdHelp->setGeometry(twips(5520, 5520, 1250, 375));
    CmdOK = new QPushButton(q("&إلغاء الأمر"), this);
    CmdOK->setGeometry(twips(6960, 5520, 1250, 375));
    LblInfText = new QLabel(q("تجميع متجه الأحمال!"), this);
    LblInfText->move(int(4560 * kTwip), int(5520 * kTwip));
    LblFlashing = new QLabel(q("من فضلك انتظر!"), this);
    LblFlashing->move(int(4560 * kTwip), int(5760 * kTwip));
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(cmdUplift, &QPushButton::clicked, this, [this] { showValues(true); });
    connect(cmdOverburden, &QPushButton::clicked, this, [this] { showValues(false); });
    setWaitLayout(true);
}

void frmLoadVector::setWaitLayout(bool wait) {
    fraResult->setVisible(!wait);
    CmdHelp->setVisible(!wait);
    if (wait) {
        cmdUplift->hide();
        cmdOverburden->hide();
        CmdOK->setText(q("&إلغاء الأمر"));
        CmdOK->setGeometry(twips(6960, 5520, 1250, 375));
        LblInfText->show();
        LblFlashing->show();
        setFixedSize(int(3200 * kTwip), int(6450 * kTwip));
    } else {
        CmdOK->setText(q("&نعم"));
        CmdOK->setGeometry(twips(5520, 5520, 1250, 375));
        CmdHelp->setGeometry(twips(6960, 5520, 1250, 375));
        LblInfText->hide();
        LblFlashing->hide();
        setFixedSize(int(8370 * kTwip), int(6450 * kTwip));
    }
}

void frmLoadVector::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmLoadVector::Form_Activate() {
    if (StepActive == 1) return;
    StepActive = 1;
    loadvector::RunLoadVectorStep(*this, this);
    StepActive = 0;
    if (!closed_) unload();
}

void frmLoadVector::CmdOK_Click() {
    VORNAClass::OKCancel([this] { unload(); });
}

void frmLoadVector::reject() { CmdOK_Click(); }

void frmLoadVector::closeEvent(QCloseEvent* event) {
    if (StepActive == 1 && !closed_) {
        // Closing while a slab waits ends the step as cancelled.
        solver::setExitState(SolvingState::ExitWithoutSaving);
    }
    closed_ = true;
    StepActive = 0;
    QDialog::closeEvent(event);
}

bool frmLoadVector::activateDoEvents() {
    QApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void frmLoadVector::unload() {
    StepContext::unload();
    closed_ = true;
    done(0);
}

void frmLoadVector::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    LblInfText->setText(q(text));
    LblInfText->adjustSize();
}

void frmLoadVector::slabStarts(int slabIndex, int NSlab) {
    SlabIndex = slabIndex;
    if (NSlab > 1) setWindowTitle(q("متجه أحمال البلاطة " + std::to_string(slabIndex)));
    setWaitLayout(true);
}

bool frmLoadVector::confirmSummary(int slabIndex, int NSlab, const BasLoadVector::SlabOutcome& outcome) {
    txtResult->setPlainText(q(outcome.summary.LoadSummaryText));
    setWaitLayout(false);
    cmdUplift->setVisible(outcome.summary.upliftVisible);
    cmdOverburden->setVisible(outcome.summary.overburdenVisible);
    cmdOverburden->move(int((outcome.summary.overburdenAtUpliftPlace ? 120 : 2160) * kTwip), int(5520 * kTwip));
    if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
    QApplication::beep();
    const bool more = slabIndex < NSlab && NSlab > 1;
    solver::setExitState(more ? SolvingState::MakePause : SolvingState::StartSolving);
    const SolvingState waitingIn = more ? SolvingState::MakePause : SolvingState::StartSolving;
    while (!closed_ && solver::exitState() == waitingIn) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (closed_) return false;
    if (more) setWaitLayout(true);
    return true;
}

void frmLoadVector::showValues(bool groundwater) {
    const std::string slab = solverProject().SlabNames.at(SlabIndex);
    std::vector<double> values;
    try {
        if (groundwater) {
            int32_t n = 0;
            Vector1 v;
            if (GLOBAL::ReadVector(slab + ".PC3", n, v, kNoWindow, nullptr, true) != 0) return;
            values.assign(v.begin() + 1, v.end());
        } else {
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
    QDialog d(this);
    d.setWindowTitle(q(groundwater ? "ضغوط المياه الأرضية" : "ضغوط الـعبء"));
    d.setLayoutDirection(Qt::RightToLeft);
    auto* table = new QTableWidget(int(values.size()), 1, &d);
    table->setHorizontalHeaderLabels({q(groundwater ? "ضغط\nالمياه الأرضية\nQw" : "ضغط\nعبء\nQv")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (size_t i = 0; i < values.size(); ++i)
        table->setItem(int(i), 0, new QTableWidgetItem(q(plat::vbFormat(values[i], "0.00"))));
    table->horizontalHeader()->setStretchLastSection(true);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(table);
    d.resize(300, 400);
    d.exec();
}
