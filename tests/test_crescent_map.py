"""vorella map as a person sees it and as a script reads it.

Run by ctest:  test_crescent_map.py BIN_DIR GROUP
GROUP is "grid" (the grid's values against vorella crescent at the same
places, clocks and evening) or "picture" (the SVG rendered by Debian's
headless Chromium into a PNG whose pixels are read back: the zone at
Jerusalem has the colour of the class vorella crescent gives there, the
open Pacific shows the sea and the Sahara the land). Exits 77 (skipped)
when Chromium is not installed.
"""
import json
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

BIN = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
GROUP = sys.argv[2] if len(sys.argv) > 2 else "grid"
SKIP = 77
CHROMIUM = "/usr/bin/chromium-headless-shell"
SVG = "{http://www.w3.org/2000/svg}"

JERUSALEM = (31.78, 35.244)
PACIFIC = (-10.0, -125.0)
SAHARA = (23.0, 10.0)
LAND_SHADE = 0.16  # the part of black laid over the zones on land


def vorella(*arguments):
    result = subprocess.run([os.path.join(BIN, "vorella"), *arguments], capture_output=True, check=True)
    return result.stdout.decode()


def zone_of(longitude):
    """The map's clock of a longitude: its mean time to the whole hour."""
    hours = int(math.floor(abs(longitude) / 15 + 0.5))
    return "%+03d:00" % (hours if longitude >= 0 else -hours)


def crescent_evening(date, latitude, longitude, *zone):
    evenings = json.loads(vorella("crescent", date, "--lat", str(latitude), "--lon", str(longitude), *zone,
                                  "--format", "json"))
    return next(e for e in evenings if e["date"] == date)


class Grid(unittest.TestCase):
    KEYS = ["sunset", "moonset", "q", "q_class", "v", "v_zone", "visibility_number", "verdict"]

    def test_every_value_is_vorella_crescents_at_that_place_and_clock(self):
        # The evening after the 6 June 2024 new moon, near midsummer: the far
        # north has no sunset, the far south no moonset.
        date = "2024-06-07"
        grid = json.loads(vorella("map", date, "--step", "7.5", "--format", "json"))
        self.assertEqual(len(grid), 25 * 48)
        self.assertEqual(list(grid[0]), ["lat", "lon", "sky", *self.KEYS])
        self.assertEqual((grid[0]["lat"], grid[0]["lon"], grid[-1]["lat"], grid[-1]["lon"]), (90, -180, -90, 172.5))
        no_sunset = [p for p in grid if p["sunset"] is None]
        no_moonset = [p for p in grid if p["sunset"] is not None and p["moonset"] is None]
        judged = [p for p in grid if p["moonset"] is not None]
        self.assertTrue(no_sunset and no_moonset and judged)
        # The sky column names each kind of place in words.
        for places, sky in ((no_sunset, "no sunset"), (no_moonset, "moon does not set"), (judged, "sun and moon set")):
            self.assertEqual({p["sky"] for p in places}, {sky})
        for p in no_sunset:
            self.assertEqual([p[k] for k in ("q", "q_class", "v", "v_zone")], [None] * 4)
        # Places of every kind, on clocks from UT - 12 to UT + 12, and every
        # value compared: the same numbers to the last digit.
        samples = no_sunset[::60] + no_moonset[::15] + judged[::37] + [p for p in grid if abs(p["lon"]) >= 172.5]
        for p in samples:
            with self.subTest(lat=p["lat"], lon=p["lon"]):
                evening = crescent_evening(date, p["lat"], p["lon"], "--zone", zone_of(p["lon"]))
                self.assertEqual([p[k] for k in self.KEYS], [evening[k] for k in self.KEYS])

    def test_the_chance_is_vorella_crescents_at_each_place(self):
        # --criterion probability adds the physical model's chance, the same
        # number vorella crescent gives at that place and clock.
        date = "2024-04-09"
        grid = json.loads(vorella("map", date, "--step", "9", "--criterion", "probability", "--format", "json"))
        self.assertEqual(list(grid[0])[-2:], ["probability_eye", "probability_binoculars"])
        judged = [p for p in grid if p["moonset"] is not None]
        chances = {p["probability_eye"] for p in judged}
        self.assertTrue(min(chances) < 0.05 and max(chances) > 0.95, chances)
        for p in judged[::23]:
            with self.subTest(lat=p["lat"], lon=p["lon"]):
                evening = crescent_evening(date, p["lat"], p["lon"], "--zone", zone_of(p["lon"]))
                self.assertEqual([p["probability_eye"], p["probability_binoculars"]],
                                 [evening["probability_eye"], evening["probability_binoculars"]])
        # The other criteria's grid keeps its keys.
        plain = json.loads(vorella("map", date, "--step", "10", "--format", "json"))
        self.assertEqual(list(plain[0]), ["lat", "lon", "sky", *self.KEYS])

    def test_csv_and_text_hold_the_same_rows(self):
        csv_lines = vorella("map", "2024-04-09", "--step", "10", "--format", "csv").split("\r\n")
        self.assertEqual(csv_lines[0], "lat,lon,sky,sunset,moonset,q,q_class,v,v_zone,visibility_number,verdict")
        text_lines = vorella("map", "2024-04-09", "--step", "10").splitlines()
        self.assertEqual(len(csv_lines) - 2, 19 * 36)  # the last line end leaves an empty field
        self.assertEqual(len(text_lines) - 1, 19 * 36)
        # Jerusalem's nearest point, 30 N 40 E, in both.
        row = next(line for line in csv_lines if line.startswith("30,40,"))
        cells = row.split(",")
        text = next(line for line in text_lines if line.split()[:2] == ["30", "40"]).split()
        self.assertEqual(text[2:], cells[2].split() + cells[3:9] + cells[9:10] + cells[10].split())


