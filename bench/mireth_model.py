#!/usr/bin/env python3
"""MIRETH's Creation run in plain Python, for benchmarks.

The same computation as the suite's engine, written out formula by formula
in one file: the new moon of a lunation with Delta T, the sun at the
evening instant, sunset, the moon at sunset from its 125 periodic terms,
the visibility number of each evening, the vernal equinox and the year
start, at the Creation site (42 E, 38.5 N). It writes what `mireth` writes
for a Creation run with printing on and no printed introduction: the
screen from the run header to the last year, and the printer file.

    bench/mireth_model.py FIRST FINAL [PRINTER_FILE]

The screen text goes to standard output; the printer text to PRINTER_FILE
(standard output after the screen when none is given). Every value is a
double evaluated in the order written, with the same libm as the engine,
so the texts match byte for byte; bench/check_mireth_model.sh compares
them with the program's.
"""

import math
import sys

RAD = 0.01745329251993
RADIAN_TO_HOURS = 3.8197186342055
HALF_PI = 1.570796326795
PI = 3.1415926535898
EARLY_EPOCH_JD = 1483746.0
LINE_WIDTH = 80
ZONE_STARTS = (1, 15, 29, 43, 57, 71)


def floor(x):
    return float(math.floor(x))


def reduce_degrees(x):
    return x - 360 * floor(x / 360)


def reduce_hours(x):
    return x - 24 * floor(x / 24)


def arcsine(x):
    return math.atan(x / math.sqrt(1 - x * x))


def quadrant_angle(y, x):
    angle = math.atan(y / x)
    if y > 0 and x < 0:
        return angle + PI
    if y < 0 and x < 0:
        return angle + PI
    if y < 0 and x > 0:
        return angle + 2 * PI
    return angle


# --- number and date texts ----------------------------------------------------

def digits(magnitude):
    """The "%.16g" form in plain notation, without a zero before the point."""
    if magnitude == 0:
        return "0"
    form = "%.16g" % magnitude
    if "e" in form:
        mantissa, exponent = form.split("e")
        exponent = int(exponent)
        figures = mantissa.replace(".", "")
        if exponent >= 0:
            whole = exponent + 1
            if len(figures) <= whole:
                return figures + "0" * (whole - len(figures))
            return figures[:whole] + "." + figures[whole:]
        return "." + "0" * (-exponent - 1) + figures
    if form.startswith("0."):
        form = form[1:]
    return form


def number_text(value):
    return ("-" if value < 0 else " ") + digits(abs(value))


def number_item(value):
    return number_text(value) + " "


def bare_number_text(value):
    return number_text(value)[1:]


MONTH_LIST = " Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec "
WEEKDAY_WORDS = (" Sunday, ", " Monday, ", " Tuesday, ", " Wednesday, ", " Thursday, ", " Friday, ",
                 " Sabbath (Sat.), ")


def month_text(month):
    position = round(4 * month - 3)
    return MONTH_LIST[position - 1:position + 4]


def signed_year_text(year):
    return bare_number_text(year) if year >= 0 else number_text(year)


def era_word(year):
    return "CE" if year >= 0 else "(BCE)"


def day_number_to_gregorian(z):
    alpha = floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - floor(alpha / 4)
    b = a + 1524
    c = floor((b - 122.1) / 365.25)
    d = floor(365.25 * c)
    e = floor((b - d) / 30.6001)
    day = b - d - floor(30.6001 * e)
    month = e - 1 if e < 13.5 else e - 13
    year = c - 4716 if month > 2.5 else c - 4715
    return day, month, year


def date_text(z):
    day, month, year = day_number_to_gregorian(z)
    return bare_number_text(day) + month_text(month) + signed_year_text(year)


def weekday_number(z, threshold):
    p = (z + 1) / 7
    w = (p - floor(p)) * 7
    if z <= threshold:
        w = w + 1
    w = floor(w + 0.01)
    if w > 6:
        w = w - 7
    return int(w)


# --- lines with columns ---------------------------------------------------------

