/*
 * Runs a dialogue on an in-memory console and copies what its devices recorded into a result that
 * outlives the console. The simulated faults are set before the dialogue starts, since it may open
 * the printer or start a program at any point.
 */
#include "session.h"

#include "report.h"

namespace vorella::testing {

SessionResult run_session(const std::function<int(Console&)>& dialogue, const std::string& keys,
                          const SessionOptions& options) {
    Console console = make_memory_console(keys);
    MemoryDevices& memory = *memory_devices(console);
    memory.printer_failure = options.printer_failure;
    memory.unstartable_programs = options.unstartable_programs;
    SessionResult result;
    try {
        result.status = dialogue(console);
    } catch (const EndOfInput&) {
        result.ended_by_end_of_input = true;
        // A prompt left open gets its line end here; `status` stays 0.
        if (console.screen.column != 1) write_line_end(console, Target::screen);
    }
    result.screen = screen_text(console);
    result.printer = printer_text(console);
    result.printer_record_ends = console.printer_record_ends;  // the in-memory printer keeps all it was given
    result.started_programs = memory.started_programs;
    return result;
}

Lines banner_middle_lines() {
    Console console = make_memory_console("");
    put_banner_middle_lines(console, Target::screen);
    return lines_of(screen_text(console));
}

}  // namespace vorella::testing
