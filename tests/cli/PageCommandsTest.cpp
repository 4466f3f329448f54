// orvocli's alarm, corrections and power-off commands, run in-process on a simulated bus
// described by the test, checked on what they print and on what reached the instrument.
#include <gtest/gtest.h>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <vector>

#include "CliFixture.h"
#include "TestSupport.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/BusTexts.h"
#include "bus/SubFunctions.h"
#include "bus/sim/BusDescription.h"
#include "pages/pressure/Pressure.h"
#include "pages/rtcurve/CurveFile.h"
#include "pressure/PressureBus.h"

using namespace orvo;

namespace {

using test::Lauf;

using test::Gesendet;

// The fixture adds nothing to CliBusTest. Each test describes its own bus as JSON.
class PageCommands : public test::CliBusTest {};

// Channel 1 without alarm, channel 2 with every part; the horn cannot be switched.
const char* const ZweiKanaele = R"({"instruments": [{"address": 1, "typeId": "30100001",
    "channels": [{"kind": 1, "unit": 1},
                 {"kind": 2, "unit": 4, "decimals": 2, "min": 0, "max": 100,
                  "alarm": {"on": true, "min": 20, "max": 80, "delay": 5,
                            "horn": {"value": false, "readOnly": true}}}]}]})";

TEST_F(PageCommands, AlarmListsTheRowsAsThePageShowsThem) {
    // Channel 1 has no alarm, so the listing holds only channel 2's row and its parts.
    const Lauf lauf = orvocli(ZweiKanaele, {"alarm", "1"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    // The limits use the channel's two decimals and its unit, and the horn marked readOnly is
    // listed as fixed.
    EXPECT_EQ(lauf.out, QStringLiteral("row:\t1\t") + Text(915) +
                            QStringLiteral(" 2: rel. humidity\n"
                                           "channel:\t2\n"
                                           "address:\t2\n"
                                           "alarm:\ton\tchangeable\n"
                                           "min:\t20.00 %RH\tchangeable\n"
                                           "max:\t80.00 %RH\tchangeable\n"
                                           "delay:\t5 min\tchangeable\n"
                                           "horn:\toff\tfixed\n"));
    EXPECT_TRUE(lauf.err.isEmpty());

    const Lauf ohne =
        orvocli(R"({"instruments": [{"address": 1, "typeId": "30100001"}]})", {"alarm", "1"});
    EXPECT_EQ(ohne.code, cli::Exit::Failed);
    EXPECT_TRUE(ohne.out.isEmpty());
    EXPECT_TRUE(ohne.err.contains(Text(732))) << ohne.err.toStdString();
}

TEST_F(PageCommands, AlarmLimitsAreWrittenWithThePagesFourRequests) {
    const struct {
        QStringList befehl;
        double min, max;
    } faelle[] = {
        {{"alarm", "1", "2", "--min", "10", "--max", "50"}, 10, 50},
        {{"alarm", "1", "2", "--max", "60"}, 20, 60},                 // the lower limit as read
        {{"--min", "15", "alarm", "1", "--max", "55", "2"}, 15, 55},  // options anywhere
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl.join(' ').toStdString());
        const Lauf lauf = orvocli(ZweiKanaele, fall.befehl);
        ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
        EXPECT_TRUE(lauf.err.isEmpty());
        // The write-back test of the read comes first; the last four are the change.
        const auto grenzen = gesendet({102, 103});
        ASSERT_GE(grenzen.size(), 4u);
        const std::vector<Gesendet> letzte(grenzen.end() - 4, grenzen.end());
        // The limits are first widened to the channel's range of 0 to 100, then the new upper and
        // then the new lower limit are sent. For example, 20/80 becomes 10/50 by way of 0/80,
        // 0/100, 0/50 and 10/50, so at no step is the lower limit above the upper one.
        const std::vector<Gesendet> erwartet{{2, 102, 0, 0, 0},
                                             {2, 103, 100, 0, 0},
                                             {2, 103, fall.max, 0, 0},
                                             {2, 102, fall.min, 0, 0}};
        EXPECT_EQ(letzte, erwartet);
        const auto bus = gespeichert();
        ASSERT_TRUE(bus);
        // Channel index 1 is channel 2, the only one with an alarm.
        const sim::SimAlarm& alarm = *bus->instruments.at(0).channels.at(1).alarm;
        EXPECT_EQ(alarm.min->value, fall.min);
        EXPECT_EQ(alarm.max->value, fall.max);
    }
}

// In each case the instrument keeps a value other than the one asked for, either capped at its own
// bound or clamped to the other limit, and the command turns this into a refusal.
TEST_F(PageCommands, AValueTheInstrumentRefusedOrReplacedIsRefusedWithTheValueItKept) {
    const struct {
        const char* name;
        const char* bus;
        QStringList befehl;
        QString meldung;
        const char* ausgabe;
        const char* gehalten;  // the item and value told as kept
    } faelle[] = {
        {"upper limit",
         R"({"instruments": [{"address": 1, "typeId": "30100001", "channels": [
             {"min": 0, "max": 100, "alarm": {"min": 20, "max": {"value": 60, "max": 70}}}]}]})",
         {"alarm", "1", "1", "--min", "10", "--max", "90"},
         Text(735),
         "max:\t70.0\n",
         "max: the instrument kept 70.0."},
        {"lower limit",
         R"({"instruments": [{"address": 1, "typeId": "30100001", "channels": [
             {"min": 0, "max": 100, "alarm": {"min": {"value": 20, "min": 15}, "max": 80}}]}]})",
         {"alarm", "1", "1", "--min", "10", "--max", "50"},
         Text(736),
         "min:\t15.0\n",
         "min: the instrument kept 15.0."},
        {"lower limit above the upper one",
         R"({"instruments": [{"address": 1, "typeId": "30100001", "channels": [
             {"min": 0, "max": 100, "alarm": {"min": 20, "max": 80}}]}]})",
         {"alarm", "1", "1", "--min", "60", "--max", "50"},
         Text(736),
         "min:\t50.0\n",
         "min: the instrument kept 50.0."},
        {"power-off time out of range",
         R"({"instruments": [{"address": 1, "typeId": "30100001",
             "powerOff": {"value": 120, "max": 240}}]})",
         {"poweroff", "1", "999"},
         BusFehlerText(BusStatus::Bereich),
         "poweroff:\t240 min\n",
         "poweroff: the instrument kept 240."},
        {"offset out of range",
         R"({"instruments": [{"address": 1, "typeId": "30100001", "channels": [
             {"decimals": 1, "corrections": {"offset": {"value": 0.5, "min": -2, "max": 2}}}]}]})",
         {"corrections", "1", "1", "--offset", "9"},
         BusFehlerText(BusStatus::Bereich),
         "offset:\t2.0\n",
         "offset: the instrument kept 2.0."},
    };
    // SCOPED_TRACE labels every failed expectation with the case name.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Lauf lauf = orvocli(fall.bus, fall.befehl);
        // stdout holds only the line of the value the instrument kept, while stderr gives the
        // reason and names the item with its kept value.
        EXPECT_EQ(lauf.code, cli::Exit::Refused) << lauf.err.toStdString();
        EXPECT_EQ(lauf.out, QLatin1String(fall.ausgabe));
        EXPECT_TRUE(lauf.err.contains(fall.meldung)) << lauf.err.toStdString();
        EXPECT_TRUE(lauf.err.contains(QLatin1String(fall.gehalten))) << lauf.err.toStdString();
    }
}

