"""vorella serve driven as a browser, a calendar app and a script drive it.

Run by ctest:  test_serve.py BIN_DIR GROUP
Each group starts the server on a free port (--port 0, the port read from
its first line) and stops it with SIGTERM:
  bytes    /api and /csv give the command's own bytes; feeds parsed by
           python3-icalendar hold the command's events, with a stable
           ETag, Last-Modified, 304 on If-None-Match and the refresh
           properties
  bad      a table of bad requests and their statuses, escaping, the
           security headers, fields that cannot become other options
  slow     fifty connections that never finish their request delay no
           other client, and are dropped after the time limit; SIGTERM
           while requests are computed answers them and exits 0
  browser  every page opened in Chromium through chromium-driver and
           python3-selenium: it renders, its links lead to pages, a form
           submitted gives the command's answer, a place chosen by name
           from a list; each page shot at 360 and 1400 pixels wide into
           BUILD/serve_pages/ (skipped, 77, without Chromium or selenium)
"""
import csv
import html.parser
import io
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.parse
import urllib.request

BIN = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/bin")
GROUP = sys.argv[2] if len(sys.argv) > 2 else "bytes"
SKIP = 77
VORELLA = os.path.join(BIN, "vorella")


def vorella(*arguments):
    result = subprocess.run([VORELLA, *arguments], capture_output=True)
    return result.returncode, result.stdout


