#pragma once
#include <string>

namespace vmesh {
// A length of the slab system in the unit and number format of the mesh
// work data; a coarse format never shows a non-zero length as zero.
std::string ShownLength(double stored);
}  // namespace vmesh
