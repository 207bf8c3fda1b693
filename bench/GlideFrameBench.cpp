// One frame of the players' glide through the real window, offscreen, with
// both tactics loaded on the Anti tab and the ball shown: BM_GlideFrame moves
// a running glide (the mode changed) to another fraction of its time, which
// draws the picture with all 22 markers at in-between places and the ball
// (only what moved since the last frame restored), the repaint processed;
// beside BM_BareBackgroundCopy, a bare copy of PitchBackground onto the same
// surface (the unit of the drag benchmark). Repetitions run in random
// interleaved order; then rounds of alternating blocks of copies and frames
// print the median ratio, and the area repainted per frame is printed.
//
// Run: QT_QPA_PLATFORM=offscreen bench/glide_frame_bench
//        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
//      (--ratio_only: only the alternating rounds and the area;
//       --counted=N: N copies and N frames for callgrind, see RunCounted)
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QPaintEvent>
#include <QRadioButton>
#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"
#include "editor/BallAndPlay.h"

namespace {

using bench_support::PaintCounter;

class GlideWindow : public bench_support::TwoTacticsWindow {
public:
    GlideWindow() {
        if (!form_->ActionShowBall->isChecked()) form_->ActionShowBall->trigger();
        form_->Image->installEventFilter(&paints_);
    }
    const PaintCounter& Paints() const { return paints_; }
    // Glides that take ten minutes: under callgrind's slowdown a glide of
    // the usual length would end, and another start, every few frames.
    void StretchGlides() { form_->Ball().Glide().SetMilliseconds(600000); }
    // A frame of a running glide; a new glide when the last one ended.
    void Frame() {
        if (!form_->Ball().Glide().Running()) {
            (form_->WithBall->isChecked() ? form_->WithoutBall : form_->WithBall)->click();
            step_ = 0;
        }
        step_ = step_ % 15 + 1;  // fractions 1/16 .. 15/16, never the end
        form_->Ball().Glide().JumpTo(step_ / 16.0);
        QCoreApplication::processEvents();
    }

private:
    PaintCounter paints_;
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

// Blocks of bare copies and frames, alternating; the medians over the rounds.
void PrintInterleavedRatio(int rounds, int perBlock) {
    using bench_support::Median;
    const std::vector<std::vector<double>> t = bench_support::AlternatingBlocks(
        rounds, perBlock,
        {{[] {
              window->CopyBackground();
              benchmark::DoNotOptimize(window->Pixels());
          }},
         // The copy drew over the surface: one frame first draws it whole again.
         {[] {
              window->Frame();
              benchmark::DoNotOptimize(window->Pixels());
          },
          [] { window->Frame(); }}});
    std::printf("\nInterleaved, %d rounds of %d: bare copy %.2f us, glide frame %.2f us (CPU, medians);"
                " glide frame / bare copy = %.2fx (median of the rounds' ratios)\n",
                rounds, perBlock, Median(t[0]) * 1e6, Median(t[1]) * 1e6,
                Median(bench_support::Ratios(t[1], t[0])));
}

void PrintRepaintedArea() {
    window->Frame();
    const long long pixelsBefore = window->Paints().pixels;
    const int eventsBefore = window->Paints().events;
    constexpr int kFrames = 1000;
    for (int i = 0; i < kFrames; ++i) window->Frame();
    const double perFrame = static_cast<double>(window->Paints().pixels - pixelsBefore) / kFrames;
    const int whole = PitchImage::kWidth * PitchImage::kHeight;
    std::printf("Repainted per frame: %.0f pixels in %.2f paint events; the whole picture is %d pixels"
                " (%.1f%% of it)\n",
                perFrame, static_cast<double>(window->Paints().events - eventsBefore) / kFrames, whole,
                100.0 * perFrame / whole);
}

// For instruction counts under callgrind (--counted=N): N bare copies, then
// N frames, each in a function of its own, after a warm-up.
//   valgrind --tool=callgrind --toggle-collect='*CountedBareCopies*'
//     --toggle-collect='*CountedFrames*' bench/glide_frame_bench --counted=200
// and callgrind_annotate --inclusive=yes gives each function's total.
__attribute__((noinline)) void CountedBareCopies(int n) {
    for (int i = 0; i < n; ++i) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
    }
}
__attribute__((noinline)) void CountedFrames(int n) {
    for (int i = 0; i < n; ++i) {
        window->Frame();
        benchmark::DoNotOptimize(window->Pixels());
    }
}
void RunCounted(int n) {
    window->StretchGlides();
    for (int i = 0; i < 100; ++i) window->Frame();
    CountedBareCopies(n);
    window->Frame();
    CountedFrames(n);
    std::printf("%d bare copies and %d glide frames run for counting\n", n, n);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<char*> args;
    bool ratioOnly = false;
    int counted = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (i > 0 && a == "--ratio_only")
            ratioOnly = true;
        else if (i > 0 && a.rfind("--counted=", 0) == 0)
            counted = std::stoi(a.substr(10));
        else
            args.push_back(argv[i]);
    }
    if (!bench_support::InitializeInterleaved(args)) return 1;
    {
        GlideWindow glide;
        window = &glide;
        if (counted > 0) {
            RunCounted(counted);
        } else {
            if (!ratioOnly) benchmark::RunSpecifiedBenchmarks();
            PrintInterleavedRatio(15, 300);
            PrintRepaintedArea();
        }
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
