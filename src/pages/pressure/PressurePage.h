#pragma once
// The pressure page: the 18 settings of a pressure handheld, read on a button, edited in
// their boxes and written back as a whole; tare set and reset.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "pages/pressure/Pressure.h"

namespace orvo {

class PressurePage : public QWidget {
    Q_OBJECT
  public:
    PressurePage(Geraet& geraet, QWidget* parent);

    // Shows a table loaded from a file and takes it over; 1 (after a warning, nothing
    // changed) when a value has no place in its list, else 0.
    int PrKonfigAnzeigen(const PrKonfigTabelle& geladen);
    // Turns the boxes into the table's values and checks them: 0, or n + 2 for entry n
    // (reported, the box focused when it is visible).
    int OrvoPr_KonfigWert_CheckEingaben();
    const PrKonfigTabelle& PrKonfig() const { return PrKonfig_; }
    // The page of a file window: no bus commands, the boxes and the file buttons usable.
    void DateiFenster();
    // The controls that send requests to the instrument.
    std::vector<QWidget*> BusBefehle() const {
        return {btn_PrKonf_laden, btn_PrKonfig_TareSet[0], btn_PrKonfig_TareSet[1],
                btn_PrKonf_speichern};
    }
    // A box that differs from what the instrument holds as last read or written (every box
    // of a file loaded before a read).
    bool Ungeschrieben() const { return !geaendert().empty(); }

    QPushButton* btn_PrKonf_laden;
    std::array<QPushButton*, 2> btn_PrKonfig_TareSet{};
    QGroupBox* frm_OrvoPrKonf;
    QLabel* lbl_PrComment;
    QLineEdit* txbPr_Kommentar;
    std::array<QLabel*, PrAnzahl> LabelName{};
    std::array<QComboBox*, PrAnzahl> cmb_PrKonfig{};
    std::array<QRadioButton*, 3> opt_backlight{};
    QCheckBox* chk_PrtAVG;
    QGroupBox* frm_USER;
    std::array<QGroupBox*, 4> frm_CALC{};  // 1..3
    QWidget* frm_CALC_SpedFlo;
    QPushButton* btn_PrKonf_speichern;
    QPushButton* btn_PrKonf_load;
    QPushButton* btn_PrKonf_save;

  signals:
    // The page changed what it shows: the window makes room for all of it.
    void inhaltGeaendert();
    // The file buttons; saving only after the boxes passed the input check.
    void dateiLadenGeklickt();
    void dateiSpeichernGeklickt();
    // What a file of the page would hold may have changed.
    void dateiInhaltGeaendert();

  private:
    void aufbauen();
    void btn_PrKonf_laden_Click();
    void btn_PrKonf_speichern_Click();
    void btn_PrKonfig_TareSet_Click(int index);
    void anzeigen(const PrAnzeige& anzeige);
    void opt_backlight_Click(int index);
    void chk_PrtAVG_Click();
    void cmb_PrKonfig_Click(int index);
    // What the boxes hold now.
    PrEingaben eingaben() const;
    // The entries whose boxes differ from the instrument; they are drawn red.
    std::vector<int> geaendert() const;
    void markieren();

    Geraet& g_;
    PrKonfigTabelle PrKonfig_;
    // What the instrument holds, once read; written entries it acknowledged included.
    std::optional<PrEingaben> imGeraet_;
    bool geladen_ = false;   // a file filled the boxes
    bool arbeitet_ = false;  // a transfer's message box must not start another
};

}  // namespace orvo
