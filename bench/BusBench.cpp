// Cost of one bus request on the simulator, bare and with the request trace written.
#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include "bus/TracingBus.h"
#include "bus/sim/Simulator.h"

namespace {

// Opens the port once, before the timed loop, so that each iteration times only one Senden request
// and its reply, which DoNotOptimize keeps from being discarded.
void anfragen(benchmark::State& state, orvo::Bus& bus) {
    bus.KLOpenCom(2, 4800, 8);
    for (auto _ : state) {
        auto antwort = bus.Senden(1, 0);
        benchmark::DoNotOptimize(antwort);
    }
}

void SimulatorRequest(benchmark::State& state) {
    auto sim = orvo::sim::Simulator::demo();
    anfragen(state, *sim);
}
BENCHMARK(SimulatorRequest);

void TracedSimulatorRequest(benchmark::State& state) {
    QTemporaryDir dir;
    std::unique_ptr<orvo::Bus> sim = orvo::sim::Simulator::demo();
    // The trace file sits in a temporary folder that is removed when the benchmark returns.
    auto bus = orvo::TracingBus::umhuellen(sim, dir.filePath(QStringLiteral("trace.txt")), nullptr);
    anfragen(state, *bus);
}
BENCHMARK(TracedSimulatorRequest);

}  // namespace

BENCHMARK_MAIN();
