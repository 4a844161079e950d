#pragma once
// The layered raft calculated by the solver with soil results, for the
// graphics tests that draw soil planes.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/codecs/dialog_data_files.h"
#include "files/codecs/method_files.h"
#include "testing/project_folders.h"

namespace gtest_support {

#ifdef VORNASOLVER
// The layered raft with soil displacements, stresses and strains asked for on
// a soil net of two layers down to 3 m, calculated by the solver once per
// test process in the folder `name`; empty when the run fails.
inline std::filesystem::path layeredRaftWithSoilResults(const std::string& name) {
    namespace fs = std::filesystem;
    static fs::path dir;
    if (!dir.empty()) return dir;
    const fs::path d = vorna_test::freshDir(name);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / "layered_raft", d);
    kalfiles::MethodHeaderData m = kalfiles::readMethodHeader((d / "LAYERED.PO1").string());
    m.flags[kalfiles::FlagSoilDisplacements] = m.flags[kalfiles::FlagSoilStresses] =
        m.flags[kalfiles::FlagSoilStrains] = 1;
    kalfiles::writeMethodHeader((d / "LAYERED.PO1").string(), m);
    kalfiles::writeSoilNet((d / "LAYERED.DSS").string(), kalfiles::SoilNetData{{1, 2}});
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (d / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (d / "LAYERED.PO1").string() + "' >'" + (d / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) == 0) dir = d;
    return dir;
}
#endif

}  // namespace gtest_support
