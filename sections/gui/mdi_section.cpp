/*
 * Shows sections through a project's results as one recorded page in a Qt main window, and lets
 * the user open, combine, zoom, format, print and export them. A menu or bar click arrives as a
 * string key in command(), which runs the registered handler, reports an exception and refreshes
 * the enabled items. Handlers change the shared state and redraw through DrawGraphic or
 * DrawSections, where runSections records a new metafile; FrmSections replays that metafile
 * through the page rectangle held in view. The global ClsKalder::chooseControl says whether a
 * dialog's choice was taken, and DrawGraphic does nothing while it is false. A section run that
 * draws nothing is undone by putting back a copy of state taken beforehand.
 */
#include "sections/gui/mdi_section.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

#include "analysis/drawing/vorna_graphic_class.h"
#include "analysis/services/vorna_class.h"
#include "common/core/settings_saves.h"
#include "common/chart/cls_draw_chart.h"
#include "common/core/cls_inerface_setting.h"
#include "common/core/cls_kalder.h"
#include "common/core/user_error_detail.h"
#include "common/core/value_box.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/dialogs/common_dialog.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/instan_graphic.h"
#include "common/drawing/page_print.h"
#include "common/drawing/print_file.h"
#include "common/drawing/setting_class.h"
#include "common/ui/interface_layout.h"
#include "common/ui/table_keys.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/line_edit_input.h"
#include "common/ui/program_bars.h"
#include "common/ui/recent_files.h"
#include "files/archive/project_archive.h"
#include "files/codecs/dialog_data_files.h"
#include "platform/automation/auto_value.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"
#include "section_range/core/cls_section_lib.h"
#include "sections/core/section_project.h"

