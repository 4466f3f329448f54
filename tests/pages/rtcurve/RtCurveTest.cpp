// The resistance-thermometer curve's work with the instrument, its standard curves,
// interpolation and adjustments, on a simulated instrument.
#include <gtest/gtest.h>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "BusFixture.h"
#include "RtThermometer.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "bus/BusTexts.h"
#include "bus/sim/BusDescription.h"
#include "bus/SubFunctions.h"
#include "pages/rtcurve/RtAdjust.h"
#include "pages/rtcurve/RtCurve.h"

using namespace orvo;

namespace {

using test::OffenesGeraet;

using test::Thermometer;

// Each test opens a fresh simulated instrument through bus and builds the curve object on it. Both
// are optional, so oeffnen can replace them.
class RtCurveTest : public ::testing::Test {
  protected:
    RtKurve& oeffnen(const std::string& json) {
        // kurve is built on bus->geraet, so it is dropped before bus is replaced and does not
        // outlive the instrument it was made with.
        kurve.reset();
        bus.emplace(json, 1);
        kurve.emplace(bus->geraet);
        return *kurve;
    }
    // Reads the curve with a progress callback that ignores its arguments, drops the count text
    // and returns whether Lesen succeeded.
    bool lesen() {
        QString anzahl;
        return kurve->Lesen([](int, int) {}, anzahl);
    }
    sim::SimRtKurve& simKurve() { return *bus->sim->instrument(1)->rtCurve; }
    const std::vector<test::ShownMessage>& meldungen() const {
        return bus->dienste.messages->shown;
    }
    // Counts the requests the simulator logged for function 248, which carries the curve's
    // sub-functions.
    int anfragen248() const { return static_cast<int>(test::AnfragenAn(*bus->sim, 248).size()); }
    int anfragen(int funktion) const {
        return static_cast<int>(test::AnfragenAn(*bus->sim, funktion).size());
    }