class Line:
    """A line composed with the console's rules: a column move past the
    column goes to the next line, and the 80th character wraps."""

    def __init__(self):
        self.text = ""
        self.column = 1

    def put(self, text):
        self.text += text
        for c in text:
            if c == "\n":
                self.column = 1
            else:
                self.column += 1
                if self.column > LINE_WIDTH:
                    self.column = 1

    def move_to(self, column):
        if self.column > column:
            self.put("\n" + " " * (column - 1))
        elif self.column < column:
            self.put(" " * (column - self.column))

    def zone_item(self, text):
        self.put(text)
        for start in ZONE_STARTS:
            if start > self.column:
                self.move_to(start)
                return
        self.put("\n")


class Stream:
    """A screen or printer stream: its text and the 80-column wrap."""

    def __init__(self):
        self.parts = []
        self.column = 1

    def write(self, text):
        out = []
        for c in text:
            out.append(c)
            if c == "\n":
                self.column = 1
            else:
                self.column += 1
                if self.column > LINE_WIDTH:
                    out.append("\n")
                    self.column = 1
        self.parts.append("".join(out))

    def text(self):
        return "".join(self.parts)


# --- the new moon -----------------------------------------------------------------

def compute_conjunction(k):
    tk = k / 1236.85
    tk2 = tk * tk
    tk3 = tk * tk * tk
    a = reduce_degrees(166.56 + 132.87 * tk - 0.009173 * tk2)
    jde = 2415020.75933 + 29.53058868 * k + 0.0001178 * tk2 - 0.000000155 * tk3 + 0.00033 * math.sin(a * RAD)
    M = reduce_degrees(359.2242 + 29.10535608 * k - 0.0000333 * tk2 - 0.00000347 * tk3) * RAD
    Mp = reduce_degrees(306.0253 + 385.816918 * k + 0.0107306 * tk2 + 0.00001236 * tk3) * RAD
    F = reduce_degrees(21.2964 + 390.6705065 * k - 0.0016528 * tk2 - 0.00000239 * tk3) * RAD
    s = 0.0
    s = s + (0.1734 - 0.000393 * tk) * math.sin(M)
    s = s + 0.0021 * math.sin(2 * M)
    s = s + -0.4068 * math.sin(Mp)
    s = s + 0.0161 * math.sin(2 * Mp)
    s = s + -0.0004 * math.sin(3 * Mp)
    s = s + 0.0104 * math.sin(2 * F)
    s = s + -0.0051 * math.sin(M + Mp)
    s = s + -0.0074 * math.sin(M - Mp)
    s = s + 0.0004 * math.sin(2 * F + M)
    s = s + -0.0004 * math.sin(2 * F - M)
    s = s + -0.0006 * math.sin(2 * F + Mp)
    s = s + 0.0010 * math.sin(2 * F - Mp)
    s = s + 0.0005 * math.sin(2 * Mp + M)
    jde = jde + s
    if jde < EARLY_EPOCH_JD:
        jde = jde - 0.02778
    delta_t = (0.41 + 1.2053 * tk + 0.4992 * tk2) / 1440
    jd = jde - delta_t
    first_evening = floor(jd)
    if jd - floor(jd) > 0.7:
        first_evening = first_evening + 1
    return first_evening, delta_t


# --- the sun ----------------------------------------------------------------------

