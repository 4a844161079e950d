// Drawing settings, pens and brushes, the full redraw recorded into a
// metafile, and the redraw dispatcher that replays it or draws the tool layer.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "common/drawing/setting_class.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/net_view/net_view.h"
#include "common/dialogs/cls_show_dialog.h"
#include "platform/core/interaction.h"
#include "program_common/units/bas_units.h"

namespace Graphik {

namespace {

// Keeps the drawing settings, makes the pens and brushes from them, records the net with its data
// into a metafile and shows the result. DrawData opens the recording, runs the drawers and ends
// it; ending sets RedrawMode to 1 and calls RedrawNetEditor. That routine clears the window and
// either replays the metafile or, in the mouse modes with a case of their own, draws the layers
// directly. The drawers write to ClsKalGraphic::TargetDevice_hDC, which is the metafile while
// recording and the window afterwards. Zooming and scrolling change the logical window and replay,
// and are refused until a recording exists.
constexpr int32_t kLineItems = 35, kPaintItems = 81, kOrdinateItems = 20, kDisplayItems = 7;

int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

DrawingSettings makeDefaults() {
    DrawingSettings s;
    // Items count from 1, so each array has one place more than its items; index 0 is a filler.
    s.LineColor.assign(kLineItems + 1, 0);
    s.LineStyle.assign(kLineItems + 1, 0);
    s.LineThickness.assign(kLineItems + 1, 0);
    SettingClass::SetDefaultLineSettings(s.LineColor, s.LineStyle, s.LineThickness);
    // Index 0 is cleared after the defaults are set, whatever that call left in it.
    s.LineColor[0] = s.LineStyle[0] = 0;
    s.LineThickness[0] = 0;
    s.PaintColors.assign(kPaintItems + 1, 0);
    SettingClass::SetDefaultPaintColors(s.PaintColors, VORNAPrograms::VORNAData);
    s.OrdinateValues.assign(kOrdinateItems + 1, 0);
    SettingClass::SetDefaultOrdinates(s.OrdinateValues, VORNAPrograms::VORNAData);
    s.DisplayFlags.assign(kDisplayItems + 1, false);
    SettingClass::SetDefaultDisplayValues(s.DisplayFlags);
    return s;
}

DrawingSettings& settingsRef() {
    // Built on first use. Later changes assign into this same object, so a reference from
    // Settings() stays valid.
    static DrawingSettings s = makeDefaults();
    return s;
}

bool display(int item) {
    const auto& d = Settings().DisplayFlags;
    return item < static_cast<int>(d.size()) && d[item];
}

void selectPen(int i) {
    // Before CreatePensAndBrushes the list is empty and the call leaves the current pen in place.
    if (i >= 0 && i < static_cast<int>(Pens.size())) gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, Pens[i]);
}

void setFontHeight() {
    // Hundredths of a world unit: size 3 gives 30, a text height of 0.3. LabelRoom divides by 100
    // to get back to world units.
    ClsKalGraphic::FontHeight = roundEven(Settings().FontSize * 100 * 0.1);
    ClsKalGraphic::FontFaceName = Settings().FontFace;
    ClsKalGraphic::Font_Color = Settings().FontColor;
    gdi::SetTextColor(ClsKalGraphic::TargetDevice_hDC, static_cast<gdi::COLORREF>(ClsKalGraphic::Font_Color));
}

std::string trimmedNumber(int32_t n) { return std::to_string(n); }

// The room the labels of one drawing take (world units): a label whose box
// would overprint one placed before it is left out. Boxes are kept in cells
// of the font height so that a dense net is checked in time.
class LabelRoom {
public:
    struct Box {
        double x0, y0, x1, y1;
    };
    // The box of texts centred on x with their baseline at y (alignment 30),
    // the font height h, one line per text from dy[k] * h above the point.
    static Box of(const std::vector<std::string>& texts, const std::vector<double>& dy, double x, double y) {
        const double h = ClsKalGraphic::FontHeight / 100.0;
        // Starts as the bare point and grows with each text, so the point itself is always inside
        // the box.
        Box b{x, y, x, y};
        for (size_t k = 0; k < texts.size(); ++k) {
            const double w = ClsKalGraphic::GetTextWidth(texts[k]) / 100.0;
            const double base = y + dy[k] * h;
            b.x0 = std::min(b.x0, x - w / 2), b.x1 = std::max(b.x1, x + w / 2);
            // A line reaches 0.2 h below its baseline and 0.8 h above. For h = 0.3, dy = -0.75 and
            // y = 0 the baseline is -0.225 and the line takes -0.285 to 0.015.
            b.y0 = std::min(b.y0, base - 0.2 * h), b.y1 = std::max(b.y1, base + 0.8 * h);
        }
        return b;
    }
    // True (and the box kept) when it overprints no box kept before.
    bool take(const Box& b) {
        // The lower bound keeps a font height of 0 from dividing by zero in cellOf.
        const double cell = std::max(ClsKalGraphic::FontHeight / 100.0, 1e-6);
        // a touch is no overprint
        const double e = 0.02 * cell;
        const long long i0 = cellOf(b.x0, cell), i1 = cellOf(b.x1, cell), j0 = cellOf(b.y0, cell),
                        j1 = cellOf(b.y1, cell);
        // Such a box is not stored either, so it does not keep later labels away.
        if ((i1 - i0 + 1) * (j1 - j0 + 1) > 4096) return true;  // a label larger than the view: never checked
        for (long long i = i0; i <= i1; ++i)
            for (long long j = j0; j <= j1; ++j) {
                // Two overlapping boxes share at least one cell, so looking through the new box's
                // own cells finds every conflict.
                const auto it = cells_.find(key(i, j));
                if (it == cells_.end()) continue;
                for (const Box& o : it->second)
                    if (b.x0 < o.x1 - e && o.x0 < b.x1 - e && b.y0 < o.y1 - e && o.y0 < b.y1 - e) return false;
            }
        // Stored after the whole search has passed: a label that is left out takes no room from
        // later ones.
        for (long long i = i0; i <= i1; ++i)
            for (long long j = j0; j <= j1; ++j) cells_[key(i, j)].push_back(b);
        return true;
    }

private:
    // The floor matters below zero: -0.3 and 0.3 belong to cells -1 and 0, while a plain cast
    // would put both in 0.
    static long long cellOf(double v, double cell) { return static_cast<long long>(std::floor(v / cell)); }
    // Different cells can share a key, such as (0, 2000003) and (1, 0). That costs extra
    // comparisons but no wrong result, since take compares the boxes' coordinates.
    static long long key(long long i, long long j) { return i * 2000003LL + j; }
    std::unordered_map<long long, std::vector<Box>> cells_;
};

void fillElementGroups() {
    using namespace GLOBAL;
    // The null pen leaves the fills without outlines; the net lines are drawn separately.
    selectPen(0);
    setFontHeight();
    if (PlotFlags.ColourElementGroups) {
        for (int32_t e = 1; e <= NE; ++e) {
            // An element beyond the end of the group list counts as group 1.
            const int32_t g = e < static_cast<int32_t>(ElementGroupNumber.size()) ? ElementGroupNumber[e] : 1;
            // Groups 1 to 13 take brushes 12 to 24; higher groups share brush 25.
            FillElement(e, g <= 13 ? g + MaterialStartNo : 25);
        }
    }
    if (display(4)) {
        VORNAGraphicClass v;
        v.TextAtt(30, 0, false, false);
        LabelRoom room;
        for (int32_t e = 1; e <= NE; ++e) {
            float x, y;
            GetElementCentre(e, x, y);
            const int32_t g = e < static_cast<int32_t>(ElementGroupNumber.size()) ? ElementGroupNumber[e] : 1;
            const std::string t = trimmedNumber(g);
            // Room is given in element order, so of two colliding labels the lower element number
            // is the one kept.
            if (room.take(LabelRoom::of({t}, {0}, x, y))) v.PlotText(t, x, y, 0, GlobalView, true);
        }
    }
}

// The drawer of a data kind (as the full redraw calls it).
void drawKind(int32_t kind) {
    // Net, material and boring kinds have no case here; DrawData handles their layers itself.
    switch (kind) {
        case EditBoundary: DrawBoundaryCondition(); break;
        case Loads: if (DrawSlabLoadsHook) DrawSlabLoadsHook(); break;
        case BeamElement: DrawBeamElement(); break;
        case SpringSupport: DrawSpringSupport(); break;
        case AddtionalSettlement: DrawAddtionalSettlement(); break;
        case EditPiles: DrawPiles(); break;
        case EditFrameSupports: DrawBoundaryFrame(); break;
        case EditWallSupports: DrawBoundaryWall(); break;
        case SpringSupportFrame: DrawSpringSupportFrame(); break;
        case SpringSupportWall: DrawSpringSupportWall(); break;
        case LoadPlaneFrame: DrawLoadPlaneFrame(); break;
        case LoadWallPlate: DrawLoadWallPlate(); break;
        default: break;
    }
}

void drawLabels() {
    using namespace GLOBAL;
    VORNAGraphicClass v;
    // In the global view the texts turn with the slab's angle.
    const double angle = GlobalView ? VORNAGraphicClass::Beta : 0;
    // labels that would overprint others at this font height are left out;
    // a node's labels go together
    LabelRoom room;
    if (PlotFlags.ShowNodeNumbers || PlotFlags.ShowCoordinates) {
        v.TextAtt(30, angle, false, false);
        // These are the offsets 0.25 and -0.75 given to the label box below, times the font
        // height. Change both places together, or the room reserved no longer matches the text
        // drawn.
        const double d1 = ClsKalGraphic::FontHeight / 100.0 * 0.25, d2 = ClsKalGraphic::FontHeight / 100.0 * -0.75;
        const double lf = unitSettings().Unit_Length1Factor;
        const std::string& fmt = numberFormats().format[8];
        for (int32_t i = 1; i <= Nk; ++i) {
            std::vector<std::string> texts;
            std::vector<double> dy;
            if (PlotFlags.ShowNodeNumbers) texts.push_back(trimmedNumber(i)), dy.push_back(0);
            if (PlotFlags.ShowCoordinates) {
                texts.push_back(BasUnits::FormatValue(XGriD[i] * lf, fmt)), dy.push_back(0.25);
                texts.push_back(BasUnits::FormatValue(YGriD[i] * lf, fmt)), dy.push_back(-0.75);
            }
            // One box covers the node's number and both coordinates, so a collision of one of them
            // drops the whole group.
            if (!room.take(LabelRoom::of(texts, dy, XGriD[i], YGriD[i]))) continue;
            size_t k = 0;
            // The index moves on when the number is shown, so that texts[k] below is the x
            // coordinate in either case.
            if (PlotFlags.ShowNodeNumbers) v.PlotText(texts[k++], XGriD[i], YGriD[i], 0, GlobalView, true);
            if (PlotFlags.ShowCoordinates) {
                v.PlotText(texts[k], XGriD[i], YGriD[i] + d1, 0, GlobalView, true);
                v.PlotText(texts[k + 1], XGriD[i], YGriD[i] + d2, 0, GlobalView, true);
            }
        }
    }
    // Element labels use the same room after the nodes, so they give way to node labels.
    if (PlotFlags.ShowElementNumbers && !isGridBeamMethod(MethodNo) && MethodNo != 21) {
        v.TextAtt(30, angle, false, false);
        for (int32_t e = 1; e <= NE; ++e) {
            float x, y;
            GetElementCentre(e, x, y);
            const std::string t = trimmedNumber(e);
            if (room.take(LabelRoom::of({t}, {0}, x, y))) v.PlotText(t, x, y, 0, GlobalView, true);
        }
    }
}

void lineRubberBand() {
    const gdi::HDC dc = ClsKalGraphic::TargetDevice_hDC;
    // Inverting lets MoveRubberBand remove this band by drawing it a second time.
    gdi::SetROP2(dc, gdi::R2_NOT);
    gdi::SelectObject(dc, RubberBandPen);
    if (MouseState == 15)
        DrawBoundaryPolyline();
    else if (FormTag == "Startpostion")
        DrawLine(StartPoint, CursorPoint);
}

}  // namespace