# --- the picture ----------------------------------------------------------------------


def png_pixels(path, rows_wanted):
    """Width, height and the first rows_wanted rows of (r, g, b) of an 8-bit
    RGB or RGBA PNG without interlacing, as Chromium writes its screenshots.
    Each row is undone from its filter, which reads the row above it, so
    only the rows wanted are decoded."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, header
    n = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * n
    rows, up = [], bytes(stride)
    for y in range(min(rows_wanted, height)):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, up))
        elif kind in (1, 3, 4):
            for i in range(stride):
                left = line[i - n] if i >= n else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 255
                elif kind == 3:
                    line[i] = (line[i] + ((left + up[i]) >> 1)) & 255
                else:
                    corner = up[i - n] if i >= n else 0
                    p = left + up[i] - corner
                    pa, pb, pc = abs(p - left), abs(p - up[i]), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up[i] if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * n:x * n + 3]) for x in range(width)])
        up = line
    return width, height, rows


def chromium(work, *arguments):
    """Headless Chromium at one device pixel a CSS pixel, its profile in work."""
    subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--force-device-scale-factor=1", "--user-data-dir=" + os.path.join(work, "profile"), *arguments],
                   capture_output=True, check=True, timeout=120)


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def shaded(colour):
    return tuple(round(c * (1 - LAND_SHADE)) for c in colour)


def near(a, b, tolerance=3):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class InFolder(unittest.TestCase):
    """Tests whose pictures go into a folder of their own."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory()

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()


