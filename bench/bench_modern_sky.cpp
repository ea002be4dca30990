// Cost of the modern sky: one lunation's evenings at one place (the
// conjunction and the evenings a crescent list shows), and one month's
// table of risings and settings.
#include <benchmark/benchmark.h>

#include "modern_sky/conjunction.h"
#include "modern_sky/crescent.h"
#include "modern_sky/ephemeris.h"
#include "modern_sky/rise_set.h"

using namespace vorella::modern_sky;

namespace {

// Three evenings after the March 2024 new moon at Jerusalem, the
// conjunction given.
void BM_crescent_evenings(benchmark::State& state) {
    const SkySite site = jerusalem_sky_site();
    const double conjunction = first_conjunction_of_month(2024, 3, site.zone_hours).jd_ut;
    for (auto _ : state) benchmark::DoNotOptimize(crescent_evenings(site, conjunction, 3));
}
BENCHMARK(BM_crescent_evenings)->Unit(benchmark::kMicrosecond);

// The same with the search for the month's first conjunction.
void BM_crescent_lunation_from_month(benchmark::State& state) {
    const SkySite site = jerusalem_sky_site();
    for (auto _ : state) {
        const MonthConjunction c = first_conjunction_of_month(2024, 3, site.zone_hours);
        benchmark::DoNotOptimize(crescent_evenings(site, c.jd_ut, 3));
    }
}
BENCHMARK(BM_crescent_lunation_from_month)->Unit(benchmark::kMicrosecond);

void BM_rise_set_month(benchmark::State& state) {
    const SkySite site = jerusalem_sky_site();
    for (auto _ : state) benchmark::DoNotOptimize(rise_set_month(site, 2024, 3));
}
BENCHMARK(BM_rise_set_month)->Unit(benchmark::kMicrosecond);

// One instant, every series evaluated: what the track saves.
void BM_geocentric_sky_direct(benchmark::State& state) {
    double jd = 2460370.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(geocentric_sky(jd));
        jd += 0.01;
    }
}
BENCHMARK(BM_geocentric_sky_direct)->Unit(benchmark::kMicrosecond);

}  // namespace
