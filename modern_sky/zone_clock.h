// The clock of a site's zone: what the civil days of the modern sky are
// counted on.
//
// A zone is a fixed offset from UT, or a rule whose offset changes during
// the year (daylight saving time). The modern sky knows no zone names: a
// rule is handed in from outside (observing/zone.h reads them from the
// system's zone database) through the ZoneRule interface.
//
// ZoneRule::offset_hours_at
//   Given:   jd_ut   an instant, Julian Date UT
//   Returns: the zone's clock minus UT at that instant, hours
// ZoneRule::instant_of_clock
//   Given:   clock_jd   a reading of the zone's clock written as a Julian
//                       Date (day number - 0.5 + hours / 24)
//   Returns: the instant, Julian Date UT, at which the clock shows it: the
//            earlier one when the clock shows it twice (the hour the clocks
//            go back), and the instant the clock jumps over it when it never
//            does (the hour they go forward)
//
// zone_offset_hours_at, zone_instant, zone_day_of
//   The same for a SkySite, whose zone is its rule when it has one and its
//   fixed zone_hours otherwise; zone_instant takes a day number and the
//   hours on the clock that day (0 is the midnight that begins it); and
//   the civil day (day number) on the zone clock of an instant.
#pragma once

#include "civil_days.h"

namespace vorella::modern_sky {

class ZoneRule {
public:
    virtual ~ZoneRule() = default;
    virtual double offset_hours_at(double jd_ut) const = 0;
    virtual double instant_of_clock(double clock_jd) const = 0;
};

struct SkySite;

double zone_offset_hours_at(const SkySite& site, double jd_ut);
double zone_instant(const SkySite& site, DayNumber day_number, double clock_hours);
DayNumber zone_day_of(const SkySite& site, double jd_ut);

}  // namespace vorella::modern_sky
