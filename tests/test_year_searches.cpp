// The two year searches: the verdict tables of Creation and the Jordan,
// and the searched year they give.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "day_numbers.h"
#include "year_searches.h"

using namespace vorella;

namespace {

constexpr Ambiguity kLater = Ambiguity::possibly_later;
constexpr Ambiguity kCertain = Ambiguity::certain;
constexpr Ambiguity kEarlier = Ambiguity::possibly_earlier;

// Section, ambiguity and weekday together are the key of a row, and the two remarks its expected
// texts. Weekdays run from 0, Sunday, to 6, the Sabbath.
struct VerdictCase {
    const char* section;
    Ambiguity ambiguity;
    double weekday;
    std::string_view screen_remark;   // empty: none
    std::string_view printer_remark;  // empty: the year is not printed
};

}  // namespace

// Tries 42 combinations, two searches by three ambiguities by seven weekdays: the ten with a row
// below must be selected with the right remark, the other 32 refused. For Creation, weekday 6 and
// possibly later selects because Abib 1 would then be a Sunday, 6 + 1 wrapping to 0, and the
// seventh day a Sabbath. For the Jordan, weekday 5 and possibly later moves the Passover to 6,
// with the Wave Offering on the Sunday after.
TEST(year_searches, verdicts_single_out_the_years_of_each_table) {
    // Every selecting weekday; all other weekdays of each ambiguity select nothing.
    const VerdictCase selecting[] = {
        {"creation", kLater, 6, "If Abib 1 is day later then the seventh day is the Sabbath.",
         "If Abib 1 is day later then the seventh day is the Sabbath."},
        {"creation", kLater, 0, "If Abib 1 is day later then the seventh day is not the Sabbath.",
         "If Abib 1 is day later then the seventh day is not the Sabbath."},
        {"creation", kCertain, 0, "", "The seventh day is the Sabbath."},
        {"creation", kEarlier, 1, "If Abib 1 is day earlier then the seventh day is the Sabbath.",
         "If Abib 1 is day earlier then the seventh day is the Sabbath."},
        {"creation", kEarlier, 0, "If Abib 1 is day earlier then the seventh day is not the Sabbath.",
         "If Abib 1 is day earlier then the seventh day is not the Sabbath."},
        {"jordan", kLater, 5, "If Passover is day later then the Wave Offering is the next day.",
         "If Passover is day later then the Wave Offering is the next day."},
        {"jordan", kLater, 6, "If Passover is not day later then the Wave Offering is the next day.",
         "If Passover is not day later then the Wave Offering is the next day."},
        {"jordan", kCertain, 6, "The Wave Offering is the next day.", "The Wave Offering is the next day."},
        {"jordan", kEarlier, 0, "If Passover is day earlier then the Wave Offering is the next day.",
         "If Passover is day earlier then the Wave Offering is the next day."},
        {"jordan", kEarlier, 6, "If Passover is not day earlier then the Wave Offering is the next day.",
         "If Passover is not day earlier then the Wave Offering is the next day."},
    };
    struct FirstText {
        const char* section;
        Ambiguity ambiguity;
        std::string_view text;
    };
    // These six rows also drive the loop below, so a pair of search and ambiguity left out here
    // would lose its seven weekdays as well as its opening text.
    const FirstText first_texts[] = {
        {"creation", kEarlier, "Abib 1 is (though possibly one day earlier)"},
        {"creation", kLater, "Abib 1 is (though possibly one day later)"},
        {"creation", kCertain, "Abib 1 is"},
        {"jordan", kEarlier, "Passover is (though possibly one day earlier)"},
        {"jordan", kLater, "Passover is (though possibly one day later)"},
        {"jordan", kCertain, "Passover is"},
    };
    for (const FirstText& first : first_texts) {
        const std::string section = first.section;
        // Any section other than creation is taken for the Jordan, so a misspelt one would run the
        // wrong search instead of stopping the test.
        const YearSearch search = section == "creation" ? YearSearch::creation : YearSearch::jordan;
        EXPECT_EQ(verdict_first_text(search, first.ambiguity), first.text) << section;
        for (double weekday = 0; weekday <= 6; ++weekday) {
            const YearVerdict verdict = year_verdict(search, first.ambiguity, weekday);
            SCOPED_TRACE(section + " ambiguity " + std::to_string(static_cast<int>(first.ambiguity)) + " weekday " +
                         std::to_string(weekday));
            // The section is compared with a std::string, so by its characters and not by address.
            // The first match wins, and a second row with the same key would go unnoticed.
            const auto expected = std::find_if(std::begin(selecting), std::end(selecting), [&](const VerdictCase& c) {
                return c.section == section && c.ambiguity == first.ambiguity && c.weekday == weekday;
            });
            if (expected == std::end(selecting)) {
                EXPECT_FALSE(verdict.selected);
                EXPECT_EQ(verdict.remark, SearchRemark::none);
            } else {
                EXPECT_TRUE(verdict.selected);
                // The remark is checked through its two texts, which can differ: a certain
                // Creation year on weekday 0 has no screen remark yet a printed one.
                EXPECT_EQ(remark_screen_line(verdict.remark), expected->screen_remark);
                EXPECT_EQ(remark_printed_line(verdict.remark), expected->printer_remark);
            }
        }
    }
}

