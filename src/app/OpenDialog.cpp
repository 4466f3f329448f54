/*
 * A modal dialog that searches the bus for instruments, shows each one found as a checked box and,
 * on OK, has the main window open one instrument window per checked box. The shared flag
 * OeffnenAktiv stays set while the dialog is up, which keeps the main window's poll off the bus;
 * the constructor and Zeigen set it, and Oeffnen, entladen and the destructor clear it. Each
 * showing defers Aktiviert to the event loop, which searches on the first showing and otherwise
 * lists the kept result in AnzahlGefunden and GefundeneGeraete. The port is opened only while
 * SchnittstelleBelegt is false, and closed in Oeffnen once no instrument window is open.
 */
#include "app/OpenDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/MDI.h"
#include "base/Einstellungen.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "bus/Bus.h"
#include "bus/BusTexts.h"
#include "bus/InstrumentSearch.h"
#include "bus/PortConfig.h"
#include "widgets/DialogSupport.h"

namespace orvo {

frm_OrvoOeffnen::frm_OrvoOeffnen(QWidget* parent)
    : QDialog(parent),
      pic_Wait(new QWidget(this)),
      lbl_Wait(new QLabel(pic_Wait)),
      btn_Ok(new QPushButton(Text(200), this)),
      btn_Cancel(new QPushButton(Text(201), this)),
      pic_Orvos(new QWidget(this)),
      btn_Suchen(new QPushButton(Text(219), pic_Orvos)) {
    // Set already here, so the poll stops before the dialog is shown.
    OeffnenAktiv = true;
    setObjectName(QStringLiteral("frm_OrvoOeffnen"));
    setWindowTitle(Text(3));
    setModal(true);
    pic_Wait->setObjectName(QStringLiteral("pic_Wait"));
    lbl_Wait->setObjectName(QStringLiteral("lbl_Wait"));
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    pic_Orvos->setObjectName(QStringLiteral("pic_Orvos"));
    btn_Suchen->setObjectName(QStringLiteral("btn_Suchen"));
    QFont fett = lbl_Wait->font();
    fett.setBold(true);
    lbl_Wait->setFont(fett);
    auto* warteLayout = new QVBoxLayout(pic_Wait);
    warteLayout->addWidget(lbl_Wait);
    pic_Wait->hide();

    // At first this layout holds only the search button; ListeAufbauen inserts the check boxes
    // before it by index, so the button stays last.
    auto* listenLayout = new QVBoxLayout(pic_Orvos);
    listenLayout->addWidget(btn_Suchen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Ok);
    knoepfe->addWidget(btn_Cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pic_Wait);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(pic_Orvos);
    rechts->addStretch();
    rechts->addLayout(knoepfe);
    layout->addLayout(rechts);
    setMinimumWidth(360);

    connect(btn_Suchen, &QPushButton::clicked, this, &frm_OrvoOeffnen::Suchen);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);
    // Cancel goes through the overridden reject, which also unloads the dialog.
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_OrvoOeffnen::reject);
}

frm_OrvoOeffnen::~frm_OrvoOeffnen() {
    OeffnenAktiv = false;
}

void frm_OrvoOeffnen::SucheZuruecksetzen() {
    AnzahlGefunden = 0;
    GefundeneGeraete.clear();
}

void frm_OrvoOeffnen::Zeigen() {
    // The poll keeps off the bus while the dialog is up, also on a later showing.
    OeffnenAktiv = true;
    if (ModalAusfuehren(*this) == QDialog::Accepted) Oeffnen();
}

void frm_OrvoOeffnen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With a zero delay, Aktiviert runs from the event loop once the dialog is on screen, so the
    // search's wait panel paints in a visible window and unloading does not happen inside
    // showEvent.
    QTimer::singleShot(0, this, &frm_OrvoOeffnen::Aktiviert);
}

void frm_OrvoOeffnen::Aktiviert() {
    // Only a dialog that has never listed anything searches by itself; ListeAufbauen clears
    // ersteAnzeige_, so later showings list the kept result.
    if (AnzahlGefunden == 0 && ersteAnzeige_) {
        Suchen();
        // After "none found", Suchen has already unloaded and hidden the dialog, so the isVisible
        // check keeps entladen from running twice; after a bus error (n < 0) the dialog is still
        // visible and is unloaded here.
        if (AnzahlGefunden == 0) {
            if (isVisible()) entladen();
            return;
        }
    }
    ListeAufbauen();
}

