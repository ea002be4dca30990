// CSV as RFC 4180 has it: a header row, CRLF line ends, a field quoted
// when it holds a comma, a quote or a line end, quotes doubled inside.
#include "writers.h"

namespace vorella {

namespace {

bool needs_quotes(std::string_view text) {
    for (const char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

void append_csv_field(std::string& out, std::string_view text) {
    if (!needs_quotes(text)) {
        out.append(text.data(), text.size());
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The decimal digits of a whole number, with a minus sign when negative,
// gathered from the right and appended at once.
void append_integer(std::string& out, long long value) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* first = end;
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *--first = '-';
    out.append(first, static_cast<std::size_t>(end - first));
}

// Room for a row of most commands' events, so that a year's text grows
// once instead of doubling its way up.
constexpr std::size_t kRowBytesReserved = 128;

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
    out.reserve(out.size() + events.size() * kRowBytesReserved);
    for (const Event& event : events) {
        bool first = true;
        for_each_field(layout, event, [&](std::string_view, const ValueView& value) {
            if (!first) out += ',';
            first = false;
            if (value.kind == Value::Kind::integer) append_integer(out, value.integer);
            if (value.kind == Value::Kind::text || value.kind == Value::Kind::number) append_csv_field(out, value.text);
        });
        out.append("\r\n", 2);
    }
}

void csv_end(const Layout&, const OutputContext&, std::string&) {}

}  // namespace

extern const Writer kCsvWriter = {csv_begin, csv_unit, csv_end, ""};

}  // namespace vorella
