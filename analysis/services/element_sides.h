#pragma once
// Side flags of a net stored without them.
#include <cstdint>
#include <vector>

#include "analysis/services/vorna_enums.h"

// Elements 1..NE (index 0 unused). A net with no outer, inner or repeated side
// flag gets them, in memory: a side of one element OuterSide, a shared side
// InnerSide in its first element and RepeatedSide in the later ones; other
// flags stay. A flagged net and empty records (fewer than three corners, or
// a corner 0) are left as they are.
void ClassifyUnflaggedSides(std::vector<FElementType>& elements, int32_t NE);
