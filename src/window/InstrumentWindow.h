#pragma once
// The window of one opened instrument: its type, the page control with the pages the
// instrument supports, live values, clock and logger state.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <array>
#include <vector>

#include "instrument/Instrument.h"
#include "instrument/InstrumentFrame.h"
#include "pages/rtcurve/RtCurveWindow.h"
#include "widgets/BusCommandLock.h"

namespace orvo {

class AlarmPage;
class CorrectionsPage;
class LoggerIdsPage;
class PhHistoryPage;
class MaterialPage;
class MoisturePage;
class PressurePage;
class PageScrollArea;
class RtCurvePage;
class SicherungsMenue;
class TrendPage;

class frm_Orvo : public QWidget, private RtKurvenFenster {
    Q_OBJECT
  public:
    frm_Orvo(InstrumentFrame& rahmen, int slot, const QString& caption, int address);

    // Identifies the instrument and fills page 0 (the window's load).
    void Laden();
    // The handling when the window becomes the active one.
    void Aktiviert();
    void CheckMenues() override;
    // Print offers the records of the pH history once a read got them.
    bool Druckbar() const;
    void mnu_DDrucken_Click();
    // The menus shown in the main window's menu bar while this window is active: its own
    // File menu and the frame's shared ones.
    QList<QAction*> Menues() const;
    // The page control's tab of a page (0..8); -1 when the instrument does not offer it.
    int TabVonSeite(int seite) const;
    // The whole tab row, and the largest page once it is built, without scrolling.
    QSize sizeHint() const override;
    // Grows the window to its size hint, within the frame's area; while it loads, once the
    // load has ended (its pages and its grid still change until then).
    void Einpassen();
    void LetzteDateienAnzeigen(const QStringList& dateien);

    // Curve and configuration files of pages 1, 2 and 7 (DateiTyp 1: curve file ".lin",
    // 2: configuration file ".kdm"); what is read and written follows the pages.
    int DateiOeffnenProc(int DateiTyp);
    // 0 after a read attempt, -1 when the file does not exist (text 719).
    int DateiOeffnen(const QString& filename);
    // Reads the file into the editor of the page the instrument shows; false after an
    // error (told).
    bool DateiLesen(const QString& filename);
    // 2 when the dialog was cancelled, else what DateiSpeichern gave.
    int DateiSpeichernUnter(int DateiTyp);
    // 0, the run-time error number of a failed save (told), or -1 when the page holds
    // nothing a file could take (told).
    int DateiSpeichern(const QString& filename);
    void mnu_DOeffnen_Click();
    void mnu_DSpeichern_Click();
    // A window of a file: only page 0 and the file's page `seite` (1, 2 or 7), no bus
    // commands; then the file is read. False when nothing of it could be taken.
    bool DateiFensterLaden(const QString& filename, int seite);
    // The page whose content a save writes: the file's page in a file window, else the
    // selected page when it is 1, 2 or 7; 0 otherwise.
    int DateiSeite() const;

    // The poll's part: what it asks for this window, and what it found, shown here (clock,
    // set button, logger state); false when the instrument is lost (message 703 shown).
    bool LeseAktiv() const { return OrvoRt_ReadR_Active || OrvoMf_ReadMat_Active; }
    int Basisadresse() const { return geraet_.Basisadresse; }
    // With the channels' values once the trend takes them.
    PollAuftrag Abfrageauftrag() const;
    bool PollZeigen(const PollErgebnis& ergebnis);
    void FensterSchliessen();
    // The poll found the instrument gone: nothing more is sent for this window, and it
    // closes once no handler waits in a message box (one of them may be its own); a window
    // whose pages hold unwritten edits stays open offline instead.
    void InstrumentVerloren();
    // The tab captions of the pages whose edits the instrument has not acknowledged.
    QStringList UngeschriebeneSeiten() const;
    // Offline: the instrument stopped answering while edits were unwritten.
    bool Offline() const { return offline_; }
    // Identifies the instrument at the window's address again: the same one makes the
    // window live again with its edits; another one, or none, is told and changes nothing.
    void Wiederverbinden();

    bool MesswerteLesen();
    // True when an offset or scale correction is still active: the curve pages stop then.
    bool CheckKorr() override;
    // The pages, each built when it is first needed: those the instrument offers once it
    // is identified, another one when something asks for it (a file window's page).
    AlarmPage* alarmSeite();
    CorrectionsPage* korrekturSeite();
    LoggerIdsPage* loggerIdSeite();
    PhHistoryPage* phSeite();
    RtCurvePage* rtSeite();
    MoisturePage* feuchteSeite();
    MaterialPage* materialSeite();
    PressurePage* druckSeite();
    TrendPage* trendSeite() const { return trendSeite_; }
    void LoggerAnzeigen();

