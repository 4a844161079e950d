/*
 * Shows the project's data dialogs as modal Qt forms and moves their values between widgets and
 * models that do the checking and file work. showDataDialog picks a form from a key, runs it and
 * reports whether it was accepted. A form binds the model's boxes to line edits; a command
 * typically copies the editors into the boxes with push, calls the model, then shows the result
 * with pull or the form's own refresh. Keeping that order matters, because pull replaces what
 * stands in the editors with the model's texts. Object names tie the parts together: focus after a
 * refused box, Enter chains and button lookups all go through findChild.
 */
#include "data_editor/dialogs/gui/data_dialog_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDate>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <map>
#include <tuple>
#include <utility>

#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/kalder_ui.h"
#include "data_dialogs/forms/cls_data_lib.h"
#include "data_editor/core/global_data.h"
#include "platform/core/long_date.h"

namespace dedialogs {

namespace {
// Texts cross from the models to Qt as UTF-8, which fromStdString expects; the Arabic captions in
// this file depend on that.
QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* label(const std::string& text, QWidget* parent = nullptr) { return new QLabel(q(text), parent); }

// The index goes into the object name, so radio(text, "optAsT", 2) is found as "optAsT_2". The
// button gets no parent here; the layout it is added to gives it one.
QRadioButton* radio(const std::string& text, const char* name, int index) {
    auto* r = new QRadioButton(q(text));
    r->setObjectName(QString("%1_%2").arg(name).arg(index));
    return r;
}
}  // namespace

// Hands out a reference to one function-local object, so assigning to the result changes the
// chooser for all the forms that call it afterwards. The contract for a replacement is the one the
// callers test: a path when a file was chosen, an empty string when the user cancelled.
FileChooser& fileChooser() {
    static FileChooser chooser = [](QWidget* owner, bool save, const std::string& ext,
                                    const std::string& suggested) -> std::string {
        ClsShowDialog d;
        // Without a suggestion the name falls back to the current project, GLOBAL::Proda; the
        // forms that pass model.user.name suggest the model's own file instead.
        std::string complete, dir = GLOBAL::DataDir, name = suggested.empty() ? GLOBAL::Proda : suggested;
        // Saving passes the bare extension and opening passes a pattern: "BAU" stays "BAU" for a
        // save and becomes "*.BAU" for an open.
        std::vector<std::string> exts{save ? ext : "*." + ext};
        const bool cancelled = save ? d.ShowSaveFile(owner, complete, GLOBAL::DataDir, dir, name, exts).cancelled()
                                    : d.ShowOpenDialog(owner, complete, GLOBAL::DataDir, dir, name, exts).cancelled();
        return cancelled ? std::string() : complete;
    };
    return chooser;
}

// ---------------------------------------------------------------------------

ModelForm::ModelForm(QWidget* parent, const std::string& caption, const std::string& helpTopic)
    : QDialog(parent), helpTopic_(helpTopic) {
    setWindowTitle(q(caption));
    // The form runs right to left for the Arabic captions; bind turns the editors back to left to
    // right for their numbers.
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
}

// Makes the line edit for one box and records the pair in bound_, which pull and push walk
// through. Both the record and the typing handler keep the box's address, so the box must stay at
// the same place in memory for as long as the form lives. The editor takes the box's name as its
// object name, which is how edit, showFailed and the Enter chains find it. A maxLength of 0 or
// less leaves Qt's own limit.
QLineEdit* ModelForm::bind(Box& box, int maxLength) {
    if (maxLength > 0) box.fitTo(static_cast<size_t>(maxLength));  // the box would cut a longer text
    auto* e = new QLineEdit(q(box.text()));
    e->setObjectName(q(box.name()));
    if (maxLength > 0) e->setMaxLength(maxLength);
    e->setLayoutDirection(Qt::LeftToRight);
    e->setAlignment(Qt::AlignRight);
    // textEdited is sent for the user's typing and not for setText, so pull can refill the editor
    // without writing the same text back into the box.
    QObject::connect(e, &QLineEdit::textEdited, this, [&box](const QString& t) { box.setText(t.toStdString()); });
    QObject::connect(e, &QLineEdit::returnPressed, this, [this, name = box.name()] {
        enterPressed(name);
        enterTaken_ = true;  // the same key press reaches keyPressEvent next
    });
    bound_.emplace_back(&box, e);
    return e;
}

// Targets are tried in the order given. A second call for the same box replaces its earlier list.
void ModelForm::setEnterChain(const std::string& box, std::vector<std::string> targets) {
    enterChains_[box] = std::move(targets);
}

// Moves the focus to the first target in the box's chain that exists, is enabled and is not
// hidden. In the half-space form txtC lists txtNue, then txtAlfa: with the Nue box hidden by pull,
// Enter in txtC lands on txtAlfa. A box without a chain passes the focus on in tab order.
void ModelForm::enterPressed(const std::string& box) {
    const auto chain = enterChains_.find(box);
    if (chain == enterChains_.end()) {
        focusNextChild();
        return;
    }
    for (const std::string& name : chain->second)
        if (auto* w = findChild<QWidget*>(q(name)); w && w->isEnabled() && !w->isHidden()) {
            // The text is selected as after a Tab, so the next key typed replaces the old value.
            w->setFocus(Qt::TabFocusReason);
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
            return;
        }
    focusNextChild();  // no target to take it: on as Tab goes
}

// Decides what an Enter does after the focused widget has had its turn. A press already used by a
// line edit stops here unless the form has a default button; otherwise Enter clicks a focused
// button or follows the chain of another control, such as the cmbDesignCode list. Anything left
// goes to QDialog, which also handles Esc.
void ModelForm::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The mark is read and cleared in one step on every key that arrives, so it cannot linger and
    // make a later Enter look already handled.
    const bool taken = std::exchange(enterTaken_, false);
    if (enter && taken) {
        // Enter in a box only moved the focus; a default button still takes it
        bool hasDefault = false;
        for (QPushButton* b : findChildren<QPushButton*>())
            if (b->isDefault()) hasDefault = true;
        // The return is what keeps one press from doing two things. If Enter in the last box has
        // just moved the focus to cmdSave, going on would reach the focused-button branch below
        // and click Save with the same press. In the temperature form cmdSave is the default, so
        // there the press does go on and saves.
        if (!hasDefault) {
            event->accept();
            return;
        }
    }
    if (enter && event->modifiers() == Qt::NoModifier) {
        QWidget* f = focusWidget();
        // Buttons from addButton have autoDefault off, and such a button does not answer Enter by
        // itself, so the click is made here.
        if (auto* b = qobject_cast<QPushButton*>(f); b && b->isEnabled() && b->isVisible()) {
            event->accept();
            b->click();
            return;
        }
        // a list or other control with a place in an Enter chain
        if (f && !qobject_cast<QLineEdit*>(f) && enterChains_.count(f->objectName().toStdString())) {
            event->accept();
            enterPressed(f->objectName().toStdString());
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// Lays out one box as label, editor and unit in columns 0, 1 and 2. Column 3 stays free for the
// arrows of upDown. Some forms fetch the labels later with itemAtPosition(row, 0) or (row, 2), so
// moving the columns here breaks those lookups.
QLineEdit* ModelForm::addRow(QGridLayout* grid, int row, const std::string& text, Box& box, const std::string& unit,
                             int maxLength) {
    QLineEdit* e = bind(box, maxLength);
    grid->addWidget(label(text), row, 0);
    grid->addWidget(e, row, 1);
    grid->addWidget(label(unit), row, 2);
    return e;
}

// Gives null when no line edit has that name; callers test the result before using it. button
// below works the same way for push buttons.
QLineEdit* ModelForm::edit(const std::string& name) const { return findChild<QLineEdit*>(q(name)); }
QPushButton* ModelForm::button(const std::string& name) const { return findChild<QPushButton*>(q(name)); }

// Model to screen: the box's text, then its enabled and visible state. The box is first fitted to
// the editor's maximum length, so that the comparison below is made with a text the editor can
// hold in full. setText runs only on a difference, because it would otherwise move the cursor and
// drop the selection in boxes that did not change.
void ModelForm::pull() {
    for (auto& [box, e] : bound_) {
        box->fitTo(static_cast<size_t>(e->maxLength()));
        if (e->text().toStdString() != box->text()) e->setText(q(box->text()));
        e->setEnabled(box->enabled);
        e->setVisible(box->visible);
    }
}

// Screen to model, for the texts only; enabled and visible belong to the model and travel the
// other way. Commands call it before the model works, so the model sees what stands in the
// editors.
void ModelForm::push() {
    for (auto& [box, e] : bound_) box->setText(e->text().toStdString());
}

QPushButton* ModelForm::addButton(QBoxLayout* row, const std::string& name, const std::string& caption) {
    auto* b = new QPushButton(q(caption));
    b->setObjectName(q(name));
    // Left on, autoDefault would let QDialog treat one of these buttons as the default and click
    // it when Enter is pressed in a box, which would upset the Enter chains.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// Builds a pair of small arrow buttons for one box, named name + "Up" and name + "Down". A step
// that returns false makes a beep and is otherwise treated the same. When after is given it takes
// the place of pull, for forms where a step changes more than the boxes; it must then call pull
// itself, as the refresh methods do.
QWidget* ModelForm::upDown(const std::string& name, const std::string& box, std::function<bool()> up,
                           std::function<bool()> down, std::function<void()> after) {
    auto* w = new QWidget;
    w->setObjectName(q(name));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const auto& [suffix, arrow, step] : {std::tuple{"Up", "▲", up}, std::tuple{"Down", "▼", down}}) {
        auto* b = new QPushButton(q(arrow));
        b->setObjectName(q(name + suffix));
        b->setAutoDefault(false);
        // The arrows take no focus, so clicking one does not pull the cursor out of the box being
        // edited; the handler also sets the focus to the arrow's own box.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(22, 14);
        v->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, box, step, after] {
            // The step starts from the typed text, so a number entered just before the click is
            // the one that is raised or lowered.
            push();
            if (!step()) QApplication::beep();
            if (after) after();
            else pull();
            if (QLineEdit* e = edit(box)) e->setFocus(Qt::OtherFocusReason);
        });
    }
    return w;
}

// Brings the user to the box the model refused. pull comes first because it also applies the
// enabled and visible state, and a disabled or hidden editor cannot take the focus. A name that
// matches no line edit only refreshes the boxes.
void ModelForm::showFailed(const std::string& name) {
    pull();
    if (QLineEdit* e = edit(name)) {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
    }
}

// Builds the shared row of Save, Cancel, Help, Load and Save as for a model with a file of its
// own. The handlers keep a reference to the model, so it must live as long as the form. refresh is
// the form's way of showing the model again: plain pull where there are only boxes, a fuller
// method where lists, radio buttons or tables must follow.
QBoxLayout* ModelForm::fileButtons(FileDialogModel& model, const std::string& ext,
                                   const std::function<void()>& refresh) {
    auto* row = new QHBoxLayout;
    QPushButton* save = addButton(row, "cmdSave", "&حفظ");
    QPushButton* cancel = addButton(row, "CmdCancel", "&إلغاء الأمر");
    QPushButton* help = addButton(row, "cmdHelp", "&تعليمات");
    QPushButton* open = addButton(row, "cmdOpen", "&تحميل...");
    QPushButton* saveAs = addButton(row, "cmdSaveAs", "حفظ &باسم...");
    connect(save, &QPushButton::clicked, this, [this, &model, refresh] {
        push();
        // Only a successful save closes the form as accepted. After a refusal refresh runs before
        // showFailed, since refreshing last could change the tab or the focus that showFailed has
        // just set.
        if (model.save()) return accept();
        refresh();
        showFailed(model.failedBox);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { BasGlobal::ShowHelpTopic(this, helpTopic_, 0); });
    connect(open, &QPushButton::clicked, this, [this, &model, ext, refresh] {
        const std::string path = fileChooser()(this, false, ext, model.user.name);
        // An empty path means the chooser was cancelled. Leaving before push keeps a cancelled
        // command from touching the model.
        if (path.empty()) return;
        push();
        model.load(path);
        // The form is shown anew whether or not load succeeded, so the screen matches what the
        // model holds afterwards.
        refresh();
    });
    connect(saveAs, &QPushButton::clicked, this, [this, &model, ext, refresh] {
        const std::string path = fileChooser()(this, true, ext, model.user.name);
        if (path.empty()) return;
        push();
        if (!model.saveAs(path)) showFailed(model.failedBox);
        refresh();
    });
    return row;
}

// ---------------------------------------------------------------------------

HalfSpaceSoilForm::HalfSpaceSoilForm(QWidget* parent) : ModelForm(parent, "خواص التربة", "5_10") {
    // Lays out three tabs over one model. The labels for Es and Nue are kept in members because
    // their texts, unit or visibility change with the model; the other labels are fixed once
    // built.
    auto* top = new QVBoxLayout(this);
    tabs = new QTabWidget;
    top->addWidget(tabs);
    // Tab 0: the soil data and the main soil data.
    auto* page0 = new QWidget;
    auto* v0 = new QVBoxLayout(page0);
    auto* soilFrame = new QGroupBox(q("معطيات تقنية-أرضية:"));
    auto* g = new QGridLayout(soilFrame);
    definition = new QComboBox;
    definition->setObjectName("cmbDefiningSoilProperties");
    definition->addItems({q("خواص التربة يتم تعريفها بمعامل الانضغاط (Es (1/mv"), q("خواص التربة يتم تعريفها بمعامل المرونة E"),
                          q("خواص التربة يتم تعريفها بدليل الانضغاط Cc")});
    g->addWidget(definition, 0, 0, 1, 4);
    esText_ = label(model.lblEsCcE_Tex);
    esSymbol_ = label(model.lblEsCcE);
    esUnit_ = label(model.esUnit);
    g->addWidget(esText_, 1, 0);
    g->addWidget(esSymbol_, 1, 1);
    g->addWidget(bind(model.txtEs, 7), 1, 2);
    g->addWidget(esUnit_, 1, 3);
    // Four columns instead of addRow's three, because the symbol stands in a column of its own
    // between the text and the box. The Es and Nue rows follow the same columns by hand, since
    // their labels must be kept.
    auto row = [&](int r, const std::string& text, const std::string& sym, Box& box, const std::string& unit, int len) {
        g->addWidget(label(text), r, 0);
        g->addWidget(label(sym), r, 1);
        g->addWidget(bind(box, len), r, 2);
        g->addWidget(label(unit), r, 3);
    };
    row(2, "وحدة الحجوم للتربة", "Gam", model.txtGam, unitText(3), 100);
    row(3, "زاوية الاحتكاك الداخلي", "Fhi", model.txtFhi, "[°]", 100);
    row(4, "تماسك التربة", "c", model.txtC, unitText(0), 100);
    nueText_ = label(model.lblNue_Tex);
    nueSymbol_ = label(model.lblNue);
    g->addWidget(nueText_, 5, 0);
    g->addWidget(nueSymbol_, 5, 1);
    g->addWidget(bind(model.txtNue, 7), 5, 2);
    nueUnit_ = label("[ـ]");
    g->addWidget(nueUnit_, 5, 3);
    v0->addWidget(soilFrame);
    auto* mainFrame = new QGroupBox(q("المعطيات الرئيسية للتربة:"));
    auto* m = new QGridLayout(mainFrame);
    addRow(m, 0, "معامل خفض الهبوط Alfa <= 1", model.txtAlfa, "[ـ]", 7);
    addRow(m, 1, "عمق المياة الجوفية اسفل سطح الأرض", model.txtGw, lengthSymbol(), 10);
    v0->addWidget(mainFrame);
    tabs->addTab(page0, q("خواص التربة"));
    // Tab 1: the flexibility coefficients.
    auto* page1 = new QWidget;
    auto* v1 = new QVBoxLayout(page1);
    auto* fii = new QGroupBox(q("معامل المرونة (c(i, i:"));
    auto* lii = new QVBoxLayout(fii);
    lii->addWidget(label("معامل المرونة (c(i, i للعقدة i نتيجة لحمل مساحة موزع عند تللك النقطة يتم حسابه عند:"));
    const char* iiTexts[] = {"النقطة المميزة للمساحة المحملة، حيث يتساوى عندها الهبوط الجاسئ مع الهبوط الطيع",
                             "النقطة المتوسطة للمساحة المحملة، حيث يحدث عندها أقصى هبوط", "العقدة i"};
    // The position k in the text array is the value stored in the model's option, so reordering
    // the texts changes what a choice means. The same holds for the two groups built below in this
    // way.
    for (int k = 0; k < 3; ++k) cii_.push_back(radio(iiTexts[k], "OptCoefficientii", k)), lii->addWidget(cii_.back());
    auto* fij = new QGroupBox(q("معامل المرونة (c(i, j:"));
    auto* lij = new QVBoxLayout(fij);
    lij->addWidget(label("معامل المرونة (c(i, j للعقدة i يتم حسابه نتيجة إلى:"));
    const char* ijTexts[] = {"حمل مركز عند العقدة j", "حمل موزع عند العقدة j"};
    for (int k = 0; k < 2; ++k) cij_.push_back(radio(ijTexts[k], "OptCoefficientij", k)), lij->addWidget(cij_.back());
    auto* zr = new QGridLayout;
    addRow(zr, 0, "المسافة الفعالة بين العقدة i و j لحساب معامل المرونة (c(i,j", model.txtLimitDistance, lengthSymbol(), 7);
    v1->addWidget(fii);
    v1->addWidget(fij);
    v1->addLayout(zr);
    v1->addStretch();
    tabs->addTab(page1, q("إعدادات حساب معاملات المرونة"));
    // Tab 2: the bearing-capacity factors.
    auto* page2 = new QWidget;
    auto* v2 = new QVBoxLayout(page2);
    auto* ff = new QGroupBox(q("معاملات قدرة تحمل التربة:"));
    auto* lf = new QVBoxLayout(ff);
    lf->addWidget(label("يتم حساب معاملات قدرة تحمل التربة طبقاً إلى:"));
    const char* fTexts[] = {"المواصفات الألمانية DIN 1054", "المواصفات الأوروبية EC 7", "المواصفات المصرية ECP", "ترزاجي",
                            "ميرهوف"};
    for (int k = 0; k < 5; ++k) factors_.push_back(radio(fTexts[k], "OptFactors", k)), lf->addWidget(factors_.back());
    v2->addWidget(ff);
    v2->addStretch();
    tabs->addTab(page2, q("معاملات قدرة تحمل التربة"));
    top->addLayout(fileButtons(model, "BAU", [this] { refresh(); }));
    // toggled is also sent when refresh sets a button by code, so take runs during a refresh as
    // well; refresh is written with that in mind.
    for (auto* group : {&factors_, &cii_, &cij_})
        for (QRadioButton* r : *group) connect(r, &QRadioButton::toggled, this, [this] { take(); });
    // activated comes from the user's choice alone. refresh can therefore set the current entry
    // without running selectDefinition again.
    connect(definition, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        push();
        model.selectDefinition(i);
        refresh();
    });
    for (const auto& [box, next] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"txtEs", {"txtGam"}}, {"txtGam", {"txtFhi"}}, {"txtFhi", {"txtC"}}, {"txtC", {"txtNue", "txtAlfa"}},
             {"txtNue", {"txtAlfa"}}, {"txtAlfa", {"txtGw"}}, {"txtGw", {"cmdSave"}}})
        setEnterChain(box, next);
    refresh();
    // A newly opened form starts on the first tab, even if the model's currentTab, which refresh
    // has just applied, names another.
    tabs->setCurrentIndex(0);
}

