// The report channel and the dialogue steps every program shares.
//
// Results go to the screen and, when the run's printing choice is on, to
// the printer as well; each has its own column. Prompts, replies and error
// messages go to the screen only.
//
// The verbs say where a routine writes: show = the screen, print = the
// printer, report = the screen and, when printing, the printer, put = the
// target it is given.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "composed_line.h"
#include "console.h"

namespace vorella {

// The printing choice of one run of a program (or one visit to a section)
// and its printer line count. The dialogue that asks the printing question
// owns the record and hands it to whatever reports or pages.
struct PrintRun {
    bool chosen = false;            // the printing question was answered P
    double printer_line_count = 0;  // for the dialogues that page their printer output
};

// Whether result lines go to the printer as well. Every such test of a
// dialogue is made here.
bool is_printing(const PrintRun& run, const Console& console);

// Whether the run's printing question was answered P. What a dialogue does
// besides printing (pausing when the screen is full, or not) follows this
// choice, so that a printer that fails changes nothing but the printing.
bool printing_chosen(const PrintRun& run);

// --- writing to one target -------------------------------------------------

void put_text(Console& console, Target target, std::string_view text, bool line_end = false);
// A composed line and its line end.
void put_line(Console& console, Target target, const ComposedLine& line);
// Whole lines: `text` as WholeLines holds it, plain or not.
void put_lines(Console& console, Target target, const WholeLines& lines);
void put_lines(Console& console, Target target, std::string_view text, bool plain);
void put_number(Console& console, Target target, double value, bool line_end = false);
void end_line(Console& console, Target target);
// Puts the next character at `column`; past it, continues at that column of the next line.
void move_to_column(Console& console, Target target, int column);
// Writes the text, then moves to the next zone start (or ends the line from column 71 on).
void put_zone_item(Console& console, Target target, std::string_view text);

// --- writing a result line: screen, then printer when printing -------------

void report_text(Console& console, const PrintRun& run, std::string_view text, bool line_end = false);
void report_number(Console& console, const PrintRun& run, double value, bool line_end = false);
void report_end_line(Console& console, const PrintRun& run);
void report_line(Console& console, const PrintRun& run, const ComposedLine& line);
void report_lines(Console& console, const PrintRun& run, const WholeLines& lines);

// --- screen and keyboard -----------------------------------------------------

void clear_screen(Console& console);
void wait_any_key(Console& console);
// Writes the prompt as given, reads a line, returns it with blanks trimmed.
std::string ask_text(Console& console, std::string_view prompt);
// As ask_text, for a number; an empty reply is 0; anything that is not a
// number as a whole writes "Please enter a number." and asks again.
double ask_number(Console& console, std::string_view prompt);

// Whether a reply is the one-letter answer, in upper or lower case ("X" or
// "x"); the letter is given in upper case. The reply must be that letter
// alone.
bool is_letter_reply(std::string_view reply, char upper_case_letter);

// Starts the named program. On success the running program is over: the
// real console never returns, the in-memory one records the name and
// returns true. On failure writes "Cannot start <name>: <reason>" and
// returns false.
bool start_program(Console& console, const std::string& name);

// How a program names the menu program SORPEL when it returns to it:
// SORPEL.EXE, or sorpel.exe in DORANT.
enum class MenuSpelling { upper_case, lower_case };
std::string_view menu_program_name(MenuSpelling spelling);

// Starts the menu program (start_program with its name); true when it was started.
bool return_to_menu(Console& console, MenuSpelling spelling = MenuSpelling::upper_case);

// --- shared dialogue pages ----------------------------------------------------

// A title line: the title at its column and the version word at its own.
void put_title_line(Console& console, Target target, int title_column, std::string_view title,
                    int version_column, std::string_view version);

// The maker's lines in the middle of a banner page.
void put_banner_middle_lines(Console& console, Target target);
// The two contact lines that end several introductions.
inline constexpr std::string_view kMakerContactLines[] = {
    "   Questions and comments are welcome: write to the makers of the Vorella",
    "   Calendar Suite, who also send the accompanying text documents on request.",
};

// How the newer dialogues that read civil years (ZETHRO, BRENNIK) number
// them, the one rule their manual pages state: on the screen after the
// introduction, and on paper after the printed introduction.
inline constexpr std::string_view kAstronomicalYearsEntryLine =
    "   Years are astronomical: enter 1 BCE as 0 and 4004 BCE as -4003 (return).";
inline constexpr std::string_view kAstronomicalYearsPrintedLines[] = {
    "   Years print astronomically: 1 BCE prints as 0 and 4004 BCE as -4003.",
    "Dates before 15 Oct 1582 are Julian Calendar Dates, later ones Gregorian.",
};

inline constexpr std::string_view kPressAnyKeyLine = "Press any key to continue...";

// Clear, the title line (the title at its column, and the version word at
// its own when one is given), empty line, maker's lines, empty line,
// "Press any key to continue...", key wait.
void show_banner_page(Console& console, int title_column, std::string_view title, int version_column = 0,
                      std::string_view version = {});

// Asks the printing question until the reply is P, p or empty; sets the
// run's printing choice and returns whether the run is printed. A preface
// line (MIRETH) is written before each asking. A printer that cannot be
// opened writes "Printer not ready: <path>: <reason>" and asks again. With
// empty_line_after_reply (QUINTEL) every reply is followed by an empty
// screen line.
bool ask_printing_question(Console& console, PrintRun& run, std::string_view prompt,
                           std::string_view preface_line = {}, bool empty_line_after_reply = false);

// Asks until the reply is Y, y, N or n and returns it.
std::string ask_introduction_question(Console& console, std::string_view prompt);

// An introduction page whose lines are the same on the screen and on
// paper (ZETHRO, BRENNIK): the title line, the introduction, the screen's
// entry line or the printed closing lines.
struct IntroductionPage {
    int title_column = 0;
    std::string_view title;
    int version_column = 0;
    std::string_view screen_version;
    std::string_view printer_version;
    std::span<const std::string_view> introduction;
    std::string_view entry_line;                        // on the screen, after the introduction
    std::span<const std::string_view> printed_closing;  // on paper, after it
    std::string_view printing_prompt;
    std::string_view introduction_prompt;
};

// Clears the screen for the page and asks the printing question. When
// printing: the printer's title line and an empty line, then the
// introduction question; on Y the introduction, the printed closing and
// the maker's contact lines. The run's printer line count is set to the
// printer lines written.
void show_introduction_page(Console& console, PrintRun& run, const IntroductionPage& page);

// Writes lines to the printer, one printer line each.
void print_lines(Console& console, const std::string_view* lines, std::size_t count);
template <std::size_t N>
void print_lines(Console& console, const std::string_view (&lines)[N]) {
    print_lines(console, lines, N);
}
// Writes lines to the screen, one screen line each.
void show_lines(Console& console, const std::string_view* lines, std::size_t count);
template <std::size_t N>
void show_lines(Console& console, const std::string_view (&lines)[N]) {
    show_lines(console, lines, N);
}

// --- printer paging --------------------------------------------------------------

// Form-feed way: a printer line holding the form feed alone, the count set
// to 2, the page title at its column and an empty printer line.
void start_page_with_form_feed(Console& console, PrintRun& run, int title_column, std::string_view title);
// Key-wait way: an empty screen line, "Press any key when next page is ready.",
// the count set to 2, a key wait, the page title at its column on the
// printer and an empty printer line. The pause is made also when the
// printer has failed meanwhile (the caller pages as the printing choice
// says), the title then left out.
void start_page_after_key(Console& console, PrintRun& run, int title_column, std::string_view title);

}  // namespace vorella