DrawingSettings& Settings() { return settingsRef(); }
void SetDefaultDrawingSettings() { settingsRef() = makeDefaults(); }

void ReadDrawingSettings() {
    // Reading goes into a copy that starts from the defaults, so values not found in a file keep
    // them, and the settings in use are replaced in one step at the end.
    DrawingSettings s = makeDefaults();
    SettingClass sc;
    sc.ReadLineSetting(s.LineColor, s.LineStyle, s.LineThickness);
    sc.ReadPaintSetting(s.PaintColors);
    sc.ReadOrdinateSetting(s.OrdinateValues);
    sc.ReadDisplayVal(s.DisplayFlags);
    // The font reader works on arrays from index 1: element 0 is a filler and the drawing font is
    // element 1.
    std::vector<std::string> face{"", s.FontFace};
    std::vector<float> size{0, s.FontSize};
    std::vector<int32_t> escapement{0, s.FontEscapement}, weight{0, s.FontWeight}, colour{0, s.FontColor};
    std::vector<bool> italic{false, s.FontItalic}, underline{false, s.FontUnderline}, strike{false, s.FontStrikeOut};
    sc.ReadFontSetting(face, size, escapement, weight, italic, underline, strike, colour);
    s.FontFace = face[1];
    s.FontSize = size[1];
    s.FontColor = colour[1];
    s.FontEscapement = escapement[1];
    s.FontWeight = weight[1];
    s.FontItalic = italic[1];
    s.FontUnderline = underline[1];
    s.FontStrikeOut = strike[1];
    // Must precede SetDialogFont, which reads the settings in use. Existing pens and brushes keep
    // the old colours until the next recording makes them anew.
    settingsRef() = std::move(s);
    SetDialogFont();
}

