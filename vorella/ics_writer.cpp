// iCalendar (RFC 5545): a day-bound event (a feast, a month start, an
// Easter day) is an all-day event on its proleptic Gregorian date, the
// calendar of iCalendar dates; a phase is a timed event in UTC. Each event
// has a UID made of the command, the year and the event's name, so that a
// calendar importing the file again updates its events instead of adding
// them twice. Lines end in CRLF and are folded at 75 octets.
#include <algorithm>
#include <cstdio>

#include "civil_dates.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "writers.h"

namespace vorella {

namespace {

constexpr std::size_t kLineOctets = 75;

// The line folded into `out`: a continuation line begins with one blank,
// which counts in its 75 octets; a UTF-8 sequence (as its lead byte counts
// it) is never cut. Each piece between folds goes out in one copy.
void append_folded(std::string& out, std::string_view line) {
    if (line.size() <= kLineOctets) {
        out += line;
        out += "\r\n";
        return;
    }
    std::size_t used = 0;
    std::size_t piece = 0;  // where the piece not yet appended begins
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char lead = static_cast<unsigned char>(line[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        length = std::min(length, line.size() - i);
        if (used + length > kLineOctets) {
            out.append(line.substr(piece, i - piece));
            out += "\r\n ";
            piece = i;
            used = 1;
        }
        used += length;
        i += length;
    }
    out.append(line.substr(piece));
    out += "\r\n";
}

void put_line(std::string& out, std::string_view line) { append_folded(out, line); }

// RFC 5545 TEXT escapes of `text`, appended.
void append_escaped(std::string& line, std::string_view text) {
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\' && c != ';' && c != ',' && c != '\n' && c != '\r') continue;
        line.append(text.substr(plain, i - plain));
        plain = i + 1;
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += '\\';
            line += c;
        }
    }
    line.append(text.substr(plain));
}

// A property of a name and an escaped text, built in `line` (whose storage
// serves line after line) and folded into `out`.
void put_text_property(std::string& out, std::string& line, std::string_view name, std::string_view text) {
    line.assign(name);
    append_escaped(line, text);
    put_line(out, line);
}

// The name's letters and digits in lower case, a dash for each run of
// anything else between them (the C locale's letters: ASCII).
void append_slug(std::string& text, std::string_view name) {
    const std::size_t start = text.size();
    for (const char c : name) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            text += c;
        } else if (c >= 'A' && c <= 'Z') {
            text += static_cast<char>(c - 'A' + 'a');
        } else if (text.size() > start && text.back() != '-') {
            text += '-';
        }
    }
    while (text.size() > start && text.back() == '-') text.pop_back();
}

// What a calendar shows under a day-bound event: the suite's days begin at
// sunset, so the event's day began on the evening before its date.
std::string day_description(const Event& event, const CivilDay& gregorian) {
    std::string text = "The day begins at sunset on the evening before, " +
                       date_text(day_number_to_gregorian(event.day_number - 1)) + ".";
    const ShownDate shown = shown_date_of(event.day_number, gregorian);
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
    std::string line;
    const auto put_property = [&](std::string_view name, std::string_view value) {
        line.assign(name);
        line += value;
        put_line(out, line);
    };
    for (const Event& event : events) {
        put_line(out, "BEGIN:VEVENT");
        put_property("UID:", ics_uid(layout, event));
        put_property("DTSTAMP:", context.ics_timestamp);
        if (layout.timed) {
            const UtcMoment utc = utc_moment(event);
            const std::string time = clock_text(utc.minute_of_day);
            put_property("DTSTART:", compact_date(gregorian_date_of(utc.day_number)) + "T" + time.substr(0, 2) +
                                         time.substr(3, 2) + "00Z");
            put_text_property(out, line, "SUMMARY:", event.name);
        } else {
            // DTEND is the day after the last, as RFC 5545 counts a span of days.
            const double last_day = event.last_day_number.value_or(event.day_number);
            const CivilDay first = gregorian_date_of(event.day_number);
            put_property("DTSTART;VALUE=DATE:", compact_date(first));
            put_property("DTEND;VALUE=DATE:", compact_date(gregorian_date_of(last_day + 1)));
            put_text_property(out, line, "SUMMARY:", event.name);
            put_text_property(out, line, "DESCRIPTION:", day_description(event, first));
        }
        if (!event.location.empty()) put_text_property(out, line, "LOCATION:", event.location);
        if (event.geo) put_property("GEO:", geo_text(*event.geo));
        put_line(out, "TRANSP:TRANSPARENT");
        put_line(out, "END:VEVENT");
    }
}

void ics_end(const Layout&, const OutputContext&, std::string& out) { put_line(out, "END:VCALENDAR"); }

}  // namespace

std::string ics_escaped(std::string_view text) {
    std::string escaped;
    append_escaped(escaped, text);
    return escaped;
}

std::string ics_folded(std::string_view line) {
    std::string folded;
    append_folded(folded, line);
    return folded;
}

std::string ics_uid(const Layout& layout, const Event& event) {
    if (!event.uid.empty()) return event.uid;
    std::string uid(layout.command);
    uid += '-';
    uid += std::to_string(event.year);
    uid += '-';
    append_slug(uid, event.name);
    uid += "@vorella.calendar";
    return uid;
}

extern const Writer kIcsWriter = {ics_begin, ics_unit, ics_end, ""};

}  // namespace vorella
