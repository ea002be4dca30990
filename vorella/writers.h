// The writers of vorella's output: one per format (html, a table for the
// server's pages, is not offered on the command line).
//
// A writer formats the events of one unit of work (a year) into a text
// chunk; chunks are joined in year order by the caller, with `between`
// between two non-empty chunks, after `begin` and before `end`. Chunks of
// different years can thus be formatted on different threads.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "events.h"

namespace vorella {

enum class Format { text, csv, json, ics, svg, none, html };

// What the writers need besides the events: the iCalendar time stamp and
// the program's version for its product identifier.
struct OutputContext {
    std::string ics_timestamp;  // "20240131T120000Z"
    std::string_view version;
    std::string refresh_interval;  // iCalendar: a feed's duration between fetches ("PT12H"), "" for a file
};

struct Writer {
    void (*begin)(const Layout& layout, const OutputContext& context, std::string& out);
    void (*unit)(const Layout& layout, const OutputContext& context, const std::vector<Event>& events,
                 std::string& out);
    void (*end)(const Layout& layout, const OutputContext& context, std::string& out);
    std::string_view between;
};

const Writer& writer_for(Format format);

// The pieces of the formats, for the tests.
std::string csv_field(std::string_view text);       // RFC 4180 quoting when needed
std::string ics_escaped(std::string_view text);     // RFC 5545 TEXT escapes
std::string ics_folded(std::string_view line);      // lines of at most 75 octets, CRLF ends
std::string ics_uid(const Layout& layout, const Event& event);

}  // namespace vorella