// Copies the checked button of each group into the model. A group with nothing checked writes
// nothing, so an option of -1 survives until the user chooses. Switching from one button to
// another toggles both, and take then simply runs twice with the same outcome.
void HalfSpaceSoilForm::take() {
    for (size_t k = 0; k < factors_.size(); ++k)
        if (factors_[k]->isChecked()) model.factorsOption = static_cast<int>(k);
    for (size_t k = 0; k < cii_.size(); ++k)
        if (cii_[k]->isChecked()) model.ciiOption = static_cast<int>(k);
    for (size_t k = 0; k < cij_.size(); ++k)
        if (cij_[k]->isChecked()) model.cijOption = static_cast<int>(k);
}

// Shows the whole model: boxes, definition entry, the changing labels, the three radio groups and
// the tab.
void HalfSpaceSoilForm::refresh() {
    pull();
    definition->setCurrentIndex(model.definitionEntry);
    esText_->setText(q(model.lblEsCcE_Tex));
    esSymbol_->setText(q(model.lblEsCcE));
    esUnit_->setText(q(model.esUnit));
    nueText_->setText(q(model.lblNue_Tex));
    nueSymbol_->setText(q(model.lblNue));
    // pull hides or shows only the Nue editor; its text, symbol and unit have to follow the box by
    // hand.
    nueText_->setVisible(model.txtNue.visible);
    nueSymbol_->setVisible(model.txtNue.visible);
    nueUnit_->setVisible(model.txtNue.visible);
    auto set = [](std::vector<QRadioButton*>& group, int index) {
        for (size_t k = 0; k < group.size(); ++k) group[k]->setChecked(static_cast<int>(k) == index);
    };
    // The three options are copied before any button is set, because setChecked toggles buttons
    // and take then writes the screen's state into the model. Say the model was loaded with
    // factorsOption 3 and ciiOption 1 while the screen still shows cii 0: setting the factors runs
    // take, which puts ciiOption back to 0. The copy i still holds 1, so the next call shows and
    // restores the right choice.
    const int f = model.factorsOption, i = model.ciiOption, j = model.cijOption;
    set(factors_, f);
    set(cii_, i);
    set(cij_, j);
    tabs->setCurrentIndex(model.currentTab);
}