def compute_solar_position(T):
    T2 = T * T
    T3 = T * T * T
    node = (259.18 - 1934.142 * T) * RAD
    obliquity = (23.452294 - 0.0130125 * T - 0.00000164 * T2 + 0.000000503 * T3 + 0.00256 * math.cos(node)) * RAD
    p1 = reduce_degrees(153.23 + 22518.7541 * T) * RAD
    p2 = reduce_degrees(216.57 + 45037.5082 * T) * RAD
    p3 = reduce_degrees(312.69 + 32964.3577 * T) * RAD
    p4 = reduce_degrees(350.74 + 445267.1142 * T - 0.00144 * T2) * RAD
    p5 = reduce_degrees(231.19 + 20.2 * T) * RAD
    L = reduce_degrees(279.69668 + 36000.76892 * T + 0.0003025 * T2) * RAD
    M = reduce_degrees(358.47583 + 35999.04975 * T - 0.00015 * T2 - 0.0000033 * T3) * RAD
    e = 0.01675104 - 0.0000418 * T - 0.000000126 * T2
    tangent = math.tan(obliquity / 2)
    y = tangent * tangent
    sin_M = math.sin(M)
    sin_2M = math.sin(2 * M)
    equation_of_time = (y * math.sin(2 * L) - 2 * e * sin_M + 4 * e * y * sin_M * math.cos(2 * L)
                        - 0.5 * (y * y) * math.sin(4 * L) - 1.25 * (e * e) * sin_2M) * 3.819718634
    C = ((1.91946 - 0.004789 * T - 0.000014 * T2) * sin_M + (0.020094 - 0.0001 * T) * sin_2M
         + 0.000293 * math.sin(3 * M)) * RAD
    longitude = L + C + (0.00134 * math.cos(p1) + 0.00154 * math.cos(p2) + 0.002 * math.cos(p3)
                         + 0.00179 * math.sin(p4) + 0.00178 * math.sin(p5) - 0.00569
                         - 0.00479 * math.sin(node)) * RAD
    sin_declination = math.sin(obliquity) * math.sin(longitude)
    return obliquity, equation_of_time, longitude, sin_declination


# --- the moon ---------------------------------------------------------------------

