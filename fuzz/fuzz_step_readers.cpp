// The readers the solver steps call by file name in the data folder: plain
// vectors, square matrices (whole and row by row), restraints ".P33", nodal
// areas ".PC6", node order ".PL3", band files ".PF1" and the neighbour list
// ".PP1". The first byte chooses the reader.
#include <vector>

#include "fuzz_support.h"
#include "platform/core/interaction.h"
#include "solver/core/file_helpers.h"
#include "solver/core/node_order.h"
#include "solver/core/solver_state.h"
#include "solver/matrices/matrix_io.h"
#include "solver/soilkernel/soil_kernel_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plat::ScriptedInteraction ui{plat::ScriptedInteraction::Mode::Batch};
    static plat::ScopedInteraction scope{ui};
    if (size < 1) return 0;
    ui.clear();
    solverProject().DataDir = fuzz::folder();
    const int reader = data[0] % 9;
    static const char* const ext[] = {".PL4", ".PG1", ".PD1", ".PE1", ".P33", ".PC6", ".PL3", ".PF1", ".PP1"};
    fuzz::inputFile(std::string("S") + ext[reader], data + 1, size - 1);
    VORNA_FUZZ_GUARD({
        int32_t n = 0;
        Vector1 v, x, y;
        Matrix1 m;
        std::vector<int32_t> ns;
        std::vector<std::string> names;
        matrices::BandSystem band;
        switch (reader) {
            case 0: GLOBAL::ReadVector("S.PL4", n, v, kNoWindow, nullptr, true); break;
            case 1: n = 300; GLOBAL::ReadVector("S.PG1", n, v, kNoWindow, nullptr, false); break;
            case 2: GLOBAL::ReadSquareMatrix("S.PD1", n, m, kNoWindow, nullptr); break;
            case 3: v.assign(100, 1.0); GLOBAL::ReadMatrixTimesVector("S.PE1", x, v, kNoWindow, nullptr, false); break;
            case 4: GLOBAL::ReadNodalPointLoads("S", n, ns, v, kNoWindow, nullptr); break;
            case 5: GLOBAL::ReadNodalAreas("S", 50, v, x, y, kNoWindow, nullptr); break;
            case 6: BasBW_Optimization::ReadIntegerVector("S.PL3", 100, ns, kNoWindow, nullptr); break;
            case 7: matrices::readBandFile("S.PF1", band, kNoWindow, nullptr, false); break;
            default: BasFlexibilityMatrix::ReadNeighbourProjects("S", n, names, kNoWindow, nullptr); break;
        }
    });
    GLOBAL::dataFile(1).abandon();
    return 0;
}
