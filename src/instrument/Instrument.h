#pragma once
// One opened instrument: its identification, channels, pages, live values, clock and
// logger state, and the requests that keep them. The instrument window shows it; orvocli
// prints it.
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "instrument/Poll.h"

namespace orvo {

struct Kanal {
    std::int32_t KanalDezimalen = 0;
    double KanalMin = 0;
    double KanalMax = 0;
    std::int32_t KanalEinheit = 0;
    std::int32_t KanalMessart = 0;
    QString KanalEinheitText;
    QString KanalMessartText;
};

// One row of the measurement grid.
struct Messzeile {
    QString messart;
    QString wert;  // value and unit, the library's text of a sensor state, or the error
};

// The text-table numbers of the pages' names, page 0 to 8, as the window's tabs show them.
inline constexpr int SeitenText[9] = {900, 964, 751, 750, 935, 774, 782, 600, 977};

// The logger state of the instrument is the part that the poll reads on its own copy.
class Geraet : public Loggerdaten {
  public:
    explicit Geraet(int basisadresse = 0) : Basisadresse(basisadresse) {}

    // The caption of the window, used as title of its messages.
    QString Titel;

    int Basisadresse = 0;
    double GeraeteVersion = 0;
    std::int32_t GeraeteKennung = 0;
    std::uint32_t TypId = 0;
    QString TypText;
    int Kanalzahl = 0;
    std::vector<Kanal> Kanaele;  // index k - 1 for channel k
    std::array<bool, 9> Seiten{true, false, false, false, true, false, false, false, true};

    int EchtzeitZaehler = 0;  // poll ticks, 0..6
    // The instrument's date and time at its last good clock read; the change log's value
    // before a clock set.
    QDateTime UhrGelesen;

    std::uint32_t Familie() const { return TypId >> 20; }
    Kanal& kanal(int k) { return Kanaele.at(static_cast<std::size_t>(k - 1)); }
    const Kanal& kanal(int k) const { return Kanaele.at(static_cast<std::size_t>(k - 1)); }
    // "min..max unit" of channel k in its decimals.
    QString Messbereich(int k) const;

    // Function 208: the channel count (0 taken as 1), channels created empty; nothing of it
    // when the instrument does not answer. Returns the request's status.
    std::int16_t KanalzahlLesen();
    // Version, channel descriptions, type id and the pages the instrument supports; a
    // failure is reported with its bus text and gives false.
    bool GeraetIdentifizieren();
    // The same without a message: 0, or the status of the request that failed.
    std::int16_t Identifizieren();
    // The channel count and the identification as a window opens its instrument; a failure
    // is reported and gives false.
    bool Erkennen();
    // The type label: type text, " #" and the id, " V" and the version (no id in PamoKonfig).
    QString TypLabel() const;
    // The name proposed for a file of this instrument: type, identification and today's
    // date ("RT-425_209_2026-12-13.json"), with what a file name cannot hold replaced.
    QString DateiVorschlag(const QString& endung) const;
    // The serial number: the five hexadecimal digits of the type id below the family.
    static QString SerienNummer(std::uint32_t typId);

    // Reads kind, unit and value of every channel (at most `zeilen` rows). Nothing when the
    // connection was lost (message 703 shown, Basisadresse 0).
    std::optional<std::vector<Messzeile>> MesswerteLesen(int zeilen);

    // The clock read of the poll. `uhrText` gets the label text, `hatUhr` whether the set
    // button shows. False when the window is to be closed.
    struct Uhr {
        QString text;
        std::optional<bool> hatUhr;  // set button: shown, hidden, or left as it is
    };
    bool LeseEchtzeit(Uhr& uhr);
    // The poll's request for this instrument, and the taking over of what it found; false
    // when the instrument is lost (message 703 shown, Basisadresse 0).
    PollAuftrag Abfrageauftrag() const;
    bool PollUebernehmen(const PollErgebnis& ergebnis, Uhr& uhr);
    // Sets the instrument's clock to the PC's time; a failure is reported. The change log
    // gets the write. The status of the write.
    std::int16_t Gleichsetzen();

    // The record count (function 228); a changed count re-reads the logger state. False
    // when the instrument does not answer.
    bool DatensaetzeLesen();
    std::int32_t LeseLoggerzustand();
    // The instrument stopped answering: message 703, and nothing more is sent (address 0).
    void VerbindungVerloren();
    bool CheckLoggerDaten();
    enum class LoggerSperre { Frei, Daten, Fehler };
    // The guard of every write (function 228): records in the logger are told with text
    // `sperrText` (772 or 748), an unanswered question with the bus failure. Only `Frei`
    // lets the write go on, so nothing is written on a guess.
    LoggerSperre LoggerSperrePruefen(int sperrText, const QString& titel);

  private:
    static QString datumUndZeit(double tagzahl);
    // The label text of a clock read; on a lost instrument message 703 and false.
    bool EchtzeitZeigen(const Echtzeit& echtzeit, Uhr& uhr);
    void KanalzahlSetzen(std::optional<int> kanalzahl);
};

}  // namespace orvo
