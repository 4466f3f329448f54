// The moisture user curves' work with the instrument: the read, the checks and the write
// with what the instrument confirmed, the factory curve, the points from reference pairs,
// and the internal value that has to settle.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "BusFixture.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"
#include "pages/moisture/Moisture.h"

namespace orvo {
namespace {

using test::EinGeraet;

// A moisture meter with two curves; curve 1 with a negative compensation, curve 2 for wood.
std::string Feuchtemesser(const std::string& feuchte = {}, int kind = 16) {
    // `feuchte` is inserted after "settle". A key given there repeats one already present, and the
    // tests rely on the later value being used: for example, userCurves 6 leads to a count of 4,
    // not 2. `kind` sets the channel kind.
    return EinGeraet(R"({"kind": )" + std::to_string(kind) + R"(, "unit": 7})",
                     R"("version": 12, "moisture": {"userCurves": 2, "lastChange": 46300.5,
                        "internal": 12.34, "settle": 1, )" +
                         feuchte + R"("curves": [
                        {"name": "Fichte", "wet": 25, "dry": 9.5, "compensation": -120,
                         "points": [[-1.5, 0], [2, 3.25]]},
                        {"name": "abc", "wet": 20, "dry": 8, "compensation": "wood"}]}, )");
}

class MoistureTest : public test::SeitenTest<FeuchteKurven> {
  protected:
    FeuchteKurven& lesen(const std::string& json = Feuchtemesser()) {
        // Opens the page for instrument 1 and runs one read of the curves.
        return seiteOeffnen(json, 1, [](FeuchteKurven& k) { k.LinMcLesen(); });
    }
    sim::SimFeuchte& simFeuchte() { return *bus->sim->instrument(1)->moisture; }
    // The editors as a read leaves them.
    std::array<McEditor, McKurvenMax> editoren() const {
        std::array<McEditor, McKurvenMax> e;
        // Builds each editor from the page's copy of a curve, as after a read.
        for (std::size_t i = 0; i < McKurvenMax; ++i) e[i] = McEditorVon(seite->kurven[i]);
        return e;
    }
    // The integers written with the given sub-codes, in order.
    std::vector<std::int32_t> geschrieben(std::initializer_list<int> codes) const {
        std::vector<std::int32_t> zahlen;
        // The outer loop runs over the log, so the values come in the order they were sent, not in
        // the order of `codes`.
        for (const sim::Anfrage& a : bus->sim->protokoll())
            for (int c : codes)
                if (a.function == 248 && a.wertIn == c + 256) zahlen.push_back(a.zahlIn);
        return zahlen;
    }
};

TEST_F(MoistureTest, ReadTakesNamesThresholdsSignedValuesAndWoodAndLimitsTheCountToFour) {
    // Six user curves are reported, and the count is capped at 4.
    FeuchteKurven& k = lesen(Feuchtemesser(R"("userCurves": 6, )"));
    EXPECT_EQ(k.LinMcAnzahl, 4);
    EXPECT_TRUE(k.LinMcGelesen);
    EXPECT_EQ(k.kurven[0].name, QStringLiteral("Fichte"));
    EXPECT_FLOAT_EQ(k.kurven[0].nass, 25);
    EXPECT_FLOAT_EQ(k.kurven[0].trocken, 9.5f);
    EXPECT_FLOAT_EQ(k.kurven[0].komp, -120);
    EXPECT_FLOAT_EQ(k.kurven[0].ref[0], -1.5f);
    EXPECT_FLOAT_EQ(k.kurven[0].feuchte[1], 3.25f);
    EXPECT_EQ(k.kurven[1].komp, McHolz);
    // Curves beyond the instrument's data are kept as empty curves.
    EXPECT_EQ(k.kurven[3].name, QString()) << "an empty curve has an empty name";
    ASSERT_TRUE(k.letzteAenderung);
    EXPECT_DOUBLE_EQ(*k.letzteAenderung, 46300.5);
    const McEditor e = McEditorVon(k.kurven[1]);
    EXPECT_TRUE(e.holz);
    // A wood curve shows an empty compensation text with its wood box checked.
    EXPECT_EQ(e.tk, QString());
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(MoistureTest, ReadTellsACountItCannotGetAndAFailedPointStaysUnknownWithoutMessage) {
    lesen();
    // The count request fails, so the read as a whole fails and its error text is shown.
    bus->sim->setzeStatus(1, 248, 16, BusStatus::NichtUnterstuetzt);
    seite->LinMcLesen();
    EXPECT_FALSE(seite->LinMcGelesen);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::NichtUnterstuetzt));

    bus->dienste.messages->shown.clear();
    bus->sim->setzeStatus(1, 248, 16, BusStatus::Ok);
    bus->sim->setzeStatus(1, 248, 32 + 6 + 2, BusStatus::NichtUnterstuetzt);  // point 2, curve 1
    seite->LinMcLesen();
    EXPECT_TRUE(seite->LinMcGelesen);
    EXPECT_TRUE(meldungen().empty());
    // Only the ref value of point 2 is unknown. The moisture value of the same point was still
    // read as 3.25.
    EXPECT_EQ(McEditorVon(seite->kurven[0]).ref[1], McUnbekannt);
    EXPECT_EQ(McEditorVon(seite->kurven[0]).feuchte[1], ZahlText(3.25, 2));
}

