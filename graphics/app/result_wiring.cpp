#include "graphics/app/result_wiring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/drawing/cls_kal_graphic.h"
#include "contour/gui/contour_dialogs.h"
#include "files/codecs/boring_zones_file.h"
#include "graphics/core/choice_lists.h"
#include "graphics/core/draw_dispatcher.h"
#include "graphics/core/drawing_settings.h"
#include "graphics/core/graphic_kinds.h"
#include "graphics/core/node_values.h"
#include "graphics/layers/layer_frame.h"
#include "graphics/page/core/page_layout.h"
#include "graphics/page/core/page_settings.h"
#include "graphics/results/result_catalogue.h"
#include "graphics/results/result_graphics.h"
#include "graphics/results/result_state.h"
#include "graphics/solids/core/solid_model.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace graphics {

namespace {

// The shell counts the chosen title in its own list; the result library counts in
// the titles the project offers. Both lists name the same results: go by the title.
int titleIndex(int kind, const std::string& base, const std::string& title) {
    const std::vector<std::string> titles = kind == gres::DataIsometric || kind == gres::DataPlan
                                                ? gres::DataChoices(base)
                                                : gres::ResultChoices(kind, base);
    const auto it = std::find(titles.begin(), titles.end(), title);
    return it == titles.end() ? -1 : static_cast<int>(it - titles.begin());
}

int resultIndex(int kind, const std::string& base, int shellChoice) {
    const DrawState& d = currentDrawState();
    if (d.state && !d.state->ResultTitle.empty()) {
        const int i = titleIndex(kind, base, d.state->ResultTitle);
        if (i >= 0) return i;
    }
    return shellChoice > 0 ? shellChoice - 1 : 0;
}

// What the page of the result just drawn shows: taken right after the
// drawing, before added layers draw over it.
struct DrawnResult {
    bool drawn = false;
    gres::GraphicState graphic;
    float valueScale = 0;
    gres::ContourLevels levels;
    int32_t groups = 0;
    std::vector<float> groupThickness;
    int32_t borings = 0;
};
DrawnResult& drawnResult() {
    static DrawnResult r;
    return r;
}
void keepDrawnResult() {
    DrawnResult& d = drawnResult();
    if (d.drawn) return;  // the first slab's; the system's extremes come with it
    const gres::ResultContext& r = gres::lastResultContext();
    d.drawn = true;
    d.graphic = r.graphic;
    d.valueScale = r.view.ValueScale;
    d.levels = gres::lastContourLevels();
    d.groups = r.net.NElementGroup;
    d.groupThickness = r.net.GroupThickness;
    d.borings = r.project.NBoring;
}

// The added layer being drawn (0: the graphic itself): a layer's values are
// drawn with the ordinate of its own kind.
int& drawnLayer() {
    static int code = 0;
    return code;
}
struct LayerDrawing {
    explicit LayerDrawing(int code) : kept(drawnLayer()) { drawnLayer() = code; }
    ~LayerDrawing() { drawnLayer() = kept; }
    int kept;
};

// The kind and title whose ordinate a layer's values take: element data and
// piles as data (isometric when turned), girder forces as girder results,
// reactions as circles in plan and arrows when turned; other layers the
// graphic's own.
std::pair<int, std::string> ordinateKindOf(int layer, int kind, const std::string& title, int methodNo) {
    if (layer == 0) return {kind, title};
    const bool turned = VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 ||
                        VORNAGraphicClass::Z_Rotation != 0;
    const std::string t = dataLayerTitle(layer);
    if ((layer >= 33 && layer <= 39) || layer == 42 || layer == 47 || layer == 58)
        return {turned ? gres::DataIsometric : gres::DataPlan, t};
    if (layer >= 48 && layer <= 50)
        return {!turned ? gres::PlanBeamResults : methodNo == 21 ? gres::IsoFrameResults : gres::IsoBeamResults, t};
    if (layer >= 51 && layer <= 56)
        return {layer == 51 && !turned ? gres::CircularDiagramms : gres::ReactionArrows, t};
    if (layer == 57) return {19, t};
    if (layer == 60) return {23, t};
    return {kind, t};
}

// The solids' switches and light from the plot parameters, their colours
// from the user's fill colours: taken before every solid drawing.
void handOverSolidSettings() {
    const page::PlotParameters& pp = page::plotParameters();
    solids::SolidSettings& s = solids::programSolidSettings();
    s.DrawSolidElements = pp.DrawSolidElements;
    s.DrawElementBorder = pp.DrawElementBorder;
    s.ColorSolidElement = pp.ColorSolidElement;
    s.LightVector = Vec3{static_cast<float>(pp.LightVector.X), static_cast<float>(pp.LightVector.Y),
                         static_cast<float>(pp.LightVector.Z)};
    std::vector<int32_t>& colours = solids::programSolidModel().PaintColors;
    const std::vector<int32_t>& own = drawingSettings().PaintColor;
    for (size_t i = 0; i < colours.size() && i < own.size(); ++i) colours[i] = own[i];
}
bool solidsShown() {
    handOverSolidSettings();
    return solids::drawSolidsFor(solids::programSolidSettings().DrawSolidElements, VORNAGraphicClass::x_Rotation,
                                 VORNAGraphicClass::y_Rotation);
}

// While alive, the data drawings write only their labels (group numbers,
// thicknesses, pile types) over the solids drawn before.
struct SolidLabels {
    SolidLabels() { set(true); }
    ~SolidLabels() { set(false); }
    SolidLabels(const SolidLabels&) = delete;
    SolidLabels& operator=(const SolidLabels&) = delete;
    static void set(bool on) {
        gres::resultDrawOptions().plot.SolidView = on;
        layers::layerSettings().SolidView = on;
    }
};
// The solid of a drawing, then its labels on it.
bool solidWithLabels(const GraphicDrawFn& solid, const GraphicDrawFn& plan, VORNAGraphicClass& g,
                     const std::string& base, int choice, std::string& message) {
    if (!solid(g, base, choice, message)) return false;
    if (currentDrawState().extentsOnly) return true;
    const SolidLabels labels;
    std::string ignored;  // the plan drawing told its faults already
    plan(g, base, choice, ignored);
    return true;
}

// The shell's choices the result drawings take: display switches, the soil
// plane with the levels of the soil net, the numbering options.
void handOverOptions() {
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    const page::PlotParameters& pp = page::plotParameters();
    o.plot.Grid = pp.DrawFENet;
    o.plot.ColourElementgrup = pp.ColourElementgrup;
    o.plot.FarbigeKreise = pp.ColourCircles;
    o.plot.FarbigeIsolinien = pp.ColourContours;
    o.plot.LinienZeichnen = pp.DrawContourLines;
    o.plot.WritingFactor = pp.WritingFactor;
    o.plot.ReferenceLines = pp.ReferenceLines;
    o.plot.ColorGirder = pp.ColorGirder;
    o.plot.GirderBands = pp.DrawGirderThickness;
    o.ContourWithConstantInterval = pp.ContourWithConstantInterval;
    const DrawState& ds = currentDrawState();
    // The window's draw state chooses the levels of the first slab (4 and 5
    // open a level dialog); the further slabs of a system keep them.
    o.ContourDrawState = ds.currentProject == ds.firstProject ? ds.controlInitGraphic : int16_t{2};
    const DrawingSettings& d = drawingSettings();
    if (!d.DisplayVal.empty()) {
        o.DisplayVal = d.DisplayVal;
        if (o.DisplayVal.size() < 19) o.DisplayVal.resize(19, true);
    }
    // The pens of the line settings at the drawing scale, the fill colours of the paint settings.
    {
        const page::PageDrawingSettings& pd = page::pageDrawingSettings();
        const DrawState& v = currentDrawState();
        const double scale = v.view && v.view->DrawingScale > 0 ? v.view->DrawingScale : 0.1;
        const double af = VORNAGraphicClass::AdjustmentFactor();
        o.PenColour.assign(pd.lineColor.size(), 0);
        o.PenStyle.assign(pd.lineColor.size(), 0);
        o.PenWidth.assign(pd.lineColor.size(), 0);
        for (size_t i = 1; i < pd.lineColor.size(); ++i) {
            o.PenColour[i] = pd.lineColor[i];
            o.PenStyle[i] = i < d.LineStyle.size() ? std::max(0, d.LineStyle[i] - 1) : 0;
            o.PenWidth[i] = static_cast<int32_t>(std::nearbyint(pd.lineThickness[i] * 100 * scale * af));
        }
        o.PaintColour.assign(d.PaintColor.begin(), d.PaintColor.end());
    }
    const DrawState& s = currentDrawState();
    o.UseRange = false;
    o.OrdinateLength = 0;
    if (!s.state || !s.project) return;
    // The largest ordinate of the kind (mm of paper) at the drawing scale.
    if (s.view && s.view->DrawingScale > 0) {
        const float none = 0.0001f;
        // The sheet height of a vertical unit line through the view: the
        // projected ordinates are drawn at their length after projection.
        double vx = 0, vy = 0, vz = 1;
        VORNAGraphicClass().RotationPt(vx, vy, vz);
        const auto [kind, title] =
            ordinateKindOf(drawnLayer(), s.state->GraphicType, s.state->ResultTitle, s.project->method.MethodNo);
        const float l = page::valueScaleFor(kind, title, 1.0f, s.view->DrawingScale, none,
                                            page::pageDrawingSettings(), vy);
        o.OrdinateLength = l == none ? 0.0f : l;
    }
    o.BorderOrdinate = s.view ? page::pageDrawingSettings().ordinate[10] * s.view->DrawingScale : 0.0f;
    o.UseRange = s.state->RangeSet && s.project->list.IsolatedSlab;
    o.RangeXStart = s.state->Range.XStart, o.RangeXEnd = s.state->Range.XEnd;
    o.RangeYStart = s.state->Range.YStart, o.RangeYEnd = s.state->Range.YEnd;
    o.RangeZStart = s.state->Range.ZStart, o.RangeZEnd = s.state->Range.ZEnd;
    o.ChosenPlane = s.state->ChosenPlane;
    o.PlaneLevel = s.state->PlaneLevel;
    o.PlaneX = s.state->PlaneX;
    o.PlaneY = s.state->PlaneY;
    o.NumberNodes = s.state->NumberingOptions[0];
    o.NumberElements = s.state->NumberingOptions[1];
    o.ColumnTypeKind = s.state->ColumnTypeKind;
    o.NProject = s.project->list.NProject;
    o.IsolatedSlab = s.project->list.IsolatedSlab;
    o.AnyGirders = s.project->method.AnyGirders;
    o.NBoring = s.project->data.NBoring;
    o.NPileType = s.project->data.NPileType;
    o.PileTypeLength = s.project->data.PileTypeLength;
    o.NZSoilNet = s.project->list.NZSoilNet;
    o.ZSoilNet = s.project->list.ZSoilNet.empty() ? std::vector<float>{0.0f} : s.project->list.ZSoilNet;
    // the grid line of a vertical plane: the axis scaling along it
    if (o.ChosenPlane == 3 || o.ChosenPlane == 4) {
        const AxisScaling& a = axisScaling();
        o.AxisStart = o.ChosenPlane == 3 ? a.MinXaxis : a.MinYaxis;
        o.AxisEnd = o.ChosenPlane == 3 ? a.MaxXaxis : a.MaxYaxis;
        o.AxisStep = o.ChosenPlane == 3 ? a.DxInt : a.DyInt;
    }
}

// The page items of the result just drawn: its description lines, unit,
// extremes, value scale and legend texts.
void describePage(page::PageContent& pc, page::PageBoxes& b) {
    const DrawnResult d = drawnResult();
    drawnResult() = DrawnResult{};
    // the kinds of support, load and spring the picture drew, for its legend
    const DrawState& ds = currentDrawState();
    pc.MethodNo = ds.project ? ds.project->method.MethodNo : 0;
    std::copy(layers::layerState().LegendEntryFlags.begin(), layers::layerState().LegendEntryFlags.end(),
              pc.LegendEntryShown.begin());
    layers::clearLegendFlags();
    if (pc.GraphicType == gt(GraphicType::Peloraprofile)) {
        // the boring positions: what is drawn and how many
        pc.ResultSymbol = "B";
        pc.TitelU1 = "مواقع الجسات";
        if (ds.project) {
            const int32_t nb = ds.project->data.NBoring;
            pc.TitelU2 = std::string("عدد الجسات") + " = " + std::to_string(nb);
            // the key: the zone method of the first project (one boring: its constant zone)
            page::LegendSource src;
            src.BoringCount = nb;
            src.zoneMethod = 3;
            if (nb != 1 && ds.project->list.ProjectName.size() > 1) {
                try {
                    src.zoneMethod =
                        kalfiles::readBoringZoneMethod(ds.project->list.DataDir + ds.project->list.ProjectName[1] + ".P41");
                } catch (...) {
                    src.zoneMethod = 0;  // the layer has named the missing file
                }
            }
            pc.zoneMethod = src.zoneMethod;
            pc.LegendTexts = page::buildLegendTexts(b, pc, src);
        }
    }
    // the column types the column drawing listed, for their legend
    std::vector<std::string> columnTypes = layers::layerState().LegendTexts;
    layers::layerState().LegendTexts.clear();
    if (columnTypes.empty()) columnTypes.assign(1, std::string());
    const bool columns = pc.GraphicType == gt(GraphicType::PunchingShear) ||
                         ((pc.GraphicType == gres::DataIsometric || pc.GraphicType == gres::DataPlan) &&
                          pc.DataTitle == "نماذج الأعمدة");
    if (columns) pc.LegendTexts = columnTypes;
    if (!d.drawn && pc.GraphicType == gt(GraphicType::PunchingShear) && ds.state) {
        // the punching-shear summary of the columns: the quantity with its unit, its extremes
        const layers::LayerState& st = layers::layerState();
        // the two extremes of the line share one precision
        const BasUnits::ShownPrecision line = BasUnits::ShownPrecision::of(
            st.NumberFormat, std::array<double, 2>{st.MaxValue * st.UnitFactor, st.MinValue * st.UnitFactor});
        auto fv = [&](float v) {
            std::string t = line.text(v * st.UnitFactor);
            if (!t.empty() && t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);  // "-0.0"
            return t;
        };
        pc.TitelU1 = ds.state->ResultTitle + " " + st.UnitText;
        pc.ResultSymbol = st.ResultSymbol;
        if (st.MaxNode < 1) {  // no column value read: no extreme to print
            pc.TitelU2.clear();
            pc.MaxAbsValue = 0;
            return;
        }
        // words apart and the Arabic comma between the two halves, as the other results write them
        pc.TitelU2 = std::string("أقصى") + " " + "قيمة" + " = " + fv(st.MaxValue) + " " + "عند العمود" + " " +
                     std::to_string(st.MaxNode) + "، " + "أدنى" + " " + "قيمة" + " = " + fv(st.MinValue) + " " +
                     "عند العمود" + " " + std::to_string(st.MinNode);
        pc.UnitText = st.UnitText;
        pc.UnitFactor = st.UnitFactor;
        pc.ValueFormat = st.NumberFormat;
        pc.MaxAbsValue = std::max(std::fabs(st.MaxValue), std::fabs(st.MinValue));
        return;
    }
    if (!d.drawn) return;
    const gres::GraphicState& gs = d.graphic;
    pc.TitelU1 = gs.TitelU1;
    pc.TitelU2 = gs.TitelU2;
    pc.UnitText = gs.UnitText;
    pc.ResultSymbol = gs.ResultSymbol;
    pc.UnitFactor = gs.UnitFactor;
    pc.ValueFormat = gs.NumberFormat;
    pc.MaxAbsValue = gs.LargestValue;
    pc.ReinforcementResult = gs.ReinforcementResult;
    if (d.valueScale != 0) b.ValueScale = d.valueScale;
    if (pc.DataTitle == "مواقع الخوازيق ونماذجها" && ds.project) {
        // the pile-length bar of the turned view: the longest pile type in the length unit
        float longest = 0;
        for (size_t i = 1; i < ds.project->data.PileTypeLength.size(); ++i)
            longest = std::max(longest, std::fabs(ds.project->data.PileTypeLength[i]));
        pc.MaxAbsValue = longest;
        pc.UnitText = unitSettings().Unit_Length1Symb;
        pc.UnitFactor = unitSettings().Unit_Length1Factor;
        pc.ValueFormat = numberFormats().format[8];
    }
    page::LegendSource src;
    if (pc.GraphicType == gres::ContourLines) {
        src.SngCmin = d.levels.SngCmin;
        src.SngDv = d.levels.SngDv;
        src.IntNc = d.levels.IntNc;
    }
    // one key per pile type, girder type or element group
    src.groupCount = d.groups;
    if (ds.project && pc.DataTitle == "مواقع الخوازيق ونماذجها") src.groupCount = ds.project->data.NPileType;
    if (ds.project && pc.DataTitle == "نظام كمري") src.groupCount = ds.project->data.NGirderGroup;
    src.GroupThickness = d.groupThickness;
    src.BoringCount = d.borings;
    src.zoneMethod = pc.zoneMethod;
    pc.LegendTexts = page::buildLegendTexts(b, pc, src);
    if (columns) pc.LegendTexts = columnTypes;
}

// The page's description lines: those the drawing made, or at a redraw the
// lines of the picture shown as the title dialog left them.
void completePageContent(page::PageContent& pc, page::PageBoxes& b) {
    const DrawState& ds = currentDrawState();
    const std::string kept1 = pc.TitelU1, kept2 = pc.TitelU2;
    pc.TitelU1.clear(), pc.TitelU2.clear();
    describePage(pc, b);
    if (ds.keepDescription) pc.TitelU1 = kept1, pc.TitelU2 = kept2;
}

// One graphic of the Draw menu by the result drawings' kind.
// The extremes of the result over every slab of the system, for one scale.
void measureSystem(int kind, VORNAGraphicClass& g, int choice) {
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    o.UseSystemExtremes = false;
    const DrawState& ds = currentDrawState();
    if (kind == gres::DataPlan || kind == gres::DataIsometric || !ds.project || ds.project->list.NProject < 2) return;
    const GraphicProject& p = *ds.project;
    // neighbouring foundations are drawn as their outline: their values are not the project's
    if (p.list.NSlabProject == 1) return;
    bool any = false;
    float mx = 0, mn = 0;
    int32_t nmx = 0, nmn = 0;
    std::string title;
    o.MeasureOnly = true;
    for (int32_t i = 1; i <= p.list.NProject; ++i) {
        if (!p.nets[static_cast<size_t>(i)].NetLoaded || p.list.isNeighbour(i)) continue;
        const std::string base = p.list.DataDir + p.list.ProjectName[static_cast<size_t>(i)];
        std::string message;
        if (!gres::DrawResultGraphic(kind, g, base, resultIndex(kind, base, choice), message)) continue;
        const gres::GraphicState& gs = gres::lastResultContext().graphic;
        title = gs.ResultTitle;
        if (!any || gs.MaxValue > mx) mx = gs.MaxValue, nmx = gs.MaxNode;
        if (!any || gs.MinValue < mn) mn = gs.MinValue, nmn = gs.MinNode;
        any = true;
    }
    o.MeasureOnly = false;
    o.UseSystemExtremes = any;
    o.SystemKind = kind, o.SystemTitle = title;
    o.SystemMax = mx, o.SystemMin = mn, o.SystemMaxNode = nmx, o.SystemMinNode = nmn;
}

// The springs under their title with the units of the constants drawn: of
// the translational springs, and of the rotational ones when there are any.
std::string springsDescription() {
    const std::array<bool, 8>& drawn = layers::layerState().LegendEntryFlags;
    const DrawState& ds = currentDrawState();
    const bool plane = ds.project && (ds.project->method.MethodNo == 21 || ds.project->method.MethodNo == 22);
    const bool translational = drawn[1] || (plane && drawn[2]);
    const bool rotational = drawn[3] || (!plane && drawn[2]);
    std::string units;
    if (translational || !rotational) units = BasUnits::GetResultUnitSymbol(BasUnits::kResultForcePerLength);
    if (rotational) units += (units.empty() ? "" : ", ") + BasUnits::GetResultUnitSymbol(BasUnits::kResultMomentPerRadian);
    return "ركائز يايات " + units;
}

// A data graphic drawn by its layer (supports, loads, springs, piles, columns):
// the net's lines first, then the layer over them.
bool drawDataLayerGraphic(int kind, VORNAGraphicClass& g, const std::string& base, std::string& message) {
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    const bool nodes = o.NumberNodes, elements = o.NumberElements;
    o.NumberNodes = o.NumberElements = false;
    const int net = titleIndex(kind, base, "ترقيم الشبكة");
    const bool lines = net >= 0 && gres::DrawResultGraphic(kind, g, base, net, message);
    o.NumberNodes = nodes, o.NumberElements = elements;
    if (!lines) return false;
    const std::string& title = currentDrawState().state->ResultTitle;
    if (currentDrawState().extentsOnly) {
        // measured only: the page's description comes with the drawing
        message.clear();
        drawDataLayerOfTitle(title, message);
        return true;
    }
    const bool first = !drawnResult().drawn;
    if (first) layers::clearLegendFlags();  // a new picture
    keepDrawnResult();
    if (first) {
        // the sheet names the data drawn, without the net's description
        gres::GraphicState& shown = drawnResult().graphic;
        shown.ResultTitle = title;
        // the loads under their own name with the unit, the column types with the data they come from
        shown.TitelU1 = title == "نظام التحميل" ? std::string("الأحمال") + " " + unitSettings().Unit_Force1Symb : title;
        static const char* const sources[3] = {"نظام التحميل", "شروط حدية", "ركائز يايات"};
        const int source = currentDrawState().state->ColumnTypeKind;
        if (title == "نماذج الأعمدة" && source >= 0 && source <= 2)
            shown.TitelU1 += std::string(" (") + sources[source] + ")";
        shown.TitelU2.clear();
        // the pile positions with the number of pile types, for a slab drawn alone
        const DrawState& ds = currentDrawState();
        if (title == "مواقع الخوازيق ونماذجها" && ds.project && ds.project->list.IsolatedSlab)
            shown.TitelU2 = std::string("No. of pile groups") + " = " + std::to_string(ds.project->data.NPileType);
    }
    message.clear();
    drawDataLayerOfTitle(title, message);
    if (title == "ركائز يايات") drawnResult().graphic.TitelU1 = springsDescription();
    return true;
}

bool drawResult(int kind, VORNAGraphicClass& g, const std::string& base, int choice,
                std::string& message) {
    handOverOptions();
    const DrawState& ds = currentDrawState();
    if ((kind == gres::DataPlan || kind == gres::DataIsometric) && ds.state &&
        dataLayerCodeOfTitle(ds.state->ResultTitle) != 0)
        return drawDataLayerGraphic(kind, g, base, message);
    if (currentDrawState().currentProject == currentDrawState().firstProject) measureSystem(kind, g, choice);
    const bool drawn = gres::DrawResultGraphic(kind, g, base, resultIndex(kind, base, choice), message);
    if (ds.extentsOnly) return drawn;  // measured only: nothing kept for the page
    const int16_t state = gres::resultDrawOptions().ContourDrawState;
    if (!drawn && kind == gres::ContourLines && (state == 0 || state == 1) &&
        currentDrawState().controlInitGraphic >= 4)
        abandonDrawing(state, message);  // the level dialog was cancelled
    if (drawn) keepDrawnResult();
    return drawn;
}

// The result a node message shows, read as for a drawing without drawing
// (principal values, planes in the soil, strains, wall stresses); false when
// the library knows no such result. The net read is lastResultContext().
bool readForNodeValues(const GraphicProject& p, int project, int graphicType, const std::string& title) {
    const bool wall = p.method.MethodNo == gres::kMethodWallPlate;
    const int kind = graphicType == gt(GraphicType::MainMoment)                 ? gres::PrincipalMoments
                     : wall && graphicType == gres::SoilPrincipalStresses ? gres::WallPrincipalStresses
                     : wall && graphicType == gres::SoilPrincipalStrains  ? gres::WallPrincipalStrains
                                                                           : graphicType;
    if (static_cast<size_t>(project) >= p.list.ProjectName.size()) return false;
    const std::string base = p.list.DataDir + p.list.ProjectName[static_cast<size_t>(project)];
    const int choice = titleIndex(kind, base, title);
    if (choice < 0) return false;
    handOverOptions();
    gres::ResultDrawOptions& o = gres::resultDrawOptions();
    const bool system = o.UseSystemExtremes;
    o.UseSystemExtremes = false, o.MeasureOnly = true;
    std::string message;
    VORNAGraphicClass g;
    bool read = false;
    try {
        read = gres::DrawResultGraphic(kind, g, base, choice, message);
    } catch (...) {
        o.MeasureOnly = false, o.UseSystemExtremes = system;
        throw;
    }
    o.MeasureOnly = false, o.UseSystemExtremes = system;
    return read;
}

// The message of a node of the result read last: the two-valued ones with both values.
bool nodeMessageOfRead(int32_t node, const std::string& title, NodeValueMessage& out) {
    const gres::ResultContext& r = gres::lastResultContext();
    const int32_t nk = r.net.NK;
    if (node < 1 || node > nk) return false;
    const std::vector<float>& v = r.result.Values;
    const gres::GraphicState& gs = r.graphic;
    const size_t n = static_cast<size_t>(node), second = static_cast<size_t>(nk) + n;
    auto at = [&](size_t i) { return i < v.size() ? v[i] * gs.UnitFactor : 0.0; };
    // a node's two values share one precision; a single value is shown by itself
    const BasUnits::ShownPrecision both =
        BasUnits::ShownPrecision::of(gs.NumberFormat, std::array<double, 2>{at(n), at(second)});
    auto fv = [&](size_t i) { return both.text(at(i)) + " " + gs.UnitText; };
    auto one = [&](size_t i) { return BasUnits::FormatValue(at(i), gs.NumberFormat) + " " + gs.UnitText; };
    std::string values;
    if (gres::isTwoValuedTitle(title) && gs.ResultSymbol == "hm")
        values = gs.ResultSymbol + "1 = " + fv(n) + "\r" + gs.ResultSymbol + "2 = " + fv(second) + "\r";
    else if (gres::isTwoValuedTitle(title))
        values = "Max_" + gs.ResultSymbol + " = " + fv(n) + "\r" + "Min_" + gs.ResultSymbol + " = " + fv(second) + "\r";
    else
        values = gs.ResultSymbol + " = " + one(n) + "\r";
    out.title = title;
    out.text = "عقدة رقم:" + std::to_string(node) + "\r\r" + values;
    return true;
}

bool derivedNodeValueMessage(const GraphicProject& p, int project, int32_t node, int graphicType,
                             const std::string& title, NodeValueMessage& out) {
    return readForNodeValues(p, project, graphicType, title) && nodeMessageOfRead(node, title, out);
}

// A vertical plane in the soil: the first visible node of its grid within
// tol of (x, y) in the plane's axes, as the picture draws it.
bool planeNodeValueMessage(const GraphicProject& p, float x, float y, float tol, int graphicType,
                           const std::string& title, NodeValueMessage& out) {
    if (!readForNodeValues(p, 1, graphicType, title)) return false;
    const gres::LoadedNet& n = gres::lastResultContext().net;
    for (size_t i = 1; i < n.VisibleNodes.size(); ++i) {
        const int32_t k = n.VisibleNodes[i];
        if (k < 1 || static_cast<size_t>(k) >= n.XGriD.size() || static_cast<size_t>(k) >= n.YGriD.size()) continue;
        if (std::abs(x - n.XGriD[static_cast<size_t>(k)]) < tol && std::abs(y - n.YGriD[static_cast<size_t>(k)]) < tol)
            return nodeMessageOfRead(k, title, out);
    }
    return false;
}

}  // namespace

