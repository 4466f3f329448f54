// The simulator as the instrument on the other end: port and speed rules, bus scan, the
// instruments' answers, fault injection, the request log and saving its state.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <ostream>
#include <set>
#include <string>

#include "TestSupport.h"

using namespace orvo;
using orvo::test::SimulatorFrom;

namespace {

// Port 2 is the bus port and 5 is another port that opens. Speed 3840 is the only speed
// instruments answer at. Instrument 1 has one channel. Instrument 4 has two channels, so its
// second channel answers at address 5. The "clock" and "logger" keys serve the state-saving test
// below.
const char* const zweiGeraete = R"({
    "port": 2, "ports": [1, 2, 5], "speed": 3840,
    "instruments": [
        {"address": 1, "typeId": "32500123", "version": 15, "kennung": 7,
         "channels": [{"kind": 1, "unit": 1, "decimals": 2, "min": -200, "max": 850, "value": 21.37}]},
        {"address": 4, "typeId": "0x34100008",
         "channels": [{"value": 1013.2, "decimals": 1}, {"kind": 2, "value": 45.6}],
         "clock": true, "logger": {"on": true, "records": 12}}
    ]})";

struct Transfer {
    std::int16_t status;
    double wert;
    std::int32_t zahl;
};

// This narrows address and function to int16. Value and number default to -1, so a test can see
// whether an answer overwrote them.
Transfer senden(Bus& bus, int address, int function, double wert = -1, std::int32_t zahl = -1) {
    const auto a = bus.Senden(static_cast<std::int16_t>(address),
                              static_cast<std::int16_t>(function), wert, zahl);
    return {a.status, a.wert, a.zahl};
}

}  // namespace

// Opening at 4800 succeeds, but both requests and the scan report FalscheGeschwindigkeit. Only
// after reopening at 3840 does the scan find the two instruments.
TEST(SimulatorPort, OnlyTheDescribedSpeedReachesTheInstruments) {
    auto sim = SimulatorFrom(zweiGeraete);
    ASSERT_EQ(sim->KLOpenCom(2, 4800, 8), 0);
    EXPECT_EQ(senden(*sim, 1, 0).status, BusStatus::FalscheGeschwindigkeit);
    EXPECT_EQ(sim->KLSysinit(0), BusStatus::FalscheGeschwindigkeit);
    sim->KLCloseCom();
    ASSERT_EQ(sim->KLOpenCom(2, 3840, 10), 0);
    EXPECT_EQ(senden(*sim, 1, 0).status, BusStatus::Ok);
    EXPECT_EQ(sim->KLSysinit(0), 2);
}

// Port 3 is not in the port list, so it does not open and requests fail. Port 5 opens but carries
// no instruments: the scan finds 0 and requests get KeineAntwort.
TEST(SimulatorPort, OtherPortsFindNothingAndUnknownPortsDoNotOpen) {
    auto sim = SimulatorFrom(zweiGeraete);
    EXPECT_TRUE(IstBusFehler(sim->KLOpenCom(3, 3840, 10)));
    EXPECT_FALSE(sim->offen());
    EXPECT_TRUE(IstBusFehler(senden(*sim, 1, 0).status)) << "nothing answers on a closed port";

    ASSERT_EQ(sim->KLOpenCom(5, 3840, 10), 0);
    EXPECT_EQ(sim->KLSysinit(0), 0);
    EXPECT_EQ(senden(*sim, 1, 0).status, BusStatus::KeineAntwort);

    // SearchForComPorts returns the described port list. portProtokoll records the failed open on
    // port 3 as well, so the port-5 open is entry 1.
    std::vector<std::int16_t> erwartet{1, 2, 5};
    EXPECT_EQ(sim->SearchForComPorts(), erwartet);
    ASSERT_EQ(sim->portProtokoll().size(), 2u);
    EXPECT_EQ(sim->portProtokoll()[1].port, 5);
    EXPECT_EQ(sim->portProtokoll()[1].mode, 10);
}

