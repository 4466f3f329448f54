// orvocli's backup, diff and restore, run in-process on a simulated thermometer: what they
// print, their exit codes, and what reached the instrument.
#include <gtest/gtest.h>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

#include "CliFixture.h"
#include "backup/Backup.h"
#include "backup/BackupBus.h"

using namespace orvo;

namespace {

using test::Lauf;

// Every test runs orvocli against the text in `bus`. The fixture writes that text to the
// description file before each run, so a run never starts from what an earlier run saved.
class BackupCommands : public test::CliBusTest {
  protected:
    // The backup of the bus `json` into `name`, with the alarm's upper limit set to `max`
    // and the curve switched to the standard one when `standard`.
    QString sicherung(const std::string& json, const char* name, double max,
                      bool standard = false) {
        const QString pfad = dir.filePath(QLatin1String(name));
        const Lauf lauf = orvocli(json.c_str(), {"backup", "1", pfad});
        EXPECT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
        // The file is closed so that it can be opened again for writing, truncated, with the
        // edited document.
        f.close();
        QJsonObject alarm = doc.value("alarm").toObject();
        QJsonObject kanal = alarm.value("channel 1").toObject();
        kanal.insert("max", max);
        // QJsonObject::value returns a copy, so each edited inner object has to be inserted back
        // into its parent, innermost first, or the change is lost.
        alarm.insert("channel 1", kanal);
        doc.insert("alarm", alarm);
        if (standard) {
            QJsonObject kurve = doc.value("rtCurve").toObject();
            kurve.insert("userCurve", false);
            doc.insert("rtCurve", kurve);
        }
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(doc).toJson());
        return pfad;
    }
    // A copy of the file `vorlage` as `name`, with its document changed by `aendern`.
    QString kopie(const QString& vorlage, const char* name,
                  const std::function<void(QJsonObject&)>& aendern) {
        QFile f(vorlage);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
        aendern(doc);
        const QString pfad = dir.filePath(QLatin1String(name));
        QFile neu(pfad);
        EXPECT_TRUE(neu.open(QIODevice::WriteOnly));
        neu.write(QJsonDocument(doc).toJson());
        return pfad;
    }
    const std::string bus = test::SicherungsBus();
};

// Sets `doc[teil][a][b]`.
void Setzen(QJsonObject& doc, const char* teil, const char* a, const char* b,
            const QJsonValue& wert) {
    // Same copy-and-reinsert as in sicherung. A missing part or key reads as an empty object,
    // which is then created with the new value.
    QJsonObject t = doc.value(QLatin1String(teil)).toObject();
    QJsonObject innen = t.value(QLatin1String(a)).toObject();
    innen.insert(QLatin1String(b), wert);
    t.insert(QLatin1String(a), innen);
    doc.insert(QLatin1String(teil), t);
}

TEST_F(BackupCommands, DiffPrintsOneLinePerDifferingValueAndRestoreOnePerPart) {
    // The backup holds 60 while the instrument keeps 50, so exactly one value differs.
    const QString datei = sicherung(bus, "b.json", 60);
    const Lauf diff = orvocli(bus.c_str(), {"diff", "1", datei});
    EXPECT_EQ(diff.code, cli::Exit::Ok) << diff.err.toStdString();
    // A diff line is tab-separated: part, key path, the instrument's value, then the file's value.
    EXPECT_EQ(diff.out, QStringLiteral("alarm\tchannel 1.max\t50\t60\n"));

    const Lauf restore = orvocli(bus.c_str(), {"restore", "1", datei, "--yes"});
    EXPECT_EQ(restore.code, cli::Exit::Ok) << restore.err.toStdString();
    // Restore reports every part as written or unchanged; only alarm differs from the instrument.
    EXPECT_EQ(restore.out,
              QStringLiteral("corrections\tunchanged\nalarm\twritten\nrtCurve\tunchanged\n"));
    EXPECT_EQ(gespeichert()->instruments.at(0).channels.at(0).alarm->max->value, 60);
    // The saved state of the instrument is what the next run starts from.
    const QString zurueck = dir.filePath("zurueck.json");
    // orvocli rewrites the description from `bus` first, so this backup is taken from an
    // instrument at 50 again. Diffing the two files then reports the same line, with the first
    // file's value first.
    EXPECT_EQ(orvocli(bus.c_str(), {"backup", "1", zurueck}).code, cli::Exit::Ok);
    const Lauf dateien = orvocli(bus.c_str(), {"diff", zurueck, datei});
    EXPECT_EQ(dateien.code, cli::Exit::Ok);
    EXPECT_EQ(dateien.out, QStringLiteral("alarm\tchannel 1.max\t50\t60\n"));
}

