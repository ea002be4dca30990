// The event model: what every vorella command hands to the writers.
//
// A command turns the suite's records into events, one per dated answer,
// and describes its output with a Layout; the writers (text, csv, json,
// ics) know nothing of the commands.
//
// Fields every event carries, in this order, in CSV and JSON:
//   year            the year asked, as the command reads it (integer)
//   event           the event's name ("Passover (Abib 14)", "Full Moon", ...)
//   day_number      Julian Day Number of the civil day (integer)
//   civil_date      ISO date as the suite shows it: Julian calendar before
//                   15 October 1582, Gregorian from then
//   calendar        "julian" or "gregorian": the calendar of civil_date
//   gregorian       proleptic Gregorian ISO date
//   weekday         the weekday word the dialogues use ("Sunday" .. "Sabbath")
//   weekday_number  0 Sunday .. 6 Sabbath, as the owning dialogue counts it
//   continuous_weekday  0 Sunday .. 6 Saturday by the unbroken week (day
//                   number plus one, modulo seven); before the day the
//                   dialogue's count shifts (about 1500 BCE) it is one less
// then, for timed events (phases):
//   time            "HH:MM" on the zone's clock
//   utc_offset      "+HH:MM" of the zone at that moment
//   utc             ISO date-time in UTC ("1995-04-15T12:08Z")
// then:
//   note            the dialogue's note ("could be one day earlier" ...); "" for none
// and the command's own fields (Layout::extra_keys).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "civil_dates.h"

namespace vorella {

// A field value: text, a whole number, a number with a fraction (written
// with its fixed decimals, a JSON number), or nothing (JSON null, empty in
// CSV).
struct Value {
    enum class Kind { text, integer, number, null };
    Kind kind = Kind::null;
    std::string text;
    long long integer = 0;
};
Value text_value(std::string text);
Value integer_value(long long integer);
Value null_value();
// The value written with `decimals` fixed decimals ("4.21"); kept in text.
Value number_value(double number, int decimals);

struct Field {
    std::string_view key;
    Value value;
    bool in_text = false;  // also a cell of the text table (after the note)
};

// A place on the Earth, for iCalendar's GEO.
struct Geo {
    double latitude_degrees = 0;   // north positive
    double longitude_degrees = 0;  // east positive
};

struct Event {
    long long year = 0;           // the year asked
    std::string year_label;       // the year's name (era_year_text): "1995 CE", "4004 BCE"
    std::string group_heading;    // text: written before the first event of its group; "" for none
    std::string uid;              // stable iCalendar UID: kind, year and event
    std::string name;
    double day_number = 0;        // the civil day (on the zone's clock for timed events)
    double weekday = 0;           // 0 Sunday .. 6 Sabbath, as the dialogue counts it
    std::string text_date;        // the date as the dialogue writes it
    std::optional<int> minute_of_day;  // timed events: minutes after the zone's midnight
    int utc_offset_minutes = 0;        // timed events: zone clock minus UTC
    std::string note;
    std::vector<Field> extra;     // the command's own fields, Layout::extra_keys in order
    // iCalendar only:
    std::optional<double> last_day_number;  // a day-bound event over several days: its last day
    std::string location;                   // LOCATION of an event at a place ("" for none)
    std::optional<Geo> geo;                 // GEO of it
};

// What a command's output looks like.
struct Layout {
    std::string_view command;          // "holydays", used in iCalendar UIDs and names
    bool timed = false;                // events have a time of day (phases)
    std::vector<std::string_view> extra_keys;
    std::size_t name_width = 20;       // text: width of the event column
    bool ics = false;                  // iCalendar output offered
    bool text_as_record = false;       // text: one "key: value" line per field (convert)
};

// One field's value as a writer reads it, borrowed from the event or from
// a text that lives until the visit returns.
struct ValueView {
    Value::Kind kind = Value::Kind::null;
    std::string_view text;
    long long integer = 0;
};

// Calls visit(key, ValueView) for each field of an event in output order,
// common fields first: the one place that orders the fields. It builds no
// list, so a writer can format straight from the event.
template <class Visit>
void for_each_field(const Layout& layout, const Event& event, Visit&& visit);

// The fields of an event in output order, as owned values.
std::vector<Field> fields_of(const Layout& layout, const Event& event);
// The keys of fields_of, for a CSV header.
std::vector<std::string_view> keys_of(const Layout& layout);

// The weekday's name in the JSON and CSV: "Sunday" .. "Friday", "Sabbath".
std::string_view weekday_name(double weekday);

// "HH:MM" of minutes after midnight; "+02:00" of an offset in minutes.
std::string clock_text(int minute_of_day);
std::string offset_text(int offset_minutes);

// The UTC moment of a timed event: day number and minutes after midnight.
struct UtcMoment {
    double day_number = 0;
    int minute_of_day = 0;
};
UtcMoment utc_moment(const Event& event);

// The texts of an event's day: its date as the suite shows it, the
// calendar of that date, and the proleptic Gregorian date, ISO 8601. The
// day is converted once for all three, and the texts live in the record.
struct DayFieldTexts {
    IsoDateText civil_date;
    std::string_view calendar;
    IsoDateText gregorian;
};
DayFieldTexts day_field_texts(double day_number);

// "1995-04-15T12:08Z": the UTC moment of a timed event.
std::string utc_text(const Event& event);

template <class Visit>
void for_each_field(const Layout& layout, const Event& event, Visit&& visit) {
    const auto integer = [](long long value) { return ValueView{Value::Kind::integer, {}, value}; };
    const auto text = [](std::string_view value) { return ValueView{Value::Kind::text, value, 0}; };
    const DayFieldTexts day = day_field_texts(event.day_number);
    visit(std::string_view("year"), integer(event.year));
    visit(std::string_view("event"), text(event.name));
    visit(std::string_view("day_number"), integer(static_cast<long long>(event.day_number)));
    visit(std::string_view("civil_date"), text(day.civil_date.view()));
    visit(std::string_view("calendar"), text(day.calendar));
    visit(std::string_view("gregorian"), text(day.gregorian.view()));
    visit(std::string_view("weekday"), text(weekday_name(event.weekday)));
    visit(std::string_view("weekday_number"), integer(static_cast<long long>(event.weekday)));
    visit(std::string_view("continuous_weekday"), integer(weekday_of(static_cast<DayNumber>(event.day_number))));
    if (layout.timed) {
        visit(std::string_view("time"), text(clock_text(event.minute_of_day.value_or(0))));
        visit(std::string_view("utc_offset"), text(offset_text(event.utc_offset_minutes)));
        visit(std::string_view("utc"), text(utc_text(event)));
    }
    visit(std::string_view("note"), text(event.note));
    for (const Field& field : event.extra)
        visit(field.key, ValueView{field.value.kind, field.value.text, field.value.integer});
}

}  // namespace vorella
