#pragma once
// The unit families the graphics start-up tests draw in: SI, centimetres,
// ft/in/kip and every number format "0".
#include <string>

#include "common/core/cls_kalder.h"
#include "program_common/units/bas_units.h"

namespace gtest_support {

struct Family {
    const char* name;
    UnitSettings units;
    bool coarse;  // every number format "0"
};

inline const Family kFamilies[] = {
    {"SI", ClsKalder::DefaultUnits(), false},
    // the second length unit counts from centimetres (the units file keeps its factor / 100)
    {"cm", UnitSettings{"[سم]", 100, "[سم]", 1, "[كن]", 1, "[كن/سم2]", 1e-4, "[°C]"}, false},
    {"ft", UnitSettings{"[قدم]", 3.28084, "[بوصة]", 1 / 2.54, "[كيب]", 0.224809, "[كسي]", 0.145038, "[°F]"}, false},
    {"0", ClsKalder::DefaultUnits(), true},
};

// The family's units, and the default formats or every one "0".
inline void useFamily(const Family& f) {
    unitSettings() = f.units;
    numberFormats() = NumberFormats::defaults();
    if (f.coarse)
        for (std::string& n : numberFormats().format) n = "0";
}

}  // namespace gtest_support
