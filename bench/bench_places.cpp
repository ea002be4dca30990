// Cost of a place lookup by name as --place, --mark and the place prompt
// make it: reading the installed gazetteer (135,233 towns) and finding a
// name; a name in a gazetteer already read; and the closest five of a name
// that matches nothing. The first should stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "gazetteer.h"
#include "installed_files.h"

using namespace vorella;

namespace {

Gazetteer read_installed() {
    const std::optional<std::string> path = find_data_file("places-1000.txt");
    std::optional<Gazetteer> gazetteer = path ? Gazetteer::read(*path) : std::nullopt;
    if (!gazetteer) throw std::runtime_error("the installed gazetteer cannot be read");
    return std::move(*gazetteer);
}

void BM_place_lookup_reading_the_gazetteer(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(read_installed().best_place("Tromsø"));
}
BENCHMARK(BM_place_lookup_reading_the_gazetteer)->Unit(benchmark::kMillisecond);

void BM_place_lookup(benchmark::State& state) {
    const Gazetteer gazetteer = read_installed();
    for (auto _ : state) benchmark::DoNotOptimize(gazetteer.best_place("Mecca, US"));
}
BENCHMARK(BM_place_lookup)->Unit(benchmark::kMillisecond);

void BM_closest_places(benchmark::State& state) {
    const Gazetteer gazetteer = read_installed();
    for (auto _ : state) benchmark::DoNotOptimize(gazetteer.closest_places("Qqqzzx", 5));
}
BENCHMARK(BM_closest_places)->Unit(benchmark::kMillisecond);

}  // namespace
