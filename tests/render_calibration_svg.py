#!/usr/bin/env python3
"""Renders `vorella calibrate --format svg` in headless Chromium and looks
at the picture: a well-formed SVG that draws, not a blank page, with the
curve's band, the measured age and the calibrated distribution each in its
own colour.

Usage: render_calibration_svg.py BIN_DIR
Ends with 77 (skipped) when Chromium is not installed.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

CHROMIUM = "/usr/bin/chromium-headless-shell"
SKIPPED = 77


def decode_png(data):
    """Width, height and the rows of RGB(A) pixels of an 8-bit PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG file"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    assert depth == 8 and colour in (2, 6), f"PNG of depth {depth}, colour type {colour}"
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - size] if i >= size else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                corner = previous[i - size] if i >= size else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, size, rows


def main():
    if not os.path.exists(CHROMIUM):
        print(f"{CHROMIUM} not found: the drawing is not rendered (install chromium-headless-shell)")
        return SKIPPED
    work = tempfile.mkdtemp(prefix="vorella-svg-")
    try:
        svg_path = os.path.join(work, "calibration.svg")
        png_path = os.path.join(work, "calibration.png")
        svg = subprocess.run([os.path.join(sys.argv[1], "vorella"), "calibrate", "2450", "25", "--sample",
                              "Beam <4> & 'B'", "--format", "svg"], check=True, capture_output=True).stdout
        with open(svg_path, "wb") as f:
            f.write(svg)
        root = ElementTree.fromstring(svg)  # well-formed, or this raises
        # The ranges, median and mode stand in numbers as the text report
        # gives them (BCE/CE, cal BP, After Creation), and a key names each
        # colour drawn.
        report = subprocess.run([os.path.join(sys.argv[1], "vorella"), "calibrate", "2450", "25"], check=True,
                                capture_output=True, text=True).stdout.splitlines()
        table = [line for line in report if line.endswith(" %") or "probability  " in line
                 or line.startswith(("Median ", "Mode "))]
        texts = [t.text for t in root.iter("{http://www.w3.org/2000/svg}text")]
        missing = [line for line in table if line not in texts]
        keyed = [t for t in ("curve (1 sigma)", "measured age", "calibrated probability", "68.27 % / 95.45 % ranges")
                 if t not in texts]
        if len(table) < 6 or missing or keyed:
            print("the picture does not name", missing or keyed or "its ranges")
            return 1
        width, height = int(root.get("width")), int(root.get("height"))
        subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                        f"--user-data-dir={os.path.join(work, 'profile')}", f"--screenshot={png_path}",
                        f"--window-size={width},{height}", "file://" + svg_path],
                       check=True, capture_output=True, timeout=60)
        with open(png_path, "rb") as f:
            w, h, size, rows = decode_png(f.read())
        counts = {"drawn": 0, "blue": 0, "orange": 0, "grey": 0}
        for row in rows:
            for x in range(0, w * size, size):
                r, g, b = row[x], row[x + 1], row[x + 2]
                if min(r, g, b) < 235:
                    counts["drawn"] += 1
                if b > r + 40 and b > 150:
                    counts["blue"] += 1          # the curve's band
                if r > b + 60 and r > 180:
                    counts["orange"] += 1        # the measured age
                if abs(r - g) < 8 and abs(g - b) < 8 and 100 < r < 200:
                    counts["grey"] += 1          # the calibrated distribution
        print(f"rendered {w} x {h}: {counts}")
        pixels = w * h
        failures = [f"{name}: {counts[name]} pixels" for name, share in
                    [("drawn", 0.05), ("blue", 0.005), ("orange", 0.003), ("grey", 0.01)]
                    if counts[name] < share * pixels]
        for failure in failures:
            print("too little drawn:", failure)
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
