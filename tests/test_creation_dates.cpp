// The conversions between civil days and the Creation calendar, and the
// readings of a day.
#include <gtest/gtest.h>

#include "creation_dates.h"
#include "day_numbers.h"
#include "evening_sky.h"

using namespace vorella;

// Every civil day read as a Creation date and converted back is the same
// day: the two paths agree on the year start, the month count and the
// ambiguity of each month start. The windows hold the kinds of day that
// are easy to get wrong (the last days of a year, days after a "Prob. Not
// Vis" evening, years whose start moved); the wide sample spans the
// accepted years.
TEST(creation_dates, creation_reading_of_a_civil_day_converts_back_to_it) {
    const ReferenceSite site = jerusalem_site();
    struct Window {
        double first_day;
        double last_day;
        double step;
    };
    const double first_of_1960 = gregorian_to_day_number(1, 1, 1960).day_number;
    const double first_of_2074 = gregorian_to_day_number(1, 1, 2074).day_number;
    const double first_of_6000_bce = gregorian_to_day_number(1, 1, -6000).day_number;
    const double last_of_10000 = gregorian_to_day_number(31, 12, 10000).day_number;
    const std::vector<Window> windows = {
        {first_of_1960, first_of_1960 + 4 * 366, 1},
        {first_of_2074, first_of_2074 + 3 * 366, 1},
        {first_of_6000_bce, last_of_10000, 997},
    };
    for (const Window& w : windows) {
        for (double z = w.first_day; z <= w.last_day; z += w.step) {
            const CivilDate date = day_number_to_gregorian(z);
            const CreationReading reading = gregorian_date_to_creation(site, date.day, date.month, date.year);
            ASSERT_TRUE(reading.found) << z;
            EXPECT_EQ(reading.day_number, z);
            const CivilReading civil = creation_date_to_day_number(site, {reading.day, reading.month, reading.year});
            ASSERT_TRUE(civil.found) << z;
            EXPECT_EQ(civil.day_number, z) << date.day << "/" << date.month << "/" << date.year << " read as "
                                           << reading.day << "/" << reading.month << "/" << reading.year;
        }
    }
}

// The Julian reading stops where the Gregorian calendar begins.
TEST(creation_dates, civil_readings_carry_the_julian_date_before_15_october_1582) {
    const CivilReadings last_julian = civil_readings(kFirstGregorianDay - 1);
    ASSERT_TRUE(last_julian.julian);
    EXPECT_EQ(last_julian.julian->day, 4);
    EXPECT_EQ(last_julian.julian->month, 10);
    EXPECT_EQ(last_julian.julian->year, 1582);
    EXPECT_EQ(last_julian.gregorian.day, 14);
    EXPECT_EQ(last_julian.weekday, 4);  // Thursday
    const CivilReadings first_gregorian = civil_readings(kFirstGregorianDay);
    EXPECT_FALSE(first_gregorian.julian);
    EXPECT_EQ(first_gregorian.gregorian.day, 15);
    EXPECT_EQ(first_gregorian.weekday, 5);  // Friday
}
