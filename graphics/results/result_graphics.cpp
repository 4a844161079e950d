/*
 * Runs one result or data picture from the project files to the finished drawing, and builds the
 * lists of results a project can show. The main path rebuilds the stored context from the shared
 * options, then reads method header, net, range, plane and values in that order. From the values
 * come the extremes and title lines, from the extremes the drawing scale, and then the drawing for
 * the requested kind is called. Options, last context and contour levels live for the whole
 * process, so one drawing can influence the next. Exceptions derived from the standard ones, and
 * the program's own errors, end as text in the message with a result of false.
 */
#include "graphics/results/result_graphics.h"

#include "common/core/user_error_detail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/core/cls_kalder.h"
#include "common/drawing/cls_kal_graphic.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/method_files.h"
#include "graphics/page/core/colour_scale.h"
#include "graphics/results/data_graphics.h"
#include "graphics/results/girders.h"
#include "graphics/results/net_data.h"
#include "graphics/results/result_catalogue.h"
#include "platform/core/paths.h"
#include "platform/core/vb_error.h"
#include "platform/core/vb_number.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace gres {

namespace {

// Holds the context of the latest drawing attempt. It is overwritten in place, so references
// handed out through lastResultContext() show the new contents after the next draw.
ResultContext& last() {
    static ResultContext c;
    return c;
}

// The levels of the last contour picture: a redraw (draw state 2) and the
// further slabs of a system keep them.
ContourLevels& keptLevels() {
    static ContourLevels l;
    return l;
}

ClsContour& contourObject() {
    static ClsContour c;  // one per process: its label counter runs on
    return c;
}

std::string notFound(const std::string& path) { return "ملف '" + path + "' غير موجود!"; }

bool exists(const std::string& base, const std::string& ext) { return plat::fileExists(base + ext); }

// Why a vertical soil plane cannot be drawn: it lies beside the slab, or no
// point of its grid falls on the slab; empty when it can.
std::string verticalPlaneRefusal(const ResultContext& c, const std::string& netFile) {
    const int plane = c.graphic.ChosenPlane;
    if (plane != 3 && plane != 4) return {};
    // A plane at a fixed y is checked against the slab's y coordinates, one at a fixed x against
    // its x coordinates.
    const std::vector<float>& across = plane == 3 ? c.net.YGriDSlab : c.net.XGriDSlab;
    // Entry 0 is a filler, so fewer than two entries means there is no coordinate to compare with
    // and the plane is not refused.
    if (across.size() < 2) return {};
    const auto [lo, hi] = std::minmax_element(across.begin() + 1, across.end());
    const float at = plane == 3 ? c.graphic.PlaneY : c.graphic.PlaneX;
    const UnitSettings& u = unitSettings();
    const std::string dim = numberFormat(9);
    auto length = [&](float v) { return BasUnits::FormatValue(v * u.Unit_Length1Factor, dim) + " " + u.Unit_Length1Symb; };
    const std::string axis = plane == 3 ? "ص" : "س";
    const std::string where = "المستوى الرأسي عند " + axis + " = " + length(at);
    // A plane exactly on the edge still counts as cutting the slab: for a slab from 0 to 12, 12
    // passes and 12.5 is refused. Position and limits are shown in the user's length unit.
    if (at < *lo || at > *hi)
        return where + " لا يقطع البلاطة: البلاطة تمتد في اتجاه " + axis + " من " + length(*lo) + " إلى " +
               length(*hi) + ". اختر موقعا للمستوى داخل البلاطة.\r(ملف الشبكة '" + netFile + "')";
    // Inside the slab, yet without a single element left in the plane's net. The check relies on
    // NE being that of the chosen plane, which is why draw() calls this after ApplyChosenPlane.
    if (c.net.NE < 1)
        return where + " لا تقع عليه نقطة من شبكة التربة فوق البلاطة: اختر خطوة أصغر لمحور المستوى.\r(ملف الشبكة '" +
               netFile + "')";
    return {};
}

// Decides from the files on disk whether a project has a result, for pictures outside a soil
// plane. A single-file result needs its own file; a derived one needs the files named here for its
// components.
bool offered(const CatalogueEntry& e, const std::string& base, int method) {
    switch (e.source) {
        case ResultSource::SingleFile: return exists(base, e.ext);
        case ResultSource::LevelFile: return method == kMethodWallPlate && exists(base, e.ext);
        case ResultSource::Derived:
            switch (e.components) {
                // All three moment files are needed, since principal moments are worked out from
                // the three components together.
                case Components::Moments: return exists(base, ".PH3") && exists(base, ".PH4") && exists(base, ".PH5");
                case Components::FrameDisplacement:
                    // The equality pairs titles with methods: a title that names the frame is
                    // offered for a plane frame, and one without that word for a wall or plate.
                    // Both cases need the two displacement files.
                    return (method == kMethodPlaneFrame) == (e.title.find("الإطار") != std::string::npos) &&
                           (method == kMethodPlaneFrame || method == kMethodWallPlate) && exists(base, ".U_X") &&
                           exists(base, ".PH1");
                case Components::StressPlane:
                    return method == kMethodWallPlate && e.title.find("التربة") == std::string::npos &&
                           exists(base, ".S_X");
                case Components::StrainPlane:
                    return method == kMethodWallPlate && e.title.find("التربة") == std::string::npos &&
                           exists(base, ".VAX");
                // The remaining component kinds belong to soil planes and are answered by
                // soilOffered.
                default: return false;
            }
        case ResultSource::Girder:
            // Girder results share one file, so the method decides between them: the N forces need
            // a plane frame, while Mt is offered for the other methods.
            return exists(base, ".GH1") && (e.symbol != "N" || method == kMethodPlaneFrame) &&
                   (e.symbol != "Mt" || method != kMethodPlaneFrame);
    }
    return false;
}

// Soil results of the chosen plane: the first file of the result at the
// plane's level (level 0 for the vertical planes, which read every level).
bool soilOffered(const CatalogueEntry& e, const std::string& base, const ResultDrawOptions& o) {
    // The plane at a fixed x reads the files of the y direction; the other planes read those of
    // the x direction.
    const bool y = o.ChosenPlane == 4;
    std::string probe;
    if (e.source == ResultSource::LevelFile) {
        probe = e.ext;
    } else if (e.source == ResultSource::Derived && e.title.find("الحائط") == std::string::npos) {
        switch (e.components) {
            case Components::StressPlane:
            case Components::NormalStresses: probe = y ? ".S_Y" : ".S_X"; break;
            case Components::StrainPlane:
            case Components::NormalStrains: probe = y ? ".VAY" : ".VAX"; break;
            case Components::SoilDisplacement: probe = y ? ".V_Y" : ".U_X"; break;
            default: return false;
        }
    } else {
        return false;
    }
    const int level = o.ChosenPlane == 2 ? o.PlaneLevel : 0;
    // The level number is appended to the project name before the extension. For plane 2 at level
    // 3 a stress result probes name3.S_X; for plane 4 it probes name0.S_Y.
    return exists(base + std::to_string(level), probe);
}

// Fills the method from the project's header file and also returns its number. The other fields of
// m are left as they are, so AnyGirders has to be set separately.
int readMethod(const std::string& base, ProjectMethod& m) {
    const kalfiles::MethodHeaderData h = kalfiles::readMethodHeader(base + ".PO1");
    m.MethodNo = h.MethodNo;
    m.ISymtery = h.ISymtery;
    // Grid beams and plane frames both count as beam systems, which changes the border pen and
    // suppresses zero values in the drawings.
    m.BeamSystem = h.MethodNo == kMethodGridbeams || h.MethodNo == kMethodPlaneFrame;
    m.AnySoilDisplacements = h.flags[9] == 1;
    m.AnySoilStresses = h.flags[10] == 1;
    m.AnySoilStrains = h.flags[11] == 1;
    return h.MethodNo;
}

// Pens of the line items and brushes of the value scale for one drawing.
struct DrawingObjects {
    // Handles created here and owned by this object. Stock objects never enter the list, as they
    // are not ours to delete.
    std::vector<int32_t> made;
    // The default set is made first and then replaced entry by entry from the options. Where an
    // option list is shorter, or one of the three pen lists ends early, the defaults remain.
    explicit DrawingObjects(DrawingSettings& s, const ResultDrawOptions& o) : DrawingObjects(s) {
        // the pens of the line settings and the brushes of the fill colours, where the program has them
        for (size_t i = 1; i < s.Pens.size() && i < o.PenColour.size() && i < o.PenStyle.size() && i < o.PenWidth.size();
             ++i) {
            // Negative style or width from the options is raised to 0 before the pen is made.
            s.Pens[i] = gdi::CreatePen(std::max(0, o.PenStyle[i]), std::max(0, o.PenWidth[i]),
                                       static_cast<gdi::COLORREF>(o.PenColour[i]));
            // The default pen that was just replaced is still in the list, so it is deleted at the
            // end along with the new one.
            made.push_back(s.Pens[i]);
        }
        // Starts at 1, so brush 0, the fill of positive values in uncoloured circle diagrams,
        // keeps its default.
        for (size_t i = 1; i < s.PaintBrushes.size() && i < o.PaintColour.size(); ++i) {
            s.PaintBrushes[i] = gdi::CreateSolidBrush(static_cast<gdi::COLORREF>(o.PaintColour[i]));
            made.push_back(s.PaintBrushes[i]);
        }
    }
    explicit DrawingObjects(DrawingSettings& s) {
        static const gdi::COLORREF colours[] = {
            gdi::RGB(0, 0, 0),       gdi::RGB(150, 150, 150), gdi::RGB(90, 90, 90),  gdi::RGB(0, 0, 200),
            gdi::RGB(0, 120, 0),     gdi::RGB(160, 0, 0),   gdi::RGB(0, 0, 0),     gdi::RGB(0, 0, 160),
            gdi::RGB(200, 0, 0),     gdi::RGB(0, 0, 0),     gdi::RGB(0, 0, 0),     gdi::RGB(0, 0, 200),
            gdi::RGB(200, 0, 0)};
        // Pen 0 stands for no pen; the drawings test for it and fall back to the stock null pen.
        s.Pens[0] = 0;
        for (size_t i = 1; i < s.Pens.size(); ++i) {
            // The table covers entries 0 to 12, and all higher pens share one blue.
            const gdi::COLORREF col = i < std::size(colours) ? colours[i] : gdi::RGB(0, 90, 160);
            // The pens for surfaces, contour lines and principal bars are two units wide so they
            // stand out from the net; the others are one.
            s.Pens[i] = gdi::CreatePen(0, i == 3 || i == 5 || i == 11 || i == 12 ? 2 : 1, col);
            made.push_back(s.Pens[i]);
        }
        // One brush for each of the thirteen steps of the colour scale, indexed from 1.
        for (int i = 1; i <= 13; ++i) {
            s.ScaleBrushes[static_cast<size_t>(i)] = gdi::CreateSolidBrush(graphics::page::colourScale(i));
            made.push_back(s.ScaleBrushes[static_cast<size_t>(i)]);
        }
        s.PaintBrushes[0] = gdi::CreateSolidBrush(gdi::RGB(0, 0, 0));
        s.PaintBrushes[9] = gdi::CreateSolidBrush(gdi::RGB(0, 90, 220));
        s.PaintBrushes[10] = gdi::CreateSolidBrush(gdi::RGB(220, 40, 40));
        made.push_back(s.PaintBrushes[0]);
        made.push_back(s.PaintBrushes[9]);
        made.push_back(s.PaintBrushes[10]);
        for (size_t i = 11; i < s.PaintBrushes.size(); ++i) {
            const int k = static_cast<int>(i - 11);
            // Spreads the colours of further groups without a table. The remainders keep the
            // channels within 120-255, 160-255 and 128-255, so the tints stay light; for k = 4 the
            // result is 132, 180, 139.
            s.PaintBrushes[i] = gdi::CreateSolidBrush(gdi::RGB(120 + 37 * k % 136, 160 + 53 * k % 96, 255 - 29 * k % 128));
            made.push_back(s.PaintBrushes[i]);
        }
        s.NullBrush = gdi::GetStockObject(gdi::NULL_BRUSH);
    }
    // GDI does not delete a pen or brush that is still selected into a device context, so stock
    // objects are selected first. The target device must still be the one that was drawn on when
    // this runs.
    ~DrawingObjects() {
        const int32_t dc = ClsKalGraphic::TargetDevice_hDC;
        gdi::SelectObject(dc, gdi::GetStockObject(7 /* BLACK_PEN */));
        gdi::SelectObject(dc, gdi::GetStockObject(gdi::NULL_BRUSH));
        for (int32_t h : made) gdi::DeleteObject(h);
    }
};

// Text height in hundredths from the net's extent, kept within what an int holds.
int32_t fontHeightFor(double textFraction, double extent) {
    const double h = std::round(100 * textFraction * extent);
    // Written as a negated comparison so that NaN also ends up at 1. A height of 0 would mean "not
    // set yet" to the callers. For example, fraction 0.02 and extent 20 give 40 hundredths.
    if (!(h >= 1)) return 1;
    return h < 1e9 ? static_cast<int32_t>(h) : 1000000000;
}

bool draw(int kind, VORNAGraphicClass& g, const std::string& projectBase, int resultChoice, std::string& message) {
    ResultContext& c = last();
    // Starts from an empty context, so nothing of an earlier project survives. A draw that fails
    // later leaves a partly filled one behind.
    c = ResultContext{};
    const ResultDrawOptions& o = resultDrawOptions();
    const std::string dir = plat::folderOf(projectBase);
    c.project.DataDir = dir;
    // Project names count from 1, hence the empty entry in front.
    c.project.ProjectName = {std::string(), plat::fileNameOf(projectBase)};
    c.project.NZSoilNet = o.NZSoilNet;
    c.project.ZSoilNet = o.ZSoilNet;
    c.project.NProject = std::max(1, o.NProject);
    c.project.IsolatedSlab = o.IsolatedSlab;
    c.project.NBoring = o.NBoring;
    c.project.NPileType = o.NPileType;
    c.project.PileTypeLength = o.PileTypeLength;
    c.graphic.NumberNodes = o.NumberNodes;
    c.graphic.NumberElements = o.NumberElements;
    c.graphic.ColumnTypeKind = o.ColumnTypeKind;
    if (!plat::fileExists(projectBase + ".PO1")) {
        message = notFound(projectBase + ".PO1");
        return false;
    }
    readMethod(projectBase, c.method);
    c.method.AnyGirders = o.AnyGirders;
    // Data pictures choose from a different list and take a shorter way through this function,
    // without value scale or contour levels.
    const bool data = kind == DataPlan || kind == DataIsometric;
    const std::vector<std::string> choices = data ? DataChoices(projectBase) : ResultChoices(kind, projectBase);
    // The choice is an index into the list as it is built now. It fits only while the kind, the
    // files and the chosen plane are those for which the caller fetched its list.
    if (resultChoice < 0 || resultChoice >= static_cast<int>(choices.size())) {
        message = "النتيجة المطلوبة غير متاحة!";
        return false;
    }
    c.graphic.GraphicType = kind;
    c.graphic.ResultTitle = choices[static_cast<size_t>(resultChoice)];
    c.graphic.ChosenPlane = o.ChosenPlane;
    c.graphic.PlaneLevel = o.PlaneLevel;
    c.graphic.PlaneX = o.PlaneX;
    c.graphic.PlaneY = o.PlaneY;
    c.plot = o.plot;
    c.settings.DisplayVal = o.DisplayVal;
    const CatalogueEntry* entry = findResult(c.graphic.ResultTitle);
    // Must be known before the title lines are built, as it decides whether zeros are skipped and
    // failure markers are looked for.
    c.graphic.ReinforcementResult = entry && entry->unit == UnitGroup::Reinforcement;
    if (!LoadProjectNet(c)) {
        message = notFound(projectBase + ".PL6");
        return false;
    }
    // A range that is empty or reversed in either direction is ignored and the whole net stays
    // selected.
    if (o.UseRange && o.RangeXEnd > o.RangeXStart && o.RangeYEnd > o.RangeYStart) {
        LoadedNet& n = c.net;
        // The drawn extents are set together with the range, so titles that give the slab's length
        // and width describe the selected part.
        n.RangeXStart = n.DrawXmin = o.RangeXStart, n.RangeXEnd = n.DrawXmax = o.RangeXEnd;
        n.RangeYStart = n.DrawYmin = o.RangeYStart, n.RangeYEnd = n.DrawYmax = o.RangeYEnd;
        // the depth range of a vertical soil plane
        if (o.RangeZEnd > o.RangeZStart) n.RangeZStart = o.RangeZStart, n.RangeZEnd = o.RangeZEnd;
        // Clears both flags so that the selection made for the full net is not taken as valid for
        // the new range.
        n.NodesSelected = n.ElementsSelected = false;
        SelectNodesInRange(c);
    }
    // Plane 1 and the wall or plate method keep the net as loaded. For the others the net of the
    // plane replaces it before any values are read, since values are looked up by that net's node
    // numbers.
    if (c.graphic.ChosenPlane != 1 && c.method.MethodNo != kMethodWallPlate &&
        !ApplyChosenPlane(c, o.AxisStart, o.AxisEnd, o.AxisStep)) {
        message = notFound(projectBase + ".PL6");
        return false;
    }
    if (c.method.MethodNo != kMethodWallPlate) {
        // Also clears the message when there is nothing to refuse, as the function then returns an
        // empty text.
        message = verticalPlaneRefusal(c, projectBase + ".PL6");
        if (!message.empty()) return false;
    }
    // the grid of a vertical plane lies in the plane's own axes (along the line, depth)
    if ((c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4) && c.method.MethodNo != kMethodWallPlate)
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    // Comes after range and plane are settled, because both decide which nodes the values have to
    // match.
    const ReadOutcome read = ReadResultValues(c);
    if (!read.ok) {
        message = read.message;
        return false;
    }
    if (data) {
        // Lives until this branch returns, so its pens and brushes exist for the whole drawing,
        // including the net redrawn at the end.
        DrawingObjects objects(c.settings, o);
        c.view.ValueScale = o.ValueScale;
        c.view.OrdinateLength = o.OrdinateLength;
        const double ext = std::max({c.net.RangeXEnd - c.net.RangeXStart, c.net.RangeYEnd - c.net.RangeYStart, 1e-6f});
        // 0 means no height has been chosen. A height set before, by the caller or an earlier
        // picture, is kept, so several pictures on one page share a text size.
        if (ClsKalGraphic::FontHeight == 0)
            ClsKalGraphic::FontHeight = fontHeightFor(o.TextFraction, ext);
        gdi::SetBkMode(ClsKalGraphic::TargetDevice_hDC, gdi::TRANSPARENT);
        NumberingOptions numbering;
        numbering.nodes = o.NumberNodes, numbering.elements = o.NumberElements;
        DrawDataGraphic(c, g, numbering);
        BuildDescriptionLines(c);
        // The net lies under the picture; only filled element groups cover it and draw it again.
        const bool filled = (c.graphic.ResultTitle == "نماذج العناصر" || c.graphic.ResultTitle == "تخانة البلاطة") &&
                            c.plot.ColourElementgrup && !c.plot.SolidView;
        if (!filled) return true;
        DrawNetBorder(c, g);
        if (c.plot.Grid) {
            gdi::SelectObject(ClsKalGraphic::TargetDevice_hDC, c.settings.Pens[2]);
            g.DrawFEGrid(c.net.VisibleFElement, c.net.XGriD, c.net.YGriD, true);
        }
        return true;
    }
    BeamForces forces;
    // Girder forces belong to members, not nodes, so their extremes are found here and not in
    // BuildDescriptionLines.
    if (isGirderTitle(c.graphic.ResultTitle)) {
        forces = ReadBeamForces(c);
        // Without this test the first force read below would not exist.
        if (forces.NBeam == 0) {
            message = notFound(projectBase + ".GH1");
            return false;
        }
        // The symbol and unit have to be set here as well, before the extremes are turned into
        // text.
        SetResultSymbolAndUnit(c);
        // extremes over the start and end forces, nodes of their ends
        c.graphic.MaxValue = c.graphic.MinValue = forces.start(1);
        c.graphic.MaxNode = c.graphic.MinNode = forces.NodeI[1];
        for (int32_t i = 1; i <= forces.NBeam; ++i) {
            // Both ends of a member count, each with its own node. The strict comparisons keep the
            // first place found when a value occurs again.
            const float v[2] = {forces.start(i), forces.end(i)};
            const int32_t nodes[2] = {forces.NodeI[static_cast<size_t>(i)], forces.NodeJ[static_cast<size_t>(i)]};
            for (int k = 0; k < 2; ++k) {
                if (v[k] > c.graphic.MaxValue) c.graphic.MaxValue = v[k], c.graphic.MaxNode = nodes[k];
                if (v[k] < c.graphic.MinValue) c.graphic.MinValue = v[k], c.graphic.MinNode = nodes[k];
            }
        }
        // The flag tells it to use the extremes just found and not to search the node values
        // again.
        BuildDescriptionLines(c, true);
    } else {
        BuildDescriptionLines(c);
    }
    // A measuring run must report the slab's own extremes, so it is left out here. Kind and title
    // have to match, or the page scale of another result would be applied. The title lines are
    // already built and keep the slab's own values.
    if (o.UseSystemExtremes && !o.MeasureOnly && o.SystemKind == kind && o.SystemTitle == c.graphic.ResultTitle) {
        // a system of slabs: one scale for the page, from the extremes over every slab
        GraphicState& gs = c.graphic;
        gs.MaxValue = o.SystemMax, gs.MinValue = o.SystemMin;
        gs.MaxNode = o.SystemMaxNode, gs.MinNode = o.SystemMinNode;
        gs.LargestValue = std::max(std::fabs(gs.MaxValue), std::fabs(gs.MinValue));
    }
    // Measuring ends with extremes and title lines in the stored context, where the caller can
    // read them; nothing has been drawn.
    if (o.MeasureOnly) return true;
    // value scale and text height from the net's extent
    const double extent = std::max({c.net.RangeXEnd - c.net.RangeXStart, c.net.RangeYEnd - c.net.RangeYStart, 1e-6f});
    c.view.ValueScale = o.ValueScale;
    c.view.BorderOrdinate = o.BorderOrdinate;
    // A fixed length for the largest value wins over a fraction of the net's size, and the plain
    // scale is the fallback. A length of 2 with a largest value of 50 gives 0.04, as does a
    // fraction of 0.1 on an extent of 20. If all values are zero, the plain scale stays and
    // nothing is divided by zero.
    if (o.OrdinateLength > 0 && c.graphic.LargestValue != 0)
        c.view.ValueScale = o.OrdinateLength / c.graphic.LargestValue;
    else if (o.ValueScaleFraction > 0 && c.graphic.LargestValue != 0)
        c.view.ValueScale = static_cast<float>(o.ValueScaleFraction * extent / c.graphic.LargestValue);
    if (ClsKalGraphic::FontHeight == 0)
        ClsKalGraphic::FontHeight = fontHeightFor(o.TextFraction, extent);
    if (ClsKalGraphic::FontFaceName.empty()) ClsKalGraphic::FontFaceName = c.settings.FontFaceName;
    // the drawing scale that gives the contour labels the text height in use
    c.view.DrawingScale = static_cast<float>(ClsKalGraphic::FontHeight / (100.0 * c.settings.FontSize));
    // Created after the last early return before drawing, and released on every way out of the
    // switch below.
    DrawingObjects objects(c.settings, o);
    gdi::SetBkMode(ClsKalGraphic::TargetDevice_hDC, gdi::TRANSPARENT);
    g.TextAtt(30, VORNAGraphicClass::Beta, false, false);
    // The slab's border is drawn under every picture but one in a vertical soil plane.
    const bool borderUnder =
        !((c.graphic.ChosenPlane == 3 || c.graphic.ChosenPlane == 4) && c.method.MethodNo != kMethodWallPlate);
    switch (kind) {
        case ResultIsometric:
        case ResultDistribuation:
        case Deformation:
            DrawResultIsometric(c, g);
            // The deformed net is shown without numbers; the other two kinds write theirs over the
            // curves.
            if (kind != Deformation) DrawResultValues(c, g);
            break;
        case ValueTabulation:
        case CircularDiagramms:
        case ReactionArrows:
        case SoilVectorDeformation:
            // A vertical soil plane has no slab border beneath it, so the net sides with flag 1
            // are drawn in its place.
            if (!borderUnder) DrawNetSides(c, g, 1);
            DrawResultValues(c, g);
            break;
        case SoilMeshDeformation:
            // a frame's net only carries its members; the nodes off them do not move
            if (c.method.MethodNo == kMethodPlaneFrame && plat::fileExists(projectBase + ".GL2")) {
                const kalfiles::BeamElementFileData d =
                    kalfiles::readBeamElements(projectBase + ".GL2", kalfiles::BeamElementExtent::Elements);
                // DrawDeformedMembers starts reading at entry 1, so both lists begin with a
                // filler.
                std::vector<int32_t> from{0}, to{0};
                for (const kalfiles::BeamElementRecord& m : d.elements) from.push_back(m.node1), to.push_back(m.node2);
                DrawDeformedMembers(c, g, from, to);
            } else {
                DrawDeformedSoilMesh(c, g);
            }
            DrawResultValues(c, g);
            break;
        case PrincipalMoments:
        case SoilPrincipalStresses:
        case SoilPrincipalStrains:
        case WallPrincipalStresses:
        case WallPrincipalStrains:
            if (!borderUnder) DrawNetSides(c, g, 1);
            DrawPrincipalBars(c, g);
            break;
        case ContourLines: {
            // A reference to the kept levels, so what GetContourInterval sets here is still there
            // for the next picture.
            ContourLevels& L = keptLevels();
            int16_t state = o.ContourDrawState;
            // The interval search takes the nodes by reference. Copies keep the node numbers in
            // the context the same as those in the title lines.
            int32_t nodeMax = c.graphic.MaxNode;
            int32_t nodeMin = c.graphic.MinNode;
            const float hmax = c.graphic.MaxValue;
            const float hmin = c.graphic.MinValue;
            // A redraw keeps the levels the user confirmed, also when the
            // picture is now coloured; otherwise colour takes thirteen bands.
            const int16_t asked = state;
            // State is passed by reference and may change, so the decisions here use the value
            // that was asked for.
            const bool kept = asked == 2 || asked == 6;
            const bool colourBands = c.plot.FarbigeIsolinien && !(kept && L.UserLevels);
            const bool go = contourObject().GetContourInterval(
                state, c.graphic.ResultSymbol, c.graphic.UnitText, c.graphic.UnitFactor, colourBands,
                o.ContourWithConstantInterval, hmax, hmin, c.graphic.NumberFormat,
                c.graphic.ResultTitle, nodeMax, nodeMin, L.SngCmax, L.SngCmin, L.SngDc, L.SngDv, L.IntNc);
            // Written back to the shared options even when the picture is given up, so the next
            // drawing starts from the new state.
            resultDrawOptions().ContourDrawState = state;
            if (!go) {
                message = "لم يتم اختيار خطوط الكنتور";
                return false;
            }
            // A redraw leaves the mark untouched. Otherwise levels count as the user's own only in
            // states 4 and 5 and without colour bands, so a new automatic picture also clears an
            // earlier mark.
            if (!kept) L.UserLevels = !colourBands && (asked == 4 || asked == 5);
            DrawContourGraphic(c, g, contourObject(), L);
            break;
        }
        case PlanBeamResults:
        case IsoBeamResults:
        case IsoFrameResults:
            if (!borderUnder) DrawNetSides(c, g, 1);
            DrawBeamForces(c, g, forces);
            break;
        default:
            message = "النتيجة المطلوبة غير متاحة!";
            return false;
    }
    return true;
}

// A value that rounds to zero prints without a sign ("0.0", not "-0.0").
std::string unsignedZero(std::string t) {
    // Drops the sign only if the text has no characters other than minus, zeros and the point:
    // "-0.00" becomes "0.00" while "-0.01" keeps its sign.
    if (!t.empty() && t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
    return t;
}
// Formats a stored value for the title lines. The unit factor is applied here, so callers pass
// unconverted values.
std::string fv(const BasUnits::ShownPrecision& p, const ResultContext& c, double v) {
    return unsignedZero(p.text(v * c.graphic.UnitFactor));
}

}  // namespace

// Shared by all drawings and open to change from outside; a contour drawing also writes its state
// back into it.
ResultDrawOptions& resultDrawOptions() {
    static ResultDrawOptions o;
    return o;
}

const ResultContext& lastResultContext() { return last(); }

const ContourLevels& lastContourLevels() { return keptLevels(); }

// The order of the entries is what resultChoice refers to. With girders but no element groups the
// girder entry has index 2; with both it has index 4.
std::vector<std::string> DataChoices(const std::string& base) {
    std::vector<std::string> out{"ترقيم الشبكة", "محاور س/ص"};
    if (plat::fileExists(base + ".P21")) out.insert(out.end(), {"نماذج العناصر", "تخانة البلاطة"});
    if (plat::fileExists(base + ".GL1")) out.push_back("نظام كمري");
    return out;
}

std::vector<std::string> ResultChoices(int kind, const std::string& base) {
    std::vector<std::string> out;
    int method = 1;
    try {
        ProjectMethod m;
        method = readMethod(base, m);
    } catch (const plat::VbError&) {
        // An unreadable header gives an empty list, so every choice is then reported as not
        // available.
        return out;
    }
    const ResultDrawOptions& o = resultDrawOptions();
    // Wall and plate projects have no soil plane, so for them the chosen plane is ignored here.
    const bool soilPlane = o.ChosenPlane != 1 && method != kMethodWallPlate;
    for (const CatalogueEntry& e : resultCatalogue()) {
        if (!(soilPlane ? soilOffered(e, base, o) : offered(e, base, method))) continue;
        const bool reaction = e.rule == FileRule::Reaction;
        const bool slabReaction = e.symbol == "V" || e.symbol == "My" || e.symbol == "Mx";
        const bool frame = method == kMethodPlaneFrame || method == kMethodWallPlate;
        // Sorts reactions by method: V, My and Mx are kept for slabs, the other reaction symbols
        // for frames and walls. The next line narrows M to plane frames.
        if (reaction && slabReaction == frame) continue;
        if (reaction && e.symbol == "M" && method != kMethodPlaneFrame) continue;
        switch (kind) {
            case ResultIsometric:
            case ContourLines:
            case ValueTabulation:
            case ResultDistribuation:
            case CircularDiagramms:
                // These pictures show one value per node, so results holding both principal values
                // are left out, as are member forces.
                if (e.derivation != Derivation::PrincipalBoth && e.source != ResultSource::Girder) out.push_back(e.title);
                break;
            case PlanBeamResults:
            case IsoBeamResults:
            case IsoFrameResults:
                if (e.source == ResultSource::Girder) out.push_back(e.title);
                break;
            case Deformation:
                // The deformed net is drawn from the settlement file alone, so at most the
                // single-file results with this extension qualify.
                if (e.ext == ".PH1" && e.source == ResultSource::SingleFile) out.push_back(e.title);
                break;
            case ReactionArrows:
                if (reaction) out.push_back(e.title);
                break;
            case PrincipalMoments:
                if (e.components == Components::Moments && e.derivation == Derivation::PrincipalBoth) out.push_back(e.title);
                break;
            case SoilVectorDeformation:
            case SoilMeshDeformation:
                // in the soil, or in the plane of a frame or wall
                if (e.components == Components::SoilDisplacement || e.components == Components::FrameDisplacement)
                    out.push_back(e.title);
                break;
            case SoilPrincipalStresses:
                if (soilPlane && e.components == Components::StressPlane && e.derivation == Derivation::PrincipalBoth)
                    out.push_back(e.title);
                break;
            case SoilPrincipalStrains:
                if (soilPlane && e.components == Components::StrainPlane && e.derivation == Derivation::PrincipalBoth)
                    out.push_back(e.title);
                break;
            case WallPrincipalStresses:
                if (e.components == Components::StressPlane && e.derivation == Derivation::PrincipalBoth) out.push_back(e.title);
                break;
            case WallPrincipalStrains:
                if (e.components == Components::StrainPlane && e.derivation == Derivation::PrincipalBoth) out.push_back(e.title);
                break;
            // Kinds without a list here, such as the data pictures, get an empty one.
            default: break;
        }
    }
    return out;
}

// The way in for every kind. On failure the message says why; if an exception ends the drawing,
// the pens and brushes have already been released by the time the handlers run.
bool DrawResultGraphic(int kind, VORNAGraphicClass& g, const std::string& projectBase, int resultChoice,
                       std::string& message) {
    message.clear();
    try {
        return draw(kind, g, projectBase, resultChoice, message);
    } catch (const plat::VbError& e) {
        // An error that carries a path is reported as a damaged file with its name; without a path
        // only the error's own text is shown.
        message = e.path().empty() ? ClsKalderText::UserErrorDetail(e)
                                   : "ملف '" + e.path() + "' تالف: " + ClsKalderText::UserErrorDetail(e);
    } catch (const std::exception& e) {
        message = e.what();
    }
    return false;
}

bool DrawGirderSystemLayer(VORNAGraphicClass& g, const std::string& projectBase, bool bands, std::string& message) {
    message.clear();
    if (!plat::fileExists(projectBase + ".GL1")) return true;  // no girders: nothing to add
    try {
        // Uses a context of its own, so the layer can be added to a finished picture without
        // disturbing what lastResultContext() returns.
        ResultContext c;
        const ResultDrawOptions& o = resultDrawOptions();
        c.project.DataDir = plat::folderOf(projectBase);
        c.project.ProjectName = {std::string(), plat::fileNameOf(projectBase)};
        c.project.NProject = std::max(1, o.NProject);
        c.project.IsolatedSlab = o.IsolatedSlab;
        readMethod(projectBase, c.method);
        c.method.AnyGirders = o.AnyGirders;
        c.settings.DisplayVal = o.DisplayVal;
        c.plot = o.plot;
        if (!LoadProjectNet(c)) {
            message = notFound(projectBase + ".PL6");
            return false;
        }
        // The same range rule as in draw(), so the girders are cut to the part of the net shown in
        // the picture below them. The depth range does not matter in plan.
        if (o.UseRange && o.RangeXEnd > o.RangeXStart && o.RangeYEnd > o.RangeYStart) {
            LoadedNet& n = c.net;
            n.RangeXStart = n.DrawXmin = o.RangeXStart, n.RangeXEnd = n.DrawXmax = o.RangeXEnd;
            n.RangeYStart = n.DrawYmin = o.RangeYStart, n.RangeYEnd = n.DrawYmax = o.RangeYEnd;
            n.NodesSelected = n.ElementsSelected = false;
            SelectNodesInRange(c);
        }
        DrawingObjects objects(c.settings, o);
        gdi::SetBkMode(ClsKalGraphic::TargetDevice_hDC, gdi::TRANSPARENT);
        // The girder file is read only now, after the net is ready; errors while reading it are
        // caught below like the others.
        DrawGirderSystem(c, g, ReadGirderSystem(projectBase), bands);
        return true;
    } catch (const plat::VbError& e) {
        message = e.path().empty() ? ClsKalderText::UserErrorDetail(e)
                                   : "ملف '" + e.path() + "' تالف: " + ClsKalderText::UserErrorDetail(e);
    } catch (const std::exception& e) {
        message = e.what();
    }
    return false;
}

// This and the functions after it fix the kind and pass everything else on. The number r must come
// from the list for that same kind.
bool DrawIsometricGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(ResultIsometric, g, b, r, m);
}
// Unlike its neighbours this one depends on the kept contour levels and the contour state in the
// options.
bool DrawContourResultGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(ContourLines, g, b, r, m);
}
bool DrawValueGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(ValueTabulation, g, b, r, m);
}
bool DrawDistributionGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(ResultDistribuation, g, b, r, m);
}
bool DrawCircleGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(CircularDiagramms, g, b, r, m);
}
bool DrawDeformedNetGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(Deformation, g, b, r, m);
}
bool DrawReactionGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(ReactionArrows, g, b, r, m);
}
// Covers principal moments; bars for soil and walls need their own kind in DrawResultGraphic.
bool DrawPrincipalBarGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(PrincipalMoments, g, b, r, m);
}
// Here r counts in DataChoices, not in ResultChoices.
bool DrawNetDataGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(DataPlan, g, b, r, m);
}
bool DrawGirderForceGraphic(VORNAGraphicClass& g, const std::string& b, int r, std::string& m) {
    return DrawResultGraphic(PlanBeamResults, g, b, r, m);
}

