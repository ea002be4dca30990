// The keyboard's kinds and bytes, and whole reply lines.
//
// A reply is read without taking more than its own line from the keyboard,
// so that a program started after this one gets the rest of the input:
// a terminal in line mode gives one line per read, a file is wound back, a
// pipe is looked into before it is read, anything else is read a byte at a
// time. The reply keeps its first kReplyLimit bytes; the rest of a longer
// line is read, echoed and dropped.
#include "console_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vorella {

using namespace console_internal;

namespace {

// Bytes taken from the keyboard per read of a reply.
constexpr std::size_t kKeyboardPiece = 4096;

// A pipe looked into without being read: the bytes are copied to a pipe of
// our own with tee, so the program reads exactly up to the line end and
// the rest stays for the program that may start after it.
int g_peek_pipe[2] = {-1, -1};

// Copies at most `room` bytes of the keyboard pipe to the pipe of our own
// without taking them from the keyboard, waiting until some come. Returns
// the count, 0 at end of input, -1 when the pipe cannot be looked into.
ssize_t look_into_pipe(std::size_t room) {
    if (g_peek_pipe[0] < 0 && ::pipe2(g_peek_pipe, O_CLOEXEC) != 0) return -1;
    for (;;) {
        const ssize_t copied = ::tee(STDIN_FILENO, g_peek_pipe[1], room, SPLICE_F_NONBLOCK);
        if (copied >= 0) return copied;
        if (errno == EINTR) {
            check_stop_signal();
            continue;
        }
        if (errno != EAGAIN) return -1;
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        if (::poll(&ready, 1, -1) < 0 && errno == EINTR) check_stop_signal();
    }
}

// Fills `buffer` with at most `room` bytes of the keyboard, never past the
// first line end. Returns the count, 0 at end of input, -1 when the
// keyboard is a pipe that cannot be looked into.
ssize_t read_pipe_up_to_line_end(char* buffer, std::size_t room) {
    const ssize_t copied = look_into_pipe(room);
    if (copied <= 0) return copied;
    std::size_t seen = 0;
    while (seen < static_cast<std::size_t>(copied)) {
        const ssize_t n = ::read(g_peek_pipe[0], buffer + seen, static_cast<std::size_t>(copied) - seen);
        if (n <= 0) return -1;
        seen += static_cast<std::size_t>(n);
    }
    const char* line_end = static_cast<const char*>(std::memchr(buffer, '\n', seen));
    const std::size_t wanted = line_end ? static_cast<std::size_t>(line_end - buffer) + 1 : seen;
    // The bytes are in the pipe already: this read takes exactly them.
    std::size_t taken = 0;
    while (taken < wanted) {
        const ssize_t n = ::read(STDIN_FILENO, buffer + taken, wanted - taken);
        if (n > 0) {
            taken += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    return static_cast<ssize_t>(taken);
}

// One piece of a reply: at most `room` bytes, never past the first line
// end, so the keyboard is never read ahead of the reply. 0 at end of input.
std::size_t read_reply_piece(Console& console, char* buffer, std::size_t room) {
    if (MemoryDevices* memory = memory_devices(console)) {
        const std::string& keys = memory->keys;
        std::size_t count = 0;
        while (count < room && memory->next_key < keys.size()) {
            buffer[count++] = keys[memory->next_key++];
            if (buffer[count - 1] == '\n') break;
        }
        return count;
    }
    TerminalDevices& devices = std::get<TerminalDevices>(console.devices);
    for (;;) {
        switch (devices.keyboard) {
            case KeyboardKind::terminal_lines: {
                // A terminal in line mode gives at most one line per read.
                const ssize_t n = ::read(STDIN_FILENO, buffer, room);
                if (n >= 0) return static_cast<std::size_t>(n);
                check_stop_signal();
                if (errno != EINTR) return 0;
                continue;
            }
            case KeyboardKind::file: {
                const ssize_t n = ::read(STDIN_FILENO, buffer, room);
                if (n < 0 && errno == EINTR) {
                    check_stop_signal();
                    continue;
                }
                if (n <= 0) return 0;
                const char* line_end = static_cast<const char*>(std::memchr(buffer, '\n', static_cast<std::size_t>(n)));
                if (!line_end) return static_cast<std::size_t>(n);
                const std::size_t wanted = static_cast<std::size_t>(line_end - buffer) + 1;
                // Wind the file back to just after the line end.
                if (wanted < static_cast<std::size_t>(n) &&
                    ::lseek(STDIN_FILENO, -static_cast<off_t>(static_cast<std::size_t>(n) - wanted), SEEK_CUR) < 0) {
                    return static_cast<std::size_t>(n);
                }
                return wanted;
            }
            case KeyboardKind::pipe: {
                const ssize_t n = read_pipe_up_to_line_end(buffer, room);
                if (n >= 0) return static_cast<std::size_t>(n);
                devices.keyboard = KeyboardKind::byte_stream;
                continue;
            }
            case KeyboardKind::terminal_keys:
            case KeyboardKind::byte_stream: {
                const int c = read_byte(console);
                if (c < 0) return 0;
                buffer[0] = static_cast<char>(c);
                return 1;
            }
        }
    }
}

}  // namespace

// One byte of the keyboard, or -1 at end of input.
int console_internal::read_byte(Console& console) {
    if (MemoryDevices* memory = memory_devices(console)) {
        if (memory->next_key >= memory->keys.size()) return -1;
        return static_cast<unsigned char>(memory->keys[memory->next_key++]);
    }
    for (;;) {
        unsigned char c;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) {
            check_stop_signal();
            continue;
        }
        check_stop_signal();  // a hung-up terminal reads as an error after SIGHUP
        return -1;
    }
}

int console_internal::peek_byte(Console& console) {
    if (MemoryDevices* memory = memory_devices(console)) {
        if (memory->next_key >= memory->keys.size()) return -1;
        return static_cast<unsigned char>(memory->keys[memory->next_key]);
    }
    const TerminalDevices& devices = std::get<TerminalDevices>(console.devices);
    unsigned char c = 0;
    if (devices.keyboard == KeyboardKind::file) {
        if (::read(STDIN_FILENO, &c, 1) != 1) return -1;
        if (::lseek(STDIN_FILENO, -1, SEEK_CUR) < 0) return kCannotPeek;
        return c;
    }
    if (devices.keyboard == KeyboardKind::pipe) {
        const ssize_t copied = look_into_pipe(1);
        if (copied == 0) return -1;
        if (copied < 0 || ::read(g_peek_pipe[0], &c, 1) != 1) return kCannotPeek;
        return c;
    }
    return kCannotPeek;
}

KeyboardKind console_internal::keyboard_kind(bool input_is_terminal) {
    if (input_is_terminal) {
        return terminal_in_line_mode() ? KeyboardKind::terminal_lines : KeyboardKind::terminal_keys;
    }
    struct stat info;
    if (::fstat(STDIN_FILENO, &info) != 0) return KeyboardKind::byte_stream;
    if (S_ISREG(info.st_mode)) return KeyboardKind::file;
    if (S_ISFIFO(info.st_mode)) return KeyboardKind::pipe;
    return KeyboardKind::byte_stream;
}

std::string read_reply_line(Console& console) {
    flush_output(console);
    // The reply keeps its first kReplyLimit bytes; all of the line is read
    // and, through a pipe, echoed piece by piece as it comes. A carriage
    // return is held back until it is known not to end the line.
    std::string reply;
    bool got_any = false;
    bool carriage_return_held = false;
    const auto take = [&](std::string_view bytes) {
        if (bytes.empty()) return;
        if (reply.size() < kReplyLimit) reply.append(bytes.substr(0, kReplyLimit - reply.size()));
        if (!console.input_is_terminal) write_text(console, Target::screen, bytes);
    };
    char buffer[kKeyboardPiece];
    for (;;) {
        const std::size_t n = read_reply_piece(console, buffer, sizeof buffer);
        if (n == 0) {
            if (!got_any) throw EndOfInput{};
            break;
        }
        got_any = true;
        std::string_view piece(buffer, n);
        const bool line_ended = piece.back() == '\n';
        if (line_ended) piece.remove_suffix(1);
        if (carriage_return_held && !(line_ended && piece.empty())) take("\r");
        carriage_return_held = false;
        if (!piece.empty() && piece.back() == '\r') {
            carriage_return_held = true;
            piece.remove_suffix(1);
        }
        take(piece);
        if (line_ended) break;
    }
    if (console.input_is_terminal) {
        console.screen.column = 1;  // the terminal echoed the reply and the Enter key
    } else {
        write_line_end(console, Target::screen);
    }
    return reply;
}

}  // namespace vorella