    std::optional<OffenesGeraet> bus;
    std::optional<RtKurve> kurve;
};

TEST_F(RtCurveTest, ReadTakesTheCountAsTheInstrumentGivesIt) {
    // An answer of 65535 is taken as a full curve of 50 points, while 20 is taken as it stands.
    for (const auto& [antwort, punkte] : {std::pair{65535, 50}, std::pair{20, 20}}) {
        SCOPED_TRACE(antwort);
        RtKurve& k = oeffnen(Thermometer(15, R"("count": )" + std::to_string(antwort) + ", "));
        QString anzahl;
        int zuletzt = 0;
        // The progress callback's first argument ends at the point count, 50 or 20.
        ASSERT_TRUE(k.Lesen([&](int j, int) { zuletzt = j; }, anzahl));
        EXPECT_EQ(k.kopie.LinRtAnzahl, punkte);
        EXPECT_EQ(anzahl, QString::number(punkte));
        EXPECT_EQ(zuletzt, punkte);
        EXPECT_TRUE(k.kopie.LinRtGelesen);
        // The curve of the instrument: the Pt100 table.
        EXPECT_EQ(WiderstandText(k.kopie.LinRtWiderstand[punkte - 1]),
                  Pt100Tabelle()[static_cast<std::size_t>(punkte - 1)].widerstand);
        // A 20-point read leaves point 50 at RtUngelesen. A 50-point read gives the table's last
        // value, 390.4811 ohms.
        EXPECT_EQ(k.kopie.LinRtWiderstand[49], punkte == 50 ? 390.4811f : RtUngelesen);
        // The count, four requests per point, the two of the date.
        EXPECT_EQ(anfragen248(), 1 + 4 * punkte + 2);
        EXPECT_TRUE(meldungen().empty());
    }
}

TEST_F(RtCurveTest, ACountOutsideOneToFiftyIsAFailedCountRequest) {
    // 0 and 51 lie just outside 1 to 50. 65534 shows that 65535 is the only large answer taken as
    // a full curve.
    for (int antwort : {0, 51, 65534}) {
        RtKurve& k = oeffnen(Thermometer(15, R"("count": )" + std::to_string(antwort) + ", "));
        QString anzahl;
        EXPECT_FALSE(k.Lesen([](int, int) {}, anzahl));
        EXPECT_FALSE(k.kopie.LinRtGelesen);
        EXPECT_EQ(k.kopie.LinRtAnzahl, 0);
        ASSERT_EQ(meldungen().size(), 1u);
        // Lesen fills the count text with the message it shows, so the two must match.
        EXPECT_EQ(meldungen()[0].text, anzahl);
        EXPECT_EQ(meldungen()[0].icon, MessageIcon::Error);
        // Only the count request was sent, so the read stopped before any point.
        EXPECT_EQ(anfragen248(), 1);
    }
}

TEST_F(RtCurveTest, TheLastChangeDateIsReadFromVersionOnePointThree) {
    // Version 12 reads no date. Version 13 reads the date with two more requests.
    for (int version : {12, 13}) {
        SCOPED_TRACE(version);
        RtKurve& k = oeffnen(Thermometer(version, R"("lastChange": 46000.5, )"));
        ASSERT_TRUE(lesen());
        EXPECT_EQ(k.kopie.letzteAenderung.has_value(), version == 13);
        if (version == 13) {
            // The fraction .5 of 46000.5 comes out as noon.
            EXPECT_EQ(*k.kopie.letzteAenderung, QDateTime(QDate(2025, 12, 9), QTime(12, 0)));
        }
        // These are the 20 points of the default count, giving 81 requests for version 12 and 83
        // for version 13.
        EXPECT_EQ(anfragen248(), 1 + 4 * 20 + (version == 13 ? 2 : 0));
        EXPECT_TRUE(meldungen().empty());
    }
}

TEST_F(RtCurveTest, AFailedFirstResistanceRequestLeavesThePointUnreadAndBlocksTheWrite) {
    RtKurve& k = oeffnen(Thermometer());
    // 4 * 3 + 18 is the first resistance request of point 3, which is index 2.
    bus->sim->setzeStatus(1, 248, 4 * 3 + 18, -41);
    ASSERT_TRUE(lesen());
    // A failed resistance request skips the whole point, so its temperature is left unread as
    // well.
    EXPECT_EQ(k.kopie.LinRtWiderstand[2], RtUngelesen);
    EXPECT_EQ(k.kopie.LinRtTemperatur[2], RtUngelesen);
    EXPECT_EQ(WiderstandText(k.kopie.LinRtWiderstand[2]), QStringLiteral("---"));
    // Point 4 is read again, so one failure does not end the read.
    EXPECT_NE(k.kopie.LinRtWiderstand[3], RtUngelesen);
    EXPECT_TRUE(meldungen().empty());  // only a failed first temperature request is told
    // The editor as the read fills it: the unread point is no number.
    RtTabelle editor = Pt100Tabelle();
    editor[2] = {WiderstandText(k.kopie.LinRtWiderstand[2]),
                 TemperaturText(k.kopie.LinRtTemperatur[2])};
    // RtUngelesen does not compare equal, not even with its own "---" text.
    EXPECT_FALSE(RtWiderstandGleich(editor[2].widerstand, k.kopie.LinRtWiderstand[2]));
    const RtPruefung p = RtTabellePruefen(editor);
    // The "---" row is a cell error at index 2. SchreibenPruefen turns it into Ungueltig and shows
    // Text(714).
    ASSERT_TRUE(p.zellFehler);
    EXPECT_EQ(p.zellFehler->first, 2);
    EXPECT_EQ(k.SchreibenPruefen(editor, p), RtKurve::Freigabe::Ungueltig);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(714));
}

TEST_F(RtCurveTest, AFailedFirstTemperatureRequestIsToldWithoutIcon) {
    RtKurve& k = oeffnen(Thermometer());
    // 4 * 2 + 20 addresses the first temperature request of point 2, which is index 1.
    bus->sim->setzeStatus(1, 248, 4 * 2 + 20, -41);
    ASSERT_TRUE(lesen());
    EXPECT_NE(k.kopie.LinRtWiderstand[1], RtUngelesen);
    EXPECT_EQ(k.kopie.LinRtTemperatur[1], RtUngelesen);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(-41));
    // The message shows no icon, unlike the failed count request, which shows an error icon.
    EXPECT_EQ(meldungen()[0].icon, MessageIcon::None);
}

TEST_F(RtCurveTest, AnInstrumentFallingSilentEndsTheReadAndIsToldOnce) {
    RtKurve& k = oeffnen(Thermometer());
    // That is 22 answers: the count, 4 * 5 for points 1 to 5, and then one request of point 6.
    bus->sim->antwortenNoch(1, 1 + 4 * 5 + 1);  // the count, five points, one half
    ASSERT_TRUE(lesen());
    EXPECT_NE(k.kopie.LinRtTemperatur[4], RtUngelesen);
    // Point 6's second request got no answer, so its resistance stays unread.
    EXPECT_EQ(k.kopie.LinRtWiderstand[5], RtUngelesen);
    // The log holds 23 requests: the 22 answered and the one left unanswered, after which the read
    // ends.
    EXPECT_EQ(anfragen248(), 1 + 4 * 5 + 2);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::KeineAntwort));
}

