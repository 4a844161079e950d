// The view-angle dialog.
#include "graphics/solids/gui/frm_rotation.h"


#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/line_edit_input.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/core/hook_registry.h"

namespace graphics {

namespace {

// Builds the modal dialog, lets the user type or step three view angles and draws the loaded nets
// turned by them. An edit of a field schedules a repaint of the panel, whose paint event comes
// back to the dialog. The drawing layer keeps angles and slab origin in static members, so a
// preview overwrites them for its own duration and puts the old values back, while OK writes them
// for good. The outcome travels through ClsKalder::chooseControl, which is cleared on opening and
// read after the dialog closes.
QString u8(const char* s) { return QString::fromUtf8(s); }
std::string ss(const QString& s) { return s.toStdString(); }
// Layout figures are in twips, 15 to a pixel at 96 dpi; integer division drops the remainder, so
// 4455 gives 297 pixels.
int px(int twips) { return twips / 15; }
void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(px(left), px(top), px(width), px(height));
}
std::string appName() { return ss(QCoreApplication::applicationName()); }

const char* const kAxisLetters[3] = {"س", "ص", "ع"};

std::string angleName(int i) {
    return ClsKalder::ResolveString("زاوية الروئية حول المحور-|1", {"|1", kAxisLetters[i]});
}

// The function-local static is created on the first call, so the setter may run at any point of
// program start. Returning a reference makes the setter, the hook declaration and the preview work
// on the same object.
std::function<std::vector<RotationPreviewNet>()>& previewSource() {
    static std::function<std::vector<RotationPreviewNet>()> f;
    return f;
}

}  // namespace

void setRotationPreviewSource(std::function<std::vector<RotationPreviewNet>()> source) {
    previewSource() = std::move(source);
}

void declareSolidsGuiHooks() {
    plat::hookRegistry().declareHook("graphics::RotationPreviewSource", "vornagraphic_solids_gui", previewSource());
}

// The preview panel paints through the dialog.
class RotationPreview : public QWidget {
public:
    // With auto fill on, Qt clears the panel in the Base colour before each paint event. A preview
    // that returns early therefore leaves an empty panel, not the previous picture.
    RotationPreview(FrmRotation* owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        setPalette(p);
    }

protected:
    void paintEvent(QPaintEvent*) override { owner_->paintPreview(this); }

private:
    FrmRotation* owner_;
};

