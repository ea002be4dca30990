// What the console's parts share, and nothing a dialogue may use: the
// dialogues include console.h.
//
// The console is cut by concern, one file each:
//   console.cpp           making the real and the in-memory console; how a run ends
//   console_terminal.cpp  terminal modes and the signals that stop or suspend a run
//   console_output.cpp    the screen and printer streams: columns, wrap, buffers, flushing
//   console_printer.cpp   the printer file: choosing, opening, failure, draining
//   console_replies.cpp   the keyboard's kinds, its bytes and whole reply lines
//   console_keys.cpp      waiting for one key
//   console_programs.cpp  finding and starting another program of the suite
//   console_file_trust.cpp  which files and folders are trusted; opening a written file
#pragma once

#include "console.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vorella::console_internal {

// --- terminal modes and signals (console_terminal.cpp) ---

// Keeps the terminal mode found at start, to restore it, and derives the
// key wait mode from it. Only for a keyboard that is a terminal.
void save_terminal_mode();
// Whether the saved terminal mode gives whole lines (the user's line mode).
bool terminal_in_line_mode();
// Puts the terminal mode found at start back, when there is one.
void restore_terminal_mode();
// Installs the handlers of the break key, the ending signals, Ctrl-Z and
// continuing, and ignores SIGPIPE so that a closed screen shows as a
// failed write.
void install_signal_handlers();
// Whether a signal that ends the program has arrived.
bool stop_signal_pending();
// Waits until `fd` takes more text (or reports its failure); false when a
// signal that ends the program arrives first, or has arrived already.
bool wait_for_room_or_stop(int fd);
// Throws StopSignal when a signal that ends the program has arrived.
void check_stop_signal();

// The key wait mode is on while one lives; it goes back to the user's mode
// however the wait ends.
struct KeyWaitMode {
    KeyWaitMode();
    ~KeyWaitMode();
    KeyWaitMode(const KeyWaitMode&) = delete;
    KeyWaitMode& operator=(const KeyWaitMode&) = delete;
};

// --- output streams (console_output.cpp) ---

// Pending text past this size is handed to its file at once.
inline constexpr std::size_t kFlushThreshold = 1 << 16;

// Hands all pending screen text to standard output; throws OutputClosed
// when the screen is closed. A signal that ends the program stops it and
// leaves the rest pending; the caller's next check takes the signal.
void drain_screen(Console& console);
// Writes what the screen takes at once and drops the rest.
void drain_screen_without_waiting(Console& console);
// Lines shown before the open screen line while it is all pending (a
// prompt not yet answered), on lines of their own after it otherwise.
void show_lines_before_open_line(Console& console, std::string_view lines);

// --- the printer file (console_printer.cpp) ---

// The printer file when VORELLA_PRINTER names none.
inline constexpr const char* kDefaultPrinterFile = "printer.txt";

// Takes the printer file of a real run from VORELLA_PRINTER, or the
// default file.
void choose_printer_file(Console& console);

// Marks the end of a complete printed record (or page) at `end` in the
// printer's pending text.
void mark_printed_record_end(Console& console, std::size_t end);

// How much of the printer's pending text a drain hands over.
enum class PrinterDrain {
    all,           // the end of a run
    whole_lines,   // our own buffering never cuts a printed line
    whole_records, // nor a printed record, when a record end is known
};
// Whether the printer's pending text is due for the file: past
// kFlushThreshold, or, for a printer file that the printer thread writes,
// past kPrinterThreadThreshold (each hand-over wakes that thread, and the
// run does not wait for the write).
inline constexpr std::size_t kPrinterThreadThreshold = 1 << 18;
bool printer_buffer_full(const Console& console);

// Hands the printer its pending text, as much as `drain` says, waiting
// for a slow printer only until a signal ends the run (which the caller's
// next check takes); a failed write cuts the file back to its last whole
// record and turns the printer off. A full buffer's complete records (the
// whole_records drain) of a real run's printer that is a regular file go
// to the printer thread, which writes them while the run goes on; every
// drain first waits for that write and takes its result, so the file gets
// its text in order and a failure is reported as if it were this drain's.
void drain_printer(Console& console, PrinterDrain drain);
// A run that is ending at once: the printed records that are complete
// still reach the printer file, the rest is dropped.
void drain_printed_records_at_stop(Console& console);

// --- the keyboard (console_replies.cpp) ---

// How the keyboard on standard input is to be read.
KeyboardKind keyboard_kind(bool input_is_terminal);
// One byte of the keyboard, or -1 at end of input.
int read_byte(Console& console);
// The next byte of the keyboard without taking it: -1 at end of input,
// kCannotPeek when the keyboard cannot be looked into (a terminal, a
// device).
inline constexpr int kCannotPeek = -2;
int peek_byte(Console& console);

}  // namespace vorella::console_internal
