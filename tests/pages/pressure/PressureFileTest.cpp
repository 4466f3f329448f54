// The pressure configuration file: what it holds, line by line, and what a reader makes of
// files it did not write.
#include <gtest/gtest.h>
#include <QLocale>
#include <functional>

#include "base/RuntimeError.h"
#include "pages/pressure/PressureFile.h"

namespace orvo {
namespace {

// Builds the fixed columns plus an integer per entry. Entry 3 also carries the floating value
// 1013.25 beside its integer 21.
PrKonfigTabelle beispiel() {
    PrKonfigTabelle t;
    t.FesteSpaltenFuellen();
    const std::int32_t werte[PrAnzahl] = {30, 1, 0, 21,    0,     2,     -1,    3, 0,
                                          10, 0, 2, 20500, 10000, -1000, 10132, 1, 5};
    for (std::size_t i = 0; i < PrAnzahl; ++i) t.PrKonfigWert[i] = werte[i];
    t.PrKonfigWertDbl[3] = 1013.25;
    return t;
}

// Splits the Latin-1 text on CR LF. The piece after the final CR LF must be empty.
QStringList zeilen(const QByteArray& text) {
    QStringList z = QString::fromLatin1(text).split(QStringLiteral("\r\n"));
    EXPECT_EQ(z.takeLast(), QString()) << "every line ends with CR LF";
    return z;
}

TEST(PressureFile, HoldsTheEntriesInPrintZonesAndReadsThemBack) {
    const QLocale vorher;
    // Writing under the German default locale checks that 1013.25 still comes out with a point.
    // The previous locale is restored before any check can fail.
    QLocale::setDefault(QLocale(QLocale::German));
    const PrKonfigTabelle t = beispiel();
    const QByteArray text = PrKonfigDateiText(t, QDateTime(QDate(2026, 3, 1), QTime(9, 5)),
                                              QStringLiteral("OrvoKonfig"));
    QLocale::setDefault(vorher);
    const QStringList z = zeilen(text);
    // 23 lines: name, date, a line between, the header, the version line, and then one line per
    // entry.
    ASSERT_EQ(z.size(), 23);
    EXPECT_EQ(z[0], QStringLiteral("OrvoKonfig"));
    EXPECT_TRUE(z[1].contains(QStringLiteral("2026")));
    EXPECT_EQ(z[3], QStringLiteral("Orvo Pr Konfiguratonsdatei"));
    EXPECT_TRUE(z[4].startsWith(QStringLiteral("PrConfiguration V")));
    // Zones of 14 characters; integers with a blank or "-" before and a blank after.
    const auto zonen = [](std::initializer_list<const char*> felder) {
        QString zeile;
        for (const char* f : felder) zeile += QString::fromLatin1(f).leftJustified(14);
        return zeile;
    };
    EXPECT_EQ(z[5],
              zonen({" 0 ", " 1 ", " 9 ", " 30 "}) + QStringLiteral("// ") + t.PrKonfigName[0]);
    EXPECT_EQ(z[8], zonen({" 3 ", " 0 ", " 202 ", " 194 ", " 21 ", " 1013.25 "}) +
                        QStringLiteral("// ") + t.PrKonfigName[3]);
    EXPECT_EQ(z[11],
              zonen({" 6 ", " 1 ", " 12 ", "-1 "}) + QStringLiteral("// ") + t.PrKonfigName[6]);

    PrKonfigTabelle gelesen;
    // Reading the written text into a fresh table restores every integer and floating value.
    ASSERT_TRUE(PrKonfigDateiLesen(text, gelesen));
    EXPECT_EQ(gelesen.PrKonfigWert, t.PrKonfigWert);
    EXPECT_EQ(gelesen.PrKonfigWertDbl, t.PrKonfigWertDbl);
    // The cross section as a read would show it.
    EXPECT_EQ(PrAnzeigeVon(gelesen)->box[12].text, QStringLiteral("2500"));
}

TEST(PressureFile, EntriesTheFileLeavesOutKeepTheirValues) {
    const QByteArray text =
        "x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1.0.0\r\n"
        " 3  0  202  194  20  7.5  // unit\r\n"
        " 4  1  10  1  // user base unit\r\n";
    PrKonfigTabelle t = beispiel();
    // The first line may be anything. Only entries 3 and 4 change, including 3's floating value.
    ASSERT_TRUE(PrKonfigDateiLesen(text, t));
    EXPECT_EQ(t.PrKonfigWert[3], 20);
    EXPECT_EQ(t.PrKonfigWertDbl[3], 7.5);
    EXPECT_EQ(t.PrKonfigWert[4], 1);
    EXPECT_EQ(t.PrKonfigWert[5], 2) << "entries the file leaves out keep their values";
}

TEST(PressureFile, AFileItCannotUseChangesNothing) {
    // A file that is refused with false or an error leaves every value of the table as it was.
    // That holds even when a good entry precedes the bad one.
    const QByteArray kopf = "OrvoKonfig\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n";
    struct Fall {
        const char* was;
        QByteArray text;
        int fehler;  // 0: no data part found
    };
    const Fall faelle[] = {
        {"no header", "OrvoKonfig\r\nPrConfiguration V1\r\n 0 1 9 30\r\n", 0},
        {"header not alone in its line", "Orvo Pr Konfiguratonsdatei V2\r\nPrConfiguration\r\n", 0},
        {"no version line", "Orvo Pr Konfiguratonsdatei\r\n 0 1 9 30\r\n", 0},
        {"an index beyond 17", kopf + " 0 1 9 60\r\n 18 1 9 30\r\n", 0},
        {"a negative index", kopf + " 0 1 9 60\r\n -1\r\n", 0},
        // The file supplies values; the bus functions of the write are the program's.
        {"the unit as kind 1", kopf + " 3 1 99 20\r\n", 0},
        {"another sub-code", kopf + " 0 1 10 30\r\n", 0},
        {"another write function", kopf + " 3 0 202 195 20 7.5\r\n", 0},
        {"a value that is no number", kopf + " 0 1 9 abc\r\n", Fehlernummer::Typunvertraeglich},
        {"a field missing", kopf + " 3 0 202 194 21\r\n", Fehlernummer::Typunvertraeglich},
        {"a value too large", kopf + " 0 1 9 99999999999\r\n", Fehlernummer::Ueberlauf},
        {"a kind too large", kopf + " 0 70000 9 30\r\n", Fehlernummer::Ueberlauf},
        {"a value too large after a good entry", kopf + " 1 1 8 3\r\n 0 1 9 99999999999\r\n",
         Fehlernummer::Ueberlauf},
        // A curve file's count and points would pass for entries 0 and 1.
        {"a curve file behind the configuration lines",
         "x\r\nOrvoRt Linearisierungstabelle\r\n 1 \r\n1 1 9 30\r\n" + kopf.mid(12) +
             " 0 1 9 30\r\n",
         0},
    };
    for (const Fall& f : faelle) {
        // Each case starts from the sample table, and its values are compared against an untouched
        // copy afterwards.
        SCOPED_TRACE(f.was);
        PrKonfigTabelle t = beispiel();
        const PrKonfigTabelle vorher = t;
        // A zero error number means the reader returns false. Any other number must come as a
        // Laufzeitfehler carrying it.
        if (f.fehler == 0) {
            EXPECT_FALSE(PrKonfigDateiLesen(f.text, t));
        } else {
            try {
                PrKonfigDateiLesen(f.text, t);
                ADD_FAILURE() << "no error";
            } catch (const Laufzeitfehler& e) {
                EXPECT_EQ(e.nummer(), f.fehler);
            }
        }
        EXPECT_EQ(t.PrKonfigWert, vorher.PrKonfigWert);
    }
}

TEST(PressureFile, TheReaderNamesAnotherKindOfFileAndTheEntriesLeftOut) {
    const QByteArray kopf = "x\r\nOrvo Pr Konfiguratonsdatei\r\nPrConfiguration V1\r\n";
    const struct {
        const char* was;
        QByteArray text;
        bool gelesen;
        int fremdeSeite;
        QList<int> fehlend;
    } faelle[] = {
        {"a written file",
         PrKonfigDateiText(beispiel(), QDateTime(), QStringLiteral("x")),
         true,
         0,
         {}},
        {"entries 0 to 6",
         kopf + " 0 1 9 30\r\n 1 1 8 1\r\n 2 1 7 0\r\n 3 0 202 194 21 1013.25\r\n"
                " 4 1 10 0\r\n 5 1 11 2\r\n 6 1 12 -1\r\n",
         true,
         0,
         {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"one entry",
         kopf + " 9 1 16 10\r\n",
         true,
         0,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"a curve file",
         "x\r\nOrvoRt Linearisierungstabelle\r\n 1 \r\n1 18.52008 -200.000\r\n",
         false,
         1,
         {}},
        {"a moisture curve file",
         "x\r\nOrvoMc Linearisierungstabelle\r\n 20 \r\n 1 \r\n",
         false,
         2,
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        PrKonfigTabelle t = beispiel();
        // The findings report another kind of file, 1 for an Rt curve and 2 for an Mc curve, and
        // list in order the entry indices the file left out. A file written by the program misses
        // none.
        PrDateiBefund befund;
        EXPECT_EQ(PrKonfigDateiLesen(f.text, t, &befund), f.gelesen);
        EXPECT_EQ(befund.fremdeSeite, f.fremdeSeite);
        EXPECT_EQ(befund.fehlend, f.fehlend);
    }
}

}  // namespace
}  // namespace orvo
