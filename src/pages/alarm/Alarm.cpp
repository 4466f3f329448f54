/*
 * Reads and writes the alarm parts of each channel of one instrument over the bus and logs every
 * write. Aufbauen finds the channels that answer the alarm requests and reads each one into a row.
 * lesen reads a row's switch, limits, delay and horn, writing each value straight back to learn
 * whether it may be changed. Each write method sends its request and logs the old, sent and kept
 * values. It then updates the row from the instrument's answer and reports through AlarmAnzeige or
 * message boxes; while AlarmLesenAktiv is set, all of them return at once.
 */
#include "pages/alarm/Alarm.h"

#include <QScopedValueRollback>

#include "base/Globales.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusTexts.h"
#include "journal/Journal.h"

namespace orvo {
namespace {

// Selectors for requests 32 and 160 that pick a channel's alarm switch or its horn.
constexpr double SchalterAlarm = 1;
constexpr double SchalterHupe = 3;

// Only exactly 1 counts as on in the log; 0 or any other value gives "false".
QString schalterText(double wert) {
    return wert == 1 ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

// The entry is named "channel k.feld" and made at the channel's bus address; the kept value is
// recorded only for the status Bereich, otherwise it is an empty string.
void AlarmSeite::protokollieren(const BusTransfer& transfer, int r, const char* feld,
                                const QString& vorher, const QString& gesendet, std::int16_t status,
                                const QString& behalten) const {
    Protokollieren(
        g_,
        {QStringLiteral("alarm"),
         QStringLiteral("channel %1.%2").arg(zeile(r).kanal).arg(QLatin1String(feld)), vorher,
         gesendet, AusgangVon(status), status == BusStatus::Bereich ? behalten : QString()},
        kanalAdresse(transfer, r));
}

void AlarmSeite::fehler(std::int16_t status, bool warnung) const {
    Meldung(BusFehlerText(status), warnung ? MessageIcon::Warning : MessageIcon::Information,
            g_.Titel);
}

QString AlarmSeite::titel(int r) const {
    return Text(915) + QLatin1Char(' ') + QString::number(adresse(r)) + QStringLiteral(": ") +
           g_.kanal(zeile(r).kanal).KanalMessartText;
}

QString AlarmSeite::grenzText(int r, double wert) const {
    return ZahlText(wert, g_.kanal(zeile(r).kanal).KanalDezimalen);
}

// A channel gets a row when request 22 or the switch read answers Ok, and that row, the last one
// so far, is read at once. erster keeps only the first failing status. gefunden turns true when
// any row read returns non-zero, a failing status included.
bool AlarmSeite::Aufbauen(std::int16_t* fehler) {
    zeilen_.clear();
    std::int16_t erster = 0;
    const auto merken = [&erster](std::int16_t status) {
        if (erster == 0) erster = status;
    };
    bool gefunden = false;
    if (g_.Basisadresse != 0) {
        const BusTransfer transfer(g_.Basisadresse);
        for (int k = 1; k <= g_.Kanalzahl; ++k) {
            const auto adresse = static_cast<std::int16_t>(transfer.adresse + k - 1);
            std::int16_t b = bus().Senden(adresse, 22).status;
            // After no answer to the first request the switch is not asked; c carries that status
            // on to the break below.
            std::int16_t c = b;
            if (b != BusStatus::KeineAntwort) c = bus().Senden(adresse, 32, SchalterAlarm).status;
            // An instrument that stopped answering is not asked for its other channels.
            if (c == BusStatus::KeineAntwort) {
                this->fehler(c);
                merken(c);
                break;
            }
            // Any other pair of outcomes, such as both unsupported, skips the channel without a
            // row.
            if (b != BusStatus::Ok && c != BusStatus::Ok) continue;
            AlarmZeile zeile;
            zeile.kanal = k;
            zeilen_.push_back(zeile);
            const int gelesen = lesen(transfer, AlarmAnzahl(), true);
            if (gelesen != 0) gefunden = true;
            if (gelesen < 0) merken(static_cast<std::int16_t>(gelesen));
            if (gelesen == BusStatus::KeineAntwort) break;
        }
    }
    if (fehler) *fehler = erster;
    return gefunden;
}

int AlarmSeite::Lesen(int r, bool melden) {
    const BusTransfer transfer(g_.Basisadresse);
    return lesen(transfer, r, melden);
}

// Builds the row in a copy that is stored only after all five parts were read, so a failure leaves
// the stored row as it was. The rollback restores AlarmLesenAktiv on every return; while it is
// set, the public write methods do nothing.
int AlarmSeite::lesen(const BusTransfer& transfer, int r, bool melden) {
    const QScopedValueRollback lesend(AlarmLesenAktiv, true);
    AlarmZeile neu = zeile(r);
    // Instruments of this kind up to version 3.1 have no alarm functions to ask for.
    if (g_.GeraeteKennung == 209 && g_.GeraeteVersion <= 31) return 0;
    const auto adresse = static_cast<std::int16_t>(kanalAdresse(transfer, r));
    Bus& b = bus();

    // Reads one part and writes the value straight back: whether the instrument takes the
    // write tells whether the user may change it; no answer is a failure, not a refusal.
    // 0 or the failing status.
    auto teil = [&](AlarmTeil& t, int lesen, int schreiben, double selektor,
                    bool wertImDouble) -> std::int16_t {
        // Reset first, so an unsupported part shows as absent (da false) and still counts as Ok.
        t = {};
        const auto a = b.Senden(adresse, static_cast<std::int16_t>(lesen), selektor);
        if (a.status == BusStatus::NichtUnterstuetzt) return BusStatus::Ok;
        if (a.status != BusStatus::Ok) return a.status;
        t.da = true;
        t.wert = wertImDouble ? a.wert : a.zahl;
        // The write-back sends the instrument's own double and integer, so it changes nothing; any
        // refusal other than no answer only leaves the part read-only. The limits take the double,
        // the other parts the integer.
        const std::int16_t test =
            b.Senden(adresse, static_cast<std::int16_t>(schreiben), a.wert, a.zahl).status;
        if (test == BusStatus::KeineAntwort) return test;
        t.aenderbar = test == BusStatus::Ok;
        return BusStatus::Ok;
    };

    // The switch first: without it (-38) the row is still read, the switch stays hidden.
    for (const auto& [t, lesen, schreiben, selektor, imDouble] :
         {std::tuple{&neu.schalter, 32, 160, SchalterAlarm, false},
          std::tuple{&neu.min, 22, 102, 0.0, true}, std::tuple{&neu.max, 23, 103, 0.0, true},
          std::tuple{&neu.delay, 24, 104, 0.0, false},
          std::tuple{&neu.hupe, 32, 160, SchalterHupe, false}}) {
        const std::int16_t status = teil(*t, lesen, schreiben, selektor, imDouble);
        if (status != BusStatus::Ok) {
            if (melden) fehler(status);
            return status;
        }
    }
    // Any switch or horn answer other than exactly 1 counts as off.
    neu.schalter.wert = neu.schalter.wert == 1 ? 1 : 0;
    neu.hupe.wert = neu.hupe.wert == 1 ? 1 : 0;
    neu.gezeigt = true;
    zeilen_[static_cast<std::size_t>(r - 1)] = neu;
    const auto n = static_cast<std::size_t>(r);
    // The last-written vectors grow to at least r entries filled with 0 and never shrink, so what
    // this window wrote survives a rebuild.
    if (AlarmMinGeschrieben.size() < n) AlarmMinGeschrieben.resize(n, 0);
    if (AlarmMaxGeschrieben.size() < n) AlarmMaxGeschrieben.resize(n, 0);
    if (AlarmDelayGeschrieben.size() < n) AlarmDelayGeschrieben.resize(n, 0);
    return r;
}

// Request 103 writes the maximum, 102 the minimum. On success or Bereich the row and the
// last-written vector take the instrument's answer, not the typed value, and on Bereich the box
// shows that answer. Any other failure marks the box, and after a failed maximum the minimum too,
// which the caller then does not write.
bool AlarmSeite::grenzeSchreiben(const BusTransfer& transfer, int r, AlarmFeld feld, double wert,
                                 AlarmAnzeige& anzeige) {
    const bool oben = feld == AlarmFeld::Max;
    const auto a =
        bus().Senden(static_cast<std::int16_t>(kanalAdresse(transfer, r)), oben ? 103 : 102, wert);
    AlarmTeil& teil = oben ? zeilen_[static_cast<std::size_t>(r - 1)].max
                           : zeilen_[static_cast<std::size_t>(r - 1)].min;
    protokollieren(transfer, r, oben ? "max" : "min", grenzText(r, teil.wert), grenzText(r, wert),
                   a.status, grenzText(r, a.wert));
    if (a.status >= 0 || a.status == BusStatus::Bereich) teil.wert = a.wert;
    if (a.status == BusStatus::Bereich) {
        anzeige.wertZeigen(r, feld, grenzText(r, a.wert));
        anzeige.fokus(r, feld);
        Meldung(Text(oben ? 735 : 736), MessageIcon::Information, g_.Titel);
    } else if (a.status < 0) {
        anzeige.nichtGeschrieben(r, feld);
        if (oben) anzeige.nichtGeschrieben(r, AlarmFeld::Min);
        anzeige.fokus(r, feld);
        fehler(a.status);
        return false;
    }
    (oben ? AlarmMaxGeschrieben : AlarmMinGeschrieben)[static_cast<std::size_t>(r - 1)] = a.wert;
    return true;
}

bool AlarmSeite::GrenzenSchreiben(int r, const QString& minText, const QString& maxText,
                                  AlarmAnzeige& anzeige) {
    if (AlarmLesenAktiv || g_.Basisadresse == 0) return true;
    if (!GrenzenSchreibbar(r)) return true;
    const AlarmZeile& z = zeile(r);
    const auto minWert = EingabeZahl(minText);
    const auto maxWert = EingabeZahl(maxText);
    if (!minWert || !maxWert) {
        Meldung(Text(737), MessageIcon::Information, g_.Titel);
        return false;
    }
    const auto i = static_cast<std::size_t>(r - 1);
    // GrenzenSchreibbar is only true for a row stored by lesen, which sized these vectors to at
    // least r. When both values equal what was last written, nothing is sent.
    if (*minWert == AlarmMinGeschrieben[i] && *maxWert == AlarmMaxGeschrieben[i]) return true;

    const BusTransfer transfer(g_.Basisadresse);
    // Open the limits to the channel's range first, so that neither new limit is refused
    // for crossing the other's old value.
    const auto adresse = static_cast<std::int16_t>(kanalAdresse(transfer, r));
    const double A = g_.kanal(z.kanal).KanalMin, B = g_.kanal(z.kanal).KanalMax;
    // The maximum request gets the larger range end. KanalMin 0 and KanalMax 100 send 0 with 102
    // and 100 with 103; a reversed range of 100 and 0 sends 100 with 103 and 0 with 102.
    const std::pair<int, double> oeffnen[] = {{A > B ? 103 : 102, A}, {A > B ? 102 : 103, B}};
    for (const auto& [funktion, wert] : oeffnen) {
        const std::int16_t status =
            bus().Senden(adresse, static_cast<std::int16_t>(funktion), wert).status;
        // Bereich is tolerated because this step only widens the limits; any other failure is
        // logged against the maximum and marks both boxes.
        if (status < 0 && status != BusStatus::Bereich) {
            protokollieren(transfer, r, "max", grenzText(r, z.max.wert), grenzText(r, *maxWert),
                           status);
            anzeige.nichtGeschrieben(r, AlarmFeld::Max);
            anzeige.nichtGeschrieben(r, AlarmFeld::Min);
            fehler(status);
            return false;
        }
    }
    // Through &&, the minimum is written only after the maximum succeeded.
    return grenzeSchreiben(transfer, r, AlarmFeld::Max, *maxWert, anzeige) &&
           grenzeSchreiben(transfer, r, AlarmFeld::Min, *minWert, anzeige);
}

bool AlarmSeite::DelaySchreiben(int r, const QString& text, AlarmAnzeige& anzeige) {
    if (AlarmLesenAktiv || g_.Basisadresse == 0) return true;
    const auto zahl = EingabeZahl(text);
    const auto minuten = zahl ? GanzzahlGerade(*zahl) : std::nullopt;
    if (!minuten) {
        Meldung(Text(714), MessageIcon::Information, g_.Titel);
        return false;
    }
    const auto i = static_cast<std::size_t>(r - 1);
    if (*minuten == AlarmDelayGeschrieben[i]) return true;
    const BusTransfer transfer(g_.Basisadresse);
    // The minutes go as the integer of request 104, with 0 as the double, matching the integer
    // read of the delay.
    const auto a =
        bus().Senden(static_cast<std::int16_t>(kanalAdresse(transfer, r)), 104, 0, *minuten);
    AlarmTeil& delay = zeilen_[i].delay;
    protokollieren(transfer, r, "delay", QString::number(delay.wert), QString::number(*minuten),
                   a.status, QString::number(a.zahl));
    // Bereich counts as written: the row keeps the instrument's minutes, and an information box
    // replaces the warning.
    if (a.status >= 0 || a.status == BusStatus::Bereich) delay.wert = a.zahl;
    if (a.status == BusStatus::Bereich) {
        anzeige.fokus(r, AlarmFeld::Delay);
        fehler(a.status, false);
    } else if (a.status < 0) {
        anzeige.nichtGeschrieben(r, AlarmFeld::Delay);
        anzeige.fokus(r, AlarmFeld::Delay);
        fehler(a.status);
        return false;
    }
    AlarmDelayGeschrieben[i] = a.zahl;
    anzeige.wertZeigen(r, AlarmFeld::Delay, QString::number(a.zahl));
    return true;
}

// The row takes the new state whenever IstBusFehler does not flag the status, even if the read
// below fails.
SchaltErgebnis AlarmSeite::SchalterSchreiben(int r, bool an) {
    if (AlarmLesenAktiv || g_.Basisadresse == 0) return {};
    const BusTransfer transfer(g_.Basisadresse);
    const std::int16_t status = bus()
                                    .Senden(static_cast<std::int16_t>(kanalAdresse(transfer, r)),
                                            160, SchalterAlarm, an ? 1 : 0)
                                    .status;
    protokollieren(transfer, r, "on", schalterText(zeile(r).schalter.wert),
                   schalterText(an ? 1 : 0), status);
    SchaltErgebnis e;
    e.geschrieben = !IstBusFehler(status);
    if (e.geschrieben)
        zeilen_[static_cast<std::size_t>(r - 1)].schalter.wert = an ? 1 : 0;
    else
        fehler(status);
    // The read shows the instrument's state; after a failed write its failure is no news.
    e.gelesen = lesen(transfer, r, e.geschrieben) > 0;
    return e;
}

// Checked and set before anything else, so a horn click arriving during this one returns an empty
// result; the rollback clears the flag on every return.
SchaltErgebnis AlarmSeite::HupeSchreiben(int r, bool an) {
    if (AlarmHupeAktiv) return {};
    const QScopedValueRollback hupe(AlarmHupeAktiv, true);
    if (AlarmLesenAktiv || g_.Basisadresse == 0) return {};
    const BusTransfer transfer(g_.Basisadresse);
    const std::int16_t status = bus()
                                    .Senden(static_cast<std::int16_t>(kanalAdresse(transfer, r)),
                                            160, SchalterHupe, an ? 1 : 0)
                                    .status;
    protokollieren(transfer, r, "horn", schalterText(zeile(r).hupe.wert), schalterText(an ? 1 : 0),
                   status);
    SchaltErgebnis e;
    // Only this row is read, and silently, because the failure was just reported.
    if (IstBusFehler(status)) {
        fehler(status);
        e.gelesen = lesen(transfer, r, false) > 0;
        return e;
    }
    e.geschrieben = true;
    // The horn sounds for the whole instrument: every row shows its state again, and a
    // row that cannot be read shows what the instrument took.
    for (AlarmZeile& z : zeilen_)
        if (z.hupe.da) z.hupe.wert = an ? 1 : 0;
    e.gelesen = true;
    // The first failure other than unsupported is reported, stops the loop and clears gelesen;
    // rows not reached keep the value set above.
    for (int i = 1; i <= AlarmAnzahl(); ++i) {
        const auto a =
            bus().Senden(static_cast<std::int16_t>(kanalAdresse(transfer, i)), 32, SchalterHupe);
        if (a.status == BusStatus::NichtUnterstuetzt) continue;  // no horn on this row
        if (a.status < 0) {
            fehler(a.status);
            e.gelesen = false;
            break;
        }
        zeilen_[static_cast<std::size_t>(i - 1)].hupe.wert = a.zahl == 1 ? 1 : 0;
    }
    return e;
}

}  // namespace orvo
