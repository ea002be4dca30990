// The console: keyboard, screen and printer of one program run.
//
// A Console is either the real one (standard input, standard output, the
// printer file and the terminal modes) or an in-memory one whose keys come
// from a string and whose screen and printer text is kept for reading back.
// Both share every rule of columns, wrapping, echo and end of input, so a
// test session reads exactly like a session through pipes.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorella {

enum class Target { screen, printer };

// One output stream with its own column count (1-based, 80 columns wide).
struct OutputStream {
    std::string pending;  // text not yet handed to the file descriptor
    int column = 1;
    int fd = -1;          // -1: the in-memory console keeps everything in `pending`
};

struct Console {
    // Keyboard.
    bool in_memory = false;
    std::string keys;           // in-memory keys
    std::size_t next_key = 0;
    bool input_is_terminal = false;

    // Screen and printer.
    bool screen_is_terminal = false;
    OutputStream screen;
    OutputStream printer;
    bool printer_open = false;
    std::string printer_path;
    std::string printer_failure;  // in-memory: reason given when the printer is opened

    // In-memory program starts: names started, and names that fail to start.
    std::vector<std::string> started_programs;
    std::set<std::string> unstartable_programs;  // lower-case names without ending
};

// Raised when the keyboard has no more input; the program then ends with status 0.
struct EndOfInput {};
// Raised after the break key (Ctrl-C); the program then ends with status 130.
struct BreakKey {};
// Raised when standard output has been closed; the program ends quietly.
struct OutputClosed {};

// The console of a real run: standard input and output, printer file from
// VORELLA_PRINTER (or printer.txt), break key handler installed.
Console make_terminal_console();

// A console whose keyboard replays `keys` and whose output stays in memory.
Console make_memory_console(std::string keys);

// Text written so far to the screen or printer of an in-memory console.
const std::string& screen_text(const Console& console);
const std::string& printer_text(const Console& console);

// Low-level output: writes text at the current column with the 80-column wrap.
void write_text(Console& console, Target target, std::string_view text);
void write_line_end(Console& console, Target target);
int column_of(const Console& console, Target target);
void flush_output(Console& console);

// Clears the screen: an escape sequence on a terminal, a form feed otherwise.
void clear_terminal_screen(Console& console);

// Reads one reply line, echoing it when the keyboard is not a terminal.
// Returns the line untrimmed, without its line end. Throws EndOfInput.
std::string read_reply_line(Console& console);

// Waits for one key: raw mode on a terminal, otherwise consumes one byte.
void read_one_key(Console& console);

// Opens the printer file (appending). On failure returns false and sets `reason`.
bool open_printer(Console& console, std::string& reason);

// Starts another program by name (see start_program in report.h).
bool launch_program(Console& console, const std::string& name, std::string& reason);

// Runs a whole program dialogue on the real console and turns end of input,
// the break key and a closed screen into the exit statuses of the suite.
int run_program(int (*dialogue)(Console&));

}  // namespace vorella
