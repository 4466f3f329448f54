// The backup of the demo bus's resistance thermometer (RT 425, address 9) at 20 ms a
// request (the real wire's speed): the time the program adds to the floor the bus sets
// (requests × 20 ms). Its requests are the pages' reads, so this is also what a restore of
// an unchanged instrument costs.
#include <benchmark/benchmark.h>

#include "DemoInstrument.h"
#include "backup/BackupTransfer.h"

namespace {

constexpr int requestMs = 20;
constexpr int thermometer = 9;

void InstrumentBackup(benchmark::State& state) {
    orvo::bench::DemoInstrument demo(thermometer);
    orvo::bench::GegenDenBus(state, demo, requestMs, [&] {
        orvo::SicherungsArbeit arbeit(demo.geraet);
        return arbeit.Lesen().sicherung.has_value();
    });
}
BENCHMARK(InstrumentBackup)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return orvo::bench::BenchmarksAusfuehren(argc, argv);
}
