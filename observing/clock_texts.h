// Instants of the modern sky as the programs write them.
#pragma once

#include <string>

#include "modern_sky/observer.h"

namespace vorella {

// "17:43": the instant (Julian Date UT) on a zone clock (zone minus UT,
// hours), 24-hour, rounded to the nearest minute.
std::string zone_clock_text(double jd_ut, double zone_hours);
// The same on the clock in force at the instant in the site's zone
// (daylight saving time included).
std::string zone_clock_text(double jd_ut, const modern_sky::SkySite& site);

// "31 Mar 02:00": the date (proleptic Gregorian, the suite's month words)
// and time to the minute of an instant on a zone clock.
std::string zone_date_and_time_text(double jd_ut, double zone_hours);

// "2024-03-10T09:00:12Z": the instant in UTC to the second, proleptic
// Gregorian; years outside 0..9999 with their sign and at least four digits.
std::string iso_utc_text(double jd_ut);

// "2024-03-10T10:00:12+01:00": the instant on the clock in force at the
// site's zone at that moment (daylight saving time included), to the
// second, with that clock's offset from UTC (to the second where the offset
// has seconds, as a local mean time has), proleptic Gregorian.
std::string iso_zone_text(double jd_ut, const modern_sky::SkySite& site);

// "10 Mar 2024 09:00 UT": the instant in UTC to the minute, proleptic
// Gregorian, with the suite's month words.
std::string utc_minute_text(double jd_ut);

}  // namespace vorella
