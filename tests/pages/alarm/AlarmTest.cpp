// The alarm page's work with the instrument: the rows it builds, the write-back test of
// every read, the order of the limit writes, the kept values, and the guards.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "BusFixture.h"
#include "base/Localisation.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "pages/alarm/Alarm.h"

namespace orvo {
namespace {

using test::EinGeraet;
using test::Gesendet;
using test::GesendeteAnfragen;
using test::OffenesGeraet;

// What a write asked the page to show, and how many messages had been shown by then.
struct Ereignis {
    // Row number, starting at 1.
    int r;
    AlarmFeld feld;
    // True for a fokus call, which carries no text.
    bool fokus;  // else a value shown
    QString text;
    // How many messages had been shown when the event was recorded, so tests can tell whether a
    // value was shown before or after a message box.
    std::size_t meldungenVorher;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of events.
    bool operator==(const Ereignis&) const = default;
};

// googletest prints a failed Ereignis with this instead of raw bytes.
void PrintTo(const Ereignis& e, std::ostream* os) {
    *os << "row " << e.r << " field " << static_cast<int>(e.feld)
        << (e.fokus ? " focus" : " shows ") << e.text.toStdString() << " after "
        << e.meldungenVorher << " messages";
}

// Records every wertZeigen and fokus call as an Ereignis, stamped with the count of messages shown
// so far; nichtGeschrieben calls are collected on their own.
class Anzeige : public AlarmAnzeige {
  public:
    explicit Anzeige(const test::RecordingMessages& meldungen) : meldungen_(meldungen) {}
    void wertZeigen(int r, AlarmFeld feld, const QString& text) override {
        ereignisse.push_back({r, feld, false, text, meldungen_.shown.size()});
    }
    void fokus(int r, AlarmFeld feld) override {
        ereignisse.push_back({r, feld, true, {}, meldungen_.shown.size()});
    }
    void nichtGeschrieben(int r, AlarmFeld feld) override { ungeschrieben.emplace_back(r, feld); }
    std::vector<Ereignis> ereignisse;
    std::vector<std::pair<int, AlarmFeld>> ungeschrieben;

