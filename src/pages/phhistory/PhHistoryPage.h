#pragma once
// The pH page: the calibration history in a grid, the calibration interval, the history
// copied to the clipboard and saved as a text file.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "pages/phhistory/PhHistory.h"

namespace orvo {

class PhHistoryPage : public QWidget {
    Q_OBJECT
  public:
    PhHistoryPage(Geraet& geraet, QWidget* parent);
    const PhHistorie& seite() const { return seite_; }

    QWidget* frm_KalData;
    QPushButton* btn_KalData_laden;
    QWidget* frm_CalInt;
    QLabel* lbl_CalInterval;
    QLineEdit* txb_CalInterval;
    QLabel* lbl_CalIntervalDays;
    QPushButton* btn_CalInterval_speichern;
    QTableWidget* grd_KalData;
    QPushButton* btn_KalData_saveFile;
    QPushButton* btn_KalData_delete;

  signals:
    // The history went to this file.
    void gespeichert(const QString& datei);
    // A read ended, whether it got the history or not.
    void gelesen();

  protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

  private:
    void btn_KalData_laden_Click();
    void txb_CalInterval_Change();
    void btn_CalInterval_speichern_Click();
    void grd_KalData_Kopieren();
    void btn_KalData_saveFile_Click();
    void gitterZeigen();

    PhHistorie seite_;
    int gewuenscht_ = 0;    // the last valid interval of the box; a write sends it
    bool kopiert_ = false;  // a copy is running
};

}  // namespace orvo
