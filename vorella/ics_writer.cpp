// iCalendar (RFC 5545): a day-bound event (a feast, a month start, an
// Easter day) is an all-day event on its proleptic Gregorian date, the
// calendar of iCalendar dates; a phase is a timed event in UTC. Each event
// has a UID made of the command, the year and the event's name, so that a
// calendar importing the file again updates its events instead of adding
// them twice. Lines end in CRLF and are folded at 75 octets.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "civil_dates.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "suite_results.h"
#include "writers.h"

namespace vorella {

namespace {

constexpr std::size_t kLineOctets = 75;

void put_line(std::string& out, std::string_view line) { out += ics_folded(line); }

std::string slug(std::string_view name) {
    std::string text;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!text.empty() && text.back() != '-') {
            text += '-';
        }
    }
    while (!text.empty() && text.back() == '-') text.pop_back();
    return text;
}

// What a calendar shows under a day-bound event: the suite's days begin at
// sunset, so the event's day began on the evening before its date.
std::string day_description(const Event& event) {
    std::string text = "The day begins at sunset on the evening before, " +
                       date_text(day_number_to_gregorian(event.day_number - 1)) + ".";
    const ShownDate shown = shown_date_of(event.day_number);
    if (shown.calendar == "julian") text += " Julian calendar date: " + iso_date(shown.date) + ".";
    if (!event.note.empty()) text += " " + event.note;
    for (const Field& field : event.extra)
        if (field.in_text && field.value.kind == Value::Kind::text && !field.value.text.empty()) text += " " + field.value.text;
    return text;
}

// "31.78;35.244": GEO's latitude and longitude, to a millionth of a degree
// as RFC 5545 asks, without trailing zeros.
std::string geo_text(const Geo& geo) {
    const auto degrees = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6f", value);
        std::string written = text;
        while (written.back() == '0') written.pop_back();
        if (written.back() == '.') written.pop_back();
        return written == "-0" ? std::string("0") : written;
    };
    return degrees(geo.latitude_degrees) + ";" + degrees(geo.longitude_degrees);
}

void ics_begin(const Layout& layout, const OutputContext& context, std::string& out) {
    put_line(out, "BEGIN:VCALENDAR");
    put_line(out, "VERSION:2.0");
    put_line(out, "PRODID:-//Vorella Calendar Suite//vorella " + std::string(context.version) + "//EN");
    put_line(out, "CALSCALE:GREGORIAN");
    put_line(out, "METHOD:PUBLISH");
    put_line(out, "X-WR-CALNAME:Vorella " + std::string(layout.command));
    // A feed says how often a calendar app fetches it again (RFC 7986, and
    // the older property that some apps read instead).
    if (!context.refresh_interval.empty()) {
        put_line(out, "REFRESH-INTERVAL;VALUE=DURATION:" + context.refresh_interval);
        put_line(out, "X-PUBLISHED-TTL:" + context.refresh_interval);
    }
}

void ics_unit(const Layout& layout, const OutputContext& context, const std::vector<Event>& events,
              std::string& out) {
    for (const Event& event : events) {
        put_line(out, "BEGIN:VEVENT");
        put_line(out, "UID:" + ics_uid(layout, event));
        put_line(out, "DTSTAMP:" + context.ics_timestamp);
        if (layout.timed) {
            const UtcMoment utc = utc_moment(event);
            const std::string time = clock_text(utc.minute_of_day);
            put_line(out, "DTSTART:" + compact_date(gregorian_date_of(utc.day_number)) + "T" + time.substr(0, 2) +
                              time.substr(3, 2) + "00Z");
            put_line(out, "SUMMARY:" + ics_escaped(event.name));
        } else {
            // DTEND is the day after the last, as RFC 5545 counts a span of days.
            const double last_day = event.last_day_number.value_or(event.day_number);
            put_line(out, "DTSTART;VALUE=DATE:" + compact_date(gregorian_date_of(event.day_number)));
            put_line(out, "DTEND;VALUE=DATE:" + compact_date(gregorian_date_of(last_day + 1)));
            put_line(out, "SUMMARY:" + ics_escaped(event.name));
            put_line(out, "DESCRIPTION:" + ics_escaped(day_description(event)));
        }
        if (!event.location.empty()) put_line(out, "LOCATION:" + ics_escaped(event.location));
        if (event.geo) put_line(out, "GEO:" + geo_text(*event.geo));
        put_line(out, "TRANSP:TRANSPARENT");
        put_line(out, "END:VEVENT");
    }
}

void ics_end(const Layout&, const OutputContext&, std::string& out) { put_line(out, "END:VCALENDAR"); }

}  // namespace

std::string ics_escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c != '\r') {
            escaped += c;
        }
    }
    return escaped;
}

std::string ics_folded(std::string_view line) {
    // A continuation line begins with one blank, which counts in its 75
    // octets; a UTF-8 sequence is never cut.
    std::string folded;
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, line.size() - i);
        if (used + length > kLineOctets) {
            folded += "\r\n ";
            used = 1;
        }
        folded.append(line.substr(i, length));
        used += length;
        i += length;
    }
    folded += "\r\n";
    return folded;
}

std::string ics_uid(const Layout& layout, const Event& event) {
    if (!event.uid.empty()) return event.uid;
    return std::string(layout.command) + "-" + std::to_string(event.year) + "-" + slug(event.name) +
           "@vorella.calendar";
}

extern const Writer kIcsWriter = {ics_begin, ics_unit, ics_end, ""};

}  // namespace vorella
