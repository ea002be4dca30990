// Long runs on every core: items computed ahead on worker threads and
// handed to the caller strictly in their order.
//
// run_ordered_pipeline
//   Given:   item_count  the number of items; item i is computed from its
//                        index alone, i in 0 .. item_count - 1
//            shape       worker threads, items per block, blocks in flight
//                        (PipelineShape below)
//            compute     i -> result record. A pure function: it is called
//                        from several worker threads at once, so it writes
//                        nothing (no screen, no printer) and changes nothing
//                        that another call reads.
//            consume     (i, result&) -> PipelineFlow, or void for "go on".
//                        Called on the calling thread only, for i = 0, 1,
//                        2, ... in order without a gap; it may move the
//                        result away, write, wait for keys and throw.
//   Returns: the number of items handed to consume.
//   Notes:   Workers claim blocks of consecutive items and compute them
//            ahead of the consumer. At most blocks_in_flight blocks are
//            being computed or wait for the consumer at any time, so the
//            run holds at most blocks_in_flight x items_per_block results
//            however many items it has: memory is flat in the item count.
//            A block's results are destroyed by the worker that reuses its
//            slot (or at the end of the run), never by the consumer.
//
//            Workers that find the window full sleep. The consumer wakes
//            one of them once a quarter of the window is free again (or
//            before it waits itself), and each worker that claims a block
//            wakes the next sleeper while there are more free blocks than
//            workers awake: waking a crowd costs the consumer no more than
//            waking one, and a consumer slower than the workers keeps only
//            as many busy as it can use. A consumer that
//            must wait sleeps until a batch of blocks is due (kWaitBatch),
//            not block by block.
//
//            The run stops when consume returns PipelineFlow::stop or
//            throws, or when compute throws: the consumer first receives
//            every item before the one that threw, then the exception
//            leaves run_ordered_pipeline on the calling thread, just where
//            a one-thread run would have thrown it. Whatever ends the run,
//            the workers give up at their next item and are joined before
//            run_ordered_pipeline returns or throws.
//
//            A run starts no more workers than it has blocks. With one
//            thread (or none, or a run of a single block) nothing is
//            started: compute(i) and consume(i) alternate on the calling
//            thread, which is exactly a plain loop over the items.
//
//            The break key and the other terminal signals reach the calling
//            thread only: workers run with the asynchronous signals blocked,
//            so the thread that writes and reads keys is the one a Ctrl-C
//            interrupts (its handler ends the process with _exit, which
//            ends every thread at once).
//
// run_ordered_pipeline_in_place<Result>
//   As run_ordered_pipeline, with fill(i, Result& record) in place of
//   compute: item i is laid out in a record that an earlier item of the
//   run held, or in a new one (Result is default-constructible), so the
//   storage of its texts serves item after item, and once the window has
//   filled no record is made or freed per item. fill first empties what
//   the record held; consume reads the record during its call and must
//   not move it away.
//
// pipeline_thread_count
//   Returns: the number of threads for a computation over many items: the
//            environment variable VORELLA_THREADS when it holds a whole
//            number from 1 to kMaxPipelineThreads, otherwise the number of
//            CPUs this process may run on (its affinity mask, so
//            `taskset -c 0` gives 1).
//
// pipeline_worker_count
//   Given:   busy_beside  the threads of the run that keep busy beside its
//                         workers: its writer, and the printer's own thread
//                         when the run prints much to a file
//            most_useful  the workers that can keep ahead of the run's
//                         writer at all, for a run whose writing outweighs
//                         its computing
//   Returns: the number of worker threads for a long run: VORELLA_THREADS as
//            above, otherwise the CPUs this process may run on, less
//            busy_beside from kCpusThatLeaveRoom CPUs on, and at most
//            most_useful.
#pragma once

#include <cstdint>

namespace vorella {

enum class PipelineFlow { go_on, stop };

// A block is the unit of hand-over between threads, which costs a few
// atomic operations and at times a wake-up; a block worth some tens of
// microseconds of computing (a few years of year starts, a few hundred
// table rows) keeps that cost out of sight. The window is sized by the
// work too: a few hundred blocks ahead of the consumer let it wake
// sleeping workers rarely, whatever the number of threads.
struct PipelineShape {
    unsigned threads = 1;                // worker threads; 0 or 1 computes inline
    std::uint64_t items_per_block = 1;   // consecutive items one worker computes in a row
    std::uint64_t blocks_in_flight = 0;  // window of blocks ahead of the consumer; 0: kDefaultBlocksInFlight
};

// More workers than this would only add switching; VORELLA_THREADS above it is ignored.
inline constexpr unsigned kMaxPipelineThreads = 256;

// The window when a shape names none; never fewer than two blocks per worker.
inline constexpr std::uint64_t kDefaultBlocksInFlight = 256;
// From this many CPUs on, a long run leaves a CPU to each thread that keeps
// busy beside its workers (the writer, the printer's own thread): workers
// that crowd them out of the CPUs hold the whole run up. With fewer CPUs a
// worker counts for more than what those threads lose by sharing.
inline constexpr unsigned kCpusThatLeaveRoom = 8;

unsigned pipeline_thread_count();
unsigned pipeline_worker_count(unsigned busy_beside, unsigned most_useful = kMaxPipelineThreads);

template <class Compute, class Consume>
std::uint64_t run_ordered_pipeline(std::uint64_t item_count, const PipelineShape& shape, Compute&& compute,
                                   Consume&& consume);

template <class Result, class Fill, class Consume>
std::uint64_t run_ordered_pipeline_in_place(std::uint64_t item_count, const PipelineShape& shape, Fill&& fill,
                                            Consume&& consume);

}  // namespace vorella

#include "ordered_pipeline_inside.h"
