/*
 * Writes and reads the pressure configuration table as a text file. PrKonfigDateiText puts a
 * five-line head (program, local date and time, header and version line) before one zoned line per
 * entry. PrKonfigDateiLesen finds a known header and the version line, then reads numbered entry
 * lines into a copy of the table. It throws Laufzeitfehler on a malformed line and hands the copy
 * back only when reading completes. The path overloads add writing through QSaveFile and opening
 * the file for reading.
 */
#include "files/PressureFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include "base/RuntimeError.h"
#include "base/Version.h"

namespace orvo {
namespace {

constexpr int Zone = 14;
// The reader finds the version line by this text alone; the number after it is not read.
constexpr const char* VersionKennung = "PrConfiguration";

// The headers that start the data of a file, whatever it was written for.
const char* const Koepfe[] = {"OrvoRt Linearisierungstabelle", "KeltA Linearisierungstabelle",
                              "OrvoMc Linearisierungstabelle", "VqKonfi",
                              "KeltB Konfigurationsdatei",     PrDateiKopf};

// For example, 5 gives " 5 " and -5 gives "-5 ".
QString ganzzahlFeld(qint64 n) {
    return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(n < 0 ? -n : n) +
           QLatin1Char(' ');
}

// Up to 15 significant digits, a full stop and fraction digits only when needed.
QString zahlFeld(double x) {
    // The 'g' format with 15 digits drops trailing zeros and uses an upper-cased exponent for very
    // large or small numbers: 0.5 gives " 0.5 " and 1e20 gives " 1E+20 ".
    QString ziffern = QString::number(x < 0 ? -x : x, 'g', 15).toUpper();
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + ziffern + QLatin1Char(' ');
}

// Fields in print zones: each but the last is followed by blanks up to the next zone start.
QString zonenZeile(const QStringList& felder) {
    QString zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        zeile += felder.at(i);
        // For example, after " 0 " (3 characters) 11 blanks follow, so the next field starts at
        // column 14.
        if (i + 1 < felder.size()) zeile += QString(Zone - zeile.size() % Zone, QLatin1Char(' '));
    }
    return zeile;
}

// The items of a line: the parts between commas, leading blanks skipped.
QStringList eintraege(const QString& zeile) {
    QStringList liste;
    for (const QString& teil : zeile.split(QLatin1Char(',')))
        liste << QString(teil).remove(QRegularExpression(QStringLiteral("^\\s+")));
    return liste;
}

qint64 ganzzahl(const QString& text, qint64 min, qint64 max) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    if (!ok) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    // Non-numeric text throws Typunvertraeglich, and a number outside [min, max] throws Ueberlauf.
    if (n < min || n > max) throw Laufzeitfehler(Fehlernummer::Ueberlauf);
    return n;
}

}  // namespace

