#include "section_range/gui/frm_section_rang.h"

#include "platform/core/hook_registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "platform/core/interaction.h"

namespace section_range {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

bool isNumber(const QString& t, double& v) {
    QString s = t.trimmed();
    s.replace(',', '.');
    if (s.isEmpty()) {
        v = 0;
        return true;
    }
    bool ok = false;
    v = s.toDouble(&ok);
    return ok;
}

const char* kSettingsApp = "VORNA-SectionLib";

}  // namespace

// The net of the host and the section line of the four boxes, fitted into the widget.
class NetPreview : public QWidget {
public:
    NetPreview(RangeDialogData& d, FrmSectionRang& dialog, QWidget* parent) : QWidget(parent), data_(d), dialog_(dialog) {
        setMinimumSize(420, 260);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const SectionRangeArgs* a = data_.args;
        if (!a || a->XGriD.size() < 2) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        float xmin = a->XGriD[1], xmax = xmin, ymin = a->YGriD[1], ymax = ymin;
        for (size_t i = 1; i < a->XGriD.size() && i < a->YGriD.size(); ++i) {
            xmin = std::min(xmin, a->XGriD[i]), xmax = std::max(xmax, a->XGriD[i]);
            ymin = std::min(ymin, a->YGriD[i]), ymax = std::max(ymax, a->YGriD[i]);
        }
        const double m = 12, w = width() - 2 * m, h = height() - 2 * m;
        const double sx = xmax > xmin ? w / (xmax - xmin) : 1, sy = ymax > ymin ? h / (ymax - ymin) : 1;
        const double k = std::min(sx, sy);
        auto P = [&](double x, double y) { return QPointF(m + (x - xmin) * k, height() - m - (y - ymin) * k); };
        painter.setPen(QPen(QColor(128, 128, 128), 0));
        for (int32_t i = 1; i <= a->NEExist && i < static_cast<int32_t>(a->ElementExist.size()); ++i) {
            const int32_t e = a->ElementExist[static_cast<size_t>(i)];
            if (e < 1 || e >= static_cast<int32_t>(a->FElement.size())) continue;
            const FElementType& el = a->FElement[static_cast<size_t>(e)];
            const int c = static_cast<int>(el.Type);
            for (int j = 1; j <= c; ++j) {
                const size_t n1 = static_cast<size_t>(el.Node[j]), n2 = static_cast<size_t>(el.Node[j % c + 1]);
                if (n1 >= a->XGriD.size() || n2 >= a->XGriD.size()) continue;
                painter.drawLine(P(a->XGriD[n1], a->YGriD[n1]), P(a->XGriD[n2], a->YGriD[n2]));
            }
        }
        // The section line(s) from the boxes as they stand.
        SectionRangeArgs probe = *a;
        std::string t[4];
        dialog_.texts(t);
        applyTexts(probe, t);
        painter.setPen(QPen(Qt::red, 2));
        const RangeKind kind = rangeKind(a->FormCaption, a->direction);
        if (kind == RangeKind::Arbitrary || kind == RangeKind::Single) {
            painter.drawLine(P(probe.Xpt1, probe.Ypt1), P(probe.Xpt2, probe.Ypt2));
        } else if (a->direction.rfind("س", 0) == 0) {
            painter.drawLine(P(probe.Xpt1, probe.Ypt1), P(probe.Xpt2, probe.Ypt1));
            painter.drawLine(P(probe.Xpt1, probe.Ypt2), P(probe.Xpt2, probe.Ypt2));
        } else {
            painter.drawLine(P(probe.Xpt1, probe.Ypt1), P(probe.Xpt1, probe.Ypt2));
            painter.drawLine(P(probe.Xpt2, probe.Ypt1), P(probe.Xpt2, probe.Ypt2));
        }
    }

private:
    RangeDialogData& data_;
    FrmSectionRang& dialog_;
};

