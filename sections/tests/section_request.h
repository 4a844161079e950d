#pragma once
// The request as the graphics program sends it: a single section in x at mid-height.
#include <vector>

#include "common/core/cls_kalder.h"
#include "sections/gui/mdi_section.h"

namespace sections_test {

inline void requestSectionInX(sections::MDISection& w) {
    const sections::SectionNet& n = w.state.project.net;
    const float y = 0.5f * (n.NetYmin + n.NetYmax);
    std::vector<float> c = {n.NetXmin, y, n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, n.NetXmin, y,
                            n.NetXmax, y, n.NetXmin, y, n.NetXmax, y, 0, 0};
    w.MDIDrawSection(0, ClsKalder::ResolveString("قطاع في اتجاه-|1", {"|1", "س"}), "س", c);
}

}  // namespace sections_test
