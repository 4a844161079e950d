#pragma once
// Reinforcement data of a slab ".P23" (sequential text, seven lines, no version
// line): concrete and steel strength [MN/m2], the covers top x, bottom x, top y,
// bottom y [cm], and the design code as a plain text line.
#include <string>
#include <vector>

namespace kalfiles {

inline constexpr const char* kDesignCodes[] = {"EC 2", "DIN 1045", "ACI", "ECP (Limit)", "ECP (Working)"};

struct ReinforcementData {
    float Fck = 40;
    float Fyk = 500;
    float D1x = 5, D2x = 5, D1y = 6, D2y = 6;  // cover + half bar diameter [cm]
    std::string DesignCode = "EC 2";
    bool operator==(const ReinforcementData&) const = default;
};

// Reads the seven lines; the code line is kept as it stands (also a text that
// names no code). A short file or a value that is not a number is a VbError
// naming the file.
ReinforcementData readReinforcementData(const std::string& path);
// Writes through a temporary file; a line break in the code text is refused.
void writeReinforcementData(const std::string& path, const ReinforcementData& data);

// One of the five code texts, compared exactly.
bool isDesignCode(const std::string& text);

// A grade of a design code: its caption and the strength stored for it [MN/m2].
struct DesignGrade {
    const char* caption;
    float value;
};
// Concrete and steel grades of a code in the order of the grade choices 1..n;
// empty for a text that names no code.
std::vector<DesignGrade> concreteGrades(const std::string& code);
std::vector<DesignGrade> steelGrades(const std::string& code);

}  // namespace kalfiles
