/*
 * Builds the settings dialogs for the data folder, units, number formats, plot parameters and
 * preferences on a common base. Each constructor adds its boxes to body_, calls finish() for the
 * button row, fills the boxes from the current settings and then connects Save and Help. Saving
 * moves the box contents into a settings value and passes the file writing through write(), which
 * turns an exception into a reported failure. Except in the plot dialog, where Save leaves the
 * window open, the dialog closes only when its save function returns true.
 */
#include "data_editor/shell/settings_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/core/cls_kalder.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/line_edit_input.h"
#include "data_editor/core/global_files.h"
#include "platform/core/interaction.h"
#include "platform/core/paths.h"
#include "program_common/units/bas_units.h"

namespace DataShell {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// The object name is the fixed handle of the box; the visible text is separate and may carry an &
// for the shortcut key.
QCheckBox* check(QWidget* parent, const char* name, const std::string& text) {
    auto* c = new QCheckBox(q(text), parent);
    c->setObjectName(name);
    return c;
}

// A text box in which Enter is the box's own (it moves the focus on) and
// never reaches the dialog's default button.
class EnterKeptLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base class runs first because it emits returnPressed, which the dialogs use to move the
    // focus. It leaves the Enter event ignored, so without the accept() afterwards the key would
    // travel on to the dialog and press its default button.
    void keyPressEvent(QKeyEvent* event) override {
        QLineEdit::keyPressEvent(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
    }
};
}  // namespace

// ---------------------------------------------------------------------------

SettingsDialog::SettingsDialog(const QString& caption, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    // Becomes the dialog's own layout; derived constructors append their group boxes to it from
    // top to bottom.
    body_ = new QVBoxLayout(this);
}

// Call once, after the derived constructor has added its contents, because the button row goes to
// the bottom of body_. The button pointers are null until then, so connections to cmdSave and
// cmdHelp must come later. Only Cancel is connected here; Save and Help differ by dialog.
void SettingsDialog::finish() {
    auto* row = new QHBoxLayout;
    cmdSave = new QPushButton(q("&حفظ"), this);
    cmdSave->setObjectName("cmdSave");
    CmdCancel = new QPushButton(q("&إلغاء الأمر"), this);
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp = new QPushButton(q("&تعليمات"), this);
    cmdHelp->setObjectName("cmdHelp");
    row->addStretch();
    row->addWidget(cmdSave);
    row->addWidget(CmdCancel);
    row->addWidget(cmdHelp);
    body_->addLayout(row);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ClsKalderUi::SetRightToLeft(this);
}

// Runs the writer and gives true if it returned normally. Whatever it throws stops here, so no
// exception escapes into Qt's signal handling. HandleError() is called inside the catch block,
// while the exception is still the current one. Callers use the false result to keep the dialog
// open for another try.
bool SettingsDialog::write(const std::function<void()>& writer) {
    try {
        writer();
        return true;
    } catch (...) {
        GLOBAL::HandleError();
        return false;
    }
}

// ---------------------------------------------------------------------------
// Data folder

FrmDataDir::FrmDataDir(QWidget* parent) : SettingsDialog(q("مجلد المعطيات"), parent) {
    setObjectName("frmDataDir");
    auto* frame = new QGroupBox(q("مجلد المعطيات"), this);
    frame->setObjectName("Frame3D1");
    auto* row = new QHBoxLayout(frame);
    txtDataDir = new EnterKeptLineEdit(frame);
    txtDataDir->setObjectName("txtDataDir");
    CmdBrowse = new QPushButton(q("..."), frame);
    CmdBrowse->setObjectName("CmdBrowse");
    row->addWidget(txtDataDir, 1);
    row->addWidget(CmdBrowse);
    body_->addWidget(frame);
    auto* fra = new QGroupBox(q("ضغط ملفات المشروع:"), this);
    fra->setObjectName("FraCompressFlag");
    auto* col = new QVBoxLayout(fra);
    const char* texts[3] = {"ضغط &مدخلات المشروع", "ضغط النتائج ال&وسيطة", "ضغط النتائج ال&نهائية"};
    for (int i = 0; i < 3; ++i) {
        chkCompressFlag[i] = check(fra, ("chkCompressFlag" + std::to_string(i)).c_str(), texts[i]);
        chkCompressFlag[i]->setChecked(true);
        col->addWidget(chkCompressFlag[i]);
    }
    body_->addWidget(fra);
    finish();
    ClsKalder::TextInf = "مجلد المعطيات";
    // Without a settings file the boxes show what every program uses (the
    // user's default folder, never the program folder).
    const GLOBAL::DataFolderSettings d = GLOBAL::ReadDataFolder();
    txtDataDir->setText(q(d.DataDir));
    compressFlag_ = d.CompressFlag;
    // Box i stands for bit i of the flag: a value of 5 (binary 101) checks the first and third
    // boxes and clears the second.
    for (int i = 0; i < 3; ++i) chkCompressFlag[i]->setChecked((compressFlag_ & (1 << i)) != 0);
    connect(CmdBrowse, &QPushButton::clicked, this, &FrmDataDir::browse);
    // Enter only moves the focus to Save; a second key press is needed to store the folder.
    connect(txtDataDir, &QLineEdit::returnPressed, this, [this] { cmdSave->setFocus(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SaveDataFolder()) accept();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp("7_2"); });
}

