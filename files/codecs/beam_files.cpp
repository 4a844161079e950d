/*
 * Reads and writes two sequential text files of beam data, value by value in a fixed order. The
 * files carry no field names, so position alone gives a value its meaning, and a change to a
 * writer must be matched in its reader. Group values are split: the first ones for all groups,
 * then height and width for all groups.
 */
#include "files/codecs/beam_files.h"

#include "files/codecs/codec_io.h"

namespace kalfiles {

BeamFileData readBeams(const std::string& path) {
    BeamFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        // Passes over the version line without checking it.
        in.lineInput();
        // Both counts precede the records. 3 and 7 are the values one beam and one group take, the
        // 7 spread over the two group loops below.
        const int32_t nb = inputCount(in, 3, size, "عدد الكمرات");
        const int32_t ng = inputCount(in, 7, size, "عدد مجموعات الكمرات");
        d.beams.resize(nb);
        for (auto& b : d.beams) {
            b.type = in.inputLong();
            b.nodeStart = in.inputLong();
            b.nodeEnd = in.inputLong();
        }
        d.groups.resize(ng);
        for (auto& g : d.groups) {
            g.Em = in.inputSingle();
            g.Gm = in.inputSingle();
            g.Inertia = in.inputSingle();
            g.Torsion = in.inputSingle();
            g.Weight = in.inputSingle();
        }
        // The flag stands between the two group blocks: 2 groups give 10 values, the flag, then 4
        // values.
        d.rectangular = in.inputBoolean();
        for (auto& g : d.groups) {
            g.Height = in.inputSingle();
            g.Width = in.inputSingle();
        }
    });
    return d;
}

// Writes 4 lines plus 3 per beam and 7 per group, so 2 beams and 1 group make 17.
void writeBeams(const std::string& path, const BeamFileData& d) {
    plat::TextFileWriter out(path);
    out.printLine("Version 9");
    out.writeLong(static_cast<int32_t>(d.beams.size())).endLine();
    out.writeLong(static_cast<int32_t>(d.groups.size())).endLine();
    for (const auto& b : d.beams) {
        out.writeLong(b.type).endLine();
        out.writeLong(b.nodeStart).endLine();
        out.writeLong(b.nodeEnd).endLine();
    }
    for (const auto& g : d.groups)
        for (float v : {g.Em, g.Gm, g.Inertia, g.Torsion, g.Weight}) out.writeSingle(v).endLine();
    out.writeBoolean(d.rectangular).endLine();
    for (const auto& g : d.groups) {
        out.writeSingle(g.Height).endLine();
        out.writeSingle(g.Width).endLine();
    }
    out.commit();
}

BeamElementFileData readBeamElements(const std::string& path, BeamElementExtent extent) {
    BeamElementFileData d;
    withFilePath(path, [&] {
        plat::TextFileReader in(path);
        const int64_t size = fileSizeOf(path);
        d.elements.resize(inputCount(in, 4, size, "عدد عناصر الكمرات"));
        for (auto& e : d.elements) {
            e.node1 = in.inputLong();
            e.node2 = in.inputLong();
            e.QL = in.inputSingle();
            e.type = in.inputLong();
        }
        // Leaves only the lambda; groups and beams stay empty in the returned data.
        if (extent == BeamElementExtent::Elements) return;
        d.groups.resize(inputCount(in, 4, size, "عدد مجموعات الكمرات"));
        for (auto& g : d.groups) {
            g.Em = in.inputSingle();
            g.Gm = in.inputSingle();
            g.Inertia = in.inputSingle();
            g.Torsion = in.inputSingle();
        }
        // Height and Width keep their 0 here, and Weight does so for each extent.
        if (extent == BeamElementExtent::ElementsAndGroups) return;
        for (auto& g : d.groups) {
            g.Height = in.inputSingle();
            g.Width = in.inputSingle();
        }
        d.beams.resize(inputCount(in, 2, size, "عدد الكمرات"));
        for (auto& b : d.beams) {
            b.beam = in.inputLong();
            b.elements = in.inputLong();
        }
    });
    return d;
}

// Writes the full layout, so data meant for writing back must be read with All: after a read with
// Elements, 0 groups and 0 beams would be written.
void writeBeamElements(const std::string& path, const BeamElementFileData& d) {
    plat::TextFileWriter out(path);
    out.writeLong(static_cast<int32_t>(d.elements.size())).endLine();
    for (const auto& e : d.elements) {
        out.writeLong(e.node1).endLine();
        out.writeLong(e.node2).endLine();
        out.writeSingle(e.QL).endLine();
        out.writeLong(e.type).endLine();
    }
    out.writeLong(static_cast<int32_t>(d.groups.size())).endLine();
    for (const auto& g : d.groups)
        for (float v : {g.Em, g.Gm, g.Inertia, g.Torsion}) out.writeSingle(v).endLine();
    for (const auto& g : d.groups) {
        out.writeSingle(g.Height).endLine();
        out.writeSingle(g.Width).endLine();
    }
    out.writeLong(static_cast<int32_t>(d.beams.size())).endLine();
    for (const auto& b : d.beams) {
        out.writeLong(b.beam).endLine();
        out.writeLong(b.elements).endLine();
    }
    out.commit();
}

}  // namespace kalfiles
