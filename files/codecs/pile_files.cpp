/*
 * Reads, checks and writes the pile data of a project, and the plain lists of one value per node.
 * Piles refer to their node and their pile type by numbers counted from 1, while the vectors count
 * from 0. Reading ends with checks on values that no pile can have, and with a node count also on
 * the references into the net and the type list. The stricter checkPileTypesInUse is a separate
 * step for the caller before piles are calculated, since data still being entered may hold zeros
 * that a calculation cannot use.
 */
#include "files/codecs/pile_files.h"
#include "files/codecs/value_ranges.h"
#include "files/codecs/value_refusal.h"

#include "files/codecs/codec_io.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace kalfiles {

namespace {

// Unit weights, moduli and lengths beyond these are no pile's [kN/m3, kN/m2, m].
using ranges::kPileLength;
using ranges::kPileModulus;
using ranges::kUnitWeight;

using refusal::valueText;

using refusal::refuse;

// g is the index from 0; the text shows it from 1 together with the description, so index 2
// appears as type 3.
std::string pileTypeText(size_t g, const PileGroup& t) {
    return "نوع الخازوق " + std::to_string(g + 1) + " '" + t.Pz + "': ";
}

// The values no pile can have: the material's unit weight and modulus below 0,
// diameters and layer thicknesses below 0 or not finite; with the net's node
// count also piles on no node of the net or of no pile type.
void checkPileValues(const std::string& path, const PileData& d, int32_t nodeCount) {
    if (!kUnitWeight.holds(d.SngGP))
        refuse(path, "الوزن النوعي لمادة الخوازيق " + valueText(d.SngGP) + " يجب أن يكون " +
                         kUnitWeight.text(1, "ك.ن/م3"));
    // without piles the material may not be given yet (0)
    if (!kPileModulus.holds(d.SngEP) && !(d.piles.empty() && d.SngEP == 0))
        refuse(path, "معامل مرونة مادة الخوازيق " + valueText(d.SngEP) + " يجب أن يكون " +
                         kPileModulus.text(1, "ك.ن/م2"));
    // one pile a node: a second one would stand on the node's one spring twice
    std::map<int32_t, size_t> onNode;
    // The map keeps the first pile of each node, since emplace does not replace an entry. If piles
    // 1 and 3 both stand on node 7, pile 3 is refused and pile 1 is named as the one already
    // there. This needs no net and runs for every node count.
    for (size_t k = 0; k < d.piles.size(); ++k) {
        const auto [at, added] = onNode.emplace(d.piles[k].node, k);
        if (!added)
            refuse(path, "الخازوق " + std::to_string(k + 1) + ": العقدة " + std::to_string(d.piles[k].node) +
                             " عليها الخازوق " + std::to_string(at->second + 1) + " أيضا، وللعقدة خازوق واحد");
    }
    // Without a net, nodeCount is 0 and the whole loop is skipped, the test of the type number
    // included. Code that uses a pile's group after such a read has to test it first, as
    // checkPileTypesInUse does.
    for (size_t k = 0; k < d.piles.size() && nodeCount > 0; ++k) {
        const PileEntry& p = d.piles[k];
        const std::string pile = "الخازوق " + std::to_string(k + 1) + ": ";
        if (p.node < 1 || p.node > nodeCount)
            refuse(path, pile + "العقدة " + std::to_string(p.node) + " ليست في الشبكة (عدد العقد " +
                             std::to_string(nodeCount) + ")");
        if (p.group < 1 || p.group > static_cast<int32_t>(d.groups.size()))
            refuse(path, pile + "نوع الخازوق " + std::to_string(p.group) + " غير موجود (عدد أنواع الخوازيق " +
                             std::to_string(d.groups.size()) + ")");
    }
    // All types are checked here, also those that no pile uses.
    for (size_t g = 0; g < d.groups.size(); ++g) {
        const PileGroup& t = d.groups[g];
        const std::string type = pileTypeText(g, t);
        if (!kPileLength.holds(t.D))
            refuse(path, type + "قطر الخازوق " + valueText(t.D) + " ليس قطرا صالحا");
        if (!kPileLength.holds(t.Df))
            refuse(path, type + "قطر قاعدة الخازوق " + valueText(t.Df) + " ليس قطرا صالحا");
        for (size_t l = 0; l < t.layers.size(); ++l)
            if (!kPileLength.holds(t.layers[l].L1))
                refuse(path, type + "الطبقة " + std::to_string(l + 1) + ": السمك " + valueText(t.layers[l].L1) +
                                 " م ليس سمكا صالحا");
        // These values have no range test here, only the demand to be finite, so negative ones
        // pass.
        for (float v : {t.QSSU, t.CUU, t.SIG, t.SIG1, t.SIGGR, t.PileStiffness})
            if (!std::isfinite(v)) refuse(path, type + "قيمة ليست عددا");
        for (const PileLayer& l : t.layers)
            for (float v : {l.Qss, l.Cu, l.Tau})
                if (!std::isfinite(v)) refuse(path, type + "قيمة طبقة ليست عددا");
    }
}

}  // namespace

