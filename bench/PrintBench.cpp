// The record table of 1,000 and 10,000 records with four channels printed into a PDF file,
// and how far the process grew meanwhile (the table is drawn page by page, so ten times the
// pages should not take ten times the memory).
#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <sys/resource.h>

#include "print/Report.h"

namespace {

// Builds n records of four channels, with one time value and four readings per record in channel
// order. Times start at 46000 and rise by 1/24 each. The first channel repeats every 400 records
// from -10 up to 9.95 in steps of 0.05 (i = 25 gives 1.25 - 10 = -8.75). The others cycle through
// 7, 5 and 10 values.
orvo::Druckquelle Quelle(int n) {
    orvo::Druckquelle q;
    q.Caption = QStringLiteral("Address 5");
    q.DatenKommentar = QStringLiteral("Orvo PH 337 #33700021 V1.4");
    q.DatenMessart = {QStringLiteral("asymmetry"), QStringLiteral("slope acid"),
                      QStringLiteral("slope alkaline"), QStringLiteral("rating")};
    q.DatenEinheit = {QStringLiteral("mV"), QStringLiteral("mV/pH"), QStringLiteral("mV/pH"),
                      QStringLiteral("%")};
    q.DezimalFormat = {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.000"),
                       QStringLiteral("000")};
    for (int i = 0; i < n; ++i) {
        q.Daten_T.push_back(46000 + i / 24.0);
        q.werte.insert(q.werte.end(), {i % 400 / 20.0 - 10, -59 + i % 7 * 0.1, -58 + i % 5 * 0.1,
                                       static_cast<double>(90 + i % 10)});
    }
    return q;
}

// ru_maxrss is the peak resident size reached so far, not the current size. The difference of two
// calls shows how far that peak rose.
long maxRssKb() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

void PrintRecords(benchmark::State& state) {
    const orvo::Druckquelle q = Quelle(static_cast<int>(state.range(0)));
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("table.pdf"));
    const long vorher = maxRssKb();
    int bloecke = 0;
    for (auto _ : state) {
        QPdfWriter pdf(datei);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        orvo::Druckziel ziel(pdf);
        // Reset on each pass, so the counter reports the blocks of the last print only.
        bloecke = 0;
        // Prints records 1 to the last one, with margins 5, 5, 15, 5. The callback runs once per
        // laid-out block.
        const auto ergebnis = orvo::ReportTabelle(ziel, q, {1, q.Datensaetze()}, {5, 5, 15, 5},
                                                  {QStringLiteral("OrvoKonfig Table"), true, true},
                                                  [&bloecke](int) { ++bloecke; });
        if (ergebnis != orvo::DruckErgebnis::Gedruckt) state.SkipWithError("not printed");
    }
    state.counters["blocks_laid_out"] = bloecke;
    // Every iteration writes the same path, so this is the size of the last file.
    state.counters["pdf_kB"] = static_cast<double>(QFileInfo(datei).size()) / 1024;
    state.counters["rss_growth_kB"] = static_cast<double>(maxRssKb() - vorher);
}
BENCHMARK(PrintRecords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is only a default. A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
