#pragma once
// The plane examples: a fixed-base portal frame (method 21) and a deep wall
// plate on two supports (method 22).
#include <filesystem>

namespace plane_examples {

void writePlaneFrame(const std::filesystem::path& folder);  // folder/FRAME.*
void writeWallPlate(const std::filesystem::path& folder);   // folder/WALL.*

}  // namespace plane_examples
