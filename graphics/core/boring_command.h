#pragma once
// The boring program started for the first project's boring file, in view
// and print mode: its program path and its argument list (never one command
// line put together for a shell).
#include <string>
#include <vector>

#include "graphics/core/graphic_project.h"

namespace graphics {

struct ProgramStart {
    std::string program;            // the boring program's file
    std::vector<std::string> args;  // the caller marker and the boring file
};

// Throws plat::VbError (kErrUnsafePath) when the first project's name is not
// a plain name in the data folder.
ProgramStart boringProgramStart(const std::string& programFolder, const ProjectList& list);

}  // namespace graphics
