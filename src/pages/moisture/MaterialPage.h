#pragma once
// Tab 3: free choice of materials with the instrument's keys, or a preselection of up to
// eight favourite materials.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "pages/moisture/Material.h"

namespace orvo {

class MaterialPage : public QWidget {
    Q_OBJECT
  public:
    MaterialPage(Geraet& geraet, QWidget* parent);

    // Reads the page and shows what the instrument holds (each time the tab is selected).
    void MfMaterialwahlLesen();
    const Materialwahl& wahl() const { return wahl_; }

    QGroupBox* frm_MfMaterialwahl;
    std::array<QRadioButton*, 2> opt_MfMaterialwahl{};
    std::array<QLabel*, 2> lbl_MfMaterialzahl{};
    QComboBox* cmb_MfFavoritenzahl;
    std::array<QComboBox*, 8> cmb_MfFavorit{};

  private:
    // Shows what the last read found.
    void zeigen();

    Materialwahl wahl_;
    bool OrvoMf_ReadMaterialwahl = false;  // the controls are being set, not clicked
};

}  // namespace orvo
