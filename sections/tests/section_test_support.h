#pragma once
// The section tests' project folders: the programs' shared test support.
#include <fstream>

#include "testing/project_folders.h"

namespace sections_test {
using namespace vorna_test;
namespace fs = std::filesystem;

// The shared grid project with its job description (".AUF"), as the data
// editor leaves every project; returns the ".PO1" path.
inline std::string writeGridProject(const fs::path& dir, const std::string& name, int nx, int ny, float h,
                                    int method = 15, float x0 = 0, float y0 = 0) {
    const std::string po1 = vorna_test::writeGridProject(dir, name, nx, ny, h, method, x0, y0);
    std::ofstream(dir / (name + ".AUF"), std::ios::binary) << "Test\r\n01.01.2026\r\n" << name << "\r\n";
    return po1;
}

}  // namespace sections_test