// Every part except the upper limit is marked readOnly.
TEST_F(PageCommands, APartThePageWouldNotLetChangeIsRefusedUnsent) {
    // Only the upper limit can be changed.
    const char* const bus = R"({"instruments": [{"address": 1, "typeId": "30100001",
        "channels": [{"min": 0, "max": 100,
                      "alarm": {"on": {"value": true, "readOnly": true},
                                "horn": {"value": false, "readOnly": true},
                                "min": {"value": 20, "readOnly": true}, "max": 80,
                                "delay": {"value": 5, "readOnly": true}}}]}]})";
    // Even --max alone is refused, although the upper limit itself can be changed.
    const QStringList befehle[] = {
        {"alarm", "1", "1", "--off"},        {"alarm", "1", "1", "--min", "10", "--max", "50"},
        {"alarm", "1", "1", "--max", "50"},  {"alarm", "1", "1", "--delay", "7"},
        {"alarm", "1", "1", "--horn", "on"},
    };
    for (const QStringList& befehl : befehle) {
        SCOPED_TRACE(befehl.join(' ').toStdString());
        const Lauf lauf = orvocli(bus, befehl);
        // The whole command is refused without printing anything, so no partial change is
        // reported.
        EXPECT_EQ(lauf.code, cli::Exit::Refused);
        EXPECT_TRUE(lauf.out.isEmpty());
        EXPECT_FALSE(lauf.err.isEmpty());
        // Each part was written once, by the read's write-back test.
        EXPECT_EQ(gesendet({102, 103, 104}).size(), 3u);
        // The read's two requests of function 160 stay the only ones, so no change was sent.
        EXPECT_EQ(gesendet({160}).size(), 2u);
    }
}