  private:
    // Held by reference, so an Anzeige must not outlive the message recorder it was given.
    const test::RecordingMessages& meldungen_;
};

// One channel on the range 0..100 with every alarm part.
const char* const VollerAlarm =
    R"({"min": 0, "max": 100, "alarm": {"on": true, "horn": true, "min": 20, "max": 80, "delay": 5}})";

// The fixture provides bus, seite, meldungen and seiteOeffnen; aufbauen builds the rows on a
// freshly opened instrument.
class AlarmTest : public test::SeitenTest<AlarmSeite> {
  protected:
    // Opens the instrument and builds the rows.
    AlarmSeite& aufbauen(const std::string& json, int adresse = 1, bool mitAlarm = true) {
        // Aufbauen must report true exactly when the instrument has alarm rows; mitAlarm states
        // which answer is expected.
        return seiteOeffnen(json, adresse,
                            [mitAlarm](AlarmSeite& s) { EXPECT_EQ(s.Aufbauen(), mitAlarm); });
    }
    // Dereferences the channel's alarm, so it is only valid for channels that have one.
    sim::SimAlarm& simAlarm(int kanal) { return *simKanal(kanal).alarm; }
};

// Before the new limits are sent, the limits are opened to the channel's range, so neither new
// value can clash with the other old limit. Then the upper and the lower limit follow, whatever
// the old values were.
TEST_F(AlarmTest, LimitsAreWrittenAfterOpeningThemToTheChannelsRange) {
    const struct {
        const char* name;
        const char* kanal;
        std::vector<Gesendet> erwartet;
    } faelle[] = {
        {"range 0..100",
         R"({"min": 0, "max": 100, "alarm": {"min": 20, "max": 80}})",
         {{1, 102, 0, 0}, {1, 103, 100, 0}, {1, 103, 50, 0}, {1, 102, 10, 0}}},
        {"range answered as 100..0",
         R"({"min": 100, "max": 0, "alarm": {"min": 20, "max": 80}})",
         {{1, 103, 100, 0}, {1, 102, 0, 0}, {1, 103, 50, 0}, {1, 102, 10, 0}}},
        {"old limits above both new ones",
         R"({"min": 0, "max": 100, "alarm": {"min": 60, "max": 90}})",
         {{1, 102, 0, 0}, {1, 103, 100, 0}, {1, 103, 50, 0}, {1, 102, 10, 0}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlarmSeite& s = aufbauen(EinGeraet(fall.kanal));
        Anzeige anzeige(*bus->dienste.messages);
        EXPECT_TRUE(s.GrenzenSchreiben(1, QStringLiteral("10"), QStringLiteral("50"), anzeige));
        EXPECT_EQ(GesendeteAnfragen(*bus->sim), fall.erwartet);
        // Every request is answered with status 0: the opening never asks for a value outside the
        // range.
        for (const sim::Anfrage& a : bus->sim->protokoll()) EXPECT_EQ(a.status, 0);
        EXPECT_EQ(simAlarm(1).min->value, 10);
        EXPECT_EQ(simAlarm(1).max->value, 50);
        // Index 0 holds row one's kept values: what this window last wrote.
        EXPECT_EQ(s.AlarmMinGeschrieben.at(0), 10);
        EXPECT_EQ(s.AlarmMaxGeschrieben.at(0), 50);
        // A write that succeeds touches no box: no value is shown and no focus is set.
        EXPECT_TRUE(anzeige.ereignisse.empty());
        EXPECT_TRUE(meldungen().empty());
    }
}

// The first entry marks no part read-only; each further entry marks one part read-only in turn, so
// its write-back test is answered with -38 and the part must end up unchangeable.
TEST_F(AlarmTest, EveryReadWritesBackExactlyWhatItReadAndARefusedPartIsFixed) {
    // Each part in turn answers its write with -38.
    const char* const teile[] = {"", "on", "min", "max", "delay", "horn"};
    // Copying into std::string makes the later == tests compare contents, not pointers.
    for (const std::string nurLesen : teile) {
        SCOPED_TRACE("read-only: " + nurLesen);
        std::string alarm;
        for (const auto& [name, wert] : {std::pair{"on", "true"},
                                         {"horn", "true"},
                                         {"min", "20"},
                                         {"max", "80"},
                                         {"delay", "5"}}) {
            if (!alarm.empty()) alarm += ", ";
            alarm += '"' + std::string(name) + "\": ";
            // The read-only part becomes a value object with readOnly; the others stay plain
            // values.
            alarm += name == nurLesen
                         ? std::string(R"({"value": )") + wert + R"(, "readOnly": true})"
                         : std::string(wert);
        }
        // seite is built from bus->geraet, so it is dropped before the bus is replaced and built
        // again on the new one.
        seite.reset();
        bus.emplace(EinGeraet(R"({"min": 0, "max": 100, "alarm": {)" + alarm + "}}"), 1);
        seite.emplace(bus->geraet);
        ASSERT_TRUE(seite->Aufbauen());

        // The scan's two requests, then each read followed by its write-back.
        const auto& log = bus->sim->protokoll();
        // 12 requests: the scan's 2, then a read and its write-back for each of the 5 parts.
        ASSERT_EQ(log.size(), 12u);
        EXPECT_EQ(log[0].function, 22);
        EXPECT_EQ(log[1].function, 32);
        // The switch and the horn share read function 32 and write function 160, told apart by
        // selector 1 or 3. The lower limit, upper limit and delay use 22/102, 23/103 and 24/104
        // with selector 0.
        const struct {
            const char* teil;
            int lesen, schreiben;
            double selektor;
        } paare[] = {{"on", 32, 160, 1},
                     {"min", 22, 102, 0},
                     {"max", 23, 103, 0},
                     {"delay", 24, 104, 0},
                     {"horn", 32, 160, 3}};
        for (std::size_t i = 0; i < std::size(paare); ++i) {
            const sim::Anfrage& lesen = log[2 + 2 * i];
            const sim::Anfrage& schreiben = log[3 + 2 * i];
            SCOPED_TRACE(paare[i].teil);
            EXPECT_EQ(lesen.address, 1);
            EXPECT_EQ(lesen.function, paare[i].lesen);
            EXPECT_EQ(lesen.wertIn, paare[i].selektor);
            EXPECT_EQ(lesen.status, 0);
            EXPECT_EQ(schreiben.address, 1);
            EXPECT_EQ(schreiben.function, paare[i].schreiben);
            // The write-back sends back exactly what the read returned, in both value fields.
            EXPECT_EQ(schreiben.wertIn, lesen.wertOut);
            EXPECT_EQ(schreiben.zahlIn, lesen.zahlOut);
            // Only the part marked read-only is refused; every other write-back succeeds.
            EXPECT_EQ(schreiben.status,
                      paare[i].teil == nurLesen ? BusStatus::NichtUnterstuetzt : BusStatus::Ok);
        }

        // Each part was found and holds the value read; only the refused part is marked
        // unchangeable.
        const AlarmZeile& z = seite->zeile(1);
        EXPECT_TRUE(z.gezeigt);
        const struct {
            const char* teil;
            const AlarmTeil& t;
            double wert;
        } gelesen[] = {{"on", z.schalter, 1},
                       {"min", z.min, 20},
                       {"max", z.max, 80},
                       {"delay", z.delay, 5},
                       {"horn", z.hupe, 1}};
        for (const auto& [teil, t, wert] : gelesen) {
            SCOPED_TRACE(teil);
            EXPECT_TRUE(t.da);
            EXPECT_EQ(t.wert, wert);
            EXPECT_EQ(t.aenderbar, teil != nurLesen);
        }
        // The test left the instrument as it was.
        EXPECT_EQ(simAlarm(1).on->value, 1);
        EXPECT_EQ(simAlarm(1).horn->value, 1);
        EXPECT_EQ(simAlarm(1).min->value, 20);
        EXPECT_EQ(simAlarm(1).max->value, 80);
        EXPECT_EQ(simAlarm(1).delay->value, 5);
        EXPECT_TRUE(meldungen().empty());
    }
}

// A write is answered either with the value the instrument kept or with a failure. Each case
// checks the return value, the display events, the one message and its text and icon, the last
// request, and the kept values.
TEST_F(AlarmTest, WritesAnsweredWithTheKeptValueOrAFailure) {
    enum class Schreiben { Grenzen, Delay };
    const int busText = 0;  // the bus text of the failing status instead of a text of ours
    const struct {
        const char* name;
        const char* alarm;
        std::optional<std::pair<int, std::int16_t>> erzwungen;  // function, status after the read
        Schreiben was;
        const char* minText;
        const char* maxText;  // the delay's text when the delay is written
        bool ergebnis;
        std::vector<Ereignis> ereignisse;
        int text;
        std::int16_t status;
        MessageIcon icon;
        Gesendet letzte;
        double minGeschrieben, maxGeschrieben;
        std::int32_t delayGeschrieben;
    } faelle[] = {
        {"upper limit kept",
         R"({"min": 20, "max": {"value": 60, "max": 70}})",
         {},
         Schreiben::Grenzen,
         "10",
         "90",
         true,
         {{1, AlarmFeld::Max, false, "70.0", 0}, {1, AlarmFeld::Max, true, {}, 0}},
         735,
         BusStatus::Bereich,
         MessageIcon::Information,
         {1, 102, 10, 0},
         10,
         70,
         0},
        {"lower limit kept",
         R"({"min": {"value": 20, "min": 15}, "max": 80})",
         {},
         Schreiben::Grenzen,
         "10",
         "50",
         true,
         {{1, AlarmFeld::Min, false, "15.0", 0}, {1, AlarmFeld::Min, true, {}, 0}},
         736,
         BusStatus::Bereich,
         MessageIcon::Information,
         {1, 102, 10, 0},
         15,
         50,
         0},
        {"delay kept",
         R"({"min": 20, "max": 80, "delay": {"value": 5, "max": 30}})",
         {},
         Schreiben::Delay,
         "",
         "45",
         true,
         {{1, AlarmFeld::Delay, true, {}, 0}, {1, AlarmFeld::Delay, false, "30", 1}},
         busText,
         BusStatus::Bereich,
         MessageIcon::Information,
         {1, 104, 0, 45},
         0,
         0,
         30},
        {"delay write fails",
         R"({"min": 20, "max": 80, "delay": 5})",
         std::pair{104, std::int16_t{-41}},
         Schreiben::Delay,
         "",
         "7",
         false,
         {{1, AlarmFeld::Delay, true, {}, 0}},
         busText,
         -41,
         MessageIcon::Warning,
         {1, 104, 0, 7},
         0,
         0,
         0},
        {"opening the limits fails: both boxes keep what was typed",
         R"({"min": 20, "max": 80})",
         std::pair{103, std::int16_t{-41}},
         Schreiben::Grenzen,
         "10",
         "50",
         false,
         {},
         busText,
         -41,
         MessageIcon::Warning,
         {1, 103, 100, 0},
         0,
         0,
         0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlarmSeite& s = aufbauen(
            EinGeraet(R"({"min": 0, "max": 100, "alarm": )" + std::string(fall.alarm) + "}"));
        // The status is forced only after the rows are built, so the read's own write-back tests
        // still succeed.
        if (fall.erzwungen) bus->sim->setzeStatus(1, fall.erzwungen->first, fall.erzwungen->second);
        Anzeige anzeige(*bus->dienste.messages);
        const bool ok = fall.was == Schreiben::Grenzen
                            ? s.GrenzenSchreiben(1, QLatin1String(fall.minText),
                                                 QLatin1String(fall.maxText), anzeige)
                            : s.DelaySchreiben(1, QLatin1String(fall.maxText), anzeige);
        EXPECT_EQ(ok, fall.ergebnis);
        EXPECT_EQ(anzeige.ereignisse, fall.ereignisse);
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].text,
                  fall.text == busText ? BusFehlerText(fall.status) : Text(fall.text));
        EXPECT_EQ(meldungen()[0].icon, fall.icon);
        // Every message carries the instrument's title.
        EXPECT_EQ(meldungen()[0].title, bus->geraet.Titel);
        ASSERT_FALSE(bus->sim->protokoll().empty());
        EXPECT_EQ(GesendeteAnfragen(*bus->sim).back(), fall.letzte);
        // The kept values follow what the instrument took, and stay 0 where this window wrote
        // nothing.
        EXPECT_EQ(s.AlarmMinGeschrieben.at(0), fall.minGeschrieben);
        EXPECT_EQ(s.AlarmMaxGeschrieben.at(0), fall.maxGeschrieben);
        EXPECT_EQ(s.AlarmDelayGeschrieben.at(0), fall.delayGeschrieben);
    }
}

// A write whose values equal the kept ones sends nothing. Because the kept values start at 0,
// limits read as 0 are never sent at all, while 20/80 still need the full four-request sequence
// the first time.
TEST_F(AlarmTest, LimitsAndDelayAlreadyWrittenAreNotSentAgain) {
    const struct {
        const char* name;
        const char* alarm;
        std::size_t ersteAnfragen;
    } faelle[] = {
        {"limits read as 20 and 80", R"({"min": 20, "max": 80, "delay": 5})", 4},
        {"both limits read as 0", R"({"min": 0, "max": 0, "delay": 5})", 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlarmSeite& s = aufbauen(
            EinGeraet(R"({"min": 0, "max": 100, "alarm": )" + std::string(fall.alarm) + "}"));
        Anzeige anzeige(*bus->dienste.messages);
        // Enter in an unchanged box right after the read, then leaving it.
        const QString minText = s.grenzText(1, s.zeile(1).min.wert);
        const QString maxText = s.grenzText(1, s.zeile(1).max.wert);
        EXPECT_TRUE(s.GrenzenSchreiben(1, minText, maxText, anzeige));
        EXPECT_EQ(bus->sim->protokoll().size(), fall.ersteAnfragen);
        // The first call kept the values, so the same texts now send nothing.
        EXPECT_TRUE(s.GrenzenSchreiben(1, minText, maxText, anzeige));
        EXPECT_EQ(bus->sim->protokoll().size(), fall.ersteAnfragen);
        EXPECT_TRUE(s.DelaySchreiben(1, QStringLiteral("7"), anzeige));
        EXPECT_TRUE(s.DelaySchreiben(1, QStringLiteral("7"), anzeige));
        // Delay 7 is sent once only: the second call matches the kept 7.
        EXPECT_EQ(test::AnfragenAn(*bus->sim, {104}).size(), 1u);

        // What this window wrote outlives a rebuild, even when the instrument was changed
        // elsewhere since.
        simAlarm(1).max->value = 90;
        simAlarm(1).delay->value = 9;
        // The rows are rebuilt; the limits must still be changeable, so the skipped writes below
        // come from the kept values and not from disabled boxes.
        ASSERT_TRUE(s.Aufbauen());
        ASSERT_TRUE(s.zeile(1).min.aenderbar && s.zeile(1).max.aenderbar);
        bus->sim->protokollLeeren();
        EXPECT_TRUE(s.GrenzenSchreiben(1, minText, maxText, anzeige));
        EXPECT_TRUE(s.DelaySchreiben(1, QStringLiteral("7"), anzeige));
        // The instrument's new 90 and 9 are not compared against; only the kept values count, so
        // nothing is sent.
        EXPECT_TRUE(bus->sim->protokoll().empty());
        EXPECT_TRUE(meldungen().empty());
    }
}

// After 10/50 has been written, changing either limit sends the whole opening sequence again, with
// both new limits; unchanged texts send nothing.
TEST_F(AlarmTest, ALaterWriteWithOneLimitChangedSendsAllFourRequests) {
    const struct {
        const char* name;
        const char* min;
        const char* max;
        std::vector<Gesendet> erwartet;
    } faelle[] = {
        {"upper changed",
         "10",
         "60",
         {{1, 102, 0, 0}, {1, 103, 100, 0}, {1, 103, 60, 0}, {1, 102, 10, 0}}},
        {"lower changed",
         "15",
         "50",
         {{1, 102, 0, 0}, {1, 103, 100, 0}, {1, 103, 50, 0}, {1, 102, 15, 0}}},
        {"neither changed", "10", "50", {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlarmSeite& s = aufbauen(EinGeraet(VollerAlarm));
        Anzeige anzeige(*bus->dienste.messages);
        // This first write makes 10 and 50 the kept values.
        ASSERT_TRUE(s.GrenzenSchreiben(1, QStringLiteral("10"), QStringLiteral("50"), anzeige));
        bus->sim->protokollLeeren();
        EXPECT_TRUE(
            s.GrenzenSchreiben(1, QLatin1String(fall.min), QLatin1String(fall.max), anzeige));
        EXPECT_EQ(GesendeteAnfragen(*bus->sim), fall.erwartet);
    }
}

// 30.5 rounds down to 30 and 31.5 up to 32: halves go to the even neighbour; 7.4 becomes 7.
TEST_F(AlarmTest, TheDelayIsRoundedHalvesToEven) {
    const struct {
        const char* text;
        std::int32_t minuten;
    } faelle[] = {{"30.5", 30}, {"31.5", 32}, {"7.4", 7}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        AlarmSeite& s = aufbauen(EinGeraet(VollerAlarm));
        Anzeige anzeige(*bus->dienste.messages);
        EXPECT_TRUE(s.DelaySchreiben(1, QLatin1String(fall.text), anzeige));
        // The delay goes as an integer in the second value field of function 104.
        EXPECT_EQ(GesendeteAnfragen(*bus->sim), (std::vector<Gesendet>{{1, 104, 0, fall.minuten}}));
        EXPECT_EQ(simAlarm(1).delay->value, fall.minuten);
    }
}

// Empty text, letters, a second decimal point and, for the delay, 1e12 are all rejected: text 737
// for limits and 714 for the delay, with nothing sent and no box touched.
TEST_F(AlarmTest, TextsThatAreNoNumbersAreReportedAndNothingIsSent) {
    const struct {
        bool delay;
        const char *minText, *maxText;
        int text;
    } faelle[] = {
        {false, "abc", "50", 737}, {false, "10", "", 737}, {false, "1.5.3", "50", 737},
        {true, "", "x", 714},      {true, "", "", 714},    {true, "", "1e12", 714},
    };
    AlarmSeite& s = aufbauen(EinGeraet(VollerAlarm));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.minText) + " / " + fall.maxText);
        // One page serves every case, so the recorded messages are cleared to count only this
        // case's.
        bus->dienste.messages->shown.clear();
        Anzeige anzeige(*bus->dienste.messages);
        const bool ok = fall.delay ? s.DelaySchreiben(1, QLatin1String(fall.maxText), anzeige)
                                   : s.GrenzenSchreiben(1, QLatin1String(fall.minText),
                                                        QLatin1String(fall.maxText), anzeige);
        EXPECT_FALSE(ok);
        ASSERT_EQ(meldungen().size(), 1u);
        EXPECT_EQ(meldungen()[0].text, Text(fall.text));
        EXPECT_EQ(meldungen()[0].icon, MessageIcon::Information);
        EXPECT_TRUE(anzeige.ereignisse.empty());
        EXPECT_TRUE(bus->sim->protokoll().empty());
    }
}

// While a row is being read, each of the four writes returns without sending a request or showing
// a message.
TEST_F(AlarmTest, NothingIsWrittenWhileARowIsBeingRead) {
    AlarmSeite& s = aufbauen(EinGeraet(VollerAlarm));
    s.AlarmLesenAktiv = true;
    Anzeige anzeige(*bus->dienste.messages);
    s.GrenzenSchreiben(1, QStringLiteral("10"), QStringLiteral("50"), anzeige);
    s.DelaySchreiben(1, QStringLiteral("7"), anzeige);
    s.SchalterSchreiben(1, false);
    s.HupeSchreiben(1, false);
    EXPECT_TRUE(bus->sim->protokoll().empty());
    EXPECT_TRUE(meldungen().empty());
}

// Channel 1 has no alarm, channel 2 does, and the instrument sits at base address 5. The only row
// therefore belongs to channel 2 at address 6.
TEST_F(AlarmTest, RowOfTheSecondChannelWhenTheFirstHasNoAlarm) {
    AlarmSeite& s = aufbauen(EinGeraet(
                                 R"({"kind": 1, "unit": 1, "decimals": 1},
           {"kind": 2, "unit": 4, "decimals": 2, "min": 0, "max": 100,
            "alarm": {"on": false, "min": 12.5, "max": 80, "delay": 5}})",
                                 {}, 5),
                             5);
    ASSERT_EQ(s.AlarmAnzahl(), 1);
    EXPECT_EQ(s.zeile(1).kanal, 2);
    EXPECT_EQ(s.adresse(1), 6);
    const Geraet& g = bus->geraet;
    // The two channels differ in kind and unit, so the title and unit checks prove that channel
    // 2's texts are used.
    ASSERT_NE(g.kanal(2).KanalMessartText, g.kanal(1).KanalMessartText);
    ASSERT_NE(g.kanal(2).KanalEinheitText, g.kanal(1).KanalEinheitText);
    EXPECT_EQ(s.titel(1), Text(915) + QStringLiteral(" 6: ") + g.kanal(2).KanalMessartText);
    // 12.5 is shown with channel 2's two decimals.
    EXPECT_EQ(s.grenzText(1, s.zeile(1).min.wert), QStringLiteral("12.50"));
    EXPECT_EQ(s.einheit(1), g.kanal(2).KanalEinheitText);

    // The row talks to the second channel's address only.
    Anzeige anzeige(*bus->dienste.messages);
    EXPECT_TRUE(s.GrenzenSchreiben(1, QStringLiteral("10"), QStringLiteral("50"), anzeige));
    EXPECT_TRUE(s.DelaySchreiben(1, QStringLiteral("3"), anzeige));
    // SchalterSchreiben reports in geschrieben whether the instrument took the switch.
    EXPECT_TRUE(s.SchalterSchreiben(1, true).geschrieben);
    ASSERT_FALSE(bus->sim->protokoll().empty());
    for (const sim::Anfrage& a : bus->sim->protokoll()) EXPECT_EQ(a.address, 6);
    EXPECT_EQ(simAlarm(2).on->value, 1);
    EXPECT_EQ(s.zeile(1).schalter.wert, 1) << "the row is read again after the switch";
}

TEST_F(AlarmTest, MissingLowerLimitShowsOnlyTheUpperAndTheLimitsStayUnwritten) {
    AlarmSeite& s =
        aufbauen(EinGeraet(R"({"min": 0, "max": 100, "alarm": {"on": true, "max": 80}})"));
    const AlarmZeile& z = s.zeile(1);
    EXPECT_TRUE(z.gezeigt);
    EXPECT_FALSE(z.min.da);
    EXPECT_TRUE(z.max.da);
    EXPECT_TRUE(z.max.aenderbar);
    EXPECT_FALSE(z.delay.da);
    EXPECT_FALSE(z.hupe.da);
    Anzeige anzeige(*bus->dienste.messages);
    EXPECT_TRUE(s.GrenzenSchreiben(1, QStringLiteral("0.0"), QStringLiteral("50"), anzeige));
    EXPECT_TRUE(bus->sim->protokoll().empty()) << "only both boxes together are written";
}

// Turning the horn off in row two reads the horn again on all three rows; AlarmHupeAktiv then
// reads false.
TEST_F(AlarmTest, SwitchingTheHornReReadsItOnEveryRow) {
    const std::string kanal = R"({"alarm": {"on": true, "horn": true, "max": 80}})";
    AlarmSeite& s = aufbauen(EinGeraet(kanal + ", " + kanal + ", " + kanal));
    ASSERT_EQ(s.AlarmAnzahl(), 3);
    for (int r = 1; r <= 3; ++r) ASSERT_EQ(s.zeile(r).hupe.wert, 1);

    EXPECT_TRUE(s.HupeSchreiben(2, false).geschrieben);
    const std::vector<Gesendet> erwartet{
        {2, 160, 3, 0}, {1, 32, 3, 0}, {2, 32, 3, 0}, {3, 32, 3, 0}};
    EXPECT_EQ(GesendeteAnfragen(*bus->sim), erwartet);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(s.zeile(r).hupe.wert, 0) << "row " << r;
    EXPECT_FALSE(s.AlarmHupeAktiv);
    EXPECT_TRUE(meldungen().empty());
}

// Each case calls one of the two switch writers through a member pointer, with 160 either taken or
// refused after the read, and the instrument's upper limit changed to 70 beforehand.
TEST_F(AlarmTest, SwitchWritesAndTheRowReadAgain) {
    using Schreiber = SchaltErgebnis (AlarmSeite::*)(int, bool);
    const struct {
        const char* name;
        Schreiber schreiben;
        double selektor;
        std::int16_t erzwungen;  // status of function 160 after the read
        bool ergebnis;
        bool zeileGelesen;  // else only the horns are read again
        double schalter, hupe;
    } faelle[] = {
        {"alarm off", &AlarmSeite::SchalterSchreiben, 1, BusStatus::Ok, true, true, 0, 1},
        {"alarm off refused", &AlarmSeite::SchalterSchreiben, 1, -41, false, true, 1, 1},
        {"horn off", &AlarmSeite::HupeSchreiben, 3, BusStatus::Ok, true, false, 1, 0},
        {"horn off refused", &AlarmSeite::HupeSchreiben, 3, -41, false, true, 1, 1},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        AlarmSeite& s = aufbauen(EinGeraet(VollerAlarm));
        // Changed at the instrument since the read: only a new read shows it.
        simAlarm(1).max->value = 70;
        if (fall.erzwungen != BusStatus::Ok) bus->sim->setzeStatus(1, 160, fall.erzwungen);

        // Both writers are asked to turn their switch off.
        const SchaltErgebnis e = (s.*fall.schreiben)(1, false);
        EXPECT_EQ(e.geschrieben, fall.ergebnis);
        // In every case the instrument is read again after the write.
        EXPECT_TRUE(e.gelesen);

        const std::vector<Gesendet> log = GesendeteAnfragen(*bus->sim);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], (Gesendet{1, 160, fall.selektor, 0}));
        // Selector 1 means the whole row was read again, selector 3 the horns only; a successful
        // horn write is the only case reading horns only.
        EXPECT_EQ(log[1], (Gesendet{1, 32, fall.zeileGelesen ? 1.0 : 3.0, 0}));
        // Only a whole-row read picks up the instrument's new 70; a horns-only read leaves the 80
        // read at opening.
        EXPECT_EQ(s.zeile(1).max.wert, fall.zeileGelesen ? 70 : 80);
        // A refused write test of the new read leaves both switches unchangeable.
        EXPECT_EQ(s.zeile(1).schalter.aenderbar, fall.ergebnis);
        EXPECT_EQ(s.zeile(1).schalter.wert, fall.schalter);
        EXPECT_EQ(s.zeile(1).hupe.wert, fall.hupe);
        if (fall.ergebnis) {
            EXPECT_TRUE(meldungen().empty());
        } else {
            ASSERT_EQ(meldungen().size(), 1u);
            EXPECT_EQ(meldungen()[0].text, BusFehlerText(fall.erzwungen));
            EXPECT_EQ(meldungen()[0].icon, MessageIcon::Warning);
        }
    }
}

