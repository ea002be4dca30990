#include "map_picture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>

#include "clock_texts.h"
#include "columns.h"
#include "evening_texts.h"
#include "markup/markup.h"
#include "civil_days.h"
#include "date_texts.h"
#include "numbers.h"

namespace vorella {

namespace {

// --- the page ---------------------------------------------------------------------

constexpr double kPixelsPerDegree = 4;
constexpr double kMapWidth = 360 * kPixelsPerDegree;
constexpr double kMapHeight = 180 * kPixelsPerDegree;
constexpr double kMapLeft = 48;
constexpr double kMapTop = 70;
constexpr double kPageWidth = kMapLeft + kMapWidth + 32;
constexpr double kLegendTop = kMapTop + kMapHeight + 44;
constexpr double kLegendRow = 24;
constexpr double kSwatchWidth = 34;
constexpr double kSwatchHeight = 18;
// The width of a character of a 13-pixel label, a wide one's, pixels.
constexpr double kLabelCharWidth = 7.6;
constexpr double kCategoryColumn = kMapLeft + 820;
constexpr double kNoteLine = 17;
constexpr double kGraticuleDegrees = 30;
// Marks nearer than this in latitude and longitude (about 5 km) are one
// place: the gazetteers' coordinates of one city differ by less.
constexpr double kSamePlaceDegrees = 0.05;

// Labels inside the zones: their size follows the room the zone gives.
constexpr double kSmallestLabel = 10;
constexpr double kLargestLabel = 34;
constexpr double kLargestCategoryLabel = 16;
constexpr double kLabelPerRoom = 2.2;   // font size per pixel of the zone's half height: a capital stands 0.72 of it
constexpr double kCharacterWidth = 0.6; // of the font size, for a text's width
constexpr double kLabelMargin = 1;      // pixels kept between a label and its zone's last point

// Coordinates on the page: a tenth of a pixel is finer than any screen.
constexpr int kDecimals = 1;
// Contours: corners cut twice, then points within a fifth of a pixel of
// the line through their neighbours left out.
constexpr int kSmoothingRounds = 2;
constexpr double kSimplifyPixels = 0.2;

double x_of(double longitude) { return kMapLeft + (longitude + 180) * kPixelsPerDegree; }
double y_of(double latitude) { return kMapTop + (90 - latitude) * kPixelsPerDegree; }

std::string number(double value) { return markup::coordinate(value, kDecimals); }

// --- what the zones show ------------------------------------------------------------

// From the best seen to the not seen, dark to light (ColorBrewer's YlGnBu
// steps, and a near white).
constexpr std::string_view kClassColours[] = {"#253494", "#2c7fb8", "#41b6c4", "#a1dab4", "#ffffcc", "#f4f4f4"};
// Odeh's four zones and the suite's four verdicts take these of them.
constexpr int kFourClassColours[] = {0, 2, 3, 5};
// The categories are hatched or dotted greys, unlike any class or the land
// in colour and in grey alike.
constexpr std::string_view kNoSunsetFill = "url(#no-sunset)";
constexpr std::string_view kNoMoonsetFill = "url(#no-moonset)";
constexpr std::string_view kNoSuiteNumberFill = "url(#no-number)";
constexpr std::string_view kCategoryPatterns =
    "<pattern id=\"no-sunset\" patternUnits=\"userSpaceOnUse\" width=\"6\" height=\"6\" "
    "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#a8a8a8\"/>"
    "<rect width=\"2.5\" height=\"6\" fill=\"#4d4d4d\"/></pattern>\n"
    "<pattern id=\"no-moonset\" patternUnits=\"userSpaceOnUse\" width=\"6\" height=\"6\" "
    "patternTransform=\"rotate(-45)\"><rect width=\"6\" height=\"6\" fill=\"#e3e3e3\"/>"
    "<rect width=\"1.5\" height=\"6\" fill=\"#7a7a7a\"/></pattern>\n"
    "<pattern id=\"no-number\" patternUnits=\"userSpaceOnUse\" width=\"6\" height=\"6\">"
    "<rect width=\"6\" height=\"6\" fill=\"#d4d4d4\"/><circle cx=\"3\" cy=\"3\" r=\"1.3\" fill=\"#555\"/></pattern>\n";

// The physical model's chance of a naked-eye sighting in four bands, best
// first; a band holds the chances above its lower limit.
struct ChanceBand {
    const char* label;
    double lower_limit;
    const char* limit;
    const char* meaning;
};
constexpr ChanceBand kChanceBands[] = {
    {">95%", 0.95, "above 95 %", "nearly every normal observer sees it by eye in clear air"},
    {"50-95%", 0.5, "50 to 95 %", "most normal observers see it by eye"},
    {"5-50%", 0.05, "5 to 50 %", "some see it; most need binoculars or luck"},
    {"<5%", 0, "below 5 %", "hardly anyone sees it by eye"},
};
// The chance whose line is drawn thick, and those drawn thin.
constexpr double kEvenChance = 0.5;
constexpr double kThickLine = 2.6;
constexpr double kThinLine = 0.9;

// The categories, in the order they are drawn (each over the one before).
enum class Category { no_suite_number, moon_does_not_set, no_sunset };

struct Criterion {
    std::vector<MapLegendEntry> classes;  // best first
    std::vector<double> limits;           // lower limit of each class but the last
    std::vector<Category> categories;
};

template <std::size_t N>
void add_classes(Criterion& criterion, const modern_sky::VisibilityClass (&table)[N], std::string_view symbol,
                 std::string_view above, std::string_view below, int decimals, bool four) {
    for (std::size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        MapLegendEntry entry;
        entry.label = std::string(1, table[i].letter);
        entry.limit = std::string(symbol) + (last ? std::string(below) + fixed_text(table[i - 1].lower_limit, decimals)
                                                  : std::string(above) + fixed_text(table[i].lower_limit, decimals));
        entry.meaning = table[i].meaning;
        entry.fill = kClassColours[four ? kFourClassColours[i] : i];
        criterion.classes.push_back(entry);
        if (!last) criterion.limits.push_back(table[i].lower_limit);
    }
}

Criterion criterion_of(MapCriterion which) {
    Criterion criterion;
    switch (which) {
        case MapCriterion::yallop:
            add_classes(criterion, modern_sky::kYallopClasses, "q", " > ", " <= ", 3, false);
            break;
        case MapCriterion::odeh:
            add_classes(criterion, modern_sky::kOdehZones, "V", " >= ", " < ", 2, true);
            break;
        case MapCriterion::suite: {
            struct Step {
                const char* label;
                Verdict verdict;
                double limit;
            };
            static constexpr Step kSteps[] = {{"V", Verdict::visible, kProbablyVisibleLimit},
                                              {"PV", Verdict::probably_visible, kProbablyNotVisibleLimit},
                                              {"PN", Verdict::probably_not_visible, kNotVisibleLimit},
                                              {"N", Verdict::not_visible, 0}};
            for (std::size_t i = 0; i < std::size(kSteps); ++i) {
                const bool last = i + 1 == std::size(kSteps);
                MapLegendEntry entry;
                entry.label = kSteps[i].label;
                entry.limit = last ? "number <= " + trim_blanks(number_text(kSteps[i - 1].limit))
                                   : "number > " + trim_blanks(number_text(kSteps[i].limit));
                entry.meaning = std::string(verdict_word(kSteps[i].verdict)) + ", the suite's own verdict";
                entry.fill = kClassColours[kFourClassColours[i]];
                criterion.classes.push_back(entry);
                if (!last) criterion.limits.push_back(kSteps[i].limit);
            }
            criterion.categories.push_back(Category::no_suite_number);
            break;
        }
        case MapCriterion::probability:
            for (std::size_t i = 0; i < std::size(kChanceBands); ++i) {
                const ChanceBand& band = kChanceBands[i];
                criterion.classes.push_back({band.label, band.limit, band.meaning, kClassColours[kFourClassColours[i]]});
                if (i + 1 < std::size(kChanceBands)) criterion.limits.push_back(band.lower_limit);
            }
            break;
    }
    criterion.categories.push_back(Category::moon_does_not_set);
    criterion.categories.push_back(Category::no_sunset);
    return criterion;
}

MapLegendEntry category_entry(Category category) {
    switch (category) {
        case Category::no_suite_number:
            return {"no number", "", "the suite's formulae find no sunset or moonset here", kNoSuiteNumberFill, true};
        case Category::moon_does_not_set:
            return {std::string(map_sky_words(MapSky::moon_does_not_set)), "",
                    "no moonset within 12 hours of sunset: the moon stays up or down", kNoMoonsetFill, true};
        case Category::no_sunset:
            return {std::string(map_sky_words(MapSky::no_sunset)), "", "the sun stays up or stays down all evening",
                    kNoSunsetFill, true};
    }
    return {};
}

// The category of a point, if it has one under this criterion.
bool category_of(const MapPoint& point, MapCriterion which, Category& category) {
    if (point.sky == MapSky::no_sunset) {
        category = Category::no_sunset;
        return true;
    }
    if (point.sky == MapSky::moon_does_not_set) {
        category = Category::moon_does_not_set;
        return true;
    }
    if (which == MapCriterion::suite && !point.suite_found) {
        category = Category::no_suite_number;
        return true;
    }
    return false;
}

// The value whose limits make the classes, at a point that has a class.
// A moon below the horizon or an evening before the new moon is the last
// class whatever its number: its value is put as far below the last limit
// as the limits span.
double class_value(const MapPoint& point, MapCriterion which, const Criterion& criterion) {
    const double lowest = criterion.limits.back();
    const double below_all = lowest - (criterion.limits.front() - lowest);
    switch (which) {
        case MapCriterion::yallop:
            return point.moon_below_horizon || point.before_conjunction ? std::min(point.q, below_all) : point.q;
        case MapCriterion::odeh:
            return point.moon_below_horizon || point.before_conjunction ? std::min(point.v, below_all) : point.v;
        case MapCriterion::suite: return point.suite_visibility_number;
        case MapCriterion::probability: return point.probability_eye;
    }
    return below_all;
}

std::size_t class_index(const MapPoint& point, MapCriterion which) {
    switch (which) {
        case MapCriterion::yallop:
            for (std::size_t i = 0; i < std::size(modern_sky::kYallopClasses); ++i)
                if (modern_sky::kYallopClasses[i].letter == point.q_class) return i;
            break;
        case MapCriterion::odeh:
            for (std::size_t i = 0; i < std::size(modern_sky::kOdehZones); ++i)
                if (modern_sky::kOdehZones[i].letter == point.v_zone) return i;
            break;
        case MapCriterion::suite:
            switch (point.suite_verdict) {
                case Verdict::visible: return 0;
                case Verdict::probably_visible: return 1;
                case Verdict::probably_not_visible: return 2;
                case Verdict::not_visible: return 3;
            }
            break;
        case MapCriterion::probability:
            for (std::size_t i = 0; i + 1 < std::size(kChanceBands); ++i)
                if (point.probability_eye > kChanceBands[i].lower_limit) return i;
            return std::size(kChanceBands) - 1;
    }
    return 0;
}

// The legend entry of a point: its category, or else its class.
std::size_t legend_index(const MapPoint& point, MapCriterion which, const Criterion& criterion) {
    Category category;
    if (!category_of(point, which, category)) return class_index(point, which);
    const auto at = std::find(criterion.categories.begin(), criterion.categories.end(), category);
    return criterion.classes.size() + static_cast<std::size_t>(at - criterion.categories.begin());
}

std::vector<MapLegendEntry> legend_of(const Criterion& criterion) {
    std::vector<MapLegendEntry> legend = criterion.classes;
    for (const Category category : criterion.categories) legend.push_back(category_entry(category));
    return legend;
}

// --- the picture's grid -------------------------------------------------------------

// The points the picture is drawn from: the map's grid and its east edge,
// row by row, with their places on the page.
struct PictureGrid {
    std::vector<double> xs, ys;
    std::vector<const MapPoint*> points;
    std::size_t columns() const { return xs.size(); }
    std::size_t rows() const { return ys.size(); }
};

PictureGrid picture_grid(const EveningMap& map) {
    PictureGrid grid;
    for (const double longitude : map.longitudes) grid.xs.push_back(x_of(longitude));
    grid.xs.push_back(x_of(180));
    for (const double latitude : map.latitudes) grid.ys.push_back(y_of(latitude));
    for (std::size_t row = 0; row < map.latitudes.size(); ++row) {
        for (std::size_t column = 0; column < map.longitudes.size(); ++column) grid.points.push_back(&map.at(row, column));
        grid.points.push_back(&map.east_edge[row]);
    }
    return grid;
}

// Every point's value that decides its class. A point with a category has
// none of its own: it takes the value of the nearest point that has one,
// so that the classes reach under the category drawn over them and no
// seam opens between the two.
std::vector<double> class_values(const PictureGrid& grid, MapCriterion which, const Criterion& criterion) {
    const std::size_t n = grid.points.size();
    std::vector<double> values(n, 0);
    std::vector<bool> known(n, false);
    std::deque<std::size_t> queue;
    for (std::size_t i = 0; i < n; ++i) {
        Category category;
        if (category_of(*grid.points[i], which, category)) continue;
        values[i] = class_value(*grid.points[i], which, criterion);
        known[i] = true;
        queue.push_back(i);
    }
    const std::size_t columns = grid.columns();
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop_front();
        const std::size_t row = i / columns, column = i % columns;
        const auto spread = [&](std::size_t j) {
            if (known[j]) return;
            known[j] = true;
            values[j] = values[i];
            queue.push_back(j);
        };
        if (column > 0) spread(i - 1);
        if (column + 1 < columns) spread(i + 1);
        if (row > 0) spread(i - columns);
        if (row + 1 < grid.rows()) spread(i + columns);
    }
    const double lowest = criterion.limits.back();
    for (std::size_t i = 0; i < n; ++i)
        if (!known[i]) values[i] = lowest - 1;  // nothing on the map has a class
    return values;
}

// --- writing ------------------------------------------------------------------------

// A ring as path data, relative after its first point, in tenths of a pixel
// so that the small steps add up to exactly the places rounded.
void append_ring(std::string& out, const Ring& ring) {
    bool first = true;
    long x = 0, y = 0;
    for (const RingPoint& p : ring) {
        const long px = std::lround(p.x * 10), py = std::lround(p.y * 10);
        if (first) {
            out += 'M' + number(px / 10.0) + ' ' + number(py / 10.0) + 'l';
            first = false;
        } else {
            if (px == x && py == y) continue;
            if (out.back() != 'l') out += ' ';
            out += number((px - x) / 10.0) + ' ' + number((py - y) / 10.0);
        }
        x = px;
        y = py;
    }
    out += 'z';
}

void append_region(std::string& out, const PictureGrid& grid, const std::vector<double>& values, double level,
                   std::string_view fill) {
    std::string data;
    for (const Ring& ring : region_rings(grid.xs, grid.ys, values, level)) {
        const Ring shown = simplified_ring(smoothed_ring(ring, kSmoothingRounds), kSimplifyPixels);
        if (shown.size() >= 3) append_ring(data, shown);
    }
    if (data.empty()) return;
    out += "<path fill=\"" + std::string(fill) + "\" fill-rule=\"evenodd\" d=\"" + data + "\"/>\n";
}

void append_text(std::string& out, double x, double y, double size, std::string_view text, std::string_view anchor,
                 bool halo) {
    const std::string place = "x=\"" + number(x) + "\" y=\"" + number(y) + "\" font-size=\"" + number(size) +
                              "\" text-anchor=\"" + std::string(anchor) + "\"";
    const std::string body = markup::escaped(text);
    if (halo) {
        out += "<text " + place +
               " fill=\"#fff\" stroke=\"#fff\" stroke-width=\"3\" stroke-linejoin=\"round\">" + body + "</text>";
    }
    out += "<text " + place + " fill=\"#000\">" + body + "</text>\n";
}

// The lines of the chance's band limits over its zones, under the
// categories: thin at 5 % and 95 %, thick at 50 %, where a sighting becomes
// more likely than not.
void append_chance_lines(std::string& out, const PictureGrid& grid, const Criterion& criterion) {
    const std::vector<double> values = class_values(grid, MapCriterion::probability, criterion);
    for (const double level : criterion.limits) {
        std::string data;
        for (const Ring& ring : region_rings(grid.xs, grid.ys, values, level)) {
            const Ring shown = simplified_ring(smoothed_ring(ring, kSmoothingRounds), kSimplifyPixels);
            if (shown.size() >= 3) append_ring(data, shown);
        }
        if (data.empty()) continue;
        const double width = level == kEvenChance ? kThickLine : kThinLine;
        out += "<path id=\"chance-line-" + fixed_text(level * 100, 0) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
               number(width) + "\" stroke-linejoin=\"round\" d=\"" + data + "\"/>\n";
    }
}

void append_zones(std::string& out, const PictureGrid& grid, MapCriterion which, const Criterion& criterion) {
    out += "<rect x=\"" + number(kMapLeft) + "\" y=\"" + number(kMapTop) + "\" width=\"" + number(kMapWidth) +
           "\" height=\"" + number(kMapHeight) + "\" fill=\"" + std::string(criterion.classes.back().fill) + "\"/>\n";
    const std::vector<double> values = class_values(grid, which, criterion);
    // The classes from the last but one up to the best, each over the ones below it.
    for (std::size_t i = criterion.limits.size(); i-- > 0;) {
        // Odeh's zones hold their limit itself; a contour cannot tell the two apart.
        append_region(out, grid, values, criterion.limits[i], criterion.classes[i].fill);
    }
    if (which == MapCriterion::probability) append_chance_lines(out, grid, criterion);
    // Each category over the classes, with the categories drawn after it
    // inside its area too, so that none leaves a seam at another.
    for (std::size_t c = 0; c < criterion.categories.size(); ++c) {
        std::vector<double> inside(grid.points.size(), 0);
        for (std::size_t i = 0; i < grid.points.size(); ++i) {
            Category category;
            if (!category_of(*grid.points[i], which, category)) continue;
            const auto at = std::find(criterion.categories.begin(), criterion.categories.end(), category);
            if (at - criterion.categories.begin() >= static_cast<long>(c)) inside[i] = 1;
        }
        append_region(out, grid, inside, 0.5, category_entry(criterion.categories[c]).fill);
    }
}

void append_land(std::string& out, const LandOutline& land) {
    std::string data;
    for (const Ring& ring : land.rings) {
        Ring page;
        page.reserve(ring.size());
        for (const RingPoint& p : ring) page.push_back({x_of(p.x), y_of(p.y)});
        append_ring(data, page);
    }
    out += "<path fill=\"#000\" fill-opacity=\"" + markup::coordinate(kLandShade, 2) +
           "\" stroke=\"#333\" stroke-width=\"0.6\" stroke-linejoin=\"round\" fill-rule=\"evenodd\" d=\"" + data +
           "\"/>\n";
}

void append_graticule(std::string& out) {
    std::string data;
    const auto line = [&](char along, double x, double y, double to) {
        data += 'M';
        data += number(x);
        data += ' ';
        data += number(y);
        data += along;
        data += number(to);
    };
    for (double lon = -180 + kGraticuleDegrees; lon < 180; lon += kGraticuleDegrees)
        line('V', x_of(lon), y_of(90), y_of(-90));
    for (double lat = -90 + kGraticuleDegrees; lat < 90; lat += kGraticuleDegrees)
        line('H', x_of(-180), y_of(lat), x_of(180));
    out += "<path fill=\"none\" stroke=\"#444\" stroke-opacity=\"0.45\" stroke-width=\"0.6\" d=\"" + data + "\"/>\n";
}

// "60°N", "0°", "150°W".
std::string degrees_text(double degrees, char positive, char negative) {
    const long whole = std::lround(std::fabs(degrees));
    std::string text = std::to_string(whole) + "\u00b0";
    if (whole != 0 && whole != 180) text += degrees > 0 ? positive : negative;
    return text;
}

void append_axes(std::string& out) {
    out += "<rect x=\"" + number(kMapLeft) + "\" y=\"" + number(kMapTop) + "\" width=\"" + number(kMapWidth) +
           "\" height=\"" + number(kMapHeight) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1\"/>\n";
    out += "<g font-family=\"sans-serif\" font-size=\"11\" fill=\"#000\">\n";
    for (double lat = -90 + kGraticuleDegrees; lat < 90; lat += kGraticuleDegrees)
        append_text(out, kMapLeft - 4, y_of(lat) + 4, 11, degrees_text(lat, 'N', 'S'), "end", false);
    for (double lon = -180; lon <= 180; lon += kGraticuleDegrees)
        append_text(out, x_of(lon), kMapTop + kMapHeight + 14, 11, degrees_text(lon, 'E', 'W'), "middle", false);
    out += "</g>\n";
}

// How far a point's zone runs from it along its row and its column: the
// count of points of the same legend entry on the nearer side, itself
// included.
struct Room {
    std::vector<int> across, down;
};

Room room_of(const std::vector<std::size_t>& entry, std::size_t columns, std::size_t rows) {
    const std::size_t n = entry.size();
    std::vector<int> before(n), after(n), above(n), below(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t column = i % columns, row = i / columns;
        before[i] = column > 0 && entry[i - 1] == entry[i] ? before[i - 1] + 1 : 1;
        above[i] = row > 0 && entry[i - columns] == entry[i] ? above[i - columns] + 1 : 1;
    }
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t column = i % columns, row = i / columns;
        after[i] = column + 1 < columns && entry[i + 1] == entry[i] ? after[i + 1] + 1 : 1;
        below[i] = row + 1 < rows && entry[i + columns] == entry[i] ? below[i + columns] + 1 : 1;
    }
    Room room{std::vector<int>(n), std::vector<int>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        room.across[i] = std::min(before[i], after[i]);
        room.down[i] = std::min(above[i], below[i]);
    }
    return room;
}