TEST_F(PageCommands, ABusFailureIsReportedOnceAndEndsTheCommandWithExitOne) {
    // The instrument answers the port's probe and its identification (10 requests), then as
    // each case says.
    const auto bus = [](const char* verhalten) {
        // verhalten goes between powerOff and channels, so it must be a single JSON key and value
        // with no comma at either end.
        return QByteArray(
                   R"({"instruments": [{"address": 1, "typeId": "30100001", "powerOff": 20, )") +
               verhalten + R"(, "channels": [{"min": 0, "max": 100,
                   "corrections": {"offset": 0, "scale": 1},
                   "alarm": {"on": true, "horn": false, "min": 20, "max": 80, "delay": 5}}]}]})";
    };
    const struct {
        const char* name;
        const char* verhalten;
        QStringList befehl;
        int gescheitert;  // the function of the failing request
    } faelle[] = {
        {"alarm rows unreadable", R"("status": {"24": -23})", {"alarm", "1"}, 24},
        // The read of the rows takes 12 requests, the switch is the 23rd.
        {"alarm switch unanswered", R"("failAt": [23])", {"alarm", "1", "1", "--off"}, 160},
        {"corrections of a silent instrument", R"("stopAfter": 10)", {"corrections", "1"}, 222},
        {"power-off of a silent instrument", R"("stopAfter": 10)", {"poweroff", "1", "30"}, 222},
        {"offset of a silent instrument",
         R"("stopAfter": 10)",
         {"corrections", "1", "1", "--offset", "0.25"},
         222},
        // The page's read takes 7 requests, the offset's write is the 18th.
        {"offset written, read-back unanswered",
         R"("failAt": [19])",
         {"corrections", "1", "1", "--offset", "0.25"},
         216},
    };
    // Each case fails at a different request, and each must still end with exit Failed and an
    // empty stdout.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Lauf lauf = orvocli(bus(fall.verhalten).constData(), fall.befehl);
        EXPECT_EQ(lauf.code, cli::Exit::Failed);
        EXPECT_TRUE(lauf.out.isEmpty()) << lauf.out.toStdString();
        const auto alle = gesendet({fall.gescheitert});
        // At least one request of the named function must show no answer, which proves the failure
        // happened at that request.
        EXPECT_TRUE(std::any_of(alle.begin(), alle.end(), [](const Gesendet& g) {
            return g.status == BusStatus::KeineAntwort;
        })) << "the failure came where the case puts it";
        const QString fehler = BusFehlerText(BusStatus::KeineAntwort);
        // The bus error must appear exactly once, in a single line on stderr, with no second
        // report from an outer layer.
        EXPECT_EQ(lauf.err.count(fehler), 1) << lauf.err.toStdString();
        EXPECT_EQ(lauf.err.count(QLatin1Char('\n')), 1) << lauf.err.toStdString();
    }
}

TEST_F(PageCommands, CorrectionsListPowerOffAndEveryChannel) {
    // The channels print with addresses 4 and 5, one after the instrument's address 4.
    const Lauf lauf = orvocli(R"({"instruments": [{"address": 4, "typeId": "30100001",
        "powerOff": {"value": 30, "readOnly": true},
        "channels": [{"kind": 1, "unit": 1, "decimals": 1,
                      "corrections": {"offset": {"value": 0.5, "decimals": 2}, "scale": 1.2,
                                      "surface": 0.95}},
                     {"kind": 2, "unit": 4}]}]})",
                              {"corrections", "4"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    // Channel 2 has no corrections, so each of its three items shows the same text in place of a
    // value.
    const QString nicht = Text(739);
    // powerOff is readOnly, so it is listed as fixed. The offset's own two decimals override the
    // channel's one, giving 0.50.
    EXPECT_EQ(lauf.out, QStringLiteral("poweroff:\t30 min\tfixed\n"
                                       "channel:\t1\t4\ttemperature\n"
                                       "offset:\t0.50 °C\tchangeable\n"
                                       "scale:\t1.200\tchangeable\n"
                                       "surface:\t0.95\tchangeable\n"
                                       "channel:\t2\t5\trel. humidity\n"
                                       "offset:\t") +
                            nicht + QStringLiteral("\nscale:\t") + nicht +
                            QStringLiteral("\nsurface:\t") + nicht + QLatin1Char('\n'));
    EXPECT_TRUE(lauf.err.isEmpty());
}

