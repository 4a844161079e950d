#pragma once
// The design step's punching-shear results as the layers read them: the
// column list ".PPU" (columns with position and column type, then the types)
// and the check file of column i (project name + i + ".PPU").
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "files/codecs/support_files.h"

namespace graphics::layers {

struct PunchingColumn {
    float P = 0, X = 0, Y = 0;
    int32_t Type = 0;
};
struct PunchingSummary {
    std::vector<PunchingColumn> columns;
    std::vector<kalfiles::ColumnDimensions> types;  // b = 0: round column of diameter a
};
struct PunchingSegment {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};
struct PunchingCheck {
    std::array<float, 6> values{};  // Qp, Qo, PA, AL, Dp, Rpa
    std::vector<float> X{0.0f}, Y{0.0f};  // points from 1
    std::vector<std::vector<int32_t>> areas;  // critical areas by point numbers
    std::vector<PunchingSegment> further, outline;
};

// Both throw plat::VbError for a file that ends early or holds text for a number.
PunchingSummary readPunchingSummary(const std::string& path);
PunchingCheck readPunchingCheck(const std::string& path);

}  // namespace graphics::layers