TEST_F(RtCurveTest, OrderCheckPassesEqualNeighboursOnly) {
    const struct {
        std::vector<const char*> widerstaende;
        std::optional<int> fehler;
    } faelle[] = {
        {{"100.00000", "100.00000", "101.00000"}, std::nullopt},
        {{"100.00000", "101.00000", "100.99999"}, 2},
    };
    // Two equal neighbours pass. In the second case, 100.99999 follows 101.00000, so index 2
    // breaks the order.
    for (const auto& fall : faelle) {
        RtTabelle t;
        for (const char* w : fall.widerstaende) t.push_back({w, "0.000"});
        const RtPruefung p = RtTabellePruefen(t);
        // A misordered row counts as an order error and not a cell error, because each value is
        // valid by itself.
        EXPECT_FALSE(p.zellFehler);
        EXPECT_EQ(p.ordnungsFehler, fall.fehler);
    }
}

TEST_F(RtCurveTest, AWriteNeedsFiftyValidPoints) {
    RtKurve& k = oeffnen(Thermometer());
    ASSERT_TRUE(lesen());
    RtTabelle editor = Pt100Tabelle();
    // With 20 rows instead of 50, the check refuses with KurveUnvollstaendig for 50.
    editor.resize(20);
    EXPECT_EQ(k.SchreibenPruefen(editor, RtTabellePruefen(editor)), RtKurve::Freigabe::Ungueltig);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, EigenerTextVon(EigenerText::KurveUnvollstaendig).arg(50));
    // Schreiben refuses the short table on its own as well.
    EXPECT_FALSE(k.Schreiben(editor, [](int) {}));
    EXPECT_EQ(anfragen248(), 1 + 4 * 20 + 2);  // the read's only
}

TEST_F(RtCurveTest, WriteSendsTheEnableTheCountAndFiftyPointsAfterTheGuards) {
    // The instrument holds 20 points, so writing 50 also changes its count.
    RtKurve& k = oeffnen(Thermometer(15, R"("count": 20, )"));
    ASSERT_TRUE(lesen());
    bus->sim->protokollLeeren();
    RtTabelle editor = Pt100Tabelle();
    // One changed resistance is enough for the check to allow the write.
    editor[0].widerstand = QStringLiteral("18.60000");
    const RtPruefung p = RtTabellePruefen(editor);
    ASSERT_EQ(k.SchreibenPruefen(editor, p), RtKurve::Freigabe::Ja);
    ASSERT_TRUE(k.Schreiben(editor, [](int) {}));
    // The 248 requests number 3 + 200 + 2 = 205: enable, count and sub-code 21, four per point,
    // then the two for the date. One request each went to functions 228, 214 and 216.
    EXPECT_EQ(anfragen248(), 3 + 4 * 50 + 2);
    EXPECT_EQ(anfragen(228), 1);
    EXPECT_EQ(anfragen(214), 1);
    EXPECT_EQ(anfragen(216), 1);
    const auto log = test::AnfragenAn(*bus->sim, 248);
    EXPECT_EQ(log[0].wertIn, SubFunktion::SchreibFreigabe + 256);
    EXPECT_EQ(log[0].zahlIn, SubFunktion::SchreibFreigabeWert);
    // 276 carries the count 50 and 277 the value 0, and the first point's first request is 278.
    EXPECT_EQ(log[1].wertIn, 276);
    EXPECT_EQ(log[1].zahlIn, 50);
    EXPECT_EQ(log[2].wertIn, 277);
    EXPECT_EQ(log[2].zahlIn, 0);
    EXPECT_EQ(log[3].wertIn, 4 + 274);
    EXPECT_EQ(log.back().wertIn, 18);
    // The instrument now holds 18.6 as a float, and the copy follows the editor row by row.
    EXPECT_EQ(simKurve().points[0].first, 18.6f);
    EXPECT_EQ(simKurve().count, 50);
    EXPECT_EQ(k.kopie.LinRtAnzahl, 50);
    for (std::size_t i = 0; i < editor.size(); ++i) {
        EXPECT_TRUE(RtWiderstandGleich(editor[i].widerstand, k.kopie.LinRtWiderstand[i])) << i;
        EXPECT_TRUE(RtTemperaturGleich(editor[i].temperatur, k.kopie.LinRtTemperatur[i])) << i;
    }
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(RtCurveTest, AWriteStoppedAtPointTwentyKeepsOnlyWhatWasAcknowledged) {
    RtKurve& k = oeffnen(Thermometer());
    ASSERT_TRUE(lesen());
    RtTabelle editor = Pt100Tabelle();
    // Every resistance is raised by 0.5 and written with five decimals, so all 50 points differ
    // from the instrument's.
    for (RtZeile& z : editor) z.widerstand = ZahlText(EingabeZahl(z.widerstand).value() + 0.5, 5);
    // The guards, the enable, the count, sub-code 21 and 19 points.
    bus->sim->antwortenNoch(1, 3 + 3 + 4 * 19);
    ASSERT_EQ(k.SchreibenPruefen(editor, RtTabellePruefen(editor)), RtKurve::Freigabe::Ja);
    // Points 1 to 19 were acknowledged, so the copy takes only indices 0 to 18.
    EXPECT_FALSE(k.Schreiben(editor, [](int) {}));
    for (std::size_t i = 0; i < editor.size(); ++i)
        EXPECT_EQ(RtWiderstandGleich(editor[i].widerstand, k.kopie.LinRtWiderstand[i]), i < 19)
            << i;
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(BusStatus::KeineAntwort) + QLatin1Char('\n') +
                                       EigenerTextVon(EigenerText::BeiPunkt).arg(20));
}

