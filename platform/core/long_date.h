#pragma once
// The long date form of the programs' locale (Arabic): "1 يناير 2026" - the
// day, the month's name and the year in Western digits, as wide as the date
// fields of the title blocks take it.
#include <string>

namespace plat {

// The long date of a day of the Gregorian calendar; "" for a month outside 1..12
// or a day outside the month.
std::string longDateText(int year, int month, int day);

// Today's long date (local time).
std::string todayLongDate();

}  // namespace plat