// An empty answer from the folder chooser falls back to the text already in the box. A separator
// is added when the last character is neither kind of slash, so "C:/data" becomes "C:/data/" while
// "C:/data/" stays. The empty test must stand before back(), which is undefined on an empty
// string.
void FrmDataDir::browse() {
    std::string text = ClsKalder::SelectedDirctory(s(txtDataDir->text()));
    if (text.empty()) text = s(txtDataDir->text());
    if (text.empty() || (text.back() != '/' && text.back() != '\\')) text += '/';
    txtDataDir->setText(q(text));
}

// The three low bits are cleared first, so adding works like setting bits and a repeated save
// can't add one twice. With 13 (binary 1101) read and the first two boxes checked, 13 becomes 8,
// then 8 + 1 + 2 = 11. The result stays in compressFlag_, so a new try after a failed write starts
// from the same higher bits.
bool FrmDataDir::SaveDataFolder() {
    compressFlag_ &= ~7;  // bits the boxes do not show stay as read
    for (int i = 0; i < 3; ++i)
        if (chkCompressFlag[i]->isChecked()) compressFlag_ += 1 << i;
    const GLOBAL::DataFolderSettings d{s(txtDataDir->text()), compressFlag_};
    return write([&] { GLOBAL::WriteDataFolder(d); });
}

// ---------------------------------------------------------------------------
// Units

FrmUnits::FrmUnits(QWidget* parent) : SettingsDialog(q("نظام الوحدات"), parent) {
    setObjectName("frmUnits");
    // Cleared on opening and set again only by a successful SaveUnits(), so after Cancel it reads
    // false.
    ClsKalder::chooseControl = false;
    auto* frame = new QGroupBox(q("نظام الوحدات:"), this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    const char* labels[5] = {"الأطوال (1): العمق، الإحداثيات، الأبعاد، التخانة",
                             "الأطوال (2): التسليح، الغطاء الخرساني، الهبوط، اللامركزية",
                             "القوى (1): الأحمال، ضغوط التماس، الإجهادات",
                             "القوى (2): إجهاد قص الاختراق، معامل الانضغاط، معامل المرونة", "حرارة"};
    const char* names[5] = {"CboLength0", "CboLength1", "CboForce0", "CboForce1", "CboTemperature"};
    // The local array lets one loop build the five rows; its order must match labels and names,
    // and the members are picked from it by position below.
    QComboBox* boxes[5];
    for (int r = 0; r < 5; ++r) {
        grid->addWidget(new QLabel(q(labels[r]), frame), r, 0);
        boxes[r] = new QComboBox(frame);
        boxes[r]->setObjectName(names[r]);
        boxes[r]->setMinimumContentsLength(18);
        grid->addWidget(boxes[r], r, 1);
    }
    CboLength = {boxes[0], boxes[1]};
    CboForce = {boxes[2], boxes[3]};
    CboTemperature = boxes[4];
    body_->addWidget(frame);
    finish();
    // The lists are filled before the current units are looked up, since the lookup searches the
    // entries of each box.
    for (QComboBox* b : CboLength)
        for (const auto& e : GLOBAL::LengthUnits()) b->addItem(q(GLOBAL::UnitEntryText(e)));
    for (QComboBox* b : CboForce)
        for (const auto& e : GLOBAL::ForceUnits()) b->addItem(q(GLOBAL::UnitEntryText(e)));
    for (const auto& e : GLOBAL::TemperatureUnits()) CboTemperature->addItem(q(GLOBAL::UnitEntryText(e)));
    const KalderUnits& u = unitSettings();
    // Selects the first entry whose text contains the symbol. The index is set to -1 beforehand,
    // so a symbol found in no entry leaves the box without a choice instead of showing the first
    // unit as if it were the current one.
    auto show = [](QComboBox* b, const std::string& symbol) {
        b->setCurrentIndex(-1);
        for (int i = 0; i < b->count(); ++i)
            if (b->itemText(i).contains(q(symbol))) {
                b->setCurrentIndex(i);
                return;
            }
    };
    show(CboLength[0], u.Unit_Length1Symb);
    show(CboLength[1], u.Unit_Length2Symb);
    show(CboForce[0], u.Unit_Force1Symb);
    show(CboForce[1], u.Unit_Force2Symb);
    show(CboTemperature, u.Unit_TemperatureSymb);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SaveUnits()) accept();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        // The text travels through the shared HelpText, as HelpMsg() is given only the title; it
        // has to be set before the call.
        ClsKalder::HelpText = "في القائمة يتم تعريف نظام الوحدات.";
        ClsKalderUi::HelpMsg(s(windowTitle()));
    });
}

