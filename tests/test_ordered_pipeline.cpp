#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ordered_pipeline.h"

using namespace vorella;

namespace {

// A result record whose contents depend on its index, with a heap part so
// that a result moved or dropped twice shows.
struct Row {
    std::uint64_t index = 0;
    std::string text;
};

Row row_for(std::uint64_t index) { return Row{index, "row " + std::to_string(index * 7919 % 100003)}; }

// A small delay that differs from item to item, the same on every run.
void item_delay(std::uint64_t index, int max_microseconds) {
    const std::uint64_t spread = (index * 2654435761u) % static_cast<std::uint64_t>(max_microseconds + 1);
    if (spread % 3 != 0) std::this_thread::sleep_for(std::chrono::microseconds(spread));
}

struct Shape {
    unsigned threads;
    std::uint64_t per_block;
    std::uint64_t in_flight;
};

const Shape kShapes[] = {
    {16, 1, 0}, {16, 1, 1}, {8, 7, 3}, {4, 64, 2}, {32, 5, 100}, {3, 1000, 0}, {2, 1, 2},
};

PipelineShape shape_of(const Shape& s) { return PipelineShape{s.threads, s.per_block, s.in_flight}; }

// The blocks a shape lets run ahead of the consumer.
std::uint64_t window_of(const Shape& s) {
    return s.in_flight != 0 ? s.in_flight : std::max<std::uint64_t>(kDefaultBlocksInFlight, 2ull * s.threads);
}

// Environment variable set for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1); else unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

int allowed_cpu_count() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    return CPU_COUNT(&allowed);
}

}  // namespace

TEST(ordered_pipeline, results_arrive_in_index_order_under_random_delays) {
    const std::uint64_t counts[] = {0, 1, 2, 63, 64, 65, 997};
    for (const Shape& s : kShapes) {
        for (const std::uint64_t count : counts) {
            std::uint64_t expected = 0;
            bool all_match = true;
            const std::uint64_t consumed = run_ordered_pipeline(
                count, shape_of(s),
                [](std::uint64_t i) {
                    item_delay(i, 60);
                    return row_for(i);
                },
                [&](std::uint64_t i, Row& row) {
                    const Row want = row_for(expected);
                    all_match = all_match && i == expected && row.index == expected && row.text == want.text;
                    ++expected;
                });
            EXPECT_TRUE(all_match) << s.threads << " threads, block " << s.per_block << ", " << count << " items";
            EXPECT_EQ(consumed, count);
            EXPECT_EQ(expected, count);
        }
    }
}

TEST(ordered_pipeline, consumer_runs_on_the_calling_thread_and_workers_elsewhere) {
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> computed_on_caller{0};
    int consumed_elsewhere = 0;
    run_ordered_pipeline(
        500, PipelineShape{8, 3, 0},
        [&](std::uint64_t i) {
            if (std::this_thread::get_id() == caller) ++computed_on_caller;
            return i;
        },
        [&](std::uint64_t, std::uint64_t) {
            if (std::this_thread::get_id() != caller) ++consumed_elsewhere;
        });
    EXPECT_EQ(computed_on_caller.load(), 0);
    EXPECT_EQ(consumed_elsewhere, 0);
}

// Items in flight: computing started, not yet handed to the consumer. The
// consumer first waits until the workers have filled the whole window, so
// the test shows both that they compute ahead and that they stop there.
TEST(ordered_pipeline, items_in_flight_never_exceed_the_window) {
    const Shape windows[] = {{8, 1, 4}, {8, 3, 5}, {4, 10, 1}, {16, 2, 0}};
    for (const Shape& s : windows) {
        const std::uint64_t bound = window_of(s) * s.per_block;
        std::atomic<std::int64_t> in_flight{0};
        std::atomic<std::int64_t> most_in_flight{0};
        bool window_filled = false;
        run_ordered_pipeline(
            1200, shape_of(s),
            [&](std::uint64_t i) {
                const std::int64_t now = ++in_flight;
                std::int64_t seen = most_in_flight.load();
                while (now > seen && !most_in_flight.compare_exchange_weak(seen, now)) {
                }
                item_delay(i, 20);
                return i;
            },
            [&](std::uint64_t i, std::uint64_t) {
                if (i == 0) {
                    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                    while (in_flight.load() < static_cast<std::int64_t>(bound) &&
                           std::chrono::steady_clock::now() < give_up) {
                        std::this_thread::sleep_for(std::chrono::microseconds(200));
                    }
                    window_filled = in_flight.load() == static_cast<std::int64_t>(bound);
                }
                --in_flight;
            });
        EXPECT_TRUE(window_filled) << s.threads << " threads, block " << s.per_block;
        EXPECT_EQ(most_in_flight.load(), static_cast<std::int64_t>(bound)) << s.threads << " threads, block " << s.per_block;
    }
}

