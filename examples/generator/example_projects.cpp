// The example projects, written through the file codecs (the generator
// program and the benchmarks use them).
#include "examples/generator/example_projects.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <string>
#include <vector>

#include "boring_lib/zones/boring_zones.h"
#include "files/boring/boring_file.h"
#include "files/codecs/boring_zones_file.h"
#include "files/codecs/dialog_data_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/reinforcement_data_file.h"
#include "files/codecs/pile_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/slab_loads.h"
#include "examples/generator/grid_net.h"
#include "examples/generator/plane_examples.h"
#include "mesh/core/bas_delaunay.h"
#include "platform/core/long_date.h"

namespace fs = std::filesystem;

namespace {

using Grid = grid_net::GridNet;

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
    kalfiles::ReinforcementData reinforcement;  // the slab is designed
};

void write(const Slab& s) {
    const kalfiles::FeNetData net = s.grid.net();
    kalfiles::writeFeNet(s.base + ".PL6", net);

    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = s.method;
    header.flags[kalfiles::FlagSupportsBoundaryConditions] = s.supports.supports.empty() ? 2 : 1;
    header.flags[kalfiles::FlagConcreteDesign] = 1;
    kalfiles::writeMethodHeader(s.base + ".PO1", header);
    kalfiles::writeReinforcementData(s.base + ".P23", s.reinforcement);

    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 25;  // reinforced concrete, kN/m3
    // a slab floor has no foundation depth: "J" and 0, as the data editor writes it
    props.StrTypeOfFoundationDepth = s.method == 15 ? "J" : "N";
    props.depth = s.method == 15 ? 0 : 1;
    props.groups = {s.concrete};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(s.base + ".P21", props);

    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 10;  // below the zone of influence
    boring.SettlementReduction = 1;
    boring.LimitDistance = 100;
    kalfiles::writeBoringFile(s.base + ".BAU", boring);

    kalfiles::writeSlabLoads(s.base + ".PC1", s.loads);
    if (!s.supports.supports.empty())
        kalfiles::writeSupports(s.base + ".P31", kalfiles::SupportVariant::Slab, s.supports);
}

