// The mesh input ".PL8" as the data editor reads it, then the grid-based
// generation of the net from it (types 0 to 4, from the file). A refused
// input is a MeshInputError; a hang or a huge allocation is a finding.
#include <algorithm>

#include "files/codecs/fe_net_file.h"
#include "fuzz_support.h"
#include "mesh/core/grid_based.h"
#include "mesh/core/mesh_types.h"
#include "platform/core/interaction.h"

using namespace vmesh;

namespace {

ArcDataType toArc(const kalfiles::MeshSegment& s) { return {s.Pt1, s.Pt2, s.ArcType, s.Center, s.ReverseDirection}; }

// The library's work arrays (entries from 1) of the input, as the data editor fills them.
void fill(const kalfiles::MeshInputData& m) {
    MeshWorkArrays& w = MeshWork();
    w = MeshWorkArrays{};
    w.NBorderPoint = static_cast<int32_t>(m.border.size());
    w.BorderSegment.assign(1, {});
    for (const auto& s : m.border) w.BorderSegment.push_back(toArc(s));
    auto raster = [](const std::vector<float>& lines, int32_t& n, std::vector<float>& out) {
        n = std::max<int32_t>(0, static_cast<int32_t>(lines.size()) - 1);
        out.assign(static_cast<size_t>(n) + 2, 0.0f);
        for (size_t i = 0; i < lines.size(); ++i) out[i + 1] = lines[i];
    };
    raster(m.xElement, w.NxElement, w.XElement);
    raster(m.yElement, w.NyElement, w.YElement);
    w.NE_Opening = static_cast<int32_t>(m.openings.size());
    w.OpeningNBorderPoint.assign(1, 0);
    size_t most = 0;
    for (const auto& o : m.openings) most = std::max(most, o.size());
    w.OpeningSegment.assign(1, std::vector<ArcDataType>(most + 1));
    for (const auto& o : m.openings) {
        w.OpeningNBorderPoint.push_back(static_cast<int32_t>(o.size()));
        std::vector<ArcDataType> segs(most + 1);
        for (size_t j = 0; j < o.size(); ++j) segs[j + 1] = toArc(o[j]);
        w.OpeningSegment.push_back(std::move(segs));
    }
    w.NLineBoundary = static_cast<int32_t>(m.lines.size());
    w.lineBoundary1.assign(1, {}), w.lineBoundary2.assign(1, {});
    for (const auto& l : m.lines) w.lineBoundary1.push_back(l.start), w.lineBoundary2.push_back(l.end);
    w.NPointBoundary = static_cast<int32_t>(m.points.size());
    w.PointBoundary.assign(1, {});
    for (const auto& p : m.points) w.PointBoundary.push_back(p);
    const int32_t type = m.meshGenerationType >= 0 && m.meshGenerationType <= 4 ? m.meshGenerationType : 0;
    w.MeshGenerationType = static_cast<MeshGenerationTypes>(type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    static plat::ScopedInteraction scope{ui};
    ui.clear();
    const std::string path = fuzz::inputFile("M.PL8", data, size);
    kalfiles::MeshInputData input;
    VORNA_FUZZ_GUARD(input = kalfiles::readMeshInput(path); kalfiles::applyDefaultRaster(input));
    if (input.border.empty()) return 0;
    fill(input);
    try {
        BasGridBased::GenerateGridBasedMesh();
    } catch (const MeshInputError&) {
    }
    return 0;
}
