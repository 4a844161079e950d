/*
 * Sends one recorded graphic to a printer or PDF file and shows a small window while doing so.
 * showFrmSendPage runs the window modally; its show event queues printNow, which settles the
 * output target and passes the metafile and extents from the shared PageDialogContext to
 * printMetafile. Failures travel back as a text in why, and printNow is the place that shows it.
 * The target has to be settled before printMetafile runs, because the device context is created
 * from the printer as it is then set.
 */
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/print_file.h"
#include "graphics/page/gui/page_windows.h"
#include "platform/core/interaction.h"

namespace graphics::page {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kMessage = plat::vbCritical | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading;
}  // namespace

bool usePdfWhenNoPrinter(QPrinter& printer, const std::string& folder, const std::string& project) {
    // A PDF target that already has a file name is kept, even when no printer is installed.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) return true;
    // Both conditions are needed: with printers installed but this one invalid, the PDF fallback
    // below still applies.
    if (!QPrinterInfo::availablePrinters().isEmpty() && printer.isValid()) return true;
    std::string dir = folder.empty() ? std::filesystem::temp_directory_path().string() : folder;
    // Folder "/data" and project "P1" give "/data/P1.pdf"; "/data/" gives the same path without a
    // doubled slash.
    if (dir.back() != '/') dir += '/';
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(q(dir + (project.empty() ? std::string("VORNA") : project) + ".pdf"));
    return true;
}

bool printMetafile(QPrinter* printer, gdi::HMETAFILE mf, float xmin, float xmax, float ymin, float ymax, double af,
                   const std::array<float, 5>& margin, const std::array<float, 5>& minMargin,
                   const std::string& docName, std::string& why) {
    if (!printer) {
        why = "لا توجد طابعة";
        return false;
    }
    if (!mf) {
        why = "لا يوجد رسم للطباعة";
        return false;
    }
    // Empty for a real printer, so the failure text below adds its file line only for PDF output.
    const std::string target =
        printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName().toStdString() : std::string();
    PrintFileGuard file(printer);
    const gdi::HDC dc = gdi::CreatePrinterDC(printer);
    if (!dc) {
        why = "لا توجد طابعة";
        return false;
    }
    // The target device is shared static state. No return lies between here and the line that puts
    // the old value back, and an early one added later would leave a deleted context in it.
    const int32_t keep = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    // StartPage is skipped when StartDoc fails, and the whole page block with it.
    bool ok = gdi::StartDoc(dc, docName) > 0 && gdi::StartPage(dc) > 0;
    if (ok) {
        PrinterMetrics m;
        m.horzSize = gdi::GetDeviceCaps(dc, gdi::HORZSIZE);
        m.vertSize = gdi::GetDeviceCaps(dc, gdi::VERTSIZE);
        m.physWidth = gdi::GetDeviceCaps(dc, gdi::PHYSICALWIDTH);
        m.physHeight = gdi::GetDeviceCaps(dc, gdi::PHYSICALHEIGHT);
        m.horzRes = gdi::GetDeviceCaps(dc, gdi::HORZRES);
        m.vertRes = gdi::GetDeviceCaps(dc, gdi::VERTRES);
        m.offsetX = gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETX);
        m.offsetY = gdi::GetDeviceCaps(dc, gdi::PHYSICALOFFSETY);
        // The printer's edges as the device reports them (the stored ones may be
        // of another printer, or never set); the stored ones without a physical page.
        const std::array<float, 5> edges = m.physWidth > 0 && m.physHeight > 0 ? deviceMinMargins(m) : minMargin;
        const PrintViewport v =
            printViewport(m, printableMargins(margin, edges), edges, xmin, xmax, ymin, ymax, af);
        // The order matters: extents take effect only in a scalable mapping mode, and in the
        // isotropic mode the window extent must precede the viewport extent, which is adjusted to
        // keep both axes at one scale.
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        // A zero extent would leave the mapping without a scale, so each is at least 1.
        gdi::SetWindowExtEx(dc, std::max(1, v.windowExtX), std::max(1, v.windowExtY));
        gdi::SetViewportExtEx(dc, v.viewportExtX, v.viewportExtY);
        gdi::SetWindowOrgEx(dc, v.windowOrgX, v.windowOrgY);
        gdi::SetViewportOrgEx(dc, v.viewportOrgX, v.viewportOrgY);
        gdi::SetBkMode(dc, gdi::OPAQUE);
        ok = gdi::PlayMetaFile(dc, mf);
        // The call stands left of && so that the page is ended even when the replay failed; EndDoc
        // below follows the same pattern.
        ok = gdi::EndPage(dc) > 0 && ok;
    }
    ok = gdi::EndDoc(dc) > 0 && ok;
    gdi::DeleteDC(dc);
    ClsKalGraphic::TargetDevice_hDC = keep;
    // a failure names the graphic and, printing to a file, the file (no part of it is kept)
    if (!ok) {
        why = "تعذرت طباعة '" + docName + "'";
        if (!target.empty()) why += "\r\nتعذرت كتابة الملف '" + target + "'";
        return false;
    }
    // Success needs an empty text from finish(), so a print the device accepted in full can still
    // fail here.
    why = file.finish();
    return why.empty();
}

