#pragma once
// The benchmarks' instrument: one of the demo bus, identified as its window identifies it,
// with messages on stderr; and the measure of a transfer against the floor its bus sets.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTextStream>
#include <chrono>
#include <memory>

#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/sim/Simulator.h"
#include "instrument/Instrument.h"

namespace orvo::bench {

struct DemoInstrument {
    explicit DemoInstrument(int adresse) : geraet(adresse) {
        auto simulator = sim::Simulator::demo();
        bus = simulator.get();
        installBus(std::move(simulator));
        installMessages(std::make_unique<StreamMessages>(fehlerausgabe));
        bus->KLOpenCom(2, 4800, 8);
        geraet.KanalzahlLesen();
        geraet.GeraetIdentifizieren();
    }

    QTextStream fehlerausgabe{stderr};
    sim::Simulator* bus = nullptr;
    Geraet geraet;
};

// Runs `transfer` (true when it worked) once per iteration on a bus of `requestMs` per
// request and counts its requests and the share of time the program adds to the bus's.
template <class Transfer>
void GegenDenBus(benchmark::State& state, DemoInstrument& demo, int requestMs, Transfer transfer) {
    demo.bus->beschreibung().requestMs = requestMs;
    double boden = 0, gesamt = 0, anfragen = 0;
    for (auto _ : state) {
        demo.bus->protokollLeeren();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = transfer();
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) state.SkipWithError("the transfer failed");
        anfragen = static_cast<double>(demo.bus->protokoll().size());
        boden += anfragen * requestMs / 1000.0;
    }
    state.counters["requests"] = anfragen;
    state.counters["own_share_%"] = 100.0 * (gesamt - boden) / boden;
}

// The main of a benchmark program on the core: an application without a GUI.
inline int BenchmarksAusfuehren(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace orvo::bench
