/*
 * Builds five modal dialogs for plot parameters, legend keys, scale, drawing range and axes, each
 * around a model object that keeps and judges the entered values. Constructors fill the widgets
 * from the model; OK copies the box texts back, and the model answers with a result that either
 * accepts them or leads to the box to correct. Scale, range and axes work on local copies and
 * write them through the pointers of pageDialogContext only after acceptance. The outcome travels
 * in ClsKalder::chooseControl, which prepare clears, an accepted OK sets and runModal returns.
 */
#include "graphics/page/gui/page_windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/ui/focused_button_enter.h"
#include "common/ui/kalder_ui.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"

namespace graphics::page {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

QLineEdit* edit(int maxLength, const char* name) {
    auto* e = new QLineEdit;
    // The limit also holds for setText: a longer text coming from a model is cut to maxLength
    // characters.
    e->setMaxLength(maxLength);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setLayoutDirection(Qt::LeftToRight);  // a number reads "-10.000" in a right-to-left dialog too
    e->setMinimumWidth(90);
    return e;
}

QToolButton* arrow(Qt::ArrowType a) {
    auto* b = new QToolButton;
    b->setArrowType(a);
    // While an arrow is held down Qt keeps sending clicked, so the connected step runs again and
    // again. Each handler must therefore be able to start from the result of the one before.
    b->setAutoRepeat(true);
    return b;
}

// Common frame of the dialogs: right to left, fixed size, no min/max boxes.
void prepare(QDialog* d, const std::string& caption) {
    d->setWindowTitle(q(caption));
    d->setLayoutDirection(Qt::RightToLeft);
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d->setModal(true);
    // Cleared while the dialog is being built, so closing it by the title bar without a choice
    // gives false with no handler of its own.
    ClsKalder::chooseControl = false;
}

QPushButton* button(const char* text, const char* name) {
    // The ampersand makes the first letter of the caption the keyboard shortcut of the button.
    auto* b = new QPushButton(q(std::string("&") + text));
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default otherwise, and Enter pressed elsewhere in the
    // dialog could then trigger one of them.
    b->setAutoDefault(false);
    // Enter presses the button that has the focus, as Space does (Enter in a box moves the focus on)
    kalui::enterClicksWhenFocused(b);
    return b;
}

// Cancel closes the dialog with no choice made; Help opens the dialog's topic.
void connectCancelAndHelp(QDialog* d, QPushButton* cancel, QPushButton* help, const char* topic,
                          bool clearChoice = true) {
    QObject::connect(cancel, &QPushButton::clicked, d, [d, clearChoice] {
        // Save in the plot-parameter dialog can set the flag to true while the dialog stays open;
        // Cancel puts it back to false, so the caller is told that nothing was chosen.
        if (clearChoice) ClsKalder::chooseControl = false;
        d->reject();
    });
    // Only the pointer to the topic is captured, so the text must outlive the dialog; the callers
    // pass string literals.
    QObject::connect(help, &QPushButton::clicked, d, [d, topic] { ClsKalderUi::ShowHelp(d, topic); });
}

// Copies the box texts into the model's values and back; focuses the refused one.
void refuse(QLineEdit* e) {
    // A null box is accepted and ignored. Otherwise the whole text is selected, so the next key
    // typed replaces the refused entry.
    if (!e) return;
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
}

// Enter in a box moves the focus on instead of pressing a button.
class EnterMoves : public QObject {
public:
    EnterMoves(QObject* parent, std::function<void()> next) : QObject(parent), next_(std::move(next)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                next_();
                // Returning true ends the event here. Passed on, the key would reach the dialog,
                // which answers Enter with its default button.
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> next_;
};
// The filter is a child of the box it watches and is deleted with it, so nobody has to keep the
// pointer.
void onEnter(QLineEdit* e, std::function<void()> next) { e->installEventFilter(new EnterMoves(e, std::move(next))); }

// Runs act whenever the widget takes the focus (by click, Tab or code).
class OnFocus : public QObject {
public:
    OnFocus(QObject* parent, std::function<void()> act) : QObject(parent), act_(std::move(act)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        // The action runs first and the event is then passed on, so the widget still takes the
        // focus in its usual way.
        if (e->type() == QEvent::FocusIn) act_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> act_;
};

// The sample net of the plot-parameter dialog: triangles in five rows, the
// L-shaped slab outline and the reference marks.
class NetPreview : public QWidget {
public:
    explicit NetPreview(FrmPlotPar* d) : d_(d) { setMinimumSize(240, 180); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        // The picture is laid out on 130 by 120 units and stretched separately in x and y; pt adds
        // 10 to y as upper margin. In a widget of 260 by 240 pixels both factors are 2, and the
        // corner (120, 60) falls on pixel (240, 140).
        const double sx = width() / 130.0, sy = height() / 120.0;
        auto pt = [&](double x, double y) { return QPointF((x) * sx, (y + 10) * sy); };
        auto line = [&](double x1, double y1, double x2, double y2) { p.drawLine(pt(x1, y1), pt(x2, y2)); };
        // The switches are read from the check boxes at each painting, so a plain update() after a
        // click is enough to show the new state.
        const bool grid = d_->checks[chkGrid]->isChecked(), separated = d_->checks[ChkSeparatedElements]->isChecked();
        if (grid) {
            p.setPen(QPen(Qt::darkBlue, 1));
            for (int y0 = 0; y0 <= 80; y0 += 20) {
                // The rows at 60 and 80 end at x = 80 and the upper three at 120, following the L
                // of the outline.
                const int end = y0 >= 60 ? 80 : 120;
                const bool down = y0 % 40 == 0;
                // b is the line on which the triangles of a row start, a the opposite one. They
                // swap from row to row: row 0 has b = 0 and a = 20, row 20 has b = 40 and a = 20.
                // Neighbouring rows thus meet in the same nodes.
                double b = down ? y0 : y0 + 20, a = down ? y0 + 20 : y0;
                if (separated) {
                    // Both lines move one unit into the row, and the corners below two units
                    // sideways, which leaves gaps between the elements. In row 0 the first
                    // triangle is (12, 1), (20, 19), (28, 1).
                    b += down ? 1 : -1;
                    a += down ? -1 : 1;
                    for (int x = 10; x + 20 <= end; x += 20) {
                        const QPointF t1[3] = {pt(x + 2, b), pt(x + 10, a), pt(x + 18, b)};
                        p.drawPolygon(t1, 3);
                        // The second triangle of a pair reaches 28 units beyond x and is left out
                        // where it would pass the end of the row.
                        if (x + 28 <= end) {
                            const QPointF t2[3] = {pt(x + 12, a), pt(x + 20, b), pt(x + 28, a)};
                            p.drawPolygon(t2, 3);
                        }
                    }
                    // The separated triangles are complete; the joined net below would close their
                    // gaps again.
                    continue;
                }
                double x0 = 10, yb = b;
                // Draws one zigzag: in row 0 from (10, 0) to (20, 20) to (30, 0) and so on. x0
                // remembers where it stopped, which is 110 in a row ending at 120.
                for (int x = 20; x + 10 <= end; x += 20) {
                    line(x0, yb, x, a);
                    line(x, a, x + 10, b);
                    x0 = x + 10;
                }
                // Closes the zigzag from its last node to the end of the row, for instance from
                // (110, 0) to (120, 20).
                line(x0, b, end, a);
                // Each row draws only its upper edge. The bottom edge at 100 and the sides come
                // from the outline.
                line(10, y0, end, y0);
            }
        }
        // The outline follows the net so that its thicker black line lies over the ends of the
        // blue ones.
        p.setPen(QPen(Qt::black, 2));
        const QPointF outline[6] = {pt(10, 0), pt(120, 0), pt(120, 60), pt(80, 60), pt(80, 100), pt(10, 100)};
        p.drawPolygon(outline, 6);
        if (d_->checks[ChkReferenceLines]->isChecked()) {
            p.setPen(QPen(Qt::red, 1, Qt::DashLine));
            // A dashed line along y = 60 and two short strokes through the nodes (30, 40) and (50,
            // 40) stand for the reference marks.
            line(10, 60, 80, 60);
            line(28, 38, 32, 42);
            line(48, 38, 52, 42);
        }
    }

private:
    FrmPlotPar* d_;
};

// The solid preview of the plot-parameter dialog: drawn again when resized.
class SolidPreview : public gdi::GdiWindow {
public:
    explicit SolidPreview(FrmPlotPar* d) : d_(d) { setMinimumSize(240, 160); }

protected:
    void resizeEvent(QResizeEvent* e) override {
        // The base class handles the new size first, because DrawSolidPreview takes its measures
        // from buffer().
        gdi::GdiWindow::resizeEvent(e);
        d_->DrawSolidPreview();
    }

private:
    FrmPlotPar* d_;
};

}  // namespace

PageDialogContext& pageDialogContext() {
    // The caller fills this one shared record before opening a dialog. The dialogs read its
    // pointers when built and the OK handlers use them again, so the targets must live until the
    // dialog has closed.
    static PageDialogContext c;
    return c;
}

// ---------------------------------------------------------------- plot parameters

FrmPlotPar::FrmPlotPar(QWidget* parent) : QDialog(parent), model_(plotParameters()) {
    prepare(this, PlotParDialogModel::caption());
    setObjectName("frmPlotPar");
    for (int c : plotChecks()) {
        checks[static_cast<size_t>(c)] = new QCheckBox(q(plotCheckCaption(c)));
        // Connected to clicked, which only the user causes. The setChecked calls in fromModel do
        // not send it, so refreshing the boxes does not come back here.
        connect(checks[static_cast<size_t>(c)], &QCheckBox::clicked, this, [this, c](bool on) {
            model_.setChecked(c, on);
            // All boxes are refreshed, not just the clicked one, since the model holds the checked
            // and enabled state of each and one switch may bear on others.
            fromModel();
            if (Picture2) Picture2->update();
            // Only these three switches are passed to the solid drawing; the others leave its
            // picture as it is.
            if (c == ChkDrawSolidElements || c == ChkDrawElementBorder || c == ChkColorSolidElement) DrawSolidPreview();
        });
    }
    auto group = [&](const std::string& caption, std::initializer_list<int> items) {
        auto* g = new QGroupBox(q(caption));
        auto* l = new QVBoxLayout(g);
        // The check boxes must already exist when a group is built; the layout then gives them the
        // group as parent, which takes over their deletion.
        for (int c : items) l->addWidget(checks[static_cast<size_t>(c)]);
        return g;
    };
    // apply() brings tabs to the front by number, 2 for the light position and 3 for the writing
    // factor, so the order of the addTab calls matters.
    sstParameter = new QTabWidget;
    sstParameter->setObjectName("sstParameter");
    sstParameter->setUsesScrollButtons(false);  // all five tabs always in view
    // Tab 0: the main switches.
    auto* t0 = new QWidget;
    auto* l0 = new QGridLayout(t0);
    l0->addWidget(group(":الإعدادات الرئيسية للرسم",
                        {chkRand, ChkSlabDimension, chkAchsenkreuz, ChkDrawExtFoundation, ChkAxisDirection}),
                  0, 0, 3, 1);
    l0->addWidget(group("نظام كمري" + std::string(":"), {ChkColorGirder, ChkDrawGirderThickness}), 0, 1);
    l0->addWidget(group("القص الثاقب" + std::string(":"), {ChkPunchingShear}), 1, 1);
    l0->addWidget(group("نماذج العناصر" + std::string(":"), {chkColourElementgrup}), 2, 1);
    l0->addWidget(group("ديجرامات الدوائر" + std::string(":"), {chckFarbigeKreise}), 3, 1);
    sstParameter->addTab(t0, q(":الإعدادات الرئيسية للرسم"));
    // Tab 1: borings.
    auto* t1 = new QWidget;
    auto* l1 = new QVBoxLayout(t1);
    FraBorParamter = group("مواقع الجسات:", {chkZeiPelora, chkFarbigPelora, chkMarkPelora});
    l1->addWidget(FraBorParamter);
    l1->addStretch();
    sstParameter->addTab(t1, q(":إعدادات رسم التربة"));
    // Tab 2: solids and the light position.
    auto* t2 = new QWidget;
    auto* l2 = new QVBoxLayout(t2);
    l2->addWidget(group("العناصر المجسمة:", {ChkDrawSolidElements, ChkDrawElementBorder, ChkColorSolidElement}));
    auto* light = new QGroupBox(q("موقع الإضاءة:"));
    auto* ll = new QGridLayout(light);
    for (int i = 0; i < 3; ++i) {
        txtLight[static_cast<size_t>(i)] = edit(15, "txtLight");
        // The arrows lie in pairs, up at 2i and down at 2i + 1: the second coordinate has entries
        // 2 and 3.
        UpDnLight[static_cast<size_t>(2 * i)] = arrow(Qt::UpArrow);
        UpDnLight[static_cast<size_t>(2 * i + 1)] = arrow(Qt::DownArrow);
        ll->addWidget(new QLabel(q(PlotParDialogModel::lightLabel(i))), i, 0);
        ll->addWidget(txtLight[static_cast<size_t>(i)], i, 1);
        ll->addWidget(UpDnLight[static_cast<size_t>(2 * i)], i, 2);
        ll->addWidget(UpDnLight[static_cast<size_t>(2 * i + 1)], i, 3);
        ll->addWidget(new QLabel(q(model_.units.length1Symb)), i, 4);
        for (int d = 0; d < 2; ++d)
            connect(UpDnLight[static_cast<size_t>(2 * i + d)], &QToolButton::clicked, this, [this, i, d] {
                // The typed text goes into the model first; the step would otherwise start from
                // the value before the typing and overwrite it.
                toModel();
                model_.lightStep(i, d == 0 ? 1 : -1);
                // Putting the new text into the box sends textChanged, and that redraws the solid
                // preview without a call here.
                textsFromModel();
            });
        connect(txtLight[static_cast<size_t>(i)], &QLineEdit::textChanged, this, [this] { DrawSolidPreview(); });
        // Enter leads through the three boxes and then to the OK button. CmdOK is created further
        // down, which is fine because it is looked up when the key is pressed.
        onEnter(txtLight[static_cast<size_t>(i)], [this, i] {
            DrawSolidPreview();
            if (i < 2) txtLight[static_cast<size_t>(i + 1)]->setFocus();
            else CmdOK->setFocus();
        });
    }
    l2->addWidget(light);
    Picture1 = new SolidPreview(this);
    Picture1->setObjectName("Picture1");
    l2->addWidget(Picture1, 1);
    sstParameter->addTab(t2, q("العناصر المجسمة:"));
    // Tab 3: contours and the writing factor.
    auto* t3 = new QWidget;
    auto* l3 = new QVBoxLayout(t3);
    auto* contours = group("خطوط الكنتور:", {chckFarbigeIsolinien, chkLinienZeichnen, chkContourWithConstantInterval});
    auto* wf = new QHBoxLayout;
    txtWritingFactor = edit(15, "txtWritingFactor");
    auto* wfUp = arrow(Qt::UpArrow);
    auto* wfDown = arrow(Qt::DownArrow);
    wf->addWidget(new QLabel(q("معامل الكتابة")));
    wf->addWidget(txtWritingFactor);
    wf->addWidget(wfUp);
    wf->addWidget(wfDown);
    wf->addStretch();
    // The cast relies on group() giving its box a QVBoxLayout; another layout type there would
    // break this line.
    static_cast<QVBoxLayout*>(contours->layout())->addLayout(wf);
    connect(wfUp, &QToolButton::clicked, this, [this] {
        toModel();
        model_.writingFactorUp();
        textsFromModel();
    });
    connect(wfDown, &QToolButton::clicked, this, [this] {
        toModel();
        model_.writingFactorDown();
        textsFromModel();
    });
    l3->addWidget(contours);
    l3->addStretch();
    sstParameter->addTab(t3, q("خطوط الكنتور:"));
    // Tab 4: the net with its preview.
    auto* t4 = new QWidget;
    auto* l4 = new QHBoxLayout(t4);
    l4->addWidget(group("الشبكة:", {chkGrid, ChkSeparatedElements, ChkReferenceLines}));
    Picture2 = new NetPreview(this);
    Picture2->setObjectName("Picture2");
    l4->addWidget(Picture2);
    sstParameter->addTab(t4, q("الشبكة:"));

    CmdOK = button("نعم", "CmdOK");
    cmdSave = button("حفظ", "cmdSave");
    CmdCancel = button("إلغاء الأمر", "CmdCancel");
    cmdHelp = button("تعليمات", "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, cmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(sstParameter);
    main->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // The returned value is dropped: Save leaves the dialog open whether it succeeded or not.
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connectCancelAndHelp(this, CmdCancel, cmdHelp, "7_1");
    fromModel();
    textsFromModel();
    // Released only after textsFromModel has filled every box. A preview started by the first
    // textChanged would call toModel and copy the boxes still empty over the model's values.
    busy_ = false;
    DrawSolidPreview();
}

void FrmPlotPar::DrawSolidPreview() {
    // Keeps a preview from starting inside another one and during construction, where the picture
    // may not exist yet.
    if (busy_ || !Picture1) return;
    busy_ = true;
    // The destructor clears the flag on every way out, the early return below included; a flag
    // left set would stop all later previews.
    struct Idle {
        bool& b;
        ~Idle() { b = false; }
    } idle{busy_};
    // Drawing uses the size of the buffer, not of the widget; an empty buffer ends the call before
    // anything is painted.
    const QSize client = Picture1->buffer().size();
    toModel();
    Vec3 light;
    // a box that holds no number yet is refused at OK, not at every key; the last picture stays
    if (client.isEmpty() || !model_.previewLight(light)) return;
    const QColor bg = palette().color(QPalette::Window);
    // The old picture is wiped only now, once the size and the light are known to be usable.
    Picture1->clear(gdi::RGB(bg.red(), bg.green(), bg.blue()));
    const gdi::HDC dc = gdi::GetDC(Picture1);
    try {
        graphics::page::drawSolidPreview(dc, client.width(), client.height(), beam_,
                                         checks[ChkDrawSolidElements]->isChecked(),
                                         checks[ChkColorSolidElement]->isChecked(),
                                         checks[ChkDrawElementBorder]->isChecked(), light);
    } catch (const std::exception& e) {
        // Caught inside the function so that ReleaseDC below still follows GetDC when the drawing
        // throws.
        ClsKalder::KalderErrorHandling(e);
    }
    gdi::ReleaseDC(Picture1, dc);
    Picture1->update();
}

void FrmPlotPar::toModel() {
    // Carries the texts only. The check boxes have reached the model already, at each click.
    model_.txtWritingFactor.setText(s(txtWritingFactor->text()));
    for (int i = 0; i < 3; ++i) model_.txtLight[static_cast<size_t>(i)].setText(s(txtLight[static_cast<size_t>(i)]->text()));
}

void FrmPlotPar::fromModel() {
    // The counterpart for switches and enabled states; texts are left alone, so a number half
    // typed survives a click on a check box.
    for (int c : plotChecks()) {
        QCheckBox* b = checks[static_cast<size_t>(c)];
        b->setChecked(model_.checked[static_cast<size_t>(c)]);
        b->setEnabled(model_.enabled[static_cast<size_t>(c)]);
    }
    for (QLineEdit* e : txtLight) e->setEnabled(model_.lightEnabled);
    for (QToolButton* b : UpDnLight) b->setEnabled(model_.lightEnabled);
}

void FrmPlotPar::textsFromModel() {
    txtWritingFactor->setText(q(model_.txtWritingFactor.text()));
    for (int i = 0; i < 3; ++i) txtLight[static_cast<size_t>(i)]->setText(q(model_.txtLight[static_cast<size_t>(i)].text()));
}

bool FrmPlotPar::apply(bool save) {
    toModel();
    bool moved = false;
    // The result is negative when all is accepted, 0 for the writing factor and 1 to 3 for the
    // light boxes. Both calls get the shared settings to change and report through moved whether
    // neighbours are affected.
    const int bad = save ? model_.save(plotParameters(), moved, plotParameterFileForWrite())
                         : model_.ok(plotParameters(), moved);
    // Runs before the result is judged and reads the switch from the shared settings, so it must
    // stay behind the call that may have changed them.
    if (moved && pageDialogContext().neighboursChanged) pageDialogContext().neighboursChanged(plotParameters().DrawExtFoundation);
    if (bad == 0) {
        // The refused box sits on this tab, which has to be in front before the box takes the
        // focus.
        sstParameter->setCurrentIndex(3);
        refuse(txtWritingFactor);
        return false;
    }
    if (bad >= 1 && bad <= 3) {
        sstParameter->setCurrentIndex(2);
        // The result counts the light boxes from 1, the array from 0: a result of 2 points to
        // txtLight[1].
        refuse(txtLight[static_cast<size_t>(bad - 1)]);
        return false;
    }
    ClsKalder::chooseControl = true;
    // Only a negative result counts as success. With a value above 3 no box is marked, but false
    // is returned and OK keeps the dialog open.
    return bad < 0;
}

bool FrmPlotPar::CmdOK_Click() {
    if (!apply(false)) return false;
    accept();
    return true;
}
// The dialog stays open after saving. As apply() has set chooseControl, closing by the title bar
// then still reports a choice, while Cancel withdraws it.
bool FrmPlotPar::cmdSave_Click() { return apply(true); }

// ---------------------------------------------------------------- legend

FrmLegend::FrmLegend(QWidget* parent)
    : QDialog(parent),
      model_(legendSettings(), pageDialogContext().legendKind ? *pageDialogContext().legendKind : 0) {
    prepare(this, LegendDialogModel::caption());
    setObjectName("frmLegend");
    CboLegend = new QComboBox;
    CboLegend->setObjectName("CboLegend");
    // List positions start at 0 and kinds at 1, so kind k stands at k - 1; the lines that set and
    // read the position convert accordingly.
    for (int k = 1; k <= kLegendKinds; ++k) CboLegend->addItem(q(legendKindNames()[static_cast<size_t>(k)]));
    auto* frame = new QGroupBox(q("مقاس المفتاح:"));
    auto* g = new QGridLayout(frame);
    const char* labels[2] = {"الارتفاع", "العرض"};
    for (int i = 0; i < 2; ++i) {
        txtLegende[static_cast<size_t>(i)] = edit(10, "txtLegende");
        auto* up = arrow(Qt::UpArrow);
        auto* down = arrow(Qt::DownArrow);
        g->addWidget(new QLabel(q(labels[i])), i, 0);
        g->addWidget(txtLegende[static_cast<size_t>(i)], i, 1);
        g->addWidget(up, i, 2);
        g->addWidget(down, i, 3);
        g->addWidget(new QLabel(q(model_.units.length2Symb)), i, 4);
        connect(up, &QToolButton::clicked, this, [this, i] {
            // Takes over what was typed before stepping, so the arrow continues from the number in
            // view.
            store(i);
            model_.up(i);
            txtLegende[static_cast<size_t>(i)]->setText(q(model_.txtLegende[static_cast<size_t>(i)].text()));
        });
        connect(down, &QToolButton::clicked, this, [this, i] {
            store(i);
            model_.down(i);
            txtLegende[static_cast<size_t>(i)]->setText(q(model_.txtLegende[static_cast<size_t>(i)].text()));
        });
        // Covers leaving a box by mouse or Tab. Enter is swallowed by the filter installed below,
        // which stores the value itself.
        connect(txtLegende[static_cast<size_t>(i)], &QLineEdit::editingFinished, this, [this, i] { store(i); });
        onEnter(txtLegende[static_cast<size_t>(i)], [this, i] {
            store(i);
            if (i == 0) txtLegende[1]->setFocus();
            else CmdOK->setFocus();
        });
    }
    ChkLegend = new QCheckBox(q("إظهار المفتاح"));
    connect(ChkLegend, &QCheckBox::clicked, this, [this](bool on) { model_.setShow(on); });
    CmdOK = button("نعم", "CmdOK");
    CmdSave = button("حفظ", "CmdSave");
    CmdCancel = button("إلغاء الأمر", "CmdCancel");
    cmdHelp = button("تعليمات", "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdSave, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(new QLabel(q(LegendDialogModel::caption())));
    main->addWidget(CboLegend);
    main->addWidget(frame);
    main->addWidget(ChkLegend);
    main->addLayout(buttons);
    // Set before currentIndexChanged is connected, so the first selection does not run choose;
    // show then fills the boxes directly.
    CboLegend->setCurrentIndex(model_.current - 1);
    show(model_.current);
    connect(CboLegend, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The model has to switch first, because show displays whatever kind the model holds.
        model_.choose(i + 1);
        show(i + 1);
    });
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connectCancelAndHelp(this, CmdCancel, cmdHelp, "8_5");
}

void FrmLegend::show(int) {
    // Filled from the model's current kind. setChecked does not send clicked, so displaying the
    // state does not call setShow.
    for (int i = 0; i < 2; ++i) txtLegende[static_cast<size_t>(i)]->setText(q(model_.txtLegende[static_cast<size_t>(i)].text()));
    ChkLegend->setChecked(model_.chkLegend);
}

void FrmLegend::store(int i) {
    // Two steps: the text goes into the model's box, then the model takes the value over from
    // there for the current kind.
    model_.txtLegende[static_cast<size_t>(i)].setText(s(txtLegende[static_cast<size_t>(i)]->text()));
    model_.store(i);
}

bool FrmLegend::CmdOK_Click() {
    // Both boxes and the check box are read afresh, so OK does not depend on an earlier store
    // having seen the last edit.
    for (int i = 0; i < 2; ++i) model_.txtLegende[static_cast<size_t>(i)].setText(s(txtLegende[static_cast<size_t>(i)]->text()));
    model_.chkLegend = ChkLegend->isChecked();
    const int bad = model_.ok(legendSettings());
    // Index 0 is the height and 1 the width; a negative result means that both were accepted.
    if (bad >= 0) {
        refuse(txtLegende[static_cast<size_t>(bad)]);
        return false;
    }
    ClsKalder::chooseControl = true;
    accept();
    return true;
}

bool FrmLegend::CmdSave_Click() {
    for (int i = 0; i < 2; ++i) model_.txtLegende[static_cast<size_t>(i)].setText(s(txtLegende[static_cast<size_t>(i)]->text()));
    model_.chkLegend = ChkLegend->isChecked();
    bool written = false;
    // Unlike OK, this neither closes the dialog nor sets chooseControl. The answer is true only
    // when the values were accepted and the file was written.
    const int bad = model_.save(legendSettings(), legendFileForWrite(), written);
    if (bad >= 0) {
        refuse(txtLegende[static_cast<size_t>(bad)]);
        return false;
    }
    return written;
}

// ---------------------------------------------------------------- scale

namespace {
bool viewRotated() {
    // One angle other than 0 is enough, z included, whereas the solids look at x and y only.
    return VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 || VORNAGraphicClass::Z_Rotation != 0;
}
float currentScale() {
    const PageDialogContext& c = pageDialogContext();
    // A missing pointer or a factor of 0 gives 0.1, which is the scale 1:100, as 1 mm of paper
    // then stands for 0.1 m.
    return c.scaleFactor && *c.scaleFactor != 0 ? *c.scaleFactor : 0.1f;
}
}  // namespace

FrmScale::FrmScale(QWidget* parent) : QDialog(parent), model_(currentScale(), viewRotated()) {
    prepare(this, model_.caption());
    setObjectName("frmScale");
    auto* frame = new QGroupBox(q(model_.frameCaption()));
    auto* g = new QGridLayout(frame);
    for (int i = 0; i < 5; ++i) {
        presets[static_cast<size_t>(i)] = new QRadioButton(q(model_.presetCaption(i)));
        // Three presets go into the first row and two into the second; the custom choice takes the
        // third.
        g->addWidget(presets[static_cast<size_t>(i)], i / 3, i % 3);
        connect(presets[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            // A preset only changes the text of the box. OK reads that text and never asks which
            // button is selected.
            model_.preset(i);
            txtScale->setText(q(model_.txtScale.text()));
        });
    }
    OptAndere = new QRadioButton(q(model_.customCaption()));
    txtScale = edit(10, "txtScale");
    txtScale->setText(q(model_.txtScale.text()));
    auto* up = arrow(Qt::UpArrow);
    auto* down = arrow(Qt::DownArrow);
    auto* row = new QHBoxLayout;
    row->addWidget(OptAndere);
    row->addWidget(txtScale);
    row->addWidget(up);
    row->addWidget(down);
    g->addLayout(row, 2, 0, 1, 3);
    // The dialog opens on the custom choice, even when the current scale equals a preset. It
    // shares the parent of the presets, so selecting it releases them.
    OptAndere->setChecked(true);
    // a number typed into the box is the custom scale, whatever preset was chosen before
    txtScale->installEventFilter(new OnFocus(txtScale, [this] { OptAndere->setChecked(true); }));
    auto step = [this](bool upward) {
        model_.txtScale.setText(s(txtScale->text()));
        if (upward) model_.up();
        else if (!model_.down()) {
            // down() refuses a step it cannot make; the text then stays as typed and a beep tells
            // the user.
            QApplication::beep();
            return;
        }
        txtScale->setText(q(model_.txtScale.text()));
        txtScale->setFocus();
        // Needed besides the focus filter: a box that already has the focus gets no new FocusIn
        // event, so setFocus alone would leave a preset selected.
        OptAndere->setChecked(true);
    };
    connect(up, &QToolButton::clicked, this, [step] { step(true); });
    connect(down, &QToolButton::clicked, this, [step] { step(false); });
    cmdOk = button("نعم", "cmdOk");
    // The scale box has no Enter handler of its own, so Enter there reaches the dialog and presses
    // this default button.
    cmdOk->setDefault(true);
    cmdCancel = button("إلغاء الأمر", "cmdCancel");
    cmdHelp = button("تعليمات", "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdOk, cmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(frame);
    main->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connectCancelAndHelp(this, cmdCancel, cmdHelp, "7_3");
    txtScale->setFocus();
}

bool FrmScale::cmdOk_Click() {
    model_.txtScale.setText(s(txtScale->text()));
    PageDialogContext& c = pageDialogContext();
    // Work is done on copies, with 0 for bounds that the context does not supply; a refused scale
    // leaves the context as it was.
    float sf = currentScale(), x0 = c.xmin ? *c.xmin : 0, x1 = c.xmax ? *c.xmax : 0, y0 = c.ymin ? *c.ymin : 0,
          y1 = c.ymax ? *c.ymax : 0;
    if (!model_.ok(sf, x0, x1, y0, y1)) {
        refuse(txtScale);
        return false;
    }
    if (c.scaleFactor) *c.scaleFactor = sf;
    // The test of xmin stands for all four bounds, so a caller sets the four pointers together or
    // not at all.
    if (c.xmin) *c.xmin = x0, *c.xmax = x1, *c.ymin = y0, *c.ymax = y1;
    ClsKalder::chooseControl = true;
    accept();
    return true;
}

// ---------------------------------------------------------------- range

FrmBereiche::FrmBereiche(QWidget* parent)
    : QDialog(parent),
      model_(pageDialogContext().range ? *pageDialogContext().range : DrawingRangeValues{},
             pageDialogContext().soilInDepth, pageDialogContext().xs, pageDialogContext().ys,
             pageDialogContext().deepestLevel) {
    prepare(this, "تحديد المدى");
    setObjectName("frmBereiche");
    auto* input = new QGroupBox(q("تحديد المدى"));
    auto* g = new QGridLayout(input);
    // Without z rows only the boxes 0 to 3 are created, and the code that walks all six has to
    // test for null.
    const int rows = model_.zRows ? 6 : 4;
    for (int i = 0; i < rows; ++i) {
        txtBereich[static_cast<size_t>(i)] = edit(10, "txtBereich");
        txtBereich[static_cast<size_t>(i)]->setText(q(model_.box[static_cast<size_t>(i)].text()));
        g->addWidget(new QLabel(q(RangeDialogModel::boxLabel(i))), i, 0);
        g->addWidget(txtBereich[static_cast<size_t>(i)], i, 1);
        g->addWidget(new QLabel(q(model_.units.length1Symb)), i, 2);
        onEnter(txtBereich[static_cast<size_t>(i)], [this, i] {
            // The model decides which box comes next; a negative answer means that the last one
            // was reached and OK takes the focus.
            const int n = model_.nextFocus(i);
            if (n < 0) CmdOK->setFocus();
            else txtBereich[static_cast<size_t>(n)]->setFocus();
        });
    }
    auto* net = new QGroupBox(q("حدود شبكة العناصر المحددة"));
    auto* n = new QGridLayout(net);
    const char* names[6] = {"أدنى مسافة في إتجاه-س:", "أقصى مسافة في إتجاه-س:", "أدنى مسافة في إتجاه-ص:",
                            "أقصى مسافة في إتجاه-ص:", "أدنى مسافة في إتجاه-ع:", "أقصى مسافة في إتجاه-ع:"};
    for (int i = 0; i < rows; ++i) {
        // Minimum and maximum of a direction share a row: entry 3 has its label in row 1, column
        // 2, and its value in column 3.
        n->addWidget(new QLabel(q(names[i])), i / 2, (i % 2) * 2);
        n->addWidget(new QLabel(q(model_.netExtents[static_cast<size_t>(i)])), i / 2, (i % 2) * 2 + 1);
    }
    CmdOK = button("نعم", "CmdOK");
    CmdCancel = button("إلغاء الأمر", "CmdCancel");
    cmdHelp = button("تعليمات", "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addWidget(input);
    main->addWidget(net);
    main->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    // The flag need not be cleared here: it is still false from prepare, since the OK that sets it
    // also closes the dialog.
    connectCancelAndHelp(this, CmdCancel, cmdHelp, "7_4", false);
}

bool FrmBereiche::CmdOK_Click() {
    for (size_t i = 0; i < 6; ++i)
        if (txtBereich[i]) model_.box[i].setText(s(txtBereich[i]->text()));
    PageDialogContext& c = pageDialogContext();
    // r starts from the present range and p from its defaults; both stay local until every check
    // below has passed.
    DrawingRangeValues r = c.range ? *c.range : DrawingRangeValues{};
    PlaneRangeValues p;
    const int bad = model_.ok(r, p, c.chosenPlane);
    if (bad >= 0) {
        refuse(txtBereich[static_cast<size_t>(bad)]);
        return false;
    }
    // A range beside the slab would draw an empty sheet: refused, saying where the slab lies.
    if (!c.netFile.empty() && !model_.holdsNode(r, c.chosenPlane)) {
        // This check and the next are skipped when no net file is named, as there are then no
        // nodes to compare with. Nodes come first, so a range missing the slab gets the message
        // about its position.
        plat::msgBox(model_.noNodeMessage(r, c.chosenPlane, c.netFile),
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "تحديد المدى");
        // The range as a whole is at fault here, not one entry, so the first box takes the focus.
        refuse(txtBereich[0]);
        return false;
    }
    // Nodes but no whole element: nothing would be drawn either.
    if (!c.netFile.empty() && !model_.holdsElement(r, c.chosenPlane, c.elements)) {
        plat::msgBox(model_.noElementMessage(r, c.netFile),
                     plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "تحديد المدى");
        refuse(txtBereich[0]);
        return false;
    }
    // Reached only with an accepted range. Range and plane are stored separately, and a null
    // pointer simply leaves its part out.
    if (c.range) *c.range = r;
    if (c.plane) *c.plane = p;
    ClsKalder::chooseControl = true;
    accept();
    return true;
}

// ---------------------------------------------------------------- axes

FrmAxis::FrmAxis(QWidget* parent)
    : QDialog(parent), model_(pageDialogContext().axes ? *pageDialogContext().axes : Axes{}, pageDialogContext().soilInDepth) {
    prepare(this, ClsKalder::ResolveString("|1محاور"));
    setObjectName("frmAxis");
    auto* frames = new QHBoxLayout;
    const char* labels[3] = {"أدنى", "أقصى", "فترة"};
    for (int a = 0; a < 3; ++a) {
        auto* f = new QGroupBox(q(AxisDialogModel::frameCaption(a)));
        auto* g = new QGridLayout(f);
        for (int j = 0; j < 3; ++j) {
            // The boxes run axis by axis as minimum, maximum, interval: the maximum of the second
            // axis is 1 * 3 + 1 = 4.
            const int i = a * 3 + j;
            boxes[static_cast<size_t>(i)] = edit(15, "txtAxis");
            boxes[static_cast<size_t>(i)]->setText(q(model_.box[static_cast<size_t>(i)].text()));
            g->addWidget(new QLabel(q(labels[j])), j, 0);
            g->addWidget(boxes[static_cast<size_t>(i)], j, 1);
            onEnter(boxes[static_cast<size_t>(i)], [this, i] {
                const int n = model_.nextFocus(i);
                if (n < 0) CmdOK->setFocus();
                else boxes[static_cast<size_t>(n)]->setFocus();
            });
        }
        frames->addWidget(f);
        if (a == 2) {
            fraZAxis = f;
            // The third frame is hidden rather than left out, so its boxes exist in every case and
            // keep the texts given by the model.
            f->setVisible(model_.zFrame);
        }
    }
    CmdOK = button("نعم", "CmdOK");
    CmdCancel = button("إلغاء الأمر", "CmdCancel");
    cmdHelp = button("تعليمات", "cmdHelp");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdOK, CmdCancel, cmdHelp}) buttons->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(frames);
    main->addLayout(buttons);
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connectCancelAndHelp(this, CmdCancel, cmdHelp, "7_5");
}

bool FrmAxis::CmdOK_Click() {
    // All nine boxes are read without a null test, which holds because the constructor creates
    // them whether or not the third frame is visible.
    for (size_t i = 0; i < 9; ++i) model_.box[i].setText(s(boxes[i]->text()));
    PageDialogContext& c = pageDialogContext();
    // Starts from the present axes and is written back only when the model accepts all boxes; on
    // refusal the context is untouched.
    Axes a = c.axes ? *c.axes : Axes{};
    const int bad = model_.ok(a);
    if (bad >= 0) {
        refuse(boxes[static_cast<size_t>(bad)]);
        return false;
    }
    if (c.axes) *c.axes = a;
    ClsKalder::chooseControl = true;
    accept();
    return true;
}

// ---------------------------------------------------------------- entry functions

namespace {
template <class D>
bool runModal(QWidget* parent) {
    try {
        D d(parent);
        d.exec();
        // The answer is chooseControl and not the result of exec(), because an accepted save can
        // count as a choice although the dialog was closed by the title bar.
        return ClsKalder::chooseControl;
    } catch (const std::exception& e) {
        // A dialog that throws while being built is reported and counts as no choice, whatever the
        // flag holds.
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}
}  // namespace

// The five entry points differ only in the dialog class. The call returns after the dialog has
// closed, and true tells the caller that the shared settings or the context may have changed.
bool showFrmPlotPar(QWidget* parent) { return runModal<FrmPlotPar>(parent); }
bool showFrmLegend(QWidget* parent) { return runModal<FrmLegend>(parent); }
bool showFrmScale(QWidget* parent) { return runModal<FrmScale>(parent); }
bool showFrmBereiche(QWidget* parent) { return runModal<FrmBereiche>(parent); }
bool showFrmAxis(QWidget* parent) { return runModal<FrmAxis>(parent); }

}  // namespace graphics::page
