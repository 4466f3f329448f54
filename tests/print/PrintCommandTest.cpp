// orvocli ph print on a simulated pH instrument: the PDF, and the dialog's refusals.
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "CliRun.h"
#include "FileSizeLimit.h"
#include "GuiFixture.h"
#include "base/Localisation.h"

namespace orvo {
namespace {

// Two calibrations: 2 and 3 March 2026 at noon.
const char* PhBus(const char* extra = "") {
    // The returned pointer points into this static string, so it stays valid only until the next
    // call rewrites it. Each test uses it before calling again.
    static std::string json;
    // extra is spliced into the instrument object just before "ph", so it must end with a comma.
    json = std::string(R"({"instruments": [{"address": 1, "typeId": "33700021", "channels": [{}],)") +
           extra + R"("ph": {"interval": 30, "history": [
      {"date": 46083.5, "asymmetry": 2.5, "acid": -59.16, "alkaline": -58.5, "rating": 98},
      {"date": 46084.5, "asymmetry": -3.1, "acid": -58.2, "alkaline": -57.9, "rating": 93}]}}]})";
    return json.c_str();
}

class PrintCommand : public ::testing::Test {
  protected:
    // bus.json is rewritten on every call. After it the command is always "ph print 1" into the
    // same history.pdf, followed by the test's own options.
    test::Lauf orvocli(const char* json, const QStringList& befehl) {
        QFile f(ordner.filePath(QStringLiteral("bus.json")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
        f.close();
        return test::orvocliAusfuehren(QStringList{"--lang", "ENG", "--sim", f.fileName(), "ph",
                                                   "print", "1", pdf} +
                                       befehl);
    }
    test::GuiServices dienste;
    QTemporaryDir ordner;
    // pdf uses ordner, so it must stay declared after it.
    const QString pdf = ordner.filePath(QStringLiteral("history.pdf"));
};

TEST_F(PrintCommand, PrintsTheHistoryIntoAPdf) {
    const auto lauf = orvocli(PhBus(), {"--from", "2026-03-02T12:00", "--landscape"});
    EXPECT_EQ(lauf.code, 0) << lauf.err.toStdString();
    EXPECT_TRUE(lauf.err.isEmpty()) << lauf.err.toStdString();
    QFile datei(pdf);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    // A PDF file begins with the "%PDF" signature.
    EXPECT_TRUE(datei.read(5).startsWith("%PDF"));
}

TEST_F(PrintCommand, WhatTheDialogRefusesEndsWithItsMessageAndNoFile) {
    // Every refusal ends with exit 2 and no file. The 140,140 margins pass the dialog's check but
    // leave no row for a record. --from takes only ISO 8601 dates.
    const std::pair<QStringList, QString> faelle[] = {
        {{"--margins", "5,5,95,111"}, Text(712)},
        {{"--margins", "5,-1,15,5"}, Text(711)},
        {{"--from", "1989-12-31"}, QStringLiteral("31.12.1989: ") + Text(717)},
        {{"--from", "2026-03-03", "--to", "2026-03-02"}, Text(713)},
        {{"--from", "2026-03-02T13:00", "--to", "2026-03-03T11:00"}, Text(726)},  // no record
        {{"--margins", "140,140,15,5"}, Text(726)},  // no room for a record row
        {{"--from", "31.01.2026"}, QStringLiteral("--from: expected an ISO date")},  // ISO 8601
    };
    for (const auto& [argumente, meldung] : faelle) {
        const auto lauf = orvocli(PhBus(), argumente);
        EXPECT_EQ(lauf.code, 2) << argumente.join(' ').toStdString();
        // The check is contains, not equality, because stderr may hold more than the message.
        EXPECT_TRUE(lauf.err.contains(meldung)) << lauf.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << argumente.join(' ').toStdString();
    }
}

TEST_F(PrintCommand, AFileThatCannotBeWrittenWholeIsToldAndKeepsThePreviousOne) {
    // A full default print provides the earlier file that the failed run must keep.
    ASSERT_EQ(orvocli(PhBus(), {}).code, 0);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray vorher = f.readAll();
    f.close();
    {
        // The disk fills up after 1 KB of the new file.
        test::FileSizeLimit grenze(1024);
        // Run with the size limit active: the new PDF cannot be written in full.
        const auto lauf = orvocli(PhBus(), {"--landscape"});
        EXPECT_EQ(lauf.code, 1);
        EXPECT_EQ(lauf.err.count(Text(726)), 1) << lauf.err.toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The earlier PDF is still there, byte for byte.
    EXPECT_EQ(f.readAll(), vorher);

    // A full device is written directly, and stays the device it was.
    const QFileInfo voll(QStringLiteral("/dev/full"));
    // This part needs a character device at /dev/full. If it is absent or a plain file, the test
    // skips here, after the first part has already run.
    if (!voll.exists() || voll.isFile()) GTEST_SKIP() << "no /dev/full";
    // This run reuses the bus.json written by the earlier helper call, without the helper's
    // default PDF target.
    const auto lauf =
        test::orvocliAusfuehren({"--lang", "ENG", "--sim", ordner.filePath("bus.json"), "ph",
                                 "print", "1", voll.filePath()});
    EXPECT_EQ(lauf.code, 1);
    EXPECT_EQ(lauf.err.count(Text(726)), 1) << lauf.err.toStdString();
    // The failed print did not replace the device with a regular file.
    EXPECT_FALSE(QFileInfo(voll.filePath()).isFile());
}

TEST_F(PrintCommand, ABusFailureIsToldOnceAndWritesNoFile) {
    // The extra status entry makes the simulated bus fail. The test expects exit 1, a message
    // containing "Fehler" exactly once, and no PDF.
    const auto lauf = orvocli(PhBus(R"("status": {"248": -23},)"), {});
    EXPECT_EQ(lauf.code, 1);
    EXPECT_EQ(lauf.err.count(QStringLiteral("Fehler")), 1) << lauf.err.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
}  // namespace orvo
