#include "console.h"

#include <dirent.h>
#include <fcntl.h>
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

// --- terminal modes ---------------------------------------------------------
// The keyboard is in the user's line mode except during a key wait; the
// mode found at start is restored after each key, on the break key and
// before another program starts.
struct termios g_saved_terminal_mode;      // in order to restore it
volatile sig_atomic_t g_have_saved_mode = 0;
volatile sig_atomic_t g_break_pressed = 0;

void restore_terminal_mode() {
    if (g_have_saved_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal_mode);
}

// The first Ctrl-C is noticed at the next output or keyboard read, where the
// program can end cleanly; a second one ends it at once.
void on_break_key(int) {
    if (g_break_pressed) {
        restore_terminal_mode();
        _exit(130);
    }
    g_break_pressed = 1;
}

void check_break_key() {
    if (g_break_pressed) throw BreakKey{};
}

OutputStream& stream_of(Console& console, Target target) {
    return target == Target::screen ? console.screen : console.printer;
}

// Hands pending text to the file descriptor. A closed screen ends the program.
void drain(OutputStream& stream, bool is_screen) {
    if (stream.fd < 0) return;
    std::size_t done = 0;
    while (done < stream.pending.size()) {
        const ssize_t n = ::write(stream.fd, stream.pending.data() + done, stream.pending.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            stream.pending.clear();
            if (is_screen) throw OutputClosed{};
            return;  // a printer that failed after opening: nothing more can be done
        }
    }
    stream.pending.clear();
}

// One byte of the keyboard, or -1 at end of input.
int read_byte(Console& console) {
    if (console.in_memory) {
        if (console.next_key >= console.keys.size()) return -1;
        return static_cast<unsigned char>(console.keys[console.next_key++]);
    }
    for (;;) {
        unsigned char c;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) {
            check_break_key();
            continue;
        }
        return -1;
    }
}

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

bool is_executable_file(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's file in `directory`, matched without regard to case, with
// or without its ending; empty when there is none.
std::string find_program_in(const std::string& directory, const std::string& stem) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entry_name = entry->d_name;
        const std::string lowered = lower_case(entry_name);
        if (lowered != stem && lowered != stem + ".exe" && lowered != stem + ".com") continue;
        const std::string path = directory + "/" + entry_name;
        if (is_executable_file(path)) {
            found = path;
            if (lowered == stem) break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string running_program_directory() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

Console make_terminal_console() {
    Console console;
    console.input_is_terminal = ::isatty(STDIN_FILENO);
    console.screen_is_terminal = ::isatty(STDOUT_FILENO);
    console.screen.fd = STDOUT_FILENO;
    if (console.input_is_terminal && tcgetattr(STDIN_FILENO, &g_saved_terminal_mode) == 0) {
        g_have_saved_mode = 1;
    }
    const char* path = std::getenv("VORELLA_PRINTER");
    console.printer_path = (path && *path) ? path : "printer.txt";

    struct sigaction action {};
    action.sa_handler = on_break_key;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read returns and sees the break
    sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    return console;
}

Console make_memory_console(std::string keys) {
    Console console;
    console.in_memory = true;
    console.keys = std::move(keys);
    console.printer_path = "printer.txt";
    return console;
}

const std::string& screen_text(const Console& console) { return console.screen.pending; }
const std::string& printer_text(const Console& console) { return console.printer.pending; }

void write_text(Console& console, Target target, std::string_view text) {
    // The break is taken at screen output and keyboard reads, so printer
    // lines written in one go (a printed record) reach paper whole.
    if (target == Target::screen) check_break_key();
    OutputStream& stream = stream_of(console, target);
    while (!text.empty()) {
        // Copy up to the next line end or the end of the line's 80 columns.
        const std::size_t room = static_cast<std::size_t>(kLineWidth - stream.column + 1);
        const std::size_t line_end = text.find('\n');
        if (line_end != std::string_view::npos && line_end < room) {
            stream.pending.append(text.data(), line_end + 1);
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
    if (stream.fd >= 0 && stream.pending.size() >= kFlushThreshold) drain(stream, target == Target::screen);
}

void write_line_end(Console& console, Target target) { write_text(console, target, "\n"); }

int column_of(const Console& console, Target target) {
    return target == Target::screen ? console.screen.column : console.printer.column;
}

void flush_output(Console& console) {
    drain(console.printer, false);
    drain(console.screen, true);
}

void clear_terminal_screen(Console& console) {
    check_break_key();
    console.screen.pending += console.screen_is_terminal ? "\x1b[H\x1b[2J" : "\f";
    console.screen.column = 1;
}

std::string read_reply_line(Console& console) {
    flush_output(console);
    std::string line;
    bool got_any = false;
    for (;;) {
        const int c = read_byte(console);
        if (c < 0) {
            if (!got_any) throw EndOfInput{};
            break;
        }
        got_any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (console.input_is_terminal) {
        console.screen.column = 1;  // the terminal echoed the reply and the Enter key
    } else {
        write_text(console, Target::screen, line);
        write_line_end(console, Target::screen);
    }
    return line;
}

void read_one_key(Console& console) {
    flush_output(console);
    if (!console.input_is_terminal || console.in_memory) {
        if (read_byte(console) < 0) throw EndOfInput{};
        return;
    }
    struct termios raw = g_saved_terminal_mode;
    raw.c_lflag &= ~(ICANON | ECHO);  // one key, not echoed; the break key still works
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const int c = read_byte(console);
    restore_terminal_mode();
    if (c < 0) throw EndOfInput{};
}

bool open_printer(Console& console, std::string& reason) {
    if (console.printer_open) return true;
    if (console.in_memory) {
        if (!console.printer_failure.empty()) {
            reason = console.printer_failure;
            return false;
        }
        console.printer_open = true;
        return true;
    }
    const int fd = ::open(console.printer_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    console.printer.fd = fd;
    console.printer_open = true;
    return true;
}

bool launch_program(Console& console, const std::string& name, std::string& reason) {
    const std::string stem = program_stem(name);
    if (console.in_memory) {
        if (console.unstartable_programs.count(stem)) {
            reason = std::strerror(ENOENT);
            return false;
        }
        console.started_programs.push_back(name);
        return true;
    }
    std::string path = find_program_in(".", stem);
    if (path.empty()) {
        const std::string own_directory = running_program_directory();
        if (!own_directory.empty()) path = find_program_in(own_directory, stem);
    }
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    flush_output(console);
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
    } catch (const BreakKey&) {
        restore_terminal_mode();
        status = 130;
    } catch (const OutputClosed&) {
        console.screen.fd = -1;
        try { flush_output(console); } catch (...) {}
        return 141;
    }
    // Open lines are ended; everything printed reaches the printer file.
    if (console.screen.column != 1) console.screen.pending += '\n';
    if (console.printer.column != 1) console.printer.pending += '\n';
    try {
        flush_output(console);
    } catch (const OutputClosed&) {
        return 141;
    }
    return status;
}

}  // namespace vorella