TEST_F(RtCurveTest, AWriteWhoseDateCannotBeReadSaysThePointsWereWritten) {
    RtKurve& k = oeffnen(Thermometer(15));
    ASSERT_TRUE(lesen());
    RtTabelle editor = Pt100Tabelle();
    editor[0].widerstand = QStringLiteral("18.60000");
    // The guards, the enable, the count, sub-code 21 and all 50 points; not the date.
    bus->sim->antwortenNoch(1, 3 + 3 + 4 * 50);
    ASSERT_EQ(k.SchreibenPruefen(editor, RtTabellePruefen(editor)), RtKurve::Freigabe::Ja);
    // Schreiben fails although every point arrived, because the date read after them got no
    // answer.
    EXPECT_FALSE(k.Schreiben(editor, [](int) {}));
    EXPECT_EQ(simKurve().points[0].first, 18.6f);
    for (std::size_t i = 0; i < editor.size(); ++i)
        EXPECT_TRUE(RtWiderstandGleich(editor[i].widerstand, k.kopie.LinRtWiderstand[i])) << i;
    ASSERT_EQ(meldungen().size(), 1u);
    // The message still names the 50 points that were written.
    EXPECT_EQ(meldungen()[0].text, EigenerTextVon(EigenerText::KurveOhneDatum).arg(50));
}

TEST(RtVergleich, TheEditorEqualsTheCopyAsThePageWritesIt) {
    const QLocale vorher;
    // The comparison is run in the C locale's number format, and the previous default is restored
    // at the end.
    QLocale::setDefault(QLocale::c());
    const struct {
        const char* widerstand;
        const char* temperatur;
        float kopieWiderstand, kopieTemperatur;
        bool rotWiderstand, rotTemperatur;
    } faelle[] = {
        // Values a float holds only approximately, as a read shows them.
        {"18.52008", "-200.000", 18.520079f, -200.0f, false, false},
        {"100.10000", "0.250", 100.1f, 0.25f, false, false},
        {"400.00000", "850.000", 399.999996f, 850.0004f, false, false},
        {"18.52009", "-199.999", 18.520079f, -200.0f, true, true},
        {"---", "---", RtUngelesen, RtUngelesen, true, true},
        {"18.52008", "0.000", RtUngelesen, 0.0f, true, false},
    };
    // A cell is red when its text differs from the float rounded to the shown decimals. 399.999996
    // shows as 400.00000 and 850.0004 as 850.000, so both match. 18.52009 and -199.999 do not, and
    // RtUngelesen is red against any text.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.widerstand);
        RtKopie kopie;
        kopie.LinRtWiderstand[0] = f.kopieWiderstand;
        kopie.LinRtTemperatur[0] = f.kopieTemperatur;
        // The values are compared as a one-row table, so only index 0 of the copy is set.
        const auto marken = RtVergleichen({{f.widerstand, f.temperatur}}, kopie);
        ASSERT_EQ(marken.size(), 1u);
        EXPECT_EQ(marken[0].widerstand, f.rotWiderstand);
        EXPECT_EQ(marken[0].temperatur, f.rotTemperatur);
    }
    QLocale::setDefault(vorher);
}

