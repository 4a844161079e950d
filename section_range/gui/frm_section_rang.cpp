/*
 * Runs the modal dialog that asks for the four coordinates of a section and previews the section
 * line on the element net. The constructor copies the listed elements and works out pens and
 * extents once; later redraws only read them. A changed box, the preview button and the first show
 * lead to RefreshPreview, which maps the net's window onto the picture, publishes its device
 * context in ClsKalGraphic::TargetDevice_hDC and calls DrawGrid. busy_ holds back drawing until
 * the first show, moreState_ while the preview is switched off. The click handlers leave their
 * result in outcome_, which the hook installed at the end returns after exec.
 */
#include "section_range/gui/frm_section_rang.h"

#include "analysis/services/element_sides.h"

#include "platform/core/hook_registry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/dialog_layout.h"
#include "common/ui/line_edit_input.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi_window.h"

namespace section_range {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// The bounds of a coordinate box.
constexpr double kLargest = 1e38;

// The preview state is read and saved under this one name; using another in either place would
// lose the remembered choice.
const char* kSettingsApp = "VORNA-SectionLib";

// The preview's background: the system colour of caption text.
constexpr gdi::COLORREF kPreviewBackground = gdi::RGB(255, 255, 255);

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// A pen of a line setting (colour index 0..15, pen style + 1, width in mm).
int32_t settingPen(int32_t colour, int32_t style, float width) {
    if (colour < 0 || colour > 15)
        throw plat::VbError(plat::kErrSubscriptOutOfRange, "رقم اللون " + std::to_string(colour) + " خارج المدى 0..15");
    const float AF = VORNAGraphicClass::AdjustmentFactor();
    const double S = 0.05 / AF;
    // AF cancels against S, leaving 5 logical units per millimetre: a 0.4 mm line becomes a pen 2
    // units wide.
    const int32_t w = roundEven(static_cast<double>(width) * 100 * S * AF);
    return gdi::CreatePen(style - 1, w, static_cast<gdi::COLORREF>(SettingClass::PaletteColor(colour)));
}

}  // namespace

// The picture box of the preview: an image buffer that the redraw draws into
// through a device context; painting shows the buffer.
class NetPreview : public gdi::GdiWindow {
public:
    NetPreview(FrmSectionRang& dialog, QWidget* parent) : gdi::GdiWindow(parent), dialog_(dialog) {
        // 6855 x 4095 twips
        setFixedSize(kaldlg::px(6855), kaldlg::px(4095));
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        gdi::GdiWindow::resizeEvent(e);
        // The redraw waits for the next pass of the event loop, and with the dialog as its context
        // it is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog_, [d = &dialog_] { d->RefreshPreview(); });
    }

private:
    FrmSectionRang& dialog_;
};

