// orvocli watch as a script runs it: a line per reading and the same rows in the CSV file,
// a silent instrument ending it with exit 1 after the rows read before, and Ctrl+C ending
// it with a complete file.
#include <gtest/gtest.h>
#include <csignal>

#include "CliFixture.h"
#include "CsvLesen.h"
#include "cli/Cli.h"

namespace orvo {
namespace {

using test::Lauf;

QStringList zeilen(const QString& out) {
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The lines printed and the rows of the file hold the same times and numbers.
void gleicheZeilen(const QStringList& gedruckt, const std::vector<QStringList>& saetze) {
    ASSERT_EQ(saetze.size(), static_cast<std::size_t>(gedruckt.size()) + 1);
    QDateTime vorher;
    for (qsizetype i = 0; i < gedruckt.size(); ++i) {
        const QStringList felder = gedruckt[i].split(QLatin1Char('\t'));
        const QStringList& satz = saetze[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(felder.size(), satz.size()) << gedruckt[i].toStdString();
        EXPECT_EQ(felder[0], satz[0]);
        const QDateTime zeit = QDateTime::fromString(satz[0], Qt::ISODateWithMs);
        ASSERT_TRUE(zeit.isValid());
        if (i > 0) {
            EXPECT_LT(vorher, zeit);
        }
        vorher = zeit;
        for (qsizetype k = 1; k < satz.size(); ++k)
            EXPECT_EQ(felder[k].section(QLatin1Char(' '), 0, 0), satz[k]) << i;
    }
}

class Watch : public test::CliBusTest {
  protected:
    const QString csv = dir.filePath(QStringLiteral("watch.csv"));
};

TEST_F(Watch, CountReadingsOnTheDemoBusGiveAsManyLinesAndRows) {
    const Lauf lauf = test::orvocliAusfuehren({"--lang", "ENG", "--port", "2", "watch", "1",
                                               "--count", "5", "--interval", "2", "--csv", csv});
    ASSERT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    EXPECT_TRUE(lauf.err.isEmpty()) << lauf.err.toStdString();
    const QStringList gedruckt = zeilen(lauf.out);
    ASSERT_EQ(gedruckt.size(), 5);
    const auto saetze = test::CsvLesen(csv);
    ASSERT_TRUE(saetze);
    EXPECT_EQ(saetze->front().front(), QStringLiteral("Time"));
    gleicheZeilen(gedruckt, *saetze);
    const QDateTime erste = QDateTime::fromString((*saetze)[1][0], Qt::ISODateWithMs);
    const QDateTime letzte = QDateTime::fromString((*saetze)[5][0], Qt::ISODateWithMs);
    EXPECT_EQ(erste.msecsTo(letzte), 8000) << "every 2 s";
    EXPECT_FALSE(QFile::exists(csv + QStringLiteral(".part")));
}

// A thermometer of one channel that answers 12 more requests: its identification, then a
// reading each, until it falls silent.
const char* const Verstummt = R"({"port": 2, "ports": [2], "instruments": [
    {"address": 1, "typeId": "32500123", "stopAfter": 12,
     "channels": [{"value": 21.5, "decimals": 2, "drift": 0.4}]}]})";

TEST_F(Watch, ASilentInstrumentEndsItWithExit1AfterTheRowsBefore) {
    const Lauf lauf = orvocli(Verstummt, {"watch", "1", "--csv", csv});
    EXPECT_EQ(lauf.code, cli::Exit::Failed);
    EXPECT_EQ(lauf.err.count(QStringLiteral("orvocli:")), 1) << lauf.err.toStdString();
    const QStringList gedruckt = zeilen(lauf.out);
    const auto werte = gesendet({0});
    ASSERT_FALSE(werte.empty());
    EXPECT_EQ(werte.back().status, -23);
    // The first value request is the port's speed check, the last one went unanswered.
    EXPECT_EQ(gedruckt.size(), static_cast<qsizetype>(werte.size()) - 2);
    EXPECT_GE(gedruckt.size(), 1);
    const auto saetze = test::CsvLesen(csv);
    ASSERT_TRUE(saetze);
    gleicheZeilen(gedruckt, *saetze);
}

// Ctrl+C two and a half seconds in, while the watch waits for its next reading.
class Unterbrecher : public FakeClock {
  public:
    void sleepMs(int ms) override {
        FakeClock::sleepMs(ms);
        geschlafen += ms;
        if (geschlafen >= 2500 && !gedrueckt) {
            gedrueckt = true;
            std::raise(SIGINT);
        }
    }
    int geschlafen = 0;
    bool gedrueckt = false;
};

TEST_F(Watch, CtrlCEndsItWithACompleteFile) {
    std::unique_ptr<Clock> vorher = installClock(std::make_unique<Unterbrecher>());
    const Lauf lauf =
        test::orvocliAusfuehren({"--lang", "ENG", "--port", "2", "watch", "1", "--csv", csv});
    installClock(std::move(vorher));
    EXPECT_EQ(lauf.code, cli::Exit::Ok) << lauf.err.toStdString();
    EXPECT_TRUE(lauf.err.isEmpty());
    const QStringList gedruckt = zeilen(lauf.out);
    EXPECT_GE(gedruckt.size(), 2);
    EXPECT_LE(gedruckt.size(), 3);
    const auto saetze = test::CsvLesen(csv);
    ASSERT_TRUE(saetze);
    gleicheZeilen(gedruckt, *saetze);
    EXPECT_FALSE(QFile::exists(csv + QStringLiteral(".part")));
    // SIGINT is the default's again: the watch gave it back.
    void (*jetzt)(int) = std::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(jetzt, SIG_DFL);
}

}  // namespace
}  // namespace orvo
