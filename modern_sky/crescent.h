// The young crescent on the evenings after a new moon, by the modern
// criteria of Yallop (1997) and Odeh (2004).
//
// compute_crescent_evening, crescent_evenings
//   Given:   site, the conjunction (Julian Date UT, conjunction.h) and either
//            the day number of one evening or the count of evenings wanted
//            from the first evening after the conjunction (the first civil
//            day, on the site's zone clock, whose sunset follows it)
//   Returns: CrescentEvening, one per evening; angles in degrees
//            day_number, date       the civil date of the evening (suite's
//                                   calendar: Julian before 15 October 1582)
//            has_sunset, sunset_jd_ut
//                                   the sun's setting between the zone's noon
//                                   of that date and the next noon, by the
//                                   definitions of rise_set.h
//            has_moonset, moonset_jd_ut
//                                   the moon's setting nearest to that sunset
//                                   within 12 hours either side
//            lag_minutes            moonset less sunset; negative when the
//                                   moon sets first
//            best_time_jd_ut        Tb = sunset + 4/9 lag; sunset itself when
//                                   the lag is not positive or there is no
//                                   moonset
//            moon_age_hours         Tb less the conjunction
//            sky                    the whole sky at Tb (observer.h)
//            arcv                   geocentric arc of vision: the airless
//                                   altitude of the moon's centre less the
//                                   sun's, both seen from the Earth's centre
//            arcl                   geocentric elongation (arc of light)
//            daz                    sun's azimuth less the moon's, geocentric,
//                                   -180..180
//            w_arcmin               W' = SD' (1 - cos ARCL), arc minutes, SD'
//                                   the topocentric semi-diameter
//            q, q_class             Yallop's q and its class A..F
//            arcv_topocentric, arcl_topocentric
//                                   the same arcs from the site
//            w_topocentric_arcmin   W = SD' (1 - cos ARCL topocentric)
//            v, v_zone              Odeh's V and its zone A..D
//            moon_below_horizon     the moon is below the horizon at Tb:
//                                   it sets at or before sunset (a lag not
//                                   above zero), or its upper limb is below
//                                   the horizon then (it is not up that
//                                   evening, or rises after sunset); the
//                                   class is F and the zone D whatever q and
//                                   V are
//            before_conjunction     Tb comes before the conjunction (Age
//                                   below 0): the old moon, no new crescent
//                                   yet; the class is F and the zone D too
//   Notes:   when there is no sunset (polar day or night) nothing is judged:
//            has_sunset is false and the values after it are zero and the
//            class letters blank.
//
// crescent_evening_track, judge_crescent_evening
//   The two halves of compute_crescent_evening, for a caller that judges
//   one evening at many sites: the track of the sun and moon that an
//   evening of a zone is judged on (it depends on the site's zone clock
//   and the day alone: the zone's noon of the day to the next, with the
//   reach of the moonset search and an hour more either side), and the
//   judgement of the evening at a site of that zone on such a track. Both together give
//   exactly what compute_crescent_evening gives.
//   Reference: B. D. Yallop, A Method for Predicting the First Sighting of
//            the New Crescent Moon, NAO Technical Note 69 (1997);
//            M. Sh. Odeh, New Criterion for Lunar Crescent Visibility,
//            Experimental Astronomy 18 (2004) 39-64.
#pragma once

#include <vector>

#include "civil_days.h"
#include "modern_sky/observer.h"

namespace vorella::modern_sky {

struct CrescentEvening {
    DayNumber day_number = 0;
    CivilDay date;
    bool has_sunset = false;
    double sunset_jd_ut = 0;
    bool has_moonset = false;
    double moonset_jd_ut = 0;
    double lag_minutes = 0;
    double best_time_jd_ut = 0;
    double moon_age_hours = 0;
    SunMoonSky sky;
    double arcv = 0;
    double arcl = 0;
    double daz = 0;
    double w_arcmin = 0;
    double q = 0;
    char q_class = ' ';
    double arcv_topocentric = 0;
    double arcl_topocentric = 0;
    double w_topocentric_arcmin = 0;
    double v = 0;
    char v_zone = ' ';
    bool moon_below_horizon = false;
    bool before_conjunction = false;
};

CrescentEvening compute_crescent_evening(const SkySite& site, DayNumber day_number, double conjunction_jd_ut);

SkyTrack crescent_evening_track(const SkySite& site, DayNumber day_number);
CrescentEvening judge_crescent_evening(const SkySite& site, const SkyTrack& track, DayNumber day_number,
                                       double conjunction_jd_ut);

std::vector<CrescentEvening> crescent_evenings(const SkySite& site, double conjunction_jd_ut, int count);

// A class of a criterion: its letter, the value it begins at, its meaning.
struct VisibilityClass {
    char letter;
    double lower_limit;
    const char* meaning;
};

// Yallop's classes, best first; a class holds the q values above its limit.
inline constexpr VisibilityClass kYallopClasses[] = {
    {'A', 0.216, "easily seen with the naked eye"},
    {'B', -0.014, "seen with the naked eye when the air is clear"},
    {'C', -0.160, "may need optical aid to find it before the eye sees it"},
    {'D', -0.232, "seen only with binoculars or a telescope"},
    {'E', -0.293, "not seen, even with a telescope"},
    {'F', -1e300, "below the Danjon limit: it cannot be seen at all"},
};

// Odeh's zones, best first; a zone holds the V values at or above its limit.
inline constexpr VisibilityClass kOdehZones[] = {
    {'A', 5.65, "seen with the naked eye"},
    {'B', 2.00, "seen with optical aid, and perhaps by the naked eye"},
    {'C', -0.96, "seen with optical aid only"},
    {'D', -1e300, "not seen, even with optical aid"},
};

// The best-visibility limit of the crescent width W (arc minutes) in
// arc-of-vision degrees: 11.8371 - 6.3226 W + 0.7319 W^2 - 0.1018 W^3 for
// Yallop, the same curve lowered to 7.1651 for Odeh.
double yallop_q(double arcv, double w_arcmin);
double odeh_v(double arcv_topocentric, double w_topocentric_arcmin);

char yallop_class(double q);
char odeh_zone(double v);
// The meaning of a letter, or an empty text for a letter not in the table.
const char* yallop_meaning(char letter);
const char* odeh_meaning(char letter);

}  // namespace vorella::modern_sky
