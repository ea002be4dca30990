#include "console.h"
#include "installed_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace vorella {

namespace {

constexpr int kLineWidth = 80;
constexpr std::size_t kFlushThreshold = 1 << 16;
// The longest wait for the rest of an escape sequence after the Escape
// byte of a key: terminals send a whole key at once, a person pressing
// Escape alone does not notice the pause.
constexpr int kEscapeSequenceWaitMs = 60;
constexpr unsigned char kEscape = 0x1b;
// Bytes taken from the keyboard per read of a reply.
constexpr std::size_t kKeyboardPiece = 4096;

// --- signals and terminal modes ---------------------------------------------
// The keyboard is in the user's line mode except during a key wait; the
// mode found at start is restored after each key, on every signal that
// ends or stops the program, and before another program starts.
struct termios g_saved_terminal_mode;      // in order to restore it
struct termios g_key_wait_mode;            // one key, not echoed; signals still work
volatile sig_atomic_t g_have_saved_mode = 0;
volatile sig_atomic_t g_in_key_wait = 0;   // the key wait mode is on
volatile sig_atomic_t g_stop_signal = 0;   // the signal that is ending the program

void restore_terminal_mode() {
    if (g_have_saved_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal_mode);
}

// The break key and the ending signals are noticed at the next screen
// output or keyboard read, where the program can end cleanly; a second one
// ends it at once.
void on_stop_signal(int signal_number) {
    if (g_stop_signal) {
        restore_terminal_mode();
        _exit(128 + signal_number);
    }
    g_stop_signal = signal_number;
}

void install_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read or write returns and sees the signal
    sigaction(signal_number, &action, nullptr);
}

// Ctrl-Z: the user's terminal mode comes back before the program stops;
// when it is continued in the middle of a key wait, the key wait mode is
// set again (by on_continue).
void on_suspend(int) {
    const int saved_errno = errno;
    if (g_in_key_wait) restore_terminal_mode();
    install_handler(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    raise(SIGTSTP);                                // held while this handler runs
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);   // the program stops here
    install_handler(SIGTSTP, on_suspend);
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    if (g_in_key_wait) tcsetattr(STDIN_FILENO, TCSANOW, &g_key_wait_mode);
    errno = saved_errno;
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
void install_unless_ignored(int signal_number, void (*handler)(int)) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    install_handler(signal_number, handler);
}

void check_stop_signal() {
    if (g_stop_signal) throw StopSignal{g_stop_signal};
}

// The key wait mode is on while one lives; it goes back to the user's mode
// however the wait ends.
struct KeyWaitMode {
    KeyWaitMode() {
        g_in_key_wait = 1;
        tcsetattr(STDIN_FILENO, TCSANOW, &g_key_wait_mode);
    }
    ~KeyWaitMode() {
        g_in_key_wait = 0;
        restore_terminal_mode();
    }
    KeyWaitMode(const KeyWaitMode&) = delete;
    KeyWaitMode& operator=(const KeyWaitMode&) = delete;
};

// --- output -------------------------------------------------------------------

OutputStream& stream_of(Console& console, Target target) {
    return target == Target::screen ? console.screen : console.printer;
}

// Hands all pending screen text to standard output. A closed screen ends
// the program; a signal that ends it is taken also while the write waits.
void drain_screen(Console& console) {
    OutputStream& screen = console.screen;
    if (screen.fd < 0) return;
    std::size_t done = 0;
    while (done < screen.pending.size()) {
        const ssize_t n = ::write(screen.fd, screen.pending.data() + done, screen.pending.size() - done);
        // A signal that arrives while a write waits may cut it short
        // instead of failing it: it is taken either way.
        if (n > 0 && !g_stop_signal) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n < 0 && errno == EINTR && !g_stop_signal) continue;
        screen.pending.erase(0, done);
        check_stop_signal();
        screen.pending.clear();
        throw OutputClosed{};
    }
    screen.pending.clear();
}

