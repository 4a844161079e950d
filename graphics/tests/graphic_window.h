#pragma once
// The graphics program's window as the tests show it: installed as the
// program installs it, shown at its size, its showing's events done.
#include <QApplication>

#include <memory>

#include "graphics/app/graphic_start.h"
#include "graphics/gui/mdi_graphic.h"

namespace gtest_support {

inline void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

inline std::unique_ptr<graphics::MDIGraphic> shownGraphicWindow() {
    auto w = std::make_unique<graphics::MDIGraphic>();
    graphics::installGraphicWindow(*w);
    w->resize(1400, 900);
    w->show();
    settle();
    return w;
}

}  // namespace gtest_support
