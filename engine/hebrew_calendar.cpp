#include "hebrew_calendar.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace vorella {

namespace {

using Count = std::int64_t;
static_assert(sizeof(Count) == 8, "part counts of far years need 64 bits");

// The calendar's units of time.
constexpr Count kPartsPerHour = 1080;
constexpr Count kHoursPerDay = 24;
constexpr Count kPartsPerDay = kPartsPerHour * kHoursPerDay;  // 25920

// The mean month, 29 days 12 hours 793 parts, as whole days and the parts beyond them.
constexpr Count kMonthDays = 29;
constexpr Count kMonthExtraParts = 12 * kPartsPerHour + 793;  // 13753

// The epoch: the molad of Tishri of year 1 is Monday 5 hours 204 parts of
// day 347998, which is 1 Tishri of year 1.
constexpr Count kEpochDay = 347998;
constexpr Count kEpochMoladParts = 5 * kPartsPerHour + 204;  // 5604

// 235 months in 19 years.
constexpr Count kCycleYears = 19;
constexpr Count kCycleMonths = 235;

// The moments in the day of the molad at which Rosh Hashanah moves on.
constexpr Count kNoon = 18 * kPartsPerHour;                 // 18 hours after 6 pm
constexpr Count kCommonYearTuesdayLimit = 9 * kPartsPerHour + 204;
constexpr Count kAfterLeapYearMondayLimit = 15 * kPartsPerHour + 589;

constexpr Count kSunday = 0, kMonday = 1, kTuesday = 2, kWednesday = 3, kFriday = 5;

// Mean days in a year, for the first guess of the year of a day number:
// 235 months of 29 d 12 h 793 p in 19 years.
constexpr double kMeanYearDays =
    static_cast<double>(kCycleMonths * (kMonthDays * kPartsPerDay + kMonthExtraParts)) /
    static_cast<double>(kCycleYears * kPartsPerDay);  // 365.2468...

// Day numbers a little beyond those of kHebrewYearLimit years (about
// 3.65e15), still whole doubles and far inside what 64-bit counts hold.
constexpr double kDayNumberLimit = 4e15;

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Division and remainder rounded toward minus infinity (b > 0).
constexpr Count floor_div(Count a, Count b) { return a / b - (a % b < 0 ? 1 : 0); }
constexpr Count floor_mod(Count a, Count b) { return a - b * floor_div(a, b); }

constexpr Count weekday_of(Count z) { return floor_mod(z + 1, 7); }  // day 0 was a Monday

constexpr bool leap(Count y) { return floor_mod(7 * y + 1, kCycleYears) < 7; }  // [0, 18] < 7

// Months before year y: 235 for each whole cycle and 12 or 13 for each
// year of the cycle before it, which is floor((235 y - 234) / 19) counted
// from year 1 (y = 1 gives 0, y = 4 gives 12 + 12 + 13 = 37).
constexpr Count months_before(Count y) { return floor_div(kCycleMonths * y - (kCycleMonths - 1), kCycleYears); }

struct MoladCount {
    Count day;    // day number
    Count parts;  // [0, 25919] since 6 pm of the evening before
};

constexpr MoladCount molad_after(Count months) {
    // Whole days and the parts beyond them are summed apart, so that the
    // product stays inside 64 bits for every year of the limit.
    const Count parts = kEpochMoladParts + months * kMonthExtraParts;
    return {kEpochDay + months * kMonthDays + floor_div(parts, kPartsPerDay), floor_mod(parts, kPartsPerDay)};
}

Count new_year_day(Count y) {
    const MoladCount molad = molad_after(months_before(y));
    const Count weekday = weekday_of(molad.day);
    Count day = molad.day;
    if (molad.parts >= kNoon) {
        day = day + 1;
    } else if (weekday == kTuesday && molad.parts >= kCommonYearTuesdayLimit && !leap(y)) {
        day = day + 1;  // Wednesday, moved on once more below: Thursday
    } else if (weekday == kMonday && molad.parts >= kAfterLeapYearMondayLimit && leap(y - 1)) {
        day = day + 1;  // Tuesday
    }
    const Count new_weekday = weekday_of(day);
    if (new_weekday == kSunday || new_weekday == kWednesday || new_weekday == kFriday) day = day + 1;
    return day;
}

Count year_length(Count y) { return new_year_day(y + 1) - new_year_day(y); }  // 353..355, 383..385

HebrewYearKind kind_of(Count length) {
    const Count beyond_deficient = length - (length > 370 ? 383 : 353);  // [0, 2]
    if (beyond_deficient == 0) return HebrewYearKind::deficient;
    if (beyond_deficient == 1) return HebrewYearKind::regular;
    return HebrewYearKind::complete;
}

// Days of month m (1 Nisan .. 13 Adar II) of year y; 0 for no such month.
// The months alternate 30 and 29 days from Nisan, except Heshvan and Kislev,
// which follow the kind of year, and the Adar a leap year adds.
Count month_length(Count y, Count m) {
    switch (m) {
        case 8: return kind_of(year_length(y)) == HebrewYearKind::complete ? 30 : 29;   // Heshvan
        case 9: return kind_of(year_length(y)) == HebrewYearKind::deficient ? 29 : 30;  // Kislev
        case 12: return leap(y) ? 30 : 29;                                              // Adar I or Adar
        case 13: return leap(y) ? 29 : 0;                                               // Adar II
        default: return m >= 1 && m <= 11 ? (m % 2 == 1 ? 30 : 29) : 0;                 // Nisan 30, Iyyar 29, ...
    }
}

// The months of year y in the order they come, from Tishri.
struct YearMonths {
    Count months[13];
    int count;
};
YearMonths months_in_order(Count y) {
    if (leap(y)) return {{7, 8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6}, 13};
    return {{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 0}, 12};
}

Molad molad_record(const MoladCount& molad) {
    Molad record;
    record.day_number = static_cast<double>(molad.day);
    record.weekday = static_cast<double>(weekday_of(molad.day));
    record.hours = static_cast<double>(molad.parts / kPartsPerHour);  // [0, 23]
    record.parts = static_cast<double>(molad.parts % kPartsPerHour);  // [0, 1079]
    return record;
}

Molad no_molad() { return {kNotANumber, kNotANumber, kNotANumber, kNotANumber}; }

Count whole(double value) { return static_cast<Count>(value); }  // callers check the range first

}  // namespace

