/*
 * Shows a modal warning about data that no longer fits the net and turns the answer into shared
 * state. Show() runs only while OutOfNet::OutOfNetCase holds a reportable case; the constructor
 * copies that case and builds the form from it. Either answer resets the shared case to NoCase and
 * closes the form, and Show() hands back whether Fix was chosen.
 */
#include "data_editor/shell/frm_out_of_data_msg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "data_editor/editing/out_of_net.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Twips of the form's layout at 15 a pixel, mirrored for right to left.
constexpr int kWidth = 6375 / 15, kHeight = 1695 / 15;
// Measures from the right edge: the picture at left 120, width 480 becomes x = 425 - 8 - 32 = 385,
// 32 pixels wide.
QRect place(int left, int top, int width, int height) {
    const int w = width / 15;
    return {kWidth - left / 15 - w, top / 15, w, height / 15};
}

}  // namespace

FrmOutofDataMsg::FrmOutofDataMsg(int32_t dataKind, const std::string& title, std::function<void(int32_t)> openTable,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      case_(OutOfNet::OutOfNetCase), openTable_(std::move(openTable)) {
    setObjectName("FrmOutofDataMsg");
    ClsKalderUi::SetRightToLeft(this);
    setWindowTitle(q(title));
    setFixedSize(kWidth, kHeight);
    auto* picture = new QLabel(this);
    picture->setObjectName("Picture1");
    picture->setGeometry(place(120, 240, 480, 480));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(picture->size()));
    LblDataOutOfRange = new QLabel(q(OutOfNet::CaseText(case_)), this);
    LblDataOutOfRange->setObjectName("LblDataOutOfRange");
    LblDataOutOfRange->setWordWrap(true);
    LblDataOutOfRange->setAlignment(Qt::AlignRight | Qt::AlignTop);
    LblDataOutOfRange->setGeometry(place(840, 240, 5325, 795));
    cmdFix = new QPushButton(q("&تصحيح"), this);
    cmdFix->setObjectName("cmdFix");
    cmdFix->setGeometry(place(1920, 1200, 1250, 375));
    cmdFix->setDefault(true);
    CmdIgnore = new QPushButton(q("تجا&هل"), this);
    CmdIgnore->setObjectName("CmdIgnore");
    CmdIgnore->setGeometry(place(3360, 1200, 1250, 375));
    // the table cases offer Fix only in their own data kind
    cmdFix->setEnabled(case_ == OutOfNet::OriginChanged || case_ == OutOfNet::SoilDataChanged ||
                       OutOfNet::FixAvailable(case_, dataKind));
    connect(cmdFix, &QPushButton::clicked, this, [this] { fix(); });
    connect(CmdIgnore, &QPushButton::clicked, this, [this] { ignore(); });
}

// Works on case_, the copy taken at construction, so a callback that changes the shared case can't
// alter which table is opened. The reset follows the callback and also clears a case set
// meanwhile.
void FrmOutofDataMsg::fix() {
    if (case_ == OutOfNet::OriginChanged || case_ == OutOfNet::SoilDataChanged) {
        ClsKalder::chooseControl = true;
    } else if (openTable_) {
        openTable_(OutOfNet::TableIndex(case_));
    }
    fixed_ = true;
    OutOfNet::OutOfNetCase = OutOfNet::NoCase;
    done(QDialog::Accepted);
}

// Also reached from reject(), so Esc and the close box count as Ignore. It ends through done(),
// not reject(), which would call it again.
void FrmOutofDataMsg::ignore() {
    ClsKalder::chooseControl = false;
    fixed_ = false;
    OutOfNet::OutOfNetCase = OutOfNet::NoCase;
    done(QDialog::Rejected);
}

// A case outside BeamsOutOfNet to LastCase returns false with no window shown.
bool FrmOutofDataMsg::Show(int32_t dataKind, const std::string& title, const std::function<void(int32_t)>& openTable,
                           QWidget* parent) {
    if (OutOfNet::OutOfNetCase < OutOfNet::BeamsOutOfNet || OutOfNet::OutOfNetCase > OutOfNet::LastCase) return false;
    if (!parent) parent = QApplication::activeWindow();
    FrmOutofDataMsg form(dataKind, title, openTable, parent);
    form.exec();
    return form.fixed_;
}
