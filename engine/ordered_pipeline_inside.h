// How the ordered pipeline works inside: the blocks of results in their
// window of slots, the workers that claim and compute them, the consumer
// that hands them over in order, and how each sleeps and wakes the other.
// Callers include ordered_pipeline.h, which says what a run does; this
// file is its second half.
#pragma once

#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "async_signals.h"
#include "ordered_pipeline.h"

namespace vorella {

namespace pipeline_detail {

// A thread sleeps on one of these until another posts it. A POSIX
// semaphore sleeps in the kernel without spinning, counts the posts made
// before the sleep, and may be posted from a signal handler.
class Wakeup {
public:
    Wakeup() { sem_init(&semaphore_, 0, 0); }
    ~Wakeup() { sem_destroy(&semaphore_); }
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    void post() { sem_post(&semaphore_); }
    // A signal handled meanwhile does not end the sleep.
    void sleep() {
        while (sem_wait(&semaphore_) != 0 && errno == EINTR) {
        }
    }

private:
    sem_t semaphore_;
};

// Workers that sleep on one Wakeup, counted. A worker registers before it
// checks for the last time whether it must sleep; a waker takes one
// registration and posts once, so each post wakes one sleeper and a post
// made before the sleep is not lost. A worker that finds after registering
// that it need not sleep takes a registration back; when none is left, a
// post is on its way to it, and it takes that post instead.
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
class Sleepers {
public:
    void register_sleeper() { count_.fetch_add(1); }
    // Takes one registration; false when there is none.
    bool take_one() {
        std::uint32_t count = count_.load();
        while (count > 0) {
            if (count_.compare_exchange_weak(count, count - 1)) return true;
        }
        return false;
    }
    // Wakes one sleeper when there is one.
    void wake_one() {
        if (take_one()) wakeup_.post();
    }
    // Wakes every sleeper: for a stop.
    void wake_all() {
        for (std::uint32_t count = count_.exchange(0); count > 0; --count) wakeup_.post();
    }
    void cancel_or_sleep() {
        if (!take_one()) wakeup_.sleep();
    }
    void sleep() { wakeup_.sleep(); }
    bool any() const { return count_.load() > 0; }
    std::uint32_t count() const { return count_.load(); }

private:
    std::atomic<std::uint32_t> count_{0};
    Wakeup wakeup_;
};

// What a stop needs of one running pipeline, kept free of the result
// type. The flags and counters are lock-free atomics and a wake-up is a
// semaphore post: no mutex is held anywhere, so no thread waits on another
// but for a block or for room in the window.
static_assert(std::atomic<bool>::is_always_lock_free);
struct Control {
    std::atomic<bool> stopping{false};
    Sleepers sleeping_workers;                      // workers waiting for room in the window
    std::atomic<std::uint32_t> workers_running{0};  // workers not yet out of their loop
};

inline void request_stop(Control& control) {
    control.stopping.store(true);
    control.sleeping_workers.wake_all();
}

// Keeps what different threads write on cache lines of their own.
inline constexpr std::size_t kCacheLine = 64;

// One block of results, computed by one worker and read by the consumer
// once `ready` is 1. A failure is the exception of the item right after
// the last result.
template <class Result>
struct alignas(kCacheLine) Block {
    std::vector<Result> results;  // the first `count` are the block's; records past them wait to be reused
    std::size_t count = 0;
    std::exception_ptr failure;
    std::atomic<std::uint32_t> ready{0};
};

// How an item becomes a result in a block's records: item `index` is the
// n-th of its block. By value, the block's old records are destroyed at
// its first item and each result is moved in; in place, the n-th record is
// laid out again, and only a record the block never had is made.
template <class Compute>
struct ResultByValue {
    Compute& compute;
    template <class Result>
    void operator()(std::vector<Result>& results, std::size_t n, std::uint64_t index) const {
        if (n == 0) results.clear();
        results.push_back(std::invoke(compute, index));
    }
};
template <class Fill>
struct ResultInPlace {
    Fill& fill;
    template <class Result>
    void operator()(std::vector<Result>& results, std::size_t n, std::uint64_t index) const {
        if (n == results.size()) results.emplace_back();
        std::invoke(fill, index, results[n]);
    }
};

// The most blocks the consumer lets become due before it wakes, when it
// has to wait (a quarter window at most).
inline constexpr std::uint64_t kWaitBatch = 16;

// No block: what the consumer awaits while it does not wait.
inline constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};

template <class Result>
struct Shared {
    Control control;
    std::uint64_t item_count = 0;
    std::uint64_t items_per_block = 1;
    std::uint64_t block_count = 0;
    std::uint64_t slot_count = 0;  // blocks in flight; block b lives in slot b % slot_count
    std::unique_ptr<Block<Result>[]> slots;
    alignas(kCacheLine) std::atomic<std::uint64_t> next_block{0};  // the next block a worker may claim
    alignas(kCacheLine) std::atomic<std::uint64_t> released_blocks{0};  // blocks the consumer is done with
    alignas(kCacheLine) std::atomic<std::uint64_t> awaited_block{kNoBlock};  // the block the consumer sleeps for
    Wakeup consumer_wakeup;

