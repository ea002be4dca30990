// The console of one run: making the real one and the in-memory one, and
// how a run ends (normally, by a signal, or with the screen closed) and
// with which exit status.
//
// The other parts of the console are in files of their own; see
// console_internal.h for which file owns what.
#include "console_internal.h"

#include <unistd.h>

namespace vorella {

using namespace console_internal;

namespace {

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
    check_stop_signal();
}

}  // namespace

MemoryDevices* memory_devices(Console& console) { return std::get_if<MemoryDevices>(&console.devices); }

Console make_terminal_console() {
    Console console;
    console.input_is_terminal = ::isatty(STDIN_FILENO);
    console.screen_is_terminal = ::isatty(STDOUT_FILENO);
    console.screen.fd = STDOUT_FILENO;
    if (console.input_is_terminal) save_terminal_mode();
    TerminalDevices devices;
    devices.keyboard = keyboard_kind(console.input_is_terminal);
    choose_printer_file(console);
    console.devices = devices;
    install_signal_handlers();
    return console;
}

Console make_memory_console(std::string keys) {
    Console console;
    MemoryDevices memory;
    memory.keys = std::move(keys);
    console.devices = std::move(memory);
    console.printer_path = kDefaultPrinterFile;
    return console;
}

const std::string& screen_text(const Console& console) { return console.screen.pending; }
const std::string& printer_text(const Console& console) { return console.printer.pending; }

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
