// The pressure page's work with the instrument: the codings of the 18 settings, the read
// with its error points, the check of the boxes, the write and the tare.
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <vector>

#include "BusFixture.h"
#include "PressureBus.h"
#include "base/Localisation.h"
#include "pages/pressure/Pressure.h"

namespace orvo {
namespace {

using test::DruckBus;
using test::Gesendet;
using test::GesendeteAnfragen;
using test::OffenesGeraet;

// The table as the instrument of `json` holds it, read as the page reads it.
struct GelesenerDruck : OffenesGeraet {
    // Reads instrument 4 once and keeps the result without asserting it, so tests can inspect
    // failing reads; clearing the log leaves only later requests for the checks.
    explicit GelesenerDruck(const std::string& json) : OffenesGeraet(json, 4) {
        ergebnis = PrKonfigLesen(geraet, tabelle);
        sim->protokollLeeren();
    }
    // Messages come from the services of the opened instrument, which is where the read, check and
    // write code reports.
    const std::vector<test::ShownMessage>& meldungen() const { return dienste.messages->shown; }
    PrKonfigTabelle tabelle;
    PrLeseErgebnis ergebnis;
};

TEST(PressureCoding, TheCrossSectionIsTenthsUpTo19999AndWholeSquareCentimetresAbove) {
    // Below 20000 the value is tenths, 19999 to 1999.9; from 20000 up the display is the value
    // minus 18000, so 20500 is 2500 and 32000 is 14000.
    for (const auto& [v, anzeige] : {std::pair{19999, 1999.9f},
                                     {20000, 2000.0f},
                                     {32000, 14000.0f},
                                     {100, 10.0f},
                                     {20500, 2500.0f}})
        EXPECT_FLOAT_EQ(C_A01_IntToAnzeige(v), anzeige) << v;
    // The reverse adds 18000 from 2000 up and takes tenths below; 1999.96 gives 19999.6 tenths,
    // which becomes 20000 and so moves into the upper coding.
    for (const auto& [x, v] : {std::pair{2000.0, 20000},
                               {2500.0, 20500},
                               {1999.96, 20000},
                               {1999.9, 19999},
                               {5.0, 50},
                               {14000.0, 32000},
                               {0.25, 2}})
        EXPECT_EQ(C_A01_AnzeigeToInt(x), v) << x;
}

TEST(PressureCoding, UnitCodesHaveTheirListPositionsAndUnknownCodesNone) {
    // Position 10 is the user unit with code 0, unknown codes such as 23 have position -1, and
    // position -1 maps back to code 0.
    for (const auto& [code, position] :
         {std::pair{21, 0}, {20, 1}, {71, 7}, {19, 9}, {0, 10}, {23, -1}, {1, -1}})
        EXPECT_EQ(PrEinheitZuListe(code), position) << code;
    for (const auto& [position, code] : {std::pair{0, 21}, {7, 71}, {9, 19}, {10, 0}, {-1, 0}})
        EXPECT_EQ(PrListeZuEinheit(position), code) << position;
    // The display has an item list exactly for the entries that PrIstListe marks: 11 units for
    // entry 3 and 3 items for entry 16.
    for (int i = 0; i < PrAnzahl; ++i) EXPECT_EQ(PrListe(i).isEmpty(), !PrIstListe(i)) << i;
    EXPECT_EQ(PrListe(3).size(), 11);
    EXPECT_EQ(PrListe(16).size(), 3);
    EXPECT_EQ(PrListe(3).at(10), QStringLiteral("user"));
}

TEST(PressureRead, SendsTheOpeningRequestAndEveryEntryCarryingTheIntegerOnAndCorrectsTheSign) {
    // Factor and temperature arrive unsigned: 65535 is -1, 64536 is -1000.
    GelesenerDruck d(DruckBus(R"("12": 65535, "20": 64536, "11": 2, "27": 19999)"));
    ASSERT_TRUE(d.ergebnis.ok());
    EXPECT_EQ(d.tabelle.PrKonfigWert[6], -1);
    EXPECT_EQ(d.tabelle.PrKonfigWert[14], -1000);
    EXPECT_EQ(d.tabelle.PrKonfigWertDbl[3], 0.0);
    const auto anzeige = PrAnzeigeVon(d.tabelle);
    ASSERT_TRUE(anzeige);
    EXPECT_EQ(anzeige->box[6].text, QStringLiteral("-0.01"));
    // Entry 14 is shown in tenths, so -1000 reads -100.0.
    EXPECT_EQ(anzeige->box[14].text, QStringLiteral("-100.0"));
    EXPECT_EQ(anzeige->box[12].text, QStringLiteral("1999.9"));

    d.tabelle = {};
    d.sim->protokollLeeren();
    ASSERT_TRUE(PrKonfigLesen(d.geraet, d.tabelle).ok());
    const auto& log = d.sim->protokoll();
    ASSERT_EQ(log.size(), 19u);
    // The opening request comes first, function 248 with value 256; the entries follow in the
    // order of codes.
    EXPECT_EQ((Gesendet{log[0].address, log[0].function, log[0].wertIn, log[0].zahlIn}),
              (Gesendet{4, 248, 256, 0}));
    const int codes[PrAnzahl] = {9,  8,  7,  202, 10, 11, 12, 14, 15,
                                 16, 22, 28, 27,  21, 20, 19, 23, 24};
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        const auto& a = log[i + 1];
        SCOPED_TRACE(i);
        // Entry 3, the unit, is read with its own function 202 rather than a sub-code of 248.
        if (i == 3) {
            EXPECT_EQ(a.function, 202);
        } else {
            EXPECT_EQ(a.function, 248);
            EXPECT_EQ(a.wertIn, codes[i]);
            // Not cleared: whatever the request before left.
            EXPECT_EQ(a.zahlIn, log[i].zahlOut);
        }
    }
}

TEST(PressureRead, EndsAtTheErrorPointOfTheFailingRequest) {
    // k is the ordinal of the failing request after the read begins; the read stops there, so
    // exactly k requests appear, and the error point equals k.
    for (const auto& [k, punkt] : {std::pair{1, 1}, {2, 2}, {5, 5}, {19, 19}}) {
        SCOPED_TRACE(k);
        OffenesGeraet g(DruckBus(), 4);
        g.sim->scheitertBei(4, {g.sim->anfragenAn(4) + k});
        PrKonfigTabelle t;
        const PrLeseErgebnis e = PrKonfigLesen(g.geraet, t);
        EXPECT_EQ(e.status, -23);
        EXPECT_EQ(e.fehlerpunkt, punkt);
        EXPECT_EQ(g.sim->protokoll().size(), static_cast<std::size_t>(k));
    }
}

TEST(PressureRead, ARateOfTwoHasNoListPositionAndEndsTheReadAtPoint19) {
    GelesenerDruck d(DruckBus(R"("8": 2)"));
    // Status 0 with point 19 means that all 19 requests succeeded and the table itself is
    // unusable: PrAnzeigeVon names entry 1 as the entry without a list position.
    EXPECT_EQ(d.ergebnis.fehlerpunkt, 19);
    EXPECT_EQ(d.ergebnis.status, 0);
    int ohne = -1;
    EXPECT_FALSE(PrAnzeigeVon(d.tabelle, &ohne));
    EXPECT_EQ(ohne, 1);
}

TEST(PressureDisplay, EveryEntryShowsInItsCoding) {
    GelesenerDruck d(DruckBus());
    ASSERT_TRUE(d.ergebnis.ok());
    struct Fall {
        int eintrag;
        std::int32_t wert;
        std::function<void(const PrAnzeige&)> pruefen;
    };
    // Backlight 4 is off and 121 is on, both showing 10 in a disabled box; any other value is
    // manual and is shown in an enabled box. Averaging 0 is off with the Text(891) placeholder.
    // Entry 13 is ten-thousandths and entry 17 tenths.
    const Fall faelle[] = {
        {0, 4,
         [](const PrAnzeige& a) {
             EXPECT_EQ(a.backlight, 0);
             EXPECT_EQ(a.box[0].text, QStringLiteral("10"));
             EXPECT_FALSE(a.box[0].enabled);
         }},
        {0, 121,
         [](const PrAnzeige& a) {
             EXPECT_EQ(a.backlight, 2);
             EXPECT_EQ(a.box[0].text, QStringLiteral("10"));
             EXPECT_FALSE(a.box[0].enabled);
         }},
        {0, 30,
         [](const PrAnzeige& a) {
             EXPECT_EQ(a.backlight, 1);
             EXPECT_EQ(a.box[0].text, QStringLiteral("30"));
             EXPECT_TRUE(a.box[0].enabled);
         }},
        {1, 3, [](const PrAnzeige& a) { EXPECT_EQ(a.box[1].position, 2); }},
        {2, 0,
         [](const PrAnzeige& a) {
             EXPECT_FALSE(a.avg);
             EXPECT_EQ(a.box[2].text, Text(891));
             EXPECT_FALSE(a.box[2].enabled);
         }},
        {2, 15,
         [](const PrAnzeige& a) {
             EXPECT_TRUE(a.avg);
             EXPECT_EQ(a.box[2].text, QStringLiteral("15"));
         }},
        {3, 71, [](const PrAnzeige& a) { EXPECT_EQ(a.box[3].position, 7); }},
        {3, 0, [](const PrAnzeige& a) { EXPECT_EQ(a.box[3].position, 10); }},
        {3, 23, [](const PrAnzeige& a) { EXPECT_EQ(a.box[3].position, -1); }},
        {12, 20000, [](const PrAnzeige& a) { EXPECT_EQ(a.box[12].text, QStringLiteral("2000")); }},
        {12, 32000, [](const PrAnzeige& a) { EXPECT_EQ(a.box[12].text, QStringLiteral("14000")); }},
        {13, 12345,
         [](const PrAnzeige& a) { EXPECT_EQ(a.box[13].text, QStringLiteral("1.2345")); }},
        {17, 1000, [](const PrAnzeige& a) { EXPECT_EQ(a.box[17].text, QStringLiteral("100.0")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "entry " << f.eintrag << " = " << f.wert);
        // Each case changes one entry of a copy, so the cases stay independent of each other.
        PrKonfigTabelle t = d.tabelle;
        t.PrKonfigWert[static_cast<std::size_t>(f.eintrag)] = f.wert;
        const auto a = PrAnzeigeVon(t);
        ASSERT_TRUE(a);
        f.pruefen(*a);
    }
}

class PressureCheck : public ::testing::Test {
  protected:
    // The inputs come from the display of the read table, so an unchanged input converts back to
    // the same table and only the entry a case changes is tested.
    PressureCheck() : d(DruckBus(R"("11": 2, "23": 2)")) {
        EXPECT_TRUE(d.ergebnis.ok());
        eingaben = PrEingabenVon(*PrAnzeigeVon(d.tabelle));
    }
    GelesenerDruck d;
    PrEingaben eingaben;
};

TEST_F(PressureCheck, TurnsTheBoxesIntoTheCodingAndStopsAtTheFirstFailure) {
    struct Fall {
        const char* was;
        std::function<void(PrEingaben&)> eingeben;
        int ergebnis;
        int eintrag;
        std::int32_t gespeichert;
        QString box12 = {};
    };
    const auto text = [](int i, const char* t) {
        // For entries 0 and 2 the mode that enables the box is switched on too; without it the
        // typed text would not be used.
        return [i, t](PrEingaben& e) {
            if (i == 0) e.backlight = 1;
            if (i == 2) e.avg = true;
            e.text[static_cast<std::size_t>(i)] = QString::fromUtf8(t);
        };
    };
    // Each failure code is the entry index plus 2, for example 8 for entry 6 and 11 for entry 9. A
    // value that converts is stored even when its range check fails, as with backlight 3, factor
    // 200 and cross section 5. Text that does not convert, and a factor beyond ±99999, leave the
    // earlier value, 30 and 100 here. A cross section is rewritten in the display coding, so
    // 1999.96 becomes 2000.
    const Fall faelle[] = {
        {"backlight abc", text(0, "abc"), 2, 0, 30},
        {"backlight 3", text(0, "3"), 2, 0, 3},
        {"backlight 4", text(0, "4"), 0, 0, 4},
        {"backlight off", [](PrEingaben& e) { e.backlight = 0; }, 0, 0, 4},
        {"backlight on", [](PrEingaben& e) { e.backlight = 2; }, 0, 0, 121},
        {"averaging 2.5", text(2, "2.5"), 0, 2, 2},
        {"averaging 121", text(2, "121"), 4, 2, 121},
        {"averaging off", [](PrEingaben& e) { e.avg = false; }, 0, 2, 0},
        {"factor 1.5", text(6, "1.5"), 0, 6, 150},
        {"factor 200", text(6, "200"), 8, 6, 20000},
        {"factor 1000", text(6, "1000"), 8, 6, 100},  // above ±99999: not stored
        {"cross section 2000", text(12, "2000"), 0, 12, 20000, QStringLiteral("2000")},
        {"cross section 2500", text(12, "2500"), 0, 12, 20500, QStringLiteral("2500")},
        {"cross section 1999.96", text(12, "1999.96"), 0, 12, 20000, QStringLiteral("2000")},
        {"cross section 5", text(12, "5"), 14, 12, 50, QStringLiteral("5.0")},
        {"coefficient 1.2345", text(13, "1.2345"), 0, 13, 12345},
        {"coefficient 0.05", text(13, "0.05"), 15, 13, 500},
        {"temperature -100", text(14, "-100"), 0, 14, -1000},
        {"temperature -100.1", text(14, "-100.1"), 16, 14, -1001},
        {"minimum display 10.00", text(17, "10.00"), 0, 17, 1000},
        {"minimum display 10.01", text(17, "10.01"), 19, 17, 1001},
        {"test period 0", text(9, "0"), 11, 9, 0},
        {"rate peak", [](PrEingaben& e) { e.position[1] = 2; }, 0, 1, 3},
        {"unit user", [](PrEingaben& e) { e.position[3] = 10; }, 0, 3, 0},
        {"unit mmHg", [](PrEingaben& e) { e.position[3] = 8; }, 0, 3, 18},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        PrEingaben e = eingaben;
        PrKonfigTabelle t = d.tabelle;
        f.eingeben(e);
        EXPECT_EQ(PrEingabenPruefen(e, t), f.ergebnis);
        EXPECT_EQ(t.PrKonfigWert[static_cast<std::size_t>(f.eintrag)], f.gespeichert);
        // Only cases that name a cross-section text check the rewritten box.
        if (!f.box12.isEmpty()) {
            EXPECT_EQ(e.text[12], f.box12);
        }
    }
}

TEST_F(PressureCheck, AUnitWithNothingChosenKeepsTheInstrumentsCode) {
    // Code 23 has no list position, so the box has nothing chosen, and the check keeps 23 instead
    // of mapping position -1 to code 0.
    d.tabelle.PrKonfigWert[3] = 23;
    eingaben = PrEingabenVon(*PrAnzeigeVon(d.tabelle));
    EXPECT_EQ(eingaben.position[3], -1);
    EXPECT_EQ(PrEingabenPruefen(eingaben, d.tabelle), 0);
    EXPECT_EQ(d.tabelle.PrKonfigWert[3], 23);
}

TEST_F(PressureCheck, TheWarningNamesTheEntryInItsTitle) {
    // The title joins caption and entry index with one space; the text is always Text(714).
    PrEingabeFehlerMelden(QStringLiteral("Orvo 4"), 12);
    ASSERT_EQ(d.meldungen().size(), 1u);
    EXPECT_EQ(d.meldungen()[0].text, Text(714));
    EXPECT_EQ(d.meldungen()[0].title, QStringLiteral("Orvo 4 12"));
    EXPECT_EQ(d.meldungen()[0].icon, MessageIcon::Warning);
}

TEST(PressureWrite, SendsAll18EntriesWithTheInstrumentsFunctionsWhateverTheTableSays) {
    GelesenerDruck d(DruckBus());
    // Entry 0 = 45 must arrive at sub-code 9, which the settings check below shows.
    d.tabelle.PrKonfigWert[0] = 45;
    d.tabelle.PrKonfigWertDbl[3] = 2.5;
    // A file's codes do not choose the bus functions.
    d.tabelle.PrKonfigArt[3] = 1;
    d.tabelle.PrKonfigCode[3] = 99;
    d.tabelle.PrKonfigCode[5] = 40;
    d.tabelle.PrKonfigSchreibCode[3] = 0;
    EXPECT_EQ(PrKonfigSchreiben(d.geraet, d.tabelle), 0);
    EXPECT_TRUE(d.meldungen().empty());
    std::vector<Gesendet> erwartet{{4, 248, 256, 0}};
    // Entry 3 goes out with function 194, carrying both its double and its integer; every other
    // entry goes out with function 248 and its fixed code from PrFest plus 256.
    for (std::size_t i = 0; i < PrAnzahl; ++i)
        erwartet.push_back(
            i == 3 ? Gesendet{4, 194, 2.5, d.tabelle.PrKonfigWert[i]}
                   : Gesendet{4, 248, PrFest[i].code + 256.0, d.tabelle.PrKonfigWert[i]});
    EXPECT_EQ(GesendeteAnfragen(*d.sim), erwartet);
    EXPECT_EQ(d.sim->instrument(4)->pressure->settings.at(9), 45);
}

TEST(PressureWrite, ARefusedUnitIsToldInGermanAndTheRestIsWritten) {
    // The sensor does not allow inH2O (71); a logger with records refuses any unit.
    for (const bool loggerDaten : {false, true}) {
        SCOPED_TRACE(loggerDaten);
        GelesenerDruck d(DruckBus({},
                                  loggerDaten ? R"(, "units": [21, 71])" : R"(, "units": [21, 20])",
                                  loggerDaten ? 3 : 0));
        d.tabelle.PrKonfigWert[3] = 71;
        d.tabelle.PrKonfigWert[17] = 7;
        EXPECT_EQ(PrKonfigSchreiben(d.geraet, d.tabelle), loggerDaten ? -38 : -44);
        ASSERT_EQ(d.meldungen().size(), 1u);
        EXPECT_EQ(d.meldungen()[0].text,
                  PrLabelText(3) + QStringLiteral(": ") +
                      (loggerDaten ? QStringLiteral("Einheit konnte nicht umsetzt werden, Logger "
                                                    "enthält Daten und lässt dies nicht zu")
                                   : QStringLiteral("Einheit konnte nicht umsetzt werden, "
                                                    "angeschlossener Sensor oder Logger lässt "
                                                    "diese nicht zu")));
        // The refusal of entry 3 does not stop the write: all 19 requests are sent, and entry 17
        // still reaches sub-code 24.
        EXPECT_EQ(d.sim->protokoll().size(), 19u) << "entries 4 to 17 still go out";
        EXPECT_EQ(d.sim->instrument(4)->pressure->settings.at(24), 7);
        // The table holds the unit the instrument kept.
        EXPECT_EQ(d.tabelle.PrKonfigWert[3], loggerDaten ? 71 : 21);
    }
}

TEST(PressureWrite, EveryFailureOfOneWriteIsToldInOneMessage) {
    GelesenerDruck d(DruckBus());
    // Sub-code 9 is entry 0 and sub-code 24 is entry 17; the return is the status of the later
    // failure, -36, and both failures share one message, one line each, in entry order.
    d.sim->setzeStatus(4, 248, 9 + 256, -38);
    d.sim->setzeStatus(4, 248, 24 + 256, -36);
    EXPECT_EQ(PrKonfigSchreiben(d.geraet, d.tabelle), -36);
    ASSERT_EQ(d.meldungen().size(), 1u);
    const QStringList zeilen = d.meldungen()[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(PrLabelText(0) + QStringLiteral(": ")));
    EXPECT_TRUE(zeilen[1].startsWith(PrLabelText(17) + QStringLiteral(": ")));
}

TEST(PressureWrite, AnInstrumentFallingSilentIsNotAskedForTheRest) {
    GelesenerDruck d(DruckBus());
    // Six answers cover the opening request and entries 0 to 4; the seventh request, entry 5, gets
    // no answer, so the status is -23 and nothing further is sent.
    d.sim->antwortenNoch(4, 6);  // the opening request and entries 0 to 4
    EXPECT_EQ(PrKonfigSchreiben(d.geraet, d.tabelle), -23);
    EXPECT_EQ(d.sim->protokoll().size(), 7u);
    ASSERT_EQ(d.meldungen().size(), 1u);
    EXPECT_TRUE(d.meldungen()[0].text.startsWith(PrLabelText(5) + QStringLiteral(": ")));
    EXPECT_TRUE(d.meldungen()[0].text.contains(QStringLiteral("12")));
}

TEST(PressureWrite, AFailedOpeningRequestWritesNothing) {
    GelesenerDruck d(DruckBus());
    // Only the opening request is logged, so a failing opening request leaves every entry
    // unwritten.
    d.sim->setzeStatus(4, 248, 256, -38);
    EXPECT_EQ(PrKonfigSchreiben(d.geraet, d.tabelle), -38);
    EXPECT_EQ(d.sim->protokoll().size(), 1u);
    EXPECT_EQ(d.meldungen().size(), 1u);
}

TEST(PressureTare, SetsAndResetsAndTellsARefusal) {
    GelesenerDruck d(DruckBus());
    EXPECT_EQ(PrTara(d.geraet, true), 0);
    EXPECT_EQ(PrTara(d.geraet, false), 0);
    // Set sends 1 and Reset sends 2, both as value 288 with function 248.
    EXPECT_EQ(GesendeteAnfragen(*d.sim),
              (std::vector<Gesendet>{{4, 248, 288, 1}, {4, 248, 288, 2}}));
    EXPECT_EQ(d.sim->instrument(4)->pressure->tare, 2);
    EXPECT_TRUE(d.meldungen().empty());
    d.sim->setzeStatus(4, 248, 288, -38);
    EXPECT_EQ(PrTara(d.geraet, true), -38);
    ASSERT_EQ(d.meldungen().size(), 1u);
    EXPECT_EQ(d.meldungen()[0].title, QStringLiteral("Tare Set/Reset"));
    EXPECT_EQ(d.meldungen()[0].icon, MessageIcon::Warning);
}

}  // namespace
}  // namespace orvo
