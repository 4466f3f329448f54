/*
 * Parses and checks the print dialog's entries. RaenderPruefen turns four margin texts into whole
 * millimetres against the printable page. TabellenBereichPruefen turns date and time texts into
 * day numbers through datumswert, then binary-searches the source's ascending record times for the
 * matching record numbers. Each refusal comes back as an Abgelehnt with its message, icon and the
 * box to focus. The rest formats day numbers and values the way the boxes and the printed table
 * show them.
 */
#include "print/PrintChecks.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"

namespace orvo {
namespace {

constexpr double Tag1990 = 32874;  // 1 January 1990

// A date in the system's short-date order, a time of day, or both separated by blanks, as
// a day number; nothing for any other text.
std::optional<double> datumswert(const QString& text) {
    // simplified collapses runs of whitespace, so a date and a time parted by several blanks or a
    // tab still split into exactly two parts.
    const QStringList teile = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.size() > 2) return std::nullopt;
    double wert = 0;
    bool datum = false;
    bool zeit = false;
    for (const QString& t : teile) {
        // A part with a colon is a time. Once a time is seen, a later part of either kind falls to
        // the else branch and is refused, so the date must come first.
        if (!zeit && t.contains(QLatin1Char(':'))) {
            // Seconds are optional: "H:m:s" is tried first, then "H:m", so "7:5" reads as
            // 07:05:00.
            const QTime z = QTime::fromString(t, QStringLiteral("H:m:s")).isValid()
                                ? QTime::fromString(t, QStringLiteral("H:m:s"))
                                : QTime::fromString(t, QStringLiteral("H:m"));
            if (!z.isValid()) return std::nullopt;
            // A time adds its fraction of the day; 12:00 adds 0.5, so a time alone stays below 1.
            wert += z.msecsSinceStartOfDay() / 86400000.0;
            zeit = true;
        } else if (!datum && !zeit) {
            const QStringList z = t.split(DatumsTrenner);
            if (z.size() != 3) return std::nullopt;
            std::array<int, 3> n{};
            for (int k = 0; k < 3; ++k) {
                bool ok = false;
                n[static_cast<std::size_t>(k)] = z.at(k).toInt(&ok);
                if (!ok) return std::nullopt;
            }
            // DatumsFolge sets the order of the three numbers: 0 is month-day-year, 1 is
            // day-month-year, and any other value is year-month-day.
            const QDate d = DatumsFolge == 0   ? QDate(n[2], n[0], n[1])
                            : DatumsFolge == 1 ? QDate(n[2], n[1], n[0])
                                               : QDate(n[0], n[1], n[2]);
            // An impossible date, such as day 31 of a 30-day month, makes QDate invalid and is
            // refused.
            if (!d.isValid()) return std::nullopt;
            wert += TagzahlVonDatum(d.startOfDay());
            datum = true;
        } else {
            return std::nullopt;
        }
    }
    return wert;
}

Abgelehnt abgelehnt(int text, MessageIcon icon, int feld) {
    return {Text(text), icon, feld};
}

}  // namespace

std::variant<Raender, Abgelehnt> RaenderPruefen(const std::array<QString, 4>& texte,
                                                double druckbarBreite, double druckbarHoehe) {
    std::array<double, 4> mm{};
    for (int k = 0; k < 4; ++k) {
        const auto zahl = EingabeZahl(texte[static_cast<std::size_t>(k)]);
        // A missing number or a negative one is refused with the focus on box k, in the order top,
        // bottom, left, right.
        if (!zahl || *zahl < 0) return abgelehnt(711, MessageIcon::Information, k);
        // nearbyint rounds in the current rounding mode, which by default sends ties to even, so
        // 2.5 becomes 2 and 3.5 becomes 4.
        mm[static_cast<std::size_t>(k)] = std::nearbyint(*zahl);
    }
    const Raender r{mm[0], mm[1], mm[2], mm[3]};
    // The pair must leave more than 10 mm: with a printable width of 200, margins of 95 and 95 sum
    // to 190, which equals 200 - 10 and is refused with the focus on the right box.
    if (r.links + r.rechts >= druckbarBreite - 10)
        return abgelehnt(712, MessageIcon::Information, RandRechts);
    if (r.oben + r.unten >= druckbarHoehe - 10)
        return abgelehnt(712, MessageIcon::Information, RandOben);
    return r;
}

