#!/usr/bin/python3
"""Measures the accuracy of the suite's astronomy against PyEphem.

Drives the built programs through pipes, exactly as a user's session would
run, reads the figures they show, and compares them with the same
quantities computed by PyEphem (Debian's python3-ephem, a modern
ephemeris independent of this suite):

  * the moon phases of LUMBRA (new moon, quarters, full moon), Greenwich;
  * the sunset and the moon's altitude at sunset in the evening tables of
    VESPRA's new-moon listing, Jerusalem;
  * the crescent verdicts of the same tables against a modern visibility
    criterion (Yallop's q test), for years where Delta T is well known.

Usage:  /usr/bin/python3 docs/measure_accuracy.py [BUILD_BIN_DIR]
The figures it prints are those quoted in MERIDEL.TXT.
"""

import math
import os
import re
import statistics
import subprocess
import sys

import ephem

BIN = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "bin")
SORPEL = os.path.join(BIN, "sorpel")
VESPRA = os.path.join(BIN, "vespra")

# The evening tables are computed for Jerusalem, on the clock two hours
# ahead of Greenwich; LUMBRA is run for Greenwich.
JERUSALEM_LON, JERUSALEM_LAT = 35.244, 31.78
JERUSALEM_ZONE_HOURS = 2.0
DJD = 2415020.0  # ephem.Date counts days from this Julian Date (noon 31 Dec 1899)

MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()


def gregorian_jd(year, month, day):
    """Julian Date at 0h UT of a proleptic Gregorian date, astronomical year."""
    a = (14 - month) // 12
    y = year + 4800 - a
    m = month + 12 * a - 3
    jdn = day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5


def run(program, keys):
    env = dict(os.environ, VORELLA_PRINTER=os.devnull)
    done = subprocess.run([program], input=keys.encode(), capture_output=True, env=env, timeout=600)
    return done.stdout.decode("ascii", "replace")


def summary(values):
    """Mean, mean absolute and largest absolute value of a list."""
    absolute = [abs(v) for v in values]
    return statistics.fmean(values), statistics.fmean(absolute), max(absolute)


# --- moon phases (LUMBRA) ------------------------------------------------------

PHASE_FINDERS = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
                 ephem.next_last_quarter_moon]
CELL = re.compile(r"\s*(\d+):(\d\d)\s+(\d+)/(\d+)\s*")


def lumbra_phases(year):
    """The 56 phase instants LUMBRA shows for a year (Greenwich), as JD UT."""
    screen = run(SORPEL, "7\n\n\n%d\nX\nX\n" % year)
    table = screen.split("Time    Date        Time   Date         Time   Date          Time   Date\n\n", 1)[1]
    rows = [line for line in table.splitlines() if CELL.match(line or "x")][:14]
    phases = []
    previous = gregorian_jd(year - 1, 12, 1) - 14
    for row in rows:
        for column in range(4):
            hour, minute, day, month = map(int, CELL.match(row[20 * column:20 * column + 20]).groups())
            # The cell has no year: take the one that puts the phase after the previous one.
            candidates = [gregorian_jd(y, month, day) + (hour + minute / 60) / 24 for y in (year - 1, year, year + 1)]
            jd = min(candidates, key=lambda c: abs(c - previous - 7.38))
            phases.append((column, jd))
            previous = jd
    return phases


def measure_phases(years):
    print("Moon phases of LUMBRA against PyEphem (minutes; positive: LUMBRA later)")
    print("  year     new moon (UT)         all phases (UT)     new moon (TT)   Delta T: suite - ephem")
    print("           mean  mean|.|  max    mean  mean|.|  max   mean|.|  max    (minutes)")
    for year in years:
        ut_new, ut_all, tt_new, dt_diff = [], [], [], []
        for kind, jd in lumbra_phases(year):
            start = ephem.Date(jd - DJD - 10)
            reference = PHASE_FINDERS[kind](start)
            difference = (jd - (reference + DJD)) * 1440
            ut_all.append(difference)
            if kind == 0:
                ut_new.append(difference)
                # The suite's Delta T, in minutes, from the polynomial it documents.
                t = (jd - 2415020.75933) / 36524.2199
                suite_dt = 0.41 + 1.2053 * t + 0.4992 * t * t
                ephem_dt = ephem.delta_t(reference) / 60
                tt_new.append(difference + suite_dt - ephem_dt + (40 if jd < 1483746 else 0))
                dt_diff.append(suite_dt - ephem_dt)
        n, a = summary(ut_new), summary(ut_all)
        tt = summary(tt_new)
        print("  %5d  %6.1f %6.1f %6.1f  %6.1f %6.1f %6.1f  %6.1f %6.1f  %8.1f"
              % (year, n[0], n[1], n[2], a[0], a[1], a[2], tt[1], tt[2], statistics.fmean(dt_diff)))
    print("  (TT: after putting back each program's own Delta T, and LUMBRA's 40-minute shift")
    print("   before 650 BCE; it shows the error of the orbit theory alone)")


