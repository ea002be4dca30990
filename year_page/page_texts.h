// The words of a year's page, shared by its HTML and SVG forms: the
// title, the Creation years, the legend, the texts of a day's cell and of
// the table of the two calendars' feasts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "holy_day_names.h"
#include "year_page.h"

namespace vorella::year_page {

// "January" .. "December".
std::string_view month_name(int month);
// The caption of a month's grid: "July 2026"; a year below 1000 with its
// era, "July 31 CE", which would read as a date without it.
std::string month_caption_text(const YearPage& page, int month);
// The weekday columns, 0 Sunday .. 6 Sabbath: "Sun" .. "Fri", "Sabbath",
// and in full "Sunday" .. "Sabbath".
std::string_view weekday_heading(int weekday);
std::string_view weekday_name(int weekday);

// A day's cell: the civil day "14"; the crescent date "1/14" (month and day,
// Abib 14 is 1/14); on day 1 of a month "Month 7", the crescent's verdict
// ("Visible", "Prob. Visible", "Prob. Not Vis") and the doubt of the
// month start ("possibly one day later"; "" when certain).
std::string civil_day_text(const DayCell& cell);
std::string crescent_date_text(const DayCell& cell);
std::string month_begins_text(const DayCell& cell);
std::string_view verdict_text(const DayCell& cell);
std::string_view doubt_text(const DayCell& cell);

// "2026 CE".
std::string year_text(const YearPage& page);
// "The Vorella calendar of 2026 CE".
std::string title_text(const YearPage& page);
// "Civil dates in the Gregorian calendar" (Julian before 15 October 1582).
std::string civil_calendar_text(const YearPage& page);
// One line per Creation year: "1 Jan to 20 Mar 2026: Year 6029 After
// Creation. This is a Sabbath Year."
std::vector<std::string> creation_year_lines(const YearPage& page);
// What the page shows and how to read it; the first line says when a day begins.
std::vector<std::string> legend_lines();
// The Holy Days report's lines on the year's doubtful Holy Days.
std::vector<std::string> holy_day_note_lines(const YearPage& page);

// The table of the two calendars: its caption, column headings and one
// row of cells per feast of the fixed calendar.
inline constexpr int kComparisonColumns = 6;
std::string_view comparison_caption();
std::string_view comparison_heading(int column);
std::vector<std::string> comparison_cells(const ComparedFeast& feast);

// The mark of a Holy Day beside its name, so that it is seen without colour.
inline constexpr std::string_view kHolyDayMark = "\u25C6";  // black diamond

}  // namespace vorella::year_page
