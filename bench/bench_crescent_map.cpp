// Cost of the crescent map: one place of the grid against one evening as
// vorella crescent computes it (its own track of the sun and moon, the
// modern and the suite's judgement), and the whole map of an evening on
// the calling thread.
#include <benchmark/benchmark.h>

#include "crescent_month.h"
#include "evening_map.h"
#include "civil_days.h"
#include "modern_sky/conjunction.h"
#include "new_moon.h"
#include "place.h"

using namespace vorella;

namespace {

const DayNumber kEvening = gregorian_day_number_of({2024, 4, 9});

// London on its whole-hour clock, the evening after the 8 April 2024 new moon.
void BM_one_crescent_evening(benchmark::State& state) {
    const Place place = make_place(51.5, -0.13, fixed_zone(0), "London");
    const modern_sky::MonthConjunction conjunction = modern_sky::conjunction_nearest(static_cast<double>(kEvening));
    const double delta_t = compute_conjunction(suite_lunation_of(conjunction.jd_ut)).delta_t;
    for (auto _ : state) {
        benchmark::DoNotOptimize(modern_sky::compute_crescent_evening(place.sky_site, kEvening, conjunction.jd_ut));
        benchmark::DoNotOptimize(suite_evening_row(place.suite_site, static_cast<double>(kEvening), delta_t));
    }
}
BENCHMARK(BM_one_crescent_evening)->Unit(benchmark::kMicrosecond);

// The map at 1 degree (65,160 places and the east edge's 181) on the
// calling thread alone.
void BM_evening_map_one_thread(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(compute_evening_map(kEvening, 1, 1).points.data());
}
BENCHMARK(BM_evening_map_one_thread)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