// At the end of a run stopped by a signal: what the screen takes at once
// is written, the rest is dropped (nobody may be reading it).
void drain_screen_without_waiting(Console& console) {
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
void show_lines_before_open_line(Console& console, std::string_view lines) {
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

// A printer that failed after opening is closed and turned off; the
// screen says so once. What was still pending for it is lost with it.
void turn_printer_off(Console& console, int error_number) {
    OutputStream& printer = console.printer;
    ::close(printer.fd);
    printer.fd = -1;
    printer.pending.clear();
    printer.column = 1;
    console.printer_records_end = 0;
    console.printer_open = false;
    console.printer_failed = true;
    std::string message = "Printer not ready: " + console.printer_path + ": " + std::strerror(error_number) + "\n";
    message += "Printing is off for the rest of this run.\n";
    show_lines_before_open_line(console, message);
}

// How much of the printer's pending text a drain hands over.
enum class PrinterDrain {
    all,           // the end of a run
    whole_lines,   // our own buffering never cuts a printed line
    whole_records, // nor a printed record, when a record end is known
};

// Hands the printer its pending text, as much as `drain` says.
void drain_printer(Console& console, PrinterDrain drain) {
    OutputStream& printer = console.printer;
    if (printer.fd < 0 || printer.pending.empty()) return;
    std::size_t count = printer.pending.size();
    if (drain == PrinterDrain::whole_records && console.printer_records_end > 0) {
        count = console.printer_records_end;
    } else if (drain != PrinterDrain::all) {
        const std::size_t last_line_end = printer.pending.rfind('\n');
        count = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    }
    std::size_t done = 0;
    // What has reached the printer file leaves the pending text.
    const auto hand_over = [&console, &printer, &done] {
        printer.pending.erase(0, done);
        console.printer_records_end = console.printer_records_end > done ? console.printer_records_end - done : 0;
    };
    while (done < count) {
        const ssize_t n = ::write(printer.fd, printer.pending.data() + done, count - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n > 0 || (n < 0 && errno == EINTR)) {
            // A printer that waits (a FIFO read slowly) does not hold up
            // an ending signal, even when the signal cuts a write short.
            if (g_stop_signal) {
                hand_over();
                check_stop_signal();
            }
            continue;
        }
        turn_printer_off(console, n < 0 ? errno : EIO);
        return;
    }
    hand_over();
}

// A run that is ending at once: the printed records that are complete
// still reach the printer file, written without waiting on a signal.
void drain_printed_records_at_stop(Console& console) {
    OutputStream& printer = console.printer;
    const std::size_t count = std::min(console.printer_records_end, printer.pending.size());
    std::size_t done = 0;
    while (printer.fd >= 0 && done < count) {
        const ssize_t n = ::write(printer.fd, printer.pending.data() + done, count - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    printer.pending.clear();
    console.printer_records_end = 0;
}

// --- keyboard -------------------------------------------------------------------

// One byte of the keyboard, or -1 at end of input.
int read_byte(Console& console) {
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

// A pipe looked into without being read: the bytes are copied to a pipe of
// our own with tee, so the program reads exactly up to the line end and
// the rest stays for the program that may start after it.
int g_peek_pipe[2] = {-1, -1};

// Fills `buffer` with at most `room` bytes of the keyboard, never past the
// first line end. Returns the count, 0 at end of input, -1 when the
// keyboard is a pipe that cannot be looked into.
ssize_t read_pipe_up_to_line_end(char* buffer, std::size_t room) {
    if (g_peek_pipe[0] < 0 && ::pipe2(g_peek_pipe, O_CLOEXEC) != 0) return -1;
    for (;;) {
        const ssize_t copied = ::tee(STDIN_FILENO, g_peek_pipe[1], room, SPLICE_F_NONBLOCK);
        if (copied == 0) return 0;
        if (copied < 0) {
            if (errno == EINTR) {
                check_stop_signal();
                continue;
            }
            if (errno != EAGAIN) return -1;
            pollfd ready{STDIN_FILENO, POLLIN, 0};
            if (::poll(&ready, 1, -1) < 0 && errno == EINTR) check_stop_signal();
            continue;
        }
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

KeyboardKind keyboard_kind(bool input_is_terminal) {
    if (input_is_terminal) {
        return (g_have_saved_mode && (g_saved_terminal_mode.c_lflag & ICANON)) ? KeyboardKind::terminal_lines
                                                                                : KeyboardKind::terminal_keys;
    }
    struct stat info;
    if (::fstat(STDIN_FILENO, &info) != 0) return KeyboardKind::byte_stream;
    if (S_ISREG(info.st_mode)) return KeyboardKind::file;
    if (S_ISFIFO(info.st_mode)) return KeyboardKind::pipe;
    return KeyboardKind::byte_stream;
}

// --- printer file -----------------------------------------------------------------

// Whether the current folder may be written by others (such as /tmp).
bool current_folder_shared() {
    struct stat folder;
    return ::stat(".", &folder) == 0 && (folder.st_mode & S_IWOTH);
}

// Opens the printer file for appending without waiting for a FIFO's
// reader; -1 with errno set when it cannot be opened. In a folder writable
// by others the default file is followed as a symbolic link only when the
// link is the user's own, so nobody else can point the printer elsewhere.
int open_printer_file(const std::string& path, bool is_default_file) {
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK;
    if (!is_default_file || !current_folder_shared()) return ::open(path.c_str(), flags, 0644);
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW, 0644);
    if (fd >= 0 || errno != ELOOP) return fd;
    struct stat link;
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != ::geteuid()) {
        errno = EACCES;
        return -1;
    }
    const int followed = ::open(path.c_str(), flags, 0644);
    if (followed < 0) return -1;
    // The link followed must still be the one checked.
    struct stat again;
    if (::lstat(path.c_str(), &again) != 0 || again.st_dev != link.st_dev || again.st_ino != link.st_ino ||
        again.st_uid != link.st_uid) {
        ::close(followed);
        errno = EACCES;
        return -1;
    }
    return followed;
}

// --- program start ----------------------------------------------------------------

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "SORPEL.EXE" -> "sorpel"
std::string program_stem(const std::string& name) {
    std::string stem = lower_case(name);
    for (const char* ending : {".exe", ".com"}) {
        const std::size_t n = std::strlen(ending);
        if (stem.size() > n && stem.compare(stem.size() - n, n, ending) == 0) {
            stem.erase(stem.size() - n);
            break;
        }
    }
    return stem;
}

// The programs' own folder is trusted as it is; the current folder and a
// program in it only when they belong to the user (or root) and others
// cannot write them. A program there must be a regular file itself, not a
// symbolic link that someone else may have placed.
enum class FolderTrust { own_folder, current_folder };

bool owned_and_not_shared(const struct stat& info) {
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && !(info.st_mode & S_IWOTH);
}

bool is_startable_file(const std::string& path, FolderTrust trust) {
    struct stat info;
    if (trust == FolderTrust::own_folder) {
        if (::stat(path.c_str(), &info) != 0) return false;
    } else {
        if (::lstat(path.c_str(), &info) != 0 || !owned_and_not_shared(info)) return false;
    }
    return S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's file in `directory`, matched without regard to case, with
// or without its ending; empty when there is none.
std::string find_program_in(const std::string& directory, const std::string& stem, FolderTrust trust) {
    if (trust == FolderTrust::current_folder) {
        struct stat folder;
        if (::stat(directory.c_str(), &folder) != 0 || !owned_and_not_shared(folder)) return {};
    }
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entry_name = entry->d_name;
        const std::string lowered = lower_case(entry_name);
        if (lowered != stem && lowered != stem + ".exe" && lowered != stem + ".com") continue;
        const std::string path = directory + "/" + entry_name;
        if (is_startable_file(path, trust)) {
            found = path;
            if (lowered == stem) break;
        }
    }
    ::closedir(dir);
    return found;
}

// --- ending a run ------------------------------------------------------------------

// A run stopped by a signal: the terminal mode is restored, every printed
// record that was complete reaches the printer file while the one it was
// in the middle of stays off paper, and the screen gets what it takes at
// once with its open line ended.
int end_stopped_run(Console& console, int signal_number) {
    restore_terminal_mode();
    drain_printed_records_at_stop(console);
    if (console.screen.column != 1) console.screen.pending += '\n';
    drain_screen_without_waiting(console);
    return 128 + signal_number;
}

// A closed screen ends the run quietly; printed records are all on paper.
int end_run_without_screen(Console& console) {
    restore_terminal_mode();
    console.screen.fd = -1;
    console.screen.pending.clear();
    drain_printed_records_at_stop(console);
    return 141;
}

// The end of a run: open lines are ended, everything printed reaches the
// printer file and everything shown the screen.
void finish_run(Console& console) {
    if (console.printer.column != 1 && !console.printer_failed) write_line_end(console, Target::printer);
    drain_printer(console, PrinterDrain::all);
    if (console.screen.column != 1) console.screen.pending += '\n';
    drain_screen(console);
}

}  // namespace

MemoryDevices* memory_devices(Console& console) { return std::get_if<MemoryDevices>(&console.devices); }

Console make_terminal_console() {
    Console console;
    console.input_is_terminal = ::isatty(STDIN_FILENO);
    console.screen_is_terminal = ::isatty(STDOUT_FILENO);
    console.screen.fd = STDOUT_FILENO;
    if (console.input_is_terminal && tcgetattr(STDIN_FILENO, &g_saved_terminal_mode) == 0) {
        g_key_wait_mode = g_saved_terminal_mode;
        g_key_wait_mode.c_lflag &= ~(ICANON | ECHO);  // one key, not echoed; the break key still works
        g_key_wait_mode.c_cc[VMIN] = 1;
        g_key_wait_mode.c_cc[VTIME] = 0;
        g_have_saved_mode = 1;
    }
    TerminalDevices devices;
    devices.keyboard = keyboard_kind(console.input_is_terminal);
    const char* path = std::getenv("VORELLA_PRINTER");
    devices.printer_is_default_file = !(path && *path);
    console.printer_path = devices.printer_is_default_file ? "printer.txt" : path;
    console.devices = devices;

    for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) install_unless_ignored(signal_number, on_stop_signal);
    install_unless_ignored(SIGTSTP, on_suspend);
    install_handler(SIGCONT, on_continue);
    std::signal(SIGPIPE, SIG_IGN);
    return console;
}

Console make_memory_console(std::string keys) {
    Console console;
    MemoryDevices memory;
    memory.keys = std::move(keys);
    console.devices = std::move(memory);
    console.printer_path = "printer.txt";
    return console;
}

const std::string& screen_text(const Console& console) { return console.screen.pending; }
const std::string& printer_text(const Console& console) { return console.printer.pending; }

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
        // Copy up to the next line end or the end of the line's 80 columns;
        // only those columns are searched, so a long text costs its length.
        const std::size_t room = static_cast<std::size_t>(kLineWidth - stream.column + 1);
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
        if (stream.column > kLineWidth) {  // the 80th character: the line wraps at once
            stream.pending += '\n';
            stream.column = 1;
        }
    }
    if (stream.fd < 0) return;
    if (target == Target::screen) {
        if (stream.pending.size() >= kFlushThreshold) drain_screen(console);
    } else {
        if (page_end != std::string::npos) console.printer_records_end = page_end;
        if (stream.pending.size() >= kFlushThreshold) drain_printer(console, PrinterDrain::whole_records);
    }
}

void write_line_end(Console& console, Target target) { write_text(console, target, "\n"); }

int column_of(const Console& console, Target target) {
    return target == Target::screen ? console.screen.column : console.printer.column;
}

void flush_output(Console& console) {
    drain_printer(console, PrinterDrain::whole_lines);
    drain_screen(console);
}

// The record's end is marked, not written at once: complete records reach
// paper at the next page, prompt, key wait, program start or full buffer,
// and also when a signal ends the run, so no record is lost or cut, and a
// table of a million printed rows is not a million writes.
void end_printed_record(Console& console) {
    const std::size_t last_line_end = console.printer.pending.rfind('\n');
    console.printer_records_end = last_line_end == std::string::npos ? 0 : last_line_end + 1;
    if (console.printer.pending.size() >= kFlushThreshold) drain_printer(console, PrinterDrain::whole_records);
}

bool printer_usable(const Console& console) { return console.printer_open && !console.printer_failed; }

bool printer_failed(const Console& console) { return console.printer_failed; }

void clear_terminal_screen(Console& console) {
    check_stop_signal();
    console.screen.pending += console.screen_is_terminal ? "\x1b[H\x1b[2J" : "\f";
    console.screen.column = 1;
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

void read_one_key(Console& console) {
    if (!console.input_is_terminal || memory_devices(console)) {
        flush_output(console);
        if (read_byte(console) < 0) throw EndOfInput{};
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

bool open_printer(Console& console, std::string& reason) {
    if (console.printer_open) return true;
    if (MemoryDevices* memory = memory_devices(console)) {
        if (!memory->printer_failure.empty()) {
            reason = memory->printer_failure;
            return false;
        }
        console.printer_open = true;
        console.printer_failed = false;
        return true;
    }
    const bool is_default_file = std::get<TerminalDevices>(console.devices).printer_is_default_file;
    const int fd = open_printer_file(console.printer_path, is_default_file);
    if (fd < 0) {
        // A FIFO without a reader gives ENXIO at once instead of waiting.
        reason = std::strerror(errno);
        return false;
    }
    // Writes wait for the printer as they always have; only the opening must not.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    console.printer.fd = fd;
    console.printer_open = true;
    console.printer_failed = false;
    return true;
}

bool launch_program(Console& console, const std::string& name, std::string& reason) {
    const std::string stem = program_stem(name);
    if (MemoryDevices* memory = memory_devices(console)) {
        if (memory->unstartable_programs.count(stem)) {
            reason = std::strerror(ENOENT);
            return false;
        }
        memory->started_programs.push_back(name);
        return true;
    }
    std::string path;
    const std::string own_directory = running_program_directory();
    if (!own_directory.empty()) path = find_program_in(own_directory, stem, FolderTrust::own_folder);
    if (path.empty()) path = find_program_in(".", stem, FolderTrust::current_folder);
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    drain_printer(console, PrinterDrain::all);
    drain_screen(console);
    restore_terminal_mode();
    char* const arguments[] = {path.data(), nullptr};
    ::execv(path.c_str(), arguments);
    reason = std::strerror(errno);
    return false;
}

int run_program(int (*dialogue)(Console&)) {
    Console console = make_terminal_console();
    int status = 0;
    try {
        status = dialogue(console);
    } catch (const EndOfInput&) {
        status = 0;
    } catch (const StopSignal& stop) {
        return end_stopped_run(console, stop.signal_number);
    } catch (const OutputClosed&) {
        return end_run_without_screen(console);
    }
    try {
        finish_run(console);
    } catch (const StopSignal& stop) {
        return end_stopped_run(console, stop.signal_number);
    } catch (const OutputClosed&) {
        return end_run_without_screen(console);
    }
    return status;
}

}  // namespace vorella
