#pragma once
// The section tests' project folders: the programs' shared test support.
#include "testing/project_folders.h"

namespace sections_test {
using namespace vorna_test;
namespace fs = std::filesystem;
}  // namespace sections_test