// Builds the units from the chosen entry texts, so those texts must stay in the form
// UnitsFromChoices() reads. The shared units are replaced before the file is written and therefore
// apply at once, even if the write fails; chooseControl becomes true only after the file was
// written.
bool FrmUnits::SaveUnits() {
    unitSettings() = GLOBAL::UnitsFromChoices(s(CboLength[0]->currentText()), s(CboLength[1]->currentText()),
                                              s(CboForce[0]->currentText()), s(CboForce[1]->currentText()),
                                              s(CboTemperature->currentText()));
    if (!write([] { GLOBAL::WriteUnitsFile(unitSettings()); })) return false;
    ClsKalder::chooseControl = true;
    return true;
}

// ---------------------------------------------------------------------------
// Number formats

FrmNoFormat::FrmNoFormat(QWidget* parent) : SettingsDialog(q("تهيئة الأرقام"), parent) {
    setObjectName("frmNoFormat");
    auto* frame = new QGroupBox(q("تهيئة الأرقام:"), this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    CboFormat = new QComboBox(frame);
    CboFormat->setObjectName("CboFormat");
    txtFormat = new EnterKeptLineEdit(frame);
    txtFormat->setObjectName("txtFormat");
    // Keeps a typed format within the longest length the number format set allows.
    txtFormat->setMaxLength(kalder::NumberFormatSet::kLongestFormat);
    lblNo = new QLabel(frame);
    lblNo->setObjectName("lblNo");
    lblFormatedNo = new QLabel(frame);
    lblFormatedNo->setObjectName("lblFormatedNo");
    grid->addWidget(CboFormat, 0, 0);
    grid->addWidget(txtFormat, 0, 1);
    grid->addWidget(lblNo, 1, 0);
    grid->addWidget(lblFormatedNo, 1, 1);
    body_->addWidget(frame);
    finish();
    const KalderUnits& u = unitSettings();
    // the data editor's quantity kinds (7 reinforcement, 10 area per time, 11 length per time)
    auto label = [](int kind) { return BasUnits::GetResultUnitSymbol(kind); };
    const std::string c = "، ";
    // The position of an entry is the index of its format in formats_.format, because select()
    // uses the combo box index directly. Moving or inserting an entry would attach the names to
    // other formats. The unit symbols are read once here, so an open dialog does not follow a
    // change of units.
    const std::string entries[16] = {
        "الأحمال" + c + u.Unit_Force1Symb + c + label(4) + c + label(0) + c + label(2),
        "الهبوط/ التشوه" + c + u.Unit_Length2Symb,
        "ضغوط التلامس/ الإجهادات" + c + label(0),
        "عزوم" + c + label(1),
        "قوى القص" + c + label(4),
        "ردود الأفعال" + c + u.Unit_Force1Symb + c + label(2),
        "معامل رد فعل التربة" + c + label(3),
        "التسليح" + c + label(7),
        "الأبعاد" + c + u.Unit_Length1Symb,
        "الانفعالات" + c + "[ـ]",
        "معامل النفاذية" + c + label(11),
        "معامل التضاغط" + c + label(10),
        "وزن وحدة الحجوم" + c + label(3),
        "معامل/ نسبة/ دليل" + c + "[ـ]",
        "نسبة مئوية" + c + "[%]",
        "زمن" + c + "[ث]" + c + "[دقيقة]" + c + "[يوم]" + c + "[أسبوع]" + c + "[شهر]" + c + "[عام]"};
    for (const std::string& e : entries) CboFormat->addItem(q(e));
    // Serves as the title of the message storeCurrent() shows for an invalid format.
    ClsKalder::TextInf = "تهيئة الأرقام";
    // A working copy: edits collect here for all kinds and reach the shared formats only in
    // SaveNumberFormats(), so Cancel drops them.
    formats_ = GLOBAL::ReadAllNumberFormats();
    select(0);
    // The text on show belongs to the kind being left, so it is stored under the old current_
    // before select() moves on. The activated signal comes from user choices only; the
    // setCurrentIndex() call in select() therefore does not run this handler again.
    connect(CboFormat, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (!storeCurrent()) return;
        select(i);
    });
    // Leaving the box or pressing Enter checks the text and refreshes the sample. The result is
    // ignored here, since SaveNumberFormats() checks again.
    connect(txtFormat, &QLineEdit::editingFinished, this, [this] { storeCurrent(); });
    connect(txtFormat, &QLineEdit::returnPressed, this, [this] { cmdSave->setFocus(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SaveNumberFormats()) accept();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp("7_3"); });
}

