/*
 * Builds the Qt windows of the data dialogs and ties them to models that do the checking. For most
 * dialogs, a ClsDataLib member hands the free function of the same name a lambda that fills a
 * DataForm from the model, installs an accept_ handler and runs the window through runModal(). The
 * method wizard and the pile window instead pass user actions to their model and redraw from it,
 * with refresh() or with storePage() followed by showPage(). While they redraw, the flags
 * updating_ and showing_ keep widget signals from being taken for user input.
 */
#include "data_dialogs/forms/cls_data_lib.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "analysis/splash/frm_splash.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/kalder_ui.h"
#include "platform/qt/qt_bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_number.h"

namespace datalib {

namespace {

// Shared by the windows opened through runModal(). An installed runner decides how a dialog is run
// and what result it gives; setting an empty one brings back QDialog::exec().
ModalRunner g_runner;

// Both directions go through UTF-8, which is what QString assumes for a std::string, so the Arabic
// texts survive the trip between window and model.
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // whichever of them has the focus instead of the intended default button.
    b->setAutoDefault(false);
    return b;
}

// Enter in a watched box moves the focus to what its next gives (none: on
// along the focus chain) and is swallowed: it never closes the window.
class EnterMovesOn : public QObject {
public:
    // The owner is also the QObject parent, so the filter is deleted with its window and needs no
    // cleanup of its own.
    explicit EnterMovesOn(QWidget* owner) : QObject(owner) {}
    void add(QLineEdit* box, std::function<QWidget*()> next) {
        // Adding a box a second time replaces its successor; Qt keeps one entry per filter object,
        // so the key press is still handled once.
        next_[box] = std::move(next);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The watched object serves only as a lookup key. Other keys and unregistered objects
        // return false and reach the box as usual.
        const auto it = next_.find(watched);
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || it == next_.end()) return false;
        // The successor is asked for at the moment of the key press, not when the chain is set up,
        // so it can depend on which boxes are enabled by then.
        QWidget* target = it->second();
        if (!target)
            if (auto* w = qobject_cast<QWidget*>(watched)) target = w->nextInFocusChain();
        // The tab reason makes a line edit select its whole text on arrival, so the user can type
        // over the old value at once.
        if (target) target->setFocus(Qt::TabFocusReason);
        // Returning true ends the handling here. If the key went on to the dialog, its default
        // button would be pressed and the window might close halfway through the input.
        return true;
    }

private:
    std::map<QObject*, std::function<QWidget*()>> next_;
};

}  // namespace

void setModalRunner(ModalRunner runner) { g_runner = std::move(runner); }
int runModal(QDialog& dialog) { return g_runner ? g_runner(dialog) : dialog.exec(); }

// ---- DataForm ----

DataForm::DataForm(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    // The grid for the rows is item 0 of this layout and the button row comes after it.
    // addMoreLess() depends on that order when it inserts the picture at position 1, between the
    // two.
    main_ = new QVBoxLayout(this);
    grid_ = new QGridLayout;
    main_->addLayout(grid_);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(this, "cmdOK", QStringLiteral("&نعم"));
    auto* cancel = button(this, "CmdCancel", QStringLiteral("&إلغاء الأمر"));
    auto* help = button(this, "cmdHelp", QStringLiteral("&تعليمات"));
    help_ = help;
    // Enter presses this button when no box or other auto-default button has taken the key.
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    main_->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // accept_ is read at the click, because the member functions set it long after
        // construction. Without a handler the window closes at once; a handler that returns false
        // keeps it open for a correction.
        if (!accept_ || accept_()) accept();
    });
    // Cancel skips accept_, so texts typed since the last check do not reach the model.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] {
        // A topic takes precedence over a plain text. Both are looked up at the click, since they
        // are assigned only after the constructor has run.
        if (!helpTopic.empty()) ClsKalderUi::ShowHelp(this, helpTopic);
        else {
            ClsKalder::HelpText = helpText;
            ClsKalderUi::HelpMsg(s(windowTitle()));
        }
    });
    ClsKalderUi::SetRightToLeft(this);
}

// Appends one row: caption in column 0, box in column 1, unit in column 2. Callers that later
// regroup rows note row_ beforehand and find the widgets again by these columns.
QLineEdit* DataForm::addBox(const QString& name, const QString& label, const QString& unit, const std::string& text,
                            int maxLength) {
    auto* l = new QLabel(label, this);
    auto* e = new QLineEdit(q(text), this);
    e->setObjectName(name);
    // QLineEdit cuts a text that exceeds this limit, which would drop digits from a number. The
    // overload for value boxes therefore shortens the number before it comes here.
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setMinimumWidth(110);
    // The buddy link does more than carry the keyboard shortcut: setBoxEnabled() uses it to find
    // the labels that belong to a box.
    l->setBuddy(e);
    grid_->addWidget(l, row_, 0);
    grid_->addWidget(e, row_, 1);
    // a unit such as "[كن/م3]" reads in order, its closing bracket in place
    if (!unit.isEmpty()) {
        auto* u = new QLabel(plat::displayText(unit), this);
        // The unit label is a buddy as well, so it is greyed together with the caption.
        u->setBuddy(e);
        grid_->addWidget(u, row_, 2);
    }
    ++row_;
    return e;
}

QLineEdit* DataForm::addBox(const QString& name, const QString& label, const QString& unit, kalder::ValueBox& value,
                            int maxLength) {
    // Shortens the text inside the model itself and not in a copy, so the window and the model
    // start from the same string.
    if (maxLength > 0) value.fitTo(static_cast<size_t>(maxLength));
    return addBox(name, label, unit, value.text, maxLength);
}

void DataForm::addMoreLess(const std::string& section, const std::string& picture) {
    // A section name that is not empty is also what tells done() to save the state of the picture.
    moreSection_ = section;
    picture_ = new QLabel(this);
    picture_->setObjectName("PctPicture");
    picture_->setAlignment(Qt::AlignCenter);
    GetPictureFromFile(picture_, s(QCoreApplication::applicationDirPath()) + picture);
    // Position 1 lies between the grid of boxes and the button row set up by the constructor.
    main_->insertWidget(1, picture_);
    auto* b = button(this, "cmdMoreLess", QString());
    grid_->addWidget(b, row_++, 0);
    const std::string state = ClsKalder::GetPrivateSettingText(kLibraryAppTitle, section, "More State", "True");
    // The picture counts as shown unless the stored text is exactly "False" or "0"; with nothing
    // stored the default "True" applies.
    more_ = state != "False" && state != "0";
    ClsKalderUi::ChangeMoreState(this, picture_, more_);
    // A click changes the state only in memory and on screen; it is written to the settings when
    // the window closes.
    connect(b, &QPushButton::clicked, this, [this] {
        more_ = !more_;
        ClsKalderUi::ChangeMoreState(this, picture_, more_);
    });
}

void DataForm::setEnterChain(QLineEdit* box, std::function<QWidget*()> next) {
    // One filter object serves all boxes of the form and is created with the first of them. The
    // static_cast below holds because this line puts nothing but an EnterMovesOn into the pointer.
    if (!enterChain_) enterChain_ = new EnterMovesOn(this);
    static_cast<EnterMovesOn*>(enterChain_)->add(box, std::move(next));
}

void DataForm::setBoxEnabled(QLineEdit* box, bool enabled) {
    box->setEnabled(enabled);
    // Goes through every label of the form, since a box can have two buddies, its caption and its
    // unit.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == box) l->setEnabled(enabled);
}

