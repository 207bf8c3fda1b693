// One drag move on the real editor window, offscreen: ImageMouseMove with both
// tactics loaded (the redraw on the Anti tab, where both tactics are drawn and
// the second one turned round, the bars, the snapshot and the drag feedback),
// then the window's events processed so that its repaint is counted too;
// beside it a bare copy of PitchBackground onto the same surface, the floor
// any redraw pays; and resident memory over 10,000 moves.
//
// The two are interleaved: Google Benchmark's random interleaving of the
// repetitions, and after that a run of its own that alternates blocks of
// bare copies and drag moves and prints the median ratio of their CPU times.
// It also prints the area repainted per move beside the whole picture's.
// The same rounds time a keyboard step as well (an arrow key on the pitch,
// which has the keyboard: the player stored one cell on, one undo step merged
// into the last, the redraw with the selection ring and the feedback of the
// new cell, the repaint), with the drag let go before and taken up after,
// and a drag move with all eleven players selected (their rings, the feedback
// of each on the cell he would land on, the repaint).
//
// Run: bench/pitch_window_drag_bench --benchmark_repetitions=10
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPaintEvent>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <fstream>
#include <unistd.h>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"
#include "editor/PitchController.h"
#include "editor/pitch/PitchGeometry.h"

namespace {

using bench_support::CpuSecondsPerCall;
using bench_support::Median;
using bench_support::PaintCounter;
using bench_support::ThreadSeconds;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The window with two tactics loaded through its own load path, on the Anti
// tab, a drag of slot index 0 under way.
class DragWindow : public bench_support::TwoTacticsWindow {
public:
    DragWindow() {
        form_->Image->installEventFilter(&paints_);
        StartDrag();
    }

    void StartDrag() {
        const TPitchPos p = form_->MainTactic().Players[0].PosWithBall[form_->CurrentZone()];
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        const int x = hit.x, y = hit.y;
        form_->ImageMouseDown(Qt::LeftButton, x, y);
        if (!form_->View().DragActive()) std::fprintf(stderr, "the drag did not start at (%d, %d)\n", x, y);
    }

    ~DragWindow() { EndDrag(); }

    void EndDrag() {
        form_->ImageMouseUp(Qt::LeftButton, -10, -10);  // outside the grid: nothing stored
    }

    // The pitch takes the keyboard as Tab gives it (its ring shows), and gives it back.
    void BeginKeys() {
        form_->activateWindow();
        form_->Image->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (!form_->Pitch().SelectionShown()) std::fprintf(stderr, "the pitch did not take the keyboard\n");
    }
    void EndKeys() {
        form_->Image->clearFocus();
        QCoreApplication::processEvents();
    }

    // All eleven selected by a rectangle drawn with Shift over the whole
    // picture, the pitch having the keyboard.
    void SelectAll() {
        const int right = PitchImage::kWidth - 1, bottom = PitchImage::kHeight - 1;
        form_->Pitch().Press(Qt::LeftButton, Qt::ShiftModifier, 0, 0);
        form_->Pitch().Move(right, bottom);
        form_->Pitch().Release(Qt::LeftButton, right, bottom);
        QCoreApplication::processEvents();
        if (form_->Pitch().SelectedSlots().size() != 11)
            std::fprintf(stderr, "%zu players selected, not 11\n", form_->Pitch().SelectedSlots().size());
    }

