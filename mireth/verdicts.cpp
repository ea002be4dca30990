// The verdict tables of the two searches: for each ambiguity of the month
// start, the first text of the year's line and the weekdays that single
// the year out, each with its screen and printer remark.
#include "search.h"

namespace vorella {

namespace {

// A weekday that selects the year, with the remarks it brings.
struct SelectingWeekday {
    double weekday = -1;              // -1: no weekday
    std::string_view screen_remark;   // empty: no screen line
    std::string_view printer_remark;
};

struct VerdictRow {
    std::string_view first_text;
    SelectingWeekday selecting[2];
};

// Rows for a month that may begin a day later ("Prob. Visible"), one
// certain ("Visible") and one that may begin a day earlier ("Prob. Not Vis").
struct VerdictTable {
    VerdictRow one_day_later;
    VerdictRow certain;
    VerdictRow one_day_earlier;
};

constexpr std::string_view kCreationLaterSabbath = "If Abib 1 is day later then the seventh day is the Sabbath.";
constexpr std::string_view kCreationLaterNotSabbath =
    "If Abib 1 is day later then the seventh day is not the Sabbath.";
constexpr std::string_view kCreationEarlierSabbath = "If Abib 1 is day earlier then the seventh day is the Sabbath.";
constexpr std::string_view kCreationEarlierNotSabbath =
    "If Abib 1 is day earlier then the seventh day is not the Sabbath.";

// Abib 1 on a Sunday makes the seventh day the Sabbath; a Sabbath (or
// Monday) Abib 1 that may be a day later (earlier) could be that Sunday.
constexpr VerdictTable kCreationTable = {
    {"Abib 1 is (though possibly one day later)",
     {{6, kCreationLaterSabbath, kCreationLaterSabbath}, {0, kCreationLaterNotSabbath, kCreationLaterNotSabbath}}},
    {"Abib 1 is", {{0, "", "The seventh day is the Sabbath."}, {}}},
    {"Abib 1 is (though possibly one day earlier)",
     {{1, kCreationEarlierSabbath, kCreationEarlierSabbath},
      {0, kCreationEarlierNotSabbath, kCreationEarlierNotSabbath}}},
};

constexpr std::string_view kJordanLater = "If Passover is day later then the Wave Offering is the next day.";
constexpr std::string_view kJordanNotLater = "If Passover is not day later then the Wave Offering is the next day.";
constexpr std::string_view kJordanEarlier = "If Passover is day earlier then the Wave Offering is the next day.";
constexpr std::string_view kJordanNotEarlier =
    "If Passover is not day earlier then the Wave Offering is the next day.";
constexpr std::string_view kJordanNextDay = "The Wave Offering is the next day.";

// A Sabbath Passover puts the Wave Offering on the next day; a Friday (or
// Sunday) Passover that may be a day later (earlier) could be that Sabbath.
constexpr VerdictTable kJordanTable = {
    {"Passover is (though possibly one day later)",
     {{5, kJordanLater, kJordanLater}, {6, kJordanNotLater, kJordanNotLater}}},
    {"Passover is", {{6, kJordanNextDay, kJordanNextDay}, {}}},
    {"Passover is (though possibly one day earlier)",
     {{0, kJordanEarlier, kJordanEarlier}, {6, kJordanNotEarlier, kJordanNotEarlier}}},
};

const VerdictRow& row_for(const VerdictTable& table, Ambiguity ambiguity) {
    switch (ambiguity) {
        case Ambiguity::possibly_later: return table.one_day_later;
        case Ambiguity::certain: return table.certain;
        case Ambiguity::possibly_earlier: break;
    }
    return table.one_day_earlier;
}

YearVerdict verdict_from(const VerdictTable& table, Ambiguity ambiguity, double weekday) {
    const VerdictRow& row = row_for(table, ambiguity);
    YearVerdict verdict;
    verdict.first_text = row.first_text;
    for (const SelectingWeekday& selecting : row.selecting) {
        if (selecting.weekday != weekday) continue;
        verdict.screen_remark = selecting.screen_remark;
        verdict.selected = true;
        verdict.printer_remark = selecting.printer_remark;
    }
    return verdict;
}

}  // namespace

YearVerdict creation_verdict(Ambiguity ambiguity, double weekday) {
    return verdict_from(kCreationTable, ambiguity, weekday);
}

YearVerdict jordan_verdict(Ambiguity ambiguity, double weekday) { return verdict_from(kJordanTable, ambiguity, weekday); }

}  // namespace vorella
