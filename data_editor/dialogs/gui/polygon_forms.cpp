/*
 * Draws polygons as a clickable picture and runs the two editing windows around it, one for load
 * polygons and one for slab corners or openings. The model holds the polygons and the current
 * polygon and segment, and the pictures read them through callbacks. A click, a bar step or a
 * command first pushes the boxes into the model, then calls the model, and refresh then copies the
 * result back to the boxes, bars, buttons and pictures. Steps that leave a page go through
 * pageTaken, which refuses a page the model does not accept. While refresh runs, updating_ keeps
 * the bars it moves from starting a new step.
 */
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <utility>
#include <vector>

#include "common/ui/kalder_ui.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/dialogs/gui/data_dialog_forms.h"

namespace dedialogs {

namespace {
// fromStdString decodes UTF-8, so the Arabic captions depend on their literals being UTF-8 in the
// program.
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PolygonPreview::PolygonPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(220, 200);
    // A direction set on the widget itself is kept when the dialog passes its right-to-left
    // direction on to its children.
    setLayoutDirection(Qt::LeftToRight);
}

// Until refit has stored a scale, one picture unit is one pixel and the origin is the top left
// corner: x = 1.5 lies at pixel 150. The height is positive in that state, so y runs downwards.
PolygonPreview::UserScale PolygonPreview::userScale() const {
    if (scale_.set) return scale_;
    UserScale d;  // the picture's own scale before any fitting
    d.width = width();
    d.height = height();
    return d;
}

// Maps 100 * p linearly from the user rectangle onto the widget. A negative u.height makes y run
// upwards, since a point below the top edge then has a negative numerator and a negative divisor.
// With left -250, top 750, width 1500 and height -1500 in a 300 x 300 widget, (0, 5) lies at pixel
// (50, 50) and (10, 0) at (250, 150). A zero width or height gives the origin instead of a
// division by zero.
QPointF PolygonPreview::pixelOf(Pt p) const {
    const UserScale u = userScale();
    if (u.width == 0 || u.height == 0) return {};
    return {(100 * p.x - u.left) * width() / u.width, (100 * p.y - u.top) * height() / u.height};
}

// An unset callback counts as an empty list or as number 0. With onlyCurrent the result holds at
// most one segment, and none when the number is 0 or beyond the list.
std::vector<ArcSegment> PolygonPreview::shown() const {
    std::vector<ArcSegment> all = segments ? segments() : std::vector<ArcSegment>{};
    const int c = current ? current() : 0;
    if (onlyCurrent) {
        if (c < 1 || c > static_cast<int>(all.size())) return {};
        return {all[static_cast<size_t>(c - 1)]};
    }
    return all;
}

// Stores a new scale but does not repaint, so a caller that changed the data also calls update().
// The loop takes start points alone because in a closed polygon each end is the start of the next
// segment. The current segment's p2 is added separately, and that is what gives the single-segment
// picture its second end.
void PolygonPreview::refit() {
    const std::vector<ArcSegment> segs = shown();
    // With onlyCurrent, shown() has already cut the list down to the current segment, so its
    // number in this list is 1 whatever its number in the polygon.
    const int c = onlyCurrent ? 1 : (current ? current() : 0);
    // The limits start inverted so that the first point sets all four. Without a point they mean
    // nothing, which is why an empty list returns before dx and dy are used.
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    auto grow = [&](Pt p) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    };
    // the current segment with its arc's middle point, then the start point
    // and arc middle of every segment (not the whole arcs)
    if (c >= 1 && c <= static_cast<int>(segs.size())) {
        const ArcSegment& s = segs[static_cast<size_t>(c - 1)];
        grow(s.p1);
        grow(s.p2);
        if (s.arc) grow(arcMidPoint(s));
    }
    for (const ArcSegment& s : segs) {
        grow(s.p1);
        if (s.arc) grow(arcMidPoint(s));
    }
    if (segs.empty()) return;
    const double dx = xmax - xmin, dy = ymax - ymin, W = width(), H = height();
    if (W <= 0 || H <= 0) return;
    UserScale u;
    u.set = true;
    if (dx != 0 && dy != 0) {
        // The width rules here, and e is the height that has the widget's proportions, so both
        // axes get the same scale. A figure 10 wide and 5 high with its corner at (0, 0) in a 300
        // x 300 widget gives e = 10, width 1500, left -250, height -1500 and top 750. It covers
        // 200 of the 300 pixels across, with 50 free at the left and at the top.
        if (dx >= dy * W / H) {
            const double e = dx * H / W;
            u.width = 150 * dx;
            u.left = 100 * xmin - 25 * dx;
            u.height = -150 * e;
            u.top = 100 * ymax + 25 * e;
        } else {
            // The height rules here, and e is the matching width. A figure 5 wide and 10 high in a
            // 300 x 200 widget gives e = 15, width 2250 and height -1500, which is 7.5 units per
            // pixel on both axes.
            const double e = dy * W / H;
            u.width = 150 * e;
            u.left = 100 * xmin - 25 * e;
            u.height = -150 * dy;
            u.top = 100 * ymax + 25 * dy;
        }
    } else if (dx != 0) {  // one horizontal line, centred
        // With dy = 0 the y scale has no span to fit and just puts the line at half height. For y
        // = 2 and dx = 10 in a square widget the height is 1000 and the top 200 - 500 = -300, so
        // the line lies at (200 + 300) / 1000 = 0.5 of the widget.
        u.width = 150 * dx;
        u.left = 100 * xmin - 25 * dx;
        u.height = 100 * dx * H / W;
        u.top = 100 * ymin - u.height / 2;
    } else if (dy != 0) {  // one vertical line, centred
        // The same with the axes exchanged: x = 3 and dy = 4 in a square widget give width 400 and
        // left 300 - 200 = 100, so the line lies at (300 - 100) / 400 = 0.5 of the width.
        u.height = -150 * dy;
        u.top = 100 * ymax + 25 * dy;
        u.width = 100 * dy * W / H;
        u.left = 100 * xmin - u.width / 2;
    } else {
        return;  // all points coincide: the scale stays
    }
    scale_ = u;
}