namespace sections {

namespace {

// Style bits for the Arabic message boxes: text at the right edge and read from right to left.
// They are combined with an icon or button flag at each call.
constexpr int kStyle = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
QString q(const std::string& s) { return QString::fromStdString(s); }

// What went wrong, in the user's words and naming the file concerned.
std::string messageOf(const std::exception& e) {
    // Only a VbError carries a file path, so the dynamic type decides; the text of other
    // exceptions is taken from what().
    if (auto* v = dynamic_cast<const plat::VbError*>(&e)) {
        std::string t = ClsKalderText::UserErrorDetail(*v);
        // The path goes in front only when the detail text does not already contain it, so a file
        // is not named twice in one message.
        if (!v->path().empty() && t.find(v->path()) == std::string::npos) t = "خطأ بالملف '" + v->path() + "': " + t;
        return t;
    }
    return e.what();
}

// Takes the base exception type so that the catch blocks of the window can hand over whatever they
// caught. SaveTBar also passes it on as the callback for collected failures.
void report(const std::exception& e) { plat::msgBox(messageOf(e), kStyle | plat::vbCritical, MDISection::kTitle); }

// One row of the menu table that buildMenus turns into a menu entry. A parent's row must stand
// before the rows of its children, because the parent is looked up by key among the entries
// already made.
struct MenuItem {
    // Doubles as the command name: a click is translated back to this key and run through the
    // command table, so it must match the key used in registerCommands.
    const char* key;
    const char* parent;  // "MENUBAR" for a top menu
    int icon;            // index into the icon strip, -1 none
    const char* shortcut;
    const char* caption;  // "-" a separator
};

// The menu tree in the order it is built.
const MenuItem kItems[] = {
    {"mnuFile", "MENUBAR", -1, "", "&ملف"},
    {"mnuOpen", "mnuFile", 0, "Ctrl+O", "&فتح..."},
    {"mnuManyProjects", "mnuFile", 1, "", "&جمع بين مشاريع متعددة..."},
    {"MnuWMFFile", "mnuFile", 2, "", "ت&صدير ملف-رسومي تعريف للنوافذ..."},
    {"mnuFileDash", "mnuFile", -1, "", "-"},
    {"mnuPrintGraphic", "mnuFile", 3, "Ctrl+P", "&طباعة..."},
    {"mnuPrintInstall", "mnuFile", 4, "", "إ&عداد الصفحة..."},
    {"MnuExportDash", "mnuFile", -1, "", "-"},
    {"MnuExportExcel", "mnuFile", 5, "", "تصدير إلى &Excel"},
    {"MnuExportValues", "mnuFile", -1, "", "تصدير ال&قيم..."},
    {"MnuRecentFile(0)", "mnuFile", -1, "", "-"},
    {"MnuRecentFile(1)", "mnuFile", -1, "", " "},
    {"MnuRecentFile(2)", "mnuFile", -1, "", " "},
    {"MnuRecentFile(3)", "mnuFile", -1, "", " "},
    {"MnuRecentFile(4)", "mnuFile", -1, "", " "},
    {"mnuFileDash2", "mnuFile", -1, "", "-"},
    {"mnuFileExit", "mnuFile", 6, "Ctrl+Q", "إن&هاء"},
    {"MnuVeiw", "MENUBAR", -1, "", "&عرض"},
    {"MnuStatusBar", "MnuVeiw", -1, "", "شريط المعلوما&ت"},
    {"MnuVeiwDash1", "MnuVeiw", -1, "", "-"},
    {"mnu_Toolbar", "MnuVeiw", -1, "", "&أشر&طة الأدوات"},
    {"MnuVeiwToolBar(0)", "mnu_Toolbar", -1, "", "&ملف"},
    {"MnuVeiwToolBar(1)", "mnu_Toolbar", -1, "", "&قطاعات"},
    {"MnuVeiwToolBar(2)", "mnu_Toolbar", -1, "", "&خيارات"},
    {"MnuVeiwToolBar(3)", "mnu_Toolbar", -1, "", "ت&هيئة"},
    {"MnuVeiwToolBar(4)", "mnu_Toolbar", -1, "", "&إطار"},
    {"MnuVeiwToolBar(5)", "mnu_Toolbar", -1, "", "&تعليمات"},
    {"MnuVeiwDashRestToolBar", "mnu_Toolbar", -1, "", "-"},
    {"mnuResetToolbar", "mnu_Toolbar", -1, "", "إعاد&ة تعيين شريط الأدوات"},
    {"mnuGraphic", "MENUBAR", -1, "", "&قطاعات"},
    {"mnuSections(0)", "mnuGraphic", 7, "", "قطاع في اتجاه-&س..."},
    {"mnuSections(1)", "mnuGraphic", 8, "", "&أقصى/ أدنى قيم في اتجاه-س..."},
    {"mnuSections(2)", "mnuGraphic", 9, "", "&تراكب في اتجاه-س..."},
    {"mnuSections(3)", "mnuGraphic", -1, "", "-"},
    {"mnuSections(4)", "mnuGraphic", 10, "", "قطاع في اتجاه-&ص..."},
    {"mnuSections(5)", "mnuGraphic", 11, "", "أ&قصى/ أدنى قيم في اتجاه-ص..."},
    {"mnuSections(6)", "mnuGraphic", 12, "", "ترا&كب في اتجاه-ص..."},
    {"mnuSections(7)", "mnuGraphic", -1, "", "-"},
    {"mnuSections(8)", "mnuGraphic", 13, "", "قطاع &اعتباطي..."},
    {"Mnuoption", "MENUBAR", -1, "", "&خيارات"},
    {"mnuPlotParameter", "Mnuoption", 14, "", "إعدادات ال&رسم..."},
    {"Mnudashoption1", "Mnuoption", -1, "", "-"},
    {"mnuScale", "Mnuoption", 15, "", "م&قياس الرسم..."},
    {"mnuAchsen", "Mnuoption", 16, "", "&محاور..."},
    {"mnuTitle", "Mnuoption", 17, "", "&عنوان..."},
    {"MnuPageNo", "Mnuoption", 18, "", "رقم الصفح&ة..."},
    {"MnuDashCopy", "Mnuoption", -1, "", "-"},
    {"MnuCopyWMF", "Mnuoption", 19, "Ctrl+C", "&نسخ"},
    {"mnuFormat", "MENUBAR", -1, "", "ت&هيئة"},
    {"MnuLineFormat", "mnuFormat", 20, "", "&تهيئة الخطوط..."},
    {"mnuOrdinate", "mnuFormat", 21, "", "أق&صى بعد..."},
    {"MnudashFormat", "mnuFormat", -1, "", "-"},
    {"mnuFontFormat", "mnuFormat", 22, "", "&خط..."},
    {"mnuLegendeFormat", "mnuFormat", 23, "", "&مفتاح..."},
    {"MnuWindow", "MENUBAR", -1, "", "&إطار"},
    {"MnuZoomIn", "MnuWindow", 24, "", "ت&صغير"},
    {"MnuZoomAus", "MnuWindow", 25, "", "ت&كبير"},
    {"MnuZoomWindow", "MnuWindow", 26, "", "تكبير في إ&طار..."},
    {"MnuZoom", "MnuWindow", 26, "", "&تخصيص %..."},
    {"MnudashWindow", "MnuWindow", -1, "", "-"},
    {"mnuRedraw", "MnuWindow", 27, "", "كامل ال&صفحة"},
    {"mnuHelp", "MENUBAR", -1, "", "&تعليمات"},
    {"mnuHelpContents", "mnuHelp", 28, "", "&محتويات..."},
    {"mnuShortDescription", "mnuHelp", 29, "", "&وصف مختصر لبرنامج VORNA..."},
    {"mnuNewVersion", "mnuHelp", 30, "", "&الجديد في VORNA..."},
    {"mnuHelpDash", "mnuHelp", -1, "", "-"},
    {"mnuAbout", "mnuHelp", 31, "", "&حول VORNA-قطاعات..."},
};

// The menus with a bar, in bar order.
const char* const kBarKeys[6] = {"mnuFile", "mnuGraphic", "Mnuoption", "mnuFormat", "MnuWindow", "mnuHelp"};


// A small settings form: fields by label in frames; OK, Save (when given),
// Cancel and Help. run() returns 0 when nothing was taken, 1 after OK or
// after a Save (the form stays open after Save).
class SettingsForm : public QDialog {
public:
    // Builds the button row and an empty first form only. The caller then adds fields with frame,
    // table, number and check, and finally calls run().
    SettingsForm(QWidget* parent, const std::string& title, const std::string& helpTopic,
                 std::function<void()> save = {})
        : QDialog(parent), save_(std::move(save)) {
        setWindowTitle(q(title));
        setLayoutDirection(Qt::RightToLeft);
        // The question mark of the title bar is removed, since help is reached through the form's
        // own button with its topic.
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
        auto* v = new QVBoxLayout(this);
        body_ = new QVBoxLayout;
        v->addLayout(body_);
        form_ = new QFormLayout;
        body_->addLayout(form_);
        auto* b = new QDialogButtonBox(this);
        QPushButton* ok = b->addButton("&نعم", QDialogButtonBox::AcceptRole);
        ok->setObjectName("cmdOK");
        ok->setDefault(true);
        // An empty std::function means that the caller has nothing to save, and the form then gets
        // no Save button.
        if (save_) {
            QPushButton* saveButton = b->addButton("&حفظ", QDialogButtonBox::ApplyRole);
            saveButton->setObjectName("cmdSave");
            connect(saveButton, &QPushButton::clicked, this, [this] {
                // Save passes the same checks as OK, so a box that OK would refuse is not stored
                // either.
                if (!valid()) return;
                save_();
                saved_ = true;
                // mnuLegend and mnuPlotPar set this flag again from confirmed() once run()
                // returns, so a Save followed by Cancel does not redraw the page.
                ClsKalder::chooseControl = true;
            });
        }
        b->addButton("&إلغاء الأمر", QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
        QPushButton* help = b->addButton("&تعليمات", QDialogButtonBox::HelpRole);
        help->setObjectName("cmdHelp");
        connect(help, &QPushButton::clicked, this, [this, helpTopic] { ClsKalderUi::ShowHelp(this, helpTopic); });
        // OK goes through finish() instead of accept(), because a failed check has to leave the
        // dialog open.
        connect(b, &QDialogButtonBox::accepted, this, [this] { finish(1); });
        connect(b, &QDialogButtonBox::rejected, this, [this] { reject(); });
        v->addWidget(b);
    }
    // Later fields go into a frame with this caption.
    void frame(const std::string& caption) {
        auto* box = new QGroupBox(q(caption), this);
        // form_ now points to the layout of the new box, so number() and check() add their rows to
        // the frame opened last.
        form_ = new QFormLayout(box);
        body_->addWidget(box);
    }
    // A frame holding a table of fields: rows by label, columns by heading.
    void table(const std::string& caption, const std::string& corner, const std::vector<std::string>& columns) {
        auto* box = new QGroupBox(q(caption), this);
        grid_ = new QGridLayout(box);
        // Row 0 and column 0 hold the headings, which is why cell() counts its rows and columns
        // from 1.
        grid_->addWidget(new QLabel(q(corner), box), 0, 0);
        for (size_t c = 0; c < columns.size(); ++c) grid_->addWidget(new QLabel(q(columns[c]), box), 0, static_cast<int>(c) + 1);
        body_->addWidget(box);
    }
    // A box of a stored value shown in the unit factor times the stored one
    // with the format; left as shown it gives the stored value back exactly.
    QLineEdit* valueBox(double stored, double factor, const std::string& fmt, int maxLength = 10) {
        // The displayed text is made once and remembered below; later comparisons are with this
        // text and not with the number behind it.
        const std::string text = BasUnits::FormatValue(stored * factor, fmt);
        auto* e = new QLineEdit(q(text), this);
        e->setLayoutDirection(Qt::LeftToRight);
        // setMaxLength cuts a text that is too long, and a cut text would count as edited. A value
        // formatted to 12 characters therefore raises a limit of 10 to 12.
        e->setMaxLength(std::max(maxLength, static_cast<int>(e->text().size())));
        // Stored value, factor and shown text are kept per box, so that stored() and untouched()
        // can tell an edit from rounding in the display.
        values_[e] = kalder::ValueBox::of(stored, factor, text);
        edits_.push_back(e);
        return e;
    }
    // The value of a box in the stored unit: the stored one when untouched.
    double stored(QLineEdit* e) const {
        const auto it = values_.find(e);
        // A box that did not come from valueBox has no entry here, and its text is read as it
        // stands.
        if (it == values_.end()) return value(e);
        kalder::ValueBox b = it->second;
        b.text = e->text().toStdString();
        // Example: 1.2345 shown with factor 100 as 123.5 gives back 1.2345 while untouched, not
        // 1.235. After typing 124 the result is 124 / 100 = 1.24.
        return b.edited() ? value(e) / b.factor : b.stored;
    }
    // True only for a box from valueBox whose trimmed text still equals the text first shown.
    // valid() skips such boxes, so a stored value outside the range of a check does not block OK.
    bool untouched(QLineEdit* e) const {
        const auto it = values_.find(e);
        return it != values_.end() && e->text().trimmed().toStdString() == it->second.shown;
    }
    // Needs a preceding table(), which creates grid_. The box comes from valueBox, so its value is
    // read back with stored().
    QLineEdit* cell(int row, int column, const std::string& rowLabel, double stored, double factor,
                    const std::string& fmt) {
        // The row label is added together with the first column only, otherwise it would be placed
        // once per column.
        if (column == 1) grid_->addWidget(new QLabel(q(rowLabel), this), row, 0);
        QLineEdit* e = valueBox(stored, factor, fmt);
        // The names count the boxes row by row from 0 for a table of two columns: row 2, column 1
        // gives (2 - 1) * 2 + 1 - 1 = 2.
        e->setObjectName(QString("txtLegende(%1)").arg((row - 1) * 2 + column - 1));
        auto* box = new QHBoxLayout;
        box->addWidget(e);
        // Step 1 and floor 1 in the displayed unit: the down arrow acts only while the value is
        // above 1, and it stays silent otherwise.
        box->addWidget(upDown(e, QString("UpDnLegende(%1)").arg((row - 1) * 2 + column - 1), 1, 1, false, false));
        grid_->addLayout(box, row, column);
        return e;
    }
    QLineEdit* number(const std::string& label, double stored, double factor, const std::string& fmt,
                      const std::string& unit = {}, int maxLength = 10) {
        QLineEdit* e = valueBox(stored, factor, fmt, maxLength);
        if (unit.empty()) {
            form_->addRow(q(label), e);
        } else {
            auto* row = new QHBoxLayout;
            row->addWidget(e);
            row->addWidget(new QLabel(q(unit), this));
            form_->addRow(q(label), row);
        }
        return e;
    }
    // The box is judged by the common input check, in the order the checks are
    // added, before the plain number check of the other boxes.
    void checkInput(QLineEdit* e, InputTypeMode mode, double max, double min, const std::string& description) {
        // The limits are handed over as maximum and then minimum, the order that Check and
        // InputType use. Swapping them at a call compiles without a warning, because both are
        // double.
        checks_.push_back({e, mode, max, min, description});
    }
    // An up-down control beside a box: up adds step, down takes it away while
    // the value stays above floor, else the down arrow does nothing (beeps).
    QWidget* upDown(QLineEdit* e, const QString& name, double step, double floor, bool whole, bool beep,
                    std::function<void()> after = {}) {
        auto* w = new QWidget(this);
        w->setObjectName(name);
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        auto* up = new QToolButton(w);
        up->setObjectName(name + "Up");
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(w);
        down->setObjectName(name + "Down");
        down->setArrowType(Qt::DownArrow);
        l->addWidget(up);
        l->addWidget(down);
        // Reads the box at each click, so typed text is the starting point of the next step. With
        // whole set, the integer conversion is used and the result of a step is a whole number.
        auto number = [e, whole] {
            const double v = ClsKalder::CSngPrivate(KalderVariant(e->text().toStdString()));
            return whole ? static_cast<double>(ClsKalder::CIntPrivate(KalderVariant(e->text().toStdString()))) : v;
        };
        auto text = [](double v) { return q(ClsKalder::NumberText(v)); };
        // Everything is captured by value, because the connection lives on after upDown() has
        // returned and its parameters are gone.
        connect(up, &QToolButton::clicked, this, [=] {
            e->setText(text(number() + step));
            e->setFocus();
            if (after) after();
        });
        connect(down, &QToolButton::clicked, this, [=] {
            const double v = number();
            // The value before the step is tested. With step 10 and floor 10, 20 goes down to 10,
            // and the next click at 10 changes nothing.
            if (v > floor) e->setText(text(v - step));
            else if (beep) QApplication::beep();
            e->setFocus();
            // The optional callback also runs when the value did not change; mnuScale uses it to
            // select the custom scale.
            if (after) after();
        });
        return w;
    }
    QCheckBox* check(const std::string& label, bool value) {
        auto* c = new QCheckBox(q(label), this);
        c->setChecked(value);
        form_->addRow(c);
        return c;
    }
    // Reads a number typed with a decimal point or a decimal comma, so 2,5 is 2.5. Text that is no
    // number gives 0, and therefore valid() has to pass before the result is used.
    static double value(QLineEdit* e) {
        QString t = e->text().trimmed();
        t.replace(',', '.');
        return t.toDouble();
    }
    int run() {
        // exec() blocks until the form closes, so the hook is queued first and runs inside the
        // form's own event loop.
        if (MDISection::DialogOnShow)
            QMetaObject::invokeMethod(this, [this] { MDISection::DialogOnShow(*this); }, Qt::QueuedConnection);
        exec();
        // A Save followed by Cancel also gives 1. A caller that must know whether OK closed the
        // form asks confirmed() instead.
        return outcome_ != 0 || saved_ ? 1 : 0;
    }
    // Runs the pre-check, then the range checks in the order they were added, then the plain
    // number test for the remaining boxes, then the post-check. The first failure ends it, so the
    // user sees one message at a time.
    bool valid() {
        if (precheck_ && !precheck_()) return false;
        for (const Check& c : checks_) {
            if (untouched(c.edit)) continue;  // the stored value stands
            LineEditInput in(c.edit);
            // InputType returns true when it refuses the input, the opposite sense of this method.
            if (ClsKalder::InputType(in, c.mode, c.max, c.min, c.description)) return false;
        }
        for (QLineEdit* e : edits_) {
            if (untouched(e)) continue;
            // A box with a range check has been judged by the loop above and is not tested a
            // second time.
            if (std::any_of(checks_.begin(), checks_.end(), [e](const Check& c) { return c.edit == e; })) continue;
            QString t = e->text().trimmed();
            t.replace(',', '.');
            bool ok = false;
            t.toDouble(&ok);
            if (!ok) {
                plat::msgBox("'" + e->text().toStdString() + "' ليس قيمة عددية.", kStyle | plat::vbExclamation,
                             windowTitle().toStdString());
                e->setFocus();
                e->selectAll();
                return false;
            }
        }
        // Without a post-check the form is accepted here.
        return !postcheck_ || postcheck_();
    }
    // OK closed the form (Cancel or the close box: false, even after a Save).
    bool confirmed() const { return outcome_ != 0; }
    // While a check fails, outcome_ stays 0 and the dialog stays open; accept() is reached only
    // with values that passed.
    void finish(int outcome) {
        if (!valid()) return;
        outcome_ = outcome;
        accept();
    }
    // One range check on one box, with the description that InputType is given for its message.
    struct Check {
        QLineEdit* edit;
        InputTypeMode mode;
        double max, min;
        std::string description;
    };
    std::vector<Check> checks_;
    // Asked before the common checks; false keeps the form open.
    std::function<bool()> precheck_;
    // Asked after them, on the values they passed; false keeps the form open.
    std::function<bool()> postcheck_;
    // The boxes that valid() tests for being a number. mnuScale adds its own box here by hand;
    // that box has no entry in values_ and so never counts as untouched.
    std::vector<QLineEdit*> edits_;
    std::map<QLineEdit*, kalder::ValueBox> values_;
    std::function<void()> save_;
    // Set by Save and not reset afterwards, so run() reports 1 even when the user then cancels.
    bool saved_ = false;
    // Holds the frames from top to bottom; mnuScale inserts its own frame at the top through it.
    QVBoxLayout* body_ = nullptr;
    // The grid of the table opened last; null until table() is called.
    QGridLayout* grid_ = nullptr;

private:
    // The layout that receives the next row, replaced by each call of frame().
    QFormLayout* form_;
    // Stays 0 until OK has passed the checks; confirmed() and run() read it.
    int outcome_ = 0;
};

}  // namespace

// Takes the user's saved line, ordinate and font settings into st, item by item. An entry that
// fails its range test leaves the value st already holds.
void readDrawingSettings(SectionSettings& st) {
    // Only the files the user saved: without them the program's own defaults stay.
    const auto saved = [](const char* name) { return plat::fileExists(plat::settingsFileForRead(name)); };
    // One try covers the three files: a damaged file is reported and the files after it are not
    // read, but values taken before the error stay in st.
    try {
        if (saved("lineform.sec")) {
            // Index 0 is unused in these arrays: a length of 20 holds items 1 to 19.
            std::vector<int32_t> colour(20, 0), style(20, 0), colourNet, styleNet;
            std::vector<float> width(20, 0.0f), widthNet;
            section_range::ClsSectionLib().ReadSection_Line_Init_Values(colour, style, width, colourNet, styleNet, widthNet);
            // A line is taken only with a width of at least 0 and a style of at least 1. The zeros
            // the arrays start with fail the style test, so an item that was not filled changes
            // nothing.
            for (size_t i = 1; i < 20; ++i)
                if (width[i] >= 0 && style[i] >= 1) st.lines[i] = LineSetting{colour[i], style[i], width[i]};
            // Net items 1 to 3 go to lines[20] to lines[22], the same places from which
            // sectionCommand takes the net pens for its preview.
            for (size_t i = 1; i < 4 && i < widthNet.size(); ++i)
                if (widthNet[i] >= 0 && styleNet[i] >= 1) st.lines[19 + i] = LineSetting{colourNet[i], styleNet[i], widthNet[i]};
        }
        SettingClass settings;
        if (saved("ordinate.sec")) {
            std::vector<float> v(3, 0.0f);
            settings.ReadOrdinateSetting(v);
            // A size that is not above 0 counts as not given, and the present one stays.
            if (v[1] > 0) st.OrdinateMarker = v[1];
            if (v[2] > 0) st.OrdinateAxis = v[2];
        }
        if (saved("font.sec")) {
            std::vector<std::string> face(6);
            std::vector<float> size(6, 0.0f);
            std::vector<int32_t> esc(6, 0), weight(6, 0), colour(6, 0);
            std::vector<bool> italic(6, false), underline(6, false), strike(6, false);
            settings.ReadFontSetting(face, size, esc, weight, italic, underline, strike, colour);
            // An item without a size is skipped whole. An empty face keeps the present face, and a
            // weight that is not above 0 becomes 400, the normal weight.
            for (size_t i = 1; i <= 5; ++i)
                if (size[i] > 0)
                    st.fonts[i] = FontItem{face[i].empty() ? st.fonts[i].face : face[i], size[i], colour[i],
                                           weight[i] > 0 ? weight[i] : 400, italic[i], underline[i], strike[i]};
        }
    } catch (const std::exception& e) {
        report(e);
    }
}

// ---------------------------------------------------------------- drawing window

FrmSections::FrmSections(MDISection& main, QWidget* parent) : QWidget(parent), main_(main) {
    // The window keeps a reference to main_ and no page of its own: the metafile, the view and the
    // commands belong to the main window, which must outlive it.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(300, 200);
}

// Replays the recorded metafile into an image of the window's size. Zooming and scrolling only
// change the view and replay the page; they do not calculate the section again.
QImage FrmSections::render() const {
    // expandedTo keeps the image at least 1 by 1 pixel, because nothing can be painted on an image
    // of size zero.
    QImage img(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    const int32_t mf = main_.state.MetafileHandle;
    if (!mf) return img;
    const gdi::HDC dc = gdi::CreateImageDC(&img);
    const PageView& v = main_.view;
    // Isotropic mapping uses one scale for both axes, so the page is not distorted. GDI expects
    // the window extent before the viewport extent in this mode, as it fits the viewport to the
    // window's proportions.
    gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
    gdi::SetWindowExtEx(dc, std::max(1, v.extX), std::max(1, v.extY));
    // A 5 pixel offset and 25 pixels less in each direction leave an edge around the page.
    // pixelAt, logicalAt and mouseMoveEvent repeat the same 5 and 25, so the numbers must be
    // changed together.
    gdi::SetViewportExtEx(dc, std::max(1, width() - 25), std::max(1, height() - 25));
    gdi::SetViewportOrgEx(dc, 5, 5);
    gdi::SetWindowOrgEx(dc, v.orgX, v.orgY);
    gdi::PlayMetaFile(dc, mf);
    // Drawing is flushed and the device context deleted before the image is returned, because the
    // context draws into this local image.
    gdi::GdiFlush(dc);
    gdi::DeleteDC(dc);
    return img;
}

void FrmSections::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The page is replayed on each paint, so update() is enough to show a changed view.
    p.drawImage(0, 0, render());
    if (const auto band = rubberBand()) {
        // The rubber band: a solid black line of one pixel over the page.
        p.setPen(QPen(Qt::black, 0, Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(*band);
    }
    // Every change of the view ends in update(), so following it here keeps the scroll bars right
    // for zooming, dragging and scrolling alike.
    main_.syncScrollBars();
}

std::optional<QRect> FrmSections::rubberBand() const {
    if (!banding_) return std::nullopt;
    // Normalized, so that a band drawn upwards or to the left still has its corners in order.
    return QRect(dragFrom_, dragTo_).normalized();
}

// The inverse of logicalAt. In a window of 1025 by 725 pixels with a view of 2000 by 1000 units, s
// is min(1000 / 2000, 700 / 1000) = 0.5, and a point 400 units right of the origin lands at pixel
// 5 + 200 = 205.
QPoint FrmSections::pixelAt(const QPointF& l) const {
    const PageView& v = main_.view;
    const double s = std::min((width() - 25) / static_cast<double>(std::max(1, v.extX)),
                              (height() - 25) / static_cast<double>(std::max(1, v.extY)));
    return QPoint(static_cast<int>(std::lround(5 + (l.x() - v.orgX) * s)), static_cast<int>(std::lround(5 + (l.y() - v.orgY) * s)));
}

// The click is converted to page units first, since pageDoubleClick finds the field by its place
// on the page, whatever the zoom.
void FrmSections::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) main_.pageDoubleClick(logicalAt(e->pos()));
}

// 0.8 is the inverse of 1.25, so one notch forward and one back return to the same view apart from
// rounding to whole units.
void FrmSections::wheelEvent(QWheelEvent* e) { main_.zoom(e->angleDelta().y() > 0 ? 1.25 : 0.8); }

// Turns a pixel into page units with the smaller of the two axis scales, as the isotropic mapping
// in render() does.
QPointF FrmSections::logicalAt(const QPoint& p) const {
    const PageView& v = main_.view;
    const double s = std::min((width() - 25) / static_cast<double>(std::max(1, v.extX)),
                              (height() - 25) / static_cast<double>(std::max(1, v.extY)));
    // s is not positive when the window is no larger than the 25 pixel edge. The origin is
    // returned instead of dividing by zero.
    if (s <= 0) return QPointF(v.orgX, v.orgY);
    return QPointF(v.orgX + (p.x() - 5) / s, v.orgY + (p.y() - 5) / s);
}

void FrmSections::mousePressEvent(QMouseEvent* e) {
    // Both ends start at the pressed point, so a band is empty until the mouse moves.
    dragFrom_ = dragTo_ = e->pos();
    // In zoom-window mode either button starts the rubber band.
    banding_ = zoomWindowMode && main_.state.MetafileHandle;
    // Plain dragging needs the left button; in band mode the button does not matter.
    dragging_ = e->button() == Qt::LeftButton || banding_;
}

void FrmSections::mouseMoveEvent(QMouseEvent* e) {
    // The band has priority over scrolling: while it is open, the movement changes only its free
    // corner.
    if (banding_) {
        dragTo_ = e->pos();
        update();
        return;
    }
    if (!dragging_ || !main_.state.MetafileHandle || zoomWindowMode) return;
    // Dragging scrolls the page: pixels to logical units of the isotropic view.
    PageView& v = main_.view;
    const double s = std::min((width() - 25) / static_cast<double>(std::max(1, v.extX)),
                              (height() - 25) / static_cast<double>(std::max(1, v.extY)));
    // Without a positive scale the division below has no meaning.
    if (s <= 0) return;
    const QPoint d = e->pos() - dragFrom_;
    // The origin moves against the mouse, so the page follows the pointer: at a scale of 0.5, 10
    // pixels to the right take 20 units from orgX.
    v.orgX -= static_cast<int32_t>(std::lround(d.x() / s));
    v.orgY -= static_cast<int32_t>(std::lround(d.y() / s));
    // The start point moves along, so the next event adds only the new distance and not the whole
    // path again.
    dragFrom_ = e->pos();
    update();
}

void FrmSections::mouseReleaseEvent(QMouseEvent* e) {
    if (banding_) {
        // Either button ends the rubber band; no popup for its release.
        banding_ = dragging_ = false;
        // The zoom window is good for one use: mode, cursor and menu tick are all reset here, and
        // the command has to be chosen again for another.
        zoomWindowMode = false;
        setCursor(Qt::ArrowCursor);
        main_.setItemChecked("MnuZoomWindow", false);
        update();
        // dragFrom_ still holds the pressed corner; together with the release point it gives the
        // rectangle to enlarge.
        main_.zoomToPixels(QRect(dragFrom_, e->pos()).normalized());
        return;
    }
    // The popup opens on release of the right button. Global coordinates are passed on and
    // converted to the main window's there.
    if (e->button() == Qt::RightButton && !zoomWindowMode) {
        main_.showPopup(e->globalPosition().toPoint());
        return;
    }
    dragging_ = false;
}

// ---------------------------------------------------------------- main window

MDISection::MDISection(QWidget* parent) : QMainWindow(parent) {
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(q(kTitle + " - [" + "بدون عنوان" + "]"));
    // The drawing window with its scroll bars along the right and bottom edges.
    auto* holder = new QWidget(this);
    // The main window runs from right to left, and a grid inheriting that would be mirrored, with
    // the vertical bar on the left.
    holder->setLayoutDirection(Qt::LeftToRight);
    auto* grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    frmSections = new FrmSections(*this, holder);
    VSbgrh = new QScrollBar(Qt::Vertical, holder);
    HSbgrh = new QScrollBar(Qt::Horizontal, holder);
    for (QScrollBar* b : {VSbgrh, HSbgrh}) {
        // Positions are thousandths of the page size counted from the page's start, as scrollTo
        // and syncScrollBars use them. Negative values allow for a view that begins before the
        // page.
        b->setRange(-1000, 1000);
        b->setSingleStep(10);
        b->setPageStep(50);
        b->setValue(0);
    }
    VSbgrh->setObjectName("VSbgrh");
    HSbgrh->setObjectName("HSbgrh");
    connect(VSbgrh, &QScrollBar::valueChanged, this, [this](int p) { scrollTo(Qt::Vertical, p); });
    connect(HSbgrh, &QScrollBar::valueChanged, this, [this](int p) { scrollTo(Qt::Horizontal, p); });
    grid->addWidget(frmSections, 0, 0);
    grid->addWidget(VSbgrh, 0, 1);
    grid->addWidget(HSbgrh, 1, 0);
    setCentralWidget(holder);
    StBGraphic = statusBar();
    // The order matters from here on: ProgramBars is given both menus, so buildMenus and
    // buildProgramBar must have created them before it is made.
    registerCommands();
    buildMenus();
    buildProgramBar();
    bars_ = new ProgramBars(this, m_cMenu, m_cPrograms,
                            {kTitle, FormIndex::MDISectionForm,
                             {kBarKeys[0], kBarKeys[1], kBarKeys[2], kBarKeys[3], kBarKeys[4], kBarKeys[5]},
                             {"File Bar", "Graphic Bar", "Option Bar", "Format Bar", "Window Bar", "Help Bar"},
                             {-1, -1, 2, 3, 2, 3},
                             "شريط القوائم",
                             "برامج VORNA",
                             "MnuVeiwToolBar(",
                             // The File bar carries the commands with an icon, not the recent files.
                             {{"mnuOpen", "mnuManyProjects", "MnuWMFFile", "mnuPrintGraphic", "mnuPrintInstall",
                               "MnuExportExcel", "mnuFileExit"}},
                             nullptr,
                             4});
    // Works on the recent-file entries of the finished menu, so it is created after buildMenus.
    recent_ = std::make_unique<RecentFileItems>(*m_cMenu, kTitle);
    CmbZoom = new QComboBox(this);
    CmbZoom->setObjectName("CmbZoom");
    for (const char* z : {"50", "75", "100", "125", "150", "175"}) CmbZoom->addItem(z);
    CmbZoom->setEditable(true);
    // A typed percentage is applied but not added to the list of presets.
    CmbZoom->setInsertPolicy(QComboBox::NoInsert);
    CmbZoom->setCurrentText("100");
    // There is no page yet; updateMenus enables the box once a page exists.
    CmbZoom->setEnabled(false);
    CmbZoom->setFixedWidth(70);
    // activated is sent for a choice by the user only. setCurrentText in showZoomPercent does not
    // send it, so applying a zoom does not call itself again.
    connect(CmbZoom, qOverload<int>(&QComboBox::activated), this, [this](int) { ApplyZoomPercent(); });
    // Enter applies any typed percentage and goes no further.
    connect(CmbZoom->lineEdit(), &QLineEdit::returnPressed, this, [this] { ApplyZoomPercent(); });
    // A failure with the bars or the saved settings is reported, and the window still opens.
    try {
        bars_->CreateToolbars(StartMode);
        // The zoom box stands in the Window bar in place of the custom zoom item.
        bars_->commandBar(4)->PlaceControlInButton("MnuZoom", CmbZoom);
        // Bar 4 is the Window bar, counting kBarKeys from 0.
        bars_->commandBar(4)->setButtonControlFlag("MnuZoom", true);
        bars_->ReadToolbarVisibility();
        // The saved text may be a word or a number. 0, False and false hide the status bar;
        // everything else, the default True included, shows it.
        const std::string v = ClsKalder::GetPrivateSettingText(kTitle, "Settings", "Status Bar", "True");
        setItemChecked("MnuStatusBar", v != "0" && v != "False" && v != "false");
        StBGraphic->setVisible(itemChecked("MnuStatusBar"));
        recent_->load();
    } catch (const std::exception& e) {
        report(e);
    }
    // The default size comes first, so that the settings read below have the last word.
    resize(1100, 750);
    try {
        ClsInerfaceSettingUi::GetFormSetting(*this, kTitle, "Settings");
    } catch (const std::exception& e) {
        report(e);
    }
    // Brings the menu items into the state for no project and no page; it needs the zoom box and
    // the menu to exist.
    updateMenus();
}

MDISection::~MDISection() {
    // The zoom box outlives this part of the window: it calls back no more.
    if (CmbZoom) {
        CmbZoom->disconnect(this);
        if (CmbZoom->lineEdit()) CmbZoom->lineEdit()->disconnect(this);
    }
    // closeEvent sets the handle to 0 after releasing the page, so a page is not deleted twice
    // when the window was closed before.
    if (state.MetafileHandle) gdi::DeleteMetaFile(state.MetafileHandle);
    state.MetafileHandle = 0;
}

// Creates the menu bar from kItems and sends its clicks to command().
void MDISection::buildMenus() {
    m_cMenu = new KalTBar::Menu(this);
    m_cMenu->setMenuOwnerWindow(this);
    m_cMenu->setMenuPictureFile(QCoreApplication::applicationDirPath() + "/1616section.bmp");
    // Maps each key to the index that AddMenuItem returned, since children refer to their parent
    // by index.
    std::map<std::string, int> parents;
    parents["MENUBAR"] = m_cMenu->AddMenuItem("MENUBAR", nullptr, 0, -1, {}, "شريط القوائم");
    for (const MenuItem& it : kItems) {
        // parents.at throws for a parent that has not been added yet, so a row in the wrong order
        // fails at start and does not produce a misplaced item.
        const int at = m_cMenu->AddMenuItem(q(it.key), nullptr, parents.at(it.parent), it.icon, q(it.shortcut), q(it.caption));
        parents[it.key] = at;
    }
    // Entry 0 is the separator above the recent files and is hidden with them, otherwise a lone
    // line would remain.
    for (int n = 0; n <= 4; ++n) m_cMenu->SetMenuItemVisible(q("MnuRecentFile(" + std::to_string(n) + ")"), false);
    // The menu reports an index; the key is looked up again because the command table knows only
    // keys.
    connect(m_cMenu, &KalTBar::Menu::Click, this, [this](int index) { command(m_cMenu->MenuItemKey(index).toStdString()); });
}

// Gives nullptr for an unknown key. updateMenus uses the result without a test, so each key it
// names must stand in kItems.
QAction* MDISection::action(const std::string& key) const {
    const int i = m_cMenu ? m_cMenu->MenuItemIndex(q(key)) : 0;
    return i > 0 ? m_cMenu->entryAction(i) : nullptr;
}

bool MDISection::itemChecked(const std::string& key) const {
    const int i = m_cMenu->MenuItemIndex(q(key));
    return i > 0 && m_cMenu->MenuItemChecked(i);
}

// An unknown key is ignored without a message.
void MDISection::setItemChecked(const std::string& key, bool checked) {
    if (const int i = m_cMenu->MenuItemIndex(q(key)); i > 0) m_cMenu->SetMenuItemChecked(i, checked);
}

QToolBar* MDISection::programBar() const { return bars_->programBar()->hWnd(); }

// Enables the items that make sense now: some need an open project, others a drawn page. command()
// calls it after each command, and so do the methods that open, draw or combine.
void MDISection::updateMenus() {
    const bool project = hasProject(), page = state.MetafileHandle != 0;
    // The title and the scale belong to the project: set before a drawing, the first drawing takes them.
    for (const char* k : {"mnuGraphic", "mnuManyProjects", "mnuSections(0)", "mnuSections(1)", "mnuSections(4)", "mnuSections(5)",
                          "mnuSections(8)", "mnuScale", "mnuTitle"})
        action(k)->setEnabled(project);
    // The overlays only with one project.
    for (const char* k : {"mnuSections(2)", "mnuSections(6)"})
        action(k)->setEnabled(project && state.cases.ProjectCount == 1);
    for (const char* k : {"MnuWMFFile", "MnuExportValues", "MnuExportExcel", "mnuPrintGraphic", "MnuZoomIn", "MnuZoomAus",
                          "MnuZoom", "MnuZoomWindow", "mnuRedraw", "mnuAchsen", "MnuCopyWMF"})
        action(k)->setEnabled(page);
    // The zoom box follows the page and goes back to 100 when there is none, so no percentage of a
    // former page remains.
    if (CmbZoom) {
        CmbZoom->setEnabled(page);
        if (!page) CmbZoom->setCurrentText("100");
    }
}

// Writes the present zoom into the box, derived from the view rather than from what was typed.
void MDISection::showZoomPercent() {
    if (!CmbZoom || !state.MetafileHandle) return;
    const PageView whole = wholePageView(state);
    // The zoom is the whole page width over the visible width: 2000 units over 1600 give 1.25,
    // shown as 125. A width of 0 is shown as 0 and not divided by.
    const double r = view.extX != 0 ? static_cast<double>(whole.extX) / view.extX : 0.0;
    CmbZoom->setCurrentText(QString::number(static_cast<long>(std::floor(100 * r + 0.5))));
}

void MDISection::ApplyZoomPercent() {
    if (!CmbZoom) return;
    try {
        LineEditInput box(CmbZoom->lineEdit());
        // InputType returns true for a refused input; the box then gets the percentage of the
        // present view back.
        if (ClsKalder::InputType(box, InputTypeMode::InputInteger, 32000, 0.1, ClsKalder::ResolveString("|1تخصيص"))) {
            showZoomPercent();
            return;
        }
        // The percentage acts only on a page whose SectionDrawState is 1, the same condition as in
        // scaleView and the custom zoom command.
        if (!state.MetafileHandle || state.SectionDrawState != 1) return;
        // The entry is read as a whole percentage: 125 gives p = 1.25, and a page 2000 units wide
        // is then shown through a view of 1600.
        const double p = ClsKalder::CIntPrivate(KalderVariant(CmbZoom->currentText().toStdString())) * 0.01;
        if (p <= 0) return;
        // 100 % shows the whole page; the origin (scroll position) stays.
        const PageView whole = wholePageView(state);
        view.extX = std::max(1, static_cast<int32_t>(std::lround(whole.extX / p)));
        view.extY = std::max(1, static_cast<int32_t>(std::lround(whole.extY / p)));
        frmSections->update();
        // Replaces the typed text by the percentage of the view that resulted after rounding to
        // whole units.
        showZoomPercent();
    } catch (const std::exception& e) {
        report(e);
    }
}

void MDISection::setStatusText(const std::string& t) {
    if (StBGraphic) StBGraphic->showMessage(q(t));
    // The text also goes to the shared interaction object, so it can be read without this window's
    // status bar.
    plat::interaction().setStatusText(t);
}

// Fills the command table with one handler for each menu key. The commands common to the programs
// come in through ShellCommands, the section commands are added after them.
void MDISection::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { ToggleToolbarItem(n); };
    shell.openRecentFile = [this](int n) { OpenRecentFile(n); };
    shell.toggleStatusBar = [this] {
        // The tick is changed first and the bar then follows it, so the two cannot differ.
        setItemChecked("MnuStatusBar", !itemChecked("MnuStatusBar"));
        StBGraphic->setVisible(itemChecked("MnuStatusBar"));
    };
    shell.resetToolbar = [this] { resetBars(); };
    // The common about box, with the calculation method of the open project.
    shell.about = [this] {
        // Without a project the method number is 0, since state.project then describes nothing
        // that was opened.
        ClsKalderUi::ShowAbout(static_cast<CalculationMethod>(hasProject() ? state.project.MethodNo : 0),
                               static_cast<CalculationMethod>(0), true);
    };
    shell.switchProgram = [this](int n) { switchProgram(n); };
    registerShellCommands(t, shell);