// KLSysinit returns the count found, and KLReadID and KLReadAddress index into that scan in
// description order. Silencing address 1 and scanning again moves address 4 to index 0.
TEST(SimulatorScan, ReportsTheDescribedInstrumentsInOrderWithoutSilentOnes) {
    auto sim = SimulatorFrom(zweiGeraete);
    sim->KLOpenCom(2, 3840, 10);
    ASSERT_EQ(sim->KLSysinit(0), 2);
    EXPECT_EQ(static_cast<std::uint32_t>(sim->KLReadID(0)), 0x32500123u);
    EXPECT_EQ(sim->KLReadAddress(0), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(sim->KLReadID(1)), 0x34100008u);
    EXPECT_EQ(sim->KLReadAddress(1), 4);
    EXPECT_EQ(sim->KLReadID(2), 0) << "past the last member";

    sim->setzeStumm(1, true);
    ASSERT_EQ(sim->KLSysinit(0), 1);
    EXPECT_EQ(sim->KLReadAddress(0), 4);
}

// Function 254 answers version in the value and kennung in the number, and function 12 answers the
// type id. Function 0 answers the channel value and its decimals, here 21.37 and 2.
TEST(SimulatorAnswers, IdentificationAndValuesPerChannelAddress) {
    auto sim = SimulatorFrom(zweiGeraete);
    sim->KLOpenCom(2, 3840, 10);
    const Transfer version = senden(*sim, 1, 254);
    EXPECT_EQ(version.wert, 15);
    EXPECT_EQ(version.zahl, 7);
    EXPECT_EQ(static_cast<std::uint32_t>(senden(*sim, 1, 12).zahl), 0x32500123u);
    const Transfer wert = senden(*sim, 1, 0);
    EXPECT_DOUBLE_EQ(wert.wert, 21.37);
    EXPECT_EQ(wert.zahl, 2);
    EXPECT_EQ(senden(*sim, 4, 208).zahl, 2);
    EXPECT_DOUBLE_EQ(senden(*sim, 5, 0).wert, 45.6) << "channel 2 answers at base address + 1";
    EXPECT_EQ(senden(*sim, 5, 199).zahl, 2);
    // Instrument 4 covers addresses 4 and 5 only, so address 6 answers no one. An unknown function
    // gets NichtUnterstuetzt.
    EXPECT_EQ(senden(*sim, 6, 0).status, BusStatus::KeineAntwort) << "no third channel";
    EXPECT_EQ(senden(*sim, 1, 9999).status, BusStatus::NichtUnterstuetzt);
}

// setzeStatus(address, function, status) forces a status. Set on instrument 4, it also hits
// channel address 5.
TEST(SimulatorFaults, ForcedStatusesSilenceAndAnswerLimit) {
    auto sim = SimulatorFrom(zweiGeraete);
    sim->KLOpenCom(2, 3840, 10);

    sim->setzeStatus(4, 0, BusStatus::NichtUnterstuetzt);
    const Transfer abgelehnt = senden(*sim, 5, 0, -1, -1);
    EXPECT_EQ(abgelehnt.status, BusStatus::NichtUnterstuetzt) << "applies to every channel";
    EXPECT_EQ(abgelehnt.wert, -1) << "a refused request delivers nothing";

    sim->setzeStatus(1, 0, BusStatus::Warnung);
    const Transfer gewarnt = senden(*sim, 1, 0);
    EXPECT_EQ(gewarnt.status, BusStatus::Warnung);
    EXPECT_DOUBLE_EQ(gewarnt.wert, 21.37) << "a warning still carries the value";

    // antwortenNoch(1, 2) lets instrument 1 answer two more requests and then fall silent. Other
    // instruments keep answering.
    sim->antwortenNoch(1, 2);
    EXPECT_EQ(senden(*sim, 1, 12).status, 0);
    EXPECT_EQ(senden(*sim, 1, 12).status, 0);
    EXPECT_EQ(senden(*sim, 1, 12).status, BusStatus::KeineAntwort);
    EXPECT_EQ(senden(*sim, 4, 12).status, 0) << "other instruments go on answering";

    sim->setzeStumm(4, true);
    EXPECT_EQ(senden(*sim, 4, 12).status, BusStatus::KeineAntwort);
}