// The fit depends on the widget's proportions, so a new size needs a new scale. Qt repaints after
// a resize, so no update() is needed here.
void PolygonPreview::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    refit();
}

void PolygonPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const std::vector<ArcSegment> segs = shown();
    const int c = onlyCurrent ? 1 : (current ? current() : 0);
    for (size_t k = 0; k < segs.size(); ++k) {
        const ArcSegment& s = segs[k];
        const bool cur = static_cast<int>(k) + 1 == c;
        p.setPen(QPen(cur ? Qt::red : Qt::blue, cur ? 2 : 1));
        p.drawLine(pixelOf(s.p1), pixelOf(s.p2));
        if (!s.arc) continue;
        p.setPen(QPen(cur ? Qt::green : Qt::black, cur ? 2 : 1));
        QPainterPath path(pixelOf(s.p1));
        // The arc is drawn over its chord. The path starts at p1 and closes with a line to p2, so
        // the curve meets both ends of the chord whatever points the outline yields between them.
        for (const Pt& pt : polygonOutline({s}, 3)) path.lineTo(pixelOf(pt));
        path.lineTo(pixelOf(s.p2));
        p.drawPath(path);
    }
}

// A release of any button picks, and the pick runs before the right-button callback, so a pop-up
// menu acts on the segment just made current. The callback also runs when no chord was near the
// cursor. The single-segment picture ignores clicks altogether.
void PolygonPreview::mouseReleaseEvent(QMouseEvent* e) {
    if (onlyCurrent) return;
    const UserScale u = userScale();
    const double W = width(), H = height();
    if (picked && W > 0 && H > 0) {
        // the mouse point in whole picture units; bands 0.2 m either side of each
        // chord, in the length unit shown (20 picture units with metres)
        const double band = 20 * lengthFactor();
        const double mx = std::round(u.left + e->position().x() * u.width / W);
        const double my = std::round(u.top + e->position().y() * u.height / H);
        const std::vector<ArcSegment> segs = shown();
        for (size_t k = 0; k < segs.size(); ++k) {
            const ArcSegment& s = segs[k];
            const double x1 = 100 * s.p1.x, y1 = 100 * s.p1.y, x2 = 100 * s.p2.x, y2 = 100 * s.p2.y;
            const double L = std::hypot(x2 - x1, y2 - y1);
            if (L == 0) break;  // the search ends at a segment of zero length
            // t is the position along the chord of the foot of the perpendicular, 0 at p1 and 1 at
            // p2, and d is the distance from the chord's line. For a chord from (0, 0) to (1000,
            // 0) and a band of 20, a click at (500, 15) gives t = 0.5 and d = 15 and picks it,
            // while (1010, 0) gives t = 1.01 and misses. An arc is picked by its chord, not by its
            // curve. Where two bands overlap near a corner, the lower number wins.
            const double t = ((mx - x1) * (x2 - x1) + (my - y1) * (y2 - y1)) / (L * L);
            const double d = std::fabs((mx - x1) * (y2 - y1) - (my - y1) * (x2 - x1)) / L;
            if (t >= 0 && t <= 1 && d <= band) {
                picked(static_cast<int>(k) + 1);
                break;
            }
        }
    }
    if (e->button() == Qt::RightButton && rightReleased) rightReleased(e->globalPosition().toPoint());
}