TEST_F(PageCommands, PowerOffMinutesAreRoundedHalvesToEven) {
    const char* const bus =
        R"({"instruments": [{"address": 1, "typeId": "30100001", "powerOff": 20}]})";
    const struct {
        const char* getippt;
        int minuten;
    } faelle[] = {{"30.5", 30}, {"31.5", 32}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        const Lauf lauf = orvocli(bus, {"poweroff", "1", fall.getippt});
        ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
        EXPECT_EQ(lauf.out, QStringLiteral("poweroff:\t%1 min\n").arg(fall.minuten));
        const auto schreiben = gesendet({223});
        ASSERT_FALSE(schreiben.empty());
        // The last request of function 223 carries the rounded minutes in its fourth field.
        EXPECT_EQ(schreiben.back(), (Gesendet{1, 223, 0, fall.minuten, 0}));
        const auto gespeicherterBus = gespeichert();
        ASSERT_TRUE(gespeicherterBus);
        EXPECT_EQ(gespeicherterBus->instruments.at(0).powerOff->value, fall.minuten);
    }
}

// A resistance thermometer with a user curve; `extra` holds further keys of the instrument,
// each followed by a comma.
std::string Thermometer(const std::string& extra = {}) {
    // extra is pasted in before "rtCurve", so each key it holds must end with a comma.
    return R"({"instruments": [{"address": 1, "typeId": "32500123", "version": 15, )" + extra +
           R"("rtCurve": {"user": true, "count": 50, "resistance": 108.21}}]})";
}

TEST_F(PageCommands, CurveReadToAFileAndWrittenBackWithThePagesRequests) {
    const QString datei = dir.filePath(QStringLiteral("kurve.lin"));
    const Lauf lesen = orvocli(Thermometer().c_str(), {"curve", "read", "1", datei});
    ASSERT_EQ(lesen.code, cli::Exit::Ok) << lesen.err.toStdString();
    EXPECT_TRUE(lesen.out.startsWith(QStringLiteral("points:\t50\n")));
    // Reading 50 points takes 4 requests of function 248 per point plus 3 more, that is 1 + 200 +
    // 2 = 203.
    EXPECT_EQ(gesendet({248}).size(), 1u + 4 * 50 + 2);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const RtDateiInhalt inhalt = RtKurvenDateiLesen(f.readAll());
    f.close();
    ASSERT_FALSE(inhalt.formatFehler);
    // The points read from the simulated instrument equal the Pt100 table.
    EXPECT_EQ(inhalt.datei.punkte, Pt100Tabelle());

    const Lauf ohneJa = orvocli(Thermometer().c_str(), {"curve", "write", "1", datei});
    EXPECT_EQ(ohneJa.code, cli::Exit::Refused);
    // Without --yes nothing of function 248 is sent, not even reads.
    EXPECT_TRUE(gesendet({248}).empty());
    const Lauf schreiben = orvocli(Thermometer().c_str(), {"curve", "write", "1", datei, "--yes"});
    ASSERT_EQ(schreiben.code, cli::Exit::Ok) << schreiben.err.toStdString();
    // The write costs two requests more than the read, 3 + 200 + 2 = 205.
    EXPECT_EQ(gesendet({248}).size(), 3u + 4 * 50 + 2);
    // Each of the three guard requests is sent exactly once per write.
    for (int guard : {228, 214, 216}) EXPECT_EQ(gesendet({guard}).size(), 1u) << guard;
    // The write opens with the write-enable subfunction, before any point is sent.
    EXPECT_EQ(gesendet({248}).front(),
              (Gesendet{1, 248, 505, SubFunktion::SchreibFreigabeWert, 0}));
}

