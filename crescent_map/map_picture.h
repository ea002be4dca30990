// The picture of an evening map: one self-contained SVG of the world.
//
// evening_map_svg
//   Given:   map        the grid of the evening (evening_map.h)
//            criterion  what the zones show: Yallop's classes, Odeh's zones,
//                       the suite's verdicts, or the physical model's
//                       chance of a naked-eye sighting in four bands (below
//                       5 %, 5-50 %, 50-95 %, above 95 %; the map must hold
//                       the chance: compute_evening_map's chance), with the
//                       5 % and 95 % lines drawn thin and the 50 % line
//                       thick over the land
//            marks      places marked and named besides Jerusalem, which is
//                       always marked
//            land       the land's outlines (land.h)
//   Returns: the SVG document: an equirectangular world with north up; the
//            zones of the criterion as filled areas bounded by contours of
//            the grid (a class's zone where its value passes the class's
//            limit; the places without a sunset or a moonset as areas of
//            their own over them); the land shaded and outlined over the
//            zones; a graticule every 30 degrees; the legend's label written
//            inside each zone large enough to hold it; the markers; a title
//            with the evening's date, the new moon in UT and the criterion;
//            and the legend of the labels, colours and meanings. Nothing
//            outside the file is named: no script, font file or image, only
//            the generic font families.
//   Notes:   the colours run from dark blue (best seen) to pale yellow and
//            a near white (not seen), one light step to the next, so that
//            they can be told apart with the common colour-vision
//            deficiencies and keep their order in grey; the categories are
//            hatched and dotted greys. The land is the zones' colour darkened by a fixed part
//            (kLandShade), the sea the zones' colour itself.
//
// map_legend, map_legend_index
//   The entries of a criterion's legend, best class first and the
//   categories after them, and the entry the picture shows at a grid point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "evening_map.h"
#include "land.h"

namespace vorella {

enum class MapCriterion { yallop, odeh, suite, probability };

struct MapMark {
    double latitude = 0;
    double longitude = 0;
    std::string name;
};

struct MapLegendEntry {
    std::string label;        // written inside the zone: "A", "no sunset"
    std::string limit;        // "q > 0.216"; empty for a category
    std::string meaning;
    std::string_view fill;    // a colour ("#253494") or a pattern of the picture ("url(#no-sunset)")
    bool category = false;    // a place with nothing to judge, not a class
};

// The share of black laid over the zones on land.
inline constexpr double kLandShade = 0.16;

std::vector<MapLegendEntry> map_legend(MapCriterion criterion);
std::size_t map_legend_index(const MapPoint& point, MapCriterion criterion);

// "Yallop's q", "Odeh's V", "the suite's visibility number".
std::string_view criterion_name(MapCriterion criterion);

std::string evening_map_svg(const EveningMap& map, MapCriterion criterion, const std::vector<MapMark>& marks,
                            const LandOutline& land);

}  // namespace vorella
