#include "common/drawing/page_print.h"

#include <QPrinter>

#include "common/drawing/print_file.h"

std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const PageWindow& window) {
    return printRecordedPage(printer, page, docName, [&window](gdi::HDC dc) {
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        gdi::SetWindowExtEx(dc, window.extX, window.extY);
        gdi::SetWindowOrgEx(dc, window.orgX, window.orgY);
        gdi::SetViewportExtEx(dc, gdi::GetDeviceCaps(dc, gdi::HORZRES), gdi::GetDeviceCaps(dc, gdi::VERTRES));
    });
}

std::string printRecordedPage(QPrinter* printer, gdi::HMETAFILE page, const std::string& docName,
                              const std::function<void(gdi::HDC)>& mapPage) {
    if (!printer) return "لا توجد طابعة";
    if (!page) return "لا يوجد رسم للطباعة";
    PrintFileGuard file(printer);
    const gdi::HDC dc = gdi::CreatePrinterDC(printer);
    if (!dc) return "لا توجد طابعة";
    bool ok = gdi::StartDoc(dc, docName) > 0 && gdi::StartPage(dc) > 0;
    if (ok) {
        mapPage(dc);
        ok = gdi::PlayMetaFile(dc, page);
        ok = gdi::EndPage(dc) > 0 && ok;
    }
    ok = gdi::EndDoc(dc) > 0 && ok;
    gdi::DeleteDC(dc);
    if (!ok) return "تعذرت الطباعة";
    return file.finish();
}
