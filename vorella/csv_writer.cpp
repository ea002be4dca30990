// CSV as RFC 4180 has it: a header row, CRLF line ends, a field quoted
// when it holds a comma, a quote or a line end, quotes doubled inside.
#include "writers.h"

namespace vorella {

namespace {

void append_csv_field(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string csv_field(std::string_view text) {
    std::string field;
    append_csv_field(field, text);
    return field;
}

namespace {

void csv_begin(const Layout& layout, const OutputContext&, std::string& out) {
    bool first = true;
    for (const std::string_view key : keys_of(layout)) {
        if (!first) out += ',';
        out += key;
        first = false;
    }
    out += "\r\n";
}

void csv_unit(const Layout& layout, const OutputContext&, const std::vector<Event>& events, std::string& out) {
    for (const Event& event : events) {
        bool first = true;
        for (const Field& field : fields_of(layout, event)) {
            if (!first) out += ',';
            first = false;
            if (field.value.kind == Value::Kind::integer) out += std::to_string(field.value.integer);
            if (field.value.kind == Value::Kind::text || field.value.kind == Value::Kind::number)
                append_csv_field(out, field.value.text);
        }
        out += "\r\n";
    }
}

void csv_end(const Layout&, const OutputContext&, std::string&) {}

}  // namespace

extern const Writer kCsvWriter = {csv_begin, csv_unit, csv_end, ""};

}  // namespace vorella
