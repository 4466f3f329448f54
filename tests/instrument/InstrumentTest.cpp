// The instrument core: identification and the pages it decides, the live values of the
// measurement page, and the clock read and set by the poll.
#include <gtest/gtest.h>
#include <QByteArray>
#include <cmath>
#include <ostream>
#include <string>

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

// Window title given to every message box; the tests compare the title of each shown message
// against it.
const QString titel = QStringLiteral("Address 05 Orvo RT 325");

// What the instrument window does on load: channel count, then identification.
bool Identifizieren(Geraet& g) {
    // The title is set before any bus request so that a failure message raised during
    // identification already carries it.
    g.Titel = titel;
    g.KanalzahlLesen();
    return g.GeraetIdentifizieren();
}

// One instrument at address 1 with the given type, version and logger-ID support.
QByteArray EinGeraet(std::uint32_t typeId, int version, bool lid = false) {
    // The type id is written as eight hex digits padded with zeros, so 0x32500123 becomes
    // "32500123". The third argument adds an empty "lid" object only when logger-ID support is
    // asked for.
    return QStringLiteral(R"({"instruments": [{"address": 1, "typeId": "%1", "version": %2%3}]})")
        .arg(typeId, 8, 16, QLatin1Char('0'))
        .arg(version)
        .arg(lid ? QStringLiteral(R"(, "lid": {})") : QString())
        .toUtf8();
}

// ---- Identification -------------------------------------------------------------------

const char* const zweiKanaele = R"({"instruments": [
    {"address": 5, "typeId": "32500123", "version": 12, "kennung": 4711,
     "channels": [{"kind": 1, "unit": 1, "decimals": 2, "min": -200, "max": 850},
                  {"kind": 2, "unit": 4, "decimals": 1, "min": 0, "max": 100}]},
    {"address": 9, "typeId": "34100008"}]})";

