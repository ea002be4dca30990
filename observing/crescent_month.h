// The evenings after the new moon of a month at a place, judged by the
// suite's own test and by the modern criteria.
//
// compute_crescent_month
//   Given:   place, year and month (Gregorian), the air of the sighting
//            model (crescent_sighting/sighting.h: humidity, temperature,
//            a given extinction; the height is the place's), and the
//            evenings asked for: 0 for as many as the listing's rule gives,
//            or a count from 1 to kMostEveningsAsked to list that many
//            whatever the verdicts
//   Returns: CrescentMonth
//              conjunction   the first conjunction of the month on the
//                            place's zone clock, or the last one before it
//                            when the month has none (in_month false);
//                            modern ephemeris
//              lunation      the suite's lunation number k of that new moon
//                            (0 is the new moon of 1 January 1900)
//              suite_table   the suite's evening table of k at the place,
//                            exactly as the calendar programs run it, on the
//                            zone's clock in force at the conjunction
//              suite_judged  the suite's search found the crescent and its
//                            formulae gave numbers on every evening it took
//                            (they give none where the sun or the moon does
//                            not set)
//              conditions    the air as given
//              evenings      one JudgedEvening per evening listed (with the
//                            chance of a sighting by the physical model on
//                            the modern evening's own track), from the
//                            suite table's first evening: on until the
//                            suite's search has ended, an evening's verdict
//                            is Prob. Visible or Visible and Yallop's class
//                            has been B or better (so the evening a crescent
//                            is seen is listed, not only the one the search
//                            ends on with Prob. Not Vis), at least
//                            kLeastEvenings and at most kMostEvenings; when
//                            the suite could not judge, the first
//                            kEveningsWithoutCrescent of them; or as many
//                            as were asked for
//              suite_seen, yallop_seen
//                            the evening (1 is the first listed) on which
//                            each saw it, 0 when not among those listed
//              end           why the listing ends where it does
//              new_moon_of_month
//                            1 for the month's first new moon, 2 for a
//                            second one in the same month
//   Notes:   each suite row stands on the civil evening of its sunset, the
//            zone clock's noon of a date to the next noon, as the modern sky
//            takes an evening: where the clock runs a day ahead of the
//            place's mean time or behind it, the date after or before the
//            one the suite's formulae dated it by, its times hours after
//            that date's noon. The modern values of each evening are those
//            of that same date, so the two rows always speak of one
//            evening, even when the modern sky's own first evening after the
//            conjunction would be another. Each suite row's sunset and
//            moonset are on the zone's clock in force at that evening's
//            sunset (daylight saving time moves them by its hour).
//
// compute_crescent_of_new_moon
//   Given:   place, a conjunction of the modern ephemeris (Julian Date UT,
//            with its lunation: conjunction.h), the evenings asked for
//   Returns: the same record for that new moon: year and month are those of
//            the conjunction on the place's zone clock, new_moon_of_month
//            says whether it is that month's first or second.
//
// suite_evening_row
//   Given:   the suite's site of a place, the day number of an evening, the
//            Delta T of the suite's lunation (new_moon.h)
//   Returns: the suite's evening row of that evening, as its evening table
//            computes each row.
#pragma once

#include <vector>

#include "evening_table.h"
#include "modern_sky/conjunction.h"
#include "crescent_sighting/sighting.h"
#include "modern_sky/crescent.h"
#include "place.h"

namespace vorella {

inline constexpr std::size_t kLeastEvenings = 2;
inline constexpr std::size_t kEveningsWithoutCrescent = 3;
// Three rows each (the suite's, the modern one, the chance), the headings
// still fit one printed page; the legend takes the next when need be.
inline constexpr std::size_t kMostEvenings = 12;
// The most evenings a listing may be asked for: a month's crescent and more.
inline constexpr std::size_t kMostEveningsAsked = 30;

// The years the modern ephemeris is asked for: the range of its Delta T
// model.
inline constexpr int kFirstModernYear = -1999;
inline constexpr int kLastModernYear = 3000;

struct JudgedEvening {
    EveningRow suite;               // the suite's evening row at the place, on its civil evening
    bool suite_found = false;  // its sunset, azimuths and moonset are numbers
    modern_sky::CrescentEvening modern;
    crescent_sighting::SightingChance sighting;  // the physical model's chance on the modern evening
};

// Why a listing ends on its last evening.
enum class ListingEnd {
    both_saw_it,          // the later of the two sightings (or the second evening)
    suite_not_yet,        // kMostEvenings listed, the suite's verdict has not reached Prob. Visible
    yallop_not_yet,       // kMostEvenings listed, Yallop's class has not reached B
    suite_cannot_judge,   // the suite's formulae fail on some evening: kEveningsWithoutCrescent
                          // (or as many as were asked for)
    evenings_asked,       // as many as were asked for
};

struct CrescentMonth {
    Place place;
    int year = 0;
    int month = 0;
    modern_sky::MonthConjunction conjunction;
    double lunation = 0;
    EveningTable suite_table;
    bool suite_judged = false;
    std::vector<JudgedEvening> evenings;
    std::size_t suite_seen = 0;
    std::size_t yallop_seen = 0;
    ListingEnd end = ListingEnd::both_saw_it;
    int new_moon_of_month = 1;
    crescent_sighting::SightingConditions conditions;
};

CrescentMonth compute_crescent_month(const Place& place, int year, int month,
                                     const crescent_sighting::SightingConditions& conditions = {},
                                     std::size_t evenings_asked = 0);

CrescentMonth compute_crescent_of_new_moon(const Place& place, const modern_sky::MonthConjunction& conjunction,
                                           const crescent_sighting::SightingConditions& conditions = {},
                                           std::size_t evenings_asked = 0);

EveningRow suite_evening_row(const ReferenceSite& site, double day, double delta_t);

// The suite's lunation number of a new moon instant (Julian Date UT): the
// k whose conjunction by the suite's formulae lies nearest to it.
double suite_lunation_of(double conjunction_jd_ut);

// Whether the suite's formulae gave numbers for every value of the row.
bool suite_row_computable(const EveningRow& row);

// Whether Yallop's class of an evening says the crescent is seen with the
// naked eye (A or B).
bool seen_by_yallop(const modern_sky::CrescentEvening& evening);

}  // namespace vorella
