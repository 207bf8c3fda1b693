// Start-up time of the editor, from process start to its main window mapped,
// beside a bare Qt main window of the same size started the same way; and the
// game lookup alone. The Wine prefix holds a real-size system.reg (about 2 MB)
// with the game's key last.
//
// Run on a display, for example:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bench/startup_bench
// Each iteration spawns the probe and takes the time from just before the
// spawn to the moment the probe reports its window exposed (CLOCK_MONOTONIC).
// The bare window shows a line of text. The two programs' repetitions run in
// random interleaved order, and afterwards the two are started alternately
// and the median ratio of the pairs is printed.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/tactic/Cm_info.h"
#include "tests/support/TacticBytes.h"
#include "tests/support/WineRegistryFile.h"

extern char** environ;

namespace {

// The clock the probes report in (see tests/support/StartupWatcher.h).
long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct BenchPrefix {
    testing_support::TempDir dir;
    std::string path = (dir.path() / "prefix").string();
    BenchPrefix() {
        testing_support::MakeWinePrefix(
            path, testing_support::RealSizeSystemReg(
                      2'000'000, testing_support::GameKeyBlock("C:\\\\Games\\\\CM", "1.0")));
    }
};

BenchPrefix& Prefix() {
    static BenchPrefix prefix;
    return prefix;
}

// Seconds from spawning the program to its report of a mapped window; negative on failure.
double SecondsToExposed(const char* program, const char* argument) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "WINEPREFIX=", 11) != 0) env.emplace_back(*e);
    env.push_back("WINEPREFIX=" + Prefix().path);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    if (!argument) argv[1] = nullptr;

    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const long long start = MonotonicNanoseconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    FILE* reader = fdopen(out[0], "r");
    long long exposed = -1;
    char line[256];
    while (std::fgets(line, sizeof line, reader))
        if (std::sscanf(line, "exposed %lld", &exposed) == 1) break;
    while (std::fgets(line, sizeof line, reader)) {}
    std::fclose(reader);
    int status = 0;
    waitpid(pid, &status, 0);
    return exposed < 0 ? -1 : (exposed - start) / 1e9;
}

void RunStartBenchmark(benchmark::State& state, const char* program, const char* argument) {
    for (auto _ : state) {
        const double seconds = SecondsToExposed(program, argument);
        if (seconds < 0) {
            state.SkipWithError("the program did not report a mapped window (no display?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_PitchwrightStartToShown(benchmark::State& state) {
    RunStartBenchmark(state, PITCHWRIGHT_PROBE, "yes");
}
void BM_BareWindowStartToShown(benchmark::State& state) {
    RunStartBenchmark(state, BARE_WINDOW_PROBE, nullptr);
}

void BM_ReadGameRegistry2MB(benchmark::State& state) {
    setenv("WINEPREFIX", Prefix().path.c_str(), 1);
    for (auto _ : state) {
        TCmInfo info;
        const bool found = ReadGameRegistry(info);
        benchmark::DoNotOptimize(found);
        if (!found) state.SkipWithError("game key not found");
    }
}

}  // namespace

BENCHMARK(BM_BareWindowStartToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(6);
BENCHMARK(BM_PitchwrightStartToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(6);
BENCHMARK(BM_ReadGameRegistry2MB)->Unit(benchmark::kMillisecond);

namespace {

// The two started one after the other, pair by pair.
void PrintAlternatingRatio(int pairs) {
    std::vector<double> bare, editor, ratios;
    for (int i = 0; i < pairs; ++i) {
        const double b = SecondsToExposed(BARE_WINDOW_PROBE, nullptr);
        const double e = SecondsToExposed(PITCHWRIGHT_PROBE, "yes");
        if (b <= 0 || e <= 0) {
            std::printf("\nAlternating: a program did not report a mapped window (no display?)\n");
            return;
        }
        bare.push_back(b);
        editor.push_back(e);
        ratios.push_back(e / b);
    }
    std::printf("\nAlternating, %d pairs: bare window with a line of text %.1f ms, editor %.1f ms"
                " (medians); editor / bare = %.3fx (median of the pairs' ratios)\n",
                pairs, bench_support::Median(bare) * 1e3, bench_support::Median(editor) * 1e3,
                bench_support::Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_support::InitializeInterleaved(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    PrintAlternatingRatio(30);
    benchmark::Shutdown();
    return 0;
}
