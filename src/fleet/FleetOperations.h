#pragma once
// The pieces of work a fleet run does on each instrument. Each is the single-instrument
// operation as the instrument window and orvocli do it (the clock through Geraet's
// Gleichsetzen, backup, comparison and restore through SicherungsArbeit), with the
// identification each needs and nothing more; their messages become the instrument's result.
#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "backup/Backup.h"
#include "fleet/Fleet.h"

namespace orvo {

class Geraet;
class SicherungsArbeit;

// Sets the instrument's clock to the computer's time; an instrument without a clock refuses.
FlottenErgebnis UhrStellen(const FlottenGeraet& g);

// Reads the whole instrument and saves it in `ordner` as SicherungsDateiname(g, tag);
// notes of parts a page would not read follow the file's name.
FlottenErgebnis Sichern(const FlottenGeraet& g, const QString& ordner, const QDate& tag);

// Compares the instrument with its newest backup in `ordner`: the differing values.
FlottenErgebnis MitSicherungVergleichen(const FlottenGeraet& g, const SicherungsOrdner& ordner);

// One instrument's restore from a template file: read first (the preview's differences), then
// written with the checks of a single restore. A file of another family is refused unless
// forced.
class FlottenWiederherstellung {
  public:
    FlottenWiederherstellung(const FlottenGeraet& g, const Sicherung& vorlage,
                             bool fremdeFamilie = false);
    ~FlottenWiederherstellung();
    FlottenWiederherstellung(const FlottenWiederherstellung&) = delete;
    FlottenWiederherstellung& operator=(const FlottenWiederherstellung&) = delete;

    // Reads the instrument; the result when it ends here (a failure, another family),
    // nothing when it may be written.
    std::optional<FlottenErgebnis> Lesen();
    // What a write would change, after a read that did not end it.
    const std::vector<Unterschied>& unterschiede() const { return unterschiede_; }
    const Geraet& geraet() const { return *geraet_; }
    // Writes the parts that differ; one line of the parts' results.
    FlottenErgebnis Schreiben();

  private:
    std::unique_ptr<Geraet> geraet_;
    std::unique_ptr<SicherungsArbeit> arbeit_;
    const Sicherung& vorlage_;
    bool fremdeFamilie_;
    std::vector<Unterschied> unterschiede_;
};

// Reads and writes one instrument at once, for a run without a preview (orvocli --yes).
FlottenErgebnis Wiederherstellen(const FlottenGeraet& g, const Sicherung& vorlage,
                                 bool fremdeFamilie);

}  // namespace orvo
