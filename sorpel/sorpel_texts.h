// The fixed texts of SORPEL's menu and of its two sections.
#pragma once

#include <string_view>

namespace vorella::sorpel_texts {

// --- menu --------------------------------------------------------------------

inline constexpr int kMenuTitleColumn = 28;
// The constants are inline, so several source files can include this header and still link into
// one program.
inline constexpr std::string_view kMenuTitle = "VORELLA CALENDAR MENU                     ver 5.1";

// Each element is one screen line, broken by hand, and three leading blanks open a paragraph. The
// commas matter: without one, the compiler joins two neighbouring literals into a single overlong
// line and the array shrinks by one.
inline constexpr std::string_view kMenuIntroduction[] = {
    "   Programs 1 to 6 time the Holy Days by simulating the observation of the new",
    "crescent moon, using precise positions of the moon at the moment of sunset.",
    "   The calendar they rebuild gives another way to date the crucifixion, the",
    "Flood, the Creation and other events, and these fixed points can be joined",
    "together into a chronology.",
    "   For high accuracy, calculations should be kept within 6000 BCE to",
    "10000 CE; farther from the present the formulae lose their precision.",
    "   Choose a program by its number, or X to return to the system.",
    "   The accompanying text documents MERIDEL.TXT and VORELLA.TXT explain the",
    "calendar, its principles and the use of each program in more detail.",
};

inline constexpr int kChoicePromptColumn = 28;
// The range is plain text, so it has to be changed by hand when the number of programs changes.
// The blank at the end keeps the typed reply off the colon.
inline constexpr std::string_view kChoicePrompt = "Enter your choice (1 to 11 or X): ";

// --- LUMBRA: moon phases -------------------------------------------------------

inline constexpr int kLumbraTitleColumn = 31;
inline constexpr int kLumbraPrinterTitleColumn = 28;
inline constexpr std::string_view kLumbraTitle = "LUMBRA                      Ver. 3.0";
inline constexpr std::string_view kLumbraPageTitle = "LUMBRA";

// Screen introduction; the printed one leaves out the range line.
inline constexpr std::string_view kLumbraIntroduction[] = {
    "   This section is set for zero longitude (Greenwich) and for 30 degrees North",
    "instead of Jerusalem. It lists the astronomical new moon (the conjunction, as",
    "distinct from the first visible crescent), the first quarter, the full moon",
    "and the last quarter for about 12 months from the starting date.",
    "   The results can be converted to any standard time zone: enter N at the",
    "year prompt and give the zone's clock time when it is noon at Greenwich.",
    "   Compared with published tables of the phases, the largest error found is",
    "two minutes.",
    "   The results are given in the format hour:minutes day/month.",
    "   The range for accurate results is -6000 to 10000.",
    "   Daylight saving time is not applied: where it is in force, add the hour",
    "to the times shown.",
};
inline constexpr std::size_t kLumbraRangeLine = 9;

inline constexpr std::string_view kLumbraPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kLumbraYearPrompt =
    "Enter Year (or N to select a new time zone, or X to exit):  ";
inline constexpr std::string_view kZoneLines[] = {
    "To get results for a time zone other than Greenwich, enter the location's zone",
    "time when it is noon at Greenwich. Press <return> only for Greenwich time.",
};
// The answer is a clock time, not an offset: 12 is Greenwich itself, 14 a zone two hours ahead and
// 7 one five hours behind.
inline constexpr std::string_view kZonePrompt = "Enter 1 to 24 or <return>: ";
// Blanks align the two lines: the second 'Time' begins at offset 20, right under 'First Quarter'.
// Respacing one line means respacing the other.
inline constexpr std::string_view kPhaseHeadingLines[] = {
    "Astron New Moon     First Quarter         Full Moon         Last Quarter",
    "Time    Date        Time   Date         Time   Date          Time   Date",
};

// --- QUINTEL: Easter dates ------------------------------------------------------

inline constexpr int kQuintelTitleColumn = 27;
inline constexpr std::string_view kQuintelTitle = "QUINTEL                         Ver. 2.0";

inline constexpr std::string_view kQuintelIntroduction[] = {
    "   This program gives the traditional dates of 'Good Friday' and Easter Sunday",
    "from a published formula, for one year at a time or for a series of years.",
    "   Be warned: these dates arose centuries after the crucifixion and they do",
    "not give the actual Passover. For the Passover use the program VESPRA.",
    "   The Holy Days were given to be kept by the new moons of their months; the",
    "days of church tradition shown here were set apart from them, and the two",
    "seldom agree. Compare them with the Holy Days of the same year to see how",
    "far apart they have come.",
};

inline constexpr std::string_view kQuintelPrintingPrompt =
    "Enter P to print results of this run, or press <ENTER> to view on monitor:";
// The sentence runs on into kModePrompt, whose leading blanks and lower-case 'or' make sense only
// after this line.
inline constexpr std::string_view kModeLine =
    "Enter E to use ordinary Easter program, T to make a Table of Easter dates";
inline constexpr std::string_view kModePrompt = "  or X to exit. ";
// The two modes name each other: T leaves here for the table, and E in kFirstYearPrompt comes
// back.
inline constexpr std::string_view kSingleYearPrompt = "Enter Year (or T to use Table program or X to exit): ";
// Fits the precondition of report_easter_line, which takes no year below 0: -5 has to be turned
// away before the call, while 0 is within its range.
inline constexpr std::string_view kNegativeYearLine = "This date is not possible, use CE dates only.";
inline constexpr std::string_view kFirstYearPrompt =
    "Enter First Year of run, E to use ordinary Easter program or X to exit:  ";
inline constexpr std::string_view kFinalYearPrompt = "Enter Final Year of run: ";
// report_easter_table needs first <= final: 2000 followed by 1990 breaks that, while 2000 followed
// by 2000 keeps it and spans one year.
inline constexpr std::string_view kFinalBeforeFirstLine = "Final year must come after starting year.";
inline constexpr std::string_view kTableHeading = " Year       'Good Friday'  Easter Sunday";
// Years from which adding one no longer gives the next year.
inline constexpr std::string_view kYearsStopLine =
    "The years cannot be counted one by one beyond this one: the table ends here.";

}  // namespace vorella::sorpel_texts