// The log is cleared after the bus is opened so that only the requests of identification are
// compared.
TEST(Identification, AsksVersionEveryChannelTypeAndLoggerIdsInOrder) {
    OffenerBus bus(zweiKanaele);
    bus.sim->protokollLeeren();
    Geraet g(5);
    ASSERT_TRUE(Identifizieren(g));

    // Functions 208 and 254 go to the base address first. Then each channel is asked 204, 200,
    // 201, 202 and 199 at base address plus channel index minus one, so channel 2 of address 5 is
    // asked at 6. Function 12 and the logger-ID request 265 at the base address come last.
    const std::vector<Anruf> erwartet{{5, 208}, {5, 254}, {5, 204}, {5, 200}, {5, 201},
                                      {5, 202}, {5, 199}, {6, 204}, {6, 200}, {6, 201},
                                      {6, 202}, {6, 199}, {5, 12},  {5, 265}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
    EXPECT_TRUE(bus.dienste.messages->shown.empty());

    EXPECT_EQ(g.GeraeteVersion, 12);
    EXPECT_EQ(g.GeraeteKennung, 4711);
    EXPECT_EQ(g.TypId, 0x32500123u);
    EXPECT_EQ(g.TypText, QStringLiteral("Orvo RT 325"));
    ASSERT_EQ(g.Kanalzahl, 2);
    EXPECT_EQ(g.kanal(1).KanalDezimalen, 2);
    EXPECT_EQ(g.kanal(1).KanalMin, -200);
    EXPECT_EQ(g.kanal(1).KanalMax, 850);
    EXPECT_EQ(g.kanal(1).KanalEinheitText, QStringLiteral("°C"));
    EXPECT_EQ(g.kanal(1).KanalMessartText, QStringLiteral("temperature"));
    EXPECT_EQ(g.kanal(2).KanalDezimalen, 1);
    EXPECT_EQ(g.kanal(2).KanalEinheit, 4);
    EXPECT_EQ(g.kanal(2).KanalMessart, 2);
    EXPECT_EQ(g.kanal(2).KanalEinheitText, QStringLiteral("%RH"));
    EXPECT_EQ(g.kanal(2).KanalMessartText, QStringLiteral("rel. humidity"));

    // The range joins min and max with "..", each in the channel's decimals, then the unit. For
    // example, -200 with 2 decimals reads "-200.00", giving "-200.00..850.00 °C".
    EXPECT_EQ(g.Messbereich(1), QStringLiteral("-200.00..850.00 °C"));
    EXPECT_EQ(g.Messbereich(2), QStringLiteral("0.0..100.0 %RH"));
}

struct LabelFall {
    std::uint32_t typeId;
    int version;
    const char* label;
};

void PrintTo(const LabelFall& f, std::ostream* os) {
    *os << f.label;
}

class TypLabelTest : public ::testing::TestWithParam<LabelFall> {};

// The label is the type text, "#" with the id in eight upper-case hex digits, and "V" with the
// version split into tens and last digit. For example, version 105 reads V10.5 and version 9 reads
// V0.9.
TEST_P(TypLabelTest, ShowsTypeIdAndVersion) {
    const LabelFall fall = GetParam();
    OffenerBus bus(EinGeraet(fall.typeId, fall.version).constData());
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    EXPECT_EQ(g.TypLabel(), QString::fromUtf8(fall.label));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypLabelTest,
                         ::testing::Values(LabelFall{0x32500123, 12, "Orvo RT 325 #32500123 V1.2"},
                                           LabelFall{0x92512345, 19, "Orvo RT 925 #92512345 V1.9"},
                                           LabelFall{0x34100008, 105,
                                                     "Orvo PR 341 #34100008 V10.5"},
                                           LabelFall{0x32800017, 9, "Orvo MF 328 #32800017 V0.9"},
                                           LabelFall{0xB2512ABC, 20, "Orvo B25 #B2512ABC V2.0"}));

struct SeitenFall {
    std::uint32_t typeId;
    int version;
    bool lid;
    // Each shown page is one digit character, in rising order.
    const char* seiten;  // the indexes of the pages shown
};

void PrintTo(const SeitenFall& f, std::ostream* os) {
    *os << std::hex << "0x" << f.typeId << std::dec << " V" << f.version << (f.lid ? " lid" : "");
}

class SeitenTest : public ::testing::TestWithParam<SeitenFall> {};

TEST_P(SeitenTest, FollowFamilyVersionAndLoggerIds) {
    const SeitenFall fall = GetParam();
    OffenerBus bus(EinGeraet(fall.typeId, fall.version, fall.lid).constData());
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    std::string gezeigt;
    // The character '0' plus the index stays a digit only while the page list has at most ten
    // entries. For example, pages 0, 1, 4 and 8 shown give "0148".
    for (std::size_t i = 0; i < g.Seiten.size(); ++i)
        if (g.Seiten[i]) gezeigt += static_cast<char>('0' + i);
    EXPECT_EQ(gezeigt, fall.seiten);
}

// Pages 0, 4 and 8 appear in every case. Page 1 needs a resistance family and a version from 10 to
// 19, so V2.0 and V0.9 lose it. The cases with lid add page 5 to whatever the type already shows.
INSTANTIATE_TEST_SUITE_P(
    Families, SeitenTest,
    ::testing::Values(
        // resistance curve: families 325, 425, 625, 925 with versions 1.0 to 1.9
        SeitenFall{0x92512345, 19, false, "0148"}, SeitenFall{0x92512345, 20, false, "048"},
        SeitenFall{0x32500123, 10, false, "0148"}, SeitenFall{0x32500123, 9, false, "048"},
        SeitenFall{0x32500123, 19, false, "0148"}, SeitenFall{0x42500001, 15, false, "0148"},
        SeitenFall{0x62500001, 15, false, "0148"}, SeitenFall{0x32600001, 15, false, "048"},
        // moisture: 328, 628, 928 with curves and material; 327, 627, 927 material only
        SeitenFall{0x32800017, 10, false, "02348"}, SeitenFall{0x62800001, 10, false, "02348"},
        SeitenFall{0x92800001, 10, false, "02348"}, SeitenFall{0x32700001, 10, false, "0348"},
        SeitenFall{0x62700001, 10, false, "0348"}, SeitenFall{0x92700001, 10, false, "0348"},
        // pH calibration history
        SeitenFall{0x33700001, 10, false, "0468"}, SeitenFall{0x33800001, 10, false, "0468"},
        SeitenFall{0x37000001, 10, false, "0468"}, SeitenFall{0x93700001, 10, false, "0468"},
        SeitenFall{0x93800001, 10, false, "0468"},
        // pressure configuration
        SeitenFall{0x34100008, 10, false, "0478"}, SeitenFall{0x34200001, 10, false, "0478"},
        SeitenFall{0x37200001, 10, false, "0478"}, SeitenFall{0x44100001, 10, false, "0478"},
        SeitenFall{0x44200001, 10, false, "0478"},
        // logger identifiers: function 265 answers 0
        SeitenFall{0x30100001, 10, true, "0458"}, SeitenFall{0x32800017, 10, true, "023458"},
        SeitenFall{0x30100001, 10, false, "048"}));

// Page 5 needs a clean answer of function 265; a warning or a failure hides it.
class LoggerIdSeiteTest : public ::testing::TestWithParam<std::int16_t> {};

// Whatever status function 265 returns, identification still succeeds and no message is shown.
// Only Ok shows page 5.
TEST_P(LoggerIdSeiteTest, OnlyACleanAnswerShowsTheLoggerIdPage) {
    const std::int16_t status = GetParam();
    OffenerBus bus(EinGeraet(0x30100001, 10, true).constData());
    bus.sim->setzeStatus(1, 265, status);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    EXPECT_EQ(g.Seiten[5], status == BusStatus::Ok);
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, LoggerIdSeiteTest,
                         ::testing::Values(BusStatus::Ok, BusStatus::Warnung,
                                           BusStatus::NichtUnterstuetzt, BusStatus::Bereich));

// An instrument that reports no channels at all.
class OhneKanaele : public sim::Simulator {
  public:
    using sim::Simulator::KLTransmit;
    using sim::Simulator::Simulator;
    // Forwards every request to the simulator and then replaces only the integer answer of
    // function 208 with zero. The status and all other answers stay as simulated.
    std::int16_t KLTransmit(std::int16_t address, std::int16_t function, std::int16_t& busStatus,
                            std::span<double> values, std::int32_t& integer) override {
        const std::int16_t status =
            sim::Simulator::KLTransmit(address, function, busStatus, values, integer);
        if (function == 208) integer = 0;
        return status;
    }
};

// A reported channel count of zero is taken as one channel, so Kanaele has one entry and
// identification asks function 204 exactly once.
TEST(Identification, NoChannelsCountAsOne) {
    // The description is parsed from the same JSON the other tests use, so that the subclass can
    // be built from it instead of the plain simulator.
    auto beschreibung = sim::BeschreibungLesen(EinGeraet(0x32500123, 12), nullptr);
    ASSERT_TRUE(beschreibung);
    OffenerBus bus(std::make_unique<OhneKanaele>(*beschreibung));
    Geraet g(1);
    EXPECT_EQ(g.KanalzahlLesen(), BusStatus::Ok);
    EXPECT_EQ(g.Kanalzahl, 1);
    EXPECT_EQ(g.Kanaele.size(), 1u);
    ASSERT_TRUE(g.GeraetIdentifizieren());
    EXPECT_EQ(AnfragenAn(*bus.sim, 204).size(), 1u);
}

struct StatusFall {
    int function;
    std::int16_t status;
    bool identifies;
};

void PrintTo(const StatusFall& f, std::ostream* os) {
    *os << "function " << f.function << " status " << f.status;
}

class IdentifikationsStatusTest : public ::testing::TestWithParam<StatusFall> {};

// The failing status is set on the base address only. On success the run must reach 265 without a
// message. On failure exactly one Information box with the library text is shown, and the failing
// request is the last one sent.
TEST_P(IdentifikationsStatusTest, PassesOnlyTheAllowedStatuses) {
    const StatusFall fall = GetParam();
    OffenerBus bus(zweiKanaele);
    bus.sim->setzeStatus(5, fall.function, fall.status);
    Geraet g(5);
    bus.sim->protokollLeeren();
    EXPECT_EQ(Identifizieren(g), fall.identifies);
    const auto& gezeigt = bus.dienste.messages->shown;
    if (fall.identifies) {
        EXPECT_TRUE(gezeigt.empty());
        EXPECT_EQ(bus.sim->protokoll().back().function, 265);
    } else {
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].text, BusFehlerText(fall.status));
        EXPECT_EQ(gezeigt[0].icon, MessageIcon::Information);
        EXPECT_EQ(gezeigt[0].title, titel);
        EXPECT_EQ(bus.sim->protokoll().back().function, fall.function)
            << "nothing is asked after the failing request";
    }
}

