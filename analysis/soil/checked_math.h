#pragma once
// Arithmetic that fails the way the runtime does: a division by zero, an invalid
// operation (0 / 0, log or root out of range) or an overflow raises plat::VbError.
#include <cmath>
#include <string>

#include "platform/core/vb_error.h"

namespace vorna::soil {

[[noreturn, gnu::cold, gnu::noinline]] inline void divisionFailed(double a, double b, const char* where) {
    if (b == 0.0) {
        if (a == 0.0 || std::isnan(a))
            throw plat::VbError(plat::kErrOverflow, "قسمة صفر على صفر في حساب " + std::string(where));
        throw plat::VbError(plat::kErrDivisionByZero, "قسمة على صفر في حساب " + std::string(where));
    }
    throw plat::VbError(plat::kErrOverflow, "عدد خارج المدى في حساب " + std::string(where));
}

// a / b: error 11 for x / 0, error 6 for 0 / 0 and for a result out of range.
inline double checkedDiv(double a, double b, const char* where) {
    if (b != 0.0) {
        const double q = a / b;
        if (std::isfinite(q)) [[likely]]
            return q;
    }
    divisionFailed(a, b, where);
}

[[noreturn, gnu::cold, gnu::noinline]] inline void logFailed(const char* where) {
    throw plat::VbError(plat::kErrInvalidCall, "لوغاريتم قيمة خارج المدى في حساب " + std::string(where));
}

inline double checkedLog(double x, const char* where) {
    if (!(x > 0.0) || !std::isfinite(x)) [[unlikely]]
        logFailed(where);
    return std::log(x);
}

inline double checkedSqrt(double x, const char* where) {
    if (!(x >= 0.0) || !std::isfinite(x))
        throw plat::VbError(plat::kErrInvalidCall, "جذر تربيعي لقيمة خارج المدى في حساب " + std::string(where));
    return std::sqrt(x);
}

inline double checkedResult(double x, const char* where) {
    if (!std::isfinite(x)) throw plat::VbError(plat::kErrOverflow, "عدد خارج المدى في حساب " + std::string(where));
    return x;
}

[[noreturn, gnu::cold, gnu::noinline]] inline void notANumber(const char* name, const char* where) {
    throw plat::VbError(plat::kErrInvalidCall, "في حساب " + std::string(where) + ": القيمة " + name + " ليست عددا");
}

inline void requireFinite(double x, const char* name, const char* where) {
    if (!std::isfinite(x)) [[unlikely]]
        notANumber(name, where);
}

}  // namespace vorna::soil