// ---------------------------------------------------------------------------

PolygonEditorForm::PolygonEditorForm(QWidget* parent, const std::string& caption, const std::string& helpTopic)
    : ModelForm(parent, caption, helpTopic) {}

namespace {
QScrollBar* bar(Qt::Orientation o, const char* name) {
    auto* b = new QScrollBar(o);
    b->setObjectName(name);
    // Polygons and segments are numbered from 1. refresh lowers the minimum to 0 while there is
    // nothing to number.
    b->setMinimum(1);
    return b;
}
}  // namespace

LoadPolygonForm::LoadPolygonForm(const std::vector<kalfiles::LoadPolygon>& polygons, int single, bool formulaRequest,
                                 QWidget* parent)
    : PolygonEditorForm(parent, "الأحمال", "5_16_3_5") {
    // LoadingFormula returns true for a cancel, and the model expects true to go on, hence the
    // inversion. The model is made before the widgets because bind records pointers to its boxes.
    // The unique_ptr keeps those addresses fixed as long as the form holds this model.
    model = std::make_unique<LoadPolygonEditor>(polygons, single, formulaRequest, [](LoadFormula& f) {
        datalib::ClsDataLib lib;
        const bool cancelled = lib.LoadingFormula(f.factorLoad, f.factorCoord, f.deltaLoad, f.deltaX, f.deltaY,
                                                  ClsKalder::ResolveString("أحمال |1موزعة"), lengthSymbol(), unitText(0));
        return !cancelled;
    });
    LoadPolygonEditor& m = *model;
    auto* top = new QVBoxLayout(this);
    polygonFrame = new QGroupBox;
    auto* pl = new QVBoxLayout(polygonFrame);
    constantLoad = new QCheckBox(q("حمل ثابت القيمة"));
    constantLoad->setObjectName("ChkConstantLoad");
    pl->addWidget(constantLoad);
    auto* body = new QHBoxLayout;
    segmentFrame = new QGroupBox;
    auto* sl = new QHBoxLayout(segmentFrame);
    auto* data = new QGroupBox(q("معطيات القطعة"));
    auto* g = new QGridLayout(data);
    g->addWidget(new QLabel(q("قيمة الحمل الإبتدائية")), 0, 0);
    g->addWidget(new QLabel("p1"), 0, 1);
    g->addWidget(bind(m.txtp1, 20), 0, 2);
    g->addWidget(new QLabel(q(unitText(0))), 0, 3);
    g->addWidget(new QLabel(q("موضع البداية")), 1, 0);
    addRow(g, 2, "س1", m.txtX1, lengthSymbol(), 20);
    addRow(g, 3, "ص1", m.txty1, lengthSymbol(), 100);
    g->addWidget(new QLabel(q("قيمة الحمل النهائية")), 4, 0);
    g->addWidget(new QLabel("p2"), 4, 1);
    g->addWidget(bind(m.txtp2, 20), 4, 2);
    g->addWidget(new QLabel(q(unitText(0))), 4, 3);
    g->addWidget(new QLabel(q("موضع النهاية")), 5, 0);
    addRow(g, 6, "س2", m.txtx2, lengthSymbol(), 100);
    addRow(g, 7, "ص2", m.txty2, lengthSymbol(), 100);
    // Enter follows the order of reading: load, x and y of the start, then the same for the end,
    // then OK. The targets are names, so CmdOK can be given here although its button is made
    // further down.
    for (const auto& [box, next] : std::vector<std::pair<const char*, const char*>>{
             {"Txtp1", "txtX1"}, {"txtX1", "txty1"}, {"txty1", "Txtp2"}, {"Txtp2", "txtx2"}, {"txtx2", "txty2"},
             {"txty2", "CmdOK"}})
        setEnterChain(box, {next});
    sl->addWidget(data);
    segmentBar = bar(Qt::Vertical, "VSbSec");
    sl->addWidget(segmentBar);
    body->addWidget(segmentFrame);
    preview = new PolygonPreview;
    preview->setObjectName("Picture2");
    preview->segments = [this] {
        std::vector<ArcSegment> out;
        if (model->currentPolygon == 0) return out;
        const auto& poly = model->polygons[static_cast<size_t>(model->currentPolygon - 1)];
        for (size_t k = 0; k < poly.size(); ++k) {
            ArcSegment s;
            s.p1 = {poly[k].x, poly[k].y};
            // The modulo closes the polygon: with 4 points, segment 4 runs from point 4 back to
            // point 1. A polygon of a single point gives one segment of zero length.
            s.p2 = {poly[(k + 1) % poly.size()].x, poly[(k + 1) % poly.size()].y};
            out.push_back(s);
        }
        return out;
    };
    preview->current = [this] { return model->currentSegment; };
    preview->picked = [this](int s) {
        // The boxes still belong to the segment being left, so they must be taken before
        // goSegment; the refresh after it would overwrite what was typed. A refused page leaves
        // the current segment as it is.
        if (!pageTaken()) return;
        model->goSegment(s);
        refresh();
    };
    body->addWidget(preview);
    pl->addLayout(body);
    polygonBar = bar(Qt::Horizontal, "HSbSec");
    pl->addWidget(polygonBar);
    top->addWidget(polygonFrame);
    auto* cmds = new QHBoxLayout;
    // a command that stores the page runs only on a page of numbers
    auto act = [this](QPushButton* b, std::function<void()> f, bool stores = true) {
        connect(b, &QPushButton::clicked, this, [this, f, stores] {
            // With stores false the comma expression pushes the boxes and yields false, so the
            // command runs whatever the boxes hold. Delete and New use this, so a box without a
            // number cannot block them. f and stores are copied into the handler because act's
            // arguments are gone by the time of a click.
            if (stores ? !pageTaken() : (push(), false)) return;
            f();
            refresh();
        });
    };
    act(addButton(cmds, "cmdInsertLoad", "ادراج &حمل مضلع"), [this] { model->insertPolygon(); });
    act(addButton(cmds, "CmdCopyLoad", "&نسخ حمل مضلع"), [this] { model->copyPolygon(); });
    act(addButton(cmds, "CmdDeleteLoad", "&حذف حمل مضلع"), [this] { model->deletePolygon(); }, false);
    act(addButton(cmds, "cmdInsertSegment", "ا&دراج قطعة"), [this] { model->insertSegment(); });
    act(addButton(cmds, "CmdCopySegment", "&نسخ قطعة"), [this] { model->copySegment(); });
    act(addButton(cmds, "cmdDeletSegment", "&حذف قطعة"), [this] { model->deleteSegment(); }, false);
    top->addLayout(cmds);
    auto* row = new QHBoxLayout;
    QPushButton* ok = addButton(row, "CmdOK", "&نعم");
    QPushButton* cancel = addButton(row, "CmdCancel", "&إلغاء الأمر");
    QPushButton* help = addButton(row, "cmdHelp", "&تعليمات");
    act(addButton(row, "CmdNewLoad", "&جديد"), [this] { model->newPolygons(); }, false);
    act(addButton(row, "CmdRefresh", "&تحديث"), [this] { model->storePage(); });
    top->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this] {
        // OK pushes without pageTaken because ok() reports its own failure in failedBox. The
        // refresh comes before showFailed, so the boxes already show the model's state when the
        // message and the focus arrive.
        push();
        if (model->ok(written)) return accept();
        refresh();
        showFailed(model->failedBox);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { BasGlobal::ShowHelpTopic(this, helpTopic_, 0); });
    // p1 and p2 typed apart: the polygon's load is no longer constant
    for (const char* name : {"Txtp1", "Txtp2"})
        connect(edit(name), &QLineEdit::textEdited, this, [this] {
            // textEdited fires for typing and not for text set by the program, so a refresh cannot
            // clear the mark. The comparison is by text and not by value: "5" against "5.0" also
            // ends the constant load.
            if (edit("Txtp1")->text() == edit("Txtp2")->text()) return;
            model->constantLoad = false;
            QSignalBlocker quiet(constantLoad);
            constantLoad->setChecked(false);
        });
    connect(constantLoad, &QCheckBox::clicked, this, [this](bool on) {
        // Qt has already flipped the box when clicked arrives. If the page is refused, the refresh
        // in pageTaken takes the tick back from the model. Unticking needs no accepted page.
        if (on && !pageTaken()) return;
        push();
        model->setConstantLoad(on);
        refresh();
    });
    connect(segmentBar, &QScrollBar::valueChanged, this, [this](int v) {
        // refresh moves this bar too, and without the updating_ test that would start a step in
        // the middle of a refresh. After a refused page the refresh in pageTaken sets the bar back
        // to the current segment.
        if (updating_ || !pageTaken()) return;
        model->goSegment(v);
        refresh();
    });
    connect(polygonBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_ || !pageTaken()) return;
        model->goPolygon(v);
        refresh();
    });
    // the pop-up of the polygon picture: each item runs the button of its command, with its caption
    popupMenu = new QMenu(this);
    popupMenu->setObjectName("mnuPopUpMenu");
    auto viaButton = [this](const char* name, const char* buttonName) {
        QAction* a = popupMenu->addAction(button(buttonName)->text());
        a->setObjectName(name);
        // click() runs the button's own handler, so the page check and the refresh apply to the
        // menu as well, and a disabled button ignores it. Capturing the bare pointer works because
        // the names passed are string literals, which outlive the constructor.
        connect(a, &QAction::triggered, this, [this, buttonName] { button(buttonName)->click(); });
        return a;
    };
    viaButton("MnuCopySegment", "CmdCopySegment");
    viaButton("MnuInsertSegment", "cmdInsertSegment");
    viaButton("MnuDeletSegment", "cmdDeletSegment");
    QAction* dash = popupMenu->addSeparator();
    dash->setObjectName("MnuDash");
    // A braced list is evaluated from left to right, so this also fixes the order of the items in
    // the menu: copy, insert, delete. They are created for a single polygon too, but hidden.
    for (QAction* a : {dash, viaButton("MnuCopyLoad", "CmdCopyLoad"), viaButton("MnuInsertLoad", "cmdInsertLoad"),
                       viaButton("MnuDeleteLoad", "CmdDeleteLoad")})
        a->setVisible(!m.singlePolygon);
    preview->rightReleased = [this](QPoint at) {
        // The delete states are read when the menu opens, because the pick just before it may have
        // changed them.
        popupMenu->findChild<QAction*>("MnuDeleteLoad")->setEnabled(button("CmdDeleteLoad")->isEnabled());
        popupMenu->findChild<QAction*>("MnuDeletSegment")->setEnabled(button("cmdDeletSegment")->isEnabled());
        popupMenu->popup(at);
    };
    if (m.singlePolygon)
        for (const char* n : {"cmdInsertLoad", "CmdCopyLoad", "CmdDeleteLoad", "CmdNewLoad"}) button(n)->hide();
    polygonBar->setVisible(!m.singlePolygon);
    // refresh uses the frames, bars, buttons and picture, so it must come after they are all made.
    refresh();
}