# Periodic terms: the argument as multiples of (D, M, M', F) added from left
# to right, the coefficient in degrees, the power of E.
LONGITUDE_TERMS = (
    (((1, "Mp"),), 6.28875, 0), (((2, "D"), (-1, "Mp")), 1.274018, 0), (((2, "D"),), 0.658309, 0),
    (((2, "Mp"),), 0.213616, 0), (((1, "M"),), -0.185596, 1), (((2, "F"),), -0.114336, 0),
    (((2, "D"), (-2, "Mp")), 0.058793, 0), (((2, "D"), (-1, "M"), (-1, "Mp")), 0.057212, 1),
    (((2, "D"), (1, "Mp")), 0.05332, 0), (((2, "D"), (-1, "M")), 0.045874, 1),
    (((1, "Mp"), (-1, "M")), 0.041024, 1), (((1, "D"),), -0.034718, 0), (((1, "M"), (1, "Mp")), -0.030465, 1),
    (((2, "D"), (-2, "F")), 0.015326, 0), (((1, "Mp"), (2, "F")), -0.012528, 0),
    (((2, "F"), (-1, "Mp")), -0.01098, 0), (((4, "D"), (-1, "Mp")), 0.010674, 0), (((3, "Mp"),), 0.010034, 0),
    (((4, "D"), (-2, "Mp")), 0.008548, 0), (((2, "D"), (1, "M"), (-1, "Mp")), -0.00791, 1),
    (((2, "D"), (1, "M")), -0.006783, 1), (((1, "Mp"), (-1, "D")), 0.005162, 0), (((1, "D"), (1, "M")), 0.005, 1),
    (((2, "D"), (1, "Mp"), (-1, "M")), 0.004049, 1), (((2, "D"), (2, "Mp")), 0.003996, 0),
    (((4, "D"),), 0.003862, 0), (((2, "D"), (-3, "Mp")), 0.003665, 0), (((2, "Mp"), (-1, "M")), 0.002695, 1),
    (((1, "Mp"), (-2, "D"), (-2, "F")), 0.002602, 0), (((2, "D"), (-1, "M"), (-2, "Mp")), 0.002396, 1),
    (((1, "D"), (1, "Mp")), -0.002349, 0), (((2, "D"), (-2, "M")), 0.002249, 2),
    (((1, "M"), (2, "Mp")), -0.002125, 1), (((2, "M"),), -0.002079, 2),
    (((2, "D"), (-2, "M"), (-1, "Mp")), 0.002059, 2), (((2, "D"), (1, "Mp"), (-2, "F")), -0.001773, 0),
    (((2, "D"), (2, "F")), -0.001595, 0), (((4, "D"), (-1, "M"), (-1, "Mp")), 0.00122, 1),
    (((2, "Mp"), (2, "F")), -0.00111, 0), (((1, "Mp"), (-3, "D")), 0.000892, 0),
    (((2, "D"), (1, "M"), (1, "Mp")), -0.000811, 1), (((4, "D"), (-1, "M"), (-2, "Mp")), 0.000761, 1),
    (((1, "Mp"), (-2, "M")), 0.000717, 2), (((1, "Mp"), (-2, "D"), (-2, "M")), 0.000704, 2),
    (((2, "D"), (1, "M"), (-2, "Mp")), 0.000693, 1), (((2, "D"), (-1, "M"), (-2, "F")), 0.000598, 1),
    (((4, "D"), (1, "Mp")), 0.00055, 0), (((4, "Mp"),), 0.000538, 0), (((4, "D"), (-1, "M")), 0.000521, 1),
    (((2, "Mp"), (-1, "D")), 0.000486, 0),
)
LATITUDE_TERMS = (
    (((1, "F"),), 5.128189, 0), (((1, "Mp"), (1, "F")), 0.280606, 0), (((1, "Mp"), (-1, "F")), 0.277693, 0),
    (((2, "D"), (-1, "F")), 0.173238, 0), (((2, "D"), (1, "F"), (-1, "Mp")), 0.055413, 0),
    (((2, "D"), (-1, "Mp"), (-1, "F")), 0.046272, 0), (((2, "D"), (1, "F")), 0.032573, 0),
    (((2, "Mp"), (1, "F")), 0.017198, 0), (((2, "D"), (1, "Mp"), (-1, "F")), 0.009267, 0),
    (((2, "Mp"), (-1, "F")), 0.008823, 0), (((2, "D"), (-1, "M"), (-1, "F")), 0.008247, 1),
    (((2, "D"), (-2, "Mp"), (-1, "F")), 0.004323, 0), (((2, "D"), (1, "Mp"), (1, "F")), 0.0042, 0),
    (((1, "F"), (-2, "D"), (-1, "M")), 0.003372, 1), (((2, "D"), (1, "F"), (-1, "M"), (-1, "Mp")), 0.002472, 1),
    (((2, "D"), (1, "F"), (-1, "M")), 0.002222, 1), (((2, "D"), (-1, "M"), (-1, "Mp"), (-1, "F")), 0.002072, 1),
    (((1, "Mp"), (1, "F"), (-1, "M")), 0.001877, 1), (((4, "D"), (-1, "Mp"), (-1, "F")), 0.001828, 0),
    (((1, "M"), (1, "F")), -0.001803, 1), (((3, "F"),), -0.00175, 0), (((1, "Mp"), (-1, "M"), (-1, "F")), 0.00157, 1),
    (((1, "D"), (1, "F")), -0.001487, 0), (((1, "M"), (1, "Mp"), (1, "F")), -0.001481, 1),
    (((1, "F"), (-1, "M"), (-1, "Mp")), 0.001417, 1), (((1, "F"), (-1, "M")), 0.00135, 1),
    (((1, "F"), (-1, "D")), 0.00133, 0), (((3, "Mp"), (1, "F")), 0.001106, 0), (((4, "D"), (-1, "F")), 0.00102, 0),
    (((4, "D"), (1, "F"), (-1, "Mp")), 0.000833, 0), (((1, "Mp"), (-3, "F")), 0.000781, 0),
    (((4, "D"), (1, "F"), (-2, "Mp")), 0.00067, 0), (((2, "D"), (-3, "F")), 0.000606, 0),
    (((2, "D"), (2, "Mp"), (-1, "F")), 0.000597, 0), (((2, "D"), (1, "Mp"), (-1, "M"), (-1, "F")), 0.000492, 1),
    (((2, "Mp"), (-2, "D"), (-1, "F")), 0.00045, 0), (((3, "Mp"), (-1, "F")), 0.000439, 0),
    (((2, "D"), (2, "Mp"), (1, "F")), 0.000423, 0), (((2, "D"), (-3, "Mp"), (-1, "F")), 0.000422, 0),
    (((2, "D"), (1, "M"), (1, "F"), (-1, "Mp")), -0.000367, 1), (((2, "D"), (1, "M"), (1, "F")), -0.000353, 1),
    (((4, "D"), (1, "F")), 0.000331, 0), (((2, "D"), (1, "Mp"), (1, "F"), (-1, "M")), 0.000317, 1),
    (((2, "D"), (-2, "M"), (-1, "F")), 0.000306, 2), (((1, "Mp"), (3, "F")), -0.000283, 0),
)
PARALLAX_TERMS = (
    (((1, "Mp"),), 0.051818, 0), (((2, "D"), (-1, "Mp")), 0.009531, 0), (((2, "D"),), 0.007843, 0),
    (((2, "Mp"),), 0.002824, 0), (((2, "D"), (1, "Mp")), 0.000857, 0), (((2, "D"), (-1, "M")), 0.000533, 1),
    (((2, "D"), (-1, "M"), (-1, "Mp")), 0.000401, 1), (((1, "Mp"), (-1, "M")), 0.00032, 1),
    (((1, "D"),), -0.000271, 0), (((1, "M"), (1, "Mp")), -0.000264, 1), (((2, "F"), (-1, "Mp")), -0.000198, 0),
    (((3, "Mp"),), 0.000173, 0), (((4, "D"), (-1, "Mp")), 0.000167, 0), (((1, "M"),), -0.000111, 1),
    (((4, "D"), (-2, "Mp")), 0.000103, 0), (((2, "Mp"), (-2, "D")), -0.000084, 0),
    (((2, "D"), (1, "M")), -0.000083, 1), (((2, "D"), (2, "Mp")), 0.000079, 0), (((4, "D"),), 0.000072, 0),
    (((2, "D"), (1, "Mp"), (-1, "M")), 0.000064, 1), (((2, "D"), (1, "M"), (-1, "Mp")), -0.000063, 1),
    (((1, "D"), (1, "M")), 0.000041, 1), (((2, "Mp"), (-1, "M")), 0.000035, 1),
    (((3, "Mp"), (-2, "D")), -0.000033, 0), (((1, "D"), (1, "Mp")), -0.00003, 0),
    (((2, "F"), (-2, "D")), -0.000029, 0), (((1, "M"), (2, "Mp")), -0.000029, 1),
    (((2, "D"), (-2, "M")), 0.000026, 2), (((1, "Mp"), (2, "F"), (-2, "D")), -0.000023, 0),
    (((4, "D"), (-1, "M"), (-1, "Mp")), 0.000019, 1),
)


