/*
 * Records a boring page into a GDI metafile, either as plain columns or as the full profile
 * drawing, and plays such a metafile onto a printer. Both recorders point the shared
 * ClsKalGraphic::TargetDevice_hDC at the metafile's device context, draw through it, then close
 * the metafile and put the earlier target back. The caller gets the metafile handle and hands it
 * to SendPage or PrintPage together with the page geometry. RecordProfilePage writes the arranged
 * and fitted extents into that geometry, so printing has to use it as it stands after the
 * recording.
 */
#include "boring/gui/page_drawing.h"

#include <algorithm>
#include <cmath>

#include <QPrinter>

#include "boring_lib/drawing/pelora_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/page_print.h"
#include "common/drawing/print_file.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace vornaboring {

namespace {

// Sets the shared font for the text drawn after it. The height is a whole number of hundredths of
// the drawing unit: 2.5 mm at a scale of 0.1 gives 2.5 * 100 * 0.1 = 25.
void useFont(const std::string& face, float sizeMm, float scale) {
    ClsKalGraphic::FontFaceName = face;
    ClsKalGraphic::FontHeight = static_cast<int32_t>(std::nearbyint(sizeMm * 100.0 * scale));
}

}  // namespace

// Depth runs downwards as negative y from the ground line at y = 0. The page is only read here, so
// its extents, ColumnX and ColumnWidth must be arranged before the call.
int32_t RecordPlainPage(const BoringProgramState& s, const PageGeometry& page, const PageFonts& fonts,
                        const std::string& formatDim, double lengthFactor) {
    const gdi::HDC dc = gdi::CreateMetaFile();
    if (!dc) return 0;
    // The earlier target is kept because the device context is shared; without putting it back,
    // later drawing would go to a metafile that is already closed.
    const int32_t previous = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    PELORAGraphicClass g;
    const float mm = page.DrawingScale;
    const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
    gdi::SelectObject(dc, pen);
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    const gdi::HBRUSH hollow = gdi::GetStockObject(gdi::NULL_BRUSH);
    const gdi::HBRUSH white = gdi::GetStockObject(gdi::WHITE_BRUSH);
    g.Draw_box(page.PageLeft, page.PageBottom, page.PageRight, page.PageTop, white);

    useFont(fonts.Face1, fonts.Size1, mm);
    const float h = fonts.Size1 * mm;
    size_t column = 0;
    for (int16_t chosen : s.ChosenBorings) {
        // Borings are numbered from 1. A number outside the data is skipped without using up a
        // column: with three borings, the choice 1, 7, 2 fills columns 0 and 1. Borings beyond the
        // last arranged column are not drawn.
        if (chosen < 1 || chosen > static_cast<int>(s.Data.Borings.size()) || column >= page.ColumnX.size())
            continue;
        const auto& b = s.Data.Borings[chosen - 1];
        const float x0 = page.ColumnX[column++];
        const float x1 = x0 + page.ColumnWidth;
        float top = 0;
        for (const auto& l : b.Layers) {
            // LayerDepth is the depth of the layer's lower edge, not its thickness; top carries
            // the lower edge of the layer above and is 0 for the first layer.
            g.Draw_box(x0, -top, x1, -l.LayerDepth, hollow);
            g.TextAtt(26, 0);
            // Only the printed number is converted by lengthFactor; the position stays in the
            // stored unit.
            g.PlotText(BasUnits::FormatValue(l.LayerDepth * lengthFactor, formatDim), x0 - 0.4 * h,
                       -l.LayerDepth);
            g.TextAtt(30, 0);
            // The anchor lies half a text height below the middle of the layer: top 2, lower edge
            // 5 and h 0.25 give -3.5 - 0.125 = -3.625.
            g.PlotText(l.LayerSoilText, (x0 + x1) / 2, -(top + l.LayerDepth) / 2 - h / 2);
            top = l.LayerDepth;
        }
        g.TextAtt(30, 0);
        g.PlotText(b.BoringName, (x0 + x1) / 2, h);
    }
    // Ground line across the columns.
    if (!page.ColumnX.empty()) {
        // The line spans the arranged columns, including those no boring has filled, and sticks
        // out 5 mm of paper on either side, which is 0.5 drawing units at a scale of 0.1.
        g.MovePen(page.ColumnX.front() - 5 * mm, 0);
        g.plot(page.ColumnX.back() + page.ColumnWidth + 5 * mm, 0);
    }
    if (s.Mode != ProgramMode::EditMode) {
        useFont(fonts.Face2, fonts.Size2, mm);
        const float h2 = fonts.Size2 * mm;
        const float xm = (page.PageLeft + page.PageRight) / 2;
        g.TextAtt(30, 0);
        // The title lines are placed in multiples of the text height from the page edges. With 3.5
        // mm at a scale of 0.1, h2 is 0.35 and the first line is anchored 0.525 below PageTop.
        g.PlotText(s.Titles.TitelUe1, xm, page.PageTop - 1.5 * h2);
        g.PlotText(s.Titles.TitelUe2, xm, page.PageTop - 3.0 * h2);
        g.PlotText(s.Titles.TitelU1, xm, page.PageBottom + 2.5 * h2);
        g.PlotText(s.Titles.TitelU2, xm, page.PageBottom + 1.0 * h2);
    }
    // GDI cannot delete a pen that is still selected, so a stock pen takes its place first.
    gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
    gdi::DeleteObject(pen);
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
    ClsKalGraphic::TargetDevice_hDC = previous;
    // The font handle is shared and outlives g, so it is released here; the 0 keeps the next page
    // from deleting the same handle again.
    if (ClsKalGraphic::Texthand_Object) gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
    ClsKalGraphic::Texthand_Object = 0;
    return mf;
}

