// Every call into the suite's computation is made here: the library's
// routines, which return records and write nothing. The notes and verdicts
// are the words the library gives for the records' enums, the ones the
// dialogues write.
#include "suite_results.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "civil_dates.h"
#include "calendar_comparison.h"
#include "creation_dates.h"
#include "date_texts.h"
#include "day_numbers.h"
#include "easter.h"
#include "evening_sky.h"
#include "evening_table.h"
#include "holy_days.h"
#include "hebrew_calendar.h"
#include "hebrew_texts.h"
#include "month_starts.h"
#include "moon_phases.h"
#include "numbers.h"
#include "year_searches.h"
#include "year_start.h"

namespace vorella::suite {

namespace {


}  // namespace

// --- Holy Days ---------------------------------------------------------------------------

HolyDaysOfYear holy_days(double year) {
    // The qualifier is needed: inside this namespace the bare name means the suite's own record of
    // the same name, which is the type returned.
    const vorella::HolyDaysOfYear days = holy_days_of_year(year, jerusalem_site());
    HolyDaysOfYear result;
    result.year = days.year;
    result.year_after_creation = days.year_after_creation;
    result.sabbath_jubilee_line = rest_year_line(days.rest);
    // The year, the year after creation and the rest year line are already set here, so a year
    // whose days were not found still carries them, with found left unset and no days.
    if (!days.found) return result;
    for (const DatedHolyDay& day : days.days)
        result.days.push_back({day.day_number, day.weekday, std::string(holy_day_note_line(day.note))});
    result.found = true;
    return result;
}

// --- Month starts ----------------------------------------------------------------------------

MonthStartsOfYear month_starts(double year) {
    const vorella::MonthStartsOfYear starts = month_starts_of_year(year, true, jerusalem_site());
    MonthStartsOfYear result;
    result.year = starts.year;
    // The months are copied whether or not the search succeeded, unlike in holy_days, so a caller
    // has to look at found before relying on the list.
    for (const MonthStart& month : starts.months)
        result.months.push_back({month.first_day, month.weekday, std::string(month_start_doubt_words(month.ambiguity))});
    result.found = starts.found;
    return result;
}

// --- Conversions --------------------------------------------------------------------------------

ConvertedDate convert_gregorian(double day, double month, double year) {
    const CreationReading reading = gregorian_date_to_creation(jerusalem_site(), day, month, year);
    ConvertedDate result;
    // The day number and weekday are set before found is tested, so a civil date without a
    // creation reading still comes back with its day. Only the creation date and its note depend
    // on found.
    result.day_number = reading.day_number;
    result.weekday = weekday_number(result.day_number, kWeekdayThreshold);
    if (!reading.found) return result;
    result.creation = {reading.day, reading.month, reading.year};
    result.creation_note = second_reading_line(reading);
    result.found = true;
    return result;
}

// The reverse of convert_gregorian, but with nothing filled in when no day is found, since the day
// number is itself the answer sought. The date is copied field by field because the library has
// its own CreationDate type. On success the entered date is handed back unchanged as the creation
// date.
ConvertedDate convert_creation(const CreationDate& date) {
    vorella::CreationDate entered;
    entered.day = date.day;
    entered.month = date.month;
    entered.year = date.year;
    const CivilReading reading = creation_date_to_day_number(jerusalem_site(), entered);
    ConvertedDate result;
    if (!reading.found) return result;
    result.day_number = reading.day_number;
    result.weekday = weekday_number(reading.day_number, kWeekdayThreshold);
    result.creation = date;
    result.creation_note = std::string(civil_day_doubt_words(reading.ambiguity));
    result.found = true;
    return result;
}

// --- Moon phases ------------------------------------------------------------------------------

std::vector<PhaseInstant> phase_run(double year, double zone) {
    std::vector<PhaseInstant> phases;
    // The loop binds straight to the phases member, which keeps a returned temporary record alive
    // until the loop ends.
    for (const PhaseOfRun& run_phase : phase_run_of_year(year, zone).phases) {
        PhaseInstant phase;
        // The kinds are matched by name, not by a cast, so the two enums need not list the phases
        // in the same order.
        switch (run_phase.kind) {
            case PhaseKind::new_moon: phase.phase = Phase::new_moon; break;
            case PhaseKind::first_quarter: phase.phase = Phase::first_quarter; break;
            case PhaseKind::full_moon: phase.phase = Phase::full_moon; break;
            case PhaseKind::last_quarter: phase.phase = Phase::last_quarter; break;
        }
        phase.day_number = run_phase.day_number;
        // Counts minutes from midnight: 23:59 gives 1439, while 24:00 gives 1440, one past the
        // last minute of the day, and is carried into the next day below as minute 0.
        phase.minute_of_day = static_cast<int>(run_phase.time.hour * 60 + run_phase.time.minute);
        // LUMBRA shows a minute rounded up to the next day as 24:00 of its
        // own day; as a moment it is 00:00 of the next.
        if (phase.minute_of_day >= kMinutesPerDay) {
            phase.minute_of_day -= kMinutesPerDay;
            phase.day_number = phase.day_number + 1;
        }
        phases.push_back(phase);
    }
    return phases;
}

// --- Easter ---------------------------------------------------------------------------------------

EasterOfYear easter(double year) {
    EasterOfYear result;
    result.year = year;
    result.julian_computus = uses_julian_computus(year);
    const EasterDate sunday = easter_date(year);
    const EasterDate friday = good_friday(sunday);
    // One calendar serves both dates, chosen by julian_computus, which therefore has to be set
    // before the lambda is called. Each date brings its own month, since the Friday can fall in
    // the month before: Easter on 1 April has its Good Friday on 30 March.
    const auto day_number = [&](const EasterDate& date) {
        return result.julian_computus ? julian_to_day_number(date.day, date.month, year)
                                      : gregorian_to_day_number(date.day, date.month, year).day_number;
    };
    result.easter_day_number = day_number(sunday);
    result.good_friday_day_number = day_number(friday);
    return result;
}

// --- Searches --------------------------------------------------------------------------------------

SearchedYear searched_year(Search search, double year) {
    const YearSearch kind = search == Search::creation ? YearSearch::creation : YearSearch::jordan;
    const vorella::SearchedYear searched = vorella::searched_year(kind, year, search_site(kind));
    SearchedYear result;
    result.year = year;
    if (!searched.found) return result;
    // The day, verdict and remark are filled for every year that was found, even one the search
    // does not single out. So found says that the year was computed, and selected says whether it
    // answers the search; a caller needs both.
    result.reported_day = {searched.reported_day, searched.weekday, {}};
    result.selected = searched.verdict.selected;
    result.verdict = std::string(verdict_first_text(kind, searched.ambiguity));
    result.remark = std::string(remark_printed_line(searched.verdict.remark));
    result.found = true;
    return result;
}

// --- The fixed Hebrew calendar ----------------------------------------------------------------

FixedFeastsOfYear fixed_feasts(double year, bool compare) {
    FixedFeastsOfYear result;
    result.year = year;
    // The comparison holds the fixed calendar's year too: one computation serves both.
    const CalendarComparison comparison =
        compare ? compare_calendars(year) : CalendarComparison{year, fixed_calendar_year(year), {}, {}};
    // A reference into comparison, which lives to the end of the function, so the feasts are not
    // copied.
    const FixedCalendarYear& fixed = comparison.fixed;
    if (!fixed.in_range) return result;
    result.in_range = true;
    // Without compare the crescent part is the empty one given above, so this flag tells something
    // about the year only when a comparison was asked for.
    result.crescent_found = comparison.crescent.found;
    for (const vorella::FixedFeastDay& feast : fixed.feasts) {
        FixedDay day;
        day.name = std::string(fixed_feast_name(feast.feast));
        day.hebrew_date = hebrew_date_text(feast.hebrew_date, true);
        day.hebrew_year = feast.hebrew_date.year;
        day.day_number = feast.first_day;
        day.last_day_number = feast.last_day;
        day.weekday = feast.weekday;
        // A feast without a matching pair keeps its crescent fields as they were built, so an
        // unset crescent name means that no counterpart was found or that no comparison was asked
        // for.
        if (compare) {
            // The matching day of a feast is the pair whose fixed day is the
            // feast's first day (each feast has a day of its own).
            for (const MatchedDay& matched : comparison.days) {
                if (matched.fixed_day != feast.first_day) continue;
                day.crescent_name = std::string(crescent_day_name(matched.feast));
                day.crescent_day_number = matched.crescent_day;
                day.difference_days = matched.difference;
            }
        }
        result.days.push_back(std::move(day));
    }
    return result;
}

// The first character is dropped unseen, so the library's text has to go on starting with a blank:
// without it a letter would be lost, and on empty text substr(1) throws.
std::string fixed_calendar_date_text(double day_number) {
    // Without the blank that parts it from a label in the dialogue.
    return weekday_and_civil_date_text(day_number).substr(1);
}

// The qualifier matters: the bare name would find this function itself and call it without end.
std::string signed_days_text(double days) { return vorella::signed_days_text(days); }

// --- Calendar arithmetic and date texts --------------------------------------------------

namespace {

// Below every day number: no day gets the shifted weekday.
constexpr double kNoWeekdayShift = -std::numeric_limits<double>::infinity();

}  // namespace

double gregorian_day_number(double day, double month, double year) {
    return gregorian_to_day_number(day, month, year).day_number;
}

// The weekday by plain count for any day. The conversions above pass kWeekdayThreshold instead and
// can get the shifted weekday, so the two may differ for the same day number.
double plain_weekday(double day_number) { return weekday_number(day_number, kNoWeekdayShift); }

std::string weekday_word_text(double weekday) {
    // Without the blank that parts it from a label in the dialogues.
    return std::string(weekday_word(weekday).substr(1));
}

// The weekday comes from the caller and is not worked out from the day number, so a shifted
// weekday is shown as given. Nothing is put between the two texts here; what parts them has to
// come from the texts themselves.
std::string weekday_and_date_text(double day_number, double weekday) {
    return weekday_word_text(weekday) + date_text(day_number_to_gregorian(day_number));
}

std::string after_creation_text(double year_after_creation) { return year_after_creation_line(year_after_creation); }

}  // namespace vorella::suite
