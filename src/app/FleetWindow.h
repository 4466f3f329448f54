#pragma once
// The bus overview: one row per instrument the bus search finds, read row by row on the bus
// thread while the window stays usable; sorted by a click on a column head, exported as CSV;
// and the work on the selected rows: set the clocks, back up, compare with backups, restore
// a template.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "fleet/Overview.h"

namespace orvo {

class BusTransfer;

class frm_Busuebersicht : public QDialog {
    Q_OBJECT
  public:
    explicit frm_Busuebersicht(QWidget* parent);
    ~frm_Busuebersicht() override;

    // Searches the bus and reads every row anew.
    void Aktualisieren();
    // Whether rows are still being read.
    bool liest() const { return transfer_ != nullptr; }

    QTableWidget* grd_Uebersicht;
    QProgressBar* pgb_Lesen;
    QLabel* lbl_Zustand;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_UhrenStellen;
    QPushButton* btn_Sichern;
    QPushButton* btn_Vergleichen;
    QPushButton* btn_Wiederherstellen;
    QPushButton* btn_CsvExport;
    QPushButton* btn_Schliessen;

  protected:
    void reject() override;

  private:
    // Hands the reading of row `i` to the bus thread; its result shows when it comes back.
    void zeileLesen(std::size_t i);
    void zeileZeigen(std::size_t i);
    void lesenBeendet();
    void knoepfeSetzen();
    // The instruments of the selected rows, in the table's order; nothing is told when none.
    std::vector<FlottenGeraet> auswahl();
    void uhrenStellen();
    void sichern();
    void vergleichen();
    void wiederherstellen();
    void csvExportieren();

    std::vector<UebersichtZeile> zeilen_;
    std::unique_ptr<BusTransfer> transfer_;  // while rows are read
    bool schliessen_ = false;                // closed while reading: done once it stops
};

}  // namespace orvo
