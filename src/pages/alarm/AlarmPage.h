#pragma once
// The alarm page: one block of controls per channel with alarm functions, every change
// written to the instrument at once.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "pages/alarm/Alarm.h"

namespace orvo {

class AlarmPage : public QWidget, private AlarmAnzeige {
    Q_OBJECT
  public:
    AlarmPage(Geraet& geraet, QWidget* parent);

    // Rebuilds the rows and reads them (each time the page is selected).
    void AlarmSeiteAufbauen();
    const AlarmSeite& seite() const { return seite_; }

    struct Zeile {
        QWidget* rahmen;
        QLabel* lbl_AlarmKanal;
        QCheckBox* chk_AlarmAn;
        QLabel *lbl_AlarmMin, *lbl_Unit1, *lbl_AlarmMax, *lbl_Unit2, *lbl_AlarmDelay, *lbl_minute,
            *lbl_AlarmHupe;
        QLineEdit *txb_MinAlarm, *txb_MaxAlarm, *txb_AlarmDelay;
        QCheckBox* chk_AlarmHupe;
    };
    // Row r (1-based); row 1 always exists.
    Zeile& zeile(int r) { return zeilen_.at(static_cast<std::size_t>(r - 1)); }
    int zeilenAnzahl() const { return static_cast<int>(zeilen_.size()); }

  private:
    void zeileAnlegen();
    void zeileZeigen(int r);
    void grenzenSchreiben(int r);
    void wertZeigen(int r, AlarmFeld feld, const QString& text) override;
    void nichtGeschrieben(int r, AlarmFeld feld) override;
    void fokus(int r, AlarmFeld feld) override;
    QLineEdit* box(int r, AlarmFeld feld);

    AlarmSeite seite_;
    QVBoxLayout* zeilenLayout_;
    std::vector<Zeile> zeilen_;
    bool schreibt_ = false;  // a message box of a write takes the focus: no second write
};

}  // namespace orvo
