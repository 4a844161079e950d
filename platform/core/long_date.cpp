/*
 * Builds Arabic long dates from a checked year, month and day, and takes today's from the system
 * clock in local time.
 */
#include "platform/core/long_date.h"

#include <chrono>
#include <ctime>

namespace plat {

namespace {

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}

}  // namespace

std::string longDateText(int year, int month, int day) {
    // The month is tested first because daysIn uses it as an index into its table. 29 February
    // passes for 2000 but not for 1900.
    if (month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return {};
    static const char* const months[12] = {"يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                           "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    return std::to_string(day) + " " + months[month - 1] + " " + std::to_string(year);
}

std::string todayLongDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0.
    return longDateText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace plat
