#pragma once
// The choice of the plane a result is drawn in for projects with soil
// results: the foundation (1), a level of the soil net (2, xy), a vertical
// plane along x at y (3, xz) or along y at x (4, yz). What the plane dialog
// shows and what its OK stores, without the window.
#include <cstdint>
#include <string>
#include <vector>

namespace graphics {

struct PlaneChoice {
    int32_t ChosenPlane = 1;
    int32_t PlaneLevel = 0;  // list index 0..NZSoilNet of the soil level
    float PlaneX = 0, PlaneY = 0;  // metres
};

// Graphic kinds that offer the plane dialog when the project has soil results.
bool offersPlaneChoice(int kind);
// The soil deformation and principal-value bars: drawn in the soil only.
bool soilOnlyKind(int kind);

// The dialog's caption for the graphic kind (the kind in the window's Tag).
std::string planeDialogCaption(int kind, const std::string& planeText);

// The level list: one entry per level of the soil net (zSoilNet 1..NZSoilNet + 1).
std::vector<std::string> planeLevelTexts(const std::vector<float>& zSoilNet, int32_t nzSoilNet);

// The text a distance box shows for a stored position; the sign is kept.
std::string planePositionText(float position);
// The position a confirmed text stores; false when it is no number.
bool planePositionFromText(const std::string& text, float& position);

// What the dialog's load does to the stored choice: a soil-only kind moves
// the foundation to level 1 of the soil; a system of slabs has no vertical
// planes. Returns whether the foundation option is offered.
bool adjustPlaneOnLoad(PlaneChoice& c, int kind, bool isolatedSlab);

}  // namespace graphics
