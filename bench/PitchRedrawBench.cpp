// The pitch picture's redraw through the real window, offscreen: UpdateFields
// of the editor with both tactics loaded on the Anti tab (both tactics drawn,
// the second turned round), in the window's own font, with the repaint
// processed. Two kinds of redraw:
// - BM_FullRedraw: the zone changes before each redraw, so nothing can be
//   reused: background, zone rectangle, 22 markers, bars and snapshot;
// - BM_UnchangedRedraw: nothing changes (as on every drag move before its
//   feedback): the last complete picture is reused;
// beside BM_BareBackgroundCopy, a bare copy of PitchBackground onto the same
// surface. Repetitions run in random interleaved order.
//
// Run: QT_QPA_PLATFORM=offscreen bench/pitch_redraw_bench
//        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"

namespace {

class RedrawWindow : public bench_support::TwoTacticsWindow {
public:
    void Redraw(bool changeZone) {
        if (changeZone) form_->View().SetCurrentZone((form_->CurrentZone() + 1) % 12);
        form_->UpdateFields();
        QCoreApplication::processEvents();
    }
};

RedrawWindow* window = nullptr;

void BM_BareBackgroundCopy(benchmark::State& state) {
    for (auto _ : state) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareBackgroundCopy)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    for (auto _ : state) {
        window->Redraw(true);
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_UnchangedRedraw(benchmark::State& state) {
    window->Redraw(false);  // after the bare copy: the surface is the picture again
    for (auto _ : state) {
        window->Redraw(false);
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UnchangedRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench_support::InitializeInterleaved(argc, argv)) return 1;
    {
        RedrawWindow redraw;
        window = &redraw;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