// ---------------------------------------------------------------------------

GroundwaterSoilForm::GroundwaterSoilForm(QWidget* parent) : ModelForm(parent, "خواص التربة", "5_8") {
    // One box and its arrows make up the form, so plain pull is enough as the refresh of the file
    // buttons.
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("المياه جوفية:"));
    auto* g = new QGridLayout(frame);
    addRow(g, 0, "عمق المياة الجوفية اسفل سطح الأرض", model.txtGw, "Gw " + lengthSymbol(), 10);
    // up returns nothing, so the comma expression supplies true and the upper arrow does not beep;
    // down reports by its own result whether it could step.
    g->addWidget(upDown("UpDownGw", "txtGw", [this] { return model.up(), true; }, [this] { return model.down(); }), 0, 3);
    top->addWidget(frame);
    top->addLayout(fileButtons(model, "BAU", [this] { pull(); }));
}

// ---------------------------------------------------------------------------

WinklerSoilForm::WinklerSoilForm(QWidget* parent) : ModelForm(parent, "خواص التربة", "5_9") {
    // Shows the borings as an editable table. Typed cells stay in the table items until takeGrid
    // copies them into the model's rows, so a command that reads or changes the rows must call
    // takeGrid first and fillGrid afterwards.
    auto* top = new QVBoxLayout(this);
    grid = new QTableWidget;
    grid->setObjectName("GrdInput");
    grid->setColumnCount(5);
    QStringList titles;
    const std::vector<std::string> t = WinklerSoilDialog::columnTitles();
    // Entry 0 of the titles is skipped. Model columns run from 1 to 5 and table columns from 0 to
    // 4, hence the shift by one wherever the two meet.
    for (size_t k = 1; k < t.size(); ++k) titles << q(t[k]);
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setMinimumHeight(60);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setMinimumWidth(760);
    top->addWidget(grid);
    auto* rowButtons = new QHBoxLayout;
    QPushButton* ins = addButton(rowButtons, "cmdInsert", "إ&دراج");
    QPushButton* copy = addButton(rowButtons, "cmdCopy", "&نسخ");
    QPushButton* del = addButton(rowButtons, "cmdDelete", "ح&ذف");
    QPushButton* fresh = addButton(rowButtons, "cmdNew", "&جديد");
    top->addLayout(rowButtons);
    auto* frame = new QGroupBox(q("المياه جوفية:"));
    auto* g = new QGridLayout(frame);
    addRow(g, 0, "عمق المياة الجوفية اسفل سطح الأرض", model.txtGw, "Gw " + lengthSymbol(), 10);
    g->addWidget(upDown("UpDownGw", "txtGw", [this] { return model.up(), true; }, [this] { return model.down(); }), 0, 3);
    top->addWidget(frame);
    // Wraps a row command between takeGrid and fillGrid. Without the first, cells typed since the
    // last fill would be lost when fillGrid rebuilds the items from the model; it also tells the
    // model which row the user stands on.
    auto command = [this](auto f) {
        return [this, f] {
            takeGrid();
            f();
            fillGrid();
        };
    };
    connect(ins, &QPushButton::clicked, this, command([this] { model.insertRow(); }));
    connect(copy, &QPushButton::clicked, this, command([this] { model.copyRow(); }));
    connect(del, &QPushButton::clicked, this, command([this] { model.deleteRow(); }));
    connect(fresh, &QPushButton::clicked, this, command([this] { model.newTable(); }));
    // The refresh given here serves Load; the handlers for Save and Save as are replaced just
    // below.
    QBoxLayout* files = fileButtons(model, "BAU", [this] { fillGrid(); });
    top->addLayout(files);
    // The table's cells go into the model before every file command.
    for (const char* name : {"cmdSave", "cmdSaveAs"}) {
        QPushButton* b = button(name);
        // The handler set by fileButtons must go, since it knows nothing of the table. If both
        // stayed connected, one click would write the file twice, first with the rows as they were
        // before takeGrid.
        disconnect(b, &QPushButton::clicked, nullptr, nullptr);
        connect(b, &QPushButton::clicked, this, [this, name] {
            takeGrid();
            push();
            bool ok = false;
            if (std::string(name) == "cmdSave") {
                ok = model.save();
            } else {
                const std::string path = fileChooser()(this, true, "BAU", model.user.name);
                if (path.empty()) return;
                ok = model.saveAs(path);
            }
            // The table is rebuilt before the refused cell is chosen, because fillGrid moves the
            // current cell to the first column of the model's current row and would undo the
            // choice.
            fillGrid();
            if (ok && std::string(name) == "cmdSave") return accept();
            // failedRow above 0 means a table cell was refused, otherwise a box. The model counts
            // from 1 and the table from 0: failedRow 2 with failedColumn 4 opens the editor in
            // cell (1, 3).
            if (!ok && model.failedRow > 0) {
                grid->setCurrentCell(model.failedRow - 1, model.failedColumn - 1);
                grid->editItem(grid->currentItem());
            } else if (!ok) {
                showFailed(model.failedBox);
            }
        });
    }
    fillGrid();
}