void SetDialogFont() {
    const auto& s = Settings();
    // The font size is not among the values handed over.
    ClsShowDialog().SetFontData(s.FontFace, s.FontEscapement, s.FontWeight, s.FontItalic, s.FontUnderline,
                                s.FontStrikeOut, s.FontColor);
}

void DeletePensAndBrushes() {
    // Starts at 1 because Pens[0] is a stock object. Brushes[0] is a created brush and is deleted
    // with the rest.
    for (size_t i = 1; i < Pens.size(); ++i) gdi::DeleteObject(Pens[i]);
    for (auto b : Brushes) gdi::DeleteObject(b);
    Pens.clear();
    Brushes.clear();
}

void CreatePensAndBrushes() {
    DeletePensAndBrushes();
    const auto& s = Settings();
    // At least one place is kept, because index 0 is filled even when no colours are set.
    Brushes.assign(s.PaintColors.size() < 1 ? 1 : s.PaintColors.size(), 0);
    Brushes[0] = gdi::CreateSolidBrush(gdi::RGB(0, 255, 0));
    NullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
    for (size_t i = 1; i < s.PaintColors.size(); ++i)
        Brushes[i] = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(s.PaintColors[i]));
    Pens.assign(s.LineColor.size() < 1 ? 1 : s.LineColor.size(), 0);
    Pens[0] = gdi::GetStockObject(gdi::NULL_PEN);
    for (size_t i = 1; i < s.LineColor.size(); ++i) {
        // Thickness counts tenths of a world unit: 1 becomes 0.1 * 50 = 5 logical units. Width 0
        // is GDI's one-pixel line at any zoom.
        const int32_t width = roundEven(s.LineThickness[i] * 0.1 * 50);
        // Stored styles count from 1, GDI's from 0 (PS_SOLID).
        Pens[i] = gdi::CreatePen(s.LineStyle[i] - 1, width,
                                 static_cast<gdi::COLORREF>(SettingClass::PaletteColor(s.LineColor[i])));
    }
    // Made once and kept when the other pens are remade: MoveRubberBand needs it between redraws.
    if (!RubberBandPen) RubberBandPen = gdi::CreatePen(gdi::PS_SOLID, 0, gdi::RGB(0, 0, 0));
}

