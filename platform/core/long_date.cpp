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

// 0 Sunday .. 6 Saturday (Sakamoto's method).
int weekday(int y, int m, int d) {
    static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    const int w = (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
    return w < 0 ? w + 7 : w;
}

}  // namespace

std::string longDateText(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysIn(year, month)) return {};
    static const char* const days[7] = {"الأحد", "الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت"};
    static const char* const months[12] = {"يناير", "فبراير", "مارس",  "أبريل",  "مايو",   "يونيو",
                                           "يوليو", "أغسطس", "سبتمبر", "أكتوبر", "نوفمبر", "ديسمبر"};
    return std::string(days[weekday(year, month, day)]) + "، " + std::to_string(day) + " " + months[month - 1] + " " +
           std::to_string(year);
}

std::string todayLongDate() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    return longDateText(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}  // namespace plat
