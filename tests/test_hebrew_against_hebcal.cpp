// The fixed calendar against hebcal, an independent program for it: every
// feast day, every molad of Nisan and Tishri, and the Hebrew date of every
// day of the years 1 to 9999 of the common era (hebcal's range).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "day_numbers.h"
#include "hebrew_calendar.h"

using namespace vorella;

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr const char* kSkipMessage = "hebcal is not installed (Debian package hebcal); the fixed calendar is not compared";

bool hebcal_installed() {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string candidate = folders.substr(start, end - start) + "/hebcal";
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Runs hebcal with fixed arguments (split at blanks) and hands each output
// line to `take`; returns hebcal's exit status.
int read_hebcal(const std::string& arguments, const std::function<void(const char*)>& take) {
    vorella::testing::ChildRequest request;
    request.arguments = {"hebcal"};
    std::istringstream words(arguments);
    for (std::string word; words >> word;) request.arguments.push_back(word);
    request.each_line = [&take](std::string_view line) { take(std::string(line).c_str()); };
    request.timeout_seconds = 600;
    return vorella::testing::run_child(request).status;
}

struct IsoDay {
    double day_number;
    double year;
};
// "2026-04-02 ..." : the day number of the date and its year.
IsoDay iso_day(const char* line) {
    int year = 0, month = 0, day = 0;
    std::sscanf(line, "%d-%d-%d", &year, &month, &day);
    return {gregorian_to_day_number(day, month, year).day_number, static_cast<double>(year)};
}

// A molad as hebcal writes it after "Molad <month>: ", a civil weekday and
// clock time: "Wed, 34 minutes and 13 chalakim after 4 PM".
struct MoladText {
    double weekday;  // of the day counted from 6 pm
    double parts;    // since 6 pm of the evening before
};
bool parse_molad(const char* text, MoladText& molad) {
    static const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    char weekday[4] = {};
    int minutes = 0, chalakim = 0, hour = 0;
    char half[3] = {};
    if (std::sscanf(text, "%3[A-Za-z], %d minutes and %d chalakim after %d %2s", weekday, &minutes, &chalakim, &hour,
                    half) != 5)
        return false;
    int civil_weekday = -1;
    for (int i = 0; i < 7; ++i)
        if (std::strcmp(weekday, kWeekdays[i]) == 0) civil_weekday = i;
    if (civil_weekday < 0) return false;
    // hebcal writes the hour after midnight as "0 AM" and the hour after noon as "12 AM".
    const int clock_hour = hour + (std::strcmp(half, "PM") == 0 ? 12 : 0);  // [0, 23]
    const int hours_since_6_pm = (clock_hour + 6) % 24;
    molad.weekday = clock_hour >= 18 ? (civil_weekday + 1) % 7 : civil_weekday;
    molad.parts = hours_since_6_pm * 1080 + minutes * 18 + chalakim;
    return true;
}

bool starts_with(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

}  // namespace

TEST(hebrew_against_hebcal, feast_days_and_moladot_of_every_year_from_1_to_9999) {
    if (!hebcal_installed()) GTEST_SKIP() << kSkipMessage;

    // hebcal's name of the day each feast begins with.
    const std::map<std::string, FixedFeast> kFeastNames = {
        {"Erev Pesach", FixedFeast::passover},    {"Pesach I", FixedFeast::pesach},
        {"Pesach VII", FixedFeast::pesach_vii},   {"Shavuot I", FixedFeast::shavuot},
        {"Yom Kippur", FixedFeast::yom_kippur},   {"Sukkot I", FixedFeast::sukkot},
        {"Shmini Atzeret", FixedFeast::shemini_atzeret},
    };
    // Per civil year: hebcal's day of each feast, the last day of Sukkot,
    // the Hebrew year its Rosh Hashanah begins, the moladot of Nisan and of Elul.
    struct HebcalYear {
        std::map<FixedFeast, double> first_days;
        double sukkot_last_day = 0;
        double new_year_number = 0;
        MoladText nisan{-1, -1};
        MoladText elul{-1, -1};
    };
    std::vector<HebcalYear> years(kLastYear + 1);

    const std::string arguments =
        "-g -M -x --no-modern --years " + std::to_string(kLastYear - kFirstYear + 1) + " " + std::to_string(kFirstYear);
    const int status = read_hebcal(arguments, [&](const char* line) {
        const IsoDay day = iso_day(line);
        if (day.year < kFirstYear || day.year > kLastYear) return;
        HebcalYear& year = years[static_cast<std::size_t>(day.year)];
        const char* name = std::strchr(line, ' ');
        if (!name) return;
        name = name + 1;
        if (const auto feast = kFeastNames.find(name); feast != kFeastNames.end()) {
            year.first_days[feast->second] = day.day_number;
        } else if (starts_with(name, "Sukkot VII")) {
            year.sukkot_last_day = day.day_number;
        } else if (starts_with(name, "Rosh Hashana ") && name[13] >= '0' && name[13] <= '9') {
            year.first_days[FixedFeast::rosh_hashanah] = day.day_number;
            year.new_year_number = std::atof(name + 13);
        } else if (starts_with(name, "Molad Nisan: ")) {
            parse_molad(name + 13, year.nisan);
        } else if (starts_with(name, "Molad Elul: ")) {
            parse_molad(name + 12, year.elul);
        }
    });
    ASSERT_EQ(status, 0) << "hebcal " << arguments;

    constexpr double kPartsPerDay = 25920;
    constexpr double kPartsPerWeek = 7 * kPartsPerDay;
    constexpr double kMeanMonthParts = 29 * kPartsPerDay + 12 * 1080 + 793;
    int differing_years = 0;
    for (int civil_year = kFirstYear; civil_year <= kLastYear; ++civil_year) {
        const HebcalYear& expected = years[static_cast<std::size_t>(civil_year)];
        const FixedCalendarYear fixed = fixed_calendar_year(civil_year);
        ASSERT_TRUE(fixed.found) << civil_year;
        ASSERT_EQ(expected.first_days.size(), kFixedFeastCount) << "hebcal gave not every feast of " << civil_year;

        bool same = expected.new_year_number == fixed.autumn_year.year;
        for (const FixedFeastDay& day : fixed.feasts) {
            same = same && expected.first_days.at(day.feast) == day.first_day;
            same = same && day.weekday == hebrew_weekday(day.first_day);
        }
        same = same && expected.sukkot_last_day == fixed.feasts[static_cast<std::size_t>(FixedFeast::sukkot)].last_day;

        // The molad of Nisan as hebcal announces it; that of Tishri one mean
        // month after hebcal's molad of Elul.
        const Molad nisan = fixed.spring_year.molad_nisan;
        same = same && expected.nisan.weekday == nisan.weekday && expected.nisan.parts == nisan.hours * 1080 + nisan.parts;
        const Molad tishri = fixed.autumn_year.molad_tishri;
        const double elul_in_week = expected.elul.weekday * kPartsPerDay + expected.elul.parts;
        const double tishri_in_week = std::fmod(elul_in_week + kMeanMonthParts, kPartsPerWeek);
        same = same && expected.elul.weekday >= 0 &&
               tishri_in_week == tishri.weekday * kPartsPerDay + tishri.hours * 1080 + tishri.parts;

        if (!same && ++differing_years <= 5) ADD_FAILURE() << "civil year " << civil_year << " differs from hebcal";
    }
    EXPECT_EQ(differing_years, 0);
}

TEST(hebrew_against_hebcal, hebrew_date_of_every_day_from_1_to_9999) {
    if (!hebcal_installed()) GTEST_SKIP() << kSkipMessage;

    // hebcal's month names.
    const std::map<std::string, double> kMonths = {
        {"Nisan", kNisan},     {"Iyyar", kIyyar},     {"Sivan", kSivan},   {"Tamuz", kTammuz}, {"Av", kAv},
        {"Elul", kElul},       {"Tishrei", kTishri},  {"Cheshvan", kHeshvan}, {"Kislev", kKislev},
        {"Tevet", kTevet},     {"Sh'vat", kShevat},   {"Adar", kAdar},     {"Adar I", kAdar},  {"Adar II", kAdarII},
    };
    double expected_day_number = gregorian_to_day_number(1, 1, kFirstYear).day_number;
    int differing_days = 0;
    const std::string arguments =
        "-g -d -h -x --years " + std::to_string(kLastYear - kFirstYear + 1) + " " + std::to_string(kFirstYear);
    const int status = read_hebcal(arguments, [&](const char* line) {
        // "2026-01-01 12th of Tevet, 5786"
        const IsoDay day = iso_day(line);
        const char* of = std::strstr(line, " of ");
        const char* comma = of ? std::strrchr(of, ',') : nullptr;
        ASSERT_TRUE(of && comma) << line;
        const auto month = kMonths.find(std::string(of + 4, comma));
        ASSERT_NE(month, kMonths.end()) << line;
        const HebrewDate expected{std::atof(std::strchr(line, ' ') + 1), month->second, std::atof(comma + 1)};

        ASSERT_EQ(day.day_number, expected_day_number) << "hebcal skipped a day before " << line;
        expected_day_number = expected_day_number + 1;
        const HebrewDate date = hebrew_from_day_number(day.day_number);
        const bool adar_i = month->first == "Adar I";
        const bool same = date.day == expected.day && date.month == expected.month && date.year == expected.year &&
                          (hebrew_month_name(date.year, date.month) == "Adar I") == adar_i;
        if (!same && ++differing_days <= 5) ADD_FAILURE() << "differs from hebcal: " << line;
    });
    ASSERT_EQ(status, 0) << "hebcal " << arguments;
    EXPECT_EQ(expected_day_number, gregorian_to_day_number(1, 1, kLastYear + 1).day_number);
    EXPECT_EQ(differing_days, 0);
}
