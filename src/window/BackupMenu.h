#pragma once
// The instrument window's File menu entries for the whole instrument's settings: save them
// to a file, compare the instrument with a file, restore it from a file, and its
// configuration report; the report of a backup file for the main window.
#include <QAction>
#include <QMenu>
#include <QObject>
#include <QWidget>

#include <optional>
#include <utility>

#include "backup/Backup.h"
#include "instrument/Instrument.h"

namespace orvo {

class SicherungsArbeit;

class SicherungsMenue : public QObject {
    Q_OBJECT
  public:
    // Adds the entries to `menue` before `vor`; `fenster` is the instrument window.
    SicherungsMenue(QWidget& fenster, Geraet& geraet, QMenu& menue, QAction* vor);

    // Offered while the window has an instrument to talk to.
    void Aktualisieren();

    QAction* mnu_DSicherungSpeichern;
    QAction* mnu_DSicherungVergleichen;
    QAction* mnu_DSicherungWiederherstellen;
    QAction* mnu_DBericht;

  signals:
    // A restore wrote to the instrument: what the pages show may be old now.
    void geschrieben();

  private:
    // The file the user chooses and the instrument read through `arbeit`; nothing when
    // cancelled or after telling why not.
    std::optional<std::pair<Sicherung, Sicherung>> dateiUndGeraet(SicherungsArbeit& arbeit,
                                                                  const QString& titel);
    void speichern();
    void vergleichen();
    void wiederherstellen();
    void bericht();

    QWidget& fenster_;
    Geraet& g_;
};

// A backup file the user chooses, loaded; nothing when cancelled or not readable (told,
// under `titel`). `gewaehlt` gets the file's path.
std::optional<Sicherung> SicherungWaehlen(QWidget* parent, const QString& titel,
                                          QString* gewaehlt = nullptr);

// The configuration report of a backup file the user chooses, into a PDF file the user
// chooses; a file that cannot be read or written is told (the previous PDF stays).
void BerichtAusDatei(QWidget* parent);

}  // namespace orvo
