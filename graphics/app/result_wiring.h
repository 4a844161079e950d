#pragma once
// Registers the result graphics with the draw dispatcher and installs the
// contour level dialogs.
namespace graphics {

void RegisterResultGraphics();

}  // namespace graphics
