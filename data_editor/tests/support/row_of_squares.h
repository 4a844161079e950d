#pragma once
// The net of a row of three unit squares in the data editor's project data:
// nodes 1..4 at y = 0 (x = 0..3), nodes 5..8 at y = 1.
#include "data_editor/core/global_data.h"

namespace detest {

inline void setRowOfSquares() {
    GLOBAL::Nk = 8;
    GLOBAL::XGriD = {0, 0, 1, 2, 3, 0, 1, 2, 3};
    GLOBAL::YGriD = {0, 0, 0, 0, 0, 1, 1, 1, 1};
    GLOBAL::NE = 3;
    GLOBAL::FElement.assign(4, FElementType{});
    for (int e = 1; e <= 3; ++e) {
        auto& el = GLOBAL::FElement[e];
        el.Type = ElementType::QuadrilateralElement;
        el.Node[1] = e, el.Node[2] = e + 1, el.Node[3] = e + 5, el.Node[4] = e + 4;
    }
}

}  // namespace detest
