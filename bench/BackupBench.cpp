// The backup of the demo bus's resistance thermometer (RT 425, address 9) at 20 ms a
// request (the real wire's speed): the time the program adds to the floor the bus sets
// (requests × 20 ms). Its requests are the pages' reads, so this is also what a restore of
// an unchanged instrument costs.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <chrono>

#include "DemoInstrument.h"
#include "backup/BackupTransfer.h"

namespace {

constexpr int requestMs = 20;
constexpr int thermometer = 9;

void InstrumentBackup(benchmark::State& state) {
    orvo::bench::DemoInstrument demo(thermometer);
    demo.bus->beschreibung().requestMs = requestMs;
    double boden = 0, gesamt = 0, anfragen = 0;
    for (auto _ : state) {
        demo.bus->protokollLeeren();
        const auto start = std::chrono::steady_clock::now();
        orvo::SicherungsArbeit arbeit(demo.geraet);
        const bool ok = arbeit.Lesen().sicherung.has_value();
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) state.SkipWithError("the backup failed");
        anfragen = static_cast<double>(demo.bus->protokoll().size());
        boden += anfragen * requestMs / 1000.0;
    }
    state.counters["requests"] = anfragen;
    state.counters["own_share_%"] = 100.0 * (gesamt - boden) / boden;
}
BENCHMARK(InstrumentBackup)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
