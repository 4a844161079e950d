#pragma once
// The error of a file that cannot be written because its folder takes no new
// file (read only, or not the user's to write): error 75 naming the file,
// with the user's text that says why.
#include <string>

#include "platform/core/vb_error.h"

namespace plat {

VbError folderNotWritable(const std::string& target);

}  // namespace plat
