// vorella scorecard FILE [--humidity RH] [--temperature T] [--extinction K]:
// how the suite's test, Yallop's and Odeh's criteria and the physical
// model's chance score on a file of recorded attempts to see the new
// crescent.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "command.h"
#include "columns.h"
#include "file_output.h"
#include "place_options.h"
#include "scorecard.h"
#include "writers.h"

namespace vorella {

namespace {

// These keys go into the csv and json output, so their spelling is part of those formats, while
// the labels of criterion_words appear in the text form alone. The switch has no default, which
// lets a compiler warn here about an enumerator without a case; the empty return is for a value
// outside the listed cases.
std::string_view criterion_key(ScoredCriterion criterion) {
    switch (criterion) {
        case ScoredCriterion::suite: return "suite";
        case ScoredCriterion::yallop: return "yallop";
        case ScoredCriterion::odeh: return "odeh";
        case ScoredCriterion::probability: return "probability";
    }
    return "";
}

// Labels that open the rows of text_of. The next column ends at 39 and the longest label, the
// suite's, takes 29 characters, which leaves ten for the record count and the gap before it.
std::string_view criterion_words(ScoredCriterion criterion) {
    switch (criterion) {
        case ScoredCriterion::suite: return "Suite: Visible, Prob. Visible";
        case ScoredCriterion::yallop: return "Yallop: class A or B";
        case ScoredCriterion::odeh: return "Odeh: zone A";
        case ScoredCriterion::probability: return "Chance by eye: 50 % or more";
    }
    return "";
}

// The cast comes before the division, since two ints would drop the fraction: 3 of 4 gives 0.75,
// not 0. With no records the answer is 0 instead of a division by zero, so only the record count
// tells that case from a true agreement of 0.
double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0; }

std::string text_of(const Scorecard& card, const std::string& file) {
    std::string out = "Scorecard of " + std::to_string(card.judged.size()) + " recorded attempts in " + file + "\n";
    int seen = 0;
    for (const JudgedRecord& judged : card.judged) seen += judged.record.seen_eye ? 1 : 0;
    // size() is unsigned, so the subtraction is done unsigned as well. It cannot wrap below 0,
    // because the loop above adds at most 1 for each judged record.
    out += std::to_string(seen) + " seen by the naked eye, " + std::to_string(card.judged.size() - seen) +
           " not.\n\n";
    // The column ends 39, 47, 59 and 74 come back in the second heading line and in the rows of
    // the loop, so a column moved here has to move there too. The second line holds the lower
    // halves of the last two headings.
    std::string heading = "Says seen when";
    put_text_ending_at(heading, "Records", 39);
    put_text_ending_at(heading, "Agree", 47);
    put_text_ending_at(heading, "Seen,", 59);
    put_text_ending_at(heading, "Said seen,", 74);
    std::string second;
    put_text_ending_at(second, "said not", 59);
    put_text_ending_at(second, "not seen", 74);
    out += heading + "\n" + second + "\n";
    for (const CriterionScore& score : card.scores) {
        std::string line(criterion_words(score.criterion));
        put_text_ending_at(line, std::to_string(score.records), 39);
        put_text_ending_at(line, fixed_text(100 * share(score.agreements, score.records), 1) + "%", 47);
        put_text_ending_at(line, std::to_string(score.seen_predicted_unseen), 59);
        put_text_ending_at(line, std::to_string(score.predicted_not_seen), 74);
        out += line + "\n";
    }
    // The score is the mean squared gap between the chance and the outcome, taken as 1 for seen
    // and 0 for not. A chance of 0.5 misses by 0.5 either way, and 0.5 squared is the 0.25 named
    // here.
    out += "\nBrier score of the chance by eye: " + fixed_text(card.brier, 4) +
           "\n(0 is perfect; a chance of 50 % on every record scores 0.25)\n\n";
    out += "Reliability of the chance by eye\n";
    std::string bins = "Chance";
    put_text_ending_at(bins, "Records", 22);
    put_text_ending_at(bins, "Mean chance", 36);
    put_text_ending_at(bins, "Seen", 46);
    out += bins + "\n";
    for (const ReliabilityBin& bin : card.reliability) {
        std::string line = fixed_text(bin.from, 1) + "-" + fixed_text(bin.to, 1);
        put_text_ending_at(line, std::to_string(bin.records), 22);
        // A tenth without records has no mean, and the dash keeps it from being read as a chance
        // of 0.
        put_text_ending_at(line, bin.records ? fixed_text(bin.mean_probability, 3) : "-", 36);
        put_text_ending_at(line, bin.records ? fixed_text(bin.seen_share, 3) : "-", 46);
        out += line + "\n";
    }
    out +=
        "\nAgree: the share of records the criterion judged as they were seen or not\n"
        "by eye. Seen, said not: seen by eye where the criterion said it would not\n"
        "be. Said seen, not seen: the criterion said it would be seen, nobody saw it.\n"
        "Reliability: the records by their chance in tenths, with the share of them\n"
        "seen; a reliable chance has the two alike.\n";
    return out;
}

// Two kinds of row share one header of twelve columns, so each row needs eleven commas, with the
// cells of the other kind left empty. Cells are not quoted, which works as long as no key or
// number holds a comma.
std::string csv_of(const Scorecard& card) {
    std::string out =
        "kind,criterion,records,agreements,agreement,seen_predicted_unseen,predicted_not_seen,brier,from,to,"
        "mean_probability,seen_share\r\n";
    for (const CriterionScore& score : card.scores) {
        // The eighth cell, brier, is filled for the probability and empty for the other criteria;
        // the four commas at the end close it and the cells from to mean_probability.
        out += "criterion," + std::string(criterion_key(score.criterion)) + "," + std::to_string(score.records) + "," +
               std::to_string(score.agreements) + "," + fixed_text(share(score.agreements, score.records), 4) + "," +
               std::to_string(score.seen_predicted_unseen) + "," + std::to_string(score.predicted_not_seen) + "," +
               (score.criterion == ScoredCriterion::probability ? fixed_text(card.brier, 4) : "") + ",,,,\r\n";
    }
    for (const ReliabilityBin& bin : card.reliability) {
        // The six commas after records pass over the five cells from agreements to brier, so that
        // the lower bound lands in the ninth. An empty tenth keeps its bounds and leaves the last
        // two cells blank.
        out += "reliability,probability," + std::to_string(bin.records) + ",,,,,," + fixed_text(bin.from, 1) + "," +
               fixed_text(bin.to, 1) + "," + (bin.records ? fixed_text(bin.mean_probability, 4) : "") + "," +
               (bin.records ? fixed_text(bin.seen_share, 4) : "") + "\r\n";
    }
    return out;
}

// Rounding goes through text so that json shows no more decimals than asked for: two thirds to 4
// decimals is written 0.6667. Trailing zeros are lost, 0.7500 coming out as 0.75. The text must be
// a valid JSON number, as parse throws on anything else.
nlohmann::ordered_json rounded(double value, int decimals) { return nlohmann::ordered_json::parse(fixed_text(value, decimals)); }

// ordered_json keeps keys in the order they are first assigned, so the order of the statements
// here is the order in the output.
std::string json_of(const Scorecard& card) {
    nlohmann::ordered_json out;
    out["records"] = card.judged.size();
    out["criteria"] = nlohmann::ordered_json::array();
    for (const CriterionScore& score : card.scores) {
        nlohmann::ordered_json c;
        c["criterion"] = criterion_key(score.criterion);
        c["records"] = score.records;
        c["agreements"] = score.agreements;
        c["agreement"] = rounded(share(score.agreements, score.records), 4);
        c["seen_predicted_unseen"] = score.seen_predicted_unseen;
        c["predicted_not_seen"] = score.predicted_not_seen;
        if (score.criterion == ScoredCriterion::probability) c["brier"] = rounded(card.brier, 4);
        out["criteria"].push_back(c);
    }
    out["reliability"] = nlohmann::ordered_json::array();
    for (const ReliabilityBin& bin : card.reliability) {
        nlohmann::ordered_json b;
        b["from"] = rounded(bin.from, 1);
        b["to"] = rounded(bin.to, 1);
        b["records"] = bin.records;
        // A default-built json value is null, so a tenth without records has null here and in
        // seen_share, where a 0 would look like a result.
        b["mean_probability"] = bin.records ? rounded(bin.mean_probability, 4) : nlohmann::ordered_json();
        b["seen_share"] = bin.records ? rounded(bin.seen_share, 4) : nlohmann::ordered_json();
        out["reliability"].push_back(b);
    }
    return out.dump(2) + "\n";
}

void add_options(CLI::App& command, CommandLine& line) { add_air_options(command, line); }

// The arguments and the format are checked before the file is opened, so a wrong call ends as a
// UsageError without any reading. A file that cannot be used ends as NoAnswer.
int run(const CommandLine& line) {
    if (line.positionals.size() != 1) throw UsageError{"give one FILE of recorded attempts"};
    if (line.format == Format::ics || line.format == Format::svg) throw UsageError{"scorecard has no such form"};
    const crescent_sighting::SightingConditions air = air_of(line);
    const std::string& file = line.positionals[0];
    std::vector<SightingRecord> records;
    try {
        records = read_sighting_record_file(file);
    } catch (const RecordFileError& e) {
        if (e.line == 0) throw NoAnswer{"cannot read " + file + ": " + e.message};
        throw NoAnswer{file + " line " + std::to_string(e.line) + ": " + e.message};
    }
    const Scorecard card = score_records(records, air);
    // The file is read and scored before this point, so Format::none still reports a bad file
    // although it writes nothing. Text is the default case: a format added to the enum comes out
    // as text unless it is refused above.
    switch (line.format) {
        case Format::none: return 0;
        case Format::csv: write_output(line, "", csv_of(card)); return 0;
        case Format::json: write_output(line, "", json_of(card)); return 0;
        default: write_output(line, "", text_of(card, file)); return 0;
    }
}

}  // namespace

