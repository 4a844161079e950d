#include "examples/generator/plane_examples.h"

#include <string>
#include <vector>

#include "examples/generator/grid_net.h"
#include "files/codecs/beam_files.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "files/codecs/support_files.h"
#include "files/loads/frame_loads.h"

namespace plane_examples {
namespace {

using Net = grid_net::GridNet;

kalfiles::MethodHeaderData header(int method) {
    kalfiles::MethodHeaderData h;
    h.ISymtery = 1;
    h.MethodNo = method;
    h.flags[kalfiles::FlagSupportsBoundaryConditions] = 1;
    return h;
}

}  // namespace

// Portal frame: columns 4 m high, beam 6 m long, bases fixed; a horizontal
// load of 20 kN at the top of the left column and 15 kN/m on the beam.
void writePlaneFrame(const std::filesystem::path& folder) {
    const std::string base = (folder / "FRAME").string();
    const Net net{6, 4, 1, 1};
    kalfiles::writeFeNet(base + ".PL6", net.net());
    kalfiles::writeMethodHeader(base + ".PO1", header(21));

    // Concrete columns 0.3 m x 0.5 m and beam 0.3 m x 0.6 m (E = 30 000 MN/m2).
    kalfiles::BeamFileData beams;
    const int bl = net.node(0, 0), tl = net.node(0, 4), tr = net.node(6, 4), br = net.node(6, 0);
    beams.beams = {{1, bl, tl}, {2, tl, tr}, {1, br, tr}};
    const float E = 3e7f, G = 1.25e7f;
    beams.groups = {{E, G, 0.3f * 0.5f * 0.5f * 0.5f / 12, 0, 0, 0.5f, 0.3f},
                    {E, G, 0.3f * 0.6f * 0.6f * 0.6f / 12, 0, 0, 0.6f, 0.3f}};
    beams.rectangular = true;
    kalfiles::writeBeams(base + ".GL1", beams);

    kalfiles::BeamElementFileData members;
    for (int j = 0; j < 4; ++j) members.elements.push_back({net.node(0, j), net.node(0, j + 1), 0, 1});
    for (int i = 0; i < 6; ++i) members.elements.push_back({net.node(i, 4), net.node(i + 1, 4), 0, 2});
    for (int j = 0; j < 4; ++j) members.elements.push_back({net.node(6, j), net.node(6, j + 1), 0, 1});
    members.groups = beams.groups;
    members.beams = {{1, 4}, {2, 6}, {3, 4}};
    kalfiles::writeBeamElements(base + ".GL2", members);

    kalfiles::FrameLoads loads;
    kalfiles::NodalLoad wind;
    wind.NodalLoadNode = static_cast<int16_t>(tl);
    wind.NodalForceH = 20;
    loads.NodalLoads = {wind};
    loads.MemberLoads = {{2, 2, 15}};  // ice load type: 15 kN/m downward on the beam
    kalfiles::writeFrameLoads(base + ".PCF", loads);

    kalfiles::SupportFileData supports;
    for (int node : {bl, br}) {
        kalfiles::SupportRecord s;
        s.node = node;
        s.u = s.w = s.theta = "0";
        supports.supports.push_back(s);
    }
    kalfiles::writeSupports(base + ".P61", kalfiles::SupportVariant::Frame, supports);
}

// Deep wall 6 m x 3 m, 0.25 m thick, pinned at its lower left corner and on a
// roller at its lower right corner; 40 kN downward at each top node.
void writeWallPlate(const std::filesystem::path& folder) {
    const std::string base = (folder / "WALL").string();
    const Net net{12, 6, 0.5f, 0.5f};
    const kalfiles::FeNetData data = net.net();
    kalfiles::writeFeNet(base + ".PL6", data);
    kalfiles::writeMethodHeader(base + ".PO1", header(22));

    kalfiles::SlabPropertiesData props;
    props.StrTypeOfFoundationDepth = "N";
    props.groups = {{0.25f, 3e7f, 0.2f}};  // thickness, E [kN/m2], nu
    props.elementGroup.assign(data.elements.size(), 1);
    kalfiles::writeSlabProperties(base + ".P21", props);

    kalfiles::FrameLoads loads;
    for (int i = 0; i <= net.nx; ++i) {
        kalfiles::NodalLoad l;
        l.NodalLoadNode = static_cast<int16_t>(net.node(i, net.ny));
        l.NodalForceV = 40;  // positive downward
        loads.NodalLoads.push_back(l);
    }
    kalfiles::writeWallLoads(base + ".PCW", loads);

    kalfiles::SupportFileData supports;
    kalfiles::SupportRecord pin;
    pin.node = net.node(0, 0);
    pin.u = pin.w = "0";
    kalfiles::SupportRecord roller;
    roller.node = net.node(net.nx, 0);
    roller.u = "F";
    roller.w = "0";
    supports.supports = {pin, roller};
    kalfiles::writeSupports(base + ".P71", kalfiles::SupportVariant::Wall, supports);
}

}  // namespace plane_examples
