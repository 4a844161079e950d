#include "examples/generator/example_projects.h"

#include <vector>

#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"

namespace examples {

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
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = s.supports.supports.empty() ? 2 : 1;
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
    if (!s.supports.supports.empty())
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
    // No supports: the contact pressure balances the loads.
    return s;
}

Slab slabFloor(const fs::path& folder, const std::string& name, int nx, int ny, double h) {
    Slab s{(folder / name).string(), {nx, ny, h}, 15, {0.18f, 3.1e7f, 0.2f}, {}, {}};
    s.loads.DistLoads = {{5.0f, 0, 0, float(nx * h), float(ny * h)}};  // finishes and live load, kN/m2
    s.loads.ColumnTypes = {{0.3f, 0.3f}};
    for (int j = 0; j <= s.grid.ny; ++j)
        for (int i = 0; i <= s.grid.nx; ++i)
            if (i == 0 || j == 0 || i == s.grid.nx || j == s.grid.ny)
                s.supports.supports.push_back(support(s.grid.node(i, j), "0"));
    s.supports.columnTypes = {{0.3f, 0.3f}};
    return s;
}

kalfiles::Boring boring(const char* name, float x, float y, const std::vector<kalfiles::BoringLayer>& layers) {
    kalfiles::Boring b;
    b.BoringName = name;
    b.BoringX = x;
    b.BoringY = y;
    b.Layers = layers;
    return b;
}

kalfiles::BoringLayer layer(float bottom, float E, float gamma, float nu, const char* text) {
    kalfiles::BoringLayer l;
    l.LayerDepth = bottom;
    l.LayerModulus1 = E;      // loading
    l.LayerModulus2 = 3 * E;  // reloading
    l.LayerUnitWeight = gamma;
    l.LayerSoilText = text;
    l.LayerPoisson = nu;
    l.LayerDefinition = 1;
    return l;
}

// The raft's columns on a layered soil (method 1): the soil flexibility comes
// from two borings at the short edges, interpolated between them along x.
}  // namespace

void writeLayeredRaft(const fs::path& folder, const std::string& name, int nx, int ny, double h) {
    const std::string base = (folder / name).string();
    const Grid grid{nx, ny, h};
    const bool example = nx == 24 && ny == 16 && h == 0.5;
    const float length = float(nx * h), width = float(ny * h);
    const kalfiles::FeNetData net = grid.net();
    kalfiles::writeFeNet(base + ".PL6", net);

    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = 1;
    kalfiles::writeMethodHeader(base + ".PO1", header);

    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 25;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 1;
    props.groups = {{0.6f, 3.3e7f, 0.2f}};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(base + ".P21", props);

    kalfiles::BoringData soil;
    soil.GroundwaterDepth = 10;
    soil.SettlementReduction = 1;
    soil.LimitDistance = 100;
    soil.Borings = {boring("B1", 0, width / 2,
                           {layer(3, 40000, 18, 0.3f, "S"), layer(8, 15000, 19, 0.35f, "T"),
                            layer(20, 80000, 20, 0.3f, "G")}),
                    boring("B2", length, width / 2,
                           {layer(2, 35000, 18, 0.3f, "S"), layer(10, 12000, 19, 0.35f, "T"),
                            layer(20, 80000, 20, 0.3f, "G")})};
    kalfiles::writeBoringFile(base + ".BAU", soil);

    // Every node in the linear zone between boring 1 and boring 2.
    const size_t N = net.nodes.size();
    kalfiles::BoringZonesData zones;
    zones.ZoneMethod = 1;
    zones.storedBoringCount = 2;
    zones.InterpolationZone.assign(N, 1);
    zones.InterpolationZoneType.assign(N, "L");
    zones.SubareaNo.assign(N, 1);
    zones.HandZone.assign(N, 1);
    zones.HandZoneType.assign(N, "C");
    zones.EdgeDirX = {1, 1};
    zones.EdgeDirY = {0, 0};
    zones.BorderEndX.assign(4, 0);
    zones.BorderEndY.assign(4, 0);
    kalfiles::writeBoringZones(base + ".P41", zones);

    kalfiles::SlabLoads loads;
    if (example) {
        const float xs[] = {1.5f, 4.5f, 7.5f, 10.5f};
        const float heavy[] = {1100, 1600, 1600, 1100}, light[] = {800, 1200, 1200, 800};
        for (int k = 0; k < 4; ++k) {
            loads.PointLoads.push_back({1, heavy[k], xs[k], 1.5f});
            loads.PointLoads.push_back({1, light[k], xs[k], 6.5f});
        }
    } else {
        // Columns of 1200 kN in a 3 m grid, 1.5 m in from the edges.
        for (float y = 1.5f; y < width; y += 3)
            for (float x = 1.5f; x < length; x += 3) loads.PointLoads.push_back({1, 1200, x, y});
    }
    loads.ColumnTypes = {{0.4f, 0.4f}};
    kalfiles::writeSlabLoads(base + ".PC1", loads);
}

void writeSlabFloor(const fs::path& folder, const std::string& name, int nx, int ny, double h) {
    write(slabFloor(folder, name, nx, ny, h));
}

void writeRaft(const fs::path& folder) { write(raft(folder)); }

void writeAll(const fs::path& root) {
    fs::create_directories(root / "raft");
    fs::create_directories(root / "slab_floor");
    writeRaft(root / "raft");
    writeSlabFloor(root / "slab_floor", "FLOOR", 24, 16, 0.25);
    fs::create_directories(root / "layered_raft");
    writeLayeredRaft(root / "layered_raft", "LAYERED", 24, 16, 0.5);
}

}  // namespace examples