    // One arrow key on the pitch: the keyboard's player one cell left or
    // right by turns, and the repaint it asks for.
    void KeyStep() {
        form_->Pitch().KeyPress(key_++ % 2 ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::processEvents();
    }

    // One pointer move over the picture, a different pixel each time, and
    // the repaint it asks for.
    void Move() {
        const int x = 20 + (move_ * 7) % 290;
        const int y = 20 + (move_ * 13) % 360;
        ++move_;
        form_->ImageMouseMove(x, y);
        QCoreApplication::processEvents();
    }

    void MoveOverEveryCell() {
        for (int gx = 0; gx < pitch::kGridColumns; ++gx)
            for (int gy = 0; gy < pitch::kGridRows; ++gy) {
                const pitch::PixelPoint p = pitch::PointerSideCentre(gx, gy);
                form_->ImageMouseMove(p.x, p.y);
                QCoreApplication::processEvents();
            }
    }

    // The bare window as a user would see it: the copy, then all of the
    // picture repainted.
    void CopyBackgroundAndRepaint() {
        CopyBackground();
        form_->Image->update();
        QCoreApplication::processEvents();
    }
    const PaintCounter& Paints() const { return paints_; }

private:
    PaintCounter paints_;
    int move_ = 0;
    int key_ = 0;
};

DragWindow* window = nullptr;

void BM_BareBackgroundCopy(benchmark::State& state) {
    for (auto _ : state) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareBackgroundCopy)->Unit(benchmark::kMicrosecond);

void BM_WindowDragMove(benchmark::State& state) {
    for (auto _ : state) {
        window->Move();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WindowDragMove)->Unit(benchmark::kMicrosecond);

void BM_BareCopyAndFullRepaint(benchmark::State& state) {
    for (auto _ : state) {
        window->CopyBackgroundAndRepaint();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareCopyAndFullRepaint)->Unit(benchmark::kMicrosecond);

// 10,000 moves after a warm-up; resident memory before and after. The
// warm-up also shows the feedback once on every grid cell, so that the
// renderer's bounded pictures of the feedback texts are all made before.
void BM_WindowDragMoveMemory(benchmark::State& state) {
    for (int i = 0; i < 1000; ++i) window->Move();
    window->MoveOverEveryCell();
    long before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentKilobytes();
        for (int i = 0; i < 10000; ++i) window->Move();
        after = ResidentKilobytes();
    }
    state.counters["rss_before_kB"] = static_cast<double>(before);
    state.counters["rss_after_kB"] = static_cast<double>(after);
    state.counters["rss_growth_kB"] = static_cast<double>(after - before);
}
BENCHMARK(BM_WindowDragMoveMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// Blocks of bare copies, drag moves, keyboard steps and drag moves of a
// selection of eleven, alternating; the medians over the rounds of the CPU
// time per call and of the ratios.
void PrintInterleavedRatio(int rounds, int perBlock) {
    using bench_support::Ratios;
    using bench_support::TimedBlock;
    // The copy draws over the surface: a move right after it starts from a
    // surface the window has not drawn, so one move before each block of
    // moves puts the window back in its drag state before moves are timed.
    const std::vector<TimedBlock> blocks = {
        {[] {
             window->CopyBackgroundAndRepaint();
             benchmark::DoNotOptimize(window->Pixels());
         }},
        {[] {
             window->CopyBackground();
             benchmark::DoNotOptimize(window->Pixels());
         }},
        {[] {
             window->Move();
             benchmark::DoNotOptimize(window->Pixels());
         },
         [] { window->Move(); }},
        {[] {
             window->KeyStep();
             benchmark::DoNotOptimize(window->Pixels());
         },
         [] {
             window->EndDrag();
             window->BeginKeys();
             window->KeyStep();
         },
         [] { window->EndKeys(); }},
        {[] {
             window->Move();
             benchmark::DoNotOptimize(window->Pixels());
         },
         [] {
             window->BeginKeys();
             window->SelectAll();
             window->StartDrag();
             window->Move();
         },
         [] {
             window->EndDrag();
             window->EndKeys();
             window->StartDrag();
         }},
    };
    const std::vector<std::vector<double>> t = bench_support::AlternatingBlocks(rounds, perBlock, blocks);
    const std::vector<double>&repaints = t[0], &copies = t[1], &moves = t[2], &keys = t[3], &groups = t[4];
    std::printf("\nInterleaved, %d rounds of %d: bare copy %.2f us, drag move %.2f us (CPU, medians);"
                " drag move / bare copy = %.2fx (median of the rounds' ratios)\n",
                rounds, perBlock, Median(copies) * 1e6, Median(moves) * 1e6, Median(Ratios(moves, copies)));
    std::printf("Bare copy with the whole picture repainted %.2f us; drag move / that = %.2fx\n",
                Median(repaints) * 1e6, Median(Ratios(moves, repaints)));
    std::printf("Keyboard step %.2f us: keyboard step / bare copy = %.2fx, keyboard step / drag move = %.2fx"
                " (medians of the rounds' ratios)\n",
                Median(keys) * 1e6, Median(Ratios(keys, copies)), Median(Ratios(keys, moves)));
    std::printf("Drag move of a selection of eleven %.2f us: / drag move = %.2fx, / bare copy = %.2fx"
                " (medians of the rounds' ratios)\n",
                Median(groups) * 1e6, Median(Ratios(groups, moves)), Median(Ratios(groups, copies)));
}

// For instruction counts under callgrind (--counted=N): N bare copies, N
// drag moves, then N keyboard steps, each in a function of its own, after a warm-up.
//   valgrind --tool=callgrind --toggle-collect='*CountedBareCopies*'
//     --toggle-collect='*CountedDragMoves*' --toggle-collect='*CountedKeySteps*'
//     bench/pitch_window_drag_bench --counted=200
// and callgrind_annotate --inclusive=yes gives each function's total.
__attribute__((noinline)) void CountedBareCopies(int n) {
    for (int i = 0; i < n; ++i) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
    }
}
__attribute__((noinline)) void CountedDragMoves(int n) {
    for (int i = 0; i < n; ++i) {
        window->Move();
        benchmark::DoNotOptimize(window->Pixels());
    }
}
__attribute__((noinline)) void CountedKeySteps(int n) {
    for (int i = 0; i < n; ++i) {
        window->KeyStep();
        benchmark::DoNotOptimize(window->Pixels());
    }
}
void RunCounted(int n) {
    for (int i = 0; i < 200; ++i) window->Move();
    window->MoveOverEveryCell();
    CountedBareCopies(n);
    window->Move();
    CountedDragMoves(n);
    window->EndDrag();
    window->BeginKeys();
    for (int i = 0; i < 20; ++i) window->KeyStep();
    CountedKeySteps(n);
    window->EndKeys();
    window->StartDrag();
    std::printf("%d bare copies, %d drag moves and %d keyboard steps run for counting\n", n, n, n);
}

// Every benchmark measures the steady state: the feedback's picture of every
// grid cell's text is made once before (the first feedback on a cell pays
// for its picture), and this prints what that first visit costs.
void WarmUpAndPrintFirstFeedbackCost() {
    const double start = ThreadSeconds();
    window->MoveOverEveryCell();
    std::printf("First feedback on each of the 972 grid cells: %.1f us per move (text pictures made)\n",
                (ThreadSeconds() - start) / (pitch::kGridColumns * pitch::kGridRows) * 1e6);
}

void PrintRepaintedArea() {
    const long long pixelsBefore = window->Paints().pixels;
    const int eventsBefore = window->Paints().events;
    constexpr int kMoves = 1000;
    for (int i = 0; i < kMoves; ++i) window->Move();
    const PaintCounter& after = window->Paints();
    const double perMove = static_cast<double>(after.pixels - pixelsBefore) / kMoves;
    std::printf("Repainted per move: %.0f pixels in %.2f paint events; the whole picture is %d pixels"
                " (%.1f%% of it)\n",
                perMove, static_cast<double>(after.events - eventsBefore) / kMoves,
                PitchImage::kWidth * PitchImage::kHeight,
                100.0 * perMove / (PitchImage::kWidth * PitchImage::kHeight));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Repetitions run in random order unless asked otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool ratioOnly = false;
    int counted = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        ratioOnly |= a == "--ratio_only";
        if (a.rfind("--counted=", 0) == 0) counted = std::stoi(a.substr(10));
    }
    args.erase(std::remove_if(args.begin() + 1, args.end(),
                              [](char* a) {
                                  const std::string s = a;
                                  return s == "--ratio_only" || s.rfind("--counted=", 0) == 0;
                              }),
               args.end());
    if (!bench_support::InitializeInterleaved(args)) return 1;
    {
        DragWindow drag;
        window = &drag;
        if (counted > 0) {
            RunCounted(counted);
        } else {
            WarmUpAndPrintFirstFeedbackCost();
            if (!ratioOnly) benchmark::RunSpecifiedBenchmarks();
            PrintInterleavedRatio(15, 300);
            PrintRepaintedArea();
        }
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
