// The shape of a UTF-8 character, as the screen and messages need it: how
// many bytes follow its lead byte, and the range each must lie in (no
// overlong forms, no surrogates, nothing beyond U+10FFFF).
#pragma once

#include <cstddef>
#include <string_view>

namespace vorella {

// The bytes of a character still to come: how many, and the range the
// next one must lie in (every later one lies in 0x80..0xbf).
struct Utf8Rest {
    int count = 0;
    unsigned char lowest = 0x80;
    unsigned char highest = 0xbf;
};

// What follows `byte` when it starts a character; nothing for a byte that
// is no lead byte (ASCII, a continuation byte, or never part of UTF-8).
constexpr Utf8Rest utf8_rest_after(unsigned char byte) {
    if (byte >= 0xc2 && byte <= 0xdf) return {1, 0x80, 0xbf};
    if (byte == 0xe0) return {2, 0xa0, 0xbf};
    if (byte == 0xed) return {2, 0x80, 0x9f};
    if (byte >= 0xe1 && byte <= 0xef) return {2, 0x80, 0xbf};
    if (byte == 0xf0) return {3, 0x90, 0xbf};
    if (byte >= 0xf1 && byte <= 0xf3) return {3, 0x80, 0xbf};
    if (byte == 0xf4) return {3, 0x80, 0x8f};
    return {};
}

// Whether `byte` is the next byte of the character; takes it from `rest`
// when it is.
constexpr bool utf8_continues(Utf8Rest& rest, unsigned char byte) {
    if (rest.count == 0 || byte < rest.lowest || byte > rest.highest) return false;
    rest = {rest.count - 1, 0x80, 0xbf};
    return true;
}

// The characters of a UTF-8 text, counted as a terminal shows them: each
// byte that is not a continuation byte begins one.
constexpr std::size_t utf8_length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++count;
    return count;
}

// The first `characters` characters of the text (utf8_length), never a
// character cut.
constexpr std::string_view utf8_prefix(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xc0) != 0x80 && count++ == characters) break;
    }
    return text.substr(0, end);
}

}  // namespace vorella
