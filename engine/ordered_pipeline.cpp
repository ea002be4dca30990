/*
 * Settles how many threads a run gets: a valid VORELLA_THREADS wins outright, otherwise the count
 * comes from the usable CPUs, read afresh on each call.
 */
#include "ordered_pipeline.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace vorella {

namespace {

// VORELLA_THREADS when it holds a whole number from 1 to kMaxPipelineThreads; 0 otherwise.
unsigned chosen_thread_count() {
    // strtoul would skip leading blanks and accept a sign, so the first character must be a digit;
    // this also turns away an empty value.
    if (const char* text = std::getenv("VORELLA_THREADS"); text && *text >= '0' && *text <= '9') {
        char* end = nullptr;
        const unsigned long wanted = std::strtoul(text, &end, 10);
        // Trailing text as in "8x" gives 0, and an overflowing number comes back as ULONG_MAX,
        // above the limit.
        if (*end == '\0' && wanted >= 1 && wanted <= kMaxPipelineThreads) return static_cast<unsigned>(wanted);
    }
    return 0;
}

// The CPUs this process may run on (its affinity mask).
unsigned usable_cpu_count() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count >= 1) return std::min(static_cast<unsigned>(count), kMaxPipelineThreads);
    }
    // Reached when the mask can't be read; hardware_concurrency may return 0 for unknown.
    const unsigned hardware = std::thread::hardware_concurrency();
    return hardware == 0 ? 1 : std::min(hardware, kMaxPipelineThreads);
}

}  // namespace

unsigned pipeline_thread_count() {
    const unsigned chosen = chosen_thread_count();
    return chosen != 0 ? chosen : usable_cpu_count();
}

unsigned pipeline_worker_count(unsigned busy_beside, unsigned most_useful) {
    // A chosen count bypasses both busy_beside and most_useful.
    if (const unsigned chosen = chosen_thread_count()) return chosen;
    const unsigned cpus = usable_cpu_count();
    // At most half the CPUs are given up: with 8 CPUs, busy_beside 2 leaves 6 workers and 10
    // leaves 4; 7 CPUs keep all 7.
    const unsigned workers = cpus >= kCpusThatLeaveRoom ? cpus - std::min(busy_beside, cpus / 2) : cpus;
    return std::max(1u, std::min(workers, most_useful));
}

}  // namespace vorella