// The consumer says stop: nothing after that item is handed over, the
// workers are joined before the call returns, and they did not run past
// the window.
TEST(ordered_pipeline, consumer_stop_ends_the_run_and_joins_the_workers) {
    struct Case { Shape shape; std::uint64_t stop_at; int delay; };
    const Case cases[] = {
        {{8, 1, 2}, 0, 0},        {{8, 1, 2}, 500, 30}, {{8, 4, 3}, 41, 0},
        {{16, 1, 0}, 9999, 5},    {{4, 100, 2}, 150, 0}, {{2, 1, 1}, 3, 200},
    };
    for (const Case& c : cases) {
        std::atomic<int> computing{0};
        std::atomic<std::uint64_t> highest{0};
        std::uint64_t last_seen = 0;
        const std::uint64_t consumed = run_ordered_pipeline(
            10000, shape_of(c.shape),
            [&](std::uint64_t i) {
                ++computing;
                std::uint64_t seen = highest.load();
                while (i > seen && !highest.compare_exchange_weak(seen, i)) {
                }
                item_delay(i, c.delay);
                --computing;
                return i;
            },
            [&](std::uint64_t i, std::uint64_t) {
                last_seen = i;
                return i == c.stop_at ? PipelineFlow::stop : PipelineFlow::go_on;
            });
        const std::uint64_t blocks = window_of(c.shape);
        EXPECT_EQ(consumed, c.stop_at + 1);
        EXPECT_EQ(last_seen, c.stop_at);
        EXPECT_EQ(computing.load(), 0) << "a worker still computing after the run returned";
        EXPECT_LT(highest.load(), (c.stop_at / c.shape.per_block + blocks) * c.shape.per_block);
    }
}

// A consumer that throws (the break key, end of input) while the workers
// are blocked on a full window or busy: the exception comes out and no
// worker is left behind.
TEST(ordered_pipeline, consumer_exception_leaves_the_run_with_the_workers_joined) {
    struct BreakPressed {};
    for (const int delay : {0, 300}) {
        std::atomic<int> computing{0};
        EXPECT_THROW(run_ordered_pipeline(
                         1000000, PipelineShape{8, 2, 2},
                         [&](std::uint64_t i) {
                             ++computing;
                             item_delay(i, delay);
                             --computing;
                             return i;
                         },
                         [&](std::uint64_t i, std::uint64_t) {
                             if (i == 25) {
                                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
                                 throw BreakPressed{};
                             }
                         }),
                     BreakPressed);
        EXPECT_EQ(computing.load(), 0);
    }
}

// compute throws at one item: every item before it is consumed, then the
// exception comes out; a later item that throws first in time does not
// overtake it.
TEST(ordered_pipeline, compute_exception_arrives_at_its_place_in_the_order) {
    struct Failure : std::runtime_error {
        explicit Failure(std::uint64_t i) : std::runtime_error("item " + std::to_string(i)) {}
    };
    Shape shapes[std::size(kShapes) + 1];
    std::copy(std::begin(kShapes), std::end(kShapes), shapes);
    shapes[std::size(kShapes)] = {1, 1, 0};
    for (const Shape& s : shapes) {
        std::uint64_t consumed = 0;
        std::string message;
        try {
            run_ordered_pipeline(
                5000, shape_of(s),
                [](std::uint64_t i) {
                    if (i == 137) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(3));
                        throw Failure(i);
                    }
                    if (i == 150 || i == 4000) throw Failure(i);
                    return row_for(i);
                },
                [&](std::uint64_t i, Row& row) {
                    EXPECT_EQ(i, consumed);
                    EXPECT_EQ(row.index, i);
                    ++consumed;
                });
        } catch (const Failure& failure) {
            message = failure.what();
        }
        EXPECT_EQ(message, "item 137") << s.threads << " threads, block " << s.per_block;
        EXPECT_EQ(consumed, 137u) << s.threads << " threads, block " << s.per_block;
    }
}