void DataForm::keyPressEvent(QKeyEvent* event) {
    // Only a bare Esc is redirected. The early return matters: QDialog would otherwise treat the
    // key as a cancel and close the window.
    if (escapeOpensHelp && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        help_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DataForm::done(int r) {
    // QDialog sends accept() and reject() alike through done(), so the state is saved on OK and on
    // cancel. Forms that never called addMoreLess() have an empty section and save nothing.
    if (!moreSection_.empty())
        ClsKalder::SavePrivateSetting(kLibraryAppTitle, moreSection_, "More State",
                                      KalderVariant(std::string(more_ ? "True" : "False")));
    QDialog::done(r);
}

// ---- frmGirderResult ----

namespace {

void showGirderResult(const GirderResult& r, const std::string& format, const std::string& lenSymb,
                      const std::string& m4Symb, QWidget* parent) {
    QDialog w(parent);
    w.setObjectName("frmGirderResult");
    w.setWindowTitle(QStringLiteral("نتائج"));
    auto* main = new QVBoxLayout(&w);
    auto* frame = new QGroupBox(QStringLiteral("نتائج:"), &w);
    frame->setObjectName("fraGirderResult");
    auto* grid = new QGridLayout(frame);
    const std::string six = "0.000000";
    // The format and unit are pointers to strings that live at least as long as this function, so
    // a row can choose between the caller's format and the six decimals without copying either.
    struct Row {
        const char* name;
        const char* caption;
        double value;
        const std::string* format;
        const std::string* unit;
    };
    // Lengths use the caller's format, while inertias get six decimals, because small values would
    // vanish otherwise: 0.0318 shown with two decimals reads 0.03.
    const Row rows[] = {
        {"lblEffectiveSpan", "بحر العصب الفعال", r.l_o, &format, &lenSymb},
        {"lblEffectiveFlange", "عرض الشفة الفعال", r.b_eff, &format, &lenSymb},
        {"lblMomentSlab", "عزم القصور الذاتي للشفة", r.I_pb, &six, &m4Symb},
        {"lblInertiaReplacement", "عزم القصور الذاتي للعصب البديل", r.I_Ers, &six, &m4Symb},
        {"lblTorsionReplacement", "لي القصور الذاتي للعصب البديل", r.J_Ers, &six, &m4Symb},
        {"lblReplacementH", "ارتفاع العصب البديل", r.h_Ers, &format, &lenSymb},
        {"lblRibWidth", "عرض العصب", r.b_w, &format, &lenSymb},
    };
    int line = 0;
    // The loop must bind by reference, because the first row is recognised by its address; a copy
    // of the row would never match it.
    for (const Row& row : rows) {
        auto* caption = new QLabel(QString::fromUtf8(row.caption), frame);
        caption->setObjectName(row.name);
        // with the flange widths given no effective span is computed: its row stays empty
        const bool unknown = &row == &rows[0] && !r.spanComputed;
        auto* value = new QLabel(unknown ? QString() : q(plat::vbFormat(row.value, *row.format)), frame);
        value->setObjectName(QString::fromUtf8(row.name) + "Value");
        auto* unit = new QLabel(q(*row.unit), frame);
        unit->setObjectName(QString::fromUtf8(row.name) + "Unit");
        grid->addWidget(caption, line, 0);
        grid->addWidget(value, line, 1);
        grid->addWidget(unit, line, 2);
        ++line;
    }
    main->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    auto* ok = button(&w, "cmdOK", QStringLiteral("&نعم"));
    auto* help = button(&w, "cmdHelp", QStringLiteral("&تعليمات"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(help);
    main->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &w, &QDialog::accept);
    auto showHelp = [&w] {
        ClsKalder::HelpText = "ثُظهر القائمة أبعاد العصب البديل.";
        ClsKalderUi::HelpMsg(s(w.windowTitle()));
    };
    QObject::connect(help, &QPushButton::clicked, &w, showHelp);
    // the help button is the window's cancel button: Esc opens the help
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), &w);
    QObject::connect(esc, &QShortcut::activated, &w, showHelp);
    ClsKalderUi::SetRightToLeft(&w);
    // The return value is of no interest here: this window only displays, and closing it leads
    // back to the input form.
    runModal(w);
}

}  // namespace

// ---- members ----

bool ClsDataLib::AddTorLSection(float& J, float& I, float& h, float& b, const std::string& lenSymb, double lenFactor,
                                const std::string& format, const std::string& m4Symb, double m4Factor) {
    // The namespace has to be written out, since inside the class the bare name would find this
    // member again. Capturing by reference works because the free function calls the lambda before
    // it returns. The lambda's true means confirmed, while the function's own true means
    // cancelled.
    return datalib::AddTorLSection(J, I, h, b, lenFactor, m4Factor, [&](GirderDialog& d) {
        DataForm f(QStringLiteral("كمرة T/L"));
        f.setObjectName("frmGirderData");
        f.helpTopic = "5_4_4_1";
        const QString u = q(lenSymb);
        auto* hw = f.addBox("txth_w", QStringLiteral("ارتفاع العصب الصافي  h_w"), u, d.h_w.text(), 7);
        auto* hf = f.addBox("txth_f", QStringLiteral("تخانة البلاطة  h_f"), u, d.h_f.text(), 7);
        auto* bw = f.addBox("txtb_w", QStringLiteral("عرض العصب  b_w"), u, d.b_w.text(), 7);
        auto* type = new QGroupBox(QStringLiteral("قطاع كمرة T/L:"), &f);
        auto* tl = new QHBoxLayout(type);
        auto* optL = new QRadioButton(QStringLiteral("عصب طرفي L"), type);
        auto* optT = new QRadioButton(QStringLiteral("عصب داخلي T"), type);
        optL->setObjectName("optGirderType0");
        optT->setObjectName("optGirderType1");
        // Matches the model's starting value. It is set before the signals are connected, so
        // enable() does not run while later widgets are still missing.
        optT->setChecked(true);
        tl->addWidget(optL);
        tl->addWidget(optT);
        auto* given = new QCheckBox(QStringLiteral("عرض الشفة الفعال يحدد بواسطة المستخدم"), &f);
        given->setObjectName("chkFlangedefinition");
        // Remembers where the two flange rows begin, so their widgets can be taken out of the
        // form's grid again and placed in the frame.
        const int flangeRow = f.row_;
        auto* be1 = f.addBox("txtb_eff1", QStringLiteral("عرض الشفة الفعال 1  b_eff1"), u, d.b_eff1.text(), 7);
        auto* be2 = f.addBox("txtb_eff2", QStringLiteral("عرض الشفة الفعال 2  b_eff2"), u, d.b_eff2.text(), 7);
        // the flange widths in their frame: the check box over the two boxes
        auto* flange = new QGroupBox(QStringLiteral("عرض الشفة الفعال:"), &f);
        flange->setObjectName("frmEffectiveFflange");
        auto* fl = new QGridLayout(flange);
        // The check box spans the top row of the frame, which is why the moved widgets land one
        // row lower, at r + 1.
        fl->addWidget(given, 0, 0, 1, 3);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                if (QLayoutItem* item = f.grid_->itemAtPosition(flangeRow + r, c); item && item->widget()) {
                    // The widget pointer has to be fetched first, because removeWidget() deletes
                    // the layout item it was read from. The widget itself survives and gets its
                    // new place in the next line but one.
                    QWidget* w = item->widget();
                    f.grid_->removeWidget(w);
                    fl->addWidget(w, r + 1, c);
                }
        auto* loc = new QGroupBox(QStringLiteral("موقع القطاع:"), &f);
        auto* ll = new QVBoxLayout(loc);
        auto* locations = new QButtonGroup(&f);
        const char* texts[] = {"كمرة بباكية واحدة (1)", "جزء طرفي (2)", "جزء دعامة (3)", "جزء وسيط (4)", "جزء كابولي (5)"};
        for (int i = 0; i < 5; ++i) {
            auto* r = new QRadioButton(QString::fromUtf8(texts[i]), loc);
            r->setObjectName(QString("optSectionLocation%1").arg(i));
            // The button ids 0 to 4 are the sectionLocation values that computeReplacementGirder()
            // switches on, so the order of the texts must not change on its own.
            locations->addButton(r, i);
            ll->addWidget(r);
        }
        locations->button(0)->setChecked(true);
        // Noted so that the caption of the first span can be found again, as its symbol changes
        // with the chosen location.
        const int spanRow = f.row_;
        auto* s1 = f.addBox("txtl_1", QStringLiteral("بحر الكمرة  l_1"), u, d.span1.text(), 7);
        QLayoutItem* spanItem = f.grid_->itemAtPosition(spanRow, 0);
        auto* span1Label = spanItem ? qobject_cast<QLabel*>(spanItem->widget()) : nullptr;
        if (span1Label) span1Label->setObjectName("lblGirderSpan1");
        auto* s2 = f.addBox("txtL_2", QStringLiteral("بحر الكمرة  l_2"), u, d.span2.text(), 7);
        f.grid_->addWidget(type, f.row_++, 0, 1, 3);
        f.grid_->addWidget(flange, f.row_++, 0, 1, 3);
        f.grid_->addWidget(loc, f.row_++, 0, 1, 3);
        // Copies the choices into the model first and then asks the model which boxes are on, so
        // the rule for this exists in one place. compute() uses the same answers to decide which
        // boxes it tests.
        auto enable = [&] {
            d.innerGirderT = optT->isChecked();
            d.flangesGiven = given->isChecked();
            d.sectionLocation = locations->checkedId();
            f.setBoxEnabled(be1, d.beff1Enabled());
            f.setBoxEnabled(be2, d.beff2Enabled());
            f.setBoxEnabled(s1, d.span1Enabled());
            f.setBoxEnabled(s2, d.span2Enabled());
            loc->setEnabled(!d.flangesGiven);
            // the first span is the span the section's location names
            if (span1Label) span1Label->setText(q("بحر الكمرة  " + girderSpanSymbol(d.sectionLocation)));
        };
        // One button of the pair is enough: the two exclude each other, so a change to L also
        // toggles T.
        QObject::connect(optT, &QRadioButton::toggled, &f, enable);
        QObject::connect(given, &QCheckBox::toggled, &f, enable);
        QObject::connect(locations, &QButtonGroup::idClicked, &f, enable);
        // The start state has to be applied by hand, because setting the defaults above happened
        // before any signal was connected.
        enable();
        f.addMoreLess("T/G Girder Form", "/ReplacementGirder.bmp");
        // Used by both OK and the result button. It moves the texts to the model, lets the model
        // check and compute, and on a refusal brings the cursor back to the box at fault.
        f.accept_ = [&] {
            const std::pair<QLineEdit*, KalderTextValue*> boxes[] = {{hw, &d.h_w},    {hf, &d.h_f},
                                                                     {bw, &d.b_w},    {be1, &d.b_eff1},
                                                                     {be2, &d.b_eff2}, {s1, &d.span1},
                                                                     {s2, &d.span2}};
            // New value objects replace the old ones, so a focus mark left by an earlier refusal
            // cannot mislead the search further down.
            for (auto [e, v] : boxes) *v = KalderTextValue(s(e->text()));
            if (d.compute()) return true;
            // the refused box gets the focus with its text selected
            for (auto [e, v] : boxes)
                if (v->focused()) {
                    // The check may have changed the text, so the box is refilled from the model
                    // before its content is selected.
                    e->setText(q(v->text()));
                    e->setFocus(Qt::OtherFocusReason);
                    e->selectAll();
                }
            return false;
        };
        auto* more = button(&f, "cmdResult", QStringLiteral("&الناتج"));
        f.grid_->addWidget(more, f.row_++, 0);
        // Enter moves on through the enabled boxes to "الناتج"; Esc opens the help
        auto firstEnabled = [](std::initializer_list<QWidget*> ws) -> QWidget* {
            // Returns the first candidate that is enabled at the moment of the key press. A null
            // result would let the filter fall back on the normal focus chain.
            for (QWidget* w : ws)
                if (w->isEnabled()) return w;
            return nullptr;
        };
        f.setEnterChain(hw, [hf] { return hf; });
        f.setEnterChain(hf, [bw] { return bw; });
        // With the flange widths given, b_eff1 is on and comes next; otherwise the path goes to
        // the first span.
        f.setEnterChain(bw, [=] { return firstEnabled({be1, s1, more}); });
        // The second flange box is on only for an inner girder, so an edge girder goes straight to
        // the result button.
        f.setEnterChain(be1, [=] { return firstEnabled({be2, more}); });
        f.setEnterChain(be2, [more] { return more; });
        // The second span is on only for location 2; for the other locations Enter goes on to the
        // result button.
        f.setEnterChain(s1, [=] { return firstEnabled({s2, more}); });
        f.setEnterChain(s2, [more] { return more; });
        more->setAutoDefault(true);  // Enter on it shows the result
        f.escapeOpensHelp = true;
        // Runs the same check as OK but leaves the form open, so the user can look at the result,
        // change a size and compute again. A refusal shows no result window.
        QObject::connect(more, &QPushButton::clicked, &f, [&] {
            if (!f.accept_()) return;
            showGirderResult(d.result, format, lenSymb, m4Symb, &f);
        });
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::LoadingFormula(float& fl, float& fc, float& dl, float& dx, float& dy, const std::string& title,
                                const std::string& lenSymb, const std::string& forceSymb) {
    // The five references are written by the free function after a confirmed run; the window
    // itself touches only the model d.
    return datalib::LoadingFormula(fl, fc, dl, dx, dy, title, [&](LoadingFormulaDialog& d) {
        DataForm f(QStringLiteral("قيم الأحمال باستخدام معادلة"));
        f.setObjectName("frmLoadingFormula");
        f.helpTopic = "5_16_5";
        auto* head = new QLabel(q(d.frameCaption + "\n" + d.formulaCaption), &f);
        head->setObjectName("lblLoadFormula");
        f.grid_->addWidget(head, f.row_++, 0, 1, 3);
        // The boxes start with factor 1 and shift 0, the same as the model's defaults, so
        // confirming without a change leaves the loads as they are: 1 * p + 0.
        auto* a = f.addBox("txtFactorLoad", QStringLiteral("معامل"), "[-]", "1");
        auto* b = f.addBox("txtDeltaLoad", q(d.deltaCaption), q(forceSymb), "0");
        auto* coord = new QLabel(QStringLiteral("تغيير إحداثيات الأحمال:\nس (جديد)= معامل × س (قديم) + ازاحة (س)\n"
                                                "ص (جديد)= معامل × ص (قديم) + ازاحة (ص)"), &f);
        f.grid_->addWidget(coord, f.row_++, 0, 1, 3);
        auto* c = f.addBox("txtFactorCoord", QStringLiteral("معامل"), "[-]", "1");
        auto* x = f.addBox("txtDeltaXCoord", QStringLiteral("ازاحة س"), q(lenSymb), "0");
        auto* y = f.addBox("txtDeltaYCoord", QStringLiteral("ازاحة ص"), q(lenSymb), "0", 7);
        // Enter moves on: load factor, load delta, coordinate factor, shift x, shift y, OK
        auto* ok = f.findChild<QPushButton*>("cmdOK");
        // The successors are captured as pointers by value; the boxes belong to the form and live
        // as long as the filter that calls these functions.
        f.setEnterChain(a, [b] { return b; });
        f.setEnterChain(b, [c] { return c; });
        f.setEnterChain(c, [x] { return x; });
        f.setEnterChain(x, [y] { return y; });
        f.setEnterChain(y, [ok] { return ok; });
        // Copies all five texts before the check, since confirm() reads only the model and would
        // otherwise judge the values of the previous attempt.
        f.accept_ = [&] {
            d.factorLoad.setText(s(a->text()));
            d.deltaLoad.setText(s(b->text()));
            d.factorCoord.setText(s(c->text()));
            d.deltaX.setText(s(x->text()));
            d.deltaY.setText(s(y->text()));
            return d.confirm();
        };
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::GetFoundationDepth(int NG, float& tk, float& tf, std::string& flag, const std::string& lenSymb,
                                    double factor, const std::string& format) {
    return datalib::GetFoundationDepth(NG, tk, tf, flag, factor, format, [&](FoundationDepthDialog& d) {
        // The model's constructor does not receive the unit, so it must be set before confirm()
        // can name it in a range message.
        d.unit = lenSymb;
        DataForm f(QStringLiteral("عمق التأسيس"));
        f.setObjectName("frmFoundationDepth");
        f.helpTopic = "5_13_5_2";
        auto* chk = new QCheckBox(QStringLiteral("البلاطة ذات عمق تأسيس متغير (c)"), &f);
        chk->setObjectName("chkGrndungstiefe");
        f.grid_->addWidget(chk, f.row_++, 0, 1, 3);
        // This is the overload for value boxes: it fits the number to nine characters in the model
        // before the box shows it.
        auto* k = f.addBox("TxtTK", QStringLiteral("عمق سطح الأساس اسفل سطح الأرض (c)"), "Tk " + q(lenSymb),
                           d.tk, 9);
        auto* t = f.addBox("TxtTF", QStringLiteral("عمق التأسيس اسفل سطح الأرض (a)/ (b)"), "Tf " + q(lenSymb),
                           d.tf, 9);
        // Enter in either box moves to OK
        auto* ok = f.findChild<QPushButton*>("cmdOK");
        f.setEnterChain(k, [ok] { return ok; });
        f.setEnterChain(t, [ok] { return ok; });
        // Set before the connection below, so this does not call enable(); the explicit call
        // further down brings the boxes into line.
        chk->setChecked(d.varying);
        chk->setEnabled(d.varyingAllowed);
        // setVarying() turns the request down when varying depth is not allowed, so the boxes
        // follow d.varying and not the check box. Exactly one of the two is enabled afterwards.
        auto enable = [&] {
            d.setVarying(chk->isChecked());
            f.setBoxEnabled(k, d.varying);
            f.setBoxEnabled(t, !d.varying);
        };
        QObject::connect(chk, &QCheckBox::toggled, &f, enable);
        enable();
        f.addMoreLess("Foundation Depth Form", "/FoundationDepth.bmp");
        f.accept_ = [&] {
            // Both texts are handed over, but confirm() looks only at the one of the case chosen.
            d.tk.text = s(k->text());
            d.tf.text = s(t->text());
            const bool accepted = d.confirm();
            // Written back even after a refusal, because the check may alter a text; an emptied
            // box, for instance, reads "0" afterwards.
            k->setText(q(d.tk.text));
            t->setText(q(d.tf.text));
            if (!accepted) {
                // confirm() tests a single box here, so the case chosen is enough to know which
                // one was refused.
                QLineEdit* refused = d.varying ? k : t;
                refused->setFocus(Qt::OtherFocusReason);
                refused->selectAll();
            }
            return accepted;
        };
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::GetDistributingColumnLoad(bool& value) {
    return datalib::GetDistributingColumnLoad(value, [&](ColumnLoadDialog& d) {
        DataForm f(QStringLiteral("توزيع الأحمال"));
        f.setObjectName("frmDistColumnLoad");
        f.helpTopic = "5_16_4_6";
        auto* frame = new QGroupBox(QStringLiteral("أحمال الأعمدة:"), &f);
        auto* l = new QVBoxLayout(frame);
        auto* chk = new QCheckBox(QStringLiteral("توزيع أحمال الأعمدة"), frame);
        chk->setObjectName("chkDistributingColumnLoad");
        chk->setChecked(d.distribute);
        l->addWidget(chk);
        f.grid_->addWidget(frame, f.row_++, 0, 1, 3);
        f.addMoreLess("Load distributing Form", "/LoadDistributing.bmp");
        // There is nothing to check, so OK always closes the window; the model gets the state of
        // the check box only at this point.
        f.accept_ = [&] {
            d.distribute = chk->isChecked();
            return true;
        };
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::GetUnitWeight(const std::string& material, float& gb, const std::string& symb, double factor) {
    return datalib::GetUnitWeight(material, gb, factor, [&](UnitWeightDialog& d) {
        d.unit = symb;
        DataForm f(q(material));
        f.setObjectName("frmUnitWeight");
        f.helpTopic = "5_13_5_1";
        auto* frame = new QLabel(q(material + ":"), &f);
        f.grid_->addWidget(frame, f.row_++, 0, 1, 3);
        // The caption repeats the material, and the unit column carries the symbol Gb in front of
        // the unit.
        auto* e = f.addBox("TxtGB", q(material), "Gb " + q(symb), d.gb, 9);
        auto* neu = button(&f, "cmdNeu", QStringLiteral("&جديد"));
        f.grid_->addWidget(neu, f.row_++, 0);
        // Empties only the box on screen. The stored value changes when confirm() accepts a new
        // one, so a cancel after this click still keeps the old weight.
        QObject::connect(neu, &QPushButton::clicked, &f, [e] { e->clear(); });
        // The form keeps no pointer to its OK button, so it is found by the object name given in
        // the DataForm constructor; renaming it there would break the Enter chain.
        auto* ok = f.findChild<QPushButton*>("cmdOK");
        f.setEnterChain(e, [ok] { return ok; });
        f.accept_ = [&] {
            d.gb.text = s(e->text());
            const bool accepted = d.confirm();
            // Shows the text as the check left it, whether or not it was accepted, so the window
            // and the model agree before the next attempt.
            e->setText(q(d.gb.text));
            if (!accepted) e->setFocus(Qt::OtherFocusReason), e->selectAll();
            return accepted;
        };
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::GetPileMaterial(float& gp, float& ep, const std::string& s3, double f3, const std::string& s2,
                                 double f2) {
    return datalib::GetPileMaterial(gp, ep, f3, f2, [&](PileMaterialDialog& d) {
        // Both units are needed before the first confirm(), because the range messages are phrased
        // in them.
        d.gpUnit = s3, d.epUnit = s2;
        const QString title = q(ClsKalder::ResolveString("مادة |1الخازوق"));
        DataForm f(title);
        f.setObjectName("frmPileMaterial");
        // No topic is set for this form, so its help button shows this text instead.
        f.helpText = "من خلال هذه القائمة، يتم تحديد وحدة الحجوم لخرسانة الخازوق Gp ومعامل المرونة للخازوق Ep";
        // First of the two rows that are moved into the frame below, once addBox() has built them
        // in the form's own grid.
        const int first = f.row_;
        auto* g = f.addBox("txtGp", QStringLiteral("وحدة الحجوم لخرسانة الخازوق"), q(s3), d.gp);
        auto* e = f.addBox("txtEp", QStringLiteral("معامل المرونة للخازوق"), q(s2), d.ep);
        // the two boxes in their frame, titled by the material
        auto* frame = new QGroupBox(title + QStringLiteral(": "), &f);
        frame->setObjectName("fraPileMaterial");
        auto* fg = new QGridLayout(frame);
        // Moves caption, box and unit of both rows. Positions without a widget are skipped, as
        // addBox() adds no unit label for an empty unit.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                if (QLayoutItem* item = f.grid_->itemAtPosition(first + r, c); item && item->widget()) {
                    // Read before removeWidget(), which deletes the item; the frame's grid then
                    // takes over the same widget.
                    QWidget* w = item->widget();
                    f.grid_->removeWidget(w);
                    fg->addWidget(w, r, c);
                }
        f.grid_->addWidget(frame, f.row_++, 0, 1, 3);
        auto* ok = f.findChild<QPushButton*>("cmdOK");
        f.setEnterChain(g, [e] { return e; });
        f.setEnterChain(e, [ok] { return ok; });
        f.accept_ = [&] {
            d.gp.text = s(g->text());
            d.ep.text = s(e->text());
            const bool gpRefused = refusedBox(d.gp, 1e38, 0, "وحدة الحجوم لخرسانة الخازوق");
            // The short circuit matters: after a refusal above, confirm() would test the same box
            // once more and show its message a second time.
            const bool accepted = !gpRefused && d.confirm();
            // the boxes show what the check left in them; the refused one gets the focus
            g->setText(q(d.gp.text));
            e->setText(q(d.ep.text));
            if (!accepted) {
                QLineEdit* refused = gpRefused ? g : e;
                refused->setFocus(Qt::OtherFocusReason);
                refused->selectAll();
            }
            return accepted;
        };
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::GetPileGroups(const std::string& t1, const std::string& t2, const std::string& project,
                               int maxGroup, PileGroupArrays& groups, const PileUnits& units) {
    // The window works directly on the editor object it is given. It reports only whether it was
    // accepted; what that means for the caller's groups is up to the free function.
    return datalib::GetPileGroups(groups, units, t1, t2, project, maxGroup, [&](PileGroupsEditor& e) {
        FrmPileGroups f(e);
        return runModal(f) == QDialog::Accepted;
    });
}

bool ClsDataLib::ShowMethodWizard(std::string& Proda1, std::string& DataDir1, bool& IsolatedSlab1, int32_t& Isym,
                                  int32_t& Shws, std::array<int16_t, 13>& flags) {
    // Works on copies of the caller's six values. They are matched by position, so their order
    // here must follow the order of the members in WizardValues.
    WizardValues v{Proda1, DataDir1, IsolatedSlab1, Isym, Shws, flags};
    // Builds the function with which the model asks for a file. The flag is captured by value
    // because the returned lambda is still called after this one has ended.
    auto chooser = [](bool open) {
        return [open](const std::string& ext, const std::string& dir) -> std::optional<std::string> {
            ClsShowDialog dlg;
            std::string complete, userDir, userProda;
            // Opening needs a wildcard pattern, saving the bare extension: for an extension "abc"
            // that is "*.abc" in one case and "abc" in the other.
            std::vector<std::string> exts{open ? "*." + ext : ext};
            const bool cancelled = open ? dlg.ShowOpenDialog(nullptr, complete, dir, userDir, userProda, exts).cancelled()
                                        : dlg.ShowSaveFile(nullptr, complete, dir, userDir, userProda, exts).cancelled();
            // An empty optional means the user cancelled, which the model can thus tell apart from
            // a chosen path.
            if (cancelled) return std::nullopt;
            return complete;
        };
    };
    // The model receives both choosers from outside, so it can load and save without knowing about
    // any window.
    MethodWizard model(v, chooser(true), chooser(false));
    FrmWizard f(model);
    // True means cancelled, as in the small dialogs. The return comes before the copying, so the
    // caller's variables stay as they were.
    if (runModal(f) != QDialog::Accepted) return true;
    const WizardValues& out = model.values();
    Proda1 = out.Proda;
    DataDir1 = out.DataDir;
    IsolatedSlab1 = out.IsolatedSlab;
    Isym = out.Isym;
    Shws = out.Shws;
    flags = out.flags;
    return false;
}

// ---- FrmWizard ----

void FrmWizard::keyPressEvent(QKeyEvent* event) {
    // F1 opens the same topic as the help button; other keys, Esc among them, keep their usual
    // meaning in a dialog.
    if (event->key() == Qt::Key_F1) {
        ClsKalderUi::ShowHelp(this, "5_1");
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

FrmWizard::FrmWizard(MethodWizard& m, QWidget* parent) : QDialog(parent), model(m) {
    setObjectName("frmWizard");
    setWindowTitle(QStringLiteral("طرق التحليل"));
    // Takes the close button off the title bar, which leaves the wizard's own buttons and Esc as
    // ways out.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* main = new QVBoxLayout(this);
    pages_ = new QStackedWidget(this);
    main->addWidget(pages_);
    // Creates the button groups, the list and the table that refresh() works on. refresh() also
    // needs the navigation buttons made further down, so it may not be called before those exist.
    buildPages();
    auto* row = new QHBoxLayout;
    auto* help = button(this, "cmdHelp", QStringLiteral("تعليمات"));
    auto* cancel = button(this, "cmdCancel", QStringLiteral("إلغاء الأمر"));
    back_ = button(this, "cmdBack", QStringLiteral("<ال&سابق"));
    next_ = button(this, "cmdNext", QStringLiteral("&التالي>"));
    save_ = button(this, "cmdSave", QStringLiteral("&حفظ"));
    saveAs_ = button(this, "cmdSaveAs", QStringLiteral("حفظ &باسم..."));
    for (auto* b : {help, cancel, back_, next_, save_, saveAs_}) row->addWidget(b);
    main->addLayout(row);
    connect(help, &QPushButton::clicked, this, [this] { ClsKalderUi::ShowHelp(this, "5_1"); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(back_, &QPushButton::clicked, this, [this] { model.back(); refresh(); });
    connect(next_, &QPushButton::clicked, this, [this] { model.next(); refresh(); });
    connect(save_, &QPushButton::clicked, this, [this] {
        // Closes only after a successful save. The refresh that follows is still valid, because
        // accept() hides the dialog but does not destroy it.
        if (model.save()) accept();
        refresh();
    });
    connect(saveAs_, &QPushButton::clicked, this, [this] {
        // A successful save is not enough here: the wizard closes only if the file was also saved
        // as a project, and otherwise stays open and is redrawn.
        if (model.saveAs() && model.savedAsProject()) accept();
        refresh();
    });
    ClsKalderUi::SetRightToLeft(this);
    // one size for every page: measured with the larger form of the source
    // frame (three options), so no page moves the buttons
    sourceFrame_->setTitle(QStringLiteral("تحديد معامل رد فعل التربة:"));
    // These longer texts are put in only for measuring; refresh() replaces them with the ones that
    // fit the current method.
    sources_->button(0)->setText(QStringLiteral("المعامل يحدد بواسطة المستخدم"));
    sources_->button(1)->setText(QStringLiteral("المعامل يتم حسابه من نموذج تربة نصف فراغي"));
    sources_->button(2)->setText(QStringLiteral("المعامل يتم حسابه من طبقات التربة"));
    QSizePolicy kept = sources_->button(2)->sizePolicy();
    // refresh() hides the third option for some methods. Keeping its space reserved stops the
    // frame from shrinking when that happens.
    kept.setRetainSizeWhenHidden(true);
    sources_->button(2)->setSizePolicy(kept);
    // Starts as an invalid size and grows to the largest width and the largest height found among
    // the pages, which may come from two different pages.
    QSize pages;
    for (int i = 0; i < pages_->count(); ++i) pages = pages.expandedTo(pages_->widget(i)->sizeHint());
    pages_->setFixedSize(pages);
    refresh();
    // Fixed last, when the pages have their final size and the button row is complete, so the size
    // hint covers everything.
    setFixedSize(sizeHint());
}

void FrmWizard::buildPages() {
    // Appends a page to the stack, which takes ownership of it. The order of the calls gives the
    // page its index, and refresh() uses the model's step number as that index, so pages must not
    // be reordered here alone.
    auto page = [this](const QString& title) {
        auto* g = new QGroupBox(title);
        pages_->addWidget(g);
        return g;
    };
    // 0: analysis type
    auto* p0 = page(QStringLiteral("نوع التحليل"));
    auto* l0 = new QVBoxLayout(p0);
    types_ = new QButtonGroup(this);
    const char* types[] = {"تحليل بلاطة أساسات", "تحليل بلاطة سقف", "تحليل نظام بلاطات أساسات متعددة",
                           "تحليل شبكة كمرية", "تحليل إطار مستوى", "تحليل إجهادات مستوى"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(types[i]), p0);
        r->setObjectName(QString("optAnalysis%1").arg(i));
        r->setToolTip(r->text());
        // The id is the option number the model works with, both in chooseAnalysisType() and in
        // analysisOption().
        types_->addButton(r, i);
        l0->addWidget(r);
    }
    auto* load = button(p0, "cmdLoad", QStringLiteral("&تحميل..."));
    l0->addWidget(load, 0, Qt::AlignLeft);
    // idClicked comes only from the user and not from setChecked(), so refresh() can mark a button
    // without setting this off again. The same holds for the other button groups of the wizard.
    connect(types_, &QButtonGroup::idClicked, this, [this](int id) { model.chooseAnalysisType(id); refresh(); });
    connect(load, &QPushButton::clicked, this, [this] { model.load(); refresh(); });
    // 1: method and source
    auto* p1 = page(QStringLiteral("طرق التحليل:"));
    auto* l1 = new QVBoxLayout(p1);
    methods_ = new QButtonGroup(this);
    // The number in the text is not the button's id: id 1 stands for "2/3- " and id 2 for "4- ".
    // The model is given the id.
    const char* methods[][2] = {{"1- ", "ضغط التلامس الخطي (الطريقة التقليدية)"},
                                {"2/3- ", "معامل رد فعل التربة ثابت/ متغير"},
                                {"4- ", "تحسين معامل رد فعل التربة بالتكرار"},
                                {"5- ", "نصف فراغي مرن متجانس وممتد لانهائياً (حذف)"},
                                {"6- ", "معامل الأنضغاط (تكرار)"},
                                {"7- ", "معامل الأنضغاط للتربة الطبقية (حذف)"},
                                {"8- ", "بلاطة جاسئة"},
                                {"9- ", "أساس طيع"}};
    for (int i = 0; i < 8; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(methods[i][0]) + QString::fromUtf8(methods[i][1]), p1);
        r->setObjectName(QString("optMethod%1").arg(i));
        methods_->addButton(r, i);
        l1->addWidget(r);
    }
    sourceFrame_ = new QGroupBox(p1);
    auto* ls = new QVBoxLayout(sourceFrame_);
    sources_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // Created without a text, because wording and number of options depend on the method;
        // refresh() fills them in.
        auto* r = new QRadioButton(sourceFrame_);
        r->setObjectName(QString("optSource%1").arg(i));
        sources_->addButton(r, i);
        ls->addWidget(r);
    }
    l1->addWidget(sourceFrame_);
    connect(methods_, &QButtonGroup::idClicked, this, [this](int id) { model.chooseMethod(id); refresh(); });
    connect(sources_, &QButtonGroup::idClicked, this, [this](int id) { model.chooseSource(id); refresh(); });
    // 2: symmetry
    auto* p2 = page(QStringLiteral("تماثل النظام:"));
    auto* l2 = new QVBoxLayout(p2);
    symmetry_ = new QButtonGroup(this);
    const QString axis = QStringLiteral("نظام متماثل حول محور-");
    const QString sym[] = {QStringLiteral("نظام غير متماثل"), axis + QStringLiteral("س"), axis + QStringLiteral("ص"),
                           QStringLiteral("نظام مزدوج التماثل"), QStringLiteral("نظام متماثل عكسيا حول محور-س")};
    // Ids run from 0 to 4 while Isym runs from 1 to 5, so refresh() subtracts 1 to find the
    // button.
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(sym[i], p2);
        r->setObjectName(QString("optSymmetry%1").arg(i));
        r->setToolTip(sym[i]);
        symmetry_->addButton(r, i);
        l2->addWidget(r);
    }
    connect(symmetry_, &QButtonGroup::idClicked, this, [this](int id) { model.chooseSymmetry(id); refresh(); });
    // 3: options
    auto* p3 = page(QStringLiteral("خيارات:"));
    auto* l3 = new QVBoxLayout(p3);
    options_ = new QListWidget(p3);
    options_->setObjectName("lstOptions");
    // refresh() reads 13 rows of this list by number without testing for null, so the texts must
    // supply at least that many entries.
    for (const auto& t : optionItemTexts()) {
        auto* item = new QListWidgetItem(q(t), options_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    selectAll_ = new QCheckBox(QStringLiteral("ت&حديد الكل"), p3);
    selectAll_->setObjectName("chkSelectAll");
    selectAll_->setTristate(true);
    l3->addWidget(options_);
    l3->addWidget(selectAll_);
    // Connected after the list is filled, since setting the check states above would already raise
    // this signal. It also fires for changes made by the program, hence the test of updating_.
    connect(options_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (updating_) return;
        // The model counts its items from 1 and the list its rows from 0.
        model.setItemChecked(options_->row(item) + 1, item->checkState() == Qt::Checked);
        refresh();
    });
    // a double click on an enabled item toggles its check
    connect(options_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const int no = options_->row(item) + 1;
        // A click into a greyed row must not change it, so the model is asked first whether the
        // item may be changed.
        if (updating_ || !model.itemEnabled(no)) return;
        model.setItemChecked(no, !model.itemChecked(no));
        refresh();
    });
    connect(selectAll_, &QCheckBox::clicked, this, [this] {
        if (updating_) return;
        // Decides by the model's state and not by the box, which has already moved on by itself
        // with the click. From grey or unchecked everything is switched on, from checked
        // everything off; refresh() then sets the box to what the model says.
        model.setSelectAll(model.selectAllState() != MethodWizard::Checked);
        refresh();
    });
    // 4: system of foundations
    auto* p4 = page(QStringLiteral("قائمة ببلاطات الأساسات:"));
    auto* l4 = new QVBoxLayout(p4);
    slabs_ = new QTableWidget(0, 3, p4);
    slabs_->setObjectName("grdSlabs");
    slabs_->setHorizontalHeaderLabels({QStringLiteral("رقم"), QStringLiteral("اسم ملف المشروع"),
                                       QStringLiteral("نوع البلاطة")});
    slabs_->verticalHeader()->hide();
    slabs_->setColumnWidth(0, 50);
    slabs_->setColumnWidth(1, 230);
    slabs_->setColumnWidth(2, 90);
    // The table only displays the model's list; changes go through the three buttons below it.
    slabs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    slabs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    l4->addWidget(slabs_);
    auto* bl = new QHBoxLayout;
    auto* add = button(p4, "cmdInsert", QStringLiteral("ا&ضافة مشروع..."));
    remove_ = button(p4, "cmdDelete", QStringLiteral("&حذف مشروع"));
    auto* neu = button(p4, "cmdNeu", QStringLiteral("&جديد"));
    for (auto* b : {add, remove_, neu}) bl->addWidget(b);
    l4->addLayout(bl);
    connect(add, &QPushButton::clicked, this, [this] { model.addSlab(); refresh(); });
    connect(remove_, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is selected; the first row is then meant.
        model.removeSlab(std::max(slabs_->currentRow(), 0));
        refresh();
    });
    connect(neu, &QPushButton::clicked, this, [this] { model.newSlabList(); refresh(); });
}

void FrmWizard::refresh() {
    // Changing flags or check states in the list raises itemChanged. Without this flag each such
    // signal would write to the model and start another refresh within this one.
    updating_ = true;
    pages_->setCurrentIndex(model.currentStep());
    // Checking one button of an exclusive group clears the others, so the previous choice needs no
    // reset.
    types_->button(model.analysisOption())->setChecked(true);
    methods_->button(model.methodOption())->setChecked(true);
    const int kind = model.sourceFrameKind();
    // Kind 0 disables the frame but still passes through the branch below, so it shows the two
    // soil models greyed.
    sourceFrame_->setEnabled(kind != 0);
    if (kind == 1) {
        sourceFrame_->setTitle(QStringLiteral("تحديد معامل رد فعل التربة:"));
        sources_->button(0)->setText(QStringLiteral("المعامل يحدد بواسطة المستخدم"));
        sources_->button(1)->setText(QStringLiteral("المعامل يتم حسابه من نموذج تربة نصف فراغي"));
        sources_->button(2)->setText(QStringLiteral("المعامل يتم حسابه من طبقات التربة"));
        sources_->button(2)->show();
    } else {
        sourceFrame_->setTitle(QStringLiteral("نموذج التربة:"));
        sources_->button(0)->setText(QStringLiteral("نموذج تربة نصف فراغي"));
        sources_->button(1)->setText(QStringLiteral("نموذج تربة طبقي"));
        sources_->button(2)->hide();
    }
    // button() returns null for an unknown id, so a value outside 0 to 2 is skipped and the marks
    // stay as they are.
    if (model.sourceOption() >= 0 && model.sourceOption() <= 2) sources_->button(model.sourceOption())->setChecked(true);
    for (int i = 0; i < 5; ++i) symmetry_->button(i)->setEnabled(model.symmetryOptionEnabled(i));
    // Isym 1 to 5 maps to buttons 0 to 4; any other value leaves the selection alone.
    if (model.values().Isym >= 1 && model.values().Isym <= 5) symmetry_->button(model.values().Isym - 1)->setChecked(true);
    for (int i = 1; i <= 13; ++i) {
        QListWidgetItem* item = options_->item(i - 1);
        Qt::ItemFlags f = item->flags();
        // Only the enabled bit is changed. The other flags, such as the one that makes the item
        // checkable, must be carried over or the check box would disappear.
        item->setFlags(model.itemEnabled(i) ? (f | Qt::ItemIsEnabled) : (f & ~Qt::ItemIsEnabled));
        item->setCheckState(model.itemChecked(i) ? Qt::Checked : Qt::Unchecked);
    }
    const auto all = model.selectAllState();
    // The model's third state, Grey, is shown as a partly checked box.
    selectAll_->setCheckState(all == MethodWizard::Checked ? Qt::Checked
                              : all == MethodWizard::Grey  ? Qt::PartiallyChecked
                                                           : Qt::Unchecked);
    const auto& rows = model.slabs();
    // The table is refilled from the model each time. setItem() takes ownership of the new cell
    // and deletes the one it replaces, so nothing piles up.
    slabs_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        // The number comes from the row, so after a removal the remaining projects are counted
        // anew from 1.
        auto* n = new QTableWidgetItem(QString::number(r + 1));
        n->setTextAlignment(Qt::AlignCenter);
        slabs_->setItem(r, 0, n);
        slabs_->setItem(r, 1, new QTableWidgetItem(q(rows[r].name)));
        slabs_->setItem(r, 2, new QTableWidgetItem(q(rows[r].type)));
    }
    remove_->setEnabled(model.removeEnabled());
    back_->setEnabled(model.backEnabled());
    next_->setEnabled(model.nextEnabled());
    save_->setEnabled(model.saveEnabled());
    saveAs_->setEnabled(model.saveEnabled());
    // Cleared last, once no more widgets are changed; from here on signals count as user input
    // again.
    updating_ = false;
}

// ---- FrmPileGroups ----

FrmPileGroups::FrmPileGroups(PileGroupsEditor& e, QWidget* parent) : QDialog(parent), editor(e) {
    setObjectName("frmPileGroups");
    setWindowTitle(q(ClsKalder::ResolveString("|1تعريف نماذج الخوازيق")));
    auto* main = new QVBoxLayout(this);
    const PileUnits& u = editor.units();
    // one row: a caption (a label, or the option button of the row), the symbol, the unit, the box
    auto row = [](QGridLayout* grid, QWidget* parentBox, QWidget* caption, const char* symbolName, const QString& symbol,
                  const char* unitName, const std::string& unit, const char* name, int maxLength) {
        // An empty QGridLayout already reports one row, so the first line lands in row 1. In the
        // two soil frames row 0 holds the check box across all columns.
        const int r = grid->rowCount();
        auto* sym = new QLabel(symbol, parentBox);
        sym->setObjectName(symbolName);
        auto* un = new QLabel(q(unit), parentBox);
        un->setObjectName(unitName);
        auto* edit = new QLineEdit(parentBox);
        edit->setObjectName(name);
        edit->setMinimumWidth(100);
        // showPage() reads this limit back from the box to fit the number to it, so the length is
        // stated only once, here.
        if (maxLength > 0) edit->setMaxLength(maxLength);
        // The caption may be a label or an option button; for the paired soil values the button
        // stands right beside the box it switches on.
        grid->addWidget(caption, r, 0);
        grid->addWidget(sym, r, 1);
        grid->addWidget(edit, r, 2);
        grid->addWidget(un, r, 3);
    };
    auto label = [](QWidget* parentBox, const char* name, const QString& text) {
        auto* l = new QLabel(text, parentBox);
        // The names are needed later: the function that greys unused rows looks its widgets up by
        // name.
        l->setObjectName(name);
        return l;
    };

    // the group page
    auto* piles = new QGroupBox(this);
    piles->setObjectName("fraPiles");
    groupFrame_ = piles;
    auto* pv = new QVBoxLayout(piles);
    auto* pg = new QGridLayout;
    pv->addLayout(pg);
    // the groups paged by a horizontal bar along the bottom of the group frame
    groupNo_ = new QScrollBar(Qt::Horizontal, piles);
    groupNo_->setObjectName("HSbSec");
    // A click on the arrow and a click on the bar both move by one, so no group is skipped.
    groupNo_->setSingleStep(1);
    groupNo_->setPageStep(1);
    {
        const int r = pg->rowCount();
        pg->addWidget(label(piles, "lblPz", QStringLiteral("وصف نموذج الخوازيق")), r, 0);
        auto* pz = new QLineEdit(piles);
        pz->setObjectName("txtPz");
        pg->addWidget(pz, r, 2);
    }
    row(pg, piles, label(piles, "lblD", QStringLiteral("قطر الخازوق")), "Label17", "D", "lblLm1", u.Length1Symb, "txtD", 100);
    row(pg, piles, label(piles, "lblDf", QStringLiteral("قطر كعب الخازوق")), "Label10", "Df", "lblLm2", u.Length1Symb,
        "txtDf", 20);
    auto* groupCmds = new QHBoxLayout;
    auto* copyG = button(piles, "CmdCopyPile", QStringLiteral("نسخ ن&موذج خوازيق"));
    auto* insG = button(piles, "cmdInsertPile", QStringLiteral("ادراج نموذج &خوازيق"));
    auto* delG = button(piles, "CmdDeletePile", QStringLiteral("حذف &نموذج خوازيق"));
    for (auto* b : {copyG, insG, delG}) groupCmds->addWidget(b);
    pv->addLayout(groupCmds);

    // the soil under the tip
    auto* under = new QGroupBox(QStringLiteral("معطيات التربة أسفل ارتكاز الخازوق") + ": ", piles);
    under->setObjectName("frmSoilDataUnderPile");
    auto* ug = new QGridLayout(under);
    auto* t12 = new QCheckBox(QStringLiteral("قيم الجدول 1 أو 2 من المواصفات الألمانية DIN 4014 يتم أخذها في الاعتبار"),
                              under);
    t12->setObjectName("chkTable12");
    ug->addWidget(t12, 0, 0, 1, 4);
    row(ug, under, label(under, "lblSig", QStringLiteral("مقاومة ارتكاز الخازوق (s/Df = 0.02)")), "lblSigs", "Sig",
        "lblMNm23", u.MNm2Symb, "txtSig", 100);
    row(ug, under, label(under, "lblSig1", QStringLiteral("مقاومة ارتكاز الخازوق (s/Df = 0.03)")), "lblSig1s", "Sig1",
        "lblMNm24", u.MNm2Symb, "txtSig1", 20);
    row(ug, under, label(under, "lblSigGr", QStringLiteral("مقاومة ارتكاز الخازوق (s/Df = 0.10)")), "lblSigGrs", "SigGr",
        "lblMNm25", u.MNm2Symb, "txtSigGr", 20);
    auto* under0 = new QRadioButton(QStringLiteral("مقاومة التربة من اختبار المخروط أسفل ارتكاز الخازوق"), under);
    under0->setObjectName("optSoilUnderPile0");
    auto* under1 = new QRadioButton(QStringLiteral("التماسك الغير محصور أسفل ارتكاز الخازوق"), under);
    under1->setObjectName("optSoilUnderPile1");
    auto* underGroup = new QButtonGroup(under);
    // The group ties the two options together; storePage() reads them by object name, where 0 is
    // the first and 1 the second.
    underGroup->addButton(under0, 0);
    underGroup->addButton(under1, 1);
    row(ug, under, under0, "lblQssu", "qs", "lblMNm26", u.MNm2Symb, "txtQssu", 100);
    row(ug, under, under1, "lblCuu", "Cu", "lblMNm27", u.MNm2Symb, "txtCuu", 100);
    pv->addWidget(under);

    // the layer page
    auto* layers = new QGroupBox(piles);
    layers->setObjectName("fraSoilLayers");
    layerFrame_ = layers;
    auto* lv = new QVBoxLayout(layers);
    // the layers paged by a vertical bar in the group frame beside the layer frame
    layerNo_ = new QScrollBar(Qt::Vertical, piles);
    layerNo_->setObjectName("VSbSec");
    layerNo_->setSingleStep(1);
    layerNo_->setPageStep(1);
    auto* layerCmds = new QHBoxLayout;
    auto* copyL = button(layers, "CmdCopyLayer", QStringLiteral("&نسخ طبقة"));
    auto* insL = button(layers, "cmdInsertLayer", QStringLiteral("ا&دراج طبقة"));
    auto* delL = button(layers, "cmdDeleteLayer", QStringLiteral("&حذف طبقة"));
    for (auto* b : {copyL, insL, delL}) layerCmds->addWidget(b);
    lv->addLayout(layerCmds);
    auto* soil = new QGroupBox(QStringLiteral("معطيات تقنية-أرضية للطبقة") + ":", layers);
    soil->setObjectName("fraLayerSoilData");
    auto* lg = new QGridLayout(soil);
    auto* t45 = new QCheckBox(QStringLiteral("قيم الجدول 4 أو 5 من المواصفات الألمانية DIN 4014 يتم أخذها في الاعتبار"),
                              soil);
    t45->setObjectName("chkTable45");
    lg->addWidget(t45, 0, 0, 1, 4);
    row(lg, soil, label(soil, "lblL1", QStringLiteral("سمك الطبقة")), "Label1", "L1", "lblLm0", u.Length1Symb, "txtL1", 20);
    row(lg, soil, label(soil, "lblTau", QStringLiteral("جهد الاحتكاك على جذع الخازوق")), "lblTauS", "Tau", "lblMNm20",
        u.MNm2Symb, "txtTau", 100);
    auto* around0 = new QRadioButton(QStringLiteral("مقاومة التربة من اختبار المخروط"), soil);
    around0->setObjectName("optSoilAroundPile0");
    auto* around1 = new QRadioButton(QStringLiteral("التماسك الغير محصور"), soil);
    around1->setObjectName("optSoilAroundPile1");
    auto* aroundGroup = new QButtonGroup(soil);
    aroundGroup->addButton(around0, 0);
    aroundGroup->addButton(around1, 1);
    row(lg, soil, around0, "lblQss", "qs", "lblMNm21", u.MNm2Symb, "txtQss", 100);
    row(lg, soil, around1, "lblCu", "Cu", "lblMNm22", u.MNm2Symb, "txtCu", 100);
    lv->addWidget(soil);
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(layers);
    layerRow->addWidget(layerNo_);
    // The layer frame and its bar share one row, and the bar for the groups follows below them.
    pv->addLayout(layerRow);
    pv->addWidget(groupNo_);
    main->addWidget(piles);

    auto* cmds = new QHBoxLayout;
    auto* neu = button(this, "cmdNew", QStringLiteral("&جديد"));
    auto* excel = button(this, "cmdExcel", QStringLiteral("&إرسال إلى إكسل"));
    auto* ok = button(this, "cmdOK", QStringLiteral("&نعم"));
    auto* cancel = button(this, "CmdCancel", QStringLiteral("&إلغاء الأمر"));
    auto* help = button(this, "cmdHelp", QStringLiteral("&تعليمات"));
    for (auto* b : {neu, excel}) cmds->addWidget(b);
    cmds->addStretch();
    for (auto* b : {ok, cancel, help}) cmds->addWidget(b);
    main->addLayout(cmds);

    // Enter in a box moves on along the chain; a next box that is off sends the focus to "إرسال إلى إكسل"
    static const char* const chain[] = {"txtL1", "txtTau", "txtQss", "txtCu",   "txtSig", "txtSig1", "txtSigGr",
                                        "txtQssu", "txtCuu", "txtD", "txtDf", "txtPz", "cmdExcel"};
    // A separate filter for this window, which is not a DataForm and so has no setEnterChain().
    auto* enter = new EnterMovesOn(this);
    // Links each of the twelve boxes to the entry after it. The loop stops one short because the
    // last entry, the button, is only a target.
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        if (auto* from = findChild<QLineEdit*>(chain[i]))
            enter->add(from, [this, next = chain[i + 1], excel]() -> QWidget* {
                // Looked up when Enter is pressed, so the test below sees the state the current
                // mode has given the box.
                QWidget* target = findChild<QWidget*>(next);
                if (target && target->isEnabled() && target->isVisible()) return target;
                // If the button cannot be used either, null sends the filter on to the next widget
                // of the focus chain.
                return excel->isEnabled() && excel->isVisible() ? excel : nullptr;
            });

    // Works out from the check boxes and options which rows are on, and changes no values. With
    // the table under the tip checked, one of qs and Cu is on and the three Sig rows are off;
    // unchecked, it is the other way round. The layer page follows the same pattern with Tau.
    auto modes = [this, t12, t45, under0, under1, around0, around1] {
        const bool tip = t12->isChecked(), skin = t45->isChecked();
        auto enable = [this](std::initializer_list<const char*> names, bool on) {
            // Goes by object name and passes over names that are not found, so a renamed widget
            // would simply stop being greyed.
            for (const char* n : names)
                if (auto* w = findChild<QWidget*>(n)) w->setEnabled(on);
        };
        under0->setEnabled(tip);
        under1->setEnabled(tip);
        enable({"txtQssu", "lblQssu", "lblMNm26"}, tip && under0->isChecked());
        enable({"txtCuu", "lblCuu", "lblMNm27"}, tip && under1->isChecked());
        enable({"txtSig", "txtSig1", "txtSigGr", "lblSig", "lblSig1", "lblSigGr", "lblSigs", "lblSig1s", "lblSigGrs",
                "lblMNm23", "lblMNm24", "lblMNm25"},
               !tip);
        around0->setEnabled(skin);
        around1->setEnabled(skin);
        enable({"txtQss", "lblQss", "lblMNm21"}, skin && around0->isChecked());
        enable({"txtCu", "lblCu", "lblMNm22"}, skin && around1->isChecked());
        enable({"txtTau", "lblTau", "lblTauS", "lblMNm20"}, !skin);
    };
    // Kept in a member so that showPage() can run it again once it has set the checks for another
    // group or layer.
    modes_ = modes;
    // a changed mode or option: what the boxes hold is kept, the page shown anew
    auto modeChanged = [this] {
        // showPage() sets the same check boxes and options, which raises toggled. Storing at that
        // moment would write the old page's texts into the new group or layer.
        if (showing_) return;
        // Stored first, while the boxes are still enabled as in the old mode. A Sig typed as 5 is
        // thus kept when the table is switched on, shows 0 while unused, and is back when the
        // table is switched off.
        storePage();
        showPage();
    };
    for (auto* w : {static_cast<QAbstractButton*>(t12), static_cast<QAbstractButton*>(t45),
                    static_cast<QAbstractButton*>(under0), static_cast<QAbstractButton*>(under1),
                    static_cast<QAbstractButton*>(around0), static_cast<QAbstractButton*>(around1)})
        connect(w, &QAbstractButton::toggled, this, modeChanged);
    connect(groupNo_, &QScrollBar::valueChanged, this, [this](int v) {
        // Ignores a signal that names the group already shown, so the page is not stored and
        // rebuilt for nothing.
        if (v == currentGroup) return;
        // Has to come before currentGroup changes, because storePage() writes the boxes into
        // whatever group that number names.
        storePage();
        currentGroup = v;
        // The new group may have fewer layers than the old one, so paging starts again at its
        // first layer.
        currentLayer = 1;
        showPage();
    });
    connect(layerNo_, &QScrollBar::valueChanged, this, [this](int v) {
        if (v == currentLayer) return;
        // As with the groups, the typed texts belong to the old layer and must be stored before
        // the number moves.
        storePage();
        currentLayer = v;
        showPage();
    });
    // Nothing is stored first, since the boxes belong to groups that are being given up anyway.
    connect(neu, &QPushButton::clicked, this, [this] { editor.newGroups(); currentGroup = currentLayer = 1; showPage(); });
    // a new group or a copy goes after the current one and becomes current
    connect(insG, &QPushButton::clicked, this, [this] {
        storePage();
        // The page was stored first because the numbering may shift with the insertion. The editor
        // returns the number of the group to show next.
        currentGroup = editor.insertGroup(currentGroup);
        currentLayer = 1;
        showPage();
    });
    connect(copyG, &QPushButton::clicked, this, [this] {
        storePage();
        currentGroup = editor.copyGroup(currentGroup);
        currentLayer = 1;
        showPage();
    });
    auto confirmed = [](const std::string& prompt, const std::string& title) {
        // The second button, No, is the default, so pressing Enter by reflex does not delete
        // anything.
        return plat::msgBox(prompt, plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2 | plat::vbMsgBoxRight |
                                        plat::vbMsgBoxRtlReading,
                            title) == plat::vbYes;
    };
    // after a deletion the group or layer before the deleted one is current
    connect(delG, &QPushButton::clicked, this, [this, confirmed] {
        if (!confirmed("هل تريد بالتأكيد حذف نموذج الخوازيق رقم  " + std::to_string(currentGroup) + " ؟",
                       "حذف نموذج الخوازيق"))
            return;
        // No storePage() here, because everything in the boxes belongs to the group being deleted.
        editor.deleteGroup(currentGroup);
        // After deleting group 3, group 2 is shown. After deleting group 1 the number stays 1 and
        // now means the group that was second.
        currentGroup = currentGroup < 2 ? 1 : currentGroup - 1;
        currentLayer = 1;
        showPage();
    });
    connect(insL, &QPushButton::clicked, this, [this] {
        storePage();
        // The editor returns the layer to show; the group stays the same, unlike with the group
        // buttons.
        currentLayer = editor.insertLayer(currentGroup, currentLayer);
        showPage();
    });
    connect(copyL, &QPushButton::clicked, this, [this] {
        storePage();
        // currentLayer is left alone, so the page keeps its layer number after the copy, whereas
        // an insertion moves to the number returned.
        editor.copyLayer(currentGroup, currentLayer);
        showPage();
    });
    connect(delL, &QPushButton::clicked, this, [this, confirmed] {
        if (!confirmed("هل تريد بالتأكيد حذف الطبقة رقم  " + std::to_string(currentLayer) + " ؟", "حذف طبقة")) return;
        storePage();  // the group's boxes as typed; the layer shown goes
        editor.deleteLayer(currentGroup, currentLayer);
        // The same rule as for groups: the layer before the deleted one, but at least the first.
        currentLayer = currentLayer < 2 ? 1 : currentLayer - 1;
        showPage();
    });
    auto goTo = [this](const PileCheckFailure& f) {
        // A failure without a group number points to no place, so the page stays as it is.
        if (f.group < 1) return;
        currentGroup = f.group;
        // A layer number below 1 is raised to 1, so there is a valid layer page to show beside the
        // group's boxes.
        currentLayer = std::max(f.layer, 1);
        // The page must be drawn before the focus is set, because only then does the box hold the
        // failing value and have its final enabled state.
        showPage();
        if (auto* b = box(f.box.c_str())) b->setFocus(), b->selectAll();
    };
    connect(ok, &QPushButton::clicked, this, [this, goTo] {
        // The editor checks its own copy of the data, so the page on screen has to be stored first
        // or the latest typing would be missed.
        storePage();
        PileCheckFailure f;
        if (editor.ok(&f)) accept();
        else goTo(f);
    });
    connect(excel, &QPushButton::clicked, this, [this, goTo] {
        storePage();
        const int g = currentGroup;
        PileCheckFailure f;
        // The curve is sent only for data that passed the check; otherwise the failing box is
        // shown and the window stays open.
        if (!editor.checkAndStore(&f)) return goTo(f);
        editor.sendCurveToChart(g);
        currentGroup = g;
        currentLayer = 1;
        showPage();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [] {
        ClsKalder::HelpText = std::string("من خلال هذه القائمة، يتم تحديد طبقات التربة وقطر الخازوق") + "\r";
        ClsKalder::HelpText = ClsKalder::HelpText + "لنماذج الخوازيق Npg.";
        ClsKalderUi::HelpMsg("تعريف نماذج الخوازيق (بنفس الطول ومادة التربة)");
    });
    ClsKalderUi::SetRightToLeft(this);
    // Comes last, as it needs every widget created above and the function stored in modes_.
    showPage();
}

// Searches by object name on every call and gives null for an unknown name. storePage() and
// showPage() use the result untested, so the names in their tables must exist in the window.
QLineEdit* FrmPileGroups::box(const char* name) const { return findChild<QLineEdit*>(name); }

namespace {

using GroupBoxes = std::initializer_list<std::pair<const char*, PileBox PileGroupEdit::*>>;
using LayerBoxes = std::initializer_list<std::pair<const char*, PileBox PileLayerEdit::*>>;
// Pairs each box with the field it edits, so that storing and showing walk the same table and
// cannot drift apart. A new numeric box of the group page needs an entry here; the description
// txtPz is plain text and is handled separately.
const GroupBoxes kGroupBoxes = {{"txtD", &PileGroupEdit::D},       {"txtDf", &PileGroupEdit::Df},
                                {"txtQssu", &PileGroupEdit::QSSU}, {"txtCuu", &PileGroupEdit::CUU},
                                {"txtSig", &PileGroupEdit::SIG},   {"txtSig1", &PileGroupEdit::SIG1},
                                {"txtSigGr", &PileGroupEdit::SIGGR}};
// The same pairing for the layer page, where the fields belong to one layer of the group.
const LayerBoxes kLayerBoxes = {{"txtL1", &PileLayerEdit::L1},
                                {"txtQss", &PileLayerEdit::Qss},
                                {"txtCu", &PileLayerEdit::Cu},
                                {"txtTau", &PileLayerEdit::Tau}};

}  // namespace

// The boxes that are on hold what the user typed; a box that is off keeps
// what it held (it shows "0" and hands back its value).
void FrmPileGroups::storePage() {
    // Leaves quietly when the current number names no group, so there is nothing to write to.
    if (currentGroup < 1 || currentGroup > static_cast<int>(editor.groups.size())) return;
    PileGroupEdit& g = editor.groups[currentGroup - 1];
    g.Pz = s(box("txtPz")->text());
    for (auto [n, b] : kGroupBoxes)
        if (box(n)->isEnabled()) (g.*b).text = s(box(n)->text());
    g.CalculationAccording = findChild<QCheckBox*>("chkTable12")->isChecked() ? DIN4014 : Given;
    // Two separate tests, so the earlier choice is kept if neither button is checked.
    if (findChild<QRadioButton*>("optSoilUnderPile0")->isChecked()) g.soilOption = 0;
    if (findChild<QRadioButton*>("optSoilUnderPile1")->isChecked()) g.soilOption = 1;
    // The group's values are already stored at this point; only the layer part is skipped when the
    // layer number does not exist.
    if (currentLayer < 1 || currentLayer > static_cast<int>(g.layers.size())) return;
    PileLayerEdit& l = g.layers[currentLayer - 1];
    for (auto [n, b] : kLayerBoxes)
        if (box(n)->isEnabled()) (l.*b).text = s(box(n)->text());
    // SkinFrictionInput is 1 when the table is used and 2 when Tau is typed in; showPage() checks
    // the box for 1.
    l.SkinFrictionInput = findChild<QCheckBox*>("chkTable45")->isChecked() ? 1 : 2;
    if (findChild<QRadioButton*>("optSoilAroundPile0")->isChecked()) l.soilOption = 0;
    if (findChild<QRadioButton*>("optSoilAroundPile1")->isChecked()) l.soilOption = 1;
}

void FrmPileGroups::showPage() {
    // There must be at least one group, and at least one layer in it: std::clamp requires that the
    // upper bound is not below 1. The delete buttons are disabled at one item to keep this so.
    const int n = static_cast<int>(editor.groups.size());
    currentGroup = std::clamp(currentGroup, 1, n);
    PileGroupEdit& g = editor.groups[currentGroup - 1];
    currentLayer = std::clamp(currentLayer, 1, static_cast<int>(g.layers.size()));
    PileLayerEdit& l = g.layers[currentLayer - 1];
    // Changing a bar's range can move its value and raise valueChanged, whose handler would store
    // the half-drawn page. The blockers mute only the two bars; showing_ takes care of the check
    // boxes and options.
    const QSignalBlocker b1(groupNo_), b2(layerNo_);
    showing_ = true;
    // The range goes first, because setValue() is held to the range in force: with an old maximum
    // of 2, a new third group could not be selected.
    groupNo_->setRange(1, n);
    groupNo_->setValue(currentGroup);
    layerNo_->setRange(1, static_cast<int>(g.layers.size()));
    layerNo_->setValue(currentLayer);
    // the numbers set apart from the texts, so the caption reads in either direction
    groupFrame_->setTitle(QStringLiteral("رقم نموذج الخوازيق %1 من %2 نماذج الخوازيق: ").arg(currentGroup).arg(n));
    layerFrame_->setTitle(QStringLiteral("طبقة رقم %1 من %2 طبقات:").arg(currentLayer).arg(g.layers.size()));
    box("txtPz")->setText(q(g.Pz));
    findChild<QCheckBox*>("chkTable12")->setChecked(g.CalculationAccording == DIN4014);
    // Checking one option clears its partner, so only the chosen one has to be set.
    findChild<QRadioButton*>(g.soilOption == 0 ? "optSoilUnderPile0" : "optSoilUnderPile1")->setChecked(true);
    findChild<QCheckBox*>("chkTable45")->setChecked(l.SkinFrictionInput == 1);
    findChild<QRadioButton*>(l.soilOption == 0 ? "optSoilAroundPile0" : "optSoilAroundPile1")->setChecked(true);
    // Placed after the checks and before the texts: it reads the former and decides which boxes
    // are enabled, which the loops below test.
    modes_();
    // A box the mode does not use shows 0; under the tip the value not chosen
    // stays visible in its disabled box.
    const bool tipTables = g.CalculationAccording == DIN4014;
    for (auto [nm, b] : kGroupBoxes) {
        (g.*b).fitTo(static_cast<size_t>(box(nm)->maxLength()));
        const bool tipPair = b == &PileGroupEdit::QSSU || b == &PileGroupEdit::CUU;
        // With the table on and qs chosen, the Cu box is disabled but still shows its number. With
        // the table off both show 0, while the model keeps their texts.
        const bool shown = box(nm)->isEnabled() || (tipPair && tipTables);
        // The 0 exists on screen only. storePage() skips disabled boxes, so it does not overwrite
        // the number kept in the model.
        box(nm)->setText(shown ? q((g.*b).text) : QStringLiteral("0"));
    }
    for (auto [nm, b] : kLayerBoxes) {
        (l.*b).fitTo(static_cast<size_t>(box(nm)->maxLength()));
        box(nm)->setText(box(nm)->isEnabled() ? q((l.*b).text) : QStringLiteral("0"));
    }
    // The last group cannot be deleted, and neither can the last layer of a group, because this
    // function needs one of each to show.
    findChild<QPushButton*>("CmdDeletePile")->setEnabled(n > 1);
    findChild<QPushButton*>("cmdDeleteLayer")->setEnabled(g.layers.size() > 1);
    // From here on a toggled check box is a user's action again and leads to storing and
    // redrawing.
    showing_ = false;
}

}  // namespace datalib
