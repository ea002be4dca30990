/*
 * Turns the computed risings, settings and twilights of a month or a single day into fixed-column
 * text lines, in two reports: sun and moon, and twilight and noon. Both reports open with the same
 * title block, which names the place and its zone over the span of the days. Each day then becomes
 * one row, and the column headings are placed with the same constants as the rows. While the rows
 * are written, flags record what has appeared in them, and the notes at the foot depend on those
 * flags. No astronomy is computed here.
 */
#include "rise_set_report.h"

#include <cmath>
#include <string_view>

#include "clock_texts.h"
#include "columns.h"
#include "date_texts.h"

namespace vorella {

namespace {

// Columns of a day's row: the day ends at its column, the times start at
// theirs, the fraction ends at its column.
constexpr int kDayEnd = 3;
constexpr int kWeekdayColumn = 5;
constexpr int kSunriseColumn = 17;
// The longer phrase, "sun down all day", has 16 characters and so fills columns 16 to 31, clear of
// the daylight at 34.
constexpr int kSunAllDayColumn = 16;  // a day without sunrise or sunset says so across both
constexpr int kSunsetColumn = 25;
constexpr int kDaylightColumn = 34;
constexpr int kMoonriseColumn = 46;
constexpr int kMoonsetColumn = 56;
constexpr int kMoonLitEnd = 72;

// Columns of the twilight table: seven times seven columns apart from the
// first, then the two azimuths ending at theirs.
constexpr int kFirstTwilightColumn = 16;
// Event i of the row starts at 16 + 7 * i: the noon (i = 3) at 37 and the last dusk (i = 6) at 58.
// A wider step would push that dusk towards the azimuth that ends at 71.
constexpr int kTwilightStep = 7;
constexpr int kRiseAzimuthEnd = 71;
constexpr int kSetAzimuthEnd = 78;

// The weekday words of the suite, the seventh day its Sabbath.
constexpr std::string_view kWeekdayWords[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Sabbath"};

// The two blanks set the dash inside the column of times instead of at its left edge.
constexpr std::string_view kNoEvent = "  -";
constexpr std::string_view kTwiceMark = "*";

// "11:46" of a length in minutes, rounded to the minute.
std::string duration_text(double minutes) {
    // Rounding comes before the split into hours and minutes, so 59.6 minutes gives 60 and then
    // "01:00", never "00:60". A length of 705.6 gives 706, which is 11 hours and 46 minutes. A
    // full day of 1440 gives "24:00".
    const long rounded = std::lround(minutes);
    const std::string hours = std::to_string(rounded / 60);
    const std::string rest = std::to_string(rounded % 60);
    return (hours.size() < 2 ? "0" : "") + hours + ":" + (rest.size() < 2 ? "0" : "") + rest;
}

// The time of an event is read only when it was found. The mark follows the time, so a marked time
// still starts at the same column as the others.
std::string event_text(const modern_sky::RiseSetEvent& event, const modern_sky::SkySite& site) {
    if (!event.found) return std::string(kNoEvent);
    return zone_clock_text(event.jd_ut, site) + (event.another_same_day ? std::string(kTwiceMark) : "");
}

std::string day_and_weekday(const modern_sky::RiseSetDay& day) {
    std::string line;
    put_text_ending_at(line, std::to_string(day.date.day), kDayEnd);
    // The weekday indexes the table directly, so it must be 0 (Sunday) to 6 (Sabbath).
    put_text_at(line, kWeekdayWords[day.weekday], kWeekdayColumn);
    return line;
}

bool moon_twice(const modern_sky::RiseSetDay& day) {
    return day.moonrise.another_same_day || day.moonset.another_same_day;
}

bool sun_twice(const modern_sky::RiseSetDay& day) {
    return day.sunrise.another_same_day || day.sunset.another_same_day;
}

// The place, and the title of the days: "Sun and moon in March 2024" (a
// whole month) or "on 10 March 2024" (a day alone), the calendar of dates
// before the Gregorian, and October 1582's missing days.
std::vector<std::string> title_lines(const Place& place, const modern_sky::RiseSetMonth& month,
                                     std::string_view subject) {
    // The span runs from the first day's midnight to one day after the last day's, so the zone
    // text can list a change of offset within it. A month without days has no first or last
    // element to read, hence the zeros.
    const double begin = month.days.empty() ? 0 : month.days.front().midnight_jd_ut;
    const double end = month.days.empty() ? 0 : month.days.back().midnight_jd_ut + 1;
    std::vector<std::string> lines = place_heading_lines(place, begin, end);
    std::string title(subject);
    // A month without days also takes this branch, because the other one names the first day.
    if (month.whole_month || month.days.empty()) {
        title += " in " + month_and_year_text(month.year, month.month);
    } else {
        title += " on " + std::to_string(month.days.front().date.day) + " " + month_and_year_text(month.year, month.month);
    }
    // September 1582 is marked as Julian and November is not. October holds both calendars, so it
    // is left out here and a whole October gets its own line below.
    const bool julian = month.year < 1582 || (month.year == 1582 && month.month < 10);
    if (julian) title += " (Julian calendar)";
    lines.push_back(title + ", times on the zone clock");
    if (month.whole_month && month.year == 1582 && month.month == 10) {
        lines.push_back("The Julian calendar to the 4th, the Gregorian from the 15th.");
    }
    lines.push_back("");
    return lines;
}

// This dash has no leading blanks, unlike that of the times, because azimuths are aligned by their
// last character.
std::string azimuth_text(const modern_sky::RiseSetEvent& event, double azimuth) {
    return event.found ? fixed_text(azimuth, 1) : std::string("-");
}

}  // namespace

std::string rise_set_row_text(const modern_sky::RiseSetDay& day, const modern_sky::SkySite& site) {
    std::string line = day_and_weekday(day);
    switch (day.sun) {
        case modern_sky::SunDay::up_all_day: put_text_at(line, "sun up all day", kSunAllDayColumn); break;
        case modern_sky::SunDay::down_all_day: put_text_at(line, "sun down all day", kSunAllDayColumn); break;
        case modern_sky::SunDay::rises_or_sets:
            put_text_at(line, event_text(day.sunrise, site), kSunriseColumn);
            put_text_at(line, event_text(day.sunset, site), kSunsetColumn);
            break;
    }
    // The daylight stands outside the switch, so a day without sunrise or sunset shows its length
    // too.
    put_text_at(line, duration_text(day.daylight_minutes), kDaylightColumn);
    put_text_at(line, event_text(day.moonrise, site), kMoonriseColumn);
    put_text_at(line, event_text(day.moonset, site), kMoonsetColumn);
    put_text_ending_at(line, fixed_text(day.moon_illuminated_fraction, 2), kMoonLitEnd);
    return line;
}

std::string twilight_row_text(const modern_sky::RiseSetDay& day, const modern_sky::SkySite& site) {
    using modern_sky::Twilight;
    std::string line = day_and_weekday(day);
    const auto& t = day.twilight;
    // The enumerator's value is the index into the day's twilights, so the order of the
    // enumeration and that of the array must agree.
    const auto depth = [](Twilight twilight) { return static_cast<std::size_t>(twilight); };
    // The events stand in the order of the day: dawns from the deepest twilight to the shallowest,
    // the noon, then the dusks in reverse. The names in twilight_report_lines follow the same
    // order, and the two must change together.
    const modern_sky::RiseSetEvent* events[] = {
        &t[depth(Twilight::astronomical)].dawn, &t[depth(Twilight::nautical)].dawn, &t[depth(Twilight::civil)].dawn,
        &day.noon,
        &t[depth(Twilight::civil)].dusk,        &t[depth(Twilight::nautical)].dusk, &t[depth(Twilight::astronomical)].dusk,
    };
    int column = kFirstTwilightColumn;
    for (const modern_sky::RiseSetEvent* event : events) {
        put_text_at(line, event_text(*event, site), column);
        column += kTwilightStep;
    }
    put_text_ending_at(line, azimuth_text(day.sunrise, day.sunrise_azimuth), kRiseAzimuthEnd);
    put_text_ending_at(line, azimuth_text(day.sunset, day.sunset_azimuth), kSetAzimuthEnd);
    return line;
}

// The heading takes its zone from the place, while the rows take their clock from the month's
// site, so both must describe the same place and clock.
std::vector<std::string> rise_set_report_lines(const Place& place, const modern_sky::RiseSetMonth& month) {
    std::vector<std::string> lines = title_lines(place, month, "Sun and moon");
    std::string names = " Date";
    // Starting one column early centres the seven letters of "Sunrise" better over the times: they
    // fill columns 16 to 22, and the times start at 17.
    put_text_at(names, "Sunrise", kSunriseColumn - 1);
    put_text_at(names, "Sunset", kSunsetColumn);
    put_text_at(names, "Daylight", kDaylightColumn - 1);
    put_text_at(names, "Moonrise", kMoonriseColumn - 1);
    put_text_at(names, "Moonset", kMoonsetColumn - 1);
    put_text_ending_at(names, "Moon lit", kMoonLitEnd);
    lines.push_back(names);
    bool any_moon_twice = false;
    bool any_sun_twice = false;
    bool any_sun_all_day = false;
    for (const modern_sky::RiseSetDay& day : month.days) {
        lines.push_back(rise_set_row_text(day, month.site));
        any_moon_twice = any_moon_twice || moon_twice(day);
        // An all-day row prints a phrase and no sun times, so it carries no sun mark and must not
        // call for the note about one.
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

std::vector<std::string> twilight_report_lines(const Place& place, const modern_sky::RiseSetMonth& month) {
    std::vector<std::string> lines = title_lines(place, month, "Twilight and noon");
    std::string groups = " Date";
    put_text_at(groups, "Morning twilight", kFirstTwilightColumn);
    put_text_at(groups, "Noon", kFirstTwilightColumn + 3 * kTwilightStep);
    put_text_at(groups, "Evening twilight", kFirstTwilightColumn + 4 * kTwilightStep);
    put_text_ending_at(groups, "Sun's azimuth", kSetAzimuthEnd);
    std::string names;
    // The noon's name is empty because its heading stands in the line above. Its place in the list
    // still moves the column on, so the evening names start at 16 + 4 * 7 = 44.
    const std::string_view kNames[] = {"Astro", "Naut", "Civil", "", "Civil", "Naut", "Astro"};
    int column = kFirstTwilightColumn;
    for (const std::string_view name : kNames) {
        if (!name.empty()) put_text_at(names, name, column);
        column += kTwilightStep;
    }
    put_text_ending_at(names, "rise", kRiseAzimuthEnd);
    put_text_ending_at(names, "set", kSetAzimuthEnd);
    lines.push_back(groups);
    lines.push_back(names);
    bool any_twice = false;
    for (const modern_sky::RiseSetDay& day : month.days) {
        lines.push_back(twilight_row_text(day, month.site));
        for (const modern_sky::TwilightEnds& ends : day.twilight)
            any_twice = any_twice || ends.dawn.another_same_day || ends.dusk.another_same_day;
    }
    lines.push_back("");
    lines.push_back("Morning twilight begins, and evening twilight ends, when the sun's centre");
    lines.push_back("stands 18 (astronomical), 12 (nautical) or 6 degrees (civil) below the");
    lines.push_back("horizon, without refraction. Noon: the sun crosses the meridian. A dash: the");
    lines.push_back("sun does not reach that depth that day. Azimuths of the sun's centre at its");
    lines.push_back("rising and setting, in degrees from the north toward the east.");
    if (any_twice) lines.push_back("* It happens twice that day; the first time is shown.");
    return lines;
}

}  // namespace vorella