std::variant<Bereich, Abgelehnt> TabellenBereichPruefen(const Druckquelle& quelle,
                                                        const std::array<QString, 4>& texte) {
    std::array<double, 4> w{};
    // The time boxes are read first. Any value above 1 is refused, and a time alone never reaches
    // 1.
    for (int feld : {StartZeit, StoppZeit}) {
        const auto z = datumswert(texte[static_cast<std::size_t>(feld)]);
        if (!z || *z > 1) return abgelehnt(716, MessageIcon::Warning, feld);
        w[static_cast<std::size_t>(feld)] = *z;
    }
    for (int feld : {StartDatum, StoppDatum}) {
        const auto d = datumswert(texte[static_cast<std::size_t>(feld)]);
        // A date box must reach 1, so a time alone typed there is refused.
        if (!d || *d < 1) return abgelehnt(715, MessageIcon::Warning, feld);
        w[static_cast<std::size_t>(feld)] = *d;
    }
    // A date before Tag1990 is refused with the text as entered quoted ahead of message 717.
    for (int feld : {StartDatum, StoppDatum})
        if (w[static_cast<std::size_t>(feld)] < Tag1990)
            return Abgelehnt{texte[static_cast<std::size_t>(feld)].trimmed() +
                                 QStringLiteral(": ") + Text(717),
                             MessageIcon::Warning, feld};
    const double start = w[StartDatum] + w[StartZeit];
    const double stop = w[StoppDatum] + w[StoppZeit];
    // Equal start and stop pass; only a stop before the start is refused, and no box gets the
    // focus.
    if (stop < start) return abgelehnt(713, MessageIcon::Information, -1);

    // The first record not earlier than start, then on to the last not later than stop.
    const auto& t = quelle.Daten_T;
    // Both searches rely on Daten_T rising. erster is the first time not below start, and hinter
    // is the first time above stop, searched from erster on; with times {10, 20, 30}, start 15 and
    // stop 30 they are indexes 1 and 3.
    const auto erster = std::lower_bound(t.begin(), t.end(), start);
    const auto hinter = std::upper_bound(erster, t.end(), stop);
    if (erster == hinter) return abgelehnt(726, MessageIcon::Warning, -1);
    // The 0-based offsets become 1-based inclusive record numbers: in that example erster's index
    // 1 gives record 2, and hinter's index 3, one past the last match, gives record 3.
    return Bereich{static_cast<int>(erster - t.begin()) + 1, static_cast<int>(hinter - t.begin())};
}

QString DatumBoxText(double tagzahl) {
    // floor drops the time of day so the box shows the calendar day alone.
    return DatumText(DatumVonTagzahl(std::floor(tagzahl)).date());
}

QString ZeitBoxText(double tagzahl) {
    return DatumVonTagzahl(tagzahl).time().toString(QStringLiteral("HH:mm:ss"));
}

QString FormatZahl(double wert, const QString& format) {
    const qsizetype punkt = format.indexOf(QLatin1Char('.'));
    const int dezimalen = punkt < 0 ? 0 : static_cast<int>(format.size() - punkt - 1);
    const int stellen = static_cast<int>(punkt < 0 ? format.size() : punkt);
    const double faktor = std::pow(10.0, dezimalen);
    // The magnitude is rounded half away from zero before any sign is added: with "0.0", 1.25
    // gives round(12.5) / 10 = 1.3.
    const double gerundet = std::round(std::abs(wert) * faktor) / faktor;
    QString text = QString::number(gerundet, 'f', dezimalen);
    const qsizetype ganz = text.indexOf(QLatin1Char('.')) < 0 ? text.size()
                                                               : text.indexOf(QLatin1Char('.'));
    // Zeros are prefixed up to the digit count before the format's point, so "000" turns 7 into
    // 007; a longer whole part stays as it is.
    if (ganz < stellen) text.prepend(QString(stellen - ganz, QLatin1Char('0')));
    // The point becomes the locale's decimal separator only after padding, because the padding
    // step looks for '.'.
    text.replace(QLatin1Char('.'), QLocale().decimalPoint());
    // A value that rounds to zero gets no minus sign: -0.004 with "0.00" reads 0.00, not -0.00.
    return gerundet != 0 && wert < 0 ? QStringLiteral("-") + text : text;
}

}  // namespace orvo
