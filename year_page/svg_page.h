// The year's page as one SVG picture, for placing in other documents.
//
// svg_page
//   Given:   page   the year's page (year_page.h)
//   Returns: a standalone SVG document: the title, the Creation years and
//            the legend; the twelve months in three columns, each a grid of
//            weeks from Sunday to the Sabbath whose cells hold what the HTML
//            page's do; the table of the two calendars' feasts and the
//            notes on doubtful Holy Days
//   Notes:   the picture is 1500 units wide and as tall as its months need;
//            a week's row grows with the lines of its fullest day. Texts are
//            wrapped by a width estimate for the fonts named (DejaVu Sans
//            and the like), as SVG wraps nothing itself.
#pragma once

#include <string>

#include "year_page.h"

namespace vorella::year_page {

std::string svg_page(const YearPage& page);

}  // namespace vorella::year_page
