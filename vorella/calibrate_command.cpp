// vorella calibrate AGE ERROR [AGE ERROR ...] [--combine] [--curve FILE]
// [--sample NAME]: radiocarbon ages calibrated on IntCal20 (or the curve
// file), as OSKEL gives them; in text, CSV, JSON or SVG.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "calibration_report.h"
#include "calibration_svg.h"
#include "command.h"
#include "file_output.h"
#include "json_stream.h"
#include "shown_text.h"

namespace vorella {

namespace {

using namespace radiocarbon;

// Takes the text only if all of it is one finite number. "25" passes; "25y", " 25", "+25" and the
// empty text are refused, as std::from_chars skips no blanks and takes no plus sign.
double number_argument(const std::string& text, const std::string& what) {
    double value = 0;
    const char* end = text.data() + text.size();
    // std::from_chars ignores the locale, so the decimal sign is a point everywhere. It also reads
    // "inf" and "nan" as values, which is why the test below asks for a finite one.
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || ptr != end || !std::isfinite(value))
        throw UsageError{what + " '" + text + "' is not a number"};
    return value + 0;  // "-0" is 0
}

// The arguments with an age and its error written as one ("3000±30",
// "3000+-30", "3000+/-30", or the sign alone between them) parted into the
// two, as they are written on a laboratory's report.
std::vector<std::string> age_and_error_words(const std::vector<std::string>& arguments) {
    // Tried in this order, and the first sign found parts the argument once. With "3000+-30+-5"
    // the second word is "30+-5", which number_argument then refuses. The sizes are counted in
    // bytes, so the first sign may be longer than one.
    static constexpr std::string_view kPlusMinus[] = {"\u00b1", "+/-", "+-"};
    std::vector<std::string> words;
    for (const std::string& argument : arguments) {
        std::size_t at = std::string::npos, length = 0;
        for (const std::string_view sign : kPlusMinus) {
            at = argument.find(sign);
            length = sign.size();
            if (at != std::string::npos) break;
        }
        // An argument without a sign is passed on as it stands, so "2450" "25" remain two words.
        if (at == std::string::npos) {
            words.push_back(argument);
            continue;
        }
        // Empty sides are dropped, which lets the sign stand anywhere between the numbers.
        // "3000±30" gives two words, and so do "3000±" "30" and the three arguments "3000" "±"
        // "30", where the sign alone adds nothing.
        if (at > 0) words.push_back(argument.substr(0, at));
        if (at + length < argument.size()) words.push_back(argument.substr(at + length));
    }
    return words;
}

// Reads the words in pairs, age then error, and keeps their order. The pairing is by position
// only, so the signs themselves are not remembered.
std::vector<RadiocarbonAge> ages_of(const std::vector<std::string>& arguments) {
    const std::vector<std::string> positionals = age_and_error_words(arguments);
    // Tested after the parting, so that a lone sign, which leaves no words, counts as missing too.
    if (positionals.empty()) throw UsageError{"AGE and ERROR are missing"};
    // An even count makes the access to i + 1 below valid. With 2450 25 2470 there are three
    // words, and the message names 2470 as the age left alone.
    if (positionals.size() % 2 != 0) throw UsageError{"AGE " + positionals.back() + " has no ERROR after it"};
    std::vector<RadiocarbonAge> ages;
    for (std::size_t i = 0; i < positionals.size(); i += 2) {
        const double age = number_argument(positionals[i], "AGE");
        const double error = number_argument(positionals[i + 1], "ERROR");
        // The message repeats the argument as typed, not the parsed number. Both words of a pair
        // have been read as numbers by now, so a word that is no number is reported before a
        // range.
        if (!age_in_range(age)) throw UsageError{"AGE " + positionals[i] + " is not from -100000 to 100000 years BP"};
        if (!error_in_range(error))
            throw UsageError{"ERROR " + positionals[i + 1] + " is not above 0 and at most 100000 years"};
        ages.push_back({age, error});
    }
    return ages;
}

// An option's value; empty when it was not given.
std::string option(const CommandLine& line, const std::string& name) {
    const auto found = line.options.find(name);
    return found == line.options.end() ? std::string() : found->second;
}

// Gives the curve named by --curve, or the installed one when the option is absent or empty. A
// refused curve ends the command here; the installed curve is not taken in its stead.
Curve curve_of(const CommandLine& line) {
    const std::string file = option(line, "curve");
    // The path is the curve's name in every format, its controls escaped
    // as in every text from outside.
    CurveReading reading = file.empty() ? read_installed_curve() : read_curve_file(file, with_controls_escaped(file));
    if (!reading.curve)
        throw NoAnswer{"curve " + (file.empty() ? std::string(kInstalledCurveFile) : file) +
                       " refused: " + problem_text(reading.problem)};
    // The curve is a part of the local reading, which a plain return would copy; std::move hands
    // its data over instead.
    return std::move(*reading.curve);
}

// These words are output that other programs read, in the json and csv "fit" field, and the
// command's details list them. A new enumerator needs a case here and a word there.
std::string_view fit_key(CurveFit fit) {
    switch (fit) {
        case CurveFit::within: return "within";
        case CurveFit::past_younger_end: return "past_younger_end";
        case CurveFit::past_older_end: return "past_older_end";
        case CurveFit::past_both_ends: return "past_both_ends";
        case CurveFit::younger_than_curve: return "younger_than_curve";
        case CurveFit::older_than_curve: return "older_than_curve";
    }
    // Reached only by a value that is none of the enumerators; it is here so that every path
    // returns a word.
    return "within";
}

// Each calibration is made, written and freed before the next, so a long
// list of ages takes time in proportion to their count and the memory of
// one calibration. A writer appends each piece of the output to `out`,
// which the caller hands on.
class CalibrationWriter {
public:
    virtual ~CalibrationWriter() = default;
    // Called once, before the first calibration. What a writer repeats with each calibration is
    // prepared here, as the later calls may only append to out.
    virtual void begin(const SampleCalibration& sample, std::size_t count, std::string& out) = 0;
    // Called with index rising from 0 to count - 1. The text that earlier calls appended may
    // already be gone from out, so a writer cannot go back to change it.
    virtual void calibration(const SampleCalibration& sample, std::size_t index, std::size_t count,
                             const Calibration& c, std::string& out) = 0;
    // Called once after the last calibration, to close what begin opened.
    virtual void end(std::string& out) = 0;
};

// A calibration without ranges gives an empty array and not null, so a reader can loop over the
// value without testing it first. The median and mode, in contrast, become null.
void ranges_json(JsonStream& json, const Calibration& c, const std::vector<CalendarRange>& ranges) {
    json.begin_array();
    if (has_ranges(c)) {
        for (const CalendarRange& r : ranges) {
            json.begin_object();
            json.key("from");
            json.integer(r.from);
            json.key("to");
            json.integer(r.to);
            json.key("probability");
            json.real(r.probability);
            json.end_object();
        }
    }
    json.end_array();
}

// One object per calibration, one per line; the combination's keys are
// null without one. The list of ages, the same in every object, is
// written once and repeated.
class JsonCalibrations : public CalibrationWriter {
public:
    void begin(const SampleCalibration& s, std::size_t, std::string& out) override {
        out += "[\n";
        // Without a combination ages_json_ stays empty, which is no JSON value; calibration
        // therefore writes it only when there is one.
        if (!s.combination) return;
        JsonStream ages(ages_json_);
        ages.begin_array();
        for (const RadiocarbonAge& a : s.ages) {
            ages.begin_object();
            ages.key("age");
            ages.real(a.age);
            ages.key("error");
            ages.real(a.error);
            ages.end_object();
        }
        ages.end_array();
    }
    void calibration(const SampleCalibration& s, std::size_t index, std::size_t count, const Calibration& c,
                     std::string& out) override {
        const bool combined = s.combination.has_value();
        // The default value merely gives the fields below something to be read from. Without a
        // combination none of its numbers is written, since each place tests combined first.
        const Combination combination = s.combination.value_or(Combination{});
        JsonStream json(out);
        json.begin_object();
        json.key("sample");
        if (s.sample.empty()) json.null(); else json.text(s.sample);
        json.key("age");
        // The age that was calibrated, which need not be one that was typed: with of_mean true it
        // is the weighted mean, and the typed ages are under "ages".
        json.real(c.age.age);
        json.key("error");
        json.real(c.age.error);
        json.key("curve");
        json.text(s.curve_name);
        json.key("fit");
        json.text(fit_key(c.fit));
        json.key("ranges_68");
        ranges_json(json, c, c.ranges_68);
        json.key("ranges_95");
        ranges_json(json, c, c.ranges_95);
        json.key("median");
        if (has_ranges(c)) json.integer(c.median); else json.null();
        json.key("mode");
        if (has_ranges(c)) json.integer(c.mode); else json.null();
        json.key("of_mean");
        json.boolean(calibrates_mean(s));
        json.key("ages");
        // The list is JSON text already, so it is inserted as it is; as a text value it would come
        // out quoted.
        if (combined) json.written_value(ages_json_); else json.null();
        // Keeps the key in the object even without a value, so that every object has the same keys
        // whether or not ages were combined.
        const auto real_or_null = [&](std::string_view key, double value) {
            json.key(key);
            if (combined) json.real(value); else json.null();
        };
        real_or_null("mean", combination.mean.age);
        real_or_null("mean_error", combination.mean.error);
        real_or_null("t", combination.t);
        real_or_null("chi2_limit", combination.chi2_limit);
        json.key("degrees_of_freedom");
        if (combined) json.integer(combination.degrees); else json.null();
        json.key("agree");
        if (combined) json.boolean(combination.agree); else json.null();
        json.end_object();
        // The array around the objects is written by hand, so the commas are too. With three
        // calibrations the indexes 0 and 1 end with a comma and 2 with a bare line end, as JSON
        // allows no comma after the last element.
        out += index + 1 < count ? ",\n" : "\n";
    }
    void end(std::string& out) override { out += "]\n"; }

private:
    std::string ages_json_;
};

// One row per range; a calibration without ranges has one row without them.
class CsvCalibrations : public CalibrationWriter {
public:
    void begin(const SampleCalibration& s, std::size_t, std::string& out) override {
        out += "sample,age,error,curve,fit,level,from,to,probability,median,mode,mean,mean_error,t,chi2_limit,agree\r\n";
        // Four commas part five empty fields, from mean to agree. The text has no comma at either
        // end; the rows add the one before it.
        combination_ = ",,,,";
        if (s.combination) {
            const Combination& m = *s.combination;
            combination_ = number(m.mean.age) + "," + number(m.mean.error) + "," + number(m.t) + "," +
                           number(m.chi2_limit) + "," + (m.agree ? "yes" : "no");
        }
    }
    void calibration(const SampleCalibration& s, std::size_t, std::size_t, const Calibration& c,
                     std::string& out) override {
        // The first five columns and the comma after them. The sample and the curve name come from
        // outside and may hold commas or quotes, so they go through csv_field; the numbers and the
        // fit word need no quoting.
        const std::string start = csv_field(s.sample) + "," + number(c.age.age) + "," + number(c.age.error) + "," +
                                  csv_field(s.curve_name) + "," + std::string(fit_key(c.fit)) + ",";
        // Median and mode, or the single comma between two empty fields. Each row thus keeps the
        // 16 columns of the head: five at the start, four for the range, these two and five of the
        // combination.
        const std::string points =
            has_ranges(c) ? std::to_string(c.median) + "," + std::to_string(c.mode) : std::string(",");
        if (!has_ranges(c)) {
            // The four commas stand for an empty level, from, to and probability, each with the
            // comma after it.
            out += start + ",,,," + points + "," + combination_ + "\r\n";
            return;
        }
        // The pairs hold pointers, so the lists of ranges are not copied. With one range at 68.27
        // and two at 95.45 there are three rows, which repeat the same median, mode and
        // combination.
        for (const auto& [level, ranges] : {std::pair{"68.27", &c.ranges_68}, std::pair{"95.45", &c.ranges_95}}) {
            for (const CalendarRange& r : *ranges)
                out += start + level + "," + std::to_string(r.from) + "," + std::to_string(r.to) + "," +
                       number(r.probability) + "," + points + "," + combination_ + "\r\n";
        }
    }
    void end(std::string&) override {}

private:
    static std::string number(double value) {
        char text[32];
        // Ten significant digits without trailing zeros: 2450 is written "2450" and 0.5 "0.5". The
        // longest result, with sign, point and exponent, stays well below the 32 characters of the
        // buffer.
        std::snprintf(text, sizeof text, "%.10g", value);
        return std::string(text);
    }
    // Filled by begin and repeated in each row, since the combination belongs to the sample and
    // not to one range.
    std::string combination_;
};

// The report's blocks, an empty line between two.
class TextCalibrations : public CalibrationWriter {
public:
    void begin(const SampleCalibration& s, std::size_t, std::string& out) override {
        for (const std::string& line : report_head(s)) out += line + '\n';
    }
    void calibration(const SampleCalibration& s, std::size_t index, std::size_t count, const Calibration& c,
                     std::string& out) override {
        // The empty line comes before each block, so it also parts the first block from the
        // report's head, and none is left over at the end.
        for (const ReportLines& block : calibration_blocks(s, index, count, c)) {
            out += '\n';
            for (const std::string& line : block) out += line + '\n';
        }
    }
    void end(std::string&) override {}
};

void add_options(CLI::App& command, CommandLine& line) {
    // This callback adds its entry only when the flag is given, whereas the options below create
    // theirs at once. The function option gives an empty text in either case.
    // disable_flag_override refuses a value written to the flag, as in --combine=no.
    command
        .add_flag_callback(
            "--combine", [&line] { line.options["combine"] = "yes"; },
            "the ages are of one sample or event: tested and combined first")
        ->disable_flag_override();
    // The parser keeps references to these entries and fills them after this function has
    // returned, so line must outlive the parsing.
    command.add_option("--curve", line.options["curve"], "a curve file of the five-column form (default: IntCal20)");
    command.add_option("--sample", line.options["sample"], "the sample's name, written with its results");
    command.add_option("-o,--output", line.options["output"],
                       "the file written, whole or not at all, instead of standard output (-)");
}

// The ages are read before the curve, so a mistyped argument is reported without a curve file
// being opened.
int run(const CommandLine& line) {
    const std::vector<RadiocarbonAge> ages = ages_of(line.positionals);
    const Curve curve = curve_of(line);
    const bool combine = !option(line, "combine").empty();
    const std::string output = option(line, "output");
    const Format format = output_format(line, output);
    std::string out;
    // A drawing needs every calibration at once for its layout, so this branch holds them all in
    // memory and goes past the writers, which see one at a time.
    if (format == Format::svg || format == Format::html) {
        // One drawing of every panel, laid out whole, with its ranges in
        // numbers; a page shows the same drawing.
        out = calibration_svg(curve, calibrate_sample(curve, ages, combine, option(line, "sample")));
        write_output(line, output, out);
        return 0;
    }
    // All three writers are made, though one at most is used, so that the pointer refers to an
    // object that lives until the end of the function.
    JsonCalibrations json;
    CsvCalibrations csv;
    TextCalibrations text;
    CalibrationWriter* writer = nullptr;
    switch (format) {
        case Format::text: writer = &text; break;
        case Format::csv: writer = &csv; break;
        case Format::json: writer = &json; break;
        // SVG and HTML have returned above. The remaining formats leave the pointer null, which is
        // why each use of the writer below is tested.
        case Format::svg:
        case Format::html:
        case Format::ics:
        case Format::none: break;
    }
    // Each piece goes out as soon as it is complete, on standard output or
    // into the file (whole or not at all).
    CommandOutput written(line, output);
    // Clearing after each write keeps a piece from going out twice and limits out to about one
    // calibration's text.
    const auto hand_on = [&] {
        written.write(out);
        out.clear();
    };
    const SampleCalibration sample = uncalibrated_sample(curve, ages, combine, option(line, "sample"));
    // With --combine and ages that agree this is the weighted mean alone, otherwise each age. The
    // writers must be given this count and not the number of ages typed, or the JSON commas would
    // be wrong.
    const std::vector<RadiocarbonAge> calibrated = calibrated_ages(sample);
    // The opening text stays in out and goes out together with the first calibration.
    if (writer) writer->begin(sample, calibrated.size(), out);
    for (std::size_t i = 0; i < calibrated.size(); ++i) {
        const Calibration calibration = calibrate(curve, calibrated[i]);
        if (writer) writer->calibration(sample, i, calibrated.size(), calibration, out);
        hand_on();
    }
    // The closing text has to be in out before the last hand_on. finish comes after that, so an
    // exception on the way here leaves the output unfinished instead of completing a partial one.
    if (writer) writer->end(out);
    hand_on();
    written.finish();
    return 0;
}

}  // namespace