// Which statuses pass depends on the function. Warnung passes only on 200 and 201.
// NichtUnterstuetzt passes on 200, 201, 202, 199 and 12. Any listed non-Ok status on 254 or 204
// stops identification, as do Bereich and KeineAntwort on 200 and 201.
INSTANTIATE_TEST_SUITE_P(Statuses, IdentifikationsStatusTest,
                         ::testing::Values(StatusFall{200, BusStatus::Warnung, true},
                                           StatusFall{201, BusStatus::Warnung, true},
                                           StatusFall{200, BusStatus::NichtUnterstuetzt, true},
                                           StatusFall{201, BusStatus::NichtUnterstuetzt, true},
                                           StatusFall{202, BusStatus::NichtUnterstuetzt, true},
                                           StatusFall{199, BusStatus::NichtUnterstuetzt, true},
                                           StatusFall{12, BusStatus::NichtUnterstuetzt, true},
                                           StatusFall{254, BusStatus::KeineAntwort, false},
                                           StatusFall{254, BusStatus::Warnung, false},
                                           StatusFall{204, BusStatus::NichtUnterstuetzt, false},
                                           StatusFall{204, BusStatus::Warnung, false},
                                           StatusFall{200, BusStatus::Bereich, false},
                                           StatusFall{201, BusStatus::KeineAntwort, false},
                                           StatusFall{202, BusStatus::Warnung, false},
                                           StatusFall{199, BusStatus::Bereich, false}));

