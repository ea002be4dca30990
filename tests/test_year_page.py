"""vorella calendar's page read as a browser and a reader read it.

Run by ctest:  test_year_page.py BIN_DIR GROUP
GROUP is "contents" (the HTML parsed and set against vorella's own
holydays, months and hebrew --compare; the SVG parsed; the faults of the
command line and of -o) or "rendered" (the page printed to PDF and shot as
a picture by headless Chromium, the PDF read with poppler's pdfinfo and
pdftotext). "rendered" exits 77 (skipped) when Chromium or poppler is
missing.
"""
import csv
import html.parser
import io
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
import zlib

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
GROUP = sys.argv[2] if len(sys.argv) > 2 else "contents"
SKIP = 77
YEARS = ["2026", "1995", "31"]
CHROMIUM = "/usr/bin/chromium-headless-shell"
A4_LANDSCAPE = (841.92, 594.96)  # points


def run_vorella(*arguments, cwd=None):
    return subprocess.run([os.path.join(BIN, "vorella"), *arguments], capture_output=True, cwd=cwd)


def vorella(*arguments):
    result = run_vorella(*arguments)
    if result.returncode != 0:
        raise AssertionError("vorella %s: %s" % (" ".join(arguments), result.stderr.decode()))
    return result.stdout.decode()


def vorella_csv(*arguments):
    return list(csv.DictReader(io.StringIO(vorella(*arguments, "--format", "csv"), newline="")))


class Cell:
    def __init__(self, date):
        self.date = date
        self.spans = {}  # class -> [texts]


class PageReader(html.parser.HTMLParser):
    """The day cells of the page, by civil date, with the texts of their
    spans by class; and the page's tables, headers, title and outside
    references."""

    def __init__(self):
        super().__init__()
        self.cells = {}
        self.order = []
        self.lang = None
        self.title = ""
        self.tables = 0
        self.column_headers = []
        self.sources = []  # src and href attributes
        self.scripts = 0
        self._cell = None
        self._open_spans = []  # the open spans of the cell: (texts of their class, index)
        self._in_title = False

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        self.sources += [attributes[a] for a in ("src", "href") if a in attributes]
        if tag == "html":
            self.lang = attributes.get("lang")
        elif tag == "title":
            self._in_title = True
        elif tag == "script":
            self.scripts += 1
        elif tag == "table" and "month" in attributes.get("class", ""):
            self.tables += 1
        elif tag == "th" and attributes.get("scope") == "col" and attributes.get("abbr"):
            self.column_headers.append(attributes["abbr"])
        elif tag == "td" and "data-date" in attributes:
            self._cell = Cell(attributes["data-date"])
            self.cells[self._cell.date] = self._cell
            self.order.append(self._cell)
        elif tag == "span" and self._cell is not None:
            texts = self._cell.spans.setdefault(attributes.get("class", ""), [])
            texts.append("")
            self._open_spans.append((texts, len(texts) - 1))

    def handle_endtag(self, tag):
        if tag == "title":
            self._in_title = False
        elif tag == "td":
            self._cell = None
        elif tag == "span" and self._open_spans:
            self._open_spans.pop()

    def handle_data(self, data):
        if self._in_title:
            self.title += data
        # The text belongs to every span it stands in (a Holy Day's name
        # with its mark, a verdict and the note that holds it).
        for texts, index in self._open_spans:
            texts[index] += data


def read_page(text):
    reader = PageReader()
    reader.feed(text)
    return reader


def holy_days(cell):
    return [text.replace("\u25C6", "").strip() for text in cell.spans.get("holy", [])]