    t.add("mnuOpen", [this] { mnuOpen(); });
    t.add("mnuManyProjects", [this] { mnuCombine(); });
    t.add("MnuWMFFile", [this] { mnuWmf(); });
    t.add("MnuExportValues", [this] { mnuValues(); });
    t.add("MnuExportExcel", [this] {
        // The command can arrive without a page, for example from pageless calls of command(), so
        // the handler tests for itself.
        if (state.MetafileHandle) {
            const std::string path = ClsDrawChart::DrawChart(sectionChartRequest(state));
            setStatusText("تم تصدير القيم إلى '" + path + "'");
        }
    });
    t.add("mnuPrintGraphic", [this] { mnuPrint(); });
    t.add("mnuFileExit", [this] { close(); });
    t.add("mnuPrintInstall", [this] { mnuPageSetup(); });
    t.add("MnuLineFormat", [this] { mnuLineFormat(); });
    t.add("mnuOrdinate", [this] { mnuOrdinate(); });
    t.add("mnuFontFormat", [this] { mnuFontFormat(); });
    // The handler gives no result name, so sectionCommand asks for one; the drop-down lists of the
    // bar pass it directly.
    t.add("mnuSections(0)", [this] { sectionCommand(SectionKind::Single, kDirX); });
    t.add("mnuSections(1)", [this] { sectionCommand(SectionKind::MaxMin, kDirX); });
    t.add("mnuSections(2)", [this] { sectionCommand(SectionKind::Overlay, kDirX); });
    t.add("mnuSections(4)", [this] { sectionCommand(SectionKind::Single, kDirY); });
    t.add("mnuSections(5)", [this] { sectionCommand(SectionKind::MaxMin, kDirY); });
    t.add("mnuSections(6)", [this] { sectionCommand(SectionKind::Overlay, kDirY); });
    t.add("mnuSections(8)", [this] { sectionCommand(SectionKind::Line, kDirLine); });
    t.add("MnuZoomIn", [this] { scaleView(1.05); });   // reduce: a larger view
    t.add("MnuZoomAus", [this] { scaleView(0.95); });  // enlarge: a smaller view
    t.add("MnuZoom", [this] {
        if (!state.MetafileHandle || state.SectionDrawState != 1) return;
        // The view's share of the page width as a ratio (1: the whole width);
        // the chosen ratio sizes the view, its origin stays.
        const PageView whole = wholePageView(state);
        // offered as the zoom box shows it: a view of whole units is a hair off the percent
        const double r = static_cast<double>(whole.extX) / std::max(1, view.extX);
        // The ratio is rounded to whole percent: a page of 2000 units in a view of 1601 gives
        // 1.2492, offered as 1.25.
        float f = static_cast<float>(std::floor(100 * r + 0.5) / 100);
        // ShowZoom returns true when the dialog is cancelled. !(f > 0) refuses zero, negative
        // values and also NaN, which would otherwise reach the division below.
        if (ClsKalGraphic::ShowZoom(f) || !(f > 0)) return;
        view.extX = std::max(1, static_cast<int32_t>(std::lround(whole.extX / static_cast<double>(f))));
        view.extY = std::max(1, static_cast<int32_t>(std::lround(whole.extY / static_cast<double>(f))));
        frmSections->update();
        showZoomPercent();
    });
    t.add("MnuZoomWindow", [this] {
        setItemChecked("MnuZoomWindow", !itemChecked("MnuZoomWindow"));
        // Mode and cursor are taken from the tick, so choosing the item a second time switches the
        // zoom window off.
        frmSections->zoomWindowMode = itemChecked("MnuZoomWindow");
        frmSections->setCursor(frmSections->zoomWindowMode ? Qt::CrossCursor : Qt::ArrowCursor);
        if (frmSections->zoomWindowMode) setStatusText("اسحب إطار التكبير بالفأرة");
    });
    t.add("mnuRedraw", [this] { zoomWhole(); });
    t.add("mnuLegendeFormat", [this] { mnuLegend(); });
    t.add("mnuPlotParameter", [this] { mnuPlotPar(); });
    t.add("mnuScale", [this] { mnuScale(); });
    t.add("mnuAchsen", [this] { mnuAxes(); });
    t.add("mnuTitle", [this] {
        // The dialog edits copies, and only a confirmed dialog writes them back; cancelling leaves
        // the titles as they were.
        std::string ue1 = state.project.TitelUe1, ue2 = state.project.TitelUe2, u1 = state.TitelU1, u2 = state.TitelU2;
        // ShowTitel returns true when cancelled, hence the negation.
        if (!ClsKalGraphic::ShowTitel(ue1, ue2, u1, u2, KalderVariant(static_cast<int32_t>(state.SectionDrawState)))) {
            state.project.TitelUe1 = ue1, state.project.TitelUe2 = ue2, state.TitelU1 = u1, state.TitelU2 = u2;
            ClsKalder::chooseControl = true;
            DrawGraphic();
        }
    });
    t.add("MnuPageNo", [this] {
        // Edited in a copy as well, so that cancelling does not change the page number.
        std::string page = state.PageNumberText;
        if (!ClsKalGraphic::ShowPageNo(page)) {
            state.PageNumberText = page;
            ClsKalder::chooseControl = true;
            DrawGraphic();
        }
    });
    // An empty path stands for the clipboard in exportWmf.
    t.add("MnuCopyWMF", [this] { exportWmf(""); });
}

// The common way for commands from menus, bars and double clicks. Handlers may throw freely: the
// error is shown here, and the menus are refreshed after a failure too.
void MDISection::command(const std::string& k) {
    try {
        commands_.run(k);
    } catch (const std::exception& e) {
        report(e);
    }
    updateMenus();
}

// Gives each section button of the Graphic bar a list of the project's results. It must run again
// after another project is opened, because the list comes from state.
void MDISection::buildResultDropDowns() {
    // Ties a bar button to the arguments that sectionCommand needs.
    struct Button {
        const char* key;
        SectionKind kind;
        const std::string* dir;
    };
    const Button buttons[] = {{"mnuSections(0)", SectionKind::Single, &kDirX}, {"mnuSections(1)", SectionKind::MaxMin, &kDirX},
                              {"mnuSections(2)", SectionKind::Overlay, &kDirX}, {"mnuSections(4)", SectionKind::Single, &kDirY},
                              {"mnuSections(5)", SectionKind::MaxMin, &kDirY}, {"mnuSections(6)", SectionKind::Overlay, &kDirY},
                              {"mnuSections(8)", SectionKind::Line, &kDirLine}};
    const std::vector<std::string> options = resultOptions(state);
    // Bar 1 is the Graphic bar, counting kBarKeys from 0.
    QToolBar* bar = bars_->commandBar(1)->hWnd();
    for (const Button& b : buttons) {
        // The bar's button drops the list down; the menu item asks for the result.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action(b.key)));
        // A command without a button on the bar gives null here and is passed over.
        if (!button) continue;
        // The list of the project opened before is removed; deleting a null pointer does nothing
        // the first time.
        delete button->menu();
        auto* m = new QMenu(button);
        m->setObjectName(q(std::string("DropDown") + b.key));
        for (const std::string& r : options) {
            // Copied into the handler, since the button table is gone when the item is chosen
            // later.
            const SectionKind kind = b.kind;
            const std::string dir = *b.dir;
            connect(m->addAction(q(r)), &QAction::triggered, this, [this, kind, dir, r] {
                try {
                    // With the result given, sectionCommand skips its question. The call does not
                    // pass through command(), so the error report and updateMenus are repeated
                    // around it.
                    sectionCommand(kind, dir, r);
                } catch (const std::exception& e) {
                    report(e);
                }
                updateMenus();
            });
        }
        button->setMenu(m);
        // Only the arrow opens the list; a click on the button itself still runs the menu command,
        // which asks for the result.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

// Null when the button is not on the bar or has not been given a list yet.
QMenu* MDISection::resultDropDown(const std::string& key) const {
    QToolBar* bar = bars_->commandBar(1)->hWnd();
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action(key)));
    return button ? button->menu() : nullptr;
}

// Sets the paper size in st from the printer and creates the printer on first use; it is kept in
// printer_ for later calls and for printing.
void MDISection::readPaper(SectionSettings& st) {
    // The usable paper of the printer, margins removed; without a printer
    // the query's own 210 x 290 mm.
    // The printer of the page set-up with its orientation; on a machine without
    // a printer the PDF writer, which is a printer all the same.
    if (!printer_) {
        try {
            printer_ = GCommonDialog::CreatePrinterHDc(kTitle);
        } catch (...) {
            // Failing to get a printer does not stop the work: the size query below then runs with
            // a null device.
            ClsKalder::KalderErrorHandling();
        }
    }
    const std::shared_ptr<QPrinter> device = printer_;
    // The present size is handed in, and it is replaced only when both results are positive, so a
    // failed query cannot leave a page without area.
    float vertical = st.PaperHeight, horizontal = st.PaperWidth;
    ClsShowDialog().GetPaperSize(device, Margin, vertical, horizontal);
    if (vertical > 0 && horizontal > 0) st.PaperHeight = vertical, st.PaperWidth = horizontal;
}

namespace {

std::string lowerCase(std::string t) {
    // Converted through unsigned char, because tolower is undefined for the negative values that
    // non-ASCII bytes have as char.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// Compares the last three characters without regard to case, so "a.po1" counts as well; a shorter
// path does not.
bool endsInPo1(const std::string& path) {
    if (path.size() < 3) return false;
    std::string ext = path.substr(path.size() - 3);
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext == "PO1";
}

// The file manager's preparation of a project: files older than version 9
// converted, a packed project unpacked. False on a problem (the file manager
// has said it); a path of another ending is not prepared.
bool prepareProject(const std::string& path) {
    if (!endsInPo1(path) || !plat::fileExists(path)) return true;  // the reading names it
    // CheckProjectFile returns true for a problem, so the result is turned round.
    return !kalfiles::CheckProjectFile(path);
}

}  // namespace

// Packs each project of the present list in state.cases. lastExtracted names the project that
// CompressProject is told was unpacked last, and it is empty when there is none.
void MDISection::packListedProjects(const std::string& lastExtracted) {
    // The list counts from 1. The second condition keeps the index inside the vector if it holds
    // fewer entries than ProjectCount says.
    for (int32_t i = 1; i <= state.cases.ProjectCount && static_cast<size_t>(i) < state.cases.ProjectFile.size(); ++i) {
        // Caught per project, so that one file that cannot be packed does not keep the others from
        // being packed.
        try {
            kalfiles::ClsCompression().CompressProject(state.cases.ProjectFile[static_cast<size_t>(i)], CompressFlag,
                                                       lastExtracted);
        } catch (const std::exception& e) {
            report(e);
        }
    }
}

// Reads the project into a copy of the state and replaces the real one only after the reading
// succeeded, so a failed opening leaves the shown project and page alone.
bool MDISection::openProject(const std::string& path, bool tellLauncher, bool checkData) {
    if (path.empty()) return false;
    const QString titleBefore = windowTitle();  // a failed opening leaves the title as it was
    try {
        // prepareProject has already told the user what is wrong; the title has not been changed
        // yet at this point.
        if (!prepareProject(path)) {
            updateMenus();
            return false;
        }
        // The messages of the reading (the list of missing files, a missing
        // description) show under the title of the project being opened.
        if (endsInPo1(path)) {
            const std::string name = plat::fileNameOf(path);
            // The last four characters are the ending with its dot: "Bridge.PO1" is shown as
            // "Bridge".
            setWindowTitle(q(kTitle + " - [" + name.substr(0, name.size() - 4) + "]"));
        }
        // The data files the project lacks are listed; the opening goes on after OK.
        const bool checked = checkData && endsInPo1(path);
        // Only for a caller that asked for it and a path ending in PO1, the kind of file
        // ShowProjectCheck is given here.
        if (checked) {
            const std::string name = plat::fileNameOf(path);
            std::string missing;
            VORNAClass::ShowProjectCheck(plat::folderOf(path), name.substr(0, name.size() - 4), false, false, missing,
                                         false);
        }
        // A system of slabs is not opened here: the listed projects are
        // packed all the same, and the shown drawing stays.
        if (path.size() > 4 && lowerCase(path.substr(path.size() - 4)) == ".po2") packListedProjects(path);
        // Starting from a copy keeps settings that the new project does not replace, for example
        // line and font formats.
        SectionProgram next = state;
        // The copy carries the same page handle as state. It is cleared so that reading into next
        // cannot touch the page still on the screen.
        next.MetafileHandle = 0;
        readPaper(next.settings);
        openSectionProject(next, path, !checked);
        // Without a Tag DrawSections does not draw, so the section kind of the former project is
        // not applied to the new one.
        next.Tag.clear();
        // The projects of the last combination go back into their archives;
        // the one being opened stays unpacked.
        packListedProjects(path);
        if (tellLauncher) tellLauncherOfOpen(path);
        // The old page is released only now, when nothing can fail back to it any more.
        if (state.MetafileHandle) gdi::DeleteMetaFile(state.MetafileHandle);
        // Comes after the packing, which still needs the project list of the old state.
        state = next;
        state.MetafileHandle = 0;
        setWindowTitle(q(kTitle + " - [" + state.project.Proda + "]"));
        // A failure in the recent-file list is reported on its own; the project is open all the
        // same and the method returns true.
        try {
            recent_->putOnTop(state.project.DataDir + state.project.Proda + ".PO1");
        } catch (const std::exception& e) {
            report(e);
        }
        // The results offered depend on the project, so the lists are built after state has been
        // replaced.
        buildResultDropDowns();
        frmSections->update();
        updateMenus();
        return true;
    } catch (const std::exception& e) {
        // The title may already show the new name, so the earlier one is put back before the
        // message appears.
        setWindowTitle(titleBefore);
        report(e);
        updateMenus();
        return false;
    }
}

// Asks for the result and then for the place of the section, stores both in state and draws. An
// empty result means that the user is asked, unless there is only one to choose.
void MDISection::sectionCommand(SectionKind kind, const std::string& direction, const std::string& result) {
    if (!hasProject()) return;
    const std::string caption = kindCaption(kind, direction);
    // The result.
    std::vector<std::string> options = resultOptions(state);
    if (options.empty()) {
        plat::msgBox("لا توجد نتائج متاحة لهذا المشروع!", kStyle | plat::vbExclamation, kTitle);
        return;
    }
    std::string chosen = state.def.ResultCaption;
    // The result used last is offered again; if this project does not have it, the first of the
    // list takes its place.
    if (std::find(options.begin(), options.end(), chosen) == options.end()) chosen = options.front();
    ClsKalder::HelpTitle = "عرض رسومي للنتائج";
    ClsKalder::HelpText = std::string("خلال هذه القائمة يتم إتاحة") + "عرض رسومي لإحدى النتائج على الشاشة." + "\r\r" +
                          "اختار عنصر يتم إظهاره لإحدى النتائج، ثم اضغط على زر 'نعم'.";
    if (!result.empty()) chosen = result;
    else if (options.size() == 1) chosen = options.front();
    else {
        // The choose-one dialog takes its list from index 1.
        std::vector<std::string> list{std::string()};
        list.insert(list.end(), options.begin(), options.end());
        // ShowMenuView returns true when cancelled; nothing in state has changed up to here.
        if (ClsKalder::ShowMenuView(caption, list, chosen)) return;
    }
    // The choice stays even when the section dialog is cancelled; a run that
    // is cancelled or refused restores the drawn section's.
    const std::string drawnCaption = state.def.ResultCaption;
    // Set before the range dialog, so the choice is offered again next time even if that dialog is
    // cancelled.
    state.def.ResultCaption = chosen;
    // The range.
    section_range::SectionRangeArgs a;
    SectionDefinition& d = state.def;
    a.FormCaption = kind == SectionKind::Line ? section_range::arbitraryCaption() : caption;
    a.direction = direction;
    // The places used last for both directions and for the free line are handed to the dialog as
    // its starting values.
    a.Xpt_x1 = d.Xpt_x1, a.Ypt_x1 = d.Ypt_x1, a.Xpt_x2 = d.Xpt_x2, a.Ypt_x2 = d.Ypt_x2;
    a.Xpt_y1 = d.Xpt_y1, a.Ypt_y1 = d.Ypt_y1, a.Xpt_y2 = d.Xpt_y2, a.Ypt_y2 = d.Ypt_y2;
    a.Xpt_L1 = d.Xpt_L1, a.Ypt_L1 = d.Ypt_L1, a.Xpt_L2 = d.Xpt_L2, a.Ypt_L2 = d.Ypt_L2;
    a.HMinAxis = d.HMinAxis, a.HMaxAxis = d.HMaxAxis;
    const SectionNet& n = state.project.net;
    a.NEExist = n.NE;
    // Counted from 1 with entry 0 unused, hence one more than the number of elements.
    a.ElementExist.resize(static_cast<size_t>(n.NE) + 1);
    // Entry i holds i itself: all elements of the net are present.
    for (int32_t i = 1; i <= n.NE; ++i) a.ElementExist[static_cast<size_t>(i)] = i;
    a.FElement = n.FElement;
    a.XGriD = n.XGriD, a.YGriD = n.YGriD;
    a.StrUnit_LengthSymb = unitSettings().Unit_Length1Symb;
    a.dblUnit_LengthFactor = unitSettings().Unit_Length1Factor;
    a.StrFormatDim = state.settings.FmtDimension;
    // The preview draws with the page's pens: items 1..5 and the net's 20..22.
    const std::vector<LineSetting>& lines = state.settings.lines;
    // Style 1 and thickness 0 are only placeholders; the loops below overwrite items 1 to 5 and 1
    // to 3.
    a.LineColour.assign(6, 0), a.LineStyle.assign(6, 1), a.LineThickness.assign(6, 0.0f);
    a.NetLineColour.assign(4, 0), a.NetLineStyle.assign(4, 1), a.NetLineThickness.assign(4, 0.0f);
    for (size_t i = 1; i <= 5; ++i)
        a.LineColour[i] = lines[i].colour, a.LineStyle[i] = lines[i].style, a.LineThickness[i] = lines[i].thickness;
    // Net pen i is kept as line item 19 + i, the order in which readDrawingSettings stored it.
    for (size_t i = 1; i <= 3; ++i)
        a.NetLineColour[i] = lines[19 + i].colour, a.NetLineStyle[i] = lines[19 + i].style,
        a.NetLineThickness[i] = lines[19 + i].thickness;
    section_range::ClsSectionLib lib;
    // True means cancelled: apart from the chosen result, the section definition stays as drawn.
    if (lib.ShowSectionRang(a)) return;
    // The copy must be taken before the new range is written to d, which refers into state.
    SectionProgram drawn = state;  // kept unless the new section is drawn
    // state already carries the new choice, so the copy gets the caption of the section on the
    // page; otherwise a refused run would leave page and definition apart.
    drawn.def.ResultCaption = drawnCaption;
    d.Xpt1 = a.Xpt1, d.Ypt1 = a.Ypt1, d.Xpt2 = a.Xpt2, d.Ypt2 = a.Ypt2;
    d.Xpt_x1 = a.Xpt_x1, d.Ypt_x1 = a.Ypt_x1, d.Xpt_x2 = a.Xpt_x2, d.Ypt_x2 = a.Ypt_x2;
    d.Xpt_y1 = a.Xpt_y1, d.Ypt_y1 = a.Ypt_y1, d.Xpt_y2 = a.Xpt_y2, d.Ypt_y2 = a.Ypt_y2;
    d.Xpt_L1 = a.Xpt_L1, d.Ypt_L1 = a.Ypt_L1, d.Xpt_L2 = a.Xpt_L2, d.Ypt_L2 = a.Ypt_L2;
    d.SectionDirection = direction;
    d.ResultCaption = chosen;
    state.Tag = caption;
    // Any value other than 2 makes DrawSections show the whole page, which suits a new section.
    state.SectionDrawState = 4;
    if (DrawSections() != RunResult::Drawn) keepDrawn(drawn);
}

void MDISection::keepDrawn(const SectionProgram& drawn) {
    // A cancelled or refused run leaves the page, its definition, its
    // samples and its exports as they were drawn.
    state = drawn;
    frmSections->update();
    updateMenus();
}

// Draws the section described by state and reports whether a page resulted. The view is changed
// only after success.
RunResult MDISection::DrawSections() {
    // An empty Tag means that no section kind has been chosen, as after opening a project.
    if (state.Tag.empty()) {
        state.SectionDrawState = 0;
        return RunResult::NotDrawn;
    }
    // The value 2 marks a redraw of the same section with changed settings, where the user's zoom
    // should stay. It is read before runSections, which works on state and may change it.
    const bool keepView = state.SectionDrawState == 2 && state.MetafileHandle;
    // The wait cursor is an application-wide stack, so this call needs its restore directly after
    // the run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RunResult r = runSections(state);
    QApplication::restoreOverrideCursor();
    if (r == RunResult::Drawn) {
        if (!keepView) view = wholePageView(state);
        setStatusText(state.TitelU1);
    }
    frmSections->update();
    updateMenus();
    return r;
}

// Redraws the present section after a settings dialog. It does nothing when the dialog was not
// confirmed, no section was drawn yet or no page exists, so settings can be changed before the
// first drawing.
void MDISection::DrawGraphic() {
    if (!ClsKalder::chooseControl || state.SectionDrawState == 0 || !state.MetafileHandle) return;
    state.SectionDrawState = 2;
    DrawSections();
}

// Draws a section given from outside the window, without dialogs. c carries the coordinates in the
// order of the pointer table below.
void MDISection::MDIDrawSection(int32_t code, const std::string& FormCaption, const std::string& Strdirection,
                                const std::vector<float>& c) {
    try {
        // The count in the message is that of the whole call: 18 values and the three arguments
        // before them make 21.
        if (c.size() != 18) throw plat::VbError(450, "MDIDrawSection takes 21 arguments");
        // Copied before the first change, so that a refused run can go back to the section on the
        // page.
        const SectionProgram drawn = state;
        SectionDefinition& d = state.def;
        // The order is fixed by the caller: c[0] goes to Xpt1 and c[17] to HMaxAxis. Moving an
        // entry here would silently exchange coordinates.
        float* dest[] = {&d.Xpt1,   &d.Ypt1,   &d.Xpt2,   &d.Ypt2,   &d.Xpt_x1, &d.Ypt_x1, &d.Xpt_x2, &d.Ypt_x2, &d.Xpt_y1,
                         &d.Ypt_y1, &d.Xpt_y2, &d.Ypt_y2, &d.Xpt_L1, &d.Ypt_L1, &d.Xpt_L2, &d.Ypt_L2, &d.HMinAxis, &d.HMaxAxis};
        for (size_t i = 0; i < 18; ++i) *dest[i] = c[i];
        // The graphics program names the arbitrary line its own way.
        std::string tag = FormCaption;
        if (tag == ClsKalder::ResolveString("قطاع إختياري")) tag = kindCaption(SectionKind::Line, "");
        state.Tag = tag;
        const std::string caption = captionForCode(code, state.project.MethodNo);
        // A code without a caption leaves the present result selected.
        if (!caption.empty()) d.ResultCaption = caption;
        state.SectionDrawState = 3;
        ClsKalder::chooseControl = true;
        // A direction text that begins with one of the known names is reduced to that name,
        // because later code compares SectionDirection for equality.
        std::string dir = Strdirection.empty() ? std::string(" ") : Strdirection;
        for (const std::string& l : {kDirX, kDirY, kDirLine})
            if (dir.rfind(l, 0) == 0) dir = l;
        d.SectionDirection = dir;
        // Pending events, such as painting the window, are handled before the drawing keeps the
        // thread busy.
        QCoreApplication::processEvents();
        if (DrawSections() != RunResult::Drawn) keepDrawn(drawn);
    } catch (const std::exception& e) {
        report(e);
    }
}

// Replaces the open project by a combination of the given ones and redraws the page for it. The
// outcome lists the projects taken and those that failed, the ones that could not be prepared
// included.
CombineOutcome MDISection::combine(const std::vector<std::string>& paths, const std::vector<std::string>& descriptions) {
    const std::string tag = state.Tag;
    // Needed afterwards to find the projects that left the list, since combineProjects changes
    // state.cases.
    const LoadingCaseList before = state.cases;
    // Each project is prepared by the file manager in list order (unpacked
    // when packed); the first that cannot be ends the preparation, and it and
    // the ones after it are left out.
    std::vector<std::string> ready, readyDescriptions, unprepared;
    for (size_t k = 0; k < paths.size(); ++k) {
        bool ok = false;
        try {
            // Once unprepared has an entry, the condition is false and prepareProject is no longer
            // called for the paths that follow.
            ok = unprepared.empty() && prepareProject(paths[k]);
        } catch (const std::exception& e) {
            report(e);
        }
        if (!ok) {
            unprepared.push_back(paths[k]);
            continue;
        }
        ready.push_back(paths[k]);
        if (k < descriptions.size()) readyDescriptions.push_back(descriptions[k]);
    }
    // The shown page is kept while the projects are read; once they are
    // taken, it is drawn anew for them.
    const int32_t mf = state.MetafileHandle;
    // The handle is hidden from combineProjects and put back after it, so the page survives the
    // change of projects whether or not it succeeds.
    state.MetafileHandle = 0;
    CombineOutcome out = combineProjects(state, ready, readyDescriptions);
    for (const std::string& p : unprepared) out.failures.push_back(p);
    state.MetafileHandle = mf;
    // The projects that left a list of more than one (named in no row of
    // the new table) go back into their archives.
    if (out.count > 0 && before.ProjectCount > 1) {
        // Paths are compared without regard to case and with one kind of separator, since the same
        // file can be written in several ways.
        auto lower = [](std::string t) {
            for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return plat::normalizeSeparators(t);
        };
        for (int32_t i = 1; i <= before.ProjectCount && static_cast<size_t>(i) < before.ProjectFile.size(); ++i) {
            const std::string& old = before.ProjectFile[static_cast<size_t>(i)];
            bool kept = false;
            // paths carries the four-character ending and the old list does not, so it is cut
            // before comparing. The requested paths are searched, not only those taken.
            for (const std::string& p : paths)
                kept = kept || (p.size() > 4 && lower(p.substr(0, p.size() - 4)) == lower(old));
            if (kept) continue;
            try {
                kalfiles::ClsCompression().CompressProject(old, CompressFlag, "");
            } catch (const std::exception& e) {
                report(e);
            }
        }
    }
    if (!out.failures.empty()) {
        std::string text = "تعذر فتح المشروعات التالية ولم يتم دمجها:";
        for (const std::string& f : out.failures) text += "\n" + f;
        plat::msgBox(text, kStyle | plat::vbExclamation, kTitle);
    }
    // With no project taken, title, Tag and page stay as they are.
    if (out.count > 0) {
        state.Tag = tag;
        setWindowTitle(q(kTitle + " - [" + state.project.Proda + "]"));
        if (!state.Tag.empty() && kindOf(state.Tag) == SectionKind::Overlay && out.count > 1)
            state.Tag.clear();  // an overlay family is drawn for one project only
        // The new projects need a new page; the one shown still comes from the old ones.
        redrawCombined();
    }
    frmSections->update();
    updateMenus();
    return out;
}

// Draws the section again for the combined projects, or removes the page if that fails, so that
// values of projects no longer open are not shown.
void MDISection::redrawCombined() {
    if (!state.MetafileHandle) return;
    // The page drawn for the projects taken; where it cannot be (no section
    // kind, refused, cancelled), no page of the projects before stays.
    state.SectionDrawState = 3;
    ClsKalder::chooseControl = true;
    if (!state.Tag.empty() && DrawSections() == RunResult::Drawn) {
        showZoomPercent();
        return;
    }
    // Reached without a section kind or after a run that drew nothing. Handle, draw state, view
    // and status text are cleared together, which disables the page commands at the next
    // updateMenus.
    gdi::DeleteMetaFile(state.MetafileHandle);
    state.MetafileHandle = 0;
    state.SectionDrawState = 0;
    view = PageView{};
    setStatusText("");
}

void MDISection::ShowMetafile() { frmSections->update(); }

// Zooms about the middle of the view; factors above 1 enlarge.
void MDISection::zoom(double factor) {
    if (!state.MetafileHandle || factor <= 0) return;
    // The centre is taken before the extents change. Example with factor 1.25: origin 0 and width
    // 2000 have their centre at 1000, the new width is 1600 and the new origin 1000 - 800 = 200.
    const double cx = view.orgX + view.extX / 2.0, cy = view.orgY + view.extY / 2.0;
    view.extX = std::max(1, static_cast<int32_t>(std::lround(view.extX / factor)));
    view.extY = std::max(1, static_cast<int32_t>(std::lround(view.extY / factor)));
    view.orgX = static_cast<int32_t>(std::lround(cx - view.extX / 2.0));
    view.orgY = static_cast<int32_t>(std::lround(cy - view.extY / 2.0));
    frmSections->update();
    showZoomPercent();
}

// Multiplies the extents, where zoom() divides by its factor: 1.05 turns a width of 2000 into 2100
// and so shows the page smaller.
void MDISection::scaleView(double factor) {
    if (!state.MetafileHandle || state.SectionDrawState != 1) return;
    // The origin (the page point at the top left of the view) stays.
    view.extX = std::max(1, static_cast<int32_t>(std::lround(view.extX * factor)));
    view.extY = std::max(1, static_cast<int32_t>(std::lround(view.extY * factor)));
    frmSections->update();
    showZoomPercent();
}

// Moves the scroll bars to the place of the view; called at the end of each paint.
void MDISection::syncScrollBars() {
    if (!HSbgrh || !state.MetafileHandle) return;
    const PageView whole = wholePageView(state);
    // Without the blockers setValue would call scrollTo, which would write the origin back rounded
    // to a thousandth of the page and ask for another paint.
    const QSignalBlocker h(HSbgrh), v(VSbgrh);
    // An origin 500 units after the start of a page 2000 wide gives position 250.
    HSbgrh->setValue(static_cast<int>(std::lround((view.orgX - whole.orgX) * 1000.0 / std::max(1, whole.extX))));
    VSbgrh->setValue(static_cast<int>(std::lround((view.orgY - whole.orgY) * 1000.0 / std::max(1, whole.extY))));
}

// The way back from a bar position to the view's origin; the extents, and so the zoom, stay.
void MDISection::scrollTo(Qt::Orientation o, int p) {
    if (!state.MetafileHandle) return;
    // p from 0 (page minimum) to 1000 (page maximum) places the view's origin.
    const PageView whole = wholePageView(state);
    // Position 250 on a page 2000 units wide places the origin 500 units after the page's start.
    if (o == Qt::Horizontal) view.orgX = static_cast<int32_t>(std::lround(whole.orgX + p / 1000.0 * whole.extX));
    else view.orgY = static_cast<int32_t>(std::lround(whole.orgY + p / 1000.0 * whole.extY));
    frmSections->update();
}

void MDISection::showPopup(const QPoint& global) {
    // Opened at the Options menu, where the drawing settings are.
    const QPoint p = mapFromGlobal(global);
    m_cMenu->ShowMenuPopup(p.x(), p.y(), m_cMenu->MenuItemIndex("Mnuoption"));
}

// Finds the field of the page under a double click and opens the dialog that edits it.
void MDISection::pageDoubleClick(const QPointF& logical) {
    if (!state.MetafileHandle) return;
    try {
        // The divisor from logical units to the page measure used by pageFieldAt. It follows the
        // stored adjustment factor, which mnuScale changes, so it is fetched at each click.
        const double unit = 100.0 * VORNAGraphicClass::StoredAdjustmentFactor();
        if (unit <= 0) return;
        switch (pageFieldAt(state, logical.x() / unit, logical.y() / unit)) {
            case PageField::OfficeName:
                // ShowFirma returns true when cancelled; the names are edited directly in state.
                if (!ClsKalder::ShowFirma(state.Firma1, state.Firma2)) {
                    ClsKalder::chooseControl = true;
                    DrawGraphic();
                }
                break;
            case PageField::JobDescription: {
                SectionProject& p = state.project;
                // ShowAuf is given references into the project, so no copying back is needed
                // before the redraw.
                if (ClsShowDialog().ShowAuf(p.Auftr, p.Datum, p.Proj).confirmed()) {
                    ClsKalder::chooseControl = true;
                    DrawGraphic();
                }
                break;
            }
            // These fields have a menu command already; going through command() gives the same
            // behaviour and the same error handling.
            case PageField::PageNumber: command("MnuPageNo"); break;
            case PageField::Scale: command("mnuScale"); break;
            case PageField::FileName: command("mnuOpen"); break;
            case PageField::Legend: command("mnuLegendeFormat"); break;
            case PageField::Title: command("mnuTitle"); break;
            case PageField::Axes: command("mnuAchsen"); break;
            case PageField::None: break;
        }
    } catch (const std::exception& e) {
        report(e);
    }
}

// Makes the given pixel rectangle the new view.
void MDISection::zoomToPixels(const QRect& r) {
    // A band of less than 3 pixels is taken for a click without dragging; enlarging it would show
    // almost nothing.
    if (!state.MetafileHandle || r.width() < 3 || r.height() < 3) return;
    // Both corners are converted before the view is touched, because logicalAt calculates with the
    // present view.
    const QPointF a = frmSections->logicalAt(r.topLeft()), b = frmSections->logicalAt(r.bottomRight());
    view.orgX = static_cast<int32_t>(std::lround(a.x()));
    view.orgY = static_cast<int32_t>(std::lround(a.y()));
    view.extX = std::max(1, static_cast<int32_t>(std::lround(b.x() - a.x())));
    view.extY = std::max(1, static_cast<int32_t>(std::lround(b.y() - a.y())));
    frmSections->update();
    showZoomPercent();
}

// Back to the full page at 100 percent, with origin and extents both reset.
void MDISection::zoomWhole() {
    if (!state.MetafileHandle) return;
    view = wholePageView(state);
    frmSections->update();
    showZoomPercent();
}

// Writes the page to a file without asking, or copies it for an empty path. The result is judged
// by the file itself, since the call that writes it returns nothing used here.
bool MDISection::exportWmf(const std::string& path) {
    if (!state.MetafileHandle) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // Whether the file was there before, and its time, are noted so that an old file is not
    // mistaken for a successful export.
    const bool existed = !path.empty() && fs::exists(path, ec);
    const auto before = existed ? fs::last_write_time(path, ec) : fs::file_time_type{};
    auto keep = InstanGraphic::SaveFileHook;
    // The hook stands in for the save dialog: it hands over the given path, and false means not
    // cancelled.
    InstanGraphic::SaveFileHook = [path](QWidget*, std::string& full, const std::string&, const std::string&) {
        full = path;
        return false;
    };
    // The file shows what the window shows: the current zoom and scroll position.
    int32_t target = 0;
    CopyWMFile(path, target, view.extX, view.extY, view.orgX, view.orgY, state.MetafileHandle, this);
    // The former hook is put back, otherwise later exports by the user would go to this path
    // without a question.
    InstanGraphic::SaveFileHook = keep;
    if (path.empty()) return true;  // the clipboard reports its own failure
    // A file counts as written when it exists, is not empty and, if it was there before, has a new
    // modification time.
    const bool written = fs::exists(path, ec) && fs::file_size(path, ec) > 0 &&
                         (!existed || fs::last_write_time(path, ec) != before);
    if (!written) {
        plat::msgBox("تعذر تصدير الرسم إلى الملف '" + path + "'", kStyle | plat::vbCritical, kTitle);
        return false;
    }
    setStatusText("تم تصدير الرسم إلى '" + path + "'");
    return true;
}

bool MDISection::exportValues(const std::string& path) {
    if (!state.MetafileHandle) return false;
    try {
        writeSectionValues(state, path);
        setStatusText("تم تصدير القيم إلى '" + path + "'");
        return true;
    } catch (const std::exception& e) {
        report(e);
        return false;
    }
}

// Turns the drawn section into the table and titles of a chart. Rows, columns, curves and titles
// all count from 1, and entry 0 stays unused.
DrawChartRequest sectionChartRequest(const SectionProgram& s) {
    const SectionSamples& sm = s.samples;
    const UnitSettings& u = unitSettings();
    const SectionDefinition& d = s.def;
    DrawChartRequest r;
    // The sample points and the extremes the curves pass through between them.
    const std::vector<ExportPoint> points = exportedPoints(s);
    const int n = sm.SectionCount, m = static_cast<int>(points.size());
    // One column more than curves, as the first holds the position along the section; NoRow counts
    // the three title rows filled below.
    r.NSeries = n, r.NoCol = n + 1, r.NoRow = 3, r.Ncons = m;
    r.X_Title = d.SectionDirection + " " + u.Unit_Length1Symb;
    r.Y_Title = s.ResultTitle + " " + s.ResultUnitText;
    r.LegendTite.assign(static_cast<size_t>(n) + 1, std::string());
    // CurveTexts counts from 0 and the legend from 1. A curve without a text gets an empty legend.
    for (int i = 1; i <= n; ++i)
        r.LegendTite[static_cast<size_t>(i)] = i <= static_cast<int>(s.CurveTexts.size()) ? s.CurveTexts[static_cast<size_t>(i - 1)] : std::string();
    r.StrTableTitle = s.project.Proda;
    // The first index is the title row: 1 the quantity, 2 the curve's legend, 3 the unit. Column 1
    // belongs to the position, curve i to column i + 1.
    r.ColTitle.assign(4, std::vector<std::string>(static_cast<size_t>(n) + 2));
    r.ColTitle[1][1] = d.SectionDirection, r.ColTitle[3][1] = u.Unit_Length1Symb;
    for (int i = 1; i <= n; ++i) {
        r.ColTitle[1][static_cast<size_t>(i) + 1] = s.ResultTitle;
        r.ColTitle[2][static_cast<size_t>(i) + 1] = r.LegendTite[static_cast<size_t>(i)];
        r.ColTitle[3][static_cast<size_t>(i) + 1] = s.ResultUnitText;
    }
    r.CellTxt.assign(static_cast<size_t>(m) + 1, std::vector<double>(static_cast<size_t>(n) + 2, 0.0));
    for (int j = 1; j <= m; ++j) {
        const size_t jj = static_cast<size_t>(j);
        const ExportPoint& e = points[jj - 1];
        // A sample by its net coordinate (its distance on a line); an extreme by its place along the section.
        const size_t k = static_cast<size_t>(e.Sample);
        // On a free line the position is the distance from the first point: a sample 3 along x and
        // 4 along y away from it lies at 5. Extremes carry their distance from the start in
        // Position.
        double pos = e.Sample > 0 ? (d.SectionDirection == kDirX   ? sm.X[1][k]
                                     : d.SectionDirection == kDirY ? sm.Y[1][k]
                                                                   : std::hypot(sm.X[1][k] - d.Xpt1, sm.Y[1][k] - d.Ypt1))
                                  : (d.SectionDirection == kDirX   ? d.Xpt1 + e.Position
                                     : d.SectionDirection == kDirY ? d.Ypt1 + e.Position
                                                                   : e.Position);
        pos *= u.Unit_Length1Factor;
        // The position is rounded by formatting and reading it back. If the text cannot be read as
        // a number, the unrounded position stays.
        try {
            pos = std::stod(BasUnits::FormatValue(pos, s.settings.FmtDimension));
        } catch (...) {
        }
        r.CellTxt[jj][1] = pos;
        // A point outside the net has no value: its cell stays empty (not failed).
        for (int i = 1; i <= n; ++i) {
            // Inside and Value are indexed by curve from 1, so the size test also covers a point
            // that has fewer entries.
            const size_t ii = static_cast<size_t>(i);
            r.CellTxt[jj][ii + 1] = ii < e.Inside.size() && e.Inside[ii] ? e.Value[ii] * s.ResultUnitFactor
                                                                          : std::numeric_limits<double>::quiet_NaN();
        }
    }
    r.Y_AxesDownwardFlag = true;
    r.LineType.assign(static_cast<size_t>(n) + 1, "Solid line");
    // First and last row are used as the limits, which relies on the points being ordered along
    // the section; without points both are 0.
    r.MinX = m ? r.CellTxt[1][1] : 0;
    r.MaxX = m ? r.CellTxt[static_cast<size_t>(m)][1] : 0;
    r.MinY = s.axis.Minimum;
    r.TitelUe1 = s.project.TitelUe1, r.TitelUe2 = s.project.TitelUe2, r.TitelU1 = s.TitelU1, r.TitelU2 = s.TitelU2;
    r.ProjectData = "العنوان: " + s.project.Auftr + "\nالتاريخ: " + s.project.Datum + "\nمشروع: " + s.project.Proj +
                    "\nملف: " + s.project.Proda + "\n" + "رقم الصفحة: " + s.PageNumberText;
    r.FailureControl = sm.FailureFlag;
    r.JumpHEqualZero = sm.SkipZeroFlag;
    return r;
}

bool MDISection::exportChart(const std::string& path) {
    if (!state.MetafileHandle) return false;
    try {
        ClsDrawChart::WriteChart(sectionChartRequest(state), path);
        setStatusText("تم تصدير القيم إلى '" + path + "'");
        return true;
    } catch (const std::exception& e) {
        report(e);
        return false;
    }
}

namespace {

// Plays the recorded page onto the printer: the page window mapped
// isotropically onto the physical page less the chosen margins (cm), its
// origin the chosen left and top margins less the printer's own. Empty when
// printed, else the message.
std::string playPageOnPrinter(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName, const PageView& whole,
                              const std::vector<float>& MinMargin, const std::vector<float>& Margin) {
    // The lambda refers to the arguments of this function, which is possible because they outlive
    // the call that uses it.
    return printRecordedPage(printer, page, docName, [&](gdi::HDC dc) {
        const MarginViewport v = marginViewport(dc, *printer, MinMargin, Margin);
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // The whole page is mapped here and not the window's view, so zooming on the screen does
        // not change the print.
        gdi::SetWindowExtEx(dc, whole.extX, whole.extY);
        gdi::SetViewportExtEx(dc, static_cast<int>(std::lround(v.width)), static_cast<int>(std::lround(v.height)));
        gdi::SetWindowOrgEx(dc, whole.orgX, whole.orgY);
        gdi::SetViewportOrgEx(dc, static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
        gdi::SetBkMode(dc, gdi::OPAQUE);
    });
}

}  // namespace

// Used both as the document name of the printer and as the name of the print job.
std::string MDISection::printDocumentName() const {
    return kTitle + " (" + state.project.Proda + ") - " + state.ResultTitle;
}

// Prints the page on p and reports the outcome in the status bar; false after a cancel or a
// failure.
bool MDISection::printPage(QPrinter* p) {
    // The test covers only this preparation; mnuPrint calls with a printer and a page.
    if (p && state.MetafileHandle) {
        p->setDocName(q(printDocumentName()));
        // The page was planned on the paper the printer gave: the same way round.
        p->setPageOrientation(state.settings.PaperWidth > state.settings.PaperHeight ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait);
    }
    const PageView whole = wholePageView(state);
    // The print window: its texts, and Cancel until the job starts.
    plat::Interaction& ui = plat::interaction();
    ui.beginWait(ClsKalder::ResolveString("|1طباعة"),
                 "\rمن فضلك انتظر!\r\nجاري طباعة " + state.ResultTitle + "!\r", 0);
    // Events are handled up to twice before the job starts, which gives the wait window time to
    // appear and a click on Cancel time to arrive.
    ui.processEvents();
    bool cancelled = ui.waitCancelled();
    if (!cancelled) {
        ui.processEvents();
        cancelled = ui.waitCancelled();
    }
    if (cancelled) {
        // The wait window must be closed on this way out as well as after printing.
        ui.endWait();
        setStatusText("تم إلغاء الطباعة");
        return false;
    }
    const std::string why = playPageOnPrinter(p, state.MetafileHandle, printDocumentName(), whole, MinMargin, Margin);
    ui.endWait();
    if (!why.empty()) {
        plat::msgBox(why, kStyle | plat::vbCritical, kTitle);
        return false;
    }
    // Only output to a file has a name here; for a real printer it is empty and the short message
    // is shown.
    const std::string pdf = p->outputFileName().toStdString();
    setStatusText(pdf.empty() ? std::string("تمت الطباعة") : "تمت الطباعة إلى '" + pdf + "'");
    return true;
}

void MDISection::mnuOpen() {
    ClsShowDialog dialogs;
    // The dialog starts in the folder of the open project, or in the program's data folder when
    // none is open.
    std::string full, dir, proda, dataDir = state.project.DataDir.empty() ? DataFolder : state.project.DataDir;
    std::vector<std::string> ext{"*.PO1"};
    if (dialogs.ShowOpenDialog(this, full, dataDir, dir, proda, ext).cancelled()) return;
    openProject(full, true, true);
}

void MDISection::tellLauncherOfOpen(const std::string& path) {
    // The launcher marks the other programs for reloading this project; knowing
    // the project, it keeps this program running when another one is shown.
    if (StartMode != 1 || !group_) return;
    // The project is already open, so a launcher that fails is reported without undoing anything.
    try {
        group_->let("PrjFileName", {plat::automation::Value(path)});
        group_->call("Update_File", {plat::automation::Value(4)});
    } catch (const std::exception& e) {
        report(e);
    }
}

// Builds the menu for switching between the programs; its clicks run through command() like those
// of the main menu.
void MDISection::buildProgramBar() {
    m_cPrograms = new KalTBar::Menu(this);
    m_cPrograms->setMenuOwnerWindow(this);
    const int root = m_cPrograms->AddMenuItem("MENUProgram", nullptr, 0, -1, {}, "برامج VORNA");
    // The position in this list plus one is the program's number in the keys mnuPrjLink(1) to
    // mnuPrjLink(5) and in the call to the launcher.
    const char* captions[5] = {"&معطيات", "&رسومات", "&جداول", "&قطاعات", "&حسابات"};
    for (int n = 1; n <= 5; ++n)
        m_cPrograms->AddMenuItem(q("mnuPrjLink(" + std::to_string(n) + ")"), nullptr, root, -1, {}, q(captions[n - 1]));
    // Number 4 is the sections entry, this program itself, so there is nothing to switch to.
    // tellLauncherOfOpen and switchProgram pass the same 4 to the launcher.
    m_cPrograms->SetMenuItemVisible("mnuPrjLink(4)", false);
    connect(m_cPrograms, &KalTBar::Menu::Click, this,
            [this](int index) { command(m_cPrograms->MenuItemKey(index).toStdString()); });
}

void MDISection::SetProgramBar() {
    if (bars_) bars_->SetProgramBar(StartMode);
}

void MDISection::switchProgram(int n) {
    if (!group_) return;
    // Disabled while the launcher works, so that no further command can start in between; it is
    // enabled again after an error too.
    setEnabled(false);
    try {
        group_->call("SwitchProg", {plat::automation::Value(int64_t{4}), plat::automation::Value(int64_t{n})});
    } catch (const std::exception& e) {
        report(e);
    }
    setEnabled(true);
}

// Saves bars, status bar and window placement as separate attempts, so a failure in one does not
// skip the others. A caller that passes into gets the failures collected there; otherwise they are
// shown at the end.
void MDISection::SaveTBar(SettingsSaves* into) {
    SettingsSaves own;
    SettingsSaves& saves = into ? *into : own;
    saves.attempt([&] { bars_->SaveTBar(); });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kTitle, "Settings", "Status Bar", itemChecked("MnuStatusBar")); });
    saves.attempt([&] {
        // The placement is saved only from a visible window; a window never shown has none chosen
        // by the user.
        if (isVisible()) ClsInerfaceSettingUi::SaveFormSetting(*this, kTitle, "Settings");
    });
    // Has nothing to report when into was given, because the failures then went there.
    own.report(report);
}

