#include "data_editor/net_editor/editing_mouse_handler.h"

#include <QCursor>
#include <algorithm>
#include <cmath>

#include "analysis/drawing/vorna_graphic_class.h"
#include "data_editor/core/global_data.h"
#include "data_editor/core/global_files.h"
#include "data_editor/core/settings_files.h"
#include "data_editor/loads/load_input.h"
#include "data_editor/tables/core/input_data.h"
#include "platform/gdi/gdi_window.h"
#include "platform/ui/kaltbar.h"
#include "program_common/units/bas_units.h"

using namespace Graphik;
namespace DE = DataEditing;

namespace {

double world(int32_t hundredths) { return hundredths / 100.0; }

int32_t buttonOf(int b) { return b == 2 ? DE::RightButton : b == 4 ? DE::MiddleButton : DE::LeftButton; }

bool loadTool(int32_t m) { return m == BasLoad::kLoadDelete || m == BasLoad::kLoadMarking; }

int keyOf(int qtKey) {
    if (qtKey == Qt::Key_Escape) return 27;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    return qtKey;
}

}  // namespace

EditingMouseHandler::EditingMouseHandler() {
    // The single-item dialog of the data editor (the core's hook answers true when cancelled).
    ed_.ShowInputData = [](int32_t kind, std::vector<std::string>& v) {
        return !(InputData::ShowInputDataHook && InputData::ShowInputDataHook(kind, v));
    };
    loads_.Redraw = [this] { loadRedraw_ = true; };
    // New slab loads by mouse: the load input the program installed.
    ed_.LoadInput = [](int32_t mode, const std::vector<SinglePoint>& points) {
        return BasLoad::LoadInputHook && BasLoad::LoadInputHook(mode, points);
    };
}

bool EditingMouseHandler::windowOwns() const {
    return boundaryPress_ || ZoomState == kZoomWindow ||
           (MouseState >= kDrawMeshBoundary && MouseState <= kDrawPointBoundary);
}

// The window's mode commands set the mode; the core follows on the next event.
void EditingMouseHandler::sync(NetEditorWindow& w) {
    ed_.DataKind = w.dataKind();
    ed_.GlobalView = GlobalView;
    ed_.ViewXMin = ViewExtents.Xmin, ed_.ViewXMax = ViewExtents.Xmax;
    ed_.ViewYMin = ViewExtents.Ymin, ed_.ViewYMax = ViewExtents.Ymax;
    ed_.ShowGirderThickness = PlotFlags.ShowGirderThickness;
    ed_.SnapMode = PlotFlags.SnapMode == 2 ? 0 : PlotFlags.SnapMode == 1 ? 1 : 2;
    ed_.DataKindTitle = w.title();
    const auto& units = unitSettings();
    ed_.LengthSymbol = units.Unit_Length1Symb;
    ed_.LengthFactor = units.Unit_Length1Factor > 0 ? units.Unit_Length1Factor : 1.0;
    ed_.DimensionFormat = GLOBAL::NumberFormat.FormatDimensions;
    if (MouseState != seenState_) {
        // The boundary input is the window's: entering it in the core would drop the slab boundary.
        if (MouseState >= kDrawMeshBoundary && MouseState <= kDrawPointBoundary) ed_.MouseState = MouseState;
        else ed_.setMouseState(MouseState);
        seenState_ = MouseState;
        band_.clear();
    }
    loads_.MouseState = MouseState;
    // the hit regions follow the drawing's sizes
    const auto& st = Settings();
    if (st.LineThickness.size() > 4) loads_.LineThickness = st.LineThickness[4];
    if (st.OrdinateValues.size() > 6) {
        loads_.LoadOrdinate = st.OrdinateValues[3];
        loads_.LoadCircDiameter = st.OrdinateValues[6];
    }
}

// The picks the redraw shows, and a mode the core changed by itself.
void EditingMouseHandler::publish() {
    SelectedNodes = ed_.SelectedNodes;
    if (ed_.MouseState == kElementData) {
        SelectedElements.assign(ed_.ElementPicked.size(), false);
        for (size_t i = 0; i < ed_.ElementPicked.size(); ++i) SelectedElements[i] = ed_.ElementPicked[i] != 0;
    }
    if (ed_.MouseState != MouseState) {
        MouseState = ed_.MouseState;
        seenState_ = MouseState;
        if (MenuCheckHook) MenuCheckHook();
    }
}

void EditingMouseHandler::drawBand(const std::vector<DE::WorldLine>& band) {
    if (band.empty()) return;
    const gdi::HDC dc = ViewWindowDC();
    if (!dc || RedrawBusy) return;
    gdi::SetROP2(dc, gdi::R2_NOT);
    gdi::SelectObject(dc, RubberBandPen);
    auto pt = [](float x, float y) { return LongPoint{int32_t(std::lround(x * 100.0)), int32_t(std::lround(y * 100.0))}; };
    for (const auto& l : band) DrawLine(pt(l.x1, l.y1), pt(l.x2, l.y2));
}

