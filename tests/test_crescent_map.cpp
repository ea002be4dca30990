// The crescent map's parts: the grid of an evening, its contours, the land
// outlines and the file written in the current folder.
#include <gtest/gtest.h>

#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "contours.h"
#include "crescent_month.h"
#include "current_folder_file.h"
#include "evening_map.h"
#include "files.h"
#include "land.h"
#include "map_picture.h"
#include "civil_days.h"
#include "place.h"

using namespace vorella;
using vorella::testing::read_file;

namespace {

// Whether a point lies inside rings filled with the even-odd rule.
bool inside(const std::vector<Ring>& rings, double x, double y) {
    bool in = false;
    for (const Ring& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const RingPoint& a = ring[i];
            const RingPoint& b = ring[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
    }
    return in;
}

const long kEveningAfterJuneNewMoon = 2460469;  // 7 June 2024
constexpr uid_t kOtherUser = 65534;

// A folder of its own with the given mode, made the current folder while
// the object lives.
struct CurrentFolder {
    vorella::testing::TemporaryFolder folder;
    std::filesystem::path path = folder.path;
    std::filesystem::path before = std::filesystem::current_path();
    explicit CurrentFolder(mode_t mode) {
        ::chmod(folder.path.c_str(), mode);
        std::filesystem::current_path(folder.path);
    }
    ~CurrentFolder() { std::filesystem::current_path(before); }
};

}  // namespace

TEST(map_contours, rings_bound_the_region_above_the_level_with_its_holes_and_edges) {
    // A 5 x 5 field: a ring of high values round a low centre (a hole), and
    // a high corner that reaches the grid's edge.
    const std::vector<double> xs = {0, 1, 2, 3, 4}, ys = {0, 1, 2, 3, 4};
    const std::vector<double> values = {
        0, 0, 0, 0, 2,  //
        0, 2, 2, 2, 0,  //
        0, 2, 0, 2, 0,  //
        0, 2, 2, 2, 0,  //
        0, 0, 0, 0, 0,  //
    };
    const std::vector<Ring> rings = region_rings(xs, ys, values, 1);
    ASSERT_EQ(rings.size(), 3u);  // the ring's outside and its hole, and the corner
    // Crossings halfway between a 2 and a 0, corners of the cells cut.
    EXPECT_TRUE(inside(rings, 1, 1));
    EXPECT_TRUE(inside(rings, 2, 1));
    EXPECT_FALSE(inside(rings, 2, 2));   // the hole
    EXPECT_TRUE(inside(rings, 2, 1.45));
    EXPECT_FALSE(inside(rings, 2, 1.55));
    EXPECT_FALSE(inside(rings, 0.45, 2));
    EXPECT_TRUE(inside(rings, 4, 0));    // the corner, closed half a cell beyond the edge
    EXPECT_TRUE(inside(rings, 4.2, -0.2));
    EXPECT_FALSE(inside(rings, 4.4, -0.4));
    EXPECT_FALSE(inside(rings, 4, 1));
    // Smoothing keeps the ring's inside; simplifying a straight side leaves its ends.
    for (const Ring& ring : rings) EXPECT_EQ(smoothed_ring(ring, 2).size(), ring.size() * 4);
    const Ring square = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 2.01}, {0, 2}};
    EXPECT_EQ(simplified_ring(square, 0.05).size(), 4u);
    EXPECT_EQ(simplified_ring(square, 0.001).size(), 5u);
}

TEST(map_contours, a_saddle_joins_as_the_mean_of_its_corners_says) {
    const std::vector<double> xs = {0, 1}, ys = {0, 1};
    // Opposite corners high: a mean above the level joins them, below parts them.
    EXPECT_EQ(region_rings(xs, ys, {3, 0, 0, 3}, 1).size(), 1u);
    EXPECT_EQ(region_rings(xs, ys, {1.5, 0, 0, 1.5}, 1).size(), 2u);
}

