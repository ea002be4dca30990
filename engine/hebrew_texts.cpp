/*
 * Joins short texts into the phrases and sentences about a fixed-calendar date and its distance
 * from a day of the crescent calendar.
 */
#include "hebrew_texts.h"

#include "date_texts.h"
#include "numbers.h"

namespace vorella {

std::string hebrew_date_text(const HebrewDate& date, bool with_year) {
    std::string text = bare_number_text(date.day) + " " + std::string(hebrew_month_name(date.year, date.month));
    if (with_year) text.append(" ").append(signed_year_text(date.year));
    return text;
}

std::string weekday_and_civil_date_text(double z) {
    return std::string(weekday_word(hebrew_weekday(z))) + civil_date_text(z);
}

std::string signed_days_text(double days) {
    // A negative count brings its own minus from number_text, so a sign is added only to a
    // positive one.
    if (days < 0) return number_text(days);
    if (days == 0) return "0";
    std::string text = "+";
    text += bare_number_text(days);
    return text;
}

std::string fixed_date_sentence(const HebrewDate& date) {
    return "It is " + hebrew_date_text(date, true) + " in the fixed calendar.";
}

std::string comparison_sentence(std::string_view crescent_name, double crescent_day, double difference) {
    // No blank follows "is", because the weekday text begins with its own.
    std::string sentence = "The crescent calendar's " + std::string(crescent_name) + " is" +
                           weekday_and_civil_date_text(crescent_day) + ", ";
    // Size and direction are written apart: -1 becomes "1 day earlier." and 2 becomes "2 days
    // later."
    const double days = difference < 0 ? -difference : difference;
    if (days == 0) return sentence + "the same day.";
    sentence += bare_number_text(days) + (days == 1 ? " day " : " days ");
    return sentence + (difference > 0 ? "later." : "earlier.");
}

}  // namespace vorella
