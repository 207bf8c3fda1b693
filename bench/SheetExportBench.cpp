// The tactic sheet's export against one full redraw of the editor's pitch,
// in one run: the real window with both tactics loaded on the Anti tab (a
// full redraw as BM_FullRedraw of pitch_redraw_bench: the zone changes, so
// everything is drawn), and the sheet of the same two tactics (the second as
// the opponent on all 24 small pitches):
// - BM_SheetPdf: the whole PDF file made in memory (QPdfWriter on a buffer);
// - BM_SheetPng: the page drawn at 150 dpi and encoded as PNG in memory, as
//   the export writes it (SheetPngFile);
// - BM_SheetPicture: the page drawn at 150 dpi, not encoded.
// Then alternating blocks of the redraw and each export (and the page drawn
// alone), and the median of their ratios (export / full redraw); the goal is
// at most 40 for the PDF and at most 80 for the PNG.
//
// Run: QT_QPA_PLATFORM=offscreen bench/sheet_export_bench
//        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//      (--ratio_only: only the alternating blocks; --counted=N: see RunCounted;
//       --write=DIR: only writes the PDF and PNG made into DIR, to look at;
//       --first_pages: only times the first three pages drawn in the process,
//       the first ones in memory new to it, as a user's first exports are)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"
#include "editor/TacticSheet.h"

namespace {

class SheetWindow : public bench_support::TwoTacticsWindow {
public:
    void FullRedraw() {
        form_->View().SetCurrentZone((form_->CurrentZone() + 1) % 12);
        form_->UpdateFields();
        QCoreApplication::processEvents();
    }
};

SheetWindow* window = nullptr;

tactic_sheet::SheetContent Content() {
    tactic_sheet::SheetContent content;
    content.mainTactic = &window->Form().MainTactic();
    content.mainName = QStringLiteral("MAIN");
    content.secondTactic = &window->Form().SecondTactic();
    content.secondName = QStringLiteral("SECOND");
    content.secondView = pitch::PitchTab::Anti;
    content.background = window->Form().PitchBackground();
    return content;
}

QByteArray lastPdf;  // the last file made, for --write

qint64 SheetPdf(const tactic_sheet::SheetContent& content) {
    QBuffer buffer(&lastPdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        tactic_sheet::PaintSheet(painter, QRectF(0, 0, writer.width(), writer.height()), content);
    }
    return buffer.size();
}

QByteArray lastPng;

qint64 SheetPng(const tactic_sheet::SheetContent& content) {
    lastPng = tactic_sheet::SheetPngFile(content, QPageSize::A4, 150);
    return lastPng.size();
}

void BM_FullRedraw(benchmark::State& state) {
    for (auto _ : state) window->FullRedraw();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_SheetPdf(benchmark::State& state) {
    const tactic_sheet::SheetContent content = Content();
    for (auto _ : state) benchmark::DoNotOptimize(SheetPdf(content));
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);

void BM_SheetPng(benchmark::State& state) {
    const tactic_sheet::SheetContent content = Content();
    for (auto _ : state) benchmark::DoNotOptimize(SheetPng(content));
}
BENCHMARK(BM_SheetPng)->Unit(benchmark::kMillisecond);

void BM_SheetPicture(benchmark::State& state) {
    const tactic_sheet::SheetContent content = Content();
    for (auto _ : state) benchmark::DoNotOptimize(tactic_sheet::SheetPicture(content, QPageSize::A4, 150).constBits());
}
BENCHMARK(BM_SheetPicture)->Unit(benchmark::kMillisecond);

// Alternating blocks: redraws, a PDF, redraws, a PNG, redraws, the page
// drawn alone; the median ratios.
void PrintRatios() {
    const tactic_sheet::SheetContent content = Content();
    std::vector<double> pdfRatios, pngRatios, pictureRatios, redraws, pdfs, pngs, pictures;
    const auto redraws200 = [] { return bench_support::CpuSecondsPerCall(200, [] { window->FullRedraw(); }); };
    for (int round = 0; round < 15; ++round) {
        const double redraw = redraws200();
        const double pdf = bench_support::CpuSecondsPerCall(3, [&] { SheetPdf(content); });
        const double redrawAgain = redraws200();
        const double png = bench_support::CpuSecondsPerCall(3, [&] { SheetPng(content); });
        const double redrawThird = redraws200();
        const double picture = bench_support::CpuSecondsPerCall(
            3, [&] { benchmark::DoNotOptimize(tactic_sheet::SheetPicture(content, QPageSize::A4, 150).constBits()); });
        const double base = (redraw + redrawAgain + redrawThird) / 3;
        redraws.push_back(base);
        pdfs.push_back(pdf);
        pngs.push_back(png);
        pictures.push_back(picture);
        pdfRatios.push_back(pdf / base);
        pngRatios.push_back(png / base);
        pictureRatios.push_back(picture / base);
    }
    std::printf("Full redraw %.1f us; sheet PDF %.2f ms (%.1fx the full redraw); sheet PNG 150 dpi %.2f ms (%.1fx); "
                "page drawn, not encoded, %.2f ms (%.1fx); medians of 15 alternating rounds, CPU time\n",
                bench_support::Median(redraws) * 1e6, bench_support::Median(pdfs) * 1e3,
                bench_support::Median(pdfRatios), bench_support::Median(pngs) * 1e3,
                bench_support::Median(pngRatios), bench_support::Median(pictures) * 1e3,
                bench_support::Median(pictureRatios));
}

// For instruction counts under callgrind (--counted=N): N full redraws, N
// PDFs, N pages drawn and N PNGs, each in a function of its own, after a
// warm-up.
//   valgrind --tool=callgrind --toggle-collect='*Counted*' bench/sheet_export_bench --counted=2
// and callgrind_annotate --inclusive=yes gives each function's total.
__attribute__((noinline)) void CountedFullRedraws(int n) {
    for (int i = 0; i < n; ++i) window->FullRedraw();
}
__attribute__((noinline)) void CountedPdfs(const tactic_sheet::SheetContent& content, int n) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(SheetPdf(content));
}
__attribute__((noinline)) void CountedPictures(const tactic_sheet::SheetContent& content, int n) {
    for (int i = 0; i < n; ++i)
        benchmark::DoNotOptimize(tactic_sheet::SheetPicture(content, QPageSize::A4, 150).constBits());
}
__attribute__((noinline)) void CountedPngs(const tactic_sheet::SheetContent& content, int n) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(SheetPng(content));
}
void RunCounted(int n) {
    const tactic_sheet::SheetContent content = Content();
    window->FullRedraw();
    SheetPdf(content);
    SheetPng(content);
    CountedFullRedraws(n);
    CountedPdfs(content, n);
    CountedPictures(content, n);
    CountedPngs(content, n);
}

