// The failure sweep (see FailureSweep.h) over the File menu's backup entries: saving the
// instrument's settings, restoring them from a file that differs in four parts, and the
// configuration report.
#include <gtest/gtest.h>
#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <map>

#include "FailureSweep.h"
#include "FileDialogAnswers.h"
#include "backup/Backup.h"

namespace orvo {
namespace {

using test::OffenesFenster;
using test::Vorgang;

// A pH instrument with an alarm channel, corrections, the power-off time, two logger IDs
// and one calibration.
const std::string SweepBus = R"({"instruments": [{"address": 1, "typeId": "33700021",
    "powerOff": 30,
    "channels": [{"kind": 8, "unit": 8, "decimals": 2, "min": 0, "max": 14, "value": 7,
                  "alarm": {"on": true, "horn": false, "min": 4, "max": 10, "delay": 5},
                  "corrections": {"offset": 0, "scale": 0}}],
    "lid": {"count": 2, "length": 4, "ids": ["Tank", ""]},
    "ph": {"interval": 30, "history": [
      {"date": 46024.5, "asymmetry": 2.5, "acid": -59.16, "alkaline": -58.5, "rating": 98}]}}]})";

// The file of a restore: the instrument's settings with another upper limit, power-off
// time, second ID and interval.
const char* const Datei = R"({"format": 1,
    "identity": {"typeId": "33700021"},
    "corrections": {"powerOff": 45, "channel 1": {"offset": 0, "scale": 0}},
    "alarm": {"channel 1": {"on": true, "horn": false, "min": 4, "max": 12, "delay": 5}},
    "loggerIds": {"count": 2, "length": 4, "ids": ["Tank", "Pipe"]},
    "phInterval": {"days": 60}})";

struct Umgebung {
    QTemporaryDir dir;
    test::FileDialogAnswers dateien;
    QString pfad() const { return dir.filePath(QStringLiteral("instrument.json")); }
    QString bericht() const { return dir.filePath(QStringLiteral("instrument.pdf")); }
    std::vector<QStringList> ergebnis;  // the rows of the last restore's result
};
Umgebung* umgebung = nullptr;

sim::SimInstrument& Geraet1(OffenesFenster& w) {
    return *w.sim->instrument(1);
}

void Menue(OffenesFenster& w, const char* name) {
    umgebung->dateien.dateien = {umgebung->pfad()};
    w.fenster->findChild<QAction*>(QLatin1String(name))->trigger();
}

// A saved file holds what the instrument holds.
void GespeichertStimmt(OffenesFenster& w) {
    QString fehler;
    const auto s = SicherungLaden(umgebung->pfad(), &fehler);
    if (!s) return;
    const sim::SimInstrument& g = Geraet1(w);
    EXPECT_EQ(s->teil(Teil::Alarm)->value("channel 1")["max"].toDouble(),
              g.channels[0].alarm->max->value);
    EXPECT_EQ(s->teil(Teil::Korrekturen)->value("powerOff").toDouble(), g.powerOff->value);
    EXPECT_EQ(s->teil(Teil::PhIntervall)->value("days").toInt(), g.ph->interval);
}

// Every part the result calls written is at the instrument as in the file; a failure is
// the last row.
void WiederhergestelltStimmt(OffenesFenster& w) {
    const sim::SimInstrument& g = Geraet1(w);
    // Each part's value that the file changes, as the instrument holds it and as the file.
    const std::map<QString, std::pair<double, double>> wie{
        {TeilText(Teil::Alarm), {g.channels[0].alarm->max->value, 12}},
        {TeilText(Teil::Korrekturen), {g.powerOff->value, 45}},
        {TeilText(Teil::LoggerIds), {g.lid->ids.at(1) == "Pipe" ? 1 : 0, 1}},
        {TeilText(Teil::PhIntervall), {g.ph->interval, 60}}};
    const auto& zeilen = umgebung->ergebnis;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const QString& art = zeilen[i].at(1);
        EXPECT_TRUE(art != QLatin1String("failed") || i + 1 == zeilen.size());
        if (art != QLatin1String("written")) continue;
        const auto [ist, datei] = wie.at(zeilen[i].at(0));
        EXPECT_EQ(ist, datei) << zeilen[i].at(0).toStdString();
    }
}

// A report is written whole after a complete read, or not at all.
void BerichtStimmt(OffenesFenster&) {
    QFile f(umgebung->bericht());
    if (!f.exists()) return;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"));
}

void Bericht(OffenesFenster& w) {
    umgebung->dateien.dateien = {umgebung->bericht()};
    w.fenster->findChild<QAction*>(QStringLiteral("mnu_DBericht"))->trigger();
}

void Wiederherstellen(OffenesFenster& w) {
    umgebung->ergebnis.clear();
    test::ModalDialogDriver dialoge;
    dialoge.then([](QDialog& d) { test::clickButton(d, QStringLiteral("btn_Ok")); });
    dialoge.then([](QDialog& d) {
        const auto& grd = test::control<QTableWidget>(d, QStringLiteral("grd_Sicherung"));
        for (int r = 0; r < grd.rowCount(); ++r)
            umgebung->ergebnis.push_back({grd.item(r, 0)->text(), grd.item(r, 1)->text()});
        test::clickButton(d, QStringLiteral("btn_Ok"));
    });
    Menue(w, "mnu_DSicherungWiederherstellen");
}

const Vorgang Vorgaenge[] = {
    {"save the instrument settings", [](OffenesFenster&) { QFile::remove(umgebung->pfad()); },
     [](OffenesFenster& w) { Menue(w, "mnu_DSicherungSpeichern"); }, GespeichertStimmt},
    {"restore the instrument settings",
     [](OffenesFenster&) {
         QFile f(umgebung->pfad());
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(Datei);
     },
     Wiederherstellen, WiederhergestelltStimmt},
    {"write the configuration report", [](OffenesFenster&) { QFile::remove(umgebung->bericht()); },
     Bericht, BerichtStimmt},
};

class BackupSweepTest : public ::testing::TestWithParam<Vorgang> {};

TEST_P(BackupSweepTest,
       EveryFailingRequestIsToldOnceShowsNothingUnconfirmedAndLeavesTheWindowUsable) {
    Umgebung u;
    umgebung = &u;
    test::FailureSweep(SweepBus, 1).alleAnfragen(GetParam());
    umgebung = nullptr;
}

INSTANTIATE_TEST_SUITE_P(BackupOperations, BackupSweepTest, ::testing::ValuesIn(Vorgaenge),
                         test::Testname);

}  // namespace
}  // namespace orvo