FrmSectionRang::FrmSectionRang(RangeDialogData& d, QWidget* parent) : QDialog(parent), data_(d) {
    setWindowTitle(q(d.title));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* top = new QVBoxLayout(this);
    auto frame = [&](QGroupBox*& box, const std::string& caption, int first) {
        box = new QGroupBox(q(caption), this);
        auto* g = new QGridLayout(box);
        for (int i = first; i < first + 2; ++i) {
            labels_[i] = new QLabel(q(d.labels[i]), box);
            boxes_[i] = new QLineEdit(q(d.texts[i]), box);
            boxes_[i]->setMaxLength(10);
            boxes_[i]->setFixedWidth(110);
            boxes_[i]->setLayoutDirection(Qt::LeftToRight);
            units_[i] = new QLabel(q(d.unit), box);
            g->addWidget(labels_[i], i - first, 0);
            g->addWidget(boxes_[i], i - first, 1);
            g->addWidget(units_[i], i - first, 2);
            connect(boxes_[i], &QLineEdit::textChanged, this, [this] { updatePreview(); });
        }
        g->setColumnStretch(0, 1);
        top->addWidget(box);
    };
    frame(fraSection_, d.frameSection, 0);
    frame(frame1_, d.frameRange, 2);
    if (d.singleSection) {
        labels_[1]->hide(), boxes_[1]->hide(), units_[1]->hide();
    }
    auto* buttons = new QHBoxLayout;
    cmdOK_ = new QPushButton("&نعم", this);
    cmdCancel_ = new QPushButton("&إلغاء الأمر", this);
    cmdHelp_ = new QPushButton("&تعليمات", this);
    cmdByMouse_ = new QPushButton(q(ClsKalder::ResolveString("By |1Mouse", {"|1", "&"})), this);
    cmdMoreLess_ = new QPushButton(this);
    cmdByMouse_->setVisible(d.showByMouse);
    for (QPushButton* b : {cmdOK_, cmdCancel_, cmdHelp_, cmdByMouse_, cmdMoreLess_}) buttons->addWidget(b);
    cmdMoreLess_->setVisible(d.showPreviewAllowed);
    top->addLayout(buttons);
    preview_ = new NetPreview(d, *this, this);
    top->addWidget(preview_);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { clickCancel(); });
    connect(cmdByMouse_, &QPushButton::clicked, this, [this] { clickByMouse(); });
    connect(cmdMoreLess_, &QPushButton::clicked, this, [this] { setPreviewShown(!previewShown()); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] {
        plat::msgBox("حدد إحداثيات القطاع ثم اضغط على زر 'نعم'.", plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     data_.title);
    });
    const bool more = d.showPreviewAllowed &&
                      ClsKalder::GetPrivateSettingText(kSettingsApp, "Section Rang", "More State", "1") != "0";
    setPreviewShown(more);
}

void FrmSectionRang::texts(std::string (&out)[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = boxes_[i]->text().toStdString();
}

void FrmSectionRang::setText(int box, const std::string& t) { boxes_[box]->setText(q(t)); }

bool FrmSectionRang::validate() {
    for (int i = 0; i < 4; ++i) {
        double v = 0;
        if (!isNumber(boxes_[i]->text(), v)) {
            plat::msgBox("القيمة المدخلة ليست رقما!", plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         labels_[i]->text().toStdString());
            boxes_[i]->setFocus();
            boxes_[i]->selectAll();
            return false;
        }
        if (boxes_[i]->text().trimmed().isEmpty()) boxes_[i]->setText("0");
    }
    return true;
}

void FrmSectionRang::clickOK() {
    if (!validate()) return;
    outcome_ = 1;
    accept();
}
void FrmSectionRang::clickCancel() {
    outcome_ = 0;
    reject();
}
void FrmSectionRang::clickByMouse() {
    outcome_ = 2;
    accept();
}

bool FrmSectionRang::previewShown() const { return preview_->isVisible() || (!isVisible() && !preview_->isHidden()); }

void FrmSectionRang::setPreviewShown(bool shown) {
    preview_->setVisible(shown);
    cmdMoreLess_->setText(shown ? "<< أقل" : "أكثر >>");
    if (data_.showPreviewAllowed)
        ClsKalder::SavePrivateSetting(kSettingsApp, "Section Rang", "More State", shown ? "1" : "0");
    adjustSize();
}

void FrmSectionRang::updatePreview() { preview_->update(); }

void FrmSectionRang::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!shownOnce_ && OnShow) {
        shownOnce_ = true;
        QTimer::singleShot(0, this, [this] { OnShow(*this); });
    }
}

void declareSectionRangeHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "sectionlibqe9";
    r.declareHook("ClsSectionLib::DialogHook", lib, ClsSectionLib::DialogHook);
    // Called when the dialog shows, for tests that drive it.
    r.declareHook("FrmSectionRang::OnShow", lib, FrmSectionRang::OnShow, true);
}

void installSectionRangeDialog(QWidget* parent) {
    // the parent may go before the hook: a window closed leaves the dialog without a parent
    ClsSectionLib::DialogHook = [parent = QPointer<QWidget>(parent)](RangeDialogData& d, std::string (&texts)[4]) {
        FrmSectionRang dlg(d, parent.data());
        dlg.exec();
        if (dlg.outcome() == 1) dlg.texts(texts);
        return dlg.outcome();
    };
}

}  // namespace section_range