FrmRotation::FrmRotation(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setObjectName(QStringLiteral("FrmRotation"));
    // Stays set until the fields hold the current angles; paintPreview draws nothing in the
    // meantime.
    busy_ = true;
    const QString caption = QString::fromStdString(ClsKalder::ResolveString("زاوية الرو|1ئية", {}));
    setWindowTitle(caption);
    Frame1 = new QGroupBox(caption, this);
    place(Frame1, 120, 60, 4455, 1575);
    for (int i = 0; i < 3; ++i) {
        // The rows stand 390 twips apart: tops at 330, 720 and 1110, or 22, 48 and 74 pixels.
        const int top = 330 + 390 * i;
        Pnlrotation[static_cast<size_t>(i)] = new QLabel(QString::fromStdString(angleName(i)), Frame1);
        place(Pnlrotation[static_cast<size_t>(i)], 150, top, 2655, 285);
        auto* t = new QLineEdit(Frame1);
        t->setObjectName(QStringLiteral("Txtrotation%1").arg(i));
        t->setMaxLength(10);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(t, 2880, top, 975, 300);
        t->installEventFilter(this);
        Txtrotation[static_cast<size_t>(i)] = t;
        auto* up = new QToolButton(Frame1);
        up->setArrowType(Qt::UpArrow);
        place(up, 3870, top, 255, 150);
        auto* down = new QToolButton(Frame1);
        down->setArrowType(Qt::DownArrow);
        place(down, 3870, top + 150, 255, 150);
        UpDnrotationUp[static_cast<size_t>(i)] = up;
        UpDnrotationDown[static_cast<size_t>(i)] = down;
        // The row number is captured by value because the loop variable is gone when the click
        // arrives.
        connect(up, &QToolButton::clicked, this, [this, i] { step(i, true); });
        connect(down, &QToolButton::clicked, this, [this, i] { step(i, false); });
        // The panel is created after this loop, hence the null test. update() only queues a
        // repaint, so several quick changes can share one.
        connect(t, &QLineEdit::textChanged, this, [this] {
            if (Picture1) Picture1->update();
        });
    }
    auto button = [&](const char* text, int left) {
        auto* b = new QPushButton(QStringLiteral("&") + u8(text), this);
        // Keeps QDialog from choosing this button for an Enter pressed elsewhere; eventFilter
        // decides what Enter does.
        b->setAutoDefault(false);
        place(b, left, 1740, 1035, 375);
        return b;
    };
    CmdOK = button("نعم", 120);
    CmdCancel = button("إلغاء الأمر", 1260);
    cmdHelp = button("تعليمات", 2400);
    CmdMoreLess = new QPushButton(this);
    CmdMoreLess->setObjectName(QStringLiteral("cmdMoreLess"));
    CmdMoreLess->setAutoDefault(false);
    place(CmdMoreLess, 3540, 1740, 1035, 375);
    Picture1 = new RotationPreview(this, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    place(Picture1, 120, 2235, 4455, 2880);
    setMinimumWidth(px(4695));
    resize(px(4695), px(5235));
    // Enter presses the focused button, as Space does
    for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp, CmdMoreLess}) b->installEventFilter(this);
    connect(CmdOK, &QPushButton::clicked, this, &FrmRotation::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = false;
        reject();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "9_6"); });
    connect(CmdMoreLess, &QPushButton::clicked, this, &FrmRotation::CmdMoreLess_Click);

    ClsKalderUi::SetRightToLeft(this);
    // Any stored text other than "0" counts as unfolded, and so does a missing entry through the
    // default "1".
    moreState_ = ClsKalder::GetPrivateSettingText(appName(), "Rotation Form", "More State", "1") != "0";
    ClsKalderUi::ChangeMoreState(this, Picture1, moreState_);
    Txtrotation[0]->setText(QString::number(VORNAGraphicClass::x_Rotation));
    Txtrotation[1]->setText(QString::number(VORNAGraphicClass::y_Rotation));
    Txtrotation[2]->setText(QString::number(VORNAGraphicClass::Z_Rotation));
    busy_ = false;
    // Closing by Escape or the title bar runs neither button handler, so the flag must already say
    // "not confirmed" here.
    ClsKalder::chooseControl = false;
}

FrmRotation::~FrmRotation() {
    // Saved on destruction, so the folded state is kept whichever way the dialog was closed.
    ClsKalder::SavePrivateSetting(appName(), "Rotation Form", "More State", moreState_ ? 1 : 0);
}

// The new text emits textChanged, which refreshes the preview. stepAngle wraps within the circle:
// "357.5" up gives "2.5", "2" down gives "357", and unreadable text steps up to "5".
void FrmRotation::step(int index, bool up) {
    QLineEdit* t = Txtrotation[static_cast<size_t>(index)];
    t->setText(QString::fromStdString(solids::stepAngle(ss(t->text()), up)));
}

void FrmRotation::CmdMoreLess_Click() {
    moreState_ = !moreState_;
    ClsKalderUi::ChangeMoreState(this, Picture1, moreState_);
}

// Checks the fields one after the other with a message and stops at the first refusal, leaving the
// dialog open. The angles are then written together, so a refused entry never leaves a mixture of
// old and new ones.
void FrmRotation::CmdOK_Click() {
    for (int i = 0; i < 3; ++i) {
        ClsKalder::TextInf = angleName(i);
        LineEditInput box(Txtrotation[static_cast<size_t>(i)]);
        if (ClsKalder::InputType(box, InputTypeMode::InputSingle, 360, 0, ClsKalder::TextInf)) return;  // told
    }
    std::array<std::string, 3> texts;
    for (int i = 0; i < 3; ++i) texts[static_cast<size_t>(i)] = ss(Txtrotation[static_cast<size_t>(i)]->text());
    // The result is -1 on success, otherwise the index of the refused text: "30", "12.5", "361"
    // gives 2 and changes nothing.
    if (solids::applyViewAngles(texts) >= 0) return;
    // Must be set before the dialog ends, since showFrmRotation returns this flag and not the
    // result of exec().
    ClsKalder::chooseControl = true;
    accept();
}

