// The curve file of the resistance-thermometer page: written and read back, and the
// content the reader refuses.
#include <gtest/gtest.h>
#include <QLocale>
#include <limits>

#include "TestSupport.h"
#include "base/Globales.h"
#include "pages/rtcurve/CurveFile.h"

using namespace orvo;

namespace {

class CurveFile : public ::testing::Test {
  protected:
    // alt_ is built before this body runs, so it holds the previous default locale; the German
    // locale makes number texts use a decimal comma.
    CurveFile() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~CurveFile() override { QLocale::setDefault(alt_); }
    QLocale alt_;
};

TEST_F(CurveFile, FixedPointTexts) {
    // Texts use a full stop whatever the locale. Each case that fits has at most 15 digits, 10 + 5
    // or 12 + 3; 1e10 with 5 places would need 16 and is refused, and NaN and infinity are refused
    // as well.
    const struct {
        double wert;
        int k;
        const char* text;  // nullptr: beyond what the field holds
    } faelle[] = {{18.52008, 5, "18.52008"},
                  {100.1, 5, "100.10000"},
                  {-0.5, 5, "-0.50000"},
                  {-200, 3, "-200.000"},
                  {-1, 3, "-1.000"},
                  {99.999996, 5, "100.00000"},
                  {9999999999.99999, 5, "9999999999.99999"},
                  {999999999999.999, 3, "999999999999.999"},
                  // Through a 64-bit integer these came out as -9223372036854775808.
                  {1e30, 5, nullptr},
                  {-1e23, 5, nullptr},
                  {1e10, 5, nullptr},
                  {std::numeric_limits<double>::quiet_NaN(), 3, nullptr},
                  {std::numeric_limits<double>::infinity(), 3, nullptr}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wert);
        const auto text = FestkommaText(f.wert, f.k);
        ASSERT_EQ(text.has_value(), f.text != nullptr);
        if (text) {
            EXPECT_EQ(*text, QLatin1String(f.text));
        }
    }
}

TEST_F(CurveFile, WrittenInZonesWithFullStopsAndReadBack) {
    // The rows come from Pt100Tabelle, 50 of them as the header shows; references have an optional
    // first field, a resistance and a temperature, written with commas.
    RtKurvenDatei d{Pt100Tabelle(),
                    {{"25,10000", "109,73500", "25,000"}, {{}, "100,00000", "0,000"}}};
    d.punkte[1].temperatur = QStringLiteral("-0,500");
    const auto inhalt = RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"),
                                               QDateTime(QDate(2026, 3, 1), QTime(9, 30)));
    ASSERT_TRUE(inhalt);
    // Lines end in carriage return and line feed, so a split on the line feed keeps the carriage
    // return. Every field but the last is padded to 14 columns.
    const QList<QByteArray> zeilen = inhalt->split('\n');
    EXPECT_EQ(zeilen[0], "OrvoKonfig\r");
    EXPECT_EQ(zeilen[3], "OrvoRt Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[4], " 50 \r");
    EXPECT_EQ(zeilen[5], "1             18.52008      -200.000\r");
    EXPECT_EQ(zeilen[6], "2             22.82548      -0.500\r");
    EXPECT_EQ(zeilen[55], "Abgleichpunkte\r");
    EXPECT_EQ(zeilen[56], " 2 \r");
    EXPECT_EQ(zeilen[57], "25.10000      109.73500     25.000\r");
    // A reference without a first field is written as two fields, temperature first, and is read
    // back the same way.
    EXPECT_EQ(zeilen[58], "0.000         100.00000\r");

    const RtDateiInhalt r = RtKurvenDateiLesen(*inhalt);
    EXPECT_FALSE(r.formatFehler);
    EXPECT_TRUE(r.hatReferenzen);
    EXPECT_EQ(r.datei.punkte, d.punkte);
    EXPECT_EQ(r.datei.referenzen, d.referenzen);
}