// Gate for steps that leave or store the page: true means the boxes are in the model and accepted.
// On refusal the refresh comes first, which returns a moved bar or a flipped check box to the
// model's state, and then the failed box is shown.
bool LoadPolygonForm::pageTaken() {
    push();
    if (model->pageAccepted()) return true;
    refresh();
    showFailed(model->failedBox);
    return false;
}

void LoadPolygonForm::refresh() {
    updating_ = true;
    pull();
    polygonFrame->setTitle(q(model->polygonCaption()));
    segmentFrame->setTitle(q(model->segmentCaption()));
    // The range is set before the value because a scroll bar clamps its value to its range.
    // Setting the range can itself move the value, for example from 3 to 2 after a deletion, and
    // the signal is ignored because updating_ is set.
    polygonBar->setRange(model->polygonCount() ? 1 : 0, model->polygonCount());
    polygonBar->setValue(model->currentPolygon);
    segmentBar->setRange(model->segmentCount() ? 1 : 0, model->segmentCount());
    segmentBar->setValue(model->currentSegment);
    constantLoad->setChecked(model->constantLoad);
    button("cmdDeletSegment")->setEnabled(model->segmentDeleteEnabled());
    button("CmdDeleteLoad")->setEnabled(model->polygonDeleteEnabled());
    // an empty editor is inert but for its insert, New, OK, Cancel, Help and Refresh
    const bool editing = model->polygonCount() > 0;
    for (const char* n : {"CmdCopyLoad", "cmdInsertSegment", "CmdCopySegment"}) button(n)->setEnabled(editing);
    // A disabled widget gets no mouse events, so an empty editor offers neither a pick nor the
    // pop-up menu.
    preview->setEnabled(editing);
    preview->refit();
    preview->update();
    updating_ = false;
}