TEST_F(MoistureTest, UnsupportedFirmwareReadsNothing) {
    // Version 20 is not accepted. The page opens without a read, so the call below is the first
    // one.
    seiteOeffnen(EinGeraet(R"({"kind": 16})", R"("version": 20, "moisture": {}, )"), 1,
                 [](FeuchteKurven&) {});
    // Nothing was started and no request was sent, and Text(747) is shown.
    EXPECT_FALSE(seite->LinMcLesen().begonnen);
    EXPECT_TRUE(bus->sim->protokoll().empty());
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(747));
}

TEST_F(MoistureTest, ChecksFindEveryErrorAndReportTheFirstByTheirOrder) {
    struct Fall {
        const char* was;
        std::function<void(McEditor&)> aendern;
        int meldung;
    };
    // Each case changes curve 2 and gives the expected message, 0 for none. Limits shown: wet up
    // to 100, dry at least 0, and compensation within ±500 unless wood. Cells must fit 16-bit
    // hundredths: -327.68 (-32768) passes, 327.68 (32768) fails. Names starting with "h." or "b."
    // are refused, but "H." passes. When several errors exist, the name is reported before a cell,
    // a cell before the order, and the order before a number field.
    const Fall faelle[] = {
        {"nothing", [](McEditor&) {}, 0},
        {"h.", [](McEditor& e) { e.name = QStringLiteral("h.Buche"); }, 770},
        {"b.", [](McEditor& e) { e.name = QStringLiteral("b.x"); }, 770},
        {"H. passes", [](McEditor& e) { e.name = QStringLiteral("H.x"); }, 0},
        {"wet 100", [](McEditor& e) { e.wet = QStringLiteral("100"); }, 0},
        {"wet 100.01", [](McEditor& e) { e.wet = QStringLiteral("100.01"); }, 714},
        {"dry -0.01", [](McEditor& e) { e.dry = QStringLiteral("-0.01"); }, 714},
        {"dry text", [](McEditor& e) { e.dry = QStringLiteral("x"); }, 714},
        {"tk 500", [](McEditor& e) { e.tk = QStringLiteral("500"); }, 0},
        {"tk -500", [](McEditor& e) { e.tk = QStringLiteral("-500"); }, 0},
        {"tk 501", [](McEditor& e) { e.tk = QStringLiteral("501"); }, 714},
        {"tk -501", [](McEditor& e) { e.tk = QStringLiteral("-501"); }, 714},
        {"tk -501 with wood",
         [](McEditor& e) {
             e.tk = QStringLiteral("-501");
             e.holz = true;
         },
         0},
        {"a point not read", [](McEditor& e) { e.ref[5] = McUnbekannt; }, 714},
        {"empty cell", [](McEditor& e) { e.feuchte[19] = QString(); }, 714},
        {"cell -327.68", [](McEditor& e) { e.ref[0] = QStringLiteral("-327.68"); }, 0},
        {"cell 327.68", [](McEditor& e) { e.feuchte[0] = QStringLiteral("327.68"); }, 714},
        {"equal neighbours",
         [](McEditor& e) {
             for (int j = 0; j < McPunkte; ++j)
                 e.ref[static_cast<std::size_t>(j)] = ZahlText(j < 2 ? 1 : 2, 2);
         },
         0},
        {"descending", [](McEditor& e) { e.ref[19] = QStringLiteral("-2"); }, 738},
        {"name before cell before order before number",
         [](McEditor& e) {
             e.wet = QStringLiteral("101");
             e.ref[19] = QStringLiteral("-2");
             e.name = QStringLiteral("b.");
         },
         770},
        {"cell before order",
         [](McEditor& e) {
             e.ref[19] = QStringLiteral("-2");
             e.ref[3] = McUnbekannt;
         },
         714},
        {"order before number",
         [](McEditor& e) {
             e.wet = QStringLiteral("101");
             e.ref[19] = QStringLiteral("-2");
         },
         738},
    };
    // One read. Each case then works on a fresh copy of the editors.
    lesen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto e = editoren();
        McWerkseinstellung(e, 0);
        McWerkseinstellung(e, 1);
        // Wood is switched off so the compensation limits apply to curve 2, except in the case
        // that sets wood again.
        e[1].holz = false;
        f.aendern(e[1]);
        // 2 is the number of user curves found by the read.
        const McPruefung p = McPruefen(e, 2);
        EXPECT_EQ(p.meldung(), f.meldung);
        if (f.meldung != 0) {
            ASSERT_TRUE(p.fokus);
            EXPECT_EQ(p.fokus->kurve, 1);
        }
    }
}