// The status key "32:51" forces -44 (Bereich) only for function 32 with selector 51. Selector 50
// still answers 1.
TEST(SimulatorFaults, AStatusForcedForOneSelectorLeavesTheOtherSelectorsAlone) {
    auto sim = SimulatorFrom(R"({"port": 2, "instruments": [{"address": 1, "typeId": "32500001",
        "logger": {"on": true, "cyclic": true}, "status": {"32:51": -44}}]})");
    sim->KLOpenCom(2, 4800, 8);
    EXPECT_EQ(senden(*sim, 1, 32, 50).zahl, 1);
    const Transfer erzwungen = senden(*sim, 1, 32, 51);
    EXPECT_EQ(erzwungen.status, BusStatus::Bereich);
    EXPECT_EQ(erzwungen.zahl, -1) << "a forced failure delivers nothing";
    // 50.6 rounds to selector 51, so the forced status applies.
    EXPECT_EQ(senden(*sim, 1, 32, 50.6).status, BusStatus::Bereich) << "the double is rounded";

    // A status for the whole function now hits selector 50, but selector 51 keeps its own. The
    // four-argument setzeStatus sets Ok for selector 50, which overrides the function-wide status
    // again.
    sim->setzeStatus(1, 32, BusStatus::NichtUnterstuetzt);
    EXPECT_EQ(senden(*sim, 1, 32, 50).status, BusStatus::NichtUnterstuetzt);
    EXPECT_EQ(senden(*sim, 1, 32, 51).status, BusStatus::Bereich) << "the selector's status wins";
    sim->setzeStatus(1, 32, 50, BusStatus::Ok);
    EXPECT_EQ(senden(*sim, 1, 32, 50).zahl, 1);
}

// Before KLOpenCom the simulator answers PortGeschlossen. A request to address 77 reaches no
// instrument and is not counted.
TEST(SimulatorFaults, OneShotFailuresHitTheNumberedRequestsOfTheirInstrumentOnly) {
    auto sim = SimulatorFrom(zweiGeraete);
    EXPECT_EQ(senden(*sim, 1, 0).status, sim::SimStatus::PortGeschlossen);
    sim->KLOpenCom(2, 3840, 10);
    senden(*sim, 1, 0);
    senden(*sim, 77, 0);
    EXPECT_EQ(sim->anfragenAn(1), 1) << "only requests that reach the instrument count";

    // Requests 3 and 5 of instrument 1 fail, counted from the simulator's start.
    sim->scheitertBei(1, {3, 5});
    // Request 1 went to instrument 1 earlier, so the loop sends its requests 2 to 6. Requests 3
    // and 5 are loop passes 2 and 4, which gives {0, fail, 0, fail, 0}. The loop also sends
    // instrument 4 its five requests.
    std::vector<std::int16_t> status;
    for (int i = 0; i < 5; ++i) {
        status.push_back(senden(*sim, 1, 0).status);
        EXPECT_EQ(senden(*sim, 4, 0).status, BusStatus::Ok) << "other instruments go on";
    }
    const std::vector<std::int16_t> erwartet{0, BusStatus::KeineAntwort, 0, BusStatus::KeineAntwort,
                                             0};
    EXPECT_EQ(status, erwartet);
    EXPECT_EQ(sim->anfragenAn(1), 6);
    EXPECT_EQ(sim->anfragenAn(4), 5);
    EXPECT_EQ(sim->anfragenAn(99), 0);
}

// Trace with failAt [2, 5] and stopAfter 3. Request 1 reads 30. Request 2 is a write that fails
// with -44. Request 3 reads 30. Requests 4 and 5 are past the limit of 3 and stay unanswered, and
// at request 5 silence overrides the one-shot failure.
TEST(SimulatorFaults, AOneShotFailureChangesNothingAndCountsBesideTheAnswerLimit) {
    auto sim = SimulatorFrom(R"({"port": 2, "instruments": [{"address": 1, "typeId": "32500001",
        "powerOff": 30, "failAt": [2, 5], "failStatus": -44, "stopAfter": 3}]})");
    sim->KLOpenCom(2, 4800, 8);
    EXPECT_EQ(senden(*sim, 1, 222).zahl, 30);
    const Transfer schreiben = senden(*sim, 1, 223, 0, 45);
    EXPECT_EQ(schreiben.status, BusStatus::Bereich);
    // The number sent, 45, comes back unchanged because the failed request writes nothing into it.
    EXPECT_EQ(schreiben.zahl, 45) << "the answer carries nothing back";
    EXPECT_EQ(sim->instrument(1)->powerOff->value, 30) << "the write did not happen";
    EXPECT_EQ(senden(*sim, 1, 222).zahl, 30);
    EXPECT_EQ(senden(*sim, 1, 222).status, BusStatus::KeineAntwort);
    EXPECT_EQ(senden(*sim, 1, 222).status, BusStatus::KeineAntwort) << "silence wins";
    EXPECT_EQ(sim->anfragenAn(1), 5) << "unanswered requests reach it all the same";
}

