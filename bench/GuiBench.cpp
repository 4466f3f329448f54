// Start-up of the main window, the idle cost of the poll, opening an instrument window on a
// bus as slow as the real one (20 ms a request) against the floor that bus sets, and how
// the user-interface thread answers while the poll reads the demo bus.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <map>

#include "app/MDI.h"
#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "bus/BusThread.h"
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

// The eight demo instruments open on a bus of `requestMs` a request (arg 1), polled for ten
// ticks; arg 0 says where the poll's requests run: 0 on the user-interface thread as it used
// to be, 1 on the bus thread. Counters: how late a 10 ms single-shot timer fired (99th
// percentile and worst, in ms), the requests per tick, and the oldest clock reading a
// window showed, in ticks.
void PollLatency(benchmark::State& state) {
    Umgebung umgebung;
    const bool busThread = state.range(0) == 1;
    auto sim = simulator(0);
    orvo::sim::Simulator* bus = sim.get();
    if (busThread)
        orvo::installBus(std::make_unique<orvo::BusThread>(std::move(sim)));
    else
        orvo::installBus(std::move(sim));
    orvo::MDI mdi;
    mdi.Starten(false);
    mdi.Timer->stop();
    orvo::bus().KLOpenCom(2, 4800, 8);
    orvo::SchnittstelleBelegt = true;
    for (const auto& g : bus->beschreibung().instruments)
        mdi.FensterOeffnen(QStringLiteral("Address %1").arg(g.address), g.address);
    // The bus thread is idle now; its next piece of work sees the new speed.
    bus->beschreibung().requestMs = static_cast<int>(state.range(1));
    bus->protokollLeeren();

    std::vector<double> verspaetung;
    for (auto _ : state) {
        QElapsedTimer seit;
        QTimer probe;
        probe.setSingleShot(true);
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            verspaetung.push_back(static_cast<double>(seit.nsecsElapsed()) / 1e6 - 10.0);
            seit.start();
            probe.start(10);
        });
        QEventLoop schleife;
        QTimer::singleShot(10 * 800 + 400, &schleife, &QEventLoop::quit);
        seit.start();
        probe.start(10);
        mdi.Timer->start();
        schleife.exec();
        mdi.Timer->stop();
        while (mdi.PollLaeuft()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::sort(verspaetung.begin(), verspaetung.end());
    const auto& log = bus->protokoll();
    std::map<int, std::vector<std::uint32_t>> uhrLesungen;
    for (const auto& a : log)
        if (a.function == 233) uhrLesungen[a.address].push_back(a.tick);
    std::uint32_t aeltester = 0;
    std::size_t lesungen = 0;
    for (const auto& [adresse, ticks] : uhrLesungen) {
        lesungen = std::max(lesungen, ticks.size());
        for (std::size_t i = 1; i < ticks.size(); ++i)
            aeltester = std::max(aeltester, ticks[i] - ticks[i - 1]);
    }
    state.counters["late_p99_ms"] =
        verspaetung.empty() ? 0 : verspaetung[verspaetung.size() * 99 / 100];
    state.counters["late_max_ms"] = verspaetung.empty() ? 0 : verspaetung.back();
    state.counters["ticks"] = static_cast<double>(lesungen);
    state.counters["requests_per_tick"] =
        lesungen ? static_cast<double>(log.size()) / static_cast<double>(lesungen) : 0;
    state.counters["oldest_clock_ticks"] = aeltester / 800.0;

    bus->beschreibung().requestMs = 0;
    mdi.mdiArea->closeAllSubWindows();
    QApplication::processEvents();
    orvo::installBus(simulator(0));  // ends the bus thread
}
BENCHMARK(PollLatency)
    ->ArgsProduct({{0, 1}, {20, 50}})
    ->ArgNames({"bus_thread", "request_ms"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
