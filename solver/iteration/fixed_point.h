#pragma once
// The update of a fixed-point iteration x = G(x) from the cycles run so far:
// a combination of the last images G(x_j) that makes the combined change
// x - G(x) least (Anderson mixing). On a linear map its steps are those of
// GMRES on x = G(x), so it converges to the same fixed point where the plain
// update x = G(x) swings up or creeps; the weights sum to one, so a sum that
// every image keeps (the load that the contact pressures carry) is kept.
#include <cstdint>
#include <deque>
#include <vector>

namespace iteration {

// The earlier cycles that the contact-pressure iterations combine.
inline constexpr int32_t kMixedCycles = 5;

class FixedPointMixing {
public:
    // depth: the most earlier cycles combined; 0 is the plain update.
    // weights: per entry (from 1) of the norm in which the change is made least.
    FixedPointMixing(int32_t depth, std::vector<double> weights);

    // x: the input of the cycle, g = G(x): its image, r: the cycle's change,
    // a measure of G(x) - x that vanishes at the fixed point (g - x when
    // empty); entries 1..n. Returns the input of the next cycle.
    std::vector<double> next(const std::vector<double>& x, const std::vector<double>& g,
                             const std::vector<double>& r = {});

    // The number of earlier cycles the last update combined.
    int32_t combined() const { return combined_; }

private:
    int32_t depth_;
    std::vector<double> w_;
    std::vector<double> lastF_, lastG_;
    std::deque<std::vector<double>> dF_, dG_;  // differences of the changes and of the images
    int32_t combined_ = 0;
};

// The error left in the settlements of a contracting iteration, from how their
// changes shrink: with rho the ratio of successive changes, the error of the
// last iterate is at most rho / (1 - rho) times its change (the geometric tail
// of the changes still to come). rho is the largest ratio of the last few
// cycles, so an accelerated run that shrinks unevenly is not taken at its
// best cycle. Below the resolution of the values the changes are noise: the
// error is then that resolution.
class ErrorEstimate {
public:
    // relativeResolution: the resolution of the values as a share of the largest.
    explicit ErrorEstimate(double relativeResolution) : relativeResolution_(relativeResolution) {}
    // x: this cycle's settlements (from 1). The bound of their error;
    // infinity until two changes are known or while the changes do not shrink.
    double next(const std::vector<double>& x);
    double lastChange() const { return changes_.empty() ? 0.0 : changes_.back(); }
    double resolution() const { return resolution_; }
    // The changes have reached the resolution, and the accuracy asked lies below it.
    bool beyondReach(double accuracy) const {
        return !changes_.empty() && changes_.back() <= resolution_ && accuracy < resolution_;
    }
    // The cycles whose ratios are compared.
    static constexpr int32_t kRatios = 3;

private:
    std::vector<double> last_;
    std::deque<double> changes_;
    double relativeResolution_;
    double resolution_ = 0;
};

// Resolutions: values passed on through the files (Singles: two units of
// their last digit), and values kept in memory (Doubles, through a plate
// solution that loses some digits).
inline constexpr double kFileResolution = 2 * 1.1920929e-7;
inline constexpr double kMemoryResolution = 1e3 * 2.220446e-16;

}  // namespace iteration
