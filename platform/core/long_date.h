#pragma once
// The long date form of the programs' locale (Arabic, as the windows show it):
// "الخميس، 1 يناير 2026" - weekday, day, month name, year in Western digits.
#include <string>

namespace plat {

// The long date of a day of the Gregorian calendar; "" for a month outside 1..12
// or a day outside the month.
std::string longDateText(int year, int month, int day);

// Today's long date (local time).
std::string todayLongDate();

}  // namespace plat
