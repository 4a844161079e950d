#pragma once
// The old slab floor of the conversion fixtures, written into a folder as an
// older version left it: the header, net and supports as text files, the
// slab built record by record, and with loads its load file.
#include <filesystem>

#include "files/tests/fixtures/hand_records.h"

namespace vorna_test {

inline void writeOldSlabFloor(const std::filesystem::path& dir, bool withLoads = true) {
    namespace fs = std::filesystem;
    const fs::path fixtures = fs::path(VORNA_SOURCE_DIR) / "files/tests/fixtures/convert";
    for (const char* f : {"OLD.po1", "OLD.PL2", "OLD.P31"}) fs::copy_file(fixtures / f, dir / f);
    handrecords::Records p21;
    p21.f32(1, 0);
    p21.i16(2, 1);
    p21.i16(3, 0);
    p21.str(8, "N");
    p21.f32(10, 0.2f);
    p21.f32(11, 3e7f);
    p21.f32(12, 0.3f);
    for (int e = 0; e < 16; ++e) p21.i16(13 + e, 1);
    p21.save((dir / "OLD.P21").string());
    if (!withLoads) return;
    handrecords::Records pc1;
    pc1.i16(1, 0);
    pc1.i16(2, 1);
    pc1.i16(5, 0);
    int r = 6;
    for (float v : {10.f, 0.f, 0.f, 4.f, 4.f}) pc1.f32(r++, v);
    pc1.save((dir / "OLD.PC1").string());
}

}  // namespace vorna_test
