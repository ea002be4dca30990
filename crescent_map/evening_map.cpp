#include "evening_map.h"

#include <algorithm>
#include <cmath>

#include "crescent_month.h"
#include "new_moon.h"
#include "ordered_pipeline.h"
#include "place.h"

namespace vorella {

namespace {

constexpr double kNorthPole = 90;
constexpr double kSouthPole = -90;
constexpr double kWestEdge = -180;
constexpr double kEastEdge = 180;
constexpr double kHoursPerDegree = 1.0 / 15.0;
constexpr int kWestmostZone = -12;
constexpr int kEastmostZone = 12;
constexpr int kMinutesPerHour = 60;
// A grid line closer than this to the next one is the same line (a step
// that does not quite divide the span in binary).
constexpr double kSameLineDegrees = 1e-9;

// Rows from the north pole down, the last one at the south pole.
std::vector<double> latitude_lines(double step) {
    std::vector<double> lines;
    for (int i = 0;; ++i) {
        // Multiplied out from the pole, not summed, so that rounding does not build up from row to
        // row. A step of 7 runs 90, 83, ... -85; the next, -92, ends the loop, and the pole itself
        // is added below, 5 degrees on.
        const double latitude = kNorthPole - i * step;
        if (latitude <= kSouthPole + kSameLineDegrees) break;
        lines.push_back(latitude);
    }
    lines.push_back(kSouthPole);
    return lines;
}

// Columns from the west edge on, short of the east edge (the same meridian).
std::vector<double> longitude_lines(double step) {
    std::vector<double> lines;
    for (int i = 0;; ++i) {
        const double longitude = kWestEdge + i * step;
        // Longitude 180 is left out here because compute_evening_map keeps it apart as east_edge;
        // a step of 90 gives -180, -90, 0 and 90.
        if (longitude >= kEastEdge - kSameLineDegrees) break;
        lines.push_back(longitude);
    }
    return lines;
}

// The whole-hour clocks from UT - 12 to UT + 12, and the tracks of the
// evening on each.
struct EveningTracks {
    std::vector<Zone> zones;
    std::vector<modern_sky::SkyTrack> by_zone;
    // Clock -12 is at index 0 and +12 at 24. The index is not checked, so zone_hours must stay
    // within that range.
    const Zone& zone(int zone_hours) const { return zones[zone_hours - kWestmostZone]; }
    const modern_sky::SkyTrack& of(int zone_hours) const { return by_zone[zone_hours - kWestmostZone]; }
};

EveningTracks evening_tracks(DayNumber day_number) {
    EveningTracks tracks;
    for (int zone = kWestmostZone; zone <= kEastmostZone; ++zone) {
        tracks.zones.push_back(fixed_zone(zone * kMinutesPerHour));
        tracks.by_zone.push_back(modern_sky::crescent_evening_track(modern_sky::sky_site(0, 0, zone), day_number));
    }
    return tracks;
}

MapPoint map_point(double latitude, double longitude, int zone_hours, const EveningTracks& tracks,
                   const EveningMap& map) {
    // The place as WYSTER makes one typed by its numbers, on its clock.
    const Place place = make_place(latitude, longitude, tracks.zone(zone_hours), "");
    const modern_sky::CrescentEvening modern = modern_sky::judge_crescent_evening(
        place.sky_site, tracks.of(zone_hours), map.day_number, map.conjunction.jd_ut);
    MapPoint point;
    point.latitude = latitude;
    point.longitude = longitude;
    point.zone_hours = zone_hours;
    point.has_sunset = modern.has_sunset;
    point.sunset_jd_ut = modern.sunset_jd_ut;
    point.has_moonset = modern.has_moonset;
    point.moonset_jd_ut = modern.moonset_jd_ut;
    point.q = modern.q;
    point.q_class = modern.q_class;
    point.v = modern.v;
    point.v_zone = modern.v_zone;
    point.moon_below_horizon = modern.moon_below_horizon;
    point.before_conjunction = modern.before_conjunction;
    point.sky = !modern.has_sunset ? MapSky::no_sunset
                : !modern.has_moonset ? MapSky::moon_does_not_set
                                      : MapSky::judged;

    const EveningRow suite = suite_evening_row(place.suite_site, static_cast<double>(map.day_number), map.suite_delta_t);
    point.suite_found = suite_row_computable(suite);
    point.suite_visibility_number = suite.visibility_number;
    point.suite_verdict = suite.verdict;
    if (map.chance) {
        const crescent_sighting::SightingChance sighting =
            crescent_sighting::crescent_sighting_chance(place.sky_site, tracks.of(zone_hours), modern, *map.chance);
        point.chance_judged = sighting.judged;
        point.probability_eye = static_cast<float>(sighting.eye.probability);
        point.probability_binoculars = static_cast<float>(sighting.binoculars.probability);
    }
    return point;
}

}  // namespace

std::string_view map_sky_words(MapSky sky) {
    switch (sky) {
        case MapSky::judged: return "sun and moon set";
        case MapSky::no_sunset: return "no sunset";
        case MapSky::moon_does_not_set: return "moon does not set";
    }
    return "";
}

// Longitude 37 gives 2.47 and so 2, longitude 38 gives 2.53 and so 3. Longitudes from -180 to 180
// stay within the clocks that evening_tracks prepares.
int map_zone_hours(double longitude) { return static_cast<int>(std::lround(longitude * kHoursPerDegree)); }

EveningMap evening_map_frame(DayNumber day_number, double step,
                             const std::optional<crescent_sighting::SightingConditions>& chance) {
    EveningMap map;
    map.chance = chance;
    map.day_number = day_number;
    map.step = step;
    map.conjunction = modern_sky::conjunction_nearest(static_cast<double>(day_number));
    map.suite_lunation = suite_lunation_of(map.conjunction.jd_ut);
    map.suite_delta_t = compute_conjunction(map.suite_lunation).delta_t;
    map.latitudes = latitude_lines(step);
    map.longitudes = longitude_lines(step);
    return map;
}

// A table's rows in flight per thread: enough to keep the threads busy
// between the writer's wake-ups, few enough that a fine grid's rows
// (some hundreds of kilobytes of text each) stay a few megabytes.
constexpr std::uint64_t kLaidOutRowsPerThread = 3;

void lay_out_evening_map_rows(const EveningMap& frame, unsigned threads, const MapRowLayout& lay_out,
                              const MapRowWriter& write) {
    const EveningTracks tracks = evening_tracks(frame.day_number);
    PipelineShape shape;
    shape.threads = threads;
    shape.blocks_in_flight = std::max<std::uint64_t>(2, kLaidOutRowsPerThread * threads);
    run_ordered_pipeline_in_place<std::string>(
        frame.latitudes.size(), shape,
        [&](std::uint64_t index, std::string& text) {
            // Each worker's points of a row serve row after row.
            thread_local std::vector<MapPoint> points;
            points.clear();
            const double latitude = frame.latitudes[index];
            for (const double longitude : frame.longitudes)
                points.push_back(map_point(latitude, longitude, map_zone_hours(longitude), tracks, frame));
            text.clear();
            lay_out(index, points, text);
        },
        [&](std::uint64_t index, const std::string& text) { write(index, text); });
}

EveningMap compute_evening_map(DayNumber day_number, double step, unsigned threads,
                               const std::optional<crescent_sighting::SightingConditions>& chance) {
    EveningMap map = evening_map_frame(day_number, step, chance);
    const EveningTracks tracks = evening_tracks(day_number);

    // A row of the grid and its east edge point.
    struct Row {
        std::vector<MapPoint> points;
        MapPoint east_edge;
    };
    const std::size_t columns = map.longitudes.size();
    map.points.reserve(map.latitudes.size() * columns);
    map.east_edge.reserve(map.latitudes.size());
    PipelineShape shape;
    shape.threads = threads;
    run_ordered_pipeline(
        map.latitudes.size(), shape,
        [&](std::uint64_t index) {
            const double latitude = map.latitudes[index];
            Row row;
            row.points.reserve(columns);
            for (const double longitude : map.longitudes)
                row.points.push_back(map_point(latitude, longitude, map_zone_hours(longitude), tracks, map));
            row.east_edge = map_point(latitude, kEastEdge, kEastmostZone, tracks, map);
            return row;
        },
        [&](std::uint64_t, Row& row) {
            map.points.insert(map.points.end(), row.points.begin(), row.points.end());
            map.east_edge.push_back(row.east_edge);
        });
    return map;
}

}  // namespace vorella
