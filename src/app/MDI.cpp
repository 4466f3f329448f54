/*
 * Runs the main window. It builds the frame with its menus, tool bar, status bar and poll timer,
 * walks through the start-up dialogs, and keeps the list of child windows. Instrument and file
 * windows open into numbered slots: FensterSlots_ holds each slot's address, free flag and unsaved
 * flag, and FensterListe holds the window pointer at the same index, with slot 0 unused. Child
 * windows report activation and closing back through the InstrumentFrame overrides. Those
 * overrides set the save, print and interface buttons and close the port once no instrument window
 * or overview holds it. Closing the frame waits for a running bus transfer.
 */
#include "app/MDI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>

#include "app/AboutBox.h"
#include "app/ChangeLogWindow.h"
#include "app/FleetWindow.h"
#include "app/LanguageDialog.h"
#include "app/OpenDialog.h"
#include "app/PortDialog.h"
#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/FileFormat.h"
#include "base/LanguageChoice.h"
#include "base/Localisation.h"
#include "base/Messages.h"
#include "base/OwnTexts.h"
#include "base/ProgramInfo.h"
#include "base/ProgramState.h"
#include "base/RuntimeError.h"
#include "bus/Bus.h"
#include "bus/BusGuard.h"
#include "bus/BusSetup.h"
#include "bus/BusTexts.h"
#include "bus/BusThread.h"
#include "bus/PortConfig.h"
#include "widgets/DialogSupport.h"
#include "widgets/FileDialogs.h"
#include "widgets/Icons.h"
#include "window/InstrumentWindow.h"
#include "window/PrintDialog.h"

namespace orvo {
namespace {

// Set by the constructor and cleared by the destructor. Hauptfenster dereferences it without a
// check, so it may only be called while an MDI exists.
MDI* dasHauptfenster = nullptr;

// The executable's name without its directory and without its last suffix; for example, a program
// file OrvoKonfig_QV.exe gives OrvoKonfig_QV.
QString programmDateiname() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace

MDI& Hauptfenster() {
    return *dasHauptfenster;
}

MDI::MDI(QWidget* parent)
    : QMainWindow(parent), mdiArea(new QMdiArea(this)), Timer(new QTimer(this)) {
    dasHauptfenster = this;
    setObjectName(QStringLiteral("MDI"));
    setWindowIcon(Symbol(QStringLiteral(":/icons/orvokonfig.png")));
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // Switching to the next or previous sub window follows the order in which the windows were
    // last active.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea);
    menuesAufbauen();
    werkzeugleisteAufbauen();
    statusleisteAufbauen();
    Timer->setObjectName(QStringLiteral("Timer"));
    // The timer is only configured here; Starten starts it as its last step, once the slots and
    // the window list exist.
    Timer->setInterval(PollIntervallMs);
    connect(Timer, &QTimer::timeout, this, &MDI::Timer_Timer);
    // A sub window that is not an instrument window, or no sub window at all, clears the
    // active-form slot, and the menu bar then gets the frame's own menus.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        auto* kind = sub ? qobject_cast<frm_Orvo*>(sub->widget()) : nullptr;
        if (!kind) Orvo_IsActiveForm = 0;
        MenuesVon(kind);
        if (kind) kind->Aktiviert();
    });
}

MDI::~MDI() {
    // The child windows go down with the frame; their last activation signals must not
    // reach a frame that is half gone.
    disconnect(mdiArea, nullptr, this, nullptr);
    // The global is cleared only if it still points at this frame.
    if (dasHauptfenster == this) dasHauptfenster = nullptr;
}

