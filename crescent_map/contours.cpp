#include "contours.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace vorella {

namespace {

// The grid with a border of one row and column all round, below the level:
// a value beside a border point that lies above the level is mirrored in
// it, so the crossing falls half way out.
struct PaddedGrid {
    std::vector<double> xs, ys, values;
    std::size_t columns = 0, rows = 0;
    double value(std::size_t column, std::size_t row) const { return values[row * columns + column]; }
};

std::vector<double> padded_lines(const std::vector<double>& lines) {
    std::vector<double> padded;
    padded.reserve(lines.size() + 2);
    padded.push_back(lines[0] - (lines[1] - lines[0]));
    padded.insert(padded.end(), lines.begin(), lines.end());
    const std::size_t n = lines.size();
    padded.push_back(lines[n - 1] + (lines[n - 1] - lines[n - 2]));
    return padded;
}

PaddedGrid padded_grid(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<double>& values,
                       double level) {
    PaddedGrid grid;
    grid.xs = padded_lines(xs);
    grid.ys = padded_lines(ys);
    grid.columns = xs.size() + 2;
    grid.rows = ys.size() + 2;
    grid.values.assign(grid.columns * grid.rows, level - 1);
    for (std::size_t row = 0; row < ys.size(); ++row)
        for (std::size_t column = 0; column < xs.size(); ++column)
            grid.values[(row + 1) * grid.columns + column + 1] = values[row * xs.size() + column];
    const auto mirror = [&](std::size_t border, std::size_t inner) {
        const double v = grid.values[inner];
        if (v > level) grid.values[border] = 2 * level - v;
    };
    for (std::size_t column = 1; column + 1 < grid.columns; ++column) {
        mirror(column, grid.columns + column);
        mirror((grid.rows - 1) * grid.columns + column, (grid.rows - 2) * grid.columns + column);
    }
    for (std::size_t row = 1; row + 1 < grid.rows; ++row) {
        mirror(row * grid.columns, row * grid.columns + 1);
        mirror(row * grid.columns + grid.columns - 1, row * grid.columns + grid.columns - 2);
    }
    return grid;
}

// A crossing on a cell's side, named by the side: the lower-left corner's
// column and row, and whether the side runs along the row (to the next
// column) or along the column (to the next row).
using SideKey = std::uint64_t;
SideKey side_key(std::size_t column, std::size_t row, bool along_row) {
    return (static_cast<SideKey>(row) << 33) | (static_cast<SideKey>(column) << 1) | (along_row ? 1 : 0);
}

struct Segment {
    SideKey from, to;
};

}  // namespace