// The message follows the order of the checks, but the focus goes to the last failing field. Curve
// 2's cell comes after its name, and curve 2 comes after curve 1.
TEST_F(MoistureTest, TheLastFailingFieldOfTheLastFailingCurveGetsTheFocus) {
    lesen();
    auto e = editoren();
    McWerkseinstellung(e, 0);
    McWerkseinstellung(e, 1);
    e[0].wet = QStringLiteral("x");
    e[1].name = QStringLiteral("h.");
    e[1].ref[4] = QStringLiteral("1000");
    const McPruefung p = McPruefen(e, 2);
    ASSERT_TRUE(p.fokus);
    EXPECT_EQ(p.fokus->kurve, 1);
    EXPECT_EQ(p.fokus->feld, McFehlerOrt::Zelle);
    // The row counts from 1 here: ref[4] is row 5, and column 1 holds ref.
    EXPECT_EQ(p.fokus->zeile, 5);
    EXPECT_EQ(p.fokus->spalte, 1);
}

TEST_F(MoistureTest, WriteSendsTheEnableThenEveryCurveWithHalvesToEvenAndTheNameCoding) {
    FeuchteKurven& k = lesen();
    auto e = editoren();
    McWerkseinstellung(e, 0);
    // Halves round to even: 0.125 is sent as 12 and 0.375 as 38.
    e[0].wet = QStringLiteral("0.125");
    e[0].dry = QStringLiteral("0.375");
    e[0].name = QStringLiteral("Eichenholz");
    e[0].tk = QStringLiteral("-250");
    e[1].name = QString();
    e[1].ref[0] = QStringLiteral("-0.49");
    const auto ergebnis = k.Schreiben(e);
    EXPECT_TRUE(ergebnis.freigegeben);
    EXPECT_TRUE(ergebnis.vollstaendig);
    EXPECT_TRUE(meldungen().empty());
    const auto& log = bus->sim->protokoll();
    ASSERT_FALSE(log.empty());
    // The enable goes first, before any curve data.
    EXPECT_EQ(log[0].wertIn, 505);
    EXPECT_EQ(log[0].zahlIn, SchreibFreigabeWert);
    EXPECT_EQ(geschrieben({32 + 3, 32 + 4}), (std::vector<std::int32_t>{12, 38}));
    // "Eichen": pairs low byte first; the empty name as two 0 bytes and four blanks.
    EXPECT_EQ(geschrieben({32, 33, 34}),
              (std::vector<std::int32_t>{'E' + 256 * 'i', 'c' + 256 * 'h', 'e' + 256 * 'n'}));
    // Curve 2's items use the same order as curve 1's, with the sub-codes shifted from 32 to 78.
    EXPECT_EQ(geschrieben({78, 79, 80}), (std::vector<std::int32_t>{0, 0x2020, 0x2020}));
    EXPECT_EQ(geschrieben({78 + 5}), (std::vector<std::int32_t>{McHolz}));
    // -0.49 is sent as -49 hundredths.
    EXPECT_EQ(geschrieben({78 + 6}), (std::vector<std::int32_t>{-49}));
    EXPECT_EQ(log.back().wertIn, 10) << "the date is read again";

    // The copy takes what the instrument confirmed: six characters, a negative
    // compensation signed again, so nothing differs that was written.
    EXPECT_EQ(k.kurven[0].name, QStringLiteral("Eichen"));
    EXPECT_TRUE(ergebnis.nameGeschrieben[0]);
    EXPECT_FLOAT_EQ(k.kurven[0].komp, -250);
    EXPECT_FLOAT_EQ(k.kurven[1].ref[0], -0.49f);
    e[0].name = e[0].name.left(6);
    // The name cut to six characters and the compensation read back as -250 both match the copy,
    // so they are not red.
    EXPECT_FALSE(McVergleichen(e[0], k.kurven[0]).tk.rot);
    EXPECT_FALSE(McVergleichen(e[0], k.kurven[0]).name.rot);
    EXPECT_TRUE(McVergleichen(e[0], k.kurven[0]).wet.rot) << "0.125 was sent as 0.12";

    // The next read shows what the instrument holds.
    k.LinMcLesen();
    // A new read gives the same name and the same wood compensation that the write left in the
    // copy.
    EXPECT_EQ(k.kurven[0].name, QStringLiteral("Eichen"));
    EXPECT_EQ(k.kurven[1].name, QString());
    EXPECT_FLOAT_EQ(k.kurven[1].komp, McHolz);
}

