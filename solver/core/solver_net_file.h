#pragma once
// The solver net file ".PL9": Nk, x y per node (Singles), NE, per element its
// corner count and corner nodes, then the element group of each element.
// Arrays are indexed from 1; entry 0 is unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class TextFileReader;
class TextFileWriter;
}  // namespace plat

namespace solvernet {

struct SolverNetRecords {
    int32_t Nk = 0;
    std::vector<double> XGriD, YGriD;                // 1..Nk
    int32_t NE = 0;
    std::vector<int32_t> I_ElementType;              // 1..NE: corner count
    std::vector<std::array<int32_t, 5>> I_Corner;    // 1..NE, corners 1..4
    std::vector<int32_t> ElementGroup;               // 1..NE
};

struct SolverNetReadOptions {
    bool nodesOnly = false;  // stop after the node part
    int minCorners = 3;      // corner counts minCorners..4 are accepted (the writer gives 3 or 4)
};

// Reads the file from its start. A count the file cannot hold, a corner count
// out of range or a corner outside the net is plat::VbError kErrDamagedFile
// naming path.
SolverNetRecords readSolverNetRecords(plat::TextFileReader& in, const std::string& path,
                                      const SolverNetReadOptions& options = {});

void writeSolverNetRecords(plat::TextFileWriter& out, const SolverNetRecords& net);

}  // namespace solvernet
