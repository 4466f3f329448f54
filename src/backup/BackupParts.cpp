/*
 * Reads each part of a backup from the instrument through the page objects in GeraeteSeiten, and
 * writes a file's part back the way those pages write it. Reads store numbers parsed back from the
 * box's text, so the file holds what a page shows, with null for "---". Corrections, alarm rows,
 * the curve switch and material favourites are written only where `soll` differs from `ist`. The
 * moisture curves, pressure configuration, logger IDs and pH interval are written whole. Each
 * write reports Ok, Verweigert or Gescheitert and sets `bestaetigt` once the instrument took a
 * write. Several writers index the file's lists by the instrument's counts, so they rely on
 * TeilPruefen having passed first.
 */
#include "backup/BackupParts.h"

#include <QJsonArray>
#include <QStringList>
#include <cmath>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"

namespace orvo {
namespace {

using Zustand = TeilGelesen::Zustand;

// A value as its box shows it; null for a text that is no number ("---").
QJsonValue zahl(const QString& text) {
    // "---", or any text EingabeZahl does not take, becomes null.
    const auto wert = EingabeZahl(text);
    return wert ? QJsonValue(*wert) : QJsonValue(QJsonValue::Null);
}

// Warns about the item and returns the refusal, so a caller can return or combine the result
// directly.
Schreibart nichtAenderbar(const QString& was) {
    Meldung(EigenerTextVon(EigenerText::NichtAenderbar).arg(was), MessageIcon::Warning, {});
    return Schreibart::Verweigert;
}

// The outcome of a write the logger guard stops: records refuse it, an unanswered question
// fails it; nothing when the write may go on.
std::optional<Schreibart> loggerSperre(Geraet::LoggerSperre sperre) {
    // Frei lets the write go on; Daten refuses it; any other answer fails it.
    if (sperre == Geraet::LoggerSperre::Frei) return std::nullopt;
    return sperre == Geraet::LoggerSperre::Daten ? Schreibart::Verweigert : Schreibart::Gescheitert;
}

// The worse of two outcomes: a failure before a refusal before success.
Schreibart schlechter(Schreibart a, Schreibart b) {
    // Relies on the enumerators' underlying values rising from Ok through Verweigert to
    // Gescheitert.
    return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

// ---- identity and channels: what the window learnt when it opened

QJsonObject identitaet(const Geraet& g) {
    // The type id becomes 8 upper-case hex digits: 0x1A2B gives "00001A2B". A stored version of
    // 123 becomes 12.3.
    return {{QStringLiteral("typeId"),
             QStringLiteral("%1").arg(g.TypId, 8, 16, QLatin1Char('0')).toUpper()},
            {QStringLiteral("typeText"), g.TypText},
            {QStringLiteral("version"), g.GeraeteVersion / 10.0},
            {QStringLiteral("identification"), g.GeraeteKennung}};
}

QJsonObject kanaele(const Geraet& g) {
    QJsonObject o;
    for (int k = 1; k <= g.Kanalzahl; ++k) {
        const Kanal& c = g.kanal(k);
        o.insert(
            KanalName(k),
            QJsonObject{{QStringLiteral("kind"), c.KanalMessart},
                        {QStringLiteral("unit"), c.KanalEinheit},
                        {QStringLiteral("decimals"), c.KanalDezimalen},
                        {QStringLiteral("min"), zahl(ZahlText(c.KanalMin, c.KanalDezimalen))},
                        {QStringLiteral("max"), zahl(ZahlText(c.KanalMax, c.KanalDezimalen))}});
    }
    return o;
}

// ---- corrections and auto power-off (written value by value, as the page does)

TeilGelesen korrekturenLesen(const Geraet& g, KorrekturSeite& s) {
    // A non-zero bus status is shown as a warning and gives the default result, which the alarm
    // read keeps apart from Fehlt.
    if (const std::int16_t status = s.Lesen()) {
        Meldung(BusFehlerText(status), MessageIcon::Warning, g.Titel);
        return {};
    }
    QJsonObject o;
    // Only values the page actually read get a key. An absent key then counts as "no value" in
    // comparisons, and the write skips it.
    if (s.poff.gelesen) o.insert(QStringLiteral("powerOff"), zahl(s.poff.text));
    for (int k = 1; k <= s.KorrKanalzahl(); ++k) {
        const KorrekturKanal& c = s.kanaele[static_cast<std::size_t>(k - 1)];
        QJsonObject kanal;
        for (const auto& [name, wert] :
             {std::pair{"offset", &c.offset}, std::pair{"scale", &c.scale},
              std::pair{"surface", &c.surface}})
            if (wert->gelesen) kanal.insert(QLatin1String(name), zahl(wert->text));
        // Each channel gets an object, even an empty one, so the file lists all channels the page
        // knows.
        o.insert(KanalName(k), kanal);
    }
    return {Zustand::Da, o};
}

Schreibart korrekturenSchreiben(KorrekturSeite& s, const QJsonObject& ist, const QJsonObject& soll,
                                bool& bestaetigt) {
    const auto ohneFokus = [] {};
    // One value: refused when the instrument does not take it, else written as the box is.
    const auto wert = [&](const QJsonValue& alt, const QJsonValue& neu, const QString& was,
                          const KorrekturWert& w, const auto& schreiben) {
        // Missing or unchanged values are skipped as written. A value that was not read or cannot
        // be changed is refused with a warning.
        if (neu.isUndefined() || neu == alt) return Schreibart::Ok;
        if (!w.gelesen || !w.aenderbar) return nichtAenderbar(was);
        const KorrekturErgebnis e = schreiben(BoxText(neu));
        // A successful write sets `bestaetigt` only when KorrekturErgebnis does not report
        // `behalten`.
        if (e.ok && !e.behalten) bestaetigt = true;
        return e.ok ? Schreibart::Ok : Schreibart::Gescheitert;
    };
    Schreibart art = wert(ist.value(QStringLiteral("powerOff")),
                          soll.value(QStringLiteral("powerOff")), QStringLiteral("powerOff"),
                          s.poff, [&](const QString& t) { return s.PoffSchreiben(t, ohneFokus); });
    // A refusal lets the following values go on; the first failure ends the whole part.
    for (int k = 1; k <= s.KorrKanalzahl() && art != Schreibart::Gescheitert; ++k) {
        const KorrekturKanal& c = s.kanaele[static_cast<std::size_t>(k - 1)];
        const QJsonObject a = ist.value(KanalName(k)).toObject();
        const QJsonObject b = soll.value(KanalName(k)).toObject();
        const auto feld = [&](const char* name) {
            return std::pair{a.value(QLatin1String(name)), b.value(QLatin1String(name))};
        };
        const QString wo = KanalName(k) + QLatin1Char('.');
        const auto [offsetAlt, offsetNeu] = feld("offset");
        art = schlechter(
            art, wert(offsetAlt, offsetNeu, wo + QStringLiteral("offset"), c.offset,
                      [&](const QString& t) { return s.OffsetSchreiben(k, t, ohneFokus); }));
        // A failed offset skips the scale of the same channel too.
        if (art == Schreibart::Gescheitert) break;
        const auto [scaleAlt, scaleNeu] = feld("scale");
        art = schlechter(art,
                         wert(scaleAlt, scaleNeu, wo + QStringLiteral("scale"), c.scale,
                              [&](const QString& t) { return s.ScaleSchreiben(k, t, ohneFokus); }));
        // The page shows the surface factor but has nothing to change it with.
        const auto [flaecheAlt, flaecheNeu] = feld("surface");
        if (!flaecheNeu.isUndefined() && flaecheNeu != flaecheAlt)
            art = schlechter(art, nichtAenderbar(wo + QStringLiteral("surface")));
    }
    return art;
}

// ---- alarm rows (written value by value, as the page does)

// The alarm page's display is not there: what a write shows goes nowhere, its messages
// are collected.
class OhneAnzeige : public AlarmAnzeige {
  public:
    void wertZeigen(int, AlarmFeld, const QString&) override {}
    void nichtGeschrieben(int, AlarmFeld) override {}
    void fokus(int, AlarmFeld) override {}
};

// A bus error gives the default result. A page with no alarm rows gives Fehlt, so the part is
// marked absent, not failed.
TeilGelesen alarmLesen(AlarmSeite& s) {
    std::int16_t fehler = 0;
    const bool gefunden = s.Aufbauen(&fehler);
    if (fehler != 0) return {};
    if (!gefunden) return {Zustand::Fehlt, {}};
    QJsonObject o;
    for (int r = 1; r <= s.AlarmAnzahl(); ++r) {
        const AlarmZeile& z = s.zeile(r);
        if (!z.gezeigt) continue;
        QJsonObject zeile;
        // Switch and horn are stored as true only for the raw value 1. Limits take the page's
        // grenzText formatting, and the delay stays the raw number.
        if (z.schalter.da) zeile.insert(QStringLiteral("on"), z.schalter.wert == 1);
        if (z.min.da) zeile.insert(QStringLiteral("min"), zahl(s.grenzText(r, z.min.wert)));
        if (z.max.da) zeile.insert(QStringLiteral("max"), zahl(s.grenzText(r, z.max.wert)));
        if (z.delay.da) zeile.insert(QStringLiteral("delay"), z.delay.wert);
        if (z.hupe.da) zeile.insert(QStringLiteral("horn"), z.hupe.wert == 1);
        o.insert(KanalName(z.kanal), zeile);
    }
    return {Zustand::Da, o};
}

Schreibart alarmZeileSchreiben(AlarmSeite& s, int r, const QJsonObject& ist,
                               const QJsonObject& soll, bool& bestaetigt) {
    // A copy, so every test below sees the row as it was before this row's writes.
    const AlarmZeile z = s.zeile(r);
    const QString wo = KanalName(z.kanal) + QLatin1Char('.');
    const auto anders = [&](const char* name) {
        const QJsonValue neu = soll.value(QLatin1String(name));
        return !neu.isUndefined() && neu != ist.value(QLatin1String(name));
    };
    const auto schalten = [&bestaetigt](SchaltErgebnis e) {
        bestaetigt = bestaetigt || e.geschrieben;
        return e.geschrieben && e.gelesen ? Schreibart::Ok : Schreibart::Gescheitert;
    };
    const auto geschrieben = [&bestaetigt](bool ok) {
        bestaetigt = bestaetigt || ok;
        return ok ? Schreibart::Ok : Schreibart::Gescheitert;
    };
    OhneAnzeige anzeige;
    const auto i = static_cast<std::size_t>(r - 1);
    Schreibart art = Schreibart::Ok;
    // The page's order: the switch, the limits as a pair, the delay, the horn.
    if (anders("on"))
        art = z.schalter.aenderbar
                  ? schalten(s.SchalterSchreiben(r, soll.value(QStringLiteral("on")).toBool()))
                  : nichtAenderbar(wo + QStringLiteral("on"));
    // When either limit differs both are written as a pair. A refused switch does not stop this,
    // only a failed one does.
    if (art != Schreibart::Gescheitert && (anders("min") || anders("max"))) {
        if (!s.GrenzenSchreibbar(r)) {
            art = schlechter(art, nichtAenderbar(wo + QStringLiteral("min/max")));
        } else {
            // Limits the page wrote before are not skipped: the instrument holds others now.
            s.AlarmMinGeschrieben[i] = z.min.wert;
            s.AlarmMaxGeschrieben[i] = z.max.wert;
            const auto grenze = [&](const char* name) {
                const QJsonValue neu = soll.value(QLatin1String(name));
                // A limit the file lacks is written as the instrument's own value. If the
                // instrument lacks it too, BoxText sends "---".
                return neu.isUndefined() ? BoxText(ist.value(QLatin1String(name))) : BoxText(neu);
            };
            art = schlechter(
                art, geschrieben(s.GrenzenSchreiben(r, grenze("min"), grenze("max"), anzeige)));
        }
    }
    if (art != Schreibart::Gescheitert && anders("delay")) {
        if (!z.delay.aenderbar) {
            art = schlechter(art, nichtAenderbar(wo + QStringLiteral("delay")));
        } else {
            // Same reason as the limits: the delay the page last wrote is set to the instrument's
            // current value.
            s.AlarmDelayGeschrieben[i] = static_cast<std::int32_t>(z.delay.wert);
            art = schlechter(art, geschrieben(s.DelaySchreiben(
                                      r, BoxText(soll.value(QStringLiteral("delay"))), anzeige)));
        }
    }
    if (art != Schreibart::Gescheitert && anders("horn"))
        art = schlechter(
            art, z.hupe.aenderbar
                     ? schalten(s.HupeSchreiben(r, soll.value(QStringLiteral("horn")).toBool()))
                     : nichtAenderbar(wo + QStringLiteral("horn")));
    return art;
}

Schreibart alarmSchreiben(AlarmSeite& s, const QJsonObject& ist, const QJsonObject& soll,
                          bool& bestaetigt) {
    Schreibart art = Schreibart::Ok;
    for (int r = 1; r <= s.AlarmAnzahl() && art != Schreibart::Gescheitert; ++r) {
        const QString name = KanalName(s.zeile(r).kanal);
        // Hidden rows and rows the file does not name are skipped. The loop stops at the first
        // failed row.
        if (!s.zeile(r).gezeigt || !soll.contains(name)) continue;
        art = schlechter(art, alarmZeileSchreiben(s, r, ist.value(name).toObject(),
                                                  soll.value(name).toObject(), bestaetigt));
    }
    return art;
}

// ---- resistance-thermometer curve: the points, then the switch to them

TeilGelesen rtLesen(RtKurve& k) {
    // If the switch state cannot be read, or the point read fails or loses data, the result is the
    // default.
    if (!k.UserAktivLesen()) return {};
    QString anzahl;
    if (!k.Lesen([](int, int) {}, anzahl) || k.LeseVerloren) return {};
    QJsonArray punkte;
    // The number of points is the instrument's own, not RtPunktzahl, which the check requires of a
    // file.
    for (int i = 0; i < k.kopie.LinRtAnzahl; ++i) {
        const auto j = static_cast<std::size_t>(i);
        punkte.append(QJsonObject{
            {QStringLiteral("resistance"), zahl(WiderstandText(k.kopie.LinRtWiderstand[j]))},
            {QStringLiteral("temperature"), zahl(TemperaturText(k.kopie.LinRtTemperatur[j]))}});
    }
    return {Zustand::Da, QJsonObject{{QStringLiteral("userCurve"), k.kopie.LinRtUserAktiv},
                                     {QStringLiteral("points"), punkte}}};
}

Schreibart rtSchreiben(Geraet& g, RtKurve& k, const QJsonObject& ist, const QJsonObject& soll,
                       bool& bestaetigt) {
    const QJsonValue punkte = soll.value(QStringLiteral("points"));
    // The points are written before the switch, so turning the user curve on never happens before
    // its points are written. If the page's write check does not give Ja, the part is refused and
    // the switch is not tried.
    if (!punkte.isUndefined() && punkte != ist.value(QStringLiteral("points"))) {
        RtTabelle tabelle;
        for (const QJsonValue p : punkte.toArray())
            tabelle.push_back({BoxText(p[QStringLiteral("resistance")]),
                               BoxText(p[QStringLiteral("temperature")])});
        const RtKurve::Freigabe freigabe = k.SchreibenPruefen(tabelle, RtTabellePruefen(tabelle));
        if (freigabe != RtKurve::Freigabe::Ja) return Schreibart::Verweigert;
        if (!k.Schreiben(tabelle, [](int) {})) return Schreibart::Gescheitert;
        bestaetigt = true;
    }
    const QJsonValue user = soll.value(QStringLiteral("userCurve"));
    if (user.isUndefined() || user == ist.value(QStringLiteral("userCurve"))) return Schreibart::Ok;
    // The switch passes the logger guard first. It is written whenever it differs, whether or not
    // the points changed.
    if (const auto sperre = loggerSperre(g.LoggerSperrePruefen(748, g.Titel))) return *sperre;
    switch (k.Umschalten(user.toBool())) {
        case RtKurve::Umschaltung::LoggerDaten:
            return Schreibart::Verweigert;
        case RtKurve::Umschaltung::Fehler:
            return Schreibart::Gescheitert;
        default:
            bestaetigt = true;
            return Schreibart::Ok;
    }
}

// ---- moisture curves: every curve in one write, as the page's write button does

TeilGelesen feuchteLesen(const Geraet& g, FeuchteKurven& f) {
    if (!f.LinMcEinheitPruefen())
        return {
            // A failed unit check counts as an error when the instrument has no channels or
            // channel 1's kind is 16. Otherwise the part counts as absent.
            g.Kanaele.empty() || g.kanal(1).KanalMessart == 16 ? Zustand::Fehler : Zustand::Fehlt,
            {}};
    const auto gelesen = f.LinMcLesen();
    // A read that never began means absent. One that began but did not finish gives the default
    // result.
    if (!gelesen.begonnen) return {Zustand::Fehlt, {}};
    if (!f.LinMcGelesen) return {};
    QJsonArray kurven;
    for (int i = 0; i < f.LinMcAnzahl; ++i) {
        const McEditor e = McEditorVon(f.kurven[static_cast<std::size_t>(i)]);
        QJsonArray punkte;
        for (std::size_t j = 0; j < McPunkte; ++j)
            punkte.append(QJsonObject{{QStringLiteral("internal"), zahl(e.ref[j])},
                                      {QStringLiteral("moisture"), zahl(e.feuchte[j])}});
        kurven.append(QJsonObject{{QStringLiteral("name"), e.name},
                                  {QStringLiteral("wet"), zahl(e.wet)},
                                  {QStringLiteral("dry"), zahl(e.dry)},
                                  {QStringLiteral("compensation"),
                                   e.holz ? QJsonValue(QStringLiteral("wood")) : zahl(e.tk)},
                                  {QStringLiteral("points"), punkte}});
    }
    return {Zustand::Da, QJsonObject{{QStringLiteral("curves"), kurven}}};
}

// The file's curves, as many as the instrument holds (the check before the writes saw to it).
Schreibart feuchteSchreiben(FeuchteKurven& f, const QJsonObject& soll, bool& bestaetigt) {
    const QJsonArray kurven = soll.value(QStringLiteral("curves")).toArray();
    std::array<McEditor, McKurvenMax> editoren;
    for (int i = 0; i < f.LinMcAnzahl; ++i)
        editoren[static_cast<std::size_t>(i)] = FeuchteEditor(kurven.at(i).toObject());
    // A lock and an invalid set are both refusals. Only Gescheitert, or an outcome this switch
    // does not list, falls through to failure.
    switch (f.PruefenUndSchreiben(editoren)) {
        case FeuchteKurven::Ausgang::Geschrieben:
            bestaetigt = true;
            return Schreibart::Ok;
        case FeuchteKurven::Ausgang::Gesperrt:
        case FeuchteKurven::Ausgang::Ungueltig:
            return Schreibart::Verweigert;
        case FeuchteKurven::Ausgang::Gescheitert:
            break;
    }
    return Schreibart::Gescheitert;
}

// ---- material choice: the count of favourites, then each favourite that differs

TeilGelesen materialLesen(Materialwahl& m) {
    if (!m.Lesen() || !m.favoritenzahl) return {};
    // The loop is bounded to 0..8, while "favouriteCount" keeps the instrument's unclamped number.
    // A favourite that was not read makes the whole part the default result.
    const int anzahl = std::clamp(*m.favoritenzahl, 0, 8);
    QJsonArray favoriten;
    for (int i = 0; i < anzahl; ++i) {
        const auto& f = m.favoriten[static_cast<std::size_t>(i)];
        if (!f) return {};  // told by the read
        favoriten.append(*f);
    }
    return {Zustand::Da, QJsonObject{{QStringLiteral("favouriteCount"), *m.favoritenzahl},
                                     {QStringLiteral("favourites"), favoriten}}};
}

// The file's count and favourites, as checked before the writes.
Schreibart materialSchreiben(Materialwahl& m, const QJsonObject& soll, bool& bestaetigt) {
    using A = Materialwahl::Aenderung;
    // Geschrieben gives Ok, Verweigert gives a refusal, and any other outcome a failure.
    // `bestaetigt` stays set once any write was taken.
    const auto art = [&bestaetigt](A a) {
        bestaetigt = bestaetigt || a == A::Geschrieben;
        return a == A::Geschrieben  ? Schreibart::Ok
               : a == A::Verweigert ? Schreibart::Verweigert
                                    : Schreibart::Gescheitert;
    };
    const int anzahl = soll.value(QStringLiteral("favouriteCount")).toInt();
    const QJsonArray favoriten = soll.value(QStringLiteral("favourites")).toArray();
    // The count is written before the favourites. Unlike corrections, any outcome but Ok here, a
    // refusal too, ends the part at once.
    if (m.favoritenzahl != anzahl)
        if (const Schreibart a = art(m.FavoritenzahlSchreiben(anzahl)); a != Schreibart::Ok)
            return a;
    for (int i = 0; i < anzahl; ++i) {
        const int material = favoriten.at(i).toInt();
        // An unread slot (empty optional) never equals a number, so it is always written.
        if (m.favoriten[static_cast<std::size_t>(i)] == material) continue;
        if (const Schreibart a = art(m.FavoritSchreiben(i, material)); a != Schreibart::Ok)
            return a;
    }
    return Schreibart::Ok;
}

// ---- pressure configuration: the boxes, checked and written whole as the page does

const char* const Hintergrund[3] = {"off", "auto", "permanent"};

TeilGelesen druckLesen(const Geraet& g, PrKonfigTabelle& t) {
    const PrLeseErgebnis e = PrKonfigLesen(g, t);
    // If the read fails or gives no display, the page's own error message is shown and the result
    // is the default.
    const auto anzeige = e.ok() ? PrAnzeigeVon(t) : std::nullopt;
    if (!anzeige) {
        PrLeseFehlerMelden(g, e);
        return {};
    }
    QJsonObject o{{QStringLiteral("backlight"), QLatin1String(Hintergrund[anzeige->backlight])},
                  {QStringLiteral("averaging"), anzeige->avg}};
    for (int i = 0; i < PrAnzahl; ++i) {
        const PrBox& b = anzeige->box[static_cast<std::size_t>(i)];
        // List boxes always store their position. Other boxes appear only when enabled, so
        // disabled ones are absent from the file.
        if (PrIstListe(i))
            o.insert(QLatin1String(DruckNamen[i]), b.position);
        else if (b.enabled)
            o.insert(QLatin1String(DruckNamen[i]), zahl(b.text));
    }
    return {Zustand::Da, o};
}

Schreibart druckSchreiben(Geraet& g, PrKonfigTabelle& t, const QJsonObject& soll,
                          bool& bestaetigt) {
    PrEingaben e = DruckEingaben(soll);
    // This check runs on the real table, coding the file's boxes into it for PrKonfigSchreiben. A
    // failure names its box by the same index minus 2.
    if (const int fehler = PrEingabenPruefen(e, t)) {
        PrEingabeFehlerMelden(g.Titel, fehler - 2);
        return Schreibart::Verweigert;
    }
    if (const auto sperre = loggerSperre(g.LoggerSperrePruefen(772, g.Titel))) return *sperre;
    const std::int16_t status = PrKonfigSchreiben(g, t);
    bestaetigt = status == 0;
    if (status == 0) return Schreibart::Ok;
    // A status of 0 is Ok. No answer is a failure, and any other non-zero status counts as a
    // refusal.
    return status == BusStatus::KeineAntwort ? Schreibart::Gescheitert : Schreibart::Verweigert;
}

// ---- logger IDs: the whole list in one write

TeilGelesen loggerIdsLesen(LoggerIdSeite& s) {
    if (!s.Lesen()) return {};
    QJsonArray ids;
    for (int i = 0; i < s.LIDAnzahl; ++i) {
        QString id = s.id(i);
        while (id.endsWith(QLatin1Char(' '))) id.chop(1);
        ids.append(id);
    }
    return {Zustand::Da, QJsonObject{{QStringLiteral("count"), s.LIDAnzahl},
                                     {QStringLiteral("length"), s.LIDLaenge},
                                     {QStringLiteral("ids"), ids}}};
}

// The file's IDs, as many and as long as the instrument holds (checked before the writes).
Schreibart loggerIdsSchreiben(const Geraet& g, LoggerIdSeite& s, const QJsonObject& soll,
                              bool& bestaetigt) {
    const QJsonArray ids = soll.value(QStringLiteral("ids")).toArray();
    // The IDs go into the page before the logger guard runs. Then all of them are sent in one
    // write, and its result sets `bestaetigt`.
    for (int i = 0; i < s.LIDAnzahl; ++i) s.Aendern(i, ids.at(i).toString());
    if (const auto sperre = loggerSperre(s.LoggerSperre(g.Titel))) return *sperre;
    bestaetigt = s.Schreiben({});
    return bestaetigt ? Schreibart::Ok : Schreibart::Gescheitert;
}

// ---- pH: the interval (read with the history in one transfer) and the history

QJsonObject phHistorie(const PhHistorie& ph) {
    // Values arrive row by row with `spalten` per row: with 3 columns, row 2 column 1 is at index
    // 7. Only the first four columns are named, with 2, 3, 3 and 0 decimals.
    const Druckquelle q = ph.Druckdaten({}, {});
    const int spalten = static_cast<int>(q.DatenMessart.size());
    static const char* const namen[] = {"asymmetry", "acidSlope", "alkalineSlope", "rating"};
    static const int dezimalen[] = {2, 3, 3, 0};
    QJsonArray saetze;
    for (std::size_t i = 0; i < q.Daten_T.size(); ++i) {
        QJsonObject satz{
            {QStringLiteral("date"), DatumVonTagzahl(q.Daten_T[i]).toString(Qt::ISODate)}};
        for (int s = 0; s < spalten && s < 4; ++s)
            satz.insert(
                QLatin1String(namen[s]),
                zahl(ZahlText(
                    q.werte[i * static_cast<std::size_t>(spalten) + static_cast<std::size_t>(s)],
                    dezimalen[s])));
        saetze.append(satz);
    }
    return {{QStringLiteral("calibrations"), saetze}};
}

Schreibart phIntervallSchreiben(const Geraet& g, PhHistorie& ph, const QJsonObject& soll,
                                bool& bestaetigt) {
    const QJsonValue tage = soll.value(QStringLiteral("days"));
    // The file's days go through the box text and the page's interval check. A value the check
    // rejects is refused with the page's warning.
    const auto gueltig = IntervallPruefen(BoxText(tage));
    if (!gueltig) {
        Meldung(Text(714), MessageIcon::Warning, g.Titel);
        return Schreibart::Verweigert;
    }
    const auto gehalten = ph.IntervallSchreiben(*gueltig);
    if (!gehalten) return Schreibart::Gescheitert;
    // The instrument's kept value decides: if the file says 30 and the instrument keeps 28, the
    // part is refused with a warning naming 28.
    bestaetigt = *gehalten == *gueltig;
    if (bestaetigt) return Schreibart::Ok;
    Meldung(EigenerTextVon(EigenerText::WertBehalten).arg(QStringLiteral("days")).arg(*gehalten),
            MessageIcon::Warning, g.Titel);
    return Schreibart::Verweigert;
}

}  // namespace

// The key of channel k in every part: 3 gives "channel 3".
QString KanalName(int k) {
    return QStringLiteral("channel %1").arg(k);
}

// Numbers are given 12 significant digits: 0.1 gives "0.1" and 1e20 gives "1e+20". Null, text or a
// missing value give "---".
QString BoxText(const QJsonValue& wert) {
    return wert.isDouble() ? QString::number(wert.toDouble(), 'g', 12) : QStringLiteral("---");
}

// Missing points or values become "---". A compensation of "wood" sets holz and leaves the tk box
// empty.
McEditor FeuchteEditor(const QJsonObject& kurve) {
    McEditor e;
    e.name = kurve.value(QStringLiteral("name")).toString();
    e.wet = BoxText(kurve.value(QStringLiteral("wet")));
    e.dry = BoxText(kurve.value(QStringLiteral("dry")));
    const QJsonValue komp = kurve.value(QStringLiteral("compensation"));
    e.holz = komp.toString() == QLatin1String("wood");
    e.tk = e.holz ? QString() : BoxText(komp);
    const QJsonArray punkte = kurve.value(QStringLiteral("points")).toArray();
    for (std::size_t j = 0; j < McPunkte; ++j) {
        const QJsonValue p = punkte.at(static_cast<qsizetype>(j));
        e.ref[j] = BoxText(p[QStringLiteral("internal")]);
        e.feuchte[j] = BoxText(p[QStringLiteral("moisture")]);
    }
    return e;
}

PrEingaben DruckEingaben(const QJsonObject& soll) {
    PrEingaben e;
    // A backlight that matches none of the three texts, or is missing, falls back to index 1.
    e.backlight = 1;
    for (int i = 0; i < 3; ++i)
        if (soll.value(QStringLiteral("backlight")).toString() == QLatin1String(Hintergrund[i]))
            e.backlight = i;
    e.avg = soll.value(QStringLiteral("averaging")).toBool();
    for (std::size_t i = 0; i < PrAnzahl; ++i) {
        const QJsonValue wert = soll.value(QLatin1String(DruckNamen[i]));
        // A list box that is missing or not a whole number gets position -1. Other boxes keep
        // their default text when the file lacks them.
        if (PrIstListe(static_cast<int>(i)))
            e.position[i] = wert.toInt(-1);
        else if (!wert.isUndefined())
            e.text[i] = BoxText(wert);
    }
    return e;
}

bool TeilAngeboten(Teil teil, const Geraet& g) {
    // Each part that needs a page asks the instrument's page table at a fixed index. Every other
    // part is always offered.
    const auto seite = [&g](std::size_t i) { return g.Seiten[i]; };
    switch (teil) {
        case Teil::RtKurve:
            return seite(1);
        case Teil::Feuchtekurven:
            return seite(2);
        case Teil::Material:
            return seite(3);
        case Teil::LoggerIds:
            return seite(5);
        case Teil::PhIntervall:
        case Teil::PhHistorie:
            return seite(6);
        case Teil::Druck:
            return seite(7);
        default:
            return true;
    }
}

TeilGelesen TeilLesen(Teil teil, Geraet& g, GeraeteSeiten& s) {
    switch (teil) {
        case Teil::Identitaet:
            return {Zustand::Da, identitaet(g)};
        case Teil::Kanaele:
            return {Zustand::Da, kanaele(g)};
        case Teil::Korrekturen:
            return korrekturenLesen(g, s.korrekturen);
        case Teil::Alarm:
            return alarmLesen(s.alarm);
        case Teil::RtKurve:
            return rtLesen(s.rt);
        case Teil::Feuchtekurven:
            return feuchteLesen(g, s.feuchte);
        case Teil::Material:
            return materialLesen(s.material);
        case Teil::Druck:
            return druckLesen(g, s.druck);
        case Teil::LoggerIds:
            return loggerIdsLesen(s.loggerIds);
        case Teil::PhIntervall:
            // A failed read, or one that gave no interval, yields the default result.
            if (!s.ph.Lesen({}) || !s.ph.KalIntervall) return {};
            return {Zustand::Da, QJsonObject{{QStringLiteral("days"), *s.ph.KalIntervall}}};
        case Teil::PhHistorie:
            // This reads nothing itself; it formats the history s.ph already holds. That history
            // comes from the pH interval's read, which comes before it in AlleTeile.
            return {Zustand::Da, phHistorie(s.ph)};
    }
    return {};
}

Schreibart TeilSchreiben(Teil teil, Geraet& g, GeraeteSeiten& s, const QJsonObject& ist,
                         const QJsonObject& soll, bool& bestaetigt) {
    // Cleared first, so a writer only has to set it.
    bestaetigt = false;
    switch (teil) {
        case Teil::Korrekturen:
            return korrekturenSchreiben(s.korrekturen, ist, soll, bestaetigt);
        case Teil::Alarm:
            return alarmSchreiben(s.alarm, ist, soll, bestaetigt);
        case Teil::RtKurve:
            return rtSchreiben(g, s.rt, ist, soll, bestaetigt);
        case Teil::Feuchtekurven:
            return feuchteSchreiben(s.feuchte, soll, bestaetigt);
        case Teil::Material:
            return materialSchreiben(s.material, soll, bestaetigt);
        case Teil::Druck:
            return druckSchreiben(g, s.druck, soll, bestaetigt);
        case Teil::LoggerIds:
            return loggerIdsSchreiben(g, s.loggerIds, soll, bestaetigt);
        case Teil::PhIntervall:
            return phIntervallSchreiben(g, s.ph, soll, bestaetigt);
        default:
            // Identity, channels and pH history, and any part without a writer, are refused with a
            // warning naming the part.
            return nichtAenderbar(TeilText(teil));
    }
}

}  // namespace orvo
