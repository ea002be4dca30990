// HTML: the events as a table for the server's pages, with the columns of
// the text table (year, event, date as the dialogue writes it, the time
// and offset of timed events, the note and the command's words), each
// group's heading as a row of its own. Convert's one record is a list of
// its fields.
#include "markup/markup.h"
#include "writers.h"

namespace vorella {

namespace {

using markup::escaped;

void cell(std::string& out, std::string_view tag, std::string_view text) {
    out += '<';
    out += tag;
    out += '>';
    out += escaped(text);
    out += "</";
    out += tag;
    out += '>';
}

void html_begin(const Layout& layout, const OutputContext&, std::string& out) {
    if (layout.text_as_record) {
        out += "<dl class=\"record\">\n";
        return;
    }
    out += "<table class=\"events\">\n<thead><tr>";
    for (std::string_view head : {"Year", "Event", "Date"}) cell(out, "th", head);
    if (layout.timed) {
        cell(out, "th", "Time");
        cell(out, "th", "Offset");
    }
    cell(out, "th", "Note");
    out += "</tr></thead>\n<tbody>\n";
}

std::string value_text(const Value& value) {
    switch (value.kind) {
        case Value::Kind::integer: return std::to_string(value.integer);
        case Value::Kind::text:
        case Value::Kind::number: return value.text;
        case Value::Kind::null: return "";
    }
    return "";
}

void html_unit(const Layout& layout, const OutputContext&, const std::vector<Event>& events, std::string& out) {
    const std::size_t columns = layout.timed ? 6 : 4;
    std::string_view heading;
    for (const Event& event : events) {
        if (layout.text_as_record) {
            std::vector<Field> fields = fields_of(layout, event);
            fields.insert(fields.begin() + 2, Field{"date", text_value(event.text_date)});
            for (const Field& field : fields) {
                cell(out, "dt", field.key);
                cell(out, "dd", value_text(field.value));
                out += '\n';
            }
            continue;
        }
        if (!event.group_heading.empty() && event.group_heading != heading) {
            heading = event.group_heading;
            out += "<tr class=\"group\"><th colspan=\"" + std::to_string(columns) + "\">" + escaped(heading) +
                   "</th></tr>\n";
        }
        out += "<tr>";
        cell(out, "td", event.year_label);
        cell(out, "td", event.name);
        cell(out, "td", event.text_date);
        if (layout.timed) {
            cell(out, "td", clock_text(event.minute_of_day.value_or(0)));
            cell(out, "td", offset_text(event.utc_offset_minutes));
        }
        std::string note = event.note;
        for (const Field& field : event.extra) {
            if (!field.in_text || field.value.kind != Value::Kind::text || field.value.text.empty()) continue;
            if (!note.empty()) note += "  ";
            note += field.value.text;
        }
        cell(out, "td", note);
        out += "</tr>\n";
    }
}

void html_end(const Layout& layout, const OutputContext&, std::string& out) {
    out += layout.text_as_record ? "</dl>\n" : "</tbody>\n</table>\n";
}

}  // namespace

extern const Writer kHtmlWriter = {html_begin, html_unit, html_end, ""};

}  // namespace vorella