// A cyclic logger whose newest record is long ago (day 0, the default) is full.
struct VollFall {
    const char* name;
    const char* logger;
    int records;  // after the first request
};

// PrintTo gives each parameter its case name in gtest output instead of a byte dump.
void PrintTo(const VollFall& f, std::ostream* os) {
    *os << f.name;
}

class SimLoggerVollTest : public ::testing::TestWithParam<VollFall> {};

// Request 228 reads the record count, which fills the logger up to its limit. Request 231 returns
// the newest record time.
TEST_P(SimLoggerVollTest, StopsAtItsCapacity) {
    const VollFall fall = GetParam();
    const std::string json = std::string(R"({"port": 2, "instruments": [{"address": 1,
        "typeId": "32500001", "logger": )") +
                             fall.logger + "}]}";
    test::ServiceFixture f(SimulatorFrom(json.c_str()));
    f.simulator->KLOpenCom(2, 4800, 8);
    // This copies the logger before the first request, so the check below compares against the
    // state from before the fill.
    const sim::SimLogger vorher = *f.simulator->instrument(1)->logger;

    EXPECT_EQ(senden(*f.simulator, 1, 228).zahl, fall.records);
    const Transfer letzter = senden(*f.simulator, 1, 231);
    ASSERT_EQ(letzter.status, BusStatus::Ok);
    // Times are in days, so multiplying by 86400 gives seconds. For "default capacity" the gap
    // must be (32000 - 5) × 60 s.
    EXPECT_NEAR((letzter.wert - vorher.lastRecord) * 86400.0,
                (fall.records - vorher.records) * double(vorher.cycle), 1e-3)
        << "the newest record is the one that filled it";
    // The clock counts milliseconds (see the timing test), so this advances one hour. A full
    // logger must not gain records.
    f.clock->advance(3'600'000);
    EXPECT_EQ(senden(*f.simulator, 1, 228).zahl, fall.records) << "a full logger takes no more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimLoggerVollTest,
    ::testing::Values(VollFall{"default capacity", R"({"cycle": 60, "records": 5})", 32000},
                      VollFall{"one-second cycle", R"({"cycle": 1, "records": 1})", 32000},
                      VollFall{"week cycle", R"({"cycle": 604800, "records": 1})", 6577},
                      VollFall{"own capacity", R"({"records": 5, "capacity": 100})", 100},
                      VollFall{"full already", R"({"records": 100, "capacity": 100})", 100},
                      VollFall{"more than it holds", R"({"records": 120, "capacity": 100})", 120}));

// The log holds every routine call, including the unanswered request to address 77 and the string
// transfer.
TEST(SimulatorLog, RecordsEveryRequestWithValuesInAndOut) {
    auto sim = SimulatorFrom(zweiGeraete);
    sim->KLOpenCom(2, 3840, 10);
    senden(*sim, 1, 0, 3.5, 9);
    senden(*sim, 77, 12, 0, 0);
    QByteArray puffer;
    std::int16_t busStatus = 0;
    std::int32_t anzahl = 40;
    // The buffer is sized to StringPufferGroesse whatever anzahl asks for. The log keeps the
    // anzahl passed, 40, as zahlIn.
    sim->KLTransmitString(1, 3, busStatus, puffer, anzahl);
    EXPECT_EQ(puffer.size(), StringPufferGroesse);

    const auto& log = sim->protokoll();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].address, 1);
    EXPECT_EQ(log[0].function, 0);
    EXPECT_EQ(log[0].wertIn, 3.5);
    EXPECT_EQ(log[0].zahlIn, 9);
    EXPECT_DOUBLE_EQ(log[0].wertOut, 21.37);
    EXPECT_EQ(log[0].zahlOut, 2);
    EXPECT_EQ(log[1].status, BusStatus::KeineAntwort);
    EXPECT_EQ(log[2].routine, sim::Routine::KLTransmitString);
    EXPECT_EQ(log[2].zahlIn, 40);
    sim->protokollLeeren();
    EXPECT_TRUE(sim->protokoll().empty());
}

