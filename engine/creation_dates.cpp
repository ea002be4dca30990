#include "creation_dates.h"

#include <cmath>

#include "astro_constants.h"
#include "calculation_bound.h"
#include "date_texts.h"

namespace vorella {

namespace {

// Creation year CY begins in the spring of civil year CY - 4004. Its year
// start reads that year one lower, with the 0.282 of a year to about
// 13 April added (CY - 4004.718), counted without a year 0; the two
// shifts cancel, so the lunation is the last mean new moon before
// mid-April of CY - 4004.
constexpr double kCreationToCivilYearBeforeMidApril = 4004.718;

constexpr double kMeanMonthDays = 29.5;  // for the first estimate of the month

// The lunation that begins a year, for a date in the last month of the
// year before the one searched. The year's mean lunation alone would be
// one too early when that year's first crescent came before the equinox,
// and the month number one too large (a 13th month in a year of 12). The
// tables of that year start are not part of the conversion's searches.
double first_lunation_of_year(const ReferenceSite& site, double year) {
    return find_year_start(year, false, site).lunation;
}

SecondReading second_reading_of(const CreationReading& reading) {
    const CreationDate date{reading.day, reading.month, reading.year};
    switch (reading.ambiguity) {
        case Ambiguity::possibly_earlier: return {SecondReadingKind::next_day, {date.day + 1, date.month, date.year}};
        case Ambiguity::possibly_later:
            if (date.day - 1 == 0) return {SecondReadingKind::previous_month, {}};
            return {SecondReadingKind::previous_day, {date.day - 1, date.month, date.year}};
        case Ambiguity::certain: break;
    }
    return {};
}

}  // namespace

CivilReadings civil_readings(double z) {
    CivilReadings readings;
    readings.day_number = z;
    readings.weekday = weekday_number(z, kWeekdayThreshold);
    readings.gregorian = day_number_to_gregorian(z);
    if (z < kFirstGregorianDay) readings.julian = day_number_to_julian(z);
    return readings;
}

CivilReading creation_date_to_day_number(const ReferenceSite& site, const CreationDate& date) {
    CivilReading reading;
    const double civil_year = date.year - kCreationToCivilYearBeforeMidApril;
    double k = mean_lunation_before(civil_year, true);
    reading.year_table = run_evening_table(k, site);
    if (!reading.year_table.result.found) return reading;
    const EveningTableResult& year_month = reading.year_table.result;
    // The civil year of the date's Creation year: its spring lies
    // civil_year + 1 years after the start of 1 BCE.
    const double civil_year_of_date = std::floor(civil_year + 1);
    if (!within_calculation(year_month.day, civil_year_of_date)) return reading;

    // The crescent instant: 15 minutes after sunset on the evening before
    // day 1, in universal time.
    const double jde0 = vernal_equinox_jd(civil_year_of_date, false);
    double crescent =
        year_month.day + (year_month.sunset_local_mean_hours + CRESCENT_AFTER_SUNSET_HOURS) / HOURS_PER_DAY +
        site.zone_hours / HOURS_PER_DAY;
    if (year_month.ambiguity == Ambiguity::possibly_earlier) crescent = crescent + 1;
    reading.equinox_jd = equinox_for_crescent(jde0, crescent);
    reading.crescent_jd = crescent;

    // A crescent before the equinox belongs to the old year: the year then
    // begins one lunation later, which the month offset takes in.
    if (reading.equinox_jd > crescent) {
        reading.moved = true;
        k = k + date.month;
        reading.month_table = run_evening_table(k, site);
    } else if (date.month != 1) {
        k = k + date.month - 1;
        reading.month_table = run_evening_table(k, site);
    }
    const EveningTableResult& month = reading.month_table ? reading.month_table->result : year_month;
    if (!month.found) return reading;

    // Day 1 is the day after the stopping evening, or two days after it
    // when the crescent was only probably not visible that evening.
    reading.found = true;
    reading.ambiguity = month.ambiguity;
    reading.day_number = month.day + date.day + (month.ambiguity == Ambiguity::possibly_earlier ? 1 : 0);
    return reading;
}

std::string_view civil_day_doubt_words(Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_earlier: return "possibly a day earlier";
        case Ambiguity::possibly_later: return "possibly a day later";
        case Ambiguity::certain: break;
    }
    return {};
}

