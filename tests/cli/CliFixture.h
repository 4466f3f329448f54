#pragma once
// orvocli run in-process on a simulated bus described by the test: what it printed, the
// requests it traced, and the simulator's state it saved.
#include <gtest/gtest.h>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <vector>

#include "CliRun.h"
#include "TestSupport.h"
#include "bus/sim/BusDescription.h"

namespace orvo::test {

// One request as the trace file lists it.
struct Gesendet {
    int address;
    int function;
    double wertIn;
    qint64 zahlIn;
    int status;
    bool operator==(const Gesendet&) const = default;
};

inline void PrintTo(const Gesendet& g, std::ostream* os) {
    *os << '(' << g.address << ", " << g.function << ", " << g.wertIn << ", " << g.zahlIn << ") -> "
        << g.status;
}

class CliBusTest : public ::testing::Test {
  protected:
    CliBusTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~CliBusTest() override { QLocale::setDefault(alteLocale_); }

    // Runs orvocli in English on the bus `json`, tracing its requests and saving the
    // simulator's state afterwards.
    Lauf orvocli(const char* json, const QStringList& befehl) {
        QFile f(beschreibung);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
        f.close();
        QFile::remove(trace);
        return test::orvocliAusfuehren(
            QStringList{"--lang", "ENG", "--sim", beschreibung, "--sim-save", "--trace", trace} +
            befehl);
    }

    // The traced requests of the given functions, in order.
    std::vector<Gesendet> gesendet(std::initializer_list<int> funktionen) const {
        std::vector<Gesendet> liste;
        QFile f(trace);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& zeile : f.readAll().split('\n')) {
            const QList<QByteArray> teile = zeile.split('\t');
            if (teile.size() != 8 || teile[0] != "KLTransmit") continue;
            const Gesendet g{teile[1].toInt(), teile[2].toInt(), teile[3].toDouble(),
                             teile[4].toLongLong(), teile[5].toInt()};
            for (int funktion : funktionen)
                if (g.function == funktion) liste.push_back(g);
        }
        return liste;
    }

    // The simulator's state as saved at the end of the run.
    std::optional<sim::BusBeschreibung> gespeichert() const {
        QFile f(beschreibung);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QString fehler;
        auto b = sim::BeschreibungLesen(f.readAll(), &fehler);
        EXPECT_TRUE(b) << fehler.toStdString();
        return b;
    }

  private:
    QLocale alteLocale_;

  protected:
    test::ServiceFixture services;
    QTemporaryDir dir;
    const QString beschreibung = dir.filePath(QStringLiteral("bus.json"));
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
};

}  // namespace orvo::test
