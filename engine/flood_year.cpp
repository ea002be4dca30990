#include "flood_year.h"

#include <map>

#include "day_numbers.h"
#include "month_starts.h"
#include "year_start.h"

namespace vorella {

namespace {

// Months from Abib to a reckoning's month 1: the autumn reckoning's is the
// seventh month counted from Abib.
double months_after_abib(Reckoning reckoning) { return reckoning == Reckoning::autumn ? 6 : 0; }

// The ages of Genesis 5 and 7:6 summed to the Flood, in each text.
constexpr double kHebrewFloodYear = 1656;
constexpr double kSeptuagintFloodYear = 2242;
constexpr double kSamaritanFloodYear = 1307;

// The month starts of the new-moon listings of two civil years, by
// lunation: a month listed in both is the same evening table's.
using MonthsByLunation = std::map<double, MonthStart>;

// Adds the listing of a civil year (astronomical); false when a month-start
// search gave up.
bool add_listed_months(MonthsByLunation& months, double civil_year, const ReferenceSite& site) {
    MonthStartsOfYear listing = month_starts_of_year(civil_year, false, site);
    if (!listing.found) return false;
    for (MonthStart& month : listing.months) {
        const double lunation = month.table.lunation;
        months.emplace(lunation, std::move(month));
    }
    return true;
}

double first_day_of(const MonthsByLunation& months, double lunation) { return months.at(lunation).first_day; }

// Whether the months hold every month a reckoning reads: months 1 to 10 of
// the Flood's year and 1 and 2 of the next. The listings of a civil year
// and the next always do; a year so far away that its lunation numbers
// no longer count one by one might not.
bool holds_reckoned_months(const MonthsByLunation& months, double first_month, double next_first_month) {
    for (double month = 0; month < 10; month = month + 1)
        if (!months.count(first_month + month)) return false;
    return months.count(next_first_month) && months.count(next_first_month + 1);
}

FloodReckoning reckon(Reckoning reckoning, const MonthsByLunation& months, double abib, double next_abib) {
    const double first_month = abib + months_after_abib(reckoning);
    const double next_first_month = next_abib + months_after_abib(reckoning);

    FloodReckoning result;
    result.reckoning = reckoning;
    result.first_day = first_day_of(months, first_month);
    result.first_weekday = months.at(first_month).weekday;
    result.next_first_day = first_day_of(months, next_first_month);
    result.next_first_weekday = months.at(next_first_month).weekday;
    for (std::size_t i = 0; i < kFloodEventCount; ++i) {
        const NarrativeDate& date = kNarrativeDates[i];
        FloodDay& day = result.days[i];
        day.date = date;
        day.lunation = (date.year == 0 ? first_month : next_first_month) + date.month - 1;
        const MonthStart& month = months.at(day.lunation);
        day.month_first_day = month.first_day;
        day.day_number = month.first_day + date.day - 1;
        day.weekday = weekday_number(day.day_number, kWeekdayThreshold);
        day.verdict = month.verdict;
        day.ambiguity = month.ambiguity;
    }
    const double start = result.days[0].day_number;
    for (FloodDay& day : result.days) day.days_from_start = day.day_number - start;

    // The five months from the second to the seventh.
    for (std::size_t i = 0; i < result.span_month_lengths.size(); ++i) {
        const double lunation = first_month + 1 + static_cast<double>(i);
        result.span_month_lengths[i] = first_day_of(months, lunation + 1) - first_day_of(months, lunation);
    }
    result.span_days = result.days[static_cast<std::size_t>(FloodEvent::ark_rests)].days_from_start;
    result.days_in_ark = result.days[static_cast<std::size_t>(FloodEvent::earth_dry)].days_from_start;
    return result;
}

}  // namespace

const std::array<NarrativeDate, kFloodEventCount> kNarrativeDates = {{
    {FloodEvent::flood_begins, 0, 2, 17, "7:11", "The Flood begins"},
    {FloodEvent::ark_rests, 0, 7, 17, "8:4", "The ark rests"},
    {FloodEvent::tops_seen, 0, 10, 1, "8:5", "The tops are seen"},
    {FloodEvent::waters_dried, 1, 1, 1, "8:13", "The waters dried up"},
    {FloodEvent::earth_dry, 1, 2, 27, "8:14", "The earth is dry"},
}};

double flood_year_after_creation(Chronology chronology) {
    switch (chronology) {
        case Chronology::septuagint: return kSeptuagintFloodYear;
        case Chronology::samaritan: return kSamaritanFloodYear;
        case Chronology::hebrew: break;
    }
    return kHebrewFloodYear;
}

std::string_view chronology_name(Chronology chronology) {
    switch (chronology) {
        case Chronology::septuagint: return "Greek Septuagint";
        case Chronology::samaritan: return "Samaritan text";
        case Chronology::hebrew: break;
    }
    return "Hebrew text";
}

double civil_year_of(double year_after_creation) { return year_after_creation - kCreationYearOffset; }
double year_after_creation_of(double civil_year) { return civil_year + kCreationYearOffset; }

FloodYear flood_year(double year_after_creation, const ReferenceSite& site) {
    FloodYear result;
    result.year_after_creation = year_after_creation;
    result.civil_year = civil_year_of(year_after_creation);

    // Abib of the Flood's civil year and of the next: each begins its year.
    const YearStart start = find_year_start(result.civil_year, false, site);
    if (!start.found) return result;
    const YearStart next = find_year_start(result.civil_year + 1, false, site);
    if (!next.found) return result;

    // The two listings together hold every month from the Flood's spring to
    // the second month after the next autumn.
    MonthsByLunation months;
    if (!add_listed_months(months, result.civil_year, site)) return result;
    if (!add_listed_months(months, result.civil_year + 1, site)) return result;

    for (const Reckoning reckoning : kReckonings) {
        const double offset = months_after_abib(reckoning);
        if (!holds_reckoned_months(months, start.lunation + offset, next.lunation + offset)) return result;
    }
    for (std::size_t i = 0; i < kReckonings.size(); ++i)
        result.reckonings[i] = reckon(kReckonings[i], months, start.lunation, next.lunation);
    result.found = true;
    return result;
}

std::string flood_day_sentence(const FloodDay& day) {
    const auto whole = [](double value) { return std::to_string(static_cast<long long>(value)); };
    if (day.date.event == FloodEvent::flood_begins) return "This is the day the Flood began, day 0.";
    std::string sentence = "This is day " + whole(day.days_from_start) + " since the Flood began";
    if (day.date.event == FloodEvent::ark_rests) sentence += "; the narrative counts " + whole(kNarrativeSpanDays);
    if (day.date.event == FloodEvent::earth_dry) sentence += ", the time in the ark";
    return sentence + ".";
}

}  // namespace vorella
