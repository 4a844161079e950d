#pragma once
// A small slab for the layer tests: a 2 x 2 grid of nodes 1 m apart (nodes 1..9,
// node 5 at (1, 1)), its data files in a fresh folder, the recording metafile
// the layer draws into and the calls read back from it. One world metre is
// 100 device units (AdjustmentFactor 1), y as in the world.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/drawing/cls_kal_graphic.h"
#include "graphics/layers/layer_frame.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"
#include "program_common/units/bas_units.h"

namespace layer_test {

namespace fs = std::filesystem;

struct Call {
    std::string name;
    std::vector<int32_t> p;
    std::string text;
};

class LayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "layers_test";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp) new QGuiApplication(argc, argv);
    }
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("layers_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        VORNAGraphicClass::Xo = VORNAGraphicClass::yo = VORNAGraphicClass::Beta = 0;
        VORNAGraphicClass::x_Rotation = VORNAGraphicClass::y_Rotation = VORNAGraphicClass::Z_Rotation = 0;
        VORNAGraphicClass::AdjustmentFactor(1);
        ClsKalGraphic::FontHeight = 20;
        ClsKalGraphic::Texthand_Object = 0;
        ClsKalGraphic::FontFaceName = "Arial";
        graphics::layers::layerSettings() = graphics::layers::LayerSettings{};
        graphics::layers::layerState() = graphics::layers::LayerState{};
        unitSettings() = UnitSettings{"[m]", 1, "[cm]", 100, "[kN]", 1, "[kN]", 1, "[C]"};
        numberFormats() = NumberFormats{};
        rec_ = gdi::CreateMetaFile();
        ClsKalGraphic::TargetDevice_hDC = rec_;
        c_.DataDir = dir_.string() + "/";
        c_.ProjectName = {std::string(), "S1"};
        c_.CurrentProject = 1;
        c_.DrawingScale = 0.1f;  // 1:100, a 10 mm symbol is 1 m
        auto& n = c_.net;
        n.NK = 9;
        n.XGriD = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2};
        n.YGriD = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
        c_.setFullRange();
        guard_ = std::make_unique<plat::ScopedInteraction>(ui_);
    }
    void TearDown() override {
        guard_.reset();
        if (rec_) gdi::DeleteMetaFile(gdi::CloseMetaFile(rec_));
        ClsKalGraphic::TargetDevice_hDC = 0;
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& ext) const { return (dir_ / ("S1" + ext)).string(); }
    // Closes the recording and returns its calls (only those named, when given).
    std::vector<Call> calls(const std::string& only = {}) {
        if (rec_) {
            hmf_ = gdi::CloseMetaFile(rec_);
            rec_ = 0;
            ClsKalGraphic::TargetDevice_hDC = 0;
            all_.clear();
            for (const auto& m : gdi::EnumMetaFile(hmf_)) all_.push_back({gdi::MetaFunctionName(m.function), m.params, m.text});
            gdi::DeleteMetaFile(hmf_);
        }
        std::vector<Call> out;
        for (const Call& k : all_)
            if (only.empty() || k.name == only) out.push_back(k);
        for (Call& k : out) k.text = plain(k.text);
        return out;
    }
    // The text without the marks that keep numbers in order (U+2066, U+2069, U+200E).
    static std::string plain(std::string t) {
        for (const char* m : {"\xE2\x81\xA6", "\xE2\x81\xA9", "\xE2\x80\x8E", "\xFD"})
            for (size_t p = t.find(m); p != std::string::npos; p = t.find(m)) t.erase(p, std::string(m).size());
        return t;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const Call& k : calls("TextOut")) out.push_back(k.text);
        return out;
    }
    // Every drawing call (pens, brushes and fonts aside).
    size_t drawn() {
        size_t n = 0;
        for (const Call& k : calls())
            n += k.name == "LineTo" || k.name == "Polygon" || k.name == "Rectangle" || k.name == "Ellipse" ||
                 k.name == "Chord" || k.name == "Arc" || k.name == "TextOut" || k.name == "Polyline" || k.name == "PolyPolygon";
        return n;
    }
    bool flag(int i) const { return graphics::layers::layerState().LegendEntryFlags[static_cast<size_t>(i)]; }
    // Device point of a world point in plan.
    static std::vector<int32_t> dev(double x, double y) {
        return {static_cast<int32_t>(std::lround(100 * x)), static_cast<int32_t>(std::lround(100 * y))};
    }

    fs::path dir_;
    graphics::layers::LayerContext c_;
    plat::ScriptedInteraction ui_{plat::ScriptedInteraction::Mode::Test};
    std::unique_ptr<plat::ScopedInteraction> guard_;
    int32_t rec_ = 0, hmf_ = 0;
    std::vector<Call> all_;
};

}  // namespace layer_test