def measure_reference_step():
    """PyEphem's own new moons against the smooth mean-phase series of the
    suite's new-moon formula, in dynamical time, around 1400 BCE: a step
    here belongs to the reference, not to the suite."""
    print()
    print("PyEphem's new moons in dynamical time minus the suite's new-moon series")
    print("(minutes), to show where the reference itself is in doubt:")
    cells = []
    for year in (-1600, -1500, -1450, -1400, -1350, -1300, -1200):
        phases = lumbra_phases(year)
        differences = []
        for kind, jd in phases:
            if kind:
                continue
            reference = ephem.next_new_moon(ephem.Date(jd - DJD - 10))
            t = (jd - 2415020.75933) / 36524.2199
            suite_dt = (0.41 + 1.2053 * t + 0.4992 * t * t) / 1440
            suite_tt = jd + suite_dt + 40 / 1440
            differences.append((reference + DJD + ephem.delta_t(reference) / 86400 - suite_tt) * 1440)
        cells.append("%d: %+.0f" % (year, statistics.fmean(differences)))
    print("  " + ", ".join(cells))


# --- evening tables (VESPRA's new-moon listing) --------------------------------

ROW = re.compile(r"^(\d+) (%s) (-?\d+)\s+(\d+):(\d\d)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\d+):(\d\d)\s+(\S+)\s+"
                 r"(Not Visible|Prob\. Not Vis|Prob\. Visible|Visible)$" % "|".join(MONTHS))


def listing_rows(year):
    """The evening rows of VESPRA's month listing of a year, as dicts."""
    entered = year if year >= 0 else year - 1  # the listing counts BCE years without a year 0
    screen = run(VESPRA, "N\n\n%d\nX\n" % entered)
    rows = []
    for line in screen.replace("\f", "\n").splitlines():
        match = ROW.match(line)
        if not match:
            continue
        g = match.groups()
        rows.append({
            "jd0": gregorian_jd(int(g[2]), MONTHS.index(g[1]) + 1, int(g[0])),
            "sunset_hours": 12 + int(g[3]) + int(g[4]) / 60,  # zone clock, as shown (cut to the minute)
            "moon_altitude": float(g[6]),
            "verdict": g[11],
        })
    return rows


def jerusalem(jd_ut):
    observer = ephem.Observer()
    observer.lon, observer.lat = str(JERUSALEM_LON), str(JERUSALEM_LAT)
    observer.elevation = 0
    observer.pressure = 0           # no refraction: the horizon below carries it
    observer.horizon = "-0:50"      # centre 50' below the horizon: refraction and semidiameter
    observer.date = ephem.Date(jd_ut - DJD)
    observer.epoch = observer.date
    return observer


def moon_altitudes(jd_ut):
    """The moon's altitude in degrees without refraction: as seen from the
    site (with the moon's parallax), and from the earth's centre."""
    observer = jerusalem(jd_ut)
    moon = ephem.Moon(observer)
    hour_angle = float(observer.sidereal_time()) - float(moon.g_ra)
    lat = math.radians(JERUSALEM_LAT)
    dec = float(moon.g_dec)
    geocentric = math.asin(math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(hour_angle))
    return math.degrees(float(moon.alt)), math.degrees(geocentric)


def ephem_sunset(jd0):
    """Sunset at Jerusalem on the civil date starting at jd0 (UT), as JD UT."""
    observer = jerusalem(jd0 + 0.25)
    return observer.next_setting(ephem.Sun(), use_center=True) + DJD


def measure_evenings(years):
    print()
    print("Evening tables of VESPRA against PyEphem, Jerusalem (positive: VESPRA later")
    print("or higher); the moon's altitude against its airless altitude seen from the")
    print("site, and the mean difference from its altitude seen from the earth's centre")
    print("  year   evenings  sunset (minutes)        moon altitude at sunset (degrees)")
    print("                   mean  mean|.|  max     mean  mean|.|  max  beyond   centre")
    for year in years:
        sunsets, altitudes, beyond, centre = [], [], [], []
        for row in listing_rows(year):
            shown_ut = row["jd0"] + (row["sunset_hours"] - JERUSALEM_ZONE_HOURS) / 24
            sunsets.append((shown_ut - ephem_sunset(row["jd0"])) * 1440)
            # The table shows the sunset cut to its minute, after adding half a
            # minute; the moon is taken at the sunset itself, so its instant lies
            # within half a minute of the time shown. "beyond" is how far the
            # altitude shown lies outside the range the moon covers in that minute.
            site, geocentric = moon_altitudes(shown_ut)
            early, late = (moon_altitudes(shown_ut + s / 1440)[0] for s in (-0.5, 0.5))
            low, high = min(early, late), max(early, late)
            altitudes.append(row["moon_altitude"] - site)
            centre.append(row["moon_altitude"] - geocentric)
            beyond.append(max(0.0, low - row["moon_altitude"], row["moon_altitude"] - high))
        s, a, b = summary(sunsets), summary(altitudes), summary(beyond)
        print("  %5d  %5d   %6.2f %6.2f %6.2f   %6.2f %6.2f %6.2f %6.2f  %6.2f"
              % (year, len(sunsets), s[0], s[1], s[2], a[0], a[1], a[2], b[2], statistics.fmean(centre)))


