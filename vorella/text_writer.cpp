// The text format: an aligned table for people, one event per line, dates
// as the dialogues write them; a command's group heading (a year's line)
// before its events. Convert writes one "key: value" line per field.
#include <algorithm>

#include "writers.h"

namespace vorella {

namespace {

constexpr std::size_t kYearWidth = 13;  // "10000 BCE" and two blanks, and room to spare
constexpr std::size_t kDateWidth = 30;  // "Wednesday, 23 Sep -4003 Julian"
constexpr std::size_t kTimeWidth = 8;   // "23:59" and its offset column follow
constexpr std::size_t kOffsetWidth = 8;

// Columns are measured from the start of the line, not from the last cell. "Year" padded to 13
// gets 9 blanks; a cell that reaches or passes its column gets one blank, and later columns line
// up again if there is room.
void pad_to(std::string& out, std::size_t line_start, std::size_t column) {
    const std::size_t used = out.size() - line_start;
    out.append(used < column ? column - used : 1, ' ');
}

// The padding before an empty note would otherwise leave blanks at the line's end. The newline of
// the line before stops the loop from eating into it.
void trim_line_end(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
}

// For the search command this is 13 + 18 + 2 = 33.
std::size_t event_column(const Layout& layout) { return kYearWidth + layout.name_width + 2; }

void text_begin(const Layout& layout, const OutputContext&, std::string& out) {
    if (layout.text_as_record) return;
    const std::size_t start = out.size();
    out += "Year";
    pad_to(out, start, kYearWidth);
    out += "Event";
    pad_to(out, start, event_column(layout));
    out += "Date";
    // The column sums here are repeated in text_unit and must change with them. With names 18
    // wide, the note starts at 33 + 30 = 63, or at 79 in a timed table.
    std::size_t column = event_column(layout) + kDateWidth;
    if (layout.timed) {
        pad_to(out, start, column);
        out += "Time";
        pad_to(out, start, column + kTimeWidth);
        out += "Offset";
        column += kTimeWidth + kOffsetWidth;
    }
    pad_to(out, start, column);
    out += "Note";
    trim_line_end(out);
}

void text_record(const Layout& layout, const Event& event, std::string& out) {
    std::vector<Field> fields = fields_of(layout, event);
    fields.insert(fields.begin() + 2, Field{"date", text_value(event.text_date)});
    std::size_t width = 0;
    for (const Field& field : fields) width = std::max(width, field.key.size());
    for (const Field& field : fields) {
        const std::size_t start = out.size();
        out += field.key;
        out += ':';
        pad_to(out, start, width + 2);
        if (field.value.kind == Value::Kind::integer) out += std::to_string(field.value.integer);
        if (field.value.kind == Value::Kind::text || field.value.kind == Value::Kind::number) out += field.value.text;
        // An empty value is a dash, as in the tables, so that no line ends at its key's colon.
        if (out.size() == start + width + 2) out += '-';
        trim_line_end(out);
    }
}

void text_unit(const Layout& layout, const OutputContext&, const std::vector<Event>& events, std::string& out) {
    // This view points into the events, which outlive it. It starts empty on each call, so a
    // heading is repeated for each unit but not for each event.
    std::string_view heading;
    for (const Event& event : events) {
        if (layout.text_as_record) {
            text_record(layout, event, out);
            continue;
        }
        if (!event.group_heading.empty() && event.group_heading != heading) {
            heading = event.group_heading;
            out += heading;
            out += '\n';
        }
        const std::size_t start = out.size();
        out += event.year_label;
        pad_to(out, start, kYearWidth);
        out += event.name;
        pad_to(out, start, event_column(layout));
        out += event.text_date;
        std::size_t column = event_column(layout) + kDateWidth;
        if (layout.timed) {
            pad_to(out, start, column);
            // A timed event without a minute is shown as minute 0.
            out += clock_text(event.minute_of_day.value_or(0));
            pad_to(out, start, column + kTimeWidth);
            out += offset_text(event.utc_offset_minutes);
            column += kTimeWidth + kOffsetWidth;
        }
        pad_to(out, start, column);
        out += event.note;
        for (const Field& field : event.extra) {
            if (!field.in_text || field.value.kind != Value::Kind::text || field.value.text.empty()) continue;
            // After an empty note the line already ends in padding, so the first text lands in the
            // note column; otherwise two blanks part it from what precedes.
            if (out.back() != ' ') out += "  ";
            out += field.value.text;
        }
        trim_line_end(out);
    }
}

// Each row has ended its own line, so there is nothing to close.
void text_end(const Layout&, const OutputContext&, std::string&) {}

}  // namespace

extern const Writer kTextWriter = {text_begin, text_unit, text_end, ""};

}  // namespace vorella
