/*
 * Runs the per-tick requests of a poll against one instrument address and keeps what it finds in a
 * Loggerdaten value and a few out-parameters, not in any shared object. FensterAbfragen is the
 * entry: it copies the request's state, checks for logger data, then reads the clock.
 * EchtzeitLesen decides from a tick counter and the clock's status when DatensaetzeAbfragen or the
 * full LoggerLesen run. Channel values are read last, and only when the clock was not lost.
 */
#include "instrument/Poll.h"

#include <algorithm>
#include <array>

#include "base/Clock.h"
#include "bus/Bus.h"

namespace orvo {
namespace {

// Narrows the int address to the 16-bit address the bus calls take.
std::int16_t adr(int adresse) {
    return static_cast<std::int16_t>(adresse);
}

}  // namespace

bool LoggerDatenPruefen(Bus& bus, int adresse, Loggerdaten& logger) {
    const auto a = bus.Senden(adr(adresse), 228);
    // Any non-negative status with a non-zero count means the logger holds data; a failed request
    // sets the flag false rather than keeping the old value.
    logger.LoggerHatDaten = a.status >= 0 && a.zahl != 0;
    return logger.LoggerHatDaten;
}

std::int32_t LoggerLesen(Bus& bus, int adresse, Loggerdaten& d, std::optional<int>& kanalzahl) {
    d.LoggerFehler = BusStatus::Ok;
    // Every failed request below ends the read the same way: its status goes into LoggerFehler,
    // fields already read keep their new values, and 0 is returned.
    const auto abbrechen = [&d](std::int16_t status) {
        d.LoggerFehler = status;
        return 0;
    };
    d.LoggerVorhanden = false;
    d.IsAktiv = false;
    auto a = bus.Senden(adr(adresse), 32, 50);
    // An instrument without a logger answers NichtUnterstuetzt; this is no error, so LoggerFehler
    // stays Ok while LoggerVorhanden stays false.
    if (a.status == BusStatus::NichtUnterstuetzt) {
        d.Info_Datensaetze = 0;
        return 0;
    }
    if (a.status != BusStatus::Ok) return abbrechen(a.status);
    d.LoggerVorhanden = true;
    // A present logger reporting 0 here is switched off, and no further request is sent.
    if (a.zahl == 0) {
        d.LoggerEin = false;
        d.Info_Datensaetze = 0;
        return 0;
    }
    d.LoggerEin = true;
    // Its answer is not looked at.
    bus.Senden(adr(adresse), 236);
    a = bus.Senden(adr(adresse), 32, 51);
    if (a.status != BusStatus::Ok) return abbrechen(a.status);
    d.LoggerZyklisch = a.zahl == 1;
    if (d.LoggerZyklisch) {
        a = bus.Senden(adr(adresse), 225);
        if (a.status != BusStatus::Ok) return abbrechen(a.status);
        d.LoggerZykluszeit = a.zahl;
    }
    a = bus.Senden(adr(adresse), 229);
    if (a.status != BusStatus::Ok) return abbrechen(a.status);
    d.LoggerZustand = a.zahl;
    // States 0 and 7 are the only ones not counted as active.
    d.IsAktiv = d.LoggerZustand != 0 && d.LoggerZustand != 7;
    a = bus.Senden(adr(adresse), 208);
    if (a.status != BusStatus::Ok) return abbrechen(a.status);
    // A reported count below 1 is raised to 1, so kanalzahl is at least 1 once set.
    kanalzahl = std::max(1, static_cast<int>(a.zahl));
    if (d.LoggerZyklisch) {
        a = bus.Senden(adr(adresse), 228);
        if (a.status != BusStatus::Ok) return abbrechen(a.status);
        d.Info_Datensaetze = a.zahl;
        if (d.Info_Datensaetze > 0) {
            a = bus.Senden(adr(adresse), 231);
            if (a.status != BusStatus::Ok) return abbrechen(a.status);
            d.LoggerEnde = a.wert;
            // The start is worked back from the last record's time; with 3 records every 60 s it
            // lies (3 - 1) * 60 / 86400 ≈ 0.00139 days before LoggerEnde.
            d.LoggerStart =
                d.LoggerEnde - (d.Info_Datensaetze - 1.0) * d.LoggerZykluszeit / 86400.0;
        }
    } else {
        // The record's time comes back in the second element of a 256-double answer.
        for (const bool erster : {true, false}) {
            std::array<double, DoppelFeldGroesse> feld{};
            // Index 0 asks for the first record and Info_Datensaetze - 1 for the last; this path
            // never reads the count, so it uses the one stored earlier, e.g. by
            // DatensaetzeAbfragen.
            feld[0] = erster ? 0.0 : d.Info_Datensaetze - 1.0;
            std::int32_t zahl = 2;
            std::int16_t busStatus = 0;
            const std::int16_t status =
                bus.KLTransmit(adr(adresse), 260, busStatus, std::span<double>(feld), zahl);
            // NichtUnterstuetzt leaves that time as it was and goes on; any other non-Ok status
            // ends the read.
            if (status == BusStatus::Ok)
                (erster ? d.LoggerStart : d.LoggerEnde) = feld[1];
            else if (status != BusStatus::NichtUnterstuetzt)
                return abbrechen(status);
        }
    }
    // On the non-cyclic path this is the count that was stored before the call.
    return d.Info_Datensaetze;
}

bool DatensaetzeAbfragen(Bus& bus, int adresse, Loggerdaten& logger,
                         std::optional<int>& kanalzahl) {
    const auto a = bus.Senden(adr(adresse), 228);
    // The full logger read runs only when the count changed, and LoggerLesen may then overwrite
    // the count just stored.
    if (a.status == BusStatus::Ok && a.zahl != logger.Info_Datensaetze) {
        logger.Info_Datensaetze = a.zahl;
        LoggerLesen(bus, adresse, logger, kanalzahl);
    }
    // Only silence counts as lost; other failures still return true.
    return a.status != BusStatus::KeineAntwort;
}

Echtzeit EchtzeitLesen(Bus& bus, int adresse, int& zaehler, Loggerdaten& logger,
                       std::optional<int>& kanalzahl) {
    const auto a = bus.Senden(adr(adresse), 233);
    Echtzeit e{a.status, a.wert, false};
    // An unsupported clock is returned as is, without touching the counter or the logger.
    if (a.status == BusStatus::NichtUnterstuetzt) return e;
    if (a.status == BusStatus::KeineAntwort || a.status == BusStatus::Uebertragungsfehler) {
        e.verloren = true;
        return e;
    }
    // Any other error reads the logger state again but does not advance the counter.
    if (a.status != BusStatus::Ok) {
        LoggerLesen(bus, adresse, logger, kanalzahl);
        return e;
    }
    // Only good reads count: the record count is asked on the 2nd, 4th and 6th; on the 7th the
    // counter goes back to 0 and the logger state is read, so the cycle repeats every seven good
    // reads.
    ++zaehler;
    if (zaehler % 2 == 0 && !DatensaetzeAbfragen(bus, adresse, logger, kanalzahl)) {
        e.verloren = true;
        return e;
    }
    if (zaehler > 6) {
        zaehler = 0;
        LoggerLesen(bus, adresse, logger, kanalzahl);
    }
    return e;
}

bool Kanalwert::gueltig() const {
    // Warnung is negative yet still counts as answered; values above 19999 are sensor states, not
    // readings.
    return (status >= 0 || status == BusStatus::Warnung) && wert <= 19999;
}

std::vector<Kanalwert> KanalwerteLesen(Bus& bus, int adresse, int kanalzahl) {
    // Each slot starts as KeineAntwort, so the ones after a break keep that status; a negative
    // count gives an empty list.
    std::vector<Kanalwert> werte(static_cast<std::size_t>(std::max(kanalzahl, 0)),
                                 Kanalwert{BusStatus::KeineAntwort});
    for (std::size_t i = 0; i < werte.size(); ++i) {
        const auto a = bus.Senden(adr(adresse + static_cast<int>(i)), 0);
        // The answer's integer is kept as the value's decimals.
        werte[i] = {a.status, a.wert, a.zahl};
        if (a.status == BusStatus::KeineAntwort) break;
    }
    return werte;
}

PollErgebnis FensterAbfragen(Bus& bus, const PollAuftrag& auftrag) {
    PollErgebnis e;
    e.transferStand = auftrag.transferStand;
    e.echtzeitZaehler = auftrag.echtzeitZaehler;
    e.logger = auftrag.logger;
    // Its result lands in e.logger.LoggerHatDaten; the return value is not needed here.
    LoggerDatenPruefen(bus, auftrag.adresse, e.logger);
    e.uhr = EchtzeitLesen(bus, auftrag.adresse, e.echtzeitZaehler, e.logger, e.kanalzahl);
    if (auftrag.werteKanaele > 0 && !e.uhr.verloren) {
        // The computer's time is taken just before the channel requests, not after them.
        e.werteZeit = clock().now();
        e.werte = KanalwerteLesen(bus, auftrag.adresse, auftrag.werteKanaele);
    }
    // Set whatever the requests returned: it only marks that the bus was asked.
    e.gelesen = true;
    return e;
}

}  // namespace orvo
