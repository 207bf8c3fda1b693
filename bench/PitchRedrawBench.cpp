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
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <string>
#include <vector>

#include "editor/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "editor/PitchImage.h"
#include "tests/support/TacticBytes.h"

namespace {

using testing_support::TacticBytes;

class RedrawWindow {
public:
    RedrawWindow() {
        const std::string mainPath = dir_.File("Main.tct");
        const std::string secondPath = dir_.File("Second.tct");
        TacticBytes::WellFormed().WriteTo(mainPath);
        TacticBytes second = TacticBytes::WellFormed();
        for (int slot = 1; slot <= 11; ++slot)
            for (int zone = 1; zone <= 12; ++zone) {
                second.SetPosition(slot, zone, true, (slot * 5 + zone) % 27, (slot * 2 + zone) % 36);
                second.SetPosition(slot, zone, false, (slot * 7 + zone) % 27, (slot + zone * 2) % 36);
            }
        second.WriteTo(secondPath);
        platform::ReplaceMessageBox(
            [](QWidget*, const platform::MessageBoxRequest&) { return platform::MessageAnswer::Yes; });
        form_ = std::make_unique<TMainForm>();
        form_->show();
        for (const std::string& path : {mainPath, secondPath}) {
            platform::ReplaceOpenFileDialog([path](QWidget*, const platform::OpenFileRequest&) {
                return std::optional<QString>(QString::fromStdString(path));
            });
            form_->BrowseClick(path == mainPath ? form_->Browse1 : form_->Browse2);
        }
        form_->PageControl->setCurrentWidget(form_->TabAnti);
        QCoreApplication::processEvents();
    }

    void Redraw(bool changeZone) {
        if (changeZone) CurrentZone = (CurrentZone + 1) % 12;
        form_->UpdateFields();
        QCoreApplication::processEvents();
    }
    void CopyBackground() { form_->Image->canvas().Draw(0, 0, *PitchBackground); }
    const uchar* Pixels() { return form_->Image->surface().constBits(); }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<TMainForm> form_;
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
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    {
        RedrawWindow redraw;
        window = &redraw;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
