/*
 * Turns numbers, dates and byte buffers into the exact text the program shows, and reads typed or
 * stored numbers back. ZahlText rounds through gerundetC in C-locale form and only then swaps in
 * the locale's decimal point and minus sign. DatumText and DatumZeitText lay dates out by the
 * shared DatumsFolge and DatumsTrenner. PunktZahl builds on FuehrendeZahl. The two day-number
 * conversions share one epoch, tagNull, and on both sides of it read the fraction as the time of
 * day. Warten blocks on the clock service in steps of at most 10 ms.
 */
#include "base/Globales.h"

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <string>

#include "base/Clock.h"
#include "base/RuntimeError.h"

namespace orvo {

QString BytesZuText(const char* buffer, int size) {
    // The cap of 255 holds even when size is larger. A negative size makes limit negative, so the
    // loop never runs and the text is empty.
    const int limit = std::min(size, 255);
    int length = 0;
    while (length < limit && buffer[length] != '\0') ++length;
    // fromLatin1 maps each byte to exactly one character, so no byte value can fail to decode.
    return QString::fromLatin1(buffer, length);
}

QString BytesZuText(const QByteArray& buffer) {
    // The array's size bounds the scan, so a buffer without a zero byte stops at its end or at
    // 255, whichever comes first.
    return BytesZuText(buffer.constData(), static_cast<int>(buffer.size()));
}

namespace {

// value rounded half away from zero to `decimals` places, as plain C-locale text. The
// rounding works on the 15 significant digits the value stands for: 2.675 is stored as
// 2.67499999..., and the nudge in the 16th digit makes it 2.68.
QString gerundetC(double value, int decimals) {
    const double skaliert = std::fabs(value) * std::pow(10.0, decimals);
    // Two cases fall back to Qt's own formatting: infinity and NaN, which cannot be rounded, and
    // values of 1e15 or more, which have no digits left below the wanted places.
    if (!std::isfinite(skaliert) || skaliert >= 1e15) return QString::number(value, 'f', decimals);
    // std::round already sends halves away from zero. Working on the absolute value keeps that
    // symmetric, and the sign is added back at the end.
    const double gerundet = std::round(skaliert * (1.0 + 1e-15));
    QString ziffern = QString::number(gerundet, 'f', 0);
    // Pads so that at least one digit stands before the point. For 0.05 with 2 decimals, gerundet
    // is 5 and ziffern becomes "005".
    if (ziffern.size() <= decimals) ziffern.prepend(QString(decimals + 1 - ziffern.size(), QLatin1Char('0')));
    const qsizetype ganz = ziffern.size() - decimals;
    // Example: 2.675 with 2 decimals gives gerundet 268, so ganz is 3 - 2 = 1, "2" is taken, then
    // "." and "68" follow.
    QString text = ziffern.left(ganz);
    if (decimals > 0) text += QLatin1Char('.') + ziffern.mid(ganz);
    // A value that rounds to zero gets no sign, so -0.001 with 2 decimals gives "0.00", not
    // "-0.00".
    if (value < 0 && gerundet != 0) text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace

QString ZahlText(double value, int decimals) {
    // Decimal counts of 1, of 6 and more, and of any negative number all end up with one decimal.
    // ZahlText(3.14159, 7) gives 3.1 with the locale's separator.
    const bool eigenesMuster = decimals == 0 || (decimals >= 2 && decimals <= 5);
    const int stellen = eigenesMuster ? decimals : 1;
    QString text = gerundetC(value, stellen);
    const QLocale locale;
    // The separator is swapped only after rounding, so the rounding never depends on the locale.
    // The C-form text holds no group separators, so the only point is the decimal one.
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    // Some locales use a minus sign other than the ASCII hyphen, so only the leading '-' that
    // gerundetC wrote is replaced.
    if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, locale.negativeSign());
    return text;
}

QString Dezimalzahl(double wert, int stellen) {
    QLocale zahlen;
    zahlen.setNumberOptions(zahlen.numberOptions() | QLocale::OmitGroupSeparator);
    // Here Qt does the rounding itself, unlike ZahlText. The two can therefore differ on values
    // that are stored just below a half.
    return zahlen.toString(wert, 'f', stellen);
}

QString DatumText(const QDate& date) {
    // Fixed widths with zero padding keep every date the same length: day 5 gives "05", and year 5
    // gives "0005".
    const QString dd = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
    const QString yyyy = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    const QString& t = DatumsTrenner;
    // DatumsFolge 0 gives month first and 1 gives day first. Any other value, 2 included, gives
    // year first.
    switch (DatumsFolge) {
        case 0:
            return mm + t + dd + t + yyyy;
        case 1:
            return dd + t + mm + t + yyyy;
        default:
            return yyyy + t + mm + t + dd;
    }
}

// Builds a C-locale number string one character at a time. The flags allow one point, and only
// before the exponent, and one exponent, and only after a digit. Example: "  -1.5D3x" becomes
// "-1.5e3" and reads -1500.
double FuehrendeZahl(const QString& text) {
    QString number;
    bool digitsSeen = false, pointSeen = false, exponentSeen = false;
    for (const QChar c : text) {
        // Whitespace is skipped anywhere, even between digits, so "1 2" reads as 12.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        const bool first = number.isEmpty();
        const QChar last = first ? QChar() : number.back();
        if (c.isDigit() && c.unicode() < 128) {
            digitsSeen = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) &&
                   (first || last == QLatin1Char('e'))) {
        } else if (c == QLatin1Char('.') && !pointSeen && !exponentSeen) {
            pointSeen = true;
        } else if ((c == QLatin1Char('e') || c == QLatin1Char('E') || c == QLatin1Char('d') ||
                    c == QLatin1Char('D')) &&
                   digitsSeen && !exponentSeen) {
            exponentSeen = true;
            // 'd' and 'D' are taken as exponent letters, but all of them are stored as 'e' so that
            // the C locale can parse the result.
            number += QLatin1Char('e');
            continue;
        } else {
            // Anything else ends the reading, a second point or exponent letter included: "1.2.3"
            // reads 1.2, and "1e2e3" reads 100.
            break;
        }
        // Digits, the one point and signs arrive here. A sign is kept only as the first character
        // or straight after the exponent letter; any other sign ends the number.
        number += c;
    }
    // Drop a dangling exponent or sign, as "12e" or "12e-" read as 12.
    while (!number.isEmpty() && !number.back().isDigit() && number.back() != QLatin1Char('.'))
        number.chop(1);
    // A text that holds only a sign or a point, as "-.", has no digits and gives 0.
    if (!digitsSeen) return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0.0;
}

// Splits at the first point. The part before it is read leniently; the part after it must be plain
// ASCII digits and is read as a C-locale fraction. The sign comes from the whole text: for "-0.5",
// ganz is 0, but FuehrendeZahl("-0.5") is negative, so the result is 0 - 0.5.
double PunktZahl(const QString& text) {
    const qsizetype punkt = text.indexOf(QLatin1Char('.'));
    // Without a point the text is read as leniently as FuehrendeZahl reads it, and nothing is
    // thrown.
    if (punkt < 0) return FuehrendeZahl(text);
    const double ganz = FuehrendeZahl(text.left(punkt).trimmed());
    // The marker returns before the fraction is checked, so "-123456.x" does not throw.
    if (ganz == -123456.0) return -123456.0;  // marker value the callers test for
    const QString ziffern = text.mid(punkt + 1).trimmed();
    const bool nurZiffern =
        !ziffern.isEmpty() && std::all_of(ziffern.begin(), ziffern.end(), [](QChar c) {
            return c.unicode() >= '0' && c.unicode() <= '9';
        });
    // Empty digits after the point throw as well, so "5." and "5. " fail just like "5.x" does.
    if (!nurZiffern) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    const double bruch = QLocale::c().toDouble(QStringLiteral("0.") + ziffern);
    // A zero fraction, as in "7.000", gives the integer part unchanged, with no sign question.
    if (bruch == 0.0) return ganz;
    // Example: "-3.25" gives ganz -3 and bruch 0.25. The whole text leads with a negative number,
    // so the result is -3 - 0.25 = -3.25.
    return FuehrendeZahl(text) > 0 ? ganz + bruch : ganz - bruch;
}

std::optional<double> EingabeZahl(const QString& text) {
    const QString t = text.trimmed();
    // A group separator is refused: a German "1.250" is no thousand, and an English "1,5"
    // no one and a half; the point reads as decimal point in every language.
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
        bool ok = false;
        const double wert = locale.toDouble(t, &ok);
        // A text that parses to infinity or NaN is refused like any text that is no number.
        if (ok && std::isfinite(wert)) return wert;
    }
    return std::nullopt;
}