void MDISection::ToggleToolbarItem(int n) {
    // There are six bars, 0 to 5, matching the six MnuVeiwToolBar entries; command() catches and
    // shows the error.
    if (n < 0 || n > 5) throw plat::VbError(plat::kErrInvalidCall, "no bar " + std::to_string(n));
    bars_->ToggleBarMenu(n);
}

void MDISection::OpenRecentFile(int n) {
    // Entry 0 is the separator, so only 1 to 4 stand for files.
    if (n <= 0 || n > 4) return;
    try {
        const std::string path = recent_->take(n);
        // An empty path means that there is nothing to open.
        if (path.empty()) return;
        openProject(path, true, true);
    } catch (const std::exception& e) {
        report(e);
        recent_->hideAll();
    }
}

void MDISection::resetBars() { bars_->ResetToolbars(StartMode); }

namespace {

// The third line of a project's description file, read by its codec; false
// without it: a missing file is said by the common not-found message titled by
// its kind, a damaged one throws the codec's error naming it.
bool projectDescription(const std::string& base, std::string& text) {
    const std::string auf = base + ".AUF";
    BasGlobal::DescribeFileKind(auf);
    // The kind has to be set before this call, because the missing-file message takes its title
    // from it.
    if (BasGlobal::FileMissing(auf)) return false;
    text = kalfiles::readProjectDescription(auf).Project;
    return true;
}

}  // namespace

