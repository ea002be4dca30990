/*
 * Carries the output and dialogue steps that the programs share. The put routines write to one
 * target, and the report routines build on them to write the screen first and then, if is_printing
 * allows, the printer. The PrintRun handed along is the shared state: ask_printing_question sets
 * its choice, and the introduction page and the two page starters set its line count. The put and
 * report routines never touch that count, so a dialogue that pages has to add the lines it writes
 * itself.
 */
#include "report.h"

#include "numbers.h"

namespace vorella {

// A printer write that failed turns printing off until the next printing question opens the printer again.
bool is_printing(const PrintRun& run, const Console& console) { return run.chosen && !printer_failed(console); }

bool printing_chosen(const PrintRun& run) { return run.chosen; }

void put_line(Console& console, Target target, const ComposedLine& line) { put_text(console, target, line.text, true); }

void put_lines(Console& console, Target target, const WholeLines& lines) {
    put_lines(console, target, lines.text, lines.plain);
}

void put_lines(Console& console, Target target, std::string_view text, bool plain) {
    // The flag alone picks the writer and the text is not examined, so the two must be passed on
    // together as WholeLines holds them.
    if (plain) {
        write_plain_lines(console, target, text);
    } else {
        write_text(console, target, text);
    }
}

void put_text(Console& console, Target target, std::string_view text, bool line_end) {
    write_text(console, target, text);
    // The line end does not depend on the text, so an empty text with line_end set gives an empty
    // line; report_end_line relies on this.
    if (line_end) write_line_end(console, target);
}

void put_number(Console& console, Target target, double value, bool line_end) {
    put_text(console, target, number_item(value), line_end);
}

void end_line(Console& console, Target target) { write_line_end(console, target); }

void move_to_column(Console& console, Target target, int column) {
    std::string move;
    // The move starts from the target's own current column, since screen and printer may stand at
    // different ones. Nothing is written when no move is needed.
    append_column_move(move, column_of(console, target), column);
    if (!move.empty()) write_text(console, target, move);
}

void put_zone_item(Console& console, Target target, std::string_view text) {
    write_text(console, target, text);
    // The column is read only after the text is out, because the text's length decides which zone
    // comes next. A start of 0 means no zone is left on this line, so the line is ended instead.
    if (const int start = next_zone_start(column_of(console, target))) {
        move_to_column(console, target, start);
    } else {
        write_line_end(console, target);
    }
}

void report_text(Console& console, const PrintRun& run, std::string_view text, bool line_end) {
    put_text(console, Target::screen, text, line_end);
    // The printer is tested anew at each call, so one that fails in the middle of a report loses
    // only the paper copy while the screen goes on.
    if (is_printing(run, console)) put_text(console, Target::printer, text, line_end);
}

void report_number(Console& console, const PrintRun& run, double value, bool line_end) {
    report_text(console, run, number_item(value), line_end);
}

void report_end_line(Console& console, const PrintRun& run) { report_text(console, run, "", true); }

void report_line(Console& console, const PrintRun& run, const ComposedLine& line) {
    report_text(console, run, line.text, true);
}

void report_lines(Console& console, const PrintRun& run, const WholeLines& lines) {
    put_lines(console, Target::screen, lines);
    if (is_printing(run, console)) put_lines(console, Target::printer, lines);
}

void clear_screen(Console& console) { clear_terminal_screen(console); }

void wait_any_key(Console& console) { read_one_key(console); }

std::string ask_text(Console& console, std::string_view prompt) {
    write_text(console, Target::screen, prompt);
    // A reply of blanks alone comes back empty, which ask_printing_question takes as a choice not
    // to print.
    return trim_blanks(read_reply_line(console));
}

double ask_number(Console& console, std::string_view prompt) {
    for (;;) {
        write_text(console, Target::screen, prompt);
        // Unlike in ask_text, the reply is passed on untrimmed, so blanks around the digits are
        // left to whole_number_value. The loop has no limit on tries and writes the prompt again
        // each time.
        if (const auto value = whole_number_value(read_reply_line(console))) return *value;
        put_text(console, Target::screen, "Please enter a number.", true);
    }
}

bool is_letter_reply(std::string_view reply, char upper_case_letter) {
    // Shifts the letter by the distance between the two alphabets: 'Y' is 89, and 89 - 65 + 97 =
    // 121 is 'y'. This holds only for an upper-case argument. The size test below comes first, so
    // an empty reply is never indexed.
    const char lower_case_letter = static_cast<char>(upper_case_letter - 'A' + 'a');
    return reply.size() == 1 && (reply[0] == upper_case_letter || reply[0] == lower_case_letter);
}

bool start_program(Console& console, const std::string& name) {
    std::string reason;
    if (launch_program(console, name, reason)) return true;
    // A prompt or other text may still stand on the current line; ending it first gives the
    // message a line of its own. In column 1 the extra line end would only leave an empty line.
    if (column_of(console, Target::screen) != 1) end_line(console, Target::screen);
    put_text(console, Target::screen, "Cannot start " + name + ": " + reason, true);
    return false;
}

std::string_view menu_program_name(MenuSpelling spelling) {
    return spelling == MenuSpelling::lower_case ? "sorpel.exe" : "SORPEL.EXE";
}

bool return_to_menu(Console& console, MenuSpelling spelling) {
    return start_program(console, std::string(menu_program_name(spelling)));
}

void put_title_line(Console& console, Target target, int title_column, std::string_view title,
                    int version_column, std::string_view version) {
    // The printer writes of the title, column moves included, all lie between the begin and end
    // calls, as they do in the two page starters.
    if (target == Target::printer) begin_printed_title(console);
    move_to_column(console, target, title_column);
    put_text(console, target, title);
    // The version column must not lie before the end of the title, or the version word lands on
    // the next line. A title of 30 characters at column 10 fills columns 10 to 39, so 40 is the
    // first column that works.
    move_to_column(console, target, version_column);
    put_text(console, target, version, true);
    if (target == Target::printer) end_printed_title(console);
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
    // Without a version word its column is not used, so the default of 0 never reaches
    // move_to_column.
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

bool ask_printing_question(Console& console, PrintRun& run, std::string_view prompt, std::string_view preface_line,
                           bool empty_line_after_reply) {
    for (;;) {
        if (!preface_line.empty()) put_text(console, Target::screen, preface_line, true);
        std::string reply = ask_text(console, prompt);
        if (empty_line_after_reply) end_line(console, Target::screen);
        if (reply == "p") reply = "P";
        // An empty reply also clears a choice left by an earlier question on the same run. Any
        // other reply but P, such as "N" or "PP", is asked again without a message.
        if (reply.empty()) {
            run.chosen = false;
            return false;
        }
        if (reply != "P") continue;
        std::string reason;
        // The choice is set only once the printer is open. After a failed opening the question
        // comes back, and an empty reply is the way to go on without paper.
        if (open_printer(console, reason)) {
            run.chosen = true;
            return is_printing(run, console);
        }
        put_text(console, Target::screen, printer_not_ready_line(console, reason), true);
    }
}

std::string ask_introduction_question(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string reply = ask_text(console, prompt);
        // Here an empty reply is no answer, unlike at the printing question. The letter is
        // returned in the case it was typed, so callers should test it with is_letter_reply.
        if (is_letter_reply(reply, 'Y') || is_letter_reply(reply, 'N')) return reply;
    }
}

void show_introduction_page(Console& console, PrintRun& run, const IntroductionPage& page) {
    clear_screen(console);
    put_title_line(console, Target::screen, page.title_column, page.title, page.version_column, page.screen_version);
    show_lines(console, page.introduction.data(), page.introduction.size());
    put_text(console, Target::screen, page.entry_line, true);
    // The screen has already shown the introduction, so the question further down concerns the
    // paper copy only. Without printing the line count is left as it was.
    if (!ask_printing_question(console, run, page.printing_prompt)) return;
    put_title_line(console, Target::printer, page.title_column, page.title, page.version_column, page.printer_version);
    end_line(console, Target::printer);
    run.printer_line_count = 2;  // the title line and the empty line
    const std::string reply = ask_introduction_question(console, page.introduction_prompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, page.introduction.data(), page.introduction.size());
        print_lines(console, page.printed_closing.data(), page.printed_closing.size());
        print_lines(console, kMakerContactLines);
        // Must match the three print_lines calls above. An introduction of 20 lines and a closing
        // of 2 give 2 + 20 + 2 + 2 = 26; after a reply of N the count stays at 2.
        run.printer_line_count += static_cast<double>(page.introduction.size() + page.printed_closing.size() +
                                                      std::size(kMakerContactLines));
    }
    flush_output(console);
}

