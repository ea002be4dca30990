/*
 * Places text by column on the screen or printer and runs the question and page steps built on
 * that. Writing passes through to the console, which knows the current column of each target. The
 * report functions copy to the printer only while console.printing is on, and
 * ask_printing_question sets that choice, so it has to come before the first result. Functions
 * that take a target, and print_lines, write without looking at the choice. Lines are not counted
 * here, so callers that page must add to printer_line_count themselves.
 */
#include "report.h"

#include "numbers.h"

namespace vorella {

void put_text(Console& console, Target target, std::string_view text, bool line_end) {
    write_text(console, target, text);
    if (line_end) write_line_end(console, target);
}

void put_number(Console& console, Target target, double value, bool line_end) {
    put_text(console, target, number_item(value), line_end);
}

void end_line(Console& console, Target target) { write_line_end(console, target); }

// Columns count from 1, so the column must be at least 1; a smaller one would turn into a huge
// blank count in the cast. From column 35, a move to 30 ends the line and writes 29 blanks.
// Already at the column, nothing is written.
void move_to_column(Console& console, Target target, int column) {
    const int current = column_of(console, target);
    if (current > column) {
        write_line_end(console, target);
        write_text(console, target, std::string(static_cast<std::size_t>(column - 1), ' '));
    } else if (current < column) {
        write_text(console, target, std::string(static_cast<std::size_t>(column - current), ' '));
    }
}

void put_zone_item(Console& console, Target target, std::string_view text) {
    write_text(console, target, text);
    const int current = column_of(console, target);
    for (int start : kZoneStarts) {
        // The start must lie beyond the current column, so a text of 14 characters from column 1,
        // which ends with the column at 15, moves on to 29. This keeps at least one blank between
        // items.
        if (start > current) {
            move_to_column(console, target, start);
            return;
        }
    }
    write_line_end(console, target);
}

void report_text(Console& console, std::string_view text, bool line_end) {
    put_text(console, Target::screen, text, line_end);
    if (console.printing) put_text(console, Target::printer, text, line_end);
}

void report_number(Console& console, double value, bool line_end) {
    report_text(console, number_item(value), line_end);
}

void report_end_line(Console& console) { report_text(console, "", true); }

void report_column(Console& console, int column) {
    move_to_column(console, Target::screen, column);
    // The two targets may stand at different columns, so each works out its own blanks.
    if (console.printing) move_to_column(console, Target::printer, column);
}

void clear_screen(Console& console) { clear_terminal_screen(console); }

void wait_any_key(Console& console) { read_one_key(console); }

std::string ask_text(Console& console, std::string_view prompt) {
    write_text(console, Target::screen, prompt);
    return trim_blanks(read_reply_line(console));
}

// Returns only once a reply can be read; a number too large for a double is refused like any other
// unreadable reply.
double ask_number(Console& console, std::string_view prompt) {
    for (;;) {
        write_text(console, Target::screen, prompt);
        if (const auto value = whole_number_value(read_reply_line(console))) return *value;
        put_text(console, Target::screen, "Please enter a number.", true);
    }
}

bool answers(std::string_view reply, char upper_case_letter) {
    // The shift works only for a capital letter from A to Z, so callers must pass the upper case
    // form.
    const char lower_case_letter = static_cast<char>(upper_case_letter - 'A' + 'a');
    return reply.size() == 1 && (reply[0] == upper_case_letter || reply[0] == lower_case_letter);
}

bool start_program(Console& console, const std::string& name) {
    std::string reason;
    if (launch_program(console, name, reason)) return true;
    // A prompt or unfinished line may still be on the screen, and the message has to start on a
    // line of its own.
    if (column_of(console, Target::screen) != 1) end_line(console, Target::screen);
    put_text(console, Target::screen, "Cannot start " + name + ": " + reason, true);
    return false;
}

void put_title_line(Console& console, Target target, int title_column, std::string_view title,
                    int version_column, std::string_view version) {
    move_to_column(console, target, title_column);
    put_text(console, target, title);
    // A title that runs past the version column pushes the version to the next line.
    move_to_column(console, target, version_column);
    put_text(console, target, version, true);
}

void put_banner_middle_lines(Console& console, Target target) {
    static constexpr std::string_view kMakerLines[] = {
        "   The Vorella Calendar Suite, made by its developers for the Vorella",
        "   calendar readers.",
        "   This program may be copied and given away freely. Further material",
        "   about the calendar and its principles is available from the makers.",
    };
    for (std::string_view line : kMakerLines) put_text(console, target, line, true);
}

void show_banner_page(Console& console, int title_column, std::string_view title, int version_column,
                      std::string_view version) {
    clear_screen(console);
    if (version.empty()) {
        move_to_column(console, Target::screen, title_column);
        put_text(console, Target::screen, title, true);
    } else {
        put_title_line(console, Target::screen, title_column, title, version_column, version);
    }
    end_line(console, Target::screen);
    put_banner_middle_lines(console, Target::screen);
    end_line(console, Target::screen);
    put_text(console, Target::screen, kPressAnyKeyLine, true);
    wait_any_key(console);
}

// The printing choice stays as it was until a reply is accepted. Any reply but P, p or empty asks
// again, and so does a printer that fails to open, so the user can leave the loop with an empty
// reply and go on without printing.
bool ask_printing_question(Console& console, std::string_view prompt, std::string_view preface_line,
                           bool empty_line_after_reply) {
    for (;;) {
        if (!preface_line.empty()) put_text(console, Target::screen, preface_line, true);
        std::string reply = ask_text(console, prompt);
        if (empty_line_after_reply) end_line(console, Target::screen);
        if (reply == "p") reply = "P";
        if (reply.empty()) {
            console.printing = false;
            return false;
        }
        if (reply != "P") continue;
        std::string reason;
        if (open_printer(console, reason)) {
            console.printing = true;
            return true;
        }
        put_text(console, Target::screen, "Printer not ready: " + console.printer_path + ": " + reason, true);
    }
}

// The reply comes back as typed, so callers must accept both cases, for instance through answers.
std::string ask_introduction_question(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        if (answers(reply, 'Y') || answers(reply, 'N')) return reply;
    }
}

void print_lines(Console& console, const std::string_view* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put_text(console, Target::printer, lines[i], true);
}

void show_lines(Console& console, const std::string_view* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put_text(console, Target::screen, lines[i], true);
}

void start_page_with_form_feed(Console& console, int title_column, std::string_view title) {
    if (printer_failed(console)) return;  // no paper to page: the run goes on on the screen
    // The line end after the form feed brings the title onto a fresh line, from which its column
    // is reached with blanks alone.
    put_text(console, Target::printer, "\f", true);
    // The count is set, not added to, because it starts anew with each page; the early return
    // above leaves it unchanged.
    console.printer_line_count = 2;
    move_to_column(console, Target::printer, title_column);
    put_text(console, Target::printer, title, true);
    end_line(console, Target::printer);
    flush_output(console);
}

void start_page_after_key(Console& console, int title_column, std::string_view title) {
    if (printer_failed(console)) return;  // no paper to page: the run goes on on the screen
    end_line(console, Target::screen);
    put_text(console, Target::screen, "Press any key when next page is ready.", true);
    console.printer_line_count = 2;
    // Output is flushed before the program stops for the key, so that the request is not left
    // waiting in a buffer while the user sees nothing.
    flush_output(console);
    wait_any_key(console);
    // The title is written only after the key, when the new page is in place.
    move_to_column(console, Target::printer, title_column);
    put_text(console, Target::printer, title, true);
    end_line(console, Target::printer);
}

}  // namespace vorella