// A Warnung on function 201 keeps the maximum that came with the answer instead of dropping it, so
// the range text is unchanged.
TEST(Identification, ARangeLimitWithWarningKeepsItsValue) {
    OffenerBus bus(zweiKanaele);
    bus.sim->setzeStatus(5, 201, BusStatus::Warnung);
    Geraet g(5);
    ASSERT_TRUE(Identifizieren(g));
    EXPECT_EQ(g.kanal(1).KanalMax, 850);
    EXPECT_EQ(g.kanal(2).KanalMax, 100);
    EXPECT_EQ(g.Messbereich(2), QStringLiteral("0.0..100.0 %RH"));
}

// The message is FehlerPrefix, the numeric status and the library's text. The second check pins
// the prefix so that a changed prefix shows up here.
TEST(Identification, AFailedChannelReadIsReportedWithTheLibraryText) {
    OffenerBus bus(zweiKanaele);
    bus.sim->setzeStatus(5, 204, BusStatus::NichtUnterstuetzt);
    Geraet g(5);
    ASSERT_FALSE(Identifizieren(g));
    ASSERT_EQ(bus.dienste.messages->shown.size(), 1u);
    EXPECT_EQ(bus.dienste.messages->shown[0].text,
              FehlerPrefix + QStringLiteral("-38: function not supported"));
    EXPECT_EQ(FehlerPrefix, QStringLiteral("Error "));
}

// ---- Live values ----------------------------------------------------------------------

const char* const messgeraet = R"({"instruments": [
    {"address": 1, "typeId": "32500123",
     "channels": [{"kind": 1, "unit": 1, "decimals": 2, "value": 3.14159},
                  {"kind": 2, "unit": 4, "decimals": 1, "value": 20000}]}]})";

