// Cost of the crescent engine: one evening's sky, one evening table, and
// the year start of every year from -6000 to 10000, computed without
// being written.
#include <benchmark/benchmark.h>

#include "evening_sky.h"
#include "evening_table.h"
#include "new_moon.h"
#include "year_start.h"

using namespace vorella;

namespace {

void BM_compute_evening_sky(benchmark::State& state) {
    const ReferenceSite site = jerusalem_site();
    const double delta_t = compute_conjunction(1178).delta_t;
    double day = 2449807;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_evening_sky(site, day, delta_t));
        day = day + 1;
        if (day > 2449807 + 3650) day = 2449807;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_compute_evening_sky);

// Lunation 1178 (April 1995): three evenings.
void BM_run_evening_table(benchmark::State& state) {
    const ReferenceSite site = jerusalem_site();
    for (auto _ : state) benchmark::DoNotOptimize(run_evening_table(1178, site));
}
BENCHMARK(BM_run_evening_table);

void BM_find_year_start_sweep(benchmark::State& state) {
    const ReferenceSite site = jerusalem_site();
    for (auto _ : state) {
        for (double year = -6000; year <= 10000; year = year + 1)
            benchmark::DoNotOptimize(find_year_start(year, false, site));
    }
    state.SetItemsProcessed(state.iterations() * 16001);
}
BENCHMARK(BM_find_year_start_sweep)->Unit(benchmark::kMillisecond);

}  // namespace
