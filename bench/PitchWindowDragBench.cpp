// One drag move on the real editor window, offscreen: ImageMouseMove with both
// tactics loaded (the full redraw on the Anti tab, where both tactics are
// drawn and the second one turned round, the bars, the snapshot and the drag
// feedback); beside it a bare copy of PitchBackground onto the same surface,
// the floor any redraw pays; and resident memory over 10,000 moves.
//
// Run: bench/pitch_window_drag_bench --benchmark_repetitions=10
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "editor/Cm_tactic.h"
#include "editor/Mainunit.h"
#include "editor/PitchGeometry.h"
#include "editor/PitchImage.h"
#include "tests/support/TacticBytes.h"

namespace {

using testing_support::TacticBytes;

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The window with two tactics loaded through its own load path, on the Anti
// tab, a drag of slot index 0 under way.
class DragWindow {
public:
    DragWindow() {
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

        // No game in the registry here: go on without it.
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

        const TPitchPos p = MainTactic->Players[0].PosWithBall[CurrentZone];
        const pitch::PixelPoint hit = pitch::PointerSideCentre(p.x, p.y);
        const int x = hit.x, y = hit.y;
        form_->ImageMouseDown(Qt::LeftButton, x, y);
        if (!DragActive) std::fprintf(stderr, "the drag did not start at (%d, %d)\n", x, y);
    }

    ~DragWindow() {
        form_->ImageMouseUp(Qt::LeftButton, -10, -10);  // outside the grid: nothing stored
    }

    // One pointer move over the picture, a different pixel each time.
    void Move() {
        const int x = 20 + (move_ * 7) % 290;
        const int y = 20 + (move_ * 13) % 360;
        ++move_;
        form_->ImageMouseMove(x, y);
    }

    void CopyBackground() { form_->Image->canvas().Draw(0, 0, *PitchBackground); }
    const uchar* Pixels() { return form_->Image->surface().constBits(); }

private:
    testing_support::TempDir dir_;
    std::unique_ptr<TMainForm> form_;
    int move_ = 0;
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

// 10,000 moves after a warm-up; resident memory before and after.
void BM_WindowDragMoveMemory(benchmark::State& state) {
    for (int i = 0; i < 1000; ++i) window->Move();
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    {
        DragWindow drag;
        window = &drag;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
