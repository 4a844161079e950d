#pragma once
// The result files of the slabs of a system as they stood at the start of a
// cycle, put back when the cycle does not complete, so that the files hold
// one cycle's results and never a mix of two.
#include <cstdint>
#include <string>
#include <vector>

namespace iteration {

class ResultSnapshot {
public:
    void take(const std::vector<std::string>& slabNames, int32_t nSlab);
    void restore() const;

private:
    struct Entry {
        std::string path;
        bool existed = false;
        std::string bytes;
    };
    std::vector<Entry> entries_;
};

}  // namespace iteration