bool EditingMouseHandler::apply(NetEditorWindow& w, const DE::MouseResult& r) {
    publish();
    bool redraw = r.redraw;
    if (redraw) {
        band_.clear();  // the new recording has no band
    } else if (r.clearBand || !r.band.empty()) {
        drawBand(band_);  // R2_NOT: the old band again restores the pixels
        band_ = r.band;
        drawBand(band_);
        w.view()->update();
    }
    if (r.pointer >= 0) {
        Qt::CursorShape c = Qt::ArrowCursor;
        if (r.pointer == 2 || r.pointer == 99) c = Qt::CrossCursor;
        else if (r.pointer == 5) c = Qt::SizeAllCursor;
        w.view()->setCursor(c);
    }
    if (!r.status.empty()) GLOBAL::SetStatusText(r.status);
    if (r.zoom) {
        const double f = VORNAGraphicClass::AdjustmentFactor();
        redraw = false;
        w.runDataCommand({"98"}, [&] {  // the zoom window
            ViewExtents.WindowOrgX = int32_t(std::nearbyint(r.zoomX1 * 100.0 * f));
            ViewExtents.WindowOrgY = int32_t(std::nearbyint(r.zoomY1 * 100.0 * f));
            ViewExtents.WindowExtX = std::max<int32_t>(1, int32_t(std::nearbyint((r.zoomX2 - r.zoomX1) * 100.0 * f)));
            ViewExtents.WindowExtY = std::max<int32_t>(1, int32_t(std::nearbyint((r.zoomY2 - r.zoomY1) * 100.0 * f)));
            return true;
        });
    }
    // The zoom window is off while a line is being picked, and back on after it.
    const int32_t m = ed_.MouseState;
    const bool picking = ed_.Phase == "Startpostion" &&
                         (m == DE::LineLoad || m == DE::LineM || m == DE::BeamAdd || m == DE::DrawLineBoundary);
    const bool want = r.zoomWindowEnabled && !picking;
    if (want != zoomWindowEnabled_) {
        zoomWindowEnabled_ = want;
        const bool on = want && ViewMetafile != 0;
        w.menuModel()["MnuZoomWindow"].enabled = on;
        if (auto* it = w.item("MnuZoomWindow")) it->setEnabled(on);
    }
    if (r.popupMenu && PopupMenuHook) PopupMenuHook(w);
    return redraw;
}

bool EditingMouseHandler::mousePress(NetEditorWindow& w, LongPoint p, int button) {
    sync(w);
    if (windowOwns()) {
        // its release is the window's too, also when the press ended the input
        // (the right button closing an outline must not reach the editing popup)
        boundaryPress_ = true;
        return boundary_.mousePress(w, p, button);
    }
    buttons_ |= buttonOf(button);
    return apply(w, ed_.press(world(p.x), world(p.y), buttonOf(button)));
}

bool EditingMouseHandler::mouseMove(NetEditorWindow& w, LongPoint p) {
    sync(w);
    if (windowOwns()) return boundary_.mouseMove(w, p);
    return apply(w, ed_.move(world(p.x), world(p.y), buttons_));
}

bool EditingMouseHandler::mouseRelease(NetEditorWindow& w, LongPoint p, int button) {
    sync(w);
    if (windowOwns()) {
        boundaryPress_ = false;
        return boundary_.mouseRelease(w, p, button);
    }
    buttons_ &= ~buttonOf(button);
    return apply(w, ed_.release(world(p.x), world(p.y), buttonOf(button)));
}

// The second press of a double click comes only as the double click: it starts
// a rectangle, a node drag or a zoom window as any press does.
bool EditingMouseHandler::mouseDoubleClick(NetEditorWindow& w, LongPoint p, int button) {
    sync(w);
    if (windowOwns()) return boundary_.mouseDoubleClick(w, p, button);
    buttons_ |= buttonOf(button);
    const bool pressRedraw = apply(w, ed_.press(world(p.x), world(p.y), buttonOf(button)));
    if (w.dataKind() == Loads && loadTool(MouseState)) {
        loadRedraw_ = false;
        loads_.doubleClick(world(p.x), world(p.y));
        return loadRedraw_ || pressRedraw;
    }
    return apply(w, ed_.doubleClick(world(p.x), world(p.y), buttonOf(button))) || pressRedraw;
}

bool EditingMouseHandler::keyPress(NetEditorWindow& w, int key) {
    sync(w);
    if (windowOwns()) return boundary_.keyPress(w, key);
    if (key == Qt::Key_Escape) {
        ed_.cancelMouseMode();
        band_.clear();
        w.cancelMouseMode();
        seenState_ = MouseState;
        ed_.MouseState = MouseState;
        return false;
    }
    return apply(w, ed_.keyPress(keyOf(key)));
}