// ---------------------------------------------------------------------------

OpeningForm::OpeningForm(bool boundaryMode, QWidget* parent)
    : PolygonEditorForm(parent, boundaryMode ? "أركان البلاطة" : "الفتحات", boundaryMode ? "5_3_4_1" : "5_3_4_2"),
      model(boundaryMode) {
    auto* top = new QVBoxLayout(this);
    polygonFrame = new QGroupBox;
    auto* pl = new QVBoxLayout(polygonFrame);
    auto* body = new QHBoxLayout;
    segmentFrame = new QGroupBox;
    auto* sl = new QHBoxLayout(segmentFrame);
    auto* data = new QGroupBox(q("معطيات القطعة"));
    auto* dl = new QVBoxLayout(data);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(q("موضع البداية")), 0, 0);
    addRow(g, 1, "س1", model.txtX1, lengthSymbol(), 20);
    addRow(g, 2, "ص1", model.txty1, lengthSymbol(), 100);
    g->addWidget(new QLabel(q("موضع النهاية")), 3, 0);
    addRow(g, 4, "س2", model.txtx2, lengthSymbol(), 100);
    addRow(g, 5, "ص2", model.txty2, lengthSymbol(), 100);
    dl->addLayout(g);
    auto* arcFrame = new QGroupBox;
    arcFrame->setObjectName("FraArcData");
    auto* ag = new QGridLayout(arcFrame);
    arcData = new QCheckBox(q("استخادم معطيات قوس:"));
    arcData->setObjectName("chkArcData");
    ag->addWidget(arcData, 0, 0, 1, 3);
    addRow(ag, 1, "نصف قطر القوس   نق", model.txtr, lengthSymbol(), 20);
    for (const auto& [box, next] : std::vector<std::pair<const char*, const char*>>{
             {"txtX1", "txty1"}, {"txty1", "txtx2"}, {"txtx2", "txty2"}, {"txty2", "Txtr"}, {"Txtr", "CmdOK"}})
        setEnterChain(box, {next});
    ag->addWidget(new QLabel(q("أقل نصف قطر للقوس   نق1")), 2, 0);
    rmin = new QLabel;
    rmin->setObjectName("LblRminValue");
    ag->addWidget(rmin, 2, 1);
    ag->addWidget(new QLabel(q(lengthSymbol())), 2, 2);
    reverseRadius = new QCheckBox(q("عكس موضع نصف القطر"));
    reverseRadius->setObjectName("ChkReverseRadiusPosition");
    reverseRotation = new QCheckBox(q("عكس اتجاه الدوران"));
    reverseRotation->setObjectName("ChkReverseRotationDirection");
    ag->addWidget(reverseRadius, 3, 0, 1, 3);
    ag->addWidget(reverseRotation, 4, 0, 1, 3);
    dl->addWidget(arcFrame);
    sl->addWidget(data);
    segmentBar = bar(Qt::Vertical, "VSbSec");
    sl->addWidget(segmentBar);
    body->addWidget(segmentFrame);
    auto* pictures = new QVBoxLayout;
    segmentPreview = new PolygonPreview;
    segmentPreview->setObjectName("Picture1");
    // This picture shows the current segment alone and gets no picked callback. Both pictures
    // share the same segments and current number, so they follow the model together.
    segmentPreview->onlyCurrent = true;
    segmentPreview->setMinimumSize(200, 160);
    preview = new PolygonPreview;
    preview->setObjectName("Picture2");
    preview->setMinimumSize(220, 280);
    for (PolygonPreview* p : {segmentPreview, preview}) {
        p->segments = [this] { return model.previewSegments(model.currentPolygon); };
        p->current = [this] { return model.currentSegment; };
    }
    preview->picked = [this](int s) {
        if (!pageTaken()) return;
        model.goSegment(s);
        refresh();
    };
    pictures->addWidget(segmentPreview);
    pictures->addWidget(preview);
    body->addLayout(pictures);
    pl->addLayout(body);
    polygonBar = bar(Qt::Horizontal, "HSbSec");
    pl->addWidget(polygonBar);
    top->addWidget(polygonFrame);
    // a command that stores the page runs only on a page of numbers
    auto act = [this](QPushButton* b, std::function<void()> f, bool stores = true) {
        connect(b, &QPushButton::clicked, this, [this, f, stores] {
            if (stores ? !pageTaken() : (push(), false)) return;
            f();
            refresh();
        });
    };
    auto* cmds = new QHBoxLayout;
    act(addButton(cmds, "cmdInsertOpening", "ادراج &فتحة"), [this] { model.insertPolygon(); });
    act(addButton(cmds, "CmdCopyOpening", "نسخ ف&تحة"), [this] { model.copyPolygon(); });
    act(addButton(cmds, "CmdDeleteOpening", "&حذف فتحة"), [this] { model.deletePolygon(); }, false);
    act(addButton(cmds, "cmdInsertSegment", "ا&دراج قطعة"), [this] { model.insertSegment(); });
    act(addButton(cmds, "CmdCopySegment", "&نسخ قطعة"), [this] { model.copySegment(); });
    act(addButton(cmds, "cmdDeletSegment", "&حذف قطعة"), [this] { model.deleteSegment(); }, false);
    top->addLayout(cmds);
    auto* row = new QHBoxLayout;
    QPushButton* ok = addButton(row, "CmdOK", "&نعم");
    QPushButton* cancel = addButton(row, "CmdCancel", "&إلغاء الأمر");
    QPushButton* help = addButton(row, "cmdHelp", "&تعليمات");
    act(addButton(row, "NewOpening", "&جديد"), [this] { model.newPolygons(); }, false);
    act(addButton(row, "CmdRefresh", "&تحديث"), [this] { model.storePage(); });
    top->addLayout(row);
    auto checkbox = [this](QCheckBox* c, bool OpeningEditor::*flag) {
        connect(c, &QCheckBox::clicked, this, [this, flag](bool on) {
            // The page is checked while the model still holds the old flag; the new one is written
            // only once the page is accepted, and storePage then stores the page with it. On
            // refusal the refresh in pageTaken restores the tick.
            if (!pageTaken()) return;
            model.*flag = on;
            model.storePage();
            refresh();
        });
    };
    checkbox(arcData, &OpeningEditor::chkArcData);
    checkbox(reverseRadius, &OpeningEditor::chkReverseRadius);
    checkbox(reverseRotation, &OpeningEditor::chkReverseRotation);
    connect(ok, &QPushButton::clicked, this, [this] {
        push();
        if (model.ok()) return accept();
        refresh();
        showFailed(model.failedBox);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { BasGlobal::ShowHelpTopic(this, helpTopic_, 0); });
    connect(segmentBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_ || !pageTaken()) return;
        model.goSegment(v);
        refresh();
    });
    connect(polygonBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (updating_ || !pageTaken()) return;
        model.goPolygon(v);
        refresh();
    });
    // the pop-up of the polygon picture: each item runs its button or clicks its check box
    popupMenu = new QMenu(this);
    popupMenu->setObjectName("mnuPopUpMenu");
    auto addItem = [this](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = popupMenu->addAction(caption);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [run] { run(); });
        return a;
    };
    auto viaButton = [this, addItem](const char* name, const char* buttonName) {
        addItem(name, button(buttonName)->text(), [this, buttonName] { button(buttonName)->click(); });
    };
    // A checkable item flips its own mark when triggered, and click() then flips the check box.
    // The refresh that follows sets both from the model, so they agree even after a refused page.
    auto viaBox = [addItem](const char* name, const QString& caption, QCheckBox* box) {
        addItem(name, caption, [box] { box->click(); })->setCheckable(true);
    };
    viaButton("MnuCopySegment", "CmdCopySegment");
    viaButton("MnuInsertSegment", "cmdInsertSegment");
    viaButton("MnuDeletSegment", "cmdDeletSegment");
    popupMenu->addSeparator()->setObjectName("MnuDash");
    viaBox("MnuArcData", q("معطيات قوس"), arcData);
    viaBox("MnuReverseRadiusPosition", reverseRadius->text(), reverseRadius);
    viaBox("MnuReverseRotationDirection", reverseRotation->text(), reverseRotation);
    QAction* dash1 = popupMenu->addSeparator();
    dash1->setObjectName("MnuDash1");
    viaButton("MnuCopyOpening", "CmdCopyOpening");
    viaButton("MnuInsertOpening", "cmdInsertOpening");
    viaButton("MnuDeleteOpening", "CmdDeleteOpening");
    preview->rightReleased = [this](QPoint at) { showPopup(at); };
    // For the boundary, the commands on whole polygons disappear from the button row and the menu
    // alike, together with the bar that steps between polygons. The dash is hidden as well, or it
    // would stand before nothing. The New button stays.
    if (boundaryMode) {
        for (const char* n : {"cmdInsertOpening", "CmdCopyOpening", "CmdDeleteOpening"}) button(n)->hide();
        for (const char* n : {"MnuCopyOpening", "MnuInsertOpening", "MnuDeleteOpening"}) item(n)->setVisible(false);
        dash1->setVisible(false);
        polygonBar->hide();
    }
    // Besides the widgets, this refresh sets marks on menu items through item(), so popupMenu must
    // already be filled.
    refresh();
}

