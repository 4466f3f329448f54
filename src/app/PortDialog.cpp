/*
 * A dialog that lists the ports from PortListe in a combo box, with an edit box for the chosen
 * port's stored name. ports_ holds the list in the same order as the combo entries, so an entry's
 * index selects its port number. Choosing an entry loads that port's stored name; OK passes the
 * port number and the edited name to PortUebernehmen and closes only if it succeeds.
 */
#include "app/PortDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/ProgramState.h"

namespace orvo {

frm_ConfigCom::frm_ConfigCom(QWidget* parent)
    : FesterDialog(parent),
      cmb_ComPorts(new QComboBox(this)),
      lbl_newName(new QLabel(Text(8), this)),
      txb_PortBezeichnung(new QLineEdit(this)),
      btn_Ok(new QPushButton(Text(200), this)),
      btn_Cancel(new QPushButton(Text(201), this)) {
    setObjectName(QStringLiteral("frm_ConfigCom"));
    setWindowTitle(Text(1));
    cmb_ComPorts->setObjectName(QStringLiteral("cmb_ComPorts"));
    lbl_newName->setObjectName(QStringLiteral("lbl_newName"));
    txb_PortBezeichnung->setObjectName(QStringLiteral("txb_PortBezeichnung"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    btn_Ok->setDefault(true);
    // The prompt shows in the empty box, so that OK never stores it as the port's name.
    txb_PortBezeichnung->setPlaceholderText(Text(8));

    auto* layout = new QGridLayout(this);
    layout->addWidget(cmb_ComPorts, 0, 0, 1, 2);
    layout->addWidget(lbl_newName, 1, 0, 1, 2);
    layout->addWidget(txb_PortBezeichnung, 2, 0, 1, 2);
    layout->addWidget(btn_Ok, 3, 0);
    layout->addWidget(btn_Cancel, 3, 1);
    cmb_ComPorts->setMinimumContentsLength(24);

    // On the first start, port 2 is the one preselected.
    if (ErstStart) ComPort = 2;
    ports_ = PortListe();
    int auswahl = -1;
    for (std::size_t i = 0; i < ports_.size(); ++i) {
        cmb_ComPorts->addItem(ports_[i].text);
        // The first entry with the current port wins; if none matches, entry 0 is selected.
        if (ports_[i].port == ComPort && auswahl < 0) auswahl = static_cast<int>(i);
    }
    if (!ports_.empty()) {
        cmb_ComPorts->setCurrentIndex(auswahl < 0 ? 0 : auswahl);
        // Called directly because the signal is only connected afterwards, so the initial
        // selection does not fire it.
        cmb_ComPorts_Click();
    } else {
        cmb_ComPorts->setCurrentIndex(-1);
    }
    connect(cmb_ComPorts, &QComboBox::currentIndexChanged, this, [this] { cmb_ComPorts_Click(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_Ok_Click(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void frm_ConfigCom::cmb_ComPorts_Click() {
    const int i = cmb_ComPorts->currentIndex();
    if (i >= 0 && i < static_cast<int>(ports_.size()))
        txb_PortBezeichnung->setText(
            Einstellungen::GespeicherterPortName(ports_[static_cast<std::size_t>(i)].port));
}

void frm_ConfigCom::btn_Ok_Click() {
    const int i = cmb_ComPorts->currentIndex();
    // With no entry selected (an empty list), port 0 is passed on.
    const int port = i >= 0 && i < static_cast<int>(ports_.size())
                         ? ports_[static_cast<std::size_t>(i)].port
                         : 0;
    // If PortUebernehmen refuses, the dialog stays open for another choice.
    if (PortUebernehmen(port, txb_PortBezeichnung->text())) accept();
}

}  // namespace orvo
