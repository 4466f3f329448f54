/*
 * Converts text to and from one of two 8-bit code-page tables, chosen by the current language
 * base, and builds and reads the line-and-comma files of the instrument pages. Writers build lines
 * with DateiAnfang, Zonenzeile and FestkommaText and turn them into CR LF bytes with DateiBytes.
 * Readers load bytes with GeraeteDateiLesen, tell the page with DateiInhaltsSeite and walk the
 * content with DateiLeser, whose element and zeile share one cursor within the current line.
 * FestkommaWert uses FestkommaText as its range check, so both accept the same values.
 */
#include "base/FileFormat.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "base/RuntimeError.h"
#include "base/texts/TextTable.h"

namespace orvo {
namespace {

// Width of one print zone in characters.
constexpr int Zone = 14;

// Bytes 0x80..0xFF of the two code pages; a byte the code page leaves undefined stands
// for the control character of its own number, so every file reads back as it was.
constexpr std::array<char16_t, 128> Windows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};
constexpr std::array<char16_t, 128> Windows1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const std::array<char16_t, 128>& codeseite() {
    // The table follows the global SprachBasis at each call, so after a language change files are
    // encoded and decoded with the other table, and high bytes of a file written before then map
    // to different characters.
    return SprachBasis == texts::CzechBase ? Windows1250 : Windows1252;
}

}  // namespace

QByteArray AchtBitKodieren(const QString& text) {
    const auto& tabelle = codeseite();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += static_cast<char>(c.unicode());
            continue;
        }
        // A linear search of the 128 entries for each non-ASCII character; the first matching
        // entry gives the byte.
        const auto* stelle = std::find(tabelle.begin(), tabelle.end(), c.unicode());
        bytes +=
            stelle == tabelle.end() ? '?' : static_cast<char>(0x80 + (stelle - tabelle.begin()));
    }
    return bytes;
}

QString AchtBitDekodieren(const QByteArray& bytes) {
    const auto& tabelle = codeseite();
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Every byte maps to some character, so decoding never fails; only characters found in the
        // table survive an encode and decode.
        text += QChar(u < 0x80 ? char16_t(u) : tabelle[u - 0x80]);
    }
    return text;
}

QString DateinamenTeil(const QString& text, const QString& ersatz) {
    // Static, so the pattern is compiled once.
    static const QRegularExpression fremd(QStringLiteral("[^A-Za-z0-9]+"));
    QString teil = text;
    // Runs become single dashes before the cut to 32, and the dashes are trimmed after it, which
    // also removes a dash the cut left at the end; e.g. "PT-100 / A" becomes "PT-100-A".
    teil.replace(fremd, QStringLiteral("-"));
    teil = teil.left(32);
    while (teil.startsWith(QLatin1Char('-'))) teil.remove(0, 1);
    while (teil.endsWith(QLatin1Char('-'))) teil.chop(1);
    return teil.isEmpty() ? ersatz : teil;
}

QStringList DateiAnfang(const QString& programm, const QDateTime& jetzt) {
    const QLocale locale;
    // Uses the default QLocale, so the text follows the system locale at the time of the call.
    return {programm, locale.toString(jetzt.date(), QLocale::LongFormat),
            locale.toString(jetzt.time(), QLocale::ShortFormat)};
}

