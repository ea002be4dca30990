#!/usr/bin/env python3
"""Converts Natural Earth's 1:110m land polygons from world-atlas's TopoJSON
into the outline file the crescent maps draw (land-110m.txt).

Run once, by hand, when the outlines are to be taken again:

    cd "$(mktemp -d)" && npm pack world-atlas@2.0.2 && tar xzf world-atlas-2.0.2.tgz
    python3 /path/to/data/convert_land.py package/land-110m.json /path/to/data/land-110m.txt

The input's SHA-256 is checked, so the file kept in the repository is known
to come from world-atlas 2.0.2. The output holds one ring a line: the ring's
points as "longitude,latitude" in whole hundredths of a degree (east and
north positive), separated by blanks, the last point not repeating the
first. A polygon's holes are rings of their own; drawn with the even-odd
rule, the rings give the land. Lines starting with '#' are comments.
"""
import hashlib
import json
import sys

WORLD_ATLAS_LAND_110M_SHA256 = "ead5f68119c49a9250902e7da303bcb209341bbb8fefe7369a439b48b704658a"

HEADER = """\
# Land of the world: Natural Earth 1:110m land polygons (public domain,
# naturalearthdata.com), as world-atlas 2.0.2 ships them (land-110m.json),
# converted by data/convert_land.py. One ring a line, points as
# longitude,latitude in hundredths of a degree; draw with the even-odd rule.
"""


def decoded_arcs(topology):
    """The arcs as lists of (longitude, latitude): delta-decoded and
    de-quantized by the topology's transform."""
    scale_x, scale_y = topology["transform"]["scale"]
    shift_x, shift_y = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * scale_x + shift_x, y * scale_y + shift_y))
        arcs.append(points)
    return arcs


def ring_points(ring, arcs):
    """A ring's points from its arc indices; ~i is arc i reversed. Each
    arc after the first begins where the one before it ended."""
    points = []
    for index in ring:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        points.extend(arc if not points else arc[1:])
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def seams(points):
    """The indices i where the ring crosses the antimeridian from point i
    to the next: a step of more than 180 degrees of longitude."""
    return [i for i in range(len(points)) if abs(points[(i + 1) % len(points)][0] - points[i][0]) > 180]


def closed_round_pole(points, i):
    """A ring that goes once round the world (Antarctica's: its coast from
    -180 to 180, then back across the map), crossing the antimeridian after
    point i, closed through the pole instead: on a flat map its edge runs
    down the map's side, along the pole's line and up the other side, so
    that the land beyond its southmost coast is filled too."""
    (lon_a, lat_a), (lon_b, lat_b) = points[i], points[(i + 1) % len(points)]
    side = 180.0 if lon_a > 0 else -180.0
    lon_b_unwrapped = lon_b + 2 * side  # the next point, carried across the seam
    fraction = (side - lon_a) / (lon_b_unwrapped - lon_a)
    lat_seam = lat_a + (lat_b - lat_a) * fraction
    pole = -90.0 if sum(lat for _, lat in points) < 0 else 90.0
    return points[: i + 1] + [(side, lat_seam), (side, pole), (-side, pole), (-side, lat_seam)] + points[i + 1 :]


def clipped(points, keep):
    """The ring clipped to the half of the plane where keep(lon) holds, the
    clipping line being a meridian (Sutherland and Hodgman)."""
    out = []
    for k, p in enumerate(points):
        q = points[(k + 1) % len(points)]
        if keep(p[0]):
            out.append(p)
        if keep(p[0]) != keep(q[0]):
            line = 180.0 if max(p[0], q[0]) > 180 else -180.0
            t = (line - p[0]) / (q[0] - p[0])
            out.append((line, p[1] + t * (q[1] - p[1])))
    return out


def flat_rings(points):
    """A ring of the sphere as rings of the flat map from -180 to 180. A ring
    that crosses the antimeridian twice (an island on the date line) is
    carried round to one side and cut there in two, each part on its own
    side of the map; one that crosses once goes round a pole."""
    crossings = seams(points)
    if not crossings:
        return [points]
    if len(crossings) == 1:
        return [closed_round_pole(points, crossings[0])]
    unwrapped = [points[0]]
    offset = 0.0
    for (lon_a, _), (lon_b, lat_b) in zip(points, points[1:]):
        if lon_b - lon_a > 180:
            offset -= 360
        elif lon_b - lon_a < -180:
            offset += 360
        unwrapped.append((lon_b + offset, lat_b))
    if max(lon for lon, _ in unwrapped) > 180:
        inside = clipped(unwrapped, lambda lon: lon <= 180)
        beyond = [(lon - 360, lat) for lon, lat in clipped(unwrapped, lambda lon: lon >= 180)]
    else:
        inside = clipped(unwrapped, lambda lon: lon >= -180)
        beyond = [(lon + 360, lat) for lon, lat in clipped(unwrapped, lambda lon: lon <= -180)]
    return [ring for ring in (inside, beyond) if len(ring) >= 3]


def hundredths(value):
    return int(round(value * 100))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: convert_land.py land-110m.json land-110m.txt")
    data = open(sys.argv[1], "rb").read()
    digest = hashlib.sha256(data).hexdigest()
    if digest != WORLD_ATLAS_LAND_110M_SHA256:
        sys.exit(f"convert_land.py: {sys.argv[1]} is not world-atlas 2.0.2's land-110m.json (SHA-256 {digest})")
    topology = json.loads(data)
    arcs = decoded_arcs(topology)
    lines = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for ring in polygon:
                for flat in flat_rings(ring_points(ring, arcs)):
                    points = []
                    for lon, lat in flat:
                        point = (hundredths(lon), hundredths(lat))
                        if not points or points[-1] != point:  # rounding can join neighbours
                            points.append(point)
                    if len(points) >= 3:
                        lines.append(" ".join(f"{lon},{lat}" for lon, lat in points))
    with open(sys.argv[2], "w", encoding="ascii") as out:
        out.write(HEADER)
        for line in lines:
            out.write(line + "\n")


if __name__ == "__main__":
    main()
