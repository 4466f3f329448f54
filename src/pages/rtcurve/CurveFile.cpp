/*
 * Writes and reads the resistance-thermometer curve file as text lines. A file holds the common
 * opening lines, the Kopf line, the point count, and one zoned line per point: index, resistance
 * to 5 decimals, temperature to 3 decimals. An optional AbgleichKopf section follows, with a count
 * and reference lines. Reading requires the content to belong to page 1 and a known header. It
 * then parses the points and the optional references; any failure empties the whole result and
 * sets formatFehler.
 */
#include "pages/rtcurve/CurveFile.h"

#include <QStringList>

#include "base/FileFormat.h"
#include "base/Globales.h"
#include "base/TextFiles.h"

namespace orvo {
namespace {

const QString Kopf = QStringLiteral("OrvoRt Linearisierungstabelle");

QStringList felder(const QString& zeile) {
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The count must be at least 1 and is limited by RtPunktzahl. Each line needs exactly three
// fields; the leading index is not checked, and values are normalised to 5 and 3 decimals. Points
// replace the result only once all of them parsed.
bool punkteLesen(DateiLeser& z, RtDateiInhalt& r) {
    const auto n = z.anzahl(RtPunktzahl);
    if (!n || *n < 1) return false;
    RtTabelle punkte(static_cast<std::size_t>(*n));
    for (RtZeile& punkt : punkte) {
        const auto zeile = z.zeile();
        if (!zeile) return false;
        const QStringList f = felder(*zeile);
        if (f.size() != 3) return false;
        const auto w = FestkommaWert(f.at(1), 5);
        const auto t = FestkommaWert(f.at(2), 3);
        if (!w || !t) return false;
        punkt = {ZahlText(*w, 5), ZahlText(*t, 3)};
    }
    r.datei.punkte = std::move(punkte);
    return true;
}

bool referenzenLesen(DateiLeser& z, RtDateiInhalt& r) {
    // A file without the reference header still reads correctly, just with no references.
    if (!z.suchen({AbgleichKopf})) return true;
    const auto m = z.anzahl(10000);
    if (!m) return false;
    for (int i = 0; i < *m; ++i) {
        const auto zeile = z.zeile();
        if (!zeile) return false;
        const QStringList f = felder(*zeile);
        // A reference line may have two or three fields; anything else fails the whole read.
        if (f.size() < 2 || f.size() > 3) return false;
        // Three fields are T act, resistance, T set; two are T set and resistance.
        const bool mitIst = f.size() == 3;
        // The two-field form leaves the actual value empty, which the writer turns back into two
        // fields.
        const auto ist = mitIst ? FestkommaWert(f.at(0), 5) : std::optional<double>(0);
        const auto widerstand = FestkommaWert(f.at(1), 5);
        const auto soll = FestkommaWert(f.at(mitIst ? 2 : 0), 3);
        if (!ist || !widerstand || !soll) return false;
        r.datei.referenzen.push_back(
            {mitIst ? ZahlText(*ist, 5) : QString(), ZahlText(*widerstand, 5), ZahlText(*soll, 3)});
    }
    // A reference section with count 0 reads successfully but reports no references.
    r.hatReferenzen = *m > 0;
    return true;
}

}  // namespace

std::optional<QByteArray> RtKurvenDateiSchreiben(const RtKurvenDatei& d, const QString& programm,
                                                 const QDateTime& jetzt, int* fehlerZeile) {
    QStringList zeilen = DateiAnfang(programm, jetzt);
    zeilen << Kopf << ZahlFeld(static_cast<int>(d.punkte.size()));
    for (std::size_t i = 0; i < d.punkte.size(); ++i) {
        const auto w = FestkommaZelle(d.punkte[i].widerstand, 5);
        const auto t = FestkommaZelle(d.punkte[i].temperatur, 3);
        if (!w || !t) {
            // fehlerZeile is 1-based, so a bad first point reports 1; a bad reference does not
            // touch it.
            if (fehlerZeile) *fehlerZeile = static_cast<int>(i + 1);
            return std::nullopt;
        }
        // A point line holds its 1-based index, then resistance and temperature, matching what
        // punkteLesen expects.
        zeilen << Zonenzeile({QString::number(i + 1), *w, *t});
    }
    if (!d.referenzen.empty()) {
        zeilen << AbgleichKopf << ZahlFeld(static_cast<int>(d.referenzen.size()));
        for (const RtReferenz& r : d.referenzen) {
            const auto w = FestkommaZelle(r.widerstand, 5);
            const auto soll = FestkommaZelle(r.tsoll, 3);
            if (!w || !soll) return std::nullopt;
            // A reference without actual value (from a file) keeps the two-field form.
            if (!EingabeZahl(r.tist))
                zeilen << Zonenzeile({*soll, *w});
            else if (const auto ist = FestkommaZelle(r.tist, 5))
                zeilen << Zonenzeile({*ist, *w, *soll});
            else
                return std::nullopt;
        }
    }
    return DateiBytes(zeilen);
}

RtDateiInhalt RtKurvenDateiLesen(const QByteArray& inhalt) {
    RtDateiInhalt r;
    // Another page's file would put its counts and codes where the points stand.
    const int seite = DateiInhaltsSeite(inhalt);
    DateiLeser z(inhalt);
    r.formatFehler =
        seite != 1 || !z.suchen(DateiKoepfe()) || !punkteLesen(z, r) || !referenzenLesen(z, r);
    // A failed read keeps only the page number of a foreign file. A page-1 file that failed to
    // parse reports 0.
    if (r.formatFehler) r = {{}, false, true, seite != 1 ? seite : 0};
    return r;
}

}  // namespace orvo
