// The land of the world as the maps draw it: Natural Earth's 1:110m land
// polygons, kept in the data file land-110m.txt (data/README.md).
//
// read_land_outline
//   Given:   the path of the file
//   Returns: its rings, each a list of points in degrees (longitude east
//            positive, latitude north positive), or nothing when the file
//            cannot be read or a line is not a ring of "lon,lat" points in
//            hundredths of a degree. Holes are rings of their own: fill
//            with the even-odd rule.
//
// installed_land_outline
//   Returns: the outline of the file installed with the suite
//            (find_data_file), or nothing when it is missing or unreadable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "contours.h"

namespace vorella {

inline constexpr const char* kLandFileName = "land-110m.txt";

struct LandOutline {
    std::vector<Ring> rings;  // x longitude, y latitude, degrees
};

std::optional<LandOutline> read_land_outline(const std::string& path);

std::optional<LandOutline> installed_land_outline();

}  // namespace vorella
