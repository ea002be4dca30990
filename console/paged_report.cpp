#include "paged_report.h"

namespace vorella {

namespace {

// A 24-line screen: the lines of a report shown above the key-wait line;
// the last line of a report may still take that line's place, with the
// prompt after it on the screen's last line.
constexpr std::size_t kScreenLinesBeforePause = 22;
constexpr std::size_t kScreenLinesAfterPause = 1;

void pause_screen(Console& console, std::size_t& lines_on_screen) {
    put_text(console, Target::screen, kPressAnyKeyLine, true);
    wait_any_key(console);
    lines_on_screen = 0;
}

// A block's page on paper: a block is never split, so one that would pass
// the page's last line starts a new page, the form-feed way, with the title.
void start_printed_block(Console& console, PrintRun& run, const std::vector<std::string>& block, int title_column,
                         std::string_view title) {
    const double needed = static_cast<double>(block.size()) + 1;
    if (run.printer_line_count + needed > kPrintedPageLines) start_page_with_form_feed(console, run, title_column, title);
}

}  // namespace

// Each line is printed as the screen shows it, a record of its own: a run
// that ends before the report does (at a pause, by end of input or a
// signal) has on paper what the screen showed.
void report_blocks(Console& console, PrintRun& run, const std::vector<std::vector<std::string>>& blocks,
                   int title_column, std::string_view title) {
    clear_screen(console);
    const bool printing = is_printing(run, console);
    std::size_t remaining = 0;  // lines of the report still to be shown, empty lines between blocks included
    for (const auto& block : blocks) remaining += block.size();
    if (!blocks.empty()) remaining += blocks.size() - 1;

    std::size_t lines_on_screen = 0;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::vector<std::string>& block = blocks[b];
        if (b > 0) {
            // Kept together when it fits a screen but not below what is shown.
            const bool last = b + 1 == blocks.size();
            const std::size_t room = kScreenLinesBeforePause + (last ? kScreenLinesAfterPause : 0);
            if (block.size() <= kScreenLinesBeforePause && lines_on_screen + 1 + block.size() > room) {
                pause_screen(console, lines_on_screen);
            } else {
                put_text(console, Target::screen, "", true);
                ++lines_on_screen;
            }
            --remaining;
        }
        if (printing) start_printed_block(console, run, block, title_column, title);
        for (const std::string& line : block) {
            if (lines_on_screen == kScreenLinesBeforePause && remaining > kScreenLinesAfterPause)
                pause_screen(console, lines_on_screen);
            put_text(console, Target::screen, line, true);
            ++lines_on_screen;
            --remaining;
            if (printing) {
                put_text(console, Target::printer, line, true);
                end_printed_record(console);
            }
        }
        if (printing) {
            end_line(console, Target::printer);
            run.printer_line_count += static_cast<double>(block.size()) + 1;
            end_printed_record(console);
        }
    }
    flush_output(console);
}

}  // namespace vorella