// Looks only at types that a pile refers to: an unused type may stay incomplete, and without piles
// nothing is refused.
void checkPileTypesInUse(const std::string& path, const PileData& d) {
    // Written as !(x > 0) and not x <= 0, so that NaN is refused as well; the tests on diameters
    // and length below do the same.
    if (!d.piles.empty() && !(d.SngEP > 0))
        refuse(path, "معامل مرونة مادة الخوازيق " + valueText(d.SngEP) + " يجب أن يكون أكبر من صفر");
    for (size_t k = 0; k < d.piles.size(); ++k) {
        // The number must be proved to lie in 1 to groups.size() before g - 1 serves as an index,
        // because data read without a node count have not been tested for it.
        const int32_t g = d.piles[k].group;
        if (g < 1 || g > static_cast<int32_t>(d.groups.size()))
            refuse(path, "الخازوق " + std::to_string(k + 1) + ": نوع الخازوق " + std::to_string(g) +
                             " غير موجود (عدد أنواع الخوازيق " + std::to_string(d.groups.size()) + ")");
        const PileGroup& t = d.groups[static_cast<size_t>(g - 1)];
        const std::string type = pileTypeText(static_cast<size_t>(g - 1), t);
        if (t.CalculationAccording != 1 && t.CalculationAccording != 2)
            refuse(path, type + "طريقة الحساب " + std::to_string(t.CalculationAccording) + " يجب أن تكون 1 أو 2");
        if (!(t.D > 0)) refuse(path, type + "قطر الخازوق " + valueText(t.D) + " يجب أن يكون أكبر من صفر");
        if (!(t.Df > 0)) refuse(path, type + "قطر قاعدة الخازوق " + valueText(t.Df) + " يجب أن يكون أكبر من صفر");
        // Only the sum has to be above 0. Layers of 0, 4 and 6 m make a valid pile of 10 m, while
        // a type without layers has length 0 and is refused.
        double length = 0;
        for (const PileLayer& l : t.layers) length += l.L1;
        if (!(length > 0)) refuse(path, type + "طول الخازوق " + valueText(length) + " م يجب أن يكون أكبر من صفر");
    }
}

