// orvocli's commands on the whole bus, run in-process on the demo bus and on a bus of three
// thermometers: the files they write, the lines they print, their exit codes, what reached
// the instruments, and that a fleet run sends no request its single runs would not.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "CliFixture.h"
#include "backup/Backup.h"
#include "backup/BackupBus.h"
#include "instrument/Instrument.h"

using namespace orvo;

namespace {

using test::Lauf;

// The demo bus's description, with the instrument at `adresse` changed by `aendern`.
QByteArray DemoBus(int adresse = 0, const std::function<void(QJsonObject&)>& aendern = {}) {
    QFile f(QStringLiteral(":/bus/demo.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
    QJsonArray geraete = doc.value("instruments").toArray();
    for (qsizetype i = 0; i < geraete.size(); ++i) {
        QJsonObject g = geraete[i].toObject();
        if (g.value("address").toInt() != adresse) continue;
        aendern(g);
        geraete[i] = g;
    }
    doc.insert("instruments", geraete);
    return QJsonDocument(doc).toJson();
}

// The demo bus's addresses and serial numbers, in the search's order.
const std::vector<std::pair<int, QString>> DemoGeraete = {{1, "00123"}, {2, "00456"}, {3, "00017"},
                                                          {4, "00008"}, {5, "00021"}, {7, "00042"},
                                                          {9, "00077"}, {10, "00033"}};

class FleetCommands : public test::CliBusTest {
  protected:
    using CliBusTest::orvocli;
    Lauf orvocli(const QByteArray& json, const QStringList& befehl) {
        return CliBusTest::orvocli(json.constData(), befehl);
    }
    // A folder of the test's for backups.
    QString ordner(const char* name) {
        QDir(dir.path()).mkpath(QLatin1String(name));
        return dir.filePath(QLatin1String(name));
    }
    // The lines of a run's output, each split at its tabs.
    static std::vector<QStringList> zeilen(const Lauf& lauf) {
        std::vector<QStringList> liste;
        for (const QString& z : lauf.out.split('\n', Qt::SkipEmptyParts))
            liste.push_back(z.split('\t'));
        return liste;
    }
    // The backup of the demo instrument with this serial number in `pfad`.
    static std::optional<Sicherung> datei(const QString& pfad, const QString& serie) {
        const QStringList namen =
            QDir(pfad).entryList({QStringLiteral("*_%1_2026-01-15.json").arg(serie)});
        if (namen.size() != 1) return std::nullopt;
        QString fehler;
        return SicherungLaden(QDir(pfad).filePath(namen.first()), &fehler);
    }
    // The number of requests the last run sent.
    int anfragen() const {
        QFile f(trace);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return static_cast<int>(f.readAll().count("KLTransmit"));
    }
};

// The backup rows come back in the order of DemoGeraete, one per instrument. Each row is split at
// its tabs, with field 0 the address, field 2 the serial and field 3 the status. Each row must
// also leave exactly one file that loads back with the same serial.
TEST_F(FleetCommands, BackupAllWritesOneCompleteFileEachAndDiffAllFindsOnlyTheChangedOne) {
    const QString pfad = ordner("season");
    const QByteArray bus = DemoBus();
    const Lauf backup = orvocli(bus.constData(), {"backup", "--all", pfad});
    ASSERT_EQ(backup.code, cli::Exit::Ok) << backup.err.toStdString();
    const auto zeilenBackup = zeilen(backup);
    ASSERT_EQ(zeilenBackup.size(), DemoGeraete.size()) << backup.out.toStdString();
    for (std::size_t i = 0; i < DemoGeraete.size(); ++i) {
        const auto& [adresse, serie] = DemoGeraete[i];
        EXPECT_EQ(zeilenBackup[i].value(0), QString::number(adresse));
        EXPECT_EQ(zeilenBackup[i].value(2), serie);
        EXPECT_EQ(zeilenBackup[i].value(3), "done");
        const auto s = datei(pfad, serie);
        ASSERT_TRUE(s) << serie.toStdString();
        EXPECT_EQ(Geraet::SerienNummer(s->TypId()), serie);
        // Each backup must hold at least one of the two settings parts, so an empty file that only
        // names the instrument does not pass.
        EXPECT_TRUE(s->teil(Teil::Alarm) || s->teil(Teil::Korrekturen)) << serie.toStdString();
    }

    // Diffing against an unchanged bus must give rows of exactly five fields, because any
    // difference would add fields after index 4.
    const Lauf gleich = orvocli(bus.constData(), {"diff", "--all", pfad});
    EXPECT_EQ(gleich.code, cli::Exit::Ok) << gleich.err.toStdString();
    for (const QStringList& z : zeilen(gleich)) EXPECT_EQ(z.size(), 5) << z.join('|').toStdString();

    // The thermometer at address 1 had its alarm limit changed since.
    const Lauf geaendert = orvocli(DemoBus(1,
                                           [](QJsonObject& g) {
                                               // Each nested JSON value is a copy, so the change is
                                               // written back from the innermost object outwards:
                                               // alarm into channel, channel into array, array into
                                               // instrument.
                                               QJsonArray k = g.value("channels").toArray();
                                               // Array index 0 is the channel that the diff text
                                               // names "channel 1".
                                               QJsonObject c = k[0].toObject();
                                               QJsonObject a = c.value("alarm").toObject();
                                               a.insert("max", 45);
                                               c.insert("alarm", a);
                                               k[0] = c;
                                               g.insert("channels", k);
                                           }),
                                   {"diff", "--all", pfad});
    // A difference is reported in its row but is not a failure, so the exit code stays Ok.
    EXPECT_EQ(geaendert.code, cli::Exit::Ok) << geaendert.err.toStdString();
    const auto liste = zeilen(geaendert);
    ASSERT_EQ(liste.size(), DemoGeraete.size());
    // From index 5 on, the row names the changed part and then the item with the instrument's 45
    // before the value kept in the backup.
    EXPECT_EQ(liste[0].mid(5), QStringList({"alarm", "alarm.channel 1.max: 45 -> 50"}));
    // Every other instrument still has a row of five fields, so one changed instrument does not
    // mark the rest as changed.
    for (std::size_t i = 1; i < liste.size(); ++i) EXPECT_EQ(liste[i].size(), 5);
}

TEST_F(FleetCommands, AnInstrumentFallingSilentDuringTheBackupFailsInItsRowAndTheOthersGoOn) {
    const QString gesund = ordner("healthy");
    // The healthy backups are the reference for comparing the files that are still written on the
    // faulty bus.
    ASSERT_EQ(orvocli(DemoBus().constData(), {"backup", "--all", gesund}).code, cli::Exit::Ok);

    const QString pfad = ordner("silent");
    // stopAfter makes only address 3 fall silent partway through its backup; the other seven stay
    // unchanged.
    const Lauf lauf = orvocli(DemoBus(3, [](QJsonObject& g) { g.insert("stopAfter", 14); }),
                              {"backup", "--all", pfad});
    // One failed row is enough to make the whole run exit with Failed, even though every other
    // instrument succeeded.
    EXPECT_EQ(lauf.code, cli::Exit::Failed);
    const auto liste = zeilen(lauf);
    ASSERT_EQ(liste.size(), DemoGeraete.size()) << lauf.out.toStdString();
    for (std::size_t i = 0; i < DemoGeraete.size(); ++i) {
        const auto& [adresse, serie] = DemoGeraete[i];
        if (adresse == 3) {
            EXPECT_EQ(liste[i].value(3), "failed");
            // Field 4 of the failed row holds the bus error, which must contain the status number
            // -23.
            EXPECT_TRUE(liste[i].value(4).contains("-23")) << liste[i].join('|').toStdString();
            // A failed instrument must leave no file behind, so datei finds no match for its
            // serial.
            EXPECT_FALSE(datei(pfad, serie));
            continue;
        }
        EXPECT_EQ(liste[i].value(3), "done");
        const auto s = datei(pfad, serie), vorher = datei(gesund, serie);
        ASSERT_TRUE(s && vorher) << serie.toStdString();
        // An empty difference list means every other file is the same as the one taken on the
        // healthy bus, so the failure did not spoil any other backup.
        EXPECT_TRUE(Vergleichen(*vorher, *s).empty()) << serie.toStdString();
    }
}

TEST_F(FleetCommands, TheRequestsOfAFleetBackupAreThoseOfTheScanAndTheSingleBackups) {
    const QByteArray bus = DemoBus();
    // A plain scan costs only the port's opening and the search, which every later run repeats.
    ASSERT_EQ(orvocli(bus.constData(), {"scan"}).code, cli::Exit::Ok);
    // anfragen counts the requests in the trace, which the fixture's comment ties to the last run
    // only.
    const int suche = anfragen();  // opening the port and the search
    int einzeln = 0;
    for (const auto& [adresse, serie] : DemoGeraete) {
        // Every single backup overwrites the same file, because only the number of requests
        // matters here.
        ASSERT_EQ(
            orvocli(bus.constData(), {"backup", QString::number(adresse), dir.filePath("one.json")})
                .code,
            cli::Exit::Ok);
        // Subtracting the search leaves what one instrument's backup costs. For example, a search
        // of S and single runs of S+B1 … S+B8 add up to B1+…+B8.
        einzeln += anfragen() - suche;
    }
    ASSERT_EQ(orvocli(bus.constData(), {"backup", "--all", ordner("all")}).code, cli::Exit::Ok);
    // The fleet run must cost exactly one search plus the sum of the single backups, so it sends
    // no extra request and skips none.
    EXPECT_EQ(anfragen(), suche + einzeln);
}

// Two thermometers of one family and one of another, each with an alarm channel.
QByteArray DreiThermometer() {
    // The first instrument of SicherungsBus is copied twice, so all three share its channels and
    // alarm values. Only the address and the type id differ.
    QJsonObject doc =
        QJsonDocument::fromJson(QByteArray::fromStdString(test::SicherungsBus())).object();
    QJsonArray geraete = doc.value("instruments").toArray();
    const QJsonObject erstes = geraete[0].toObject();
    // Address 2 gets a type id of the template's family and address 3 one of another, which the
    // refused row later names.
    for (const auto& [adresse, typ] : {std::pair{2, "32500456"}, std::pair{3, "42500077"}}) {
        QJsonObject g = erstes;
        g.insert("address", adresse);
        g.insert("typeId", typ);
        geraete.append(g);
    }
    doc.insert("instruments", geraete);
    return QJsonDocument(doc).toJson();
}

// The template is taken from address 1, and its upper alarm limit is then edited in the file to
// 42.
TEST_F(FleetCommands, RestoreToWritesTheTemplateToItsFamilyAndRefusesAnother) {
    const QByteArray bus = DreiThermometer();
    const QString vorlage = dir.filePath("template.json");
    ASSERT_EQ(orvocli(bus.constData(), {"backup", "1", vorlage}).code, cli::Exit::Ok);
    QFile f(vorlage);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    QJsonObject alarm = doc.value("alarm").toObject();
    // In the backup JSON the channel is keyed by its name, "channel 1", unlike the bus
    // description's channels array.
    QJsonObject kanal = alarm.value("channel 1").toObject();
    kanal.insert("max", 42);
    alarm.insert("channel 1", kanal);
    doc.insert("alarm", alarm);
    // Truncate discards the old content, so no bytes of a longer earlier file stay behind the new
    // JSON.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(doc).toJson());
    f.close();

    // Without --yes the restore is refused before anything is written, so address 1 keeps its
    // limit of 50.
    const Lauf ohneJa = orvocli(bus.constData(), {"restore", vorlage, "--to", "1,2"});
    EXPECT_EQ(ohneJa.code, cli::Exit::Refused);
    EXPECT_EQ(gespeichert()->instruments[0].channels[0].alarm->max->value, 50);

    // With --yes the matching instruments are written and the foreign one is refused. The refused
    // row alone makes the overall exit Refused.
    const Lauf lauf = orvocli(bus.constData(), {"restore", vorlage, "--to", "1,2,3", "--yes"});
    EXPECT_EQ(lauf.code, cli::Exit::Refused) << lauf.err.toStdString();
    const auto liste = zeilen(lauf);
    ASSERT_EQ(liste.size(), 3u) << lauf.out.toStdString();
    EXPECT_EQ(liste[0].value(3), "done");
    EXPECT_TRUE(liste[0].value(4).contains("Alarm: written")) << liste[0].join('|').toStdString();
    EXPECT_EQ(liste[1].value(3), "done");
    EXPECT_EQ(liste[2].value(3), "refused");
    EXPECT_TRUE(liste[2].value(4).contains("family 325")) << liste[2].join('|').toStdString();
    const auto stand = gespeichert();
    ASSERT_TRUE(stand);
    ASSERT_EQ(stand->instruments.size(), 3u);
    EXPECT_EQ(stand->instruments[0].channels[0].alarm->max->value, 42);
    EXPECT_EQ(stand->instruments[1].channels[0].alarm->max->value, 42);
    // The instrument of the other family keeps its limit, so the refusal of one target sends it
    // nothing.
    EXPECT_EQ(stand->instruments[2].channels[0].alarm->max->value, 50);

    // Within the family alone every instrument succeeds.
    EXPECT_EQ(orvocli(bus.constData(), {"restore", vorlage, "--to", "1,2", "--yes"}).code,
              cli::Exit::Ok);
}

TEST_F(FleetCommands, ScanLongListsTheOverviewOfTheDemoBus) {
    // clockOffset only shifts address 2's clock, and its clock column shows the offset unchanged.
    const Lauf lauf = orvocli(DemoBus(2, [](QJsonObject& g) { g.insert("clockOffset", -30); }),
                              {"scan", "--long"});
    EXPECT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    const auto liste = zeilen(lauf);
    ASSERT_EQ(liste.size(), DemoGeraete.size());
    // Address, type, type id, serial, firmware, clock - computer, logger, records, status, pages.
    EXPECT_EQ(liste[0].mid(0, 9), QStringList({"1", "Orvo RT 325", "32500123", "00123", "1.5", "0",
                                               "recording", liste[0].value(7), "OK"}));
    EXPECT_GT(liste[0].value(7).toInt(), 0);
    EXPECT_EQ(liste[0].value(9), "Measurements, User Defined Curve, Alarm, Others");
    EXPECT_EQ(liste[1].value(5), "-30");
    // Address 2 is the instrument whose logger column reads "switched off".
    EXPECT_EQ(liste[1].value(6), "switched off");
    // Index 6 of DemoGeraete is address 9, whose clock column shows a text in place of an offset.
    EXPECT_EQ(liste[6].value(5), "no real time clock");
    // Every row has ten fields, including rows with a text where a number would stand, so the
    // columns stay aligned for a reader splitting at tabs.
    for (const QStringList& z : liste) EXPECT_EQ(z.size(), 10) << z.join('|').toStdString();
}

TEST_F(FleetCommands, ScanLongNamesTheFailureOfAnInstrumentThatFallsSilent) {
    const Lauf lauf =
        orvocli(DemoBus(4, [](QJsonObject& g) { g.insert("stopAfter", 2); }), {"scan", "--long"});
    EXPECT_EQ(lauf.code, cli::Exit::Failed);
    const auto liste = zeilen(lauf);
    ASSERT_EQ(liste.size(), DemoGeraete.size());
    EXPECT_EQ(liste[3].value(0), "4");
    // The failure is told in the status column, field 8, of the silent instrument's own row.
    EXPECT_TRUE(liste[3].value(8).contains("-23")) << liste[3].join('|').toStdString();
    // The next instrument, address 5, still reads OK, so the scan went on after the failure.
    EXPECT_EQ(liste[4].value(8), "OK");
}

TEST_F(FleetCommands, ClockSetsEveryClockAndRefusesWhereThereIsNone) {
    const QByteArray bus = DemoBus(2, [](QJsonObject& g) { g.insert("clockOffset", 600); });
    const Lauf alle = orvocli(bus.constData(), {"clock", "--all"});
    // A refusal at one instrument decides the overall exit code, even though the other clocks were
    // set.
    EXPECT_EQ(alle.code, cli::Exit::Refused);  // the RT 425 at address 9 has no clock
    const auto liste = zeilen(alle);
    ASSERT_EQ(liste.size(), DemoGeraete.size());
    // Every instrument gets one request of function 234, the refused address 9 included.
    EXPECT_EQ(gesendet({234}).size(), DemoGeraete.size());
    EXPECT_EQ(liste[6].value(3), "refused");
    // Address 2's clock was set despite the Refused exit, since its offset of 600 is now 0.
    EXPECT_EQ(gespeichert()->instruments[1].clockOffset, 0);

    const Lauf eines = orvocli(bus.constData(), {"clock", "2"});
    EXPECT_EQ(eines.code, cli::Exit::Ok) << eines.err.toStdString();
    // gesendet looks only at the last run, so a single-address clock sends one such request.
    EXPECT_EQ(gesendet({234}).size(), 1u);
    // The clock command needs exactly one of an address or --all. Neither and both end in Usage.
    EXPECT_EQ(orvocli(bus.constData(), {"clock"}).code, cli::Exit::Usage);
    EXPECT_EQ(orvocli(bus.constData(), {"clock", "2", "--all"}).code, cli::Exit::Usage);
}

}  // namespace
