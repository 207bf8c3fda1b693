// One drag move of the pitch picture, offscreen on a 331 x 399 surface: the
// full redraw (picture, zone rectangle, both tactics), the potentials, the
// snapshot copy and the drag feedback; beside it a bare copy of the picture
// onto the same surface, the floor any redraw pays.
//
// Run: QT_QPA_PLATFORM=offscreen bench/pitch_redraw_bench
//        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "editor/Cm_tactic.h"
#include "editor/PitchPainter.h"
#include "editor/Potentials.h"
#include "tests/support/PitchPicture.h"

namespace {

using namespace pitch;

// Positions spread over the grid, different per slot, zone and mode.
TCmTactic SpreadTactic(int seed) {
    TCmTactic tactic;
    for (int i = 0; i < 11; ++i)
        for (int z = 0; z < kZoneCount; ++z) {
            tactic.Players[i].PosWithBall[z] = {(i * 5 + z + seed) % kGridColumns,
                                                (i * 3 + z * 2 + seed) % kGridRows};
            tactic.Players[i].PosWithoutBall[z] = {(i * 7 + z + seed) % kGridColumns,
                                                   (i * 2 + z + seed) % kGridRows};
        }
    return tactic;
}

struct DragFixture {
    QImage background = testing_support::MakePitchPicture().convertToFormat(QImage::Format_RGB32);
    QImage surface{kSurfaceWidth, kSurfaceHeight, QImage::Format_RGB32};
    QImage snapshot;
    platform::Canvas canvas{&surface};
    TCmTactic mainTactic = SpreadTactic(0);
    TCmTactic secondTactic = SpreadTactic(11);
    PitchScene scene;
    int move = 0;

    DragFixture() {
        surface.fill(Qt::black);
        canvas.SetFontName(QStringLiteral("MS Sans Serif"));
        scene.mainTactic = &mainTactic;
        scene.secondTactic = &secondTactic;
        scene.tab = PitchTab::Anti;  // both tactics drawn, the second mirrored
        scene.currentZone = 5;
        scene.withBall = true;
    }

    // One ImageMouseMove during a drag: redraw, bars, snapshot, feedback.
    int DragMove() {
        const int x = 20 + (move * 7) % 290;
        const int y = 20 + (move * 13) % 360;
        ++move;
        DrawPitch(canvas, background, scene);
        const BiasBars bars = CalculateBiasBars(mainTactic, secondTactic);
        snapshot = surface.copy();
        DrawDragFeedback(canvas, mainTactic, 7, x, y, false, false, scene.mainBrushColor,
                         scene.mainPenColor);
        return bars.attackMain;
    }
};

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void BM_BareBackgroundCopy(benchmark::State& state) {
    DragFixture f;
    for (auto _ : state) {
        f.canvas.Draw(0, 0, f.background);
        benchmark::DoNotOptimize(f.surface.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareBackgroundCopy)->Unit(benchmark::kMicrosecond);

void BM_DragMove(benchmark::State& state) {
    DragFixture f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.DragMove());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

// 10,000 moves after a warm-up; resident memory before and after.
void BM_DragMoveMemory(benchmark::State& state) {
    DragFixture f;
    for (int i = 0; i < 1000; ++i) f.DragMove();
    long before = 0, after = 0;
    for (auto _ : state) {
        before = ResidentKilobytes();
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(f.DragMove());
        after = ResidentKilobytes();
    }
    state.counters["rss_before_kB"] = static_cast<double>(before);
    state.counters["rss_after_kB"] = static_cast<double>(after);
    state.counters["rss_growth_kB"] = static_cast<double>(after - before);
}
BENCHMARK(BM_DragMoveMemory)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts need the application
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