// The labels inside the zones: in each connected zone of one legend entry,
// at the point where the label can be largest, as large as the zone's room
// there allows (its half width along the row and down the column, counted
// to the zone's last point on each side).
void append_zone_labels(std::string& out, const PictureGrid& grid, MapCriterion which, const Criterion& criterion) {
    const std::size_t columns = grid.columns(), rows = grid.rows(), n = grid.points.size();
    std::vector<std::size_t> entry(n);
    for (std::size_t i = 0; i < n; ++i) entry[i] = legend_index(*grid.points[i], which, criterion);
    const std::vector<MapLegendEntry> legend = legend_of(criterion);
    const Room room = room_of(entry, columns, rows);
    const double step_pixels = std::min(grid.xs[1] - grid.xs[0], grid.ys[1] - grid.ys[0]);
    const auto label_size = [&](std::size_t i) {
        // To the zone's last point on the nearer side: its edge lies further
        // out, between that point and the next, however coarse the grid.
        const double across = (room.across[i] - 1) * step_pixels - kLabelMargin;
        const double down = (room.down[i] - 1) * step_pixels - kLabelMargin;
        const double characters = static_cast<double>(legend[entry[i]].label.size());
        return std::min({kLargestLabel, kLabelPerRoom * down, 2 * across / (kCharacterWidth * characters)});
    };
    // Of two places for a label of one size, the one deeper inside its zone.
    const auto depth = [&](std::size_t i) { return std::min(room.across[i], room.down[i]); };
    // Each connected zone once: the point of its largest label.
    struct ZoneLabel {
        std::size_t point;
        double size;
    };
    std::vector<ZoneLabel> labels;
    std::vector<bool> seen(n, false);
    out += "<g font-family=\"sans-serif\" font-weight=\"bold\">\n";
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start]) continue;
        std::size_t best = start;
        double best_size = label_size(start);
        std::deque<std::size_t> zone{start};
        seen[start] = true;
        while (!zone.empty()) {
            const std::size_t i = zone.front();
            zone.pop_front();
            const double size = label_size(i);
            if (size > best_size || (size == best_size && depth(i) > depth(best))) {
                best = i;
                best_size = size;
            }
            const std::size_t row = i / columns, column = i % columns;
            const auto join = [&](std::size_t j) {
                if (seen[j] || entry[j] != entry[start]) return;
                seen[j] = true;
                zone.push_back(j);
            };
            if (column > 0) join(i - 1);
            if (column + 1 < columns) join(i + 1);
            if (row > 0) join(i - columns);
            if (row + 1 < rows) join(i + columns);
        }
        if (best_size < kSmallestLabel) continue;
        labels.push_back({best, best_size});
    }
    // A category's words ("moon does not set") are no larger than the
    // smallest class letter on the map, nor than kLargestCategoryLabel: the
    // classes are what the map is read for, and a long label in a wide band
    // would outshout them.
    double category_label = kLargestCategoryLabel;
    for (const ZoneLabel& label : labels)
        if (entry[label.point] < criterion.classes.size()) category_label = std::min(category_label, label.size);
    for (const ZoneLabel& label : labels) {
        const bool category = entry[label.point] >= criterion.classes.size();
        const double size = category ? std::min(label.size, category_label) : label.size;
        const std::size_t row = label.point / columns, column = label.point % columns;
        append_text(out, grid.xs[column], grid.ys[row] + 0.35 * size, size, legend[entry[label.point]].label, "middle",
                    true);
    }
    out += "</g>\n";
}