// Takes the typed format into the working copy under current_ and redraws the sample number with
// it. An invalid format is reported and gives false, and formats_ keeps the last valid text of
// that kind.
bool FrmNoFormat::storeCurrent() {
    const std::string text = s(txtFormat->text());
    if (GLOBAL::IsInvalidFormat(text)) {
        plat::msgBox("'" + text + "' غير صالحة", plat::vbInformation | plat::vbMsgBoxRtlReading, ClsKalder::TextInf);
        return false;
    }
    formats_.format[current_] = text;
    lblFormatedNo->setText(q(BasUnits::FormatValue(5459.3472, text)));
    return true;
}

// Shows the stored format of one kind. current_ has to change together with the text, because
// storeCurrent() files whatever the box holds under current_. The index must be one of the combo
// box entries, as it is not checked.
void FrmNoFormat::select(int index) {
    current_ = index;
    CboFormat->setCurrentIndex(index);
    txtFormat->setText(q(formats_.format[index]));
    lblNo->setText(q("تهية رقم = 5459.3472، تعطي:"));
    lblFormatedNo->setText(q(BasUnits::FormatValue(5459.3472, formats_.format[index])));
}

// The text on show may not have been stored yet, so it is taken first, and an invalid one stops
// the save before anything shared changes. The formats then go to the editor and to the shared
// tables before the file is written; a failed write leaves them in effect and the dialog open.
bool FrmNoFormat::SaveNumberFormats() {
    if (!storeCurrent()) return false;
    GLOBAL::SetEditorFormats(formats_);
    // the tables format with the shared formats: they follow at once
    for (int i = 0; i < NumberFormats::kCount; ++i) numberFormats().format[i] = formats_.format[i];
    return write([this] { GLOBAL::WriteNumberFormats(formats_); });
}

// ---------------------------------------------------------------------------
// Plot parameters