FrmSendPage::FrmSendPage(QWidget* parent) : QDialog(parent) {
    setObjectName("frmSendPage");
    setLayoutDirection(Qt::RightToLeft);
    // The title bar comes without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(q(ClsKalder::ResolveString("|1طباعة")));
    // Set anew for each window, so a false left by an earlier cancel does not carry over.
    ClsKalder::chooseControl = true;
    const PageDialogContext& c = pageDialogContext();
    LblFlashing = new QLabel(q("\nمن فضلك انتظر!\n"));
    LblFlashing->setAlignment(Qt::AlignCenter);
    LblInfText = new QLabel(q("جاري طباعة " + c.resultTitle + "!\n"));
    LblInfText->setAlignment(Qt::AlignCenter);
    CmdCancel = new QPushButton(q("&إلغاء الأمر"));
    CmdCancel->setObjectName("CmdCancel");
    connect(CmdCancel, &QPushButton::clicked, this, [] { ClsKalder::chooseControl = false; });
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblFlashing);
    l->addWidget(LblInfText);
    l->addWidget(CmdCancel, 0, Qt::AlignHCenter);
    setMinimumWidth(3200 / 15);
}

void FrmSendPage::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero timer lets showEvent return and exec() start its loop before printing begins;
    // done() then ends that loop. busy_ blocks a second run, since printNow processes events and
    // another queued timer could fire inside it.
    QTimer::singleShot(0, this, [this] {
        if (busy_) return;
        busy_ = true;
        printed_ = printNow();
        busy_ = false;
        done(printed_ ? QDialog::Accepted : QDialog::Rejected);
    });
}

bool FrmSendPage::printNow() {
    QApplication::processEvents();
    PageDialogContext& c = pageDialogContext();
    bool toFile = true;
    if (c.printer) {
        // Must be read before the fallback below, which sets a PDF name itself and would make the
        // two cases indistinguishable. True means the file was chosen beforehand.
        toFile = c.printer->outputFormat() == QPrinter::PdfFormat && !c.printer->outputFileName().isEmpty();
        usePdfWhenNoPrinter(*c.printer, c.pdfFolder, c.projectName);
        // a file of the print dialog was asked for before this window opened
        if (!toFile && !mayPrintOverFile(c.printer, "طباعة")) return false;
    }
    // Unset extent pointers count as 0.
    float x0 = c.xmin ? *c.xmin : 0, x1 = c.xmax ? *c.xmax : 0, y0 = c.ymin ? *c.ymin : 0, y1 = c.ymax ? *c.ymax : 0;
    std::string why;
    const bool ok = printMetafile(c.printer, c.metafile, x0, x1, y0, y1, VORNAGraphicClass::AdjustmentFactor(), c.margin,
                                  c.minMargin, printDocumentName(c.projectName, c.resultTitle), why);
    if (!ok) {
        // A missing printer or graphic also ends up here, since printMetafile checks both.
        plat::msgBox(why, kMessage, "طباعة");
        return false;
    }
    // The printer cannot be null here, because printMetafile fails without one.
    const std::string pdf = c.printer->outputFileName().toStdString();
    plat::interaction().setStatusText(pdf.empty() ? std::string("تمت الطباعة") : "تمت الطباعة إلى '" + pdf + "'");
    // no printer installed: the page went to a file nobody chose, which is named
    if (!toFile && !pdf.empty())
        plat::msgBox("لا توجد طابعة مثبتة: كتبت صفحة '" + c.resultTitle + "' في الملف '" + pdf + "'",
                     plat::vbInformation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading, "طباعة");
    return true;
}

// The result is printed_, which stays false unless printNow succeeded. An exception caught here is
// reported and counts as not printed.
bool showFrmSendPage(QWidget* parent) {
    try {
        FrmSendPage w(parent);
        w.exec();
        return w.printed();
    } catch (const std::exception& e) {
        ClsKalder::KalderErrorHandling(e);
        return false;
    }
}

}  // namespace graphics::page
