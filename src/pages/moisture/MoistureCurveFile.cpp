#include "pages/moisture/MoistureCurveFile.h"

#include <QStringList>

#include "base/FileFormat.h"
#include "base/Globales.h"
#include "base/RuntimeError.h"
#include "base/TextFiles.h"

namespace orvo {
namespace {

const QString Kopf = QStringLiteral("OrvoMc Linearisierungstabelle");

QString feldText(const QString& zelle) {
    if (!EingabeZahl(zelle)) throw Laufzeitfehler(Fehlernummer::Typunvertraeglich);
    const auto text = FestkommaZelle(zelle, 2);
    if (!text) throw Laufzeitfehler(Fehlernummer::Ueberlauf);
    return *text;
}

// The two values of a line from field `ab` on, as the editor shows them; nothing when the
// line has too few fields, a value is no fixed-point field or one the instrument cannot hold.
std::optional<McPaar> paarLesen(const std::optional<QString>& zeile, int ab) {
    if (!zeile) return std::nullopt;
    const QStringList f = zeile->simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (f.size() < ab + 2) return std::nullopt;
    const auto a = FestkommaWert(f.at(ab), 2);
    const auto b = FestkommaWert(f.at(ab + 1), 2);
    if (!a || !b) return std::nullopt;
    McPaar paar{ZahlText(*a, 2), ZahlText(*b, 2)};
    if (!McZellWert(paar.first) || !McZellWert(paar.second)) return std::nullopt;
    return paar;
}

}  // namespace

QByteArray McDateiText(const QString& programm, const QDateTime& jetzt, int seite,
                       const McEditor& e, const std::vector<McPaar>& paare) {
    QStringList zeilen = DateiAnfang(programm, jetzt);
    zeilen << Kopf << ZahlFeld(McPunkte) << ZahlFeld(seite + 1);
    for (std::size_t j = 0; j < McPunkte; ++j)
        zeilen << Zonenzeile({QString::number(j + 1), feldText(e.ref[j]), feldText(e.feuchte[j])});
    if (!paare.empty()) {
        zeilen << AbgleichKopf << ZahlFeld(static_cast<int>(paare.size()));
        for (const McPaar& p : paare) zeilen << Zonenzeile({feldText(p.first), feldText(p.second)});
    }
    return DateiBytes(zeilen);
}

McDateiDaten McDateiLesen(const QByteArray& inhalt) {
    McDateiDaten d;
    // Another page's file would put its counts and codes where the points stand.
    const int seite = DateiInhaltsSeite(inhalt);
    DateiLeser z(inhalt);
    if (seite != 2 || !z.suchen(DateiKoepfe())) {
        d.unbekanntesFormat = true;
        d.fremdeSeite = seite != 2 ? seite : 0;
        return d;
    }
    z.element();  // the point count and the page: the points go to the page shown
    z.element();
    for (int i = 1; i <= McPunkte; ++i) {
        const auto punkt = paarLesen(z.zeile(), 1);
        if (!punkt) {
            d.unbekanntesFormat = true;
            return d;
        }
        d.punkte.push_back(*punkt);
    }
    if (!z.suchen({AbgleichKopf})) return d;
    const auto m = z.anzahl(10000);
    if (!m) {
        d.unbekanntesFormat = true;
        return d;
    }
    std::vector<McPaar> paare;
    for (int r = 0; r < *m; ++r) {
        const auto paar = paarLesen(z.zeile(), 0);
        if (!paar) {
            d.unbekanntesFormat = true;
            return d;
        }
        paare.push_back(*paar);
    }
    if (!paare.empty()) d.paare = paare;
    return d;
}

void McDateiEinsetzen(const McDateiDaten& daten, McEditor& editor) {
    for (std::size_t j = 0; j < daten.punkte.size() && j < McPunkte; ++j) {
        editor.ref[j] = daten.punkte[j].first;
        editor.feuchte[j] = daten.punkte[j].second;
    }
}

}  // namespace orvo