// Finds the extremes of the result and composes the two title lines from them. With extremesKnown
// the caller must already have filled in the extreme values and nodes.
void BuildDescriptionLines(ResultContext& c, bool extremesKnown) {
    // Comes first, because the unit text and factor are used in both lines.
    SetResultSymbolAndUnit(c);
    GraphicState& gs = c.graphic;
    ResultValues& r = c.result;
    const std::string& title = gs.ResultTitle;
    r.HasFailedSections = false;
    // For reinforcement and reactions a zero means there is nothing at the node, so it must not
    // become the smallest value.
    gs.SkipZeroValues = gs.ReinforcementResult || isReactionTitle(title);
    const int32_t nk = c.net.NK;
    const int kind = gs.GraphicType;
    const bool noExtremes = kind == DataPlan || kind == DataIsometric || kind == kBoringPositions;
    if (!noExtremes && !extremesKnown) {
        // Markers are looked for in reinforcement results alone and the search stops at the first
        // one. In other results an equal number counts as an ordinary value.
        if (gs.ReinforcementResult)
            for (int32_t i = 1; i <= nk && static_cast<size_t>(i) < r.Values.size() && !r.HasFailedSections; ++i)
                r.HasFailedSections = isFailureMarker(r.Values[static_cast<size_t>(i)]);
        bool first = true;
        for (size_t i = 1; i < r.Values.size(); ++i) {
            const float v = r.Values[i];
            if ((v == 0 && gs.SkipZeroValues) || (isFailureMarker(v) && r.HasFailedSections)) continue;
            // The first usable value starts both extremes. Starting from 0 would be wrong for a
            // result with one sign: -3 and -8 must give a maximum of -3. If no value is usable,
            // the extremes stay as they were in the context.
            if (first) {
                gs.MaxValue = gs.MinValue = v;
                gs.MaxNode = gs.MinNode = static_cast<int32_t>(i);
                first = false;
                continue;
            }
            // A strict comparison, so of several equal extremes the lowest index is reported.
            if (v > gs.MaxValue) gs.MaxValue = v, gs.MaxNode = static_cast<int32_t>(i);
            if (v < gs.MinValue) gs.MinValue = v, gs.MinNode = static_cast<int32_t>(i);
        }
        // Two-valued results hold the second value of a node NK entries further on. With 100
        // nodes, index 130 belongs to node 30.
        if (isTwoValuedTitle(title)) {
            if (gs.MaxNode > nk) gs.MaxNode -= nk;
            if (gs.MinNode > nk) gs.MinNode -= nk;
        }
    }
    // The largest magnitude of either sign, which draw() divides by to get the scale.
    if (!noExtremes) gs.LargestValue = std::max(std::fabs(gs.MaxValue), std::fabs(gs.MinValue));
    gs.DrawnTitle = title;
    std::string base = title == "نظام التحميل" ? std::string("الأحمال") : title;
    if (kind == Deformation)
        base = ClsKalder::ResolveString(c.method.MethodNo == kMethodGridbeams ? "ت|1شوه الشبكة الكمرية w"
                                                                              : "ت|1شوه البلاطة w");
    gs.TitelU1 = base + " " + gs.UnitText;
    const UnitSettings& u = unitSettings();
    const double l1 = u.Unit_Length1Factor;
    // Levels count from 0 inside the program and from 1 in the title, so level 0 is shown as K=1.
    if (gs.ChosenPlane == 2) gs.TitelU1 += "عند المستوى " + std::string("K=") + std::to_string(gs.PlaneLevel + 1);
    else if (gs.ChosenPlane == 3)
        gs.TitelU1 += "عند المستوى " + std::string("ص") + "=" + BasUnits::FormatValue(gs.PlaneY * l1, "");
    else if (gs.ChosenPlane == 4)
        gs.TitelU1 += "عند المستوى " + std::string("س") + "=" + BasUnits::FormatValue(gs.PlaneX * l1, "");
    // words apart and the Arabic comma between the two halves
    // the values of the line share one precision
    const bool withSum = isReactionTitle(title);
    const double F = gs.UnitFactor;
    // The sum joins in choosing the precision only when it is printed; as the largest number it
    // could otherwise cost the other values decimals without being visible.
    const BasUnits::ShownPrecision line =
        withSum ? BasUnits::ShownPrecision::of(gs.NumberFormat, std::array<double, 3>{gs.MaxValue * F, gs.MinValue * F, r.ReactionSum * F})
                : BasUnits::ShownPrecision::of(gs.NumberFormat, std::array<double, 2>{gs.MaxValue * F, gs.MinValue * F});
    gs.TitelU2 = std::string("أقصى") + " " + "قيمة" + " = " + fv(line, c, gs.MaxValue) + " " + "عند العقدة" + " " +
                 std::to_string(gs.MaxNode) + "، " + "أدنى" + " " + "قيمة" + " = " + fv(line, c, gs.MinValue) + " " +
                 "عند العقدة" + " " + std::to_string(gs.MinNode);
    if (withSum) {
        gs.TitelU2 += std::string("، ") + "المجموع" + " = " + fv(line, c, r.ReactionSum);
    } else if (title == "محاور س/ص") {
        const std::string dim = numberFormat(9);
        gs.TitelU2 = std::string("طول البلاطة") + " = " +
                     BasUnits::FormatValue((c.net.DrawXmax - c.net.DrawXmin) * l1, dim) + " " + u.Unit_Length1Symb +
                     ", " + "عرض البلاطة" + " = " + BasUnits::FormatValue((c.net.DrawYmax - c.net.DrawYmin) * l1, dim) +
                     " " + u.Unit_Length1Symb;
    } else if (title == "ترقيم الشبكة") {
        gs.TitelU2.clear();
        if (gs.NumberNodes) gs.TitelU2 = std::string("عدد العقد") + " = " + std::to_string(c.net.NK);
        if (gs.NumberElements) {
            // Runs before the element count is read for the text, so the count belongs to the
            // range in use.
            SelectElementsInRange(c);
            const std::string e = std::string("عدد العناصر") + " = " + "(" + std::to_string(c.net.NE) + ")";
            gs.TitelU2 = gs.TitelU2.empty() ? e : gs.TitelU2 + "/ " + e;
        }
    } else if (title == "نماذج العناصر" || title == "تخانة البلاطة") {
        // Groups are read once per net; the elements must be selected before that.
        if (!c.net.ElementGroupsRead) {
            SelectElementsInRange(c);
            ReadElementGroups(c);
        }
        // Entry 0 is a filler, and without groups the largest thickness is 0. It then takes the
        // place of the largest result value.
        float largest = c.net.GroupThickness.size() > 1 ? c.net.GroupThickness[1] : 0.0f;
        for (size_t g = 1; g < c.net.GroupThickness.size(); ++g) largest = std::max(largest, c.net.GroupThickness[g]);
        gs.LargestValue = largest;
        gs.TitelU2 = std::string("عدد نماذج العناصر") + " = " + std::to_string(c.net.MaxNElementGroup);
    } else if (title == "نظام التحميل" || title == "شروط حدية" || title == "ركائز يايات" || title == "نظام كمري") {
        gs.TitelU2.clear();
    } else if (title == "نماذج الأعمدة") {
        gs.TitelU2.clear();
        static const char* kinds[3] = {"نظام التحميل", "شروط حدية", "ركائز يايات"};
        // An index outside the three names adds nothing to the title.
        if (gs.ColumnTypeKind >= 0 && gs.ColumnTypeKind <= 2)
            gs.TitelU1 += std::string(" (") + kinds[gs.ColumnTypeKind] + ")";
    } else if (title == "مواقع الخوازيق ونماذجها") {
        float largest = 0;
        for (size_t t = 1; t < c.project.PileTypeLength.size(); ++t)
            largest = std::max(largest, c.project.PileTypeLength[t]);
        gs.LargestValue = largest;
        gs.TitelU2 = std::string("No. of pile groups") + " = " + std::to_string(c.project.NPileType);
    }
    if (r.HasFailedSections) gs.TitelU1 += "  ( *** = قطاع في حالة انهيار)";
    // For a slab that is part of a system the second line is dropped, whatever was composed above.
    if (!c.project.IsolatedSlab) gs.TitelU2.clear();
    // Comes last on purpose of order: boring positions replace both lines, and their count is
    // shown even where the line was just cleared.
    if (kind == kBoringPositions) {
        gs.TitelU1 = "مواقع الجسات";
        gs.TitelU2 = std::string("عدد الجسات") + " = " + std::to_string(c.project.NBoring);
    }
}

}  // namespace gres