std::vector<Ring> region_rings(const std::vector<double>& xs, const std::vector<double>& ys,
                               const std::vector<double>& values, double level) {
    const PaddedGrid grid = padded_grid(xs, ys, values, level);
    std::unordered_map<SideKey, RingPoint> crossings;
    std::unordered_map<SideKey, SideKey> next;  // each segment from one crossing to the next, region on one side

    const auto crossing = [&](std::size_t c0, std::size_t r0, std::size_t c1, std::size_t r1) {
        const bool along_row = r0 == r1;
        const SideKey key = side_key(std::min(c0, c1), std::min(r0, r1), along_row);
        if (!crossings.count(key)) {
            const double v0 = grid.value(c0, r0), v1 = grid.value(c1, r1);
            const double t = (level - v0) / (v1 - v0);
            crossings[key] = {grid.xs[c0] + t * (grid.xs[c1] - grid.xs[c0]), grid.ys[r0] + t * (grid.ys[r1] - grid.ys[r0])};
        }
        return key;
    };

    for (std::size_t row = 0; row + 1 < grid.rows; ++row) {
        for (std::size_t column = 0; column + 1 < grid.columns; ++column) {
            // Corners counter-clockwise in index space: (c,r), (c+1,r), (c+1,r+1), (c,r+1).
            const std::size_t cc[4] = {column, column + 1, column + 1, column};
            const std::size_t rr[4] = {row, row, row + 1, row + 1};
            bool inside[4];
            int count = 0;
            for (int k = 0; k < 4; ++k) count += (inside[k] = grid.value(cc[k], rr[k]) > level) ? 1 : 0;
            if (count == 0 || count == 4) continue;
            // The crossing on side k, from corner k to corner k+1.
            const auto side = [&](int k) { return crossing(cc[k], rr[k], cc[(k + 1) % 4], rr[(k + 1) % 4]); };
            // Walking the cell's sides in order, a segment runs from the side
            // where the region is entered to the side where it is left, so the
            // region always lies on the same hand of the segment.
            const auto add = [&](int enter, int leave) { next[side(enter)] = side(leave); };
            const bool saddle = count == 2 && inside[0] == inside[2];
            if (!saddle) {
                for (int k = 0; k < 4; ++k)
                    if (!inside[k] && inside[(k + 1) % 4])
                        for (int m = 1; m < 4; ++m)
                            if (inside[(k + m) % 4] && !inside[(k + m + 1) % 4]) {
                                add(k, (k + m) % 4);
                                break;
                            }
                continue;
            }
            double mean = 0;
            for (int k = 0; k < 4; ++k) mean += grid.value(cc[k], rr[k]);
            const bool centre_inside = mean / 4 > level;
            for (int k = 0; k < 4; ++k) {
                if (inside[k] || !inside[(k + 1) % 4]) continue;
                // Entering at side k into corner k+1: a centre inside joins it
                // to the opposite inside corner, leaving after it; otherwise
                // the region leaves at once, on the next side.
                add(k, centre_inside ? (k + 3) % 4 : (k + 1) % 4);
            }
        }
    }

    std::vector<Ring> rings;
    while (!next.empty()) {
        const SideKey start = next.begin()->first;
        Ring ring;
        SideKey at = start;
        for (;;) {
            ring.push_back(crossings[at]);
            const auto found = next.find(at);
            if (found == next.end()) break;
            const SideKey to = found->second;
            next.erase(found);
            if (to == start) break;
            at = to;
        }
        if (ring.size() >= 3) rings.push_back(std::move(ring));
    }
    return rings;
}

Ring smoothed_ring(const Ring& ring, int rounds) {
    Ring current = ring;
    for (int round = 0; round < rounds && current.size() >= 3; ++round) {
        Ring cut;
        cut.reserve(current.size() * 2);
        for (std::size_t i = 0; i < current.size(); ++i) {
            const RingPoint& a = current[i];
            const RingPoint& b = current[(i + 1) % current.size()];
            cut.push_back({0.75 * a.x + 0.25 * b.x, 0.75 * a.y + 0.25 * b.y});
            cut.push_back({0.25 * a.x + 0.75 * b.x, 0.25 * a.y + 0.75 * b.y});
        }
        current = std::move(cut);
    }
    return current;
}

namespace {

double distance_to_line(const RingPoint& p, const RingPoint& a, const RingPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
    return std::fabs(dx * (a.y - p.y) - dy * (a.x - p.x)) / length;
}

void keep_between(const Ring& ring, std::size_t first, std::size_t last, double tolerance, std::vector<bool>& keep) {
    if (last <= first + 1) return;
    double farthest = -1;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = distance_to_line(ring[i], ring[first], ring[last]);
        if (d > farthest) {
            farthest = d;
            index = i;
        }
    }
    if (farthest <= tolerance) return;
    keep[index] = true;
    keep_between(ring, first, index, tolerance, keep);
    keep_between(ring, index, last, tolerance, keep);
}

}  // namespace

Ring simplified_ring(const Ring& ring, double tolerance) {
    if (ring.size() < 4) return ring;
    // The ring split at its first point and the point farthest from it,
    // each half simplified on its own.
    std::size_t far = 0;
    double farthest = -1;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
        if (d > farthest) {
            farthest = d;
            far = i;
        }
    }
    Ring closed = ring;
    closed.push_back(ring[0]);
    std::vector<bool> keep(closed.size(), false);
    keep[0] = keep[far] = keep[closed.size() - 1] = true;
    keep_between(closed, 0, far, tolerance, keep);
    keep_between(closed, far, closed.size() - 1, tolerance, keep);
    Ring simplified;
    for (std::size_t i = 0; i + 1 < closed.size(); ++i)
        if (keep[i]) simplified.push_back(closed[i]);
    return simplified;
}

}  // namespace vorella
