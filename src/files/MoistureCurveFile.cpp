/*
 * Writes and reads the text file of a moisture linearisation table: McPunkte pairs of reference
 * and moisture values, plus optional alignment pairs. McDateiText lays the lines out in
 * 14-character zones with two-decimal numbers and CRLF endings in Latin-1, and McDateiSpeichern
 * saves the result through QSaveFile. McDateiLesen accepts the header of any of the known table
 * and configuration files, skips the count and page lines, and parses the points and pairs.
 * McDateiOeffnen adds the user messages, and McDateiEinsetzen copies the points into the editor.
 */
#include "files/MoistureCurveFile.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <cmath>

#include "base/Clock.h"
#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "base/RuntimeError.h"

namespace orvo {
namespace {

constexpr int Zone = 14;
const QString Kopf = QStringLiteral("OrvoMc Linearisierungstabelle");
const QString Abgleich = QStringLiteral("Abgleichpunkte");
const QStringList AlleKoepfe = {QStringLiteral("OrvoRt Linearisierungstabelle"),
                                QStringLiteral("KeltA Linearisierungstabelle"),
                                Kopf,
                                QStringLiteral("VqKonfi"),
                                QStringLiteral("KeltB Konfigurationsdatei"),
                                QStringLiteral("Orvo Pr Konfiguratonsdatei")};

// Fields in print zones: every field but the last padded to the next zone start.
QString zonen(const QStringList& felder) {
    QString zeile;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        zeile += felder.at(i);
        // For example, "1" gets 13 blanks and the next field starts at column 14. A field that
        // already ends on a zone boundary gets a full 14 blanks.
        if (i + 1 < felder.size())
            zeile += QString(Zone - static_cast<int>(zeile.size() % Zone), QLatin1Char(' '));
    }
    return zeile;
}

QString ganzzahlFeld(int zahl) {
    // A blank stands in place of a plus sign, and a blank follows the digits: 20 gives " 20 " and
    // -3 gives "-3 ".
    return (zahl < 0 ? QStringLiteral("-") : QStringLiteral(" ")) +
           QString::number(std::abs(zahl)) + QLatin1Char(' ');
}

// Half away from zero to two decimals, a full stop, "-" also before 0.
QString festkomma(double wert) {
    // Rounding is done on the magnitude in hundredths: 0.125 becomes 12.5, which rounds to 13,
    // giving "0.13". Likewise -2.5 gives "-2.50".
    const long long hundertstel = std::llround(std::fabs(wert) * 100.0);
    // A value that rounds to zero hundredths is written without a sign: -0.004 gives "0.00".
    const bool negativ = wert < 0 && hundertstel != 0;
    return (negativ ? QStringLiteral("-") : QString()) + QString::number(hundertstel / 100) +
           QLatin1Char('.') + QStringLiteral("%1").arg(hundertstel % 100, 2, 10, QLatin1Char('0'));
}

double zahlVonZelle(const QString& text) {
    const auto zahl = EingabeZahl(text);
    // An unreadable cell becomes a Laufzeitfehler, which McDateiSpeichern catches and reports.
    if (!zahl) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    return *zahl;
}

// A field written with two decimals: the integer part up to the full stop, the digits after
// it as hundredths; "-" anywhere makes it negative.
QString feldWert(const QString& feld) {
    const qsizetype punkt = feld.indexOf(QLatin1Char('.'));
    // The sign comes only from the "-" test below, so the integer part is used as a magnitude. For
    // example, "-1.25" becomes 1 + 25/100 and then -1.25.
    const double ganz = std::fabs(FuehrendeZahl(feld.left(punkt + 1)));
    const double bruch = FuehrendeZahl(feld.mid(punkt + 1)) / 100.0;
    const double wert = ganz + bruch;
    return ZahlText(feld.contains(QLatin1Char('-')) ? -wert : wert, 2);
}

// "a b c" → the first field and the trimmed rest.
std::pair<QString, QString> teilen(const QString& zeile) {
    const QString t = zeile.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    // A line without a blank is all first field: "7" gives {"7", ""}.
    if (blank < 0) return {t, QString()};
    return {t.left(blank), t.mid(blank + 1).trimmed()};
}

class Zeilen {
  public:
    explicit Zeilen(const QByteArray& inhalt)
        : zeilen_(QString::fromLatin1(inhalt).split(QLatin1Char('\n'))) {}
    bool ende() const { return pos_ >= zeilen_.size(); }
    QString naechste() { return ende() ? QString() : zeilen_.at(pos_++).trimmed(); }
    // Items until one equals `gesucht` (a line, or its parts between commas).
    bool suchen(const QStringList& gesucht) {
        // Each call consumes lines up to and including the matching one, so reading continues
        // right after it. If nothing matches, every line has been consumed.
        while (!ende())
            for (const QString& teil : naechste().split(QLatin1Char(',')))
                if (gesucht.contains(teil.trimmed())) return true;
        return false;
    }