// Keeps a reference to d, so d must outlive the dialog. d.args may be null: no pens or extents are
// made then and RefreshPreview returns at once, while boxes and buttons work as usual.
FrmSectionRang::FrmSectionRang(RangeDialogData& d, QWidget* parent) : QDialog(parent), data_(d) {
    busy_ = true;  // loading draws nothing
    if (d.args) {
        const SectionRangeArgs& a = *d.args;
        // Sized like the host's list so that element numbers index both; elements that are not
        // listed stay blank records.
        net_.assign(a.FElement.size(), FElementType{});
        // ElementExist is read from index 1, and the loop ends at the shorter of NEExist and the
        // list itself. Element numbers outside the net are skipped.
        for (int32_t i = 1; i <= a.NEExist && i < static_cast<int32_t>(a.ElementExist.size()); ++i) {
            const int32_t e = a.ElementExist[static_cast<size_t>(i)];
            if (e >= 0 && e < static_cast<int32_t>(a.FElement.size())) net_[static_cast<size_t>(e)] = a.FElement[static_cast<size_t>(e)];
        }
        // Works on the copy, so the host's records stay as they are. The second argument is the
        // highest element number, one less than the size because index 0 counts as a slot.
        ClassifyUnflaggedSides(net_, static_cast<int32_t>(net_.size()) - 1);
        lines_.Colour.assign(6, 0), lines_.Style.assign(6, 0), lines_.Thickness.assign(6, 0);
        ClsSectionLib().ReadSection_Line_Init_Values(lines_.Colour, lines_.Style, lines_.Thickness, lines_.NetColour,
                                                     lines_.NetStyle, lines_.NetThickness);
        // The host's own settings, as its page draws with them.
        if (a.LineColour.size() >= 6 && a.LineStyle.size() >= 6 && a.LineThickness.size() >= 6) {
            // Taken only when colour, style and thickness all reach item 5, so the three never mix
            // sources; otherwise the values just read stay in force.
            lines_.Colour.assign(a.LineColour.begin(), a.LineColour.begin() + 6);
            lines_.Style.assign(a.LineStyle.begin(), a.LineStyle.begin() + 6);
            lines_.Thickness.assign(a.LineThickness.begin(), a.LineThickness.begin() + 6);
        }
        if (a.NetLineColour.size() >= 4 && a.NetLineStyle.size() >= 4 && a.NetLineThickness.size() >= 4) {
            lines_.NetColour.assign(a.NetLineColour.begin(), a.NetLineColour.begin() + 4);
            lines_.NetStyle.assign(a.NetLineStyle.begin(), a.NetLineStyle.begin() + 4);
            lines_.NetThickness.assign(a.NetLineThickness.begin(), a.NetLineThickness.begin() + 4);
        }
        // A constructor that throws does not run its own destructor, so pens already made must be
        // deleted here before the exception goes on.
        try {
            CreateLinePens();
            DetermineNetExtents();
        } catch (...) {
            for (int32_t& pen : LinePens)
                if (pen) gdi::DeleteObject(pen), pen = 0;
            throw;
        }
    }
    setWindowTitle(q(d.title));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* top = new QVBoxLayout(this);
    // Builds one group with two rows: first = 0 fills boxes 0 and 1, first = 2 fills boxes 2 and
    // 3. These indices are the order of d.texts and of texts().
    auto frame = [&](QGroupBox*& box, const std::string& caption, int first) {
        box = new QGroupBox(q(caption), this);
        auto* g = new QGridLayout(box);
        for (int i = first; i < first + 2; ++i) {
            labels_[i] = new QLabel(q(d.labels[i]), box);
            boxes_[i] = new QLineEdit(q(d.texts[i]), box);
            // The limit also cuts text already in the box, so a longer entry of d.texts is
            // shortened to ten characters here.
            boxes_[i]->setMaxLength(10);
            boxes_[i]->setFixedWidth(110);
            // The dialog runs right to left, but a number has to read left to right with its minus
            // sign in front.
            boxes_[i]->setLayoutDirection(Qt::LeftToRight);
            units_[i] = new QLabel(q(d.unit), box);
            g->addWidget(labels_[i], i - first, 0);
            g->addWidget(boxes_[i], i - first, 1);
            g->addWidget(units_[i], i - first, 2);
            // Connected after the initial text is in place, so filling the box triggers nothing.
            // Later calls of setText do trigger a redraw, since textChanged also reports changes
            // made by code.
            connect(boxes_[i], &QLineEdit::textChanged, this, [this] { updatePreview(); });
            boxes_[i]->installEventFilter(this);
        }
        g->setColumnStretch(0, 1);
        top->addWidget(box);
    };
    frame(fraSection_, d.frameSection, 0);
    frame(frame1_, d.frameRange, 2);
    // The second box is hidden, not removed: validate(), allNumbers() and texts() still read it,
    // so it must keep a valid number for OK to work.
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
    top->addLayout(buttons);
    preview_ = new NetPreview(*this, this);
    top->addWidget(preview_);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { clickOK(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { clickCancel(); });
    connect(cmdByMouse_, &QPushButton::clicked, this, [this] { clickByMouse(); });
    connect(cmdMoreLess_, &QPushButton::clicked, this, [this] { clickMoreLess(); });
    connect(cmdHelp_, &QPushButton::clicked, this, [this] { clickHelp(); });
    // Any stored value except "0" means shown, and so does a missing one. If the preview is not
    // allowed, the setting is not even read.
    const bool more = d.showPreviewAllowed &&
                      ClsKalder::GetPrivateSettingText(kSettingsApp, "Section Rang", "More State", "1") != "0";
    // busy_ is still set, so this call settles visibility, caption and size but draws nothing; the
    // first drawing comes from showEvent.
    setPreviewShown(more);
}

void FrmSectionRang::texts(std::string (&out)[4]) const {
    for (int i = 0; i < 4; ++i) out[i] = boxes_[i]->text().toStdString();
}

// box must be 0 to 3; it is not checked here.
void FrmSectionRang::setText(int box, const std::string& t) { boxes_[box]->setText(q(t)); }

bool FrmSectionRang::validate() {
    // The hidden last section of a single section is checked too.
    for (int i = 0; i < 4; ++i)
        if (!validateBox(i)) return false;
    return true;
}

bool FrmSectionRang::validateBox(int i) {
    LineEditInput in(boxes_[i]);
    // InputType returns true when it refuses the entry, hence the negation.
    return !ClsKalder::InputType(in, InputTypeMode::InputSingle, kLargest, -kLargest, labels_[i]->text().toStdString());
}

bool FrmSectionRang::allNumbers() const {
    // The entries are parsed with the decimal sign currently set, comma or point, and not with a
    // fixed one.
    const char sep = ClsKalder::DecimalSystem() == SystemType::SystemComma ? ',' : '.';
    for (QLineEdit* b : boxes_) {
        const std::optional<double> v = BasGlobal::ParseLocaleNumber(b->text().trimmed().toStdString(), sep);
        if (!v || !std::isfinite(*v)) return false;
    }
    return true;
}

bool FrmSectionRang::eventFilter(QObject* o, QEvent* e) {
    // Enter in a box presses the default button OK, which judges every box;
    // only without a usable OK does the box move the focus on itself.
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        for (int i = 0; i < 4; ++i)
            if (o == boxes_[i] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
                if (cmdOK_->isEnabled() && cmdOK_->isVisible()) cmdOK_->click();
                else enterInBox(i);
                // The key is consumed here; passed on, it would reach QDialog, which presses the
                // default button on Enter as well.
                return true;
            }
    }
    // A box left by the keyboard is checked as it is left; a click on Cancel
    // or Help leaves it unchecked, OK checks every box.
    if (e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        for (int i = 0; i < 4; ++i)
            if (o == boxes_[i] && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && isVisible() &&
                !checking_) {
                // The check can put up a message while the focus is still changing; the flag keeps
                // a nested focus event from starting a second check.
                checking_ = true;
                const bool ok = validateBox(i);
                checking_ = false;
                // The focus is still on its way to the next widget while this event is handled, so
                // the box takes it back only in the next pass of the event loop.
                if (!ok) QTimer::singleShot(0, boxes_[i], [b = boxes_[i]] { b->setFocus(Qt::OtherFocusReason); });
            }
    }
    return QDialog::eventFilter(o, e);
}