TEST_F(MoistureTest, AFailedWriteLeavesTheCopyAndIsReportedOnceWithTheCurvesAndItems) {
    FeuchteKurven& k = lesen();
    auto e = editoren();
    e[0].wet = QStringLiteral("30");
    e[1].feuchte[2] = QStringLiteral("7");
    // The first failing item is sub-code 32+3, the one that carried wet in the write test above.
    // The second is an item of curve 2.
    bus->sim->setzeStatus(1, 248, 32 + 3 + 256, BusStatus::Bereich);
    bus->sim->setzeStatus(1, 248, 78 + 11 + 256, BusStatus::Bereich);
    k.Schreiben(e);
    EXPECT_FLOAT_EQ(k.kurven[0].nass, 25) << "the copy keeps what the instrument holds";
    EXPECT_TRUE(McVergleichen(e[0], k.kurven[0]).wet.rot);
    EXPECT_TRUE(McVergleichen(e[1], k.kurven[1]).feuchte[2]);
    ASSERT_EQ(meldungen().size(), 1u);
    // A single message joins the bus error with one line per failed item, each naming its curve. A
    // point also names its number, here 3 for feuchte[2].
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::Bereich) + QStringLiteral("\n") +
                                       Text(976) + QStringLiteral(" 1: ") + Text(762) +
                                       QStringLiteral("\n") + Text(976) + QStringLiteral(" 2: ") +
                                       Text(908) + QStringLiteral(" 3"));
}

TEST_F(MoistureTest, AFailedEnableStopsTheWriteAndWithoutItTheInstrumentKeepsItsCurves) {
    FeuchteKurven& k = lesen();
    auto e = editoren();
    e[0].name = QStringLiteral("neu");
    bus->sim->setzeStatus(1, 248, 505, BusStatus::KeineAntwort);
    EXPECT_FALSE(k.Schreiben(e).freigegeben);
    // The failed enable is the only request sent.
    EXPECT_EQ(bus->sim->protokoll().size(), 1u);
    EXPECT_EQ(meldungen().size(), 1u);

    // An instrument takes curve data only after the enable.
    std::int32_t zahl = 'x';
    double code = 32 + 256;
    std::int16_t status = 0;
    // Sends curve 1's first name item directly, without the enable. The status is returned through
    // the reference argument.
    bus->sim->KLTransmit(1, 248, status, code, zahl);
    EXPECT_EQ(status, BusStatus::Bereich);
    // The name still starts with "Fi" from "Fichte".
    EXPECT_EQ(simFeuchte().kurven[0].name[0], 'F' + 256 * 'i');
}

TEST_F(MoistureTest, TheWriteIsRefusedWhileTheLoggerHoldsRecords) {
    seiteOeffnen(
        EinGeraet(R"({"kind": 16})", R"("moisture": {}, "logger": {"records": 3, "state": 0}, )"),
        1, [](FeuchteKurven&) {});
    // The lock is reported as Logger and Text(772) is shown while records exist.
    EXPECT_EQ(seite->SchreibSperre(), FeuchteKurven::Sperre::Logger);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(772));
}