void HandleDrawingError(const char* what) {
    (void)what;
    GLOBAL::HandleError();
    // The part drawn before the error becomes the picture, and the drawing target returns to the
    // window.
    if (MetafileRecording) EndMetafileRecording();
}

void ClearRecording() {
    if (MetafileRecording) {
        // A recording in progress has to be closed first; closing yields the handle that can be
        // deleted.
        gdi::DeleteMetaFile(gdi::CloseMetaFile(ClsKalGraphic::TargetDevice_hDC));
        MetafileRecording = false;
        GLOBAL::MetafileRecording = false;
        ClsKalGraphic::TargetDevice_hDC = ViewWindowDC();
    }
    if (ViewMetafile) gdi::DeleteMetaFile(ViewMetafile);
    ViewMetafile = 0;
    // With mode 0, DrawGraphic, zooming and scrolling do nothing until a new view is recorded.
    RedrawMode = 0;
}

void BeginMetafileRecording() {
    // The global view places the net by the slab origin and angle of the data.
    VORNAGraphicClass::Xo = GLOBAL::Xo;
    VORNAGraphicClass::yo = GLOBAL::yo;
    VORNAGraphicClass::Beta = GLOBAL::Beta;
    // Modes 2 and 3 both measure the data again; they differ below, where mode 2 keeps the logical
    // window and with it the zoom and scroll position.
    if (RedrawMode > 1) ComputeViewExtents();
    AddViewMargin();
    // Half a logical unit per hundredth, which makes 50 per world unit and agrees with the
    // boundary drawing.
    VORNAGraphicClass::AdjustmentFactor(0.05f / 0.1f);
    CreatePensAndBrushes();
    ClsKalGraphic::FontHeight = roundEven(Settings().FontSize * 100 * 0.1);
    if (RedrawMode != 2) SetLogicalExtents();
    ReleaseViewDC();
    if (ViewMetafile) gdi::DeleteMetaFile(ViewMetafile);
    ViewMetafile = 0;
    const gdi::HDC meta = gdi::CreateMetaFile();
    MetafileRecording = true;
    GLOBAL::MetafileRecording = true;
    // Lets code without access to this module end a running recording.
    GLOBAL::EndMetafileRecordingHook = [] { EndMetafileRecording(); };
    // From here on the drawers write into the metafile; EndMetafileRecording or ClearRecording
    // must give the window back.
    ClsKalGraphic::TargetDevice_hDC = meta;
    gdi::SetBkMode(meta, gdi::OPAQUE);
}

