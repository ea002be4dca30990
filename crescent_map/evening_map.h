// The new crescent of one evening at every place on earth: a grid of
// places, each judged at its own sunset of one civil date, by the modern
// criteria and by the suite's own test.
//
// compute_evening_map
//   Given:   day_number   the civil date of the evening (Julian Day Number;
//                         civil_days.h)
//            step         the grid's spacing, degrees, kLeastMapStep to
//                         kMostMapStep
//            threads      worker threads (ordered_pipeline.h); 1 computes on
//                         the calling thread
//   Returns: EveningMap
//              day_number    as given
//              conjunction   the new moon nearest to the date's 12:00 UT, by
//                            the modern ephemeris (conjunction_nearest)
//              suite_lunation, suite_delta_t
//                            the suite's lunation k of that new moon and the
//                            Delta T (days) its evening table takes
//              latitudes     the rows, north to south: 90, 90 - step, ...,
//                            and -90 (the last step shorter when step does
//                            not divide 180)
//              longitudes    the columns, west to east: -180, -180 + step,
//                            ... below 180
//              points        one MapPoint per row and column, row by row
//              east_edge     one MapPoint per row at longitude 180, on the
//                            clock of UT + 12: the same meridian as the first
//                            column, a day later in its date; the east edge
//                            of a picture, not a column of the grid
//   MapPoint:
//              latitude, longitude
//              zone_hours    the place's clock less UT: its longitude's mean
//                            time to the whole hour, round(longitude / 15),
//                            -12 .. +12
//              sky           judged, or the category of a place where there
//                            is nothing to judge: no sunset that evening (the
//                            sun stays up or down), or no moonset within 12
//                            hours of the sunset (the moon stays up or down)
//              modern        the modern evening at the place (crescent.h:
//                            sunset, moonset, q and its class, V and its
//                            zone), exactly as compute_crescent_evening gives
//                            it for that date, place and clock
//              suite_found, suite_visibility_number, suite_verdict
//                            the suite's evening row at the place, as WYSTER
//                            computes it for a place typed by its numbers
//                            (a sea horizon, no offsets); the number and
//                            verdict only when its formulae give numbers
//              chance_judged, probability_eye, probability_binoculars
//                            with a chance asked: the physical model's
//                            chance at the place's best minute
//                            (SightingChance); zero where it has no
//                            crescent to judge
//   Notes:   the sun and moon are placed once per clock (25 tracks over the
//            evening's span of UT); each place then pays for its own horizon
//            alone. Rows are computed on the worker threads and gathered in
//            order, so the map is the same for any number of threads.
//
// evening_map_frame
//   Returns: the EveningMap of compute_evening_map without its grid: the
//            points and east_edge empty, everything else as there (the
//            chance, when given, computed with each row's points).
//
// lay_out_evening_map_rows
//   Given:   frame    an evening_map_frame
//            threads  as for compute_evening_map
//            lay_out  (row, points, text): appends the text of one row of
//                     the grid, its points west to east (the frame's
//                     longitudes), to `text`; called on worker threads,
//                     so it changes nothing that another call reads
//            write    (row, text): the row's text, on the calling thread,
//                     rows 0, 1, ... north to south in order
//   Notes:   for a writer of the grid as a table: each row is computed
//            and laid out on a worker and freed once written, and only a
//            few rows per thread are in flight, so memory does not grow
//            with the grid. The points are those of compute_evening_map.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "crescent_sighting/sighting.h"
#include "evening_table.h"
#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"

namespace vorella {

inline constexpr double kLeastMapStep = 0.25;
inline constexpr double kMostMapStep = 10;
inline constexpr double kDefaultMapStep = 1;

enum class MapSky { judged, no_sunset, moon_does_not_set };

// The grid point's values, kept small: a 0.25 degree map holds a million.
struct MapPoint {
    double latitude = 0;
    double longitude = 0;
    int zone_hours = 0;
    MapSky sky = MapSky::no_sunset;
    bool has_sunset = false;
    double sunset_jd_ut = 0;
    bool has_moonset = false;
    double moonset_jd_ut = 0;
    double q = 0;
    char q_class = ' ';
    double v = 0;
    char v_zone = ' ';
    bool moon_below_horizon = false;
    bool before_conjunction = false;
    bool suite_found = false;
    double suite_visibility_number = 0;
    Verdict suite_verdict = Verdict::not_visible;
    bool chance_judged = false;
    float probability_eye = 0;
    float probability_binoculars = 0;
};

struct EveningMap {
    DayNumber day_number = 0;
    double step = kDefaultMapStep;
    // The air of the physical model's chance when the points hold it.
    std::optional<crescent_sighting::SightingConditions> chance;
    bool with_chance() const { return chance.has_value(); }
    modern_sky::MonthConjunction conjunction;
    double suite_lunation = 0;
    double suite_delta_t = 0;
    std::vector<double> latitudes;
    std::vector<double> longitudes;
    std::vector<MapPoint> points;
    std::vector<MapPoint> east_edge;

    const MapPoint& at(std::size_t row, std::size_t column) const { return points[row * longitudes.size() + column]; }
};

// The whole-hour clock of a longitude, UT + round(longitude / 15).
int map_zone_hours(double longitude);

// The words of a place's sky that evening, as the picture's legend and the
// grid's sky column name it: "sun and moon set", "no sunset", "moon does
// not set".
std::string_view map_sky_words(MapSky sky);

EveningMap compute_evening_map(DayNumber day_number, double step, unsigned threads,
                               const std::optional<crescent_sighting::SightingConditions>& chance = std::nullopt);

EveningMap evening_map_frame(DayNumber day_number, double step,
                             const std::optional<crescent_sighting::SightingConditions>& chance = std::nullopt);

using MapRowLayout = std::function<void(std::size_t row, const std::vector<MapPoint>& points, std::string& text)>;
using MapRowWriter = std::function<void(std::size_t row, std::string_view text)>;
void lay_out_evening_map_rows(const EveningMap& frame, unsigned threads, const MapRowLayout& lay_out,
                              const MapRowWriter& write);

}  // namespace vorella
