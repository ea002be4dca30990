// How the crescent criteria score on recorded attempts to see the new
// crescent.
//
// judge_record
//   Given:   a record (sighting_records.h), the air of the physical model
//   Returns: JudgedRecord: the evening of the record's date at its place,
//            on its longitude's whole-hour clock (UT + round(lon / 15), as
//            the map takes a place), after the new moon nearest to that
//            date's noon, and at the record's elevation:
//              suite_judged, suite_seen   the suite's evening row there (as
//                                         WYSTER computes it for a place
//                                         typed by its numbers): judged
//                                         when its formulae give numbers,
//                                         seen when its verdict is Visible
//                                         or Prob. Visible
//              modern_judged              the place has a sunset that
//                                         evening
//              q, q_class, yallop_seen    Yallop's q and class; seen by the
//                                         naked eye for A and B
//              v, v_zone, odeh_seen       Odeh's V and zone; seen by the
//                                         naked eye for A
//              probability                the physical model's chance by
//                                         eye (0 when no crescent stands
//                                         above the horizon after sunset);
//                                         seen when at least 1/2
//
// score_records
//   Given:   records, the air
//   Returns: Scorecard
//              judged      one JudgedRecord a record, in order
//              scores      one CriterionScore per criterion (suite, Yallop,
//                          Odeh, probability), over the records it judges:
//                          records, agreements (predicted as observed by
//                          eye), seen_predicted_unseen (seen by eye, the
//                          criterion said not), predicted_not_seen (the
//                          criterion said seen, nobody saw it)
//              brier       the mean of (probability - seen)^2 over the
//                          records the model judges, seen 1 or 0: 0 is
//                          perfect, 0.25 what a constant 1/2 scores
//              reliability ten bins of the probability, [0, 0.1) to
//                          [0.9, 1]: records in the bin, their mean
//                          probability and the share of them seen by eye
//   Notes:   no constant of any criterion is fitted to the records: they
//            are scored as they stand.
#pragma once

#include <array>
#include <vector>

#include "crescent_sighting/sighting.h"
#include "sighting_records.h"

namespace vorella {

enum class ScoredCriterion { suite, yallop, odeh, probability };
inline constexpr ScoredCriterion kScoredCriteria[] = {ScoredCriterion::suite, ScoredCriterion::yallop,
                                                      ScoredCriterion::odeh, ScoredCriterion::probability};
inline constexpr std::size_t kReliabilityBins = 10;

struct JudgedRecord {
    SightingRecord record;
    bool suite_judged = false;
    bool suite_seen = false;
    bool modern_judged = false;
    double q = 0;
    char q_class = ' ';
    bool yallop_seen = false;
    double v = 0;
    char v_zone = ' ';
    bool odeh_seen = false;
    double probability = 0;
};

struct CriterionScore {
    ScoredCriterion criterion = ScoredCriterion::suite;
    int records = 0;
    int agreements = 0;
    int seen_predicted_unseen = 0;
    int predicted_not_seen = 0;
};

struct ReliabilityBin {
    double from = 0;
    double to = 0;
    int records = 0;
    double mean_probability = 0;
    double seen_share = 0;
};

struct Scorecard {
    std::vector<JudgedRecord> judged;
    std::vector<CriterionScore> scores;
    double brier = 0;
    std::array<ReliabilityBin, kReliabilityBins> reliability{};
};

JudgedRecord judge_record(const SightingRecord& record, const crescent_sighting::SightingConditions& air);

Scorecard score_records(const std::vector<SightingRecord>& records, const crescent_sighting::SightingConditions& air);

// Whether a criterion judges a record, and whether it says seen.
bool criterion_judges(const JudgedRecord& judged, ScoredCriterion criterion);
bool criterion_says_seen(const JudgedRecord& judged, ScoredCriterion criterion);

}  // namespace vorella
