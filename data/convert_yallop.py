#!/usr/bin/env python3
"""Convert the table of recorded crescent sightings of Yallop's NAO Technical
Note 69 (1997), as kept in yallop1997_sightings.csv (one row a record: No, Y,
M, D, M/E, JD, Lat, Long, ARCL, ARCV, DAZ, Age, Lag, pi, W', q, Visibility,
Prediction), once, into the record file that `vorella scorecard` reads.

Only the evening records (M/E = E) are kept: the scorecard judges the new
crescent after sunset, and the morning records are of the old moon before
sunrise. Each record's visibility code becomes whether the crescent was seen
by the naked eye and, where the code says, with optical aid:

    V, V(V)        seen by eye                    seen_eye yes, seen_aid empty
    V(F)           seen by eye once found with    seen_eye yes, seen_aid yes
                   optical aid
    V(B), V(T)     seen with binoculars or a      seen_eye no,  seen_aid yes
                   telescope only
    I(V)           not seen by eye, seen with     seen_eye no,  seen_aid yes
                   optical aid
    I              not seen                       seen_eye no,  seen_aid empty
    I(B), I(I)     not seen, not even with        seen_eye no,  seen_aid no
                   optical aid

    python3 data/convert_yallop.py yallop1997_sightings.csv data/yallop1997_sightings.csv
"""
import csv
import sys

CODES = {
    "V": ("yes", ""), "V(V)": ("yes", ""), "V(F)": ("yes", "yes"),
    "V(B)": ("no", "yes"), "V(T)": ("no", "yes"), "I(V)": ("no", "yes"),
    "I": ("no", ""), "I(B)": ("no", "no"), "I(I)": ("no", "no"),
}

HEADER = """# Recorded attempts to see the new crescent, for vorella scorecard.
# Source: B. D. Yallop, A Method for Predicting the First Sighting of the New
# Crescent Moon, NAO Technical Note 69 (1997), the table of 295 sightings;
# its 271 evening records, converted by data/convert_yallop.py (the 24
# morning records of the old moon are left out). record is Yallop's number,
# code his visibility code; seen_eye and seen_aid are read from the code as
# convert_yallop.py says. Elevation is not recorded: empty, sea level.
"""


def main(source, target):
    rows = list(csv.DictReader(open(source, newline="", encoding="utf-8")))
    evening = [r for r in rows if r["M/E"].strip() == "E"]
    evening.sort(key=lambda r: (int(r["Y"]), int(r["M"]), int(r["D"]), int(r["No"])))
    with open(target, "w", newline="", encoding="utf-8") as out:
        out.write(HEADER)
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["date", "latitude", "longitude", "elevation", "seen_eye", "seen_aid", "record", "code"])
        for r in evening:
            code = r["Visibility"].strip()
            eye, aid = CODES[code]
            date = "%04d-%02d-%02d" % (int(r["Y"]), int(r["M"]), int(r["D"]))
            writer.writerow([date, r["Lat"].strip(), r["Long"].strip(), "", eye, aid, r["No"].strip(), code])
    print("%d of %d records written (evening)" % (len(evening), len(rows)))


if __name__ == "__main__":
    main(*sys.argv[1:3])
