#pragma once
// Small text files of the data editor's dialogs, one value a line, no version
// line: limit depth ".LDH", soil net in depth ".DSS", neighbouring foundations
// ".PP1", temperature change ".PT1" and project description ".AUF".
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

// ".LDH": Dz, Cs, one "J"/"N" line per boring of the ".BAU" beside it, the
// stress-point mode, x, y (metres).
struct LimitDepthData {
    double Dz = 0.5;
    float Cs = 0.2f;
    std::vector<std::string> ProfileFlag;  // one per boring, "J" or "N"
    std::string Mode;                      // "CharacteristicPoint", "SlabCenter", "CertainPoint" or ""
    double X = 0, Y = 0;
    bool operator==(const LimitDepthData&) const = default;
    // Nothing read yet: Dz 0, Cs, x and y not a number, every profile "N".
    static LimitDepthData notRead(int32_t boringCount);
};
// Reads a file written for `boringCount` borings. A short file or a number line
// that is no number is a VbError naming the file.
LimitDepthData readLimitDepth(const std::string& path, int32_t boringCount);
// The same for a file that may have been written for another boring count: the
// choices it holds are read up to the mode line, then fitted to `boringCount`
// (extra ones dropped, missing ones "N"); `flagsInFile` says how many it held.
// With `readSoFar`, a refused file leaves there what was read up to the line at
// fault (the rest as `LimitDepthData::notRead`).
LimitDepthData readLimitDepth(const std::string& path, int32_t boringCount, int32_t& flagsInFile,
                              LimitDepthData* readSoFar = nullptr);
// A flag or mode line with a line break is refused before anything is written.
void writeLimitDepth(const std::string& path, const LimitDepthData& data);

// ".DSS": Nz, the Nz sizes from the top down, then the Nz + 1 levels 0, -Dz(1), ...
struct SoilNetData {
    std::vector<float> Dz;  // Nz = Dz.size()
    bool operator==(const SoilNetData&) const = default;
};
// Reads the count and the sizes; a count below 1, above 32000 or more than the
// file can hold is a VbError (damaged file).
SoilNetData readSoilNet(const std::string& path);
void writeSoilNet(const std::string& path, const SoilNetData& data);
// The levels of the element boundaries: z(1) = 0, z(i + 1) = z(i) - Dz(i) (Single).
std::vector<float> soilNetLevels(const SoilNetData& data);

// ".PP1": the count, then one project name a line.
struct NeighbourList {
    std::vector<std::string> Names;
    bool operator==(const NeighbourList&) const = default;
};
NeighbourList readNeighbourList(const std::string& path);
// An empty list or a name with a line break is refused before anything is written.
void writeNeighbourList(const std::string& path, const NeighbourList& data);

// ".PT1": the temperature difference [deg C] and the coefficient of thermal expansion [1/deg C].
struct TemperatureData {
    float Td = 0;
    float AlfaT = 0.00001f;
    bool operator==(const TemperatureData&) const = default;
};
TemperatureData readTemperature(const std::string& path);
void writeTemperature(const std::string& path, const TemperatureData& data);

// ".AUF": title, date text and project, each a whole line.
struct ProjectDescription {
    std::string Title, Date, Project;
    bool operator==(const ProjectDescription&) const = default;
};
ProjectDescription readProjectDescription(const std::string& path);
// A text with a line break is refused before anything is written.
void writeProjectDescription(const std::string& path, const ProjectDescription& data);

}  // namespace kalfiles
