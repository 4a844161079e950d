// Writes the project files of the example projects through the file codecs:
//   vorna_example_generator EXAMPLES_FOLDER
// raft/RAFT.*        a 12 m x 8 m raft, 0.6 m thick, eight columns, conventional method
// slab_floor/FLOOR.* a 6 m x 4 m floor slab on supported edges under a uniform load
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"

namespace fs = std::filesystem;

namespace {

// A rectangular net of nx by ny square elements of side h, nodes row by row.
struct Grid {
    int nx, ny;
    double h;
    int node(int i, int j) const { return j * (nx + 1) + i + 1; }
    kalfiles::FeNetData net() const {
        kalfiles::FeNetData d;
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) d.nodes.push_back({float(i * h), float(j * h)});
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

kalfiles::SupportRecord support(int node, const char* w) {
    kalfiles::SupportRecord r;
    r.node = node;
    r.columnType = 1;
    r.w = w;
    r.thetaX = "F";
    r.thetaY = "F";
    return r;
}

struct Slab {
    std::string base;  // folder + name
    Grid grid;
    int method;
    kalfiles::ElementGroupValues concrete;
    kalfiles::SlabLoads loads;
    kalfiles::SupportFileData supports;
};

void write(const Slab& s) {
    const kalfiles::FeNetData net = s.grid.net();
    kalfiles::writeFeNet(s.base + ".PL6", net);

    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = s.method;
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    kalfiles::writeMethodHeader(s.base + ".PO1", header);

    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 25;  // reinforced concrete, kN/m3
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 1;
    props.groups = {s.concrete};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(s.base + ".P21", props);

    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 10;  // below the zone of influence
    kalfiles::writeBoringFile(s.base + ".BAU", boring);

    kalfiles::writeSlabLoads(s.base + ".PC1", s.loads);
    kalfiles::writeSupports(s.base + ".P31", kalfiles::SupportVariant::Slab, s.supports);
}

Slab raft(const fs::path& folder) {
    Slab s{(folder / "RAFT").string(), {24, 16, 0.5}, 4, {0.6f, 3.3e7f, 0.2f}, {}, {}};
    // Two rows of four columns; the row at y = 1.5 m carries more.
    const float xs[] = {1.5f, 4.5f, 7.5f, 10.5f};
    const float heavy[] = {1100, 1600, 1600, 1100}, light[] = {800, 1200, 1200, 800};
    for (int k = 0; k < 4; ++k) {
        s.loads.PointLoads.push_back({1, heavy[k], xs[k], 1.5f});
        s.loads.PointLoads.push_back({1, light[k], xs[k], 6.5f});
    }
    s.loads.ColumnTypes = {{0.4f, 0.4f}};
    // Three point supports fix the plate's position only: the contact
    // pressure balances the loads, so they carry next to nothing.
    s.supports.supports = {support(s.grid.node(0, 0), "0"), support(s.grid.node(24, 0), "0"),
                           support(s.grid.node(0, 16), "0")};
    s.supports.columnTypes = {{0.4f, 0.4f}};
    return s;
}

Slab slabFloor(const fs::path& folder) {
    Slab s{(folder / "FLOOR").string(), {24, 16, 0.25}, 15, {0.18f, 3.1e7f, 0.2f}, {}, {}};
    s.loads.DistLoads = {{5.0f, 0, 0, 6, 4}};  // finishes and live load, kN/m2
    s.loads.ColumnTypes = {{0.3f, 0.3f}};
    for (int j = 0; j <= s.grid.ny; ++j)
        for (int i = 0; i <= s.grid.nx; ++i)
            if (i == 0 || j == 0 || i == s.grid.nx || j == s.grid.ny)
                s.supports.supports.push_back(support(s.grid.node(i, j), "0"));
    s.supports.columnTypes = {{0.3f, 0.3f}};
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorna_example_generator EXAMPLES_FOLDER\n");
        return 2;
    }
    try {
        const fs::path root = argv[1];
        fs::create_directories(root / "raft");
        fs::create_directories(root / "slab_floor");
        write(raft(root / "raft"));
        write(slabFloor(root / "slab_floor"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorna_example_generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