TEST_F(RtCurveTest, WritesWithoutTheEnableAreRefusedByTheInstrument) {
    oeffnen(Thermometer());
    std::int32_t h = 0, l = 0;
    // 1.0 is split into the two integers the simulator uses to carry a float.
    bus->sim->ConvertFloatToInts(1.0f, h, l);
    // Neither sub-function 22 nor 249 is accepted without the write enable.
    EXPECT_EQ(SubFunktion::Schreiben(*bus->sim, 1, 22, h).status, BusStatus::NichtUnterstuetzt);
    EXPECT_EQ(SubFunktion::Schreiben(*bus->sim, 1, 249, 1).status, BusStatus::NichtUnterstuetzt);
    EXPECT_NE(simKurve().points[0].first, 1.0f);
}

TEST_F(RtCurveTest, LoggerDataRefusesTheSwitchAndTheWrite) {
    RtKurve& k = oeffnen(Thermometer(15, {}, R"("logger": {"records": 3}, )"));
    // The instrument starts on the user curve.
    ASSERT_TRUE(k.UserAktivLesen().value());
    // CheckLoggerDaten learns of the three logger records, on which both the switch and the write
    // are then refused.
    bus->geraet.CheckLoggerDaten();
    bus->sim->protokollLeeren();
    EXPECT_EQ(k.Umschalten(false), RtKurve::Umschaltung::LoggerDaten);
    EXPECT_TRUE(k.kopie.LinRtUserAktiv);
    // The refusal happens in the program, with no request to 248 sent.
    EXPECT_EQ(anfragen248(), 0);
    const RtTabelle editor = Pt100Tabelle();
    EXPECT_EQ(k.SchreibenPruefen(editor, RtTabellePruefen(editor)), RtKurve::Freigabe::LoggerDaten);
    EXPECT_EQ(anfragen248(), 0);
    ASSERT_EQ(meldungen().size(), 2u);
    EXPECT_EQ(meldungen()[0].text, Text(748));
    EXPECT_EQ(meldungen()[1].text, Text(772));
}

TEST_F(RtCurveTest, AnActiveCorrectionLeftStopsTheWrite) {
    RtKurve& k = oeffnen(
        Thermometer(15, {}, R"("channels": [{"corrections": {"offset": 0.3, "scale": 0}}], )"));
    // The question shown as Text(773) is answered No. The write then stops with Korrektur before
    // any request to 248.
    bus->dienste.messages->answers = {MessageAnswer::No};
    const RtTabelle editor = Pt100Tabelle();
    EXPECT_EQ(k.SchreibenPruefen(editor, RtTabellePruefen(editor)), RtKurve::Freigabe::Korrektur);
    EXPECT_EQ(anfragen248(), 0);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, Text(773));
}

TEST_F(RtCurveTest, SwitchWritesTheFlagWordAndAFailedWriteKeepsTheInstrumentsState) {
    RtKurve& k = oeffnen(Thermometer(15, R"("flags": 3, )"));
    ASSERT_TRUE(k.UserAktivLesen().value());
    // Asking for the state already set writes nothing.
    EXPECT_EQ(k.Umschalten(true), RtKurve::Umschaltung::Unveraendert);
    EXPECT_EQ(k.Umschalten(false), RtKurve::Umschaltung::Umgeschaltet);
    EXPECT_FALSE(simKurve().user);
    EXPECT_EQ(simKurve().flags, 3);
    // From here, requests to 248 with value 256 fail with status -41.
    bus->sim->setzeStatus(1, 248, 256, -41);
    EXPECT_EQ(k.Umschalten(true), RtKurve::Umschaltung::Fehler);
    // After the failed write, the copy keeps the instrument's state, the standard curve.
    EXPECT_FALSE(k.kopie.LinRtUserAktiv);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, BusFehlerText(-41));
}

TEST_F(RtCurveTest, MeasurementSendsTheCommandWaitsAndReadsTheResistance) {
    // The measurement runs once with no resistance in the simulator and once with 109.735 ohms.
    for (const char* widerstand : {"", R"("resistance": 109.735, )"}) {
        RtKurve& k = oeffnen(Thermometer(15, widerstand));
        float gewartet = 0;
        const RtKurve::Messung m = k.WiderstandMessen([&](float s) { gewartet = s; });
        EXPECT_TRUE(m.ok);
        // Between the command and the read, the callback is asked to wait 9.0.
        EXPECT_EQ(gewartet, 9.0f);
        // Without a resistance, the measurement still counts as done but carries no value.
        EXPECT_EQ(m.widerstand.has_value(), *widerstand != '\0');
        if (m.widerstand) {
            EXPECT_EQ(*m.widerstand, 109.735f);
        }
        const auto log = test::AnfragenAn(*bus->sim, 248);
        // Three requests are sent: the command with 268, then two for the resistance.
        ASSERT_EQ(log.size(), 3u);
        EXPECT_EQ(log[0].wertIn, 268);
        EXPECT_EQ(log[0].zahlIn, SubFunktion::MessbefehlWert);
        // A missing resistance is answered with 65535 in the reply's number.
        EXPECT_EQ(log[1].zahlOut, m.widerstand ? log[1].zahlOut : 65535);
        EXPECT_TRUE(meldungen().empty());
    }
}

