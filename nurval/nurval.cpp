/*
 * Describes NURVAL as one constant of texts, columns and a report function, and run_nurval hands
 * it to the shared run_month_program, which holds the dialogue.
 */
#include "nurval.h"

#include <string>
#include <vector>

#include "modern_sky/rise_set.h"
#include "month_dialogue.h"
#include "nurval_texts.h"
#include "rise_set_report.h"

namespace vorella {

namespace {

namespace texts = nurval_texts;

std::vector<std::vector<std::string>> month_report(Console&, const Place& place, int year, int month) {
    // The month is computed once and both tables are built from that result, so they agree day for
    // day; the rising and setting table comes first, the twilights second.
    const modern_sky::RiseSetMonth days = modern_sky::rise_set_month(place.sky_site, year, month);
    return {rise_set_report_lines(place, days), twilight_report_lines(place, days)};
}

const MonthProgram kNurval = {
    .title = texts::kTitle,
    .title_column = texts::kTitleColumn,
    .version_column = texts::kVersionColumn,
    .version = texts::kVersion,
    .printer_title_column = texts::kPrinterTitleColumn,
    .printer_version_column = texts::kPrinterVersionColumn,
    .printer_version = texts::kPrinterVersion,
    .introduction = texts::kIntroduction,
    .introduction_lines = std::size(texts::kIntroduction),
    .keys = {},
    .report_pages = month_report,
};

}  // namespace

int run_nurval(Console& console) { return run_month_program(console, kNurval); }

}  // namespace vorella
