#pragma once
// The wizard's slab of the kind given (dimensions in m, element grid h x h)
// generated into the mesh work data, as the data editor's wizard makes it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/services/vorna_enums.h"
#include "common/core/kalder_enums.h"
#include "mesh/core/bas_delaunay.h"
#include "mesh/core/mesh_types.h"

inline vmesh::MeshWorkArrays& generateWizardSlab(UserBottomType kind, MeshGenerationTypes type, float dim1, float dim2,
                                                 float h, int32_t circleDivisions = 0) {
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
    const auto lines = [h](float length, int32_t& n, std::vector<float>& e) {
        n = static_cast<int32_t>(std::lround(length / h));
        e.assign(1, 0.0f);
        for (int32_t i = 0; i <= n; ++i) e.push_back(static_cast<float>(i) * h);
        e.push_back(0.0f);
    };
    lines(dim1, w.NxElement, w.XElement);
    lines(dim2, w.NyElement, w.YElement);
    w.MeshGenerationType = type;
    vmesh::BasGlobal::GenerateRegularSlab();
    return w;
}