bool OpeningForm::pageTaken() {
    push();
    if (model.pageAccepted()) return true;
    refresh();
    showFailed(model.failedBox);
    return false;
}

void OpeningForm::refresh() {
    updating_ = true;
    pull();
    polygonFrame->setTitle(q(model.polygonCaption()));
    segmentFrame->setTitle(q(model.segmentCaption()));
    polygonBar->setRange(model.polygonCount() ? 1 : 0, model.polygonCount());
    polygonBar->setValue(model.currentPolygon);
    segmentBar->setRange(model.segmentCount() ? 1 : 0, model.segmentCount());
    segmentBar->setValue(model.currentSegment);
    const bool editing = model.currentPolygon > 0;
    arcData->setEnabled(editing);
    arcData->setChecked(model.chkArcData);
    // The radius and the two reversals have a meaning only for an arc, so they open with the arc
    // box. Their values stay shown while they are disabled.
    for (QCheckBox* c : {reverseRadius, reverseRotation}) c->setEnabled(editing && model.chkArcData);
    reverseRadius->setChecked(model.chkReverseRadius);
    reverseRotation->setChecked(model.chkReverseRotation);
    edit("Txtr")->setEnabled(editing && model.chkArcData);
    rmin->setText(q(formatValue(model.rmin(), dimensionFormat())));
    button("cmdDeletSegment")->setEnabled(model.segmentDeleteEnabled());
    button("CmdDeleteOpening")->setEnabled(model.polygonDeleteEnabled());
    button("CmdCopyOpening")->setEnabled(model.currentPolygon > 0);
    for (const char* n : {"cmdInsertSegment", "CmdCopySegment"}) button(n)->setEnabled(editing);
    preview->setEnabled(model.polygonCount() > 0);  // an empty editor is inert
    item("MnuArcData")->setChecked(model.chkArcData);
    item("MnuReverseRadiusPosition")->setChecked(model.chkReverseRadius);
    item("MnuReverseRotationDirection")->setChecked(model.chkReverseRotation);
    preview->refit();
    segmentPreview->refit();
    preview->update();
    segmentPreview->update();
    updating_ = false;
}