// The log is cleared after identification so that only the requests of one live-value read are
// compared.
TEST(Values, ShowKindAndValueWithUnitOrTheLibrarysText) {
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    bus.sim->protokollLeeren();

    const auto zeilen = g.MesswerteLesen(2);
    ASSERT_TRUE(zeilen.has_value());
    ASSERT_EQ(zeilen->size(), 2u);
    EXPECT_EQ((*zeilen)[0].messart, QStringLiteral("temperature"));
    EXPECT_EQ((*zeilen)[0].wert, QStringLiteral("3.14 °C"));
    EXPECT_EQ((*zeilen)[1].messart, QStringLiteral("rel. humidity"));
    // A channel value of 20000 is shown as the word "overrange", not as a number.
    EXPECT_EQ((*zeilen)[1].wert, QStringLiteral("overrange"));

    // Each grid row asks 199, 202 and then 0 at base address plus row minus one: the kind, the
    // unit, then the value.
    const std::vector<Anruf> erwartet{{1, 199}, {1, 202}, {1, 0}, {2, 199}, {2, 202}, {2, 0}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
}

struct WertFall {
    double value;
    int decimals;
    const char* text;
};

void PrintTo(const WertFall& f, std::ostream* os) {
    *os << f.value << " with " << f.decimals << " decimals";
}

class WertTextTest : public ::testing::TestWithParam<WertFall> {};

// The simulator's channel is changed after identification, so the read must use the decimals from
// the value request rather than those stored when identifying.
TEST_P(WertTextTest, ShowsTheValueInTheReportedDecimalsOrTheSensorState) {
    const WertFall fall = GetParam();
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    bus.sim->instrument(1)->channels[0].value = fall.value;
    bus.sim->instrument(1)->channels[0].decimals = fall.decimals;
    const auto zeilen = g.MesswerteLesen(2);
    ASSERT_TRUE(zeilen.has_value());
    ASSERT_FALSE(zeilen->empty());
    EXPECT_EQ((*zeilen)[0].wert, QString::fromUtf8(fall.text));
}

// Rounding follows the decimals: 3.14159 with 0 decimals gives "3", and -12.25 with 1 gives
// "-12.3". Values up to 19999 are numbers, 20000 reads "overrange" and 20002 reads "sensor break".
INSTANTIATE_TEST_SUITE_P(
    Values, WertTextTest,
    ::testing::Values(WertFall{3.14159, 2, "3.14 °C"}, WertFall{3.14159, 0, "3 °C"},
                      WertFall{-12.25, 1, "-12.3 °C"}, WertFall{19999, 1, "19999.0 °C"},
                      WertFall{20000, 1, "overrange"}, WertFall{20002, 2, "sensor break"}));

struct WertStatusFall {
    std::int16_t status;
    const char* text;
};

void PrintTo(const WertStatusFall& f, std::ostream* os) {
    *os << "status " << f.status;
}

class WertStatusTest : public ::testing::TestWithParam<WertStatusFall> {};

// The status is set on function 0 of the first row only. Checking Basisadresse shows that such a
// failure neither shows a box nor ends the window's bus use.
TEST_P(WertStatusTest, AFailedValueShowsItsStatusAWarningStillTheValue) {
    const WertStatusFall fall = GetParam();
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    bus.sim->setzeStatus(1, 0, fall.status);
    const auto zeilen = g.MesswerteLesen(2);
    ASSERT_TRUE(zeilen.has_value());
    ASSERT_EQ(zeilen->size(), 2u);
    EXPECT_EQ((*zeilen)[0].wert, QString::fromUtf8(fall.text));
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
    EXPECT_EQ(g.Basisadresse, 1);
}

// A Warnung still shows the value. Every other listed status shows "Error" and the numeric status
// in the cell instead.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WertStatusTest,
    ::testing::Values(WertStatusFall{BusStatus::Warnung, "3.14 °C"},
                      WertStatusFall{BusStatus::NichtUnterstuetzt, "Error -38"},
                      WertStatusFall{BusStatus::Bereich, "Error -44"},
                      WertStatusFall{BusStatus::Uebertragungsfehler, "Error -22"}));

// The first read shows that kind and unit are asked again on every call: kind 5 and unit 2 give
// "pressure" and "°F".
TEST(Values, KindAndUnitAreReadAgainAndKeptWhenNotAnswered) {
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    sim::SimKanal& kanal = bus.sim->instrument(1)->channels[0];
    kanal.kind = 5;
    kanal.unit = 2;
    auto zeilen = g.MesswerteLesen(2);
    ASSERT_TRUE(zeilen && !zeilen->empty());
    EXPECT_EQ((*zeilen)[0].messart, QStringLiteral("pressure"));
    EXPECT_EQ((*zeilen)[0].wert, QStringLiteral("3.14 °F"));

    // When 199 and 202 answer NichtUnterstuetzt, the previous kind and unit stay. The simulator's
    // new unit 3 never reaches KanalEinheit, which keeps 2.
    bus.sim->setzeStatus(1, 199, BusStatus::NichtUnterstuetzt);
    bus.sim->setzeStatus(1, 202, BusStatus::NichtUnterstuetzt);
    kanal.kind = 1;
    kanal.unit = 3;
    zeilen = g.MesswerteLesen(2);
    ASSERT_TRUE(zeilen && !zeilen->empty());
    EXPECT_EQ((*zeilen)[0].messart, QStringLiteral("pressure"));
    EXPECT_EQ((*zeilen)[0].wert, QStringLiteral("3.14 °F"));
    EXPECT_EQ(g.kanal(1).KanalEinheit, 2);
}

TEST(Values, AGridWithFewerRowsGetsOnlyItsRows) {
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    // The argument is the grid's row count; one row means only channel 1 is read.
    const auto zeilen = g.MesswerteLesen(1);
    ASSERT_TRUE(zeilen.has_value());
    ASSERT_EQ(zeilen->size(), 1u);
    EXPECT_EQ((*zeilen)[0].wert, QStringLiteral("3.14 °C"));
}

