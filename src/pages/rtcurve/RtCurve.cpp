/*
 * Reads, writes and keeps the instrument's resistance-thermometer user curve in RtKurve. Its 50
 * points go through the sub-function bus channel, where point j takes four consecutive sub-codes:
 * resistance high and low words, then temperature high and low. The class also sets the flag-word
 * bit that selects the user curve and starts a resistance measurement. Each bus exchange runs
 * inside a BusTransfer on the instrument's base address, and a base address of 0 stops these
 * methods before any request. The copy `kopie` is the shared state: Lesen and Schreiben fill it,
 * RtVergleichen marks editor rows against it, and the two interpolations read it.
 */
#include "pages/rtcurve/RtCurve.h"

#include <QScopedValueRollback>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/OwnTexts.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "bus/SubFunctions.h"
#include "journal/Journal.h"
#include "pages/corrections/Corrections.h"

namespace orvo {
namespace {

namespace UF = SubFunktion;

constexpr int SubFlagwort = 0;
constexpr int SubAenderungNiedrig = 17;
constexpr int SubAenderungHoch = 18;
constexpr int SubAnzahl = 20;
constexpr int SubVorPunkten = 21;
constexpr int SubMessungHoch = 13;
constexpr int SubMessungNiedrig = 14;
// Bit of the flag word that is set while the user curve is active; Umschalten changes only this
// bit.
constexpr std::int32_t FlagUser = 4;
// A register value of 65535 means the instrument has no value: as the count it stands for a full
// curve, and as both measurement halves it means no resistance.
constexpr std::int32_t KeinWert = 65535;

// First sub-code of point j's resistance; its temperature follows at + 2.
int punktSub(int j) {
    // Example: point 1 starts at sub-code 22, so its resistance is 22/23 and its temperature
    // 24/25; point 2 starts at 26, and point 50 at 218.
    return 4 * j + 18;
}

double gerundet(double wert, int dezimalen) {
    const double faktor = std::pow(10.0, dezimalen);
    // Example: gerundet(18.5200794, 5) gives 18.52008, so both neighbours are rounded to the
    // precision the page shows before interpolating.
    return std::round(wert * faktor) / faktor;
}

// Families whose curve this program knows only in the versions 1.0 to 1.9.
bool versionUnbekannt(const Geraet& g) {
    const std::uint32_t f = g.Familie();
    const bool familie = f == 0x325 || f == 0x425 || f == 0x625 || f == 0x925;
    return familie && (g.GeraeteVersion < 10 || g.GeraeteVersion > 19);
}

// Linear interpolation in a rising table: x rounded to `dx`, y to `dy` decimals.
double interpolieren(const std::array<float, RtPunktzahl>& x,
                     const std::array<float, RtPunktzahl>& y, int n, double wert, int dx, int dy,
                     const QString& titel) {
    // The range check and the search compare in float, the precision of the table, while the
    // interpolation itself uses the double `wert`.
    const float einfach = static_cast<float>(wert);
    const auto grenze = [&](const char* wo, float bei) {
        Meldung(
            QStringLiteral("geht nicht, %1 ").arg(QLatin1String(wo)) + QString::number(bei, 'g', 7),
            MessageIcon::None, titel);
    };
    // Also taken when the copy holds no points (n 0), so an unread curve always reports the
    // minimum.
    if (n < 1 || einfach < x[0]) {
        grenze("min", x[0]);
        return RtUnterMin;
    }
    const auto letzter = static_cast<std::size_t>(n - 1);
    if (einfach > x[letzter]) {
        grenze("max", x[letzter]);
        return RtUeberMax;
    }
    std::size_t k = 0;
    while (einfach > x[k]) ++k;
    if (k == 0) return y[0];
    const double x0 = gerundet(x[k - 1], dx), x1 = gerundet(x[k], dx);
    const double y0 = gerundet(y[k - 1], dy), y1 = gerundet(y[k], dy);
    // Two points that round to the same x would divide by zero, so the upper point's y is
    // returned.
    if (x1 == x0) return y1;
    return y0 + (y1 - y0) * (wert - x0) / (x1 - x0);
}

}  // namespace

bool RtWiderstandGleich(const QString& zelle, float kopie) {
    // A never-read value (RtUngelesen) never counts as equal, so such a cell stays marked even
    // when it holds the same text.
    return kopie != RtUngelesen && zelle == WiderstandText(kopie);
}

bool RtTemperaturGleich(const QString& zelle, float kopie) {
    return kopie != RtUngelesen && zelle == TemperaturText(kopie);
}

std::vector<RtMarke> RtVergleichen(const RtTabelle& editor, const RtKopie& kopie) {
    std::vector<RtMarke> marken;
    for (std::size_t i = 0; i < editor.size(); ++i) {
        // Editor rows past the 50 points of the copy are compared against RtUngelesen, so both of
        // their cells are always marked.
        const bool punkt = i < RtPunktzahl;
        marken.push_back({!RtWiderstandGleich(editor[i].widerstand,
                                              punkt ? kopie.LinRtWiderstand[i] : RtUngelesen),
                          !RtTemperaturGleich(editor[i].temperatur,
                                              punkt ? kopie.LinRtTemperatur[i] : RtUngelesen)});
    }
    return marken;
}

RtPruefung RtTabellePruefen(const RtTabelle& tabelle) {
    RtPruefung p;
    for (int j = 0; j < static_cast<int>(tabelle.size()); ++j) {
        const RtZeile& z = tabelle[static_cast<std::size_t>(j)];
        if (!EingabeZahl(z.widerstand)) p.zellFehler = {j, 1};
        if (!EingabeZahl(z.temperatur)) p.zellFehler = {j, 2};
    }
    // The order check dereferences the parsed resistances, so it runs only when every cell holds a
    // number.
    if (p.zellFehler) return p;
    for (int j = 1; j < static_cast<int>(tabelle.size()); ++j)
        if (*EingabeZahl(tabelle[static_cast<std::size_t>(j)].widerstand) <
            *EingabeZahl(tabelle[static_cast<std::size_t>(j - 1)].widerstand))
            p.ordnungsFehler = j;
    return p;
}

std::optional<QString> RtWiderstandPruefen(float wert) {
    // The bounds are open: 0 and 400 fail. Text 740 is chosen at 400 and above, text 741 at 0 and
    // below.
    if (wert > 0 && wert < 400) return std::nullopt;
    return Text(714) + QLatin1Char('\r') + Text(wert >= 400 ? 740 : 741);
}

std::optional<QString> RtTemperaturPruefen(float wert) {
    // The 0.0001 tolerance lets exactly -200 and 1000 pass despite float rounding.
    constexpr float unten = -200.0001f, oben = 1000.0001f;
    if (wert > unten && wert < oben) return std::nullopt;
    return Text(714) + QLatin1Char('\r') + Text(wert <= unten ? 746 : 745);
}

void RtKurve::melden(std::int16_t status, MessageIcon icon) const {
    Meldung(BusFehlerText(status), icon, g_.Titel);
}

std::optional<bool> RtKurve::UserAktivLesen() {
    if (g_.Basisadresse == 0) return std::nullopt;
    const BusTransfer transfer(g_.Basisadresse);
    const auto a = UF::Lesen(bus(), transfer.adresse, SubFlagwort);
    if (a.status != BusStatus::Ok) {
        melden(a.status, MessageIcon::Error);
        return std::nullopt;
    }
    kopie.LinRtUserAktiv = (a.zahl & FlagUser) != 0;
    return kopie.LinRtUserAktiv;
}

RtKurve::Umschaltung RtKurve::Umschalten(bool user) {
    // No bus request when the copy already shows the wanted state; the copy's state is trusted
    // here.
    if (user == kopie.LinRtUserAktiv) return Umschaltung::Unveraendert;
    if (g_.LoggerHatDaten) {
        Meldung(Text(748), MessageIcon::Warning, g_.Titel);
        return Umschaltung::LoggerDaten;
    }
    if (g_.Basisadresse == 0) return Umschaltung::Fehler;
    const BusTransfer transfer(g_.Basisadresse);
    // The flag word is read fresh so that its other bits survive the write, and the copy takes the
    // instrument's state before anything changes.
    const auto wort = UF::Lesen(bus(), transfer.adresse, SubFlagwort);
    if (wort.status != BusStatus::Ok) {
        melden(wort.status, MessageIcon::Error);
        return Umschaltung::Fehler;
    }
    kopie.LinRtUserAktiv = (wort.zahl & FlagUser) != 0;
    const std::int32_t neu = user ? (wort.zahl | FlagUser) : (wort.zahl & ~FlagUser);
    const std::int16_t status = UF::Schreiben(bus(), transfer.adresse, SubFlagwort, neu).status;
    const auto schalter = [](bool an) {
        return an ? QStringLiteral("true") : QStringLiteral("false");
    };
    // The log entry is written whether or not the write succeeded; its outcome comes from the
    // write status.
    Protokollieren(g_, {QStringLiteral("rtCurve"),
                        QStringLiteral("userCurve"),
                        schalter(kopie.LinRtUserAktiv),
                        schalter(user),
                        AusgangVon(status),
                        {}});
    if (status != BusStatus::Ok) {
        melden(status, MessageIcon::Error);
        return Umschaltung::Fehler;
    }
    kopie.LinRtUserAktiv = user;
    return Umschaltung::Umgeschaltet;
}

bool RtKurve::datumLesen(int adresse) {
    kopie.letzteAenderung.reset();
    // Instruments below version 13 keep no change date; that counts as success with no date.
    if (g_.GeraeteVersion < 13) return true;
    const auto niedrig = UF::Lesen(bus(), adresse, SubAenderungNiedrig);
    const auto hoch =
        niedrig.status == BusStatus::Ok ? UF::Lesen(bus(), adresse, SubAenderungHoch) : niedrig;
    // Only a missing answer counts as failure. Any other error leaves the date empty but returns
    // true.
    if (hoch.status != BusStatus::Ok) return hoch.status != BusStatus::KeineAntwort;
    kopie.letzteAenderung = DatumVonTagzahl(bus().ConvertIntsToDate(hoch.zahl, niedrig.zahl));
    return true;
}

bool RtKurve::Lesen(const std::function<void(int, int)>& punkt, QString& anzahlText) {
    if (g_.Basisadresse == 0) return false;
    const QScopedValueRollback lesend(LinRtLeseAktiv, true);
    if (versionUnbekannt(g_)) {
        Meldung(Text(747), MessageIcon::Information, g_.Titel);
        return false;
    }
    const BusTransfer transfer(g_.Basisadresse);
    const auto anzahl = UF::Lesen(bus(), transfer.adresse, SubAnzahl);
    // 65535 in the count register is taken as a full curve of RtPunktzahl points.
    const int n = anzahl.zahl == KeinWert ? RtPunktzahl : anzahl.zahl;
    if (anzahl.status != BusStatus::Ok || n < 1 || n > RtPunktzahl) {
        anzahlText = anzahl.status != BusStatus::Ok
                         ? BusFehlerText(anzahl.status)
                         : EigenerTextVon(EigenerText::PunktzahlFalsch).arg(anzahl.zahl);
        Meldung(anzahlText, MessageIcon::Error, g_.Titel);
        return false;
    }
    LeseVerloren = false;
    kopie.LinRtAnzahl = n;
    // The copy is cleared only after the count was accepted, so a refused read keeps the earlier
    // copy.
    kopie.leeren();
    kopie.LinRtGelesen = true;
    anzahlText = QString::number(n);

    // A lost instrument ends the read: nothing more is asked, and it is told once.
    bool verloren = false;
    const auto frage = [&](int sub) {
        const auto a = UF::Lesen(bus(), transfer.adresse, sub);
        verloren = a.status == BusStatus::KeineAntwort;
        return a;
    };
    // After a lost answer the loop stops at once. A point whose resistance fails keeps RtUngelesen
    // in both columns, because its temperature is then not asked for.
    for (int j = 1; j <= n && !verloren; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        const int sub = punktSub(j);
        bool widerstand = false;
        if (const auto hoch = frage(sub); hoch.status == BusStatus::Ok) {
            if (const auto niedrig = frage(sub + 1); niedrig.status == BusStatus::Ok) {
                kopie.LinRtWiderstand[i] = bus().ConvertIntsToFloat(hoch.zahl, niedrig.zahl);
                widerstand = true;
            }
        }
        if (widerstand) {
            const auto hoch = frage(sub + 2);
            if (hoch.status != BusStatus::Ok) {
                // A temperature error is reported per point unless the instrument was lost, which
                // is reported once after the loop.
                if (!verloren) melden(hoch.status, MessageIcon::None);
            } else if (const auto niedrig = frage(sub + 3); niedrig.status == BusStatus::Ok) {
                kopie.LinRtTemperatur[i] = bus().ConvertIntsToFloat(hoch.zahl, niedrig.zahl);
            }
        }
        punkt(j, j * 100 / n);
    }
    // A date read that gets no answer also marks the read as lost, even when every point arrived.
    LeseVerloren = verloren || !datumLesen(transfer.adresse);
    if (LeseVerloren) melden(BusStatus::KeineAntwort, MessageIcon::Error);
    return true;
}

RtKurve::Freigabe RtKurve::SchreibenPruefen(const RtTabelle& tabelle, const RtPruefung& pruefung) {
    if (g_.LoggerSperrePruefen(772, g_.Titel) != Geraet::LoggerSperre::Frei)
        return Freigabe::LoggerDaten;
    if (CheckKorr(g_)) return Freigabe::Korrektur;
    if (pruefung.zellFehler || pruefung.ordnungsFehler) {
        Meldung(Text(pruefung.zellFehler ? 714 : 738), MessageIcon::Warning, g_.Titel);
        return Freigabe::Ungueltig;
    }
    // The instrument always takes 50 points; a shorter curve would leave old points in it.
    if (tabelle.size() != RtPunktzahl) {
        Meldung(EigenerTextVon(EigenerText::KurveUnvollstaendig).arg(RtPunktzahl),
                MessageIcon::Warning, g_.Titel);
        return Freigabe::Ungueltig;
    }
    return Freigabe::Ja;
}

bool RtKurve::Schreiben(const RtTabelle& tabelle, const std::function<void(int)>& fortschritt) {
    if (g_.Basisadresse == 0 || tabelle.size() != RtPunktzahl) return false;
    const BusTransfer transfer(g_.Basisadresse);
    std::int16_t fehler = 0;
    const auto senden = [&](int sub, std::int32_t zahl) {
        fehler = UF::Schreiben(bus(), transfer.adresse, sub, zahl).status;
        return fehler == BusStatus::Ok;
    };
    const auto protokoll = [&](const QString& schluessel, const QString& vorher,
                               const QString& gesendet) {
        Protokollieren(
            g_, {QStringLiteral("rtCurve"), schluessel, vorher, gesendet, AusgangVon(fehler), {}});
    };
    // Write enable, point count and the sub-code before the points must all be acknowledged in
    // this order; the first failure stops the chain, and `fehler` keeps its status for the
    // message.
    if (!senden(UF::SchreibFreigabe, UF::SchreibFreigabeWert) || !senden(SubAnzahl, RtPunktzahl) ||
        !senden(SubVorPunkten, 0)) {
        protokoll(QStringLiteral("points"), {}, QString::number(RtPunktzahl));
        melden(fehler, MessageIcon::Error);
        return false;
    }
    kopie.LinRtAnzahl = RtPunktzahl;
    // A value counts as the instrument's once both of its halves were acknowledged; one
    // half written leaves it unknown. The change log gets each value that differs from the
    // one read.
    const auto wertSchreiben = [&](int sub, const QString& text, float& kopieWert,
                                   const QString& schluessel, const auto& alsText) {
        const auto wert = static_cast<float>(EingabeZahl(text).value_or(0));
        std::int32_t hoch = 0, niedrig = 0;
        bus().ConvertFloatToInts(wert, hoch, niedrig);
        const bool ok = senden(sub, hoch) && senden(sub + 1, niedrig);
        // The change log compares texts, not floats, so a value equal to what was read is not
        // logged again.
        const QString vorher = kopieWert == RtUngelesen ? QString() : alsText(kopieWert);
        if (vorher != alsText(wert)) protokoll(schluessel, vorher, alsText(wert));
        // A point whose two halves were not both acknowledged becomes RtUngelesen, so
        // RtVergleichen marks it afterwards.
        kopieWert = ok ? wert : RtUngelesen;
        return ok;
    };
    for (int j = 1; j <= RtPunktzahl; ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        const QString punkt = QStringLiteral("points.%1.").arg(i);
        if (!wertSchreiben(punktSub(j), tabelle[i].widerstand, kopie.LinRtWiderstand[i],
                           punkt + QStringLiteral("resistance"), WiderstandText) ||
            !wertSchreiben(punktSub(j) + 2, tabelle[i].temperatur, kopie.LinRtTemperatur[i],
                           punkt + QStringLiteral("temperature"), TemperaturText)) {
            Meldung(BusFehlerText(fehler) + QLatin1Char('\n') +
                        EigenerTextVon(EigenerText::BeiPunkt).arg(j),
                    MessageIcon::Error, g_.Titel);
            return false;
        }
        // Example: after point 25 of 50 the callback gets 50 percent.
        fortschritt(j * 100 / RtPunktzahl);
    }
    // The points are all written at this point; false here only means the change date could not be
    // read back.
    if (!datumLesen(transfer.adresse)) {
        Meldung(EigenerTextVon(EigenerText::KurveOhneDatum).arg(RtPunktzahl), MessageIcon::Error,
                g_.Titel);
        return false;
    }
    return true;
}

RtKurve::Messung RtKurve::WiderstandMessen(const std::function<void(float)>& warten) {
    if (LinRtLeseAktiv) {
        // Refused while a curve read holds the bus; melden is given BusStatus::Ok, so the message
        // is the bus text for that status.
        melden(BusStatus::Ok, MessageIcon::None);
        return {};
    }
    // A correction left active would not let the reference be trusted.
    if (g_.Basisadresse == 0 || CheckKorr(g_)) return {};
    const BusTransfer transfer(g_.Basisadresse);
    const auto fehlgeschlagen = [this](std::int16_t status) {
        if (status == BusStatus::Ok) return false;
        melden(status, MessageIcon::None);
        return true;
    };
    if (fehlgeschlagen(
            UF::Schreiben(bus(), transfer.adresse, UF::Messbefehl, UF::MessbefehlWert).status))
        return {};
    // The instrument needs nine seconds after the measure command before the two result halves can
    // be read.
    warten(9);
    const auto hoch = UF::Lesen(bus(), transfer.adresse, SubMessungHoch);
    if (fehlgeschlagen(hoch.status)) return {};
    const auto niedrig = UF::Lesen(bus(), transfer.adresse, SubMessungNiedrig);
    if (fehlgeschlagen(niedrig.status)) return {};
    // Both halves at 65535 mean the instrument has no value: `ok` stays true, but there is no
    // resistance.
    if (hoch.zahl == KeinWert && niedrig.zahl == KeinWert) return {true, std::nullopt};
    return {true, bus().ConvertIntsToFloat(hoch.zahl, niedrig.zahl)};
}

double RtKurve::WiderstandZuTemp(double r) const {
    // Resistance is rounded to 5 and temperature to 3 decimals, the precision the page shows them
    // in.
    return interpolieren(kopie.LinRtWiderstand, kopie.LinRtTemperatur, kopie.LinRtAnzahl, r, 5, 3,
                         g_.Titel);
}

double RtKurve::TempZuWiderstand(double t) const {
    // The same interpolation with the columns swapped, which needs the temperatures to rise along
    // the points as well.
    return interpolieren(kopie.LinRtTemperatur, kopie.LinRtWiderstand, kopie.LinRtAnzahl, t, 3, 5,
                         g_.Titel);
}

}  // namespace orvo
