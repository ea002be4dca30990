// An ordered parallel map: compute(i) for i = 0 .. count - 1 on several
// threads, consume(i, result) on the calling thread in order of i, with at
// most a window of results waiting, so memory stays bounded however many
// items there are. The output is the same for any number of jobs.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vorella {

// consume returns false to stop: no further item is consumed, and the
// workers stop taking new ones.
template <class Result, class Compute, class Consume>
void ordered_parallel_map(std::size_t count, unsigned jobs, Compute compute, Consume consume) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            if (!consume(i, compute(i))) return;
        return;
    }

    const std::size_t window = static_cast<std::size_t>(jobs) * 8;
    std::vector<std::optional<Result>> slots(window);
    std::mutex mutex;
    std::condition_variable result_ready;
    std::condition_variable slot_free;
    std::size_t next_to_compute = 0;
    std::size_t next_to_consume = 0;
    std::size_t waiting_workers = 0;
    bool stopping = false;

    const auto work = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock lock(mutex);
                ++waiting_workers;
                slot_free.wait(lock, [&] {
                    return stopping || next_to_compute >= count || next_to_compute < next_to_consume + window;
                });
                --waiting_workers;
                if (stopping || next_to_compute >= count) return;
                i = next_to_compute++;
            }
            Result result = compute(i);
            bool awaited = false;
            {
                std::lock_guard lock(mutex);
                slots[i % window] = std::move(result);
                awaited = i == next_to_consume;
            }
            // Only the result the writer waits for wakes it.
            if (awaited) result_ready.notify_one();
        }
    };

    std::vector<std::thread> workers;
    const unsigned thread_count = static_cast<unsigned>(std::min<std::size_t>(jobs, count));
    for (unsigned t = 0; t < thread_count; ++t) workers.emplace_back(work);

    for (std::size_t i = 0; i < count; ++i) {
        std::optional<Result> result;
        bool workers_wait = false;
        {
            std::unique_lock lock(mutex);
            result_ready.wait(lock, [&] { return slots[i % window].has_value(); });
            result = std::move(slots[i % window]);
            slots[i % window].reset();
            next_to_consume = i + 1;
            workers_wait = waiting_workers > 0;
        }
        if (workers_wait) slot_free.notify_one();
        if (!consume(i, std::move(*result))) {
            std::lock_guard lock(mutex);
            stopping = true;
            break;
        }
    }
    slot_free.notify_all();
    for (std::thread& worker : workers) worker.join();
}

}  // namespace vorella
