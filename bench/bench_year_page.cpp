// Cost of a civil year's page (vorella calendar): the year's records, the
// page built from them, and its HTML and SVG forms, for 2026 and for 31
// (a Julian year). The whole page should take well under 100 ms.
#include <benchmark/benchmark.h>

#include "html_page.h"
#include "svg_page.h"
#include "year_page.h"
#include "year_records.h"

using namespace vorella::year_page;

namespace {

// The records and the page, then the HTML written: all that vorella
// calendar does between reading its command line and writing the file.
void BM_year_page_html(benchmark::State& state) {
    const long long year = state.range(0);
    for (auto _ : state) {
        const YearPage page = build_year_page(year_records(year));
        benchmark::DoNotOptimize(html_page(page, Paper::a4));
    }
}
BENCHMARK(BM_year_page_html)->Arg(2026)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_year_page_records(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(year_records(2026));
}
BENCHMARK(BM_year_page_records)->Unit(benchmark::kMillisecond);

void BM_year_page_writers(benchmark::State& state) {
    const YearPage page = build_year_page(year_records(2026));
    for (auto _ : state) {
        benchmark::DoNotOptimize(html_page(page, Paper::a4));
        benchmark::DoNotOptimize(svg_page(page));
    }
}
BENCHMARK(BM_year_page_writers)->Unit(benchmark::kMillisecond);

}  // namespace
