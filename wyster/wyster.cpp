#include "wyster.h"

#include <string>
#include <vector>

#include "crescent_month.h"
#include "crescent_report.h"
#include "month_dialogue.h"
#include "wyster_texts.h"

namespace vorella {

namespace {

namespace texts = wyster_texts;

std::vector<std::vector<std::string>> month_report(const Place& place, int year, int month) {
    return {crescent_report_lines(compute_crescent_month(place, year, month))};
}

// L: the legend again, on a page of its own.
void show_legend(Console& console, PrintRun& run, const Place&) {
    report_page(console, run, crescent_legend_lines(), texts::kPrinterTitleColumn, texts::kTitle);
}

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
    .keys = {{'L', show_legend}},
    .report_pages = month_report,
    .legend_lines = crescent_legend_lines,
};

}  // namespace

int run_wyster(Console& console) { return run_month_program(console, kWyster); }

}  // namespace vorella