TEST(map_land, the_installed_outlines_hold_the_sahara_and_not_the_pacific) {
    const std::optional<LandOutline> land = installed_land_outline();
    ASSERT_TRUE(land);
    EXPECT_GT(land->rings.size(), 100u);
    for (const Ring& ring : land->rings)
        for (const RingPoint& p : ring) ASSERT_TRUE(std::fabs(p.x) <= 180 && std::fabs(p.y) <= 90);
    const struct {
        const char* place;
        double lat, lon;
        bool land;
    } cases[] = {{"Sahara", 23, 10, true}, {"Jerusalem", 31.78, 35.244, true}, {"open Pacific", -10, -125, false},
                 {"Fiji, east of 180", -17.8, 178, true}, {"Chukotka, west of 180", 66, -172, true},
                 {"South Pole", -89.5, 0, true}, {"North Pole", 89.5, 0, false}, {"Caspian Sea", 42, 50.5, false}};
    for (const auto& c : cases) EXPECT_EQ(inside(land->rings, c.lon, c.lat), c.land) << c.place;
}

TEST(map_land, a_file_that_is_not_a_list_of_rings_is_not_read) {
    const vorella::testing::TemporaryFolder folder;
    const std::string path = folder.file("land.txt");
    for (const char* text : {"", "# only a comment\n", "100,200 300,400\n", "100,200 300,x 1,1\n", "0,0 1,1 18001,0\n"}) {
        std::ofstream(path) << text;
        EXPECT_FALSE(read_land_outline(path)) << text;
    }
    std::ofstream(path) << "# a triangle\n0,0 100,0 0,100\n";
    const std::optional<LandOutline> land = read_land_outline(path);
    ASSERT_TRUE(land);
    ASSERT_EQ(land->rings.size(), 1u);
    EXPECT_DOUBLE_EQ(land->rings[0][1].x, 1.0);
    std::filesystem::remove(path);
    EXPECT_FALSE(read_land_outline(path));
}

TEST(evening_map, the_grid_is_the_same_on_any_number_of_threads_and_each_place_as_compute_crescent_evening) {
    const EveningMap one = compute_evening_map(kEveningAfterJuneNewMoon, 30, 1);
    const EveningMap four = compute_evening_map(kEveningAfterJuneNewMoon, 30, 4);
    EXPECT_EQ(one.latitudes, (std::vector<double>{90, 60, 30, 0, -30, -60, -90}));
    ASSERT_EQ(one.longitudes.size(), 12u);  // -180 to 150
    ASSERT_EQ(one.points.size(), 7u * 12);
    ASSERT_EQ(one.east_edge.size(), 7u);
    ASSERT_EQ(four.points.size(), one.points.size());
    // The new moon of 6 June 2024, 12:38 UT.
    EXPECT_EQ(one.conjunction.jd_ut, modern_sky::conjunctions_in_month(2024, 6)[0].jd_ut);

    std::vector<MapPoint> all = one.points;
    all.insert(all.end(), one.east_edge.begin(), one.east_edge.end());
    std::vector<MapPoint> all_four = four.points;
    all_four.insert(all_four.end(), four.east_edge.begin(), four.east_edge.end());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const MapPoint& p = all[i];
        SCOPED_TRACE(std::to_string(p.latitude) + " " + std::to_string(p.longitude));
        EXPECT_EQ(p.zone_hours, i < one.points.size() ? std::lround(p.longitude / 15) : 12);
        const Place place = make_place(p.latitude, p.longitude, fixed_zone(p.zone_hours * 60), "");
        const modern_sky::CrescentEvening e =
            modern_sky::compute_crescent_evening(place.sky_site, kEveningAfterJuneNewMoon, one.conjunction.jd_ut);
        EXPECT_EQ(p.has_sunset, e.has_sunset);
        EXPECT_EQ(p.sunset_jd_ut, e.sunset_jd_ut);
        EXPECT_EQ(p.has_moonset, e.has_moonset);
        EXPECT_EQ(p.moonset_jd_ut, e.moonset_jd_ut);
        EXPECT_EQ(p.q, e.q);
        EXPECT_EQ(p.q_class, e.q_class);
        EXPECT_EQ(p.v, e.v);
        EXPECT_EQ(p.v_zone, e.v_zone);
        const EveningRow suite = suite_evening_row(place.suite_site, kEveningAfterJuneNewMoon, one.suite_delta_t);
        EXPECT_EQ(p.suite_found, suite_row_computable(suite));
        if (p.suite_found) {
            EXPECT_EQ(p.suite_visibility_number, suite.visibility_number);
        }
        EXPECT_EQ(p.sky, !e.has_sunset ? MapSky::no_sunset : !e.has_moonset ? MapSky::moon_does_not_set : MapSky::judged);
        EXPECT_EQ(all_four[i].q, p.q);
        EXPECT_EQ(all_four[i].sunset_jd_ut, p.sunset_jd_ut);
        EXPECT_EQ(all_four[i].suite_found, p.suite_found);
        if (p.suite_found) {
            EXPECT_EQ(all_four[i].suite_visibility_number, p.suite_visibility_number);
        }
    }
    // Midsummer: no sunset at either pole, and that is no class on the picture.
    for (const MapCriterion criterion : {MapCriterion::yallop, MapCriterion::odeh, MapCriterion::suite}) {
        const std::vector<MapLegendEntry> legend = map_legend(criterion);
        for (const std::size_t row : {std::size_t{0}, one.latitudes.size() - 1}) {
            EXPECT_EQ(one.at(row, 0).sky, MapSky::no_sunset);
            const MapLegendEntry& entry = legend[map_legend_index(one.at(row, 0), criterion)];
            EXPECT_TRUE(entry.category);
            EXPECT_EQ(entry.label, "no sunset");
        }
    }
}

