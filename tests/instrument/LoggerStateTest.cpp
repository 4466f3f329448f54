// The logger state the instrument window keeps: presence, on/off, cyclic or manual
// recording with the times of the first and last record, what a failing request leaves
// behind, the record check of the writers and their guard, and the simulated logger the
// demo relies on.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <optional>
#include <ostream>

#include "BusFixture.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "bus/BusTexts.h"
#include "instrument/Instrument.h"

using namespace orvo;
using orvo::test::AnfragenAn;
using orvo::test::Anruf;
using orvo::test::Anrufe;
using orvo::test::OffenerBus;

namespace {

// Record times are day numbers; multiplying a difference by this turns it into seconds.
constexpr double sekundenProTag = 86400.0;

// One instrument at address 1 with two channels and the given logger (JSON object text,
// nothing for an instrument without logger).
QByteArray MitLogger(const char* logger) {
    // The first channel is an empty object and so takes the simulator's defaults. The logger
    // object, when given, is appended as a further member of the instrument.
    QString json = QStringLiteral(R"({"instruments": [{"address": 1, "typeId": "32500123",
        "channels": [{}, {"kind": 2, "unit": 4}])");
    if (logger) json += QStringLiteral(R"(, "logger": )") + QString::fromUtf8(logger);
    return (json + QStringLiteral("}]}")).toUtf8();
}

// The logger's newest record was taken now (on the fake clock).
void LetzterEintragJetzt(OffenerBus& bus) {
    // Anchors the simulated records to the fake clock so that the expected first and last times
    // can be computed from it.
    bus.sim->instrument(1)->logger->lastRecord = TagzahlVonDatum(bus.dienste.clock->now());
}

// A window that read a logger earlier: every field holds a value no read below gives.
Geraet MitAltemZustand() {
    // Each marker (999, 42, 77, three channels, 1.5 and 2.5) is a value no read here produces. A
    // field that still holds its marker after a read was not written by it.
    Geraet g(1);
    g.LoggerVorhanden = true;
    g.LoggerEin = false;
    g.LoggerZyklisch = false;
    g.LoggerZykluszeit = 999;
    g.LoggerZustand = 42;
    g.IsAktiv = true;
    g.Info_Datensaetze = 77;
    g.Kanalzahl = 3;
    g.Kanaele.resize(3);
    g.LoggerStart = 1.5;
    g.LoggerEnde = 2.5;
    return g;
}

// Without a logger exactly one request, 32 with value 50, is sent. The result is 0, and both
// IsAktiv and Info_Datensaetze are overwritten even though their markers said otherwise.
TEST(LoggerState, AnInstrumentWithoutLoggerHasNoRecords) {
    OffenerBus bus(MitLogger(nullptr).constData());
    Geraet g = MitAltemZustand();
    bus.sim->protokollLeeren();
    EXPECT_EQ(g.LeseLoggerzustand(), 0);
    EXPECT_FALSE(g.IsLogger());
    EXPECT_FALSE(g.LoggerDeaktiviert());
    EXPECT_FALSE(g.IsAktiv);
    EXPECT_EQ(g.Info_Datensaetze, 0);
    ASSERT_EQ(bus.sim->protokoll().size(), 1u);
    EXPECT_EQ(bus.sim->protokoll()[0].function, 32);
    EXPECT_EQ(bus.sim->protokoll()[0].wertIn, 50.0);
}

// A range error on the presence query returns 0 and clears presence and IsAktiv. The record count
// and logger state keep their markers 77 and 42, and nothing more is asked.
TEST(LoggerState, AFailedPresenceQueryChangesNothingElse) {
    OffenerBus bus(MitLogger(R"({"records": 4})").constData());
    bus.sim->setzeStatus(1, 32, BusStatus::Bereich);
    Geraet g = MitAltemZustand();
    EXPECT_EQ(g.LeseLoggerzustand(), 0);
    EXPECT_FALSE(g.IsLogger());
    EXPECT_FALSE(g.IsAktiv);
    EXPECT_EQ(g.Info_Datensaetze, 77);
    EXPECT_EQ(g.LoggerZustand, 42);
    EXPECT_EQ(bus.sim->protokoll().size(), 1u);
}

// A logger that is present but switched off counts as a logger, is deactivated and has zero
// records. The read stops after the presence query.
TEST(LoggerState, ASwitchedOffLoggerIsDeactivatedWithoutRecords) {
    OffenerBus bus(MitLogger(R"({"on": false, "records": 4})").constData());
    Geraet g = MitAltemZustand();
    g.LoggerEin = true;
    g.LoggerVorhanden = false;
    bus.sim->protokollLeeren();
    EXPECT_EQ(g.LeseLoggerzustand(), 0);
    EXPECT_TRUE(g.IsLogger());
    EXPECT_TRUE(g.LoggerDeaktiviert());
    EXPECT_FALSE(g.IsAktiv);
    EXPECT_EQ(g.Info_Datensaetze, 0);
    const std::vector<Anruf> erwartet{{1, 32}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
}

TEST(LoggerState, ACyclicLoggerIsReadInFull) {
    OffenerBus bus(
        MitLogger(R"({"on": true, "cyclic": true, "cycle": 60, "records": 10, "state": 1})")
            .constData());
    LetzterEintragJetzt(bus);
    const double letzter = bus.sim->instrument(1)->logger->lastRecord;
    Geraet g = MitAltemZustand();
    bus.sim->protokollLeeren();

    // A full read of a cyclic logger sends eight requests. Function 32 is asked twice, with 50 and
    // then 51; 231 comes last.
    EXPECT_EQ(g.LeseLoggerzustand(), 10);
    const std::vector<Anruf> erwartet{{1, 32},  {1, 236}, {1, 32},  {1, 225},
                                      {1, 229}, {1, 208}, {1, 228}, {1, 231}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
    const auto parameter = AnfragenAn(*bus.sim, 32);
    ASSERT_EQ(parameter.size(), 2u);
    EXPECT_EQ(parameter[0].wertIn, 50.0);
    EXPECT_EQ(parameter[1].wertIn, 51.0);

    EXPECT_TRUE(g.IsLogger());
    EXPECT_FALSE(g.LoggerDeaktiviert());
    EXPECT_TRUE(g.LoggerEin);
    EXPECT_TRUE(g.LoggerZyklisch);
    EXPECT_EQ(g.LoggerZykluszeit, 60);
    EXPECT_EQ(g.LoggerZustand, 1);
    EXPECT_TRUE(g.IsAktiv);
    EXPECT_EQ(g.Kanalzahl, 2);
    EXPECT_EQ(g.Info_Datensaetze, 10);
    EXPECT_DOUBLE_EQ(g.LoggerEnde, letzter);
    // The first record lies (10 − 1) × 60 s = 540 s before the last one, which equals the
    // simulator's newest record.
    EXPECT_NEAR((g.LoggerEnde - g.LoggerStart) * sekundenProTag, 540.0, 0.01);
}

struct SpanneFall {
    int records;
    int cycle;
    double sekunden;  // from the first to the last record
};

void PrintTo(const SpanneFall& f, std::ostream* os) {
    *os << f.records << " records every " << f.cycle << " s";
}

class LoggerSpanneTest : public ::testing::TestWithParam<SpanneFall> {};

// With a fixed cycle the start is the end minus (records − 1) cycles. For example, 3 records every
// 3600 s give 7200 s, and a single record gives a span of 0.
TEST_P(LoggerSpanneTest, TheFirstRecordLiesRecordsMinusOneCyclesBeforeTheLast) {
    const SpanneFall fall = GetParam();
    OffenerBus bus(MitLogger(R"({"state": 7})").constData());
    bus.sim->instrument(1)->logger->records = fall.records;
    bus.sim->instrument(1)->logger->cycle = fall.cycle;
    LetzterEintragJetzt(bus);
    Geraet g = MitAltemZustand();
    EXPECT_EQ(g.LeseLoggerzustand(), fall.records);
    EXPECT_DOUBLE_EQ(g.LoggerEnde, bus.sim->instrument(1)->logger->lastRecord);
    EXPECT_NEAR((g.LoggerEnde - g.LoggerStart) * sekundenProTag, fall.sekunden, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoggerSpanneTest,
                         ::testing::Values(SpanneFall{10, 60, 540}, SpanneFall{1, 60, 0},
                                           SpanneFall{3, 3600, 7200}));

// With zero records, 231 is never asked, and LoggerStart and LoggerEnde keep their markers 1.5 and
// 2.5.
TEST(LoggerState, AnEmptyCyclicLoggerAsksNoRecordTime) {
    OffenerBus bus(MitLogger(R"({"cycle": 30, "records": 0, "state": 0})").constData());
    Geraet g = MitAltemZustand();
    bus.sim->protokollLeeren();
    EXPECT_EQ(g.LeseLoggerzustand(), 0);
    EXPECT_EQ(g.Info_Datensaetze, 0);
    EXPECT_TRUE(AnfragenAn(*bus.sim, 231).empty());
    EXPECT_EQ(g.LoggerStart, 1.5);
    EXPECT_EQ(g.LoggerEnde, 2.5);
}

struct ZustandFall {
    int state;
    bool recording;
};

void PrintTo(const ZustandFall& f, std::ostream* os) {
    *os << "state " << f.state;
}

class LoggerAktivTest : public ::testing::TestWithParam<ZustandFall> {};

// IsAktiv is first set to the opposite of the expected value, so the check proves the read wrote
// it. States 0 and 7 give false; 1, 2, 6 and 8 give true.
TEST_P(LoggerAktivTest, StatesZeroAndSevenDoNotRecord) {
    const ZustandFall fall = GetParam();
    OffenerBus bus(MitLogger(R"({"cyclic": false})").constData());
    bus.sim->instrument(1)->logger->state = fall.state;
    Geraet g(1);
    g.IsAktiv = !fall.recording;
    g.LeseLoggerzustand();
    EXPECT_EQ(g.LoggerZustand, fall.state);
    EXPECT_EQ(g.IsAktiv, fall.recording);
}

INSTANTIATE_TEST_SUITE_P(States, LoggerAktivTest,
                         ::testing::Values(ZustandFall{0, false}, ZustandFall{1, true},
                                           ZustandFall{2, true}, ZustandFall{6, true},
                                           ZustandFall{7, false}, ZustandFall{8, true}));

struct ManuellFall {
    const char* name;
    int simRecords;  // records in the instrument
    int bekannt;     // Info_Datensaetze of the window (from the poll's record count)
    std::optional<std::int16_t> erzwungen;  // forced status of function 260
    std::int32_t ergebnis;
    std::size_t anfragen260;
    bool startGelesen;
    bool endeGelesen;
};

void PrintTo(const ManuellFall& f, std::ostream* os) {
    *os << f.name;
}

class ManuellerLoggerTest : public ::testing::TestWithParam<ManuellFall> {};

// A manual logger asks neither 225 nor 228. Its times come from function 260, asked with the
// record number in wertIn and 2 in zahlIn, and its cycle time keeps the marker 999.
TEST_P(ManuellerLoggerTest, TakesTheTimesOfTheFirstAndLastRecordFromTheRecordRequest) {
    const ManuellFall fall = GetParam();
    OffenerBus bus(MitLogger(R"({"cyclic": false, "cycle": 60, "state": 1})").constData());
    bus.sim->instrument(1)->logger->records = fall.simRecords;
    LetzterEintragJetzt(bus);
    const double letzter = bus.sim->instrument(1)->logger->lastRecord;
    if (fall.erzwungen) bus.sim->setzeStatus(1, 260, *fall.erzwungen);
    Geraet g = MitAltemZustand();
    g.Info_Datensaetze = fall.bekannt;
    bus.sim->protokollLeeren();

    EXPECT_EQ(g.LeseLoggerzustand(), fall.ergebnis);
    EXPECT_FALSE(g.LoggerZyklisch);
    EXPECT_EQ(g.LoggerZykluszeit, 999) << "a manual logger has no cycle time";
    EXPECT_TRUE(AnfragenAn(*bus.sim, 225).empty());
    EXPECT_TRUE(AnfragenAn(*bus.sim, 228).empty());

    const auto satz = AnfragenAn(*bus.sim, 260);
    ASSERT_EQ(satz.size(), fall.anfragen260);
    // The first request asks record 0, the second the window's last known record. For example,
    // with 4 known records it asks record 3.
    const double nummern[] = {0.0, fall.bekannt - 1.0};
    for (std::size_t i = 0; i < satz.size(); ++i) {
        EXPECT_EQ(satz[i].address, 1);
        EXPECT_EQ(satz[i].wertIn, nummern[i]);
        EXPECT_EQ(satz[i].zahlIn, 2);
    }
    // The simulator spaces records 60 s apart, so with 4 records the first lies 180 s before the
    // newest.
    const double start = letzter - (fall.simRecords - 1.0) * 60.0 / sekundenProTag;
    if (fall.startGelesen)
        EXPECT_NEAR((g.LoggerStart - start) * sekundenProTag, 0.0, 0.01);
    else
        EXPECT_EQ(g.LoggerStart, 1.5);
    if (fall.endeGelesen)
        EXPECT_NEAR((g.LoggerEnde - letzter) * sekundenProTag, 0.0, 0.01);
    else
        EXPECT_EQ(g.LoggerEnde, 2.5);
}

// If the window knows more records (6) than the instrument holds (4), the first time is still read
// but the last is not, and the result is the window's 6. When 260 fails, the read stops after that
// one request and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManuellerLoggerTest,
    ::testing::Values(
        ManuellFall{"both records", 4, 4, std::nullopt, 4, 2, true, true},
        ManuellFall{"no records, not supported", 0, 0, std::nullopt, 0, 2, false, false},
        ManuellFall{"last record unknown", 4, 6, std::nullopt, 6, 2, true, false},
        ManuellFall{"record request fails", 4, 4, BusStatus::Bereich, 0, 1, false, false}));

// How many requests the instrument answers before it falls silent; the read of a cyclic
// logger asks 32 (50), 236, 32 (51), 225, 229, 208, 228 and 231 in this order.
class AbbruchTest : public ::testing::TestWithParam<int> {};

// With n answered requests, request n + 1 fails and nothing after it is sent. Each field changes
// only once the request that yields it was answered. For example, with 4 answered the cycle time
// reads 60, but the logger state keeps 42.
TEST_P(AbbruchTest, AFailedRequestEndsTheReadAndKeepsTheRest) {
    const int beantwortet = GetParam();
    OffenerBus bus(
        MitLogger(R"({"on": true, "cyclic": true, "cycle": 60, "records": 10, "state": 1})")
            .constData());
    LetzterEintragJetzt(bus);
    bus.sim->antwortenNoch(1, beantwortet);
    Geraet g = MitAltemZustand();

    const std::int32_t ergebnis = g.LeseLoggerzustand();
    const bool fertig = beantwortet >= 8;
    EXPECT_EQ(ergebnis, fertig ? 10 : 0);
    EXPECT_TRUE(g.IsLogger());
    EXPECT_TRUE(g.LoggerEin);
    EXPECT_EQ(g.LoggerZyklisch, beantwortet >= 3);
    EXPECT_EQ(g.LoggerZykluszeit, beantwortet >= 4 ? 60 : 999);
    EXPECT_EQ(g.LoggerZustand, beantwortet >= 5 ? 1 : 42);
    EXPECT_EQ(g.IsAktiv, beantwortet >= 5);
    EXPECT_EQ(g.Kanalzahl, beantwortet >= 6 ? 2 : 3);
    EXPECT_EQ(g.Info_Datensaetze, beantwortet >= 7 ? 10 : 77);
    if (fertig) {
        EXPECT_NEAR((g.LoggerEnde - g.LoggerStart) * sekundenProTag, 540.0, 0.01);
    } else {
        EXPECT_EQ(g.LoggerStart, 1.5);
        EXPECT_EQ(g.LoggerEnde, 2.5);
    }
    // The failed request is logged too, hence n + 1, up to the eight requests of a full read.
    EXPECT_EQ(bus.sim->protokoll().size(), std::min<std::size_t>(beantwortet + 1u, 8u));
}

INSTANTIATE_TEST_SUITE_P(AnsweredRequests, AbbruchTest, ::testing::Values(2, 3, 4, 5, 6, 7, 8));

// A range error on 236 neither stops the read nor changes the result.
TEST(LoggerState, TheAnswerOfTheReadRequestIsNotUsed) {
    OffenerBus bus(
        MitLogger(R"({"on": true, "cyclic": true, "cycle": 60, "records": 10, "state": 1})")
            .constData());
    LetzterEintragJetzt(bus);
    bus.sim->setzeStatus(1, 236, BusStatus::Bereich);
    Geraet g = MitAltemZustand();
    EXPECT_EQ(g.LeseLoggerzustand(), 10);
    EXPECT_NEAR((g.LoggerEnde - g.LoggerStart) * sekundenProTag, 540.0, 0.01);
}

struct DatenFall {
    const char* name;
    const char* logger;  // nothing: no logger
    std::optional<std::int16_t> erzwungen;
    bool stumm;
    bool hatDaten;
    Geraet::LoggerSperre sperre;  // what the guard of a write makes of it
};

void PrintTo(const DatenFall& f, std::ostream* os) {
    *os << f.name;
}

class CheckLoggerDatenTest : public ::testing::TestWithParam<DatenFall> {};

// The check asks 228 alone and sets LoggerHatDaten from it. It does not store the count, so
// Info_Datensaetze keeps its marker 77.
TEST_P(CheckLoggerDatenTest, TellsWhetherTheLoggerHoldsRecords) {
    const DatenFall fall = GetParam();
    OffenerBus bus(MitLogger(fall.logger).constData());
    if (fall.erzwungen) bus.sim->setzeStatus(1, 228, *fall.erzwungen);
    bus.sim->setzeStumm(1, fall.stumm);
    Geraet g = MitAltemZustand();
    // LoggerHatDaten is set to the opposite of the expected value, so the check proves the call
    // wrote it.
    g.LoggerHatDaten = !fall.hatDaten;
    bus.sim->protokollLeeren();

    EXPECT_EQ(g.CheckLoggerDaten(), fall.hatDaten);
    EXPECT_EQ(g.LoggerHatDaten, fall.hatDaten);
    EXPECT_EQ(g.Info_Datensaetze, 77);
    const std::vector<Anruf> erwartet{{1, 228}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
}

// A write goes on only when the instrument said its logger is empty (or it has none); a
// question left unanswered is told as the bus failure, never taken for "no records".
TEST_P(CheckLoggerDatenTest, TheWriteGuardLetsAWriteGoOnlyOnAnAnsweredEmptyLogger) {
    const DatenFall fall = GetParam();
    OffenerBus bus(MitLogger(fall.logger).constData());
    if (fall.erzwungen) bus.sim->setzeStatus(1, 228, *fall.erzwungen);
    bus.sim->setzeStumm(1, fall.stumm);
    Geraet g(1);

    // 748 is the text id of the message shown when the logger holds records; the Daten case
    // expects exactly Text(748).
    EXPECT_EQ(g.LoggerSperrePruefen(748, QStringLiteral("Orvo 1")), fall.sperre);
    const auto& gezeigt = bus.dienste.messages->shown;
    switch (fall.sperre) {
        case Geraet::LoggerSperre::Frei:
            EXPECT_TRUE(gezeigt.empty());
            break;
        case Geraet::LoggerSperre::Daten:
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0].text, Text(748));
            break;
        case Geraet::LoggerSperre::Fehler:
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_EQ(gezeigt[0].text, BusFehlerText(BusStatus::KeineAntwort));
            break;
    }
}

// A switched-off logger with records still blocks a write. A Warnung on 228 counts as no records
// and lets the write go on, while silence gives Fehler.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckLoggerDatenTest,
    ::testing::Values(DatenFall{"records", R"({"records": 5, "state": 7})", std::nullopt, false,
                                true, Geraet::LoggerSperre::Daten},
                      DatenFall{"empty", R"({"records": 0})", std::nullopt, false, false,
                                Geraet::LoggerSperre::Frei},
                      DatenFall{"switched off with records", R"({"on": false, "records": 3})",
                                std::nullopt, false, true, Geraet::LoggerSperre::Daten},
                      DatenFall{"no logger", nullptr, std::nullopt, false, false,
                                Geraet::LoggerSperre::Frei},
                      DatenFall{"no answer", R"({"records": 5})", std::nullopt, true, false,
                                Geraet::LoggerSperre::Fehler},
                      DatenFall{"warning", R"({"records": 5, "state": 7})", BusStatus::Warnung,
                                false, false, Geraet::LoggerSperre::Frei}));

// ---- The simulated logger ---------------------------------------------------------------

struct WachstumFall {
    // The logger's on flag and state set before the fake clock is advanced.
    bool on;
    int state;
    int neue;  // records after three cycles
};

void PrintTo(const WachstumFall& f, std::ostream* os) {
    *os << (f.on ? "on" : "off") << ", state " << f.state;
}

class SimLoggerTest : public ::testing::TestWithParam<WachstumFall> {};

// The clock goes forward three cycles plus 500 ms, so a growing logger gains exactly three
// records. A logger that is off, or in state 0 or 7, gains none. The newest record time moves by
// the same number of whole cycles.
TEST_P(SimLoggerTest, ARecordingCyclicLoggerGainsARecordEveryCycle) {
    const WachstumFall fall = GetParam();
    OffenerBus bus(MitLogger(R"({"cyclic": true, "cycle": 60, "records": 2})").constData());
    bus.sim->instrument(1)->logger->on = fall.on;
    bus.sim->instrument(1)->logger->state = fall.state;
    LetzterEintragJetzt(bus);
    const double letzter = bus.sim->instrument(1)->logger->lastRecord;
    ASSERT_EQ(bus.sim->Senden(1, 228).zahl, 2);

    bus.dienste.clock->advance(3 * 60'000 + 500);
    EXPECT_EQ(bus.sim->Senden(1, 228).zahl, 2 + fall.neue);
    const auto zeit = bus.sim->Senden(1, 231);
    ASSERT_EQ(zeit.status, BusStatus::Ok);
    EXPECT_NEAR((zeit.wert - letzter) * sekundenProTag, fall.neue * 60.0, 0.01)
        << "the newest record lies on the cycle";
}

INSTANTIATE_TEST_SUITE_P(States, SimLoggerTest,
                         ::testing::Values(WachstumFall{true, 1, 3}, WachstumFall{true, 7, 0},
                                           WachstumFall{true, 0, 0}, WachstumFall{false, 1, 0}));

}  // namespace