PileData readPiles(const std::string& path, int32_t nodeCount) {
    PileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        // The 2 is the number of lines a pile takes in the file: node and type.
        const int32_t nPile = inputCount(in, 2, size, "عدد الخوازيق");
        d.SngGP = in.inputSingle();
        d.SngEP = in.inputSingle();
        // A type takes 11 lines in its first block: layer count, calculation kind, seven numbers,
        // description and stiffness.
        const int32_t nGroup = inputCount(in, 11, size, "عدد أنواع الخوازيق");
        d.piles.resize(nPile);
        for (auto& p : d.piles) {
            p.node = in.inputLong();
            p.group = in.inputLong();
        }
        d.groups.resize(nGroup);
        // The layers do not follow their type but stand after all types, so the counts are kept
        // until the second pass. Types with 2 and 3 layers give 22 lines of types, then 5 layers
        // of 5 lines each.
        std::vector<int32_t> layerCounts(nGroup);
        for (int32_t g = 0; g < nGroup; ++g) {
            auto& grp = d.groups[g];
            layerCounts[g] = inputCount(in, 5, size, "عدد طبقات نوع الخازوق");
            grp.CalculationAccording = in.inputInteger();
            grp.D = in.inputSingle();
            grp.Df = in.inputSingle();
            grp.QSSU = in.inputSingle();
            grp.CUU = in.inputSingle();
            grp.SIG = in.inputSingle();
            grp.SIG1 = in.inputSingle();
            grp.SIGGR = in.inputSingle();
            // Read as a whole line, so a comma in the description does not split it.
            grp.Pz = in.lineInput();
            grp.PileStiffness = in.inputSingle();
        }
        for (int32_t g = 0; g < nGroup; ++g) {
            auto& layers = d.groups[g].layers;
            layers.resize(layerCounts[g]);
            for (auto& l : layers) {
                l.L1 = in.inputSingle();
                l.Qss = in.inputSingle();
                l.Cu = in.inputSingle();
                l.Tau = in.inputSingle();
                l.SkinFrictionInput = in.inputInteger();
            }
        }
        // Runs last because the checks on piles need the number of types, which follows the pile
        // count in the file.
        checkPileValues(path, d, nodeCount);
    });
    return d;
}

// The order of the lines has to match readPiles exactly, as the file carries no labels. A line
// break in a description would push every later value one line down, so it is refused before the
// writer is created.
void writePiles(const std::string& path, const PileData& d) {
    for (const auto& g : d.groups)
        if (g.Pz.find_first_of("\r\n") != std::string::npos)
            throw plat::VbError(plat::kErrInvalidCall, "وصف نوع الخازوق يحتوي على فاصل أسطر", path);
    plat::TextFileWriter out(path);
    out.writeLong(static_cast<int32_t>(d.piles.size())).endLine();
    out.writeSingle(d.SngGP).endLine();
    out.writeSingle(d.SngEP).endLine();
    out.writeLong(static_cast<int32_t>(d.groups.size())).endLine();
    for (const auto& p : d.piles) {
        out.writeLong(p.node).endLine();
        out.writeLong(p.group).endLine();
    }
    for (const auto& g : d.groups) {
        out.writeLong(static_cast<int32_t>(g.layers.size())).endLine();
        out.writeInteger(g.CalculationAccording).endLine();
        for (float v : {g.D, g.Df, g.QSSU, g.CUU, g.SIG, g.SIG1, g.SIGGR}) out.writeSingle(v).endLine();
        out.printLine(g.Pz);
        out.writeSingle(g.PileStiffness).endLine();
    }
    // A second pass over the types, since the reader expects the layers only after the last type.
    for (const auto& g : d.groups)
        for (const auto& l : g.layers) {
            for (float v : {l.L1, l.Qss, l.Cu, l.Tau}) out.writeSingle(v).endLine();
            out.writeInteger(l.SkinFrictionInput).endLine();
        }
    out.commit();
}

std::vector<float> readNodeValues(const std::string& path, int32_t nodeCount) {
    // Starting from zeros is what gives missing values their 0; a negative count gives an empty
    // list.
    std::vector<float> values(nodeCount > 0 ? nodeCount : 0, 0.0f);
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        for (auto& v : values) {
            if (in.eof()) break;
            try {
                v = in.inputSingle();
            } catch (const plat::VbError& e) {
                // Past the end no further value can come, so the loop stops. Any other failure
                // leaves this entry at 0 and goes on with the next node.
                if (e.number() == plat::kErrInputPastEndOfFile) break;
            }
        }
    });
    return values;
}

void writeNodeValues(const std::string& path, const std::vector<float>& values) {
    plat::TextFileWriter out(path);
    for (float v : values) out.writeSingle(v).endLine();
    out.commit();
}

}  // namespace kalfiles
