#pragma once
// A large matrix asked, before its first touch, to be backed by 2 MB pages:
// one page fault (and one TLB entry) where there were 512. A hint only; the
// part of the block that fills no whole 2 MB page keeps the small pages.
#include <cstddef>
#include <cstdint>

#include <Eigen/Dense>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace matrices {

inline void preferHugePages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t begin = (at + huge - 1) / huge * huge, end = (at + bytes) / huge * huge;
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

inline void preferHugePages(Eigen::MatrixXd& m) {
    preferHugePages(m.data(), static_cast<std::size_t>(m.size()) * sizeof(double));
}

}  // namespace matrices