void FrmSectionRang::keyPressEvent(QKeyEvent* e) {
    // QDialog itself treats Escape as reject. Catching the plain key here keeps it from closing
    // the dialog as a cancel.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cmdByMouse_->isVisible()) cmdByMouse_->click();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmSectionRang::clickOK() {
    if (!validate()) return;
    // Set before accept(), which ends exec(); the caller reads the outcome right after that. A
    // refused entry returns earlier and leaves the dialog open.
    outcome_ = 1;
    accept();
}
void FrmSectionRang::clickCancel() {
    // outcome_ also starts at 0, so closing the window by its frame counts as a cancel too.
    outcome_ = 0;
    reject();
}
// No box is checked on this way out, because the installed hook hands the texts back only for
// outcome 1.
void FrmSectionRang::clickByMouse() {
    outcome_ = 2;
    accept();
}

// Until the dialog itself is on screen, isVisible() is false for its children as well, so the
// preview's own hidden flag decides then.
bool FrmSectionRang::previewShown() const { return preview_->isVisible() || (!isVisible() && !preview_->isHidden()); }

void FrmSectionRang::setPreviewShown(bool shown) {
    // Must be set before the RefreshPreview call below, which returns at once while moreState_ is
    // false.
    moreState_ = shown;
    preview_->setVisible(shown);
    cmdMoreLess_->setText(shown ? "<< أقل" : "أكثر >>");
    // A dialog that does not allow the preview leaves the stored choice of the other dialogs
    // alone.
    if (data_.showPreviewAllowed)
        ClsKalder::SavePrivateSetting(kSettingsApp, "Section Rang", "More State", shown ? "1" : "0");
    adjustSize();
    if (shown) RefreshPreview();
}

