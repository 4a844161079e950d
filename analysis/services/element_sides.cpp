/*
 * Derives outer, inner and repeated side flags of a mesh from the corner numbers alone. A first
 * pass looks for existing flags and gives up on finding one, a second counts how many times each
 * side occurs, and a third walks the elements in the same order and sets flags from the counts.
 */
#include "analysis/services/element_sides.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "common/core/kalder_enums.h"

namespace {

// The clamp keeps loops over the corners inside Node[5] and Side[5] even when a record holds a
// type number above 4.
int cornerCount(const FElementType& e) { return std::clamp(static_cast<int>(e.Type), 0, 4); }

// The corner count is tested first; a triangle then has Node[1..3] checked and Node[4] ignored.
bool isEmptyRecord(const FElementType& e) {
    const int c = cornerCount(e);
    return c < 3 || std::any_of(e.Node + 1, e.Node + c + 1, [](int32_t n) { return n < 1; });
}

}  // namespace

void ClassifyUnflaggedSides(std::vector<FElementType>& elements, int32_t NE) {
    constexpr int32_t outer = static_cast<int32_t>(FElementSideType::OuterSide);
    constexpr int32_t inner = static_cast<int32_t>(FElementSideType::InnerSide);
    constexpr int32_t repeated = static_cast<int32_t>(FElementSideType::RepeatedSide);
    // Index 0 is unused, so the last valid element is size - 1; an empty vector gives -1 and no
    // loop runs.
    const int32_t ne = std::min<int32_t>(NE, static_cast<int32_t>(elements.size()) - 1);
    // A single flag on one side ends the whole call. This scan does not skip empty records, so a
    // flag there counts too.
    for (int32_t e = 1; e <= ne; ++e)
        for (int k = 1; k <= cornerCount(elements[static_cast<size_t>(e)]); ++k)
            if (elements[static_cast<size_t>(e)].Side[k] & (outer | inner | repeated)) return;
    // Neighbouring elements may run along a shared side in opposite directions; ordering the pair
    // makes 7-3 and 3-7 the same key.
    auto key = [](int32_t a, int32_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
    std::map<std::pair<int32_t, int32_t>, int> uses;
    for (int32_t e = 1; e <= ne; ++e) {
        const FElementType& el = elements[static_cast<size_t>(e)];
        if (isEmptyRecord(el)) continue;
        const int t = cornerCount(el);
        // The last side closes the polygon: corners 4, 9, 6 give the keys 4-9, 6-9 and 4-6.
        for (int k = 1; k <= t; ++k) ++uses[key(el.Node[k], el.Node[k == t ? 1 : k + 1])];
    }
    // Needs the complete counts, since the first element of a shared side must already know that
    // another one follows.
    std::set<std::pair<int32_t, int32_t>> seen;
    for (int32_t e = 1; e <= ne; ++e) {
        FElementType& el = elements[static_cast<size_t>(e)];
        if (isEmptyRecord(el)) continue;
        const int t = cornerCount(el);
        for (int k = 1; k <= t; ++k) {
            const auto side = key(el.Node[k], el.Node[k == t ? 1 : k + 1]);
            // For triangles 1-2-3 and 2-4-3, side 2-3 has a count of 2: the first gets the inner
            // flag, the second fails to insert the key and gets the repeated flag.
            if (!seen.insert(side).second) el.Side[k] |= repeated;  // drawn by the other element
            else el.Side[k] |= uses[side] > 1 ? inner : outer;
        }
    }
}
