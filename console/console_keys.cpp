// Waiting for one key ("press any key").
//
// On a terminal the key wait mode takes one key, not echoed and without
// waiting for Enter, and the rest of an arrow or function key's escape
// sequence (or of a character's UTF-8 bytes) is consumed with it, so that
// it does not land in the next reply. Elsewhere a key is one character:
// a byte, with the UTF-8 continuation bytes that follow it when it leads a
// character.
#include "console_internal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "utf8.h"

namespace vorella {

using namespace console_internal;

namespace {

// The longest wait for the rest of an escape sequence after the Escape
// byte of a key: terminals send a whole key at once, a person pressing
// Escape alone does not notice the pause.
constexpr int kEscapeSequenceWaitMs = 60;
constexpr unsigned char kEscape = 0x1b;

// Waits until the keyboard has a byte, for at most `wait_ms`.
bool key_byte_arrives(int wait_ms) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&ready, 1, wait_ms);
        if (n < 0 && errno == EINTR) {
            check_stop_signal();
            continue;
        }
        return n == 1 && (ready.revents & POLLIN);
    }
}

// The byte that follows within the short wait of a key's sequence, or -1.
int following_key_byte(Console& console) {
    if (!key_byte_arrives(kEscapeSequenceWaitMs)) return -1;
    return read_byte(console);
}

// After the first byte of a key: the rest of the key, when it came with it.
// Arrow and function keys send ESC [ parameters final (ESC [ 1 5 ~), ESC O
// letter, or on the Linux console ESC [ [ letter; Alt with a key sends ESC
// and the key; a character beyond ASCII sends its UTF-8 continuation bytes.
void consume_rest_of_key(Console& console, int first) {
    if (first == kEscape) {
        const int second = following_key_byte(console);
        if (second == '[') {
            int c = following_key_byte(console);
            if (c == '[') c = following_key_byte(console);  // ESC [ [ A: the letter is the last byte
            // Parameter and intermediate bytes (0x20-0x3f) until the final byte.
            for (int count = 0; c >= 0x20 && c < 0x40 && count < 32; ++count) c = following_key_byte(console);
        } else if (second == 'O') {
            following_key_byte(console);
        }
        return;
    }
    int continuation_bytes = 0;
    if ((first & 0xe0) == 0xc0) continuation_bytes = 1;
    if ((first & 0xf0) == 0xe0) continuation_bytes = 2;
    if ((first & 0xf8) == 0xf0) continuation_bytes = 3;
    for (; continuation_bytes > 0; --continuation_bytes) {
        if (!key_byte_arrives(kEscapeSequenceWaitMs)) return;
        read_byte(console);
    }
}

// After the first byte of a key read from a pipe, a file or the keys of
// a test: the bytes that complete its UTF-8 character, as far as they do.
void take_rest_of_character(Console& console, int first) {
    Utf8Rest rest = utf8_rest_after(static_cast<unsigned char>(first));
    while (rest.count > 0) {
        const int next = peek_byte(console);
        if (next < 0 || !utf8_continues(rest, static_cast<unsigned char>(next))) return;
        read_byte(console);
    }
}

}  // namespace

void read_one_key(Console& console) {
    if (!console.input_is_terminal || memory_devices(console)) {
        flush_output(console);
        const int c = read_byte(console);
        if (c < 0) throw EndOfInput{};
        take_rest_of_character(console, c);
        return;
    }
    // The key wait mode is on before the prompt reaches the screen, so a
    // key pressed as soon as the prompt shows is neither echoed nor held
    // for a line end.
    const KeyWaitMode key_wait;
    flush_output(console);
    const int c = read_byte(console);
    if (c < 0) throw EndOfInput{};
    consume_rest_of_key(console, c);
}

}  // namespace vorella
