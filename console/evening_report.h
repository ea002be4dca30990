// Evening tables and year starts on the screen and the printer: the texts
// of evening_texts.h, each laid out once and written to the screen and,
// when printing, to the printer.
#pragma once

#include "console.h"
#include "calculation_bound.h"
#include "evening_table.h"
#include "evening_texts.h"
#include "report.h"
#include "year_start.h"

namespace vorella {

void put_evening_table_heading(Console& console, Target target);
// One row and its line end; the row starts a line.
void put_evening_row(Console& console, Target target, const EveningRow& row);

// The heading, one row per evening and, when the search gave up, the line
// saying so. The report form raises the printer line count by 2 for the
// heading and 1 for each further line when printing.
void show_evening_table(Console& console, const EveningTable& table);
void report_evening_table(Console& console, PrintRun& run, const EveningTable& table);

// The lines of year_start_text, on the screen, or on the screen and the
// printer.
void show_year_start(Console& console, const YearStart& start);
void report_year_start(Console& console, PrintRun& run, const YearStart& start);

}  // namespace vorella
