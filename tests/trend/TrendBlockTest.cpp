// The series' block summaries change how much of it the chart reads, never what it draws:
// the thinning and the statistics of random series (missing values, gaps, ties, spans that
// cut blocks, few and many columns) against a plain scan of every row written out here.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "trend/TrendDisplay.h"

namespace orvo {
namespace {

const QDateTime Anfang(QDate(2026, 3, 2), QTime(8, 0), Qt::OffsetFromUTC, 3600);
const qint64 AnfangMs = Anfang.toMSecsSinceEpoch();
constexpr qint64 LueckeAb = 3200;

// A reading every 800 ms, now and then one missing or a step of 3.2 s (no gap yet) or 5 s;
// few distinct values, so that equal ones meet in a column, in the second channel all below
// zero (a freezer).
struct Zufall {
    std::mt19937 gen;
    double fehltAnteil;
    double lueckenAnteil;

    double anteil() { return std::uniform_real_distribution<double>(0, 1)(gen); }
    qint64 schritt() {
        const double a = anteil();
        return a < lueckenAnteil ? 5000 : a < 2 * lueckenAnteil ? LueckeAb : 800;
    }
    TrendZeile zeile(qint64 ms) {
        const auto wert = [&](int von, int bis) -> std::optional<double> {
            if (anteil() < fehltAnteil) return std::nullopt;
            return std::uniform_int_distribution<int>(von, bis)(gen) * 0.25;
        };
        return {Anfang.addMSecs(ms), {wert(-6, 6), wert(-82, -80)}, {2, 2}};
    }
};

qint64 spalteVon(qint64 ms, Spanne spanne, int spalten) {
    if (ms < spanne.von) return -1;
    if (ms > spanne.bis) return spalten;
    return (ms - spanne.von) * spalten / (spanne.laenge() + 1);
}

using Linien = std::vector<std::vector<std::pair<double, double>>>;

Linien genau(const std::vector<std::vector<QPointF>>& linien) {
    Linien aus;
    for (const auto& linie : linien) {
        aus.emplace_back();
        for (const QPointF& p : linie) aus.back().emplace_back(p.x(), p.y());
    }
    return aus;
}

// Nothing for a span without length. Else the rows in the span and one on either side,
// cut into lines: runs of rows with a value and steps up to the gap. In a line, the rows of
// each column give their first lowest and first highest value in the order they came.
Linien vonHand(const Verlauf& v, int k, Spanne spanne, int spalten) {
    if (spanne.laenge() <= 0) return {};
    const std::size_t n = v.anzahl();
    std::size_t erste = 0, ende = n;
    for (std::size_t i = 0; i < n; ++i) {
        if (v.zeitMs(i) < spanne.von) erste = i;
        if (v.zeitMs(n - 1 - i) > spanne.bis) ende = n - i;
    }
    Linien linien(1);
    std::vector<std::size_t> spalte;
    const auto spalteAus = [&] {
        if (spalte.empty()) return;
        std::size_t tief = spalte.front(), hoch = spalte.front();
        for (std::size_t i : spalte) {
            if (v.wert(i, k) < v.wert(tief, k)) tief = i;
            if (v.wert(i, k) > v.wert(hoch, k)) hoch = i;
        }
        const std::size_t a = std::min(tief, hoch), b = std::max(tief, hoch);
        linien.back().emplace_back(v.zeitMs(a), v.wert(a, k));
        if (b != a) linien.back().emplace_back(v.zeitMs(b), v.wert(b, k));
        spalte.clear();
    };
    const auto linieAus = [&] {
        spalteAus();
        if (!linien.back().empty()) linien.emplace_back();
    };
    for (std::size_t i = erste; i < ende; ++i) {
        const bool bruch =
            i > erste && (std::isnan(v.wert(i - 1, k)) || v.zeitMs(i) - v.zeitMs(i - 1) > LueckeAb);
        if (std::isnan(v.wert(i, k)) || bruch) linieAus();
        if (std::isnan(v.wert(i, k))) continue;
        if (!spalte.empty() && spalteVon(v.zeitMs(spalte.back()), spanne, spalten) !=
                                   spalteVon(v.zeitMs(i), spanne, spalten))
            spalteAus();
        spalte.push_back(i);
    }
    linieAus();
    linien.pop_back();
    return linien;
}

void vergleichen(const Verlauf& v, Spanne spanne, int spalten) {
    for (int k = 0; k < v.kanalzahl(); ++k) {
        SCOPED_TRACE(testing::Message()
                     << "channel " << k << ", span " << spanne.von - AnfangMs << ".."
                     << spanne.bis - AnfangMs << " ms, " << spalten << " columns");
        EXPECT_EQ(genau(Ausduennen(v, k, spanne, spalten, LueckeAb)),
                  vonHand(v, k, spanne, spalten));

        Statistik soll;
        double summe = 0;
        for (std::size_t i = 0; i < v.anzahl(); ++i) {
            const double w = v.wert(i, k);
            if (v.zeitMs(i) < spanne.von || v.zeitMs(i) > spanne.bis || std::isnan(w)) continue;
            soll.min = soll.anzahl == 0 ? w : std::min(soll.min, w);
            soll.max = soll.anzahl == 0 ? w : std::max(soll.max, w);
            summe += w;
            ++soll.anzahl;
        }
        const Statistik ist = SpannenStatistik(v, k, spanne);
        EXPECT_EQ(ist.anzahl, soll.anzahl);
        if (soll.anzahl == 0) continue;
        EXPECT_EQ(ist.min, soll.min);
        EXPECT_EQ(ist.max, soll.max);
        // Summed block by block, only the rounding may differ.
        EXPECT_NEAR(ist.mittel, summe / static_cast<double>(soll.anzahl), 1e-9);
    }
}

TEST(TrendBlocks, ThinningAndStatisticsAreThoseOfEveryRow) {
    struct Fall {
        std::size_t zeilen;
        double fehltAnteil;
        double lueckenAnteil;
    };
    const Fall faelle[] = {
        {1, 0, 0},    {40, 0.1, 0.05},      {BlockZeilen, 0, 0}, {65, 0.02, 0.02},
        {4000, 0, 0}, {4000, 0.002, 0.001}, {4000, 0.3, 0.05},   {12'000, 0.0003, 0.0003},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zeilen << " rows");
        Zufall zufall{std::mt19937(static_cast<unsigned>(f.zeilen)), f.fehltAnteil,
                      f.lueckenAnteil};
        Verlauf v({{"Temperature", "°C", 2, -50, 250}, {"Humidity", "%rH", 1, 0, 100}});
        qint64 ms = 0;
        for (std::size_t i = 0; i < f.zeilen; ++i, ms += zufall.schritt())
            ASSERT_TRUE(v.anhaengen(zufall.zeile(ms)));
        const qint64 letzte = v.zeitMs(v.anzahl() - 1);
        std::vector<Spanne> spannen = {{AnfangMs, letzte}, {AnfangMs - 9000, letzte + 9000}};
        // Spans anywhere, and spans from one reading to just before or at another.
        std::uniform_int_distribution<qint64> zeit(AnfangMs - 2000, letzte + 2000);
        std::uniform_int_distribution<std::size_t> zeile(0, v.anzahl() - 1);
        for (int s = 0; s < 4; ++s) {
            const qint64 a = zeit(zufall.gen), b = zeit(zufall.gen);
            spannen.push_back({std::min(a, b), std::max(a, b) + 1});
            const std::size_t i = zeile(zufall.gen), j = zeile(zufall.gen);
            spannen.push_back({v.zeitMs(std::min(i, j)), v.zeitMs(std::max(i, j)) - s % 2});
        }
        for (const Spanne& spanne : spannen)
            for (int spalten : {1, 3, 17, 300, 5000}) vergleichen(v, spanne, spalten);
    }
}

TEST(TrendBlocks, TheLastBlockIsSummedUpAsItGrows) {
    Zufall zufall{std::mt19937(7), 0.05, 0.02};
    Verlauf v({{"Temperature", "°C", 2, -50, 250}, {"Humidity", "%rH", 1, 0, 100}});
    qint64 ms = 0;
    while (v.anzahl() < 3 * BlockZeilen + 5) {
        const int dazu = std::uniform_int_distribution<int>(1, 40)(zufall.gen);
        for (int i = 0; i < dazu; ++i, ms += zufall.schritt()) v.anhaengen(zufall.zeile(ms));
        SCOPED_TRACE(testing::Message() << v.anzahl() << " rows");
        const Spanne alles{AnfangMs, v.zeitMs(v.anzahl() - 1)};
        for (int spalten : {1, 4}) vergleichen(v, alles, spalten);
    }
}

}  // namespace
}  // namespace orvo