bool hebrew_year_in_range(double year) {
    return std::isfinite(year) && year == std::floor(year) && std::fabs(year) <= kHebrewYearLimit;
}

bool is_hebrew_leap_year(double year) { return hebrew_year_in_range(year) && leap(whole(year)); }

double months_in_hebrew_year(double year) {
    if (!hebrew_year_in_range(year)) return kNotANumber;
    return leap(whole(year)) ? 13 : 12;
}

double months_before_hebrew_year(double year) {
    if (!hebrew_year_in_range(year)) return kNotANumber;
    return static_cast<double>(months_before(whole(year)));
}

Molad molad_of_month(double months) {
    // Beyond the months of the limit the day numbers would no longer be exact.
    if (!std::isfinite(months) || months != std::floor(months) || std::fabs(months) > 13 * kHebrewYearLimit)
        return no_molad();
    return molad_record(molad_after(whole(months)));
}

Molad molad_of_tishri(double year) {
    if (!hebrew_year_in_range(year)) return no_molad();
    return molad_record(molad_after(months_before(whole(year))));
}

Molad molad_of_nisan(double year) {
    if (!hebrew_year_in_range(year)) return no_molad();
    const Count y = whole(year);
    const Count months_from_tishri = leap(y) ? 7 : 6;  // Tishri .. Adar [, Adar II]
    return molad_record(molad_after(months_before(y) + months_from_tishri));
}

double rosh_hashanah_day(double year) {
    if (!hebrew_year_in_range(year)) return kNotANumber;
    return static_cast<double>(new_year_day(whole(year)));
}

double hebrew_year_length(double year) {
    if (!hebrew_year_in_range(year)) return kNotANumber;
    return static_cast<double>(year_length(whole(year)));
}

HebrewYearKind hebrew_year_kind(double year) {
    if (!hebrew_year_in_range(year)) return HebrewYearKind::regular;
    return kind_of(year_length(whole(year)));
}

std::string_view hebrew_year_kind_word(HebrewYearKind kind) {
    switch (kind) {
        case HebrewYearKind::deficient: return "deficient";
        case HebrewYearKind::regular: return "regular";
        case HebrewYearKind::complete: return "complete";
    }
    return {};
}

double hebrew_month_length(double year, double month) {
    if (!hebrew_year_in_range(year) || !(month >= 1 && month <= 13) || month != std::floor(month)) return 0;
    return static_cast<double>(month_length(whole(year), whole(month)));
}

std::string_view hebrew_month_name(double year, double month) {
    static constexpr std::string_view kNames[] = {
        "Nisan", "Iyyar", "Sivan", "Tammuz", "Av", "Elul", "Tishri",
        "Heshvan", "Kislev", "Tevet", "Shevat", "Adar", "Adar II",
    };
    if (!(month >= 1 && month <= 13) || month != std::floor(month)) return {};
    if (month == kAdar && is_hebrew_leap_year(year)) return "Adar I";
    return kNames[whole(month) - 1];
}