TEST_F(PageCommands, CurveWriteIsRefusedByLoggerDataAndActiveCorrections) {
    const QString datei = dir.filePath(QStringLiteral("pt100.lin"));
    // The curve pt100 command writes a valid Pt100 file without using the bus.
    ASSERT_EQ(orvocli(Thermometer().c_str(), {"curve", "pt100", datei}).code, cli::Exit::Ok);
    const std::string korrektur = R"("channels": [{"corrections": {"offset": 0.3, "scale": 0}}], )";
    // An instrument that does not clear its offset: asked and tried once more, then stopped.
    const std::string bleibt =
        R"("channels": [{"corrections": {"offset": {"value": 0.3, "refuseClear": true}}}], )";
    const QString bleibtText = EigenerTextVon(EigenerText::KorrekturBleibt).arg("offset");
    const struct {
        std::string bus;
        QStringList befehl;
        int code;
        QString meldung;
    } faelle[] = {
        {Thermometer(R"("logger": {"records": 2}, )"), {"write"}, cli::Exit::Refused, Text(772)},
        {Thermometer(korrektur), {"write"}, cli::Exit::Refused, Text(773)},
        {Thermometer(korrektur), {"write", "--clear-corrections"}, cli::Exit::Ok, {}},
        {Thermometer(bleibt), {"write", "--clear-corrections"}, cli::Exit::Failed, bleibtText},
        {Thermometer(bleibt), {"measure", "--clear-corrections"}, cli::Exit::Failed, bleibtText},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl.join(' ').toStdString() + ' ' + f.meldung.toStdString());
        // write cases get the file and --yes with any extra options. measure cases get only the
        // address and the extra options.
        const QStringList befehl =
            f.befehl.first() == QLatin1String("write")
                ? QStringList{"curve", "write", "1", datei, "--yes"} + f.befehl.mid(1)
                : QStringList{"curve", "measure", "1"} + f.befehl.mid(1);
        const Lauf lauf = orvocli(f.bus.c_str(), befehl);
        EXPECT_EQ(lauf.code, f.code) << lauf.err.toStdString();
        // Every refusal or failure comes before a single point request, and the clearing of an
        // offset is tried at most twice.
        if (!f.meldung.isEmpty()) {
            EXPECT_TRUE(lauf.err.contains(f.meldung)) << lauf.err.toStdString();
            EXPECT_TRUE(gesendet({248}).empty());
            EXPECT_LE(gesendet({215}).size(), 2u) << "the clearing is tried at most twice";
        } else {
            // With --clear-corrections the write succeeds only after the offset has been set to 0.
            EXPECT_EQ(gespeichert()->instruments.at(0).channels.at(0).corrections->offset->value,
                      0);
        }
    }
}

TEST_F(PageCommands, CurveSwitchTellsABusFailureOnce) {
    // Only the request of function 248 with 256 answers -41, so the switch fails there.
    const Lauf lauf = orvocli(Thermometer(R"("status": {"248:256": -41}, )").c_str(),
                              {"curve", "use", "1", "standard"});
    EXPECT_EQ(lauf.code, cli::Exit::Failed);
    // The error is told once, and the instrument still uses its user curve.
    EXPECT_EQ(lauf.err.count(BusFehlerText(-41)), 1) << lauf.err.toStdString();
    EXPECT_TRUE(gespeichert()->instruments.at(0).rtCurve->user);
    const Lauf ok = orvocli(Thermometer().c_str(), {"curve", "use", "1", "standard"});
    EXPECT_EQ(ok.code, cli::Exit::Ok);
    EXPECT_EQ(ok.out, QStringLiteral("curve:\tstandard\n"));
    EXPECT_FALSE(gespeichert()->instruments.at(0).rtCurve->user);
}

TEST_F(PageCommands, CurveAdjustAndMeasure) {
    const QString datei = dir.filePath(QStringLiteral("abgleich.lin"));
    // adjust works on files alone, without an address. --no-limit is passed along with the three
    // references.
    const Lauf lauf =
        orvocli(Thermometer().c_str(), {"curve", "adjust", "--ref", "0:100.2", "--ref", "100:138.9",
                                        "--ref", "200:176.1", "--no-limit", datei});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const RtDateiInhalt inhalt = RtKurvenDateiLesen(f.readAll());
    ASSERT_EQ(inhalt.datei.referenzen.size(), 3u);
    // Point 22 takes exactly the second reference's resistance, written with five decimals.
    EXPECT_EQ(inhalt.datei.punkte[22].widerstand, QStringLiteral("138.90000"));
    // Without any --ref, adjust is a usage error.
    EXPECT_EQ(orvocli(Thermometer().c_str(), {"curve", "adjust", datei}).code, cli::Exit::Usage);

    const Lauf messen = orvocli(Thermometer().c_str(), {"curve", "measure", "1"});
    ASSERT_EQ(messen.code, cli::Exit::Ok) << messen.err.toStdString();
    // The resistance from the bus description is printed with five decimals.
    EXPECT_EQ(messen.out, QStringLiteral("resistance:\t108.21000\n"));
}