void FrmSectionRang::updatePreview() { RefreshPreview(); }

void FrmSectionRang::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show releases busy_. A later show event must not, because a failed redraw
    // leaves the flag set on purpose.
    if (!shownOnce_) {
        shownOnce_ = true;
        busy_ = false;  // prepared: the preview may draw
        RefreshPreview();
        // Queued so that the hook runs inside the modal loop of exec(), where its accept or reject
        // can end the dialog.
        if (OnShow) QTimer::singleShot(0, this, [this] { OnShow(*this); });
    }
}

// Slot 0 is never filled, and without args none is, so zero entries are skipped.
FrmSectionRang::~FrmSectionRang() {
    for (int32_t& pen : LinePens)
        if (pen) gdi::DeleteObject(pen), pen = 0;
}

void FrmSectionRang::clickMoreLess() { setPreviewShown(!previewShown()); }

QWidget* FrmSectionRang::box(int i) const { return boxes_[i]; }
QWidget* FrmSectionRang::okButton() const { return cmdOK_; }

// Reached from the event filter when OK cannot be clicked. The focus runs through boxes 0, 1, 2, 3
// and then to OK.
void FrmSectionRang::enterInBox(int i) {
    if (!validateBox(i)) return;  // the box stays, its text selected
    RefreshPreview();
    const bool single = rangeKind(data_.title, data_.args ? data_.args->direction : std::string()) == RangeKind::Single;
    // For a single section box 1 is hidden, so box 0 passes the focus straight to box 2.
    QWidget* next = i == 0 ? (single ? boxes_[2] : boxes_[1]) : i == 1 ? boxes_[2] : i == 2 ? static_cast<QWidget*>(boxes_[3]) : cmdOK_;
    next->setFocus(Qt::OtherFocusReason);
}

void FrmSectionRang::clickHelp() {
    const std::string dir = data_.args ? data_.args->direction : std::string();
    // rfind with position 0 is a test for the beginning of the string. The letter takes more than
    // one byte in UTF-8, so comparing a single char would not do. Any other direction gives an
    // empty L and the help text for an arbitrary section.
    const std::string L = dir.rfind("س", 0) == 0 ? "س" : dir.rfind("ص", 0) == 0 ? "ص" : "";
    if (!L.empty()) {
        // The topic by the direction and the kind; a title of no kind asks for none.
        const RangeKind kind = rangeKind(data_.title, dir);
        const char* topic = nullptr;
        // The first letter gives topics 6_1 to 6_3 and the other one 6_4 to 6_6, so MaxMin in the
        // second direction asks for 6_5.
        if (kind == RangeKind::Single) topic = L == "س" ? "6_1" : "6_4";
        else if (kind == RangeKind::MaxMin) topic = L == "س" ? "6_2" : "6_5";
        else if (kind == RangeKind::Overlay) topic = L == "س" ? "6_3" : "6_6";
        if (topic) ClsKalder::ShowHelp(topic, VORNAPrograms::VORNASection);
        return;
    }
    // HelpText is shared, so the first assignment replaces whatever an earlier help call left and
    // the next two append. HelpMsg gets only the title.
    ClsKalder::HelpText = "لتحديد أي قطاع اعتباطي، حدد إحداثيات نقطتين اعتباطيتين.";
    ClsKalder::HelpText = ClsKalder::HelpText + " لتحديد أي قطاع اعتباطي بالفارة،";
    ClsKalder::HelpText = ClsKalder::HelpText + " انقر نقطتين اعتباطيتين بزر الفارة الشمال.";
    ClsKalder::HelpMsg("قطاع اعتباطي");
}

