/*
 * Forwards the page dialogs to installed hooks and gives the drawing code text measurement, brush
 * and pen clean-up and scroll bar handling. The functions are static and share only the class's
 * process-wide fields, from which GetTextWidth takes its default height and face. The two
 * functions that move scroll bars set the draw state they are handed to 0 meanwhile and then put
 * the former state back.
 */
#include "common/drawing/cls_kal_graphic.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include "common/core/cls_kalder.h"
#include "platform/core/vb_error.h"
#include "platform/gdi/gdi.h"

bool ClsKalGraphic::ShowPageNo(std::string& Seite) { return ShowPageNoHook ? ShowPageNoHook(Seite) : true; }

bool ClsKalGraphic::ShowZoom(float& ScalePercentage) {
    return ShowZoomHook ? ShowZoomHook(ScalePercentage) : true;
}

bool ClsKalGraphic::ShowTitel(std::string& TitelUe1, std::string& TitelUe2, std::string& TitelU1,
                              std::string& TitelU2, const KalderVariant& controlInitGraphic) {
    return ShowTitelHook ? ShowTitelHook(TitelUe1, TitelUe2, TitelU1, TitelU2, controlInitGraphic) : true;
}

float ClsKalGraphic::GetTextWidth(const std::string& StrText, float SngFontHeight,
                                  const std::string& StrFontFaceName) {
    if (SngFontHeight == 0) SngFontHeight = static_cast<float>(FontHeight);
    const QString text = QString::fromStdString(StrText);
    // Font metrics need a running GUI application. Without one each character counts as 0.6 of the
    // height: 5 characters at height 100 give 300.
    if (!qGuiApp) return SngFontHeight * 0.6f * static_cast<float>(text.size());
    QFont f(QString::fromStdString(gdi::MapFaceName(StrFontFaceName.empty() ? FontFaceName : StrFontFaceName)));
    f.setPointSize(25);
    f.setBold(true);
    QFontMetricsF fm(f);
    const double cx = fm.horizontalAdvance(text);
    const double cy = fm.height();
    if (cx == 0 || cy == 0) return 0;
    // The width to height ratio at the fixed size is scaled to the wanted height: cx 120 and cy 40
    // at height 200 give 600.
    return static_cast<float>(SngFontHeight * cx / cy);
}

void ClsKalGraphic::DelPaintAndPenobject(bool& SetPaintAndPenobjectFlage, std::vector<int32_t>& Painthand_Object,
                                         std::vector<int32_t>& Penhand_Object) {
    if (!SetPaintAndPenobjectFlage) return;
    // An empty list has nothing to delete.
    for (int32_t h : Painthand_Object) gdi::DeleteObject(h);
    for (int32_t h : Penhand_Object) gdi::DeleteObject(h);
    Painthand_Object.clear();
    // Makes a repeated call return at once, so the handles still held in Penhand_Object are not
    // deleted twice.
    SetPaintAndPenobjectFlage = false;
}

void ClsKalGraphic::SetScrollPosition(QWidget* FrmShow) {
    try {
        if (!FrmShow) throw plat::VbError(plat::kErrInvalidCall, "no drawing window");
        if (FrmShow->isMinimized()) return;
        auto* h = FrmShow->findChild<QScrollBar*>("HSbgrh");
        auto* v = FrmShow->findChild<QScrollBar*>("VSbgrh");
        const QRect r = FrmShow->frameGeometry();
        const int W = r.width(), H = r.height();
        const int C = FrmShow->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        if (!h) throw plat::VbError(plat::kErrInvalidCall, "the window has no HSbgrh");
        h->setGeometry(0, 0, W - 24, 16);
        if (!v) throw plat::VbError(plat::kErrInvalidCall, "the window has no VSbgrh");
        // With a frame of 800 by 600 and a title bar of 30, this bar gets x 774 and height 544,
        // the horizontal one width 776.
        v->setGeometry(W - 26, 0, 18, H - C - 26);
    } catch (...) {
        ClsKalder::KalderErrorHandling();
    }
}

void ClsKalGraphic::SetVertAndHorzScrollBar(QScrollBar* HSbgrh, QScrollBar* VSbgrh, int16_t& controlInitGraphic) {
    const int16_t kept = controlInitGraphic;
    // setValue emits valueChanged at once, so a slot that reads this state meets 0, in which
    // scrolling does nothing.
    controlInitGraphic = 0;
    if (!HSbgrh || !VSbgrh) throw plat::VbError(plat::kErrInvalidCall, "scroll bar missing");
    HSbgrh->setValue(0);
    VSbgrh->setValue(0);
    controlInitGraphic = kept;
}

void ClsKalGraphic::SetVertAndHorzScrollBarValus(QScrollBar* HSbgrh, QScrollBar* VSbgrh, int16_t& controlInitGraphic,
                                                 int32_t& HorzValue, int32_t& VertValue) {
    const int16_t kept = controlInitGraphic;
    controlInitGraphic = 0;
    auto place = [](QScrollBar* bar, int32_t value) {
        if (!bar) return;
        // A position outside the bar's present range lands on the nearer end: 130 in a range of 0
        // to 100 becomes 100.
        bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    };
    place(HSbgrh, HorzValue);
    place(VSbgrh, VertValue);
    controlInitGraphic = kept;
}
