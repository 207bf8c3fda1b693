// What the benchmarks share: Google Benchmark started with the repetitions in
// random interleaved order, the thread's CPU clock, and the median that the
// runs of alternating blocks print.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

// Initializes Google Benchmark from the arguments (the program's name first)
// with random interleaving of the repetitions put before the others, so that
// the command line can still turn it off. False when an argument was not
// understood (it has been reported).
inline bool InitializeInterleaved(std::vector<char*> args) {
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

inline bool InitializeInterleaved(int argc, char** argv) {
    return InitializeInterleaved(std::vector<char*>(argv, argv + argc));
}

// CPU time of the calling thread, in seconds.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// CPU seconds per call of `call`, run `calls` times in a row.
template <typename Call>
double CpuSecondsPerCall(int calls, Call&& call) {
    const double start = ThreadSeconds();
    for (int i = 0; i < calls; ++i) call();
    return (ThreadSeconds() - start) / calls;
}

// One block of the alternating rounds: `call` timed `perBlock` times in a
// row, with untimed set-up before and after it.
struct TimedBlock {
    std::function<void()> call;
    std::function<void()> before = [] {};
    std::function<void()> after = [] {};
};

// `rounds` rounds, each running the blocks one after the other in the order
// given; for each block, the CPU seconds per call of every round.
inline std::vector<std::vector<double>> AlternatingBlocks(int rounds, int perBlock,
                                                          const std::vector<TimedBlock>& blocks) {
    std::vector<std::vector<double>> seconds(blocks.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < blocks.size(); ++i) {
            blocks[i].before();
            seconds[i].push_back(CpuSecondsPerCall(perBlock, blocks[i].call));
            blocks[i].after();
        }
    return seconds;
}

// Per round, a[i] / b[i].
inline std::vector<double> Ratios(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
    return ratios;
}

// The middle value (of an even count, the upper of the two middle ones).
inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace bench_support
