// The viewer's drawing speed: all twenty-four thumbnails with both buffers
// loaded and "Versus" chosen, and one drag move on the large view (a mouse
// event through Qt, the buffer write, the large view's redraw and the label).
// The "AndPaint" variants also let Qt paint the visible widgets.
//
//   build/bench/viewer_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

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

template <bool kPaint>
void DragMove(benchmark::State& state) {
    // Start a drag on slot 1 of tag 14, then move it between two cells.
    const viewer::BufferPosition at = viewer::ReadPosition(MainBuffer, 1, 14);
    const QPoint start(8 * at.x + 4, 287 - 8 * at.y - 4);
    QMouseEvent press(QEvent::MouseButtonPress, start, form->BigImage->mapToGlobal(start),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &press);
    bool flip = false;
    for (auto _ : state) {
        SendMove(flip ? QPoint(100, 100) : QPoint(108, 92));
        if (kPaint) QApplication::processEvents();
        flip = !flip;
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, form->BigImage->mapToGlobal(start),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->BigImage, &release);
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
    return 0;
}
