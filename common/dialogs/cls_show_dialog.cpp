/*
 * Runs the dialogs for font, colour, printer, page setup, files and project description, and hands
 * the results back through reference parameters. The common path fills a cCommonDialog, shows it,
 * reads the shared flag ClsKalder::chooseControl and writes the caller's variables after a
 * confirmation. An exception inside a Show member is reported there and reaches the caller as
 * Cancelled. Font settings pass through one load and store pair, which picks the place they live
 * in. The project description uses its own form, FrmAuftrag, which ShowAuf fills, runs and reads
 * back.
 */
#include "common/dialogs/cls_show_dialog.h"
#include "common/ui/focused_button_enter.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/core/kalder_enums.h"
#include "common/dialogs/dialog_layout.h"
#include "platform/core/long_date.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"

using namespace kaldlg;

namespace {

// The day of a long date as the programs write it ("5 مارس 2024"); invalid for another text.
QDate longDateOf(const QString& text) {
    // Runs of blanks are collapsed first, so uneven spacing still gives the three parts day, month
    // name and year.
    const QStringList parts = text.simplified().split(' ');
    if (parts.size() != 3) return {};
    bool dayOk = false, yearOk = false;
    const int day = parts[0].toInt(&dayOk), year = parts[2].toInt(&yearOk);
    if (!dayOk || !yearOk) return {};
    // The month name is not looked up: each month is written out by longDateText and compared, so
    // reading follows whatever spelling the writer uses. "5 مارس 2024" fails for months 1 and 2
    // and matches at 3, giving 5 March 2024.
    for (int month = 1; month <= 12; ++month)
        if (QString::fromStdString(plat::longDateText(year, month, day)) == parts.join(' ')) return QDate(year, month, day);
    return {};
}

// A static inside a function is built on first use, so FontState can take its address during
// start-up whatever the order in which globals are initialised.
DrawingFontState& defaultFontState() {
    static DrawingFontState s;
    return s;
}

// Margins are kept at indexes 1 to 4 as left, right, top and bottom. Index 0 is not used here,
// hence the least size of 5.
void checkMarginArray(const std::vector<float>& a) {
    if (a.size() < 5) throw plat::VbError(plat::kErrSubscriptOutOfRange, "margin array without the indexes 1 to 4");
}

// Changes a to z alone, so the bytes of Arabic letters in UTF-8 pass through unaltered.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The dialog object every member shows: hooked so that it opens centred.
void centred(cCommonDialog& dlg, QWidget* owner) {
    dlg.hwnd = owner;
    dlg.HookDialog = true;
    // The handler holds a reference to dlg, so the dialog object must stay alive and in place
    // while it is shown. The callers keep it as a local variable for the whole call.
    dlg.onInitDialog = [&dlg](QWidget* hDlg) { dlg.CentreDialog(hDlg); };
}

}  // namespace

// A caller may point this at its own state for a while. It must never be null, because loadFont
// and storeFont dereference it.
DrawingFontState* ClsShowDialog::FontState = &defaultFontState();

namespace {

// A font state the caller pointed at (the text editor's selection) is the
// one the dialog shows and sets; the hooks serve the process's own state.
bool ownFontState() { return ClsShowDialog::FontState != &defaultFontState(); }

// A redirected FontState wins over the hook, and the hook wins over the process's own state.
DrawingFontState loadFont() {
    if (ClsShowDialog::GetFontStateHook && !ownFontState()) return ClsShowDialog::GetFontStateHook();
    return *ClsShowDialog::FontState;
}

// Makes the same choice as loadFont, so settings return to where they came from. The two hooks
// belong together: with just one set, reading and writing would use different places.
void storeFont(const DrawingFontState& fs) {
    if (ClsShowDialog::SetFontStateHook && !ownFontState()) ClsShowDialog::SetFontStateHook(fs);
    else *ClsShowDialog::FontState = fs;
}

}  // namespace