void RegisterResultGraphics() {
    // The element groups filled in a data picture hide the net; the picture draws it over them.
    PictureDrawsItsNet = [](const GraphicState& s) {
        return (s.GraphicType == gres::DataIsometric || s.GraphicType == gres::DataPlan) &&
               (s.ResultTitle == "نماذج العناصر" || s.ResultTitle == "تخانة البلاطة") &&
               page::plotParameters().ColourElementgrup && !solidsShown();
    };
    derivedNodeValue() = derivedNodeValueMessage;
    planeNodeValue() = planeNodeValueMessage;
    installContourDialogs();
    // Piles are solids in a turned view drawn with solid elements, and the
    // pile symbols of the data layer otherwise.
    registerSolidGraphics();
    const GraphicDrawFn solidPiles = registeredGraphic(solids::kPileLayer);
    // Girders and element groups too: solids in such a view, otherwise the
    // girders' lines (or bands) and the groups' colours and labels.
    const auto solidOr = [](int code, GraphicDrawFn plan) {
        const GraphicDrawFn solid = registeredGraphic(code);
        if (!solid) return;
        registerGraphic(code, [solid, plan](VORNAGraphicClass& g, const std::string& base, int choice,
                                            std::string& message) {
            if (solidsShown()) return solidWithLabels(solid, plan, g, base, choice, message);
            return plan(g, base, choice, message);
        });
    };
    solidOr(gt(GraphicType::AddData_SystemGirder),
            [](VORNAGraphicClass& g, const std::string& base, int, std::string& message) {
                handOverOptions();
                return gres::DrawGirderSystemLayer(g, base, page::plotParameters().DrawGirderThickness, message);
            });
    for (const auto& [code, title] : {std::pair{35, "نماذج العناصر"}, std::pair{36, "تخانة البلاطة"}})
        solidOr(code, [layerCode = code, t = std::string(title)](VORNAGraphicClass& g, const std::string& base, int,
                                                                 std::string& message) {
            const LayerDrawing layer(layerCode);
            const bool turned = VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 ||
                                VORNAGraphicClass::Z_Rotation != 0;
            const int kind = turned ? gres::DataIsometric : gres::DataPlan;
            const int i = titleIndex(kind, base, t);
            if (i < 0) return true;  // no slab properties: no groups to show
            handOverOptions();
            const int16_t keep = gres::resultDrawOptions().ContourDrawState;
            const bool drawn = gres::DrawResultGraphic(kind, g, base, i, message);
            gres::resultDrawOptions().ContourDrawState = keep;
            return drawn;
        });
    registerDataLayers();
    const GraphicDrawFn pileSymbols = registeredGraphic(solids::kPileLayer);
    if (solidPiles && pileSymbols)
        registerGraphic(solids::kPileLayer, [solidPiles, pileSymbols](VORNAGraphicClass& g, const std::string& base,
                                                                     int choice, std::string& message) {
            if (solidsShown()) return solidWithLabels(solidPiles, pileSymbols, g, base, choice, message);
            return pileSymbols(g, base, choice, message);
        });
    for (int kind : {gres::ResultIsometric, gres::ContourLines, gres::ValueTabulation, gres::ResultDistribuation,
                     gres::CircularDiagramms, gres::Deformation, gres::ReactionArrows, gres::SoilVectorDeformation,
                     gres::SoilMeshDeformation, gres::SoilPrincipalStresses, gres::SoilPrincipalStrains,
                     gres::DataIsometric, gres::DataPlan, gres::PlanBeamResults, gres::IsoBeamResults,
                     gres::PrincipalMoments, gres::IsoFrameResults, gres::WallPrincipalStresses,
                     gres::WallPrincipalStrains}) {
        registerGraphic(kind, [kind](VORNAGraphicClass& g, const std::string& base, int choice, std::string& message) {
            // The slab's element groups or thickness in a turned view with solids: the slab's solid.
            const GraphicState* st = currentDrawState().state;
            if (kind == gres::DataIsometric && st && solids::graphicSolidLayer(st->GraphicType, st->ResultTitle) &&
                solidsShown()) {
                // The data graphic gives the page its description, drawn aside; the solid is the picture.
                const int32_t target = ClsKalGraphic::TargetDevice_hDC;
                const gdi::HDC aside = gdi::CreateMetaFile();
                ClsKalGraphic::TargetDevice_hDC = aside;
                bool described = false;
                try {
                    described = drawResult(kind, g, base, choice, message);
                } catch (...) {
                    ClsKalGraphic::TargetDevice_hDC = target;
                    gdi::DeleteMetaFile(gdi::CloseMetaFile(aside));
                    throw;
                }
                ClsKalGraphic::TargetDevice_hDC = target;
                gdi::DeleteMetaFile(gdi::CloseMetaFile(aside));
                if (!described || !solids::drawSolidGraphic(base, message)) return false;
                // the group numbers, thicknesses and pile types over the solids
                if (!currentDrawState().extentsOnly) {
                    const SolidLabels labels;
                    std::string ignored;
                    drawResult(kind, g, base, choice, ignored);
                }
                return true;
            }
            // The principal stresses and strains of a wall plate are those in its plane.
            const GraphicProject* p = currentDrawState().project;
            const bool wall = p && p->method.MethodNo == gres::kMethodWallPlate;
            const int drawn = wall && kind == gres::SoilPrincipalStresses  ? gres::WallPrincipalStresses
                              : wall && kind == gres::SoilPrincipalStrains ? gres::WallPrincipalStrains
                                                                           : kind;
            return drawResult(drawn, g, base, choice, message);
        });
    }
    // The principal moments as bars: the Draw menu's entry 8.
    registerGraphic(gt(GraphicType::MainMoment), [](VORNAGraphicClass& g, const std::string& base, int choice,
                                                    std::string& message) {
        return drawResult(gres::PrincipalMoments, g, base, choice, message);
    });
    // Layers drawn over the current graphic by the result drawings: numbering
    // and axes of the net, girder forces and support reactions.
    const std::pair<GraphicType, std::pair<int, const char*>> layers[] = {
        {GraphicType::AddData_SlabNumbering, {gres::DataPlan, "ترقيم الشبكة"}},
        {GraphicType::AddData_Coordinate, {gres::DataPlan, "محاور س/ص"}},
        {GraphicType::AddData_BeamTorsionMoments, {gres::PlanBeamResults, nullptr}},
        {GraphicType::AddData_BeamBendingMomentsMb, {gres::PlanBeamResults, "عزوم الانحناء-كمرات Mb"}},
        {GraphicType::AddData_BeamShearForcesQs, {gres::PlanBeamResults, "قوى القص-كمرات Qs"}},
        {GraphicType::AddData_ReactionV, {gres::ReactionArrows, "ردود الأفعال V"}},
        {GraphicType::AddData_ReactionMx, {gres::ReactionArrows, "ردود الأفعال Mx"}},
        {GraphicType::AddData_ReactionMy, {gres::ReactionArrows, "ردود الأفعال My"}},
        {GraphicType::AddData_ReactionRv, {gres::ReactionArrows, "ردود الأفعال Rv"}},
        {GraphicType::AddData_ReactionRh, {gres::ReactionArrows, "ردود الأفعال Rh"}},
        {GraphicType::AddData_ReactionMz, {gres::ReactionArrows, "ردود الأفعال M"}},
    };
    for (const auto& [code, what] : layers) {
        const int layerKind = what.first;
        const char* fixed = what.second;
        const bool reactionV = code == GraphicType::AddData_ReactionV;
        registerGraphic(gt(code), [layerCode = gt(code), layerKind, fixed, reactionV](VORNAGraphicClass& g,
                                                                                      const std::string& base, int,
                                                                                      std::string& message) {
            const LayerDrawing layer(layerCode);
            // the reaction V over a plan is drawn as circle diagrams, in a turned view as arrows
            const bool turned = VORNAGraphicClass::x_Rotation != 0 || VORNAGraphicClass::y_Rotation != 0 ||
                                VORNAGraphicClass::Z_Rotation != 0;
            const int kind = reactionV && !turned ? gres::CircularDiagramms : layerKind;
            // the torsion layer of a plane frame carries its normal forces
            const std::string title = fixed ? std::string(fixed)
                                      : titleIndex(kind, base, "عزوم اللي-كمرات Mt") >= 0 ? "عزوم اللي-كمرات Mt"
                                                                                          : "القوى العمودية-كمرات N";
            const int i = titleIndex(kind, base, title);
            if (i < 0) {
                message = "النتيجة المطلوبة غير متاحة! " + title;
                return false;
            }
            handOverOptions();
            const int16_t keep = gres::resultDrawOptions().ContourDrawState;
            const bool drawn = gres::DrawResultGraphic(kind, g, base, i, message);
            gres::resultDrawOptions().ContourDrawState = keep;
            return drawn;
        });
    }
    page::pageContentHook() = completePageContent;
    page::pileSymbolHook() = layers::DrawPileSymbol;
}

}  // namespace graphics