double day_number_from_hebrew(const HebrewDate& date) {
    if (!hebrew_year_in_range(date.year) || hebrew_month_length(date.year, date.month) == 0 ||
        !(date.day >= 1 && date.day <= hebrew_month_length(date.year, date.month)) || date.day != std::floor(date.day))
        return kNotANumber;
    const Count y = whole(date.year);
    const Count m = whole(date.month);
    Count day = new_year_day(y);
    const YearMonths order = months_in_order(y);
    for (int i = 0; i < order.count && order.months[i] != m; ++i) day = day + month_length(y, order.months[i]);
    return static_cast<double>(day + whole(date.day) - 1);
}

HebrewDate hebrew_from_day_number(double z) {
    if (!std::isfinite(z) || z != std::floor(z) || std::fabs(z) > kDayNumberLimit)
        return {kNotANumber, kNotANumber, kNotANumber};
    const Count day = whole(z);
    // The mean year puts the guess within a year of the truth; the two
    // loops step at most once or twice.
    Count y = whole(std::floor(static_cast<double>(day - kEpochDay) / kMeanYearDays)) + 1;
    while (new_year_day(y) > day) y = y - 1;
    while (new_year_day(y + 1) <= day) y = y + 1;
    if (!hebrew_year_in_range(static_cast<double>(y))) return {kNotANumber, kNotANumber, kNotANumber};

    Count first = new_year_day(y);
    const YearMonths order = months_in_order(y);
    for (int i = 0; i < order.count; ++i) {
        const Count length = month_length(y, order.months[i]);
        if (day < first + length)
            return {static_cast<double>(day - first + 1), static_cast<double>(order.months[i]), static_cast<double>(y)};
        first = first + length;
    }
    return {kNotANumber, kNotANumber, kNotANumber};  // not reached: the months fill the year
}

double hebrew_weekday(double z) {
    if (!std::isfinite(z) || z != std::floor(z) || std::fabs(z) > kDayNumberLimit) return kNotANumber;
    return static_cast<double>(weekday_of(whole(z)));
}

HebrewYear describe_hebrew_year(double year) {
    HebrewYear described;
    described.year = year;
    if (!hebrew_year_in_range(year)) {
        described.length = described.first_day = kNotANumber;
        described.molad_tishri = described.molad_nisan = no_molad();
        return described;
    }
    described.leap = is_hebrew_leap_year(year);
    described.length = hebrew_year_length(year);
    described.kind = hebrew_year_kind(year);
    described.first_day = rosh_hashanah_day(year);
    described.molad_tishri = molad_of_tishri(year);
    described.molad_nisan = molad_of_nisan(year);
    return described;
}

std::string_view fixed_feast_name(FixedFeast feast) {
    switch (feast) {
        case FixedFeast::passover: return "Passover (14 Nisan)";
        case FixedFeast::pesach: return "Pesach";
        case FixedFeast::pesach_vii: return "Pesach VII";
        case FixedFeast::shavuot: return "Shavuot";
        case FixedFeast::rosh_hashanah: return "Rosh Hashanah";
        case FixedFeast::yom_kippur: return "Yom Kippur";
        case FixedFeast::sukkot: return "Sukkot";
        case FixedFeast::shemini_atzeret: return "Shemini Atzeret";
    }
    return {};
}

FixedCalendarYear fixed_calendar_year(double civil_year) {
    FixedCalendarYear result;
    result.civil_year = civil_year;
    const double spring = civil_year + kHebrewYearOfCivilSpring;
    const double autumn = spring + 1;
    if (!hebrew_year_in_range(civil_year) || !hebrew_year_in_range(spring) || !hebrew_year_in_range(autumn))
        return result;
    result.found = true;
    result.spring_year = describe_hebrew_year(spring);
    result.autumn_year = describe_hebrew_year(autumn);

    // Each feast: the first day (month and day) and how many days it lasts.
    struct FeastRule {
        FixedFeast feast;
        double month;
        double day;
        double days;
    };
    static constexpr FeastRule kRules[kFixedFeastCount] = {
        {FixedFeast::passover, kNisan, 14, 1},       {FixedFeast::pesach, kNisan, 15, 1},
        {FixedFeast::pesach_vii, kNisan, 21, 1},     {FixedFeast::shavuot, kSivan, 6, 1},
        {FixedFeast::rosh_hashanah, kTishri, 1, 1},  {FixedFeast::yom_kippur, kTishri, 10, 1},
        {FixedFeast::sukkot, kTishri, 15, 7},        {FixedFeast::shemini_atzeret, kTishri, 22, 1},
    };
    for (std::size_t i = 0; i < kFixedFeastCount; ++i) {
        const FeastRule& rule = kRules[i];
        const double year = rule.month == kTishri ? autumn : spring;
        FixedFeastDay& day = result.feasts[i];
        day.feast = rule.feast;
        day.hebrew_date = {rule.day, rule.month, year};
        day.first_day = day_number_from_hebrew(day.hebrew_date);
        day.last_day = day.first_day + rule.days - 1;
        day.weekday = hebrew_weekday(day.first_day);
    }
    return result;
}

}  // namespace vorella
