// The screen and printer streams: columns, the wrap at the end of a line,
// the buffers and when they are handed to their files.
//
// Text is kept in each stream's pending buffer and handed over in large
// writes: at a prompt, a key wait, a program start, the end of a run, or
// when a buffer passes kFlushThreshold. The screen is drained here; what
// the printer file does with its share is in console_printer.cpp.
#include "console_internal.h"
#include "utf8.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vorella {

using namespace console_internal;

namespace {

OutputStream& stream_of(Console& console, Target target) {
    return target == Target::screen ? console.screen : console.printer;
}

// After text was added to a stream: a page that ended in it ends the
// printer's complete records, and a full buffer is handed to its file.
void hand_over_when_full(Console& console, Target target, std::size_t page_end) {
    OutputStream& stream = stream_of(console, target);
    if (stream.fd < 0) return;
    if (target == Target::screen) {
        if (stream.pending.size() >= kFlushThreshold) drain_screen(console);
    } else {
        if (page_end != std::string::npos) mark_printed_record_end(console, page_end);
        if (printer_buffer_full(console)) drain_printer(console, PrinterDrain::whole_records);
    }
}

}  // namespace

// Hands all pending screen text to standard output. A closed screen ends
// the program. A signal that ends it stops the writing, also while a write
// waits, and is taken at the caller's next check: a line written to the
// screen and then to the printer is thus on both or on neither.
void console_internal::drain_screen(Console& console) {
    OutputStream& screen = console.screen;
    if (screen.fd < 0) return;
    std::size_t done = 0;
    while (done < screen.pending.size() && !stop_signal_pending()) {
        const ssize_t n = ::write(screen.fd, screen.pending.data() + done, screen.pending.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR) && !stop_signal_pending()) {
            screen.pending.clear();
            throw OutputClosed{};
        }
    }
    screen.pending.erase(0, done);
}

