// JSON: one array of objects, one object per line, keys in the order of
// the event model (events.h) and the command's own keys after them.
#include <nlohmann/json.hpp>

#include "writers.h"

namespace vorella {

namespace {

void json_begin(const Layout&, const OutputContext&, std::string& out) { out += "[\n"; }

void json_unit(const Layout& layout, const OutputContext&, const std::vector<Event>& events, std::string& out) {
    bool first = true;
    for (const Event& event : events) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const Field& field : fields_of(layout, event)) {
            const std::string key(field.key);
            switch (field.value.kind) {
                case Value::Kind::integer: object[key] = field.value.integer; break;
                case Value::Kind::text: object[key] = field.value.text; break;
                // Its fixed decimals as a JSON number: 4.21, not 4.2099999999999991.
                case Value::Kind::number: object[key] = nlohmann::ordered_json::parse(field.value.text); break;
                case Value::Kind::null: object[key] = nullptr; break;
            }
        }
        if (!first) out += ",\n";
        first = false;
        out += object.dump();
    }
}

void json_end(const Layout&, const OutputContext&, std::string& out) { out += "\n]\n"; }

}  // namespace

extern const Writer kJsonWriter = {json_begin, json_unit, json_end, ",\n"};

}  // namespace vorella