// Kind 209 below version 32 (3.2, versions given in tenths as 31 for 3.1) gets no alarm reads;
// version 32 and other kinds are asked.
TEST_F(AlarmTest, EarlyFirmwareOfInstrument209IsNotAskedForAlarms) {
    const struct {
        int kennung, version;
        bool gefragt;
    } faelle[] = {{209, 31, false}, {209, 25, false}, {209, 32, true}, {210, 31, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.kennung << " V" << fall.version);
        const std::string extra = "\"kennung\": " + std::to_string(fall.kennung) +
                                  ", \"version\": " + std::to_string(fall.version) + ", ";
        seite.reset();
        bus.emplace(EinGeraet(VollerAlarm, extra), 1);
        seite.emplace(bus->geraet);
        EXPECT_EQ(seite->Aufbauen(), fall.gefragt);
        // The scan asks 22 and 32; only an instrument that is asked gets the row's reads.
        EXPECT_EQ(bus->sim->protokoll().size(), fall.gefragt ? 12u : 2u);
        // zeile(1) is only consulted when a row exists.
        const bool gezeigt = seite->AlarmAnzahl() >= 1 && seite->zeile(1).gezeigt;
        EXPECT_EQ(gezeigt, fall.gefragt);
        EXPECT_TRUE(meldungen().empty());
    }
}

// Two channels without alarm functions give no rows. Each build still scans every channel with 22
// (selector 0) and 32 (selector 1) at that channel's address, 1 and then 2.
TEST_F(AlarmTest, InstrumentWithoutAlarmFunctionsHasNoRows) {
    AlarmSeite& s = aufbauen(EinGeraet(R"({"kind": 1}, {"kind": 2})"), 1, false);
    EXPECT_EQ(s.AlarmAnzahl(), 0);
    bus->sim->protokollLeeren();
    EXPECT_FALSE(s.Aufbauen());
    const std::vector<Gesendet> erwartet{
        {1, 22, 0, 0}, {1, 32, 1, 0}, {2, 22, 0, 0}, {2, 32, 1, 0}};
    EXPECT_EQ(GesendeteAnfragen(*bus->sim), erwartet);
    EXPECT_TRUE(meldungen().empty());
}

}  // namespace
}  // namespace orvo
