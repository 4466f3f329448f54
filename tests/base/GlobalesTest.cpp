// Shared helpers whose exact output reaches grids, labels, printouts and files.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstdint>
#include <optional>

#include "TestSupport.h"
#include "base/Globales.h"
#include "base/RuntimeError.h"

namespace orvo {
namespace {

// Makes a locale the default for the lifetime of the object.
class DefaultLocale {
  public:
    // The member saved_ is built before this body runs, and a default-built QLocale is the current
    // default, so saved_ holds the locale that was in force before this object switched it.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    // Puts the earlier default back so that a German or Czech locale set by one test does not leak
    // into the tests that run after it in the same binary.
    ~DefaultLocale() { QLocale::setDefault(saved_); }

  private:
    QLocale saved_;
};

// Fixes a point as the decimal separator, so the expected texts do not depend on the locale of the
// machine running the tests.
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);

// ---- ZahlText --------------------------------------------------------------------------

struct ZahlCase {
    double value;
    int decimals;
    const char* text;
};

// Counts 0 to 5 give that many decimals, and 1, 6, 7 and -1 all give one. Halves round away from
// zero even when the stored double lies just below the half, as 2.675 does, which still gives
// 2.68. A negative value that rounds to zero prints without a sign, so -0.04 with one decimal
// gives 0.0.
TEST(ZahlText, FormatsWithTheDecimalsOfItsPattern) {
    const DefaultLocale locale(usEnglish);
    const ZahlCase cases[] = {
        // One decimal for 1 and for every count without a pattern of its own.
        {12.345, 1, "12.3"},
        {12.345, 7, "12.3"},
        {12.345, 6, "12.3"},
        {12.345, -1, "12.3"},
        {12.345, 0, "12"},
        {12.345, 2, "12.35"},
        {12.345, 3, "12.345"},
        {12.345, 4, "12.3450"},
        {12.345, 5, "12.34500"},
        {0.0, 0, "0"},
        {0.0, 2, "0.00"},
        {7.0, 1, "7.0"},
        {1234567.891, 2, "1234567.89"},
        // Halves round away from zero, also where the binary value lies just below.
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.05, 1, "0.1"},
        {999.96, 1, "1000.0"},
        {0.99999, 4, "1.0000"},
        // Negative values; no "-0".
        {-12.345, 1, "-12.3"},
        {-3.14159, 3, "-3.142"},
        {-1.25, 1, "-1.3"},
        {-0.04, 1, "0.0"},
        {-0.4, 0, "0"},
        {-0.000001, 5, "0.00000"},
        {-0.5, 0, "-1"},
    };
    // Each case reports its value and decimal count, so a failure names the row that broke.
    for (const ZahlCase& c : cases)
        EXPECT_EQ(ZahlText(c.value, c.decimals), QLatin1String(c.text))
            << c.value << " with " << c.decimals;
}

// Under German the comma replaces the point, and the rounding rules stay the same, so 0.5 with no
// decimals still gives 1.
TEST(ZahlText, UsesTheLocaleDecimalSeparator) {
    const DefaultLocale locale(QLocale(QLocale::German));
    const ZahlCase cases[] = {
        {12.345, 1, "12,3"},
        {-1234.5, 2, "-1234,50"},
        {0.5, 0, "1"},
        {2.675, 2, "2,68"},
    };
    for (const ZahlCase& c : cases)
        EXPECT_EQ(ZahlText(c.value, c.decimals), QLatin1String(c.text))
            << c.value << " with " << c.decimals;
}

// 21000 stays 21000 under every locale, which shows that no group separator is inserted even where
// the locale would normally group thousands.
TEST(Dezimalzahl, HasTheLocaleDecimalSeparatorAndNoGroupSeparator) {
    for (const auto& [sprache, text] :
         {std::pair{QLocale::German, "-1013,25"}, std::pair{QLocale::Czech, "-1013,25"},
          std::pair{QLocale::English, "-1013.25"}}) {
        // The braces matter: with parentheses this line would declare a function named locale
        // taking a QLocale parameter named sprache, and no locale would be set.
        const DefaultLocale locale{QLocale(sprache)};
        EXPECT_EQ(Dezimalzahl(-1013.25, 2), QLatin1String(text)) << text;
        EXPECT_EQ(Dezimalzahl(21000, 0), QLatin1String("21000"));
    }
}

// ---- DatumText -------------------------------------------------------------------------

