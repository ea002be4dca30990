#include "rise_set_report.h"

#include <cmath>
#include <string_view>

#include "clock_texts.h"
#include "columns.h"
#include "month_dialogue.h"

namespace vorella {

namespace {

// Columns of a day's row: the day ends at its column, the times start at
// theirs, the fraction ends at its column.
constexpr int kDayEnd = 3;
constexpr int kWeekdayColumn = 5;
constexpr int kSunriseColumn = 17;
constexpr int kSunAllDayColumn = 16;  // a day without sunrise or sunset says so across both
constexpr int kSunsetColumn = 25;
constexpr int kDaylightColumn = 34;
constexpr int kMoonriseColumn = 46;
constexpr int kMoonsetColumn = 56;
constexpr int kMoonLitEnd = 72;

// The weekday words of the suite, the seventh day its Sabbath.
constexpr std::string_view kWeekdayWords[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Sabbath"};

constexpr std::string_view kNoEvent = "  -";
constexpr std::string_view kTwiceMark = "*";

// "11:46" of a length in minutes, rounded to the minute.
std::string duration_text(double minutes) {
    const long rounded = std::lround(minutes);
    const std::string hours = std::to_string(rounded / 60);
    const std::string rest = std::to_string(rounded % 60);
    return (hours.size() < 2 ? "0" : "") + hours + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

std::string event_text(const modern_sky::RiseSetEvent& event, double zone_hours) {
    if (!event.happens) return std::string(kNoEvent);
    return zone_clock_text(event.jd_ut, zone_hours) + (event.another_same_day ? std::string(kTwiceMark) : "");
}

std::vector<std::string> heading_lines() {
    std::string names = " Date";
    put_text_at(names, "Sunrise", kSunriseColumn - 1);
    put_text_at(names, "Sunset", kSunsetColumn);
    put_text_at(names, "Daylight", kDaylightColumn - 1);
    put_text_at(names, "Moonrise", kMoonriseColumn - 1);
    put_text_at(names, "Moonset", kMoonsetColumn - 1);
    put_text_ending_at(names, "Moon lit", kMoonLitEnd);
    return {names};
}

bool moon_twice(const modern_sky::RiseSetDay& day) {
    return day.moonrise.another_same_day || day.moonset.another_same_day;
}

bool sun_twice(const modern_sky::RiseSetDay& day) {
    return day.sunrise.another_same_day || day.sunset.another_same_day;
}

}  // namespace

std::string rise_set_row_text(const modern_sky::RiseSetDay& day, double zone_hours) {
    std::string line;
    put_text_ending_at(line, std::to_string(day.date.day), kDayEnd);
    put_text_at(line, kWeekdayWords[day.weekday], kWeekdayColumn);
    switch (day.sun) {
        case modern_sky::SunDay::up_all_day: put_text_at(line, "sun up all day", kSunAllDayColumn); break;
        case modern_sky::SunDay::down_all_day: put_text_at(line, "sun down all day", kSunAllDayColumn); break;
        case modern_sky::SunDay::rises_or_sets:
            put_text_at(line, event_text(day.sunrise, zone_hours), kSunriseColumn);
            put_text_at(line, event_text(day.sunset, zone_hours), kSunsetColumn);
            break;
    }
    put_text_at(line, duration_text(day.daylight_minutes), kDaylightColumn);
    put_text_at(line, event_text(day.moonrise, zone_hours), kMoonriseColumn);
    put_text_at(line, event_text(day.moonset, zone_hours), kMoonsetColumn);
    put_text_ending_at(line, fixed_text(day.moon_illuminated_fraction, 2), kMoonLitEnd);
    return line;
}

std::vector<std::string> rise_set_report_lines(const Place& place, const modern_sky::RiseSetMonth& month) {
    std::vector<std::string> lines = place_heading_lines(place);
    std::string title = "Sun and moon in " + month_and_year_text(month.year, month.month);
    const bool julian = month.year < 1582 || (month.year == 1582 && month.month < 10);
    if (julian) title += " (Julian calendar)";
    lines.push_back(title + ", times on the zone clock");
    if (month.year == 1582 && month.month == 10) {
        lines.push_back("The Julian calendar to the 4th, the Gregorian from the 15th.");
    }
    lines.push_back("");
    for (std::string& heading : heading_lines()) lines.push_back(std::move(heading));
    bool any_moon_twice = false;
    bool any_sun_twice = false;
    bool any_sun_all_day = false;
    for (const modern_sky::RiseSetDay& day : month.days) {
        lines.push_back(rise_set_row_text(day, month.site.zone_hours));
        any_moon_twice = any_moon_twice || moon_twice(day);
        any_sun_twice = any_sun_twice || (day.sun == modern_sky::SunDay::rises_or_sets && sun_twice(day));
        any_sun_all_day = any_sun_all_day || day.sun != modern_sky::SunDay::rises_or_sets;
    }
    lines.push_back("");
    lines.push_back("A dash: no rising or setting that day. Moon lit: the illuminated part of the");
    lines.push_back("moon's disc at the midnight that begins the day.");
    if (any_moon_twice || any_sun_twice) {
        lines.push_back(std::string(any_sun_twice ? "* The sun or the moon" : "* The moon") +
                        " rises or sets twice that day; the first time is shown.");
    }
    if (any_sun_all_day) {
        lines.push_back("Sun up all day: it does not set (the midnight sun); sun down all day: it");
        lines.push_back("does not rise (the polar night). Daylight is the time the sun is up.");
    }
    return lines;
}

}  // namespace vorella
