#include "files/codecs/pile_files.h"

#include "files/codecs/codec_io.h"

namespace kalfiles {

PileData readPiles(const std::string& path) {
    PileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        const int32_t nPile = inputCount(in, 2, size, "pile count");
        d.SngGP = in.inputSingle();
        d.SngEP = in.inputSingle();
        const int32_t nGroup = inputCount(in, 11, size, "pile group count");
        d.piles.resize(nPile);
        for (auto& p : d.piles) {
            p.node = in.inputLong();
            p.group = in.inputLong();
        }
        d.groups.resize(nGroup);
        std::vector<int32_t> layerCounts(nGroup);
        for (int32_t g = 0; g < nGroup; ++g) {
            auto& grp = d.groups[g];
            layerCounts[g] = inputCount(in, 5, size, "pile layer count");
            grp.CalculationAccording = in.inputInteger();
            grp.D = in.inputSingle();
            grp.Df = in.inputSingle();
            grp.QSSU = in.inputSingle();
            grp.CUU = in.inputSingle();
            grp.SIG = in.inputSingle();
            grp.SIG1 = in.inputSingle();
            grp.SIGGR = in.inputSingle();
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
    });
    return d;
}

void writePiles(const std::string& path, const PileData& d) {
    for (const auto& g : d.groups)
        if (g.Pz.find_first_of("\r\n") != std::string::npos)
            throw plat::VbError(plat::kErrInvalidCall, "Pile group description holds a line break", path);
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
    for (const auto& g : d.groups)
        for (const auto& l : g.layers) {
            for (float v : {l.L1, l.Qss, l.Cu, l.Tau}) out.writeSingle(v).endLine();
            out.writeInteger(l.SkinFrictionInput).endLine();
        }
    out.commit();
}

std::vector<float> readNodeValues(const std::string& path, int32_t nodeCount) {
    std::vector<float> values(nodeCount > 0 ? nodeCount : 0, 0.0f);
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        for (auto& v : values) {
            if (in.eof()) break;
            try {
                v = in.inputSingle();
            } catch (const plat::VbError& e) {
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