FrmPlotPar::FrmPlotPar(QWidget* parent, const std::string& gridCommand) : SettingsDialog(q("إعدادات الرسم:"), parent) {
    setObjectName("frmPlotPar");
    ClsKalder::chooseControl = false;
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("sstParameter");
    auto* general = new QWidget(tabs);
    auto* soil = new QWidget(tabs);
    tabs->addTab(general, q("إعدادات الرسم العامة"));
    tabs->addTab(soil, q("إعدادات رسم التربة"));
    body_->addWidget(tabs);
    // This order is shared by checks, the values array below and the targets array in taken(). A
    // new flag needs the same position in all three, and the counts of 13 changed with them;
    // otherwise a box would show one flag and store another.
    const std::pair<const char*, std::string> boxes[13] = {
        {"chkFNetNumber", "إظهار ترقيم العقد"},
        {"chkFNetCoord", "إظهار الإحداثيات س/ص"},
        {"chkFNetElementNr", "إظهار ترقيم العناصر"},
        {"chkColourElementgrup", "تلوين نماذج العناصر وتخانة البلاطة"},
        {"chkColourBoringAreas", "تلوين المناطق الجزئية للجسات"},
        {"chkDrawBoringAreaBorders", "إظهار حدود المناطق الجزئية للجسات"},
        {"chkMarkBoringAreas", "تعليم المناطق الجزئية للجسات"},
        {"chkDisplayGrid", "&إظهار شبكة المحاور المتعامدة"},
        {"ChkGridOverEntireArea", "إمتداد الشبكة على &كامل المسطح"},
        {"chkDisplaycolumn", "إظهار نماذج الأعمدة"},
        {"ChkSeparatedElements", "إظهار الشبكة في عناصر منفصلة"},
        {"ChkDrawGirderThickness", "رسم السمك"},
        {"ChkColorGirder", "تلوين الكمرات"}};
    // The dialog is only a first parent: adding a box to the layout of a group box hands it to
    // that group. A box left out of the layouts below would stay loose on the dialog.
    for (int i = 0; i < 13; ++i) checks[i] = check(this, boxes[i].first, boxes[i].second);
    auto* g = new QVBoxLayout(general);
    auto* fraDraw = new QGroupBox(q("إعدادات الرسم العامة"), general);
    auto* d = new QVBoxLayout(fraDraw);
    // The numbers are positions in checks, chosen for the order on screen, which differs from the
    // order of the table.
    for (int i : {0, 1, 2, 9, 10}) d->addWidget(checks[i]);
    g->addWidget(fraDraw);
    auto* fra3 = new QGroupBox(q("نماذج العناصر:"), general);
    (new QVBoxLayout(fra3))->addWidget(checks[3]);
    g->addWidget(fra3);
    auto* fra4 = new QGroupBox(q(std::string("نظام كمري") + ":"), general);
    auto* f4 = new QVBoxLayout(fra4);
    f4->addWidget(checks[12]);
    f4->addWidget(checks[11]);
    g->addWidget(fra4);
    auto* fraGrid = new QGroupBox(q(ClsKalder::TextFromMenu(gridCommand)), general);
    fraGrid->setObjectName("FraGrid");
    auto* fg = new QVBoxLayout(fraGrid);
    fg->addWidget(checks[7]);
    fg->addWidget(checks[8]);
    g->addWidget(fraGrid);
    auto* fraSnap = new QGroupBox(q("ربط:"), general);
    fraSnap->setObjectName("FraSnap");
    auto* fs = new QVBoxLayout(fraSnap);
    const char* snaps[3] = {"&عدم الربط", "&ربط بشبكة المحاور المتعامدة", "ربط &بالعقد"};
    for (int i = 0; i < 3; ++i) {
        OptSnap[i] = new QRadioButton(q(snaps[i]), fraSnap);
        OptSnap[i]->setObjectName(("OptSnap" + std::to_string(i)).c_str());
        fs->addWidget(OptSnap[i]);
    }
    g->addWidget(fraSnap);
    auto* sl = new QVBoxLayout(soil);
    auto* fra8 = new QGroupBox(q("مواقع الجسات:"), soil);
    fra8->setObjectName("Frame8");
    auto* f8 = new QVBoxLayout(fra8);
    for (int i : {5, 4, 6}) f8->addWidget(checks[i]);  // borders, colours, marks
    sl->addWidget(fra8);
    sl->addStretch();
    CmdOK = new QPushButton(q("&نعم"), this);
    CmdOK->setObjectName("CmdOK");
    finish();
    // finish() has just added the button row as the last item of body_, which is what makes the
    // cast valid. Position 0 in that row is the stretch, so 1 puts OK right before Save. Anything
    // added to body_ between the two calls would break this.
    static_cast<QHBoxLayout*>(body_->itemAt(body_->count() - 1)->layout())->insertWidget(1, CmdOK);
    ClsKalderUi::SetRightToLeft(this);

    const GLOBAL::PlotFlagsType& f = GLOBAL::PlotFlags;
    const bool values[13] = {f.ShowNodeNumbers,   f.ShowCoordinates,      f.ShowElementNumbers,
                             f.ColourElementGroups, f.ColourBoringAreas, f.ShowBoringAreaBorders,
                             f.MarkBoringAreas,   f.ShowRaster,           f.RasterOverEntireArea,
                             f.ShowColumnType,    f.SeparatedElements,    f.ShowGirderThickness,
                             f.ColourGirders};
    for (int i = 0; i < 13; ++i) checks[i]->setChecked(values[i]);
    // The dependent boxes get their first state by hand, because the toggled signals are connected
    // only afterwards. Colouring girders depends on drawing their thickness, and the grid over the
    // entire area on showing the grid.
    checks[12]->setEnabled(f.ShowGirderThickness);
    checks[8]->setEnabled(f.ShowRaster);
    // A stored mode outside 0 to 2 would index past the three buttons, so it selects the first
    // one: 5 gives button 0, 2 gives button 2.
    OptSnap[f.SnapMode >= 0 && f.SnapMode <= 2 ? f.SnapMode : 0]->setChecked(true);
    connect(checks[11], &QCheckBox::toggled, checks[12], &QWidget::setEnabled);
    connect(checks[7], &QCheckBox::toggled, checks[8], &QWidget::setEnabled);
    // OK applies the flags to the running program and closes, without writing the file.
    connect(CmdOK, &QPushButton::clicked, this, [this] {
        GLOBAL::PlotFlags = taken();
        ClsKalder::chooseControl = true;
        accept();
    });
    // Values taken by Save stay in effect (also when the file could not be
    // written) whatever ends the dialog afterwards.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        GLOBAL::PlotFlags = taken();
        savedTaken_ = true;
        ClsKalder::chooseControl = true;
        write([] { GLOBAL::WritePlotParameters(GLOBAL::PlotFlags); });
    });
    // finish() connected reject() to this button earlier, so this runs second, but still before
    // exec() returns to its caller. After an earlier Save the result stays true, because the flags
    // were already taken over.
    connect(CmdCancel, &QPushButton::clicked, this, [this] { ClsKalder::chooseControl = savedTaken_; });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp("5_3_5_1"); });
}

