#include "wyster.h"

#include <optional>
#include <string>
#include <vector>

#include "clock_texts.h"
#include "crescent_month.h"
#include "crescent_report.h"
#include "current_folder_file.h"
#include "date_texts.h"
#include "evening_map.h"
#include "iso_date.h"
#include "land.h"
#include "map_picture.h"
#include "civil_days.h"
#include "modern_sky/conjunction.h"
#include "month_dialogue.h"
#include "numbers.h"
#include "ordered_pipeline.h"
#include "wyster_texts.h"

namespace vorella {

namespace {

namespace texts = wyster_texts;

// Which of a month's two new moons: 0 the first, 1 the second.
std::size_t ask_which_new_moon(Console& console, int year, int month,
                               const std::vector<modern_sky::MonthConjunction>& new_moons) {
    // Reads elements 0 and 1 unchecked, so the list must hold at least two; month_report calls
    // this only then.
    put_text(console, Target::screen,
             month_and_year_text(year, month) + " has two new moons: " + utc_minute_text(new_moons[0].jd_ut) +
                 " and " + utc_minute_text(new_moons[1].jd_ut) + ".",
             true);
    for (;;) {
        const std::string reply = ask_text(console, texts::kWhichNewMoonPrompt);
        // A bare return counts as 1, as the prompt says; any reply but 1 or 2 asks again.
        if (reply.empty() || reply == "1") return 0;
        if (reply == "2") return 1;
        put_text(console, Target::screen, texts::kWhichNewMoonLine, true);
    }
}

// The outer vector holds pages and the inner one a page's lines; both paths return a single page.
std::vector<std::vector<std::string>> month_report(Console& console, const Place& place, int year, int month) {
    const std::vector<modern_sky::MonthConjunction> new_moons =
        modern_sky::conjunctions_in_month(year, month, place.sky_site);
    // A month with one new moon or none goes by year and month alone, without a question. Only the
    // path below passes on a chosen conjunction.
    if (new_moons.size() < 2) return {crescent_report_lines(compute_crescent_month(place, year, month))};
    const modern_sky::MonthConjunction& chosen = new_moons[ask_which_new_moon(console, year, month, new_moons)];
    return {crescent_report_lines(compute_crescent_of_new_moon(place, chosen))};
}

// L: the legend again, on a page of its own.
void show_legend(Console& console, PrintRun& run, const Place&) {
    report_page(console, run, crescent_legend_lines(), texts::kPrinterTitleColumn, texts::kTitle);
}

// The day of a month, asked until it is a whole day the month has; X is
// none (back to the main prompt).
std::optional<int> ask_day(Console& console, int year, int month) {
    DayNumber days[31];
    const int count = days_of_month(year, month, days);
    const std::string last = std::to_string(count);
    for (;;) {
        const std::string reply =
            ask_text(console, std::string(texts::kMapDayPrompt) + last + std::string(texts::kMapDayPromptEnd));
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        const std::optional<double> day = whole_year_value(reply);
        if (day && *day >= 1 && *day <= count) return static_cast<int>(*day);
        put_text(console, Target::screen, std::string(texts::kMapDayRangeLine) + last + ".", true);
    }
}

// The year of the evening; X is none (back to the main prompt).
std::optional<int> ask_map_year(Console& console) {
    for (;;) {
        const std::string reply = ask_text(console, texts::kMapYearPrompt);
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        if (const std::optional<int> year = modern_year_of(console, reply)) return year;
    }
}

// M: the map of an evening, Yallop's classes over the world with the
// place marked, written to a file of the current folder named for the date.
// X at the year, the month or the day goes back to the main prompt.
void write_evening_map(Console& console, PrintRun&, const Place& place) {
    const std::optional<int> year = ask_map_year(console);
    if (!year) return;
    const std::optional<int> month = ask_month(console);
    if (!month) return;
    const std::optional<int> chosen_day = ask_day(console, *year, *month);
    if (!chosen_day) return;
    const int day = *chosen_day;
    const std::optional<LandOutline> land = installed_land_outline();
    if (!land) {
        put_text(console, Target::screen, texts::kNoLandLine, true);
        return;
    }
    const DayNumber day_number = gregorian_day_number_of({*year, *month, day});
    const EveningMap map = compute_evening_map(day_number, kDefaultMapStep, pipeline_thread_count());
    const MapMark mark{place.latitude_degrees, place.longitude_degrees,
                       place.name.empty() ? coordinates_text(place) : place.name};
    const std::string name = std::string(texts::kMapFilePrefix) + iso_date(CivilDay{*year, *month, day}) + ".svg";
    std::string reason;
    if (!write_current_folder_file(name, evening_map_svg(map, MapCriterion::yallop, {mark}, *land), reason)) {
        put_text(console, Target::screen, std::string(texts::kMapNotWritten) + name + ": " + reason, true);
        return;
    }
    put_text(console, Target::screen,
             std::string(texts::kMapWritten) + std::to_string(day) + " " + month_and_year_text(*year, *month) +
                 " is in " + name,
             true);
}

// The number of introduction lines is taken from the array itself, so the two cannot drift apart.
// A new key needs an entry in keys with the signature of the two handlers, and its letter in
// kMainPrompt.
const MonthProgram kWyster = {
    .title = texts::kTitle,
    .title_column = texts::kTitleColumn,
    .version_column = texts::kVersionColumn,
    .version = texts::kVersion,
    .printer_title_column = texts::kPrinterTitleColumn,
    .printer_version_column = texts::kPrinterVersionColumn,
    .printer_version = texts::kPrinterVersion,
    .introduction = texts::kIntroduction,
    .introduction_lines = std::size(texts::kIntroduction),
    .main_prompt = texts::kMainPrompt,
    .keys = {{'L', show_legend}, {'M', write_evening_map}},
    .report_pages = month_report,
    .legend_lines = crescent_legend_lines,
};

}  // namespace

int run_wyster(Console& console) { return run_month_program(console, kWyster); }

}  // namespace vorella