// Rebuilds the table from the model's rows. The table owns its items, and setItem deletes the one
// it replaces, so pointers to items must not be kept across a call. The row count is set first, as
// setItem needs the cell to exist.
void WinklerSoilForm::fillGrid() {
    pull();
    grid->setRowCount(static_cast<int>(model.rows.size()));
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 1; c <= 5; ++c)
            grid->setItem(r, c - 1, new QTableWidgetItem(q(model.rows[static_cast<size_t>(r)].cell(c))));
    grid->setCurrentCell(model.currentRow - 1, 0);
    button("cmdDelete")->setEnabled(model.deleteEnabled());
}

// Copies boxes and cells into the model. It stops at the shorter of table and rows, so it adds and
// removes no row. A cell without an item counts as an empty text.
void WinklerSoilForm::takeGrid() {
    push();
    for (int r = 0; r < grid->rowCount() && r < static_cast<int>(model.rows.size()); ++r)
        for (int c = 1; c <= 5; ++c) {
            QTableWidgetItem* it = grid->item(r, c - 1);
            model.rows[static_cast<size_t>(r)].cell(c) = it ? it->text().toStdString() : std::string();
        }
    // The table gives -1 when no cell is current; the model then keeps its earlier row instead of
    // receiving 0, which lies outside its range from 1 up.
    if (grid->currentRow() >= 0) model.currentRow = grid->currentRow() + 1;
}

// ---------------------------------------------------------------------------

SoilNetForm::SoilNetForm(QWidget* parent) : ModelForm(parent, "شبكة عناصر التربة في اتجاه ع", "") {
    // The size of the elements can be one value in a box or a list edited in a separate table. The
    // check box switches between the two, and the lambda state below keeps the labels and the
    // button in step with it.
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("العناصر في اتجاه-ع:"));
    auto* g = new QGridLayout(frame);
    constant = new QCheckBox(q("مقاس ثابت للعناصر في اتجاه-ع"));
    constant->setObjectName("chkConstantDz");
    g->addWidget(constant, 0, 0, 1, 3);
    addRow(g, 1, "عدد العناصر في اتجاة-ع", model.txtNz, "", 30);
    g->addWidget(upDown("UpDownNz", "txtNz", [this] { return model.up(), true; }, [this] { return model.down(); }), 1, 3);
    addRow(g, 2, "مقاس العنصر في اتجاه-ع", model.txtDz, "Dz " + lengthSymbol(), 30);
    setEnterChain("txtNz", {"txtDz", "cmdSave"});
    setEnterChain("txtDz", {"cmdSave"});
    // the sizes' button takes the place of the size's label while the sizes are per element
    QWidget* nzLabel = g->itemAtPosition(1, 0)->widget();
    nzLabel->setObjectName("lblNz");
    QWidget* dzLabel = g->itemAtPosition(2, 0)->widget();
    dzLabel->setObjectName("lblDz");
    auto* sizes = new QPushButton(q("مقاس العنصر في اتجاه-&ع..."));
    sizes->setObjectName("cmdElementSizeZ");
    sizes->setAutoDefault(false);
    g->addWidget(sizes, 2, 0);
    // Exactly one of the size label and the sizes button is shown, so the two never overlap in
    // their common cell. The label of the count is greyed when the sizes are given one by one.
    const auto state = [sizes, nzLabel, dzLabel](bool constant) {
        sizes->setVisible(!constant);
        dzLabel->setVisible(constant);
        nzLabel->setEnabled(constant);
    };
    top->addWidget(frame);
    top->addLayout(fileButtons(model, "DSS", [this, state] {
        pull();
        constant->setChecked(model.constantSizes);
        state(model.constantSizes);
    }));
    // clicked answers the user only, so the setChecked in the refresh above does not run
    // setConstant on values that were just loaded.
    connect(constant, &QCheckBox::clicked, this, [this, state](bool on) {
        model.setConstant(on);
        state(on);
        pull();
    });
    connect(sizes, &QPushButton::clicked, this, [this] {
        // The sizes per element in the common table input.
        ClsKalder k;
        ClsKalder::HeadGrid = "مقاس العنصر في اتجاه-ع";
        ClsKalder::HelpText = "من خلال هذه القائمة، يتم تعريف مقاس العنصر في اتجاه-ع.";
        std::vector<std::string> titles{"رقم\nن", "Dz\n" + lengthSymbol()};
        std::vector<std::vector<KalderVariant>> cells;
        // Row 0 and column 0 are left blank for the table input's own use, so the sizes begin at
        // cells[1][1]. Three sizes give four rows in cells and NoRowGrid 3.
        cells.push_back({KalderVariant(), KalderVariant()});
        for (const std::string& s : model.sizeTable()) cells.push_back({KalderVariant(), KalderVariant(s)});
        std::vector<int> types{0, 2};
        std::vector<double> maxs{0, 1e38}, mins{0, 0};
        std::vector<std::string> infos{"", "مقاس العنصر في اتجاه-ع"};
        ClsKalder::NoRowGrid = static_cast<int32_t>(model.Dz.size());
        ClsKalder::NoColGrid = 1;
        // Any result but 0 leaves the model as it was.
        if (k.ShowGridInput(titles, cells, types, maxs, mins, infos) != 0) return;
        std::vector<std::string> out;
        // The row count is read back from NoRowGrid after the dialog and bounded by the cells
        // really present. A cell may come back as text or as a number: text is kept, a number goes
        // through plainText, and a cell holding neither becomes "0".
        for (int r = 1; r <= ClsKalder::NoRowGrid && r < static_cast<int>(cells.size()); ++r)
            out.push_back(std::holds_alternative<std::string>(cells[r][1]) ? std::get<std::string>(cells[r][1])
                          : std::holds_alternative<double>(cells[r][1])
                              ? plainText(std::get<double>(cells[r][1]))
                              : std::string("0"));
        model.takeSizeTable(out);
        pull();
    });
    // Help: a pop-up text, not a help topic
    if (auto* help = findChild<QPushButton*>("cmdHelp")) {
        // Removes the help handler that fileButtons connected with this form as receiver;
        // otherwise the click would also ask for a help topic, and this form was constructed with
        // an empty one.
        help->disconnect(this);
        connect(help, &QPushButton::clicked, this, [] {
            ClsKalder::HelpText = std::string("لحساب الإزاحات، الإجهادات والانفعالات في التربة، يجب تعريف عدد ومقاس العناصر في اتجاه-ع.") +
                                  "\r" + "من أجل تفعيل خيارات مقاس العناصر" +
                                  " غير ثابتة في اتجاه ع، يجب إزالة خيار مقاس ثابت للعناصر المصاحب.";
            ClsKalder::HelpMsg("شبكة عناصر التربة في اتجاه ع");
        });
    }
    constant->setChecked(model.constantSizes);
    state(model.constantSizes);
    pull();
}

// ---------------------------------------------------------------------------