TEST_F(BackupCommands, ExitCodes) {
    const QString datei = sicherung(bus, "b.json", 60);
    // A backup from a bus built by SicherungsBus("42500077"). The restore cases below refuse it as
    // another family unless --force-family is given.
    const QString fremd = sicherung(test::SicherungsBus("42500077"), "fremd.json", 65);
    std::string mitDaten = bus;
    // Adds logger data with records ahead of the "powerOff" key. The bus text must contain that
    // key, since inserting at npos throws std::out_of_range.
    mitDaten.insert(bus.find("\"powerOff\""),
                    R"("logger": {"on": true, "records": 3, "state": 1}, )");
    // Same limit as the instrument but switched to the standard curve, so restoring it to the bus
    // with logger data meets the logger guard.
    const QString standard = sicherung(bus, "standard.json", 50, true);
    const QString fehlt = dir.filePath("fehlt.json");
    // This copy and the next three each change one value of an otherwise valid backup: a switch
    // given as a string, a limit as text, a powerOff of 2.5, and a document padded with a huge
    // note.
    const QString kein = kopie(datei, "on.json", [](QJsonObject& d) {
        Setzen(d, "alarm", "channel 1", "on", QStringLiteral("yes"));
    });
    const QString text = kopie(datei, "text.json", [](QJsonObject& d) {
        Setzen(d, "alarm", "channel 1", "max", QStringLiteral("60"));
    });
    const QString halb = kopie(datei, "halb.json", [](QJsonObject& d) {
        QJsonObject k = d.value("corrections").toObject();
        k.insert("powerOff", 2.5);
        d.insert("corrections", k);
    });
    // The limit goes back to the instrument's 50 and an unknown key is added. The case below
    // expects restore to succeed anyway.
    const QString unbekannt = kopie(datei, "unbekannt.json", [](QJsonObject& d) {
        Setzen(d, "alarm", "channel 1", "max", 50);
        Setzen(d, "alarm", "channel 1", "colour", QStringLiteral("red"));
    });
    const QString gross = kopie(datei, "gross.json", [](QJsonObject& d) {
        // 1 << 20 is 1,048,576 characters, so the file is over a mebibyte.
        d.insert("note", QString(1 << 20, QLatin1Char('x')));
    });
    std::string unlesbar = bus;  // the channel count comes garbled
    unlesbar.insert(bus.find("\"powerOff\""), R"("status": {"208": -22}, )");
    // Each case carries its own bus text, so the logger-guard and garbled-count cases differ from
    // the rest only in their bus.
    const struct {
        const char* name;
        std::string bus;
        QStringList befehl;
        int code;
    } faelle[] = {
        {"backup", bus, {"backup", "1", dir.filePath("neu.json")}, cli::Exit::Ok},
        {"backup without a file", bus, {"backup", "1"}, cli::Exit::Usage},
        {"backup of a silent address",
         bus,
         {"backup", "6", dir.filePath("x.json")},
         cli::Exit::Failed},
        {"diff of two files", bus, {"diff", datei, fremd}, cli::Exit::Ok},
        {"diff with one file", bus, {"diff", datei}, cli::Exit::Usage},
        {"diff with a missing file", bus, {"diff", "1", fehlt}, cli::Exit::Failed},
        {"restore without --yes", bus, {"restore", "1", datei}, cli::Exit::Refused},
        {"restore", bus, {"restore", "1", datei, "--yes"}, cli::Exit::Ok},
        {"restore of another family", bus, {"restore", "1", fremd, "--yes"}, cli::Exit::Refused},
        {"restore of another family, forced",
         bus,
         {"restore", "1", fremd, "--yes", "--force-family"},
         cli::Exit::Ok},
        {"restore refused by the logger guard",
         mitDaten,
         {"restore", "1", standard, "--yes"},
         cli::Exit::Refused},
        {"restore of a missing file", bus, {"restore", "1", fehlt, "--yes"}, cli::Exit::Failed},
        {"restore of a switch that is no boolean",
         bus,
         {"restore", "1", kein, "--yes"},
         cli::Exit::Failed},
        {"restore of a limit that is text",
         bus,
         {"restore", "1", text, "--yes"},
         cli::Exit::Failed},
        {"restore of half a minute", bus, {"restore", "1", halb, "--yes"}, cli::Exit::Failed},
        {"restore of a key no page writes",
         bus,
         {"restore", "1", unbekannt, "--yes"},
         cli::Exit::Ok},
        {"restore of a file beyond the size of ours",
         bus,
         {"restore", "1", gross, "--yes"},
         cli::Exit::Failed},
        {"restore of an instrument whose channel count comes garbled",
         unlesbar,
         {"restore", "1", datei, "--yes"},
         cli::Exit::Failed},
    };
    // SCOPED_TRACE tags any failure with the case's name. Every case runs even after one fails,
    // since EXPECT does not leave the loop.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const Lauf lauf = orvocli(fall.bus.c_str(), fall.befehl);
        EXPECT_EQ(lauf.code, fall.code) << lauf.out.toStdString() << lauf.err.toStdString();
    }
}

}  // namespace