TEST(MoistureEditor, FactorySetsEveryHeaderAndThePointsOfItsOwnPageOnly) {
    std::array<McEditor, McKurvenMax> e;
    for (McEditor& s : e) {
        s.ref.fill(QStringLiteral("9"));
        s.holz = true;
    }
    // The factory values are applied for curve 3 (index 2).
    McWerkseinstellung(e, 2);
    for (int i = 0; i < McKurvenMax; ++i) {
        const McEditor& s = e[static_cast<std::size_t>(i)];
        EXPECT_EQ(s.name, QStringLiteral("USr.%1").arg(i + 1));
        EXPECT_EQ(s.wet, ZahlText(20, 2));
        EXPECT_EQ(s.dry, ZahlText(8, 2));
        EXPECT_EQ(s.tk, QStringLiteral("0"));
        EXPECT_TRUE(s.holz) << "the wood box stays";
        // Only curve 3's points take the factory values. The other curves keep "9".
        EXPECT_EQ(s.ref[3], i == 2 ? ZahlText(4.5, 2) : QStringLiteral("9"));
    }
    EXPECT_EQ(e[2].feuchte[0], ZahlText(-0.49, 2));
    EXPECT_EQ(e[2].feuchte[19], ZahlText(33.4, 2));
}

TEST(MoistureEditor, PairsFillThePointsAndTheLastPairRepeats) {
    // 2 pairs, exactly 20 pairs, and one pair too many.
    for (const int n : {2, 20, 21}) {
        SCOPED_TRACE(n);
        std::vector<McPaar> paare;
        for (int p = 1; p <= n; ++p)
            paare.emplace_back(QString::number(p), QString::number(10 * p));
        McEditor e;
        // Returns false only when pairs had to be dropped.
        EXPECT_EQ(McInterpolieren(paare, e), n <= 20);
        EXPECT_EQ(e.ref[0], QStringLiteral("1"));
        EXPECT_EQ(e.feuchte[1], QStringLiteral("20"));
        // The last pair repeats to fill the remaining points: with 2 pairs, ref[2] and ref[19] are
        // both 2. With 21 pairs the 21st is dropped, so ref[19] is 20. The values keep the text as
        // given, for example "1", not "1.00".
        EXPECT_EQ(e.ref[19], QString::number(std::min(n, 20)));
        EXPECT_EQ(e.ref[2], QString::number(std::min(n, 3)));
    }
}

TEST_F(MoistureTest, TheInternalValueIsTakenOnceSettledWithinSevenPolls) {
    struct Fall {
        int beruhigt;
        const char* text;
        int abfragen;
        int meldung;  // 0: none
    };
    // Each case gives the poll at which the value settles, the expected text, the number of polls
    // made, and the message. 7 polls still succeed and 8 give "---" with Text(749). A settle value
    // of 0 gives up after 9 polls.
    const Fall faelle[] = {
        {1, "12.34", 1, 0}, {7, "12.34", 7, 0}, {8, "---", 8, 749}, {0, "---", 9, 749}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.beruhigt);
        lesen(Feuchtemesser(R"("settle": )" + std::to_string(f.beruhigt) + ", "));
        const auto start = bus->dienste.clock->tickCount();
        // Even when the value does not settle a text is returned, so the optional always holds a
        // value here.
        const auto wert = seite->InternenWertLesen();
        ASSERT_TRUE(wert);
        EXPECT_EQ(*wert, QLatin1String(f.text));
        EXPECT_EQ(simFeuchte().abfragen, f.abfragen);
        // Each poll waits 2000 clock ticks. For example, 7 polls advance the clock by 14000.
        EXPECT_EQ(bus->dienste.clock->tickCount() - start, 2000u * f.abfragen);
        if (f.meldung == 0) {
            EXPECT_TRUE(meldungen().empty());
        } else {
            ASSERT_EQ(meldungen().size(), 1u);
            EXPECT_EQ(meldungen()[0].text, Text(f.meldung));
        }
    }
}

TEST_F(MoistureTest, TheInternalValueNeedsTheMoistureKindAndShowsNothingAfterAFailure) {
    // Channel kind 1 gets no value at all, not even an unknown marker, and Text(757) is shown.
    lesen(Feuchtemesser({}, 1));
    EXPECT_FALSE(seite->InternenWertLesen());
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(757));

    lesen();
    // The failing sub-code 8 gives McUnbekannt and the bus error text, not an empty result.
    bus->sim->setzeStatus(1, 248, 8, BusStatus::KeineAntwort);
    EXPECT_EQ(seite->InternenWertLesen(), McUnbekannt);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::KeineAntwort));
}

}  // namespace
}  // namespace orvo
