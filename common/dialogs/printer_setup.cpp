// Print and page setup dialogs, the printer remembered per program title and
// the page margins.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <climits>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"
#include "common/dialogs/common_dialog.h"
#include "common/dialogs/dialog_layout.h"
#include "common/drawing/print_file.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

const char* const kDeviceMode = "Device Mode";
const char* const kDeviceName = "Device Name";
const char* const kPageMargine = "Page Margine";

// The keys of the device mode in the order they are written.
const std::vector<std::string>& writeOrder() {
    // SavePrinterSettings and ReadPrinterSettings both walk this list, so a key missing here is
    // neither stored nor restored.
    static const std::vector<std::string> keys = {
        "dmBitsPerPel", "dmDeviceName",   "dmOrientation",   "dmPaperSize",        "dmDisplayFlags",
        "dmDefaultSource", "dmDriverVersion", "dmDuplex",     "dmFields",           "dmPaperLength",
        "dmPaperWidth", "dmPrintQuality", "dmSize",          "dmCollate",          "dmColor",
        "dmCopies",     "dmDisplayFrequency", "dmDriverExtra", "dmFormName",       "dmPelsWidth",
        "dmPelsHeight", "dmScale",        "dmSpecVersion",   "dmUnusedPadding",    "dmYResolution",
        "dmTTOption"};
    return keys;
}

bool isLongMember(const std::string& key) {
    return key == "dmDisplayFlags" || key == "dmFields" || key == "dmDisplayFrequency" || key == "dmPelsWidth" ||
           key == "dmPelsHeight";
}

struct PaperCode {
    int32_t code;
    QPageSize::PageSizeId id;
};
constexpr PaperCode kPapers[] = {
    {1, QPageSize::Letter}, {3, QPageSize::Tabloid}, {5, QPageSize::Legal}, {7, QPageSize::Executive},
    {8, QPageSize::A3},     {9, QPageSize::A4},      {11, QPageSize::A5},   {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},
};

int32_t paperCode(QPageSize::PageSizeId id) {
    for (const auto& p : kPapers)
        if (p.id == id) return p.code;
    return 256;  // user-defined
}

std::optional<QPageSize::PageSizeId> paperId(int32_t code) {
    for (const auto& p : kPapers)
        if (p.code == code) return p.id;
    return std::nullopt;
}

// Strips blanks and NUL characters from the end only; a name made of nothing else becomes empty,
// which ReadPrinterSettings treats as no printer name.
std::string trimName(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// Compares without regard to case but returns the system's own spelling, which makePrinter hands
// to QPrinterInfo. An empty name matches nothing, which is how the PDF writer is chosen.
std::optional<std::string> installedPrinter(const std::string& name) {
    if (name.empty()) return std::nullopt;
    for (const QString& p : QPrinterInfo::availablePrinterNames())
        if (p.compare(qs(name), Qt::CaseInsensitive) == 0) return ss(p);
    return std::nullopt;
}

// The device mode of the current (default) printer.
DeviceMode currentPrinterMode() {
    DeviceMode dm;
    // Starting values for a system without a default printer: portrait, A4 (code 9), one-sided,
    // one copy. The device name then stays unset.
    dm.members["dmOrientation"] = 1;
    dm.members["dmPaperSize"] = 9;
    dm.members["dmDuplex"] = 1;
    dm.members["dmCopies"] = 1;
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        dm.dmDeviceName = ss(info.printerName());
        dm.members["dmPaperSize"] = paperCode(info.defaultPageSize().id());
        const QPrinter::DuplexMode d = info.defaultDuplexMode();
        dm.members["dmDuplex"] = d == QPrinter::DuplexShortSide ? 3 : d == QPrinter::DuplexNone ? 1 : 2;
    }
    dm.members["dmFields"] = 4097;
    dm.members["dmSize"] = 122;
    return dm;
}

std::string storedOutputFile(const std::string& AppTitle) {
    return ClsKalder::GetPrivateSettingText(AppTitle, kDeviceName, "extra", "");
}

// True when file is an absolute path in a folder that exists and may be written.
bool writableFileLocation(const QString& file) {
    // Only the folder is examined, so a file that doesn't exist yet passes. A relative path is
    // refused because its meaning would change with the current folder.
    if (file.isEmpty() || QDir::isRelativePath(file)) return false;
    const QFileInfo folder(QFileInfo(file).absolutePath());
    return folder.isDir() && folder.isWritable();
}

