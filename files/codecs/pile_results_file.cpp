/*
 * Stores what the piled-raft analysis found for each pile, as bare numbers in a fixed order. The
 * files hold no count, so the caller must bring the same number of piles that was written.
 */
#include "files/codecs/pile_results_file.h"

#include "files/codecs/codec_io.h"

namespace kalfiles {

std::vector<PileResult> readPileResults(const std::string& path, int32_t nPile) {
    std::vector<PileResult> piles;
    withFilePath(path, [&] {
        // Seven values per pile, five in the first block and two in the second. The count is held
        // against the file size before the vector is sized by it.
        checkTextCount(nPile, 7, fileSizeOf(path), path, "عدد الخوازيق");
        plat::TextFileReader in(path);
        piles.resize(static_cast<size_t>(nPile));
        for (PileResult& p : piles) {
            p.headForce = in.inputDouble();
            p.toeSettlement = in.inputDouble();
            p.headSettlement = in.inputDouble();
            p.baseForce = in.inputDouble();
            p.skinForce = in.inputDouble();
        }
        for (PileResult& p : piles) {
            p.elasticShortening = in.inputDouble();
            p.curveSettlement = in.inputDouble();
        }
    });
    return piles;
}

void writePileResults(const std::string& path, const std::vector<PileResult>& piles) {
    plat::TextFileWriter out(path);
    for (const PileResult& p : piles)
        for (double v : {p.headForce, p.toeSettlement, p.headSettlement, p.baseForce, p.skinForce})
            out.writeDouble(v).endLine();
    // A separate loop keeps the two blocks apart, as the reader expects; one loop with all seven
    // values would mix them up.
    for (const PileResult& p : piles)
        for (double v : {p.elasticShortening, p.curveSettlement}) out.writeDouble(v).endLine();
    out.commit();
}

std::vector<double> readPileModuli(const std::string& path, int32_t nPile) {
    std::vector<double> v;
    withFilePath(path, [&] {
        checkTextCount(nPile, 1, fileSizeOf(path), path, "عدد الخوازيق");
        plat::TextFileReader in(path);
        // The size set here decides how many lines are read, one for each pile.
        v.resize(static_cast<size_t>(nPile));
        for (double& x : v) x = in.inputDouble();
    });
    return v;
}

void writePileModuli(const std::string& path, const std::vector<double>& moduli) {
    plat::TextFileWriter out(path);
    for (double v : moduli) out.writeDouble(v).endLine();
    out.commit();
}

}  // namespace kalfiles