void EndMetafileRecording() {
    // Makes a second call harmless, as the hook or the error path may have ended the recording
    // already.
    if (!MetafileRecording) return;
    ViewMetafile = gdi::CloseMetaFile(ClsKalGraphic::TargetDevice_hDC);
    ClsKalGraphic::TargetDevice_hDC = ViewWindowDC();
    MetafileRecording = false;
    GLOBAL::MetafileRecording = false;
    // Set before the hook and the redraw, so that both find a finished view. When the recording
    // ends inside a running redraw, RedrawNetEditor returns at once.
    RedrawMode = 1;
    if (RecordingEndedHook) RecordingEndedHook(ZoomPercent());
    RedrawNetEditor();
}

void DrawNet() {
    using namespace GLOBAL;
    selectPen(isGridBeamMethod(MethodNo) || MethodNo == 21 ? 26 : 2);
    VORNAGraphicClass v;
    if (Nk > 0 && NE > 0) {
        if (PlotFlags.SeparatedElements)
            v.DrawSeparatedFENet(FElement, XGriD, YGriD, Settings().OrdinateValues[9] * 0.1f, GlobalView);
        else
            v.DrawFEGrid(FElement, XGriD, YGriD, GlobalView);
    }
    // Done even for an empty net: drawLabels measures its texts with the height set here.
    setFontHeight();
}

void DrawNetBorder() {
    using namespace GLOBAL;
    if (Nk == 0 || NE == 0) return;
    VORNAGraphicClass v;
    const auto& o = Settings().OrdinateValues;
    const int p1 = isGridBeamMethod(MethodNo) || MethodNo == 21 ? 26 : 1;
    // The checked access throws when the pens have not been made, which DrawData and
    // RedrawNetEditor catch.
    v.DrawFEBorder(FElement, XGriD, YGriD, Pens.at(p1), Pens.at(31), NullBrush, o[10] * 0.1f, GlobalView, true);
    v.DrawAxisOfSymmetry(NetBox.YEndGrid, NetBox.XEndGrid, NetBox.XStartGrid, NetBox.YStartGrid,
                         static_cast<SymmetricCase>(ISymtery), o[8] * 0.1f, Pens.at(21), Pens.at(22), GlobalView);
}

