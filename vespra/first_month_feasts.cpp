#include "first_month_feasts.h"

#include "date_texts.h"
#include "report.h"

namespace vorella {

namespace {

constexpr double kPassoverOffset = 13;             // Abib 14 after Abib 1
constexpr double kUnleavenedBreadOffset = 1;       // Abib 15 after Abib 14
constexpr double kUnleavenedBreadLastOffset = 6;   // Abib 21 after Abib 15
constexpr double kPentecostOffset = 49;            // seven weeks after the Wave Offering

constexpr double kSunday = 0;
constexpr double kSabbath = 6;

// The ambiguity flag of the evening that began the month: 1 "Prob. Not
// Vis" (the month may begin a day earlier), 2 "Prob. Visible" (a day later).
constexpr double kPossiblyEarlier = 1;
constexpr double kPossiblyLater = 2;

std::string_view ambiguity_line(double ambiguity) {
    if (ambiguity == kPossiblyEarlier)
        return "Abib 1, Passover and Feast of Unleavened Bread are possibly one day earlier.";
    if (ambiguity == kPossiblyLater)
        return "Abib 1, Passover and Feast of Unleavened Bread are possibly one day later.";
    return {};
}

// A Sunday line: the label and the date without weekday word. The slashed
// printer copy is built from the texts the screen line stored.
void print_sunday_line(Console& console, std::string_view label, double day, SundayForm sunday_form) {
    if (sunday_form == SundayForm::plain || !console.printing) {
        print_feast_line(console, label, day, false);
        return;
    }
    put_text(console, Target::screen, label);
    print_date(console, day);
    const StoredDate& stored = console.stored_date;
    put_text(console, Target::printer, label);
    put_text(console, Target::printer, stored.day_text + "/" + stored.month_text + "/" + stored.year_text, true);
}

}  // namespace

void print_feast_line(Console& console, std::string_view label, double day, bool with_weekday) {
    put_text(console, Target::screen, label);
    if (with_weekday) {
        print_weekday_and_date(console, day);
    } else {
        print_date(console, day);
    }
    if (!console.printing) return;
    put_text(console, Target::printer, label);
    if (with_weekday) {
        print_weekday_and_date_to_printer(console);
    } else {
        print_date_to_printer(console);
    }
}

std::string_view week_note(double abib21_weekday, double ambiguity) {
    if (abib21_weekday == kSabbath && ambiguity == kPossiblyLater)
        return "If Abib 1 is later then Wave Offering and Pentecost are one week later.";
    if (abib21_weekday == kSunday && ambiguity == kPossiblyEarlier)
        return "If Abib 1 is earlier then Wave Offering and Pentecost are one week earlier.";
    return {};
}

void print_first_month_feasts(Console& console, const YearStart& start, SundayForm sunday_form) {
    if (const std::string_view line = ambiguity_line(start.ambiguity); !line.empty()) report_text(console, line, true);

    const double abib1 = start.abib1_jd;
    const double passover = abib1 + kPassoverOffset;
    const double unleavened_bread_first = passover + kUnleavenedBreadOffset;
    const double unleavened_bread_last = unleavened_bread_first + kUnleavenedBreadLastOffset;
    print_feast_line(console, "Abib 1 is", abib1, true);
    print_feast_line(console, "Passover is", passover, true);
    print_feast_line(console, "The Feast of Unleavened Bread runs from", unleavened_bread_first, true);
    print_feast_line(console, "to", unleavened_bread_last, true);
    const double abib21_weekday = console.stored_date.weekday;

    // The Sunday on or before Abib 21, always one of the seven feast days.
    const double wave_offering = unleavened_bread_last + (7 - abib21_weekday) - 7;
    const double pentecost = wave_offering + kPentecostOffset;
    print_sunday_line(console, kWaveOfferingLabel, wave_offering, sunday_form);
    print_sunday_line(console, kPentecostLabel, pentecost, sunday_form);

    if (const std::string_view note = week_note(abib21_weekday, start.ambiguity); !note.empty())
        report_text(console, note, true);
}

}  // namespace vorella
