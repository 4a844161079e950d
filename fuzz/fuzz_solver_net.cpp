// The solver net file ".PL9", whole and nodes only.
#include "fuzz_support.h"
#include "platform/core/text_file.h"
#include "solver/core/solver_net_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte is an option, not file content; a one-byte input gives an empty file.
    const std::string path = fuzz::inputFile("N.PL9", data + 1, size - 1);
    // Only the lowest bit counts: 3 reads nodes only, 2 the whole net.
    VORNA_FUZZ_GUARD({
        plat::TextFileReader in(path);
        solvernet::SolverNetReadOptions o;
        o.nodesOnly = (data[0] & 1) != 0;
        solvernet::readSolverNetRecords(in, path, o);
    });
    return 0;
}