void frm_OrvoOeffnen::warteanzeige(bool an) {
    pic_Wait->setVisible(an);
    if (an) {
        pic_Wait->repaint();
        // The repaint and these events let the wait text appear before the blocking search; user
        // input is left out, so no click acts on the dialog meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void frm_OrvoOeffnen::Suchen() {
    AnzahlGefunden = 0;
    GefundeneGeraete.clear();
    Sanduhr sanduhr;
    QString warten = Text(22) + QString::number(ComPort);
    const QString name = Einstellungen::PortName(ComPort);
    // The stored port name is added unless it equals Text(8), the prompt text.
    if (name != Text(8)) warten += QStringLiteral(": \n") + name;
    lbl_Wait->setText(warten);
    btn_Ok->setEnabled(false);
    warteanzeige(true);

    MDI& mdi = Hauptfenster();
    mdi.CheckSchnittstelle();
    // A port already held is reused, not opened again.
    if (!SchnittstelleBelegt) {
        AnzahlGefunden = PortOeffnen(ComPort);
        // A negative count is PortOeffnen's error status. The dialog stays up with OK disabled,
        // and Aktiviert then only lists (nothing).
        if (AnzahlGefunden < 0) {
            const auto status = static_cast<std::int16_t>(AnzahlGefunden);
            warteanzeige(false);
            Meldung(Text(718) + QStringLiteral(": ") + BusFehlerText(status), MessageIcon::Error,
                    windowTitle());
            return;
        }
    }
    const int n = BusDurchsuchen();
    warteanzeige(false);
    // Success depends on AnzahlGefunden; n only tells a bus error from an empty bus.
    if (AnzahlGefunden >= 1) {
        btn_Ok->setEnabled(true);
        SchnittstelleBelegt = true;
        ListeAufbauen();
        btn_Ok->setFocus();
        return;
    }
    if (n < 0) {
        Meldung(BusFehlerText(static_cast<std::int16_t>(n)), MessageIcon::Information,
                windowTitle());
        btn_Cancel->setFocus();
        return;
    }
    Meldung(Text(710), MessageIcon::Information, windowTitle());
    // Open instrument windows keep the port.
    mdi.CheckSchnittstelle();
    entladen();
}

void frm_OrvoOeffnen::ListeAufbauen() {
    ersteAnzeige_ = false;
    if (AnzahlGefunden <= 0) return;
    auto* layout = static_cast<QVBoxLayout*>(pic_Orvos->layout());
    // Boxes are reused: with 2 boxes and 3 found, one box numbered 3 is inserted at index 2, above
    // the search button; with 4 boxes and 3 found, the last one is deleted.
    while (static_cast<int>(chk_Orvo.size()) > AnzahlGefunden) {
        delete chk_Orvo.back();
        chk_Orvo.pop_back();
    }
    while (static_cast<int>(chk_Orvo.size()) < AnzahlGefunden) {
        auto* box = new QCheckBox(pic_Orvos);
        box->setObjectName(Feldname("chk_Orvo", static_cast<int>(chk_Orvo.size()) + 1));
        layout->insertWidget(static_cast<int>(chk_Orvo.size()), box);
        chk_Orvo.push_back(box);
    }
    for (int j = 0; j < AnzahlGefunden; ++j) {
        chk_Orvo[static_cast<std::size_t>(j)]->setText(
            GefundeneGeraete[static_cast<std::size_t>(j)].text);
        // Every found instrument starts checked, so OK alone opens all of them.
        chk_Orvo[static_cast<std::size_t>(j)]->setChecked(true);
        chk_Orvo[static_cast<std::size_t>(j)]->setVisible(true);
    }
    btn_Ok->setEnabled(true);
    adjustSize();
}

void frm_OrvoOeffnen::Oeffnen() {
    // The dialog is hidden now; let the main window repaint before the bus work.
    QCoreApplication::processEvents();
    MDI& mdi = Hauptfenster();
    bool geoeffnet = false;
    for (std::size_t j = 0; j < chk_Orvo.size() && j < GefundeneGeraete.size(); ++j) {
        if (!chk_Orvo[j]->isChecked()) continue;
        const Gefunden& gefunden = GefundeneGeraete[j];
        // A nonzero slot means the instrument already has a window; it is brought to the front
        // instead of getting a second one.
        if (const int slot = mdi.Slots().slotVonAdresse(gefunden.adresse)) {
            mdi.NachVorn(slot);
            continue;
        }
        mdi.CheckSchnittstelle();
        if (!SchnittstelleBelegt) {
            const std::int16_t status = PortOeffnen(ComPort);
            if (status < 0) {
                Meldung(Text(718) + QStringLiteral(": ") + BusFehlerText(status),
                        MessageIcon::Error, ProduktName());
                // Once the port cannot be opened, the remaining checked instruments are not tried.
                break;
            }
            SchnittstelleBelegt = true;
        }
        const std::int16_t status = GeraetAntwortet(gefunden.adresse);
        if (status == BusStatus::KeineAntwort)
            Meldung(Text(729) + QStringLiteral(": ") + gefunden.text, MessageIcon::Information,
                    ProduktName());
        else if (status != BusStatus::Ok)
            Meldung(gefunden.text + QStringLiteral(": ") + BusFehlerText(status),
                    MessageIcon::Information, ProduktName());
        else if (gefunden.adresse != 0)
            geoeffnet = mdi.FensterOeffnen(gefunden.text, gefunden.adresse) > 0 || geoeffnet;
        else
            Meldung(Text(729), MessageIcon::Warning, gefunden.text);
    }
    OeffnenAktiv = false;
    // New windows open where the last one opened: cascaded, none hides another's caption.
    if (geoeffnet && mdi.mdiArea->subWindowList().size() > 1)
        mdi.Anordnen(MDI::Anordnung::Ueberlappend);
    // With instrument windows open, the hidden dialog stays loaded and keeps its result.
    if (!mdi.Slots().InstrumentFensterOffen()) {
        PortSchliessen();
        entladen();
    }
}

void frm_OrvoOeffnen::reject() {
    Hauptfenster().CheckSchnittstelle();
    entladen();
}

void frm_OrvoOeffnen::entladen() {
    OeffnenAktiv = false;
    if (isVisible()) QDialog::reject();
    // Deleted later, not at once: callers still on the stack, such as Aktiviert after Suchen,
    // touch the object after this returns.
    deleteLater();
}

}  // namespace orvo