std::optional<std::int32_t> GanzzahlGerade(double value) {
    // nearbyint follows the current rounding mode, which is round-half-to-even by default: 2.5
    // gives 2 and 3.5 gives 4.
    const double gerundet = std::nearbyint(value);
    // The test is negated so that NaN, which fails both comparisons, also gives nothing. The
    // bounds are the exact limits of int32.
    if (!(gerundet >= -2147483648.0 && gerundet <= 2147483647.0)) return std::nullopt;
    return static_cast<std::int32_t>(gerundet);
}

void Warten(float seconds) {
    Clock& uhr = clock();
    const std::uint32_t start = uhr.tickCount();
    // Zero or negative seconds give a target that is already reached, so the first check returns
    // at once.
    const double ziel = static_cast<double>(seconds) * 1000.0;
    for (;;) {
        // Unsigned difference: a wrap of the tick counter does not prolong the wait.
        const double vergangen = static_cast<std::uint32_t>(uhr.tickCount() - start);
        if (!(vergangen < ziel)) return;
        // Sleeps the rest of the wait rounded up, but never more than 10 ms. With 3.2 ms left it
        // sleeps 4, and the next check ends the wait.
        uhr.sleepMs(static_cast<int>(std::min(10.0, std::ceil(ziel - vergangen))));
    }
}