// Each request advances the clock by requestMs: two requests at 20 ms give 40.
TEST(SimulatorTiming, EachRequestTakesTheDescribedTimeOnTheClock) {
    test::ServiceFixture f(SimulatorFrom(R"({"port": 2, "requestMs": 20,
        "instruments": [{"address": 1, "typeId": "32500001"}]})"));
    f.simulator->KLOpenCom(2, 4800, 8);
    const auto vorher = f.clock->tickCount();
    senden(*f.simulator, 1, 0);
    senden(*f.simulator, 1, 12);
    EXPECT_EQ(f.clock->tickCount() - vorher, 40u);
}

// This saves inside a scope, so the first simulator is gone before the file is read. The silent
// flag, the forced status on function 233 and the changed channel value must all be in the file.
// Keys the reader does not interpret, such as "clock" and logger "records", stay in each
// instrument's json.
TEST(SimulatorState, SavedStateIsReadByTheNextRunWithUnknownKeysKept) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bus.json"));
    {
        auto sim = SimulatorFrom(zweiGeraete);
        sim->setzeStumm(1, true);
        sim->setzeStatus(4, 233, BusStatus::NichtUnterstuetzt);
        sim->instrument(4)->channels[0].value = 999.5;
        QString fehler;
        ASSERT_TRUE(sim->speichern(datei, &fehler)) << fehler.toStdString();
    }
    QString fehler;
    auto wieder = sim::Simulator::ausDatei(datei, &fehler);
    ASSERT_TRUE(wieder) << fehler.toStdString();
    const sim::BusBeschreibung& b = wieder->beschreibung();
    EXPECT_EQ(b.speed, 3840);
    EXPECT_EQ(b.ports, (std::vector<int>{1, 2, 5}));
    ASSERT_EQ(b.instruments.size(), 2u);
    EXPECT_TRUE(b.instruments[0].silent);
    EXPECT_EQ(b.instruments[0].version, 15);
    EXPECT_EQ(b.instruments[1].typeId, 0x34100008u);
    EXPECT_EQ(b.instruments[1].status.at(233), BusStatus::NichtUnterstuetzt);
    EXPECT_DOUBLE_EQ(b.instruments[1].channels[0].value, 999.5);
    EXPECT_EQ(b.instruments[1].channels[1].kind, 2);
    EXPECT_TRUE(b.instruments[1].json.value(QStringLiteral("clock")).toBool());
    EXPECT_EQ(b.instruments[1]
                  .json.value(QStringLiteral("logger"))
                  .toObject()
                  .value(QStringLiteral("records"))
                  .toInt(),
              12);
}

// Run 0 builds from JSON and saves. Run 1 reads that file and must behave the same. Status -38
// reads as NichtUnterstuetzt, -36 as Warnung and -44 as Bereich.
TEST(SimulatorState, FaultKeysAndCapacitySurviveASaveAndActAgainInTheNextRun) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("bus.json"));
    const char* const json = R"({"port": 2, "instruments": [{"address": 1, "typeId": "32500001",
        "logger": {"records": 3, "capacity": 500, "lot": "A7"}, "failAt": [2], "failStatus": -44,
        "status": {"32:51": -38, "12": -36}}]})";
    for (int lauf = 0; lauf < 2; ++lauf) {
        QString fehler;
        auto sim = lauf == 0 ? SimulatorFrom(json) : sim::Simulator::ausDatei(datei, &fehler);
        ASSERT_TRUE(sim) << fehler.toStdString();
        const sim::SimInstrument& g = *sim->instrument(1);
        EXPECT_EQ(g.logger->capacity, 500);
        EXPECT_EQ(g.json.value(QStringLiteral("logger")).toObject().value(QStringLiteral("lot")),
                  QStringLiteral("A7"));
        EXPECT_EQ(g.selectorStatus.at({32, 51}), BusStatus::NichtUnterstuetzt);
        EXPECT_EQ(g.status.at(12), BusStatus::Warnung);
        EXPECT_EQ(g.failAt, std::vector<int>{2});
        EXPECT_EQ(g.failStatus, BusStatus::Bereich);

        sim->KLOpenCom(2, 4800, 8);
        EXPECT_EQ(senden(*sim, 1, 0).status, BusStatus::Ok);
        // Request counting starts again in each run, so the second request fails in run 1 as well
        // as run 0.
        EXPECT_EQ(senden(*sim, 1, 0).status, BusStatus::Bereich) << "run " << lauf;
        EXPECT_EQ(senden(*sim, 1, 32, 51).status, BusStatus::NichtUnterstuetzt);
        // The save at the end of run 0 is the file that run 1 loads.
        ASSERT_TRUE(sim->speichern(datei, &fehler)) << fehler.toStdString();
    }
}