// Slots 1 to 5 take the section items of the same number, slots 6 to 8 the net items 1 to 3.
// DrawGrid relies on this: 5 is the section line, 6 the slab border, 7 the elements, 8 the
// reference lines. A list that is too short makes at() throw, and the constructor then deletes the
// pens made so far.
void FrmSectionRang::CreateLinePens() {
    for (int i = 1; i <= 5; ++i)
        LinePens[i] = settingPen(lines_.Colour.at(static_cast<size_t>(i)), lines_.Style.at(static_cast<size_t>(i)),
                                 lines_.Thickness.at(static_cast<size_t>(i)));
    for (int i = 1; i <= 3; ++i)
        LinePens[5 + i] = settingPen(lines_.NetColour.at(static_cast<size_t>(i)), lines_.NetStyle.at(static_cast<size_t>(i)),
                                     lines_.NetThickness.at(static_cast<size_t>(i)));
}

// Needs data_.args and the filled net_. It throws on a node number outside the coordinate lists,
// which ends the constructor.
void FrmSectionRang::DetermineNetExtents() {
    const SectionRangeArgs& a = *data_.args;
    VORNAGraphicClass g;
    auto point = [&](int32_t n, float& x, float& y) {
        if (n < 0 || n >= static_cast<int32_t>(a.XGriD.size()) || n >= static_cast<int32_t>(a.YGriD.size()))
            throw plat::VbError(plat::kErrSubscriptOutOfRange, "العقدة " + std::to_string(n) + " خارج شبكة العناصر");
        x = a.XGriD[static_cast<size_t>(n)], y = a.YGriD[static_cast<size_t>(n)];
        float z = 0;
        // Rotates x and y in place, so the box is measured in the rotated view; z is only there
        // for the call.
        g.RotationPt(x, y, z);
    };
    if (net_.size() < 2) throw plat::VbError(plat::kErrSubscriptOutOfRange, "شبكة العناصر بدون العنصر 1");
    float x = 0, y = 0;
    point(net_[1].Node[1], x, y);
    // Starts from a node's position, because a box starting at zeros would always include the
    // origin, even for a net far away from it.
    NetExtentBox b{x, x, y, y};
    for (int32_t i = 1; i <= a.NEExist && i < static_cast<int32_t>(a.ElementExist.size()); ++i) {
        const int32_t e = a.ElementExist[static_cast<size_t>(i)];
        if (e < 0 || e >= static_cast<int32_t>(net_.size())) continue;
        const FElementType& el = net_[static_cast<size_t>(e)];
        // Type serves as the number of corner nodes, counted from 1 and capped at 4. A record with
        // Type 0 adds nothing.
        for (int k = 1; k <= static_cast<int>(el.Type) && k <= 4; ++k) {
            point(el.Node[k], x, y);
            b.XMin = std::min(b.XMin, x), b.XMax = std::max(b.XMax, x);
            b.YMin = std::min(b.YMin, y), b.YMax = std::max(b.YMax, y);
        }
    }
    // Margins, each from the values as they stand: 10 % above, 11 % below.
    b.XMax = static_cast<float>(b.XMax + 0.1 * std::fabs(b.XMax - b.XMin));
    b.YMax = static_cast<float>(b.YMax + 0.1 * std::fabs(b.YMax - b.YMin));
    b.XMin = static_cast<float>(b.XMin - 0.1 * std::fabs(b.XMax - b.XMin));
    b.YMin = static_cast<float>(b.YMin - 0.1 * std::fabs(b.YMax - b.YMin));
    netExtent_ = b;
    const double AF = VORNAGraphicClass::AdjustmentFactor();
    // Logical units are metres times 100 times AF. With AF = 1 the width of 12.1 gives an extent
    // of 1210 and the left edge at -1.1 an origin of -110.
    window_.WindowExtX = roundEven((static_cast<double>(b.XMax) - b.XMin) * 100 * AF);
    window_.WindowExtY = roundEven((static_cast<double>(b.YMax) - b.YMin) * 100 * AF);
    window_.WindowOrgX = roundEven(static_cast<double>(b.XMin) * 100 * AF);
    window_.WindowOrgY = roundEven(static_cast<double>(b.YMin) * 100 * AF);
}

