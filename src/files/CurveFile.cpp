/*
 * Writes and reads the text file of a resistance–temperature linearisation table, with an optional
 * section of reference points. The writer builds the common file start, the header, the point
 * count and one zoned line per point, then the references if there are any. The reader looks for a
 * known header, reads the points, then reads the optional reference section. Any failure yields an
 * empty content marked as a format error.
 */
#include "files/CurveFile.h"

#include <QStringList>

#include "base/Globales.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"
#include "files/FileFormat.h"

namespace orvo {
namespace {

const QString Kopf = QStringLiteral("OrvoRt Linearisierungstabelle");

// Runs of blanks collapse to one, so "1   2.5  3" gives three fields.
QStringList felder(const QString& zeile) {
    return zeile.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool punkteLesen(DateiLeser& z, RtDateiInhalt& r) {
    const auto n = z.anzahl(RtPunktzahl);
    // A missing count, or one below 1, fails.
    if (!n || *n < 1) return false;
    RtTabelle punkte(static_cast<std::size_t>(*n));
    for (RtZeile& punkt : punkte) {
        const auto zeile = z.zeile();
        if (!zeile) return false;
        const QStringList f = felder(*zeile);
        // The first field, the point's number, is not used. The second field is the resistance and
        // the third is the temperature.
        if (f.size() != 3) return false;
        const auto w = FestkommaWert(f.at(1));
        const auto t = FestkommaWert(f.at(2));
        if (!w || !t) return false;
        // Resistance is kept with 5 decimals and temperature with 3.
        punkt = {ZahlText(*w, 5), ZahlText(*t, 3)};
    }
    r.datei.punkte = std::move(punkte);
    return true;
}

bool referenzenLesen(DateiLeser& z, RtDateiInhalt& r) {
    // A missing reference header means there are no references, which is not an error.
    if (!z.suchen({AbgleichKopf})) return true;
    const auto m = z.anzahl(10000);
    if (!m) return false;
    for (int i = 0; i < *m; ++i) {
        const auto zeile = z.zeile();
        if (!zeile) return false;
        const QStringList f = felder(*zeile);
        if (f.size() < 2 || f.size() > 3) return false;
        // Three fields are T act, resistance, T set; two are T set and resistance.
        const QString& tsoll = f.size() == 3 ? f.at(2) : f.at(0);
        // The set temperature must contain a full stop, whichever form the line has.
        if (!tsoll.contains(QLatin1Char('.'))) return false;
        try {
            r.datei.referenzen.push_back(
                {f.size() == 3 ? ZahlText(PunktZahl(f.at(0)), 5) : QString(),
                 ZahlText(PunktZahl(f.at(1)), 5), ZahlText(PunktZahl(tsoll), 3)});
        } catch (const Laufzeitfehler&) {
            return false;
        }
    }
    // A section with a count of 0 is read without error but leaves hatReferenzen false.
    r.hatReferenzen = *m > 0;
    return true;
}

}  // namespace

std::optional<QByteArray> RtKurvenDateiSchreiben(const RtKurvenDatei& d, const QString& programm,
                                                 const QDateTime& jetzt, int* fehlerZeile) {
    QStringList zeilen = DateiAnfang(programm, jetzt);
    zeilen << Kopf << ZahlFeld(static_cast<int>(d.punkte.size()));
    for (std::size_t i = 0; i < d.punkte.size(); ++i) {
        const auto w = EingabeZahl(d.punkte[i].widerstand);
        const auto t = EingabeZahl(d.punkte[i].temperatur);
        if (!w || !t) {
            // The number is 1-based, matching how points are numbered in the file. A bad reference
            // returns nothing without setting it.
            if (fehlerZeile) *fehlerZeile = static_cast<int>(i + 1);
            return std::nullopt;
        }
        zeilen << Zonenzeile({QString::number(i + 1), FestkommaText(*w, 5), FestkommaText(*t, 3)});
    }
    if (!d.referenzen.empty()) {
        zeilen << AbgleichKopf << ZahlFeld(static_cast<int>(d.referenzen.size()));
        for (const RtReferenz& r : d.referenzen) {
            const auto w = EingabeZahl(r.widerstand);
            const auto soll = EingabeZahl(r.tsoll);
            if (!w || !soll) return std::nullopt;
            // A reference without actual value (from a file) keeps the two-field form.
            if (const auto ist = EingabeZahl(r.tist))
                zeilen << Zonenzeile(
                    {FestkommaText(*ist, 5), FestkommaText(*w, 5), FestkommaText(*soll, 3)});
            else
                zeilen << Zonenzeile({FestkommaText(*soll, 3), FestkommaText(*w, 5)});
        }
    }
    return DateiBytes(zeilen);
}

RtDateiInhalt RtKurvenDateiLesen(const QByteArray& inhalt) {
    RtDateiInhalt r;
    DateiLeser z(inhalt);
    // Short-circuit order matters: points are read only after a header is found, and references
    // only after all points.
    r.formatFehler = !z.suchen(DateiKoepfe()) || !punkteLesen(z, r) || !referenzenLesen(z, r);
    // Partial content is discarded, so a caller never receives half a table.
    if (r.formatFehler) r = {{}, false, true};
    return r;
}

}  // namespace orvo
