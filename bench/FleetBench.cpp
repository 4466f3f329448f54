// The backup of every instrument of the demo bus into a folder at 20 ms a request (the real
// wire's speed), as `orvocli backup --all` does it: the bus search, then each instrument
// identified and read. The time the program adds to the floor the bus sets (requests × 20 ms).
#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include "DemoInstrument.h"
#include "base/Clock.h"
#include "bus/InstrumentSearch.h"
#include "fleet/FleetOperations.h"

namespace {

constexpr int requestMs = 20;

void FleetBackup(benchmark::State& state) {
    orvo::bench::DemoInstrument demo(1);
    QTemporaryDir ordner;
    orvo::bench::GegenDenBus(state, demo, requestMs, [&] {
        if (orvo::BusDurchsuchen() < 1) return false;
        const QDate heute = orvo::clock().now().date();
        orvo::FlottenLauf lauf(orvo::GefundeneFlotte(), [&](const orvo::FlottenGeraet& g) {
            return orvo::Sichern(g, ordner.path(), heute);
        });
        while (lauf.weiter()) lauf.Schritt();
        return lauf.Gesamt() == orvo::FlottenErgebnis::Art::Erledigt;
    });
}
BENCHMARK(FleetBackup)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return orvo::bench::BenchmarksAusfuehren(argc, argv);
}
