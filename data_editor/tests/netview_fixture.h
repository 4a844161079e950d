/*
 * Gives the view tests a known global state, an image to draw on and a readable form of the
 * drawing calls. resetState puts the shared GLOBAL and Graphik variables back to a fixed start,
 * and setGridNet then fills in a small net. ViewFixture runs the reset before and after each test
 * and points the view and ClsKalGraphic::TargetDevice_hDC at its image. Between record() and
 * stop() that target is a metafile instead, whose calls come back as strings, so the two must be
 * used as a pair and in this order.
 */
#pragma once
// A small net in memory, an image window with the view mapping, and the
// recorded calls of the view's metafile.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/drawing/vorna_graphic_class.h"
#include "common/drawing/cls_kal_graphic.h"
#include "data_editor/core/global_data.h"
#include "data_editor/loads/load_model.h"
#include "data_editor/net_view/net_view.h"
#include "examples/generator/grid_net.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

namespace netview_test {

// QGuiApplication keeps references to argc and argv, so they are static and outlive this call. The
// qGuiApp test lets each suite call this without creating a second application.
inline void ensureApp() {
    static int argc = 1;
    static char name[] = "netview_test";
    static char* argv[] = {name, nullptr};
    if (!qGuiApp) new QGuiApplication(argc, argv);
}

// The net of nx x ny squares of side a into GLOBAL.
inline void setGridNet(int nx, int ny, double a) {
    const auto d = grid_net::GridNet(nx, ny, a).net();
    GLOBAL::Nk = static_cast<int32_t>(d.nodes.size());
    GLOBAL::NE = static_cast<int32_t>(d.elements.size());
    // Slot 0 is a filler: nodes and elements are numbered from 1, so XGriD[n] is node n and the
    // arrays hold Nk + 1 and NE + 1 entries.
    GLOBAL::XGriD.assign(1, 0.f);
    GLOBAL::YGriD.assign(1, 0.f);
    for (const auto& p : d.nodes) GLOBAL::XGriD.push_back(p.X), GLOBAL::YGriD.push_back(p.Y);
    GLOBAL::FElement.assign(1, FElementType{});
    for (const auto& e : d.elements) GLOBAL::FElement.push_back(e);
    // Side flags as the net files hold them: the first element of a shared
    // side has it as inner side (8), the second as repeated (32); others outer (1).
    std::map<std::pair<int, int>, int> seen;
    for (size_t i = 1; i < GLOBAL::FElement.size(); ++i) {
        auto& e = GLOBAL::FElement[i];
        for (int j = 1; j <= 4; ++j) {
            // The modulo closes the ring of corners: side 1 joins nodes 1 and 2, side 4 joins
            // nodes 4 and 1.
            const int a = e.Node[j], b = e.Node[j % 4 + 1];
            // Sorting the two node numbers gives a shared side the same key whichever way an
            // element runs along it.
            const auto key = std::minmax(a, b);
            const auto it = seen.find(key);
            if (it == seen.end()) {
                // Element and side are packed into one number; j is at most 4, so the factor 8
                // keeps them apart. Side 2 of element 3 is stored as 26, and 26 / 8 = 3 and 26 % 8
                // = 2 recover it.
                seen[key] = static_cast<int>(i) * 8 + j;
                e.Side[j] = 1;
            } else {
                e.Side[j] = 32;
                // The first element marked this side as outer; only now is it known to be shared,
                // so its flag is corrected afterwards.
                GLOBAL::FElement[it->second / 8].Side[it->second % 8] = 8;
            }
        }
    }
    GLOBAL::ElementGroupNumber.assign(GLOBAL::NE + 1, 1);
    GLOBAL::NElementGroup = 1;
}

inline void resetState() {
    using namespace Graphik;
    GLOBAL::Nk = GLOBAL::NE = 0;
    GLOBAL::XGriD.clear(), GLOBAL::YGriD.clear(), GLOBAL::FElement.clear();
    GLOBAL::MeshInput = {};
    GLOBAL::ISymtery = 1;
    GLOBAL::MethodNo = 1;
    GLOBAL::SupportData = {};
    GLOBAL::SpringSupportData = {};
    GLOBAL::BoringZones = {};
    GLOBAL::NPile = GLOBAL::NPGTimp = GLOBAL::NAddSettlement = GLOBAL::NEGrid = 0;
    GLOBAL::NetChanged = false;
    ClearRecording();
    ViewExtents = {};
    PlotFlags = {};
    PlotFlags.ShowNodeNumbers = false;
    SetDefaultDrawingSettings();
    RedrawMode = 0;
    NetPresent = false;
    GlobalView = false;
    DataKind = FENet;
    MouseState = 0;
    ZoomState = 0;
    OutOfNetCase = 0;
    AdditionalLayers.clear();
    // The node selection and the input points and segments keep a filler in slot 0, whereas the
    // element selection starts really empty.
    SelectedNodes.assign(1, 0);
    SelectedElements.clear();
    InputPoints.assign(1, {});
    InputSegments.assign(1, {});
    NInputPoints = 0;
    ArcInput = false;
    FormTag.clear();
    BasLoad::FrameLoads = {};
    VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
    VORNAGraphicClass::AdjustmentFactor(0.5f);
    // A hook set by one test would otherwise still be called in the next.
    DataMenuEnabledHook = nullptr;
    ReadLayerHook = nullptr;
    RecordingEndedHook = nullptr;
    MenuCheckHook = nullptr;
}

// One call becomes its function name, the parameters in recorded order and, if there is any, the
// text in quotes, all separated by single blanks.
inline std::string callText(const gdi::MetaCall& c) {
    std::ostringstream s;
    s << gdi::MetaFunctionName(c.function);
    for (int32_t p : c.params) s << ' ' << p;
    if (!c.text.empty()) s << " \"" << c.text << '"';
    return s.str();
}

// An empty filter lets everything through; otherwise only functions named in it remain, in
// recorded order.
inline std::vector<gdi::MetaCall> calls(gdi::HMETAFILE hmf, const std::vector<std::string>& only = {}) {
    std::vector<gdi::MetaCall> out;
    for (const auto& c : gdi::EnumMetaFile(hmf)) {
        if (!only.empty() && std::find(only.begin(), only.end(), gdi::MetaFunctionName(c.function)) == only.end())
            continue;
        out.push_back(c);
    }
    return out;
}

// A window of w x h pixels drawn into an image.
class ViewFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApp(); }
    void SetUp() override {
        resetState();
        image_ = QImage(800, 600, QImage::Format_RGB32);
        image_.fill(Qt::white);
        dc_ = gdi::CreateImageDC(&image_);
        Graphik::SetViewWindow(dc_, image_.width(), image_.height());
        ClsKalGraphic::TargetDevice_hDC = dc_;
    }
    // The view and the drawing target let go of the device context before it is deleted, and
    // image_ still exists at that moment because members are destroyed later.
    void TearDown() override {
        resetState();
        Graphik::SetViewWindow(0, 0, 0);
        ClsKalGraphic::TargetDevice_hDC = 0;
        gdi::DeleteDC(dc_);
    }
    // Starts a recording of whatever the next drawer draws; returns the calls.
    void record() {
        rec_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec_;
    }
    // The calls are turned into strings before the metafile is deleted, and drawing then goes to
    // the image again.
    std::vector<std::string> stop(const std::vector<std::string>& only = {}) {
        const auto hmf = gdi::CloseMetaFile(rec_);
        rec_ = 0;
        std::vector<std::string> out;
        for (const auto& c : calls(hmf, only)) out.push_back(callText(c));
        gdi::DeleteMetaFile(hmf);
        ClsKalGraphic::TargetDevice_hDC = dc_;
        return out;
    }
    static bool has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    QRgb pixel(gdi::Point p) {
        // Flushed first so that drawing still pending is in the image when the pixel is read.
        gdi::GdiFlush(dc_);
        return image_.pixel(p.x, p.y);
    }
    QImage image_;
    gdi::HDC dc_ = 0;
    gdi::HDC rec_ = 0;
    // Declared before scoped_, so it is destroyed after it and the scope never refers to a dead
    // object.
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Batch};
    plat::ScopedInteraction scoped_{ui_};
};

}  // namespace netview_test
