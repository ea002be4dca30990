// DORANT's fixed texts: title lines, introduction, prompts and messages.
#pragma once

#include <iterator>
#include <string_view>

#include "report.h"

namespace vorella::dorant_texts {

// Title and version are separate texts with columns of their own, because the title line is put
// together from both for each target.
inline constexpr std::string_view kTitle = "DORANT";
// Shared by the screen and the printer. Six letters from column 27 end in column 32, well before
// the version at column 64 or 61.
inline constexpr int kTitleColumn = 27;
// The version is held twice, here with a point after "Ver" and for paper without one, so a new
// version number has to be entered in both.
inline constexpr std::string_view kScreenVersion = "Ver. 7.1";
inline constexpr int kScreenVersionColumn = 64;
inline constexpr std::string_view kPrinterVersion = "Ver 7.1";
// Used for the printer's title line alone; the banner page and the screen title take
// kScreenVersionColumn.
inline constexpr int kPrinterVersionColumn = 61;

// The introduction lines that the printed copy puts in another order: on
// paper the line about the order of dates follows the two lines about
// readings from the Gregorian calendar.
inline constexpr std::string_view kDateOrderLine =
    "   All dates are entered and shown in Day/Month/Year order.";
// Held apart because both introductions take the pair: it has the indexes 9 and 10 on the screen,
// 8 and 9 on paper.
inline constexpr std::string_view kGregorianReadingLines[] = {
    "   When converting from the Gregorian calendar, a Creation date that has two",
    "possible values changes only its calendar date, never the actual day.",
};

inline constexpr std::string_view kIntroductionLines[] = {
    "   DORANT converts dates from the Creation calendar into the Gregorian",
    "calendar, and from the Gregorian calendar into the Creation calendar. Each",
    "result also gives the Julian Day Number and, for dates before 15 October",
    "1582, the same day in the Julian calendar.",
    "   Gregorian dates are proleptic ('extended') throughout: the Gregorian rule",
    "is used for every date, also for those before the calendar was introduced.",
    "   Creation years are written C.Y.: 1 C.Y. corresponds roughly to 4003 B.C.E.,",
    "and 1997 C.E. is 6001 C.Y.",
    kDateOrderLine,
    kGregorianReadingLines[0],
    kGregorianReadingLines[1],
    "   A Julian Day Number can also be entered; it is converted into the",
    "Gregorian date and, before 15 October 1582, the Julian calendar date.",
    "   Each month start is found evening by evening; the tables show the search.",
    kMakerContactLines[0],
    kMakerContactLines[1],
};

// The order differs from the screen at indexes 8 to 10 only: the two Gregorian reading lines move
// up by one and the date order line follows them. The texts are shared with the screen list, so a
// change of wording is made in one place.
inline constexpr std::string_view kPrintedIntroductionLines[] = {
    kIntroductionLines[0],
    kIntroductionLines[1],
    kIntroductionLines[2],
    kIntroductionLines[3],
    kIntroductionLines[4],
    kIntroductionLines[5],
    kIntroductionLines[6],
    kIntroductionLines[7],
    kGregorianReadingLines[0],
    kGregorianReadingLines[1],
    kDateOrderLine,
    kIntroductionLines[11],
    kIntroductionLines[12],
    kIntroductionLines[13],
    kMakerContactLines[0],
    kMakerContactLines[1],
};

// The lists count 8 + 3 + 3 + 2 = 16 lines each. Adding a line means changing both lists and these
// numbers; a mere swap of lines passes the assertion, so the indexes in the printed list have to
// be checked by eye.
static_assert(std::size(kIntroductionLines) == 16 && std::size(kPrintedIntroductionLines) == 16,
              "the introduction has sixteen lines on the screen and on paper");

inline constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed? (Y/N) ";

// The question takes two lines: this text is written as a full line, and kMenuPrompt is the prompt
// that waits for the reply. The letters named in the two must match those tested in
// ask_date_system.
inline constexpr std::string_view kMenuLine = "Enter Initial Date System- Creation [C],";
inline constexpr std::string_view kMenuPrompt = "Gregorian [G], Julian Day Number [J] or X to Exit: ";

// X at this prompt goes back to the date-system menu, whereas X at the menu leaves the program.
inline constexpr std::string_view kJulianDayPrompt = "Enter Julian Day Number (or X to return to previous menu): ";

// Besides X, the day prompt of this path takes G, which goes straight to the Gregorian day prompt.
inline constexpr std::string_view kCreationDayPrompt =
    "Enter Day of Month [Creation] (or X to return to previous menu): ";
inline constexpr std::string_view kCreationMonthPrompt = "Enter Month (as a number) [Creation]: ";
inline constexpr std::string_view kCreationYearPrompt = "Enter Year After Creation (1 C.Y. = 4003 B.C.E.): ";

// The counterpart of the Creation day prompt: C goes straight to that one.
inline constexpr std::string_view kGregorianDayPrompt =
    "Enter Day of Month [Gregorian] (or X to return to previous menu): ";
inline constexpr std::string_view kGregorianMonthPrompt = "Enter Month (as a number) [Gregorian]: ";
// The minus sign is how the era enters the program: 4003 B.C.E. is typed as -4003, and the echo
// adds (BCE) because the year is below 0.
inline constexpr std::string_view kGregorianYearPrompt =
    "Enter Gregorian Year (Enter B.C.E. [B.C.] years as - then year): ";

// Answers a number outside 1 to 31, and also a reply of unknown letters, which counts as 0.
inline constexpr std::string_view kDayRefused = "This entry is not possible, please try again.";
// Both paths use this one text for months below and above the limits, so it must not name a
// direction.
inline constexpr std::string_view kMonthRefused = "Your Month input is not possible, please try again.";
// The two year messages do name a direction. Swapping them in a NumberLimits would still compile,
// since both fields are string views, so mind the order there: below first, then above.
inline constexpr std::string_view kYearTooLarge =
    "Your Year input is too large for an accurate calculation, please try again.";
inline constexpr std::string_view kYearTooSmall =
    "Your Year input is too small for an accurate calculation, please try again.";
// A notice and not a refusal: the date is converted all the same. The Creation path shows it for
// year 0 and below, the Gregorian path for years before kEarliestPossibleYear.
inline constexpr std::string_view kYearNoticeScreen = "Your Year input is probably not possible.";
inline constexpr std::string_view kYearNoticePrinter = "This Year input is probably not possible.";

// The second reading of the first day of a month that may begin a day later.

// Written when a month-start search gave up (a year beyond the calculation).
inline constexpr std::string_view kNotConverted = "This date cannot be converted; please enter another date.";

}  // namespace vorella::dorant_texts
