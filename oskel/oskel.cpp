#include "oskel.h"

#include <optional>
#include <string>
#include <vector>

#include "calibration_report.h"
#include "numbers.h"
#include "oskel_texts.h"
#include "paged_report.h"
#include "report.h"
#include "shown_text.h"

namespace vorella {

namespace {

namespace texts = oskel_texts;
using radiocarbon::Curve;
using radiocarbon::CurveReading;
using radiocarbon::RadiocarbonAge;

// The introduction and the printing question, whose answer holds for the
// whole run.
void show_introduction(Console& console, PrintRun& run) {
    clear_screen(console);
    put_title_line(console, Target::screen, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kScreenVersion);
    end_line(console, Target::screen);
    show_lines(console, texts::kIntroduction);
    end_line(console, Target::screen);
    if (!ask_printing_question(console, run, texts::kPrintingPrompt)) return;
    put_title_line(console, Target::printer, texts::kTitleColumn, texts::kTitle, texts::kVersionColumn,
                   texts::kPrinterVersion);
    end_line(console, Target::printer);
    run.printer_line_count = texts::kPageTitleLines;
    const std::string reply = ask_introduction_question(console, texts::kIntroductionPrompt);
    if (is_letter_reply(reply, 'Y')) {
        print_lines(console, texts::kIntroduction);
        print_lines(console, kMakerContactLines);
        end_line(console, Target::printer);
        run.printer_line_count +=
            static_cast<double>(std::size(texts::kIntroduction) + std::size(kMakerContactLines)) + 1;
    }
    flush_output(console);
}

// "   9501 rows, from 55000 to 0 cal BP."
std::string curve_extent(const Curve& curve) {
    return "   " + std::to_string(curve.points.size()) + " rows, from " +
           radiocarbon::years_text(curve.points.back().cal_bp) + " to " +
           radiocarbon::years_text(curve.points.front().cal_bp) + " cal BP.";
}

// The curve read, or the reason it is refused, on the screen.
std::optional<Curve> curve_of(Console& console, CurveReading reading) {
    if (!reading.curve) {
        put_text(console, Target::screen,
                 std::string(texts::kCurveRefused) + radiocarbon::problem_text(reading.problem), true);
        return std::nullopt;
    }
    put_text(console, Target::screen, std::string(texts::kCurveInUse) + reading.curve->name, true);
    put_text(console, Target::screen, curve_extent(*reading.curve), true);
    return std::move(reading.curve);
}

// C at the age prompt: a curve file, or the installed curve for an empty
// reply. A curve that is refused leaves the one in use.
void choose_curve(Console& console, std::optional<Curve>& curve) {
    const std::string reply = ask_text(console, texts::kCurvePrompt);
    std::optional<Curve> chosen = curve_of(
        console, reply.empty() ? radiocarbon::read_installed_curve()
                                : radiocarbon::read_curve_file(reply, with_controls_escaped(reply)));
    if (chosen) {
        curve = std::move(chosen);
    } else if (curve) {
        put_text(console, Target::screen, std::string(texts::kCurveKept) + curve->name, true);
    }
}

// The age of a reply that is a number, or nothing; an age out of range
// writes its message.
std::optional<double> age_of(Console& console, const std::string& reply) {
    const std::optional<double> age = whole_number_value(reply);
    if (!age) return std::nullopt;
    if (!radiocarbon::age_in_range(*age)) {
        put_text(console, Target::screen, texts::kAgeRangeError, true);
        return std::nullopt;
    }
    return *age + 0;  // "-0" is 0
}

// The error of an age, or nothing for X: the sample is then left
// uncalibrated.
std::optional<double> ask_error(Console& console) {
    for (;;) {
        const std::string reply = ask_text(console, texts::kErrorPrompt);
        if (is_letter_reply(reply, 'X')) return std::nullopt;
        const std::optional<double> error = whole_number_value(reply);
        if (!error) {
            put_text(console, Target::screen, texts::kErrorReplyError, true);
        } else if (radiocarbon::error_in_range(*error)) {
            return *error;
        } else {
            put_text(console, Target::screen, texts::kErrorRangeError, true);
        }
    }
}

// Further ages of the same sample, each with its error, until an empty
// reply; false when X leaves the sample uncalibrated.
bool ask_further_ages(Console& console, std::vector<RadiocarbonAge>& ages) {
    for (;;) {
        const std::string reply = ask_text(console, texts::kFurtherAgePrompt);
        if (reply.empty()) return true;
        if (is_letter_reply(reply, 'X')) return false;
        const std::optional<double> age = age_of(console, reply);
        if (!age) {
            if (!whole_number_value(reply)) put_text(console, Target::screen, texts::kFurtherAgeReplyError, true);
            continue;
        }
        const std::optional<double> error = ask_error(console);
        if (!error) return false;
        ages.push_back({*age, *error});
    }
}

// The age of the main prompt, its error, the sample's name and its
// further ages, then the report; X at the error or at a further age goes
// back to the age prompt with nothing calibrated.
void calibrate_and_report(Console& console, PrintRun& run, const Curve& curve, double age) {
    const std::optional<double> error = ask_error(console);
    if (!error) return;
    std::vector<RadiocarbonAge> ages = {{age, *error}};
    const std::string sample = ask_text(console, texts::kSamplePrompt);
    if (!ask_further_ages(console, ages)) return;
    const radiocarbon::SampleCalibration calibration = radiocarbon::calibrate_sample(curve, ages, true, sample);
    report_blocks(console, run, radiocarbon::calibration_report(calibration), texts::kTitleColumn, texts::kTitle);
}

}  // namespace

int run_oskel(Console& console) {
    show_banner_page(console, texts::kBannerTitleColumn, texts::kTitle, texts::kBannerVersionColumn,
                     texts::kBannerVersion);
    PrintRun run;
    show_introduction(console, run);
    std::optional<Curve> curve = curve_of(console, radiocarbon::read_installed_curve());
    for (;;) {
        const std::string reply = ask_text(console, texts::kAgePrompt);
        if (is_letter_reply(reply, 'X')) return return_to_menu(console) ? 0 : 1;
        if (is_letter_reply(reply, 'C')) {
            choose_curve(console, curve);
            continue;
        }
        if (reply.empty()) continue;
        const std::optional<double> age = age_of(console, reply);
        if (!age) {
            if (!whole_number_value(reply)) put_text(console, Target::screen, texts::kAgeReplyError, true);
            continue;
        }
        if (!curve) {
            put_text(console, Target::screen, texts::kNoCurveLine, true);
            continue;
        }
        calibrate_and_report(console, run, *curve, *age);
    }
}

}  // namespace vorella
