#include "graphics/gui/frm_choose_plane.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/line_edit_input.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

constexpr const char* kTitle = "VORNA-رسومات";
constexpr const char* kSection = "Choose Plane Form";

QString q(const std::string& s) { return QString::fromStdString(s); }

bool readMoreState() {
    const KalderVariant v = ClsKalder::GetPrivateSetting(kTitle, kSection, "More State", true);
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    const std::string t = ClsKalder::GetPrivateSettingText(kTitle, kSection, "More State", "True");
    return !(t == "0" || t == "False" || t == "false");
}

std::string lowerText(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A sketch of the slab on the soil with the three planes, for an
// installation without the picture file.
QPixmap planeSketch() {
    QPixmap pm(300, 170);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF o(70, 40);  // front left corner of the slab
    const QPointF dx(120, 0), dy(50, -25), dz(0, 90);
    auto box = [&](const QPointF& a, const QPointF& u, const QPointF& v) {
        p.drawPolygon(QPolygonF{a, a + u, a + u + v, a + v});
    };
    p.setPen(QPen(Qt::darkGray, 1));
    box(o + dz, dx, dy);  // the lowest level of the soil net
    p.drawLine(o, o + dz);
    p.drawLine(o + dx, o + dx + dz);
    p.drawLine(o + dx + dy, o + dx + dy + dz);
    p.setBrush(QColor(120, 160, 220, 70));
    p.setPen(QPen(QColor(40, 80, 160), 1, Qt::DashLine));
    box(o + dz * 0.45, dx, dy);          // xy
    box(o + dy * 0.5, dx, dz);           // xz
    box(o + dx * 0.5, dy, dz);           // yz
    p.setBrush(QColor(150, 150, 150));
    p.setPen(QPen(Qt::black, 1.5));
    box(o, dx, dy);  // the slab
    p.setPen(Qt::black);
    p.drawText(QPointF(8, o.y() + dz.y() * 0.45 + 4), QString::fromUtf8("س_ص"));
    p.drawText(QPointF(o.x() + dx.x() + dy.x() + 6, o.y() + dy.y() * 0.5 + 50), QString::fromUtf8("ص_ع"));
    p.drawText(QPointF(o.x() + 20, o.y() + dz.y() + 22), QString::fromUtf8("س_ع"));
    return pm;
}

}  // namespace

