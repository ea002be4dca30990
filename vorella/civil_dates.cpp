/*
 * Reads and writes calendar dates as text and picks the calendar a day is shown in. The ISO reader
 * cuts its text at the last two dashes and gives each piece to the whole-number reader, whose
 * empty result makes the whole date fail.
 */
#include "civil_dates.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "day_numbers.h"

namespace vorella {

std::optional<long long> whole_number(std::string_view text) {
    const std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // A lone sign fails because i then equals the size. The limit of 13 characters keeps the value
    // far inside long long, so stoll below cannot throw.
    if (i >= text.size() || text.find_first_not_of("0123456789", i) != std::string_view::npos || text.size() > 13)
        return std::nullopt;
    return std::stoll(std::string(text));
}

std::optional<CivilDay> parse_iso_date(std::string_view text) {
    // Searching from the end leaves a leading minus to the year: in -0650-04-04 the dashes found
    // are at 8 and 5, and the year is -0650.
    const std::size_t second = text.rfind('-');
    const std::size_t first =
        second == std::string_view::npos || second == 0 ? std::string_view::npos : text.rfind('-', second - 1);
    if (first == std::string_view::npos || first == 0) return std::nullopt;
    const std::optional<long long> year = whole_number(text.substr(0, first));
    const std::optional<long long> month = whole_number(text.substr(first + 1, second - first - 1));
    const std::optional<long long> day = whole_number(text.substr(second + 1));
    if (!year || !month || !day) return std::nullopt;
    return CivilDay{*year, static_cast<int>(*month), static_cast<int>(*day)};
}

ShownDate shown_date_of(double day_number, const CivilDay& gregorian) {
    if (day_number < kFirstGregorianDay) return {julian_date_of(day_number), "julian"};
    return {gregorian, "gregorian"};
}

ShownDate shown_date_of(double day_number) { return shown_date_of(day_number, gregorian_date_of(day_number)); }

std::string compact_date(const CivilDay& date) {
    // The years of iCalendar: the ISO date without its dashes.
    if (date.year >= 0 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) {
        const IsoDateText iso = iso_date_text(date);
        const std::string_view text = iso.view();
        std::string compact;
        compact.reserve(8);
        // The offsets step over the dashes at 4 and 7.
        compact.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8, 2));
        return compact;
    }
    char text[40];
    std::snprintf(text, sizeof text, "%04lld%02d%02d", static_cast<long long>(date.year), date.month, date.day);
    return text;
}

}  // namespace vorella
