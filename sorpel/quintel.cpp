#include "quintel.h"

#include <cmath>
#include <string>

#include "easter.h"
#include "numbers.h"
#include "report.h"
#include "sorpel_texts.h"

namespace vorella {

namespace {

namespace texts = sorpel_texts;

constexpr double kPrinterLineCountAfterFrontMatter = 17;
constexpr double kPrinterPageLimit = 60;
constexpr double kScreenLineCountAfterHeader = 4;
constexpr double kScreenPauseLimit = 23;
constexpr double kLineCountOnNewPage = 2;

enum class QuintelStep { single_year, table, leave };

// Month words: single-year lines carry a comma, table rows do not.
std::string_view month_word_with_comma(double month) { return month == kMarch ? "March," : "April,"; }
std::string_view month_word(double month) { return month == kMarch ? "March" : "April"; }

// Title, the maker's lines and the introduction, on one target.
void put_front_matter(Console& console, Target target) {
    move_to_column(console, target, texts::kQuintelTitleColumn);
    put_text(console, target, texts::kQuintelTitle, true);
    end_line(console, target);
    put_banner_middle_lines(console, target);
    end_line(console, target);
    for (std::string_view line : texts::kQuintelIntroduction) put_text(console, target, line, true);
    end_line(console, target);
}

QuintelStep ask_mode(Console& console) {
    for (;;) {
        put_text(console, Target::screen, texts::kModeLine, true);
        const std::string reply = ask_text(console, texts::kModePrompt);
        if (answers(reply, 'E')) return QuintelStep::single_year;
        if (answers(reply, 'T')) return QuintelStep::table;
        if (answers(reply, 'X')) return QuintelStep::leave;
    }
}

QuintelStep run_single_year_mode(Console& console) {
    for (;;) {
        end_line(console, Target::screen);
        const std::string reply = ask_text(console, texts::kSingleYearPrompt);
        if (answers(reply, 'T')) return QuintelStep::table;
        if (answers(reply, 'X')) return QuintelStep::leave;
        const auto year = year_from_reply(reply);
        if (!year) continue;
        if (*year < 0) {
            put_text(console, Target::screen, texts::kNegativeYearLine, true);
            continue;
        }
        print_easter_line(console, *year);
    }
}

QuintelStep run_table_mode(Console& console) {
    for (;;) {
        end_line(console, Target::screen);
        const std::string reply = ask_text(console, texts::kFirstYearPrompt);
        if (answers(reply, 'E')) return QuintelStep::single_year;
        if (answers(reply, 'X')) return QuintelStep::leave;
        const auto first = year_from_reply(reply);
        if (!first) continue;
        const double final_year = ask_number(console, texts::kFinalYearPrompt);
        put_number(console, Target::screen, *first, true);
        if (final_year < *first) {
            put_text(console, Target::screen, texts::kFinalBeforeFirstLine, true);
            continue;
        }
        print_easter_table(console, std::floor(*first), std::floor(final_year));
    }
}

// "First year of run: 1990     Last year of run: 2000 " and the heading; the
// printer's label has no blank after its colon.
void put_table_header(Console& console, Target target, std::string_view first_label, double first,
                      double final_year) {
    put_text(console, target, first_label);
    put_number(console, target, first);
    put_text(console, target, "    Last year of run: ");
    put_number(console, target, final_year, true);
    end_line(console, target);
    put_text(console, target, texts::kTableHeading, true);
}

// A day as a number item after one blank when it is below 10, so that the
// days line up, and the month word: " 1 April" becomes "  1 April".
void append_day_and_month(std::string& item, const EasterDate& date) {
    if (date.day < 10) item += ' ';
    item += number_item(date.day);
    item += month_word(date.month);
}

// One table row on one target: the year and 'Good Friday' as zone items, then Easter.
void put_table_row(Console& console, Target target, const std::string& year_item, const std::string& friday_item,
                   const std::string& easter_item) {
    put_zone_item(console, target, year_item);
    put_zone_item(console, target, friday_item);
    put_text(console, target, easter_item, true);
}

}  // namespace

void print_easter_line(Console& console, double year) {
    const double y = std::floor(year);
    const EasterDate easter = easter_date(y);
    const EasterDate friday = good_friday(easter);
    report_text(console, "'Good Friday' is");
    report_number(console, friday.day);
    report_text(console, month_word_with_comma(friday.month));
    report_number(console, year);
    report_text(console, "    Easter Sunday is");
    report_number(console, easter.day);
    report_text(console, month_word_with_comma(easter.month));
    report_number(console, year);
    if (uses_julian_computus(y)) report_text(console, " Julian");
    report_end_line(console);
}

void print_easter_table(Console& console, double first, double final_year) {
    clear_screen(console);
    put_table_header(console, Target::screen, "First year of run: ", first, final_year);
    double screen_line_count = kScreenLineCountAfterHeader;
    if (console.printing) put_table_header(console, Target::printer, "First year of run:", first, final_year);

    // The three items keep their storage from row to row: a table of any
    // length runs in the same memory.
    std::string year_item;
    std::string friday_item;
    std::string easter_item;
    for (double y = first;;) {
        if (console.printing && console.printer_line_count >= kPrinterPageLimit) {
            console.printer_line_count = kLineCountOnNewPage;
            put_text(console, Target::printer, "\f", true);
            put_text(console, Target::printer, texts::kTableHeading, true);
            flush_output(console);  // a finished page reaches the printer file
        }
        if (!console.printing && screen_line_count >= kScreenPauseLimit) {
            put_text(console, Target::screen, kPressAnyKeyLine, true);
            wait_any_key(console);
            put_text(console, Target::screen, texts::kTableHeading, true);
            screen_line_count = kLineCountOnNewPage;
        }

        const EasterDate easter = easter_date(y);
        year_item.assign(number_item(y));
        friday_item.clear();
        append_day_and_month(friday_item, good_friday(easter));
        easter_item.clear();
        append_day_and_month(easter_item, easter);

        put_table_row(console, Target::screen, year_item, friday_item, easter_item);
        screen_line_count += 1;
        if (console.printing) {
            put_table_row(console, Target::printer, year_item, friday_item, easter_item);
            end_printed_record(console);
            console.printer_line_count += 1;
        }

        if (y >= final_year) break;
        const double next = y + 1;
        // Beyond 2^53 adding one no longer moves to the next year.
        if (next == y) {
            put_text(console, Target::screen, texts::kYearsStopLine, true);
            break;
        }
        y = next;
    }
}

void run_quintel(Console& console) {
    clear_screen(console);
    put_front_matter(console, Target::screen);
    if (ask_printing_question(console, texts::kQuintelPrintingPrompt, {}, true)) {
        put_front_matter(console, Target::printer);
        console.printer_line_count = kPrinterLineCountAfterFrontMatter;
    }

    // The two modes hand over to each other through their prompts.
    QuintelStep step = ask_mode(console);
    for (;;) {
        switch (step) {
            case QuintelStep::single_year: step = run_single_year_mode(console); break;
            case QuintelStep::table: step = run_table_mode(console); break;
            case QuintelStep::leave: return;
        }
    }
}

}  // namespace vorella
