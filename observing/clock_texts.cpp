#include "clock_texts.h"

#include <cmath>
#include <cstdio>

#include "date_texts.h"
#include "civil_days.h"
#include "iso_date.h"

namespace vorella {

namespace {


std::string two_digits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

std::string zone_clock_text(double jd_ut, double zone_hours) {
    // Minutes from the midnight that begins day number 0 on the zone clock.
    const double minutes = std::round((jd_ut + 0.5 + zone_hours / 24) * kMinutesPerDay);
    const double minute_of_day = minutes - kMinutesPerDay * std::floor(minutes / kMinutesPerDay);  // [0, 1439]
    const int m = static_cast<int>(minute_of_day);
    return two_digits(m / 60) + ":" + two_digits(m % 60);
}

std::string zone_clock_text(double jd_ut, const modern_sky::SkySite& site) {
    return zone_clock_text(jd_ut, modern_sky::zone_offset_hours_at(site, jd_ut));
}

std::string zone_date_and_time_text(double jd_ut, double zone_hours) {
    // Rounded to the minute first, so that the date is the one of the time shown.
    const double clock_jd = std::round((jd_ut + zone_hours / 24) * kMinutesPerDay) / kMinutesPerDay;
    const UtcDateTime t = utc_date_time(clock_jd);
    return std::to_string(t.date.day) + month_text(t.date.month) + two_digits(t.hour) + ":" + two_digits(t.minute);
}

std::string iso_utc_text(double jd_ut) {
    const UtcDateTime t = utc_date_time(jd_ut);
    return iso_date(t.date) + "T" + two_digits(t.hour) + ":" +
           two_digits(t.minute) + ":" + two_digits(t.second) + "Z";
}

std::string iso_zone_text(double jd_ut, const modern_sky::SkySite& site) {
    const long offset = std::lround(modern_sky::zone_offset_hours_at(site, jd_ut) * 3600);
    const UtcDateTime t = utc_date_time(jd_ut + static_cast<double>(offset) / 86400);
    const long magnitude = std::labs(offset);
    // The offset's seconds only where it has some (the old local mean times).
    char clock[40];
    const int length = std::snprintf(clock, sizeof clock, "T%02d:%02d:%02d%c%02ld:%02ld", t.hour, t.minute, t.second,
                                     offset < 0 ? '-' : '+', magnitude / 3600, magnitude / 60 % 60);
    if (magnitude % 60 != 0)
        std::snprintf(clock + length, sizeof clock - static_cast<size_t>(length), ":%02ld", magnitude % 60);
    return iso_date(t.date) + clock;
}

std::string utc_minute_text(double jd_ut) {
    // Rounded to the minute first, so 09:59:40 is 10:00 of the right day.
    const UtcDateTime t = utc_date_time(std::round(jd_ut * kMinutesPerDay) / kMinutesPerDay);
    return std::to_string(t.date.day) + month_text(t.date.month) + std::to_string(t.date.year) + " " +
           two_digits(t.hour) + ":" + two_digits(t.minute) + " UT";
}

}  // namespace vorella
