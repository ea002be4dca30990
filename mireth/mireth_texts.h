// The introductions of MIRETH's start screen and of its two sections.
#pragma once

#include "line_width.h"

#include <iterator>
#include <span>
#include <string_view>

namespace vorella::mireth_texts {

// A line of exactly kColumnsPerLine characters would wrap and leave an
// empty line after it, so every introduction line stays shorter.
constexpr bool fits_on_one_line(std::span<const std::string_view> lines) {
    // The comparison refuses equality too: at a width of 80, 79 characters pass and 80 fail. The
    // size counts bytes, so it equals the columns only while the texts stay plain ASCII.
    for (std::string_view line : lines)
        if (line.size() >= static_cast<std::size_t>(kColumnsPerLine)) return false;
    // Reached when no line was too long, and so also for an empty list. As the function is
    // constexpr, the assertions at the end of the header can call it during compilation.
    return true;
}

// Start screen: what the two sections determine (eight lines).
inline constexpr std::string_view kProgramIntroduction[] = {
    "   This program has two sections. The first, CREATION DATES, finds Abib 1, the",
    "first day of the year, for every year of a range and shows the years in which",
    "it could have been a Sunday, the first day of the Creation week. The second,",
    "THE JORDAN CROSSING, finds the Passover (Abib 14) for every year of a range",
    "and shows the years in which it could have been a Sabbath.",
    "   Together with the suite's other programs, DORANT, VESPRA and PELLAN, the",
    "two sections help to date the events of the Bible: the Creation, the crossing",
    "of the Jordan and the feasts of any year.",
};

// How a month and a day begin, shared by both sections.
inline constexpr std::string_view kMonthAndDayLines[] = {
    "   The setting times are for the evenings after the conjunction. A month",
    "begins on the evening the new moon is first visible, and each day begins at",
    "dusk of the evening before the date given.",
};

// How years are entered and dates shown, on the screen of both sections.
inline constexpr std::string_view kYearEntryLines[] = {
    "   Enter BCE (BC) years as - . ie-enter 4003 BCE as -4003 (return).",
    "Results given in Day/Month/Year format are Gregorian Calendar Dates.",
};

// The dates of BCE years carry astronomical year numbers, on paper of both sections.
inline constexpr std::string_view kPrintedYearLines[] = {
    "   The dates of BCE years print with astronomical year numbers: a date in",
    "4003 BCE prints as -4002. Results given in Day/Month/Year format are",
    "Gregorian Calendar Dates.",
};

// --- Creation section ----------------------------------------------------------

inline constexpr std::string_view kCreationMethod[] = {
    "   The times of sunset and moonset and the moon's illuminated fraction are",
    "calculated with the formulae of the book Astronomical Formulae for",
    "Calculators, for 42 degrees East and 38.5 degrees North, the approximate",
    "location of the Garden of Eden.",
};

// Stands both on the section's entry page and in its printed introduction, after the lines about
// months and days. The weekday follows by counting: with Abib 1 on a Sunday, Abib 7 is the
// Sabbath.
inline constexpr std::string_view kCreationReasoning[] = {
    "   Abib 1 of the Creation must be a Sunday, the first day of the week, because",
    "the seventh day is the Sabbath. The probable year of the Creation is 4003 BCE.",
};

// Shown on the entry page only. The printed introduction puts kCreationPrintedRun in this place,
// so a change in how a run works may touch both texts.
inline constexpr std::string_view kCreationRunDialogue[] = {
    "   Enter the first and the final year of a run: every year of the run is shown",
    "on the screen with its weekday of Abib 1. A run can be stopped early only with",
    "the break key (Ctrl-C), after which the program is started again.",
};

// Goes to the printer only. It describes the choice made for each year: the screen gets all the
// years a run reports, while a printed record is composed just for those whose verdict is
// selected.
inline constexpr std::string_view kCreationPrintedRun[] = {
    "   The run prints its starting year, then evaluates each following year until",
    "the run is stopped, and prints only the years in which Abib 1 could be a",
    "Sunday.",
};

// --- Jordan section --------------------------------------------------------------

inline constexpr std::string_view kJordanMethod[] = {
    "   The times of sunset and the positions of the sun and moon are calculated",
    "with the formulae of the book Astronomical Formulae for Calculators.",
};

// A Passover on the Sabbath makes Abib 14 a Sabbath, and so Abib 7 too, which puts Abib 1 on a
// Sunday. The weekday sought is therefore the same as in the Creation section, though the Passover
// is the day reported here.
inline constexpr std::string_view kJordanReasoning[] = {
    "   In the year of the crossing of the Jordan the first produce of the land",
    "could be eaten only after the Wave Offering, which is always the Sunday in",
    "the Week of Unleavened Bread. So the Passover, the Preparation Day, had to be",
    "the Sabbath. The probable year of the crossing is 1509 BCE.",
};

// The screen's run paragraph for this section, reached through run_dialogue_lines of
// kJordanSection. It differs from the Creation text in naming the weekday of the Passover instead
// of that of Abib 1.
inline constexpr std::string_view kJordanRunDialogue[] = {
    "   Enter the first and the final year of a run: every year of the run is shown",
    "on the screen with the weekday of its Passover. A run can be stopped early",
    "only with the break key (Ctrl-C), after which the program is started again.",
};

// Takes the place of kJordanRunDialogue on paper, through printed_run_lines of the section. As in
// the Creation section, the years it speaks of are those with a selected verdict.
inline constexpr std::string_view kJordanPrintedRun[] = {
    "   The run prints its starting year, then evaluates the Passover for each",
    "following year until the run is stopped, and prints only the years in which",
    "the Passover could be on a Sabbath.",
};

// The twelve lists are checked by name, so a new introduction list has to be added here to have
// its width tested. They share one condition: a failure stops the build but does not tell which
// list holds the long line.
static_assert(fits_on_one_line(kProgramIntroduction) && fits_on_one_line(kMonthAndDayLines) &&
              fits_on_one_line(kYearEntryLines) && fits_on_one_line(kPrintedYearLines) &&
              fits_on_one_line(kCreationMethod) && fits_on_one_line(kCreationReasoning) &&
              fits_on_one_line(kCreationRunDialogue) && fits_on_one_line(kCreationPrintedRun) &&
              fits_on_one_line(kJordanMethod) && fits_on_one_line(kJordanReasoning) &&
              fits_on_one_line(kJordanRunDialogue) && fits_on_one_line(kJordanPrintedRun));
// With the title, the empty line under it and the one after the text, eight lines make a start
// page of 11 lines above the question for the section. Changing the number of lines means changing
// this count as well.
static_assert(std::size(kProgramIntroduction) == 8, "the start screen holds eight introduction lines");

}  // namespace vorella::mireth_texts
