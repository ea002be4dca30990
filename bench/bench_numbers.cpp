// Cost of number texts: whole numbers (years, day numbers, counters), which
// take the integer road, next to values with a fraction, which take the
// engine's 16 digits in 128-bit arithmetic; and those digits against the
// standard library's std::to_chars with 16 significant digits.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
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

namespace {

// The digits of a magnitude with a fraction by the standard library alone,
// the road the engine's integer form (numbers.cpp) replaces for the values
// of the evening rows and equinox lines: std::to_chars with 16 significant
// digits, the zero before the point dropped (none of these values takes an
// exponent).
std::string to_chars_digits(double magnitude) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 16);
    std::string_view form(buffer, static_cast<std::size_t>(written.ptr - buffer));
    if (form.size() > 1 && form[0] == '0' && form[1] == '.') form.remove_prefix(1);
    return std::string(form);
}

// Both roads give the same text for every value measured.
const std::vector<double>& checked_fractional_magnitudes() {
    static const std::vector<double> magnitudes = [] {
        std::vector<double> values;
        for (const double value : fractional_values()) values.push_back(std::fabs(value));
        for (const double value : values) {
            if (to_chars_digits(value) != number_digits(value)) {
                std::fprintf(stderr, "number texts differ for %.17g\n", value);
                std::abort();
            }
        }
        return values;
    }();
    return magnitudes;
}

void BM_number_digits_fraction(benchmark::State& state) {
    const std::vector<double>& values = checked_fractional_magnitudes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(number_digits(values[i]));
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_number_digits_fraction);

void BM_number_digits_fraction_by_to_chars(benchmark::State& state) {
    const std::vector<double>& values = checked_fractional_magnitudes();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(to_chars_digits(values[i]));
        i = i + 1 == values.size() ? 0 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_number_digits_fraction_by_to_chars);

}  // namespace