// Whatever base holds survives only where no line below overwrites it. Fonts, number format,
// units, folders and the depth offset come from the arguments and the program state.
profile::ProfileSettings PageProfileSettings(const BoringProgramState& s, const PageFonts& fonts,
                                             const std::string& formatDim, double lengthFactor,
                                             const std::string& lengthSymbol, const std::string& dataDir,
                                             const std::string& proda, const profile::ProfileSettings* base) {
    profile::ProfileSettings set = base ? *base : profile::ProfileSettings{};
    set.FontFace1 = fonts.Face1;
    set.FontSize1 = fonts.Size1;
    set.FontSizeTitle = fonts.Size2;
    set.FormatDim = formatDim;
    set.LengthFactor = lengthFactor;
    set.LengthSymbol = lengthSymbol;
    set.StressFactor = s.Units.UnitFactor(0);
    set.StressSymbol = s.Units.UnitSymbol(0);
    set.DataDir = dataDir;
    set.Proda = proda;
    // A slab file that gives the foundation depth directly moves the results' depths.
    set.LD1DepthOffset = s.StrTypeOfFoundationDepth == "J" || s.StrTypeOfFoundationDepth.empty() ? 0.0f : s.SngTf;
    return set;
}

// Arranges, fits, then draws. The arrangement yields extents and column positions, the page takes
// them over and is fitted to the paper, and the metafile is opened only after that. page is
// therefore input and output: its scale goes in, its extents and columns come out.
int32_t RecordProfilePage(BoringProgramState& s, PageGeometry& page, const PageFonts& fonts,
                          const DrawingParameters& plot, const LegendSettings& legend, const std::string& formatDim,
                          double lengthFactor, const std::string& lengthSymbol,
                          const LAYOUT::PageFurniture& furnitureIn, const profile::ProfileSettings* settings,
                          PageDrawn* drawnOut) {
    // The stress scale of the diagrams stays when a page has no positive stress.
    static float stressScale = 0;
    // A scale of 0 or less becomes 0.1. It is written back so that the fitting, the drawing and
    // the caller work with the same value.
    const float mm = page.DrawingScale > 0 ? page.DrawingScale : 0.1f;
    page.DrawingScale = mm;
    profile::ProfileSettings set = PageProfileSettings(s, fonts, formatDim, lengthFactor, lengthSymbol,
                                                       furnitureIn.DataDir, furnitureIn.Proda, settings);
    LAYOUT::PageFurniture furniture = furnitureIn;
    furniture.Fonts[LAYOUT::FontDataResult].Face = fonts.Face1;
    furniture.Fonts[LAYOUT::FontDataResult].Size = fonts.Size1;
    furniture.Fonts[LAYOUT::FontTitle].Face = fonts.Face2;
    furniture.Fonts[LAYOUT::FontTitle].Size = fonts.Size2;
    // Faces and sizes have just gone from fonts into the furniture; the remaining attributes go
    // the other way, from the furniture into the profile settings. Both parts of the drawing thus
    // share one first font.
    const LAYOUT::FontSetting& f1 = furniture.Fonts[LAYOUT::FontDataResult];
    set.FontEscapement1 = f1.Escapement;
    set.FontWeight1 = f1.Weight;
    set.FontColor1 = f1.Color;
    set.FontItalic1 = f1.Italic;
    set.FontUnderline1 = f1.Underline;
    set.FontStrikeOut1 = f1.StrikeOut;
    const profile::ProfileGeometry geo = profile::ArrangeProfilePage(s, plot, set, mm, stressScale);
    // A missing results file has been reported: no page.
    if (!geo.Complete) return 0;
    // The variable is static, so this value is handed to the arrangement of the next page
    // recorded.
    stressScale = geo.StressScale;
    // The arranged drawing: the columns from x = 0, the foot right of them, the key left.
    page.PageLeft = -LAYOUT::MeasureKeyTextWidth(s, plot, legend, furniture, page, furniture.DataDir, furniture.Proda);
    page.PageRight = geo.Right;
    page.PageTop = geo.Top;
    page.PageBottom = geo.Bottom;
    // Taken before FitPageToPaper works on the page, so that these two hold the arranged top and
    // bottom.
    page.DrawingTop = page.PageTop;
    page.DrawingBottom = page.PageBottom;
    LAYOUT::PaperNeed need;
    LAYOUT::FitPageToPaper(page, s.Mode, plot, legend, furniture, &need);
    page.ColumnX = geo.ColumnX;
    // BoringOrdinate is a size on paper: 20 at a scale of 0.1 makes a column 2 drawing units wide.
    page.ColumnWidth = set.BoringOrdinate * mm;

    const gdi::HDC dc = gdi::CreateMetaFile();
    if (!dc) return 0;
    const int32_t previous = ClsKalGraphic::TargetDevice_hDC;
    ClsKalGraphic::TargetDevice_hDC = dc;
    PELORAGraphicClass g;
    profile::PageResources res;
    res.Make(mm, set.Colours);
    // the white sheet without an outline: the frame is the title block's, when switched on
    gdi::SelectObject(dc, res.Pens[0]);
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    // The sheet has to be drawn first. A metafile plays back in the order of recording, so a later
    // white box would cover the profiles.
    g.Draw_box(page.PageLeft, page.PageBottom, page.PageRight, page.PageTop, gdi::GetStockObject(gdi::WHITE_BRUSH));
    const profile::ProfileResult drawn = profile::DrawProfiles(s, plot, legend, set, geo, res);
    // The key follows the profiles because it is built from what DrawProfiles returns: the symbols
    // and the three stress flags.
    const int keyRows = LAYOUT::DrawKey(drawn.KeySymbols, page, plot, legend, furniture, res,
                                        {drawn.SeenStressSE, drawn.SeenStressSD, drawn.SeenStressSV});
    if (drawnOut) *drawnOut = {geo, set, furniture, keyRows, need};
    if (s.Mode != ProgramMode::EditMode) LAYOUT::DrawGraphicHeadings(s.Titles, page, furniture);
    LAYOUT::DrawTitleBlock(s.Titles, page, plot, legend, furniture, res.Pens[1], res.Pens[2], res.NullBrush);
    // Stock objects replace the page's own pens and brushes, so that none of them is still
    // selected when res.Free releases them.
    gdi::SelectObject(dc, gdi::GetStockObject(gdi::BLACK_PEN));
    gdi::SelectObject(dc, gdi::GetStockObject(gdi::WHITE_BRUSH));
    const gdi::HMETAFILE mf = gdi::CloseMetaFile(dc);
    res.Free();
    ClsKalGraphic::TargetDevice_hDC = previous;
    if (ClsKalGraphic::Texthand_Object) gdi::DeleteObject(ClsKalGraphic::Texthand_Object);
    ClsKalGraphic::Texthand_Object = 0;
    return mf;
}