void MDISection::mnuCombine() {
    // The dialog works on the grid alone; state is changed only after OK, through combine().
    QDialog dlg(this);
    dlg.setObjectName("frmLoadingCases");
    dlg.setWindowTitle("جمع بين مشاريع متعددة");
    dlg.setLayoutDirection(Qt::RightToLeft);
    auto* v = new QHBoxLayout(&dlg);
    auto* frame = new QGroupBox("قائمة بالمشاريع التي يتطلب تجميعها:", &dlg);
    auto* fl = new QVBoxLayout(frame);
    auto* grid = new QTableWidget(0, 3, frame);
    grid->setObjectName("grdProjects");
    kallib::editCellOnEnter(grid);
    grid->setHorizontalHeaderLabels({"رقم", "اسم ملف المشروع", "وصف المشروع"});
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 40), grid->setColumnWidth(1, 260), grid->setColumnWidth(2, 260);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    fl->addWidget(grid);
    v->addWidget(frame);
    // The buttons in one column beside the frame.
    auto* buttons = new QVBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, &dlg);
        b->setObjectName(name);
        // In a dialog, Enter presses an auto-default button; here Enter has to work in the grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("cmdOK", "&نعم");
    QPushButton* cancel = button("CmdCancel", "&إلغاء الأمر");
    QPushButton* insert = button("cmdInsert", "...ا&ضافة مشروع");
    QPushButton* remove = button("cmdDelete", "&حذف مشروع");
    QPushButton* fresh = button("cmdNeu", "&جديد");
    QPushButton* help = button("cmdHelp", "&تعليمات");
    buttons->addStretch();
    v->addLayout(buttons);
    // Only the description can be edited; the number and the path cannot.
    auto fixed = [](const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        return item;
    };
    // The path column holds the name without its ending, the form in which state.cases keeps it;
    // OK adds the ending again.
    auto addRow = [&](const std::string& base, const std::string& description) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        grid->setItem(r, 0, fixed(QString::number(r + 1)));
        grid->setItem(r, 1, fixed(q(base)));
        grid->setItem(r, 2, new QTableWidgetItem(q(description)));
    };
    // Delete and New with two projects or more; Delete leaves New as it is.
    auto buttonsState = [&](bool newToo = true) {
        // Renumbered each time, because deleting a row in the middle leaves a gap.
        for (int r = 0; r < grid->rowCount(); ++r) grid->item(r, 0)->setText(QString::number(r + 1));
        remove->setEnabled(grid->rowCount() > 1);
        if (newToo) fresh->setEnabled(grid->rowCount() > 1);
    };
    // The project list counts from 1, the grid rows from 0. A missing description is shown empty.
    for (int32_t i = 1; i <= state.cases.ProjectCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        addRow(state.cases.ProjectFile[k], k < state.cases.Description.size() ? state.cases.Description[k] : std::string());
    }
    buttonsState();
    // Capturing by reference is possible because dlg.exec() below runs in this function, so the
    // locals live as long as the dialog is open.
    connect(insert, &QPushButton::clicked, &dlg, [&] {
        ClsShowDialog dialogs;
        std::string full, dir, proda, dataDir = state.project.DataDir.empty() ? DataFolder : state.project.DataDir;
        std::vector<std::string> ext{"*.PO1"};
        if (dialogs.ShowOpenDialog(&dlg, full, dataDir, dir, proda, ext).cancelled()) return;
        // Another ending is turned down without a message; the four characters are also what is
        // cut off next.
        if (full.size() < 4 || QString::fromStdString(full.substr(full.size() - 4)).toUpper() != ".PO1") return;
        const std::string base = full.substr(0, full.size() - 4);
        std::string description;
        try {
            // A project without a description file is not added; the missing file has been
            // reported already.
            if (!projectDescription(base, description)) return;
        } catch (const std::exception& e) {
            report(e);
            return;
        }
        addRow(base, description);
        grid->setCurrentCell(grid->rowCount() - 1, 1);
        grid->setFocus();
        buttonsState();
    });
    connect(remove, &QPushButton::clicked, &dlg, [&] {
        const int r = grid->currentRow();
        // The last project cannot be removed, so the list never becomes empty through Delete.
        if (r < 0 || grid->rowCount() <= 1) return;
        // The second button, No, is the default, so pressing Enter by accident deletes nothing.
        const int answer = plat::msgBox("هل تريد بالتأكيد حزف المشروع رقم " + std::to_string(r + 1) + " ؟",
                                        kStyle | plat::vbYesNo | plat::vbQuestion | plat::vbDefaultButton2, "حذف مشروع");
        if (answer != plat::vbYes) return;
        grid->removeRow(r);
        // The selection moves to the row above; after deleting the first row it is left to the
        // grid.
        if (r > 0) {
            grid->setCurrentCell(r - 1, 1);
            grid->setFocus();
        }
        buttonsState(false);
    });
    connect(fresh, &QPushButton::clicked, &dlg, [&] {
        // New starts the list again with the open project as its only row.
        grid->setRowCount(0);
        std::string description;
        // A description that cannot be read is left empty, because the project itself is open and
        // belongs in the list.
        try {
            projectDescription(state.project.base(), description);
        } catch (...) {
        }
        addRow(state.project.base(), description);
        grid->setCurrentCell(0, 1);
        grid->setFocus();
        buttonsState();
    });
    connect(help, &QPushButton::clicked, &dlg, [&] { ClsKalderUi::ShowHelp(&dlg, "4_2"); });
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (DialogOnShow) QMetaObject::invokeMethod(&dlg, [&dlg] { DialogOnShow(dlg); }, Qt::QueuedConnection);
    // False while the dialog is open, so that cancelling leaves the flag telling of no choice.
    ClsKalder::chooseControl = false;
    if (dlg.exec() != QDialog::Accepted || grid->rowCount() == 0) return;
    ClsKalder::chooseControl = true;
    std::vector<std::string> paths, descriptions;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // combine() expects full file names, so the ending cut off in the grid is put back.
        paths.push_back(grid->item(r, 1)->text().toStdString() + ".PO1");
        descriptions.push_back(grid->item(r, 2) ? grid->item(r, 2)->text().toStdString() : std::string());
    }
    combine(paths, descriptions);
}

