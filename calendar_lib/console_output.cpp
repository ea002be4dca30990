// The screen and printer streams: columns, the wrap at the end of a line,
// the buffers and when they are handed to their files.
//
// Text is kept in each stream's pending buffer and handed over in large
// writes: at a prompt, a key wait, a program start, the end of a run, or
// when a buffer passes kFlushThreshold. The screen is drained here; what
// the printer file does with its share is in console_printer.cpp.
#include "console_internal.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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
        if (page_end != std::string::npos) console.printer_records_end = page_end;
        if (printer_buffer_full(console)) drain_printer(console, PrinterDrain::whole_records);
    }
}

}  // namespace

// Hands all pending screen text to standard output. A closed screen ends
// the program; a signal that ends it is taken also while the write waits.
void console_internal::drain_screen(Console& console) {
    OutputStream& screen = console.screen;
    if (screen.fd < 0) return;
    std::size_t done = 0;
    while (done < screen.pending.size()) {
        const ssize_t n = ::write(screen.fd, screen.pending.data() + done, screen.pending.size() - done);
        // A signal that arrives while a write waits may cut it short
        // instead of failing it: it is taken either way.
        if (n > 0 && !stop_signal_pending()) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR && !stop_signal_pending()) continue;
        screen.pending.erase(0, done);
        check_stop_signal();
        screen.pending.clear();
        throw OutputClosed{};
    }
    screen.pending.clear();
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

void write_text(Console& console, Target target, std::string_view text) {
    // The break is taken at screen output and keyboard reads, so printer
    // lines written in one go (a printed record) are never split by it.
    if (target == Target::screen) check_stop_signal();
    // A printer that failed takes nothing until it is opened again.
    if (target == Target::printer && console.printer_failed) return;
    OutputStream& stream = stream_of(console, target);
    // A form feed starts a new page: the page before it is complete, and
    // goes to paper with the records before it.
    std::size_t page_end = std::string::npos;
    while (!text.empty()) {
        // Copy up to the next line end or the end of the line's columns;
        // only those columns are searched, so a long text costs its length.
        const std::size_t room = static_cast<std::size_t>(kColumnsPerLine - stream.column + 1);
        const std::size_t line_end = text.substr(0, room).find('\n');
        if (line_end != std::string_view::npos) {
            stream.pending.append(text.data(), line_end);
            // The line holds one character, and it is the form feed.
            if (target == Target::printer && stream.column - 1 + static_cast<int>(line_end) == 1 &&
                stream.pending.back() == '\f')
                page_end = stream.pending.size() - 1;
            stream.pending += '\n';
            stream.column = 1;
            text.remove_prefix(line_end + 1);
            continue;
        }
        const std::size_t count = std::min(room, text.size());
        stream.pending.append(text.data(), count);
        stream.column += static_cast<int>(count);
        text.remove_prefix(count);
        if (stream.column > kColumnsPerLine) {  // the last column: the line wraps at once
            stream.pending += '\n';
            stream.column = 1;
        }
    }
    hand_over_when_full(console, target, page_end);
}

void write_plain_lines(Console& console, Target target, std::string_view lines) {
    OutputStream& stream = stream_of(console, target);
    if (stream.column != 1 || lines.empty() || lines.back() != '\n') {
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
}

void clear_terminal_screen(Console& console) {
    check_stop_signal();
    console.screen.pending += console.screen_is_terminal ? "\x1b[H\x1b[2J" : "\f";
    console.screen.column = 1;
}

}  // namespace vorella
