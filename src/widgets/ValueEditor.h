#pragma once
// The value editor: one line of text, OK or Cancel.
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "widgets/DialogSupport.h"

namespace orvo {

// Carries the text into and out of the value editor.
inline QString EditValueText;

class frm_EditValue : public FesterDialog {
    Q_OBJECT
  public:
    explicit frm_EditValue(QWidget* parent = nullptr);

    QLineEdit* txb_edit;
    QPushButton* btn_Ok;
    QPushButton* btn_Cancel;

  private:
    void btn_Ok_Click();
};

}  // namespace orvo
