// The console: keyboard, screen and printer of one program run.
//
// A Console is either the real one (standard input, standard output, the
// printer file and the terminal modes) or the in-memory one whose keys come
// from a string and whose screen and printer text is kept for reading back;
// the two differ only in their devices. Both share every rule of columns,
// wrapping, echo and end of input, so a test session reads exactly like a
// session through pipes.
#pragma once

#include "line_width.h"
#include "utf8.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorella {

enum class Target { screen, printer };

// One output stream with its own column count (1-based, kColumnsPerLine
// wide), in characters: a UTF-8 character takes one column.
struct OutputStream {
    std::string pending;  // text not yet handed to the file descriptor
    int column = 1;
    Utf8Rest character_rest;  // the bytes still to come of a character begun
    int fd = -1;          // -1: the in-memory console keeps everything in `pending`
};

// How the real keyboard is read without taking more than one line: a
// terminal in line mode gives one line per read, a file can be wound back,
// a pipe can be looked into before it is read; anything else is read a
// byte at a time.
enum class KeyboardKind { terminal_lines, terminal_keys, file, pipe, byte_stream };

namespace console_internal {
class PrinterThread;
}

// What only the real console has: the kind of its keyboard, and the
// thread that writes the full buffers of a printer file that is a regular
// file (started at the first of them).
struct TerminalDevices {
    KeyboardKind keyboard = KeyboardKind::byte_stream;
    bool printer_is_regular_file = false;
    bool printer_is_fifo = false;  // written in pieces it takes whole (PIPE_BUF)
    std::shared_ptr<console_internal::PrinterThread> printer_thread;
};

// What only the in-memory console that tests drive has: the keys it
// replays, and how its printer and program starts are to behave.
struct MemoryDevices {
    std::string keys;
    std::size_t next_key = 0;
    std::string printer_failure;                 // reason given when the printer is opened
    std::vector<std::string> started_programs;   // names started
    std::set<std::string> unstartable_programs;  // lower-case names without ending
};

struct Console {
    // Keyboard and screen.
    bool input_is_terminal = false;
    bool screen_is_terminal = false;
    OutputStream screen;

    // The printer: open from the printing question on, until a write to it
    // fails; after a failure printer text is dropped until it is opened again.
    OutputStream printer;
    bool printer_open = false;
    bool printer_failed = false;
    std::string printer_path;
    // Where printed records (and pages) end in the printer's pending text,
    // in order: what a run that is stopped still puts on paper, and where
    // a write that failed halfway is cut back to.
    std::vector<std::size_t> printer_record_ends;
    // A write cut short by a signal left the first pending record partly
    // on paper already.
    bool printer_record_begun = false;
    // A page title printed and waiting for what its page holds, from
    // printer_title_start to printer_title_end in the pending text (start
    // npos: none): it reaches paper in the same write as the first line
    // after it, and never alone.
    std::size_t printer_title_start = std::string::npos;
    std::size_t printer_title_end = 0;

    // The real console or the in-memory one.
    std::variant<TerminalDevices, MemoryDevices> devices;
};

// The test doubles of an in-memory console; null for the real one.
MemoryDevices* memory_devices(Console& console);

// Raised when the keyboard has no more input; the program then ends with status 0.
struct EndOfInput {};
// Raised after the break key (Ctrl-C, SIGINT) or a signal that ends the
// program (SIGTERM, SIGHUP, SIGQUIT); the program then ends with status
// 128 + the signal number.
struct StopSignal {
    int signal_number;
};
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

// Low-level output: writes text at the current column, wrapping after
// kColumnsPerLine characters (never inside a UTF-8 character).
void write_text(Console& console, Target target, std::string_view text);
void write_line_end(Console& console, Target target);
// Writes whole lines as they stand: `lines` ends with a line end, and each
// of its lines is shorter than kColumnsPerLine and is not a form feed
// alone, as the code that composed them has made sure (WholeLines in
// report.h). At column 1 they are appended in one copy, without the
// column-by-column wrap check; at any other column they go the way of
// write_text, which gives the same bytes.
void write_plain_lines(Console& console, Target target, std::string_view lines);
int column_of(const Console& console, Target target);
void flush_output(Console& console);

// Clears the screen: an escape sequence on a terminal, a form feed otherwise.
void clear_terminal_screen(Console& console);

// The longest reply kept; the rest of a longer line is read, echoed and dropped.
inline constexpr std::size_t kReplyLimit = 4096;

// Reads one reply line, echoing it when the keyboard is not a terminal.
// Returns the line untrimmed, without its line end, cut to kReplyLimit
// bytes. Throws EndOfInput.
std::string read_reply_line(Console& console);

// Waits for one key: raw mode on a terminal, where the rest of an arrow or
// function key's escape sequence is consumed with it; otherwise consumes
// one byte.
void read_one_key(Console& console);

// Opens the printer file (appending). On failure returns false and sets
// `reason`. A FIFO without a reader is not ready; the default printer.txt,
// and a relative VORELLA_PRINTER, in a folder someone else may write is
// only the user's own regular file or a new one (open_appended_file).
bool open_printer(Console& console, std::string& reason);

// Whether printer text reaches the printer: it is open and no write failed.
// A failed write shows "Printer not ready: <path>: <reason>" and "Printing
// is off for the rest of this run." on the screen.
bool printer_usable(const Console& console);
// Whether a printer write failed since the printer was last opened.
bool printer_failed(const Console& console);
// Whether the printer's full buffers are written by a thread of its own
// while the run goes on: a real run's open printer that is a regular file.
bool printer_written_in_background(const Console& console);
// "Printer not ready: <path>: <reason>", the path's control characters escaped.
std::string printer_not_ready_line(const Console& console, const std::string& reason);

// The end of a printed record: the printed text so far is whole and goes
// to the printer file now. A run stopped by a signal leaves out only the
// record it was in the middle of.
void end_printed_record(Console& console);

// A page title is printed between these two: it waits for the first line
// that follows it on its page, to reach paper in the same write, and is
// left out when nothing follows it before the run ends.
void begin_printed_title(Console& console);
void end_printed_title(Console& console);

// Starts another program by name (see start_program in report.h). The
// programs' own folder is searched first, then the current folder; in
// either a program counts only when it and the folder are trusted
// (file_trust.h), and it is started from the very file that was checked.
bool launch_program(Console& console, const std::string& name, std::string& reason);

// Runs a whole program dialogue on the real console and turns end of input,
// the break key, the ending signals and a closed screen into the exit
// statuses of the suite.
int run_program(int (*dialogue)(Console&));

}  // namespace vorella
