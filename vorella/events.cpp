/*
 * Makes the values, texts and field lists that the output formats share. Commands wrap their own
 * data with the value makers and attach it to an event; keys_of then names the columns, and
 * fields_of copies an event's fields into strings that outlive the views for_each_field hands out.
 * Keys and fields must keep one order, common ones first and the command's own last.
 */
#include "events.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "civil_dates.h"
#include "civil_days.h"
#include "day_numbers.h"

namespace vorella {

namespace {


// The short weekday names of the JSON and CSV, index = weekday number.
constexpr std::string_view kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Sabbath"};

std::vector<std::string_view> common_keys(const Layout& layout) {
    std::vector<std::string_view> keys = {"year",      "event",   "day_number",     "civil_date",        "calendar",
                                          "gregorian", "weekday", "weekday_number", "continuous_weekday"};
    if (layout.timed) {
        keys.push_back("time");
        keys.push_back("utc_offset");
        keys.push_back("utc");
    }
    keys.push_back("note");
    return keys;
}

}  // namespace

Value text_value(std::string text) { return {Value::Kind::text, std::move(text), 0}; }
Value integer_value(long long integer) { return {Value::Kind::integer, {}, integer}; }
Value number_value(double number, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, number);
    std::string written = text;
    // A small negative number can round to zero and keep its sign: -0.0004 with three decimals is
    // printed as "-0.000" and becomes "0.000". Any other digit, as in "-0.012", leaves the sign
    // alone.
    if (written[0] == '-' && written.find_first_not_of("-0.") == std::string::npos) written.erase(0, 1);
    return {Value::Kind::number, written, 0};
}
Value null_value() { return {}; }

std::string_view weekday_name(double weekday) {
    // Anything outside 0 to 6 after rounding, NaN included, gives Sunday, so the table is never
    // read out of bounds.
    const double w = std::round(weekday);
    return w >= 0 && w <= 6 ? kWeekdayNames[static_cast<int>(w)] : kWeekdayNames[0];
}

std::string clock_text(int minute_of_day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minute_of_day / 60, minute_of_day % 60);
    return text;
}

std::string offset_text(int offset_minutes) {
    char text[16];
    // Division and remainder of a negative number are both negative in C++, so the sign is set
    // apart first: -90 gives "-01:30".
    const int magnitude = std::abs(offset_minutes);
    std::snprintf(text, sizeof text, "%c%02d:%02d", offset_minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

UtcMoment utc_moment(const Event& event) {
    // Local time less the offset: 01:00 at +03:00 is 60 - 180 = -120, which the first loop turns
    // into 22:00 of the day before. An event without a time counts as midnight.
    int minute = event.minute_of_day.value_or(0) - event.utc_offset_minutes;
    double day = event.day_number;
    while (minute < 0) {
        minute += kMinutesPerDay;
        day = day - 1;
    }
    while (minute >= kMinutesPerDay) {
        minute -= kMinutesPerDay;
        day = day + 1;
    }
    return {day, minute};
}

std::vector<std::string_view> keys_of(const Layout& layout) {
    std::vector<std::string_view> keys = common_keys(layout);
    keys.insert(keys.end(), layout.extra_keys.begin(), layout.extra_keys.end());
    return keys;
}

DayFieldTexts day_field_texts(double day_number) {
    const CivilDay gregorian = gregorian_date_of(day_number);
    const ShownDate shown = shown_date_of(day_number, gregorian);
    return {iso_date_text(shown.date), shown.calendar, iso_date_text(gregorian)};
}

std::string utc_text(const Event& event) {
    const UtcMoment utc = utc_moment(event);
    return iso_date(gregorian_date_of(utc.day_number)) + "T" + clock_text(utc.minute_of_day) + "Z";
}

// The views carry no in_text, so it is copied afterwards by counting back from the end. With ten
// common fields and five own ones, the own ones are at 10 to 14.
std::vector<Field> fields_of(const Layout& layout, const Event& event) {
    std::vector<Field> fields;
    fields.reserve(12 + event.extra.size());
    for_each_field(layout, event, [&](std::string_view key, const ValueView& value) {
        fields.push_back({key, Value{value.kind, std::string(value.text), value.integer}});
    });
    // The command's own fields keep their place in the text table.
    for (std::size_t i = 0; i < event.extra.size(); ++i)
        fields[fields.size() - event.extra.size() + i].in_text = event.extra[i].in_text;
    return fields;
}

}  // namespace vorella
