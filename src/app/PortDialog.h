#pragma once
// The port dialog: choose the COM port of the bus and name it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "bus/PortConfig.h"
#include "widgets/DialogSupport.h"

namespace orvo {

class frm_ConfigCom : public FesterDialog {
    Q_OBJECT
  public:
    explicit frm_ConfigCom(QWidget* parent = nullptr);

    QComboBox* cmb_ComPorts;
    QLabel* lbl_newName;
    QLineEdit* txb_PortBezeichnung;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;

  private:
    void cmb_ComPorts_Click();
    void btn_Ok_Click();

    std::vector<PortEintrag> ports_;
};

}  // namespace orvo
