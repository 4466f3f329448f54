// The CSV recording read back as a spreadsheet would: RFC 4180 fields, times in ISO 8601
// with their offset strictly rising, numbers with a full stop, empty cells for no value;
// the file in place only when the recording ends, and a failing disk ending it with the
// complete rows before.
#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

#include "CsvLesen.h"
#include "FileSizeLimit.h"
#include "base/Localisation.h"
#include "trend/CsvRecording.h"

namespace orvo {
namespace {

// The second name holds a comma and quotes, so its header field must be quoted.
const std::vector<TrendKanal> Kanaele{{"Temperature", "°C", 2, -50, 250},
                                      {"Wood, \"spruce\"", "%", 1, 0, 100}};

// Plain text stays bare, even with non-ASCII characters. A comma, a quote or CR LF forces quotes,
// and inner quotes are doubled. An empty string stays empty.
TEST(CsvRecording, FieldsAreQuotedAsRfc4180Says) {
    const std::pair<QString, QString> faelle[] = {
        {"Temperature [°C]", "Temperature [°C]"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"", ""},
    };
    for (const auto& [text, feld] : faelle) EXPECT_EQ(CsvFeld(text), feld) << text.toStdString();
}

// UTC is written as +00:00, and -19800 s as -05:30.
TEST(CsvRecording, TimesCarryMillisecondsAndTheirOffset) {
    const QDate tag(2026, 1, 15);
    const QTime zeit(10, 0, 0, 800);
    const std::pair<QDateTime, QString> faelle[] = {
        {QDateTime(tag, zeit, Qt::OffsetFromUTC, 3600), "2026-01-15T10:00:00.800+01:00"},
        {QDateTime(tag, zeit, Qt::UTC), "2026-01-15T10:00:00.800+00:00"},
        {QDateTime(tag, zeit, Qt::OffsetFromUTC, -(5 * 3600 + 30 * 60)),
         "2026-01-15T10:00:00.800-05:30"},
    };
    for (const auto& [z, text] : faelle) {
        EXPECT_EQ(CsvZeit(z), text);
        // Parsing the text must give back the same instant.
        EXPECT_EQ(QDateTime::fromString(text, Qt::ISODateWithMs), z) << text.toStdString();
    }
}

class CsvRecordingFile : public ::testing::Test {
  protected:
    // English so that the header's first field reads "Time".
    CsvRecordingFile() { SpracheAnwenden(texts::EnglishBase); }

    // Rows every 800 ms from 10:00 at UTC+1, a value missing now and then.
    static std::vector<TrendZeile> zeilen(int anzahl) {
        const QDateTime anfang(QDate(2026, 1, 15), QTime(10, 0), Qt::OffsetFromUTC, 3600);
        std::vector<TrendZeile> z;
        // Row 3 is at 10:00:02.400 with no first value (i % 5 == 3). Row 4 has -0.5 and 16.3.
        for (int i = 0; i < anzahl; ++i)
            z.push_back({anfang.addMSecs(800LL * i),
                         {i % 5 == 3 ? std::nullopt : std::optional(-1.5 + 0.25 * i), 12.3 + i},
                         {2, 1}});
        return z;
    }

