// What the three device files share: the language's code page, fixed-point fields, the
// page a file belongs to, and a save that leaves the previous file whole when it fails.
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "base/FileFormat.h"
#include "base/Localisation.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"

namespace orvo {
namespace {

TEST(FileFormat, TextIsWrittenInTheCodePageOfTheLanguage) {
    const struct {
        int sprache;
        const char* text;  // UTF-8
        QByteArray bytes;
    } faelle[] = {
        {texts::GermanBase, "Fichte Müller-Straße 5 €",
         "Fichte M\xfcller-Stra\xdf"
         "e 5 \x80"},
        {texts::EnglishBase, "Œuvre – “x”", "\x8cuvre \x96 \x93x\x94"},
        {texts::CzechBase, "Smrk Čížek Řež ů Ł",
         "Smrk \xc8\xed\x9e"
         "ek \xd8"
         "e\x9e \xf9 \xa3"},
        // A letter the code page lacks cannot be kept.
        {texts::GermanBase, "Čížek",
         "?\xed\x9e"
         "ek"},
        {texts::CzechBase, "Œ", "?"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const QScopedValueRollback sprache(SprachBasis, f.sprache);
        const QString text = QString::fromUtf8(f.text);
        EXPECT_EQ(AchtBitKodieren(text), f.bytes);
        if (!f.bytes.contains('?')) {
            EXPECT_EQ(AchtBitDekodieren(f.bytes), text);
        }
    }
    // Every byte reads as a character that is written as the same byte again.
    for (int sprache : {texts::GermanBase, texts::CzechBase}) {
        const QScopedValueRollback s(SprachBasis, sprache);
        QByteArray alle;
        for (int b = 1; b < 256; ++b) alle += static_cast<char>(b);
        EXPECT_EQ(AchtBitKodieren(AchtBitDekodieren(alle)), alle) << sprache;
    }
}

TEST(FileFormat, FixedPointFieldsCountThePlacesTheyHave) {
    const struct {
        const char* feld;
        std::optional<double> wert;
    } faelle[] = {
        {"18.52008", 18.52008},
        {"100.1", 100.1},
        {"-200.000", -200},
        {"-0.500", -0.5},
        {"5.", 5},
        {".25", 0.25},
        {"-.5", -0.5},
        {"0.000", 0},
        {"100", std::nullopt},
        {"1,5", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"+1.0", std::nullopt},
        {"", std::nullopt},
        {"1.0e5", std::nullopt},
        // What a field with five places cannot write back.
        {"9999999999.99999", 9999999999.99999},
        {"10000000000.00000", std::nullopt},
        {"-100000000000000000000000.00000", std::nullopt},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.feld);
        const auto wert = FestkommaWert(QString::fromLatin1(f.feld), 5);
        ASSERT_EQ(wert.has_value(), f.wert.has_value());
        if (wert) {
            EXPECT_DOUBLE_EQ(*wert, *f.wert);
        }
    }
    // Digits beyond what a double holds neither overflow nor make the value wrong.
    const auto lang = FestkommaWert(QStringLiteral("1.") + QString(400, QLatin1Char('5')), 5);
    ASSERT_TRUE(lang);
    EXPECT_DOUBLE_EQ(*lang, 1.5555555555555556);
    EXPECT_FALSE(FestkommaWert(QString(400, QLatin1Char('9')) + QStringLiteral(".0"), 5));
}

TEST(FileFormat, TheHeaderTellsThePageOfAFile) {
    const struct {
        const char* text;
        int seite;
    } faelle[] = {
        {"OrvoKonfig\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n 50 \r\n", 1},
        {"x\r\nKeltA Linearisierungstabelle\r\n", 1},
        {"x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n", 2},
        {"x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1.0.0\r\n", 7},
        {"x\r\nKeltB Konfigurationsdatei\r\nPrConfiguration V1\r\n", 7},
        {"x\r\nVqKonfi\r\n 0 1 9 30\r\n", 0},
        {"x\r\nOrvoRt Linearisierungstabelle V2\r\n", 0},
        {"", 0},
    };
    for (const auto& f : faelle) EXPECT_EQ(DateiInhaltsSeite(f.text), f.seite) << f.text;
}

TEST(FileFormat, AFileOfAnotherKindIsToldByBothKinds) {
    const QScopedValueRollback sprache(SprachBasis, texts::EnglishBase);
    EXPECT_EQ(DateiUnverstandenMeldung(0, 2), Text(724));
    EXPECT_EQ(DateiUnverstandenMeldung(1, 2),
              QStringLiteral("The file holds a resistance-thermometer curve; this page takes only "
                             "a moisture curve. Nothing was loaded."));
    EXPECT_TRUE(
        DateiUnverstandenMeldung(7, 1).contains(QStringLiteral("a pressure configuration")));
}

class FileFormatFiles : public ::testing::Test {
  protected:
    QTemporaryDir ordner;
    QString pfad(const char* name) const { return ordner.filePath(QLatin1String(name)); }
    static QByteArray inhalt(const QString& pfad) {
        QFile datei(pfad);
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("(missing)");
    }
};

TEST_F(FileFormatFiles, AFailedSaveLeavesThePreviousFileAsItWas) {
    const QString alt = pfad("kurve.lin");
    const QByteArray vorher = "the previous file\r\n";
    ASSERT_EQ(DateiSchreiben(alt, vorher), 0);
    ASSERT_EQ(inhalt(alt), vorher);
    {
        // The disk fills up after 64 bytes of the new file.
        test::FileSizeLimit grenze(64);
        EXPECT_EQ(DateiSchreiben(alt, QByteArray(4096, 'x')), Fehlernummer::Dateizugriff);
    }
    EXPECT_EQ(inhalt(alt), vorher);
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList{QStringLiteral("kurve.lin")})
        << "no half-written file stays behind";

    // A folder that cannot exist: its parent is a file (refused for root, too).
    const QString unmoeglich = alt + QStringLiteral("/neu.lin");
    EXPECT_EQ(DateiSchreiben(unmoeglich, vorher), Fehlernummer::Dateizugriff);
    EXPECT_EQ(inhalt(alt), vorher);

    // A full device is written directly (no copy is put in its place) and fails.
    const QFileInfo voll(QStringLiteral("/dev/full"));
    if (!voll.exists() || voll.isFile()) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(DateiSchreiben(voll.filePath(), vorher), Fehlernummer::Dateizugriff);
    EXPECT_FALSE(QFileInfo(voll.filePath()).isFile()) << "the device stays a device";
}

TEST_F(FileFormatFiles, AFileThatCannotBeReadTellsWhy) {
    int fehler = 0;
    EXPECT_FALSE(GeraeteDateiLesen(pfad("does-not-exist.kdm"), fehler));
    EXPECT_EQ(fehler, Fehlernummer::DateiNichtGefunden);
    fehler = 0;
    EXPECT_FALSE(GeraeteDateiLesen(ordner.path(), fehler)) << "a folder is no file";
    EXPECT_EQ(fehler, Fehlernummer::Dateizugriff);
    // Larger than any file of ours: read as nothing, which no reader accepts.
    const QString gross = pfad("gross.lin");
    ASSERT_EQ(DateiSchreiben(gross, QByteArray(GeraeteDateiGroesseMax + 1, ' ')), 0);
    EXPECT_EQ(GeraeteDateiLesen(gross, fehler), QByteArray());
}

}  // namespace
}  // namespace orvo
