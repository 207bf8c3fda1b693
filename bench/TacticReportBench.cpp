// The tactic report's work after a change, through the real window offscreen
// with both tactics loaded: BM_ChecksAndLists, the checks of both tactics and
// the two lists of differences with the words of every line (what a refresh
// computes), and BM_ReportRefresh, the open report window refilled (its
// three lists rebuilt); beside BM_BareBackgroundCopy, a bare copy of
// PitchBackground onto the pitch's surface, the unit of the other pitch
// benchmarks. A frame at 60 Hz is 16.7 ms. Repetitions run in random
// interleaved order.
//
// Run: QT_QPA_PLATFORM=offscreen bench/tactic_report_bench
//        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/BenchSupport.h"
#include "bench/EditorBenchWindow.h"
#include "editor/ReportViews.h"
#include "editor/TacticReport.h"
#include "editor/pitch/ReportText.h"
#include "editor/tactic/TacticChecks.h"
#include "editor/tactic/TacticDifferences.h"

namespace {

class ReportWindow : public bench_support::TwoTacticsWindow {
public:
    ReportWindow() {
        // One player moved, so that the changes list holds a line.
        std::swap(form_->MainTactic().Players[3].PosWithBall[2], form_->MainTactic().Players[4].PosWithBall[2]);
        form_->Reports().ShowReport(TacticReport::Page::Check);
    }
    size_t ChecksAndLists() {
        size_t length = 0;
        const TCmTactic* second = &form_->SecondTactic();
        for (const TCmTactic* tactic : {static_cast<const TCmTactic*>(&form_->MainTactic()), second})
            for (const auto& finding : tactic_checks::CheckTactic(*tactic))
                length += report_text::FindingText(finding, tactic == second, Language::English).size();
        for (const TCmTactic* before : {&form_->Document().LastStored(), second}) {
            const tactic_differences::Differences d = tactic_differences::Compare(*before, form_->MainTactic());
            for (const auto& zone : d.zones) length += report_text::ZoneDifferenceText(zone, Language::English).size();
            for (const auto& word : d.words) length += report_text::WordDifferenceText(word, Language::English).size();
        }
        return length;
    }
    void Refresh() {
        form_->Reports().Report()->Refresh(form_->MainTactic(), form_->Document().LastStored(), &form_->SecondTactic(),
                                           Language::English);
    }
};

ReportWindow* window = nullptr;

void BM_BareBackgroundCopy(benchmark::State& state) {
    for (auto _ : state) {
        window->CopyBackground();
        benchmark::DoNotOptimize(window->Pixels());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareBackgroundCopy)->Unit(benchmark::kMicrosecond);

void BM_ChecksAndLists(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(window->ChecksAndLists());
}
BENCHMARK(BM_ChecksAndLists)->Unit(benchmark::kMicrosecond);

void BM_ReportRefresh(benchmark::State& state) {
    for (auto _ : state) {
        window->Refresh();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReportRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench_support::InitializeInterleaved(argc, argv)) return 1;
    {
        ReportWindow report;
        window = &report;
        benchmark::RunSpecifiedBenchmarks();
        window = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