void MDISection::mnuWmf() {
    if (!state.MetafileHandle) return;
    // The library's metafile save dialog: the proposed name in the project's
    // folder, its kind's filter, and ".WMF" given to a name typed without it.
    const std::string proposal = state.project.DataDir + state.project.Proda + state.def.ResultSymbol + ".WMF";
    std::string chosen;
    // The hook in use is remembered, because it is replaced only for the length of this call.
    const auto keep = InstanGraphic::SaveFileHook;
    if (keep)
        InstanGraphic::SaveFileHook = [&chosen, keep](QWidget* owner, std::string& full, const std::string& dir,
                                                      const std::string& name) {
            const bool cancelled = keep(owner, full, dir, name);
            if (!cancelled) chosen = full;
            return cancelled;
        };
    int32_t target = 0;
    CopyWMFile(proposal, target, view.extX, view.extY, view.orgX, view.orgY, state.MetafileHandle, this);
    InstanGraphic::SaveFileHook = keep;
    std::error_code ec;
    // The message appears only when the chosen file is really there, since a failed export leaves
    // none.
    if (!chosen.empty() && std::filesystem::is_regular_file(chosen, ec))
        setStatusText("تم تصدير الرسم إلى '" + chosen + "'");
}

void MDISection::mnuValues() {
    const std::string proposal = state.project.DataDir + state.project.Proda + state.def.ResultSymbol + ".csv";
    // The proposal is named after project and result; the dialog replaces it with the user's
    // choice.
    std::string chosen = proposal;
    if (ClsShowDialog().ShowExportFile(this, chosen, "قيم القطاعات", "csv").confirmed()) exportValues(chosen);
}

