#pragma once
// Backup and restore of one instrument through its pages' own transfers: a read of every
// part the instrument offers, and a restore that writes the parts that differ from a file,
// with the pages' guards and checks, and tells per part what became of it.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "backup/Backup.h"
#include "instrument/Instrument.h"

namespace orvo {

struct GeraeteSeiten;

// What the read of an instrument gave: the backup, or nothing after a failure (`fehler`
// says which part and why; nothing more was asked after it). `hinweise` names the offered
// parts a page would not read (a firmware it does not know, another measuring kind).
struct SicherungGelesen {
    std::optional<Sicherung> sicherung;
    QString fehler;
    QStringList hinweise;
};

// What became of one part in a restore.
struct TeilErgebnis {
    enum class Art {
        Geschrieben,        // the instrument took every value, at least one write went out
        Unveraendert,       // it held the file's values already
        Verweigert,         // a guard or check of the page refused, or the instrument kept a value
        Gescheitert,        // the bus failed: the restore stopped there
        NichtAngeboten,     // only the instrument or only the file has it
        NichtsZuSchreiben,  // it differs only in what no write changes (a channel not shown)
        Ungueltig,          // a value of the file no page takes: nothing of the file was written
    };
    Teil teil;
    Art art;
    QString grund;  // the message of a refusal or failure
};
// "written", "unchanged", "refused", "failed", "not offered", "nothing to write", "invalid"
// in the program's language.
QString ArtText(TeilErgebnis::Art art);

// After a restore that stopped at a failure: that it stopped and which parts were written
// before; empty when it did not stop.
QString AbbruchText(const std::vector<TeilErgebnis>& ergebnisse);

// How an instrument and a file fit: the same type, another type of the family, or another
// family (whose file a restore refuses unless forced).
enum class Passung { GleicherTyp, GleicheFamilie, AndereFamilie };
Passung PassungVon(const Sicherung& geraet, const Sicherung& datei);
// The refusal of a file of another family.
QString FremdeFamilieText(const Sicherung& geraet, const Sicherung& datei);

class SicherungsArbeit {
  public:
    explicit SicherungsArbeit(Geraet& geraet);
    ~SicherungsArbeit();
    SicherungsArbeit(const SicherungsArbeit&) = delete;
    SicherungsArbeit& operator=(const SicherungsArbeit&) = delete;

    // Reads every part the instrument offers, as its page reads it. The pages' messages
    // are collected into the result, not shown.
    SicherungGelesen Lesen();

    // After a complete read: writes every part that differs from `datei` and that both
    // offer, in a safe order: corrections first when the file clears them (else last, so
    // that the curve writes are not stopped by them), a curve's points before its switch,
    // moisture curves before the material choice. Stops after a bus failure; the parts
    // after it are not in the list. Every value that would be written is checked before the
    // first write: a file that fails gives one result, `Ungueltig`, naming the part and item.
    std::vector<TeilErgebnis> Schreiben(const Sicherung& datei);

  private:
    // The check of every part that would be written; the first problem as the result.
    std::optional<TeilErgebnis> pruefen(const Sicherung& datei);

    Geraet& g_;
    std::unique_ptr<GeraeteSeiten> seiten_;
    std::optional<Sicherung> gelesen_;
};

}  // namespace orvo