// Years of both searches, read before the common era: the reported day,
// its weekday and the verdict. -4004 (4004 BCE) is the Creation year of the
// makers' chronology, Abib 1 on Sunday 29 March -4003; -1510 a Sabbath
// Passover; -1511 a year neither search singles out.
TEST(year_searches, searched_years_report_their_day_and_verdict) {
    struct Case {
        YearSearch search;
        double year;
        // The day the search is about: Abib 1 for Creation, Abib 14 for the Jordan.
        double reported_day;
        double weekday;
        Ambiguity ambiguity;
        bool selected;
        SearchRemark remark;
    };
    // Years count before the common era, so -1510 is astronomical -1509, the year given to
    // gregorian_to_day_number. Day 257990 lies 1092 days, or 156 whole weeks, before 259082, which
    // is why both Creation rows have weekday 0.
    const Case cases[] = {
        {YearSearch::creation, -4004, 259082, 0, Ambiguity::certain, true, SearchRemark::seventh_day_is_sabbath},
        {YearSearch::creation, -4007, 257990, 0, Ambiguity::possibly_later, true,
         SearchRemark::not_sabbath_if_abib_1_later},
        {YearSearch::jordan, -1510, gregorian_to_day_number(27, 4, -1509).day_number, 6, Ambiguity::certain, true,
         SearchRemark::wave_offering_next_day},
    };
    for (const Case& c : cases) {
        const SearchedYear searched = searched_year(c.search, c.year, search_site(c.search));
        ASSERT_TRUE(searched.found) << c.year;
        EXPECT_EQ(searched.reported_day, c.reported_day) << c.year;
        EXPECT_EQ(searched.weekday, c.weekday) << c.year;
        EXPECT_EQ(searched.ambiguity, c.ambiguity) << c.year;
        EXPECT_EQ(searched.verdict.selected, c.selected) << c.year;
        EXPECT_EQ(searched.verdict.remark, c.remark) << c.year;
    }
    const SearchedYear plain = searched_year(YearSearch::jordan, -1511, search_site(YearSearch::jordan));
    ASSERT_TRUE(plain.found);
    EXPECT_FALSE(plain.verdict.selected);
    // A year can be found without being selected, and its day is still reported. Abib 14 is 13
    // days after Abib 1, hence the 13.
    EXPECT_EQ(plain.reported_day, plain.start.abib1_jd + 13);
}

// The verdict and remark written for a searched year are whole sentences.
TEST(year_searches, record_words_are_whole_sentences) {
    EXPECT_EQ(verdict_sentence(YearSearch::creation, Ambiguity::possibly_later, 0),
              "Abib 1 falls on a Sunday, though possibly one day later.");
    EXPECT_EQ(verdict_sentence(YearSearch::jordan, Ambiguity::certain, 6), "The Passover falls on a Sabbath.");
    // Walks the remarks by number, which needs the enumerators between these two to be
    // consecutive. A remark added after the last one named here is not tried until the bound is
    // changed.
    for (int r = static_cast<int>(SearchRemark::seventh_day_is_sabbath);
         r <= static_cast<int>(SearchRemark::next_day_unless_passover_earlier); ++r) {
        const std::string_view sentence = remark_sentence(static_cast<SearchRemark>(r));
        // The empty check must come first, since front and back of an empty string_view are
        // undefined.
        EXPECT_TRUE(!sentence.empty() && sentence.back() == '.' && sentence.front() >= 'A' && sentence.front() <= 'Z')
            << r << ": " << sentence;
    }
    EXPECT_EQ(remark_sentence(SearchRemark::none), "");
}
