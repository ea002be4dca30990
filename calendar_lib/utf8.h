// The shape of a UTF-8 character, as the screen and messages need it: how
// many bytes follow a lead byte, and the range the first of them must lie
// in (no overlong forms, no surrogates, nothing beyond U+10FFFF).
#pragma once

namespace vorella {

struct Utf8Lead {
    int following = 0;             // bytes of the character after its lead; 0: no lead byte
    unsigned char lowest = 0x80;   // the range of the byte right after the lead;
    unsigned char highest = 0xbf;  // every later byte lies in 0x80..0xbf
};

// What `byte` announces when it starts a character.
constexpr Utf8Lead utf8_lead(unsigned char byte) {
    if (byte >= 0xc2 && byte <= 0xdf) return {1, 0x80, 0xbf};
    if (byte == 0xe0) return {2, 0xa0, 0xbf};
    if (byte == 0xed) return {2, 0x80, 0x9f};
    if (byte >= 0xe1 && byte <= 0xef) return {2, 0x80, 0xbf};
    if (byte == 0xf0) return {3, 0x90, 0xbf};
    if (byte >= 0xf1 && byte <= 0xf3) return {3, 0x80, 0xbf};
    if (byte == 0xf4) return {3, 0x80, 0x8f};
    return {};
}

}  // namespace vorella