extern const Command kCalibrateCommand = {
    .name = "calibrate",
    .summary = "radiocarbon ages calibrated on IntCal20, as OSKEL",
    .positionals_help = "AGE ERROR [AGE ERROR ...] [--combine] [--curve FILE]",
    .details =
        "Each AGE ERROR (radiocarbon years BP, one sigma; ages from -100000 to\n"
        "100000, errors above 0; also written 3000\u00b130, 3000+-30 or 3000+/-30)\n"
        "calibrated on the IntCal20 curve installed with the suite, or on --curve\n"
        "FILE (rows of cal BP, age, error, Delta 14C, error; '#' comments), as\n"
        "OSKEL gives it: the highest-density ranges at 68.27 % and 95.45 % with\n"
        "their probabilities, the median and the mode.\n"
        "With --combine the ages are of one sample or event: their weighted mean\n"
        "and its error, and T against the 5 % point of chi-squared with n - 1\n"
        "degrees of freedom; when they agree the mean is calibrated, otherwise\n"
        "each age on its own. An age whose 95.45 % range runs past an end of the\n"
        "curve, or that no year of the curve fits, has no ranges; 'fit' says why.\n"
        "\n"
        "Years are astronomical in csv and json (0 is 1 BCE, -1374 is 1375 BCE;\n"
        "cal BP = 1950 - year); the text writes them as BCE/CE, cal BP and Years\n"
        "After Creation. --format svg draws the curve, the age and the calibrated\n"
        "distribution with its ranges, one panel per calibration, with a key to its\n"
        "colours and the ranges, median and mode in numbers beneath. -o FILE writes\n"
        "FILE whole or not at all, in the format its name ends in (.svg, .csv,\n"
        ".json; text otherwise, but .pdf, .png, .html are refused) unless\n"
        "--format says another.\n"
        "\n"
        "Keys (json, one object per calibration): sample, age, error (those\n"
        "calibrated: the weighted mean's when of_mean), curve, fit (within,\n"
        "past_younger_end, past_older_end, past_both_ends, younger_than_curve,\n"
        "older_than_curve), ranges_68 and ranges_95 (lists of {from, to,\n"
        "probability}), median, mode, of_mean, and for --combine: ages, mean,\n"
        "mean_error, t, chi2_limit, degrees_of_freedom, agree (null otherwise).\n"
        "csv: one row per range with its level.\n"
        "A curve file that cannot be read or parsed exits with status 1, naming\n"
        "the line.\n"
        "\n"
        "Examples:\n"
        "  vorella calibrate 2450 25\n"
        "  vorella calibrate 2450 25 2470 30 2440 25 --combine --format json\n"
        "  vorella calibrate 3000\u00b130 -o 3000bp.svg\n",
    .svg = true,
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
