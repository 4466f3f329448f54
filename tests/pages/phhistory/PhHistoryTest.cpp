// The pH page's work: the record coding, the interval box, the read of interval and
// history with its state switches, the interval write, the clipboard text and the file.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "BusFixture.h"
#include "base/OwnTexts.h"
#include "pages/phhistory/PhHistory.h"

namespace orvo {
namespace {

using test::EinGeraet;

// A pH instrument with the interval and `n` calibrations (asymmetry 800 mV, slopes
// -59.16 and -58.5 mV/pH, rating 98 %, on 2 January 2026 at 10:30 and a day apart).
std::string PhBus(int n, int intervall = 30) {
    // The records differ only in their date, which grows by 1.0 per record. So the second grid row
    // shows the following day at the same time.
    std::string historie;
    for (int i = 0; i < n; ++i)
        historie += (i ? ", " : "") + std::string(R"({"date": )") + std::to_string(46024.4375 + i) +
                    R"(, "asymmetry": 800, "acid": -59.16, "alkaline": -58.5, "rating": 98})";
    return EinGeraet("{}", R"("ph": {"interval": )" + std::to_string(intervall) +
                               R"(, "history": [)" + historie + "]}, ");
}

class PhHistoryTest : public test::SeitenTest<PhHistorie> {
  protected:
    PhHistorie& geoeffnet(const std::string& json) {
        // The page is opened for address 1 with a setup step that does nothing, leaving the bus
        // exactly as the JSON describes it.
        return seiteOeffnen(json, 1, [](PhHistorie&) {});
    }
    // Sub-code and integer of every request.
    std::vector<std::pair<int, std::int32_t>> subcodes() const {
        // The simulator's request log is collected in order, taking the value field as the
        // sub-code and the integer sent. Tests compare the whole sequence of requests this way.
        std::vector<std::pair<int, std::int32_t>> s;
        for (const sim::Anfrage& a : bus->sim->protokoll())
            s.emplace_back(static_cast<int>(a.wertIn), a.zahlIn);
        return s;
    }
    // The temporary directory holds the files written by the file tests and is removed with the
    // fixture.
    QTemporaryDir ordner;
};

// The asymmetry word counts 0.05 mV per step up to 16000, which gives 800.0. Above 16000 it counts
// down from 65536: 16001 gives (16001 - 65536) * 0.05 = -2476.75, and 65535 gives -0.05. A slope
// word is negated and divided by 1000.
TEST(PhCoding, AsymmetryTurnsAt16001AndSlopesChangeSign) {
    for (const auto& [wort, mv] :
         {std::pair{16000, 800.0}, {16001, -2476.75}, {65535, -0.05}, {0, 0.0}})
        EXPECT_DOUBLE_EQ(AsymmetrieMv(wort), mv) << wort;
    EXPECT_DOUBLE_EQ(SteigungMvProPh(59160), -59.16);
}

// An empty optional means the text is refused. That happens for empty text, fractions, non-numbers
// and values outside 0 to 366.
TEST(PhCoding, TheIntervalBoxTakesWholeDaysFrom0To366) {
    for (const auto& [text, tage] : {std::pair<const char*, std::optional<int>>{"0", 0},
                                     {"366", 366},
                                     {"30", 30},
                                     {"-1", {}},
                                     {"367", {}},
                                     {"7.5", {}},
                                     {"abc", {}},
                                     {"", {}}})
        EXPECT_EQ(IntervallPruefen(QString::fromLatin1(text)), tage) << text;
}

TEST_F(PhHistoryTest, ReadsIntervalAndRecordsBetweenTheStateSwitches) {
    PhHistorie& s = geoeffnet(PhBus(2, 45));
    std::vector<int> fortschritt;
    ASSERT_TRUE(s.Lesen([&](int p) { fortschritt.push_back(p); }));
    EXPECT_EQ(s.KalIntervall, 45);
    ASSERT_EQ(s.zeilen().size(), 2u);
    EXPECT_EQ(s.zeilen()[1], (QStringList{"02", "03.01.2026 10:30:00", "800.00 mV", "-59.160 mV/pH",
                                          "-58.500 mV/pH", "098 %"}));
    // The read opens and closes with sub-code 256 and 0, and switches with 256 and 2 before the
    // record count and records. In between come sub-codes 1 and 2, then one request each for 3 to
    // 18.
    std::vector<std::pair<int, std::int32_t>> erwartet{{256, 0}, {2, 0}, {256, 2}, {1, 0}, {2, 0}};
    for (int sub = 3; sub <= 18; ++sub) erwartet.emplace_back(sub, 0);
    erwartet.emplace_back(256, 0);
    EXPECT_EQ(subcodes(), erwartet);
    // Progress rises 6.25 points per record: 6 after the first record and 12 after the second.
    EXPECT_EQ(fortschritt, (std::vector<int>{6, 12}));
    EXPECT_TRUE(meldungen().empty());
    // The closing request leaves the instrument's sub-state back at 0.
    EXPECT_EQ(bus->sim->instrument(1)->subState, 0);
}

TEST_F(PhHistoryTest, EveryReadStartsAFreshGrid) {
    PhHistorie& s = geoeffnet(PhBus(3));
    ASSERT_TRUE(s.Lesen({}));
    ASSERT_EQ(s.zeilen().size(), 3u);
    // Clearing the simulated history shows that a second read drops the rows of the first instead
    // of keeping them.
    bus->sim->instrument(1)->ph->history.clear();
    ASSERT_TRUE(s.Lesen({}));
    EXPECT_TRUE(s.zeilen().empty());
    EXPECT_EQ(s.KalIntervall, 30);
}

TEST_F(PhHistoryTest, TheProgressIsFullFromRecord16AndAt31RecordsTheReadStops) {
    PhHistorie& s = geoeffnet(PhBus(20));
    std::vector<int> fortschritt;
    ASSERT_TRUE(s.Lesen([&](int p) { fortschritt.push_back(p); }));
    ASSERT_EQ(fortschritt.size(), 20u);
    // Record 3 gives 3 * 6.25 = 18.75, record 15 gives 93.75, and from record 16 on the value is
    // capped at 100.
    EXPECT_EQ(fortschritt[2], 19);  // 18.75 percent, rounded
    EXPECT_EQ(fortschritt[14], 94);
    for (std::size_t i = 15; i < 20; ++i) EXPECT_EQ(fortschritt[i], 100);

    PhHistorie& voll = geoeffnet(PhBus(40));
    EXPECT_TRUE(voll.Lesen({}));
    // The count reports all 40 records, but only 31 rows are read, and one message names both
    // numbers.
    EXPECT_EQ(voll.KalAnzahl, 40);
    EXPECT_EQ(voll.zeilen().size(), 31u);
    for (const sim::Anfrage& a : bus->sim->protokoll())
        EXPECT_TRUE(a.wertIn <= 250 || a.wertIn == 256) << a.wertIn;  // no read looks like a write
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, EigenerTextVon(EigenerText::KalNichtAlle).arg(40).arg(31));
}

TEST_F(PhHistoryTest, AFailureAfterTheSwitchIsToldOnceAndSwitchesBack) {
    PhHistorie& s = geoeffnet(PhBus(3));
    // Making sub-code 1, the record count, fail with -38 stops the read after the state switch.
    bus->sim->setzeStatus(1, 248, 1, -38);  // the record count
    EXPECT_FALSE(s.Lesen({}));
    ASSERT_EQ(meldungen().size(), 1u);
    // The message gives the error code and the point of failure, under the read's title. The grid
    // stays empty, and the sub-state is back to 0 because the switch back is still sent.
    EXPECT_EQ(meldungen()[0].text, QStringLiteral("Fehler -38 bei ErrPoint 2"));
    EXPECT_EQ(meldungen()[0].title, QStringLiteral("KalData_laden"));
    EXPECT_TRUE(s.zeilen().empty());
    EXPECT_EQ(bus->sim->instrument(1)->subState, 0);
}

TEST_F(PhHistoryTest, TheIntervalWriteShowsWhatTheInstrumentKeeps) {
    PhHistorie& s = geoeffnet(PhBus(0));
    // The write returns the interval the instrument keeps afterwards. It sends 256 with 0, then
    // 258 with the days.
    EXPECT_EQ(s.IntervallSchreiben(120), 120);
    EXPECT_EQ(bus->sim->instrument(1)->ph->interval, 120);
    EXPECT_EQ(subcodes(), (std::vector<std::pair<int, std::int32_t>>{{256, 0}, {258, 120}}));
    bus->sim->setzeStatus(1, 248, 258, -44);
    // When sub-code 258 fails with -44 the write returns no value and shows one message under the
    // write's title. The instrument keeps its earlier 120.
    EXPECT_EQ(s.IntervallSchreiben(7), std::nullopt);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, QStringLiteral("Fehler -44 bei ErrPoint 1"));
    EXPECT_EQ(meldungen()[0].title, QStringLiteral("KalData_speichern"));
    EXPECT_EQ(bus->sim->instrument(1)->ph->interval, 120);
}

