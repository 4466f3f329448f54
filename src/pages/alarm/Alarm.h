#pragma once
// The alarm page's work with the instrument: one row per channel with alarm functions,
// read with a write-back test that tells which parts may be changed, and each change
// written at once.
#include <QString>
#include <cstdint>
#include <vector>

#include "bus/BusGuard.h"
#include "instrument/Instrument.h"

namespace orvo {

enum class AlarmFeld { Min, Max, Delay };

// What a write shows on the page, in the order it happens (before a message box).
class AlarmAnzeige {
  public:
    virtual ~AlarmAnzeige() = default;
    // The box shows what the instrument holds.
    virtual void wertZeigen(int r, AlarmFeld feld, const QString& text) = 0;
    // The box keeps what was typed, but the instrument did not take it.
    virtual void nichtGeschrieben(int r, AlarmFeld feld) = 0;
    virtual void fokus(int r, AlarmFeld feld) = 0;
};

// One part of a row: whether the instrument offers it, its value, and whether the
// instrument accepted the write-back test.
struct AlarmTeil {
    bool da = false;
    double wert = 0;
    bool aenderbar = false;
};

// What a switch or horn click left: whether the instrument took the write, and whether
// the row could be read again afterwards (only then may the page show the read row).
struct SchaltErgebnis {
    bool geschrieben = false;
    bool gelesen = false;
};

struct AlarmZeile {
    int kanal = 0;         // the row's channel, 1-based
    bool gezeigt = false;  // the instrument offers something for it
    AlarmTeil schalter, min, max, delay, hupe;
};

class AlarmSeite {
  public:
    explicit AlarmSeite(Geraet& geraet) : g_(geraet) {}

    // Rebuilds the rows from the instrument. False when no channel offers alarms (or the
    // instrument is gone); `fehler` gets the first failing status of a row's read.
    bool Aufbauen(std::int16_t* fehler = nullptr);
    // Reads row r (1-based): r when shown, 0 when the instrument offers nothing for it, or
    // the failing status (reported unless `melden` is false).
    int Lesen(int r, bool melden = true);
    // Writes both limits as typed; false after an invalid number or a failed request.
    bool GrenzenSchreiben(int r, const QString& minText, const QString& maxText,
                          AlarmAnzeige& anzeige);
    // False after an invalid number or a refused write (-44, the instrument's value kept,
    // counts as written).
    bool DelaySchreiben(int r, const QString& text, AlarmAnzeige& anzeige);
    // Switches the alarm and reads the row again. A switch the instrument took is kept in
    // the row even when the read fails; one failure is reported once.
    SchaltErgebnis SchalterSchreiben(int r, bool an);
    // Switches the horn and re-reads the horn of every row (the row alone after a failed
    // write), with the same rules.
    SchaltErgebnis HupeSchreiben(int r, bool an);

    // Both limits of row r take a write: they are only written together.
    bool GrenzenSchreibbar(int r) const { return zeile(r).min.aenderbar && zeile(r).max.aenderbar; }
    int AlarmAnzahl() const { return static_cast<int>(zeilen_.size()); }
    const AlarmZeile& zeile(int r) const { return zeilen_.at(static_cast<std::size_t>(r - 1)); }
    int adresse(int r) const { return g_.Basisadresse + zeile(r).kanal - 1; }
    // "Channel", the row's address, ": ", the channel's measuring kind.
    QString titel(int r) const;
    // The limit as the box shows it, in the channel's decimals.
    QString grenzText(int r, double wert) const;
    // The unit of the row's channel.
    QString einheit(int r) const { return g_.kanal(zeile(r).kanal).KanalEinheitText; }
    const Geraet& geraet() const { return g_; }

    bool AlarmLesenAktiv = false;
    bool AlarmHupeAktiv = false;
    // What this window last wrote per row; kept across rebuilds.
    std::vector<double> AlarmMinGeschrieben;
    std::vector<double> AlarmMaxGeschrieben;
    std::vector<std::int32_t> AlarmDelayGeschrieben;

  private:
    // Row r's channel at the address the transfer took for the instrument.
    int kanalAdresse(const BusTransfer& transfer, int r) const {
        return transfer.adresse + zeile(r).kanal - 1;
    }
    int lesen(const BusTransfer& transfer, int r, bool melden);
    bool grenzeSchreiben(const BusTransfer& transfer, int r, AlarmFeld feld, double wert,
                         AlarmAnzeige& anzeige);
    void fehler(std::int16_t status, bool warnung = true) const;
    // The change log's entry of a write to row r's `feld` ("min", "on", ...).
    void protokollieren(const BusTransfer& transfer, int r, const char* feld, const QString& vorher,
                        const QString& gesendet, std::int16_t status,
                        const QString& behalten = {}) const;

    Geraet& g_;
    std::vector<AlarmZeile> zeilen_;
};

}  // namespace orvo
