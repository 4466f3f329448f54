#pragma once
// Work on many instruments of the bus at once: one instrument after the other, each with a
// result of its own, so that a silent or refusing instrument is told in its row and the
// others go on; a cancel takes effect between two instruments.
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "backup/Backup.h"

namespace orvo {

// One instrument of the bus as the search found it.
struct FlottenGeraet {
    int adresse = 0;
    std::uint32_t typId = 0;
    QString typText;  // the library's type name

    QString SerienNummer() const;
    // The title of its messages, as an instrument window of that address would have it.
    QString Titel() const;
};
// The instruments the last bus search found, in its order.
std::vector<FlottenGeraet> GefundeneFlotte();

// What became of one instrument.
struct FlottenErgebnis {
    enum class Art { Erledigt, Verweigert, Gescheitert };
    Art art = Art::Gescheitert;
    QString text;                           // one line: what was done, or why not
    std::vector<Unterschied> unterschiede;  // of a comparison
};
// "done", "refused", "failed" in the program's language.
QString ArtText(FlottenErgebnis::Art art);

// The run of one piece of work over a list of instruments.
class FlottenLauf {
  public:
    using Arbeit = std::function<FlottenErgebnis(const FlottenGeraet&)>;
    FlottenLauf(std::vector<FlottenGeraet> geraete, Arbeit arbeit);

    // Whether an instrument is left that was neither done nor cancelled.
    bool weiter() const { return !abgebrochen_ && ergebnisse_.size() < geraete_.size(); }
    // The instrument the next step works on.
    const FlottenGeraet& naechstes() const { return geraete_.at(ergebnisse_.size()); }
    // Works on the next instrument; its result.
    const FlottenErgebnis& Schritt();
    // No further instrument is begun; the one in work ends first.
    void Abbrechen() { abgebrochen_ = true; }
    bool abgebrochen() const { return abgebrochen_; }

    const std::vector<FlottenGeraet>& geraete() const { return geraete_; }
    const std::vector<FlottenErgebnis>& ergebnisse() const { return ergebnisse_; }
    // The worst result so far: a failure before a refusal before done.
    FlottenErgebnis::Art Gesamt() const;

  private:
    std::vector<FlottenGeraet> geraete_;
    Arbeit arbeit_;
    std::vector<FlottenErgebnis> ergebnisse_;
    bool abgebrochen_ = false;
};

// The name of an instrument's backup in a fleet folder: TYPE_SERIAL_DATE.json, the type made
// safe for a file name (DateinamenTeil).
QString SicherungsDateiname(const FlottenGeraet& g, const QDate& tag);

// The backups of a folder, listed once: the newest backup of an instrument is the file named
// after its serial number with the latest date in its name (the later changed file of two),
// whose identity holds the instrument's type id.
class SicherungsOrdner {
  public:
    explicit SicherungsOrdner(QString ordner);
    const QString& pfad() const { return ordner_; }

    struct Gefunden {
        QString datei;
        Sicherung sicherung;
    };
    // The newest backup of the instrument; nothing, with the reason in `fehler`, when there
    // is none or the newest one cannot be read.
    std::optional<Gefunden> Neueste(const FlottenGeraet& g, QString* fehler) const;

  private:
    struct Eintrag {
        QString name;
        QString serie;
        QDate tag;
        qint64 geaendert;
    };
    QString ordner_;
    std::vector<Eintrag> eintraege_;  // the newest first
};

}  // namespace orvo