FrmChoosePlane::FrmChoosePlane(const PlaneDialogInput& in, PlaneChoice& choice, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setObjectName("frmChoosePlane");
    setLayoutDirection(Qt::RightToLeft);
    caption_ = planeDialogCaption(in.kind, in.planeText);
    ClsKalder::TextInf = caption_;
    setWindowTitle(q(caption_));
    const UnitSettings& u = unitSettings();

    fraSelectItem = new QGroupBox(q("حدد اختيار واحد ليتم رسم النتائج الخاصة به:"), this);
    fraSelectItem->setObjectName("fraSelectItem");
    auto* grid = new QGridLayout(fraSelectItem);
    const char* options[4] = {"الأساس", "التربة في المستوى س_ص", "التربة في المستوى س_ع", "التربة في المستوى ص_ع"};
    for (int i = 0; i < 4; ++i) {
        optSelectItem[i] = new QRadioButton(q(options[i]), fraSelectItem);
        optSelectItem[i]->setObjectName(QString("optSelectItem(%1)").arg(i));
        grid->addWidget(optSelectItem[i], i + 1, 0);
        connect(optSelectItem[i], &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
    }
    lblDistanceFromOrigin = new QLabel(q("المسافة من نقطة الأصل،     رقم"), fraSelectItem);
    lblDistanceFromOrigin->setObjectName("lblDistanceFromOrigin");
    grid->addWidget(lblDistanceFromOrigin, 0, 1, 1, 3);
    cmbSelectItem = new QComboBox(fraSelectItem);
    cmbSelectItem->setObjectName("cmbSelectItem(0)");
    for (const std::string& t : planeLevelTexts(in.zSoilNet, in.nzSoilNet)) cmbSelectItem->addItem(q(t));
    grid->addWidget(cmbSelectItem, 2, 1, 1, 3);
    Label1 = new QLabel(q("ص"), fraSelectItem);
    Label2 = new QLabel(q("س"), fraSelectItem);
    QLabel* labels[3] = {nullptr, Label1, Label2};
    for (int i = 1; i <= 2; ++i) {
        txtPlane[i] = new QLineEdit(fraSelectItem);
        txtPlane[i]->setObjectName(QString("txtPlane(%1)").arg(i));
        txtPlane[i]->setMaxLength(10);
        txtPlane[i]->setLayoutDirection(Qt::LeftToRight);
        txtPlane[i]->installEventFilter(this);
        LblUnit[i] = new QLabel(q(u.Unit_Length1Symb), fraSelectItem);
        LblUnit[i]->setObjectName(QString("LblUnit(%1)").arg(i));
        grid->addWidget(labels[i], i + 2, 1);
        grid->addWidget(txtPlane[i], i + 2, 2);
        grid->addWidget(LblUnit[i], i + 2, 3);
    }
    cmbSelectItem->installEventFilter(this);

    CmdOK = new QPushButton(q("&نعم"), this);
    CmdOK->setObjectName("CmdOK");
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(q("&إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp = new QPushButton(q("&تعليمات"), this);
    cmdHelp->setObjectName("cmdHelp");
    cmdMoreLess = new QPushButton(this);
    cmdMoreLess->setObjectName("cmdMoreLess");
    connect(CmdOK, &QPushButton::clicked, this, &FrmChoosePlane::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &FrmChoosePlane::CmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &FrmChoosePlane::cmdHelp_Click);
    connect(cmdMoreLess, &QPushButton::clicked, this, &FrmChoosePlane::CmdMoreLess_Click);

    morePanel = new QWidget(this);
    auto* pl = new QVBoxLayout(morePanel);
    pl->setContentsMargins(0, 0, 0, 0);
    PctSubSoil = new QLabel(morePanel);
    PctSubSoil->setObjectName("PctSubSoil");
    PctSubSoil->setFrameShape(QFrame::StyledPanel);
    PctSubSoil->setMinimumSize(300, 170);
    PctSubSoil->setAlignment(Qt::AlignCenter);
    const QString picture = q(in.programFolder) + "PlaneEn.bmp";
    QPixmap pm;
    PctSubSoil->setPixmap(QFileInfo::exists(picture) && pm.load(picture) ? pm : planeSketch());
    pl->addWidget(PctSubSoil);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp, cmdMoreLess}) buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(fraSelectItem, 1);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(morePanel);

    // distances with their sign, both boxes off until their option is chosen
    shownPosition_[1] = q(planePositionText(choice.PlaneY));
    shownPosition_[2] = q(planePositionText(choice.PlaneX));
    txtPlane[1]->setText(shownPosition_[1]);
    txtPlane[2]->setText(shownPosition_[2]);
    txtPlane[1]->setEnabled(false);
    txtPlane[2]->setEnabled(false);
    cmbSelectItem->setEnabled(false);
    if (cmbSelectItem->count() > 0)
        cmbSelectItem->setCurrentIndex(std::clamp(choice.PlaneLevel, 0, cmbSelectItem->count() - 1));
    const bool foundation = adjustPlaneOnLoad(choice, in.kind, in.isolatedSlab);
    optSelectItem[0]->setVisible(foundation);
    if (!in.isolatedSlab) {
        for (int i : {2, 3}) optSelectItem[i]->setEnabled(false);
        txtPlane[1]->setEnabled(false);
        txtPlane[2]->setEnabled(false);
    }
    // no levels in the soil net: no horizontal plane either
    if (cmbSelectItem->count() == 0) optSelectItem[1]->setEnabled(false);
    const int opt = std::clamp(choice.ChosenPlane, 1, 4) - 1;
    optSelectItem[opt]->setChecked(true);
    optionClicked(opt);

    more_ = readMoreState();
    morePanel->setVisible(more_);
    cmdMoreLess->setText(q(more_ ? "<< أقل" : "أكثر >>"));
}

FrmChoosePlane::~FrmChoosePlane() {
    try {
        ClsKalder::SavePrivateSetting(kTitle, kSection, "More State", more_);
    } catch (...) {
    }
}

void FrmChoosePlane::optionClicked(int i) {
    cmbSelectItem->setEnabled(i == 1);
    txtPlane[1]->setEnabled(i == 2 && optSelectItem[2]->isEnabled());
    txtPlane[2]->setEnabled(i == 3 && optSelectItem[3]->isEnabled());
}

void FrmChoosePlane::CmdOK_Click() {
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (optSelectItem[i]->isChecked()) chosen = i;
    if (chosen == 0) choice_.ChosenPlane = 1;
    else if (chosen == 1) {
        choice_.ChosenPlane = 2;
        choice_.PlaneLevel = std::max(0, cmbSelectItem->currentIndex());
    } else if (chosen == 2 || chosen == 3) {
        choice_.ChosenPlane = chosen + 1;
        QLineEdit* box = txtPlane[chosen - 1];
        // A distance the user left as shown keeps its stored value, not the rounded text.
        if (box->text() == shownPosition_[chosen - 1]) {
            ClsKalder::chooseControl = true;
            accept();
            return;
        }
        LineEditInput input(box);
        if (ClsKalder::InputType(input, InputTypeMode::InputSingle, 1e38, -1e38, optSelectItem[chosen]->text().toStdString()))
            return;
        float v = 0;
        if (!planePositionFromText(box->text().toStdString(), v)) return;
        (chosen == 2 ? choice_.PlaneY : choice_.PlaneX) = v;
    }
    ClsKalder::chooseControl = true;
    accept();
}

void FrmChoosePlane::CmdCancel_Click() {
    ClsKalder::chooseControl = false;
    reject();
}

void FrmChoosePlane::cmdHelp_Click() {
    ClsKalder::HelpText = "خلال هذه القائمة يتم اتاحة " + lowerText(caption_) + " على الشاشة.\r\r" +
                          "اختار عنصر ليتم إظهار له إحدى " + lowerText(caption_) + ", ثم اضغط على زر ’نعم’";
    ClsKalder::HelpMsg(caption_);
}

void FrmChoosePlane::CmdMoreLess_Click() {
    more_ = !more_;
    morePanel->setVisible(more_);
    cmdMoreLess->setText(q(more_ ? "<< أقل" : "أكثر >>"));
    adjustSize();
}

bool FrmChoosePlane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            CmdOK->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool ShowChoosePlane(QWidget* parent, const PlaneDialogInput& in, PlaneChoice& choice) {
    ClsKalder::chooseControl = false;
    if (ChoosePlaneHook) {
        const bool ok = ChoosePlaneHook(in, choice);
        ClsKalder::chooseControl = ok;
        return ok;
    }
    FrmChoosePlane form(in, choice, parent);
    form.exec();
    return ClsKalder::chooseControl;
}

}  // namespace graphics
