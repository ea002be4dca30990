#include "seventh_month_feasts.h"

namespace vorella {

namespace {

constexpr double kSeventhMonthLunations = 6;  // from the first month to the seventh
constexpr double kAtonementOffset = 9;        // day 10 after day 1
constexpr double kTabernaclesOffset = 5;      // day 15 after day 10
constexpr double kTabernaclesLastOffset = 6;  // day 21 after day 15
constexpr double kGreatLastDayOffset = 1;     // day 22 after day 21

}  // namespace

SeventhMonthFeasts seventh_month_feasts(double lunation, const ReferenceSite& site) {
    SeventhMonthFeasts feasts{run_evening_table(lunation + kSeventhMonthLunations, site)};
    const EveningTableResult& month = feasts.table.result;
    if (!month.found) return feasts;
    feasts.trumpets = month.first_day_of_month;
    feasts.atonement = feasts.trumpets + kAtonementOffset;
    feasts.tabernacles_first = feasts.atonement + kTabernaclesOffset;
    feasts.tabernacles_last = feasts.tabernacles_first + kTabernaclesLastOffset;
    feasts.great_last_day = feasts.tabernacles_last + kGreatLastDayOffset;
    return feasts;
}

}  // namespace vorella