CreationReading gregorian_date_to_creation(const ReferenceSite& site, double day, double month, double year) {
    const DayNumberConversion conversion = gregorian_to_day_number(day, month, year);
    CreationReading reading;
    reading.day_number = conversion.day_number;
    reading.weekday = weekday_number(reading.day_number, kWeekdayThreshold);
    const double z = reading.day_number;

    // The Creation year: January and February belong to the year before in
    // any case; a date on or before the first stopping evening of a year
    // belongs to the year before that. Each step back is a year start of
    // its own, about a year earlier, so a few steps reach the date.
    double working_year = conversion.adjusted_year;
    double days_after_first_evening = 0;
    for (;;) {
        reading.year_starts.push_back(find_year_start(working_year, false, site));
        const YearStart& start = reading.year_starts.back();
        if (!start.found) return reading;
        days_after_first_evening = z - start.evening_jd;
        if (!(days_after_first_evening < 1)) break;
        working_year = working_year - 1;
    }
    const YearStart& start = reading.year_starts.back();

    // The month: a first estimate at 29.5 days a month, then one lunation
    // on or back where the estimate missed.
    const double first_lunation = start.lunation;
    double k = first_lunation + std::floor(days_after_first_evening / kMeanMonthDays);
    EveningTableResult table = start.table;
    const auto search = [&](double lunation) {
        k = lunation;
        reading.month_tables.push_back(run_evening_table(k, site));
        table = reading.month_tables.back().result;
        return table.found;
    };
    if (k > first_lunation && !search(k)) return reading;
    double dd = z - table.day;
    if (dd > 31) {
        if (!search(k + 1)) return reading;
        dd = z - table.day;
    }
    // With "Prob. Not Vis" the month begins two days after the evening, so
    // the day after the evening still belongs to the month before.
    if (table.ambiguity == Ambiguity::possibly_earlier && dd < 2) {
        if (!search(k - 1)) return reading;
        dd = z - table.day;
    }
    if (dd < 1) {
        if (!search(k - 1)) return reading;
        dd = z - table.day;
    }
    if (table.ambiguity == Ambiguity::possibly_earlier) dd = dd - 1;

    double month_number = k - first_lunation + 1;
    if (month_number == 0) {
        working_year = working_year - 1;
        month_number = k - first_lunation_of_year(site, working_year) + 1;
    }

    reading.day = dd;
    reading.month = month_number;
    reading.year = working_year + kCreationYearOffset;
    reading.ambiguity = table.ambiguity;
    reading.second = second_reading_of(reading);
    reading.found = true;
    return reading;
}

std::string creation_date_text(double weekday, const CreationDate& date) {
    return std::string(creation_weekday_word(weekday)) + slash_text(date.day, date.month, date.year) +
           " Creation Years";
}

std::string second_reading_sentence(const CreationReading& reading) {
    switch (reading.second.kind) {
        case SecondReadingKind::next_day:
        case SecondReadingKind::previous_day:
            return "The date may also be " + creation_date_text(reading.weekday, reading.second.date) + ".";
        case SecondReadingKind::previous_month: return "The date may also be the last day of the previous month.";
        case SecondReadingKind::none: break;
    }
    return {};
}

std::string second_reading_line(const CreationReading& reading) {
    switch (reading.second.kind) {
        case SecondReadingKind::next_day:
        case SecondReadingKind::previous_day:
            return "Possibly " + creation_date_text(reading.weekday, reading.second.date);
        case SecondReadingKind::previous_month: return "Possibly the last day of the previous month.";
        case SecondReadingKind::none: break;
    }
    return {};
}

}  // namespace vorella