TEST(Values, ALostConnectionIsReportedAndEndsTheWindowsBusUse) {
    OffenerBus bus(messgeraet);
    Geraet g(1);
    ASSERT_TRUE(Identifizieren(g));
    // antwortenNoch lets the instrument answer two more requests and then stay silent. The value
    // request of row 1 is the first one left unanswered.
    bus.sim->antwortenNoch(1, 2);  // kind and unit of channel 1, then silence
    bus.sim->protokollLeeren();

    // A lost connection gives no rows at all and sets Basisadresse to 0. The log ends with the
    // failed request, so row 2 is never asked.
    EXPECT_FALSE(g.MesswerteLesen(2).has_value());
    EXPECT_EQ(g.Basisadresse, 0);
    ASSERT_EQ(bus.dienste.messages->shown.size(), 1u);
    EXPECT_EQ(bus.dienste.messages->shown[0].text, Text(703));
    EXPECT_EQ(bus.dienste.messages->shown[0].text,
              QStringLiteral("The connection to the instrument is lost!"));
    EXPECT_EQ(bus.dienste.messages->shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(bus.dienste.messages->shown[0].title, titel);
    const std::vector<Anruf> erwartet{{1, 199}, {1, 202}, {1, 0}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet);
}

// ---- Clock ----------------------------------------------------------------------------

// The clock runs 1 h 2 min 5 s ahead of the PC; the logger stopped with 5 records.
const char* const uhrGeraet = R"({"instruments": [
    {"address": 4, "typeId": "32500123", "clockOffset": 3725,
     "logger": {"on": true, "cyclic": true, "cycle": 60, "records": 5, "state": 7}}]})";

// A clock read needs no identification, only the address and the title for messages.
Geraet UhrGeraet() {
    Geraet g(4);
    g.Titel = titel;
    return g;
}

// The default locale set by OffenerBus gives the dd/MM/yyyy, hh:mm:ss form used in the
// expectations below.
TEST(Clock, ShowsTheInstrumentsDateAndTime) {
    OffenerBus bus(uhrGeraet);
    Geraet g = UhrGeraet();
    Geraet::Uhr uhr;
    ASSERT_TRUE(g.LeseEchtzeit(uhr));
    // The fake clock stands at 15 January 2026, 10:00:00.
    EXPECT_EQ(uhr.text, QStringLiteral("15/01/2026, 11:02:05"));
    EXPECT_EQ(uhr.hatUhr, std::optional<bool>(true));

    // Advancing the fake clock by 10 000 ms moves the shown time to 11:02:15, so the offset is
    // applied to the current PC time on each read.
    bus.dienste.clock->advance(10'000);
    ASSERT_TRUE(g.LeseEchtzeit(uhr));
    EXPECT_EQ(uhr.text, QStringLiteral("15/01/2026, 11:02:15"));
    EXPECT_EQ(uhr.hatUhr, std::optional<bool>(true));
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
}

TEST(Clock, AnInstrumentWithoutClockHasNoSetButton) {
    OffenerBus bus(R"({"instruments": [{"address": 4, "typeId": "32500123", "clock": false}]})");
    Geraet g = UhrGeraet();
    bus.sim->protokollLeeren();
    // Three reads in a row each ask only function 233. Without a clock the poll skips the record
    // count and the logger state, and its text is Text(705).
    for (int i = 0; i < 3; ++i) {
        Geraet::Uhr uhr;
        ASSERT_TRUE(g.LeseEchtzeit(uhr));
        EXPECT_EQ(uhr.hatUhr, std::optional<bool>(false));
        EXPECT_EQ(uhr.text, Text(705));
        EXPECT_EQ(uhr.text, QStringLiteral("no real time clock"));
    }
    const std::vector<Anruf> erwartet{{4, 233}, {4, 233}, {4, 233}};
    EXPECT_EQ(Anrufe(*bus.sim), erwartet) << "no record count, no logger state";
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
}

class UhrVerlorenTest : public ::testing::TestWithParam<std::int16_t> {};

// A missing answer and a transmission error on the clock read both end the read with false and a
// Warning box, unlike the Information box of the live-value read.
TEST_P(UhrVerlorenTest, ReportsTheLostConnectionAndClosesTheWindow) {
    OffenerBus bus(uhrGeraet);
    bus.sim->setzeStatus(4, 233, GetParam());
    Geraet g = UhrGeraet();
    Geraet::Uhr uhr;
    EXPECT_FALSE(g.LeseEchtzeit(uhr));
    ASSERT_EQ(bus.dienste.messages->shown.size(), 1u);
    EXPECT_EQ(bus.dienste.messages->shown[0].text, Text(703));
    EXPECT_EQ(bus.dienste.messages->shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(bus.dienste.messages->shown[0].title, titel);
}

INSTANTIATE_TEST_SUITE_P(Statuses, UhrVerlorenTest,
                         ::testing::Values(BusStatus::KeineAntwort,
                                           BusStatus::Uebertragungsfehler));

// A range error on 233 is shown in the label instead of a box. The logger is then read, with 32
// and value 50 as the second request. EchtzeitZaehler stays 0 because only a good read advances
// it.
TEST(Clock, AnotherErrorShowsInTheLabelAndReadsTheLoggerAgain) {
    OffenerBus bus(uhrGeraet);
    bus.sim->setzeStatus(4, 233, BusStatus::Bereich);
    Geraet g = UhrGeraet();
    bus.sim->protokollLeeren();
    Geraet::Uhr uhr;
    EXPECT_TRUE(g.LeseEchtzeit(uhr));
    EXPECT_EQ(uhr.text, QStringLiteral("Error -44"));
    EXPECT_TRUE(bus.dienste.messages->shown.empty());
    const auto& log = bus.sim->protokoll();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].function, 32);
    EXPECT_EQ(log[1].wertIn, 50.0);
    EXPECT_TRUE(g.IsLogger());
    EXPECT_EQ(g.Info_Datensaetze, 5);
    EXPECT_EQ(g.EchtzeitZaehler, 0) << "only a good read counts";
}

