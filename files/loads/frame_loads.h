#pragma once
// Plane-frame and wall-plate load files ".PCF" and ".PCW" (text, one item per line,
// first line "Version 9").
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct NodalLoad {
    int16_t NodalLoadNode = 0;
    float NodalForceV = 0;  // Pv, positive downwards
    float NodalForceH = 0;  // Ph, positive towards +x
    float NodalMoment = 0;  // plane frames only
    bool operator==(const NodalLoad&) const = default;
};

// MemberLoadType: 1 self weight, 2 ice load, 3 wind load.
struct MemberLoad {
    int16_t MemberLoadBeam = 0;
    int16_t MemberLoadType = 1;
    float MemberLoadValue = 0;
    bool operator==(const MemberLoad&) const = default;
};

struct FrameLoads {
    std::vector<NodalLoad> NodalLoads;
    std::vector<MemberLoad> MemberLoads;
    bool operator==(const FrameLoads&) const = default;
};

// ".PCF": nodal loads with moments and member loads. Line 1 is skipped whatever it holds.
// Throws plat::VbError (53 missing, 62 short file, 13 not a number, kErrDamagedFile
// for a count the file cannot hold).
FrameLoads readFrameLoads(const std::string& path);
void writeFrameLoads(const std::string& path, const FrameLoads& loads);

// ".PCW": replaces node, Pv and Ph of the nodal loads in `loads`; the moments of the
// entries that remain and the member loads are kept. On error `loads` is unchanged.
void readWallLoads(const std::string& path, FrameLoads& loads);
void writeWallLoads(const std::string& path, const FrameLoads& loads);

}  // namespace kalfiles
