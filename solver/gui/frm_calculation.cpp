#include "solver/gui/frm_calculation.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "analysis/services/vorna_class.h"
#include "platform/core/interaction.h"
#include "solver/core/solver_services.h"
#include "solver/core/solver_state.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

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
    auto it = texts.find(item);
    return it == texts.end() ? std::string() : it->second;
}

frmCalculation::frmCalculation(int item, const std::string& caption, std::function<void(StepContext&)> run,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      StepContext(item, caption),
      run_(std::move(run)) {
    setObjectName("frmCalculation");
    setModal(true);
    setLayoutDirection(Qt::RightToLeft);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(8.25);
    setFont(f);
    setWindowTitle(q(title()));

    PrB = new QProgressBar(this);
    PrB->setObjectName("PrB");
    PrB->hide();
    CmdHelp = new QPushButton(tr("تعليمات"), this);
    CmdHelp->setObjectName("CmdHelp");
    CmdHelp->hide();
    CmdOK = new QPushButton(tr("إلغاء"), this);
    CmdOK->setObjectName("CmdOK");
    lblTime = new QLabel(this);
    lblTime->setObjectName("lblTime");
    lblTime->hide();
    LblFlashing = new QLabel(this);
    LblFlashing->setObjectName("LblFlashing");
    LblFlashing->setAlignment(Qt::AlignCenter);
    LblStufe = new QLabel(this);
    LblStufe->setObjectName("LblStufe");
    LblStufe->hide();
    LblInfText = new QLabel(q(infoText(item)), this);
    LblInfText->setObjectName("LblInfText");
    LblInfText->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout(this);
    grid->addWidget(LblInfText, 0, 0, 1, 2);
    grid->addWidget(lblTime, 1, 0);
    grid->addWidget(LblFlashing, 2, 0);
    grid->addWidget(LblStufe, 3, 0);
    grid->addWidget(PrB, 4, 0);
    grid->addWidget(CmdHelp, 1, 1);
    grid->addWidget(CmdOK, 4, 1);
    setMinimumWidth(384);

    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void frmCalculation::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

void frmCalculation::Form_Activate() {
    if (busy_ == 1) return;
    busy_ = 1;
    VORNAClass::Exitcontrol = SolvingState::StartSolving;
    LblFlashing->setText(tr("الرجاء الانتظار..."));
    run_(*this);
    busy_ = 0;
    if (solverProject().CalculateAllRunning || unloaded_ || VORNAClass::Exitcontrol == SolvingState::ExitWithoutSaving)
        done(QDialog::Accepted);
}

void frmCalculation::CmdOK_Click() {
    if (stepEnded() && busy_ == 0) {
        done(QDialog::Accepted);
        return;
    }
    VORNAClass::OKCancel();
    if (busy_ == 0) done(QDialog::Rejected);
}

void frmCalculation::reject() { CmdOK_Click(); }

void frmCalculation::closeEvent(QCloseEvent* event) {
    if (busy_ == 1) {
        VORNAClass::OKCancel();  // the running executor stops at its next check
        event->ignore();
        return;
    }
    if (!stepEnded()) VORNAClass::OKCancel();
    event->accept();
}

void frmCalculation::cmdHelp_Click() {
    plat::msgBox(helpText(item_), plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, title());
}

void frmCalculation::firstStepSetting(const std::string& text, int maximum) {
    LblStufe->setText(q(text));
    LblStufe->show();
    PrB->setRange(0, std::max(maximum, 1));
    PrB->setValue(0);
    PrB->show();
}

void frmCalculation::progressBarValue(int value) {
    PrB->setValue(std::min(value, PrB->maximum()));
}

bool frmCalculation::activateDoEvents() {
    QCoreApplication::processEvents();
    return VORNAClass::ActivateDoEvents([this] { unload(); });
}

void frmCalculation::computationTime(std::chrono::steady_clock::time_point start) {
    StepContext::computationTime(start);
    lblTime->setText(q(timeText_));
    lblTime->show();
    LblFlashing->clear();
    PrB->hide();
    CmdOK->setText(tr("موافق"));
    CmdHelp->show();
}

void frmCalculation::unload() {
    StepContext::unload();
    if (busy_ == 0) done(QDialog::Accepted);
}

void frmCalculation::showWaitText(const std::string& text) {
    StepContext::showWaitText(text);
    LblInfText->setText(q(text));
}