def series(terms, function, arguments, E):
    total = 0.0
    for parts, coefficient, e_power in terms:
        multiple, name = parts[0]
        angle = multiple * arguments[name]
        for multiple, name in parts[1:]:
            angle = angle + multiple * arguments[name]
        factor = 1 if e_power == 0 else (E if e_power == 1 else E * E)
        total = total + coefficient * factor * function(angle)
    return total


def compute_lunar_position(T):
    T2 = T * T
    T3 = T * T * T
    a1 = reduce_degrees(51.2 + 20.2 * T) * RAD
    a2 = reduce_degrees(346.56 + 132.87 * T - 0.0091731 * T2) * RAD
    s = 0.003964 * math.sin(a2)
    node_degrees = 259.183275 - 1934.142 * T + 0.002078 * T2 + 0.0000022 * T3
    node = reduce_degrees(node_degrees) * RAD
    a3 = reduce_degrees(275.05 - 2.3 * T + node_degrees) * RAD
    sin_a1 = math.sin(a1)
    sin_node = math.sin(node)
    arguments = {
        "Mp": reduce_degrees(296.104608 + 477198.8491 * T + 0.009192 * T2 + 0.0000144 * T3
                             + 0.000817 * sin_a1 + s + 0.002541 * sin_node) * RAD,
        "M": reduce_degrees(358.475833 + 35999.0498 * T - 0.00015 * T2 - 0.0000033 * T3
                            - 0.001778 * sin_a1) * RAD,
        "D": reduce_degrees(350.737486 + 445267.1142 * T - 0.001436 * T2 + 0.0000019 * T3
                            + 0.002011 * sin_a1 + s + 0.001964 * sin_node) * RAD,
        "F": reduce_degrees(11.250889 + 483202.0251 * T - 0.003211 * T2 - 0.0000003 * T3 + s
                            - 0.024691 * sin_node - 0.004328 * math.sin(a3)) * RAD,
    }
    mean_longitude = reduce_degrees(270.434164 + 481267.8831 * T - 0.001133 * T2 + 0.0000019 * T3
                                    + 0.000233 * sin_a1 + s + 0.001964 * sin_node)
    E = 1 - 0.002495 * T - 0.00000752 * T2
    longitude = (mean_longitude + series(LONGITUDE_TERMS, math.sin, arguments, E)) * RAD
    b = series(LATITUDE_TERMS, math.sin, arguments, E)
    w1 = 0.0004664 * math.cos(node)
    w2 = 0.0000754 * math.cos(node + (275.05 - 2.3 * T) * RAD)
    latitude = b * (1 - w1 - w2) * RAD
    parallax = 0.950724 + series(PARALLAX_TERMS, math.cos, arguments, E)
    return longitude, latitude, parallax