class Picture(InFolder):
    def render(self, date, *options):
        svg = os.path.join(self.work.name, "%s%s.svg" % (date, "".join(options)))
        vorella("map", date, *options, "-o", svg)
        self.assertLess(os.path.getsize(svg), 500 * 1024)
        text = open(svg, encoding="utf-8").read()
        for outside in ("<script", "<image", "href=\"http", "@import", "url(http", "@font-face"):
            self.assertNotIn(outside, text)
        root = ElementTree.fromstring(text)  # a well-formed document
        # The picture fills its window: a window of the viewBox's size shows
        # it at its own scale.
        self.assertEqual((root.get("width"), root.get("height")), ("100%", "100%"))
        width, height = [int(float(v)) for v in root.get("viewBox").split()[2:]]
        png = svg[:-4] + ".png"
        chromium(self.work.name, "--screenshot=" + png, "--window-size=%d,%d" % (width, height), "file://" + svg)
        # The map's frame, from its clipping rectangle: where a place is drawn.
        frame = next(r for r in root.iter(SVG + "rect") if r.get("id") is None and r.get("fill") is None)
        left, top = float(frame.get("x")), float(frame.get("y"))
        scale = float(frame.get("width")) / 360
        # The rows down to the southmost place looked at.
        png_width, png_height, pixels = png_pixels(png, int(top + (90 - min(PACIFIC[0], SAHARA[0])) * scale) + 2)
        self.assertEqual((png_width, png_height), (width, height))

        def pixel(latitude, longitude):
            return pixels[int(top + (90 - latitude) * scale)][int(left + (longitude + 180) * scale)]

        legend = {r.get("id")[len("legend-"):]: r.get("fill") for r in root.iter(SVG + "rect")
                  if (r.get("id") or "").startswith("legend-")}
        return pixels, pixel, legend

    def test_maps_of_several_evenings_show_jerusalems_class_the_sea_and_the_land(self):
        # (date, criterion, the key of vorella crescent's class at Jerusalem):
        # the evening of a new moon, the days after one (classes F, C, E, B
        # and A at Jerusalem), two days after one, near midsummer, and the
        # other two criteria.
        cases = [("2024-03-10", "yallop", "q_class"), ("2024-02-10", "yallop", "q_class"),
                 ("2024-05-08", "yallop", "q_class"), ("2024-12-02", "yallop", "q_class"),
                 ("2024-10-04", "yallop", "q_class"), ("2024-06-07", "yallop", "q_class"),
                 ("2024-02-10", "odeh", "v_zone"), ("2024-05-08", "suite", "verdict")]
        suite_labels = {"Visible": "V", "Prob. Visible": "PV", "Prob. Not Vis": "PN", "Not Visible": "N"}
        classes_seen = set()
        for date, criterion, key in cases:
            with self.subTest(date=date, criterion=criterion):
                pixels, pixel, legend = self.render(date, "--criterion", criterion)
                # Not blank: many colours, in the map and in its legend.
                self.assertGreater(len({p for row in pixels[::7] for p in row[::7]}), 20)
                # Jerusalem's class by vorella crescent; on the picture, on land.
                label = crescent_evening(date, *JERUSALEM)[key]
                label = suite_labels.get(label, label)
                classes_seen.add((criterion, label))
                self.assertTrue(near(pixel(*JERUSALEM), shaded(rgb(legend[label]))),
                                "%s at Jerusalem: %s, not %s" % (label, pixel(*JERUSALEM), legend[label]))
                # The open Pacific is the sea (a class's own colour) and the
                # Sahara land (a class's colour shaded).
                colours = [rgb(fill) for fill in legend.values() if fill.startswith("#")]
                self.assertTrue(any(near(pixel(*PACIFIC), c) for c in colours), pixel(*PACIFIC))
                self.assertFalse(any(near(pixel(*PACIFIC), shaded(c)) for c in colours), pixel(*PACIFIC))
                self.assertTrue(any(near(pixel(*SAHARA), shaded(c)) for c in colours), pixel(*SAHARA))
                if date == "2024-06-07":
                    # Midsummer: the pole is a category, in no class's colour.
                    pole = pixel(88, 0)
                    self.assertFalse(any(near(pole, c) or near(pole, shaded(c)) for c in colours), pole)
        self.assertGreaterEqual(len({label for criterion, label in classes_seen if criterion == "yallop"}), 5)


    def test_the_chance_map_has_its_bands_and_a_thick_even_chance_line(self):
        date = "2024-04-09"
        pixels, pixel, legend = self.render(date, "--criterion", "probability")
        self.assertEqual(set(legend) & {">95%", "50-95%", "5-50%", "<5%"}, {">95%", "50-95%", "5-50%", "<5%"})
        chance = crescent_evening(date, *JERUSALEM)["probability_eye"]
        band = ">95%" if chance > 0.95 else "50-95%" if chance > 0.5 else "5-50%" if chance > 0.05 else "<5%"
        self.assertTrue(near(pixel(*JERUSALEM), shaded(rgb(legend[band]))), (band, pixel(*JERUSALEM)))
        # The 50 % line is drawn, thicker than the 5 % and 95 % lines, and
        # shows on the picture: a run of near-black pixels at least two wide
        # across the 30th parallel east of Jerusalem, where the chance falls
        # from above 95 % to below 5 %.
        svg = os.path.join(self.work.name, "%s--criterionprobability.svg" % date)
        lines = {p.get("id"): float(p.get("stroke-width")) for p in ElementTree.parse(svg).getroot().iter(SVG + "path")
                 if (p.get("id") or "").startswith("chance-line-")}
        self.assertEqual(set(lines), {"chance-line-5", "chance-line-50", "chance-line-95"})
        self.assertGreater(lines["chance-line-50"], 2 * max(lines["chance-line-5"], lines["chance-line-95"]))
        row = [pixel(30, lon / 10) for lon in range(400, 1200)]
        dark = [all(c < 50 for c in p) for p in row]
        self.assertTrue(any(dark[i] and dark[i + 1] for i in range(len(dark) - 1)))


