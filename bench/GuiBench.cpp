// Start-up of the main window, the idle cost of the poll, and opening an instrument window
// on a bus as slow as the real one (20 ms a request) against the floor that bus sets.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "base/Einstellungen.h"
#include "app/MDI.h"
#include "base/ProgramState.h"
#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/sim/Simulator.h"

namespace {

// Settings present: no dialog at start.
struct Umgebung {
    QTemporaryDir dir;
    Umgebung() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        orvo::Einstellungen::SpracheSchreiben(QStringLiteral("ENG"));
        orvo::Einstellungen::PortSchreiben(2);
        orvo::installMessages(std::make_unique<orvo::StreamMessages>(*new QTextStream(stderr)));
    }
};

std::unique_ptr<orvo::sim::Simulator> simulator(int requestMs) {
    auto sim = orvo::sim::Simulator::demo();
    sim->beschreibung().requestMs = requestMs;
    return sim;
}

void Startup(benchmark::State& state) {
    Umgebung umgebung;
    orvo::installBus(simulator(0));
    for (auto _ : state) {
        orvo::MDI mdi;
        mdi.Starten(false);
        QApplication::processEvents();
        benchmark::DoNotOptimize(mdi.isVisible());
    }
}
BENCHMARK(Startup)->Unit(benchmark::kMillisecond);

void PollTick(benchmark::State& state) {
    Umgebung umgebung;
    orvo::installBus(simulator(0));
    orvo::MDI mdi;
    mdi.Starten(false);
    if (state.range(0) > 0) {
        orvo::bus().KLOpenCom(2, 4800, 8);
        mdi.FensterOeffnen(QStringLiteral("Address 01"), 1);
        orvo::SchnittstelleBelegt = true;
    }
    for (auto _ : state) mdi.Timer_Timer();
    mdi.mdiArea->closeAllSubWindows();
}
BENCHMARK(PollTick)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void OpenInstrumentWindow(benchmark::State& state) {
    Umgebung umgebung;
    constexpr int requestMs = 20;
    auto sim = simulator(requestMs);
    orvo::sim::Simulator* bus = sim.get();
    orvo::installBus(std::move(sim));
    orvo::MDI mdi;
    mdi.Starten(false);
    double boden = 0, gesamt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bus->KLOpenCom(2, 4800, 8);  // closing the last window closed it
        bus->protokollLeeren();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        mdi.FensterOeffnen(QStringLiteral("Address 01"), 1);
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        boden += static_cast<double>(bus->protokoll().size()) * requestMs / 1000.0;
        state.PauseTiming();
        mdi.mdiArea->closeAllSubWindows();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(bus->protokoll().size());
    state.counters["own_share_%"] = 100.0 * (gesamt - boden) / boden;
}
BENCHMARK(OpenInstrumentWindow)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