// The first pages drawn in this process, each timed alone (CPU).
void PrintFirstPages() {
    const tactic_sheet::SheetContent content = Content();
    std::printf("First pages drawn at 150 dpi, CPU time:");
    for (int i = 0; i < 3; ++i)
        std::printf(" %.2f ms", bench_support::CpuSecondsPerCall(1, [&] {
                        benchmark::DoNotOptimize(tactic_sheet::SheetPicture(content, QPageSize::A4, 150).constBits());
                    }) * 1e3);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    bool ratioOnly = false;
    bool firstPages = false;
    int counted = 0;
    const char* writeTo = nullptr;  // --write=DIR: the files made, to look at
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ratio_only") == 0) ratioOnly = true;
        else if (std::strcmp(argv[i], "--first_pages") == 0) firstPages = true;
        else if (std::strncmp(argv[i], "--counted=", 10) == 0) counted = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--write=", 8) == 0) writeTo = argv[i] + 8;
        else args.push_back(argv[i]);
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (!bench_support::InitializeInterleaved(args)) return 1;
    {
        SheetWindow sheetWindow;
        window = &sheetWindow;
        if (writeTo) {
            const tactic_sheet::SheetContent content = Content();
            SheetPdf(content);
            SheetPng(content);
            for (const auto& [name, bytes] : {std::pair<const char*, const QByteArray*>{"sheet.pdf", &lastPdf}, std::pair<const char*, const QByteArray*>{"sheet.png", &lastPng}}) {
                QFile file(QString::fromLocal8Bit(writeTo) + QLatin1Char('/') + QLatin1String(name));
                if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size()) return 1;
            }
        } else if (firstPages) {
            PrintFirstPages();
        } else if (counted > 0) {
            RunCounted(counted);
        } else {
            if (!ratioOnly) benchmark::RunSpecifiedBenchmarks();
            PrintRatios();
        }
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