QByteArray DateiBytes(const QStringList& zeilen) {
    // The last line also gets CR LF, so the bytes end with a line break; an empty list gives just
    // CR LF.
    return AchtBitKodieren(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString Zonenzeile(const QStringList& felder) {
    QString zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        zeile += felder.at(i);
        if (i + 1 < felder.size())
            zeile += QString(Zone - static_cast<int>(zeile.size() % Zone), QLatin1Char(' '));
    }
    return zeile;
}

std::optional<QString> FestkommaText(double wert, int dezimalen) {
    // Works in whole units of the last place: -1.23456 with 2 decimals gives ganz 123, einheiten
    // 1, bruch 23 and "-1.23". The magnitude is rounded, so halves go away from zero, and -0.004
    // rounds to ganz 0 and prints "0.00" without a sign. NaN fails the negated comparison and
    // gives nothing, as do infinities and 1e15 units or more.
    const double faktor = std::pow(10.0, dezimalen);
    const double ganz = std::round(std::fabs(wert) * faktor);
    if (!(ganz < FestkommaEinheitenMax)) return std::nullopt;
    const auto einheiten = static_cast<qint64>(ganz / faktor);
    const auto bruch = static_cast<qint64>(ganz - static_cast<double>(einheiten) * faktor);
    const QString vorzeichen = (wert < 0 && ganz != 0) ? QStringLiteral("-") : QString();
    return vorzeichen + QString::number(einheiten) + QLatin1Char('.') +
           QString::number(bruch).rightJustified(dezimalen, QLatin1Char('0'));
}

std::optional<QString> FestkommaZelle(const QString& zelle, int dezimalen) {
    // A cell that EingabeZahl does not read as a number gives nothing.
    const auto zahl = EingabeZahl(zelle);
    return zahl ? FestkommaText(*zahl, dezimalen) : std::nullopt;
}

std::optional<double> FestkommaWert(const QString& feld, int dezimalen) {
    // The full stop is required: "1.", ".5" and "-.5" match, "12" does not.
    static const QRegularExpression muster(QStringLiteral("^(-?)(\\d*)\\.(\\d*)$"));
    const auto treffer = muster.match(feld);
    if (!treffer.hasMatch()) return std::nullopt;
    const QString ganz = treffer.captured(2);
    // Places beyond what a double holds add nothing.
    const QString bruch = treffer.captured(3).left(17);
    // Rejects "." and "-." alone.
    if (ganz.isEmpty() && bruch.isEmpty()) return std::nullopt;
    bool ok = true;
    const double einheiten = ganz.isEmpty() ? 0 : ganz.toDouble(&ok);
    if (!ok || !std::isfinite(einheiten)) return std::nullopt;
    // For example, "3.25" gives einheiten 3 and anteil 25/100, so wert 3.25.
    const double anteil = bruch.isEmpty() ? 0 : bruch.toDouble() / std::pow(10.0, bruch.size());
    const double wert = einheiten + anteil;
    // Rejects values that FestkommaText cannot write back at the requested places, such as a long
    // integer part with many decimals.
    if (!FestkommaText(wert, dezimalen)) return std::nullopt;
    // The sign is applied last, so "-0.0" gives negative zero.
    return treffer.captured(1).isEmpty() ? wert : -wert;
}

const QStringList& DateiKoepfe() {
    static const QStringList koepfe{QStringLiteral("OrvoRt Linearisierungstabelle"),
                                    QStringLiteral("KeltA Linearisierungstabelle"),
                                    QStringLiteral("OrvoMc Linearisierungstabelle"),
                                    QStringLiteral("VqKonfi"),
                                    QStringLiteral("KeltB Konfigurationsdatei"),
                                    QStringLiteral("Orvo Pr Konfiguratonsdatei")};
    return koepfe;
}

int DateiInhaltsSeite(const QByteArray& inhalt) {
    DateiLeser z(inhalt);
    // Items before the first recognised header are ignored. Header indexes 0 and 1 mean page 1 and
    // index 2 page 2. For later headers, the rest of the file is searched for an item containing
    // "PrConfiguration"; without one the result is 0, and no further header is looked at.
    for (auto e = z.element(); e; e = z.element()) {
        const qsizetype kopf = DateiKoepfe().indexOf(*e);
        if (kopf < 0) continue;
        if (kopf <= 1) return 1;
        if (kopf == 2) return 2;
        for (auto v = z.element(); v; v = z.element())
            if (v->contains(QLatin1String("PrConfiguration"))) return 7;
        return 0;
    }
    return 0;
}

QString DateiUnverstandenMeldung(int fremdeSeite, int seite) {
    if (fremdeSeite == 0) return Text(724);
    const auto art = [](int s) {
        // Any page other than 1 or 2 is named as a pressure file.
        return EigenerTextVon(s == 1   ? EigenerText::DateiArtRtKurve
                              : s == 2 ? EigenerText::DateiArtFeuchtekurve
                                       : EigenerText::DateiArtDruck);
    };
    return EigenerTextVon(EigenerText::FremdeDateiArt).arg(art(fremdeSeite), art(seite));
}

DateiLeser::DateiLeser(const QByteArray& inhalt) {
    // Lines split on LF lose a trailing CR, so CR LF and LF files read the same. Only the one
    // empty piece after a final line break is dropped, so an empty file gives no lines and
    // "abc\n\n" gives "abc" and "".
    zeilen_ = AchtBitDekodieren(inhalt).split(QLatin1Char('\n'));
    for (QString& z : zeilen_)
        if (z.endsWith(QLatin1Char('\r'))) z.chop(1);
    if (!zeilen_.isEmpty() && zeilen_.back().isEmpty()) zeilen_.removeLast();
}

std::optional<QString> DateiLeser::element() {
    // restOffen_ marks that the current line still has text after a comma: "a, b" yields "a", then
    // "b", before the next line is taken. An empty line or a trailing comma yields an empty item,
    // not nothing.
    if (!restOffen_) {
        if (pos_ >= zeilen_.size()) return std::nullopt;
        rest_ = zeilen_.at(pos_++);
        restOffen_ = true;
    }
    const qsizetype komma = rest_.indexOf(QLatin1Char(','));
    const QString e = komma < 0 ? rest_ : rest_.left(komma);
    rest_ = komma < 0 ? QString() : rest_.mid(komma + 1);
    restOffen_ = komma >= 0;
    return e.trimmed();
}

std::optional<QString> DateiLeser::zeile() {
    // After element stopped at a comma this returns the untrimmed remainder, e.g. " b" after "a"
    // from "a, b".
    if (restOffen_) {
        restOffen_ = false;
        return std::exchange(rest_, QString());
    }
    if (pos_ >= zeilen_.size()) return std::nullopt;
    return zeilen_.at(pos_++);
}

bool DateiLeser::suchen(const QStringList& gesucht) {
    // The matching item is consumed too, so reading continues after it.
    for (auto e = element(); e; e = element())
        if (gesucht.contains(*e)) return true;
    return false;
}

std::optional<int> DateiLeser::anzahl(int hoechstens) {
    const auto e = element();
    if (!e) return std::nullopt;
    bool ok = false;
    // The whole item must be an integer, so "3x" or "" gives nothing; the item is consumed either
    // way.
    const int n = e->toInt(&ok);
    if (!ok || n < 0 || n > hoechstens) return std::nullopt;
    return n;
}

std::optional<QByteArray> GeraeteDateiLesen(const QString& pfad, int& fehler) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        // A failed open is reported as a missing file or as an access error, depending on whether
        // the file exists.
        fehler = datei.exists() ? Fehlernummer::Dateizugriff : Fehlernummer::DateiNichtGefunden;
        return std::nullopt;
    }
    // An oversize file comes back as empty content rather than as an error, and fehler is left
    // unchanged.
    if (datei.size() > GeraeteDateiGroesseMax) return QByteArray();
    // Reading one byte past the limit also catches a file that grew after the size check.
    QByteArray inhalt = datei.read(GeraeteDateiGroesseMax + 1);
    if (datei.error() != QFileDevice::NoError) {
        fehler = Fehlernummer::Dateizugriff;
        return std::nullopt;
    }
    return inhalt.size() > GeraeteDateiGroesseMax ? QByteArray() : inhalt;
}

}  // namespace orvo
