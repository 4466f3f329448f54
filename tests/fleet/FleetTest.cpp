// The fleet core without a bus: a run's results, worst result and cancel between
// instruments; the names of backup files made of what an instrument says of itself; and
// which file of a folder is an instrument's newest backup.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestSupport.h"
#include "fleet/Fleet.h"
#include "fleet/Overview.h"

using namespace orvo;

namespace {

using Art = FlottenErgebnis::Art;

// Three instruments get the results Erledigt, Gescheitert and Verweigert. Gesamt is Erledigt
// before any step and Gescheitert after all three, so Gescheitert ranks worse than Verweigert.
TEST(FleetRun, EveryInstrumentGetsItsResultAndTheWorstDecides) {
    std::vector<int> bearbeitet;
    const Art arten[] = {Art::Erledigt, Art::Gescheitert, Art::Verweigert};
    FlottenLauf lauf({{1, 0, {}}, {2, 0, {}}, {3, 0, {}}}, [&](const FlottenGeraet& g) {
        bearbeitet.push_back(g.adresse);
        // The result is picked by address, so address 1 takes arten[0].
        return FlottenErgebnis{arten[g.adresse - 1], {}, {}};
    });
    EXPECT_EQ(lauf.Gesamt(), Art::Erledigt);
    while (lauf.weiter()) lauf.Schritt();
    EXPECT_EQ(bearbeitet, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(lauf.Gesamt(), Art::Gescheitert);
}

TEST(FleetRun, ACancelLetsTheInstrumentInWorkFinishAndBeginsNoOther) {
    std::vector<int> bearbeitet;
    // The lambda is built before lauf exists, so it reaches the run through this pointer. The
    // pointer must be set before the first Schritt.
    FlottenLauf* selbst = nullptr;
    FlottenLauf lauf({{1, 0, {}}, {2, 0, {}}, {3, 0, {}}}, [&](const FlottenGeraet& g) {
        bearbeitet.push_back(g.adresse);
        // Cancelling from inside instrument 2's work still keeps 2's result. Instrument 3 is never
        // started, which leaves two results and abgebrochen set.
        if (g.adresse == 2) selbst->Abbrechen();
        return FlottenErgebnis{Art::Erledigt, {}, {}};
    });
    selbst = &lauf;
    while (lauf.weiter()) lauf.Schritt();
    EXPECT_EQ(bearbeitet, (std::vector<int>{1, 2}));
    EXPECT_EQ(lauf.ergebnisse().size(), 2u);
    EXPECT_TRUE(lauf.abgebrochen());
}

struct NamensFall {
    const char* typ;
    const char* erwartet;
};

class BackupName : public ::testing::TestWithParam<NamensFall> {};

// A type name comes from the instrument or the library: nothing of it may name a folder.
TEST_P(BackupName, TheTypeNeverLeavesTheFolder) {
    // A fixed date keeps the expected names fixed. The serial part 00123 of every name comes from
    // the type id 0x32500123.
    const QDate tag(2026, 12, 13);
    const QString name =
        SicherungsDateiname({1, 0x32500123u, QString::fromUtf8(GetParam().typ)}, tag);
    EXPECT_EQ(name, QString::fromUtf8(GetParam().erwartet));
    QTemporaryDir ordner;
    // The name joined to a real folder must stay directly in that folder, and it must not start
    // with a dot as a hidden file would.
    const QFileInfo datei(QDir(ordner.path()).filePath(name));
    EXPECT_EQ(datei.absolutePath(), QFileInfo(ordner.path()).absoluteFilePath());
    EXPECT_FALSE(name.startsWith(QLatin1Char('.')));
}

INSTANTIATE_TEST_SUITE_P(
    Types, BackupName,
    ::testing::Values(NamensFall{"Orvo RT 325", "Orvo-RT-325_00123_2026-12-13.json"},
                      NamensFall{"../../etc/passwd", "etc-passwd_00123_2026-12-13.json"},
                      NamensFall{"..", "instrument_00123_2026-12-13.json"},
                      NamensFall{"C:\\Temp\\x", "C-Temp-x_00123_2026-12-13.json"},
                      NamensFall{"", "instrument_00123_2026-12-13.json"},
                      NamensFall{"Měřák 5", "M-k-5_00123_2026-12-13.json"},
                      NamensFall{"a/b\nc", "a-b-c_00123_2026-12-13.json"}));

class NewestBackup : public ::testing::Test {
  protected:
    // A backup of the instrument with this type id, or any text, as `name`.
    void ablegen(const char* name, std::uint32_t typId, const char* text = nullptr) {
        // Writes the given text as it stands, or a minimal backup whose typeId is the id as 8
        // uppercase hex digits, for example 0x32500123 as "32500123".
        QFile f(ordner.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (text) {
            f.write(text);
            return;
        }
        f.write(QStringLiteral(R"({"format": 1, "identity": {"typeId": "%1"}})")
                    .arg(QStringLiteral("%1").arg(typId, 8, 16, QLatin1Char('0')).toUpper())
                    .toUtf8());
    }
    // Returns only the file name of the newest backup, or an empty string when none is found, with
    // fehler filled by Neueste.
    QString neueste(std::uint32_t typId, QString* fehler) const {
        const SicherungsOrdner sicherungen(ordner.path());
        const auto gefunden =
            sicherungen.Neueste({1, typId, QStringLiteral("Orvo RT 325")}, fehler);
        return gefunden ? QFileInfo(gefunden->datei).fileName() : QString();
    }
    test::ServiceFixture services;
    QTemporaryDir ordner;
};

TEST_F(NewestBackup, IsTheLatestDateOfTheSerialNumberInTheSameFamily) {
    ablegen("Orvo-RT-325_00123_2026-03-01.json", 0x32500123u);
    ablegen("Orvo-RT-325_00123_2026-11-30.json", 0x32500123u);
    ablegen("Orvo-RT-325_00123_2026-10-01.json", 0x32500123u);
    // The same serial number in another family, newer: another instrument.
    ablegen("Orvo-RT-425_00123_2026-12-01.json", 0x42500123u);
    ablegen("Orvo-RT-325_00456_2026-12-12.json", 0x32500456u);
    ablegen("notes.json", 0x32500123u);
    QString fehler;
    EXPECT_EQ(neueste(0x32500123u, &fehler), "Orvo-RT-325_00123_2026-11-30.json");
    EXPECT_EQ(neueste(0x42500123u, &fehler), "Orvo-RT-425_00123_2026-12-01.json");
    // No file matches serial 00999, so the result is empty and the error text names that serial.
    EXPECT_EQ(neueste(0x32500999u, &fehler), QString());
    EXPECT_TRUE(fehler.contains("00999")) << fehler.toStdString();
}

TEST_F(NewestBackup, AnUnreadableNewestFileIsToldNotPassedOver) {
    ablegen("Orvo-RT-325_00123_2026-03-01.json", 0x32500123u);
    // The newest file by date is unreadable. The older readable file is not offered in its place,
    // and the error names the newest file's date.
    ablegen("Orvo-RT-325_00123_2026-04-01.json", 0, "{ broken");
    QString fehler;
    EXPECT_EQ(neueste(0x32500123u, &fehler), QString());
    EXPECT_TRUE(fehler.contains("2026-04-01")) << fehler.toStdString();
}

TEST(OverviewCsv, QuotesWhatASpreadsheetWouldSplitAndKeepsFormulasText) {
    // The output is UTF-8 with a byte order mark, semicolons and CRLF. A field with a semicolon or
    // quote is quoted with its quotes doubled. A leading '=' gets an apostrophe in front, but
    // "-30" is left as it is.
    const QByteArray csv = CsvText({"Address", "Type"}, {{"1", "RT; \"x\""}, {"-30", "=cmd()"}});
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "Address;Type\r\n"
                              "1;\"RT; \"\"x\"\"\"\r\n"
                              "-30;'=cmd()\r\n"));
}

}  // namespace