// A deep copy, so a later redraw does not change a picture already handed out.
QImage FrmSectionRang::previewImage() const { return preview_->buffer().copy(); }

void FrmSectionRang::RefreshPreview() {
    // busy_ covers both the time before the first show and a redraw already running, so a nested
    // call does nothing.
    if (!moreState_ || busy_ || !data_.args) return;
    busy_ = true;
    gdi::HDC dc = 0;
    // The host's target comes back after the redraw: no released context is left behind.
    const int32_t hostTarget = ClsKalGraphic::TargetDevice_hDC;
    try {
        preview_->clear(kPreviewBackground);
        const QSize client = preview_->buffer().size();
        // Leaves before a context is fetched or the target changed, so only busy_ has to be reset.
        if (client.isEmpty()) {
            busy_ = false;
            return;
        }
        dc = gdi::GetDC(preview_);
        ClsKalGraphic::TargetDevice_hDC = dc;
        // The isotropic mode keeps one scale for both axes, so the net is not distorted. It needs
        // the window extent set before the viewport extent, which is fitted to it.
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        gdi::SetWindowExtEx(dc, window_.WindowExtX, window_.WindowExtY);
        // The negative height turns the y axis upwards, and the viewport origin at the bottom puts
        // the window's origin in the lower left corner. In a picture 300 pixels high WindowOrgY
        // lands at 300 and larger y values lie above it.
        gdi::SetViewportExtEx(dc, client.width(), -client.height());
        gdi::SetViewportOrgEx(dc, 0, client.height());
        gdi::SetWindowOrgEx(dc, window_.WindowOrgX, window_.WindowOrgY);
        DrawGrid();
        gdi::ReleaseDC(preview_, dc);
        ClsKalGraphic::TargetDevice_hDC = hostTarget;
        preview_->update();
        busy_ = false;
    } catch (const std::exception& e) {
        // dc is still 0 if the failure came before GetDC, and there is nothing to release then.
        if (dc) gdi::ReleaseDC(preview_, dc);
        ClsKalGraphic::TargetDevice_hDC = hostTarget;
        preview_->clear(kPreviewBackground);
        ClsKalder::KalderErrorHandling(e);
        // Busy stays set: the preview stays empty for this dialog.
        moreState_ = false;
        preview_->hide();
        cmdMoreLess_->setText("أكثر >>");
        adjustSize();
    }
}