QByteArray PrKonfigDateiText(const PrKonfigTabelle& t, const QDateTime& jetzt,
                             const QString& programm) {
    const QLocale locale;
    QStringList zeilen{programm, locale.toString(jetzt.date(), QLocale::LongFormat),
                       locale.toString(jetzt.time(), QLocale::ShortFormat),
                       QLatin1String(PrDateiKopf),
                       QStringLiteral("%1 V%2.%3.%4")
                           .arg(QLatin1String(VersionKennung))
                           .arg(build::VersionMajor)
                           .arg(build::VersionMinor)
                           .arg(build::VersionRevision)};
    // Kind 1 entries get four numbers: index, kind, code and value. Other kinds also get the write
    // code and the floating value, six numbers in all. The name follows each as a comment.
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        QStringList felder{ganzzahlFeld(static_cast<qint64>(i)), ganzzahlFeld(t.PrKonfigArt[i]),
                           ganzzahlFeld(t.PrKonfigCode[i])};
        if (t.PrKonfigArt[i] != 1) felder << ganzzahlFeld(t.PrKonfigSchreibCode[i]);
        felder << ganzzahlFeld(t.PrKonfigWert[i]);
        if (t.PrKonfigArt[i] != 1) felder << zahlFeld(t.PrKonfigWertDbl[i]);
        felder << QStringLiteral("// ") + t.PrKonfigName[i];
        zeilen << zonenZeile(felder);
    }
    // CRLF follows every line, and the whole text is encoded as Latin-1.
    return (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

void PrKonfigDateiSchreiben(const QString& pfad, const PrKonfigTabelle& t) {
    QSaveFile datei(pfad);
    // The program name written into the file is the executable's base name.
    const QString programm = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // A write result of -1 and a failed commit both throw. The target is replaced only on commit.
    if (!datei.open(QIODevice::WriteOnly) ||
        datei.write(PrKonfigDateiText(t, QDateTime::currentDateTime(), programm)) < 0 ||
        !datei.commit())
        throw Laufzeitfehler(Fehlernummer::Dateizugriff);
}

bool PrKonfigDateiLesen(const QByteArray& inhalt, PrKonfigTabelle& t) {
    QStringList zeilen = QString::fromLatin1(inhalt).split(QLatin1Char('\n'));
    // CR is stripped, so CRLF and LF files read the same.
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r'))) z.chop(1);
    qsizetype n = 0;
    const auto suchen = [&](const auto& passt) {
        for (; n < zeilen.size(); ++n)
            for (const QString& e : eintraege(zeilen.at(n)))
                if (passt(e)) return ++n, true;
        return false;
    };
    const bool kopf = suchen([](const QString& e) {
        for (const char* k : Koepfe)
            if (e == QLatin1String(k)) return true;
        return false;
    });
    if (!kopf ||
        !suchen([](const QString& e) { return e.contains(QLatin1String(VersionKennung)); }))
        return false;

    // All work happens on a copy filled from t and its fixed columns, so a throw or a false return
    // leaves t unchanged.
    PrKonfigTabelle neu = t;
    neu.FesteSpaltenFuellen();
    for (; n < zeilen.size(); ++n) {
        // The name behind "//" is the reader's, not the instrument's.
        const QString daten = zeilen.at(n).section(QStringLiteral("//"), 0, 0);
        const QStringList felder =
            daten.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        // Lines with nothing before "//" are skipped.
        if (felder.isEmpty()) continue;
        const qint64 i = ganzzahl(felder.at(0), -2147483648ll, 2147483647ll);
        // A negative index ends the data, while an index of PrAnzahl or above throws.
        if (i < 0) break;
        if (i >= PrAnzahl) throw Laufzeitfehler(Fehlernummer::IndexAusserhalb);
        if (felder.size() < 2) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
        const qint64 art = ganzzahl(felder.at(1), -32768, 32767);
        // Kind 0 carries the write function before the value and the floating value after.
        if (felder.size() != (art != 0 ? 4 : 6))
            throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
        const auto k = static_cast<std::size_t>(i);
        // The code and write code are range-checked but not stored; those columns keep what
        // FesteSpaltenFuellen put there.
        ganzzahl(felder.at(2), -32768, 32767);
        if (art == 0) ganzzahl(felder.at(3), -32768, 32767);
        // Entries may come in any order. A repeated index overwrites the earlier value, and an
        // entry missing from the file keeps its value in the copy.
        neu.PrKonfigWert[k] = static_cast<std::int32_t>(
            ganzzahl(felder.at(art != 0 ? 3 : 4), -2147483648ll, 2147483647ll));
        if (art == 0) {
            bool ok = false;
            const double x = felder.at(5).toDouble(&ok);
            if (!ok) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
            neu.PrKonfigWertDbl[k] = x;
        }
        // Reading stops after the last index, so any text below it is ignored.
        if (i == PrAnzahl - 1) break;
    }
    t = neu;
    return true;
}

bool PrKonfigDateiLesen(const QString& pfad, PrKonfigTabelle& t) {
    QFile datei(pfad);
    // A file that cannot be opened throws instead of returning false. false is reserved for
    // content without a header or version line.
    if (!datei.open(QIODevice::ReadOnly)) throw Laufzeitfehler(Fehlernummer::DateiNichtGefunden);
    return PrKonfigDateiLesen(datei.readAll(), t);
}

}  // namespace orvo
