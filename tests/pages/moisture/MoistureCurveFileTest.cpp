// The moisture curve file: fixed-point fields in print zones, read back whatever the
// system's number format, and files the reader does not accept.
#include <gtest/gtest.h>
#include <QLocale>

#include "base/Globales.h"
#include "base/RuntimeError.h"
#include "pages/moisture/MoistureCurveFile.h"

namespace orvo {
namespace {

McEditor Kurve() {
    // Builds a 20-point editor whose values are easy to trace: ref = j*1.5-0.5 and feuchte =
    // j*0.25-1, each with two decimals. Point 0 gives -0.50 and -1.00, and point 19 gives 28.00
    // and 3.75, as the read-back below expects.
    McEditor e;
    for (int j = 0; j < McPunkte; ++j) {
        e.ref[static_cast<std::size_t>(j)] = ZahlText(j * 1.5 - 0.5, 2);
        e.feuchte[static_cast<std::size_t>(j)] = ZahlText(j * 0.25 - 1, 2);
    }
    return e;
}

TEST(MoistureCurveFile, WrittenInZonesWithFullStopsAndReadBackOnAnySystem) {
    // Keeps the current default locale so it can be restored at the end of the test.
    const QLocale vorher;
    // The German locale uses a decimal comma. The expected lines still use full stops, so writing
    // does not follow the system format.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const McEditor e = Kurve();
    const QByteArray text =
        McDateiText(QStringLiteral("OrvoKonfig"), QDateTime(QDate(2026, 3, 1), QTime(9, 5)), 2, e,
                    {{ZahlText(12, 2), ZahlText(15.5, 2)}, {ZahlText(-0.004, 2), ZahlText(3, 2)}});
    // The text is split on '\n' only, so each line keeps its '\r'. This shows the file uses CR LF
    // line ends.
    const QList<QByteArray> zeilen = text.split('\n');
    EXPECT_EQ(zeilen[0], "OrvoKonfig\r");
    EXPECT_EQ(zeilen[3], "OrvoMc Linearisierungstabelle\r");
    EXPECT_EQ(zeilen[4], " 20 \r");
    EXPECT_EQ(zeilen[5], " 3 \r");
    // Each field fills a 14-character zone with the value at the left. "1" is followed by 13
    // blanks, and "-0.50" by 9.
    EXPECT_EQ(zeilen[6], "1             -0.50         -1.00\r");
    EXPECT_EQ(zeilen[26], "Abgleichpunkte\r");
    EXPECT_EQ(zeilen[27], " 2 \r");
    // The pairs follow the same 14-character zones: "12.00" plus 9 blanks, then "15.50".
    EXPECT_EQ(zeilen[28], "12.00         15.50\r");
    EXPECT_EQ(zeilen[29], "0.00          3.00\r") << "no sign before a value rounded to 0";

    // Reading happens under a different locale from writing. The values must still come back as
    // the same texts.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Parses the text written above under the UK locale.
    const McDateiDaten d = McDateiLesen(text);
    EXPECT_FALSE(d.unbekanntesFormat);
    ASSERT_EQ(d.punkte.size(), 20u);
    EXPECT_EQ(d.punkte[0], (McPaar{"-0.50", "-1.00"}));
    EXPECT_EQ(d.punkte[19], (McPaar{"28.00", "3.75"}));
    ASSERT_TRUE(d.paare);
    EXPECT_EQ(*d.paare, (std::vector<McPaar>{{"12.00", "15.50"}, {"0.00", "3.00"}}));
    QLocale::setDefault(vorher);
}

TEST(MoistureCurveFile, ACellWithoutANumberCannotBeSaved) {
    // A cell that is not a number and a cell too large to store each raise their own error number.
    for (const auto& [zelle, fehler] : {std::pair{"---", Fehlernummer::Typunvertraeglich},
                                        std::pair{"1e20", Fehlernummer::Ueberlauf}}) {
        SCOPED_TRACE(zelle);
        McEditor e = Kurve();
        e.ref[4] = QLatin1String(zelle);
        try {
            McDateiText(QStringLiteral("OrvoKonfig"), QDateTime(), 0, e, {});
            // Reached only if McDateiText returns instead of throwing.
            ADD_FAILURE() << "saved";
        } catch (const Laufzeitfehler& f) {
            EXPECT_EQ(f.nummer(), fehler);
        }
    }
}

TEST(MoistureCurveFile, ContentTheReaderDoesNotAcceptKeepsWhatWasReadBefore) {
    struct Fall {
        const char* text;
        std::size_t punkte;
        bool unbekannt;
        int fremdeSeite = 0;
    };
    // Each case gives the input, the number of points left afterwards, whether the format counts
    // as unknown, and the page number reported for another page's file (0 for none).
    const Fall faelle[] = {
        {"", 0, true},
        {"just text\r\nno header\r\n", 0, true},
        {"x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n1  0.50  1.00\r\n2 1 2\r\n", 1,
         true},
        // A value the instrument cannot hold (hundredths in 16 bits).
        {"x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n1  0.50  1.00\r\n2 1.00 "
         "327.68\r\n",
         1, true},
        {"x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n1  -400.00  1.00\r\n", 0, true},
        // The other pages' files: their counts and points would land among the points.
        {"a, OrvoRt Linearisierungstabelle\n 20 \n 1 \n1 0.50 1.00\n", 0, true, 1},
        {"x\r\nOrvoRt Linearisierungstabelle\r\n 2 \r\n1 18.52008 -200.000\r\n"
         "2 22.82548 -189.500\r\n",
         0, true, 1},
        {"x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n 1 1 8 3\r\n", 0, true, 7},
    };
    // None of the cases may produce reference pairs, whatever the reader accepted before it
    // stopped.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const McDateiDaten d = McDateiLesen(QByteArray(f.text));
        EXPECT_EQ(d.unbekanntesFormat, f.unbekannt);
        EXPECT_EQ(d.fremdeSeite, f.fremdeSeite);
        EXPECT_EQ(d.punkte.size(), f.punkte);
        EXPECT_FALSE(d.paare);
    }
}

}  // namespace
}  // namespace orvo