LimitDepthForm::LimitDepthForm(QWidget* parent) : ModelForm(parent, "العمق الفعال", "5_12") {
    // Combines a check list of borings, two factors and the choice of the stress point. The list
    // writes each tick straight to the model, while boxes and options go through push and pull
    // like the rest.
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("اختار الجسات التي يراد حساب العمق الفعال لها:"));
    auto* fl = new QVBoxLayout(frame);
    // the headings above the list: the boring's number, then its name
    auto* heads = new QHBoxLayout;
    QLabel* number = label("رقم الجسة");
    number->setObjectName("LblBeze");
    QLabel* name = label("عنوان الجسة");
    name->setObjectName("LblProfilNr");
    heads->addWidget(number);
    heads->addWidget(name);
    heads->addStretch();
    fl->addLayout(heads);
    profiles = new QListWidget;
    profiles->setObjectName("lstProfiles");
    fl->addWidget(profiles);
    top->addWidget(frame);
    auto* factors = new QGroupBox(q("معاملات:"));
    auto* g = new QGridLayout(factors);
    addRow(g, 0, "سمك الشريحة المضافة للعمق تكراريا", model.txtDz, "Dz " + lengthSymbol(), 7);
    addRow(g, 1, "النسبة القياسية للعمق الفعال Cs<=1, Cs>=0", model.txtCs, "Cs [ـ]", 7);
    g->addWidget(upDown("UpDownDz", "txtDz", [this] { return model.dzUp(), true; }, [this] { return model.dzDown(); }), 0, 3);
    // Both Cs steps report success, so either arrow can beep; for Dz only the lower one can.
    g->addWidget(upDown("UpDownCs", "txtCs", [this] { return model.csUp(); }, [this] { return model.csDown(); }), 1, 3);
    top->addWidget(factors);
    auto* opts = new QGroupBox(q("حساب الإجهاد اعتمادا على:"));
    auto* o = new QGridLayout(opts);
    const char* texts[] = {"الإجهاد اسفل النقطة المميزة", "الإجهاد اسفل مركز البلاطة", "الإجهاد اسفل النقطة:"};
    for (int k = 0; k < 3; ++k) {
        options.push_back(radio(texts[k], "optStressPoint", k));
        o->addWidget(options.back(), k, 0, 1, 3);
        // The model decides what a choice does to the boxes; pull then shows their new text and
        // state. clicked is not sent by setChecked, so refresh can mark the option without
        // choosing it again.
        connect(options.back(), &QRadioButton::clicked, this, [this, k] {
            push();
            model.chooseOption(k);
            pull();
        });
    }
    addRow(o, 3, "س", model.txtX, lengthSymbol(), 7);
    addRow(o, 4, "ص", model.txtY, lengthSymbol(), 7);
    setEnterChain("txtDz", {"txtCs"});
    setEnterChain("txtCs", {"cmdSave"});
    setEnterChain("txtXStressPoint", {"txtYStressPoint"});
    setEnterChain("txtYStressPoint", {"cmdSave"});
    top->addWidget(opts);
    top->addLayout(fileButtons(model, "LDH", [this] { refresh(); }));
    // The item's row is the index into profileChecked, which holds because refresh adds the items
    // in the order of ProfileName. The bound covers a list that is longer than the stored ticks.
    connect(profiles, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        const int i = profiles->row(it);
        if (i >= 0 && i < static_cast<int>(model.profileChecked.size()))
            model.profileChecked[static_cast<size_t>(i)] = it->checkState() == Qt::Checked;
    });
    refresh();
}

// Rebuilds the list and marks the option from the model. Run it after anything that replaces the
// model's content, such as a load.
void LimitDepthForm::refresh() {
    pull();
    // The list's signals are held back until the method ends, so rebuilding it cannot reach the
    // handler that writes ticks into the model.
    const QSignalBlocker quiet(profiles);
    profiles->clear();
    for (size_t i = 0; i < model.ProfileName.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        // From the tenth item on, two spaces fewer follow the number to make up for its second
        // digit: " 9" style entries pad with 22 spaces and 10 and above with 20, so the names
        // start at roughly the same place.
        auto* it = new QListWidgetItem(q("   " + number + std::string(i + 1 < 10 ? 22 : 20, ' ') + model.ProfileName[i]));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // A profile without a stored tick is shown unticked, so profileChecked may be shorter than
        // ProfileName.
        it->setCheckState(i < model.profileChecked.size() && model.profileChecked[i] ? Qt::Checked : Qt::Unchecked);
        profiles->addItem(it);
    }
    profiles->setEnabled(model.profileListEnabled);
    for (int k = 0; k < 3; ++k) {
        options[static_cast<size_t>(k)]->setEnabled(model.optionEnabled[k]);
        options[static_cast<size_t>(k)]->setChecked(model.option == k);
    }
}

// ---------------------------------------------------------------------------