// Draws into whatever context TargetDevice_hDC names and sets no mapping itself, so the caller
// must prepare both. data_.args must not be null.
void FrmSectionRang::DrawGrid() {
    const SectionRangeArgs& a = *data_.args;
    const gdi::HDC dc = ClsKalGraphic::TargetDevice_hDC;
    VORNAGraphicClass g;
    // Elements come first, so that the slab border and reference lines drawn next lie on top of
    // them.
    gdi::SelectObject(dc, LinePens[7]);
    g.DrawFEGrid(net_, a.XGriD, a.YGriD, false);
    g.DrawFEBorder(net_, a.XGriD, a.YGriD, LinePens[6], LinePens[8], 0, 0, false, true);
    gdi::SelectObject(dc, LinePens[5]);
    if (!allNumbers()) return;  // the net stays, no section line while an entry is incomplete
    // The typed texts go into a copy, so the host's coordinates stay untouched while the user is
    // still editing.
    SectionRangeArgs probe = a;
    std::string t[4];
    texts(t);
    applyTexts(probe, t);
    const double X1 = probe.Xpt1, Y1 = probe.Ypt1, X2 = probe.Xpt2, Y2 = probe.Ypt2;
    // A line thousands of kilometres off has no place on the picture: the net stays alone.
    constexpr double kDrawable = 1e6;
    for (double c : {X1, Y1, X2, Y2})
        if (!std::isfinite(c) || std::fabs(c) > kDrawable) return;
    auto line = [&](double xa, double ya, double xb, double yb) {
        g.MovePen(xa, ya, 0, false, true);
        g.plot(xb, yb, 0, false, true);
    };
    const RangeKind kind = rangeKind(a.FormCaption, a.direction);
    const bool family = kind == RangeKind::MaxMin || kind == RangeKind::Overlay;
    if (kind == RangeKind::Arbitrary) {
        line(X1, Y1, X2, Y2);
    } else if (a.direction.rfind("ص", 0) == 0) {
        // This direction gives a vertical line at X1 from Y1 to Y2; a family adds the line at X2.
        line(X1, Y1, X1, Y2);
        if (family) {
            line(X2, Y1, X2, Y2);
            // Ten slanted strokes join the two lines. For Y from 0 to 20 the step is 2: the first
            // runs from 0 at X1 to 2 at X2, the last from 18 to 20. If Y2 is below Y1 the step is
            // negative and the strokes run downwards.
            const float s = static_cast<float>((Y2 - Y1) / 10);
            for (int k = 1; k <= 10; ++k) line(X1, Y1 + (k - 1) * s, X2, Y1 + k * s);
        }
    } else {
        line(X1, Y1, X2, Y1);
        if (family) {
            line(X1, Y2, X2, Y2);
            // The same strokes along x: for X from 1 to 11 and Y from 2 to 6 the step is 1, so the
            // first goes from (1, 2) to (2, 6) and the last from (10, 2) to (11, 6).
            const float s = static_cast<float>((X2 - X1) / 10);
            for (int k = 1; k <= 10; ++k) line(X1 + (k - 1) * s, Y1, X1 + k * s, Y2);
        }
    }
}

void declareSectionRangeHooks() {
    plat::HookRegistry& r = plat::hookRegistry();
    const std::string lib = "sectionlibqe9";
    r.declareHook("ClsSectionLib::DialogHook", lib, ClsSectionLib::DialogHook);
    // Called when the dialog shows, for tests that drive it.
    r.declareHook("FrmSectionRang::OnShow", lib, FrmSectionRang::OnShow, true);
}

// Each call replaces the hook installed before, together with its parent.
void installSectionRangeDialog(QWidget* parent) {
    // the parent may go before the hook: a window closed leaves the dialog without a parent
    ClsSectionLib::DialogHook = [parent = QPointer<QWidget>(parent)](RangeDialogData& d, std::string (&texts)[4]) {
        FrmSectionRang dlg(d, parent.data());
        dlg.exec();
        // Only OK writes to the caller's texts; after a cancel or the mouse button they keep their
        // previous content.
        if (dlg.outcome() == 1) dlg.texts(texts);
        return dlg.outcome();
    };
}

}  // namespace section_range