# --- the evening sky --------------------------------------------------------------

class Site:
    def __init__(self, longitude, latitude, zone_clock, sunset_offset_minutes, moonset_offset_minutes):
        self.zone_hours = 12 - zone_clock
        self.lon_corr_hours = (longitude - self.zone_hours * 15) * 0.066667
        self.lon_day = longitude / 360
        latitude_rad = RAD * latitude
        self.sin_latitude = math.sin(latitude_rad)
        self.cos_latitude = math.cos(latitude_rad)
        self.sunset_offset_hours = sunset_offset_minutes / 60
        self.moonset_offset_hours = moonset_offset_minutes / 60


CREATION_SITE = Site(-42, 38.5, 14, 0.5, 1.45)


def compute_evening_sky(site, day, delta_t):
    """(sunset local mean hours, sunset hours, sun azimuth, moon altitude, moon azimuth, moonset hours)"""
    if day >= EARLY_EPOCH_JD:
        T = (day + 0.25 + site.lon_day + delta_t - 2415020) / 36525
    else:
        T = (day + site.lon_day + 0.2222 + delta_t - 2415020) / 36525
    obliquity, equation_of_time, _, sin_declination = compute_solar_position(T)
    declination = arcsine(sin_declination)
    cos_h0 = (-0.01454 - site.sin_latitude * sin_declination) / (math.cos(declination) * site.cos_latitude)
    sunset_local_mean = (HALF_PI - arcsine(cos_h0)) * RADIAN_TO_HOURS - equation_of_time
    sunset = sunset_local_mean + site.lon_corr_hours + site.sunset_offset_hours
    sun_azimuth = (HALF_PI - arcsine(-sin_declination / site.cos_latitude)) / RAD

    epoch = 2415020 if day >= EARLY_EPOCH_JD else 2415020.0278
    sunset_t = (sunset_local_mean / 24 + day + delta_t + site.lon_day - epoch) / 36525
    moon_longitude, moon_latitude, parallax = compute_lunar_position(sunset_t)
    sin_eps, cos_eps = math.sin(obliquity), math.cos(obliquity)
    sin_lat, cos_lat = math.sin(moon_latitude), math.cos(moon_latitude)
    sin_lon, cos_lon = math.sin(moon_longitude), math.cos(moon_longitude)
    sin_dec = sin_lat * cos_eps + cos_lat * sin_eps * sin_lon
    dec = arcsine(sin_dec)
    cos_dec = math.cos(dec)
    right_ascension = quadrant_angle(sin_lon * cos_eps - math.tan(moon_latitude) * sin_eps, cos_lon) * RADIAN_TO_HOURS

    t0 = (day - 2415019.5) / 36525
    sidereal = reduce_hours(6.6460656 + 2400.051262 * t0 + 0.00002581 * (t0 * t0))

    cos_h0m = ((0.7275 * parallax - 0.5666667) * RAD - site.sin_latitude * sin_dec) / (cos_dec * site.cos_latitude)
    h0m = (HALF_PI - arcsine(cos_h0m)) * RADIAN_TO_HOURS
    u = sidereal - right_ascension - 0.065712 * delta_t + 12
    transit = 24 - u if u > 0 else -u
    m = h0m + transit + site.lon_corr_hours + site.moonset_offset_hours
    if m > 24:
        m = m - 24
    m = m + (m - sunset) * 0.034
    if m > 24:
        m = m - 24

    hour_angle_hours = 1.002737908 * sunset + 12.032854896 - site.lon_corr_hours - right_ascension + sidereal
    H = hour_angle_hours / RADIAN_TO_HOURS
    sin_h, cos_h = math.sin(H), math.cos(H)
    moon_azimuth = quadrant_angle(sin_h, cos_h * site.sin_latitude - math.tan(dec) * site.cos_latitude) / RAD
    moon_altitude = arcsine(site.sin_latitude * sin_dec + site.cos_latitude * cos_dec * cos_h) / RAD
    return sunset_local_mean, sunset, sun_azimuth, moon_altitude, moon_azimuth, m


