/*
 * Runs the main window of a multi-document text editor, its document windows and its start-up.
 * Menu items and most toolbar buttons meet in one command table under keys such as "mnuEdit(3)",
 * and the commands work on the active document. MnuEnabled then sets the menus from that document
 * and copies their state to the bars. File names, folder, printer and margins live in the shared
 * state(), which opening and saving overwrite, so each operation sets them before use. A document
 * that refuses to close says so through MainTag, which the closing loops read straight after
 * close().
 */
#include "text_editor/gui/mdi_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <map>
#include <QActionGroup>
#include <QPageLayout>
#include <QPrinter>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>

#include <cmath>

#include "common/core/settings_saves.h"
#include "common/core/cls_kalder.h"
#include "common/dialogs/cls_show_dialog.h"
#include "common/drawing/print_file.h"
#include "common/ui/kalder_ui.h"
#include "common/ui/mdi_arrange.h"
#include "files/showedit/cls_show_edit.h"
#include "platform/core/bidi.h"
#include "platform/core/interaction.h"
#include "platform/core/vb_error.h"
#include "platform/qt/qt_interaction.h"
#include "text_editor/core/find_replace.h"
#include "text_editor/core/page_layout.h"
#include "text_editor/gui/display_order_layout.h"
#include "text_editor/gui/frm_find_replace.h"
#include "text_editor/gui/frm_paragraph.h"

namespace texted {

namespace {

// A recent file's caption ("1 /data/P.txt") reads left to right in the
// mirrored menu too, as the other programs' recent lists do.
QString recentCaption(const std::string& caption) {
    // A slash of either kind marks a path, which is isolated as one left-to-right piece; without
    // one, only the left-to-right runs inside the caption are isolated.
    const bool path = caption.find_first_of("/\\") != std::string::npos;
    return QString::fromStdString(path ? plat::isolateLtr(caption) : plat::isolateLtrRuns(caption));
}

QString u(const char* text) { return QString::fromUtf8(text); }
std::string s(const QString& text) { return text.toStdString(); }

// Added to the flags of the message boxes below so that their Arabic text is aligned right and
// read from the right.
const int kRtl = plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
const int32_t kProtectColour = 6723993;  // red 153, green 153, blue 102

// Both tables share the index of tbrNav and MnuVeiwToolBar. kBandKeys names the bands and
// toolbars, kBarKeys the stored settings, so reordering one table alone would tie a bar to another
// bar's setting.
const char* const kBandKeys[5] = {"FileBand", "EditBand", "FormatBand", "WindowBand", "HelpBand"};
const char* const kBarKeys[5] = {"File Bar", "Edit Bar", "Format Bar", "Window Bar", "Help Bar"};

// The stored value may come back as a bool, a text or a number. Only the spellings shown count as
// words; anything else is read as a number, so "0" is false and "1" is true.
bool settingBool(const char* key) {
    const KalderVariant v = ClsKalder::GetPrivateSetting(kAppTitle, "Settings", key, true);
    if (const auto* b = std::get_if<bool>(&v)) return *b;
    const std::string t = BasGlobal::VariantText(v);
    if (t == "True" || t == "true") return true;
    if (t == "False" || t == "false") return false;
    return ClsKalder::CIntPrivate(v) != 0;
}

// An icon is returned for each name, the generic one when the theme lacks it, so a list built from
// names keeps its positions.
QIcon themed(const char* name) {
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
    return icon.isNull() ? QIcon::fromTheme("text-x-generic") : icon;
}

// A caption as a file name: the characters a path cannot hold become "_".
QString captionAsFileName(QString name) {
    // For example "a/b: c?" becomes "a_b_ c_". Trimming comes last and removes blanks at either
    // end.
    for (QChar& c : name)
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('_');
    return name.trimmed();
}

// Red sits in the lowest byte and blue in the third. kProtectColour is 0x669999 in hex, which this
// splits into red 0x99, green 0x99 and blue 0x66; toWinColour is the reverse.
QColor fromWinColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
int32_t toWinColour(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace

// ---------------------------------------------------------------- document window

QString RichEditor::modifiedMark() { return u(" (معدل) "); }

RichEditor::RichEditor(MDIEditor* main) : QMdiSubWindow(), main_(main) {
    // An accepted close also destroys the window, so a pointer to a document must not be kept
    // across a close that succeeded.
    setAttribute(Qt::WA_DeleteOnClose);
    // the document's own icon (also in the menu bar when maximised), never
    // the toolkit's logo
    QIcon icon = QIcon::fromTheme("text-x-generic");
    // Without a theme icon a small page is painted: a white sheet with four text lines on a
    // transparent square.
    if (icon.isNull()) {
        QPixmap page(16, 16);
        page.fill(Qt::transparent);
        QPainter paint(&page);
        paint.setPen(QColor(90, 90, 90));
        paint.setBrush(Qt::white);
        paint.drawRect(3, 1, 10, 13);
        for (int y = 4; y <= 11; y += 2) paint.drawLine(5, y, 11, y);
        icon = QIcon(page);
    }
    setWindowIcon(icon);
    ClsKalderUi::SetRightToLeft(this);
    CtlREditor = new RichEditControl(this);
    setWidget(CtlREditor);
    CtlREditor->setLayoutDirection(Qt::RightToLeft);
    QFont font("Courier New");
    font.setPointSizeF(8.5);
    font.setBold(false);
    font.setItalic(false);
    // The default font covers text without a font of its own; the current font is what the next
    // typed characters take.
    CtlREditor->document()->setDefaultFont(font);
    CtlREditor->setCurrentFont(font);
    QTextBlockFormat bf;
    bf.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    bf.setLayoutDirection(Qt::RightToLeft);
    // Formats the single block of the empty document; paragraphs typed after it carry the
    // right-to-left layout on. AlignAbsolute keeps "right" meaning right, where Qt would otherwise
    // mirror it.
    QTextCursor(CtlREditor->document()).setBlockFormat(bf);
    // The formatting above counts as a change. It is cleared before the signal below is connected,
    // so a new document starts without the modified mark.
    CtlREditor->document()->setModified(false);
    // The caption follows the modified state at every change: the first key
    // typed, an undo back to the text as it was read or saved.
    connect(CtlREditor->document(), &QTextDocument::modificationChanged, this, [this](bool modified) {
        // The title is tested first so that the mark is never added twice; when the document is
        // unmodified again, baseCaption gives the title without it.
        const bool marked = windowTitle().contains(modifiedMark());
        if (modified && !marked) setWindowTitle(windowTitle() + modifiedMark());
        else if (!modified && marked) setWindowTitle(baseCaption());
    });
    // Moving the cursor or changing the selection refreshes the line number in the status bar, the
    // format buttons and the menus.
    connect(CtlREditor, &QTextEdit::cursorPositionChanged, this, [this] {
        int a = 0, b = 0;
        CtlREditor->GetSelection(a, b);
        CtlREditor_SelectionChange(a, b, 0);
    });
    connect(CtlREditor, &RichEditControl::rightButtonReleased, this, [this](const QPoint& at) {
        if (main_ && main_->mnuFormatTOP) main_->mnuFormatTOP->popup(at);
    });
    // allow is a reference that the slot fills in for the control. It is touched only on Yes; for
    // any other answer the value the control sent stands.
    connect(CtlREditor, &RichEditControl::protectedTextChange, this, [this](bool& allow) {
        const int answer = plat::msgBox("هل تريد بالتأكيد تحرير هذا النص المعدل؟",
                                        plat::vbYesNo | plat::vbQuestion | kRtl, kAppTitle);
        if (answer == plat::vbYes) allow = true;
        // the keys go on to the text, and Undo is offered, as before the question
        CtlREditor->setFocus();
        if (main_) main_->MnuEnabled();
    });
    // Comes last because it measures text with the control and the default font set above.
    SetViewMode();
}

// The update is queued, so it runs once this window is gone. main_ is copied into the call because
// this object no longer exists by then, and naming it as the context drops the call if the main
// window goes first.
RichEditor::~RichEditor() {
    // menus follow the remaining documents (not while the main window goes)
    if (main_ && state().mainWindow == main_) QTimer::singleShot(0, main_, [m = main_] { m->MnuEnabled(); });
}

// Cuts one modified mark off the end, so a title of "Letter" plus the mark gives "Letter", and an
// unmarked title comes back whole.
QString RichEditor::baseCaption() const {
    QString c = windowTitle();
    if (c.endsWith(modifiedMark())) c.chop(modifiedMark().size());
    return c;
}

// Shows the line holding the start of the selection. LineFromChar counts from 0, so 1 is added for
// the reader. The other two arguments are not used.
void RichEditor::CtlREditor_SelectionChange(int lMin, int, int) {
    const QString line = u("سطر ") + " " + QString::number(CtlREditor->LineFromChar(lMin) + 1) + u(" من ") +
                         QString::number(CtlREditor->LineCount());
    if (main_) main_->SetStatusText(line);
    ChangeTbar();
}

// Copies the format at the cursor to the format bar, then refreshes the menus. While the bar has
// no buttons the loop does nothing, but the menus are still updated.
void RichEditor::ChangeTbar() {
    if (!main_) return;
    QToolBar* bar = main_->tbrNav[2];
    if (bar) {
        const int align = CtlREditor->ParagraphAlignment();
        const int numbering = CtlREditor->ParagraphNumbering();
        // Alignment buttons are only ever checked here, never unchecked: they share an exclusive
        // action group, which releases the previous one. The others stand alone and are set both
        // ways.
        for (QAction* a : bar->actions()) {
            const QString key = a->objectName();
            if (key == "BtnBold") a->setChecked(CtlREditor->FontBold());
            else if (key == "BtnItalic") a->setChecked(CtlREditor->FontItalic());
            else if (key == "BtnUnderLine") a->setChecked(CtlREditor->FontUnderline());
            else if (key == "BtnAlignLeft" && align == 1) a->setChecked(true);
            else if (key == "BtnAlignRight" && align == 2) a->setChecked(true);
            else if (key == "BtnCenter" && align == 3) a->setChecked(true);
            else if (key == "BtnJustify" && align == 4) a->setChecked(true);
            else if (key == "BtnFormat2") a->setChecked(numbering == 2);
            else if (key == "BtnFormat3") a->setChecked(numbering == 1);
        }
    }
    main_->MnuEnabled();
}

// Sets the width at which the screen wraps so that lines break as on the current printer's page.
// Run it again for each open document when paper or margins change, as PageSetup does.
void RichEditor::SetViewMode() {
    EditorState& st = state();
    // The printer is looked up on first need. With no printer there is no paper width to follow,
    // and the control keeps its present wrapping.
    if (!st.PrinterHDc && main_) main_->RefreshPrinterInfo();
    if (!st.PrinterHDc) return;
    QPrinter& p = *st.PrinterHDc;
    const QRect full = p.pageLayout().fullRectPixels(p.resolution());
    const double widthMm = p.pageLayout().fullRect(QPageLayout::Millimeter).width();
    const long mm = lineWidthTwips(widthMm, full.width(), full.width(), st.Margin);
    // twips to the screen's pixels: wrap the text where it wraps on paper.
    // The paper has no inner margin; the screen keeps its own outside the
    // paper's width, and both lay out by the fonts' design metrics, so the
    // lines break at the same words.
    double px = mm / 1440.0 * CtlREditor->logicalDpiX();
    // the screen's font sizes are rounded to its pixels: the wrap width
    // follows the text's width on the screen against its width on paper
    const auto textWidthOn = [this](QPaintDevice* device) {
        static const QString sample = QString::fromUtf8(
            "The quick brown fox jumps over the lazy dog 0123456789 -+.,:; النص العربي في السطر");
        QTextLayout layout(sample, CtlREditor->document()->defaultFont(), device);
        QTextOption option;
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // A width this large keeps the sample on one line, so naturalTextWidth measures all of it.
        line.setLineWidth(1e6);
        layout.endLayout();
        return line.naturalTextWidth();
    };
    // Printer pixels are converted to screen pixels before comparing. A sample of 4800 at 1200 dpi
    // is 4 inches, or 384 pixels at 96 dpi; if the screen draws it 392 wide, the wrap width grows
    // by 392/384. The max guards against dividing by 0.
    const double onPaper = textWidthOn(&p) * CtlREditor->logicalDpiX() / std::max(1, p.logicalDpiX());
    const double onScreen = textWidthOn(CtlREditor);
    if (onPaper > 0 && onScreen > 0) px *= onScreen / onPaper;
    // At 50 pixels or less the computed width is ignored and the wrapping stays as it was.
    if (px > 50) {
        CtlREditor->document()->setUseDesignMetrics(true);
        CtlREditor->setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The fixed width includes the document's margin on both sides, so that is added: 600 with
        // a margin of 4 gives 608 and leaves 600 for the text.
        CtlREditor->setLineWrapColumnOrWidth(
            static_cast<int>(std::lround(px + 2 * CtlREditor->document()->documentMargin())));
        CtlREditor->placeColumn();
    }
}

// Proposes the PDF path for printing in three cases: a hand-over, an untitled document and a saved
// file. A hand-over uses its caption, since its file name means nothing to the user, in the folder
// it named or else the data folder.
QString RichEditor::proposedPdf() const {
    if (HandOver) {
        std::string folder = HandOverFolder.toStdString();
        if (folder.empty()) {
            std::string programDir;
            ClsKalder::DataDirectory(programDir, folder);
        }
        return QDir(QString::fromStdString(folder)).filePath(captionAsFileName(baseCaption()) + ".pdf");
    }
    // An untitled document has no folder of its own, so the last used one serves, with the tag as
    // the name.
    if (Tag.startsWith(kUntitled, Qt::CaseInsensitive))
        return QDir(QString::fromStdString(state().UserDir)).filePath(Tag + ".pdf");
    // A saved file gets its PDF beside it. completeBaseName drops only the last extension, so
    // "/data/a.b.rtf" gives "/data/a.b.pdf".
    const QFileInfo file(Tag);
    return file.dir().filePath(file.completeBaseName() + ".pdf");
}

// Prints the chosen pages the given number of times as one job. False means there is no printer or
// the job could not start; an empty document returns true with no page drawn.
bool RichEditor::PrintDocDC(const PrinterDevice& printer, int nStartPage, int nEndPage, int copies) {
    if (!printer) return false;
    QPrinter& p = *printer;
    const EditorState& st = state();
    const int dpiX = p.logicalDpiX(), dpiY = p.logicalDpiY();
    const QRect full = p.pageLayout().fullRectPixels(p.resolution());
    const PageGeometry g = pageGeometry(full.width(), full.height(), dpiX, dpiY, st.Margin, st.MinMargin);
    // Twips become device pixels: 1440 twips at 600 dpi are 600 pixels.
    const double wPx = g.drawWidth * dpiX / 1440.0;
    const double hPx = g.drawHeight * dpiY / 1440.0;
    // Works on a clone, so the page size, margin and layout set below never disturb the document
    // on the screen.
    std::unique_ptr<QTextDocument> doc(CtlREditor->document()->clone());
    auto* layout = new DisplayOrderLayout(doc.get());
    layout->setDefaultDirection(CtlREditor->layoutDirection());
    doc->setDocumentLayout(layout);
    layout->setPaintDevice(&p);
    doc->setDocumentMargin(0);  // the margins are the page's
    doc->setUseDesignMetrics(true);  // as the screen lays the lines out
    // list indents the same length as on the screen
    doc->setIndentWidth(CtlREditor->document()->indentWidth() * dpiX / std::max(1, CtlREditor->logicalDpiX()));
    // Sets the wrap width and the page height together, so the page count below must be read after
    // it.
    doc->setPageSize(QSizeF(wPx, hPx));
    // An empty document still counts as one page in Qt, so the text length decides. With 0 pages
    // the drawing loop does not run.
    const int pages = CtlREditor->TextLength() > 0 ? doc->pageCount() : 0;
    const PageRange range = pageRange(nStartPage, nEndPage, pages);
    p.setDocName(windowTitle());
    // the origin of step one lies at the printable corner, the unprintable
    // strip away from the paper's corner: measured from the paper here
    const bool wasFullPage = p.fullPage();
    // In full-page mode the painter starts at the corner of the paper instead of the printable
    // area. Both ways out below put the earlier mode back.
    p.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&p)) {  // a job that cannot start prints nothing
        p.setFullPage(wasFullPage);
        return false;
    }
    // Reads a margin in centimetres, or 0 when the vector is too short. Entry 1 is the strip at
    // the side and entry 3 the one at the top.
    auto minimum = [](const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; };
    const long stripX = roundEven(minimum(st.MinMargin, 1) * kTwipsPerCm);
    const long stripY = roundEven(minimum(st.MinMargin, 3) * kTwipsPerCm);
    // The strip and the margin origin are both twips, so they are added first and then scaled: 720
    // twips at 600 dpi start the text 300 pixels in.
    const double x0 = (stripX + g.originX) * dpiX / 1440.0;
    const double y0 = (stripY + g.originY) * dpiY / 1440.0;
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int page = range.start; page <= range.end && pages > 0; ++page) {
            // A new page is asked for before each page but the very first of the job, across
            // copies too, so no blank sheet comes out at either end.
            if (!first) p.newPage();
            first = false;
            painter.save();
            painter.translate(x0, y0);
            // The clip is set before the second shift and so stays on the paper's text area. The
            // shift then brings the wanted page under it: page 3 of a height of 1000 moves the
            // document up by 2000.
            painter.setClipRect(QRectF(0, 0, wPx, hPx));
            painter.translate(0, -(page - 1) * hPx);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = QRectF(0, (page - 1) * hPx, wPx, hPx);
            // Text without a colour of its own prints black, whatever the screen's palette uses.
            context.palette.setColor(QPalette::Text, Qt::black);
            layout->draw(&painter, context);
            painter.restore();
        }
    }
    painter.end();
    p.setFullPage(wasFullPage);
    return true;
}

