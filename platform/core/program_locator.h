#pragma once
// Finds another program of the system: beside the running program, then on PATH.
#include <string>
#include <string_view>

namespace plat {

// Full path of the executable file `name` (a bare name; ".exe" is added on
// Windows when missing): first in executableFolder(), then in each folder of
// PATH in order. Empty when not found or when `name` is not a plain file name.
std::string findProgram(std::string_view name);

}  // namespace plat
