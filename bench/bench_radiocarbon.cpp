// Cost of one radiocarbon calibration as OSKEL and vorella calibrate make
// it: reading the installed IntCal20 file (9501 rows) and calibrating one
// age over its 55001 years; and the calibration alone, on a curve already
// read. The whole of the first should stay well under 10 ms.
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

void BM_calibrate(benchmark::State& state) {
    const Curve curve = *read_installed_curve().curve;
    for (auto _ : state) benchmark::DoNotOptimize(calibrate(curve, kAge));
}
BENCHMARK(BM_calibrate)->Unit(benchmark::kMillisecond);

}  // namespace
