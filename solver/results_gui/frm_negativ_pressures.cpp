/*
 * Builds a modal dialog that shows the positive and negative contact forces and areas with their
 * ratios and asks whether to remove the negative pressures. The constructor turns the sums into
 * labels, widens the frames where a unit needs more room and mirrors the finished form, in that
 * order. The answer goes both to the dialog's own flag and to the shared ClsKalder::chooseControl,
 * and closing the box counts as No. The installed function creates a new dialog for each question,
 * runs it and returns its flag.
 */
#include "solver/results_gui/frm_negativ_pressures.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "program_common/units/bas_units.h"

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
// 15 twips make one pixel at 96 dots per inch. px cuts off the fraction: 4920 twips give 328
// pixels, 1250 give 83.
constexpr double kTwip = 1.0 / 15;
int px(int twips) { return int(twips * kTwip); }
}  // namespace

frmNegativPressures::frmNegativPressures(const BasNegativePressur::NegativePressureSums& s, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    // Qt does not mirror positions set by move or setGeometry, so this call alone leaves the
    // design places as they are.
    setLayoutDirection(Qt::RightToLeft);
    QFont bold("MS Sans Serif", 8);
    bold.setBold(true);
    setFont(bold);
    setWindowTitle(q("ضغوط تلامس سالبة"));
    setFixedSize(px(6585), px(5160));
    // Positions are relative to the parent, so rows in a frame count from the frame's corner. The
    // object name is what findChild looks for later, and adjustSize gives the real text width that
    // the widening below measures.
    auto label = [](QWidget* parent, const char* name, const std::string& text, int x, int y, bool value = false) {
        auto* l = new QLabel(q(text), parent);
        l->setObjectName(name);
        l->setFont(QFont("MS Sans Serif", 8));
        if (value) {
            QPalette pal = l->palette();
            // The highlight colour comes from the palette, so values stand out in the user's own
            // colour scheme.
            pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
            l->setPalette(pal);
        }
        l->move(px(x), px(y));
        l->adjustSize();
        return l;
    };
    const std::string first = "ظهر ضغوط تلامس سالبة.";
    label(this, "lblNegativPressures", s.NegativePressureCycles <= 1 ? first : first + " مرة أُخرى.", 120, 240);

    const std::string force = unitSettings().Unit_Force1Symb, area = BasUnits::GetUnitSymbol(7);
    const std::string loads = numberFormats().format[0], dims = numberFormats().format[8];
    // The factors convert the sums into the unit whose symbol stands beside them. The area symbol
    // and the area factor must use the same unit index. The percentages are shown without a
    // factor.
    const double ff = unitSettings().Unit_Force1Factor, af = BasUnits::GetUnitFactor(7);
    auto* fq = new QGroupBox(q("ضغوط تلامس سالبة:"), this);
    fq->setObjectName("fraNegativPressures");
    fq->setGeometry(px(120), px(600), px(6375), px(1455));
    label(fq, "lblSumQpos", "مجموع ضغوط التلامس الموجبة", 120, 360);
    label(fq, "lblSymQpos", "Q+ve", 3840, 360);
    label(fq, "Label11", force, 4320, 360);
    label(fq, "lblQpos", BasUnits::FormatValue(s.SumPositiveForces * ff, loads), 4920, 360, true);
    label(fq, "lblSumQneg", "مجموع ضغوط التلامس السالبة", 120, 720);
    label(fq, "lblSymQneg", "Q-ve", 3840, 720);
    label(fq, "Label10", force, 4320, 720);
    label(fq, "lblQneg", BasUnits::FormatValue(s.SumNegativeForces * ff, loads), 4920, 720, true);
    label(fq, "lblPrecent", "النسبة", 120, 1080);
    label(fq, "lblSymQratio", "Q-ve/Q+ve", 3360, 1080);
    label(fq, "lblPercentQ", "[%]", 4320, 1080);
    label(fq, "lblNeqPrcent", BasUnits::FormatValue(s.NegativeForcePercent, "0.00"), 4920, 1080, true);

    auto* fa = new QGroupBox(q("مساحات الانفصال:"), this);
    fa->setObjectName("fraNegativAreas");
    fa->setGeometry(px(120), px(2160), px(6375), px(1455));
    label(fa, "lblSumApos", "مجموع مساحات التلامس الموجبة", 120, 360);
    label(fa, "lblSymApos", "A+ve", 3840, 360);
    label(fa, "lblm2", area, 4320, 360);
    label(fa, "lblApos", BasUnits::FormatValue(s.ContactArea * af, dims), 4920, 360, true);
    label(fa, "lblSumAneg", "مجموع مساحات الانفصال السالبة", 120, 720);
    label(fa, "lblSymAneg", "A-ve", 3840, 720);
    label(fa, "lblm22", area, 4320, 720);
    label(fa, "lblAneg", BasUnits::FormatValue(s.SeparationArea * af, dims), 4920, 720, true);
    label(fa, "lblPrecentA", "النسبة", 120, 1080);
    label(fa, "lblSymAratio", "A-ve/A+ve", 3360, 1080);
    label(fa, "lblPercentA", "[%]", 4320, 1080);
    label(fa, "lblNeAPrcent", BasUnits::FormatValue(s.SeparationAreaPercent, "0.00"), 4920, 1080, true);

    label(this, "LblAttention", "حذف ضغوط التلامس السالبة قد يستغرق بضع دقائق.", 120, 3840);
    label(this, "LblQuestion", "هل تريد حذف ضغوط التلامس السالبة؟", 120, 4320);
    cmdYes = new QPushButton(q("&نعم"), this);
    cmdYes->setGeometry(px(120), px(4680), px(1250), px(375));
    cmdNo = new QPushButton(q("&لا"), this);
    cmdNo->setGeometry(px(1680), px(4680), px(1250), px(375));
    cmdHelp = new QPushButton(q("&تعليمات"), this);
    cmdHelp->setGeometry(px(5280), px(4680), px(1250), px(375));
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    // A unit wider than its design place (such as "[ك رطل]") pushes its value
    // on; the frames and the form widen for the values.
    int right = 0;
    for (QGroupBox* frame : {fq, fa}) {
        // One table serves both frames. findChild returns null for the names of the other frame,
        // and those pairs are skipped.
        for (const auto& [unit, value] : {std::pair{"Label11", "lblQpos"}, {"Label10", "lblQneg"},
                                          {"lblPercentQ", "lblNeqPrcent"}, {"lblm2", "lblApos"},
                                          {"lblm22", "lblAneg"}, {"lblPercentA", "lblNeAPrcent"}}) {
            QLabel* u = frame->findChild<QLabel*>(unit);
            QLabel* v = frame->findChild<QLabel*>(value);
            if (!u || !v) continue;
            // The value keeps its design place unless the unit comes closer than 8 pixels. A unit
            // at 288 that is 40 wide ends at 328, so its value moves from 328 to 336.
            const int start = std::max(v->x(), u->x() + u->width() + px(120));
            v->move(start, v->y());
            right = std::max(right, start + v->width() + px(120));
        }
    }
    // Both frames take the same width so that they stay aligned. With right = 440 the form becomes
    // 8 + 440 + 6 = 454 pixels wide. It must be resized before the help button moves, because the
    // button's place is taken from the new width.
    if (right > fq->width()) {
        for (QGroupBox* frame : {fq, fa}) frame->resize(right, frame->height());
        setFixedSize(px(120) + right + px(90), height());
        cmdHelp->move(width() - px(90) - cmdHelp->width(), cmdHelp->y());
    }
    // Design places are left to right; the form reads right to left.
    ClsKalderUi::SetRightToLeft(this);
    // Both flags start as No. The shared one would otherwise still hold the answer to an earlier
    // question.
    choose_ = false;
    ClsKalder::chooseControl = false;
}

