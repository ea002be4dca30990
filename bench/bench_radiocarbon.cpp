// Cost of one radiocarbon calibration as OSKEL and vorella calibrate make
// it: reading the installed IntCal20 file (9501 rows) and calibrating one
// age over its 55001 years; the reading alone; and the calibration alone,
// on a curve already read. The whole of the first should stay well under
// 3 ms, the reading well under 1 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "calibration.h"

using namespace vorella::radiocarbon;

namespace {

const RadiocarbonAge kAge = {2450, 25};

void BM_calibrate_reading_the_curve(benchmark::State& state) {
    for (auto _ : state) {
        const CurveReading reading = read_installed_curve();
        if (!reading.curve) throw std::runtime_error(problem_text(reading.problem));
        benchmark::DoNotOptimize(calibrate(*reading.curve, kAge));
    }
}
BENCHMARK(BM_calibrate_reading_the_curve)->Unit(benchmark::kMillisecond);

// The installed curve read from its file (open, one read, one pass over
// the text); the goal is well under a millisecond.
void BM_read_curve_file(benchmark::State& state) {
    for (auto _ : state) {
        const CurveReading reading = read_installed_curve();
        if (!reading.curve) throw std::runtime_error(problem_text(reading.problem));
        benchmark::DoNotOptimize(reading.curve->points.data());
    }
}
BENCHMARK(BM_read_curve_file)->Unit(benchmark::kMicrosecond);

void BM_calibrate(benchmark::State& state) {
    const Curve curve = *read_installed_curve().curve;
    for (auto _ : state) benchmark::DoNotOptimize(calibrate(curve, kAge));
}
BENCHMARK(BM_calibrate)->Unit(benchmark::kMillisecond);

}  // namespace
