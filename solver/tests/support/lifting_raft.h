/*
 * Writes the project files of one small raft, all with the base name WINKLER, into a folder the
 * caller names, and returns the path of the PO1 file. One net feeds both the net file and the slab
 * properties, so the element count agrees between them. The other files are filled from constants
 * and do not depend on each other.
 */
#pragma once
// A raft whose corner lifts off soil that carries no tension, written through
// the project file codecs.
#include <filesystem>

#include "examples/generator/grid_net.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/loads/slab_loads.h"

namespace solvertest {

// 10 x 10 m, 0.5 m thick, ks 20 000 kN/m3 (method 3) on a 10 x 10 net, under
// 3 000 kN at (3, 4) and 1 000 kN at (7.5, 6).
inline std::filesystem::path writeRaft(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const kalfiles::FeNetData net = grid_net::GridNet(10, 10, 1.0, 1.0).net();
    kalfiles::writeFeNet((folder / "WINKLER.PL6").string(), net);
    kalfiles::MethodHeaderData header;
    header.MethodNo = 3;
    kalfiles::writeMethodHeader((folder / "WINKLER.PO1").string(), header);
    kalfiles::SlabPropertiesData props;
    props.SlabUnitWeight = 0;
    props.StrTypeOfFoundationDepth = "N";
    props.depth = 0;
    props.groups = {{0.5f, 3e7f, 0.2f}};
    // One group number for each element of the net written above; they all point at the single
    // entry of groups.
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties((folder / "WINKLER.P21").string(), props);
    kalfiles::BoringData boring;
    boring.GroundwaterDepth = 50;
    boring.SettlementReduction = 1;
    boring.LimitDistance = 100;
    boring.CiiOption = 1;
    boring.CijOption = 1;
    kalfiles::Boring b;
    b.BoringX = 5;
    b.BoringY = 5;
    kalfiles::BoringLayer layer;
    layer.LayerDepth = 10;
    layer.LayerModulus1 = 2e4f;
    layer.LayerModulus2 = 6e4f;
    layer.LayerUnitWeight = 18;
    layer.LayerPoisson = 0.3f;
    layer.LayerDefinition = 1;
    b.Layers = {layer};
    boring.Borings = {b};
    // One modulus for the one boring above, so the two lists keep the same length.
    boring.BoringKs = {20000};
    kalfiles::writeBoringFile((folder / "WINKLER.BAU").string(), boring);
    kalfiles::SlabLoads loads;
    // With no slab weight these are the whole load: 4000 kN acting at x = (3000*3 + 1000*7.5)/4000
    // = 4.125 and y = 4.5, off the centre (5, 5).
    loads.PointLoads = {{1, 3000.f, 3.f, 4.f}, {1, 1000.f, 7.5f, 6.f}};
    kalfiles::writeSlabLoads((folder / "WINKLER.PC1").string(), loads);
    return folder / "WINKLER.PO1";
}

}  // namespace solvertest
