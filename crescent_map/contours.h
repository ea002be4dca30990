// The outline of a region of a grid: where a field exceeds a level.
//
// region_rings
//   Given:   xs       the columns' coordinates, increasing, at least two
//            ys       the rows' coordinates, in order (either way), at least two
//            values   one value per row and column, row by row:
//                     values[row * xs.size() + column]
//            level    the region is where the value exceeds it
//   Returns: closed rings of points (x, y) that bound the region, by
//            marching squares: each crossing of the level on a cell's side is
//            placed by linear interpolation between its two corners, and a
//            cell whose opposite corners lie on either side (a saddle) joins
//            them as the mean of its corners says. Beyond the grid the field
//            is taken as lying below the level, so every ring closes: a
//            region that reaches an edge is bounded half a cell beyond it,
//            and a picture clips it there. A hole is a ring of its own: fill
//            the rings with the even-odd rule.
//
// smoothed_ring
//   Given:   a closed ring, the number of rounds
//   Returns: the ring with its corners cut, Chaikin's way: each round
//            replaces every side by the points a quarter and three quarters
//            along it, so the ring tends to a smooth curve inside the old one.
//
// simplified_ring
//   Given:   a closed ring, a tolerance (the ring's units)
//   Returns: the ring with the points left out that lie within the
//            tolerance of the line between their neighbours kept
//            (Douglas-Peucker), so a picture holds no more points than it
//            shows.
#pragma once

#include <vector>

namespace vorella {

struct RingPoint {
    double x = 0;
    double y = 0;
};
using Ring = std::vector<RingPoint>;

std::vector<Ring> region_rings(const std::vector<double>& xs, const std::vector<double>& ys,
                               const std::vector<double>& values, double level);

Ring smoothed_ring(const Ring& ring, int rounds);

Ring simplified_ring(const Ring& ring, double tolerance);

}  // namespace vorella
