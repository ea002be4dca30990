/*
 * Each turn of the loop takes one printable ASCII byte, one whole UTF-8 character or one lone byte
 * off the front of the text, and copies or escapes it.
 */
#include "shown_text.h"

#include "utf8.h"

namespace vorella {

namespace {

void append_hex_escape(std::string& out, unsigned char byte) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    out += "\\x";
    // High four bits first: 0x1b becomes \x1b.
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0x0f];
}

// The length of the well-formed UTF-8 character of two or more bytes at
// the start of `text`; 0 when none starts there.
std::size_t utf8_character_length(std::string_view text) {
    Utf8Rest rest = utf8_rest_after(static_cast<unsigned char>(text[0]));
    const std::size_t length = static_cast<std::size_t>(rest.count) + 1;
    // The size check keeps text[i] below in range: E2 82 at the end of the text needs 3 bytes, has
    // 2, and gives 0.
    if (rest.count == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!utf8_continues(rest, static_cast<unsigned char>(text[i]))) return 0;
    return length;
}

}  // namespace

std::string with_controls_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const unsigned char byte = static_cast<unsigned char>(text[0]);
        if (byte >= 0x20 && byte < 0x7f) {
            out += text[0];
            text.remove_prefix(1);
            continue;
        }
        if (const std::size_t length = utf8_character_length(text)) {
            // U+0080..U+009F, the C1 controls, are C2 80..C2 9F.
            const bool c1_control = byte == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0;
            // C2 85 becomes \xc2\x85, while C2 A9 is copied unchanged.
            if (c1_control) {
                append_hex_escape(out, byte);
                append_hex_escape(out, static_cast<unsigned char>(text[1]));
            } else {
                out.append(text.substr(0, length));
            }
            text.remove_prefix(length);
            continue;
        }
        switch (byte) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: append_hex_escape(out, byte); break;
        }
        // Only one byte goes, even after a broken sequence: in E2 41, E2 is escaped and 41 is then
        // read afresh and kept.
        text.remove_prefix(1);
    }
    return out;
}

}  // namespace vorella