    QTemporaryDir ordner;
    // Declared after ordner, so the folder exists when the path is built.
    const QString pfad = ordner.filePath(QStringLiteral("run.csv"));
};

TEST_F(CsvRecordingFile, ReadsBackWithRisingTimesAndTheValuesWritten) {
    QString fehler;
    auto a = CsvAufzeichnung::beginnen(pfad, Kanaele, fehler);
    ASSERT_TRUE(a) << fehler.toStdString();
    const auto geschrieben = zeilen(40);
    for (const TrendZeile& z : geschrieben) ASSERT_TRUE(a->zeile(z));
    // Rows go elsewhere until beenden, and no .part file may be left after it.
    EXPECT_FALSE(QFile::exists(pfad)) << "in place only when it ends";
    EXPECT_TRUE(a->beenden());
    EXPECT_FALSE(QFile::exists(pfad + QStringLiteral(".part")));

    const auto saetze = test::CsvLesen(pfad);
    ASSERT_TRUE(saetze);
    // The header plus 40 rows.
    ASSERT_EQ(saetze->size(), 41u);
    EXPECT_EQ(saetze->front(), QStringList({"Time", "Temperature [°C]", "Wood, \"spruce\" [%]"}));
    QDateTime vorher;
    for (std::size_t i = 0; i < geschrieben.size(); ++i) {
        const QStringList& s = (*saetze)[i + 1];
        ASSERT_EQ(s.size(), 3);
        const QDateTime zeit = QDateTime::fromString(s[0], Qt::ISODateWithMs);
        ASSERT_TRUE(zeit.isValid()) << s[0].toStdString();
        // Times keep the rows' own +01:00 offset.
        EXPECT_TRUE(s[0].endsWith(QStringLiteral("+01:00"))) << s[0].toStdString();
        EXPECT_EQ(zeit, geschrieben[i].zeit);
        if (i > 0) {
            EXPECT_LT(vorher, zeit);
        }
        vorher = zeit;
        for (int k = 0; k < 2; ++k) {
            const auto& wert = geschrieben[i].werte[static_cast<std::size_t>(k)];
            if (!wert) {
                EXPECT_TRUE(s[k + 1].isEmpty());
                continue;
            }
            bool zahl = false;
            EXPECT_DOUBLE_EQ(s[k + 1].toDouble(&zahl), std::round(*wert * 100) / 100) << i;
            EXPECT_TRUE(zahl) << s[k + 1].toStdString();
        }
    }
}

TEST_F(CsvRecordingFile, AnEarlierFileStaysUntilTheRecordingEnds) {
    QFile alt(pfad);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("earlier\r\n");
    alt.close();
    QString fehler;
    auto a = CsvAufzeichnung::beginnen(pfad, Kanaele, fehler);
    ASSERT_TRUE(a);
    a->zeile(zeilen(1).front());
    // While recording, the earlier one-record file is still in place.
    EXPECT_EQ(test::CsvLesen(pfad)->size(), 1u);
    // Destroying the recording replaces the file with the header and one row.
    a.reset();  // a window closed while it records ends it too
    EXPECT_EQ(test::CsvLesen(pfad)->size(), 2u);

    // A folder that does not exist makes beginnen fail with a message.
    EXPECT_FALSE(CsvAufzeichnung::beginnen(ordner.filePath("missing/run.csv"), Kanaele, fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST_F(CsvRecordingFile, AFullDiskEndsItWithTheCompleteRowsBefore) {
    QString fehler;
    auto a = CsvAufzeichnung::beginnen(pfad, Kanaele, fehler);
    ASSERT_TRUE(a);
    const auto z = zeilen(200);
    std::size_t geschrieben = 0;
    {
        // The limit holds only in this scope, so the reads below are not limited.
        const test::FileSizeLimit voll(2000);
        while (geschrieben < z.size() && a->zeile(z[geschrieben])) ++geschrieben;
    }
    // 2000 bytes must stop the writes before all 200 rows.
    ASSERT_LT(geschrieben, z.size());
    EXPECT_FALSE(a->laeuft());
    EXPECT_FALSE(a->fehler().isEmpty());
    EXPECT_FALSE(a->zeile(z.back())) << "nothing after the end";
    const auto saetze = test::CsvLesen(pfad);
    // CsvLesen rejects a last record without CR LF, so a row cut short fails here.
    ASSERT_TRUE(saetze) << "no row cut short";
    // The header plus each row that zeile accepted.
    EXPECT_EQ(saetze->size(), geschrieben + 1);
    EXPECT_EQ(a->zeilen(), static_cast<int>(geschrieben));
}

}  // namespace
}  // namespace orvo
