/*
 * Runs each recorded evening through the suite's formulae and a modern sky model, then counts how
 * often four verdicts match what the naked eye saw. judge_record does all the astronomy for one
 * record; score_records calls it once per record and works from the stored results after that. Ask
 * criterion_judges before criterion_says_seen, because the second answers even for an evening the
 * criterion could not judge.
 */
#include "scorecard.h"

#include <algorithm>
#include <cmath>

#include "crescent_month.h"
#include "modern_sky/conjunction.h"
#include "new_moon.h"
#include "place.h"

namespace vorella {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr double kHoursPerDegree = 1.0 / 15.0;
// The chance at which the model says a crescent is seen.
constexpr double kEvenChance = 0.5;

}  // namespace

JudgedRecord judge_record(const SightingRecord& record, const crescent_sighting::SightingConditions& air) {
    JudgedRecord judged;
    judged.record = record;
    // One hour for each 15 degrees, rounded to the nearest: longitude 37.6 gives 2.507, so zone 3
    // and 180 minutes; -70 gives -4.67, so zone -5.
    const int zone_hours = static_cast<int>(std::lround(record.longitude * kHoursPerDegree));
    const Place place =
        make_place(record.latitude, record.longitude, fixed_zone(zone_hours * kMinutesPerHour), "", record.elevation);
    const modern_sky::MonthConjunction conjunction =
        modern_sky::conjunction_nearest(static_cast<double>(record.day_number));
    const long day = static_cast<long>(record.day_number);

    // The one track feeds both the criteria and the chance below, so they judge the same evening
    // sky.
    const modern_sky::SkyTrack track = modern_sky::crescent_evening_track(place.sky_site, day);
    const modern_sky::CrescentEvening modern =
        modern_sky::judge_crescent_evening(place.sky_site, track, day, conjunction.jd_ut);
    judged.modern_judged = modern.has_sunset;
    judged.q = modern.q;
    judged.q_class = modern.q_class;
    judged.yallop_seen = seen_by_yallop(modern);
    judged.v = modern.v;
    judged.v_zone = modern.v_zone;
    judged.odeh_seen = modern.has_sunset && modern.v_zone == modern_sky::kOdehZones[0].letter;
    judged.probability = crescent_sighting::crescent_sighting_chance(place.sky_site, track, modern, air).eye.probability;

    // The lunation is looked up from the modern conjunction, which ties the suite's row to the
    // same new moon.
    const double delta_t = compute_conjunction(suite_lunation_of(conjunction.jd_ut)).delta_t;
    const EveningRow suite = suite_evening_row(place.suite_site, static_cast<double>(record.day_number), delta_t);
    judged.suite_judged = suite_row_computable(suite);
    judged.suite_seen = suite.verdict == Verdict::visible || suite.verdict == Verdict::probably_visible;
    return judged;
}

// Yallop, Odeh and the probability share one flag, since all three come from the same modern
// evening.
bool criterion_judges(const JudgedRecord& judged, ScoredCriterion criterion) {
    return criterion == ScoredCriterion::suite ? judged.suite_judged : judged.modern_judged;
}

bool criterion_says_seen(const JudgedRecord& judged, ScoredCriterion criterion) {
    switch (criterion) {
        case ScoredCriterion::suite: return judged.suite_seen;
        case ScoredCriterion::yallop: return judged.yallop_seen;
        case ScoredCriterion::odeh: return judged.odeh_seen;
        case ScoredCriterion::probability: return judged.probability >= kEvenChance;
    }
    return false;
}

Scorecard score_records(const std::vector<SightingRecord>& records, const crescent_sighting::SightingConditions& air) {
    Scorecard card;
    for (const SightingRecord& record : records) card.judged.push_back(judge_record(record, air));
    for (const ScoredCriterion criterion : kScoredCriteria) {
        CriterionScore score;
        score.criterion = criterion;
        for (const JudgedRecord& judged : card.judged) {
            if (!criterion_judges(judged, criterion)) continue;
            ++score.records;
            const bool said = criterion_says_seen(judged, criterion);
            const bool seen = judged.record.seen_eye;
            // A judged record lands in exactly one of the three counts, so they add up to
            // score.records.
            if (said == seen) ++score.agreements;
            if (seen && !said) ++score.seen_predicted_unseen;
            if (said && !seen) ++score.predicted_not_seen;
        }
        card.scores.push_back(score);
    }
    for (std::size_t b = 0; b < kReliabilityBins; ++b) {
        card.reliability[b].from = static_cast<double>(b) / kReliabilityBins;
        card.reliability[b].to = static_cast<double>(b + 1) / kReliabilityBins;
    }
    int scored = 0;
    double squares = 0;
    for (const JudgedRecord& judged : card.judged) {
        if (!judged.modern_judged) continue;
        const double seen = judged.record.seen_eye ? 1 : 0;
        // A chance of 0.8 adds 0.04 when the crescent was seen and 0.64 when it was not.
        squares += (judged.probability - seen) * (judged.probability - seen);
        ++scored;
        // A probability of 0.37 goes to bin 3; 1.0 would give index 10, so min holds it in the
        // last bin, 9.
        const std::size_t b =
            std::min(kReliabilityBins - 1, static_cast<std::size_t>(judged.probability * kReliabilityBins));
        ReliabilityBin& bin = card.reliability[b];
        ++bin.records;
        // mean_probability and seen_share hold sums until the last loop divides them by the bin's
        // records.
        bin.mean_probability += judged.probability;
        bin.seen_share += seen;
    }
    card.brier = scored > 0 ? squares / scored : 0;
    for (ReliabilityBin& bin : card.reliability) {
        // An empty bin keeps its zeros, which avoids dividing 0 by 0.
        if (bin.records == 0) continue;
        bin.mean_probability /= bin.records;
        bin.seen_share /= bin.records;
    }
    return card;
}

}  // namespace vorella