// Finds an item by its object name and returns null for an unknown one, which the callers do not
// test. A name changed where the item is made must be changed at its uses too.
QAction* OpeningForm::item(const char* name) const { return popupMenu->findChild<QAction*>(name); }

// Copies the enabled states just before opening. For the checkable items this matters: an enabled
// item over a disabled box would flip its own mark while click() did nothing.
void OpeningForm::showPopup(QPoint global) {
    item("MnuDeleteOpening")->setEnabled(button("CmdDeleteOpening")->isEnabled());
    item("MnuDeletSegment")->setEnabled(button("cmdDeletSegment")->isEnabled());
    item("MnuArcData")->setEnabled(arcData->isEnabled());
    item("MnuReverseRotationDirection")->setEnabled(reverseRotation->isEnabled());
    item("MnuReverseRadiusPosition")->setEnabled(reverseRadius->isEnabled());
    popupMenu->popup(global);
}

bool showLoadPolygonEditor(std::vector<kalfiles::LoadPolygon>& polygons, int singlePolygon, bool formulaRequest,
                           QWidget* parent) {
    // The flag stays false on both ways out without a result and becomes true only after the
    // polygons have been written back.
    ClsKalder::chooseControl = false;
    LoadPolygonForm f(polygons, singlePolygon, formulaRequest, parent);
    // The model can already be cancelled once the form is built, and then the window is not shown
    // at all.
    if (f.model->cancelled) return false;
    if (f.exec() != QDialog::Accepted) return false;
    // The caller's polygons change only here, after OK; a cancel leaves them untouched.
    polygons = f.written;
    ClsKalder::chooseControl = true;
    return true;
}

}  // namespace dedialogs
