#pragma once
// The wizard's nets of a rectangular slab written into a project, and the
// values of a result file by the places of the nodes.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "analysis/services/vorna_class.h"
#include "analysis/services/vorna_enums.h"
#include "common/core/kalder_enums.h"
#include "files/boring/boring_file.h"
#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"
#include "files/codecs/slab_properties_file.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_types.h"

namespace solvertest {

// The numbers of a text file in their order.
inline std::vector<double> numbers(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// The wizard's slab of the kind given (dimensions in m, element grid h x h,
// or h x hy) generated into the mesh work data, as the data editor's wizard makes it.
inline vmesh::MeshWorkArrays& generateWizardSlab(UserBottomType kind, MeshGenerationTypes type, float dim1, float dim2,
                                                 float h, int32_t circleDivisions = 0, float hy = 0) {
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    w.ActiveWait = nullptr;
    w.WizardSlabKind = enumValue(kind);
    w.WizardSlabDim1 = dim1;
    w.WizardSlabDim2 = dim2;
    if (circleDivisions > 0) w.NCircleDivision = circleDivisions;
    w.NLineBoundary = 0;
    w.NPointBoundary = 0;
    w.lineBoundary1.assign(1, {});
    w.lineBoundary2.assign(1, {});
    w.PointBoundary.assign(1, {});
    const auto lines = [](float length, float h, int32_t& n, std::vector<float>& e) {
        n = static_cast<int32_t>(std::lround(length / h));
        e.assign(1, 0.0f);
        for (int32_t i = 0; i <= n; ++i) e.push_back(static_cast<float>(i) * h);
        e.push_back(0.0f);
    };
    lines(dim1, h, w.NxElement, w.XElement);
    lines(dim2, hy > 0 ? hy : h, w.NyElement, w.YElement);
    w.MeshGenerationType = type;
    vmesh::BasGlobal::GenerateRegularSlab();
    return w;
}

// The wizard's net of cells h x hy (hy 0: h x h; or the generator's triangles
// of size h) on the rectangular slab L x B, written as the project's net,
// every element in group 1. The slab may be of another kind (a circle of
// diameter L in rings of circleDivisions).
inline void useWizardNet(const std::string& base, MeshGenerationTypes type, float L, float B, float h, float hy = 0,
                         UserBottomType kind = UserBottomType::RectangularSlab, int32_t circleDivisions = 0) {
    vmesh::MeshWorkArrays& w = vmesh::MeshWork();
    // The generator's triangles: the largest circumradius that of a right
    // triangle of sides h, angles of 25 degrees and more.
    w.MinAngle = 25;
    w.CircumRadius = h * 0.7071f;
    w.MinCircumRadius = h / 10;
    w.SmoothMeshFlag = w.BoundaryFrontPointFlag = false;
    generateWizardSlab(kind, type, L, B, h, circleDivisions, hy);
    kalfiles::FeNetData net;
    for (int32_t k = 1; k <= w.Nk; ++k) net.nodes.push_back({w.XGriD[k], w.YGriD[k]});
    for (int32_t e = 1; e <= w.NE; ++e) net.elements.push_back(w.FElement[e]);
    kalfiles::writeFeNet(base + ".PL6", net);
    kalfiles::SlabPropertiesData props = kalfiles::readSlabProperties(base + ".P21", 0);
    props.elementGroup.assign(net.elements.size(), 1);
    kalfiles::writeSlabProperties(base + ".P21", props);
}

// The project calculated by the subgrade modulus method (3) on one boring of
// modulus ks (kN/m3) at (x, y).
inline void useSubgradeModulus(const std::string& base, float ks, float x, float y) {
    kalfiles::MethodHeaderData header = kalfiles::readMethodHeader(base + ".PO1");
    header.MethodNo = 3;
    kalfiles::writeMethodHeader(base + ".PO1", header);
    kalfiles::BoringData soil = kalfiles::readBoringFile(base + ".BAU").Data;
    kalfiles::Boring b;
    b.BoringName = "B1";
    b.BoringX = x;
    b.BoringY = y;
    soil.Borings = {b};
    soil.BoringKs = {ks};
    kalfiles::writeBoringFile(base + ".BAU", soil);
}

// A node's value by its place (rounded to mm).
using Field = std::map<std::pair<long, long>, double>;
inline Field byPlace(const kalfiles::FeNetData& net, const std::vector<double>& v) {
    Field f;
    for (size_t k = 0; k < net.nodes.size() && k < v.size(); ++k)
        f[{std::lround(net.nodes[k].X * 1000), std::lround(net.nodes[k].Y * 1000)}] = v[k];
    return f;
}

}  // namespace solvertest
