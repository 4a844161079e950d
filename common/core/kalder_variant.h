// A small value type for the members that take "any value": settings,
// placeholder lists and the safe conversions.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

struct KalderNull {
    bool operator==(const KalderNull&) const = default;
};

// monostate is the empty value; KalderNull the null value.
using KalderVariant = std::variant<std::monostate, KalderNull, bool, int32_t, double, std::string>;

inline bool isBoolean(const KalderVariant& v) { return std::holds_alternative<bool>(v); }
inline bool isString(const KalderVariant& v) { return std::holds_alternative<std::string>(v); }
