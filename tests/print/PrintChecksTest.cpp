// The print dialog's checks of margins and time range, on texts as typed.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/Localisation.h"
#include "print/PrintChecks.h"

namespace orvo {
namespace {

// RaenderPruefen takes the texts in the order top, bottom, left, right. The first failing text
// names the field. When a sum is too large, the field is RandOben for the vertical sum and
// RandRechts for the horizontal one.
TEST(PrintChecks, MarginsMustBeNumbersAndLeaveMoreThan10Millimetres) {
    test::ServiceFixture dienste;
    struct Fall {
        std::array<QString, 4> texte;
        int text;  // 0 = accepted
        int feld;
    };
    // Each text is rounded to whole millimetres before summing, and the sum must be strictly below
    // the page size minus 10. For example, 94.6 and 94.4 round to 95 and 94, and 189 < 190 is
    // accepted. 95.5 rounds to 96, and 96 + 94 = 190 is not accepted.
    const Fall faelle[] = {
        {{"5", "5", "95", "94"}, 0, -1},
        {{"5", "5", "95", "95"}, 712, RandRechts},   // 190 is not below 200 - 10
        {{"5", "5", "94.6", "94.4"}, 0, -1},  // whole millimetres: 95 + 94
        {{"5", "5", "95.5", "94"}, 712, RandRechts},  // 96 + 94
        {{"140", "147", "15", "5"}, 712, RandOben},  // 287 of 297
        {{"-1", "5", "15", "5"}, 711, RandOben},
        {{"5", "5", "abc", "5"}, 711, RandLinks},
        {{"5", "5", "15", ""}, 711, RandRechts},
    };
    for (const Fall& f : faelle) {
        const auto r = RaenderPruefen(f.texte, 200, 297);
        // get_if is null on acceptance, so the expected message is then the empty string.
        const auto* nein = std::get_if<Abgelehnt>(&r);
        EXPECT_EQ(nein ? nein->meldung : QString(), f.text ? Text(f.text) : QString())
            << f.texte[2].toStdString() << "+" << f.texte[3].toStdString();
        if (nein) {
            EXPECT_EQ(nein->feld, f.feld);
        }
    }
    // std::get throws if the texts are rejected, which fails the test.
    const auto r = std::get<Raender>(RaenderPruefen({"4.5", "5.5", "15", "5"}, 200, 297));
    EXPECT_EQ(r.oben, 4);  // halves to the even neighbour
    // 5.5 rounds to 6, while 4.5 rounds to 4: ties go to the even neighbour.
    EXPECT_EQ(r.unten, 6);
}

TEST(PrintChecks, TheRangeNeedsTimesDatesFrom1990AndStartBeforeStop) {
    test::ServiceFixture dienste;
    Druckquelle q;
    // 1, 2 and 3 March 2026 at noon.
    q.Daten_T = {46082.5, 46083.5, 46084.5};
    struct Fall {
        std::array<QString, 4> texte;
        QString meldung;  // empty = accepted
        int feld;
        // The start and stop of an accepted range are 1-based record numbers. For example, a start
        // at 12:00:01 on 1 March skips that day's noon record, giving {2, 3}.
        Bereich bereich;
    };
    // The texts are start date, start time, stop date, stop time. A time without seconds is
    // accepted. A date before 1990 is reported with its own text in front. A start after its stop
    // names no field (-1).
    const Fall faelle[] = {
        {{"01.03.2026", "00:00:00", "03.03.2026", "23:59:59"}, {}, -1, {1, 3}},
        {{"01.03.2026", "12:00:01", "03.03.2026", "12:00"}, {}, -1, {2, 3}},
        {{"01.03.2026", "12:00", "02.03.2026", "11:59"}, {}, -1, {1, 1}},
        {{"01.03.2026", "02.03.2026 10:00", "03.03.2026", "12:00"}, Text(716), StartZeit, {}},
        {{"01.03.2026", "12:00", "03.03.2026", "noon"}, Text(716), StoppZeit, {}},
        {{"12:00", "12:00", "03.03.2026", "12:00"}, Text(715), StartDatum, {}},
        {{"31.12.1989", "12:00", "03.03.2026", "12:00"},
         QStringLiteral("31.12.1989: ") + Text(717), StartDatum, {}},
        {{"03.03.2026", "12:00", "01.03.2026", "12:00"}, Text(713), -1, {}},
        // No record in the range: nothing to print.
        {{"04.03.2026", "00:00", "05.03.2026", "00:00"}, Text(726), -1, {}},
        {{"01.03.2026", "13:00", "02.03.2026", "11:00"}, Text(726), -1, {}},
    };
    for (const Fall& f : faelle) {
        const auto r = TabellenBereichPruefen(q, f.texte);
        // A refusal must carry both the message and the field. An acceptance must match the
        // expected start and stop.
        if (const auto* nein = std::get_if<Abgelehnt>(&r)) {
            EXPECT_EQ(nein->meldung, f.meldung) << f.texte[0].toStdString();
            EXPECT_EQ(nein->feld, f.feld) << f.texte[0].toStdString();
        } else {
            EXPECT_TRUE(f.meldung.isEmpty()) << f.texte[0].toStdString();
            EXPECT_EQ(std::get<Bereich>(r).start, f.bereich.start);
            EXPECT_EQ(std::get<Bereich>(r).stop, f.bereich.stop);
        }
    }
}

TEST(PrintChecks, NumbersFollowTheFormatOfTheirChannel) {
    // The number of zeros after the point sets the decimals, and leading zeros pad the integer
    // part, so 97 becomes "097". 0.125 rounds up to "0.13". -0.004 shows no minus sign. 1234.5
    // keeps all four digits and becomes "1235".
    const std::tuple<double, const char*, const char*> faelle[] = {
        {4.5, "0.00", "4.50"},      {-59.1604, "0.000", "-59.160"}, {97, "000", "097"},
        {-0.004, "0.00", "0.00"},   {0.125, "0.00", "0.13"},        {1234.5, "000", "1235"}};
    for (const auto& [wert, format, text] : faelle)
        EXPECT_EQ(FormatZahl(wert, QLatin1String(format)), QLatin1String(text)) << wert;
}

}  // namespace
}  // namespace orvo
