/*
 * Turns a computed CrescentMonth into lines of plain text; no astronomical value is worked out
 * here and nothing is written to a device. crescent_report_lines sets the order: place heading,
 * new moon line, four heading lines, then a suite row, a modern row and a chance row for each
 * evening, and last the reason the listing ended. The rows are laid out by fixed columns, and the
 * modern headings and the modern row share the same constants. The legend is built separately, its
 * class limits read from the criteria's own tables.
 */
#include "crescent_report.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "clock_texts.h"
#include "columns.h"
#include "date_texts.h"
#include "evening_texts.h"
#include "numbers.h"

namespace vorella {

namespace {

// Columns of the modern row: the two times start at their columns, every
// number ends at its column.
constexpr int kSunsetColumn = 9;
constexpr int kMoonsetColumn = 16;
constexpr int kLagEnd = 26;
constexpr int kAgeEnd = 32;
constexpr int kArcvEnd = 39;
constexpr int kArclEnd = 46;
constexpr int kDazEnd = 53;
constexpr int kWidthEnd = 60;
constexpr int kQEnd = 68;
constexpr int kQClassColumn = 70;
// V has the six places 72 to 77, with a blank at 71 after the class letter of q. Both -99.99 and
// -100.0 fill them exactly, while -100.00 would run into that letter, which is why modern_row_text
// drops a decimal for large values.
constexpr int kVEnd = 77;
constexpr int kVZoneColumn = 79;

// A margin with its sign in six places: " +0.40", "-11.25"; one beyond
// a hundred magnitudes (a moon in thick haze) as "<-99" or ">+99".
std::string signed_fixed_text(double value, int decimals) {
    // The limits are set for two decimals: -99.995 would round to -100.00, which takes seven
    // places. The replacement texts carry two leading blanks to fill the same six places as a
    // number. A call with other decimals would need other limits.
    if (value <= -99.995) return "  <-99";
    if (value >= 99.995) return "  >+99";
    std::string text = fixed_text(value, decimals);
    if (text[0] != '-') text = "+" + text;
    // The size is tested before the subtraction because both are unsigned: a text longer than six
    // would otherwise wrap round to a huge count of blanks. 0.4 becomes "+0.40" and gets one
    // blank.
    return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
}

// The two heading lines of the modern row, each word ending over its column.
std::vector<std::string> modern_heading_lines() {
    std::string names = "Modern";
    // The two clock times are placed by their first column, so their headings end a fixed distance
    // to the right of it: Sunset at 9 + 4 = 13, Moonset at 16 + 5 = 21.
    put_text_ending_at(names, "Sunset", kSunsetColumn + 4);
    put_text_ending_at(names, "Moonset", kMoonsetColumn + 5);
    put_text_ending_at(names, "Lag", kLagEnd);
    put_text_ending_at(names, "Age", kAgeEnd);
    put_text_ending_at(names, "ARCV", kArcvEnd);
    put_text_ending_at(names, "ARCL", kArclEnd);
    put_text_ending_at(names, "DAZ", kDazEnd);
    put_text_ending_at(names, "W'", kWidthEnd);
    // This heading ends over the class letter, not over the last digit of q, so that it spans both
    // the number and its letter. The Odeh heading does the same with the zone letter.
    put_text_ending_at(names, "Yallop q", kQClassColumn);
    put_text_ending_at(names, "Odeh V", kVZoneColumn);
    std::string units;
    put_text_ending_at(units, "min", kLagEnd);
    put_text_ending_at(units, "h", kAgeEnd);
    put_text_ending_at(units, "deg", kArcvEnd);
    put_text_ending_at(units, "deg", kArclEnd);
    put_text_ending_at(units, "deg", kDazEnd);
    put_text_ending_at(units, "arcmin", kWidthEnd);
    return {names, units};
}

// One legend line a class, best first: its letter, its limit and its
// meaning; the last class holds what lies below the limit of the one
// before it.
template <std::size_t N>
void append_class_lines(std::vector<std::string>& lines, std::string_view criterion,
                        const modern_sky::VisibilityClass (&classes)[N], std::string_view above,
                        std::string_view at_or_below, int decimals) {
    // N is deduced from the table, so a class added there gets its legend line without a change
    // here. The table must hold at least two classes, since the last line reads the limit of the
    // one before it.
    for (std::size_t i = 0; i < N; ++i) {
        const bool last = i + 1 == N;
        // The lower_limit of the last class is not read. With limits 0.5 and 0.2 followed by a
        // last class, the lines say above 0.5, above 0.2, and at or below 0.2.
        const std::string limit = last ? std::string(at_or_below) + fixed_text(classes[i - 1].lower_limit, decimals)
                                       : std::string(above) + fixed_text(classes[i].lower_limit, decimals);
        // The criterion's name stands on its first line alone; the later lines start empty and are
        // filled up to the same columns.
        std::string line = i == 0 ? std::string(criterion) : "";
        put_text_at(line, std::string(1, classes[i].letter), 9);
        put_text_at(line, limit, 12);
        put_text_at(line, classes[i].meaning, 25);
        lines.push_back(line);
    }
}

}  // namespace

std::string suite_row_text(const JudgedEvening& evening) {
    if (evening.suite_found) return evening_row_text(evening.suite, RowTimes::signed_whole);
    // The day number of the row must be valid even when its sunset and moonset are not numbers,
    // since the date is still written from it.
    std::string line = evening_date_text(evening.suite.day);
    put_text_at(line, "The suite's formulae find no sunset or moonset here.", 13);
    return line;
}

std::string modern_row_text(const modern_sky::CrescentEvening& evening, const modern_sky::SkySite& site) {
    std::string line;
    // Without a sunset there is no moment the evening's values could belong to, so the row ends
    // here and none of the other fields is read.
    if (!evening.has_sunset) {
        put_text_at(line, "No sunset this evening: the sun stays up or stays down.", kSunsetColumn);
        return line;
    }
    // A moon that is not there to be seen has its classes without numbers
    // that would look like a sighting.
    const bool judged = !evening.moon_below_horizon && !evening.before_conjunction;
    put_text_at(line, zone_clock_text(evening.sunset_jd_ut, site), kSunsetColumn);
    // Without a moonset there is no lag either, so both get a dash; the age, arcs and width are
    // still written. The two blanks put the dash at column 18, inside the place of the time.
    put_text_at(line, evening.has_moonset ? zone_clock_text(evening.moonset_jd_ut, site) : "  -", kMoonsetColumn);
    put_text_ending_at(line, evening.has_moonset ? fixed_text(evening.lag_minutes, 0) : "-", kLagEnd);
    put_text_ending_at(line, fixed_text(evening.moon_age_hours, 1), kAgeEnd);
    put_text_ending_at(line, fixed_text(evening.arcv, 1), kArcvEnd);
    put_text_ending_at(line, fixed_text(evening.arcl, 1), kArclEnd);
    put_text_ending_at(line, fixed_text(evening.daz, 1), kDazEnd);
    put_text_ending_at(line, fixed_text(evening.w_arcmin, 2), kWidthEnd);
    // Only the numbers give way to a dash when the evening is not judged. The class and zone
    // letters are written in either case, so they must already hold the right letters in the
    // record.
    put_text_ending_at(line, judged ? fixed_text(evening.q, 3) : "-", kQEnd);
    put_text_at(line, std::string(1, evening.q_class), kQClassColumn);
    // Two decimals as Odeh gives V; a V beyond any crescent's keeps one, to stay in its column.
    put_text_ending_at(line, judged ? fixed_text(evening.v, std::fabs(evening.v) < 99.995 ? 2 : 1) : "-", kVEnd);
    put_text_at(line, std::string(1, evening.v_zone), kVZoneColumn);
    return line;
}

std::string percent_text(double probability) {
    // The limits lie half a percent from each end, where rounding to a whole percent would begin
    // to claim 0% or 100%. 0.006 gives "1%" and 0.994 gives "99%". No result is wider than the
    // four places chance_row_text keeps for it.
    if (probability < 0.005) return "<1%";
    if (probability >= 0.995) return ">99%";
    return fixed_text(probability * 100, 0) + "%";
}

std::string chance_row_text(const crescent_sighting::SightingChance& chance,
                            const modern_sky::CrescentEvening& evening, const modern_sky::SkySite& site) {
    std::string line = "Chance";
    // The modern row just above already says that there is no sunset, so a dash is enough here.
    // This test comes before the one on judged, which would give a different reason.
    if (!evening.has_sunset) {
        put_text_at(line, "-", kSunsetColumn);
        return line;
    }
    if (!chance.judged) {
        put_text_at(line, "no new crescent above the horizon after sunset", kSunsetColumn);
        return line;
    }
    // The time, minute, altitude, azimuth and margin of the row are all those of the naked eye's
    // best moment. From the binoculars' result the probability alone is written.
    const crescent_sighting::SightingMoment& best = chance.eye;
    char rest[80];
    // With each value inside its field width this text takes 65 characters. After a clock time of
    // five places from column 9 the row ends at column 78, within the 79 allowed, so there is room
    // for one more character and no more.
    std::snprintf(rest, sizeof rest, " %4d min  alt %4.1f  az %5.1f  margin %s  eye %4s  7x50 %4s", best.minute,
                  best.moon_altitude, best.moon_azimuth, signed_fixed_text(best.margin, 2).c_str(),
                  percent_text(best.probability).c_str(), percent_text(chance.binoculars.probability).c_str());
    put_text_at(line, zone_clock_text(best.jd_ut, site) + rest, kSunsetColumn);
    return line;
}

// The text gives the greatest number of evenings as a plain 12, so it has to be changed by hand
// together with kMostEvenings.
std::vector<std::string> crescent_legend_lines() {
    std::vector<std::string> lines = {
        "Suite: hours after noon on the zone clock (5:50 is 17:50, 13:20 is 1:20 after",
        "midnight), azimuths from the south toward the west. Both rows of a line are",
        "the evening of its date on the zone clock, from its noon to the next noon.",
        "Where that clock is far from the place's own, a moonset can come before noon",
        "and fall below 0: -1:30 is 10:30 of the line's date. Modern: the 24-hour",
        "clock; Lag moonset less sunset; Age hours from the conjunction to the best",
        "time Tb = sunset + 4/9 Lag, or sunset itself when the moon sets first; at Tb",
        "the arc of vision ARCV, the elongation ARCL, the azimuth difference DAZ, the",
        "crescent width W'. A moon below the horizon at Tb (it sets before the sun) and",
        "an evening before the new moon (Age below 0) have no crescent to see: F and D,",
        "with a dash for q and V. The evenings go on until the suite's verdict is",
        "Prob. Visible or Visible and Yallop's class B or better, at most 12.",
        "Chance: the physical model's best minute for the naked eye, the moon's altitude",
        "and azimuth then, the margin over the eye's threshold in magnitudes, and the",
        "share of normal observers who see it by eye and with 7x50 binoculars. No",
        "forecast: clouds, haze, a town's light, the observer's practice are not in it.",
    };
    // The signs differ on purpose of the criteria: a q equal to a limit belongs to the class below
    // it, a V equal to a limit to the class that has it. The decimals, 3 and 2, are those the
    // modern row uses.
    append_class_lines(lines, "Yallop", modern_sky::kYallopClasses, "q > ", "q <= ", 3);
    append_class_lines(lines, "Odeh", modern_sky::kOdehZones, "V >= ", "V < ", 2);
    return lines;
}

std::string_view moon_state_words(const modern_sky::CrescentEvening& evening) {
    // An evening can have both flags set; the one before the conjunction is tested first and so
    // names the state.
    if (evening.before_conjunction) return "before new moon";
    if (evening.moon_below_horizon) return "below horizon";
    return "up";
}

namespace {

// The lines under the rows: where each test saw the crescent, and so why
// the listing ends where it does.
std::vector<std::string> listing_end_lines(const CrescentMonth& month) {
    // This is the one end that has its own text. For the others the sentences are chosen by
    // whether suite_seen and yallop_seen are 0, not by the value of end.
    if (month.end == ListingEnd::suite_cannot_judge) {
        return {"The suite's formulae cannot judge this new moon here: the sun or the moon",
                "does not set on some of its evenings."};
    }
    const auto evening_text = [](std::size_t evening) { return "evening" + number_text(static_cast<double>(evening)); };
    // When the sighting is not among the listed evenings, the last row of the suite's table gives
    // its number. The listing starts with that table's first evening, so both count alike: with
    // one evening asked for and three rows in the table, this says evening 3.
    std::string suite = month.suite_seen != 0
                            ? "The suite's test sees the crescent on " + evening_text(month.suite_seen)
                            : "The suite's test sees the crescent only on " +
                                  evening_text(month.suite_table.rows.size());
    std::string yallop = month.yallop_seen != 0 ? "Yallop's class B or better on " + evening_text(month.yallop_seen)
                                                : "Yallop's class stays below B for " +
                                                      std::to_string(month.evenings.size()) +
                                                      (month.evenings.size() == 1 ? " evening" : " evenings");
    // The 2 is the comma and blank between the sentences, the 1 the full stop. Parts of 45 and 31
    // characters make 79 and stay on one line; one character more splits them after the comma.
    if (suite.size() + 2 + yallop.size() + 1 <= 79) return {suite + ", " + yallop + "."};
    return {suite + ",", yallop + "."};
}

}  // namespace

std::vector<std::string> crescent_report_lines(const CrescentMonth& month) {
    // The span for the place heading reaches half a day to either side of the first and last day
    // numbers. With no evenings it shrinks to the instant of the conjunction, which also keeps
    // front and back from being called on an empty vector.
    const double begin = month.evenings.empty() ? month.conjunction.jd_ut : month.evenings.front().suite.day - 0.5;
    const double end = month.evenings.empty() ? month.conjunction.jd_ut : month.evenings.back().suite.day + 0.5;
    std::vector<std::string> lines = place_heading_lines(month.place, begin, end);
    if (!month.conjunction.in_month) {
        lines.push_back(month_and_year_text(month.year, month.month) + " has no new moon; the last one before it is taken.");
    }
    // The month is counted on the place's zone clock but the instant is written in UTC, so the two
    // can name different months. On a clock ten hours ahead, a conjunction at 5:00 on 1 March is
    // written as 19:00 on the last day of February.
    const std::string_view which = month.new_moon_of_month == 2 ? "Second New Moon of " : "New Moon of ";
    lines.push_back(std::string(which) + month_and_year_text(month.year, month.month) + ": " + utc_minute_text(month.conjunction.jd_ut) +
                    ", lunation " + trim_blanks(number_text(month.lunation)));
    lines.push_back("");
    lines.push_back(std::string(kEveningHeadingLine1));
    lines.push_back(std::string(kEveningHeadingLine2));
    for (std::string& heading : modern_heading_lines()) lines.push_back(std::move(heading));
    // The three rows of an evening stay together in the order of the headings, and the chance row
    // relies on standing under the modern row that explains a missing sunset.
    for (const JudgedEvening& evening : month.evenings) {
        lines.push_back(suite_row_text(evening));
        lines.push_back(modern_row_text(evening.modern, month.place.sky_site));
        lines.push_back(chance_row_text(evening.sighting, evening.modern, month.place.sky_site));
    }
    for (std::string& line : listing_end_lines(month)) lines.push_back(std::move(line));
    return lines;
}

}  // namespace vorella