# --- the evening table ------------------------------------------------------------

HEADING_1 = "  Date            Sun         Moon (at Sunset)  Approx  Visibility #  Visible?"
HEADING_2 = "            Sunset  Azimuth  Altitude  Azimuth  Moonset"
# Verdicts: (word, column, ambiguity); ambiguity 1 may be a day earlier, 2 a day later, 3 certain.
NOT_VISIBLE = ("Not Visible", 69, 0)
PROBABLY_NOT_VISIBLE = ("Prob. Not Vis", 67, 1)
PROBABLY_VISIBLE = ("Prob. Visible", 67, 2)
VISIBLE = ("Visible", 71, 3)


def verdict_for(vn):
    if vn > 52.4:
        return VISIBLE
    if vn > 48.3:
        return PROBABLY_VISIBLE
    if vn > 45:
        return PROBABLY_NOT_VISIBLE
    return NOT_VISIBLE


def time_text(hours):
    h = floor(hours)
    m = floor((hours - floor(hours)) * 60)
    return number_text(h) + (":0" if m < 10 else ":") + digits(m)


def evening_row(day, sky, vn, verdict):
    _, sunset, sun_azimuth, moon_altitude, moon_azimuth, moonset = sky
    line = Line()
    line.put(date_text(day))
    line.move_to(13)
    line.put(time_text(sunset))
    line.move_to(21)
    line.put(number_text(sun_azimuth)[:6])
    line.move_to(30)
    line.put(number_text(moon_altitude)[:6])
    line.move_to(40)
    line.put(number_text(moon_azimuth)[:6])
    line.move_to(50)
    line.put(time_text(moonset))
    line.move_to(60)
    line.put(number_text(vn)[:5])
    line.move_to(verdict[1])
    line.put(verdict[0])
    return line.text


def run_evening_table(k, site, lines):
    """Appends the table's lines; returns (evening, ambiguity, first day, sunset local mean hours, last row)."""
    first_evening, delta_t = compute_conjunction(k)
    lines.append(HEADING_1)
    lines.append(HEADING_2)
    day = first_evening
    while True:
        sky = compute_evening_sky(site, day, delta_t)
        difference = abs(sky[2] - sky[4])
        if difference < 10:
            adjusted = difference + 0.54 * abs(difference - 10)
        elif difference > 13:
            adjusted = difference + 0.41 * difference - 5.33
        else:
            adjusted = difference
        vn = 4.1 * sky[3] + adjusted
        verdict = verdict_for(vn)
        row = evening_row(day, sky, vn, verdict)
        lines.append(row)
        if verdict is not NOT_VISIBLE:
            ambiguity = verdict[2]
            first_day = day + 2 if ambiguity == 1 else day + 1
            return day, ambiguity, first_day, sky[0], row
        day = day + 1


# --- the year start -----------------------------------------------------------------

def lunation_for_year(year):
    """The lunation of a year counted before the common era without a year 0."""
    a = year + 0.282
    c = 23487.358023 if a < 0 else 1900.0 * 12.368277
    return floor(a * 12.368277 - c)


def vernal_equinox_jd(year):
    yi = floor(year)
    if yi < 0:
        yi = yi + 1
    y = yi / 1000
    return 1721139.2855 + 365.2421376 * yi + 0.067919 * (y * y) - 0.0027879 * (y * y * y)


def refine_equinox_jd(jde0):
    T = (jde0 - 2415020) / 36525
    if jde0 < EARLY_EPOCH_JD:
        T = T + -7.6e-07
    longitude = compute_solar_position(T)[2]
    return jde0 + 58 * math.sin(-longitude)


