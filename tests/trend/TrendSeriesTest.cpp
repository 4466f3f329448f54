// The trend's series and what its chart draws of it: compact rows, every peak kept when a
// day is thinned to a few hundred pixel columns, gaps where values are missing, and the
// statistics of the span in view.
#include <gtest/gtest.h>

#include <cmath>

#include "trend/TrendDisplay.h"

namespace orvo {
namespace {

// The fixed start of every row; each test gives row times as ms after it, and AnfangMs is the same
// instant as epoch ms, which is how the series reports times back.
const QDateTime Anfang(QDate(2026, 1, 15), QTime(10, 0), Qt::OffsetFromUTC, 3600);
const qint64 AnfangMs = Anfang.toMSecsSinceEpoch();

// Builds a row `ms` after the start with one optional value per channel; the third member is the
// same two 2s for every row, so only time and values vary between tests.
TrendZeile zeile(qint64 ms, std::vector<std::optional<double>> werte) {
    return {Anfang.addMSecs(ms), std::move(werte), std::vector<int>(2, 2)};
}

Verlauf zweiKanaele() {
    return Verlauf({{"Temperature", "°C", 2, -50, 250}, {"Humidity", "%rH", 1, 0, 100}});
}

// Appending keeps only rows strictly later than the last: a second row at 800 and one at -5 both
// return false and leave two rows. Values come back as float, so 40.6 is compared as 40.6f, and a
// missing value reads back as NaN.
TEST(TrendSeries, KeepsRisingRowsAsFloatsWithNoneAsNaN) {
    Verlauf v = zweiKanaele();
    EXPECT_TRUE(v.anhaengen(zeile(0, {21.25, 40.5})));
    EXPECT_TRUE(v.anhaengen(zeile(800, {std::nullopt, 40.6})));
    EXPECT_FALSE(v.anhaengen(zeile(800, {22.0, 41.0}))) << "not after the last";
    EXPECT_FALSE(v.anhaengen(zeile(-5, {22.0, 41.0}))) << "a clock set back";
    ASSERT_EQ(v.anzahl(), 2u);
    EXPECT_EQ(v.zeitMs(1), AnfangMs + 800);
    EXPECT_EQ(v.wert(0, 0), 21.25f);
    EXPECT_EQ(v.wert(1, 1), 40.6f);
    EXPECT_TRUE(std::isnan(v.wert(1, 0)));
    // ab(t) gives the first row at or after t: AnfangMs+1 finds the row at 800, index 1;
    // AnfangMs+801 finds none and gives anzahl(), 2, one past the end.
    EXPECT_EQ(v.ab(AnfangMs + 1), 1u);
    EXPECT_EQ(v.ab(AnfangMs + 801), 2u);
}

TEST(TrendSeries, ADayOfReadingsEvery800MsTakesAFewBytesPerValue) {
    Verlauf v = zweiKanaele();
    // 86,400,000 / 800 = 108,000 rows, so the limit below is 2,592,000 bytes: 24 a row, 12 per
    // value for the two channels.
    const int zeilen = 24 * 3600 * 1000 / 800;
    for (int i = 0; i < zeilen; ++i) v.anhaengen(zeile(800LL * i, {20.0 + i % 7, 50.0}));
    ASSERT_EQ(v.anzahl(), static_cast<std::size_t>(zeilen));
    // 12.4 bytes a row with the block summaries, and what the vectors hold in reserve.
    EXPECT_LT(v.speicherBytes(), 2u * 12u * static_cast<std::size_t>(zeilen));
}

// A minute of readings every 100 ms over 60 columns: a slow swing with one spike and one
// dip that a thinning by averages or by picking every n-th reading would lose.
Verlauf mitSpitzen() {
    // 600 readings 100 ms apart cover 0..59,900 ms; the sine keeps every other value between 19
    // and 21, so 95 and -40 are the only readings outside that band.
    Verlauf v = zweiKanaele();
    for (int i = 0; i < 600; ++i) {
        double w = 20 + std::sin(i / 50.0);
        if (i == 333) w = 95;
        if (i == 444) w = -40;
        v.anhaengen(zeile(100LL * i, {w, 50.0}));
    }
    return v;
}

TEST(TrendDisplay, ThinningKeepsEveryColumnsLowestAndHighestReading) {
    const Verlauf v = mitSpitzen();
    const Spanne spanne{AnfangMs, AnfangMs + 59'900};
    // The last argument is the longest step in ms that one line still spans (the gap cases below
    // show the limit); with 100 ms steps and 1000 nothing breaks, so one line is expected, with at
    // most two points per column, 120 for 600 readings.
    const auto linien = Ausduennen(v, 0, spanne, 60, 1000);
    ASSERT_EQ(linien.size(), 1u);
    const auto& punkte = linien[0];
    EXPECT_LE(punkte.size(), 2u * 60u);
    double hoch = -1e9, tief = 1e9;
    for (const QPointF& p : punkte) {
        // Every point is a reading as it was taken.
        const std::size_t i = v.ab(static_cast<qint64>(p.x()));
        ASSERT_LT(i, v.anzahl());
        EXPECT_EQ(v.zeitMs(i), static_cast<qint64>(p.x()));
        EXPECT_EQ(static_cast<float>(p.y()), v.wert(i, 0));
        hoch = std::max(hoch, p.y());
        tief = std::min(tief, p.y());
    }
    EXPECT_EQ(hoch, 95);
    EXPECT_EQ(tief, -40);
    // Strictly rising x means a column's low and high come out in time order and no reading
    // appears twice.
    for (std::size_t i = 1; i < punkte.size(); ++i) EXPECT_LT(punkte[i - 1].x(), punkte[i].x());
}

TEST(TrendDisplay, TheReadingsJustOutsideTheSpanCarryTheLineToItsEdges) {
    const Verlauf v = mitSpitzen();
    // The span 1,050..2,050 holds the ten readings 1,100..2,000; the readings at 1,000 and 2,100,
    // one on each side, are added, giving 12, and 500 columns leave all of them unthinned.
    const Spanne spanne{AnfangMs + 1'050, AnfangMs + 2'050};
    const auto linien = Ausduennen(v, 0, spanne, 500, 1000);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0].front().x(), AnfangMs + 1'000);
    EXPECT_EQ(linien[0].back().x(), AnfangMs + 2'100);
    EXPECT_EQ(linien[0].size(), 12u) << "every reading, as there are more columns than readings";
}

TEST(TrendDisplay, MissingValuesAndLongStepsBreakTheLine) {
    struct Fall {
        const char* name;
        std::vector<qint64> zeiten;
        std::vector<bool> mitWert;
        std::vector<std::size_t> linien;  // points per line
    };
    // Points per line over the span 0..5,000 with a 3,200 ms limit: a missing value at 800 leaves
    // {0} and {1600, 2400}; a step of 3,201 ms splits the line, one of exactly 3,200 does not; a
    // series with no values gives no lines at all, not empty ones.
    const Fall faelle[] = {
        {"unbroken", {0, 800, 1600, 2400}, {true, true, true, true}, {4}},
        {"no value", {0, 800, 1600, 2400}, {true, false, true, true}, {1, 2}},
        {"step longer than the gap", {0, 800, 4001, 4800}, {true, true, true, true}, {2, 2}},
        {"step as long as the gap", {0, 800, 4000, 4800}, {true, true, true, true}, {4}},
        {"nothing but gaps", {0, 800}, {false, false}, {}},
    };
    for (const Fall& f : faelle) {
        Verlauf v = zweiKanaele();
        for (std::size_t i = 0; i < f.zeiten.size(); ++i)
            v.anhaengen(
                zeile(f.zeiten[i], {f.mitWert[i] ? std::optional(1.0 * i) : std::nullopt, 1.0}));
        std::vector<std::size_t> linien;
        for (const auto& l : Ausduennen(v, 0, {AnfangMs, AnfangMs + 5000}, 1000, 3200))
            linien.push_back(l.size());
        EXPECT_EQ(linien, f.linien) << f.name;
    }
}

TEST(TrendDisplay, StatisticsTakeEveryReadingWithAValueInTheSpan) {
    const Verlauf v = mitSpitzen();
    // The span is closed: readings at 30,000 and 40,000 both count, 300..400 gives 101. The spike
    // at 33,300 lies inside, so max is 95; the dip at 44,400 lies outside, so min is the sine's
    // lowest value in view.
    const Spanne spanne{AnfangMs + 30'000, AnfangMs + 40'000};
    double summe = 0, hoch = -1e9, tief = 1e9;
    std::size_t n = 0;
    for (std::size_t i = 0; i < v.anzahl(); ++i) {
        if (v.zeitMs(i) < spanne.von || v.zeitMs(i) > spanne.bis) continue;
        summe += v.wert(i, 0);
        hoch = std::max<double>(hoch, v.wert(i, 0));
        tief = std::min<double>(tief, v.wert(i, 0));
        ++n;
    }
    const Statistik s = SpannenStatistik(v, 0, spanne);
    EXPECT_EQ(s.anzahl, 101u);
    EXPECT_EQ(s.anzahl, n);
    EXPECT_EQ(s.max, 95);
    EXPECT_EQ(s.min, tief);
    // DOUBLE_EQ because the sum of float values may be accumulated in another order than here.
    EXPECT_DOUBLE_EQ(s.mittel, summe / static_cast<double>(n));

    Verlauf ohne = zweiKanaele();
    // The only reading has no value, so the count is 0 and Wertebereich tests false.
    ohne.anhaengen(zeile(0, {std::nullopt, 1.0}));
    EXPECT_EQ(SpannenStatistik(ohne, 0, {AnfangMs, AnfangMs + 1000}).anzahl, 0u);
    EXPECT_FALSE(Wertebereich(ohne, 0, {AnfangMs, AnfangMs + 1000}));
}

TEST(TrendDisplay, TimeStepsGiveAtMostTheTicksAsked) {
    // Each pair is span length and expected step in ms; a minute gives 10-second steps, 6 ticks,
    // and a day 3-hour steps, 8 ticks.
    const std::pair<qint64, qint64> faelle[] = {
        {10'000, 2'000},      {60'000, 10'000},         {600'000, 120'000},
        {3'600'000, 600'000}, {86'400'000, 10'800'000}, {10 * 86'400'000LL, 86'400'000}};
    for (const auto& [laenge, schritt] : faelle)
        EXPECT_EQ(ZeitSchritt(laenge, 8), schritt) << laenge;
}

}  // namespace
}  // namespace orvo
