// JSON: one array of objects, one object per line, keys in the order of
// the event model (events.h) and the command's own keys after them,
// streamed from the event's fields (json_stream.h).
#include "json_stream.h"
#include "writers.h"

namespace vorella {

namespace {

void json_begin(const Layout&, const OutputContext&, std::string& out) { out += "[\n"; }

void json_unit(const Layout& layout, const OutputContext&, const std::vector<Event>& events, std::string& out) {
    JsonStream json(out);
    bool first = true;
    for (const Event& event : events) {
        if (!first) out += ",\n";
        first = false;
        json.start_record();
        json.begin_object();
        for_each_field(layout, event, [&json](std::string_view key, const ValueView& value) {
            json.key(key);
            switch (value.kind) {
                case Value::Kind::integer: json.integer(value.integer); break;
                case Value::Kind::text: json.text(value.text); break;
                // Its fixed decimals as a JSON number: 4.21, not 4.2099999999999991.
                case Value::Kind::number: json.fixed_number(value.text); break;
                case Value::Kind::null: json.null(); break;
            }
        });
        json.end_object();
    }
}

void json_end(const Layout&, const OutputContext&, std::string& out) { out += "\n]\n"; }

}  // namespace

extern const Writer kJsonWriter = {json_begin, json_unit, json_end, ",\n"};

}  // namespace vorella