// The metafile is only played, not deleted, so it stays with the caller and can be printed again.
bool PrintPage(QPrinter* printer, int32_t pageMetafile, const PageGeometry& page, const std::string& docName,
               std::string* error, const std::vector<float>& margin, const std::vector<float>& minMargin) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!printer) return fail("لا توجد طابعة");
    if (!pageMetafile) return fail("لا توجد صفحة للطباعة");
    PrintFileGuard file(printer);
    const gdi::HDC dc = gdi::CreatePrinterDC(printer);
    if (!dc) return fail("لا توجد طابعة");
    bool ok = gdi::StartDoc(dc, docName) > 0 && gdi::StartPage(dc) > 0;
    if (ok) {
        const double f = PELORAGraphicClass::AdjustmentFactor();
        // Window sizes use the metafile's units, hundredths of the drawing unit times the
        // adjustment factor. With a factor of 1, a page 20 wide and 15 high gives w = 2000 and h =
        // 1500.
        const int w = static_cast<int>(std::nearbyint((page.PageRight - page.PageLeft) * 100 * f));
        const int h = static_cast<int>(std::nearbyint((page.PageTop - page.PageBottom) * 100 * f));
        // The order matters: GDI ignores extents under a fixed map mode, and the isotropic mode
        // needs the window extent before the viewport extent. The height is negative because y
        // grows upwards in the drawing and downwards on the device.
        gdi::SetMapMode(dc, gdi::MM_ISOTROPIC);
        gdi::SetWindowExtEx(dc, w, -h);
        gdi::SetWindowOrgEx(dc, static_cast<int>(std::nearbyint(page.PageLeft * 100 * f)),
                            static_cast<int>(std::nearbyint(page.PageTop * 100 * f)));
        // The margins sit at 1 to 4, so five elements are needed; a shorter vector selects the
        // whole printable area.
        if (margin.size() < 5) {
            gdi::SetViewportExtEx(dc, gdi::GetDeviceCaps(dc, gdi::HORZRES), gdi::GetDeviceCaps(dc, gdi::VERTRES));
        } else {
            const MarginViewport v = marginViewport(dc, *printer, minMargin, margin);
            gdi::SetViewportExtEx(dc, static_cast<int>(std::nearbyint(v.width)), static_cast<int>(std::nearbyint(v.height)));
            gdi::SetViewportOrgEx(dc, static_cast<int>(std::nearbyint(v.x)), static_cast<int>(std::nearbyint(v.y)));
        }
        gdi::SetBkMode(dc, gdi::OPAQUE);
        ok = gdi::PlayMetaFile(dc, pageMetafile);
        // EndPage stands left of && so that it runs even when playing has failed; a started page
        // must be ended.
        ok = gdi::EndPage(dc) > 0 && ok;
    }
    gdi::EndDoc(dc);
    gdi::DeleteDC(dc);
    if (!ok) return fail("تعذرت الطباعة");
    // Asked only after the document is ended, because a PDF file is complete only then. An empty
    // string means success.
    const std::string why = file.finish();
    return why.empty() || fail(why);
}

// Every way out closes the wait window. Cancelling is looked at once, before PrintPage; *error is
// left untouched in that case.
SendResult SendPage(QPrinter* printer, int32_t pageMetafile, const PageGeometry& page, const std::string& docName,
                    std::string* error, const std::vector<float>& margin, const std::vector<float>& minMargin) {
    plat::Interaction& ui = plat::interaction();
    ui.beginWait(ClsKalder::ResolveString("|1طباعة"),
                 std::string("\r\n") + "من فضلك انتظر!" + "\r\n" + "\r\n" + "جاري طباعة " + "!" + "\r\n", 0);
    ui.processEvents();  // a Cancel click arrives here
    if (ui.waitCancelled()) {
        ui.endWait();
        return SendResult::Cancelled;
    }
    const bool printed = PrintPage(printer, pageMetafile, page, docName, error, margin, minMargin);
    ui.endWait();
    return printed ? SendResult::Printed : SendResult::Failed;
}

}  // namespace vornaboring
