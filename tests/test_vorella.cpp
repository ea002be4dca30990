// vorella run as a script runs it: arguments in, standard output, standard
// error and exit status out. The expected dates are those the dialogues
// show for the same input (VESPRA, DORANT, LUMBRA, QUINTEL, MIRETH).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "files.h"

namespace {

// VORELLA_BIN_DIR must be defined when this file is compiled, as a string the constructor accepts.
// The path serves both ways of starting the program: run_vorella puts it first in the child's
// arguments, and status_with_reader_gone gives it to execv directly, so both kinds of test run the
// same binary.
const std::string kVorella = std::string(VORELLA_BIN_DIR) + "/vorella";

using VorellaRun = vorella::testing::ChildRun;

// Runs vorella with the arguments (no shell) and the environment entries
// added, or with its standard output going to `output` when given.
VorellaRun run_vorella(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                       const std::string& output = "") {
    // The program's path goes first, where a child expects its own name, and the test's arguments
    // follow as separate strings. An argument with a space, a control character or no characters
    // at all therefore arrives unchanged, which the bad input cases need.
    vorella::testing::ChildRequest request;
    request.arguments = {kVorella};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.environment = environment;
    request.output_file = output;
    return vorella::testing::run_child(request);
}

// The lines of an output, each without its line end (CRLF in CSV and iCalendar).
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // getline gives no extra empty line for the final line end, so "a\nb\n" counts as two lines
    // and no output counts as none. The tests that demand exactly one message line depend on this.
    // Empty lines in the middle are kept.
    for (std::string line; std::getline(stream, line);) {
        // getline removes only the line feed. The test for an empty line must come first, since
        // back() needs at least one character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The CSV rows of a run (no field of these commands holds a quote or comma
// where the tests look).
std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines_of(text)) {
        std::vector<std::string> row;
        std::string field;
        bool quoted = false;
        for (const char c : line) {
            // The quotes themselves are dropped and only switch the state, so 1,"a, b",2 gives
            // three fields, the second being a, b. A doubled quote switches twice and disappears.
            // Notes with a comma in them, such as those of convert, stay in one piece this way. A
            // line break inside quotes would still split the row, because the text is cut into
            // lines first.
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                row.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        // The last field has no comma after it, so it is added once the loop ends. A row that ends
        // in a comma thus keeps its empty last field, and the columns stay aligned with the
        // header.
        row.push_back(field);
        rows.push_back(row);
    }
    return rows;
}

// The value of `key` in each row of a CSV output, in row order.
std::vector<std::string> column(const std::string& csv, const std::string& key) {
    const auto rows = csv_rows(csv);
    std::vector<std::string> values;
    // No output at all, or a header alone, gives an empty vector. Callers that take front() or an
    // index rely on at least one data row, which is why most of them check the exit status or the
    // size beforehand.
    if (rows.empty()) return values;
    std::size_t index = 0;
    while (index < rows[0].size() && rows[0][index] != key) ++index;
    // The loop starts at 1 to pass over the header. A key that is not in the header leaves the
    // index at the header's width, and a row of that width then yields "?". A renamed column so
    // shows up as a failed comparison instead of a read past the end.
    for (std::size_t r = 1; r < rows.size(); ++r) values.push_back(index < rows[r].size() ? rows[r][index] : "?");
    return values;
}

// --- each command's main path, against the dialogues' transcripts ------------------

struct HolyDaysCase {
    // The year is kept as text because it is handed over as an argument exactly as typed. It
    // counts astronomically here: -4003 yields dates in -4003, whereas months and search read the
    // same number as a year before the common era.
    std::string year;
    // The order is that of the output rows, not of the dates: in 1995 the fourth entry is 22 April
    // and the fifth goes back to 16 April. The comparison with the hebrew command picks its days
    // by these same positions, so a changed order must be changed there as well.
    std::vector<std::string> gregorian;  // the eleven days, in order
    std::vector<std::string> weekday;
    std::string seventh_month_note;      // on the five days of the seventh month
};

// Each year is run on its own and whole columns are compared, so a missing, added or moved row
// fails as surely as a wrong date does.
TEST(vorella_holydays, dates_and_weekdays_are_vespras) {
    const std::vector<HolyDaysCase> cases = {
        {"1995",
         {"1995-04-02", "1995-04-15", "1995-04-16", "1995-04-22", "1995-04-16", "1995-06-04", "1995-09-27",
          "1995-10-06", "1995-10-11", "1995-10-17", "1995-10-18"},
         {"Sunday", "Sabbath", "Sunday", "Sabbath", "Sunday", "Sunday", "Wednesday", "Friday", "Wednesday", "Tuesday",
          "Wednesday"},
         ""},
        {"31",
         {"0031-04-10", "0031-04-23", "0031-04-24", "0031-04-30", "0031-04-27", "0031-06-15", "0031-10-05",
          "0031-10-14", "0031-10-19", "0031-10-25", "0031-10-26"},
         {"Thursday", "Wednesday", "Thursday", "Wednesday", "Sunday", "Sunday", "Sunday", "Tuesday", "Sunday",
          "Sabbath", "Sunday"},
         ""},
        {"-1000",
         {"-1000-04-02", "-1000-04-15", "-1000-04-16", "-1000-04-22", "-1000-04-20", "-1000-06-08", "-1000-09-25",
          "-1000-10-04", "-1000-10-09", "-1000-10-15", "-1000-10-16"},
         {"Wednesday", "Tuesday", "Wednesday", "Tuesday", "Sunday", "Sunday", "Thursday", "Sabbath", "Thursday",
          "Wednesday", "Thursday"},
         "Could be one day later: the crescent of the seventh month may be seen a day later."},
        // Before 1170722 the dialogues count every weekday one later.
        {"-4003",
         {"-4003-03-29", "-4003-04-11", "-4003-04-12", "-4003-04-18", "-4003-04-12", "-4003-05-31", "-4003-09-24",
          "-4003-10-03", "-4003-10-08", "-4003-10-14", "-4003-10-15"},
         {"Sunday", "Sabbath", "Sunday", "Sabbath", "Sunday", "Sunday", "Thursday", "Sabbath", "Thursday", "Wednesday",
          "Thursday"},
         ""},
    };
    for (const HolyDaysCase& c : cases) {
        SCOPED_TRACE(c.year);
        const VorellaRun run = run_vorella({"holydays", c.year, "--format", "csv"});
        // A failed ASSERT leaves the whole test, not just this year. That is wanted here, since
        // the columns of a failed run would only add misleading differences; the program's own
        // message is printed instead.
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(column(run.out, "gregorian"), c.gregorian);
        EXPECT_EQ(column(run.out, "weekday"), c.weekday);
        const std::vector<std::string> notes = column(run.out, "note");
        // The size has to be settled before the loop below indexes the notes up to 10.
        ASSERT_EQ(notes.size(), 11u);
        // Entries 6 to 10 are the five days of the seventh month, in 1995 from 27 September to 18
        // October. They all depend on the same crescent, so they must all carry the same note or
        // all have none.
        for (std::size_t i = 6; i < 11; ++i) EXPECT_EQ(notes[i], c.seventh_month_note);
    }
}

TEST(vorella_holydays, year_lines_and_civil_calendar) {
    const VorellaRun run = run_vorella({"holydays", "-4003", "--format", "csv"});
    ASSERT_EQ(run.status, 0);
    // The year after creation is the astronomical year plus 4004: -4003 gives 1, and 1995 gives
    // the 5999 that the text table shows further down.
    EXPECT_EQ(column(run.out, "year_after_creation").front(), "1");
    EXPECT_EQ(column(run.out, "year_note").front(), "This is a special 'Jubilee' Year.");
    // 29 March -4003 (proleptic Gregorian) is 30 April in the Julian calendar.
    EXPECT_EQ(column(run.out, "civil_date").front(), "-4003-04-30");
    EXPECT_EQ(column(run.out, "calendar").front(), "julian");
    // This day shows the shifted week count: 259082 plus one leaves 6 when divided by seven, which
    // is the Sabbath with Sunday as 0, and one later is the Sunday expected for the first day of
    // -4003.
    EXPECT_EQ(column(run.out, "day_number").front(), "259082");

    EXPECT_EQ(column(run_vorella({"holydays", "1996", "--format", "csv"}).out, "year_note").front(),
              "This is a Sabbath Year.");
    // 1997 is year 6001 after creation, which is 6000 years, or 120 times fifty, after year 1. The
    // year before it is 6000 and gets the Sabbath Year line instead.
    EXPECT_EQ(column(run_vorella({"holydays", "1997", "--format", "csv"}).out, "year_note").front(),
              "This is the 120th Jubilee Year.");

    // The text table heads each year with its lines and writes the dates as VESPRA does.
    const VorellaRun text = run_vorella({"holydays", "1995"});
    EXPECT_NE(text.out.find("1995 CE: This is Year 5999 After Creation.\n"), std::string::npos);
    EXPECT_NE(text.out.find("Sabbath (Sat.), 15 Apr 1995"), std::string::npos);
}

// The fourteen first days run from the spring of the year asked into the spring of the next, each
// 29 or 30 days after the one before. The seventh, 27 September 1995, is also the first day of the
// seventh month in the holydays test, so the two commands must agree on it.
TEST(vorella_months, first_days_and_notes_are_the_listings) {
    const VorellaRun run = run_vorella({"months", "1995", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(column(run.out, "gregorian"),
              (std::vector<std::string>{"1995-04-02", "1995-05-02", "1995-06-01", "1995-06-30", "1995-07-30",
                                        "1995-08-29", "1995-09-27", "1995-10-26", "1995-11-24", "1995-12-24",
                                        "1996-01-22", "1996-02-21", "1996-03-21", "1996-04-20"}));
    // Rows 2 and 8 are the months beginning on 1 June and 24 November 1995, doubtful in opposite
    // directions. Row 0 makes sure that a month without doubt gets an empty note and not a default
    // text.
    const std::vector<std::string> notes = column(run.out, "note");
    EXPECT_EQ(notes[2], "Could be one day earlier: the month's crescent may be seen a day earlier.");
    EXPECT_EQ(notes[8], "Could be one day later: the month's crescent may be seen a day later.");
    EXPECT_EQ(notes[0], "");

    // A negative year counts before the common era: -4003 lists astronomical -4002.
    const VorellaRun bce = run_vorella({"months", "-4003", "--format", "csv"});
    EXPECT_EQ(column(bce.out, "gregorian").front(), "-4002-03-19");
    EXPECT_EQ(column(bce.out, "weekday").front(), "Friday");
    // The year column repeats the year as it was asked for, although the dates beside it lie in
    // astronomical -4002. A script can so match the rows to its own arguments.
    EXPECT_EQ(column(bce.out, "year").front(), "-4003");
}

// The ten rows are five events in the spring reckoning followed by the same number in the autumn
// one. The indexes below follow from that: row 1 is the second spring event, row 4 the last, and
// row 6 the second autumn event.
TEST(vorella_flood, hebrew_year_in_both_reckonings_with_its_keys) {
    const VorellaRun run = run_vorella({"flood", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(column(run.out, "reckoning"), (std::vector<std::string>{"spring", "spring", "spring", "spring",
                                                                      "spring", "autumn", "autumn", "autumn",
                                                                      "autumn", "autumn"}));
    // Julian dates, as BRENNIK shows them; the weekday as VESPRA counts it.
    EXPECT_EQ(column(run.out, "civil_date"),
              (std::vector<std::string>{"-2348-06-17", "-2348-11-14", "-2347-01-24", "-2347-04-22", "-2347-06-17",
                                        "-2348-12-13", "-2347-05-08", "-2347-07-20", "-2347-10-18", "-2347-12-12"}));
    // The count starts again at 0 with the autumn rows. It can be checked against the civil dates:
    // 17 June to 14 November is 13 + 31 + 31 + 30 + 31 + 14 = 150 days.
    EXPECT_EQ(column(run.out, "days_from_start"),
              (std::vector<std::string>{"0", "150", "221", "309", "365", "0", "146", "219", "309", "364"}));
    EXPECT_EQ(column(run.out, "note")[1],
              "Could be one day earlier: the crescent that began its month may be seen a day earlier.");
    EXPECT_EQ(column(run.out, "verdict")[1], "Prob. Not Vis");
    EXPECT_EQ(column(run.out, "reference")[4], "Genesis 8:14");
    // The second autumn event has a span equal to its distance from the start, 13 December to 8
    // May. The first spring event has none, and the column must then be empty, not 0.
    EXPECT_EQ(column(run.out, "span_days")[6], "146");
    EXPECT_EQ(column(run.out, "span_days")[0], "");

    // The same year by its number and by its civil year; only the chronology is not named.
    const std::string json = run_vorella({"flood", "--format", "json"}).out;
    // Each key is looked for with its closing quote and colon, so "day" is not found by accident
    // inside "day_number" or "days_from_start".
    for (const std::string key : {"\"reckoning\":", "\"event\":", "\"reference\":", "\"month\":", "\"day\":",
                                  "\"day_number\":", "\"civil_date\":", "\"weekday\":", "\"days_from_start\":",
                                  "\"note\":", "\"chronology\":\"hebrew\""})
        EXPECT_NE(json.find(key), std::string::npos) << key;
    // Year 1656 after creation and astronomical year -2348 are the same year, since 1656 - 4004 =
    // -2348. The two outputs must match byte for byte. Against the named chronology only the dates
    // are compared, because the chronology column is filled there and empty here.
    const std::string by_number = run_vorella({"flood", "--year-after-creation", "1656", "--format", "csv"}).out;
    const std::string by_civil_year = run_vorella({"flood", "--year", "-2348", "--format", "csv"}).out;
    EXPECT_EQ(by_number, by_civil_year);
    EXPECT_EQ(column(by_number, "civil_date"), column(run.out, "civil_date"));
    EXPECT_EQ(column(by_number, "chronology").front(), "");
    EXPECT_EQ(column(run_vorella({"flood", "--chronology", "septuagint", "--format", "csv"}).out,
                     "year_after_creation").front(), "2242");
}

// The table enters the conversion from each side: a plain date, a named calendar, a creation date
// and a day number. The same five columns are checked whichever form was given, so 2299160 and
// Julian 1582-10-04 must lead to the same row.
TEST(vorella_convert, every_form_of_a_date_is_dorants) {
    struct Case {
        std::vector<std::string> arguments;
        // Creation dates are written day/month/year: 10/3/5999 falls nine days after 1/3/5999,
        // that is on 10 June 1995 after 1 June. Their year begins in spring, so 1 January 2000
        // still belongs to 6003 although 2000 + 4004 is 6004.
        std::string day_number, gregorian, julian, creation, note;
    };
    // The 1582 rows stand at the last day of the Julian calendar, 2299160, where the julian column
    // is still filled; for the modern dates it is expected to be empty. The year 11000 is written
    // with a plus sign, as a year of more than four digits needs one to be read unambiguously.
    const std::vector<Case> cases = {
        {{"convert", "2000-01-01"}, "2451545", "2000-01-01", "", "23/9/6003", ""},
        {{"convert", "--gregorian", "1995-11-24"}, "2450046", "1995-11-24", "", "1/9/5999",
         "The date may also be the last day of the previous month."},
        {{"convert", "1995-06-01"}, "2449870", "1995-06-01", "", "1/3/5999",
         "The date may also be the Fifth day (Thurs), 2/3/5999 Creation Years."},
        {{"convert", "--creation", "10/3/5999"}, "2449879", "1995-06-10", "", "10/3/5999",
         "Could be one day earlier: the crescent that began its month may be seen a day earlier."},
        {{"convert", "--creation", "1/1/6001"}, "2450548", "1997-04-09", "", "1/1/6001", ""},
        {{"convert", "--jd", "2299160"}, "2299160", "1582-10-14", "1582-10-04", "", ""},
        {{"convert", "--julian", "1582-10-04"}, "2299160", "1582-10-14", "1582-10-04", "", ""},
        {{"convert", "--julian", "0001-01-01"}, "1721424", "0000-12-30", "0001-01-01", "", ""},
        // Beyond the years DORANT's prompt takes, the doubt of the month start
        // is still given (with the range warning).
        {{"convert", "11000-03-02"}, "5738788", "+11000-03-02", "", "12/12/15003",
         "The date may also be the First day (Sun), 11/12/15003 Creation Years."},
    };
    for (const Case& c : cases) {
        // The trace takes the last argument before the format options are added, so a failure is
        // labelled with the date itself and not with "csv".
        SCOPED_TRACE(c.arguments.back());
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const VorellaRun run = run_vorella(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(column(run.out, "day_number").front(), c.day_number);
        EXPECT_EQ(column(run.out, "gregorian").front(), c.gregorian);
        EXPECT_EQ(column(run.out, "julian").front(), c.julian);
        // An empty creation date in the table means that the column is not checked for that row.
        // An empty julian or note is different: it is compared, and the output must be empty too.
        if (!c.creation.empty()) {
            EXPECT_EQ(column(run.out, "creation_date").front(), c.creation);
        }
        EXPECT_EQ(column(run.out, "note").front(), c.note);
    }
}

TEST(vorella_phases, times_are_lumbras_in_each_zone) {
    // LUMBRA, year 2000 at zone 12: the new moon of 6/1 at 18:13, the full
    // moon of 21/1 at 4:40; at zone 14 (two hours east) the same two hours later.
    const VorellaRun utc = run_vorella({"phases", "2000", "--format", "csv"});
    ASSERT_EQ(utc.status, 0) << utc.err;
    EXPECT_EQ(column(utc.out, "event")[0], "New Moon");
    EXPECT_EQ(column(utc.out, "gregorian")[0], "2000-01-06");
    EXPECT_EQ(column(utc.out, "time")[0], "18:13");
    EXPECT_EQ(column(utc.out, "time")[2], "04:40");
    EXPECT_EQ(column(utc.out, "utc")[2], "2000-01-21T04:40Z");

    const VorellaRun east = run_vorella({"phases", "2000", "--zone", "+02:00", "--format", "csv"});
    // Only the local time moves with the zone. The utc column must stay at 18:13Z, because the
    // phase itself is one instant whichever clock shows it.
    EXPECT_EQ(column(east.out, "time")[0], "20:13");
    EXPECT_EQ(column(east.out, "utc_offset")[0], "+02:00");
    EXPECT_EQ(column(east.out, "utc")[0], "2000-01-06T18:13Z");

    // A zone name follows daylight saving: Paris is UTC+1 in January, UTC+2 in July.
    const VorellaRun paris = run_vorella({"phases", "2000", "--zone", "Europe/Paris", "--format", "csv"});
    ASSERT_EQ(paris.status, 0) << paris.err;
    const std::vector<std::string> offsets = column(paris.out, "utc_offset");
    const std::vector<std::string> dates = column(paris.out, "gregorian");
    // The first phase of 2000 falls on 6 January, so the first row shows the winter offset.
    EXPECT_EQ(offsets.front(), "+01:00");
    // Dates and offsets come from the same rows and share an index. Characters 5 and 6 of
    // 2000-07-01 are the month. July is tested because it lies well away from both clock changes,
    // whose exact days would make other months ambiguous.
    for (std::size_t i = 0; i < dates.size(); ++i)
        if (dates[i].substr(5, 2) == "07") {
            EXPECT_EQ(offsets[i], "+02:00") << dates[i];
        }

    // Every phase of the year once: its dates all lie in the year.
    for (const std::string& date : column(utc.out, "gregorian")) EXPECT_EQ(date.substr(0, 4), "2000");
    // A phase near the turn of the year could be lost or listed twice when two years are run
    // together. The two single years must therefore add up to exactly the number of rows in the
    // joint run.
    const std::vector<std::string> next = column(run_vorella({"phases", "2001", "--format", "csv"}).out, "gregorian");
    const std::vector<std::string> both = column(run_vorella({"phases", "2000", "2001", "--format", "csv"}).out,
                                                 "gregorian");
    EXPECT_EQ(both.size(), column(utc.out, "gregorian").size() + next.size());
}

TEST(vorella_easter, dates_are_quintels) {
    // The gregorian fields hold both days in one continuous calendar, while civil_easter is the
    // date people used at the time. From 1583 on the two agree. In 1582 they are ten days apart,
    // 25 and 15 April, and in year 0 the Julian date is the later one by two days, 11 against 9
    // April.
    struct Case {
        std::string year, good_friday, easter, civil_easter, computus;
    };
    const std::vector<Case> cases = {
        {"1994", "1994-04-01", "1994-04-03", "1994-04-03", "gregorian"},
        {"1961", "1961-03-31", "1961-04-02", "1961-04-02", "gregorian"},
        {"2000", "2000-04-21", "2000-04-23", "2000-04-23", "gregorian"},
        {"1583", "1583-04-08", "1583-04-10", "1583-04-10", "gregorian"},
        // Before 1583 the Julian rule gives Julian calendar dates.
        {"1582", "1582-04-23", "1582-04-25", "1582-04-15", "julian"},
        {"0", "0000-04-07", "0000-04-09", "0000-04-11", "julian"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const VorellaRun run = run_vorella({"easter", c.year, "--format", "csv"});
        ASSERT_EQ(run.status, 0) << run.err;
        // Every year gives two rows, Good Friday and then Easter two days later, so index 1 in the
        // checks below is Easter.
        EXPECT_EQ(column(run.out, "gregorian"), (std::vector<std::string>{c.good_friday, c.easter}));
        EXPECT_EQ(column(run.out, "civil_date")[1], c.civil_easter);
        EXPECT_EQ(column(run.out, "weekday"), (std::vector<std::string>{"Friday", "Sunday"}));
        EXPECT_EQ(column(run.out, "computus")[1], c.computus);
    }
}

TEST(vorella_search, selects_the_years_mireth_selects) {
    // MIRETH's Jordan section, -1520 to -1500: the Sabbath Passovers.
    const VorellaRun run = run_vorella({"search", "jordan", "-1520", "-1500", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The years are counted before the common era, as typed, and the dates astronomically, so
    // -1520 appears beside a date in -1519. Years without a match give no row, and the gaps
    // between the listed years are part of what is checked.
    EXPECT_EQ(column(run.out, "year"), (std::vector<std::string>{"-1520", "-1517", "-1513", "-1510"}));
    EXPECT_EQ(column(run.out, "gregorian"),
              (std::vector<std::string>{"-1519-04-18", "-1516-04-14", "-1512-04-30", "-1509-04-27"}));
    EXPECT_EQ(column(run.out, "verdict").front(), "The Passover falls on a Sabbath.");
    EXPECT_EQ(column(run.out, "remark").front(), "The Wave Offering is the next day.");

    // MIRETH's Creation section, 4010 to 3990 BCE, typed as negative years.
    const VorellaRun creation = run_vorella({"search", "creation", "-4010", "-3990", "--format", "csv"});
    ASSERT_EQ(creation.status, 0) << creation.err;
    // The row for -4004 carries 29 March of astronomical -4003, the same day that holydays gives
    // first for its year -4003. The last year of the range, -3990, is selected too, so both ends
    // are included.
    EXPECT_EQ(column(creation.out, "year"), (std::vector<std::string>{"-4007", "-4004", "-4000", "-3990"}));
    EXPECT_EQ(column(creation.out, "gregorian"),
              (std::vector<std::string>{"-4006-04-02", "-4003-03-29", "-3999-04-14", "-3989-03-26"}));
    EXPECT_EQ(column(creation.out, "verdict").front(), "Abib 1 falls on a Sunday, though possibly one day later.");
    EXPECT_EQ(column(creation.out, "remark").front(), "If Abib 1 is a day later, the seventh day is not the Sabbath.");
}

TEST(vorella_hebrew, feasts_of_known_years_and_their_texts) {
    // The vectors run in parallel, one entry for each feast in output order. The Gregorian and
    // civil dates differ only in the oldest case: in year 1 the Julian date is two days ahead, 28
    // against 26 March for the first feast.
    struct Case {
        std::string year;
        std::vector<std::string> gregorian;  // the eight feasts, in order
        std::vector<std::string> civil_date;
        std::vector<std::string> weekday;
        std::string pesach_hebrew_date;
    };
    const std::vector<Case> cases = {
        // The next Hebrew year is a leap year; Rosh Hashanah on the Sabbath.
        {"2026",
         {"2026-04-01", "2026-04-02", "2026-04-08", "2026-05-22", "2026-09-12", "2026-09-21", "2026-09-26",
          "2026-10-03"},
         {"2026-04-01", "2026-04-02", "2026-04-08", "2026-05-22", "2026-09-12", "2026-09-21", "2026-09-26",
          "2026-10-03"},
         {"Wednesday", "Thursday", "Wednesday", "Friday", "Sabbath", "Monday", "Sabbath", "Sabbath"},
         "15 Nisan 5786"},
        // Pesach after Adar II.
        {"2024",
         {"2024-04-22", "2024-04-23", "2024-04-29", "2024-06-12", "2024-10-03", "2024-10-12", "2024-10-17",
          "2024-10-24"},
         {"2024-04-22", "2024-04-23", "2024-04-29", "2024-06-12", "2024-10-03", "2024-10-12", "2024-10-17",
          "2024-10-24"},
         {"Monday", "Tuesday", "Monday", "Wednesday", "Thursday", "Sabbath", "Thursday", "Thursday"},
         "15 Nisan 5784"},
        // The first year of the common era: civil dates in the Julian calendar.
        {"1",
         {"0001-03-26", "0001-03-27", "0001-04-02", "0001-05-16", "0001-09-06", "0001-09-15", "0001-09-20",
          "0001-09-27"},
         {"0001-03-28", "0001-03-29", "0001-04-04", "0001-05-18", "0001-09-08", "0001-09-17", "0001-09-22",
          "0001-09-29"},
         {"Monday", "Tuesday", "Monday", "Wednesday", "Thursday", "Sabbath", "Thursday", "Thursday"},
         "15 Nisan 3761"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const VorellaRun run = run_vorella({"hebrew", c.year, "--format", "csv"});
        ASSERT_EQ(run.status, 0) << run.err;
        // A year within the calendar's range must answer silently. A script that watches standard
        // error would take any text there for a warning.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(column(run.out, "gregorian"), c.gregorian);
        EXPECT_EQ(column(run.out, "civil_date"), c.civil_date);
        EXPECT_EQ(column(run.out, "weekday"), c.weekday);
        EXPECT_EQ(column(run.out, "name"),
                  (std::vector<std::string>{"Passover (14 Nisan)", "Pesach", "Pesach VII", "Shavuot", "Rosh Hashanah",
                                            "Yom Kippur", "Sukkot", "Shemini Atzeret"}));
        // Row 1 is Pesach itself; row 0 is the day before it, 14 Nisan. In spring the Hebrew year
        // is the civil year plus 3760, so 2026 gives 5786 and year 1 gives 3761.
        EXPECT_EQ(column(run.out, "hebrew_date")[1], c.pesach_hebrew_date);
        // Sukkot lasts seven days; the other feasts one.
        const std::vector<std::string> last = column(run.out, "last_gregorian");
        ASSERT_EQ(last.size(), 8u);
        // Index 6, Sukkot, is left out because its last day differs from its first. For 2026 it is
        // checked separately: from 26 September seven days counted inclusively end on 2 October,
        // the day before Shemini Atzeret.
        for (const std::size_t i : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(last[i], c.gregorian[i]);
    }
    EXPECT_EQ(column(run_vorella({"hebrew", "2026", "--format", "csv"}).out, "last_gregorian")[6], "2026-10-02");
    const std::vector<std::string> text = lines_of(run_vorella({"hebrew", "2026"}).out);
    // One heading line and eight feasts make nine lines, so text[2] is the second feast, Pesach.
    ASSERT_EQ(text.size(), 9u);
    EXPECT_NE(text[2].find("Pesach"), std::string::npos);
    EXPECT_NE(text[2].find("Thursday, 2 Apr 2026"), std::string::npos);
    EXPECT_NE(text[2].find("15 Nisan 5786"), std::string::npos);
}

// Two commands that reach the crescent calendar by different options are held against each other
// over 41 years, so the comparison in hebrew cannot drift away from what holydays prints.
TEST(vorella_hebrew, compared_days_are_those_of_the_holy_days) {
    const VorellaRun compared = run_vorella({"hebrew", "1990", "2030", "--compare", "--format", "csv"});
    const VorellaRun holy = run_vorella({"holydays", "1990", "2030", "--format", "csv"});
    ASSERT_EQ(compared.status, 0) << compared.err;
    ASSERT_EQ(holy.status, 0) << holy.err;
    const std::vector<std::string> crescent = column(compared.out, "crescent_gregorian");
    const std::vector<std::string> holy_days = column(holy.out, "gregorian");
    // The sizes are settled first because the row arithmetic below trusts them: each year takes 8
    // rows in one output and 11 in the other.
    ASSERT_EQ(crescent.size(), 41u * 8);
    ASSERT_EQ(holy_days.size(), 41u * 11);
    // Each feast beside its Holy Day: Passover, Unleavened Bread (first and
    // last day), Pentecost, Trumpets, Atonement, Tabernacles, Great Last Day.
    const std::size_t holy_day_of_feast[8] = {1, 2, 3, 5, 6, 7, 8, 10};
    // These columns need no size check of their own: column gives one value for each data row, and
    // they come from the same output as the crescent dates checked above.
    const std::vector<std::string> difference = column(compared.out, "difference_days");
    const std::vector<std::string> crescent_day = column(compared.out, "crescent_day_number");
    const std::vector<std::string> fixed_day = column(compared.out, "day_number");
    for (std::size_t year = 0; year < 41; ++year) {
        for (std::size_t feast = 0; feast < 8; ++feast) {
            const std::size_t row = year * 8 + feast;
            EXPECT_EQ(crescent[row], holy_days[year * 11 + holy_day_of_feast[feast]]) << 1990 + year << " " << feast;
            // The difference is the crescent's day minus the fixed calendar's, so it is positive
            // when the crescent's feast comes later. In 2026 the Passovers are on 3 and 1 April,
            // which gives 2.
            EXPECT_EQ(std::stoll(crescent_day[row]) - std::stoll(fixed_day[row]), std::stoll(difference[row]));
        }
    }
    // 2026: the crescent's Passover on 3 April, two days after 14 Nisan.
    const VorellaRun year = run_vorella({"hebrew", "2026", "--compare", "--format", "csv"});
    EXPECT_EQ(column(year.out, "crescent_event").front(), "Passover");
    EXPECT_EQ(column(year.out, "crescent_gregorian").front(), "2026-04-03");
    EXPECT_EQ(column(year.out, "comparison").front(),
              "The crescent calendar's Passover is Friday, 3 Apr 2026, 2 days later.");
}

// --- the command line's conventions ------------------------------------------------------

// continuous_weekday is the day number plus one, modulo seven, on every row
// over the accurate range; weekday_number, the dialogue's, is one day later
// up to the day its command's formulae shift the count (none for the
// commands that count the week plainly), as the help says.
TEST(vorella_weekdays, continuous_weekday_is_the_day_number_modulo_seven) {
    // A bound below every possible day number, so that the comparison further down is false for
    // each row and no shift is expected. Commands with a plain week count then need no separate
    // branch.
    constexpr double kPlain = -1e300;
    // The bound is the last day number, inclusive, on which weekday_number is one ahead. It
    // belongs to the command and not to the day: search jordan shifts up to 1300000, so a day
    // between 1170722 and that is shifted there but not in holydays.
    const struct {
        std::vector<std::string> arguments;
        double last_shifted_day;
    } cases[] = {
        {{"holydays", "-6000", "10000"}, 1170722},
        {{"months", "-6000", "10000"}, 1170722},
        {{"search", "jordan", "-6000", "10000"}, 1300000},
        {{"flood", "--chronology", "septuagint"}, 1170722},
        {{"phases", "-3000"}, kPlain},
        {{"hebrew", "-3000", "-2990"}, kPlain},
        {{"convert", "--jd", "0"}, 1170722},
    };
    // The position in this list is the number in the weekday_number column, starting with Sunday
    // as 0.
    const std::vector<std::string> names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Sabbath"};
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const VorellaRun run = run_vorella(arguments);
        ASSERT_EQ(run.status, 0) << c.arguments[0] << run.err;
        const auto days = column(run.out, "day_number");
        const auto continuous = column(run.out, "continuous_weekday");
        const auto suite = column(run.out, "weekday_number");
        const auto words = column(run.out, "weekday");
        // Without this check an output with no rows would pass, since the loop below would have
        // nothing to compare.
        ASSERT_FALSE(days.empty()) << c.arguments[0];
        ASSERT_EQ(continuous.size(), days.size());
        std::size_t shifted = 0;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const long long day = std::stoll(days[i]);
            // The years from -6000 reach negative day numbers, and the remainder in C++ takes the
            // sign of the dividend. Adding seven and reducing again brings it into 0 to 6: day -10
            // gives -9 % 7 = -2, then 5, a Friday. Day 0 gives 1, a Monday.
            const long long expected = ((day + 1) % 7 + 7) % 7;
            ASSERT_EQ(continuous[i], std::to_string(expected)) << c.arguments[0] << " day " << day;
            const bool late = day <= c.last_shifted_day;
            shifted += late;
            // The shift wraps round at the week's end: an expected 6 becomes 0, so a Sabbath in
            // the plain count is a Sunday in the shifted one. Day 0 from convert is 1 in
            // continuous_weekday but 2, Tuesday, here.
            ASSERT_EQ(suite[i], std::to_string(late ? (expected + 1) % 7 : expected)) << c.arguments[0] << " day " << day;
            ASSERT_EQ(words[i], names[std::stoul(suite[i])]) << c.arguments[0] << " day " << day;
        }
        // The ranges run on both sides of the shift where there is one.
        if (c.last_shifted_day != kPlain && c.arguments[0] != "flood" && c.arguments[0] != "convert") {
            // A range lying wholly on one side would never test the point where the count changes.
            // flood and convert are exempt because their few rows need not lie on both sides.
            EXPECT_TRUE(shifted > 0 && shifted < days.size()) << c.arguments[0];
        }
    }
}

TEST(vorella_command_line, bad_input_is_one_line_on_stderr_and_status_2) {
    struct Case {
        std::vector<std::string> arguments;
        // A fragment looked for in the single message line. Usually it is the argument at fault as
        // typed; where something is missing it is the name of the missing argument, such as FIRST
        // or LAST.
        std::string named;  // what the message must name
    };
    // Some rows fail for a value the user never typed. A calendar file of months for 9999 names
    // 10000, because the listing runs on into the following spring. In the last row the carriage
    // return comes out as a space and the tab as a backslash and a t, so the quoted text cannot
    // break the message into two lines.
    const std::vector<Case> cases = {
        {{"holyday", "1995"}, "holyday"},
        {{"holydays"}, "FIRST"},
        {{"holydays", "abc"}, "abc"},
        {{"holydays", "1995.5"}, "1995.5"},
        {{"holydays", "2000", "1990"}, "1990"},
        {{"holydays", "1995", "--format", "xml"}, "xml"},
        {{"holydays", "1995", "--frobnicate"}, "--frobnicate"},
        {{"holydays", "1995", "--jobs", "0"}, "--jobs"},
        {{"holydays", "0", "--format", "ics"}, "0"},
        {{"months", "9999", "--format", "ics"}, "10000"},
        {{"search", "flood", "1", "2"}, "flood"},
        {{"search", "months", "1", "2"}, "months"},  // another command's name is no second command
        {{"search", "jordan", "1"}, "LAST"},
        {{"convert", "1995-02-30"}, "1995-02-30"},
        {{"convert", "--creation", "1/14/6000"}, "1/14/6000"},
        {{"convert", "2000-01-01", "--jd", "5"}, "--jd"},
        {{"convert", "2000-01-01", "--format", "ics"}, "ics"},
        {{"phases", "2000", "--zone", "Mars/Olympus"}, "Mars/Olympus"},
        {{"phases", "2000", "--zone", "../../etc/passwd"}, "../../etc/passwd"},
        // A zone name is a name of the database, never a path or the machine's own clock.
        {{"phases", "2000", "--zone", "file:/usr/share/zoneinfo/UTC"}, "file:"},
        {{"phases", "2000", "--zone", "/usr/share/zoneinfo/UTC"}, "/usr/share"},
        {{"phases", "2000", "--zone", "localtime"}, "localtime"},
        {{"phases", "2000", "--zone", "right/Europe/London"}, "right/Europe/London"},
        // An offset past the clocks of the world says which offsets there are.
        {{"phases", "2000", "--zone", "+14:30"}, "'+14:30' is neither an offset from -12:00 to +14:00"},
        {{"riseset", "2024", "3", "--lat", "0", "--lon", "0", "--zone", "-1201"}, "from -12:00 to +14:00"},
        {{"help", "nothing"}, "nothing"},
        {{"hebrew", "0", "--format", "ics"}, "0"},
        {{"hebrew", "2026", "--compare=no"}, "compare"},
        {{"flood", "--chronology", "greek"}, "greek"},
        {{"flood", "--year", "-2348.5"}, "-2348.5"},
        {{"flood", "--year", "2026", "--chronology", "hebrew"}, "--year"},
        {{"flood", "1656"}, "1656"},
        {{"flood", "--format", "ics"}, "ics"},
        // One answer has no years to share among cores.
        {{"convert", "1995-04-15", "--jobs", "2"}, "--jobs"},
        {{"crescent", "2024", "3", "--jobs", "2"}, "--jobs"},
        {{"riseset", "2024", "3", "--lat", "51.5", "--lon", "0", "--jobs=2"}, "--jobs"},
        {{"calendar", "2026", "--jobs", "2"}, "--jobs"},
        // The page shows the years 1 to 9999, as HTML or SVG.
        {{"calendar", "0"}, "0"},
        {{"calendar", "10000", "-o", "/dev/null"}, "10000"},
        {{"calendar", "2026", "--format", "csv"}, "csv"},
        {{"calendar", "2026", "--paper", "a3"}, "a3"},
        // -o names no format that is not written: no text under a picture's name.
        {{"map", "2024-04-09", "--step", "10", "-o", "/nonexistent/m.png"}, "m.png"},
        {{"calibrate", "3000", "30", "-o", "/nonexistent/c.PDF"}, "c.PDF"},
        // An empty value is no value, never the default.
        {{"holydays", "2026", "--jobs", ""}, "--jobs"},
        {{"phases", "2026", "--zone", ""}, "--zone"},
        {{"crescent", "2024", "3", "--lat", "", "--lon", "35"}, "--lat"},
        {{"holydays", "2026", "--format", ""}, "--format"},
        // What the line quotes is shown with its control characters escaped.
        {{"holydays", "\x1b[2J\x1b[31mred"}, "\\x1b[2J\\x1b[31mred"},
        {{"phases", "2000", "--zone", "Paris\r\tX"}, "Paris \\tX"},
    };
    for (const Case& c : cases) {
        // Some rows have a command and nothing else, so the second argument is added to the trace
        // only where there is one.
        SCOPED_TRACE(c.arguments.front() + " " + (c.arguments.size() > 1 ? c.arguments[1] : ""));
        const VorellaRun run = run_vorella(c.arguments);
        // Status 2 means that the command line was refused. A request that was understood but
        // could not be carried out ends with 1, as the tests of far years and of unwritable output
        // expect.
        EXPECT_EQ(run.status, 2);
        // Nothing may reach standard output before the refusal, or a script reading from a pipe
        // would process the start of an answer that never comes.
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> lines = lines_of(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("--help"), std::string::npos) << lines[0];
        // The cast matters where char is signed: a byte of a UTF-8 character would be negative and
        // so count as below 0x20. The line end has already been removed by lines_of and does not
        // count against the message.
        EXPECT_TRUE(std::none_of(lines[0].begin(), lines[0].end(),
                                 [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; }))
            << lines[0];
    }
}

TEST(vorella_command_line, help_and_version) {
    const VorellaRun help = run_vorella({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"holydays", "months", "convert", "phases", "easter", "search", "hebrew", "calendar",
                             "day_number", "astronomically", "before the common era"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    const VorellaRun command_help = run_vorella({"help", "months"});
    EXPECT_EQ(command_help.status, 0);
    EXPECT_NE(command_help.out.find("4003 BCE"), std::string::npos);
    // Both ways of asking for a command's help must give the same text, so the checks made on one
    // of them hold for the other.
    EXPECT_EQ(run_vorella({"months", "--help"}).out, command_help.out);
    // --jobs is offered where years are run, and only there.
    for (const char* command : {"holydays", "months", "phases", "easter", "search", "hebrew"})
        EXPECT_NE(run_vorella({"help", command}).out.find("--jobs"), std::string::npos) << command;
    for (const char* command : {"convert", "crescent", "riseset"})
        EXPECT_EQ(run_vorella({command, "--help"}).out.find("--jobs"), std::string::npos) << command;
    // Every help fits an 80-column terminal; a long description goes on
    // under its own column, its words kept.
    for (const char* command : {"", "holydays", "months", "convert", "phases", "easter", "search", "crescent", "map",
                                "riseset", "hebrew", "flood", "calibrate", "calendar"}) {
        // The empty name in the list stands for the general help, which is asked for by --help
        // alone. The width is counted in bytes, so a character outside ASCII would count more than
        // once towards the 80.
        const std::vector<std::string> arguments =
            *command ? std::vector<std::string>{"help", command} : std::vector<std::string>{"--help"};
        for (const std::string& line : lines_of(run_vorella(arguments).out))
            EXPECT_LE(line.size(), 80u) << command << ": " << line;
    }
    // The two lines are searched for as one piece, with their indentation, so this fixes both the
    // column of the descriptions and the place where the long one is broken.
    EXPECT_NE(run_vorella({"help", "hebrew"})
                  .out.find("  --compare             the crescent calendar's matching day beside each feast,\n"
                            "                        and the difference in days\n"),
              std::string::npos);
    // The commands that refuse a year outside the modern ephemeris's range
    // are the ones the help names for it.
    EXPECT_NE(help.out.find("crescent, map and riseset take -1999..3000"), std::string::npos);
    // The first element spells out its type because the loop cannot deduce one from nested braces
    // alone. 3001 is the first year past the end of the range quoted just above, which ties the
    // help text to what the commands really refuse.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"crescent", "3001", "1"}, {"map", "3001-01-01"}, {"riseset", "3001", "1"}})
        EXPECT_EQ(run_vorella(refused).status, 2) << refused[0];
    const VorellaRun version = run_vorella({"--version"});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can only match at the very start, so a result of 0 means that the text
    // begins with these words. The same idiom is used below wherever a prefix is checked.
    EXPECT_EQ(version.out.rfind("vorella ", 0), 0u);
}

// 10000 and 10001 are the two sides of the limit: the first must stay silent, and the second gives
// one warning but still status 0 and both of its rows. A warning must never replace the answer.
TEST(vorella_command_line, years_beyond_the_accurate_range_warn_and_answer) {
    const VorellaRun run = run_vorella({"easter", "10001", "--format", "csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(lines_of(run.err).size(), 1u);
    EXPECT_NE(run.err.find("10001"), std::string::npos);
    EXPECT_EQ(column(run.out, "event").size(), 2u);
    EXPECT_EQ(run_vorella({"easter", "10000"}).err, "");
}

// Far from today the fixed calendar's months have drifted into other civil
// years: a warning, and still the days its rules give.
TEST(vorella_command_line, hebrew_years_beyond_the_nisan_rule_warn_and_answer) {
    struct Case {
        std::vector<std::string> arguments;
        // Warnings are counted by cause and not by year. The last case has two because 10001 lies
        // beyond 9999, the limit of the fixed calendar, and also beyond 10000, the limit of the
        // crescent calculation.
        std::size_t warnings;
        std::string named;  // the year the first warning names
    };
    // The rows stand directly on either side of both limits. The range 9999 to 10000 begins inside
    // and ends outside, and its warning must name 10000, the first year that is really affected.
    const std::vector<Case> cases = {
        {{"hebrew", "-9999", "-9998"}, 0, ""},
        {{"hebrew", "9998", "9999"}, 0, ""},
        {{"hebrew", "-10000"}, 1, "-10000"},
        {{"hebrew", "9999", "10000"}, 1, "10000"},
        {{"hebrew", "99999"}, 1, "99999"},
        {{"hebrew", "10001", "--compare"}, 2, "10001"},  // the crescent calendar's own warning too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--format", "csv"});
        const VorellaRun run = run_vorella(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = lines_of(run.err);
        ASSERT_EQ(lines.size(), c.warnings) << run.err;
        // Without a warning there is no first line to look at, so the checks that index it are
        // skipped.
        if (c.warnings == 0) continue;
        // The space after the year is part of the prefix, so a warning about 100000 would not pass
        // for one about 10000.
        EXPECT_EQ(lines[0].rfind("vorella: warning: year " + c.named + " ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("-9999..9999"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("drifted"), std::string::npos) << lines[0];
        EXPECT_FALSE(column(run.out, "gregorian").empty());
    }
    // The drift the warning speaks of: the Passover of 99999 in June of 100000.
    EXPECT_EQ(column(run_vorella({"hebrew", "99999", "--format", "csv"}).out, "gregorian").front(), "+100000-06-19");
}

// The year is a valid number too large for 32 bits, so it must be read whole and then fail in the
// calculation with status 1, not be refused as bad input with 2.
TEST(vorella_command_line, a_year_without_crescent_is_status_1_naming_it) {
    const VorellaRun run = run_vorella({"holydays", "900000000000"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("900000000000"), std::string::npos) << run.err;
    // The fixed calendar alone needs no crescent; compared, it does.
    EXPECT_EQ(run_vorella({"hebrew", "900000000000"}).status, 0);
    const VorellaRun compared = run_vorella({"hebrew", "900000000000", "--compare"});
    EXPECT_EQ(compared.status, 1);
    EXPECT_NE(compared.err.find("year 900000000000 lies too far from the present to be computed"), std::string::npos)
        << compared.err;
}

// The last year whose Abib 1 the calculation still finds within a year of
// the year asked, and the first beyond: a run over them answers the first,
// fails at the next, and still closes what it opened.
TEST(vorella_command_line, a_run_that_fails_midway_closes_its_output) {
    // 109389 and 109390 are answered and 109391 is the first that fails, so the run stops with a
    // year still to come. This puts the failure in the middle of an array already begun.
    const VorellaRun run = run_vorella({"holydays", "109389", "109392", "--format", "json"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("year 109391 lies too far from the present to be computed"), std::string::npos) << run.err;
    // An ASSERT, because the substr below needs at least three characters of output and would
    // throw on less.
    ASSERT_NE(run.out.find("\"year\":109390"), std::string::npos) << "the years before it are written";
    EXPECT_EQ(run.out.rfind("[\n", 0), 0u);
    // The closing bracket must stand on its own line even after the failure, so that the years
    // already written remain a complete JSON array that a parser accepts.
    EXPECT_EQ(run.out.substr(run.out.size() - 3), "\n]\n");
}

namespace {

// The exit status of vorella writing into a pipe whose reader takes ten
// bytes and goes away; with SIGPIPE ignored by the caller when asked.
int status_with_reader_gone(const std::vector<std::string>& arguments, bool sigpipe_ignored) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return -1;
    const pid_t pid = ::fork();
    // The child has to close its own copy of the reading end. If it stayed open, the pipe would
    // still have a reader after the parent left, and the program would block on a full pipe
    // instead of failing to write.
    if (pid == 0) {
        ::dup2(pipe_ends[1], 1);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        // The program's messages are discarded so that they do not mix with the test's output. The
        // SIGPIPE setting is made here, before execv, because an ignored signal stays ignored in
        // the program that execv starts.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::signal(SIGPIPE, sigpipe_ignored ? SIG_IGN : SIG_DFL);
        // execv takes pointers to non-const characters but does not change them, hence the casts.
        // The pointers lead into kVorella and the caller's arguments, which outlive the call, and
        // the array must end with a null pointer. If execv returns it has failed, and _exit leaves
        // without running the test program's own exit work in the copy.
        std::vector<char*> argv = {const_cast<char*>(kVorella.c_str())};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(kVorella.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipe_ends[1]);
    char head[10];
    std::size_t taken = 0;
    // One read may return fewer bytes than asked for, so the loop goes on until ten are in hand.
    // It ends early when the output ends; that can be noticed only because the parent has closed
    // its own writing end, which would otherwise keep the pipe open for ever.
    while (taken < sizeof head) {
        const ssize_t n = ::read(pipe_ends[0], head + taken, sizeof head - taken);
        if (n <= 0) break;
        taken += static_cast<std::size_t>(n);
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A death by signal is turned into 128 plus its number, as shells do. A program that is killed
    // by SIGPIPE and one that exits with that status itself give the same result here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

TEST(vorella_command_line, a_reader_that_goes_away_ends_every_command_with_sigpipe) {
    // Each output must be far longer than a pipe can hold. A short one would fit into the buffer,
    // and the program could finish with status 0 before it noticed that its reader had gone.
    const std::vector<std::vector<std::string>> commands = {
        {"holydays", "-6000", "10000", "--format", "csv"},
        {"months", "1", "3000", "--format", "json"},
        {"easter", "1", "1000000"},
        {"hebrew", "1", "9999", "--compare"},
    };
    for (const auto& arguments : commands) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(arguments.front() + (ignored ? ", SIGPIPE ignored by the caller" : ""));
            // The expected status is the same in both rounds. With the signal ignored the write
            // only returns an error, and the program must still end as if the signal had struck.
            EXPECT_EQ(status_with_reader_gone(arguments, ignored), 128 + SIGPIPE);
        }
    }
}

TEST(vorella_command_line, output_that_cannot_be_written_is_a_failure) {
    const std::vector<std::vector<std::string>> commands = {
        {"holydays", "2026"}, {"months", "1995", "2000", "--format", "csv"}, {"easter", "2026", "--format", "ics"},
        {"convert", "2026-04-03", "--format", "json"}, {"--help"}};
    for (const auto& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        // The empty list only fills the place of the environment so that the output file can be
        // given. Writes to /dev/full fail as if the disk were full, which can come to light as
        // late as the last flush; even the short text of --help must not end with status 0.
        const VorellaRun run = run_vorella(arguments, {}, "/dev/full");
        EXPECT_EQ(run.status, 1);
        const std::vector<std::string> lines = lines_of(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find("cannot write the output"), std::string::npos) << lines[0];
    }
}

TEST(vorella_command_line, output_of_many_jobs_is_that_of_one) {
    // The ranges do not divide evenly by seven: 1900 to 2100 is 201 years. The jobs so get unequal
    // shares and finish at different times, which would reveal rows written in the order of
    // completion.
    const std::vector<std::vector<std::string>> commands = {
        {"holydays", "1900", "2100", "--format", "csv"},
        {"months", "-30", "30", "--format", "json"},
        {"phases", "1990", "2030", "--zone", "America/New_York"},
        {"search", "creation", "-4100", "-3900", "--format", "json"},
        {"holydays", "1990", "2000", "--format", "ics"},
        {"hebrew", "-3000", "3000", "--compare", "--format", "csv"},
    };
    // SOURCE_DATE_EPOCH is the usual way to fix the time a program takes as now. Both runs get the
    // same value, so a time stamp in the calendar file cannot make them differ.
    const std::vector<std::string> stamp = {"SOURCE_DATE_EPOCH=1700000000"};
    // The arguments are taken by value, so the options are added to a copy and the command stays
    // as it was for the second run.
    const auto with_jobs = [](std::vector<std::string> arguments, const char* jobs) {
        arguments.insert(arguments.end(), {"--jobs", jobs});
        return arguments;
    };
    for (const std::vector<std::string>& arguments : commands) {
        SCOPED_TRACE(arguments.front());
        const VorellaRun one = run_vorella(with_jobs(arguments, "1"), stamp);
        const VorellaRun seven = run_vorella(with_jobs(arguments, "7"), stamp);
        ASSERT_EQ(one.status, 0) << one.err;
        // Two empty outputs would be equal as well, so the comparison means something only once
        // there is text.
        EXPECT_FALSE(one.out.empty());
        EXPECT_EQ(seven.out, one.out);
    }
}

}  // namespace

// Places by the names people use: the gazetteer behind --place, --mark and
// vorella places.
TEST(vorella_places, names_give_the_gazetteers_towns_in_every_command) {
    struct Case {
        std::string place;
        // Only the beginning of the line is compared, so it may go on after the text given here.
        // The places show how a name is matched: "tromso" finds Tromsø without its capital or its
        // accent, and a country after the comma turns from the Mecca in SA to the one in the US.
        std::string heading;  // the first line of crescent's text
    };
    const Case cases[] = {
        {"Mecca", "Place: Mecca, 14, SA  (most populous of 2 so named)  21.4266 N  39.8256 E"},
        {"tromso", "Place: Tromsø, 54, NO  69.6489 N  18.9551 E  zone Europe/Oslo UTC+01:00"},
        {"Mecca, US", "Place: Mecca, CA, US  33.5722 N  116.0782 W  zone America/Los_Angeles UTC-07:00"},
        {"London", "Place: London  51.5083 N  0.1253 W  zone Europe/London UTC+00:00,"},  // the zone tables'
    };
    for (const Case& c : cases) {
        const VorellaRun run = run_vorella({"crescent", "2025", "3", "--place", c.place});
        ASSERT_EQ(run.status, 0) << c.place << ": " << run.err;
        // at(0) throws when there is no output at all, which the test reports as a failure, where
        // plain indexing would be undefined.
        EXPECT_EQ(lines_of(run.out).at(0).rfind(c.heading, 0), 0u) << lines_of(run.out).at(0);
    }
    // The gazetteer's height unless --elevation gives another.
    EXPECT_EQ(lines_of(run_vorella({"riseset", "2025", "3", "--place", "Mecca"}).out).at(1).rfind("       333 m", 0), 0u);
    // With a height of 0 the line must not mention metres at all, which also shows that 0 counts
    // as a given value and is not mistaken for no value.
    EXPECT_EQ(lines_of(run_vorella({"riseset", "2025", "3", "--place", "Mecca", "--elevation", "0"}).out).at(1).find(" m "),
              std::string::npos);
    const VorellaRun unknown = run_vorella({"crescent", "2025", "3", "--place", "Qqqzzx"});
    // An unknown place is a wrong argument here and gives status 2. The places command, whose
    // purpose is the search, ends with 1 for the same name because it merely found nothing.
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("the closest: Qazax, 40, AZ (Asia/Baku)"), std::string::npos) << unknown.err;
    const VorellaRun mark = run_vorella({"map", "2025-03-30", "--step", "10", "--mark", "Mecca, US", "--format", "svg"});
    ASSERT_EQ(mark.status, 0) << mark.err;
    // The label stands between the tags as the bare name, without the division and country that
    // were needed to choose the town.
    EXPECT_NE(mark.out.find(">Mecca<"), std::string::npos);
}

TEST(vorella_places, lists_the_towns_of_a_name_to_pick_one) {
    const VorellaRun paris = run_vorella({"places", "paris", "--format", "csv"});
    ASSERT_EQ(paris.status, 0) << paris.err;
    const std::vector<std::string> countries = column(paris.out, "country");
    // The checks below look at rows 0 to 2 and need the size settled first. Row 0 has an empty
    // country because it comes from the zone tables, and the towns of the gazetteer follow it.
    ASSERT_GE(countries.size(), 10u);
    EXPECT_EQ(countries[0], "");  // the city of the zone tables that --place takes
    EXPECT_EQ(countries[1], "FR");
    EXPECT_EQ(column(paris.out, "division")[2], "TX");
    EXPECT_EQ(column(paris.out, "matched_by")[0], "zone_table");
    // The whole header is compared in order, since scripts may read these columns by position as
    // well as by name.
    EXPECT_EQ(csv_rows(paris.out).at(0),
              (std::vector<std::string>{"name", "division", "country", "latitude", "longitude", "elevation", "zone",
                                        "population", "matched_by"}));
    const VorellaRun makkah = run_vorella({"places", "Makkah", "--format", "json"});
    ASSERT_EQ(makkah.status, 0) << makkah.err;
    // A search by another spelling answers with the town's main name, and matched_by says how it
    // was found. This JSON has a space after the colon, unlike the keys looked for in the output
    // of flood.
    EXPECT_NE(makkah.out.find("\"name\": \"Mecca\""), std::string::npos) << makkah.out;
    EXPECT_NE(makkah.out.find("\"matched_by\": \"alternate_name\""), std::string::npos);
    const VorellaRun text = run_vorella({"places", "new", "york"});  // words without quotes are one name
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("America/New_York"), std::string::npos);
    // A name of blanks only is refused as bad input and not treated as a search without result,
    // which would give 1.
    EXPECT_EQ(run_vorella({"places", " "}).status, 2);
    const VorellaRun none = run_vorella({"places", "Qqqzzx"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("the closest: Qazax, 40, AZ"), std::string::npos) << none.err;
}

// calibrate writes each calibration as it is made: a long list of ages in
// every format, one object or block per age in their order, a failed
// output still a failure; a sample name that is not UTF-8 is JSON still,
// its broken byte U+FFFD.
TEST(vorella_calibrate, each_age_is_written_in_order_and_any_name_is_json) {
    // The ages go in pairs with their error: 2000 25, 2050 25 and so on up to 2000 + 50 * 39 =
    // 3950. Each age is different, so its value alone shows whether an object stands in the right
    // place.
    std::vector<std::string> arguments = {"calibrate"};
    for (int i = 0; i < 40; ++i) {
        arguments.push_back(std::to_string(2000 + 50 * i));
        arguments.push_back("25");
    }
    // The options go onto a copy because the plain list is needed again for the text output below.
    std::vector<std::string> json_arguments = arguments;
    json_arguments.insert(json_arguments.end(), {"--format", "json"});
    const VorellaRun json = run_vorella(json_arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    const std::vector<std::string> lines = lines_of(json.out);
    ASSERT_EQ(lines.size(), 42u);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(lines[1 + i].rfind("{\"sample\":null,\"age\":" + std::to_string(2000 + 50 * i) + ".0,", 0), 0u)
            << lines[1 + i];
    const VorellaRun text = run_vorella(arguments);
    EXPECT_NE(text.out.find("Age 40 of 40: 3950 +/- 25 BP"), std::string::npos);
    const VorellaRun full = run_vorella(json_arguments, {}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    const vorella::testing::TemporaryFolder folder;
    std::vector<std::string> file_arguments = json_arguments;
    file_arguments.insert(file_arguments.end(), {"-o", folder.file("ages.json")});
    EXPECT_EQ(run_vorella(file_arguments).status, 0);
    // The file must hold the same bytes as standard output did, brackets and line ends included,
    // so a script can change from one to the other freely.
    EXPECT_EQ(vorella::testing::read_file(folder.file("ages.json")), json.out) << "-o FILE holds what is written";

    // The space after \xff ends the escape; a digit directly after it would be read as part of the
    // number. The byte 0xFF cannot occur in UTF-8, and the three bytes EF BF BD expected below are
    // U+FFFD in that encoding. The characters on either side must survive.
    const VorellaRun named = run_vorella({"calibrate", "2450", "25", "--sample", "Beam \xff 4", "--format", "json"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("{\"sample\":\"Beam \xEF\xBF\xBD 4\","), std::string::npos) << named.out;
}