QLabel* frmNegativPressures::label(const char* name) const { return findChild<QLabel*>(name); }

void frmNegativPressures::cmdYes_Click() {
    // The two flags are set together before done() ends exec(), so a caller reading either one
    // gets the same answer.
    choose_ = ClsKalder::chooseControl = true;
    done(QDialog::Accepted);
}

void frmNegativPressures::cmdNo_Click() {
    choose_ = ClsKalder::chooseControl = false;
    done(QDialog::Rejected);
}

void frmNegativPressures::cmdHelp_Click() {
    // The first line assigns and the next ones append, which drops any earlier help text. The text
    // must be complete before HelpMsg is called.
    ClsKalder::HelpText = "إذا ظهر ضغط تلامس سالب فإن هذا يعني وجود شد أسفل البلاطة.";
    ClsKalder::HelpText += " وحيث أن التربة لا يمكنها مقاومة قوى الشد، فإنه ينبغي تصحيح ضغط التلامس.";
    ClsKalder::HelpText += " أضغط على زر ’نعم’ ليتم حذف ضغوط التلامس السالبة.";
    ClsKalder::HelpMsg(windowTitle().toStdString());
}

void frmNegativPressures::keyPressEvent(QKeyEvent* event) {
    // The early return keeps Esc from QDialog, which would call reject() and so answer No.
    if (event->key() == Qt::Key_Escape) {
        cmdHelp_Click();  // the cancel key is the help button
        return;
    }
    QDialog::keyPressEvent(event);
}

// cmdNo_Click ends with done(), not reject(), so this does not call itself.
void frmNegativPressures::reject() { cmdNo_Click(); }

void installNegativePressureDialog(QWidget* parent) {
    // The callback keeps the bare parent pointer, so parent must live as long as the callback is
    // installed. The answer is read after exec() returns, while the dialog still exists.
    BasNegativePressur::setNegativePressureDialog([parent](const BasNegativePressur::NegativePressureSums& s) {
        frmNegativPressures dialog(s, parent);
        dialog.exec();
        return dialog.chooseControl();
    });
}