TEST_F(PhHistoryTest, ClipboardTextAndFileHoldHeadingsAndRows) {
    PhHistorie& s = geoeffnet(PhBus(2));
    ASSERT_TRUE(s.Lesen({}));
    // Copying rows 1 to 1 gives two CR LF lines, the headings and record "02". Every cell, the
    // last included, is followed by a TAB.
    const QString kopie = s.KopierText(1, 1);
    EXPECT_EQ(kopie.count(QStringLiteral("\r\n")), 2);
    EXPECT_TRUE(kopie.startsWith(QStringLiteral("nr\tDate\t")));
    EXPECT_TRUE(kopie.endsWith(QStringLiteral("098 %\t\r\n")));
    EXPECT_TRUE(kopie.contains(QStringLiteral("\r\n02\t")));

    const QString pfad = ordner.filePath(QStringLiteral("historie.txt"));
    // DateiSpeichern returns 0 on success. The last piece after splitting on LF must be empty,
    // because the file ends in CR LF.
    ASSERT_EQ(s.DateiSpeichern(pfad), 0);
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QList<QByteArray> zeilen = datei.readAll().split('\n');
    ASSERT_EQ(zeilen.takeLast(), QByteArray());
    ASSERT_EQ(zeilen.size(), 7);  // four header lines, the headings, two records
    EXPECT_EQ(zeilen[3], "OrvoPh Kalibrierungshistorie\r");
    for (int i = 4; i < 7; ++i) {
        // Each headings or record line has six fields, each followed by a TAB, so there are six
        // TABs and the line ends in TAB CR.
        EXPECT_EQ(zeilen[i].count('\t'), 6) << i;
        EXPECT_TRUE(zeilen[i].endsWith("\t\r")) << i;
    }
    // Each text in its zone of 14 columns, a TAB counting as one.
    EXPECT_TRUE(zeilen[5].startsWith("01            \t02.01.2026 10:30:00        \t800.00 mV"));
}

}  // namespace
}  // namespace orvo
