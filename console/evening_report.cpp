#include "evening_report.h"

namespace vorella {

void put_evening_table_heading(Console& console, Target target) {
    put_text(console, target, kEveningHeadingLine1, true);
    put_text(console, target, kEveningHeadingLine2, true);
}

void put_evening_row(Console& console, Target target, const EveningRow& row) {
    put_text(console, target, evening_row_text(row), true);
}

// The screen forms are written as one text each: the console's column and
// wrap rules take a text character by character, so the bytes are those
// of line after line.
void show_evening_table(Console& console, const EveningTable& table) {
    WholeLines lines;
    append_evening_table_lines(lines, table);
    put_lines(console, Target::screen, lines);
}

void report_evening_table(Console& console, PrintRun& run, const EveningTable& table) {
    // Each row is laid out once and copied; the screen gets a line before
    // the printer does, as with every result line. The lines are counted as
    // the printing choice says, so that a printer that fails keeps the
    // pages (and pauses) of the printed run.
    WholeLines lines;
    const auto report_one_line = [&](std::string_view text) {
        clear_lines(lines);
        append_line(lines, text);
        report_lines(console, run, lines);
    };
    report_one_line(kEveningHeadingLine1);
    report_one_line(kEveningHeadingLine2);
    if (printing_chosen(run)) run.printer_line_count = run.printer_line_count + 2;
    ComposedLine row_line;
    for (const EveningRow& row : table.rows) {
        clear_line(row_line);
        compose_evening_row(row_line, row);
        clear_lines(lines);
        append_line(lines, row_line);
        report_lines(console, run, lines);
        if (printing_chosen(run)) run.printer_line_count = run.printer_line_count + 1;
    }
    if (table.result.found) return;
    report_one_line(kNoCrescentMessage);
    if (printing_chosen(run)) run.printer_line_count = run.printer_line_count + 1;
}

void show_year_start(Console& console, const YearStart& start) {
    WholeLines lines;
    append_year_start_lines(lines, start);
    put_lines(console, Target::screen, lines);
}

void report_year_start(Console& console, PrintRun& run, const YearStart& start) {
    if (start.too_far) {
        report_text(console, run, kYearTooFarLine, true);
        return;
    }
    report_evening_table(console, run, start.first_table);
    if (!start.first_table.result.found) return;
    report_text(console, run, equinox_line_text(start.equinox_jd, start.crescent_jd), true);
    if (!start.moved_table) return;
    report_text(console, run, kMoveMessage, true);
    report_evening_table(console, run, *start.moved_table);
}

}  // namespace vorella