    const Geraet& geraet() const { return geraet_; }
    int MyIndex;
    QString Filename;
    bool OrvoRt_ReadR_Active = false;
    bool OrvoMf_ReadMat_Active = false;
    int LinRtAnzahl = 0;  // points of the resistance curve in the editor
    bool& RtMessungAktiv() override { return OrvoRt_ReadR_Active; }
    void RtPunktzahlSetzen(int anzahl) override { LinRtAnzahl = anzahl; }

    QLabel* lbl_Typ;
    QTabWidget* Register;
    std::array<QWidget*, 9> Seite{};
    QWidget* pic_Messungen;
    QTableWidget* grd_Messungen;
    QPushButton* btn_Aktualisieren;
    QWidget* pic_Echtzeit;
    QLabel* lbl_OrvoZeit;
    QPushButton* btn_Gleichsetzen;
    QWidget* pic_Logger;
    QLabel* lbl_Logger;

    QMenu* mnu_Datei;
    QAction* mnu_DOeffnen;
    QAction* mnu_DSpeichern;
    QAction* mnu_DSpeichernUnter;
    QAction* mnu_DSchliessen;
    QAction* mnu_DDruckereinrichtung;
    QAction* mnu_DDrucken;
    std::array<QAction*, 5> mnu_DLetzteDatei{};
    QAction* mnu_DEnde;
    QAction* mnu_DWiederverbinden;
    QLabel* lbl_Offline;
    QPushButton* btn_Wiederverbinden;
    SicherungsMenue* sicherungsMenue() const { return sicherungsMenue_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void menuesAufbauen();
    void dateiMenueVerbinden();
    // The file buttons of page 1, 2 or 7, built just now.
    void dateiKnoepfeVerbinden(int seite);
    enum class Gelesen { Ja, Unbekannt, Fehler };
    Gelesen dateiLesen(const QString& filename);
    Gelesen rtDateiLaden(const QByteArray& inhalt);
    Gelesen mcDateiLaden(const QByteArray& inhalt);
    Gelesen prDateiLaden(const QByteArray& inhalt);
    // Whether a file's references replace those of the page (text 769 when it holds some).
    bool referenzenUebernehmen(bool seiteOhneReferenzen);
    QByteArray dateiInhalt(int seite);
    // A file opened or saved becomes the newest of the recent files.
    void letzteDatei(const QString& datei);
    // Save, compare and restore the whole instrument's settings.
    void sicherungsMenueAufbauen();
    void instrumentLaden();
    void seite0Aufbauen();
    void MessgitterAufbauen();
    void gitterEinpassen();
    void seitenZeigen();
    // Builds the pages the instrument offers that are not built yet.
    void angeboteneSeitenBauen();
    // Puts a page just built onto its page `seite` (1..8), shown with it.
    void seiteEinsetzen(int seite, QWidget* inhalt);
    void Register_Click(int tab);
    // After a lost connection (address 0): the window says so and offers no bus work.
    void verlorenZeigen();
    // A page saved the window's data to a file.
    void dateiGespeichert(const QString& datei);
    // Whether the window may close: asks when pages hold unwritten edits.
    bool schliessenBestaetigt();
    // Every control of the window that would send a request.
    std::vector<QWidget*> busBefehle() const;
    void offlineZeigen(bool offline);
    // The trend tab after an instrument was identified; it takes readings once shown.
    void trendSeiteZeigen();
    void trendStarten();

    InstrumentFrame& rahmen_;
    std::array<PageScrollArea*, 9> seitenRahmen_{};
    Geraet geraet_;
    // Null until built.
    AlarmPage* alarmSeite_ = nullptr;
    CorrectionsPage* korrekturSeite_ = nullptr;
    LoggerIdsPage* loggerIdSeite_ = nullptr;
    PhHistoryPage* phSeite_ = nullptr;
    RtCurvePage* rtSeite_ = nullptr;
    MoisturePage* feuchteSeite_ = nullptr;
    MaterialPage* materialSeite_ = nullptr;
    PressurePage* druckSeite_ = nullptr;
    TrendPage* trendSeite_;
    int dateiSeite_ = 0;           // the page of a file window's file
    const int instrumentAdresse_;  // the address it was opened at, kept while offline
    const QString caption_;
    bool offline_ = false;
    bool laedt_ = false;  // between the start and the end of Laden
    BusBefehlSperre* busSperre_;
    SicherungsMenue* sicherungsMenue_ = nullptr;
};

}  // namespace orvo