// Enter in an angle field moves on to the next field and from the third to OK; on an enabled
// button it clicks. Returning true keeps the key from QDialog's own handling.
bool FrmRotation::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            for (int i = 0; i < 3; ++i)
                if (o == Txtrotation[static_cast<size_t>(i)]) {
                    // repaint() draws at once, so the turned nets are visible before the focus
                    // moves.
                    if (Picture1) Picture1->repaint();
                    if (i < 2) Txtrotation[static_cast<size_t>(i + 1)]->setFocus();
                    else CmdOK->setFocus();
                    return true;  // swallowed
                }
            for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp, CmdMoreLess})
                if (o == b && b->isEnabled()) {
                    b->click();
                    return true;
                }
        }
    }
    return QDialog::eventFilter(o, e);
}

// Draws in two passes: the first finds the extent of the turned nodes, the second draws the
// element sides fitted to it. It must run inside the panel's paint event, as Qt requires for a
// painter on a widget.
void FrmRotation::paintPreview(QWidget* panel) {
    if (!moreState_ || busy_) return;
    busy_ = true;
    const int16_t ox = VORNAGraphicClass::x_Rotation, oy = VORNAGraphicClass::y_Rotation,
                  oz = VORNAGraphicClass::Z_Rotation;
    const float sx = VORNAGraphicClass::Xo, sy = VORNAGraphicClass::yo, sb = VORNAGraphicClass::Beta;
    // The destructor puts the borrowed statics back and clears busy_ on each way out, the early
    // returns and exceptions included. The initialiser below is positional, so the order of the
    // members matters.
    struct Restore {
        int16_t x, y, z;
        float xo, yo, beta;
        bool& busy;
        ~Restore() {
            VORNAGraphicClass::x_Rotation = x, VORNAGraphicClass::y_Rotation = y, VORNAGraphicClass::Z_Rotation = z;
            VORNAGraphicClass::Xo = xo, VORNAGraphicClass::yo = yo, VORNAGraphicClass::Beta = beta;
            busy = false;
        }
    } restore{ox, oy, oz, sx, sy, sb, busy_};
    // the angles are checked quietly here: a message belongs to OK, not to every key
    std::array<std::string, 3> texts;
    for (int i = 0; i < 3; ++i) texts[static_cast<size_t>(i)] = ss(Txtrotation[static_cast<size_t>(i)]->text());
    // A half-typed entry such as "" or "361" is refused and simply leaves the panel empty.
    if (solids::applyViewAngles(texts) >= 0) return;
    const std::vector<RotationPreviewNet> nets = previewSource() ? previewSource()() : std::vector<RotationPreviewNet>{};
    VORNAGraphicClass g;
    bool any = false;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // The slab's Xo, yo and Beta are not passed in: both passes set the statics for a net before
    // they turn its nodes. Z starts at 0 because the nets are flat.
    auto turned = [&](const RotationPreviewNet& n, int32_t node, float& X, float& Y) {
        g.LocalToGlobal(n.XGriD[static_cast<size_t>(node)], n.YGriD[static_cast<size_t>(node)], X, Y);
        float Z = 0;
        g.RotationPt(X, Y, Z);
    };
    // An empty mask shows each node; otherwise a number outside the mask counts as hidden.
    auto shown = [](const RotationPreviewNet& n, int32_t k) {
        return n.visible.empty() || (k >= 1 && static_cast<size_t>(k) < n.visible.size() && n.visible[static_cast<size_t>(k)]);
    };
    for (const RotationPreviewNet& n : nets) {
        VORNAGraphicClass::Xo = n.Xo, VORNAGraphicClass::yo = n.yo, VORNAGraphicClass::Beta = n.Beta;
        // Nodes count from 1, slot 0 is a filler, and the shorter coordinate list sets the end.
        for (size_t k = 1; k < n.XGriD.size() && k < n.YGriD.size(); ++k) {
            if (!shown(n, static_cast<int32_t>(k))) continue;
            float X = 0, Y = 0;
            turned(n, static_cast<int32_t>(k), X, Y);
            // The first node starts the extent. Without this the zeros above would count as a
            // point, and a net from 100 to 110 would be fitted as 0 to 110.
            if (!any) x0 = x1 = X, y0 = y1 = Y, any = true;
            x0 = std::min(x0, X), x1 = std::max(x1, X), y0 = std::min(y0, Y), y1 = std::max(y1, Y);
        }
    }
    ++previews_;
    if (!any) return;
    // The upper margin is added first and the lower one is taken from the widened span: 0 to 10
    // becomes -1.1 to 11, a width of 12.1.
    x1 += std::fabs(x1 - x0) * 0.1f;
    y1 += std::fabs(y1 - y0) * 0.1f;
    x0 -= std::fabs(x1 - x0) * 0.1f;
    y0 -= std::fabs(y1 - y0) * 0.1f;
    // Nodes in one line give a span of 0; the lower limit avoids a division by zero.
    const double w = std::max(1e-6f, x1 - x0), h = std::max(1e-6f, y1 - y0);
    // One scale for both directions keeps the proportions. A 12.1 by 12.1 extent in a 297 by 192
    // panel allows 24.5 and 15.9, and the smaller is used.
    const double scale = std::min(panel->width() / w, panel->height() / h);
    QPainter p(panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 0));
    // Qt counts y downwards, so y is measured from the bottom edge of the panel.
    auto dev = [&](float X, float Y) { return QPointF((X - x0) * scale, panel->height() - (Y - y0) * scale); };
    for (const RotationPreviewNet& n : nets) {
        VORNAGraphicClass::Xo = n.Xo, VORNAGraphicClass::yo = n.yo, VORNAGraphicClass::Beta = n.Beta;
        // the sides of the elements inside the range: a side of one element is the net's border
        std::map<std::pair<int32_t, int32_t>, int> sides;
        for (size_t e = 1; e < n.FElement.size(); ++e) {
            const FElementType& el = n.FElement[e];
            // The type's value doubles as the number of corners; types below 3 enclose no area and
            // are skipped.
            const int t = static_cast<int>(el.Type);
            bool inside = t >= 3;
            for (int j = 1; j <= t && inside; ++j)
                inside = el.Node[j] >= 1 && static_cast<size_t>(el.Node[j]) < n.XGriD.size() &&
                         static_cast<size_t>(el.Node[j]) < n.YGriD.size() && shown(n, el.Node[j]);
            if (!inside) continue;
            for (int j = 1; j <= t; ++j) {
                const int32_t a = el.Node[j], b = el.Node[j == t ? 1 : j + 1];
                // Neighbours may run through a shared side in opposite directions, so the smaller
                // node goes first. Elements 1-2-5-4 and 2-3-6-5 both count side (2, 5), which
                // reaches 2, while their outer sides stay at 1. Skipped elements count nothing, so
                // the edge of the drawing range appears as a border.
                ++sides[{std::min(a, b), std::max(a, b)}];
            }
        }
        for (const auto& [side, count] : sides) {
            if (count > 1 && !n.netLines) continue;
            float ax = 0, ay = 0, bx = 0, by = 0;
            turned(n, side.first, ax, ay);
            turned(n, side.second, bx, by);
            p.drawLine(dev(ax, ay), dev(bx, by));
        }
    }
}

// The flag is read after exec() returns and before the dialog's destructor stores the folded
// state.
bool showFrmRotation(QWidget* parent) {
    FrmRotation dlg(parent);
    dlg.exec();
    return ClsKalder::chooseControl;
}

}  // namespace graphics