class DatumTextTest : public ::testing::Test {
  protected:
    // Undoes the writes each test makes to the global date order and separator, so later tests see
    // the values from before.
    ~DatumTextTest() override {
        DatumsFolge = savedOrder_;
        DatumsTrenner = savedSeparator_;
    }

  private:
    // These initialisers run when the fixture is built, before the test body overwrites the
    // globals, so they capture the earlier settings.
    int savedOrder_ = DatumsFolge;
    QString savedSeparator_ = DatumsTrenner;
};

// Order 0 is month-day-year, order 1 is day-month-year, and 2 or any other value is
// year-month-day. The year is padded to four digits, so 812 prints as 0812, and the separator may
// have more than one character.
TEST_F(DatumTextTest, FollowsTheSystemOrderAndSeparator) {
    struct Case {
        int order;
        const char* separator;
        QDate date;
        const char* text;
    };
    const Case cases[] = {
        {0, "/", QDate(2024, 3, 7), "03/07/2024"},
        {1, ".", QDate(2024, 3, 7), "07.03.2024"},
        {2, "-", QDate(2024, 3, 7), "2024-03-07"},
        // Every other order is year-month-day.
        {5, ".", QDate(2024, 3, 7), "2024.03.07"},
        {-1, "/", QDate(2024, 3, 7), "2024/03/07"},
        {1, ". ", QDate(1999, 12, 31), "31. 12. 1999"},
        {0, "-", QDate(812, 11, 5), "11-05-0812"},
    };
    for (const Case& c : cases) {
        DatumsFolge = c.order;
        DatumsTrenner = QLatin1String(c.separator);
        EXPECT_EQ(DatumText(c.date), QLatin1String(c.text)) << c.order << " " << c.separator;
    }
}

// ---- PunktZahl and FuehrendeZahl -------------------------------------------------------

struct ReadCase {
    const char* text;
    double value;
};

// Blanks anywhere are dropped, so " 3 . 25 " reads as 3.25. With an integer part of -123456,
// whatever follows the point is ignored. Text without a point goes to lenient reading, where "1e2"
// is 100, "12abc" is 12, and "abc" or "" is 0.
TEST(PunktZahl, ReadsAPointAsDecimalPoint) {
    const ReadCase cases[] = {
        {"12", 12.0},
        {"12.05", 12.05},
        {"-12.5", -12.5},
        {"-0.5", -0.5},
        {"0.5", 0.5},
        {".5", 0.5},
        {"-.5", -0.5},
        {" 3 . 25 ", 3.25},
        {"7.007", 7.007},
        {"12.0", 12.0},
        {"12.000", 12.0},
        {"-3.000", -3.0},
        // The marker value comes back whatever follows the point.
        {"-123456.abc", -123456.0},
        {"-123456.5", -123456.0},
        // Without a point the whole text is read leniently.
        {"1e2", 100.0},
        {"12abc", 12.0},
        {"abc", 0.0},
        {"", 0.0},
    };
    // Catching here turns an unexpected Laufzeitfehler into one failed case that names its error
    // number, and the loop goes on to the remaining cases.
    for (const ReadCase& c : cases) {
        try {
            EXPECT_DOUBLE_EQ(PunktZahl(QString::fromLatin1(c.text)), c.value) << c.text;
        } catch (const Laufzeitfehler& e) {
            ADD_FAILURE() << c.text << " threw " << e.nummer();
        }
    }
}

TEST(PunktZahl, IgnoresTheLocaleDecimalSeparator) {
    const DefaultLocale locale(QLocale(QLocale::German));
    EXPECT_DOUBLE_EQ(PunktZahl(QStringLiteral("12.5")), 12.5);
    EXPECT_DOUBLE_EQ(PunktZahl(QStringLiteral("-0.25")), -0.25);
    // The comma is not a decimal separator here; with no point, lenient reading stops at the comma
    // and gives 1.
    EXPECT_DOUBLE_EQ(PunktZahl(QStringLiteral("1,5")), 1.0);
}

TEST(PunktZahl, NonNumericFractionIsError13) {
    // An empty fraction ("12.", "12. "), a second point, a sign after the point, or any letter in
    // the fraction must throw.
    for (const char* text : {"12.5a", "12.", "12. ", "1.2.3", "12.x5", "3.-5"}) {
        // Starting at 0 means a text that wrongly returns a value also fails the check after the
        // catch.
        int nummer = 0;
        try {
            const double value = PunktZahl(QString::fromLatin1(text));
            ADD_FAILURE() << text << " gave " << value;
        } catch (const Laufzeitfehler& e) {
            nummer = e.nummer();
        }
        EXPECT_EQ(nummer, Fehlernummer::Typunvertraeglich) << text;
    }
}

