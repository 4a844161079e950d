#pragma once
// Graphic kinds as the menus, the window's Tag and the registry number them
// (values of GraphicType).
#include <cstdint>

#include "analysis/services/vorna_enums.h"

namespace graphics {

constexpr int gt(GraphicType t) { return static_cast<int>(t); }

// The graphic kinds of the Draw menu entries 1..19 (6, 10, 15, 18 are separators).
constexpr bool isDrawMenuKind(int kind) {
    return kind >= 1 && kind <= 19 && kind != 6 && kind != 10 && kind != 15 && kind != 18;
}

// View of a kind: true for the perspective (Z 20, y 0, x 295), false for plan.
constexpr bool isPerspectiveKind(int kind, int methodNo) {
    switch (kind) {
    case 1: case 7: case 16: case 25: case 27: return true;
    case 9: return methodNo != 21 && methodNo != 22;
    default: return false;
    }
}

}  // namespace graphics
