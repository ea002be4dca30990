#include "session.h"

#include <sstream>

namespace vorella::testing {

SessionResult run_session(const std::function<int(Console&)>& dialogue, const std::string& keys,
                          const SessionOptions& options) {
    Console console = make_memory_console(keys);
    console.printer_failure = options.printer_failure;
    console.unstartable_programs = options.unstartable_programs;
    SessionResult result;
    try {
        result.status = dialogue(console);
    } catch (const EndOfInput&) {
        result.ended_by_end_of_input = true;
        if (console.screen.column != 1) write_line_end(console, Target::screen);
    }
    result.screen = screen_text(console);
    result.printer = printer_text(console);
    result.started_programs = console.started_programs;
    return result;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string last_page(const std::string& screen) {
    const auto feed = screen.rfind('\f');
    return feed == std::string::npos ? screen : screen.substr(feed + 1);
}

}  // namespace vorella::testing
