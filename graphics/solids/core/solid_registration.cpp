// The solid model of the graphics program.
#include "graphics/core/draw_dispatcher.h"
#include "graphics/solids/core/solid_model.h"

namespace graphics {

namespace solids {
SolidModel& programSolidModel() {
    static SolidModel model;
    return model;
}
}  // namespace solids

void registerSolidGraphics() {
    // The program-wide model exists from here on; the data layers feed it
    // their nets, piles and girders while they draw.
    (void)solids::programSolidModel();
}

}  // namespace graphics