void MDISection::mnuPrint() {
    if (!state.MetafileHandle) return;
    // The printer dialog chooses the printer; cancelled, nothing more.
    ClsShowDialog dialogs;
    // Created here when no earlier step has done so, since the dialog works on an existing
    // printer.
    if (!printer_) dialogs.CreatePrinterDevice(printer_, kTitle, MinMargin, Margin);
    // The dialog shows where the page goes: beside the project, named after
    // the project and the result, unless the user chose a file.
    const std::string pdf = pdfProposal();
    // A printer can still be missing after the dialog, so it is tested before it is used below.
    if (dialogs.ShowPrinterDialog(this, printer_, kTitle, MinMargin, Margin, pdf).cancelled() || !printer_) return;
    // A PDF printer still on its default file (the program's name in the
    // documents or the temporary folder) writes the file it proposed.
    if (printer_->outputFormat() == QPrinter::PdfFormat) {
        const QFileInfo out(printer_->outputFileName());
        const QString dir = out.absolutePath();
        const bool byDefault =
            printer_->outputFileName().isEmpty() ||
            (out.fileName() == q(kTitle + ".pdf") &&
             (dir == QFileInfo(QDir::tempPath()).absoluteFilePath() ||
              dir == QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath()));
        // Only an empty name or the program's default name is replaced; a file the user chose
        // stays.
        if (byDefault) printer_->setOutputFileName(q(pdf));
    }
    // Asked after the output name is final, so the question concerns the file that will be
    // written.
    if (!mayPrintOverFile(printer_.get(), kTitle)) return;
    printPage(printer_.get());
}

std::string MDISection::pdfProposal() const {
    return state.project.DataDir + state.project.Proda + state.def.ResultSymbol + ".pdf";
}

void MDISection::RefreshPrinterInfo() {
    ClsShowDialog().CreatePrinterDevice(printer_, kTitle, MinMargin, Margin);
}

// Changes printer and margins, then takes over the new usable paper and draws the page for it.
void MDISection::mnuPageSetup() {
    ClsShowDialog dialogs;
    if (dialogs.ShowPageSetupDialog(this, printer_, kTitle, MinMargin, Margin).cancelled()) return;
    readPaper(state.settings);
    // The page follows the paper: drawn anew in full-page view.
    ClsKalder::chooseControl = true;
    DrawGraphic();
    // The redraw keeps the old view, which was made for the former paper, so the full page is set
    // afterwards.
    zoomWhole();
}

// The Format dialogs of the common library edit the section program's own
// settings; a changed setting draws the page anew.
void MDISection::mnuLineFormat() {
    // The arrays for the dialog count from 1, so they are one longer than the number of named
    // items.
    const int n = SettingClass::NamedItemCount(SettingKind::Line, VORNAPrograms::VORNASection);
    std::vector<int32_t> colour(static_cast<size_t>(n) + 1, 0), style(static_cast<size_t>(n) + 1, 1);
    std::vector<float> width(static_cast<size_t>(n) + 1, 0.0f);
    std::vector<LineSetting>& lines = state.settings.lines;
    // Bounded by both counts, so a dialog with more items than there are stored lines reads and
    // writes no entry beyond the end.
    for (size_t i = 1; i <= static_cast<size_t>(n) && i < lines.size(); ++i)
        colour[i] = lines[i].colour, style[i] = lines[i].style, width[i] = lines[i].thickness;
    SettingClass().ShowLineSetting(colour, style, width);
    // The dialog tells through this flag whether it was confirmed; only then are the arrays copied
    // back.
    if (!ClsKalder::chooseControl) return;
    for (size_t i = 1; i <= static_cast<size_t>(n) && i < lines.size(); ++i) lines[i] = LineSetting{colour[i], style[i], width[i]};
    ClsKalder::chooseControl = true;
    DrawGraphic();
}

void MDISection::mnuOrdinate() {
    // Entry 0 is a filler, as the ordinate dialog counts its values from 1.
    std::vector<float> v = {0.0f, state.settings.OrdinateMarker, state.settings.OrdinateAxis};
    SettingClass().ShowOrdinateSetting(v);
    if (!ClsKalder::chooseControl) return;
    // A size that is not above 0 is dropped and the present one stays.
    if (v[1] > 0) state.settings.OrdinateMarker = v[1];
    if (v[2] > 0) state.settings.OrdinateAxis = v[2];
    ClsKalder::chooseControl = true;
    DrawGraphic();
}

void MDISection::mnuFontFormat() {
    std::vector<FontItem>& fonts = state.settings.fonts;
    // Entry 0 of the font list is unused, so there is one item less than entries. The list must
    // not be empty, or the unsigned subtraction would wrap round.
    const size_t n = fonts.size() - 1;
    std::vector<std::string> face(n + 1);
    std::vector<float> size(n + 1, 0.0f);
    std::vector<int32_t> esc(n + 1, 0), weight(n + 1, 400), colour(n + 1, 0);
    std::vector<bool> italic(n + 1, false), underline(n + 1, false), strike(n + 1, false);
    for (size_t i = 1; i <= n; ++i) {
        const FontItem& f = fonts[i];
        face[i] = f.face, size[i] = f.size, colour[i] = f.colour;
        weight[i] = f.weight, italic[i] = f.italic, underline[i] = f.underline, strike[i] = f.strikeOut;
    }
    SettingClass().ShowFontSetting(face, size, esc, weight, italic, underline, strike, colour, false);
    if (!ClsKalder::chooseControl) return;
    // The same rules as when reading the font file: no size means no change, an empty face keeps
    // the old one, and a missing weight becomes 400.
    for (size_t i = 1; i <= n; ++i)
        if (size[i] > 0)
            fonts[i] = FontItem{face[i].empty() ? fonts[i].face : face[i], size[i], colour[i],
                                weight[i] > 0 ? weight[i] : 400, italic[i], underline[i], strike[i]};
    ClsKalder::chooseControl = true;
    DrawGraphic();
}

