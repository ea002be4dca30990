// The writer's own serial time of the long runs: the CPU time of the one
// thread that writes the years in order (the workers' time is not in it),
// which no number of workers can shorten. Each run is the program's own
// dialogue on the real console, as the program runs it: the keys from a
// file on standard input, the screen on /dev/null, the printer a file of
// its own, with the workers the run starts by default.
//
//   BM_mireth_creation_writer  MIRETH's Creation run over -6000..10000, printed
//   BM_quintel_table_writer    QUINTEL's table of the years 1..1000000, printed
//
// The time reported is the writer's CPU time per run; the counter wall_ms
// is the run's wall time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "console.h"
#include "mireth.h"
#include "sorpel.h"

namespace {

double seconds_of(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

double clock_seconds(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return seconds_of(now);
}

struct RunTimes {
    double writer_seconds = 0;
    double wall_seconds = 0;
};

// Runs `dialogue` with `keys` on its keyboard until the keys run out, then
// hands the printer its last records, as the end of a program does.
RunTimes time_dialogue(int (*dialogue)(vorella::Console&), const std::string& keys) {
    char keys_path[] = "/tmp/vorella_bench_keysXXXXXX";
    char printer_path[] = "/tmp/vorella_bench_printerXXXXXX";
    const int keys_fd = ::mkstemp(keys_path);
    const int printer_fd = ::mkstemp(printer_path);
    if (keys_fd < 0 || printer_fd < 0 || ::write(keys_fd, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
        std::abort();
    ::lseek(keys_fd, 0, SEEK_SET);
    ::close(printer_fd);
    ::setenv("VORELLA_PRINTER", printer_path, 1);
    const int saved_input = ::dup(STDIN_FILENO);
    const int saved_output = ::dup(STDOUT_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    ::dup2(keys_fd, STDIN_FILENO);
    ::dup2(null_fd, STDOUT_FILENO);

    RunTimes times;
    const double cpu_start = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall_start = clock_seconds(CLOCK_MONOTONIC);
    {
        vorella::Console console = vorella::make_terminal_console();
        try {
            dialogue(console);
        } catch (const vorella::EndOfInput&) {
        }
        vorella::flush_output(console);
    }
    times.writer_seconds = clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu_start;
    times.wall_seconds = clock_seconds(CLOCK_MONOTONIC) - wall_start;

    ::dup2(saved_input, STDIN_FILENO);
    ::dup2(saved_output, STDOUT_FILENO);
    for (int fd : {saved_input, saved_output, null_fd, keys_fd}) ::close(fd);
    ::unlink(keys_path);
    ::unlink(printer_path);
    ::unsetenv("VORELLA_PRINTER");
    return times;
}

void run_writer_benchmark(benchmark::State& state, int (*dialogue)(vorella::Console&), const std::string& keys) {
    double wall = 0;
    for (auto _ : state) {
        const RunTimes times = time_dialogue(dialogue, keys);
        state.SetIterationTime(times.writer_seconds);
        wall += times.wall_seconds;
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3 / static_cast<double>(state.iterations()));
}

void BM_mireth_creation_writer(benchmark::State& state) {
    run_writer_benchmark(state, vorella::run_mireth, "\nc\nP\ny\n-6000\n10000\n");
}
BENCHMARK(BM_mireth_creation_writer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void BM_quintel_table_writer(benchmark::State& state) {
    run_writer_benchmark(state, vorella::run_sorpel, "10\nP\nT\n1\n1000000\n");
}
BENCHMARK(BM_quintel_table_writer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace
