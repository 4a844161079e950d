#pragma once
// Names of the coefficient files between the slabs of a system.
#include <cstdint>
#include <string>

namespace soilsteps {

// <project><i><j>".PD3": the influence of slab j's nodal areas at slab i's nodes.
std::string systemFileName(const std::string& project, int32_t i, int32_t j);

// The first two ordered pairs of different slabs (1..nSlab) whose file names
// are the same without regard to case (from eleven slabs on: 1,11 and 11,1, then 1,12 and 11,2).
struct NameClash {
    bool found = false;
    std::string name;
    int32_t i1 = 0, j1 = 0, i2 = 0, j2 = 0;
};
NameClash firstSystemNameClash(const std::string& project, int32_t nSlab);

}  // namespace soilsteps