// The leading number may have a sign and an exponent ("2E-1x" gives 0.2). An unfinished exponent
// is dropped ("12e" gives 12), a second point ends the number ("3.4.5" gives 3.4), and inner
// blanks are skipped (" 1 2 " gives 12). A leading letter or a lone "-" gives 0.
TEST(FuehrendeZahl, TakesTheLeadingNumber) {
    const ReadCase cases[] = {
        {"12abc", 12.0}, {"abc", 0.0},  {" 7", 7.0},    {"-3.5x", -3.5}, {"", 0.0},
        {"+4", 4.0},     {"1e3", 1e3},  {"12e", 12.0},  {"3.4.5", 3.4},  {".5", 0.5},
        {"-", 0.0},      {" 1 2 ", 12}, {"2E-1x", 0.2}, {"x12", 0.0},
    };
    for (const ReadCase& c : cases)
        EXPECT_DOUBLE_EQ(FuehrendeZahl(QString::fromLatin1(c.text)), c.value) << c.text;
}

// ---- EingabeZahl -----------------------------------------------------------------------

struct EingabeCase {
    QLocale::Language language;
    const char* text;
    std::optional<double> value;
};

// Both the locale's decimal separator and a point are accepted, and a point is always decimal, so
// German "1.250" is 1.25, never 1250. A mix such as "1.250,5", two separators, or any group
// separator is refused, including the Czech non-breaking space and a plain blank. An exponent is
// accepted ("2e3").
TEST(EingabeZahl, TakesTheLocaleDecimalSeparatorOrAPointAndRefusesGroupSeparators) {
    constexpr auto de = QLocale::German;
    constexpr auto cs = QLocale::Czech;
    constexpr auto en = QLocale::English;
    // An empty optional marks a refused input.
    const std::optional<double> keine;
    const EingabeCase cases[] = {
        {de, "1,5", 1.5},          {de, "1.5", 1.5},
        {de, "-1,5", -1.5},        {de, " 12 ", 12.0},
        {de, "1.250", 1.25},  // the point is a decimal point, never a thousands mark
        {de, "1.250,5", keine},    {de, "1.250.000", keine},
        {de, "1,2,3", keine},      {de, "abc", keine},
        {de, "", keine},           {cs, "1,5", 1.5},
        {cs, "1.5", 1.5},          {cs, "-0,25", -0.25},
        {cs, "1\u00a0250", keine},  // the Czech group separator
        {cs, "1 250", keine},      {en, "1.5", 1.5},
        {en, "-1.5", -1.5},        {en, "1,5", keine},
        {en, "1,250", keine},      {en, "1,250.5", keine},
        {en, "2e3", 2000.0},
    };
    for (const EingabeCase& c : cases) {
        const DefaultLocale locale{QLocale(c.language)};
        // Exact equality is sound here because every expected value, such as 1.5, -0.25 or 2000,
        // is exactly representable as a double.
        EXPECT_EQ(EingabeZahl(QString::fromUtf8(c.text)), c.value)
            << QLocale::languageToCode(c.language).toStdString() << " \"" << c.text << '"';
    }
}

// ---- BytesZuText -----------------------------------------------------------------------

TEST(BytesZuText, StopsAtTheFirstZeroByte) {
    QByteArray buffer(256, '\0');
    // The length of 7 keeps the embedded zero byte that a plain C string would end at, so the text
    // after it is really in the buffer.
    buffer.replace(0, 7, QByteArray("ABC\0DEF", 7));
    EXPECT_EQ(BytesZuText(buffer), QStringLiteral("ABC"));
    EXPECT_EQ(BytesZuText(QByteArray(256, '\0')), QString());
    EXPECT_EQ(BytesZuText(QByteArray()), QString());
}

// A buffer of 256 non-zero bytes gives only its first 255 characters, through both overloads. A
// length below that, such as 10, is taken as given.
TEST(BytesZuText, BufferWithoutZeroGivesItsFirst255Characters) {
    QByteArray buffer(256, '\0');
    QString expected;
    for (int i = 0; i < 256; ++i) {
        // Cycling through a to z keeps every byte non-zero, and the expected text is built in step
        // with the buffer, leaving out the 256th letter.
        buffer[i] = static_cast<char>('a' + i % 26);
        if (i < 255) expected += QLatin1Char(static_cast<char>('a' + i % 26));
    }
    const QString text = BytesZuText(buffer);
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(BytesZuText(buffer.constData(), 256), expected);
    EXPECT_EQ(BytesZuText(buffer.constData(), 10), expected.left(10));
}