// Collects the boxes into a fresh value and leaves the shared flags alone; OK and Save assign the
// result. Disabled boxes are read too, so a dependent flag keeps its check mark while its main
// flag is off. The constructor checks one snap button and the group keeps exactly one checked, so
// SnapMode is always assigned.
GLOBAL::PlotFlagsType FrmPlotPar::taken() const {
    GLOBAL::PlotFlagsType f;
    bool* targets[13] = {&f.ShowNodeNumbers,   &f.ShowCoordinates,      &f.ShowElementNumbers,
                         &f.ColourElementGroups, &f.ColourBoringAreas, &f.ShowBoringAreaBorders,
                         &f.MarkBoringAreas,   &f.ShowRaster,           &f.RasterOverEntireArea,
                         &f.ShowColumnType,    &f.SeparatedElements,    &f.ShowGirderThickness,
                         &f.ColourGirders};
    for (int i = 0; i < 13; ++i) *targets[i] = checks[i]->isChecked();
    for (int i = 0; i < 3; ++i)
        if (OptSnap[i]->isChecked()) f.SnapMode = i;
    return f;
}

// ---------------------------------------------------------------------------
// Preferences

FrmPreferences::FrmPreferences(QWidget* parent) : SettingsDialog(q("إعدادات"), parent) {
    setObjectName("frmPreferences");
    auto* fe = new QGroupBox(q("تهيئة شبكة العناصر المحددة:"), this);
    fe->setObjectName("fraFE_Net");
    auto* g = new QGridLayout(fe);
    ChkElementOverlaps = check(fe, "ChkElementOverlaps", "التأكد من تراكب العناصر");
    ChkElementDimensions = check(fe, "ChkElementDimensions", "التأكد من أبعاد العنصر");
    lblMinNodeDistance = new QLabel(q("أقل مسافة بين العقد"), fe);
    lblMinNodeDistance->setObjectName("lblMinNodeDistance");
    lblLm = new QLabel(fe);
    lblLm->setObjectName("lblLm");
    txtMinNodeDistance = new EnterKeptLineEdit(fe);
    txtMinNodeDistance->setObjectName("txtMinNodeDistance");
    txtMinNodeDistance->setMaxLength(20);
    g->addWidget(ChkElementOverlaps, 0, 0, 1, 3);
    g->addWidget(ChkElementDimensions, 1, 0, 1, 3);
    g->addWidget(lblMinNodeDistance, 2, 0);
    g->addWidget(txtMinNodeDistance, 2, 1);
    g->addWidget(lblLm, 2, 2);
    body_->addWidget(fe);
    auto* calc = new QGroupBox(q("تهيئة الحساب:"), this);
    calc->setObjectName("fraCalculation");
    auto* c = new QVBoxLayout(calc);
    c->addWidget(new QLabel(q("القوى الداخلية يتم حسابها عند:"), calc));
    const char* opts[2] = {"مراكز العناصر، ثم يتم توزيعها إلى عقد العناصر", "عند عقد العناصر"};
    for (int i = 0; i < 2; ++i) {
        optInternalForces[i] = new QRadioButton(q(opts[i]), calc);
        optInternalForces[i]->setObjectName(("optInternalForces" + std::to_string(i)).c_str());
        c->addWidget(optInternalForces[i]);
    }
    body_->addWidget(calc);
    finish();
    const GLOBAL::PreferencesType& p = GLOBAL::Preferences;
    ChkElementDimensions->setChecked(p.CheckElementDimensions);
    ChkElementOverlaps->setChecked(p.CheckElementOverlaps);
    optInternalForces[p.ForcesAtElementNodes ? 1 : 0]->setChecked(true);
    const KalderUnits& u = unitSettings();
    lblLm->setText(q(u.Unit_Length1Symb));
    // Keeps the stored distance, the unit factor and the displayed text together, so that saving
    // can tell an edit from the rounded display. A stored 0.5 with a factor of 100 is formatted
    // from 50.
    minDistance_ = kalder::ValueBox::of(
        p.MinNodeDistance, u.Unit_Length1Factor,
        BasUnits::FormatValue(p.MinNodeDistance * u.Unit_Length1Factor, GLOBAL::NumberFormat.FormatDimensions));
    txtMinNodeDistance->setText(q(minDistance_.shown));
    // Sets the first state directly, since the check box is connected only below.
    enableDistance();
    ClsKalder::chooseControl = false;
    connect(ChkElementDimensions, &QCheckBox::toggled, this, &FrmPreferences::enableDistance);
    connect(txtMinNodeDistance, &QLineEdit::returnPressed, this, [this] { cmdSave->setFocus(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SavePreferences()) accept();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        ClsKalder::HelpText = std::string("تهيئة الحساب:") + "\r" +
                              "لتحسين توزيع القوى الداخلية على شبكة العناصر المحددة،" +
                              " هناك إمكانيتين متاحتين في VORNA لتحديد القوى الداخلية:" + "\r" +
                              "1.  يتم تحديد القوى الداخلية أولا عند مراكز العناصر،" +
                              " ثم يتم توزيعها إلى عقد العناصر (توصى للعناصر المثلثية)." + "\r" +
                              "2.  يتم تحديد القوى الداخلية مباشرة عند عقد العناصر (توصى للعناصر المستطيلة).";
        ClsKalderUi::HelpMsg(s(windowTitle()));
    });
}