TEST(evening_map, a_cell_whose_moon_sets_first_is_class_f_and_zone_d) {
    // 31 March 2025: about 58 S 35 E the moon sets less than a minute before
    // the sun, with a crescent the width curve alone would class well.
    const EveningMap map = compute_evening_map(day_number_of({2025, 3, 31}), 1, 4);
    const std::vector<MapLegendEntry> yallop = map_legend(MapCriterion::yallop);
    const std::vector<MapLegendEntry> odeh = map_legend(MapCriterion::odeh);
    int set_first = 0, within_a_minute = 0;
    for (const MapPoint& p : map.points) {
        if (p.sky != MapSky::judged || p.before_conjunction) continue;
        SCOPED_TRACE(std::to_string(p.latitude) + " " + std::to_string(p.longitude));
        const double lag_minutes = (p.moonset_jd_ut - p.sunset_jd_ut) * 1440;
        EXPECT_EQ(p.moon_below_horizon, lag_minutes <= 0) << lag_minutes;
        if (lag_minutes > 0) continue;
        ++set_first;
        EXPECT_EQ(p.q_class, 'F');
        EXPECT_EQ(p.v_zone, 'D');
        EXPECT_EQ(yallop[map_legend_index(p, MapCriterion::yallop)].label, "F");
        EXPECT_EQ(odeh[map_legend_index(p, MapCriterion::odeh)].label, "D");
        if (lag_minutes > -1 && p.latitude <= -55 && p.latitude >= -61 && p.longitude >= 30 && p.longitude <= 40)
            ++within_a_minute;
    }
    EXPECT_GT(set_first, 100);
    EXPECT_GT(within_a_minute, 0);
}

TEST(evening_map, the_chance_s_bands_and_a_moon_set_first_below_five_percent) {
    // 31 March 2025 again: where the moon sets first there is no crescent
    // to see, the chance is 0 and its band the lowest; elsewhere each point
    // is in the band of its chance. A map asked without the chance holds none.
    const long evening = day_number_of({2025, 3, 31});
    const EveningMap map = compute_evening_map(evening, 5, 4, crescent_sighting::SightingConditions{});
    ASSERT_TRUE(map.with_chance());
    const std::vector<MapLegendEntry> bands = map_legend(MapCriterion::probability);
    ASSERT_EQ(bands.size(), 6u);  // four bands, two categories
    std::set<std::string> seen;
    for (const MapPoint& p : map.points) {
        if (p.sky != MapSky::judged) continue;
        const std::string& band = bands[map_legend_index(p, MapCriterion::probability)].label;
        seen.insert(band);
        if (p.moon_below_horizon) {
            EXPECT_FALSE(p.chance_judged);
            EXPECT_EQ(band, "<5%");
        }
        const double chance = p.probability_eye;
        EXPECT_EQ(band, chance > 0.95 ? ">95%" : chance > 0.5 ? "50-95%" : chance > 0.05 ? "5-50%" : "<5%");
        EXPECT_LE(p.probability_eye, p.probability_binoculars + 1e-6);
    }
    EXPECT_EQ(seen.size(), 4u);
    for (const MapPoint& p : compute_evening_map(evening, 10, 2).points) EXPECT_FALSE(p.chance_judged);
}