namespace {
// Day 0 of the day numbers used on the bus. msProTag turns the fraction of a day into
// milliseconds.
const QDate tagNull(1899, 12, 30);
constexpr qint64 msProTag = 86400000;
}  // namespace

QString DatumZeitText(const QDateTime& datum) {
    // The time always has seconds and a 24-hour clock, whatever the date order is.
    return DatumText(datum.date()) + QLatin1Char(' ') +
           datum.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime DatumVonTagzahl(double tagzahl) {
    // Whole days count from the epoch; the fraction is the time of day, also for days
    // before it.
    const double tage = std::trunc(tagzahl);
    // Example: -1.25 gives tage -1 and ms 0.25 × 86400000 = 21600000, which is 29 December 1899,
    // 06:00.
    qint64 ms = std::llround(std::fabs(tagzahl - tage) * msProTag);
    qint64 tag = static_cast<qint64>(tage);
    // Rounding can reach a full day, as with a fraction of 0.9999999999. The time then wraps to
    // midnight, and the day moves one step away from the epoch, in the direction of the number's
    // sign.
    if (ms >= msProTag) {
        ms -= msProTag;
        tag += tagzahl < 0 ? -1 : 1;
    }
    return QDateTime(tagNull.addDays(tag), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double TagzahlVonDatum(const QDateTime& datum) {
    const double tag = static_cast<double>(tagNull.daysTo(datum.date()));
    const double bruch = static_cast<double>(datum.time().msecsSinceStartOfDay()) / msProTag;
    // Before the epoch the fraction is subtracted, so 29 December 1899, 06:00 gives -1 - 0.25 =
    // -1.25, the number DatumVonTagzahl reads back to that moment.
    return tag < 0 ? tag - bruch : tag + bruch;
}

}  // namespace orvo
