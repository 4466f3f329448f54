#pragma once
// The requests of the poll: the logger-data check, the clock, the record count and the
// logger state, and the channels' values while a window's trend takes them. They work on a
// state of their own, not on a window's instrument: the program runs them on the bus thread
// on a copy taken on the user-interface thread, which then takes over what they found.
// Nothing here shows a message or formats a text.
#include <QDateTime>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvo {

class Bus;

// The main window reads every window at this interval.
inline constexpr int PollIntervallMs = 800;

// The logger's state as the instrument last reported it.
struct Loggerdaten {
    bool LoggerVorhanden = false;
    bool LoggerEin = false;
    bool LoggerZyklisch = false;
    std::int32_t LoggerZykluszeit = 0;
    std::int32_t LoggerZustand = 0;
    bool IsAktiv = false;
    std::int32_t Info_Datensaetze = 0;
    double LoggerStart = 0;  // day numbers
    double LoggerEnde = 0;
    bool LoggerHatDaten = false;
    // The status that ended the last logger read early (0: it was read in full).
    std::int16_t LoggerFehler = 0;

    bool IsLogger() const { return LoggerVorhanden; }
    bool LoggerDeaktiviert() const { return LoggerVorhanden && !LoggerEin; }
};

// Function 228: whether the logger holds records, kept in `LoggerHatDaten`.
bool LoggerDatenPruefen(Bus& bus, int adresse, Loggerdaten& logger);

// Reads the logger state; returns the record count, 0 when a request failed (what was read
// before stays). Function 208 on the way gives the channel count, left in `kanalzahl`.
std::int32_t LoggerLesen(Bus& bus, int adresse, Loggerdaten& logger, std::optional<int>& kanalzahl);

// The record count (function 228); a changed count reads the logger state again. False
// when the instrument does not answer.
bool DatensaetzeAbfragen(Bus& bus, int adresse, Loggerdaten& logger, std::optional<int>& kanalzahl);

// A clock read of the poll.
struct Echtzeit {
    std::int16_t status = 0;  // of function 233
    double tagzahl = 0;       // the instrument's date and time on status 0
    bool verloren = false;    // the clock or the record count went unanswered
};

// Function 233; on a good read the tick counter counts on, every second tick reads the
// record count and every seventh the logger state; another error reads the logger state.
Echtzeit EchtzeitLesen(Bus& bus, int adresse, int& zaehler, Loggerdaten& logger,
                       std::optional<int>& kanalzahl);

// A channel's value (function 0 at the channel's address).
struct Kanalwert {
    std::int16_t status = 0;
    double wert = 0;
    std::int32_t dezimalen = 0;
    // A number: answered (also with a warning) and no sensor state (those lie above 19999).
    bool gueltig() const;
};

// The values of channels 1..kanalzahl of the instrument at `adresse`. A channel that does
// not answer ends the reading: it and the channels after it keep status -23.
std::vector<Kanalwert> KanalwerteLesen(Bus& bus, int adresse, int kanalzahl);

// What the poll needs of one window, copied on the user-interface thread.
struct PollAuftrag {
    int adresse = 0;
    int echtzeitZaehler = 0;
    Loggerdaten logger;
    // TransferStand() when the copy was taken: a transfer begun since makes it stale.
    unsigned transferStand = 0;
    // The channels whose values the window's trend takes; 0 while it takes none.
    int werteKanaele = 0;
};

// What it found, for the user-interface thread to take over.
struct PollErgebnis {
    bool gelesen = false;  // false: nothing was asked
    unsigned transferStand = 0;  // that of the request
    int echtzeitZaehler = 0;
    Loggerdaten logger;
    std::optional<int> kanalzahl;
    Echtzeit uhr;
    // The channels' values, read after the clock when asked for and the clock answered.
    std::vector<Kanalwert> werte;
    QDateTime werteZeit;  // the computer's time when they were read
};

// The requests of one window in one tick: the logger-data check, the clock read, then the
// channels' values when the window's trend takes them.
PollErgebnis FensterAbfragen(Bus& bus, const PollAuftrag& auftrag);

}  // namespace orvo
