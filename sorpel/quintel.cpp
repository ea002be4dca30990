#include "quintel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "easter.h"
#include "numbers.h"
#include "ordered_pipeline.h"
#include "report.h"
#include "sorpel_texts.h"
#include "year_steps.h"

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
        if (is_letter_reply(reply, 'E')) return QuintelStep::single_year;
        if (is_letter_reply(reply, 'T')) return QuintelStep::table;
        if (is_letter_reply(reply, 'X')) return QuintelStep::leave;
    }
}

QuintelStep run_single_year_mode(Console& console, const PrintRun& run) {
    for (;;) {
        end_line(console, Target::screen);
        const std::string reply = ask_text(console, texts::kSingleYearPrompt);
        if (is_letter_reply(reply, 'T')) return QuintelStep::table;
        if (is_letter_reply(reply, 'X')) return QuintelStep::leave;
        const auto year = year_from_reply(reply);
        if (!year) continue;
        if (*year < 0) {
            put_text(console, Target::screen, texts::kNegativeYearLine, true);
            continue;
        }
        report_easter_line(console, run, *year);
    }
}

QuintelStep run_table_mode(Console& console, PrintRun& run) {
    for (;;) {
        end_line(console, Target::screen);
        const std::string reply = ask_text(console, texts::kFirstYearPrompt);
        if (is_letter_reply(reply, 'E')) return QuintelStep::single_year;
        if (is_letter_reply(reply, 'X')) return QuintelStep::leave;
        const auto first = year_from_reply(reply);
        if (!first) continue;
        const double final_year = ask_number(console, texts::kFinalYearPrompt);
        put_number(console, Target::screen, *first, true);
        if (final_year < *first) {
            put_text(console, Target::screen, texts::kFinalBeforeFirstLine, true);
            continue;
        }
        report_easter_table(console, run, std::floor(*first), std::floor(final_year));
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

// One table row, laid out once: the year and 'Good Friday' as zone items, then Easter.
void compose_table_row(ComposedLine& row, const std::string& year_item, const std::string& friday_item,
                       const std::string& easter_item) {
    clear_line(row);
    put_zone_item(row, year_item);
    put_zone_item(row, friday_item);
    put_text(row, easter_item);
}

// Rows of consecutive years, laid out ahead of the writer on a worker
// thread: one text that holds them one after another, each with its line
// end, and where each row ends in it.
struct TableRows {
    std::string text;
    std::vector<std::size_t> row_ends;
    bool plain = true;  // every row a plain line (is_plain_line), written as it stands

    // Rows first .. last - 1, one after another, each with its line end.
    std::string_view rows(std::size_t first, std::size_t last) const {
        const std::size_t start = first == 0 ? 0 : row_ends[first - 1];
        const std::size_t end = last == 0 ? 0 : row_ends[last - 1];
        return std::string_view(text).substr(start, end - start);
    }
};

// A worker lays out this many years at a time: one row costs far less
// than handing a block over. 64 blocks ahead of the writer (some tens of
// microseconds of work each) keep the rows waiting for it to well under
// a megabyte.
constexpr std::uint64_t kYearsPerRowBlock = 256;
constexpr std::uint64_t kRowBlocksInFlight = 64;

// A row takes a worker some tens of nanoseconds and the writer about as
// long to copy to the screen and the printer: four workers keep ahead of
// it, and more only take cores and caches from it and from the printer's
// thread (measured on 15 CPUs: 23 ms with 4 or 8 workers, 26 ms with 13).
constexpr unsigned kRowWorkersAheadOfTheWriter = 4;

// A table ends by its own rule (its final year, or where adding one no
// longer moves the year) long before it has this many blocks of rows.
constexpr std::uint64_t kRowBlocksWithoutEnd = std::uint64_t{1} << 52;

// The blocks of rows a table from `first` to `final_year` lays out; a short
// table starts no more workers than it has blocks.
std::uint64_t row_blocks_through(double first, double final_year) {
    const std::uint64_t years = years_through(first, final_year, kRowBlocksWithoutEnd * kYearsPerRowBlock);
    return years / kYearsPerRowBlock + (years % kYearsPerRowBlock != 0);
}

// Years below this magnitude have a number item of at most 12 characters
// and 13 columns: a row's first zone item always ends before the second
// zone, which starts at column 15, so the row is the year's number text
// padded to 14 characters and a tail that depends on Easter alone.
constexpr double kYearsOfNarrowItem = 1e11;

// The Easter days a table row can show: 22 March .. 25 April, as days
// counted in March.
constexpr int kFirstEasterMarchDay = 22;
constexpr int kLastEasterMarchDay = 56;
constexpr std::size_t kYearColumns = 14;  // the year item padded to the second zone

// What follows the padded year in a row, for each Easter day: 'Good
// Friday' as a zone item and Easter, laid out once by the rules of every
// row from a narrow year item.
struct RowTails {
    std::string tails[kLastEasterMarchDay - kFirstEasterMarchDay + 1];

    RowTails() {
        std::string friday_item;
        std::string easter_item;
        ComposedLine row;
        for (int march_day = kFirstEasterMarchDay; march_day <= kLastEasterMarchDay; ++march_day) {
            const EasterDate easter = march_day > 31 ? EasterDate{march_day - 31.0, kApril}
                                                     : EasterDate{static_cast<double>(march_day), kMarch};
            friday_item.clear();
            append_day_and_month(friday_item, good_friday(easter));
            easter_item.clear();
            append_day_and_month(easter_item, easter);
            compose_table_row(row, number_item(0), friday_item, easter_item);
            tails[march_day - kFirstEasterMarchDay] = row.text.substr(kYearColumns);
        }
    }
    const std::string& of(int march_day) const { return tails[march_day - kFirstEasterMarchDay]; }
};

// One row by the zone rules, for a year of any magnitude.
void lay_out_composed_row(TableRows& rows, double y, std::string& year_item, std::string& friday_item,
                          std::string& easter_item, ComposedLine& row) {
    const EasterDate easter = easter_date(y);
    year_item.assign(number_item(y));
    friday_item.clear();
    append_day_and_month(friday_item, good_friday(easter));
    easter_item.clear();
    append_day_and_month(easter_item, easter);

    compose_table_row(row, year_item, friday_item, easter_item);
    rows.plain = rows.plain && is_plain_line(row);
    rows.text += row.text;
}

// The rows of `count` years from `first_year` on, each year one more than
// the year before, as the table counts them, laid out in the storage of
// rows that an earlier block held. A narrow year whose Easter has whole
// numbers takes its row from the known widths: its number text, blanks
// up to the second zone and the tail of its Easter day, a plain line.
void lay_out_rows(TableRows& rows, double first_year, std::uint64_t count) {
    static const RowTails row_tails;
    rows.text.clear();
    rows.row_ends.clear();
    rows.plain = true;
    rows.row_ends.reserve(count);
    // The items and the row keep their storage from row to row.
    std::string year_item;
    std::string friday_item;
    std::string easter_item;
    ComposedLine row;
    double y = first_year;
    for (std::uint64_t n = 0; n < count; ++n, y = y + 1) {
        if (std::fabs(y) < kYearsOfNarrowItem && has_whole_number_easter(y)) {
            const std::size_t start = rows.text.size();
            append_number_text(rows.text, y);
            rows.text.append(start + kYearColumns - rows.text.size(), ' ');
            rows.text += row_tails.of(easter_march_day(y));
        } else {
            lay_out_composed_row(rows, y, year_item, friday_item, easter_item, row);
        }
        rows.text += '\n';
        rows.row_ends.push_back(rows.text.size());
    }
}

// Lines a count may still take before it reaches its limit.
std::uint64_t lines_before(double count, double limit) {
    return count < limit ? static_cast<std::uint64_t>(std::ceil(limit - count)) : 0;
}

// How many of the next `left` rows of a table come and go without a page
// (while printing), a pause (while the table pauses) or the table's end: each only counted, and its year one more
// than the one before. The counts and years are whole numbers, exact as
// doubles far beyond any table; beyond 2^52 every row takes its own step.
std::size_t quiet_rows(std::size_t left, bool printing, bool pausing, double printer_line_count,
                       double screen_line_count, double year, double final_year) {
    constexpr double kExactYears = 4503599627370496.0;  // 2^52
    if (!(std::fabs(year) < kExactYears && std::fabs(final_year) < kExactYears) || !(year < final_year)) return 0;
    std::uint64_t quiet = static_cast<std::uint64_t>(final_year - year);
    if (printing) quiet = std::min(quiet, lines_before(printer_line_count, kPrinterPageLimit));
    if (pausing) quiet = std::min(quiet, lines_before(screen_line_count, kScreenPauseLimit));
    return static_cast<std::size_t>(std::min<std::uint64_t>(quiet, left));
}

}  // namespace

void report_easter_line(Console& console, const PrintRun& run, double year) {
    const double y = std::floor(year);
    const EasterDate easter = easter_date(y);
    const EasterDate friday = good_friday(easter);
    ComposedLine line;
    put_text(line, "'Good Friday' is");
    put_text(line, number_item(friday.day));
    put_text(line, month_word_with_comma(friday.month));
    put_text(line, number_item(year));
    put_text(line, "    Easter Sunday is");
    put_text(line, number_item(easter.day));
    put_text(line, month_word_with_comma(easter.month));
    put_text(line, number_item(year));
    if (uses_julian_computus(y)) put_text(line, " Julian");
    report_line(console, run, line);
}

namespace {

// Writes a table's laid-out blocks in order, with the screen pauses and
// printer pages between them, and ends the table where its rule ends it.
// Rows go out in runs between the page breaks and pauses, each run in one
// piece, and each printed run marked as complete records. Printing can stop
// only where the printer is written (a failed write), so the choice is
// looked at again after each write.
class TableWriter {
public:
    TableWriter(Console& console, PrintRun& run, double first, double final_year)
        : console_(console), run_(run), y_(first), final_year_(final_year) {}

    PipelineFlow write(const TableRows& rows) {
        rows_ = &rows;
        unwritten_ = 0;
        printing_ = is_printing(run_, console_);
        const bool pausing = !printing_chosen(run_);
        for (std::size_t n = 0; n < rows.row_ends.size(); ++n) {
            // Rows that bring no page, pause or end are counted in one step.
            if (const std::size_t quiet = quiet_rows(rows.row_ends.size() - n, printing_, pausing,
                                                     run_.printer_line_count, screen_line_count_, y_, final_year_)) {
                screen_line_count_ += static_cast<double>(quiet);
                if (printing_) run_.printer_line_count += static_cast<double>(quiet);
                y_ += static_cast<double>(quiet);
                n += quiet - 1;
                continue;
            }
            if (printing_ && run_.printer_line_count >= kPrinterPageLimit) new_printer_page(n);
            // A printed table goes on without pausing, also once its printer has failed.
            if (pausing && screen_line_count_ >= kScreenPauseLimit) screen_pause(n);

            screen_line_count_ += 1;
            if (printing_) run_.printer_line_count += 1;

            if (y_ >= final_year_) {
                write_rows_before(n + 1);
                return PipelineFlow::stop;
            }
            const double next = y_ + 1;
            // Beyond 2^53 adding one no longer moves to the next year.
            if (next == y_) {
                write_rows_before(n + 1);
                put_text(console_, Target::screen, texts::kYearsStopLine, true);
                return PipelineFlow::stop;
            }
            y_ = next;
        }
        write_rows_before(rows.row_ends.size());
        return PipelineFlow::go_on;
    }

private:
    // The rows of the block from the first not yet written up to `end`.
    void write_rows_before(std::size_t end) {
        if (end == unwritten_) return;
        const std::string_view text = rows_->rows(unwritten_, end);
        put_lines(console_, Target::screen, text, rows_->plain);
        if (printing_) {
            put_lines(console_, Target::printer, text, rows_->plain);
            end_printed_record(console_);
            printing_ = is_printing(run_, console_);
        }
        unwritten_ = end;
    }

    // Row `n` begins a new printed page: a form feed and the heading again.
    void new_printer_page(std::size_t n) {
        write_rows_before(n);
        run_.printer_line_count = kLineCountOnNewPage;
        put_text(console_, Target::printer, "\f", true);
        put_text(console_, Target::printer, texts::kTableHeading, true);
        printing_ = is_printing(run_, console_);
    }

    // Row `n` waits for a key on a full screen, then the heading again.
    void screen_pause(std::size_t n) {
        write_rows_before(n);
        put_text(console_, Target::screen, kPressAnyKeyLine, true);
        wait_any_key(console_);
        put_text(console_, Target::screen, texts::kTableHeading, true);
        screen_line_count_ = kLineCountOnNewPage;
    }

    Console& console_;
    PrintRun& run_;
    double y_;                 // the year of the next row
    double final_year_;
    double screen_line_count_ = kScreenLineCountAfterHeader;
    const TableRows* rows_ = nullptr;  // the block being written
    std::size_t unwritten_ = 0;        // its first row not yet written
    bool printing_ = false;
};

}  // namespace

void report_easter_table(Console& console, PrintRun& run, double first, double final_year) {
    clear_screen(console);
    put_table_header(console, Target::screen, "First year of run: ", first, final_year);
    if (is_printing(run, console)) put_table_header(console, Target::printer, "First year of run:", first, final_year);

    // Worker threads lay the rows out ahead, a block of years at a time;
    // this thread writes them in order. Beside the workers this thread
    // keeps busy, and so does the printer's own thread when the table is
    // printed to a file: every row is printed.
    const unsigned busy_beside = is_printing(run, console) && printer_written_in_background(console) ? 2 : 1;
    const PipelineShape shape{.threads = pipeline_worker_count(busy_beside, kRowWorkersAheadOfTheWriter),
                              .blocks_in_flight = kRowBlocksInFlight};
    const auto lay_out_block = [first](std::uint64_t block, TableRows& rows) {
        lay_out_rows(rows, year_after_steps(first, block * kYearsPerRowBlock), kYearsPerRowBlock);
    };
    TableWriter writer(console, run, first, final_year);
    const auto write_block = [&writer](std::uint64_t, const TableRows& rows) { return writer.write(rows); };
    const std::uint64_t blocks = row_blocks_through(first, final_year);
    run_ordered_pipeline_in_place<TableRows>(blocks, shape, lay_out_block, write_block);
}

void run_quintel(Console& console) {
    clear_screen(console);
    put_front_matter(console, Target::screen);
    PrintRun run;
    if (ask_printing_question(console, run, texts::kQuintelPrintingPrompt, {}, true)) {
        put_front_matter(console, Target::printer);
        run.printer_line_count = kPrinterLineCountAfterFrontMatter;
    }

    // The two modes hand over to each other through their prompts.
    QuintelStep step = ask_mode(console);
    for (;;) {
        switch (step) {
            case QuintelStep::single_year: step = run_single_year_mode(console, run); break;
            case QuintelStep::table: step = run_table_mode(console, run); break;
            case QuintelStep::leave: return;
        }
    }
}

}  // namespace vorella