// One thread (or none) is a plain loop on the calling thread: compute and
// consume alternate item by item, and no other thread ever runs.
TEST(ordered_pipeline, one_thread_computes_inline_in_step_with_the_consumer) {
    for (const unsigned threads : {0u, 1u}) {
        const std::thread::id caller = std::this_thread::get_id();
        std::string log;
        bool all_on_caller = true;
        const std::uint64_t consumed = run_ordered_pipeline(
            5, PipelineShape{threads, 4, 2},
            [&](std::uint64_t i) {
                all_on_caller = all_on_caller && std::this_thread::get_id() == caller;
                log.append("c").append(std::to_string(i)).append(" ");
                return row_for(i);
            },
            [&](std::uint64_t i, Row& row) {
                all_on_caller = all_on_caller && std::this_thread::get_id() == caller;
                log.append("w").append(std::to_string(row.index)).append(" ");
                return i == 3 ? PipelineFlow::stop : PipelineFlow::go_on;
            });
        EXPECT_EQ(log, "c0 w0 c1 w1 c2 w2 c3 w3 ");
        EXPECT_EQ(consumed, 4u);
        EXPECT_TRUE(all_on_caller);
    }
}

TEST(ordered_pipeline, one_thread_and_many_threads_give_the_same_sequence) {
    const auto run = [](unsigned threads) {
        std::string joined;
        run_ordered_pipeline(
            3001, PipelineShape{threads, 16, 0},
            [](std::uint64_t i) {
                item_delay(i, 10);
                return row_for(i);
            },
            [&](std::uint64_t, Row& row) { joined += row.text + "\n"; });
        return joined;
    };
    const std::string inline_text = run(1);
    EXPECT_EQ(run(12), inline_text);
    EXPECT_EQ(run(2), inline_text);
}

// Results can be moved out by the consumer; a type without a default
// constructor or copy works.
TEST(ordered_pipeline, move_only_results_are_handed_over_whole) {
    std::vector<std::unique_ptr<std::string>> kept;
    run_ordered_pipeline(
        200, PipelineShape{6, 9, 2}, [](std::uint64_t i) { return std::make_unique<std::string>(std::to_string(i)); },
        [&](std::uint64_t, std::unique_ptr<std::string>& text) { kept.push_back(std::move(text)); });
    ASSERT_EQ(kept.size(), 200u);
    for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(*kept[i], std::to_string(i));
}

// The consumer only reads: the results it was handed are destroyed by the
// workers that reuse their slots (those still in the window when the run
// ends go with it), so the writing thread spends no time freeing them.
TEST(ordered_pipeline, results_are_destroyed_off_the_consumer_thread) {
    static thread_local bool t_is_consumer = false;
    static std::atomic<int> destroyed_by_consumer{0};
    struct Tracked {
        std::string text;
        bool live = true;
        explicit Tracked(std::uint64_t i) : text(64, static_cast<char>('a' + i % 26)) {}
        Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { other.live = false; }
        Tracked& operator=(Tracked&&) = delete;
        ~Tracked() {
            if (live && t_is_consumer) ++destroyed_by_consumer;
        }
    };
    t_is_consumer = true;
    destroyed_by_consumer = 0;
    bool all_destroyed_elsewhere = true;
    std::uint64_t consumed = 0;
    run_ordered_pipeline(
        5000, PipelineShape{6, 3, 8}, [](std::uint64_t i) { return Tracked(i); },
        [&](std::uint64_t i, Tracked& row) {
            all_destroyed_elsewhere = all_destroyed_elsewhere && destroyed_by_consumer.load() == 0;
            consumed += row.text[0] == static_cast<char>('a' + i % 26);
        });
    t_is_consumer = false;
    EXPECT_TRUE(all_destroyed_elsewhere);
    EXPECT_EQ(consumed, 5000u);
    EXPECT_LE(destroyed_by_consumer.load(), 8 * 3) << "more than the last window destroyed by the consumer";
}

