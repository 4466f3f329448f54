#pragma once
// The language dialog: the question in all three languages and one button per language.
#include <QLabel>
#include <QPushButton>
#include <array>

#include "widgets/DialogSupport.h"

namespace orvo {

class frm_ConfigSprache : public FesterDialog {
    Q_OBJECT
  public:
    explicit frm_ConfigSprache(QWidget* parent = nullptr);

    std::array<QLabel*, 3> lbl_Query{};
    std::array<QPushButton*, 3> btn_Language{};

  private:
    void btn_Language_Click(int i);
};

}  // namespace orvo
