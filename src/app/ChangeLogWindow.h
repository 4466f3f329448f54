#pragma once
// The change log window: every write to an instrument as the journal holds it, filtered by
// instrument and by days, newest first, and exported as CSV.
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

#include "journal/JournalQuery.h"

namespace orvo {

class frm_Aenderungen : public QDialog {
    Q_OBJECT
  public:
    explicit frm_Aenderungen(QWidget* parent);

    // Reads the journal again and shows what the filter lets through.
    void Aktualisieren();
    void btn_Export_Click();

    QComboBox* cmb_Geraet;
    QDateEdit* dtp_Von;
    QDateEdit* dtp_Bis;
    QTableWidget* grd_Aenderungen;
    QPushButton* btn_Export;
    QPushButton* btn_Schliessen;

  private:
    JournalFilter filter() const;
    void geraeteFuellen(const std::vector<JournalEintrag>& alle);
    void zeigen();

    std::vector<JournalEintrag> alle_;
    std::vector<JournalEintrag> gezeigt_;
    QDate heute_;  // the last day the range reached when it was last read
};

}  // namespace orvo