// Asks about unsaved changes and either refuses the close or stores the window's placement and
// lets it go.
void RichEditor::closeEvent(QCloseEvent* event) {
    const bool mayClose = GLOBAL::ConfirmSaveChanges(this);
    ClsKalder::StatusClear();
    if (main_) main_->SetStatusText({});
    if (!mayClose) {
        // The caller of close() reads this tag to learn that the document stays, so it must be set
        // before returning.
        if (main_) main_->MainTag = "ExitUnload";
        event->ignore();
        return;
    }
    // LoadNewDoc reads this placement for the next document window, so it is stored only when the
    // window really closes.
    older::ClsInerfaceSetting().SaveFormSetting(this, kAppTitle, "RichEditor Settings");
    event->accept();
    // Qt's handler takes a window that deletes itself out of the area's list at once, ahead of the
    // deletion. The empty() test in MDIEditor::closeEvent relies on that.
    QMdiSubWindow::closeEvent(event);
}

// ---------------------------------------------------------------- main window

MDIEditor::MDIEditor() {
    setWindowTitle(QString::fromStdString(kAppTitle));
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    // The signal also comes with no window, when the last document goes, so the menus are switched
    // off then as well.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this] { MnuEnabled(); });
    registerCommands();
    buildMenus();
    // The bars start empty. CreateToolbars fills them later, and the update methods skip a bar
    // that has no buttons yet.
    for (int i = 0; i < 5; ++i) {
        tbrNav[static_cast<size_t>(i)] = new QToolBar(this);
        tbrNav[static_cast<size_t>(i)]->setObjectName(kBandKeys[i]);
        tbrNav[static_cast<size_t>(i)]->setIconSize(QSize(16, 16));
        connect(tbrNav[static_cast<size_t>(i)], &QToolBar::actionTriggered, this,
                [this](QAction* a) { tbrNav_ButtonClick(a); });
    }
    statusText = new QLabel(this);
    statusDate = new QLabel(this);
    statusTime = new QLabel(this);
    statusBar()->addWidget(statusText, 1);
    statusBar()->addPermanentWidget(statusDate);
    statusBar()->addPermanentWidget(statusTime);
    clock_ = new QTimer(this);
    auto tick = [this] {
        statusDate->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        statusTime->setText(QLocale().toString(QTime::currentTime(), QLocale::ShortFormat));
    };
    connect(clock_, &QTimer::timeout, this, tick);
    // Called once by hand so that date and time show at once instead of after the timer's first
    // second.
    tick();
    clock_->start(1000);
    ClsKalderUi::SetRightToLeft(this);
    setLayoutDirection(Qt::RightToLeft);
    setting_.GetFormSetting(this, kAppTitle, "Settings");
    // One dialog serves all documents for as long as the main window lives; its commands are
    // applied to whichever document is active when they arrive.
    fFindReplace = new frmFindReplace(this);
    fFindReplace->setMode(0);
    connect(fFindReplace, &frmFindReplace::DoFind, this, &MDIEditor::fFindReplace_DoFind);
    connect(fFindReplace, &frmFindReplace::DoReplace, this, &MDIEditor::fFindReplace_DoReplace);
    state().mainWindow = this;
}