  private:
    QStringList zeilen_;
    qsizetype pos_ = 0;
};

}  // namespace

QByteArray McDateiText(const QString& programm, const QDateTime& jetzt, int seite,
                       const McEditor& e, const std::vector<McPaar>& paare) {
    // The page is stored 1-based. The date and time use the current locale's formats.
    QStringList zeilen{programm,
                       QLocale().toString(jetzt.date(), QLocale::LongFormat),
                       QLocale().toString(jetzt.time(), QLocale::ShortFormat),
                       Kopf,
                       ganzzahlFeld(McPunkte),
                       ganzzahlFeld(seite + 1)};
    for (std::size_t j = 0; j < McPunkte; ++j)
        zeilen << zonen({QString::number(j + 1), festkomma(zahlVonZelle(e.ref[j])),
                         festkomma(zahlVonZelle(e.feuchte[j]))});
    if (!paare.empty()) {
        zeilen << Abgleich << ganzzahlFeld(static_cast<int>(paare.size()));
        for (const McPaar& p : paare)
            zeilen << zonen({festkomma(zahlVonZelle(p.first)), festkomma(zahlVonZelle(p.second))});
    }
    // Every line, including the last, ends in CRLF.
    return (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

McDateiDaten McDateiLesen(const QByteArray& inhalt) {
    McDateiDaten d;
    Zeilen z(inhalt);
    // Any known header is accepted, so a file written for another table or configuration also
    // passes this check.
    if (!z.suchen(AlleKoepfe)) {
        d.unbekanntesFormat = true;
        return d;
    }
    z.naechste();  // the point count and the page: the points go to the page shown
    z.naechste();
    for (int i = 1; i <= McPunkte; ++i) {
        const auto [nummer, rest] = teilen(z.naechste());
        const auto [innen, feuchte] = teilen(rest);
        // A line with nothing after the number, or a first value without a full stop, marks the
        // format unknown and stops reading points. The points read before it are kept, and the
        // search for the alignment section still goes on.
        if (rest.isEmpty() || !innen.contains(QLatin1Char('.'))) {
            d.unbekanntesFormat = true;
            break;
        }
        d.punkte.emplace_back(feldWert(innen), feldWert(feuchte));
    }
    if (!z.suchen({Abgleich})) return d;
    // The count is the number at the start of the next line. A count that is zero, negative or
    // unreadable means no pairs.
    const int m = static_cast<int>(FuehrendeZahl(z.naechste()));
    if (m <= 0) return d;
    std::vector<McPaar> paare;
    // Reading stops at the end of the text even if fewer than m lines remain.
    for (int r = 0; r < m && !z.ende(); ++r) {
        const auto [innen, feuchte] = teilen(z.naechste());
        if (feuchte.isEmpty() || !innen.contains(QLatin1Char('.'))) {
            d.unbekanntesFormat = true;
            break;
        }
        paare.emplace_back(feldWert(innen), feldWert(feuchte));
    }
    // Pairs read before a bad line are kept.
    d.paare = paare;
    return d;
}

std::optional<McDateiDaten> McDateiOeffnen(const QString& pfad) {
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        Meldung(Text(719), MessageIcon::Warning, Text(310));
        return std::nullopt;
    }
    McDateiDaten daten = McDateiLesen(datei.readAll());
    // An unknown format triggers a warning, but the data read so far is still returned.
    if (daten.unbekanntesFormat) Meldung(Text(724), MessageIcon::Warning, Text(639));
    return daten;
}

bool McDateiSpeichern(const QString& pfad, int seite, const McEditor& editor,
                      const std::vector<McPaar>& paare) {
    try {
        const QByteArray text = McDateiText(ProduktName(), clock().now(), seite, editor, paare);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failure leaves the old file in place.
        QSaveFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly) || datei.write(text) != text.size() ||
            !datei.commit())
            throw Laufzeitfehler(Fehlernummer::Dateizugriff);
    } catch (const Laufzeitfehler& fehler) {
        Meldung(fehler.meldung(), MessageIcon::Error, Text(6));
        return false;
    }
    return true;
}

void McDateiEinsetzen(const McDateiDaten& daten, McEditor& editor) {
    // At most McPunkte points are copied. Rows the file did not supply keep their text, and the
    // alignment pairs are not touched.
    for (std::size_t j = 0; j < daten.punkte.size() && j < McPunkte; ++j) {
        editor.ref[j] = daten.punkte[j].first;
        editor.feuchte[j] = daten.punkte[j].second;
    }
}

}  // namespace orvo