// Laid out in place, an item reuses a record that an earlier item held:
// the run makes no more records than its window holds, one on a single
// thread, and every item is handed over in order with its own content.
TEST(ordered_pipeline, records_laid_out_in_place_are_reused_item_after_item) {
    static std::atomic<int> records_made{0};
    struct Record {
        std::string text;
        Record() { ++records_made; }
    };
    const Shape shapes[] = {{1, 1, 0}, {6, 3, 8}, {16, 1, 4}, {3, 50, 0}};
    for (const Shape& s : shapes) {
        records_made = 0;
        std::uint64_t next = 0;
        bool in_order = true;
        const std::uint64_t consumed = run_ordered_pipeline_in_place<Record>(
            3000, shape_of(s),
            [](std::uint64_t i, Record& record) {
                record.text.clear();
                record.text.append(1 + i % 40, static_cast<char>('a' + i % 26));
            },
            [&](std::uint64_t i, const Record& record) {
                in_order = in_order && i == next++ &&
                           record.text == std::string(1 + i % 40, static_cast<char>('a' + i % 26));
            });
        EXPECT_EQ(consumed, 3000u);
        EXPECT_TRUE(in_order) << s.threads << " threads, block " << s.per_block;
        const std::uint64_t most = s.threads <= 1 ? 1 : window_of(s) * s.per_block;
        EXPECT_LE(static_cast<std::uint64_t>(records_made.load()), most) << s.threads << " threads";
    }
}

// Many short runs with random shapes, counts and stop points: no deadlock,
// no lost or repeated item.
TEST(ordered_pipeline, stress_many_short_runs) {
    std::mt19937_64 random(20240601);
    for (int run = 0; run < 1500; ++run) {
        const unsigned threads = 1 + random() % 12;
        const std::uint64_t per_block = 1 + random() % 8;
        const std::uint64_t in_flight = random() % 6;
        const std::uint64_t count = random() % 120;
        const std::uint64_t stop_at = random() % 150;  // past the end: no stop
        std::uint64_t next = 0;
        std::uint64_t sum = 0;
        const std::uint64_t consumed = run_ordered_pipeline(
            count, PipelineShape{threads, per_block, in_flight}, [](std::uint64_t i) { return i * i; },
            [&](std::uint64_t i, std::uint64_t square) {
                if (i != next++ || square != i * i) ADD_FAILURE() << "run " << run << " item " << i;
                sum += square;
                return i == stop_at ? PipelineFlow::stop : PipelineFlow::go_on;
            });
        const std::uint64_t expected_count = std::min(count, stop_at + 1);
        std::uint64_t expected_sum = 0;
        for (std::uint64_t i = 0; i < expected_count; ++i) expected_sum += i * i;
        ASSERT_EQ(consumed, expected_count) << "run " << run;
        ASSERT_EQ(sum, expected_sum) << "run " << run;
    }
}

// The terminal signals must reach the thread that writes and reads keys,
// so the workers keep them blocked; faults stay deliverable.
TEST(ordered_pipeline, workers_block_the_terminal_signals) {
    struct Mask { bool interrupt, terminate, hangup, quit, stop_key, pipe, fault; };
    std::vector<Mask> masks(64);
    run_ordered_pipeline(
        64, PipelineShape{4, 1, 0},
        [](std::uint64_t) {
            sigset_t mask;
            pthread_sigmask(SIG_BLOCK, nullptr, &mask);
            return Mask{sigismember(&mask, SIGINT) == 1, sigismember(&mask, SIGTERM) == 1,
                        sigismember(&mask, SIGHUP) == 1,  sigismember(&mask, SIGQUIT) == 1,
                        sigismember(&mask, SIGTSTP) == 1, sigismember(&mask, SIGPIPE) == 1,
                        sigismember(&mask, SIGSEGV) == 1};
        },
        [&](std::uint64_t i, Mask m) { masks[i] = m; });
    for (const Mask& m : masks) {
        EXPECT_TRUE(m.interrupt && m.terminate && m.hangup && m.quit && m.stop_key && m.pipe);
        EXPECT_FALSE(m.fault);
    }
    sigset_t own;
    pthread_sigmask(SIG_BLOCK, nullptr, &own);
    EXPECT_EQ(sigismember(&own, SIGINT), 0) << "the calling thread's mask was not restored";
}