extern const Command kScorecardCommand = {
    .name = "scorecard",
    .summary = "how the crescent criteria score on recorded attempts to see it",
    .positionals_help = "FILE",
    .details =
        "FILE holds recorded attempts to see the new crescent, CSV with a header\n"
        "line naming its columns: date (the evening, YEAR-MONTH-DAY, Gregorian, on\n"
        "the place's clock), latitude, longitude, seen_eye (yes or no), and\n"
        "optionally elevation (metres) and seen_aid (yes, no or empty); other\n"
        "columns are left alone, and lines starting with # are skipped. Each\n"
        "record is judged at its place on its longitude's whole-hour clock, as the\n"
        "map takes a place: the suite's test (seen for Visible and Prob. Visible),\n"
        "Yallop's class (seen for A and B), Odeh's zone (seen for A) and the\n"
        "physical model's chance by eye (seen for 50 % or more; --humidity,\n"
        "--temperature and --extinction set the air). For each criterion: the\n"
        "records it judged, how many it called as they were seen or not by eye,\n"
        "the sightings it said would not be made and those it said would be made\n"
        "that were not; for the chance the Brier score and its reliability in\n"
        "tenths. No constant of any criterion is fitted to the records.\n"
        "\n"
        "Keys: csv has one row a criterion (kind criterion: criterion, records,\n"
        "agreements, agreement, seen_predicted_unseen, predicted_not_seen, and brier\n"
        "for the probability) and one a tenth of the chance (kind reliability:\n"
        "records, from, to, mean_probability, seen_share); json an object with\n"
        "records, criteria and reliability holding the same keys.\n"
        "\n"
        "The suite installs the 271 evening records of Yallop's NAO Technical Note\n"
        "69 (1997) as share/vorella/yallop1997_sightings.csv.\n"
        "\n"
        "Examples:\n"
        "  vorella scorecard /usr/share/vorella/yallop1997_sightings.csv\n"
        "  vorella scorecard my-sightings.csv --humidity 60 --format json\n",
    .add_options = add_options,
    .run = run,
};

}  // namespace vorella
