/*
 * Turns astronomical years, which have a year 0, into the numbering of history, which has none,
 * and picks round years for a scale. round_years takes its step from round_step.
 */
#include "year_texts.h"

#include "day_numbers.h"

namespace vorella::radiocarbon {

std::string calendar_year_text(int year) {
    if (year >= 1) return std::to_string(year) + " CE";
    return std::to_string(1 - year) + " BCE";
}

int year_after_creation(int year) { return year + static_cast<int>(kCreationYearOffset); }

int round_step(double span, int most_steps) {
    for (int power = 1;; power *= 10) {
        for (const int m : {1, 2, 5})
            if (span / (m * power) <= most_steps) return m * power;
    }
}

std::vector<int> round_years(int from, int to, int most_steps) {
    const auto history = [](int year) { return year >= 1 ? year : year - 1; };
    // For -999 to 500 in at most 4 steps, 200 needs 7.5, so the step is 500; -1000, -500 and 500
    // come back as -999, -499 and 500.
    const int step = round_step(to - from + 1, most_steps);
    const int first = history(from);
    const int last = history(to);
    std::vector<int> years;
    // The first multiple of the step at or after `first` (division rounds toward zero).
    for (int v = (first / step) * step; v <= last; v += step) {
        if (v < first || v == 0) continue;
        years.push_back(v >= 1 ? v : v + 1);
    }
    return years;
}

}  // namespace vorella::radiocarbon