std::uint64_t slow_compute(std::uint64_t i) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return i;
}

// The break key's handler ends a program with _exit in the middle of a
// threaded run: the program ends with its status, without hanging on the
// workers.
TEST(ordered_pipeline_death, immediate_exit_from_a_signal_handler_mid_run) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_EXIT(
        {
            signal(SIGINT, [](int) { _exit(130); });
            run_ordered_pipeline(1000000, PipelineShape{8, 1, 1000}, slow_compute,
                                 [](std::uint64_t i, std::uint64_t) {
                                     if (i == 40) kill(getpid(), SIGINT);
                                 });
            std::exit(1);
        },
        ::testing::ExitedWithCode(130), "");
}

TEST(pipeline_thread_count, environment_overrides_the_cpu_count) {
    const unsigned cpus = static_cast<unsigned>(allowed_cpu_count());
    struct Case { const char* value; unsigned threads; };
    const Case cases[] = {
        {"3", 3},     {"1", 1},      {"256", 256},   {nullptr, cpus}, {"", cpus},    {"0", cpus},
        {"-2", cpus}, {"abc", cpus}, {"4x", cpus},  {" 4", cpus},    {"257", cpus}, {"99999999999999999999", cpus},
    };
    for (const Case& c : cases) {
        const ScopedEnvironment environment("VORELLA_THREADS", c.value);
        EXPECT_EQ(pipeline_thread_count(), c.threads) << (c.value ? c.value : "(unset)");
    }
}

TEST(pipeline_thread_count, follows_the_cpus_this_process_may_run_on) {
    const ScopedEnvironment environment("VORELLA_THREADS", nullptr);
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    int first_cpu = 0;
    while (!CPU_ISSET(first_cpu, &original)) ++first_cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first_cpu, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned on_one_cpu = pipeline_thread_count();
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(on_one_cpu, 1u);
    EXPECT_EQ(pipeline_thread_count(), static_cast<unsigned>(CPU_COUNT(&original)));
}

// A long run's workers: as many as VORELLA_THREADS says; otherwise one per
// CPU, less the threads that keep busy beside them once there are
// kCpusThatLeaveRoom CPUs or more.
TEST(pipeline_thread_count, workers_leave_room_on_many_cpus_for_the_threads_beside_them) {
    {
        const ScopedEnvironment environment("VORELLA_THREADS", "5");
        EXPECT_EQ(pipeline_worker_count(2), 5u);
        EXPECT_EQ(pipeline_worker_count(2, 4), 5u) << "the number asked for is the number used";
    }
    const ScopedEnvironment environment("VORELLA_THREADS", nullptr);
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<int>(cpus.size()) < CPU_COUNT(&original); ++cpu) {
        if (CPU_ISSET(cpu, &original)) cpus.push_back(cpu);
    }
    struct Case { unsigned cpus, busy_beside, workers; };
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {7, 1, 7}, {8, 1, 7}, {8, 2, 6}, {15, 2, 13}, {15, 0, 15}};
    for (const Case& c : cases) {
        if (c.cpus > cpus.size()) continue;  // a machine with fewer CPUs
        cpu_set_t some;
        CPU_ZERO(&some);
        for (unsigned n = 0; n < c.cpus; ++n) CPU_SET(cpus[n], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        const unsigned workers = pipeline_worker_count(c.busy_beside);
        const unsigned at_most_four = pipeline_worker_count(c.busy_beside, 4);
        ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
        EXPECT_EQ(workers, c.workers) << c.cpus << " CPUs, " << c.busy_beside << " busy beside";
        EXPECT_EQ(at_most_four, std::min(c.workers, 4u)) << c.cpus << " CPUs, at most four useful";
    }
}