// The Pt100 table of EN 60751 as the standard gives it.
TEST(RtStandard, Pt100TableHoldsTheStandardsValues) {
    const double tabelle[50][2] = {
        {-200, 18.52008}, {-190, 22.82548}, {-180, 27.09643}, {-170, 31.33505}, {-160, 35.54333},
        {-150, 39.72318}, {-140, 43.87642}, {-130, 48.00475}, {-120, 52.10978}, {-110, 56.193},
        {-100, 60.25584}, {-80, 68.32545},  {-60, 76.32784},  {-40, 84.27065},  {-20, 92.1599},
        {-5, 98.0444},    {0, 100},         {5, 101.9527},    {20, 107.7935},   {40, 115.5408},
        {60, 123.2419},   {80, 130.8968},   {100, 138.5055},  {120, 146.068},   {140, 153.5843},
        {160, 161.0544},  {180, 168.4783},  {200, 175.856},   {220, 183.1875},  {250, 194.0981},
        {280, 204.9048},  {310, 215.6075},  {340, 226.2063},  {370, 236.7011},  {400, 247.092},
        {430, 257.3789},  {460, 267.5619},  {490, 277.6409},  {520, 287.616},   {550, 297.4871},
        {580, 307.2543},  {610, 316.9175},  {640, 326.4768},  {670, 335.9321},  {700, 345.2835},
        {730, 354.5309},  {760, 363.6744},  {790, 372.7139},  {820, 381.6495},  {850, 390.4811}};
    // The C locale gives QString::number and the table's texts the same decimal point.
    QLocale::setDefault(QLocale::c());
    const RtTabelle t = Pt100Tabelle();
    ASSERT_EQ(t.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i + 1);
        // Resistances appear as five-decimal texts and temperatures as three-decimal texts.
        EXPECT_DOUBLE_EQ(Pt100TabellenWiderstand(i), tabelle[i][1]);
        EXPECT_EQ(t[static_cast<std::size_t>(i)].widerstand,
                  QString::number(tabelle[i][1], 'f', 5));
        EXPECT_EQ(t[static_cast<std::size_t>(i)].temperatur,
                  QString::number(tabelle[i][0], 'f', 3));
    }
    EXPECT_EQ(Pt100Widerstand(0), 100.0);
    EXPECT_EQ(Ni100Widerstand(0), 100.0);
    // Ni100 reaches 404.109 ohms at 340 degrees, the last row of its table.
    EXPECT_NEAR(Ni100Widerstand(340), 404.109, 0.001);
    EXPECT_EQ(Ni100Tabelle().back().widerstand, QStringLiteral("404.10930"));
    QLocale::setDefault(QLocale());
}

TEST(RtStandard, CertificateSupportPointsAndBack) {
    // RtStuetzpunkte is global. The test switches it and must leave it as it found it, for the
    // other tests that use it.
    const auto standard = RtStuetzpunkte;
    StuetzpunkteWerksschein();
    // In the certificate's set, index 10 is -10.
    EXPECT_EQ(RtStuetzpunkte[10], -10);
    StuetzpunkteStandard();
    EXPECT_EQ(RtStuetzpunkte, standard);
}

TEST(RtStandard, EditorLimits) {
    const struct {
        bool widerstand;
        float wert;
        int text;  // 0: accepted
    } faelle[] = {{true, 399.9999f, 0},    {true, 400, 740},      {true, 0, 741},
                  {true, 0.00001f, 0},     {false, -200, 0},      {false, 1000, 0},
                  {false, -200.001f, 746}, {false, 1000.01f, 745}};
    // Resistances must lie above 0 and below 400, so 0.00001 passes. Temperatures may run from
    // -200 to 1000, both ends included. A refusal is Text(714), a CR and the limit's own text.
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.widerstand << ' ' << f.wert);
        const auto m = f.widerstand ? RtWiderstandPruefen(f.wert) : RtTemperaturPruefen(f.wert);
        if (f.text == 0)
            EXPECT_FALSE(m);
        else
            EXPECT_EQ(m, Text(714) + QLatin1Char('\r') + Text(f.text));
    }
}

