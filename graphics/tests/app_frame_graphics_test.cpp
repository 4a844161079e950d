// A calculated plane frame drawn by the program as main starts it: the
// deformed frame, its member diagrams and its supports in the frame's plane.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>

#include "analysis/drawing/vorna_graphic_class.h"
#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"
#include "graphics/results/result_graphics.h"
#include "graphics/tests/choice_driver.h"
#include "graphics/tests/graphics_test_support.h"
#include "platform/core/interaction.h"
#include "platform/gdi/gdi.h"

using namespace gtest_support;
using graphics::MDIGraphic;

namespace {

QApplication& app() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name};
    static QApplication* a = [] {
        auto* app = new QApplication(argc, argv);
        graphics::startGraphicProgram(*app);
        return app;
    }();
    return *a;
}

const fs::path& frame() {
    static const fs::path dir = calculatedExample("plane_frame", "FRAME");
    return dir;
}

struct Point {
    double x, y;
};
// The pen's path of a recorded picture, in metres of the drawing.
std::vector<std::pair<std::string, Point>> penPath(gdi::HMETAFILE mf) {
    const double unit = 100.0 * VORNAGraphicClass::AdjustmentFactor();
    std::vector<std::pair<std::string, Point>> out;
    for (const gdi::MetaCall& c : gdi::EnumMetaFile(mf)) {
        const std::string f = gdi::MetaFunctionName(c.function);
        if ((f == "LineTo" || f == "MoveTo") && c.params.size() >= 2)
            out.push_back({f, {c.params[0] / unit, c.params[1] / unit}});
    }
    return out;
}

class FrameGraphics : public ::testing::Test {
protected:
    QApplication& qapp = app();
    plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Test};
    plat::ScopedInteraction scope{ui};
    ChoiceDriver choices;
    std::unique_ptr<MDIGraphic> open() {
        auto w = std::make_unique<MDIGraphic>();
        graphics::installGraphicWindow(*w);
        w->resize(1200, 800);
        w->show();
        if (frame().empty() || !w->openProject((frame() / "FRAME.PO1").string())) return nullptr;
        return w;
    }
};

}  // namespace

TEST_F(FrameGraphics, Explore) {
    auto w = open();
    ASSERT_TRUE(w);
    auto dump = [&](const char* name) {
        QTest::qWait(20);
        w->frmGraphiK->render().save(QString("/tmp/s3gf/%1.png").arg(name));
        auto p = penPath(w->view.MetafileHandle);
        std::printf("%s: %zu pen points, type %d title %s status %s\n", name, p.size(), w->state.GraphicType,
                    w->state.ResultTitle.c_str(), w->statusText().toStdString().c_str());
        for (size_t i = 0; i < p.size() && i < 400; ++i)
            std::printf("  %s %.3f %.3f\n", p[i].first.c_str(), p[i].second.x, p[i].second.y);
    };
    dump("open");
    choices.answer(std::vector<std::string>{});
    w->ShowGraphicKind(12);
    dump("k12");
    choices.clear();
    choices.answer(std::vector<std::string>{});
    w->ShowGraphicKind(11);
    dump("k11");
    choices.clear();
    choices.answer("عزوم الانحناء-كمرات Mb");
    w->ShowGirderResults(1);
    dump("beam1");
    choices.clear();
    choices.answer("عزوم الانحناء-كمرات Mb");
    w->ShowGirderResults(2);
    dump("beam2");
    choices.clear();
    choices.answer("ازاحات أفقية u");
    w->ShowGraphicKind(4);
    dump("k4");
    choices.clear();
    choices.answer("شروط حدية");
    w->ShowGraphicKind(17);
    dump("supports");
    choices.clear();
    choices.answer("شروط حدية");
    w->ShowGraphicKind(16);
    dump("supports16");
}