// ---------------------------------------------------------------------------
// Font and colour

DialogAnswer ClsShowDialog::ShowFontDialog(QWidget* MeHwnd, bool BlnShowSize) {
    try {
        // The dialog works on a copy. Cancelling therefore changes nothing, and fields the dialog
        // does not offer, such as FontEscapement, survive the store at the end.
        DrawingFontState fs = loadFont();
        cCommonDialog dlg;
        dlg.Font.Size = fs.FontHeight;
        dlg.Font.Name = fs.FontFaceName;
        dlg.Font.Italic = fs.FontItalicOut;
        dlg.Font.Strikethrough = fs.FontStrikeOut;
        dlg.Font.Underline = fs.FontUnderlineOut;
        dlg.FontColor = fs.Font_Color;
        // Weight is reduced to bold or not. Exactly 700 counts as bold; a state with 600 opens as
        // regular and is stored as 400 if the user confirms without choosing bold.
        dlg.Font.Bold = fs.FontWeight == 700;
        dlg.Font.Weight = dlg.Font.Bold ? 700 : 400;
        centred(dlg, MeHwnd);
        dlg.Flags = 0x2810B;
        dlg.ShowSize = BlnShowSize;
        dlg.ShowFont();
        // The flag is shared by all dialogs, so it has to be read before another one is shown.
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        fs.FontHeight = dlg.FontSize();
        fs.FontFaceName = dlg.Font.Name;
        fs.FontItalicOut = dlg.Font.Italic;
        fs.FontStrikeOut = dlg.Font.Strikethrough;
        fs.FontUnderlineOut = dlg.Font.Underline;
        fs.Font_Color = dlg.FontColor;
        fs.FontWeight = dlg.Font.Bold ? 700 : 400;
        storeFont(fs);
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

DialogAnswer ClsShowDialog::ShowColorDialog(QWidget* MeHwnd, int32_t& LngColor) {
    try {
        cCommonDialog dlg;
        centred(dlg, MeHwnd);
        dlg.Flags = 19;
        // LngColor is both the colour proposed and the result; after a cancel it still holds the
        // proposal.
        dlg.Color = LngColor;
        dlg.ShowColor();
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        LngColor = dlg.Color;
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

// ---------------------------------------------------------------------------
// Printer

DialogAnswer ClsShowDialog::ShowPrinterDialog(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                                      std::vector<float>& MinMargin, std::vector<float>& Margin,
                                      const std::string& ProjectPdf) {
    (void)MinMargin;
    (void)Margin;
    try {
        cCommonDialog dlg;
        dlg.hwnd = MeHwnd;
        dlg.Flags = 260;
        dlg.AppTitle = AppTitle;
        // This name is static and outlives dlg. It is set for this one call and cleared on the
        // normal path and in the handler, otherwise a later print dialog would propose this
        // project's file.
        GCommonDialog::ProposedPdfFile = ProjectPdf;
        dlg.ShowPrinter();
        GCommonDialog::ProposedPdfFile.clear();
        // A missing device counts as a cancel too, so the caller's printer is not replaced by a
        // null one.
        if (!dlg.hdc || !ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        PrinterHDc = dlg.hdc;
        return DialogAnswer::Confirmed;
    } catch (...) {
        GCommonDialog::ProposedPdfFile.clear();
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

DialogAnswer ClsShowDialog::ShowPrinterSetup(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                                     std::vector<float>& MinMargin, std::vector<float>& Margin) {
    (void)MinMargin;
    (void)Margin;
    try {
        cCommonDialog dlg;
        dlg.hwnd = MeHwnd;
        // Setup goes through the same ShowPrinter call as printing; this flag selects it.
        dlg.Flags = enumValue(EPrintDialog::PD_PRINTSETUP);
        dlg.AppTitle = AppTitle;
        dlg.ShowPrinter();
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        PrinterHDc = dlg.hdc;
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

DialogAnswer ClsShowDialog::ShowPageSetupDialog(QWidget* MeHwnd, PrinterDevice& PrinterHDc, const std::string& AppTitle,
                                        std::vector<float>& MinMargin, std::vector<float>& Margin) {
    try {
        // Both arrays are checked before the dialog opens, so a short one is reported before the
        // user has entered anything.
        checkMarginArray(MinMargin);
        checkMarginArray(Margin);
        cCommonDialog dlg;
        centred(dlg, MeHwnd);
        dlg.AppTitle = AppTitle;
        dlg.LeftMargin = Margin[1];
        dlg.MinLeftMargin = MinMargin[1];
        dlg.RightMargin = Margin[2];
        dlg.MinRightMargin = MinMargin[2];
        dlg.TopMargin = Margin[3];
        dlg.MinTopMargin = MinMargin[3];
        dlg.BottomMargin = Margin[4];
        dlg.MinBottomMargin = MinMargin[4];
        dlg.ShowPageSetup();
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        // The margins are not copied back from dlg here. A new device is created, and
        // GetPageMargine receives both arrays by reference along with it.
        CreatePrinterDevice(PrinterHDc, AppTitle, MinMargin, Margin);
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

void ClsShowDialog::CreatePrinterDevice(PrinterDevice& PrinterHDc, const std::string& AppTitle,
                                        std::vector<float>& MinMargin, std::vector<float>& Margin) {
    try {
        PrinterHDc = GCommonDialog::CreatePrinterHDc(AppTitle);
        // When no device could be created a default QPrinter takes its place, so the margin call
        // below has a printer to work with.
        if (!PrinterHDc) PrinterHDc = std::make_shared<QPrinter>();
        GCommonDialog::GetPageMargine(PrinterHDc, AppTitle, MinMargin, Margin);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        // Creating the substitute can fail as well. That second failure is dropped, since the
        // first has already been reported, and PrinterHDc then keeps what it held.
        try {
            PrinterHDc = std::make_shared<QPrinter>();
        } catch (...) {
        }
    }
}

void ClsShowDialog::GetPaperSize(const PrinterDevice& PrinterHDc, std::vector<float>& Margin, float& PaperVERTLength,
                                 float& PaperHORZLength) {
    try {
        // Millimetres, used when there is no printer or when the page reports no positive size;
        // height and width fall back separately.
        double height = 290, width = 210;
        if (PrinterHDc) {
            // Points are 1/72 inch and an inch is 25.4 mm, so an A4 page of 595 x 842 points comes
            // out at about 210 x 297 mm.
            const QSizeF page = PrinterHDc->pageLayout().fullRectPoints().size() * (25.4 / 72.0);
            if (page.height() > 0) height = page.height();
            if (page.width() > 0) width = page.width();
        }
        // Checked before either output is written, so a short array leaves both lengths as they
        // were.
        checkMarginArray(Margin);
        // Margins are in centimetres and the result in millimetres, hence the factor 10. A height
        // of 297 with margins of 2 and 1.5 leaves 297 - 35 = 262.
        PaperVERTLength = static_cast<float>(height - (static_cast<double>(Margin[4]) + Margin[3]) * 10);
        PaperHORZLength = static_cast<float>(width - (static_cast<double>(Margin[2]) + Margin[1]) * 10);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

// ---------------------------------------------------------------------------
// Files

std::string ClsShowDialog::OpenFilter(const std::vector<std::string>& FileExtentions, std::string& DefaultExt) {
    // A filter is a chain of label, NUL, pattern, NUL. The separator must be a string of length 1,
    // because appending the literal "\0" would add nothing.
    const std::string NUL(1, '\0');
    KALDERFileType group = KALDERFileType::VORNAProject;
    std::string joined, entries;
    for (const std::string& e : FileExtentions) {
        // Each pass overwrites the group, so the last extension in the list decides the heading of
        // the combined entry. The comparison is case-sensitive and expects upper-case patterns.
        if (e == "*.RTF" || e == "*.TXT") group = KALDERFileType::TextEditorFile;
        else if (e == "*.PC1" || e == "*.PH2" || e == "*.H10" || e == "*.H11" || e == "*.H12")
            group = KALDERFileType::LoadFiles;
        else if (e == "*.BAU" || e == "*.BOH") group = KALDERFileType::PELORAFile;
        else group = KALDERFileType::VORNAProject;
        // The description comes back in the shared ClsKalder::TextInf, so it must be used before
        // the next call replaces it.
        ClsKalder::GetTextInf(e);
        joined = joined.empty() ? e : joined + ";" + e;
        entries += ClsKalder::TextInf + " (" + e + ")" + NUL + e + NUL;
    }
    // A single extension needs no combined entry, and DefaultExt then stays as the caller passed
    // it. An empty list gives an empty filter.
    if (FileExtentions.size() < 2) return entries;
    const char* label = group == KALDERFileType::PELORAFile ? "ملفات-الجسات ("
                        : group == KALDERFileType::LoadFiles ? "ملفات-الأحمال ("
                                                             : "ملفات-VORNA (";
    // Three characters are taken from the first pattern: "*.BAU" gives "BAU".
    DefaultExt = BasGlobal::LastChars(FileExtentions[0], 3);
    // The combined entry comes first, so the filter index 1 set by ShowOpenDialog selects all
    // kinds at once. "*.BAU" and "*.BOH" give the joined pattern "*.BAU;*.BOH", followed by one
    // entry each.
    return label + joined + ")" + NUL + joined + NUL + entries;
}

// Expects bare extensions, unlike OpenFilter: "PC1" becomes the pattern "*.PC1". No combined entry
// is made.
std::string ClsShowDialog::SaveFilter(const std::vector<std::string>& FileExtentions) {
    const std::string NUL(1, '\0');
    std::string entries;
    for (const std::string& x : FileExtentions) {
        ClsKalder::GetTextInf("*." + x);
        entries += ClsKalder::TextInf + " (*." + x + ") " + NUL + "*." + x + NUL;
    }
    return entries;
}

DialogAnswer ClsShowDialog::ShowOpenDialog(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& DataDir,
                                   std::string& UserDir, std::string& UserProda,
                                   std::vector<std::string>& FileExtentions, bool ProposeName) {
    try {
        cCommonDialog dlg;
        // DefaultExt is passed by reference and filled by OpenFilter when the list has two or more
        // kinds.
        dlg.Filter = OpenFilter(FileExtentions, dlg.DefaultExt);
        dlg.InitDir = DataDir;
        if (ProposeName) {  // the remembered file's name, in the starting folder
            const size_t cut = CompleteFileName.find_last_of("/\\");
            dlg.Filename = cut == std::string::npos ? CompleteFileName : CompleteFileName.substr(cut + 1);
        }
        dlg.CancelError = true;
        centred(dlg, MeHwnd);
        dlg.Flags = 0x381824;
        dlg.FilterIndex = 1;
        dlg.ShowOpen();
        bool kindAccepted = false;
        // The chosen file is matched by its last four characters, dot included and without regard
        // to case: "dam.pc1" gives ".PC1" and fits "*.PC1". A file of another kind ends as
        // Cancelled without a message.
        const std::string tail = upperAscii(BasGlobal::LastChars(dlg.FileTitle, 4));
        for (const std::string& e : FileExtentions)
            kindAccepted = kindAccepted || tail == upperAscii(BasGlobal::LastChars(e, 4));
        if (!ClsKalder::chooseControl || !kindAccepted) return DialogAnswer::Cancelled;
        std::string dir, proda;
        // The split can throw on a short name, so it writes to local strings first. The three
        // outputs then change together or not at all.
        SeparateFileAndDir(dlg.Filename, dir, proda);
        CompleteFileName = dlg.Filename;
        UserDir = dir;
        UserProda = proda;
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

DialogAnswer ClsShowDialog::ShowSaveFile(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& DataDir,
                                 std::string& UserDir, std::string& UserProda,
                                 std::vector<std::string>& FileExtentions) {
    try {
        cCommonDialog dlg;
        dlg.Filter = SaveFilter(FileExtentions);
        dlg.FilterIndex = 1;
        dlg.Filename = UserProda;
        // The list holds bare extensions, so its first element can serve directly; an empty list
        // leaves the default unset.
        if (!FileExtentions.empty()) dlg.DefaultExt = FileExtentions[0];
        dlg.FileTitle = UserProda;
        dlg.InitDir = DataDir;
        centred(dlg, MeHwnd);
        dlg.Flags = 0x280026;
        dlg.ShowSave();
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        std::string dir, proda;
        // Splitting comes before the assignments, so a name that is refused leaves the caller's
        // path, folder and project name alone.
        SeparateFileAndDir(dlg.Filename, dir, proda);
        CompleteFileName = dlg.Filename;
        UserDir = dir;
        UserProda = proda;
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

// Keeps the chosen path whole and does not cut a project name from it, so ext may have any length.
DialogAnswer ClsShowDialog::ShowExportFile(QWidget* MeHwnd, std::string& CompleteFileName, const std::string& kindText,
                                           const std::string& ext) {
    try {
        const std::string NUL(1, '\0');
        cCommonDialog dlg;
        dlg.Filter = kindText + " (*." + ext + ")" + NUL + "*." + ext + NUL;
        dlg.FilterIndex = 1;
        dlg.DefaultExt = ext;
        // The path passed in is the proposal: "/out/plan.dxf" opens in "/out/" with "plan.dxf"
        // filled in. Without a separator the folder is empty and the whole text is the name.
        const size_t sep = CompleteFileName.find_last_of("/\\");
        dlg.InitDir = sep == std::string::npos ? std::string() : CompleteFileName.substr(0, sep + 1);
        dlg.Filename = sep == std::string::npos ? CompleteFileName : CompleteFileName.substr(sep + 1);
        dlg.FileTitle = dlg.Filename;
        centred(dlg, MeHwnd);
        dlg.Flags = 0x280026;
        dlg.ShowSave();
        if (!ClsKalder::chooseControl || dlg.Filename.empty()) return DialogAnswer::Cancelled;
        CompleteFileName = dlg.Filename;
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}

void ClsShowDialog::SeparateFileAndDir(const std::string& CompleteFileName, std::string& UserDir,
                                       std::string& UserProda) {
    // Either slash ends the folder, and the folder keeps it: "/data/dam.PC1" splits into "/data/"
    // and "dam".
    const size_t sep = CompleteFileName.find_last_of("/\\");
    const std::string dir = sep == std::string::npos ? std::string() : CompleteFileName.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? CompleteFileName : CompleteFileName.substr(sep + 1);
    // Characters are counted rather than bytes, because an Arabic letter takes two bytes in UTF-8.
    // "سد.PC1" has 6 characters in 8 bytes, and the first 2 remain as the name.
    const size_t chars = BasGlobal::CharCount(name);
    // The last four characters are taken as the extension without looking for a dot, so callers
    // must pass a three-letter one. Exactly four characters, as in ".PC1", are accepted and give
    // an empty project name.
    if (chars < 4) throw plat::VbError(plat::kErrInvalidCall, "اسم الملف بدون امتداد: '" + name + "'");
    UserDir = dir;
    UserProda = BasGlobal::FirstChars(name, chars - 4);
}

void ClsShowDialog::SetFontData(const std::string& StrFontFaceNameNew, int32_t LngFontEscapementNew,
                                int32_t LngFontWeightNew, bool BlnFontItalicOutNew, bool BlnFontUnderlineOutNew,
                                bool BlnFontStrikeOutNew, int32_t LngFont_ColorNew) {
    // Loading first keeps what has no parameter here, such as FontHeight. The weight is stored as
    // given, not reduced to 400 or 700 as the font dialog does.
    DrawingFontState fs = loadFont();
    fs.FontFaceName = StrFontFaceNameNew;
    fs.FontEscapement = LngFontEscapementNew;
    fs.FontWeight = LngFontWeightNew;
    fs.FontItalicOut = BlnFontItalicOutNew;
    fs.FontUnderlineOut = BlnFontUnderlineOutNew;
    fs.FontStrikeOut = BlnFontStrikeOutNew;
    fs.Font_Color = LngFont_ColorNew;
    storeFont(fs);
}

// ---------------------------------------------------------------------------
// Project description

FrmAuftrag::FrmAuftrag(QWidget* parent) : QDialog(parent) {
    // placeMirrored needs the width of the widget's own parent: formWidth for the frame, the
    // buttons and the note, frameWidth for everything inside the frame.
    constexpr int formWidth = 6000;
    constexpr int frameWidth = 5760;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(px(formWidth), px(2900) - 30);
    Frame3D1 = new QGroupBox(this);
    placeMirrored(Frame3D1, formWidth, 120, 120, frameWidth, 1800);
    // The pointers are taken by reference, so each call creates a label and a box and stores them
    // in the form's members. The event filter put on the box makes Return move on to the next one.
    auto row = [&](QLabel*& label, QLineEdit*& box, int top, int boxWidth) {
        label = new QLabel(Frame3D1);
        placeMirrored(label, frameWidth, 120, top, 1200, 285);
        box = new QLineEdit(Frame3D1);
        box->setMaxLength(100);
        placeMirrored(box, frameWidth, 1440, top, boxWidth, 285);
        box->installEventFilter(this);
    };
    row(lblAuftrag, txtAuftr, 360, 4200);
    // This box is 360 narrower than the other two to leave room for the picker: 1440 + 3840 = 5280
    // is where the picker starts, and its 360 end level with the other boxes at 5640.
    row(lblDatum, txtDatum, 840, 3840);
    row(lblProjekt, txtProj, 1320, 4200);
    txtAuftr->setObjectName("txtAuftr");
    txtDatum->setObjectName("txtDatum");
    txtProj->setObjectName("txtProj");
    DTPicker1 = new QDateEdit(QDate::currentDate(), Frame3D1);
    DTPicker1->setObjectName("DTPicker1");
    DTPicker1->setCalendarPopup(true);
    placeMirrored(DTPicker1, frameWidth, 5280, 840, 360, 285);
    CmdSave = new QPushButton(this);
    placeMirrored(CmdSave, formWidth, 120, 2040, 1250, 375);
    CmdCancel = new QPushButton(this);
    placeMirrored(CmdCancel, formWidth, 1560, 2040, 1250, 375);
    cmdHelp = new QPushButton(this);
    placeMirrored(cmdHelp, formWidth, 4630, 2040, 1250, 375);
    CmdSave->setObjectName("CmdSave");
    CmdCancel->setObjectName("CmdCancel");
    cmdHelp->setObjectName("cmdHelp");
    for (QPushButton* b : {CmdSave, CmdCancel, cmdHelp}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Return could then click
        // one from elsewhere. With that off, Enter acts on a button that has the focus.
        b->setAutoDefault(false);
        kalui::enterClicksWhenFocused(b);
    }

    // Saving is the one action here that sets the flag. Cancelling or closing the window leaves it
    // as ShowAuf prepared it.
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        ClsKalder::chooseControl = true;
        accept();
    });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { ClsKalder::ShowHelp("5_2", VORNAPrograms::VORNAData); });
    // The link runs one way: a picked date replaces the text, while typing in the text box does
    // not move the picker.
    connect(DTPicker1, &QDateEdit::dateChanged, this,
            [this](const QDate& d) {
                // the long date the programs write for a new project: day, month's name, year
                txtDatum->setText(QString::fromStdString(plat::longDateText(d.year(), d.month(), d.day())));
            });
}

void FrmAuftrag::showNote(const QString& text) {
    constexpr int formWidth = 6000, room = 480;
    // The label is created and the form enlarged on the first call; later calls change just the
    // text, so the form does not grow again.
    if (!lblNote) {
        lblNote = new QLabel(this);
        lblNote->setObjectName("lblNote");
        lblNote->setWordWrap(true);
        // The note covers 1980 to 2400, which is where the buttons stood at 2040. They move down
        // by room to 2520, and the form grows from 2900 to 3380 to match.
        placeMirrored(lblNote, formWidth, 120, 1980, 5760, room - 60);
        setFixedSize(px(formWidth), px(2900 + room) - 30);
        placeMirrored(CmdSave, formWidth, 120, 2040 + room, 1250, 375);
        placeMirrored(CmdCancel, formWidth, 1560, 2040 + room, 1250, 375);
        placeMirrored(cmdHelp, formWidth, 4630, 2040 + room, 1250, 375);
    }
    lblNote->setText(text);
}

// Return leads from title to date to project to the save button, where the next Enter clicks it.
bool FrmAuftrag::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtAuftr) txtDatum->setFocus();
            else if (watched == txtDatum) txtProj->setFocus();
            else if (watched == txtProj) CmdSave->setFocus();
            // The key is consumed here, so neither the box nor the dialog handles it a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

DialogAnswer ClsShowDialog::ShowAuf(std::string& Auftr, std::string& Datum, std::string& Proj,
                                   const std::string& note) {
    // Must be cleared before the form runs: a value left true by an earlier dialog would turn a
    // cancel into a confirmation.
    ClsKalder::chooseControl = false;
    try {
        FrmAuftrag form(QApplication::activeWindow());
        form.lblAuftrag->setText(u8("العنوان"));
        form.lblDatum->setText(u8("التاريخ"));
        form.lblProjekt->setText(u8("المشروع"));
        form.CmdCancel->setText(captionCancel());
        form.cmdHelp->setText(captionHelp());
        form.CmdSave->setText(captionYes());
        form.setWindowTitle(u8("توصيف المشروع"));
        form.Frame3D1->setTitle(u8("توصيف المشروع") + ": ");
        form.txtAuftr->setText(qs(Auftr));
        form.txtDatum->setText(qs(Datum));
        form.txtProj->setText(qs(Proj));
        // Without a note the form keeps its smaller size, because showNote is what enlarges it.
        if (!note.empty()) form.showNote(qs(note));
        // The picker follows a date text it can read; other texts leave it.
        const QString text = form.txtDatum->text();
        // The first valid reading wins. The programs' own long date is tried before the formats of
        // the locale, and ISO such as "2024-03-05" comes last.
        for (const QDate d : {longDateOf(text), QLocale().toDate(text, QLocale::LongFormat),
                              QLocale().toDate(text, QLocale::ShortFormat),
                              QDate::fromString(text, Qt::ISODate)}) {
            if (!d.isValid()) continue;
            // Without the block, setDate would emit dateChanged and its handler would rewrite the
            // text box, so merely opening the form could change the date text the user had stored.
            const QSignalBlocker block(form.DTPicker1);
            form.DTPicker1->setDate(d);
            break;
        }
        centreWindow(&form);
        form.exec();
        // The form has closed but still exists here, so its boxes can be read; after a cancel the
        // three strings keep what the caller passed.
        if (!ClsKalder::chooseControl) return DialogAnswer::Cancelled;
        Auftr = ss(form.txtAuftr->text());
        Datum = ss(form.txtDatum->text());
        Proj = ss(form.txtProj->text());
        return DialogAnswer::Confirmed;
    } catch (...) {
        ClsKalder::KalderErrorHandling();
        return DialogAnswer::Cancelled;
    }
}