void FillElement(int32_t i, int32_t c) {
    using namespace GLOBAL;
    const auto& el = FElement.at(i);
    // The element type serves as its number of nodes; the coordinate arrays count from 1 like the
    // node list.
    const int n = static_cast<int>(el.Type);
    std::vector<float> xs(n + 1), ys(n + 1);
    for (int k = 1; k <= n; ++k) xs[k] = XGriD.at(el.Node[k]), ys[k] = YGriD.at(el.Node[k]);
    VORNAGraphicClass v;
    v.DrawPolygon(static_cast<int16_t>(n), xs, ys, true, Brushes.at(c), GlobalView);
}

void GetElementCentre(int32_t i, float& x, float& y) {
    using namespace GLOBAL;
    const auto& el = FElement.at(i);
    const int n = static_cast<int>(el.Type);
    double sx = 0, sy = 0;
    for (int k = 1; k <= n; ++k) sx += XGriD.at(el.Node[k]), sy += YGriD.at(el.Node[k]);
    // The mean of the corner nodes, not the centre of area: the two agree for a triangle, but can
    // differ for an irregular quadrilateral.
    x = static_cast<float>(sx / n);
    y = static_cast<float>(sy / n);
}

void DrawData() {
    using namespace GLOBAL;
    try {
        if (Nk == 0 || NE == 0) NetPresent = false;
        // the net editor is where a net is made: drawing its outline needs none
        if (!NetPresent && DataKind != Loads && DataKind != FENet)
            plat::msgBox("شبكة العناصر المحددة غير متاحة!",
                         plat::vbOKOnly | plat::vbExclamation | plat::vbMsgBoxRight | plat::vbMsgBoxRtlReading,
                         "شبكة العناصر المحددة");
        OutOfNetCase = OutOfNet::NoCase;
        BeginMetafileRecording();
        DrawAddData();
        // For materials and borings the net waits until the areas are filled, since the fills
        // would cover its lines.
        if (DataKind != Material && DataKind != Boring) {
            DrawNet();
            DrawNetBorder();
        }
        selectPen(1);
        VORNAGraphicClass v;
        v.TextAtt(30, 0, false, false);
        if (DataKind == Material) {
            fillElementGroups();
            DrawNet();
            DrawNetBorder();
        } else if (DataKind == Boring) {
            if (DrawBoringZonesHook) DrawBoringZonesHook();
            DrawNet();
            DrawNetBorder();
        } else {
            // the node numbers under the data: the values drawn at the nodes stay whole
            drawLabels();
            drawKind(DataKind);
        }
        // These two kinds get their labels last, for the same reason: the fills would hide them.
        if (DataKind == Material || DataKind == Boring) drawLabels();
        SetStatusText("");
        EndMetafileRecording();
    } catch (const std::exception&) {
        HandleDrawingError("DrawData");
    }
}

