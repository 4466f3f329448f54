// A simulated day of trending: the eight demo instruments open side by side, each window's
// trend tab shown, polled every 800 ms of a fake clock for 24 hours (108,000 ticks). It
// measures how much the process grew, and then how long a tick takes with every window
// drawing its chart (the poll, the new row and the repaint together: the time the user
// interface is busy) with ten minutes and with the whole day in view.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>

#include "app/MDI.h"
#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "bus/sim/Simulator.h"
#include "trend/TrendPage.h"
#include "window/InstrumentWindow.h"

namespace {

// The resident memory of the process in MB.
double rssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith("VmRSS:"))
            return zeile.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

std::vector<orvo::TrendPage*> trendSeiten(const orvo::MDI& mdi) {
    std::vector<orvo::TrendPage*> seiten;
    for (QMdiSubWindow* sub : mdi.mdiArea->subWindowList())
        if (auto* f = qobject_cast<orvo::frm_Orvo*>(sub->widget()))
            seiten.push_back(f->trendSeite());
    return seiten;
}

// Milliseconds of each tick with every window repainting, over `ticks` ticks.
std::vector<double> tickZeiten(orvo::MDI& mdi, orvo::FakeClock& uhr, int ticks) {
    std::vector<double> zeiten;
    for (int i = 0; i < ticks; ++i) {
        uhr.advance(orvo::PollIntervallMs);
        QElapsedTimer t;
        t.start();
        mdi.Timer_Timer();
        for (orvo::TrendPage* s : trendSeiten(mdi)) s->pic_Trend->repaint();
        QApplication::processEvents();
        zeiten.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten;
}

void SimulatedDay(benchmark::State& state) {
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    orvo::Einstellungen::SpracheSchreiben(QStringLiteral("ENG"));
    orvo::Einstellungen::PortSchreiben(2);
    orvo::installMessages(std::make_unique<orvo::StreamMessages>(*new QTextStream(stderr)));
    auto eigeneUhr = std::make_unique<orvo::FakeClock>();
    orvo::FakeClock& uhr = *eigeneUhr;
    auto alteUhr = orvo::installClock(std::move(eigeneUhr));
    auto sim = orvo::sim::Simulator::demo();
    const auto geraete = sim->beschreibung().instruments;
    orvo::installBus(std::move(sim));

    orvo::MDI mdi;
    mdi.resize(1600, 1000);
    mdi.Starten(false);
    mdi.Timer->stop();
    orvo::bus().KLOpenCom(2, 4800, 8);
    orvo::SchnittstelleBelegt = true;
    for (const auto& g : geraete)
        mdi.FensterOeffnen(QStringLiteral("Address %1").arg(g.address), g.address);
    mdi.mdiArea->tileSubWindows();
    for (QMdiSubWindow* sub : mdi.mdiArea->subWindowList()) {
        auto* f = qobject_cast<orvo::frm_Orvo*>(sub->widget());
        f->Register->setCurrentIndex(f->Register->indexOf(f->trendSeite()));
    }
    QApplication::processEvents();

    const double vorher = rssMb();
    std::size_t kanaele = 0;
    for (auto _ : state) {
        // A day; the windows are drawn every six minutes of it.
        for (int tick = 1; tick <= 108'000; ++tick) {
            uhr.advance(orvo::PollIntervallMs);
            mdi.Timer_Timer();
            if (tick % 450 == 0) QApplication::processEvents();
        }
    }
    const double nachher = rssMb();
    std::size_t bytes = 0, zeilen = 0;
    for (orvo::TrendPage* s : trendSeiten(mdi)) {
        bytes += s->verlauf()->speicherBytes();
        zeilen = std::max(zeilen, s->verlauf()->anzahl());
        kanaele += static_cast<std::size_t>(s->verlauf()->kanalzahl());
    }
    const auto zehnMinuten = tickZeiten(mdi, uhr, 100);
    for (orvo::TrendPage* s : trendSeiten(mdi)) {
        const int alles = s->cbo_TrendSpanne->count() - 1;
        s->cbo_TrendSpanne->setCurrentIndex(alles);
        emit s->cbo_TrendSpanne->activated(alles);
    }
    const auto tag = tickZeiten(mdi, uhr, 100);

    state.counters["rows_per_window"] = static_cast<double>(zeilen);
    state.counters["channels"] = static_cast<double>(kanaele);
    state.counters["series_MB"] = static_cast<double>(bytes) / 1048576.0;
    state.counters["rss_growth_MB"] = nachher - vorher;
    state.counters["tick_10min_median_ms"] = zehnMinuten[zehnMinuten.size() / 2];
    state.counters["tick_10min_p99_ms"] = zehnMinuten[zehnMinuten.size() * 99 / 100];
    state.counters["tick_10min_max_ms"] = zehnMinuten.back();
    state.counters["tick_day_median_ms"] = tag[tag.size() / 2];
    state.counters["tick_day_p99_ms"] = tag[tag.size() * 99 / 100];
    state.counters["tick_day_max_ms"] = tag.back();

    mdi.mdiArea->closeAllSubWindows();
    QApplication::processEvents();
    orvo::installClock(std::move(alteUhr));
}
BENCHMARK(SimulatedDay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
