#pragma once
// The main window: a multiple-document frame holding one child window per instrument or
// device file, with the tool bar, the status bar, the window list and the 800 ms poll.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <array>
#include <vector>

#include "base/WindowList.h"
#include "instrument/InstrumentFrame.h"
#include "instrument/Poll.h"

namespace orvo {

class frm_Orvo;
class frm_OrvoOeffnen;
class frm_Aenderungen;

class MDI : public QMainWindow, public InstrumentFrame {
    Q_OBJECT
  public:
    explicit MDI(QWidget* parent = nullptr);
    ~MDI() override;

    // The start-up sequence: language, port, library check, texts, placement; then shows
    // the window.
    void Starten(bool busAusEinstellungen = true);

    // Window list.
    int SlotBelegen();
    int FensterOeffnen(const QString& caption, int address);
    bool FensterOffen() const { return FensterSlots_.FensterOffen(); }
    void OrvoButtonsAus();
    void CheckSchnittstelle();
    frm_Orvo* Fenster(int slot) const;
    // Brings the window of a slot to the front.
    void NachVorn(int slot);
    FensterSlots& Slots() { return FensterSlots_; }

    // Opens a curve or configuration file in a window of its own (address 0, caption the
    // file name) showing the page of its content; without a name the open dialog asks.
    void DateiFensterOeffnen(const QString& datei = QString());

    // Dialogs reachable from the menus and the tool bar.
    void OeffnenDialogZeigen();
    // The bus overview, modal; the port is given back once it is closed.
    void UebersichtZeigen();
    void PortDialogZeigen();
    void SprachDialogZeigen();
    void InfoZeigen();
    // The change log window, opened once and brought forward with its entries read again.
    void AenderungenZeigen();
    void Beenden();
    // Tile, cascade and arrange the child windows.
    enum class Anordnung { Nebeneinander, Untereinander, Ueberlappend, Symbole };
    void Anordnen(Anordnung wie);

    // The active child's menus in the menu bar, or the main window's own.
    void MenuesVon(frm_Orvo* kind);

    // The frame of the instrument windows.
    QWidget* rahmenFenster() override { return this; }
    QList<QAction*> GemeinsameMenues() const override;
    bool Ungespeichert(int slot) const override;
    void UngespeichertSetzen(int slot, bool ungespeichert) override;
    void LetzteDateienAktualisieren() override;
    bool DateiFensterOffen(const QString& datei, int ausser) const override;
    void SpeichernMoeglich(bool moeglich) override;
    void DruckenMoeglich(bool moeglich) override;
    void FensterAktiviert(int slot) override;
    void FensterGeschlossen(int slot) override;
    void Statusmeldung(const QString& text) override;

    // The poll tick: the windows' requests run on the bus thread one window after the
    // other, each window shows its results here before the next one is asked.
    void Timer_Timer();
    // From a tick's start until its last window has shown its results.
    bool PollLaeuft() const { return pollLaeuft_; }
    // What the poll found for the window of `slot`, handed back to the user-interface
    // thread: shown, then the tick goes on with the next window. Dropped while a transfer
    // runs or when one began after the requests were taken.
    void PollErgebnisZeigen(frm_Orvo* fenster, int slot, const PollErgebnis& ergebnis);

    int Orvo_Aktiv = 0;
    int Orvo_IsActiveForm = 0;

    QMdiArea* mdiArea;
    QTimer* Timer;
    std::array<QAction*, 10> Toolbar_Button{};  // 1..9; 4, 6 and 8 are separators
    std::array<QLabel*, 5> StatusBar_Panel{};   // 1 time, 2 date, 3 port, 4 bus
    QMenu* mnu_Datei;
    QAction* mnu_DOeffnen;
    QAction* mnu_DDruckereinrichtung;
    QAction* mnu_DBericht;
    std::array<QAction*, 5> mnu_DLetzteDatei{};
    QAction* mnu_DEnde;
    QMenu* mnu_Messgeraet;
    QAction* mnu_MOeffnen;
    QAction* mnu_MUebersicht;
    QAction* Toolbar_Uebersicht;  // beside the search, outside the numbered buttons
    QAction* mnu_MAenderungen;
    QMenu* mnu_Konfiguration;
    QAction* mnu_KSchnittstelle;
    QAction* mnu_KSprache;
    QMenu* mnu_Ansicht;  // shown while an instrument window is active
    QAction* mnu_AAnordnenV;
    QAction* mnu_AAnordnenH;
    QAction* mnu_AAnordnenC;
    QAction* mnu_AAnordnenI;
    QMenu* mnu_Hilfe;
    QAction* mnu_Handbuch;
    QAction* mnu_Info;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void menuesAufbauen();
    void dateiMenueVerbinden();
    void werkzeugleisteAufbauen();
    void statusleisteAufbauen();
    void texteSetzen();
    void Toolbar_ButtonClick(const QString& description);
    void fensterlisteZeigen();
    void uhrAktualisieren();
    void platzierungAnwenden();
    void platzierungSpeichern();
    // Asks the next window the poll may read from slot `ab` on; the tick ends when none is
    // left or a guard was set meanwhile.
    void pollAb(int ab);

    FensterSlots FensterSlots_;
    std::vector<QPointer<frm_Orvo>> FensterListe;
    QPointer<frm_OrvoOeffnen> oeffnenDialog_;
    QPointer<frm_Aenderungen> aenderungen_;
    QList<QAction*> eigeneMenues_;
    bool pollLaeuft_ = false;
};

// The main window of the run, for the child windows.
MDI& Hauptfenster();

}  // namespace orvo