void RedrawNetEditor() {
    using namespace GLOBAL;
    // EndMetafileRecording and the error path call back into this routine; the flag stops such a
    // nested redraw.
    if (RedrawBusy) return;
    RedrawBusy = true;
    try {
        const gdi::HDC dc = ViewWindowDC();
        // The view mapping is dropped before clearing, as the rectangle below is given in client
        // pixels; SetupViewDC sets it again for the drawing.
        ReleaseViewDC();
        if (dc) {
            gdi::Rect r{0, 0, ClientWidth(), ClientHeight()};
            const gdi::HBRUSH white = gdi::GetStockObject(gdi::WHITE_BRUSH);
            const gdi::HPEN nullPen = gdi::GetStockObject(gdi::NULL_PEN);
            gdi::SetROP2(dc, gdi::R2_COPYPEN);  // the last tool layer may have left R2_NOT
            const auto oldB = gdi::SelectObject(dc, white);
            const auto oldP = gdi::SelectObject(dc, nullPen);
            // Drawn larger than the client area, because with a null pen GDI leaves out the right
            // and bottom edge.
            gdi::Rectangle(dc, r.left - 1, r.top - 1, r.right + 2, r.bottom + 2);
            gdi::SelectObject(dc, oldB);
            gdi::SelectObject(dc, oldP);
        }
        SetupViewDC();
        if (dc) {
            const int32_t m = MouseState;
            // In mode 0 the background layers are already part of the recording.
            if (m != 0) DrawAddData();
            if (m == 6 || m == kBoringTriangle || m == kBoringLinear) {
                if (DrawBoringZonesHook) DrawBoringZonesHook();
            } else if (m == kElementData) {
                gdi::SetROP2(dc, gdi::R2_COPYPEN);
                fillElementGroups();
            }
            // Node marking (8) is missing here because its own case draws the net, before or after
            // the boring zones.
            const bool net = m == 6 || (m >= 9 && m <= 18) || (m >= 20 && m <= 22) || m == 30 ||
                             (m >= 35 && m <= 38) || m == 50 || m == 51 || m == kRefine;
            if (net) {
                DrawNet();
                DrawNetBorder();
            }
            // In the boundary modes the raster goes beneath the mesh input and
            // the rubber band, so that moving the band restores it.
            if (m >= kCompleteMeshBoundary && m <= kDrawPointBoundary && DataKind == FENet && PlotFlags.ShowRaster)
                DrawRaster();
            VORNAGraphicClass v;
            switch (m) {
                case 6:
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    break;
                case kNodeMark: {
                    // Coloured boring areas would cover the net, so in that case it is drawn after
                    // the zones.
                    if (!(DataKind == Boring && PlotFlags.ColourBoringAreas)) {
                        DrawNet();
                        DrawNetBorder();
                    }
                    if (DataKind == Boring) {
                        if (DrawBoringZonesHook) DrawBoringZonesHook();
                        if (PlotFlags.ColourBoringAreas) {
                            DrawNet();
                            DrawNetBorder();
                        }
                    } else if (DataKind == EditBoundary || DataKind >= SpringSupport) {
                        drawKind(DataKind);
                    }
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    for (size_t k = 1; k < SelectedNodes.size(); ++k) {
                        const int32_t n = SelectedNodes[k];
                        // Picks that no longer exist in the current net are skipped.
                        if (n >= 1 && n <= Nk)
                            v.DrawCenteredBox(XGriD[n], YGriD[n], 0.2f, 0.2f, false, NullBrush, GlobalView);
                    }
                    break;
                }
                case kInsertNode:
                case kRefine: gdi::SelectObject(dc, RubberBandPen); break;
                case 10: case 11: case 12: case 16: case 17: case 18:
                    if (DrawSlabLoadsHook) DrawSlabLoadsHook();
                    if (m == 16) {
                        gdi::SetROP2(dc, gdi::R2_NOT);
                        gdi::SelectObject(dc, RubberBandPen);
                    }
                    break;
                case 13: case 14: case 15:
                    if (DrawSlabLoadsHook) DrawSlabLoadsHook();
                    // The band comes after the loads, so it inverts the finished picture and a
                    // later erase brings the loads back.
                    lineRubberBand();
                    break;
                case kBeamDelete: case kBeamMarking: DrawBeamElement(); break;
                case kBeamAdd:
                    DrawBeamElement();
                    lineRubberBand();
                    break;
                case kElementData:
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    for (int32_t e = 1; e <= NE && e < static_cast<int32_t>(SelectedElements.size()); ++e) {
                        if (!SelectedElements[e]) continue;
                        const int32_t g = e < static_cast<int32_t>(ElementGroupNumber.size()) ? ElementGroupNumber[e] : 1;
                        // The fill works under R2_NOT here, so a selected element shows the
                        // inverse of its group colour and not the brush.
                        FillElement(e, g <= 13 ? g + MaterialStartNo : 25);
                    }
                    break;
                case kEditHinge: case kRemoveHinge: DrawBoundaryFrame(); break;
                case kEditFrameDL: case kRemoveFrameDL: DrawLoadPlaneFrame(); break;
                // These two modes show the input without a band.
                case kCompleteMeshBoundary: case kAutoGeneration: DrawMeshInput(); break;
                case kDrawMeshBoundary:
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    DrawBoundaryPolyline();
                    break;
                case kDrawOpeningBoundary: case kDrawLineBoundary: case kDrawPointBoundary:
                    // The input goes first and the band last, for moving the band inverts whatever
                    // lies beneath it.
                    DrawMeshInput();
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    if (m == kDrawOpeningBoundary) DrawBoundaryPolyline();
                    if (m == kDrawLineBoundary && FormTag == "Startpostion") DrawLine(StartPoint, CursorPoint);
                    break;
                case kBoringTriangle: case kBoringLinear:
                    gdi::SetROP2(dc, gdi::R2_NOT);
                    gdi::SelectObject(dc, RubberBandPen);
                    break;
                default:
                    if (ViewMetafile) {
                        gdi::SetTextColor(dc, static_cast<gdi::COLORREF>(ClsKalGraphic::Font_Color));
                        // The recorded logical coordinates pass through the mapping set above, so
                        // a new zoom or scroll position needs no new recording.
                        gdi::PlayMetaFile(dc, ViewMetafile);
                    }
                    break;
            }
            if (m >= kCompleteMeshBoundary && m <= kDrawPointBoundary) {
                gdi::SetROP2(dc, gdi::R2_NOT);
                gdi::SelectObject(dc, RubberBandPen);
            }
            if (ZoomState == kZoomWindow) gdi::SetROP2(dc, gdi::R2_NOT);
        }
    } catch (const std::exception&) {
        // Cleared before the error handling, which may end a recording and then needs
        // RedrawNetEditor to run.
        RedrawBusy = false;
        HandleDrawingError("RedrawNetEditor");
        return;
    }
    RedrawBusy = false;
}

