/*
 * Shows `EditValueText` in a line edit. OK or Return copies the edited text back into that shared
 * variable and accepts, and Cancel rejects without touching it. Callers set the variable before
 * running the dialog and read it after an accept.
 */
#include "widgets/ValueEditor.h"

#include <QGridLayout>

#include "base/Localisation.h"

namespace orvo {

frm_EditValue::frm_EditValue(QWidget* parent)
    : FesterDialog(parent),
      txb_edit(new QLineEdit(EditValueText, this)),
      btn_Ok(new QPushButton(Text(200), this)),
      btn_Cancel(new QPushButton(Text(201), this)) {
    setObjectName(QStringLiteral("frm_EditValue"));
    txb_edit->setObjectName(QStringLiteral("txb_edit"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // With neither button an auto-default, Return in the line edit leads only to returnPressed and
    // its OK handling.
    btn_Ok->setAutoDefault(false);
    btn_Cancel->setAutoDefault(false);
    txb_edit->setMinimumWidth(260);
    auto* layout = new QGridLayout(this);
    layout->addWidget(txb_edit, 0, 0, 1, 2);
    layout->addWidget(btn_Ok, 1, 0);
    layout->addWidget(btn_Cancel, 1, 1);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_Ok_Click(); });
    connect(txb_edit, &QLineEdit::returnPressed, this, [this] { btn_Ok_Click(); });
    // Cancel leaves EditValueText as the caller set it.
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void frm_EditValue::btn_Ok_Click() {
    // Copied before accept(), so the text is in place when the caller's modal run returns.
    EditValueText = txb_edit->text();
    accept();
}

}  // namespace orvo