class Contents(unittest.TestCase):
    def test_the_page_is_self_contained_and_accessible(self):
        page = read_page(vorella("calendar", "2026"))
        self.assertEqual(page.lang, "en")
        self.assertIn("2026", page.title)
        self.assertEqual(page.scripts, 0)
        self.assertEqual(page.sources, [])
        self.assertEqual(page.tables, 12)
        week = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Sabbath"]
        self.assertEqual(page.column_headers, week * 12)
        self.assertEqual(len(page.cells), 365)

    def test_every_holy_day_stands_on_its_civil_days_cell(self):
        for year in YEARS:
            with self.subTest(year=year):
                page = read_page(vorella("calendar", year))
                expected = {}
                for row in vorella_csv("holydays", year):
                    expected.setdefault(row["civil_date"], []).append(row["event"])
                for date, names in expected.items():
                    self.assertEqual(sorted(holy_days(page.cells[date])), sorted(names), date)
                shown = {cell.date for cell in page.order if holy_days(cell)}
                self.assertEqual(shown, set(expected))

    def test_every_month_start_stands_on_its_cell_with_the_listings_length(self):
        for year in YEARS:
            with self.subTest(year=year):
                page = read_page(vorella("calendar", year))
                # The months the civil year holds come from the listings of
                # the spring before and of the year.
                starts = {}
                for listing_year in (str(int(year) - 1), year):
                    for row in vorella_csv("months", listing_year):
                        starts[int(row["day_number"])] = row
                first = page.order[0].date
                last = page.order[-1].date
                inside = sorted(n for n, row in starts.items() if first <= row["civil_date"] <= last)
                begun = [cell.date for cell in page.order if "begins" in cell.spans]
                self.assertEqual(begun, [starts[n]["civil_date"] for n in inside])
                # Each month of the calendar has the days the listing gives it:
                # its cells count 1, 2, ... up to the day before the next start.
                index = {cell.date: i for i, cell in enumerate(page.order)}
                for start, next_start in zip(inside, inside[1:]):
                    cells = page.order[index[starts[start]["civil_date"]]:index[starts[next_start]["civil_date"]]]
                    self.assertIn(next_start - start, (29, 30))
                    self.assertEqual(len(cells), next_start - start)
                    days = [int(cell.spans["crescent"][0].split("/")[1]) for cell in cells]
                    self.assertEqual(days, list(range(1, len(cells) + 1)))
                for n in inside:
                    cell = page.cells[starts[n]["civil_date"]]
                    self.assertIn(cell.spans["verdict"][0], ("Visible", "Prob. Visible", "Prob. Not Vis"))
                    # The cell's short doubt ("possibly one day later") is the
                    # listing's sentence of it.
                    doubt = cell.spans.get("doubt", [""])[0]
                    self.assertEqual(doubt and "Could be one day %s: the month's crescent may be seen a day %s."
                                     % ((doubt.split()[-1],) * 2), starts[n]["note"])

    def test_abib_and_the_passover_read_as_the_suite_counts_them(self):
        page = read_page(vorella("calendar", "31"))
        passover = page.cells["0031-04-25"]  # Julian: Wednesday 23 April in the proleptic Gregorian
        self.assertEqual(passover.spans["crescent"], ["1/14"])
        self.assertEqual(holy_days(passover), ["Passover (Abib 14)"])
        abib = page.cells["0031-04-12"]
        self.assertEqual(abib.spans["begins"], ["Month 1"])

    def test_the_fixed_calendar_stands_beside_the_crescent_as_hebrew_compare_gives_it(self):
        text = vorella("calendar", "2026")
        for row in vorella_csv("hebrew", "2026", "--compare"):
            self.assertIn(">%s</th>" % row["name"], text)
            difference = int(row["difference_days"])
            self.assertIn("<td class=\"days\">%s%d</td>" % ("+" if difference > 0 else "", difference), text)

    def test_the_svg_is_one_picture_of_the_same_year(self):
        text = vorella("calendar", "2026", "--format", "svg")
        root = ElementTree.fromstring(text.encode())
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        words = " ".join("".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text"))
        for month in ["January", "June", "December"]:
            self.assertIn(month + " 2026", words)
        for row in vorella_csv("holydays", "2026"):
            # Names are wrapped on words, one text a line.
            self.assertIn(row["event"], words)
        self.assertIn("Month 7", words)

    def test_the_svg_cells_hold_their_texts(self):
        # A day's texts follow its cell's rectangle. Each must lie inside
        # it, its tails (a quarter of the size below the baseline) above the
        # lower edge; the width is estimated at 0.6 of the size a character,
        # more than DejaVu Sans takes.
        svg = "{http://www.w3.org/2000/svg}"
        for year in ["31", "1995", "2026", "4106"]:
            root = ElementTree.fromstring(vorella("calendar", year, "--format", "svg").encode())
            cell = None
            crowded = 0
            for element in root:
                if element.tag == svg + "rect" and element.get("class") == "cell":
                    cell = [float(element.get(k)) for k in ("x", "y", "width", "height")]
                    lines = 0
                    continue
                if element.tag == svg + "line":
                    continue  # the mark of a month's first day
                in_cell = element.get("class") == "civil" or element.get("font-size") == "8"
                if element.tag != svg + "text" or cell is None or not in_cell:
                    cell = None  # past the month's cells
                    continue
                x, y, size = (float(element.get(k)) for k in ("x", "y", "font-size"))
                text = element.text or ""
                where = "%s: %r in the cell at %s" % (year, text, cell)
                lines += 1
                crowded = max(crowded, lines)
                self.assertGreater(y - size * 0.75, cell[1], where)
                self.assertLessEqual(y + size / 4, cell[1] + cell[3] - 2, where)
                self.assertLessEqual(x + len(text) * 0.6 * size, cell[0] + cell[2], where)
            # The cells of the feast of Unleavened Bread hold six lines.
            self.assertGreaterEqual(crowded, 6, year)

    def test_years_outside_1_to_9999_and_bad_options_are_refused_with_nothing_written(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "page.html")
            for arguments in (["0"], ["10000"], ["-5"], ["2026", "--format", "pdf"], ["2026", "--paper", "a3"],
                              [], ["2026", "2027"]):
                with self.subTest(arguments=arguments):
                    result = run_vorella("calendar", *arguments, "-o", target)
                    self.assertEqual(result.returncode, 2)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(len(result.stderr.decode().splitlines()), 1)
                    self.assertEqual(os.listdir(folder), [])
            # A file named for a format the page is not written in is refused,
            # naming the formats there are; .svg and .htm choose theirs.
            result = run_vorella("calendar", "2026", "-o", os.path.join(folder, "y.pdf"))
            self.assertEqual((result.returncode, result.stdout, os.listdir(folder)), (2, b"", []))
            self.assertIn("html or svg", result.stderr.decode())
            for name, start in (("y.svg", b"<?xml"), ("y.htm", b"<!DOCTYPE html>")):
                self.assertEqual(run_vorella("calendar", "2026", "-o", os.path.join(folder, name)).returncode, 0)
                with open(os.path.join(folder, name), "rb") as written:
                    self.assertTrue(written.read().startswith(start), name)

    def test_a_folder_that_cannot_be_written_fails_with_no_file_left(self):
        with tempfile.TemporaryDirectory() as folder:
            plain_file = os.path.join(folder, "file")
            open(plain_file, "w").close()
            targets = [os.path.join(folder, "missing", "page.html"), os.path.join(plain_file, "page.html"), folder]
            if os.geteuid() != 0:  # root writes into any folder
                closed = os.path.join(folder, "closed")
                os.mkdir(closed, 0o555)
                targets.append(os.path.join(closed, "page.html"))
            for target in targets:
                with self.subTest(target=target):
                    result = run_vorella("calendar", "2026", "-o", target)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stdout, b"")
                    lines = result.stderr.decode().splitlines()
                    self.assertEqual(len(lines), 1)
                    self.assertIn(target, lines[0])
            self.assertEqual(sorted(os.listdir(folder)), ["file"] + (["closed"] if os.geteuid() != 0 else []))

    def test_a_link_a_fifo_or_a_device_is_written_through_never_replaced(self):
        page = vorella("calendar", "1995")
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "page.html")
            with open(target, "w") as old:
                old.write("an older page")
            link = os.path.join(folder, "link.html")
            os.symlink("page.html", link)
            result = run_vorella("calendar", "1995", "-o", link)
            self.assertEqual((result.returncode, result.stderr), (0, b""))
            self.assertTrue(os.path.islink(link))
            with open(target) as written:
                self.assertEqual(written.read(), page)

            fifo = os.path.join(folder, "fifo")
            os.mkfifo(fifo)
            # Nobody reads it: refused at once.
            result = run_vorella("calendar", "1995", "-o", fifo)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(len(result.stderr.decode().splitlines()), 1)
            # A reader gets the page whole.
            reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
            try:
                child = subprocess.Popen([os.path.join(BIN, "vorella"), "calendar", "1995", "-o", fifo], stderr=subprocess.PIPE)
                received = b""
                while True:
                    try:
                        data = os.read(reader, 65536)
                    except BlockingIOError:
                        data = None
                    if data:
                        received += data
                    elif child.poll() is not None:
                        break
                    else:
                        time.sleep(0.01)
                child.wait(timeout=30)
            finally:
                os.close(reader)
            self.assertEqual((child.returncode, child.stderr.read()), (0, b""))
            self.assertEqual(received.decode(), page)
            self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
            self.assertEqual(sorted(os.listdir(folder)), ["fifo", "link.html", "page.html"])

    def test_the_file_written_is_the_page_whole_and_replaces_an_older_one(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "page.html")
            with open(target, "w") as old:
                old.write("an older page")
            result = run_vorella("calendar", "1995", "-o", "page.html", cwd=folder)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual((result.stdout, result.stderr), (b"", b""))
            with open(target) as written:
                self.assertEqual(written.read(), vorella("calendar", "1995"))
            self.assertEqual(os.listdir(folder), ["page.html"])
            self.assertEqual(os.stat(target).st_mode & 0o777, 0o666 & ~current_umask())


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