QString defaultPdfFile(const std::string& AppTitle) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath();
    QString name;
    // Characters other than letters, digits, '-' and '_' become '_', which keeps separators out of
    // the file name: "Section 2.1" gives Section_2_1.pdf. Arabic letters count as letters and
    // stay; an empty title gives print.pdf.
    for (const QChar c : qs(AppTitle))
        name += c.isLetterOrNumber() || c == '-' || c == '_' ? c : QChar('_');
    return QDir(dir).filePath((name.isEmpty() ? QStringLiteral("print") : name) + ".pdf");
}

// A printer made from a device mode: the named printer, or a PDF writer.
PrinterDevice makePrinter(const DeviceMode& dm, const std::string& AppTitle) {
    PrinterDevice p;
    // An uninstalled or empty name leads to the PDF writer, so the caller gets a device even on a
    // system without printers. The remembered file is used only if its folder still accepts files;
    // otherwise the default file takes its place.
    if (const auto name = installedPrinter(dm.dmDeviceName)) {
        p = std::make_shared<QPrinter>(QPrinterInfo::printerInfo(qs(*name)), QPrinter::HighResolution);
    } else {
        p = std::make_shared<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        const std::string out = storedOutputFile(AppTitle);
        p->setOutputFileName(writableFileLocation(qs(out)) ? qs(out) : defaultPdfFile(AppTitle));
    }
    // Values other than the ones tested fall back to a plain choice: orientation to portrait,
    // duplex to one-sided, while a paper code outside the table or a colour code other than 1
    // leaves the printer's own setting.
    p->setPageOrientation(dm.get("dmOrientation") == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (const auto id = paperId(dm.get("dmPaperSize"))) p->setPageSize(QPageSize(*id));
    if (dm.get("dmCopies") >= 1) p->setCopyCount(dm.get("dmCopies"));
    const int32_t duplex = dm.get("dmDuplex");
    p->setDuplex(duplex == 2 ? QPrinter::DuplexLongSide : duplex == 3 ? QPrinter::DuplexShortSide
                                                                        : QPrinter::DuplexNone);
    p->setCollateCopies(dm.get("dmCollate") == 1);
    if (dm.get("dmColor") == 1) p->setColorMode(QPrinter::GrayScale);
    return p;
}

std::optional<int32_t> integerText(const std::string& text, bool wide) {
    const auto v = plat::vbParseNumber(text);
    // Fractions are refused, not rounded. The range is tested before the cast, as casting a double
    // beyond the integer type is undefined: "40000" is taken for a wide member and refused for a
    // 16-bit one.
    if (!v || std::floor(*v) != *v) return std::nullopt;
    const double lo = wide ? INT32_MIN : INT16_MIN, hi = wide ? INT32_MAX : INT16_MAX;
    if (*v < lo || *v > hi) return std::nullopt;
    return static_cast<int32_t>(*v);
}

// The text of a Single with the decimal point and a leading zero ("0.5").
std::string singleText(float v) {
    std::string s = plat::vbWriteNumber(v, plat::VbNumKind::Single);
    if (s.rfind(".", 0) == 0) s.insert(0, "0");
    else if (s.rfind("-.", 0) == 0) s.insert(1, "0");
    return s;
}

// A stored margin in centimetres; a damaged value is an error (nothing is taken).
float storedMargin(const std::string& AppTitle, const char* key, float fallback) {
    // The fallback travels as text through the same parsing as a stored value. Text the plain
    // parser refuses gets a second try as a locale number. The bound of 3.4e38 keeps the final
    // cast inside the range of a float; infinities and NaN are refused too.
    const std::string text = ClsKalder::GetPrivateSettingText(AppTitle, kPageMargine, key, singleText(fallback));
    auto v = plat::vbParseNumber(text);
    if (!v) v = BasGlobal::ParseLocaleNumber(text, ',');
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 3.4e38)
        throw plat::VbError(plat::kErrTypeMismatch, std::string("هامش الصفحة المحفوظ '") + key + "' ليس عددا");
    return static_cast<float>(*v);
}

void checkMarginArray(const std::vector<float>& a) {
    // The arrays are used from index 1, with element 0 left alone, so four margins need five
    // elements.
    if (a.size() < 5) throw plat::VbError(plat::kErrSubscriptOutOfRange, "margin array without the indexes 1 to 4");
}

