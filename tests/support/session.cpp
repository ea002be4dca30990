#include "session.h"

#include "evening_report.h"

#include <algorithm>
#include <sstream>

#include "evening_sky.h"
#include "report.h"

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

namespace vorella::testing {

Lines slice(const Lines& lines, std::size_t from, std::size_t count) {
    if (from > lines.size()) return {};
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
                 lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), from + count)));
}

std::string title_line(int title_column, const std::string& title, int version_column, const std::string& version) {
    std::string line(static_cast<std::size_t>(title_column - 1), ' ');
    line += title;
    line += std::string(static_cast<std::size_t>(version_column) - 1 - line.size(), ' ');
    return line + version;
}

Lines banner_middle_lines() {
    Console console = make_memory_console("");
    put_banner_middle_lines(console, Target::screen);
    return lines_of(screen_text(console));
}

Lines year_start_lines(double year, YearStart* start) {
    Console console = make_memory_console("");
    const YearStart result = find_year_start(year, false, jerusalem_site());
    show_year_start(console, result);
    if (start) *start = result;
    return lines_of(screen_text(console));
}

}  // namespace vorella::testing
