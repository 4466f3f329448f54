#include "pages/moisture/Material.h"

#include <QScopedValueRollback>
#include <algorithm>

#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "journal/Journal.h"
#include "pages/moisture/SubFunction.h"

namespace orvo {
namespace {

// A number as the instrument's display shows it: a blank before a positive one.
QString signiert(int zahl) {
    return zahl < 0 ? QString::number(zahl) : QLatin1Char(' ') + QString::number(zahl);
}

}  // namespace

QString MfMaterialName(int a, const MfAnzahlen& n, int linMcAnzahl) {
    const int T = n.T();
    if (a == T) return QStringLiteral(".ref");
    static const char* const feste[] = {"h.  A", "h.  b", "h.  c", "h.  d", "h. AS"};
    if (a >= 0 && a <= 4) return QLatin1String(feste[a]);
    if (a < n.MfAnzahl_h) return QStringLiteral("h.") + signiert(a - 4);
    if (a < n.MfAnzahl_h + n.MfAnzahl_b)
        return QStringLiteral("b.") + signiert(a - n.MfAnzahl_h + 1);
    if (a < n.MfAnzahl_h + n.MfAnzahl_b + n.MfAnzahl_P)
        return QStringLiteral("P.") + signiert(a - n.MfAnzahl_h - n.MfAnzahl_b + 1);
    if (a < T)
        return QStringLiteral("S.") + signiert(a - n.MfAnzahl_h - n.MfAnzahl_b - n.MfAnzahl_P + 1);
    if (a <= T + linMcAnzahl) return QStringLiteral("usr.") + signiert(a - T);
    return signiert(a);
}

bool Materialwahl::Lesen(bool melden) {
    if (OrvoMf_ReadMat_Active) return favoritenzahl.has_value();
    const QScopedValueRollback aktiv(OrvoMf_ReadMat_Active, true);
    favoritenzahl.reset();
    favoriten = {};
    if (g_.Basisadresse == 0) return false;
    const BusTransfer transfer(g_.Basisadresse);
    std::int16_t erster = BusStatus::Ok;
    // A request's answer, or nothing; nothing more is asked once the instrument fell silent.
    const auto lesen = [&](int code) -> std::optional<std::int32_t> {
        if (erster == BusStatus::KeineAntwort) return std::nullopt;
        const auto a = UnterfunktionLesen(transfer, code);
        if (a.status == BusStatus::Ok) return a.zahl;
        if (erster == BusStatus::Ok) erster = a.status;
        return std::nullopt;
    };
    // A count that cannot be read keeps its old value.
    for (auto [code, ziel] :
         {std::pair{12, &anzahlen.MfAnzahl_h}, std::pair{13, &anzahlen.MfAnzahl_b},
          std::pair{14, &anzahlen.MfAnzahl_P}, std::pair{15, &anzahlen.MfAnzahl_S}})
        if (const auto n = lesen(code)) *ziel = *n;
    if (const auto n = lesen(16)) LinMcAnzahl = std::clamp(*n, 0, 4);
    favoritenzahl = lesen(17);
    if (favoritenzahl && *favoritenzahl >= 1)
        for (std::size_t i = 0; i < favoriten.size(); ++i)
            favoriten[i] = lesen(18 + static_cast<int>(i));
    if (erster != BusStatus::Ok && melden)
        Meldung(BusFehlerText(erster), MessageIcon::Error, g_.Titel);
    vollstaendig_ = erster == BusStatus::Ok;
    return favoritenzahl.has_value();
}

Materialwahl::Aenderung Materialwahl::schreiben(int code, std::int32_t zahl, const char* titel) {
    if (g_.Basisadresse == 0) return Aenderung::Gescheitert;
    Aenderung ergebnis = Aenderung::Verweigert;
    // The setting as last read, its key in the change log, and the status of the write.
    const auto wert = [this, code]() -> std::optional<std::int32_t> {
        return code == 17 ? favoritenzahl : favoriten.at(static_cast<std::size_t>(code - 18));
    };
    const auto text = [](std::optional<std::int32_t> w) {
        return w ? QString::number(*w) : QString();
    };
    const QString vorher = text(wert());
    const QString schluessel = code == 17 ? QStringLiteral("favouriteCount")
                                          : QStringLiteral("favourites.%1").arg(code - 18);
    std::optional<std::int16_t> gesendet;
    {
        const BusTransfer transfer(g_.Basisadresse);
        const Geraet::LoggerSperre sperre = g_.LoggerSperrePruefen(748, g_.Titel);
        if (sperre == Geraet::LoggerSperre::Fehler) ergebnis = Aenderung::Gescheitert;
        if (sperre == Geraet::LoggerSperre::Frei) {
            const std::int16_t status = UnterfunktionSchreiben(transfer, code, zahl).status;
            gesendet = status;
            ergebnis = status == BusStatus::Ok ? Aenderung::Geschrieben : Aenderung::Gescheitert;
            if (ergebnis == Aenderung::Gescheitert)
                Meldung(BusFehlerText(status), MessageIcon::Error, QLatin1String(titel));
        }
    }
    // The page shows what the instrument holds, also after a refusal; a failure just told
    // is not told again. A write whose read-back failed is no success: what the instrument
    // holds is unknown, and it may not answer the next one either.
    Lesen(ergebnis != Aenderung::Gescheitert);
    if (gesendet)
        Protokollieren(g_, {QStringLiteral("material"), schluessel, vorher, QString::number(zahl),
                            AusgangVon(*gesendet),
                            *gesendet == BusStatus::Bereich ? text(wert()) : QString()});
    if (ergebnis == Aenderung::Geschrieben && !vollstaendig_) ergebnis = Aenderung::Gescheitert;
    return ergebnis;
}

Materialwahl::Aenderung Materialwahl::ModusSchreiben(bool vorauswahl) {
    return schreiben(17, vorauswahl ? 1 : 0, "opt_MfMaterialwahl_Click");
}

Materialwahl::Aenderung Materialwahl::FavoritenzahlSchreiben(int anzahl) {
    return schreiben(17, anzahl, "cmb_MfFavoritenzahl_Click");
}

Materialwahl::Aenderung Materialwahl::FavoritSchreiben(int index, int material) {
    return schreiben(18 + index, material, "cmb_MfFavorit_Click");
}

}  // namespace orvo
