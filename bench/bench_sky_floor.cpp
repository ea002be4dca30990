// The floor under one evening's sky: the time of the engine's own libm
// calls alone, made on the very arguments the engine passes them.
//
// This program is linked with the linker wrapping sin, cos, sincos, tan and
// atan (see bench/CMakeLists.txt), so every such call of the engine passes
// through the recorders below. Before timing, the evenings that
// BM_compute_evening_sky in bench_engine walks through (lunation 1178's
// Delta T, ten years of evenings from day 2449807 at Jerusalem) are computed
// once with recording on; the benchmarks then replay the recorded calls
// straight into libm, evening by evening, with nothing else around them.
// Whatever the engine changes about its sines, the floor follows it.
//
//   BM_evening_sky_sine_cosine_floor  the sin, cos and sincos calls
//   BM_evening_sky_libm_floor         those and the tan and atan calls
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "evening_sky.h"
#include "new_moon.h"

extern "C" {
double __real_sin(double);
double __real_cos(double);
void __real_sincos(double, double*, double*);
double __real_tan(double);
double __real_atan(double);
}

namespace {

enum Call { kSin, kCos, kSincos, kTan, kAtan, kCallKinds };

// The arguments of every recorded call, by kind, and where each evening's
// calls begin in each list.
struct RecordedEvenings {
    std::vector<double> arguments[kCallKinds];
    std::vector<std::size_t> evening_starts[kCallKinds];  // one more than evenings: the ends
    std::size_t evenings = 0;
};

bool g_recording = false;
RecordedEvenings g_recorded;

inline void record(Call kind, double argument) {
    if (g_recording) g_recorded.arguments[kind].push_back(argument);
}

constexpr double kFirstDay = 2449807;
constexpr int kDays = 3651;  // the days BM_compute_evening_sky cycles through

const RecordedEvenings& recorded_evenings() {
    static const bool done = [] {
        const vorella::ReferenceSite site = vorella::jerusalem_site();
        const double delta_t = vorella::compute_conjunction(1178).delta_t;
        for (int n = 0; n < kDays; ++n) {
            for (int kind = 0; kind < kCallKinds; ++kind) {
                g_recorded.evening_starts[kind].push_back(g_recorded.arguments[kind].size());
            }
            g_recording = true;
            benchmark::DoNotOptimize(vorella::compute_evening_sky(site, kFirstDay + n, delta_t));
            g_recording = false;
        }
        for (int kind = 0; kind < kCallKinds; ++kind) {
            g_recorded.evening_starts[kind].push_back(g_recorded.arguments[kind].size());
        }
        g_recorded.evenings = kDays;
        return true;
    }();
    (void)done;
    return g_recorded;
}

template <class Replay>
void replay_calls(const RecordedEvenings& r, Call kind, std::size_t evening, Replay replay) {
    const double* arguments = r.arguments[kind].data();
    for (std::size_t i = r.evening_starts[kind][evening]; i < r.evening_starts[kind][evening + 1]; ++i) {
        replay(arguments[i]);
    }
}

void replay_sine_cosine(const RecordedEvenings& r, std::size_t evening) {
    replay_calls(r, kSin, evening, [](double x) { benchmark::DoNotOptimize(__real_sin(x)); });
    replay_calls(r, kCos, evening, [](double x) { benchmark::DoNotOptimize(__real_cos(x)); });
    replay_calls(r, kSincos, evening, [](double x) {
        double s, c;
        __real_sincos(x, &s, &c);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(c);
    });
}

void replay_tangents(const RecordedEvenings& r, std::size_t evening) {
    replay_calls(r, kTan, evening, [](double x) { benchmark::DoNotOptimize(__real_tan(x)); });
    replay_calls(r, kAtan, evening, [](double x) { benchmark::DoNotOptimize(__real_atan(x)); });
}

double calls_per_evening(const RecordedEvenings& r, std::initializer_list<Call> kinds) {
    std::size_t calls = 0;
    for (Call kind : kinds) calls += r.arguments[kind].size();
    return static_cast<double>(calls) / static_cast<double>(r.evenings);
}

void BM_evening_sky_sine_cosine_floor(benchmark::State& state) {
    const RecordedEvenings& r = recorded_evenings();
    std::size_t evening = 0;
    for (auto _ : state) {
        replay_sine_cosine(r, evening);
        if (++evening == r.evenings) evening = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["calls"] = calls_per_evening(r, {kSin, kCos, kSincos});
}
BENCHMARK(BM_evening_sky_sine_cosine_floor);

void BM_evening_sky_libm_floor(benchmark::State& state) {
    const RecordedEvenings& r = recorded_evenings();
    std::size_t evening = 0;
    for (auto _ : state) {
        replay_sine_cosine(r, evening);
        replay_tangents(r, evening);
        if (++evening == r.evenings) evening = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["calls"] = calls_per_evening(r, {kSin, kCos, kSincos, kTan, kAtan});
}
BENCHMARK(BM_evening_sky_libm_floor);

}  // namespace

// The wrapped entry points: every call of the engine (and of anything else
// linked into this program) comes here instead of going to libm directly.
extern "C" {
double __wrap_sin(double x) {
    record(kSin, x);
    return __real_sin(x);
}
double __wrap_cos(double x) {
    record(kCos, x);
    return __real_cos(x);
}
void __wrap_sincos(double x, double* s, double* c) {
    record(kSincos, x);
    __real_sincos(x, s, c);
}
double __wrap_tan(double x) {
    record(kTan, x);
    return __real_tan(x);
}
double __wrap_atan(double x) {
    record(kAtan, x);
    return __real_atan(x);
}
}
