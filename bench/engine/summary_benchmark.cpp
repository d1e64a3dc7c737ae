// The summary's counting pass and the search for unusual lines next to the conversion they
// describe, on the engine benchmark's lists: each reads the list once and writes nothing, so it
// must cost a small part of a run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/engine/workloads.h"
#include "engine/diagnosis/run_summary.h"
#include "engine/diagnosis/unusual_lines.h"

namespace quernel::bench {
namespace {

void UnpatchWorkload(benchmark::State& state, const Workload& workload) {
    for (auto _ : state) {
        const std::string output = Unpatch(workload.mode, workload.input);
        benchmark::DoNotOptimize(output.data());
    }
}

void SummarizeWorkload(benchmark::State& state, const Workload& workload) {
    for (auto _ : state) {
        RunSummary summary = SummarizeRun(workload.mode, workload.input);
        benchmark::DoNotOptimize(summary);
    }
    state.counters["list_lines"] =
        static_cast<double>(SummarizeRun(workload.mode, workload.input).list_lines);
}

void WarnWorkload(benchmark::State& state, const Workload& workload) {
    for (auto _ : state) {
        UnusualLines unusual = FindUnusualLines(workload.mode, workload.input);
        benchmark::DoNotOptimize(unusual);
    }
}

void RegisterWorkload(Workload (*make)()) {
    const auto* workload = new Workload(make());
    const std::string name = workload->name;
    benchmark::RegisterBenchmark(("Unpatch/" + name).c_str(), UnpatchWorkload, *workload)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Summary/" + name).c_str(), SummarizeWorkload, *workload)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Warnings/" + name).c_str(), WarnWorkload, *workload)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

}  // namespace
}  // namespace quernel::bench

int main(int argc, char** argv) {
    using namespace quernel::bench;
    for (auto make : {BulkTarrow, BulkPlainText, CopyHeavyPlainText, AlternatingPlainText,
                      GroupedPlainText, TypicalPlainText}) {
        RegisterWorkload(make);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
