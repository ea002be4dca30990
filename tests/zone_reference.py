"""Python's own reading of the system's zone database (zoneinfo), for the
zone test: every zone of zone1970.tab at sampled instants, and the changes
of offset in some whole years.

Lines written:
  offset ZONE UNIX_SECONDS OFFSET_SECONDS
  changes ZONE END UNIX_SECONDS:OFFSET_SECONDS ...   (the offset in force at
      a year's first instant, then each change of offset before END, the
      first instant of the next year)
Arguments: the first and last year of the sampled instants, and the years
whose changes are listed.
"""

import datetime
import random
import sys
import zoneinfo

UTC = datetime.timezone.utc
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=UTC)


def zones_of_zone1970():
    with open("/usr/share/zoneinfo/zone1970.tab", encoding="utf-8") as table:
        return [line.split("\t")[2].strip() for line in table if line.strip() and not line.startswith("#")]


def offset(zone, seconds):
    return int((EPOCH + datetime.timedelta(seconds=seconds)).astimezone(zone).utcoffset().total_seconds())


def seconds_of_year(year):
    return int((datetime.datetime(year, 1, 1, tzinfo=UTC) - EPOCH).total_seconds())


def changes(zone, year):
    """The offset at the year's start, then each change in the year: found
    day by day, then to the second by halving."""
    begin, end = seconds_of_year(year), seconds_of_year(year + 1)
    found = [(begin, offset(zone, begin))]
    for day in range(begin, end, 86400):
        after = min(day + 86400, end - 1)
        if offset(zone, after) == offset(zone, day):
            continue
        low, high = day, after  # offset(low) is the old one, offset(high) the new
        while high - low > 1:
            middle = (low + high) // 2
            if offset(zone, middle) == offset(zone, low):
                low = middle
            else:
                high = middle
        found.append((high, offset(zone, high)))
    return found


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    years = [int(year) for year in sys.argv[3:]]
    draw = random.Random(1970)
    low, high = seconds_of_year(first), seconds_of_year(last + 1) - 1
    for name in zones_of_zone1970():
        zone = zoneinfo.ZoneInfo(name)
        for _ in range(200):
            seconds = draw.randint(low, high)
            print("offset", name, seconds, offset(zone, seconds))
        for year in years:
            print("changes", name, seconds_of_year(year + 1), " ".join(f"{s}:{o}" for s, o in changes(zone, year)))


main()
