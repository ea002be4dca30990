// The year's page as one self-contained HTML document: inline CSS, no
// script, nothing loaded from outside.
//
// html_page
//   Given:   page    the year's page (year_page.h)
//            paper   the sheet it prints on, landscape
//   Returns: the document: a title, the Creation years and the legend; the
//            twelve months as tables with a header cell per weekday, Sunday
//            to the Sabbath, one cell per day; the table of the two
//            calendars' feasts and the notes on doubtful Holy Days
//   Notes:   printed, the months fill two sheets, January to June and July
//            to December, no month split between them; in grey the Sabbath
//            column, the month starts and the Holy Days keep marks of their
//            own (a shade, a rule, a diamond). On a screen the months flow
//            in as many columns as fit. Each day's cell carries its civil
//            date (ISO, as shown: Julian before 15 October 1582) in
//            data-date, for programs that read the page.
#pragma once

#include <string>

#include "year_page.h"

namespace vorella::year_page {

enum class Paper { a4, letter };

std::string html_page(const YearPage& page, Paper paper);

// For other pages that show the year's months (the server's): the page's
// style sheet, and one civil month (1 to 12) as its table.
std::string page_style(Paper paper);
std::string month_table(const YearPage& page, int month);

}  // namespace vorella::year_page
