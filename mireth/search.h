// MIRETH's two year-range searches: the Creation section (the years in
// which Abib 1 could be a Sunday) and the Jordan section (the years in
// which the Passover could be a Sabbath). Both run the same dialogue and
// year loop; a MirethSection record holds what differs.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "console.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "report.h"
#include "year_searches.h"

namespace vorella {

// Where the dialogue goes when a section (or the section prompt) is left.
enum class MirethNext {
    creation,         // the Creation section, from its entry
    jordan,           // the Jordan section, from its entry
    program_started,  // SORPEL was started: MIRETH is over
    start_failed,     // SORPEL could not be started: MIRETH ends with status 1
};

// What lives across the runs and sections of one program run. (The
// printing choice and printer line count belong to each visit to a
// section, which asks the printing question again.)
struct MirethState {
    std::string introduction_reply;  // last reply to the introduction question; empty until asked
};

struct MirethSection {
    // The search the section runs (its site, reported day and verdicts).
    YearSearch search;

    // Entry page.
    int title_column;
    std::string_view title;
    std::span<const std::string_view> method_lines;
    std::span<const std::string_view> reasoning_lines;
    std::span<const std::string_view> run_dialogue_lines;  // on paper replaced by printed_run_lines
    std::span<const std::string_view> printed_run_lines;
    std::string_view printing_preface;
    std::string_view printing_prompt;
    int printer_title_column;
    std::string_view printer_title;

    // Year-range dialogue.
    std::string_view first_year_prompt;
    char switch_letter;  // the one-letter reply that enters the other section
    MirethNext other_section;
    std::string_view first_year_label;
    std::string_view final_year_label;
    std::string_view printed_first_year_label;
    std::string_view printed_final_year_label;
    bool empty_line_after_printed_header;

    // Printer pages.
    double page_limit;
    int page_title_column;
    std::string_view page_title;
};

extern const MirethSection kCreationSection;
extern const MirethSection kJordanSection;

// Starts SORPEL, the menu, and tells how that went.
MirethNext return_from_mireth(Console& console);

// Section entry (title page, printing choice, site, printer line count)
// and its first-year prompt with the runs it starts; returns when the
// other section is chosen or the program is left.
MirethNext run_section(Console& console, const MirethSection& section, MirethState& state);


// What follows a year of a run.
enum class RunStep {
    next_year,           // year + 1 is the next year of the run
    run_complete,        // the final year has been reported
    years_uncountable,   // year + 1 is no longer exactly one year on (beyond 2^53)
};
RunStep step_after(double year, double final_year);

}  // namespace vorella
