// Cost of number texts: whole numbers (years, day numbers, counters), which
// take the integer road, next to values with a fraction, which take the
// general one.
#include <benchmark/benchmark.h>

#include <vector>

#include "numbers.h"

using namespace vorella;

namespace {

// Years of a long run and the day numbers of their evenings.
std::vector<double> whole_values() {
    std::vector<double> values;
    for (double year = -6000; year <= 10000; year = year + 1) values.push_back(year);
    for (double day = 2449807; day < 2449807 + 16001; day = day + 1) values.push_back(day);
    return values;
}

// Julian Days with a fraction and angles, as in the equinox line and the evening rows.
std::vector<double> fractional_values() {
    std::vector<double> values;
    for (double day = 2449797.598; day < 2449797.598 + 16001; day = day + 1.0137) values.push_back(day);
    for (double angle = -89.97; angle < 360; angle = angle + 0.0137) values.push_back(angle);
    return values;
}

void run_number_text(benchmark::State& state, const std::vector<double>& values) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number_text(values[i]));
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_number_text_whole(benchmark::State& state) { run_number_text(state, whole_values()); }
BENCHMARK(BM_number_text_whole);

void BM_number_text_fraction(benchmark::State& state) { run_number_text(state, fractional_values()); }
BENCHMARK(BM_number_text_fraction);

}  // namespace

namespace {

// The cut texts of the evening rows (six characters of an angle, five of a
// visibility number), appended to a row as the rows are laid out.
void BM_cut_number_text_appended(benchmark::State& state) {
    const std::vector<double> values = fractional_values();
    std::string row;
    std::size_t i = 0;
    for (auto _ : state) {
        row.clear();
        append_number_text_prefix(row, values[i], 6);
        benchmark::DoNotOptimize(row.data());
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_cut_number_text_appended);

}  // namespace
