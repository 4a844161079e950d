#pragma once
// The program folder that executableFolder() gives (paths.h).
#include <string_view>

namespace plat {

// Tests: the program folder of an installed copy stands for the executable's
// (empty: the executable's folder again).
void setExecutableFolder(std::string_view folder);

}  // namespace plat