// Margin in centimetres as the dialog takes it (hundredths of a millimetre or
// thousandths of an inch), and back.
double toUnits(float cm, int32_t Units) {
    // One centimetre is about 394 thousandths of an inch and exactly 1000 hundredths of a
    // millimetre. Rounding puts the margin on the grid of the chosen unit: 2.54 cm with Units 0
    // gives 1000.76 and so 1001.
    const double factor = Units == 0 ? 394.0 : 1000.0;
    return plat::vbRoundHalfEven(static_cast<double>(cm) * factor);
}
double unitsToMm(double units, int32_t Units) { return units / (Units == 0 ? 394.0 : 1000.0) * 10.0; }
// Sends the margin through the same rounding as on the way in, so both directions share one grid:
// 25.4 mm with Units 0 becomes 1001 steps, about 2.5406 cm.
float mmToCm(double mm, int32_t Units) {
    return static_cast<float>(toUnits(static_cast<float>(mm / 10.0), Units) / (Units == 0 ? 394.0 : 1000.0));
}

}  // namespace

// ---------------------------------------------------------------------------
// Remembered printer

DeviceMode GCommonDialog::ReadPrinterSettings(const std::string& AppTitle) {
    // Everything below is laid over the current printer's mode, whose values also serve as
    // defaults for settings not stored yet.
    DeviceMode current = currentPrinterMode();
    DeviceMode dm = current;
    const std::string saved =
        trimName(ClsKalder::GetPrivateSettingText(AppTitle, kDeviceMode, "dmDeviceName", current.dmDeviceName));
    // Three cases: a saved printer that is still installed is kept; an empty name together with a
    // stored output file means the PDF writer; anything else, such as a printer removed since,
    // goes back to the default printer.
    if (const auto found = installedPrinter(saved)) dm.dmDeviceName = saved;
    else if (saved.empty() && !storedOutputFile(AppTitle).empty()) dm.dmDeviceName.clear();  // the PDF writer
    else dm.dmDeviceName = current.dmDeviceName;
    for (const std::string& key : writeOrder()) {
        if (key == "dmDeviceName") continue;
        if (key == "dmFormName") {
            dm.dmFormName = ClsKalder::GetPrivateSettingText(AppTitle, kDeviceMode, key, current.dmFormName);
            continue;
        }
        const std::string text =
            ClsKalder::GetPrivateSettingText(AppTitle, kDeviceMode, key, std::to_string(current.get(key)));
        // A value that is no whole number or is out of range is passed over, and the current
        // printer's value copied above stays.
        if (const auto v = integerText(text, isLongMember(key))) dm.members[key] = *v;
    }
    return dm;
}

void GCommonDialog::SavePrinterSettings(const QPrinter& printer, const std::string& AppTitle) {
    // Reads the stored mode first so that members not taken from the QPrinter below keep their
    // values.
    DeviceMode dm = ReadPrinterSettings(AppTitle);
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat;
    // The empty name marks PDF output; it works only with the file stored under "extra" below,
    // because ReadPrinterSettings asks for both.
    dm.dmDeviceName = pdf ? std::string() : ss(printer.printerName());
    const QPageLayout layout = printer.pageLayout();
    dm.members["dmOrientation"] = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    dm.members["dmPaperSize"] = paperCode(layout.pageSize().id());
    const QSizeF mm = layout.pageSize().size(QPageSize::Millimeter);
    // Paper measures are stored in tenths of a millimetre: A4 with 210 x 297 mm gives 2100 and
    // 2970.
    dm.members["dmPaperWidth"] = static_cast<int32_t>(std::lround(mm.width() * 10));
    dm.members["dmPaperLength"] = static_cast<int32_t>(std::lround(mm.height() * 10));
    dm.dmFormName = ss(layout.pageSize().name());
    const QPrinter::DuplexMode d = printer.duplex();
    dm.members["dmDuplex"] = d == QPrinter::DuplexShortSide ? 3 : d == QPrinter::DuplexNone ? 1 : 2;
    dm.members["dmCollate"] = printer.collateCopies() ? 1 : 0;
    dm.members["dmColor"] = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
    dm.members["dmCopies"] = printer.copyCount();
    dm.members["dmFields"] = 4097;
    dm.members["dmSize"] = 122;
    for (const std::string& key : writeOrder()) {
        const std::string value = key == "dmDeviceName" ? dm.dmDeviceName
                                  : key == "dmFormName" ? dm.dmFormName
                                                        : std::to_string(dm.get(key));
        ClsKalder::SavePrivateSetting(AppTitle, kDeviceMode, key, value);
    }
    for (const char* key : {"wDefault", "wDeviceOffset", "wDriverOffset", "wOutputOffset"})
        ClsKalder::SavePrivateSetting(AppTitle, kDeviceName, key, std::string("0"));
    // The names field keeps the output file of the PDF writer.
    // Only a file that can be written is kept for later prints.
    const QString out = printer.outputFileName();
    // An empty text is written for a real printer or an unwritable folder, which wipes an earlier
    // PDF file so that it can't bring the PDF writer back.
    ClsKalder::SavePrivateSetting(AppTitle, kDeviceName, "extra",
                                  pdf && writableFileLocation(out) ? ss(QFileInfo(out).absoluteFilePath()) : std::string());
}