// On a curve equal to the Pt100 table.
class RtInterpolation : public RtCurveTest {
  protected:
    // Each test starts on an instrument whose 50 points equal the Pt100 table.
    RtInterpolation() {
        oeffnen(Thermometer(15, R"("count": 50, )"));
        EXPECT_TRUE(lesen());
    }
};

TEST_F(RtInterpolation, BothWaysWithinTheCurve) {
    // Values are interpolated linearly between neighbouring points. 119.39135 lies halfway between
    // 115.5408 at 40 degrees and 123.2419 at 60, hence 50 degrees.
    EXPECT_NEAR(kurve->WiderstandZuTemp(138.5055), 100, 1e-4);
    EXPECT_EQ(kurve->WiderstandZuTemp(18.52008), -200);
    EXPECT_NEAR(kurve->WiderstandZuTemp(119.39135), 50, 0.01);
    // At an end point, the exact table value comes back.
    EXPECT_EQ(kurve->TempZuWiderstand(-200), 18.52008f);
    EXPECT_NEAR(kurve->TempZuWiderstand(50), (115.5408 + 123.2419) / 2, 1e-9);
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(RtInterpolation, OutsideTheCurveTellsTheLimit) {
    // Outside the curve, each direction returns RtUnterMin or RtUeberMax and reports the curve's
    // first or last value as the limit.
    EXPECT_EQ(kurve->WiderstandZuTemp(18.5), RtUnterMin);
    EXPECT_EQ(kurve->WiderstandZuTemp(391), RtUeberMax);
    EXPECT_EQ(kurve->TempZuWiderstand(-201), RtUnterMin);
    EXPECT_EQ(kurve->TempZuWiderstand(851), RtUeberMax);
    ASSERT_EQ(meldungen().size(), 4u);
    EXPECT_EQ(meldungen()[0].text, QStringLiteral("geht nicht, min 18.52008"));
    EXPECT_EQ(meldungen()[1].text, QStringLiteral("geht nicht, max 390.4811"));
    EXPECT_EQ(meldungen()[2].text, QStringLiteral("geht nicht, min -200"));
    EXPECT_EQ(meldungen()[3].text, QStringLiteral("geht nicht, max 850"));
    EXPECT_EQ(meldungen()[0].icon, MessageIcon::None);
}

TEST_F(RtInterpolation, AcceptComputesAMissingResistanceAndRefusesMarkers) {
    bool fokusTist = false;
    // With "---" as the resistance, it is taken from the curve at the first value, 50 degrees,
    // which gives 119.39135 ohms. All three texts come back formatted.
    const auto r = ReferenzAnnehmen("50", "50.2", "---", *kurve, fokusTist);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (RtReferenz{"50.00000", "119.39135", "50.200"}));
    // Marker values and a non-number as the first value are refused, and each refusal sets
    // fokusTist.
    for (const char* marke : {"-999999", "-99999999", "99999999", "x"}) {
        EXPECT_FALSE(ReferenzAnnehmen(marke, "50", "---", *kurve, fokusTist)) << marke;
        EXPECT_TRUE(fokusTist);
    }
    // An empty second value is refused too, but leaves fokusTist false.
    EXPECT_FALSE(ReferenzAnnehmen("50", "", "100.00000", *kurve, fokusTist));
    EXPECT_FALSE(fokusTist);
    // Five messages, one for each refusal.
    EXPECT_EQ(meldungen().size(), 5u);
}

// Builds references from pairs of set temperature and resistance, leaving the first field empty.
RtReferenzen Referenzen(std::initializer_list<std::pair<const char*, const char*>> paare) {
    RtReferenzen r;
    for (const auto& [soll, widerstand] : paare) r.push_back({{}, widerstand, soll});
    return r;
}

// Parses a cell's text. value() assumes the text is a number.
double Wert(const QString& text) {
    return EingabeZahl(text).value();
}

TEST(RtAdjust, OnePointShiftsThePt100Curve) {
    // 0 degrees at 100.1 ohms, against the table's 100, shifts every resistance by 0.1. Row 16, at
    // 0 degrees, becomes 100.10000 and row 0 becomes 18.62008.
    const RtAbgleich a = Abgleich1Punkt(Referenzen({{"0", "100.1"}}));
    ASSERT_TRUE(a.tabelle);
    EXPECT_EQ((*a.tabelle)[16].widerstand, QStringLiteral("100.10000"));
    EXPECT_EQ((*a.tabelle)[0].widerstand, QStringLiteral("18.62008"));
    EXPECT_EQ((*a.tabelle)[0].temperatur, QStringLiteral("-200.000"));
    // With no reference, the one-point adjustment gives Text(742) instead of a table.
    EXPECT_EQ(Abgleich1Punkt({}).meldung, Text(742));
}