NeighbourForm::NeighbourForm(QWidget* parent) : ModelForm(parent, "الأساسات المجاورة", "5_17") {
    // Lists the neighbouring foundations by file name. The table is read-only and the form binds
    // no boxes, so nothing has to be copied from the screen before a command except the current
    // row. It builds its own buttons, as they stand in a column and include the row commands.
    auto* top = new QHBoxLayout(this);
    grid = new QTableWidget;
    grid->setObjectName("GrdInput");
    grid->setColumnCount(1);
    grid->setHorizontalHeaderLabels({q("اسم ملف\nالأساس المجاور")});
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setColumnWidth(0, 260);
    grid->setMinimumWidth(320);
    top->addWidget(grid);
    auto* buttons = new QVBoxLayout;
    top->addLayout(buttons);
    QPushButton* save = addButton(buttons, "cmdSave", "&حفظ");
    QPushButton* cancel = addButton(buttons, "CmdCancel", "&إلغاء الأمر");
    QPushButton* help = addButton(buttons, "cmdHelp", "&تعليمات");
    QPushButton* ins = addButton(buttons, "cmdInsert", "إ&ضافة أساس مجاور...");
    QPushButton* del = addButton(buttons, "cmdDelete", "&حذف أساس مجاور");
    QPushButton* fresh = addButton(buttons, "cmdNew", "&جديد");
    QPushButton* read = addButton(buttons, "cmdRead", "&تحميل...");
    QPushButton* saveAs = addButton(buttons, "cmdSaveAs", "حفظ &باسم...");
    buttons->addStretch();
    // Passes the selected row to the model, counted from 1. With no selection currentRow is -1 and
    // the model gets 0, which fillGrid below reads as no row.
    auto current = [this] { model.currentRow = grid->currentRow() + 1; };
    connect(save, &QPushButton::clicked, this, [this] {
        if (model.save()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { BasGlobal::ShowHelpTopic(this, helpTopic_, 0); });
    connect(ins, &QPushButton::clicked, this, [this, current] {
        const std::string path = fileChooser()(this, false, "PO1", GLOBAL::Proda);
        if (path.empty()) return;
        // The row is passed on only after a file was chosen, so cancelling changes nothing in the
        // model.
        current();
        model.insert(path);
        fillGrid();
    });
    connect(del, &QPushButton::clicked, this, [this, current] {
        current();
        model.deleteRow();
        fillGrid();
    });
    connect(fresh, &QPushButton::clicked, this, [this] {
        model.newList();
        fillGrid();
    });
    connect(read, &QPushButton::clicked, this, [this] {
        const std::string path = fileChooser()(this, false, "PP1", model.user.name);
        // The table is refilled only when load succeeds; after a cancel or a refused file it stays
        // as it is.
        if (!path.empty() && model.load(path)) fillGrid();
    });
    connect(saveAs, &QPushButton::clicked, this, [this] {
        const std::string path = fileChooser()(this, true, "PP1", model.user.name);
        if (!path.empty()) model.saveAs(path);
    });
    fillGrid();
}

// Shows the names again after each change and selects the model's row. Row 0 stands for none and
// must not be turned into table row -1.
void NeighbourForm::fillGrid() {
    grid->setRowCount(static_cast<int>(model.names.size()));
    for (int r = 0; r < grid->rowCount(); ++r) grid->setItem(r, 0, new QTableWidgetItem(q(model.names[static_cast<size_t>(r)])));
    if (model.currentRow > 0) grid->setCurrentCell(model.currentRow - 1, 0);
    button("cmdDelete")->setEnabled(model.deleteEnabled());
}

// ---------------------------------------------------------------------------

ReinforcementForm::ReinforcementForm(QWidget* parent) : ModelForm(parent, "التسليح (التصميم لعزوم الانحناء)", "5_14") {
    // The design code rules the rest of this form: it decides the captions, the number of grades
    // and the symbols. Handlers that change code or grade therefore end in refresh rather than
    // pull.
    setObjectName("frmRft");
    auto* top = new QVBoxLayout(this);
    auto* codeFrame = new QGroupBox(q("مواصفات التصميم:"));
    auto* cl = new QHBoxLayout(codeFrame);
    code = new QComboBox;
    code->setObjectName("cmbDesignCode");
    for (const char* c : ReinforcementDialog::kCodeCaptions) code->addItem(c);
    cl->addWidget(code);
    top->addWidget(codeFrame);
    auto* grades = new QHBoxLayout;
    auto* cf = new QGroupBox(q("رتبة الخرسانة"));
    auto* cg = new QGridLayout(cf);
    for (int k = 0; k <= 9; ++k) {
        concrete.push_back(radio(k == 0 ? "مخصص" : "", "optConcreteGrade", k));
        cg->addWidget(concrete.back(), k / 2, k % 2);
        connect(concrete.back(), &QRadioButton::clicked, this, [this, k] {
            if (filling_) return;
            push();
            model.chooseConcrete(k);
            refresh();
        });
    }
    fckText_ = label("");
    fckText_->setObjectName("lblFck");
    fcSymbol_ = label("");
    fcSymbol_->setObjectName("lblfc");
    cg->addWidget(fckText_, 5, 0, 1, 2);
    auto* fr = new QHBoxLayout;
    fr->addWidget(fcSymbol_);
    fr->addWidget(bind(model.txtFck, 10));
    // refresh is passed as the final step because a new strength can affect the chosen grade and
    // its description, which pull would not show.
    fr->addWidget(upDown("UpDnFck", "txtFck", [this] { return model.fckUp(), true; }, [this] { return model.fckDown(); },
                         [this] { refresh(); }));
    fr->addWidget(label(unitText(8)));
    // The unit label was the last item added to the row, so it is found at count() - 1; adding
    // another widget in between would name the wrong one.
    fr->itemAt(fr->count() - 1)->widget()->setObjectName("lblfckUnit");
    cg->addLayout(fr, 6, 0, 1, 2);
    auto* sf = new QGroupBox(q("رتبة حديد التسليح"));
    auto* sg = new QGridLayout(sf);
    for (int k = 0; k <= 5; ++k) {
        steel.push_back(radio(k == 0 ? "مخصص" : "", "optSteelGrade", k));
        sg->addWidget(steel.back(), k / 2, k % 2);
        connect(steel.back(), &QRadioButton::clicked, this, [this, k] {
            if (filling_) return;
            push();
            model.chooseSteel(k);
            refresh();
        });
    }
    fykText_ = label("");
    fykText_->setObjectName("lblFyk");
    fySymbol_ = label("");
    fySymbol_->setObjectName("lblfy");
    sg->addWidget(fykText_, 3, 0, 1, 2);
    auto* sr = new QHBoxLayout;
    sr->addWidget(fySymbol_);
    sr->addWidget(bind(model.txtFyk, 10));
    sr->addWidget(upDown("UpDnFyk", "txtFyk", [this] { return model.fykUp(), true; }, [this] { return model.fykDown(); },
                         [this] { refresh(); }));
    sr->addWidget(label(unitText(8)));
    sr->itemAt(sr->count() - 1)->widget()->setObjectName("lblfykUnit");
    sg->addLayout(sr, 4, 0, 1, 2);
    grades->addWidget(cf);
    grades->addWidget(sf);
    top->addLayout(grades);
    auto* cover = new QGroupBox(q("الغطاء الخرساني + 1\\2 قطر حديد التسليح:"));
    auto* cv = new QGridLayout(cover);
    const std::string l2 = length2Symbol();
    // the direction, the box, and the cover's symbol with its unit in a label of its own
    const struct {
        const char* direction;
        const char* directionName;
        const char* symbol;
        Box* box;
    } covers[] = {{"اتجاة-س علوي", "lbld1x", "d1x ", &model.Txtd1x}, {"اتجاة-س سفلي", "lbld2x", "d2x ", &model.Txtd2x},
                  {"اتجاة-ص علوي", "lbld1y", "d1y ", &model.Txtd1y}, {"اتجاة-ص سفلي", "lbld2y", "d2y ", &model.Txtd2y}};
    for (int r = 0; r < 4; ++r) {
        addRow(cv, r, covers[r].direction, *covers[r].box, covers[r].symbol + l2, 32);
        if (QLayoutItem* d = cv->itemAtPosition(r, 0); d && d->widget()) d->widget()->setObjectName(covers[r].directionName);
        if (QLayoutItem* u = cv->itemAtPosition(r, 2); u && u->widget())
            u->widget()->setObjectName(QString("Label%1").arg(r + 1));
        // The pointer is copied out of the local array because the arrow handlers outlive the
        // constructor; it points into the model, not into the array.
        Box* box = covers[r].box;
        // Dropping three letters turns a box named "Txtd1x" into "UpDownd1x", whose arrows are
        // then "UpDownd1xUp" and "UpDownd1xDown".
        cv->addWidget(upDown("UpDown" + box->name().substr(3), box->name(), [this, box] { return model.coverUp(*box), true; },
                             [this, box] { return model.coverDown(*box); }),
                      r, 3);
    }
    top->addWidget(cover);
    top->addLayout(fileButtons(model, "P23", [this] { refresh(); }));
    connect(code, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        push();
        model.chooseCode(i);
        refresh();
    });
    // Typing a strength takes the free value.
    for (const auto& [box, which] : {std::pair{"txtFck", 0}, std::pair{"txtFyk", 1}})
        connect(edit(box), &QLineEdit::textEdited, this, [this, choice = which] {
            // A typed strength no longer belongs to a listed grade, so the choice becomes 0 and
            // the free button is marked. chooseConcrete and chooseSteel are not called, so the
            // text being typed is left alone.
            if (choice == 0) model.concreteChoice = 0;
            else model.steelChoice = 0;
            filling_ = true;
            (choice == 0 ? concrete : steel)[0]->setChecked(true);
            filling_ = false;
        });
    refresh();
    // Enter leads from the code to the steel strength, the concrete strength, the four covers and
    // then Save.
    for (const auto& [box, next] : std::vector<std::pair<const char*, const char*>>{
             {"cmbDesignCode", "txtFyk"}, {"txtFyk", "txtFck"}, {"txtFck", "Txtd1x"}, {"Txtd1x", "Txtd2x"},
             {"Txtd2x", "Txtd1y"}, {"Txtd1y", "Txtd2y"}, {"Txtd2y", "cmdSave"}})
        setEnterChain(box, {next});
}

// Shows the model's code, grades and strengths. filling_ is set for the whole run, so the grade
// handlers ignore whatever the filling itself may set off.
void ReinforcementForm::refresh() {
    filling_ = true;
    pull();
    code->setCurrentIndex(model.codeIndex);
    const std::vector<std::string> cc = model.concreteCaptions(), sc = model.steelCaptions();
    // Caption k - 1 belongs to button k, since button 0 has no caption from the model. With five
    // captions buttons 1 to 5 are shown and 6 to 9 hidden, which fits codes with fewer grades into
    // the same set of buttons.
    for (size_t k = 1; k < concrete.size(); ++k) {
        concrete[k]->setVisible(k <= cc.size());
        if (k <= cc.size()) concrete[k]->setText(q(cc[k - 1]));
    }
    for (size_t k = 1; k < steel.size(); ++k) {
        steel[k]->setVisible(k <= sc.size());
        if (k <= sc.size()) steel[k]->setText(q(sc[k - 1]));
    }
    // Qt refuses to uncheck the checked button of an exclusive group. Exclusiveness is switched
    // off around each change so that every button can take exactly the state the model gives,
    // including none checked.
    for (size_t k = 0; k < concrete.size(); ++k) concrete[k]->setAutoExclusive(false), concrete[k]->setChecked(static_cast<int>(k) == model.concreteChoice), concrete[k]->setAutoExclusive(true);
    for (size_t k = 0; k < steel.size(); ++k) steel[k]->setAutoExclusive(false), steel[k]->setChecked(static_cast<int>(k) == model.steelChoice), steel[k]->setAutoExclusive(true);
    fckText_->setText(q(model.concreteDescription()));
    fykText_->setText(q(model.steelDescription()));
    fcSymbol_->setText(q(model.concreteSymbol()));
    fySymbol_->setText(q(model.steelSymbol()));
    filling_ = false;
}

// ---------------------------------------------------------------------------

DesignParametersForm::DesignParametersForm(QWidget* parent) : ModelForm(parent, "ثوابت مواصفات التصميم", "7_4") {
    // Four tabs hold the factors of one design code each and the fifth the minimum reinforcement.
    // The rows are generated from model.fields: the field's tab and the name of its box decide the
    // frame it lands in.
    setObjectName("frmMainRftCode");
    auto* top = new QVBoxLayout(this);
    tabs = new QTabWidget;
    top->addWidget(tabs);
    const char* tabNames[] = {"EC 2", "DIN 1045", "ACI", "ECP", "أدنى تسليح"};
    std::vector<QGridLayout*> grids;
    for (const char* t : tabNames) {
        auto* page = new QWidget;
        auto* g = new QGridLayout(page);
        g->setRowStretch(20, 1);
        grids.push_back(g);
        tabs->addTab(page, q(t));
    }
    const char* byCodeTexts[] = {"طبقا للمواصفات الأوربية xi_lim=0,35 for <=C 40/50, xi_lim=0.45 for >=C 35/45) EC 2)",
                                 "نسبة عمق محور التعادل طبقا للمواصفات الألمانية Chi=0.8) DIN 1045)",
                                 "معامل ايجاد عمق مكعب الضغط طبقا للمواصفات الأمريكية Beta1<=0.85, 0.65<=Beta1 ACI",
                                 "نسبة عمق محور التعادل طبقا للمواصفات الأمريكية Rmax=0.75) ACI)",
                                 "نسبة عمق محور التعادل طبقا للمواصفات المصرية Beta=2/3) ECP)"};
    const char* enteredTexts[] = {"نسبة عمق محور التعادل طبقا لتعريف المستخدم",
                                  "نسبة عمق محور التعادل طبقا لتعريف المستخدم",
                                  "معامل ايجاد عمق مكعب الضغط طبقا لتعريف المستخدم",
                                  "نسبة عمق محور التعادل طبقا لتعريف المستخدم",
                                  "نسبة عمق محور التعادل طبقا لتعريف المستخدم"};
    // The index k ties everything together: byCodeTexts[k], enteredTexts[k], the two buttons and
    // model.flags[k] all belong to the box byCodeBox[k]. Change the order in one place and the
    // others must follow.
    const char* byCodeBox[] = {"txtXi", "txtChi", "txtBeta1ACI", "txtRmaxACI", "txtRmaxECP"};
    // the rows of the two entered limits carry their symbols; the others their field's title
    const std::map<std::string, std::string> rowLabels{{"txtRmaxACI", "Rmax"}, {"txtRmaxECP", "Beta"}};
    // each code's boxes in their frames: safety factors, factors, the depth of the
    // compression zone; the minimum reinforcement in one frame for tension, one for compression
    enum Frame { Safety, Factors, Xi, MinAsT, MinAsC };
    // Sorts a box into its frame by the start of its name: "txtGamma_sEC2" goes to Safety,
    // "txtBeta1ACI" to Factors, "txtRohC2" to MinAsC. A name that matches no test falls to Xi, so
    // a new field needs a fitting name or a new test here.
    auto frameOf = [](const std::string& name) {
        auto starts = [&name](const char* p) { return name.rfind(p, 0) == 0; };
        if (starts("txtGamma") || name == "txtPhi") return Safety;
        if (starts("txtAlfa") || starts("txtBeta1")) return Factors;
        if (name == "txtRohT" || name == "txtAsT") return MinAsT;
        if (starts("txtRohC") || name == "txtAsC") return MinAsC;
        return Xi;
    };
    // A slot starts with a null grid and row 0; addFrame supplies the grid, and each row placed in
    // it moves the counter on.
    std::map<std::pair<size_t, int>, std::pair<QGridLayout*, int>> frames;  // (tab, frame): grid, next row
    auto addFrame = [&](size_t tab, int frame, const std::string& caption, const QString& name) {
        auto& slot = frames[{tab, frame}];
        auto* box = new QGroupBox(q(caption));
        box->setObjectName(name);
        slot.first = new QGridLayout(box);
        // On the code tabs the frame's enum value is its grid line, so Safety, Factors and Xi
        // stand below one another. On the last tab tension and compression stand side by side.
        if (tab == 4) grids[tab]->addWidget(box, 0, frame == MinAsT ? 0 : 1);
        else grids[tab]->addWidget(box, frame, 0, 1, 3);
    };
    for (size_t tab = 0; tab < 4; ++tab) {
        addFrame(tab, Safety, tab == 1 ? "معامل الأمان:" : "معاملات الأمان الجزئية:",
                 QString("fraSafetyfactors%1").arg(tab));
        addFrame(tab, Factors, "معاملات:", QString("fraFactors%1").arg(tab));
        addFrame(tab, Xi, "حدود عمق منطقة الضغط:", QString("fraXi%1").arg(tab));
    }
    addFrame(4, MinAsT, "أدنى تسليح شد", "fraMinAsT");
    addFrame(4, MinAsC, "أدنى تسليح ضغط", "fraMinAsC");
    for (auto& f : model.fields) {
        // The slot must have been made by addFrame. operator[] would quietly create a missing one
        // with a null grid, for example for a field on tab 4 whose name falls to Xi, and the row
        // could not be placed.
        auto& slot = frames[{static_cast<size_t>(f.tab), frameOf(f.box.name())}];
        QGridLayout* g = slot.first;
        int& r = slot.second;
        for (size_t k = 0; k < 5; ++k)
            if (f.box.name() == byCodeBox[k]) {
                // by flag number: the boxes come in field order, the flags in the file's order
                byCode[k] = radio(byCodeTexts[k], "optByCode", static_cast<int>(k));
                g->addWidget(byCode[k], r++, 0, 1, 3);
                entered[k] = radio(enteredTexts[k], "optEntered", static_cast<int>(k));
                g->addWidget(entered[k], r++, 0, 1, 3);
                // Every pair gets a group of its own, so choosing between code value and entered
                // value in one pair leaves the other radio buttons in the form alone.
                auto* group = new QButtonGroup(this);
                group->addButton(byCode[k]);
                group->addButton(entered[k]);
                // One handler covers both buttons, because checking the entered button unchecks
                // this one and sends toggled(false). It also runs when refresh checks a button,
                // and its push then copies the editors into the model.
                connect(byCode[k], &QRadioButton::toggled, this, [this, k](bool on) {
                    push();
                    model.flags[k] = on;
                    model.updateEnabled();
                    pull();
                });
            }
        const auto own = rowLabels.find(f.box.name());
        addRow(g, r++, own != rowLabels.end() ? own->second : f.title, f.box, f.area ? unitText(7) : "", 10);
    }
    const std::string tTexts[] = {"(1)أدنى تسليح شد min As_t = roh_t * Ac", "(2)أدنى تسليح شد min As_t " + unitText(7),
                                  "أدنى تسليح شد يساوي أيهما أكبر من (1) أو (2) min As_t"};
    const std::string cTexts[] = {"(1)أدنى تسليح ضغط min As_c = roh_c1 * Ac", "(2)أدنى تسليح ضغط min As_c = roh_c2 * As_t",
                                  "أدنى تسليح ضغط min As_c " + unitText(7),
                                  "أدنى تسليح ضغط يساوي أيهما أكبر من (1) أو (2) أو (3) min As_c"};
    auto* tg = new QButtonGroup(this);
    auto* cgp = new QButtonGroup(this);
    QGridLayout* tGrid = frames[{4, MinAsT}].first;
    QGridLayout* cGrid = frames[{4, MinAsC}].first;
    for (int k = 0; k < 3; ++k) {
        asT.push_back(radio(tTexts[k], "optAsT", k));
        tg->addButton(asT.back());
        tGrid->addWidget(asT.back(), 10 + k, 0, 1, 3);
        connect(asT.back(), &QRadioButton::clicked, this, [this, k] {
            push();
            model.asTOption = k;
            model.updateEnabled();
            pull();
        });
    }
    for (int k = 0; k < 4; ++k) {
        asC.push_back(radio(cTexts[k], "optAsC", k));
        cgp->addButton(asC.back());
        cGrid->addWidget(asC.back(), 10 + k, 0, 1, 3);
        connect(asC.back(), &QRadioButton::clicked, this, [this, k] {
            push();
            model.asCOption = k;
            model.updateEnabled();
            pull();
        });
    }
    auto* row = new QHBoxLayout;
    QPushButton* save = addButton(row, "cmdSave", "&حفظ");
    QPushButton* cancel = addButton(row, "CmdCancel", "&إلغاء الأمر");
    QPushButton* standard = addButton(row, "cmdStandardparameter", "&Default parameters");
    QPushButton* help = addButton(row, "cmdHelp", "&تعليمات");
    top->addLayout(row);
    connect(save, &QPushButton::clicked, this, [this] {
        push();
        if (model.save()) return accept();
        // The tab is changed first so that the refused box is on the visible page when showFailed
        // gives it the focus.
        tabs->setCurrentIndex(model.currentTab);
        showFailed(model.failedBox);
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The values come from the model, so nothing is pushed first; refresh then replaces the texts
    // on the screen.
    connect(standard, &QPushButton::clicked, this, [this] {
        model.setStandardParameters();
        refresh();
    });
    connect(help, &QPushButton::clicked, this, [this] { BasGlobal::ShowHelpTopic(this, helpTopic_, 0); });
    // Enter follows each code's boxes, then its entered limit, then Save.
    const std::vector<std::vector<std::string>> chains{
        {"txtGammaEC2", "txtGamma_sEC2"},          {"txtGamma_sEC2", "txtGamma_cEC2"},
        {"txtGamma_cEC2", "txtAlfaEC2"},           {"txtAlfaEC2", "txtAlfaREC2"},
        {"txtAlfaREC2", "txtXi"},                  {"txtXi"},
        {"txtChi"},                                {"txtRmaxACI"},
        {"txtRmaxECP"},                            {"txtAsC"},
        {"txtGamma_DIN1045", "txtAlfa_DIN1045"},   {"txtAlfa_DIN1045", "txtChi"},
        {"txtGammaACI", "txtPhi"},                 {"txtPhi", "txtAlfaACI"},
        {"txtAlfaACI", "txtBeta1ACI", "txtRmaxACI"}, {"txtBeta1ACI", "txtRmaxACI"},
        {"txtGammaECP", "txtGamma_sECP"},          {"txtGamma_sECP", "txtGamma_cECP"},
        {"txtGamma_cECP", "txtAlfaECP"},           {"txtAlfaECP", "txtBeta1ECP"},
        {"txtBeta1ECP", "txtRmaxECP"},             {"txtRohT", "txtAsT", "txtRohC1", "txtRohC2", "txtAsC"},
        {"txtAsT", "txtRohC1", "txtRohC2", "txtAsC"}, {"txtRohC1", "txtRohC2", "txtAsC"},
        {"txtRohC2", "txtAsC"}};
    // The first name is the box itself, the rest its targets, with Save added as the last resort.
    // {"txtXi"} thus leads straight to cmdSave, while txtAlfaACI tries txtBeta1ACI, then
    // txtRmaxACI, then cmdSave, passing over boxes that are disabled.
    for (const auto& c : chains) {
        std::vector<std::string> targets(c.begin() + 1, c.end());
        targets.push_back("cmdSave");
        setEnterChain(c.front(), targets);
    }
    refresh();
}

// Shows boxes, flags and the two minimum-reinforcement options. The first pull must come before
// the buttons are set: checking one may send toggled, whose handler pushes the editors into the
// model, and stale texts there would overwrite values just set by the standard parameters. The
// last pull shows the enabled states that those handlers have updated.
void DesignParametersForm::refresh() {
    pull();
    for (size_t k = 0; k < byCode.size(); ++k) (model.flags[k] ? byCode[k] : entered[k])->setChecked(true);
    asT[static_cast<size_t>(model.asTOption)]->setChecked(true);
    asC[static_cast<size_t>(model.asCOption)]->setChecked(true);
    pull();
}

// Esc runs Standard values; the close box and Cancel still close without writing.
void DesignParametersForm::keyPressEvent(QKeyEvent* event) {
    // Esc is caught before the base class sees it, since QDialog would close the form on that key.
    // With a modifier held it takes the usual path.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (QPushButton* standard = button("cmdStandardparameter")) standard->click();
        return;
    }
    ModelForm::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

TemperatureForm::TemperatureForm(QWidget* parent) : ModelForm(parent, "معطيات التغير في درجة الحرارة", "5_18") {
    // Two boxes and the shared file buttons, with Save as the form's default button.
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("تحديد فرق درجات الحرارة"));
    auto* g = new QGridLayout(frame);
    addRow(g, 0, "فرق درجات الحرارة   Td", model.txtDT, temperatureSymbol(), 30);
    addRow(g, 1, "معامل التمدد الحراري لمادة البلاطة   Alfa", model.txtAlfaT, model.alphaUnit(), 30);
    top->addWidget(frame);
    top->addLayout(fileButtons(model, "PT1", [this] { pull(); }));
    // ModelForm::keyPressEvent looks for a default button, so in this form Enter in a box moves
    // the focus and then saves.
    button("cmdSave")->setDefault(true);
}

DescriptionForm::DescriptionForm(QWidget* parent) : ModelForm(parent, "توصيف المشروع", "5_2") {
    // The date can be typed freely or picked from a calendar. The text in txtDatum is what the
    // model keeps; the picker writes into it and follows it where the text can be read as a date.
    setObjectName("frmAuftrag");
    auto* top = new QVBoxLayout(this);
    auto* frame = new QGroupBox(q("توصيف المشروع: "));
    auto* g = new QGridLayout(frame);
    addRow(g, 0, "العنوان", model.txtAuftr, "", 100)->setMinimumWidth(360);
    addRow(g, 1, "التاريخ", model.txtDatum, "", 100);
    addRow(g, 2, "المشروع", model.txtProj, "", 100);
    setEnterChain("txtAuftr", {"txtDatum"});
    setEnterChain("txtDatum", {"txtProj"});
    setEnterChain("txtProj", {"cmdSave"});
    // bind sets the editors up for numbers, left to right. These hold Arabic text, so the
    // direction is turned back for the boxes bound so far.
    for (auto& [box, e] : bound_) e->setLayoutDirection(Qt::RightToLeft), e->setAlignment(Qt::AlignRight);
    picker = new QDateEdit(frame);
    picker->setObjectName("DTPicker1");
    picker->setCalendarPopup(true);
    // Today's date is set before the handler below is connected, so opening the form does not
    // write it into the description.
    picker->setDate(QDate::currentDate());
    g->addWidget(picker, 1, 2);
    connect(picker, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // syncing_ is set while syncPicker moves the picker. Without this test a date read from
        // the text would be written back in the picker's format and alter what the file held.
        if (syncing_) return;
        model.txtDatum.setText(plat::longDateText(d.year(), d.month(), d.day()));
        pull();
    });
    syncPicker();
    top->addWidget(frame);
    top->addLayout(fileButtons(model, "AUF", [this] {
        pull();
        syncPicker();
    }));
}

// Moves the picker to the date in the text box, if it can be read. A text that is not three words,
// has an unknown month name or names an impossible day such as 31 أبريل leaves picker and text
// untouched. For the sample below the name is found at m = 0, so the month is 1 and the picker
// goes to the first day of 2026.
void DescriptionForm::syncPicker() {
    // "1 يناير 2026": day, month's name, year
    static const char* const months[12] = {"يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                           "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    // simplified trims the ends and reduces runs of spaces to one, so extra spaces do not add
    // empty parts to the count.
    const QStringList parts = q(model.txtDatum.text()).simplified().split(' ');
    if (parts.size() != 3) return;
    bool dayOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk), year = parts[2].toInt(&yearOk);
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (parts[1] == q(months[m])) month = m + 1;
    const QDate date(year, month, day);
    if (!dayOk || !yearOk || month == 0 || !date.isValid()) return;
    syncing_ = true;
    picker->setDate(date);
    syncing_ = false;
}

// ---------------------------------------------------------------------------

bool showDataDialog(const std::string& key, QWidget* parent) {
    // Entry point for the dialogs; true means the form closed as accepted, and an unknown key
    // gives false without showing anything. The key "soil" is resolved first by the calculation
    // method: 4 opens the groundwater form, 3 the borings, any other number the half-space form.
    std::string k = key;
    if (k == "soil") {
        const int m = GLOBAL::MethodNo;
        k = m == 4 ? "groundwater" : m == 3 ? "borings" : "halfspace";
    }
    auto run = [](QDialog& d) { return d.exec() == QDialog::Accepted; };
    auto open = [&](auto* form) {
        // The form was made with new and may have a parent, so the owner deletes it as soon as
        // exec returns instead of leaving it with the parent until that is destroyed.
        std::unique_ptr<QDialog> owner(form);
        return run(*form);
    };
    if (k == "halfspace") return open(new HalfSpaceSoilForm(parent));
    if (k == "groundwater") return open(new GroundwaterSoilForm(parent));
    if (k == "borings") return open(new WinklerSoilForm(parent));
    if (k == "soilnet") return open(new SoilNetForm(parent));
    if (k == "limitdepth") {
        LimitDepthForm f(parent);
        // The constructor has already read the project, so opened can be tested before exec;
        // without borings the form is not shown and the call returns false.
        return f.model.opened && run(f);
    }
    if (k == "neighbours") return open(new NeighbourForm(parent));
    if (k == "reinforcement") return open(new ReinforcementForm(parent));
    if (k == "rftparameters") return open(new DesignParametersForm(parent));
    if (k == "temperature") return open(new TemperatureForm(parent));
    if (k == "description") return open(new DescriptionForm(parent));
    if (k == "boundary" || k == "openings") {
        OpeningForm f(k == "boundary", parent);
        // The result is also left in ClsKalder::chooseControl, so for these two keys the shared
        // flag and the return value agree.
        ClsKalder::chooseControl = run(f);
        return ClsKalder::chooseControl;
    }
    return false;
}

}  // namespace dedialogs