class Page(InFolder):
    """The picture as a user opens and prints it."""

    def test_a_window_smaller_than_the_picture_shows_all_of_it_and_a_printout_is_one_page(self):
        svg = os.path.join(self.work.name, "window.svg")
        vorella("map", "2024-06-07", "-o", svg)
        root = ElementTree.parse(svg).getroot()
        png = os.path.join(self.work.name, "window.png")
        chromium(self.work.name, "--screenshot=" + png, "--window-size=1400,900", "file://" + svg)
        width, height, pixels = png_pixels(png, 900)
        self.assertEqual((width, height), (1400, 900))
        # Nothing runs off the east edge, and the legend's swatches, at the
        # picture's foot, are in the window.
        self.assertEqual({row[width - 1] for row in pixels}, {(255, 255, 255)})
        legend = {rgb(r.get("fill")) for r in root.iter(SVG + "rect")
                  if (r.get("id") or "").startswith("legend-") and r.get("fill").startswith("#")}
        foot = {p for row in pixels[height * 3 // 4:] for p in row}
        self.assertTrue(legend and legend <= foot, legend - foot)
        if os.access("/usr/bin/pdfinfo", os.X_OK):
            pdf = os.path.join(self.work.name, "window.pdf")
            chromium(self.work.name, "--print-to-pdf=" + pdf, "--no-pdf-header-footer", "file://" + svg)
            info = subprocess.run(["/usr/bin/pdfinfo", pdf], capture_output=True, check=True, text=True).stdout
            self.assertIn("Pages:           1\n", info)

    def test_jerusalem_is_marked_once_and_categories_are_lettered_no_larger_than_classes(self):
        def marks(*options):
            svg = os.path.join(self.work.name, "marks.svg")
            vorella("map", "2024-06-07", *options, "-o", svg)
            root = ElementTree.parse(svg).getroot()
            rings = [c for c in root.iter(SVG + "circle") if c.get("stroke") == "#000"]
            return root, rings
        for options, count in ((("--mark", "Jerusalem"), 1), (("--mark", "31.77,35.22,Jerusalem"), 1),
                               (("--mark", "31.705,35.2,Bethlehem"), 2), (("--mark", "51.5,-0.13,London"), 2)):
            with self.subTest(options=options):
                self.assertEqual(len(marks(*options)[1]), count)
        root, _ = marks()
        legend = {r.get("id")[len("legend-"):].replace("-", " ") for r in root.iter(SVG + "rect")
                  if (r.get("id") or "").startswith("legend-")}
        sizes = {}
        for group in root.iter(SVG + "g"):
            if group.get("font-weight") == "bold":
                for text in group.iter(SVG + "text"):
                    sizes.setdefault(text.text, []).append(float(text.get("font-size")))
        classes = [size for label, found in sizes.items() if len(label) <= 2 for size in found]
        categories = [size for label, found in sizes.items() if len(label) > 2 for size in found]
        self.assertTrue(classes and categories and set(sizes) <= legend, sizes)
        self.assertLessEqual(max(categories), min(classes))


def main():
    if GROUP == "picture" and not os.access(CHROMIUM, os.X_OK):
        print("skipped: %s is not installed (Debian's chromium-headless-shell)" % CHROMIUM)
        sys.exit(SKIP)
    loader = unittest.TestLoader()
    suite = (loader.loadTestsFromTestCase(Grid) if GROUP == "grid" else
             unittest.TestSuite([loader.loadTestsFromTestCase(Picture), loader.loadTestsFromTestCase(Page)]))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