TEST_F(PageCommands, CurveNumbersAFileCannotHoldAreRefusedAndNeverWritten) {
    // A point of 1e23 ohms, as a file that was written by hand.
    const QString gross = dir.filePath(QStringLiteral("gross.lin"));
    QFile f(gross);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The point's resistance column holds 1e23, which the program's reading of curve files rejects
    // with Text(724).
    f.write(
        "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n 1 \r\n"
        "1             100000000000000000000000.00000  0.000\r\n");
    f.close();
    const QString ziel = dir.filePath(QStringLiteral("ziel.lin"));
    const QString zuGross = EigenerTextVon(EigenerText::ZahlZuGross);
    const struct {
        QStringList befehl;
        int code;
        QString meldung;
    } faelle[] = {
        {{"curve", "adjust", "--ref", "0:1e30", ziel}, cli::Exit::Usage, zuGross.arg("0:1e30")},
        {{"curve", "adjust", "--ref", "1e13:100", ziel}, cli::Exit::Usage, zuGross.arg("1e13:100")},
        {{"curve", "adjust", "--ref", "0:1e10", ziel}, cli::Exit::Usage, zuGross.arg("0:1e10")},
        // The reference fits its field, the shifted curve's top points do not.
        {{"curve", "adjust", "--ref", "0:9999999999", ziel}, cli::Exit::Failed, "nothing written"},
        {{"curve", "adjust", "--base", gross, "--ref", "0:100.1", ziel},
         cli::Exit::Failed,
         Text(724)},
        {{"curve", "write", "1", gross, "--yes"}, cli::Exit::Failed, Text(724)},
        {{"curve", "plot", gross, dir.filePath(QStringLiteral("gross.png"))},
         cli::Exit::Failed,
         Text(724)},
    };
    // The references that are too large name the argument exactly as typed and end in Usage. The
    // curve that is only too large after shifting fails with "nothing written".
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl.join(' ').toStdString());
        const Lauf lauf = orvocli(Thermometer().c_str(), fall.befehl);
        EXPECT_EQ(lauf.code, fall.code);
        EXPECT_TRUE(lauf.err.contains(fall.meldung)) << lauf.err.toStdString();
        // The target file is never created, whichever way a case fails.
        EXPECT_FALSE(QFile::exists(ziel));
    }
}

// The pressure commands, with the file they read and write.
class PressureCommands : public PageCommands {
  protected:
    // The pressure file path lies inside the fixture's folder.
    const QString datei = dir.filePath(QStringLiteral("pressure.kdm"));

    // The file's line of entry i, with its value field replaced.
    void eintragAendern(int i, const QByteArray& vorher, const QByteArray& nachher) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> zeilen = f.readAll().split('\n');
        f.close();
        QByteArray& zeile = zeilen[5 + i];
        // The assertion catches a field that has moved, which would otherwise leave the file
        // unchanged without notice. ASSERT only returns from this helper.
        ASSERT_TRUE(zeile.contains(vorher)) << zeile.toStdString();
        // Every occurrence of vorher in that one line is replaced.
        zeile.replace(vorher, nachher);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Joining at '\n' restores the lines exactly as they were split, the final empty piece
        // included.
        f.write(zeilen.join('\n'));
    }
};

TEST_F(PressureCommands, ReadWritesTheFileAndWriteSendsItBackCheckedAsThePageChecks) {
    const std::string bus = test::DruckBus();
    const Lauf lesen = orvocli(bus.c_str(), {"pressure", "read", "4", datei});
    ASSERT_EQ(lesen.code, cli::Exit::Ok) << lesen.err.toStdString();
    EXPECT_TRUE(lesen.err.isEmpty());
    const QStringList zeilen = lesen.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Read prints one line per entry, with its number, its label and its shown value.
    ASSERT_EQ(zeilen.size(), PrAnzahl);
    EXPECT_EQ(zeilen[0], QStringLiteral("0\t") + PrLabelText(0) + QStringLiteral("\t30"));
    // Entry 13 shows 1.0000, and the file holds the same value as " 10000 ".
    EXPECT_EQ(zeilen[13], QStringLiteral("13\t") + PrLabelText(13) + QStringLiteral("\t1.0000"));

    eintragAendern(13, " 10000 ", " 15000 ");
    const Lauf schreiben = orvocli(bus.c_str(), {"pressure", "write", "4", datei, "--yes"});
    ASSERT_EQ(schreiben.code, cli::Exit::Ok) << schreiben.err.toStdString();
    // Entry 13's new file value lands in the instrument's setting 21.
    EXPECT_EQ(gespeichert()->instruments.at(0).pressure->settings.at(21), 15000);
    // The write takes 19 requests of functions 248 and 194 together.
    EXPECT_EQ(gesendet({248, 194}).size(), 19u);

    // What the page would refuse is refused with the entry's number.
    eintragAendern(13, " 15000 ", " 500 ");
    const Lauf falsch = orvocli(bus.c_str(), {"pressure", "write", "4", datei, "--yes"});
    EXPECT_EQ(falsch.code, cli::Exit::Refused);
    EXPECT_TRUE(falsch.err.contains(QStringLiteral(" 13: ") + Text(714)))
        << falsch.err.toStdString();
    // A value that fails the check is refused before any request of function 194 is sent.
    EXPECT_TRUE(gesendet({194}).empty());

    const Lauf ohneJa = orvocli(bus.c_str(), {"pressure", "write", "4", datei});
    // A pressure write without --yes is a usage error, unlike the curve and logger ID writes,
    // which are refused.
    EXPECT_EQ(ohneJa.code, cli::Exit::Usage);
}