// Gleichsetzen sends 234 once with the PC time as a day number. Converting it back must land
// within 1 ms of the fake clock, and the simulator's offset of 3725 s drops to zero.
TEST(Clock, SetWritesThePcTimeIntoTheInstrument) {
    OffenerBus bus(uhrGeraet);
    Geraet g = UhrGeraet();
    bus.dienste.clock->advance(12'000);
    bus.sim->protokollLeeren();
    g.Gleichsetzen();

    const auto setzen = AnfragenAn(*bus.sim, 234);
    ASSERT_EQ(setzen.size(), 1u);
    EXPECT_EQ(setzen[0].address, 4);
    EXPECT_LE(std::abs(DatumVonTagzahl(setzen[0].wertIn).msecsTo(bus.dienste.clock->now())), 1);
    EXPECT_NEAR(bus.sim->instrument(4)->clockOffset, 0.0, 0.001) << "the clock ran 3725 s ahead";
    EXPECT_TRUE(bus.dienste.messages->shown.empty());

    Geraet::Uhr uhr;
    ASSERT_TRUE(g.LeseEchtzeit(uhr));
    // The fake clock was advanced 12 000 ms before setting, so with a zero offset the instrument
    // now reads 10:00:12.
    EXPECT_EQ(uhr.text, QStringLiteral("15/01/2026, 10:00:12"));
}

struct SetzFall {
    const char* json;
    std::int16_t status;
};

void PrintTo(const SetzFall& f, std::ostream* os) {
    *os << "status " << f.status;
}

class GleichsetzenFehlerTest : public ::testing::TestWithParam<SetzFall> {};

TEST_P(GleichsetzenFehlerTest, AFailureIsReportedWithTheLibraryText) {
    const SetzFall fall = GetParam();
    OffenerBus bus(fall.json);
    // For the clockless instrument the NichtUnterstuetzt status comes from the simulator itself,
    // so nothing is forced.
    if (fall.status != BusStatus::NichtUnterstuetzt) bus.sim->setzeStatus(4, 234, fall.status);
    const double vorher = bus.sim->instrument(4)->clockOffset;
    Geraet g = UhrGeraet();
    // Each failure shows one Warning box with the library text for its status and leaves the
    // simulated clock offset as it was.
    g.Gleichsetzen();
    ASSERT_EQ(bus.dienste.messages->shown.size(), 1u);
    EXPECT_EQ(bus.dienste.messages->shown[0].text, BusFehlerText(fall.status));
    EXPECT_EQ(bus.dienste.messages->shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(bus.dienste.messages->shown[0].title, titel);
    EXPECT_EQ(bus.sim->instrument(4)->clockOffset, vorher);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, GleichsetzenFehlerTest,
    ::testing::Values(SetzFall{uhrGeraet, BusStatus::Bereich},
                      SetzFall{uhrGeraet, BusStatus::KeineAntwort},
                      SetzFall{
                          R"({"instruments": [{"address": 4, "typeId": "32500123", "clock": false,
                                      "clockOffset": 60}]})",
                          BusStatus::NichtUnterstuetzt}));

// One poll tick: the counter after it, whether it read the record count and whether it
// read the logger state again.
struct Takt {
    int zaehler;
    bool datensaetze;
    bool loggerzustand;
};

