// The user curve of a resistance thermometer read from and written to the demo bus at
// 20 ms a request (the real wire's speed): the time the program adds to the floor the bus
// sets (requests × 20 ms), both transfers side by side in one run.
#include <benchmark/benchmark.h>

#include "DemoInstrument.h"
#include "pages/rtcurve/RtCurve.h"
#include "sensors/RtStandard.h"

namespace {

constexpr int requestMs = 20;
constexpr int thermometer = 9;  // the demo bus's RT 425: no logger records, no corrections

// arg 0: read, 1: write (with its guards).
void CurveTransfer(benchmark::State& state) {
    orvo::bench::DemoInstrument demo(thermometer);
    orvo::RtKurve kurve(demo.geraet);
    QString anzahl;
    kurve.Lesen([](int, int) {}, anzahl);
    const orvo::RtTabelle pt100 = orvo::Pt100Tabelle();
    const bool schreiben = state.range(0) == 1;
    orvo::bench::GegenDenBus(state, demo, requestMs, [&] {
        return schreiben ? kurve.SchreibenPruefen(pt100, orvo::RtTabellePruefen(pt100)) ==
                                   orvo::RtKurve::Freigabe::Ja &&
                               kurve.Schreiben(pt100, [](int) {})
                         : kurve.Lesen([](int, int) {}, anzahl);
    });
}
BENCHMARK(CurveTransfer)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return orvo::bench::BenchmarksAusfuehren(argc, argv);
}