class Server:
    """vorella serve on a free port of 127.0.0.1."""

    def __init__(self, threads=4):
        self.process = subprocess.Popen([VORELLA, "serve", "--port", "0", "--threads", str(threads)],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        line = self.process.stdout.readline().decode()
        if "listening on http://127.0.0.1:" not in line:
            raise AssertionError("no startup line: %r %r" % (line, self.process.stderr.read()))
        self.base = line.split("listening on ")[1].split()[0].rstrip("/")
        self.port = int(self.base.rsplit(":", 1)[1])

    def get(self, path, headers=None, method="GET"):
        """(status, headers, body) of one request."""
        request = urllib.request.Request(self.base + path, headers=headers or {}, method=method)
        try:
            with urllib.request.urlopen(request, timeout=30) as reply:
                return reply.status, reply.headers, reply.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read()

    def raw(self, data, timeout=5):
        """The bytes a raw request gets back, until the server closes."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=timeout) as connection:
            connection.sendall(data.replace(b"Host: x\r\n", b"Host: x\r\nConnection: close\r\n"))
            received = b""
            while True:
                try:
                    chunk = connection.recv(65536)
                except (ConnectionResetError, socket.timeout):
                    break
                if not chunk:
                    break
                received += chunk
            return received

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=30)
        rest = self.process.stdout.read().decode()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, rest


class ServerTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        status, rest = cls.server.stop()
        assert status == 0, status
        assert "stopped" in rest, rest


# Query and the command line it stands for.
SAME_BYTES = [
    ("holydays?year=2026", ["holydays", "2026"]),
    ("holydays?first=-4003&last=-3990", ["holydays", "-4003", "-3990"]),
    ("months?first=1995", ["months", "1995"]),
    ("convert?date=1995-04-15", ["convert", "1995-04-15"]),
    ("convert?creation=1%2F1%2F6001", ["convert", "--creation", "1/1/6001"]),
    ("phases?first=2026&zone=Europe%2FParis", ["phases", "2026", "--zone", "Europe/Paris"]),
    ("easter?first=1575&last=1590", ["easter", "1575", "1590"]),
    ("search?kind=jordan&first=-1520&last=-1500", ["search", "jordan", "-1520", "-1500"]),
    ("crescent?year=2024&month=4&lat=51.5&lon=-0.13", ["crescent", "2024", "4", "--lat", "51.5", "--lon", "-0.13"]),
    ("crescent?date=1995-03-31", ["crescent", "1995-03-31"]),
    ("crescent?date=2024-04-08&place=Mecca%2C+14%2C+SA&humidity=20&evenings=4",
     ["crescent", "2024-04-08", "--place", "Mecca, 14, SA", "--humidity", "20", "--evenings", "4"]),
    ("riseset?year=2026&month=4&place=London", ["riseset", "2026", "4", "--place", "London"]),
    ("hebrew?first=2026&compare=on", ["hebrew", "2026", "--compare"]),
    ("map?date=2024-04-09&step=10", ["map", "2024-04-09", "--step", "10"]),
    ("map?date=2024-04-09&step=10&criterion=probability&temperature=30",
     ["map", "2024-04-09", "--step", "10", "--criterion", "probability", "--temperature", "30"]),
    ("flood?chronology=septuagint", ["flood", "--chronology", "septuagint"]),
    ("calibrate?ages=2450+25%2C+2470+30&combine=on", ["calibrate", "2450", "25", "2470", "30", "--combine"]),
    ("places?query=york", ["places", "york"]),
]


class Bytes(ServerTest):
    def test_api_and_csv_are_the_commands_bytes(self):
        for query, command in SAME_BYTES:
            for prefix, form in (("/api/", "json"), ("/csv/", "csv")):
                with self.subTest(query=query, form=form):
                    status, headers, body = self.server.get(prefix + query)
                    code, expected = vorella(*command, "--format", form)
                    self.assertEqual((status, code), (200, 0))
                    self.assertEqual(body, expected)
                    self.assertEqual(headers["Content-Type"],
                                     "application/json" if form == "json" else "text/csv; charset=utf-8")

    def test_requests_at_once_give_each_its_own_bytes(self):
        # Places, zones and years that load tables, zone files and the
        # gazetteer on their first use, asked for together.
        queries = [("riseset?year=2026&month=%d&place=%s" % (month, urllib.parse.quote(place)),
                    ["riseset", "2026", str(month), "--place", place])
                   for month, place in [(1, "Stockholm"), (2, "Tokyo"), (3, "Mecca, 14, SA"), (4, "Lima"),
                                        (5, "Auckland"), (6, "Reykjavik")]]
        queries += [("phases?first=2026&zone=%s" % urllib.parse.quote(zone, safe=""), ["phases", "2026", "--zone", zone])
                    for zone in ("America/Denver", "Asia/Kathmandu", "Australia/Lord_Howe", "+05:30")]
        queries += [("holydays?first=%d" % year, ["holydays", str(year)]) for year in (-3000, 31, 1582, 2026)]
        expected = {query: vorella(*command, "--format", "json")[1] for query, command in queries}
        import concurrent.futures
        fresh = Server(threads=8)  # nothing loaded yet
        try:
            with concurrent.futures.ThreadPoolExecutor(32) as pool:
                replies = list(pool.map(lambda query: (query, fresh.get("/api/" + query)), [q for q, _ in queries] * 8))
        finally:
            self.assertEqual(fresh.stop()[0], 0)
        for query, (status, _, body) in replies:
            self.assertEqual((status, body), (200, expected[query]), query)

    def test_head_gives_the_headers_of_get(self):
        _, got, body = self.server.get("/api/holydays?year=2026")
        status, headers, empty = self.server.get("/api/holydays?year=2026", method="HEAD")
        self.assertEqual((status, empty), (200, b""))
        self.assertEqual(headers["Content-Length"], str(len(body)))

    def test_feeds_hold_the_commands_events(self):
        import icalendar
        year = time.gmtime().tm_year
        feeds = [
            ("holydays.ics", ["holydays", str(year), str(year + 2)]),
            ("months.ics", ["months", str(year), str(year + 2)]),
            ("phases.ics?zone=Europe%2FParis", ["phases", str(year), str(year + 2), "--zone", "Europe/Paris"]),
            ("hebrew.ics?first=2026", ["hebrew", "2026"]),
            ("riseset.ics?year=2026&month=6&place=Stockholm", ["riseset", "2026", "6", "--place", "Stockholm"]),
            ("easter.ics?first=2026&last=2030", ["easter", "2026", "2030"]),
        ]

        def events(text):
            calendar = icalendar.Calendar.from_ical(text)
            return calendar, sorted(
                (str(e["UID"]), e.decoded("DTSTART"), e.get("DTEND") and e.decoded("DTEND"), str(e["SUMMARY"]),
                 str(e.get("DESCRIPTION", "")), str(e.get("LOCATION", "")))
                for e in calendar.walk("VEVENT"))

        for feed, command in feeds:
            with self.subTest(feed=feed):
                status, headers, body = self.server.get("/feeds/" + feed)
                self.assertEqual(status, 200)
                self.assertEqual(headers["Content-Type"], "text/calendar; charset=utf-8")
                _, expected = vorella(*command, "--format", "ics")
                calendar, got = events(body)
                self.assertEqual(got, events(expected)[1])
                self.assertTrue(got)
                self.assertEqual(str(calendar["REFRESH-INTERVAL"].to_ical().decode()), "PT12H")
                self.assertEqual(str(calendar["X-PUBLISHED-TTL"]), "PT12H")
                # Fetched again: the same bytes and tag; with the tag, 304 and nothing.
                again = self.server.get("/feeds/" + feed)
                self.assertEqual(again[2], body)
                self.assertEqual(again[1]["ETag"], headers["ETag"])
                self.assertTrue(headers["Last-Modified"].endswith(" GMT"))
                status, unchanged, empty = self.server.get("/feeds/" + feed, {"If-None-Match": headers["ETag"]})
                self.assertEqual((status, empty, unchanged["ETag"]), (304, b"", headers["ETag"]))
                status, _, _ = self.server.get("/feeds/" + feed, {"If-None-Match": '"0000000000000000"'})
                self.assertEqual(status, 200)


BAD_REQUESTS = [
    # (raw request, status)
    (b"GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n", 404),
    (b"GET /../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404),
    (b"GET /year/../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"POST /holydays HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", 405),
    (b"DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", 405),
    (b"GET /holydays HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nfirst", 413),
    (b"GET /holydays HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nfirst\r\n0\r\n\r\n", 413),
    (b"GET /" + b"a" * 9000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", 431),
    (b"GET / HTTP/1.1\r\nHost: x\r\nX-Long: " + b"b" * 9000 + b"\r\n\r\n", 431),
    (b"NOT HTTP AT ALL\r\n\r\n", 400),
    (b"GET /holydays?first=%zz HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /holydays?first=abc HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /holydays?first=1&last=1001 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /holydays?first=1&last=1000 HTTP/1.1\r\nHost: x\r\n\r\n", 200),
    (b"GET /holydays?output=x HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /holydays?first=1&first=2 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /riseset?lat=91&lon=0 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /map/2024-04-09?step=0.1 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /map/2024-13-09 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /year/10000 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /calibrate?ages=2450 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
    (b"GET /feeds/convert.ics HTTP/1.1\r\nHost: x\r\n\r\n", 404),
    (b"GET /feeds/holydays.ics?first=0 HTTP/1.1\r\nHost: x\r\n\r\n", 400),
]


class Bad(ServerTest):
    def test_bad_requests_get_their_status(self):
        for request, status in BAD_REQUESTS:
            with self.subTest(request=request[:60]):
                reply = self.server.raw(request)
                self.assertTrue(reply.startswith(b"HTTP/1.1 %d " % status), reply[:200])
                head = reply.split(b"\r\n\r\n")[0].lower()
                self.assertIn(b"content-security-policy: default-src 'none'", head)
                self.assertIn(b"x-content-type-options: nosniff", head)
        # The server still answers after them all.
        self.assertEqual(self.server.get("/holydays")[0], 200)

    def test_api_errors_are_json_saying_what_to_type(self):
        for query, says in [("holydays?first=abc", "FIRST year 'abc' is not a whole year"),
                            ("holydays?first=1&last=2000", "at most 1000 years"),
                            ("nothing", "no command 'nothing'"),
                            ("holydays?colour=red", "'colour' is no field of holydays")]:
            with self.subTest(query=query):
                status, headers, body = self.server.get("/api/" + query)
                self.assertIn(status, (400, 404))
                self.assertEqual(headers["Content-Type"], "application/json")
                error = json.loads(body)["error"]
                if says:
                    self.assertIn(says, error)
        # The command line's own message for the same mistake.
        status, _, body = self.server.get("/api/riseset?year=2026&month=4&lat=10")
        _, = [line for line in subprocess.run([VORELLA, "riseset", "2026", "4", "--lat", "10"],
                                              capture_output=True, text=True).stderr.splitlines()]
        self.assertEqual(status, 400)
        self.assertIn(json.loads(body)["error"], _)

    def test_fields_never_become_options_or_files(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "written.html")
            for query in ["/calendar?year=2026&output=" + target, "/year/2026?output=" + target,
                          "/holydays?first=-o" + target, "/holydays?first=--output%3D" + target,
                          "/map/2024-04-09?mark=--output%3D" + target,
                          "/calibrate?ages=2450+25&curve=/etc/passwd", "/calibrate?ages=--curve%3D/etc/passwd+25"]:
                with self.subTest(query=query):
                    status, _, body = self.server.get(query.replace(folder, folder))
                    self.assertNotEqual(status, 200, body[:300])
                    self.assertNotIn(b"root:", body)
            self.assertEqual(os.listdir(folder), [])

    def test_text_from_the_request_is_escaped(self):
        for query in ["/holydays?first=%3Cscript%3Ealert(1)%3C/script%3E", "/crescent?place=%3Cb%3Ex%22'",
                      "/nowhere%3Cimg%20src=x%3E", "/api/holydays?first=%3Cscript%3E"]:
            with self.subTest(query=query):
                _, headers, body = self.server.get(query)
                if query.startswith("/api/"):
                    self.assertEqual(headers["Content-Type"], "application/json")
                    self.assertEqual(json.loads(body)["error"], "FIRST year '<script>' is not a whole year")
                    continue
                self.assertNotIn(b"<script>", body)
                self.assertNotIn(b"<b>x", body)
                self.assertNotIn(b"<img src=x>", body)

    def test_bind_other_than_localhost_is_said(self):
        result = subprocess.run([VORELLA, "serve", "--bind", "not-an-address"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("--bind 'not-an-address' is not an IP address", result.stderr)
        for bad in (["--port", "70000"], ["--threads", "0"], ["--port", ""], ["extra"]):
            with self.subTest(bad=bad):
                self.assertEqual(subprocess.run([VORELLA, "serve", *bad], capture_output=True).returncode, 2)


class Slow(unittest.TestCase):
    def test_unfinished_requests_hold_no_thread_and_are_dropped(self):
        server = Server(threads=2)
        try:
            # Fifty clients that send part of a request and never the rest.
            slow = []
            for _ in range(50):
                connection = socket.create_connection(("127.0.0.1", server.port))
                connection.sendall(b"GET /year/2026 HTTP/1.1\r\nHost: x\r\nX-Slow: ")
                slow.append(connection)
            started = time.monotonic()
            for path in ("/year/2026", "/holydays", "/api/holydays?year=2026", "/feeds/holydays.ics"):
                before = time.monotonic()
                status, _, _ = server.get(path)
                self.assertEqual(status, 200)
                self.assertLess(time.monotonic() - before, 1.0, path)
            # Dropped after the time limit (10 s): each sees the end of its stream.
            for connection in slow:
                connection.settimeout(20)
                try:
                    self.assertEqual(connection.recv(100), b"")
                except ConnectionResetError:
                    pass
                connection.close()
            self.assertLess(time.monotonic() - started, 16)
            self.assertEqual(server.get("/holydays")[0], 200)
        finally:
            self.assertEqual(server.stop()[0], 0)

    def test_connections_past_the_bound_are_closed_as_they_arrive(self):
        import resource
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        if soft < 1200:
            resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
        server = Server(threads=2)
        held = []
        try:
            for _ in range(512):
                connection = socket.create_connection(("127.0.0.1", server.port))
                connection.sendall(b"GET / HTTP/1.1\r\n")
                held.append(connection)
            time.sleep(0.5)
            extra = socket.create_connection(("127.0.0.1", server.port))
            extra.settimeout(5)
            try:
                self.assertEqual(extra.recv(100), b"")
            except ConnectionResetError:
                pass
            extra.close()
            for connection in held[:10]:
                connection.close()
            time.sleep(0.5)
            self.assertEqual(server.get("/api/holydays?year=2026")[0], 200)
        finally:
            for connection in held:
                connection.close()
            self.assertEqual(server.stop()[0], 0)

    def test_sigterm_answers_the_requests_in_flight(self):
        server = Server(threads=2)
        import concurrent.futures
        paths = ["/map/2024-04-%02d?step=0.5" % day for day in range(1, 7)]
        with concurrent.futures.ThreadPoolExecutor(len(paths)) as pool:
            replies = [pool.submit(server.get, path) for path in paths]
            time.sleep(0.3)
            server.process.send_signal(signal.SIGTERM)
            statuses = [reply.result()[0] for reply in replies]
        self.assertEqual(statuses, [200] * len(paths))
        self.assertEqual(server.process.wait(timeout=30), 0)
        self.assertIn("stopped", server.process.stdout.read().decode())
        server.process.stdout.close()
        server.process.stderr.close()


class Links(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.links = []

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        if tag == "a" and attributes.get("href"):
            self.links.append(attributes["href"])


PAGES = ["/", "/?place=London", "/year/2026", "/holydays", "/months", "/convert", "/phases", "/easter", "/search",
         "/crescent", "/map/2024-04-09", "/riseset", "/hebrew?compare=on", "/flood",
         "/calibrate?ages=2450+25", "/places?query=paris", "/holydays?first=abc", "/crescent?place=san", "/nowhere"]


def WebDriverWait(driver, seconds):
    from selenium.webdriver.support.ui import WebDriverWait as Wait
    return Wait(driver, seconds)


class Browser(ServerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                         "--disable-dev-shm-usage"):
            options.add_argument(argument)
        # No script runs on these pages: the browser is told so, and they must work.
        options.add_experimental_option("prefs", {"profile.managed_default_content_settings.javascript": 2})
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.shots = os.path.join(os.path.dirname(BIN), "serve_pages")
        os.makedirs(cls.shots, exist_ok=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        super().tearDownClass()

    def test_every_page_renders_and_its_links_lead_somewhere(self):
        from selenium.webdriver.common.by import By
        seen = set()
        for path in PAGES:
            with self.subTest(path=path):
                for width in (360, 1400):
                    self.driver.set_window_size(width, 1000)
                    self.driver.get(self.server.base + path)
                    heading = self.driver.find_element(By.TAG_NAME, "h1").text
                    self.assertTrue(heading)
                    # Nothing wider than the window at 360 pixels but what scrolls in its own box.
                    body_width = self.driver.execute_script("return document.documentElement.scrollWidth")
                    name = path.strip("/").replace("/", "_").replace("?", "_").replace("=", "-").replace("&", "_")
                    height = min(self.driver.execute_script("return document.body.scrollHeight"), 6000)
                    self.driver.set_window_size(width, height + 20)
                    self.driver.save_screenshot(os.path.join(self.shots, "%s_%d.png" % (name or "today", width)))
                    if width == 360:
                        self.assertLessEqual(body_width, 360, path)
                parser = Links()
                parser.feed(self.driver.page_source)
                for link in parser.links:
                    if link.startswith("webcal://"):
                        self.assertTrue(link.startswith("webcal://127.0.0.1:%d/feeds/" % self.server.port))
                        continue
                    if link in seen or link.startswith("#"):
                        continue
                    seen.add(link)
                    status, _, _ = self.server.get(link.replace("&amp;", "&"))
                    self.assertIn(status, (200, 303), link)

    def test_a_form_gives_the_commands_answer(self):
        from selenium.webdriver.common.by import By
        self.driver.get(self.server.base + "/holydays")
        field = self.driver.find_element(By.NAME, "first")
        field.clear()
        field.send_keys("2031")
        self.driver.find_element(By.NAME, "last").send_keys("2032")
        self.driver.find_element(By.CSS_SELECTOR, "form.ask button").click()
        WebDriverWait(self.driver, 20).until(lambda driver: "first=2031" in driver.current_url)
        rows = [[cell.text for cell in row.find_elements(By.TAG_NAME, "td")]
                for row in self.driver.find_elements(By.CSS_SELECTOR, "table.events tbody tr:not(.group)")]
        _, expected = vorella("holydays", "2031", "2032", "--format", "json")
        self.assertEqual([row[1] for row in rows], [event["event"] for event in json.loads(expected)])
        _, text = vorella("holydays", "2031", "2032")
        for row in rows:
            self.assertIn(row[2], text.decode())

    def test_a_place_is_chosen_by_name_from_a_list(self):
        from selenium.webdriver.common.by import By
        for typed, chosen in (("york", "York, PA, US"), ("lndon", "London, 08, CA")):
            with self.subTest(typed=typed):
                self.driver.get(self.server.base + "/crescent")
                self.driver.find_element(By.NAME, "place").send_keys(typed)
                self.driver.find_element(By.CSS_SELECTOR, "form.ask button").click()
                WebDriverWait(self.driver, 20).until(lambda driver: "place=" + typed in driver.current_url)
                choices = self.driver.find_elements(By.CSS_SELECTOR, "ul.choices a")
                names = [choice.text for choice in choices]
                self.assertIn(chosen, names)
                choices[names.index(chosen)].click()
                WebDriverWait(self.driver, 20).until(lambda driver: "place=" + typed not in driver.current_url)
                report = self.driver.find_element(By.CSS_SELECTOR, "pre.report").text
                url = self.driver.current_url
                year, month = url.split("year=")[1].split("&")[0], url.split("month=")[1].split("&")[0]
                _, expected = vorella("crescent", year, month, "--place", chosen)
                self.assertEqual(report.split("\n")[:8], expected.decode().split("\n")[:8])

    def test_the_year_page_prints_as_the_command(self):
        self.driver.get(self.server.base + "/year/2026")
        printed = self.driver.execute_cdp_cmd("Page.printToPDF", {"landscape": True, "paperWidth": 11.69,
                                                                  "paperHeight": 8.27, "preferCSSPageSize": True})
        import base64
        pdf = base64.b64decode(printed["data"])
        self.assertEqual(pdf.count(b"/Type /Page\n") + pdf.count(b"/Type /Page>>") + pdf.count(b"/Type/Page>>") +
                         pdf.count(b"/Type /Page "), 2, "two sheets")


GROUPS = {"bytes": [Bytes], "bad": [Bad], "slow": [Slow], "browser": [Browser]}

if __name__ == "__main__":
    if GROUP == "browser":
        try:
            import selenium  # noqa: F401
        except ImportError:
            sys.exit(SKIP)
        if not (shutil.which("chromedriver") and shutil.which("chromium")):
            sys.exit(SKIP)
    suite = unittest.TestSuite()
    for case in GROUPS[GROUP]:
        suite.addTests(unittest.defaultTestLoader.loadTestsFromTestCase(case))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