// The shared pointer is cleared before the documents go. Their destructors compare it with their
// own main window, so none of them queues a menu update for a window being destroyed.
MDIEditor::~MDIEditor() {
    if (state().mainWindow == this) state().mainWindow = nullptr;
    // Left to the base class, the area would be deleted after this class's own members were gone,
    // while the document windows still point back here.
    delete mdiArea;  // the document windows go while this is still the main window
    mdiArea = nullptr;
}

void MDIEditor::buildMenus() {
    QMenuBar* bar = menuBar();
    // The shortcut is optional: an empty key sequence leaves the action without one.
    auto item = [](QMenu* menu, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) a->setShortcut(key);
        return a;
    };
    mnuFileTOP = bar->addMenu(u("&ملف"));
    // The array index is the command number used by mnuFile_Click. The separators at 3 and 6 hold
    // a place too, so an item cannot be moved without changing both.
    mnuFile[0] = item(mnuFileTOP, u("&جديد"), QKeySequence("Ctrl+N"));
    mnuFile[1] = item(mnuFileTOP, u("&فتح..."), QKeySequence("Ctrl+O"));
    mnuFile[2] = item(mnuFileTOP, u("إ&غلاق"));
    mnuFile[3] = mnuFileTOP->addSeparator();
    mnuFile[4] = item(mnuFileTOP, u("&حفظ"), QKeySequence("Ctrl+S"));
    mnuFile[5] = item(mnuFileTOP, u("حفظ &باسم..."));
    mnuFile[6] = mnuFileTOP->addSeparator();
    mnuFile[7] = item(mnuFileTOP, u("&طباعة..."), QKeySequence("Ctrl+P"));
    mnuFile[8] = item(mnuFileTOP, u("إ&عداد الصفحة..."));
    // The separators are left out, as they have no command to run.
    for (int i : {0, 1, 2, 4, 5, 7, 8})
        bindCommand(mnuFile[static_cast<size_t>(i)], "mnuFile(" + std::to_string(i) + ")");
    // Entry 0 is the line above the recent files, so file 1 sits at index 1. All five stay hidden
    // until the stored list is read.
    MnuRecentFile[0] = mnuFileTOP->addSeparator();
    for (int i = 1; i <= 4; ++i) {
        MnuRecentFile[static_cast<size_t>(i)] = mnuFileTOP->addAction(QString());
        bindCommand(MnuRecentFile[static_cast<size_t>(i)], "MnuRecentFile(" + std::to_string(i) + ")");
    }
    for (QAction* a : MnuRecentFile) a->setVisible(false);
    mnuFileTOP->addSeparator();
    mnuFileExit = item(mnuFileTOP, u("إن&هاء"), QKeySequence("Ctrl+Q"));
    bindCommand(mnuFileExit, "mnuFileExit");

    mnuEditTOP = bar->addMenu(u("&تحرير"));
    // A null caption stands for a separator. Those at 2, 7 and 9 keep the index equal to the
    // command number, so Find remains 10.
    const char* editCaptions[13] = {"ترا&جع", "تك&رار", nullptr, "&قص", "&نسخ", "&لصق", "ح&ذف", nullptr,
                                    "&تحديد الكل", nullptr, "&بحث...", "بح&ث عن التالي", "استب&دال..."};
    const char* editKeys[13] = {"Ctrl+Z", "Ctrl+Y", nullptr, "Ctrl+X", "Ctrl+C", "Ctrl+V", "Del", nullptr,
                                nullptr, nullptr, "Ctrl+F", "F3", "Ctrl+H"};
    for (int i = 0; i < 13; ++i) {
        if (!editCaptions[i]) {
            mnuEdit[static_cast<size_t>(i)] = mnuEditTOP->addSeparator();
            continue;
        }
        mnuEdit[static_cast<size_t>(i)] =
            item(mnuEditTOP, u(editCaptions[i]), editKeys[i] ? QKeySequence(editKeys[i]) : QKeySequence());
        bindCommand(mnuEdit[static_cast<size_t>(i)], "mnuEdit(" + std::to_string(i) + ")");
    }
    // the control handles its own Del and clipboard keys while it has the focus
    for (int i : {3, 4, 5, 6}) mnuEdit[static_cast<size_t>(i)]->setShortcutContext(Qt::WidgetShortcut);
    // What can be undone or pasted may have changed since the last update, so it is asked again
    // just before the menu opens.
    connect(mnuEditTOP, &QMenu::aboutToShow, this, [this] {
        if (activeDocument()) MnuEnabled();
    });

    MnuVeiw = bar->addMenu(u("&عرض"));
    MnuStatusBar = item(MnuVeiw, u("شريط المعلوما&ت"));
    MnuStatusBar->setCheckable(true);
    bindCommand(MnuStatusBar, "MnuStatusBar");
    MnuVeiw->addSeparator();
    mnu_Toolbar = MnuVeiw->addMenu(u("&أشر&طة الأدوات"));
    const QString barCaptions[5] = {u("&ملف"), u("&تحرير"), u("تن&سيق"), u("إ&طار"), u("&تعليمات")};
    for (int i = 0; i < 5; ++i) {
        MnuVeiwToolBar[static_cast<size_t>(i)] = mnu_Toolbar->addAction(barCaptions[i]);
        MnuVeiwToolBar[static_cast<size_t>(i)]->setCheckable(true);
        bindCommand(MnuVeiwToolBar[static_cast<size_t>(i)], "MnuVeiwToolBar(" + std::to_string(i) + ")");
    }
    mnu_Toolbar->addSeparator();
    mnu_TBStyle = mnu_Toolbar->addAction(u("&أشرطة أدوات شفافة"));
    mnu_TBStyle->setCheckable(true);
    bindCommand(mnu_TBStyle, "mnu_TBStyle");

    mnuFormatTOP = bar->addMenu(u("تن&سيق"));
    const char* formatCaptions[6] = {"خ&ط...", "&فقرة...", "تعداد &رقمي", "تعداد &نقطي", "ارتباط ت&شعبي...", "&حماية"};
    for (int i = 0; i < 6; ++i) {
        mnuFormat[static_cast<size_t>(i)] = item(mnuFormatTOP, u(formatCaptions[i]));
        bindCommand(mnuFormat[static_cast<size_t>(i)], "mnuFormat(" + std::to_string(i) + ")");
    }
    for (int i : {2, 3, 5}) mnuFormat[static_cast<size_t>(i)]->setCheckable(true);
    // Hidden rather than removed, so protection keeps the number 5 that mnuFormat_Click expects.
    mnuFormat[4]->setVisible(false);

    mnuWindow = bar->addMenu(u("إ&طار"));
    const char* arrange[4] = {"&تسلسل", "تجانب أ&فقي", "تجانب &رأسي", "ترتيب اي&قونات"};
    for (int i = 0; i < 4; ++i) {
        MnuWindowArrange[static_cast<size_t>(i)] = item(mnuWindow, u(arrange[i]));
        bindCommand(MnuWindowArrange[static_cast<size_t>(i)], "MnuWindowArrange(" + std::to_string(i) + ")");
    }
    mnuWindow->addSeparator();
    connect(mnuWindow, &QMenu::aboutToShow, this, [this] {
        // the open document windows after the arrangement items
        const QList<QAction*> all = mnuWindow->actions();
        // Indexes 0 to 4 are the four arrangement items and their separator; whatever follows is
        // the document list of the last opening and is taken out before the new one is built.
        for (int i = 5; i < all.size(); ++i) mnuWindow->removeAction(all[i]);
        for (RichEditor* w : documents()) {
            QAction* a = mnuWindow->addAction(w->windowTitle());
            a->setCheckable(true);
            a->setChecked(w == activeDocument());
            // The entry holds a plain pointer to its window. The list is rebuilt at each opening,
            // so it names windows that were open at that moment.
            connect(a, &QAction::triggered, this, [this, w] { mdiArea->setActiveSubWindow(w); });
        }
    });

    mnuHelp = bar->addMenu(u("&تعليمات"));
    mnuHelpContents = item(mnuHelp, u("&محتويات..."));
    mnuShortDescription = item(mnuHelp, u("&وصف مختصر لبرنامج KALDER-نصوص..."));
    mnuNewVersion = item(mnuHelp, u("&الجديد في KALDER-نصوص..."));
    mnuHelp->addSeparator();
    mnuAbout = item(mnuHelp, u("&حول ") + QString::fromStdString(kAppTitle) + "...");
    mnuHelp->addSeparator();
    MnuLanguage = item(mnuHelp, u("&إعدادات لغة المساعدة..."));
    bindCommand(mnuHelpContents, "mnuHelpContents");
    bindCommand(mnuShortDescription, "mnuShortDescription");
    bindCommand(mnuNewVersion, "mnuNewVersion");
    bindCommand(mnuAbout, "mnuAbout");
    bindCommand(MnuLanguage, "MnuLanguage");
}

// Qt reports no active subwindow while the application itself is not active; the current one still
// names the document the user was in. Returns null when there is none.
RichEditor* MDIEditor::activeDocument() const {
    return qobject_cast<RichEditor*>(mdiArea->activeSubWindow() ? mdiArea->activeSubWindow() : mdiArea->currentSubWindow());
}

// Returns the documents newest first, as a copy, so callers may close windows while they walk
// through it.
std::vector<RichEditor*> MDIEditor::documents() const {
    std::vector<RichEditor*> out;
    const QList<QMdiSubWindow*> list = mdiArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto* w = qobject_cast<RichEditor*>(*it)) out.push_back(w);
    return out;
}

// Names the kind of action for the undo and redo captions. A kind outside 0 to 5 gives an empty
// text, which leaves only the verb in the menu.
QString MDIEditor::UndoKindName(int kind) {
    switch (kind) {
    case 0: return u("اخر فعل :");
    case 1: return u("كتابة :");
    case 2: return u("حذف :");
    case 3: return u("تحريك :");
    case 4: return u("قص :");
    case 5: return u("لصق :");
    default: return {};
    }
}

// ---- documents and files

