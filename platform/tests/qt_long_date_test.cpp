// The long date of the programs' locale against Qt's Arabic locale (its day,
// month name and year) for every day of four years, leap days and turns of the
// century included; days that do not exist give no text.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>

#include "platform/core/long_date.h"

TEST(LongDate, EveryDayAsTheArabicLocaleWritesIt) {
    const QLocale arabic(QLocale::Arabic, QLocale::UnitedArabEmirates);
    for (int year : {1900, 2000, 2024, 2026})
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            ASSERT_EQ(plat::longDateText(d.year(), d.month(), d.day()),
                      arabic.toString(d, "d MMMM yyyy").toStdString())
                << d.toString(Qt::ISODate).toStdString();
}

TEST(LongDate, DaysThatDoNotExistGiveNoText) {
    EXPECT_EQ(plat::longDateText(2023, 2, 29), "");
    EXPECT_EQ(plat::longDateText(1900, 2, 29), "");
    EXPECT_EQ(plat::longDateText(2026, 13, 1), "");
    EXPECT_EQ(plat::longDateText(2026, 4, 31), "");
    EXPECT_EQ(plat::longDateText(2026, 1, 0), "");
    EXPECT_EQ(plat::longDateText(2000, 2, 29), "29 فبراير 2000");
}