TEST_F(CurveFile, ACellWithoutNumberIsNotWritten) {
    for (const auto& [temperatur, zelle] :
         {std::pair{false, QStringLiteral("---")}, std::pair{false, ZahlText(1e23, 5)},
          std::pair{true, ZahlText(-1e13, 3)}}) {
        SCOPED_TRACE(zelle.toStdString());
        RtKurvenDatei d{Pt100Tabelle(), {}};
        (temperatur ? d.punkte[7].temperatur : d.punkte[7].widerstand) = zelle;
        int zeile = 0;
        EXPECT_FALSE(RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"), QDateTime(), &zeile));
        EXPECT_EQ(zeile, 8);
    }
    // Nor a reference the file cannot hold.
    RtKurvenDatei d{Pt100Tabelle(), {{{}, ZahlText(1e30, 5), "0,000"}}};
    int zeile = 0;
    EXPECT_FALSE(RtKurvenDateiSchreiben(d, QStringLiteral("OrvoKonfig"), QDateTime(), &zeile));
    EXPECT_EQ(zeile, 0);
}

TEST_F(CurveFile, OlderHeadersAndTwoFieldReferencesAreRead) {
    const RtDateiInhalt r = RtKurvenDateiLesen(
        "KeltKonfig\r\n1. März\r\n09:30\r\nKeltA Linearisierungstabelle\r\n 2 \r\n"
        "1             18.52008      -200.000\r\n2             100.1         0.0\r\n"
        "Abgleichpunkte\r\n 1 \r\n25.000        109.73500\r\n");
    EXPECT_FALSE(r.formatFehler);
    ASSERT_EQ(r.datei.punkte.size(), 2u);
    // Values are padded to the places of their column, so 100.1 is read as 100,10000; an older
    // first word before Konfig and before the table name is accepted as well.
    EXPECT_EQ(r.datei.punkte[1], (RtZeile{"100,10000", "0,000"})) << "the places written count";
    ASSERT_EQ(r.datei.referenzen.size(), 1u);
    EXPECT_EQ(r.datei.referenzen[0], (RtReferenz{{}, "109,73500", "25,000"}));
}

TEST_F(CurveFile, MalformedContentIsAFormatError) {
    const QByteArray kopf = "x\r\nd\r\nt\r\nOrvoRt Linearisierungstabelle\r\n";
    const QByteArray punkt = " 1 \r\n1 18.52008 -200.000\r\n";
    const struct {
        QByteArray text;
        // fremdeSeite is the page whose file was offered instead, 0 when none; 7 matches the
        // pressure tab chosen by seiteWaehlen(7).
        int fremdeSeite = 0;
    } faelle[] = {
        {"nothing here\r\n"},
        {kopf + " 51 \r\n"},
        {kopf + " 0 \r\n"},
        {kopf + " 2 \r\n1 18.52008 -200.000\r\n"},
        {kopf + " 1 \r\n1 18 -200.000\r\n"},
        {kopf + " 1 \r\n1 18.52008\r\n"},
        {kopf + " 99999999999 \r\n"},
        {kopf + " -3 \r\n"},
        {kopf + punkt + "Abgleichpunkte\r\n 1 \r\n25 109.735\r\n"},
        // Every field of a reference is a number with a full stop.
        {kopf + punkt + "Abgleichpunkte\r\n 1 \r\n0.000  abc\r\n"},
        {kopf + punkt + "Abgleichpunkte\r\n 1 \r\nx 100.00000 0.000\r\n"},
        // Values a field cannot hold.
        {kopf + " 1 \r\n1 100000000000000000000000.00000 0.000\r\n"},
        {kopf + " 1 \r\n1 100.00000 -1000000000000.000\r\n"},
        {kopf + punkt + "Abgleichpunkte\r\n 1 \r\n0.000  100000000000.00000\r\n"},
        // Files of the other pages.
        {"x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n1 0.50 1.00\r\n", 2},
        {"x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n 1 1 8 3\r\n", 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        const RtDateiInhalt r = RtKurvenDateiLesen(f.text);
        EXPECT_TRUE(r.formatFehler);
        EXPECT_EQ(r.fremdeSeite, f.fremdeSeite);
        EXPECT_TRUE(r.datei.punkte.empty()) << "nothing of a file not understood is taken";
    }
}

}  // namespace