TEST(RtAdjust, TwoPointsStretchThePt100Curve) {
    // Rows 16 and 22, at 0 and 100 degrees, land on the two measured resistances.
    const RtAbgleich a = Abgleich2Punkt(Referenzen({{"0", "100.1"}, {"100", "138.7"}}));
    ASSERT_TRUE(a.tabelle);
    EXPECT_NEAR(Wert((*a.tabelle)[16].widerstand), 100.1, 1e-5);
    EXPECT_NEAR(Wert((*a.tabelle)[22].widerstand), 138.7, 1e-5);
    EXPECT_EQ(Abgleich2Punkt(Referenzen({{"0", "100"}})).meldung, MindestensText(2));
}

TEST(RtAdjust, RegressionPassesThroughThreePoints) {
    const RtReferenzen refs = Referenzen({{"0", "100.2"}, {"100", "138.9"}, {"200", "176.1"}});
    // An order-2 regression through three references fits them exactly. So rows 16, 22 and 27, at
    // 0, 100 and 200 degrees, hit the measured values.
    const RtAbgleich a = Regression(2, refs, false);
    ASSERT_TRUE(a.tabelle);
    EXPECT_NEAR(Wert((*a.tabelle)[16].widerstand), 100.2, 1e-5);
    EXPECT_NEAR(Wert((*a.tabelle)[22].widerstand), 138.9, 1e-5);
    EXPECT_NEAR(Wert((*a.tabelle)[27].widerstand), 176.1, 1e-5);
    EXPECT_EQ((*a.tabelle)[0].temperatur, QStringLiteral("-200.000"));
    // Two references are too few for order 2, giving MindestensText(3) with an information icon.
    const RtAbgleich zuWenig = Regression(2, Referenzen({{"0", "100"}, {"100", "138.5"}}), false);
    EXPECT_FALSE(zuWenig.tabelle);
    EXPECT_EQ(zuWenig.meldung, MindestensText(3));
    EXPECT_EQ(zuWenig.icon, MessageIcon::Information);
}

TEST(RtAdjust, LimitHoldsTheCurveWithinTheAdjustedRange) {
    const struct {
        RtReferenzen refs;
        double unten, oben;
    } faelle[] = {
        // Set temperatures out of order: the smallest and largest count, not the rows.
        {Referenzen({{"100", "138.5"}, {"0", "100"}, {"50", "119.4"}}), -10, 110},
        {Referenzen({{"-195", "20.6"}, {"845", "389"}, {"300", "212"}}), -200, 850},
    };
    for (const auto& f : faelle) {
        // With the limit on, the set temperatures are widened. 0 to 100 becomes -10 to 110, while
        // -195 to 845 gives -200 to 850, the Pt100 table's own ends.
        const auto t = RegressionTemperaturen(f.refs, true);
        EXPECT_EQ(*std::min_element(t.begin(), t.end()), f.unten);
        EXPECT_EQ(*std::max_element(t.begin(), t.end()), f.oben);
        const RtAbgleich a = Regression(2, f.refs, true);
        ASSERT_TRUE(a.tabelle);
        // The adjusted table starts and ends at those limits.
        EXPECT_EQ(a.tabelle->front().temperatur, ZahlText(f.unten, 3));
        EXPECT_EQ(a.tabelle->back().temperatur, ZahlText(f.oben, 3));
    }
    // Without the limit, the temperatures are the current support points.
    EXPECT_EQ(RegressionTemperaturen(faelle[0].refs, false), RtStuetzpunkte);
}

TEST(RtAdjust, RunTimeErrorsAreToldInsteadOfACurve) {
    const struct {
        RtAbgleich ergebnis;
        int nummer;
    } faelle[] = {
        {Abgleich2Punkt(Referenzen({{"50", "119"}, {"50", "120"}})), 11},
        {Regression(2, Referenzen({{"50", "119"}, {"50", "120"}, {"50", "121"}}), false), 11},
        {Regression(2, Referenzen({{"0", "100"}, {"50", "x"}, {"100", "138"}}), false), 13},
    };
    // Equal set temperatures give run-time error 11, with two references or with three. A
    // resistance that is not a number gives error 13. Each is reported with a warning icon instead
    // of a table.
    for (const auto& f : faelle) {
        EXPECT_FALSE(f.ergebnis.tabelle);
        EXPECT_EQ(f.ergebnis.meldung, Laufzeitfehler(f.nummer).meldung());
        EXPECT_EQ(f.ergebnis.icon, MessageIcon::Warning);
    }
}

}  // namespace
