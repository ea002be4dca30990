"""vorella's outputs read by real parsers and compared with the dialogues.

Run by ctest with /usr/bin/python3 (Debian's python3-icalendar and
python3-dateutil live there):  test_vorella_outputs.py BIN_DIR GROUP
GROUP is "formats" (iCalendar, CSV and JSON read by their parsers) or
"dialogues" (dates compared with VESPRA, QUINTEL, LUMBRA, ZETHRO and BRENNIK
run through pipes, the Flood's days counted on the month listings, and Easter with an independent computation). Exits 77 (skipped) with
a message when a module it needs is missing.
"""
import csv
import datetime
import io
import json
import os
import re
import subprocess
import sys
import unittest

BIN = sys.argv[1] if len(sys.argv) > 1 else "build/bin"
GROUP = sys.argv[2] if len(sys.argv) > 2 else "formats"
SKIP = 77
STAMP = {"SOURCE_DATE_EPOCH": "1700000000"}

MONTHS = {m: i + 1 for i, m in enumerate("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split())}


def vorella(*arguments, env=None):
    result = subprocess.run([os.path.join(BIN, "vorella"), *arguments], capture_output=True,
                            env={**os.environ, **(env or {})}, check=True)
    return result.stdout.decode()


def vorella_csv(*arguments):
    return list(csv.DictReader(io.StringIO(vorella(*arguments, "--format", "csv"), newline="")))


def dialogue(program, keys):
    result = subprocess.run([os.path.join(BIN, program)], input=keys.encode(), capture_output=True,
                            cwd="/tmp", env={**os.environ, "VORELLA_PRINTER": "/dev/null"})
    return result.stdout.decode(errors="replace")


def iso(day, month_name, year):
    year = int(year)
    text = "%04d-%02d-%02d" % (abs(year), MONTHS[month_name], int(day))
    return ("-" + text) if year < 0 else ("+" + text) if year > 9999 else text


DATE_AT_END = re.compile(r"(\d+) (\w{3}) (-?\d+)$")
WEEKDAYS = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Sabbath"]


def weekday_of(line):
    for name in WEEKDAYS:
        if re.search(r"\b" + name + r"\b", line):
            return name
    return None


class Formats(unittest.TestCase):
    def test_icalendar_structure(self):
        import icalendar
        text = vorella("holydays", "1990", "1991", "--format", "ics", env=STAMP)
        raw = text.encode()
        # CRLF line ends, no line over 75 octets, long descriptions folded.
        lines = raw.split(b"\r\n")
        self.assertEqual(lines[-1], b"")
        self.assertNotIn(b"\n", b"".join(lines))
        self.assertTrue(all(len(line) <= 75 for line in lines))
        self.assertTrue(any(line.startswith(b" ") for line in lines))

        calendar = icalendar.Calendar.from_ical(raw)
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        # Eleven Holy Days a year, the Feasts of Unleavened Bread and of
        # Tabernacles each one event over their seven days.
        self.assertEqual(len(events), 18)
        uids = [str(e["UID"]) for e in events]
        self.assertEqual(len(set(uids)), 18)
        rows = [row for row in vorella_csv("holydays", "1990", "1991") if not row["event"].endswith("last day")]
        last_days = {(row["year"], row["event"].split(",")[0]): row["gregorian"]
                     for row in vorella_csv("holydays", "1990", "1991") if row["event"].endswith("last day")}
        for event, row in zip(events, rows):
            start = event["DTSTART"].dt
            self.assertIsInstance(start, datetime.date)
            self.assertNotIsInstance(start, datetime.datetime)
            self.assertEqual(start.isoformat(), row["gregorian"])
            name = row["event"].split(",")[0]
            if row["event"].endswith("first day"):
                self.assertEqual(str(event["SUMMARY"]), name)
                last = datetime.date.fromisoformat(last_days[(row["year"], name)])
                self.assertEqual(event["DTEND"].dt, last + datetime.timedelta(days=1))  # exclusive
                self.assertEqual(event["DTEND"].dt - start, datetime.timedelta(days=7))
            else:
                self.assertEqual(str(event["SUMMARY"]), row["event"])
                self.assertEqual(event["DTEND"].dt - start, datetime.timedelta(days=1))
            description = str(event["DESCRIPTION"])
            self.assertIn("The day begins at sunset on the evening before", description)
            self.assertIn(row["note"], description)
        self.assertTrue(any(row["note"] for row in rows))
        # The same file again: the same UIDs, so a calendar updates its events.
        again = icalendar.Calendar.from_ical(vorella("holydays", "1990", "1991", "--format", "ics").encode())
        self.assertEqual([str(e["UID"]) for e in again.walk("VEVENT")], uids)

    def test_icalendar_of_the_fixed_calendar(self):
        import icalendar
        calendar = icalendar.Calendar.from_ical(vorella("hebrew", "2025", "2027", "--compare", "--format", "ics"))
        events = list(calendar.walk("VEVENT"))
        all_rows = vorella_csv("hebrew", "2025", "2027", "--compare")
        # Pesach VII is the last day of Pesach's one event of 15 to 21 Nisan.
        rows = [row for row in all_rows if row["name"] != "Pesach VII"]
        seventh = {row["year"]: row["gregorian"] for row in all_rows if row["name"] == "Pesach VII"}
        self.assertEqual(len(events), 21)
        self.assertEqual(len({str(e["UID"]) for e in events}), 21)
        for event, row in zip(events, rows):
            start = event["DTSTART"].dt
            self.assertNotIsInstance(start, datetime.datetime)
            self.assertEqual(start.isoformat(), row["gregorian"])
            self.assertEqual(str(event["SUMMARY"]), row["name"])
            self.assertIn(row["hebrew_date"], str(event["DESCRIPTION"]))
            self.assertIn(row["comparison"], str(event["DESCRIPTION"]))
            last = {"Sukkot": row["last_gregorian"], "Pesach": seventh[row["year"]]}.get(row["name"], row["gregorian"])
            self.assertEqual(event["DTEND"].dt, datetime.date.fromisoformat(last) + datetime.timedelta(days=1))
            if row["name"] in ("Sukkot", "Pesach"):
                self.assertEqual(event["DTEND"].dt - start, datetime.timedelta(days=7))

    def test_icalendar_of_month_starts_has_one_event_a_day(self):
        import icalendar
        events = list(icalendar.Calendar.from_ical(vorella("months", "2026", "2027", "--format", "ics")).walk("VEVENT"))
        rows = vorella_csv("months", "2026", "2027")
        starts = [e["DTSTART"].dt for e in events]
        self.assertEqual(len(starts), len(set(starts)))
        self.assertEqual(sorted(s.isoformat() for s in starts), sorted({row["gregorian"] for row in rows}))
        shared = [e for e in events if str(e["SUMMARY"]) == "Month 1, Month 14 of 2026 CE"]
        self.assertEqual(len(shared), 1)
        self.assertEqual(shared[0]["DTSTART"].dt.isoformat(), "2027-04-09")
        # The day's UID is the one either year's file alone gives it.
        alone = {str(e["UID"]): e["DTSTART"].dt for y in ("2026", "2027")
                 for e in icalendar.Calendar.from_ical(vorella("months", y, "--format", "ics")).walk("VEVENT")}
        for event in events:
            self.assertEqual(alone[str(event["UID"])], event["DTSTART"].dt)

    def test_icalendar_notes_and_phases(self):
        import icalendar
        months = icalendar.Calendar.from_ical(vorella("months", "1995", "--format", "ics").encode())
        descriptions = [str(e["DESCRIPTION"]) for e in months.walk("VEVENT")]
        self.assertEqual(len(descriptions), 14)
        self.assertIn("Could be one day earlier: the month's crescent may be seen a day earlier.", descriptions[2])
        self.assertIn("Could be one day later: the month's crescent may be seen a day later.", descriptions[8])

        phases = icalendar.Calendar.from_ical(vorella("phases", "2000", "--zone", "Europe/Paris",
                                                      "--format", "ics").encode())
        events = list(phases.walk("VEVENT"))
        rows = vorella_csv("phases", "2000", "--zone", "Europe/Paris")
        self.assertEqual(len(events), len(rows))
        self.assertGreater(len(events), 48)
        for event, row in zip(events, rows):
            start = event["DTSTART"].dt
            self.assertIsInstance(start, datetime.datetime)
            self.assertEqual(start.utcoffset(), datetime.timedelta(0))
            self.assertEqual(start.strftime("%Y-%m-%dT%H:%MZ"), row["utc"])
        self.assertEqual(len({str(e["UID"]) for e in events}), len(events))

    def test_icalendar_of_risings_and_settings_names_the_place(self):
        import icalendar

        def events_at(lat, lon):
            text = vorella("riseset", "2024", "6", "--lat", lat, "--lon", lon, "--format", "ics")
            return list(icalendar.Calendar.from_ical(text.encode()).walk("VEVENT"))

        stockholm, sydney = events_at("59.33", "18.07"), events_at("-33.87", "151.21")
        rows = vorella_csv("riseset", "2024", "6", "--lat", "-33.87", "--lon", "151.21")
        def to_the_minute(instant):
            moment = datetime.datetime.strptime(instant, "%Y-%m-%dT%H:%M:%SZ") + datetime.timedelta(seconds=30)
            return moment.strftime("%Y-%m-%dT%H:%M")

        instants = [row[key] for row in rows for key in ("sunrise", "sunset", "moonrise", "moonset") if row[key]]
        starts = sorted(e["DTSTART"].dt.strftime("%Y-%m-%dT%H:%M") for e in sydney)
        self.assertEqual(starts, sorted(to_the_minute(instant) for instant in instants))
        for event in sydney:
            self.assertIsInstance(event["DTSTART"].dt, datetime.datetime)
            self.assertEqual(event["DTSTART"].dt.utcoffset(), datetime.timedelta(0))
            self.assertIn("33.87 S  151.21 E", str(event["LOCATION"]))
            self.assertEqual((event["GEO"].latitude, event["GEO"].longitude), (-33.87, 151.21))
        sydney_uids = {str(e["UID"]) for e in sydney}
        self.assertEqual(len(sydney_uids), len(sydney))
        # Two places imported into one calendar keep each other's days.
        self.assertEqual(len(sydney_uids & {str(e["UID"]) for e in stockholm}), 0)
        # The same place on another clock: its events keep their UIDs and
        # instants (only the month's ends, midnight to midnight on another
        # clock, take other events).
        on_clock = list(icalendar.Calendar.from_ical(vorella(
            "riseset", "2024", "6", "--lat", "-33.87", "--lon", "151.21", "--zone", "Australia/Sydney",
            "--format", "ics").encode()).walk("VEVENT"))
        by_uid = {str(e["UID"]): e["DTSTART"].dt for e in sydney}
        shared = [e for e in on_clock if str(e["UID"]) in by_uid]
        self.assertGreater(len(shared), len(on_clock) - 8)
        for event in shared:
            self.assertEqual(event["DTSTART"].dt, by_uid[str(event["UID"])])
        named = list(icalendar.Calendar.from_ical(vorella(
            "riseset", "2024-06-21", "--place", "Sydney", "--format", "ics").encode()).walk("VEVENT"))
        self.assertTrue(str(named[0]["LOCATION"]).startswith("Sydney, 33.8667 S  151.2167 E"))

    def test_the_clock_of_each_event_is_the_zone_databases(self):
        # Each time of the text table against Python's own reading of the
        # system's zone database (zoneinfo) at the UTC instant of the JSON,
        # rounded to the minute: the time and the day it is shown on, on
        # both sides of the changes of New York, Sydney, London and Chatham.
        import zoneinfo
        columns = {"sunrise": 17, "sunset": 25, "moonrise": 46, "moonset": 56}
        cases = [("America/New_York", "40.71", "-74.01", "2024", "3"),
                 ("Australia/Sydney", "-33.87", "151.21", "2024", "4"),
                 ("Europe/London", "51.51", "-0.13", "2024", "10"),
                 ("Pacific/Chatham", "-43.95", "-176.55", "2024", "4"),
                 # Years after the zone files' listed changes: their rules go on.
                 ("Europe/London", "51.51", "-0.13", "2050", "3"),
                 ("Australia/Sydney", "-33.87", "151.21", "2050", "10"),
                 ("Asia/Jerusalem", "31.78", "35.22", "2038", "3"),
                 ("America/New_York", "40.71", "-74.01", "2100", "11"),
                 ("America/Santiago", "-33.45", "-70.67", "2100", "4")]
        for zone, lat, lon, year, month in cases:
            with self.subTest(zone=zone):
                arguments = ["riseset", year, month, "--lat", lat, "--lon", lon, "--zone", zone]
                days = json.loads(vorella(*arguments, "--format", "json"))
                # The first table, of the risings and settings.
                text = vorella(*arguments).split("Twilight and noon")[0].split("\n")
                rows = {int(line[:3]): line for line in text
                        if len(line) > 4 and line[:3].strip().isdigit() and line[3] == " "}
                tz = zoneinfo.ZoneInfo(zone)
                offsets, compared = set(), 0
                for day in days:
                    number = int(day["date"][8:])
                    for key, column in columns.items():
                        if not day[key]:
                            continue
                        instant = datetime.datetime.strptime(day[key], "%Y-%m-%dT%H:%M:%SZ").replace(
                            tzinfo=datetime.timezone.utc)
                        if instant.second == 30:
                            continue  # rounded to the second, it no longer says which minute
                        local = (instant.astimezone(tz) + datetime.timedelta(seconds=30)).replace(second=0)
                        offsets.add(instant.astimezone(tz).utcoffset())
                        self.assertEqual(local.date().isoformat(), day["date"], key)
                        self.assertEqual(rows[number][column - 1:column + 4], local.strftime("%H:%M"),
                                         (key, rows[number]))
                        compared += 1
                self.assertEqual(len(offsets), 2)
                self.assertGreater(compared, 100)

    def test_csv_and_json_hold_the_same_records(self):
        for arguments in (["holydays", "-4003", "2"], ["months", "1995"], ["convert", "1582-10-14"],
                          ["phases", "1999", "--zone", "-05:00"], ["easter", "1580", "1585"],
                          ["search", "jordan", "-1520", "-1500"], ["hebrew", "1580", "1585", "--compare"],
                          ["flood", "--year", "1581"]):
            with self.subTest(arguments=arguments):
                rows = vorella_csv(*arguments)
                objects = json.loads(vorella(*arguments, "--format", "json"))
                self.assertGreater(len(rows), 0)
                self.assertEqual(len(rows), len(objects))
                for row, obj in zip(rows, objects):
                    self.assertEqual(list(row.keys()), list(obj.keys()))
                    for key, value in obj.items():
                        self.assertEqual(row[key], "" if value is None else str(value), key)
                    self.assertIsInstance(obj["day_number"], int)
                    self.assertIn(obj["calendar"], ("julian", "gregorian"))

    def test_a_comma_in_a_name_is_quoted(self):
        text = vorella("holydays", "1995", "--format", "csv")
        self.assertIn('"Feast of Unleavened Bread, first day"', text)
        self.assertTrue(text.endswith("\r\n"))


class Sentences(unittest.TestCase):
    """Every text written for a record is a whole sentence, in every format
    and on the year page; no text ends in a colon."""

    RUNS = [["holydays", "2025"], ["holydays", "1995"], ["holydays", "-4003"], ["holydays", "2011", "2013"],
            ["months", "2026"], ["months", "1995"], ["search", "creation", "-4010", "-3990"],
            ["search", "jordan", "-1520", "-1500"], ["flood"], ["flood", "--chronology", "septuagint"],
            ["convert", "--jd", "0"], ["convert", "--creation", "30/13/6000"], ["hebrew", "2026", "--compare"]]
    SENTENCE_KEYS = {"note", "remark", "verdict", "year_note", "comparison", "days_text"}

    def assert_sentence(self, text, where):
        self.assertRegex(text, r"^[A-Z].*[.]$", where)

    def test_record_texts_are_sentences_and_none_ends_in_a_colon(self):
        for run in self.RUNS:
            with self.subTest(run=run):
                rows = json.loads(vorella(*run, "--format", "json"))
                for row in rows:
                    for key, value in row.items():
                        if not isinstance(value, str):
                            continue
                        self.assertFalse(value.endswith(":"), (key, value))
                        if key in self.SENTENCE_KEYS and value and (key != "verdict" or run[0] == "search"):
                            self.assert_sentence(value, key)
                for row in vorella_csv(*run):
                    for key, value in row.items():
                        self.assertFalse(value.endswith(":"), (key, value))
                for line in vorella(*run).splitlines():
                    self.assertFalse(line.rstrip().endswith(":"), line)
                if run[0] in ("holydays", "months", "hebrew") and not run[1].startswith("-"):
                    unfolded = vorella(*run, "--format", "ics", env=STAMP).replace("\r\n ", "")
                    for line in unfolded.splitlines():
                        if line.startswith("DESCRIPTION:"):
                            description = line[len("DESCRIPTION:"):].replace("\\,", ",").replace("\\;", ";")
                            self.assert_sentence(description, line)
                            for sentence in description.split(". "):
                                self.assert_sentence(sentence.rstrip(".") + ".", line)

    def test_the_year_pages_texts_end_as_sentences(self):
        for year in ("2025", "1995"):
            for page_format in ("html", "svg"):
                with self.subTest(year=year, format=page_format):
                    page = vorella("calendar", year, "--format", page_format)
                    texts = [t.strip() for t in re.findall(r">([^<>]+)<", page) if t.strip()]
                    self.assertTrue(texts)
                    for text in texts:
                        self.assertFalse(text.endswith(":"), text)
                    self.assertTrue(year == "1995" or "could be one day later." in " ".join(texts))


# VESPRA's note lines and the sentence each gives every day it concerns.
NOTE_SENTENCES = {
    "Abib 1, Passover and Feast of Unleavened Bread are possibly one day earlier.":
        "Could be one day earlier: the crescent of the first month may be seen a day earlier.",
    "Abib 1, Passover and Feast of Unleavened Bread are possibly one day later.":
        "Could be one day later: the crescent of the first month may be seen a day later.",
    "If Abib 1 is earlier then Wave Offering and Pentecost are one week earlier.":
        "Could be one week earlier: if Abib 1 is a day earlier, this Sunday is a week earlier.",
    "If Abib 1 is later then Wave Offering and Pentecost are one week later.":
        "Could be one week later: if Abib 1 is a day later, this Sunday is a week later.",
    "The following Holy Days could be one day earlier:":
        "Could be one day earlier: the crescent of the seventh month may be seen a day earlier.",
    "The following Holy Days could be one day later:":
        "Could be one day later: the crescent of the seventh month may be seen a day later.",
}


class Dialogues(unittest.TestCase):
    def test_holy_days_are_vespras(self):
        years = [-6000, -4003, -3000, -1509, -1000, -200, 0, 31, 70, 500, 1000, 1582, 1583, 1700, 1900, 1995,
                 1996, 1997, 2000, 2024, 2026, 2100, 3000, 5000, 8000, 10000]
        keys = "H\n\n" + "".join("%d\n" % y for y in years) + "X\n"
        reports = [page for page in dialogue("vespra", keys).split("\f") if "After Creation" in page]
        self.assertEqual(len(reports), len(years))
        for year, report in zip(years, reports):
            with self.subTest(year=year):
                lines = report.split("\n")
                dated = [l for l in lines if l and l[0].isalpha() and DATE_AT_END.search(l)]
                self.assertEqual(len(dated), 11, report)
                rows = vorella_csv("holydays", str(year))
                for line, row in zip(dated, rows):
                    self.assertEqual(iso(*DATE_AT_END.search(line).groups()), row["gregorian"], line)
                    self.assertEqual(weekday_of(line), row["weekday"], line)
                # Each note of the report is a sentence on each day it concerns.
                notes = [NOTE_SENTENCES[l] for l in lines if l in NOTE_SENTENCES]
                for note in notes:
                    self.assertTrue(any(row["note"] == note for row in rows), note)
                self.assertEqual(len({r["note"] for r in rows if r["note"]}), len(notes))
                sabbath = [l for l in lines if l.startswith(("This is a", "This is the"))]
                self.assertEqual(rows[0]["year_note"], sabbath[0].rstrip(".") + "." if sabbath else "")

    def test_fixed_calendar_and_its_comparison_are_zethros(self):
        years = [-3000, -1000, 0, 31, 1000, 1582, 1583, 1929, 1995, 2013, 2024, 2026, 2043, 3000, 9999]
        keys = "\n\n" + "".join("%d\n\n" % y for y in years) + "X\n"
        row_pattern = re.compile(r"^(\S.*?)\s+\w{3}\s+(\d+) (\w{3}) (-?\d+)\s+(\S.*?)\s+\w{3}\s+(\d+) (\w{3}) (-?\d+)"
                                 r"\s+([+-]?\d+)$")
        pages = [page for page in dialogue("zethro", keys).split("\f") if "Crescent calendar" in page]
        self.assertEqual(len(pages), len(years))
        for year, page in zip(years, pages):
            with self.subTest(year=year):
                matched = [row_pattern.match(line) for line in page.split("\n")]
                matched = [m.groups() for m in matched if m]
                self.assertEqual(len(matched), 9, page)
                rows = vorella_csv("hebrew", str(year), "--compare")
                self.assertEqual(len(rows), 8)
                # The first pair (Abib 1, 1 Nisan) is no feast of the fixed calendar.
                for groups, row in zip(matched[1:], rows):
                    crescent_name, c_day, c_month, c_year, fixed_name, f_day, f_month, f_year, days = groups
                    self.assertEqual(row["crescent_event"], crescent_name)
                    self.assertIn(fixed_name, row["name"])
                    self.assertEqual(iso(f_day, f_month, f_year), row["civil_date"])
                    self.assertEqual(int(days), int(row["difference_days"]))
                    self.assertEqual(int(row["crescent_day_number"]) - int(row["day_number"]), int(days))

    def test_month_starts_are_the_listings(self):
        years = [-4003, -1, 0, 1995, 2026, 9000]
        keys = "N\n\n" + "".join("%d\n" % y for y in years) + "X\n"
        listings = [page for page in dialogue("vespra", keys).split("\f") if "First Day of Month" in page]
        self.assertEqual(len(listings), len(years))
        for year, listing in zip(years, listings):
            with self.subTest(year=year):
                lines = [l for l in listing.split("\n") if l.startswith("First Day of Month is")]
                rows = vorella_csv("months", str(year))
                self.assertEqual(len(lines), 14)
                for line, row in zip(lines, rows):
                    self.assertEqual(iso(*DATE_AT_END.search(line).groups()), row["gregorian"])
                    self.assertEqual(weekday_of(line), row["weekday"])
                    for way in ("earlier", "later"):
                        self.assertEqual("(possibly one day %s)" % way in line,
                                         row["note"] == "Could be one day %s: the month's crescent may be seen a day %s."
                                         % (way, way), line)

    def test_flood_days_are_counted_on_the_month_listings(self):
        # Month 1 of spring is Abib 1 of the Holy Days; of autumn the seventh
        # month counted from it; the next year's from the next civil year's
        # Abib. The months are those of the new-moon listings of the Flood's
        # civil year and the next, which read a negative year without a year 0.
        for chronology in ("hebrew", "septuagint", "samaritan", None):
            arguments = ("--chronology", chronology) if chronology else ("--year", "2026")
            rows = vorella_csv("flood", *arguments)
            year = int(rows[0]["year"])
            listed = [int(r["day_number"]) for y in (year, year + 1)
                      for r in vorella_csv("months", str(y if y > 0 else y - 1))]
            starts = sorted(set(listed))
            abibs = [int(r["day_number"]) for r in vorella_csv("holydays", str(year), str(year + 1))
                     if r["event"] == "Abib 1"]
            with self.subTest(chronology=chronology, year=year):
                self.assertEqual(len(rows), 10)
                for row in rows:
                    offset = 6 if row["reckoning"] == "autumn" else 0
                    next_year = row["reference"] in ("Genesis 8:13", "Genesis 8:14")
                    first = starts.index(abibs[1 if next_year else 0]) + offset
                    month_start = starts[first + int(row["month"]) - 1]
                    self.assertEqual(int(row["day_number"]), month_start + int(row["day"]) - 1, row)
                for reckoning in ("spring", "autumn"):
                    days = [int(r["day_number"]) for r in rows if r["reckoning"] == reckoning]
                    counted = [int(r["days_from_start"]) for r in rows if r["reckoning"] == reckoning]
                    self.assertEqual(counted, [d - days[0] for d in days])
                    span = [r for r in rows if r["reckoning"] == reckoning and r["reference"] == "Genesis 8:4"]
                    self.assertEqual(int(span[0]["span_days"]), days[1] - days[0])

    def test_flood_days_are_brenniks(self):
        # BRENNIK's rows: verse, event, day/month, then the weekday and the date.
        screen = dialogue("brennik", "k\nH\nk")
        table = re.findall(r"^(\d+:\d+) +.+? +(\d+/\d+) +(\w+)(?: \(Sat\.\))?, (\d+) (\w{3}) (-?\d+) +(\d+) ",
                           screen, re.M)
        rows = vorella_csv("flood")
        self.assertEqual(len(table), 10)
        for (verse, day_month, weekday, day, month, year, days), row in zip(table, rows):
            self.assertEqual("Genesis " + verse, row["reference"])
            self.assertEqual(day_month, "%s/%s" % (row["day"], row["month"]))
            self.assertEqual(weekday, row["weekday"])
            self.assertEqual(iso(day, month, year), row["civil_date"])
            self.assertEqual(int(days), int(row["days_from_start"]))

    def test_easter_is_quintels(self):
        # QUINTEL's table: "year  dd Month  dd Month" in the rule's calendar.
        screen = dialogue("sorpel", "10\n\nT\n1575\n1590\n\nX\nX\n")
        table = re.findall(r"^ ?(-?\d+) +(\d+) (March|April) +(\d+) (March|April)", screen, re.M)
        self.assertEqual(len(table), 16)
        rows = vorella_csv("easter", "1575", "1590")
        for (year, friday, friday_month, sunday, sunday_month), (good_friday, easter) in zip(
                table, zip(rows[0::2], rows[1::2])):
            self.assertEqual(easter["civil_date"], "%s-%02d-%02d" % (year, 3 if sunday_month == "March" else 4,
                                                                     int(sunday)))
            self.assertEqual(good_friday["civil_date"],
                             "%s-%02d-%02d" % (year, 3 if friday_month == "March" else 4, int(friday)))

    def test_easter_agrees_with_an_independent_computation(self):
        from dateutil import easter as reference
        rows = vorella_csv("easter", "1", "9999")
        for row in rows[1::2]:
            year = int(row["year"])
            method = reference.EASTER_WESTERN if year >= 1583 else reference.EASTER_JULIAN
            self.assertEqual(row["civil_date"], reference.easter(year, method).isoformat(), year)

    def test_phases_are_lumbras(self):
        for year, zone, clock in ((2000, "Z", 12), (1500, "+03:00", 15), (-2000, "-05:00", 7)):
            with self.subTest(year=year):
                screen = dialogue("sorpel", "7\n\n\nN\n%d\n%d\nX\nX\n" % (clock, year))
                cells = re.findall(r"(\d+):(\d\d) +(\d+)/(\d+)", screen.split("Time    Date")[-1])
                self.assertEqual(len(cells), 56)
                rows = vorella_csv("phases", str(year - 1), str(year + 1), "--zone", zone)
                seen = {(int(r["time"][:2]), int(r["time"][3:]), int(r["gregorian"][-2:]),
                         int(r["gregorian"][-5:-3])) for r in rows}
                for hour, minute, day, month in cells:
                    cell = (int(hour), int(minute), int(day), int(month))
                    if cell[0] == 24:  # LUMBRA's 24:00 is the next day's 00:00 here
                        continue
                    self.assertIn(cell, seen)


def main():
    modules = {"formats": ["icalendar"], "dialogues": ["dateutil"]}[GROUP]
    for module in modules:
        try:
            __import__(module)
        except ImportError:
            print("SKIPPED: the python module %s is missing (install python3-%s)" % (module, module))
            return SKIP
    loader = unittest.defaultTestLoader
    suite = (unittest.TestSuite([loader.loadTestsFromTestCase(Formats), loader.loadTestsFromTestCase(Sentences)])
             if GROUP == "formats" else loader.loadTestsFromTestCase(Dialogues))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
