#pragma once
// Slab properties and element groups ".P21" (random file, 128-byte records,
// "Version 9" in record 3).
#include <cstdint>
#include <string>
#include <vector>

namespace kalfiles {

struct ElementGroupValues {
    float thickness = 0;       // d
    float elasticModulus = 0;  // E
    float poissonRatio = 0;    // nu
    bool operator==(const ElementGroupValues&) const = default;
};

struct SlabPropertiesData {
    float SlabUnitWeight = 0;
    float Xo = 0, yo = 0, Beta = 0;
    float FoundationLevel = 0;
    std::string StrTypeOfFoundationDepth = "N";  // "J" or "N"
    float depth = 0;  // record 9: SngTk when the type is "J", else SngTf
    std::vector<ElementGroupValues> groups;
    std::vector<int16_t> elementGroup;  // group of element 1..NE at entry 0..NE-1
    bool operator==(const SlabPropertiesData&) const = default;
};

constexpr int kSlabPropertiesVersionRecord = 3;

// Reads the file for a net of `elementCount` elements. Values no slab can have
// (unit weight below 0, a group's thickness or modulus not above 0, Poisson's
// ratio outside 0 to below 0.5, depths and levels beyond 10 km, an origin
// beyond any slab, numbers that are not finite) are refused as kErrDamagedFile with an Arabic
// detail naming the group.
SlabPropertiesData readSlabProperties(const std::string& path, int32_t elementCount);
// The same for a net that may have grown since the file was written: with
// fewer element records than `elementCount` the file is read as far as it
// goes, the elements it does not hold get group 1, and `elementsInFile` says
// how many it held (elementCount when all).
SlabPropertiesData readSlabProperties(const std::string& path, int32_t elementCount, int32_t& elementsInFile);
// Records 8 and 9 only: the kind of foundation depth and its value.
void readFoundationDepth(const std::string& path, std::string& StrTypeOfFoundationDepth, float& depth);
// Records 4 to 6 only.
void readSlabOrigin(const std::string& path, float& Xo, float& yo, float& Beta);
// What a file the values check refuses holds, as far as its layout can be
// read: each value the check refuses is taken from `fallback` (a group's from
// fallback's first group). VbError when the layout itself is damaged.
SlabPropertiesData readSlabPropertiesKept(const std::string& path, int32_t elementCount,
                                          const SlabPropertiesData& fallback);
// The readers' check of the values (VbError kErrDamagedFile naming the value).
void checkSlabProperties(const std::string& path, const SlabPropertiesData& data);
// Rewrites the records of the data; records after the last one keep their
// contents. Values the reader refuses are refused with its message, nothing written.
void writeSlabProperties(const std::string& path, const SlabPropertiesData& data);

}  // namespace kalfiles
