#pragma once
// The threads the solver's parallel work uses: one a processor, at most 32.
#include <algorithm>
#include <thread>

namespace solver {

// Asked of the system once (every call of hardware_concurrency reads it again).
inline int workerCount() {
    static const int count = [] {
        constexpr int cap = 32;
        const unsigned h = std::thread::hardware_concurrency();
        return std::clamp(static_cast<int>(h == 0 ? 1 : h), 1, cap);
    }();
    return count;
}

}  // namespace solver
