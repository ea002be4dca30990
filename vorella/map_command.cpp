// vorella map DATE [--step S] [--criterion C] [--mark LAT,LON[,NAME] | NAME] [-o FILE]:
// the crescent of one evening at every place on earth, as a grid of values
// (text, csv, json) or as a picture (svg).
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>

#include "clock_texts.h"
#include "command.h"
#include "evening_map.h"
#include "evening_texts.h"
#include "file_output.h"
#include "json_stream.h"
#include "land.h"
#include "map_picture.h"
#include "markup/markup.h"
#include "place.h"
#include "place_options.h"
#include "utf8.h"

namespace vorella {

namespace {

// The grid's keys, in order; the text table's column widths beside them.
struct GridColumn {
    std::string_view key;
    // Counts the blanks that separate a column from the next; 0 means no padding, which suits the
    // last column.
    std::size_t width;
};
constexpr GridColumn kGridColumns[] = {
    {"lat", 8},   {"lon", 9},      {"sky", 18},    {"sunset", 22}, {"moonset", 22},           {"q", 9},
    {"q_class", 8}, {"v", 9},      {"v_zone", 7},  {"visibility_number", 18}, {"verdict", 18},
    {"probability_eye", 16}, {"probability_binoculars", 0},
};
constexpr std::size_t kGridKeys = std::size(kGridColumns);
// The last two keys, the physical model's chance, are written only for a
// map that holds it (--criterion probability).
constexpr std::size_t kChanceKeys = 2;

std::size_t keys_written(const EveningMap& map) { return map.with_chance() ? kGridKeys : kGridKeys - kChanceKeys; }
// Grid lines fall on quarter degrees at the finest step: two decimals say them.
constexpr int kPlaceDecimals = 2;

// A grid line's degrees as short as they are exact: 90, -179.75.
Value place_value(double degrees) { return {Value::Kind::number, markup::coordinate(degrees, kPlaceDecimals), 0}; }

// One grid point's values, with the decimals and nulls of vorella crescent.
std::array<Value, kGridKeys> grid_values(const MapPoint& point) {
    const bool judged = point.has_sunset;
    const bool chance = point.chance_judged;
    return {
        place_value(point.latitude),
        place_value(point.longitude),
        text_value(std::string(map_sky_words(point.sky))),
        judged ? text_value(iso_utc_text(point.sunset_jd_ut)) : null_value(),
        judged && point.has_moonset ? text_value(iso_utc_text(point.moonset_jd_ut)) : null_value(),
        judged ? number_value(point.q, 4) : null_value(),
        judged ? text_value(std::string(1, point.q_class)) : null_value(),
        judged ? number_value(point.v, 3) : null_value(),
        judged ? text_value(std::string(1, point.v_zone)) : null_value(),
        point.suite_found ? number_value(point.suite_visibility_number, 4) : null_value(),
        point.suite_found ? text_value(std::string(verdict_whole_words(point.suite_verdict))) : null_value(),
        judged ? number_value(chance ? point.probability_eye : 0, 3) : null_value(),
        judged ? number_value(chance ? point.probability_binoculars : 0, 3) : null_value(),
    };
}

// Pads on the right: "lat" in a width of 8 gets five blanks. Text as long as the width or longer
// is written whole, never cut, and then gets no blank after it.
void append_padded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (width > text.size()) out.append(width - text.size(), ' ');
}

void append_grid_row(std::string& out, Format format, const std::array<Value, kGridKeys>& values, std::size_t keys,
                     bool first) {
    switch (format) {
        case Format::csv:
            for (std::size_t k = 0; k < keys; ++k) {
                if (k > 0) out += ',';
                if (values[k].kind != Value::Kind::null) out += csv_field(values[k].text);
            }
            out += "\r\n";
            return;
        case Format::json: {
            out += first ? "\n" : ",\n";
            JsonStream json(out);
            json.begin_object();
            for (std::size_t k = 0; k < keys; ++k) {
                json.key(kGridColumns[k].key);
                switch (values[k].kind) {
                    case Value::Kind::number: json.fixed_number(values[k].text); break;
                    case Value::Kind::text: json.text(values[k].text); break;
                    default: json.null(); break;
                }
            }
            json.end_object();
            return;
        }
        default: {
            const std::size_t start = out.size();
            for (std::size_t k = 0; k < keys; ++k)
                append_padded(out, values[k].kind == Value::Kind::null ? "-" : values[k].text, kGridColumns[k].width);
            while (out.size() > start && out.back() == ' ') out.pop_back();
            out += '\n';
        }
    }
}

// What a table writes before its first row: the header of text and csv,
// the opening of the JSON array.
std::string grid_head(Format format, std::size_t keys) {
    if (format == Format::json) return "[";
    std::string header;
    for (std::size_t k = 0; k < keys; ++k) {
        if (format == Format::csv && k > 0) header += ',';
        append_padded(header, kGridColumns[k].key, format == Format::text ? kGridColumns[k].width : 0);
    }
    while (!header.empty() && header.back() == ' ') header.pop_back();
    return header + (format == Format::csv ? "\r\n" : "\n");
}

// The grid as a table (text, csv or json), row by row from the north-west:
// each row laid out on a worker as it is computed and written as soon as
// it is due, so the grid is never held whole, on standard output or in
// the file (whole or not at all).
void write_grid(const CommandLine& line, const EveningMap& frame, Format format, unsigned threads,
                const std::string& output) {
    const std::size_t keys = keys_written(frame);
    CommandOutput out(line, output);
    out.write(grid_head(format, keys));
    lay_out_evening_map_rows(
        frame, threads,
        [format, keys](std::size_t row, const std::vector<MapPoint>& points, std::string& text) {
            for (std::size_t column = 0; column < points.size(); ++column)
                append_grid_row(text, format, grid_values(points[column]), keys, row == 0 && column == 0);
        },
        [&out](std::size_t, std::string_view text) { out.write(text); });
    if (format == Format::json) out.write("\n]\n");
    out.finish();
}

// Relies on add_options having created the "step" entry, since at() throws for a missing key. An
// empty text means the option was not given; both limits are themselves allowed.
double step_of(const CommandLine& line) {
    const std::string& text = line.options.at("step");
    if (text.empty()) return kDefaultMapStep;
    const std::optional<double> step = decimal_value(text);
    if (!step || *step < kLeastMapStep || *step > kMostMapStep)
        throw UsageError{"--step '" + text + "' is not a number of degrees from 0.25 to 10"};
    return *step;
}

MapCriterion criterion_of(const CommandLine& line) {
    const std::string& text = line.options.at("criterion");
    if (text.empty() || text == "yallop") return MapCriterion::yallop;
    if (text == "odeh") return MapCriterion::odeh;
    if (text == "suite") return MapCriterion::suite;
    if (text == "probability") return MapCriterion::probability;
    throw UsageError{"--criterion '" + text + "' is not one of yallop, odeh, suite, probability"};
}

// LAT,LON[,NAME]: the name is the rest after the second comma, cut to a
// heading's length; without one the mark is named by its coordinates.
// A text that does not begin with a number is a place by name, as --place
// takes one ("London", "Mecca, US").
MapMark mark_of(const std::string& text) {
    const std::string what = "--mark '" + text + "' is not LAT,LON[,NAME] with LAT -90 to 90 and LON -180 to 180";
    const std::size_t first = text.find(',');
    if (first == std::string::npos || !decimal_value(text.substr(0, first))) {
        if (decimal_value(text)) throw UsageError{what};
        const NamedPlace place = named_place_of(text, "--mark");
        return {place.latitude_degrees, place.longitude_degrees, place.name};
    }
    const std::size_t second = text.find(',', first + 1);
    const std::optional<double> latitude = decimal_value(text.substr(0, first));
    const std::optional<double> longitude =
        decimal_value(text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
    if (!latitude || !longitude || *latitude < kLowestLatitude || *latitude > kHighestLatitude ||
        *longitude < kWestmostLongitude || *longitude > kEastmostLongitude)
        throw UsageError{what};
    MapMark mark{*latitude, *longitude, second == std::string::npos ? "" : text.substr(second + 1)};
    mark.name = std::string(utf8_prefix(mark.name, kPlaceNameLength));  // characters, never one cut
    if (mark.name.empty()) mark.name = coordinates_text(make_place(mark.latitude, mark.longitude, fixed_zone(0), ""));
    return mark;
}

void add_options(CLI::App& command, CommandLine& line) {
    command.add_option("--step", line.options["step"], "the grid's spacing in degrees, 0.25 to 10 (default 1)");
    command.add_option("--criterion", line.options["criterion"],
                       "what the picture's zones show: yallop (default), odeh,\n"
                       "suite or probability (the physical model's chance by eye)");
    add_air_options(command, line);
    command.add_option("--mark", line.repeated_options["mark"],
                       "LAT,LON[,NAME], or a NAME as --place takes it: a place\n"
                       "marked on the picture besides Jerusalem, may be repeated")
        ->allow_extra_args(false);  // one value each time, so that DATE after it stays DATE
    command.add_option("-o,--output", line.options["output"],
                       "the file written, whole or not at all, instead of standard output (-)");
}

int run(const CommandLine& line) {
    if (line.positionals.size() != 1) throw UsageError{"give one DATE (YEAR-MONTH-DAY)"};
    const DateAsked date = modern_date_of(line.positionals[0]);
    const double step = step_of(line);
    const MapCriterion criterion = criterion_of(line);
    std::vector<MapMark> marks;
    for (const std::string& text : line.repeated_options.at("mark")) marks.push_back(mark_of(text));
    const std::string& output = line.options.at("output");
    // A page shows the picture.
    const Format format = line.format == Format::html ? Format::svg : output_format(line, output);

    std::optional<LandOutline> land;
    if (format == Format::svg) {
        land = installed_land_outline();
        if (!land) throw NoAnswer{std::string("the land outlines (") + kLandFileName + ") are not installed with vorella"};
    }
    // The physical model's chance is computed only for its own criterion.
    const std::optional<crescent_sighting::SightingConditions> chance =
        criterion == MapCriterion::probability ? std::optional(air_of(line)) : std::nullopt;
    if (format == Format::svg || format == Format::none) {
        // The picture needs the whole grid; none computes it and writes nothing.
        const EveningMap map = compute_evening_map(date.day_number, step, line.jobs, chance);
        if (format == Format::svg) write_output(line, output, evening_map_svg(map, criterion, marks, *land));
        return 0;
    }
    write_grid(line, evening_map_frame(date.day_number, step, chance), format, line.jobs, output);
    return 0;
}

}  // namespace

extern const Command kMapCommand = {
    .name = "map",
    .summary = "the crescent of one evening at every place on earth: a grid, or its picture",
    .positionals_help = "DATE [--step S] [--criterion C] [--mark M] [-o FILE]",
    .details =
        "The evening of DATE (YEAR-MONTH-DAY, Gregorian, years -1999 to 3000) at\n"
        "every place of a grid of --step degrees: latitudes from 90 down to -90,\n"
        "longitudes from -180 up to below 180. Each place is judged at its own\n"
        "sunset of that date on its own clock, its longitude's mean time to the\n"
        "whole hour (UT + round(lon / 15)), for the new moon nearest to DATE's\n"
        "12:00 UT: each value is the one 'vorella crescent DATE --lat LAT --lon LON\n"
        "--zone' with that hour gives for that evening. Places where the sun or the\n"
        "moon does not set that evening are their own category, never a class.\n"
        "\n"
        "Keys (csv, json; columns of text): lat, lon, sky (\"sun and moon set\",\n"
        "\"no sunset\" or \"moon does not set\" that evening), sunset, moonset\n"
        "(UTC), q, q_class, v, v_zone (the modern criteria), visibility_number,\n"
        "verdict (the suite's own test at the place, in whole words as crescent\n"
        "writes it); null (csv: empty, text: -) where there is no value: no sunset\n"
        "(then no moonset and no q or v), no moonset, or the suite's formulae give\n"
        "no number. With --criterion probability two keys more: probability_eye\n"
        "and probability_binoculars, the physical model's chance of a sighting at\n"
        "the place's best minute (as 'vorella crescent' gives it, the place at sea\n"
        "level; --humidity, --temperature and --extinction set the air), 0 where\n"
        "no crescent stands above the horizon after sunset.\n"
        "\n"
        "svg (the default when -o FILE ends in .svg): the picture of the world with\n"
        "the zones of --criterion, the land, a graticule, Jerusalem and each --mark\n"
        "marked, and the legend; one self-contained file of about 60 KB. -o FILE\n"
        "writes FILE whole or not at all (through a new file beside it, renamed\n"
        "over it).\n"
        "\n"
        "Examples:\n"
        "  vorella map 2024-04-09 -o crescent.svg\n"
        "  vorella map 2024-04-09 --criterion odeh --mark 51.5,-0.13,London -o odeh.svg\n"
        "  vorella map 2024-04-09 --mark Tokyo --mark 'new york' -o marked.svg\n"
        "  vorella map 2024-04-09 --step 5 --format csv\n"
        "  vorella map 2024-04-09 --criterion probability -o chance.svg\n",
    .over_places = true,
    .svg = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
