// OSKEL's titles, introduction, prompts and messages.
#pragma once

#include <string_view>

namespace vorella::oskel_texts {

// The banner page has its own title and version columns (33 and 57), apart from those of the title
// line (37 and 67). The version has eight letters, so from column 67 it stays short of the 80th.
inline constexpr std::string_view kTitle = "OSKEL";
inline constexpr int kBannerTitleColumn = 33;
inline constexpr int kBannerVersionColumn = 57;
inline constexpr std::string_view kBannerVersion = "Ver. 1.0";
inline constexpr int kTitleColumn = 37;
inline constexpr int kVersionColumn = 67;
inline constexpr std::string_view kScreenVersion = "ver. 1.0";
// Paper takes this form without the full stop, one letter shorter than the screen's.
inline constexpr std::string_view kPrinterVersion = "ver 1.0";
// A printed page begins with its title line and an empty line.
inline constexpr double kPageTitleLines = 2;

// On the screen and on paper alike.
inline constexpr std::string_view kIntroduction[] = {
    "   This program turns a radiocarbon age into calendar years. The age is",
    "counted in radiocarbon years before 1950 (BP) from the carbon-14 left in the",
    "sample; the air did not always hold the same share of it, so the age is set",
    "against the record of the air year by year: the calibration curve IntCal20",
    "of the Northern Hemisphere (Reimer et al. 2020, Radiocarbon 62, 725-757).",
    "   Enter the age and its error (one standard deviation) as the laboratory",
    "gives them: 2450 and 25 for 2450 +/- 25 BP. The program gives the ranges of",
    "years that hold 68.27 % and 95.45 % of the probability, each with its share,",
    "the median and the most probable year (the mode), in BCE and CE, in calendar",
    "years before 1950 (cal BP) and in Years After Creation (2026 CE is Year",
    "6030), and a picture of the probability over the years.",
    "   Several ages of one sample or one event are entered one after another.",
    "When they agree (a chi-squared test at 5 %) their weighted mean is",
    "calibrated, and when they do not, each age on its own.",
    "   The curve ends in 1950 CE, before the carbon of the bomb tests, and",
    "reaches back to 53051 BCE: an age beyond it, or whose range runs past one of",
    "its ends, is said to be so. Answer C to read another curve of the same form",
    "from a file, such as SHCal20 for the Southern Hemisphere or Marine20.",
};

// The text is 77 characters long with its two closing blanks, so a one-letter reply still fits on
// an 80-column line.
inline constexpr std::string_view kPrintingPrompt =
    "For a printed copy of run enter P (return). For screen only enter (return).  ";
inline constexpr std::string_view kIntroductionPrompt = "Do you want the Introduction printed (Y/N)? ";

// The letters offered here are named again in kAgeReplyError; a change to one belongs in both. X
// leaves the program here, while at the error and further-age prompts it only goes back.
inline constexpr std::string_view kAgePrompt = "Enter Radiocarbon Age BP (or C for another curve, or X to exit): ";
inline constexpr std::string_view kErrorPrompt = "Enter its Error in years (one sigma, or X to go back): ";
inline constexpr std::string_view kSamplePrompt = "Enter Sample Name (or <return> for none): ";
// An empty reply ends the list of ages, so it is an answer here and not a mistake;
// kFurtherAgeReplyError repeats it for that reason.
inline constexpr std::string_view kFurtherAgePrompt =
    "Enter another Age of the sample (<return> to calibrate, X to go back): ";
inline constexpr std::string_view kCurvePrompt = "Enter Curve File (or <return> for IntCal20): ";

inline constexpr std::string_view kAgeReplyError = "Please enter an age in years BP, C or X.";
inline constexpr std::string_view kErrorReplyError = "Please enter a number, or X to go back.";
inline constexpr std::string_view kFurtherAgeReplyError =
    "Please enter an age in years BP, <return> to calibrate or X to go back.";
// The limits are written out as words and must follow kAgeLimit and kErrorLimit in calibration.h.
// Both ends are allowed, and a negative age means carbon younger than 1950.
inline constexpr std::string_view kAgeRangeError = "The age must lie from -100000 to 100000 years BP.";
// Zero is refused, as error_in_range asks for more than 0, while 100000 itself is taken.
inline constexpr std::string_view kErrorRangeError = "The error must be more than 0 and at most 100000 years.";
// calibrate reads the curve's first and last points without a test, so a curve must be there
// before it is called.
inline constexpr std::string_view kNoCurveLine = "There is no curve to calibrate on: enter C and a curve file.";
// This and the next two end in a blank because the rest of the line is joined straight on.
inline constexpr std::string_view kCurveInUse = "Curve in use: ";
inline constexpr std::string_view kCurveRefused = "Curve refused: ";
inline constexpr std::string_view kCurveKept = "The curve in use stays: ";

}  // namespace vorella::oskel_texts