void MDISection::mnuLegend() {
    // A reference into the settings: what store writes takes effect at once, also after a mere
    // Save.
    LegendSettings& l = state.settings.legend;
    const std::string L2 = unitSettings().Unit_Length2Symb;
    // The sizes are kept in centimetres and shown in the chosen length unit.
    const double unit = unitSettings().Unit_Length2Factor > 0 ? unitSettings().Unit_Length2Factor : 1.0;
    // Declared before the form because its Save function calls it, and filled only when the boxes
    // exist. That has to happen before run(), since calling an empty std::function throws.
    std::function<void()> store;
    SettingsForm f(this, ClsKalder::ResolveString("|1مفتاح"), "8_3", [&] {
        store();
        writeLegendSettings(SettingsFolder, l);
    });
    f.frame("إظهار المفتاح");
    auto* stb = f.check("مربع التوصيف", l.ShowTitleBlock);
    auto* ssy = f.check("رمز", l.ShowSymbols);
    auto* ssp = f.check(" موقع القطاع", l.ShowSectionPosition);
    f.table("مقاس المفتاح", "مفتاح", {"الارتفاع " + L2, "العرض " + L2});
    // In the user's second length unit and the dimension format, as the graphics shows its legend sizes.
    const std::string& dim = state.settings.FmtDimension;
    auto* tbh = f.cell(1, 1, "مربع التوصيف", l.TitleBlockHeight, unit, dim);
    auto* tbw = f.cell(1, 2, "مربع التوصيف", l.TitleBlockWidth, unit, dim);
    auto* syh = f.cell(2, 1, "رمز", l.SymbolsHeight, unit, dim);
    auto* syw = f.cell(2, 2, "رمز", l.SymbolsWidth, unit, dim);
    auto* sph = f.cell(3, 1, " موقع القطاع", l.SectionPositionHeight, unit, dim);
    auto* spw = f.cell(3, 2, " موقع القطاع", l.SectionPositionWidth, unit, dim);
    const std::pair<QLineEdit*, const char*> sizes[] = {{tbh, "مربع التوصيف"}, {tbw, "مربع التوصيف"}, {syh, "رمز"},
                                                        {syw, "رمز"},          {sph, " موقع القطاع"}, {spw, " موقع القطاع"}};
    for (const auto& [box, label] : sizes) f.checkInput(box, InputTypeMode::InputSingle, 1e38, 0.005, label);
    // Reads through stored(), so a size that was not edited keeps its full precision and is not
    // replaced by the rounded display.
    store = [&] {
        l.TitleBlockHeight = static_cast<float>(f.stored(tbh));
        l.TitleBlockWidth = static_cast<float>(f.stored(tbw));
        l.SymbolsHeight = static_cast<float>(f.stored(syh));
        l.SymbolsWidth = static_cast<float>(f.stored(syw));
        l.SectionPositionHeight = static_cast<float>(f.stored(sph));
        l.SectionPositionWidth = static_cast<float>(f.stored(spw));
        l.ShowTitleBlock = stb->isChecked();
        l.ShowSymbols = ssy->isChecked();
        l.ShowSectionPosition = ssp->isChecked();
    };
    // Copied before the form runs, so the fallback below returns to the legend as it was before
    // any Save in this dialog.
    const LegendSettings kept = l;
    const float scale = state.DrawingScale;
    const SectionPage page = state.page;
    f.run();
    // Cancel keeps what an earlier Save stored, as the file holds it
    ClsKalder::chooseControl = f.confirmed();
    if (!f.confirmed()) return;
    store();
    // Without a drawn page the new legend simply waits for the next drawing.
    if (state.SectionDrawState == 0 || !state.MetafileHandle) return;
    state.SectionDrawState = 2;
    if (DrawSections() == RunResult::Drawn) return;
    // A size no page can hold was refused: the legend and the scale stay as they were.
    l = kept;
    state.DrawingScale = scale;
    state.page = page;
    // Set again before the second run, because the first one worked on state and the view should
    // be kept once more.
    state.SectionDrawState = 2;
    DrawSections();
}

void MDISection::mnuPlotPar() {
    PlotParameters& p = state.settings.plot;
    // Empty until the check boxes exist; the Save button calls it through the form.
    std::function<void()> store;
    const std::string caption = ClsKalder::ResolveString("إعدادات ال|1رسم");
    SettingsForm f(this, caption, "7_1", [&] {
        store();
        writePlotParameters(SettingsFolder, p);
    });
    f.frame(caption + ":");
    auto* g = f.check("إظهار الشبكة", p.DrawGrid);
    auto* r = f.check("صفحة بإطار خارجي", p.SheetWithBorder);
    auto* l = f.check("إظهار القيم على الخطوط", p.LabelLines);
    auto* m = f.check("إظهار العلامات", p.DrawMarkers);
    store = [&] {
        p.DrawGrid = g->isChecked(), p.SheetWithBorder = r->isChecked();
        p.DrawMarkers = m->isChecked(), p.LabelLines = l->isChecked();
    };
    f.run();
    // Set from OK alone, so that DrawGraphic below runs for a confirmed form only.
    ClsKalder::chooseControl = f.confirmed();
    if (!f.confirmed()) return;
    store();
    DrawGraphic();
}

void MDISection::mnuScale() {
    const std::string caption = ClsKalder::ResolveString("م|1قياس الرسم");
    SettingsForm f(this, caption, "7_3");
    auto* frame = new QGroupBox(q(caption + ":"), &f);
    frame->setObjectName("FraScale");
    auto* grid = new QGridLayout(frame);
    // Inserted at the top, above the empty first form that the constructor created.
    f.body_->insertWidget(0, frame);
    // Presets 1:50 .. 1:175 in a row, below them the custom scale with its up-down control.
    const int presets[] = {50, 75, 125, 150, 175};
    std::vector<QRadioButton*> opts;
    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(q("1" + std::string(":") + std::to_string(presets[i])), frame);
        o->setObjectName(QString("OptZ%1").arg(presets[i]));
        // Automatic exclusion is switched off, as it would not allow the handlers below to clear
        // all the presets; they keep one choice active themselves.
        o->setAutoExclusive(false);
        grid->addWidget(o, 0, i);
        opts.push_back(o);
    }
    auto* other = new QRadioButton(q("مخصص 1:"), frame);
    other->setObjectName("OptAndere");
    other->setAutoExclusive(false);
    // The scale is kept as n / 1000: 0.05 is shown as 50 and means 1:50.
    auto* e = new QLineEdit(QString::number(std::lround(state.DrawingScale * 1000.0)), frame);
    e->setObjectName("txtScale");
    e->setLayoutDirection(Qt::LeftToRight);
    e->setMaxLength(10);
    // Added by hand because the box does not come from valueBox. It therefore never counts as
    // untouched, and its range is checked at each OK.
    f.edits_.push_back(e);
    f.checkInput(e, InputTypeMode::InputInteger, 32000, 1, "معامل مقياس الرسم");
    // A number with a fraction is a number all the same: the scale is 1 : a whole number.
    f.precheck_ = [e] {
        QString t = e->text().trimmed();
        t.replace(',', '.');
        bool ok = false;
        const double v = t.toDouble(&ok);
        // Only a finite number with a fraction is stopped here; text that is no number passes on
        // to the common input check.
        if (!ok || !std::isfinite(v) || v == std::floor(v)) return true;
        plat::msgBox("'" + e->text().toStdString() + "' ليس عددا صحيحا: مقياس الرسم 1:n يكتب بعدد صحيح n.",
                     plat::vbOKOnly | plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                     "معامل مقياس الرسم");
        e->setFocus();
        e->selectAll();
        return false;
    };
    auto chooseOther = [other, opts] {
        other->setChecked(true);
        for (QRadioButton* o : opts) o->setChecked(false);
    };
    // A change of the text clears each preset whose number it is not.
    connect(e, &QLineEdit::textChanged, &f, [opts, presets, other](const QString& t) {
        // Example: with 75 selected, a change of the text to 85 clears that preset, and with no
        // preset left the custom button is set.
        const int n = ClsKalder::CIntPrivate(KalderVariant(t.toStdString()));
        bool preset = false;
        for (int i = 0; i < 5; ++i) {
            if (opts[i]->isChecked() && presets[i] != n) opts[i]->setChecked(false);
            preset = preset || opts[i]->isChecked();
        }
        other->setChecked(!preset);
    });
    for (int i = 0; i < 5; ++i)
        connect(opts[i], &QRadioButton::clicked, &f, [=] {
            for (int k = 0; k < 5; ++k) opts[k]->setChecked(k == i);
            other->setChecked(false);
            // The buttons are already set as wanted; the text handler must not run for a text the
            // program sets itself.
            QSignalBlocker block(e);
            e->setText(QString::number(presets[i]));
        });
    connect(other, &QRadioButton::clicked, &f, [=] {
        chooseOther();
        e->setFocus();
    });
    grid->addWidget(other, 1, 0, 1, 2);
    grid->addWidget(e, 1, 2, 1, 2);
    grid->addWidget(f.upDown(e, "UpDnScale", 10, 10, true, true, chooseOther), 1, 4);
    // The dialog opens on the custom choice with the present number, even when that number equals
    // a preset.
    chooseOther();
    e->setFocus();
    e->selectAll();
    const int out = f.run();
    // This form has no Save button, so a result other than 0 means that OK closed it.
    ClsKalder::chooseControl = out != 0;
    if (out == 0) return;
    const double n = ClsKalder::CIntPrivate(KalderVariant(e->text().toStdString()));
    const float scale = static_cast<float>(n / 1000.0);
    if (scale != state.DrawingScale && state.DrawingScale > 0) {
        // The horizontal limits of the page grow with the scale value: from 1:50 to 1:100, r is
        // 0.1 / 0.05 = 2, and Xmin and Xmax are doubled.
        const float r = scale / state.DrawingScale;
        state.page.Xmin *= r;
        state.page.Xmax *= r;
    }
    state.DrawingScale = scale;
    // The factor is 1 at 1:50 and 0.5 at 1:100. It is set before drawing, and pageDoubleClick
    // reads the stored factor for its conversion.
    VORNAGraphicClass::AdjustmentFactor(0.05f / scale);
    state.ScaleFromUser = true;
    state.SectionDrawState = 2;
    // Noted first, because the run works on state and may change the handle.
    const bool had = state.MetafileHandle != 0;
    if (had) {
        DrawSections();
        zoomWhole();
    }
}

void MDISection::mnuAxes() {
    ValueAxis& a = state.axis;
    // A factor of 0 would show each value as 0 and be divided by when reading back, so 1 is used
    // in its place.
    const double f = state.ResultUnitFactor != 0 ? state.ResultUnitFactor : 1;
    const double lf = unitSettings().Unit_Length1Factor != 0 ? unitSettings().Unit_Length1Factor : 1;
    SettingsForm form(this, ClsKalder::ResolveString("|1محاور"), "7_4");
    const std::string L1 = unitSettings().Unit_Length1Symb;
    form.frame("مقياس المحور الرأسي:");
    auto* mn = form.number("أدنى قيمة", a.Minimum, f, state.ResultNumberFormat, state.ResultUnitText, 15);
    auto* mx = form.number("أقصى قيمة", a.Maximum, f, state.ResultNumberFormat, state.ResultUnitText, 15);
    auto* iv = form.number("فترة", a.Interval, f, state.ResultNumberFormat, state.ResultUnitText, 15);
    form.frame("فترة المحور الأفقي:");
    auto* dx = form.number("الفترة في الاتجاه الطولي للبلاطة", state.DxInt, lf, state.settings.FmtDimension, L1, 15);
    auto* dy = form.number("الفترة في الاتجاه العرضي للبلاطة", state.DyInt, lf, state.settings.FmtDimension, L1, 15);
    for (auto [e, name] : {std::pair{mn, "txtMinVaxis"}, {mx, "txtMaxVaxis"}, {iv, "txtDvInt"}, {dx, "txtDxInt"}, {dy, "txtDyInt"}})
        e->setObjectName(name);
    // The checks run in this order, maximum before minimum, so the message for a wrong maximum
    // comes first.
    form.checkInput(mx, InputTypeMode::InputSingle, 1e38, -1e38, "أقصى قيمة");
    form.checkInput(mn, InputTypeMode::InputSingle, 1e38, -1e38, "أدنى قيمة");
    form.checkInput(iv, InputTypeMode::InputSingle, 1e38, 0.005, "فترة");
    form.checkInput(dx, InputTypeMode::InputSingle, 1e38, 0.005, "الفترة في الاتجاه الطولي للبلاطة");
    form.checkInput(dy, InputTypeMode::InputSingle, 1e38, 0.005, "الفترة في الاتجاه العرضي للبلاطة");
    // An axis no drawing can take is refused while the dialog still shows the typed values.
    form.postcheck_ = [&] {
        // Compared in stored units, where untouched boxes count with their exact values.
        const double lo = form.stored(mn), hi = form.stored(mx);
        const double steps[] = {form.stored(iv), form.stored(dx), form.stored(dy)};
        if (hi > lo && std::all_of(std::begin(steps), std::end(steps), [](double v) { return v > 0; })) return true;
        plat::msgBox("قيم المحاور غير صحيحة: يجب أن تكون أقصى قيمة أكبر من أدنى قيمة والفترات أكبر من الصفر!",
                     kStyle | plat::vbExclamation, kTitle);
        // The cursor goes to the box at fault: the minimum when the range is empty or reversed,
        // otherwise the first step that is not above 0, in the order vertical, longitudinal,
        // transverse.
        QLineEdit* wrong = hi > lo ? (steps[0] > 0 ? (steps[1] > 0 ? dy : dx) : iv) : mn;
        wrong->setFocus();
        wrong->selectAll();
        return false;
    };
    form.run();
    ClsKalder::chooseControl = form.confirmed();
    if (!form.confirmed()) return;
    const double lo = form.stored(mn), hi = form.stored(mx), step = form.stored(iv);
    const double sx = form.stored(dx), sy = form.stored(dy);
    // The new axis is written only after OK and all checks, so a cancelled form leaves the drawn
    // axis unchanged.
    a.Minimum = static_cast<float>(lo), a.Maximum = static_cast<float>(hi), a.Interval = static_cast<float>(step);
    state.DxInt = static_cast<float>(sx), state.DyInt = static_cast<float>(sy);
    DrawGraphic();
    zoomWhole();
}

void MDISection::closeEvent(QCloseEvent* e) {
    // A further close event after the user has agreed must neither ask again nor save and pack a
    // second time.
    if (exiting_) {
        e->accept();
        return;
    }
    // The common exit question; the launcher's release ends the program without it.
    if (!askToEndProgram()) {
        e->ignore();
        return;
    }
    exiting_ = true;
    // Done while bars, menu and window still exist, because their present state is what gets
    // saved.
    SaveTBar();
    if (state.MetafileHandle) gdi::DeleteMetaFile(state.MetafileHandle);
    // Cleared so that the destructor does not release the same page again.
    state.MetafileHandle = 0;
    // The user ends the program: every listed project goes back into its archive.
    packListedProjects("");
    // Only a program started by the launcher, with a connection to it, has to sign off.
    if (StartMode == 1 && group_) {
        try {
            // Any failure of this call is ignored, as it must not keep the window from closing.
            group_->call("VORNAGroup_EndProg");
        } catch (...) {
        }
    }
    e->accept();
    QCoreApplication::quit();
}

}  // namespace sections
