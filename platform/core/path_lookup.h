#pragma once
// An observer of the files the case-insensitive lookup is asked for: what a
// computation reads or looks for.
#include <string>

namespace plat {

// While set, called with every path findFileCaseInsensitive looks up (with
// '/'), from any thread. Returns the observer set before.
using PathLookupObserver = void (*)(const std::string& path);
PathLookupObserver setPathLookupObserver(PathLookupObserver observer);

}  // namespace plat
