// orvocli log and report on the demo bus: a change made by one command shows in the log with
// its values, filtered and as CSV; the report of an instrument and of a backup file.
#include <gtest/gtest.h>
#include <QFile>

#include "CliFixture.h"

using namespace orvo;

namespace {

class TraceCommands : public test::CliBusTest {
  protected:
    TraceCommands() {
        QFile demo(QStringLiteral(":/bus/demo.json"));
        EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
        json_ = demo.readAll();
    }
    test::Lauf lauf(const QStringList& befehl) { return orvocli(json_.constData(), befehl); }
    QByteArray json_;
};

TEST_F(TraceCommands, TheLogShowsEachChangeWithBeforeAndAfterFilteredAndAsCsv) {
    ASSERT_EQ(lauf({"poweroff", "1", "45"}).code, cli::Exit::Ok);
    ASSERT_EQ(lauf({"poweroff", "7", "20"}).code, cli::Exit::Ok);
    // A value the instrument kept: refused, told, exit 3, and logged so. (Each run starts
    // from the demo bus again.)
    EXPECT_EQ(lauf({"poweroff", "1", "999"}).code, cli::Exit::Refused);

    const test::Lauf alle = lauf({"log"});
    ASSERT_EQ(alle.code, cli::Exit::Ok) << alle.err.toStdString();
    const QStringList zeilen = alle.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[0].startsWith("Time\tUser\t"));
    EXPECT_TRUE(zeilen[1].contains("\t1\tcorrections\tpowerOff\t30\t45\tacknowledged\t"))
        << zeilen[1].toStdString();
    EXPECT_TRUE(zeilen[3].endsWith("\tpowerOff\t30\t999\trefused\t120")) << zeilen[3].toStdString();

    // The serial number as the bus overview shows it: the instrument at address 7.
    const test::Lauf eines = lauf({"log", "--serial", "00042"});
    EXPECT_EQ(eines.out.split('\n', Qt::SkipEmptyParts).size(), 2) << eines.out.toStdString();
    EXPECT_EQ(lauf({"log", "--since", "2999-01-01"}).out.split('\n', Qt::SkipEmptyParts).size(), 1);
    EXPECT_EQ(lauf({"log", "--since", "13.12.2026"}).code, cli::Exit::Usage);

    const QString csv = dir.filePath("changes.csv");
    ASSERT_EQ(lauf({"log", "--csv", csv}).code, cli::Exit::Ok);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 4);
    EXPECT_EQ(lauf({"log", "--csv", "/dev/full"}).code, cli::Exit::Failed);
}

TEST_F(TraceCommands, ReportsAnInstrumentAndABackupFileIntoAPdf) {
    const QString sicherung = dir.filePath("rt.json");
    ASSERT_EQ(lauf({"backup", "9", sicherung}).code, cli::Exit::Ok);
    for (const QString& quelle : {QStringLiteral("9"), sicherung}) {
        const QString pdf = dir.filePath("r.pdf");
        QFile::remove(pdf);
        const test::Lauf r = lauf({"report", quelle, pdf});
        ASSERT_EQ(r.code, cli::Exit::Ok) << r.err.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
    }
    EXPECT_EQ(lauf({"report", dir.filePath("missing.json"), dir.filePath("x.pdf")}).code,
              cli::Exit::Failed);
    EXPECT_EQ(lauf({"report", "9", "/dev/full"}).code, cli::Exit::Failed);
    EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
}

}  // namespace