void MDI::Starten(bool busAusEinstellungen) {
    OeffnenAktiv = false;
    FensterLaedt = false;
    Einstellungen::DatumsformatLesen();
    // When SpracheLesen returns true, the language dialog runs with ErstStart set. The inner block
    // destroys the dialog before the flag is reset.
    if (SpracheLesen()) {
        ErstStart = true;
        {
            frm_ConfigSprache dialog(this);
            ModalAusfuehren(dialog);
        }
        ErstStart = false;
    }
    SpracheAnwenden(SprachBasis);
    // A bus thread built from the settings is installed only when busAusEinstellungen is true.
    if (busAusEinstellungen) installBus(std::make_unique<BusThread>(BusErstellen({}).bus));
    ComPort = Einstellungen::Port();
    // A port of 0 counts as none, so the port dialog runs as a first start.
    if (ComPort == 0) {
        ErstStart = true;
        frm_ConfigCom dialog(this);
        ModalAusfuehren(dialog);
        // Cancel at first start leaves no port; the next dialog is not a first start.
        ErstStart = false;
    }
    if (BibliothekVeraltet()) Meldung(Text(701), MessageIcon::Information, ProduktName());
    // The title is the executable name only when that name is exactly OrvoKonfig_QV; any other
    // name gives the product name.
    setWindowTitle(programmDateiname() == QLatin1String("OrvoKonfig_QV") ? programmDateiname()
                                                                         : ProduktName());
    SchnittstelleBelegt = false;
    texteSetzen();
    platzierungAnwenden();
    // Relative file names resolve against the program's own folder from here on.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    FensterSlots_ = FensterSlots();
    // One null entry stands for the unused slot 0; SlotBelegen grows the list as slots are taken.
    FensterListe.assign(1, nullptr);
    frm_OrvoOeffnen::SucheZuruecksetzen();
    LetzteDateienAktualisieren();
    Timer->start();
}

void MDI::LetzteDateienAktualisieren() {
    const QStringList dateien = Einstellungen::LetzteDateien();
    // Menu entry k shows file k-1 of the list, up to RecentFileAnzahl entries. For example, three
    // stored files make the separator and entries 1 to 3 visible.
    for (int k = 1; k <= Einstellungen::RecentFileAnzahl && k <= dateien.size(); ++k) {
        mnu_DLetzteDatei[0]->setVisible(true);
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setText(MenuText(dateien.at(k - 1)));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setData(dateien.at(k - 1));
        mnu_DLetzteDatei[static_cast<std::size_t>(k)]->setVisible(true);
    }
    // Every open window whose pointer is still live then gets the same list.
    for (int i = 1; i <= FensterSlots_.obergrenze(); ++i)
        if (FensterSlots_.inBenutzung(i) && Fenster(i)) Fenster(i)->LetzteDateienAnzeigen(dateien);
}

// Grows FensterListe until the new slot's index is valid, with new entries null. For example, slot
// 3 with a list of size 2 resizes the list to 4.
int MDI::SlotBelegen() {
    const int slot = FensterSlots_.SlotBelegen();
    if (slot >= static_cast<int>(FensterListe.size()))
        FensterListe.resize(static_cast<std::size_t>(slot) + 1);
    return slot;
}

// The slot's address and in-use flag are set before the window exists. The pointer is stored
// before the sub window is added and shown, so an activation during show already finds both. Laden
// runs only after the sub window is visible. Address 0 marks a file window.
int MDI::FensterOeffnen(const QString& caption, int address) {
    const int slot = SlotBelegen();
    FensterSlots_[slot].Adresse = address;
    FensterSlots_[slot].Frei = false;
    auto* fenster = new frm_Orvo(*this, slot, caption, address);
    FensterListe[static_cast<std::size_t>(slot)] = fenster;
    QMdiSubWindow* sub = mdiArea->addSubWindow(fenster);
    // Closing the sub window deletes it, and the child window goes with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(fenster->windowIcon());
    sub->show();
    fenster->Laden();
    return slot;
}

// Slot 0 and any index outside the list give null. A freed slot's entry is null, and the QPointer
// also turns null once its window is deleted.
frm_Orvo* MDI::Fenster(int slot) const {
    if (slot < 1 || slot >= static_cast<int>(FensterListe.size())) return nullptr;
    return FensterListe[static_cast<std::size_t>(slot)];
}

