// orvocli's first commands, run in-process as a script would call them.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "CliRun.h"
#include "TestSupport.h"
#include "base/Einstellungen.h"
#include "bus/sim/BusDescription.h"

using namespace orvo;

namespace {

using test::Lauf;

Lauf orvocli(const QStringList& argumente) {
    return test::orvocliAusfuehren(argumente);
}

void schreiben(const QString& datei, const QByteArray& inhalt) {
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class Cli : public ::testing::Test {
  protected:
    test::ServiceFixture services;
};

}  // namespace

TEST_F(Cli, TextByOffsetInTheChosenOrStoredLanguage) {
    EXPECT_EQ(orvocli({"--lang", "DEU", "text", "714"}).out,
              QStringLiteral("Falsche Zahleneingabe!\n"));
    EXPECT_EQ(orvocli({"text", "714"}).out, QStringLiteral("Invalid number!\n"))
        << "English when none is stored";
    EXPECT_EQ(orvocli({"text", "994"}).out, QStringLiteral("hand-held series Pamo && Kelt\n"));
    Einstellungen::SpracheSchreiben(QStringLiteral("CZH"));
    EXPECT_EQ(orvocli({"text", "702"}).out, QStringLiteral("Chyba\n"));
    EXPECT_EQ(orvocli({"text", "--id", "1799"}).out,
              QStringLiteral("Bitte wählen Sie die Sprache:\n"));
}

TEST_F(Cli, TextListsEveryOffsetAscending) {
    const Lauf lauf = orvocli({"--lang", "ENG", "text"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok);
    const QStringList zeilen = lauf.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 330);
    EXPECT_EQ(zeilen.first(), QStringLiteral("0\tOrvoKonfig"));
    EXPECT_EQ(zeilen.last(), QStringLiteral("994\thand-held series Pamo && Kelt"));
    int vorher = -1;
    for (const QString& zeile : zeilen) {
        const int offset = zeile.section(QLatin1Char('\t'), 0, 0).toInt();
        EXPECT_GT(offset, vorher);
        vorher = offset;
    }
}

TEST_F(Cli, UsageErrorsAndMissingTexts) {
    const struct {
        QStringList argumente;
        int code;
    } faelle[] = {
        {{}, cli::Exit::Usage},
        {{"bogus"}, cli::Exit::Usage},
        {{"--bogus", "text"}, cli::Exit::Usage},
        {{"--lang", "FRA", "text", "1"}, cli::Exit::Usage},
        {{"--port", "0", "ports"}, cli::Exit::Usage},
        {{"text", "abc"}, cli::Exit::Usage},
        {{"text", "--id"}, cli::Exit::Usage},
        {{"--sim-save", "version"}, cli::Exit::Usage},
        {{"version", "extra"}, cli::Exit::Usage},
        {{"text", "-1"}, cli::Exit::Usage},
        {{"text", "995"}, cli::Exit::Usage},
        {{"text", "1000"}, cli::Exit::Usage},
        {{"--lang", "DEU", "text", "1714"}, cli::Exit::Usage},
        {{"text", "5000"}, cli::Exit::Usage},
        {{"text", "10"}, cli::Exit::Failed},
        {{"text", "--id", "4"}, cli::Exit::Failed},
    };
    for (const auto& fall : faelle) {
        const Lauf lauf = orvocli(fall.argumente);
        EXPECT_EQ(lauf.code, fall.code) << fall.argumente.join(' ').toStdString();
        EXPECT_TRUE(lauf.out.isEmpty());
        EXPECT_FALSE(lauf.err.isEmpty());
    }
}

TEST_F(Cli, PortsWithTheirStoredNames) {
    Einstellungen::PortNameSchreiben(2, QStringLiteral("Lab bench"));
    const Lauf lauf = orvocli({"ports"});
    EXPECT_EQ(lauf.code, cli::Exit::Ok);
    EXPECT_EQ(lauf.out,
              QStringLiteral("COM1: Enter New Name\nCOM2: Lab bench\nCOM3: Enter New Name\n"));
    EXPECT_TRUE(
        orvocli({"--lang", "DEU", "ports"}).out.startsWith(QStringLiteral("COM1: Neuen Namen")))
        << "the default name is text 8 in the chosen language";
}

TEST_F(Cli, VersionNamesProgramLibraryAndBus) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("alt.json"));
    schreiben(datei, R"({"port": 1, "libraryVersion": "0x0180", "instruments": []})");
    const Lauf lauf = orvocli({"--sim", datei, "version"});
    EXPECT_EQ(lauf.code, cli::Exit::Ok);
    const QStringList zeilen = lauf.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("OrvoKonfig V")));
    EXPECT_EQ(zeilen[1], QStringLiteral("KORAL32e.DLL V1.80"));
    EXPECT_EQ(zeilen[2], QStringLiteral("bus: Simulator"));
}

TEST_F(Cli, NamedFilesThatCannotBeUsedFail) {
    QTemporaryDir dir;
    const QString kaputt = dir.filePath(QStringLiteral("kaputt.json"));
    schreiben(kaputt, "{ not json");
    const QStringList faelle[] = {
        {"--sim", kaputt, "ports"},
        {"--sim", dir.filePath(QStringLiteral("fehlt.json")), "ports"},
        {"--library", dir.filePath(QStringLiteral("libkoral32e.so")), "version"},
        {"--trace", dir.path(), "ports"},
    };
    for (const QStringList& argumente : faelle) {
        const Lauf lauf = orvocli(argumente);
        EXPECT_EQ(lauf.code, cli::Exit::Failed) << argumente.join(' ').toStdString();
        EXPECT_FALSE(lauf.err.isEmpty());
        EXPECT_TRUE(lauf.out.isEmpty()) << "nothing done on the wrong bus";
    }
    EXPECT_TRUE(services.messages->shown.empty()) << "messages go to stderr, not to message boxes";
}

TEST_F(Cli, TraceAndSimSaveWriteTheirFiles) {
    QTemporaryDir dir;
    const QString beschreibung = dir.filePath(QStringLiteral("bus.json"));
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    schreiben(
        beschreibung,
        R"({"port": 3, "instruments": [{"address": 1, "typeId": "32500001", "clock": true}]})");

    const Lauf lauf = orvocli({"--sim", beschreibung, "--sim-save", "--trace", trace, "ports"});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    EXPECT_EQ(lauf.out, QStringLiteral("COM3: Enter New Name\n"));

    QFile t(trace);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    EXPECT_EQ(t.readAll(), QByteArray("SearchForComPorts\t1\t3\n"));

    QFile f(beschreibung);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString fehler;
    const auto gespeichert = sim::BeschreibungLesen(f.readAll(), &fehler);
    ASSERT_TRUE(gespeichert) << fehler.toStdString();
    ASSERT_EQ(gespeichert->instruments.size(), 1u);
    EXPECT_TRUE(gespeichert->instruments[0].json.value(QStringLiteral("clock")).toBool());
    EXPECT_EQ(gespeichert->ports, std::vector<int>{3});
}