PrinterDevice GCommonDialog::CreatePrinterHDc(const std::string& AppTitle) {
    return makePrinter(ReadPrinterSettings(AppTitle), AppTitle);
}

// ---------------------------------------------------------------------------
// Margins

std::vector<double> GCommonDialog::MinimumMarginsMm(const QPageLayout& layout) {
    QPageLayout mm = layout;
    mm.setUnits(QPageLayout::Millimeter);  // converts the margins too
    const QMarginsF m = mm.minimumMargins();
    // GetPageMargine reads these values by index and relies on the order left, right, top, bottom.
    return {m.left(), m.right(), m.top(), m.bottom()};
}

void GCommonDialog::GetPageMargine(const PrinterDevice& PrinterHDc, const std::string& AppTitle,
                                   std::vector<float>& MinMargin, std::vector<float>& Margin) {
    checkMarginArray(MinMargin);
    checkMarginArray(Margin);
    // On entry Margin holds the fallbacks for margins not stored yet. A damaged stored value
    // throws here, before either array has been changed.
    float m[5] = {0, storedMargin(AppTitle, "Left", Margin[1]), storedMargin(AppTitle, "Right", Margin[2]),
                  storedMargin(AppTitle, "Top", Margin[3]), storedMargin(AppTitle, "Bottom", Margin[4])};
    // Printable size (mm) and the unprintable borders (cm) of the device.
    double W = 210, H = 290;
    float mins[5] = {0, 0, 0, 0, 0};
    if (PrinterHDc) {
        const QPageLayout layout = PrinterHDc->pageLayout();
        const std::vector<double> minimum = MinimumMarginsMm(layout);
        const QSizeF page = layout.fullRectPoints().size() * (25.4 / 72.0);
        const double l = minimum[0], r = minimum[1], t = minimum[2], b = minimum[3];
        if (page.width() > 0 && page.height() > 0) {
            W = page.width() - l - r;
            H = page.height() - t - b;
            mins[1] = static_cast<float>(l * 0.1);
            mins[2] = static_cast<float>(r * 0.1);
            mins[3] = static_cast<float>(t * 0.1);
            mins[4] = static_cast<float>(b * 0.1);
        }
        if (W <= 0) W = 210;
        if (H <= 0) H = 290;
    }
    for (int i = 1; i <= 4; ++i) {
        MinMargin[i] = mins[i];
        // Raising to the minimum comes first, so the sums tested below already include the
        // printer's borders.
        if (m[i] < mins[i]) m[i] = mins[i];
    }
    // Opposite margins together must leave at least 1 cm of the printable size. With W = 210 the
    // limit is 20 cm: 12 and 12 add up to 24, so both become 10. The pair is replaced by two equal
    // halves, so an unequal pair loses its proportion.
    const float wLimit = static_cast<float>(W * 0.1 - 1), hLimit = static_cast<float>(H * 0.1 - 1);
    if (m[1] + m[2] > wLimit) m[1] = m[2] = wLimit / 2;
    if (m[3] + m[4] > hLimit) m[3] = m[4] = hLimit / 2;
    for (int i = 1; i <= 4; ++i) Margin[i] = m[i];
}

void GCommonDialog::SavePageMargine(const std::string& AppTitle, float LeftMargin, float MinLeftMargin,
                                    float RightMargin, float MinRightMargin, float TopMargin, float MinTopMargin,
                                    float BottomMargin, float MinBottomMargin) {
    const std::pair<const char*, float> values[] = {
        {"MinLeft", MinLeftMargin}, {"MinRight", MinRightMargin}, {"MinTop", MinTopMargin},
        {"MinBottom", MinBottomMargin}, {"Left", LeftMargin}, {"Right", RightMargin},
        {"Top", TopMargin}, {"Bottom", BottomMargin}};
    for (const auto& [key, v] : values) ClsKalder::SavePrivateSetting(AppTitle, kPageMargine, key, singleText(v));
}