# --- rendered ---------------------------------------------------------------------


def chromium(work, *arguments):
    subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + work + "/profile",
                    *arguments], capture_output=True, check=True, timeout=120, cwd=work)


def png_pixels(path):
    """Width, height and the rows of RGB(A) pixels of an 8-bit PNG."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour = header[:4]
    assert depth == 8 and colour in (2, 6), header
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                guess = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                line[x] = (line[x] + guess) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def dark_share(path):
    """The share of pixels that are not near white."""
    width, height, channels, rows = png_pixels(path)
    dark = 0
    for line in rows[::4]:
        for x in range(0, width * channels, channels * 4):
            if min(line[x], line[x + 1], line[x + 2]) < 200:
                dark += 1
    return dark / (len(rows[::4]) * len(range(0, width * channels, channels * 4)))


def pdf_text(pdf, page, *options):
    return subprocess.run(["pdftotext", *options, "-f", str(page), "-l", str(page), pdf, "-"], capture_output=True,
                          check=True).stdout.decode()


class Rendered(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vorella_page_")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def pdf_of(self, year, *options):
        page = os.path.join(self.work, "page-%s.html" % year)
        vorella("calendar", year, *options, "-o", page)
        pdf = os.path.join(self.work, "page-%s.pdf" % year)
        chromium(self.work, "--print-to-pdf=" + pdf, "--no-pdf-header-footer", page)
        return pdf

    def test_a_year_prints_on_at_most_two_landscape_sheets_with_every_day_on_paper(self):
        months = ["January", "February", "March", "April", "May", "June", "July", "August", "September",
                  "October", "November", "December"]
        # 4106 is the fullest year found: its first sheet holds the most lines.
        for year in YEARS + ["1", "4106"]:
            with self.subTest(year=year):
                pdf = self.pdf_of(year)
                info = subprocess.run(["pdfinfo", pdf], capture_output=True, check=True).stdout.decode()
                pages = int(info.split("Pages:")[1].split()[0])
                self.assertLessEqual(pages, 2)
                size = info.split("Page size:")[1].split()
                self.assertAlmostEqual(float(size[0]), A4_LANDSCAPE[0], delta=1)
                self.assertAlmostEqual(float(size[2]), A4_LANDSCAPE[1], delta=1)
                # Each month's grid lies whole on one sheet, and every Holy Day
                # and the legend reach the paper.
                layouts = [pdf_text(pdf, page, "-layout") for page in range(1, pages + 1)]
                for month in months:
                    # The caption "May 2026", not a date "22 May 2026" of the table.
                    caption = re.compile(r"(?<!\d )\b%s %s(?!\d)" % (month, year))
                    self.assertEqual(sum(bool(caption.search(text)) for text in layouts), 1, month)
                # In the order the page draws them (a cell's lines follow each
                # other, whatever lines of the next cell stand level with them).
                whole = " ".join(" ".join(pdf_text(pdf, page, "-raw").split()) for page in range(1, pages + 1))
                self.assertIn("begins at sunset on the evening before the civil day shown", whole)
                for row in vorella_csv("holydays", year):
                    self.assertEqual(whole.count("\u25C6 " + row["event"] + " "), 1, row["event"])

    def test_printed_texts_are_at_least_7_points_and_both_sheets_are_filled(self):
        # Every word of the A4 print stands at least as tall as a face of 7 pt
        # (the box of DejaVu Sans is 1.164 of the size, of Liberation Sans
        # 1.117; 5.3 pt of either is well below), and each sheet's text runs
        # down past two thirds of the sheet.
        for year in ("2026", "31"):
            with self.subTest(year=year):
                boxes = subprocess.run(["pdftotext", "-bbox", self.pdf_of(year), "-"], capture_output=True,
                                       check=True).stdout.decode()
                pages = boxes.split("<page ")[1:]
                self.assertEqual(len(pages), 2)
                for number, page in enumerate(pages, 1):
                    height = float(re.search(r'height="([0-9.]+)"', page).group(1))
                    words = [(float(a), float(b), text) for a, b, text in
                             re.findall(r'yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)<', page)]
                    small = [text for top, bottom, text in words if bottom - top < 7 * 1.1]
                    self.assertEqual(small, [], "page %d" % number)
                    self.assertGreater(max(bottom for _, bottom, _ in words), height * 2 / 3, "page %d" % number)

    def test_letter_paper_also_takes_two_sheets(self):
        info = subprocess.run(["pdfinfo", self.pdf_of("2026", "--paper", "letter")], capture_output=True,
                              check=True).stdout.decode()
        self.assertLessEqual(int(info.split("Pages:")[1].split()[0]), 2)
        self.assertIn("612 pts", info.split("Page size:")[1].splitlines()[0])

    def test_the_page_and_the_svg_are_not_blank_on_screen(self):
        for year, name, options in (("2026", "page.html", []), ("31", "page.svg", ["--format", "svg"])):
            with self.subTest(name=name):
                vorella("calendar", year, *options, "-o", os.path.join(self.work, name))
                shot = os.path.join(self.work, name + ".png")
                chromium(self.work, "--screenshot=" + shot, "--window-size=1280,900", name)
                share = dark_share(shot)
                self.assertGreater(share, 0.02)
                self.assertLess(share, 0.6)


def main():
    if GROUP == "rendered":
        for tool in (CHROMIUM, shutil.which("pdfinfo"), shutil.which("pdftotext")):
            if not tool or not os.path.exists(tool):
                print("SKIPPED: headless Chromium or poppler-utils is missing "
                      "(install chromium-headless-shell and poppler-utils)")
                return SKIP
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(Contents if GROUP == "contents" else Rendered)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
