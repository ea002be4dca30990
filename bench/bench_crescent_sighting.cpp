// Cost of the physical model's chance of a sighting: one evening's minute
// scan at one place on a track already made (what each place of the
// probability map pays beyond Yallop's judgement), and the 1 degree map
// with the chance on the calling thread, beside the same map without it.
#include <benchmark/benchmark.h>

#include "civil_days.h"
#include "crescent_sighting/sighting.h"
#include "evening_map.h"
#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"

using namespace vorella;

namespace {

const long kEvening = gregorian_day_number_of({2024, 4, 9});

// London, the evening after the 8 April 2024 new moon: a 63-minute scan.
void BM_sighting_chance_one_evening(benchmark::State& state) {
    const modern_sky::SkySite london = modern_sky::sky_site(51.5, -0.13, 0);
    const modern_sky::MonthConjunction conjunction = modern_sky::conjunction_nearest(static_cast<double>(kEvening));
    const modern_sky::SkyTrack track = modern_sky::crescent_evening_track(london, kEvening);
    const modern_sky::CrescentEvening evening =
        modern_sky::judge_crescent_evening(london, track, kEvening, conjunction.jd_ut);
    for (auto _ : state)
        benchmark::DoNotOptimize(crescent_sighting::crescent_sighting_chance(london, track, evening, {}));
    state.counters["scan_minutes"] = evening.lag_minutes;
}
BENCHMARK(BM_sighting_chance_one_evening)->Unit(benchmark::kMicrosecond);

void BM_probability_map_one_thread(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            compute_evening_map(kEvening, 1, 1, crescent_sighting::SightingConditions{}).points.data());
}
BENCHMARK(BM_probability_map_one_thread)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
