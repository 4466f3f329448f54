#pragma once
// The logger-ID page: the list of IDs read from the instrument, changed one by one,
// written back as a whole, saved to and loaded from .lid files.
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <vector>

#include "pages/loggerids/LoggerIds.h"

namespace orvo {

class LoggerIdsPage : public QWidget {
    Q_OBJECT
  public:
    LoggerIdsPage(Geraet& geraet, QWidget* parent);
    const LoggerIdSeite& seite() const { return seite_; }
    // The controls that send requests to the instrument.
    std::vector<QWidget*> BusBefehle() const { return {btn_LID_Laden, btn_LID_speichern}; }

    QWidget* frm_LID;
    QPushButton* btn_LID_Laden;
    QListWidget* lst_LID_Strings;
    QPushButton* btn_LID_edit;
    QPushButton* btn_LID_delete;
    QPushButton* btn_LID_speichern;
    QPushButton* btn_LIDloadFile;
    QPushButton* btn_LIDsaveFile;

  signals:
    // The list went to this file.
    void gespeichert(const QString& datei);

  private:
    void btn_LID_Laden_Click();
    void btn_LID_edit_Click();
    void btn_LID_speichern_Click();
    void btn_LIDloadFile_Click();
    void btn_LIDsaveFile_Click();
    // The list as the page holds it; entries the instrument does not hold are red.
    void listeZeigen();

    LoggerIdSeite seite_;
};

}  // namespace orvo