// The distance matters only for the element dimension check, so its label, box and unit are greyed
// together when that check is off.
void FrmPreferences::enableDistance() {
    const bool on = ChkElementDimensions->isChecked();
    lblMinNodeDistance->setEnabled(on);
    txtMinNodeDistance->setEnabled(on);
    lblLm->setEnabled(on);
}

// Works on a copy, so a refused distance returns with the shared preferences untouched. With the
// dimension check off the text is neither checked nor read, and the former distance is kept.
bool FrmPreferences::SavePreferences() {
    GLOBAL::PreferencesType p = GLOBAL::Preferences;
    if (ChkElementDimensions->isChecked()) {
        const kalder::ValueBox box = minDistance_.with(s(txtMinNodeDistance->text()));
        if (box.edited()) {
            // InputType() returns true when it refuses the text. The limits of 1e38 either way lie
            // inside the range of a float, about 3.4e38, the type the distance is stored in.
            LineEditInput input(txtMinNodeDistance);
            if (ClsKalder::InputType(input, InputTypeMode::InputSingle, 1e38, -1e38, s(lblMinNodeDistance->text())))
                return false;
        }
        // an untouched box keeps the distance as read, a typed one its digits
        p.MinNodeDistance = static_cast<float>(box.value());
    }
    p.CheckElementDimensions = ChkElementDimensions->isChecked();
    p.CheckElementOverlaps = ChkElementOverlaps->isChecked();
    p.ForcesAtElementNodes = optInternalForces[1]->isChecked();
    // The preferences take effect before the file is written; if writing fails they stay in effect
    // and the dialog remains open.
    GLOBAL::Preferences = p;
    return write([] { GLOBAL::WritePreferences(GLOBAL::Preferences); });
}

}  // namespace DataShell
