/*
 * Takes a request target apart into a decoded path and fields, and writes fields back as query
 * text. Splitting at "?", "&" and "=" comes before decoding, so an encoded one stays part of its
 * name or value. What query_text() writes, parse_target() reads back as the same fields, less
 * those with empty values.
 */
#include "query.h"

namespace vorella::web {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decoded(std::string_view text, bool plus_is_blank) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plus_is_blank) {
            out += ' ';
        } else if (c == '%') {
            // A "%" too near the end gets -1 here and is refused like one with a wrong digit.
            // "%4E" gives 4 * 16 + 14 = 78, the letter N.
            const int high = i + 1 < text.size() ? hex_value(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<Target> parse_target(std::string_view target) {
    const std::size_t mark = target.find('?');
    const std::string_view raw_path = target.substr(0, mark);
    if (raw_path.empty() || raw_path[0] != '/') return std::nullopt;
    Target parsed;
    const std::optional<std::string> path = decoded(raw_path, false);
    if (!path) return std::nullopt;
    parsed.path = *path;
    if (mark == std::string_view::npos) return parsed;
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (pair.empty()) continue;
        // Only the first "=" divides: "a=b=c" has the value "b=c", and a bare "a" has an empty
        // value. Repeated names are all kept, in order.
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> name = decoded(pair.substr(0, equals), true);
        const std::optional<std::string> value =
            decoded(equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
        if (!name || !value) return std::nullopt;
        parsed.fields.emplace_back(*name, *value);
    }
    return parsed;
}

std::string percent_encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Without the unsigned type, a byte above 127 could be negative and the shift below would
        // index outside kHex. The byte C3 becomes "%C3".
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string query_text(const Fields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (value.empty()) continue;
        if (!out.empty()) out += '&';
        out += percent_encoded(name) + "=" + percent_encoded(value);
    }
    return out;
}

}  // namespace vorella::web