// ---------------------------------------------------------------------------
// Dialogs

namespace {
// Notes a question box shown over the dialog while it lives.
struct QuestionWatch : QObject {
    // Filtering on the application object is needed because the box is created inside Qt's dialog,
    // out of reach of a filter on a known widget. The destructor takes the filter off again, so
    // this object must not outlive qApp.
    explicit QuestionWatch(QWidget* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    ~QuestionWatch() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Only a message box with the watched dialog among its parents counts, however deep.
        // Returning false lets the event go on to the box.
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(o))
                for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
                    if (w == dialog_) asked = true;
        return false;
    }
    QPointer<QWidget> dialog_;
    bool asked = false;
};
}  // namespace

bool GCommonDialog::VBPrintDlg(PrinterDevice& hdc, int32_t& PrintRange, bool DisablePageNumbers, int32_t& FromPage,
                               int32_t& ToPage, bool DisableSelection, int16_t& Copies, bool DisablePrintToFile,
                               bool& PrintToFile, bool& Collate, bool PreventWarning, QWidget* Owner, int32_t Flags,
                               bool Hook, cCommonDialog* EventSink, const std::string& AppTitle) {
    (void)PreventWarning;
    (void)Flags;
    apiReturn_ = 0;
    extendedError_ = 0;
    // The test stands before the printer is made, so a page number beyond 16 bits throws with
    // nothing changed but the two status fields.
    if (FromPage < INT16_MIN || FromPage > INT16_MAX || ToPage < INT16_MIN || ToPage > INT16_MAX)
        throw plat::VbError(plat::kErrOverflow, "رقم الصفحة خارج المدى");
    PrinterDevice printer = CreatePrinterHDc(AppTitle);
    // A file proposed by a relative name lies in the current folder.
    if (!ProposedPdfFile.empty()) ProposedPdfFile = ss(QFileInfo(qs(ProposedPdfFile)).absoluteFilePath());
    // The proposal replaces only an empty or default file name; a file the user chose for an
    // earlier print goes first.
    if (!ProposedPdfFile.empty() && printer->outputFormat() == QPrinter::PdfFormat &&
        (printer->outputFileName().isEmpty() || printer->outputFileName() == defaultPdfFile(AppTitle)))
        printer->setOutputFileName(qs(ProposedPdfFile));
    // The 16-bit pattern is read as unsigned, so page numbers above 32767 can arrive as negative
    // numbers: -25536 stands for page 40000. A start of 0 or a reversed range leaves the dialog's
    // own range.
    const int from = static_cast<uint16_t>(FromPage), to = static_cast<uint16_t>(ToPage);
    printer->setCollateCopies(Collate);
    QPrintDialog dlg(printer.get(), Owner);
    dlg.setMinMax(1, 65535);
    if (from >= 1 && to >= from) dlg.setFromTo(from, to);
    QPrintDialog::PrintDialogOptions options = QPrintDialog::PrintToFile | QPrintDialog::PrintShowPageSize |
                                               QPrintDialog::PrintCollateCopies;
    if (!DisablePageNumbers) options |= QPrintDialog::PrintPageRange;
    if (!DisableSelection) options |= QPrintDialog::PrintSelection;
    // With no printer installed the file option stays despite DisablePrintToFile, as a file is
    // then the only output left.
    if (DisablePrintToFile && !QPrinterInfo::availablePrinterNames().isEmpty()) options &= ~QPrintDialog::PrintToFile;
    dlg.setOptions(options);
    if (Hook && EventSink) EventSink->InitDialog(&dlg);
    // The dialog asks on its own before it takes a file that is there.
    QuestionWatch watch(&dlg);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (Hook && EventSink) EventSink->DialogClose();
    // A box over the dialog alone doesn't prove that a replacement was agreed to, so the dialog
    // must also be accepted, the output be PDF and the file exist.
    if (ok && watch.asked && printer->outputFormat() == QPrinter::PdfFormat &&
        QFileInfo::exists(printer->outputFileName()))
        notePrintFileReplaceConfirmed(ss(printer->outputFileName()));
    if (ok) {
        apiReturn_ = 1;
        // The caller's printer is replaced only after OK; after a cancel the reference arguments
        // keep their values.
        hdc = printer;
        PrintRange = printer->printRange() == QPrinter::PageRange ? 1
                     : printer->printRange() == QPrinter::Selection ? 2
                                                                    : 0;
        FromPage = printer->fromPage();
        ToPage = printer->toPage();
        PrintToFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
        Collate = printer->collateCopies();
        Copies = static_cast<int16_t>(std::clamp(printer->copyCount(), 1, 32767));
        // the proposed file belongs to this page only: the next one gets its own
        const QString chosen = printer->outputFileName();
        // The default name goes into the stored settings in place of the proposal, then the chosen
        // name is put back for this print. On the next call the default name lets the test above
        // accept a new proposal; a file the user picked by hand is stored as it is.
        const bool proposed = !ProposedPdfFile.empty() && chosen == qs(ProposedPdfFile);
        if (proposed) printer->setOutputFileName(defaultPdfFile(AppTitle));
        SavePrinterSettings(*printer, AppTitle);
        if (proposed) printer->setOutputFileName(chosen);
    }
    ClsKalder::chooseControl = ok;
    return ok;
}