Slab raft(const fs::path& folder) {
    Slab s{(folder / "RAFT").string(), {24, 16, 0.5}, 4, {0.6f, 3.3e7f, 0.2f}, {}, {}, {}};
    s.reinforcement = {30, 500, 5, 5, 6, 6, "EC 2"};  // C 30/37, BSt 500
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
    Slab s{(folder / name).string(), {nx, ny, h}, 15, {0.18f, 3.1e7f, 0.2f}, {}, {}, {}};
    s.reinforcement = {25, 500, 1.5f, 1.5f, 2, 2, "EC 2"};  // C 25/30, BSt 500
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

template <typename T>
T at(const std::vector<T>& v, int32_t i) {
    return i >= 0 && i < static_cast<int32_t>(v.size()) ? v[static_cast<size_t>(i)] : T{};
}

// The boring zones of the net and the borings (slab at the origin, unsymmetric),
// in the file's form.
kalfiles::BoringZonesData zonesOf(const kalfiles::FeNetData& net, const kalfiles::BoringData& soil) {
    const int32_t N = static_cast<int32_t>(net.nodes.size()), B = static_cast<int32_t>(soil.Borings.size());
    std::vector<float> x{0}, y{0};
    for (const auto& p : net.nodes) x.push_back(p.X), y.push_back(p.Y);
    PeloraLayout::BoringZonesType z;
    z.ZoneMethod = 1;
    z.NB = B;
    z.BoringX = {0}, z.BoringY = {0}, z.BoringName = {""};
    for (const auto& b : soil.Borings) {
        z.BoringX.push_back(b.BoringX);
        z.BoringY.push_back(b.BoringY);
        z.BoringName.push_back(b.BoringName);
    }
    const PeloraLayout::ZoneProject project{N, x, y, {}, 1, [](const std::string&) {}, [] {}, [] {}};
    if (!PeloraLayout::PrepareBoringZones(z, project)) throw std::runtime_error("no boring zones");
    kalfiles::BoringZonesData d;
    d.ZoneMethod = z.ZoneMethod;
    for (int32_t i = 1; i <= N; ++i) {
        d.InterpolationZone.push_back(at(z.InterpolationZone, i));
        d.InterpolationZoneType.push_back(at(z.InterpolationZoneType, i));
        d.SubareaNo.push_back(at(z.SubareaNo, i));
        d.HandZone.push_back(at(z.HandZone, i));
        d.HandZoneType.push_back(at(z.HandZoneType, i));
    }
    for (int32_t i = 1; i <= B; ++i) {
        d.EdgeDirY.push_back(at(z.EdgeDirY, i));
        d.EdgeDirX.push_back(at(z.EdgeDirX, i));
    }
    for (int32_t j = 1; j <= 2 * B; ++j) {
        d.BorderEndX.push_back(at(z.BorderEndX, j));
        d.BorderEndY.push_back(at(z.BorderEndY, j));
    }
    if (B > 1) {
        const int32_t S = at(z.SubareaListCount, 1);
        const auto row = at(z.SubareaList, 1);
        for (int32_t j = 1; j <= S; ++j) d.SubareaList.push_back(at(row, j));
        for (int32_t j = 1; j <= S - 1; ++j) {
            d.SubareaPointX.push_back(at(z.SubareaPointX, j));
            d.SubareaPointY.push_back(at(z.SubareaPointY, j));
        }
        for (int32_t k = 1; k <= z.SubareaBorderCount; ++k)
            d.SubareaBorders.push_back({at(z.SubareaBorderMidX, k), at(z.SubareaBorderMidY, k),
                                        at(z.SubareaBorderNormalX, k), at(z.SubareaBorderNormalY, k)});
    }
    for (int32_t k = 1; k <= z.TriangleCount; ++k)
        d.Triangles.push_back({at(z.TriangleBoring1, k), at(z.TriangleBoring2, k), at(z.TriangleBoring3, k)});
    for (int32_t k = 1; k <= z.LinearCount; ++k)
        d.Linears.push_back({at(z.LinearBoring1, k), at(z.LinearBoring2, k), at(z.LinearSide, k),
                             at(z.LinearDirY, k), at(z.LinearDirX, k), at(z.LinearEndX, 2 * k - 1),
                             at(z.LinearEndY, 2 * k - 1), at(z.LinearEndX, 2 * k), at(z.LinearEndY, 2 * k)});
    d.storedBoringCount = static_cast<int16_t>(B);
    return d;
}

// What the data editor adds to a project it saves: the side flags of the net
// (outer, inner, repeated), the mesh input ".PL8" and the project description ".AUF".
void finishProject(const fs::path& po1) {
    const std::string base = (po1.parent_path() / po1.stem()).string();
    kalfiles::FeNetData net = kalfiles::readFeNet(base + ".PL6");
    std::vector<FElementType> elements{FElementType{}};
    elements.insert(elements.end(), net.elements.begin(), net.elements.end());
    vmesh::BasFEMesh::ClassifyElementSides(elements, nullptr);
    net.elements.assign(elements.begin() + 1, elements.end());
    kalfiles::writeFeNet(base + ".PL6", net);
    kalfiles::MeshInputData mesh;
    kalfiles::applyDefaultRaster(mesh);
    kalfiles::writeMeshInput(base + ".PL8", mesh);
    // the date as the data editor's description dialog writes it, on the day the examples take
    kalfiles::writeProjectDescription(base + ".AUF", {"مثال " + po1.stem().string(), plat::longDateText(2026, 1, 1), ""});
}

// The raft's columns on a layered soil (method 1): the soil flexibility comes
// from two borings at the short edges, interpolated between them along x.
void writeLayeredRaftNet(const fs::path& folder, const std::string& name, int nx, int ny, double h, int method) {
    const std::string base = (folder / name).string();
    const Grid grid{nx, ny, h};
    const bool example = nx == 24 && ny == 16 && h == 0.5;
    const float length = float(nx * h), width = float(ny * h);
    const kalfiles::FeNetData net = grid.net();
    kalfiles::writeFeNet(base + ".PL6", net);

    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = method;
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

    // The zones of the three methods as the data editor works them out; the
    // interpolation method puts every node in the linear zone between B1 and B2.
    const kalfiles::BoringZonesData zones = zonesOf(net, soil);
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

// The layered raft on a coarse net of 12 x 8 squares of 1 m, on spring supports
// at its four corners and with an additional settlement along its left edge:
// springs, settlements and boring zones in one small project.
void writeSprungRaft(const fs::path& folder) {
    const std::string name = "SPRUNG", base = (folder / name).string();
    writeLayeredRaftNet(folder, name, 12, 8, 1.0, 1);
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
    header.flags[kalfiles::FlagSystemWithSprings] = 1;
    header.flags[kalfiles::FlagAdditionalSetllement] = 1;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    const Grid grid{12, 8, 1.0};
    kalfiles::SpringFileData springs;
    for (auto [i, j] : {std::pair{0, 0}, {12, 0}, {12, 8}, {0, 8}}) {
        kalfiles::SpringRecord r;
        r.node = grid.node(i, j);
        r.columnType = 1;
        r.vertical = 50000;  // kN/m
        springs.springs.push_back(r);
    }
    springs.columnTypes = {{0, 0}};
    kalfiles::writeSprings(base + ".P35", kalfiles::SupportVariant::Slab, springs);
    std::vector<float> settlement(static_cast<size_t>(13 * 9), 0.0f);
    for (int j = 0; j <= 8; ++j) settlement[static_cast<size_t>(grid.node(0, j) - 1)] = 0.005f;  // 5 mm
    kalfiles::writeNodeValues(base + ".PV1", settlement);
}

// The raft's eight column loads.
kalfiles::SlabLoads columnLoads() {
    kalfiles::SlabLoads loads;
    const float xs[] = {1.5f, 4.5f, 7.5f, 10.5f};
    const float heavy[] = {1100, 1600, 1600, 1100}, light[] = {800, 1200, 1200, 800};
    for (int k = 0; k < 4; ++k) {
        loads.PointLoads.push_back({1, heavy[k], xs[k], 1.5f});
        loads.PointLoads.push_back({1, light[k], xs[k], 6.5f});
    }
    loads.ColumnTypes = {{0.4f, 0.4f}};
    return loads;
}

// A slab at ground level with the options given: method header, net, slab
// properties, soil and loads.
void writeSoilSlab(const std::string& base, const Grid& grid, int method, float thickness,
                   const std::vector<int>& options, const kalfiles::BoringData& soil, const kalfiles::SlabLoads& loads) {
    const kalfiles::FeNetData net = grid.net();
    kalfiles::writeFeNet(base + ".PL6", net);
    kalfiles::MethodHeaderData header;
    header.ISymtery = 1;
    header.MethodNo = method;
    for (int f : options) header.flags[f] = 1;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 25;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 0;
    props.groups = {{thickness, 3.3e7f, 0.2f}};
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(base + ".P21", props);
    kalfiles::writeBoringFile(base + ".BAU", soil);
    kalfiles::writeSlabLoads(base + ".PC1", loads);
}

kalfiles::BoringData halfSpaceSoil(float E, float nu) {
    kalfiles::BoringData soil;
    soil.GroundwaterDepth = 10;
    soil.SettlementReduction = 1;
    soil.LimitDistance = 100;
    soil.SoilModulus = E;
    soil.SoilPoisson = nu;
    return soil;
}

// The raft as a rigid slab on a half-space of 30 MN/m2.
void writeRigidRaft(const fs::path& folder) {
    writeSoilSlab((folder / "RIGID").string(), {24, 16, 0.5}, 19, 0.6f, {}, halfSpaceSoil(30000, 0.3f), columnLoads());
}

// A flexible tank floor 8 m x 8 m under 60 kN/m2 of liquid on a half-space of 20 MN/m2.
void writeFlexibleTank(const fs::path& folder) {
    kalfiles::SlabLoads loads;
    loads.DistLoads = {{60.0f, 0, 0, 8, 8}};
    loads.ColumnTypes = {{0.5f, 0.5f}};  // the data editor's first column type
    writeSoilSlab((folder / "TANK").string(), {16, 16, 0.5}, 20, 0.25f, {}, halfSpaceSoil(20000, 0.3f), loads);
}

// The raft on springs of 20 MN/m3 whose contact law is bounded by an ultimate
// bearing capacity of 250 kN/m2.
void writeNonlinearRaft(const fs::path& folder) {
    kalfiles::BoringData soil;
    soil.GroundwaterDepth = 10;
    soil.SettlementReduction = 1;
    soil.LimitDistance = 100;
    soil.Borings = {boring("B1", 6, 4, {})};
    soil.BoringKs = {20000};
    soil.BoringQult = {250};
    writeSoilSlab((folder / "NONLINEAR").string(), {24, 16, 0.5}, 3, 0.6f, {kalfiles::FlagNonlinearSoil}, soil,
                  columnLoads());
}

// The raft on the half-space with a bored pile of 0.8 m, 12 m long, under each column.
void writePiledRaft(const fs::path& folder) {
    const std::string base = (folder / "PILED").string();
    writeSoilSlab(base, {24, 16, 0.5}, 2, 0.6f, {kalfiles::FlagPiledRaft}, halfSpaceSoil(60000, 0.3f), columnLoads());
    kalfiles::PileData piles;
    piles.SngGP = 25;
    piles.SngEP = 3e7f;
    kalfiles::PileGroup g;
    g.CalculationAccording = 1;
    g.D = 0.8f;
    g.Df = 0.8f;
    g.QSSU = 15;
    g.Pz = "BP80";
    kalfiles::PileLayer l;
    l.L1 = 12;
    l.Tau = 0.05f;
    l.SkinFrictionInput = 2;  // the skin friction given
    g.layers = {l};
    piles.groups = {g};
    const Grid grid{24, 16, 0.5};
    for (int i : {9, 15}) piles.piles.push_back({grid.node(i, 3), 1});
    kalfiles::writePiles(base + ".PIL", piles);
}

// Two rafts 6 m x 4 m, 0.5 m thick, side by side 1 m apart on 20 m of soil of
// 30 MN/m2 (elastic slabs, method 5), each under four columns: a system of
// elastic slabs (".PO2", system method 10) in which each raft settles under the
// other's contact pressures.
void writeSlabSystem(const fs::path& folder) {
    const float loads[2] = {900, 600};
    for (int k = 0; k < 2; ++k) {
        const std::string base = (folder / ("RAFT" + std::to_string(k + 1))).string();
        kalfiles::SlabLoads l;
        for (float x : {1.5f, 4.5f})
            for (float y : {1.0f, 3.0f}) l.PointLoads.push_back({1, loads[k], x, y});
        l.ColumnTypes = {{0.4f, 0.4f}};
        // One boring between the rafts: 20 m of clayey sand over a rigid base.
        kalfiles::BoringData soil = halfSpaceSoil(30000, 0.3f);
        soil.Borings = {boring("B1", 6.5f, 2, {layer(20, 30000, 19, 0.3f, "S")})};
        writeSoilSlab(base, {12, 8, 0.5}, 5, 0.5f, {}, soil, l);
        kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties(base + ".P21", 12 * 8);
        props.Xo = k == 0 ? 0.0f : 7.0f;
        kalfiles::writeSlabProperties(base + ".P21", props);
    }
    kalfiles::SlabListData list;
    list.systemMethod = 10;
    list.slabs = {"RAFT1", "RAFT2"};
    kalfiles::writeSlabList((folder / "SYSTEM.PO2").string(), list);
    kalfiles::writeProjectDescription((folder / "SYSTEM.AUF").string(),
                                      {"مثال SYSTEM", plat::longDateText(2026, 1, 1), ""});
}

}  // namespace

namespace examples {

void writeRaft(const fs::path& folder) { write(raft(folder)); }

void writeSlabFloor(const fs::path& folder, const std::string& name, int nx, int ny, double h) {
    write(slabFloor(folder, name, nx, ny, h));
}

void writeLayeredRaft(const fs::path& folder, const std::string& name, int nx, int ny, double h, int method) {
    writeLayeredRaftNet(folder, name, nx, ny, h, method);
}

void writeSubgradeRaft(const fs::path& folder, const std::string& name, double side, int n, double thickness,
                       double ks, double load, int method) {
    const std::string base = (folder / name).string();
    kalfiles::BoringData soil;
    soil.GroundwaterDepth = 10;
    soil.SettlementReduction = 1;
    soil.LimitDistance = 100;
    soil.Borings = {boring("B1", float(side / 2), float(side / 2), {})};
    soil.BoringKs = {float(ks)};
    kalfiles::SlabLoads loads;
    // One area load on each quarter of the raft.
    const float h = float(side / 2);
    for (float x : {0.0f, h})
        for (float y : {0.0f, h}) loads.DistLoads.push_back({float(load), x, y, x + h, y + h});
    loads.ColumnTypes = {{0.5f, 0.5f}};
    writeSoilSlab(base, {n, n, side / n}, method, float(thickness), {}, soil, loads);
    finishProject(base + ".PO1");
}

void writePiledRaftGrid(const fs::path& folder, const std::string& name, double side, int elements, double thickness,
                        int columns, double load, double diameter, double length, double soilModulus) {
    const std::string base = (folder / name).string();
    const double h = side / elements, spacing = side / columns;
    kalfiles::SlabLoads loads;
    std::vector<int> nodes;
    const Grid grid{elements, elements, h};
    for (int j = 0; j < columns; ++j)
        for (int i = 0; i < columns; ++i) {
            const double x = (i + 0.5) * spacing, y = (j + 0.5) * spacing;
            loads.PointLoads.push_back({1, float(load), float(x), float(y)});
            nodes.push_back(grid.node(int(std::lround(x / h)), int(std::lround(y / h))));
        }
    loads.ColumnTypes = {{0.4f, 0.4f}};
    writeSoilSlab(base, grid, 2, float(thickness), {kalfiles::FlagPiledRaft}, halfSpaceSoil(float(soilModulus), 0.3f),
                  loads);
    kalfiles::PileData piles;
    piles.SngGP = 25;
    piles.SngEP = 3e7f;
    kalfiles::PileGroup g;
    g.CalculationAccording = 1;
    g.D = float(diameter);
    g.Df = float(diameter);
    g.QSSU = 15;
    g.Pz = "BP" + std::to_string(int(std::lround(diameter * 100)));
    kalfiles::PileLayer l;
    l.L1 = float(length);
    l.Tau = 0.05f;
    l.SkinFrictionInput = 2;  // the skin friction given
    g.layers = {l};
    piles.groups = {g};
    for (int n : nodes) piles.piles.push_back({n, 1});
    kalfiles::writePiles(base + ".PIL", piles);
    finishProject(base + ".PO1");
}

void writeAll(const fs::path& root) {
    fs::create_directories(root / "raft");
    fs::create_directories(root / "slab_floor");
    writeRaft(root / "raft");
    writeSlabFloor(root / "slab_floor", "FLOOR", 24, 16, 0.25);
    fs::create_directories(root / "layered_raft");
    writeLayeredRaft(root / "layered_raft", "LAYERED", 24, 16, 0.5);
    fs::create_directories(root / "plane_frame");
    plane_examples::writePlaneFrame(root / "plane_frame");
    fs::create_directories(root / "wall_plate");
    plane_examples::writeWallPlate(root / "wall_plate");
    for (const char* d : {"iterated_raft", "rigid_raft", "flexible_tank", "nonlinear_raft", "piled_raft"})
        fs::create_directories(root / d);
    writeLayeredRaft(root / "iterated_raft", "ITERATED", 24, 16, 0.5, 6);
    writeRigidRaft(root / "rigid_raft");
    writeFlexibleTank(root / "flexible_tank");
    writeNonlinearRaft(root / "nonlinear_raft");
    writePiledRaft(root / "piled_raft");
    fs::create_directories(root / "slab_system");
    writeSlabSystem(root / "slab_system");
    fs::create_directories(root / "sprung_raft");
    writeSprungRaft(root / "sprung_raft");
    for (const auto& folder : fs::directory_iterator(root)) {
        if (!folder.is_directory()) continue;
        for (const auto& f : fs::directory_iterator(folder.path()))
            if (f.path().extension() == ".PO1") finishProject(f.path());
    }
}

}  // namespace examples