RichEditor* MDIEditor::LoadNewDoc() {
    // Opens an empty window, numbers it, gives it the stored placement and makes it the active
    // one, which LoadDoc depends on when it fetches its window.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int highest = 0;
    for (RichEditor* w : documents()) {
        if (!w->Tag.startsWith(kUntitled, Qt::CaseInsensitive)) continue;
        // Takes the number behind the untitled name. With untitled 1 and 3 open the next is 4:
        // gaps are not filled, so no two open untitled windows share a tag.
        highest = std::max(highest, ClsKalder::CIntPrivate(s(w->Tag.mid(kUntitled.size()))));
    }
    auto* window = new RichEditor(this);
    mdiArea->addSubWindow(window);
    QApplication::processEvents();
    window->Tag = kUntitled + QString::number(highest + 1);
    window->setWindowTitle(window->Tag);
    // the placement of the last document window closed, once it is in the area
    window->show();
    older::ClsInerfaceSetting().GetFormSetting(window, kAppTitle, "RichEditor Settings");
    if (window->windowState() & Qt::WindowMaximized) window->showMaximized();
    mdiArea->setActiveSubWindow(window);
    QApplication::processEvents();
    QApplication::restoreOverrideCursor();
    return window;
}

// Loads a file into a window of its own. A given name is used as it is, while an empty one brings
// up the open dialog first. True means the text was read; the shared file names are changed even
// when it was not.
bool MDIEditor::LoadDoc(const QString& sFile) {
    EditorState& st = state();
    if (!sFile.isEmpty()) {
        st.CompleteFileName = s(sFile);
        ClsShowDialog::SeparateFileAndDir(st.CompleteFileName, st.UserDir, st.UserProda);
    } else {
        std::vector<std::string> types = {"*.RTF", "*.TXT"};
        ClsShowDialog dialogs;
        if (dialogs.ShowOpenDialog(this, st.CompleteFileName, st.UserDir, st.UserDir, st.UserProda, types).cancelled()) return false;
        const QString ext = QString::fromStdString(st.CompleteFileName).right(4).toUpper();
        // The comparison is made in capitals, so "notes.txt" passes as ".TXT"; any other ending
        // gives up before a window is opened.
        if (ext != ".RTF" && ext != ".TXT") return false;
        if (recent_.SetFileAtTheTopList(st.CompleteFileName, kAppTitle, recentMenu)) {}
        refreshRecentMenu();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClsKalder::Prod = st.CompleteFileName;
    ClsKalder::GetTextInf(st.CompleteFileName);
    int type = PlainText;
    const QString path = QString::fromStdString(st.CompleteFileName);
    // On success this has already opened the new untitled window and set type. On failure there is
    // no window, so only the cursor must be put back.
    if (!GLOBAL::GetDocumentKind(path, type)) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    bool loaded = false;
    // This is the window GetDocumentKind has just opened, not the one the user was working in.
    RichEditor* window = activeDocument();
    if (window) {
        ClsKalder::StatusWait(1);
        try {
            loaded = window->CtlREditor->LoadFromFile(path, type);
        } catch (const std::exception& e) {
            GLOBAL::HandleError(e);
        }
        if (loaded) {
            // Filling the control must not count as an edit. The title is set after this, so it
            // carries no modified mark.
            window->CtlREditor->setModified(false);
            window->Tag = path;
            window->setWindowTitle(QString::fromStdString(st.UserProda));
            QApplication::processEvents();
        }
        ClsKalder::StatusClear();
    }
    QApplication::restoreOverrideCursor();
    return loaded;
}

bool MDIEditor::SaveDoc() { return SaveDocument(activeDocument()); }

// Writes a window to its file, asking for a name only if it is still untitled; a hand-over takes
// its own path. True only when the file was written. The steps pass the target along in
// state().CompleteFileName.
bool MDIEditor::SaveDocument(RichEditor* window) {
    if (!window) return false;
    EditorState& st = state();
    if (window->HandOver) return SaveHandOver(window);
    // Kept so that a cancel in KeepFormatting can undo the new name and type given below.
    const QString previousTag = window->Tag;
    const DocumentForm previousForm = window->CtlREditor->form();
    if (window->Tag.startsWith(kUntitled, Qt::CaseInsensitive)) {
        st.UserProda = s(kUntitled);
        std::vector<std::string> types = {"RTF", "TXT"};
        ClsShowDialog dialogs;
        if (dialogs.ShowSaveFile(this, st.CompleteFileName, st.UserDir, st.UserDir, st.UserProda, types).cancelled()) return false;
        window->Tag = QString::fromStdString(st.CompleteFileName);
        // a new file takes its type from the name chosen
        DocumentForm form = window->CtlREditor->form();
        form.type = typeByExtension(window->Tag);
        window->CtlREditor->setForm(form);
    } else {
        // The shared names may belong to another document by now, so they are set again from this
        // window's tag.
        st.CompleteFileName = s(window->Tag);
        ClsShowDialog::SeparateFileAndDir(st.CompleteFileName, st.UserDir, st.UserProda);
    }
    if (st.CompleteFileName.empty()) return false;
    // This may switch the document to rich text under another name. The path and the form are
    // therefore read again after it and not taken from before.
    if (!KeepFormatting(window)) {
        window->Tag = previousTag;
        window->CtlREditor->setForm(previousForm);
        return false;
    }
    ClsKalder::Prod = st.CompleteFileName;
    ClsKalder::GetTextInf(st.CompleteFileName);
    ClsKalder::StatusWait(2);
    // Stays false when the write throws; the error is reported and the modified state is left, so
    // the document still counts as unsaved.
    bool saved = false;
    try {
        // a file keeps the form it was opened in
        saved = window->CtlREditor->SaveToFile(QString::fromStdString(st.CompleteFileName),
                                               window->CtlREditor->form().type);
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
    if (saved) {
        // Clearing the state first makes the signal handler strip the mark from the old title; the
        // new file name then replaces it.
        window->CtlREditor->setModified(false);
        window->setWindowTitle(QString::fromStdString(st.UserProda));
    }
    ClsKalder::StatusClear();
    return saved;
}

namespace {

// The rich-text name beside a plain-text one: its three-letter extension
// replaced (in the case it was written in), or ".RTF" added.
QString richTextName(const QString& path) {
    // "a.txt" gives "a.rtf" and "A.TXT" gives "A.RTF". A suffix of another length is kept, so
    // "notes" becomes "notes.RTF" and "x.text" becomes "x.text.RTF".
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString rtf = suffix.size() == 3 && suffix == suffix.toLower() ? "rtf" : "RTF";
    if (suffix.size() == 3) return path.left(path.size() - 3) + rtf;
    return path + "." + rtf;
}

}  // namespace

// A plain text would drop formatting the document shows: the user chooses
// rich text under the rich-text name, plain text as chosen, or no save.
// False when the save is cancelled; after Yes the window is the RTF file.
bool MDIEditor::KeepFormatting(RichEditor* window) {
    // Expects the target path in state().CompleteFileName. Rich text, and plain text with nothing
    // to lose, pass without a question.
    RichEditControl* c = window->CtlREditor;
    if (c->form().type != PlainText) return true;
    const PlainTextLoss loss = plainTextLoss(*c->document());
    if (!loss.any()) return true;
    EditorState& st = state();
    const QString path = QString::fromStdString(st.CompleteFileName);
    const QString rich = richTextName(path);
    QStringList what;
    if (loss.numbering) what << u("ترقيم");
    if (loss.bullets) what << u("تعداد نقطي");
    if (loss.alignment) what << u("محاذاة فقرات");
    if (loss.paragraph) what << u("إزاحات أو مسافات فقرات");
    if (loss.characters) what << u("خطوط أو ألوان أو حماية");
    // The rich-text name did not go through the save dialog, so the question itself says when a
    // file of that name would be replaced.
    const QString question =
        u("النص '") + window->baseCaption() + u("' فيه تنسيق (") + what.join(u("، ")) +
        u(") لا يحفظه الملف النصي '") + path + "'.\n" + u("نعم: يحفظ بتنسيقه نصا منسقا (RTF) في '") + rich + "'" +
        (QFileInfo::exists(rich) ? u("، ويستبدل الملف الموجود بهذا الاسم") : QString()) + ".\n" +
        u("لا: يحفظ نصا عاديا في '") + path + u("' دون التنسيق.\n") + u("إلغاء: لا يحفظ.");
    // No leaves the plain form in place and lets the save go on. Cancel, like any answer other
    // than Yes or No, stops it.
    const int answer = plat::msgBox(s(question), plat::vbYesNoCancel | plat::vbQuestion | kRtl, kAppTitle);
    if (answer == plat::vbNo) return true;
    if (answer != plat::vbYes) return false;
    // The form, the tag and the shared names must change together, because SaveDocument takes the
    // type from the form and the path from the shared state.
    DocumentForm form = c->form();
    form.type = RichText;
    c->setForm(form);
    window->Tag = rich;
    st.CompleteFileName = s(rich);
    ClsShowDialog::SeparateFileAndDir(st.CompleteFileName, st.UserDir, st.UserProda);
    return true;
}

// A hand-over lives in the temporary folder under a name of no meaning: its
// Save asks where to save, starting in the folder the hand-over named and
// with its caption as the name; from then on it is that file.
bool MDIEditor::SaveHandOver(RichEditor* window) {
    EditorState& st = state();
    // The caption may hold characters a path cannot, so it is cleaned before it is offered as the
    // name.
    st.UserProda = s(captionAsFileName(window->baseCaption()));
    if (!window->HandOverFolder.isEmpty()) {
        st.UserDir = s(window->HandOverFolder);
    } else {
        std::string programDir;
        ClsKalder::DataDirectory(programDir, st.UserDir);
    }
    std::vector<std::string> types = {"TXT", "RTF"};
    ClsShowDialog dialogs;
    if (dialogs.ShowSaveFile(this, st.CompleteFileName, st.UserDir, st.UserDir, st.UserProda, types).cancelled())
        return false;
    if (st.CompleteFileName.empty()) return false;
    const QString previous = window->Tag;
    window->Tag = QString::fromStdString(st.CompleteFileName);
    DocumentForm form = window->CtlREditor->form();
    form.type = typeByExtension(window->Tag);
    window->CtlREditor->setForm(form);
    // Cleared before saving, because SaveDocument sends a hand-over straight back here and the two
    // would call each other without end.
    window->HandOver = false;
    // When nothing was written the window becomes a hand-over again, so its next save asks for a
    // place once more.
    if (!SaveDocument(window)) {
        window->Tag = previous;
        window->HandOver = true;
        return false;
    }
    // Uses the shared name after the save, because KeepFormatting may have turned a plain name
    // into the rich-text one.
    recent_.SetFileAtTheTopList(st.CompleteFileName, kAppTitle, recentMenu);
    refreshRecentMenu();
    SetStatusText(u("تم حفظ النص في: ") + QString::fromStdString(st.CompleteFileName));
    return true;
}

// Gives the active document a new name and saves it there. The window takes the new tag and type
// first, and gets the old ones back if the save fails.
void MDIEditor::SaveDocAs() {
    RichEditor* window = activeDocument();
    if (!window) return;
    if (window->HandOver) {
        SaveHandOver(window);
        return;
    }
    EditorState& st = state();
    if (window->Tag.startsWith(kUntitled, Qt::CaseInsensitive)) {
        st.UserProda = s(kUntitled);
    } else {
        // The dialog starts from the document's own folder and name, not from whatever file was
        // handled last.
        st.CompleteFileName = s(window->Tag);
        ClsShowDialog::SeparateFileAndDir(st.CompleteFileName, st.UserDir, st.UserProda);
    }
    std::vector<std::string> types = {"RTF", "TXT"};
    ClsShowDialog dialogs;
    if (dialogs.ShowSaveFile(this, st.CompleteFileName, st.UserDir, st.UserDir, st.UserProda, types).cancelled()) return;
    const QString previous = window->Tag;
    const DocumentForm previousForm = window->CtlREditor->form();
    // With a path as its tag the window no longer counts as untitled, so SaveDoc below writes
    // without opening a second dialog.
    window->Tag = QString::fromStdString(st.CompleteFileName);
    DocumentForm form = previousForm;
    form.type = typeByExtension(window->Tag);  // a new name gives the type
    window->CtlREditor->setForm(form);
    if (!SaveDoc()) {
        // nothing written: the document stays what it was
        window->Tag = previous;
        window->CtlREditor->setForm(previousForm);
        return;
    }
    // the name it now has (a plain name may have become the rich-text one)
    recent_.SetFileAtTheTopList(s(window->Tag), kAppTitle, recentMenu);
    refreshRecentMenu();
}

// Copies the stored list to the menu. Entry 0 is the separator, which is shown or hidden but has
// no caption; the double bound also covers a list shorter than five.
void MDIEditor::refreshRecentMenu() {
    for (size_t i = 0; i < 5 && i < recentMenu.size(); ++i) {
        if (!MnuRecentFile[i]) continue;
        MnuRecentFile[i]->setVisible(recentMenu[i].Visible);
        if (i > 0) MnuRecentFile[i]->setText(recentCaption(recentMenu[i].Caption));
    }
}

// Opens a recent file and moves it to the top of the list, whether or not it could be loaded.
void MDIEditor::MnuRecentFile_Click(int index) {
    if (index == 0) return;
    try {
        // The lookup is handed the list itself, so the menu is refreshed even when an empty path
        // ends the method.
        const std::string path = recent_.RecentFileI(kAppTitle, index, recentMenu);
        refreshRecentMenu();
        if (path.empty()) return;
        EditorState& st = state();
        st.CompleteFileName = path;
        LoadDoc(QString::fromStdString(path));
        ClsShowDialog::SeparateFileAndDir(path, st.UserDir, st.UserProda);
        recent_.SetFileAtTheTopList(path, kAppTitle, recentMenu);
        refreshRecentMenu();
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
        for (QAction* a : MnuRecentFile) a->setVisible(false);
    }
}

// Closes the documents one by one and ends the program only if all of them go. The event is
// refused at first, since ExitProgram does the ending; once exiting_ is set the close simply
// passes.
void MDIEditor::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    event->ignore();
    // A tag from an earlier refusal would be taken for a refusal by the first document, so it is
    // cleared before the loop.
    MainTag.clear();
    for (RichEditor* w : documents()) {
        // close() runs the document's closeEvent before it returns, so the tag can be tested in
        // the next statement.
        w->close();
        if (MainTag == "ExitUnload") {
            // a document stays: the program goes on. No close is pending
            // once the loop stops, so the handshake ends here; a tag left
            // behind would swallow the user's next close.
            MainTag.clear();
            return;
        }
    }
    MainTag.clear();
    // Looks at the list again instead of trusting the loop, in case a window is still open.
    if (documents().empty()) ExitProgram();
}

// The Exit command asks before ending. Closing the main window does not come through here and asks
// only about unsaved documents.
void MDIEditor::mnuFileExit_Click() {
    if (askToEndProgram()) ExitProgram();
}

// Stores the settings, closes what is still open and ends the process. The documents may already
// be gone when it is called from closeEvent; from the Exit command they are closed here.
void MDIEditor::ExitProgram() {
    EditorState& st = state();
    // Swallows whatever a step throws, so one failing step cannot keep the program from ending.
    auto attempt = [](auto&& step) {
        try {
            step();
        } catch (...) {
        }
    };
    attempt([&] { fFindReplace->hide(); });
    // Releases the shared hold on the printer. If a document then keeps the program open,
    // SetViewMode looks the printer up again when it is next needed.
    attempt([&] { st.PrinterHDc.reset(); });
    SettingsSaves saves;  // a settings file that cannot be written is said once, naming it
    saves.attempt([&] { setting_.SaveFormSetting(this, kAppTitle, "Settings"); });
    for (int i = 0; i < 5; ++i)
        saves.attempt([&] {
            ClsKalder::SavePrivateSetting(kAppTitle, "Settings", kBarKeys[i],
                                          MnuVeiwToolBar[static_cast<size_t>(i)]->isChecked());
        });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Transparent Bar", mnu_TBStyle->isChecked()); });
    saves.attempt([&] { ClsKalder::SavePrivateSetting(kAppTitle, "Settings", "Status Bar", MnuStatusBar->isChecked()); });
    saves.report([](const std::exception& e) { GLOBAL::HandleError(e); });
    // an unsaved document whose question is cancelled keeps the program open
    bool kept = false;
    // The return inside the loop leaves only this lambda, not ExitProgram, so the refusal is
    // carried out in kept.
    attempt([&] {
        MainTag.clear();
        for (RichEditor* w : documents()) {
            w->close();
            if (MainTag == "ExitUnload") {
                MainTag.clear();
                kept = true;
                return;
            }
        }
    });
    if (kept) return;
    // The band layout is stored only once no document has kept the program open.
    attempt([&] { setting_.SaveTbarSetting(CoolBar, kAppTitle, "Settings"); });
    EndAtOnce();
}

// Runs once. The flag is set before anything else, so a close that arrives during the ending is
// accepted and a second call returns. An automation caller is told before the process goes.
void MDIEditor::EndAtOnce() {
    if (exiting_) return;
    exiting_ = true;
    EditorState& st = state();
    if (st.StartMode == 1) notifyCallerEnd();
    if (st.endProcess) st.endProcess();
    else QApplication::exit(0);
}

// ---- menus

void MDIEditor::MnuEnabled() {
    // Brings the menus in line with the active document and then the bars in line with the menus.
    // Call it after anything that changes the selection, the undo state or the active window.
    RichEditor* w = activeDocument();
    const bool has = w != nullptr;
    mnuEditTOP->setEnabled(has);
    mnuEditTOP->menuAction()->setEnabled(has);
    mnuFormatTOP->setEnabled(has);
    mnuFormatTOP->menuAction()->setEnabled(has);
    // Close, Save, Save As and Print need a document; New, Open and Page Setup stay available
    // without one.
    for (int i : {2, 4, 5, 7}) mnuFile[static_cast<size_t>(i)]->setEnabled(has);
    if (has) {
        RichEditControl* c = w->CtlREditor;
        mnuEdit[0]->setEnabled(c->CanUndo());
        // The caption names what would be undone, for instance the verb followed by "كتابة :" for
        // kind 1. With nothing to undo the bare verb remains.
        mnuEdit[0]->setText(c->CanUndo() ? u("ترا&جع") + " " + UndoKindName(c->UndoType()) : u("ترا&جع"));
        mnuEdit[1]->setEnabled(c->CanRedo());
        mnuEdit[1]->setText(c->CanRedo() ? u("إ&عادة") + " " + UndoKindName(c->RedoType()) : u("إ&عادة"));
        // Cut and Delete change the text, so they also need a writable control; Copy needs only
        // something to copy.
        mnuEdit[3]->setEnabled(!c->isReadOnly() && c->CanCopy());
        mnuEdit[4]->setEnabled(c->CanCopy());
        mnuEdit[5]->setEnabled(c->CanPaste());
        mnuEdit[6]->setEnabled(!c->isReadOnly() && c->CanCopy());
        mnuFormat[2]->setChecked(c->ParagraphNumbering() == 2);
        mnuFormat[3]->setChecked(c->ParagraphNumbering() == 1);
        mnuFormat[5]->setChecked(c->FontProtected());
    }
    // Must stay last, because the buttons take their state from the items set above.
    UpdateToolbarButtons();
}

void MDIEditor::mnuFile_Click(int index) {
    switch (index) {
    case 0: LoadNewDoc(); MnuEnabled(); break;
    case 1: LoadDoc({}); MnuEnabled(); break;
    case 2: if (RichEditor* w = activeDocument()) w->close(); break;
    case 4: SaveDoc(); break;
    case 5: SaveDocAs(); break;
    case 7: PrintDocument(); break;
    case 8: PageSetup(); break;
    default: break;
    }
}

// Indexes match the places in mnuEdit; the separators 2, 7 and 9 fall to the default. With no
// document open nothing happens.
void MDIEditor::mnuEdit_Click(int index) {
    RichEditor* w = activeDocument();
    if (!w) return;
    RichEditControl* c = w->CtlREditor;
    switch (index) {
    case 0: c->Undo(); break;
    case 1: c->Redo(); break;
    case 3: c->Cut(); break;
    case 4: c->Copy(); break;
    case 5: c->Paste(); break;
    case 6: c->Delete(); break;
    case 8: c->SelectAll(); break;
    // Find and Replace share one dialog and differ only in its mode. raise brings it forward if it
    // is already open behind another window.
    case 10: fFindReplace->setMode(0); fFindReplace->show(); fFindReplace->raise(); break;
    case 11: FindNextAgain(); break;
    case 12: fFindReplace->setMode(1); fFindReplace->show(); fFindReplace->raise(); break;
    default: break;
    }
    MnuEnabled();
}

void MDIEditor::mnuFormat_Click(int index) {
    RichEditor* w = activeDocument();
    if (!w) return;
    RichEditControl* c = w->CtlREditor;
    try {
        switch (index) {
        case 0: {
            const QFont f = c->SelectionFont();
            DrawingFontState fs;
            // The dialog works in whole points, and a half goes to the even side, so 8.5 is
            // offered as 8.
            fs.FontHeight = static_cast<int32_t>(std::nearbyint(f.pointSizeF()));
            fs.FontFaceName = s(f.family());
            fs.FontItalicOut = f.italic();
            fs.FontStrikeOut = f.strikeOut();
            fs.FontUnderlineOut = f.underline();
            fs.FontWeight = f.weight() >= QFont::Bold ? 700 : 400;
            fs.Font_Color = toWinColour(c->FontColour());
            // The dialog reads and writes its font through this shared pointer. It is aimed at the
            // local fs for the call and put back before either way out, since fs ends with this
            // block.
            DrawingFontState* previous = ClsShowDialog::FontState;
            ClsShowDialog::FontState = &fs;
            ClsShowDialog dialogs;
            const bool cancelled = dialogs.ShowFontDialog(this, true).cancelled();
            ClsShowDialog::FontState = previous;
            if (cancelled) return;
            QFont chosen(QString::fromStdString(fs.FontFaceName));
            chosen.setPointSize(fs.FontHeight);
            chosen.setItalic(fs.FontItalicOut);
            chosen.setStrikeOut(fs.FontStrikeOut);
            chosen.setUnderline(fs.FontUnderlineOut);
            chosen.setBold(fs.FontWeight >= 700);
            c->setSelectionFont(chosen);
            c->setFontColour(fromWinColour(fs.Font_Color));
            int a = 0, b = 0;
            c->GetSelection(a, b);
            // A format change moves no cursor, so no signal comes; the status line and the buttons
            // are refreshed by hand.
            w->CtlREditor_SelectionChange(a, b, 1);
            c->setFocus();
            break;
        }
        case 1: {
            frmParagraph dialog(this);
            // Must come before exec: it fills the fields and gives OK the control it writes to.
            dialog.setRichEdit(c);
            dialog.exec();
            break;
        }
        // The tick is reversed from what the selection has: a menu item has
        // already flipped its own tick when it triggers, a bar button has not.
        case 2: {
            // A paragraph with bullets (1) turns numbered (2) on the first use, and the second use
            // takes the list away (0).
            const bool on = c->ParagraphNumbering() != 2;
            mnuFormat[2]->setChecked(on);
            c->setParagraphNumbering(on ? 2 : 0);
            break;
        }
        case 3: {
            const bool on = c->ParagraphNumbering() != 1;
            mnuFormat[3]->setChecked(on);
            c->setParagraphNumbering(on ? 1 : 0);
            break;
        }
        case 5: {
            // the protect colour in both directions
            const bool on = !c->FontProtected();
            mnuFormat[5]->setChecked(on);
            c->setFontColour(fromWinColour(kProtectColour));
            c->setFontProtected(on);
            break;
        }
        default:
            // Unknown numbers, and the hidden item 4, leave without refreshing the format bar.
            return;
        }
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
    w->ChangeTbar();
}

void MDIEditor::MnuStatusBar_Click() {
    statusBar()->setVisible(MnuStatusBar->isChecked());
}

// Shows or hides one bar according to its menu tick. The tick must already be set, as this only
// reads it. Transparency and repainting follow the visibility change.
void MDIEditor::MnuVeiwToolBar_Click(int index) {
    try {
        // The band is looked up by key because the bands can stand in another order than the menu.
        // A null result means there is no band to mark.
        if (older::CoolBand* band = CoolBar.Item(kBandKeys[index]))
            band->visible = MnuVeiwToolBar[static_cast<size_t>(index)]->isChecked();
        setting_.CoolBarVisible(CoolBar, viewBarItems(), 4);
        CoolBar.Refresh();
        setting_.MakeToolbarTransparent(bars(), mnu_TBStyle->isChecked(), 4);
        setting_.RepaintTbarWithCoolBar(CoolBar, bars());
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
}

void MDIEditor::mnu_TBStyle_Click() {
    setting_.MakeToolbarTransparent(bars(), mnu_TBStyle->isChecked(), 4);
    setting_.RepaintTbarWithCoolBar(CoolBar, bars());
}

// Cascading and icon arrangement go to the area and a helper; the two tilings are worked out here
// for the document windows.
void MDIEditor::MnuWindowArrange_Click(int index) {
    switch (index) {
    case 0: mdiArea->cascadeSubWindows(); break;
    case 1:
    case 2: {
        // tile in rows (horizontal) or columns (vertical)
        const std::vector<RichEditor*> docs = documents();
        if (docs.empty()) break;
        const QRect area = mdiArea->viewport()->rect();
        const int n = static_cast<int>(docs.size());
        for (int i = 0; i < n; ++i) {
            // Multiplying before dividing spreads the tiles evenly: three windows in a height of
            // 1000 start at 0, 333 and 666, each 333 high.
            QRect r = index == 1 ? QRect(0, area.height() * i / n, area.width(), area.height() / n)
                                 : QRect(area.width() * i / n, 0, area.width() / n, area.height());
            // The list is newest first, so counting from its end puts the oldest document in the
            // first tile. showNormal comes first, since a maximised or minimised window has to be
            // restored before it takes a tile's size.
            docs[static_cast<size_t>(n - 1 - i)]->showNormal();
            docs[static_cast<size_t>(n - 1 - i)]->setGeometry(r);
        }
        break;
    }
    case 3: kallib::arrangeMdi(*mdiArea, kallib::MdiArrangement::ArrangeIcons); break;
    default: break;
    }
}

// Fills the table that the menus and bars run from. The names must match the keys given to
// bindCommand and built by buttonCommand, since text is the only link between them.
void MDIEditor::registerCommands() {
    CommandTable& t = commands_;
    ShellCommands shell;
    shell.window = this;
    shell.toggleToolbar = [this](int n) { MnuVeiwToolBar_Click(n); };
    shell.openRecentFile = [this](int n) { MnuRecentFile_Click(n); };
    shell.toggleStatusBar = [this] { MnuStatusBar_Click(); };
    shell.about = [] { ClsKalderUi::ShowAbout(); };
    shell.contentsTopic = "text_titel";
    shell.newVersionTopic = "text8_new";
    registerShellCommands(t, shell);

    // An indexed name serves a whole menu: the key "mnuFile(4)" ends in mnuFile_Click(4), which
    // saves.
    t.addIndexed("mnuFile", [this](int n) { mnuFile_Click(n); });
    t.addIndexed("mnuEdit", [this](int n) { mnuEdit_Click(n); });
    t.addIndexed("mnuFormat", [this](int n) { mnuFormat_Click(n); });
    t.addIndexed("MnuWindowArrange", [this](int n) { MnuWindowArrange_Click(n); });
    t.add("mnuFileExit", [this] { mnuFileExit_Click(); });
    t.add("mnu_TBStyle", [this] { mnu_TBStyle_Click(); });
    // The help file depends on the language, so its name is fetched again once the language dialog
    // returns.
    t.add("MnuLanguage", [] {
        ClsKalderUi::ShowLanguageSetting("text");
        ClsKalder::AppHelpFile = ClsKalderUi::GetHelpFileName("text");
    });
}

// The key becomes both the action's object name and the command it runs. The handler keeps its own
// copy, so the caller's temporary string may go.
void MDIEditor::bindCommand(QAction* action, const std::string& key) {
    action->setObjectName(QString::fromStdString(key));
    connect(action, &QAction::triggered, this, [this, key] { runCommand(key); });
}

// An exception must not travel out of a Qt slot, so each one is reported here and the program goes
// on.
void MDIEditor::runCommand(const std::string& key) {
    try {
        commands_.run(key);
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
}

// The bar buttons run the commands of their menu items.
std::string MDIEditor::buttonCommand(const QString& button) {
    // Holds the buttons whose command cannot be built from their own name. BtnEdit10 belongs here
    // because the rule below reads one digit only and would make it "mnuEdit(0)", which is Undo.
    static const std::map<QString, std::string> named = {
        {"BtnExit", "mnuFileExit"},
        {"BtnCascade", "MnuWindowArrange(0)"},
        {"BtnTileHorz", "MnuWindowArrange(1)"},
        {"BtnTileVert", "MnuWindowArrange(2)"},
        {"BtnHelpContent", "mnuHelpContents"},
        {"BtnShortDescription", "mnuShortDescription"},
        {"BtnNewVersion", "mnuNewVersion"},
        {"BtnHelpAbout", "mnuAbout"},
        {"BtnLanguage", "MnuLanguage"},
        {"BtnEdit10", "mnuEdit(10)"},
    };
    if (const auto it = named.find(button); it != named.end()) return it->second;
    // The stem and the last character make the key, so "BtnFile7" gives "mnuFile(7)". A name that
    // fits nothing gives an empty key, and the click does nothing.
    for (const char* stem : {"File", "Edit", "Format"})
        if (button.startsWith(QString("Btn") + stem))
            return "mnu" + std::string(stem) + "(" + button.right(1).toStdString() + ")";
    return {};
}

// Sends a button to its command. The formatting buttons named here have no menu item of their own
// and go to FormatButtonClick instead.
void MDIEditor::tbrNav_ButtonClick(QAction* button) {
    if (!button) return;
    if (isMinimized()) showMaximized();
    const QString key = button->objectName();
    try {
        if (key == "BtnBold" || key == "BtnItalic" || key == "BtnUnderLine" || key == "BtnBackground" ||
            key == "BtnAlignLeft" || key == "BtnCenter" || key == "BtnAlignRight" || key == "BtnJustify")
            FormatButtonClick(button);
        else if (const std::string command = buttonCommand(key); !command.empty())
            commands_.run(command);
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
}

// Applies a formatting button to the selection of the active document, then refreshes the buttons
// and gives the focus back to the text.
void MDIEditor::FormatButtonClick(QAction* button) {
    RichEditor* w = activeDocument();
    if (!w) return;
    RichEditControl* c = w->CtlREditor;
    const QString key = button->objectName();
    // A check button has already flipped when its click arrives, so its state is the wanted one
    // and is passed on as it stands.
    if (key == "BtnBold") c->setFontBold(button->isChecked());
    else if (key == "BtnItalic") c->setFontItalic(button->isChecked());
    else if (key == "BtnUnderLine") c->setFontUnderline(button->isChecked());
    else if (key == "BtnBackground") {
        int32_t colour = toWinColour(c->FontBackColour());
        ClsShowDialog dialogs;
        if (dialogs.ShowColorDialog(this, colour).cancelled()) return;
        c->setFontBackColour(fromWinColour(colour));
    } else {
        // Only the four alignment buttons remain. Each carries its code in the "tag" property that
        // CreateToolbarButtons sets.
        c->setParagraphAlignment(button->property("tag").toInt());
    }
    int a = 0, b = 0;
    c->GetSelection(a, b);
    // Shows the new format on the bar at once, as changing a format does not move the cursor.
    w->CtlREditor_SelectionChange(a, b, 1);
    c->setFocus();
}

// Asks for the printer and its options, prints the active document and reports in the status line
// where it went, or in a message that it failed.
void MDIEditor::PrintDocument() {
    RichEditor* w = activeDocument();
    if (!w) return;
    EditorState& st = state();
    ClsShowDialog dialogs;
    // the dialog offers the document's own PDF unless the user chose a file
    const std::string pdf = s(w->proposedPdf());
    if (dialogs.ShowPrinterDialog(this, st.PrinterHDc, kAppTitle, st.MinMargin, st.Margin, pdf).cancelled()) return;
    if (!st.PrinterHDc) return;
    QPrinter& printer = *st.PrinterHDc;
    // The copies are made by the code below, so the printer's own count goes to 1. Otherwise three
    // copies could come out as nine.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const QString where = toFile ? printer.outputFileName() : printer.printerName();
    const QString name = w->baseCaption();
    // A refusal ends the method before anything is drawn.
    if (!mayPrintOverFile(&printer, kAppTitle)) return;
    bool printed = true;
    {
        // a file holds every copy; a printer takes each copy as a job of its own
        PrintFileGuard file(&printer);
        // Starting to paint again on the same file would begin it anew, so all copies for a file
        // go into one call. For a printer the loop stops at the first job that fails.
        if (toFile) printed = w->PrintDocDC(st.PrinterHDc, 0, 0, copies);
        else
            for (int i = 0; i < copies && printed; ++i) printed = w->PrintDocDC(st.PrinterHDc);
        // An empty answer from finish means the file came out well. It is asked only if the
        // printing itself succeeded.
        printed = printed && file.finish().empty();
    }
    // say where the pages went; a job that could not start is no print
    if (!printed) {
        plat::msgBox("تعذرت طباعة النص '" + s(name) + "' إلى '" + s(where) + "'.",
                     plat::vbOKOnly | plat::vbCritical | kRtl, kAppTitle);
        return;
    }
    SetStatusText(toFile ? u("تمت طباعة '") + name + u("' إلى '") + where + "'"
                         : u("تمت طباعة '") + name + u("' على الطابعة '") + where + "'");
}

void MDIEditor::PageSetup() {
    EditorState& st = state();
    ClsShowDialog dialogs;
    if (dialogs.ShowPageSetupDialog(this, st.PrinterHDc, kAppTitle, st.MinMargin, st.Margin).cancelled()) return;
    // Paper and margins decide where lines wrap, so each open document is wrapped again, not just
    // the active one.
    for (RichEditor* w : documents()) w->SetViewMode();
}

void MDIEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) MnuVeiw->popup(event->globalPosition().toPoint());
    QMainWindow::mouseReleaseEvent(event);
}

// ---- find and replace

void MDIEditor::fFindReplace_DoFind(const QString& sWhat, int eOptions, bool bFindNext, bool bSelection) {
    (void)bFindNext;
    RichEditor* w = activeDocument();
    if (!w) return;
    // The text and options are remembered before the search, so Find Next can repeat them even if
    // nothing was found this time.
    lastFind_ = sWhat;
    lastFindOptions_ = eOptions;
    Selection sel;
    w->CtlREditor->GetSelection(sel.start, sel.end);
    Selection found;
    // A negative result means no match. The user is told, and the selection stays where it was.
    if (findText(*w->CtlREditor->document(), sel, sWhat, eOptions, bSelection, found) < 0) {
        plat::msgBox("انتهى البحث في المستند.", plat::vbInformation | kRtl, kAppTitle);
        return;
    }
    // The match becomes the selection, and the next search is handed that selection as its
    // starting point.
    w->CtlREditor->SetSelection(found.start, found.end);
    // Only texts that were found enter the drop-down list.
    fFindReplace->AddFindHistory(sWhat);
}

// Repeats the last search without the dialog. Before any search there is nothing to repeat, so
// command 10 opens the dialog instead.
void MDIEditor::FindNextAgain() {
    if (lastFind_.isEmpty()) {
        mnuEdit_Click(10);
        return;
    }
    // The limit to the selection is not carried over, because the selection is by now the last
    // match itself.
    fFindReplace_DoFind(lastFind_, lastFindOptions_, true, false);
}

void MDIEditor::fFindReplace_DoReplace(const QString& sWhat, const QString& sWith, int eOptions, bool bFindNext,
                                       bool bSelection, bool bReplaceAll) {
    (void)bFindNext;
    RichEditor* w = activeDocument();
    if (!w) return;
    RichEditControl* c = w->CtlREditor;
    lastFind_ = sWhat;
    lastFindOptions_ = eOptions;
    // A single replace finds the next match and replaces it in the same click; there is no stop in
    // between to look at it.
    if (!bReplaceAll) {
        Selection sel;
        c->GetSelection(sel.start, sel.end);
        Selection found;
        if (findText(*c->document(), sel, sWhat, eOptions, bSelection, found) < 0) {
            plat::msgBox("انتهى البحث في المستند.", plat::vbInformation | kRtl, kAppTitle);
            return;
        }
        // The match is selected first so that the new text takes its place.
        c->SetSelection(found.start, found.end);
        c->InsertContents(1, sWith);
        fFindReplace->AddFindHistory(sWhat);
        return;
    }
    // Replace All runs in one call and always reports its count, which may be 0. The text joins
    // the history in either case.
    Selection sel;
    c->GetSelection(sel.start, sel.end);
    const int count = replaceAll(*c->document(), sel, sWhat, sWith, eOptions, bSelection);
    plat::msgBox("المنسق أتم البحث في المستند وتم إجراء " + std::to_string(count) + " تبديل.",
                 plat::vbInformation | kRtl, kAppTitle);
    fFindReplace->AddFindHistory(sWhat);
}

// ---- start-up pieces

void MDIEditor::ReadToolbarVisibility() {
    // There may be no shared font record, in which case the defaults are skipped.
    DrawingFontState* fs = ClsShowDialog::FontState;
    if (fs) {
        fs->FontFaceName = "Courier New";
        fs->FontWeight = 400;
        fs->FontHeight = 8;
        fs->FontItalicOut = false;
    }
    // setChecked does not send triggered, so no command runs and nothing is shown or hidden by
    // these ticks. That is why the status bar is set by hand below, and the bars later by
    // CreateToolbars.
    for (int i = 0; i < 5; ++i) MnuVeiwToolBar[static_cast<size_t>(i)]->setChecked(settingBool(kBarKeys[i]));
    mnu_TBStyle->setChecked(settingBool("Transparent Bar"));
    MnuStatusBar->setChecked(settingBool("Status Bar"));
    statusBar()->setVisible(MnuStatusBar->isChecked());
    setting_.HideCoolBar(CoolBar);
}

// Throws away the band layout and builds the standard one, with all five bars ticked or unticked
// according to check.
void MDIEditor::ResetToolbars(bool check) {
    for (QAction* a : MnuVeiwToolBar) a->setChecked(check);
    setting_.HideCoolBar(CoolBar);
    CoolBar.Height = 390;
    CoolBar.Clear();
    const struct {
        const char* key;
        bool newRow;
        int width;
    } bands[5] = {{"FileBand", false, 3000}, {"WindowBand", false, 1500}, {"HelpBand", false, 1500},
                  {"EditBand", true, 3000}, {"FormatBand", false, 4500}};
    // The order here is that of the rows: File, Window and Help in the first (3000 + 1500 + 1500
    // wide), Edit and Format in the second, which EditBand starts. It differs from kBandKeys, so
    // bands must be matched by key.
    for (int i = 0; i < 5; ++i) {
        older::CoolBand& b = CoolBar.Add(i + 1, bands[i].key, bands[i].newRow, false);
        b.width = bands[i].width;
        b.minHeight = 320;
    }
}

void MDIEditor::RestoreToolbars() {
    try {
        // A true answer leads to the standard layout, and so does an exception, which is reported
        // as well.
        if (setting_.GetTbarSetting(CoolBar, kAppTitle, "Settings", 5)) ResetToolbars(false);
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
        ResetToolbars(false);
    }
}

// The order matters: the bands come first, then the bars are joined to them, then the buttons are
// made, and visibility, transparency and painting follow. It reads the menu ticks, so
// ReadToolbarVisibility has to run before it.
void MDIEditor::CreateToolbars() {
    try {
        QApplication::processEvents();
        // The first run has no stored layout to read, so the standard one is used with all bars
        // ticked.
        if (settingBool("First Run")) ResetToolbars(true);
        else RestoreToolbars();
        QApplication::processEvents();
        std::vector<std::string> keys(kBandKeys, kBandKeys + 5);
        setting_.SetTbarWithCoolBar(CoolBar, bars(), viewBarItems(), keys);
        QApplication::processEvents();
        CreateToolbarButtons(true);
        QApplication::processEvents();
        setting_.CoolBarVisible(CoolBar, viewBarItems(), 4);
        setting_.MakeToolbarTransparent(bars(), mnu_TBStyle->isChecked(), 4);
        setting_.RepaintTbarWithCoolBar(CoolBar, bars());
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
}

// Fills the five bars with buttons, tips and icons. The tips come from the menu captions where an
// item exists, so the two cannot drift apart.
void MDIEditor::CreateToolbarButtons(bool WithoutText) {
    auto tip = [](QAction* a) { return ClsKalder::TextFromMenu(s(a->text())); };
    const std::string sep = "Seperator";
    std::vector<std::vector<std::string>> lists(5);
    // Each list alternates name and tip. Separators take a place among the bar's actions too, and
    // the fixed positions used below and in UpdateToolbarButtons count them.
    lists[0] = {"BtnFile0", tip(mnuFile[0]), "BtnFile1", tip(mnuFile[1]), "BtnFile2", tip(mnuFile[2]),
                "BtnFile4", tip(mnuFile[4]), "BtnSeperator01", sep, "BtnFile7", tip(mnuFile[7]),
                "BtnFile8", tip(mnuFile[8]), "BtnSeperator02", sep, "BtnExit", tip(mnuFileExit)};
    lists[1] = {"BtnEdit0", tip(mnuEdit[0]), "BtnEdit1", tip(mnuEdit[1]), "BtnSeperator11", sep,
                "BtnEdit3", tip(mnuEdit[3]), "BtnEdit4", tip(mnuEdit[4]), "BtnEdit5", tip(mnuEdit[5]),
                "BtnEdit10", tip(mnuEdit[10])};
    lists[2] = {"BtnFormat0", tip(mnuFormat[0]), "BtnSeperator21", sep, "BtnBold", "عريض", "BtnItalic", "مائل",
                "BtnUnderLine", "مسطر", "BtnBackground", "خلفية", "BtnSeperator22", sep,
                "BtnFormat1", tip(mnuFormat[1]), "BtnAlignLeft", "إلى اليسار", "BtnCenter", "توسيط",
                "BtnAlignRight", "إلى اليمين", "BtnJustify", "مضبوطة", "BtnSeperator23", sep,
                "BtnFormat2", tip(mnuFormat[2]), "BtnFormat3", tip(mnuFormat[3])};
    lists[3] = {"BtnCascade", tip(MnuWindowArrange[0]), "BtnTileHorz", tip(MnuWindowArrange[1]), "BtnTileVert",
                tip(MnuWindowArrange[2])};
    lists[4] = {"BtnHelpContent", tip(mnuHelpContents), "BtnShortDescription", tip(mnuShortDescription),
                "BtnNewVersion", tip(mnuNewVersion), "BtnSeperator51", sep, "BtnHelpAbout", tip(mnuAbout),
                "BtnSeperator52", sep, "BtnLanguage", ClsKalder::ResolveString(s(MnuLanguage->text()), {})};
    // One icon for each real button in list order, with separators left out: the File bar has nine
    // entries but seven icons. Adding a button means adding its icon at the same place.
    const std::vector<std::vector<const char*>> icons = {
        {"document-new", "document-open", "document-close", "document-save", "document-print",
         "document-properties", "application-exit"},
        {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-find"},
        {"preferences-desktop-font", "format-text-bold", "format-text-italic", "format-text-underline",
         "format-fill-color", "format-indent-more", "format-justify-left", "format-justify-center",
         "format-justify-right", "format-justify-fill", "format-list-ordered", "format-list-unordered"},
        {"window-duplicate", "view-split-top-bottom", "view-split-left-right"},
        {"help-contents", "help-about", "help-whatsthis", "help-about", "preferences-desktop-locale"}};
    try {
        for (size_t i = 0; i < 5; ++i) {
            QToolBar* bar = tbrNav[i];
            // Emptied first, so running this again does not double the buttons.
            bar->clear();
            setting_.CreateTbarButtons(bar, lists[i], WithoutText);
            QList<QIcon> images;
            for (const char* name : icons[i]) images << themed(name);
            older::setImageList(bar, images);
            if (i == 2) {
                QList<QAction*> b = bar->actions();
                // Positions count from 0 with separators: 2 to 4 are bold, italic and underline,
                // 13 and 14 the two list buttons. They stay pressed to show the format at the
                // cursor.
                for (int k : {2, 3, 4, 13, 14}) older::setButtonStyle(b[k], older::tbrCheck);
                auto* group = new QActionGroup(bar);
                // Alignment codes for positions 8 to 11, in the order left, centre, right,
                // justified. They are the codes ParagraphAlignment returns.
                const int tags[4] = {1, 3, 2, 4};
                for (int k = 8; k <= 11; ++k) {
                    older::setButtonStyle(b[k], older::tbrButtonGroup);
                    b[k]->setProperty("tag", tags[k - 8]);
                    group->addAction(b[k]);
                }
            }
            setting_.SetTbarImage(bar);
        }
        UpdateToolbarButtons();
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
    }
}

// Gives the buttons the enabled state of their menu items, so the items must be up to date first.
// MnuEnabled sees to that by calling this at its end.
void MDIEditor::UpdateToolbarButtons() {
    // Button numbers count from 1 and include separators, hence the subtraction. A number beyond
    // the bar's end is ignored.
    auto follow = [](QToolBar* bar, int button, QAction* item) {
        const QList<QAction*> b = bar->actions();
        if (button - 1 < b.size() && item) b[button - 1]->setEnabled(item->isEnabled());
    };
    // Before the buttons are made there is nothing to follow, and the other bars are skipped along
    // with the first.
    if (!tbrNav[0] || tbrNav[0]->actions().isEmpty()) return;
    // Pairs of button number and File item. Button 6 follows item 7 because a separator fills
    // place 5, and -1 stands for Exit, which is not in mnuFile.
    const int file[7][2] = {{1, 0}, {2, 1}, {3, 2}, {4, 4}, {6, 7}, {7, 8}, {9, -1}};
    for (const auto& f : file) follow(tbrNav[0], f[0], f[1] < 0 ? mnuFileExit : mnuFile[static_cast<size_t>(f[1])]);
    if (!mnuEditTOP->isEnabled()) {
        setting_.TbrButtonsEnabled(tbrNav[1], false);
    } else {
        // Buttons 1 to 6 match items 0 to 5 directly, since both have a separator in third place.
        // The seventh button is Find, item 10.
        for (int k = 1; k <= 6; ++k) follow(tbrNav[1], k, mnuEdit[static_cast<size_t>(k - 1)]);
        follow(tbrNav[1], 7, mnuEdit[10]);
    }
    if (!mnuFormatTOP->isEnabled()) {
        setting_.TbrButtonsEnabled(tbrNav[2], false);
    } else {
        // All are switched on first, because bold, italic, the alignments and the background have
        // no item to follow; the four that have one are then set from it.
        setting_.TbrButtonsEnabled(tbrNav[2], true);
        follow(tbrNav[2], 1, mnuFormat[0]);
        follow(tbrNav[2], 8, mnuFormat[1]);
        follow(tbrNav[2], 14, mnuFormat[2]);
        follow(tbrNav[2], 15, mnuFormat[3]);
    }
    setting_.TbrButtonsEnabled(tbrNav[3], true);
    setting_.TbrButtonsEnabled(tbrNav[4], true);
}

// Repainted at once, as a caller may keep the program busy before the next events are handled.
void MDIEditor::SetStatusText(const QString& text) {
    statusText->setText(text);
    statusText->repaint();
}

// Fetches the current printer into the shared state, with a wait cursor and a note in the status
// line while it lasts. Override cursors stack in Qt, so the set here needs the restore at the end.
void MDIEditor::RefreshPrinterInfo() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClsKalder::TextInf = "تحديث معلومات الطابعة";
    if (statusBar()->isVisible()) SetStatusText(QString::fromStdString(ClsKalder::TextInf));
    EditorState& st = state();
    ClsShowDialog dialogs;
    // Hands over the shared device and both margin lists, which SetViewMode and PrintDocDC use
    // afterwards.
    dialogs.CreatePrinterDevice(st.PrinterHDc, kAppTitle, st.MinMargin, st.Margin);
    if (statusBar()->isVisible()) SetStatusText({});
    QApplication::restoreOverrideCursor();
}

// Opens a file named from outside, which may be a temporary hand-over with its own caption and
// folder. An empty name does nothing.
void MDIEditor::OpenDocumentFromCommand(const QString& given, const QString& caption, const QString& folder) {
    if (given.isEmpty()) return;
    // a name relative to the working folder is the file of its full path
    const QString path = QFileInfo(given).absoluteFilePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    const bool loaded = LoadDoc(path);
    QApplication::restoreOverrideCursor();
    // Judged by the file name alone and before looking at the result, so a hand-over that failed
    // to load stays out of the recent list as well.
    const bool handOver = BasShowEdit::IsHandOverName(QFileInfo(path).fileName().toStdString());
    if (loaded && handOver) {
        if (RichEditor* window = activeDocument()) {
            window->HandOver = true;
            window->HandOverFolder = folder;
            // The caption stands in for the temporary name; SaveHandOver and proposedPdf later
            // build the file name from it.
            if (!caption.isEmpty()) window->setWindowTitle(caption);
        }
    }
    // a hand-over's temporary name is nothing to come back to
    if (handOver) return;
    // whatever the open gave: a missing file is named in the list too
    recent_.SetFileAtTheTopList(s(path), kAppTitle, recentMenu);
    refreshRecentMenu();
}

// ---------------------------------------------------------------- start-up

MDIEditor* startEditor(int startMode, const QString& commandLine) {
    // Creates the main window and brings it up in a fixed order. Mode 1, an automation client,
    // keeps it hidden and skips the toolbars and the command line. The new window is returned even
    // when a step failed.
    ClsKalder::VORNAProg = static_cast<VORNAPrograms>(8);
    EditorState& st = state();
    st.StartMode = startMode;
    // Set before any window exists, because the document icon and the toolbar icons are looked up
    // in the theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName("breeze");
    auto* main = new MDIEditor();
    // the editor's questions stand above its own window
    if (auto* ui = dynamic_cast<plat::QtInteraction*>(&plat::interaction())) ui->setParentWidget(main);
    // Disabled during the set-up: CreateToolbars handles pending events, and a click let in then
    // would meet half-built bars.
    main->setEnabled(false);
    if (startMode == 1) main->hide();
    else main->show();
    try {
        // Comes before CreateToolbars, which decides from these ticks which bars to show.
        main->ReadToolbarVisibility();
        std::string programDir;
        ClsKalder::DataDirectory(programDir, st.UserDir);
        ClsKalder::AppHelpFile = ClsKalderUi::GetHelpFileName("text");
        ClsInerfaceSetting().Set_RecentFile(kAppTitle, main->recentMenu);
        for (size_t i = 0; i < 5; ++i) {
            main->MnuRecentFile[i]->setVisible(main->recentMenu[i].Visible);
            if (i > 0) main->MnuRecentFile[i]->setText(recentCaption(main->recentMenu[i].Caption));
        }
        main->RefreshPrinterInfo();
        // An automation client works without the bars. UpdateToolbarButtons copes with that by
        // leaving when the first bar is empty.
        if (startMode != 1) main->CreateToolbars();
        main->setEnabled(true);
        if (startMode != 1) {
            main->MnuEnabled();
            main->OpenDocumentFromCommand(commandLine);
        }
    } catch (const std::exception& e) {
        GLOBAL::HandleError(e);
        // The failure may have come before the window was enabled, and without this the user could
        // not even close it.
        main->setEnabled(true);
    }
    return main;
}

}  // namespace texted