def equinox_line(equinox, crescent):
    return "Vernal Equinox JD:" + number_text(equinox)[:12] + "   Visible New Moon JD:" + number_text(crescent)[:12]


def find_year_start(year, site, lines):
    """Appends the year start's screen lines; returns (ambiguity, Abib 1, equinox line, last row)."""
    k = lunation_for_year(year)
    evening, ambiguity, abib1, sunset, row = run_evening_table(k, site, lines)
    jde0 = vernal_equinox_jd(year)
    crescent = (abib1 - 1) + (sunset + 0.25) / 24 + site.zone_hours / 24
    equinox = refine_equinox_jd(jde0) if abs(jde0 - crescent) < 1 else jde0
    line = equinox_line(equinox, crescent)
    lines.append(line)
    if equinox > crescent:
        lines.append("Visible New Moon seen before vernal Equinox. Next month begins New Year.")
        evening, ambiguity, abib1, sunset, row = run_evening_table(k + 1, site, lines)
    return ambiguity, abib1, line, row


# --- the Creation search -------------------------------------------------------------

LATER_SABBATH = "If Abib 1 is day later then the seventh day is the Sabbath."
LATER_NOT_SABBATH = "If Abib 1 is day later then the seventh day is not the Sabbath."
EARLIER_SABBATH = "If Abib 1 is day earlier then the seventh day is the Sabbath."
EARLIER_NOT_SABBATH = "If Abib 1 is day earlier then the seventh day is not the Sabbath."


def creation_verdict(ambiguity, weekday):
    """(first text, screen remark, selected, printer remark)"""
    if ambiguity == 2:
        remark = {6: LATER_SABBATH, 0: LATER_NOT_SABBATH}.get(weekday, "")
        return "Abib 1 is (though possibly one day later)", remark, weekday in (0, 6), remark
    if ambiguity == 3:
        return "Abib 1 is", "", weekday == 0, "The seventh day is the Sabbath."
    remark = {1: EARLIER_SABBATH, 0: EARLIER_NOT_SABBATH}.get(weekday, "")
    return "Abib 1 is (though possibly one day earlier)", remark, weekday in (0, 1), remark


def run_header(first_label, final_label, first, final):
    line = Line()
    line.zone_item(first_label + number_item(first) + era_word(first))
    line.put(final_label + number_item(final) + era_word(final) + "\n")
    return line.text


def creation_run(first, final, screen, printer):
    site = CREATION_SITE
    printer.write(" " * 29 + "CREATION DATES-ABIB 1                 ver 7.0\n\n")
    screen.write(run_header("First year: ", "Last year: ", first, final))
    printer.write(run_header("First year of run is ", "Last year of run is ", first, final) + "\n")
    line_count = 4  # no printed introduction
    year = first
    while True:
        lines = []
        if year != first:
            lines.append(number_item(year) + era_word(year))
        ambiguity, abib1, equinox, row = find_year_start(year, site, lines)
        weekday = weekday_number(abib1, 1300000)
        first_text, screen_remark, selected, printer_remark = creation_verdict(ambiguity, weekday)
        verdict_line = first_text + WEEKDAY_WORDS[weekday] + date_text(abib1)
        lines.append(verdict_line)
        if screen_remark:
            lines.append(screen_remark)
        screen.write("\n".join(lines) + "\n")
        if selected:
            record = [number_item(day_number_to_gregorian(abib1)[2]) + era_word(year), HEADING_1, HEADING_2, row,
                      equinox, verdict_line, printer_remark, ""]
            printer.write("\n".join(record) + "\n")
            if line_count < 55:
                line_count = line_count + 8
            else:
                printer.write("\f\n" + " " * 24 + "CREATION DATES-ABIB 1                  ver 7.0\n\n")
                line_count = 2
        if year + 1 > final or year == final:
            return
        year = year + 1


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: mireth_model.py FIRST FINAL [PRINTER_FILE]")
    first, final = float(sys.argv[1]), float(sys.argv[2])
    screen, printer = Stream(), Stream()
    creation_run(first, final, screen, printer)
    sys.stdout.write(screen.text())
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w") as paper:
            paper.write(printer.text())
    else:
        sys.stdout.write(printer.text())


if __name__ == "__main__":
    main()