void append_marks(std::string& out, const std::vector<MapMark>& marks) {
    out += "<g font-family=\"sans-serif\">\n";
    for (const MapMark& mark : marks) {
        const double x = x_of(mark.longitude), y = y_of(mark.latitude);
        // A ring, open in the middle, so the zone's colour shows at the place itself.
        out += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) +
               "\" r=\"5\" fill=\"none\" stroke=\"#fff\" stroke-width=\"3.2\"/><circle cx=\"" + number(x) +
               "\" cy=\"" + number(y) + "\" r=\"5\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.4\"/>\n";
        const bool east_half = mark.longitude > 150;  // names of places near the east edge go on their west
        append_text(out, east_half ? x - 8 : x + 8, y + 4, 12, mark.name, east_half ? "end" : "start", true);
    }
    out += "</g>\n";
}

void append_legend(std::string& out, const EveningMap& map, MapCriterion which, const Criterion& criterion) {
    out += "<g font-family=\"sans-serif\" font-size=\"13\">\n";
    const std::string heading = which == MapCriterion::yallop        ? "Yallop's classes"
                                : which == MapCriterion::odeh        ? "Odeh's zones"
                                : which == MapCriterion::probability ? "The chance of a naked-eye sighting"
                                                                     : "The suite's verdicts";
    append_text(out, kMapLeft, kLegendTop, 14, heading, "start", false);
    // Each swatch named for its entry ("legend-A", "legend-no-sunset"), so
    // that a reader of the file finds an entry's fill.
    const auto swatch = [&](double x, double y, const MapLegendEntry& entry, double width) {
        std::string id = "legend-" + entry.label;
        std::replace(id.begin(), id.end(), ' ', '-');
        out += "<rect id=\"" + markup::escaped(id) + "\" x=\"" + number(x) + "\" y=\"" + number(y - 13) +
               "\" width=\"" + number(width) + "\" height=\"" + number(kSwatchHeight) + "\" fill=\"" +
               std::string(entry.fill) + "\" stroke=\"#000\" stroke-width=\"0.6\"/>\n";
    };
    double y = kLegendTop + kLegendRow;
    // A class's swatch holds its label: wider for the chance's bands.
    std::size_t longest = 0;
    for (const MapLegendEntry& entry : criterion.classes) longest = std::max(longest, entry.label.size());
    const double class_swatch = std::max(kSwatchWidth, kLabelCharWidth * static_cast<double>(longest) + 8);
    for (const MapLegendEntry& entry : criterion.classes) {
        swatch(kMapLeft, y, entry, class_swatch);
        append_text(out, kMapLeft + class_swatch / 2, y + 1, 13, entry.label, "middle", true);
        append_text(out, kMapLeft + class_swatch + 10, y, 13, entry.limit, "start", false);
        append_text(out, kMapLeft + class_swatch + 130, y, 13, entry.meaning, "start", false);
        y += kLegendRow;
    }
    const double classes_end = y;
    append_text(out, kCategoryColumn, kLegendTop, 14, "Nothing to judge", "start", false);
    y = kLegendTop + kLegendRow;
    for (auto c = criterion.categories.rbegin(); c != criterion.categories.rend(); ++c) {
        const MapLegendEntry entry = category_entry(*c);
        swatch(kCategoryColumn, y, entry, kSwatchWidth);
        append_text(out, kCategoryColumn + kSwatchWidth + 10, y, 13, entry.label + ": " + entry.meaning, "start",
                    false);
        y += kLegendRow;
    }
    // The land's shade over the palest class, as the map shows it.
    MapLegendEntry land = criterion.classes.back();
    land.label = "land";
    swatch(kCategoryColumn, y, land, kSwatchWidth);
    out += "<rect x=\"" + number(kCategoryColumn) + "\" y=\"" + number(y - 13) + "\" width=\"" + number(kSwatchWidth) +
           "\" height=\"" + number(kSwatchHeight) + "\" fill=\"#000\" fill-opacity=\"" +
           markup::coordinate(kLandShade, 2) + "\"/>\n";
    append_text(out, kCategoryColumn + kSwatchWidth + 10, y, 13, "land: each zone's colour, shaded", "start", false);

    y = std::max(classes_end, y + kLegendRow) + 6;
    const CivilDay date = gregorian_day_of(map.day_number);
    const std::string step = trim_blanks(number_text(map.step));
    std::vector<std::string> notes = {
        "Each place is judged at its own sunset of " + std::to_string(date.day) + " " +
            month_and_year_text(date.year, date.month) +
            " on its own clock: its longitude's mean time to the whole hour (UT - 12 at 180\u00b0 W, UT + 12 at 180\u00b0 E).",
        "Grid of " + step + "\u00b0; the zones' edges are drawn between its points. " +
            (which == MapCriterion::suite
                 ? "The suite's limits 45, 48.3 and 52.4 were set for Jerusalem: elsewhere the verdict is only a guide."
             : which == MapCriterion::probability
                 ? "The physical model at the best minute from sunset to moonset, at sea level in clear air; thick line: 50 %. "
                   "Clouds, haze, town light and the observer's practice are not in it."
                 : "Best time Tb = sunset + 4/9 of the moon's lag; a moon below the horizon at Tb, or an evening before the new moon, is " +
                       criterion.classes.back().label + "."),
        "Land: Natural Earth 1:110m land polygons (public domain), via world-atlas 2.0.2.",
    };
    for (const std::string& note : notes) {
        append_text(out, kMapLeft, y, 12, note, "start", false);
        y += kNoteLine;
    }
    out += "</g>\n";
}

