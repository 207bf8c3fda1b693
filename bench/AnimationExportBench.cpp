// The animated GIF's export against drawing the same frames without
// encoding, in one run, for the longest route (all twelve zones with the
// change of possession: 24 position sets, 23 glides, the second tactic as
// the opponent, the glide's 250 ms and the 1 s pause):
// - BM_DrawFrames: every frame of the plan drawn by the glide's renderer on
//   the 331 x 401 picture (animation_export::AnimationFrames), nothing else;
// - BM_ExportGif: the whole export as it is written: the same frames drawn,
//   collected into one colour table and written as a GIF file in memory.
// Then alternating blocks of the two and the median of their ratios
// (export / drawing); the goal is at most 2. The size of the GIF is printed
// with it.
//
// Run: QT_QPA_PLATFORM=offscreen bench/animation_export_bench
//        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//      (--ratio_only: only the alternating blocks; --write=FILE: only writes
//       the GIF made, to look at)
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "bench/BenchSupport.h"
#include "editor/AnimationExport.h"
#include "editor/pitch/StoredPitchPicture.h"
#include "editor/tactic/Cm_tactic.h"
#include "tests/support/TacticBytes.h"

namespace {

TCmTactic mainTactic;
TCmTactic secondTactic;
QImage background;

pitch::PitchScene Scene() {
    pitch::PitchScene scene;
    scene.mainTactic = &mainTactic;
    scene.secondTactic = &secondTactic;
    scene.tab = pitch::PitchTab::Anti;
    return scene;
}

animation_plan::PlanOptions Longest() {
    animation_plan::PlanOptions options;
    options.route = ball_glide::PlayRoute::AllZones;
    options.possession = true;
    return options;
}

QString Font() { return QGuiApplication::font().family(); }

// Every frame drawn, not encoded.
qint64 DrawFrames() {
    animation_export::AnimationFrames frames(Scene(), background, Font(), animation_plan::MakePlan(Longest()));
    qint64 sum = 0;
    for (int i = 0; i < frames.Count(); ++i) sum += frames.Draw(i).picture.constBits()[i];
    return sum;
}

QByteArray lastGif;

// The whole export, in memory.
qint64 ExportGif() {
    animation_export::AnimationExport exporter(Scene(), background, Font(), Longest());
    while (exporter.Step()) {
    }
    lastGif = exporter.Gif().Bytes();
    return lastGif.size();
}

void BM_DrawFrames(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DrawFrames());
}
BENCHMARK(BM_DrawFrames)->Unit(benchmark::kMillisecond);

void BM_ExportGif(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ExportGif());
    state.counters["bytes"] = static_cast<double>(lastGif.size());
}
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond);

void PrintRatios() {
    const std::vector<std::vector<double>> seconds = bench_support::AlternatingBlocks(
        15, 2, {{[] { benchmark::DoNotOptimize(DrawFrames()); }}, {[] { benchmark::DoNotOptimize(ExportGif()); }}});
    const animation_plan::Plan plan = animation_plan::MakePlan(Longest());
    std::printf("Longest route (all zones with possession, %zu frames, %.2f s): frames drawn %.1f ms; GIF export "
                "%.1f ms (%.2fx the drawing); GIF %lld bytes; medians of 15 alternating rounds, CPU time\n",
                plan.frames.size(), plan.totalCentiseconds / 100.0, bench_support::Median(seconds[0]) * 1e3,
                bench_support::Median(seconds[1]) * 1e3,
                bench_support::Median(bench_support::Ratios(seconds[1], seconds[0])),
                static_cast<long long>(lastGif.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool ratioOnly = false;
    const char* writeTo = nullptr;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratio_only") == 0) ratioOnly = true;
        else if (std::strncmp(argv[i], "--write=", 8) == 0) writeTo = argv[i] + 8;
        else args.push_back(argv[i]);
    }
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (!bench_support::InitializeInterleaved(args)) return 1;
    QTemporaryDir dir;
    using testing_support::TacticBytes;
    TacticBytes::WellFormed().WriteTo(dir.filePath("main.tct").toStdString());
    TacticBytes::Random(5).WriteTo(dir.filePath("second.tct").toStdString());
    if (!mainTactic.Load(dir.filePath("main.tct").toStdString()) ||
        !secondTactic.Load(dir.filePath("second.tct").toStdString()))
        return 1;
    background = pitch::StoredPitchPicture();
    if (writeTo) {
        ExportGif();
        QFile file(QString::fromLocal8Bit(writeTo));
        return file.open(QIODevice::WriteOnly) && file.write(lastGif) == lastGif.size() ? 0 : 1;
    }
    ExportGif();  // warm-up
    if (!ratioOnly) benchmark::RunSpecifiedBenchmarks();
    PrintRatios();
    benchmark::Shutdown();
    return 0;
}
