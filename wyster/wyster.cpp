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

std::vector<std::string> month_report(const Place& place, int year, int month) {
    return crescent_report_lines(compute_crescent_month(place, year, month));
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
    .report_lines = month_report,
};

}  // namespace

int run_wyster(Console& console) { return run_month_program(console, kWyster); }

}  // namespace vorella
