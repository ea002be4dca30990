#include "modern_sky/zone_clock.h"

#include <cmath>

#include "modern_sky/observer.h"

namespace vorella::modern_sky {

double zone_offset_hours_at(const SkySite& site, double jd_ut) {
    return site.zone_rule ? site.zone_rule->offset_hours_at(jd_ut) : site.zone_hours;
}

double zone_instant(const SkySite& site, DayNumber day_number, double clock_hours) {
    // Day number D is noon of its civil day, so its clock midnight is D - 0.5.
    const double clock_jd = static_cast<double>(day_number) - 0.5 + clock_hours / 24.0;
    return site.zone_rule ? site.zone_rule->instant_of_clock(clock_jd) : clock_jd - site.zone_hours / 24.0;
}

DayNumber zone_day_of(const SkySite& site, double jd_ut) {
    return static_cast<DayNumber>(std::floor(jd_ut + 0.5 + zone_offset_hours_at(site, jd_ut) / 24.0));
}

}  // namespace vorella::modern_sky