    // Whether a worker may claim a block now, or has nothing to wait for.
    bool room_or_end() const {
        const std::uint64_t next = next_block.load();
        return next >= block_count || next < released_blocks.load() + slot_count;
    }
};

// Whether the window holds more blocks to claim than there are workers
// awake (counted loosely: a worker between its checks may be counted
// either way, which only wakes one more or one fewer).
template <class Result>
bool more_room_than_awake_workers(const Shared<Result>& shared) {
    const std::uint64_t next = shared.next_block.load();
    const std::uint64_t window_end = std::min(shared.released_blocks.load() + shared.slot_count, shared.block_count);
    if (next >= window_end) return false;
    const std::uint32_t running = shared.control.workers_running.load();
    const std::uint32_t sleeping = shared.control.sleeping_workers.count();
    const std::uint32_t awake = running > sleeping ? running - sleeping : 1;
    return window_end - next > awake;
}

// Claims the next block when it fits in the window; false when the run is
// over or stopping. A worker that finds the window full sleeps until a
// freed block or a stop is announced to it.
template <class Result>
bool claim_block(Shared<Result>& shared, std::uint64_t& block) {
    Sleepers& sleepers = shared.control.sleeping_workers;
    for (;;) {
        if (shared.control.stopping.load()) return false;
        std::uint64_t next = shared.next_block.load();
        if (next >= shared.block_count) return false;
        if (next < shared.released_blocks.load() + shared.slot_count) {
            if (!shared.next_block.compare_exchange_weak(next, next + 1)) continue;
            block = next;
            // The next sleeper takes the room that is left, and wakes the
            // one after it in turn, while there are more free blocks than
            // workers awake to claim them: a writer that is slower than
            // the workers keeps only as many busy as it can use.
            if (sleepers.any() && more_room_than_awake_workers(shared)) sleepers.wake_one();
            return true;
        }
        // Registered first, checked after: a block freed or a stop
        // requested after the check finds this worker registered.
        sleepers.register_sleeper();
        if (shared.control.stopping.load() || shared.room_or_end()) {
            sleepers.cancel_or_sleep();
        } else {
            sleepers.sleep();
        }
    }
}

// The results of the block that used a slot before are destroyed or laid
// out again here, by the worker that reuses the slot, off the consumer's
// thread.
template <class Result, class MakeResult>
void work(Shared<Result>& shared, MakeResult& make_result) {
    std::uint64_t block = 0;
    while (claim_block(shared, block)) {
        Block<Result>& slot = shared.slots[block % shared.slot_count];
        const std::uint64_t first = block * shared.items_per_block;
        const std::uint64_t end = std::min(first + shared.items_per_block, shared.item_count);
        slot.count = 0;
        slot.failure = nullptr;
        bool abandoned = false;
        try {
            slot.results.reserve(end - first);
            for (std::uint64_t index = first; index < end; ++index) {
                if (shared.control.stopping.load(std::memory_order_relaxed)) {
                    abandoned = true;
                    break;
                }
                make_result(slot.results, slot.count, index);
                ++slot.count;
            }
        } catch (...) {
            slot.failure = std::current_exception();
        }
        if (abandoned) break;
        slot.ready.store(1);
        std::uint64_t awaited = block;
        if (shared.awaited_block.load() == block && shared.awaited_block.compare_exchange_strong(awaited, kNoBlock))
            shared.consumer_wakeup.post();
    }
    shared.control.workers_running.fetch_sub(1);
}

template <class Consume, class Result>
PipelineFlow hand_over(Consume& consume, std::uint64_t index, Result& result) {
    if constexpr (std::is_void_v<std::invoke_result_t<Consume&, std::uint64_t, Result&>>) {
        std::invoke(consume, index, result);
        return PipelineFlow::go_on;
    } else {
        return std::invoke(consume, index, result);
    }
}

// One thread: each item made and handed over in turn, in one record that
// every item reuses.
template <class Result, class MakeResult, class Consume>
std::uint64_t run_inline(std::uint64_t item_count, MakeResult& make_result, Consume& consume) {
    std::vector<Result> record;
    for (std::uint64_t index = 0; index < item_count; ++index) {
        make_result(record, 0, index);
        if (hand_over(consume, index, record.front()) == PipelineFlow::stop) return index + 1;
    }
    return item_count;
}

// The consumer sleeps until the block `awaited` is ready. Either the
// worker sees the block awaited and takes the wait over with its post, or
// the consumer sees the block ready and takes its wait back; when it
// cannot, the post is on its way and is taken.
template <class Result>
void sleep_until_ready(Shared<Result>& shared, std::uint64_t awaited) {
    const Block<Result>& slot = shared.slots[awaited % shared.slot_count];
    shared.awaited_block.store(awaited);
    if (slot.ready.load() != 0) {
        std::uint64_t expected = awaited;
        if (shared.awaited_block.compare_exchange_strong(expected, kNoBlock)) return;
    }
    shared.consumer_wakeup.sleep();
}

// The consumer needs `block`, which is not ready. A wake-up costs more
// than writing a block, so the consumer sleeps until a batch of blocks
// from it is due (the last of them ready, the others claimed before it),
// then until `block` itself when it is still not ready. The batch lies in
// the window, so its blocks are claimed while the consumer sleeps.
template <class Result>
void await_block(Shared<Result>& shared, std::uint64_t block, std::uint64_t batch) {
    const std::uint64_t last = std::min(block + batch, shared.block_count) - 1;
    sleep_until_ready(shared, last);
    if (shared.slots[block % shared.slot_count].ready.load() == 0) sleep_until_ready(shared, block);
}

// The workers of one run. Leaving the run by any route stops the workers
// and joins them.
template <class Result>
class Crew {
public:
    explicit Crew(Shared<Result>& shared) : shared_(shared) {}
    ~Crew() {
        request_stop(shared_.control);
        for (std::thread& worker : workers_) {
            if (worker.joinable()) worker.join();
        }
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // Starts up to `count` workers; a thread the system refuses is left
    // out. Returns the number started.
    template <class MakeResult>
    unsigned start(unsigned count, MakeResult& make_result) {
        const AsyncSignalsBlocked blocked;
        workers_.reserve(count);
        for (unsigned n = 0; n < count; ++n) {
            shared_.control.workers_running.fetch_add(1);
            try {
                workers_.emplace_back([this, &make_result] { work(shared_, make_result); });
            } catch (const std::system_error&) {
                shared_.control.workers_running.fetch_sub(1);
                break;
            }
        }
        return static_cast<unsigned>(workers_.size());
    }

private:
    Shared<Result>& shared_;
    std::vector<std::thread> workers_;
};

template <class Result, class MakeResult, class Consume>
std::uint64_t run_pipeline(std::uint64_t item_count, const PipelineShape& shape, MakeResult& make_result,
                           Consume& consume) {
    const std::uint64_t per_block = std::max<std::uint64_t>(shape.items_per_block, 1);
    const std::uint64_t block_count = item_count / per_block + (item_count % per_block != 0);
    const unsigned threads = static_cast<unsigned>(
        std::min<std::uint64_t>({shape.threads, block_count, kMaxPipelineThreads}));
    if (threads <= 1) return run_inline<Result>(item_count, make_result, consume);

    Shared<Result> shared;
    shared.item_count = item_count;
    shared.items_per_block = per_block;
    shared.block_count = block_count;
    const std::uint64_t window = shape.blocks_in_flight != 0
                                     ? shape.blocks_in_flight
                                     : std::max<std::uint64_t>(kDefaultBlocksInFlight, 2ull * threads);
    shared.slot_count = std::min(window, block_count);
    shared.slots = std::make_unique<Block<Result>[]>(shared.slot_count);

    Crew<Result> crew(shared);
    if (crew.start(threads, make_result) == 0) return run_inline<Result>(item_count, make_result, consume);

    // Workers that found the window full sleep until freed blocks are
    // announced to one of them, which passes the news on. Freed blocks are
    // announced a quarter window at a time, and always before the consumer
    // itself waits: the block it waits for is then sure to be claimed.
    Sleepers& sleepers = shared.control.sleeping_workers;
    const std::uint64_t announce_every = std::max<std::uint64_t>(shared.slot_count / 4, 1);
    std::uint64_t unannounced = 0;
    const auto announce_freed_blocks = [&] {
        unannounced = 0;
        if (sleepers.any()) sleepers.wake_one();
    };

    const std::uint64_t wait_batch = std::clamp<std::uint64_t>(shared.slot_count / 4, 1, kWaitBatch);
    std::uint64_t consumed = 0;
    for (std::uint64_t block = 0; block < block_count; ++block) {
        Block<Result>& slot = shared.slots[block % shared.slot_count];
        if (slot.ready.load() == 0) {
            announce_freed_blocks();
            await_block(shared, block, wait_batch);
        }
        const std::uint64_t first = block * per_block;
        for (std::uint64_t n = 0; n < slot.count; ++n) {
            ++consumed;
            if (hand_over(consume, first + n, slot.results[n]) == PipelineFlow::stop) return consumed;
        }
        if (slot.failure) std::rethrow_exception(slot.failure);
        slot.ready.store(0);
        shared.released_blocks.fetch_add(1);
        if (++unannounced >= announce_every) announce_freed_blocks();
    }
    return consumed;
}

}  // namespace pipeline_detail

template <class Compute, class Consume>
std::uint64_t run_ordered_pipeline(std::uint64_t item_count, const PipelineShape& shape, Compute&& compute,
                                   Consume&& consume) {
    using Result = std::decay_t<std::invoke_result_t<Compute&, std::uint64_t>>;
    pipeline_detail::ResultByValue<Compute> make_result{compute};
    return pipeline_detail::run_pipeline<Result>(item_count, shape, make_result, consume);
}

template <class Result, class Fill, class Consume>
std::uint64_t run_ordered_pipeline_in_place(std::uint64_t item_count, const PipelineShape& shape, Fill&& fill,
                                            Consume&& consume) {
    pipeline_detail::ResultInPlace<Fill> make_result{fill};
    return pipeline_detail::run_pipeline<Result>(item_count, shape, make_result, consume);
}

}  // namespace vorella