// The counter runs 1 to 6 and then wraps to 0, a cycle of seven ticks. The record count 228 is
// read when the counter is 2, 4 or 6, and the logger state 32 only when it wraps to 0.
TEST(Clock, PollReadsRecordCountEverySecondAndLoggerStateEverySeventhTick) {
    OffenerBus bus(uhrGeraet);
    Geraet g = UhrGeraet();
    // Reading the logger first stores 5 records, the simulator's count, so no poll tick sees a
    // changed count and triggers an extra logger read.
    ASSERT_EQ(g.LeseLoggerzustand(), 5);

    const Takt takte[] = {{1, false, false}, {2, true, false},  {3, false, false},
                          {4, true, false},  {5, false, false}, {6, true, false},
                          {0, false, true},  {1, false, false}, {2, true, false},
                          {3, false, false}, {4, true, false},  {5, false, false},
                          {6, true, false},  {0, false, true}};
    int tick = 0;
    for (const Takt& t : takte) {
        ++tick;
        bus.sim->protokollLeeren();
        Geraet::Uhr uhr;
        ASSERT_TRUE(g.LeseEchtzeit(uhr)) << "tick " << tick;
        EXPECT_EQ(g.EchtzeitZaehler, t.zaehler) << "tick " << tick;

        std::vector<int> erwartet{233};
        if (t.datensaetze) erwartet.push_back(228);
        if (t.loggerzustand) erwartet.push_back(32);
        std::vector<int> gesendet;
        for (const Anruf& a : Anrufe(*bus.sim)) {
            EXPECT_EQ(a.first, 4);
            gesendet.push_back(a.second);
        }
        // A logger read goes on after its first request; compare up to it.
        if (t.loggerzustand) {
            // On a wrap tick the logger read sends more than its first request. So the first
            // request after the clock is checked for 32 with 50, and the rest is cut off before
            // comparing.
            ASSERT_GT(gesendet.size(), erwartet.size()) << "tick " << tick;
            EXPECT_EQ(bus.sim->protokoll()[erwartet.size() - 1].wertIn, 50.0) << "tick " << tick;
            gesendet.resize(erwartet.size());
        }
        EXPECT_EQ(gesendet, erwartet) << "tick " << tick;
    }
    EXPECT_EQ(g.Info_Datensaetze, 5);
}

TEST(Clock, ANewRecordCountReadsTheLoggerState) {
    // A recording logger that takes a record every minute.
    OffenerBus bus(R"({"instruments": [{"address": 4, "typeId": "32500123",
        "logger": {"on": true, "cyclic": true, "cycle": 60, "records": 3, "state": 1}}]})");
    // Setting the newest record to now makes the simulated logger take its next record one cycle
    // (60 s) later.
    bus.sim->instrument(4)->logger->lastRecord = TagzahlVonDatum(bus.dienste.clock->now());
    Geraet g = UhrGeraet();
    ASSERT_EQ(g.LeseLoggerzustand(), 3);
    const double ende = g.LoggerEnde;

    Geraet::Uhr uhr;
    ASSERT_TRUE(g.LeseEchtzeit(uhr));
    // After 61 s the second tick (counter 2) reads the record count, finds 4 instead of 3 and
    // reads the logger state at once. LoggerEnde then moves forward by one 60 s cycle.
    bus.dienste.clock->advance(61'000);
    bus.sim->protokollLeeren();
    ASSERT_TRUE(g.LeseEchtzeit(uhr));

    const auto log = Anrufe(*bus.sim);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], Anruf(4, 228));
    EXPECT_EQ(log[2], Anruf(4, 32));
    EXPECT_EQ(g.Info_Datensaetze, 4);
    EXPECT_NEAR((g.LoggerEnde - ende) * 86400.0, 60.0, 0.01);
}

TEST(Clock, ALostConnectionAtTheRecordCountClosesTheWindow) {
    OffenerBus bus(uhrGeraet);
    Geraet g = UhrGeraet();
    Geraet::Uhr uhr;
    ASSERT_TRUE(g.LeseEchtzeit(uhr));
    // The first tick left the counter at 1, so the next tick asks the clock and then the record
    // count. Only the clock answers, which ends the read with false, Basisadresse 0 and a Warning
    // box.
    bus.sim->antwortenNoch(4, 1);  // the clock answers, the record count does not
    EXPECT_FALSE(g.LeseEchtzeit(uhr));
    EXPECT_EQ(g.Basisadresse, 0);
    ASSERT_EQ(bus.dienste.messages->shown.size(), 1u);
    EXPECT_EQ(bus.dienste.messages->shown[0].text, Text(703));
    EXPECT_EQ(bus.dienste.messages->shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(bus.dienste.messages->shown[0].title, titel);
}

}  // namespace
