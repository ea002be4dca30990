// The words of evening records: the evening table's two heading lines and
// one row per evening at fixed columns, the verdict words, the equinox
// line, the move message and the line of a search that gave up, and the
// year start as those lines. The dialogues put them on the screen and the
// printer (evening_report.h); vorella, the map and the year page write
// them in their own formats.
#pragma once

#include <string>
#include <string_view>

#include "composed_line.h"
#include "evening_table.h"
#include "year_start.h"

namespace vorella {

inline constexpr std::string_view kEveningHeadingLine1 =
    "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?";
inline constexpr std::string_view kEveningHeadingLine2 =
    "            Sunset  Azimuth  Altitude  Azimuth  Moonset";
inline constexpr std::string_view kNoCrescentMessage =
    "No crescent found; this year is beyond the calculation.";
inline constexpr std::string_view kMoveMessage =
    "Visible New Moon seen before vernal Equinox. Next month begins New Year.";

// Row texts. The number texts are cut, never rounded: 64.07871 -> " 64.07".
std::string cut_number_text(double value, std::size_t length);
// Hours after 12:00 as hours and whole minutes: 4.9036 -> " 4:54".
std::string time_text(double hours);
// Proleptic Gregorian date of a day number: "12 Jan 2024", "4 Apr -650".
std::string evening_date_text(double day);

// "Not Visible", "Prob. Not Vis", "Prob. Visible", "Visible".
std::string_view verdict_word(Verdict verdict);
// The same in whole words, as the exports write it: "Not Visible",
// "Prob. Not Visible", "Prob. Visible", "Visible".
std::string_view verdict_whole_words(Verdict verdict);

// How a row writes its times: as the calendar programs do (time_text), or
// as a place far from its zone's meridian needs them, where a time can
// fall before noon: the sign before the whole time ("-1:30" is 10:30, an
// hour and a half before noon, which time_text writes "-2:30"), and a blank
// kept between the date and the sunset however long the date.
enum class RowTimes { suite, signed_whole };
// "-1:30" of -1.5 hours, time_text otherwise.
std::string signed_time_text(double hours);

// One evening row as it stands on a line of its own, verdict included,
// without the line end.
void compose_evening_row(ComposedLine& line, const EveningRow& row, RowTimes times = RowTimes::suite);
std::string evening_row_text(const EveningRow& row, RowTimes times = RowTimes::suite);

// "Vernal Equinox JD:<short text>   Visible New Moon JD:<short text>".
std::string equinox_line_text(double equinox_jd, double crescent_jd);

// The heading, one row per evening and, when the search gave up, the line
// saying so, appended as whole lines.
void append_evening_table_lines(WholeLines& lines, const EveningTable& table);

// The year start as it was found: the evening table, the equinox line
// and, after a move, the move message and the next lunation's table; a
// year beyond the calculation (too_far) is kYearTooFarLine alone. The
// text form holds the lines, each with its line end; the whole-lines form
// appends them for a writer that lays the year out ahead of writing it.
std::string year_start_text(const YearStart& start);
void append_year_start_lines(WholeLines& lines, const YearStart& start);

}  // namespace vorella
