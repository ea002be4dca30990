#!/usr/bin/python3
"""Reference values for the modern sky from PyEphem (Debian's python3-ephem).

Reads one request a line on stdin and writes one answer a line on stdout.
Julian Dates are UT; angles are degrees; latitude north and longitude east
positive; the site is at sea level.

  altaz JD LAT LON
      -> moon_alt moon_az sun_alt sun_az      topocentric, airless
  geocentric JD LAT LON
      -> moon_alt moon_az sun_alt sun_az elongation parallax
         the apparent geocentric places put on the site's horizon, the
         geocentric elongation, the moon's equatorial horizontal parallax
  events BODY LAT LON JD_BEGIN JD_END
      -> KIND JD KIND JD ...   (KIND r or s), every rising and setting
         of BODY (sun or moon) in the span, in time order
  events_at BODY LAT LON HEIGHT JD_BEGIN JD_END
      -> the same from HEIGHT metres above the sea: the site raised, and the
         horizon lowered by its dip, 1.76' times the root of the height
  twilight DEPTH LAT LON JD_BEGIN JD_END
      -> KIND JD ...   the sun's centre rising (r) and setting (s) through
         DEPTH degrees below the horizon, airless
  transit LAT LON JD_BEGIN JD_END
      -> JD JD ...     the sun's transits of the meridian
  newmoon JD
      -> the first new moon after JD (PyEphem's own search)
  deltat JD
      -> Delta T in seconds (PyEphem's table and extrapolation)

How PyEphem is set to our definitions: pressure 0 turns its refraction
off, so the horizon carries the 34' of refraction. The sun's centre at
-0:50 (use_center=True). The moon's upper limb, topocentric, at -0:34
(use_center=False, PyEphem's own semi-diameter); this is the event that our
centre at 0.7275 pi - 34' on the geocentric altitude stands for.
"""
import math
import sys

import ephem

DUBLIN_OFFSET = 2415020.0  # PyEphem dates count days from JD 2415020.0
EQUATORIAL_RADIUS_KM = 6378.137
AU_KM = 149597870.7


def observer(lat, lon, jd):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(lon)
    o.elevation = 0
    o.pressure = 0
    o.date = ephem.Date(jd - DUBLIN_OFFSET)
    return o


def horizon_place(ra, dec, lst, lat):
    ha = lst - ra
    phi = math.radians(lat)
    alt = math.asin(math.sin(phi) * math.sin(dec) + math.cos(phi) * math.cos(dec) * math.cos(ha))
    az = math.atan2(-math.cos(dec) * math.sin(ha),
                    math.sin(dec) * math.cos(phi) - math.cos(dec) * math.sin(phi) * math.cos(ha))
    return math.degrees(alt), math.degrees(az) % 360.0


def altaz(jd, lat, lon):
    o = observer(lat, lon, jd)
    m = ephem.Moon(o)
    s = ephem.Sun(o)
    return [math.degrees(m.alt), math.degrees(m.az), math.degrees(s.alt), math.degrees(s.az)]


def geocentric(jd, lat, lon):
    o = observer(lat, lon, jd)
    m = ephem.Moon(o)
    s = ephem.Sun(o)
    lst = o.sidereal_time()
    malt, maz = horizon_place(m.g_ra, m.g_dec, lst, lat)
    salt, saz = horizon_place(s.g_ra, s.g_dec, lst, lat)
    elongation = math.degrees(ephem.separation((m.g_ra, m.g_dec), (s.g_ra, s.g_dec)))
    # With an observer PyEphem gives the moon's distance from the site;
    # the parallax wants the distance from the Earth's centre.
    geocentre_distance = ephem.Moon(o.date).earth_distance
    parallax = math.degrees(math.asin(EQUATORIAL_RADIUS_KM / (geocentre_distance * AU_KM)))
    return [malt, maz, salt, saz, elongation, parallax]


def dip_arcmin(height):
    return 1.76 * math.sqrt(height) if height > 0 else 0.0


def events(body_name, lat, lon, begin, end, height=0.0):
    o = observer(lat, lon, begin)
    o.elevation = height
    if body_name == 'sun':
        body, use_center = ephem.Sun(), True
        o.horizon = str(-(50.0 + dip_arcmin(height)) / 60.0)
    else:
        body, use_center = ephem.Moon(), False
        o.horizon = str(-(34.0 + dip_arcmin(height)) / 60.0)
    return crossings(o, body, use_center, begin, end)


def twilight(depth, lat, lon, begin, end):
    o = observer(lat, lon, begin)
    o.horizon = str(-depth)
    return crossings(o, ephem.Sun(), True, begin, end)


def transits(lat, lon, begin, end):
    o = observer(lat, lon, begin)
    sun = ephem.Sun()
    out = []
    t = begin - DUBLIN_OFFSET
    while True:
        e = float(o.next_transit(sun, start=ephem.Date(t)))
        if e + DUBLIN_OFFSET >= end:
            break
        out.append('%.7f' % (e + DUBLIN_OFFSET))
        t = e + 0.5
    return out


def crossings(o, body, use_center, begin, end):
    found = []
    for kind, search in (('r', o.next_rising), ('s', o.next_setting)):
        t = begin - DUBLIN_OFFSET
        while t < end - DUBLIN_OFFSET:
            try:
                e = float(search(body, start=ephem.Date(t), use_center=use_center))
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                t += 0.25
                continue
            if e + DUBLIN_OFFSET >= end:
                break
            if e + DUBLIN_OFFSET >= begin:
                found.append((e + DUBLIN_OFFSET, kind))
            t = e + 1.0 / 1440.0
    found.sort()
    out = []
    for jd, kind in found:
        out += [kind, '%.7f' % jd]
    return out


def main():
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        request, args = words[0], words[1:]
        if request == 'altaz':
            answer = ['%.7f' % v for v in altaz(*map(float, args))]
        elif request == 'geocentric':
            answer = ['%.7f' % v for v in geocentric(*map(float, args))]
        elif request == 'newmoon':
            answer = ['%.7f' % (float(ephem.next_new_moon(ephem.Date(float(args[0]) - DUBLIN_OFFSET)))
                                + DUBLIN_OFFSET)]
        elif request == 'deltat':
            answer = ['%.4f' % ephem.delta_t(ephem.Date(float(args[0]) - DUBLIN_OFFSET))]
        elif request == 'events':
            answer = events(args[0], *map(float, args[1:]))
        elif request == 'events_at':
            lat, lon, height, begin, end = map(float, args[1:])
            answer = events(args[0], lat, lon, begin, end, height)
        elif request == 'twilight':
            answer = twilight(*map(float, args))
        elif request == 'transit':
            answer = transits(*map(float, args))
        else:
            answer = ['unknown']
        print(' '.join(answer) if answer else '-', flush=True)


if __name__ == '__main__':
    main()
