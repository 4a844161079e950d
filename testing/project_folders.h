#pragma once
// Project folders for the programs' tests: scratch folders that go when the
// test process ends, small hand-made nets with values per node, and copies of
// the examples calculated by the solver program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "files/codecs/fe_net_file.h"
#include "files/codecs/method_files.h"

namespace vorna_test {

namespace fs = std::filesystem;

// The folders of a test process go when it ends.
struct TempFolders {
    std::vector<fs::path> paths;
    ~TempFolders() {
        std::error_code ec;
        for (const fs::path& p : paths) fs::remove_all(p, ec);
    }
};

// An empty folder of this process under the temporary folder.
inline fs::path freshDir(const std::string& name) {
    static TempFolders folders;
    const fs::path d = fs::temp_directory_path() / ("vorna_" + name + "_" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    folders.paths.push_back(d);
    return d;
}

// A plate of nx x ny square elements of side h from (x0, y0); returns the ".PO1" path.
inline std::string writeGridProject(const fs::path& dir, const std::string& name, int nx, int ny, float h,
                                    int method = 15, float x0 = 0, float y0 = 0) {
    kalfiles::MethodHeaderData m;
    m.MethodNo = method;
    kalfiles::writeMethodHeader((dir / (name + ".PO1")).string(), m);
    kalfiles::FeNetData net;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) net.nodes.push_back({x0 + i * h, y0 + j * h});
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            FElementType e;
            e.Type = ElementType::QuadrilateralElement;
            const int n0 = j * (nx + 1) + i + 1;
            e.Node[1] = n0, e.Node[2] = n0 + 1, e.Node[3] = n0 + nx + 2, e.Node[4] = n0 + nx + 1;
            net.elements.push_back(e);
        }
    kalfiles::writeFeNet((dir / (name + ".PL6")).string(), net);
    return (dir / (name + ".PO1")).string();
}

// One value a line, as the solver writes its result files.
inline void writeValues(const fs::path& p, const std::vector<double>& v) {
    std::ofstream f(p, std::ios::binary);
    for (double x : v) f << x << "\r\n";
}

// One value per node of the grid of writeGridProject from f(x, y).
inline void writeField(const fs::path& file, int nx, int ny, float h, const std::function<double(double, double)>& f,
                       float x0 = 0, float y0 = 0) {
    std::ofstream o(file, std::ios::binary);
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) o << f(x0 + i * h, y0 + j * h) << "\r\n";
}

#ifdef VORNASOLVER
// A copy of an example calculated by the solver program; empty when the run failed.
// With runApart the solver's settings and log go to a folder of their own, so
// that the copy holds the project's files only.
inline fs::path calculatedExample(const std::string& example, const std::string& proda,
                                  const std::string& extension = ".PO1", bool runApart = false) {
    const fs::path dir = freshDir("calc_" + example);
    fs::copy(fs::path(VORNA_SOURCE_DIR) / "examples" / example, dir);
    const fs::path run = runApart ? freshDir("calc_run_" + example) : dir;
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen VORNA_SETTINGS_DIR='" +
                            (run / "settings").string() + "' '" VORNASOLVER "' --calculate-all '" +
                            (dir / (proda + extension)).string() + "' >'" + (run / "run.log").string() + "' 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    return dir;
}
#endif

}  // namespace vorna_test
