/*
 * Builds a complete result context in memory, with no file read: nodes and their values first,
 * then the elements that refer to them. The side flags are derived from the finished elements, and
 * the selection runs last, once the drawing range is set.
 */
#pragma once
// A 100 x 100 net of unit squares (10,000 elements) with a smooth result
// field, as the result graphics load it, for the contour and isometric
// benchmarks.
#include <cmath>

#include "graphics/results/net_data.h"
#include "graphics/results/result_state.h"

inline gres::ResultContext benchNet() {
    gres::ResultContext c;
    const int n = 100;
    auto& net = c.net;
    net.NK = (n + 1) * (n + 1);
    // Slot 0 is filler in the node arrays, so node numbers start at 1.
    net.XGriD.assign(1, 0), net.YGriD.assign(1, 0);
    c.result.Values.assign(1, 0);
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            net.XGriD.push_back(static_cast<float>(i));
            net.YGriD.push_back(static_cast<float>(j));
            c.result.Values.push_back(static_cast<float>(std::sin(i * 0.07) * std::cos(j * 0.05) * 10 + i * 0.02));
        }
    net.NE = n * n;
    net.FElement.assign(1, FElementType{});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            FElementType q;
            q.Type = ElementType::QuadrilateralElement;
            const int a = j * (n + 1) + i + 1;
            // The corners run round the square: with n = 100 the first element gets 1, 2, 103,
            // 102.
            q.Node[1] = a, q.Node[2] = a + 1, q.Node[3] = a + n + 2, q.Node[4] = a + n + 1;
            net.FElement.push_back(q);
        }
    gres::ClassifyUnflaggedSides(net);
    net.DrawXmin = 0, net.DrawXmax = n, net.DrawYmin = 0, net.DrawYmax = n;
    gres::SelectElementsInRange(c);
    c.view.ValueScale = 0.5f;
    return c;
}