TEST(SimulatorState, UnreadableFilesSayWhy) {
    QString fehler;
    EXPECT_FALSE(sim::Simulator::ausDatei(QStringLiteral("/nonexistent/bus.json"), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

// The demo opens on its own described port and speed. An id's family is its top 12 bits, so
// 0x32500123 >> 20 gives 0x325.
TEST(SimulatorDemo, CoversEveryInstrumentFamilyTheProgramKnows) {
    auto sim = sim::Simulator::demo();
    sim->KLOpenCom(static_cast<std::int16_t>(sim->beschreibung().port), sim->beschreibung().speed,
                   8);
    const int n = sim->KLSysinit(0);
    ASSERT_GE(n, 6);
    std::set<std::uint32_t> familien;
    for (int i = 0; i < n; ++i)
        familien.insert(static_cast<std::uint32_t>(sim->KLReadID(static_cast<std::int16_t>(i))) >>
                        20);
    for (std::uint32_t familie : {0x325u, 0x328u, 0x341u, 0x337u})
        EXPECT_TRUE(familien.count(familie)) << std::hex << familie;
}

// Function 248 with selector 256 switches the id state on (1) or off (0). Selector 505 enables
// writing and accepts only 0x5AA5. Selectors from 257 up carry id words.
TEST(SimulatorAnswers, LoggerIdWordsNeedTheIdStateAndTheWriteEnable) {
    auto sim = SimulatorFrom(R"({"instruments": [{"address": 1, "typeId": "30100001",
        "lid": {"count": 2, "length": 3, "ids": ["abc", "xyz"]}}]})");
    sim->KLOpenCom(2, 4800, 8);
    EXPECT_EQ(senden(*sim, 1, 248, 257, 0x4241).status, BusStatus::NichtUnterstuetzt);
    ASSERT_EQ(senden(*sim, 1, 248, 256, 1).status, BusStatus::Ok);
    EXPECT_EQ(senden(*sim, 1, 248, 257, 0x4241).status, BusStatus::NichtUnterstuetzt);
    EXPECT_EQ(senden(*sim, 1, 248, 505, 1).status, BusStatus::Bereich) << "a wrong value";
    ASSERT_EQ(senden(*sim, 1, 248, 505, 0x5AA5).status, BusStatus::Ok);
    // Two words per ID of three characters; the second word's high byte is not stored.
    for (const auto& [subcode, wort] : {std::pair{257, 0x4241}, {258, 0x7A43}, {260, 0x0051}})
        EXPECT_EQ(senden(*sim, 1, 248, subcode, wort).status, BusStatus::Ok) << subcode;
    // With two ids there are four word selectors, 257 to 260, so 261 is out of range.
    EXPECT_EQ(senden(*sim, 1, 248, 261, 0).status, BusStatus::Bereich) << "no third ID";
    ASSERT_EQ(senden(*sim, 1, 248, 256, 0).status, BusStatus::Ok);
    EXPECT_EQ(sim->instrument(1)->lid->ids[0], QByteArray("ABC"));
    EXPECT_EQ(sim->instrument(1)->lid->ids[1], QByteArray("xyQ"));
    // Once the id state is switched back to 0, word writes are refused again.
    EXPECT_EQ(senden(*sim, 1, 248, 258, 0).status, BusStatus::NichtUnterstuetzt) << "state 0";

    QByteArray puffer;
    std::int16_t busStatus = 0;
    std::int32_t anzahl = 6;
    // Function 3 returns the ids back to back, 2 × 3 = 6 characters, followed by a zero byte.
    ASSERT_EQ(sim->KLTransmitString(1, 3, busStatus, puffer, anzahl), BusStatus::Ok);
    EXPECT_EQ(puffer.left(7), QByteArray("ABCxyQ\0", 7));
}
