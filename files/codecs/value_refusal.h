#pragma once
// The readers' refusal of a value no slab, soil, load, support or pile can
// have: the value as the message shows it, and the damaged-file error naming
// the file.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/vb_error.h"

namespace kalfiles::refusal {

inline std::string valueText(double v) {
    if (!std::isfinite(v)) return "(ليس عددا)";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

[[noreturn]] inline void refuse(const std::string& path, const std::string& what) {
    throw plat::VbError(plat::kErrDamagedFile, what, path);
}

}  // namespace kalfiles::refusal
