#pragma once
// A rectangular net of nx by ny quadrilaterals of a by b from the origin,
// nodes row by row (the example projects, the benchmarks and the tests).
#include "files/codecs/fe_net_file.h"

namespace grid_net {

struct GridNet {
    int nx, ny;
    double a, b;

    GridNet(int nxElements, int nyElements, double side) : GridNet(nxElements, nyElements, side, side) {}
    GridNet(int nxElements, int nyElements, double sideX, double sideY)
        : nx(nxElements), ny(nyElements), a(sideX), b(sideY) {}

    int node(int i, int j) const { return j * (nx + 1) + i + 1; }

    kalfiles::FeNetData net() const {
        kalfiles::FeNetData d;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) d.nodes.push_back({float(i * a), float(j * b)});
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                FElementType e;
                e.Type = ElementType::QuadrilateralElement;
                e.Node[1] = node(i, j);
                e.Node[2] = node(i + 1, j);
                e.Node[3] = node(i + 1, j + 1);
                e.Node[4] = node(i, j + 1);
                d.elements.push_back(e);
            }
        return d;
    }
};

}  // namespace grid_net