double page_height(const Criterion& criterion) {
    const std::size_t rows = std::max(criterion.classes.size(), criterion.categories.size() + 1);
    return kLegendTop + kLegendRow * static_cast<double>(rows + 1) + 6 + 3 * kNoteLine + 8;
}

}  // namespace



std::vector<MapLegendEntry> map_legend(MapCriterion which) { return legend_of(criterion_of(which)); }

std::size_t map_legend_index(const MapPoint& point, MapCriterion which) {
    return legend_index(point, which, criterion_of(which));
}

std::string_view criterion_name(MapCriterion which) {
    switch (which) {
        case MapCriterion::yallop: return "Yallop's q";
        case MapCriterion::odeh: return "Odeh's V";
        case MapCriterion::suite: return "the suite's visibility number";
        case MapCriterion::probability: return "the physical model's chance of a naked-eye sighting";
    }
    return "";
}

std::string evening_map_svg(const EveningMap& map, MapCriterion which, const std::vector<MapMark>& marks,
                            const LandOutline& land) {
    const Criterion criterion = criterion_of(which);
    const PictureGrid grid = picture_grid(map);
    const double height = page_height(criterion);
    const CivilDay date = gregorian_day_of(map.day_number);
    const std::string evening = std::to_string(date.day) + " " + month_and_year_text(date.year, date.month);
    const std::string title = "The new crescent on the evening of " + evening;
    const std::string subtitle = "New Moon " + utc_minute_text(map.conjunction.jd_ut) + ", lunation " +
                                 trim_blanks(number_text(map.suite_lunation)) + ". Zones of " +
                                 std::string(criterion_name(which)) + ", each place at its own sunset.";

    std::string out;
    out.reserve(400 * 1024);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The picture takes the window's (or the printed page's) width and
    // height and keeps its proportions inside them: a window smaller than
    // the picture shows all of it, smaller, and a printout is one page.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 " +
           number(kPageWidth) + " " + number(height) + "\">\n";
    out += "<title>" + markup::escaped(title + ": " + std::string(criterion_name(which))) + "</title>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    out += "<g font-family=\"sans-serif\">\n";
    append_text(out, kMapLeft, 30, 20, title, "start", false);
    append_text(out, kMapLeft, 54, 14, subtitle, "start", false);
    out += "</g>\n";
    out += "<defs>\n" + std::string(kCategoryPatterns) + "<clipPath id=\"map\"><rect x=\"" + number(kMapLeft) + "\" y=\"" + number(kMapTop) + "\" width=\"" +
           number(kMapWidth) + "\" height=\"" + number(kMapHeight) + "\"/></clipPath></defs>\n";
    out += "<g clip-path=\"url(#map)\">\n";
    append_zones(out, grid, which, criterion);
    append_land(out, land);
    append_graticule(out);
    append_zone_labels(out, grid, which, criterion);
    out += "</g>\n";
    append_axes(out);
    // Jerusalem is always marked; a mark at Jerusalem (by any gazetteer's
    // coordinates of the city) is that mark, not a second ring over it.
    std::vector<MapMark> shown = {{modern_sky::jerusalem_sky_site().latitude_degrees,
                                   modern_sky::jerusalem_sky_site().longitude_degrees, "Jerusalem"}};
    for (const MapMark& mark : marks)
        if (std::fabs(mark.latitude - shown[0].latitude) > kSamePlaceDegrees ||
            std::fabs(mark.longitude - shown[0].longitude) > kSamePlaceDegrees)
            shown.push_back(mark);
    append_marks(out, shown);
    append_legend(out, map, which, criterion);
    out += "</svg>\n";
    return out;
}

}  // namespace vorella