# --- crescent verdicts against Yallop's q test ---------------------------------

def yallop_q(jd0):
    """Yallop's q at the best time of the evening of jd0, or None when the
    moon sets before the sun."""
    sunset = ephem_sunset(jd0)
    observer = jerusalem(sunset)
    observer.horizon = "0"
    moonset = observer.next_setting(ephem.Moon(), use_center=True) + DJD
    if moonset - sunset > 0.5 or moonset < sunset:
        return None
    best = sunset + 4 / 9 * (moonset - sunset)
    observer = jerusalem(best)
    sun, moon = ephem.Sun(observer), ephem.Moon(observer)
    lat = math.radians(JERUSALEM_LAT)
    lst = float(observer.sidereal_time())

    def geocentric_alt_az(ra, dec):
        h = lst - ra
        alt = math.asin(math.sin(lat) * math.sin(dec) + math.cos(lat) * math.cos(dec) * math.cos(h))
        az = math.atan2(-math.cos(dec) * math.sin(h), math.sin(dec) * math.cos(lat) - math.cos(dec) * math.cos(h) * math.sin(lat))
        return math.degrees(alt), math.degrees(az)

    moon_alt, moon_az = geocentric_alt_az(float(moon.g_ra), float(moon.g_dec))
    sun_alt, sun_az = geocentric_alt_az(float(sun.g_ra), float(sun.g_dec))
    arcv = moon_alt - sun_alt
    arcl = math.degrees(float(ephem.separation((moon.g_ra, moon.g_dec), (sun.g_ra, sun.g_dec))))
    # Topocentric semidiameter (arc minutes) and crescent width.
    semidiameter = math.degrees(float(moon.radius)) * 60
    width = semidiameter * (1 - math.cos(math.radians(arcl)))
    return (arcv - (11.8371 - 6.3226 * width + 0.7319 * width ** 2 - 0.1018 * width ** 3)) / 10


def yallop_class(q):
    if q is None:
        return "F"
    for limit, name in ((0.216, "A"), (-0.014, "B"), (-0.160, "C"), (-0.232, "D"), (-0.293, "E")):
        if q > limit:
            return name
    return "F"


def measure_verdicts(years):
    verdicts = ["Not Visible", "Prob. Not Vis", "Prob. Visible", "Visible"]
    classes = "ABCDEF"
    table = {(v, c): 0 for v in verdicts for c in classes}
    same, one_later, one_earlier, other, months = 0, 0, 0, 0, 0
    for year in years:
        rows = listing_rows(year)
        for index, row in enumerate(rows):
            table[(row["verdict"], yallop_class(yallop_q(row["jd0"])))] += 1
            if row["verdict"] == "Not Visible":
                continue
            # The month begins on the evening the table stops, or a day later
            # after "Prob. Not Vis"; Yallop's first naked-eye evening (A or B)
            # is searched from the first evening of the same table.
            first = index
            while first > 0 and rows[first - 1]["verdict"] == "Not Visible" and rows[first - 1]["jd0"] == rows[first]["jd0"] - 1:
                first -= 1
            suite_evening = row["jd0"] + (1 if row["verdict"] == "Prob. Not Vis" else 0)
            evening = rows[first]["jd0"]
            while yallop_class(yallop_q(evening)) not in "AB":
                evening += 1
            months += 1
            shift = round(suite_evening - evening)
            if shift == 0:
                same += 1
            elif shift == 1:
                one_later += 1
            elif shift == -1:
                one_earlier += 1
            else:
                other += 1
    print()
    print("Crescent verdicts of VESPRA's evening tables against Yallop's q test,")
    print("Jerusalem, years %d to %d (Yallop A, B: seen with the eye; C: may need" % (years[0], years[-1]))
    print("optical aid to find; D: optical aid needed; E, F: not seen)")
    print("  verdict          " + "".join("%6s" % c for c in classes))
    for v in verdicts:
        print("  %-15s  " % v + "".join("%6d" % table[(v, c)] for c in classes))
    print("  Month starts: %d months; the same evening as Yallop's first A or B: %d,"
          % (months, same))
    print("  one evening later: %d, one evening earlier: %d, further apart: %d"
          % (one_later, one_earlier, other))


def main():
    phase_years = [-6000, -4000, -3000, -2000, -1000, 0, 500, 1000, 1500, 1800, 1900, 2000, 2026, 2100, 2500, 3000]
    measure_phases(phase_years)
    measure_evenings(phase_years)
    measure_verdicts(list(range(1990, 2031)))
    measure_reference_step()


if __name__ == "__main__":
    main()
