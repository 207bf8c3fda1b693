// Load and save of one tactic as the editor's Save button does it (load the
// file, make its reserve copy, save the tactic back, each flushed), beside a
// bare read and write of 1461 bytes of the same file with plain system calls;
// CPU time, on tmpfs (/dev/shm, unless TMPDIR names another folder).
//
// The two are run in random interleaved order and, after that, in alternating
// blocks whose median ratio and CPU times are printed.
//
// Run: bench/tactic_file_bench --benchmark_repetitions=10
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/tactic/Cm_tactic.h"
#include "editor/tactic/DisplayName.h"
#include "tests/support/TacticBytes.h"

namespace {

using bench_support::CpuSecondsPerCall;
using bench_support::Median;
using testing_support::TacticBytes;

struct Files {
    testing_support::TempDir dir;
    std::string tactic = dir.File("Bench.tct");
    std::string bare = dir.File("Bare.tct");
    TCmTactic loaded;
    Files() {
        TacticBytes::Random(7).WriteTo(tactic);
        TacticBytes::Random(7).WriteTo(bare);
    }
};

Files* files = nullptr;

bool LoadAndSave() {
    return files->loaded.Load(files->tactic) &&
           files->loaded.Save(files->tactic, ReserveCopyPath(files->tactic));
}

bool BareReadWrite() {
    unsigned char bytes[1461];
    const int fd = ::open(files->bare.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::pread(fd, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes) &&
                    ::pwrite(fd, bytes, sizeof bytes, 0) == ssize_t(sizeof bytes);
    ::close(fd);
    return ok;
}

void BM_BareReadWrite1461(benchmark::State& state) {
    for (auto _ : state)
        if (!BareReadWrite()) state.SkipWithError("bare read and write failed");
}
BENCHMARK(BM_BareReadWrite1461)->Unit(benchmark::kMicrosecond);

void BM_LoadAndSaveWithReserveCopy(benchmark::State& state) {
    for (auto _ : state)
        if (!LoadAndSave()) state.SkipWithError(files->loaded.ErrorString().c_str());
}
BENCHMARK(BM_LoadAndSaveWithReserveCopy)->Unit(benchmark::kMicrosecond);

void PrintInterleavedRatio(int rounds, int perBlock) {
    std::vector<double> bare, full, ratios;
    for (int round = 0; round < rounds; ++round) {
        const double b = CpuSecondsPerCall(perBlock, BareReadWrite);
        const double f = CpuSecondsPerCall(perBlock, LoadAndSave);
        bare.push_back(b);
        full.push_back(f);
        ratios.push_back(f / b);
    }
    std::printf("\nInterleaved, %d rounds of %d: bare read + write of 1461 bytes %.1f us, load + reserve"
                " copy + save %.1f us (CPU, medians); ratio %.2fx (median of the rounds' ratios)\n",
                rounds, perBlock, Median(bare) * 1e6, Median(full) * 1e6, Median(ratios));
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("TMPDIR") && ::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
    if (!bench_support::InitializeInterleaved(argc, argv)) return 1;
    {
        Files f;
        files = &f;
        benchmark::RunSpecifiedBenchmarks();
        PrintInterleavedRatio(15, 200);
        files = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
