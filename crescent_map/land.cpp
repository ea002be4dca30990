/*
 * Reads the land outline from a text file in which each line is one ring and blank lines and lines
 * starting with # are skipped. The reading is all or nothing: one malformed line rejects the whole
 * file, so a caller never gets part of the land.
 */
#include "land.h"

#include <charconv>
#include <fstream>

#include "installed_files.h"

namespace vorella {

namespace {

constexpr double kDegreesPerUnit = 0.01;
constexpr long kLargestUnits = 18000;  // 180 degrees

// One "lon,lat" pair from the text at `at`, which moves past it.
bool read_point(const std::string& line, std::size_t& at, RingPoint& point) {
    long lon = 0, lat = 0;
    const char* end = line.data() + line.size();
    auto [after_lon, lon_error] = std::from_chars(line.data() + at, end, lon);
    // The end is tested before the character is looked at, as a line may stop right after the
    // longitude.
    if (lon_error != std::errc() || after_lon == end || *after_lon != ',') return false;
    auto [after_lat, lat_error] = std::from_chars(after_lon + 1, end, lat);
    if (lat_error != std::errc() || (after_lat != end && *after_lat != ' ')) return false;
    // Latitude has half the range, 9000 units or 90 degrees.
    if (lon < -kLargestUnits || lon > kLargestUnits || lat < -kLargestUnits / 2 || lat > kLargestUnits / 2) return false;
    // The pair "3520,3178" becomes x 35.2, y 31.78.
    point = {static_cast<double>(lon) * kDegreesPerUnit, static_cast<double>(lat) * kDegreesPerUnit};
    // Moving past the blanks too lets trailing ones end the caller's loop instead of failing as
    // another point.
    at = static_cast<std::size_t>(after_lat - line.data());
    while (at < line.size() && line[at] == ' ') ++at;
    return true;
}

}  // namespace

std::optional<LandOutline> read_land_outline(const std::string& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    LandOutline land;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        Ring ring;
        for (std::size_t at = 0; at < line.size();) {
            RingPoint point;
            if (!read_point(line, at, point)) return std::nullopt;
            ring.push_back(point);
        }
        if (ring.size() < 3) return std::nullopt;
        land.rings.push_back(std::move(ring));
    }
    // getline stops alike at the end of the file and on a read error; bad() tells the error apart.
    if (file.bad() || land.rings.empty()) return std::nullopt;
    return land;
}

std::optional<LandOutline> installed_land_outline() {
    const std::optional<std::string> path = find_data_file(kLandFileName);
    if (!path) return std::nullopt;
    return read_land_outline(*path);
}

}  // namespace vorella
