#pragma once
// The graphics tests' project folders: the programs' shared test support.
#include "testing/project_folders.h"

namespace gtest_support {
using namespace vorna_test;
namespace fs = std::filesystem;
}  // namespace gtest_support