TEST(BytesZuText, EachByteIsOneLatin1Character) {
    QByteArray buffer(256, '\0');
    // The literal is split after \xB0 because "\xB0C" would be read as a single hex escape and
    // swallow the C.
    buffer.replace(0, 7,
                   QByteArray("\xE4\xF6\xFC\xDF\xB0"
                              "C\xC4",
                              7));
    EXPECT_EQ(BytesZuText(buffer), QStringLiteral("äöüß°CÄ"));
}

// ---- Warten ----------------------------------------------------------------------------

class WartenTest : public ::testing::Test {
  protected:
    // The clock from these services is the one each test reads, and setTick places it right before
    // the counter wraps.
    test::ServiceFixture services;
};

// The asked time is compared in ticks of one millisecond, allowing up to 10 ticks over. For
// example, 0.0015f widened to double is just over 1.5 ms, so the wait must last at least 2 ticks.
TEST_F(WartenTest, AdvancesTheClockByAtLeastTheAskedTime) {
    for (float seconds : {0.001f, 0.0015f, 1.5f, 2.5f, 9.0f}) {
        const std::uint32_t start = services.clock->tickCount();
        Warten(seconds);
        const std::uint32_t elapsed = services.clock->tickCount() - start;
        const double asked = static_cast<double>(seconds) * 1000.0;
        EXPECT_GE(elapsed, asked) << seconds;
        EXPECT_LE(elapsed, asked + 10.0) << seconds;
    }
}

TEST_F(WartenTest, WaitAcrossTheTickWrapEndsAfterTheAskedTime) {
    // Starting 300 ticks before the 32-bit counter wraps makes a 2-second wait cross the wrap.
    const std::uint32_t start = 0xFFFFFFFFu - 300u;
    services.clock->setTick(start);
    Warten(2.0f);
    const std::uint32_t end = services.clock->tickCount();
    EXPECT_LT(end, start);  // the counter did wrap
    // Unsigned subtraction wraps as well: with start 4294966995 and end 1699, the difference is
    // exactly 2000.
    const std::uint32_t elapsed = end - start;
    EXPECT_GE(elapsed, 2000u);
    EXPECT_LE(elapsed, 2010u);
}

TEST_F(WartenTest, ZeroAndNegativeSecondsReturnAtOnce) {
    // Zero and negative times must not move the clock at all.
    for (float seconds : {0.0f, -1.0f, -0.5f}) {
        const std::uint32_t start = services.clock->tickCount();
        Warten(seconds);
        EXPECT_EQ(services.clock->tickCount(), start) << seconds;
    }
}

// ---- Day numbers -----------------------------------------------------------------------

TEST(Tagzahl, ConvertsBothWays) {
    // A day number counts days from 1899-12-30, and its fraction is the time of day. For example,
    // 36526.5 is noon on 2000-01-01, and 3661/86400 of a day is 01:01:01.
    struct Case {
        double tagzahl;
        QDate date;
        QTime time;
    };
    const Case cases[] = {
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {1.0, QDate(1899, 12, 31), QTime(0, 0)},
        {2.0, QDate(1900, 1, 1), QTime(0, 0)},
        {0.25, QDate(1899, 12, 30), QTime(6, 0)},
        {36526.0, QDate(2000, 1, 1), QTime(0, 0)},
        {36526.5, QDate(2000, 1, 1), QTime(12, 0)},
        {36526.0 + 3661.0 / 86400.0, QDate(2000, 1, 1), QTime(1, 1, 1)},
        {45000.75, QDate(2023, 3, 15), QTime(18, 0)},
        // Before the epoch the fraction still is the time of day.
        {-1.0, QDate(1899, 12, 29), QTime(0, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)},
    };
    for (const Case& c : cases) {
        const QDateTime datum = DatumVonTagzahl(c.tagzahl);
        EXPECT_EQ(datum.date(), c.date) << c.tagzahl;
        EXPECT_EQ(datum.time(), c.time) << c.tagzahl;
        // Converting back must give the same day number to within 1e-9 of a day.
        EXPECT_NEAR(TagzahlVonDatum(QDateTime(c.date, c.time)), c.tagzahl, 1e-9)
            << c.date.toString(Qt::ISODate).toStdString();
    }
}

}  // namespace
}  // namespace orvo
