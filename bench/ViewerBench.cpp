// The viewer's drawing speed: all twenty-four thumbnails with both buffers
// loaded and "Versus" chosen, one drag move on the large view (a mouse event
// through Qt, the buffer write, the large view's redraw and the label), and
// one arrow key on the large view with the ring shown (a key event through
// Qt, the step merged into the history, the large view and the set's
// thumbnail redrawn, the ring and the labels). The "AndPaint" variants also
// let Qt paint the visible widgets. After them, 15 rounds of alternating
// blocks of drag moves and key moves print the median ratio.
//
//   build/bench/viewer_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"

#include "tests/viewer/ViewerFixtures.h"
#include "viewer/Main.h"

using pitchboard::TMainForm;

namespace {

TMainForm* form = nullptr;

void BM_DrawSmallImages(benchmark::State& state) {
    for (auto _ : state) form->teRadioClick();  // redraws the 24 thumbnails and nothing else
}
BENCHMARK(BM_DrawSmallImages)->Unit(benchmark::kMicrosecond);

void BM_DrawSmallImagesAndPaint(benchmark::State& state) {
    for (auto _ : state) {
        form->teRadioClick();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DrawSmallImagesAndPaint)->Unit(benchmark::kMicrosecond);

void SendMove(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, form->BigImage->mapToGlobal(at), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &move);
}

// A drag of slot 1 of tag 14 held from `start` on.
QPoint StartDrag() {
    const viewer::BufferPosition at = viewer::ReadPosition(form->Document().MainBuffer(), 1, 14);
    const QPoint start(8 * at.x + 4, 287 - 8 * at.y - 4);
    QMouseEvent press(QEvent::MouseButtonPress, start, form->BigImage->mapToGlobal(start),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &press);
    return start;
}

void EndDrag(QPoint start) {
    QMouseEvent release(QEvent::MouseButtonRelease, start, form->BigImage->mapToGlobal(start),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &release);
}

template <bool kPaint>
void DragMove(benchmark::State& state) {
    // Start a drag on slot 1 of tag 14, then move it between two cells.
    const QPoint start = StartDrag();
    bool flip = false;
    for (auto _ : state) {
        SendMove(flip ? QPoint(100, 100) : QPoint(108, 92));
        if (kPaint) QApplication::processEvents();
        flip = !flip;
    }
    EndDrag(start);
}

// The arrow keys go to the large view with slot 1 ringed, as the user's do
// when it has the keyboard.
void SendArrow(bool right) {
    const Qt::Key key = right ? Qt::Key_Right : Qt::Key_Left;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &release);
}

void RingSlotOne() {
    form->activateWindow();
    form->BigImage->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QKeyEvent one(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(form->BigImage, &one);
}

template <bool kPaint>
void KeyMove(benchmark::State& state) {
    RingSlotOne();
    bool flip = false;
    for (auto _ : state) {
        SendArrow(flip);
        if (kPaint) QApplication::processEvents();
        flip = !flip;
    }
    if (!form->LargeView().RingShown()) state.SkipWithError("no ring: the keys did not reach the large view");
}
void BM_KeyMove(benchmark::State& state) { KeyMove<false>(state); }
void BM_KeyMoveAndPaint(benchmark::State& state) { KeyMove<true>(state); }
BENCHMARK(BM_KeyMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyMoveAndPaint)->Unit(benchmark::kMicrosecond);

// Key move / drag move, each with its painting: the median of 15 rounds of
// alternating blocks.
void PrintKeyToDragRatio() {
    constexpr int kRounds = 15;
    constexpr int kCalls = 400;
    std::vector<double> drag, key, ratio;
    for (int round = 0; round < kRounds; ++round) {
        const QPoint start = StartDrag();
        bool flip = false;
        drag.push_back(bench_support::CpuSecondsPerCall(kCalls, [&] {
            SendMove(flip ? QPoint(100, 100) : QPoint(108, 92));
            QApplication::processEvents();
            flip = !flip;
        }));
        EndDrag(start);
        RingSlotOne();
        key.push_back(bench_support::CpuSecondsPerCall(kCalls, [&] {
            SendArrow(flip);
            QApplication::processEvents();
            flip = !flip;
        }));
        ratio.push_back(key.back() / drag.back());
    }
    std::printf("Key move and paint: %.1f us; drag move and paint: %.1f us; key / drag: %.2fx "
                "(medians of %d alternating rounds of %d)\n",
                bench_support::Median(key) * 1e6, bench_support::Median(drag) * 1e6,
                bench_support::Median(ratio), kRounds, kCalls);
}
void BM_DragMove(benchmark::State& state) { DragMove<false>(state); }
void BM_DragMoveAndPaint(benchmark::State& state) { DragMove<true>(state); }
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMoveAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    testing_support::TempDir folder;
    const std::string mainFile = folder.File("main.tct");
    const std::string secondFile = folder.File("second.tct");
    viewer_testing::FormationTactic(0).WriteTo(mainFile);
    viewer_testing::FormationTactic(2).WriteTo(secondFile);
    std::vector<std::string> answers = {mainFile, secondFile};
    size_t next = 0;
    platform::ReplaceOpenFileDialog([&](QWidget*, const platform::OpenFileRequest&) {
        return std::optional<QString>(QString::fromStdString(answers.at(next++)));
    });

    TMainForm mainForm;
    form = &mainForm;
    mainForm.show();
    QApplication::processEvents();
    mainForm.teLoadClick();
    mainForm.teLoad2Click();
    mainForm.SetTeRadioItemIndex(1);  // Versus
    mainForm.SmallImageClick(mainForm.Image14);
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintKeyToDragRatio();
    return 0;
}
