#pragma once
// Why the system refused a file operation, in the user's words.
#include <string>

namespace plat {

// err: an errno value.
std::string systemReasonText(int err);

}  // namespace plat