TEST_F(PressureCommands, AFileWithoutSomeEntriesOrOfAnotherKindIsNotSent) {
    const std::string bus = test::DruckBus();
    ASSERT_EQ(orvocli(bus.c_str(), {"pressure", "read", "4", datei}).code, cli::Exit::Ok);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    f.close();
    const auto vorher = gespeichert()->instruments.at(0).pressure->settings;
    const struct {
        const char* was;
        QByteArray text;
        QString meldung;
    } faelle[] = {
        {"entries 0 to 6", zeilen.mid(0, 5 + 7).join('\n') + '\n',
         EigenerTextVon(EigenerText::DruckDateiLuecken)
             .arg(QStringLiteral("7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17"))},
        {"a curve file",
         "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n 1 \r\n1 18.52008 -200.000\r\n",
         DateiUnverstandenMeldung(1, 7)},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(fall.text);
        f.close();
        const Lauf lauf = orvocli(bus.c_str(), {"pressure", "write", "4", datei, "--yes"});
        EXPECT_EQ(lauf.code, cli::Exit::Failed);
        EXPECT_TRUE(lauf.err.contains(fall.meldung)) << lauf.err.toStdString();
        // Either file is rejected as a whole, before any entry's value is checked.
        EXPECT_FALSE(lauf.err.contains(Text(714)));
        EXPECT_TRUE(gesendet({194}).empty());
        EXPECT_EQ(gespeichert()->instruments.at(0).pressure->settings, vorher);
    }
}

TEST_F(PressureCommands, AFailureIsToldOnceAndEndsTheCommand) {
    // The instrument falls silent after its identification and the opening request.
    std::string stumm = test::DruckBus();
    // The key is inserted in front of "version". If DruckBus held no such key, find would return
    // npos and insert would throw std::out_of_range.
    stumm.insert(stumm.find("\"version\""), "\"failAt\": [14], ");
    const Lauf lesen = orvocli(stumm.c_str(), {"pressure", "read", "4", datei});
    EXPECT_EQ(lesen.code, cli::Exit::Failed);
    // The failure is told once, naming the request by its page name.
    EXPECT_EQ(lesen.err.count(QStringLiteral("Fehler -23 bei ErrPoint")), 1)
        << lesen.err.toStdString();
    // A failed read creates no file at all.
    EXPECT_FALSE(QFile::exists(datei));

    // With the third argument of 5, tare is still allowed, while the write below is refused with
    // the same text that a curve write gets for logger data.
    const Lauf daten = orvocli(test::DruckBus({}, {}, 5).c_str(), {"pressure", "tare", "4", "set"});
    EXPECT_EQ(daten.code, cli::Exit::Ok) << daten.err.toStdString();
    EXPECT_EQ(gespeichert()->instruments.at(0).pressure->tare, 1);
    // A fresh file is read from a plain bus, so that the refusal below comes from the logger and
    // not from the file.
    ASSERT_EQ(orvocli(test::DruckBus().c_str(), {"pressure", "read", "4", datei}).code,
              cli::Exit::Ok);
    const Lauf logger =
        orvocli(test::DruckBus({}, {}, 5).c_str(), {"pressure", "write", "4", datei, "--yes"});
    EXPECT_EQ(logger.code, cli::Exit::Refused);
    EXPECT_TRUE(logger.err.contains(Text(772)));
}

}  // namespace

// A pH instrument with three logger IDs and two calibrations.
const char* const PhMitIds = R"({"instruments": [{"address": 1, "typeId": "33700021",
    "lid": {"count": 3, "length": 5, "ids": ["Tank", "Pipe", ""]},
    "ph": {"interval": 30, "history": [
      {"date": 46024.5, "asymmetry": 2.5, "acid": -59.16, "alkaline": -58.5, "rating": 98},
      {"date": 46054.5, "asymmetry": -3.1, "acid": -58.2, "alkaline": -57.9, "rating": 93}]}}]})";

