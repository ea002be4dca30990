// Year starts compared character by character with transcripts computed
// independently of this code base (tests/data/year_starts.txt): evening
// tables, equinox lines and move messages at Jerusalem, and at the
// Creation and Jordan sites with negative years read before the common era.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "evening_sky.h"
#include "numbers.h"
#include "evening_report.h"
#include "transcripts.h"
#include "year_start.h"

using namespace vorella;

namespace {

struct YearStartTranscript {
    std::string site;
    double year = 0;
    double abib1 = 0;
    std::string text;
};

// Each part's header: the site, the year as typed, the day number of Abib 1.
std::vector<YearStartTranscript> read_year_starts() {
    std::vector<YearStartTranscript> transcripts;
    for (const vorella::testing::Transcript& part : vorella::testing::read_transcripts("year_starts.txt")) {
        YearStartTranscript t;
        std::istringstream header(part.header);
        std::string year;
        header >> t.site >> year >> t.abib1;
        t.year = number_value(year);
        t.text = part.text;
        transcripts.push_back(t);
    }
    return transcripts;
}

ReferenceSite site_named(const std::string& name) {
    if (name == "creation") return make_reference_site(-42, 38.5, 14, 0.5, 1.45);
    if (name == "jordan") return make_reference_site(-35.6, 31.83, 14, 0.5, 1.45);
    return jerusalem_site();
}

}  // namespace

TEST(year_start_transcripts, match_the_independent_computation) {
    const std::vector<YearStartTranscript> transcripts = read_year_starts();
    ASSERT_GT(transcripts.size(), 100u);
    for (const YearStartTranscript& t : transcripts) {
        const YearStart start = find_year_start(t.year, t.site != "jerusalem", site_named(t.site));
        Console console = make_memory_console("");
        PrintRun run;
        run.chosen = true;
        report_year_start(console, run, start);
        EXPECT_EQ(screen_text(console), t.text) << t.site << " " << t.year;
        EXPECT_EQ(printer_text(console), t.text) << t.site << " " << t.year;
        EXPECT_EQ(start.abib1_jd, t.abib1) << t.site << " " << t.year;
    }
}
