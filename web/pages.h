// The server's pages around an answer: one shell for every page (title,
// the links to the other pages, the style of the year's page), and the
// page of today.
#pragma once

#include <string>
#include <string_view>

#include "civil_days.h"
#include "query.h"

namespace vorella::web {

// A whole page: `body` (HTML) under the site's links, titled `title`.
std::string page(std::string_view title, const std::string& body);

// The links of the site, to put on a page written elsewhere (the year's page).
std::string site_links();
// The style of site_links() and of the server's own pages.
std::string_view site_style();

// Today at Jerusalem, and at the place of the query: the crescent date,
// this month's grid, the next new moon and its map, the coming Holy Days.
// Returns the page's body; `problem` says why a field is wrong instead.
std::string today_body(const CivilDay& today, const Fields& fields, unsigned map_jobs, std::string& problem);

// The civil date of now (UTC).
CivilDay today_civil();

}  // namespace vorella::web