// Only a child whose parent widget is a QMdiSubWindow is activated; otherwise nothing changes.
void MDI::NachVorn(int slot) {
    if (frm_Orvo* fenster = Fenster(slot))
        if (auto* sub = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
            mdiArea->setActiveSubWindow(sub);
}

void MDI::Statusmeldung(const QString& text) {
    statusBar()->showMessage(text);
}

// Clears both active-slot markers and frees the slot. OrvoButtonsAus then derives Orvo_Aktiv again
// from the highest instrument window left, and CheckSchnittstelle closes the port if nothing else
// holds it.
void MDI::FensterGeschlossen(int slot) {
    Orvo_Aktiv = 0;
    Orvo_IsActiveForm = 0;
    FensterSlots_.freigeben(slot);
    FensterListe[static_cast<std::size_t>(slot)] = nullptr;
    Toolbar_Button[7]->setEnabled(true);
    Toolbar_Button[3]->setEnabled(false);
    OrvoButtonsAus();
    CheckSchnittstelle();
}

void MDI::OrvoButtonsAus() {
    // Orvo_Aktiv falls back to the highest instrument window's slot, and save and print are
    // switched off.
    Orvo_Aktiv = FensterSlots_.hoechstesInstrumentFenster();
    Toolbar_Button[2]->setEnabled(false);
    Toolbar_Button[3]->setEnabled(false);
}

void MDI::CheckSchnittstelle() {
    // The port counts as held while an instrument window or the overview is open. For example,
    // closing the last instrument window with no overview open closes the port and enables the
    // interface button and menu again.
    SchnittstelleBelegt = FensterSlots_.InstrumentFensterOffen() || UebersichtOffen;
    if (!SchnittstelleBelegt) PortSchliessen();
    Toolbar_Button[7]->setEnabled(!SchnittstelleBelegt);
    mnu_KSchnittstelle->setEnabled(!SchnittstelleBelegt);
}

bool MDI::Ungespeichert(int slot) const {
    return FensterSlots_[slot].Ungespeichert;
}

void MDI::UngespeichertSetzen(int slot, bool ungespeichert) {
    FensterSlots_[slot].Ungespeichert = ungespeichert;
}

void MDI::SpeichernMoeglich(bool moeglich) {
    Toolbar_Button[2]->setEnabled(moeglich);
}

void MDI::DruckenMoeglich(bool moeglich) {
    Toolbar_Button[3]->setEnabled(moeglich);
}

void MDI::FensterAktiviert(int slot) {
    Orvo_IsActiveForm = slot;
    // A file window (address 0) can be active without using the bus, so Orvo_Aktiv moves to the
    // highest instrument window instead of this slot.
    if (FensterSlots_[slot].Adresse == 0)
        OrvoButtonsAus();
    else
        Orvo_Aktiv = slot;
    CheckSchnittstelle();
}

void MDI::MenuesVon(frm_Orvo* kind) {
    // The whole bar is replaced on every change of the active child.
    menuBar()->clear();
    menuBar()->addActions(kind ? kind->Menues() : eigeneMenues_);
}

// The cases are checked in order. No chosen file returns quietly, a missing file gives a warning,
// and any other read error shows its runtime error text. Content whose page is 0 gives a warning
// too. Only after all of these does a window with address 0 open, captioned with the file name.
void MDI::DateiFensterOeffnen(const QString& datei) {
    QString name = datei;
    if (name.isEmpty()) {
        const auto gewaehlt =
            dateiDialoge().Oeffnen(this, Text(9), EigenerTextVon(EigenerText::GeraeteDateiFilter));
        if (!gewaehlt) return;
        name = *gewaehlt;
    }
    int fehler = 0;
    const auto inhalt = GeraeteDateiLesen(name, fehler);
    if (!inhalt && fehler == Fehlernummer::DateiNichtGefunden) {
        Meldung(Text(719), MessageIcon::Warning, Text(310));
        return;
    }
    if (!inhalt) {
        Meldung(Text(724) + QLatin1Char('\r') + Laufzeitfehler(fehler).meldung(),
                MessageIcon::Error, Text(639));
        return;
    }
    const int seite = DateiInhaltsSeite(*inhalt);
    if (seite == 0) {
        Meldung(Text(724), MessageIcon::Warning, Text(639));
        return;
    }
    frm_Orvo* fenster = Fenster(FensterOeffnen(name, 0));
    // A window that could take nothing of its file has nothing to show.
    if (fenster && !fenster->DateiFensterLaden(name, seite)) fenster->FensterSchliessen();
}

// Compares the file name with the title of each open file window. `ausser` leaves one slot out of
// the search, for example the asking window's own.
bool MDI::DateiFensterOffen(const QString& datei, int ausser) const {
    for (int i = 1; i <= FensterSlots_.obergrenze(); ++i)
        if (i != ausser && FensterSlots_.inBenutzung(i) && FensterSlots_[i].Adresse == 0 &&
            Fenster(i) && Fenster(i)->windowTitle() == datei)
            return true;
    return false;
}

void MDI::OeffnenDialogZeigen() {
    // The dialog is built once and then reused. The QPointer turns null if the dialog is deleted,
    // and the next call builds a new one.
    if (!oeffnenDialog_) oeffnenDialog_ = new frm_OrvoOeffnen(this);
    oeffnenDialog_->Zeigen();
}

void MDI::UebersichtZeigen() {
    {
        frm_Busuebersicht uebersicht(this);
        // The refresh is queued with a zero timer, so it runs only once the modal loop has started
        // and the dialog is up.
        QTimer::singleShot(0, &uebersicht, &frm_Busuebersicht::Aktualisieren);
        ModalAusfuehren(uebersicht);
    }
    // The block has already destroyed the dialog, so the port check here may close the port.
    CheckSchnittstelle();
}

void MDI::PortDialogZeigen() {
    frm_ConfigCom dialog(this);
    // The port panel is updated only when the dialog is accepted.
    if (ModalAusfuehren(dialog) == QDialog::Accepted)
        StatusBar_Panel[3]->setText(Text(401) + QString::number(ComPort));
}

void MDI::SprachDialogZeigen() {
    frm_ConfigSprache dialog(this);
    ModalAusfuehren(dialog);
}

void MDI::InfoZeigen() {
    frm_SoftInfo dialog(this);
    ModalAusfuehren(dialog);
}

void MDI::AenderungenZeigen() {
    // The window deletes itself on close and its QPointer then resets, so the next call builds it
    // anew; an existing window reads its entries again instead.
    if (!aenderungen_) {
        aenderungen_ = new frm_Aenderungen(this);
        aenderungen_->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        aenderungen_->Aktualisieren();
    }
    aenderungen_->show();
    aenderungen_->raise();
    aenderungen_->activateWindow();
}

void MDI::Beenden() {
    // With windows open Exit does nothing; without, the program ends at once.
    if (!FensterOffen()) QCoreApplication::exit(0);
}

void MDI::closeEvent(QCloseEvent* event) {
    // Nothing closes under a running transfer; the program ends once it is done.
    if (BusTransfer::laeuft()) {
        event->ignore();
        // The retry goes through close() again, so every check below runs anew.
        WennRuhig(this, [this] { close(); });
        return;
    }
    // The placement is saved even when a child then refuses to close.
    mdiArea->closeAllSubWindows();
    platzierungSpeichern();
    if (FensterOffen()) {  // a child refused to close
        event->ignore();
        return;
    }
    PortSchliessen();
    if (oeffnenDialog_) oeffnenDialog_->close();
    if (aenderungen_) aenderungen_->close();
    event->accept();
}

}  // namespace orvo