// At the end of a run stopped by a signal: what the screen takes at once
// is written, the rest is dropped (nobody may be reading it).
void console_internal::drain_screen_without_waiting(Console& console) {
    OutputStream& screen = console.screen;
    std::size_t done = 0;
    while (screen.fd >= 0 && done < screen.pending.size()) {
        pollfd ready{screen.fd, POLLOUT, 0};
        if (::poll(&ready, 1, 0) != 1 || !(ready.revents & POLLOUT)) break;
        const std::size_t piece = std::min<std::size_t>(screen.pending.size() - done, 512);
        const ssize_t n = ::write(screen.fd, screen.pending.data() + done, piece);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    screen.pending.clear();
}

// Lines shown before the open screen line when all of that line is still
// pending (a prompt written, its reply not yet read), so the prompt stays
// last; otherwise on lines of their own after it.
void console_internal::show_lines_before_open_line(Console& console, std::string_view lines) {
    OutputStream& screen = console.screen;
    const std::size_t open_length = static_cast<std::size_t>(screen.column - 1);
    if (screen.pending.size() >= open_length) {
        screen.pending.insert(screen.pending.size() - open_length, lines);
    } else {
        screen.pending += '\n';
        screen.pending += lines;
        screen.column = 1;
    }
}

namespace {

// A line end once the line's last column is taken (and the character that
// took it is complete): the eager wrap.
void wrap_if_full(OutputStream& stream) {
    if (stream.column <= kColumnsPerLine) return;
    stream.pending += '\n';
    stream.column = 1;
}

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The length of the ASCII text at the start of `window` before its first
// line end. The suite's own texts are ASCII: they are looked at in one
// pass that the compiler makes wide, and byte by byte only when a byte
// beyond ASCII is there.
std::size_t ascii_run_length(std::string_view window) {
    const void* line_end = std::memchr(window.data(), '\n', window.size());
    const std::size_t length =
        line_end ? static_cast<std::size_t>(static_cast<const char*>(line_end) - window.data()) : window.size();
    unsigned char all_bits = 0;
    for (std::size_t i = 0; i < length; ++i) all_bits |= static_cast<unsigned char>(window[i]);
    if (is_ascii(static_cast<char>(all_bits))) return length;
    return static_cast<std::size_t>(std::find_if(window.begin(), window.end(), [](char c) { return !is_ascii(c); }) -
                                    window.begin());
}

}  // namespace

// Columns count characters: a UTF-8 character is one column, whatever its
// bytes, and a line never wraps inside one, also when its bytes come in
// two writes; a byte that is not part of a UTF-8 character is one column.
void write_text(Console& console, Target target, std::string_view text) {
    // The break is taken where a screen line starts and at keyboard reads:
    // never inside a printed record, and a result line that goes to the
    // screen and then to the printer is on both or on neither.
    if (target == Target::screen && console.screen.column == 1) check_stop_signal();
    // A printer that failed takes nothing until it is opened again.
    if (target == Target::printer && console.printer_failed) return;
    OutputStream& stream = stream_of(console, target);
    // A form feed starts a new page: the page before it is complete, and
    // goes to paper with the records before it.
    std::size_t page_end = std::string::npos;
    while (!text.empty()) {
        const unsigned char byte = static_cast<unsigned char>(text[0]);
        if (stream.character_rest.count > 0) {
            if (utf8_continues(stream.character_rest, byte)) {
                stream.pending += text[0];
                text.remove_prefix(1);
                if (stream.character_rest.count == 0) wrap_if_full(stream);
                continue;
            }
            // Cut short, the character is the one column its lead took.
            stream.character_rest = {};
            wrap_if_full(stream);
        }
        if (!is_ascii(text[0])) {
            stream.pending += text[0];
            text.remove_prefix(1);
            ++stream.column;
            stream.character_rest = utf8_rest_after(byte);
            if (stream.character_rest.count == 0) wrap_if_full(stream);
            continue;
        }
        // Copy ASCII up to the next line end or the end of the line's
        // columns; only those columns are searched, so a long text costs
        // its length.
        const std::string_view window = text.substr(0, static_cast<std::size_t>(kColumnsPerLine - stream.column + 1));
        const std::size_t stop = ascii_run_length(window);
        if (stop < window.size() && window[stop] == '\n') {
            stream.pending.append(text.data(), stop);
            // The line holds one character, and it is the form feed.
            if (target == Target::printer && stream.column - 1 + static_cast<int>(stop) == 1 &&
                stream.pending.back() == '\f')
                page_end = stream.pending.size() - 1;
            stream.pending += '\n';
            stream.column = 1;
            text.remove_prefix(stop + 1);
            continue;
        }
        stream.pending.append(text.data(), stop);
        stream.column += static_cast<int>(stop);
        text.remove_prefix(stop);
        wrap_if_full(stream);
    }
    hand_over_when_full(console, target, page_end);
}

void write_plain_lines(Console& console, Target target, std::string_view lines) {
    OutputStream& stream = stream_of(console, target);
    if (stream.column != 1 || stream.character_rest.count != 0 || lines.empty() || lines.back() != '\n') {
        write_text(console, target, lines);
        return;
    }
    if (target == Target::screen) check_stop_signal();
    if (target == Target::printer && console.printer_failed) return;
    stream.pending.append(lines);
    hand_over_when_full(console, target, std::string::npos);
}

void write_line_end(Console& console, Target target) { write_text(console, target, "\n"); }

int column_of(const Console& console, Target target) {
    return target == Target::screen ? console.screen.column : console.printer.column;
}

void flush_output(Console& console) {
    drain_printer(console, PrinterDrain::whole_lines);
    drain_screen(console);
    check_stop_signal();
}

void clear_terminal_screen(Console& console) {
    check_stop_signal();
    console.screen.pending += console.screen_is_terminal ? "\x1b[H\x1b[2J" : "\f";
    console.screen.column = 1;
}

}  // namespace vorella