TEST(evening_map, a_step_that_does_not_divide_the_span_ends_at_the_south_pole) {
    const EveningMap map = compute_evening_map(kEveningAfterJuneNewMoon, 7, 2);
    ASSERT_EQ(map.latitudes.size(), 27u);  // 90, 83, ..., -85, and -90
    EXPECT_EQ(map.latitudes[25], -85);
    EXPECT_EQ(map.latitudes.back(), -90);
    ASSERT_EQ(map.longitudes.size(), 52u);  // -180, -173, ..., 177
    EXPECT_EQ(map.longitudes.back(), 177);
    EXPECT_EQ(map.points.size(), 27u * 52);
    EXPECT_EQ(map_zone_hours(-180), -12);
    EXPECT_EQ(map_zone_hours(-7.5), -1);
    EXPECT_EQ(map_zone_hours(7.4), 0);
    EXPECT_EQ(map_zone_hours(177), 12);
}

TEST(map_file, in_a_shared_folder_only_a_new_file_or_the_users_own_is_written_and_never_through_a_link) {
    const CurrentFolder shared(01777);
    std::string reason;
    ASSERT_TRUE(write_current_folder_file("map.svg", "first and longer", reason)) << reason;
    ASSERT_TRUE(write_current_folder_file("map.svg", "second", reason)) << reason;
    EXPECT_EQ(read_file("map.svg"), "second");

    // A link someone placed, to a file of the user's elsewhere: refused, the file untouched.
    const std::string target = (shared.path / "elsewhere.txt").string();
    std::ofstream(target) << "kept";
    ASSERT_EQ(::symlink(target.c_str(), "link.svg"), 0);
    EXPECT_FALSE(write_current_folder_file("link.svg", "over", reason));
    EXPECT_EQ(read_file(target), "kept");
    // A FIFO: refused at once, without waiting for a reader.
    ASSERT_EQ(::mkfifo("fifo.svg", 0666), 0);
    EXPECT_FALSE(write_current_folder_file("fifo.svg", "over", reason));
    EXPECT_FALSE(write_current_folder_file("../map.svg", "over", reason));
    EXPECT_FALSE(write_current_folder_file("", "over", reason));
    if (::geteuid() == 0) {
        // Another user's file in the shared folder: refused, untouched.
        std::ofstream("theirs.svg") << "theirs";
        ASSERT_EQ(::chown("theirs.svg", kOtherUser, kOtherUser), 0);
        EXPECT_FALSE(write_current_folder_file("theirs.svg", "over", reason));
        EXPECT_EQ(reason, "Permission denied");
        EXPECT_EQ(read_file("theirs.svg"), "theirs");
        // A folder a group other than the user's own may write is shared too.
        ::chmod(shared.path.c_str(), 0775);
        ASSERT_EQ(::chown(shared.path.c_str(), 0, kOtherUser), 0);
        EXPECT_FALSE(write_current_folder_file("theirs.svg", "over", reason));
        // Written by the user's private group alone (root's), it is the user's own.
        ASSERT_EQ(::chown(shared.path.c_str(), 0, 0), 0);
        EXPECT_TRUE(write_current_folder_file("theirs.svg", "over", reason)) << reason;
    }
}

TEST(map_file, in_the_users_own_folder_a_file_is_replaced_and_a_failure_names_its_reason) {
    const CurrentFolder own(0700);
    std::string reason;
    std::ofstream("map.svg") << "an older map, longer than the new one";
    ASSERT_TRUE(write_current_folder_file("map.svg", "new", reason)) << reason;
    EXPECT_EQ(read_file("map.svg"), "new");
    std::filesystem::create_directory("folder.svg");
    EXPECT_FALSE(write_current_folder_file("folder.svg", "new", reason));
    EXPECT_EQ(reason, "Is a directory");
}
