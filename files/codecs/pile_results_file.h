#pragma once
// Pile results of the nonlinear piled-raft analysis (sequential text, one
// Double per line, no count line):
// ".PEI": per pile five values (head force, toe settlement, head settlement,
//         base force, skin force), then per pile two values (elastic
//         shortening, settlement of the pile's own line); kN and m.
// ".FP5": one value per pile, the pile's secant stiffness as a modulus of
//         subgrade reaction of its node (kN/m3).
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct PileResult {
    double headForce = 0, toeSettlement = 0, headSettlement = 0;
    double baseForce = 0, skinForce = 0;
    double elasticShortening = 0, curveSettlement = 0;
    bool operator==(const PileResult&) const = default;
};

// nPile records. A file too short for them is VbError kErrDamagedFile, a value
// that is not a number the reader's VbError; both name the file.
std::vector<PileResult> readPileResults(const std::string& path, int32_t nPile);
void writePileResults(const std::string& path, const std::vector<PileResult>& piles);

std::vector<double> readPileModuli(const std::string& path, int32_t nPile);
void writePileModuli(const std::string& path, const std::vector<double>& moduli);

}  // namespace kalfiles
