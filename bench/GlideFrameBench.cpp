// One frame of the players' glide through the real window, offscreen, with
// both tactics loaded on the Anti tab and the ball shown: BM_GlideFrame moves
// a running glide (the mode changed) to another fraction of its time, which
// draws the picture with all 22 markers at in-between places and the ball,
// the repaint processed; beside BM_BareBackgroundCopy, a bare copy of
// PitchBackground onto the same surface (the unit of the drag benchmark).
// Repetitions run in random interleaved order.
//
// Run: QT_QPA_PLATFORM=offscreen bench/glide_frame_bench
//        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QRadioButton>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"

namespace {

class GlideWindow : public bench_support::TwoTacticsWindow {
public:
    GlideWindow() {
        if (!form_->ActionShowBall->isChecked()) form_->ActionShowBall->trigger();
    }
    // A frame of a running glide; a new glide when the last one ended.
    void Frame() {
        if (!form_->Glide().Running()) {
            (form_->WithBall->isChecked() ? form_->WithoutBall : form_->WithBall)->click();
            step_ = 0;
        }
        step_ = step_ % 15 + 1;  // fractions 1/16 .. 15/16, never the end
        form_->Glide().JumpTo(step_ / 16.0);
        QCoreApplication::processEvents();
    }

private:
    int step_ = 0;
};

GlideWindow* window = nullptr;

void BM_BareBackgroundCopy(benchmark::State& state) {
    for (auto _ : state) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareBackgroundCopy)->Unit(benchmark::kMicrosecond);

void BM_GlideFrame(benchmark::State& state) {
    for (auto _ : state) {
        window->Frame();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench_support::InitializeInterleaved(argc, argv)) return 1;
    {
        GlideWindow glide;
        window = &glide;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