bool GCommonDialog::VBPageSetupDlg(QWidget* Owner, bool DisableMargins, bool DisableOrientation, bool DisablePaper,
                                   bool DisablePrinter, float& LeftMargin, float& MinLeftMargin, float& RightMargin,
                                   float& MinRightMargin, float& TopMargin, float& MinTopMargin, float& BottomMargin,
                                   float& MinBottomMargin, int32_t Units, bool Hook, cCommonDialog* EventSink,
                                   const std::string& AppTitle) {
    (void)DisableOrientation;
    (void)DisablePrinter;
    apiReturn_ = 0;
    extendedError_ = 0;
    PrinterDevice printer = CreatePrinterHDc(AppTitle);
    QPageLayout layout = printer->pageLayout();
    // Set before setMargins, which reads its numbers in the layout's current unit.
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMode(QPageLayout::StandardMode);
    // QMarginsF takes left, top, right, bottom. Each margin is rounded to the grid of Units first:
    // 2.5 cm with Units 1 gives 2500 and then 25 mm.
    const QMarginsF margins(unitsToMm(toUnits(LeftMargin, Units), Units), unitsToMm(toUnits(TopMargin, Units), Units),
                            unitsToMm(toUnits(RightMargin, Units), Units),
                            unitsToMm(toUnits(BottomMargin, Units), Units));
    layout.setMargins(margins);  // margins beyond the page keep the printer's
    printer->setPageLayout(layout);
    QPageSetupDialog dlg(printer.get(), Owner);
    // The boxes are found by the object names inside Qt's own dialog; where a dialog has no such
    // child, findChild returns null and the switch has no effect.
    for (const char* name : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"})
        if (auto* box = dlg.findChild<QDoubleSpinBox*>(name)) box->setEnabled(!DisableMargins);
    if (auto* paper = dlg.findChild<QComboBox*>("pageSizeCombo")) paper->setEnabled(!DisablePaper);
    if (Hook && EventSink) EventSink->InitDialog(&dlg);
    // The dialog asks on its own before it takes a file that is there.
    QuestionWatch watch(&dlg);
    const bool ok = dlg.exec() == QDialog::Accepted;
    if (Hook && EventSink) EventSink->DialogClose();
    if (ok && watch.asked && printer->outputFormat() == QPrinter::PdfFormat &&
        QFileInfo::exists(printer->outputFileName()))
        notePrintFileReplaceConfirmed(ss(printer->outputFileName()));
    if (ok) {
        const QMarginsF chosen = printer->pageLayout().margins(QPageLayout::Millimeter);
        // After a cancel none of this runs, so the caller's margins and the stored settings stay
        // as they were.
        LeftMargin = mmToCm(chosen.left(), Units);
        RightMargin = mmToCm(chosen.right(), Units);
        TopMargin = mmToCm(chosen.top(), Units);
        BottomMargin = mmToCm(chosen.bottom(), Units);
        SavePrinterSettings(*printer, AppTitle);
        SavePageMargine(AppTitle, LeftMargin, MinLeftMargin, RightMargin, MinRightMargin, TopMargin, MinTopMargin,
                        BottomMargin, MinBottomMargin);
    }
    ClsKalder::chooseControl = ok;
    return ok;
}