TEST_F(PageCommands, LoggerIdsGoToAFileAndBackToTheInstrument) {
    const QString datei = dir.filePath(QStringLiteral("ids.lid"));
    const Lauf lesen = orvocli(PhMitIds, {"lid", "read", "1", datei});
    ASSERT_EQ(lesen.code, cli::Exit::Ok) << lesen.err.toStdString();
    // Each ID is padded to its length of 5 characters, so the empty third ID prints as five
    // spaces.
    EXPECT_EQ(lesen.out, QStringLiteral("001: Tank \n002: Pipe \n003:      \n"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // An unquoted comma splits the entry, so this file is not accepted even when --yes is given.
    QByteArray inhalt = f.readAll().replace("002: Pipe ", "002: Vat, 2");
    f.resize(0);
    f.write(inhalt);
    f.close();

    const Lauf ohneJa = orvocli(PhMitIds, {"lid", "write", "1", datei});
    // Without --yes not one request of function 248 is sent.
    EXPECT_EQ(ohneJa.code, cli::Exit::Refused);
    EXPECT_TRUE(gesendet({248}).empty());

    // A comma in an ID holds when the entry is written in quotes.
    inhalt.replace("002: Vat, 2", "\"002: Vat,2\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    f.close();
    const Lauf schreiben = orvocli(PhMitIds, {"lid", "write", "1", datei, "--yes"});
    ASSERT_EQ(schreiben.code, cli::Exit::Ok) << schreiben.err.toStdString();
    // The quotes are dropped and the comma is kept inside the ID.
    EXPECT_EQ(gespeichert()->instruments[0].lid->ids[1], QByteArray("Vat,2"));
    // Writing the three IDs takes 2 + 9 + 1 = 12 requests of function 248.
    EXPECT_EQ(gesendet({248}).size(), 2u + 9u + 1u);

    // A file for another number of IDs is not written.
    const Lauf anders = orvocli(
        R"({"instruments": [{"address": 1, "typeId": "30100001", "lid": {"count": 4, "length": 5}}]})",
        {"lid", "write", "1", datei, "--yes"});
    EXPECT_EQ(anders.code, cli::Exit::Failed);
    EXPECT_EQ(anders.err.count(Text(724)), 1);
    EXPECT_TRUE(gesendet({248}).empty());
}

TEST_F(PageCommands, PhHistoryAndIntervalAsThePageShowsThem) {
    const Lauf lesen = orvocli(PhMitIds, {"ph", "read", "1"});
    ASSERT_EQ(lesen.code, cli::Exit::Ok) << lesen.err.toStdString();
    const QStringList zeilen = lesen.out.split(QLatin1Char('\n'));
    // The output ends with a newline, so four lines are followed by an empty fifth piece.
    ASSERT_EQ(zeilen.size(), 5);
    EXPECT_EQ(zeilen[0], QStringLiteral("interval:\t30"));
    // Each history row prints its number, its date, the asymmetry with two decimals, both slopes
    // with three, and the rating with three digits.
    EXPECT_EQ(
        zeilen[3],
        QStringLiteral("02\t01.02.2026 12:00:00\t-3.10 mV\t-58.200 mV/pH\t-57.900 mV/pH\t093 %\t"));

    const QString datei = dir.filePath(QStringLiteral("ph.txt"));
    // Given a file path, ph read writes the history into that file.
    EXPECT_EQ(orvocli(PhMitIds, {"ph", "read", "1", datei}).code, cli::Exit::Ok);
    EXPECT_TRUE(QFile::exists(datei));

    const Lauf setzen = orvocli(PhMitIds, {"ph", "interval", "1", "90"});
    EXPECT_EQ(setzen.code, cli::Exit::Ok);
    EXPECT_EQ(setzen.out, QStringLiteral("interval:\t90\n"));
    EXPECT_EQ(gespeichert()->instruments[0].ph->interval, 90);
    // A fraction, 367, a negative number and text are each refused without a change.
    for (const char* falsch : {"7.5", "367", "-1", "abc"})
        EXPECT_EQ(orvocli(PhMitIds, {"ph", "interval", "1", falsch}).code, cli::Exit::Refused)
            << falsch;

    // The empty "ph" object and the status on the request of function 248 with 1 make the very
    // first history read fail.
    const Lauf stumm = orvocli(
        R"({"instruments": [{"address": 1, "typeId": "33700021", "ph": {}, "status": {"248:1": -23}}]})",
        {"ph", "read", "1"});
    EXPECT_EQ(stumm.code, cli::Exit::Failed);
    // The failure is reported once on stderr, counted by its German word.
    EXPECT_EQ(stumm.err.count(QStringLiteral("Fehler")), 1) << stumm.err.toStdString();
}