void print_lines(Console& console, const std::string_view* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put_text(console, Target::printer, lines[i], true);
}

void show_lines(Console& console, const std::string_view* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) put_text(console, Target::screen, lines[i], true);
}

void start_page_with_form_feed(Console& console, PrintRun& run, int title_column, std::string_view title) {
    if (printer_failed(console)) return;  // no paper to page: the run goes on on the screen
    // The page before is complete; this one's form feed and title wait for
    // its first record, to reach paper in the same write.
    begin_printed_title(console);
    put_text(console, Target::printer, "\f", true);
    // Counts the title and the empty line after it. The early return above leaves the count as it
    // stands, whereas start_page_after_key resets it even when the printer has failed.
    run.printer_line_count = 2;
    move_to_column(console, Target::printer, title_column);
    put_text(console, Target::printer, title, true);
    end_line(console, Target::printer);
    end_printed_title(console);
}

void start_page_after_key(Console& console, PrintRun& run, int title_column, std::string_view title) {
    end_line(console, Target::screen);
    put_text(console, Target::screen, "Press any key when next page is ready.", true);
    // Reset before the failure test below, so that a caller paging by this count starts a new page
    // either way. Otherwise it would find the page still full and pause again at once.
    run.printer_line_count = 2;
    // Comes before the wait, so that the finished page is not held back while the reader changes
    // the paper.
    flush_output(console);
    wait_any_key(console);
    // A printer that failed has no page to begin, but the pause stays, as
    // the printed run makes it, so that replies given ahead stay in step.
    if (printer_failed(console)) return;
    begin_printed_title(console);
    move_to_column(console, Target::printer, title_column);
    put_text(console, Target::printer, title, true);
    end_line(console, Target::printer);
    end_printed_title(console);
}

}  // namespace vorella