void DrawGraphic(bool chooseControl) {
    if (chooseControl && RedrawMode != 0) {
        // Mode 2 keeps zoom and scroll position while the data is recorded again.
        RedrawMode = 2;
        DrawData();
    }
}

bool RedrawWholeView() {
    if (RedrawMode != 1) return false;
    SetLogicalExtents();
    RedrawNetEditor();
    return true;
}

bool ZoomBy(double factor) {
    if (RedrawMode != 1) return false;
    // A smaller window enlarges the picture: 2000 * 0.95 = 1900 shows 5 % less. The origin stays,
    // so the zoom does not centre on the middle of the view.
    ViewExtents.WindowExtX = roundEven(ViewExtents.WindowExtX * factor);
    ViewExtents.WindowExtY = roundEven(ViewExtents.WindowExtY * factor);
    RedrawNetEditor();
    return true;
}

bool ZoomTo(double r) {
    if (RedrawMode != 1 || r <= 0) return false;
    auto& v = ViewExtents;
    const int32_t x = v.WindowExtX, y = v.WindowExtY;
    // Computed from the whole view, not from the present zoom: a width of 20 at r = 2 gives 20 / 2
    // * 50 = 500 units, half of the full 1000.
    v.WindowExtX = roundEven((static_cast<double>(v.Xmax) - v.Xmin) / r * 50);
    v.WindowExtY = roundEven((static_cast<double>(v.Ymax) - v.Ymin) / r * 50);
    RedrawNetEditor();
    return v.WindowExtX != x || v.WindowExtY != y;  // the zoom shown already is no step
}

void ScrollTo(int32_t h, int32_t vv) {
    if (RedrawMode != 1) return;
    auto& v = ViewExtents;
    const double f = VORNAGraphicClass::AdjustmentFactor();
    // A value of 1000 moves by one full width of the view. For Xmin = 0, Xmax = 20 and h = 500 the
    // origin is 0.5 * (0 + 50 * 20) = 500, that is 10 world units; h = 0 returns to Xmin.
    v.WindowOrgX = roundEven(f * (100.0 * v.Xmin + (h / 10.0) * (v.Xmax - v.Xmin)));
    v.WindowOrgY = roundEven(f * (100.0 * v.Ymin + (vv / 10.0) * (v.Ymax - v.Ymin)));
    RedrawNetEditor();
}

}  // namespace Graphik
