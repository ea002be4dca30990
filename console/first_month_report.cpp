/*
 * Writes the first-month feast dates line by line, to the screen and, while the run is printing,
 * to the printer. report_first_month_feasts fixes the order of the lines and takes each date from
 * the FirstMonthFeasts it is given; the dates are only turned into text here. Lines that read the
 * same on both targets go through report_text, while the Sunday lines write each target themselves
 * because their paper form may differ.
 */
#include "first_month_report.h"

#include <string>

#include "date_texts.h"
#include "first_month_feasts.h"
#include "holy_days.h"

namespace vorella {

namespace {

// A Sunday line: the label and the date without weekday word; on paper
// with slashes around the month when the form asks for it.
void report_sunday_line(Console& console, const PrintRun& run, std::string_view label, double day,
                        SundayForm sunday_form) {
    const DayTexts texts = day_texts(day);
    const std::string line = std::string(label) + date_text(texts);
    put_text(console, Target::screen, line, true);
    if (!is_printing(run, console)) return;
    if (sunday_form == SundayForm::plain) {
        put_text(console, Target::printer, line, true);
    } else {
        put_text(console, Target::printer, std::string(label) + slashed_date_text(texts), true);
    }
}

}  // namespace

void report_feast_line(Console& console, const PrintRun& run, std::string_view label, double day,
                       bool with_weekday) {
    const DayTexts texts = day_texts(day);
    const std::string date = with_weekday ? weekday_and_date_text(texts) : date_text(texts);
    // Label and date are joined with nothing between them, so a blank there must come from one of
    // the two strings.
    report_text(console, run, std::string(label) + date, true);
}

void report_first_month_feasts(Console& console, const PrintRun& run, const FirstMonthFeasts& feasts,
                               SundayForm sunday_form) {
    if (const std::string_view line = holy_day_note_line(first_month_note(feasts.ambiguity)); !line.empty())
        report_text(console, run, line, true);
    report_feast_line(console, run, "Abib 1 is", feasts.abib1, true);
    report_feast_line(console, run, "Passover is", feasts.passover, true);
    report_feast_line(console, run, "The Feast of Unleavened Bread runs from", feasts.unleavened_bread_first, true);
    report_feast_line(console, run, "to", feasts.unleavened_bread_last, true);
    // The Sunday form reaches only this line and the next; the lines above have a single form for
    // both targets.
    report_sunday_line(console, run, kWaveOfferingLabel, feasts.wave_offering, sunday_form);
    report_sunday_line(console, run, kPentecostLabel, feasts.pentecost, sunday_form);
    if (const std::string_view note = holy_day_note_line(sunday_feasts_note(feasts.week_shift)); !note.empty())
        report_text(console, run, note, true);
}

}  // namespace vorella
