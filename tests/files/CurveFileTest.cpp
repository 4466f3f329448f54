// The curve file of the resistance-thermometer page: written and read back, and the
// content the reader refuses.
#include <gtest/gtest.h>
#include <QLocale>

#include "TestSupport.h"
#include "files/CurveFile.h"

using namespace orvo;

namespace {

// The fixture makes German the default locale for each test and restores the old default
// afterwards. alt_ is constructed before the constructor body runs, so it holds the locale that
// was the default before the switch.
class CurveFile : public ::testing::Test {
  protected:
    CurveFile() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CurveFile() override { QLocale::setDefault(alt_); }
    QLocale alt_;
};

// Each case rounds to k places with a full stop and pads with zeros. 99.999996 at 5 places carries
// into the integer part and becomes 100.00000.
TEST_F(CurveFile, FixedPointTexts) {
    const struct {
        double wert;
        int k;
        const char* text;
    } faelle[] = {{18.52008, 5, "18.52008"}, {100.1, 5, "100.10000"}, {-0.5, 5, "-0.50000"},
                  {-200, 3, "-200.000"},     {-1, 3, "-1.000"},       {99.999996, 5, "100.00000"}};
    for (const auto& f : faelle) EXPECT_EQ(FestkommaText(f.wert, f.k), f.text);
}

TEST_F(CurveFile, WrittenInZonesWithFullStopsAndReadBack) {
    // The Pt100 table gives 50 rows. So the content is laid out as name, date, time, title, the
    // count " 50 " at index 4, rows at indexes 5 to 54, then the reference section at 55.
    RtKurvenDatei d{Pt100Tabelle(),
                    {{"25,10000", "109,73500", "25,000"}, {{}, "100,00000", "0,000"}}};
    d.punkte[1].temperatur = QStringLiteral("-0,500");
    const auto inhalt = RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"),
                                               QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    ASSERT_TRUE(inhalt);
    const QList<QByteArray> zeilen = inhalt->split('\n');
    // Splitting on '\n' leaves the '\r' of every CRLF line end on each line.
    EXPECT_EQ(zeilen[0], "OrvoKonfig\r");
    EXPECT_EQ(zeilen[3], "OrvoRt Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[4], " 50 \r");
    // Fields sit in 14-character columns and the last field is not padded. "1" takes 1 plus 13
    // spaces, and "109.73500" takes 9 plus 5.
    EXPECT_EQ(zeilen[5], "1             18.52008      -200.000\r");
    EXPECT_EQ(zeilen[6], "2             22.82548      -0.500\r");
    EXPECT_EQ(zeilen[55], "Abgleichpunkte\r");
    EXPECT_EQ(zeilen[56], " 2 \r");
    EXPECT_EQ(zeilen[57], "25.10000      109.73500     25.000\r");
    // A reference whose first field is empty is written with two fields only.
    EXPECT_EQ(zeilen[58], "0.000         100.00000\r");

    // Reading back turns the full stops into the commas of the values handed in, so points and
    // references compare equal to the originals.
    const RtDateiInhalt r = RtKurvenDateiLesen(*inhalt);
    EXPECT_FALSE(r.formatFehler);
    EXPECT_TRUE(r.hatReferenzen);
    EXPECT_EQ(r.datei.punkte, d.punkte);
    EXPECT_EQ(r.datei.referenzen, d.referenzen);
}

TEST_F(CurveFile, ACellWithoutNumberIsNotWritten) {
    RtKurvenDatei d{Pt100Tabelle(), {}};
    // Point 7 gets a text that is not a number, so writing fails. The reported line is one-based,
    // which gives 8.
    d.punkte[7].widerstand = QStringLiteral("---");
    int zeile = 0;
    EXPECT_FALSE(RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"), QDateTime(), &zeile));
    EXPECT_EQ(zeile, 8);
}

TEST_F(CurveFile, OlderHeadersAndTwoFieldReferencesAreRead) {
    // This content has an older header and title, and its reference has only two fields. The short
    // numbers come back at their column's places: 100.1 as 100,10000 and 0.0 as 0,000.
    const RtDateiInhalt r = RtKurvenDateiLesen(
        "KeltKonfig\r\n1. März\r\n09:30\r\nKeltA Linearisierungstabelle\r\n 2 \r\n"
        "1             18.52008      -200.000\r\n2             100.1         0.0\r\n"
        "Abgleichpunkte\r\n 1 \r\n25.000        109.73500\r\n");
    EXPECT_FALSE(r.formatFehler);
    ASSERT_EQ(r.datei.punkte.size(), 2u);
    EXPECT_EQ(r.datei.punkte[1], (RtZeile{"100,10000", "0,000"})) << "the places written count";
    ASSERT_EQ(r.datei.referenzen.size(), 1u);
    EXPECT_EQ(r.datei.referenzen[0], (RtReferenz{{}, "109,73500", "25,000"}));
}

TEST_F(CurveFile, MalformedContentIsAFormatError) {
    const char* kopf = "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n";
    // The cases are: no header; counts of 51, 0, negative or beyond int; fewer rows than counted;
    // a value without places; a row missing its temperature; and a reference without places.
    for (const QByteArray& rest :
         {QByteArray("nothing here\r\n"), QByteArray(kopf) + " 51 \r\n",
          QByteArray(kopf) + " 0 \r\n", QByteArray(kopf) + " 2 \r\n1 18.52008 -200.000\r\n",
          QByteArray(kopf) + " 1 \r\n1 18 -200.000\r\n", QByteArray(kopf) + " 1 \r\n1 18.52008\r\n",
          QByteArray(kopf) + " 99999999999 \r\n", QByteArray(kopf) + " -3 \r\n",
          QByteArray(kopf) +
              " 1 \r\n1 18.52008 -200.000\r\nAbgleichpunkte\r\n 1 \r\n25 109.735\r\n"}) {
        SCOPED_TRACE(rest.toStdString());
        const RtDateiInhalt r = RtKurvenDateiLesen(rest);
        EXPECT_TRUE(r.formatFehler);
        EXPECT_TRUE(r.datei.punkte.empty()) << "nothing of a file not understood is taken";
    }
}

}  // namespace
